// The partner a statistics window filters by is its own: a partner another window left in
// the shared partner codes, or one picked in the search dialog and abandoned with
// "退出(Esc)", changes no figure; a confirmed pick filters (for one run in 商品采购统计, for
// every later run elsewhere); the figures are hand sums over the fixture's May with two
// suppliers and two customers; the shared codes stay as the windows found them. And every
// bill preview of the statistics windows shows the warehouse, date and handler its bill
// has stored. A window's partner and goods lists keep their rows when its filter dialog or
// another statistics window lists partners or goods.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bill_query_panel.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "ledger_previews.h"
#include "modal.h"
#include "pdf_text.h"
#include "spcgtj.h"
#include "spxstj.h"
#include "stat_support.h"
#include "stat_window_fixture.h"
#include "stock_ledger.h"
#include "ywycgtj.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

// "rows|sum|sum" over the rows a grid shows, the sums with two decimals.
QString Figures(const DataGrid* g, const QStringList& fields) {
    QStringList parts{QString::number(g->visibleRows().size())};
    for (const QString& f : fields) {
        double sum = 0;
        for (int row : g->visibleRows()) sum += g->value(row, f).toDouble();
        parts << QString::number(sum, 'f', 2);
    }
    return parts.join(QLatin1Char('|'));
}

// A statistics window opened, what runs its statistics over May, what opens its search
// dialog, and the figures it shows.
struct Subject {
    std::shared_ptr<StatWindow> window;
    std::function<void()> runMay;
    std::function<void()> search;
    std::function<QString()> figures;
};

template <class W>
std::shared_ptr<W> Shown() {
    auto w = std::make_shared<W>();
    w->show();
    QApplication::processEvents();
    return w;
}

// A window whose statistics run on one panel over May.
template <class W>
Subject OnPanel(std::shared_ptr<W> w, BillQueryPanel* panel, void (W::*search)(),
                QStringList fields) {
    return {w,
            [panel] {
                panel->setPeriod(kMay1, kMay31);
                panel->runQuery();
            },
            [w, search] { (w.get()->*search)(); },
            [panel, fields] { return Figures(panel->grid(panel->view()), fields); }};
}

class PartnerFilterTest : public StatisticsWindowTest {};

