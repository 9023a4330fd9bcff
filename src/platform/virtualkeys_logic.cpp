/*
 * Converts between Qt keys and virtual-key codes in both directions. Keys whose codes run in
 * sequence (F1 to F12, letters, digits) are worked out by offset; the rest are looked up in one
 * table that both functions scan from the top, so the order of its rows decides which match wins.
 * Zero stands for "no key" on both sides.
 */
#include "virtualkeys_logic.h"

#include <array>

namespace jxc {

namespace {

// A code may stand in several rows, and so may a Qt key: Key_Minus belongs to 109 on the keypad
// and to 189 on the main keys.
struct KeyRow {
    int vk;
    int qt;
    bool keypad;
};

// First row of a code is its key; the further rows are the shifted punctuation that
// the same key gives with Shift held.
constexpr std::array kKeys{
    KeyRow{8, Qt::Key_Backspace, false},    KeyRow{9, Qt::Key_Tab, false},
    KeyRow{13, Qt::Key_Return, false},      KeyRow{13, Qt::Key_Enter, true},
    KeyRow{27, Qt::Key_Escape, false},      KeyRow{32, Qt::Key_Space, false},
    KeyRow{33, Qt::Key_PageUp, false},      KeyRow{34, Qt::Key_PageDown, false},
    KeyRow{35, Qt::Key_End, false},         KeyRow{36, Qt::Key_Home, false},
    KeyRow{37, Qt::Key_Left, false},        KeyRow{38, Qt::Key_Up, false},
    KeyRow{39, Qt::Key_Right, false},       KeyRow{40, Qt::Key_Down, false},
    KeyRow{45, Qt::Key_Insert, false},      KeyRow{46, Qt::Key_Delete, false},
    KeyRow{106, Qt::Key_Asterisk, true},    KeyRow{107, Qt::Key_Plus, true},
    KeyRow{109, Qt::Key_Minus, true},       KeyRow{110, Qt::Key_Period, true},
    KeyRow{111, Qt::Key_Slash, true},       KeyRow{186, Qt::Key_Semicolon, false},
    KeyRow{186, Qt::Key_Colon, false},      KeyRow{187, Qt::Key_Equal, false},
    KeyRow{187, Qt::Key_Plus, false},       KeyRow{188, Qt::Key_Comma, false},
    KeyRow{188, Qt::Key_Less, false},       KeyRow{189, Qt::Key_Minus, false},
    KeyRow{189, Qt::Key_Underscore, false}, KeyRow{190, Qt::Key_Period, false},
    KeyRow{190, Qt::Key_Greater, false},    KeyRow{191, Qt::Key_Slash, false},
    KeyRow{191, Qt::Key_Question, false},   KeyRow{192, Qt::Key_QuoteLeft, false},
    KeyRow{192, Qt::Key_AsciiTilde, false}, KeyRow{219, Qt::Key_BracketLeft, false},
    KeyRow{219, Qt::Key_BraceLeft, false},  KeyRow{220, Qt::Key_Backslash, false},
    KeyRow{220, Qt::Key_Bar, false},        KeyRow{221, Qt::Key_BracketRight, false},
    KeyRow{221, Qt::Key_BraceRight, false}, KeyRow{222, Qt::Key_Apostrophe, false},
    KeyRow{222, Qt::Key_QuoteDbl, false},
};

}  // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Function keys, letters and digits run in the same order in both numberings.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    // Digits are the one range with two sets of codes: Key_5 gives 53, or 101 with the keypad
    // modifier.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
    // A keypad key the table has no keypad row for counts as its main key.
    for (const KeyRow& row : kKeys)
        if (row.qt == qtKey && row.keypad == keypad) return row.vk;
    // Reached when no row matches both key and keypad flag: Key_Left with the keypad modifier
    // still gives 37, and Key_Asterisk without it gives 106.
    for (const KeyRow& row : kKeys)
        if (row.qt == qtKey) return row.vk;
    return 0;
}

// Either pointer may be null; on false neither target is written.
bool QtKeyOfVirtual(int virtualKey, int* qtKey, bool* keypad) {
    int key = 0;
    bool pad = false;
    if (virtualKey >= 112 && virtualKey <= 123) {
        key = Qt::Key_F1 + (virtualKey - 112);
    } else if (virtualKey >= 65 && virtualKey <= 90) {
        key = Qt::Key_A + (virtualKey - 65);
    } else if (virtualKey >= 48 && virtualKey <= 57) {
        key = Qt::Key_0 + (virtualKey - 48);
    } else if (virtualKey >= 96 && virtualKey <= 105) {
        key = Qt::Key_0 + (virtualKey - 96);
        pad = true;
    } else {
        // The first row of a code wins, so 187 gives Key_Equal rather than Key_Plus, and 13 gives
        // Key_Return even when it was stored from the keypad's Enter.
        for (const KeyRow& row : kKeys) {
            if (row.vk != virtualKey) continue;
            key = row.qt;
            pad = row.keypad;
            break;
        }
    }
    if (key == 0) return false;
    if (qtKey) *qtKey = key;
    if (keypad) *keypad = pad;
    return true;
}

}  // namespace jxc
