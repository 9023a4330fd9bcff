/*
 * Lets the user gather goods stocked in a bill's warehouse into a scratch list, each with a
 * quantity, and copies that list onto the bill. Opening the picker resets the scratch list and
 * fills the grids. Choosing a goods row shows the quantity dialog, and its accepted values become
 * a scratch line, which can then be edited or deleted. Confirming copies the lines through the
 * target's callbacks, and closing by another way first settles what is still picked. The grids
 * show named queries held by the data module, so a changed scratch list appears only once its
 * query is reopened.
 */
#include "stock_picker.h"

#include <QFormLayout>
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
#include <utility>

#include "bill_window_support.h"
#include "datagrid.h"
#include "goodsclass.h"
#include "line_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

namespace {

// The data module finds these queries by name and each StockPickerDialog uses the same four, so
// two pickers open at once would show and clear each other's rows.
const QString kGoodsQuery = QStringLiteral("Q_DbGoods1");
const QString kClassGoodsQuery = QStringLiteral("Q_DbGoods2");
const QString kClassListQuery = QStringLiteral("Q_GClass");
const QString kPickedQuery = QStringLiteral("Q_Spxf");

// Builds the goods grid for both tabs. The column names must match what StockPickerGoodsSql
// selects, and addSelected() reads g_sn and kc_sl back from whichever of the two grids is showing.
DataGrid* GoodsGrid(QWidget* parent, const char* name, const QString& query) {
    auto* g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    g->addColumn(QStringLiteral("kc_sl"), QStringLiteral("库存量"), 70, ColumnKind::Quantity(2));
    // Cleared before it is bound, so that the new grid does not start with rows an earlier picker
    // left in the shared query.
    F_DataModule->NamedQuery(query)->clear();
    g->setModel(F_DataModule->NamedQuery(query));
    return g;
}

}  // namespace

// --- the quantity dialog -------------------------------------------------------------------

