#include "cgjh_add.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "cgjh_goods_add.h"
#include "cgjh_host.h"
#include "cgjh_lines_logic.h"
#include "cgjh_modi.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "line_picker_support.h"
#include "modal.h"
#include "posting.h"
#include "prompt.h"

namespace jxc {

TF_Cgjh_Add* F_Cgjh_Add = nullptr;

TF_Cgjh_Add* EnsureCgjhAdd() {
    if (!F_Cgjh_Add) F_Cgjh_Add = new TF_Cgjh_Add;
    return F_Cgjh_Add;
}

void RegisterCgjhLineDialogs() {
    PurchaseDoors::picker = [] { ShowModal(EnsureCgjhAdd()); };
    PurchaseDoors::lineEdit = [] { ShowModal(EnsureCgjhModi2()); };
    PurchaseDoors::pendingLineEdit = [] { ShowModal(EnsureCgjhModi()); };
    PurchaseDoors::quickGoods = [] { ShowModal(EnsureCgjhGoodsAdd()); };
    PurchaseDoors::priceDialog = [] { ShowModal(EnsureCgjhSele()); };
    const auto priceDialog = [] { ShowModal(EnsureCgjhSele()); };
    RegisterQuickGoodsFollowUp(QStringLiteral("cgjh"), priceDialog);
    RegisterQuickGoodsFollowUp(QStringLiteral("cgjh_add"), priceDialog);
}

namespace {

const QString kGoodsQuery = QStringLiteral("Q_GoodsJh");
const QString kClassGoodsQuery = QStringLiteral("Q_Goods2");
const QString kRecentQuery = QStringLiteral("Q_Zjjh");
const QString kScratchQuery = QStringLiteral("Q_Tempspxf");
const QString kClassListQuery = QStringLiteral("ADOQueryGoodsClass2");
const QString kWarehouseOnly = QStringLiteral("只显示所选仓库的商品信息");
const QString kSupplierOnly = QStringLiteral("只显示当前供货商的商品信息");
}  // namespace

TF_Cgjh_Add::TF_Cgjh_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh_Add"));
    setWindowTitle(QStringLiteral("增加商品(采购进货)"));
    resize(960, 640);

