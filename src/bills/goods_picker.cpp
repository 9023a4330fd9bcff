/*
 * Lists goods in two or three tabs, opens the price dialog for the chosen row and reloads the
 * picked goods when it reports success. The subclass's hooks supply the statements and filters; a
 * reload reopens the list's named query and then applies the search text to the active grid.
 * build() must have run before Activate, which resets controls and lists for a showing while
 * activating_ keeps their signals from reloading. The partner is copied at opening and written
 * back to the shared code before another window opens.
 */
#include "goods_picker.h"

#include <QCheckBox>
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
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "globals.h"
#include "goodsclass.h"
#include "line_logic.h"
#include "line_picker_support.h"
#include "modal.h"
#include "posting.h"
#include "prompt.h"

namespace jxc {

namespace {
const QString kClassGoodsQuery = QStringLiteral("Q_Goods2");

// The named queries of the picker's lists, emptied when it closes: only those it has.
QStringList PickerQueries(const GoodsPickerConfig& c) {
    QStringList queries = {c.goodsQuery, kClassGoodsQuery, c.classListQuery};
    if (!c.recentQuery.isEmpty()) queries << c.recentQuery;
    return queries;
}
}  // namespace

// The base class is initialised before config_, so it reads config while it is still whole. After
// the move only config_ may be used.
GoodsPickerDialog::GoodsPickerDialog(GoodsPickerConfig config, QWidget* parent)
    : ScratchPickerDialog({config.closeQuestion, config.f8Adds, true, PickerQueries(config)},
                          parent),
      config_(std::move(config)) {
    setObjectName(config_.objectName);
    setWindowTitle(config_.title);
    resize(960, 640);
}

// The order of the steps matters: recent_ must be set before goodsGrids() is walked for menus and
// signals, and the scratch panel must exist before its grid gets a menu.
void GoodsPickerDialog::build() {
    // Search and filters.
    auto* searchBox = new QGroupBox(QStringLiteral("查询商品列表"), this);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("EditSearch"));
    if (!config_.searchHint.isEmpty()) search_->setPlaceholderText(config_.searchHint);
    warehouseOnly_ = new QCheckBox(QStringLiteral("只显示所选仓库的商品信息"), searchBox);
    warehouseOnly_->setObjectName(QStringLiteral("ChkCk"));
    // Hidden rather than left out when the kind has no such filter, so the connection made further
    // down needs no null test.
    warehouseOnly_->setVisible(config_.warehouseFilter);
    // The search and its commands in one row, the filters below it: the filters of a
    // kind never squeeze the search box.
    search_->setMinimumWidth(240);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询："), searchBox));
    searchRow->addWidget(search_, 1);
    QPushButton* addButton = PickerButton(searchBox, "BtnAdd", QStringLiteral("加入所选商品"));
    QPushButton* newButton = PickerButton(searchBox, "BtnNew", QStringLiteral("添加新商品"));
    searchRow->addWidget(addButton);
    searchRow->addWidget(newButton);
    newButton->setVisible(!config_.newGoodsMode.isEmpty());
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(warehouseOnly_);
    addFilters(searchBox, filterRow);
    filterRow->addStretch();
    auto* searchLayout = new QVBoxLayout(searchBox);
    searchLayout->addLayout(searchRow);
    searchLayout->addLayout(filterRow);

    // The three goods lists.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabGoods"));
    // The Latin-1 text is a temporary, so the name pointer is valid only during this call.
    goods_ = MakePickerGoodsGrid(tabs_, config_.goodsGridName.toLatin1().constData(),
                                 config_.priceColumn, config_.priceCaption);
    // The grid is bound to its named query once; the reload methods only reopen that query with a
    // new statement.
    goods_->setModel(F_DataModule->NamedQuery(config_.goodsQuery));
    tabs_->addTab(goods_, QStringLiteral("商品清单"));

