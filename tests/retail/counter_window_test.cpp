// The counter window by its controls' object names: its first showing and a sale typed
// from the keyboard, reassigned hot keys and the two panels, closing with the payment
// cancelled, the lock, the recovery of a killed counter's lines; the payment modes' look
// and the payment dialog's texts in every skin; the member dialog's refusals; the key dialog's
// refusals as a table and the receipt settings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "amount_box.h"
#include "books.h"
#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "looks.h"
#include "modal.h"
#include "pixels.h"
#include "posset.h"
#include "posset_logic.h"
#include "posxs.h"
#include "posxs_dialogs.h"
#include "posxs_fk.h"
#include "posxs_lock.h"
#include "posxs_logic.h"
#include "posxs_print.h"
#include "posxs_receipt_logic.h"
#include "program_look.h"
#include "prompts.h"
#include "report.h"
#include "rights.h"
#include "seeds.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::rowOf;
using jxc::test::rowsOf;

namespace {

namespace seed = jxc::test::seed;

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &e);
    QKeyEvent r(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &r);
}

// The text typed into the box key by key, then Enter.
void typeAndEnter(QLineEdit* box, const QString& text) {
    box->setFocus();
    for (const QChar c : text) {
        const int key =
            c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A');
        press(box, key, Qt::NoModifier, QString(c));
    }
    press(box, Qt::Key_Return);
}

// Digits and decimal points typed key by key.
void typeKeys(QWidget* w, const QString& text) {
    for (const QChar c : text)
        press(w, c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key_0 + c.digitValue(),
              Qt::NoModifier, QString(c));
}

QString label(const char* name) {
    return child<QLabel>(F_Posxs, name)->text();
}

class CounterWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        posPriceEditable = "1";
        seed::SeedStockToSell(100);
        ExecSql(
            "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,"
            "hy_qx,hy_cg) values ('100001','8001','王五',1,0.9,'金卡',100,0,0,0)");
        baseline_ = test::BooksBaseline::Take();
        F_Posxs = new TF_Posxs;
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        for (QDialog* w :
             std::initializer_list<QDialog*>{F_Posxs, F_Posxs_Fk, F_Posxs_Ml, F_Posxs_SeleHy,
                                             F_Posxs_Jg, F_PosKey, F_PosPrinSet})
            delete w;
        F_Posxs = nullptr, F_Posxs_Fk = nullptr, F_Posxs_Ml = nullptr;
        F_Posxs_SeleHy = nullptr, F_Posxs_Jg = nullptr, F_PosKey = nullptr, F_PosPrinSet = nullptr;
        delete F_PosXs_Lock;
        F_PosXs_Lock = nullptr;
        callerTag.clear();
        AccountSetTest::TearDown();
    }
    QLineEdit* code() const { return child<QLineEdit>(F_Posxs, "edtSpbh"); }
    int lines() const { return CounterLineCount(F_Posxs->billNo()); }

    test::BooksBaseline baseline_;
};

