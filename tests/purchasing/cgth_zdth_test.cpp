// The purchase bill query on posted receipts: the three views with their lower grids and
// footers, "所有时间(&A)", the key (a supplier name with a quote, a short code, wildcards
// taken literally), and a whole receipt handed over into the open return window, saved,
// and refused a second time.

#include "cgth_zdth.h"

#include <QAction>
#include <QBrush>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "bill_lines_logic.h"
#include "books.h"
#include "cgjh.h"
#include "cgjh_logic.h"
#include "cgth.h"
#include "cgth_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "shortcode.h"

using namespace jxc;
using jxc::test::child;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kSupplier;
using test::seed::kWarehouse;
using View = TF_Cgth_Zdth::View;

namespace {

const QString kOtherSupplier = QStringLiteral("100003");
const QString kOld = QStringLiteral("CJ230101010001");
const QString kFirst = QStringLiteral("CJ240301010001");
const QString kSecond = QStringLiteral("CJ240301010002");

QString day(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
}

QString value(const QString& sql, const Params& p = {}) {
    return GetFirstValue(sql, p);
}

QStringList column(DataGrid* g, const char* field) {
    QStringList values;
    for (int row : g->visibleRows()) values << ValueText(g->value(row, QLatin1String(field)));
    return values;
}

// The colour the grid draws a row's cell of a field in (invalid: the default).
QColor cellColour(DataGrid* g, int gridRow, const char* field) {
    const QAbstractItemModel* m = g->view()->model();
    const QVariant fg =
        m->data(m->index(gridRow, g->columnOf(QLatin1String(field))), Qt::ForegroundRole);
    return fg.isValid() ? fg.value<QBrush>().color() : QColor();
}

class CgthZdthTest : public test::AccountSetTest {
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
        before_ = test::BooksBaseline::Take();
        // An old receipt (outside the opening period), then two of today.
        postReceipt(kOld, kSupplier, day(100), {{kGoodsA, 6, 4}}, 24, 24);
        postReceipt(kFirst, kSupplier, day(0), {{kGoodsA, 6, 10}, {kGoodsB, 10, 4}}, 100, 20);
        postReceipt(kSecond, kOtherSupplier, day(0), {{kGoodsA, 6, 2.5}}, 15, 15);
        EXPECT_BOOKS_BALANCED(before_);
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        RegisterCgthDialogs();
        RegisterCgthZdth();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        TF_Cgth_Zdth::search = nullptr;
        ReturnDoors::billQuery = nullptr;
        ReturnDoors::billQueryShown = nullptr;
        billMode.clear();
        PartnerAccountDoors::supplier = nullptr;
        PartnerAccountDoors::supplierPayments = nullptr;
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Cgth_Zdth, F_Cgth_Zdth = nullptr;
        delete F_Cgth, F_Cgth = nullptr;
        callerTag.clear();
        callerParam.clear();
        openMode.clear();
        currentBillNo.clear();
        AccountSetTest::TearDown();
    }

    static void postReceipt(const QString& no, const QString& supplier, const QString& date,
                            std::initializer_list<std::tuple<QString, double, double>> lines,
                            double payable, double paid) {
        for (const auto& [g, p, q] : lines)
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                "values (?,?,?,?,?,'admin')",
                {no, g, p, q, p * q});
        PurchaseReceipt r;
        r.billNo = no;
        r.ghsSn = supplier;
        r.ckSn = kWarehouse;
        r.ckName = test::seed::kWarehouseName;
        r.date = date;
        r.payable = payable;
        r.paid = paid;
        r.userSn = test::seed::kHandler;
        r.userName = test::seed::kPurchaseHandlerName;
        r.account = test::seed::kAccount;
        r.choice = QStringLiteral("qk");
        PostPurchaseReceipt(r);
    }

    static TF_Cgth_Zdth* open() {
        TF_Cgth_Zdth* w = EnsureCgthZdth();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }

    test::BooksBaseline before_;
};

