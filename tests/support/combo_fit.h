#pragma once
// Whether a drop-down list shows its items whole, and a text box or spin box the text it is
// made for (helpers_widgets.cpp): by its text field as laid out, and by the ink of its text as
// grabbed.

#include <QRect>
#include <QStringList>

class QAbstractSpinBox;
class QComboBox;
class QLineEdit;

namespace jxc::test {

// The items of a drop-down list whose text is wider than the box's text field as it is
// laid out now: the box would show them cut.
QStringList CutComboItems(const QComboBox* box);

// How many columns of ink of the text the box shows, grabbed inside its text field, fall short
// of the same text drawn on its own in the box's font: 0 (or a column of smoothing) when the
// text shows whole.
int CutTextColumns(QComboBox* box);

// The text field of a text box as laid out now: the box less its frame, padding and text
// margins.
QRect TextBoxField(const QLineEdit* box);

// How many columns of ink of text, put into the box for the moment (its signals held back, its
// own text put back afterwards) and grabbed inside its text field, fall short of the same
// text drawn on its own in the box's font: 0 (or a column of smoothing) when it shows whole.
int CutTypedColumns(QLineEdit* box, const QString& text);

// How many pixels the box scrolls text put into it (as CutTypedColumns does) to the left to
// show the cursor after it: 0 when the text and the cursor fit. Read from the pixels: the
// text as typed against the text shown from its start.
int TypedScroll(QLineEdit* box, const QString& text);

// The same for the text a spin box or date box shows now.
int CutShownColumns(QAbstractSpinBox* box);

}  // namespace jxc::test
