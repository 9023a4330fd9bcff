/*
 * Lists, adds, changes and deletes contact records for suppliers and customers with one set of
 * statements, taking the table and partner column from a ContactKind. Adding and modifying share
 * one input check and return its message, where an empty string means the record was saved. Each
 * write commits in its own transaction.
 */
#include "ghslx_logic.h"

#include "shortcode.h"

namespace jxc {

// The object is static, so dialogs may hold a reference to it. The values are set by position and
// must follow the field order of ContactKind.
const ContactKind& SupplierContacts() {
    static const ContactKind k{true, QStringLiteral("jxc_ghslx"), QStringLiteral("ghs_sn"),
                               QStringLiteral("Q_Ghslx"), QStringLiteral("供货商联系记录")};
    return k;
}

const ContactKind& CustomerContacts() {
    static const ContactKind k{false, QStringLiteral("jxc_khlx"), QStringLiteral("kh_sn"),
                               QStringLiteral("Q_Khlx"), QStringLiteral("客户联系记录")};
    return k;
}

// The one parameter is the partner code. If employee rows 3 and 9 share a code, the subquery
// yields 3 and just that row joins.
QString ContactListSql(const ContactKind& kind) {
    // The first employee of a code only, so that no record is listed twice; a record whose
    // handler is no longer an employee is listed too, with no handler's name.
    return QStringLiteral("select a.*,coalesce(b.u_name,'') as u_name from ") + kind.table +
           QStringLiteral(
               " a left join jxc_user b on a.u_sn=b.u_sn and b.id=(select min(x.id) from "
               "jxc_user x where x.u_sn=a.u_sn) where a.") +
           kind.partnerColumn + QStringLiteral("=? order by a.id");
}

namespace {
// Text of blanks alone counts as missing, and when text and handler are both missing the text is
// reported first.
QString refusal(const QString& text, const QString& handlerSn) {
    if (text.trimmed().isEmpty()) return kContactTextMissing;
    if (handlerSn.isEmpty()) return kContactHandlerMissing;
    return {};
}
}  // namespace

QString AddContact(const ContactKind& kind, const QString& partnerCode, const QString& date,
                   const QString& text, const QString& handlerSn) {
    if (QString r = refusal(text, handlerSn); !r.isEmpty()) return r;
    Transaction tx;
    // The partner column is appended last in the column list, so its value has to stay last among
    // the parameters.
    ExecSql(
        QStringLiteral("insert into ") + kind.table + QStringLiteral(" (lx_rq,lx_note,u_sn,") +
            kind.partnerColumn + QStringLiteral(") values (?,?,?,?)"),
        {date, SanitizeSqlTextShort(text.trimmed(), TextLines::Several), handlerSn, partnerCode});
    tx.commit();
    return {};
}

// The partner column is not in the update, so a record stays with the partner it was added for.
QString ModifyContact(const ContactKind& kind, int id, const QString& date, const QString& text,
                      const QString& handlerSn) {
    if (QString r = refusal(text, handlerSn); !r.isEmpty()) return r;
    Transaction tx;
    ExecSql(QStringLiteral("update ") + kind.table +
                QStringLiteral(" set lx_rq=?,lx_note=?,u_sn=? where id=?"),
            {date, SanitizeSqlTextShort(text.trimmed(), TextLines::Several), handlerSn, id});
    tx.commit();
    return {};
}

void DeleteContact(const ContactKind& kind, int id) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from ") + kind.table + QStringLiteral(" where id=?"), {id});
    tx.commit();
}

}  // namespace jxc
