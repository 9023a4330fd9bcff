/*
 * Lets the clerk pick goods for a purchase return and enter price and quantity for each. A picked
 * item passes the stock check, goes through the price dialog and becomes a scratch row;
 * writeScratchToBill then moves the scratch rows onto the bill of the host window. The two dialogs
 * communicate through shared globals: currentGoodsCode must be set before the price dialog is
 * shown, since its Activate reads it. Both dialogs are created once and kept, so what they hold
 * outlasts a showing.
 */
#include "cgth_add.h"

#include <QLineEdit>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_lines_logic.h"
#include "cgjh_logic.h"
#include "cgjh_modi.h"
#include "cgjh_sele.h"
#include "cgth_host.h"
#include "cgth_window_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "line_logic.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"
#include "settings.h"

namespace jxc {

TF_Cgth_Add* F_Cgth_Add = nullptr;
TF_Cgth_Sele* F_Cgth_Sele = nullptr;

TF_Cgth_Add* EnsureCgthAdd() {
    if (!F_Cgth_Add) F_Cgth_Add = new TF_Cgth_Add;
    return F_Cgth_Add;
}

TF_Cgth_Sele* EnsureCgthSele() {
    if (!F_Cgth_Sele) F_Cgth_Sele = new TF_Cgth_Sele;
    return F_Cgth_Sele;
}

namespace {

GoodsPickerConfig ReturnPicker() {
    GoodsPickerConfig c;
    c.objectName = QStringLiteral("F_Cgth_Add");
    c.title = QStringLiteral("增加商品(采购退货)");
    c.searchHint = QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询");
    c.goodsGridName = QStringLiteral("GridGoodsTh");
    c.priceColumn = QStringLiteral("g_jj");
    c.priceCaption = QStringLiteral("参考进价");
    c.goodsQuery = QStringLiteral("Q_GoodsTh");
    c.recentQuery = QStringLiteral("Q_Zjjh");
    c.scratchPriceCaption = QStringLiteral("进价");
    c.warehouseFilter = false;
    c.closeQuestion = QStringLiteral("当前单据还未保存，是否保存？");
    // A pointer to the shared code, so the picker can follow a supplier chosen after it was built.
    c.partnerCode = &currentSupplierCode;
    return c;
}

// Takes over the purchase dialog's layout and replaces only its identity; the tag "th" makes the
// bill search work on this dialog's history list.
LinePriceConfig ReturnPrice() {
    LinePriceConfig c = PurchasePriceConfig();
    c.objectName = QStringLiteral("F_Cgth_Sele");
    c.title = QStringLiteral("商品信息(采购退货)");
    c.billSearchTag = QStringLiteral("th");
    return c;
}

}  // namespace

TF_Cgth_Add::TF_Cgth_Add(QWidget* parent) : GoodsPickerDialog(ReturnPicker(), parent) {
    // Called here because virtual calls made in the base constructor would not reach this class's
    // overrides.
    build();
}

// This picker adds no filters or menu items of its own, so resetFilters has nothing to reset
// either.
void TF_Cgth_Add::addFilters(QGroupBox*, QHBoxLayout*) {}

void TF_Cgth_Add::addGoodsMenuItems(QMenu*) {}

void TF_Cgth_Add::resetFilters() {}

QString TF_Cgth_Add::goodsSql(Params* params) const {
    // The null class pointer asks for goods of all classes; classGoodsSql passes one class
    // instead.
    return ReturnPickerGoodsSql(FlagOn(returnSuppliedOnly), partnerSn(), nullptr, params);
}

QString TF_Cgth_Add::classGoodsSql(const QString& classSn, Params* params) const {
    return ReturnPickerGoodsSql(FlagOn(returnSuppliedOnly), partnerSn(), &classSn, params);
}

// Judges the stock by the figure in the grid row; an empty cell counts as 0. False means the price
// dialog was not opened, while true is returned even if the clerk cancelled it.
bool TF_Cgth_Add::openPriceDialog(const DataGrid* grid, int row) {
    const double stock = grid->value(row, QStringLiteral("g_kc")).toDouble();
    if (!ReturnStockAllows(stock, allowZeroStock, costMethod)) {
        Prompt::Info(QStringLiteral("库存为零不能退货！"), this);
        return false;
    }
    openMode = QStringLiteral("2");
    currentGoodsCode = grid->value(row, QStringLiteral("g_sn")).toString();
    ShowModal(EnsureCgthSele());
    openMode.clear();
    return true;
}

void TF_Cgth_Add::editScratchLine(qint64 id) {
    TF_Cgjh_Modi* modi = EnsureCgjhModi();
    modi->scratchLineId = id;
    // The previous mode is put back afterwards, so the caller's own line edits keep theirs.
    const QString mode = lineEditMode;
    lineEditMode = QStringLiteral("6");
    ShowModal(modi);
    lineEditMode = mode;
}

bool TF_Cgth_Add::writeScratchToBill() {
    return ScratchToHostBill(ReturnDoors::host(), [](const QString& billNo) {
        return ScratchToBill(PurchaseReturnKind(), billNo);
    });
}

// --- price dialog ------------------------------------------------------------------------

TF_Cgth_Sele::TF_Cgth_Sele(QWidget* parent) : LinePriceDialog(ReturnPrice(), parent) {
    fields_.addRow(nullptr, nullptr, fields_.caption(QStringLiteral("退货单价：")),
                   fields_.priceBox());
    fields_.addRow(nullptr, nullptr, fields_.caption(QStringLiteral("数量：")),
                   fields_.quantityBox());
    build();
    // Set once at construction; Activate leaves the quantity alone.
    fields_.quantityBox()->setText(QStringLiteral("0"));
}

void TF_Cgth_Sele::Activate() {
    takeHandedPartner();
    // Copied once, so that goods, price and records all belong to the same item.
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);
    fields_.setPrice(ProposedPurchasePrice(code, purchasePriceMode));
    // The stock shown is the item's total.
    fields_.showGoods(g, QString());
    openRecords(code);
    // The quantity keeps the value of the previous entry.
    fields_.focusQuantity();
}

// A rejected entry or an empty goods code leaves the dialog open and writes nothing. Otherwise the
// scratch row is added first and the list read again, so the new row shows once the dialog closes.
void TF_Cgth_Sele::confirm() {
    double price = 0, qty = 0;
    if (!fields_.readEntry(&price, &qty)) return;
    const QString code = fields_.goodsSn();
    if (code.isEmpty()) {
        Prompt::Info(QStringLiteral("该商品不存在！"), this);
        return;
    }
    AddScratchLine(code, price, qty);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
    accept();
}

}  // namespace jxc
