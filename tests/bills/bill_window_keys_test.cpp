// Keyboard use of the bill windows, over both kinds, as an operator works them: the
// window's hot keys after a chooser closed, the Tab order of the bill page, the barcode
// box between scans and the save dialog's choice. Keys go to the focus widget, as typed
// keys do.

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "bill_window_fixture.h"
#include "cgjh_host.h"
#include "datagrid.h"
#include "helpers.h"
#include "partner_kind.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs_host.h"

using namespace jxc;
using jxc::test::child;

namespace {

// One bill kind as the tests drive it: its window and its goods picker's door.
struct Kind {
    const char* name;
    BillWindow* (*open)();
    std::function<void()>* picker;
    const char* partnerEdit;
    // The partner chosen: its code and its name, longer than the partner box.
    const QString* partner;
    const QString* partnerName;
};

const Kind kKinds[] = {
    {"purchase", &test::ShowPurchaseWindow, &PurchaseDoors::picker, "tghs", &test::seed::kSupplier,
     &test::kLongSupplierName},
    {"sale", &test::ShowSaleWindow, &SalesDoors::picker, "tkh", &test::seed::kCustomer,
     &test::kLongCustomerName},
};

// A key pressed and released on that control.
void Press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// A double click with the left button at pos of that control.
void DoubleClick(QWidget* w, const QPoint& pos) {
    const QPointF global = w->mapToGlobal(pos);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, pos, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

class BillWindowKeysTest : public test::BillWindowFixture {
protected:
    static void type(int key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        Press(focus, key);
    }
};

// The partner's row of the chooser's list, double clicked.
void DoubleClickPartner(BillWindow* w, const QString& code) {
    DataGrid* grid = w->partnerGrid();
    ASSERT_TRUE(grid->locate(w->config().partner->codeColumn(), code));
    QAbstractItemView* view = grid->view();
    const QRect cell = view->visualRect(view->currentIndex());
    view->setFocus();
    DoubleClick(view->viewport(), cell.center());
}

// The object name of the focus widget, or of the named control it belongs to.
QString FocusName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

TEST_F(BillWindowKeysTest, F2AddsGoodsAfterThePartnerIsChosenByDoubleClick) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        int picked = 0;
        const std::function<void()> door = *kind.picker;
        *kind.picker = [&picked] { ++picked; };
        BillWindow* w = kind.open();

        child<QPushButton>(w, w->config().partnerButton)->click();
        ASSERT_TRUE(w->partnerChooserOpen());
        DoubleClickPartner(w, *kind.partner);
        EXPECT_FALSE(w->partnerChooserOpen());
        auto* partner = child<QLineEdit>(w, kind.partnerEdit);
        EXPECT_EQ(partner->text(), *kind.partnerName);
        EXPECT_EQ(partner->cursorPosition(), 0) << "a long name shows its beginning";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(w->isAncestorOf(focus)) << focus->objectName().toStdString();
        type(Qt::Key_F2);
        EXPECT_EQ(picked, 1) << "F2 after the double click";
        // With the focus on no control of the page, the page's keys still work.
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        type(Qt::Key_F2);
        EXPECT_EQ(picked, 2) << "F2 with the focus on the window";
        *kind.picker = door;
    }
}

TEST_F(BillWindowKeysTest, F2SearchesThePendingBillsAfterTheirPartnerIsChosenByDoubleClick) {
    const Kind& purchase = kKinds[0];
    BillWindow* w = purchase.open();
    ASSERT_TRUE(w->pendingTabVisible());
    w->pages()->setCurrentWidget(w->pendingTab());
    const auto addPending = [](const QString& billNo) {
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
            "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,?,'100001','2024-05-06',10,0,0,'100002','','录入员','',0,'cj',0,'现金')",
            {billNo, test::seed::kSupplier});
    };
    addPending(QStringLiteral("CJ240506000001"));
    child<QPushButton>(w->pendingTab(), "btnGhs")->click();
    auto* chooser = child<DataGrid>(w->pendingTab(), "gridGhs");
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_TRUE(chooser->locate("ghs_sn", test::seed::kSupplier));
    chooser->view()->setFocus();
    DoubleClick(chooser->view()->viewport(),
                chooser->view()->visualRect(chooser->view()->currentIndex()).center());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(FocusName(), "tGhsName") << "the focus goes back to the supplier box";
    EXPECT_EQ(child<QLineEdit>(w->pendingTab(), "tGhsName")->cursorPosition(), 0);
    auto* bills = child<DataGrid>(w->pendingTab(), "gridShdj");
    EXPECT_EQ(bills->rowCount(), 1);
    // A bill pending meanwhile shows after F2 ("查询(F2)").
    addPending(QStringLiteral("CJ240506000002"));
    type(Qt::Key_F2);
    EXPECT_EQ(bills->rowCount(), 2);
}

