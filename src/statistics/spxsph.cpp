/*
 * Shows sales rankings on five tabs, each with its own query panel, one or more lists and, on two
 * of them, a chart. A run starts in the tab's panel, which has the SQL made for the view shown;
 * except on the item tab, input() gathers the period, goods, warehouse and class for it. The
 * result lands in a named query that grid and chart both read. One goods picker lies over all tabs
 * and fills the box of the current one. While activating_ is set, the handlers for warehouse and
 * tab changes do nothing, so boxes can be refilled in peace.
 */
#include "spxsph.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "kccx_jth.h"
#include "line_picker_support.h"
#include "panel_over.h"
#include "prompt.h"
#include "query_grids.h"
#include "shortcode.h"
#include "stock_window_support.h"

namespace jxc {

TF_Spxsph* F_Spxsph = nullptr;

using namespace bill_window;

namespace {

// The basic and class rankings' columns (the class ranking with its class name).
void rankingColumns(DataGrid* g, bool withClass) {
    AddQueryColumns(g, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 140, QueryColumn::Text}});
    if (withClass) AddQueryColumns(g, {{"gc_name", "商品分类", 100, QueryColumn::Text}});
    // Stock stands before the sales columns in the basic ranking and after them in the class
    // ranking, hence the two opposite tests around the shared columns.
    if (!withClass) AddQueryColumns(g, {{"g_kc", "当前库存量", 90, QueryColumn::Quantity}});
    AddQueryColumns(g, {{"xssl", "销售数量", 90, QueryColumn::Quantity},
                        {"xsje", "总销售额", 110, QueryColumn::Money}});
    if (withClass) AddQueryColumns(g, {{"g_kc", "当前库存量", 90, QueryColumn::Quantity}});
    AddQueryColumns(g, {{"xslr", "利润", 100, QueryColumn::Money},
                        {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    // The margin lrl gets no footer, since percentages of single goods do not add up to a
    // meaningful total.
    AddSumFooters(g, "品种合计：", {"g_kc", "xssl", "xsje", "xslr"});
}

// "显示内容：" with its three figures.
QComboBox* showBox(QHBoxLayout* lay, const char* name) {
    lay->addWidget(new QLabel(QStringLiteral("显示内容：")));
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    // shownField translates these entries by position, so a new or moved entry needs the same
    // change in its array.
    box->addItems(
        {QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    lay->addWidget(box);
    return box;
}

QString shownField(const QComboBox* box) {
    static const char* fields[] = {"xsje", "xssl", "xslr"};
    // A box without a selection has index -1, which qMax turns into 0, so the sales amount xsje is
    // used. Index 1 gives xssl and index 2 gives xslr.
    return QLatin1String(fields[qMax(0, box->currentIndex())]);
}

}  // namespace

TF_Spxsph::TF_Spxsph(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Spxsph"));
    setWindowTitle(QStringLiteral("商品销售排行"));
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcMain"));
    const char* captions[] = {"商品基本排行", "商品分类排行", "商品明细排行", "商品销售客户排行",
                              "滞销商品排行"};
    // The loop number is the tab number used throughout: it picks the caption, the case in
    // buildTab and the slot in panels_. Captions and tab constants must therefore keep the same
    // order.
    for (int t = 0; t < 5; ++t) tabs_->addTab(buildTab(t), QString::fromUtf8(captions[t]));

    picker_ = new QFrame;
    picker_->setObjectName(QStringLiteral("RzPanel_Goods"));
    // The picker's rows are loaded by Activate; typing in a goods box only filters them and runs
    // no new query.
    pickerGrid_ = NamedQueryGrid("gridGoods", "Q_Goods6");
    AddQueryColumns(pickerGrid_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                                  {"g_name", "商品名称", 140, QueryColumn::Text},
                                  {"gc_name", "商品类别", 90, QueryColumn::Text},
                                  {"dw_name", "单位", 50, QueryColumn::Text},
                                  {"gg_name", "规格型号", 80, QueryColumn::Text},
                                  {"color_name", "颜色", 50, QueryColumn::Text},
                                  {"g_bz", "备注", 100, QueryColumn::Text}});
    auto* pickLay = new QVBoxLayout(picker_);
    pickLay->addWidget(pickerGrid_, 1);
    auto* pickButtons = new QHBoxLayout;
    pickButtons->addStretch();
    QPushButton* take = button(pickButtons, "btnGoodsOk", QStringLiteral("确定(F5)"));
    QPushButton* hide = button(pickButtons, "btnGoodsExit", QStringLiteral("退出(Esc)"));
    pickLay->addLayout(pickButtons);
    picker_->hide();
    connect(take, &QPushButton::clicked, this, &TF_Spxsph::takeGoods);
    connect(pickerGrid_, &DataGrid::rowActivated, this, &TF_Spxsph::takeGoods);
    connect(hide, &QPushButton::clicked, picker_, &QWidget::hide);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    lay->addWidget(status_);
    // The goods list opens over the tabs at their right, below the goods box typed into.
    pickerOver_ = new PanelOver(picker_, tabs_, PanelSide::Right, panels_[BasicTab]->keyEdit());
    resize(1100, 660);
    // Connected after all tabs exist. Adding the first page makes it current and emits
    // currentChanged, which would otherwise run resetTab in the middle of construction.
    connect(tabs_, &QTabWidget::currentChanged, this, &TF_Spxsph::resetTab);
}

// Builds one page: first the parts shared by the tabs (panel, goods box, buttons), then the lists
// and charts of the given tab in the switch. The order of the addView calls fixes the view numbers
// that exportedGrid, printList and resetTab use later.
QWidget* TF_Spxsph::buildTab(int tab) {
    const bool item = tab == ItemTab;
    BillQueryPanel* panel =
        MakeStatPanel(QStringLiteral("查询日期："),
                      item ? QStringLiteral("商品编号名称：") : QStringLiteral("商品名称："));
    panels_[tab] = panel;
    // Lets eventFilter open the picker while the user types in this box.
    panel->keyEdit()->installEventFilter(this);
    QPushButton* pick = button(panel->topBar(), "btnPick", QStringLiteral("..."));
    connect(pick, &QPushButton::clicked, this, &TF_Spxsph::showPicker);
    // The item and customer tabs get no warehouse box, which is why input() and resetTab test the
    // pointer before using it.
    if (tab == BasicTab || tab == ClassTab || tab == SlowTab) {
        warehouses_[tab] = AddWarehouseBox(panel->topBar(), QStringLiteral("仓库："));
        connect(warehouses_[tab], &QComboBox::currentIndexChanged, this, [this, tab] {
            // Filling the box changes its index too; without the flag, Activate and resetTab would
            // start a query during the refill.
            if (!activating_) panels_[tab]->runQuery();
        });
    }
    // Wraps a SQL builder so that input() is called at each run, not now. The tab is captured by
    // value, so a view keeps reading its own boxes whichever tab is current.
    auto sqlOf = [this, tab](QString (*make)(const SpxsphInput&, Params*)) {
        return [this, tab, make](const BillQuery& q, Params* p) { return make(input(tab, q), p); };
    };
    // The item rankings skip input(): they need just the period and one goods item, and so leave
    // the status line unchanged.
    auto itemSql = [this](ItemRanking by) {
        return [this, by](const BillQuery& q, Params* p) {
            // A goods item taken from the picker is named by its code while the box shows it.
            const QString goods = q.keyCode.isEmpty() ? q.key.trimmed() : q.keyCode;
            return SpxsphItemSql(by, {q.date1, q.date2}, goods, p);
        };
    };

    auto* buttons = new QHBoxLayout;
    QPushButton* run = button(buttons, "btnTj", QStringLiteral("查询(F2)"));
    connect(run, &QPushButton::clicked, this, &TF_Spxsph::runStatistics);
    if (tab == BasicTab || tab == ClassTab || tab == SlowTab) {
        QPushButton* jh = button(buttons, "btnJhck", QStringLiteral("进货参考"));
        QPushButton* th = button(buttons, "btnThck", QStringLiteral("退货参考"));
        connect(jh, &QPushButton::clicked, this, [this] { showReference(true); });
        connect(th, &QPushButton::clicked, this, [this] { showReference(false); });
    }
    QPushButton* print = button(buttons, "btnPrint", QStringLiteral("打印"));
    QPushButton* exp = button(buttons, "btnExport", QStringLiteral("导出"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    connect(print, &QPushButton::clicked, this, &TF_Spxsph::printList);
    connect(exp, &QPushButton::clicked, this, &TF_Spxsph::exportList);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // The right-click menu of a grid.
    auto menuOf = [this](
                      DataGrid* g,
                      std::initializer_list<std::pair<const char*, std::function<void()>>> items) {
        // The grid is the menu's parent and deletes it; the window is the context of the actions,
        // so they are cut off when it goes.
        auto* menu = new QMenu(g);
        for (const auto& [text, act] : items) menu->addAction(QString::fromUtf8(text), this, act);
        g->setContextMenu(menu);
    };
    auto exportAct = [this] { exportList(); };
    auto printAct = [this] { printList(); };
    auto addJh = [this] { addToReference(true); };
    auto addTh = [this] { addToReference(false); };

    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(buttons);
    switch (tab) {
        case BasicTab: {
            basic_ = NamedQueryGrid("gridBasic", "Q_Xsph1");
            rankingColumns(basic_, false);
            menuOf(basic_, {{"该商品客户消费排行(&X)", [this] { customerRanking(); }},
                            {"添加到进货参考中(&Y)", addJh},
                            {"添加到退货参考中(&Z)", addTh},
                            {"导出为Excel(&E)", exportAct}});
            // View 0 is the table and the chart added below is view 1. printList switches between
            // these two numbers.
            panel->addView(
                StatWarehouseList(StatListView("rbTable", "表格显示", basic_, "Q_Xsph1",
                                               sqlOf(&SpxsphBasicSql), "商品销售排行统计"),
                                  warehouses_[tab], false));
            auto* chartPage = new QWidget;
            auto* chartLay = new QVBoxLayout(chartPage);
            auto* row = new QHBoxLayout;
            bar_ = new QRadioButton(QStringLiteral("柱状显示"));
            bar_->setObjectName(QStringLiteral("rbBar"));
            pie_ = new QRadioButton(QStringLiteral("饼状显示"));
            pie_->setObjectName(QStringLiteral("rbPie"));
            row->addWidget(bar_);
            row->addWidget(pie_);
            choiceGroup(chartPage, {bar_, pie_});
            basicShow_ = showBox(row, "comShow1");
            row->addStretch();
            chartLay->addLayout(row);
            // The chart reads the same named query as the grid, so a run of either view replaces
            // the rows behind both.
            basicChart_ =
                new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_Xsph1")),
                              QStringLiteral("g_name"), {QStringLiteral("xsje")});
            basicChart_->setObjectName(QStringLiteral("chartBasic"));
            chartLay->addWidget(basicChart_, 1);
            // These three only redraw the rows already loaded; changing the shape or the figure
            // does not query the database.
            connect(bar_, &QRadioButton::clicked, this, &TF_Spxsph::drawBasicChart);
            connect(pie_, &QRadioButton::clicked, this, &TF_Spxsph::drawBasicChart);
            connect(basicShow_, &QComboBox::currentIndexChanged, this, &TF_Spxsph::drawBasicChart);
            panel->addView(StatChartView("图表显示", chartPage, [this](const BillQuery& q) {
                {
                    // Each chart run goes back to bars and sales amount. The box must be blocked,
                    // or its index change would draw the previous rows before the new ones are
                    // loaded; the radio button needs no blocker because setChecked does not emit
                    // clicked.
                    const QSignalBlocker block(basicShow_);
                    bar_->setChecked(true);
                    basicShow_->setCurrentIndex(0);
                }
                Params p;
                const QString sql = SpxsphBasicSql(input(BasicTab, q), &p);
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xsph1"), sql, p);
                // Drawn last, since the chart takes its values from the query opened just above.
                drawBasicChart();
            }));
            break;
        }
        case ClassTab: {
            classes_ = NamedQueryGrid("gridClass", "Q_Xsph2");
            rankingColumns(classes_, true);
            menuOf(classes_, {{"添加到进货参考中(&Y)", addJh},
                              {"添加到退货参考中(&Z)", addTh},
                              {"导出为Excel(&E)", exportAct}});
            panel->addView(
                StatWarehouseList(StatListView("rbTable", "商品排行", classes_, "Q_Xsph2",
                                               sqlOf(&SpxsphClassSql), "商品销售统计排行"),
                                  warehouses_[tab], true));
            tree_ = new GoodsClassTree;
            tree_->setObjectName(QStringLiteral("tvClass"));
            // itemClicked comes from the mouse only, so selecting a node in Activate does not
            // start a query.
            connect(tree_, &QTreeWidget::itemClicked, this,
                    [this] { panels_[ClassTab]->runQuery(); });
            auto* body = new QHBoxLayout;
            body->addWidget(tree_);
            body->addWidget(panel, 1);
            lay->addLayout(body, 1);
            // Returns early because the panel already sits beside the tree; the common ending
            // would add it to the page layout a second time and pull it out of the row.
            return page;
        }
        case ItemTab: {
            auto* block = new QHBoxLayout;
            block->addWidget(new QLabel(QStringLiteral("商品信息")));
            const char* labels[] = {"商品编号：", "商品名称：", "单位：", "规格型号："};
            for (int i = 0; i < 4; ++i) {
                block->addWidget(new QLabel(QString::fromUtf8(labels[i])));
                // Slots 0 to 3 hold code, name, unit and model. fillItemInfo and the print heading
                // rely on the same order.
                info_[i] = new QLabel;
                info_[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i + 1));
                block->addWidget(info_[i]);
            }
            block->addStretch();
            lay->addLayout(block);
            byType_ = NamedQueryGrid("gridType", "Q_Xsph3");
            AddQueryColumns(byType_, {{"kt_name", "客户类型", 140, QueryColumn::Text},
                                      {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                      {"xsje", "销售金额", 110, QueryColumn::Money}});
            AddSumFooters(byType_, "合计：", {"xssl", "xsje"});
            byRegion_ = NamedQueryGrid("gridRegion", "Q_Xsph4");
            AddQueryColumns(byRegion_, {{"kt_name", "地区名称", 140, QueryColumn::Text},
                                        {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                        {"xsje", "销售金额", 110, QueryColumn::Money}});
            AddSumFooters(byRegion_, "合计：", {"xssl", "xsje"});
            byName_ = NamedQueryGrid("gridName", "Q_Xsph5");
            AddQueryColumns(byName_, {{"khname", "客户名称", 140, QueryColumn::Text},
                                      {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                      {"xsje", "销售金额", 110, QueryColumn::Money},
                                      {"xslr", "利润", 100, QueryColumn::Money},
                                      {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
            AddSumFooters(byName_, "合计：", {"xssl", "xsje", "xslr"});
            AddExportMenus({byType_, byRegion_, byName_});
            // The lists print headed with the goods item of the "商品信息" block.
            auto withGoods = [this](BillQueryView v) {
                // The labels are read when the heading is filled, not when the view is built, so a
                // printout names the item shown at that moment. Slot 1, for example, is set as
                // gName.
                v.listVariables = [this](ReportHeading* h) {
                    const char* names[] = {"gSn", "gName", "dwName", "ggName"};
                    for (int i = 0; i < 4; ++i) h->set(QLatin1String(names[i]), info_[i]->text());
                };
                return v;
            };
            panel->addView(
                withGoods(StatListView("rbType", "该商品按客户类型排行", byType_, "Q_Xsph3",
                                       itemSql(ItemRanking::ByType), "按客户类型统计")));
            panel->addView(
                withGoods(StatListView("rbRegion", "该商品按客户地区排行", byRegion_, "Q_Xsph4",
                                       itemSql(ItemRanking::ByRegion), "按所属地区统计")));
            // Added third and so view 2; exportedGrid lists its three grids in the order of these
            // calls.
            panel->addView(
                withGoods(StatListView("rbName", "该商品按客户名称排行", byName_, "Q_Xsph5",
                                       itemSql(ItemRanking::ByName), "按客户名称统计")));
            break;
        }
        case PairsTab: {
            pairs_ = NamedQueryGrid("gridPairs", "Q_Xsph6");
            AddQueryColumns(pairs_, {{"gsn", "商品编号", 80, QueryColumn::Text},
                                     {"gname", "商品名称", 140, QueryColumn::Text},
                                     {"khname", "客户名称", 140, QueryColumn::Text},
                                     {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                     {"xsje", "销售金额", 110, QueryColumn::Money},
                                     {"xslr", "销售利润", 100, QueryColumn::Money},
                                     {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
            AddSumFooters(pairs_, "品种合计：", {"xssl", "xsje", "xslr"});
            menuOf(pairs_, {{"打印(&Z)", printAct}, {"导出为Excel(&E)", exportAct}});
            panel->addView(StatListView("rbTable", "表格显示", pairs_, "Q_Xsph6",
                                        sqlOf(&SpxsphPairsSql), "商品销售客户排行统计"));
            auto* chartPage = new QWidget;
            auto* chartLay = new QVBoxLayout(chartPage);
            auto* row = new QHBoxLayout;
            pairsShow_ = showBox(row, "comShow2");
            row->addStretch();
            chartLay->addLayout(row);
            // The goods name field is gname here, as in the grid of this tab, whereas the basic
            // chart uses g_name.
            pairsChart_ =
                new ChartView(ChartKind::Pie, F_DataModule->NamedQuery(QStringLiteral("Q_Xsph6")),
                              QStringLiteral("gname"), {QStringLiteral("xsje")});
            pairsChart_->setObjectName(QStringLiteral("chartPairs"));
            chartLay->addWidget(pairsChart_, 1);
            connect(pairsShow_, &QComboBox::currentIndexChanged, this, &TF_Spxsph::drawPairsChart);
            // Unlike the basic chart, a run here keeps the figure chosen in the box: if profit was
            // selected, the new rows are drawn by profit again.
            panel->addView(StatChartView("图表显示", chartPage, [this](const BillQuery& q) {
                Params p;
                const QString sql = SpxsphPairsSql(input(PairsTab, q), &p);
                F_DataModule->OpenNamedQuery(QStringLiteral("Q_Xsph6"), sql, p);
                drawPairsChart();
            }));
            break;
        }
        // Handles the slow-moving goods tab, the one number without a case of its own; a further
        // tab would need its case above this.
        default: {
            slow_ = NamedQueryGrid("gridSlow", "Q_Xsph7");
            AddQueryColumns(slow_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                                    {"g_name", "商品名称", 140, QueryColumn::Text},
                                    {"cgsl", "采购数量", 90, QueryColumn::Quantity},
                                    {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                    {"g_kc", "当前库存量", 90, QueryColumn::Quantity},
                                    {"zzbl", "周转比率", 80, QueryColumn::Percent}});
            AddSumFooters(slow_, "品种合计：", {"cgsl", "xssl", "g_kc"});
            menuOf(slow_, {{"添加到进货参考中(&X)", addJh},
                           {"添加到退货参考中(&Y)", addTh},
                           {"导出为Excel(&E)", exportAct},
                           {"打印(&Z)", printAct}});
            panel->addView(
                StatWarehouseList(StatListView("rbTable", "滞销商品", slow_, "Q_Xsph7",
                                               sqlOf(&SpxsphSlowSql), "商品销售排行统计"),
                                  warehouses_[tab], false));
        }
    }
    lay->addWidget(panel, 1);
    return page;
}

QComboBox* TF_Spxsph::warehouseBox(int tab) const {
    return warehouses_[tab];
}

// Collects what the SQL builders need from the panel's query and the tab's own controls. Although
// const, it also rewrites the status line, so each call changes what the window shows and it
// should be called just for a real run.
SpxsphInput TF_Spxsph::input(int tab, const BillQuery& q) const {
    SpxsphInput in;
    in.period = {q.date1, q.date2};
    in.goodsText = q.key;
    in.goodsCode = q.keyCode;
    if (warehouses_[tab]) in.warehouseCode = FilterKey(warehouses_[tab]);
    // The tree counts only on the class tab. With the root selected classCode stays empty, which
    // stands for no restriction by class.
    if (tab == ClassTab && !tree_->currentIsRoot()) in.classCode = TreeClassSn(tree_);
    status_->setText(StatFilterStatus(
        {{QStringLiteral("商品"), q.key.trimmed()},
         {QStringLiteral("仓库"),
          in.warehouseCode.isEmpty() ? QString() : warehouses_[tab]->currentText()},
         {QStringLiteral("商品类别"), in.classCode}}));
    return in;
}

QString TF_Spxsph::itemInfo() const {
    QStringList parts;
    for (QLabel* l : info_) parts << l->text();
    // The separators stay when labels are empty: four empty labels give "|||", and a filled block
    // gives code|name|unit|model.
    return parts.join(QLatin1Char('|'));
}

void TF_Spxsph::fillItemInfo(const QString& sn, const QString& name, const QString& unit,
                             const QString& model) {
    const QString texts[] = {sn, name, unit, model};
    for (int i = 0; i < 4; ++i) info_[i]->setText(texts[i]);
}

// Puts the window back to its opening state: basic tab, table view, month to today, empty goods
// box, fresh picker and class tree. The other tabs are prepared later by resetTab, when they are
// opened.
void TF_Spxsph::Activate() {
    activating_ = true;
    picker_->hide();
    presetText.clear();
    pickedCode_.clear();
    pickedName_.clear();
    BillQueryPanel* basic = panels_[BasicTab];
    SetMonthToToday(basic);
    FillWarehouseBox(warehouses_[BasicTab]);
    basic->keyBox().clear();
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods6"), SpxsphPickerSql());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    SelectFirstRow(pickerGrid_);
    tree_->reload();
    tree_->selectNode(0);
    {
        // Returning to the first tab is part of the reset and must not count as a tab change by
        // the user; the flag set above would stop resetTab as well.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(BasicTab);
    }
    basic->setView(0);
    activating_ = false;
}

// Prepares the tab just opened. The basic tab is left alone, so coming back to it finds its
// period, warehouse and goods box as they were; the other tabs start again with month to today.
void TF_Spxsph::resetTab(int tab) {
    if (activating_) return;
    activating_ = true;
    BillQueryPanel* panel = panels_[tab];
    if (tab != BasicTab) SetMonthToToday(panel);
    if (warehouses_[tab] && tab != BasicTab) FillWarehouseBox(warehouses_[tab]);
    switch (tab) {
        case ClassTab:
        case SlowTab:
            panel->keyBox().clear();
            panel->runQuery();
            break;
        case ItemTab:
            // Opening this tab takes the picker's current row at once: takeGoods fills the goods
            // block and runs the first ranking. Without a current row it clears the box and
            // returns before the query.
            panel->showView(0);
            activating_ = false;
            takeGoods();
            break;
        case PairsTab:
            // The goods item of the basic ranking's row, taken.
            panel->keyBox().clear();
            // customerRanking sets both values just before switching here. When the user clicks
            // the tab instead, both are empty and the box opens blank; with a code, the box shows
            // the name but the query can go by the code.
            if (pairsGoods_.isEmpty())
                panel->keyEdit()->setText(presetText);
            else
                panel->keyBox().take(pairsGoods_, presetText);
            panel->setView(0);
            break;
        default:
            break;
    }
    activating_ = false;
}

void TF_Spxsph::done(int r) {
    // The picker is hidden and the rows of three queries are dropped on closing; those of Q_Xsph2
    // to Q_Xsph7 are not cleared here.
    picker_->hide();
    for (const char* q : {"Q_Goods6", "Q_GClass5", "Q_Xsph1"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

void TF_Spxsph::keyPressEvent(QKeyEvent* event) {
    // F5 takes the goods item while the picker is shown; Esc closes the whole window, picker
    // and all.
    if (event->key() == Qt::Key_F5 && picker_->isVisible()) {
        takeGoods();
        return;
    }
    StatWindow::keyPressEvent(event);
}

bool TF_Spxsph::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release, not the press, because by then the box already contains the typed
    // character and the picker can filter by the full text.
    if (event->type() == QEvent::KeyRelease)
        for (BillQueryPanel* p : panels_)
            if (watched == p->keyEdit()) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Releasing these keys must not open the picker. F5, for instance, takes the goods
                // item on the press and hides the picker; its release would bring it straight
                // back.
                if (key != Qt::Key_Escape && key != Qt::Key_F2 && key != Qt::Key_F5) showPicker();
            }
    return StatWindow::eventFilter(watched, event);
}

void TF_Spxsph::runStatistics() {
    panels_[tabs_->currentIndex()]->runQuery();
}

// Filters the loaded goods by the current tab's text, matched against name, short code or code,
// and shows the list under that tab's box.
void TF_Spxsph::showPicker() {
    pickerGrid_->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
        panels_[tabs_->currentIndex()]->keyEdit()->text().trimmed()));
    // The filter changes which rows are visible, so the selection is set anew; F5 right after
    // typing then takes the first match.
    SelectFirstRow(pickerGrid_);
    // The picker was created for the basic tab's box and has to be moved to the box of the tab in
    // use each time.
    pickerOver_->setUnder(panels_[tabs_->currentIndex()]->keyEdit());
    picker_->show();
}

// Common end of the button, row activation, F5 and the opening of the item tab. It hands the
// picker's row to the current tab's box, code and name together, and then runs that tab's query.
void TF_Spxsph::takeGoods() {
    picker_->hide();
    const int tab = tabs_->currentIndex();
    const int row = pickerGrid_->currentRow();
    auto text = [&](const char* f) {
        // Without a current row each field reads as an empty string, so the item tab clears its
        // block rather than keeping the labels of an earlier item.
        return row < 0 ? QString() : pickerGrid_->value(row, QLatin1String(f)).toString();
    };
    if (row < 0)
        panels_[tab]->keyBox().clear();
    else
        panels_[tab]->keyBox().take(text("g_sn"), text("g_name"));
    if (tab == ItemTab) {
        pickedCode_ = text("g_sn");
        pickedName_ = text("g_name");
        fillItemInfo(pickedCode_, pickedName_, text("dw_name"), text("gg_name"));
        if (pickedName_.isEmpty()) return;  // nothing picked: the tables keep what they show
    }
    panels_[tab]->runQuery();
}

void TF_Spxsph::customerRanking() {
    // Without a current row nothing is handed over, and the customer tab opens as if clicked
    // directly.
    if (basic_->currentRow() >= 0) {
        presetText = BillQueryPanel::rowText(basic_, "g_name");
        pairsGoods_ = BillQueryPanel::rowText(basic_, "g_sn");
    }
    // The tab change calls resetTab before this line returns, and that consumes both values. They
    // can therefore be cleared right after, and must be, or a later click on the tab would filter
    // by this old item.
    tabs_->setCurrentIndex(PairsTab);
    presetText.clear();
    pairsGoods_.clear();
}

void TF_Spxsph::addToReference(bool purchase) {
    DataGrid* g = exportedGrid();
    // The customer ranking is left out: its rows are pairs of goods and customer, not single
    // goods.
    if (!g || g == pairs_) return;
    // The tag tells the two lists apart and has to be set before addJth is called.
    callerTag = purchase ? QStringLiteral("jadd") : QStringLiteral("tadd");
    addJth(g, this);
}

void TF_Spxsph::showReference(bool purchase) {
    ShowReferenceLists(purchase ? QStringLiteral("jh") : QStringLiteral("th"));
}

// Gives the table of the current tab even while its chart is showing, so an export from a chart
// page writes the rows behind the chart.
DataGrid* TF_Spxsph::exportedGrid() const {
    switch (tabs_->currentIndex()) {
        case BasicTab:
            return basic_;
        case ClassTab:
            return classes_;
        case ItemTab: {
            DataGrid* pages[] = {byType_, byRegion_, byName_};
            // The view number is held within the array: -1 would give the customer type list and 5
            // the customer name list.
            return pages[qBound(0, panels_[ItemTab]->view(), 2)];
        }
        case PairsTab:
            return pairs_;
        default:
            return slow_;
    }
}

void TF_Spxsph::printList() {
    BillQueryPanel* p = panels_[tabs_->currentIndex()];
    // A chart page prints the table behind it.
    if (tabs_->currentIndex() == BasicTab || tabs_->currentIndex() == PairsTab) {
        if (p->view() != 0) {
            p->showView(0);
            p->printList();
            // Goes back to view 1 by number, which is right because these two tabs have exactly
            // one view besides the table. With a third view, the number would have to be
            // remembered first.
            p->showView(1);
            return;
        }
    }
    p->printList();
}

void TF_Spxsph::exportList() {
    exportedGrid()->exportToXls();
}

// Redraws from the loaded rows with the shape and figure now chosen. With pie off, bars are drawn
// without a legend; choosing "销售数量" plots xssl and titles the value axis with that caption.
void TF_Spxsph::drawBasicChart() {
    ChartOptions o;
    o.valueAxisTitle = basicShow_->currentText();
    o.showLegend = pie_->isChecked();
    o.showValues = true;
    basicChart_->draw(pie_->isChecked() ? ChartKind::Pie : ChartKind::Bar, {shownField(basicShow_)},
                      o);
}

void TF_Spxsph::drawPairsChart() {
    ChartOptions o;
    o.showLegend = true;
    o.showValues = true;
    // There is no choice of shape on this tab, so the kind the chart already has, set to pie when
    // it was created, is passed back to it.
    pairsChart_->draw(pairsChart_->kind(), {shownField(pairsShow_)}, o);
}

}  // namespace jxc
