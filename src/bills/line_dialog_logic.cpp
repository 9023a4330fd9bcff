#include "line_dialog_logic.h"

#include "datamodule.h"

namespace jxc {

double GoodsPresetSalePrice(const QString& goodsSn) {
    return GetFirstValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn})
        .toDouble();
}

}  // namespace jxc
