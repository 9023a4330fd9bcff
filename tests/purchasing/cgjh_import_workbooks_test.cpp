// The purchase line import reads a workbook the same whichever program wrote it: the
// sample purchase sheet written by our writer, by Python's xlwt and by SheetJS (its
// empty text cells once left FreeXL without a sheet) gives the same check rows.

#include <QSqlQuery>

#include "cgjh_import_logic.h"
#include "datamodule.h"
#include "excelconn.h"
#include "fixture.h"
#include "globals.h"
#include "xls_support.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class CgjhImportWorkbooksTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        const QList<QStringList> goods = {{"0101", "尿素", "袋", "50kg"},
                                          {"0102", "磷酸二铵", "袋", "40kg"},
                                          {"0103", "硫酸钾复合肥（45%）", "包", "25kg"}};
        for (const QStringList& g : goods)
            ExecSql(
                QStringLiteral("insert into jxc_goods (g_sn,g_name,dw_name,gg_name,g_tjsp,g_jy) "
                               "values (?,?,?,?,0,0)"),
                {g.at(0), g.at(1), g.at(2), g.at(3)});
    }
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    // The check rows of a read: code, price, quantity, amount, status, note.
    static QList<QVariantList> checkRows(const PurchaseImportRead& read) {
        QList<QVariantList> rows;
        QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note "
                                                 "from jxc_tempspxf where id between ? and ? "
                                                 "order by id"),
                                  {read.firstId, read.lastId});
        while (q.next())
            rows.append(
                {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toInt(), q.value(5)});
        q.finish();
        return rows;
    }
};

}  // namespace

TEST_F(CgjhImportWorkbooksTest, EveryWriterGivesTheSameCheckRows) {
    const SampleWorkbookSheet lines = SampleWorkbookSheets().at(1);
    ASSERT_EQ(lines.name, "采购进货单");
    const QList<QPair<QString, QString>> sources = {{"own", lines.writeOwn(programDir())},
                                                    {"xlwt", lines.writtenBy("xlwt")},
                                                    {"sheetjs", lines.writtenBy("sheetjs")}};
    QList<QVariantList> first;
    for (const auto& [program, path] : sources) {
        SCOPED_TRACE(program.toStdString());
        const PurchaseImportRead read = ReadPurchaseImport(path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.counters.total, 40);
        EXPECT_EQ(read.counters.failed, 4);
        const QList<QVariantList> rows = checkRows(read);
        ASSERT_EQ(rows.size(), 40);
        // Sheet rows 7, 11, 13, 17, 19: unknown code, other name, no price, quantity
        // not a number, quantity 0; row 29 has its price typed as text.
        EXPECT_EQ(rows.at(6).at(5).toString(), "商品不存在");
        EXPECT_EQ(rows.at(10).at(4).toInt(), 1);
        EXPECT_EQ(rows.at(12).at(5).toString(), "单价不能为空");
        EXPECT_EQ(rows.at(16).at(5).toString(), "数量必须为数字");
        EXPECT_EQ(rows.at(18).at(5).toString(), "数量不能为零或负数");
        EXPECT_DOUBLE_EQ(rows.at(28).at(1).toDouble(), 3.75);
        EXPECT_DOUBLE_EQ(rows.at(28).at(3).toDouble(), 3.75 * 145);
        if (first.isEmpty())
            first = rows;
        else
            EXPECT_EQ(rows, first);
    }
}
