#include "xlswriter.h"

#include <QHash>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "durable_file_logic.h"
#include "xlscompound.h"

namespace jxc {

namespace {

// --- little-endian byte building ----------------------------------------------------

struct Bytes {
    QByteArray b;
    void u8(quint8 v) { b.append(char(v)); }
    void u16(quint16 v) {
        char d[2];
        qToLittleEndian(v, d);
        b.append(d, 2);
    }
    void u32(quint32 v) {
        char d[4];
        qToLittleEndian(v, d);
        b.append(d, 4);
    }
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char d[8];
        qToLittleEndian(bits, d);
        b.append(d, 8);
    }
    void zeros(int n) { b.append(n, '\0'); }
    int size() const { return int(b.size()); }
};

void PatchU32(QByteArray& b, int pos, quint32 v) {
    qToLittleEndian(v, b.data() + pos);
}

// --- BIFF8 records --------------------------------------------------------------------

constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D,
                  kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundsheet = 0x0085,
                  kSst = 0x00FC, kContinue = 0x003C, kExtsst = 0x00FF, kDimensions = 0x0200,
                  kWindow2 = 0x023E, kLabelSst = 0x00FD, kNumber = 0x0203;
// Largest record body of BIFF8; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// The default cell XF: index 15, after the fifteen style XFs Excel expects first.
constexpr quint16 kCellXf = 15;
// The first font record after the five default ones has index 6 (4 is never used).
constexpr quint16 kFirstOwnFont = 6;
// Longest text Excel keeps in one cell.
constexpr int kMaxCellText = 32767;

void Record(Bytes& out, quint16 type, const QByteArray& body) {
    out.u16(type);
    out.u16(quint16(body.size()));
    out.b.append(body);
}

bool IsWide(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF) return true;
    return false;
}

// Characters of a string, one byte each when all are below 256 ("compressed"),
// else UTF-16LE.
void AppendChars(Bytes& out, const QString& s, int from, int count, bool wide) {
    for (int i = from; i < from + count; ++i) {
        const ushort u = s.at(i).unicode();
        if (wide)
            out.u16(u);
        else
            out.u8(quint8(u));
    }
}

// ShortXLUnicodeString: 8-bit length, option byte, characters (sheet and font names).
void ShortString(Bytes& out, const QString& s) {
    const bool wide = IsWide(s);
    out.u8(quint8(s.size()));
    out.u8(wide ? 1 : 0);
    AppendChars(out, s, 0, int(s.size()), wide);
}

QByteArray Bof(quint16 kind) {
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);    // 0x0005 globals, 0x0010 worksheet
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x06);  // lowest version that can read all records
    return b.b;
}

// The sixteen basic colours of Excel's standard palette with their indexes.
struct PaletteColour {
    quint16 index;
    quint32 rgb;  // 0xRRGGBB
};
constexpr PaletteColour kBasicColours[] = {
    {8, 0x000000},  {9, 0xFFFFFF},  {10, 0xFF0000}, {11, 0x00FF00}, {12, 0x0000FF}, {13, 0xFFFF00},
    {14, 0xFF00FF}, {15, 0x00FFFF}, {16, 0x800000}, {17, 0x008000}, {18, 0x000080}, {19, 0x808000},
    {20, 0x800080}, {21, 0x008080}, {22, 0xC0C0C0}, {23, 0x808080}};
constexpr quint16 kAutomaticColour = 0x7FFF;

quint16 ColourIndex(const XlsColour& colour) {
    if (!colour.isValid()) return kAutomaticColour;
    quint16 best = kAutomaticColour;
    int bestDistance = INT_MAX;
    for (const PaletteColour& p : kBasicColours) {
        const int dr = colour.red - int((p.rgb >> 16) & 0xFF),
                  dg = colour.green - int((p.rgb >> 8) & 0xFF),
                  db = colour.blue - int(p.rgb & 0xFF);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p.index;
        }
    }
    return best;
}

QByteArray Font(const XlsFont& font = {}) {
    Bytes b;
    b.u16(200);                     // 10 pt in twips
    b.u16(font.bold ? 0x0001 : 0);  // bold, as older readers see it; Excel reads the weight
    b.u16(ColourIndex(font.color));
    b.u16(font.bold ? 700 : 400);
    b.u16(0);   // no super/subscript
    b.u8(0);    // no underline
    b.u8(0);    // family
    b.u8(134);  // GB2312 character set
    b.u8(0);
    ShortString(b, QStringLiteral("宋体"));
    return b.b;
}

