#pragma once
// Short codes of names (the initials of each syllable, e.g. 复合肥 -> FHF) that the
// search boxes match, and the cleaning of user text before it is stored.

#include <QByteArray>
#include <QString>

namespace jxc {

// Short code of a name: the name in the Chinese code page (GBK), digits copied,
// ASCII letters in upper case, every other byte taken with the next one as one
// two-byte character giving its initial (or nothing). So a blank or a hyphen
// swallows the byte after it: "NPK 15-15-15" gives "NPK555".
QString GetPinyinInitials(const QString& name);
// The same on text already in the Chinese code page.
QString PinyinInitialsOfGbk(const QByteArray& gbk);
// Initial of one two-byte character (first byte b1, second b2), or the empty text.
QString GbkToPinyinInitial(unsigned char b1, unsigned char b2);
// The text in the Chinese code page (GBK). Comparing these bytes orders common
// characters by their pinyin, as lists of names are ordered.
QByteArray GbkBytes(const QString& text);

// Whether the field the text comes from takes several lines (a memo box): its tabs and
// line breaks are kept; a one-line field loses them like every other control character.
enum class TextLines { One, Several };

// Cleaning of user text: quotes and punctuation become full-width look-alikes,
// "*", "/", "^" and "`" are removed, a surrogate without its partner becomes U+FFFD, and
// control characters (NUL, the C0 and C1 codes, DEL) are removed, except tab, line feed
// and carriage return in a field of several lines. Cleaning twice gives the same as once.
QString SanitizeSqlText(const QString& text, TextLines lines = TextLines::One);
// The same, but brackets, "+", "-" and "/" are kept (names and passwords).
QString SanitizeSqlTextShort(const QString& text, TextLines lines = TextLines::One);

}  // namespace jxc
