/*
 * Runs the sales statistics window, with a goods, a supplier and a customer tab, and its search
 * dialogs. A query panel on each tab calls back into goodsInput or partnerInput, which turn the
 * boxes and stored filters into the input of an SQL builder; the result fills a named query that
 * the grids and charts show. Detail parts take class or period from the heading recorded with the
 * list query, not from the boxes. The tabs share one class panel and the status line, and
 * activating_ is set while code changes controls, so that their signals start no queries.
 */
#include "spxstj.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "kccx_filter.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "modal.h"
#include "name_match_logic.h"
#include "panel_over.h"
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "shortcode.h"
#include "spxstj_fx.h"
#include "stock_window_support.h"
#include "taken_box_choice.h"

namespace jxc {

TF_Spxstj* F_Spxstj = nullptr;
// The dialogs stay null until filter or advancedQuery first needs them; they are then created with
// the window as parent and reused.
TF_Spxstj_Cx* F_Spxstj_Cx = nullptr;
TF_Spxstj_Ghs* F_Spxstj_Ghs = nullptr;
TF_Spxstj_Kh* F_Spxstj_Kh = nullptr;

using namespace bill_window;

namespace {

// Doubles as a marker: classCodeOf compares the field's text with it and reads a match as no class
// filter.
const QString kAllClasses = QStringLiteral("所有类别");
// The values are the positions of the views in panel_, so they must follow the order of the
// addView calls in buildGoodsTab.
enum GoodsPage { Detail, Summary, Classes, Chart };

// The sold lines of the supplier and customer tabs.
DataGrid* salesLinesGrid(const char* name, const char* query) {
    // The query behind this grid must keep its field names: previewLine reads gl_djh, ck_name,
    // gl_kdrq and u_name from the current row, and analyse reads g_sn and g_name.
    DataGrid* g = NamedQueryGrid(name, query);
    g->setReadOnDemand(true);
    AddQueryColumns(g, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                        {"gl_kdrq", "销售日期", 85, QueryColumn::Text},
                        {"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 120, QueryColumn::Text},
                        {"gl_dj", "单价", 80, QueryColumn::Money},
                        {"gl_sl", "数量", 70, QueryColumn::Quantity},
                        {"gl_zje", "总金额", 90, QueryColumn::Money},
                        {"gl_lr", "利润", 80, QueryColumn::Money},
                        {"lrl", "毛利率(%)", 70, QueryColumn::Percent},
                        {"dw_name", "单位", 50, QueryColumn::Text},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"ck_name", "仓库", 80, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text},
                        {"ghs_name", "客户名称", 120, QueryColumn::Text}});
    AddSumFooters(g, "记录数：", {"gl_sl", "gl_zje", "gl_lr"});
    return g;
}

// The bill behind a line of a grid, previewed by its number's prefix.
void previewLine(const DataGrid* g, QWidget* parent) {
    const int row = g->currentRow();
    // An empty grid, or one without a current row, opens no preview.
    if (row < 0) return;
    auto text = [&](const char* f) { return g->value(row, QLatin1String(f)).toString(); };
    StatPreviewBill({text("gl_djh"), text("ck_name"), text("gl_kdrq"), text("u_name")}, parent);
}

// The partner list of the supplier or customer tab: the tick that takes all, the grid of
// the partners not barred with their contacts, "确定(F5)" and "退出(Esc)".
struct PartnerList {
    // Plain pointers to widgets that their Qt parents own, so the struct can be copied freely into
    // the lambdas that need it.
    QWidget* panel;
    QCheckBox* all;
    DataGrid* grid;
    QPushButton* ok;
    QPushButton* exit;
};

// One builder serves both tabs: the flag picks the captions, the object names, the query and the
// column prefix, kh_ or ghs_. The grid is only tied to its query here; tabChanged opens the query
// when the tab comes to the front.
PartnerList makePartnerList(bool customers) {
    const QString p = customers ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    PartnerList l;
    l.panel = new QFrame;
    l.panel->setObjectName(customers ? QStringLiteral("RzPanel_Kh")
                                     : QStringLiteral("RzPanel_Ghs"));
    auto* lay = new QVBoxLayout(l.panel);
    l.all = new QCheckBox(customers ? QStringLiteral("查询全部客户")
                                    : QStringLiteral("查询全部供货商"));
    l.all->setObjectName(customers ? QStringLiteral("chkAllKh") : QStringLiteral("chkAllGhs"));
    lay->addWidget(l.all);
    l.grid = new DataGrid;
    l.grid->setObjectName(customers ? QStringLiteral("gridKhList") : QStringLiteral("gridGhsList"));
    l.grid->setModel(
        F_DataModule->NamedQuery(customers ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx")));
    l.grid->addColumn(p + QStringLiteral("sn"), QStringLiteral("编号"), 70);
    l.grid->addColumn(p + QStringLiteral("name"),
                      customers ? QStringLiteral("客户名称") : QStringLiteral("供货商名称"), 160);
    l.grid->addColumn(p + QStringLiteral("lxr"), QStringLiteral("联系人"), 70);
    l.grid->addColumn(p + QStringLiteral("tele"), QStringLiteral("联系电话"), 90);
    l.grid->addColumn(p + QStringLiteral("address"), QStringLiteral("联系地址"), 160);
    lay->addWidget(l.grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    l.ok = button(buttons, customers ? "btnKhOk" : "btnGhsOk", QStringLiteral("确定(F5)"));
    l.exit = button(buttons, customers ? "btnKhExit" : "btnGhsExit", QStringLiteral("退出(Esc)"));
    lay->addLayout(buttons);
    // Activating a row presses the button, so both ways of choosing a partner end in the same
    // takeSupplier or takeCustomer.
    QObject::connect(l.grid, &DataGrid::rowActivated, l.ok, &QPushButton::click);
    QObject::connect(l.exit, &QPushButton::clicked, l.panel, &QWidget::hide);
    l.panel->hide();
    return l;
}

// The partner list filtered by the typed text (name or short code) and shown; the tick
// "all" cleared. The text that stands for every partner ("全部供货商", "全部客户") filters
// nothing: the list shows every partner not barred.
void showPartners(const PartnerList& l, bool customers, const QString& text) {
    const QString p = customers ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    const QString all = customers ? kAllCustomersText : kAllSuppliersText;
    if (text == all)
        l.grid->clearFilter();
    else
        l.grid->setFilter(GridFilter::anyContains(
            {p + QStringLiteral("name"), p + QStringLiteral("jm")}, text.trimmed()));
    // With a first row selected, the confirm button has a partner to take at once; on an empty
    // list takeSupplier and takeCustomer return without doing anything.
    SelectFirstRow(l.grid);
    // setChecked does not emit clicked, and the handler of the tick listens to clicked, so no
    // query starts here.
    l.all->setChecked(false);
    l.panel->show();
}

QLineEdit* classFieldOn(QHBoxLayout* lay, const char* name, QObject* filter) {
    lay->addWidget(new QLabel(QStringLiteral("商品类别：")));
    auto* f = new QLineEdit;
    f->setObjectName(QLatin1String(name));
    // The field cannot be typed in because its text must belong to a class key taken from the
    // tree. The filter object receives the mouse press and opens the class panel.
    f->setReadOnly(true);
    f->installEventFilter(filter);
    lay->addWidget(f);
    return f;
}

// The parts the supplier and customer tabs share: the panel with the partner text, its
// list button and the class field; the partner list; the buttons of the tab.
struct PartnerTab {
    BillQueryPanel* panel;
    QLineEdit *text, *classField;
    PartnerList list;
    // This layout has no parent widget yet; the tab builder that receives the struct must add it
    // to its page.
    QHBoxLayout* buttons;
};

// Builds what the two partner tabs have in common and wires it to the window. The caller copies
// the pointers into its own members, attaches the taken boxes and adds the views, which differ
// between the tabs.
PartnerTab makePartnerTab(TF_Spxstj* w, bool customers) {
    PartnerTab t;
    t.panel = MakeStatPanel(QStringLiteral("查询日期："), QString());
    QHBoxLayout* top = t.panel->topBar();
    top->addWidget(
        new QLabel(customers ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称：")));
    t.text = new QLineEdit;
    t.text->setObjectName(customers ? QStringLiteral("tkh") : QStringLiteral("tghs"));
    RefuseKeyCharacters(t.text);
    top->addWidget(t.text);
    QPushButton* pick = button(top, customers ? "btnKhList" : "btnGhsList", QStringLiteral("..."));
    t.classField = classFieldOn(top, customers ? "tsplb3" : "tsplb2", w);
    t.list = makePartnerList(customers);
    // The lambdas below outlive this function, so they capture copies of the pointers and not the
    // local struct t.
    const PartnerList list = t.list;
    QLineEdit* text = t.text;
    auto show = [list, customers, text] { showPartners(list, customers, text->text()); };
    // textEdited fires for typing only. Setting the text from code, as when a partner is taken or
    // the tab is reset, does not reopen the list.
    QObject::connect(text, &QLineEdit::textEdited, w, show);
    QObject::connect(pick, &QPushButton::clicked, w, show);
    QObject::connect(list.ok, &QPushButton::clicked, w,
                     customers ? &TF_Spxstj::takeCustomer : &TF_Spxstj::takeSupplier);
    QObject::connect(list.all, &QCheckBox::clicked, w, [w, list, customers, text](bool on) {
        // Clearing the tick by hand changes nothing; only setting it replaces the partner text and
        // runs the query.
        if (!on) return;
        text->setText(customers ? kAllCustomersText : kAllSuppliersText);
        list.panel->hide();
        w->runStatistics();
    });

    t.buttons = new QHBoxLayout;
    // The suffix keeps object names apart between the tabs: "btnTj" becomes "btnTj2" for suppliers
    // and "btnTj3" for customers.
    const QByteArray n = customers ? "3" : "2";
    auto add = [&](const char* name, const char* caption, void (TF_Spxstj::*act)()) {
        QPushButton* b = button(t.buttons, QByteArray(QByteArray(name) + n).constData(),
                                QString::fromUtf8(caption));
        QObject::connect(b, &QPushButton::clicked, w, act);
    };
    add("btnTj", "查询(F2)", &TF_Spxstj::runStatistics);
    add("btnSearch", "高级查询", &TF_Spxstj::advancedQuery);
    add("btnView", "查看单据", &TF_Spxstj::viewBill);
    // The supplier tab has no such button; there analyse is reached by activating a row of the
    // lines grid.
    if (customers) add("btnFx", "单品分析", &TF_Spxstj::analyse);
    add("btnPrint", "打印", &TF_Spxstj::printList);
    add("btnExport", "导出", &TF_Spxstj::exportList);
    QPushButton* quit = button(t.buttons, QByteArray(QByteArray("btnExit") + n).constData(),
                               QStringLiteral("退出"));
    // QDialog::reject ends in the virtual done, so leaving by this button also clears the window's
    // named queries.
    QObject::connect(quit, &QPushButton::clicked, w, &QDialog::reject);
    t.buttons->addStretch();
    return t;
}

}  // namespace

TF_Spxstj_Cx::TF_Spxstj_Cx(QWidget* parent)
    : StatSearchDialog(
          QStringLiteral("F_Spxstj_Cx"), QStringLiteral("过滤"),
          {true,
           QStringLiteral("客户名称："),
           QStringLiteral("经 办 人："),
           QStringLiteral("所有员工"),
           QStringLiteral("仓        库："),
           QStringLiteral("单      据："),
           {QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单")}},
          parent) {}

// typeColumn is a prefix, not a full column name: Activate appends "name" and "sn" to it, so "gt_"
// reads gt_name and gt_sn from typeTable.
StatRegionTypeDialog::StatRegionTypeDialog(const QString& objectName, const QString& typeCaption,
                                           const QString& typeTable, const QString& typeColumn,
                                           QWidget* parent)
    : BaseWindow(parent), typeTable_(typeTable), typeColumn_(typeColumn) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("高级查询"));
    auto* group = new QWidget;
    auto* form = new QGridLayout(group);
    form->addWidget(new QLabel(QStringLiteral("选择查询条件")), 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("所属地区：")), 1, 0);
    region_ = new QComboBox;
    region_->setObjectName(QStringLiteral("comDq"));
    form->addWidget(region_, 1, 1);
    form->addWidget(new QLabel(typeCaption), 2, 0);
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("comLx"));
    form->addWidget(type_, 2, 1);
    layOutDialog(group, "btnOk", QStringLiteral("确定(F5)"), "btnExit",
                 QStringLiteral("退出(Esc)"));
    connect(mainButton(), &QAbstractButton::clicked, this, &QDialog::accept);
}

// Refills both lists from the database and puts them back on their first entry, so choices from an
// earlier opening are not carried over.
void StatRegionTypeDialog::Activate() {
    FillKeyedCombo(region_, QStringLiteral("jxc_zone"), QStringLiteral("z_name"),
                   QStringLiteral("z_sn"), QStringLiteral("id"), QStringLiteral("所有地区"));
    region_->setCurrentIndex(0);
    FillKeyedCombo(type_, typeTable_, typeColumn_ + QStringLiteral("name"),
                   typeColumn_ + QStringLiteral("sn"), QStringLiteral("id"),
                   QStringLiteral("所有类型"));
    type_->setCurrentIndex(0);
}

// Index 0 is the entry for all regions and -1 is an empty box; both give an empty string, which
// means no filter. Otherwise the result is the region's name, not its key.
QString StatRegionTypeDialog::region() const {
    return region_->currentIndex() <= 0 ? QString() : region_->currentText();
}

// Follows the same rule as region(): the shown name of the type, or empty for the first entry and
// for an empty box.
QString StatRegionTypeDialog::partnerType() const {
    return type_->currentIndex() <= 0 ? QString() : type_->currentText();
}

TF_Spxstj_Ghs::TF_Spxstj_Ghs(QWidget* parent)
    : StatRegionTypeDialog(QStringLiteral("F_Spxstj_Ghs"), QStringLiteral("供货商类型："),
                           QStringLiteral("jxc_ghstype"), QStringLiteral("gt_"), parent) {}

TF_Spxstj_Kh::TF_Spxstj_Kh(QWidget* parent)
    : StatRegionTypeDialog(QStringLiteral("F_Spxstj_Kh"), QStringLiteral("客户类型："),
                           QStringLiteral("jxc_khtype"), QStringLiteral("kt_"), parent) {}

TF_Spxstj::TF_Spxstj(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Spxstj"));
    setWindowTitle(QStringLiteral("商品销售统计"));
    setHandlesKeys(false);  // 退出 closes it
    // A single class panel serves the class fields of all three tabs. eventFilter moves it under
    // the field clicked, and chooseClass writes to the field of the tab in front.
    classPanel_ = std::make_unique<ClassPanel>(MakeClassPanel());
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcMain"));
    // The tab order is relied on elsewhere: currentIndex is compared with SupplierTab and
    // CustomerTab, and chooseClass uses it as an index into its list of fields.
    tabs_->addTab(buildGoodsTab(), QStringLiteral("商品销售统计表"));
    tabs_->addTab(buildSupplierTab(), QStringLiteral("按供货商统计"));
    tabs_->addTab(buildCustomerTab(), QStringLiteral("按客户统计"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    lay->addWidget(status_);
    // The class list opens over the tabs at their left, below the class box clicked.
    classOver_ = new PanelOver(classPanel_->panel, tabs_, PanelSide::Left, classField_);
    resize(1100, 680);
    connect(classPanel_->ok, &QPushButton::clicked, this, &TF_Spxstj::chooseClass);
    // Connected after the tabs are added, because QTabWidget emits currentChanged for the first
    // one and tabChanged must not run during construction.
    connect(tabs_, &QTabWidget::currentChanged, this, &TF_Spxstj::tabChanged);
}

// Defined here, where ClassPanel is a complete type, since the unique_ptr member needs that in
// order to delete it.
TF_Spxstj::~TF_Spxstj() = default;

QWidget* TF_Spxstj::buildGoodsTab() {
    panel_ = MakeStatPanel(QStringLiteral("查询日期："), QStringLiteral("商品名称或编号："));
    QHBoxLayout* top = panel_->topBar();
    classField_ = classFieldOn(top, "tsplb", this);
    // The field shows only the class name; the attached box keeps the class code beside it. The
    // three boxes follow tab order, and TakenBoxBeside finds the one that belongs to a field.
    classBoxes_[0].attach(classField_);
    warehouse_ = AddWarehouseBox(top, QStringLiteral("仓库："));

    detail_ = NamedQueryGrid("gridDetail", "Q_Sptj1");
    detail_->setReadOnDemand(true);
    AddQueryColumns(detail_, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                              {"gl_kdrq", "销售日期", 85, QueryColumn::Text},
                              {"ghs_name", "客户名称", 120, QueryColumn::Text},
                              {"g_sn", "商品编号", 80, QueryColumn::Text},
                              {"g_name", "商品名称", 120, QueryColumn::Text},
                              {"dw_name", "单位", 50, QueryColumn::Text},
                              {"gl_dj", "销售单价", 80, QueryColumn::Money},
                              {"gl_sl", "销售数量", 70, QueryColumn::Quantity},
                              {"gl_zje", "总金额", 90, QueryColumn::Money},
                              {"gl_lr", "利润", 80, QueryColumn::Money},
                              {"lrl", "毛利率(%)", 70, QueryColumn::Percent},
                              {"u_name", "经办人", 70, QueryColumn::Text},
                              {"ck_name", "仓库名称", 80, QueryColumn::Text},
                              {"gg_name", "规格型号", 80, QueryColumn::Text},
                              {"color_name", "颜色", 50, QueryColumn::Text}});
    AddSumFooters(detail_, "合计：", {"gl_sl", "gl_zje", "gl_lr"});
    summary_ = NamedQueryGrid("gridSummary", "Q_Sptj2");
    AddQueryColumns(summary_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                               {"gname", "商品名称", 140, QueryColumn::Text},
                               {"ghsname", "最近供货商名称", 140, QueryColumn::Text},
                               {"sl", "销售数量", 90, QueryColumn::Quantity},
                               {"zje", "总销售额", 110, QueryColumn::Money},
                               {"lr", "利润", 100, QueryColumn::Money},
                               {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    AddSumFooters(summary_, "品种合计：", {"sl", "zje", "lr"});
    classes_ = NamedQueryGrid("gridClass", "Q_Sptj3");
    AddQueryColumns(classes_, {{"gcname", "类别名称", 160, QueryColumn::Text},
                               {"sl", "销售数量", 100, QueryColumn::Quantity},
                               {"zje", "总销售额", 120, QueryColumn::Money},
                               {"lr", "利润", 100, QueryColumn::Money},
                               {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    AddSumFooters(classes_, "品种合计：", {"sl", "zje", "lr"});
    AddExportMenus({classes_});

    // Wraps an SQL builder so that goodsInput reads the boxes and filters when the query runs, not
    // when the view is built. The function pointer is captured by value because make is gone once
    // sqlOf returns.
    auto sqlOf = [this](QString (*make)(const SpxstjInput&, Params*)) {
        return [this, make](const BillQuery& q, Params* p) { return make(goodsInput(q), p); };
    };
    // Each list prints numbered, headed with the warehouse chosen.
    auto listed = [this](BillQueryView v) { return StatWarehouseList(v, warehouse_, true); };
    // The list and its count get the same kind of wrapper, so both are built from the same filters
    // and the count agrees with the rows.
    panel_->addView(
        listed(StatCounted(StatListView("rbDetail", "销售商品明细表", detail_, "Q_Sptj1",
                                        sqlOf(&SpxstjDetailSql), "销售统计报表"),
                           sqlOf(&SpxstjDetailCountSql))));
    panel_->addView(listed(StatListView("rbSummary", "销售商品汇总表", summary_, "Q_Sptj2",
                                        sqlOf(&SpxstjSummarySql), "销售商品汇总表")));
    panel_->addView(listed(StatListView("rbClass", "销售商品分类统计表", classes_, "Q_Sptj3",
                                        sqlOf(&SpxstjClassSql), "销售商品分类统计表")));
    // The chart reads the same named query as the class grid, so opening it from either view
    // replaces the rows of both.
    const StatClassChart chart = MakeStatClassChart("Q_Sptj3");
    bar_ = chart.bar;
    pie_ = chart.pie;
    chart_ = chart.chart;
    BillQueryView chartView =
        StatChartView("分类销售额图表显示", chart.page, [this](const BillQuery& q) {
            Params p;
            const QString sql = SpxstjClassSql(goodsInput(q), &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Sptj3"), sql, p);
        });
    // drawChart takes the warehouse for its title from the recorded heading, so the chart view has
    // to supply it here just as the lists do.
    chartView.listVariables = [this](ReportHeading* h) {
        h->warehouse = warehouse_->currentText();
    };
    panel_->addView(std::move(chartView));
    // The chart is titled once its query is recorded, with that query's period and warehouse.
    connect(panel_, &BillQueryPanel::queried, this, [this] {
        // The signal comes after the queries of the other views too; only the chart page needs
        // drawing.
        if (panel_->view() == Chart) drawChart();
    });

    auto* buttons = new QHBoxLayout;
    const StatButtons b = AddStatButtons(buttons, QStringLiteral("过滤"));
    b.run->setText(QStringLiteral("查询(F2)"));
    // Made outside the row and put into it once, before "过滤".
    QPushButton* fx = button(nullptr, "btnFx", QStringLiteral("单品分析"));
    buttons->insertWidget(buttons->indexOf(b.search), fx);

    // The right click of the detail and summary grids.
    for (DataGrid* g : {detail_, summary_}) {
        // Each grid gets a menu of its own, which it owns as parent.
        auto* menu = new QMenu(g);
        menu->addAction(QStringLiteral("单品分析(&Y)"), this, &TF_Spxstj::analyse);
        menu->addAction(QStringLiteral("查看单据(&Z)"), this, &TF_Spxstj::viewBill);
        menu->addAction(QStringLiteral("导出Excel(&E)"), this, &TF_Spxstj::exportList);
        g->setContextMenu(menu);
        connect(g, &DataGrid::rowActivated, this, &TF_Spxstj::analyse);
    }
    connect(classes_, &DataGrid::rowActivated, this, &TF_Spxstj::analyse);
    connect(b.run, &QPushButton::clicked, this, &TF_Spxstj::runStatistics);
    connect(b.view, &QPushButton::clicked, this, &TF_Spxstj::viewBill);
    connect(b.print, &QPushButton::clicked, this, &TF_Spxstj::printList);
    connect(b.exportButton, &QPushButton::clicked, this, &TF_Spxstj::exportList);
    connect(b.search, &QPushButton::clicked, this, &TF_Spxstj::filter);
    connect(b.quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(fx, &QPushButton::clicked, this, &TF_Spxstj::analyse);
    // clicked comes from the user only, so switching between bar and pie redraws the rows already
    // loaded without a new query.
    connect(bar_, &QRadioButton::clicked, this, &TF_Spxstj::drawChart);
    connect(pie_, &QRadioButton::clicked, this, &TF_Spxstj::drawChart);
    connect(warehouse_, &QComboBox::currentIndexChanged, this, [this] {
        // A warehouse chosen by the user takes effect at once. While Activate or filter changes
        // the box, the flag holds this back, and the query is not run for a half-set state.
        if (!activating_) panel_->runQuery();
    });

    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(buttons);
    lay->addWidget(panel_, 1);
    return page;
}

QWidget* TF_Spxstj::buildSupplierTab() {
    const PartnerTab tab = makePartnerTab(this, false);
    supPanel_ = tab.panel;
    supText_ = tab.text;
    supClass_ = tab.classField;
    // The box remembers the supplier code behind the name shown, and boxPartner later turns the
    // text and that memory into a code.
    supBox_.attach(supText_);
    classBoxes_[1].attach(supClass_);
    supListPanel_ = tab.list.panel;
    supList_ = tab.list.grid;
    supAll_ = tab.list.all;

    suppliers_ = NamedQueryGrid("gridGhs", "Q_Sptj5");
    AddQueryColumns(suppliers_, {{"ghs_name", "供货商名称", 160, QueryColumn::Text},
                                 {"jhsl", "进货数量", 90, QueryColumn::Quantity},
                                 {"jhje", "进货金额", 110, QueryColumn::Money},
                                 {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                 {"xsje", "销售金额", 110, QueryColumn::Money},
                                 {"xswcl", "销售完成率(%)", 100, QueryColumn::Percent},
                                 {"xslr", "销售利润", 100, QueryColumn::Money},
                                 {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    AddSumFooters(suppliers_, "供货商数：", {"jhsl", "jhje", "xssl", "xsje", "xslr"});
    supLines_ = salesLinesGrid("gridGhsLines", "Q_Sptj6");
    AddExportMenus({suppliers_});
    connect(supLines_, &DataGrid::rowActivated, this, &TF_Spxstj::analyse);
    supPanel_->addView(StatListView(
        "rbGhs", "供货商", suppliers_, "Q_Sptj5",
        [this](const BillQuery& q, Params* p) {
            // The supplier the box shows decides, not the row the list stands on.
            bool refused = false;
            // Runs each time the list is queried, so supplierCode_ holds the code that was used
            // for the rows on screen.
            supplierCode_ = boxPartner(supBox_, false, kAllSuppliersText, &refused);
            SpxstjPartnerInput in = partnerInput(q, supClass_, supplierCode_);
            // An empty code on its own means all suppliers. A text that could not be resolved must
            // not widen the list that way, so the refusal travels separately as noPartner.
            in.noPartner = refused;
            return SpxstjSupplierSql(in, p);
        },
        "供货商商品销售利润统计报表", supLines_, "Q_Sptj6",
        [this](const BillQuery& q, Params* p) {
            // The class of the query that listed the suppliers, as its period.
            return SpxstjSupplierLinesSql({q.date1, q.date2}, supPanel_->listHeading().classCode,
                                          BillQueryPanel::rowText(suppliers_, "ghs_sn"), p);
        },
        "lblGhsLines",
        [this] {
            // Names the supplier of the current row, the same row whose ghs_sn selects the lines.
            return QStringLiteral("供货商商品销售明细：") +
                   BillQueryPanel::rowText(suppliers_, "ghs_name");
        }));
    // Records the class code with the list's heading. The lines query reads it back through
    // listHeading(), so a class chosen later does not affect the lines until the list itself is
    // queried again.
    supPanel_->setViewVariables(0, [this](ReportHeading* h) { takeClass(h, supClass_); });

    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(tab.buttons);
    lay->addWidget(supPanel_, 1);
    // The supplier list opens over the tab at its right, below the supplier box.
    (new PanelOver(supListPanel_, page, PanelSide::Right, supText_))->setExitButton(tab.list.exit);
    lay->addWidget(new QLabel(QStringLiteral(
        "说明：若某商品从多个供货商处进货，统计时，最后一次采购的供货商，将作为该商品的供货商。")));
    return page;
}

QWidget* TF_Spxstj::buildCustomerTab() {
    const PartnerTab tab = makePartnerTab(this, true);
    custPanel_ = tab.panel;
    custText_ = tab.text;
    custClass_ = tab.classField;
    custBox_.attach(custText_);
    classBoxes_[2].attach(custClass_);
    custListPanel_ = tab.list.panel;
    custList_ = tab.list.grid;
    custAll_ = tab.list.all;

    customers_ = NamedQueryGrid("gridKh", "Q_Sptj4");
    AddQueryColumns(customers_, {{"khname", "客户名称", 160, QueryColumn::Text},
                                 {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                 {"xsje", "销售金额", 110, QueryColumn::Money},
                                 {"xslr", "销售利润", 100, QueryColumn::Money},
                                 {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    AddSumFooters(customers_, "客户数：", {"xssl", "xsje", "xslr"});
    AddExportMenus({customers_});
    // Unlike the supplier view, this one passes no lines grid; the lower part has three forms and
    // is filled by fillCustomerFigures.
    custPanel_->addView(StatListView(
        "rbKh", "客户", customers_, "Q_Sptj4",
        [this](const BillQuery& q, Params* p) {
            bool refused = false;
            customerCode_ = boxPartner(custBox_, true, kAllCustomersText, &refused);
            SpxstjPartnerInput in = partnerInput(q, custClass_, customerCode_);
            // As for suppliers, a refused text is passed on apart from the code, because an empty
            // code stands for all customers.
            in.noPartner = refused;
            return SpxstjCustomerSql(in, p);
        },
        "客户销售利润统计报表"));
    custPanel_->setViewVariables(0, [this](ReportHeading* h) { takeClass(h, custClass_); });
    // The link is to the selection model the view has at this moment. Setting another model on the
    // view would replace it, and the lower part would stop following the current row.
    connect(customers_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_Spxstj::fillCustomerFigures);
    connect(custPanel_, &BillQueryPanel::queried, this, [this] {
        // A new list starts on its first customer. fillCustomerFigures is then called directly,
        // because an empty list may bring no row change and the lower part must still be queried
        // afresh.
        SelectFirstRow(customers_);
        fillCustomerFigures();
    });

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("客户销售商品：")));
    custCaption_ = new QLabel;
    custCaption_->setObjectName(QStringLiteral("lblKh"));
    choice->addWidget(custCaption_);
    // The position in these arrays is also the page number in custStack_: 0 for the lines, 1 for
    // the goods, 2 for the chart.
    const char* names[] = {"rbKhDetail", "rbKhSummary", "rbKhChart"};
    const char* texts[] = {"明细表", "汇总表", "图表"};
    for (int i = 0; i < 3; ++i) {
        custViews_[i] = new QRadioButton(QString::fromUtf8(texts[i]));
        custViews_[i]->setObjectName(QLatin1String(names[i]));
        choice->addWidget(custViews_[i]);
        connect(custViews_[i], &QRadioButton::clicked, this, [this, i] { showCustomerView(i); });
    }
    choiceGroup(this, {custViews_[0], custViews_[1], custViews_[2]});
    choice->addStretch();
    custLines_ = salesLinesGrid("gridKhLines", "Q_Sptj7");
    connect(custLines_, &DataGrid::rowActivated, this, &TF_Spxstj::analyse);
    custGoods_ = NamedQueryGrid("gridKhGoods", "Q_Sptj8");
    AddQueryColumns(custGoods_, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                                 {"gname", "商品名称", 140, QueryColumn::Text},
                                 {"ghsname", "供货商名称", 140, QueryColumn::Text},
                                 {"xssl", "销售数量", 90, QueryColumn::Quantity},
                                 {"xsje", "销售金额", 110, QueryColumn::Money},
                                 {"xslr", "销售利润", 100, QueryColumn::Money},
                                 {"lrl", "毛利率(%)", 80, QueryColumn::Percent}});
    AddSumFooters(custGoods_, "品种合计：", {"xssl", "xsje", "xslr"});
    auto* chartPage = new QWidget;
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(new QLabel(QStringLiteral("显示内容：")));
    custShow_ = new QComboBox;
    custShow_->setObjectName(QStringLiteral("comShow"));
    // The order must match the fields array in drawCustomerChart: amount, quantity, profit.
    custShow_->addItems(
        {QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    showRow->addWidget(custShow_);
    showRow->addStretch();
    chartLay->addLayout(showRow);
    // The chart shares Q_Sptj8 with custGoods_, so one query serves both pages. The value column
    // given here is replaced at each draw by the one chosen in custShow_.
    custChart_ = new ChartView(ChartKind::Pie, F_DataModule->NamedQuery(QStringLiteral("Q_Sptj8")),
                               QStringLiteral("gname"), {QStringLiteral("xsje")});
    custChart_->setObjectName(QStringLiteral("chartKh"));
    chartLay->addWidget(custChart_, 1);
    // Connected after the items are added and the chart exists, because adding the first item
    // changes the current index and would otherwise draw through an unset pointer.
    connect(custShow_, &QComboBox::currentIndexChanged, this, &TF_Spxstj::drawCustomerChart);
    // Pages are added in the order of the radio buttons above, since showCustomerView uses one
    // number for both.
    custStack_ = new QStackedWidget;
    custStack_->addWidget(custLines_);
    custStack_->addWidget(custGoods_);
    custStack_->addWidget(chartPage);

    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->addLayout(tab.buttons);
    lay->addWidget(custPanel_, 1);
    lay->addLayout(choice);
    lay->addWidget(custStack_, 1);
    // The customer list opens over the tab at its right, below the customer box.
    (new PanelOver(custListPanel_, page, PanelSide::Right, custText_))
        ->setExitButton(tab.list.exit);
    return page;
}

QString TF_Spxstj::classCodeOf(const QLineEdit* field) const {
    // An empty field counts as all classes, the same as the marker text; in both cases the key
    // held by the box is not consulted.
    const bool all = field->text() == kAllClasses || field->text().isEmpty();
    return all ? QString() : TakenBoxBeside(classBoxes_, field).key();
}

TakenBox& TF_Spxstj::classBox(const QLineEdit* field) {
    return TakenBoxBeside(classBoxes_, field);
}

// Puts both the code and the text into the heading: the detail queries filter by the code, while
// the text is what a reader sees.
void TF_Spxstj::takeClass(ReportHeading* h, const QLineEdit* field) const {
    h->classCode = classCodeOf(field);
    h->classText = h->classCode.isEmpty() ? kAllClasses : field->text();
}

// Drops the remembered key as well as the text, so that no code of a former class stays behind the
// marker.
void TF_Spxstj::clearClass(QLineEdit* field) {
    classBox(field).clear();
    field->setText(kAllClasses);
}

// Turns the text of a partner box into a code. An empty result with refused false means all
// partners; with refused true it means that the text could not be resolved.
QString TF_Spxstj::boxPartner(TakenBox& box, bool customers, const QString& allText,
                              bool* refused) {
    *refused = false;
    // The marker text must be caught before the lookup, which would otherwise search for a partner
    // of that name.
    if (box.text() == allText) return {};
    QString code;
    const PartnerKind& kind = customers ? PartnerKind::Customer() : PartnerKind::Supplier();
    // An empty box is accepted as all partners through MeansAll.
    if (!ResolveTakenBox(box, kind.lookup(), EmptyBox::MeansAll, this, &code)) *refused = true;
    return code;
}

// Gathers the goods tab's filters, and as a side effect writes them to the status line. It is
// called for the list, the count and the chart alike, so it must stay cheap and give the same
// result each time.
SpxstjInput TF_Spxstj::goodsInput(const BillQuery& q) {
    SpxstjInput in;
    in.period = {q.date1, q.date2};
    in.classCode = classCodeOf(classField_);
    in.goodsText = q.key;
    in.warehouseCode = FilterKey(warehouse_);
    in.customerCode = goodsCustomer_;
    in.billKind = filterBillKind_;
    in.user = filterUser_;
    // Filters that are not set are passed with an empty value, so the marker texts for all classes
    // or all warehouses are not handed on as if they were filters.
    status_->setText(StatFilterStatus(
        {{QStringLiteral("商品类别"), in.classCode.isEmpty() ? QString() : classField_->text()},
         {QStringLiteral("商品"), in.goodsText.trimmed()},
         {QStringLiteral("仓库"),
          in.warehouseCode.isEmpty() ? QString() : warehouse_->currentText()},
         {QStringLiteral("客户"), goodsCustomer_},
         {QStringLiteral("单据"), filterBillKind_},
         {QStringLiteral("经办人"), filterUser_}}));
    return in;
}

// The partner is resolved by the caller, which also sets noPartner on the result. Region and type
// are the names stored by advancedQuery, not keys. The status line is rewritten here as well.
SpxstjPartnerInput TF_Spxstj::partnerInput(const BillQuery& q, QLineEdit* classField,
                                           const QString& partner) {
    SpxstjPartnerInput in;
    in.period = {q.date1, q.date2};
    in.classCode = classCodeOf(classField);
    in.partnerCode = partner;
    in.region = filterRegion_;
    in.partnerType = filterType_;
    status_->setText(StatFilterStatus(
        {{QStringLiteral("商品类别"), in.classCode.isEmpty() ? QString() : classField->text()},
         {QStringLiteral("编号"), partner},
         {QStringLiteral("地区"), filterRegion_},
         {QStringLiteral("类型"), filterType_}}));
    return in;
}

void TF_Spxstj::Activate() {
    // Filling the warehouse box changes its index, and the handler would run a query for each
    // change without this flag.
    activating_ = true;
    // The goods tab's customer goes; its warehouse, bill kind and handler stay.
    goodsCustomer_.clear();
    classPanel_->panel->hide();
    clearClass(classField_);
    panel_->keyEdit()->clear();
    SetMonthToToday(panel_);
    // The tree is reloaded before its first node is selected, since reloading replaces the nodes.
    classPanel_->tree->reload();
    classPanel_->tree->selectNode(0);
    FillWarehouseBox(warehouse_);
    {
        // tabChanged would return early because of activating_; the blocker also keeps the signal
        // from any other listener.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(GoodsTab);
    }
    // Comes after the period, key, class and warehouse are reset, so the panel switches to the
    // detail view with the fresh values in place.
    panel_->setView(Detail);
    activating_ = false;
}

// The named queries belong to the data module and outlive this window, so their rows are dropped
// on closing. The partner lists are among them; tabChanged opens them again on the next visit.
void TF_Spxstj::done(int r) {
    for (const char* q : {"Q_GClass5", "Q_Sptj1", "Q_Sptj2", "Q_Sptj3", "Q_Sptj4", "Q_Sptj5",
                          "Q_Sptj6", "Q_Sptj7", "Q_Sptj8", "Q_Ghsxx", "Q_Khxx"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

void TF_Spxstj::keyPressEvent(QKeyEvent* event) {
    // The window handles no keys of its own: F2 starts nothing (its button runs the query).
    if (event->key() == Qt::Key_F2) {
        event->accept();
        return;
    }
    StatWindow::keyPressEvent(event);
}

bool TF_Spxstj::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == classField_ || watched == supClass_ || watched == custClass_) &&
        event->type() == QEvent::MouseButtonPress) {
        // The shared panel is placed under the clicked field before it is shown. The press is not
        // consumed: it still goes to the base class and the field.
        classOver_->setUnder(static_cast<QWidget*>(watched));
        classPanel_->panel->show();
    }
    return StatWindow::eventFilter(watched, event);
}

void TF_Spxstj::tabChanged(int tab) {
    if (activating_) return;
    // Keeps the flag set while the boxes of the new tab are reset. It has to be cleared at the
    // end, or later tab changes and warehouse choices would be ignored.
    activating_ = true;
    // The supplier and customer tabs share these two filters. A supplier type would make no sense
    // among customer types, so a tab change drops them. Returning to the goods tab resets nothing
    // else and runs no query.
    filterRegion_.clear();
    filterType_.clear();
    if (tab == SupplierTab) {
        supplierCode_.clear();
        SetMonthToToday(supPanel_);
        clearClass(supClass_);
        supBox_.clear();
        supText_->setText(kAllSuppliersText);
        // Opened again on each visit, so partners added or barred in the meantime are taken into
        // account.
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Ghsxx"), StatPartnerListSql(false));
        supList_->clearFilter();
        supAll_->setChecked(false);
        supListPanel_->hide();
        // The query runs last because its callback reads the period, the class and the supplier
        // text set above.
        supPanel_->runQuery();
    } else if (tab == CustomerTab) {
        customerCode_.clear();
        custViews_[0]->setChecked(true);
        // The page must be set before runQuery: the queried signal leads to fillCustomerFigures,
        // which chooses its SQL by the current page.
        custStack_->setCurrentIndex(0);
        SetMonthToToday(custPanel_);
        clearClass(custClass_);
        custBox_.clear();
        custText_->setText(kAllCustomersText);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khxx"), StatPartnerListSql(true));
        custList_->clearFilter();
        custAll_->setChecked(false);
        custListPanel_->hide();
        custPanel_->runQuery();
    }
    activating_ = false;
}

// Each tab has a panel with its own period, so only the one in front is queried. The goods tab is
// the default case.
void TF_Spxstj::runStatistics() {
    switch (tabs_->currentIndex()) {
        case SupplierTab:
            supPanel_->runQuery();
            break;
        case CustomerTab:
            custPanel_->runQuery();
            break;
        default:
            panel_->runQuery();
    }
}

void TF_Spxstj::chooseClass() {
    // Indexed by the tab number; the order must stay goods, supplier, customer.
    QLineEdit* fields[] = {classField_, supClass_, custClass_};
    // The class is the one confirmed here, whatever node the shared tree shows later.
    classBox(fields[tabs_->currentIndex()])
        .take(TreeClassSn(classPanel_->tree), classPanel_->chosenName());
    classPanel_->panel->hide();
    runStatistics();
}

void TF_Spxstj::filter() {
    // dialogResult is shared between windows. It is emptied before the dialog opens so that a
    // value left by another one cannot pass for a confirmation.
    dialogResult.clear();
    if (!F_Spxstj_Cx) F_Spxstj_Cx = new TF_Spxstj_Cx(this);
    ShowModal(F_Spxstj_Cx);
    // A cancelled dialog changes nothing; a confirmed one gives the goods tab the customer
    // taken in it, or none.
    if (dialogResult.isEmpty()) return;
    dialogResult.clear();
    // These stay in force for later queries of the goods tab until the dialog is confirmed again;
    // reopening the window clears only the customer.
    goodsCustomer_ = F_Spxstj_Cx->partnerCode();
    filterBillKind_ = F_Spxstj_Cx->billKind();
    filterUser_ = F_Spxstj_Cx->salesmanName();
    // The dialog's warehouse becomes the window's: that list alone decides.
    activating_ = true;
    // Copies the position, not the key, so both boxes must list the same warehouses in the same
    // order.
    warehouse_->setCurrentIndex(F_Spxstj_Cx->warehouseBox()->currentIndex());
    activating_ = false;
    // The flag held back the query that the warehouse change would have started, so the new
    // filters lead to exactly one query here.
    panel_->runQuery();
}

void TF_Spxstj::advancedQuery() {
    // Stays null only on the goods tab, which has its own filter dialog and leaves through the
    // last branch.
    StatRegionTypeDialog* d = nullptr;
    if (tabs_->currentIndex() == SupplierTab) {
        if (!F_Spxstj_Ghs) F_Spxstj_Ghs = new TF_Spxstj_Ghs(this);
        d = F_Spxstj_Ghs;
    } else if (tabs_->currentIndex() == CustomerTab) {
        if (!F_Spxstj_Kh) F_Spxstj_Kh = new TF_Spxstj_Kh(this);
        d = F_Spxstj_Kh;
    } else {
        return;
    }
    // The dialog object is kept after it closes, so its boxes can still be read below.
    ShowModal(d);
    // Either button applies the choices.
    filterRegion_ = d->region();
    filterType_ = d->partnerType();
    runStatistics();
}

void TF_Spxstj::takeSupplier() {
    const int row = supList_->currentRow();
    // Without a current row the list stays open and the box keeps its text.
    if (row < 0) return;
    // Stores the code together with the name, so the query uses the supplier picked even where the
    // name alone would not identify one.
    supBox_.take(supList_->value(row, QStringLiteral("ghs_sn")).toString(),
                 supList_->value(row, QStringLiteral("ghs_name")).toString());
    supListPanel_->hide();
    runStatistics();
}

void TF_Spxstj::takeCustomer() {
    const int row = custList_->currentRow();
    if (row < 0) return;
    // The customer list names the code kh_sn, whereas the rows of customers_ carry it as ghs_sn;
    // the two are not interchangeable as field names.
    custBox_.take(custList_->value(row, QStringLiteral("kh_sn")).toString(),
                  custList_->value(row, QStringLiteral("kh_name")).toString());
    custListPanel_->hide();
    runStatistics();
}

void TF_Spxstj::showCustomerView(int view) {
    // The button is set here too, so a call that does not come from a click keeps button and page
    // in step.
    custViews_[view]->setChecked(true);
    custStack_->setCurrentIndex(view);
    fillCustomerFigures();
}

// Fills the lower part for the current customer. It runs on a row change, after the list is
// queried and on a change of page, and loads only what the page in front needs.
void TF_Spxstj::fillCustomerFigures() {
    const QString code = BillQueryPanel::rowText(customers_, "ghs_sn");
    custCaption_->setText(BillQueryPanel::rowText(customers_, "khname"));
    // The customer's figures over the query that listed the customers, whatever the period
    // and class boxes show now.
    const ReportHeading& h = custPanel_->listHeading();
    const StatPeriod period{h.from, h.to};
    Params p;
    // This runs from signals, and an exception must not escape through Qt's signal delivery, so a
    // database error is shown as a message.
    try {
        // The other query keeps its former rows while hidden; showCustomerView calls this function
        // again before that page is read.
        if (custStack_->currentIndex() == 0) {
            const QString sql = SpxstjCustomerLinesSql(period, h.classCode, code, &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Sptj7"), sql, p);
            SelectFirstRow(custLines_);
        } else {
            // Pages 1 and 2 both need the totals per goods item; the chart is drawn only after
            // they have been loaded.
            const QString sql = SpxstjCustomerGoodsSql(period, h.classCode, code, &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Sptj8"), sql, p);
            SelectFirstRow(custGoods_);
            if (custStack_->currentIndex() == 2) drawCustomerChart();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Spxstj::drawCustomerChart() {
    static const char* fields[] = {"xsje", "xssl", "xslr"};
    ChartOptions o;
    o.valueAxisTitle = custShow_->currentText();
    o.showLegend = true;
    o.showValues = true;
    // qMax guards against the index -1 of a box without a selection, which would read before the
    // array. Index 2 gives "xslr", for example, and -1 falls back to "xsje". The chart keeps its
    // present kind.
    custChart_->draw(custChart_->kind(),
                     {QLatin1String(fields[qMax(0, custShow_->currentIndex())])}, o);
}

void TF_Spxstj::drawChart() {
    // Titled with the query the chart's rows came from.
    const ReportHeading& h = panel_->listHeading();
    ChartOptions o;
    // Period and warehouse come from the recorded heading, so the title stays true to the bars
    // even when the boxes have been changed since.
    o.title =
        QStringLiteral("分类销售额(") + h.period() + QStringLiteral(") 统计仓库：") + h.warehouse;
    o.valueAxisTitle = QStringLiteral("销售额(元)");
    o.showLegend = false;
    o.showValues = true;
    // The value columns are passed back unchanged; only the kind of chart follows the radio
    // buttons.
    chart_->draw(pie_->isChecked() ? ChartKind::Pie : ChartKind::Bar, chart_->valueColumns(), o);
}

void TF_Spxstj::viewBill() {
    switch (tabs_->currentIndex()) {
        case SupplierTab:
            // The bill is that of the line in the lower grid, not of the supplier row above it,
            // which sums many lines.
            previewLine(supLines_, this);
            break;
        case CustomerTab:
            previewLine(custLines_, this);
            break;
        default:
            // Only a detail row belongs to a single bill. Summary and class rows are totals, so
            // nothing is previewed for them.
            if (panel_->view() == Detail) previewLine(detail_, this);
    }
}

void TF_Spxstj::analyse() {
    // The goods tab's view is read whichever tab is in front, because the customer chart falls
    // back on it.
    const int page = panel_->view();
    const bool goodsRow = page == Detail || page == Summary;
    // The window must exist before take runs, since take writes the goods item straight into it.
    if (!F_Spxstj_Fx) F_Spxstj_Fx = new TF_Spxstj_Fx(this);
    // The goods item of a grid's current row; false for an empty grid.
    auto take = [](const DataGrid* g, const char* name) {
        const int row = g->currentRow();
        if (row < 0) return false;
        // The code is g_sn in each of these grids, but the name is g_name in the line grids and
        // gname in the summed ones, so the caller passes it.
        F_Spxstj_Fx->setGoods(g->value(row, QStringLiteral("g_sn")).toString(),
                              g->value(row, QLatin1String(name)).toString());
        return true;
    };
    bool chosen = false;
    if (tabs_->currentIndex() == CustomerTab) {
        switch (custStack_->currentIndex()) {
            case 0:
                chosen = take(custLines_, "g_name");
                break;
            case 1:
                chosen = take(custGoods_, "gname");
                break;
            default:  // the chart: the goods tab's row
                // A chart has no current row to take. The row selected on the goods tab is used
                // instead, provided that tab shows its detail or summary list.
                chosen = goodsRow &&
                         (page == Detail ? take(detail_, "g_name") : take(summary_, "gname"));
        }
    } else if (tabs_->currentIndex() == SupplierTab) {
        chosen = take(supLines_, "g_name");
    } else if (goodsRow) {
        chosen = page == Detail ? take(detail_, "g_name") : take(summary_, "gname");
    }
    // Nothing opens when no row was found, which includes the class and chart pages of the goods
    // tab.
    if (chosen) ShowModal(F_Spxstj_Fx);
}

void TF_Spxstj::printList() {
    switch (tabs_->currentIndex()) {
        case SupplierTab:
            supPanel_->printList();
            break;
        case CustomerTab:
            custPanel_->printList();
            break;
        default:
            // The chart page has no list to print, so the command does nothing there.
            if (panel_->view() != Chart) panel_->printList();
    }
}

// On the partner tabs this is the upper list of suppliers or customers, whichever row or lower
// page is in front.
DataGrid* TF_Spxstj::exportedGrid() const {
    switch (tabs_->currentIndex()) {
        case SupplierTab:
            return suppliers_;
        case CustomerTab:
            return customers_;
        default:
            // Null tells exportList that the page has no table; the view number doubles as the
            // grid's number in the panel.
            return panel_->view() == Chart ? nullptr : panel_->grid(panel_->view());
    }
}

void TF_Spxstj::exportList() {
    if (DataGrid* g = exportedGrid()) g->exportToXls();
}

}  // namespace jxc
