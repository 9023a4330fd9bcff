#pragma once
// Writes Excel 97-2003 workbooks (.xls, BIFF8 in a compound document): text as
// shared strings (Chinese intact), numbers as numbers, empty cells left out.
// Serves the grid export, the branch export and the import templates.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

class XlsWriter {
public:
    // The limits of the format: rows 0..65535, columns 0..255 per sheet.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    // Starts a new sheet; the cells set afterwards go to it. Names longer than 31
    // characters are cut, characters Excel forbids in sheet names are replaced.
    void addSheet(const QString& name);
    // Sets one cell of the current sheet (0-based). Numbers (int, double, ...) are
    // written as numbers, everything else as text; an invalid or null value leaves
    // the cell empty. Setting a cell again replaces its value. A cell set before
    // any addSheet goes to a sheet "Sheet1".
    void setCell(int row, int col, const QVariant& value);
    // Convenience: a whole row from col 0.
    void setRow(int row, const QVariantList& values);
    // Writes the workbook; false with a message when the file cannot be written
    // or a cell lies outside the limits above.
    bool save(const QString& path, QString* error = nullptr) const;

    // The file's bytes as save writes them (empty with a message on failure).
    QByteArray toBytes(QString* error = nullptr) const;
    // The sheet names as they will be written (cut, cleaned, made unique).
    QStringList sheetNames() const;

private:
    struct Cell {
        int row;
        int col;
        QVariant value;
    };
    struct Sheet {
        QString name;
        QList<Cell> cells;
    };
    QList<Sheet> sheets_;
};

}  // namespace jxc
