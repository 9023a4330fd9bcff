// The purchase line dialogs through their controls, with the purchase window and its
// pending tab played by fakes: the picker, the price dialog and its bill-number search,
// the line edits and quick new goods.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabWidget>

#include "cgjh_add.h"
#include "cgjh_goods_add.h"
#include "cgjh_host.h"
#include "cgjh_lines_logic.h"
#include "cgjh_modi.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "numbering.h"
#include "prompts.h"
#include "spxxgl_copy.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// Plays the purchase window for the dialogs. Its number and warehouse are plain fields, so a test
// can change them in mid-run, and the two counters let it check for exactly one notification,
// which catches a missing call as well as a doubled one.
struct FakeBillHost : PurchaseBillHost {
    QString no = QStringLiteral("CJ2405060001");
    QString ck = QStringLiteral("100001");
    int changed = 0;
    int focused = 0;
    QString billNo() const override { return no; }
    QString warehouseKey() const override { return ck; }
    void linesChanged() override { ++changed; }
    void focusHandler() override { ++focused; }
};

// Plays the pending tab. No bill and no line are selected until a test fills in no and lineId. Its
// warehouse differs from the one in FakeBillHost on purpose: a stock figure shown by a dialog then
// tells which host was asked.
struct FakePendingHost : PendingPurchaseHost {
    QString no;
    QString ck = QStringLiteral("100002");
    qint64 lineId = 0;
    int changed = 0;
    QString pendingBillNo() const override { return no; }
    QString pendingWarehouseKey() const override { return ck; }
    qint64 currentPendingLineId() const override { return lineId; }
    void pendingLinesChanged() override { ++changed; }
    void runSearch() override {}
};

// What the scripted price dialog enters before confirming.
struct Entry {
    QString qty;
    QString price;  // empty: keep the proposed price
};

// The dialogs are global windows that take their arguments from global strings, so nothing is
// private to one test. SetUp installs the fakes and the dialog registrations, and TearDown has to
// undo each of them or the next test starts in a leftover mode.
class CgjhDialogsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        // The class comes first because addGoods writes both its cid and its sn into each item,
        // and the sn is read back from the row created here.
        cid = AddGoodsClass(1, QStringLiteral("化肥"));
        classSn = GoodsClassByCid(cid).sn;
        // A second warehouse that is not the default. Tests use it to tell one warehouse's stock
        // from the total, and the quick goods test finds it in the list by its name.
        ExecSql("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values ('100002','二号库',0)");
        // The registered pointers refer to members of this fixture, so they are valid only while
        // the test object lives. TearDown takes them out again.
        SetPurchaseHost(&bill);
        SetPendingHost(&pending);
        RegisterCgjhLineDialogs();
    }
    void TearDown() override {
        // Replaced before anything else, because the handlers set by the tests capture locals of
        // the test body that no longer exist here. A dialog opened from now on is reported as a
        // failure instead of running such a handler.
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        // A test creates just the windows it needs. The pointers of the others are null, and
        // deleting null does nothing.
        for (QDialog* d :
             std::initializer_list<QDialog*>{F_Cgjh_Add, F_Cgjh_Sele, F_Cgjh_Sele_Search,
                                             F_Cgjh_Modi, F_Cgjh_Modi2, F_Cgjh_Goods_Add})
            delete d;
        // The globals must not keep pointing at the deleted windows, since the next test goes
        // through the same pointers.
        F_Cgjh_Add = nullptr;
        F_Cgjh_Sele = nullptr;
        F_Cgjh_Sele_Search = nullptr;
        F_Cgjh_Modi = nullptr;
        F_Cgjh_Modi2 = nullptr;
        F_Cgjh_Goods_Add = nullptr;
        F_Spxxgl_Copy = nullptr;  // owned by the quick goods window
        SetPurchaseHost(nullptr);
        SetPendingHost(nullptr);
        // These are the addresses of the static door functions. Each is set to an empty function,
        // and SetUp registers the line dialogs again for the next test.
        for (auto* door :
             {&PurchaseDoors::picker, &PurchaseDoors::lineEdit, &PurchaseDoors::pendingLineEdit,
              &PurchaseDoors::quickGoods, &PurchaseDoors::priceDialog})
            *door = {};
        RegisterQuickGoodsFollowUp("cgjh", {});
        RegisterQuickGoodsFollowUp("cgjh_add", {});
        // Openers and dialogs pass their mode, item, supplier and result through these strings. A
        // value left behind would steer the next test: a leftover callerTag of "cgjh_add", for
        // example, makes the line edit work on the scratch list.
        for (QString* g : {&openMode, &lineEditMode, &callerTag, &callerParam, &currentGoodsCode,
                           &currentSupplierCode, &currentBillNo, &purchasePriceMode, &dialogResult,
                           &billMode, &curAdminName, &autoGoodsCode, &PurchaseDoors::heldBillNo})
            g->clear();
        AccountSetTest::TearDown();
    }

    // The purchase prices differ so that a proposed price reveals its source: g_jj is 2, g_scjj is
    // 4 and g_pjjj is 5. The total goes into g_kc without any matching jxc_kcsp row. Tests add
    // those rows themselves, with other numbers, to tell total stock from warehouse stock.
    void addGoods(const QString& sn, int cgpl = 0, double total = 0) {
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_kc,g_scjj,"
            "g_cbj,g_cgpl,g_xspl,g_jy,g_pjjj,gc_cid,gc_sn,dw_name,ghs_sn) values "
            "(?,?,?,2,3,0,0,?,4,2,?,0,0,5,?,?,'袋','100001')",
            {sn, QString(QStringLiteral("商品") + sn), sn, total, cgpl, cid, classSn});
    }

    // Answers the price dialog with the entries in turn.
    void scriptPriceDialog(QList<Entry>* entries) {
        // The handler keeps the pointer, so the list must outlive every dialog opened while it is
        // installed. Each opening takes one entry off the front, which lets a test check
        // afterwards that all were used. With no entries left the dialog is cancelled.
        SetModalHandler([entries](QDialog* d) {
            auto* sele = qobject_cast<TF_Cgjh_Sele*>(d);
            EXPECT_NE(sele, nullptr) << d->objectName().toStdString();
            if (!sele || entries->isEmpty()) return int(QDialog::Rejected);
            // The same window serves one pick after another. Without this reset, an Accepted from
            // the previous pick would be returned again even if BtnOk refused the new input.
            sele->setResult(QDialog::Rejected);
            // Activation fills in the proposed price, so it has to run before the boxes are typed
            // into. An entry with an empty price keeps what was proposed here.
            sele->runActivate();
            const Entry e = entries->takeFirst();
            sele->quantityBox()->setText(e.qty);
            if (!e.price.isEmpty()) sele->priceBox()->setText(e.price);
            click(sele, "BtnOk");
            return sele->result();
        });
    }

    // Gives each line as code|price|quantity|amount in the order of insertion, so one comparison
    // covers content, order and number of lines. MoneyText drops trailing zeros: 2 at 7.5 for item
    // C reads "C|7.5|2|15".
    QStringList receiptLines(const QString& billNo) {
        QSqlQuery& q = OpenSelect(
            "select g_sn,jh_dj,jh_sl,jh_zje from jxc_jhsp where j_sn=? order by id", {billNo});
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                               MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble())}
                       .join("|");
        // q refers to a query that lives outside this function, so returning does not close it.
        // finish() releases the result set.
        q.finish();
        return out;
    }

    FakeBillHost bill;
    FakePendingHost pending;
    qint64 cid = 0;
    QString classSn;
};

