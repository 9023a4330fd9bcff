// The sales window through its controls: set-up by mode, lines, the save command with
// its dialogs (approved with a settled difference, pending, order mode), the typed
// customer name, the closing question, parking, barcode entry and the date change.
// Lines are written into jxc_lsxssp directly, as the line dialogs do.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>

#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "djbz.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_host.h"
#include "spxs_save.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// The questions are compared in full, line breaks included. This one differs from the next only by
// the (订单) in the panel's name, which is how a test tells order mode from an ordinary pending
// save.
const QString kOrderQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销"
    "\r\n\r\n售单(订单)”面板中，进行修改及审核操作！");
const QString kPendingQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销"
    "\r\n\r\n售单”面板中，进行修改及审核操作！");
const QString kApprovedQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");

// Fixture around the single sales window F_Spxs, which open() shows again and again within a test.
// Bills are made with addLine, and answerSave plays the operator in the save dialogs.
class SpxsWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        // Two customers share the name 重名农户 so that a typed name can be ambiguous, while 王庄合作社
        // occurs once.
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_tele,kh_address,kh_lwje,kh_default,"
            "kh_pl,kh_forbid) values "
            "('100002','王庄合作社','WZHZS','0371-5','新乡',0,0,0,0),"
            "('100003','重名农户','CMNH','','',0,0,0,0),"
            "('100004','重名农户','CMNH','','',0,0,0,0)");
        // The goods' stock of 100 stands without stock rows.
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        // Removed before the windows are destroyed, because it may hold pointers to lists of the
        // finished test.
        SetModalHandler(nullptr);
        // Each line deletes and then clears the global pointer, so the next test starts with newly
        // built windows and carries over no bill number or field content.
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Djbz, F_Djbz = nullptr;
        delete F_Tips, F_Tips = nullptr;
        // These globals pass modes and results between windows, so a value left here would be seen
        // by the next test.
        billMode.clear();
        dialogResult.clear();
        collectionReminderDate.clear();
        AccountSetTest::TearDown();
    }

    // Shows the window in the given mode. billMode is set before the window is fetched and shown,
    // as its set-up depends on it.
    TF_Spxs* open(const QString& mode = QStringLiteral("spxs")) {
        billMode = mode;
        TF_Spxs* w = EnsureSpxs();
        // There is one window for all calls. show() on a visible widget does nothing, so it is
        // hidden first to make the set-up run again.
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    // Adds a line to the bill on screen as a line dialog would. The amount is price x factor x
    // quantity, and the window learns of the row only through linesChanged.
    static void addLine(TF_Spxs* w, const QString& goods, double price, double qty,
                        double factor = 1) {
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,?,?,?,?,?,?,?)",
            {w->billNo(), goods, price, qty, price * factor * qty, factor, price * factor * qty,
             curAdminName});
        // Without this call the grid, the receivable label and the proposed received amount would
        // still be those from before the insert.
        w->linesChanged();
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // Counts working lines stored under a bill number. They remain after an approved sale and are
    // gone after a pending save.
    int lines(const QString& billNo) { return count("jxc_lsxssp", "gl_djh=?", {billNo}); }
    // Taken at the end of SetUp, after the seeding. The balance checks compare with this state
    // because the seeded stock has no rows behind it.
    test::BooksBaseline seeded_;

    // The save dialog answers with the state; the difference dialog, when it comes,
    // with the settlement (empty: cancelled). Records the dialogs shown and the
    // difference dialog's visible captions.
    void answerSave(bool approved, const QString& settlement, QStringList* shown,
                    QStringList* captions = nullptr) {
        // Captures by value, so the handler keeps copies of the two pointers and not of the lists.
        // Tests that declare their lists inside a loop must remove the handler before the lists go
        // out of scope.
        SetModalHandler([=](QDialog* d) {
            *shown << d->objectName();
            d->show();
            if (d->objectName() == QLatin1String("F_Spxs_Save")) {
                child<QRadioButton>(d, approved ? "rChk" : "rNoChk")->setChecked(true);
                click(d, "btnOK");
            } else if (d->objectName() == QLatin1String("F_Spxs_Save_Cecl")) {
                if (captions)
                    for (const char* n : {"rYfk", "rYh", "rQk"}) {
                        auto* r = child<QRadioButton>(d, n);
                        // isHidden tells whether the option itself was hidden, so the answer does
                        // not depend on its parents being on screen.
                        if (!r->isHidden()) *captions << r->text();
                    }
                // An empty settlement means the operator cancels the difference dialog; any text
                // other than "yfk" or "yh" selects rQk.
                if (settlement.isEmpty()) {
                    click(d, "btnCancel");
                } else {
                    const char* n = settlement == QLatin1String("yfk")  ? "rYfk"
                                    : settlement == QLatin1String("yh") ? "rYh"
                                                                        : "rQk";
                    child<QRadioButton>(d, n)->setChecked(true);
                    click(d, "btnOK");
                }
            }
            // Catches a dialog that OK left open, or one this handler does not know, so that it
            // ends with a result and cannot hold up the test.
            if (d->isVisible()) d->reject();
            return d->result();
        });
    }
};

