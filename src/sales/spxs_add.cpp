#include "spxs_add.h"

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
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "cgjh_goods_add.h"
#include "line_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "line_picker_support.h"
#include "modal.h"
#include "posting.h"
#include "prompt.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxs_modi.h"
#include "spxs_sele.h"
#include "xshh_lines.h"

namespace jxc {

TF_Spxs_Add* F_Spxs_Add = nullptr;

TF_Spxs_Add* EnsureSpxsAdd() {
    if (!F_Spxs_Add) F_Spxs_Add = new TF_Spxs_Add;
    return F_Spxs_Add;
}

void RegisterSpxsLineDialogs() {
    SalesDoors::picker = [] { ShowModal(EnsureSpxsAdd()); };
    SalesDoors::lineEdit = [] { ShowModal(EnsureSpxsModi()); };
    SalesDoors::priceDialog = [] { ShowModal(EnsureSpxsSele()); };
    SalesDoors::quickGoods = [] {
        openMode = QStringLiteral("spxs");
        ShowModal(EnsureCgjhGoodsAdd());
        openMode.clear();
    };
    const auto priceDialog = [] { ShowModal(EnsureSpxsSele()); };
    RegisterQuickGoodsFollowUp(QStringLiteral("spxs"), priceDialog);
    RegisterQuickGoodsFollowUp(QStringLiteral("spxs_add"), priceDialog);
}

namespace {

const QString kGoodsQuery = QStringLiteral("Q_GoodsXs");
const QString kClassGoodsQuery = QStringLiteral("Q_Goods2");
const QString kRecentQuery = QStringLiteral("Q_Zjsp");
const QString kScratchQuery = QStringLiteral("Q_Tempspxf");
const QString kClassListQuery = QStringLiteral("ADOQueryGoodsClass2");

DataGrid* makeGoodsGrid(QWidget* parent, const char* name) {
    return MakePickerGoodsGrid(parent, name, QStringLiteral("g_sj"), QStringLiteral("预设售价"));
}

}  // namespace

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent) : TF_Spxs_Add(parent, false) {}