QByteArray Xf(bool style, quint8 usedAttributes, quint16 font = 0) {
    Bytes b;
    b.u16(font);
    b.u16(0);                        // number format "General"
    b.u16(style ? 0xFFF5 : 0x0001);  // locked; a style XF has no parent (0xFFF)
    b.u8(0x20);                      // aligned bottom, general horizontal
    b.u8(0);                         // no rotation
    b.u8(0);                         // no indent
    b.u8(usedAttributes);
    b.u32(0);       // no borders
    b.u32(0);       // border colours
    b.u16(0x20C0);  // pattern colours: automatic foreground and background
    return b.b;
}

// The SST body split into SST and CONTINUE records. A string's length and option
// byte never straddle a boundary; when its characters do, the continuation starts
// with the option byte again, and a two-byte character is never cut.
struct SharedStrings {
    QList<QByteArray> bodies;
    // Per string: the record it starts in and its offset in that record's body.
    QList<QPair<int, int>> starts;
};

SharedStrings BuildSst(const QStringList& strings, quint32 totalRefs) {
    SharedStrings sst;
    Bytes cur;
    cur.u32(totalRefs);
    cur.u32(quint32(strings.size()));
    auto flush = [&] {
        sst.bodies.append(cur.b);
        cur.b.clear();
    };
    for (const QString& s : strings) {
        const bool wide = IsWide(s);
        const int charSize = wide ? 2 : 1;
        const int len = int(s.size());
        // Header and at least one character must fit, else the string starts afresh.
        if (cur.size() + 3 + (len > 0 ? charSize : 0) > kMaxRecordData) flush();
        sst.starts.append({int(sst.bodies.size()), cur.size()});
        cur.u16(quint16(len));
        cur.u8(wide ? 1 : 0);
        int pos = 0;
        while (pos < len) {
            int room = (kMaxRecordData - cur.size()) / charSize;
            if (room == 0) {
                flush();
                cur.u8(wide ? 1 : 0);
                room = (kMaxRecordData - 1) / charSize;
            }
            const int n = std::min(room, len - pos);
            AppendChars(cur, s, pos, n, wide);
            pos += n;
        }
    }
    flush();
    return sst;
}

bool IsNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

// What a cell holds once written: nothing, a number or a text.
struct CellContent {
    enum Kind { Empty, Number, Text } kind = Empty;
    double number = 0;
    QString text;
};

CellContent Classify(const QVariant& v) {
    CellContent c;
    if (!v.isValid() || v.isNull()) return c;
    if (IsNumberType(v)) {
        const double d = v.toDouble();
        if (std::isfinite(d)) {
            c.kind = CellContent::Number;
            c.number = d;
        }
        return c;
    }
    QString text = v.toString();
    if (text.isEmpty()) return c;
    if (text.size() > kMaxCellText) text.truncate(kMaxCellText);
    c.kind = CellContent::Text;
    c.text = text;
    return c;
}

QString CleanSheetName(const QString& name) {
    QString s = name;
    for (QChar& c : s) {
        const ushort u = c.unicode();
        if (u < 0x20 || QStringLiteral(":\\/?*[]").contains(c)) c = QLatin1Char('_');
    }
    // Excel refuses a name that begins or ends with an apostrophe.
    if (s.startsWith(QLatin1Char('\''))) s[0] = QLatin1Char('_');
    if (s.endsWith(QLatin1Char('\''))) s[s.size() - 1] = QLatin1Char('_');
    if (s.size() > 31) s.truncate(31);
    return s;
}

}  // namespace

void XlsWriter::addSheet(const QString& name) {
    sheets_.append({CleanSheetName(name), {}});
}

void XlsWriter::setCell(int row, int col, const QVariant& value) {
    if (sheets_.isEmpty()) addSheet(QStringLiteral("Sheet1"));
    sheets_.last().cells.append({row, col, value});
}

void XlsWriter::setCell(int row, int col, const QVariant& value, const XlsFont& font) {
    int index = int(fonts_.indexOf(font));
    if (index < 0) {
        index = int(fonts_.size());
        fonts_.append(font);
    }
    setCell(row, col, value);
    sheets_.last().cells.last().font = index;
}

void XlsWriter::setRow(int row, const QVariantList& values) {
    for (int c = 0; c < values.size(); ++c) setCell(row, c, values.at(c));
}

void XlsWriter::continueOnFurtherSheets(int titleRows) {
    if (sheets_.isEmpty()) addSheet(QStringLiteral("Sheet1"));
    sheets_.last().titleRows = std::clamp(titleRows, 0, kMaxRows - 1);
}

