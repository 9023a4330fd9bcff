// The customer card of the sales window: the customer's data and totals, his quotes,
// and the double click and "销售(&Z)" that open the price dialog for a quote.

#include "spxs_kh.h"

#include <QAction>
#include <QLabel>
#include <QSqlQueryModel>

#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "spxs_host.h"

using namespace jxc;

namespace {

// Drives the customer card without a user: the fixture writes a customer with bills and quotes and
// sets the globals the card reads, then a test calls runActivate and reads the labels and the
// cxGrid1 grid by object name. A quote is opened by emitting rowActivated or triggering actSell,
// with a lambda in SalesDoors::priceDialog taking the place of the dialog. Card and dialog
// exchange their data through openMode, currentGoodsCode and callerParam, so these are set before
// a step and cleared after the test.
QString labelText(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

// Customer 100002 has two quotes; customer 100001 has one for the same item A1, which must not
// turn up on his card.
class SpxsKhTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        // kh_lwje is 60 while the bills below leave 130 - 100 = 30, so the two possible sources of
        // an unpaid amount can be told apart.
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_lxr,kh_tele,kh_address,kh_note,kh_lwje,"
            "kh_default,kh_forbid) values ('100002','李家庄合作社','李四','0531-5678','章丘',"
            "'按季结算',60,0,0)");
        // Sales of 100 and 50 (received 40 and 50) and a return of -20 (refunded -20),
        // a collection of 30: receivable 130, received 100.
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ls_yfje,ls_sfje) values "
            "('XS1','100002',100,40),('XS2','100002',50,50)");
        ExecSql(
            "insert into jxc_xsthd (gl_djh,kh_sn,th_yfje,th_sfje) values "
            "('XT1','100002',-20,-20)");
        // Raises the received total only: 40 + 50 - 20 + 30 = 100, while the receivable stays 100
        // + 50 - 20 = 130.
        ExecSql("insert into jxc_khfk (kf_sn,kh_sn,kf_fkje,kf_je) values ('KF1','100002',30,30)");
        for (const auto& [sn, name] : {std::pair{"A1", "尿素"}, std::pair{"A2", "复合肥"}})
            ExecSql(
                "insert into jxc_goods (g_sn,g_name,dw_name,g_jj,g_sj,g_tjsp,g_jy) values "
                "(?,?,'袋',10,15,0,0)",
                {QString::fromUtf8(sn), QString::fromUtf8(name)});
        // A2 comes first by row and by date but second by goods code, so a list sorted by code
        // fails the order check.
        ExecSql(
            "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,kb_note) values "
            "('A2',18.5,'100002','2025-09-01','含送货'),('A1',14,'100002','2025-09-02',''),"
            "('A1',13,'100001','2025-09-03','')");
        currentCustomerCode = QStringLiteral("100002");
        // The card opens the price dialog only under this mark; with it cleared a double click is
        // ignored.
        callerParam = QStringLiteral("xs");
    }
    void TearDown() override {
        // The test lambdas capture locals by reference, so the door must not hold one after the
        // test body has ended.
        SalesDoors::priceDialog = nullptr;
        currentCustomerCode.clear();
        openMode.clear();
        currentGoodsCode.clear();
        callerParam.clear();
        AccountSetTest::TearDown();
    }

    static DataGrid* quotes(QWidget* w) {
        auto* g = w->findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        EXPECT_NE(g, nullptr);
        return g;
    }
    // visibleRows yields the row numbers that value expects, so the codes come out in the order
    // the grid shows them.
    static QStringList quoteCodes(DataGrid* g) {
        QStringList codes;
        for (int row : g->visibleRows()) codes << g->value(row, "g_sn").toString();
        return codes;
    }
};

TEST_F(SpxsKhTest, ShowsTheCustomerHisTotalsAndHisQuotesInQuoteOrder) {
    TF_Spxs_Kh w;
    EXPECT_EQ(w.windowTitle(), "往来单位管理");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "李家庄合作社");
    EXPECT_EQ(labelText(&w, "lblLxr"), "李四");
    EXPECT_EQ(labelText(&w, "lblTele"), "0531-5678");
    EXPECT_EQ(labelText(&w, "lblAddress"), "章丘");
    EXPECT_EQ(labelText(&w, "lblNote"), "按季结算");
    EXPECT_EQ(labelText(&w, "lblYfje"), "130.00 元");
    EXPECT_EQ(labelText(&w, "lblSfje"), "100.00 元");
    // The unpaid label follows the stored kh_lwje, not the 30 left between the two totals above.
    EXPECT_EQ(labelText(&w, "lblWfje"), "60.00 元");

    DataGrid* g = quotes(&w);
    EXPECT_EQ(quoteCodes(g), (QStringList{"A2", "A1"}));
    const int first = g->visibleRows().value(0);
    EXPECT_DOUBLE_EQ(g->value(first, "kb_bj").toDouble(), 18.5);
    EXPECT_EQ(g->value(first, "kb_note").toString(), "含送货");
    EXPECT_EQ(g->value(first, "kb_bjrq").toString(), "2025-09-01");
    // The preset sale price comes from the goods row, so it stays 15 beside the quoted 18.5.
    EXPECT_DOUBLE_EQ(g->value(first, "g_sj").toDouble(), 15);
    EXPECT_EQ(g->footerText(0), "品种合计:2");

    // Closing closes the quote list.
    w.reject();
    // The query is shared through the data module, so an empty result here shows that the query
    // itself was closed, not just the window.
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Khbj")->rowCount(), 0);
}

