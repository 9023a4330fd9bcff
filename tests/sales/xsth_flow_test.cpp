// Customer returns end to end through the windows: a whole sale and one line of another
// handed from the sales bill query into the return window and saved there; the return
// window's "退货信息查询(&Y)" and the query tab's preview of a posted return; the sales
// bill query's exports read back from the written workbook and its list prints; the
// sales and exchange windows' two queries opened on their customer.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_logic.h"
#include "tips.h"
#include "xlsreader.h"
#include "xsdjcx.h"
#include "xshh.h"
#include "xsth.h"
#include "xsth_doors.h"
#include "xsth_logic.h"
#include "xsth_query.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kCustomer;
using test::seed::kCustomerName;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kWarehouse;
using View = TF_Xsdjcx::View;

namespace {

// Compared as a whole with the texts the scripted prompts recorded, so a reworded question fails
// the tests, and so does an extra box shown beside it.
const QString kSaveQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存？\n\n管理员可以在往来账目中整单删除错误的单据！");
const QString kLineAdded = QStringLiteral("该商品信息已成功添加到\n\n当前退货单中。");
const QString kOtherCustomer = QStringLiteral("100003");
const QString kOtherCustomerName = QStringLiteral("乙农场");

// Builds the bill number expected for today: prefix, date as yyMMdd, a fixed "01", then the serial
// padded with zeros to four digits. On 1 March 2024, todayNo("XS", 2) gives XS240301010002.
QString todayNo(const char* prefix, int serial) {
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// Reads the rows in the order the grid shows them and leaves out hidden ones, so comparing the
// result with a list checks sorting and filtering along with the values.
QStringList column(const DataGrid* g, const char* field) {
    QStringList values;
    for (int row : g->visibleRows()) values << ValueText(g->value(row, QLatin1String(field)));
    return values;
}

// Gives the grid's own row number, which setCurrentRow takes, and not the position among the
// visible rows. The first match wins; a value that is absent or hidden gives -1.
int find(const DataGrid* g, const char* field, const QString& value) {
    for (int row : g->visibleRows())
        if (ValueText(g->value(row, QLatin1String(field))) == value) return row;
    return -1;
}

// The goods codes of the bill print's lines while its preview is shown.
QStringList printedGoods() {
    QStringList goods;
    // The cast gives null if the named query is not a QSqlQueryModel. The loop tests m before it
    // reads the row count, so that case ends in an empty list, just as a query without rows does.
    QSqlQueryModel* m =
        qobject_cast<QSqlQueryModel*>(F_DataModule->NamedQuery(QStringLiteral("Q_GoodsPrin")));
    for (int r = 0; m && r < m->rowCount(); ++r)
        goods << ValueText(m->data(m->index(r, m->record().indexOf(QStringLiteral("g_sn")))));
    return goods;
}

// Every test starts from the same three posted sales and reaches the windows through their global
// pointers. Those pointers, the doors and the caller variables outlive a test, so whatever a new
// test sets among them must also be reset in TearDown.
class XsthFlowTest : public test::AccountSetTest {
protected:
    // Sale 1 to 甲客户: 10 A at 6 with factor 0.8 (48) and 4 B at 10 (40), 60 of 88
    // received. Sale 2 to 甲客户: 2 A at 7, paid. Sale 3 to 乙农场: 1 B at 11, paid.
    const QString kSale1 = todayNo("XS", 1);
    const QString kSale2 = todayNo("XS", 2);
    const QString kSale3 = todayNo("XS", 3);

    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        // The second customer has to exist before sell() runs for sale 3, because sell() looks the
        // customer's name up in jxc_khxx by its code.
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values (?,?,'YNC',0,0,0,0)",
            {kOtherCustomer, kOtherCustomerName});
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        sell(kSale1, kCustomer, {{kGoodsA, 6.0, 0.8, 10.0}, {kGoodsB, 10.0, 1.0, 4.0}}, 60);
        sell(kSale2, kCustomer, {{kGoodsA, 7.0, 1.0, 2.0}}, 14);
        sell(kSale3, kOtherCustomer, {{kGoodsB, 11.0, 1.0, 1.0}}, 11);
        RegisterXsthDialogs();
        RegisterXsdjcx();
    }
    // The modal handler goes first because it holds references to locals of a test that has
    // already returned. The windows go next, while the account set is still there, and the base
    // class is torn down last.
    void TearDown() override {
        SetModalHandler(nullptr);
        // The comma makes two expressions: delete the window, then null its global pointer, so
        // that the next test does not find a dangling one. Deleting null does nothing, so it does
        // not matter which windows a test opened.
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        delete F_Xsth, F_Xsth = nullptr;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Xshh, F_Xshh = nullptr;
        delete F_Tips, F_Tips = nullptr;
        test::ClearXsthDoors();
        TF_Xsdjcx::search = nullptr;
        CustomerReturnQueryTab::search = nullptr;
        callerTag.clear();
        callerParam.clear();
        openMode.clear();
        currentBillNo.clear();
        billMode.clear();
        AccountSetTest::TearDown();
    }