    // Search and filters.
    auto* searchBox = new QGroupBox(QStringLiteral("查询商品列表"), this);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("EditSearch"));
    warehouseOnly_ = new QCheckBox(kWarehouseOnly, searchBox);
    warehouseOnly_->setObjectName(QStringLiteral("ChkCk"));
    supplierOnly_ = new QCheckBox(kSupplierOnly, searchBox);
    supplierOnly_->setObjectName(QStringLiteral("ChkGhs"));
    sortButton_ = PickerButton(searchBox, "BtnSort", QStringLiteral("按进货频率排序(&X)"));
    sortButton_->setCheckable(true);
    sortButton_->setChecked(true);
    QPushButton* addButton = PickerButton(searchBox, "BtnAdd", QStringLiteral("加入所选商品"));
    QPushButton* newButton = PickerButton(searchBox, "BtnNew", QStringLiteral("添加新商品"));
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询："), searchBox));
    searchLayout->addWidget(search_, 1);
    searchLayout->addWidget(warehouseOnly_);
    searchLayout->addWidget(supplierOnly_);
    searchLayout->addWidget(sortButton_);
    searchLayout->addWidget(addButton);
    searchLayout->addWidget(newButton);

    // The three goods lists.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabGoods"));
    goods_ = MakePickerGoodsGrid(tabs_, "GridGoodsJh", QStringLiteral("g_jj"),
                                 QStringLiteral("参考进价"));
    goods_->setModel(F_DataModule->NamedQuery(kGoodsQuery));
    tabs_->addTab(goods_, QStringLiteral("商品清单"));

    const PickerClassPage classPage = MakePickerClassPage(tabs_, kClassListQuery);
    classTabs_ = classPage.classTabs;
    tree_ = classPage.tree;
    classList_ = classPage.classList;
    classGoods_ = MakePickerGoodsGrid(classPage.page, "GridGoods2", QStringLiteral("g_jj"),
                                      QStringLiteral("参考进价"));
    classGoods_->setModel(F_DataModule->NamedQuery(kClassGoodsQuery));
    AddClassGoods(classPage, classGoods_);
    tabs_->addTab(classPage.page, QStringLiteral("商品列表"));

    recent_ = new DataGrid(tabs_);
    recent_->setObjectName(QStringLiteral("GridZjjh"));
    recent_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    recent_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    recent_->addColumn(QStringLiteral("gl_sl"), QStringLiteral("数量"), 70,
                       ColumnKind::Quantity(2));
    recent_->addColumn(QStringLiteral("gl_dj"), QStringLiteral("单价"), 80, ColumnKind::Money(2));
    recent_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    recent_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    recent_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    recent_->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("进货日期"), 90);
    recent_->setModel(F_DataModule->NamedQuery(kRecentQuery));
    tabs_->addTab(recent_, QStringLiteral("最近进货"));

    // The picked goods.
    const ScratchPanel picked = MakeScratchPanel(this, QStringLiteral("进价"), false, true);
    scratch_ = picked.grid;
    setMainButton(picked.ok);
    LayOutPicker(this, searchBox, tabs_, picked.box, true);

    // Menus.
    auto* goodsMenu = new QMenu(this);
    goodsMenu->setObjectName(QStringLiteral("PopupGoods"));
    goodsMenu->addAction(QStringLiteral("选中此商品(&V)"), this, &TF_Cgjh_Add::addSelected);
    goodsMenu->addAction(QStringLiteral("添加新商品(&W)"), this, &TF_Cgjh_Add::addNewGoods);
    goodsMenu->addSeparator();
    warehouseAction_ = goodsMenu->addAction(QString(kWarehouseOnly % QStringLiteral("(&Y)")));
    warehouseAction_->setCheckable(true);
    supplierAction_ = goodsMenu->addAction(QString(kSupplierOnly % QStringLiteral("(&Z)")));
    supplierAction_->setCheckable(true);
    for (DataGrid* g : {goods_, classGoods_, recent_}) g->setContextMenu(goodsMenu);
    auto* scratchMenu = new QMenu(this);
    scratchMenu->setObjectName(QStringLiteral("PopupTempspxf"));
    scratchMenu->addAction(QStringLiteral("修改(F9)"), this, &TF_Cgjh_Add::modifyLine);
    scratchMenu->addAction(QStringLiteral("删除(Del)"), this, &TF_Cgjh_Add::deleteLine);
    scratchMenu->addAction(QStringLiteral("删除全部(&Z)"), this, &TF_Cgjh_Add::deleteAll);
    scratch_->setContextMenu(scratchMenu);

    // Commands.
    connect(addButton, &QPushButton::clicked, this, &TF_Cgjh_Add::addSelected);
    connect(newButton, &QPushButton::clicked, this, &TF_Cgjh_Add::addNewGoods);
    connect(picked.modi, &QPushButton::clicked, this, &TF_Cgjh_Add::modifyLine);
    connect(picked.del, &QPushButton::clicked, this, &TF_Cgjh_Add::deleteLine);
    connect(picked.ok, &QPushButton::clicked, this, &TF_Cgjh_Add::confirm);
    connect(picked.cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (DataGrid* g : {goods_, classGoods_, recent_})
        connect(g, &DataGrid::rowActivated, this, &TF_Cgjh_Add::addSelected);
    connect(scratch_, &DataGrid::rowActivated, this, &TF_Cgjh_Add::modifyLine);

    // What rebuilds the lists.
    connect(warehouseOnly_, &QCheckBox::toggled, warehouseAction_, &QAction::setChecked);
    connect(warehouseAction_, &QAction::toggled, warehouseOnly_, &QCheckBox::setChecked);
    connect(supplierOnly_, &QCheckBox::toggled, supplierAction_, &QAction::setChecked);
    connect(supplierAction_, &QAction::toggled, supplierOnly_, &QCheckBox::setChecked);
    for (QCheckBox* box : {warehouseOnly_, supplierOnly_})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!activating_) reloadActive();
        });
    connect(sortButton_, &QPushButton::toggled, this, [this] {
        if (!activating_) reloadActive();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (!activating_) reloadActive();
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (activating_) return;
        takeTreeClass();
        reloadClassGoods();
    });
    auto classRow = [this] {
        if (activating_) return;
        takeGridClass();
        reloadClassGoods();
    };
    connect(classList_->view(), &QAbstractItemView::clicked, this, classRow);
    connect(classList_, &DataGrid::rowActivated, this, classRow);
    connect(search_, &QLineEdit::textChanged, this, &TF_Cgjh_Add::applySearch);
}

void TF_Cgjh_Add::Activate() {
    activating_ = true;
    tabs_->setCurrentIndex(0);
    classTabs_->setCurrentIndex(0);
    warehouseOnly_->setChecked(false);
    supplierOnly_->setChecked(false);
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    for (DataGrid* g : {goods_, classGoods_, recent_}) g->clearFilter();
    // Rows another picker or an import left behind are not this bill's.
    ClearTempGoodsList();
    reloadGoods();
    reloadScratch();
    ReloadPickerClasses(tree_, kClassListQuery, true);
    takeTreeClass();
    reloadClassGoods();
    reloadRecent();
    activating_ = false;
}

DataGrid* TF_Cgjh_Add::activeGrid() const {
    switch (tabs_->currentIndex()) {
        case 1:
            return classGoods_;
        case 2:
            return recent_;
        default:
            return goods_;
    }
}

void TF_Cgjh_Add::reloadActive() {
    switch (tabs_->currentIndex()) {
        case 1:
            reloadClassGoods();
            break;
        case 2:
            reloadRecent();
            break;
        default:
            reloadGoods();
            break;
    }
}

namespace {

PickerListOptions listOptions(bool warehouseOnly, bool supplierOnly, bool byFrequency) {
    PickerListOptions o;
    o.warehouseOnly = warehouseOnly;
    o.ckSn = PurchaseHost() ? PurchaseHost()->warehouseKey() : QString();
    o.supplierOnly = supplierOnly;
    o.ghsSn = currentSupplierCode;
    o.byFrequency = byFrequency;
    return o;
}

}  // namespace