TEST_F(CounterWindowTest, FirstShowingAndASaleFromTheKeyboard) {
    test::ScriptedPrompts prompts;
    F_Posxs->show();
    EXPECT_EQ(F_Posxs->windowTitle(), "POS终端");
    EXPECT_TRUE(label("lblDjh").startsWith("XS"));
    EXPECT_EQ(label("lblStatus"), "待销售状态");
    EXPECT_EQ(label("lblHjje"), "0.00");
    EXPECT_EQ(label("lblSyy"), "admin");
    EXPECT_EQ(child<QComboBox>(F_Posxs, "comUser")->currentText(), "李四");
    EXPECT_EQ(child<QComboBox>(F_Posxs, "comCk")->currentText(), "主仓库");
    EXPECT_EQ(child<QLineEdit>(F_Posxs, "edtSl")->text(), "1");
    EXPECT_EQ(child<QPushButton>(F_Posxs, "btnFk")->text(), "付款：F3");
    EXPECT_EQ(child<QPushButton>(F_Posxs, "btnGd")->text(), "挂单：F8");
    EXPECT_EQ(child<QPushButton>(F_Posxs, "btnSc")->text(), "删除：Delete");

    // A barcode, then a short code typed in small letters (the box writes capitals).
    typeAndEnter(code(), "690001");
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(label("lblStatus"), "销售状态");
    code()->setFocus();
    press(code(), Qt::Key_L, Qt::NoModifier, "l");
    press(code(), Qt::Key_F, Qt::NoModifier, "f");
    press(code(), Qt::Key_Space, Qt::NoModifier, " ");  // swallowed
    EXPECT_EQ(code()->text(), "LF");
    press(code(), Qt::Key_Return);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(label("lblHjje"), "18.00");
    // Nothing found: the box says so, no line.
    typeAndEnter(code(), "XYZ");
    EXPECT_TRUE(prompts.texts().contains("仓库里没有所查询的商品信息，请重新输入！"));
    EXPECT_EQ(lines(), 2);

    // F2: the member, whose discount reprices both lines.
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_SeleHy);
        d->show();
        child<QLineEdit>(d, "edtHybh")->setText("8001");
        F_Posxs_SeleHy->confirm();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F2);
    EXPECT_EQ(label("lblHybh"), "8001");
    EXPECT_EQ(label("lblHyzk"), "0.9");
    EXPECT_EQ(label("lblHjje"), "16.20");

    // F5: paid 20 in cash; the counter starts afresh on a new number.
    const QString no = F_Posxs->billNo();
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_Fk);
        d->show();
        EXPECT_EQ(F_Posxs_Fk->lblYfje->text(), "16.20");
        EXPECT_DOUBLE_EQ(F_Posxs_Fk->edtFkje->value(), 16.2);  // an exact payment needs no typing
        F_Posxs_Fk->edtFkje->setValue(20);
        EXPECT_EQ(F_Posxs_Fk->edtZlje->text(), "3.80");
        F_Posxs_Fk->post();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(GetFirstValue("select pos_zlje from jxc_posxsd where gl_djh=?", {no}), "3.8");
    EXPECT_NE(F_Posxs->billNo(), no);
    EXPECT_EQ(label("lblHybh"), "");
    EXPECT_EQ(label("lblHjje"), "0.00");
    EXPECT_EQ(lines(), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(CounterWindowTest, ReassignedHotKeysAndThePanels) {
    test::ScriptedPrompts prompts;
    ASSERT_EQ(AssignCounterKey("挂单", 122).keyName, "F11");
    F_Posxs->show();
    F_Posxs->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(child<QPushButton>(F_Posxs, "btnGd")->text(), "挂单：F11");
    F_Posxs->setFilterGoods("690001");
    ASSERT_EQ(lines(), 1);
    const QString parkedNo = F_Posxs->billNo();

    press(code(), Qt::Key_F8);  // no longer the park key
    EXPECT_EQ(lines(), 1);
    prompts.answer(PromptAnswer::Yes);  // "您确定挂单吗！"
    press(code(), Qt::Key_F11);
    EXPECT_EQ(CounterLineCount(parkedNo), 0);
    EXPECT_NE(F_Posxs->billNo(), parkedNo);

    // F9: the parked sale comes back on its number.
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_Jg);
        d->show();
        EXPECT_EQ(F_Posxs_Jg->list->rowCount(), 1);
        EXPECT_EQ(F_Posxs_Jg->list->item(0, 0)->text(), parkedNo);
        F_Posxs_Jg->resume();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F9);
    EXPECT_EQ(F_Posxs->billNo(), parkedNo);
    EXPECT_EQ(lines(), 1);
    // With lines on the counter, F9 is refused.
    press(code(), Qt::Key_F9);
    EXPECT_EQ(prompts.texts().last(), "系统处于销售状态，不能解挂！");

    // F4: the quantity panel; 0 is refused, 3 applied; Esc closes only the panel.
    auto* qtyPanel = child<QFrame>(F_Posxs, "pnlSl");
    auto* newQty = child<QLineEdit>(F_Posxs, "edtNewSl");
    press(code(), Qt::Key_F4);
    ASSERT_TRUE(qtyPanel->isVisible());
    newQty->setText("0");
    press(newQty, Qt::Key_Return);
    EXPECT_EQ(prompts.texts().last(), "数量必须大于0，请重新输入！");
    EXPECT_TRUE(qtyPanel->isVisible());
    newQty->setText("3");
    press(newQty, Qt::Key_Return);
    EXPECT_FALSE(qtyPanel->isVisible());
    EXPECT_EQ(label("lblHjje"), "21.00");
    press(code(), Qt::Key_F4);
    press(newQty, Qt::Key_Escape);
    EXPECT_FALSE(qtyPanel->isVisible());
    EXPECT_TRUE(F_Posxs->isVisible());

    // F7: refused while prices are not editable; else the price panel on ls_dj.
    posPriceEditable = "False";
    press(code(), Qt::Key_F7);
    EXPECT_EQ(prompts.texts().last(), "您不能修改商品单价！");
    posPriceEditable = "1";
    press(code(), Qt::Key_F7);
    auto* newPrice = child<QLineEdit>(F_Posxs, "edtNewDj");
    ASSERT_TRUE(child<QFrame>(F_Posxs, "pnlDj")->isVisible());
    EXPECT_EQ(newPrice->text(), "7.00");
    newPrice->setText("6.5");
    press(newPrice, Qt::Key_F5);
    EXPECT_EQ(label("lblHjje"), "19.50");

    // "/" moves to the quantity box; the keypad's "/" is another key.
    press(code(), Qt::Key_Slash, Qt::KeypadModifier, "/");
    EXPECT_NE(QApplication::focusWidget(), child<QLineEdit>(F_Posxs, "edtSl"));
    press(code(), Qt::Key_Slash, Qt::NoModifier, "/");
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(F_Posxs, "edtSl"));

    // Delete takes the current line.
    press(code(), Qt::Key_Delete);
    EXPECT_EQ(lines(), 0);
}