TEST_F(PartnerFilterTest, APartnerFiltersOnlyWhenConfirmedInTheWindowsOwnDialog) {
    struct Case {
        const char* name;
        std::function<Subject()> open;
        QString all, picked;  // rows|sums over May: every partner, the partner 甲 picked
        bool keptOverRuns;    // a confirmed partner stays for the later runs
    };
    const std::vector<Case> cases = {
        {"商品采购统计 detail",
         [] {
             auto w = Shown<TF_Spcgtj>();
             return OnPanel(w, w->panel(), &TF_Spcgtj::advancedSearch, {"gl_sl", "gl_zje"});
         },
         "6|15.00|113.00", "4|12.00|75.00", false},
        {"业务员采购统计 bills",
         [] {
             auto w = Shown<TF_Ywycgtj>();
             return OnPanel(w, w->panel(), &TF_Ywycgtj::search, {"yfje", "sfje"});
         },
         "6|225.00|112.00", "3|75.00|100.00", true},
        {"业务员销售统计 bills",
         [] {
             auto w = Shown<TF_Ywyxstj>();
             return OnPanel(w, w->detailPanel(), &TF_Ywyxstj::search, {"yfje", "sfje"});
         },
         "8|158.00|298.00", "4|138.00|283.00", true},
        {"商品销售统计 goods tab",
         [] {
             auto w = Shown<TF_Spxstj>();
             return OnPanel(w, w->goodsPanel(), &TF_Spxstj::filter, {"gl_sl", "gl_zje"});
         },
         "5|5.00|63.00", "3|4.00|43.00", true},
    };
    // 甲 names one supplier (甲供) and one customer (客户甲); 乙 the others.
    auto pick = [](const char* text) {
        return [text](StatSearchDialog* d) {
            d->partnerEdit()->setText(QString::fromUtf8(text));
            d->filterPartners();
            d->takePartner();
            EXPECT_FALSE(d->partnerCode().isEmpty()) << text;
        };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another window left its partners in the shared codes.
        currentSupplierCode = "200002";
        currentCustomerCode = "400002";
        const Subject s = c.open();
        s.runMay();
        EXPECT_EQ(s.figures(), c.all) << "opened after another window";

        cancelNextDialog(pick("甲"));
        s.search();
        s.runMay();
        EXPECT_EQ(s.figures(), c.all) << "picked and cancelled";

        confirmNextDialog(pick("甲"));
        s.search();
        EXPECT_EQ(s.figures(), c.picked) << "picked and confirmed";
        s.runMay();
        const QString kept = c.keptOverRuns ? c.picked : c.all;
        EXPECT_EQ(s.figures(), kept) << "the run after";

        cancelNextDialog(pick("乙"));
        s.search();
        s.runMay();
        EXPECT_EQ(s.figures(), kept) << "another picked and cancelled";

        confirmNextDialog([](StatSearchDialog*) {});
        s.search();
        EXPECT_EQ(s.figures(), c.all) << "confirmed without a partner";

        EXPECT_EQ(currentSupplierCode, "200002");
        EXPECT_EQ(currentCustomerCode, "400002");
        s.window->hide();
        // Opened again, it starts without the partner confirmed before.
        if (c.keptOverRuns) {
            confirmNextDialog(pick("甲"));
            s.search();
            ASSERT_EQ(s.figures(), c.picked);
            s.window->show();
            QApplication::processEvents();
            s.runMay();
            EXPECT_EQ(s.figures(), c.all) << "opened again";
            s.window->hide();
        }
    }
}

// The supplier and customer tabs of 商品销售统计 keep the partner taken from their lists
// to themselves.
TEST_F(PartnerFilterTest, SalesStatisticsPartnerTabsLeaveTheSharedCodes) {
    currentSupplierCode = "200002";
    currentCustomerCode = "400002";
    auto w = Shown<TF_Spxstj>();
    w->tabs()->setCurrentIndex(TF_Spxstj::SupplierTab);
    w->supplierPanel()->setPeriod(kMay1, kMay31);
    ASSERT_TRUE(w->supplierList()->locate("ghs_sn", "200001"));
    w->findChild<QPushButton*>("btnGhsOk")->click();
    EXPECT_EQ(w->tabSupplier(), "200001");
    EXPECT_EQ(w->supplierPanel()->grid(0)->rowCount(), 1);
    w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
    w->customerPanel()->setPeriod(kMay1, kMay31);
    ASSERT_TRUE(w->customerList()->locate("kh_sn", "400001"));
    w->findChild<QPushButton*>("btnKhOk")->click();
    EXPECT_EQ(w->tabCustomer(), "400001");
    EXPECT_EQ(Figures(w->customerPanel()->grid(0), {"xssl", "xsje"}), "1|4.00|43.00");
    EXPECT_EQ(currentSupplierCode, "200002");
    EXPECT_EQ(currentCustomerCode, "400002");
    w->hide();
}

// 商品销售统计's customer list stays listed after the goods tab's filter dialog, which lists
// customers as well, was shown and closed: the clerk still takes a customer from it.
TEST_F(PartnerFilterTest, SalesStatisticsPartnerListsOutliveTheFilterDialog) {
    auto w = Shown<TF_Spxstj>();
    w->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
    w->customerPanel()->setPeriod(kMay1, kMay31);
    const int customers = w->customerList()->rowCount();
    ASSERT_GT(customers, 1);
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        closeNextDialog(
            [](StatSearchDialog* d) {
                EXPECT_GT(d->findChild<DataGrid*>("gridKh")->rowCount(), 1);
            },
            confirm);
        w->filter();
        SetModalHandler(nullptr);
        EXPECT_EQ(w->customerList()->rowCount(), customers);
        ASSERT_TRUE(w->customerList()->locate("kh_sn", "400001"));
        w->findChild<QPushButton*>("btnKhOk")->click();
        EXPECT_EQ(w->tabCustomer(), "400001");
    }
    w->hide();
}

