/*
 * Lets the operator give goods an opening quantity and cost in one warehouse, and correct such an
 * entry as long as its row is not marked as having business. The main window reads everything
 * through four named queries of the data module, so changing warehouse, tab or class means running
 * a query again with the new key. Adding and correcting share one dialog: the window loads it
 * through a prepare method and shows it modally, and the dialog parses, saves and accepts only on
 * success. After an accepted dialog the window reloads the affected grids. While Activate fills
 * the controls, a flag keeps their change signals from starting queries.
 */
#include "qcjz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "ckgl.h"
#include "datagrid.h"
#include "datamodule.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "qcjz_logic.h"

namespace jxc {

TF_Qcjz* F_Qcjz = nullptr;
// Null until the first add or correction; whichever comes first creates the dialog as a child of
// the window, and later calls reuse it with its boxes as they were left.
TF_Qcjz_Add* F_Qcjz_Add = nullptr;

namespace {
// Used for the cost box as well as the cost column, so the text saveValue hands to the parser can
// carry the currency sign and thousands separators.
const QString kMoneyFormat = QStringLiteral("￥,0.00;￥-,0.00");
constexpr int kQtyLength = 7;
constexpr int kCostLength = 8;

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
QLabel* valueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    return l;
}
QLineEdit* edit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}
// The pattern must match the whole text, so one refused character blocks the input: "A01" can be
// typed, "A-01" cannot, because "-" is character 45. The parent owns the validator.
QValidator* searchValidator(QObject* parent) {
    // Search boxes refuse the characters 33 to 47, "?" and "@".
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), parent);
}
// The length limit holds for what the operator types; a value the window puts in the
// box is never cut (a cost of "￥12,345.67" is longer than the typed limit).
void setBoxText(QLineEdit* e, const QString& text, int limit) {
    // The limit has to be set before the text, because setText cuts to the limit in force.
    // "￥12,345.67" has 10 characters, so a limit of 8 is raised to 10; a later call with a short
    // text brings it back to 8.
    e->setMaxLength(qMax(limit, int(text.size())));
    e->setText(text);
}
// The current row, or the first one when the grid has rows but no current row yet
// (a freshly opened query stands on its first row).
int currentOrFirst(const DataGrid* grid) {
    // The result is a source row, fit for value() and isBusinessRow(), not a position in the view.
    // It is -1 when the filter leaves no rows, and callers must test for that before reading a
    // field.
    const int row = grid->currentRow();
    if (row >= 0) return row;
    const QList<int> rows = grid->visibleRows();
    return rows.isEmpty() ? -1 : rows.first();
}
void selectFirst(DataGrid* grid) {
    // Called after each query or filter change, since the former current row may be gone or
    // hidden. With no visible rows the current row is left alone.
    const QList<int> rows = grid->visibleRows();
    if (!rows.isEmpty()) grid->setCurrentRow(rows.first());
}
QString text(const DataGrid* grid, int row, const char* field) {
    return grid->value(row, QLatin1String(field)).toString();
}

// Draws the stock rows of goods with business in green.
class BusinessRowDelegate : public QStyledItemDelegate {
public:
    BusinessRowDelegate(const TF_Qcjz* window, QObject* parent)
        : QStyledItemDelegate(parent), window_(window) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call comes first because it fills the option, palette included, and would
        // otherwise overwrite the green.
        QStyledItemDelegate::initStyleOption(option, index);
        // The view passes an index of the filtered model, while isBusinessRow expects a source
        // row. With a filter on, the first drawn row may be source row 5, and without the mapping
        // the wrong rows would turn green.
        const QModelIndex source = window_->stockGrid()->gridModel()->mapToSource(index);
        if (source.isValid() && window_->isBusinessRow(source.row()))
            option->palette.setColor(QPalette::Text, QColor(0, 128, 0));
    }

private:
    const TF_Qcjz* window_;
};

// Both goods tabs use this column set, so a double click or a search behaves the same on either.
// The fields named here must be delivered by both goods queries.
DataGrid* goodsGrid(const char* name) {
    auto* g = new DataGrid;
    g->setObjectName(QLatin1String(name));
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    g->setFooter(0, FooterItem::Count(QStringLiteral("商品合计：")));
    return g;
}
}  // namespace