// Each pick goes through the price dialog into the scratch list, and only BtnOk moves the lines to
// the receipt. The picks run C, A, D, which is not alphabetical, so the final order must come from
// the picking. B stays unpicked and must not appear.
TEST_F(CgjhDialogsTest, PickingThreeGoodsAndConfirmingPutsThemOnTheReceiptInOrder) {
    for (const char* sn : {"A", "B", "C", "D"}) addGoods(sn);
    lineEditMode = "1";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();
    picker->runActivate();
    ASSERT_EQ(picker->goodsGrid()->rowCount(), 4);

    QList<Entry> entries = {{"2", "7.5"}, {"1", ""}, {"3", "1.25"}};
    scriptPriceDialog(&entries);
    for (const char* sn : {"C", "A", "D"}) {
        // BtnAdd works on the current row, so the row has to be located first. The assertion stops
        // the test before a wrong item could be added.
        ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", QString::fromLatin1(sn)));
        click(picker, "BtnAdd");
    }
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(picker->scratchGrid()->rowCount(), 3);
    // Picked lines are still in the scratch table at this point, so the purchase window must not
    // have been told of any change.
    EXPECT_EQ(bill.changed, 0);

    click(picker, "BtnOk");
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    // The proposed price of the second pick is the moving average (mode unset).
    EXPECT_EQ(receiptLines(bill.no), (QStringList{"C|7.5|2|15", "A|5|1|5", "D|1.25|3|3.75"}));
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    // Three lines were written but the window is notified once, after the whole batch.
    EXPECT_EQ(bill.changed, 1);
    EXPECT_EQ(bill.focused, 1);
}

// lineEditMode "2" sends the same picker to the pending bill instead of the receipt. 4 at 2 gives
// a line amount of 8, and the bill's sh_yfje must rise from 0 to 8 with it.
TEST_F(CgjhDialogsTest, PickerAddsToTheSelectedPendingBillInModeTwo) {
    addGoods("A");
    ExecSql(
        "insert into jxc_shdj (gl_djh,sh_yfje,sh_flag,sh_djzt) values ('CJ2405010001',0,'cj',0)");
    pending.no = "CJ2405010001";
    lineEditMode = "2";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();
    picker->runActivate();
    QList<Entry> entries = {{"4", "2"}};
    scriptPriceDialog(&entries);
    // No row is located here: the list has one item, and the test relies on it being current after
    // activation.
    click(picker, "BtnAdd");
    click(picker, "BtnOk");
    EXPECT_EQ(count("jxc_shsp", "gl_djh='CJ2405010001' and g_sn='A' and sh_zje=8"), 1);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_EQ(pending.changed, 1);
    EXPECT_DOUBLE_EQ(
        GetFirstValue("select sh_yfje from jxc_shdj where gl_djh='CJ2405010001'").toDouble(), 8);
}

