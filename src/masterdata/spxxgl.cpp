/*
 * Builds the window that lists goods beside their classes and lets the clerk search, edit, copy,
 * bar, delete and print them. The constructor only creates widgets and connections; Activate then
 * opens the queries and resets what an earlier use left, and closeEvent empties those queries
 * again. Class clicks and the search box each replace the grid's one filter and record in
 * listHeading_ what filled the list, which the printed list later uses as its heading. Actions
 * read the grid's current row, hand its id or code to a modal dialog or a database function, and
 * then reopen the list, because the grid shows a query result that does not follow changes by
 * itself.
 */
#include "spxxgl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "ckgl_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "import.h"
#include "modal.h"
#include "model_rows.h"
#include "money_display.h"
#include "numbering.h"
#include "prompt.h"
#include "report.h"
#include "spxxgl_add.h"
#include "spxxgl_jmmodi.h"
#include "spxxgl_logic.h"
#include "spxxgl_remind.h"

namespace jxc {

TF_Spxxgl* F_Spxxgl = nullptr;

// The character class refuses everything from "!" to "/" in ASCII order, plus "?" and "@"; that
// range takes in both quote characters, "%", "*", the comma, the hyphen and the point. Digits,
// letters, Chinese text and spaces pass, and so does an empty box. For example "A01" can be typed,
// but in "A-01" the hyphen is not accepted. The validator matches the whole text, so the pattern
// needs no anchors.
QValidator* NewGoodsSearchValidator(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), parent);
}

namespace {
const QString kMoneyFormat = QStringLiteral("￥,0.00;￥-,0.00");
// The root of the class tree: the list of every class.
const QString kAllClassesText = QStringLiteral("所有类别");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}  // namespace

