/*
 * Checks reading an Excel workbook through SQL-like queries, using files written on the spot with
 * XlsWriter. A path is first prepared, then OpenExcelQuery reads a sheet from it and
 * ExcelSheetNames lists the sheets, until CloseExcelConnection forgets it. The prepared path is
 * state that outlives a call, so the fixture drops it after each test. Failures are expected as
 * DbError, whose text dbErrorOf hands back for comparison.
 */
#include "excelconn.h"

#include <QDir>
#include <QFile>

#include "fixture.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

class ExcelConnTest : public AccountSetTest {
protected:
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    // A goods template workbook: its one sheet is named like the file.
    QString writeTemplate() {
        XlsWriter w;
        w.addSheet("商品信息模板");
        w.setRow(0, {"商品编号", "商品名称", "进货价", "数量"});
        w.setRow(1, {"0101", "尿素", 2.35, 100});
        w.setRow(2, {"0102", "磷酸二铵", 3, -4});
        // The null name must come back as an empty string, without dropping the row or shifting
        // its other cells.
        w.setRow(3, {"0103", QVariant(), 0.5, 7});
        w.addSheet("说明");
        w.setRow(0, {"标题为红色的列必须输入"});
        const QString path = QDir(programDir()).filePath("商品信息模板.xls");
        QString error;
        EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
        return path;
    }

    // Returns the message of the DbError the statement raises. The fallback text differs from the
    // messages expected here, so a query that wrongly succeeds fails the comparison.
    static QString dbErrorOf(const QString& statement) {
        try {
            OpenExcelQuery(statement);
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    }
};

}  // namespace

TEST_F(ExcelConnTest, ReadsTheSheetNamedLikeThePreparedWorkbook) {
    const QString path = writeTemplate();
    PrepareExcelConnection(path);
    const QString sheet = WorkbookSheetName(path);
    EXPECT_EQ(sheet, "商品信息模板");

    // The condition is false for every row, so the result carries the column titles from row 0 and
    // no data.
    const ExcelTable head = OpenExcelQuery("select * from [" + sheet + "$] where 1>2");
    EXPECT_EQ(head.columns, (QStringList{"商品编号", "商品名称", "进货价", "数量"}));
    EXPECT_TRUE(head.rows.isEmpty());

    const ExcelTable t = OpenExcelQuery("select * from [" + sheet + "$]");
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows.at(0), (QStringList{"0101", "尿素", "2.35", "100"}));
    EXPECT_EQ(t.rows.at(1), (QStringList{"0102", "磷酸二铵", "3", "-4"}));
    EXPECT_EQ(t.value(2, "商品名称"), "");
    EXPECT_EQ(t.value(2, "进货价"), "0.5");
    EXPECT_EQ(ExcelSheetNames(), (QStringList{"商品信息模板", "说明"}));
}

TEST_F(ExcelConnTest, UnsetConnectionIsAnError) {
    EXPECT_EQ(dbErrorOf("select * from [商品信息模板$]"), "Excel连接尚未设置");
    const QString path = writeTemplate();
    PrepareExcelConnection(path);
    EXPECT_NO_THROW(OpenExcelQuery("select * from [商品信息模板$]"));
    CloseExcelConnection();
    EXPECT_EQ(dbErrorOf("select * from [商品信息模板$]"), "Excel连接尚未设置");
    EXPECT_THROW(ExcelSheetNames(), DbError);
}

TEST_F(ExcelConnTest, ReaderErrorsArriveAsDbErrorsWithTheSameText) {
    const QString path = writeTemplate();
    PrepareExcelConnection(path);
    EXPECT_EQ(dbErrorOf("select * from [客户模板$]"), "Excel文件中找不到工作表：客户模板");

    // A workbook renamed: its sheet is no longer named like the file.
    const QString renamed = QDir(programDir()).filePath("进货0901.xls");
    ASSERT_TRUE(QFile::copy(path, renamed));
    PrepareExcelConnection(renamed);
    // WorkbookSheetName goes by the file name: it yields 进货0901 although the copied workbook still
    // holds 商品信息模板, so the query asks for a sheet that is not there.
    EXPECT_EQ(dbErrorOf("select * from [" + WorkbookSheetName(renamed) + "$]"),
              "Excel文件中找不到工作表：进货0901");

    const QString text = QDir(programDir()).filePath("不是Excel.xls");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("商品编号,商品名称\n0101,尿素\n");
    f.close();
    // Preparing a file that is no workbook raises nothing here; the error comes only when the
    // query reads it.
    PrepareExcelConnection(text);
    EXPECT_EQ(dbErrorOf("select * from [不是Excel$]"),
              "无法打开Excel文件：" + QDir::toNativeSeparators(text));
}
