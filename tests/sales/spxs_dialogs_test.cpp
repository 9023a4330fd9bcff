// The sales line dialogs through their controls, with the sales window and its pending
// tab played by fakes: the picker with the zero-stock rule, the price dialog's proposal
// and questions, the line edit on the sale and on a pending bill, and the exchange
// pickers' sort by sales frequency and F8.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "spxs_add.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxs_modi.h"
#include "spxs_sele.h"
#include "xshh_lines.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

// Each test seeds goods and bills through SQL, sets the global strings that serve the dialogs as
// parameters (lineEditMode, openMode, currentGoodsCode and the like), and calls runActivate() so
// that the dialog loads from them. Controls are then filled and clicked, and the result is read
// back from the tables. Dialogs that open other dialogs reach them through the modal handler,
// which therefore has to be installed before the click. The fakes supply bill number and warehouse
// and count the notifications, so a test can tell one refresh from several or from none.
struct FakeSalesHost : SalesBillHost {
    QString no = QStringLiteral("XS2405060001");
    QString ck = QStringLiteral("100001");
    int changed = 0, focused = 0;
    QString billNo() const override { return no; }
    QString warehouseKey() const override { return ck; }
    void linesChanged() override { ++changed; }
    void focusHandler() override { ++focused; }
};

// Plays the tab of pending bills. Its warehouse is 100002, while addGoods() puts stock into
// 100001, so a dialog that reads the stock through this host shows 0. A lineId of 0 stands for no
// current line, and the number stays empty until a test sets it.
struct FakePendingHost : PendingSalesHost {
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

// The exchange has its own bill number, different from the one in FakeSalesHost, so a line written
// to the wrong bill shows up in the checks. SetUp does not register this host; the exchange tests
// create one and register it themselves.
struct FakeExchangeHost : ExchangeBillHost {
    QString no = QStringLiteral("XS2405060002");
    int changed = 0;
    QString billNo() const override { return no; }
    QString warehouseKey() const override { return QStringLiteral("100001"); }
    QString warehouseName() const override { return QStringLiteral("默认仓库"); }
    void linesChanged() override { ++changed; }
    void focusHandler() override {}
};

// One scripted answer to the price dialog. The quantity has no "keep" value: scriptPriceDialog()
// types it even when it is empty.
struct Entry {
    QString qty;
    QString factor;  // empty: keep 1
    QString price;   // empty: keep the proposal
};

// The dialogs live in global pointers and take their parameters from global strings, so nothing
// here is private to a test. Whatever a test may create, register or set has to be undone in
// TearDown, and a new dialog or global used by a test belongs in the lists there.
class SpxsDialogsTest : public test::AccountSetTest {
protected:
    // The goods class comes first because addGoods() stores classSn in each goods row. Both hosts
    // are registered before a test can create a dialog that asks them for a bill or a warehouse.
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        classSn = GoodsClassByCid(AddGoodsClass(1, QStringLiteral("化肥"))).sn;
        SetSalesHost(&bill);
        SetPendingSalesHost(&pending);
        RegisterSpxsLineDialogs();
    }
    void TearDown() override {
        // The tests install handlers that hold references to their own local variables, which are
        // gone by now. The replacement goes in before anything is destroyed, and it reports a
        // window that opens during the clean-up as a test failure.
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        // Deleting a null pointer does nothing, so dialogs that the test did not create need no
        // check. The pointers are reset below, which keeps a later test from picking up a
        // destroyed dialog.
        for (QDialog* d :
             std::initializer_list<QDialog*>{F_Spxs_Add, F_Spxs_Sele, F_Spxs_Sele_Search,
                                             F_Spxs_Modi, F_Xshh_Add, F_Xshh_Sele, F_Xshh_Modi})
            delete d;
        delete F_Xshh_Add2;
        F_Xshh_Add2 = nullptr;
        F_Xshh_Add = nullptr;
        F_Xshh_Sele = nullptr;
        F_Xshh_Modi = nullptr;
        SetExchangeHost(nullptr);
        F_Spxs_Add = nullptr;
        F_Spxs_Sele = nullptr;
        F_Spxs_Sele_Search = nullptr;
        F_Spxs_Modi = nullptr;
        SetSalesHost(nullptr);
        SetPendingSalesHost(nullptr);
        // The braced list deduces a single element type, so a door with another signature cannot
        // be added here and needs its own reset.
        for (auto* door : {&SalesDoors::picker, &SalesDoors::lineEdit, &SalesDoors::priceDialog,
                           &SalesDoors::quickGoods})
            *door = {};
        RegisterQuickGoodsFollowUp("spxs", {});
        RegisterQuickGoodsFollowUp("spxs_add", {});
        // A value left behind would steer the next test: with salePriceMode still "1", for
        // example, the price dialog proposes the price of the last sale instead of the preset one.
        for (QString* g : {&openMode, &lineEditMode, &callerTag, &callerParam, &currentGoodsCode,
                           &currentCustomerCode, &currentBillNo, &salePriceMode, &salePriceEditable,
                           &allowZeroStock, &costMethod, &dialogResult, &billMode, &curAdminName,
                           &SalesDoors::heldBillNo})
            g->clear();
        AccountSetTest::TearDown();
    }

