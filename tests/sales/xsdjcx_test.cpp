// The sales bill query and the customer return query tab through their controls: the
// views with the chart, the hand-over door called with the sale and line chosen (and a
// plain message while the return window is not available; one line's notice sliding by
// without a box), a detail search closed with
// Esc changing nothing, and a return viewed through the window's preview.

#include "xsdjcx.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "report.h"
#include "sales_query_fixture.h"
#include "tips.h"
#include "xsth_query.h"

using namespace jxc;
using namespace jxc::test;
using View = TF_Xsdjcx::View;

namespace {

QStringList column(DataGrid* g, const char* field) {
    QStringList values;
    for (int row : g->visibleRows()) values << ValueText(g->value(row, QLatin1String(field)));
    return values;
}

// The row of a grid whose field holds value; -1 when none.
int find(DataGrid* g, const char* field, const QString& value) {
    for (int row : g->visibleRows())
        if (ValueText(g->value(row, QLatin1String(field))) == value) return row;
    return -1;
}

class XsdjcxTest : public SalesQueryFixture {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        TF_Xsdjcx::search = nullptr;
        SalesQueryDoors::returnSale = nullptr;
        SalesQueryDoors::showReturnWindow = nullptr;
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        delete F_Tips, F_Tips = nullptr;
        callerTag.clear();
        callerParam.clear();
        openMode.clear();
        SalesQueryFixture::TearDown();
    }
    static TF_Xsdjcx* open() {
        TF_Xsdjcx* w = EnsureXsdjcx();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
};

TEST_F(XsdjcxTest, FourViewsAndTheChartOfDailyProfit) {
    TF_Xsdjcx* w = open();
    EXPECT_EQ(w->view(), View::Bills);
    EXPECT_EQ(column(w->grid(View::Bills), "gl_djh"), (QStringList{kSecond, kFirst}));
    EXPECT_EQ(w->grid(View::Bills)->footerText(0), "单据合计：2");

    child<QRadioButton>(w, "rbSummary")->click();
    EXPECT_EQ(column(w->grid(View::Summary), "g_sn"), (QStringList{"10000001", "10000002"}));
    EXPECT_EQ(column(w->movementsGrid(), "gl_djh"), (QStringList{kFirst, kSecond}));

    child<QRadioButton>(w, "rbDetails")->click();
    EXPECT_EQ(column(w->grid(View::Details), "lrl"), (QStringList{"25", "0", "28.5714"}));

    child<QRadioButton>(w, "rbChart")->click();
    EXPECT_EQ(w->view(), View::Chart);
    w->setChartContent(QStringLiteral("销售总利润"));
    QAbstractItemModel* chart = F_DataModule->NamedQuery(QStringLiteral("Q_ChartXsdjcs"));
    ASSERT_EQ(chart->rowCount(), 2);
    EXPECT_EQ(chart->data(chart->index(1, ChartColumn(chart, "xslr"))).toDouble(), 9);
    w->chooseChartGoods(seed::kGoodsB, QStringLiteral("B"));
    ASSERT_EQ(chart->rowCount(), 1);
    EXPECT_EQ(chart->data(chart->index(0, ChartColumn(chart, "xslr"))).toDouble(), -16);
    // The whole-bill return is refused in the chart view.
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    child<QPushButton>(w, "btnZdth")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"请在单据表界面完成退货操作！"});
}

// The chart's goods item is charted over the days of the chart's query, whatever the date
// boxes show since; its box takes the goods as the other goods boxes do: an edit drops the
// item, and the chart goes back to all goods.
TEST_F(XsdjcxTest, TheChartsGoodsKeepToTheChartsQueryAndItsBox) {
    TF_Xsdjcx* w = open();
    child<QRadioButton>(w, "rbChart")->click();
    QAbstractItemModel* chart = F_DataModule->NamedQuery(QStringLiteral("Q_ChartXsdjcs"));
    ASSERT_EQ(chart->rowCount(), 2);  // today and yesterday; the old sale is not in the period
    // The dates now reach the old sale, without a query.
    auto* from = child<QDateEdit>(w, "dtpDate1");
    from->setDate(QDate::currentDate().addDays(-120));
    w->chooseChartGoods(seed::kGoodsA, QStringLiteral("A"));
    EXPECT_EQ(chart->rowCount(), 2);
    w->chooseChartGoods(seed::kGoodsB, QStringLiteral("B"));
    ASSERT_EQ(chart->rowCount(), 1);
    // An edit of the box: the goods item taken is gone, the chart shows all goods again.
    auto* box = child<QLineEdit>(w, "tgoods");
    box->setCursorPosition(box->text().size());
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(box, &typed);
    EXPECT_EQ(box->text(), "Bx");
    EXPECT_EQ(chart->rowCount(), 2);
    // A new query of the chart view takes the boxes: the old sale's day joins.
    w->setView(View::Chart);
    EXPECT_EQ(chart->rowCount(), 3);
    EXPECT_TRUE(box->text().isEmpty());
}

