#pragma once
// Writes Excel 97-2003 workbooks (.xls, BIFF8 in a compound document): text as
// shared strings (Chinese intact), numbers as numbers, empty cells left out.
// Serves the grid export, the branch export and the import templates.

#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

class XlsWriter {
public:
    // Starts a new sheet; the cells set afterwards go to it. Names longer than 31
    // characters are cut, characters Excel forbids in sheet names are replaced.
    void addSheet(const QString& name);
    // Sets one cell of the current sheet (0-based). Numbers (int, double, ...) are
    // written as numbers, everything else as text; an invalid or null value leaves
    // the cell empty.
    void setCell(int row, int col, const QVariant& value);
    // Convenience: a whole row from col 0.
    void setRow(int row, const QVariantList& values);
    // Writes the workbook; false with a message when the file cannot be written.
    bool save(const QString& path, QString* error = nullptr) const;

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