    // Preset purchase price 2, sale price 3; stock rows in warehouse 100001 at cost.
    void addGoods(const QString& sn, double stock, double cost = 2, double total = -1) {
        // A negative total means "same as the warehouse stock". addGoods("A", 5, 2, 4) gives 5 in
        // the warehouse but a goods total of 4, which lets a test tell which of the two a dialog
        // looks at. The cost parameter does not reach this row: g_cbj stays 2, and a cost of 2.5
        // is found only in the stock row below.
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_kc,g_scjj,"
            "g_cbj,g_cgpl,g_xspl,g_jy,g_pjjj,gc_sn,dw_name) values "
            "(?,?,?,2,3,0,0,?,4,2,0,0,0,5,?,'袋')",
            {sn, QString(QStringLiteral("商品") + sn), sn, total < 0 ? stock : total, classSn});
        // Even a stock of 0 gets its row, so the zero-stock tests deal with a quantity of 0 and
        // not with an absent row.
        ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,'100001')",
                {stock, cost, sn});
    }

    // Answers the price dialog with the entries in turn.
    void scriptPriceDialog(QList<Entry>* entries, QStringList* stockShown = nullptr) {
        // The handler keeps the two pointers, so both lists must live as long as dialogs can open.
        // Each opening uses up one entry, and a test can check for an empty list to prove that the
        // dialog came up as often as planned. With no entry left, the dialog is answered with
        // Rejected.
        SetModalHandler([entries, stockShown](QDialog* d) {
            auto* sele = qobject_cast<TF_Spxs_Sele*>(d);
            EXPECT_NE(sele, nullptr) << d->objectName().toStdString();
            if (!sele || entries->isEmpty()) return int(QDialog::Rejected);
            // The same dialog object serves several openings and would still carry the Accepted of
            // the previous one. After the reset, a refused OK is returned as Rejected.
            sele->setResult(QDialog::Rejected);
            // Activation fills in the proposal, with factor and quantity set to 1, so it has to
            // come before the typing or it would overwrite the entry.
            sele->runActivate();
            if (stockShown) *stockShown << sele->stockText();
            const Entry e = entries->takeFirst();
            sele->quantityBox()->setText(e.qty);
            if (!e.factor.isEmpty()) sele->factorBox()->setText(e.factor);
            if (!e.price.isEmpty()) sele->priceBox()->setText(e.price);
            click(sele, "BtnOk");
            return sele->result();
        });
    }

    // Returns the bill's lines in the order they were added, as
    // "code|price|factor|quantity|amount|discounted amount". MoneyText drops trailing zeros here,
    // so 4.80 reads "4.8". A price of 3 with factor 0.8 and quantity 2 gives "B|3|0.8|2|4.8|4.8".
    QStringList saleLines(const QString& billNo) {
        QSqlQuery& q = OpenSelect(
            "select g_sn,ls_dj,ls_dzl,ls_sl,ls_zje,ls_zhje from jxc_lsxssp where gl_djh=? "
            "order by id",
            {billNo});
        QStringList out;
        while (q.next()) {
            QStringList row{q.value(0).toString()};
            for (int i = 1; i < 6; ++i) row << MoneyText(q.value(i).toDouble());
            out << row.join("|");
        }
        // Ends the select, so that no half-open result is left on the query that OpenSelect()
        // hands out by reference.
        q.finish();
        return out;
    }

    // The hosts are registered by address. As members they outlive the test body and are still
    // valid while TearDown deletes the dialogs.
    FakeSalesHost bill;
    FakePendingHost pending;
    QString classSn;
};

