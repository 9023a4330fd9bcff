// Every window is shown through ShowModal, so this is where a window is fitted to the screen
// it opens on.
#include "modal.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWindow>
#include <optional>
#include <utility>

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

// The frame around a shown window as its platform window knows it now, when it can be trusted:
// none while the window manager has not framed the window, nor while its frame is out of step
// with the window (a side of less than nothing, seen on X11 while a resize is under way).
std::optional<QMargins> KnownFrame(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    if (!handle) return std::nullopt;
    const QMargins m = handle->frameMargins();
    if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    return m;
}

// What a frame of these margins adds to a window's size.
QSize Extent(const QMargins& m) {
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// What the window manager's frame adds to a window whose platform window knows it: once it is
// shown and framed (some platforms know it at once); nothing before.
QSize FrameOf(const QWidget* w) {
    const std::optional<QMargins> m = KnownFrame(w);
    return m ? Extent(*m) : QSize(0, 0);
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
    const QPoint at = FramePlace(dialog->pos(), dialog->size() + frame, area);
    if (at != dialog->pos()) dialog->move(at);
}

// Once the window manager has framed and placed the window shown, its frame is known for
// certain: where the window is larger than foreseen or its frame lies outside the area, it is
// fitted again, and the frame is remembered for the windows opened after. That moment is the
// window's first activation. The Move and Resize events before it are no sign: on X11 Qt handles
// those of its own requests late, with sizes from then and positions from now, while the
// manager frames the window; a window fitted on one of them was sent where it was not, which
// the manager then honoured, leaving its title bar above the screen. Once activated, the window
// is left where the operator puts it. A window system that frames no window leaves it as it is.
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
        if (event->type() == QEvent::WindowActivate) {
            done();
            fit();
        } else if (event->type() == QEvent::Hide) {
            done();
        }
        return false;
    }

private:
    void fit() {
        if (!dialog_->isVisible() || !Framed(dialog_)) return;
        const std::optional<QMargins> m = KnownFrame(dialog_);
        if (!m) return;  // not framed
        const QSize frame = Extent(*m);
        SeenFrame() = SeenFrame().expandedTo(frame);
        const QSize size = OpeningSize(dialog_->size(), LeastSize(dialog_), area_.size() - frame);
        dialog_->setProperty(kFittedSize, size);
        // Worked out on the window and its frame as the platform knows them both, not on pos(),
        // whose frame offset may be one taken before the frame was known.
        const QRect client = dialog_->geometry();
        const QPoint corner(m->left(), m->top());
        const QRect wanted(FramePlace(client.topLeft() - corner, size + frame, area_) + corner,
                           size);
        if (wanted == client) return;
        // Fitting is no placement by the caller: the window is centred again next time.
        const bool moved = dialog_->testAttribute(Qt::WA_Moved);
        dialog_->setGeometry(wanted);
        dialog_->setAttribute(Qt::WA_Moved, moved);
    }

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

ModalHandler SetModalHandler(ModalHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

int ShowModal(QDialog* dialog) {
    FitToScreen(dialog);
    if (handlerSlot()) return handlerSlot()(dialog);
    return dialog->exec();
}

}  // namespace jxc
