/*
 * Lays out the counter's modal unlock window: a centred heading, the current operator's name, the
 * password box and the unlock button inside one bordered frame. The constructor only arranges
 * widgets; lAdmin, tpwd and btnOK come from the base class LockWindow.
 */
#include "posxs_lock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_PosXs_Lock* F_PosXs_Lock = nullptr;

TF_PosXs_Lock::TF_PosXs_Lock(QWidget* parent) : LockWindow(parent) {
    setObjectName(QStringLiteral("F_PosXs_Lock"));
    setWindowTitle(QStringLiteral("解除锁定"));
    // Comes before the layout code, which places lAdmin, tpwd and btnOK.
    buildControls(QStringLiteral("解锁(F5)"));

    auto* title = new QLabel(QStringLiteral("解除锁定"), this);
    QFont bold = title->font();
    bold.setBold(true);
    // Scales the label's own font size, so the heading keeps its proportion to the other texts: 10
    // pt becomes 13 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    tpwd->setMinimumWidth(160);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("当前操作员："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(lAdmin, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("操作员密码："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(tpwd, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 16, 24, 16);
    inner->setSpacing(12);
    inner->addWidget(title);
    inner->addLayout(grid);
    inner->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}
