// The shared bill window driven by its configuration. A bill kind made up here ("测试单",
// "TD" numbers) runs the common flow from nothing but its configuration and two
// routines: the number, the lines and the amount, the date change and its restore on
// failure, the save checks, the save dialog choosing between posting and pending save,
// the next bill and the closing question. The two real kinds, driven through the base's
// interface in one table, keep the window open when the save asked for on closing fails,
// print after a save only what the commit wrote, and ask every question whose Yes
// deletes (lines, pending bills, picked lines, parked lines) with No as the default.

#include "bill_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "bill_save_dialog.h"
#include "books.h"
#include "cgjh.h"
#include "cgjh_add.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"
#include "cgjh_window_logic.h"
#include "datamodule.h"
#include "djbz.h"
#include "fixture.h"
#include "globals.h"
#include "goods_picker.h"
#include "helpers.h"
#include "line_logic.h"
#include "modal.h"
#include "numbering.h"
#include "partner_kind.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_add.h"
#include "spxs_pending.h"
#include "spxs_save.h"
#include "tips.h"
#include "user2.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// --- a bill kind made up for the test ---------------------------------------------------
// Its lines stand in jxc_jhsp under "TD" numbers; its posting writes a header into
// jxc_jhd (so that the next bill draws the next number), its pending save a pending
// header; its renumbering fails on demand.

BillHost* g_testHost = nullptr;
// Read at the very start of TestRenumber, before it touches the database. SetUp puts it back to
// false, so a test that stops at a failed assertion while it is true doesn't break the next one.
bool g_failRenumber = false;

// The configuration takes plain functions for its host slot, so the registered host has to live in
// a namespace variable. The test reads it back through TestHost() to see that showing the window
// registered it.
void SetTestHost(BillHost* host) {
    g_testHost = host;
}
BillHost* TestHost() {
    return g_testHost;
}
PendingBillHost* NoPendingHost() {
    return nullptr;
}

// The forced failure is thrown before the transaction opens, so the lines still stand under the
// old number, and the test can expect both of them in the grid afterwards. Otherwise drawing the
// number and moving the lines share one transaction: if the update throws, the commit isn't
// reached. For 2024-05-06 with no earlier TD bill the result is TD240506010001.
QString TestRenumber(const QString& oldNo, const QString& date) {
    if (g_failRenumber) throw DbError(QStringLiteral("编号表被锁定"));
    Transaction tx;
    const QString no = GetNextBillNoForDate(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"),
                                            QStringLiteral("TD"), date);
    ExecSql("update jxc_jhsp set j_sn=? where j_sn=?", {no, oldNo});
    tx.commit();
    return no;
}
// A sum over no rows is NULL in SQL, and coalesce turns it into 0, so a bill without lines has an
// amount of 0. Lines of 30 and 10 give 40.
double TestAmount(const QString& billNo) {
    return GetFirstValue("select coalesce(sum(jh_zje),0) from jxc_jhsp where j_sn=?", {billNo})
        .toDouble();
}
int TestLineCount(const QString& billNo) {
    return GetFirstValue("select count(*) from jxc_jhsp where j_sn=?", {billNo}).toInt();
}
void TestDeleteLines(const QString& billNo) {
    ExecSql("delete from jxc_jhsp where j_sn=?", {billNo});
}
void TestDeleteLine(qint64 id) {
    ExecSql("delete from jxc_jhsp where id=?", {id});
}
// The configuration has a slot for adding a line by barcode. The test scans nothing, so this
// ignores its arguments, writes no row and answers 0.
qint64 NoBarcodeLine(const QString&, const QString&, const QString&) {
    return 0;
}

// The save dialog of the kind: records which state its difference question was asked for.
class TestSaveDialog : public BillSaveDialog {
public:
    TestSaveDialog()
        : BillSaveDialog(QStringLiteral("F_Test_Save"), QStringLiteral("确认审核保存？"),
                         QStringLiteral("确认未审核保存？"), nullptr) {}
    QList<bool> asked;

protected:
    // Overrides the base's question so that no prompt appears, and keeps the argument instead. A
    // test can then check both that the difference was noticed and for which of the two save
    // states.
    void askDifference(bool approved) override { asked << approved; }
};
// Held outside the window because the dialog is made without a parent and on first use; later
// saves get the same object, so its asked list keeps growing. TearDown deletes it and nulls the
// pointer, which makes the next test start with a new one.
TestSaveDialog* g_testSave = nullptr;

