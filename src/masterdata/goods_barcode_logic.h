#pragma once
// A barcode names at most one goods item. The goods windows and the import refuse a barcode
// that another goods item carries; a scan at the counter or in a bill takes the one goods
// item of the barcode and, where an older file holds a barcode on several goods items,
// refuses with the items named instead of taking one of them. The empty barcode is no
// barcode: any number of goods items have none.

#include <QList>
#include <QString>

namespace jxc {

struct BarcodeOwner {
    qint64 id = 0;
    QString sn;
    QString name;
};

// The goods items whose barcode is the trimmed text, in id order, the discount item and the
// row with id exceptId left out; none for an empty barcode.
QList<BarcodeOwner> BarcodeOwners(const QString& barcode, qint64 exceptId = 0);

// Why a goods item (the row exceptId, 0 for a new one) cannot carry the barcode:
// "商品条码“X”已经被商品“name”（编号：sn）使用，请重新输入！"; empty when it can.
QString BarcodeTakenRefusal(const QString& barcode, qint64 exceptId = 0);

// What a scan is refused with when several goods items carry the barcode: the items, and
// that the clerk enters the goods code or name instead until the barcodes are told apart.
QString BarcodeClashText(const QString& barcode, const QList<BarcodeOwner>& owners);

// The code of the one goods item a scanned barcode names, empty when none does. Several
// goods items with the barcode are refused with DbError (BarcodeClashText).
QString GoodsOfBarcode(const QString& barcode);

}  // namespace jxc
