// The purchase window through its controls: set-up by mode, lines, barcode entry, the
// supplier chooser and pickers, the save command with its dialogs, printing after
// save, the date change and the closing question. Lines are written into jxc_jhsp
// directly, as the line dialogs do.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTemporaryDir>

#include "books.h"
#include "cgjh.h"
#include "cgjh_host.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"
#include "datagrid.h"
#include "datamodule.h"
#include "djbz.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "money_display.h"
#include "prompts.h"
#include "seeds.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// OrderModeSavesPendingWithoutTheSaveDialog compares the whole text, so any change to the wording,
// the quotation marks or the \r\n\r\n breaks, one of which falls inside a word, fails that test.
const QString kOrderQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采"
    "\r\n\r\n购单(订单)”面板中，进行修改及审核操作！");

// Each test gets a seeded account set and drives the real window. Goods lines go straight into the
// table, and modal dialogs are answered by a handler instead of a user. The window, its dialogs
// and the settings are globals, so TearDown has to undo whatever a test has set.
class CgjhWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(0);
        billMode = QStringLiteral("0");
        // The two suppliers named 重名农资 differ only in their code, which makes that name ambiguous
        // when it is typed. 100002 carries a balance, so a posting that wrongly touched it would
        // show.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_tele,ghs_address,ghs_lwje,"
            "ghs_default,ghs_pl,ghs_forbid,ghs_lwje2) values "
            "('100002','绿丰种业','LFZY','0371-1','郑州',-300,0,0,0,0),"
            "('100003','金土地农资','JTDNZ','0371-2','开封',0,0,0,0,0),"
            "('100004','重名农资','CMNZ','','',0,0,0,0,0),"
            "('100005','重名农资','CMNZ','','',0,0,0,0,0)");
        RegisterCgjhPendingTab();
        // Supplier 100002's balance of -300 stands without its opening row.
        seeded_ = test::BooksBaseline::Take();
    }
    // The windows go before the base class takes down the account set, and the globals are emptied
    // so that no mode, door or dialog answer reaches the next test.
    void TearDown() override {
        // Handlers capture locals of the test body, which no longer exist at this point.
        SetModalHandler(nullptr);
        // The comma separates two expressions: the object is deleted first, then its global
        // pointer is nulled, so the next EnsureCgjh() cannot return a dead window.
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Cgjh_Save, F_Cgjh_Save = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Djbz, F_Djbz = nullptr;
        delete F_Tips, F_Tips = nullptr;
        PurchaseDoors::makePendingTab = nullptr;
        // The doors set by the tests are lambdas that hold references to test locals, so they must
        // not outlive the test.
        PurchaseDoors::picker = nullptr;
        PurchaseDoors::quickGoods = nullptr;
        PurchaseDoors::lineEdit = nullptr;
        PurchaseDoors::lineImport = nullptr;
        PurchaseDoors::supplierCard = nullptr;
        billMode.clear();
        autoPrintOn.clear();
        dialogResult.clear();
        AccountSetTest::TearDown();
    }

    // Starts a fresh bill in the given mode. billMode has to be set before the window is shown. Qt
    // ignores show() on a visible widget, so a window left open by an earlier round of a loop is
    // hidden first. Use EnsureCgjh() instead to go on with the bill on screen.
    TF_Cgjh* open(const QString& mode = QStringLiteral("0")) {
        billMode = mode;
        TF_Cgjh* w = EnsureCgjh();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    // Stores the line total as price times quantity, so 10 and 3 give 30. The insert bypasses the
    // window, which learns of the line through linesChanged(); without that call the total, the
    // paid amount and the grid would stay as they were.
    void addLine(TF_Cgjh* w, const QString& goods, double price, double qty) {
        ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,?,?,?,?)",
                {w->billNo(), goods, price, qty, price * qty, curAdminName});
        w->linesChanged();
    }
    // The name must be in the list: findText() gives -1 for an unknown one, and that would clear
    // the selection.
    static void chooseHandler(TF_Cgjh* w, const QString& name) {
        auto* box = child<QComboBox>(w, "comUser");
        box->setCurrentIndex(box->findText(name));
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    int lines(const QString& billNo) { return count("jxc_jhsp", "j_sn=?", {billNo}); }

    // State of the books after seeding. EXPECT_BOOKS_BALANCED measures against it at the end of a
    // test, so anything seeded later than Take() would count as a change made by the test.
    test::BooksBaseline seeded_;

    // The save dialog answers with the state; the difference dialog, when it comes,
    // with the settlement (empty: cancelled). Records the dialogs shown.
    void answerSave(bool approved, const QString& settlement, QStringList* shown,
                    QStringList* captions = nullptr) {
        // The lambda copies its arguments, but shown and captions are pointers. The caller's lists
        // must live until the handler is replaced or cleared, which is why the loops reset it at
        // the end of each round.
        SetModalHandler([=](QDialog* d) {
            *shown << d->objectName();
            // Shown here so that the isVisible() check at the end can tell whether a button has
            // really closed the dialog.
            d->show();
            if (d->objectName() == QLatin1String("F_Cgjh_Save")) {
                child<QRadioButton>(d, approved ? "rChk" : "rNoChk")->setChecked(true);
                click(d, "btnOK");
            } else if (d->objectName() == QLatin1String("F_Cgjh_Save_Cecl")) {
                // All three captions are read before a choice is made, because each of them quotes
                // the difference.
                if (captions)
                    for (const char* n : {"rYfk", "rYh", "rQk"})
                        *captions << child<QRadioButton>(d, n)->text();
                if (settlement.isEmpty()) {
                    click(d, "btnCancel");
                } else {
                    // Anything other than yfk and yh selects rQk, so a misspelt settlement would
                    // silently test arrears.
                    const char* n = settlement == QLatin1String("yfk")  ? "rYfk"
                                    : settlement == QLatin1String("yh") ? "rYh"
                                                                        : "rQk";
                    child<QRadioButton>(d, n)->setChecked(true);
                    click(d, "btnOK");
                }
            }
            // A dialog that its button did not close is rejected, so the caller gets a definite
            // result instead of a window left open.
            if (d->isVisible()) d->reject();
            return d->result();
        });
    }
};

