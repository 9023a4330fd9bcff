/*
 * Lays out goods labels and paints them on a printer, a preview or a PDF file. PrepareLabels
 * encodes the contents first and separates the labels that can be drawn from the goods that
 * failed; DrawLabels then paints the prepared ones, one row per page, through LabelCell and
 * DrawLabel. FieldBoxes computes where the same fields will stand without painting, which
 * LabelOverlaps uses. Both ways share TextLines and BarScale, so a change to placement belongs
 * there, or must be made on both sides.
 */
#include "tmdy_print.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "modal.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr double kMmPerInch = 25.4;
// Widest bar module drawn (1/96 inch = 0.26 mm is a common X dimension; twice that keeps a
// short content from spreading over the whole label).
constexpr double kMaxModule = 2.0;

// 25.4 mm give 96 pixels, 127 mm give 480.
double PaperPixels(int mm) {
    return mm / kMmPerInch * kPixelsPerInch;
}

// The font of the title, the footer and the digits.
QFont LabelFont() {
    QFont font;
    // A pixel size is scaled by the painter's transform alone. A point size would also be
    // converted by the printer's resolution and come out too large after the scaling in
    // DrawLabels.
    font.setPixelSize(12);
    return font;
}

Qt::Alignment LineAlignment(int align) {
    if (align == 1) return Qt::AlignLeft;
    if (align == 2) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

// The lines of a title or footer drawn from `top`, each `spacing` below the last, aligned
// in the cell: 0 centred, 1 from the left margin, 2 ending at the right margin. Each
// line's rectangle is the room it is drawn in.
QList<QPair<QString, QRectF>> TextLines(const QFontMetricsF& fm, const QRectF& cell,
                                        const QString& text, int left, int top, int spacing) {
    QList<QPair<QString, QRectF>> lines;
    double y = cell.top() + top;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The left margin is kept on both sides: in a cell 200 wide with left 10, the room runs
        // from 10 to 190. A blank line becomes an empty string but still takes its row, so the
        // lines after it keep their place.
        lines.append({line.trimmed().isEmpty() ? QString() : line,
                      QRectF(cell.left() + left, y, cell.width() - 2 * left, fm.height())});
        y += fm.height() + spacing;
    }
    return lines;
}

// Where the text of a title or footer stands in the cell.
QRectF TextBox(const QFontMetricsF& fm, const QRectF& cell, const QString& text, int left, int top,
               int spacing, int align) {
    QRectF box;
    for (const auto& [line, room] : TextLines(fm, cell, text, left, top, spacing)) {
        // Blank lines have no extent of their own, so leading and trailing ones do not enlarge the
        // box.
        if (line.isEmpty()) continue;
        const double width = fm.horizontalAdvance(line);
        double x = room.left() + (room.width() - width) / 2;
        if (align == 1) x = room.left();
        if (align == 2) x = room.right() - width;
        // Text wider than its room is cut to the room before it joins the box; a centred line
        // would otherwise start left of the margin.
        box |= QRectF(x, room.top(), width, room.height()) & room;
    }
    return box & cell;
}

// Scale of the bars: one module at most kMaxModule pixels, the symbol within the cell.
double BarScale(const QRectF& cell, const LabelLayout& layout, const EncodedBarcode& code) {
    // Two pixels stay free at the right edge. In a cell 200 wide with codeLeft 10, 188 remain: a
    // symbol 94 units wide is drawn at scale 2, one 188 wide at scale 1, and one 47 wide is held
    // at 2 by the cap. A margin beyond the cell gives a negative scale, which DrawBarcode and
    // FieldBoxes treat as nothing to draw to scale.
    const double available = cell.width() - layout.codeLeft - 2;
    if (code.width <= 0 || code.height <= 0) return 0;
    return std::min(available / code.width, kMaxModule);
}

LabelBoxes FieldBoxes(const QFontMetricsF& fm, const LabelLayout& layout,
                      const EncodedBarcode& code, const QRectF& cell) {
    LabelBoxes boxes;
    if (layout.titleDisp)
        boxes.title = TextBox(fm, cell, layout.title, layout.titleLeft, layout.titleTop,
                              layout.titlePadding, layout.titleAlign);
    if (layout.footDisp)
        boxes.footer = TextBox(fm, cell, layout.foot, layout.footLeft, layout.footTop,
                               layout.footPadding, layout.footAlign);
    const double scale = BarScale(cell, layout, code);
    // Content that cannot be encoded: the room the bars may take.
    const double width =
        scale > 0 ? code.width * scale : std::max(cell.width() - layout.codeLeft - 2, 0.0);
    // The digits add one text line below the bars, as in DrawBarcode.
    const double height = layout.codeHeight + (layout.codeDisp ? fm.height() : 0);
    if (width > 0 && height > 0)
        boxes.barcode =
            QRectF(cell.left() + layout.codeLeft, cell.top() + layout.codeTop, width, height) &
            cell;
    return boxes;
}

