/*
 * Lets the user pick goods for a purchase and carries them onto a bill. The filter boxes and the
 * sort button shape the SQL of the goods lists, opening a row leads to the price dialog, and the
 * picked lines wait in a scratch list until writeScratchToBill copies them to the receipt or the
 * pending bill. GoodsPickerDialog drives this and calls the overrides here. Dialogs are told their
 * context through globals: openMode, callerParam and callerTag are set just before a modal dialog
 * opens and cleared once it closes.
 */
#include "cgjh_add.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "cgjh_goods_add.h"
#include "cgjh_host.h"
#include "cgjh_lines_logic.h"
#include "cgjh_modi.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"

namespace jxc {

TF_Cgjh_Add* F_Cgjh_Add = nullptr;

TF_Cgjh_Add* EnsureCgjhAdd() {
    if (!F_Cgjh_Add) F_Cgjh_Add = new TF_Cgjh_Add;
    return F_Cgjh_Add;
}

// Each door fetches its dialog only when it is opened, so registering creates no dialog. Until
// this has run, the doors set here lead nowhere.
void RegisterCgjhLineDialogs() {
    PurchaseDoors::picker = [] { ShowModal(EnsureCgjhAdd()); };
    PurchaseDoors::lineEdit = [] { ShowModal(EnsureCgjhModi2()); };
    PurchaseDoors::pendingLineEdit = [] { ShowModal(EnsureCgjhModi()); };
    PurchaseDoors::quickGoods = [] { ShowModal(EnsureCgjhGoodsAdd()); };
    // The supplier card passes this door on when a quote is double-clicked.
    PurchaseDoors::priceDialog = [] { ShowModal(EnsureCgjhSele()); };
    const auto priceDialog = [] { ShowModal(EnsureCgjhSele()); };
    RegisterQuickGoodsFollowUp(QStringLiteral("cgjh"), priceDialog);
    // Must be the same text as kPickerMode, which the picker hands over as its newGoodsMode.
    RegisterQuickGoodsFollowUp(QStringLiteral("cgjh_add"), priceDialog);
}

namespace {

// One value with three uses: the mode for quick new goods, openMode for the price dialog and
// callerTag for the line edit. The receiving side has to compare against the same text.
const QString kPickerMode = QStringLiteral("cgjh_add");

GoodsPickerConfig PurchasePicker() {
    GoodsPickerConfig c;
    c.objectName = QStringLiteral("F_Cgjh_Add");
    c.title = QStringLiteral("增加商品(采购进货)");
    c.goodsGridName = QStringLiteral("GridGoodsJh");
    c.priceColumn = QStringLiteral("g_jj");
    c.priceCaption = QStringLiteral("参考进价");
    c.goodsQuery = QStringLiteral("Q_GoodsJh");
    c.recentQuery = QStringLiteral("Q_Zjjh");
    c.scratchPriceCaption = QStringLiteral("进价");
    c.newGoodsMode = kPickerMode;
    c.closeQuestion = QStringLiteral("当前单据还未保存，是否保存？");
    // Passed by address because the dialog is created once and reused: the picker can then read
    // the supplier that is current at that moment, not the one from its creation.
    c.partnerCode = &currentSupplierCode;
    return c;
}

const QString kSupplierOnly = QStringLiteral("只显示当前供货商的商品信息");

}  // namespace

TF_Cgjh_Add::TF_Cgjh_Add(QWidget* parent) : GoodsPickerDialog(PurchasePicker(), parent) {
    // Called here and not left to the base constructor, because virtual calls made during base
    // construction would not reach the overrides of this class.
    build();
}

void TF_Cgjh_Add::addFilters(QGroupBox* box, QHBoxLayout* row) {
    // Has to exist before addGoodsMenuItems, the SQL builders and resetFilters run, as they use
    // the pointer without a null check.
    supplierOnly_ = new QCheckBox(kSupplierOnly, box);
    supplierOnly_->setObjectName(QStringLiteral("ChkGhs"));
    sortButton_ = PickerButton(box, "BtnSort", QStringLiteral("按进货频率排序(&X)"));
    sortButton_->setCheckable(true);
    sortButton_->setChecked(true);
    row->addWidget(supplierOnly_);
    row->addWidget(sortButton_);
    // Hooked up after the sort button got its default state, so setting that default does not
    // cause a reload.
    reloadWhenToggled(supplierOnly_);
    reloadWhenToggled(sortButton_);
}

// The field names have to match the column aliases of RecentPurchasesSql. The grid is returned
// twice because no other widget wraps it on this page.
GoodsPickerDialog::RecentPage TF_Cgjh_Add::makeRecentPage(QTabWidget* tabs) {
    auto* recent = new DataGrid(tabs);
    recent->setObjectName(QStringLiteral("GridZjjh"));
    recent->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    recent->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    recent->addColumn(QStringLiteral("gl_sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    recent->addColumn(QStringLiteral("gl_dj"), QStringLiteral("单价"), 80, ColumnKind::Money(2));
    recent->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    recent->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    recent->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    recent->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("进货日期"), 90);
    return {recent, recent, QStringLiteral("最近进货")};
}

void TF_Cgjh_Add::addGoodsMenuItems(QMenu* menu) {
    // The popup's filter items follow the check boxes and the other way round.
    QCheckBox* warehouseOnly = warehouseOnlyBox();
    // Takes its text from the check box so that both read the same, with a menu shortcut added.
    QAction* warehouse = menu->addAction(QString(warehouseOnly->text() % QStringLiteral("(&Y)")));
    warehouse->setCheckable(true);
    QAction* supplier = menu->addAction(QString(kSupplierOnly % QStringLiteral("(&Z)")));
    supplier->setCheckable(true);
    // The links run both ways without looping, because toggled is emitted only on a real change.
    // Ticking the box checks the item, the item calls setChecked(true) on a box already ticked,
    // and it ends there.
    connect(warehouseOnly, &QCheckBox::toggled, warehouse, &QAction::setChecked);
    connect(warehouse, &QAction::toggled, warehouseOnly, &QCheckBox::setChecked);
    connect(supplierOnly_, &QCheckBox::toggled, supplier, &QAction::setChecked);
    connect(supplier, &QAction::toggled, supplierOnly_, &QCheckBox::setChecked);
}

// The sort button keeps its state, since it sets the order and hides nothing. Unticking the boxes
// also unticks the popup items through their links.
void TF_Cgjh_Add::resetFilters() {
    warehouseOnlyBox()->setChecked(false);
    supplierOnly_->setChecked(false);
}

namespace {

PickerListOptions listOptions(bool warehouseOnly, bool supplierOnly, const QString& ghsSn,
                              bool byFrequency) {
    PickerListOptions o;
    o.warehouseOnly = warehouseOnly;
    // The pending bill's when the 待审核 tab opened the picker, else the receipt's.
    o.ckSn = PurchaseDoors::lineWarehouseKey();
    o.supplierOnly = supplierOnly;
    // Handed over even when the filter is off; supplierOnly says whether it is to be applied.
    o.ghsSn = ghsSn;
    o.byFrequency = byFrequency;
    return o;
}

}  // namespace

// Reads the boxes at the moment of the call, so a reload after a toggle gets the new state. The
// values to bind go into params, to be used with the returned text.
QString TF_Cgjh_Add::goodsSql(Params* params) const {
    return PickerGoodsSql(listOptions(warehouseOnlyBox()->isChecked(), supplierOnly_->isChecked(),
                                      partnerSn(), sortButton_->isChecked()),
                          params);
}

QString TF_Cgjh_Add::classGoodsSql(const QString& classSn, Params* params) const {
    return PickerClassGoodsSql(
        listOptions(warehouseOnlyBox()->isChecked(), supplierOnly_->isChecked(), partnerSn(),
                    sortButton_->isChecked()),
        classSn, params);
}

// The parameter is unnamed because this statement has no placeholders. The warehouse and supplier
// boxes therefore do not narrow the recent purchases; only the sort button affects them.
QString TF_Cgjh_Add::recentSql(Params*) const {
    return RecentPurchasesSql(sortButton_->isChecked());
}

bool TF_Cgjh_Add::openPriceDialog(const DataGrid* grid, int row) {
    openMode = kPickerMode;
    currentGoodsCode = grid->value(row, QStringLiteral("g_sn")).toString();
    // The price dialog shows the total stock unless the list is the warehouse's.
    callerParam = warehouseOnlyBox()->isChecked() ? QString() : QStringLiteral("all");
    // Blocks until the dialog closes, which is why the globals can be cleared right after it. Left
    // set, they would carry over into the next opening from somewhere else.
    ShowModal(EnsureCgjhSele());
    callerParam.clear();
    openMode.clear();
    // Returned however the price dialog ended; its outcome is not examined here.
    return true;
}

void TF_Cgjh_Add::editScratchLine(qint64 id) {
    TF_Cgjh_Modi* modi = EnsureCgjhModi();
    // The dialog is shared and reused, so the id must be set before each opening or it would still
    // hold the line edited last. The same dialog serves pending lines too, and callerTag marks
    // this call as coming from the picker.
    modi->scratchLineId = id;
    callerTag = kPickerMode;
    ShowModal(modi);
    callerTag.clear();
}

bool TF_Cgjh_Add::writeScratchToBill() {
    if (lineEditMode == QLatin1String("1"))
        return ScratchToHostBill(PurchaseHost(), &ScratchToReceipt);
    if (lineEditMode == QLatin1String("2"))
        return ScratchToHostPending(PendingHost(), &ScratchToPending);
    // With any other mode nothing is copied, and the scratch list stays as it is.
    return false;
}

}  // namespace jxc
