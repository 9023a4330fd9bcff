// The consumption and return tabs of the customer account window: goods totals of the
// period with the lines of the selected goods, the line lists, the monthly sales chart and
// the goods keyword dialog "客户消费情况高级查询".
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <tuple>

#include "account_tabs_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "prompt.h"
#include "wlzwkh.h"
#include "wlzwkh_tabs_logic.h"

namespace jxc {

using namespace account_tabs;

// Null until askKeyword first needs it; tabs 2 and 3 then share the one dialog.
TF_WlzwKh_Cx* F_WlzwKh_Cx = nullptr;

// --- the goods keyword dialog ------------------------------------------------------------

TF_WlzwKh_Cx::TF_WlzwKh_Cx(QWidget* parent)
    : GoodsKeywordDialog(
          {QStringLiteral("F_WlzwKh_Cx"), QStringLiteral("客户消费情况高级查询"),
           QStringLiteral("LCxsj"), QStringLiteral("LGhsName"), QStringLiteral("客户名称：")},
          parent),
      LCxsj(dateLabel),
      LGhsName(partnerLabel) {}

// --- the tabs ----------------------------------------------------------------------------

namespace {

// The goods columns of the totals grids of tabs 2 and 3.
void goodsTotalsColumns(DataGrid* g) {
    // The rows of both totals grids must carry g_sn and g_name: setGoodsList and setGThList read
    // them from the current row to fetch and label the lines below.
    addColumns(g, {{"g_sn", "商品编号", 80, 0, false},
                   {"g_name", "商品名称", 130, 0, false},
                   {"dw_name", "单位", 50, 0, false},
                   {"sl", "数量", 80, 2, true},
                   {"zje", "总金额", 100, 1, true},
                   {"g_kc", "库存数量", 80, 2, true},
                   {"gg_name", "规格型号", 80, 0, false},
                   {"color_name", "颜色", 60, 0, false},
                   {"g_sccs", "生产厂商", 100, 0, false},
                   {"g_bz", "备注", 120, 0, false}});
    g->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    g->setFooter(1, FooterItem::Count());
}

// The line columns of the lower grids of tabs 2 and 3.
void goodsLinesColumns(DataGrid* g) {
    // The customer's name arrives in the field ghs_name, here and in the line lists of both tabs.
    addColumns(g, {{"ghs_name", "客户名称", 120, 0, false},
                   {"gl_djh", "单据号", 130, 0, false},
                   {"gl_kdrq", "开单日期", 90, 0, false},
                   {"gl_dj", "单价", 80, 1, false},
                   {"gl_sl", "数量", 80, 2, true},
                   {"gl_zje", "总金额", 100, 1, true},
                   {"dw_name", "单位", 50, 0, false},
                   {"gg_name", "规格型号", 80, 0, false},
                   {"color_name", "颜色", 60, 0, false}});
    g->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    g->setFooter(1, FooterItem::Count());
}

// Caption and value field of each chart content. The order is that of the entries in comNr, since
// setChartValue uses the selected index to look up the field here.
constexpr std::pair<const char*, const char*> kMonthContents[] = {
    {"销售总金额", "xsje"}, {"销售总数量", "xssl"}, {"销售总利润", "xslr"}};

}  // namespace

// Builds both tabs from one shared frame and then adds the views of each. cxPage and barPopupMenu2
// must exist before the call. Nothing is queried here; the grids fill when a search method opens
// their named queries.
void TF_WlzwKh::buildTabs23() {
    // Makes what the two tabs have in common: page, button bar, period head, the empty totals
    // panel and the goods label. Page, panel and label go out through the pointers; the layouts
    // and buttons are returned so that the caller can finish the tab.
    const auto build = [this](int tab, const QString& caption, const QString& detailCaption,
                              const std::function<void()>& run,
                              const std::function<void()>& keyword, QWidget** page,
                              QWidget** hzPanel, QLabel** label) {
        auto* w = named(new QWidget, QStringLiteral("cxTab%1").arg(tab));
        // Tab numbers count from 1 and indexes from 0, so tab 2 goes to index 1. An index beyond
        // the end would append the page instead, so the tabs before it have to be in place.
        cxPage->insertTab(tab - 1, w, caption);
        *page = w;
        auto* lay = new QVBoxLayout(w);
        // The buttons are used by position below: 0 leaves, 1 prints, 2 asks for the keyword, 3
        // exports. A change of this order must be carried into each b, b2 and b3 index.
        const QList<QPushButton*> b = buttonBar(lay, tab,
                                                {{"btn_Exit", "退出"},
                                                 {"btn_Prin", "打印"},
                                                 {"btn_Search", "高级查询"},
                                                 {"btn_Export", "导出"}});
        const PeriodHead h = khHead(tab, run);
        lay->addLayout(h.lay);
        *hzPanel = new QWidget;
        // The panel is still without a parent here; it joins the page when the caller adds it to
        // the page's layout, between the head and the other views.
        auto* hz = new QVBoxLayout(*hzPanel);
        hz->setContentsMargins(0, 0, 0, 0);
        *label = named(new QLabel, tab == 2 ? QStringLiteral("gname") : QStringLiteral("gname3"));
        // Leaving and the keyword differ only in the slot passed in, so they are connected here;
        // print and export depend on the views of each tab and are connected by the caller.
        connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
        connect(b[2], &QPushButton::clicked, this, keyword);
        return std::tuple{h, lay, hz, b, detailCaption};
    };

    // Tab 2.
    auto [h2, lay2, hz2, b2, d2] = build(
        2, QStringLiteral("客户消费情况表"), QStringLiteral("单据详细信息："),
        [this] { btnSearch2Click(); }, [this] { btn_Search1Click(); }, &cxTab2, &hzPanel2, &gname);
    tdate21 = h2.d1;
    tdate22 = h2.d2;
    tKhName2 = h2.box;
    rLs2 = named(new QRadioButton(QStringLiteral("流水表")), QStringLiteral("rLs2"));
    rHz2 = named(new QRadioButton(QStringLiteral("汇总表")), QStringLiteral("rHz2"));
    rTjt2 = named(new QRadioButton(QStringLiteral("月消费统计图")), QStringLiteral("rTjt2"));
    // Set in code, which does not emit clicked, so the totals view is preselected without starting
    // a query.
    rHz2->setChecked(true);
    for (QRadioButton* r : {rLs2, rHz2, rTjt2}) {
        h2.lay->addWidget(r);
        // Each view has its own query and only the chosen one is refreshed, so changing the view
        // has to search again.
        connect(r, &QRadioButton::clicked, this, &TF_WlzwKh::btnSearch2Click);
    }
    // The query name ties the grid to the search method: btnSearch2Click opens "Q_GXsHZ3" under
    // exactly this name. The same holds for the other grids here.
    grid21 = queryGrid(QStringLiteral("cxGrid21View"), QStringLiteral("Q_GXsHZ3"));
    goodsTotalsColumns(grid21);
    hz2->addWidget(grid21, 1);
    auto* detail2 = new QHBoxLayout;
    detail2->addWidget(new QLabel(d2));
    detail2->addWidget(gname, 1);
    hz2->addLayout(detail2);
    grid22 = queryGrid(QStringLiteral("cxGrid22View"), QStringLiteral("Q_GList3"));
    goodsLinesColumns(grid22);
    hz2->addWidget(grid22, 1);
    lay2->addWidget(hzPanel2, 1);
    grid23 = queryGrid(QStringLiteral("cxGrid23View"), QStringLiteral("Q_Glist4"));
    addColumns(grid23, {{"gl_djh", "单据号", 130, 0, false},
                        {"gl_kdrq", "销售日期", 90, 0, false},
                        {"g_sn", "商品编号", 80, 0, false},
                        {"g_name", "商品名称", 120, 0, false},
                        {"gl_dj", "单价", 80, 1, false},
                        {"gl_sl", "数量", 80, 2, true},
                        {"gl_zje", "总金额", 100, 1, true},
                        {"lr", "利润", 90, 1, true},
                        {"lrl", "利润率", 70, 3, false},
                        {"dw_name", "单位", 50, 0, false},
                        {"gg_name", "规格型号", 80, 0, false},
                        {"color_name", "颜色", 60, 0, false},
                        {"ck_name", "仓库", 80, 0, false},
                        {"u_name", "经办人", 70, 0, false},
                        {"ghs_name", "客户名称", 120, 0, false},
                        {"ls_note", "备注", 150, 0, false}});
    grid23->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    grid23->setFooter(1, FooterItem::Count());
    lay2->addWidget(grid23, 1);
    chartPanel2 = new QWidget;
    auto* c = new QVBoxLayout(chartPanel2);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("显示内容：")));
    // These two buttons end up in chartPanel2 while the three view buttons sit on the page itself.
    // Radio buttons exclude each other per parent, so choosing a curve does not uncheck the chart
    // view.
    rCurve = named(new QRadioButton(QStringLiteral("以曲线图显示")), QStringLiteral("rCurve"));
    rBars = named(new QRadioButton(QStringLiteral("以柱形图显示")), QStringLiteral("rBars"));
    rBars->setChecked(true);
    comNr = named(new QComboBox, QStringLiteral("comNr"));
    for (const auto& [text, field] : kMonthContents) comNr->addItem(QString::fromUtf8(text));
    options->addWidget(rCurve);
    options->addWidget(rBars);
    options->addWidget(comNr);
    options->addStretch();
    c->addLayout(options);
    // The starting kind and field agree with the checked rBars and the first entry of comNr.
    DBChart_Tjh =
        new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_ChartXS2")),
                      QStringLiteral("kdrq"), {QStringLiteral("xsje")});
    DBChart_Tjh->setObjectName(QStringLiteral("DBChart_Tjh"));
    c->addWidget(DBChart_Tjh, 1);
    lay2->addWidget(chartPanel2, 1);
    // Matches the preselected totals view; from then on btnSearch2Click decides which of the three
    // views is visible.
    grid23->hide();
    chartPanel2->hide();
    connect(rCurve, &QRadioButton::clicked, this, &TF_WlzwKh::setChartValue);
    connect(rBars, &QRadioButton::clicked, this, &TF_WlzwKh::setChartValue);
    // Connected only after the entries were added: the first addItem already changes the current
    // index and would otherwise call setChartValue before the chart exists.
    connect(comNr, &QComboBox::currentIndexChanged, this, &TF_WlzwKh::setChartValue);
    // The lines follow the totals' current row, moved by mouse or keys.
    connect(grid21->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_WlzwKh::setGoodsList);
    // The history prints take every row of the tab's query: the goods keyword only narrows
    // what the grid shows.
    connect(b2[1], &QPushButton::clicked, this, [this] {
        // The customer and period of the query that filled the rows.
        const QString dates = QStringLiteral("查询日期：") + queried_[2].period();
        // The chart view matches neither branch, so its print button does nothing.
        if (rHz2->isChecked())
            printGrid(grid21, QStringLiteral("商品销售汇总表"), dates, this, PrintedRows::Query);
        else if (rLs2->isChecked())
            printGrid(grid23, queried_[2].partner + QStringLiteral("商品销售流水表"), dates, this,
                      PrintedRows::Query);
    });
    connect(b2[3], &QPushButton::clicked, this, [this] {
        // The chart view gives a null grid, and a grid without rows is passed over as well, so
        // neither writes a file.
        DataGrid* g = rHz2->isChecked() ? grid21 : rLs2->isChecked() ? grid23 : nullptr;
        if (g && g->rowCount() > 0) g->exportToXls();
    });

    // Tab 3.
    auto [h3, lay3, hz3, b3, d3] = build(
        3, QStringLiteral("客户退货情况表"), QStringLiteral("商品退货明细："),
        [this] { btnSearch3Click(); }, [this] { btn_Search3Click(); }, &cxTab3, &hzPanel3, &gname3);
    tdate31 = h3.d1;
    tdate32 = h3.d2;
    tKhName3 = h3.box;
    rLs3 = named(new QRadioButton(QStringLiteral("流水表")), QStringLiteral("rLs3"));
    rHz3 = named(new QRadioButton(QStringLiteral("汇总表")), QStringLiteral("rHz3"));
    rHz3->setChecked(true);
    // As on tab 2, a click searches again, because totals and line list come from separate
    // queries.
    for (QRadioButton* r : {rLs3, rHz3}) {
        h3.lay->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TF_WlzwKh::btnSearch3Click);
    }
    grid31 = queryGrid(QStringLiteral("cxGrid31View"), QStringLiteral("Q_GThHZ"));
    goodsTotalsColumns(grid31);
    hz3->addWidget(grid31, 1);
    auto* detail3 = new QHBoxLayout;
    detail3->addWidget(new QLabel(d3));
    detail3->addWidget(gname3, 1);
    hz3->addLayout(detail3);
    grid32 = queryGrid(QStringLiteral("cxGrid32View"), QStringLiteral("Q_GList5"));
    goodsLinesColumns(grid32);
    hz3->addWidget(grid32, 1);
    lay3->addWidget(hzPanel3, 1);
    grid33 = queryGrid(QStringLiteral("cxGrid33View"), QStringLiteral("Q_GList6"));
    addColumns(grid33, {{"gl_djh", "单据号", 130, 0, false},
                        {"gl_kdrq", "退货日期", 90, 0, false},
                        {"g_sn", "商品编号", 80, 0, false},
                        {"g_name", "商品名称", 120, 0, false},
                        {"gl_dj", "退货单价", 80, 1, false},
                        {"gl_sl", "退货数量", 80, 2, true},
                        {"gl_zje", "总金额", 100, 1, true},
                        {"dw_name", "单位", 50, 0, false},
                        {"gg_name", "规格", 80, 0, false},
                        {"color_name", "颜色", 60, 0, false},
                        {"ck_name", "仓库", 80, 0, false},
                        {"u_name", "经办人", 70, 0, false},
                        {"ghs_name", "客户名称", 120, 0, false},
                        {"th_note", "备注", 150, 0, false}});
    grid33->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid33->setFooter(1, FooterItem::Count());
    lay3->addWidget(grid33, 1);
    grid33->hide();
    // Moving to another goods row of the totals reloads the return lines below it.
    connect(grid31->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_WlzwKh::setGThList);
    // One menu serves all six grids, so it must have been created before this runs.
    for (DataGrid* g : {grid21, grid22, grid23, grid31, grid32, grid33})
        g->setContextMenu(barPopupMenu2);
    connect(b3[1], &QPushButton::clicked, this, [this] {
        const QString dates = QStringLiteral("查询日期：") + queried_[3].period();
        const QString& who = queried_[3].partner;
        if (rHz3->isChecked())
            printGrid(grid31, who + QStringLiteral("商品退货情况"), dates, this,
                      PrintedRows::Query);
        else
            printGrid(grid33, who + QStringLiteral("销售退货流水表"), dates, this,
                      PrintedRows::Query);
    });
    connect(b3[3], &QPushButton::clicked, this, [this] {
        DataGrid* g = rHz3->isChecked() ? grid31 : grid33;
        if (g->rowCount() > 0) g->exportToXls();
    });
}

