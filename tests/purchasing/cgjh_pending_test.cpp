/*
 * Drives the tab that lists unapproved purchase bills by pressing its named buttons and typing
 * into its boxes, then compares the widgets with the rows left in the database. The fixture seeds
 * goods, suppliers and a user, writes pending bills straight into the header and line tables, and
 * builds a tab that has already searched. Modal dialogs are answered by a handler installed
 * beforehand, and prompts by scripted answers, so a button press returns only when the whole
 * command is over. The tests share global state with the tab (the purchase doors, the line edit
 * mode, the dialog pointers), which is reset around each test.
 */
#include "cgjh_pending.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "books.h"
#include "cgjh_check.h"
#include "cgjh_host.h"
#include "cgjh_save.h"
#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"

using namespace jxc;
using jxc::test::child;

namespace {

// One goods line of a pending bill. The goods number should be one seeded in SetUp, G1 or G2, for
// a test that expects a goods name.
struct Line {
    QString goods;
    double price;
    double qty;
};

// Fixture for the pending tab. It holds the tab and, in one test, the window around it, and offers
// helpers that act through the widgets rather than through the tab's internals.
class PendingTabTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // Differs on purpose from the "录入员" stored in the pending bills, so the approval test can
        // tell whether a posted bill carries the name of its entry or of the current operator.
        curAdminName = QStringLiteral("admin");
        lineEditMode.clear();
        // Null doors are the starting point; a test that wants the add and modify commands enabled
        // installs its own and searches again.
        PurchaseDoors::picker = nullptr;
        PurchaseDoors::pendingLineEdit = nullptr;
        // Only the goods rows are added here. The warehouse "主仓库", which the bills name by number
        // 100001, is not inserted by this fixture's SetUp, so it has to come from the base account
        // set.
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_jj,g_sj,"
            "g_pjjj,g_scjj,g_cgpl,g_xspl,g_tjsp,g_jy,gc_sn) values "
            "('G1','复合肥','FHF','袋','50kg','',0,10,12,0,0,0,0,0,0,''),"
            "('G2','玉米种子','YMZZ','包','1kg','',0,5,8,0,0,0,0,0,0,'')");
        // The two suppliers differ in name, short code, phone and address, so a search by one of
        // these can match exactly one of them.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_tele,ghs_address,ghs_lwje,"
            "ghs_default,ghs_pl,ghs_forbid,ghs_lwje2) values "
            "('100002','绿丰种业','LFZY','0371-1','郑州',0,0,0,0,0),"
            "('100003','金土地农资','JTDNZ','0371-2','开封',0,0,0,0,0)");
        // The user number 100002 is the one addPending writes into the header; the tests expect it
        // to be shown as "张三".
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
            "('100002','张三','ZS',1,0,0,1,0)");
    }
    void TearDown() override {
        // Handlers and doors are lambdas that capture locals of the test by reference. They must
        // be dropped here, because those locals are gone once the test body has returned.
        SetModalHandler(nullptr);
        PurchaseDoors::picker = nullptr;
        PurchaseDoors::pendingLineEdit = nullptr;
        lineEditMode.clear();
        // The tab goes before the window. When it sits in window_ it is also a Qt child of it, so
        // destroying the window first would delete the tab and leave tab_ to delete it a second
        // time.
        tab_.reset();
        window_.reset();
        // The comma operator binds weaker than delete, so this deletes the dialog and then clears
        // the global. Without the clearing, the next test would find a dangling pointer; deleting
        // a null pointer does nothing.
        delete F_Cgjh_Check, F_Cgjh_Check = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        AccountSetTest::TearDown();
    }

    // A pending bill as the pending save leaves it; the payable is the sum of its lines.
    void addPending(const QString& billNo, const QString& ghs, const QList<Line>& lines,
                    double paid, const QString& note = QString(), const QString& sn2 = QString()) {
        double payable = 0;
        for (const Line& l : lines) {
            ExecSql(
                "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
                "values (?,?,?,?,?,0,0,'录入员')",
                {billNo, l.goods, l.price, l.qty, l.price * l.qty});
            payable += l.price * l.qty;
        }
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
            "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,?,'100001','2024-05-06',?,?,0,'100002',?,'录入员',?,0,'cj',0,'现金')",
            {billNo, ghs, payable, paid, note, sn2});
    }

    // Replaces the current tab: the new one is built before the old one is destroyed, and pointers
    // to the old tab or its grids are invalid afterwards. Bills must be written before this call,
    // or be followed by another runSearch, to appear in the list.
    CgjhPendingTab* makeTab() {
        tab_ = std::make_unique<CgjhPendingTab>();
        tab_->resize(1000, 700);
        tab_->show();
        tab_->runSearch();
        return tab_.get();
    }
    // QPushButton::click does nothing on a disabled button, so a press also shows that a disabled
    // command has no effect.
    void press(const char* name) { child<QPushButton>(tab_.get(), name)->click(); }
    // Bill numbers in the order the grid displays them, which lets the tests check sorting as well
    // as content.
    QStringList listed() const {
        QStringList out;
        for (int row : tab_->billGrid()->visibleRows())
            out << tab_->billGrid()->value(row, "gl_djh").toString();
        return out;
    }
    // Callers wrap this in ASSERT_TRUE, since going on with another bill current would make the
    // later checks meaningless.
    bool select(const QString& billNo) { return tab_->billGrid()->locate("gl_djh", billNo); }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // Types text into a box as the keyboard does (validator and edit signals included).
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // The whole text travels in one key event with no key code, so the validator judges it as
        // one insertion: "绿#" is refused completely and does not leave "绿" behind. Unlike setText,
        // this path also emits textEdited.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }

    // What an approval through "审核数据" showed and did.
    struct Approval {
        QStringList shown;  // the dialog's fields as shown: number .. note
        // A count rather than a flag, so that being asked twice would show up as an error.
        int differenceAsked = 0;
        QString discountCaption;
        bool stayedOpen = false;
    };
    // Approves the selected bill with that paid amount (and note, unless null); the
    // difference dialog, when it comes, is answered "yfk", "yh", "qk" or "cancel".
    Approval approve(double paid, const QString& note, const QString& difference) {
        Approval a;
        SetModalHandler([&](QDialog* d) {
            d->show();
            if (d == F_Cgjh_Check) {
                // The fields are read before anything is changed below, since they are compared
                // with what the dialog offered. The result has ten entries: eight labels, the paid
                // amount and the note.
                for (const char* f :
                     {"lsn", "lrq", "lghs", "lck", "luser", "lczy", "lyfje", "lsn2"})
                    a.shown << child<QLabel>(d, f)->text();
                a.shown << QString::number(child<QDoubleSpinBox>(d, "tsfje")->value())
                        << child<QLineEdit>(d, "tnote")->text();
                child<QDoubleSpinBox>(d, "tsfje")->setValue(paid);
                // A null string keeps the note the dialog offers, while an empty but non-null
                // string would clear it.
                if (!note.isNull()) child<QLineEdit>(d, "tnote")->setText(note);
                child<QPushButton>(d, "btnOK")->click();
                // Read after the click has returned, when a nested difference dialog has already
                // been answered. The dialog must be rejected afterwards if it is still visible, as
                // no user is there to close it.
                a.stayedOpen = d->isVisible();
                if (d->isVisible()) d->reject();
            } else if (d->objectName() == "F_Cgjh_Save_Cecl") {
                ++a.differenceAsked;
                a.discountCaption = child<QRadioButton>(d, "rYh")->text();
                if (difference == "cancel") {
                    child<QPushButton>(d, "btnCancel")->click();
                } else {
                    // Builds the radio button's name from the answer by raising its first letter:
                    // "yfk" gives "rYfk" and "qk" gives "rQk". The temporary Latin-1 buffer lives
                    // until the end of the full expression, so the pointer is valid during the
                    // lookup.
                    child<QRadioButton>(d, ("r" + difference.left(1).toUpper() + difference.mid(1))
                                               .toLatin1()
                                               .constData())
                        ->click();
                    child<QPushButton>(d, "btnOK")->click();
                }
            } else {
                // An unplanned dialog fails the test but is still closed, so the run can go on.
                ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
                d->reject();
            }
            // Handed back as the outcome of the modal dialog, so the calling code sees the accept
            // or reject that the clicks produced.
            return d->result();
        });
        press("btnCheck");
        SetModalHandler(nullptr);
        return a;
    }

    std::unique_ptr<CgjhPendingTab> tab_;
    std::unique_ptr<QDialog> window_;  // a window the tab sits in, where a test needs one
};

