/*
 * Supplies the statement for the purchase window's line list; its inner join omits lines whose
 * goods item is missing.
 */
#include "cgjh_window_logic.h"

namespace jxc {

QString PurchaseWindowLinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,"
        "a.g_bz,b.jh_sl,b.jh_dj,b.jh_zje,b.j_sn from jxc_goods a,jxc_jhsp b "
        "where a.g_sn=b.g_sn and b.j_sn=? order by b.id");
}

}  // namespace jxc