TEST_F(CgjhWindowTest, SetUpDrawsANumberAndClearsLeftoverLines) {
    // Lines left under the number the window will draw belong to no bill.
    const QString next = QStringLiteral("CJ") + QDate::currentDate().toString("yyMMdd") + "010001";
    // For 6 May 2024 the number would be CJ240506010001. The row has to exist before open(), so
    // that the set-up has something to clear.
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,'G1',1,1,1,'x')",
            {next});
    TF_Cgjh* w = open();
    EXPECT_EQ(w->billNo(), next);
    EXPECT_EQ(lines(next), 0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(w, "tghs")->text(), "普通供货商");
    // The supplier's name in the box and its code in entry() are held separately, so both are
    // checked here and after each choice of a supplier.
    EXPECT_EQ(w->entry().partnerSn, "100001");
    EXPECT_EQ(child<QComboBox>(w, "comCk")->currentText(), "主仓库");
    EXPECT_EQ(child<QComboBox>(w, "comUser")->currentText(), "张三")
        << "the first purchase handler";
    auto* users = child<QComboBox>(w, "comUser");
    EXPECT_EQ(users->findText("李四"), -1) << "not a purchase handler";
    // The last entry is a command, not a person: selecting it opens the user picker, as
    // HandlerAndRemarkPickersWriteIntoTheBill shows.
    EXPECT_EQ(users->itemText(users->count() - 1), "新增经办人.....");
    EXPECT_EQ(child<QComboBox>(w, "comYhzh")->currentText(), "现金");
    EXPECT_EQ(child<QDateEdit>(w, "dateCg")->date(), QDate::currentDate());
    EXPECT_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 0.0);
    // With no lines the total is an empty text, not "0.00".
    EXPECT_TRUE(child<QLabel>(w, "yfje")->text().isEmpty());
    EXPECT_TRUE(child<QFrame>(w, "pnlTm")->isVisible());
    EXPECT_FALSE(child<QFrame>(w, "pnlGhsZm")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "tsn2")->isVisible());
    // Edit and delete are hidden, not just disabled, as long as the bill has no line.
    EXPECT_FALSE(child<QPushButton>(w, "btnModi")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "btnDele")->isVisible());
    // Without the dialogs' doors their commands are off.
    EXPECT_FALSE(child<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "btnNew")->isEnabled());
    // The line dialogs find the open bill through PurchaseHost(), so it has to point to this
    // window once the set-up is done.
    EXPECT_EQ(PurchaseHost(), w);
}

// The role added here has '1111100000' for purchasing: its sixth character is 0, while the five
// before it are 1. It is the only thing that separates the fourth case from the first.
TEST_F(CgjhWindowTest, ModeApprovalAndRightDecideCaptionAndPendingTab) {
    // A role without right 6 of purchasing.
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100002','采购员','1111100000','0','0','0','0','0')");
    struct Case {
        const char* mode;
        const char* approval;
        const char* role;
        const char* caption;
        bool pendingTab;
    };
    // In receipt mode the pending tab needs both approval and the right; "0" and "False" both
    // count as approval off. In order mode the tab is there even with approval off and without the
    // right, since orders are saved as pending in any case.
    const Case cases[] = {
        {"0", "1", "100001", "采购进货", true},      {"0", "0", "100001", "采购进货", false},
        {"0", "False", "100001", "采购进货", false}, {"0", "1", "100002", "采购进货", false},
        {"1", "0", "100002", "采购进货订单", true},
    };
    for (const Case& c : cases) {
        billApprovalOn = QString::fromLatin1(c.approval);
        curRoleSn = QString::fromLatin1(c.role);
        // This setting makes the box tsn2 visible. In the set-up test, which leaves the setting
        // alone, the box is hidden.
        originalBillNoOn = QStringLiteral("1");
        TF_Cgjh* w = open(QString::fromLatin1(c.mode));
        SCOPED_TRACE((QStringList{c.mode, c.approval, c.role}.join(",")).toStdString());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->pages()->tabText(0), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->pendingTabVisible(), c.pendingTab);
        EXPECT_TRUE(child<QLineEdit>(w, "tsn2")->isVisible());
    }
}

TEST_F(CgjhWindowTest, LinesUpdatePayablePaidAndCommands) {
    TF_Cgjh* w = open();
    addLine(w, "G1", 10, 3);
    addLine(w, "G2", 2.5, 4);
    // 10 × 3 + 2.5 × 4 = 40, shown with two decimals.
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "40.00");
    EXPECT_TRUE(child<QLabel>(w, "lFlag")->isVisible());
    // The paid amount follows the total whenever the lines change. Tests that need another amount
    // therefore set it after their last addLine().
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 40.0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);
    // The grid's footer adds up its own column, so it is checked apart from the label.
    EXPECT_EQ(w->lineGrid()->footerValue(w->lineGrid()->columnOf("jh_zje")).toDouble(), 40.0);
    EXPECT_TRUE(child<QPushButton>(w, "btnDele")->isVisible());
    // Deleting the current (last) line after Yes.
    test::ScriptedPrompts prompts;
    // Answers are queued before the click, because the command asks its question while click() is
    // still running.
    prompts.answer(PromptAnswer::Yes);
    click(w, "btnDele");
    EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除当前选中的商品吗！"});
    EXPECT_EQ(lines(w->billNo()), 1);
    // The current line was G2, worth 10, so 40 - 10 = 30 remains.
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "30.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 30.0);
    // Exported to an Excel 97-2003 file.
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.xls");
    EXPECT_TRUE(w->exportLines(path));
    EXPECT_GT(QFile(path).size(), 0);
}