// The picker works in two stages: each "BtnAdd" opens the price dialog and puts one line into the
// scratch list, and "BtnOk" moves the whole list to the sale under the current operator's name.
TEST_F(SpxsDialogsTest, PickingWithADiscountAndConfirmingPutsTheLinesOnTheSale) {
    addGoods("A", 5);
    addGoods("B", 9);
    lineEditMode = "xs";
    TF_Spxs_Add* picker = EnsureSpxsAdd();
    picker->runActivate();
    EXPECT_TRUE(child<QCheckBox>(picker, "ChkCk")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(picker, "ChkPl")->isChecked());
    ASSERT_EQ(picker->goodsGrid()->rowCount(), 2);

    // The entries are used in click order, so B gets the first one: preset price 3 x 0.8 x 2 =
    // 4.8. A gets the second, with factor 1 kept and the price typed: 4 x 1 x 1 = 4.
    QList<Entry> entries = {{"2", "0.8", ""}, {"1", "", "4"}};
    scriptPriceDialog(&entries);
    for (const char* sn : {"B", "A"}) {
        ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", QString::fromLatin1(sn)));
        click(picker, "BtnAdd");
    }
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(picker->scratchGrid()->rowCount(), 2);
    // Until OK is clicked the sale itself stays untouched.
    EXPECT_EQ(count("jxc_lsxssp"), 0);

    click(picker, "BtnOk");
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(saleLines(bill.no), (QStringList{"B|3|0.8|2|4.8|4.8", "A|4|1|1|4|4"}));
    EXPECT_EQ(count("jxc_lsxssp", "a_name=?", {QStringLiteral("张三")}), 2);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    // Two lines went in, yet the sales window is told once, after the transfer as a whole.
    EXPECT_EQ(bill.changed, 1);
    EXPECT_EQ(bill.focused, 1);
}

// With lineEditMode "sh" the same picker writes to jxc_shsp under the pending host's bill number,
// and that host is the one notified. The amount is 10 x 0.5 x 4 = 20. No row has to be located
// first, because A is the only goods item.
TEST_F(SpxsDialogsTest, PickerOfAPendingBillWritesItsLines) {
    addGoods("A", 5);
    pending.no = "XS2405010001";
    lineEditMode = "sh";
    TF_Spxs_Add* picker = EnsureSpxsAdd();
    picker->runActivate();
    QList<Entry> entries = {{"4", "0.5", "10"}};
    scriptPriceDialog(&entries);
    click(picker, "BtnAdd");
    click(picker, "BtnOk");
    EXPECT_EQ(count("jxc_shsp",
                    "gl_djh='XS2405010001' and sh_zje=20 and sh_zhje=20 and "
                    "sh_dzl=0.5"),
              1);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(pending.changed, 1);
}

// The rule works on the stock as a whole number, the same one the price dialog shows. The two
// goods sit on either side of the limit: 0.5 falls to 0 and is subject to the rule, 0.6 rises to 1
// and passes.
TEST_F(SpxsDialogsTest, ZeroStockIsRefusedUnlessAllowedAndNotFirstInFirstOut) {
    addGoods("H", 0.5);  // counts as 0
    addGoods("S", 0.6);  // counts as 1
    lineEditMode = "xs";
    TF_Spxs_Add* picker = EnsureSpxsAdd();
    picker->runActivate();
    QStringList shown;
    int opened = 0;
    SetModalHandler([&](QDialog* d) {
        auto* sele = qobject_cast<TF_Spxs_Sele*>(d);
        EXPECT_NE(sele, nullptr);
        if (!sele) return int(QDialog::Rejected);
        ++opened;
        sele->runActivate();
        shown << sele->stockText();
        return int(QDialog::Rejected);
    });
    // Zero stock needs both settings to agree: allowZeroStock "1" and a costMethod other than "1".
    // H is refused when the first is "0", and also when it is "1" but costMethod is "1". S has
    // stock and opens although zero stock is not allowed.
    const struct {
        const char *sn, *allowZero, *costMethod;
        bool opens;
    } cases[] = {
        {"H", "0", "0", false},
        {"H", "1", "1", false},
        {"H", "1", "0", true},
        {"S", "0", "0", true},
    };
    for (const auto& c : cases) {
        allowZeroStock = c.allowZero;
        costMethod = c.costMethod;
        test::ScriptedPrompts prompts;
        // An answer is queued only where the refusal is expected. For the other cases the list of
        // texts must stay empty, which shows that no message came up before the price dialog.
        if (!c.opens) prompts.answer(PromptAnswer::Ok);
        // The counter runs on through all cases, so each case compares it with its value just
        // before the pick.
        const int before = opened;
        ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", QString::fromLatin1(c.sn)));
        picker->addSelected();
        EXPECT_EQ(opened - before, c.opens ? 1 : 0) << c.sn << c.allowZero << c.costMethod;
        const QStringList expected =
            c.opens ? QStringList{} : QStringList{QStringLiteral("库存为零不能销售！")};
        EXPECT_EQ(prompts.texts(), expected);
    }
    // One text for each opening, H first and S second; the two refused cases add nothing.
    EXPECT_EQ(shown, (QStringList{"0", "1"}));
    EXPECT_TRUE(dialogResult.isEmpty());
}

