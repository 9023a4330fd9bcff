// The Excel import of transfer lines with a workbook made for the test: statuses and notes
// per row, rows without code or name skipped, bad quantities failing their row without
// stopping the reading, the summary counting the lines actually added.

#include <QSqlQuery>
#include <QTemporaryDir>

#include "globals.h"
#include "kcdb_import_logic.h"
#include "stock_fixture.h"
#include "workbook.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kGoodsA;  // 尿素, 袋, 50kg
using seed::kGoodsB;  // 磷肥, 袋, 40kg

// The date digits match the bill date used in the other tests, 240315 for 2024-03-15. No header is
// saved under this number: the import needs only the number to hang its lines on.
const QString kNo = QStringLiteral("DB240315010001");
// The name matters to the reader, which looks for a sheet named like the file. A workbook written
// under another name and then renamed to this one is not read.
const QString kFile = QStringLiteral("库存调拨单模板.xls");

class TransferImportTest : public StockBillTest {
protected:
    QString workbook(const QList<QVariantList>& rows) {
        return WriteWorkbook(dir_.path(), kFile,
                             {"商品编号", "名称", "单位", "规格型号", "颜色", "数量"}, rows);
    }
    QTemporaryDir dir_;
};

// Nine rows end in three groups: four are added, four fail and one is skipped, so 4 + 4 + 1 = 9.
TEST_F(TransferImportTest, StatusesNotesAndSummary) {
    // Several rows differ from the goods in more than one point to show which note wins. The 10kg
    // row is wrong in unit and specification and gets the specification note; the 尿素X row is also
    // wrong in name and gets the name note.
    const QString path = workbook({
        {kGoodsA, "尿素", "袋", "50kg", "白", 3},
        {kGoodsB, "磷肥", "包", "40kg", "绿", 2},
        {kGoodsB, "磷肥", "包", "10kg", "绿", 1},
        {"", "", "", "", "白", 5},  // no code and no name: skipped, the next rows are read
        {kGoodsA, "尿素X", "包", "10kg", "白", 4},
        {"99999999", "不存在", "", "", "", ""},
        {kGoodsA, "尿素", "袋", "50kg", "白", 2.5},
        {kGoodsA, "尿素", "袋", "50kg", "白", "abc"},
        {kGoodsA, "尿素", "袋", "50kg", "白", 0},
    });
    const LineImportRead read = ReadTransferImport(path);
    // A failed read leaves no range of ids to list, so the test stops here instead of comparing
    // nonsense below.
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.counters.total, 9);
    EXPECT_EQ(read.counters.failed, 4);
    EXPECT_EQ(read.counters.skipped, 1);

    QStringList rows;
    QSqlQuery& q = OpenSelect(LineImportGridSql(TransferLineImport()), {read.firstId, read.lastId});
    while (q.next())
        rows << ValueText(q.value("g_sn")) + "|" + ValueText(q.value("st")) + "|" +
                    ValueText(q.value("ts_sl")) + "|" + ValueText(q.value("ts_note"));
    q.finish();
    // Status 0 is importable, 1 importable with a remark, 2 not importable. The skipped row has no
    // entry. 2.5 and abc leave the quantity empty, while 0 is a number and stays visible beside
    // its note.
    EXPECT_EQ(rows, (QStringList{
                        "10000001|0|3|可顺利导入",
                        "10000002|1|2|单位不一致",
                        "10000002|1|1|规格型号位不一致",
                        "10000001|1|4|商品名称和编号不一致",
                        "99999999|2||数量不能为空",
                        "10000001|2||数量必须为整数",
                        "10000001|2||数量必须为数字",
                        "10000001|2|0|数量不能为零或负数",
                    }));

    // One row of status 0 and three of status 1 are added; a wrong name, unit or specification
    // does not hold a line back.
    const int added = ImportTransferLines(kNo, read);
    EXPECT_EQ(added, 4);
    EXPECT_EQ(LineImportSummaryText(read.counters),
              QStringLiteral("导入完毕\r\n\r\n共9条记录\r\n\r\n成功导入4条\r\n\r\n失败4条"
                             "\r\n\r\n跳过1条（缺少商品编号或名称）"));
    QStringList lines;
    QSqlQuery& l =
        OpenSelect("select g_sn,db_sl,a_name from jxc_dbsp where gl_djh=? order by id", {kNo});
    while (l.next())
        lines << ValueText(l.value(0)) + "x" + ValueText(l.value(1)) + " " + ValueText(l.value(2));
    l.finish();
    // Lines of one goods item are not merged: 10000001 stays as 3 and 4, in the order of the
    // sheet.
    EXPECT_EQ(lines, (QStringList{"10000001x3 admin", "10000002x2 admin", "10000002x1 admin",
                                  "10000001x4 admin"}));
    // The import clears the scratch rows it read, the failed ones included.
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(TransferImportTest, ImportingTwiceAddsTheLinesTwiceAndWithoutBillNothing) {
    const QString path = workbook({{kGoodsA, "尿素", "袋", "50kg", "白", 3}});
    EXPECT_EQ(ImportTransferLines(kNo, ReadTransferImport(path)), 1);
    const LineImportRead again = ReadTransferImport(path);
    // Taken after the first import, so the dump already holds one line and must come through the
    // refused call unchanged.
    const auto before = dumpTable("jxc_dbsp");
    EXPECT_THROW(ImportTransferLines(QString(), again), DbError);
    EXPECT_EQ(dumpTable("jxc_dbsp"), before);
    EXPECT_EQ(count("jxc_tempspxf"), 1);  // kept for another try
    EXPECT_EQ(ImportTransferLines(kNo, again), 1);
    EXPECT_EQ(count("jxc_dbsp", "gl_djh=?", {kNo}), 2);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(TransferImportTest, SheetNotNamedLikeTheFileIsNoWorkbook) {
    const QString path = WriteWorkbook(dir_.path(), "other.xls", {"商品编号"}, {{kGoodsA}});
    const QString renamed = QDir(dir_.path()).filePath(kFile);
    // Without this stop a missing file would also give a failed read, and the test would pass for
    // the wrong reason.
    ASSERT_TRUE(QFile::rename(path, renamed));
    const LineImportRead read = ReadTransferImport(renamed);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.counters.total, 0);
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}

}  // namespace