// The doors take no arguments. The window passes them their context in globals (lineEditMode,
// openMode, currentBillNo), runs them, and must empty the globals again, or the next dialog would
// start with stale context.
TEST_F(CgjhWindowTest, LineCommandsGoThroughTheDoors) {
    QString modeSeen, openSeen, lineSeen;
    // The doors are set before open(), because the set-up decides from them whether the add and
    // new buttons are enabled.
    PurchaseDoors::picker = [&] {
        modeSeen = lineEditMode;
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,'G2',5,2,10,'a')",
            {PurchaseHost()->billNo()});
    };
    PurchaseDoors::quickGoods = [&] { openSeen = openMode; };
    // During this door currentBillNo holds the id of the line in jxc_jhsp, not a bill number.
    PurchaseDoors::lineEdit = [&] {
        lineSeen = currentBillNo;
        ExecSql("update jxc_jhsp set jh_sl=3,jh_zje=15 where id=?", {currentBillNo});
    };
    TF_Cgjh* w = open();
    ASSERT_TRUE(child<QPushButton>(w, "btnAdd")->isEnabled());
    click(w, "btnAdd");
    EXPECT_EQ(modeSeen, "1");
    EXPECT_TRUE(lineEditMode.isEmpty());
    // Nobody calls linesChanged() here: the window itself must read the lines again once the door
    // returns. The picker's line gives 5 × 2 = 10, and the later edit to quantity 3 gives 15.
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "10.00");
    click(w, "btnNew");
    EXPECT_EQ(openSeen, "cgjh");
    EXPECT_TRUE(openMode.isEmpty());
    const QString id = value("select id from jxc_jhsp where j_sn=?", {w->billNo()});
    click(w, "btnModi");
    EXPECT_EQ(lineSeen, id);
    EXPECT_TRUE(currentBillNo.isEmpty());
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "15.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 15.0);
}