    const PickerClassPage classPage = MakePickerClassPage(tabs_, config_.classListQuery);
    classTabs_ = classPage.classTabs;
    tree_ = classPage.tree;
    classList_ = classPage.classList;
    classGoods_ = MakePickerGoodsGrid(classPage.page, "GridGoods2", config_.priceColumn,
                                      config_.priceCaption);
    classGoods_->setModel(F_DataModule->NamedQuery(kClassGoodsQuery));
    AddClassGoods(classPage, classGoods_);
    tabs_->addTab(classPage.page, QStringLiteral("商品列表"));

    const RecentPage recent = makeRecentPage(tabs_);
    recent_ = recent.grid;
    // A null grid means the kind has no recent goods: no third tab is added, and goodsGrids()
    // leaves it out.
    if (recent_) {
        recent_->setModel(F_DataModule->NamedQuery(config_.recentQuery));
        tabs_->addTab(recent.page, recent.caption);
    }

    // The picked goods.
    const ScratchPanel picked =
        makeScratchPanel(config_.scratchPriceCaption, config_.scratchDiscount, true);
    LayOutPicker(this, searchBox, tabs_, picked.box, true);

    // Menus.
    auto* goodsMenu = new QMenu(this);
    goodsMenu->setObjectName(QStringLiteral("PopupGoods"));
    goodsMenu->addAction(QStringLiteral("选中此商品(&V)"), this, &GoodsPickerDialog::addSelected);
    if (!config_.newGoodsMode.isEmpty()) {
        goodsMenu->addAction(QStringLiteral("添加新商品(&W)"), this,
                             &GoodsPickerDialog::addNewGoods);
        goodsMenu->addSeparator();
    }
    addGoodsMenuItems(goodsMenu);
    // One menu can serve all the goods grids because addSelected works on the active tab's grid.
    for (DataGrid* g : goodsGrids()) g->setContextMenu(goodsMenu);
    auto* scratchMenu = new QMenu(this);
    scratchMenu->setObjectName(QStringLiteral("PopupTempspxf"));
    scratchMenu->addAction(QStringLiteral("修改(F9)"), this, &GoodsPickerDialog::modifyLine);
    scratchMenu->addAction(QStringLiteral("删除(Del)"), this, &GoodsPickerDialog::deleteLine);
    scratchMenu->addAction(QStringLiteral("删除全部(&Z)"), this, &GoodsPickerDialog::deleteAll);
    scratchGrid()->setContextMenu(scratchMenu);

    // Commands.
    connect(addButton, &QPushButton::clicked, this, &GoodsPickerDialog::addSelected);
    connect(newButton, &QPushButton::clicked, this, &GoodsPickerDialog::addNewGoods);
    for (DataGrid* g : goodsGrids())
        connect(g, &DataGrid::rowActivated, this, &GoodsPickerDialog::addSelected);

    // What rebuilds the lists.
    reloadWhenToggled(warehouseOnly_);
    // Connected after the tabs were added, since adding the first tab already emits currentChanged
    // and would reload before the picker is ready.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (activating_) return;
        tabChosen(index);
        reloadActive();
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (activating_) return;
        takeTreeClass();
        reloadClassGoods();
    });
    // Tree and class list both write classSn_, so the one used last decides which goods are shown.
    auto classRow = [this] {
        if (activating_) return;
        takeGridClass();
        reloadClassGoods();
    };
    connect(classList_->view(), &QAbstractItemView::clicked, this, classRow);
    connect(classList_, &DataGrid::rowActivated, this, classRow);
    connect(search_, &QLineEdit::textChanged, this, &GoodsPickerDialog::applySearch);
}

void GoodsPickerDialog::reloadWhenToggled(QAbstractButton* button) {
    connect(button, &QAbstractButton::toggled, this, [this] {
        // The flag is tested when the signal arrives, so resetFilters can set the button during
        // Activate without a reload.
        if (!activating_) reloadActive();
    });
}

void GoodsPickerDialog::handOverPartner() const {
    if (config_.partnerCode) *config_.partnerCode = partnerSn_;
}

