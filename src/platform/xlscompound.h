#pragma once
// The compound document (OLE2 structured storage) around an Excel 97-2003 workbook:
// finding the workbook stream in one, wherever the writing program put it, and
// laying one out around a stream the way Excel does.

#include <QByteArray>
#include <optional>

namespace jxc {

// The workbook stream of a compound document ("Workbook", or "Book" as Excel 5/95
// names it), read from regular sectors or from the mini stream alike. The root is
// recognised by its type, not its name, and every directory sector is searched.
// Nothing when the bytes are no compound document, hold no workbook stream, or
// their tables point outside the file or run in circles.
std::optional<QByteArray> ReadWorkbookStream(const QByteArray& file);

// A compound document holding the one stream "Workbook" with these bytes. Short
// streams are padded to 4096 bytes so that the stream always lies in regular
// sectors, as Excel writes it; readers that cannot follow the mini stream read it.
QByteArray WrapWorkbookStream(QByteArray workbook);

}  // namespace jxc
