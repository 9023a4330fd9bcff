/*
 * Builds a search dialog and hands its controls over as one StockSearch. The supplier can be
 * picked from the hanging panel or typed; both ways end in supplier_, whose key is what search()
 * passes on. Typed text is resolved only by confirm(), so search() is meant to be read after the
 * dialog was accepted. Each opening empties the supplier box and reads the suppliers again, while
 * the comparison and quantity keep their last values.
 */
#include "kccx_cx.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "lookups.h"
#include "numbers_logic.h"
#include "panel_over.h"
#include "partner_kind.h"
#include "prompt.h"
#include "stock_window_support.h"
#include "taken_box_choice.h"

namespace jxc {

using namespace bill_window;

TF_Kccx_Cx* F_Kccx_Cx = nullptr;

TF_Kccx_Cx::TF_Kccx_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx_Cx"));
    setWindowTitle(QStringLiteral("查找"));
    auto* form = new QFormLayout;
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    form->addRow(QStringLiteral("仓库名称："), comCk_);
    tGhs_ = keyEdit("tGhs", 0);
    QPushButton* btnGhs = pickerButton("btnGhs");
    form->addRow(QStringLiteral("供货商："), editWithButton(tGhs_, btnGhs));
    form->addRow(QString(), new QLabel(QStringLiteral("查询此供货商所供商品的供货情况")));
    comKc_ = new QComboBox;
    comKc_->setObjectName(QStringLiteral("comKc"));
    // The first entry is empty, so no comparison is chosen until the user picks one; search()
    // hands over the operator as its text.
    comKc_->addItems({QString(), QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                      QStringLiteral("<>")});
    tkc_ = new QSpinBox;
    tkc_->setObjectName(QStringLiteral("tkc"));
    // The range reaches below zero so that a negative stock can be searched for.
    tkc_->setRange(-static_cast<int>(kQuantityLimit), static_cast<int>(kQuantityLimit));
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(comKc_);
    quantity->addWidget(tkc_, 1);
    form->addRow(QStringLiteral("库存量："), quantity);
    suppliers_ = MakeSupplierPanel(false, QStringLiteral("确定"), QStringLiteral("退出"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addStretch();
    connect(AddOkExitButtons(lay, this), &QPushButton::clicked, this, &TF_Kccx_Cx::confirm);
    supplier_.attach(tGhs_);
    // The supplier list hangs over the dialog from the supplier box; the dialog is as tall as
    // showing it there takes, the fields at its top.
    (new PanelOver(suppliers_.panel, this, PanelSide::Below, tGhs_))->makeRoomBelow();
    connect(btnGhs, &QPushButton::clicked, suppliers_.panel, &QWidget::show);
    // textEdited fires for typing only, so taking or clearing a supplier in code does not open the
    // panel again.
    connect(tGhs_, &QLineEdit::textEdited, this, [this](const QString& text) {
        suppliers_.panel->show();
        suppliers_.filterSuppliers(text);
    });
    connect(suppliers_.ok, &QPushButton::clicked, this, &TF_Kccx_Cx::pickSupplier);
}

void TF_Kccx_Cx::Activate() {
    supplier_.clear();
    tGhs_->setFocus();
    suppliers_.panel->hide();
    suppliers_.grid->clearFilter();
    FillWarehouseBox(comCk_);
    // If the suppliers cannot be read, the message is shown and the dialog stays usable for the
    // other fields.
    try {
        OpenGhsList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Kccx_Cx::pickSupplier() {
    // A filter that matches no supplier leaves no row to take; the box and the panel then stay as
    // they are.
    if (suppliers_.grid->rowCount() == 0) return;
    supplier_.take(CurrentText(suppliers_.grid, "ghs_sn"),
                   CurrentText(suppliers_.grid, "ghs_name"));
    suppliers_.panel->hide();
}

void TF_Kccx_Cx::confirm() {
    QString code;
    try {
        // Only a resolved box reaches accept(). A refusal puts the focus back for correction, and
        // a database error keeps the dialog open as well.
        if (!ResolveTakenBox(supplier_, PartnerKind::Supplier().lookup(), EmptyBox::MeansAll, this,
                             &code)) {
            tGhs_->setFocus();
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    suppliers_.panel->hide();
    accept();
}

StockSearch TF_Kccx_Cx::search() const {
    StockSearch s;
    s.warehouse = WarehouseKey(comCk_);
    s.supplierCode = supplier_.key();
    s.comparison = comKc_->currentText();
    s.quantity = tkc_->value();
    return s;
}

}  // namespace jxc