// The payment dialog shows the active mode at a glance: its button stays down, the others
// up, and its name is shown; keys and clicks switch it, and the sale is posted in the
// mode shown.
// In the quantity and the price panel's box an editing key edits the box, with Ctrl too:
// none runs the hot key it is elsewhere (删除 on Delete, the others moved onto editing
// keys), so no line goes, no sale is parked or cleared and the focus stays in the box.
TEST_F(CounterWindowTest, PanelBoxesTakeTheirEditingKeysWithCtrl) {
    struct Key {
        const char* function;  // the hot key moved onto it; 删除 keeps Delete
        int vk;
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Key keys[] = {
        {"删除", 46, Qt::Key_Delete, Qt::ControlModifier},
        {"挂单", 8, Qt::Key_Backspace, Qt::ControlModifier},
        {"数量", 37, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {"全清", 65, Qt::Key_A, Qt::ControlModifier},
        {"解挂", 86, Qt::Key_V, Qt::ControlModifier},
    };
    for (const Key& k : keys)
        ExecSql("update jxc_gnb set gn_jz=? where gn_name=?",
                {k.vk, QString::fromUtf8(k.function)});
    test::ScriptedPrompts prompts;
    F_Posxs->show();
    F_Posxs->activateWindow();
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) F_Posxs->setFilterGoods("690001");
    ASSERT_EQ(lines(), 3);
    const QString billNo = F_Posxs->billNo();
    for (const bool price : {false, true}) {
        auto* panel = child<QFrame>(F_Posxs, price ? "pnlDj" : "pnlSl");
        auto* box = child<QLineEdit>(F_Posxs, price ? "edtNewDj" : "edtNewSl");
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(price ? "price " : "quantity ") + k.function);
            press(code(), price ? Qt::Key_F7 : Qt::Key_F4);
            ASSERT_TRUE(panel->isVisible());
            box->setText("12.5");
            box->setCursorPosition(2);
            box->setFocus();
            press(box, k.key, k.mods);
            EXPECT_EQ(lines(), 3);
            EXPECT_EQ(F_Posxs->billNo(), billNo);
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), box);
            press(box, Qt::Key_Escape);
            EXPECT_FALSE(panel->isVisible());
        }
    }
    EXPECT_EQ(prompts.texts(), QStringList());
    DeleteCounterLines(F_Posxs->billNo());
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(CounterWindowTest, PaymentShowsTheActiveModeAndPostsInIt) {
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    ASSERT_EQ(lines(), 1);
    const QString no = F_Posxs->billNo();
    const struct {
        CounterPayMode mode;
        const char* button;
        const char* name;
    } modes[] = {{CounterPayMode::Cash, "btnXj", "现金"},
                 {CounterPayMode::BankCard, "btnYhk", "银行卡"},
                 {CounterPayMode::Voucher, "btnDjq", "代金券"},
                 {CounterPayMode::Combined, "btnLh", "联合结账"}};
    // A key or a click on a mode button, and the mode it selects.
    const struct Step {
        int key;             // 0: a click on `button`
        const char* button;  // for a click
        CounterPayMode mode;
    } steps[] = {
        {Qt::Key_F7, nullptr, CounterPayMode::BankCard},
        {Qt::Key_F8, nullptr, CounterPayMode::Voucher},
        {Qt::Key_F9, nullptr, CounterPayMode::Combined},
        {Qt::Key_F6, nullptr, CounterPayMode::Cash},
        {0, "btnDjq", CounterPayMode::Voucher},
        {Qt::Key_F2, nullptr, CounterPayMode::Cash},
        {0, "btnLh", CounterPayMode::Combined},
        {0, "btnXj", CounterPayMode::Cash},
        {0, "btnXj", CounterPayMode::Cash},  // a second click keeps it down
        {0, "btnYhk", CounterPayMode::BankCard},
        {Qt::Key_F7, nullptr, CounterPayMode::BankCard},
    };
    const auto expectShown = [&](QDialog* d, CounterPayMode mode, const std::string& trace) {
        SCOPED_TRACE(trace);
        EXPECT_EQ(F_Posxs_Fk->mode(), mode);
        for (const auto& m : modes) {
            auto* b = child<QPushButton>(d, m.button);
            EXPECT_TRUE(b->isCheckable());
            EXPECT_EQ(b->isChecked(), m.mode == mode) << m.button;
            if (m.mode == mode) {
                EXPECT_EQ(child<QLabel>(d, "lblMode")->text(), m.name);
            }
        }
    };
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_Fk);
        d->show();
        expectShown(d, CounterPayMode::Cash, "first showing");
        for (const Step& s : steps) {
            if (s.key)
                press(d, s.key);
            else
                child<QPushButton>(d, s.button)->click();
            expectShown(d, s.mode,
                        s.key ? "key " + std::to_string(s.key) : std::string("click ") + s.button);
        }
        F_Posxs_Fk->post();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(rowOf("select pos_zffs,pos_xj,pos_yhk,pos_djq from jxc_posxsd where gl_djh=?", {no}),
              QStringList({"2", "0", "7", "0"}));
    EXPECT_EQ(GetFirstValue("select ls_note from jxc_lsxsd where gl_djh=?", {no}), "银行卡结账:7");

    // The next payment starts in cash again.
    typeAndEnter(code(), "690001");
    SetModalHandler([&](QDialog* d) {
        d->show();
        expectShown(d, CounterPayMode::Cash, "second payment");
        d->hide();
        return int(QDialog::Rejected);
    });
    press(code(), Qt::Key_F5);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Enter in the payment dialog takes the amount typed and shows the change; it presses no
