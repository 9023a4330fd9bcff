/*
 * Draws the whole about box in its paint handler, with no child widgets, in text bands that fit
 * the fixed size set by the constructor, and ends the dialog on a left click.
 */
#include "about.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

// Stays null when a window is constructed: the constructor does not assign it.
TF_About* F_About = nullptr;

TF_About::TF_About(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_About"));
    setWindowTitle(QStringLiteral("关于软件"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(460, 260);
}

void TF_About::paintEvent(QPaintEvent*) {
    // The picture: the product's name and edition on a green field.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x3f, 0x8f, 0x4a));
    g.setColorAt(1.0, QColor(0x1f, 0x5a, 0x2c));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xe8, 0xf4, 0xe0));
    // drawRect reaches one pixel past the rectangle's width and height, hence 5 against 4: at 460
    // by 260 the outline runs from 4 to 455 across and 4 to 255 down.
    p.drawRect(rect().adjusted(4, 4, -5, -5));

    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2.0);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("Tarvex"));

    QFont text = font();
    text.setPointSizeF(text.pointSizeF() * 1.2);
    p.setFont(text);
    p.drawText(QRect(0, 105, width(), 40), Qt::AlignCenter,
               QStringLiteral("农资进销存管理系统  2012V1"));
    // Back to the unscaled widget font, or the hint would keep the 1.2 size.
    p.setFont(font());
    p.setPen(QColor(0xd0, 0xe8, 0xd0));
    p.drawText(QRect(0, height() - 60, width(), 40), Qt::AlignCenter,
               QStringLiteral("单击窗口或按Esc键关闭"));
}

void TF_About::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    BaseWindow::mousePressEvent(event);
}