// Goods A has a preset price of 3 and an earlier sale at 5.25, so the proposed price tells which
// source was used. Price mode "0" takes the preset price, or the quote in callerParam when
// openMode is "3"; price mode "1" takes the last sale in both open modes.
TEST_F(SpxsDialogsTest, PriceDialogProposesBySalePriceMode) {
    addGoods("A", 5);
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
        "('XS2401010001','K1','100001','2024-01-01',0)");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
        "('XS2401010001','A',5.25,2,10.5,1,10.5)");
    TF_Spxs_Sele* sele = EnsureSpxsSele();
    currentGoodsCode = "A";
    const struct {
        const char *priceMode, *openModeValue, *quote, *editable;
        QString price;
        bool priceEnabled;
    } cases[] = {
        {"0", "spxs", "", "1", "3.00", true},
        {"1", "spxs", "", "1", "5.25", true},
        {"0", "3", "6", "0", "6.00", false},
        {"1", "3", "6", "False", "5.25", false},  // the last sale replaces the quote
    };
    for (const auto& c : cases) {
        salePriceMode = c.priceMode;
        // This has to be set again on every pass, because a run that starts with "3" leaves "1"
        // behind and the next quote case would no longer be one.
        openMode = c.openModeValue;
        callerParam = c.quote;
        // Both "0" and "False" lock the price box. The lock concerns typing only: the dialog still
        // fills in its own proposal.
        salePriceEditable = c.editable;
        sele->runActivate();
        EXPECT_EQ(sele->priceBox()->text(), c.price) << c.priceMode << c.openModeValue;
        EXPECT_EQ(sele->priceBox()->isEnabled(), c.priceEnabled);
        EXPECT_EQ(sele->factorBox()->text(), "1");
        EXPECT_EQ(sele->quantityBox()->text(), "1");
        EXPECT_EQ(sele->stockText(), "5");  // the goods' total
    }
    EXPECT_EQ(openMode, "1");  // the quote card's mode becomes "1"
    EXPECT_EQ(sele->historyGrid()->rowCount(), 1);

    // The discounted price and total follow what is typed.
    sele->priceBox()->setText("10");
    sele->factorBox()->setText("0.8");
    sele->quantityBox()->setText("3");
    // 10 x 0.8 = 8.00 for one unit, and 8.00 x 3 = 24.00 for the line. Both texts follow the boxes
    // at once, without a confirmation.
    EXPECT_EQ(sele->netText(), "8.00");
    EXPECT_EQ(sele->totalText(), "24.00");

    // Earlier-sale lookup: a missing number is refused, a listed one is taken.
    TF_Spxs_Sele_Search* search = EnsureSpxsSeleSearch();
    // The handler must be in place before openBillSearch() is called below, since that call runs
    // the search dialog and returns only when the handler has answered it.
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, search);
        search->runActivate();
        search->billNoBox()->setText("XS0");
        {
            // The scripted prompts cover the refused attempt alone. They go out of scope before
            // the second attempt, which is expected to ask nothing.
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(search, "BtnOk");
            EXPECT_EQ(prompts.texts(),
                      QStringList{QStringLiteral("列表中没有该数据,请重新输入！")});
        }
        // The blanks around the number are part of the test: the lookup has to ignore them to find
        // the bill.
        search->billNoBox()->setText(" XS2401010001 ");
        click(search, "BtnOk");
        return int(QDialog::Accepted);
    });
    sele->openBillSearch();
    // The values of the earlier sale's line, 5.25 and 2, replace the 10 and 3 typed before.
    EXPECT_EQ(sele->priceBox()->text(), "5.25");
    EXPECT_EQ(sele->quantityBox()->text(), "2");
}

