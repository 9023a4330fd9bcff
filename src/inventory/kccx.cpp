/*
 * Builds the stock query window with three tabs: the stock list, the purchase and sales figures of
 * a period, and the goods by class. Queries of the stock tab go through openStock, which remembers
 * the statement, so the list can be read again after a price correction whether it came from the
 * filter bar or the search dialog. The other two tabs are reset and loaded each time they are
 * entered. The ledger and the reference lists learn their item or mode from the shared
 * currentGoodsCode and callerTag, so these are set before the call.
 */
#include "kccx.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datagrid_filter.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "kccx_cx.h"
#include "kccx_filter.h"
#include "kccx_jth.h"
#include "kccx_logic.h"
#include "line_picker_support.h"
#include "modal.h"
#include "panel_over.h"
#include "prompt.h"
#include "spjjxg.h"
#include "split_bundle_door.h"
#include "stock_ledger.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kccx* F_Kccx = nullptr;

TF_Kccx::TF_Kccx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx"));
    setWindowTitle(QStringLiteral("当前库存查询"));
    resize(1100, 680);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcKccx"));

    // Tab 1: stock.
    auto* page1 = new QWidget;
    auto* tools1 = new QHBoxLayout;
    QPushButton* btnFind = button(tools1, "btnFind", QStringLiteral("查找"));
    QPushButton* btnAll = button(tools1, "btnAll", QStringLiteral("全部"));
    QPushButton* btnDetail = button(tools1, "btnDetail", QStringLiteral("查看明细"));
    QPushButton* btnPrint1 = button(tools1, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnJh = button(tools1, "btnJhck", QStringLiteral("进货参考"));
    QPushButton* btnTh = button(tools1, "btnThck", QStringLiteral("退货参考"));
    // "拆分捆绑": the split and bundle window on the current goods item and warehouse.
    auto* cfkbMenu = new QMenu(this);
    cfkbMenu->addAction(QStringLiteral("拆分(&Y)"), this, [this] { openSplitBundle("cf"); });
    cfkbMenu->addAction(QStringLiteral("捆绑(&Z)"), this, [this] { openSplitBundle("kb"); });
    QPushButton* btnCfkb = button(tools1, "btnCfkb", QStringLiteral("拆分捆绑"));
    btnCfkb->setMenu(cfkbMenu);
    // The door is looked at once, as the window is built: if it is set only later, the button
    // stays disabled and the context menu has no such entry.
    btnCfkb->setEnabled(static_cast<bool>(SplitBundleDoor::open));
    QPushButton* btnExport1 = button(tools1, "btnExport", QStringLiteral("导出"));
    QPushButton* btnJj = button(tools1, "btnJj", QStringLiteral("修改均价"));
    QPushButton* btnExit1 = button(tools1, "btnExit", QStringLiteral("退出"));
    tools1->addStretch();
    filters_ = new StockFilterBar("btnCx1");
    // The warehouse box belongs to the filter bar; comCk_ only points at it. The red marking, the
    // price correction, the print and the split window all read it through this pointer.
    comCk_ = filters_->warehouseBox();
    // The filter bar's statement and the search dialog's both fill this grid, so both have to
    // supply the fields named here. The red marking also reads g_kc and g_zdkc, which are not
    // columns.
    stock_ = StockGrid("gridKccx", "Q_Kccx1",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"kcsl", "库存量", 70, StockColumn::Quantity},
                        {"xssl", "销售总数", 70, StockColumn::Quantity},
                        {"g_scjj", "上次进价", 80, StockColumn::Money},
                        {"cbjj", "成本均价", 80, StockColumn::Money},
                        {"g_sj", "预设售价", 80, StockColumn::Money},
                        {"xszje", "售价总值", 90, StockColumn::Money},
                        {"kczje", "库存总值", 90, StockColumn::Money},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"g_jy", "禁用", 40, StockColumn::Text},
                        {"color_name", "颜色", 50, StockColumn::Text},
                        {"g_sccs", "生产厂商", 100, StockColumn::Text},
                        {"g_bz", "备注", 120, StockColumn::Text}});
    stock_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    stock_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    for (const char* f : {"kcsl", "xssl", "xszje", "kczje"})
        stock_->setFooter(QLatin1String(f), FooterItem::Sum());
    // Rows turn red only with all warehouses chosen, because the minimum applies to the item's
    // total stock and not to one warehouse. The test is strict: with a minimum of 5, a stock of 4
    // is red and a stock of 5 is not. An item without a minimum is not marked.
    stock_->setRedPredicate([this](const QModelIndex& index) {
        if (WarehouseKey(comCk_) != QLatin1String("-1")) return false;
        const QVariant minimum = stock_->value(index.row(), QStringLiteral("g_zdkc"));
        return !minimum.isNull() &&
               stock_->value(index.row(), QStringLiteral("g_kc")).toDouble() < minimum.toDouble();
    });
    auto* menu = new QMenu(stock_);
    menu->addAction(QStringLiteral("查看该商品变动情况(&T)"), this, [this] { openLedger(stock_); });
    menu->addAction(QStringLiteral("复制商品名称(&U)"), this,
                    [this] { QApplication::clipboard()->setText(CurrentText(stock_, "g_name")); });
    menu->addAction(QStringLiteral("复制商品编号(&V)"), this,
                    [this] { QApplication::clipboard()->setText(CurrentText(stock_, "g_sn")); });
    // As in the alert window, the tag is what tells the two reference entries apart, so it is set
    // before addJth runs.
    menu->addAction(QStringLiteral("添加到进货参考中(&W)"), this, [this] {
        callerTag = QStringLiteral("jadd");
        addJth(stock_, this);
    });
    menu->addAction(QStringLiteral("添加到退货参考中(&X)"), this, [this] {
        callerTag = QStringLiteral("tadd");
        addJth(stock_, this);
    });
    menu->addAction(QStringLiteral("添加库存报警商品到进货参考(&Y)"), this,
                    &TF_Kccx::addAlertGoods);
    if (SplitBundleDoor::open) {
        QMenu* sub = menu->addMenu(QStringLiteral("拆分捆绑商品(&Z)"));
        // The submenu reuses the actions of the button's menu, so a command added to cfkbMenu
        // above this point shows in both places.
        sub->addActions(cfkbMenu->actions());
    }
    menu->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { ExportGrid(stock_); });
    stock_->setContextMenu(menu);
    auto* lay1 = new QVBoxLayout(page1);
    lay1->addLayout(tools1);
    lay1->addWidget(filters_);
    lay1->addWidget(stock_, 1);
    new PanelOver(filters_->classPanel(), stock_, PanelSide::Left);
    tabs_->addTab(page1, QStringLiteral("库存变动情况"));

    // Tab 2: purchase and sales figures of a period.
    auto* page2 = new QWidget;
    auto* tools2 = new QHBoxLayout;
    QPushButton* btnDetail2 = button(tools2, "btnDetail2", QStringLiteral("查看明细"));
    QPushButton* btnPrint2 = button(tools2, "btnPrint2", QStringLiteral("打印"));
    QPushButton* btnExport2 = button(tools2, "btnExport2", QStringLiteral("导出"));
    QPushButton* btnExit2 = button(tools2, "btnExit2", QStringLiteral("退出"));
    tools2->addSpacing(20);
    // The callback runs the movement query, which also renews the heading kept for the print.
    period_ =
        AddPeriodBoxes(tools2, this, QStringLiteral("统计时间："), [this] { runMovementQuery(); });
    tools2->addWidget(new QLabel(QStringLiteral("商品名称或编号：")));
    tName_ = keyEdit("tName", 0);
    tools2->addWidget(tName_);
    QPushButton* btnCx2 = button(tools2, "btnCx2", QStringLiteral("查询(F2)"));
    tools2->addStretch();
    // Several captions occur twice: thsl, thje, zjhsl and zjhje belong to purchases, xsthsl,
    // xsthje, zxssl and zxsje to sales. Tell them apart by field name when changing a column or
    // its footer.
    moves_ = StockGrid("gridKccx2", "Q_Kccx2",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"g_kc", "库存数量", 70, StockColumn::Quantity},
                        {"jhsl", "进货数量", 70, StockColumn::Quantity},
                        {"jhje", "进货金额", 90, StockColumn::Money},
                        {"thsl", "退货数量", 70, StockColumn::Quantity},
                        {"thje", "退货金额", 90, StockColumn::Money},
                        {"zjhsl", "合计数量", 70, StockColumn::Quantity},
                        {"zjhje", "合计金额", 90, StockColumn::Money},
                        {"xssl", "销售数量", 70, StockColumn::Quantity},
                        {"xsje", "销售金额", 90, StockColumn::Money},
                        {"xsthsl", "退货数量", 70, StockColumn::Quantity},
                        {"xsthje", "退货金额", 90, StockColumn::Money},
                        {"zxssl", "合计数量", 70, StockColumn::Quantity},
                        {"zxsje", "合计金额", 90, StockColumn::Money}});
    moves_->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计:")));
    moves_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    for (const char* f : {"g_kc", "jhsl", "jhje", "thsl", "thje", "zjhsl", "zjhje", "xssl", "xsje",
                          "xsthsl", "xsthje", "zxssl", "zxsje"})
        moves_->setFooter(QLatin1String(f), FooterItem::Sum());
    auto* menu2 = new QMenu(moves_);
    menu2->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { ExportGrid(moves_); });
    moves_->setContextMenu(menu2);
    auto* lay2 = new QVBoxLayout(page2);
    lay2->addLayout(tools2);
    lay2->addWidget(moves_, 1);
    tabs_->addTab(page2, QStringLiteral("商品变动情况"));

    // Tab 3: the goods list by class.
    auto* page3 = new QWidget;
    auto* classGroup = new QGroupBox(QStringLiteral("类别信息"));
    auto* classTop = new QHBoxLayout;
    classTop->addWidget(new QLabel(QStringLiteral("类别名称：")));
    tlb_ = keyEdit("tlb", 0);
    QPushButton* btnTlb = pickerButton("btnTlb");
    classTop->addLayout(editWithButton(tlb_, btnTlb));
    classPages_ = new QTabWidget;
    classPages_->setObjectName(QStringLiteral("pcClass"));
    goodsTree_ = new GoodsClassTree;
    goodsTree_->setObjectName(QStringLiteral("tvGoodsClass"));
    // Qt passes a right click on to the parent under this policy, so the tree shows no menu of its
    // own in this window.
    goodsTree_->setContextMenuPolicy(Qt::NoContextMenu);
    classPages_->addTab(goodsTree_, QStringLiteral("列表"));
    // Only the class name is shown, but a click on a row reads gc_sn from it, so GoodsClassListSql
    // has to select that field too.
    classList_ =
        StockGrid("gridClassList", "Q_GClass7", {{"gc_name", "类别名称", 160, StockColumn::Text}});
    classList_->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    classList_->setFooter(QStringLiteral("gc_name"), FooterItem::Count());
    classPages_->addTab(classList_, QStringLiteral("历史"));
    auto* classLay = new QVBoxLayout(classGroup);
    classLay->addLayout(classTop);
    classLay->addWidget(classPages_, 1);
    auto* right = new QGroupBox(QStringLiteral("商品列表"));
    auto* rightTop = new QHBoxLayout;
    rightTop->addWidget(new QLabel(QStringLiteral("商品信息查询(F6)：")));
    tbm_ = keyEdit("tbm", 0);
    rightTop->addWidget(tbm_);
    rightTop->addWidget(new QLabel(QStringLiteral("(输入商品编码、名称、拼音简码查询)")));
    chkDisp_ = new QCheckBox(QStringLiteral("显示禁用商品"));
    chkDisp_->setObjectName(QStringLiteral("chkDisp"));
    rightTop->addWidget(chkDisp_);
    rightTop->addStretch();
    goods_ = StockGrid("gridGoods4", "Q_Goods4",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"gc_name", "所属分类", 90, StockColumn::Text},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"color_name", "颜色", 50, StockColumn::Text},
                        {"g_jj", "预设进价", 80, StockColumn::Money},
                        {"g_sj", "预设售价", 80, StockColumn::Money},
                        {"g_sccs", "生产厂商", 100, StockColumn::Text},
                        {"g_jy", "禁用", 40, StockColumn::Text},
                        {"g_bz", "备注", 120, StockColumn::Text}});
    goods_->setFooter(0, FooterItem::Caption(QStringLiteral("商品合计：")));
    goods_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    auto* rightLay = new QVBoxLayout(right);
    rightLay->addLayout(rightTop);
    rightLay->addWidget(goods_, 1);
    auto* split3 = new QSplitter;
    split3->addWidget(classGroup);
    split3->addWidget(right);
    split3->setStretchFactor(1, 3);
    auto* lay3 = new QVBoxLayout(page3);
    lay3->addWidget(split3);
    tabs_->addTab(page3, QStringLiteral("商品信息查询"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(tabs_);

    connect(filters_, &StockFilterBar::queryRequested, this, &TF_Kccx::runStockQuery);
    connect(btnFind, &QPushButton::clicked, this, &TF_Kccx::find);
    connect(btnAll, &QPushButton::clicked, this, &TF_Kccx::showAll);
    connect(btnDetail, &QPushButton::clicked, this, [this] { openLedger(stock_); });
    connect(stock_, &DataGrid::rowActivated, this, [this](int) { openLedger(stock_); });
    connect(btnPrint1, &QPushButton::clicked, this, &TF_Kccx::printStock);
    connect(btnJh, &QPushButton::clicked, this, [] { ShowReferenceLists(QStringLiteral("jh")); });
    connect(btnTh, &QPushButton::clicked, this, [] { ShowReferenceLists(QStringLiteral("th")); });
    connect(btnExport1, &QPushButton::clicked, this, [this] { ExportGrid(stock_); });
    connect(btnJj, &QPushButton::clicked, this, &TF_Kccx::correctAverage);
    connect(btnCx2, &QPushButton::clicked, this, &TF_Kccx::runMovementQuery);
    connect(btnDetail2, &QPushButton::clicked, this, [this] { openLedger(moves_); });
    connect(moves_, &DataGrid::rowActivated, this, [this](int) { openLedger(moves_); });
    connect(btnPrint2, &QPushButton::clicked, this, &TF_Kccx::printMovements);
    connect(btnExport2, &QPushButton::clicked, this, [this] { ExportGrid(moves_); });
    for (QPushButton* exit : {btnExit1, btnExit2})
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Tabs 1 and 2 start afresh on every entry. Going back to tab 0 loads nothing, so the stock
    // list keeps the rows of its last query. The flag keeps the switch made by Activate out of
    // this handler.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (initialising_) return;
        if (tab == 1) {
            period_.setThisMonth();
            tName_->clear();
            runMovementQuery();
        } else if (tab == 2) {
            enterGoodsTab();
        }
    });
    // clicked comes only from the user, not from setChecked, so enterGoodsTab can untick the box
    // without running this query as well.
    connect(chkDisp_, &QCheckBox::clicked, this, [this] {
        OpenStockGrid(goods_, "Q_Goods4", ClassGoodsListSql(chkDisp_->isChecked()));
    });
    // currentItemChanged also fires when code moves the selection. findClass relies on this: it
    // selects a node, and the goods list is filtered through this handler.
    connect(goodsTree_, &QTreeWidget::currentItemChanged, this,
            [this] { filterGoodsByClass(TreeClassSn(goodsTree_)); });
    connect(classList_->view(), &QAbstractItemView::clicked, this,
            [this] { filterGoodsByClass(CurrentText(classList_, "gc_sn")); });
    // The search filters the rows already loaded and runs no statement. g_jm is searched although
    // it is not a column, so the goods statement must keep selecting it. textEdited is emitted for
    // typing only, not when clear() empties the box.
    connect(tbm_, &QLineEdit::textEdited, this, [this](const QString& text) {
        goods_->setFilter(GridFilter::anyContains(
            {QStringLiteral("g_jm"), QStringLiteral("g_name"), QStringLiteral("g_sn")},
            text.trimmed()));
    });
    connect(tlb_, &QLineEdit::textEdited, this, &TF_Kccx::findClass);
    // The button brings the class tree page to the front; it opens no separate picker.
    connect(btnTlb, &QPushButton::clicked, this, [this] { classPages_->setCurrentIndex(0); });
}

