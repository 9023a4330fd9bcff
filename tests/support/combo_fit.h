#pragma once
// Whether a drop-down list shows its items whole (helpers_widgets.cpp): by its text field as
// laid out, and by the ink of its text as grabbed.

#include <QStringList>

class QComboBox;

namespace jxc::test {

// The items of a drop-down list whose text is wider than the box's text field as it is
// laid out now: the box would show them cut.
QStringList CutComboItems(const QComboBox* box);

// How many columns of ink of the text the box shows, grabbed inside its text field, fall short
// of the same text drawn on its own in the box's font: 0 (or a column of smoothing) when the
// text shows whole.
int CutTextColumns(QComboBox* box);

}  // namespace jxc::test
