/*
 * Drives the pending sales tab through its buttons, boxes and grids, and checks the result both on
 * screen and in the tables it wrote. A test inserts bills straight into the database with
 * addPending, builds the tab with makeTab, which searches at once, then selects a row and presses
 * a button. A bill inserted after makeTab stays off the list until the next search. Approval opens
 * modal dialogs, so approve installs a handler that plays the operator and records what was shown.
 * The doors, lineEditMode, the modal handler and the dialog pointers are global, which is why the
 * fixture resets them around each test.
 */
#include "spxs_pending.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "books.h"
#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "spxs_check.h"
#include "spxs_host.h"
#include "spxs_save.h"

using namespace jxc;
using jxc::test::child;

namespace {

// One goods line for addPending. The discount factor is fixed at 1 there, so the amount is simply
// price times quantity: {"G2", 8, 4} is worth 32.
struct Line {
    QString goods;
    double price;
    double qty;
};

// Fixture that owns the tab under test and seeds two goods, two customers and one handler. The
// helpers act on tab_, so makeTab must have run before press, select, listed or approve.
class SalesPendingTabTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // Differs from the 录入员 that addPending writes as operator, so the approval test can tell
        // that the posted sale keeps the bill's operator and not the logged-in one.
        curAdminName = QStringLiteral("admin");
        lineEditMode.clear();
        // With no door set, the tab shows its add and modify buttons disabled, and one test relies
        // on that starting state.
        SalesDoors::picker = nullptr;
        SalesDoors::lineEdit = nullptr;
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_jj,g_sj,"
            "g_pjjj,g_scjj,g_cgpl,g_xspl,g_tjsp,g_jy,gc_sn) values "
            "('G1','复合肥','FHF','袋','50kg','',0,10,12,0,0,0,0,0,0,''),"
            "('G2','玉米种子','YMZZ','包','1kg','',0,5,8,0,0,0,0,0,0,'')");
        // The customers differ in number, name, short code and address, so a search by any one of
        // these has a single right answer: WCNZD or 历城 means 100003, 李家庄 means 100002.
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_tele,kh_address,kh_lwje,kh_default,"
            "kh_forbid) values "
            "('100002','李家庄合作社','LJZHZS','0531-1','章丘',0,0,0),"
            "('100003','王村农资店','WCNZD','0531-2','历城',0,0,0)");
        // This number is the u_sn that addPending puts on its bills, so the grid and the approval
        // dialog can show 张三 as the handler.
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
            "('100002','张三','ZS',0,1,0,0,1)");
    }
    void TearDown() override {
        // The handler goes first, because handlers installed by tests hold references to locals
        // that no longer exist at this point.
        SetModalHandler(nullptr);
        SalesDoors::picker = nullptr;
        SalesDoors::lineEdit = nullptr;
        lineEditMode.clear();
        // The tab is destroyed here and not left to the fixture's destructor, which would run only
        // after the base TearDown below.
        tab_.reset();
        // The comma operator makes this two steps: delete binds tighter, so the dialog is
        // destroyed and then its pointer is cleared. Deleting a null pointer does nothing, so a
        // test that did not open the dialog passes through here too.
        delete F_Spxs_Check, F_Spxs_Check = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        AccountSetTest::TearDown();
    }

    // A pending sales bill as the pending save leaves it; the receivable is the sum of
    // its lines.
    void addPending(const QString& billNo, const QString& kh, const QList<Line>& lines,
                    double received, const QString& note = QString(),
                    const QString& sn2 = QString(), const QString& flag = QStringLiteral("xs")) {
        // Summed from the lines so that header and lines agree: G1 at 12 x 1 plus G2 at 8 x 4
        // gives 44. The received amount is taken as passed and may be more or less than this sum.
        double receivable = 0;
        for (const Line& l : lines) {
            // The factor column is the literal 1, so the same product goes into both amount
            // columns.
            ExecSql(
                "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
                "values (?,?,?,?,?,1,?,'录入员')",
                {billNo, l.goods, l.price, l.qty, l.price * l.qty, l.price * l.qty});
            receivable += l.price * l.qty;
        }
        // State 0 in sh_djzt makes the bill pending. Date, warehouse and handler are fixed because
        // the tests compare against them, and the discount starts at 0.
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
            "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,?,'100001','2024-05-06',?,?,0,'100002',?,'录入员',?,0,?,0,'现金')",
            {billNo, kh, receivable, received, note, sn2, flag});
    }

    // Can be called repeatedly, as the approval loop does: the new tab is built first, and the
    // assignment then destroys the previous one. The returned pointer stays owned by tab_ and dies
    // with the next call or with TearDown.
    SalesPendingTab* makeTab() {
        tab_ = std::make_unique<SalesPendingTab>();
        tab_->resize(1000, 700);
        tab_->show();
        tab_->runSearch();
        return tab_.get();
    }
    // In Qt, click() on a disabled button does nothing, so a test that expects an effect needs the
    // button enabled by then.
    void press(const char* name) { child<QPushButton>(tab_.get(), name)->click(); }
    // Bill numbers in the order the grid shows them, so comparing with a list checks the sorting
    // as well as the content.
    QStringList listed() const {
        QStringList out;
        for (int row : tab_->billGrid()->visibleRows())
            out << tab_->billGrid()->value(row, "gl_djh").toString();
        return out;
    }
    // Makes the bill the current row, which the delete and approve buttons work on. It is false
    // when the bill is not listed, hence the assertions around it.
    bool select(const QString& billNo) { return tab_->billGrid()->locate("gl_djh", billNo); }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // Sends a key press that carries the whole text, because QLineEdit emits textEdited for typed
    // input but not for setText. One event with key code 0 is enough to insert several characters.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }

    // What an approval through "审核数据" showed and did.
    struct Approval {
        QStringList shown;  // the dialog's fields as shown: number .. note
        int differenceAsked = 0;
        QStringList captions;  // the difference dialog's visible choices
        // Taken right after the OK click, before the handler rejects a dialog that is still up.
        bool stayedOpen = false;
    };
    // Approves the selected bill with that received amount (and note, unless null); the
    // difference dialog, when it comes, is answered "yfk", "yh", "qk" or "cancel".
    Approval approve(double received, const QString& note, const QString& difference) {
        Approval a;
        // The same handler serves both windows. Clicking OK in the approval dialog may open the
        // difference dialog, and the handler is then entered a second time while the first call is
        // still inside click().
        SetModalHandler([&](QDialog* d) {
            // The handler stands in for the modal loop, so it shows the dialog itself. Without
            // this the isVisible checks below would be false for every child widget.
            d->show();
            if (d == F_Spxs_Check) {
                // The fields are read before anything is changed, so they hold what the tab loaded
                // from the bill. Their order here is the order a test lists them in.
                for (const char* f : {"lsn", "lrq", "luser", "lysje", "lkh", "lck", "lczy", "lsn2"})
                    a.shown << child<QLabel>(d, f)->text();
                a.shown << QString::number(child<QDoubleSpinBox>(d, "tssje")->value())
                        << child<QLineEdit>(d, "tnote")->text();
                child<QDoubleSpinBox>(d, "tssje")->setValue(received);
                // Null and empty differ here: a null note leaves the bill's own note in the box,
                // while an empty one would clear it.
                if (!note.isNull()) child<QLineEdit>(d, "tnote")->setText(note);
                // Returns only after a difference dialog has been answered, so visibility on the
                // next line already reflects that answer.
                child<QPushButton>(d, "btnOK")->click();
                a.stayedOpen = d->isVisible();
                if (d->isVisible()) d->reject();
            } else if (d->objectName() == "F_Spxs_Save_Cecl") {
                ++a.differenceAsked;
                // Collects only the options on offer. With 20 short there are three of them; with
                // 20 too much the approval test expects two.
                for (const char* r : {"rYfk", "rYh", "rQk"})
                    if (child<QRadioButton>(d, r)->isVisible())
                        a.captions << child<QRadioButton>(d, r)->text();
                if (difference == "cancel") {
                    child<QPushButton>(d, "btnCancel")->click();
                } else {
                    // Builds the button's name from the answer: "yfk" becomes "rYfk" and "yh"
                    // becomes "rYh". The temporary byte array lives until the end of the full
                    // expression, so the pointer is valid during the lookup.
                    child<QRadioButton>(d, ("r" + difference.left(1).toUpper() + difference.mid(1))
                                               .toLatin1()
                                               .constData())
                        ->click();
                    child<QPushButton>(d, "btnOK")->click();
                }
            } else {
                // A window nobody expected fails the test but is still rejected, so the code that
                // opened it gets a result and can go on.
                ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
                d->reject();
            }
            return d->result();
        });
        press("btnCheck");
        // The handler refers to a and to the parameters of this call, so it must be gone before
        // they are.
        SetModalHandler(nullptr);
        return a;
    }

    std::unique_ptr<SalesPendingTab> tab_;
};

