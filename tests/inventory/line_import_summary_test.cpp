// The summary of the three line imports (purchase, sales, transfer): the rows imported,
// failed and skipped always add up to the rows of the sheet, whatever the sheet mixes, and
// the lines written are the rows reported as imported; an import refreshes the planner's
// statistics.

#include <QTemporaryDir>

#include "cgjh_import_logic.h"
#include "kcdb_import_logic.h"
#include "spxs_import_logic.h"
#include "stock_fixture.h"
#include "workbook.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, 袋, 50kg
using seed::kGoodsB;  // 磷肥, 袋, 40kg

// One sheet row as the tests name it.
enum class Row { A, B, Unknown, ZeroQty, Empty };

struct Import {
    const char* what;
    const LineImportConfig& config;
    QVariantList header;
    bool priced;    // price in column 5
    bool factored;  // discount factor in column 6 (quantity in 7)
    QString billNo, lineTable, lineNoColumn;
};

QVariantList sheetRow(const Import& imp, Row row) {
    if (row == Row::Empty) return {};  // no cell at all
    QVariantList cells;
    QVariant qty = 2;
    switch (row) {
        case Row::A:
            cells = {kGoodsA, "尿素", "袋", "50kg", "白"};
            break;
        case Row::B:
            cells = {kGoodsB, "磷肥", "袋", "40kg", "绿"};
            break;
        case Row::Unknown:
            cells = {"99999999", "无此商品", "袋", "50kg", "白"};
            break;
        case Row::ZeroQty:
            cells = {kGoodsA, "尿素", "袋", "50kg", "白"};
            qty = 0;
            break;
        case Row::Empty:
            break;
    }
    if (imp.priced) cells << 3;
    if (imp.factored) cells << 1;
    cells << qty;
    return cells;
}

class LineImportSummaryTest : public StockBillTest {
protected:
    QTemporaryDir dir_;
};

TEST_F(LineImportSummaryTest, FiguresExplainEveryRowOfTheThreeImports) {
    const Import imports[] = {
        {"purchase",
         PurchaseLineImport(),
         {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"},
         true,
         false,
         "CJ24031501000",
         "jxc_jhsp",
         "j_sn"},
        {"sales",
         SalesLineImport(),
         {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "打折率", "数量"},
         true,
         true,
         "XS24031501000",
         "jxc_lsxssp",
         "gl_djh"},
        {"transfer",
         TransferLineImport(),
         {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"},
         false,
         false,
         "DB24031501000",
         "jxc_dbsp",
         "gl_djh"},
    };
    struct Case {
        const char* what;
        QList<Row> rows;
        int imported, failed;
        // An empty row: skipped by the transfer import, a failed check row elsewhere.
        bool emptyRow;
    };
    const Case cases[] = {
        {"all good", {Row::A, Row::B}, 2, 0, false},
        {"some failing", {Row::A, Row::Unknown, Row::ZeroQty, Row::B}, 2, 2, false},
        {"some empty", {Row::A, Row::Empty, Row::B, Row::Unknown}, 2, 1, true},
    };
    for (const Import& imp : imports) {
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(imp.what) + ": " + c.what);
            QList<QVariantList> rows;
            for (Row r : c.rows) rows << sheetRow(imp, r);
            const QString path =
                WriteWorkbook(dir_.path(), imp.config.templateFile, imp.header, rows);
            const LineImportRead read = ReadLineImport(imp.config, path);
            ASSERT_TRUE(read.ok) << read.error.toStdString();

            const bool skips = imp.config.skipsRowsWithoutCodeOrName;
            const int skipped = c.emptyRow && skips ? 1 : 0;
            const int failed = c.failed + (c.emptyRow && !skips ? 1 : 0);
            const LineImportCounters& got = read.counters;
            EXPECT_EQ(got.total, c.rows.size());
            EXPECT_EQ(got.imported(), c.imported);
            EXPECT_EQ(got.failed, failed);
            EXPECT_EQ(got.skipped, skipped);
            EXPECT_EQ(got.imported() + got.failed + got.skipped, got.total);

            QString summary =
                QStringLiteral("导入完毕\r\n\r\n共%1条记录\r\n\r\n成功导入%2条\r\n\r\n失败%3条")
                    .arg(c.rows.size())
                    .arg(c.imported)
                    .arg(failed);
            if (skipped) summary += QStringLiteral("\r\n\r\n跳过1条（缺少商品编号或名称）");
            EXPECT_EQ(LineImportSummaryText(got), summary);

            // The import brings the planner's statistics up to date (the file has none
            // before it: the fixture never analyses).
            ExecSql("drop table if exists sqlite_stat1");
            const QString billNo = imp.billNo + QString::number(++n);
            EXPECT_EQ(ImportLines(imp.config, billNo, read), c.imported);
            EXPECT_EQ(count("sqlite_master", "name='sqlite_stat1'"), 1);
            EXPECT_EQ(count(imp.lineTable, imp.lineNoColumn + "=?", {billNo}), c.imported);
            EXPECT_EQ(count("jxc_tempspxf"), 0);
        }
    }
    EXPECT_BOOKS_BALANCED();
}

// The lines written are the rows the summary reports: a read whose check rows are gone
// from the scratch list writes nothing rather than a summary that does not hold.
TEST_F(LineImportSummaryTest, ImportRefusedWhenTheCheckRowsAreGone) {
    const QString path = WriteWorkbook(
        dir_.path(), TransferLineImport().templateFile,
        {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"},
        {{kGoodsA, "尿素", "袋", "50kg", "白", 3}, {kGoodsB, "磷肥", "袋", "40kg", "绿", 1}});
    const LineImportRead read = ReadTransferImport(path);
    ASSERT_EQ(read.counters.imported(), 2);
    ExecSql("delete from jxc_tempspxf where id=?", {read.lastId});
    EXPECT_THROW(ImportTransferLines("DB240315010001", read), DbError);
    EXPECT_EQ(count("jxc_dbsp"), 0);
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
