// The statistics windows on the fixture's rows: what each shows first, the search dialogs'
// filters (one run only in the purchase statistics; kept, and shown in the status line,
// in the salesman statistics, where the window's salesman list is the one condition), the
// salesman window's handing over of a known and an unknown name, the commission page, and
// the one bill preview by number prefix.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "band_layout.h"
#include "bill_query_panel.h"
#include "charts.h"
#include "datagrid.h"
#include "globals.h"
#include "grid_fit.h"
#include "helpers.h"
#include "ledger_previews.h"
#include "modal.h"
#include "money_display.h"
#include "pdf_text.h"
#include "program_look.h"
#include "prompt.h"
#include "spcgtj.h"
#include "stat_support.h"
#include "stat_window_fixture.h"
#include "ywycgtj.h"
#include "ywygl.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

TEST_F(StatisticsWindowTest, PurchaseStatisticsFirstShowingAndOneRunSearch) {
    auto w = shown<TF_Spcgtj>();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->panel()->from(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->panel()->to(), today);
    EXPECT_EQ(w->panel()->view(), 0);
    EXPECT_EQ(w->findChild<QLineEdit*>("tsplb")->text(), "所有类别");

    w->panel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    DataGrid* detail = w->panel()->grid(0);
    EXPECT_EQ(detail->rowCount(), 6);
    EXPECT_EQ(w->statusLine()->text(), "无筛选条件");

    // A supplier picked in the dialog and returns only: one run, shown in the status line.
    confirmNextDialog([](StatSearchDialog* d) {
        d->partnerEdit()->setText("乙");
        d->filterPartners();
        d->takePartner();
        d->kindBox()->setCurrentText("进货单");
    });
    w->advancedSearch();
    EXPECT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(w->statusLine()->text(), "供货商：200002  单据：进货单");
    EXPECT_TRUE(currentSupplierCode.isEmpty());
    w->runStatistics();  // F2: the unfiltered figures again
    EXPECT_EQ(detail->rowCount(), 6);

    // The class tab and the chart; the search does nothing there.
    w->panel()->setView(2);
    EXPECT_EQ(w->panel()->grid(2)->rowCount(), 4);
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "opened on the class tab: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    w->advancedSearch();
    w->panel()->setView(3);
    EXPECT_EQ(w->chart()->chart()->title(), "分类采购额(2024-05-01至2024-05-31)");
    w->hide();
}

TEST_F(StatisticsWindowTest, SalesmanPurchaseFiltersLastChoiceWinsAndKindPersists) {
    presetText = "张三";
    auto w = shown<TF_Ywycgtj>();
    EXPECT_EQ(w->salesmanBox()->currentText(), "张三");
    EXPECT_TRUE(presetText.isEmpty());
    w->panel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    DataGrid* bills = w->panel()->grid(0);
    EXPECT_EQ(bills->rowCount(), 3);

    // The dialog's salesman goes into the window's list; the list alone applies after.
    confirmNextDialog([](StatSearchDialog* d) {
        d->salesmanBox()->setCurrentText("李四");
        d->kindBox()->setCurrentText("付款单");
    });
    w->search();
    EXPECT_EQ(w->salesmanBox()->currentText(), "李四");
    EXPECT_EQ(bills->rowCount(), 1);  // 李四's payment
    w->salesmanBox()->setCurrentText("张三");
    w->runStatistics();
    EXPECT_EQ(bills->rowCount(), 1) << "张三's payment: the list wins, the kind persists";
    EXPECT_EQ(w->statusLine()->text(), "业务员：张三  单据：付款单");
    // The goods tabs keep every receipt and return line under "付款单".
    w->panel()->setView(1);
    EXPECT_EQ(w->panel()->grid(1)->rowCount(), 4);
    w->hide();

    // Opened for a name that is not in the list: nothing selected, nothing listed.
    presetText = "赵六";
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->salesmanBox()->currentIndex(), -1);
    w->panel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    EXPECT_EQ(bills->rowCount(), 0);
    w->hide();
}

// The salesman statistics read a name handed over once, as they open: a name not in the
// list keeps matching nothing at every later query, whatever another window has left in
// the handing-over text meanwhile (张三 has purchases and sales that month).
TEST_F(StatisticsWindowTest, SalesmanWindowsReadTheHandedNameOnceAsTheyOpen) {
    auto check = [](auto* w, BillQueryPanel* panel) {
        EXPECT_EQ(w->salesmanBox()->currentIndex(), -1);
        panel->setPeriod(kMay1, kMay31);
        presetText = "张三";
        w->runStatistics();
        EXPECT_EQ(panel->grid(0)->rowCount(), 0);
        EXPECT_EQ(w->statusLine()->text(), "业务员：赵六");
        presetText.clear();
        w->runStatistics();
        EXPECT_EQ(panel->grid(0)->rowCount(), 0);
        // A salesman taken from the list then rules.
        w->salesmanBox()->setCurrentText("张三");
        w->runStatistics();
        EXPECT_GT(panel->grid(0)->rowCount(), 0);
        w->hide();
    };
    {
        SCOPED_TRACE("业务员采购统计");
        presetText = "赵六";
        auto w = shown<TF_Ywycgtj>();
        check(w.get(), w->panel());
    }
    {
        SCOPED_TRACE("业务员销售统计");
        presetText = "赵六";
        auto w = shown<TF_Ywyxstj>();
        check(w.get(), w->detailPanel());
    }
    presetText.clear();
}

