#pragma once
// The counter's hot keys are stored as the virtual-key codes of the keyboard they were
// first assigned on (116 for F5, 191 for "/", 109 for the keypad's "-"). One table maps
// those codes to Qt's keys and back, the keypad's "-" and "/" apart from the main keys.

#include <Qt>

namespace jxc {

// The virtual-key code of a Qt key event's key and modifiers; 0 for a key the table
// does not know. Letters, digits, Enter, Esc and the arrows have their codes (so that a
// caller can tell them apart), as do the shifted forms of the punctuation keys.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The Qt key of a virtual-key code and whether it lies on the keypad; false when the
// table has no key for the code.
bool QtKeyOfVirtual(int virtualKey, int* qtKey, bool* keypad);

}  // namespace jxc
