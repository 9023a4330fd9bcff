/*
 * Lists the named sale prices of one goods item and lets the user pick or edit one. The opener
 * sets goodsCode and priceTarget before showing the list; Activate creates missing price rows and
 * loads the grid, and confirm writes the chosen amount into the target box. Modify hands the id of
 * the current row to the second window, which reads the row, saves it through UpdateGoodsPrice and
 * returns to a reloaded list. The two windows share nothing but that id and the stored row.
 */
#include "spxxgl_price.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "modal.h"
#include "prompt.h"
#include "spxxgl.h"
#include "spxxgl_add.h"
#include "spxxgl_logic.h"

namespace jxc {

TF_Spxxgl_Price* F_Spxxgl_Price = nullptr;
TF_Spxxgl_Price_Modi* F_Spxxgl_Price_Modi = nullptr;

namespace {
const QString kMoneyFormat = QStringLiteral("￥,0.00;￥-,0.00");
}  // namespace

TF_Spxxgl_Price::TF_Spxxgl_Price(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Price"));
    setWindowTitle(QStringLiteral("商品售价列表"));
    resize(340, 300);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("GridPrice"));
    grid_->addColumn(QStringLiteral("gp_name"), QStringLiteral("售价名称"), 150);
    grid_->addColumn(QStringLiteral("gp_price"), QStringLiteral("售价"), 100,
                     ColumnKind::Money(2, kMoneyFormat));
    auto* modi = new QPushButton(QStringLiteral("修改"), this);
    modi->setObjectName(QStringLiteral("BtnModi"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("BtnExit"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {modi, exit, ok}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    setMainButton(ok);
    connect(modi, &QPushButton::clicked, this, &TF_Spxxgl_Price::modify);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &TF_Spxxgl_Price::confirm);
    // The row number from the signal is dropped because confirm() reads the grid's current row
    // itself, so activating a row and pressing the button take the same path.
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { confirm(); });
}

// The code is trimmed here exactly as in Activate; the rows are created and searched by that same
// text, and a difference would leave the list empty.
void TF_Spxxgl_Price::reload() {
    Params p;
    const QString sql = GoodsPricesSql(goodsCode.trimmed(), &p);
    grid_->setModel(F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrice"), sql, p));
}

void TF_Spxxgl_Price::Activate() {
    // A goods item seen for the first time gets its five named prices at 0, listed
    // straight away.
    EnsureGoodsPrices(goodsCode.trimmed());
    reload();
}

// With no current row the window stays open. priceTarget is a QPointer and turns null when its box
// is destroyed, in which case the window still closes as accepted but no text is set.
void TF_Spxxgl_Price::confirm() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    if (priceTarget)
        priceTarget->setText(MoneyText(grid_->value(row, QStringLiteral("gp_price")).toDouble()));
    accept();
}

void TF_Spxxgl_Price::modify() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The edit window is created on first use and then reused, so its priceId must be set again
    // before each showing for Activate to load the right row.
    if (!F_Spxxgl_Price_Modi) F_Spxxgl_Price_Modi = new TF_Spxxgl_Price_Modi(this);
    F_Spxxgl_Price_Modi->priceId = grid_->value(row, QStringLiteral("id")).toLongLong();
    ShowModal(F_Spxxgl_Price_Modi);
    // The list is read again whether the edit was saved or cancelled. Reloading gives the grid a
    // new result, so the edited row is then found by its id and not by its old row number.
    reload();
    grid_->locate(QStringLiteral("id"), F_Spxxgl_Price_Modi->priceId);
}

TF_Spxxgl_Price_Modi::TF_Spxxgl_Price_Modi(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Price_Modi"));
    setWindowTitle(QStringLiteral("修改售价"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EditName"));
    name_->setMaxLength(32);
    name_->setValidator(NewGoodsSearchValidator(name_));
    price_ = new QLineEdit(this);
    price_->setObjectName(QStringLiteral("EditPrice"));
    // The box limits the length but not the kind of characters; whether the text is a number is
    // decided in save().
    price_->setMaxLength(8);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称："), name_);
    form->addRow(QStringLiteral("价格："), price_);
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
    connect(save, &QPushButton::clicked, this, &TF_Spxxgl_Price_Modi::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads the stored values at each showing, so text left from an earlier edit is replaced when the
// row is found.
void TF_Spxxgl_Price_Modi::Activate() {
    if (const std::optional<GoodsPrice> p = ReadGoodsPrice(priceId)) {
        name_->setText(p->name);
        price_->setText(MoneyText(p->price));
    }
}

// Text that is no number becomes NaN and is refused by UpdateGoodsPrice, while an empty box counts
// as 0. After a refusal the window stays open with the typed text and the cursor in the price box,
// since the price is the one value that can be refused.
void TF_Spxxgl_Price_Modi::save() {
    const QString refusal = UpdateGoodsPrice(priceId, name_->text(),
                                             NumberOrNaN(price_->text(), GoodsNamedPriceField()));
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        price_->setFocus();
        return;
    }
    accept();
}

}  // namespace jxc