// Widgets come first and most connections last, so that setting a widget up here cannot start a
// search or a reload. The grids have no model until Activate gives them one. Child widgets, menus
// and the dialogs created later are owned by this window through their parents.
TF_Spxxgl::TF_Spxxgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl"));
    setWindowTitle(QStringLiteral("商品信息管理"));
    resize(1000, 620);

    // Left: class tree and flat class list with the class search.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    auto* classSearchRow = new QHBoxLayout;
    classSearchRow->addWidget(new QLabel(QStringLiteral("类别名称："), left));
    classSearch_ = new QLineEdit(left);
    classSearch_->setObjectName(QStringLiteral("EditClassSearch"));
    classSearchRow->addWidget(classSearch_);
    auto* classSearchButton = button(left, "BtnClassSearch", QStringLiteral("查找"));
    classSearchRow->addWidget(classSearchButton);
    leftLayout->addLayout(classSearchRow);
    classTabs_ = new QTabWidget(left);
    classTabs_->setObjectName(QStringLiteral("TabClass"));
    tree_ = new GoodsClassTree(classTabs_);
    classTabs_->addTab(tree_, QStringLiteral("列表"));
    classList_ = new DataGrid(classTabs_);
    classList_->setObjectName(QStringLiteral("GridGoodsClass2"));
    // Only the name is displayed, but the click handlers below also read gc_sn from the same row,
    // so the query behind this list has to deliver that field too.
    classList_->addColumn(QStringLiteral("gc_name"), QString());
    classList_->setFooter(0, FooterItem::Count(QStringLiteral("合计: ")));
    classList_->view()->horizontalHeader()->hide();
    classList_->view()->horizontalHeader()->setStretchLastSection(true);
    classTabs_->addTab(classList_, QStringLiteral("历史"));
    leftLayout->addWidget(classTabs_);

    // Right: search row, goods grid, buttons.
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询(F6)："), right));
    search_ = new QLineEdit(right);
    search_->setObjectName(QStringLiteral("EditSearch"));
    search_->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    // The box does not take ownership of a validator; making the box its parent is what gets it
    // deleted along with the box.
    search_->setValidator(NewGoodsSearchValidator(search_));
    searchRow->addWidget(search_, 1);
    auto* searchButton = button(right, "BtnSearch", QStringLiteral("查询"));
    searchRow->addWidget(searchButton);
    showBarred_ = new QCheckBox(QStringLiteral("显示禁用商品"), right);
    showBarred_->setObjectName(QStringLiteral("CheckJy"));
    searchRow->addWidget(showBarred_);
    rightLayout->addLayout(searchRow);

    grid_ = new DataGrid(right);
    grid_->setObjectName(QStringLiteral("GridGoods"));
    // Columns are tied to query fields by name. Other code in this class also reads id, gc_sn and
    // g_kc from the rows; they are not displayed here, yet the goods query must keep supplying
    // them.
    grid_->setColumns({
        {QStringLiteral("g_sn"), -1, QStringLiteral("商品编码"), 90, ColumnKind::Text()},
        {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 160, ColumnKind::Text()},
        {QStringLiteral("gc_name"), -1, QStringLiteral("商品类别"), 90, ColumnKind::Text()},
        {QStringLiteral("g_jm"), -1, QStringLiteral("名称简码"), 80, ColumnKind::Text()},
        {QStringLiteral("g_jy"), -1, QStringLiteral("禁用"), 40, ColumnKind::Integer()},
        {QStringLiteral("dw_name"), -1, QStringLiteral("单位"), 50, ColumnKind::Text()},
        {QStringLiteral("gg_name"), -1, QStringLiteral("规格型号"), 80, ColumnKind::Text()},
        {QStringLiteral("color_name"), -1, QStringLiteral("颜色"), 50, ColumnKind::Text()},
        {QStringLiteral("g_sptm"), -1, QStringLiteral("商品条码"), 100, ColumnKind::Text()},
        {QStringLiteral("g_zdkc"), -1, QStringLiteral("最低库存"), 70, ColumnKind::Integer()},
        {QStringLiteral("g_jj"), -1, QStringLiteral("预设进价"), 80,
         ColumnKind::Money(2, kMoneyFormat)},
        {QStringLiteral("g_sj"), -1, QStringLiteral("预设售价"), 80,
         ColumnKind::Money(2, kMoneyFormat)},
        {QStringLiteral("g_sccs"), -1, QStringLiteral("生产厂商"), 100, ColumnKind::Text()},
        {QStringLiteral("g_bz"), -1, QStringLiteral("备注"), 100, ColumnKind::Text()},
    });
    grid_->setFooter(QStringLiteral("g_sn"), FooterItem::Caption(QStringLiteral("商品合计:")));
    grid_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    // Without this policy the view does not emit customContextMenuRequested, and the goods menu
    // connected below would not open.
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    rightLayout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* addButton = button(right, "BtnAdd", QStringLiteral("增加"));
    auto* modiButton = button(right, "BtnModi", QStringLiteral("修改"));
    auto* delButton = button(right, "BtnDel", QStringLiteral("删除"));
    auto* exportButton = button(right, "BtnExport", QStringLiteral("导出"));
    importButton_ = button(right, "BtnImport", QStringLiteral("导入"));
    auto* exitButton = button(right, "BtnExit", QStringLiteral("退出"));
    buttons->addStretch();
    for (QPushButton* b :
         {addButton, modiButton, delButton, exportButton, importButton_, exitButton})
        buttons->addWidget(b);
    rightLayout->addLayout(buttons);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes to the goods side when the window grows.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    goodsMenu_ = new QMenu(this);
    goodsMenu_->setObjectName(QStringLiteral("PopupGoods"));
    goodsMenu_->addAction(QStringLiteral("增加(&O)"), this, &TF_Spxxgl::addGoods);
    goodsMenu_->addAction(QStringLiteral("修改(&P)"), this, &TF_Spxxgl::modifyGoods);
    goodsMenu_->addAction(QStringLiteral("删除(&Q)"), this, &TF_Spxxgl::deleteGoods);
    goodsMenu_->addSeparator();
    goodsMenu_->addAction(QStringLiteral("复制(&R)"), this, &TF_Spxxgl::copyGoods);
    // Kept as a member because its enabled state is set again each time the menu opens, from
    // whether goods have been copied.
    pasteAction_ = goodsMenu_->addAction(QStringLiteral("粘贴(&S)"), this, &TF_Spxxgl::pasteGoods);
    barAction_ = goodsMenu_->addAction(QStringLiteral("禁用(&T)"));
    barAction_->setCheckable(true);
    // Connected to triggered, not toggled: the menu handler calls setChecked before each popup to
    // show the row's state, and toggled would then bar or unbar the goods merely by opening the
    // menu. Triggered comes only from the clerk's choice.
    connect(barAction_, &QAction::triggered, this, &TF_Spxxgl::toggleBarred);
    goodsMenu_->addAction(QStringLiteral("修改简码(&U)"), this, &TF_Spxxgl::modifyShortCode);
    goodsMenu_->addAction(QStringLiteral("显示该类别商品(&V)"), this,
                          &TF_Spxxgl::showClassOfCurrent);
    goodsMenu_->addAction(QStringLiteral("增加商品事件提醒(&W)"), this, &TF_Spxxgl::addReminder);
    goodsMenu_->addSeparator();
    goodsMenu_->addAction(QStringLiteral("打印被选择商品的标价签(&X)"), this,
                          &TF_Spxxgl::printSelectedLabel);
    goodsMenu_->addAction(QStringLiteral("打印所有商品的标价签(&Y)"), this,
                          &TF_Spxxgl::printAllLabels);
    goodsMenu_->addAction(QStringLiteral("打印商品信息(&Z)"), this, &TF_Spxxgl::printGoodsList);

    // The paste and bar actions are brought up to date just before the menu appears, so nothing
    // else has to track them. With no current row the bar mark is off. The position arrives in the
    // viewport's coordinates, hence the mapping through the viewport rather than the view, which
    // would be off by the header's size.
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        pasteAction_->setEnabled(goodsCopied);
        const int row = grid_->currentRow();
        barAction_->setChecked(row >= 0 && grid_->value(row, QStringLiteral("g_jy")).toInt() != 0);
        goodsMenu_->popup(grid_->view()->viewport()->mapToGlobal(p));
    });
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { modifyGoods(); });
    connect(addButton, &QPushButton::clicked, this, &TF_Spxxgl::addGoods);
    connect(modiButton, &QPushButton::clicked, this, &TF_Spxxgl::modifyGoods);
    connect(delButton, &QPushButton::clicked, this, &TF_Spxxgl::deleteGoods);
    connect(exportButton, &QPushButton::clicked, this, &TF_Spxxgl::exportGoods);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
    // An import can change more than the goods on display, so both the list and the class tree are
    // read again once the dialog is closed. Unlike reloadGoods, this does not look for the former
    // current row.
    connect(importButton_, &QPushButton::clicked, this, [this] {
        if (!F_Spxxgl_Import) F_Spxxgl_Import = new TF_Spxxgl_Import(this);
        ShowModal(F_Spxxgl_Import);
        OpenGoodsList(showBarred_->isChecked());
        tree_->reload();
    });
    // textChanged also fires when code changes the text, so each keystroke searches at once, and
    // Activate has to block the box's signals while clearing it.
    connect(search_, &QLineEdit::textChanged, this, &TF_Spxxgl::searchGoods);
    connect(searchButton, &QPushButton::clicked, this, &TF_Spxxgl::searchGoods);
    connect(showBarred_, &QCheckBox::toggled, this, &TF_Spxxgl::reloadGoods);
    // textEdited fires for typing only, so Activate can clear this box without starting a class
    // search. Typing passes false and the button true, which decides what happens when no class is
    // found.
    connect(classSearch_, &QLineEdit::textEdited, this,
            [this](const QString& t) { searchClass(t, false); });
    connect(classSearchButton, &QPushButton::clicked, this,
            [this] { searchClass(classSearch_->text(), true); });
    // The item only yields the class key; code and name are looked up by it at each click, so a
    // class renamed since the tree was filled still filters and prints under its present name.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        classFilter_.clear();
        const GoodsClassRow c = GoodsClassByCid(ClassKeyOf(item));
        filterByClass(c.sn, c.name);
    });
    // Shared by activating a row and by a single click. The click handler captures this lambda by
    // value, so it stays usable after the constructor returns.
    const auto listedClass = [this](int row) {
        filterByClass(classList_->value(row, QStringLiteral("gc_sn")).toString(),
                      classList_->value(row, QStringLiteral("gc_name")).toString());
    };
    connect(classList_, &DataGrid::rowActivated, this, listedClass);
    connect(classList_->view(), &QAbstractItemView::clicked, this, [this, listedClass] {
        const int row = classList_->currentRow();
        if (row >= 0) listedClass(row);
    });
    connect(tree_, &GoodsClassTree::classesChanged, this, [] { OpenGoodsClassList(); });
    // The goods rows carry the class name as well, so a rename needs the goods list reopened along
    // with the class list. The box's signals are blocked because unchecking it would call
    // reloadGoods on its own, and the list would then be read twice.
    connect(tree_, &GoodsClassTree::classRenamed, this, [this] {
        OpenGoodsClassList();
        showBarred_->blockSignals(true);
        showBarred_->setChecked(false);
        showBarred_->blockSignals(false);
        reloadGoods();
    });
}