// Runs supplier and key combinations against three pending bills, then looks closely at one result
// and at an empty one. Both conditions must hold: supplier "金土地" with key "6000001" finds nothing,
// because that key fits only a bill of the other supplier.
TEST_F(PendingTabTest, SearchBySupplierAndKeyListsOnlyPendingPurchaseBills) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    addPending("CJ240506000002", "100003", {{"G1", 10, 1}, {"G2", 5, 4}}, 10, "急用");
    addPending("CJ240506000003", "100002", {{"G2", 5, 1}}, 0);
    // Neither an approved bill nor a pending sales order is listed.
    addPending("CJ240506000004", "100002", {{"G2", 5, 1}}, 0);
    ExecSql("update jxc_shdj set sh_djzt=1 where gl_djh='CJ240506000004'");
    addPending("XS240506000001", "100002", {{"G2", 5, 1}}, 0);
    ExecSql("update jxc_shdj set sh_flag='xs' where gl_djh='XS240506000001'");
    makeTab();

    struct Case {
        QString supplier;
        QString key;
        QStringList bills;  // newest first
    };
    // The rows cover spaces around the supplier name, its short code and its number, and keys
    // taken from part of a bill number, from the note and from the warehouse name. The captions
    // "全部供货商" and "当前供货商" do not narrow the result by supplier here.
    const Case cases[] = {
        {"", "", {"CJ240506000003", "CJ240506000002", "CJ240506000001"}},
        // A bill number with an empty supplier box finds that bill only.
        {"", "CJ240506000002", {"CJ240506000002"}},
        {" 绿丰 ", "", {"CJ240506000003", "CJ240506000001"}},
        {"JTDNZ", "", {"CJ240506000002"}},
        {"100002", "6000001", {"CJ240506000001"}},
        {"", "急用", {"CJ240506000002"}},
        {"", "主仓库", {"CJ240506000003", "CJ240506000002", "CJ240506000001"}},
        {"全部供货商", "", {"CJ240506000003", "CJ240506000002", "CJ240506000001"}},
        {"当前供货商", "000003", {"CJ240506000003"}},
        {"金土地", "6000001", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.supplier + "|" + c.key).toStdString());
        child<QLineEdit>(tab_.get(), "tGhsName")->setText(c.supplier);
        child<QLineEdit>(tab_.get(), "tchkKey")->setText(c.key);
        press("btnQuery");
        EXPECT_EQ(listed(), c.bills);
        // The first bill found becomes the current one. For an empty result value(0) gives an
        // empty string, so this also requires that no bill is current then.
        EXPECT_EQ(tab_->pendingBillNo(), c.bills.value(0));
        EXPECT_EQ(tab_->billGrid()->footerText(0), "记录数：" + QString::number(c.bills.size()));
    }

    // The bill found shows its supplier, its lines and the pending figures.
    child<QLineEdit>(tab_.get(), "tGhsName")->clear();
    child<QLineEdit>(tab_.get(), "tchkKey")->setText("CJ240506000002");
    press("btnQuery");
    EXPECT_EQ(child<QLabel>(tab_.get(), "lGhs")->text(), "金土地农资");
    DataGrid* lines = tab_->lineGrid();
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->value(lines->visibleRows()[1], "g_name").toString(), "玉米种子");
    DataGrid* bills = tab_->billGrid();
    const int row = bills->visibleRows().first();
    // The unpaid amount is 30 − 10 = 20, from lines of 10 × 1 and 5 × 4 with 10 paid.
    EXPECT_DOUBLE_EQ(bills->value(row, "wfje").toDouble(), 20);
    EXPECT_EQ(bills->value(row, "ck_name").toString(), "主仓库");
    EXPECT_EQ(bills->value(row, "u_name").toString(), "张三");
    // The status "未审核" is drawn in red, other cells are not.
    const int statusCol = bills->columnOf("status");
    const QModelIndex status = bills->gridModel()->index(0, statusCol);
    EXPECT_EQ(status.data().toString(), "未审核");
    EXPECT_TRUE(status.data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(bills->gridModel()->index(0, 0).data(Qt::ForegroundRole).isValid());

    // Nothing found: no lines, no supplier, no line commands.
    child<QLineEdit>(tab_.get(), "tchkKey")->setText("不存在");
    press("btnQuery");
    EXPECT_EQ(bills->rowCount(), 0);
    EXPECT_EQ(lines->rowCount(), 0);
    EXPECT_TRUE(child<QLabel>(tab_.get(), "lGhs")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(tab_.get(), "btnDelGoods")->isEnabled());
}

