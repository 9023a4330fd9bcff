// Text boxes that take typing have room for a whole goods code, or for their maximum length
// where that is shorter, however crowded their row, in every font and look.

#include "textbox_width.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

#include "combo_fit.h"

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
    // Whether the text shows whole in the box: by its text field and as grabbed.
    ::testing::AssertionResult showsWhole(const QString& text) {
        const int room = test::TextBoxField(box).width();
        const int needed = box->fontMetrics().horizontalAdvance(text) + 1;
        const int cut = test::CutTypedColumns(box, text);
        if (room >= needed && cut <= 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << room << " px for " << needed << " px, less " << cut << " columns of ink";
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