TEST_F(CgjhDialogsTest, PickerStartsEmptyAndItsFiltersNarrowTheList) {
    // B gets the larger g_cgpl and the larger total. It is expected at the top of the list below,
    // ahead of A, which was inserted first.
    addGoods("A", 1, 5);
    addGoods("B", 3, 7);
    // Each item has stock in one warehouse only: A in 100001 and B in 100002. With the fake host
    // on 100001 the ChkCk filter must therefore leave A alone. B's 2 here also differs from its
    // total of 7.
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (5,2,0,'A','100001')");
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (2,2,0,'B','100002')");
    AddScratchLine("A", 1, 1);  // left by another picker
    lineEditMode = "1";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();
    picker->runActivate();
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_EQ(picker->scratchGrid()->rowCount(), 0);

    DataGrid* g = picker->goodsGrid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->value(g->visibleRows().first(), "g_sn").toString(), QStringLiteral("B"));
    child<QCheckBox>(picker, "ChkCk")->setChecked(true);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->value(g->visibleRows().first(), "g_sn").toString(), QStringLiteral("A"));
    child<QCheckBox>(picker, "ChkCk")->setChecked(false);
    child<QLineEdit>(picker, "EditSearch")->setText(QStringLiteral("商品X"));
    EXPECT_EQ(g->rowCount(), 0);
    child<QLineEdit>(picker, "EditSearch")->setText(QStringLiteral("B"));
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->value(g->visibleRows().first(), "g_sn").toString(), QStringLiteral("B"));

    // The class tab lists the goods of the first class without sub-classes.
    picker->tabs()->setCurrentIndex(1);
    // The search text still holds "B" from the first tab. It is cleared so that it cannot hide A
    // from the expected two rows.
    child<QLineEdit>(picker, "EditSearch")->clear();
    EXPECT_EQ(picker->classGoodsGrid()->rowCount(), 2);

    // Without the warehouse filter the price dialog shows the total stock, with it the
    // stock of the purchase window's warehouse.
    picker->tabs()->setCurrentIndex(0);
    QStringList shown;
    // The handler notes the stock shown and cancels, so both openings below leave the scratch list
    // as it was.
    SetModalHandler([&](QDialog* d) {
        auto* sele = qobject_cast<TF_Cgjh_Sele*>(d);
        sele->runActivate();
        shown << sele->stockText();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(g->locate("g_sn", "B"));
    picker->addSelected();
    // The host's warehouse is switched before the box is ticked, so that the filter picks up
    // 100002 and lists B instead of A.
    bill.ck = "100002";
    child<QCheckBox>(picker, "ChkCk")->setChecked(true);
    ASSERT_EQ(g->rowCount(), 1);
    ASSERT_TRUE(g->locate("g_sn", "B"));
    picker->addSelected();
    // The first opening shows B's total of 7, the second its stock of 2 in warehouse 100002.
    EXPECT_EQ(shown, (QStringList{"7", "2"}));
    // callerParam must not outlive the dialog: in openMode "3" the price dialog takes a value
    // found there as the price to propose.
    EXPECT_TRUE(callerParam.isEmpty());
}

// One picker runs through all four cases and state carries over: the line kept by Cancel is the
// one that No then drops. Each block has its own ScriptedPrompts, so its list of calls starts
// empty.
TEST_F(CgjhDialogsTest, ClosingThePickerWithPickedLinesAsksYesNoCancel) {
    addGoods("A");
    lineEditMode = "1";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();

    {  // nothing picked: no question
        test::ScriptedPrompts prompts;
        picker->runActivate();
        picker->reject();
        EXPECT_TRUE(prompts.calls().isEmpty());
    }
    {  // Cancel keeps the picker and its lines
        test::ScriptedPrompts prompts;
        picker->runActivate();
        // -1 is neither Rejected nor Accepted. If it is still there afterwards, reject() left the
        // dialog open.
        picker->setResult(-1);
        // Added after the activation, because activating the picker empties the scratch table.
        AddScratchLine("A", 2, 3);
        prompts.answer(PromptAnswer::Cancel);
        picker->reject();
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls().first().kind, PromptKind::YesNoCancel);
        EXPECT_EQ(prompts.calls().first().text, QStringLiteral("当前单据还未保存，是否保存？"));
        EXPECT_EQ(picker->result(), -1);
        EXPECT_EQ(count("jxc_tempspxf"), 1);
        EXPECT_EQ(count("jxc_jhsp"), 0);
    }
    {  // No drops them
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        picker->reject();
        EXPECT_EQ(picker->result(), QDialog::Rejected);
        EXPECT_EQ(count("jxc_tempspxf"), 0);
        EXPECT_EQ(count("jxc_jhsp"), 0);
    }
    {  // Yes writes them onto the receipt
        test::ScriptedPrompts prompts;
        picker->runActivate();
        AddScratchLine("A", 2, 3);
        prompts.answer(PromptAnswer::Yes);
        picker->reject();
        // Although the dialog was closed through reject(), answering Yes must end it as Accepted,
        // just as BtnOk would.
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_EQ(receiptLines(bill.no), QStringList{"A|2|3|6"});
        EXPECT_EQ(count("jxc_tempspxf"), 0);
        EXPECT_EQ(bill.changed, 1);
    }
}