QString TF_Spxs_Add::warehouseKey() const {
    if (exchange_) return ExchangeHost() ? ExchangeHost()->warehouseKey() : QString();
    return SalesHost() ? SalesHost()->warehouseKey() : QString();
}

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent, bool exchange) : BaseWindow(parent), exchange_(exchange) {
    setObjectName(exchange ? QStringLiteral("F_Xshh_Add2") : QStringLiteral("F_Spxs_Add"));
    setWindowTitle(exchange ? QStringLiteral("增加商品(商品换货)")
                            : QStringLiteral("增加商品(商品销售)"));
    resize(960, 640);

    auto* searchBox = new QGroupBox(QStringLiteral("查询商品列表"), this);
    search_ = new QLineEdit(searchBox);
    search_->setObjectName(QStringLiteral("EditSearch"));
    search_->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    warehouseOnly_ = new QCheckBox(QStringLiteral("只显示所选仓库的商品信息"), searchBox);
    warehouseOnly_->setObjectName(QStringLiteral("ChkCk"));
    byFrequency_ = new QCheckBox(QStringLiteral("按商品销售频率排序"), searchBox);
    byFrequency_->setObjectName(QStringLiteral("ChkPl"));
    QPushButton* addButton = PickerButton(searchBox, "BtnAdd", QStringLiteral("加入所选商品"));
    QPushButton* newButton = PickerButton(searchBox, "BtnNew", QStringLiteral("添加新商品"));
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询："), searchBox));
    searchLayout->addWidget(search_, 1);
    searchLayout->addWidget(warehouseOnly_);
    searchLayout->addWidget(byFrequency_);
    searchLayout->addWidget(addButton);
    searchLayout->addWidget(newButton);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabGoods"));
    goods_ = makeGoodsGrid(tabs_, "GridGoodsXs");
    goods_->setModel(F_DataModule->NamedQuery(kGoodsQuery));
    tabs_->addTab(goods_, QStringLiteral("商品清单"));

    const PickerClassPage classPage = MakePickerClassPage(tabs_, kClassListQuery);
    classTabs_ = classPage.classTabs;
    tree_ = classPage.tree;
    classList_ = classPage.classList;
    classGoods_ = makeGoodsGrid(classPage.page, "GridGoods2");
    classGoods_->setModel(F_DataModule->NamedQuery(kClassGoodsQuery));
    AddClassGoods(classPage, classGoods_);
    tabs_->addTab(classPage.page, QStringLiteral("商品列表"));

    auto* recentPage = new QWidget(tabs_);
    recentPurchases_ = new QRadioButton(QStringLiteral("最近进货商品"), recentPage);
    recentPurchases_->setObjectName(QStringLiteral("RbJh"));
    recentSales_ = new QRadioButton(QStringLiteral("最近销售商品"), recentPage);
    recentSales_->setObjectName(QStringLiteral("RbXs"));
    recent_ = makeGoodsGrid(recentPage, "GridZjsp");
    recent_->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), 90);
    recent_->setModel(F_DataModule->NamedQuery(kRecentQuery));
    auto* radios = new QHBoxLayout;
    radios->addWidget(recentPurchases_);
    radios->addWidget(recentSales_);
    radios->addStretch();
    auto* recentLayout = new QVBoxLayout(recentPage);
    recentLayout->addLayout(radios);
    recentLayout->addWidget(recent_, 1);
    tabs_->addTab(recentPage, QStringLiteral("最近商品"));

    const ScratchPanel picked = MakeScratchPanel(this, QStringLiteral("单价"), true, true);
    scratch_ = picked.grid;
    setMainButton(picked.ok);
    LayOutPicker(this, searchBox, tabs_, picked.box, true);

    auto* goodsMenu = new QMenu(this);
    goodsMenu->setObjectName(QStringLiteral("PopupGoods"));
    goodsMenu->addAction(QStringLiteral("选中此商品(&V)"), this, &TF_Spxs_Add::addSelected);
    goodsMenu->addAction(QStringLiteral("添加新商品(&W)"), this, &TF_Spxs_Add::addNewGoods);
    goodsMenu->addSeparator();
    // The split and bundle window is not part of the program yet.
    goodsMenu->addAction(QStringLiteral("拆分(&Y)"))->setEnabled(false);
    goodsMenu->addAction(QStringLiteral("捆绑(&Z)"))->setEnabled(false);
    for (DataGrid* g : {goods_, classGoods_, recent_}) g->setContextMenu(goodsMenu);
    // The exchange picker always lists the warehouse's goods by sales frequency and its
    // recent goods are those bought in.
    for (QWidget* w : std::initializer_list<QWidget*>{warehouseOnly_, byFrequency_,
                                                      recentPurchases_, recentSales_})
        w->setVisible(!exchange_);

    connect(addButton, &QPushButton::clicked, this, &TF_Spxs_Add::addSelected);
    connect(newButton, &QPushButton::clicked, this, &TF_Spxs_Add::addNewGoods);
    connect(picked.modi, &QPushButton::clicked, this, &TF_Spxs_Add::modifyLine);
    connect(picked.del, &QPushButton::clicked, this, &TF_Spxs_Add::deleteLine);
    connect(picked.ok, &QPushButton::clicked, this, &TF_Spxs_Add::confirm);
    connect(picked.cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (DataGrid* g : {goods_, classGoods_, recent_})
        connect(g, &DataGrid::rowActivated, this, &TF_Spxs_Add::addSelected);
    connect(scratch_, &DataGrid::rowActivated, this, &TF_Spxs_Add::modifyLine);

    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             warehouseOnly_, byFrequency_, recentPurchases_, recentSales_})
        connect(box, &QAbstractButton::toggled, this, [this] {
            if (!activating_) reloadActive();
        });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (activating_) return;
        if (index == 2) {
            activating_ = true;
            recentPurchases_->setChecked(true);
            activating_ = false;
        }
        reloadActive();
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
    connect(search_, &QLineEdit::textChanged, this, &TF_Spxs_Add::applySearch);
}

void TF_Spxs_Add::Activate() {
    activating_ = true;
    tabs_->setCurrentIndex(0);
    classTabs_->setCurrentIndex(0);
    warehouseOnly_->setChecked(true);
    byFrequency_->setChecked(true);
    recentPurchases_->setChecked(true);
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    for (DataGrid* g : {goods_, classGoods_, recent_}) g->clearFilter();
    ClearTempGoodsList();
    reloadGoods();
    reloadScratch();
    ReloadPickerClasses(tree_, kClassListQuery, true);
    takeTreeClass();
    reloadClassGoods();
    reloadRecent();
    activating_ = false;
}

DataGrid* TF_Spxs_Add::activeGrid() const {
    switch (tabs_->currentIndex()) {
        case 1:
            return classGoods_;
        case 2:
            return recent_;
        default:
            return goods_;
    }
}

