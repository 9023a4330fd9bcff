/*
 * Puts goods that a customer brings back onto an exchange, in two stages. The picker lists what
 * the customer has bought; each choice goes through the price dialog into a scratch list, and
 * confirming the picker turns that list into negative lines of the bill. The edit dialog serves
 * both stages, changing either a scratch row or a line already on the bill. The dialogs hand each
 * other goods, stock, customer and edit mode through shared globals, which must be set before
 * ShowModal and are read in Activate(). The bill itself is reached only through the registered
 * host.
 */
#include "xshh_lines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "line_dialog_logic.h"
#include "line_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "posting.h"
#include "prompt.h"
#include "split_bundle_door.h"
#include "spxs_lines_logic.h"
#include "spxs_sele.h"

namespace jxc {

namespace {
// Null until SetExchangeHost() is called. The pointer is only borrowed, nothing here deletes it,
// and the dialogs test it before each use.
ExchangeBillHost* g_exchangeHost = nullptr;
}  // namespace

ExchangeBillHost* ExchangeHost() {
    return g_exchangeHost;
}

void SetExchangeHost(ExchangeBillHost* host) {
    g_exchangeHost = host;
}

TF_Xshh_Sele* F_Xshh_Sele = nullptr;
TF_Xshh_Modi* F_Xshh_Modi = nullptr;

// Created on first use without a parent and then reused, so Activate() has to refill whatever an
// earlier showing left in the fields. The other Ensure functions here work the same way.
TF_Xshh_Sele* EnsureXshhSele() {
    if (!F_Xshh_Sele) F_Xshh_Sele = new TF_Xshh_Sele;
    return F_Xshh_Sele;
}

TF_Xshh_Modi* EnsureXshhModi() {
    if (!F_Xshh_Modi) F_Xshh_Modi = new TF_Xshh_Modi;
    return F_Xshh_Modi;
}

namespace {

const QString kReturnCaption = QStringLiteral("商品信息(销售换货-退回商品)");

}  // namespace

TF_Xshh_Sele::TF_Xshh_Sele(QWidget* parent)
    : LinePriceDialog(SalesPriceConfig(QStringLiteral("F_Xshh_Sele"), kReturnCaption, true),
                      parent) {
    fields_.addRow(fields_.caption(QStringLiteral("退货单价：")), fields_.priceBox(),
                   fields_.caption(QStringLiteral("数量：")), fields_.quantityBox());
    build();
}

// Takes the goods from currentGoodsCode and their stock as text from dialogResult, as
// TF_Xshh_Add::addSelected() leaves them. Text that is not a number shows a stock of 0. The entry
// starts at the preset sale price and quantity 1, with the focus on the quantity.
void TF_Xshh_Sele::Activate() {
    takeHandedPartner();
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);
    bool ok = false;
    const double stock = dialogResult.trimmed().toDouble(&ok);
    fields_.showGoods(g, MoneyText(ok ? stock : 0));
    fields_.setEntry(GoodsPresetSalePrice(code), 1);
    openRecords(code);
    fields_.focusQuantity();
}

void TF_Xshh_Sele::confirm() {
    double qty = 0;
    // The test is on the rounded quantity, so a tiny positive entry that rounds to 0 is refused
    // like 0 itself.
    if (!ReadNumber(fields_.quantityBox()->text(), NumberStyle::Plain, &qty) ||
        RoundMoney(qty) <= 0) {
        Prompt::Info(QStringLiteral("数量必须大于0，重新输入！"), this);
        return;
    }
    double price = 0;
    QString refusal = CheckNumber(qty, LineQuantityField());
    // Each check runs only while no refusal is set, so the operator sees the first problem alone.
    // The order matters as well: CheckLinePrice() fills price, which CheckLineAmount() then needs.
    // The factor 1 stands for a line without discount.
    if (refusal.isEmpty()) refusal = CheckLinePrice(fields_.priceBox()->text(), &price);
    if (refusal.isEmpty()) refusal = CheckLineAmount(price, 1, qty);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    if (fields_.goodsSn().isEmpty()) {
        Prompt::Info(QStringLiteral("该商品不存在！"), this);
        return;
    }
    // The quantity goes into the scratch list positive; it becomes negative only when the picker
    // writes the list to the bill.
    AddScratchLine(fields_.goodsSn(), price, qty);
    accept();
}

TF_Xshh_Modi::TF_Xshh_Modi(QWidget* parent) : LineEditDialog(parent) {
    setObjectName(QStringLiteral("F_Xshh_Modi"));
    setWindowTitle(kReturnCaption);
    addPriceRow(QStringLiteral("退货单价："), QString());
    build();
}

