/*
 * Builds the widgets of the goods pickers and carries out their commands on the scratch list. The
 * Make functions attach grids to named queries of F_DataModule without opening them, so rows
 * appear only once the query of that name is opened, as ReloadPickerClasses does for the class
 * list. The delete commands change the scratch table after a question and report by their result
 * whether they did. On confirming, a copy function passed in by the picker moves the lines to the
 * host's bill, and the host is then told to show them again.
 */
#include "line_picker_support.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "bill_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "line_dialog_logic.h"
#include "line_logic.h"
#include "posting.h"
#include "prompt.h"

namespace jxc {

namespace {
const QString kScratchQuery = QStringLiteral("Q_Tempspxf");
}  // namespace

QPushButton* PickerButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// One action drives all the given grids: toggling it sorts each by its own hidden g_xspl column,
// and a sort on another column in a grid's header switches it off.
QAction* AddSalesFrequencySort(QMenu* menu, const QList<DataGrid*>& grids) {
    QAction* sort = menu->addAction(QStringLiteral("按销售频率排序(&X)"));
    sort->setObjectName(QStringLiteral("popSortPl"));
    sort->setCheckable(true);
    for (DataGrid* g : grids) {
        // The grid sorts by its columns: the counter joins them, hidden.
        const int column = g->addColumn(QStringLiteral("g_xspl"), QStringLiteral("销售频率"), -1,
                                        ColumnKind::Integer());
        g->view()->setColumnHidden(column, true);
        // The column index is captured per grid, as it can differ between them. Section -1 takes
        // the sort off again when the item is unchecked.
        QObject::connect(sort, &QAction::toggled, g, [g, column](bool on) {
            g->sortByColumn(on ? column : -1, Qt::AscendingOrder);
        });
        QObject::connect(g->view()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, sort,
                         [sort, column](int section) {
                             // The action's own sort also moves the indicator; without the test
                             // for column, checking the item would uncheck it at once. A negative
                             // section means that a sort was cleared, not chosen.
                             if (section < 0 || section == column || !sort->isChecked()) return;
                             // With signals on, unchecking would run the toggled handler above,
                             // whose sortByColumn(-1) would undo the sort the operator has just
                             // picked.
                             const QSignalBlocker quiet(sort);
                             sort->setChecked(false);
                         });
    }
    return sort;
}

DataGrid* MakePickerGoodsGrid(QWidget* parent, const char* name, const QString& priceColumn,
                              const QString& priceCaption) {
    auto* g = new DataGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 70);
    g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    g->addColumn(priceColumn, priceCaption, 80, ColumnKind::Money(2));
    g->addColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数"), 70, ColumnKind::Quantity(2));
    return g;
}

// A negative result means that the grid shows no row; callers must test for it before reading
// values.
int CurrentOrFirstRow(const DataGrid* g) {
    const int row = g->currentRow();
    return row >= 0 ? row : g->firstRow();
}

void SelectFirstRow(DataGrid* g) {
    const int row = g->firstRow();
    if (row >= 0) g->setCurrentRow(row);
}

// Selecting the first match after filtering means that a command given next works on a row found
// by the search. When nothing matches, no row is selected here.
void ApplyGoodsSearch(DataGrid* g, const QString& text) {
    g->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
        text.trimmed()));
    SelectFirstRow(g);
}

