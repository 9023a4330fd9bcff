// Text boxes that take typing have room for a whole goods code, or for their maximum length
// where that is shorter, however crowded their row, in every font and look.

#include "textbox_width.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>
#include <functional>

#include "combo_fit.h"
#include "looks.h"

using namespace jxc;

namespace {

const QString kCode = QStringLiteral("10000001");

// A crowded row: a label, a text box between two wide lists, the window at its least width.
struct CrowdedRow {
    QDialog window;
    QLineEdit* box = new QLineEdit;
    explicit CrowdedRow(const std::function<void(QLineEdit*)>& setUp = {}) {
        if (setUp) setUp(box);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(new QLabel(QStringLiteral("输入商品编号/名称：")));
        for (int i = 0; i < 2; ++i) {
            auto* list = new QComboBox;
            list->addItem(QStringLiteral("所有仓库所有操作员所有仓库"));
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            list->setMinimumWidth(list->sizeHint().width());
            row->addWidget(list);
            if (i == 0) row->addWidget(box);
        }
        window.show();
        shrink();
    }
    // The window made as narrow as its layout lets it.
    void shrink() {
        QApplication::processEvents();
        window.layout()->activate();
        window.resize(window.minimumSizeHint());
        QApplication::processEvents();
    }
    // Whether the text shows whole in the box, the cursor after it: by its text field (the
    // text's width and the cursor) and as grabbed (nothing cut, nothing scrolled).
    ::testing::AssertionResult showsWhole(const QString& text) {
        const int room = test::TextBoxField(box).width();
        const int needed =
            int(std::ceil(QFontMetricsF(box->font(), box).horizontalAdvance(text))) + 1;
        const int cut = test::CutTypedColumns(box, text);
        const int scrolled = test::TypedScroll(box, text);
        if (room >= needed && cut <= 1 && scrolled == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << room << " px for " << needed << " px, less " << cut
               << " columns of ink, scrolled by " << scrolled << " px";
    }
};

}  // namespace

TEST(TextBoxWidth, ABoxInACrowdedRowShowsAWholeCodeOrItsMaximumLength) {
    struct Case {
        const char* what;
        int maxLength;
        QString shown;
    };
    const Case cases[] = {
        {"no maximum length", 32767, kCode}, {"longer than a code", 40, kCode},
        {"as long as a code", 8, kCode},     {"shorter than a code", 4, kCode.left(4)},
        {"one character", 1, kCode.left(1)},
    };
    int widthOfCode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrowdedRow row([&](QLineEdit* box) { box->setMaxLength(c.maxLength); });
        EXPECT_TRUE(row.showsWhole(c.shown));
        if (c.shown == kCode) widthOfCode = row.box->width();
        // No wider than the rule asks: a short box does not take a code's width.
        if (c.shown.size() < kCode.size()) {
            EXPECT_LT(row.box->width(), widthOfCode);
        }
    }
}

TEST(TextBoxWidth, AWindowsOwnLargerLeastWidthIsKept) {
    CrowdedRow row([](QLineEdit* box) { box->setMinimumWidth(300); });
    EXPECT_EQ(row.box->minimumWidth(), 300);
    EXPECT_EQ(row.box->width(), 300);
}

TEST(TextBoxWidth, AReadOnlyBoxIsLeftToQtUntilItTakesTypingAgain) {
    CrowdedRow row([](QLineEdit* box) { box->setReadOnly(true); });
    EXPECT_EQ(row.box->minimumWidth(), 0);
    EXPECT_FALSE(row.showsWhole(kCode));  // the fault the rule mends, shown on a box it spares
    row.box->setReadOnly(false);
    row.shrink();
    EXPECT_TRUE(row.showsWhole(kCode));
    row.box->setReadOnly(true);
    EXPECT_EQ(row.box->minimumWidth(), 0);
}

TEST(TextBoxWidth, TheRoomFollowsTheBoxsFontAndLook) {
    CrowdedRow row;
    const int before = row.box->minimumWidth();
    QFont larger = row.box->font();
    larger.setPointSize(larger.pointSize() * 2);
    row.box->setFont(larger);
    row.shrink();
    EXPECT_GT(row.box->minimumWidth(), before);
    EXPECT_TRUE(row.showsWhole(kCode));
    // A look with a wide padding.
    row.window.setStyleSheet(
        QStringLiteral("QLineEdit { padding: 2px 30px; border: 3px solid #888; }"));
    row.shrink();
    EXPECT_TRUE(row.showsWhole(kCode));
}

// A digit may be a fraction of a pixel wide: the code takes the width of its digits written
// together, more than eight times a digit's rounded width, in every look.
TEST(TextBoxWidth, DigitsOfAFractionalWidthTakeTheirWidthWrittenTogether) {
    struct Case {
        const char* what;
        std::function<void(QFont*)> change;
    };
    const Case cases[] = {
        {"the program's font (digits of 7.2 px)",
         [](QFont* f) { *f = QFont(QStringLiteral("Noto Sans CJK SC"), 10); }},
        {"13 px (digits of 8.27 px)", [](QFont* f) { f->setPixelSize(13); }},
        {"the program's font, half a pixel between letters",
         [](QFont* f) {
             *f = QFont(QStringLiteral("Noto Sans CJK SC"), 10);
             f->setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
         }},
    };
    const test::Looks looks;
    for (const QString& look : test::Looks::all()) {
        SCOPED_TRACE(look.isEmpty() ? "no skin" : look.toStdString());
        ASSERT_TRUE(looks.use(look));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CrowdedRow row([&](QLineEdit* box) {
                QFont font = box->font();
                c.change(&font);
                box->setFont(font);
            });
            // The font shows the fault: the digits together are wider than a digit's rounded
            // width times eight.
            const QFontMetricsF metrics(row.box->font(), row.box);
            ASSERT_GT(std::ceil(metrics.horizontalAdvance(kCode)),
                      row.box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kCode.size());
            EXPECT_TRUE(row.showsWhole(kCode));
            // And no more room than that: the box's margins are counted once.
            EXPECT_LE(test::TextBoxField(row.box).width(),
                      std::ceil(metrics.horizontalAdvance(kCode)) + 1);
        }
    }
}

TEST(TextBoxWidth, TheEditFieldsOfOtherControlsAreTheirs) {
    QDialog window;
    auto* lay = new QHBoxLayout(&window);
    auto* spin = new QSpinBox;
    auto* date = new QDateEdit;
    auto* list = new QComboBox;
    list->setEditable(true);
    for (QWidget* w : std::initializer_list<QWidget*>{spin, date, list}) lay->addWidget(w);
    window.show();
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{spin, date, list}) {
        const QLineEdit* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(TakesTyping(edit));
        EXPECT_EQ(edit->minimumWidth(), 0) << w->metaObject()->className();
    }
}