TEST_F(StatisticsWindowTest, SalesmanSalesPagesAndCommission) {
    auto w = shown<TF_Ywyxstj>();
    w->detailPanel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    DataGrid* bills = w->detailPanel()->grid(0);
    EXPECT_EQ(bills->rowCount(), 8);
    // A warehouse in the dialog hides the collections and stays in force.
    confirmNextDialog([](StatSearchDialog* d) { d->warehouseBox()->setCurrentText("主仓库"); });
    w->search();
    EXPECT_EQ(bills->rowCount(), 2);
    w->runStatistics();
    EXPECT_EQ(bills->rowCount(), 2);
    EXPECT_EQ(w->statusLine()->text(), "仓库：主仓库");

    // The performance page: reset on entry, F2 runs its own statistics.
    w->pages()->setCurrentIndex(1);
    EXPECT_EQ(w->performanceSalesmanBox()->currentIndex(), 0);
    w->performancePanel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    DataGrid* totals = w->totalsGrid();
    ASSERT_TRUE(totals->locate("u_sn", "100101"));
    EXPECT_DOUBLE_EQ(totals->value(totals->currentRow(), "tcje").toDouble(), 11.65);
    w->fillCustomers();
    EXPECT_EQ(w->customersGrid()->rowCount(), 1);
    EXPECT_EQ(w->findChild<QLabel*>("lblCustomers")->text(), "各客户业务金额明细：张三");
    w->hide();
}

// 业务员业绩统计's salesman table under its bands, on screen with a column widened and the grid
// scrolled; "打印" previews the table with the same heading from either view, the chart
// ("图标显示") too.
TEST_F(StatisticsWindowTest, SalesmanPerformanceBandsOnScreenAndInPrint) {
    auto w = shown<TF_Ywyxstj>();
    w->pages()->setCurrentIndex(1);
    w->performancePanel()->setPeriod(kMay1, kMay31);
    w->runStatistics();
    w->resize(700, 600);
    DataGrid* totals = w->totalsGrid();
    ASSERT_TRUE(WidenAndScroll(totals, "hjje", 260, 1));
    EXPECT_EQ(BandsOverColumns(totals),
              QStringList({": 业务员名称", "销售商品往来金额: 销售金额|退货金额|合计金额",
                           "结账金额: 已回收金额|未回收金额", "员工提成: 提成比例|提成金额"}));

    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const char* views[] = {"表格显示", "图标显示"};
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(views[view]);
        w->performancePanel()->setView(view);
        const QStringList texts = PreviewTexts([&] { click(w.get(), "btnPrint2"); });
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains("业务员业绩统计"));
        EXPECT_EQ(
            PrintedHeading(texts[0], {"销售商品往来金额", "结账金额", "员工提成"}),
            QStringList({"业务员名称 销售商品往来金额 结账金额 员工提成",
                         "销售金额 退货金额 合计金额 已回收金额 未回收金额 提成比例 提成金额"}))
            << texts[0].toStdString();
    }
}

