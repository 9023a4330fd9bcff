#pragma once
// The program's file dialogs: every choice of a file to open or write, or of a folder, is
// made here. They are Qt's own dialog on every system, so they speak the program's language
// (application.h) rather than the system's: each folder and file is typed by the mime
// database's name for it in that language, and the detail view opens with its name, size,
// type and date columns whole. They are shown through ShowModal, so tests answer them.
// The kinds of file the dialogs list are named here, in Chinese, and nowhere else.

#include <QString>
#include <QStringList>

class QWidget;

namespace jxc {

enum class FileKind {
    Workbook,  // an Excel 97-2003 workbook: the imports and every export
    Backup,    // an account set's backup file, to restore from
    Contract,  // a contract's file, of whatever kind
};

// The filters the dialog offers for the kind, the first one chosen when it opens.
QStringList FileFilters(FileKind kind);

// An existing file to open; empty when cancelled.
QString ChooseOpenFile(QWidget* parent, FileKind kind, const QString& caption = {});
// A file to write; empty when cancelled. A name typed without the chosen filter's extension
// gets it before the dialog asks whether to replace an existing file, so the question and
// the path returned name the file that is written.
QString ChooseSaveFile(QWidget* parent, FileKind kind, const QString& caption = {});
// An existing folder, starting in start; empty when cancelled.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start = {});

// The path with the filter's first extension added when its name ends in none of the
// filter's extensions (dots and blanks at its end dropped first); unchanged for a filter
// without one ("所有文件 (*)").
QString WithFilterExtension(const QString& path, const QString& nameFilter);

}  // namespace jxc
