/*
 * Shows the short code of one goods item for editing and stores the changed text. The opener sets
 * goodsId first, because Activate reads the row by that id and save writes back to the same id.
 * After a save the goods list query is run again and the window closes as accepted; the exit
 * button rejects it and writes nothing.
 */
#include "spxxgl_jmmodi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodule.h"
#include "spxxgl.h"
#include "spxxgl_logic.h"

namespace jxc {

TF_Spxxgl_JmModi* F_Spxxgl_JmModi = nullptr;

TF_Spxxgl_JmModi::TF_Spxxgl_JmModi(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl_JmModi"));
    setWindowTitle(QStringLiteral("简码修改"));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("LabelName"));
    jm_ = new QLineEdit(this);
    jm_->setObjectName(QStringLiteral("EditJm"));
    jm_->setMaxLength(20);
    jm_->setValidator(NewGoodsSearchValidator(jm_));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品名称："), name_);
    form->addRow(QStringLiteral("名称简码："), jm_);
    auto* save = new QPushButton(QStringLiteral("保存(F5)"), this);
    save->setObjectName(QStringLiteral("BtnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("BtnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMainButton(save);
    connect(save, &QPushButton::clicked, this, &TF_Spxxgl_JmModi::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// ReadGoods uses a left join, so an item whose class is gone can still be edited here.
void TF_Spxxgl_JmModi::Activate() {
    if (const std::optional<GoodsRecord> g = ReadGoods(goodsId)) {
        name_->setText(g->name);
        jm_->setText(g->jm);
    }
}

void TF_Spxxgl_JmModi::save() {
    SaveGoodsShortCode(goodsId, jm_->text());
    // Runs Q_Goods again so that the catalogue shows the new code; the false argument leaves
    // barred goods out of the reopened list.
    OpenGoodsList(false);
    accept();
}

}  // namespace jxc