// button, wherever the focus is, so the amount tendered is what F5 posts. Only F3 or a click
// on "抹零(F3)" opens the rounding dialog, where Enter applies the rounding.
TEST_F(CounterWindowTest, EnterInThePaymentShowsTheChangeAndOnlyF3Rounds) {
    test::ScriptedPrompts prompts;
    ExecSql("update jxc_goods set g_sj=87.5 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_admin set a_zreoje=1 where a_name='admin'");
    F_Posxs->show();
    // The dialogs opened while paying, other than the payment itself; the rounding dialog
    // is shown and handed to `rounding` when set, any other closes at once.
    QStringList others;
    std::function<void()> rounding;
    const auto payWith = [&](const std::function<void(QDialog*)>& pay) {
        SetModalHandler([&](QDialog* d) {
            if (d != F_Posxs_Fk) {
                others << d->objectName();
                if (d != F_Posxs_Ml || !rounding) return int(QDialog::Rejected);
                d->show();
                rounding();
                d->hide();
                return d->result();
            }
            d->show();
            d->activateWindow();
            QApplication::processEvents();
            pay(d);
            d->hide();
            return d->result();
        });
        press(code(), Qt::Key_F5);
    };
    // What the payment dialog shows: paid, rounding, change, mode.
    const auto shown = [] {
        return QStringList{F_Posxs_Fk->edtFkje->text(), F_Posxs_Fk->edtMlje->displayText(),
                           F_Posxs_Fk->edtZlje->displayText(), F_Posxs_Fk->lblMode->text()};
    };

    typeAndEnter(code(), "690001");
    ASSERT_EQ(label("lblHjje"), "87.50");
    const QString tendered = F_Posxs->billNo();
    payWith([&](QDialog* d) {
        auto* paid = F_Posxs_Fk->edtFkje;
        EXPECT_EQ(F_Posxs_Fk->lblYfje->text(), "87.50");
        EXPECT_EQ(QApplication::focusWidget(), paid);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
        typeKeys(paid, "100");
        press(paid, Qt::Key_Return);
        EXPECT_TRUE(others.isEmpty()) << others.join(',').toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(shown(), (QStringList{"￥100.00", "0.00", "12.50", "现金"}));
        // Enter on any button that has the focus presses none of them.
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            b->setFocus();
            press(b, Qt::Key_Return);
            press(b, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_TRUE(others.isEmpty()) << others.join(',').toStdString();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(shown(), (QStringList{"￥100.00", "0.00", "12.50", "现金"}));
        }
        EXPECT_EQ(CounterLineCount(tendered), 1);  // nothing posted
        press(paid, Qt::Key_F5);
    });
    EXPECT_TRUE(others.isEmpty()) << others.join(',').toStdString();
    EXPECT_EQ(rowOf("select pos_yfje,pos_sfje,pos_mlje,pos_xj,pos_zlje from jxc_posxsd "
                    "where gl_djh=?",
                    {tendered}),
              (QStringList{"87.5", "100", "0", "100", "12.5"}));
    EXPECT_EQ(GetFirstValue("select xj_je from jxc_xjyh where gl_djh=?", {tendered}), "87.5");

    // F3 opens the rounding dialog and Enter there applies it; a click on "抹零(F3)" opens
    // it too; Enter back in the payment changes nothing.
    typeAndEnter(code(), "690001");
    const QString rounded = F_Posxs->billNo();
    payWith([&](QDialog* d) {
        auto* paid = F_Posxs_Fk->edtFkje;
        rounding = [] {
            EXPECT_EQ(child<QLabel>(F_Posxs_Ml, "lblXfje")->text(), "87.50");
            typeKeys(F_Posxs_Ml->edtMlje, "0.5");
            press(F_Posxs_Ml->edtMlje, Qt::Key_Return);
            EXPECT_FALSE(F_Posxs_Ml->isVisible());
        };
        press(paid, Qt::Key_F3);
        EXPECT_EQ(others, QStringList{"F_Posxs_Ml"});
        EXPECT_EQ(F_Posxs_Ml->result(), int(QDialog::Accepted));
        EXPECT_EQ(shown(), (QStringList{"￥87.00", "0.50", "0.00", "现金"}));
        rounding = [] { press(F_Posxs_Ml->edtMlje, Qt::Key_Escape); };
        child<QPushButton>(d, "btnMl")->click();
        EXPECT_EQ(others, (QStringList{"F_Posxs_Ml", "F_Posxs_Ml"}));
        EXPECT_EQ(F_Posxs_Ml->result(), int(QDialog::Rejected));
        rounding = nullptr;
        press(paid, Qt::Key_Return);
        EXPECT_EQ(others.size(), 2);
        EXPECT_EQ(shown(), (QStringList{"￥87.00", "0.50", "0.00", "现金"}));
        press(paid, Qt::Key_F5);
    });
    EXPECT_EQ(rowOf("select pos_yfje,pos_sfje,pos_mlje,pos_xj,pos_zlje from jxc_posxsd "
                    "where gl_djh=?",
                    {rounded}),
              (QStringList{"87.5", "87", "0.5", "87", "0"}));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(',').toStdString();
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The payment posts the amounts its boxes show. A text typed over an amount that is no amount
// or a negative one (in the paid box, and in the combined mode in each of its three boxes)
// leaves the change empty and is refused at F5 by a message naming the box, which gets the
// focus back; nothing is posted and the dialog stays open. Amounts take two decimals.
TEST_F(CounterWindowTest, PaymentPostsOnlyTheAmountsItsBoxesShow) {
    test::ScriptedPrompts prompts;
    ExecSql("update jxc_goods set g_sj=35.06 where g_sn=?", {seed::kGoodsA});
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    ASSERT_EQ(label("lblHjje"), "35.06");
    const QString no = F_Posxs->billNo();
    // Replaces the box's text, one key at a time.
    const auto typeOver = [](AmountBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        press(box, Qt::Key_Backspace);
        for (const QChar c : text) press(box, 0, Qt::NoModifier, QString(c));
    };
    const struct Box {
        const char* name;
        AmountBox* TF_Posxs_Fk::*box;
        int modeKey;  // F6 cash, F9 combined
        const char* caption;
    } boxes[] = {{"paid, cash", &TF_Posxs_Fk::edtFkje, Qt::Key_F6, "付款金额"},
                 {"paid, combined", &TF_Posxs_Fk::edtFkje, Qt::Key_F9, "付款金额"},
                 {"bank card", &TF_Posxs_Fk::edtYhk, Qt::Key_F9, "银行卡"},
                 {"voucher", &TF_Posxs_Fk::edtDjq, Qt::Key_F9, "代金券"}};
    const struct Refused {
        const char* text;
        const char* message;  // after the box's caption
    } refused[] = {{"-5", "不能为负数！"},
                   {"abc", "必须为数字！"},
                   {"1OO", "必须为数字！"},
                   {"12.3.4", "必须为数字！"}};
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_Fk);
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        for (const Box& b : boxes) {
            for (const Refused& r : refused) {
                SCOPED_TRACE(std::string(b.name) + ": " + r.text);
                press(d, b.modeKey);
                // The other boxes hold what pays the sale in full.
                F_Posxs_Fk->edtFkje->setValue(35.06);
                F_Posxs_Fk->edtYhk->setValue(0);
                F_Posxs_Fk->edtDjq->setValue(0);
                AmountBox* box = F_Posxs_Fk->*b.box;
                typeOver(box, QString::fromLatin1(r.text));
                EXPECT_EQ(box->text(), QStringLiteral("￥") + QString::fromLatin1(r.text));
                EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "") << "no change for no amount";
                press(box, Qt::Key_Return);
                EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "");
                prompts.answer(PromptAnswer::Ok);
                press(box, Qt::Key_F5);
                EXPECT_EQ(prompts.texts().value(prompts.texts().size() - 1),
                          QString::fromUtf8(b.caption) + QString::fromUtf8(r.message));
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(GetFirstValue("select count(*) from jxc_posxsd"), "0");
            }
        }
        const int asked = int(prompts.texts().size());
        EXPECT_EQ(asked, int(std::size(boxes) * std::size(refused)));
        // Amounts as typed, to the fen: a third decimal is not taken.
        press(d, Qt::Key_F9);
        typeOver(F_Posxs_Fk->edtFkje, "20");
        typeOver(F_Posxs_Fk->edtYhk, "10.005");
        EXPECT_EQ(F_Posxs_Fk->edtYhk->text(), "￥10.00");
        typeOver(F_Posxs_Fk->edtDjq, "5");
        EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "-0.06");
        typeOver(F_Posxs_Fk->edtDjq, "5.06");
        EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "0.00");
        press(F_Posxs_Fk->edtDjq, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().size(), asked) << prompts.texts().join(',').toStdString();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(rowOf("select pos_yfje,pos_sfje,pos_xj,pos_yhk,pos_djq,pos_zlje from jxc_posxsd "
                    "where gl_djh=?",
                    {no}),
              (QStringList{"35.06", "20", "20", "10", "5.06", "0"}));

    // In cash, an amount typed over the due is what is posted, with its change.
    typeAndEnter(code(), "690001");
    const QString cash = F_Posxs->billNo();
    SetModalHandler([&](QDialog* d) {
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        typeOver(F_Posxs_Fk->edtFkje, "100");
        EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "64.94");
        press(F_Posxs_Fk->edtFkje, Qt::Key_F5);
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(rowOf("select pos_sfje,pos_xj,pos_zlje from jxc_posxsd where gl_djh=?", {cash}),
              (QStringList{"100", "100", "64.94"}));
    EXPECT_EQ(prompts.texts().size(), qsizetype(std::size(boxes) * std::size(refused)));
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A member at 0.95 on goods at 87.50 and 12.30: the lines show 83.13 and 11.69, whether
// repriced by the member or added under him, and add up to the 94.82 that the counter
// shows, the payment asks and the sale stores and books.
TEST_F(CounterWindowTest, DiscountedLinesShowAndChargeWholeFen) {
    test::ScriptedPrompts prompts;
    ExecSql("update jxc_goods set g_sj=87.5 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set g_sj=12.3 where g_sn=?", {seed::kGoodsB});
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,"
        "hy_qx,hy_cg) values ('100095','8095','孙八',1,0.95,'九五折卡',0,0,0,0)");
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    EXPECT_EQ(label("lblHjje"), "87.50");
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_SeleHy);
        d->show();
        typeAndEnter(child<QLineEdit>(d, "edtHybh"), "8095");
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F2);
    ASSERT_EQ(label("lblHyzk"), "0.95");
    EXPECT_EQ(label("lblHjje"), "83.13");
    typeAndEnter(code(), "LF");
    ASSERT_EQ(lines(), 2);

    auto* grid = child<DataGrid>(F_Posxs, "cxGrid1");
    const auto cell = [&](int row, const char* field) {
        return grid->view()->model()->index(row, grid->columnOf(field)).data().toString();
    };
    EXPECT_EQ(
        (QStringList{cell(0, "ls_dhdj"), cell(0, "ls_zje"), cell(1, "ls_dhdj"), cell(1, "ls_zje")}),
        (QStringList{"83.13", "83.13", "11.69", "11.69"}));
    EXPECT_EQ(grid->footerText(grid->columnOf("ls_zje")), "94.82");
    EXPECT_EQ(label("lblHjje"), "94.82");

    const QString no = F_Posxs->billNo();
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d, F_Posxs_Fk);
        d->show();
        EXPECT_EQ(F_Posxs_Fk->lblYfje->text(), "94.82");
        EXPECT_EQ(F_Posxs_Fk->edtFkje->text(), "￥94.82");
        typeKeys(F_Posxs_Fk->edtFkje, "100");
        press(F_Posxs_Fk->edtFkje, Qt::Key_Return);
        EXPECT_EQ(F_Posxs_Fk->edtZlje->displayText(), "5.18");
        press(F_Posxs_Fk->edtFkje, Qt::Key_F5);
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(rowOf("select pos_yfje,pos_sfje,pos_zlje from jxc_posxsd where gl_djh=?", {no}),
              (QStringList{"94.82", "100", "5.18"}));
    EXPECT_EQ(
        rowsOf("select pos_zje from jxc_posxssp where gl_djh=? order by id", {no}, {"pos_zje"}),
        (QStringList{"83.13", "11.69"}));
    EXPECT_EQ(rowsOf("select ls_zje from jxc_lsxssp where gl_djh=? order by id", {no}, {"ls_zje"}),
              (QStringList{"83.13", "11.69"}));
    EXPECT_EQ(rowOf("select ls_yfje,ls_sfje from jxc_lsxsd where gl_djh=?", {no}),
              (QStringList{"94.82", "94.82"}));
    EXPECT_EQ(GetFirstValue("select xj_je from jxc_xjyh where gl_djh=?", {no}), "94.82");
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), "94.82");
    EXPECT_EQ(label("lblHjje"), "0.00");
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(',').toStdString();
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The active payment mode looks held down in every shipped skin and without a skin. The
// mode buttons are grabbed in each mode: a button looks the same whenever it is up and
// otherwise when it is down; the buttons that are up share one fill (read just inside
// the left border, where no caption reaches), the one down has another, and its caption
// still reads on it.
TEST_F(CounterWindowTest, ActivePaymentModeLooksHeldDownInEverySkin) {
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    ASSERT_EQ(lines(), 1);
    const CounterPayMode modes[] = {CounterPayMode::Cash, CounterPayMode::BankCard,
                                    CounterPayMode::Voucher, CounterPayMode::Combined};
    const int modeKeys[] = {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    const test::Looks looks;
    // The fill of a grabbed button: a column of pixels just inside its left border.
    const auto fill = [](const QImage& button) {
        QStringList column;
        for (int y = 4; y < button.height() - 4; ++y) column << button.pixelColor(3, y).name();
        return column.join(' ');
    };
    for (const QString& skin : test::Looks::all()) {
        SCOPED_TRACE(skin.isEmpty() ? std::string("no skin") : skin.toStdString());
        ASSERT_TRUE(looks.use(skin));
        QImage shots[4][4];  // [active mode][button]
        SetModalHandler([&](QDialog* d) {
            d->show();
            for (int m = 0; m < 4; ++m) {
                press(d, modeKeys[m]);
                EXPECT_EQ(F_Posxs_Fk->mode(), modes[m]);
                for (int b = 0; b < 4; ++b)
                    shots[m][b] = F_Posxs_Fk->modeButton(modes[b])->grab().toImage();
            }
            d->hide();
            return int(QDialog::Rejected);
        });
        press(code(), Qt::Key_F5);
        const QString upFill = fill(shots[1][0]);
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE("button " + std::to_string(b));
            const int up = b == 0 ? 1 : 0;  // a mode in which this button is up
            for (int m = 0; m < 4; ++m) {
                if (m != b) {
                    EXPECT_TRUE(shots[m][b] == shots[up][b]) << "mode " << m;
                }
            }
            EXPECT_FALSE(shots[b][b] == shots[up][b]);
            EXPECT_EQ(fill(shots[up][b]), upFill);
            EXPECT_NE(fill(shots[b][b]), upFill);
            const QImage& down = shots[b][b];
            const QColor downFill = QColor::fromRgb(down.pixel(3, down.height() / 2));
            EXPECT_GE(test::StrongestContrast(down, down.rect().adjusted(8, 4, -8, -4), downFill),
                      4.5);
        }
    }
}