StockQtyDialog::StockQtyDialog(const QString& objectName, bool withNote, const QString& notPositive,
                               QWidget* parent)
    : BaseWindow(parent), notPositive_(notPositive) {
    setObjectName(objectName);
    auto* form = new QFormLayout;
    // The captions, the object names and the texts in present() run in parallel: position 6, for
    // example, is "当前库存：", lkc and the stock text. A field added or moved in one must be changed
    // in all three, along with the size of fields_.
    static const char* const captions[] = {"商品编号：",     "商品名称：",    "规格型号：",
                                           "单        位：", "生产厂商：",    "颜        色：",
                                           "当前库存：",     "备        注："};
    static const char* const names[] = {"lsn",   "lname",  "lgg", "ldw",
                                        "lsccs", "lcolor", "lkc", "lbz"};
    for (int i = 0; i < 8; ++i) {
        fields_[i] = new QLabel(this);
        fields_[i]->setObjectName(QLatin1String(names[i]));
        form->addRow(QString::fromUtf8(captions[i]), fields_[i]);
    }
    tsl_ = new QLineEdit(this);
    tsl_->setObjectName(QStringLiteral("tsl"));
    // Five characters make 99999 the largest quantity that can be typed in plain digits.
    tsl_->setMaxLength(5);
    form->addRow(QStringLiteral("数量："), tsl_);
    // Without a note box tnote_ stays null, which present() and note() both test before using it.
    if (withNote) {
        tnote_ = bill_window::keyEdit("tnote", 64);
        form->addRow(QStringLiteral("备注："), tnote_);
    }
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("退出(Esc)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &StockQtyDialog::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    setMainButton(ok);
}

// Must run before each showing, because the dialogs are kept and reused: it replaces the texts of
// the previous goods item and presets the quantity and the note. The stock text comes from the
// caller, since only the caller knows the warehouse.
void StockQtyDialog::present(const QString& goodsSn, const QString& stockText, double qty,
                             const QString& note) {
    LineGoods g;
    try {
        g = ReadLineGoods(goodsSn);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // The last entry is the note of the goods item itself, shown as a label; the note of the bill
    // line goes into tnote_.
    const QString texts[] = {g.sn, g.name, g.model, g.unit, g.maker, g.colour, stockText, g.note};
    for (int i = 0; i < 8; ++i) fields_[i]->setText(texts[i]);
    // Written without decimals, as the dialog takes whole numbers: a quantity of 1 appears as "1",
    // not "1.00".
    tsl_->setText(QString::number(qty, 'f', 0));
    // A new pick starts without a note: the note of the previous pick (a loss, say) must
    // not slip onto the next line (an overflow).
    if (tnote_) tnote_->setText(note);
    // Only btnOkClick() sets the quantity again, so after a cancelled dialog quantity() gives 0
    // and not the number of the previous pick.
    qty_ = 0;
}

// Read from the box at the time of the call, unlike the quantity, which is kept on accepting.
// Callers must therefore fetch it before the next present().
QString StockQtyDialog::note() const {
    return tnote_ ? tnote_->text().trimmed() : QString();
}

// CheckStockQuantity returns the text of the refusal, or an empty string when the entry passes.
// qty_ is set only after that test, so a refused entry never reaches quantity().
void StockQtyDialog::btnOkClick() {
    double qty = 0;
    const QString refusal = CheckStockQuantity(tsl_->text(), notPositive_, &qty);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        tsl_->setFocus();
        return;
    }
    qty_ = qty;
    accept();
}

// --- the picker ----------------------------------------------------------------------------

StockPickerDialog::StockPickerDialog(const QString& objectName, StockPickerTarget target,
                                     const StockBillKind& kind, StockQtyDialog* pickDialog,
                                     StockQtyDialog* editDialog, bool withNote, QWidget* parent)
    : BaseWindow(parent),
      target_(std::move(target)),
      kind_(kind),
      pick_(pickDialog),
      edit_(editDialog) {
    // kind_ is a reference and the two quantity dialogs are plain pointers, so the window that
    // creates the picker must keep all three alive as long as the picker.
    setObjectName(objectName);
    auto* searchBox = new QWidget(this);
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品：")));
    search_ = bill_window::keyEdit("tsearch", 0);
    searchRow->addWidget(search_, 1);
    QPushButton* add = PickerButton(this, "btnAdd", QStringLiteral("加入所选商品"));
    searchRow->addWidget(add);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabGoods"));
    goods_ = GoodsGrid(tabs_, "GridGoods", kGoodsQuery);
    tabs_->addTab(goods_, QStringLiteral("商品清单"));
    // The class page is made first because the second goods grid needs it as parent; AddClassGoods
    // then places that grid beside the tree.
    const PickerClassPage classes = MakePickerClassPage(tabs_, kClassListQuery);
    tree_ = classes.tree;
    classGoods_ = GoodsGrid(classes.page, "GridClassGoods", kClassGoodsQuery);
    AddClassGoods(classes, classGoods_);
    tabs_->addTab(classes.page, QStringLiteral("商品列表"));

    auto* pickedBox = new QGroupBox(QStringLiteral("所选商品"), this);
    picked_ = new DataGrid(pickedBox);
    picked_->setObjectName(QStringLiteral("GridTempspxf"));
    picked_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    picked_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    picked_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    picked_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    picked_->addColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70,
                       ColumnKind::Quantity(2));
    // The note column appears only for bills whose lines carry a note, and should go with quantity
    // dialogs that were built with a note box.
    if (withNote) picked_->addColumn(QStringLiteral("ts_note"), QStringLiteral("备注"), 120);
    picked_->setFooter(0, FooterItem::Count(QStringLiteral("商品数：")));
    picked_->setFooter(QStringLiteral("ts_sl"), FooterItem::Sum());
    F_DataModule->NamedQuery(kPickedQuery)->clear();
    picked_->setModel(F_DataModule->NamedQuery(kPickedQuery));
    auto* menu = new QMenu(picked_);
    connect(bill_window::action(menu, "popModi", QStringLiteral("修改(&X)")), &QAction::triggered,
            this, &StockPickerDialog::modifyLine);
    connect(bill_window::action(menu, "popDel", QStringLiteral("删除(&Y)")), &QAction::triggered,
            this, &StockPickerDialog::deleteLine);
    connect(bill_window::action(menu, "popDelAll", QStringLiteral("删除全部(&Z)")),
            &QAction::triggered, this, &StockPickerDialog::deleteAll);
    picked_->setContextMenu(menu);
    QPushButton* cancel = PickerButton(pickedBox, "BtnCancel", QStringLiteral("取消(Esc)"));
    QPushButton* ok = PickerButton(pickedBox, "BtnOk", QStringLiteral("确定(F5)"));
    QPushButton* modi = PickerButton(pickedBox, "BtnModi", QStringLiteral("修改(F9)"));
    QPushButton* del = PickerButton(pickedBox, "BtnDel", QStringLiteral("删除(Del)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cancel, ok, modi, del}) buttons->addWidget(b);
    auto* pickedLay = new QVBoxLayout(pickedBox);
    pickedLay->addWidget(picked_, 1);
    pickedLay->addLayout(buttons);
    LayOutPicker(this, searchBox, tabs_, pickedBox, true);
    setMainButton(ok);
    resize(820, 600);

    connect(add, &QPushButton::clicked, this, &StockPickerDialog::addSelected);
    connect(goods_, &DataGrid::rowActivated, this, [this](int) { addSelected(); });
    connect(classGoods_, &DataGrid::rowActivated, this, [this](int) { addSelected(); });
    connect(picked_, &DataGrid::rowActivated, this, [this](int) { modifyLine(); });
    connect(modi, &QPushButton::clicked, this, &StockPickerDialog::modifyLine);
    connect(del, &QPushButton::clicked, this, &StockPickerDialog::deleteLine);
    connect(ok, &QPushButton::clicked, this, &StockPickerDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(search_, &QLineEdit::textChanged, this, &StockPickerDialog::search);
    // Connected after both tabs were added, since adding the first tab already emits
    // currentChanged. Index 1 is the class page, whose goods are read again on each visit; the
    // search text is then applied to the grid that has just come into view.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) reloadClassGoods();
        search(search_->text());
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { reloadClassGoods(); });
}

// The scratch list is reset before reloadPicked() reads it; in the other order the grid would
// still show the old rows. A DbError in one step skips the remaining ones and is reported once,
// which is why reloadGoods() and reloadPicked() do not catch it themselves.
void StockPickerDialog::Activate() {
    try {
        // Rows another picker or an import left are no lines of this bill.
        StartStockPicking();
        tabs_->setCurrentIndex(0);
        reloadGoods();
        ReloadPickerClasses(tree_, kClassListQuery, true);
        reloadPicked();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Tab 1 is the class page; any other index, including -1, falls back to the full goods list.
DataGrid* StockPickerDialog::activeGrid() const {
    return tabs_->currentIndex() == 1 ? classGoods_ : goods_;
}

// An empty class code asks for the goods of the warehouse without a class. The statement is built
// in a line of its own because that call also fills p, which must be complete before the query
// opens. Reopening brings back the unfiltered rows, so the search text is applied again.
void StockPickerDialog::reloadGoods() {
    Params p;
    const QString sql = StockPickerGoodsSql(target_.warehouseKey(), QString(), &p);
    F_DataModule->OpenNamedQuery(kGoodsQuery, sql, p);
    ApplyGoodsSearch(goods_, search_->text());
}

// Called straight from tab and tree signals, so it handles DbError itself. Without a chosen class
// the grid is emptied rather than left with the goods of the previous class.
void StockPickerDialog::reloadClassGoods() {
    try {
        const QString classSn = TreeClassSn(tree_);
        if (classSn.isEmpty()) {
            F_DataModule->NamedQuery(kClassGoodsQuery)->clear();
            return;
        }
        Params p;
        const QString sql = StockPickerGoodsSql(target_.warehouseKey(), classSn, &p);
        F_DataModule->OpenNamedQuery(kClassGoodsQuery, sql, p);
        ApplyGoodsSearch(classGoods_, search_->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void StockPickerDialog::reloadPicked() {
    F_DataModule->OpenNamedQuery(kPickedQuery, StockScratchListSql());
    SelectFirstRow(picked_);
}

void StockPickerDialog::search(const QString& text) {
    ApplyGoodsSearch(activeGrid(), text.trimmed());
}

// Takes the current row of the visible tab, or the first when none is current, and does nothing on
// an empty grid. The line is written only after the quantity dialog was accepted.
void StockPickerDialog::addSelected() {
    DataGrid* g = activeGrid();
    const int row = CurrentOrFirstRow(g);
    if (row < 0) return;
    const QString sn = ValueText(g->value(row, QStringLiteral("g_sn")));
    // A picker named "增加...商品" keeps its quantity dialog's own caption.
    if (windowTitle().contains(QStringLiteral("增加商品")))
        pick_->setWindowTitle(
            windowTitle().replace(QStringLiteral("增加商品"), QStringLiteral("商品信息")));
    // A new pick starts at quantity 1 with no note. The stock shown is the kc_sl already in the
    // grid, so no further query is needed for it.
    pick_->present(sn, ValueText(g->value(row, QStringLiteral("kc_sl"))), 1, QString());
    if (ShowModal(pick_) != QDialog::Accepted) return;
    try {
        AddStockScratchLine(sn, pick_->quantity(), pick_->note());
        reloadPicked();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Reads the line afresh from the scratch table by its id, and stops quietly when that row no
// longer exists. The picked list has no stock column, so the stock is queried here for the bill's
// present warehouse.
void StockPickerDialog::modifyLine() {
    const int row = CurrentOrFirstRow(picked_);
    if (row < 0) return;
    const qint64 id = picked_->value(row, QStringLiteral("id")).toLongLong();
    try {
        const StockBillLine line = ReadStockScratchLine(id);
        if (!line.found) return;
        edit_->present(line.goodsSn, GetStockQty(target_.warehouseKey(), line.goodsSn), line.qty,
                       line.note);
        if (ShowModal(edit_) != QDialog::Accepted) return;
        UpdateStockScratchLine(id, edit_->quantity(), edit_->note());
        reloadPicked();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void StockPickerDialog::deleteLine() {
    if (AskDeleteScratchRow(picked_, this)) reloadPicked();
}

void StockPickerDialog::deleteAll() {
    if (AskDeleteAllScratch(picked_, this)) reloadPicked();
}

// Asked anew at each transfer, so a window that switches between loss and overflow gets the kind
// in force at that moment. The result is a reference, so target_.kind must return an object that
// outlives the call.
const StockBillKind& StockPickerDialog::billKind() const {
    return target_.kind ? target_.kind() : kind_;
}

// Shared by confirm() and by the save choice in done(). On a DbError it returns false, which keeps
// confirm() from closing the picker. linesChanged runs only after a successful copy and is called
// without a test, so the target must set it, as it must billNo.
bool StockPickerDialog::transfer() {
    try {
        if (target_.copyLines)
            target_.copyLines(target_.billNo());
        else
            ScratchToStockBill(billKind(), target_.billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    target_.linesChanged();
    return true;
}

// accept() runs done() before it returns, so confirming_ is true for just that call and tells
// done() that the lines are already on the bill. Without it the closing step would take them for
// unsaved.
bool StockPickerDialog::confirm() {
    if (!transfer()) return false;
    confirming_ = true;
    accept();
    confirming_ = false;
    return true;
}

// Accepting, rejecting and closing the dialog all arrive here. When the settling step returns
// false the base class is not called and the picker stays open. The result goes in by pointer, so
// that step may change what the dialog finally returns.
void StockPickerDialog::done(int result) {
    if (!SettlePickedOnClose(
            confirming_, QStringLiteral("所选商品还未保存，是否保存？"),
            [this] { return transfer(); }, &result, this))
        return;
    // Emptied only once closing is certain, as the grids are still needed if the picker stays
    // open.
    for (const QString& q : {kGoodsQuery, kClassGoodsQuery, kPickedQuery})
        F_DataModule->NamedQuery(q)->clear();
    BaseWindow::done(result);
}

// The edit and delete keys act on the picked lines; a key the helper does not take goes on to
// BaseWindow.
void StockPickerDialog::keyPressEvent(QKeyEvent* event) {
    if (HandlePickerKey(
            event, {}, [this] { modifyLine(); }, [this] { deleteLine(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
