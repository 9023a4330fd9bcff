// The purchase bill query's exports and prints through its buttons, view by view: the
// menu of the bills and lines (or of the summary and its movements) and the detail view
// exported at once, each read back from the written workbook; the list printed at once
// outside the bill view; the right-click menus on only while their grid has rows.

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include "books.h"
#include "cgjh_logic.h"
#include "cgth.h"
#include "cgth_host.h"
#include "cgth_zdth.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "seeds.h"
#include "xlsreader.h"

using namespace jxc;
using jxc::test::click;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using View = TF_Cgth_Zdth::View;

namespace {

class CgthZdthListsTest : public test::AccountSetTest {
protected:
    const QString kReceipt = QStringLiteral("CJ") +
                             QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                             QStringLiteral("010001");

    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
        const test::BooksBaseline before = test::BooksBaseline::Take();
        // 10 A at 6 and 4 B at 10, 20 of 100 paid.
        for (const auto& [g, p, q] : {std::tuple{kGoodsA, 6.0, 10.0}, {kGoodsB, 10.0, 4.0}})
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                "values (?,?,?,?,?,'admin')",
                {kReceipt, g, p, q, p * q});
        PurchaseReceipt r;
        r.billNo = kReceipt;
        r.ghsSn = test::seed::kSupplier;
        r.ckSn = test::seed::kWarehouse;
        r.ckName = test::seed::kWarehouseName;
        r.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        r.payable = 100;
        r.paid = 20;
        r.userSn = test::seed::kHandler;
        r.userName = test::seed::kPurchaseHandlerName;
        r.account = test::seed::kAccount;
        r.choice = QStringLiteral("qk");
        PostPurchaseReceipt(r);
        EXPECT_BOOKS_BALANCED(before);
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgth_Zdth, F_Cgth_Zdth = nullptr;
        AccountSetTest::TearDown();
    }
};

TEST_F(CgthZdthListsTest, ExportsAndPrintsViewByView) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList dialogs;
    QString file;
    SetModalHandler([&](QDialog* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            dialogs << "export";
            fd->setDirectory(dir.path());
            fd->selectFile(file);
            return int(QDialog::Accepted);
        }
        dialogs << d->windowTitle();
        return int(QDialog::Rejected);
    });
    TF_Cgth_Zdth* w = EnsureCgthZdth();
    w->show();

    struct Case {
        View view;
        const char* action;  // the export menu's action; "" exports at once
        const char* text;    // its text
        const char* column;  // a column of the workbook and its first values, row by row
        QStringList values;
    };
    const Case cases[] = {
        {View::Bills, "miExportUpper", "采购单据表(&Y)", "单据号", {kReceipt}},
        {View::Bills, "miExportLower", "单据的详细信息(&Z)", "总金额", {"60", "40"}},
        {View::Summary, "miExportUpper", "汇总表(&Y)", "商品编号", {kGoodsA, kGoodsB}},
        // Only the movements of the current goods item, then the footer.
        {View::Summary, "miExportLower", "商品采购明细表(&Z)", "商品编号", {kGoodsA, ""}},
        {View::Details, "", "", "单据号", {kReceipt, kReceipt}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.text);
        w->setView(c.view);
        DataGrid* upper = w->grid(c.view);
        upper->setCurrentRow(upper->visibleRows().value(0));
        file = QStringLiteral("list%1").arg(++n);
        click(w, "btnExport");
        if (*c.action) {
            auto* a = w->findChild<QAction*>(QLatin1String(c.action));
            ASSERT_NE(a, nullptr);
            auto* menu = qobject_cast<QMenu*>(a->parent());
            ASSERT_TRUE(menu && menu->isVisible());
            menu->hide();
            EXPECT_EQ(a->text(), c.text);
            a->trigger();
        }
        const ExcelTable t =
            XlsReader(dir.filePath(file + ".xls")).readSheet(QStringLiteral("Sheet1"));
        QStringList values;
        for (int r = 0; r < c.values.size(); ++r) values << t.value(r, c.column);
        EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(dialogs, QStringList(5, "export"));

    // The list printed at once outside the bill view, from the menu in it.
    dialogs.clear();
    w->setView(View::Details);
    click(w, "btnPrint");
    w->setView(View::Bills);
    click(w, "btnPrint");
    auto* list = w->findChild<QAction*>(QStringLiteral("miPrintList"));
    ASSERT_NE(list, nullptr);
    qobject_cast<QMenu*>(list->parent())->hide();
    list->trigger();
    EXPECT_EQ(dialogs, (QStringList{"商品采购进货明细表", "采购进货单据表"}));

    // The right-click menus follow their grids' rows.
    const auto enabledOnShow = [](DataGrid* g, const char* name) {
        auto* a = g->findChild<QAction*>(QLatin1String(name));
        auto* menu = qobject_cast<QMenu*>(a->parent());
        emit menu->aboutToShow();
        return a->isEnabled();
    };
    EXPECT_TRUE(enabledOnShow(w->grid(View::Bills), "popZdth"));
    EXPECT_TRUE(enabledOnShow(w->linesGrid(), "popTh"));
    ExecSql("delete from jxc_jhd");
    w->runQuery();
    EXPECT_FALSE(enabledOnShow(w->grid(View::Bills), "popZdth"));
    EXPECT_FALSE(enabledOnShow(w->grid(View::Bills), "popPrint"));
    EXPECT_FALSE(enabledOnShow(w->linesGrid(), "popTh"));
}

}  // namespace
