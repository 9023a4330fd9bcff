#pragma once
// Text as UTF-16 that every encoder takes: a surrogate without its partner (pasted text,
// a damaged workbook cell) is no character. Left in, SQLite's conversion to UTF-8 pairs
// it with whatever follows and the neighbouring characters are lost.

#include <QString>

namespace jxc {

// The text with every unpaired surrogate (a high one not followed by a low one, a low
// one not preceded by a high one) replaced by U+FFFD; valid pairs are kept. A text
// without surrogates comes back as it is, unchanged and unshared.
QString ReplaceUnpairedSurrogates(const QString& text);

}  // namespace jxc