TEST_F(SpxsKhTest, ACustomerWithoutBillsOrQuotesShowsZeroAndAnEmptyList) {
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_lwje,kh_default,kh_forbid) "
        "values ('100003','新客户',0,0,0)");
    TF_Spxs_Kh w;
    // Set after the constructor has run: the customer is looked up on activation, which is also
    // why one card can show several in turn.
    currentCustomerCode = QStringLiteral("100003");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "新客户");
    EXPECT_EQ(labelText(&w, "lblYfje"), "0.00 元");
    EXPECT_EQ(labelText(&w, "lblSfje"), "0.00 元");
    EXPECT_EQ(labelText(&w, "lblWfje"), "0.00 元");
    EXPECT_EQ(quotes(&w)->rowCount(), 0);
    EXPECT_EQ(quotes(&w)->footerText(0), "品种合计:0");

    // Another customer shown next: nothing of the one before stays.
    currentCustomerCode = QStringLiteral("100002");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblYfje"), "130.00 元");
    // There is no such customer. A lookup without a row has to blank the name and bring the totals
    // back from 130.00 to 0.00.
    currentCustomerCode = QStringLiteral("999999");
    w.runActivate();
    EXPECT_EQ(labelText(&w, "lblName"), "");
    EXPECT_EQ(labelText(&w, "lblYfje"), "0.00 元");
    EXPECT_EQ(quotes(&w)->rowCount(), 0);
}

TEST_F(SpxsKhTest, AQuoteOpensThePriceDialogAgainAndAgainAndTheQuotesAreReloaded) {
    TF_Spxs_Kh w;
    w.runActivate();
    DataGrid* g = quotes(&w);
    const int second = g->visibleRows().value(1);

    QStringList seen;
    // Notes the globals as the dialog would find them, then leaves a single row of customer 100001
    // in the query, which the card has to undo on return.
    SalesDoors::priceDialog = [&] {
        seen << QStringList{openMode, currentGoodsCode, callerParam}.join(QLatin1Char('|'));
        // The price dialog loads the item's quotes into the same query.
        F_DataModule->OpenNamedQuery("Q_Khbj",
                                     "select a.g_sn,b.kb_bj from jxc_goods a,jxc_khbj b where "
                                     "a.g_sn=b.g_sn and b.kh_sn='100001'");
    };
    // During the call callerParam carries the quoted price, "14" for A1, in place of "xs".
    emit g->rowActivated(second);
    // The sales window's mark is back: a second double click works as well.
    EXPECT_EQ(callerParam, "xs");
    // The row is looked up anew because the list was reloaded after the first dialog.
    emit g->rowActivated(g->visibleRows().value(0));
    EXPECT_EQ(seen, (QStringList{"3|A1|14", "3|A2|18.5"}));
    EXPECT_EQ(quoteCodes(g), (QStringList{"A2", "A1"}));
    EXPECT_EQ(g->footerText(0), "品种合计:2");
    // The card itself writes no line.
    EXPECT_EQ(count("jxc_lsxssp"), 0);

    // "销售(&Z)" takes the current quote.
    auto* sell = w.findChild<QAction*>(QStringLiteral("actSell"));
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->text(), "销售(&Z)");
    g->setCurrentRow(second);
    sell->trigger();
    // value(2) gives an empty string if no third call came, so a dead action fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(seen.value(2), "3|A1|14");
}

TEST_F(SpxsKhTest, ADoubleClickDoesNothingUnlessTheSalesWindowOpenedTheCard) {
    TF_Spxs_Kh w;
    w.runActivate();
    int opened = 0;
    SalesDoors::priceDialog = [&] { ++opened; };
    callerParam.clear();
    // The quotes are still listed here, so the missing mark alone has to stop the dialog.
    emit quotes(&w)->rowActivated(0);
    EXPECT_EQ(opened, 0);
    // A refused double click must not leave a mode behind in the shared global.
    EXPECT_EQ(openMode, "");

    // Without a quote, or without the price dialog, nothing happens either.
    callerParam = QStringLiteral("xs");
    // The rows go behind the card's back; openQuotes reads the list again, so the sale finds no
    // current quote to take.
    ExecSql("delete from jxc_khbj");
    w.openQuotes();
    w.sellCurrentQuote();
    EXPECT_EQ(opened, 0);
    SalesDoors::priceDialog = nullptr;
    w.runActivate();
    emit quotes(&w)->rowActivated(0);
    EXPECT_EQ(currentGoodsCode, "");
}

}  // namespace
