// Workbooks from outside: the same sheets written by other programs read as our own,
// sheets declaring far more than they hold, sheets beyond the format, damaged files.

#include <freexl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "qt_print.h"
#include "xls_support.h"
#include "xlscompound.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The record in which a sheet declares its used range. The tests patch two fields of its body: the
// row after the last at offset 4, and the column after the last at offset 10.
constexpr quint16 kDimensions = 0x0200;

QString CannotOpen(const QString& path) {
    return QStringLiteral("无法打开Excel文件：") + QDir::toNativeSeparators(path);
}

// The reader's text for a workbook that cannot be opened, or "(opened)".
QString OpenError(const QString& path) {
    // Constructing the reader is the whole trial, so only errors thrown while opening are caught
    // here, not those of reading a sheet.
    try {
        XlsReader reader(path);
    } catch (const XlsError& e) {
        return e.message();
    }
    // This text differs from every CannotOpen() result, so a damaged file that opens after all
    // fails the comparison.
    return QStringLiteral("(opened)");
}

// Row 0 of the sample is the title row, which the reader gives as column names; sample row r is
// therefore table row r - 1. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void ExpectSampleTable(const ExcelTable& t, const SampleWorkbookSheet& s, const QString& label) {
    EXPECT_EQ(t.columns, s.expectedRow(0)) << label.toStdString();
    ASSERT_EQ(t.rows.size(), s.rows.size() - 1) << label.toStdString();
    for (int r = 1; r < s.rows.size(); ++r)
        EXPECT_EQ(t.rows.at(r - 1), s.expectedRow(r)) << label.toStdString() << " row " << r;
}

class XlsForeignTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(XlsForeignTest, EveryWriterGivesTheSameRows) {
    const QList<SampleWorkbookSheet> sheets = SampleWorkbookSheets();
    ASSERT_EQ(sheets.size(), 2);
    for (const SampleWorkbookSheet& s : sheets) {
        // The same sheet comes from three writers: our own file is written into the test's folder
        // now, the other two are found by the program's name.
        const QList<QPair<QString, QString>> sources = {{"own", s.writeOwn(dir_.path())},
                                                        {"xlwt", s.writtenBy("xlwt")},
                                                        {"sheetjs", s.writtenBy("sheetjs")}};
        for (const auto& [program, path] : sources) {
            const QString label = s.name + " by " + program;
            // Catching the error inside the loop records it under its label and lets the remaining
            // writers still be tried.
            try {
                const XlsReader reader(path);
                EXPECT_EQ(reader.sheetNames(), QStringList{s.name}) << label.toStdString();
                ExpectSampleTable(reader.query("select * from [" + s.name + "$]"), s, label);
            } catch (const XlsError& e) {
                ADD_FAILURE() << label.toStdString() << ": " << e.message().toStdString();
            }
        }
    }
}

TEST_F(XlsForeignTest, SheetJsFilesShowTheFaultsFreeXlCannotReadAlone) {
    // The fixtures keep exercising what the reader works around: the small workbook
    // lies in the mini stream, the larger one has empty text cells.
    const QList<SampleWorkbookSheet> sheets = SampleWorkbookSheets();
    ASSERT_EQ(sheets.size(), 2);
    const QString small = sheets.at(0).writtenBy("sheetjs"),
                  large = sheets.at(1).writtenBy("sheetjs");
    // Compound files keep streams shorter than 4096 bytes in the mini stream, so the size shows
    // that the small fixture still takes that path.
    const std::optional<QByteArray> smallStream = ReadWorkbookStream(ReadAll(small));
    ASSERT_TRUE(smallStream);
    EXPECT_LT(smallStream->size(), 4096);

    // Neither gives a sheet (for the larger one FreeXL even reports success with no
    // workbook behind it).
    for (const QString& path : {small, large}) {
        const void* handle = nullptr;
        const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
        unsigned int count = 0;
        // A success code alone proves nothing here, so a workbook counts as read only with a
        // handle, an answered query and at least one sheet.
        const bool sheetsRead =
            rc == FREEXL_OK && handle &&
            freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK && count > 0;
        EXPECT_FALSE(sheetsRead) << path.toStdString();
        // The handle is released whatever the return code was, as it may be set on either path.
        if (handle) freexl_close(handle);
    }
}

