#pragma once
// How a print preview on show fits its toolbar and the screen: its whole toolbar in view, page
// setup and print at its end included, a zoom box that shows its figure, room to read a page.

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

namespace jxc::test {

struct PreviewFit {
    int actionsInView = 0;  // the toolbar's actions whose buttons lie whole within it
    QStringList faults;     // what does not fit, one line each
};

// Reads the preview as shown (call it after show()).
inline PreviewFit CheckPreviewFit(const QDialog* preview) {
    PreviewFit fit;
    auto* bar = preview->findChild<QToolBar*>();
    if (!bar) {
        fit.faults << QStringLiteral("no toolbar");
        return fit;
    }
    if (bar->width() > preview->width())
        fit.faults << QStringLiteral("toolbar %1 px wider than the preview's %2")
                          .arg(bar->width())
                          .arg(preview->width());
    for (QAction* a : bar->actions()) {
        QWidget* w = bar->widgetForAction(a);
        if (!w || !a->isVisible()) continue;
        if (!w->isVisible() || !bar->rect().contains(w->geometry()))
            fit.faults << QStringLiteral("\"%1\" not within the toolbar").arg(a->text());
        else
            ++fit.actionsInView;
    }
    // The overflow button of a toolbar too narrow for its actions.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button") && b->isVisible())
            fit.faults << QStringLiteral("overflow button shown");
    for (QComboBox* zoom : bar->findChildren<QComboBox*>()) {
        if (!zoom->lineEdit()) continue;
        const QString figure = QStringLiteral("100.0%");
        if (zoom->lineEdit()->width() < zoom->lineEdit()->fontMetrics().horizontalAdvance(figure))
            fit.faults << QStringLiteral("zoom box too narrow for %1").arg(figure);
    }
    // Tall enough to read a page (the screen's height where that is less), within the screen.
    const QRect screen = preview->screen()->availableGeometry();
    if (preview->height() < qMin(480, screen.height()))
        fit.faults << QStringLiteral("%1 x %2 px, too low to read")
                          .arg(preview->width())
                          .arg(preview->height());
    if (preview->width() > screen.width() || preview->height() > screen.height())
        fit.faults << QStringLiteral("%1 x %2 px, larger than the screen's %3 x %4")
                          .arg(preview->width())
                          .arg(preview->height())
                          .arg(screen.width())
                          .arg(screen.height());
    return fit;
}

}  // namespace jxc::test