// A sale returned as a whole has its type cell drawn red, and only that cell.
TEST_F(XsdjcxTest, TheTypeCellOfAReturnedSaleIsRed) {
    ExecSql("update jxc_lsxsd set ls_th=1 where gl_djh=?", {kFirst});
    TF_Xsdjcx* w = open();
    DataGrid* bills = w->grid(View::Bills);
    ASSERT_EQ(column(bills, "gl_djh"), (QStringList{kSecond, kFirst}));
    const QAbstractItemModel* m = bills->view()->model();
    for (int row = 0; row < m->rowCount(); ++row)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant fg = m->data(m->index(row, c), Qt::ForegroundRole);
            const bool red = row == 1 && c == bills->columnOf(QStringLiteral("gtype"));
            EXPECT_EQ(fg.isValid(), red) << row << "," << c;
            if (red) {
                EXPECT_EQ(fg.value<QBrush>().color(), cxStyleRed());
            }
        }
}

// "打印单据内容" prints at once, without a dialog. With no printer installed it prints
// nothing, and the clerk is told so, as the bill window's print tells him; from the print
// menu and from the grid's menu alike.
TEST_F(XsdjcxTest, TheDirectPrintWithoutAPrinterSaysSo) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty() ||
        !QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed: the bill would be printed on it";
    TF_Xsdjcx* w = open();
    DataGrid* bills = w->grid(View::Bills);
    bills->setCurrentRow(find(bills, "gl_djh", kFirst));
    int dialogs = 0;
    SetModalHandler([&](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    for (const char* entry : {"miPrintBill", "popPrint"}) {
        SCOPED_TRACE(entry);
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        auto* action = w->findChild<QAction*>(QLatin1String(entry));
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{"打印机无法使用，单据没有打印！"});
        EXPECT_EQ(dialogs, 0) << "no print dialog, no preview";
    }
}