// Every text of the payment dialog reads on its background (4.5:1), without a skin and in
// every skin, in the program's font: the mode named in its own colour, the amount due, the
// captions, boxes and buttons, with the bank card and voucher rows of the combined mode too.
TEST_F(CounterWindowTest, PaymentDialogTextsReadInEveryLook) {
    const test::ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    ASSERT_EQ(lines(), 1);
    const test::Looks looks;
    for (const QString& skin : test::Looks::all()) {
        SCOPED_TRACE(skin.isEmpty() ? std::string("no skin") : skin.toStdString());
        ASSERT_TRUE(looks.use(skin));
        QStringList modes;
        SetModalHandler([&](QDialog* d) {
            d->show();
            for (int key : {Qt::Key_F6, Qt::Key_F9}) {
                press(d, key);
                modes << child<QLabel>(d, "lblMode")->text();
                EXPECT_EQ(test::FaintTexts(d), QStringList{}) << modes.last().toStdString();
            }
            d->hide();
            return int(QDialog::Rejected);
        });
        press(code(), Qt::Key_F5);
        EXPECT_EQ(modes, (QStringList{"现金", "联合结账"}));
    }
}

// The member dialog answers Enter once. A member refused, for a card no member has or
// for a class discount that is no factor to sell at, leaves the counter as it was (no
// member, or the member chosen before, the lines at their prices), and lines can still be
// added; a valid member attaches by Enter.
TEST_F(CounterWindowTest, MemberDialogConfirmsOnceAndARefusedMemberIsNotAttached) {
    test::ScriptedPrompts prompts;
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,hy_qx,"
        "hy_cg) values ('100002','8002','赵六',1,0,'零折卡',5,0,0,0),"
        "('100003','8003','钱七',1,-1,'负折卡',6,0,0,0)");
    F_Posxs->show();
    typeAndEnter(code(), "690001");
    ASSERT_EQ(lines(), 1);
    enum class How { Enter, Click };
    // Opens the dialog with F2, types the card and confirms; true when the dialog closed.
    const auto pick = [&](const QString& card, How how) {
        bool closed = false;
        SetModalHandler([&](QDialog* d) {
            EXPECT_EQ(d, F_Posxs_SeleHy);
            d->show();
            auto* box = child<QLineEdit>(d, "edtHybh");
            EXPECT_EQ(box->text(), "");
            if (how == How::Enter) {
                typeAndEnter(box, card);
            } else {
                box->setText(card);
                child<QPushButton>(d, "btnOk")->click();
            }
            closed = !d->isVisible();
            d->hide();
            return int(closed ? QDialog::Accepted : QDialog::Rejected);
        });
        press(code(), Qt::Key_F2);
        return closed;
    };
    // What the counter shows of the member and the sale, and its lines' factors.
    const auto counter = [&] {
        QStringList shown;
        for (const char* name :
             {"lblHybh", "lblHyname", "lblHylx", "lblHyzk", "lblHyjf", "lblHjje"})
            shown << label(name);
        shown << GetFirstValue(
            "select group_concat(ls_dzl) from (select ls_dzl from jxc_lsxssp "
            "where gl_djh=? order by id)",
            {F_Posxs->billNo()});
        return shown;
    };
    const struct Case {
        const char* card;
        How how;
        const char* refusal;
    } cases[] = {
        {"9999", How::Enter, "会员不存在，请重新输入！"},
        {"9999", How::Click, "会员不存在，请重新输入！"},
        {"8002", How::Enter, "打折率错误，重新输入！"},
        {"8002", How::Click, "打折率错误，重新输入！"},
        {"8003", How::Enter, "打折率错误，重新输入！"},
    };
    const auto refuseAll = [&](const std::string& trace) {
        for (const Case& c : cases) {
            SCOPED_TRACE(trace + ", card " + c.card +
                         (c.how == How::Enter ? " by Enter" : " by 确定"));
            const QStringList before = counter();
            const qsizetype boxes = prompts.calls().size();
            EXPECT_FALSE(pick(QString::fromLatin1(c.card), c.how));  // the dialog stays open
            EXPECT_EQ(prompts.calls().size(), boxes + 1);
            for (qsizetype i = boxes; i < prompts.calls().size(); ++i) {
                EXPECT_EQ(prompts.calls()[i].kind, PromptKind::Info);
                EXPECT_EQ(prompts.calls()[i].text, QString::fromUtf8(c.refusal));
            }
            EXPECT_EQ(counter(), before);
        }
    };
    refuseAll("no member");
    EXPECT_EQ(label("lblHybh"), "");
    // A line is still added, at the full price.
    typeAndEnter(code(), "690001");
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(label("lblHjje"), "14.00");

    // A valid member by Enter: attached, the lines repriced, no box.
    const qsizetype boxes = prompts.calls().size();
    EXPECT_TRUE(pick("8001", How::Enter));
    EXPECT_EQ(prompts.calls().size(), boxes);
    EXPECT_EQ(counter(), (QStringList{"8001", "王五", "金卡", "0.9", "100", "12.60", "0.9,0.9"}));

    // Refused members leave that member attached.
    refuseAll("member 8001");
    typeAndEnter(code(), "690001");
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(label("lblHjje"), "18.90");
}

