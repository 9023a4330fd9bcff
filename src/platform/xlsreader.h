#pragma once
// Reads Excel 97-2003 workbooks (.xls) through FreeXL the way an import reads a
// sheet as a table: the first row gives the column names, every further row is a
// record whose cells are texts.
//
// FreeXL never sees the file as it came: the workbook stream is taken out of the
// compound document here (also from its mini stream, where small workbooks of some
// programs lie), its records are checked and tidied (xlsstream.h) and the result is
// handed over in a temporary compound document laid out as Excel writes it.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QTemporaryFile;

namespace jxc {

// A workbook that cannot be read, or a sheet that is missing or empty.
class XlsError : public std::runtime_error {
public:
    explicit XlsError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// One sheet read as a table. Every row has as many cells as there are columns;
// an empty cell is an empty text.
struct ExcelTable {
    QStringList columns;
    QList<QStringList> rows;

    // Index of the column of that name (case-insensitive), -1 when there is none.
    int columnIndex(const QString& name) const;
    // The cell of that row and column; empty when either does not exist.
    QString value(int row, const QString& column) const;
};

class XlsReader {
public:
    // Opens the workbook; XlsError "无法打开Excel文件：<path>" when it is missing,
    // damaged or not an Excel 97-2003 file.
    explicit XlsReader(const QString& path);
    ~XlsReader();
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    QString path() const { return path_; }
    QStringList sheetNames() const { return sheetNames_; }

    // The named sheet as a table (the name is matched without regard to case).
    // XlsError when the sheet is missing, holds no cell at all, or claims more rows
    // or columns than the format has. Only the cells holding a value are visited
    // and kept until the table is built, whatever range the sheet declares.
    ExcelTable readSheet(const QString& sheet) const;
    // Runs "select * from [<sheet>$]" (optionally followed by "where 1>2", which
    // gives the columns only) or a plain sheet name.
    ExcelTable query(const QString& statement) const;

    struct Statement {
        QString sheet;
        bool columnsOnly = false;
    };
    // Parses a statement as query accepts it; XlsError for any other statement.
    static Statement ParseStatement(const QString& statement);

private:
    QString path_;
    // The copy FreeXL reads, removed with the reader.
    std::unique_ptr<QTemporaryFile> copy_;
    const void* handle_ = nullptr;
    QStringList sheetNames_;
    // The sheets that claim or hold more than the format's 65536 rows and 256 columns.
    QStringList beyondFormat_;
};

// Text of a number cell: no exponent, no trailing ".0" for integral values.
QString ExcelNumberText(double value);

}  // namespace jxc
