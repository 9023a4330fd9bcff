#pragma once
// Whether a drop-down list shows its items whole (helpers_widgets.cpp).

#include <QStringList>

class QComboBox;

namespace jxc::test {

// The items of a drop-down list whose text is wider than the box's text field as it is
// laid out now: the box would show them cut.
QStringList CutComboItems(const QComboBox* box);

}  // namespace jxc::test
