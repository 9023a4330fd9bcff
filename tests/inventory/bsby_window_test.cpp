// The loss and overflow window through its controls: goods picked (stale scratch rows kept
// out) with quantity and note, a line changed (quantities of 0 or below refused), the
// confirmation listing the stock before and after, the save posting the bill with its
// notice; the kind box restarting the number; the closing question closing only after a
// completed save; the date change renumbering the lines, and a failing one restoring date
// and number; keys, print and the bill report; the ledger's previews of stock bills.

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QToolButton>

#include "bsby.h"
#include "datagrid.h"
#include "globals.h"
#include "kcdb_logic.h"
#include "modal.h"
#include "prompts.h"
#include "stock_bill_previews.h"
#include "stock_fixture.h"
#include "stock_ledger.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // g_jj 5
using seed::kGoodsB;  // g_jj 8
using seed::kHandler;
using seed::kWarehouse;

class BsbyWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 10);
        w_ = EnsureBsby();
        w_->runActivate();
    }
    void TearDown() override {
        SetModalHandler({});
        for (QDialog* d : std::initializer_list<QDialog*>{F_Bsby_Add, F_Bsby_Sele, F_Bsby_Modi,
                                                          F_Bsby_Confirm, F_Bsby_Cx, F_User2})
            delete d;
        F_Bsby_Add = nullptr, F_Bsby_Sele = nullptr, F_Bsby_Modi = nullptr;
        F_Bsby_Confirm = nullptr, F_Bsby_Cx = nullptr, F_User2 = nullptr;
        // The window asks nothing when it goes: its lines are left as they are.
        delete F_Bsby;
        F_Bsby = nullptr;
        delete F_Tips;
        F_Tips = nullptr;
        StockBillTest::TearDown();
    }

    QString number() const { return child<QLabel>(w_, "gldjh")->text(); }
    QString lineTable() const { return w_->kind().lineTable; }

    // Picks goods item A with that quantity and note through the picker and its quantity
    // dialog; returns the picker's scratch rows seen right after it opened.
    // noteShown, when given, takes the note the quantity dialog opened with.
    int pick(const QString& qty, const QString& note = {}, QString* noteShown = nullptr) {
        int openedWith = -1;
        SetModalHandler([&](QDialog* d) {
            auto* picker = qobject_cast<TF_Bsby_Add*>(d);
            if (!picker) return int(QDialog::Rejected);
            picker->runActivate();
            openedWith = picker->pickedGrid()->rowCount();
            SetModalHandler([&](QDialog* sele) {
                if (noteShown) *noteShown = sele->findChild<QLineEdit*>("tnote")->text();
                sele->findChild<QLineEdit*>("tsl")->setText(qty);
                sele->findChild<QLineEdit*>("tnote")->setText(note);
                qobject_cast<StockQtyDialog*>(sele)->btnOkClick();
                return sele->result();
            });
            EXPECT_TRUE(picker->goodsGrid()->locate("g_sn", kGoodsA));
            picker->addSelected();
            EXPECT_TRUE(picker->confirm());
            return int(QDialog::Accepted);
        });
        click(w_, "btnAdd");
        SetModalHandler({});
        return openedWith;
    }

    // Saves through "保存(F5)": the confirmation answered by its button (btnOk/btnCancel)
    // and the last question by `answer`; returns what the window's save returned.
    bool save(const char* confirmButton, PromptAnswer answer, QStringList* asked,
              QStringList* confirmRows = nullptr, QString* confirmTitle = nullptr) {
        SetModalHandler([&](QDialog* d) {
            auto* c = qobject_cast<TF_Bsby_Confirm*>(d);
            if (!c) return int(QDialog::Rejected);
            c->runActivate();
            if (confirmTitle)
                *confirmTitle = c->windowTitle() + "|" + child<QLabel>(c, "lblCkCaption")->text() +
                                child<QLabel>(c, "lblCk")->text() + "|" +
                                child<QLabel>(c, "lblZje")->text();
            if (confirmRows)
                for (int r = 0; r < c->grid()->rowCount(); ++r)
                    *confirmRows << ValueText(c->grid()->value(r, "g_name")) + "|" +
                                        ValueText(c->grid()->value(r, "tmp_cksl")) + "|" +
                                        ValueText(c->grid()->value(r, "tmp_ckje")) + "|" +
                                        ValueText(c->grid()->value(r, "tmp_currkc")) + "|" +
                                        ValueText(c->grid()->value(r, "tmp_kc"));
            click(c, confirmButton);
            return c->result();
        });
        ScriptedPrompts prompts;
        if (QString(confirmButton) == "btnOk") prompts.answer(answer);
        const bool done = w_->btnSaveClick();
        SetModalHandler({});
        *asked = prompts.texts();
        return done;
    }

    TF_Bsby* w_ = nullptr;
};

