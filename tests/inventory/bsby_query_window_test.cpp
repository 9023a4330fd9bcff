// The loss and overflow query page through its controls: entering it lists the month's
// bills of the loss kind without the stocktaking bills (a bill without note counts as one
// with the empty note); the filter dialog narrows to a warehouse or to the stocktaking
// bills, and the filters hold over forms and kinds until the page is entered again; the
// lower lists follow the current row; F2 queries; a bill is previewed from every form.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTabWidget>

#include "bsby.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "prompts.h"
#include "stock_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, g_jj 5
using seed::kGoodsB;  // 磷肥, g_jj 8
using seed::kHandler;
using seed::kWarehouse;

class BsbyQueryWindowTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        today_ = QDate::currentDate().toString("yyyy-MM-dd");
        // The bill's lines list their goods class: the goods get one.
        ExecSql(
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values "
            "('1000','化肥',1,2)");
        ExecSql("update jxc_goods set gc_sn='1000'");
        stock(kWarehouse, kGoodsA, 20, 5);
        stock(kSecondWarehouse, kGoodsA, 20, 5);
        stock(kSecondWarehouse, kGoodsB, 20, 8);
        plain_ = post(LossOverflow::Loss, kWarehouse, {{kGoodsA, 2}}, "");
        stocktaking_ = post(LossOverflow::Loss, kSecondWarehouse, {{kGoodsA, 3}, {kGoodsB, 1}},
                            "盘点库存报损");
        noted_ = post(LossOverflow::Loss, kSecondWarehouse, {{kGoodsB, 4}}, "破损");
        // An older bill saved without note: the note is null.
        ExecSql("update jxc_bsd set bs_note=null where gl_djh=?", {plain_});
        overflow_ = post(LossOverflow::Overflow, kWarehouse, {{kGoodsA, 5}}, "");
        lastMonth_ = post(LossOverflow::Loss, kWarehouse, {{kGoodsA, 1}}, "",
                          QDate::currentDate().addMonths(-1).toString("yyyy-MM-dd"));
        w_ = EnsureBsby();
        w_->runActivate();
    }
    void TearDown() override {
        SetModalHandler({});
        delete F_Bsby_Cx;
        F_Bsby_Cx = nullptr;
        delete F_Bsby;
        F_Bsby = nullptr;
        StockBillTest::TearDown();
    }

    // A saved bill of those lines (goods, quantity) at the goods' purchase price.
    QString post(LossOverflow kind, const QString& ck, const QList<QPair<QString, int>>& lines,
                 const QString& note, const QString& date = {}) {
        LossOverflowEntry e;
        e.kind = kind;
        e.date = date.isEmpty() ? today_ : date;
        e.billNo = NextStockBillNoForDate(LossOverflowKind(kind), e.date);
        e.ckSn = ck;
        e.userSn = kHandler;
        e.note = note;
        for (const auto& [sn, qty] : lines) AddStockScratchLine(sn, qty);
        ScratchToStockBill(LossOverflowKind(kind), e.billNo);
        PostLossOverflow(e);
        return e.billNo;
    }

    StockQueryPage* page() const { return w_->queryPage(); }
    // A column of every row of a grid.
    static QStringList column(const DataGrid* g, const char* field) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << ValueText(g->value(r, field));
        return out;
    }
    QStringList bills() const { return column(page()->upper(StockQueryPage::Bills), "gl_djh"); }
    // Runs "高级查询" with the warehouse key ("" for all) and the stocktaking box.
    void advanced(const QString& ck, bool stocktaking, bool confirm = true) {
        SetModalHandler([&](QDialog* d) {
            auto* cx = qobject_cast<TF_Bsby_Cx*>(d);
            if (!cx) return int(QDialog::Rejected);
            cx->runActivate();
            auto* box = child<QComboBox>(cx, "comCk");
            EXPECT_EQ(box->currentText(), "所有仓库");
            if (!ck.isEmpty()) box->setCurrentIndex(box->findData(ck));
            child<QCheckBox>(cx, "chkPd")->setChecked(stocktaking);
            click(cx, confirm ? "btnOk" : "btnCancel");
            return cx->result();
        });
        click(page(), "btnSearch");
        SetModalHandler({});
    }

    QString today_, plain_, stocktaking_, noted_, overflow_, lastMonth_;
    TF_Bsby* w_ = nullptr;
};