TEST_F(SpxsWindowTest, SetUpDrawsANumberAndKeepsLinesHeldUnderIt) {
    // A line written under the number before the window opens (the quotation's line)
    // reappears with it.
    const QString next = QStringLiteral("XS") + QDate::currentDate().toString("yyMMdd") + "010001";
    // The row exists before any window does, under the first number of today for this window. Its
    // 12 x 2 = 24 is what the receivable label and the received box must show.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,'G1',12,2,24,1,24,'admin')",
        {next});
    TF_Spxs* w = open();
    EXPECT_EQ(w->windowTitle(), "商品销售");
    EXPECT_EQ(w->billNo(), next);
    EXPECT_EQ(child<QLabel>(w, "gldjh")->text(), next);
    EXPECT_EQ(w->lineGrid()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "24.00");
    // The received amount is proposed as the full receivable, so a sale saved without touching the
    // box has no difference to settle.
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tssje")->value(), 24.0);
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), "普通客户");
    EXPECT_EQ(w->entry().partnerSn, "100001");
    EXPECT_EQ(child<QComboBox>(w, "comCk")->currentText(), "主仓库");
    auto* users = child<QComboBox>(w, "comUser");
    EXPECT_EQ(users->currentText(), "李四") << "the first sales handler";
    EXPECT_EQ(users->findText("张三"), -1) << "not a sales handler";
    // The last entry is a command and not a person, so the list is always one longer than the
    // handlers found.
    EXPECT_EQ(users->itemText(users->count() - 1), "新增经办人.....");
    EXPECT_EQ(child<QDateEdit>(w, "dateCg")->date(), QDate::currentDate());
    // Stays hidden for the default customer; a later test sees it appear once another customer is
    // chosen.
    EXPECT_FALSE(child<QFrame>(w, "pnlKhZm")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "tsn2")->isVisible());
    // Other windows reach the sales window through this pointer, as the picker door does further
    // down.
    EXPECT_EQ(SalesHost(), w);
    // The copy of a purchase receipt is on; commands of windows that come later are
    // present but off.
    EXPECT_TRUE(child<QAction>(w, "actCgdImport")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "actKhWlzw")->isEnabled());
    // Order mode has its own caption.
    TF_Spxs* order = open("spxsdd");
    // The same window object shown again in another mode, so the caption and the tab text must be
    // set at each showing and not just on creation.
    EXPECT_EQ(order->windowTitle(), "商品销售订单");
    EXPECT_EQ(order->pages()->tabText(0), "商品销售订单");
}