class TestKind : public BillWindow {
public:
    // Config() is static because it runs before the BillWindow base is constructed, when no member
    // of this object may be used yet.
    TestKind() : BillWindow(Config(), nullptr) {}

    // Copies of entry() taken at the moment of saving. They have to be copies, because after a
    // save the window goes on to the next bill and entry() no longer describes the saved one.
    QList<BillEntry> posted;
    QList<BillEntry> keptPending;
    QString refusal;  // what the kind's save check answers

    // Records the entry first, then writes the header alone. The lines stay in jxc_jhsp under the
    // posted number, so an empty grid afterwards shows that the window moved to a new number, not
    // that the rows are gone.
    void saveCheckedValue() override {
        posted << entry();
        ExecSql("insert into jxc_jhd (j_sn,j_yfje,j_sfje) values (?,?,?)",
                {entry().billNo, entry().amount, entry().settled});
    }
    // Unlike the posting, this removes the bill's lines from jxc_jhsp and puts no row in jxc_jhd.
    // The 'td' written as sh_flag is the same value as the flag in Config(), and the test finds
    // the pending header by it.
    void saveNoCheckedValue() override {
        keptPending << entry();
        ExecSql("insert into jxc_shdj (gl_djh,sh_flag,sh_yfje) values (?,'td',?)",
                {entry().billNo, entry().amount});
        ExecSql("delete from jxc_jhsp where j_sn=?", {entry().billNo});
    }

protected:
    // An empty text lets the save go on; any other text is shown to the user and ends the save
    // before a dialog opens. The test switches between the two by setting and clearing refusal.
    QString saveRefusal(const BillEntry&) const override { return refusal; }
    QString postRefusal() const override { return {}; }

private:
    // Builds the whole description of the kind by value, mixing texts, object names and function
    // pointers. The functions stored here are free functions that take the bill number, so they
    // need no window and can be called directly by the test as well.
    static BillWindowConfig Config() {
        BillWindowConfig c;
        c.objectName = QStringLiteral("F_Test");
        c.caption = QStringLiteral("测试单");
        c.orderCaption = QStringLiteral("测试订单");
        c.pendingCaption = QStringLiteral("待审核测试单");
        c.orderMode = QStringLiteral("td-order");
        c.pendingRightModule = QStringLiteral("cggl");
        c.pendingRightPosition = 6;
        // The purchase handlers and remarks.
        c.pickerTag = QStringLiteral("jh");
        c.hosts = {&SetTestHost, &TestHost, &NoPendingHost};
        // The configuration keeps the address, not a copy, so the object behind Supplier() must
        // outlive the window.
        c.partner = &PartnerKind::Supplier();
        c.chooser = {QStringLiteral("Ghs"),    QStringLiteral("ghs"),  QStringLiteral("gt_name"),
                     QStringLiteral("供货商"), QStringLiteral("客户"), QString()};
        // These become the object names of the widgets. The test looks the widgets up by the same
        // strings through child(), so a name changed here must be changed there too.
        c.numberLabel = "tdNo";
        c.partnerEdit = "tdPartner";
        c.partnerButton = "tdPartnerButton";
        c.amountLabel = "tdAmount";
        c.settledEdit = "tdSettled";
        c.partnerCaption = QStringLiteral("供货商：");
        c.warehouseCaption = QStringLiteral("仓库：");
        c.dateCaption = QStringLiteral("日期：");
        c.amountCaption = QStringLiteral("金额：");
        c.settledCaption = QStringLiteral("已付：");
        c.accountCaption = QStringLiteral("账户：");
        c.account = {"tdAccount",
                     QStringLiteral("账目"),
                     {"tdDue", "tdSettledTotal", "tdOpen"},
                     {QStringLiteral("应付："), QStringLiteral("已付："), QStringLiteral("未付：")},
                     "tdCard",
                     QStringLiteral("详细信息(&V)"),
                     {},
                     "tdInfo"};
        // The data module names its queries; the kind borrows the purchase lines' one.
        c.linesQuery = QStringLiteral("Q_Jhsp");
        // This SQL reads the purchase lines, which is why the kind's lines have to stand in
        // jxc_jhsp and why the grid columns below use that query's field names.
        c.linesSql = &PurchaseWindowLinesSql;
        c.columns = {
            {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 180, {}},
            {QStringLiteral("jh_zje"), -1, QStringLiteral("金额"), 100, ColumnKind::Money(2)}};
        c.sumFields = {QStringLiteral("jh_zje")};
        c.importText = QStringLiteral("导入(&E)");
        c.exportText = QStringLiteral("导出(&X)");
        c.numberTable = QStringLiteral("jxc_jhd");
        c.numberColumn = QStringLiteral("j_sn");
        c.numberPrefix = QStringLiteral("TD");
        c.flag = QStringLiteral("td");
        c.dateChangeFailed = QStringLiteral("测试单日期更改失败：\n");
        c.renumber = &TestRenumber;
        c.billAmount = &TestAmount;
        // One function serves both counts, because this kind keeps its lines in a single table and
        // has no second place where lines could be held.
        c.goodsLineCount = &TestLineCount;
        c.heldLineCount = &TestLineCount;
        c.deleteLines = &TestDeleteLines;
        c.deleteLine = &TestDeleteLine;
        c.addBarcodeLine = &NoBarcodeLine;
        c.priceMode = &purchasePriceMode;
        // Queries to be closed together with the window. The end of the test checks this by
        // finding no rows left in Q_Jhsp.
        c.closedQueries = {QStringLiteral("Q_Jhsp")};
        c.orderQuestion = QStringLiteral("订单保存后处于未审核状态，是否保存？");
        c.saveDialog = []() -> BillSaveDialog* {
            if (!g_testSave) g_testSave = new TestSaveDialog;
            return g_testSave;
        };
        return c;
    }
};