// --- the dialog -----------------------------------------------------------------

TF_Qcjz_Add::TF_Qcjz_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Qcjz_Add"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));
    gsn = valueLabel("gsn");
    gname = valueLabel("gname");
    dwname = valueLabel("dwname");
    ckname = valueLabel("ckname");
    tsl = edit("tsl");
    // This start value is only seen until the first save or correction changes it, since
    // prepareNew does not touch the box.
    setBoxText(tsl, QStringLiteral("0.00"), kQtyLength);
    tcbj = edit("tcbj");
    setBoxText(tcbj, FormatNumber(0, kMoneyFormat), kCostLength);
    // Text fields the window keeps out of sight.
    btnFlag = edit("btnFlag");
    oldSl = edit("oldSl");
    OldCbj = edit("OldCbj");
    // Hidden explicitly, so showing the dialog does not bring them up with the other children.
    for (QLineEdit* e : {btnFlag, oldSl, OldCbj}) e->setVisible(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), gsn);
    form->addRow(QStringLiteral("商品名称："), gname);
    form->addRow(QStringLiteral("单        位："), dwname);
    form->addRow(QStringLiteral("存入仓库："), ckname);
    form->addRow(QStringLiteral("期初数量："), tsl);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(tcbj);
    costRow->addWidget(new QLabel(QStringLiteral("(元)")));
    form->addRow(QStringLiteral("成本价："), costRow);
    auto* note = new QLabel(QStringLiteral("说明：成本价格在计算利润时会用到，建议您正确填写！"));
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(note);
    // Adding the hidden boxes to the layout makes the dialog their parent, so they are destroyed
    // together with it.
    for (QLineEdit* e : {btnFlag, oldSl, OldCbj}) lay->addWidget(e);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_Qcjz_Add::saveValue);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Qcjz_Add::prepareNew(const QString& code, const QString& name, const QString& unit,
                             const QString& cksn, const QString& ck, double presetCost) {
    // Must run before the dialog is shown, because saveValue takes the goods code, the warehouse
    // and the choice between adding and correcting from what is set here. The old values are
    // emptied since the same dialog may have served a correction before.
    btnFlag->setText(QStringLiteral("1"));
    gsn->setText(code);
    gname->setText(name);
    dwname->setText(unit);
    ckname->setText(ck);
    cksn_ = cksn;
    setBoxText(tcbj, FormatNumber(presetCost, kMoneyFormat), kCostLength);
    oldSl->clear();
    OldCbj->clear();
}

void TF_Qcjz_Add::prepareCorrection(const QString& code, const QString& name, const QString& unit,
                                    const QString& cksn, const QString& ck, double qty,
                                    double cost) {
    // Flag "2" sends saveValue to CorrectOpeningStock. The current quantity goes into the box with
    // two decimals, so 12.5 appears as "12.50"; a longer one such as "12345.67", 8 characters,
    // raises the limit of 7 instead of being cut.
    btnFlag->setText(QStringLiteral("2"));
    gsn->setText(code);
    gname->setText(name);
    dwname->setText(unit);
    ckname->setText(ck);
    cksn_ = cksn;
    setBoxText(tsl, QString::number(qty, 'f', 2), kQtyLength);
    setBoxText(tcbj, FormatNumber(cost, kMoneyFormat), kCostLength);
    oldSl->setText(MoneyText(qty));
    OldCbj->setText(MoneyText(cost));
}

void TF_Qcjz_Add::Activate() {
    // Focus and selection are set at each showing, so typing replaces the quantity left in the box
    // at once.
    tsl->setFocus();
    tsl->selectAll();
}

// The result text r carries the state through both steps: empty means success so far, anything
// else is the message to show. Parsing comes first and fills quantity and cost, and the stock is
// only written when it reported nothing.
void TF_Qcjz_Add::saveValue() {
    OpeningEntry e;
    QString r = ParseOpeningInput(tsl->text(), tcbj->text(), &e.qty, &e.cost);
    if (r.isEmpty()) {
        e.gsn = gsn->text();
        e.gname = gname->text();
        e.cksn = cksn_;
        e.ckname = ckname->text();
        // Only the exact text "2" corrects; any other flag adds a new entry.
        r = btnFlag->text() == QLatin1String("2") ? CorrectOpeningStock(e) : AddOpeningStock(e);
    }
    if (!r.isEmpty()) {
        // Returning without accept() keeps the dialog open with the operator's input, so it can be
        // changed and saved again. The callers reload their grids only after accept().
        Prompt::Info(r, this);
        return;
    }
    accept();
}