TEST_F(CounterWindowTest, ClosingWithThePaymentCancelledStaysOpenAndTheLockHolds) {
    test::ScriptedPrompts prompts;
    // A line a killed counter left: parked when the counter opens, offered by "解挂".
    const QString left = DrawCounterBillNo();
    ASSERT_EQ(AddCounterLine(left, seed::kGoodsB, 2, 1), "");
    F_Posxs->show();
    EXPECT_NE(F_Posxs->billNo(), left);
    EXPECT_EQ(CounterLineCount(left), 0);
    ASSERT_EQ(ParkedCounterSales().size(), 1);
    EXPECT_EQ(ParkedCounterSales().first().billNo, left);

    F_Posxs->setFilterGoods("690001");
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        return int(QDialog::Rejected);
    });
    prompts.answer(PromptAnswer::Yes);  // save? Yes, then the payment is cancelled
    press(code(), Qt::Key_Escape);
    EXPECT_EQ(shown, QStringList{"F_Posxs_Fk"});
    EXPECT_TRUE(F_Posxs->isVisible());
    EXPECT_EQ(lines(), 1);
    prompts.answer(PromptAnswer::Cancel);
    F_Posxs->reject();
    EXPECT_TRUE(F_Posxs->isVisible());
    EXPECT_EQ(lines(), 1);

    // The lock key shows the lock window modally.
    press(code(), Qt::Key_F10);
    ASSERT_NE(F_PosXs_Lock, nullptr);
    EXPECT_EQ(shown.last(), F_PosXs_Lock->objectName());
    EXPECT_TRUE(F_Posxs->isVisible());

    // No: the lines go and the window closes.
    const QString no = F_Posxs->billNo();
    prompts.answer(PromptAnswer::No);
    F_Posxs->reject();
    EXPECT_FALSE(F_Posxs->isVisible());
    EXPECT_EQ(CounterLineCount(no), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "gl_djh=?", {left}), 1);
}

