// Every window is shown through ShowModal, so this is where a window is fitted to the screen
// it opens on.
#include "modal.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include "window_fit_logic.h"

namespace jxc {

namespace {
ModalHandler& handlerSlot() {
    static ModalHandler h;
    return h;
}

// The size the window had before it was last fitted, and the size it was fitted to.
constexpr const char* kMadeSize = "jxcMadeSize";
constexpr const char* kFittedSize = "jxcFittedSize";

// The screen the window will open on, as the dialog places itself: its parent's, else the
// one under the pointer when there are several.
QScreen* OpeningScreen(const QDialog* dialog) {
    if (const QWidget* parent = dialog->parentWidget())
        if (QScreen* s = parent->window()->screen()) return s;
    if (QGuiApplication::screens().size() > 1)
        if (QScreen* s = QGuiApplication::screenAt(QCursor::pos())) return s;
    return dialog->screen();
}

// What the window manager's frame adds to a window whose platform window knows it: once it is
// shown and framed (some platforms know it at once).
QSize FrameOf(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    if (!handle) return {};
    const QMargins m = handle->frameMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// A maximized or full-screen window has no side borders: its frame tells nothing of others.
bool Framed(const QWidget* w) {
    return w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
           !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The largest frame seen around a window of the program.
QSize& SeenFrame() {
    static QSize frame(0, 0);
    return frame;
}

// The frame the window will have: its own, that of a window shown now or the largest seen.
QSize ForeseenFrame(QDialog* dialog) {
    if (!dialog->windowHandle()) dialog->winId();  // creates its platform window
    QSize frame = FrameOf(dialog).expandedTo(SeenFrame());
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible() && Framed(w)) frame = frame.expandedTo(FrameOf(w));
    return frame;
}

QSize LeastSize(const QDialog* dialog) {
    return dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
}

// The window at the size it opens at, from the size wanted, within the area less the frame.
void SizeWithin(QDialog* dialog, const QSize& wanted, const QRect& area, const QSize& frame) {
    const QSize size = OpeningSize(wanted, LeastSize(dialog), area.size() - frame);
    if (size != dialog->size()) dialog->resize(size);
    dialog->setProperty(kFittedSize, size);
}

// The window's frame moved within the area where it fits (a window's position is its frame's).
void PlaceWithin(QDialog* dialog, const QRect& area, const QSize& frame) {
    const QSize outer = dialog->size() + frame;
    const int x = qMax(area.left(), qMin(dialog->x(), area.right() + 1 - outer.width()));
    const int y = qMax(area.top(), qMin(dialog->y(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != dialog->pos()) dialog->move(x, y);
}

// Once the window manager has framed the window shown, its frame is known for certain: where
// it is larger than foreseen, the window is fitted again; and it is remembered for the windows
// opened after. A window system that frames no window leaves the window as it is.
class FramedFit : public QObject {
public:
    static constexpr const char* kName = "jxcFramedFit";

    FramedFit(QDialog* dialog, const QRect& area) : QObject(dialog), dialog_(dialog), area_(area) {
        setObjectName(QLatin1String(kName));
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_) return false;
        if (event->type() == QEvent::Hide) {
            done();
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   dialog_->isVisible()) {
            const QSize frame = FrameOf(dialog_);
            if (frame.isNull()) return false;  // not framed yet
            done();
            if (!Framed(dialog_)) return false;
            SeenFrame() = SeenFrame().expandedTo(frame);
            SizeWithin(dialog_, dialog_->size(), area_, frame);
            PlaceWithin(dialog_, area_, frame);
        }
        return false;
    }

private:
    void done() {
        dialog_->removeEventFilter(this);
        deleteLater();
    }

    QDialog* dialog_;
    QRect area_;
};

// Gives the window the size it opens at: the size it is made for (or was last given), within
// the available area of the screen it opens on less its frame, never below its least size; a
// window placed by its caller is kept within that area too. Shown again on a larger screen, a
// window that had to be made smaller takes the size it is made for again.
void FitToScreen(QDialog* dialog) {
    const QScreen* screen = OpeningScreen(dialog);
    if (!screen) return;
    dialog->ensurePolished();
    if (QLayout* layout = dialog->layout()) layout->activate();
    // A window never sized takes the size of its contents, as it would when shown.
    if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize frame = ForeseenFrame(dialog);
    QSize wanted = dialog->size();
    const QSize fitted = dialog->property(kFittedSize).toSize();
    if (fitted.isValid() && wanted == fitted)
        wanted = dialog->property(kMadeSize).toSize();
    else
        dialog->setProperty(kMadeSize, wanted);
    SizeWithin(dialog, wanted, area, frame);
    // Qt centres a window nobody placed; one its caller placed stays within the area.
    if (dialog->testAttribute(Qt::WA_Moved)) PlaceWithin(dialog, area, frame);
    delete dialog->findChild<FramedFit*>(QLatin1String(FramedFit::kName),
                                         Qt::FindDirectChildrenOnly);
    new FramedFit(dialog, area);
}
}  // namespace

void SetModalHandler(ModalHandler handler) {
    handlerSlot() = std::move(handler);
}

int ShowModal(QDialog* dialog) {
    FitToScreen(dialog);
    if (handlerSlot()) return handlerSlot()(dialog);
    return dialog->exec();
}

}  // namespace jxc