void TF_Spxs_Add::reloadActive() {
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

void TF_Spxs_Add::reloadGoods() {
    SalesPickerOptions o{warehouseOnly_->isChecked(), warehouseKey(), byFrequency_->isChecked()};
    Params p;
    const QString sql = SalesPickerGoodsSql(o, &p);
    F_DataModule->OpenNamedQuery(kGoodsQuery, sql, p);
    applySearch();
}

void TF_Spxs_Add::reloadClassGoods() {
    SalesPickerOptions o{warehouseOnly_->isChecked(), warehouseKey(), byFrequency_->isChecked()};
    Params p;
    const QString sql = SalesPickerClassGoodsSql(o, classSn_, &p);
    F_DataModule->OpenNamedQuery(kClassGoodsQuery, sql, p);
    applySearch();
}

void TF_Spxs_Add::reloadRecent() {
    Params p;
    const QString sql = RecentGoodsSql(!exchange_ && recentSales_->isChecked(), warehouseKey(), &p);
    F_DataModule->OpenNamedQuery(kRecentQuery, sql, p);
    applySearch();
}

void TF_Spxs_Add::reloadScratch() {
    F_DataModule->OpenNamedQuery(kScratchQuery, ScratchListSql());
    SelectFirstRow(scratch_);
}

void TF_Spxs_Add::applySearch() {
    ApplyGoodsSearch(activeGrid(), search_->text());
}

void TF_Spxs_Add::takeTreeClass() {
    classSn_ = TreeClassSn(tree_);
}

void TF_Spxs_Add::takeGridClass() {
    const int row = classList_->currentRow();
    if (row < 0) return;
    classSn_ = classList_->value(row, QStringLiteral("gc_sn")).toString();
}

void TF_Spxs_Add::addSelected() {
    DataGrid* g = activeGrid();
    const int row = CurrentOrFirstRow(g);
    if (row < 0) return;
    const QString stockColumn = g == recent_ ? QStringLiteral("g_kc") : QStringLiteral("kc_sl");
    const double stock = PickedStock(g->value(row, stockColumn).toDouble());
    if (!MaySellStock(stock, allowZeroStock, costMethod)) {
        Prompt::Info(
            exchange_ ? QStringLiteral("库存为零不能换货！") : QStringLiteral("库存为零不能销售！"),
            this);
        return;
    }
    openMode = exchange_ ? QStringLiteral("xshh_add") : QStringLiteral("spxs_add");
    currentGoodsCode = g->value(row, QStringLiteral("g_sn")).toString();
    dialogResult = MoneyText(stock);
    ShowModal(EnsureSpxsSele());
    openMode.clear();
    dialogResult.clear();
    reloadScratch();
}

void TF_Spxs_Add::addNewGoods() {
    openMode = QStringLiteral("spxs_add");
    ShowModal(EnsureCgjhGoodsAdd());
    openMode.clear();
    activating_ = true;
    ReloadPickerClasses(tree_, kClassListQuery, false);
    activating_ = false;
    takeTreeClass();
    reloadGoods();
    reloadClassGoods();
    reloadScratch();
}

void TF_Spxs_Add::modifyLine() {
    const int row = CurrentOrFirstRow(scratch_);
    if (row < 0) return;
    TF_Spxs_Modi* modi = EnsureSpxsModi();
    modi->scratchLineId = scratch_->value(row, QStringLiteral("id")).toLongLong();
    const QString saved = lineEditMode;
    lineEditMode = exchange_ ? QStringLiteral("xshhadd2") : QStringLiteral("spxs_add");
    ShowModal(modi);
    lineEditMode = saved;
    reloadScratch();
}

void TF_Spxs_Add::deleteLine() {
    if (AskDeleteScratchRow(scratch_, this)) reloadScratch();
}

bool TF_Spxs_Add::writeScratch() {
    QWidget* parent = this;
    if (exchange_) {
        if (ExchangeBillHost* host = ExchangeHost()) {
            ScratchToSalesLines(host->billNo());
            host->linesChanged();
            return true;
        }
    } else if (lineEditMode == QLatin1String("xs")) {
        if (SalesBillHost* host = SalesHost()) {
            ScratchToSalesLines(host->billNo());
            host->linesChanged();
            host->focusHandler();
            return true;
        }
    } else if (lineEditMode == QLatin1String("sh")) {
        PendingSalesHost* host = PendingSalesTabHost();
        if (host && !host->pendingBillNo().isEmpty()) {
            ScratchToPendingSalesLines(host->pendingBillNo());
            host->pendingLinesChanged();
            return true;
        }
    }
    Prompt::Info(QStringLiteral("没有可以加入商品的单据！"), parent);
    return false;
}

bool TF_Spxs_Add::confirm() {
    if (!writeScratch()) return false;
    confirming_ = true;
    accept();
    confirming_ = false;
    return true;
}

void TF_Spxs_Add::done(int result) {
    const QString question = exchange_ ? QStringLiteral("当前单据还未保存，是否保存？")
                                       : QStringLiteral("所选商品还未保存，是否保存？");
    if (!SettlePickedOnClose(
            confirming_, question, [this] { return writeScratch(); }, &result, this))
        return;
    for (const QString& q :
         {kGoodsQuery, kClassGoodsQuery, kRecentQuery, kScratchQuery, kClassListQuery})
        F_DataModule->NamedQuery(q)->clear();
    BaseWindow::done(result);
}

void TF_Spxs_Add::keyPressEvent(QKeyEvent* event) {
    if (HandlePickerKey(
            event, nullptr, [this] { modifyLine(); }, [this] { deleteLine(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
