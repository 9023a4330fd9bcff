#include "shortcode.h"

#include <gtest/gtest.h>

#include "qt_print.h"

using namespace jxc;

TEST(ShortCodeTest, PinyinInitialsOfNames) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"复合肥", "FHF"},
        {"尿素", "NS"},
        {"ab12", "AB12"},
        {"农药", "NY"},
        {"杀虫剂", "SCJ"},
        {"种子", "ZZ"},
        // first and last character of the first level
        {"啊", "A"},
        {"座", "Z"},
        // the X/Y border: 学 D1A7 and 迅 D1B8 fall on Y, as does 压 D1B9
        {"学", "Y"},
        {"迅", "Y"},
        {"压", "Y"},
        // second-level and extended characters give no letter
        {"亍", ""},
        {"丂", ""},
        // digits and Latin letters only
        {"Urea46", "UREA46"},
        {"", ""},
        // punctuation and blanks swallow the byte after them
        {"NPK 15-15-15", "NPK555"},
        {"复合肥-50kg", "FHF0KG"},
        {"尿素 46%", "NS6"},
        // a trailing blank pairs with 0 and gives nothing
        {"AB ", "AB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPinyinInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.code))
            << "name " << c.name;
}

TEST(ShortCodeTest, InitialsAtTheRangeBorders) {
    const std::pair<unsigned, const char*> cases[] = {
        {0xB0A0, ""},  {0xB0A1, "A"}, {0xB0C4, "A"}, {0xB0C5, "B"}, {0xB2C0, "B"}, {0xB2C1, "C"},
        {0xB6E9, "D"}, {0xB6EA, "E"}, {0xB7A1, "E"}, {0xB7A2, "F"}, {0xBBF6, "H"}, {0xBBF7, "J"},
        {0xC5B5, "N"}, {0xC5B6, "O"}, {0xC5BD, "O"}, {0xC5BE, "P"}, {0xCDD9, "T"}, {0xCDDA, "W"},
        {0xCEF3, "W"}, {0xCEF4, "X"}, {0xD188, "X"}, {0xD189, "Y"}, {0xD1B8, "Y"}, {0xD1B9, "Y"},
        {0xD4D0, "Y"}, {0xD4D1, "Z"}, {0xD7F9, "Z"}, {0xD7FA, ""},  {0xF7FE, ""},  {0x8140, ""},
    };
    for (const auto& [v, letter] : cases)
        EXPECT_EQ(GbkToPinyinInitial(v >> 8, v & 0xFF), QString::fromUtf8(letter)) << std::hex << v;
    // An odd last byte is taken with 0 as its second byte: B800 lies in F.
    EXPECT_EQ(PinyinInitialsOfGbk(QByteArray("a\xB8")), QStringLiteral("AF"));
}

