// Each list keeps the rows of its own query: the purchase return window's query tab, left
// on its goods summary or its movement list, shows and prints the same return rows after
// the supplier account window or the receipt query opened from the return window ran
// their queries; the lists that bill queries, pickers and quote cards showed on one query
// with another window stay their own when the other one runs.

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bill_partner.h"
#include "books.h"
#include "cgjh_ghs.h"
#include "cgjh_sele.h"
#include "cgth.h"
#include "cgth_query.h"
#include "cgth_zdth.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "spxs_cgd_import.h"
#include "spxs_kh.h"
#include "spxs_sele.h"
#include "windows.h"
#include "wlzwghs.h"
#include "wlzwghs_tabs_fixture.h"
#include "xshh_lines.h"
#include "xsth_query.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using ReturnView = ReturnQueryTab::View;

QStringList column(const DataGrid* g, const QString& field) {
    QStringList out;
    for (int r : g->visibleRows()) out << ValueText(g->value(r, field));
    return out;
}

class OwnListQueriesTest : public WlzwGhsTabsTest {
protected:
    void SetUp() override {
        WlzwGhsTabsTest::SetUp();
        const BooksBaseline before = BooksBaseline::Take();
        postPurchases();
        EXPECT_BOOKS_BALANCED(before);
        addSales();
        RegisterProgramWindows();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgth, F_Cgth = nullptr;
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        delete F_Cgth_Zdth, F_Cgth_Zdth = nullptr;
        delete F_Spxs_Cgd_Import, F_Spxs_Cgd_Import = nullptr;
        delete F_Xshh_Add, F_Xshh_Add = nullptr;
        delete F_Cgjh_Sele, F_Cgjh_Sele = nullptr;
        delete F_Spxs_Sele, F_Spxs_Sele = nullptr;
        for (QString* g : {&billMode, &callerTag, &callerParam, &openMode, &presetText}) g->clear();
        WlzwGhsTabsTest::TearDown();
    }

    static void setMarch(BillQueryPanel* panel) {
        panel->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    }

    // The supplier account window as the clerk uses it: its bills of March with R1's lines
    // in the pane, then tab 2's movement list queried.
    static void useSupplierAccounts(QDialog* d) {
        auto* w = qobject_cast<TF_WlzwGhs*>(d);
        ASSERT_NE(w, nullptr) << d->objectName().toStdString();
        w->tdate1->setDate(QDate(2024, 3, 1));
        w->tdate2->setDate(QDate(2024, 3, 31));
        w->btnSearch2Click();
        ASSERT_TRUE(w->grid->locate("djh", kR1));
        w->setDjDetailList();
        ASSERT_EQ(column(w->goodsGrid, "gl_djh"), QStringList({kR1}));
        w->cxPage->setCurrentIndex(1);
        w->rLs2->click();
        w->tdate11->setDate(QDate(2024, 3, 1));
        w->tdate12->setDate(QDate(2024, 3, 31));
        w->tghsname1->setText(seed::kSupplierName);
        w->btnSearch11Click();
        ASSERT_EQ(column(w->grid2Ls, "gl_djh").size(), 3);
        // Each list of the window kept its own rows as well.
        EXPECT_EQ(column(w->goodsGrid, "gl_djh"), QStringList({kR1}));
    }

    // The receipt query as the clerk uses it: March's receipts by goods, then their
    // movement rows.
    static void useReceiptQuery(QDialog* d) {
        auto* w = qobject_cast<TF_Cgth_Zdth*>(d);
        ASSERT_NE(w, nullptr) << d->objectName().toStdString();
        w->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
        w->setView(TF_Cgth_Zdth::View::Summary);
        ASSERT_GT(w->grid(TF_Cgth_Zdth::View::Summary)->rowCount(), 0);
        ASSERT_GT(w->movementsGrid()->rowCount(), 0);
        w->setView(TF_Cgth_Zdth::View::Details);
        const QStringList receipts = column(w->grid(TF_Cgth_Zdth::View::Details), "gl_djh");
        ASSERT_TRUE(receipts.contains(kR1) && receipts.contains(kR2));
    }
};

