/*
 * Gives the WaitCursor guard two functions that push and pop Qt's override cursor; both do nothing
 * unless the application object is a QGuiApplication.
 */
#include "waitcursor.h"

#include <QGuiApplication>

namespace jxc {

namespace {

void showWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void InstallWaitCursor() {
    WaitCursor::SetIndicator(&showWaitCursor, &restoreCursor);
}

}  // namespace jxc
