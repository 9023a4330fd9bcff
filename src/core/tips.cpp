/*
 * Slides a notice up from the bottom of the work area, holds it and slides it down again, with two
 * timers taking turns. ShowTip stores the text and shows the window; showEvent notes the active
 * window and calls Activate, which sets text, position and Step and starts the rise timer.
 * RiseTick and SinkTick are small state machines over the same Step, so the two timers must not
 * run together. The window in F_Tips is kept and used again for the next notice.
 */
#include "tips.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

TF_Tips* F_Tips = nullptr;

namespace {
// The system timer's pace: the notice slides 100 pixels in under a second.
constexpr int kTickMs = 15;
constexpr int kClientWidth = 194;
constexpr int kClientHeight = 76;
constexpr int kRise = 100;
// The notice keeps clear of the work area's edges: it is a notice of this program, not
// part of the screen's frame.
constexpr int kEdgeMargin = 12;
}  // namespace

TF_Tips::TF_Tips(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("F_Tips"));
    setWindowTitle(QStringLiteral("系统提示"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    lMsg = new QLabel(panel);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    lMsg->setWordWrap(true);
    lMsg->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(6, 4, 6, 4);
    inner->addWidget(lMsg);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(panel);
    setFixedWidth(kClientWidth);
    setMinimumHeight(kClientHeight);

    TimerRise = new QTimer(this);
    TimerRise->setInterval(kTickMs);
    connect(TimerRise, &QTimer::timeout, this, &TF_Tips::RiseTick);
    TimerSink = new QTimer(this);
    TimerSink->setInterval(kTickMs);
    connect(TimerSink, &QTimer::timeout, this, &TF_Tips::SinkTick);
}

void TF_Tips::setTiming(int tickMs, int holdMs) {
    TimerRise->setInterval(tickMs);
    TimerSink->setInterval(tickMs);
    holdMs_ = holdMs;
}

bool TF_Tips::rising() const {
    return TimerRise->isActive();
}

bool TF_Tips::sinking() const {
    return TimerSink->isActive();
}

QString TF_Tips::shownText() const {
    return lMsg->text();
}

QRect TF_Tips::workArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TF_Tips::placeRightEdge() {
    const QRect area = workArea();
    move(area.x() + area.width() - frameGeometry().width() - kEdgeMargin, y());
}

// A frame 76 high gives 88, so the rise stays 100; one 120 high gives 132.
int TF_Tips::riseHeight() const {
    // A notice taller than the rise goes up until it shows whole.
    return qMax(kRise, frameGeometry().height() + kEdgeMargin);
}

void TF_Tips::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore, and must not restart
    // the slide.
    if (!event->spontaneous()) {
        QWidget* active = QApplication::activeWindow();
        // The notice is not kept as its own caller, or changeEvent would hand the activation back
        // to itself.
        caller_ = active == this ? nullptr : active;
        Activate();
    }
}

void TF_Tips::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Some platforms activate every new window despite the hints: hand the
    // activation straight back so the caller goes on typing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && caller_ &&
        caller_->isVisible())
        caller_->activateWindow();
}

void TF_Tips::Activate() {
    // A notice shown again while sinking would otherwise be moved by both timers.
    TimerSink->stop();
    // Windows keeps "\r\n" line breaks; the label wants plain "\n".
    QString text = tipMsg;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lMsg->setText(text);
    // The size must follow the new text before frameGeometry() is used for the position.
    adjustSize();
    setWindowOpacity(1.0);
    const QRect area = workArea();
    move(area.x() + area.width() - frameGeometry().width() - kEdgeMargin, area.y() + area.height());
    raise();
    Step = 1;
    speed = 2;
    TimerRise->start();
}

// Step 1 moves up, step 2 waits, step 3 hands over to the sink timer. With a work area from 0 to
// 768, a rise of 100 and speed 2, the top edge goes from 768 to 668 in 50 ticks.
void TF_Tips::RiseTick() {
    const QRect area = workArea();
    switch (Step) {
        case 1:
            move(x(), y() - speed);
            placeRightEdge();
            if (y() <= area.y() + area.height() - riseHeight()) {
                ShowBeginTime = QDateTime::currentDateTime();
                Step = 2;
            }
            break;
        case 2:
            // The hold is measured by the clock, so the timer's pace does not shorten it.
            if (ShowBeginTime.msecsTo(QDateTime::currentDateTime()) >= holdMs_) Step = 3;
            break;
        default:
            TimerRise->stop();
            TimerSink->start();
            // SinkTick goes on with the same Step and has to begin with its moving case.
            Step = 1;
            break;
    }
}

void TF_Tips::SinkTick() {
    const QRect area = workArea();
    switch (Step) {
        case 1:
            move(x(), y() + speed);
            placeRightEdge();
            if (y() >= area.y() + area.height()) {
                ShowBeginTime = QDateTime::currentDateTime();
                Step = 2;
            }
            break;
        case 2:
            Step = 3;
            break;
        default:
            TimerSink->stop();
            // The window is not set to delete itself on close, so F_Tips stays valid.
            close();
            break;
    }
}

namespace jxc {

// Showing a visible window sends no show event, and that event is what restarts the notice; hence
// the hide first.
void ShowTip(const QString& message) {
    if (!F_Tips) F_Tips = new TF_Tips;
    F_Tips->tipMsg = message;
    if (F_Tips->isVisible()) F_Tips->hide();  // a notice still sliding starts again from the bottom
    F_Tips->show();
}

}  // namespace jxc
