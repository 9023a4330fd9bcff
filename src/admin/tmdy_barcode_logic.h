#pragma once
// Barcodes of the goods labels, encoded by zint: the 23 types of the layout's list and
// the bars of one content in one type, or why that content cannot be encoded.

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

inline constexpr int BarcodeTypeCount = 23;
// The type list of the layout window, position 0 first ("bcCode_2_5_interleave", ...).
const QStringList& BarcodeTypeNames();

// One bar, in the symbol's own units (see EncodedBarcode).
struct BarcodeBar {
    double x, y, width, height;
};

struct EncodedBarcode {
    bool ok = false;
    QString error;  // why the content cannot be encoded
    // The symbol's extent; the bars lie within 0..width and 0..height.
    double width = 0;
    double height = 0;
    QList<BarcodeBar> bars;
    QString text;  // the digits printed under the bars
};

// Encodes the content in the type at that position of the list. Content the type cannot
// hold (characters it lacks, a wrong length or check digit, GS1-128 without application
// identifiers) gives ok false with the reason.
EncodedBarcode EncodeBarcode(int type, const QString& content);

// A content the type at that position takes, made from the digits "1234567890..." by the
// type's own rule: cut to its shortest length (the encoder adds a check digit), between
// Codabar's start and stop characters, or after a GS1 application identifier. Empty for a
// position outside the list.
QString SampleBarcode(int type);
// The content of the layout's test label: the stored sample when the type takes it, else
// the type's own sample, so that a test label always prints.
QString TestLabelContent(int type, const QString& stored);

}  // namespace jxc