// --- the fixture ------------------------------------------------------------------------

class BillWindowTest : public test::AccountSetTest {
protected:
    // The order matters: the base prepares the account set that the seeding writes to, and the
    // baseline is taken last so that the seeded data counts as the starting state and not as a
    // change made by the test.
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        g_failRenumber = false;
        // The goods' stock of 100 stands without stock rows.
        seeded_ = test::BooksBaseline::Take();
    }
    // The modal handler goes first, since handlers capture locals of the test body that no longer
    // exist here. The windows go before the base's TearDown, while their account set is still
    // there. In "delete p, p = nullptr" both halves run, the delete first; the pointers are
    // globals, so a stale one would reach the next test. The mode strings are global too: a
    // leftover autoPrintOn would bring print dialogs into later tests.
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Cgjh_Save, F_Cgjh_Save = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Cgjh_Add, F_Cgjh_Add = nullptr;
        delete F_Spxs_Add, F_Spxs_Add = nullptr;
        delete g_testSave, g_testSave = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Djbz, F_Djbz = nullptr;
        delete F_Tips, F_Tips = nullptr;
        billMode.clear();
        lineEditMode.clear();
        autoPrintOn.clear();
        dialogResult.clear();
        AccountSetTest::TearDown();
    }

    // The mode is set before the window is shown, because the window takes it up on showing. A
    // visible window is hidden first: show() on it would send no show event, and a change such as
    // "td" to "td-order" would go unnoticed.
    static void show(BillWindow* w, const QString& mode) {
        billMode = mode;
        if (w->isVisible()) w->hide();
        w->show();
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }

    // Runs a command whose question's Yes deletes, twice: answered No it asks once, with
    // No as the default button, and leaves the rows counted; answered Yes it deletes
    // some of them.
    static void expectDestructiveQuestion(const QString& text, const std::function<void()>& command,
                                          const std::function<int()>& rows) {
        // Counted once for both halves. It must be above zero, or the later check for fewer rows
        // could not succeed.
        const int before = rows();
        ASSERT_GT(before, 0);
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::No);
            command();
            ASSERT_EQ(prompts.calls().size(), 1);
            EXPECT_EQ(prompts.calls()[0].kind, PromptKind::YesNoDestructive);
            EXPECT_EQ(prompts.calls()[0].text, text);
            EXPECT_EQ(rows(), before) << "No keeps everything";
        }
        {
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            command();
            EXPECT_EQ(prompts.calls().size(), 1);
            // Fewer rows, not none, because the commands differ: deleting the current line takes
            // two rows to one, while deleting everything takes the rest.
            EXPECT_LT(rows(), before) << "Yes deletes";
        }
    }

    test::BooksBaseline seeded_;
};