// The goods summaries of 商品采购统计 and 业务员采购统计 are each their own list: one run
// over another period leaves the other's rows.
TEST_F(PartnerFilterTest, ThePurchaseSummariesOfTheTwoStatisticsAreEachTheirOwn) {
    auto spcgtj = Shown<TF_Spcgtj>();
    auto ywycgtj = Shown<TF_Ywycgtj>();
    spcgtj->panel()->setPeriod(kMay1, kMay31);
    spcgtj->panel()->setView(1);
    DataGrid* goods = spcgtj->panel()->grid(1);
    ASSERT_EQ(goods->objectName(), "gridSummary");
    ASSERT_GT(goods->rowCount(), 0);
    const QList<QVariantList> rows = goods->exportTable();
    // April holds nothing.
    ywycgtj->panel()->setPeriod(QDate(2024, 4, 1), QDate(2024, 4, 30));
    ywycgtj->panel()->setView(2);
    ASSERT_EQ(ywycgtj->panel()->grid(2)->objectName(), "gridSummary");
    EXPECT_EQ(ywycgtj->panel()->grid(2)->rowCount(), 0);
    EXPECT_EQ(goods->exportTable(), rows);
    // And the other way round, the second window closed.
    ywycgtj->panel()->setPeriod(kMay1, kMay31);
    ywycgtj->panel()->runQuery();
    const QList<QVariantList> salesmanRows = ywycgtj->panel()->grid(2)->exportTable();
    ASSERT_FALSE(salesmanRows.isEmpty());
    ywycgtj->hide();
    EXPECT_EQ(goods->exportTable(), rows);
    spcgtj->panel()->setPeriod(QDate(2024, 4, 1), QDate(2024, 4, 30));
    spcgtj->panel()->runQuery();
    EXPECT_EQ(goods->rowCount(), 0);
    EXPECT_EQ(ywycgtj->panel()->grid(2)->exportTable(), salesmanRows);
    spcgtj->hide();
}