// Moving the current row alone has to refresh the lines, the supplier label and the values offered
// to other windows; no search button is pressed in between.
TEST_F(PendingTabTest, ClickingAnotherBillShowsItsLines) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    addPending("CJ240506000002", "100003", {{"G1", 10, 1}, {"G2", 5, 4}}, 10);
    makeTab();
    ASSERT_EQ(tab_->pendingBillNo(), "CJ240506000002");
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 2);
    ASSERT_TRUE(select("CJ240506000001"));
    EXPECT_EQ(tab_->pendingBillNo(), "CJ240506000001");
    EXPECT_EQ(tab_->pendingWarehouseKey(), "100001");
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(tab_.get(), "lGhs")->text(), "绿丰种业");
    // The bill has a single line, so this query can only return the id that the tab should report
    // as current.
    const qint64 id = value("select id from jxc_shsp where gl_djh='CJ240506000001'").toLongLong();
    EXPECT_EQ(tab_->currentPendingLineId(), id);
}

// Covers the ways to choose a supplier: typing and OK, the two check boxes, and a double click.
// Each must close the choice and search again without a press on the query button.
TEST_F(PendingTabTest, SupplierChooserFillsTheSearchBox) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    addPending("CJ240506000002", "100003", {{"G1", 10, 1}}, 0);
    makeTab();
    auto* supplier = child<QLineEdit>(tab_.get(), "tGhsName");

    // Typing opens the chooser and filters it by name, short code, code, phone, address.
    type(supplier, "开封");
    ASSERT_TRUE(tab_->chooserOpen());
    auto* grid = child<DataGrid>(tab_.get(), "gridGhs");
    ASSERT_EQ(grid->rowCount(), 1);
    press("btnGhsOK");
    EXPECT_FALSE(tab_->chooserOpen());
    EXPECT_EQ(supplier->text(), "金土地农资");
    EXPECT_EQ(listed(), QStringList{"CJ240506000002"});

    // Characters from "!" to "/", "?" and "@" cannot be typed.
    supplier->clear();
    type(supplier, "绿#");
    EXPECT_EQ(supplier->text(), "");
    type(supplier, "绿");
    EXPECT_EQ(supplier->text(), "绿");

    // The button opens it with both boxes cleared; each box fills the box and searches.
    struct Case {
        const char* box;
        QString text;
    };
    for (const Case& c : {Case{"chkAll", "全部供货商"}, Case{"chkCurrent", "当前供货商"}}) {
        // The typing just above can leave the chooser open, so it is closed to give each round the
        // same start.
        tab_->closeChooser();
        supplier->setText("绿丰种业");
        press("btnQuery");
        // Narrowing to one bill first makes the later result of two bills a proof that the check
        // box started a new search.
        ASSERT_EQ(listed().size(), 1);
        press("btnGhs");
        ASSERT_TRUE(tab_->chooserOpen());
        EXPECT_EQ(grid->rowCount(), 3);  // the built-in supplier and the two above
        EXPECT_FALSE(child<QCheckBox>(tab_.get(), "chkAll")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(tab_.get(), "chkCurrent")->isChecked());
        child<QCheckBox>(tab_.get(), c.box)->click();
        EXPECT_FALSE(tab_->chooserOpen());
        EXPECT_EQ(supplier->text(), c.text);
        EXPECT_EQ(listed().size(), 2);
    }

    // A double click on a supplier takes it as well.
    press("btnGhs");
    ASSERT_TRUE(grid->locate("ghs_name", "绿丰种业"));
    // Emitting the grid's signal stands in for the double click, so no mouse position has to be
    // worked out.
    emit grid->rowActivated(grid->currentRow());
    EXPECT_EQ(supplier->text(), "绿丰种业");
    EXPECT_EQ(listed(), QStringList{"CJ240506000001"});
}

