// The return query tab of the purchase return window on posted returns: the three
// views with their lower grids and footers, the key (a supplier name with a quote, an
// underscore taken literally, a short code the detail view does not match), the period,
// the advanced search's filters until the next set-up, F2 on the tab, and the viewed
// bill of the detail view; the search dialog with its supplier picker.

#include "cgth_query.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>

#include "bill_lines_logic.h"
#include "books.h"
#include "cgjh_logic.h"
#include "cgth.h"
#include "cgth_logic.h"
#include "cgth_zdth_search.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "lookups.h"
#include "modal.h"
#include "numbering.h"
#include "report.h"
#include "seeds.h"
#include "shortcode.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kSupplier;
using test::seed::kWarehouse;
using View = ReturnQueryTab::View;

namespace {

const QString kOtherSupplier = QStringLiteral("100003");
const QString kOtherWarehouse = QStringLiteral("100002");

QString day(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList column(DataGrid* g, const char* field) {
    QStringList values;
    for (int row : g->visibleRows()) values << ValueText(g->value(row, QLatin1String(field)));
    return values;
}

class CgthQueryTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
        // A supplier whose name holds a quote, stored cleaned as the supplier window
        // stores it.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl) "
            "values (?,?,'BJ',0,0)",
            {kOtherSupplier, SanitizeSqlText(QStringLiteral("丙'记农资"))});
        ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values (?,'二号库')", {kOtherWarehouse});
        const test::BooksBaseline before = test::BooksBaseline::Take();
        // An old return (outside the opening period), then two returns of this month.
        postReturn(old_, kSupplier, day(100), {{kGoodsA, 6, 4}}, 0);
        postReturn(first_, kSupplier, day(0), {{kGoodsA, 6, 2.5}, {kGoodsB, 10, 1}}, 20);
        postReturn(second_, kOtherSupplier, day(0), {{kGoodsA, 6, 1}}, 6);
        EXPECT_BOOKS_BALANCED(before);
        RegisterCgthDialogs();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        ReturnQueryTab::search = nullptr;
        delete F_Cgth, F_Cgth = nullptr;
        callerTag.clear();
        callerParam.clear();
        AccountSetTest::TearDown();
    }

    void postReturn(QString& no, const QString& supplier, const QString& date,
                    std::initializer_list<std::tuple<QString, double, double>> lines,
                    double refund) {
        no = GetNextBillNo(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"),
                           QStringLiteral("CT"));
        for (const auto& [g, p, q] : lines) AddBillLine(PurchaseReturnKind(), no, g, p, 1, q);
        PurchaseReturn r;
        r.billNo = no;
        r.ghsSn = supplier;
        r.ckSn = kWarehouse;
        r.ckName = test::seed::kWarehouseName;
        r.date = date;
        r.userSn = test::seed::kHandler;
        r.userName = test::seed::kPurchaseHandlerName;
        r.account = test::seed::kAccount;
        r.refund = refund;
        PostPurchaseReturn(r);
    }

    ReturnQueryTab* openTab() {
        TF_Cgth* w = EnsureCgth();
        if (w->isVisible()) w->hide();
        w->show();
        return w->queryTab();
    }

    QString old_, first_, second_;
};