// 采购退货 → 查询, a view queried; then from the bill page the supplier account window
// (the line menu's "供货商往来账务") or the receipt query ("进货信息查询"), each used and
// closed; back on 查询 the view shows the same return rows, and its print heads them with
// the return list's title and period.
TEST_F(OwnListQueriesTest, TheReturnQueryKeepsItsRowsAfterWindowsOpenedFromTheReturnWindow) {
    struct Case {
        const char* entry;
        void (*use)(QDialog*);
        ReturnView view;
        const char* title;
    };
    const Case cases[] = {
        {"popGhsWlzw", &OwnListQueriesTest::useSupplierAccounts, ReturnView::Details,
         "商品采购退货明细表"},
        {"popGhsWlzw", &OwnListQueriesTest::useSupplierAccounts, ReturnView::Summary,
         "商品采购退货汇总表"},
        {"actGhsJhcx", &OwnListQueriesTest::useReceiptQuery, ReturnView::Details,
         "商品采购退货明细表"},
        {"actGhsJhcx", &OwnListQueriesTest::useReceiptQuery, ReturnView::Summary,
         "商品采购退货汇总表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) +
                     (c.view == ReturnView::Details ? " 明细表" : " 汇总表"));
        TF_Cgth* w = EnsureCgth();
        if (w->isVisible()) w->hide();
        w->show();
        // The return bill is 甲's, as the receipt it returns.
        ASSERT_TRUE(ChooseBillPartner(w, seed::kSupplier));
        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("cxPageControl1"));
        ASSERT_NE(pages, nullptr);
        ReturnQueryTab* tab = w->queryTab();
        pages->setCurrentWidget(tab);
        setMarch(tab);
        tab->setView(c.view);
        DataGrid* list = tab->grid(c.view);
        DataGrid* lower = tab->lowerGrid(static_cast<int>(c.view));
        // The return of March: 2 of goods A.
        if (c.view == ReturnView::Details)
            ASSERT_EQ(column(list, "gl_djh"), QStringList({kCt1}));
        else
            ASSERT_EQ(column(list, "g_sn"), QStringList({seed::kGoodsA}));
        const QList<QVariantList> rows = list->exportTable();
        const QList<QVariantList> lowerRows = lower ? lower->exportTable() : QList<QVariantList>();
        if (lower) {
            ASSERT_EQ(column(lower, "gl_djh"), QStringList({kCt1}));
        }

        pages->setCurrentIndex(0);
        QAction* entry = w->findChild<QAction*>(QLatin1String(c.entry));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        int shown = 0;
        SetModalHandler([&](QDialog* d) {
            ++shown;
            d->show();
            c.use(d);
            d->reject();
            d->hide();
            return int(QDialog::Rejected);
        });
        entry->trigger();
        SetModalHandler(nullptr);
        EXPECT_EQ(shown, 1);

        pages->setCurrentWidget(tab);
        EXPECT_EQ(tab->view(), c.view);
        EXPECT_EQ(list->exportTable(), rows);
        if (lower) {
            EXPECT_EQ(lower->exportTable(), lowerRows);
        }
        if (PdfTextAvailable()) {
            const QString paper = PrintedText([&] { tab->printList(); });
            EXPECT_TRUE(paper.contains(QString::fromUtf8(c.title))) << paper.toStdString();
            EXPECT_TRUE(paper.contains(QStringLiteral("2024-03-01至2024-03-31")))
                << paper.toStdString();
            // The return's one row (2 for 20.00), not a receipt's (R1: 10 for 100.00).
            EXPECT_TRUE(paper.contains(QStringLiteral("合计220.00"))) << paper.toStdString();
            EXPECT_TRUE(paper.contains(QStringLiteral("记录数:1"))) << paper.toStdString();
        }
        w->hide();
    }
}

// The lists that bill queries and pickers of other parts showed on one query: the purchase
// and customer return queries (goods summary and movement rows), the receipt query (bills,
// goods summary, movement rows), the sales bill's receipt import and the exchange sale's
// goods picker. Each keeps its rows while the others run and close.
TEST_F(OwnListQueriesTest, TheListsOfBillQueriesAndPickersAreEachTheirOwn) {
    struct Shown {
        const char* name;
        DataGrid* grid;
        QList<QVariantList> rows;
    };
    QList<Shown> lists;
    const auto keep = [&lists](const char* name, DataGrid* grid) {
        ASSERT_GT(grid->rowCount(), 0) << name;
        lists.append({name, grid, grid->exportTable()});
    };
    const auto unchanged = [&lists](const char* after) {
        for (const Shown& l : lists)
            EXPECT_EQ(l.grid->exportTable(), l.rows) << l.name << " after " << after;
    };

    ReturnQueryTab purchaseReturns;
    setMarch(&purchaseReturns);
    purchaseReturns.setView(ReturnView::Summary);
    purchaseReturns.setView(ReturnView::Details);
    ASSERT_EQ(column(purchaseReturns.grid(ReturnView::Details), "gl_djh"), QStringList({kCt1}));
    keep("purchase return summary", purchaseReturns.grid(ReturnView::Summary));
    keep("purchase return movements", purchaseReturns.grid(ReturnView::Details));

    using CustomerView = CustomerReturnQueryTab::View;
    CustomerReturnQueryHost host;
    CustomerReturnQueryTab customerReturns(host);
    setMarch(&customerReturns);
    customerReturns.setView(CustomerView::Summary);
    customerReturns.setView(CustomerView::Details);
    ASSERT_EQ(column(customerReturns.grid(CustomerView::Details), "gl_djh"),
              QStringList({QStringLiteral("XT240317010001")}));
    unchanged("the customer return query");
    keep("customer return summary", customerReturns.grid(CustomerView::Summary));
    keep("customer return movements", customerReturns.grid(CustomerView::Details));

    TF_Cgth_Zdth* receipts = EnsureCgthZdth();
    receipts->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (auto v :
         {TF_Cgth_Zdth::View::Summary, TF_Cgth_Zdth::View::Details, TF_Cgth_Zdth::View::Bills})
        receipts->setView(v);
    ASSERT_TRUE(column(receipts->grid(TF_Cgth_Zdth::View::Details), "gl_djh").contains(kR1));
    unchanged("the receipt query");
    keep("receipt bills", receipts->grid(TF_Cgth_Zdth::View::Bills));
    keep("receipt summary", receipts->grid(TF_Cgth_Zdth::View::Summary));
    keep("receipt movements", receipts->grid(TF_Cgth_Zdth::View::Details));

    // The sales bill's receipt import: listed, searched for nothing, closed.
    TF_Spxs_Cgd_Import* import = EnsureSpxsCgdImport();
    import->show();
    ASSERT_GT(import->grid()->rowCount(), 0);
    import->searchBox()->setText(QStringLiteral("无此单据"));
    import->search();
    EXPECT_EQ(import->grid()->rowCount(), 0);
    import->reject();
    unchanged("the receipt import");

    // The exchange sale's picker of the goods the customer bought in the exchange's
    // warehouse, shown and closed.
    struct Exchange : ExchangeBillHost {
        QString billNo() const override { return QStringLiteral("HH240320010001"); }
        QString warehouseKey() const override { return seed::kWarehouse; }
        QString warehouseName() const override { return seed::kWarehouseName; }
        void linesChanged() override {}
        void focusHandler() override {}
    } exchange;
    SetExchangeHost(&exchange);
    currentCustomerCode = seed::kCustomer;
    TF_Xshh_Add* picker = EnsureXshhAdd();
    picker->show();
    ASSERT_GT(picker->findChild<DataGrid*>(QStringLiteral("GridGoodsKh"))->rowCount(), 0);
    picker->reject();
    currentCustomerCode.clear();
    SetExchangeHost(nullptr);
    unchanged("the exchange picker");

    // And the first lists run again leave the others' rows.
    purchaseReturns.runQuery();
    customerReturns.runQuery();
    unchanged("the return queries ran again");
}