// With purchase price 2, warehouse cost 2.5 and stock 5, each input can be aimed at one question.
// 2.4 lies between the two prices and raises only the cost question. 2 raises both, so a price
// equal to the purchase price already counts as too low. A quantity of 6 exceeds the stock of 5
// and adds the third question.
TEST_F(SpxsDialogsTest, PriceDialogAsksTheQuestionsAndRefusesBadInput) {
    addGoods("A", 5, 2.5);  // the warehouse's cost lies above the purchase price 2
    TF_Spxs_Sele* sele = EnsureSpxsSele();
    currentGoodsCode = "A";
    // The answers are used in the order of the questions in "asked". A "No" ends the confirmation,
    // so nothing is written and later questions do not come up.
    struct Case {
        const char *mode, *price, *factor, *qty;
        QList<PromptAnswer> answers;
        QStringList asked;
        bool written;
    };
    const QString p = kBelowPurchasePrice, c = kBelowCost, s = kStockShort;
    const QList<Case> cases = {
        {"spxs_add", "2.4", "1", "1", {PromptAnswer::No}, {c}, false},
        {"spxs_add", "2.4", "1", "1", {PromptAnswer::Yes}, {c}, true},
        {"spxs_add",
         "2",
         "1",
         "6",
         {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes},
         {p, c, s},
         true},
        {"spxs_add", "3", "1", "6", {PromptAnswer::No}, {s}, false},
        {"spxs", "2.4", "1", "1", {}, {}, true},  // cost is g_jj there
        {"spxs_add", "3", "0", "1", {PromptAnswer::Ok}, {kBadFactor}, false},
        {"spxs_add", "3", "x", "1", {PromptAnswer::Ok}, {kBadFactor}, false},
        {"spxs_add", "3", "1", "0", {PromptAnswer::Ok}, {QStringLiteral("数量不能为0！")}, false},
        {"spxs_add",
         "abc",
         "1",
         "1",
         {PromptAnswer::Ok},
         {QStringLiteral("单价必须是数字！")},
         false},
        {"xsth_add", "1", "1", "9", {}, {}, true},  // a return asks nothing
    };
    for (const Case& k : cases) {
        // Both tables are emptied, so that the row counted below can only come from the case at
        // hand.
        ExecSql("delete from jxc_tempspxf");
        ExecSql("delete from jxc_lsxssp");
        openMode = k.mode;
        dialogResult = "5";
        sele->setResult(QDialog::Rejected);
        sele->runActivate();
        sele->priceBox()->setText(k.price);
        sele->factorBox()->setText(k.factor);
        sele->quantityBox()->setText(k.qty);
        // Created after the boxes are filled, so the recorded texts are those of confirm() alone.
        test::ScriptedPrompts prompts;
        for (PromptAnswer a : k.answers) prompts.answer(a);
        sele->confirm();
        EXPECT_EQ(prompts.texts(), k.asked) << k.mode << " " << k.price << " " << k.qty;
        // The mode decides whether the line goes to the scratch list or straight to the sale, so
        // the rows of both tables are added up.
        const int written = count("jxc_tempspxf") + count("jxc_lsxssp");
        EXPECT_EQ(written, k.written ? 1 : 0) << k.mode << " " << k.price << " " << k.qty;
        EXPECT_EQ(sele->result(), k.written ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_EQ(bill.changed, 1);  // the "spxs" line
}

// One dialog serves two kinds of lines, chosen by lineEditMode. For "spxs" the line id comes from
// a global, the stock from the sales host's warehouse and the change goes to jxc_lsxssp. For "5"
// the line, the warehouse and the notification all belong to the pending host, and the change goes
// to jxc_shsp.
TEST_F(SpxsDialogsTest, LineEditChangesTheSaleLineOrThePendingLine) {
    addGoods("A", 5, 2, 4);
    const qint64 id = AddSalesLine(bill.no, "A", 3, 1, 2);
    lineEditMode = "spxs";
    // Despite its name, the global carries the id of the line to edit here, not a bill number.
    currentBillNo = QString::number(id);
    TF_Spxs_Modi* modi = EnsureSpxsModi();
    modi->runActivate();
    EXPECT_EQ(modi->priceCaption(), QStringLiteral("参考售价："));
    EXPECT_EQ(modi->stockText(), "5");  // the sales window's warehouse
    EXPECT_EQ(modi->quantityBox()->text(), "2");
    EXPECT_EQ(currentGoodsCode, "A");
    modi->factorBox()->setText("0.9");
    // The warehouse holds exactly 5, and that is what the dialog shows, but the question still
    // comes: the check compares with the goods total of 4.
    modi->quantityBox()->setText("5");  // above the total stock 4
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        click(modi, "BtnOk");
        EXPECT_EQ(prompts.texts(), QStringList{kStockShort});
    }
    EXPECT_EQ(saleLines(bill.no), QStringList{"A|3|1|2|6|6"});
    // The dialog still holds the factor 0.9 from the refused attempt, so only the quantity is
    // typed again: 3 x 0.9 x 4 = 10.8. A quantity equal to the total of 4 passes without a
    // question.
    modi->quantityBox()->setText("4");
    click(modi, "BtnOk");
    EXPECT_EQ(saleLines(bill.no), QStringList{"A|3|0.9|4|10.8|10.8"});
    EXPECT_EQ(bill.changed, 1);

    // Mode "5": the current line of the selected pending bill.
    ExecSql(
        "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje) values "
        "('XS2405010001','A',3,1,3,1,3)");
    pending.no = "XS2405010001";
    // The table holds just the row inserted above, so the select needs no condition.
    pending.lineId = GetFirstValue("select id from jxc_shsp").toLongLong();
    lineEditMode = "5";
    modi->runActivate();
    EXPECT_EQ(modi->stockText(), "0");  // no stock row in the pending bill's warehouse
    modi->priceBox()->setText("1.5");   // below the purchase price 2
    modi->factorBox()->setText("0.5");
    // 2 is more than the 0 shown for the pending bill's warehouse, yet no stock question is
    // expected, because the goods total of 4 covers it.
    modi->quantityBox()->setText("2");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(modi, "BtnOk");
        EXPECT_EQ(prompts.texts(), QStringList{kBelowPurchasePrice});
    }
    // 1.5 x 0.5 x 2 = 1.5 in both amount columns. The quantity reads "2.0" because SQLite writes a
    // real number with its decimal part when it joins it to text.
    EXPECT_EQ(GetFirstValue("select sh_zje||'/'||sh_zhje||'/'||sh_dzl||'/'||sh_sl from jxc_shsp"),
              "1.5/1.5/0.5/2.0");
    EXPECT_EQ(pending.changed, 1);

    // A line that is not there is refused.
    pending.lineId = 0;
    modi->runActivate();
    // A valid quantity, so that the refusal can only be due to the absent line.
    modi->quantityBox()->setText("1");
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    click(modi, "BtnOk");
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("没有要修改的商品！")});
}