// Puts the window into its opening state and must run before the grids are used, since it attaches
// their models. It is also what refills them after closeEvent has emptied the queries.
void TF_Spxxgl::Activate() {
    // A copy does not outlive the window's use: paste stays disabled until goods are copied again.
    copiedGoodsId.clear();
    goodsCopied = false;
    tree_->reload();
    tree_->expandAll();
    tree_->selectNode(0);
    classList_->setModel(OpenGoodsClassList());
    classTabs_->setCurrentIndex(0);
    // Unchecking would emit toggled and reload the goods through reloadGoods, before the model is
    // attached further down. The unchecked box matches the false passed to GoodsListSql there.
    showBarred_->blockSignals(true);
    showBarred_->setChecked(false);
    showBarred_->blockSignals(false);
    // The list opens whole, under the root: the boxes that narrowed it start empty.
    search_->blockSignals(true);
    // Unblocked, this would run searchGoods and put a filter on the grid.
    search_->clear();
    search_->blockSignals(false);
    classSearch_->clear();
    classFilter_.clear();
    grid_->setModel(F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods"), GoodsListSql(false)));
    // The grid outlives the window's closing, so a filter from the last use could still narrow the
    // newly opened list.
    grid_->clearFilter();
    listHeading_ = ReportHeading();
    listHeading_.classText = kAllClassesText;
}

// Both queries are emptied so their rows are not held while the window is closed; the models
// themselves stay in place for the next Activate. The base class handles the event last.
void TF_Spxxgl::closeEvent(QCloseEvent* event) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Goods"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("ADOQueryGoodsClass2"))->clear();
    BaseWindow::closeEvent(event);
}