// Chooses the line to edit by lineEditMode and remembers in target_ where confirm() must write it
// back. The old target is cleared first, so a line from an earlier showing cannot be changed by
// mistake.
void TF_Xshh_Modi::Activate() {
    clearTarget();
    SalesLine line;
    double qty = 0;
    if (lineEditMode == QLatin1String("xshh_add")) {
        lineId_ = scratchLineId;
        line = ReadSalesScratchLine(lineId_);
        qty = line.qty;
        target_ = Target::Scratch;
    } else if (lineEditMode == QLatin1String("xshh") && ExchangeHost()) {
        billNo_ = ExchangeHost()->billNo();
        lineId_ = currentBillNo.toLongLong();
        line = ReadSalesWorkingLine(billNo_, lineId_);
        // Follows the bill's line only when it was found; a failed read leaves the earlier goods
        // code in place.
        if (line.found) currentGoodsCode = line.goodsSn;
        // Lines taken back are stored negative on the bill but edited as positive numbers: a
        // stored -3 is shown as 3. Scratch rows are positive already and need no change of sign.
        qty = -line.qty;
        target_ = Target::Working;
    }
    // With no line read there is nothing to write to, and confirm() then ends with a message
    // instead of an update.
    if (!line.found) target_ = Target::None;
    const QString ck = ExchangeHost() ? ExchangeHost()->warehouseKey() : QString();
    fields_.showGoods(ReadLineGoods(line.goodsSn),
                      line.found && ExchangeHost() ? GetStockQty(ck, line.goodsSn) : QString());
    fields_.setEntry(line.price, qty);
    fields_.focusQuantity();
}

// Checks the entry, then writes it to the line chosen in Activate(). Every refusal returns before
// accept(), so the dialog stays open with what was typed.
void TF_Xshh_Modi::confirm() {
    double qty = 0;
    const bool ok = ReadNumber(fields_.quantityBox()->text(), NumberStyle::Plain, &qty);
    // Rounded before the checks, so that they judge the same value that is written.
    qty = RoundMoney(qty);
    // A negative quantity would turn a taken-back line into one given out.
    if (!ok || qty < 0) {
        Prompt::Info(QStringLiteral("数量必须大于0，重新输入！"), this);
        return;
    }
    if (QString refusal = CheckNumber(qty, LineQuantityField()); !refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // Zero is let through if the operator agrees. The question comes after the range check, so it
    // is not asked about a number that would be refused anyway.
    if (qty == 0 && !Prompt::Ask(QStringLiteral("数量必须大于0?"), this)) return;
    double price = 0;
    QString refusal = CheckLinePrice(fields_.priceBox()->text(), &price);
    if (refusal.isEmpty()) refusal = CheckLineAmount(price, 1, qty);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // Stays false when there is no target or when the bill's line could not be updated; a scratch
    // update counts as done.
    bool written = false;
    if (target_ == Target::Scratch) {
        UpdateScratchLine(lineId_, price, qty);
        written = true;
    } else if (target_ == Target::Working) {
        written = UpdateReturnedLine(billNo_, lineId_, price, qty);
        // Only a change on the bill itself concerns the exchange window; a scratch row is not part
        // of the bill yet.
        if (written && ExchangeHost()) ExchangeHost()->linesChanged();
    }
    if (!written) {
        Prompt::Info(QStringLiteral("没有要修改的商品！"), this);
        return;
    }
    accept();
}

// --- the taken-back picker -------------------------------------------------------------

TF_Xshh_Add* F_Xshh_Add = nullptr;
TF_Xshh_Add2* F_Xshh_Add2 = nullptr;

TF_Xshh_Add2* EnsureXshhAdd2() {
    if (!F_Xshh_Add2) F_Xshh_Add2 = new TF_Xshh_Add2;
    return F_Xshh_Add2;
}

TF_Xshh_Add* EnsureXshhAdd() {
    if (!F_Xshh_Add) F_Xshh_Add = new TF_Xshh_Add;
    return F_Xshh_Add;
}

namespace {

// One name ties together the query the base class is given, the model the goods grid shows and the
// query Activate() opens. They must stay the same, or the grid would show no rows of the opened
// query.
const QString kBoughtQuery = QStringLiteral("Q_GoodsKhHZHh");
}  // namespace

TF_Xshh_Add::TF_Xshh_Add(QWidget* parent)
    : ScratchPickerDialog(
          {QStringLiteral("当前单据还未保存，是否保存？"), true, false, {kBoughtQuery}}, parent) {
    setObjectName(QStringLiteral("F_Xshh_Add"));
    setWindowTitle(QStringLiteral("增加商品(销售换货)"));
    resize(900, 600);
    auto* searchBox = new QGroupBox(QStringLiteral("查询商品列表"), this);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("EditSearch"));
    search_->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    QPushButton* add = PickerButton(searchBox, "BtnAdd", QStringLiteral("加入所选商品"));
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->addWidget(search_, 1);
    searchLayout->addWidget(add);

    goods_ = new DataGrid(this);
    goods_->setObjectName(QStringLiteral("GridGoodsKh"));
    goods_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    goods_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    goods_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    goods_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    goods_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    goods_->addColumn(QStringLiteral("g_jj"), QStringLiteral("参考进价"), 80, ColumnKind::Money(2));
    goods_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 80, ColumnKind::Money(2));
    goods_->addColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数"), 70,
                      ColumnKind::Quantity(2));
    // The grid is bound to the model once; the rows arrive later, each time Activate() opens the
    // query.
    goods_->setModel(F_DataModule->NamedQuery(kBoughtQuery));
    auto* goodsMenu = new QMenu(this);
    goodsMenu->addAction(QStringLiteral("选中此商品(&W)"), this, &TF_Xshh_Add::addSelected);
    frequencySort_ = AddSalesFrequencySort(goodsMenu, {goods_});
    goodsMenu->addSeparator();
    // The goods item of the current row to the split and bundle window, with the
    // exchange's warehouse; nothing while the list is empty.
    for (const auto& [text, mode] : {std::pair{"拆分(&Y)", "cf"}, std::pair{"捆绑(&Z)", "kb"}}) {
        QAction* a = goodsMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("pop_") + QLatin1String(mode));
        // Decided once, while the picker is built, so the door has to be set before the first
        // EnsureXshhAdd() for these items to be usable.
        a->setEnabled(bool(SplitBundleDoor::open));
        // mode is captured by value. It points to a string literal, so it stays valid after the
        // loop has ended.
        connect(a, &QAction::triggered, this, [this, mode] {
            const int row = CurrentOrFirstRow(goods_);
            if (row < 0 || !SplitBundleDoor::open) return;
            SplitBundleDoor::open(QLatin1String(mode),
                                  ValueText(goods_->value(row, QStringLiteral("g_sn"))),
                                  ExchangeHost() ? ExchangeHost()->warehouseKey() : QString());
        });
    }
    goods_->setContextMenu(goodsMenu);

    const ScratchPanel picked = makeScratchPanel(QStringLiteral("单价"), false, false);
    auto* scratchMenu = new QMenu(this);
    scratchMenu->addAction(QStringLiteral("修改(&X)"), this, &TF_Xshh_Add::modifyLine);
    scratchMenu->addAction(QStringLiteral("删除(&Y)"), this, &TF_Xshh_Add::deleteLine);
    scratchMenu->addAction(QStringLiteral("删除全部(&Z)"), this, &TF_Xshh_Add::deleteAll);
    scratchGrid()->setContextMenu(scratchMenu);
    LayOutPicker(this, searchBox, goods_, picked.box, false);

    connect(add, &QPushButton::clicked, this, &TF_Xshh_Add::addSelected);
    connect(goods_, &DataGrid::rowActivated, this, &TF_Xshh_Add::addSelected);
    connect(search_, &QLineEdit::textChanged, this, &TF_Xshh_Add::applySearch);
}

