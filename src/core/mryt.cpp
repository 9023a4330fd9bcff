/*
 * Builds the tip window and ties its buttons to the tip routines of mryt_logic. Activate starts a
 * showing with the tip picked for today, and the two move buttons look up a neighbour of
 * currentId_. All three paths end in showTip, which remembers the id, records the tip as shown
 * last and puts up its text. The start-up switch is read in Activate and written back with each
 * tip and on closing.
 */
#include "mryt.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "mryt_logic.h"

// Starts as null, and the constructor does not set it.
TF_Mryt* F_Mryt = nullptr;

using namespace jxc;

namespace {

// The window's picture: a light bulb drawn in code.
QPixmap BulbPicture() {
    QPixmap pix(64, 64);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x80, 0x10), 2));
    p.setBrush(QColor(0xff, 0xd8, 0x4a));
    // The bulb spans x 14 to 50 and y 6 to 42; the base below starts at y 42 and is centred on the
    // same x, 32.
    p.drawEllipse(QRectF(14, 6, 36, 36));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.drawRect(QRectF(24, 42, 16, 12));
    p.drawLine(QPointF(24, 46), QPointF(40, 46));
    p.drawLine(QPointF(24, 50), QPointF(40, 50));
    return pix;
}

}  // namespace

TF_Mryt::TF_Mryt(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Mryt"));
    setWindowTitle(QStringLiteral("每日一贴"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(BulbPicture());
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* group = new QGroupBox(QStringLiteral("操作提示"), this);
    lMsg = new QLabel(group);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    lMsg->setWordWrap(true);
    lMsg->setFixedWidth(290);
    lMsg->setMinimumHeight(110);
    lMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lMsg);

    // The box is not filled here, and toggling it stores nothing by itself: Activate loads it,
    // showTip and reject save it.
    chkDisp = new QCheckBox(QStringLiteral("启动时显示"), this);
    chkDisp->setObjectName(QStringLiteral("chkDisp"));
    btnPrev = new QPushButton(QStringLiteral("上一贴"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnNext = new QPushButton(QStringLiteral("下一贴"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    // The stretch factor gives extra width to the tip's group, not to the picture.
    top->addWidget(group, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkDisp);
    bottom->addStretch();
    bottom->addWidget(btnPrev);
    bottom->addWidget(btnNext);
    bottom->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(btnNext, &QPushButton::clicked, this, &TF_Mryt::ShowNext);
    connect(btnPrev, &QPushButton::clicked, this, &TF_Mryt::ShowPrevious);
    // reject is virtual, so this button also runs the override that stores the switch.
    connect(btnExit, &QPushButton::clicked, this, &TF_Mryt::reject);
}

void TF_Mryt::Activate() {
    currentId_ = QStringLiteral("0");
    // This has to come before showTip, which writes the box back: with the box still unticked, a
    // stored "1" would be overwritten with "0".
    chkDisp->setChecked(TipAtStartupOn());
    const DailyTip tip = PickTipOfTheDay(QDate::currentDate());
    showTip(tip.id, tip.text);
}

void TF_Mryt::ShowNext() {
    const DailyTip tip = NextTip(currentId_);
    showTip(tip.id, tip.text);
}

void TF_Mryt::ShowPrevious() {
    const DailyTip tip = PreviousTip(currentId_);
    showTip(tip.id, tip.text);
}

// When the table has no tips, id is "0" and text is empty, so the label is simply cleared.
void TF_Mryt::showTip(const QString& id, const QString& text) {
    currentId_ = id;
    MarkTipShown(id, QDate::currentDate());
    SaveTipAtStartup(chkDisp->isChecked());
    lMsg->setText(text);
}

// If storing throws, BaseWindow::reject is not reached.
void TF_Mryt::reject() {
    SaveTipAtStartup(chkDisp->isChecked());
    BaseWindow::reject();
}