void GoodsPickerDialog::Activate() {
    // The partner handed over by the bill window; the lists follow it, not what the shared
    // code holds later.
    partnerSn_ = config_.partnerCode ? *config_.partnerCode : QString();
    activating_ = true;
    tabs_->setCurrentIndex(0);
    classTabs_->setCurrentIndex(0);
    resetFilters();
    // textChanged runs applySearch directly, without a look at activating_, so the signal has to
    // be blocked here.
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    // Clears every grid because applySearch reaches only the active one.
    for (DataGrid* g : goodsGrids()) g->clearFilter();
    // Rows another picker or an import left behind are not this bill's.
    ClearTempGoodsList();
    reloadGoods();
    reloadScratch();
    ReloadPickerClasses(tree_, config_.classListQuery, true);
    // Taken by hand because the tree's own handler returns early while activating_ is set;
    // reloadClassGoods needs the class first.
    takeTreeClass();
    reloadClassGoods();
    if (recent_) reloadRecent();
    activating_ = false;
}

QList<DataGrid*> GoodsPickerDialog::goodsGrids() const {
    QList<DataGrid*> grids = {goods_, classGoods_};
    if (recent_) grids << recent_;
    return grids;
}

// Follows the order in which build() adds the tabs. Index 2 exists only when recent_ was set, so
// the result is not null after build().
DataGrid* GoodsPickerDialog::activeGrid() const {
    switch (tabs_->currentIndex()) {
        case 1:
            return classGoods_;
        case 2:
            return recent_;
        default:
            return goods_;
    }
}

void GoodsPickerDialog::reloadActive() {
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

void GoodsPickerDialog::reloadGoods() {
    Params p;
    // Built in a step of its own because the hook also fills p; as an argument beside p, the order
    // of evaluation would not be fixed.
    const QString sql = goodsSql(&p);
    F_DataModule->OpenNamedQuery(config_.goodsQuery, sql, p);
    applySearch();
}

void GoodsPickerDialog::reloadClassGoods() {
    Params p;
    const QString sql = classGoodsSql(classSn_, &p);
    F_DataModule->OpenNamedQuery(kClassGoodsQuery, sql, p);
    applySearch();
}

void GoodsPickerDialog::reloadRecent() {
    Params p;
    const QString sql = recentSql(&p);
    F_DataModule->OpenNamedQuery(config_.recentQuery, sql, p);
    applySearch();
}

void GoodsPickerDialog::applySearch() {
    // The other lists get the search text when their tab is chosen, as that reloads them.
    ApplyGoodsSearch(activeGrid(), search_->text());
}

void GoodsPickerDialog::takeTreeClass() {
    classSn_ = TreeClassSn(tree_);
}

void GoodsPickerDialog::takeGridClass() {
    const int row = classList_->currentRow();
    // Without a current row the class taken before stays in force.
    if (row < 0) return;
    classSn_ = classList_->value(row, QStringLiteral("gc_sn")).toString();
}

void GoodsPickerDialog::addSelected() {
    DataGrid* g = activeGrid();
    const int row = CurrentOrFirstRow(g);
    if (row < 0) return;
    // Written again for each price dialog, since the shared code may have changed while the picker
    // was open.
    handOverPartner();
    if (openPriceDialog(g, row)) reloadScratch();
}

void GoodsPickerDialog::addNewGoods() {
    if (config_.newGoodsMode.isEmpty()) return;
    // Must be set before the window opens, and is emptied once ShowModal returns so that the mode
    // does not outlast this call.
    openMode = config_.newGoodsMode;
    handOverPartner();
    ShowModal(EnsureCgjhGoodsAdd());
    openMode.clear();
    // A class or goods item may have been added.
    activating_ = true;
    // With the tree's signals ignored, the class is taken once afterwards, replacing one picked in
    // the class list. The reloads run however the window was closed.
    ReloadPickerClasses(tree_, config_.classListQuery, false);
    activating_ = false;
    takeTreeClass();
    reloadGoods();
    reloadClassGoods();
    reloadScratch();
}

}  // namespace jxc