// --- the made-up kind -------------------------------------------------------------------

TEST_F(BillWindowTest, AThirdKindRunsTheCommonFlowFromItsConfiguration) {
    TestKind w;
    show(&w, QStringLiteral("td"));
    // A bill number is the prefix, the date as six digits and the ending 010001 for the first bill
    // of a day, so the expected text can be put together from today's date.
    const QString today = QDate::currentDate().toString("yyMMdd");
    EXPECT_EQ(w.objectName(), "F_Test");
    EXPECT_EQ(w.windowTitle(), "测试单");
    EXPECT_EQ(w.billNo(), "TD" + today + "010001");
    EXPECT_EQ(child<QLabel>(&w, "tdNo")->text(), w.billNo());
    EXPECT_EQ(child<QLineEdit>(&w, "tdPartner")->text(), "普通供货商");
    EXPECT_EQ(TestHost(), &w);

    // Lines: the amount and the amount paid follow them.
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
        "(?,'G1',10,3,30,'admin'),(?,'G2',5,2,10,'admin')",
        {w.billNo(), w.billNo()});
    // The rows were written straight to the table, so the window has to be told to read them
    // again. The total becomes 30 + 10 = 40, and the amount paid is filled with the same 40
    // because nobody has typed another value.
    w.linesChanged();
    EXPECT_EQ(w.lineGrid()->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "tdAmount")->text(), "40.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(&w, "tdSettled")->value(), 40.0);

    // The date change renumbers through the kind; a failure restores date and number
    // and says so with the kind's text.
    auto* date = child<QDateEdit>(&w, "dateCg");
    // Setting the date in the widget is enough to start the renumbering. Both lines must move to
    // the new number along with the bill, which the count under TD240506010001 checks.
    date->setDate(QDate(2024, 5, 6));
    EXPECT_EQ(w.billNo(), "TD240506010001");
    EXPECT_EQ(TestLineCount("TD240506010001"), 2);
    {
        // The flag stays true while the window puts the old date back. If that restore were itself
        // taken for a date change, TestRenumber would fail again and a second error would appear,
        // so exactly one prompt also shows that the restore doesn't renumber.
        g_failRenumber = true;
        test::ScriptedPrompts prompts;
        date->setDate(QDate(2024, 5, 7));
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
        EXPECT_EQ(prompts.texts()[0], "测试单日期更改失败：\n编号表被锁定");
        EXPECT_EQ(date->date(), QDate(2024, 5, 6));
        EXPECT_EQ(w.billNo(), "TD240506010001");
        EXPECT_EQ(w.lineGrid()->rowCount(), 2);
        g_failRenumber = false;
    }

    // The kind's save check refuses before any dialog; nothing is saved.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "dialog shown: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    {
        w.refusal = QStringLiteral("测试单不能保存！");
        test::ScriptedPrompts prompts;
        EXPECT_FALSE(w.btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{"测试单不能保存！"});
        EXPECT_TRUE(w.posted.isEmpty());
        w.refusal.clear();
    }

    // The save dialog's choice decides between the kind's posting and its pending save;
    // each save is followed by the next bill.
    QStringList shown;
    // The handler captures this by reference and reads it each time a dialog opens, so the same
    // handler serves both saves: setting it to false further down switches to the pending choice.
    bool chooseApproved = true;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        // The handler stands in for the dialog's modal loop: it shows the dialog, makes the
        // choice, presses OK and hands back the result the dialog set for itself.
        d->show();
        child<QRadioButton>(d, chooseApproved ? "rChk" : "rNoChk")->setChecked(true);
        click(d, "btnOK");
        return d->result();
    });
    // 35 against an amount of 40 leaves a difference of 5. That is what makes the save dialog call
    // askDifference, recorded as a single true.
    child<QDoubleSpinBox>(&w, "tdSettled")->setValue(35);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w.btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{"确认审核保存？"});
    }
    EXPECT_EQ(shown, QStringList{"F_Test_Save"});
    EXPECT_EQ(g_testSave->asked, QList<bool>{true});
    ASSERT_EQ(w.posted.size(), 1);
    EXPECT_EQ(w.posted[0].billNo, "TD240506010001");
    EXPECT_EQ(w.posted[0].date, "2024-05-06");
    EXPECT_EQ(w.posted[0].partnerSn, "100001");
    EXPECT_EQ(w.posted[0].userName, "张三");
    EXPECT_EQ(w.posted[0].ckName, "主仓库");
    EXPECT_EQ(w.posted[0].amount, 40.0);
    EXPECT_EQ(w.posted[0].settled, 35.0);
    // The posted bill was dated 2024-05-06, so it used up no number of today, and the next bill
    // gets today's first number again.
    EXPECT_EQ(w.billNo(), "TD" + today + "010001") << "the next bill, dated today";
    EXPECT_EQ(w.lineGrid()->rowCount(), 0);
    // A bill without lines shows an empty amount, not "0.00".
    EXPECT_TRUE(child<QLabel>(&w, "tdAmount")->text().isEmpty());

    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
        "(?,'G1',10,1,10,'admin')",
        {w.billNo()});
    w.linesChanged();
    // Kept before saving, because after btnSaveClick() billNo() belongs to the next bill.
    const QString second = w.billNo();
    chooseApproved = false;
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w.btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{"确认未审核保存？"});
    }
    ASSERT_EQ(w.keptPending.size(), 1);
    EXPECT_EQ(w.keptPending[0].billNo, second);
    // Still one: the pending save must not go through the posting as well.
    EXPECT_EQ(w.posted.size(), 1);
    EXPECT_EQ(count("jxc_shdj", "gl_djh=? and sh_flag='td'", {second}), 1);

    // The order mode asks the kind's question instead of showing the save dialog.
    show(&w, QStringLiteral("td-order"));
    EXPECT_EQ(w.windowTitle(), "测试订单");
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
        "(?,'G2',5,1,5,'admin')",
        {w.billNo()});
    w.linesChanged();
    // Emptied so that the check below sees dialogs of the order save alone. An order ends in the
    // pending save, hence the second entry in keptPending.
    shown.clear();
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w.btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{"订单保存后处于未审核状态，是否保存？"});
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(w.keptPending.size(), 2);

    // Closing with lines asks; No drops them through the kind and closes.
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values "
        "(?,'G2',5,1,5,'admin')",
        {w.billNo()});
    w.linesChanged();
    const QString dropped = w.billNo();
    {
        test::ScriptedPrompts prompts;
        // No answers whether to save, not whether to close: the lines are deleted and the window
        // closes. The number was noted before, since the count afterwards has to look under the
        // dropped bill.
        prompts.answer(PromptAnswer::No);
        w.close();
        EXPECT_EQ(prompts.texts(), QStringList{"当前单据还未保存，是否保存？"});
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(closeAllowed);
    EXPECT_EQ(TestLineCount(dropped), 0);
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Jhsp")->rowCount(), 0);
}

