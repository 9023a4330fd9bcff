/*
 * Holds two statements on the working sales lines: the joined list and the plain count.
 */
#include "spxs_window_logic.h"

#include "datamodule.h"

namespace jxc {

QString SalesWindowLinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.g_jj,a.dw_name,a.gg_name,a.color_name,a.g_sccs,"
        "a.g_kc,a.g_bz,b.ls_dj,b.ls_dzl,b.ls_dj*b.ls_dzl as sj,b.ls_sl,b.ls_zje,b.ls_zhje,"
        "b.gl_djh from jxc_goods a,jxc_lsxssp b where a.g_sn=b.g_sn and b.gl_djh=? order by b.id");
}

int SalesHeldLineCount(const QString& billNo) {
    // Without the goods join, so it also counts lines that the window's list leaves out.
    return GetFirstValue(QStringLiteral("select count(*) from jxc_lsxssp where gl_djh=?"), {billNo})
        .toInt();
}

}  // namespace jxc
