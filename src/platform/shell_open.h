#pragma once
// Opening a file with the desktop's program for its kind, as the shell's "open" does: the
// import templates, the contract files, the help page. When no program takes the file (none
// is set for its kind, or the file is gone) the user is told which file it was and in which
// folder it lies, rather than nothing happening.

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace jxc {

// Opens the file; true when a program took it, otherwise false after the message.
bool OpenWithShell(const QString& path, QWidget* parent);
// The message for a file that could not be opened: its name, why, and its folder.
QString ShellOpenFailure(const QString& path);

// A link with that text which opens the file the path function names when it is clicked.
QLabel* NewShellLink(const QString& text, const QString& objectName, std::function<QString()> path,
                     QWidget* owner);

// The program that opens a file, true when it took it: the desktop's
// (QDesktopServices::openUrl), unless replaced (tests); an empty opener restores it.
using ShellOpener = std::function<bool(const QString& path)>;
void SetShellOpener(ShellOpener opener);

}  // namespace jxc
