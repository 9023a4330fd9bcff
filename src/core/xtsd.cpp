#include "xtsd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dberror.h"
#include "globals.h"
#include "prompt.h"
#include "session_logic.h"
#include "xtsd_logic.h"

TF_Xtsd* F_Xtsd = nullptr;

namespace jxc {

namespace {
// The picture's light blues, top and bottom, and the ink of the texts on it: a deep navy
// that reads on both (about 8:1 on the darker bottom).
const QColor kPictureTop(0xdd, 0xea, 0xf6);
const QColor kPictureBottom(0x9d, 0xbc, 0xdc);
const QColor kPictureInk(0x10, 0x26, 0x3f);
}  // namespace

LockWindow::LockWindow(QWidget* parent) : BaseWindow(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
}

void LockWindow::buildControls(const QString& buttonCaption) {
    lAdmin = new QLabel(this);
    lAdmin->setObjectName(QStringLiteral("lAdmin"));
    tpwd = new QLineEdit(this);
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(buttonCaption, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, &LockWindow::Unlock);
    setMainButton(btnOK);
}

void LockWindow::showPicture() {
    picture_ = true;
    // The window's own sheet outranks the skin's application sheet whatever its selectors.
    // Only the labels lying straight on the picture take its ink: the edit and the button
    // keep the skin's ground and colours, and a message box opened over the lock is a child
    // of the lock but keeps the skin's look.
    setStyleSheet(QStringLiteral("jxc--LockWindow > QLabel { color: %1; background: transparent; }")
                      .arg(kPictureInk.name()));
    update();
}

void LockWindow::paintEvent(QPaintEvent* event) {
    if (!picture_) {
        BaseWindow::paintEvent(event);
        return;
    }
    // The picture: a calm vertical gradient of light blues with a frame.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, kPictureTop);
    g.setColorAt(1.0, kPictureBottom);
    p.fillRect(rect(), g);
    p.setPen(QColor(0x4a, 0x6f, 0x96));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LockWindow::Activate() {
    try {
        // Another copy may have renamed him since the login.
        FollowLoggedInOperator();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    lAdmin->setText(curAdminName);
    tpwd->clear();
    tpwd->setFocus();
}

void LockWindow::Unlock() {
    UnlockResult result = UnlockResult::WrongPassword;
    try {
        result = UnlockWithPassword(tpwd->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (result == UnlockResult::Unlocked) {
        accept();
        return;
    }
    if (result == UnlockResult::OperatorGone) {
        // Nobody's password opens the screen of a deleted operator, and his copy could
        // write nothing more: it ends, so that an operator can log in again. He had
        // written nothing the deletion would have had to keep.
        Prompt::Info(OperatorGoneText(), this);
        // Leaves the event loop at once: closing the windows would ask questions the lock
        // does not let through.
        QCoreApplication::exit(0);
        return;
    }
    lAdmin->setText(curAdminName);
    Prompt::Info(QStringLiteral("用户密码错误，请重新输入！"), this);
    tpwd->clear();
    tpwd->setFocus();
}

void LockWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        BaseWindow::keyPressEvent(event);
        return;
    }
    event->accept();  // no other key does anything, Esc and Enter included
}

void LockWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // Alt+F4 and the like leave the screen locked
}

}  // namespace jxc

TF_Xtsd::TF_Xtsd(QWidget* parent) : LockWindow(parent) {
    setObjectName(QStringLiteral("F_Xtsd"));
    setWindowTitle(QStringLiteral("系统锁定"));
    buildControls(QStringLiteral("解    锁(F5)"));

    auto* title = new QLabel(QStringLiteral("系统已锁定"), this);
    title->setObjectName(QStringLiteral("lTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* hint = new QLabel(QStringLiteral("请输入当前操作员的密码解除锁定"), this);
    hint->setObjectName(QStringLiteral("lHint"));
    hint->setAlignment(Qt::AlignCenter);

    lAdmin->setAlignment(Qt::AlignCenter);
    QFont name = lAdmin->font();
    name.setBold(true);
    lAdmin->setFont(name);
    tpwd->setMinimumWidth(180);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(tpwd);
    row->addWidget(btnOK);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(lAdmin);
    layout->addWidget(hint);
    layout->addLayout(row);
    setMinimumSize(420, 240);
    showPicture();
}