// --- the window -----------------------------------------------------------------

TF_Qcjz::TF_Qcjz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Qcjz"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("选择仓库：")));
    ckBox_ = new QComboBox;
    ckBox_->setObjectName(QStringLiteral("cbCk"));
    ckBox_->setEditable(false);
    ckBox_->setMinimumWidth(160);
    top->addWidget(ckBox_);
    top->addStretch();

    // Models left over from an earlier account set must not be read while binding.
    for (const char* q : {"Q_Goods1", "Q_Goods2", "Q_Kcsp", "ADOQueryGoodsClass2"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();

    // Left: goods without a stock row in the chosen warehouse.
    auto* left = new QGroupBox(QStringLiteral("未建账商品信息"));
    auto* leftLay = new QVBoxLayout(left);
    auto* leftSearch = new QHBoxLayout;
    leftSearch->addWidget(new QLabel(QStringLiteral("商品编号或名称：")));
    goodsSearch_ = edit("EditGoods");
    goodsSearch_->setValidator(searchValidator(goodsSearch_));
    leftSearch->addWidget(goodsSearch_, 1);
    QPushButton* add = button(leftSearch, "BtnAdd", QStringLiteral("增加到仓库(F2)"));
    leftLay->addLayout(leftSearch);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TabGoods"));
    goods1_ = goodsGrid("GridGoods1");
    // The grid is bound to the named query once. Later openings run new SQL under the same name,
    // so the names used in the open methods must stay equal to the ones bound here.
    goods1_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Goods1")));
    tabs_->addTab(goods1_, QStringLiteral("商品信息清单"));

    auto* classPage = new QWidget;
    auto* classLay = new QVBoxLayout(classPage);
    classTabs_ = new QTabWidget;
    classTabs_->setObjectName(QStringLiteral("TabClass"));
    tree_ = new GoodsClassTree;
    // Only a chooser here: the class menu belongs to the goods catalogue.
    tree_->setContextMenuPolicy(Qt::NoContextMenu);
    classTabs_->addTab(tree_, QStringLiteral("列表"));
    classList_ = new DataGrid;
    classList_->setObjectName(QStringLiteral("GridGoodsClass2"));
    classList_->addColumn(QStringLiteral("gc_name"), QString());
    classList_->view()->horizontalHeader()->hide();
    classList_->view()->horizontalHeader()->setStretchLastSection(true);
    classList_->setModel(F_DataModule->NamedQuery(QStringLiteral("ADOQueryGoodsClass2")));
    classTabs_->addTab(classList_, QStringLiteral("操作历史"));
    goods2_ = goodsGrid("GridGoods2");
    goods2_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Goods2")));
    auto* classSplit = new QSplitter(Qt::Vertical);
    classSplit->addWidget(classTabs_);
    classSplit->addWidget(goods2_);
    classLay->addWidget(classSplit);
    // The order of the tabs matters: visibleGoodsGrid and reloadGoods take index 1 for the class
    // page.
    tabs_->addTab(classPage, QStringLiteral("商品分类表"));
    leftLay->addWidget(tabs_, 1);

    // Right: the warehouse's stock rows.
    auto* right = new QGroupBox(QStringLiteral("库存商品"));
    auto* rightLay = new QVBoxLayout(right);
    stock_ = new DataGrid;
    stock_->setObjectName(QStringLiteral("GridKcsp"));
    stock_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    stock_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    stock_->addColumn(QStringLiteral("gc_name"), QStringLiteral("类别"), 80);
    stock_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    stock_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70);
    stock_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    stock_->addColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数量"), 80,
                      ColumnKind::Quantity(2));
    stock_->addColumn(QStringLiteral("kc_cbj"), QStringLiteral("成本价"), 90,
                      ColumnKind::Money(2, kMoneyFormat));
    stock_->setFooter(QStringLiteral("g_sn"), FooterItem::Count(QStringLiteral("库存合计：")));
    stock_->setFooter(QStringLiteral("color_name"), FooterItem::Caption(QStringLiteral("合计：")));
    stock_->setFooter(QStringLiteral("kc_sl"), FooterItem::Sum());
    stock_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Kcsp")));
    // The delegate calls back into this window for every cell it draws, so stock_ must already be
    // set, as it is here.
    stock_->view()->setItemDelegate(new BusinessRowDelegate(this, stock_->view()));
    stock_->setToolTip(QStringLiteral("文字为绿色的商品，表示已经发生过业务。"));
    stock_->view()->setToolTip(stock_->toolTip());
    rightLay->addWidget(stock_, 1);
    auto* rightSearch = new QHBoxLayout;
    rightSearch->addWidget(new QLabel(QStringLiteral("商品相关信息：")));
    stockSearch_ = edit("EditKcsp");
    stockSearch_->setValidator(searchValidator(stockSearch_));
    rightSearch->addWidget(stockSearch_, 1);
    rightLay->addLayout(rightSearch);
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addStretch();
    QPushButton* modi = button(rightButtons, "BtnModi", QStringLiteral("修改数量或成本价(F3)"));
    QPushButton* find = button(rightButtons, "BtnSearch", QStringLiteral("商品查询(F4)"));
    QPushButton* quit = button(rightButtons, "BtnExit", QStringLiteral("退出(Esc)"));
    rightLay->addLayout(rightButtons);

    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(split, 1);
    resize(1040, 600);

    stockMenu_ = new QMenu(this);
    stockMenu_->setObjectName(QStringLiteral("PopupKcsp"));
    // The menu entries call the same methods as the buttons, so the checks inside those methods
    // cover both ways in.
    stockMenu_->addAction(QStringLiteral("修改数量或成本价(&X)"), this, &TF_Qcjz::btnModiClick);
    stockMenu_->addAction(QStringLiteral("显示该类别商品(&Y)"), this, &TF_Qcjz::showClassOfCurrent);
    stockMenu_->addAction(QStringLiteral("显示所有商品(&Z)"), this, &TF_Qcjz::showAllStock);
    stock_->setContextMenu(stockMenu_);

    connect(add, &QPushButton::clicked, this, &TF_Qcjz::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_Qcjz::btnModiClick);
    connect(find, &QPushButton::clicked, this, &TF_Qcjz::btnSearchClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // The keys the captions name press their buttons wherever the focus is.
    for (QPushButton* b : {add, modi, find})
        new QShortcut(QKeySequence(CaptionKey(b->text())), this, b, &QAbstractButton::click);
    connect(goods1_, &DataGrid::rowActivated, this, &TF_Qcjz::btnAddClick);
    connect(goods2_, &DataGrid::rowActivated, this, &TF_Qcjz::btnAddClick);
    connect(stock_, &DataGrid::rowActivated, this, &TF_Qcjz::btnModiClick);
    connect(goodsSearch_, &QLineEdit::textChanged, this, &TF_Qcjz::filterGoods);

    // Both sides depend on the warehouse, so both are queried again. Refilling the box in Activate
    // also fires this signal, and the flag stops queries from running against a half-filled list.
    connect(ckBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (activating_) return;
        reloadGoods();
        openStock();
    });
    // Only the visible tab's query is kept current. The other one may still show the previous
    // warehouse or an item just added, so it is run when its tab comes to the front.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (!activating_) reloadGoods();
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this] {
        if (!activating_) reloadGoods();
    });
    // The tree holds the chosen class for both lists. The row's class is therefore selected in the
    // tree first, and reloadGoods then reads it back from there; itemClicked comes only from mouse
    // clicks, so the reload is called directly.
    auto classRow = [this] {
        const int row = classList_->currentRow();
        if (row < 0 || activating_) return;
        tree_->selectCid(classList_->value(row, QStringLiteral("gc_cid")).toLongLong());
        reloadGoods();
    };
    connect(classList_->view(), &QAbstractItemView::clicked, this, classRow);
    connect(classList_, &DataGrid::rowActivated, this, classRow);
}