// The field names must match the columns of ScratchListSql; g_sj exists only there, as a computed
// column. Without discount the two factor columns are left out, but the amount shown is still the
// stored ts_zje.
ScratchPanel MakeScratchPanel(QWidget* parent, const QString& priceCaption, bool discount,
                              bool totals) {
    ScratchPanel p;
    p.box = new QGroupBox(QStringLiteral("所选商品"), parent);
    DataGrid* g = p.grid = new DataGrid(p.box);
    g->setObjectName(QStringLiteral("GridTempspxf"));
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    g->addColumn(QStringLiteral("ts_dj"), priceCaption, 80, ColumnKind::Money(2));
    if (discount) {
        g->addColumn(QStringLiteral("ts_dzl"), QStringLiteral("打折率"), 60,
                     ColumnKind::Quantity(2));
        g->addColumn(QStringLiteral("g_sj"), QStringLiteral("折后价"), 80, ColumnKind::Money(2));
    }
    g->addColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    g->addColumn(QStringLiteral("ts_zje"), QStringLiteral("总金额"), 90, ColumnKind::Money(2));
    if (totals) {
        g->setFooter(QStringLiteral("ts_sl"), FooterItem::Sum());
        g->setFooter(QStringLiteral("ts_zje"), FooterItem::Sum());
    }
    g->setModel(F_DataModule->NamedQuery(kScratchQuery));
    p.cancel = PickerButton(p.box, "BtnCancel", QStringLiteral("取消(Esc)"));
    p.ok = PickerButton(p.box, "BtnOk", QStringLiteral("确定(F5)"));
    p.modi = PickerButton(p.box, "BtnModi", QStringLiteral("修改(F9)"));
    p.del = PickerButton(p.box, "BtnDel", QStringLiteral("删除(Del)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {p.cancel, p.ok, p.modi, p.del}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(p.box);
    layout->addWidget(g, 1);
    layout->addLayout(buttons);
    return p;
}

void LayOutPicker(QWidget* window, QWidget* searchBox, QWidget* lists, QWidget* picked,
                  bool weighted) {
    auto* split = new QSplitter(Qt::Vertical, window);
    split->addWidget(lists);
    split->addWidget(picked);
    // Shares the height 3 to 2 in favour of the lists: of 500 pixels about 300 go to them and 200
    // to the picked goods.
    if (weighted) {
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
    }
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(searchBox);
    layout->addWidget(split, 1);
}

PickerClassPage MakePickerClassPage(QWidget* parent, const QString& classListQuery) {
    PickerClassPage p;
    p.page = new QSplitter(parent);
    p.classTabs = new QTabWidget(p.page);
    p.classTabs->setObjectName(QStringLiteral("TabClass"));
    p.tree = new GoodsClassTree(p.classTabs);
    // Only a chooser here: the class menu belongs to the goods catalogue.
    p.tree->setContextMenuPolicy(Qt::NoContextMenu);
    p.classTabs->addTab(p.tree, QStringLiteral("分类列表"));
    p.classList = new DataGrid(p.classTabs);
    p.classList->setObjectName(QStringLiteral("GridGoodsClass2"));
    p.classList->addColumn(QStringLiteral("gc_name"), QString());
    // The single column has no caption, so the header is hidden; its stretch setting still works
    // and lets the names fill the width.
    p.classList->view()->horizontalHeader()->hide();
    p.classList->view()->horizontalHeader()->setStretchLastSection(true);
    p.classList->setModel(F_DataModule->NamedQuery(classListQuery));
    p.classTabs->addTab(p.classList, QStringLiteral("操作历史"));
    return p;
}

void AddClassGoods(const PickerClassPage& page, DataGrid* classGoods) {
    // Adding both in this order fixes the tabs at index 0 and the goods at index 1. The stretch
    // factor below relies on that to give extra width to the goods.
    page.page->addWidget(page.classTabs);
    page.page->addWidget(classGoods);
    page.page->setStretchFactor(1, 1);
}

// classListQuery must be the name given to MakePickerClassPage, or the class list shown there is
// not the one reopened.
void ReloadPickerClasses(GoodsClassTree* tree, const QString& classListQuery, bool firstLeaf) {
    F_DataModule->OpenNamedQuery(classListQuery, PickerClassListSql());
    tree->reload();
    tree->expandAll();
    if (!firstLeaf) return;
    // The iterator visits a parent before its children, and the parent() test skips top-level
    // nodes. With a root holding A (A1, A2) and B, A1 is selected; a root without classes selects
    // nothing.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->childCount() == 0) {
            tree->setCurrentItem(*it);
            break;
        }
}

QString TreeClassSn(const GoodsClassTree* tree) {
    const qint64 cid = tree->currentCid();
    // The tests come first so that the class lookup runs only for a real class id.
    return cid == 0 || tree->currentIsRoot() ? QString() : GoodsClassByCid(cid).sn;
}

bool AskDeleteScratchRow(const DataGrid* scratch, QWidget* parent) {
    const int row = CurrentOrFirstRow(scratch);
    if (row < 0) return false;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前选中的商品吗！"), parent))
        return false;
    // The id comes from the row's data, though the panel has no column for it. The grid is not
    // reloaded here: on true the caller has to reopen the query.
    DeleteScratchLine(scratch->value(row, QStringLiteral("id")).toLongLong());
    return true;
}

bool AskDeleteAllScratch(const DataGrid* scratch, QWidget* parent) {
    if (scratch->rowCount() == 0) return false;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前全部商品吗！"), parent))
        return false;
    ClearTempGoodsList();
    return true;
}

bool ScratchToHostBill(BillHost* host, int (*copy)(const QString& billNo)) {
    if (!host) return false;
    // The lines must be copied before the host shows them again. The count from copy is not used,
    // so true means that the copy ran, not that it added lines.
    copy(host->billNo());
    host->linesChanged();
    host->focusHandler();
    return true;
}

bool ScratchToHostPending(PendingBillHost* host, int (*copy)(const QString& pendingBillNo)) {
    if (!host || host->pendingBillNo().isEmpty()) return false;
    copy(host->pendingBillNo());
    host->pendingLinesChanged();
    return true;
}

bool SettlePickedOnClose(bool confirming, const QString& question,
                         const std::function<bool()>& write, int* result, QWidget* parent) {
    // A picker closing because its lines were confirmed must not ask again. The count comes from
    // the table, so the grid's state plays no part.
    if (confirming || ScratchLineCount() == 0) return true;
    switch (Prompt::AskYesNoCancel(question, parent)) {
        case PromptAnswer::Yes:
            // *result turns to Accepted only after a successful write; on No and Cancel it keeps
            // the caller's value.
            if (!write()) return false;
            *result = QDialog::Accepted;
            return true;
        case PromptAnswer::No:
            ClearTempGoodsList();
            return true;
        default:
            return false;  // Cancel keeps the picker open
    }
}

// The messages are gathered and shown after the loop, so the error box does not hold up the
// remaining queries.
void ReleaseNamedQueries(const QStringList& names, QWidget* parent) {
    QStringList failures;
    for (const QString& name : names) {
        try {
            F_DataModule->NamedQuery(name)->clear();
        } catch (const std::exception& e) {
            failures << QString::fromUtf8(e.what());
        }
    }
    if (!failures.isEmpty()) Prompt::Error(failures.join(QLatin1Char('\n')), parent);
}

// Only add may be left empty, for a picker without F8; modify and del are called untested and must
// be set. False leaves the key to the caller, as with Shift+Del.
bool HandlePickerKey(QKeyEvent* event, const std::function<void()>& add,
                     const std::function<void()>& modify, const std::function<void()>& del) {
    if (event->modifiers() != Qt::NoModifier) return false;
    switch (event->key()) {
        case Qt::Key_F8:
            if (!add) return false;
            add();
            return true;
        case Qt::Key_F9:
            modify();
            return true;
        case Qt::Key_Delete:
            del();
            return true;
        default:
            return false;
    }
}

}  // namespace jxc
