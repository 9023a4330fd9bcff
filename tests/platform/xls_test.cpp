/*
 * Writes workbooks with XlsWriter and checks them from three sides: read back by XlsReader, walked
 * record by record as raw bytes, and read by LibreOffice and xlrd. A sample sheet carries both the
 * cells handed to the writer and the texts expected back, so one sample serves every reader.
 * Fill() passes it to the writer, and ExpectTable() or ExpectSameCells() compares the result.
 * Other tests set cells directly to reach limits, sheet names, fonts and damaged files. Files lie
 * in a temporary folder belonging to the single test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include "qt_print.h"
#include "xls_support.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// A sheet as the writer gets it and as the reader must give it back.
struct SampleSheet {
    QString name;
    QList<QVariantList> cells;  // row by row, from column 0
    QStringList columns;        // expected column names
    // Each expected row has a text for every column, with empty texts where the row of cells is
    // shorter or holds nulls.
    QList<QStringList> rows;    // expected texts of the rows after the header
};

// Repeats the pattern until it is long enough, then cuts it to exactly n characters. The pattern
// has 12, so 5000 takes 417 repeats (5004) and loses the last 4.
QString LongChinese(int n) {
    QString s;
    const QString pattern = QStringLiteral("尿素磷酸二铵硫酸钾复合肥");
    while (s.size() < n) s += pattern;
    return s.left(n);
}

// Goods rows: Chinese and plain text, integers, decimals, negatives, empty cells, a
// text shared by many cells and two texts longer than one record, so the string
// table runs over several CONTINUE records and strings are cut at their bounds.
SampleSheet GoodsSheet(int count) {
    SampleSheet s;
    s.name = QStringLiteral("商品信息");
    s.columns = QStringList{"编号", "名称", "数量", "单价", "备注", "规格"};
    s.cells.append(QVariantList{"编号", "名称", "数量", "单价", "备注", "规格"});
    // The long texts sit in rows 100 and 200, so a sheet needs a count of at least 200 to hold
    // both; GoodsSheet(50) has neither.
    for (int i = 1; i <= count; ++i) {
        // The number is padded to five digits, so row 7 has the code SP00007, a text whose zeros
        // must survive.
        const QString code = QStringLiteral("SP%1").arg(i, 5, 10, QLatin1Char('0'));
        QString name = QStringLiteral("复合肥料%1号（%2kg）").arg(i).arg(i % 50 + 1);
        if (i == 100) name = LongChinese(5000);  // 10000 bytes: cut at least once
        const int qty = i % 5 == 0 ? -i : i;
        // Halves and quarters are exact in binary, so the text can be put together from i without
        // formatting the double: row 4 gives -4.5, row 5 gives 5.25.
        const double price = i % 4 == 0 ? -(i + 0.5) : i + 0.25;
        const QString priceText =
            i % 4 == 0 ? QStringLiteral("-%1.5").arg(i) : QStringLiteral("%1.25").arg(i);
        // Row 3 has no remark, row 5 the shared Chinese text and row 4 the plain one, which mixes
        // empty, two-byte and one-byte strings.
        QString remark = i % 3 == 0 ? QString() : (i % 2 ? QStringLiteral("常用") : "bulk");
        if (i == 200) remark = QString(9000, QLatin1Char('x'));  // one-byte characters cut
        // Only the last row fills the sixth column. The other rows hand over five cells, and the
        // reader must still give them an empty sixth text.
        const QString spec = i == count ? QStringLiteral("末行") : QString();
        // An empty remark is handed over as a null QVariant, so the writer gets no value for that
        // cell, not an empty text.
        QVariantList row{code, name, qty, price, remark.isEmpty() ? QVariant() : QVariant(remark)};
        if (!spec.isEmpty()) row.append(spec);
        s.cells.append(row);
        s.rows.append(QStringList{code, name, QString::number(qty), priceText, remark, spec});
    }
    return s;
}

// A small sheet of edge cases: a large whole number, a fraction that is not exact in binary, zero
// and an empty row. The third column has no title and is used by the last row only, so the reader
// names it by its position, F3.
SampleSheet TotalsSheet() {
    SampleSheet s;
    s.name = QStringLiteral("汇总");
    s.columns = QStringList{"项目", "金额", "F3"};
    s.cells = {QVariantList{"项目", "金额"},
               QVariantList{"大额", 123456789012.0},
               QVariantList{"小数", 0.1},
               QVariantList{"零", 0},
               QVariantList{},  // an empty row in between stays
               QVariantList{"负小数", -1234.5678, "备"}};
    s.rows = {QStringList{"大额", "123456789012", ""}, QStringList{"小数", "0.1", ""},
              QStringList{"零", "0", ""}, QStringList{"", "", ""},
              QStringList{"负小数", "-1234.5678", "备"}};
    return s;
}

// Rows go to the sheet added last, so each sheet must be filled before the next one is added. An
// empty list of cells writes nothing but still takes up its row number.
void Fill(XlsWriter& w, const SampleSheet& s) {
    w.addSheet(s.name);
    for (int r = 0; r < s.cells.size(); ++r) w.setRow(r, s.cells.at(r));
}

// The sizes are asserted before the cells because at() must not be given an index out of range.
// The first wrong cell ends the comparison, which spares thousands of failures when rows are
// shifted by one.
void ExpectTable(const ExcelTable& t, const SampleSheet& s) {
    EXPECT_EQ(t.columns, s.columns) << s.name.toStdString();
    ASSERT_EQ(t.rows.size(), s.rows.size()) << s.name.toStdString();
    for (int r = 0; r < s.rows.size(); ++r) {
        ASSERT_EQ(t.rows.at(r).size(), s.columns.size()) << "row " << r;
        for (int c = 0; c < s.columns.size(); ++c)
            ASSERT_EQ(t.rows.at(r).at(c), s.rows.at(r).at(c)) << "row " << r << " col " << c;
    }
}

class XlsTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    // The two sample sheets written into one workbook of that name; its path.
    QString saveSamples(const QString& name, const SampleSheet& first, const SampleSheet& second) {
        XlsWriter w;
        Fill(w, first);
        Fill(w, second);
        const QString path = file(name);
        QString error;
        // ASSERT macros need a function returning void, so a failed save is only recorded here and
        // the path is returned all the same.
        EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
        return path;
    }
    // Made anew for each test and deleted with it, so tests may use the same file names.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(XlsTest, WorkbookReadsBackCellByCell) {
    const SampleSheet goods = GoodsSheet(6000), totals = TotalsSheet();
    const QString path = saveSamples("导出.xls", goods, totals);

    XlsReader reader(path);
    EXPECT_EQ(reader.sheetNames(), (QStringList{"商品信息", "汇总"}));
    // The two sheets are asked for in the two forms a statement can take: a select with the name
    // in brackets, and the plain name.
    ExpectTable(reader.query("select * from [商品信息$]"), goods);
    ExpectTable(reader.query("汇总"), totals);
}

TEST_F(XlsTest, StringTableIsCutIntoContinueRecordsWithTheOptionByteRepeated) {
    const SampleSheet goods = GoodsSheet(6000);
    XlsWriter w;
    Fill(w, goods);
    const QByteArray stream = WorkbookStream(w.toBytes());
    const QList<Rec> recs = Records(stream);

    // Walk the string table the way a reader must: every CONTINUE that starts in the
    // middle of a string begins with that string's option byte.
    int sst = -1;
    for (int i = 0; i < recs.size(); ++i)
        if (recs.at(i).type == 0x00FC) sst = i;
    ASSERT_GE(sst, 0);
    // The table's body starts with two four-byte counts, of which the second is the number of
    // distinct strings. The strings themselves follow at offset 8.
    const quint32 unique = U32(stream, recs.at(sst).at + 4);
    int rec = sst;
    qsizetype p = recs.at(sst).at + 8;
    // The lambda captures rec by reference, so it gives the end of whichever record the walk has
    // reached.
    auto end = [&] { return recs.at(rec).at + recs.at(rec).size; };
    // Goes on to the following record, which must be a CONTINUE, and sets p to the start of its
    // body. What lies there depends on the cut: an option byte in the middle of a string, a whole
    // string header between two strings.
    auto next = [&] {
        ++rec;
        EXPECT_EQ(recs.at(rec).type, 0x003C);
        p = recs.at(rec).at;
    };
    QStringList strings;
    int cutStrings = 0, cutWide = 0;
    for (quint32 i = 0; i < unique; ++i) {
        // A record that ends exactly between two strings is left here, before the header is read,
        // so no option byte is expected.
        if (p == end()) next();
        ASSERT_LE(p + 3, end()) << "string header cut";
        const int cch = U16(stream, p);
        // Bit 0 of the option byte tells two-byte characters from one-byte ones. Stepping on by
        // three bytes fits plain strings only; formatting runs or phonetic data would add fields
        // after the option byte.
        bool wide = stream.at(p + 2) & 1;
        p += 3;
        QString s;
        while (s.size() < cch) {
            // The width is read again after every cut, because each piece of a string has an
            // option byte of its own. Without skipping that byte it would be taken for a
            // character.
            if (p == end()) {
                next();
                wide = stream.at(p) & 1;
                ++p;
                ++cutStrings;
                cutWide += wide;
            }
            if (wide) {
                // A two-byte character may not be split: if one byte is left in a record, the
                // writer has to begin the next record early.
                ASSERT_LE(p + 2, end()) << "two-byte character cut";
                s += QChar(U16(stream, p));
                p += 2;
            } else {
                s += QChar(uchar(stream.at(p)));
                p += 1;
            }
        }
        strings.append(s);
    }
    // The walk must end exactly where the last record does; left-over bytes would mean that the
    // count or a string length is wrong.
    EXPECT_EQ(p, end());
    EXPECT_EQ(recs.at(rec + 1).type, 0x00FF);  // EXTSST follows
    EXPECT_GT(rec - sst, 10);
    EXPECT_GT(cutWide, 0);
    // More cuts than wide cuts means that one-byte strings were cut too, so both kinds of
    // continuation were walked.
    EXPECT_GT(cutStrings, cutWide);
    EXPECT_TRUE(strings.contains(LongChinese(5000)));
    EXPECT_TRUE(strings.contains(QString(9000, QLatin1Char('x'))));
    EXPECT_EQ(strings.count(QStringLiteral("常用")), 1);  // shared, stored once
}

TEST_F(XlsTest, BoundSheetOffsetsPointAtTheSheets) {
    XlsWriter w;
    Fill(w, GoodsSheet(50));
    Fill(w, TotalsSheet());
    // A sheet without cells needs an entry and a valid offset as well, hence the count of three.
    w.addSheet("空");
    const QByteArray stream = WorkbookStream(w.toBytes());
    const QList<Rec> recs = Records(stream);
    int sheets = 0;
    for (const Rec& r : recs) {
        if (r.type != 0x0085) continue;
        // The entry begins with the offset of the sheet's first record, counted from the start of
        // the workbook stream, not of the file.
        const quint32 offset = U32(stream, r.at);
        ASSERT_EQ(U16(stream, offset), 0x0809);          // BOF
        EXPECT_EQ(U16(stream, offset + 4 + 2), 0x0010);  // of a worksheet
        ++sheets;
    }
    EXPECT_EQ(sheets, 3);
}

TEST_F(XlsTest, FullSheetOfRowsNeedsExtraFatAndReadsBack) {
    // 65536 rows of eight numbers: the file needs more FAT sectors than the header
    // lists, so the writer adds DIFAT sectors.
    XlsWriter w;
    w.addSheet("数据");
    w.setRow(0, {"a", "b", "c", "d", "e", "f", "g", "h"});
    // Each value tells its own place, row * 10 + column, so a cell read from the wrong sector
    // shows up as a wrong number.
    for (int r = 1; r < XlsWriter::kMaxRows; ++r)
        for (int c = 0; c < 8; ++c) w.setCell(r, c, r * 10 + c);
    const QString path = file("big.xls");
    ASSERT_TRUE(w.save(path));
    const QByteArray bytes = ReadAll(path);
    // One FAT sector maps 128 sectors of 512 bytes, which is 64 KiB of file. The header has room
    // for 109 of them, about 7 MB, and a larger file must list the rest in DIFAT sectors.
    EXPECT_GT(U32(bytes, 0x2C), 109u);  // FAT sectors
    EXPECT_GE(U32(bytes, 0x48), 1u);    // DIFAT sectors

    const ExcelTable t = XlsReader(path).readSheet("数据");
    ASSERT_EQ(t.rows.size(), XlsWriter::kMaxRows - 1);
    EXPECT_EQ(t.rows.first(), (QStringList{"10", "11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(t.rows.last().at(7), "655357");
    // Table row 32767 is sheet row 32768, since the titles take row 0; column d is 3, so the value
    // is 327680 + 3.
    EXPECT_EQ(t.value(32767, "d"), "327683");
}

TEST_F(XlsTest, CellsOutsideTheLimitsFailTheSave) {
    // The first row and the first column past the format, and a negative row.
    for (const auto& [row, col] : QList<QPair<int, int>>{{65536, 0}, {0, 256}, {-1, 0}}) {
        XlsWriter w;
        w.addSheet("表");
        w.setCell(0, 0, "x");
        // Setting the cell reports nothing; the bad position comes to light when the workbook is
        // saved.
        w.setCell(row, col, 1);
        QString error;
        EXPECT_FALSE(w.save(file("limit.xls"), &error)) << row << "," << col;
        EXPECT_FALSE(error.isEmpty());
        // A refused save must not leave a file behind, not even one with the valid first cell.
        EXPECT_FALSE(QFile::exists(file("limit.xls")));
    }
    XlsWriter w;
    w.setCell(0, 0, "x");
    QString error;
    // Saving does not create missing folders, so this fails at writing, with another message than
    // a bad cell gives.
    EXPECT_FALSE(w.save(dir_.filePath("no-such-folder/a.xls"), &error));
    EXPECT_TRUE(error.startsWith("无法写入文件："));
}

TEST_F(XlsTest, CellsInAnyOrderLastValueWinsAndNullClears) {
    XlsWriter w;
    w.addSheet("表");
    // The last row comes first, so the writer must put the cells in order itself. Setting a cell
    // again replaces its value, and a null QVariant takes away the text set before it.
    w.setCell(2, 1, 5.5);
    w.setCell(0, 1, "乙");
    w.setCell(0, 0, "甲");
    w.setCell(1, 0, "旧");
    w.setCell(1, 0, "新");
    w.setCell(2, 0, "删");
    w.setCell(2, 0, QVariant());
    w.setCell(1, 1, QString());
    const QString path = file("order.xls");
    ASSERT_TRUE(w.save(path));
    const ExcelTable t = XlsReader(path).readSheet("表");
    EXPECT_EQ(t.columns, (QStringList{"甲", "乙"}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows.at(0), (QStringList{"新", ""}));
    // The first cell was cleared and reads as an empty text, while its neighbour keeps the row in
    // the table.
    EXPECT_EQ(t.rows.at(1), (QStringList{"", "5.5"}));
}

TEST_F(XlsTest, SheetNamesAreCutCleanedAndMadeUnique) {
    XlsWriter w;
    // All seven characters that Excel forbids in sheet names are replaced by an underscore, one
    // for one, so the length stays the same.
    w.addSheet("a/b:c?d*e[f]g\\h");
    w.addSheet(QString(40, QChar(0x5546)));
    w.addSheet("Data");
    // Names are compared without regard to case, as Excel does, so this one clashes with the sheet
    // before it and gets a number.
    w.addSheet("data");
    // An empty name is made from the sheet's position: the fifth sheet becomes Sheet5.
    w.addSheet("");
    w.addSheet("'引号'");
    const QStringList names = w.sheetNames();
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names.at(0), "a_b_c_d_e_f_g_h");
    EXPECT_EQ(names.at(1), QString(31, QChar(0x5546)));
    EXPECT_EQ(names.at(2), "Data");
    EXPECT_EQ(names.at(3), "data(2)");
    EXPECT_EQ(names.at(4), "Sheet5");
    EXPECT_EQ(names.at(5), "_引号_");
    // The names reach the file as they are listed.
    const QString path = file("names.xls");
    ASSERT_TRUE(w.save(path));
    EXPECT_EQ(XlsReader(path).sheetNames(), names);
}

TEST_F(XlsTest, SmallAndEmptyWorkbooksStillOpen) {
    // A workbook below the mini-stream size and one without any sheet.
    XlsWriter one;
    // No sheet was added, so setting a cell has to make one, named Sheet1. Its only row becomes
    // the column names and leaves the table without rows.
    one.setCell(0, 0, "单");
    ASSERT_TRUE(one.save(file("one.xls")));
    EXPECT_EQ(XlsReader(file("one.xls")).readSheet("Sheet1").columns, QStringList{"单"});

    XlsWriter none;
    ASSERT_TRUE(none.save(file("none.xls")));
    // A workbook must hold at least one sheet, so the writer adds an empty one when it was given
    // none.
    EXPECT_EQ(XlsReader(file("none.xls")).sheetNames(), QStringList{"Sheet1"});
}

TEST(XlsNumberText, NoExponentNoTrailingZero) {
    // The texts are the shortest that stand for the same double, so 2.675 does not turn into
    // 2.67499. Exponents are written out in full, and negative zero loses its sign.
    const QList<QPair<double, QString>> cases = {{12.0, "12"},
                                                 {-3.5, "-3.5"},
                                                 {0.1, "0.1"},
                                                 {-0.0, "0"},
                                                 {123456789012.0, "123456789012"},
                                                 {1e20, "100000000000000000000"},
                                                 {1e-7, "0.0000001"},
                                                 {2.675, "2.675"},
                                                 {-1234.5678, "-1234.5678"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(ExcelNumberText(v), text) << v;
}

TEST(XlsStatement, SelectFormsAndPlainNames) {
    struct Case {
        QString statement, sheet;
        bool columnsOnly;
    };
    // Keywords may be in either case and blanks may surround them, while blanks inside the
    // brackets belong to the name. The $ is dropped with or without brackets. The condition 1>2 is
    // the one accepted filter and asks for the column names alone.
    const QList<Case> cases = {
        {"select * from [商品信息模板$]", "商品信息模板", false},
        {"SELECT * FROM [Sheet1$]", "Sheet1", false},
        {"  select  *  from [a b$]  ", "a b", false},
        {"select * from [商品信息模板$] where 1>2", "商品信息模板", true},
        {"商品信息模板", "商品信息模板", false},
        {"[客户模板$]", "客户模板", false},
        {"客户模板$", "客户模板", false},
    };
    for (const Case& c : cases) {
        const XlsReader::Statement st = XlsReader::ParseStatement(c.statement);
        EXPECT_EQ(st.sheet, c.sheet) << c.statement.toStdString();
        EXPECT_EQ(st.columnsOnly, c.columnsOnly) << c.statement.toStdString();
    }
    // A chosen column, a real condition and a blank statement are refused, so a caller never gets
    // the whole sheet in answer to a narrower question.
    for (const QString& bad : {QStringLiteral("select a from [x$]"),
                               QStringLiteral("select * from [x$] where a=1"), QString("  ")})
        EXPECT_THROW(XlsReader::ParseStatement(bad), XlsError) << bad.toStdString();
}

TEST_F(XlsTest, ColumnsOnlyQueryAndLookupsByName) {
    XlsWriter w;
    Fill(w, TotalsSheet());
    ASSERT_TRUE(w.save(file("t.xls")));
    const XlsReader reader(file("t.xls"));
    const ExcelTable head = reader.query("select * from [汇总$] where 1>2");
    EXPECT_EQ(head.columns, (QStringList{"项目", "金额", "F3"}));
    EXPECT_TRUE(head.rows.isEmpty());

    const ExcelTable t = reader.query("select * from [汇总$]");
    EXPECT_EQ(t.columnIndex("金额"), 1);
    EXPECT_EQ(t.columnIndex("没有"), -1);
    EXPECT_EQ(t.value(0, "金额"), "123456789012");
    EXPECT_EQ(t.value(4, "F3"), "备");
    // The table has five rows, so row 9 does not exist. A missing row or column reads as an empty
    // text instead of failing, and callers need columnIndex() to tell a missing column from an
    // empty cell.
    EXPECT_EQ(t.value(9, "金额"), "");
    EXPECT_EQ(t.value(0, "没有"), "");
}

TEST_F(XlsTest, TableStartsAtTheFirstUsedCellAndDropsTrailingEmptyRows) {
    XlsWriter w;
    w.addSheet("偏移");
    // Rows 0 and 1 and the first column stay unused, so the table must begin at the second column
    // of row 2. Row 4 is skipped as well and must come back as an empty row, because data follows
    // it.
    w.setRow(2, {QVariant(), "名称", "数量"});
    w.setRow(3, {QVariant(), "甲", 1});
    w.setRow(5, {QVariant(), "乙", 2});
    const QString path = file("offset.xls");
    ASSERT_TRUE(w.save(path));
    // Widen the sheet's used range in the file to ten rows, as a sheet whose last
    // rows were cleared in Excel has it: rows 6 to 9 are empty.
    QByteArray bytes = ReadAll(path);
    const QByteArray stream = WorkbookStream(bytes);
    qsizetype dims = -1;
    for (const Rec& r : Records(stream))
        if (r.type == 0x0200) dims = r.at;
    ASSERT_GT(dims, 0);
    // The field holds the row after the last one: the last used row is 5, so 6 is stored. The
    // check makes sure that the patch below hits the right field.
    ASSERT_EQ(U32(stream, dims + 4), 6u);
    // The offset found counts from the start of the stream; the 512 bytes of the file header are
    // added to reach the same place in the file.
    qToLittleEndian<quint32>(10, bytes.data() + 512 + dims + 4);
    WriteAll(path, bytes);

    const ExcelTable t = XlsReader(path).readSheet("偏移");
    EXPECT_EQ(t.columns, (QStringList{"名称", "数量"}));
    // The titles are in row 2, so rows 3, 4 and 5 remain; the declared but empty rows 6 to 9 are
    // dropped.
    ASSERT_EQ(t.rows.size(), 3);
    EXPECT_EQ(t.rows.at(0), (QStringList{"甲", "1"}));
    EXPECT_EQ(t.rows.at(1), (QStringList{"", ""}));
    EXPECT_EQ(t.rows.at(2), (QStringList{"乙", "2"}));
}

TEST_F(XlsTest, DamagedOrForeignFilesGiveAClearError) {
    XlsWriter w;
    Fill(w, GoodsSheet(300));
    const QByteArray real = w.toBytes();
    QByteArray random(20000, '\0');
    // The bytes differ on every run; the file is only there to be recognised as no workbook.
    for (char& c : random) c = char(QRandomGenerator::global()->bounded(256));
    QByteArray badFat = real;
    // The last sector of the writer's file belongs to the FAT. Overwriting it keeps the length
    // right but makes the chains point nowhere, while the no-fat case cuts the same sector off.
    for (qsizetype i = real.size() - 512; i < real.size(); ++i) badFat[i] = char(0x41);
    const QList<QPair<QString, QByteArray>> files = {
        {"random.xls", random},
        {"text.xls", QByteArray("编号,名称\n1,尿素\n")},
        {"empty.xls", QByteArray()},
        {"header-only.xls", real.left(512)},
        {"half.xls", real.left(real.size() / 2)},
        {"no-fat.xls", real.left(real.size() - 512)},
        {"bad-fat.xls", badFat},
    };
    for (const auto& [name, bytes] : files) {
        WriteAll(file(name), bytes);
        // The constructor must throw by itself, before any sheet is asked for, and with the same
        // text for every kind of damage.
        try {
            XlsReader reader(file(name));
            ADD_FAILURE() << name.toStdString() << " opened";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.message(), "无法打开Excel文件：" + QDir::toNativeSeparators(file(name)));
        }
    }
    try {
        XlsReader reader(file("missing.xls"));
        ADD_FAILURE() << "missing file opened";
    } catch (const XlsError& e) {
        EXPECT_TRUE(e.message().startsWith("无法打开Excel文件："));
    }
}

TEST_F(XlsTest, MissingOrEmptySheetGivesAClearError) {
    XlsWriter w;
    Fill(w, TotalsSheet());
    w.addSheet("空表");
    ASSERT_TRUE(w.save(file("s.xls")));
    // The workbook itself is sound, so it opens, and the two errors come from the queries. One
    // reader serves both, so the first error must leave it usable.
    const XlsReader reader(file("s.xls"));
    try {
        reader.query("select * from [明细$]");
        ADD_FAILURE() << "missing sheet read";
    } catch (const XlsError& e) {
        // The message names the sheet as the user knows it, without the brackets and the $ of the
        // statement.
        EXPECT_EQ(e.message(), "Excel文件中找不到工作表：明细");
    }
    try {
        reader.query("select * from [空表$]");
        ADD_FAILURE() << "empty sheet read";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.message(), "工作表中没有数据：空表");
    }
}

TEST_F(XlsTest, SheetNamedLikeTheFile) {
    // The import templates hold one sheet named like the workbook's file.
    XlsWriter w;
    w.addSheet("商品信息模板");
    w.setRow(0, {"商品编号", "商品名称"});
    // The code is handed over as a text, so its leading zero must come back; read as a number it
    // would be 101.
    w.setRow(1, {"0101", "尿素"});
    const QString path = file("商品信息模板.xls");
    ASSERT_TRUE(w.save(path));
    // Takes off only the last suffix, so a file name with further dots would keep them in the
    // sheet's name.
    const QString sheet = QFileInfo(path).completeBaseName();
    const ExcelTable t = XlsReader(path).query("select * from [" + sheet + "$]");
    EXPECT_EQ(t.value(0, "商品编号"), "0101");
    EXPECT_EQ(t.value(0, "商品名称"), "尿素");
}

namespace {

QString Which(const QString& program) {
    QProcess p;
    p.start("which", {program});
    // An empty result stands for every failure alike: the program was not found, or the search
    // could not be started or took over ten seconds. The caller then skips its test.
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Minimal CSV parsing of LibreOffice's output: quoted fields, doubled quotes.
QList<QStringList> ParseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // The flag any tells whether the current line has begun. It lets a last line without a line
    // break be kept, and stops a final line break from adding an empty row.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Within quotes a doubled quote stands for one, and the second is skipped. Commas and
            // line breaks are plain text there. The field \"a\"\"b\" thus gives a\"b.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                // The closing quote does not end the field; the comma or line break after it does.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.append(field);
            field.clear();
            any = true;
        } else if (c == '\n') {
            // A blank line gives a row with one empty text and is not dropped, so the empty row
            // inside a sheet keeps its place.
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            any = false;
        } else if (c != '\r') {
            field += c;
            any = true;
        }
    }
    if (any) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

// A sheet as another program reads it (every row of the used range, the header
// row first, empty cells as empty texts) holds the cells the writer was given.
void ExpectSameCells(const QList<QStringList>& grid, const SampleSheet& s) {
    ASSERT_EQ(grid.size(), s.rows.size() + 1) << s.name.toStdString();
    // Other programs give as many columns as the used range has.
    for (int c = 0; c < grid.first().size(); ++c) {
        const QString head = grid.first().at(c);
        // A column without a title is empty here, while the sample expects our reader's name for
        // it, so an empty third title is compared as F3.
        EXPECT_EQ(head.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : head, s.columns.at(c));
    }
    for (int r = 0; r < s.rows.size(); ++r) {
        const QStringList& line = grid.at(r + 1);
        // Runs over the expected columns, not those of the line; value() gives an empty text past
        // the end, so shorter lines compare as padded.
        for (int c = 0; c < s.columns.size(); ++c)
            ASSERT_EQ(line.value(c), s.rows.at(r).at(c))
                << s.name.toStdString() << " row " << r << " col " << c;
    }
}

}  // namespace

TEST_F(XlsTest, LibreOfficeReadsTheSameCells) {
    // The command goes by either name depending on the installation, so the second is tried when
    // the first is not found.
    QString office = Which("soffice");
    if (office.isEmpty()) office = Which("libreoffice");
    if (office.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";

    const SampleSheet goods = GoodsSheet(6000), totals = TotalsSheet();
    const QString path = saveSamples("lo.xls", goods, totals);

    // Every sheet to its own UTF-8 CSV file "lo-<sheet>.csv", values unformatted.
    QProcess p;
    p.setProgram(office);
    // A profile of its own in the test's folder keeps the run apart from the user's settings and
    // from an office already open. The 44 and 34 are the character codes of the comma and the
    // quote, which ParseCsv() relies on.
    p.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(file("profile")).toString(),
                    "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                    "--outdir", file("csv"), path});
    p.start();
    ASSERT_TRUE(p.waitForFinished(240000));
    for (const SampleSheet* s : {&goods, &totals}) {
        const QString csvPath = file("csv/lo-" + s->name + ".csv");
        // The exit code is not looked at; a missing file is the sign of a failed conversion, and
        // the program's output then tells why.
        ASSERT_TRUE(QFile::exists(csvPath))
            << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
        ExpectSameCells(ParseCsv(QString::fromUtf8(ReadAll(csvPath))), *s);
    }
}

TEST_F(XlsTest, XlrdReadsTheSameCells) {
    const SampleSheet goods = GoodsSheet(6000), totals = TotalsSheet();
    const QString path = saveSamples("xlrd.xls", goods, totals);

    const QList<XlrdSheet> sheets = ReadWithXlrd(path);
    // Checked first, since the lines below take the sheets by position.
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets.at(0).name, goods.name);
    EXPECT_EQ(sheets.at(1).name, totals.name);
    ExpectSameCells(sheets.at(0).rows, goods);
    ExpectSameCells(sheets.at(1).rows, totals);
}

TEST_F(XlsTest, LongSheetGoesOnToFurtherSheetsUnderItsTitles) {
    // 140,000 rows under one title row: 65,535 rows per sheet after the titles.
    constexpr int kRows = 140000, kPerSheet = XlsWriter::kMaxRows - 1;
    XlsWriter w;
    w.addSheet("明细");
    // One row counts as titles and is repeated at the top of each further sheet. Without this call
    // a row past the limit would fail the save.
    w.continueOnFurtherSheets(1);
    w.setRow(0, {"编号", "数量"});
    // Row numbers simply run on past the limit of one sheet; the writer works out which sheet a
    // row falls on.
    for (int r = 1; r <= kRows; ++r) w.setRow(r, {QStringLiteral("N%1").arg(r), r});
    // Begins a new sheet whose rows count from 0 again, after all the sheets the long one has
    // spread over.
    w.addSheet("汇总");
    w.setRow(0, {"合计", kRows});
    const QStringList names{"明细", "明细(2)", "明细(3)", "汇总"};
    EXPECT_EQ(w.sheetNames(), names);
    const QString path = file("long.xls");
    QString error;
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();

    struct Part {
        int firstRow, rows;
    };
    // The parts begin at rows 1, 65536 and 131071. The last takes what is left: 140000 - 131070 =
    // 8930 rows.
    const QList<Part> parts = {
        {1, kPerSheet}, {1 + kPerSheet, kPerSheet}, {1 + 2 * kPerSheet, kRows - 2 * kPerSheet}};
    const XlsReader reader(path);
    EXPECT_EQ(reader.sheetNames(), names);
    const QList<XlrdSheet> xlrd = ReadWithXlrd(path);
    ASSERT_EQ(xlrd.size(), 4);
    for (int i = 0; i < parts.size(); ++i) {
        const Part& part = parts.at(i);
        const ExcelTable t = reader.readSheet(names.at(i));
        EXPECT_EQ(t.columns, (QStringList{"编号", "数量"})) << i;
        ASSERT_EQ(t.rows.size(), part.rows) << i;
        // For the second part this is 65536 + 65535 - 1 = 131070, the row just before the third
        // part. Checking both ends shows that no row is lost or doubled at a cut.
        const int last = part.firstRow + part.rows - 1;
        EXPECT_EQ(t.rows.first(), (QStringList{QStringLiteral("N%1").arg(part.firstRow),
                                               QString::number(part.firstRow)}));
        EXPECT_EQ(t.rows.last(),
                  (QStringList{QStringLiteral("N%1").arg(last), QString::number(last)}));

        EXPECT_EQ(xlrd.at(i).name, names.at(i));
        // One more than our reader gives, because xlrd counts the title row among the rows.
        ASSERT_EQ(xlrd.at(i).rows.size(), part.rows + 1) << i;
        EXPECT_EQ(xlrd.at(i).rows.first(), (QStringList{"编号", "数量"}));
        EXPECT_EQ(xlrd.at(i).rows.last(), t.rows.last());
    }
    EXPECT_EQ(reader.readSheet("汇总").columns, (QStringList{"合计", QString::number(kRows)}));
}

TEST_F(XlsTest, FontsReadBackBoldAndInTheirColour) {
    struct Case {
        const char* label;
        XlsFont font;
        bool bold;
        XlsColour colour;  // as Excel's palette holds it; invalid: automatic
    };
    // A colour is stored as the palette entry closest to it, so 235, 20, 10 comes back as full red
    // and 0, 100, 0 as 0, 128, 0. Colours already in the palette come back unchanged.
    const QList<Case> cases = {
        {"plain", XlsFont{}, false, XlsColour()},
        {"bold", XlsFont{true, XlsColour()}, true, XlsColour()},
        {"red", XlsFont{false, XlsColour(255, 0, 0)}, false, XlsColour(255, 0, 0)},
        {"bold blue", XlsFont{true, XlsColour(0, 0, 255)}, true, XlsColour(0, 0, 255)},
        {"nearly red", XlsFont{false, XlsColour(235, 20, 10)}, false, XlsColour(255, 0, 0)},
        {"dark red", XlsFont{false, XlsColour(0x80, 0, 0)}, false, XlsColour(128, 0, 0)},
        {"dark green", XlsFont{true, XlsColour(0, 100, 0)}, true, XlsColour(0, 128, 0)},
    };
    XlsWriter w;
    w.addSheet("字体");
    // Each row has a text and a number in the font under test and a third cell without one, which
    // shows that a font does not spread to its neighbour.
    for (int r = 0; r < cases.size(); ++r) {
        w.setCell(r, 0, QString::fromUtf8(cases.at(r).label), cases.at(r).font);
        w.setCell(r, 1, r + 0.5, cases.at(r).font);
        w.setCell(r, 2, "默认");
    }
    const QString path = file("fonts.xls");
    ASSERT_TRUE(w.save(path));

    // The second argument asks for the fonts along with the cells.
    const QList<XlrdSheet> sheets = ReadWithXlrd(path, true);
    ASSERT_EQ(sheets.size(), 1);
    const XlrdSheet& sheet = sheets.first();
    ASSERT_EQ(sheet.fonts.size(), cases.size());
    for (int r = 0; r < cases.size(); ++r) {
        const Case& c = cases.at(r);
        EXPECT_EQ(sheet.rows.at(r).at(0), QString::fromUtf8(c.label));
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(sheet.fonts.at(r).at(col).bold, c.bold) << c.label;
            EXPECT_EQ(sheet.fonts.at(r).at(col).colour, c.colour) << c.label;
        }
        EXPECT_FALSE(sheet.fonts.at(r).at(2).bold) << c.label;
        EXPECT_FALSE(sheet.fonts.at(r).at(2).colour.isValid()) << c.label;
    }
    // The fonts take nothing from what the program's own reader gives.
    const ExcelTable t = XlsReader(path).readSheet("字体");
    // Row 0 becomes the column names, its number included: 0 + 0.5 gives the name 0.5. The last of
    // the seven cases is row 6, hence 6.5 below.
    EXPECT_EQ(t.columns, (QStringList{"plain", "0.5", "默认"}));
    EXPECT_EQ(t.rows.last(), (QStringList{"dark green", "6.5", "默认"}));
}

// A cell holding a surrogate without its partner (a damaged cell) reads back with that
// one character replaced by U+FFFD and its neighbours intact, in the column names too;
// a valid pair stays.
TEST_F(XlsTest, UnpairedSurrogatesReadBackReplacedAndTheirNeighboursKept) {
    const QString damaged = QString::fromUtf16(u"x\xD800y\xDC00z");
    const QString repaired = QString::fromUtf16(u"x\xFFFDy\xFFFDz");
    // The two halves together make the single character U+1F33E, which must not be taken for two
    // damaged ones.
    const QString pair = QString::fromUtf16(u"\xD83C\xDF3E麦");
    XlsWriter w;
    w.addSheet(QStringLiteral("备注"));
    w.setRow(0, {QStringLiteral("名称"), QString::fromUtf16(u"备\xDC00注")});
    w.setRow(1, {damaged, pair});
    // Two more places for the damage: a cell that is nothing but a lone surrogate, and a leading
    // one at the very end, where no character follows to complete it.
    w.setRow(2, {QString::fromUtf16(u"\xD800"), QString::fromUtf16(u"a\xDBFF")});
    const QString path = file("备注.xls");
    QString error;
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
    const ExcelTable t = XlsReader(path).readSheet(QStringLiteral("备注"));
    EXPECT_EQ(t.columns, (QStringList{"名称", QString::fromUtf16(u"备\xFFFD注")}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], (QStringList{repaired, pair}));
    EXPECT_EQ(t.rows[1],
              (QStringList{QString::fromUtf16(u"\xFFFD"), QString::fromUtf16(u"a\xFFFD")}));
}
