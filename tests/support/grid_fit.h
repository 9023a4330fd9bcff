#pragma once
// Whether lists and labels show what they hold whole, as laid out now (helpers_widgets.cpp):
// the measures a window test takes of what the user would see cut off.

#include <QStringList>

class QAbstractItemView;
class QHeaderView;
class QLabel;

namespace jxc {
class DataGrid;
}

namespace jxc::test {

// The captions of the columns that do not lie whole inside the view's width: their right edge
// beyond it (to be scrolled to) or their left edge scrolled out of it.
QStringList CutColumns(const QHeaderView* header);
// The texts of one column, row by row under the view's root, that are wider than the cell
// they are drawn in.
QStringList CutCellTexts(const QAbstractItemView* view, int column);
// How many rows the view shows whole, and whether some row below them is shown only in part.
int WholeRowsShown(const QAbstractItemView* view, bool* partRow = nullptr);
// The grid's footer texts that are cut: wider than the cell they are drawn in, or, on the
// footer as grabbed, drawn with no ink or with ink from one edge of the cell's text area to
// the other (a text that fits stands away from one of them).
QStringList CutFooterTexts(const DataGrid* grid);
// Whether the label's text (one line) fits its width.
bool LabelFits(const QLabel* label);

}  // namespace jxc::test
