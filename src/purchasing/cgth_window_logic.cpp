#include "cgth_window_logic.h"

#include <cmath>

#include "settings.h"

namespace jxc {

QString ReturnWindowLinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,"
        "a.g_bz,b.th_sl,b.th_dj,b.th_zje,b.gl_djh from jxc_goods a,jxc_thsp b "
        "where a.g_sn=b.g_sn and b.gl_djh=? order by b.id");
}

QString ReturnPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_thsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString ReturnPickerGoodsSql(bool suppliedOnly, const QString& ghsSn, const QString* classSn,
                             Params* params) {
    // "库存数" of both lists is the goods' total stock over all warehouses, under the
    // stock column the goods lists share (kc_sl).
    QString sql = QStringLiteral(
        "select distinct a.*,a.g_kc as kc_sl from jxc_goods a where a.g_jy=0 and "
        "a.g_sn<>'00000000'");
    if (suppliedOnly) {
        sql += QStringLiteral(
            " and exists (select 1 from jxc_jhsp b join jxc_jhd c on c.j_sn=b.j_sn "
            "where b.g_sn=a.g_sn and c.ghs_sn=?)");
        params->append(ghsSn);
    }
    if (classSn) {
        sql += QStringLiteral(" and a.gc_sn=? order by a.g_cgpl desc,a.id");
        params->append(*classSn);
    } else {
        sql += QStringLiteral(" order by a.id");
    }
    return sql;
}

bool ReturnStockAllows(double totalStock, const QString& allowZeroStock,
                       const QString& costMethod) {
    // std::nearbyint rounds halves to the even neighbour (the default rounding mode).
    if (std::nearbyint(totalStock) > 0) return true;
    return FlagOn(allowZeroStock) && costMethod.trimmed() != QLatin1String("1");
}

}  // namespace jxc
