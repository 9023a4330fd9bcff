/*
 * Fills a count sheet: the operator picks goods of one warehouse, types the counted quantity into
 * one shared panel, and the row is written through the functions of kcpd_logic. Activate prepares
 * a new or an existing sheet, chooseGoods and modifyRow open the panel, and confirmPanel saves and
 * reloads both lists. The number in the heading label ties the parts together, since it keys the
 * sheet's rows and the red marking of the goods. The panel's rowId decides between inserting (0)
 * and updating. A new sheet is nothing but its label until the first row is confirmed.
 */
#include "kcpd_add.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "dberror.h"
#include "globals.h"
#include "goodsclass.h"
#include "kcpd.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kcpd_Add* F_Kcpd_Add = nullptr;

namespace {
const QString kClassListQuery = QStringLiteral("Q_GClass3");

// Both goods tabs use this one layout and differ only in the query behind it, so chooseGoods can
// read the same field names from either grid.
DataGrid* goodsGrid(const char* name, const char* query) {
    DataGrid* g = StockGrid(name, query,
                            {{"g_sn", "商品编号", 80, StockColumn::Text},
                             {"g_name", "商品名称", 140, StockColumn::Text},
                             {"dw_name", "单位", 45, StockColumn::Text},
                             {"gg_name", "规格型号", 80, StockColumn::Text},
                             {"kc_sl", "库存数量", 75, StockColumn::Quantity}});
    g->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    g->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    // Goods already on the sheet are drawn red.
    g->setRedPredicate([g](const QModelIndex& index) {
        // The field onsheet is no visible column: KcpdGoodsSql works it out as 1 when the sheet
        // has an open row for the item. The colour is therefore only as fresh as the last
        // reloadGoods, which is why each change of the sheet's rows is followed by one.
        return g->value(index.row(), QStringLiteral("onsheet")).toInt() == 1;
    });
    return g;
}
}  // namespace

