#pragma once
// The classification lists of partners: supplier types, customer types and regions.
// Partners hold the type or region as its name: a rename carries into them and a name in
// use cannot be deleted.

#include <QString>
#include <QStringList>

namespace jxc {

struct PartnerClassKind {
    QString table;        // jxc_ghstype, jxc_khtype, jxc_zone
    QString prefix;       // gt, kt, z
    QString query;        // Q_GhsType, Q_Khtype, Q_Zone
    QString groupTitle;   // "供货商类型设置"
    QString nameCaption;  // grid caption of the name column
    QString nameMissing;
    QString inUseRefusal;
    QString deleteQuestion;
    QStringList openerTags;  // callerTag values whose list is refilled on "退出"
    int nameLimit = 32;

    QString col(const char* suffix) const {
        return prefix + QLatin1Char('_') + QLatin1String(suffix);
    }

    static const PartnerClassKind& GhsType();
    static const PartnerClassKind& KhType();
    static const PartnerClassKind& Zone();
};

// Every row of the list in id order: the list window's statement.
QString PartnerClassListSql(const PartnerClassKind& kind);

// Adds a row (new code, cleaned name, default flag); returns false with nothing
// written when the trimmed name is empty. A ticked default clears the others first.
bool AddPartnerClass(const PartnerClassKind& kind, const QString& name, bool isDefault,
                     QString* newCode = nullptr);
// Changes the row of that code the same way; the partners holding its old name take the
// new one (unless another row of the list still carries the old name).
bool ModifyPartnerClass(const PartnerClassKind& kind, const QString& code, const QString& name,
                        bool isDefault);
// True when a partner holds the name.
bool PartnerClassInUse(const PartnerClassKind& kind, const QString& name);
// Deletes the row of that code; refuses with DbError while its name is in use.
void DeletePartnerClass(const PartnerClassKind& kind, const QString& code);

}  // namespace jxc