// A box holding only spaces counts as empty; a typed text or a customer already taken stays
// untouched. After the default is taken, khCode gives its code and the box shows its name.
void TF_WlzwKh::settleKhBox(QLineEdit* box) {
    // The default customer is one customer: taken, so that the tab lists its rows alone.
    if (box->text().trimmed().isEmpty()) khBox(box).take(GetDefaultKhSn(), GetDefaultKhName());
}

QString TF_WlzwKh::settledText(QLineEdit* box) {
    settleKhBox(box);
    return box->text().trimmed();
}

// Queries only the view whose radio button is checked, after settling the customer and switching
// the panels. The period and customer are then recorded in queried_[2], which the lines, the
// prints and the keyword dialog read instead of the boxes.
void TF_WlzwKh::btnSearch2Click() {
    RzPanel_Kh->hide();
    const QString t = settledText(tKhName2);
    // Read after settledText, which may just have taken the default customer; read earlier, the
    // code of an empty box would be empty and the search would go by name.
    const QString code = khCode(tKhName2);
    const QString from = ymd(tdate21->date()), to = ymd(tdate22->date());
    hzPanel2->setVisible(rHz2->isChecked());
    grid23->setVisible(rLs2->isChecked());
    chartPanel2->setVisible(rTjt2->isChecked());
    Params p;
    // Each list records what it was queried with once its query ran: the lines under the
    // totals read it.
    if (rHz2->isChecked()) {
        // Drops the keyword of an earlier search, which would otherwise go on hiding rows of the
        // new result.
        grid21->clearFilter();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GXsHZ3"),
                                     CustomerGoodsSummarySql(t, from, to, &p, code), p);
        // Has to come before setGoodsList, which takes customer and period from this record;
        // otherwise the lines would belong to the previous query.
        keepQueried(2, tdate21, tdate22, tKhName2);
        if (grid21->rowCount() > 0) grid21->setCurrentRow(grid21->firstRow());
        // Called directly because the row signal cannot be relied on: with no rows, or when the
        // current row does not change, it may not come, and the old lines would remain.
        setGoodsList();
    } else if (rLs2->isChecked()) {
        grid23->clearFilter();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Glist4"),
                                     CustomerSalesListSql(t, from, to, &p, code), p);
        keepQueried(2, tdate21, tdate22, tKhName2);
    } else {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartXS2"),
                                     CustomerMonthlySalesSql(t, from, to, &p, code), p);
        keepQueried(2, tdate21, tdate22, tKhName2);
        // The chart is drawn from the query just opened, with the content and kind currently
        // selected.
        setChartValue();
    }
}