void DrawLines(QPainter& p, const QRectF& cell, const QString& text, int left, int top, int spacing,
               int align) {
    // The metrics are taken for the painter's own device and font, so DrawLabel must set the font
    // before this is called.
    const QFontMetricsF fm(p.font(), p.device());
    for (const auto& [line, room] : TextLines(fm, cell, text, left, top, spacing))
        p.drawText(room, (LineAlignment(align) | Qt::AlignTop).toInt() | Qt::TextSingleLine, line);
}

void DrawBarcode(QPainter& p, const QRectF& cell, const LabelLayout& layout,
                 const EncodedBarcode& code) {
    const double scale = BarScale(cell, layout, code);
    if (scale <= 0) return;
    const double x0 = cell.left() + layout.codeLeft;
    const double y0 = cell.top() + layout.codeTop;
    // Height is scaled apart from width: the bars always fill codeHeight, while their widths
    // follow the module scale. A symbol 25 units high with codeHeight 50 gets a vertical scale of
    // 2. The division is sound because BarScale returns 0 for a symbol without height.
    const double yScale = layout.codeHeight / code.height;
    p.save();
    // An outline would widen each bar and narrow the gaps, so only the fill is drawn.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const BarcodeBar& b : code.bars)
        p.drawRect(QRectF(x0 + b.x * scale, y0 + b.y * yScale, b.width * scale, b.height * yScale));
    p.restore();
    if (layout.codeDisp) {
        const QFontMetricsF fm(p.font(), p.device());
        p.drawText(QRectF(x0, y0 + layout.codeHeight, code.width * scale, fm.height()),
                   (Qt::AlignHCenter | Qt::AlignTop).toInt() | Qt::TextSingleLine, code.text);
    }
}

}  // namespace

// Splits the items into drawable labels and failed goods, keeping the queue order. `labels` and
// `barcodes` grow together, as do `failedGoods` and `reasons`, because callers read each pair by a
// common index.
PreparedLabels PrepareLabels(const LabelLayout& layout, const QList<LabelItem>& items) {
    PreparedLabels out;
    QHash<QString, EncodedBarcode> encoded;  // content -> bars, each content encoded once
    for (const LabelItem& item : items) {
        // Failed encodings are kept in the hash too, so 500 copies of one bad barcode cost a
        // single attempt.
        auto it = encoded.find(item.content);
        if (it == encoded.end())
            it = encoded.insert(item.content, EncodeBarcode(layout.codeType, item.content));
        if (!it->ok) {
            // Each copy of a goods item arrives as its own item, so the check keeps the code from
            // being listed once per copy.
            if (!out.failedGoods.contains(item.goodsSn)) {
                out.failedGoods << item.goodsSn;
                out.reasons << (item.content.isEmpty()
                                    ? QStringLiteral("没有条码")
                                    : item.content + QStringLiteral("：") + it->error);
            }
            continue;
        }
        out.labels << item;
        out.barcodes << *it;
    }
    return out;
}