int XlsWriter::PartCount(const Sheet& sheet) {
    if (sheet.titleRows < 0) return 1;
    int lastRow = -1;
    for (const Cell& c : sheet.cells)
        if (c.row > lastRow && Classify(c.value).kind != CellContent::Empty) lastRow = c.row;
    if (lastRow < sheet.titleRows) return 1;
    return (lastRow - sheet.titleRows) / (kMaxRows - sheet.titleRows) + 1;
}

QStringList XlsWriter::sheetNames() const {
    QStringList names;
    QSet<QString> taken;
    for (int i = 0; i < sheets_.size(); ++i) {
        QString sheetName = sheets_.at(i).name;
        if (sheetName.isEmpty()) sheetName = QStringLiteral("Sheet%1").arg(i + 1);
        const int parts = PartCount(sheets_.at(i));
        for (int part = 0; part < parts; ++part) {
            QString base = sheetName;
            if (part > 0) {
                const QString suffix = QStringLiteral("(%1)").arg(part + 1);
                base = sheetName.left(31 - suffix.size()) + suffix;
            }
            QString name = base;
            // Excel compares sheet names without regard to case.
            for (int n = 2; taken.contains(name.toLower()); ++n) {
                const QString suffix = QStringLiteral("(%1)").arg(n);
                name = base.left(31 - suffix.size()) + suffix;
            }
            taken.insert(name.toLower());
            names.append(name);
        }
    }
    if (names.isEmpty()) names.append(QStringLiteral("Sheet1"));
    return names;
}

