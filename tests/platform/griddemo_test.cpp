// The platform layers together, as a list window uses them: a grid bound to a query,
// filtered, exported to .xls and read back, and printed as a list report to PDF.

#include "datagrid.h"
#include "qt_print.h"
#include "report.h"
#include "xlsreader.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Fills an in-memory SQLite table with 1200 goods and runs two tests on it. The first takes one
// filtered grid through its row count, an .xls file read back and a printed report, expecting the
// same 400 rows at each stage. The second hands a partly fetched query model straight to a report.
// Both reach the table through the connection name, so their models must be gone before GoodsDb
// removes that connection.
struct GoodsDb {
    GoodsDb() {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "griddemo");
        // The data lives only in this connection, so the tests look it up by name; a second
        // :memory: connection would be empty.
        db.setDatabaseName(":memory:");
        db.open();
        QSqlQuery q(db);
        q.exec("create table goods (g_sn text, g_name text, g_kc real, g_sj real)");
        db.transaction();
        q.prepare("insert into goods values (?, ?, ?, ?)");
        // 1200 rows: far beyond the first chunk a lazy view fetches
        for (int i = 1; i <= 1200; ++i) {
            q.addBindValue(QStringLiteral("%1").arg(10000000 + i));
            // Every third row is a 复合肥, so the filter below keeps 1200 / 3 = 400 rows, from i = 3
            // to i = 1200.
            q.addBindValue(i % 3 == 0 ? QStringLiteral("复合肥%1号").arg(i) : QStringLiteral("尿素%1").arg(i));
            q.addBindValue(i * 0.5);
            q.addBindValue(12.25);
            q.exec();
        }
        db.commit();
    }
    ~GoodsDb() { QSqlDatabase::removeDatabase("griddemo"); }
};

}  // namespace

TEST(GridDemo, FilteredGridExportsReadsBackAndPrintsEveryVisibleRow) {
    GoodsDb goods;
    {
        QSqlQueryModel model;
        model.setQuery("select * from goods order by g_sn", QSqlDatabase::database("griddemo"));
        DataGrid grid;
        grid.setModel(&model);
        grid.addColumn("g_sn", "商品编号", 90);
        grid.addColumn("g_name", "商品名称", 160);
        grid.addColumn("g_kc", "库存数量", 80, ColumnKind::Quantity(2));
        grid.setFooter("g_sn", FooterItem::Count("合计："));
        grid.setFooter("g_kc", FooterItem::Sum());
        ASSERT_TRUE(grid.setFilterText("g_name LIKE '%复合肥%'"));
        ASSERT_EQ(grid.rowCount(), 400);

        QTemporaryDir dir;
        const QString xls = dir.filePath("goods.xls");
        ASSERT_TRUE(grid.exportToXls(xls));
        const ExcelTable table = XlsReader(xls).readSheet(XlsReader(xls).sheetNames().value(0));
        EXPECT_EQ(table.columns, (QStringList{"商品编号", "商品名称", "库存数量"}));
        // 400 rows plus the footer row
        ASSERT_EQ(table.rows.size(), 401);
        // The first match is i = 3, with stock 3 * 0.5 = 1.5. The sheet gives back the plain
        // number, while the print dataset below has the two decimals of Quantity(2).
        EXPECT_EQ(table.rows[0], (QStringList{"10000003", "复合肥3号", "1.5"}));
        EXPECT_EQ(table.rows[399][1], "复合肥1200号");

        const ReportDataset data = grid.printDataset();
        ASSERT_EQ(data.rows.size(), 400);
        EXPECT_EQ(data.rows[0], (QStringList{"10000003", "复合肥3号", "1.50"}));
        EXPECT_EQ(data.sumColumns, QStringList{"g_kc"});

        Report report("list");
        report.setVariable("title", "'商品信息'");
        report.addDataset("rows", data);
        const QString html = report.html();
        EXPECT_TRUE(html.contains("商品信息"));
        EXPECT_TRUE(html.contains("复合肥1200号"));
        // 尿素1 is the row of i = 1, which the filter drops.
        EXPECT_FALSE(html.contains("尿素1<"));
        const QString pdf = dir.filePath("goods.pdf");
        ASSERT_TRUE(report.printToPdf(pdf));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
}

TEST(GridDemo, ReportReadsALazilyFetchedQueryModelToItsEnd) {
    GoodsDb goods;
    QSqlQueryModel model;
    model.setQuery("select g_sn, g_name from goods order by g_sn", QSqlDatabase::database("griddemo"));
    ASSERT_LT(model.rowCount(), 1200);  // the model itself fetched only a first chunk
    Report report("list");
    report.addDataset("rows", &model);
    // 1199 is no multiple of 3, so this is the next to last row, far past the first chunk.
    EXPECT_TRUE(report.html().contains("尿素1199"));
}
