#include "basewindow.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace jxc {

BaseWindow::BaseWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void BaseWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Activate();
}

void BaseWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        if (mainButton_ && mainButton_->isEnabled() && mainButton_->isVisible())
            mainButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects, i.e. closes
}

}  // namespace jxc
