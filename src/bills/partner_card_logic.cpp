/*
 * Reads a partner's contact data and builds the statement for its quotes. Both take table and
 * column names from a PartnerKind and leave the partner code as a bound parameter.
 */
#include "partner_card_logic.h"

#include <QSqlQuery>

#include "datamodule.h"
#include "partner_kind.h"

namespace jxc {

PartnerCardInfo ReadPartnerCardInfo(const PartnerKind& kind, const QString& code) {
    // Table and column names come from the kind, never from what a user typed.
    const QString sql = QStringLiteral("select ") % kind.nameColumn() % QLatin1Char(',') %
                        kind.col("lxr") % QLatin1Char(',') % kind.col("tele") % QLatin1Char(',') %
                        kind.col("address") % QLatin1Char(',') % kind.col("note") %
                        QStringLiteral(" from ") % kind.table % QStringLiteral(" where ") %
                        kind.codeColumn() % QStringLiteral("=? order by id limit 1");
    PartnerCardInfo info;
    QSqlQuery& q = OpenSelect(sql, {code});
    // The five indexes follow the order of the select list. Without a row info keeps its empty
    // texts.
    if (q.next()) {
        info.name = ValueText(q.value(0));
        info.contact = ValueText(q.value(1));
        info.tele = ValueText(q.value(2));
        info.address = ValueText(q.value(3));
        info.note = ValueText(q.value(4));
    }
    q.finish();
    return info;
}

QString PartnerQuotesSql(const PartnerKind& kind, const QString& quotePrefix) {
    // The stated return type turns the pieces into a finished QString, even where + builds a lazy
    // expression over temporaries. For "gb" and "_bj" it gives b.gb_bj.
    const auto quote = [&](const char* suffix) -> QString {
        return QStringLiteral("b.") + quotePrefix + QLatin1String(suffix);
    };
    // The table name uses kind.prefix but its columns use quotePrefix, so the two must belong
    // together. A quote whose goods code is not in jxc_goods drops out of the join.
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_jj,a.g_sj,") %
           quote("_bjrq") % QLatin1Char(',') % quote("_bj") % QLatin1Char(',') % quote("_note") %
           QStringLiteral(" from jxc_goods a,jxc_") % kind.prefix %
           QStringLiteral("bj b where a.g_sn=b.g_sn and b.") % kind.codeColumn() %
           QStringLiteral("=? order by b.id");
}

}  // namespace jxc