TEST_F(CgjhDialogsTest, PickerChangesAndDeletesPickedLines) {
    addGoods("A");
    addGoods("B");
    lineEditMode = "1";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();
    picker->runActivate();
    // The arguments after the code are price and quantity, so this line is 3 at 2. Its id is kept
    // to prove later that this very row was changed and not replaced.
    const qint64 a = AddScratchLine("A", 2, 3);
    AddScratchLine("B", 1, 1);
    DataGrid* s = picker->scratchGrid();
    // The two lines were inserted directly into the table, so the query behind the scratch grid is
    // opened again before a row can be located.
    F_DataModule->OpenNamedQuery("Q_Tempspxf", ScratchListSql());
    ASSERT_TRUE(s->locate("g_sn", "A"));

    SetModalHandler([&](QDialog* d) {
        auto* modi = qobject_cast<TF_Cgjh_Modi*>(d);
        EXPECT_NE(modi, nullptr);
        if (!modi) return int(QDialog::Rejected);
        // The picker sets this tag while the edit dialog is open. It is what makes TF_Cgjh_Modi
        // edit a scratch line rather than a pending one.
        EXPECT_EQ(callerTag, QStringLiteral("cgjh_add"));
        modi->runActivate();
        EXPECT_EQ(modi->priceBox()->text(), QStringLiteral("2.00"));
        EXPECT_EQ(modi->quantityBox()->text(), QStringLiteral("3"));
        EXPECT_EQ(modi->priceCaption(), QStringLiteral("参考进价："));
        modi->quantityBox()->setText("5");
        click(modi, "BtnOk");
        // Returned whatever the dialog's own result is. The proof that the edit was saved is the
        // row check after the click: 5 at 2 gives 10.
        return int(QDialog::Accepted);
    });
    click(picker, "BtnModi");
    EXPECT_EQ(count("jxc_tempspxf", "id=? and ts_sl=5 and ts_zje=10", {a}), 1);
    EXPECT_TRUE(callerTag.isEmpty());

    test::ScriptedPrompts prompts;
    ASSERT_TRUE(s->locate("g_sn", "B"));
    prompts.answer(PromptAnswer::No);
    click(picker, "BtnDel");
    EXPECT_EQ(count("jxc_tempspxf"), 2);
    prompts.answer(PromptAnswer::Yes);
    click(picker, "BtnDel");
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_EQ(count("jxc_tempspxf", "g_sn='A'"), 1);
    prompts.answer(PromptAnswer::Yes);
    picker->deleteAll();
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    // Both single deletions ask the same question, whatever the answer was, and deleteAll has its
    // own wording.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"您确定要删除当前选中的商品吗！", "您确定要删除当前选中的商品吗！",
                           "您确定要删除当前全部商品吗！"}));
}

// Runs four dialogs against three bad quantities, twelve refusals in all. Each must show its own
// message, stay open and leave the tables alone, which the counts after the loop confirm.
TEST_F(CgjhDialogsTest, QuantityThatIsNotAboveZeroIsRefusedInEveryDialog) {
    addGoods("A");
    const qint64 line = AddReceiptLine(bill.no, "A", 2, 3);
    const qint64 scratch = AddScratchLine("A", 2, 3);
    ExecSql("insert into jxc_shdj (gl_djh,sh_yfje,sh_flag,sh_djzt) values ('P1',6,'cj',0)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P1','A',2,3,6)");
    pending.no = "P1";
    pending.lineId = GetFirstValue("select id from jxc_shsp").toLongLong();

    struct Dialog {
        const char* name;
        // Sets the globals the dialog reads on activation and returns the window. It runs again
        // before every input, because one dialog's settings would otherwise carry over to the
        // next.
        std::function<BaseWindow*()> prepare;
    };
    const QList<Dialog> dialogs = {
        {"price",
         [] {
             openMode = "cgjh_add";
             currentGoodsCode = "A";
             return EnsureCgjhSele();
         }},
        {"scratch edit",
         [scratch] {
             callerTag = "cgjh_add";
             // The scratch line is named by a field of the window, while the pending line comes
             // from the host and the receipt line from currentBillNo.
             EnsureCgjhModi()->scratchLineId = scratch;
             return EnsureCgjhModi();
         }},
        {"pending edit",
         [] {
             // The pending edit uses the same window as the scratch edit before it, so the tag has
             // to go or the window would stay with the scratch line.
             callerTag.clear();
             lineEditMode = "5";
             return EnsureCgjhModi();
         }},
        {"receipt line edit",
         [line] {
             // Despite its name, currentBillNo carries the row id of the line to edit here, not a
             // bill number.
             currentBillNo = QString::number(line);
             return EnsureCgjhModi2();
         }},
    };
    const QList<std::pair<QString, QString>> inputs = {
        {"0", "数量不能为0！"}, {"-1", "数量不能为负数！"}, {"x", "数量必须是数字！"}};
    for (const Dialog& dlg : dialogs)
        for (const auto& [qty, message] : inputs) {
            SCOPED_TRACE(std::string(dlg.name) + " " + qty.toStdString());
            BaseWindow* w = dlg.prepare();
            w->runActivate();
            w->setResult(-1);
            // The quantity box has the object name "tsl" in each of these windows, so a single
            // loop can drive them all through the base class.
            child<QLineEdit>(w, "tsl")->setText(qty);
            test::ScriptedPrompts prompts;
            click(w, "BtnOk");
            EXPECT_EQ(prompts.texts(), QStringList{message});
            EXPECT_EQ(w->result(), -1);
        }
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_EQ(count("jxc_tempspxf", "ts_sl=3"), 1);
    EXPECT_EQ(count("jxc_shsp", "sh_sl=3"), 1);
    EXPECT_EQ(receiptLines(bill.no), QStringList{"A|2|3|6"});
    // Both counters only go up, so a sum of zero means that neither host was notified.
    EXPECT_EQ(bill.changed + pending.changed, 0);

    // A price that is not a number is refused as well.
    openMode = "cgjh_add";
    currentGoodsCode = "A";
    TF_Cgjh_Sele* sele = EnsureCgjhSele();
    sele->runActivate();
    sele->quantityBox()->setText("2");
    sele->priceBox()->setText("两元");
    test::ScriptedPrompts prompts;
    click(sele, "BtnOk");
    EXPECT_EQ(prompts.texts(), QStringList{"单价必须是数字！"});
    EXPECT_EQ(count("jxc_tempspxf"), 1);
}