// A quote card lists its partner's quotes; the price dialog it opens for one quote lists
// that item's quotes. While the price dialog is shown and after it closed, the card lists
// all its partner's quotes.
TEST_F(OwnListQueriesTest, AQuoteCardKeepsItsQuotesUnderThePriceDialog) {
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,3.21,?,'2024-03-01',?,'admin',''),(?,4.5,?,'2024-03-02',?,'admin',''),"
        "(?,9.87,?,'2024-03-03',?,'admin','')",
        {seed::kGoodsA, seed::kSupplier, seed::kHandler, seed::kGoodsB, seed::kSupplier,
         seed::kHandler, seed::kGoodsA, kSupplierB, seed::kHandler});
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
        "(?,6.54,?,'2024-03-01',?,'admin',''),(?,7.5,?,'2024-03-02',?,'admin','')",
        {seed::kGoodsA, seed::kCustomer, seed::kHandler, seed::kGoodsB, seed::kCustomer,
         seed::kHandler});
    struct Case {
        const char* name;
        std::function<PartnerCard*()> make;
        QString* partner;
        QString code;
        const char* priceDialog;
        const char* quoteGrid;
        const char* quotePrice;
        double itemQuote;
    };
    const Case cases[] = {
        {"supplier card", [] { return new TF_Cgjh_Ghs; }, &currentSupplierCode, seed::kSupplier,
         "F_Cgjh_Sele", "GridZjbj", "gb_bj", 3.21},
        {"customer card", [] { return new TF_Spxs_Kh; }, &currentCustomerCode, seed::kCustomer,
         "F_Spxs_Sele", "GridKhbj", "kb_bj", 6.54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.partner = c.code;
        callerParam = QStringLiteral("xs");  // the sales window opens its card so
        std::unique_ptr<PartnerCard> card(c.make());
        card->show();
        DataGrid* quotes = card->findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        ASSERT_NE(quotes, nullptr);
        ASSERT_EQ(column(quotes, "g_sn").size(), 2);
        const QList<QVariantList> rows = quotes->exportTable();
        ASSERT_TRUE(quotes->locate("g_sn", seed::kGoodsA));
        int shown = 0;
        SetModalHandler([&](QDialog* d) {
            EXPECT_EQ(d->objectName(), QLatin1String(c.priceDialog));
            ++shown;
            d->show();
            auto* itemQuotes = d->findChild<DataGrid*>(QLatin1String(c.quoteGrid));
            EXPECT_NE(itemQuotes, nullptr);
            if (itemQuotes) {
                // The partner's one quote of goods A.
                EXPECT_EQ(itemQuotes->rowCount(), 1);
                if (itemQuotes->rowCount() > 0) {
                    EXPECT_DOUBLE_EQ(
                        itemQuotes->value(0, QLatin1String(c.quotePrice)).toDouble(),
                        c.itemQuote);
                }
            }
            EXPECT_EQ(quotes->exportTable(), rows) << "under the price dialog";
            d->reject();
            d->hide();
            return int(QDialog::Rejected);
        });
        emit quotes->rowActivated(quotes->currentRow());
        SetModalHandler(nullptr);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(quotes->exportTable(), rows) << "after the price dialog";
        card->hide();
        *c.partner = QString();
        callerParam.clear();
    }
}

}  // namespace