// The salesman statistics show their margins with two decimals on every row, as every
// per-cent column does: "25.00" beside "58.33", "0.00" for a collection, each whole.
TEST_F(StatisticsWindowTest, SalesmanMarginsShowTwoDecimals) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    auto w = shown<TF_Ywyxstj>();
    w->detailPanel()->setPeriod(kMay1, kMay31);
    const struct {
        const char* name;
        int view;
        const char* number;
        QStringList margins;  // number|margin as shown, row by row
    } cases[] = {
        {"bills",
         0,
         "djh",
         {"KF240522010001|0.00", "KF240521010001|0.00", "KF240520010001|0.00",
          "XT240513010001|25.00", "XT240512010001|58.33", "XS240506010001|25.00",
          "XS240502010001|30.00", "KF240501010002|0.00"}},
        {"sales lines",
         2,
         "gl_djh",
         {"XT240513010001|25.00", "XT240512010001|58.33", "XS240506010001|25.00",
          "XS240502010001|58.33", "XS240502010001|100.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->detailPanel()->setView(c.view);
        DataGrid* grid = w->detailPanel()->grid(c.view);
        grid->grab();
        const QStringList numbers = ShownColumn(grid, QLatin1String(c.number));
        const QStringList margins = ShownColumn(grid, QStringLiteral("lrl"));
        QStringList shown;
        for (int r = 0; r < numbers.size(); ++r) shown << numbers[r] + "|" + margins.value(r);
        EXPECT_EQ(shown, c.margins);
        EXPECT_EQ(CutCellTexts(grid->view(), grid->columnOf(QStringLiteral("lrl"))), QStringList{});
    }
}

// 业务员销售统计's goods summary and sales lines print the columns of their layouts, in
// their order, whatever the grids show: the goods code and the summed quantity, the
// colour; under them "合计" with the sums of quantity and amount and the row count.
TEST_F(StatisticsWindowTest, SalesmanListsPrintTheirLayoutsColumns) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    ExecSql("update jxc_goods set color_name='白色' where g_sn='10000001'");
    ExecSql(
        "update jxc_goodslist set color_name='红色' where gl_djh='XS240502010001' and "
        "g_sn='10000001'");
    auto w = shown<TF_Ywyxstj>();
    w->salesmanBox()->setCurrentIndex(w->salesmanBox()->findText("张三"));
    w->detailPanel()->setPeriod(kMay1, kMay31);
    // 张三's May: 尿素 sold 5 for 60.00 and 1 returned for 12.00, a discount of 5.00.
    const QString totals = "合计 " + QuantityDisplay(4) + " " + MoneyDisplay(43);
    const struct {
        int view;
        const char* title;
        QString heading;
        // The words of a line as printed, before and after its bill number (whose digits
        // the PDF's text layer does not give back).
        QString lineStart, lineEnd;
        int count;
    } cases[] = {
        {1, "张三商品销售汇总表", "商品编号 商品名称 单位 数量 总金额 库存数量 规格型号 颜色",
         "10000001 尿素 袋 " + QuantityDisplay(4) + " " + MoneyDisplay(48) + " " +
             QuantityDisplay(7) + " 白色",
         "", 2},
        {2, "张三商品销售明细表", "开单日期 销售单号 商品名称 单位 规格型号 颜色 单价 数量 总金额",
         "2024-05-02 XS",
         "尿素 袋 红色 " + MoneyDisplay(12) + " " + QuantityDisplay(5) + " " + MoneyDisplay(60), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        w->detailPanel()->setView(c.view);
        const QStringList texts = PreviewTexts([&] { w->printList(); });
        ASSERT_EQ(texts.size(), 1);
        QStringList lines;
        for (const QString& l : texts[0].split('\n')) lines << l.simplified();
        EXPECT_TRUE(lines.contains(c.title)) << texts[0].toStdString();
        EXPECT_TRUE(lines.contains(c.heading)) << texts[0].toStdString();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(c.lineStart) && l.endsWith(c.lineEnd);
        })) << texts[0].toStdString();
        EXPECT_TRUE(lines.contains(totals)) << texts[0].toStdString();
        EXPECT_TRUE(PaperForm(texts[0]).contains("记录数:" + QString::number(c.count)))
            << texts[0].toStdString();
    }
    w->hide();
}

TEST_F(StatisticsWindowTest, PreviewByNumberPrefix) {
    const auto saved = LedgerPreviewDoors();
    LedgerPreviewDoors().clear();
    RegisterLedgerPreviews();
    companyShortName = "农资";
    InsertRow("jxc_jhsp", {{"j_sn", "CJ240501010001"},
                           {"g_sn", "10000001"},
                           {"jh_dj", 5},
                           {"jh_sl", 10},
                           {"jh_zje", 50}});
    InsertRow("jxc_thsp", {{"gl_djh", "CT240515010001"},
                           {"g_sn", "10000001"},
                           {"th_dj", 5},
                           {"th_sl", -2},
                           {"th_zje", -10}});
    InsertRow("jxc_lsxssp", {{"gl_djh", "XS240502010001"},
                             {"g_sn", "10000001"},
                             {"ls_dj", 12},
                             {"ls_sl", 5},
                             {"ls_zje", 60},
                             {"ls_dzl", 1}});
    InsertRow("jxc_xsthsp", {{"gl_djh", "XT240512010001"},
                             {"g_sn", "10000001"},
                             {"th_dj", 12},
                             {"th_sl", 1},
                             {"th_zje", 12}});
    struct Case {
        const char* no;
        QString title;  // the preview's title; empty: nothing shown
    } cases[] = {{"CJ240501010001", "采购进货单"}, {"CT240515010001", "采购退货单"},
                 {"XS240502010001", "商品销售单"}, {"XT240512010001", "顾客退货单"},
                 {"GF240503010001", "打印预览"},   {"KF240520010001", "打印预览"},
                 {"GF999999999999", {}},           {"DB240501010001", {}}};
    for (const Case& c : cases) {
        QStringList shown;
        SetModalHandler([&](QDialog* d) {
            shown << d->windowTitle();
            return int(QDialog::Rejected);
        });
        const bool previewed = StatPreviewBill({c.no, "主仓库", "2024-05-01", "张三"}, nullptr);
        EXPECT_EQ(previewed, !c.title.isEmpty()) << c.no;
        EXPECT_EQ(shown, c.title.isEmpty() ? QStringList() : QStringList{c.title}) << c.no;
    }
    // The vouchers carry the company's short name and their kind in their title.
    EXPECT_EQ(TF_Ywygl::setPrinPara("GF240503010001")->variable("bTitle"), "农资付款单");
    EXPECT_EQ(TF_Ywygl::setPrinPara("KF240520010001")->variable("bTitle"), "农资收款单");
    LedgerPreviewDoors() = saved;
}

}  // namespace
