/*
 * Takes the workbook stream out of an OLE compound document held in memory, and wraps a workbook
 * stream in a new document. Reading goes through the header, the FAT, the directory and then the
 * stream's own chain; each step relies on fields the one before has filled, so their order is
 * fixed. A table or chain that does not hold together gives nothing instead of partial data.
 * Writing works out the number of every sector first and then appends the sectors in exactly that
 * order.
 */
#include "xlscompound.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtEndian>

namespace jxc {

namespace {

// Markers that stand in place of a sector number. Only chainToEnd takes kEndOfChain as a proper
// end; chain stops by size instead.
constexpr quint32 kFreeSect = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD,
                  kDifSect = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;
constexpr int kDirEntrySize = 128;
constexpr int kMiniSector = 64;
// Streams shorter than this live in the mini stream.
constexpr int kMiniCutoff = 4096;
// Sectors of the documents this module writes.
constexpr int kSector = 512;

// The read checks no bounds: at must leave two bytes in b, and four for U32.
quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void AppendU16(QByteArray& b, quint16 v) {
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}
void AppendU32(QByteArray& b, quint32 v) {
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

// A compound document as read: its sector size, allocation tables and directory.
class CompoundReader {
public:
    // Only a reference is kept, so the file's bytes must outlive the reader.
    explicit CompoundReader(const QByteArray& file) : file_(file) {}

    std::optional<QByteArray> workbook() {
        if (!readHeader() || !readFat()) return std::nullopt;
        // No length is read for the directory, so its chain is followed to the end marker. Less
        // than one entry would leave no root to look at.
        const std::optional<QByteArray> dir = chainToEnd(fat_, firstDir_);
        if (!dir || dir->size() < kDirEntrySize) return std::nullopt;
        dir_ = *dir;
        // The root is the first entry, a storage of type 5, whatever its name.
        if (quint8(dir_.at(0x42)) != 5) return std::nullopt;
        const int entry = findWorkbookEntry();
        if (entry < 0) return std::nullopt;
        const qsizetype at = qsizetype(entry) * kDirEntrySize;
        const quint32 start = U32(dir_, at + 0x74);
        quint64 size = U32(dir_, at + 0x78);
        // The upper half of the size counts only in version 4; in version 3 it may hold leftovers.
        if (major_ == 4) size |= quint64(U32(dir_, at + 0x7C)) << 32;
        // A stream cannot be longer than its file; this also bounds the memory that chain reserves
        // for it.
        if (size > quint64(file_.size())) return std::nullopt;
        // With a cutoff of 4096, a stream of 4096 bytes is chained through the FAT and one of 4095
        // through the mini FAT.
        if (size >= miniCutoff_) return chain(fat_, start, qint64(size), false, {});

        // The mini stream: the root's stream cut into 64-byte sectors mapped by the
        // mini FAT.
        const quint32 rootStart = U32(dir_, 0x74);
        const quint32 rootSize = U32(dir_, 0x78);
        const std::optional<QByteArray> ministream = chain(fat_, rootStart, rootSize, false, {});
        const std::optional<QByteArray> miniFatBytes = chainToEnd(fat_, firstMiniFat_);
        if (!ministream || !miniFatBytes) return std::nullopt;
        QList<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes->size(); i += 4)
            miniFat.append(U32(*miniFatBytes, i));
        // Here start counts mini sectors, not file sectors: number 3 begins at byte 192 of the
        // mini stream.
        return chain(miniFat, start, qint64(size), true, *ministream);
    }

private:
    bool readHeader() {
        static const char kMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (file_.size() < 512 || !file_.startsWith(QByteArray(kMagic, 8))) return false;
        major_ = U16(file_, 0x1A);
        if (U16(file_, 0x1C) != 0xFFFE) return false;
        const quint16 shift = U16(file_, 0x1E);
        // Version 3 goes with 512-byte sectors (1 << 9), version 4 with 4096-byte ones (1 << 12).
        if (!((major_ == 3 && shift == 9) || (major_ == 4 && shift == 12))) return false;
        if (U16(file_, 0x20) != 6) return false;
        sectorSize_ = qsizetype(1) << shift;
        if (file_.size() <= sectorSize_) return false;
        // The header fills the first sector's place and is not counted; a part sector at the end
        // is. A file of 1300 bytes with 512-byte sectors has 788 after the header, so 2 sectors.
        sectorCount_ = quint32((file_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_);
        fatCount_ = U32(file_, 0x2C);
        firstDir_ = U32(file_, 0x30);
        miniCutoff_ = U32(file_, 0x38);
        firstMiniFat_ = U32(file_, 0x3C);
        firstDifat_ = U32(file_, 0x44);
        // A table cannot have more sectors than the file.
        return fatCount_ >= 1 && fatCount_ <= sectorCount_;
    }

    // The sector's bytes; a last sector cut short reads as if padded with zeros.
    QByteArray sector(quint32 s) const {
        // The + 1 steps over the header: sector 0 begins one sector size into the file.
        QByteArray bytes = file_.mid((qsizetype(s) + 1) * sectorSize_, sectorSize_);
        if (bytes.size() < sectorSize_) bytes.append(sectorSize_ - bytes.size(), '\0');
        return bytes;
    }

    bool readFat() {
        QList<quint32> fatSectors;
        for (int i = 0; i < kHeaderDifat && quint32(fatSectors.size()) < fatCount_; ++i)
            fatSectors.append(U32(file_, 0x4C + 4 * i));
        // Further FAT sector numbers in the DIFAT chain: each of its sectors ends with
        // the number of the next.
        quint32 difat = firstDifat_;
        // A 512-byte sector holds 127 FAT sector numbers, and its 128th field is the link to the
        // next.
        const int perDifat = int(sectorSize_ / 4) - 1;
        for (quint32 steps = 0; quint32(fatSectors.size()) < fatCount_; ++steps) {
            if (difat >= sectorCount_ || steps >= sectorCount_) return false;
            const QByteArray d = sector(difat);
            for (int i = 0; i < perDifat && quint32(fatSectors.size()) < fatCount_; ++i)
                fatSectors.append(U32(d, 4 * i));
            difat = U32(d, 4 * perDifat);
        }
        fat_.reserve(qsizetype(fatCount_) * (sectorSize_ / 4));
        // The order of fatSectors must be kept, as an entry's index in fat_ is the sector it maps:
        // with 512-byte sectors the third FAT sector maps sectors 256 to 383.
        for (quint32 s : fatSectors) {
            if (s >= sectorCount_) return false;
            const QByteArray bytes = sector(s);
            for (qsizetype i = 0; i < sectorSize_; i += 4) fat_.append(U32(bytes, i));
        }
        return true;
    }

    // The bytes of a chain of the given size, from the file's sectors or from the
    // mini stream; nothing when the chain leaves its table or comes round again.
    std::optional<QByteArray> chain(const QList<quint32>& table, quint32 start, qint64 size,
                                    bool mini, const QByteArray& ministream) const {
        const qsizetype unit = mini ? kMiniSector : sectorSize_;
        QByteArray out;
        out.reserve(size);
        QList<bool> seen(table.size(), false);
        // The size ends the loop, not the end marker, so a size of 0 gives an empty result without
        // looking at start. For 1000 bytes in 512-byte sectors the rounds add 512 and then 488.
        for (quint32 s = start; out.size() < size; s = table.at(s)) {
            if (s >= quint32(table.size()) || seen.at(s)) return std::nullopt;
            seen[s] = true;
            const qsizetype n = std::min<qsizetype>(unit, size - out.size());
            if (mini) {
                const qsizetype at = qsizetype(s) * kMiniSector;
                if (at + n > ministream.size()) return std::nullopt;
                out.append(ministream.constData() + at, n);
            } else {
                if (s >= sectorCount_) return std::nullopt;
                out.append(sector(s).left(n));
            }
        }
        return out;
    }

    // A chain whose size is not recorded, read up to its end marker.
    std::optional<QByteArray> chainToEnd(const QList<quint32>& table, quint32 start) const {
        QByteArray out;
        QList<bool> seen(table.size(), false);
        // A start that is already the end marker gives empty bytes, not a failure, so a document
        // without a mini FAT gets past this step.
        for (quint32 s = start; s != kEndOfChain; s = table.at(s)) {
            if (s >= quint32(table.size()) || s >= sectorCount_ || seen.at(s)) return std::nullopt;
            seen[s] = true;
            out.append(sector(s));
        }
        return out;
    }

    QString entryName(int entry) const {
        const qsizetype at = qsizetype(entry) * kDirEntrySize;
        // The length field counts bytes with the closing null, so "Workbook" has 18. The cap keeps
        // a larger value within the 64 bytes of the name field.
        const int bytes = std::min<int>(U16(dir_, at + 0x40), 64);
        QString name;
        for (int i = 0; i + 1 < bytes; i += 2) {
            const ushort c = U16(dir_, at + i);
            if (c == 0) break;
            name.append(QChar(c));
        }
        return name;
    }

    // The workbook stream among the root's children (not inside a storage below,
    // where an embedded workbook would lie).
    int findWorkbookEntry() const {
        // The children of a storage form a binary tree, linked left at 0x44 and right at 0x48. The
        // whole tree is walked, so the result does not depend on its being sorted; the child link
        // at 0x4C is followed for the root alone.
        const int entries = int(dir_.size() / kDirEntrySize);
        int workbook = -1, book = -1;
        QList<quint32> pending{U32(dir_, 0x4C)};
        QSet<quint32> seen;
        while (!pending.isEmpty()) {
            const quint32 e = pending.takeLast();
            if (e == kNoStream) continue;
            // Entry 0 is the root and cannot be its own child. Such a link, one beyond the
            // directory or one met twice means a damaged tree, and without the last check a loop
            // would never end.
            if (e == 0 || e >= quint32(entries) || seen.contains(e)) return -1;
            seen.insert(e);
            const qsizetype at = qsizetype(e) * kDirEntrySize;
            pending.append(U32(dir_, at + 0x44));
            pending.append(U32(dir_, at + 0x48));
            // Only streams (type 2) can match. The siblings are queued before this test, so
            // passing over a storage does not lose them.
            if (quint8(dir_.at(at + 0x42)) != 2) continue;
            const QString name = entryName(int(e));
            if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0)
                workbook = int(e);
            else if (name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
                book = int(e);
        }
        // Where both names are present "Workbook" wins, in whatever order the walk met them.
        return workbook >= 0 ? workbook : book;
    }

    const QByteArray& file_;
    quint16 major_ = 0;
    qsizetype sectorSize_ = 512;
    quint32 sectorCount_ = 0;
    quint32 fatCount_ = 0;
    quint32 firstDir_ = 0;
    quint32 miniCutoff_ = kMiniCutoff;
    quint32 firstMiniFat_ = kEndOfChain;
    quint32 firstDifat_ = kEndOfChain;
    QList<quint32> fat_;
    QByteArray dir_;
};

// Builds one entry of exactly kDirEntrySize bytes. The name may have at most 31 characters, to
// leave room for its closing null. Both sibling links are empty, so a storage written this way has
// a single child.
QByteArray DirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    for (int i = 0; i < 32; ++i) AppendU16(e, i < name.size() ? name.at(i).unicode() : 0);
    AppendU16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(1));  // black
    AppendU32(e, kNoStream);
    AppendU32(e, kNoStream);
    AppendU32(e, child);
    e.append(16, '\0');  // CLSID
    AppendU32(e, 0);     // state bits
    e.append(16, '\0');  // creation and modification times
    AppendU32(e, start);
    AppendU32(e, size);
    AppendU32(e, 0);
    return e;
}

}  // namespace