// Every 查看单据 of the statistics windows over a line or bill shows the bill's stored
// warehouse, date and handler in the preview's header, whatever columns its list holds.
TEST_F(PartnerFilterTest, EveryPreviewShowsTheStoredWarehouseDateAndHandler) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    const auto saved = LedgerPreviewDoors();
    LedgerPreviewDoors().clear();
    RegisterLedgerPreviews();
    // 尿素 is supplied by 甲供, for the supplier tab's lines.
    ExecSql("update jxc_goods set ghs_sn='200001' where g_sn='10000001'");
    auto spcgtj = Shown<TF_Spcgtj>();
    auto ywycgtj = Shown<TF_Ywycgtj>();
    auto ywyxstj = Shown<TF_Ywyxstj>();
    auto spxstj = Shown<TF_Spxstj>();
    // The panel's view over May, its row of the number made current in grid.
    auto onView = [](BillQueryPanel* panel, int view) {
        panel->setPeriod(kMay1, kMay31);
        panel->setView(view);
    };
    auto at = [](DataGrid* grid, const char* field, const char* no) {
        ASSERT_TRUE(grid->locate(QLatin1String(field), QString::fromUtf8(no))) << no;
    };
    const QString receipt0501 = "收货仓库:主仓库经办人:张三收货日期:2024-05-01";
    const QString receipt0510 = "收货仓库:二号库经办人:李四收货日期:2024-05-10";
    const QString return0515 = "退货仓库:主仓库经办人:张三退货日期:2024-05-15";
    const QString sale0502 = "发货仓库:主仓库经办人:张三销售日期:2024-05-02";
    const QString sale0506 = "发货仓库:二号库经办人:李四销售日期:2024-05-06";
    const QString customerReturn0512 = "收货仓库:主仓库经办人:张三退货日期:2024-05-12";
    struct Case {
        const char* name;
        std::function<void()> choose;  // the line or bill made current
        std::function<void()> view;    // 查看单据
        QString header;
    };
    const std::vector<Case> cases = {
        {"商品采购统计 detail",
         [&] {
             onView(spcgtj->panel(), 0);
             at(spcgtj->panel()->grid(0), "gl_djh", "CJ240501010001");
         },
         [&] { spcgtj->viewBill(); }, receipt0501},
        {"业务员采购统计 bills",
         [&] {
             onView(ywycgtj->panel(), 0);
             at(ywycgtj->panel()->grid(0), "djh", "CT240515010001");
         },
         [&] { ywycgtj->viewBill(); }, return0515},
        {"业务员采购统计 goods lines",
         [&] {
             onView(ywycgtj->panel(), 1);
             at(ywycgtj->panel()->grid(1), "gl_djh", "CJ240510010001");
         },
         [&] { ywycgtj->viewBill(); }, receipt0510},
        {"业务员销售统计 bills",
         [&] {
             onView(ywyxstj->detailPanel(), 0);
             at(ywyxstj->detailPanel()->grid(0), "djh", "XT240512010001");
         },
         [&] { ywyxstj->viewBill(); }, customerReturn0512},
        {"业务员销售统计 lines of a goods item",
         [&] {
             onView(ywyxstj->detailPanel(), 1);
             at(ywyxstj->detailPanel()->grid(1), "g_sn", "10000001");
             at(ywyxstj->findChild<DataGrid*>("gridItemLines"), "gl_djh", "XS240502010001");
         },
         [&] { ywyxstj->viewBill(); }, sale0502},
        {"业务员销售统计 sales lines",
         [&] {
             onView(ywyxstj->detailPanel(), 2);
             at(ywyxstj->detailPanel()->grid(2), "gl_djh", "XS240506010001");
         },
         [&] { ywyxstj->viewBill(); }, sale0506},
        {"商品销售统计 detail",
         [&] {
             spxstj->tabs()->setCurrentIndex(TF_Spxstj::GoodsTab);
             onView(spxstj->goodsPanel(), 0);
             at(spxstj->goodsPanel()->grid(0), "gl_djh", "XT240512010001");
         },
         [&] { spxstj->viewBill(); }, customerReturn0512},
        {"商品销售统计 lines of a supplier's goods",
         [&] {
             spxstj->tabs()->setCurrentIndex(TF_Spxstj::SupplierTab);
             spxstj->supplierPanel()->setPeriod(kMay1, kMay31);
             ASSERT_TRUE(spxstj->supplierList()->locate("ghs_sn", "200001"));
             spxstj->findChild<QPushButton*>("btnGhsOk")->click();
             at(spxstj->supplierLines(), "gl_djh", "XS240502010001");
         },
         [&] { spxstj->viewBill(); }, sale0502},
        {"商品销售统计 lines of a customer",
         [&] {
             spxstj->tabs()->setCurrentIndex(TF_Spxstj::CustomerTab);
             spxstj->customerPanel()->setPeriod(kMay1, kMay31);
             ASSERT_TRUE(spxstj->customerList()->locate("kh_sn", "400002"));
             spxstj->findChild<QPushButton*>("btnKhOk")->click();
             at(spxstj->customerLines(), "gl_djh", "XS240506010001");
         },
         [&] { spxstj->viewBill(); }, sale0506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        int previews = 0;
        const QString text = PrintedText(c.view, &previews);
        ASSERT_EQ(previews, 1);
        EXPECT_TRUE(text.contains(PaperForm(c.header))) << text.toStdString();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{spcgtj.get(), ywycgtj.get(), ywyxstj.get(), spxstj.get()})
        w->hide();
    LedgerPreviewDoors() = saved;
}

}  // namespace