void TF_Cgjh_Add::reloadGoods() {
    Params p;
    const QString sql =
        PickerGoodsSql(listOptions(warehouseOnly_->isChecked(), supplierOnly_->isChecked(),
                                   sortButton_->isChecked()),
                       &p);
    F_DataModule->OpenNamedQuery(kGoodsQuery, sql, p);
    applySearch();
}

void TF_Cgjh_Add::reloadClassGoods() {
    Params p;
    const QString sql =
        PickerClassGoodsSql(listOptions(warehouseOnly_->isChecked(), supplierOnly_->isChecked(),
                                        sortButton_->isChecked()),
                            classSn_, &p);
    F_DataModule->OpenNamedQuery(kClassGoodsQuery, sql, p);
    applySearch();
}

void TF_Cgjh_Add::reloadRecent() {
    F_DataModule->OpenNamedQuery(kRecentQuery, RecentPurchasesSql(sortButton_->isChecked()));
    applySearch();
}

void TF_Cgjh_Add::reloadScratch() {
    F_DataModule->OpenNamedQuery(kScratchQuery, ScratchListSql());
    SelectFirstRow(scratch_);
}

void TF_Cgjh_Add::applySearch() {
    ApplyGoodsSearch(activeGrid(), search_->text());
}

void TF_Cgjh_Add::takeTreeClass() {
    classSn_ = TreeClassSn(tree_);
}

void TF_Cgjh_Add::takeGridClass() {
    const int row = classList_->currentRow();
    if (row < 0) return;
    classSn_ = classList_->value(row, QStringLiteral("gc_sn")).toString();
}

void TF_Cgjh_Add::addSelected() {
    DataGrid* g = activeGrid();
    const int row = CurrentOrFirstRow(g);
    if (row < 0) return;
    openMode = QStringLiteral("cgjh_add");
    currentGoodsCode = g->value(row, QStringLiteral("g_sn")).toString();
    callerParam = warehouseOnly_->isChecked() ? QString() : QStringLiteral("all");
    ShowModal(EnsureCgjhSele());
    callerParam.clear();
    openMode.clear();
    reloadScratch();
}

void TF_Cgjh_Add::addNewGoods() {
    openMode = QStringLiteral("cgjh_add");
    ShowModal(EnsureCgjhGoodsAdd());
    openMode.clear();
    // A class or goods item may have been added.
    activating_ = true;
    ReloadPickerClasses(tree_, kClassListQuery, false);
    activating_ = false;
    takeTreeClass();
    reloadGoods();
    reloadClassGoods();
    reloadScratch();
}

void TF_Cgjh_Add::modifyLine() {
    const int row = CurrentOrFirstRow(scratch_);
    if (row < 0) return;
    TF_Cgjh_Modi* modi = EnsureCgjhModi();
    modi->scratchLineId = scratch_->value(row, QStringLiteral("id")).toLongLong();
    callerTag = QStringLiteral("cgjh_add");
    ShowModal(modi);
    callerTag.clear();
    reloadScratch();
}

void TF_Cgjh_Add::deleteLine() {
    if (AskDeleteScratchRow(scratch_, this)) reloadScratch();
}

void TF_Cgjh_Add::deleteAll() {
    if (AskDeleteAllScratch(scratch_, this)) reloadScratch();
}

namespace {

// Writes the scratch list onto the bill lineEditMode names; false when there is none.
bool writeScratch(QWidget* parent) {
    if (lineEditMode == QLatin1String("1")) {
        if (PurchaseBillHost* host = PurchaseHost()) {
            ScratchToReceipt(host->billNo());
            host->linesChanged();
            host->focusHandler();
            return true;
        }
    } else if (lineEditMode == QLatin1String("2")) {
        PendingPurchaseHost* host = PendingHost();
        if (host && !host->pendingBillNo().isEmpty()) {
            ScratchToPending(host->pendingBillNo());
            host->pendingLinesChanged();
            return true;
        }
    }
    Prompt::Info(QStringLiteral("没有可以加入商品的单据！"), parent);
    return false;
}

}  // namespace

bool TF_Cgjh_Add::confirm() {
    if (!writeScratch(this)) return false;
    confirming_ = true;
    accept();
    confirming_ = false;
    return true;
}

void TF_Cgjh_Add::done(int result) {
    if (!SettlePickedOnClose(
            confirming_, QStringLiteral("当前单据还未保存，是否保存？"),
            [this] { return writeScratch(this); }, &result, this))
        return;
    for (const QString& q :
         {kGoodsQuery, kClassGoodsQuery, kRecentQuery, kScratchQuery, kClassListQuery})
        F_DataModule->NamedQuery(q)->clear();
    BaseWindow::done(result);
}

void TF_Cgjh_Add::keyPressEvent(QKeyEvent* event) {
    if (HandlePickerKey(
            event, [this] { addSelected(); }, [this] { modifyLine(); }, [this] { deleteLine(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
