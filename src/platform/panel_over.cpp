#include "panel_over.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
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

void PanelOver::place() {
    QRect box;
    if (under_) box = QRect(under_->mapTo(area_, QPoint(0, 0)), under_->size());
    const QSize wanted =
        panel_->sizeHint().expandedTo(panel_->minimumSize()).boundedTo(panel_->maximumSize());
    panel_->setGeometry(PanelPlace(side_, area_->rect(), wanted, box));
}

void PanelOver::makeRoomBelow() {
    QWidget* window = area_->window();
    window->adjustSize();
    if (QLayout* l = window->layout()) l->activate();
    if (!under_) return;
    const QRect box(under_->mapTo(window, QPoint(0, 0)), under_->size());
    const QSize wanted = panel_->sizeHint();
    const QSize room(wanted.width(), HeightToHangBelow(box, wanted.height()));
    if (room.expandedTo(window->size()) != window->size())
        window->resize(window->size().expandedTo(room));
}

bool PanelOver::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == panel_ && type == QEvent::Show) {
        place();
        panel_->raise();
    } else if (watched != panel_ && (type == QEvent::Resize || type == QEvent::Move) &&
               panel_->isVisible()) {
        place();
    }
    return false;
}

}  // namespace jxc
