#include "basewindow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

BaseWindow::BaseWindow(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

namespace {
QPushButton* namedButton(QBoxLayout* row, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}
}  // namespace

QPushButton* BaseWindow::layOutDialog(QLayout* content, const char* okName, const QString& okText,
                                      const char* closeName, const QString& closeText) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = namedButton(buttons, okName, okText);
    QPushButton* close = namedButton(buttons, closeName, closeText);
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(content);
    lay->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return ok;
}

QPushButton* BaseWindow::layOutDialog(QWidget* content, const char* okName, const QString& okText,
                                      const char* closeName, const QString& closeText) {
    auto* wrap = new QVBoxLayout;
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(content);
    return layOutDialog(wrap, okName, okText, closeName, closeText);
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
    if (event->key() == Qt::Key_Escape && !closesOnEsc_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc rejects, i.e. closes
}

}  // namespace jxc
