#include "panel_over.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

namespace jxc {

PanelOver::PanelOver(QWidget* panel, QWidget* area, PanelSide side, QWidget* under)
    : QObject(panel), panel_(panel), area_(area), side_(side) {
    const bool shown = !panel->isHidden();
    panel->setParent(area);  // out of any layout; a widget given a parent is hidden
    panel->setAutoFillBackground(true);
    // Over other controls a panel reads as one by its edge.
    if (auto* frame = qobject_cast<QFrame*>(panel); frame && frame->frameShape() == QFrame::NoFrame)
        frame->setFrameShape(QFrame::StyledPanel);
    panel->installEventFilter(this);
    area->installEventFilter(this);
    setUnder(under);
    if (shown) panel->show();
}

void PanelOver::setUnder(QWidget* under) {
    if (under_) under_->removeEventFilter(this);
    under_ = under;
    if (under_) under_->installEventFilter(this);
    if (panel_->isVisible()) place();
}

void PanelOver::setExitButton(QAbstractButton* exit) {
    exit_ = exit;
    watchWindow();
}

void PanelOver::watchWindow() {
    // The area may be put into its window after the panel was made: looked at again as the
    // panel shows.
    QWidget* window = area_->window();
    if (!exit_ || window == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    window_->installEventFilter(this);
}

QSize PanelOver::wantedSize() const {
    QSize wanted =
        panel_->sizeHint().expandedTo(panel_->minimumSize()).boundedTo(panel_->maximumSize());
    // The panel grows by what its widest list lacks to show every column beside its
    // vertical scroll bar; the list's own share of the panel's width is its hint.
    int lacking = 0;
    const auto views = panel_->findChildren<QTableView*>();
    for (const QTableView* view : views) {
        if (!view->isVisibleTo(panel_)) continue;
        const int columns = view->horizontalHeader()->length();
        const int rowHeader = view->verticalHeader()->isVisibleTo(view)
                                  ? view->verticalHeader()->sizeHint().width()
                                  : 0;
        const int scroll = view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                               ? 0
                               : view->verticalScrollBar()->sizeHint().width();
        const int needed = columns + rowHeader + scroll + 2 * view->frameWidth();
        const int given = view->sizeHint().expandedTo(view->minimumSize()).width();
        lacking = qMax(lacking, needed - given);
    }
    wanted.rwidth() += lacking;
    return wanted;
}

void PanelOver::place() {
    QRect box;
    if (under_) box = QRect(under_->mapTo(area_, QPoint(0, 0)), under_->size());
    panel_->setGeometry(PanelPlace(side_, area_->rect(), wantedSize(), box));
}

void PanelOver::makeRoomBelow() {
    QWidget* window = area_->window();
    window->adjustSize();
    if (QLayout* l = window->layout()) l->activate();
    if (!under_) return;
    const QRect box(under_->mapTo(window, QPoint(0, 0)), under_->size());
    const QSize wanted = wantedSize();
    const QSize room(wanted.width(), HeightToHangBelow(box, wanted.height()));
    if (room.expandedTo(window->size()) != window->size())
        window->resize(window->size().expandedTo(room));
}

bool PanelOver::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == panel_ && type == QEvent::Show) {
        place();
        panel_->raise();
        watchWindow();
    } else if (watched == panel_ && type == QEvent::Hide && panel_->isHidden()) {
        // Put away with the focus inside: Qt would pass it on along the tab chain (to a
        // button or a tab bar); it goes back to the box the panel opened from.
        QWidget* focus = QApplication::focusWidget();
        if (under_ && focus && panel_->isAncestorOf(focus) && under_->isVisible() &&
            under_->isEnabled() && under_->focusPolicy() != Qt::NoFocus)
            under_->setFocus(Qt::OtherFocusReason);
    } else if (watched != panel_) {
        if (watched == window_ && type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && exit_ &&
                !panel_->isHidden()) {
                key->accept();
                exit_->click();
                return true;
            }
        }
        if ((type == QEvent::Resize || type == QEvent::Move) && panel_->isVisible()) place();
    }
    return false;
}

}  // namespace jxc
