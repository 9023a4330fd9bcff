/*
 * Builds the statement behind the list of stock rows and writes a new average into one of them,
 * with the number checked before any transaction opens.
 */
#include "spjjxg_logic.h"

#include "numbers_logic.h"
#include "shortcode.h"

namespace jxc {

QString AverageCostListSql(const QString& text, const QString& warehouse, bool zeroOnly,
                           Params* params) {
    // The list starts empty because values are bound by position: three copies of the text
    // pattern, then the warehouse if one is chosen.
    params->clear();
    const QString t = QStringLiteral("%") + SanitizeSqlText(text.trimmed()) + QStringLiteral("%");
    QString sql = QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,c.ck_name from jxc_kcsp a join jxc_goods b "
        "on a.g_sn=b.g_sn join jxc_ckxx c on a.ck_sn=c.ck_sn where b.g_jy=0 and "
        "b.g_sn<>'00000000' and (b.g_sn like ? or b.g_jm like ? or b.g_name like ?)");
    *params << t << t << t;
    if (!warehouse.isEmpty() && warehouse != QLatin1String("-1")) {
        sql += QStringLiteral(" and a.ck_sn=?");
        *params << warehouse;
    }
    // Compares after rounding to four decimals: 0.00004 counts as zero, 0.0001 does not.
    if (zeroOnly) sql += QStringLiteral(" and round(a.kc_cbj,4)=0");
    return sql + QStringLiteral(" order by a.g_sn,a.ck_sn");
}

const NumberField& AverageField() {
    static const NumberField field{QStringLiteral("新均价")};
    return field;
}

QString SetStockAverageCost(const QString& goods, const QString& warehouse, double average) {
    // A refusal returns before the transaction starts, so the row keeps its average.
    const QString check = CheckNumber(average, AverageField());
    if (!check.isEmpty()) return check;
    if (RoundMoney(average) < 0) return kNegativeAverageRefused;
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_kcsp set kc_cbj=? where g_sn=? and ck_sn=?"),
            {average, goods, warehouse});
    tx.commit();
    return QString();
}

}  // namespace jxc