std::optional<QByteArray> ReadWorkbookStream(const QByteArray& file) {
    return CompoundReader(file).workbook();
}

QByteArray WrapWorkbookStream(QByteArray workbook) {
    // A stream below the cutoff would have to live in a mini stream, which is not written here, so
    // a short one is filled up with zeros. The directory records the padded size, and reading the
    // document back returns the zeros too.
    if (workbook.size() < kMiniCutoff) workbook.append(kMiniCutoff - workbook.size(), '\0');
    if (workbook.size() % kSector) workbook.append(kSector - workbook.size() % kSector, '\0');
    const quint32 wbSectors = quint32(workbook.size() / kSector);

    // Enough FAT sectors to map every sector, including the FAT and DIFAT sectors.
    quint32 fatSectors = 1, difatSectors = 0;
    // FAT sectors must map themselves as well, so adding some can call for more; the loop repeats
    // until the count suffices. With 127 workbook sectors, one FAT sector makes 129 in all, which
    // needs 2; then 130 still fit in 2.
    for (;;) {
        difatSectors = fatSectors <= 109 ? 0 : (fatSectors - 109 + 126) / 127;
        const quint32 total = wbSectors + 1 + fatSectors + difatSectors;
        const quint32 need = (total + 127) / 128;
        if (need <= fatSectors) break;
        fatSectors = need;
    }
    const quint32 dirSector = wbSectors;
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    // Each FAT sector has 128 entries; those past the last sector in use stay marked free.
    QList<quint32> fat(fatSectors * 128, kFreeSect);
    for (quint32 i = 0; i < wbSectors; ++i) fat[i] = i + 1 < wbSectors ? i + 1 : kEndOfChain;
    fat[dirSector] = kEndOfChain;
    for (quint32 i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSect;
    for (quint32 i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifSect;

    QByteArray out;
    out.reserve(kSector * qsizetype(wbSectors + 2 + fatSectors + difatSectors));
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    AppendU16(out, 0x003E);
    AppendU16(out, 0x0003);
    AppendU16(out, 0xFFFE);
    AppendU16(out, 9);  // 512-byte sectors
    AppendU16(out, 6);  // 64-byte mini sectors
    out.append(6, '\0');
    AppendU32(out, 0);  // directory sector count (version 3)
    AppendU32(out, fatSectors);
    AppendU32(out, dirSector);
    AppendU32(out, 0);
    AppendU32(out, kMiniCutoff);
    AppendU32(out, kEndOfChain);  // no mini FAT
    AppendU32(out, 0);
    // The header itself lists up to 109 FAT sectors; DIFAT sectors exist only from the 110th on.
    AppendU32(out, difatSectors ? firstDifat : kEndOfChain);
    AppendU32(out, difatSectors);
    for (quint32 i = 0; i < 109; ++i) AppendU32(out, i < fatSectors ? firstFat + i : kFreeSect);

    // From here on the order must match the numbers given out above: workbook from sector 0, then
    // directory, FAT and DIFAT.
    out.append(workbook);
    out.append(DirEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0));
    // This is entry 1, which the root names as its child; its chain starts at sector 0.
    out.append(DirEntry(QStringLiteral("Workbook"), 2, kNoStream, 0, quint32(workbook.size())));
    // Two unused entries fill the directory's 512-byte sector (4 x 128); without them the FAT
    // would not begin on a sector boundary.
    out.append(DirEntry(QString(), 0, kNoStream, 0, 0));
    out.append(DirEntry(QString(), 0, kNoStream, 0, 0));
    for (quint32 v : fat) AppendU32(out, v);
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (quint32 i = 0; i < 127; ++i) {
            // Goes on where the header's list stops: the first DIFAT sector starts with FAT sector
            // 109, the second with 236.
            const quint32 index = 109 + d * 127 + i;
            AppendU32(out, index < fatSectors ? firstFat + index : kFreeSect);
        }
        AppendU32(out, d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }
    return out;
}

}  // namespace jxc
