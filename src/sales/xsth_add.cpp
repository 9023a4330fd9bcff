/*
 * Sets up the shared goods picker for customer returns and ties it to the price dialog, the line
 * edit and the return being entered. The two SQL overrides supply its goods lists, a chosen row
 * goes to the price dialog, and the scratch lines are written to the host's bill. The dialogs take
 * their input from global variables, so these must be set before ShowModal and put back after it.
 */
#include "xsth_add.h"

#include <QLabel>

#include "bill_lines_logic.h"
#include "datagrid.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"
#include "settings.h"
#include "spxs_modi.h"
#include "spxs_sele.h"
#include "xsth_host.h"
#include "xsth_logic.h"

namespace jxc {

TF_Xsth_Add* F_Xsth_Add = nullptr;

TF_Xsth_Add* EnsureXsthAdd() {
    if (!F_Xsth_Add) F_Xsth_Add = new TF_Xsth_Add;
    return F_Xsth_Add;
}

namespace {

GoodsPickerConfig CustomerReturnPicker() {
    GoodsPickerConfig c;
    c.objectName = QStringLiteral("F_Xsth_Add");
    c.title = QStringLiteral("增加商品(销售退货)");
    c.searchHint = QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询");
    c.goodsGridName = QStringLiteral("GridGoodsTh");
    c.priceColumn = QStringLiteral("g_sj");
    c.priceCaption = QStringLiteral("预设售价");
    // Two tabs of goods and no recent goods.
    c.goodsQuery = QStringLiteral("Q_GoodsTh");
    c.classListQuery = QStringLiteral("Q_GoodsClassXsth");
    c.scratchPriceCaption = QStringLiteral("进价");
    c.warehouseFilter = false;
    c.closeQuestion = QStringLiteral("当前单据还未保存，是否保存？");
    // The address of the global is stored, not its text, so a customer chosen later is seen
    // through it.
    c.partnerCode = &currentCustomerCode;
    return c;
}

QString returnWarehouse() {
    return XsthDoors::host() ? XsthDoors::host()->warehouseKey() : QString();
}

}  // namespace

TF_Xsth_Add::TF_Xsth_Add(QWidget* parent) : GoodsPickerDialog(CustomerReturnPicker(), parent) {
    // Called here and not left to the base constructor, during which virtual calls would not yet
    // reach this class's overrides.
    build();
}

void TF_Xsth_Add::addFilters(QGroupBox*, QHBoxLayout*) {}

void TF_Xsth_Add::addGoodsMenuItems(QMenu*) {}

void TF_Xsth_Add::resetFilters() {}

QString TF_Xsth_Add::goodsSql(Params* params) const {
    return XsthPickerGoodsSql(FlagOn(returnSoldOnly), partnerSn(), returnWarehouse(), nullptr,
                              params);
}

QString TF_Xsth_Add::classGoodsSql(const QString& classSn, Params* params) const {
    return XsthPickerGoodsSql(FlagOn(returnSoldOnly), partnerSn(), returnWarehouse(), &classSn,
                              params);
}

bool TF_Xsth_Add::openPriceDialog(const DataGrid* grid, int row) {
    // No stock test: a return adds stock.
    TF_Spxs_Sele* sele = EnsureSpxsSele();
    openMode = QStringLiteral("xsth_add");
    currentGoodsCode = grid->value(row, QStringLiteral("g_sn")).toString();
    dialogResult = MoneyText(grid->value(row, QStringLiteral("kc_sl")).toDouble());
    // The price dialog is one shared window, so its own title is kept and restored once it closes.
    const QString title = sele->windowTitle();
    sele->setWindowTitle(QStringLiteral("增加商品(销售退货)"));
    ShowModal(sele);
    sele->setWindowTitle(title);
    openMode.clear();
    dialogResult.clear();
    return true;
}

void TF_Xsth_Add::editScratchLine(qint64 id) {
    TF_Spxs_Modi* modi = EnsureSpxsModi();
    modi->scratchLineId = id;
    // The line edit also serves the return window in mode "xsth", so the former mode is restored
    // rather than cleared.
    const QString saved = lineEditMode;
    lineEditMode = QStringLiteral("xsth_add");
    ShowModal(modi);
    lineEditMode = saved;
}

bool TF_Xsth_Add::writeScratchToBill() {
    return ScratchToHostBill(XsthDoors::host(), [](const QString& billNo) {
        return ScratchToBill(CustomerReturnKind(), billNo);
    });
}

}  // namespace jxc