// Loads the sales lines of the goods on the current totals row. Without a current row the label is
// cleared and the query is opened with an empty goods number, so the lines of the previous goods
// do not stay in the list.
void TF_WlzwKh::setGoodsList() {
    const int row = grid21->currentRow();
    const QString g = row < 0 ? QString() : grid21->value(row, QStringLiteral("g_sn")).toString();
    gname->setText(row < 0 ? QString() : grid21->value(row, QStringLiteral("g_name")).toString());
    // The lines of the customer and period the totals were queried for.
    const ReportHeading& q = queried_[2];
    Params p;
    const QString sql = CustomerGoodsLinesSql(g, q.partner, q.from, q.to, &p, q.partnerCode);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GList3"), sql, p);
}

// Redraws from the rows already loaded by btnSearch2Click, so a change of content or chart kind
// needs no new query.
void TF_WlzwKh::setChartValue() {
    // currentIndex is -1 when nothing is selected; qMax turns that into 0, the total amount. Entry
    // 1, for example, draws "xssl".
    const int content = qMax(0, comNr->currentIndex());
    ChartOptions o;
    o.title = QStringLiteral("月消费统计图");
    o.valueAxisTitle = comNr->currentText();
    o.showLegend = false;
    // The values are written at the bars only, not along the curve.
    o.showValues = rBars->isChecked();
    DBChart_Tjh->draw(rCurve->isChecked() ? ChartKind::Line : ChartKind::Bar,
                      {QLatin1String(kMonthContents[content].second)}, o);
}

