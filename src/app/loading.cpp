/*
 * Shows a painted splash window and steps through its messages by a timer. Showing it sets step 1
 * and starts the timer; ticks at one, two and three seconds give the second text, the third text
 * and the closing with accept().
 */
#include "loading.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TF_Loading* F_Loading = nullptr;

TF_Loading::TF_Loading(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Loading"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog);
    setFixedSize(480, 280);

    lMsg_ = new QLabel(this);
    lMsg_->setObjectName(QStringLiteral("lMsg"));
    lMsg_->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(lMsg_);
    layout->setContentsMargins(24, 24, 24, 20);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, &TF_Loading::Timer1Timer);
}

QString TF_Loading::message() const { return lMsg_->text(); }

// Each showing starts again from step 1. Before the first one step_ is 0, and a tick then changes
// nothing.
void TF_Loading::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Timer1_->start(1000);
    lMsg_->setText(QStringLiteral("正在装载系统......"));
    step_ = 1;
}

// The step tells what the next tick will do, not what the last one did; the timer is stopped
// before closing.
void TF_Loading::Timer1Timer() {
    // Step 2 is tested before step 1, so each tick advances by exactly one step.
    if (step_ == 3) {
        Timer1_->stop();
        accept();
    } else if (step_ == 2) {
        lMsg_->setText(QStringLiteral("系统即将启动......"));
        step_ = 3;
    } else if (step_ == 1) {
        lMsg_->setText(QStringLiteral("正在设置环境参数......"));
        step_ = 2;
    }
}

// Ignored keys skip QDialog's own handling of Enter and Esc.
void TF_Loading::keyPressEvent(QKeyEvent* event) { event->ignore(); }

// Painted in code, background first, so that the titles lie on top of the gradient.
void TF_Loading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2e, 0x7d, 0x32));
    g.setColorAt(1, QColor(0x1b, 0x4d, 0x20));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 60, width(), 50), Qt::AlignCenter, QStringLiteral("Tarvex"));
    QFont sub = font();
    sub.setPointSize(15);
    p.setFont(sub);
    p.drawText(QRect(0, 115, width(), 36), Qt::AlignCenter, QStringLiteral("农资进销存管理系统"));
}
