// The average correction through its controls: the stock rows listed, a negative average
// refused in the dialog, 100.00 typed into the box and written to that row only; the list
// exported also when empty, and printed with its rows numbered.

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "datagrid.h"
#include "globals.h"
#include "pdf_text.h"
#include "prompts.h"
#include "spjjxg_logic.h"
#include "stock_window_fixture.h"
#include "xlsreader.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;
using seed::kWarehouse;

class SpjjxgWindowTest : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        addStock(kGoodsA, kWarehouse, 4, 5);
        addStock(kGoodsA, kBranch, 2, 6);
        w_ = new TF_Spjjxg;
        F_Spjjxg = w_;
        w_->runActivate();
    }
    TF_Spjjxg* w_ = nullptr;
};

// F2 runs the query, as its button 查询(F2) says: a stock row written after the window opened
// is listed. F5 runs nothing here.
TEST_F(SpjjxgWindowTest, F2RunsTheQueryAndF5Nothing) {
    w_->show();
    EXPECT_EQ(w_->grid()->rowCount(), 2);
    addGoods("N1", "新商品", "XSP", QVariant(), false);
    addStock("N1", kWarehouse, 1, 3);
    pressKey(w_, Qt::Key_F5);
    EXPECT_EQ(w_->grid()->rowCount(), 2);
    pressKey(w_, Qt::Key_F2);
    EXPECT_EQ(w_->grid()->rowCount(), 3);
    EXPECT_TRUE(w_->grid()->locate("g_sn", "N1"));
    w_->hide();
}

TEST_F(SpjjxgWindowTest, NegativeRefusedAndAHundredWritten) {
    DataGrid* g = w_->grid();
    EXPECT_EQ(g->rowCount(), 2);
    ASSERT_TRUE(g->locate("ck_sn", kWarehouse));
    const BooksBaseline baseline = BooksBaseline::Take();
    QStringList steps;
    answerModals([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_Spjjxg_Modi");
        static_cast<BaseWindow*>(d)->runActivate();
        auto* entry = child<QLineEdit>(d, "txjj");
        steps << entry->text();
        entry->setText("-1");
        {
            ScriptedPrompts prompts;
            prompts.answer(PromptAnswer::Ok);
            click(d, "btnOk");
            steps << prompts.texts();
        }
        steps << QString::number(d->result());
        steps << GetFirstValue("select kc_cbj from jxc_kcsp where ck_sn=?", {kWarehouse});
        entry->setText("100.00");
        steps << entry->text();  // the box takes 100.00
        click(d, "btnOk");
        return d->result();
    });
    click(w_, "btnModi");
    EXPECT_EQ(steps, (QStringList{"5.00", kNegativeAverageRefused, "0", "5", "100.00"}));
    EXPECT_EQ(rows("select ck_sn,kc_sl,kc_cbj from jxc_kcsp order by ck_sn", {},
                   {"ck_sn", "kc_sl", "kc_cbj"}),
              (QStringList{"100001|4|100", "100002|2|6"}));
    // The list is read again and stays on the corrected row.
    EXPECT_EQ(CurrentText(g, "ck_sn"), kWarehouse);
    EXPECT_EQ(CurrentText(g, "kc_cbj"), "100");
    child<QCheckBox>(w_, "chkZero")->click();
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_BOOKS_BALANCED(baseline);
}

// "导出" on an empty list still offers the save dialog; the file holds the column heads and
// the footer.
TEST_F(SpjjxgWindowTest, ExportsAnEmptyListToo) {
    child<QCheckBox>(w_, "chkZero")->click();
    ASSERT_EQ(w_->grid()->rowCount(), 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList dialogs;
    answerModals([&](QDialog* d) {
        dialogs << d->metaObject()->className();
        auto* fd = qobject_cast<QFileDialog*>(d);
        if (!fd) return int(QDialog::Rejected);
        TypeFileName(fd, dir.path(), QStringLiteral("averages"));
        return fd->result();
    });
    click(w_, "btnExport");
    EXPECT_EQ(dialogs, QStringList{"QFileDialog"});
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"averages.xls"});
    XlsReader book(dir.filePath("averages.xls"));
    const ExcelTable sheet = book.readSheet(book.sheetNames().value(0));
    EXPECT_EQ(sheet.columns.value(0), "商品编号");
    // No stock row: only the footer, counting none.
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0].mid(0, 2), (QStringList{"记录数：", "0"}));
}

// "打印" previews "商品均价信息" with the operator and the rows numbered from 1 under "序号",
// the average and quantity headed as on paper, the quantity summed under "合计".
TEST_F(SpjjxgWindowTest, PrintNumbersItsRows) {
    QStringList titles;
    answerModals([&](QDialog* d) {
        titles << d->windowTitle();
        return int(QDialog::Rejected);
    });
    click(w_, "btnPrint");
    EXPECT_EQ(titles, QStringList{"商品均价信息"});
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    const QString before = curAdminName;
    curAdminName = QStringLiteral("库管员");
    const QStringList papers = PreviewTexts([&] { click(w_, "btnPrint"); });
    curAdminName = before;
    ASSERT_EQ(papers.size(), 1);
    // Line by line as printed, blanks between the cells made one.
    const QStringList lines = papers[0].split('\n');
    const auto lineWith = [&](const QString& pattern) {
        const QRegularExpression re(pattern);
        for (const QString& l : lines)
            if (re.match(l).hasMatch()) return l.simplified();
        return QString();
    };
    EXPECT_FALSE(lineWith("操作员:\\s*库管员").isEmpty());
    EXPECT_EQ(lineWith("序号"), "序号 商品编号 商品名称 规格型号 单位 仓库名称 成本均价 库存数量");
    const QString name = GetFirstValue("select g_name from jxc_goods where g_sn=?", {kGoodsA});
    EXPECT_TRUE(lineWith("^\\s*1\\s+" + kGoodsA).contains(name + " "));
    EXPECT_TRUE(lineWith("^\\s*2\\s+" + kGoodsA).contains(kBranchName));
    EXPECT_EQ(lineWith("合计"), "合计 6");
}

}  // namespace