TEST(ShortCodeTest, Cleaning) {
    struct Case {
        const char* text;
        const char* full;    // SanitizeSqlText
        const char* short_;  // SanitizeSqlTextShort
    };
    const Case cases[] = {
        {"O'Brien", "O‘Brien", "O‘Brien"},
        {"50%", "50％", "50％"},
        {"A-B/C", "A－BC", "A-B/C"},
        {"复合肥(50kg)+1", "复合肥（50kg）＋1", "复合肥(50kg)+1"},
        {"a?b.c*d!e#f$g&h,i", "a？b。cd！e#f￥g＆h，i", "a？b。cd！e#f￥g＆h，i"},
        {"x@y^z~w`v\"u", "x＠yz～wv“u", "x＠yz～wv“u"},
        {"NPK 15-15-15", "NPK 15－15－15", "NPK 15-15-15"},
        {"plain text 123", "plain text 123", "plain text 123"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString full = SanitizeSqlText(text);
        const QString shortened = SanitizeSqlTextShort(text);
        EXPECT_EQ(full, QString::fromUtf8(c.full)) << "text " << c.text;
        EXPECT_EQ(shortened, QString::fromUtf8(c.short_)) << "text " << c.text;
        // Cleaning twice gives the same text as cleaning once.
        EXPECT_EQ(SanitizeSqlText(full), full) << "text " << c.text;
        EXPECT_EQ(SanitizeSqlTextShort(shortened), shortened) << "text " << c.text;
    }
}

TEST(ShortCodeTest, CleaningIsIdempotentOverEveryAsciiCharacter) {
    QString all;
    for (char16_t c = 0x20; c < 0x7F; ++c) all.append(QChar(c));
    all += QStringLiteral("复合肥‘？。％！￥＆，（）＋－＠～“");
    const QString full = SanitizeSqlText(all);
    const QString shortened = SanitizeSqlTextShort(all);
    EXPECT_EQ(SanitizeSqlText(full), full);
    EXPECT_EQ(SanitizeSqlTextShort(shortened), shortened);
    // Letters and digits are never touched; the removed characters are gone.
    for (const QString& s : {full, shortened}) {
        EXPECT_TRUE(s.contains(QStringLiteral("0123456789")));
        EXPECT_TRUE(s.contains(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
        EXPECT_TRUE(s.contains(QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
        for (QChar gone :
             {u'*', u'^', u'`', u'\'', u'"', u'?', u'.', u'%', u'!', u'$', u'&', u',', u'@', u'~'})
            EXPECT_FALSE(s.contains(gone)) << QString(gone).toStdString();
    }
    for (QChar kept : {u'(', u')', u'+', u'-', u'/', u'#'})
        EXPECT_TRUE(shortened.contains(kept)) << QString(kept).toStdString();
    for (QChar gone : {u'(', u')', u'+', u'-', u'/'})
        EXPECT_FALSE(full.contains(gone)) << QString(gone).toStdString();
}

// A surrogate without its partner becomes U+FFFD in both routines; a valid pair, and the
// characters around the damaged one, are kept.
TEST(ShortCodeTest, CleaningReplacesUnpairedSurrogates) {
    struct Case {
        const char* what;
        std::u16string text, cleaned;
    };
    const Case cases[] = {
        {"lone high", u"x\xD800y", u"x\xFFFDy"},
        {"lone low", u"x\xDC00y", u"x\xFFFDy"},
        {"both, apart", u"x\xD800y\xDC00z", u"x\xFFFDy\xFFFDz"},
        {"reversed pair",
         u"a\xDC00\xD800"
         u"b",
         u"a\xFFFD\xFFFD"
         u"b"},
        {"valid pair kept", u"\xD83C\xDF3E麦", u"\xD83C\xDF3E麦"},
        {"high before a pair", u"\xD800\xD83C\xDF3E", u"\xFFFD\xD83C\xDF3E"},
        {"pair before a low", u"\xD83C\xDF3E\xDC00", u"\xD83C\xDF3E\xFFFD"},
        {"at the start",
         u"\xDBFF"
         u"abc",
         u"\xFFFD"
         u"abc"},
        {"at the end", u"abc\xD800", u"abc\xFFFD"},
        {"alone", u"\xDFFF", u"\xFFFD"},
        {"with punctuation", u"O'\xD800%", u"O\u2018\xFFFD\xFF05"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromStdU16String(c.text);
        const QString cleaned = QString::fromStdU16String(c.cleaned);
        EXPECT_EQ(SanitizeSqlText(text), cleaned) << c.what;
        EXPECT_EQ(SanitizeSqlTextShort(text), cleaned) << c.what;
        EXPECT_EQ(SanitizeSqlText(cleaned), cleaned) << c.what;
        // What comes out encodes to UTF-8 and back unchanged.
        EXPECT_EQ(QString::fromUtf8(SanitizeSqlText(text).toUtf8()), cleaned) << c.what;
    }
}

// Control characters are removed by both routines: NUL (which ends a text for SQLite's
// like and instr), the other C0 codes, DEL and the C1 codes. A field of several lines
// keeps its tabs and line breaks; a one-line field loses them too.
TEST(ShortCodeTest, CleaningDropsControlCharacters) {
    struct Case {
        const char* what;
        std::u16string text, oneLine, severalLines;
    };
    const Case cases[] = {
        {"NUL inside", std::u16string(u"留\u0000用", 3), u"留用", u"留用"},
        {"NUL at the end, before a suffix", std::u16string(u"ab\u0000", 3), u"ab", u"ab"},
        {"bell, escape, unit separator", u"a\u0007b\u001Bc\u001Fd", u"abcd", u"abcd"},
        {"DEL and C1 codes", u"a\u007Fb\u0080c\u009Fd", u"abcd", u"abcd"},
        {"tab and line breaks", u"第一行\r\n第二行\t完", u"第一行第二行完",
         u"第一行\r\n第二行\t完"},
        {"line and paragraph separators are no control characters", u"a\u2028b\u2029c",
         u"a\u2028b\u2029c", u"a\u2028b\u2029c"},
        {"cleaning rules still apply", std::u16string(u"O'B\u0000rien 50%", 12), u"O‘Brien 50％",
         u"O‘Brien 50％"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromStdU16String(c.text);
        const QString one = QString::fromStdU16String(c.oneLine);
        const QString several = QString::fromStdU16String(c.severalLines);
        EXPECT_EQ(SanitizeSqlText(text), one) << c.what;
        EXPECT_EQ(SanitizeSqlTextShort(text), one) << c.what;
        EXPECT_EQ(SanitizeSqlText(text, TextLines::Several), several) << c.what;
        EXPECT_EQ(SanitizeSqlTextShort(text, TextLines::Several), several) << c.what;
        EXPECT_EQ(SanitizeSqlTextShort(several, TextLines::Several), several) << c.what;
        EXPECT_EQ(SanitizeSqlText(one), one) << c.what;
    }
    // Every code below 0x20 and from 0x7F to 0x9F is gone from a one-line field.
    QString all;
    for (char16_t c = 0; c < 0xA0; ++c) all.append(QChar(c));
    for (const QString& s : {SanitizeSqlText(all), SanitizeSqlTextShort(all)})
        for (QChar c : s) EXPECT_NE(c.category(), QChar::Other_Control) << int(c.unicode());
}