TEST_F(XlsForeignTest, DeclaredFullSheetReadsOnlyTheCellsHoldingValues) {
    // Excel declares 65536 rows by 256 columns when whole columns are formatted.
    // Reading visits the values only: with a text built per declared position this
    // took minutes and gigabytes.
    const QList<SampleWorkbookSheet> sheets = SampleWorkbookSheets();
    XlsWriter w;
    for (const SampleWorkbookSheet& s : sheets) s.fill(w);
    QByteArray bytes = w.toBytes();
    // Both sheets are patched in place. The fields keep their size, so no offset elsewhere in the
    // file moves; only the declared range grows, to 65536 rows by 256 columns, while the cells
    // stay as written.
    for (int sheet = 0; sheet < 2; ++sheet) {
        const qsizetype dims = RecordInFile(bytes, kDimensions, sheet);
        ASSERT_GT(dims, 0);
        qToLittleEndian<quint32>(65536, bytes.data() + dims + 4);
        qToLittleEndian<quint16>(256, bytes.data() + dims + 10);
    }
    WriteAll(file("full.xls"), bytes);

    const XlsReader reader(file("full.xls"));
    for (const SampleWorkbookSheet& s : sheets)
        ExpectSampleTable(reader.readSheet(s.name), s, s.name + " declared full");
}

TEST_F(XlsForeignTest, SheetBeyondTheFormatIsRefusedItsNeighbourStillReads) {
    struct Case {
        const char* label;
        quint32 rows;
        quint16 columns;
    };
    // Each case oversteps one limit only: 65537 rows with 7 columns, or 257 columns with 41 rows.
    // The refusal can then come from that limit alone.
    const QList<Case> cases = {{"one row more than the format", 65537, 7},
                               {"a million rows", 1048576, 7},
                               {"a column more than the format", 41, 257}};
    const QList<SampleWorkbookSheet> sheets = SampleWorkbookSheets();
    for (const Case& c : cases) {
        XlsWriter w;
        for (const SampleWorkbookSheet& s : sheets) s.fill(w);
        QByteArray bytes = w.toBytes();
        // Index 1 picks the second sheet's record; the first sheet keeps its true range and serves
        // as the neighbour.
        const qsizetype dims = RecordInFile(bytes, kDimensions, 1);
        ASSERT_GT(dims, 0);
        qToLittleEndian<quint32>(c.rows, bytes.data() + dims + 4);
        qToLittleEndian<quint16>(c.columns, bytes.data() + dims + 10);
        WriteAll(file("beyond.xls"), bytes);

        // The reader is built outside the try block: a sheet too large must not stop the workbook
        // from opening, only its own reading.
        const XlsReader reader(file("beyond.xls"));
        try {
            reader.readSheet(sheets.at(1).name);
            ADD_FAILURE() << c.label << ": read";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.message(),
                      "工作表“采购进货单”超出Excel 97-2003格式的范围（最多65536行、256列）")
                << c.label;
        }
        // The same reader is used again after the exception, so a refused sheet must leave it able
        // to read the others.
        ExpectSampleTable(reader.readSheet(sheets.at(0).name), sheets.at(0), c.label);
    }
}