// The follow-ups are found by name, and both names lead to the price dialog. Each run reports true
// although the dialog is answered with Rejected: the result tells that a follow-up was found, not
// that a line was added.
TEST_F(SpxsDialogsTest, QuickGoodsFromThePickerGoesOnToThePriceDialog) {
    int opened = 0;
    SetModalHandler([&](QDialog* d) {
        EXPECT_NE(qobject_cast<TF_Spxs_Sele*>(d), nullptr);
        ++opened;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(RunQuickGoodsFollowUp("spxs"));
    EXPECT_TRUE(RunQuickGoodsFollowUp("spxs_add"));
    EXPECT_EQ(opened, 2);
}

// The price dialog and the line edit of this side work with positive quantities, while the table
// holds them negative. Three bags taken back at 10 are stored as -3 and -30, so that they reduce
// the total of the exchange.
TEST_F(SpxsDialogsTest, GoodsTakenBackOnAnExchangeAreNegativeLines) {
    addGoods("A", 0);  // no stock needed on this side
    addGoods("B", 4);
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
        "('XS2401010001','K1','100001','2024-01-01',0)");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
        "('XS2401010001','A',10,5,50,1,50)");
    FakeExchangeHost exchange;
    SetExchangeHost(&exchange);
    TF_Xshh_Add* picker = EnsureXshhAdd();
    currentCustomerCode = "K2";  // never bought anything
    // The list is drawn from the customer's own sales when the picker is activated, so the
    // customer has to be set first. K2 gets an empty list. K1 gets A alone, although B is in
    // stock, because B was not sold to this customer.
    picker->runActivate();
    EXPECT_EQ(picker->goodsGrid()->rowCount(), 0);
    currentCustomerCode = "K1";
    picker->runActivate();
    ASSERT_EQ(picker->goodsGrid()->rowCount(), 1);

    // The return-side price dialog refuses a quantity of 0 and takes 3 at 10.
    SetModalHandler([](QDialog* d) {
        auto* sele = qobject_cast<TF_Xshh_Sele*>(d);
        EXPECT_NE(sele, nullptr);
        if (!sele) return int(QDialog::Rejected);
        sele->setResult(QDialog::Rejected);
        sele->runActivate();
        EXPECT_EQ(sele->stockText(), "0");
        // The earlier sale at 10 is not proposed, even though it is what put A on the list.
        EXPECT_EQ(sele->priceBox()->text(), "3.00");  // the preset sale price
        sele->quantityBox()->setText("0");
        {
            // The refusal leaves the dialog usable, and the second OK further down must go through
            // without a prompt.
            test::ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(sele, "BtnOk");
            EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("数量必须大于0，重新输入！")});
        }
        sele->quantityBox()->setText("3");
        sele->priceBox()->setText("10");
        click(sele, "BtnOk");
        return sele->result();
    });
    click(picker, "BtnAdd");
    ASSERT_EQ(picker->scratchGrid()->rowCount(), 1);
    click(picker, "BtnOk");
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(saleLines(exchange.no), QStringList{"A|10|1|-3|-30|-30"});
    EXPECT_EQ(exchange.changed, 1);
    EXPECT_EQ(count("jxc_tempspxf"), 0);

    // The exchange's line edit shows it positive and stores it negative; 0 passes
    // after "Yes", a negative quantity never does.
    lineEditMode = "xshh";
    // As with the sale's line edit, this global holds a line id.
    currentBillNo = GetFirstValue("select id from jxc_lsxssp where gl_djh=?", {exchange.no});
    TF_Xshh_Modi* modi = EnsureXshhModi();
    modi->runActivate();
    EXPECT_EQ(modi->quantityBox()->text(), "3");
    modi->quantityBox()->setText("2");
    click(modi, "BtnOk");
    EXPECT_EQ(saleLines(exchange.no), QStringList{"A|10|1|-2|-20|-20"});
    modi->quantityBox()->setText("-1");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(modi, "BtnOk");
    }
    EXPECT_EQ(saleLines(exchange.no), QStringList{"A|10|1|-2|-20|-20"});
    modi->quantityBox()->setText("0");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(modi, "BtnOk");
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("数量必须大于0?")});
    }
    // Confirming 0 keeps the line on the bill with quantity and amounts of 0; it is not deleted.
    EXPECT_EQ(saleLines(exchange.no), QStringList{"A|10|1|0|0|0"});
}

