#pragma once
// The layout of the goods labels (the one row of jxc_tmdy): paper, title, barcode and
// footer. Sizes in millimetres for the paper, positions and spacings in pixels of
// 1/96 inch.

#include <QList>
#include <QString>

namespace jxc {

struct LabelLayout {
    int width = 0;    // tm_width, paper width in millimetres
    int height = 0;   // tm_height
    int num = 1;      // tm_num, labels per row
    int padding = 0;  // tm_padding, gap between the labels of a row
    bool titleDisp = false;
    QString title;  // several lines allowed
    int titleLeft = 0, titleTop = 0, titlePadding = 0,
        titleAlign = 0;  // align: 0 centre, 1 left, 2 right
    QString code;        // the sample content of "打印测试"
    int codeLeft = 0, codeTop = 0, codeHeight = 0;
    int codeType = 0;       // position in BarcodeTypeNames()
    bool codeDisp = false;  // the digits under the bars
    bool footDisp = false;
    QString foot;
    int footLeft = 0, footTop = 0, footPadding = 0, footAlign = 0;

    bool operator==(const LabelLayout&) const = default;
};

// The layout the table is created with ("恢复默认").
LabelLayout DefaultLabelLayout();
// The stored layout, or the defaults when the table has no row.
LabelLayout LoadLabelLayout();
// Writes all columns into the row (creating it when missing). Empty when saved, else the
// message: a value out of its range, a text over 64 characters, or the right refusal.
QString SaveLabelLayout(const LabelLayout& layout);
// Empty when every value lies in its range (the ranges the layout window's fields take).
QString CheckLabelLayout(const LabelLayout& layout);

// Ranges of the numeric fields.
inline constexpr int kLabelPaperMax = 1000;  // millimetres
inline constexpr int kLabelPerRowMax = 20;
inline constexpr int kLabelPixelMax = 4000;  // positions and spacings
inline constexpr int kLabelTextMax = 64;     // title, footer and sample content

}  // namespace jxc
