#include "basewindow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "datagrid.h"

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
    if (!event->spontaneous()) activateAfresh();
}

void BaseWindow::activateAfresh() {
    // The window's own lists, not those of the dialogs it holds: those open with their own
    // set-up.
    QList<QPointer<DataGrid>> grids;
    for (DataGrid* g : findChildren<DataGrid*>())
        if (g->window() == this) grids << g;
    const auto opening = [&grids](bool on) {
        for (const QPointer<DataGrid>& g : grids)
            if (g) g->setOpening(on);
    };
    opening(true);
    try {
        Activate();
    } catch (...) {
        opening(false);
        throw;
    }
    opening(false);
}

void BaseWindow::setVisible(bool visible) {
    // A dialog makes its first auto-default push button its default as it is shown, and a
    // focused one the default while it has the focus; either would be drawn as the button
    // Enter presses. Enter presses no button by default here, so none is an auto-default one.
    if (visible)
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->window() == this) b->setAutoDefault(false);
    QDialog::setVisible(visible);
}

namespace {
bool IsEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool Usable(const QAbstractButton* b) {
    return b && b->isVisible() && b->isEnabled();
}
}  // namespace

int BaseWindow::CaptionKey(const QString& caption) {
    static const QRegularExpression named(QStringLiteral("\\(F(\\d{1,2})\\)"));
    const QRegularExpressionMatch m = named.match(caption);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    return n >= 1 && n <= 12 ? Qt::Key_F1 + n - 1 : 0;
}

QAbstractButton* BaseWindow::captionButton(int key) const {
    // Of two shown buttons naming the key, the one nearer the focus (the list laid over the
    // window that the operator works in).
    const QWidget* focus = focusWidget();
    QAbstractButton* best = nullptr;
    int bestDepth = -1;
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        if (b->window() != this || !Usable(b) || CaptionKey(b->text()) != key) continue;
        int depth = 0;
        for (const QWidget* p = b->parentWidget(); p && p != this; p = p->parentWidget())
            if (focus && p->isAncestorOf(focus)) ++depth;
        if (depth > bestDepth) {
            best = b;
            bestDepth = depth;
        }
    }
    return best;
}

void BaseWindow::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        // Enter comes here from a box that has acted on it, or from a button with the focus.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        if (focused &&
            (qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused))) {
            if (Usable(focused)) focused->click();
        } else if (Usable(enterButton_)) {
            enterButton_->click();
        }
        event->accept();
        return;
    }
    if (!handlesKeys_ && (event->key() == Qt::Key_Escape ||
                          (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12))) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier && mainButton_) {
        if (Usable(mainButton_)) mainButton_->click();
        event->accept();
        return;
    }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 &&
        event->modifiers() == Qt::NoModifier) {
        if (QAbstractButton* b = captionButton(event->key())) {
            b->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);  // Esc rejects, i.e. closes
}

}  // namespace jxc