// Refusing must leave both tables alone; agreeing must remove the header together with its lines
// and touch no other bill.
TEST_F(PendingTabTest, DeleteBillAsksAndRemovesHeaderAndLines) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    addPending("CJ240506000002", "100003", {{"G1", 10, 1}, {"G2", 5, 4}}, 0);
    makeTab();
    ASSERT_TRUE(select("CJ240506000002"));
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    press("btnDelete");
    EXPECT_EQ(count("jxc_shdj"), 2);
    EXPECT_EQ(count("jxc_shsp"), 3);

    prompts.answer(PromptAnswer::Yes);
    press("btnDelete");
    // Both prompts are recorded, the refused one too, which is why the same text is expected
    // twice.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"您确定要删除“待审核”单据吗！", "您确定要删除“待审核”单据吗！"}));
    EXPECT_EQ(count("jxc_shdj", "gl_djh='CJ240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000001'"), 1);
    EXPECT_EQ(listed(), QStringList{"CJ240506000001"});
    EXPECT_EQ(tab_->pendingBillNo(), "CJ240506000001");
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 1);

    // Deleting the last bill empties the list; then the command asks nothing.
    prompts.answer(PromptAnswer::Yes);
    press("btnDelete");
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 0);
    press("btnDelete");
    // Three prompts came from one refusal and two deletions. The fourth press found no current
    // bill and must not have asked.
    EXPECT_EQ(prompts.calls().size(), 3);
    EXPECT_BOOKS_BALANCED();
}