TEST_F(BsbyWindowTest, PickChangeConfirmAndSaveALoss) {
    const QString no = number();
    EXPECT_EQ(no, "BS" + QDate::currentDate().toString("yyMMdd") + "010001");
    EXPECT_EQ(child<QLabel>(w_, "LabelTitle")->text(), "商品报损");
    EXPECT_EQ(child<QComboBox>(w_, "comCk")->currentData().toString(), kWarehouse);
    EXPECT_FALSE(child<QPushButton>(w_, "btnModi")->isVisibleTo(w_));

    // A row another picker left behind never becomes a line of this bill.
    AddStockScratchLine(kGoodsB, 7);
    EXPECT_EQ(pick("3", " 破损 "), 0);
    EXPECT_EQ(
        rowOf("select g_sn,bs_sl,bs_dj,bs_zje,bs_note,a_name from jxc_bssp where gl_djh=?", {no}),
        (QStringList{kGoodsA, "3", "5", "15", "破损", "admin"}));
    EXPECT_EQ(count("jxc_bssp"), 1);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_FALSE(child<QComboBox>(w_, "comDjlx")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w_, "btnModi")->isVisibleTo(w_));
    EXPECT_EQ(w_->lineGrid()->value(0, "dnote").toString(), "破损");

    // The line dialog: the warehouse's stock shown, 0 and negative quantities refused.
    QString shownStock;
    QStringList refusals;
    SetModalHandler([&](QDialog* d) {
        shownStock = child<QLabel>(d, "lkc")->text();
        EXPECT_EQ(child<QLineEdit>(d, "tsl")->text(), "3");
        ScriptedPrompts prompts;
        for (const char* q : {"0", "-2", "4"}) {
            if (QString(q) != "4") prompts.answer(PromptAnswer::Ok);
            child<QLineEdit>(d, "tsl")->setText(q);
            child<QLineEdit>(d, "tnote")->setText("受潮");
            qobject_cast<StockQtyDialog*>(d)->btnOkClick();
        }
        refusals = prompts.texts();
        return d->result();
    });
    click(w_, "btnModi");
    SetModalHandler({});
    EXPECT_EQ(shownStock, "10");
    EXPECT_EQ(refusals, (QStringList{"数量不能为0，重新输入！", "数量不能为0，重新输入！"}));
    EXPECT_EQ(rowOf("select bs_sl,bs_zje,bs_note from jxc_bssp where gl_djh=?", {no}),
              (QStringList{"4", "20", "受潮"}));

    child<QLineEdit>(w_, "tnote")->setText("月底盘查");
    QStringList asked, rows;
    QString confirm;
    ASSERT_TRUE(save("btnOk", PromptAnswer::Yes, &asked, &rows, &confirm));
    EXPECT_EQ(asked, QStringList{"单据保存后不能修改！是否确认？"});
    EXPECT_EQ(confirm, "报损确认|报损仓库：主仓库|20");
    EXPECT_EQ(rows, QStringList{"尿素|4|5|10|6"});
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "6|10");
    EXPECT_DOUBLE_EQ(goodsTotal(kGoodsA), 6);
    EXPECT_EQ(rowOf("select ck_sn,u_sn,bs_note from jxc_bsd where gl_djh=?", {no}),
              (QStringList{kWarehouse, kHandler, "月底盘查"}));
    EXPECT_EQ(rowOf("select fy_lx,fy_je,fy_note,fy_sc from jxc_yyfy"),
              (QStringList{"商品报损支出", "-20", "报损单" + no + "成本差额", "费用"}));
    EXPECT_EQ(count("jxc_log", "log_note=?", {QString("增加商品报损单" + no + "，共1种商品")}), 1);
    ASSERT_NE(F_Tips, nullptr);
    EXPECT_EQ(F_Tips->tipMsg, "信息已成功保存！");
    // A new bill: the next number, no lines, the kind free again, the note empty.
    EXPECT_EQ(number(), "BS" + QDate::currentDate().toString("yyMMdd") + "010002");
    EXPECT_EQ(w_->lineGrid()->rowCount(), 0);
    EXPECT_TRUE(child<QComboBox>(w_, "comDjlx")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w_, "tnote")->text().isEmpty());
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyWindowTest, KindBoxRestartsTheNumberAndDeclinedQuestionsSaveNothing) {
    auto* kindBox = child<QComboBox>(w_, "comDjlx");
    kindBox->setCurrentIndex(1);
    const QString no = number();
    EXPECT_EQ(no, "BY" + QDate::currentDate().toString("yyMMdd") + "010001");
    EXPECT_EQ(child<QLabel>(w_, "LabelTitle")->text(), "商品报溢");
    EXPECT_EQ(w_->billKind(), LossOverflow::Overflow);
    pick("2");
    EXPECT_EQ(count("jxc_bysp", "gl_djh=?", {no}), 1);
    EXPECT_EQ(count("jxc_bssp"), 0);

    QStringList asked;
    QString confirm;
    // "退出(Esc)" on the confirmation: no question, nothing written.
    EXPECT_FALSE(save("btnCancel", PromptAnswer::No, &asked, nullptr, &confirm));
    EXPECT_EQ(confirm, "报溢确认|报溢仓库：主仓库|10");
    EXPECT_TRUE(asked.isEmpty());
    // "否" to the question: nothing written either.
    EXPECT_FALSE(save("btnOk", PromptAnswer::No, &asked));
    EXPECT_EQ(asked, QStringList{"单据保存后不能修改！是否确认？"});
    EXPECT_EQ(count("jxc_byd"), 0);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "10|10");
    EXPECT_EQ(number(), no);
    EXPECT_EQ(w_->lineGrid()->rowCount(), 1);

    EXPECT_TRUE(save("btnOk", PromptAnswer::Yes, &asked));
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "12|10");
    EXPECT_EQ(rowOf("select fy_lx,fy_je,fy_sc from jxc_yyfy"),
              (QStringList{"商品报溢收入", "10", "收入"}));
    EXPECT_EQ(count("jxc_byd", "gl_djh=?", {no}), 1);
    // The reset goes back to a loss bill.
    EXPECT_EQ(kindBox->currentIndex(), 0);
    EXPECT_TRUE(number().startsWith("BS"));
    EXPECT_BOOKS_BALANCED();
}