TEST_F(CgthZdthTest, ThreeViewsWithTheirLowerGridsFootersAndAllTime) {
    TF_Cgth_Zdth* w = open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(child<QDateEdit>(w, "dtpDate1")->date(),
              QDate(today.year(), today.month(), 1).addMonths(-1));
    EXPECT_EQ(child<QDateEdit>(w, "dtpDate2")->date(), today);
    EXPECT_EQ(w->view(), View::Bills);

    // Bills, newest first, with the open amount and the type.
    DataGrid* bills = w->grid(View::Bills);
    EXPECT_EQ(column(bills, "j_sn"), (QStringList{kSecond, kFirst}));
    const int firstRow = bills->visibleRows().value(1);
    QStringList row;
    for (const char* f : {"ghs_name", "ck_name", "u_name", "j_yfje", "j_sfje", "wfje", "gtype"})
        row << ValueText(bills->value(firstRow, QLatin1String(f)));
    EXPECT_EQ(row, (QStringList{test::seed::kSupplierName, test::seed::kWarehouseName,
                                test::seed::kPurchaseHandlerName, "100", "20", "80", "采购进货"}));
    EXPECT_EQ(bills->footerText(0), "单据合计：2");
    EXPECT_DOUBLE_EQ(bills->footerValue(bills->columnOf("j_yfje")).toDouble(), 115);
    EXPECT_DOUBLE_EQ(bills->footerValue(bills->columnOf("wfje")).toDouble(), 80);
    // The lines of the current bill, then of the one clicked.
    EXPECT_EQ(column(w->linesGrid(), "jh_sl"), QStringList{"2.5"});
    EXPECT_EQ(child<QLabel>(w, "lblBill")->text(),
              "单据详细信息：" + kSecond + "  " + SanitizeSqlText(QStringLiteral("丙'记农资")));
    bills->setCurrentRow(firstRow);
    EXPECT_EQ(column(w->linesGrid(), "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(w->linesGrid()->footerText(0), "品种合计：2");
    EXPECT_DOUBLE_EQ(w->linesGrid()->footerValue(w->linesGrid()->columnOf("jh_zje")).toDouble(),
                     100);

    // Per goods item in the period; the item's movements are its purchase rows of the
    // period.
    child<QRadioButton>(w, "rbSummary")->click();
    DataGrid* summary = w->grid(View::Summary);
    EXPECT_EQ(column(summary, "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    EXPECT_EQ(column(summary, "sl"), (QStringList{"12.5", "4"}));
    EXPECT_EQ(column(summary, "zje"), (QStringList{"75", "40"}));
    EXPECT_EQ(summary->footerText(0), "品种合计：2");
    EXPECT_EQ(column(w->movementsGrid(), "gl_djh"), (QStringList{kFirst, kSecond}));
    EXPECT_EQ(w->movementsGrid()->footerText(0), "记录数：2");

    // The purchase movement rows of the period.
    child<QRadioButton>(w, "rbDetails")->click();
    DataGrid* details = w->grid(View::Details);
    EXPECT_EQ(column(details, "gl_djh"), (QStringList{kFirst, kFirst, kSecond}));
    EXPECT_DOUBLE_EQ(details->footerValue(details->columnOf("gl_zje")).toDouble(), 115);

    // "所有时间(&A)": from 2010-01-01 to today, the old receipt included.
    QAction* all = nullptr;
    for (QAction* a : child<QMenu>(w, "pmDates")->actions())
        if (a->text() == QStringLiteral("所有时间(&A)")) all = a;
    ASSERT_NE(all, nullptr);
    all->trigger();
    EXPECT_EQ(child<QDateEdit>(w, "dtpDate1")->date(), QDate(2010, 1, 1));
    EXPECT_EQ(column(details, "gl_djh"), (QStringList{kOld, kFirst, kFirst, kSecond}));
}

TEST_F(CgthZdthTest, TheKeyMatchesNumbersAndSuppliersLiterally) {
    TF_Cgth_Zdth* w = open();
    auto* key = child<QLineEdit>(w, "tkey");
    const struct {
        QString key;
        QStringList bills;
        QStringList summary;  // goods found: the key also matches the supplier code
    } cases[] = {
        // A quote as typed finds the name stored with its cleaned look-alike.
        {QStringLiteral("丙'记"), {kSecond}, {kGoodsA}},
        {QStringLiteral("bj"), {kSecond}, {kGoodsA}},
        {kFirst.right(4), {kFirst}, {kGoodsA, kGoodsB}},
        {kOtherSupplier, {}, {kGoodsA}},
        {QStringLiteral("_"), {}, {}},
        {QStringLiteral("%"), {}, {}},
        {QStringLiteral("' or '1'='1"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        key->setText(c.key);
        w->setView(View::Bills);
        EXPECT_EQ(column(w->grid(View::Bills), "j_sn"), c.bills);
        w->setView(View::Summary);
        EXPECT_EQ(column(w->grid(View::Summary), "g_sn"), c.summary);
    }
}

TEST_F(CgthZdthTest, WholeBillHandedIntoTheOpenReturnWindowAndRefusedOnceSaved) {
    // Opened over the return window (its "整单退货" is on with the query registered):
    // the query picks the receipt into that window's return and closes.
    TF_Cgth* ret = EnsureCgth();
    ret->show();
    EXPECT_TRUE(child<QPushButton>(ret, "btnZdth")->isEnabled());
    openMode = QStringLiteral("cgth");
    TF_Cgth_Zdth* w = open();
    DataGrid* bills = w->grid(View::Bills);
    ASSERT_EQ(column(bills, "j_sn"), (QStringList{kSecond, kFirst}));
    bills->setCurrentRow(bills->visibleRows().value(1));
    ASSERT_TRUE(w->returnWholeBill());
    EXPECT_FALSE(w->isVisible());
    openMode.clear();
    EXPECT_EQ(ret->sourceBillNo(), kFirst);
    EXPECT_EQ(value("select count(*) from jxc_thsp where gl_djh=?", {ret->billNo()}), "2");
    EXPECT_EQ(value("select sum(th_zje) from jxc_thsp where gl_djh=?", {ret->billNo()}), "100");

    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        ASSERT_TRUE(ret->btnSaveClick());
    }
    EXPECT_EQ(value("select j_th from jxc_jhd where j_sn=?", {kFirst}), "1");

    // The receipt once returned is marked (its type cell drawn red) and refused again.
    open();
    EXPECT_EQ(ValueText(bills->value(bills->visibleRows().value(1), QStringLiteral("j_th"))), "1");
    EXPECT_EQ(cellColour(bills, 1, "gtype"), cxStyleRed());
    for (const char* other : {"j_sn", "j_note", "j_sn2", "a_name"})
        EXPECT_FALSE(cellColour(bills, 1, other).isValid()) << other;
    EXPECT_FALSE(cellColour(bills, 0, "gtype").isValid());  // the other receipt
    bills->setCurrentRow(bills->visibleRows().value(1));
    test::ScriptedPrompts refused;
    refused.answer(PromptAnswer::Ok);
    openMode = QStringLiteral("cgth");
    EXPECT_FALSE(w->returnWholeBill());
    EXPECT_EQ(refused.texts(), QStringList{"该单据已经进行过整单退货，不能重复退货！"});
    EXPECT_EQ(value("select count(*) from jxc_thsp where gl_djh=?", {ret->billNo()}), "0");
    EXPECT_BOOKS_BALANCED(before_);
}

TEST_F(CgthZdthTest, OneLineOpensTheReturnWindowUnderAFreshNumberAndClosesTheQuery) {
    TF_Cgth_Zdth* w = open();
    DataGrid* bills = w->grid(View::Bills);
    bills->setCurrentRow(bills->visibleRows().value(1));
    DataGrid* lines = w->linesGrid();
    ASSERT_EQ(column(lines, "g_sn"), (QStringList{kGoodsA, kGoodsB}));
    lines->setCurrentRow(lines->visibleRows().value(1));
    QString shownNo, shownValue, shownSource;
    SetModalHandler([&](QDialog* d) {
        auto* ret = qobject_cast<TF_Cgth*>(d);
        if (!ret) return int(QDialog::Rejected);
        shownNo = ret->billNo();
        shownValue = child<QLabel>(ret, "yfje")->text();
        shownSource = ret->sourceBillNo();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(w->returnLine());
    EXPECT_TRUE(shownNo.startsWith("CT"));
    EXPECT_EQ(shownValue, "40.00");
    EXPECT_EQ(shownSource, kFirst);
    EXPECT_EQ(value("select g_sn from jxc_thsp where gl_djh=?", {shownNo}), kGoodsB);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

// The supplier's "进货信息查询(&X)" of the purchase and the return window opens the purchase
// bill query on the bill's supplier ("退货信息查询(&Y)" of the purchase window the return
// window), and the globals handed over are cleared afterwards. The windows reached from there
// close the supplier lists (the return window does when it closes); after every entry of the
// purchase window's supplier details its supplier chooser holds its rows again, both tabs.
TEST_F(CgthZdthTest, SupplierEntriesOpenTheQueriesOnTheBillsSupplier) {
    struct Seen {
        QString window, tag, param, mode;
    };
    QList<Seen> seen;
    const auto closeSupplierLists = [] {
        for (const char* list : {"Q_Ghsxx", "Q_GhsxxLs"})
            F_DataModule->NamedQuery(QLatin1String(list))->clear();
    };
    SetModalHandler([&](QDialog* d) {
        seen << Seen{d->objectName(), callerTag, callerParam, openMode};
        closeSupplierLists();
        return int(QDialog::Rejected);
    });
    // The supplier's account window and its payments, which close the lists as well.
    QStringList accounts;
    PartnerAccountDoors::supplier = [&](const PartnerAccountCall& call) {
        accounts << call.partnerText;
        closeSupplierLists();
    };
    PartnerAccountDoors::supplierPayments = PartnerAccountDoors::supplier;
    const auto trigger = [](QWidget* w, const char* name) {
        auto* act = w->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(act) << name;
        ASSERT_TRUE(act->isEnabled()) << name;
        act->trigger();
    };

    billMode = QStringLiteral("0");
    TF_Cgjh* purchase = EnsureCgjh();
    purchase->show();
    child<QLineEdit>(purchase, "tghs")->setText(QStringLiteral(" ") + test::seed::kSupplierName);
    for (const char* entry : {"actGhsJhcx", "actGhsThcx", "actGhsWlzw", "actGhsFkmx"}) {
        trigger(purchase, entry);
        EXPECT_GT(purchase->supplierGrid()->rowCount(), 0) << entry;
        EXPECT_GT(purchase->recentSupplierGrid()->rowCount(), 0) << entry;
    }

    TF_Cgth* ret = EnsureCgth();
    ret->show();
    child<QLineEdit>(ret, "tghs")->setText(test::seed::kSupplierName);
    trigger(ret, "actGhsJhcx");

    ASSERT_EQ(seen.size(), 3);
    const QString name = test::seed::kSupplierName;
    EXPECT_EQ(seen[0].window, EnsureCgthZdth()->objectName());
    EXPECT_EQ(seen[1].window, ret->objectName());
    EXPECT_EQ(seen[2].window, EnsureCgthZdth()->objectName());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.tag, "cgjh");
        EXPECT_EQ(s.param, name);
    }
    EXPECT_EQ(seen[0].mode, "");
    EXPECT_EQ(seen[2].mode, "cgth");
    EXPECT_EQ(accounts, (QStringList{name, name}));
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_TRUE(callerParam.isEmpty());
    EXPECT_TRUE(openMode.isEmpty());
}

// "整单退货" in the return window that the purchase bill query opened (the query still shown)
// is refused and opens nothing; with the query closed it opens the query to pick a receipt.
TEST_F(CgthZdthTest, WholeBillReturnRefusedWhileTheQueryIsOpen) {
    QStringList opened;
    SetModalHandler([&](QDialog* d) {
        opened << QStringLiteral("%1 %2").arg(d->objectName(), openMode);
        return int(QDialog::Rejected);
    });
    TF_Cgth_Zdth* query = open();
    TF_Cgth* ret = EnsureCgth();
    ret->show();
    ASSERT_FALSE(ret->entry().partnerName.isEmpty());
    {
        test::ScriptedPrompts refused;
        refused.answer(PromptAnswer::Ok);
        child<QPushButton>(ret, "btnZdth")->click();
        ASSERT_EQ(refused.calls().size(), 1);
        EXPECT_EQ(refused.calls()[0].kind, PromptKind::Info);
        EXPECT_EQ(refused.calls()[0].title, QStringLiteral("系统提示"));
        EXPECT_EQ(refused.texts(),
                  QStringList{"“采购单据查询”已经打开，请先关闭“采购退货”窗口再选择退货单据！"});
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    EXPECT_TRUE(openMode.isEmpty());

    query->hide();
    child<QPushButton>(ret, "btnZdth")->click();
    EXPECT_EQ(opened, QStringList{"F_Cgth_Zdth cgth"});
    EXPECT_TRUE(openMode.isEmpty());
}
