#include "xlsstream.h"

#include <QHash>
#include <QSet>
#include <QtEndian>

namespace jxc {

namespace {

constexpr quint16 kBof = 0x0809, kEof = 0x000A, kBoundsheet = 0x0085, kFilepass = 0x002F,
                  kSst = 0x00FC, kContinue = 0x003C, kFormat = 0x041E, kXf = 0x00E0,
                  kCodepage = 0x0042, kDatemode = 0x0022, kDimensions = 0x0200, kNumber = 0x0203,
                  kRk = 0x027E, kMulrk = 0x00BD, kLabelSst = 0x00FD, kLabel = 0x0204,
                  kRstring = 0x00D6, kBoolerr = 0x0205, kFormula = 0x0006, kBlank = 0x0201,
                  kMulblank = 0x00BE, kIndex = 0x020B, kDbcell = 0x00D7;
// Longest record body of BIFF8 (BIFF5's limit is lower).
constexpr int kMaxRecordData = 8224;
constexpr quint32 kFormatRows = 65536, kFormatColumns = 256;

quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

struct Rec {
    quint16 type;
    qsizetype at;  // of the record header
    int size;
    qsizetype body() const { return at + 4; }
};

// Every record up to the end of the stream or the zero padding after the last one.
std::optional<QList<Rec>> Frame(const QByteArray& s) {
    QList<Rec> recs;
    qsizetype p = 0;
    while (p + 4 <= s.size()) {
        const quint16 type = U16(s, p), size = U16(s, p + 2);
        if (type == 0 && size == 0) break;
        if (size > kMaxRecordData || p + 4 + size > s.size()) return std::nullopt;
        recs.append({type, p, size});
        p += 4 + size;
    }
    return recs;
}

// The two-byte characters of one string, by their place in the stream (-1 for a
// character stored in one byte): every surrogate without its partner is overwritten with
// U+FFFD. FreeXL's conversion to UTF-8 refuses such a string, and with it the workbook.
void RepairSurrogates(QByteArray& s, const QList<qsizetype>& units) {
    const auto unit = [&](qsizetype i) -> char16_t {
        return i < units.size() && units.at(i) >= 0 ? U16(s, units.at(i)) : 0;
    };
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QChar c(unit(i));
        if (c.isHighSurrogate() && QChar(unit(i + 1)).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            qToLittleEndian(quint16(QChar::ReplacementCharacter), s.data() + units.at(i));
        }
    }
}

// The same for a string held whole in one record: cch characters from `at`.
void RepairSurrogates(QByteArray& s, qsizetype at, int cch, bool wide) {
    if (!wide) return;
    QList<qsizetype> units;
    for (int i = 0; i < cch; ++i) units.append(at + 2 * i);
    RepairSurrogates(s, units);
}

// The shared-string table walked string by string across its CONTINUE records: a
// string's characters may go on in the next record, which then starts with the
// option byte again. Gives the number of strings, nothing when a string runs past
// the table or a two-byte character is cut. Unpaired surrogates are repaired on the way.
class SstWalk {
public:
    SstWalk(QByteArray& s, const QList<Rec>& parts) : s_(s), parts_(parts) {}