// The bill starts with a payable of 30 and 30 paid. Removing the 5 × 4 line brings the payable to
// 10, and removing the remaining line takes the header away too, so no bill is left without lines.
TEST_F(PendingTabTest, DeleteLineRecomputesPayableAndTheLastLineRemovesTheBill) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    addPending("CJ240506000002", "100003", {{"G1", 10, 1}, {"G2", 5, 4}}, 30);
    makeTab();
    ASSERT_TRUE(select("CJ240506000002"));
    DataGrid* lines = tab_->lineGrid();
    ASSERT_TRUE(lines->locate("g_sn", "G2"));
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    press("btnDelGoods");
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000002'"), 2);

    prompts.answer(PromptAnswer::Yes);
    press("btnDelGoods");
    EXPECT_EQ(prompts.texts().last(), "您确定要删除当前选中的商品吗！");
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000002' and g_sn='G1'"), 1);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000002'"), 1);
    // The payable follows the lines; the paid amount is left as it was.
    EXPECT_EQ(value("select sh_yfje||'|'||sh_sfje from jxc_shdj where gl_djh='CJ240506000002'"),
              "10.0|30.0");
    // The list is reopened on the same bill with the new figures.
    EXPECT_EQ(tab_->pendingBillNo(), "CJ240506000002");
    const int row = tab_->billGrid()->currentRow();
    EXPECT_DOUBLE_EQ(tab_->billGrid()->value(row, "sh_yfje").toDouble(), 10);
    EXPECT_EQ(lines->rowCount(), 1);

    prompts.answer(PromptAnswer::Yes);
    press("btnDelGoods");
    EXPECT_EQ(count("jxc_shdj", "gl_djh='CJ240506000002'"), 0);
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000002'"), 0);
    EXPECT_EQ(listed(), QStringList{"CJ240506000001"});
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ240506000001'"), 1);
    EXPECT_BOOKS_BALANCED();
}