// Three rows guard the update. P1's other line must survive, and so must the line for the same
// item B on bill P2, which an update by item code alone would also hit.
TEST_F(CgjhDialogsTest, PendingLineEditInModeFiveChangesOnlyThatRow) {
    addGoods("A", 0, 9);
    addGoods("B");
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (4,2,0,'B','100002')");
    ExecSql("insert into jxc_shdj (gl_djh,sh_yfje,sh_flag,sh_djzt) values ('P1',7,'cj',0)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P1','A',2,3,6)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P1','B',1,1,1)");
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values ('P2','B',1,1,1)");
    pending.no = "P1";
    // The fake tab has the B line of P1 selected. The dialog learns which row to edit from the
    // host.
    pending.lineId =
        GetFirstValue("select id from jxc_shsp where gl_djh='P1' and g_sn='B'").toLongLong();
    lineEditMode = "5";
    SetModalHandler([&](QDialog* d) {
        auto* modi = qobject_cast<TF_Cgjh_Modi*>(d);
        EXPECT_NE(modi, nullptr);
        if (!modi) return int(QDialog::Rejected);
        modi->runActivate();
        EXPECT_EQ(child<QLabel>(modi, "lGsn")->text(), QStringLiteral("B"));
        // B has a total of 0 and 4 in warehouse 100002, so a 4 can only be the stock of the
        // pending host's warehouse.
        EXPECT_EQ(modi->stockText(), QStringLiteral("4"));  // the pending bill's warehouse
        modi->priceBox()->setText("2.5");
        modi->quantityBox()->setText("6");
        click(modi, "BtnOk");
        // The dialog's real result goes back to the opener, so a refused input could not pass for
        // a confirmed edit.
        return modi->result();
    });
    PurchaseDoors::pendingLineEdit();
    EXPECT_EQ(pending.changed, 1);
    QSqlQuery& q = OpenSelect("select gl_djh,g_sn,sh_dj,sh_sl,sh_zje from jxc_shsp order by id");
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(),
                            MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble()),
                            MoneyText(q.value(4).toDouble())}
                    .join("|");
    q.finish();
    EXPECT_EQ(rows, (QStringList{"P1|A|2|3|6", "P1|B|2.5|6|15", "P2|B|1|1|1"}));
    // The bill total follows the edit: A's 6 plus B's new 6 at 2.5, which is 15, makes 21. It was
    // 7 before.
    EXPECT_DOUBLE_EQ(GetFirstValue("select sh_yfje from jxc_shdj where gl_djh='P1'").toDouble(),
                     21);
}

TEST_F(CgjhDialogsTest, ReceiptLineEditChangesTheLineNamedByCurrentBillNo) {
    addGoods("A", 0, 9);
    ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (4,2,0,'A','100001')");
    // A line for the same item on the same bill, placed before the edited one. Only the row id
    // tells them apart, and this one must come through unchanged.
    AddReceiptLine(bill.no, "A", 1, 1);
    const qint64 line = AddReceiptLine(bill.no, "A", 2, 3);
    currentBillNo = QString::number(line);
    SetModalHandler([&](QDialog* d) {
        auto* modi = qobject_cast<TF_Cgjh_Modi2*>(d);
        EXPECT_NE(modi, nullptr);
        if (!modi) return int(QDialog::Rejected);
        modi->runActivate();
        EXPECT_EQ(modi->quantityBox()->text(), QStringLiteral("3"));
        // The item's total is 9, so 4 shows that the stock of the receipt's warehouse 100001 is
        // used.
        EXPECT_EQ(modi->stockText(), QStringLiteral("4"));
        // The currency sign and the trailing zero must be accepted. The line is stored as 3.1, and
        // 2 of them make 6.2.
        modi->priceBox()->setText("￥3.10");
        modi->quantityBox()->setText("2");
        click(modi, "BtnOk");
        return modi->result();
    });
    PurchaseDoors::lineEdit();
    EXPECT_EQ(receiptLines(bill.no), (QStringList{"A|1|1|1", "A|3.1|2|6.2"}));
    EXPECT_EQ(bill.changed, 1);
}

