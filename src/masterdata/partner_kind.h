#pragma once
// Suppliers and customers are kept the same way; this describes where the two kinds
// differ (tables, columns, texts), so that one logic and one set of windows serve both.

#include <QString>
#include <QStringList>

#include "name_match_logic.h"

namespace jxc {

// A table whose rows refer to a partner by code; extra narrows the rows to those
// where the code column means this kind of partner (mixed tables).
struct PartnerReference {
    QString table;
    QString column;
    QString extra;  // " and ..." condition without values, or empty
};

struct PartnerKind {
    bool supplier = true;
    QString table;        // jxc_ghsxx / jxc_khxx
    QString prefix;       // ghs / kh
    QString query;        // Q_Ghsxx / Q_Khxx
    QString typeTable;    // jxc_ghstype / jxc_khtype
    QString typeColumn;   // gt_name / kt_name
    QString payTable;     // jxc_ghsfk / jxc_khfk
    QString nameMissing;  // "供货商名称必须填写！"
    QString nameTaken;    // "供货商已经存在！"
    QString businessRefusal;
    QString builtinRefusal;
    QString deleteQuestion;
    QStringList lockTables;  // business that locks name and balance

    QString col(const char* suffix) const {
        return prefix + QLatin1Char('_') + QLatin1String(suffix);
    }
    QString codeColumn() const { return col("sn"); }
    QString nameColumn() const { return col("name"); }
    // Every row that refers to a partner of this kind.
    const QList<PartnerReference>& references() const;

    // The partners not barred, looked up by name ("供货商" / "客户" in messages).
    NameLookup lookup() const;

    static const PartnerKind& Supplier();
    static const PartnerKind& Customer();
    // The other kind (copy source / target).
    const PartnerKind& other() const { return supplier ? Customer() : Supplier(); }
};

}  // namespace jxc