// Each pick starts with an empty note: the note of a loss line does not slip onto the
// overflow picked next.
TEST_F(BsbyWindowTest, QuantityDialogStartsWithoutThePreviousNote) {
    QString shown = "?";
    pick("1", "破损", &shown);
    EXPECT_EQ(shown, "");
    QStringList asked;
    ASSERT_TRUE(save("btnOk", PromptAnswer::Yes, &asked));
    child<QComboBox>(w_, "comDjlx")->setCurrentIndex(1);
    const QString no = number();
    pick("2", {}, &shown);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(rowOf("select by_sl,by_note from jxc_bysp where gl_djh=?", {no}),
              (QStringList{"2", ""}));
    ASSERT_TRUE(save("btnOk", PromptAnswer::Yes, &asked));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyWindowTest, RefusalsKeepTheBillOnScreen) {
    struct Case {
        const char* name;
        bool lines;
        bool handler;
        bool warehouse;
        QString message;
    };
    const QList<Case> cases = {
        {"no lines", false, true, true, "请选择商品！"},
        {"no handler", true, false, true, "请选择经办人！"},
        {"no warehouse", true, true, false, "请选择仓库！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w_->runActivate();
        const QString no = number();
        if (c.lines && w_->lineGrid()->rowCount() == 0) pick("1");
        if (!c.handler) child<QComboBox>(w_, "comUser")->setCurrentIndex(-1);
        if (!c.warehouse) child<QComboBox>(w_, "comCk")->setCurrentIndex(-1);
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w_->btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(number(), no);
        EXPECT_EQ(count("jxc_bsd"), 0);
    }
    // A quantity of 0 stored by some other way is refused by the save as well.
    ExecSql("update jxc_bssp set bs_sl=0");
    child<QComboBox>(w_, "comCk")->setCurrentIndex(0);
    child<QComboBox>(w_, "comUser")->setCurrentIndex(0);
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    EXPECT_FALSE(w_->btnSaveClick());
    EXPECT_EQ(prompts.texts(), QStringList{"数量不能为0，重新输入！"});
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "10|10");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyWindowTest, ClosingQuestionClosesOnlyAfterACompletedSave) {
    w_->show();
    const QString no = number();
    pick("2");
    child<QComboBox>(w_, "comUser")->setCurrentIndex(-1);
    {
        // "是" with a save that is refused: the window stays with its bill.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        w_->reject();
        EXPECT_EQ(prompts.texts(), (QStringList{"当前单据还未保存，是否保存？", "请选择经办人！"}));
    }
    EXPECT_TRUE(w_->isVisible());
    EXPECT_EQ(number(), no);
    EXPECT_EQ(count("jxc_bssp", "gl_djh=?", {no}), 1);
    {
        // "取消": stays.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Cancel);
        w_->reject();
    }
    EXPECT_TRUE(w_->isVisible());
    {
        // "是" with a completed save: saved, then closed.
        child<QComboBox>(w_, "comUser")->setCurrentIndex(0);
        SetModalHandler([](QDialog* d) {
            if (auto* c = qobject_cast<TF_Bsby_Confirm*>(d)) {
                c->runActivate();
                click(c, "btnOk");
                return c->result();
            }
            return int(QDialog::Rejected);
        });
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        w_->reject();
        SetModalHandler({});
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"当前单据还未保存，是否保存？", "单据保存后不能修改！是否确认？"}));
    }
    EXPECT_FALSE(w_->isVisible());
    EXPECT_EQ(count("jxc_bsd", "gl_djh=?", {no}), 1);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "8|10");
    {
        // "否" removes the lines of the bill being entered.
        w_->show();
        const QString next = number();
        pick("1");
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w_->reject();
        EXPECT_FALSE(w_->isVisible());
        EXPECT_EQ(count("jxc_bssp", "gl_djh=?", {next}), 0);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyWindowTest, DateChangeRenumbersAndAFailingRenumberingRestoresDateAndNumber) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        w_->runActivate();
        child<QComboBox>(w_, "comDjlx")->setCurrentIndex(kind);
        const QString prefix = kind == 0 ? "BS" : "BY";
        pick("1");
        auto* date = child<QDateEdit>(w_, "dateCg");
        date->setDate(QDate(2024, 4, 1));
        EXPECT_EQ(number(), prefix + "240401010001");
        EXPECT_EQ(count(lineTable(), "gl_djh=?", {QString(prefix + "240401010001")}), 1);
        EXPECT_EQ(w_->lineGrid()->rowCount(), 1);

        ExecSql("create trigger fail_renumber before update on " + lineTable() +
                " begin select raise(abort,'renumbering refused'); end");
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            date->setDate(QDate(2024, 5, 2));
            ASSERT_EQ(prompts.texts().size(), 1);
            EXPECT_TRUE(prompts.texts().at(0).contains("renumbering refused"));
        }
        EXPECT_EQ(date->date(), QDate(2024, 4, 1));
        EXPECT_EQ(number(), prefix + "240401010001");
        EXPECT_EQ(count(lineTable(), "gl_djh=?", {QString(prefix + "240401010001")}), 1);
        EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
        ExecSql("drop trigger fail_renumber");

        // The bill saved under the date's number.
        const StockBillKind& k = w_->kind();
        QStringList asked;
        ASSERT_TRUE(save("btnOk", PromptAnswer::Yes, &asked));
        EXPECT_EQ(rowOf("select gl_djh," + k.dateColumn + " from " + k.headerTable),
                  (QStringList{prefix + "240401010001", "2024-04-01"}));
        // The month of the bill date got its settlement rows.
        EXPECT_FALSE(monthRow("2024-04", kWarehouse).isEmpty());
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyWindowTest, KeysPrintAndTheBillReport) {
    pick("3", "破损");
    // F3 opens the line dialog, F4 asks before deleting, F8 drops the print menu down.
    int lineDialogs = 0;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<TF_Bsby_Modi*>(d)) ++lineDialogs;
        return int(QDialog::Rejected);
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(w_, &f3);
    EXPECT_EQ(lineDialogs, 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(w_, &f4);
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除当前选中的商品吗！"});
        EXPECT_EQ(w_->lineGrid()->rowCount(), 1);
    }
    w_->show();
    QMenu* printMenu = child<QToolButton>(w_, "btnPrin")->menu();
    ASSERT_NE(printMenu, nullptr);
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(w_, &f8);
    EXPECT_TRUE(printMenu->isVisible());
    printMenu->hide();

    // "预览单据(&X)" previews the bill report titled by its kind.
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    w_->print(true);
    EXPECT_EQ(previews, QStringList{"商品报损单"});
    SetModalHandler({});

    // The report of the current bill: header, lines with price and amount, note, handler.
    child<QLineEdit>(w_, "tnote")->setText("月底");
    LossOverflowHeader h;
    h.billNo = number();
    h.date = "2024-03-15";
    h.note = "月底";
    h.operatorName = "admin";
    h.ckName = "主仓库";
    h.userName = "王五";
    const QString html = LossOverflowReport(LossOverflow::Loss, h).html();
    const QStringList texts = {"商品报损单", "出库仓库：", "主仓库", "2024-03-15", number(), "尿素",
                               "破损",       "15.00",      "月底",   "王五",       "admin"};
    for (const QString& text : texts) EXPECT_TRUE(html.contains(text)) << text.toStdString();
    // The totals row says "合计" once.
    EXPECT_EQ(html.count(">合计<"), 1) << html.toStdString();
    // Deleting the last line hides the line commands and frees the kind box.
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w_, "btnDele");
    }
    EXPECT_EQ(w_->lineGrid()->rowCount(), 0);
    EXPECT_FALSE(child<QToolButton>(w_, "btnPrin")->isVisible());
    EXPECT_TRUE(child<QComboBox>(w_, "comDjlx")->isEnabled());
    w_->hide();
}