TEST_F(CgjhDialogsTest, PriceDialogProposesByModeAndShowsHistoryAndQuotes) {
    addGoods("A");  // g_jj 2, g_scjj 4, g_pjjj 5
    addGoods("B");
    openMode = "cgjh_add";
    TF_Cgjh_Sele* sele = EnsureCgjhSele();
    // Mode "1" proposes g_scjj, "2" proposes g_jj and "0" proposes g_pjjj. "9" stands for an
    // unknown mode, which must fall back to g_pjjj like "0".
    for (const auto& [mode, price] : QList<std::pair<QString, QString>>{
             {"1", "4.00"}, {"2", "2.00"}, {"0", "5.00"}, {"9", "5.00"}}) {
        purchasePriceMode = mode;
        currentGoodsCode = "A";
        sele->runActivate();
        EXPECT_EQ(sele->priceBox()->text(), price) << mode.toStdString();
    }
    EXPECT_EQ(child<QLabel>(sele, "lScjj")->text(), QStringLiteral("￥4.00元"));
    // Never purchased, no quote: empty history, no quote tab.
    EXPECT_EQ(sele->historyGrid()->rowCount(), 0);
    EXPECT_FALSE(sele->quotesShown());

    ExecSql("insert into jxc_jhd (j_sn,j_jhrq,j_qk) values ('CJ2401010001','2024-01-01',0)");
    ExecSql("insert into jxc_jhd (j_sn,j_jhrq,j_qk) values ('CJ2402010001','2024-02-01',0)");
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2401010001',2.2,5,11,'A')");
    ExecSql(
        "insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn) values "
        "('CJ2402010001',3.3,1,3.3,'A')");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq) values ('A',1.8,'200001','2024-03-01')");
    // The quote tab depends on the current supplier, so it has to be set before the activation
    // that loads history and quotes.
    currentSupplierCode = "200001";
    sele->runActivate();
    DataGrid* h = sele->historyGrid();
    ASSERT_EQ(h->rowCount(), 2);
    // The newer receipt comes first although it was inserted second. The last visible row, used
    // next, is therefore the January one with 5 at 2.20.
    EXPECT_EQ(h->value(h->visibleRows().first(), "j_sn").toString(),
              QStringLiteral("CJ2402010001"));
    EXPECT_TRUE(sele->quotesShown());

    h->setCurrentRow(h->visibleRows().last());
    sele->takeHistoryRow();
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("2.20"));
    EXPECT_EQ(sele->quantityBox()->text(), QStringLiteral("5"));
    // A history row hands over price and quantity. For the quote row only the price is checked,
    // since the quote has no quantity.
    sele->quoteGrid()->setCurrentRow(sele->quoteGrid()->visibleRows().first());
    sele->takeQuoteRow();
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("1.80"));

    // The bill-number dialog finds only numbers of the open history.
    int searches = 0;
    SetModalHandler([&](QDialog* d) {
        auto* search = qobject_cast<TF_Cgjh_Sele_Search*>(d);
        EXPECT_NE(search, nullptr);
        if (!search) return int(QDialog::Rejected);
        // Counted because the checks in this handler would go unnoticed as missing if the search
        // dialog were not opened at all.
        ++searches;
        EXPECT_EQ(callerTag, QStringLiteral("jh"));
        search->runActivate();
        test::ScriptedPrompts prompts;
        search->billNoBox()->setText("CJ2403010001");
        click(search, "BtnOk");
        EXPECT_EQ(prompts.texts(), QStringList{"列表中没有该数据,请重新输入！"});
        // After the refusal the same dialog takes a second number. The surrounding spaces must be
        // ignored for it to match the February receipt, whose 1 at 3.30 then fills the price
        // dialog.
        search->billNoBox()->setText(" CJ2402010001 ");
        click(search, "BtnOk");
        return int(QDialog::Accepted);
    });
    sele->openBillSearch();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("3.30"));
    EXPECT_EQ(sele->quantityBox()->text(), QStringLiteral("1"));
    EXPECT_TRUE(callerTag.isEmpty());

    // Another item: its own (empty) history, and no quote of this supplier.
    currentGoodsCode = "B";
    sele->runActivate();
    EXPECT_EQ(sele->historyGrid()->rowCount(), 0);
    EXPECT_FALSE(sele->quotesShown());
    sele->reject();
    EXPECT_EQ(F_DataModule->NamedQuery("Q_JhLs")->rowCount(), 0);
}

// The rows put an older quote of 1.5 from the same supplier and a 1.7 from another one next to the
// expected 1.6, so picking by supplier alone or by insertion order gives a wrong price.
TEST_F(CgjhDialogsTest, QuoteModesProposeTheQuoteAndWriteWhereTheirOpenerExpects) {
    addGoods("A");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq) values ('A',1.5,'200001','2024-03-01')");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq) values ('A',1.7,'200002','2024-03-02')");
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq) values ('A',1.6,'200001','2024-03-03')");
    TF_Cgjh_Sele* sele = EnsureCgjhSele();

    // The supplier card: its supplier's newest quote; confirming puts the line on the
    // open receipt.
    openMode = "3";
    currentSupplierCode = "200001";
    currentGoodsCode = "A";
    sele->runActivate();
    // Activation turns "3" into "1", and BtnOk then acts on "1". The mode is therefore set afresh
    // before each further activation.
    EXPECT_EQ(openMode, QStringLiteral("1"));
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("1.60"));
    sele->quantityBox()->setText("10");
    click(sele, "BtnOk");
    EXPECT_EQ(receiptLines(bill.no), QStringList{"A|1.6|10|16"});
    EXPECT_EQ(bill.changed, 1);

    // A price handed by the opener wins.
    openMode = "3";
    // Differs from the newest quote of 1.6, so the proposed price shows which of the two was
    // taken.
    callerParam = "1.5";
    sele->runActivate();
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("1.50"));
    // Cleared because the next activation is expected to propose the quote again.
    callerParam.clear();

    // The quotation window: a line under the next receipt number, then billMode "0".
    openMode = "bjgl";
    sele->runActivate();
    EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("1.60"));
    // Worked out before the save, so the test knows under which number to look for the line.
    const QString next = GetNextBillNo("jxc_jhd", "j_sn", "CJ");
    sele->quantityBox()->setText("2");
    click(sele, "BtnOk");
    EXPECT_EQ(receiptLines(next), QStringList{"A|1.6|2|3.2"});
    EXPECT_TRUE(openMode.isEmpty());
    EXPECT_EQ(billMode, QStringLiteral("0"));

    // Any other mode writes nothing and keeps the dialog open.
    openMode = "xyz";
    sele->runActivate();
    sele->setResult(-1);
    sele->quantityBox()->setText("2");
    click(sele, "BtnOk");
    EXPECT_EQ(sele->result(), -1);
    // The two lines are those confirmed earlier, 10 and 2 at 1.6. The activation with the handed
    // price was not confirmed and added none.
    EXPECT_EQ(count("jxc_jhsp"), 2);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}

