/*
 * Builds the quantity list's statement by an inner join of goods and stock, so an item without a
 * matching stock row is not listed.
 */
#include "kccx2_logic.h"

namespace jxc {

QString QuantityListSql(const StockFilter& filter, Params* params) {
    params->clear();
    QString sql;
    if (filter.warehouse.isEmpty() || filter.warehouse == QLatin1String("-1")) {
        sql = QStringLiteral(
            "select a.*,b.kcsl from jxc_goods a join (select g_sn,sum(kc_sl) "
            "as kcsl from jxc_kcsp group by g_sn) b on a.g_sn=b.g_sn");
    } else {
        // Nothing is summed here, so one row per item relies on jxc_kcsp holding one per item and
        // warehouse.
        sql = QStringLiteral(
            "select a.*,b.kcsl from jxc_goods a join (select g_sn,kc_sl as kcsl "
            "from jxc_kcsp where ck_sn=?) b on a.g_sn=b.g_sn");
        *params << filter.warehouse;
    }
    sql += QStringLiteral(" where a.g_sn<>'00000000'");
    return sql + StockFilterConditions(filter, params) + QStringLiteral(" order by a.g_sn");
}

}  // namespace jxc
