/*
 * Supplies the alert window's two queries and its one update; values travel apart from the SQL
 * text, in the order of its placeholders.
 */
#include "kcbj_logic.h"

#include "shortcode.h"
#include "stock_ledger_logic.h"

namespace jxc {

// The values must follow the question marks: three patterns for all warehouses, or the warehouse
// and then the three patterns. The text "ab" is bound as "%ab%", so it matches anywhere in a
// field.
QString AlertGoodsSql(const QString& warehouse, const QString& text, Params* params) {
    params->clear();
    const QString t = QStringLiteral("%") + SanitizeSqlText(text.trimmed()) + QStringLiteral("%");
    if (warehouse.isEmpty() || warehouse == QLatin1String("-1")) {
        *params << t << t << t;
        return QStringLiteral(
            "select g_sn,g_name,dw_name,gg_name,color_name,g_zdkc,g_kc as kc from jxc_goods "
            "where g_kc<g_zdkc and (g_sn like ? or g_name like ? or g_jm like ?) "
            "order by g_kc,g_sn");
    }
    *params << warehouse << t << t << t;
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_zdkc,b.kc_sl as kc "
        "from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn where b.ck_sn=? and "
        "(a.g_sn like ? or a.g_name like ? or a.g_jm like ?) order by b.kc_sl,a.g_sn");
}

QString AlertMovementsSql(const QString& goods, const QString& from, const QString& to,
                          const QString& warehouse, Params* params) {
    return LedgerSql({goods, from, to, warehouse}, params,
                     {LedgerKind::PurchaseReceipt, LedgerKind::PurchaseReturn, LedgerKind::Sale,
                      LedgerKind::CustomerReturn});
}

void SetMinimumStock(const QString& goods, int minimum) {
    Transaction tx;
    // An exception here skips the commit; the dialog's confirm() catches DbError and stays open.
    ExecSql(QStringLiteral("update jxc_goods set g_zdkc=? where g_sn=?"), {minimum, goods});
    tx.commit();
}

}  // namespace jxc
