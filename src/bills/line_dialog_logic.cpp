#include "line_dialog_logic.h"

#include "datamodule.h"

namespace jxc {

QString PickerClassListSql() {
    return QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id");
}

double GoodsPresetSalePrice(const QString& goodsSn) {
    return GetFirstValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn})
        .toDouble();
}

}  // namespace jxc