TEST_F(BillWindowKeysTest, TabRunsThroughHeaderLinesAndAmountsNeverThroughTheCommands) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        BillWindow* w = kind.open();
        const BillWindowConfig& c = w->config();
        ASSERT_EQ(FocusName(), "tSptm") << "a new bill starts in the barcode box";
        // The controls reached from the barcode box until it comes round again; the date
        // edit's own sections count once.
        QStringList visited;
        for (int i = 0; i < 20 && (visited.isEmpty() || visited.last() != "tSptm"); ++i) {
            type(Qt::Key_Tab);
            if (visited.isEmpty() || visited.last() != FocusName()) visited << FocusName();
        }
        const QString grid = w->lineGrid()->view()->objectName();
        // The amount's account panel shows while the amount has the focus.
        EXPECT_EQ(visited,
                  (QStringList{c.partnerEdit, "comCk", "dateCg", "comUser", "tsn2", "tnote", grid,
                               c.settledEdit, "comYhzh", "btnYhzhClose", "tSptm"}));
    }
}

TEST_F(BillWindowKeysTest, SaveDialogOpensOnItsDefaultStateAndTheArrowKeysChangeIt) {
    struct Case {
        const char* name;
        BillSaveDialog* (*dialog)();
        // The state offered at the second opening, after the first saved pending: the
        // sale offers "已审核状态" every time, the purchase the state chosen last.
        const char* secondOpening;
    };
    const Case cases[] = {
        {"purchase", [] { return static_cast<BillSaveDialog*>(EnsureCgjhSave()); }, "rNoChk"},
        {"sale", [] { return static_cast<BillSaveDialog*>(EnsureSpxsSave()); }, "rChk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillSaveDialog* dialog = c.dialog();
        int opening = 0;
        QStringList focusAtOpening;
        SetModalHandler([&](QDialog* d) {
            d->show();
            test::ActivateWindow(d);
            focusAtOpening << FocusName();
            EXPECT_TRUE(child<QRadioButton>(d, qPrintable(FocusName()))->isChecked());
            if (opening++ == 0) {
                // Right and Left move the choice between the two states.
                type(Qt::Key_Right);
                EXPECT_TRUE(dialog->rNoChk->isChecked());
                type(Qt::Key_Left);
                EXPECT_TRUE(dialog->rChk->isChecked());
                type(Qt::Key_Right);
                EXPECT_TRUE(dialog->rNoChk->isChecked());
            }
            type(Qt::Key_Return);  // confirms the state chosen
            if (d->isVisible()) d->reject();
            return d->result();
        });
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        EXPECT_EQ(dialog->ask(100, 100), 0) << "saved pending";
        const bool secondApproved = QLatin1String(c.secondOpening) == QLatin1String("rChk");
        EXPECT_EQ(dialog->ask(100, 100), secondApproved ? 1 : 0);
        EXPECT_EQ(focusAtOpening, (QStringList{"rChk", c.secondOpening}));
        EXPECT_EQ(prompts.calls().size(), 2);
        SetModalHandler(nullptr);
    }
}

TEST_F(BillWindowKeysTest, DifferenceDialogsChoiceMovesWithTheArrowKeys) {
    struct Case {
        const char* name;
        std::function<QString()> ask;
    };
    QString date;
    const Case cases[] = {
        {"purchase", [] { return AskPurchaseDifference(30); }},
        {"sale, less received", [&] { return AskSalesDifference(30, &date); }},
        {"sale, more received", [&] { return AskSalesDifference(-15.5, &date); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString focus;
        SetModalHandler([&](QDialog* d) {
            d->show();
            test::ActivateWindow(d);
            focus = FocusName();
            type(Qt::Key_Up);  // from arrears to the discount
            type(Qt::Key_Return);
            if (d->isVisible()) d->reject();
            return d->result();
        });
        EXPECT_EQ(c.ask(), "yh");
        EXPECT_EQ(focus, "rQk") << "the dialog opens on the checked choice";
        SetModalHandler(nullptr);
    }
}

TEST_F(BillWindowKeysTest, BarcodeBoxEmptiesAfterAScanAndKeepsAnUnknownCodeSelected) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        BillWindow* w = kind.open();
        auto* box = child<QLineEdit>(w, "tSptm");
        const auto scan = [](const QString& code) {
            for (const QChar ch : code) {
                QWidget* focus = QApplication::focusWidget();
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(focus, &press);
            }
            type(Qt::Key_Return);
        };
        scan(QStringLiteral("690001"));
        EXPECT_EQ(w->lineGrid()->rowCount(), 1);
        EXPECT_EQ(box->text(), "") << "found: the box is empty for the next scan";
        EXPECT_EQ(FocusName(), "tSptm");
        {
            test::ScriptedPrompts prompts;
            scan(QStringLiteral("0000"));
            EXPECT_EQ(prompts.texts(), QStringList{"没有找到与该条码匹配的商品，请检查！"});
        }
        EXPECT_EQ(w->lineGrid()->rowCount(), 1);
        EXPECT_EQ(box->text(), "0000") << "not found: the code stays for correction";
        EXPECT_EQ(box->selectedText(), "0000");
        // The next scan replaces the unknown code instead of being appended to it.
        scan(QStringLiteral("690001"));
        EXPECT_EQ(w->lineGrid()->rowCount(), 2);
        EXPECT_EQ(box->text(), "");
        w->config().deleteLines(w->billNo());
    }
}

}  // namespace
