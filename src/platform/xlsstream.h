#pragma once
// The records of a workbook stream (BIFF8, or BIFF5 as Excel 5/95 wrote it), checked
// and rewritten into the plain form every reader handles: FreeXL trusts record
// lengths and a sheet's declared size, so it is handed only streams whose records
// this code has walked.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace jxc {

// A sheet as the stream declares and holds it, in the workbook's sheet order.
struct WorkbookSheetInfo {
    QString name;              // as the sheet list holds it (8-bit names read as Latin-1)
    quint32 declaredRows = 0;  // the rows its DIMENSIONS record claims
    quint32 declaredColumns = 0;
    bool cellBeyondColumns = false;  // a cell lies right of the last column the format has
    // True when the sheet claims or holds more than the format's 65536 rows and
    // 256 columns.
    bool exceedsFormat() const;
};

struct PreparedWorkbook {
    // The stream rewritten: cells without a value left out (BLANK, MULBLANK, empty
    // LABEL), so are cells right of the format's last column and the index records;
    // each sheet's DIMENSIONS record set to the range its values occupy (added after
    // its BOF where it had none), the sheet offsets of the sheet list following; in the
    // texts (shared strings, LABEL cells, sheet names, formats) every surrogate without
    // its partner replaced by U+FFFD, which FreeXL would refuse the whole workbook for.
    QByteArray stream;
    QList<WorkbookSheetInfo> sheets;
};

// Nothing when the stream is damaged: a record running past the end or longer than
// the format allows, the sheets not following the workbook globals one by one in
// the order of the sheet list and where it points, a record too short
// for what it must hold, a string running past its record or the string table, a
// shared-string index past the table, a cell given twice, a second DIMENSIONS record
// or one after cells. Encrypted workbooks are refused as well.
std::optional<PreparedWorkbook> PrepareWorkbookStream(const QByteArray& stream);

}  // namespace jxc
