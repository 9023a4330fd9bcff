#pragma once
// The windows that the main window opens, by class name. A window is registered with
// a factory that creates it on first use through its window variable and hands back
// the same window afterwards; an entry of the main window whose window is not
// registered stays disabled.

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace jxc {

using WindowFactory = std::function<QDialog*()>;

void RegisterWindow(const QString& className, WindowFactory factory);
void UnregisterWindow(const QString& className);
bool IsWindowRegistered(const QString& className);
// The class names registered, sorted.
QStringList RegisteredWindowClasses();
// The window of that class (created by its factory when needed), or nullptr when the
// class is not registered.
QDialog* RegisteredWindow(const QString& className);

// Registers a window kept in its window variable: created on first use, reused after.
template <class W>
void RegisterKeptWindow(const QString& className, W*& variable) {
    RegisterWindow(className, [&variable]() -> QDialog* {
        if (!variable) variable = new W;
        return variable;
    });
}

// Registers every window of the program that the main window opens.
void RegisterProgramWindows();

}  // namespace jxc