// Resets the window at each showing to the first warehouse, the first tab and no filters. The
// warehouse box must be filled before the queries run, because they take their key from it.
void TF_Qcjz::Activate() {
    activating_ = true;
    FillKeyedCombo(ckBox_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
    if (ckBox_->count() == 0) {
        // The flag is lowered on this early way out too; otherwise the change handlers would stay
        // silent afterwards.
        activating_ = false;
        Prompt::Info(QStringLiteral("没有仓库信息，需要先添加仓库信息！"), this);
        // The window is still being shown: it closes once that has finished.
        QMetaObject::invokeMethod(
            this, [this] { noWarehouse(); }, Qt::QueuedConnection);
        return;
    }
    ckBox_->setCurrentIndex(0);
    tree_->reload();
    tree_->expandAll();
    OpenGoodsClassList();
    tabs_->setCurrentIndex(0);
    classTabs_->setCurrentIndex(0);
    // filterGoods does not look at activating_, so clearing the box would filter and select at
    // once on old contents. The stock search box needs no such block, as nothing listens to its
    // changes.
    goodsSearch_->blockSignals(true);
    goodsSearch_->clear();
    goodsSearch_->blockSignals(false);
    stockSearch_->clear();
    // A filter belongs to the grid and outlives a new query, so one left from the last showing
    // would hide rows while the search boxes are empty.
    for (DataGrid* g : {goods1_, goods2_, stock_}) g->clearFilter();
    // Q_Goods2 is not opened here; it runs when the class tab is shown or a class is picked.
    openGoods1();
    openStock();
    // The first class without classes below it.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->childCount() == 0) {
            // Gives the class tab a class to query when it is first opened. The iterator walks
            // from the top down, parents before children, so this is the first leaf in display
            // order.
            tree_->selectCid(ClassKeyOf(*it));
            break;
        }
    activating_ = false;
}