// Follows one sale from entry to the next empty bill: two lines, a chosen customer, a part
// payment, both dialogs, the posted rows and the reset window.
TEST_F(SpxsWindowTest, SaleSavedApprovedWithArrearsAndAReminderDate) {
    TF_Spxs* w = open();
    // 12 x 0.5 x 10 = 60 and 8 x 5 = 40, so the factor must enter the receivable of 100.
    addLine(w, "G1", 12, 10, 0.5);  // 60
    addLine(w, "G2", 8, 5);         // 40
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "100.00");
    w->openCustomerChooser();
    ASSERT_TRUE(w->customerGrid()->locate("kh_sn", "100002"));
    click(w, "btnKhChoose");
    EXPECT_FALSE(w->customerChooserOpen());
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), "王庄合作社");
    EXPECT_TRUE(child<QFrame>(w, "pnlKhZm")->isVisible());
    EXPECT_TRUE(child<QLabel>(w, "urlWsje")->text().endsWith(" 元"));
    // Leaves 30 of the 100 open, which is the amount in all three captions below and in the
    // customer's balance afterwards.
    child<QDoubleSpinBox>(w, "tssje")->setValue(70);
    child<QLineEdit>(w, "tnote")->setText("秋收结账");
    // Kept now because a successful save gives the window a new number.
    const QString no = w->billNo();

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    QStringList shown, captions;
    answerSave(true, "qk", &shown, &captions);
    click(w, "btnSave");

    // The order matters: the state is chosen first, and the difference is asked about because the
    // sale is to be approved.
    EXPECT_EQ(shown, (QStringList{"F_Spxs_Save", "F_Spxs_Save_Cecl"}));
    EXPECT_EQ(captions, (QStringList{"从客户预付款中扣除30.00元", "该单据对用户优惠30.00元",
                                     "该单据客户欠款30.00元"}));
    EXPECT_EQ(prompts.texts(), QStringList{kApprovedQuestion});
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The date box was left alone, so its proposed value, today, is used both here and in ls_ckrq.
    EXPECT_EQ(collectionReminderDate, today);
    EXPECT_EQ(count("jxc_lsxsd", "gl_djh=?", {no}), 1);
    EXPECT_EQ(value("select kh_sn from jxc_lsxsd where gl_djh=?", {no}), "100002");
    // Nobody picked a handler in this test, so this is the code of the one the window preselected.
    EXPECT_EQ(value("select u_sn from jxc_lsxsd where gl_djh=?", {no}), "100003");
    EXPECT_EQ(value("select ls_note from jxc_lsxsd where gl_djh=?", {no}), "秋收结账");
    EXPECT_EQ(value("select ls_yfje from jxc_lsxsd where gl_djh=?", {no}).toDouble(), 100.0);
    EXPECT_EQ(value("select ls_sfje from jxc_lsxsd where gl_djh=?", {no}).toDouble(), 70.0);
    EXPECT_EQ(value("select ls_ckrq from jxc_lsxsd where gl_djh=?", {no}), today);
    // The customer started at 0 and now owes 100 - 70 = 30.
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble(), 30.0);
    EXPECT_EQ(lines(no), 2) << "the lines stay as the sale's lines";

    // The next bill is set up.
    EXPECT_NE(w->billNo(), no);
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), "普通客户");
    EXPECT_EQ(w->entry().partnerSn, "100001");
    EXPECT_TRUE(child<QLineEdit>(w, "tnote")->text().isEmpty());
    // The customer just sold to must turn up among the recent ones.
    EXPECT_TRUE(w->recentCustomerGrid()->locate("kh_sn", "100002"));
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Runs every case on a bill of 10 x 5 = 50 and varies the chosen state, the received amount, the
// settlement and the answer to the final question.
TEST_F(SpxsWindowTest, SaveDialogChoicesDecideWhatIsWritten) {
    struct Case {
        const char* name;
        bool approved;
        double received;
        const char* settlement;
        PromptAnswer confirm;
        QStringList shown;
        QStringList captions;
        // Expected headers written to jxc_lsxsd and jxc_shdj. If both are 0 the save was refused,
        // and btnSaveClick must return false.
        int sales, pending;
    };
    const Case cases[] = {
        // Equal amounts: no difference dialog.
        {"equal", true, 50, "", PromptAnswer::Yes, {"F_Spxs_Save"}, {}, 1, 0},
        // Overpayment: credit and gain only, as positive amounts.
        {"over",
         true,
         65.5,
         "yh",
         PromptAnswer::Yes,
         {"F_Spxs_Save", "F_Spxs_Save_Cecl"},
         {"该单据客户预存15.50元", "该单据我方得利15.50元"},
         1,
         0},
        // A cancelled difference dialog still posts when confirmed.
        {"cancelled",
         true,
         20,
         "",
         PromptAnswer::Yes,
         {"F_Spxs_Save", "F_Spxs_Save_Cecl"},
         {"从客户预付款中扣除30.00元", "该单据对用户优惠30.00元", "该单据客户欠款30.00元"},
         1,
         0},
        {"not confirmed", true, 50, "", PromptAnswer::No, {"F_Spxs_Save"}, {}, 0, 0},
        // Pending never shows the difference dialog.
        {"pending", false, 20, "", PromptAnswer::Yes, {"F_Spxs_Save"}, {}, 0, 1},
        {"pending refused", false, 20, "", PromptAnswer::No, {"F_Spxs_Save"}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Spxs* w = open();
        addLine(w, "G1", 10, 5);
        child<QDoubleSpinBox>(w, "tssje")->setValue(c.received);
        const QString no = w->billNo();
        test::ScriptedPrompts prompts;
        prompts.answer(c.confirm);
        // Declared per case, so the handler installed next must not outlive the iteration.
        QStringList shown, captions;
        answerSave(c.approved, QString::fromLatin1(c.settlement), &shown, &captions);
        EXPECT_EQ(w->btnSaveClick(), c.sales + c.pending > 0);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(captions, c.captions);
        // The question depends on the chosen state, and there is exactly one per save, including
        // the refused ones.
        EXPECT_EQ(prompts.texts(), QStringList{c.approved ? kApprovedQuestion : kPendingQuestion});
        EXPECT_EQ(count("jxc_lsxsd", "gl_djh=?", {no}), c.sales);
        EXPECT_EQ(count("jxc_shdj", "gl_djh=? and sh_flag='xs'", {no}), c.pending);
        // After a refusal the line is still held under the same number and would reappear at the
        // next showing. It is deleted so that the next case starts from 50 again.
        if (c.sales + c.pending == 0) {
            EXPECT_EQ(w->billNo(), no) << "an unsaved bill stays on screen";
            EXPECT_EQ(lines(no), 1);
            ExecSql("delete from jxc_lsxssp where gl_djh=?", {no});
        }
        SetModalHandler(nullptr);
    }
    // The difference dialog's first option and date box are shown again afterwards.
    ASSERT_NE(F_Spxs_Save_Cecl, nullptr);
    EXPECT_FALSE(F_Spxs_Save_Cecl->rYfk->isHidden());
    EXPECT_FALSE(F_Spxs_Save_Cecl->dateHk->isHidden());
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(SpxsWindowTest, AskSalesDifferenceReturnsTheChoiceAndTheDate) {
    // A marker that cannot be a date, so that an untouched output argument is recognised.
    QString date = QStringLiteral("unset");
    // No difference: nothing shown, no choice.
    QStringList shown;
    answerSave(true, "yfk", &shown);
    EXPECT_TRUE(AskSalesDifference(0, &date).isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(date, "unset");
    // 12.5 is positive, so the option "yfk" exists. The date is handed back with this choice too,
    // not just with arrears.
    EXPECT_EQ(AskSalesDifference(12.5, &date), "yfk");
    EXPECT_EQ(date, QDate::currentDate().toString("yyyy-MM-dd"));
    answerSave(true, "", &shown);
    EXPECT_TRUE(AskSalesDifference(12.5, &date).isEmpty()) << "cancelled";
    // The date box follows the arrears option.
    TF_Spxs_Save_Cecl* d = EnsureSpxsSaveCecl();
    // Prepared directly, without passing through the handler, so that the initial choice and the
    // date box can be looked at. The arrears option is expected to be the preselected one.
    d->prepare(5);
    d->runActivate();
    EXPECT_TRUE(d->rQk->isChecked());
    EXPECT_TRUE(d->dateHk->isEnabled());
    // Any choice other than arrears has no due date, so the box must be switched off at once.
    d->rYh->setChecked(true);
    EXPECT_FALSE(d->dateHk->isEnabled());
}

TEST_F(SpxsWindowTest, OrderModeSavesPendingWithoutTheSaveDialog) {
    TF_Spxs* w = open("spxsdd");
    addLine(w, "G1", 12, 3);
    const QString no = w->billNo();
    QStringList shown;
    // Installed only to record: if the save dialog came up in order mode, its name would land in
    // shown.
    answerSave(true, "", &shown);
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    click(w, "btnSave");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{kOrderQuestion});
    // The bill moves over to the pending tables: a header in state 0, its line in jxc_shsp, and
    // nothing left among the working lines.
    EXPECT_EQ(count("jxc_shdj", "gl_djh=? and sh_flag='xs' and sh_djzt=0", {no}), 1);
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {no}), 1);
    EXPECT_EQ(lines(no), 0);
    EXPECT_EQ(count("jxc_lsxsd"), 0);
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Each obstacle is removed before the next is set up, so each call stops at a single check. The
// four messages collected at the end therefore prove both the checks and their order.
TEST_F(SpxsWindowTest, SaveChecksRefuseInOrder) {
    TF_Spxs* w = open();
    test::ScriptedPrompts prompts;
    EXPECT_FALSE(w->btnSaveClick());
    addLine(w, "G1", 1, 1);
    // Blanks alone count as no customer.
    child<QLineEdit>(w, "tkh")->setText("  ");
    EXPECT_FALSE(w->btnSaveClick());
    child<QLineEdit>(w, "tkh")->setText("普通客户");
    auto* users = child<QComboBox>(w, "comUser");
    // Signals are blocked so that the window does not react to the empty selection, which is
    // wanted here only as a state found by the save.
    users->blockSignals(true);
    users->setCurrentIndex(-1);
    users->blockSignals(false);
    EXPECT_FALSE(w->btnSaveClick());
    users->setCurrentIndex(users->findText("李四"));
    child<QComboBox>(w, "comCk")->setCurrentIndex(-1);
    EXPECT_FALSE(w->btnSaveClick());
    EXPECT_EQ(prompts.texts(), (QStringList{"单据中没有业务发生，不能保存！", "请选择客户！",
                                            "请选择经办人！", "请选择仓库！"}));
    EXPECT_EQ(count("jxc_lsxsd"), 0);
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Covers a name typed by hand instead of chosen: no match and two matches are refused, and one
// match is saved under that customer's code.
TEST_F(SpxsWindowTest, TypedCustomerNameMustNameExactlyOneCustomer) {
    struct Case {
        const char* typed;
        const char* message;  // empty: saved
        const char* code;
    };
    const Case cases[] = {
        {"无名农户", "没有名为“无名农户”的客户", ""},
        {"重名农户", "有多个名为“重名农户”的客户", ""},
        {" 王庄合作社 ", "", "100002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TF_Spxs* w = open();
        addLine(w, "G1", 10, 1);
        const QString no = w->billNo();
        // Typed over the chosen default customer: the code is the default's.
        child<QLineEdit>(w, "tkh")->setText(QString::fromUtf8(c.typed));
        test::ScriptedPrompts prompts;
        QStringList shown;
        answerSave(true, "", &shown);
        // An empty message marks the case that saves, and for that one alone an answer to the
        // confirmation is queued.
        const bool saves = QByteArray(c.message).isEmpty();
        if (saves) prompts.answer(PromptAnswer::Yes);
        EXPECT_EQ(w->btnSaveClick(), saves);
        if (saves) {
            // The saved code must be 100002 and not the default 100001, which shows that the typed
            // name was looked up. The blanks around it are ignored.
            EXPECT_EQ(value("select kh_sn from jxc_lsxsd where gl_djh=?", {no}), c.code);
        } else {
            ASSERT_FALSE(prompts.texts().isEmpty());
            // Just the beginning is compared, so the wording after the name may change without
            // breaking the test.
            EXPECT_TRUE(prompts.texts().first().startsWith(QString::fromUtf8(c.message)))
                << prompts.texts().first().toStdString();
            EXPECT_TRUE(shown.isEmpty()) << "refused before the save dialog";
            EXPECT_EQ(count("jxc_lsxsd", "gl_djh=?", {no}), 0);
            EXPECT_EQ(lines(no), 1);
            // The refused bill keeps its line, and the next case needs a bill without it.
            ExecSql("delete from jxc_lsxssp where gl_djh=?", {no});
        }
        SetModalHandler(nullptr);
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(SpxsWindowTest, ClosingAsksAndKeepsTheWindowUnlessDone) {
    // Cancel keeps the window and the lines.
    TF_Spxs* w = open();
    addLine(w, "G1", 1, 1);
    const QString no = w->billNo();
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Cancel);
        w->close();
        EXPECT_EQ(prompts.texts(), QStringList{"当前单据还未保存，是否保存？"});
        EXPECT_TRUE(w->isVisible());
        // This global reports the outcome of the closing question: false as long as the window
        // stays, true after it has closed.
        EXPECT_FALSE(closeAllowed);
    }
    // Yes with a refused save: the window stays open with its bill.
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        // No customer has this name, so the save started by Yes fails and the close must be given
        // up with it. Otherwise the operator would lose the bill.
        child<QLineEdit>(w, "tkh")->setText("无名农户");
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(closeAllowed);
        EXPECT_EQ(lines(no), 1);
        EXPECT_EQ(count("jxc_lsxsd"), 0);
    }
    // No deletes the lines and the parked sales lines, and closes.
    {
        // Two parked rows that differ by flag. Closing must clear the XS row and leave the POS
        // row, which is not this window's.
        ExecSql(
            "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,"
            "ls_flag) values ('G2',8,1,8,1,8,'admin','XS'),('G2',8,1,8,1,8,'pos','POS')");
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(closeAllowed);
        EXPECT_EQ(lines(no), 0);
        EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='XS'"), 0);
        EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='POS'"), 1);
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(SpxsWindowTest, ParkingRoundTrip) {
    TF_Spxs* w = open();
    addLine(w, "G1", 12, 2);
    addLine(w, "G2", 8, 1);
    const QString no = w->billNo();
    // Sets which menu commands are enabled from the current lines and parked rows, so it is called
    // again after these change and before the commands are read or triggered.
    w->prepareLineMenu();
    EXPECT_TRUE(child<QAction>(w, "popPark")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "popRetrieve")->isEnabled());
    // A sale parked at the counter ("POS") is not this window's: no question comes.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values ('G2',8,1,8,1,8,'pos','POS')");
    {
        test::ScriptedPrompts prompts;
        child<QAction>(w, "popPark")->trigger();
        // The prompt object has no answer queued here, and its list of texts must stay empty.
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("|").toStdString();
    }
    EXPECT_EQ(lines(no), 0);
    w->prepareLineMenu();
    child<QAction>(w, "popRetrieve")->trigger();
    // Both lines come back under the number they were parked from, as the window still shows the
    // same bill.
    ASSERT_EQ(lines(no), 2);
    w->prepareLineMenu();
    // Another operator's sale parked here: the question comes.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values ('G2',8,1,8,1,8,'other','XS')");
    {
        // No must leave things as they are; the same command is then triggered again and answered
        // with Yes.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        child<QAction>(w, "popPark")->trigger();
        EXPECT_EQ(prompts.texts(),
                  QStringList{"暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"});
        EXPECT_EQ(lines(no), 2) << "No keeps the bill";
    }
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        child<QAction>(w, "popPark")->trigger();
    }
    // Removes the other operator's row whatever the parking did with it, so that the following
    // counts concern this operator's two lines.
    ExecSql("delete from jxc_lsxssptemp where a_name='other'");
    EXPECT_EQ(lines(no), 0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='XS' and a_name='admin'"), 2);
    w->prepareLineMenu();
    // With the bill empty and two lines parked, the commands have swapped their state from the
    // start of the test.
    EXPECT_FALSE(child<QAction>(w, "popPark")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "popRetrieve")->isEnabled());
    child<QAction>(w, "popRetrieve")->trigger();
    EXPECT_EQ(lines(no), 2);
    // 12 x 2 + 8 x 1 = 32, so quantities and amounts survived the trip and the label was refreshed
    // with them.
    EXPECT_EQ(value("select sum(ls_zje) from jxc_lsxssp where gl_djh=?", {no}).toDouble(), 32.0);
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "32.00");
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='XS'"), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='POS'"), 1);
}