QByteArray XlsWriter::toBytes(QString* error) const {
    const QStringList names = sheetNames();

    // Each sheet's cells in row, column order (the last value set for a cell wins),
    // a long sheet's rows dealt out to its further sheets behind their title rows.
    struct Placed {
        int row, col;
        CellContent content;
        int font;
    };
    QList<QList<Placed>> placed;
    QStringList strings;
    QHash<QString, int> stringIndex;
    quint32 stringRefs = 0;
    for (int s = 0; s < sheets_.size(); ++s) {
        const Sheet& sheet = sheets_.at(s);
        QList<Cell> cells = sheet.cells;
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
        const int first = int(placed.size());
        const int parts = PartCount(sheet);
        const int titleRows = std::max(sheet.titleRows, 0);
        const int perPart = kMaxRows - titleRows;
        for (int part = 0; part < parts; ++part) placed.append(QList<Placed>());
        for (int i = 0; i < cells.size(); ++i) {
            const Cell& c = cells.at(i);
            if (i + 1 < cells.size() && cells.at(i + 1).row == c.row &&
                cells.at(i + 1).col == c.col)
                continue;
            const CellContent content = Classify(c.value);
            if (content.kind == CellContent::Empty) continue;
            if (c.row < 0 || (sheet.titleRows < 0 && c.row >= kMaxRows) || c.col < 0 ||
                c.col >= kMaxColumns) {
                if (error)
                    *error = QStringLiteral("工作表“%1”超出Excel的范围（最多%2行、%3列）")
                                 .arg(names.at(first))
                                 .arg(kMaxRows)
                                 .arg(kMaxColumns);
                return {};
            }
            // A title row goes on top of every part, a further row to its own part.
            int fromPart = 0, toPart = parts - 1, row = c.row;
            if (c.row >= titleRows) {
                fromPart = toPart = (c.row - titleRows) / perPart;
                row = titleRows + (c.row - titleRows) % perPart;
            }
            for (int part = fromPart; part <= toPart; ++part) {
                if (content.kind == CellContent::Text) {
                    ++stringRefs;
                    if (!stringIndex.contains(content.text)) {
                        stringIndex.insert(content.text, int(strings.size()));
                        strings.append(content.text);
                    }
                }
                placed[first + part].append({row, c.col, content, c.font});
            }
        }
    }
    while (placed.size() < names.size()) placed.append(QList<Placed>());

    // Workbook globals; the sheet offsets in BOUNDSHEET are patched in at the end.
    Bytes g;
    Record(g, kBof, Bof(0x0005));
    {
        Bytes b;
        b.u16(1200);  // UTF-16
        Record(g, kCodepage, b.b);
    }
    {
        Bytes b;
        b.u16(0);
        b.u16(0);
        b.u16(0x3000);
        b.u16(0x1E00);
        b.u16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
        b.u16(0);       // active sheet
        b.u16(0);       // first visible tab
        b.u16(1);       // one sheet selected
        b.u16(0x0258);  // tab bar width ratio
        Record(g, kWindow1, b.b);
    }
    // Font index 4 does not exist in BIFF; five records give indices 0-3 and 5,
    // the fonts cells ask for follow from index 6.
    for (int i = 0; i < 5; ++i) Record(g, kFont, Font());
    for (int i = 1; i < fonts_.size(); ++i) Record(g, kFont, Font(fonts_.at(i)));
    Record(g, kXf, Xf(true, 0x00));                               // the Normal style
    for (int i = 1; i < 15; ++i) Record(g, kXf, Xf(true, 0xF4));  // outline styles
    Record(g, kXf, Xf(false, 0x00));                              // default cell XF (15)
    // One cell XF per own font (16, 17, ...), its font marked as set in the cell.
    for (int i = 1; i < fonts_.size(); ++i)
        Record(g, kXf, Xf(false, 0x08, quint16(kFirstOwnFont + i - 1)));
    {
        Bytes b;
        b.u16(0x8000);  // built-in style on XF 0
        b.u8(0);        // "Normal"
        b.u8(0xFF);
        Record(g, kStyle, b.b);
    }
    QList<int> sheetOffsetPos;
    for (const QString& name : names) {
        Bytes b;
        b.u32(0);  // patched below
        b.u8(0);   // visible
        b.u8(0);   // worksheet
        ShortString(b, name);
        sheetOffsetPos.append(g.size() + 4);
        Record(g, kBoundsheet, b.b);
    }
    {
        const SharedStrings sst = BuildSst(strings, stringRefs);
        QList<int> recordStarts;
        for (int i = 0; i < sst.bodies.size(); ++i) {
            recordStarts.append(g.size());
            Record(g, i == 0 ? kSst : kContinue, sst.bodies.at(i));
        }
        // EXTSST: where the first string of each bucket lies, at most 128 buckets.
        const int perBucket = std::max(8, int(strings.size() + 127) / 128);
        Bytes b;
        b.u16(quint16(perBucket));
        for (int i = 0; i < strings.size(); i += perBucket) {
            const auto [rec, off] = sst.starts.at(i);
            b.u32(quint32(recordStarts.at(rec) + 4 + off));
            b.u16(quint16(4 + off));
            b.u16(0);
        }
        Record(g, kExtsst, b.b);
    }
    Record(g, kEof, {});

    QByteArray stream = g.b;
    for (int s = 0; s < names.size(); ++s) {
        PatchU32(stream, sheetOffsetPos.at(s), quint32(stream.size()));
        const QList<Placed>& cells = placed.at(s);
        Bytes w;
        Record(w, kBof, Bof(0x0010));
        {
            int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;
            if (!cells.isEmpty()) {
                rowMin = cells.first().row;
                rowMax = cells.last().row + 1;
                colMin = kMaxColumns;
                for (const Placed& p : cells) {
                    colMin = std::min(colMin, p.col);
                    colMax = std::max(colMax, p.col + 1);
                }
            }
            Bytes b;
            b.u32(quint32(rowMin));
            b.u32(quint32(rowMax));
            b.u16(quint16(colMin));
            b.u16(quint16(colMax));
            b.u16(0);
            Record(w, kDimensions, b.b);
        }
        {
            Bytes b;
            // Grid lines, headers, zeros, automatic header colour, outline symbols;
            // the first sheet is also selected and shown.
            b.u16(s == 0 ? 0x06B6 : 0x00B6);
            b.u16(0);
            b.u16(0);
            b.u16(0x40);
            b.u16(0);
            b.u16(0);
            b.u16(0);
            b.u32(0);
            Record(w, kWindow2, b.b);
        }
        for (const Placed& p : cells) {
            Bytes b;
            b.u16(quint16(p.row));
            b.u16(quint16(p.col));
            b.u16(quint16(kCellXf + p.font));
            if (p.content.kind == CellContent::Number) {
                b.f64(p.content.number);
                Record(w, kNumber, b.b);
            } else {
                b.u32(quint32(stringIndex.value(p.content.text)));
                Record(w, kLabelSst, b.b);
            }
        }
        Record(w, kEof, {});
        stream.append(w.b);
    }
    return WrapWorkbookStream(stream);
}

bool XlsWriter::save(const QString& path, QString* error) const {
    QString message;
    const QByteArray bytes = toBytes(&message);
    if (bytes.isEmpty()) {
        if (error) *error = message;
        return false;
    }
    // Under a temporary name, flushed and renamed into place: a failure or a power cut
    // never leaves a half-written workbook under the name.
    if (const QString e = DurablyWriteFile(path, bytes); !e.isEmpty()) {
        if (error)
            *error = QStringLiteral("无法写入文件：") + path + QStringLiteral("（") + e +
                     QStringLiteral("）");
        return false;
    }
    return true;
}

}  // namespace jxc