class QuickGoodsTest : public CgjhDialogsTest {
protected:
    // Fills the quick new goods window for a new item of the test's class.
    void fill(TF_Cgjh_Goods_Add* w, const QString& sn, const QString& price, const QString& qty) {
        // Selecting a class in the tree is not enough: confirmClass() has to follow for the window
        // to take it over.
        w->classTree()->selectCid(cid);
        w->confirmClass();
        child<QLineEdit>(w, "EditSn")->setText(sn);
        child<QLineEdit>(w, "EditName")->setText(QString(QStringLiteral("新品") + sn));
        QComboBox* unit = w->unitList();
        // Signals are blocked so that entering the unit does not set off whatever the window does
        // when its unit list changes.
        unit->blockSignals(true);
        unit->setCurrentText(QStringLiteral("袋"));
        unit->blockSignals(false);
        child<QLineEdit>(w, "EditJj")->setText(price);
        w->openingQtyBox()->setText(qty);
    }
};

TEST_F(QuickGoodsTest, SavingOpensThePriceDialogOnTheNewItem) {
    openMode = "cgjh";
    QStringList seen;
    // One handler serves both windows and tells them apart by their type. The seen list records
    // the order of the openings along with the globals handed from one to the other.
    SetModalHandler([&](QDialog* d) {
        if (auto* w = qobject_cast<TF_Cgjh_Goods_Add*>(d)) {
            seen << "goods";
            w->runActivate();
            fill(w, "Q1", "2.5", "3");
            w->warehouseList()->setCurrentIndex(w->warehouseList()->findText("二号库"));
            // save() opens the price dialog itself, so this handler is entered a second time
            // before the call returns.
            w->save();
            return w->result();
        }
        if (auto* sele = qobject_cast<TF_Cgjh_Sele*>(d)) {
            seen << "price " + currentGoodsCode + " " + dialogResult;
            sele->runActivate();
            EXPECT_EQ(child<QLabel>(sele, "lGsn")->text(), QStringLiteral("Q1"));
            EXPECT_EQ(sele->priceBox()->text(), QStringLiteral("2.50"));
            sele->quantityBox()->setText("4");
            click(sele, "BtnOk");
            return sele->result();
        }
        ADD_FAILURE() << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    PurchaseDoors::quickGoods();
    // currentGoodsCode names the new item, and dialogResult carries its opening quantity of 3.
    EXPECT_EQ(seen, (QStringList{"goods", "price Q1 3"}));
    // Stock comes from the opening quantity alone. The 4 entered in the price dialog are only a
    // line on the open receipt and must not be added to g_kc.
    EXPECT_EQ(count("jxc_goods", "g_sn='Q1' and g_kc=3 and g_pjjj=2.5"), 1);
    EXPECT_EQ(count("jxc_kcsp", "g_sn='Q1' and ck_sn='100002' and kc_sl=3"), 1);
    EXPECT_EQ(count("jxc_goodstmp"), 0);
    EXPECT_EQ(receiptLines(bill.no), QStringList{"Q1|2.5|4|10"});
    EXPECT_EQ(bill.changed, 1);
}

// The same two windows as above, but opened by the picker, which sets openMode to "cgjh_add". The
// line of 6 at 1 must then stay in the scratch list and not reach the receipt.
TEST_F(QuickGoodsTest, FromThePickerTheNewItemLandsInTheScratchList) {
    addGoods("A");
    lineEditMode = "1";
    TF_Cgjh_Add* picker = EnsureCgjhAdd();
    picker->runActivate();
    SetModalHandler([&](QDialog* d) {
        if (auto* w = qobject_cast<TF_Cgjh_Goods_Add*>(d)) {
            EXPECT_EQ(openMode, QStringLiteral("cgjh_add"));
            w->runActivate();
            fill(w, "Q2", "1", "0");
            w->save();
            return w->result();
        }
        auto* sele = qobject_cast<TF_Cgjh_Sele*>(d);
        EXPECT_NE(sele, nullptr);
        if (!sele) return int(QDialog::Rejected);
        EXPECT_EQ(dialogResult, QStringLiteral("0"));
        sele->runActivate();
        sele->quantityBox()->setText("6");
        click(sele, "BtnOk");
        return sele->result();
    });
    click(picker, "BtnNew");
    EXPECT_EQ(count("jxc_tempspxf", "g_sn='Q2' and ts_sl=6 and ts_zje=6"), 1);
    EXPECT_EQ(picker->scratchGrid()->rowCount(), 1);
    EXPECT_EQ(picker->goodsGrid()->rowCount(), 2);  // the new item is listed
    EXPECT_EQ(count("jxc_kcsp"), 0);                // opening quantity 0: no stock
    EXPECT_EQ(count("jxc_jhsp"), 0);
}

// The window is driven directly, without its door, so the handler sees only the price dialogs that
// save() opens. Their count shows whether a save went through.
TEST_F(QuickGoodsTest, ZeroCostQuestionAndRefusalsKeepTheWindow) {
    openMode = "cgjh";
    int priceDialogs = 0;
    SetModalHandler([&](QDialog* d) {
        ++priceDialogs;
        EXPECT_NE(qobject_cast<TF_Cgjh_Sele*>(d), nullptr);
        return int(QDialog::Rejected);  // cancelling the line keeps the goods
    });
    TF_Cgjh_Goods_Add* w = EnsureCgjhGoodsAdd();
    w->runActivate();
    w->setResult(-1);
    {  // price "￥0.00" with an opening quantity asks; No keeps everything
        test::ScriptedPrompts prompts;
        // Zero has to be recognised behind the currency sign. With an opening quantity of 2 this
        // would bring in stock at no cost, hence the question.
        fill(w, "Q3", "￥0.00", "2");
        prompts.answer(PromptAnswer::No);
        w->save();
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls().first().kind, PromptKind::YesNo);
        EXPECT_EQ(count("jxc_goods", "g_sn='Q3'"), 0);
        EXPECT_EQ(w->result(), -1);
        EXPECT_EQ(priceDialogs, 0);
    }
    {  // an empty price box is not asked about
        test::ScriptedPrompts prompts;
        fill(w, "Q3", "", "2");
        w->save();
        EXPECT_TRUE(prompts.calls().isEmpty());
        EXPECT_EQ(count("jxc_goods", "g_sn='Q3'"), 1);
        // The item is saved without a question and its stock carries a cost of 0.
        EXPECT_EQ(count("jxc_kcsp", "g_sn='Q3' and kc_cbj=0"), 1);
        EXPECT_EQ(priceDialogs, 1);
    }
    {  // the code box keeps the last code, which is refused the next time
        test::ScriptedPrompts prompts;
        w->runActivate();
        EXPECT_EQ(child<QLineEdit>(w, "EditSn")->text(), QStringLiteral("Q3"));
        EXPECT_TRUE(child<QLineEdit>(w, "EditName")->text().isEmpty());
        w->setResult(-1);
        // The steps of fill() are repeated by hand, because fill() would overwrite the code box,
        // and the leftover code is what this case is about.
        w->classTree()->selectCid(cid);
        w->confirmClass();
        child<QLineEdit>(w, "EditName")->setText(QStringLiteral("另一个"));
        QComboBox* unit = w->unitList();
        unit->blockSignals(true);
        unit->setCurrentText(QStringLiteral("袋"));
        unit->blockSignals(false);
        w->save();
        EXPECT_EQ(prompts.texts(), QStringList{"商品编号已经存在，请重新输入！"});
        EXPECT_EQ(w->result(), -1);
        // Still the one dialog from the previous save: a refused code must not lead on to the
        // price dialog.
        EXPECT_EQ(priceDialogs, 1);
    }
}

TEST_F(QuickGoodsTest, CopyingAnOldItemKeepsItsNameAndTakesItsClass) {
    addGoods("A", 0, 6);
    // A different class is chosen before copying, so ending up with the item's own class proves
    // that the copy replaced the choice.
    const qint64 other = AddGoodsClass(1, QStringLiteral("农药"));
    TF_Cgjh_Goods_Add* w = EnsureCgjhGoodsAdd();
    w->runActivate();
    w->classTree()->selectCid(other);
    w->confirmClass();
    SetModalHandler([&](QDialog* d) {
        auto* copy = qobject_cast<TF_Spxxgl_Copy*>(d);
        EXPECT_NE(copy, nullptr);
        if (!copy) return int(QDialog::Rejected);
        // Tells the copy window which opener to fill in, here the quick goods window.
        EXPECT_EQ(copyTarget, QStringLiteral("2"));
        copy->runActivate();
        EXPECT_TRUE(copy->grid()->locate("g_sn", "A"));
        copy->confirm();
        return copy->result();
    });
    // Taken before the copy, for the class of the copied item and not for the one chosen in the
    // tree.
    const QString fresh = GetNextGoodsSn(QString::number(cid));
    w->openCopy();
    EXPECT_EQ(child<QLineEdit>(w, "EditSn")->text(), fresh);  // a new code of its class
    EXPECT_EQ(child<QLineEdit>(w, "EditName")->text(), QStringLiteral("商品A"));
    EXPECT_EQ(child<QLineEdit>(w, "EditClass")->text(), QStringLiteral("化肥"));
    // The original's stock stays its own: a copy starts with no opening quantity.
    EXPECT_EQ(w->openingQtyBox()->text(), QStringLiteral("0"));
    // The box shows only the class name. Both keys are checked as well, since addGoods shows that
    // an item stores the pair.
    EXPECT_EQ(w->classSn, classSn);
    EXPECT_EQ(w->classCid, cid);
}

}  // namespace
