// The split and bundle window through its controls: a split opened from a picker with its
// goods item taken, a component picked from the goods list, the preview and the save; the
// typed code read again when step 1 is left; the date change carrying the lines; a bundle
// line refused above the component's stock; the pickers' door giving back the globals; the
// history tab listing the saved bill.

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "cfkb.h"
#include "cfkb_cx.h"
#include "cfkb_tab.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "prompts.h"
#include "split_bundle_door.h"
#include "stock_fixture.h"
#include "stock_ledger.h"
#include "stock_window_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // g_jj 5
using seed::kGoodsB;  // g_jj 8
using seed::kWarehouse;
using seed::kWarehouseName;

class CfkbWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        stock(kWarehouse, kGoodsA, 10, 10);
        w_ = EnsureCfkb();
    }
    void TearDown() override {
        SetModalHandler({});
        openMode.clear();
        billMode.clear();
        currentGoodsCode.clear();
        delete F_Cfkb;
        F_Cfkb = nullptr;
        delete F_Cfkb_Cx;
        F_Cfkb_Cx = nullptr;
        // The doors a test registered go with it.
        SplitBundleDoor::open = {};
        LedgerPreviewDoors().remove("CF");
        LedgerPreviewDoors().remove("KB");
        StockBillTest::TearDown();
    }
    // Opened as the sales picker opens it for that goods item.
    void openFor(const QString& mode, const QString& goods) {
        openMode = mode;
        billMode = kWarehouse;
        currentGoodsCode = goods;
        w_->runActivate();
    }
    // Step 2: a component from the goods list (its first row) with quantity, cost and the
    // line warehouse.
    void addComponent(CfkbTab* tab, const QString& qty, const QString& cost, const QString& ck) {
        const QString k = tab->kind() == CfkbKind::Split ? "cf" : "kb";
        click(tab, tab->kind() == CfkbKind::Split ? "btnAddCf" : "btnAddKb");
        ASSERT_TRUE(w_->goodsShown());
        ASSERT_TRUE(w_->takeGoods());
        child<QLineEdit>(tab, "t" + k + "sl")->setText(qty);
        child<QLineEdit>(tab, "t" + k + "cb")->setText(cost);
        auto* box = child<QComboBox>(tab, tab->kind() == CfkbKind::Split ? "comCkCf2" : "comCkKb2");
        box->setCurrentIndex(box->findData(ck));
        click(tab, tab->kind() == CfkbKind::Split ? "btnLineOkCf" : "btnLineOkKb");
    }
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w_, &event);
    }
    TF_Cfkb* w_ = nullptr;
};

TEST_F(CfkbWindowTest, SplitFromThePickerThroughPreviewAndSave) {
    openFor("cf", kGoodsA);
    CfkbTab* tab = w_->splitTab();
    EXPECT_EQ(w_->pages()->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(tab, "tspcf")->text(), kGoodsA);
    EXPECT_EQ(child<QLabel>(tab, "lkccf")->text(), "10");
    EXPECT_EQ(child<QLabel>(tab, "lcbjcf")->text(), "10");
    const QString no = child<QLabel>(tab, "gldjh")->text();
    EXPECT_TRUE(no.startsWith("CF" + QDate::currentDate().toString("yyMMdd")));

    child<QLineEdit>(tab, "tslcf")->setText("3");
    click(tab, "btnNextCf1");
    ASSERT_EQ(tab->step(), 2);
    EXPECT_EQ(child<QLabel>(tab, "l2jecf")->text(), "30");
    EXPECT_FALSE(child<QPushButton>(tab, "btnNextCf2")->isEnabled());
    // The source is left out of the components' list: B is its first row.
    addComponent(tab, "6", "4", kSecondWarehouse);
    EXPECT_EQ(tab->lineGrid()->rowCount(), 1);
    EXPECT_EQ(ValueText(tab->lineGrid()->value(0, "g_sn")), kGoodsB);
    EXPECT_TRUE(child<QPushButton>(tab, "btnNextCf2")->isEnabled());
    click(tab, "btnNextCf2");
    ASSERT_EQ(tab->step(), 3);
    EXPECT_EQ(tab->previewGrid()->rowCount(), 2);

    // Esc hides the goods list without closing; F5 on step 3 saves.
    ASSERT_TRUE(w_->openGoods(tab, true, {}));
    press(Qt::Key_Escape);
    EXPECT_FALSE(w_->goodsShown());
    EXPECT_EQ(tab->step(), 3);
    press(Qt::Key_F5);
    EXPECT_EQ(tab->step(), 1);
    EXPECT_NE(child<QLabel>(tab, "gldjh")->text(), no);
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "7|10");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsB), "6|4");
    EXPECT_EQ(rowOf("select fy_je,fy_note from jxc_yyfy"),
              (QStringList{"-6", "拆分单" + no + "成本差额"}));
    EXPECT_BOOKS_BALANCED();

    // The history tab lists it with its line.
    w_->pages()->setCurrentIndex(2);
    DataGrid* bills = w_->historyPage()->headerGrid(CfkbKind::Split);
    ASSERT_EQ(bills->rowCount(), 1);
    EXPECT_EQ(ValueText(bills->value(0, "gl_djh")), no);
    EXPECT_EQ(w_->historyPage()->lineGrid(CfkbKind::Split)->rowCount(), 1);
}