    // Each tuple holds goods, price, factor and quantity, in that order, while the insert below
    // takes the quantity before the factor. The SalesBill carries no lines, so they are written to
    // jxc_lsxssp under the bill's number before PostSale runs.
    static void sell(const QString& no, const QString& kh,
                     std::initializer_list<std::tuple<QString, double, double, double>> lines,
                     double received) {
        double total = 0;
        for (const auto& [g, price, factor, qty] : lines) {
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                "a_name) values (?,?,?,?,?,?,?,'admin')",
                {no, g, price, qty, price * factor * qty, factor, price * factor * qty});
            // Sums the discounted line totals into the receivable. For sale 1 that is 6 × 0.8 × 10
            // = 48 plus 10 × 1 × 4 = 40, so 88; with 60 received, 28 stays owed.
            total += price * factor * qty;
        }
        SalesBill b;
        b.billNo = no;
        b.khSn = kh;
        b.khName = GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {kh});
        b.ckSn = kWarehouse;
        b.ckName = test::seed::kWarehouseName;
        b.userName = test::seed::kSalesHandlerName;
        b.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        b.receivable = total;
        b.received = received;
        b.userSn = test::seed::kHandler;
        b.account = test::seed::kAccount;
        b.choice = QStringLiteral("qk");
        PostSale(b);
    }

    // A whole sale returned through the logic, refunded in full.
    static QString returnWhole(const QString& saleNo) {
        // Line id 0 asks for the whole sale instead of one line. The prepared return supplies the
        // number, customer, warehouse and source sale for the record posted below, and its value
        // becomes the refund, whatever had been received on the sale.
        const PreparedReturn p = HandOverToCustomerReturn(saleNo, 0, ReturnInto{});
        CustomerReturn r;
        r.billNo = p.returnNo;
        r.khSn = p.partnerSn;
        r.ckSn = p.ckSn;
        r.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        r.userSn = test::seed::kHandler;
        r.account = test::seed::kAccount;
        r.refund = p.value;
        r.sourceBillNo = p.sourceBillNo;
        PostCustomerReturn(r);
        return p.returnNo;
    }

    static TF_Xsdjcx* openQuery() {
        TF_Xsdjcx* q = EnsureXsdjcx();
        // Qt does nothing when show() is called on a visible window, so it is hidden first to make
        // each call a real showing.
        if (q->isVisible()) q->hide();
        q->show();
        return q;
    }
    static QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // The action of a menu shown by a button: the menu closed again.
    static QAction* menuAction(QWidget* w, const char* name) {
        // The menu is found as the action's parent, so an action with another parent skips the
        // visibility check. A missing action is reported by EXPECT, as ASSERT cannot be used in a
        // function that returns a value, and null goes back to the caller.
        auto* a = w->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        if (auto* menu = a ? qobject_cast<QMenu*>(a->parent()) : nullptr) {
            EXPECT_TRUE(menu->isVisible()) << name << ": its menu was not shown";
            menu->hide();
        }
        return a;
    }
};