// Works as btnSearch2Click does, with two views instead of three and queried_[3] as the record;
// settling the box must again precede reading its code.
void TF_WlzwKh::btnSearch3Click() {
    RzPanel_Kh->hide();
    const QString t = settledText(tKhName3);
    const QString code = khCode(tKhName3);
    const QString from = ymd(tdate31->date()), to = ymd(tdate32->date());
    hzPanel3->setVisible(rHz3->isChecked());
    grid33->setVisible(rLs3->isChecked());
    Params p;
    if (rHz3->isChecked()) {
        grid31->clearFilter();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GThHZ"),
                                     CustomerReturnSummarySql(t, from, to, &p, code), p);
        // Recorded before setGThList, which builds its statement from this entry.
        keepQueried(3, tdate31, tdate32, tKhName3);
        if (grid31->rowCount() > 0) grid31->setCurrentRow(grid31->firstRow());
        setGThList();
    } else {
        grid33->clearFilter();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GList6"),
                                     CustomerReturnListSql(t, from, to, &p, code), p);
        keepQueried(3, tdate31, tdate32, tKhName3);
    }
}

// The counterpart of setGoodsList for returns: the goods come from grid31's current row, customer
// and period from queried_[3], and no current row means an empty goods number and label.
void TF_WlzwKh::setGThList() {
    const int row = grid31->currentRow();
    const QString g = row < 0 ? QString() : grid31->value(row, QStringLiteral("g_sn")).toString();
    gname3->setText(row < 0 ? QString() : grid31->value(row, QStringLiteral("g_name")).toString());
    const ReportHeading& q = queried_[3];
    Params p;
    const QString sql = CustomerReturnLinesSql(g, q.partner, q.from, q.to, &p, q.partnerCode);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GList5"), sql, p);
}

