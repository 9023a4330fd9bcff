#include "shortcode.h"

#include <QStringEncoder>
#include <stdexcept>

#include "unicode_logic.h"

namespace jxc {

namespace {

// First code of each initial's range in the GBK order of the first-level characters;
// a range ends where the next begins. The last range ends at D7F9. Stored short codes
// depend on these bounds, X/Y meeting at D188/D189 included.
struct InitialRange {
    unsigned from;
    char letter;
};
constexpr InitialRange kRanges[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD189, 'Y'}, {0xD4D1, 'Z'},
};
constexpr unsigned kLastCode = 0xD7F9;

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    if (!encoder.isValid()) throw std::runtime_error("The GBK text encoding is not available.");
    return encoder.encode(text);
}

struct Replacement {
    char16_t from;
    char16_t to;  // 0: removed
    bool inShort;
};
// In the order they are applied; none produces a character that another rule changes.
constexpr Replacement kReplacements[] = {
    {u'\'', u'\u2018', true}, {u'?', u'\uFF1F', true},  {u'.', u'\u3002', true},
    {u'*', 0, true},          {u'%', u'\uFF05', true},  {u'!', u'\uFF01', true},
    {u'$', u'\uFFE5', true},  {u'&', u'\uFF06', true},  {u',', u'\uFF0C', true},
    {u'(', u'\uFF08', false}, {u')', u'\uFF09', false}, {u'+', u'\uFF0B', false},
    {u'-', u'\uFF0D', false}, {u'/', 0, false},         {u'@', u'\uFF20', true},
    {u'^', 0, true},          {u'~', u'\uFF5E', true},  {u'`', 0, true},
    {u'"', u'\u201C', true},
};

// A control character that the cleaning drops: a NUL would end the text for SQLite's
// text functions (like, instr ...), the others are no part of what a user means to type.
bool dropped(QChar c, TextLines lines) {
    if (c.category() != QChar::Other_Control) return false;
    if (lines == TextLines::Several &&
        (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')))
        return false;
    return true;
}

QString sanitize(const QString& text, bool shortRules, TextLines lines) {
    QString result;
    result.reserve(text.size());
    for (QChar c : ReplaceUnpairedSurrogates(text)) {
        if (dropped(c, lines)) continue;
        const Replacement* rule = nullptr;
        for (const Replacement& r : kReplacements)
            if (c.unicode() == r.from && (r.inShort || !shortRules)) rule = &r;
        if (!rule)
            result.append(c);
        else if (rule->to != 0)
            result.append(QChar(rule->to));
    }
    return result;
}

}  // namespace

QString GbkToPinyinInitial(unsigned char b1, unsigned char b2) {
    const unsigned v = unsigned(b1) * 256 + b2;
    if (v < kRanges[0].from || v > kLastCode) return QString(QLatin1String(""));
    char letter = kRanges[0].letter;
    for (const InitialRange& r : kRanges)
        if (v >= r.from) letter = r.letter;
    return QString(QLatin1Char(letter));
}

QString PinyinInitialsOfGbk(const QByteArray& gbk) {
    QString result;
    for (qsizetype i = 0; i < gbk.size();) {
        const unsigned char b = static_cast<unsigned char>(gbk[i]);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z')) {
            result.append(QLatin1Char(char(b)));
            ++i;
        } else if (b >= 'a' && b <= 'z') {
            result.append(QLatin1Char(char(b - 'a' + 'A')));
            ++i;
        } else {
            // Any other byte starts a two-byte character, punctuation included.
            const unsigned char b2 =
                i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
            result.append(GbkToPinyinInitial(b, b2));
            i += 2;
        }
    }
    return result;
}

QByteArray GbkBytes(const QString& text) {
    return toGbk(text);
}

QString GetPinyinInitials(const QString& name) {
    return PinyinInitialsOfGbk(toGbk(name));
}

QString SanitizeSqlText(const QString& text, TextLines lines) {
    return sanitize(text, false, lines);
}

QString SanitizeSqlTextShort(const QString& text, TextLines lines) {
    return sanitize(text, true, lines);
}

}  // namespace jxc
