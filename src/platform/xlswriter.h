#pragma once
// Writes Excel 97-2003 workbooks (.xls, BIFF8 in a compound document): text as
// shared strings (Chinese intact), numbers as numbers, empty cells left out, a
// cell's font bold or coloured where asked. Serves the grid export, the branch
// export and the import templates.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace jxc {

// A colour of text in a workbook; the default is the automatic colour.
struct XlsColour {
    int red = -1;  // -1: the automatic colour
    int green = 0;
    int blue = 0;

    constexpr XlsColour() = default;
    constexpr XlsColour(int r, int g, int b) : red(r), green(g), blue(b) {}
    bool isValid() const { return red >= 0; }
    bool operator==(const XlsColour&) const = default;
};

// How a cell's text is drawn; the default is the workbook's plain font.
struct XlsFont {
    bool bold = false;
    // Invalid: the automatic colour. Otherwise drawn in the nearest of the sixteen
    // basic colours of Excel's standard palette (black, white, red, green, blue,
    // yellow, magenta, cyan and their dark tones, silver and grey).
    XlsColour color;

    bool operator==(const XlsFont&) const = default;
};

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
    // The same with the cell's text drawn in that font.
    void setCell(int row, int col, const QVariant& value, const XlsFont& font);
    // Convenience: a whole row from col 0.
    void setRow(int row, const QVariantList& values);
    // Lets the current sheet run past the format's last row: its rows go on to
    // further sheets named like it with "(2)", "(3)", ... and each further sheet
    // starts with the first titleRows rows of this one again. Without this call a
    // row past the limit fails the save.
    void continueOnFurtherSheets(int titleRows = 1);
    // Writes the workbook; false with a message when the file cannot be written
    // or a cell lies outside the limits above.
    bool save(const QString& path, QString* error = nullptr) const;

    // The file's bytes as save writes them (empty with a message on failure).
    QByteArray toBytes(QString* error = nullptr) const;
    // The sheet names as they will be written (cut, cleaned, made unique), the
    // further sheets of a long sheet included.
    QStringList sheetNames() const;

private:
    struct Cell {
        int row;
        int col;
        QVariant value;
        int font = 0;  // index into fonts_, 0 the plain font
    };
    struct Sheet {
        QString name;
        QList<Cell> cells;
        int titleRows = -1;  // >= 0: rows past the limit go on to further sheets
    };
    // How many sheets the sheet takes in the file.
    static int PartCount(const Sheet& sheet);

    QList<Sheet> sheets_;
    QList<XlsFont> fonts_{XlsFont{}};
};

}  // namespace jxc