// Every way of closing the dialog ends here, with OK, Esc or the title bar, so the four results
// are always released. The grids stay bound and fill again at the next Activate.
void TF_Qcjz::done(int r) {
    for (const char* q : {"ADOQueryGoodsClass2", "Q_Goods1", "Q_Goods2", "Q_Kcsp"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

void TF_Qcjz::noWarehouse() {
    // This window is closed before the warehouse window opens modally, so the two are not stacked.
    // The operator opens this one again after adding a warehouse.
    reject();
    if (!F_Ckgl) F_Ckgl = new TF_Ckgl();
    ShowModal(F_Ckgl);
}

QString TF_Qcjz::currentCkSn() const {
    // No selection gives an empty key, which btnAddClick treats as a reason not to open the
    // dialog.
    const int i = ckBox_->currentIndex();
    return i < 0 ? QString() : GetComboKey(ckBox_, i);
}

DataGrid* TF_Qcjz::visibleGoodsGrid() const {
    return tabs_->currentIndex() == 1 ? goods2_ : goods1_;
}

bool TF_Qcjz::isBusinessRow(int sourceRow) const {
    // The ggsn field of the stock query serves as the marker: a null or empty value means no
    // business, any text means there has been some. The argument is a source row.
    return !stock_->value(sourceRow, QStringLiteral("ggsn")).toString().isEmpty();
}

void TF_Qcjz::openGoods1() {
    Params p;
    // The builder fills p while it makes the SQL, so it has its own statement; inside the call
    // below, p could be copied before it was filled.
    const QString sql = GoodsWithoutStockSql(false, &p, currentCkSn());
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods1"), sql, p);
    selectFirst(goods1_);
}

void TF_Qcjz::openGoods2() {
    Params p;
    // The tree knows classes by cid while the query wants the class code, hence the lookup at each
    // opening.
    const QString classSn = GoodsClassByCid(tree_->currentCid()).sn;
    const QString sql = GoodsWithoutStockSql(true, &p, currentCkSn(), classSn);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods2"), sql, p);
    selectFirst(goods2_);
}

void TF_Qcjz::openStock() {
    Params p;
    const QString sql = StockRowsSql(currentCkSn(), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Kcsp"), sql, p);
    // The stock grid's filter remains in force, so this is the first row that passes it, not
    // necessarily the first row of the query.
    selectFirst(stock_);
}

void TF_Qcjz::reloadGoods() {
    if (tabs_->currentIndex() == 1)
        openGoods2();
    else
        openGoods1();
    // The search text may have been typed while the other tab was in front, and then only that
    // tab's grid was filtered. Applying it again here brings the grid now visible in line with the
    // box.
    filterGoods();
}

void TF_Qcjz::filterGoods() {
    DataGrid* g = visibleGoodsGrid();
    // One hit in any of the three fields keeps a row, so "01" finds an item with that text in its
    // code even when the name lacks it. Runs at each keystroke and touches the visible grid only.
    g->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
        goodsSearch_->text().trimmed()));
    selectFirst(g);
}

void TF_Qcjz::btnSearchClick() {
    // Unlike the goods search, this one runs only on request, so typing in the box changes nothing
    // until the button or its key is pressed.
    stock_->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
        stockSearch_->text().trimmed()));
    selectFirst(stock_);
}

