#pragma once
// The program's file dialogs: every choice of a file to open or write, or of a folder, is
// made here. They are Qt's own dialog on every system, so they speak the program's language
// (application.h) rather than the system's: each folder and file is typed by the mime
// database's name for it in that language, and the detail view opens with its name, size,
// type and date columns whole. They are shown through ShowModal, so tests answer them.

#include <QString>

class QWidget;

namespace jxc {

// An existing file to open; empty when cancelled. The filter as QFileDialog takes it.
QString ChooseOpenFile(QWidget* parent, const QString& caption = {}, const QString& filter = {});
// A file to write, the suffix added to a name typed without one; empty when cancelled.
QString ChooseSaveFile(QWidget* parent, const QString& caption = {}, const QString& filter = {},
                       const QString& suffix = {});
// An existing folder, starting in start; empty when cancelled.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start = {});

}  // namespace jxc