TEST_F(SpxsWindowTest, BarcodeEntryProposesThePriceOfThePriceMode) {
    // G1 was sold before at 11.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values ('XS240101010001','G1',11,1,11,1,11,'admin')");
    struct Case {
        const char* mode;
        double price;
    };
    // Mode "0" must propose 12, and mode "1" the 11 of the earlier sale inserted above.
    for (const Case& c : {Case{"0", 12}, Case{"1", 11}}) {
        SCOPED_TRACE(c.mode);
        // Set before the window is shown and before the scan, so that both work with the mode of
        // this case.
        salePriceMode = QString::fromLatin1(c.mode);
        TF_Spxs* w = open();
        auto* box = child<QLineEdit>(w, "tSptm");
        box->setText(" 6901 ");
        // One event object is sent twice. sendEvent does not take ownership, so it may live on the
        // stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        box->setText(" 6901 ");  // scanned again
        QApplication::sendEvent(box, &enter);
        const QString no = w->billNo();
        EXPECT_EQ(lines(no), 2) << "the same goods scanned twice gives two lines";
        EXPECT_EQ(value("select ls_dj from jxc_lsxssp where gl_djh=?", {no}).toDouble(), c.price);
        EXPECT_EQ(value("select ls_dzl from jxc_lsxssp where gl_djh=?", {no}), "1");
        EXPECT_EQ(child<QLabel>(w, "lysje")->text().toDouble(), 2 * c.price);
        EXPECT_EQ(box->text(), "") << "the box is empty for the next scan";
        // Leaves the old line at 11 as the one sale of G1 for the next mode, and the next window
        // without lines.
        ExecSql("delete from jxc_lsxssp where gl_djh=?", {no});
    }
    TF_Spxs* w = open();
    test::ScriptedPrompts prompts;
    child<QLineEdit>(w, "tSptm")->setText("0000");
    // Called directly here, without a Return key, to check the message for an unknown code.
    w->barcodeEntered();
    EXPECT_EQ(prompts.texts(), QStringList{"没有找到与该条码匹配的商品，请检查！"});
    EXPECT_EQ(lines(w->billNo()), 0);
}

