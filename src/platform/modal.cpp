// Every window is shown through ShowModal, so this is where a window is fitted to the screen
// it opens on.
#include "modal.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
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

// What the window manager's frame adds to a window: as its platform window knows it (once
// shown, or at once on some platforms), else the largest frame of a window shown now.
QSize FrameExtra(QDialog* dialog) {
    const auto extra = [](const QWidget* w) {
        const QWindow* handle = w->windowHandle();
        if (!handle) return QSize();
        const QMargins m = handle->frameMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    };
    if (!dialog->windowHandle()) dialog->winId();  // creates its platform window
    QSize frame = extra(dialog);
    if (!frame.isNull()) return frame;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            frame = frame.expandedTo(extra(w));
    return frame;
}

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
    const QSize frame = FrameExtra(dialog);
    const QSize least = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
    QSize wanted = dialog->size();
    const QSize fitted = dialog->property(kFittedSize).toSize();
    if (fitted.isValid() && wanted == fitted)
        wanted = dialog->property(kMadeSize).toSize();
    else
        dialog->setProperty(kMadeSize, wanted);
    const QSize size = OpeningSize(wanted, least, area.size() - frame);
    if (size != dialog->size()) dialog->resize(size);
    dialog->setProperty(kFittedSize, size);
    // Qt centres a window nobody placed; one its caller placed stays within the area.
    if (dialog->testAttribute(Qt::WA_Moved)) {
        const QSize outer = size + frame;
        const int x = qMax(area.left(), qMin(dialog->x(), area.right() + 1 - outer.width()));
        const int y = qMax(area.top(), qMin(dialog->y(), area.bottom() + 1 - outer.height()));
        if (QPoint(x, y) != dialog->pos()) dialog->move(x, y);
    }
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
