/*
 * Turns a workbook file into tables of text in two stages. Constructing the reader does all the
 * checking: the workbook stream is extracted and rewritten, put into a temporary file and opened
 * with FreeXL, whose handle and sheet names then serve every later call. A query is parsed into a
 * sheet name and a columns-only flag, and readSheet collects the non-empty cells before it sizes
 * and fills the table. Failures leave as XlsError, so a reader that exists has an open handle.
 */
#include "xlsreader.h"

#include <freexl.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cmath>

#include "xlscompound.h"
#include "xlsstream.h"

namespace jxc {

namespace {

// The limits of the format, for the message about a sheet beyond them.
constexpr int kFormatRows = 65536, kFormatColumns = 256;

QString CannotOpen(const QString& path) {
    return QStringLiteral("无法打开Excel文件：") + QDir::toNativeSeparators(path);
}

}  // namespace

// Captions are not made unique when a table is built, so with duplicates the leftmost column wins.
int ExcelTable::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ExcelTable::value(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rows.size()) return {};
    return rows.at(row).value(c);
}

// The zero test also catches -0.0, which would otherwise print with a sign; NaN and infinities
// become "0" too. 1e21 is written out as 1 followed by 21 zeros.
QString ExcelNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    // Shortest digits that read back as the same double, in fixed notation.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// A throwing constructor never reaches the destructor, so each failure after freexl_open has to
// close the handle itself. The temporary file is a complete member by then and cleans up on its
// own.
XlsReader::XlsReader(const QString& path) : path_(path) {
    std::optional<PreparedWorkbook> prepared;
    {
        QFile file(path);
        // Anything else than a compound document is refused before it is read whole.
        if (!file.open(QIODevice::ReadOnly) ||
            file.peek(8) != QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            throw XlsError(CannotOpen(path));
        // The peek above did not move the read position, so readAll still starts with the
        // signature.
        const std::optional<QByteArray> stream = ReadWorkbookStream(file.readAll());
        if (stream) prepared = PrepareWorkbookStream(*stream);
    }
    if (!prepared) throw XlsError(CannotOpen(path));
    // These names come from the stream's own sheet list and remain in use only if FreeXL counts a
    // different number of sheets below.
    for (const WorkbookSheetInfo& sheet : std::as_const(prepared->sheets))
        if (sheet.exceedsFormat()) beyondFormat_.append(sheet.name);
    const qsizetype listed = prepared->sheets.size();

    // The tidied workbook goes to FreeXL in a compound document of our own making.
    copy_ = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("tarvex-XXXXXX.xls")));
    // Only the stream is moved out; the sheet list in prepared is still needed further down.
    const QByteArray bytes = WrapWorkbookStream(std::move(prepared->stream));
    // Writes are buffered, so a full disk may show only at the flush. Closing keeps the file on
    // disk under its name, which FreeXL needs to open it.
    if (!copy_->open() || copy_->write(bytes) != bytes.size() || !copy_->flush())
        throw XlsError(CannotOpen(path));
    copy_->close();

    const QByteArray local = QFile::encodeName(copy_->fileName());
    const int rc = freexl_open(local.constData(), &handle_);
    unsigned int biff = 0, sheets = 0;
    if (rc != FREEXL_OK || freexl_get_info(handle_, FREEXL_BIFF_VERSION, &biff) != FREEXL_OK ||
        freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        if (handle_) freexl_close(handle_);
        handle_ = nullptr;
        throw XlsError(CannotOpen(path));
    }
    for (unsigned int i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) !=
                FREEXL_OK ||
            !name) {
            freexl_close(handle_);
            handle_ = nullptr;
            throw XlsError(CannotOpen(path));
        }
        sheetNames_.append(QString::fromUtf8(name));
    }
    // The sheets beyond the format by FreeXL's names, which decode every code page;
    // FreeXL lists the sheets in the order of the workbook's sheet list.
    if (sheets == listed) {
        // Entries are paired purely by position, which is why the two counts must agree first.
        QStringList beyond;
        for (qsizetype i = 0; i < listed; ++i)
            if (prepared->sheets.at(i).exceedsFormat()) beyond.append(sheetNames_.at(i));
        beyondFormat_ = beyond;
    }
}

XlsReader::~XlsReader() {
    // This runs before the members are destroyed, so FreeXL lets go of the copy before the
    // temporary file is deleted.
    if (handle_) freexl_close(handle_);
}

