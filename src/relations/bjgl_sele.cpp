/*
 * Lets the operator enter or change one quoted price while the goods item's details are shown.
 * QuotePriceDialog builds the window and handles the price box; its two subclasses choose the
 * starting price in Activate() and the place to write it in confirm(). showGoods() sets the
 * starting price and clears typed_, and readPrice() relies on both, so it has to run before a
 * price is confirmed. A DbError is shown to the operator, and after a failed write the dialog
 * stays open.
 */
#include "bjgl_sele.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dberror.h"
#include "globals.h"
#include "money_display.h"
#include "numbers_logic.h"
#include "prompt.h"

namespace jxc {

TF_Bjgl_Sele* F_Bjgl_Sele = nullptr;
TF_Bjgl_Modi* F_Bjgl_Modi = nullptr;

namespace {
QLabel* value(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(120);
    return l;
}
}  // namespace

QuotePriceDialog::QuotePriceDialog(const char* objectName, QWidget* parent) : BaseWindow(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QStringLiteral("报价商品信息"));
    auto* box = new QGroupBox(QStringLiteral("商品信息"));
    auto* grid = new QGridLayout(box);
    sn_ = value("lsn");
    name_ = value("lname");
    jj_ = value("ljj");
    sj_ = value("lsj");
    grid->addWidget(new QLabel(QStringLiteral("商品编号：")), 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("商品名称：")), 0, 2);
    grid->addWidget(name_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("预设进价：")), 1, 0);
    grid->addWidget(jj_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("预设售价：")), 1, 2);
    grid->addWidget(sj_, 1, 3);
    auto* priceRow = new QHBoxLayout;
    caption_ = new QLabel(QStringLiteral("我方报价："));
    caption_->setObjectName(QStringLiteral("lbj"));
    price_ = new QLineEdit;
    price_->setObjectName(QStringLiteral("tbj"));
    price_->setMaxLength(8 + 4);  // eight digits and the decimals
    priceRow->addWidget(caption_);
    priceRow->addWidget(price_);
    priceRow->addWidget(new QLabel(QStringLiteral("元")));
    priceRow->addStretch();
    auto* content = new QVBoxLayout;
    content->addWidget(box);
    content->addLayout(priceRow);
    layOutDialog(content, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                 QStringLiteral("退出(Esc)"));
    connect(mainButton(), &QAbstractButton::clicked, this, [this] { confirm(); });
    // textEdited fires for the operator's edits but not for setText(), so filling the box in
    // showGoods() does not count as typing; textChanged would break that.
    connect(price_, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void QuotePriceDialog::setPriceCaption(const QString& caption) {
    caption_->setText(caption);
}

void QuotePriceDialog::showGoods(const QString& goodsSn, double price) {
    const QuoteGoods g = ReadQuoteGoods(goodsSn);
    sn_->setText(g.sn);
    name_->setText(g.name);
    jj_->setText(MoneyDisplay(g.purchasePrice));
    sj_->setText(MoneyDisplay(g.salePrice));
    // The full price is kept beside the two decimals in the box: 12.3456 is displayed as 12.35,
    // and confirming without typing still hands on 12.3456.
    shown_ = price;
    typed_ = false;
    price_->setText(QString::number(price, 'f', 2));
    price_->selectAll();
    price_->setFocus();
}

bool QuotePriceDialog::readPrice(double* price) {
    if (!typed_) {
        *price = shown_;
        return true;
    }
    static const NumberField field{QStringLiteral("报价")};
    double v = 0;
    // QuotePriceRefusal runs only on text that parsed, since v holds no entered price otherwise.
    // On either refusal *price is not set and the caller must stop.
    QString refusal = ParseNumber(price_->text(), field, &v);
    if (refusal.isEmpty()) refusal = QuotePriceRefusal(v);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        price_->setFocus();
        return false;
    }
    *price = v;
    return true;
}

TF_Bjgl_Sele::TF_Bjgl_Sele(QWidget* parent) : QuotePriceDialog("F_Bjgl_Sele", parent) {}

void TF_Bjgl_Sele::Activate() {
    try {
        // The line is added for the goods item shown, whatever the shared code holds later.
        goods_ = currentGoodsCode;
        // The box starts at the preset sale price on both sides, and at 0.00 when the goods code
        // is not found.
        showGoods(goods_, ReadQuoteGoods(goods_).salePrice);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// accept() is reached only after the line is written, so a refused price or a database error
// leaves the entry in place for another try.
void TF_Bjgl_Sele::confirm() {
    double price = 0;
    if (!readPrice(&price)) return;
    try {
        AddQuoteLine(side, goods_, price);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    accept();
}

TF_Bjgl_Modi::TF_Bjgl_Modi(QWidget* parent) : QuotePriceDialog("F_Bjgl_Modi", parent) {}

void TF_Bjgl_Modi::Activate() {
    // The mode is copied at opening, so a later change of the shared openMode cannot send
    // confirm() to another table.
    mode_ = openMode;
    try {
        double price = 0;
        // rowId is an id in a different table per mode: the scratch list for "bjgl_add", supplier
        // quotes for "bjgl2", customer quotes for any other value.
        if (mode_ == QLatin1String("bjgl_add"))
            price = QuoteLinePrice(rowId);
        else if (mode_ == QLatin1String("bjgl2"))
            price = StoredQuotePrice(QuoteSide::Supplier, rowId);
        else
            price = StoredQuotePrice(QuoteSide::Customer, rowId);
        showGoods(currentGoodsCode, price);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Bjgl_Modi::confirm() {
    double price = 0;
    if (!readPrice(&price)) return;
    try {
        // This choice must mirror the one in Activate(); if the two drift apart, the price read
        // from one table is written to a row of another.
        if (mode_ == QLatin1String("bjgl_add"))
            SetQuoteLinePrice(rowId, price);
        else
            SetStoredQuotePrice(
                mode_ == QLatin1String("bjgl2") ? QuoteSide::Supplier : QuoteSide::Customer, rowId,
                price);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    accept();
}

}  // namespace jxc