// The doors here only write line rows, so a change of the header's payable can come only from the
// tab after the door returns. The sum goes from 20 to 20 + 15 = 35 on adding, then to 24 + 15 = 39
// on editing.
TEST_F(PendingTabTest, LineCommandsGoThroughTheDoorsAndRecomputeThePayable) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    // Without doors the add and modify commands stay disabled.
    makeTab();
    EXPECT_FALSE(child<QPushButton>(tab_.get(), "btnAddGoods")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(tab_.get(), "btnModiGoods")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(tab_.get(), "btnDelGoods")->isEnabled());
    press("btnAddGoods");
    EXPECT_EQ(count("jxc_shsp"), 1);

    QString pickerMode, pickerBill, editMode;
    qint64 editedLine = 0;
    // Mode and bill number are copied inside the door because the mode is set only while it runs;
    // the tab clears it again, as checked after the press. The bill is reached through
    // PendingHost(), not through the tab pointer.
    PurchaseDoors::picker = [&] {
        pickerMode = lineEditMode;
        pickerBill = PendingHost()->pendingBillNo();
        ExecSql(
            "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
            "values (?,'G2',5,3,15,0,0,'admin')",
            {pickerBill});
    };
    PurchaseDoors::pendingLineEdit = [&] {
        editMode = lineEditMode;
        editedLine = PendingHost()->currentPendingLineId();
        ExecSql("update jxc_shsp set sh_dj=12,sh_sl=2,sh_zje=24 where id=?", {editedLine});
    };
    // The buttons follow the doors only when the tab refreshes its state, so a new search is made
    // after installing them.
    press("btnQuery");
    ASSERT_TRUE(child<QPushButton>(tab_.get(), "btnAddGoods")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(tab_.get(), "btnModiGoods")->isEnabled());

    press("btnAddGoods");
    EXPECT_EQ(pickerMode, "2");
    EXPECT_EQ(pickerBill, "CJ240506000001");
    EXPECT_TRUE(lineEditMode.isEmpty());
    EXPECT_DOUBLE_EQ(value("select sh_yfje from jxc_shdj").toDouble(), 35);
    EXPECT_EQ(tab_->lineGrid()->rowCount(), 2);

    // The bill has two lines after the add, so the one to edit is made current explicitly.
    ASSERT_TRUE(tab_->lineGrid()->locate("g_sn", "G1"));
    const qint64 g1 = value("select id from jxc_shsp where g_sn='G1'").toLongLong();
    press("btnModiGoods");
    EXPECT_EQ(editMode, "5");
    EXPECT_EQ(editedLine, g1);
    EXPECT_TRUE(lineEditMode.isEmpty());
    EXPECT_DOUBLE_EQ(value("select sh_yfje from jxc_shdj").toDouble(), 39);
    EXPECT_DOUBLE_EQ(tab_->billGrid()->value(tab_->billGrid()->currentRow(), "sh_yfje").toDouble(),
                     39);
    // The line edited stays the current one.
    EXPECT_EQ(tab_->currentPendingLineId(), g1);
}