TF_Kcpd_Add::TF_Kcpd_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcpd_Add"));
    setWindowTitle(QStringLiteral("录入盘点商品"));
    resize(1000, 640);

    auto* head = new QGroupBox(QStringLiteral("盘点信息"));
    auto* headLay = new QGridLayout(head);
    tdjh_ = new QLabel;
    tdjh_->setObjectName(QStringLiteral("tdjh"));
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    tdate_ = billDateEdit("tdate");
    admin_ = new QLabel;
    admin_->setObjectName(QStringLiteral("lblAdmin"));
    tnote_ = new QLineEdit;
    tnote_->setObjectName(QStringLiteral("tnote"));
    tnote_->setMaxLength(64);
    headLay->addWidget(new QLabel(QStringLiteral("盘点单号：")), 0, 0);
    headLay->addWidget(tdjh_, 0, 1);
    headLay->addWidget(new QLabel(QStringLiteral("盘点仓库：")), 0, 2);
    headLay->addWidget(comCk_, 0, 3);
    headLay->addWidget(new QLabel(QStringLiteral("盘点日期：")), 0, 4);
    headLay->addWidget(tdate_, 0, 5);
    headLay->addWidget(new QLabel(QStringLiteral("操作员：")), 1, 0);
    headLay->addWidget(admin_, 1, 1);
    headLay->addWidget(new QLabel(QStringLiteral("备        注：")), 1, 2);
    headLay->addWidget(tnote_, 1, 3, 1, 3);
    auto* hint = new QLabel(QStringLiteral(
        "提示：盘点前请选择仓库，盘点中不能更换仓库和日期，在没有修正库存之前请勿有采购进货、"
        "销售等能改变库存数量的操作，不然会造成库存数量不准。"));
    hint->setWordWrap(true);
    headLay->addWidget(hint, 2, 0, 1, 6);

    // "库存商品".
    auto* left = new QGroupBox(QStringLiteral("库存商品"));
    auto* leftLay = new QVBoxLayout(left);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商品编号：")));
    tkey_ = keyEdit("tkey", 0);
    search->addWidget(tkey_);
    leftLay->addLayout(search);
    goodsTabs_ = new QTabWidget;
    goodsTabs_->setObjectName(QStringLiteral("goodsTabs"));
    goods_ = goodsGrid("gridGoods", "Q_GListPd");
    goodsTabs_->addTab(goods_, QStringLiteral("商品清单"));
    // "商品列表": the class tree ("分类列表") and the plain class list ("操作历史").
    const PickerClassPage classes = MakePickerClassPage(goodsTabs_, kClassListQuery);
    tree_ = classes.tree;
    classList_ = classes.classList;
    classGoods_ = goodsGrid("gridGoods1", "Q_GListPd1");
    AddClassGoods(classes, classGoods_);
    goodsTabs_->addTab(classes.page, QStringLiteral("商品列表"));
    leftLay->addWidget(goodsTabs_);
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addStretch();
    QPushButton* btnChoose = button(leftButtons, "btnChoose", QStringLiteral("确定"));
    leftLay->addLayout(leftButtons);

    // "已盘商品".
    auto* right = new QGroupBox(QStringLiteral("已盘商品"));
    auto* rightLay = new QVBoxLayout(right);
    rows_ = StockGrid("gridPd", "Q_PdList",
                      {{"g_sn", "商品编号", 80, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"dw_name", "单位", 45, StockColumn::Text},
                       {"kc_sl", "库存数量", 75, StockColumn::Quantity},
                       {"pd_sl", "盘点数量", 75, StockColumn::Quantity}});
    rows_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    rows_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    rows_->setFooter(QStringLiteral("pd_sl"), FooterItem::Sum());
    // The test accepts every value, so the colour marks the counted column as such and says
    // nothing about a difference from the book quantity.
    rows_->setRedField(QStringLiteral("pd_sl"), [](int) { return true; });
    rightLay->addWidget(rows_);
    auto* rightButtons = new QHBoxLayout;
    rightButtons->addStretch();
    QPushButton* btnModi = button(rightButtons, "btnModi", QStringLiteral("修改"));
    QPushButton* btnDel = button(rightButtons, "btnDel", QStringLiteral("删除"));
    QPushButton* btnCancel = button(rightButtons, "btnCancel", QStringLiteral("取消"));
    rightLay->addLayout(rightButtons);

    panel_ = new KcpdCountPanel("panelInput", QStringLiteral("库存数量："));

    auto* body = new QHBoxLayout;
    body->addWidget(left, 1);
    body->addWidget(right, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(head);
    lay->addLayout(body, 1);
    lay->addWidget(panel_);
    setMainButton(panel_->okButton());

    // A panel opened for a goods item of one warehouse closes when the warehouse changes: its
    // book quantity and its row belong to the warehouse it was opened in.
    connect(comCk_, &QComboBox::currentIndexChanged, this, [this] {
        panel_->hide();
        // Activate refills this box and moves its index while the number and tab are not settled
        // yet; loading_ keeps those changes from starting a query.
        if (!loading_) reloadGoods();
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this] {
        // The tree and the plain class list write the same classSn_, so the class clicked last, in
        // either of them, filters the goods.
        classSn_ = TreeClassSn(tree_);
        reloadGoods();
    });
    connect(classList_->view(), &QAbstractItemView::clicked, this, [this] {
        classSn_ = CurrentText(classList_, "gc_sn");
        reloadGoods();
    });
    connect(goodsTabs_, &QTabWidget::currentChanged, this, [this] {
        panel_->hide();
        // Only the visible tab is queried when the key, the sheet or the warehouse changes, so the
        // tab being turned to may hold an outdated list and has to be read again.
        reloadGoods();
    });
    connect(tkey_, &QLineEdit::textChanged, this, [this] { reloadGoods(); });
    connect(btnChoose, &QPushButton::clicked, this, &TF_Kcpd_Add::chooseGoods);
    connect(goods_, &DataGrid::rowActivated, this, [this] { chooseGoods(); });
    connect(classGoods_, &DataGrid::rowActivated, this, [this] { chooseGoods(); });
    connect(btnModi, &QPushButton::clicked, this, &TF_Kcpd_Add::modifyRow);
    connect(rows_, &DataGrid::rowActivated, this, [this] { modifyRow(); });
    connect(btnDel, &QPushButton::clicked, this, &TF_Kcpd_Add::deleteRow);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(panel_->okButton(), &QPushButton::clicked, this, &TF_Kcpd_Add::confirmPanel);
    // The panel keeps the item it was opened for. Pressing on a grid may make another row current,
    // so the panel is hidden before a count can be confirmed for an item that is no longer the
    // selected one.
    for (DataGrid* g : {goods_, classGoods_, rows_})
        connect(g->view(), &QAbstractItemView::pressed, panel_, &QWidget::hide);
}