namespace {

// The goods keyword over the period and customer of the query that listed the rows it
// filters: refused while the tab's box names no customer; the trimmed keyword when
// confirmed, nothing when cancelled.
std::optional<QString> askKeyword(const QLineEdit* box, const ReportHeading& queried,
                                  QWidget* parent) {
    // Tests the box as it is now, not the recorded customer: if it was cleared after a search, the
    // keyword is refused although the list still shows rows.
    if (box->text().trimmed().isEmpty()) {
        Prompt::Info(QStringLiteral("请选择客户！"), parent);
        return std::nullopt;
    }
    if (!F_WlzwKh_Cx) F_WlzwKh_Cx = new TF_WlzwKh_Cx();
    // The dialog is given the recorded values, so it names the period and customer of the rows on
    // screen even if the boxes were changed since.
    return F_WlzwKh_Cx->ask(queried.from, queried.to, queried.partner);
}

// g_jm has no column in the filtered grids, yet it is among the searched fields, so their queries
// must go on returning it.
const QStringList kGoodsKeyFields = {QStringLiteral("g_name"), QStringLiteral("g_jm"),
                                     QStringLiteral("g_sn")};

}  // namespace

// Narrows the rows already loaded in the visible grid and does not query; the next btnSearch2Click
// of that view clears the filter again.
void TF_WlzwKh::btn_Search1Click() {
    const std::optional<QString> k = askKeyword(tKhName2, queried_[2], this);
    // Only a refusal or a cancel stops here, leaving an earlier filter in place; a confirmed empty
    // keyword is a value and still reaches filterContains.
    if (!k) return;
    if (rHz2->isChecked())
        filterContains(grid21, kGoodsKeyFields, *k);
    else if (rLs2->isChecked())
        filterContains(grid23, kGoodsKeyFields, *k);
}

void TF_WlzwKh::btn_Search3Click() {
    const std::optional<QString> k = askKeyword(tKhName3, queried_[3], this);
    if (!k) return;
    // With only two views on this tab, whatever is not the totals is the line list.
    filterContains(rHz3->isChecked() ? grid31 : grid33, kGoodsKeyFields, *k);
}

}  // namespace jxc