TEST_F(CgthQueryTest, ThreeViewsWithTheirLowerGridsAndFooters) {
    ReturnQueryTab* tab = openTab();
    // The opening period: the first day of the previous month to today.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(child<QDateEdit>(tab, "dtpDate1")->date(),
              QDate(today.year(), today.month(), 1).addMonths(-1));
    EXPECT_EQ(child<QDateEdit>(tab, "dtpDate2")->date(), today);
    EXPECT_EQ(tab->view(), View::Bills);

    // Bills, newest first, amounts positive, the open amount as stored.
    DataGrid* bills = tab->grid(View::Bills);
    EXPECT_EQ(column(bills, "gl_djh"), (QStringList{second_, first_}));
    const int firstRow = bills->visibleRows().value(1);
    QStringList row;
    for (const char* f : {"ghs_name", "ck_name", "u_name", "yfje", "sfje", "wfje", "yhje", "gtype"})
        row << ValueText(bills->value(firstRow, QLatin1String(f)));
    EXPECT_EQ(row,
              (QStringList{test::seed::kSupplierName, test::seed::kWarehouseName,
                           test::seed::kPurchaseHandlerName, "25", "20", "-5", "0", "采购退货"}));
    EXPECT_EQ(bills->footerText(0), "单据合计：2");
    EXPECT_DOUBLE_EQ(bills->footerValue(bills->columnOf("yfje")).toDouble(), 31);
    EXPECT_DOUBLE_EQ(bills->footerValue(bills->columnOf("sfje")).toDouble(), 26);
    // The lines of the current bill, then of the one clicked.
    EXPECT_EQ(column(tab->linesGrid(), "gl_djh"), QStringList{second_});
    EXPECT_EQ(child<QLabel>(tab, "lblBill")->text(),
              second_ + "  " + SanitizeSqlText(QStringLiteral("丙'记农资")));
    bills->setCurrentRow(firstRow);
    EXPECT_EQ(column(tab->linesGrid(), "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(column(tab->linesGrid(), "th_sl"), (QStringList{"2.5", "1"}));
    EXPECT_EQ(tab->linesGrid()->footerText(0), "品种合计2");
    EXPECT_DOUBLE_EQ(tab->linesGrid()->footerValue(tab->linesGrid()->columnOf("th_zje")).toDouble(),
                     25);

    // Per goods item in the period; the item's movements are all its return rows.
    child<QRadioButton>(tab, "rbSummary")->click();
    EXPECT_EQ(tab->view(), View::Summary);
    DataGrid* summary = tab->grid(View::Summary);
    EXPECT_EQ(column(summary, "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(column(summary, "sl"), (QStringList{"3.5", "1"}));
    EXPECT_EQ(column(summary, "zje"), (QStringList{"21", "10"}));
    EXPECT_EQ(summary->footerText(0), "品种合计：2");
    EXPECT_EQ(child<QLabel>(tab, "lblGoods")->text(), "尿素");
    EXPECT_EQ(column(tab->movementsGrid(), "gl_djh"), (QStringList{old_, first_, second_}));
    EXPECT_EQ(column(tab->movementsGrid(), "sl"), (QStringList{"4", "2.5", "1"}));
    EXPECT_EQ(tab->movementsGrid()->footerText(0), "记录数：3");

    // The movement rows of the period, shown positive.
    child<QRadioButton>(tab, "rbDetails")->click();
    DataGrid* details = tab->grid(View::Details);
    EXPECT_EQ(column(details, "gl_djh"), (QStringList{first_, first_, second_}));
    EXPECT_EQ(column(details, "zje"), (QStringList{"15", "10", "6"}));
    EXPECT_EQ(details->footerText(0), "记录数：3");
    EXPECT_DOUBLE_EQ(details->footerValue(details->columnOf("zje")).toDouble(), 31);

    // The whole history once the period starts earlier.
    tab->setPeriod(today.addDays(-200), today);
    tab->runQuery();
    EXPECT_EQ(column(details, "gl_djh"), (QStringList{old_, first_, first_, second_}));
}

TEST_F(CgthQueryTest, TheKeyMatchesNumbersAndSuppliersLiterally) {
    ReturnQueryTab* tab = openTab();
    const struct {
        QString key;
        QStringList bills;    // bill view
        QStringList details;  // detail view: number or supplier name only
    } cases[] = {
        // A quote as typed finds the name stored with its cleaned look-alike.
        {QStringLiteral("丙'记"), {second_}, {second_}},
        {QStringLiteral(" 甲供货 "), {first_}, {first_, first_}},
        {first_.right(5), {first_}, {first_, first_}},
        // The short code: bill view only.
        {QStringLiteral("jghs"), {first_}, {}},
        // Wildcards are plain characters.
        {QStringLiteral("_"), {}, {}},
        {QStringLiteral("%"), {}, {}},
        {QStringLiteral("' or '1'='1"), {}, {}},
        {QString(), {second_, first_}, {first_, first_, second_}},
    };
    auto* key = child<QLineEdit>(tab, "tkey");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        key->setText(c.key);
        tab->setView(View::Bills);
        EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), c.bills);
        tab->setView(View::Details);
        EXPECT_EQ(column(tab->grid(View::Details), "gl_djh"), c.details);
    }
}