TEST_F(CfkbWindowTest, TypedCodeIsReadAgainAndTheDateCarriesTheLines) {
    stock(kWarehouse, kGoodsB, 2, 8);
    w_->runActivate();
    CfkbTab* tab = w_->splitTab();
    // With no warehouse named the default one is chosen.
    EXPECT_EQ(child<QComboBox>(tab, "comCkCf")->currentData().toString(), kWarehouse);
    ASSERT_TRUE(w_->openGoods(tab, false, "NS"));
    ASSERT_TRUE(w_->takeGoods());
    EXPECT_EQ(child<QLabel>(tab, "lcbjcf")->text(), "10");
    // Another code typed over the item shown: its own cost and stock count.
    child<QLineEdit>(tab, "tspcf")->setText(kGoodsB);
    child<QLineEdit>(tab, "tslcf")->setText("3");
    {
        ScriptedPrompts prompts;
        click(tab, "btnNextCf1");
        EXPECT_EQ(prompts.texts(), QStringList{"拆分数量不允许大于库存数量！"});
        EXPECT_EQ(child<QLabel>(tab, "lcbjcf")->text(), "8");
    }
    child<QLineEdit>(tab, "tslcf")->setText("2");
    click(tab, "btnNextCf1");
    ASSERT_EQ(tab->step(), 2);
    EXPECT_EQ(child<QLabel>(tab, "l2jecf")->text(), "16");
    addComponent(tab, "4", "4", kWarehouse);

    child<QDateEdit>(tab, "dateCf")->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(child<QLabel>(tab, "gldjh")->text(), "CF240401010001");
    EXPECT_EQ(count("jxc_cfsp", "gl_djh='CF240401010001'"), 1);
    EXPECT_EQ(tab->lineGrid()->rowCount(), 1);
    click(tab, "btnNextCf2");
    click(tab, "btnSaveCf");
    EXPECT_EQ(rowOf("select gl_djh,cf_cfrq,g_sn,cf_cbj,cf_sl from jxc_cfd"),
              (QStringList{"CF240401010001", "2024-04-01", kGoodsB, "8", "2"}));
    EXPECT_EQ(count("jxc_cfsp", "gl_djh='CF240401010001'"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CfkbWindowTest, BundleLineAboveTheComponentStockIsRefused) {
    stock(kSecondWarehouse, kGoodsB, 5, 4);
    openFor("kb", kGoodsA);
    CfkbTab* tab = w_->bundleTab();
    EXPECT_EQ(w_->pages()->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(tab, "tspkb")->text(), kGoodsA);
    child<QLineEdit>(tab, "tslkb")->setText("1");
    click(tab, "btnNextKb1");
    ASSERT_EQ(tab->step(), 2);
    {
        ScriptedPrompts prompts;
        addComponent(tab, "6", "4", kSecondWarehouse);
        EXPECT_EQ(prompts.texts(), QStringList{"库存不足，请重新输入捆绑数量！"});
        EXPECT_EQ(tab->lineGrid()->rowCount(), 0);
    }
    // The panel still holds the line: the component's whole stock passes.
    child<QLineEdit>(tab, "tkbsl")->setText("5");
    click(tab, "btnLineOkKb");
    EXPECT_EQ(tab->lineGrid()->rowCount(), 1);
    click(tab, "btnNextKb2");
    click(tab, "btnSaveKb");
    EXPECT_EQ(stockRow(kWarehouse, kGoodsA), "11|10");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsB), "0|4");
    EXPECT_EQ(GetFirstValue("select fy_je from jxc_yyfy"), "-10");
    EXPECT_BOOKS_BALANCED();
}

