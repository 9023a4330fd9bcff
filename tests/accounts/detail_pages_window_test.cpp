// The detail pages under the document lists of both account windows, at the windows' opening
// size and in the program's font: a bill of three goods lines, paid in part when it was made
// and twice later, shows its three goods and its three money rows whole.

#include <QDate>
#include <QDateEdit>
#include <QHeaderView>
#include <QTabWidget>

#include "accounts_fixture.h"
#include "books.h"
#include "collection_logic.h"
#include "datagrid.h"
#include "globals.h"
#include "grid_fit.h"
#include "helpers.h"
#include "payables_fixture.h"
#include "program_look.h"
#include "wlzwghs.h"
#include "wlzwkh.h"

using namespace jxc;
namespace seed = jxc::test::seed;

namespace {

// An account window as shown, with the grids of its detail pages.
struct Shown {
    QWidget* window;
    DataGrid* goods;
    DataGrid* money;
};

struct DetailPagesCase {
    const char* name;
    // Posts the bill with its three goods lines, paid in part, and two later payments
    // against it; its number.
    QString (*post)();
    // Shows the window listing March 2024 to today with the bill selected.
    Shown (*open)(const QString& billNo);
};

template <class Window>
Shown ShowWith(Window*& window, const QString& billNo, void (Window::*search)()) {
    if (!window) window = new Window();
    window->show();
    window->tdate1->setDate(QDate(2024, 3, 1));
    window->tdate2->setDate(QDate::currentDate());
    (window->*search)();
    EXPECT_TRUE(window->grid->locate(QStringLiteral("djh"), billNo)) << billNo.toStdString();
    window->setDjDetailList();
    return {window, window->goodsGrid, window->moneyGrid};
}

class DetailPagesTest : public test::AccountsTest,
                        public ::testing::WithParamInterface<DetailPagesCase> {
public:
    // A sale of 80 with 20 received and 10 and 15 collected later.
    static QString postCustomerBill() {
        for (const QString& goods : {seed::kGoodsB, seed::kGoodsA})
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
                "values (?,?,5,1,5,1,5,'admin')",
                {test::kS1, goods});
        postSale(test::kS1, seed::kGoodsA, 7, 10, 20);
        collect(test::kS1, 10, QStringLiteral("qk"), 1);
        collect(test::kS1, 15, QStringLiteral("qk"), 2);
        return test::kS1;
    }
    // A receipt of 80 with 20 paid and 10 and 15 paid later.
    static QString postSupplierBill() {
        for (const QString& goods : {seed::kGoodsB, seed::kGoodsA})
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                "values (?,?,5,1,5,'admin')",
                {test::kR1, goods});
        test::PostTestReceipt(test::kR1, seed::kGoodsA, 7, 10, 20);
        for (const auto& [amount, seq] : {std::pair{10.0, 1}, std::pair{15.0, 2}}) {
            CollectionInput in = collection(test::kR1, amount, QStringLiteral("qk"), seq);
            in.partnerSn = seed::kSupplier;
            in.number = QStringLiteral("GF2403200100%1").arg(seq, 2, 10, QLatin1Char('0'));
            in.reminderDate.clear();
            in.warehouseName = seed::kWarehouseName;
            PostCollection(SupplierSide(), in);
        }
        return test::kR1;
    }
    static Shown openCustomerWindow(const QString& billNo) {
        return ShowWith(F_WlzwKh, billNo, &TF_WlzwKh::btnSearch1Click);
    }
    static Shown openSupplierWindow(const QString& billNo) {
        return ShowWith(F_WlzwGhs, billNo, &TF_WlzwGhs::btnSearch2Click);
    }

protected:
    void TearDown() override {
        delete F_WlzwKh, F_WlzwKh = nullptr;
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        for (QString* g : {&callerTag, &callerParam, &presetText, &currentBillNo,
                           &currentCustomerCode, &currentSupplierCode, &dialogResult})
            g->clear();
        AccountsTest::TearDown();
    }
};

const DetailPagesCase kCases[] = {
    {"Customer", &DetailPagesTest::postCustomerBill, &DetailPagesTest::openCustomerWindow},
    {"Supplier", &DetailPagesTest::postSupplierBill, &DetailPagesTest::openSupplierWindow},
};

}  // namespace

TEST_P(DetailPagesTest, ShowThreeRowsWhole) {
    const test::ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    const test::BooksBaseline before = test::BooksBaseline::Take();
    const QString billNo = GetParam().post();
    EXPECT_BOOKS_BALANCED(before);
    const Shown shown = GetParam().open(billNo);
    auto* details = test::child<QTabWidget>(shown.window, "cxPage2");
    for (DataGrid* grid : {shown.goods, shown.money}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        details->setCurrentWidget(grid);
        shown.window->grab();
        EXPECT_EQ(grid->rowCount(), 3);
        bool partRow = true;
        EXPECT_EQ(test::WholeRowsShown(grid->view(), &partRow), 3);
        EXPECT_FALSE(partRow);
        EXPECT_EQ(test::CutColumns(grid->view()->horizontalHeader()), QStringList{});
    }
    shown.window->hide();
}

INSTANTIATE_TEST_SUITE_P(BothAccountWindows, DetailPagesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DetailPagesCase>& info) {
                             return std::string(info.param.name);
                         });