TEST_F(XlsForeignTest, DamagedWorkbooksAreRefusedWithOneMessage) {
    const SampleWorkbookSheet lines = SampleWorkbookSheets().at(1);
    const QByteArray good = ReadAll(lines.writeOwn(dir_.path()));
    const QByteArray stream = WorkbookStream(good);
    const QList<Rec> recs = Records(stream);
    // Gives the place in the file of the body of the n-th record of a type, counted from 0, or -1
    // if there is none. The 512 is the file header, after which the workbook stream begins in
    // these files. The record's type lies 4 bytes before the body and its length 2 bytes before.
    const auto bodyOf = [&](quint16 type, int n = 0) {
        for (const Rec& r : recs)
            if (r.type == type && n-- == 0) return 512 + r.at;
        return qsizetype(-1);
    };
    const qsizetype sst = bodyOf(0x00FC), sheetList = bodyOf(0x0085), label = bodyOf(0x00FD),
                    nextLabel = bodyOf(0x00FD, 1), window = bodyOf(0x003D),
                    globalsEnd = bodyOf(0x000A);
    ASSERT_TRUE(sst > 0 && sheetList > 0 && label > 0 && nextLabel > 0 && window > 0 &&
                globalsEnd > 0);
    const quint32 fatSector = U32(good, 0x4C);

    using Damage = std::function<void(QByteArray&)>;
    // Each case changes one field of a copy and keeps the file's length. The 8000 of the first
    // case stays under the format's 8224 bytes per record, so it tests the end of the stream,
    // while the 9000 of the second oversteps that limit itself.
    const QList<QPair<const char*, Damage>> cases = {
        {"last record runs past the stream",
         [&](QByteArray& b) {
             qToLittleEndian<quint16>(8000, b.data() + 512 + recs.last().at - 2);
         }},
        {"record longer than the format allows",
         [&](QByteArray& b) { qToLittleEndian<quint16>(9000, b.data() + sst - 2); }},
        {"sheet list points beside the sheet",
         [&](QByteArray& b) {
             // One byte further than the sheet's true start, so the offset no longer meets the
             // record that begins a sheet.
             qToLittleEndian<quint32>(U32(b, sheetList) + 1, b.data() + sheetList);
         }},
        {"shared string runs past the string table",
         [&](QByteArray& b) { qToLittleEndian<quint16>(0x7FFF, b.data() + sst + 8); }},
        {"cell names a shared string past the table",
         [&](QByteArray& b) { qToLittleEndian<quint32>(99999, b.data() + label + 6); }},
        {"cell given twice",
         [&](QByteArray& b) {
             qToLittleEndian<quint16>(U16(b, label + 2), b.data() + nextLabel + 2);
         }},
        {"sheet list entry inside a sheet",
         [&](QByteArray& b) { qToLittleEndian<quint16>(0x0085, b.data() + nextLabel - 4); }},
        {"workbook globals without their end",
         [&](QByteArray& b) { qToLittleEndian<quint16>(0xA10A, b.data() + globalsEnd - 4); }},
        {"encrypted workbook",
         [&](QByteArray& b) { qToLittleEndian<quint16>(0x002F, b.data() + window - 4); }},
        {"sector chain runs in a circle",
         [&](QByteArray& b) { qToLittleEndian<quint32>(0, b.data() + 512 + fatSector * 512); }},
        {"directory points outside the file",
         [&](QByteArray& b) { qToLittleEndian<quint32>(0x00B10000, b.data() + 0x30); }},
    };
    // Every case starts from the good bytes again, so damages do not add up. All must end in the
    // same message, whichever check finds them.
    for (const auto& [name, damage] : cases) {
        QByteArray bytes = good;
        damage(bytes);
        const QString path = file(QStringLiteral("damaged.xls"));
        WriteAll(path, bytes);
        EXPECT_EQ(OpenError(path), CannotOpen(path)) << name;
    }

    // A directory entry whose name length runs past its field (FreeXL alone reads
    // past its buffer on it) names the stream all the same: the workbook reads.
    QByteArray longName = good;
    // The header holds the directory's first sector at 0x30, and sector n starts at 512 + n * 512.
    // Entries take 128 bytes, so adding 128 skips the root entry: with the directory in sector 10
    // the entry is at 5760. Its name length lies at 0x40.
    const qsizetype entry = 512 + qsizetype(U32(good, 0x30)) * 512 + 128;
    qToLittleEndian<quint16>(0xFFFF, longName.data() + entry + 0x40);
    WriteAll(file("long-name.xls"), longName);
    ExpectSampleTable(XlsReader(file("long-name.xls")).readSheet(lines.name), lines, "long name");
}