// The goods handed out behave like a normal sale: the picker lists all goods without regard to the
// customer, the zero-stock rule applies with a message of its own, and the lines are stored with
// positive quantities.
TEST_F(SpxsDialogsTest, GoodsGivenOutOnAnExchangeAreSalesLinesAndNeedStock) {
    addGoods("A", 5);
    addGoods("Z", 0);
    FakeExchangeHost exchange;
    SetExchangeHost(&exchange);
    TF_Xshh_Add2* picker = EnsureXshhAdd2();
    picker->runActivate();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("增加商品(商品换货)"));
    ASSERT_EQ(picker->goodsGrid()->rowCount(), 2);

    allowZeroStock = "0";
    ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", "Z"));
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        picker->addSelected();
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("库存为零不能换货！")});
    }
    QList<Entry> entries = {{"2", "0.5", "8"}};
    // scriptPriceDialog() is not used because openMode has to be read at the moment the dialog
    // opens, when the picker has just set it. takeFirst() needs an entry, so this handler is good
    // for one opening.
    SetModalHandler([&](QDialog* d) {
        auto* sele = qobject_cast<TF_Spxs_Sele*>(d);
        EXPECT_NE(sele, nullptr);
        if (!sele) return int(QDialog::Rejected);
        EXPECT_EQ(openMode, "xshh_add");
        sele->setResult(QDialog::Rejected);
        sele->runActivate();
        const Entry e = entries.takeFirst();
        sele->quantityBox()->setText(e.qty);
        sele->factorBox()->setText(e.factor);
        sele->priceBox()->setText(e.price);
        click(sele, "BtnOk");
        return sele->result();
    });
    ASSERT_TRUE(picker->goodsGrid()->locate("g_sn", "A"));
    picker->addSelected();
    click(picker, "BtnOk");
    // 8 x 0.5 x 2 = 8, stored under the exchange's number. The last check makes sure that the
    // price dialog, which the sales picker also uses, put nothing on the sale.
    EXPECT_EQ(saleLines(exchange.no), QStringList{"A|8|0.5|2|8|8"});
    EXPECT_EQ(exchange.changed, 1);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {bill.no}), 0);
}