TEST_F(XsthFlowTest, WholeSaleAndOneLineFromTheQueryAreSavedInTheReturnWindow) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    // The return window as the query shows it: its header, then saved through its button.
    QStringList shown, notice;
    // Runs in place of the dialog's modal loop, while the ScriptedPrompts of the calling block is
    // alive to answer the save question. The header is read before btnSave is clicked, because
    // saving moves the window on to the next return number.
    SetModalHandler([&](QDialog* d) {
        d->show();
        auto* w = qobject_cast<TF_Xsth*>(d);
        EXPECT_NE(w, nullptr) << d->objectName().toStdString();
        if (!w) return int(QDialog::Rejected);
        // The notice is recorded only if it is already visible when the return window opens. The
        // list therefore stays empty for the whole sale and gets one entry for the single line.
        if (F_Tips && F_Tips->isVisible()) notice << F_Tips->shownText();
        shown << QStringList{w->billNo(), child<QLineEdit>(w, "tkh")->text(),
                             child<QComboBox>(w, "comCk")->currentText(),
                             child<QLabel>(w, "lysje")->text(),
                             QString::number(child<QDoubleSpinBox>(w, "tssje")->value())}
                     .join('|');
        click(w, "btnSave");
        d->hide();
        return int(QDialog::Rejected);
    });

    // The whole first sale from the bill view's button.
    TF_Xsdjcx* q = openQuery();
    DataGrid* bills = q->grid(View::Bills);
    ASSERT_EQ(column(bills, "gl_djh"), (QStringList{kSale3, kSale2, kSale1}));
    bills->setCurrentRow(find(bills, "gl_djh", kSale1));
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(q, "btnZdth");
        EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    }
    const QString return1 = todayNo("XT", 1);
    // The two amounts differ on purpose: 88.00 is the value of the returned goods, while 60 is the
    // refund offered, equal to what the customer had paid.
    ASSERT_EQ(shown, QStringList{return1 + "|甲客户|主仓库|88.00|60"});
    EXPECT_FALSE(q->isVisible()) << "a whole bill closes the query";
    EXPECT_TRUE(notice.isEmpty()) << "a whole bill slides no notice";
    // Amounts of a return are stored negative. The unpaid part, -88 less -60, is -28 and cancels
    // the 28 still owed on the sale.
    EXPECT_EQ(
        test::rowOf("select kh_sn,ck_sn,th_yfje,th_sfje from jxc_xsthd where gl_djh=?", {return1}),
        QStringList({kCustomer, kWarehouse, "-88", "-60"}));
    // The line totals keep the sale's factor: A comes back at 6 × 0.8 × 10 = 48 and not at 60.
    for (const QString& g : {kGoodsA, kGoodsB})
        EXPECT_EQ(test::rowOf("select th_sl,th_zje from jxc_xsthsp where gl_djh=? and g_sn=?",
                              {return1, g}),
                  (g == kGoodsA ? QStringList{"10", "48"} : QStringList{"4", "40"}));
    EXPECT_EQ(value("select ls_th from jxc_lsxsd where gl_djh=?", {kSale1}), "1");
    // 28 owed on the first sale, all of it given back with the return.
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}), "0");
    EXPECT_BOOKS_BALANCED(before);

    // One line of the second sale from the line grid's menu: the query stays open.
    shown.clear();
    // The grid pointer taken earlier is used again below, which relies on EnsureXsdjcx handing
    // back the same window and not a new one.
    q = openQuery();
    // The line grid follows the current bill, so the bill is selected before the lines are read.
    bills->setCurrentRow(find(bills, "gl_djh", kSale2));
    DataGrid* lines = q->linesGrid();
    ASSERT_EQ(column(lines, "g_sn"), QStringList{kGoodsA});
    lines->setCurrentRow(lines->visibleRows().value(0));
    {
        // The line's notice slides by as the return window shows: no box to click away,
        // only the save question.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        lines->findChild<QAction*>(QStringLiteral("popTh"))->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    }
    EXPECT_EQ(notice, QStringList{kLineAdded});
    const QString return2 = todayNo("XT", 2);
    EXPECT_EQ(shown, QStringList{return2 + "|甲客户|主仓库|14.00|14"});
    EXPECT_TRUE(q->isVisible()) << "one line keeps the query open";
    EXPECT_EQ(test::rowOf("select kh_sn,th_yfje,th_sfje from jxc_xsthd where gl_djh=?", {return2}),
              QStringList({kCustomer, "-14", "-14"}));
    EXPECT_EQ(value("select ls_th from jxc_lsxsd where gl_djh=?", {kSale2}), "0")
        << "one line never marks its sale";
    // Twelve A sold and twelve taken back.
    EXPECT_EQ(value("select g_kc from jxc_goods where g_sn=?", {kGoodsA}), "0");
    EXPECT_BOOKS_BALANCED(before);
}