// Resets the reused picker and loads the goods of the customer now on the exchange. The scratch
// list is emptied before it is shown, so rows left from an earlier opening cannot reach this bill.
void TF_Xshh_Add::Activate() {
    // Clearing the text would otherwise run applySearch() on the rows of the previous customer;
    // the search is applied below, once the new rows are loaded.
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    goods_->clearFilter();
    frequencySort_->setChecked(false);
    ClearTempGoodsList();
    // The customer the exchange window handed over; the price dialog gets it handed on.
    customerSn_ = currentCustomerCode;
    Params p;
    // Fills p along with the SQL, so the two must be used together. Without a host the warehouse
    // key is empty.
    const QString sql = CustomerBoughtGoodsSql(
        customerSn_, ExchangeHost() ? ExchangeHost()->warehouseKey() : QString(), &p);
    F_DataModule->OpenNamedQuery(kBoughtQuery, sql, p);
    applySearch();
    reloadScratch();
}

void TF_Xshh_Add::applySearch() {
    ApplyGoodsSearch(goods_, search_->text());
}

// Hands the current row, or the first one if none is current, to the price dialog. The customer is
// set again from customerSn_ on each call, since the global may have changed while the picker was
// open.
void TF_Xshh_Add::addSelected() {
    const int row = CurrentOrFirstRow(goods_);
    if (row < 0) return;
    currentGoodsCode = goods_->value(row, QStringLiteral("g_sn")).toString();
    dialogResult = MoneyText(goods_->value(row, QStringLiteral("kc_sl")).toDouble());
    currentCustomerCode = customerSn_;
    ShowModal(EnsureXshhSele());
    // Cleared so that the stock text is not taken for a result by whatever reads dialogResult
    // next.
    dialogResult.clear();
    reloadScratch();
}

void TF_Xshh_Add::editScratchLine(qint64 id) {
    TF_Xshh_Modi* modi = EnsureXshhModi();
    modi->scratchLineId = id;
    // The mode is switched only while the edit dialog is shown. Left at "xshh_add", it would send
    // a later edit of a bill line to the scratch list.
    const QString saved = lineEditMode;
    lineEditMode = QStringLiteral("xshh_add");
    ShowModal(modi);
    lineEditMode = saved;
}

// Copies the scratch list to the bill, then has the window reload its lines and take the focus.
// The copy must come first, or the reload would miss the new lines. Returns false, with nothing
// written, when no exchange window is registered.
bool TF_Xshh_Add::writeScratchToBill() {
    ExchangeBillHost* host = ExchangeHost();
    if (!host) return false;
    ScratchToReturnedLines(host->billNo());
    host->linesChanged();
    host->focusHandler();
    return true;
}

}  // namespace jxc