TEST_F(CgthQueryTest, AdvancedSearchFiltersStayUntilTheNextSetUp) {
    std::optional<BillSearchChoice> answer;
    ReturnQueryTab::search = [&] { return answer; };
    // The window is created after the door is set: "高级查询" is on.
    ReturnQueryTab* tab = openTab();
    DataGrid* bills = tab->grid(View::Bills);

    // Cancelled: nothing changes.
    click(tab, "btnSearch");
    EXPECT_EQ(column(bills, "gl_djh"), (QStringList{second_, first_}));

    answer = BillSearchChoice{day(200), day(0), QStringLiteral(" 甲供货商 "), kOtherWarehouse,
                              QStringLiteral("所有操作员")};
    click(tab, "btnSearch");
    EXPECT_EQ(child<QLineEdit>(tab, "tkey")->text(), "甲供货商");
    EXPECT_EQ(bills->rowCount(), 0) << "no return from the other warehouse";
    // The warehouse filter stays for every later query, of every view.
    child<QLineEdit>(tab, "tkey")->clear();
    tab->setView(View::Summary);
    EXPECT_EQ(tab->grid(View::Summary)->rowCount(), 0);

    answer =
        BillSearchChoice{day(200), day(0), QString(), QStringLiteral("-1"), test::seed::kOperator};
    click(tab, "btnSearch");
    EXPECT_EQ(column(tab->grid(View::Summary), "sl"), (QStringList{"7.5", "1"}));
    answer->operatorName = QStringLiteral("别人");
    click(tab, "btnSearch");
    EXPECT_EQ(tab->grid(View::Summary)->rowCount(), 0);

    // The next set-up clears the filters, the key stays as typed.
    openTab();
    EXPECT_EQ(tab->view(), View::Bills);
    EXPECT_EQ(column(bills, "gl_djh"), (QStringList{second_, first_}));
    EXPECT_TRUE(tab->query().ckSn.isEmpty());
    EXPECT_TRUE(tab->query().operatorName.isEmpty());
}

TEST_F(CgthQueryTest, F2OnTheTabAndTheSuppliersReturnsEntry) {
    TF_Cgth* w = EnsureCgth();
    ReturnQueryTab* tab = openTab();
    w->pages()->setCurrentWidget(tab);
    w->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!w->isActiveWindow() && waited.elapsed() < 5000) QApplication::processEvents();
    auto* key = child<QLineEdit>(tab, "tkey");
    key->setFocus();
    key->setText(QStringLiteral("BJ"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(key, &press);
    EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), QStringList{second_});

    // "退货信息查询(&Y)": the supplier field becomes the key.
    w->pages()->setCurrentIndex(0);
    child<QLineEdit>(w, "tghs")->setText(QStringLiteral(" 甲供货商 "));
    child<QAction>(w, "actGhsThcx")->trigger();
    EXPECT_EQ(w->pages()->currentWidget(), tab);
    EXPECT_EQ(key->text(), "甲供货商");
    EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), QStringList{first_});
}

TEST_F(CgthQueryTest, OpenedForASuppliersReturnsTheQueryTabShowsThem) {
    // As the purchase window's "退货信息查询" opens the window.
    callerTag = QStringLiteral("cgjh");
    callerParam = test::seed::kSupplierName;
    TF_Cgth* w = EnsureCgth();
    ReturnQueryTab* tab = openTab();
    EXPECT_EQ(w->pages()->currentWidget(), tab);
    EXPECT_EQ(child<QLineEdit>(tab, "tkey")->text(), test::seed::kSupplierName);
    EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), QStringList{first_});
    // A free return waits on the first tab.
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
}