void TF_Kccx::Activate() {
    initialising_ = true;
    tabs_->setCurrentIndex(0);
    initialising_ = false;
    // The filter bar is reset first because runStockQuery reads its filter straight afterwards.
    filters_->reset(true);
    runStockQuery();
}

void TF_Kccx::keyPressEvent(QKeyEvent* event) {
    // F2 is used up on every tab: it queries on the first two and does nothing on the goods tab,
    // whose lists load on entry and filter as the user types.
    if (event->key() == Qt::Key_F2) {
        if (tabs_->currentIndex() == 0) runStockQuery();
        if (tabs_->currentIndex() == 1) runMovementQuery();
        return;
    }
    // Esc closes the class panel of the stock tab when it is shown, else the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        tabs_->currentIndex() == 0 && filters_->hideClassPanel())
        return;
    if (event->key() == Qt::Key_F6 && tabs_->currentIndex() == 2) {
        tbm_->setFocus();
        tbm_->selectAll();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

void TF_Kccx::openStock(const QString& sql, const Params& params) {
    // The statement is remembered before it runs. correctAverage passes these two members back in,
    // so the assignments may copy each onto itself.
    lastSql_ = sql;
    lastParams_ = params;
    OpenStockGrid(stock_, "Q_Kccx1", sql, params);
}

void TF_Kccx::runStockQuery() {
    Params p;
    const QString sql = StockQuerySql(filters_->filter(), &p);
    openStock(sql, p);
}

void TF_Kccx::find() {
    if (!F_Kccx_Cx) F_Kccx_Cx = new TF_Kccx_Cx;
    // Leaving the dialog without accepting keeps the list, the remembered statement and the
    // warehouse box as they were.
    if (ShowModal(F_Kccx_Cx) != QDialog::Accepted) return;
    const StockSearch search = F_Kccx_Cx->search();
    Params p;
    const QString sql = StockSearchSql(search, &p);
    openStock(sql, p);
    // The box shows the dialog's warehouse; choosing it this way keeps the dialog's result.
    filters_->setWarehouseQuietly(search.warehouse.isEmpty() ? QStringLiteral("-1")
                                                             : search.warehouse);
}

void TF_Kccx::showAll() {
    // The query takes its filter from the bar, so resetting the bar first is what widens the list
    // again.
    filters_->reset(false);
    runStockQuery();
}

void TF_Kccx::runMovementQuery() {
    Params p;
    const QString sql =
        MovementSummarySql(period_.fromText(), period_.toText(), tName_->text(), &p);
    // A query that failed leaves the list under the heading of its rows.
    movesHeading_.record(
        {{QStringLiteral("subtitle"),
          QStringLiteral("查询日期：%1 至 %2").arg(period_.fromText(), period_.toText())}},
        [&] { return OpenStockGrid(moves_, "Q_Kccx2", sql, p); });
}

void TF_Kccx::enterGoodsTab() {
    // Entering the tab again starts from the whole list: earlier filters are cleared.
    classPages_->setCurrentIndex(0);
    tlb_->clear();
    tbm_->clear();
    chkDisp_->setChecked(false);
    goods_->clearFilter();
    goodsTree_->reload();
    OpenStockGrid(classList_, "Q_GClass7", GoodsClassListSql());
    OpenStockGrid(goods_, "Q_Goods4", ClassGoodsListSql(false));
    // The node is selected last, when the goods rows are in place; if this changes the current
    // item, filterGoodsByClass runs on the fresh list.
    goodsTree_->selectNode(0);
}

void TF_Kccx::filterGoodsByClass(const QString& classSn) {
    // An empty class code, as for a node that stands for no class, sets a default filter in place
    // of one on gc_sn.
    goods_->setFilter(classSn.isEmpty()
                          ? GridFilter()
                          : GridFilter::anyContains({QStringLiteral("gc_sn")}, classSn));
}

void TF_Kccx::findClass(const QString& text) {
    // The tree page is brought up first because the match is selected there. An empty text or one
    // without a match leaves the current class and the goods filter alone.
    classPages_->setCurrentIndex(0);
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    const QString name = FindGoodsClassName(t);
    if (!name.isEmpty()) goodsTree_->selectByName(name);
}

void TF_Kccx::openLedger(const DataGrid* grid) {
    if (grid->rowCount() == 0) return;
    // The code is set before ShowModal so that the ledger can read it while opening. The window is
    // created once and reused, so its title is rewritten for each item. Both the stock and the
    // movement grid come through here, so each needs g_sn and g_name.
    currentGoodsCode = CurrentText(grid, "g_sn");
    if (!F_Kccx_Mx) F_Kccx_Mx = new TF_Kccx_Mx;
    F_Kccx_Mx->setWindowTitle(QStringLiteral("商品库存明细表(") + CurrentText(grid, "g_name") +
                              QStringLiteral(")"));
    ShowModal(F_Kccx_Mx);
}

void TF_Kccx::correctAverage() {
    if (stock_->rowCount() == 0) return;
    // The price is corrected for one item in one warehouse, so the command needs a real warehouse
    // key; with "-1" the user is asked to choose one first.
    if (WarehouseKey(comCk_) == QLatin1String("-1")) {
        Prompt::Info(QStringLiteral("请选择仓库后在进行均价的维护操作！"), this);
        return;
    }
    if (!F_Kccx_Jj) F_Kccx_Jj = new TF_Kccx_Jj;
    F_Kccx_Jj->setRow(CurrentText(stock_, "g_sn"), CurrentText(stock_, "g_name"),
                      WarehouseKey(comCk_), comCk_->currentText(),
                      CurrentText(stock_, "cbjj").toDouble());
    // The row number is taken before the dialog because reading the list again replaces the rows.
    // The reload happens whether or not the dialog was accepted, and the position is restored by
    // number: row 7 is current again afterwards.
    const int row = stock_->currentRow();
    ShowModal(F_Kccx_Jj);
    // The list is read again with the statement it last ran (the search's, too).
    openStock(lastSql_, lastParams_);
    stock_->setCurrentRow(row);
}

void TF_Kccx::addAlertGoods() {
    const QString first = FirstAlertGoods();
    // locate is tried only for a code that was found, and it also makes that row current, which is
    // the row addJth then works from. If the item is not in the list now shown, nothing is added.
    if (first.isEmpty() || !stock_->locate(QStringLiteral("g_sn"), first)) return;
    callerTag = QStringLiteral("jadd");
    addJth(stock_, this);
}

void TF_Kccx::printStock() {
    if (stock_->rowCount() == 0) return;
    // The totals are taken from the grid's footer texts, so the print shows the same figures as
    // the screen. The three values go into a single arg() call, which fills the markers in one
    // pass and never looks for markers inside an inserted value.
    PreviewGridList(stock_, QStringLiteral("库存信息表"), comCk_->currentText(),
                    QStringLiteral("库存量合计：%1　库存成本合计：%2　品种合计：%3")
                        .arg(stock_->footerText(stock_->columnOf(QStringLiteral("kcsl"))),
                             stock_->footerText(stock_->columnOf(QStringLiteral("kczje"))),
                             QString::number(stock_->rowCount())),
                    true, this);
}

void TF_Kccx::printMovements() {
    // An empty list opens no preview.
    if (moves_->rowCount() == 0) return;
    // Headed with the period the list was queried over, whatever the boxes show now.
    PreviewGridList(moves_, QStringLiteral("商品变动统计表"), QString(),
                    movesHeading_.text(QStringLiteral("subtitle")), true, this);
}

void TF_Kccx::openSplitBundle(const char* mode) {
    // The door is checked again before the call, because an unset one cannot be called, and an
    // empty list has no item to hand over. The mode is "cf" or "kb", as given by the two menu
    // actions.
    if (!SplitBundleDoor::open || stock_->rowCount() == 0) return;
    // "所有仓库" hands over no warehouse: the window takes the default one.
    const QString ck = WarehouseKey(comCk_);
    SplitBundleDoor::open(QLatin1String(mode), CurrentText(stock_, "g_sn"),
                          ck == QLatin1String("-1") ? QString() : ck);
}

}  // namespace jxc