// --- the real kinds through the base ---------------------------------------------------

struct RealKind {
    const char* name;
    const char* mode;
    BillWindow* (*open)();
    const char* saveDialog;
    const char* headerTable;   // where a posted bill's header stands
    const char* headerNumber;  // its number column
    const char* linesTable;    // where the window's lines stand
    const char* linesNumber;
    const char* settledEdit;
    void (*addLine)(const QString& billNo, const char* goods, double price, double qty);
    PendingBillsTab* (*makePendingTab)();
    GoodsPickerDialog* (*picker)();
    const char* pickMode;     // lineEditMode of the picker on the window's bill
    const char* pendingFlag;  // sh_flag of the kind's pending bills
    const char* numberPrefix;
};

// Writes the row directly, as the goods picker's result would stand there, under the current
// operator's name. The amount is worked out here: price 10 and quantity 2 give 20. The caller must
// follow with linesChanged(), or the window won't know of the line.
void AddPurchaseLine(const QString& billNo, const char* goods, double price, double qty) {
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,?,?,?,?)",
            {billNo, QString::fromLatin1(goods), price, qty, price * qty, curAdminName});
}

// The sales table holds two amounts and a factor between them. The factor is fixed at 1, so both
// amounts get price times quantity, for example 20 and 20 for 10 times 2.
void AddSalesLine(const QString& billNo, const char* goods, double price, double qty) {
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,?,?,?,?,1,?,?)",
        {billNo, QString::fromLatin1(goods), price, qty, price * qty, price * qty, curAdminName});
}