TEST_F(CgthQueryTest, AViewedBillIsTheRowsOwnReturn) {
    ReturnQueryTab* tab = openTab();
    tab->setView(View::Details);
    DataGrid* details = tab->grid(View::Details);
    details->setCurrentRow(details->visibleRows().value(2));  // the other supplier's line
    QStringList printed;
    SetModalHandler([&](QDialog*) {
        QSqlQueryModel* lines = F_DataModule->NamedQuery("Q_GoodsPrin");
        for (int r = 0; r < lines->rowCount(); ++r)
            printed << ValueText(lines->record(r).value("gl_djh"));
        return int(QDialog::Rejected);
    });
    click(tab, "btnView");
    EXPECT_EQ(printed, QStringList{second_});
    EXPECT_EQ(F_DataModule->NamedQuery("Q_GoodsPrin")->rowCount(), 0) << "closed after";
    const BillHeader h = PostedReturnHeader(second_);
    EXPECT_EQ(h.partnerSn, kOtherSupplier);
    EXPECT_DOUBLE_EQ(h.due, 6);
    EXPECT_DOUBLE_EQ(h.paid, 6);
    EXPECT_TRUE(PostedReturnHeader("CT0").billNo.isEmpty());
    // The return being entered keeps its own supplier.
    EXPECT_EQ(EnsureCgth()->entry().partnerSn, GetDefaultGhsSn());
}

}  // namespace

// The search dialog as the query tab's "高级查询" opens it.
class CgthSearchDialogTest : public CgthQueryTest {
protected:
    void TearDown() override {
        delete F_Cgth_Zdth_Search, F_Cgth_Zdth_Search = nullptr;
        CgthQueryTest::TearDown();
    }
    // Shows the dialogs as exec() would, lets act work on them and answers as they did.
    static void handleDialogs(const std::function<void(QDialog*)>& act) {
        SetModalHandler([act](QDialog* d) {
            d->show();
            act(d);
            const int result = d->result();
            d->hide();
            return result;
        });
    }
};

TEST_F(CgthSearchDialogTest, ConfirmedUnchangedOrClosedWithEsc) {
    QString tagWhileShown;
    handleDialogs([&](QDialog* d) {
        tagWhileShown = callerTag;
        click(d, "btnQuery");
    });
    const std::optional<BillSearchChoice> c = RunBillSearch(EnsureCgthZdthSearch(), "cgth");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(tagWhileShown, "cgth");
    const DateRange opening = OpeningRangeFromPreviousMonth(QDate::currentDate());
    EXPECT_EQ(c->date1, opening.fromText());
    EXPECT_EQ(c->date2, opening.toText());
    EXPECT_EQ(c->partnerText, "");
    EXPECT_EQ(c->ckSn, "-1");
    EXPECT_EQ(c->operatorName, "所有操作员");
    EXPECT_TRUE(callerParam.isEmpty());

    // Esc: nothing comes back and the query tab keeps its period, key and filters.
    ReturnQueryTab* tab = openTab();
    child<QLineEdit>(tab, "tkey")->setText(QStringLiteral("甲"));
    tab->runQuery();
    handleDialogs([](QDialog* d) {
        child<QLineEdit>(d, "tghs")->setText(QStringLiteral("丙"));
        d->reject();
    });
    click(tab, "btnSearch");
    EXPECT_EQ(child<QLineEdit>(tab, "tkey")->text(), "甲");
    EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), QStringList{first_});
}

TEST_F(CgthSearchDialogTest, ASupplierPickedAndAWarehouseChosenBecomeTheQuery) {
    ReturnQueryTab* tab = openTab();
    QStringList listed;
    handleDialogs([&](QDialog* d) {
        if (auto* picker = qobject_cast<BillSearchPartnerPicker*>(d)) {
            // The list filtered as the key is typed; "确定(F5)" takes the name only.
            child<QLineEdit>(picker, "tkey")->setText(QStringLiteral("bj"));
            listed = column(picker->grid(), "ghs_sn");
            click(picker, "btnOk");
            return;
        }
        click(d, "btnPartner");
        auto* warehouses = child<QComboBox>(d, "comCk");
        warehouses->setCurrentIndex(warehouses->findText(test::seed::kWarehouseName));
        click(d, "btnQuery");
    });
    click(tab, "btnSearch");
    EXPECT_EQ(listed, QStringList{kOtherSupplier});
    EXPECT_EQ(child<QLineEdit>(tab, "tkey")->text(), SanitizeSqlText(QStringLiteral("丙'记农资")));
    EXPECT_EQ(tab->query().ckSn, kWarehouse);
    EXPECT_TRUE(tab->query().operatorName.isEmpty());
    EXPECT_EQ(column(tab->grid(View::Bills), "gl_djh"), QStringList{second_});
}