// A bundle's components leave the bill's warehouse: their picker shows the stock there (not
// the goods' total over all warehouses), and the line panel proposes that warehouse.
TEST_F(CfkbWindowTest, BundleComponentsShowTheStockOfTheBillsWarehouse) {
    stock(kSecondWarehouse, kGoodsA, 1, 10);
    stock(kWarehouse, kGoodsB, 5, 4);
    stock(kSecondWarehouse, kGoodsB, 2, 4);
    openMode = "kb";
    billMode = kSecondWarehouse;
    currentGoodsCode = kGoodsA;
    w_->runActivate();
    CfkbTab* tab = w_->bundleTab();
    child<QLineEdit>(tab, "tslkb")->setText("1");
    click(tab, "btnNextKb1");
    ASSERT_EQ(tab->step(), 2);
    click(tab, "btnAddKb");
    ASSERT_TRUE(w_->goodsShown());
    ASSERT_TRUE(w_->locateGoods(kGoodsB));
    EXPECT_EQ(CurrentText(w_->goodsGrid(), "kc_sl"), "2");
    ASSERT_TRUE(w_->takeGoods());
    EXPECT_EQ(child<QComboBox>(tab, "comCkKb2")->currentData().toString(), kSecondWarehouse);
    child<QLineEdit>(tab, "tkbsl")->setText("2");
    click(tab, "btnLineOkKb");
    ASSERT_EQ(tab->lineGrid()->rowCount(), 1);
    click(tab, "btnNextKb2");
    click(tab, "btnSaveKb");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsB), "0|4");
    EXPECT_EQ(stockRow(kWarehouse, kGoodsB), "5|4");
    EXPECT_EQ(stockRow(kSecondWarehouse, kGoodsA), "2|10");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CfkbWindowTest, PickersDoorHandsOverAndGivesBackTheGlobals) {
    RegisterCfkbDoors();
    ASSERT_TRUE(bool(SplitBundleDoor::open));
    openMode = "xs";
    billMode = "xs";
    QString seenMode, seenWarehouse, seenGoods;
    SetModalHandler([&](QDialog* d) {
        EXPECT_EQ(d, F_Cfkb);
        seenMode = openMode;
        seenWarehouse = billMode;
        seenGoods = currentGoodsCode;
        return int(QDialog::Rejected);
    });
    SplitBundleDoor::open("kb", kGoodsB, kSecondWarehouse);
    EXPECT_EQ(seenMode, "kb");
    EXPECT_EQ(seenWarehouse, kSecondWarehouse);
    EXPECT_EQ(seenGoods, kGoodsB);
    EXPECT_EQ(openMode, "xs");
    EXPECT_EQ(billMode, "xs");
    // An unknown warehouse key hands over the default warehouse.
    SplitBundleDoor::open("cf", kGoodsA, "999999");
    EXPECT_EQ(seenWarehouse, kWarehouse);
}