TEST_F(SpxsWindowTest, DateChangeRenumbersAndAFailureRestoresDateAndNumber) {
    TF_Spxs* w = open();
    addLine(w, "G1", 10, 1);
    const QString old = w->billNo();
    auto* date = child<QDateEdit>(w, "dateCg");
    // The number carries the date, so a new date gives XS, 240506 and 010001. The line written
    // under the old number has to move along, or the bill would look empty.
    date->setDate(QDate(2024, 5, 6));
    EXPECT_EQ(w->billNo(), "XS240506010001");
    EXPECT_EQ(lines("XS240506010001"), 1);
    EXPECT_EQ(lines(old), 0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 1);

    // With the table out of reach, moving the lines to another number must fail, which is a simple
    // way to provoke an error halfway through the date change.
    ExecSql("alter table jxc_lsxssp rename to jxc_lsxssp_moved");
    test::ScriptedPrompts prompts;
    date->setDate(QDate(2024, 5, 7));
    // Asserted before the first element is read, because indexing an empty list is not allowed.
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
    // Date box and number must go back together, since a date of the 7th over a number of the 6th
    // would no longer match.
    EXPECT_EQ(date->date(), QDate(2024, 5, 6));
    EXPECT_EQ(w->billNo(), "XS240506010001");
    // Renamed back before the lines are counted, which shows that the row is still under the
    // restored number.
    ExecSql("alter table jxc_lsxssp_moved rename to jxc_lsxssp");
    EXPECT_EQ(lines("XS240506010001"), 1);
}

