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

double GoodsProposedPurchasePrice(const QString& goodsSn, const QString& priceMode) {
    QString column = QStringLiteral("g_pjjj");
    if (priceMode == QLatin1String("1"))
        column = QStringLiteral("g_scjj");
    else if (priceMode == QLatin1String("2"))
        column = QStringLiteral("g_jj");
    // A bound value cannot name a column, so the name is joined in; it is one of the three
    // literals above, not priceMode itself.
    return GetFirstValue(QStringLiteral("select coalesce(") + column +
                             QStringLiteral(",0) from jxc_goods where g_sn=? limit 1"),
                         {goodsSn})
        .toDouble();
}

}  // namespace jxc