    std::optional<quint32> count() {
        if (parts_.first().size < 8) return std::nullopt;
        const quint32 declared = U32(s_, parts_.first().body() + 4);
        pos_ = 8;
        quint32 n = 0;
        for (; n < declared; ++n) {
            // A table that ends cleanly between strings holds fewer than it claims.
            if (atEnd()) break;
            if (pos_ == parts_.at(part_).size) {
                ++part_;
                pos_ = 0;
            }
            quint32 cch = 0, flags = 0, runs = 0, ext = 0;
            if (!read(2, &cch) || !read(1, &flags)) return std::nullopt;
            if ((flags & 0x08) && !read(2, &runs)) return std::nullopt;
            if ((flags & 0x04) && !read(4, &ext)) return std::nullopt;
            units_.clear();
            if (!skipChars(cch, flags & 0x01) || !skip(qint64(runs) * 4) || !skip(ext))
                return std::nullopt;
            RepairSurrogates(s_, units_);
        }
        return n;
    }

private:
    bool atEnd() const {
        for (int p = part_; p < parts_.size(); ++p)
            if ((p == part_ ? pos_ : 0) < parts_.at(p).size) return false;
        return true;
    }
    quint8 byte() const { return quint8(s_.at(parts_.at(part_).body() + pos_)); }
    bool next() {
        ++part_;
        pos_ = 0;
        return part_ < parts_.size();
    }
    // A little-endian number of n bytes, which may straddle two records.
    bool read(int n, quint32* v) {
        *v = 0;
        for (int i = 0; i < n; ++i) {
            while (pos_ == parts_.at(part_).size)
                if (!next()) return false;
            *v |= quint32(byte()) << (8 * i);
            ++pos_;
        }
        return true;
    }
    bool skip(qint64 n) {
        while (n > 0) {
            const int left = parts_.at(part_).size - pos_;
            if (left == 0) {
                if (!next()) return false;
                continue;
            }
            const int k = int(std::min<qint64>(left, n));
            pos_ += k;
            n -= k;
        }
        return true;
    }
    bool skipChars(qint64 cch, bool wide) {
        while (cch > 0) {
            int left = parts_.at(part_).size - pos_;
            if (left == 0) {
                if (!next() || parts_.at(part_).size < 1) return false;
                wide = byte() & 0x01;
                pos_ = 1;
                continue;
            }
            const int width = wide ? 2 : 1;
            const qint64 k = std::min<qint64>(left / width, cch);
            if (k == 0) return false;
            for (qint64 c = 0; c < k; ++c)
                units_.append(wide ? parts_.at(part_).body() + pos_ + 2 * c : -1);
            pos_ += int(k) * width;
            cch -= k;
        }
        return true;
    }

    QByteArray& s_;
    const QList<Rec>& parts_;
    QList<qsizetype> units_;  // the current string's characters
    int part_ = 0;
    int pos_ = 0;
};

// Whether an unformatted unicode string (16-bit count, option byte, characters)
// starting at offset `off` of the record's body fits into it.
bool UnicodeStringFits(const QByteArray& s, const Rec& r, int off) {
    if (off + 3 > r.size) return false;
    const int cch = U16(s, r.body() + off);
    const bool wide = quint8(s.at(r.body() + off + 2)) & 0x01;
    return off + 3 + cch * (wide ? 2 : 1) <= r.size;
}

// Repairs an unformatted unicode string that UnicodeStringFits found whole in the record.
void RepairUnicodeString(QByteArray& s, const Rec& r, int off) {
    RepairSurrogates(s, r.body() + off + 3, U16(s, r.body() + off),
                     quint8(s.at(r.body() + off + 2)) & 0x01);
}

QString SheetName(const QByteArray& s, const Rec& r, bool biff8) {
    const int cch = quint8(s.at(r.body() + 6));
    if (!biff8) return QString::fromLatin1(s.constData() + r.body() + 7, cch);
    const bool wide = quint8(s.at(r.body() + 7)) & 0x01;
    QString name;
    for (int i = 0; i < cch; ++i)
        name.append(
            QChar(wide ? U16(s, r.body() + 8 + 2 * i) : quint16(quint8(s.at(r.body() + 8 + i)))));
    return name;
}

QByteArray DimensionsBody(bool biff8, quint32 rows, quint32 columns) {
    QByteArray b;
    auto u16 = [&b](quint16 v) {
        char d[2];
        qToLittleEndian(v, d);
        b.append(d, 2);
    };
    auto u32 = [&b](quint32 v) {
        char d[4];
        qToLittleEndian(v, d);
        b.append(d, 4);
    };
    if (biff8) {
        u32(0);
        u32(rows);
    } else {
        u16(0);
        u16(quint16(rows));
    }
    u16(0);
    u16(quint16(columns));
    u16(0);
    return b;
}

}  // namespace

bool WorkbookSheetInfo::exceedsFormat() const {
    return declaredRows > kFormatRows || declaredColumns > kFormatColumns || cellBeyondColumns;
}

