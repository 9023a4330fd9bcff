#pragma once
// The sliding notice "系统提示": a small tool window that rises from the lower right
// corner of the screen's work area (clear of its edges, whole), stays about three
// seconds and sinks away, closing itself. It never blocks and never takes the focus
// from the caller.

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

class TF_Tips : public QWidget {
    Q_OBJECT
public:
    explicit TF_Tips(QWidget* parent = nullptr);

    QString tipMsg;  // the text to show, set by the caller before showing
    int Step = 1;    // 1 moving, 2 holding, 3 turning
    int speed = 2;   // pixels per tick
    QDateTime ShowBeginTime;

    // Timing: milliseconds between ticks, and how long the notice stays up.
    // Tests shorten them.
    void setTiming(int tickMs, int holdMs);

    // One tick of the rise and of the sink timer (public so tests can step them).
    void RiseTick();
    void SinkTick();
    bool rising() const;
    bool sinking() const;
    QString shownText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void Activate();

private:
    QRect workArea() const;
    void placeRightEdge();
    // How far the notice rises above the work area's bottom.
    int riseHeight() const;

    QLabel* lMsg;
    QTimer* TimerRise;
    QTimer* TimerSink;
    int holdMs_ = 3000;
    // The window that was active when the notice appeared; it keeps the focus.
    QPointer<QWidget> caller_;
};

extern TF_Tips* F_Tips;

namespace jxc {
// Shows a notice with that text without blocking, creating the window on first use.
// A notice still sliding starts again with the new text.
void ShowTip(const QString& message);
}  // namespace jxc