TEST_F(SalesPendingTabTest, SearchListsOnlyPendingSalesBills) {
    addPending("XS240506000001", "100002", {{"G1", 12, 2}}, 0);
    addPending("XS240506000002", "100003", {{"G1", 12, 1}, {"G2", 8, 4}}, 10, "送货上门");
    addPending("XS240506000003", "100002", {{"G2", 8, 1}}, 0);
    // Neither an approved sale nor a pending purchase bill is listed.
    addPending("XS240506000004", "100002", {{"G2", 8, 1}}, 0);
    // The bill is inserted as pending and then approved by hand, so it differs from the listed
    // ones in its state and not in its other data.
    ExecSql("update jxc_shdj set sh_djzt=1 where gl_djh='XS240506000004'");
    addPending("CJ240506000001", "100002", {{"G2", 5, 1}}, 0, {}, {}, "cj");
    makeTab();

    struct Case {
        QString customer;
        QString key;
        QStringList bills;  // newest first
    };
    // Customer and key narrow the list together: 6000001 is the tail of a bill of 100002, so it
    // finds that bill with 100002 but nothing with 王村. The blanks around 李家庄 must not matter, and
    // 全部客户 lists all three pending bills instead of looking for a customer of that name.
    const Case cases[] = {
        {"", "", {"XS240506000003", "XS240506000002", "XS240506000001"}},
        // A bill number finds that bill only.
        {"", "XS240506000002", {"XS240506000002"}},
        {"", "CJ240506000001", {}},
        {" 李家庄 ", "", {"XS240506000003", "XS240506000001"}},
        {"WCNZD", "", {"XS240506000002"}},
        {"100002", "6000001", {"XS240506000001"}},
        {"", "送货", {"XS240506000002"}},
        {"全部客户", "", {"XS240506000003", "XS240506000002", "XS240506000001"}},
        {"当前客户", "000003", {"XS240506000003"}},
        {"王村", "6000001", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.customer + "|" + c.key).toStdString());
        child<QLineEdit>(tab_.get(), "tKhName")->setText(c.customer);
        child<QLineEdit>(tab_.get(), "tchkKey")->setText(c.key);
        press("btnQuery");
        EXPECT_EQ(listed(), c.bills);
        // The newest bill becomes current after a search. For an empty list value(0) yields an
        // empty string, so the tab must then report no pending bill.
        EXPECT_EQ(tab_->pendingBillNo(), c.bills.value(0));
        EXPECT_EQ(tab_->billGrid()->footerText(0), "记录数：" + QString::number(c.bills.size()));
    }

    // The bill found shows its customer, its lines and the pending figures.
    child<QLineEdit>(tab_.get(), "tKhName")->clear();
    child<QLineEdit>(tab_.get(), "tchkKey")->setText("XS240506000002");
    press("btnQuery");
    EXPECT_EQ(child<QLabel>(tab_.get(), "lKh")->text(), "王村农资店");
    EXPECT_EQ(tab_->pendingWarehouseKey(), "100001");
    DataGrid* lines = tab_->lineGrid();
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->value(lines->visibleRows()[1], "g_name").toString(), "玉米种子");
    DataGrid* bills = tab_->billGrid();
    const int row = bills->visibleRows().first();
    // The open amount is the receivable less the received: 12 + 32 - 10 = 34.
    EXPECT_DOUBLE_EQ(bills->value(row, "wfje").toDouble(), 34);
    EXPECT_EQ(bills->value(row, "u_name").toString(), "张三");
    EXPECT_EQ(bills->gridModel()->columns().at(2).caption, "客户名称");
    EXPECT_EQ(bills->gridModel()->columns().at(4).caption, "应收金额");
}