// Each case has a payable of 10 × 6 + 5 × 8 = 100 and a pending paid amount of 90, then approves
// with another amount. Only paying less than the payable brings up the difference dialog. The
// posted bill, the pending header and the supplier balance are checked separately, since they do
// not carry the same figures.
TEST_F(PendingTabTest, ApprovalPostsTheBillBySettlement) {
    struct Case {
        double paid;
        const char* difference;  // answer of the difference dialog; "" when none is expected
        int differenceAsked;
        double jYfje, jSfje, jYhje;     // posted header
        double shYfje, shSfje, shYhje;  // pending header afterwards
        double lwjeMove;                // supplier balance
        int discountLines;
    };
    // With 80 paid, the missing 20 is handled by the answer. As a discount it lowers the payable
    // to 80, adds one line of -20 and leaves the balance still. As debt it keeps the payable at
    // 100 and moves the balance by 80 − 100 = -20. Paying 120 asks nothing and moves the balance
    // by +20.
    const Case cases[] = {
        // Paying the payable leaves the pending paid amount as entered.
        {100, "", 0, 100, 100, 0, 100, 90, 0, 0, 0},
        {120, "", 0, 100, 120, 0, 100, 120, 0, 20, 0},
        {80, "yh", 1, 80, 80, 20, 80, 80, 20, 0, 1},
        {80, "qk", 1, 100, 80, 0, 100, 90, 0, -20, 0},
        // Taken from the prepayment: settled as a direct posting settles it, with a
        // prepayment row of -20.
        {80, "yfk", 1, 100, 100, 0, 100, 90, 0, -20, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.paid).toStdString() + " " + c.difference);
        // Pads the counter to four digits, so the first bill is CJ240506000001 and each case gets
        // a number of its own.
        const QString bill = QString("CJ24050600%1").arg(++n, 4, 10, QChar('0'));
        // Entered with 90 paid; the dialog offers that amount.
        addPending(bill, "100002", {{"G1", 10, 6}, {"G2", 5, 8}}, 90, "原备注", "P-7");
        // The cases share one supplier and their balance changes add up, so the movement is
        // measured from the value before each approval.
        const double lwje =
            value("select ghs_lwje from jxc_ghsxx where ghs_sn='100002'").toDouble();
        makeTab();
        ASSERT_TRUE(select(bill));
        const Approval a = approve(c.paid, QString(), c.difference);
        EXPECT_EQ(a.shown, (QStringList{bill, "2024-05-06", "绿丰种业", "主仓库", "张三", "录入员",
                                        "￥100.00", "P-7", "90", "原备注"}));
        EXPECT_EQ(a.differenceAsked, c.differenceAsked);
        if (c.differenceAsked) {
            EXPECT_EQ(a.discountCaption, "该单据对我方优惠20.00元");
        }
        EXPECT_FALSE(a.stayedOpen);
        EXPECT_EQ(count("jxc_jhd", "j_sn=?", {bill}), 1);
        // The amounts are compared as joined text in which real numbers keep one decimal, hence
        // the 'f', 1 formatting of the expected values. The operator must be the one who entered
        // the bill, not the current "admin".
        EXPECT_EQ(value("select j_yfje||'|'||j_sfje||'|'||j_yhje||'|'||j_note||'|'||a_name "
                        "from jxc_jhd where j_sn=?",
                        {bill}),
                  QStringList({QString::number(c.jYfje, 'f', 1), QString::number(c.jSfje, 'f', 1),
                               QString::number(c.jYhje, 'f', 1), "原备注", "录入员"})
                      .join('|'));
        EXPECT_EQ(value("select sh_djzt from jxc_shdj where gl_djh=?", {bill}), "1");
        EXPECT_EQ(value("select sh_yfje||'|'||sh_sfje||'|'||sh_yhje from jxc_shdj where gl_djh=?",
                        {bill}),
                  QStringList({QString::number(c.shYfje, 'f', 1), QString::number(c.shSfje, 'f', 1),
                               QString::number(c.shYhje, 'f', 1)})
                      .join('|'));
        EXPECT_DOUBLE_EQ(
            value("select ghs_lwje from jxc_ghsxx where ghs_sn='100002'").toDouble() - lwje,
            c.lwjeMove);
        // The goods number 00000000 marks the discount line, so it is left out here: the two real
        // goods lines must be posted whatever the settlement.
        EXPECT_EQ(count("jxc_jhsp", "j_sn=? and g_sn<>'00000000'", {bill}), 2);
        EXPECT_EQ(count("jxc_jhsp", "j_sn=? and g_sn='00000000' and jh_zje=-20", {bill}),
                  c.discountLines);
        EXPECT_EQ(count("jxc_ghsfk", "gl_djh=? and gf_fkje=-20", {bill}),
                  QString(c.difference) == "yfk" ? 1 : 0);
        // The approved bill leaves the pending list.
        EXPECT_FALSE(listed().contains(bill));
    }
    EXPECT_BOOKS_BALANCED();
}

// The payable is 100 and 80 is offered, so the difference is asked. Cancelling there must return
// to the approval dialog with no posting, and the note changed in that dialog must not reach the
// pending bill either.
TEST_F(PendingTabTest, CancelledDifferenceWritesNothingAndKeepsTheDialogOpen) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 10}}, 0, "备注");
    makeTab();
    const Approval a = approve(80, "改过的备注", "cancel");
    EXPECT_EQ(a.differenceAsked, 1);
    EXPECT_TRUE(a.stayedOpen);
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_EQ(count("jxc_xjyh"), 0);
    EXPECT_EQ(value("select sh_djzt||'|'||sh_note||'|'||sh_sfje from jxc_shdj"), "0|备注|0.0");
    EXPECT_EQ(value("select ghs_lwje from jxc_ghsxx where ghs_sn='100002'").toDouble(), 0);
    EXPECT_EQ(listed(), QStringList{"CJ240506000001"});
    EXPECT_BOOKS_BALANCED();
}

// Trimming has to come before cutting. Cutting first would spend two of the 64 places on the
// leading spaces and leave only 62 characters of the note. The posted bill, the pending header and
// the cash row must carry the same text.
TEST_F(PendingTabTest, ApprovalNoteIsTrimmedAndCutTo64Characters) {
    addPending("CJ240506000001", "100002", {{"G1", 10, 10}}, 100);
    makeTab();
    const QString note = QString(100, QChar(0x5907));  // 100 × "备"
    approve(100, "  " + note + "  ", "");
    EXPECT_EQ(value("select j_note from jxc_jhd"), note.left(64));
    EXPECT_EQ(value("select sh_note from jxc_shdj"), note.left(64));
    EXPECT_EQ(value("select xj_note from jxc_xjyh where gl_djh='CJ240506000001'"), note.left(64));
    EXPECT_BOOKS_BALANCED();
}