// Two customers each have a posted return, so a query that ignored the customer's name would show
// both numbers and fail. The name is typed straight into the box, without choosing from the
// customer panel.
TEST_F(XsthFlowTest, TheReturnWindowQueriesItsCustomersReturnsAndPreviewsOne) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    const QString mine = returnWhole(kSale1);
    const QString theirs = returnWhole(kSale3);
    EXPECT_BOOKS_BALANCED(before);

    TF_Xsth* w = EnsureXsth();
    w->show();
    child<QLineEdit>(w, "tkh")->setText(kCustomerName);
    w->findChild<QAction*>(QStringLiteral("actKhThcx"))->trigger();
    auto* tab = w->findChild<CustomerReturnQueryTab*>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(w->pages()->currentWidget(), tab);
    EXPECT_EQ(child<QLineEdit>(tab, "tkey")->text(), kCustomerName);
    DataGrid* returns = tab->grid(CustomerReturnQueryTab::View::Bills);
    EXPECT_EQ(column(returns, "gl_djh"), QStringList{mine});
    // Changes the key on the query tab only. The last check of the test relies on this: the bill's
    // own customer box must still hold the first name.
    child<QLineEdit>(tab, "tkey")->setText(kOtherCustomerName);
    click(tab, "btnQuery");
    EXPECT_EQ(column(returns, "gl_djh"), QStringList{theirs});

    // "查看单据": the posted return previewed as "顾客退货单" with its lines.
    returns->setCurrentRow(returns->visibleRows().value(0));
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(d), nullptr);
        previews << d->windowTitle() + "|" + printedGoods().join(',');
        return int(QDialog::Rejected);
    });
    click(tab, "btnView");
    EXPECT_EQ(previews, QStringList{"顾客退货单|" + kGoodsB});
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), kCustomerName)
        << "the return being entered keeps its customer";
}

TEST_F(XsthFlowTest, TheSalesQueryExportsAndPrintsItsLists) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList dialogs;
    QString file;
    // The handler reads file when a dialog opens, so file must be set before each export is
    // started. Every dialog leaves an entry in order, which lets the test count exports and tell
    // prints apart.
    SetModalHandler([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            dialogs << "export";
            fd->setDirectory(dir.path());
            fd->selectFile(file);
            return int(QDialog::Accepted);
        }
        dialogs << d->windowTitle() + "|" + printedGoods().join(',');
        return int(QDialog::Rejected);
    });
    // The dialog was given the bare name, yet the workbook is opened as name.xls, so reading it
    // also checks that the suffix was added.
    const auto read = [&](const QString& name) {
        return XlsReader(dir.filePath(name + ".xls")).readSheet(QStringLiteral("Sheet1"));
    };

    TF_Xsdjcx* q = openQuery();
    DataGrid* bills = q->grid(View::Bills);
    bills->setCurrentRow(find(bills, "gl_djh", kSale1));
    // The bill view: a menu of the bills and the current bill's lines.
    file = "bills";
    click(q, "btnExport");
    QAction* upper = menuAction(q, "miExportUpper");
    EXPECT_EQ(upper->text(), "销售单据表(&Y)");
    upper->trigger();
    const ExcelTable sales = read(file);
    EXPECT_EQ(sales.columns.mid(0, 3), (QStringList{"单据号", "开单日期", "客户名称"}));
    // A lower bound, so rows after the three bills are allowed. The ASSERT stops the test before
    // the loop reads rows that are not there.
    ASSERT_GE(sales.rows.size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(
            sales.value(r, "单据号") + "|" + sales.value(r, "客户名称") + "|" +
                sales.value(r, "应收金额") + "|" + sales.value(r, "欠款金额"),
            (QStringList{kSale3 + "|乙农场|11|0", kSale2 + "|甲客户|14|0", kSale1 + "|甲客户|88|28"}
                 .at(r)));
    file = "lines";
    click(q, "btnExport");
    QAction* lower = menuAction(q, "miExportLower");
    EXPECT_EQ(lower->text(), "单据的详细信息(&Z)");
    lower->trigger();
    const ExcelTable lines = read(file);
    ASSERT_GE(lines.rows.size(), 2);
    EXPECT_EQ(lines.value(0, "商品编号") + "|" + lines.value(0, "总金额"), kGoodsA + "|48");
    EXPECT_EQ(lines.value(1, "商品编号") + "|" + lines.value(1, "总金额"), kGoodsB + "|40");

    // The detail view exports at once, with the profit; the chart exports nothing.
    q->setView(View::Details);
    file = "details";
    click(q, "btnExport");
    const ExcelTable details = read(file);
    EXPECT_NE(details.columnIndex("利润"), -1);
    EXPECT_GE(details.rows.size(), 4);
    q->setView(View::Chart);
    click(q, "btnExport");
    // Three entries stand for bills, lines and details; a fourth would mean that the chart view
    // had opened a file dialog.
    EXPECT_EQ(dialogs, (QStringList{"export", "export", "export"}));

    // Prints: the summary's list at once; from the bill view the list or the bill's
    // preview ("查看单据").
    dialogs.clear();
    q->setView(View::Summary);
    click(q, "btnPrint");
    q->setView(View::Bills);
    bills->setCurrentRow(find(bills, "gl_djh", kSale1));
    click(q, "btnPrint");
    menuAction(q, "miPrintList")->trigger();
    click(q, "btnView");
    // Nothing follows the bar for the two list prints, as the bill print's query has no lines
    // then. The preview of sale 1 names both its goods.
    EXPECT_EQ(dialogs, (QStringList{"商品销售总表|", "商品销售单据表|",
                                    "商品销售单|" + kGoodsA + "," + kGoodsB}));
}

