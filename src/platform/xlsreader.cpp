#include "xlsreader.h"

#include <freexl.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace jxc {

namespace {

QString CannotOpen(const QString& path) {
    return QStringLiteral("无法打开Excel文件：") + QDir::toNativeSeparators(path);
}

}  // namespace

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

QString ExcelNumberText(double value) {
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    // Shortest digits that read back as the same double, in fixed notation.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

XlsReader::XlsReader(const QString& path) : path_(path) {
    // FreeXL wants a path in the local 8-bit encoding; a missing file is refused
    // here so that its message is the same as for a damaged one.
    if (!QFile::exists(path)) throw XlsError(CannotOpen(path));
    const QByteArray local = QFile::encodeName(path);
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
}

XlsReader::~XlsReader() {
    if (handle_) freexl_close(handle_);
}

ExcelTable XlsReader::readSheet(const QString& sheet) const {
    int index = int(sheetNames_.indexOf(sheet));
    for (int i = 0; index < 0 && i < sheetNames_.size(); ++i)
        if (sheetNames_.at(i).compare(sheet, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) throw XlsError(QStringLiteral("Excel文件中找不到工作表：") + sheet);

    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rowCount, &colCount) != FREEXL_OK)
        throw XlsError(CannotOpen(path_));

    // All cells as text, and the used range: the rows and columns holding a value.
    QList<QStringList> grid;
    grid.reserve(rowCount);
    int firstRow = -1, lastRow = -1, firstCol = colCount, lastCol = -1;
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList cells;
        cells.reserve(colCount);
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
                    break;
            }
            if (!text.isEmpty()) {
                if (firstRow < 0) firstRow = int(r);
                lastRow = int(r);
                firstCol = std::min(firstCol, int(c));
                lastCol = std::max(lastCol, int(c));
            }
            cells.append(text);
        }
        grid.append(cells);
    }
    if (firstRow < 0) throw XlsError(QStringLiteral("工作表中没有数据：") + sheet);

    ExcelTable table;
    const int width = lastCol - firstCol + 1;
    const QStringList& header = grid.at(firstRow);
    for (int c = 0; c < width; ++c) {
        const QString name = header.at(firstCol + c).trimmed();
        // A column without a caption is named by its position, as Jet names it.
        table.columns.append(name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name);
    }
    // Empty rows after the last value are dropped; those in between are kept.
    for (int r = firstRow + 1; r <= lastRow; ++r)
        table.rows.append(grid.at(r).mid(firstCol, width));
    return table;
}

XlsReader::Statement XlsReader::ParseStatement(const QString& statement) {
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
    if (statement.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
        throw XlsError(QStringLiteral("不支持的Excel查询语句：") + statement);
    // A plain sheet name, also written as "[name$]" or "name$".
    QString name = statement.trimmed();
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
    if (st.columnsOnly) table.rows.clear();
    return table;
}

}  // namespace jxc