TEST_F(CounterWindowTest, KeyDialogRefusesKeysInUseAndIgnoresKeysWithoutName) {
    test::ScriptedPrompts prompts;
    F_PosKey = new TF_PosKey;
    F_PosKey->show();
    ASSERT_EQ(F_PosKey->entries.size(), 9);
    EXPECT_FALSE(F_PosKey->entries[0]->isEnabled());
    EXPECT_EQ(F_PosKey->entries[0]->text(), "F3");
    F_PosKey->btnStart->click();
    EXPECT_TRUE(F_PosKey->entries[0]->isEnabled());
    struct Case {
        int entry;
        int key;
        Qt::KeyboardModifiers mods;
        const char* box;  // "" for none
        const char* shown;
        const char* function;
        int code;  // gn_jz of the function afterwards
    } cases[] = {
        {0, Qt::Key_F5, Qt::NoModifier, "该键已设置为 “F5付款” 的快捷键，\n\n请选择其它键！", "F3",
         "付款", 114},
        {0, Qt::Key_F3, Qt::NoModifier, "该键已设置为 “付款” 的快捷键，\n\n请选择其它键！", "F3",
         "付款", 114},
        {0, Qt::Key_A, Qt::NoModifier, "", "F3", "付款", 114},
        {0, Qt::Key_7, Qt::NoModifier, "", "F3", "付款", 114},
        {0, Qt::Key_Up, Qt::NoModifier, "", "F3", "付款", 114},
        {0, Qt::Key_F11, Qt::NoModifier, "", "F11", "付款", 122},
        {1, Qt::Key_F11, Qt::NoModifier, "该键已设置为 “付款” 的快捷键，\n\n请选择其它键！", "/",
         "数量", 191},
        {1, Qt::Key_Slash, Qt::KeypadModifier, "", "/", "数量", 111},
        {8, Qt::Key_Home, Qt::NoModifier, "", "Home", "锁机", 36},
    };
    for (const Case& c : cases) {
        const int boxes = prompts.calls().size();
        press(F_PosKey->entries[c.entry], c.key, c.mods);
        const QString box = QString::fromUtf8(c.box);
        if (box.isEmpty()) {
            EXPECT_EQ(prompts.calls().size(), boxes) << c.key;
        } else {
            ASSERT_EQ(prompts.calls().size(), boxes + 1) << c.key;
            EXPECT_EQ(prompts.texts().last(), box);
        }
        EXPECT_EQ(F_PosKey->entries[c.entry]->text(), QString::fromUtf8(c.shown)) << c.key;
        EXPECT_EQ(CounterKeyCode(QString::fromUtf8(c.function)), c.code) << c.key;
    }
    // Keys assigned before "退出" stay assigned.
    child<QPushButton>(F_PosKey, "btnExit")->click();
    EXPECT_EQ(GetFunctionKeyName("付款"), "F11");
}

