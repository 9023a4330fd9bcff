#pragma once
// Text boxes that take typing are laid out wide enough for a whole goods code (eight digits),
// or for their maximum length where that is shorter. Left to Qt, a box in a crowded row is
// squeezed down to a single character while the lists beside it keep the width their items
// need.

class QLineEdit;

namespace jxc {

// The digits of a goods code.
inline constexpr int kGoodsCodeDigits = 8;

// A text box of its own that takes typing: neither read-only nor the edit field of a spin box,
// date box, drop-down list or list cell.
bool TakesTyping(const QLineEdit* box);

// The least width of the box in its font and look: room for kGoodsCodeDigits digits written
// together, or its maximum length where that is shorter, the cursor after them included.
int TextBoxLeastWidth(const QLineEdit* box);

// Lays out every text box of the application that takes typing no narrower than its least
// width, however its font, look or read-only state changes; a least width a window gives a
// box itself is kept when it is larger. Needs a QApplication; calling it again changes nothing.
void InstallTextBoxWidths();

}  // namespace jxc