void TF_Qcjz::showAllStock() {
    // Searching with an empty text also replaces a class filter set by showClassOfCurrent, which
    // is what brings all rows back.
    stockSearch_->clear();
    btnSearchClick();
}

void TF_Qcjz::showClassOfCurrent() {
    const int row = currentOrFirst(stock_);
    if (row < 0) return;
    // The class code is read before the filter changes, since the current row may move with it.
    const QString classSn = text(stock_, row, "gc_sn");
    stockSearch_->clear();
    // The test is "contains", not "equals": for class "01", rows with "01" and with "0102" both
    // stay. The search box is emptied above so that it does not show a text that no longer
    // applies.
    stock_->setFilter(GridFilter::anyContains({QStringLiteral("gc_sn")}, classSn));
    selectFirst(stock_);
}

void TF_Qcjz::btnAddClick() {
    DataGrid* g = visibleGoodsGrid();
    const int row = currentOrFirst(g);
    // Without a goods row or a warehouse there is nothing to book, so the call ends silently.
    if (row < 0 || currentCkSn().isEmpty()) return;
    if (!F_Qcjz_Add) F_Qcjz_Add = new TF_Qcjz_Add(this);
    // The item's g_jj is offered as the cost and can be overtyped; a null value arrives as 0.
    F_Qcjz_Add->prepareNew(text(g, row, "g_sn"), text(g, row, "g_name"), text(g, row, "dw_name"),
                           currentCkSn(), ckBox_->currentText(),
                           g->value(row, QStringLiteral("g_jj")).toDouble());
    if (ShowModal(F_Qcjz_Add) != QDialog::Accepted) return;
    // The item now has a stock row, so both sides are stale: it leaves the goods list and appears
    // in the stock grid. The search text on the left is applied again by the reload.
    reloadGoods();
    openStock();
}

void TF_Qcjz::btnModiClick() {
    const int row = currentOrFirst(stock_);
    if (row < 0) return;
    // Checked before the dialog opens, so the operator does not type a correction that is not
    // allowed. Double click, menu and button all pass through here.
    if (isBusinessRow(row)) {
        Prompt::Info(kOpeningLockedText, this);
        return;
    }
    // Kept as a copy because openStock replaces the rows and moves to the first one; the code is
    // then used to return to the corrected item. The goods lists are not reloaded, since a
    // correction does not change which goods have a stock row.
    const QString code = text(stock_, row, "g_sn");
    if (!F_Qcjz_Add) F_Qcjz_Add = new TF_Qcjz_Add(this);
    F_Qcjz_Add->prepareCorrection(code, text(stock_, row, "g_name"), text(stock_, row, "dw_name"),
                                  currentCkSn(), ckBox_->currentText(),
                                  stock_->value(row, QStringLiteral("kc_sl")).toDouble(),
                                  stock_->value(row, QStringLiteral("kc_cbj")).toDouble());
    if (ShowModal(F_Qcjz_Add) != QDialog::Accepted) return;
    openStock();  // the grid keeps its filter
    stock_->locate(QStringLiteral("g_sn"), code);
}

}  // namespace jxc