TEST_F(CounterWindowTest, ReceiptSettingsKeepOneRow) {
    test::ScriptedPrompts prompts;
    F_PosPrinSet = new TF_PosPrinSet;
    callerTag = "posxs";
    F_PosPrinSet->show();
    EXPECT_TRUE(F_PosPrinSet->chkZjdy->isEnabled());
    EXPECT_FALSE(F_PosPrinSet->chkZjdy->isChecked());
    EXPECT_EQ(F_PosPrinSet->edtBt1->text(), "");
    F_PosPrinSet->chkZjdy->setChecked(true);
    F_PosPrinSet->chkJedx->setChecked(true);
    F_PosPrinSet->edtBt1->setText("  农资门市  ");
    F_PosPrinSet->edtJz2->setText("谢谢惠顾");
    F_PosPrinSet->comDyfs->setCurrentIndex(1);
    F_PosPrinSet->save();
    EXPECT_EQ(prompts.texts().last(), "保存成功！");
    EXPECT_FALSE(F_PosPrinSet->isVisible());
    F_PosPrinSet->save();  // saved twice: still one row
    EXPECT_EQ(count("jxc_posprint"), 1);
    EXPECT_EQ(rowOf("select pp_zjdy,pp_dyfs,pp_bt1,pp_jz2,pp_jedx,pp_xfjf from jxc_posprint"),
              (QStringList{"1", "1", "农资门市", "谢谢惠顾", "1", "0"}));
    callerTag = "hygl";
    F_PosPrinSet->show();
    EXPECT_FALSE(F_PosPrinSet->chkZjdy->isEnabled());
    EXPECT_TRUE(F_PosPrinSet->chkZjdy->isChecked());
    EXPECT_EQ(F_PosPrinSet->edtBt1->text(), "农资门市");
    EXPECT_EQ(F_PosPrinSet->comDyfs->currentIndex(), 1);
}

}  // namespace

namespace {

TEST_F(CounterWindowTest, ReceiptAfterPaymentIsReportedAndTheSaleStays) {
    test::ScriptedPrompts prompts;
    PosPrintSettings s;
    s.printAfterPayment = true;
    s.title1 = "农资门市";
    s.footer1 = "谢谢惠顾";
    s.printerIndex = 99;  // a printer that is not there: the default one is taken
    SavePosPrintSettings(s);
    F_Posxs->show();
    F_Posxs->setFilterGoods("690001");
    const QString no = F_Posxs->billNo();
    SetModalHandler([](QDialog* d) {
        d->show();
        EXPECT_TRUE(F_Posxs_Fk->chkPrint->isChecked());
        EXPECT_FALSE(F_Posxs_Fk->chkPrint->isEnabled());
        F_Posxs_Fk->post();
        d->hide();
        return d->result();
    });
    press(code(), Qt::Key_F5);
    EXPECT_EQ(count("jxc_posxsd", "gl_djh=?", {no}), 1);  // posted, whatever the printer did
    if (QPrinterInfo::availablePrinterNames().isEmpty() &&
        QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_EQ(prompts.texts().last(), "没有可用的打印机，销售单未打印！");
    }

    CounterReceipt r;
    ASSERT_TRUE(LoadCounterReceipt(no, &r));
    const QString html = CounterReceiptReport(r).html();
    for (const QString& text :
         {QString("*农资门市*"), QString("*谢谢惠顾*"), QString("商品销售单(POS)"), no,
          QString("尿素"), QString("柒元整"), QString("现金支付"), QString("7.00")})
        EXPECT_TRUE(html.contains(text)) << text.toStdString();
}

}  // namespace