void SetLabelPaper(QPrinter* printer, const LabelLayout& layout) {
    // A page size is given upright; a label wider than high is its landscape form.
    const int w = std::max(layout.width, 1), h = std::max(layout.height, 1);
    // A label 60 wide and 40 high is described as 40 x 60 turned to landscape, which gives back 60
    // x 40. The lower limit of 1 mm keeps the page size valid.
    const QSizeF upright(std::min(w, h), std::max(w, h));
    printer->setPageLayout(
        QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Puts the painter's origin at the corner of the paper instead of the printable area, which
    // the cell coordinates rely on.
    printer->setFullPage(true);
}

LabelBoxes LabelFieldBoxes(const LabelLayout& layout, const EncodedBarcode& code,
                           const QRectF& cell) {
    return FieldBoxes(QFontMetricsF(LabelFont()), layout, code, cell);
}

QRectF LabelCell(const LabelLayout& layout, int column) {
    const int perRow = std::max(layout.num, 1);
    const double paperWidth = PaperPixels(layout.width);
    // The gap counts only between labels, so a single one takes the whole width. For paper 480
    // pixels wide with 2 labels and padding 20, each cell is 230 wide and column 1 starts at 250.
    // If the gaps use up the paper, the width stops at 1 rather than turning negative.
    const double gap = perRow > 1 ? layout.padding : 0;
    const double cellWidth = std::max((paperWidth - gap * (perRow - 1)) / perRow, 1.0);
    return QRectF(column * (cellWidth + gap), 0, cellWidth, PaperPixels(layout.height));
}

void DrawLabel(QPainter& p, const QRectF& cell, const LabelLayout& layout,
               const EncodedBarcode& code) {
    p.save();
    p.setFont(LabelFont());
    // Text or bars that run past the cell are cut here, so they cannot reach the neighbouring
    // label. The save and restore around the drawing keep this clip and font from carrying over to
    // the next label.
    p.setClipRect(cell);
    if (layout.titleDisp)
        DrawLines(p, cell, layout.title, layout.titleLeft, layout.titleTop, layout.titlePadding,
                  layout.titleAlign);
    DrawBarcode(p, cell, layout, code);
    if (layout.footDisp)
        DrawLines(p, cell, layout.foot, layout.footLeft, layout.footTop, layout.footPadding,
                  layout.footAlign);
    p.restore();
}

QStringList LabelOverlaps(const LabelLayout& layout) {
    // Column 0 stands for all columns, since the cells have equal size and the fields are placed
    // relative to their cell.
    const LabelBoxes b = LabelFieldBoxes(
        layout, EncodeBarcode(layout.codeType, TestLabelContent(layout.codeType, layout.code)),
        LabelCell(layout, 0));
    const std::pair<QString, QRectF> fields[] = {{QStringLiteral("标题"), b.title},
                                                 {QStringLiteral("条码"), b.barcode},
                                                 {QStringLiteral("脚注"), b.footer}};
    QStringList pairs;
    // Visits each pair once: title with bars, title with footer, bars with footer. A hidden field
    // has an empty rectangle, which intersects nothing, and rectangles that merely touch do not
    // count.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (fields[i].second.intersects(fields[j].second))
                pairs << fields[i].first + QStringLiteral("与") + fields[j].first;
    return pairs;
}

int DrawLabels(QPrinter* printer, const LabelLayout& layout, const PreparedLabels& prepared) {
    // Checked before begin, so an empty list starts no print job.
    if (prepared.labels.isEmpty()) return 0;
    QPainter p;
    if (!p.begin(printer)) return 0;
    // Draw in pixels of 1/96 inch whatever the printer's resolution.
    const double factor = printer->resolution() / kPixelsPerInch;
    p.scale(factor, factor);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int perRow = std::max(layout.num, 1);
    int drawn = 0;
    for (int i = 0; i < prepared.labels.size(); ++i) {
        const int column = i % perRow;
        // begin already provides the first page, hence the test for i > 0. With 3 per row, labels
        // 0 to 2 share page one and label 3 opens page two.
        if (i > 0 && column == 0) printer->newPage();
        DrawLabel(p, LabelCell(layout, column), layout, prepared.barcodes.at(i));
        ++drawn;
    }
    p.end();
    return drawn;
}

int PrintLabelsToPdf(const QString& path, const LabelLayout& layout,
                     const PreparedLabels& prepared) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    SetLabelPaper(&printer, layout);
    return DrawLabels(&printer, layout, prepared);
}

void PreviewLabels(const LabelLayout& layout, const QList<LabelItem>& items, QWidget* parent) {
    const PreparedLabels prepared = PrepareLabels(layout, items);
    if (!prepared.failedGoods.isEmpty()) {
        QList<QStringList> rows;
        for (int i = 0; i < prepared.failedGoods.size(); ++i)
            rows << QStringList{prepared.failedGoods.at(i), prepared.reasons.at(i)};
        Prompt::InfoTable(
            QStringLiteral("以下商品的条码不能按条码类型“%1”打印，其他商品的条码照常打印：")
                .arg(BarcodeTypeNames().value(layout.codeType)),
            {QStringLiteral("商品编号"), QStringLiteral("原因")}, rows, parent);
    }
    // Reached with an empty queue as well as after every item failed; in the latter case the table
    // of reasons has been shown first.
    if (prepared.labels.isEmpty()) {
        Prompt::Info(QStringLiteral("没有可以打印的条码！"), parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetLabelPaper(&printer, layout);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("labelPreview"));
    dialog.setWindowTitle(QStringLiteral("条码打印预览"));
    // The preview asks for painting whenever it rebuilds its pages and again when printing, so the
    // handler must be repeatable. It captures locals by reference, which holds only while this
    // function is still running the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // Set on each request, as the page setup can be changed within the preview while the cells
        // are computed from the layout's own size.
        SetLabelPaper(target, layout);
        DrawLabels(target, layout, prepared);
    });
    FitPreviewToToolbar(&dialog);
    ShowModal(&dialog);
}

}  // namespace jxc