void TF_Spxxgl::keyPressEvent(QKeyEvent* event) {
    // F6 is consumed here; all other keys go on to the base class so its own key handling keeps
    // working.
    if (event->key() == Qt::Key_F6) {
        search_->setFocus();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Returns 0 when there is no current row, so callers that need a real item test the row first.
qint64 TF_Spxxgl::currentGoodsId() const {
    const int row = grid_->currentRow();
    return row < 0 ? 0 : grid_->value(row, QStringLiteral("id")).toLongLong();
}

qint64 TF_Spxxgl::chosenGoodsId() const {
    // The view makes its first row current without choosing it when it takes the focus
    // with none current (after a class click): that row is not the clerk's choice.
    const QModelIndex current = grid_->view()->currentIndex();
    const QItemSelectionModel* selection = grid_->view()->selectionModel();
    // Current and selected are separate states in a Qt view. A row counts as chosen only when it
    // is both; otherwise the result is 0, just as with no row at all.
    if (!current.isValid() || !selection || !selection->isRowSelected(current.row(), {})) return 0;
    return currentGoodsId();
}

QString TF_Spxxgl::currentGoodsSn() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->value(row, QStringLiteral("g_sn")).toString();
}

void TF_Spxxgl::reloadGoods() {
    // The code must be read before the query is reopened, because reopening resets the model and
    // with it the current row. The row number would not do, as rows may have shifted.
    const QString sn = currentGoodsSn();
    OpenGoodsList(showBarred_->isChecked());
    if (!sn.isEmpty()) grid_->locate(QStringLiteral("g_sn"), sn);
}

// Keeps the goods whose class code contains the given one: "0102" becomes LIKE '%0102%', which
// also takes in longer codes such as "010203". An empty code gives '%%' and so does not narrow by
// class. Quotes in the code are doubled so that they stay inside the literal. The filter replaces
// any search filter, and the heading is started afresh to match.
void TF_Spxxgl::filterByClass(const QString& code, const QString& name) {
    GridFilter f;
    GridFilter::parse(
        QStringLiteral("gc_sn LIKE '%") % QString(code).replace('\'', "''") % QStringLiteral("%'"),
        &f);
    grid_->setFilter(f);
    // The list's print names the class that filled it (the root, without a code: all).
    listHeading_ = ReportHeading();
    listHeading_.classCode = code;
    listHeading_.classText = code.isEmpty() ? kAllClassesText : name;
}

// Matches the trimmed text against short code, name and goods code; a hit in one of them is
// enough. setFilter replaces the class filter instead of adding to it, so the heading is rebuilt
// as well.
void TF_Spxxgl::searchGoods() {
    const QString text = search_->text().trimmed();
    grid_->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_jm"), QStringLiteral("g_name"), QStringLiteral("g_sn")}, text));
    // The text searches every class: the print names it, not a class.
    listHeading_ = ReportHeading();
    listHeading_.classText = kAllClassesText;
    listHeading_.goods = text;
}

// While the clerk types, a miss leaves the tree alone so it does not jump at each unfinished word;
// only the button falls back to node 1 and opens it. Selecting a node from code raises no
// itemClicked, so the goods list keeps its filter until a class is clicked.
void TF_Spxxgl::searchClass(const QString& text, bool fromButton) {
    const QString name = FindGoodsClassName(text);
    if (!name.isEmpty()) {
        tree_->selectByName(name);
        classTabs_->setCurrentIndex(0);
    } else if (fromButton) {
        tree_->selectNode(1);
        // The tree may have no node 1, in which case there can be no current item to expand.
        if (tree_->currentItem()) tree_->currentItem()->setExpanded(true);
    }
}

// Guards addGoods, and through it pasteGoods as well; it tells the clerk itself, so callers just
// return on false.
bool TF_Spxxgl::warehouseExists() {
    if (!AnyWarehouse()) {
        Prompt::Info(QStringLiteral("请先添加仓库信息！"), this);
        return false;
    }
    return true;
}

// The dialog is created on first use and then reused, so state left in it carries over to the next
// opening unless it is reset. The list is reloaded whatever the outcome of the dialog.
void TF_Spxxgl::addGoods() {
    if (!warehouseExists()) return;
    if (!F_Spxxgl_Add) F_Spxxgl_Add = new TF_Spxxgl_Add(this);
    ShowModal(F_Spxxgl_Add);
    reloadGoods();
}

void TF_Spxxgl::modifyGoods() {
    if (grid_->currentRow() < 0) return;
    // Holds the goods code while the dialog is open and is read again afterwards to find the row,
    // so it may be cleared only after locate. Id and code are both taken before the list is
    // reopened, which would lose the current row.
    openMode = currentGoodsSn();
    if (!F_Spxxgl_Modi) F_Spxxgl_Modi = new TF_Spxxgl_Modi(this);
    F_Spxxgl_Modi->goodsId = currentGoodsId();
    ShowModal(F_Spxxgl_Modi);
    OpenGoodsList(showBarred_->isChecked());
    grid_->locate(QStringLiteral("g_sn"), openMode);
    openMode.clear();
    tree_->reload();
}

void TF_Spxxgl::deleteGoods() {
    if (grid_->currentRow() < 0) return;
    const QString sn = currentGoodsSn();
    // Tested before the question, so the clerk is not asked to confirm a deletion that would be
    // refused. DeleteGoods can still report business afterwards, since a sale or purchase may be
    // booked while the question is open; both answers have to be handled.
    if (!GoodsReferencedIn(sn).isEmpty()) {
        Prompt::Info(QStringLiteral("该商品已发生过业务，不能删除！"), this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该商品信息吗！"), this)) return;
    if (DeleteGoods(sn) == DeleteGoodsResult::HasBusiness) {
        Prompt::Info(QStringLiteral("该商品已发生过业务，不能删除！"), this);
        return;
    }
    OpenGoodsList(showBarred_->isChecked());
}

void TF_Spxxgl::exportGoods() {
    if (grid_->rowCount() == 0) return;
    grid_->exportToXls();
}

// Only the id is kept, not the record, so a paste takes the goods' data as they are at that
// moment. pasteGoods does not clear the flag, which allows one copy to be pasted several times.
void TF_Spxxgl::copyGoods() {
    if (grid_->currentRow() < 0) return;
    goodsCopied = true;
    copiedGoodsId = QString::number(currentGoodsId());
}

// The order matters: runActivate prepares the dialog with pasteFlag at 0, takeCopy then fills it,
// and only after that is the flag set to 1 for the showing in addGoods. Filling before runActivate
// would risk the copied values being reset. The flag returns to 0 afterwards, also when addGoods
// stops for want of a warehouse, so a later plain add does not count as a paste.
void TF_Spxxgl::pasteGoods() {
    if (!goodsCopied) return;
    if (!F_Spxxgl_Add) F_Spxxgl_Add = new TF_Spxxgl_Add(this);
    F_Spxxgl_Add->pasteFlag = 0;
    F_Spxxgl_Add->runActivate();
    const std::optional<GoodsRecord> src = ReadListedGoods(copiedGoodsId.toLongLong());
    // The copied goods may have been deleted since; then nothing is opened, and pasteFlag is still
    // 0.
    if (!src) return;
    // The pasted item always gets a fresh automatic code, whatever the setting says.
    F_Spxxgl_Add->takeCopy(*src, GetNextGoodsSn(QString::number(src->gcCid)), src->name);
    F_Spxxgl_Add->pasteFlag = 1;
    addGoods();
    F_Spxxgl_Add->pasteFlag = 0;
}

void TF_Spxxgl::toggleBarred() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The new state is the opposite of the row's: g_jy 0 gives true and bars the goods, anything
    // else gives false and unbars them. The menu's check mark is not consulted.
    const bool barred = grid_->value(row, QStringLiteral("g_jy")).toInt() == 0;
    SetGoodsBarred(currentGoodsId(), barred);
    // Setting a box that is already checked emits nothing, so the reload has to be called directly
    // in that case. In the other case the checking itself triggers it, and the goods just barred
    // remain visible in the list.
    if (showBarred_->isChecked())
        reloadGoods();
    else
        showBarred_->setChecked(true);  // reloads with barred goods shown
}

void TF_Spxxgl::modifyShortCode() {
    if (grid_->rowCount() == 0) return;
    if (!F_Spxxgl_JmModi) F_Spxxgl_JmModi = new TF_Spxxgl_JmModi(this);
    F_Spxxgl_JmModi->goodsId = currentGoodsId();
    ShowModal(F_Spxxgl_JmModi);
    reloadGoods();
}

void TF_Spxxgl::showClassOfCurrent() {
    const int row = grid_->currentRow();
    if (row >= 0)
        filterByClass(grid_->value(row, QStringLiteral("gc_sn")).toString(),
                      grid_->value(row, QStringLiteral("gc_name")).toString());
}

void TF_Spxxgl::addReminder() {
    if (grid_->rowCount() == 0) return;
    if (!F_Spxxgl_Remind) F_Spxxgl_Remind = new TF_Spxxgl_Remind(this);
    // Uses the chosen id rather than the current one, so a row that merely became current through
    // focus is not taken for the reminder. The dialog opens with goodsId 0 when nothing is chosen.
    F_Spxxgl_Remind->goodsId = chosenGoodsId();
    ShowModal(F_Spxxgl_Remind);
}

void TF_Spxxgl::openLabelReport(const QString& sql, const QVariantList& params) {
    QSqlQueryModel* m = F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrin"), sql, params);
    // QSqlQueryModel loads large results in portions, 256 rows at a time with drivers that do not
    // report the size. Without fetching the rest, a print of 1000 labels could stop after the
    // first portion.
    FetchAllRows(m);
    Report r(QStringLiteral("price_label"));
    r.addDataset(QStringLiteral("rows"), m, {}, {QStringLiteral("g_sj")});
    r.preview(this);
}

void TF_Spxxgl::printSelectedLabel() {
    if (grid_->currentRow() < 0) return;
    Params p;
    // The builder fills p along with the SQL text, so it needs its own statement: C++ does not fix
    // the order in which arguments are evaluated, and p could otherwise be passed on while still
    // empty.
    const QString sql = GoodsLabelSql(companyShortName, currentGoodsId(), &p);
    openLabelReport(sql, p);
}

void TF_Spxxgl::printAllLabels() {
    Params p;
    const QString sql = AllGoodsLabelsSql(companyShortName, &p);
    openLabelReport(sql, p);
}

void TF_Spxxgl::printGoodsList() {
    Report r(QStringLiteral("list"));
    r.setVariable(QStringLiteral("title"), QStringLiteral("'商品基本信息'"));
    // Headed with the filter that filled the list, not the tree's current node.
    r.setVariable(QStringLiteral("goodsclass"), ReportText(listHeading_.classText));
    r.setVariable(QStringLiteral("printTime"),
                  QStringLiteral("'") %
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) %
                      QStringLiteral("'"));
    // The printed list: the grid's rows under its current filter with the columns
    // of the goods list report.
    ReportDataset ds;
    // The order is fixed by three things that must change together: the captions below, the cells
    // built in the loop, and the positions tested there, where 5 and 6 are g_jj and g_sj and 7 is
    // g_kc. The first column, xh, is no field of the query but the running number.
    ds.columns = QStringList{"xh",   "g_sn", "g_name",  "gc_name",    "dw_name", "g_jj",
                             "g_sj", "g_kc", "gg_name", "color_name", "g_sccs",  "g_bz"};
    ds.captions = QStringList{
        QStringLiteral("序号"),     QStringLiteral("商品编号"), QStringLiteral("商品名称"),
        QStringLiteral("商品类别"), QStringLiteral("单位"),     QStringLiteral("预设进价"),
        QStringLiteral("预设售价"), QStringLiteral("库存数量"), QStringLiteral("规格型号"),
        QStringLiteral("颜色"),     QStringLiteral("生产厂商"), QStringLiteral("备注")};
    ds.sumColumns = QStringList{QStringLiteral("g_kc")};
    int n = 0;
    // Only rows that pass the grid's filter are printed. The number counts printed rows, so it
    // runs 1, 2, 3 without gaps even if the rows stand at 4, 9 and 17 in the list; after the loop
    // n is the total for the subtitle.
    for (int row : grid_->visibleRows()) {
        QStringList cells{QString::number(++n)};
        // Starts at 1 because cell 0, the running number, is already in place. An empty price or
        // stock converts to 0, so a missing stock prints as 0.00.
        for (int c = 1; c < ds.columns.size(); ++c) {
            const QVariant v = grid_->value(row, ds.columns[c]);
            if (c == 5 || c == 6)  // the preset prices
                cells << MoneyDisplay(v.toDouble());
            else if (c == 7)  // the stock, a quantity
                cells << QString::number(v.toDouble(), 'f', 2);
            else
                cells << ValueText(v);
        }
        ds.rows << cells;
    }
    // A search for "abc" that finds 12 goods gives the subtitle "查询：abc  合计  商品数：12"; under a
    // class filter the goods text is empty and the subtitle starts at "合计".
    const QString searched =
        listHeading_.goods.isEmpty()
            ? QString()
            : QString(QStringLiteral("查询：") % listHeading_.goods % QStringLiteral("  "));
    r.setVariable(QStringLiteral("subtitle"),
                  ReportText(searched % QStringLiteral("合计  商品数：") % QString::number(n)));
    r.addDataset(QStringLiteral("rows"), ds);
    r.setLandscape(true);
    r.preview(this);
}

}  // namespace jxc