std::optional<PreparedWorkbook> PrepareWorkbookStream(const QByteArray& stream) {
    // A copy in which the texts' unpaired surrogates are repaired in place (same size).
    QByteArray s = stream;
    const std::optional<QList<Rec>> framed = Frame(s);
    if (!framed || framed->isEmpty()) return std::nullopt;
    const QList<Rec>& recs = *framed;

    const Rec& bof = recs.first();
    if (bof.type != kBof || bof.size < 8 || U16(s, bof.body() + 2) != 0x0005) return std::nullopt;
    const quint16 version = U16(s, bof.body());
    const bool biff8 = version == 0x0600;
    if (!biff8 && version != 0x0500) return std::nullopt;

    // The workbook globals: sheet list, string table and the records a reader
    // interprets, each checked to be long enough for what it must hold.
    struct Sheet {
        int record;  // its BOUNDSHEET record
        quint32 offset;
    };
    QList<Sheet> sheetRecords;
    PreparedWorkbook out;
    quint32 sstCount = 0;
    int i = 1;
    for (; i < recs.size() && recs.at(i).type != kEof; ++i) {
        const Rec& r = recs.at(i);
        switch (r.type) {
            // A sheet's records before the globals end: the stream is cut up wrong.
            case kBof:
            case kDimensions:
            case kNumber:
            case kRk:
            case kMulrk:
            case kLabelSst:
            case kLabel:
            case kRstring:
            case kBoolerr:
            case kFormula:
            case kBlank:
            case kMulblank:
            case kFilepass:
                return std::nullopt;
            case kBoundsheet: {
                if (r.size < (biff8 ? 8 : 7)) return std::nullopt;
                const int cch = quint8(s.at(r.body() + 6));
                const bool wide = biff8 && (quint8(s.at(r.body() + 7)) & 0x01);
                if ((biff8 ? 8 : 7) + cch * (wide ? 2 : 1) > r.size) return std::nullopt;
                RepairSurrogates(s, r.body() + 8, cch, wide);
                sheetRecords.append({i, U32(s, r.body())});
                out.sheets.append({SheetName(s, r, biff8)});
                break;
            }
            case kSst: {
                if (!biff8) return std::nullopt;
                QList<Rec> parts{r};
                for (int j = i + 1; j < recs.size() && recs.at(j).type == kContinue; ++j)
                    parts.append(recs.at(j));
                const std::optional<quint32> n = SstWalk(s, parts).count();
                if (!n) return std::nullopt;
                sstCount = *n;
                break;
            }
            case kFormat:
                if (biff8 ? !UnicodeStringFits(s, r, 2)
                          : (r.size < 3 || 3 + quint8(s.at(r.body() + 2)) > r.size))
                    return std::nullopt;
                if (biff8) RepairUnicodeString(s, r, 2);
                break;
            case kXf:
                if (r.size < (biff8 ? 20 : 16)) return std::nullopt;
                break;
            case kCodepage:
            case kDatemode:
                if (r.size < 2) return std::nullopt;
                break;
            default:
                break;
        }
    }
    if (i >= recs.size()) return std::nullopt;

    // Then one substream per sheet, BOF to its EOF, in the order of the sheet list:
    // readers take the sheets one after another, not by their offsets.
    QList<int> substreams;
    for (int k = i + 1; k < recs.size(); ++k) {
        if (recs.at(k).type != kBof) return std::nullopt;
        substreams.append(k);
        for (int depth = 0; k < recs.size(); ++k) {
            if (recs.at(k).type == kBof) ++depth;
            if (recs.at(k).type == kEof && --depth == 0) break;
        }
        if (k >= recs.size()) return std::nullopt;
    }
    if (substreams.size() != sheetRecords.size()) return std::nullopt;

    // Each sheet's records: what a reader stores per cell is checked, cells without
    // a value and the index records are left out, and the used range is measured.
    QList<bool> drop(recs.size(), false);
    QHash<int, QByteArray> patched;      // record index -> new body
    QHash<int, QByteArray> insertAfter;  // record index -> DIMENSIONS body to follow it
    for (int sh = 0; sh < sheetRecords.size(); ++sh) {
        if (recs.at(substreams.at(sh)).at != sheetRecords.at(sh).offset) return std::nullopt;
        WorkbookSheetInfo& info = out.sheets[sh];
        int depth = 0, dims = -1, lastRow = -1, lastCol = -1;
        // A cell right of the format's last column is left out (the sheet is refused
        // when read) so that the declared range never grows past the format's. A cell
        // given twice is damage (FreeXL loses the first text).
        QSet<quint32> cells;
        const auto note = [&](int k, int row, int col) {
            if (col >= int(kFormatColumns)) {
                info.cellBeyondColumns = true;
                drop[k] = true;
                return true;
            }
            const quint32 key = quint32(row) << 8 | quint32(col);
            if (cells.contains(key)) return false;
            cells.insert(key);
            lastRow = std::max(lastRow, row);
            lastCol = std::max(lastCol, col);
            return true;
        };
        int k = substreams.at(sh);
        for (; k < recs.size(); ++k) {
            const Rec& r = recs.at(k);
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (--depth == 0) break;
                continue;
            }
            // Records of the workbook globals inside a sheet: FreeXL would take them in
            // (a sheet list entry adds a sheet).
            if (r.type == kBoundsheet || r.type == kSst || r.type == kFilepass ||
                r.type == kFormat || r.type == kXf || r.type == kCodepage || r.type == kDatemode)
                return std::nullopt;
            // Substreams inside the sheet (an embedded chart) hold none of its cells.
            if (depth != 1) continue;
            const qsizetype b = r.body();
            const auto cell = [&](int minSize) {
                return r.size >= minSize && note(k, U16(s, b), U16(s, b + 2));
            };
            bool ok = true;
            switch (r.type) {
                case kDimensions:
                    // One, before the cells: FreeXL lays out the sheet's cells at it.
                    if (dims >= 0 || !cells.isEmpty() || r.size < (biff8 ? 14 : 10))
                        return std::nullopt;
                    dims = k;
                    info.declaredRows = biff8 ? U32(s, b + 4) : U16(s, b + 2);
                    info.declaredColumns = U16(s, b + (biff8 ? 10 : 6));
                    break;
                case kNumber:
                    ok = cell(14);
                    break;
                case kRk:
                    ok = cell(10);
                    break;
                case kBoolerr:
                    ok = cell(8);
                    break;
                case kFormula:
                    ok = cell(20);
                    break;
                case kLabelSst:
                    ok = biff8 && r.size >= 10 && U32(s, b + 6) < sstCount && cell(10);
                    break;
                case kLabel:
                case kRstring:
                    if (r.size < 8) return std::nullopt;
                    if (U16(s, b + 6) == 0) {
                        // An empty text is no value; some readers trip over it.
                        drop[k] = true;
                        break;
                    }
                    ok = (biff8 ? UnicodeStringFits(s, r, 6) : 8 + U16(s, b + 6) <= r.size) &&
                         cell(8);
                    if (ok && biff8) RepairUnicodeString(s, r, 6);
                    break;
                case kMulrk: {
                    if (r.size < 12 || (r.size - 6) % 6 != 0) return std::nullopt;
                    const int first = U16(s, b + 2);
                    const int last = U16(s, b + r.size - 2);
                    ok = last == first + (r.size - 6) / 6 - 1;
                    if (ok && last >= int(kFormatColumns)) {
                        info.cellBeyondColumns = true;
                        drop[k] = true;
                        break;
                    }
                    for (int col = first; ok && col <= last; ++col) ok = note(k, U16(s, b), col);
                    break;
                }
                case kBlank:
                case kMulblank:
                case kIndex:
                case kDbcell:
                    drop[k] = true;
                    break;
                default:
                    break;
            }
            if (!ok) return std::nullopt;
        }
        if (!biff8 && lastRow + 1 > 0xFFFF) return std::nullopt;
        // A sheet without DIMENSIONS gets one after its BOF: FreeXL's way of measuring
        // such a sheet itself loses memory.
        const QByteArray body = DimensionsBody(biff8, quint32(lastRow + 1), quint32(lastCol + 1));
        if (dims >= 0)
            patched.insert(dims, body);
        else
            insertAfter.insert(substreams.at(sh), body);
    }

    // The stream written anew; the sheet list then points at where each sheet's
    // first record went.
    QList<qsizetype> newAt(recs.size(), -1);
    out.stream.reserve(s.size());
    bool dropped = false;
    for (int k = 0; k < recs.size(); ++k) {
        const Rec& r = recs.at(k);
        if (drop.at(k) || (dropped && r.type == kContinue)) {
            dropped = true;
            continue;
        }
        dropped = false;
        newAt[k] = out.stream.size();
        const auto append = [&out](quint16 type, const QByteArray& body) {
            char head[4];
            qToLittleEndian(type, head);
            qToLittleEndian(quint16(body.size()), head + 2);
            out.stream.append(head, 4);
            out.stream.append(body);
        };
        append(r.type, patched.value(k, s.mid(r.body(), r.size)));
        if (insertAfter.contains(k)) append(kDimensions, insertAfter.value(k));
    }
    for (int sh = 0; sh < sheetRecords.size(); ++sh) {
        const qsizetype target = newAt.at(substreams.at(sh));
        qToLittleEndian(quint32(target),
                        out.stream.data() + newAt.at(sheetRecords.at(sh).record) + 4);
    }
    return out;
}

}  // namespace jxc