// The one way the bill prints reach the printer: a print that put no page on it says so,
// one that printed says nothing.
TEST_F(XsdjcxTest, APrintThatPutsNoPageSaysSo) {
    QTemporaryDir dir;
    const Report report =
        Report::FromTemplateText(QStringLiteral("<html><body><p>单据</p></body></html>"));
    struct Case {
        const char* name;
        QString file;  // the PDF the printer writes
        bool printed;
    };
    const Case cases[] = {
        {"a file in a folder that is not there", dir.filePath("none/bill.pdf"), false},
        {"a file that can be written", dir.filePath("bill.pdf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.file);
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_EQ(bill_window::PrintBillReportOn(report, &printer, 1, nullptr), c.printed);
        EXPECT_EQ(prompts.texts(),
                  c.printed ? QStringList() : QStringList{"打印机无法使用，单据没有打印！"});
        EXPECT_EQ(QFile::exists(c.file), c.printed);
    }
}

TEST_F(XsdjcxTest, TheDoorGetsTheChosenSaleAndLine) {
    QList<QPair<QString, qint64>> calls;
    int shown = 0;
    TF_Xsdjcx* w = open();
    {
        // Not available yet: said plainly, nothing handed over.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->returnWholeBill());
        EXPECT_EQ(prompts.texts(), QStringList{"顾客退货窗口暂不可用，不能退货！"});
    }
    SalesQueryDoors::returnSale = [&](const QString& no, qint64 id) {
        calls.append({no, id});
        return true;
    };
    SalesQueryDoors::showReturnWindow = [&] { ++shown; };

    // One line of the first sale, from the bill view.
    DataGrid* bills = w->grid(View::Bills);
    bills->setCurrentRow(find(bills, "gl_djh", kFirst));
    DataGrid* lines = w->linesGrid();
    lines->setCurrentRow(find(lines, "g_sn", seed::kGoodsB));
    const qint64 lineId = GetFirstValue("select id from jxc_lsxssp where gl_djh=? and g_sn=?",
                                        {kFirst, seed::kGoodsB})
                              .toLongLong();
    {
        // The line's notice slides by while the return window is shown; no box to click.
        QStringList noticeWithWindow;
        SalesQueryDoors::showReturnWindow = [&] {
            ++shown;
            noticeWithWindow << (F_Tips && F_Tips->isVisible() ? F_Tips->shownText() : QString());
        };
        ScriptedPrompts prompts;
        ASSERT_TRUE(w->returnLine());
        EXPECT_TRUE(prompts.texts().isEmpty());
        EXPECT_EQ(noticeWithWindow, QStringList{"该商品信息已成功添加到\n\n当前退货单中。"});
        SalesQueryDoors::showReturnWindow = [&] { ++shown; };
    }
    // The whole second sale, from the line detail view.
    w->setView(View::Details);
    DataGrid* details = w->grid(View::Details);
    details->setCurrentRow(find(details, "gl_djh", kSecond));
    ASSERT_TRUE(w->returnWholeBill());
    EXPECT_EQ(calls, (QList<QPair<QString, qint64>>{{kFirst, lineId}, {kSecond, 0}}));
    EXPECT_EQ(shown, 2);

    // A sale returned whole is refused before the door.
    ExecSql("update jxc_lsxsd set ls_th=1 where gl_djh=?", {kSecond});
    open();
    w->setView(View::Details);
    details->setCurrentRow(find(details, "gl_djh", kSecond));
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    EXPECT_FALSE(w->returnWholeBill());
    EXPECT_EQ(prompts.texts(), QStringList{"该单据已经进行过整单退货，不能重复退货！"});
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(XsdjcxTest, OpenedOnACustomerAndADetailSearchClosedWithEsc) {
    callerTag = QStringLiteral("spxs");
    callerParam = kOtherCustomerName;
    TF_Xsdjcx* w = open();
    EXPECT_EQ(child<QLineEdit>(w, "tkey")->text(), kOtherCustomerName);
    EXPECT_EQ(column(w->grid(View::Bills), "gl_djh"), QStringList{kSecond});

    TF_Xsdjcx::search = [] { return std::optional<BillSearchChoice>(); };
    const QDate from = child<QDateEdit>(w, "dtpDate1")->date();
    w->detailSearch();
    EXPECT_EQ(child<QDateEdit>(w, "dtpDate1")->date(), from);
    EXPECT_EQ(column(w->grid(View::Bills), "gl_djh"), QStringList{kSecond});

    // A search with one warehouse lists that warehouse once; F2 lists every warehouse.
    child<QLineEdit>(w, "tkey")->clear();
    BillSearchChoice c{from.toString("yyyy-MM-dd"), QDate::currentDate().toString("yyyy-MM-dd"),
                       QString(), seed::kWarehouse, kAllOperators};
    TF_Xsdjcx::search = [c] { return std::optional<BillSearchChoice>(c); };
    w->detailSearch();
    EXPECT_EQ(column(w->grid(View::Bills), "gl_djh"), QStringList{kFirst});
    w->runQuery();
    EXPECT_EQ(column(w->grid(View::Bills), "gl_djh"), (QStringList{kSecond, kFirst}));
}

TEST_F(XsdjcxTest, TheReturnTabPreviewsThroughItsWindow) {
    QStringList previews;
    CustomerReturnQueryHost host;
    host.previewReturn = [&](const QString& no, const QString& kh, const QString& mode) {
        previews << no + "/" + kh + "/" + mode;
    };
    host.customerText = [] { return QStringLiteral(" 乙农场 "); };
    CustomerReturnQueryTab tab(host);
    tab.setUp();
    EXPECT_EQ(column(tab.grid(CustomerReturnQueryTab::View::Bills), "gl_djh"),
              QStringList{kReturn});
    EXPECT_EQ(column(tab.linesGrid(), "th_zje"), QStringList{"7"});
    tab.viewBill();
    tab.setView(CustomerReturnQueryTab::View::Details);
    DataGrid* details = tab.grid(CustomerReturnQueryTab::View::Details);
    details->setCurrentRow(details->visibleRows().value(0));
    EXPECT_EQ(column(details, "sl"), QStringList{"1"});
    tab.viewBill();
    EXPECT_EQ(previews, (QStringList{kReturn + "/" + kOtherCustomer + "/2",
                                     kReturn + "/" + kOtherCustomer + "/3"}));
    // "退货信息查询(&Y)": the window's customer text as key.
    tab.queryCustomer();
    EXPECT_EQ(tab.query().key, "乙农场");
    EXPECT_EQ(column(details, "gl_djh"), QStringList{kReturn});
}

}  // namespace