TEST_F(BsbyQueryWindowTest, EnteringListsTheMonthsBillsWithoutStocktakingOnes) {
    w_->pages()->setCurrentIndex(1);
    EXPECT_EQ(child<QComboBox>(page(), "comType")->currentText(), "商品报损");
    EXPECT_TRUE(child<QRadioButton>(page(), "rDjb")->isChecked());
    // Newest number first; the null note counts as empty, the stocktaking bill is left out.
    EXPECT_EQ(bills(), (QStringList{noted_, plain_}));
    DataGrid* upper = page()->upper(StockQueryPage::Bills);
    EXPECT_EQ(upper->footerText(0), "单据合计：");
    EXPECT_EQ(upper->footerText(1), "2");
    EXPECT_EQ(page()->lowerCaption(StockQueryPage::Bills)->text(), noted_);
    DataGrid* lines = page()->lower(StockQueryPage::Bills);
    EXPECT_EQ(column(lines, "g_name"), QStringList{"磷肥"});
    EXPECT_EQ(column(lines, "gc_name"), QStringList{"化肥"});
    EXPECT_EQ(column(lines, "zje"), QStringList{"32"});
    // The lower list follows the current bill.
    upper->setCurrentRow(1);
    EXPECT_EQ(page()->lowerCaption(StockQueryPage::Bills)->text(), plain_);
    EXPECT_EQ(column(lines, "sl"), QStringList{"2"});

    // F2 on this page queries: a bill saved meanwhile shows up.
    const QString later = post(LossOverflow::Loss, kWarehouse, {{kGoodsA, 1}}, "过期");
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w_, &f2);
    EXPECT_EQ(bills(), (QStringList{later, noted_, plain_}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BsbyQueryWindowTest, FiltersHoldOverFormsAndKindsUntilThePageIsEnteredAgain) {
    w_->pages()->setCurrentIndex(1);
    advanced("", true);
    EXPECT_EQ(bills(), QStringList{stocktaking_});
    EXPECT_TRUE(w_->currentQuery().stocktakingOnly);

    // The summary keeps the filter: the stocktaking bill's quantities per goods item.
    child<QRadioButton>(page(), "rHzb")->click();
    DataGrid* summary = page()->upper(StockQueryPage::Summary);
    EXPECT_EQ(column(summary, "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(column(summary, "sl"), (QStringList{"3", "1"}));
    EXPECT_EQ(page()->lowerCaption(StockQueryPage::Summary)->text(), "尿素");
    EXPECT_EQ(column(page()->lower(StockQueryPage::Summary), "gl_djh"), QStringList{stocktaking_});
    child<QRadioButton>(page(), "rMxb")->click();
    EXPECT_EQ(page()->upper(StockQueryPage::Details)->rowCount(), 2);

    // The overflow kind: captions and statements follow, the filter stays.
    child<QComboBox>(page(), "comType")->setCurrentIndex(1);
    DataGrid* details = page()->upper(StockQueryPage::Details);
    EXPECT_EQ(details->gridModel()->columns().at(details->columnOf("gl_djh")).caption, "报溢单号");
    EXPECT_EQ(details->rowCount(), 0);
    EXPECT_TRUE(w_->currentQuery().stocktakingOnly);
    child<QRadioButton>(page(), "rDjb")->click();
    advanced("", false);
    EXPECT_EQ(bills(), QStringList{overflow_});

    // A cancelled dialog keeps the filters.
    child<QComboBox>(page(), "comType")->setCurrentIndex(0);
    advanced(kSecondWarehouse, false);
    EXPECT_EQ(bills(), QStringList{noted_});
    advanced("", true, false);
    EXPECT_EQ(bills(), QStringList{noted_});

    // Entering the page again empties them and lists the loss kind again.
    w_->pages()->setCurrentIndex(0);
    child<QComboBox>(page(), "comType")->setCurrentIndex(1);
    w_->pages()->setCurrentIndex(1);
    EXPECT_EQ(child<QComboBox>(page(), "comType")->currentIndex(), 0);
    EXPECT_EQ(bills(), (QStringList{noted_, plain_}));
    EXPECT_TRUE(w_->currentQuery().ckSn.isEmpty());
    EXPECT_EQ(page()->upper(StockQueryPage::Bills)->gridModel()->columns().at(0).caption,
              "报损单号");
}

TEST_F(BsbyQueryWindowTest, ViewingPreviewsTheBillOfTheFormShown) {
    callerTag = "yyfx";  // opened from the business analysis: the query page
    w_->runActivate();
    EXPECT_EQ(w_->pages()->currentIndex(), 1);
    EXPECT_TRUE(callerTag.isEmpty());
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        if (qobject_cast<QPrintPreviewDialog*>(d)) previews << d->windowTitle();
        return int(QDialog::Rejected);
    });
    click(page(), "btnView");
    child<QRadioButton>(page(), "rHzb")->click();
    click(page(), "btnView");
    child<QComboBox>(page(), "comType")->setCurrentIndex(1);
    child<QRadioButton>(page(), "rMxb")->click();
    click(page(), "btnView");
    SetModalHandler({});
    EXPECT_EQ(previews, (QStringList{"商品报损单", "商品报损单", "商品报溢单"}));
}

}  // namespace