// The casts are needed: a lambda converts to a function pointer only if its return type matches
// exactly, and a pointer to the derived window would not be accepted as BillWindow*. The values
// stand in the order of the struct's members, so a member added there in the middle shifts them.
const RealKind kRealKinds[] = {
    {"purchase", "0", [] { return static_cast<BillWindow*>(EnsureCgjh()); }, "F_Cgjh_Save",
     "jxc_jhd", "j_sn", "jxc_jhsp", "j_sn", "tsfje", &AddPurchaseLine,
     []() -> PendingBillsTab* { return new CgjhPendingTab; },
     [] { return static_cast<GoodsPickerDialog*>(EnsureCgjhAdd()); }, "1", "cj", "CJ"},
    {"sale", "spxs", [] { return static_cast<BillWindow*>(EnsureSpxs()); }, "F_Spxs_Save",
     "jxc_lsxsd", "gl_djh", "jxc_lsxssp", "gl_djh", "tssje", &AddSalesLine,
     []() -> PendingBillsTab* { return new SalesPendingTab; },
     [] { return static_cast<GoodsPickerDialog*>(EnsureSpxsAdd()); }, "xs", "xs", "XS"},
};

TEST_F(BillWindowTest, SaveAskedForOnClosingThatFailsKeepsTheWindowAndTheBill) {
    for (const RealKind& k : kRealKinds) {
        SCOPED_TRACE(k.name);
        BillWindow* w = k.open();
        show(w, QString::fromLatin1(k.mode));
        k.addLine(w->billNo(), "G1", 10, 2);
        w->linesChanged();
        const QString no = w->billNo();
        // The movement journal is gone: the posting fails at one of its last statements.
        ExecSql("alter table jxc_tempspbd rename to jxc_tempspbd_gone");
        // Chooses the approved save in the kind's own save dialog and dismisses whatever else
        // opens. A dialog still visible after OK is rejected too, so the test can't hang on it and
        // the caller gets a result.
        SetModalHandler([&](QDialog* d) {
            d->show();
            if (d->objectName() == QLatin1String(k.saveDialog)) {
                child<QRadioButton>(d, "rChk")->setChecked(true);
                click(d, "btnOK");
            }
            if (d->isVisible()) d->reject();
            return d->result();
        });
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);  // save?
        prompts.answer(PromptAnswer::Yes);  // approved, sure?
        w->close();
        // The two scripted questions and then the error. Asserted, because the third call is read
        // by index below.
        ASSERT_EQ(prompts.calls().size(), 3);
        EXPECT_EQ(prompts.calls()[2].kind, PromptKind::Error);
        EXPECT_TRUE(prompts.texts()[2].startsWith("单据保存失败，没有写入任何数据"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(closeAllowed);
        EXPECT_EQ(w->billNo(), no);
        EXPECT_EQ(w->lineGrid()->rowCount(), 1);
        EXPECT_EQ(count(k.linesTable, QString::fromLatin1(k.linesNumber) + "=?", {no}), 1);
        // Counted without a condition: no bill has been posted in this test, so these tables must
        // be entirely empty. A single row would mean that part of the failed posting was kept.
        EXPECT_EQ(count(k.headerTable), 0);
        EXPECT_EQ(count("jxc_xjyh"), 0);
        EXPECT_EQ(count("jxc_goodslist"), 0);
        // The table must be back before the next kind runs and before the books are compared at
        // the end.
        ExecSql("alter table jxc_tempspbd_gone rename to jxc_tempspbd");
        SetModalHandler(nullptr);
        // Cancelled now, the window stays with its bill; then it is let go.
        {
            test::ScriptedPrompts cancel;
            cancel.answer(PromptAnswer::Cancel);
            w->close();
        }
        EXPECT_TRUE(w->isVisible());
        // hide() sends no close event, so the window goes away without asking about its unsaved
        // line again.
        w->hide();
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(BillWindowTest, PrintingAfterSavePrintsWhatTheCommitWrote) {
    autoPrintOn = QStringLiteral("1");
    autoPrintCopies = QStringLiteral("2");
    QTemporaryDir dir;
    for (const RealKind& k : kRealKinds) {
        for (const bool approved : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2")
                             .arg(QString::fromLatin1(k.name),
                                  approved ? QStringLiteral("approved") : QStringLiteral("pending"))
                             .toStdString());
            BillWindow* w = k.open();
            show(w, QString::fromLatin1(k.mode));
            k.addLine(w->billNo(), "G1", 10, 2);
            k.addLine(w->billNo(), "G2", 5, 2);
            w->linesChanged();
            const QString no = w->billNo();
            // The suffix gives the approved and the pending round files of their own, so the size
            // check can't be met by a file from an earlier round.
            const QString pdf = dir.filePath(no + (approved ? "-a" : "-p") + ".pdf");
            int printDialogs = 0;
            SetModalHandler([&](QDialog* d) {
                // The handler is entered twice per save, first for the save dialog and then for
                // the print dialog; the cast tells them apart.
                if (auto* p = qobject_cast<QPrintDialog*>(d)) {
                    ++printDialogs;
                    // Printed after the commit, from where the bill's lines now stand.
                    if (approved)
                        EXPECT_EQ(
                            count(k.headerTable, QString::fromLatin1(k.headerNumber) + "=?", {no}),
                            1);
                    else
                        EXPECT_EQ(count("jxc_shdj", "gl_djh=?", {no}), 1);
                    EXPECT_EQ(F_DataModule->NamedQuery("Q_GoodsPrin")->rowCount(), 2);
                    // Printing goes to a PDF file, so no printer is needed. The print dialog isn't
                    // shown at all: its printer is set up and Accepted returned as if the user had
                    // confirmed.
                    p->printer()->setOutputFormat(QPrinter::PdfFormat);
                    p->printer()->setOutputFileName(pdf);
                    return int(QDialog::Accepted);
                }
                d->show();
                child<QRadioButton>(d, approved ? "rChk" : "rNoChk")->setChecked(true);
                click(d, "btnOK");
                return d->result();
            });
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Yes);
            EXPECT_TRUE(w->btnSaveClick());
            EXPECT_EQ(printDialogs, 1) << "one dialog for all copies";
            // A missing file has size 0, so this fails both when nothing was printed and when the
            // file holds next to nothing.
            EXPECT_GT(QFile(pdf).size(), 1000);
            EXPECT_NE(w->billNo(), no) << "the next bill";
            SetModalHandler(nullptr);
        }
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// --- questions whose Yes deletes ------------------------------------------------------
// The bill window's line, the pending tab's bill and line, the pickers' picked lines
// and parking over lines parked before: each is asked with No as the default button, so
// that Enter alone deletes nothing.

// A pending bill with that sh_flag and two lines.
void addPending(const char* flag, const QString& billNo) {
    ExecSql(
        "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) values "
        "(?,'G1',10,1,10,1,10,'admin'),(?,'G2',5,2,10,1,10,'admin')",
        {billNo, billNo});
    ExecSql(
        "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,sh_note,"
        "a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
        "(?,'100001','100001','2024-05-06',20,20,0,'100002','','admin','',0,?,0,'现金')",
        {billNo, QString::fromLatin1(flag)});
}

TEST_F(BillWindowTest, BillWindowLineDeletionAsksWithNoAsTheDefault) {
    for (const RealKind& k : kRealKinds) {
        SCOPED_TRACE(k.name);
        // Set before the window is opened, so the mode is already right whenever the window reads
        // it.
        billMode = QString::fromLatin1(k.mode);
        BillWindow* w = k.open();
        w->show();
        const QString no = w->billNo();
        k.addLine(no, "G1", 10, 2);
        k.addLine(no, "G2", 5, 1);
        w->linesChanged();
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"), [&] { click(w, "btnDele"); },
            [&] {
                // Counts the rows under this bill's number in the lines table: two before, still
                // two after No, one after Yes.
                return count(QString::fromLatin1(k.linesTable),
                             QString::fromLatin1(k.linesNumber) + "=?", {no});
            });
        w->hide();
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(BillWindowTest, PendingBillAndLineDeletionsAskWithNoAsTheDefault) {
    for (const RealKind& k : kRealKinds) {
        SCOPED_TRACE(k.name);
        const QString first = QString::fromLatin1(k.numberPrefix) + "240506000001";
        const QString second = QString::fromLatin1(k.numberPrefix) + "240506000002";
        addPending(k.pendingFlag, first);
        addPending(k.pendingFlag, second);
        // The tab has no parent, so the pointer owns it and removes it at the end of each turn,
        // before the next kind makes its own.
        const std::unique_ptr<PendingBillsTab> tab(k.makePendingTab());
        tab->show();
        // Loads the bills. It has to run before locate(), which can only move to rows already in
        // the grid. The bill is located before the line, because the line grid follows the current
        // bill.
        tab->runSearch();
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", first));
        ASSERT_TRUE(tab->lineGrid()->locate("g_sn", "G2"));
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"),
            [&] { click(tab.get(), "btnDelGoods"); },
            [&] { return count("jxc_shsp", "gl_djh=?", {first}); });
        // The first bill has just lost a line, so the untouched second one is used for deleting a
        // whole bill. The headers are counted by the kind's flag, which leaves out what the other
        // kind's turn left behind.
        ASSERT_TRUE(tab->billGrid()->locate("gl_djh", second));
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除“待审核”单据吗！"), [&] { click(tab.get(), "btnDelete"); },
            [&] { return count("jxc_shdj", "sh_flag=?", {QString::fromLatin1(k.pendingFlag)}); });
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(BillWindowTest, PickedLineDeletionsAskWithNoAsTheDefault) {
    for (const RealKind& k : kRealKinds) {
        SCOPED_TRACE(k.name);
        lineEditMode = QString::fromLatin1(k.pickMode);
        GoodsPickerDialog* picker = k.picker();
        picker->runActivate();
        // Three rows, so that deleting one still leaves two for the question about deleting all.
        // They bypass the picker, so the query is opened again below to give it a current row.
        for (int i = 0; i < 3; ++i) AddScratchLine(QStringLiteral("G1"), 10, 1);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
        const auto picked = [this] { return count("jxc_tempspxf"); };
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前选中的商品吗！"), [&] { click(picker, "BtnDel"); },
            picked);
        expectDestructiveQuestion(
            QStringLiteral("您确定要删除当前全部商品吗！"), [&] { picker->deleteAll(); }, picked);
        // The helper only checks that there are fewer rows; deleting all must leave none. It also
        // means the next kind starts from an empty list.
        EXPECT_EQ(picked(), 0);
    }
}

TEST_F(BillWindowTest, ParkingOverParkedLinesAsksWithNoAsTheDefault) {
    billMode = QStringLiteral("spxs");
    TF_Spxs* w = EnsureSpxs();
    w->show();
    const QString no = w->billNo();
    AddSalesLine(no, "G1", 12, 2);
    w->linesChanged();
    // Another operator's lines are parked: parking would replace them.
    ExecSql(
        "insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_flag) "
        "values ('G2',8,1,8,1,8,'pos','XS')");
    // The rows counted are the window's own lines, not the parked ones: parking takes them out of
    // jxc_lsxssp, so Yes brings the count from one to zero, while No leaves the bill as it was.
    // The action is triggered directly, without opening its menu.
    expectDestructiveQuestion(
        QStringLiteral("暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"),
        [&] { child<QAction>(w, "popPark")->trigger(); },
        [&] { return count("jxc_lsxssp", "gl_djh=?", {no}); });
    EXPECT_BOOKS_BALANCED(seeded_);
}

}  // namespace