// Opened from 库存查询 on a warehouse that an older account set holds under the name of
// another, the split and the bundle take their item in that warehouse, not in the first
// one of its name.
TEST_F(CfkbWindowTest, PickersDoorTakesTheWarehouseByItsCodeAmongNamesakes) {
    const QString namesake = QStringLiteral("100003");
    ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)", {namesake, kSecondWarehouseName});
    stock(kSecondWarehouse, kGoodsA, 4, 10);
    stock(namesake, kGoodsA, 7, 10);
    RegisterCfkbDoors();
    struct Case {
        const char* mode;
        QString ckSn;
        QString stock;  // the step-1 stock shown for the item
    };
    const QList<Case> cases = {
        {"cf", kSecondWarehouse, "4"},
        {"cf", namesake, "7"},
        {"kb", kSecondWarehouse, "4"},
        {"kb", namesake, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.ckSn.toStdString());
        QString key, shown;
        SetModalHandler([&](QDialog* d) {
            static_cast<TF_Cfkb*>(d)->runActivate();
            CfkbTab* tab = QLatin1String(c.mode) == QLatin1String("kb") ? F_Cfkb->bundleTab()
                                                                        : F_Cfkb->splitTab();
            key = tab->warehouseKey();
            shown =
                child<QLabel>(tab, QLatin1String(c.mode) == QLatin1String("kb") ? "lkckb" : "lkccf")
                    ->text();
            return int(QDialog::Rejected);
        });
        SplitBundleDoor::open(c.mode, kGoodsA, c.ckSn);
        EXPECT_EQ(key, c.ckSn);
        EXPECT_EQ(shown, c.stock);
    }
}

TEST_F(CfkbWindowTest, HistoryFilterStaysAndTheLedgerPreviewsTheBill) {
    stock(kSecondWarehouse, kGoodsB, 5, 4);
    for (const QString& ck : {kWarehouse, kSecondWarehouse}) {
        CfkbEntry e;
        e.kind = CfkbKind::Split;
        e.billNo = NextStockBillNo(SplitBillKind());
        e.date = QDate::currentDate().toString("yyyy-MM-dd");
        e.ckSn = ck;
        e.goodsSn = ck == kWarehouse ? kGoodsA : kGoodsB;
        e.qty = 1;
        e.cost = ck == kWarehouse ? 10 : 4;
        e.userSn = seed::kHandler;
        AddCfkbLine(CfkbKind::Split, e.billNo, {true, kGoodsB, {}, kWarehouse, 2, 2});
        PostCfkb(e);
    }
    w_->runActivate();
    w_->pages()->setCurrentIndex(2);
    CfkbHistoryPage* page = w_->historyPage();
    EXPECT_EQ(page->headerGrid(CfkbKind::Split)->rowCount(), 2);
    // "退出(Esc)" of the filter dialog applies its boxes too.
    SetModalHandler([](QDialog* d) {
        qobject_cast<TF_Cfkb_Cx*>(d)->runActivate();
        auto* ck = d->findChild<QComboBox*>("comCk");
        ck->setCurrentIndex(ck->findData(kSecondWarehouse));
        return int(QDialog::Rejected);
    });
    page->advancedQuery();
    SetModalHandler({});
    EXPECT_EQ(page->headerGrid(CfkbKind::Split)->rowCount(), 1);
    // The filter holds after leaving the tab and entering it again.
    w_->pages()->setCurrentIndex(0);
    w_->pages()->setCurrentIndex(2);
    EXPECT_EQ(page->filterWarehouse(), kSecondWarehouse);
    EXPECT_EQ(page->headerGrid(CfkbKind::Split)->rowCount(), 1);
    const QString no = ValueText(page->headerGrid(CfkbKind::Split)->value(0, "gl_djh"));

    const QString html = CfkbBillReport(ReadCfkbBill(CfkbKind::Split, no)).html();
    for (const char* text : {"商品拆分单", "被拆商品", "磷肥", "副仓库", "王五"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    RegisterCfkbDoors();
    int previews = 0;
    SetModalHandler([&](QDialog*) {
        ++previews;
        return int(QDialog::Rejected);
    });
    LedgerPreviewDoors().value("CF")({no, {}, {}, {}}, w_);
    EXPECT_EQ(previews, 1);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
