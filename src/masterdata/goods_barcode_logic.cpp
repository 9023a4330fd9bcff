/*
 * Looks up which goods items carry a barcode and turns the answer into a refusal text, a clash
 * text or a single goods code. BarcodeOwners() runs the one query; the edit check and the scan
 * both build on its list, so they agree on trimming and on the rows left out.
 */
#include "goods_barcode_logic.h"

#include <QSqlQuery>
#include <QStringList>

#include "datamodule.h"

namespace jxc {

QList<BarcodeOwner> BarcodeOwners(const QString& barcode, qint64 exceptId) {
    QList<BarcodeOwner> owners;
    const QString code = barcode.trimmed();
    if (code.isEmpty()) return owners;
    // An edited item passes its own id as exceptId, so keeping its barcode is not reported as
    // taken by itself.
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select id,g_sn,g_name from jxc_goods where g_sptm=? and "
                                  "g_sn<>'00000000' and id<>? order by id"),
                   {code, exceptId});
    while (q.next())
        owners << BarcodeOwner{q.value(0).toLongLong(), ValueText(q.value(1)),
                               ValueText(q.value(2))};
    q.finish();
    return owners;
}

QString BarcodeTakenRefusal(const QString& barcode, qint64 exceptId) {
    const QList<BarcodeOwner> owners = BarcodeOwners(barcode, exceptId);
    if (owners.isEmpty()) return {};
    // With several owners the refusal names the one with the lowest id.
    const BarcodeOwner& o = owners.first();
    return QStringLiteral("商品条码“") + barcode.trimmed() + QStringLiteral("”已经被商品“") +
           o.name + QStringLiteral("”（编号：") + o.sn + QStringLiteral("）使用，请重新输入！");
}

QString BarcodeClashText(const QString& barcode, const QList<BarcodeOwner>& owners) {
    QStringList items;
    for (const BarcodeOwner& o : owners)
        items << QStringLiteral("“") + o.name + QStringLiteral("”（编号：") + o.sn +
                     QStringLiteral("）");
    return QStringLiteral("条码“") + barcode.trimmed() + QStringLiteral("”同时属于") +
           QString::number(owners.size()) + QStringLiteral("个商品：") +
           items.join(QStringLiteral("、")) +
           QStringLiteral(
               "。\r\n\r\n请按商品编号或名称选择商品，并在“商品信息管理”中修改重复的条码！");
}

QString GoodsOfBarcode(const QString& barcode) {
    const QList<BarcodeOwner> owners = BarcodeOwners(barcode);
    // Two owners throw, one gives its code, none gives an empty string.
    if (owners.size() > 1) throw DbError(BarcodeClashText(barcode, owners));
    return owners.isEmpty() ? QString() : owners.first().sn;
}

}  // namespace jxc