// The label is the only place where the window keeps the number; confirmPanel replaces its text
// when the first row is written.
QString TF_Kcpd_Add::sheetNo() const {
    return tdjh_->text();
}

void TF_Kcpd_Add::Activate() {
    // Clearing the key, filling the warehouse box and switching the tab all trigger reloadGoods,
    // which returns at once while this is set. The flag must be cleared before the two reloads at
    // the end, or the goods list would stay as it was.
    loading_ = true;
    panel_->hide();
    tkey_->clear();
    FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
    try {
        ReloadPickerClasses(tree_, kClassListQuery, true);
        classSn_ = TreeClassSn(tree_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Mode "modi" counts only with a sheet that was really read; with sheet.found false the window
    // starts a new sheet instead.
    const bool modi = openMode == QLatin1String("modi") && sheet.found;
    modi_ = modi;
    if (modi) {
        tdjh_->setText(sheet.sheetNo);
        tdate_->setDate(QDate::fromString(sheet.date, QStringLiteral("yyyy-MM-dd")));
        admin_->setText(sheet.aName);
        tnote_->setText(sheet.note);
        // The sheet's warehouse by its code: names may be shared.
        comCk_->setCurrentIndex(comCk_->findData(sheet.ckSn));
    } else {
        // A number no sheet holds: two sheets started in the same second differ.
        try {
            tdjh_->setText(NewKcpdSheetNo(QDateTime::currentDateTime()));
        } catch (const DbError& e) {
            // The window stays usable without a number: when the first row is added, AddKcpdRow
            // finds no "PD" prefix and draws a number from the current time.
            tdjh_->clear();
            Prompt::Error(e.message(), this);
        }
        tdate_->setDate(QDate::currentDate());
        admin_->setText(curAdminName);
        tnote_->clear();
        comCk_->setCurrentIndex(comCk_->count() > 0 ? 0 : -1);
    }
    // Both fields are set in either direction here because lockHeader only disables them; without
    // this, a new sheet started after another one in the same window would keep its heading
    // locked.
    comCk_->setEnabled(!modi);
    tdate_->setEnabled(!modi);
    goodsTabs_->setCurrentIndex(0);
    loading_ = false;
    reloadGoods();
    reloadRows();
}

DataGrid* TF_Kcpd_Add::currentGoodsGrid() const {
    return goodsTabs_->currentIndex() == 0 ? goods_ : classGoods_;
}

void TF_Kcpd_Add::reloadGoods() {
    if (loading_) return;
    const bool byClass = goodsTabs_->currentIndex() == 1;
    const QString classSn = byClass ? classSn_ : QString();
    // KcpdGoodsSql takes an empty class as "no class condition" and would list all goods of the
    // warehouse, so without a chosen class the list is emptied instead.
    if (byClass && classSn.isEmpty()) {
        StockQueryModel("Q_GListPd1")->clear();
        return;
    }
    Params p;
    const QString sql = KcpdGoodsSql(ComboKey(comCk_), sheetNo(), classSn, tkey_->text(), &p);
    try {
        OpenStockQuery(byClass ? "Q_GListPd1" : "Q_GListPd", sql, p);
        SelectFirstRow(currentGoodsGrid());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Kcpd_Add::reloadRows() {
    try {
        OpenStockQuery("Q_PdList", KcpdSheetRowsSql(), {sheetNo()});
        SelectFirstRow(rows_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Must follow the query, because the panel's row is looked up among the rows the grid lists
    // now; after a deletion this closes a panel still open on the deleted row.
    panel_->closeUnlessListed(rows_);
    lockHeader();
}

void TF_Kcpd_Add::lockHeader() {
    // Warehouse and date are fixed once the sheet has rows.
    if (rows_->rowCount() > 0) {
        // Warehouse and date are stored in every row, not once per sheet. A change halfway would
        // give one sheet rows of two warehouses, while the sheet list shows a single value for
        // each sheet.
        comCk_->setEnabled(false);
        tdate_->setEnabled(false);
    }
}

void TF_Kcpd_Add::chooseGoods() {
    DataGrid* g = currentGoodsGrid();
    if (g->rowCount() == 0) return;
    const QString goodsSn = CurrentText(g, "g_sn");
    const QString name = CurrentText(g, "g_name");
    // An item has one open row per sheet, so choosing it again leads to its existing row. The
    // table is asked rather than the red mark in the grid, which may be older.
    if (const qint64 existing = KcpdOpenRowOf(sheetNo(), goodsSn)) {
        const QString q = QStringLiteral("\"") + name + QStringLiteral("\"在仓库\"") +
                          comCk_->currentText() +
                          QStringLiteral("\"中已经存在，是否要修改盘点数量?");
        if (!Prompt::Ask(q, this)) return;
        // modifyRow works on the grid's current row, so the existing row has to be made current
        // first.
        rows_->locate(QStringLiteral("id"), existing);
        modifyRow();
        return;
    }
    const QString book = CurrentText(g, "kc_sl");
    // The book quantity is passed twice, as the information line and as the proposed count: with
    // 12 in stock the panel proposes 12, and confirming it unchanged records no difference. The
    // final 0 makes confirmPanel insert a row.
    panel_->open(goodsSn, name, book, book, 0);
}

void TF_Kcpd_Add::modifyRow() {
    if (rows_->rowCount() == 0) return;
    // The quantity shown here is the one stored in the sheet's row when it was added, not the
    // present stock that the goods list shows.
    panel_->open(CurrentText(rows_, "g_sn"), CurrentText(rows_, "g_name"),
                 CurrentText(rows_, "kc_sl"), CurrentText(rows_, "pd_sl"),
                 CurrentText(rows_, "id").toLongLong());
}

void TF_Kcpd_Add::deleteRow() {
    if (rows_->rowCount() == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteKcpdRow(CurrentText(rows_, "id").toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reloadRows();
    // The goods list is read again too, so that the deleted item loses its red colour.
    reloadGoods();
}

void TF_Kcpd_Add::confirmPanel() {
    // The panel's button is also the window's main button, so this can be reached while the panel
    // is hidden; there is then no item to write.
    if (panel_->isHidden()) return;
    double count = 0;
    if (!panel_->readCount(&count)) return;
    try {
        if (panel_->rowId() != 0) {
            UpdateKcpdCount(panel_->rowId(), count, true, tnote_->text());
        } else {
            KcpdRowEntry e;
            e.sheetNo = sheetNo();
            e.goodsSn = panel_->goodsSn();
            e.ckSn = ComboKey(comCk_);
            e.date = tdate_->date().toString(QStringLiteral("yyyy-MM-dd"));
            e.note = tnote_->text();
            e.count = count;
            // The first row of a new sheet: its number is checked again as it is written.
            e.newSheet = !modi_ && rows_->rowCount() == 0;
            QString written;
            AddKcpdRow(e, &written);
            // The number actually written may differ from the proposed one. The label must take it
            // before reloadRows, which finds the sheet's rows by the label's text.
            tdjh_->setText(written);
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        // Leaving here keeps the panel open with the typed count, so the operator can try again
        // without choosing the item anew.
        return;
    }
    panel_->hide();
    reloadRows();
    reloadGoods();
}

}  // namespace jxc