// The lines come to 10 × 6 + 20 × 2 = 100 and 80 is paid, so 20 has to be settled, here as a
// discount. The test then follows that 20 through the header, the goods lines, the cash journal
// and the supplier's balance.
TEST_F(CgjhWindowTest, ReceiptSavedApprovedWithADiscountThroughBothDialogs) {
    TF_Cgjh* w = open();
    addLine(w, "G1", 10, 6);
    addLine(w, "G2", 20, 2);
    // The supplier from the chooser: its account shows.
    w->openSupplierChooser();
    // locate() also makes the row current, and the choose button takes the current row.
    ASSERT_TRUE(w->supplierGrid()->locate("ghs_sn", "100002"));
    click(w, "btnGhsChoose");
    EXPECT_FALSE(w->supplierChooserOpen());
    EXPECT_EQ(child<QLineEdit>(w, "tghs")->text(), "绿丰种业");
    EXPECT_TRUE(child<QFrame>(w, "pnlGhsZm")->isVisible());
    EXPECT_TRUE(child<QLabel>(w, "urlWfje")->text().endsWith(" 元"));
    // Set after the lines, because adding a line would put the total of 100 back into the box.
    child<QDoubleSpinBox>(w, "tsfje")->setValue(80);
    child<QLineEdit>(w, "tnote")->setText("春耕备货");
    child<QComboBox>(w, "comYhzh")->setCurrentIndex(1);
    // Kept before saving, since a successful save moves the window on to the next number.
    const QString no = w->billNo();

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    QStringList shown, captions;
    answerSave(true, "yh", &shown, &captions);
    click(w, "btnSave");

    EXPECT_EQ(shown, (QStringList{"F_Cgjh_Save", "F_Cgjh_Save_Cecl"}));
    // Each caption quotes 100 - 80 = 20, whichever settlement is chosen afterwards.
    EXPECT_EQ(captions, (QStringList{"从我方的预付款中扣除20.00元", "该单据对我方优惠20.00元",
                                     "该单据我方欠款20.00元"}));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.startsWith("单据保存后不能再修改"));
    EXPECT_EQ(count("jxc_jhd", "j_sn=?", {no}), 1);
    EXPECT_EQ(value("select ghs_sn from jxc_jhd where j_sn=?", {no}), "100002");
    // This is the code of the preselected handler; it only happens to have the same digits as the
    // supplier's code above.
    EXPECT_EQ(value("select u_sn from jxc_jhd where j_sn=?", {no}), "100002");
    EXPECT_EQ(value("select ck_sn from jxc_jhd where j_sn=?", {no}), "100001");
    EXPECT_EQ(value("select j_note from jxc_jhd where j_sn=?", {no}), "春耕备货");
    // The payable amount is stored after the discount: 100 - 20 = 80. It equals the paid amount,
    // so nothing stays open on this bill.
    EXPECT_EQ(value("select j_yfje from jxc_jhd where j_sn=?", {no}), "80");
    EXPECT_EQ(value("select j_sfje from jxc_jhd where j_sn=?", {no}), "80");
    EXPECT_EQ(value("select j_yhje from jxc_jhd where j_sn=?", {no}), "20");
    // The discount is also written as a line of its own under goods code 00000000, so that the
    // bill's lines add up to 60 + 40 - 20 = 80, the same as the header.
    EXPECT_EQ(value("select jh_zje from jxc_jhsp where j_sn=? and g_sn='00000000'", {no}), "-20");
    // Money going out is negative in the cash journal, and the account is the second entry of
    // comYhzh picked above.
    EXPECT_EQ(value("select xj_je from jxc_xjyh where gl_djh=?", {no}), "-80");
    EXPECT_EQ(value("select xj_kmmc from jxc_xjyh where gl_djh=?", {no}), "工行帐号");
    EXPECT_EQ(value("select kc_sl from jxc_kcsp where g_sn='G1' and ck_sn='100001'"), "6");
    // The seeded balance is unchanged, because the 20 was waived and not left as a debt.
    EXPECT_EQ(value("select ghs_lwje from jxc_ghsxx where ghs_sn='100002'"), "-300");
    // The supplier is now among the recent ones of the chooser.
    EXPECT_TRUE(w->recentSupplierGrid()->locate("ghs_sn", "100002"));
    EXPECT_EQ(w->recentSupplierGrid()->rowCount(), 1);

    // The next bill is set up.
    EXPECT_NE(w->billNo(), no);
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 0.0);
    EXPECT_EQ(child<QLineEdit>(w, "tghs")->text(), "普通供货商");
    EXPECT_EQ(w->entry().partnerSn, "100001");
    EXPECT_TRUE(child<QLineEdit>(w, "tnote")->text().isEmpty());
    // The dialogs hand back their answer in this global. Left filled, it could be taken for the
    // answer to a later question.
    EXPECT_TRUE(dialogResult.isEmpty());
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Each case has one line of 10 × 5 = 50, so paying 50, 60 or 30 leaves 0, -10 or 20. Only a
// positive difference brings up the second dialog.
TEST_F(CgjhWindowTest, SaveDialogChoicesDecideWhatIsWritten) {
    struct Case {
        const char* name;
        bool approved;
        double paid;
        const char* settlement;  // the difference dialog's answer, "" cancels it
        PromptAnswer confirm;
        bool differenceShown;
        int headers, pendings;
    };
    // Cancelling the difference dialog does not stop the save: the bill goes on to the final
    // question and is posted without a discount. Answering No to that question is what stops it,
    // for approved and pending bills alike.
    const Case cases[] = {
        {"paid in full: no difference dialog", true, 50, "", PromptAnswer::Yes, false, 1, 0},
        {"overpaid: no difference dialog", true, 60, "", PromptAnswer::Yes, false, 1, 0},
        {"arrears after a cancelled difference", true, 30, "", PromptAnswer::Yes, true, 1, 0},
        {"not confirmed: nothing saved", true, 30, "qk", PromptAnswer::No, true, 0, 0},
        {"pending", false, 30, "yh", PromptAnswer::Yes, true, 0, 1},
        {"pending not confirmed", false, 50, "", PromptAnswer::No, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Cgjh* w = open();
        addLine(w, "G1", 10, 5);
        child<QDoubleSpinBox>(w, "tsfje")->setValue(c.paid);
        const QString no = w->billNo();
        // Bills of earlier cases stay in the tables, so only the increase is compared.
        const int headersBefore = count("jxc_jhd");
        const int pendingBefore = count("jxc_shdj");
        test::ScriptedPrompts prompts;
        prompts.answer(c.confirm);
        QStringList shown;
        answerSave(c.approved, QString::fromLatin1(c.settlement), &shown);
        const bool saved = w->btnSaveClick();
        EXPECT_EQ(saved, c.headers + c.pendings > 0);
        EXPECT_EQ(shown.contains("F_Cgjh_Save_Cecl"), c.differenceShown);
        EXPECT_EQ(count("jxc_jhd") - headersBefore, c.headers);
        EXPECT_EQ(count("jxc_shdj") - pendingBefore, c.pendings);
        if (c.headers) {
            EXPECT_EQ(value("select j_sfje from jxc_jhd where j_sn=?", {no}).toDouble(), c.paid);
            // None of the approved cases that are saved chooses the discount; the only "yh"
            // belongs to the pending case, which writes no header.
            EXPECT_EQ(value("select j_yhje from jxc_jhd where j_sn=?", {no}), "0");
        }
        if (!saved) {
            EXPECT_EQ(w->billNo(), no) << "the bill stays on screen";
            EXPECT_EQ(lines(no), 1);
            // A refused bill keeps its line, which is removed here so that the next case starts
            // with its own line alone.
            ExecSql("delete from jxc_jhsp where j_sn=?", {no});
        }
        // The handler still points to this round's shown list, which ends with the loop body.
        SetModalHandler(nullptr);
    }
    // The state chosen last is offered again.
    EXPECT_TRUE(F_Cgjh_Save->rNoChk->isChecked());
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The total is 10 × 2 + 5 = 25 and only 5 is paid, yet no difference dialog may appear: an order
// goes straight to the one confirmation, even with approval switched off.
TEST_F(CgjhWindowTest, OrderModeSavesPendingWithoutTheSaveDialog) {
    billApprovalOn = QStringLiteral("0");
    TF_Cgjh* w = open("1");
    addLine(w, "G1", 10, 2);
    addLine(w, "G2", 5, 1);
    chooseHandler(w, "张三");
    child<QDoubleSpinBox>(w, "tsfje")->setValue(5);
    const QString no = w->billNo();
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    // Any dialog fails the test; returning Rejected lets the save end instead of waiting for
    // input.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "dialog shown: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(w->btnSaveClick());
    EXPECT_EQ(prompts.texts(), QStringList{kOrderQuestion});
    EXPECT_EQ(count("jxc_shdj", "gl_djh=? and sh_djzt=0 and sh_flag='cj'", {no}), 1);
    EXPECT_EQ(value("select sh_sfje from jxc_shdj where gl_djh=?", {no}), "5");
    EXPECT_EQ(count("jxc_shsp", "gl_djh=?", {no}), 2);
    // The two lines have moved from jxc_jhsp to jxc_shsp, not been copied, and no purchase header
    // exists yet.
    EXPECT_EQ(lines(no), 0);
    EXPECT_EQ(count("jxc_jhd"), 0);
    // The pending tab lists it after the set-up.
    auto* tab = qobject_cast<CgjhPendingTab*>(w->pendingTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->billGrid()->locate("gl_djh", no));
    EXPECT_NE(w->billNo(), no);
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Each refusal is put right before the next fault is made, so the list of messages proves the
// order of the checks: lines, supplier, handler, warehouse.
TEST_F(CgjhWindowTest, SaveChecksRefuseInOrder) {
    TF_Cgjh* w = open();
    test::ScriptedPrompts prompts;
    EXPECT_FALSE(w->btnSaveClick());
    addLine(w, "G1", 1, 1);
    // A name made only of spaces counts as no supplier.
    child<QLineEdit>(w, "tghs")->setText("   ");
    EXPECT_FALSE(w->btnSaveClick());
    child<QLineEdit>(w, "tghs")->setText("普通供货商");
    // Signals are blocked so that emptying the box does not set off the window's own reaction to a
    // change of handler.
    child<QComboBox>(w, "comUser")->blockSignals(true);
    child<QComboBox>(w, "comUser")->setCurrentIndex(-1);
    child<QComboBox>(w, "comUser")->blockSignals(false);
    EXPECT_FALSE(w->btnSaveClick());
    chooseHandler(w, "张三");
    child<QComboBox>(w, "comCk")->setCurrentIndex(-1);
    EXPECT_FALSE(w->btnSaveClick());
    EXPECT_EQ(prompts.texts(), (QStringList{"单据中没有业务发生，不能保存！", "请选择供货商！",
                                            "请选择经办人！", "请选择仓库！"}));
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_BOOKS_BALANCED(seeded_);
}

// Supplier 100002 is chosen first on purpose. If the save trusted the code from the chooser and
// not the name now in the box, the bill would be posted to 100002.
TEST_F(CgjhWindowTest, TypedSupplierNameMustNameExactlyOneSupplier) {
    struct Case {
        const char* typed;
        bool saved;
        const char* code;     // supplier posted
        const char* message;  // start of the refusal
    };
    // An unknown name and an ambiguous one are refused with different messages; spaces around a
    // unique name do not matter.
    const Case cases[] = {
        {"不存在农资", false, "", "没有名为“不存在农资”的供货商"},
        {"重名农资", false, "", "有多个名为“重名农资”的供货商"},
        {" 金土地农资 ", true, "100003", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TF_Cgjh* w = open();
        w->openSupplierChooser();
        ASSERT_TRUE(w->supplierGrid()->locate("ghs_sn", "100002"));
        w->chooseSupplier();
        addLine(w, "G1", 10, 1);
        // Typed over the chosen supplier without choosing again.
        child<QLineEdit>(w, "tghs")->setText(QString::fromUtf8(c.typed));
        const QString no = w->billNo();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        QStringList shown;
        answerSave(true, "", &shown);
        EXPECT_EQ(w->btnSaveClick(), c.saved);
        if (c.saved) {
            EXPECT_EQ(value("select ghs_sn from jxc_jhd where j_sn=?", {no}), c.code);
            // The cash journal carries its own copy of the supplier's code and name, so it has to
            // follow the typed name too; the name is stored without the spaces.
            EXPECT_EQ(value("select ghs_sn from jxc_xjyh where gl_djh=?", {no}), c.code);
            EXPECT_EQ(value("select ghs_name from jxc_xjyh where gl_djh=?", {no}), "金土地农资");
        } else {
            ASSERT_FALSE(prompts.texts().isEmpty());
            EXPECT_TRUE(prompts.texts().first().startsWith(QString::fromUtf8(c.message)))
                << prompts.texts().first().toStdString();
            EXPECT_TRUE(shown.isEmpty()) << "refused before the save dialog";
            EXPECT_EQ(count("jxc_jhd", "j_sn=?", {no}), 0);
            ExecSql("delete from jxc_jhsp where j_sn=?", {no});
        }
        SetModalHandler(nullptr);
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// By the time the posting fails, earlier statements have already run. Header, cash journal, goods
// list and stock must all be back to their former state, which shows that the posting is a single
// transaction. The bill on screen stays as it was, ready to be saved again.
TEST_F(CgjhWindowTest, FailedPostingWritesNothingAndKeepsTheBill) {
    TF_Cgjh* w = open();
    addLine(w, "G1", 10, 2);
    const QString no = w->billNo();
    // The movement journal is gone: the posting fails at one of its last statements.
    ExecSql("drop table jxc_tempspbd");
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    QStringList shown;
    answerSave(true, "", &shown);
    EXPECT_FALSE(w->btnSaveClick());
    // The first prompt is the confirmation, the second the error message.
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[1].kind, PromptKind::Error);
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(count("jxc_xjyh", "gl_djh=?", {no}), 0);
    EXPECT_EQ(count("jxc_goodslist"), 0);
    EXPECT_EQ(value("select g_kc from jxc_goods where g_sn='G1'"), "0");
    EXPECT_EQ(w->billNo(), no);
    EXPECT_EQ(lines(no), 1);
    EXPECT_EQ(w->lineGrid()->rowCount(), 1);
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The blocks build on each other: the first leaves a bill with one line open, the second and third
// go on with that same bill, and the last two start new ones.
TEST_F(CgjhWindowTest, ClosingAsksAndClosesOnlyWhenDone) {
    // Cancel keeps the window and the lines.
    {
        TF_Cgjh* w = open();
        addLine(w, "G1", 1, 1);
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Cancel);
        w->close();
        EXPECT_EQ(prompts.texts(), QStringList{"当前单据还未保存，是否保存？"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(closeAllowed);
        EXPECT_EQ(lines(w->billNo()), 1);
    }
    // Yes with a refused save: the window stays open with the bill.
    {
        // Not open(), which would hide and show the window and so set up another bill in place of
        // the one under test.
        TF_Cgjh* w = EnsureCgjh();
        const QString no = w->billNo();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        QStringList shown;
        SetModalHandler([&](QDialog* d) {
            shown << d->objectName();
            d->show();
            click(d, "btnCancel");
            return d->result();
        });
        w->close();
        EXPECT_EQ(shown, QStringList{"F_Cgjh_Save"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(count("jxc_jhd"), 0);
        EXPECT_EQ(lines(no), 1);
        // The handler refers to shown, which ends with this block.
        SetModalHandler(nullptr);
    }
    // No deletes the lines and closes.
    {
        TF_Cgjh* w = EnsureCgjh();
        const QString no = w->billNo();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(closeAllowed);
        EXPECT_EQ(lines(no), 0);
        // The shared line dataset must be emptied along with the table, or it would still hold
        // deleted lines.
        EXPECT_EQ(F_DataModule->NamedQuery("Q_Jhsp")->rowCount(), 0);
    }
    // Yes with a completed save closes.
    {
        TF_Cgjh* w = open();
        addLine(w, "G1", 1, 1);
        const QString no = w->billNo();
        test::ScriptedPrompts prompts;
        // Answers are used up in the order they were queued: first the closing question, then the
        // confirmation of the save. The line of 1 × 1 is paid in full, so no difference dialog
        // comes between them.
        prompts.answer(PromptAnswer::Yes);  // save?
        prompts.answer(PromptAnswer::Yes);  // approved?
        QStringList shown;
        answerSave(true, "", &shown);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(count("jxc_jhd", "j_sn=?", {no}), 1);
    }
    // Without lines the window closes without asking.
    {
        TF_Cgjh* w = open();
        test::ScriptedPrompts prompts;
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(prompts.calls().isEmpty());
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// The day is part of the number, 240506 in CJ240506010001, so another date means another number.
// The lines are tied to the bill by that number alone and must be moved with it.
TEST_F(CgjhWindowTest, DateChangeMovesTheLinesToANumberOfThatDay) {
    TF_Cgjh* w = open();
    addLine(w, "G1", 10, 1);
    addLine(w, "G2", 5, 1);
    const QString old = w->billNo();
    auto* date = child<QDateEdit>(w, "dateCg");
    date->setDate(QDate(2024, 5, 6));
    EXPECT_EQ(w->billNo(), "CJ240506010001");
    EXPECT_EQ(lines("CJ240506010001"), 2);
    EXPECT_EQ(lines(old), 0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);

    // A failing move keeps date and number and says so.
    ExecSql("alter table jxc_jhsp rename to jxc_jhsp_moved");
    test::ScriptedPrompts prompts;
    date->setDate(QDate(2024, 5, 7));
    // Exactly one message: putting the old date back into the box must not start a second move and
    // report another error.
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
    EXPECT_EQ(date->date(), QDate(2024, 5, 6));
    EXPECT_EQ(w->billNo(), "CJ240506010001");
    // The table gets its name back so that the lines can be counted; both are still under the
    // number of 6 May.
    ExecSql("alter table jxc_jhsp_moved rename to jxc_jhsp");
    EXPECT_EQ(lines("CJ240506010001"), 2);
}

// The same barcode gives 8, 9 or 10 depending on the mode. With a quantity of 1 that price is also
// the total and the paid amount.
TEST_F(CgjhWindowTest, BarcodeEntryProposesThePriceOfThePriceMode) {
    struct Case {
        const char* mode;
        double price;
    };
    for (const Case& c : {Case{"0", 8}, Case{"1", 9}, Case{"2", 10}}) {
        SCOPED_TRACE(c.mode);
        purchasePriceMode = QString::fromLatin1(c.mode);
        TF_Cgjh* w = open();
        auto* box = child<QLineEdit>(w, "tSptm");
        // The spaces around the code must be ignored when the goods are looked up.
        box->setText(" 6901 ");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // A real Enter key tests the way from the box to the entry, while other tests call
        // barcodeEntered() directly. sendEvent() returns only after the key has been handled, so
        // the line can be checked at once.
        QApplication::sendEvent(box, &enter);
        const QString no = w->billNo();
        EXPECT_EQ(lines(no), 1);
        EXPECT_EQ(value("select jh_dj from jxc_jhsp where j_sn=?", {no}).toDouble(), c.price);
        EXPECT_EQ(value("select jh_sl from jxc_jhsp where j_sn=?", {no}), "1");
        EXPECT_EQ(value("select a_name from jxc_jhsp where j_sn=?", {no}), "admin");
        EXPECT_EQ(child<QLabel>(w, "yfje")->text().toDouble(), c.price);
        EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), c.price);
        EXPECT_TRUE(child<QPushButton>(w, "btnModi")->isVisible());
        ExecSql("delete from jxc_jhsp where j_sn=?", {no});
    }
}

TEST_F(CgjhWindowTest, UnknownBarcodeIsReportedAndEditOpensWhenAsked) {
    QString edited;
    // As with the edit button, currentBillNo holds the id of the line while this door runs.
    PurchaseDoors::lineEdit = [&] { edited = currentBillNo; };
    TF_Cgjh* w = open();
    auto* box = child<QLineEdit>(w, "tSptm");
    {
        test::ScriptedPrompts prompts;
        box->setText("0000");
        w->barcodeEntered();
        EXPECT_EQ(prompts.texts(), QStringList{"没有找到与该条码匹配的商品，请检查！"});
        EXPECT_EQ(lines(w->billNo()), 0);
        box->setText("   ");
        w->barcodeEntered();
        // Still the one message from the unknown code above, so the blank entry has asked nothing.
        EXPECT_EQ(prompts.calls().size(), 1) << "an empty box does nothing";
    }
    EXPECT_FALSE(w->openEditAfterBarcode());
    // From here on a successful entry also opens the line for editing.
    child<QAction>(w, "actOpenModi")->setChecked(true);
    box->setText("6901");
    w->barcodeEntered();
    EXPECT_EQ(edited, value("select id from jxc_jhsp where j_sn=?", {w->billNo()}));
    EXPECT_TRUE(currentBillNo.isEmpty());
    // The choice stays for the next bill.
    open();
    EXPECT_TRUE(w->openEditAfterBarcode());
}

TEST_F(CgjhWindowTest, SupplierChooserFiltersAndShowsTheAccountOfOthersOnly) {
    TF_Cgjh* w = open();
    auto* name = child<QLineEdit>(w, "tghs");
    name->clear();
    name->setFocus();
    // The event carries just the text and no key code, as for a character without a key of its
    // own. Unlike setText(), it goes through the line edit's handling of user input.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("金"));
    QApplication::sendEvent(name, &key);
    EXPECT_TRUE(w->supplierChooserOpen());
    EXPECT_TRUE(w->entry().partnerSn.isEmpty()) << "typing drops the code";
    ASSERT_EQ(w->supplierGrid()->rowCount(), 1);
    w->chooseSupplier();
    EXPECT_EQ(w->entry().partnerSn, "100003");
    EXPECT_TRUE(child<QFrame>(w, "pnlGhsZm")->isVisible());
    // The label is built from the global payableAmount with the unit added, so the test formats
    // the same value instead of fixing a number.
    EXPECT_EQ(child<QLabel>(w, "urlYfje")->text(), MoneyDisplay(payableAmount.toDouble()) + " 元");

    // Back to the default supplier through the search box: the account hides.
    w->openSupplierChooser();
    // The search also matches the short code made of initials, here that of 普通供货商.
    child<QLineEdit>(w, "tGhsKey")->setText("PTGHS");
    ASSERT_EQ(w->supplierGrid()->rowCount(), 1);
    // F5 takes the supplier while the chooser is open, Esc would close it.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // F5 has two meanings in this window: it takes the supplier while the chooser is open and
    // saves otherwise. The check for no new header below keeps the two apart.
    QApplication::sendEvent(w, &f5);
    EXPECT_FALSE(w->supplierChooserOpen());
    EXPECT_EQ(w->entry().partnerSn, "100001");
    EXPECT_FALSE(child<QFrame>(w, "pnlGhsZm")->isVisible());
    EXPECT_EQ(count("jxc_jhd"), 0) << "F5 did not save";
}

TEST_F(CgjhWindowTest, HandlerAndRemarkPickersWriteIntoTheBill) {
    ExecSql("insert into jxc_djbz (dj_sn,dj_name,dj_pl) values ('100001','货到付款',0)");
    TF_Cgjh* w = open();
    QStringList seen;
    // callerTag tells the shared pickers who opened them. It is recorded with each dialog's name
    // to prove that it is set before the dialog runs; afterwards it must be empty again.
    SetModalHandler([&](QDialog* d) {
        seen << d->objectName() + ":" + callerTag;
        d->show();
        if (d->objectName() == QLatin1String("F_User2")) {
            auto* grid = d->findChild<DataGrid*>("cxGrid1");
            EXPECT_TRUE(grid->locate("u_name", "张三"));
            click(d, "btnOK");
        } else if (d->objectName() == QLatin1String("F_Djbz")) {
            EXPECT_TRUE(F_Djbz->remarks()->locate("dj_sn", "100001"));
            click(d, "btnOK");
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    auto* users = child<QComboBox>(w, "comUser");
    // Selecting the command entry opens the picker at once. When it returns, the box must show the
    // person picked and not the command.
    users->setCurrentIndex(users->count() - 1);  // "新增经办人....."
    EXPECT_EQ(users->currentText(), "张三");
    w->openRemarkPicker();
    EXPECT_EQ(child<QLineEdit>(w, "tnote")->text(), "货到付款");
    EXPECT_EQ(seen, (QStringList{"F_User2:jh", "F_Djbz:jh"}));
    EXPECT_TRUE(callerTag.isEmpty());
}

// Runs once as an approved receipt and once as an order, because their lines stand in different
// tables when printing starts. Both total 10 × 2 + 5 × 2 = 30 and are paid in full, so no
// difference dialog comes up.
TEST_F(CgjhWindowTest, PrintingAfterSaveUsesTheCommittedBill) {
    autoPrintOn = QStringLiteral("1");
    // Two copies are asked for, yet the user may see the print dialog only once.
    autoPrintCopies = QStringLiteral("2");
    QTemporaryDir dir;
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "pending" : "approved");
        TF_Cgjh* w = open(order ? "1" : "0");
        addLine(w, "G1", 10, 2);
        addLine(w, "G2", 5, 2);
        const QString no = w->billNo();
        const QString pdf = dir.filePath(no + ".pdf");
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        int printDialogs = 0;
        SetModalHandler([&](QDialog* d) {
            if (auto* p = qobject_cast<QPrintDialog*>(d)) {
                ++printDialogs;
                // Printed after the commit, from where the bill's lines now stand.
                EXPECT_EQ(
                    count(order ? "jxc_shdj" : "jxc_jhd", order ? "gl_djh=?" : "j_sn=?", {no}), 1);
                // A receipt keeps its lines in jxc_jhsp, while those of an order have already
                // moved to the pending tables. The print dataset must have both lines either way.
                EXPECT_EQ(lines(no), order ? 0 : 2);
                EXPECT_EQ(F_DataModule->NamedQuery("Q_GoodsPrin")->rowCount(), 2);
                // Sending the output to a PDF file makes the result checkable and needs no
                // printer. The dialog is accepted without being shown.
                p->printer()->setOutputFormat(QPrinter::PdfFormat);
                p->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            d->show();
            // Reached by the save dialog of the receipt, which is confirmed with its preset state;
            // the header expected above shows that this preset is approved.
            click(d, "btnOK");
            return d->result();
        });
        EXPECT_TRUE(w->btnSaveClick());
        EXPECT_EQ(printDialogs, 1) << "one dialog for all copies";
        EXPECT_GT(QFile(pdf).size(), 1000);
        SetModalHandler(nullptr);
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(CgjhWindowTest, PrintAndPreviewOnlyWithLinesAndBarcodeList) {
    TF_Cgjh* w = open();
    int dialogs = 0;
    // For a bill without lines neither command may get as far as a dialog.
    SetModalHandler([&](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    w->printDj(1);
    w->previewDj();
    EXPECT_EQ(dialogs, 0);
    addLine(w, "G2", 5, 1);
    addLine(w, "G1", 10, 1);
    QStringList kinds;
    SetModalHandler([&](QDialog* d) {
        kinds << (qobject_cast<QPrintPreviewDialog*>(d) ? "preview"
                  : qobject_cast<QPrintDialog*>(d)      ? "print"
                                                        : d->objectName());
        // Both dialogs are turned down, so nothing is printed, but the print dataset has been
        // filled by then, as the row count below shows.
        return int(QDialog::Rejected);
    });
    w->printDj(1);
    w->previewDj();
    EXPECT_EQ(kinds, (QStringList{"print", "preview"}));
    EXPECT_EQ(F_DataModule->NamedQuery("Q_GoodsPrin")->rowCount(), 2);

    // The current line is G1 (the last one): its barcode joins the print list once.
    w->addBarcodeToPrintList();
    // The second call must neither add a row nor raise the quantity, which stays 1.
    w->addBarcodeToPrintList();
    EXPECT_EQ(count("jxc_tm", "g_sn='G1'"), 1);
    EXPECT_EQ(value("select tm_sl from jxc_tm where g_sn='G1'"), "1");
    // G2 has no barcode.
    ASSERT_TRUE(w->lineGrid()->locate("g_sn", "G2"));
    w->addBarcodeToPrintList();
    EXPECT_EQ(count("jxc_tm"), 1);
}

// Calls AskPurchaseDifference() directly, without a bill. An empty result means cancelled, whether
// by the button or by Esc, even if a choice had been checked before.
TEST_F(CgjhWindowTest, DifferenceDialogPreparesItsChoicesAndReportsCancel) {
    struct Case {
        double difference;
        const char* press;  // the button, or "" for Esc
        const char* pick;   // the choice checked before pressing, "" leaves the preset
        const char* result;
        const char* caption;
    };
    const Case cases[] = {
        {30, "btnOK", "", "qk", "该单据我方欠款30.00元"},
        {12.5, "btnOK", "rYfk", "yfk", "该单据我方欠款12.50元"},
        {20, "btnOK", "rYh", "yh", "该单据我方欠款20.00元"},
        {20, "btnCancel", "rYh", "", "该单据我方欠款20.00元"},
        {20, "", "", "", "该单据我方欠款20.00元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        bool presetArrears = false;
        QString caption;
        SetModalHandler([&](QDialog* d) {
            d->show();
            // Read before the case makes its own choice. The dialog object is reused, so without a
            // reset the choice of the case before, such as rYh, would still be checked.
            presetArrears = child<QRadioButton>(d, "rQk")->isChecked();
            caption = child<QRadioButton>(d, "rQk")->text();
            if (*c.pick) child<QRadioButton>(d, c.pick)->setChecked(true);
            if (*c.press) {
                click(d, c.press);
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(d, &esc);
            }
            if (d->isVisible()) d->reject();
            return d->result();
        });
        // A leftover value shows that the answer is overwritten in every case, including with an
        // empty text on cancel.
        dialogResult = QStringLiteral("old");
        EXPECT_EQ(AskPurchaseDifference(c.difference), QString::fromLatin1(c.result));
        EXPECT_EQ(dialogResult, QString::fromLatin1(c.result));
        EXPECT_TRUE(presetArrears) << "arrears is preselected every time";
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

TEST_F(CgjhWindowTest, PaidBoxShowsTheAccountPanelAndNoteBoxItsPicker) {
    TF_Cgjh* w = open();
    // Qt gives keyboard focus only to widgets in the active window, so the window is activated
    // before any focus is set.
    QApplication::setActiveWindow(w);
    w->activateWindow();
    auto* paid = child<QDoubleSpinBox>(w, "tsfje");
    auto* note = child<QLineEdit>(w, "tnote");
    paid->setFocus();
    QApplication::processEvents();
    // The focus may sit on the line edit inside the spin box, which counts as well. Where the
    // platform grants no focus at all, the checks below would say nothing about the window, so the
    // test is skipped.
    if (QApplication::focusWidget() != paid && !paid->isAncestorOf(QApplication::focusWidget()))
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_TRUE(child<QFrame>(w, "pnlYhzh")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "btnNote")->isVisible());
    note->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(child<QFrame>(w, "pnlYhzh")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, "btnNote")->isVisible());
    // Without cash and bank accounting the panel stays hidden.
    cashBankOn = QStringLiteral("0");
    // The setting was changed with the window already open, so it has to be read when the box gets
    // the focus and not just at set-up.
    paid->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(child<QFrame>(w, "pnlYhzh")->isVisible());
}

// The supplier card from the details menu and from the line grid's popup, on the bill's
// supplier.
TEST_F(CgjhWindowTest, SupplierDetailsMenuOpensTheCardThroughItsDoor) {
    TF_Cgjh* w = open();
    EXPECT_FALSE(child<QAction>(w, "actGhsCard")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "popGhsCard")->isEnabled());
    int opened = 0;
    QString code;
    PurchaseDoors::supplierCard = [&] {
        ++opened;
        code = currentSupplierCode;
    };
    // Opened again because the first set-up ran without the door and left both entries disabled.
    w = open();
    w->openSupplierChooser();
    ASSERT_TRUE(w->supplierGrid()->locate("ghs_sn", "100003"));
    w->chooseSupplier();
    auto* popup = child<QAction>(w, "popGhsCard");
    EXPECT_EQ(popup->text(), QStringLiteral("供货商详细信息(&Y)"));
    EXPECT_TRUE(w->lineMenu()->actions().contains(popup));
    for (const char* entry : {"actGhsCard", "popGhsCard"}) {
        SCOPED_TRACE(entry);
        opened = 0;
        code.clear();
        // Updates the state of the popup's entries, as opening the menu would. trigger() does
        // nothing on a disabled action, hence the check before it.
        w->prepareLineMenu();
        ASSERT_TRUE(child<QAction>(w, entry)->isEnabled());
        child<QAction>(w, entry)->trigger();
        EXPECT_EQ(opened, 1);
        // The window must put the bill's supplier into currentSupplierCode before it calls the
        // door, which has no other way to learn whose card to show.
        EXPECT_EQ(code, "100003");
    }
    // The popup's card needs no line.
    EXPECT_EQ(lines(w->billNo()), 0);
    // The account entries wait for the payables windows; the queries exist.
    for (const char* later : {"actGhsWlzw", "actGhsFkmx"})
        EXPECT_FALSE(child<QAction>(w, later)->isEnabled()) << later;
    for (const char* query : {"actGhsJhcx", "actGhsThcx"})
        EXPECT_TRUE(child<QAction>(w, query)->isEnabled()) << query;
}

}  // namespace