TEST_F(SalesPendingTabTest, CustomerChooserFillsTheSearchBox) {
    addPending("XS240506000001", "100002", {{"G1", 12, 2}}, 0);
    addPending("XS240506000002", "100003", {{"G1", 12, 1}}, 0);
    makeTab();
    auto* customer = child<QLineEdit>(tab_.get(), "tKhName");
    // 历城 occurs only in the address of 100003, so the chooser has to match on more than the name,
    // and its one row is what btnKhOK then takes.
    type(customer, "历城");
    ASSERT_TRUE(tab_->chooserOpen());
    ASSERT_EQ(child<DataGrid>(tab_.get(), "gridKh")->rowCount(), 1);
    press("btnKhOK");
    EXPECT_FALSE(tab_->chooserOpen());
    EXPECT_EQ(customer->text(), "王村农资店");
    EXPECT_EQ(listed(), QStringList{"XS240506000002"});

    press("btnKh");
    ASSERT_TRUE(tab_->chooserOpen());
    child<QCheckBox>(tab_.get(), "chkAll")->click();
    EXPECT_EQ(customer->text(), "全部客户");
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(SalesPendingTabTest, DeleteBillAsksAndRemovesHeaderAndLines) {
    addPending("XS240506000001", "100002", {{"G1", 12, 2}}, 0);
    addPending("XS240506000002", "100003", {{"G1", 12, 1}, {"G2", 8, 4}}, 0);
    makeTab();
    ASSERT_TRUE(select("XS240506000002"));
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    press("btnDelete");
    // Three lines are one of the first bill and two of the second; after the answer No all of them
    // must still be there.
    EXPECT_EQ(count("jxc_shsp"), 3);

    prompts.answer(PromptAnswer::Yes);
    press("btnDelete");
    EXPECT_EQ(prompts.texts().last(), "您确定要删除“待审核”单据吗！");
    EXPECT_EQ(count("jxc_shdj", "gl_djh='XS240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='XS240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='XS240506000001'"), 1);
    EXPECT_EQ(listed(), QStringList{"XS240506000001"});
    // The remaining bill has become current, so the line grid shows its single line and nothing of
    // the deleted bill.
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SalesPendingTabTest, DeleteLineRecomputesReceivableAndTheLastLineRemovesTheBill) {
    addPending("XS240506000001", "100002", {{"G1", 12, 2}}, 0);
    // Receivable 44 with 30 already received. Removing G2 takes away 32, which leaves 12, below
    // the received amount.
    addPending("XS240506000002", "100003", {{"G1", 12, 1}, {"G2", 8, 4}}, 30);
    makeTab();
    ASSERT_TRUE(select("XS240506000002"));
    ASSERT_TRUE(tab_->lineGrid()->locate("g_sn", "G2"));
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    press("btnDelGoods");
    EXPECT_EQ(prompts.texts().last(), "您确定要删除当前选中的商品吗！");
    EXPECT_EQ(count("jxc_shsp", "gl_djh='XS240506000002'"), 1);
    // Only the receivable is recomputed. The received amount stays at 30 even though it now
    // exceeds the 12.
    EXPECT_EQ(value("select sh_yfje||'|'||sh_sfje from jxc_shdj where gl_djh='XS240506000002'"),
              "12.0|30.0");
    EXPECT_EQ(tab_->pendingBillNo(), "XS240506000002");

    // G1 is now the bill's last line, so deleting it has to take the header along and not leave a
    // bill without goods.
    prompts.answer(PromptAnswer::Yes);
    press("btnDelGoods");
    EXPECT_EQ(count("jxc_shdj", "gl_djh='XS240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='XS240506000002'"), 0);
    EXPECT_EQ(listed(), QStringList{"XS240506000001"});
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SalesPendingTabTest, LineCommandsGoThroughTheSalesDoorsAndRecomputeTheReceivable) {
    addPending("XS240506000001", "100002", {{"G1", 12, 2}}, 0);
    makeTab();
    EXPECT_FALSE(child<QPushButton>(tab_.get(), "btnAddGoods")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(tab_.get(), "btnModiGoods")->isEnabled());

    QString pickerMode, editMode;
    qint64 editedLine = 0;
    // Plays the goods picker: it notes the mode in force while it is open and writes a line of 8 x
    // 3 = 24 under the bill the host reports. The header is left alone, since recomputing it is
    // the tab's task.
    SalesDoors::picker = [&] {
        pickerMode = lineEditMode;
        ExecSql(
            "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
            "values (?,'G2',8,3,24,1,24,'admin')",
            {PendingSalesTabHost()->pendingBillNo()});
    };
    // Plays the line editor, changing the line whose id the host reports to 15 x 2 = 30.
    SalesDoors::lineEdit = [&] {
        editMode = lineEditMode;
        editedLine = PendingSalesTabHost()->currentPendingLineId();
        ExecSql("update jxc_shsp set sh_dj=15,sh_sl=2,sh_zje=30 where id=?", {editedLine});
    };
    // The doors were set after the tab was built, while its buttons were off, so a search comes
    // between setting the doors and the first press.
    press("btnQuery");
    press("btnAddGoods");
    EXPECT_EQ(pickerMode, "sh");
    // The mode is set only for the time the door is open; a value left behind would reach the next
    // window that reads it.
    EXPECT_TRUE(lineEditMode.isEmpty());
    // The old line of 12 x 2 = 24 plus the picked 24.
    EXPECT_DOUBLE_EQ(value("select sh_yfje from jxc_shdj").toDouble(), 48);

    // The bill has two lines by now, so the one to edit is made current explicitly.
    ASSERT_TRUE(tab_->lineGrid()->locate("g_sn", "G1"));
    press("btnModiGoods");
    EXPECT_EQ(editMode, "5");
    EXPECT_EQ(editedLine, value("select id from jxc_shsp where g_sn='G1'").toLongLong());
    // The edited G1 line counts 30 instead of 24, and with G2's 24 the receivable is 54. The grid
    // must show the new sum too, not just the table.
    EXPECT_DOUBLE_EQ(value("select sh_yfje from jxc_shdj").toDouble(), 54);
    EXPECT_DOUBLE_EQ(tab_->billGrid()->value(tab_->billGrid()->currentRow(), "sh_yfje").toDouble(),
                     54);
}

TEST_F(SalesPendingTabTest, ApprovalPostsTheSaleBySettlement) {
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    struct Case {
        double received;
        const char* difference;         // answer of the difference dialog; "" when none is expected
        QStringList captions;           // choices offered
        double lsYfje, lsSfje, lsYhje;  // posted header
        double shYfje, shSfje, shYhje;  // pending header afterwards
        double lwjeMove;                // what the customer owes
        // Expected number of lines under goods number 00000000 with an amount of -20, the form in
        // which a granted discount is posted.
        int discountLines;
        // Expected number of jxc_khfk rows of -20, written when the difference is taken from the
        // customer's prepayment.
        int prepaymentRows;
        bool reminder;  // the reminder date is written
    };
    // Each bill is worth 10 x 6 + 5 x 8 = 100, with 90 received while pending. With 80 received,
    // "yh" posts 80 due, 80 paid and 20 discount, and the customer owes nothing. "qk" posts 100
    // due and 80 paid, so 20 is owed. "yfk" posts 100 and 100, and the 20 moves the customer's
    // balance through a prepayment row.
    const Case cases[] = {
        // Receiving the receivable: no question, the pending received amount stays.
        {100, "", {}, 100, 100, 0, 100, 90, 0, 0, 0, 0, false},
        {80,
         "yh",
         {"从客户预付款中扣除20.00元", "该单据对用户优惠20.00元", "该单据客户欠款20.00元"},
         80,
         80,
         20,
         80,
         80,
         20,
         0,
         1,
         0,
         false},
        {80,
         "qk",
         {"从客户预付款中扣除20.00元", "该单据对用户优惠20.00元", "该单据客户欠款20.00元"},
         100,
         80,
         0,
         100,
         90,
         0,
         20,
         0,
         0,
         true},
        {80,
         "yfk",
         {"从客户预付款中扣除20.00元", "该单据对用户优惠20.00元", "该单据客户欠款20.00元"},
         100,
         100,
         0,
         100,
         90,
         0,
         20,
         0,
         1,
         false},
        // Overpaid and kept as our gain: both pending amounts and the sale's receivable
        // become the received amount; the customer owes nothing more or less.
        {120,
         "qk",
         {"该单据客户预存20.00元", "该单据我方得利20.00元"},
         120,
         120,
         0,
         120,
         120,
         0,
         0,
         0,
         0,
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.received).toStdString() + " " + c.difference);
        // The counter is padded to four digits, giving XS240506000001, XS240506000002 and so on.
        // Every case needs its own number because the bills posted earlier stay in the tables.
        const QString bill = QString("XS24050600%1").arg(++n, 4, 10, QChar('0'));
        addPending(bill, "100002", {{"G1", 10, 6}, {"G2", 5, 8}}, 90, "原备注", "P-7");
        // The balance adds up over the cases, reaching 20 after "qk" and 40 after "yfk", so each
        // case checks the movement and not the total.
        const double lwje = value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble();
        makeTab();
        ASSERT_TRUE(select(bill));
        // Emptied so that a date left by an earlier case cannot satisfy the check further down.
        collectionReminderDate.clear();
        const Approval a = approve(c.received, QString(), c.difference);
        EXPECT_EQ(a.shown, (QStringList{bill, "2024-05-06", "张三", "￥100.00", "李家庄合作社",
                                        "主仓库", "录入员", "P-7", "90", "原备注"}));
        EXPECT_EQ(a.differenceAsked, c.captions.isEmpty() ? 0 : 1);
        EXPECT_EQ(a.captions, c.captions);
        EXPECT_FALSE(a.stayedOpen);
        // The joined text covers the whole header in one comparison. The reminder date is wrapped
        // in coalesce because one null operand would turn the entire concatenation into null.
        EXPECT_EQ(value("select ls_yfje||'|'||ls_sfje||'|'||ls_yhje||'|'||ls_note||'|'||a_name||'|'"
                        "||kh_sn||'|'||ls_xsrq||'|'||coalesce(ls_ckrq,'') from jxc_lsxsd "
                        "where gl_djh=?",
                        {bill}),
                  QStringList({QString::number(c.lsYfje, 'f', 1), QString::number(c.lsSfje, 'f', 1),
                               QString::number(c.lsYhje, 'f', 1), "原备注", "录入员", "100002",
                               "2024-05-06", c.reminder ? today : QString()})
                      .join('|'));
        // The global date is set whenever the difference was asked about, whatever the answer,
        // while ls_ckrq in the posted header is filled for "qk" alone.
        if (!c.captions.isEmpty()) {
            EXPECT_EQ(collectionReminderDate, today);
        }
        EXPECT_EQ(
            value("select sh_djzt||'|'||sh_yfje||'|'||sh_sfje||'|'||sh_yhje from jxc_shdj "
                  "where gl_djh=?",
                  {bill}),
            QStringList({"1", QString::number(c.shYfje, 'f', 1), QString::number(c.shSfje, 'f', 1),
                         QString::number(c.shYhje, 'f', 1)})
                .join('|'));
        EXPECT_DOUBLE_EQ(
            value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble() - lwje,
            c.lwjeMove);
        EXPECT_EQ(count("jxc_lsxssp", "gl_djh=? and g_sn<>'00000000'", {bill}), 2);
        EXPECT_EQ(count("jxc_lsxssp", "gl_djh=? and g_sn='00000000' and ls_zje=-20", {bill}),
                  c.discountLines);
        EXPECT_EQ(count("jxc_khfk", "gl_djh=? and kf_fkje=-20", {bill}), c.prepaymentRows);
        EXPECT_FALSE(listed().contains(bill));
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SalesPendingTabTest, CancelledDifferenceWritesNothingAndKeepsTheDialogOpen) {
    addPending("XS240506000001", "100002", {{"G1", 10, 10}}, 0, "备注");
    makeTab();
    // The same bill serves both rounds, one short and one overpaid. That works because the
    // cancelled first attempt must leave it pending.
    for (double received : {80.0, 120.0}) {
        SCOPED_TRACE(received);
        const Approval a = approve(received, "改过的备注", "cancel");
        EXPECT_EQ(a.differenceAsked, 1);
        EXPECT_TRUE(a.stayedOpen);
        EXPECT_EQ(count("jxc_lsxsd"), 0);
        EXPECT_EQ(count("jxc_lsxssp"), 0);
        EXPECT_EQ(count("jxc_xjyh"), 0);
        // The note typed into the dialog must not reach the bill, so the old 备注 is expected along
        // with the untouched state and amounts.
        EXPECT_EQ(value("select sh_djzt||'|'||sh_note||'|'||sh_yfje||'|'||sh_sfje from jxc_shdj"),
                  "0|备注|100.0|0.0");
        EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble(), 0);
        EXPECT_EQ(listed(), QStringList{"XS240506000001"});
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SalesPendingTabTest, ApprovalNeedsAPendingBill) {
    makeTab();
    int shown = 0;
    // Counts any dialog at all. With an empty list the approve button must not open one.
    SetModalHandler([&](QDialog*) {
        ++shown;
        return int(QDialog::Rejected);
    });
    press("btnCheck");
    EXPECT_EQ(shown, 0);
    // A bill approved elsewhere meanwhile is refused with a message, nothing posted twice.
    addPending("XS240506000001", "100002", {{"G1", 10, 10}}, 100);
    tab_->runSearch();
    // Changed behind the tab's back: the grid still lists the bill as pending, so the refusal has
    // to come from reading the state again at approval.
    ExecSql("update jxc_shdj set sh_djzt=1");
    test::ScriptedPrompts prompts;
    const Approval a = approve(100, QString(), "");
    // The approval dialog did not come up, so the handler recorded nothing and value(0) yields an
    // empty string.
    EXPECT_EQ(a.shown.value(0), "");
    EXPECT_FALSE(a.stayedOpen);
    EXPECT_EQ(count("jxc_lsxsd"), 0);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(prompts.texts(), QStringList{"该单据已不是“未审核”状态，不能审核！"});
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SalesPendingTabTest, RegisteredTabIsThePendingSalesHostWhileItLives) {
    // Cleared first so that the door found below is certain to come from the registration call.
    SalesDoors::makePendingTab = nullptr;
    RegisterSpxsPendingTab();
    ASSERT_TRUE(static_cast<bool>(SalesDoors::makePendingTab));
    QWidget parent;
    QWidget* tab = SalesDoors::makePendingTab(&parent);
    auto* sales = qobject_cast<SalesPendingTab*>(tab);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(tab->parent(), &parent);
    // The cast converts to the host base before comparing, since a base class pointer may hold
    // another address than the pointer to the whole object.
    EXPECT_EQ(PendingSalesTabHost(), static_cast<PendingSalesHost*>(sales));
    // Deleted ahead of its parent. A QObject takes itself off the parent's child list on
    // destruction, so parent will not delete it again.
    delete tab;
    EXPECT_EQ(PendingSalesTabHost(), nullptr);
    SalesDoors::makePendingTab = nullptr;
}

}  // namespace