// Covers an approval with nothing selected, then one where the listed bill has lost its pending
// status since the search.
TEST_F(PendingTabTest, ApprovalNeedsAPendingBill) {
    makeTab();
    int shown = 0;
    SetModalHandler([&](QDialog* d) {
        ++shown;
        return int(QDialog::Rejected);
    });
    press("btnCheck");
    EXPECT_EQ(shown, 0);
    // A bill approved elsewhere meanwhile is refused with a message, nothing posted twice.
    addPending("CJ240506000001", "100002", {{"G1", 10, 10}}, 100);
    tab_->runSearch();
    // Changes the status behind the tab's back. The list still shows the bill, so the refusal has
    // to rest on the stored status and not on the row displayed.
    ExecSql("update jxc_shdj set sh_djzt=1");
    test::ScriptedPrompts prompts;
    const Approval a = approve(100, QString(), "");
    // No field was recorded, which means the approval dialog never came up.
    EXPECT_EQ(a.shown.value(0), "");
    EXPECT_FALSE(a.stayedOpen);
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_EQ(prompts.texts(), QStringList{"该单据已不是“未审核”状态，不能审核！"});
    EXPECT_BOOKS_BALANCED();
}

// Counts print previews opened by the view button, by activating a row and by the print button,
// then leaves through the exit button.
TEST_F(PendingTabTest, ViewPrintAndExitWorkOnTheList) {
    int previews = 0;
    SetModalHandler([&](QDialog* d) {
        // Other dialogs are rejected as well but not counted, so the count stands for previews
        // alone.
        if (qobject_cast<QPrintPreviewDialog*>(d)) ++previews;
        return int(QDialog::Rejected);
    });
    window_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(window_.get());
    // The tab needs a real window around it here, because exit is expected to close that window.
    // It is owned by tab_ and is a child of window_ at once, which TearDown resolves by releasing
    // the tab first.
    tab_ = std::make_unique<CgjhPendingTab>(window_.get());
    layout->addWidget(tab_.get());
    window_->show();
    tab_->runSearch();
    // An empty list previews nothing.
    press("btnView");
    press("btnPrint");
    EXPECT_EQ(previews, 0);

    addPending("CJ240506000001", "100002", {{"G1", 10, 2}}, 0);
    tab_->runSearch();
    press("btnView");
    EXPECT_EQ(previews, 1);
    // Activating a row, as a double click does, must open the same kind of preview as the button.
    emit tab_->billGrid()->rowActivated(tab_->billGrid()->currentRow());
    EXPECT_EQ(previews, 2);
    press("btnPrint");
    EXPECT_EQ(previews, 3);

    ASSERT_TRUE(window_->isVisible());
    press("btnExit");
    EXPECT_FALSE(window_->isVisible());
}

// Goes through the registered factory instead of building the tab directly, and checks that the
// global host pointer is cleared when the tab dies, so other windows cannot reach a deleted tab.
TEST_F(PendingTabTest, RegisteredTabIsThePendingHostWhileItLives) {
    // Cleared first, so that the check after the registration cannot pass on a factory set
    // earlier.
    PurchaseDoors::makePendingTab = nullptr;
    RegisterCgjhPendingTab();
    ASSERT_TRUE(static_cast<bool>(PurchaseDoors::makePendingTab));
    QWidget parent;
    QWidget* tab = PurchaseDoors::makePendingTab(&parent);
    ASSERT_NE(qobject_cast<CgjhPendingTab*>(tab), nullptr);
    EXPECT_EQ(tab->parent(), &parent);
    // The cast to the host interface matters: with several base classes, that part of the object
    // may lie at another address than the QWidget pointer.
    EXPECT_EQ(PendingHost(), static_cast<PendingPurchaseHost*>(qobject_cast<CgjhPendingTab*>(tab)));
    // Deleted by hand while the parent still lives. Qt takes a deleted child out of its parent's
    // list, so the parent does not delete it again.
    delete tab;
    EXPECT_EQ(PendingHost(), nullptr);
}

}  // namespace