ExcelTable XlsReader::readSheet(const QString& sheet) const {
    // An exact match takes precedence; only without one does the first name differing merely in
    // case count.
    int index = int(sheetNames_.indexOf(sheet));
    for (int i = 0; index < 0 && i < sheetNames_.size(); ++i)
        if (sheetNames_.at(i).compare(sheet, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) throw XlsError(QStringLiteral("Excel文件中找不到工作表：") + sheet);
    if (beyondFormat_.contains(sheetNames_.at(index)))
        throw XlsError(QStringLiteral("工作表“%1”超出Excel 97-2003格式的范围（最多%2行、%3列）")
                           .arg(sheetNames_.at(index))
                           .arg(kFormatRows)
                           .arg(kFormatColumns));

    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    // The active sheet is state inside the shared handle, so calls on one reader must not overlap
    // even though the method is const.
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rowCount, &colCount) != FREEXL_OK)
        throw XlsError(CannotOpen(path_));

    // The cells holding a text, and the used range they span.
    struct Value {
        int row, col;
        QString text;
    };
    QList<Value> values;
    // Both bounds start outside the range, so the first value found sets them both.
    int firstCol = colCount, lastCol = -1;
    for (unsigned int r = 0; r < rowCount; ++r) {
        for (unsigned short c = 0; c < colCount; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle_, r, c, &v) != FREEXL_OK)
                throw XlsError(CannotOpen(path_));
            QString text;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = ExcelNumberText(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(v.value.text_value);
                    break;
                default:
                    // This continues the column loop: cells of other types neither become values
                    // nor widen the used range.
                    continue;
            }
            if (text.isEmpty()) continue;
            firstCol = std::min(firstCol, int(c));
            lastCol = std::max(lastCol, int(c));
            values.append({int(r), int(c), text});
        }
    }
    if (values.isEmpty()) throw XlsError(QStringLiteral("工作表中没有数据：") + sheet);

    // The table spans the used range: its first row gives the names, empty rows
    // after the last value are dropped, those in between are kept.
    ExcelTable table;
    // Cells were visited row by row, so the first and last values carry the lowest and highest
    // row; columns needed their own minimum and maximum. With values in B2, D2 and C5, firstRow is
    // 1, firstCol 1 and width 3, three rows are made, and C5 lands in rows[2][1].
    const int firstRow = values.first().row;
    const int width = lastCol - firstCol + 1;
    QStringList header(width);
    table.rows.reserve(values.last().row - firstRow);
    for (int r = firstRow + 1; r <= values.last().row; ++r) table.rows.append(QStringList(width));
    for (Value& v : values) {
        QString& cell = v.row == firstRow ? header[v.col - firstCol]
                                          : table.rows[v.row - firstRow - 1][v.col - firstCol];
        cell = std::move(v.text);
    }
    for (int c = 0; c < width; ++c) {
        // The position counts from the used range, not from the sheet: if the range starts at
        // column C, an uncaptioned D becomes "F2".
        const QString name = header.at(c).trimmed();
        // A column without a caption is named by its position, as Jet names it.
        table.columns.append(name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name);
    }
    return table;
}

XlsReader::Statement XlsReader::ParseStatement(const QString& statement) {
    // The greedy group runs to the final "$]", so a sheet name may itself contain "$": "[a$b$]"
    // gives "a$b".
    static const QRegularExpression select(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+\[(.+)\$\]\s*(where\s+1\s*>\s*2)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = select.match(statement);
    Statement st;
    if (m.hasMatch()) {
        st.sheet = m.captured(1);
        st.columnsOnly = m.capturedLength(2) > 0;
        return st;
    }
    // A sheet whose own name begins with "select" is refused in plain form, but "[name$]" still
    // reaches it.
    if (statement.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
        throw XlsError(QStringLiteral("不支持的Excel查询语句：") + statement);
    // A plain sheet name, also written as "[name$]" or "name$".
    QString name = statement.trimmed();
    // Brackets go first because the "$" sits inside them: "[Data$]" becomes "Data$", then "Data".
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.endsWith(QLatin1Char('$'))) name.chop(1);
    if (name.isEmpty()) throw XlsError(QStringLiteral("不支持的Excel查询语句：") + statement);
    st.sheet = name;
    return st;
}

ExcelTable XlsReader::query(const QString& statement) const {
    const Statement st = ParseStatement(statement);
    ExcelTable table = readSheet(st.sheet);
    // The sheet is read in full even for the columns alone, since the header's width depends on
    // every value; an empty sheet therefore fails here as well.
    if (st.columnsOnly) table.rows.clear();
    return table;
}

}  // namespace jxc