TEST_F(BsbyWindowTest, NewHandlerItemOpensThePickerForThisWindow) {
    auto* box = child<QComboBox>(w_, "comUser");
    ASSERT_GT(box->count(), 1);
    EXPECT_EQ(box->itemText(box->count() - 1), "新增经办人.....");
    QString tag;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<TF_User2*>(d)) tag = callerTag;
        return int(QDialog::Rejected);
    });
    box->setCurrentIndex(box->count() - 1);
    emit box->activated(box->count() - 1);
    SetModalHandler({});
    EXPECT_EQ(tag, "bsby");
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(BsbyWindowTest, LedgerPreviewsTheSavedStockBills) {
    RegisterStockBillPreviews();
    for (const char* prefix : {"DB", "BS", "BY"})
        EXPECT_TRUE(LedgerPreviewDoors().contains(prefix)) << prefix;

    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    pick("2");
    const QString lossNo = number();
    QStringList asked;
    ASSERT_TRUE(save("btnOk", PromptAnswer::Yes, &asked));
    ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values ('DB240315010001',?,1,'admin')",
            {kGoodsA});
    TransferEntry t;
    t.billNo = "DB240315010001";
    t.date = "2024-03-15";
    t.ckOut = kWarehouse;
    t.ckIn = kSecondWarehouse;
    t.userSn = kHandler;
    PostTransfer(t);

    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    LedgerPreviewDoors().value("BS")({lossNo, "主仓库", today, "王五"}, w_);
    LedgerPreviewDoors().value("DB")({"DB240315010001", "主仓库", "2024-03-15", "王五"}, w_);
    // A number without a saved bill previews nothing.
    LedgerPreviewDoors().value("BY")({"BY240315010009", "主仓库", "2024-03-15", "王五"}, w_);
    SetModalHandler({});
    EXPECT_EQ(previews, (QStringList{"商品报损单", "库存调拨单"}));
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
