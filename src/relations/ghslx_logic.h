#pragma once
// Contact records of suppliers (jxc_ghslx) and customers (jxc_khlx): a dated note of a
// call or visit with the employee who had it. Each save is one transaction.

#include <QString>

#include "datamodule.h"

namespace jxc {

struct ContactKind {
    bool supplier = true;
    QString table;          // jxc_ghslx / jxc_khlx
    QString partnerColumn;  // ghs_sn / kh_sn
    QString query;          // Q_Ghslx / Q_Khlx
    QString caption;        // "供货商联系记录" / "客户联系记录"
};
const ContactKind& SupplierContacts();
const ContactKind& CustomerContacts();

inline const QString kContactTextMissing = QStringLiteral("联系内容必须填写！");
inline const QString kContactHandlerMissing = QStringLiteral("请选择经办人！");

// The partner's records joined with their employee (records whose employee is gone are
// not listed), with u_name, in id order; one parameter, the partner code.
QString ContactListSql(const ContactKind& kind);

// Adds a record of the partner: the trimmed text is required and stored cleaned
// (SanitizeSqlTextShort), an employee is required. Refusal text, or empty when saved.
QString AddContact(const ContactKind& kind, const QString& partnerCode, const QString& date,
                   const QString& text, const QString& handlerSn);
// Changes date, text and employee of the record with that id (the partner stays).
QString ModifyContact(const ContactKind& kind, int id, const QString& date, const QString& text,
                      const QString& handlerSn);
void DeleteContact(const ContactKind& kind, int id);

}  // namespace jxc