TEST_F(SpxsWindowTest, AddCommandsNeedAWarehouseAndGoThroughTheDoors) {
    QString modeSeen, openSeen, editMode, editId;
    // The doors capture locals of this test by reference, so they are cleared at its end. This one
    // plays the picker and adds 8 x 2 = 16 to the bill on screen.
    SalesDoors::picker = [&] {
        modeSeen = lineEditMode;
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,'G2',8,2,16,1,16,'admin')",
            {SalesHost()->billNo()});
    };
    SalesDoors::quickGoods = [&] { openSeen = openMode; };
    SalesDoors::lineEdit = [&] {
        editMode = lineEditMode;
        editId = currentBillNo;
    };
    TF_Spxs* w = open();
    click(w, "btnAdd");
    EXPECT_EQ(modeSeen, "xs");
    // The window sets the mode for the time the door is open and clears it afterwards; openMode
    // and currentBillNo are expected to behave the same way.
    EXPECT_TRUE(lineEditMode.isEmpty());
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "16.00");
    click(w, "btnNew");
    EXPECT_EQ(openSeen, "spxs");
    EXPECT_TRUE(openMode.isEmpty());
    click(w, "btnModi");
    EXPECT_EQ(editMode, "spxs");
    // During an edit currentBillNo carries the id of the line and not a bill number. The bill has
    // one line here, so the query yields a single id.
    EXPECT_EQ(editId, value("select id from jxc_lsxssp where gl_djh=?", {w->billNo()}));
    EXPECT_TRUE(currentBillNo.isEmpty());

    // Without a warehouse nothing opens.
    ExecSql("delete from jxc_ckxx");
    // Emptied so that a door opened in spite of the missing warehouse would leave a visible trace.
    modeSeen.clear();
    openSeen.clear();
    test::ScriptedPrompts prompts;
    click(w, "btnAdd");
    click(w, "btnNew");
    EXPECT_EQ(prompts.texts(), (QStringList{"请添加仓库信息！", "请添加仓库信息！"}));
    EXPECT_TRUE(modeSeen.isEmpty());
    EXPECT_TRUE(openSeen.isEmpty());
    SalesDoors::picker = nullptr;
    SalesDoors::quickGoods = nullptr;
    SalesDoors::lineEdit = nullptr;
}

}  // namespace