// The sales window and the exchange window open the customer's sales in the sales bill
// query and the customer's returns in the return window from their detail menus, on the
// customer typed into the bill, and read their customer list again afterwards (the return
// window empties it as it closes).
TEST_F(XsthFlowTest, TheSalesAndExchangeWindowsOpenBothQueriesOnTheirCustomer) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    const QString mine = returnWhole(kSale2);
    returnWhole(kSale3);
    EXPECT_BOOKS_BALANCED(before);

    struct Case {
        const char* window;
        std::function<BillWindow*()> open;
    };
    // Each window is opened by a function, so billMode is set just before the sales window is
    // asked for and not while the table is built.
    const Case cases[] = {
        {"sales",
         [] {
             billMode = QStringLiteral("spxs");
             return EnsureSpxs();
         }},
        {"exchange", [] { return EnsureXshh(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        BillWindow* s = c.open();
        s->show();
        // The spaces around the name are deliberate: both queries are expected to receive it
        // trimmed, as the keys recorded below show.
        child<QLineEdit>(s, "tkh")->setText(QStringLiteral("  ") + kCustomerName + " ");
        const int customers = s->partnerGrid()->rowCount();
        // Without at least one customer, the later comparison of row counts would pass even if the
        // list stayed empty.
        ASSERT_GT(customers, 0);
        QStringList seen;
        SetModalHandler([&](QDialog* d) {
            d->show();
            // The tag is recorded while the opened window is up, since it has to be empty again
            // once the action returns.
            seen << callerTag + "|";
            if (auto* q = qobject_cast<TF_Xsdjcx*>(d)) {
                seen.last() += "sales|" + q->query().key + "|" +
                               column(q->grid(View::Bills), "gl_djh").join(',');
            } else if (auto* w = qobject_cast<TF_Xsth*>(d)) {
                auto* tab = w->findChild<CustomerReturnQueryTab*>();
                seen.last() +=
                    QStringList{
                        QStringLiteral("returns"), w->pages()->currentWidget() == tab ? "1" : "0",
                        tab->query().key,
                        column(tab->grid(CustomerReturnQueryTab::View::Bills), "gl_djh").join(',')}
                        .join('|');
            } else {
                ADD_FAILURE() << "unexpected window " << d->objectName().toStdString();
            }
            // Closes the window as Esc would, so the customer list is emptied by the return window
            // and the row count afterwards shows that it was read again.
            d->reject();
            return int(QDialog::Rejected);
        });
        for (const char* item : {"actKhXscx", "actKhThcx"}) {
            auto* a = s->findChild<QAction*>(QLatin1String(item));
            ASSERT_NE(a, nullptr) << item;
            EXPECT_TRUE(a->isEnabled()) << item;
            a->trigger();
            EXPECT_EQ(s->partnerGrid()->rowCount(), customers)
                << item << ": the customer list is read again";
        }
        // Both windows pass the tag "spxs", the exchange window too. Sale 2 is still listed among
        // the sales although it was returned whole.
        EXPECT_EQ(seen, (QStringList{"spxs|sales|甲客户|" + kSale2 + "," + kSale1,
                                     "spxs|returns|1|甲客户|" + mine}));
        EXPECT_TRUE(callerTag.isEmpty());
        EXPECT_TRUE(callerParam.isEmpty());
        // The handler refers to seen, which ends with this pass of the loop, so it is removed
        // first.
        SetModalHandler(nullptr);
        s->hide();
    }
}

}  // namespace