// Both exchange pickers sort their lists by sales frequency, least sold first, while the
// popup's "按销售频率排序(&X)" is pressed, and show the list's own order (most sold first)
// when it is released or the picker is shown again.
TEST_F(SpxsDialogsTest, ExchangePickersSortBySalesFrequencyWhilePressed) {
    // The figures 5, 1 and 9 make both sort orders differ from the order of the codes, so a list
    // that is not sorted at all cannot pass by chance.
    for (const auto& [sn, sold] : {std::pair{"A", 5}, std::pair{"B", 1}, std::pair{"C", 9}}) {
        addGoods(sn, 4);
        ExecSql("update jxc_goods set g_xspl=? where g_sn=?", {sold, QString::fromLatin1(sn)});
    }
    // The customer bought all three, so that the taken-back picker lists them.
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
        "('XS2401010001','K1','100001','2024-01-01',0)");
    for (const char* sn : {"A", "B", "C"})
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
            "('XS2401010001',?,3,1,3,1,3)",
            {QString::fromLatin1(sn)});
    currentCustomerCode = "K1";
    FakeExchangeHost exchange;
    SetExchangeHost(&exchange);
    // Reads the codes in the order the grid displays them, since sorting changes the visible rows
    // and not necessarily the order of the data.
    const auto order = [](const DataGrid* g) {
        QStringList out;
        for (int row : g->visibleRows()) out << g->value(row, "g_sn").toString();
        return out;
    };
    const QStringList mostSoldFirst{"C", "A", "B"}, leastSoldFirst{"B", "A", "C"};

    struct Case {
        const char* picker;
        ScratchPickerDialog* dialog;
        QAction* item;
        QList<DataGrid*> lists;  // the lists the item sorts, the first shown
        QTabWidget* tabs;        // switches to each list in turn; none: one list
    };
    TF_Xshh_Add* taken = EnsureXshhAdd();
    TF_Xshh_Add2* given = EnsureXshhAdd2();
    const Case cases[] = {
        {"goods taken back", taken, taken->frequencySortItem(), {taken->goodsGrid()}, nullptr},
        {"goods given out",
         given,
         given->frequencySortItem(),
         {given->goodsGrid(), given->classGoodsGrid()},
         given->tabs()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        ASSERT_NE(c.item, nullptr);
        EXPECT_EQ(c.item->text(), "按销售频率排序(&X)");
        EXPECT_TRUE(c.item->isCheckable());
        // The first opening ends with the item pressed. The second therefore starts from a pressed
        // item, and shows that runActivate() releases it and restores the order.
        for (int opening : {1, 2}) {
            SCOPED_TRACE(opening);
            c.dialog->runActivate();
            EXPECT_FALSE(c.item->isChecked()) << "each showing starts in the list's order";
            for (int i = 0; i < c.lists.size(); ++i) {
                if (c.tabs) c.tabs->setCurrentIndex(i);
                DataGrid* list = c.lists[i];
                EXPECT_EQ(order(list), mostSoldFirst) << i;
                c.item->trigger();
                EXPECT_EQ(order(list), leastSoldFirst) << i;
                c.item->trigger();
                EXPECT_EQ(order(list), mostSoldFirst) << i;
            }
            // Left pressed: the next showing releases it.
            c.item->trigger();
            // In the picker with tabs the last list is the current one at this point. That the
            // first list is sorted as well shows that the item acts on all lists of its picker,
            // not just on the visible one.
            EXPECT_EQ(order(c.lists[0]), leastSoldFirst);
        }
    }
    // The sales picker has no such item.
    EXPECT_EQ(EnsureSpxsAdd()->frequencySortItem(), nullptr);
}

// F8 runs "加入所选商品" in both exchange pickers (the price dialog of their side comes
// up on the current goods item); in the sales picker F8 is not one of its keys.
TEST_F(SpxsDialogsTest, F8AddsTheSelectedGoodsInTheExchangePickers) {
    addGoods("A", 4);
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
        "('XS2401010001','K1','100001','2024-01-01',0)");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
        "('XS2401010001','A',3,1,3,1,3)");
    currentCustomerCode = "K1";
    FakeExchangeHost exchange;
    SetExchangeHost(&exchange);
    struct Case {
        const char* picker;
        ScratchPickerDialog* dialog;
        DataGrid* goods;
        QString opens;  // empty: nothing
    };
    // Elements of a braced list are evaluated from left to right. The Ensure call in front has set
    // the global pointer by the time the next element reads it, so the order of these members must
    // be kept.
    const Case cases[] = {
        {"goods taken back", EnsureXshhAdd(), F_Xshh_Add->goodsGrid(), "F_Xshh_Sele"},
        {"goods given out", EnsureXshhAdd2(), F_Xshh_Add2->goodsGrid(), "F_Spxs_Sele"},
        {"sales", EnsureSpxsAdd(), F_Spxs_Add->goodsGrid(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        c.dialog->runActivate();
        ASSERT_TRUE(c.goods->locate("g_sn", "A"));
        QStringList opened;
        SetModalHandler([&](QDialog* d) {
            // Records which dialog came up and for which goods, for example "F_Xshh_Sele:A". The
            // goods code has to be set by then, because the price dialog takes it from this
            // global.
            opened << d->objectName() + ":" + currentGoodsCode;
            return int(QDialog::Rejected);
        });
        QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        // The event goes straight to the picker and is handled before the call returns, so neither
        // focus nor an event loop is needed and the list can be compared at once.
        QApplication::sendEvent(c.dialog, &f8);
        EXPECT_EQ(opened, c.opens.isEmpty() ? QStringList() : QStringList{c.opens + ":A"});
    }
}

}  // namespace
