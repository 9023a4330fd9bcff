#pragma once
// Printing of goods labels with the stored layout: drawn with QPainter on a printer, the
// print preview or a PDF file, the barcode's bars from the encoder (zint).
//
// Units: the paper is tm_width x tm_height millimetres, one row of tm_num labels per
// sheet; every position, size and spacing of the layout is in pixels of 1/96 inch. The
// labels of a row share the width evenly, tm_padding apart.

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "tmdy_barcode_logic.h"
#include "tmdy_logic.h"
#include "tmset_logic.h"

class QPainter;
class QPrinter;
class QWidget;

namespace jxc {

// The labels ready to draw: each with its encoded barcode. Labels whose content the
// layout's type cannot encode are left out; their goods codes are listed once each.
struct PreparedLabels {
    QList<LabelItem> labels;
    QList<EncodedBarcode> barcodes;  // one per label
    QStringList failedGoods;         // goods codes (or the sample content) not printable
    QStringList reasons;             // why, one per failed goods code
};
PreparedLabels PrepareLabels(const LabelLayout& layout, const QList<LabelItem>& items);

// Where the fields of one label lie in its cell, in pixels of 1/96 inch: the title's and
// the footer's lines where their text stands, the bars with the digits under them (across
// the room the bars may take when the content cannot be encoded). An empty rectangle for
// a field not shown. The drawing places the fields by the same rules.
struct LabelBoxes {
    QRectF title, barcode, footer;
};
LabelBoxes LabelFieldBoxes(const LabelLayout& layout, const EncodedBarcode& code,
                           const QRectF& cell);
// The cell of the label in a column of a row (columns from 0).
QRectF LabelCell(const LabelLayout& layout, int column);
// Draws one label in its cell; the painter works in pixels of 1/96 inch.
void DrawLabel(QPainter& p, const QRectF& cell, const LabelLayout& layout,
               const EncodedBarcode& code);
// The pairs of fields that overlap on the layout's test label (TestLabelContent), e.g.
// "条码与脚注"; empty when none do.
QStringList LabelOverlaps(const LabelLayout& layout);

// Sets the printer's paper to the layout's size without margins.
void SetLabelPaper(QPrinter* printer, const LabelLayout& layout);
// Draws the prepared labels, one row of tm_num per sheet; returns the labels drawn.
int DrawLabels(QPrinter* printer, const LabelLayout& layout, const PreparedLabels& prepared);
// Writes the labels to a PDF file; returns the labels drawn (0 when the file failed).
int PrintLabelsToPdf(const QString& path, const LabelLayout& layout,
                     const PreparedLabels& prepared);

// "打印": tells which goods could not be encoded, then shows the rest in the print preview
// (through the modal helper), from which the operator prints. Nothing printable: said so.
void PreviewLabels(const LabelLayout& layout, const QList<LabelItem>& items, QWidget* parent);

}  // namespace jxc
