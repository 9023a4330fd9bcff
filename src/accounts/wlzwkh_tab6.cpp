// The consumption analysis tab of the customer account window: what customers bought in
// a period by customer type and by region, as tables or bar charts, and the customers gone
// quiet with their history.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "account_tabs_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "keyedcombo.h"
#include "wlzwkh.h"
#include "wlzwkh_tabs_logic.h"

namespace jxc {

using namespace account_tabs;

namespace {

// The chart's contents and the column each plots.
constexpr std::pair<const char*, const char*> kContents[] = {
    {"按销售金额显示", "xsje"}, {"按销售数量显示", "xssl"}, {"按销售利润显示", "xslr"}};

// The page is told apart by its address, not its contents, so callers must pass typePage or
// zonePage itself. A copy of typePage would be taken for the region page and get the region's
// query and wording.
CustomerGroup groupOf(const KhGroupPage& page, const KhGroupPage& typePage) {
    return &page == &typePage ? CustomerGroup::Type : CustomerGroup::Region;
}

}  // namespace

// Builds the tab's widgets and connections but runs no statistics itself. The three inner pages
// sit in a fixed order, 0 for customer types, 1 for regions and 2 for lost customers, and the
// print, export and page change handlers choose by these indexes.
void TF_WlzwKh::buildTab6() {
    cxTab6 = named(new QWidget, QStringLiteral("cxTab6"));
    // cxTab7 must already be in cxPage, as its index gives the place of this tab. If it is not
    // found, indexOf returns -1 and Qt appends the tab at the end.
    cxPage->insertTab(cxPage->indexOf(cxTab7), cxTab6, QStringLiteral("客户消费分析"));
    auto* lay = new QVBoxLayout(cxTab6);
    // The handlers at the end address these buttons by position: b[0] leaves, b[1] prints and b[2]
    // exports. Reordering this list means changing those indexes too.
    const QList<QPushButton*> b =
        buttonBar(lay, 6, {{"btn_Exit", "退出"}, {"btn_Prin", "打印"}, {"btn_Export", "导出"}});
    cxPage6 = named(new QTabWidget, QStringLiteral("cxPage6"));
    lay->addWidget(cxPage6, 1);

    // Pages 61 and 62: the range, the list, "统计" and the two views.
    const auto groupPage = [this](KhGroupPage& p, int n, const QString& caption,
                                  const QString& listCaption, const char* groupCaption,
                                  const QString& sumsQuery, const std::function<void()>& run) {
        // Object names are derived from n. Page 1 gets tdate61 and tdate62 with grids cxGrid61View
        // and cxGrid62View; page 2 gets tdate63 and tdate64 with cxGrid63View and cxGrid64View.
        auto* page = named(new QWidget, QStringLiteral("cxTab6%1").arg(n));
        cxPage6->addTab(page, caption);
        auto* lay = new QVBoxLayout(page);
        auto* head = new QHBoxLayout;
        p.from = named(new QDateEdit, QStringLiteral("tdate6%1").arg(2 * n - 1));
        p.to = named(new QDateEdit, QStringLiteral("tdate6%1").arg(2 * n));
        for (QDateEdit* d : {p.from, p.to}) {
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            d->setCalendarPopup(true);
        }
        head->addWidget(new QLabel(QStringLiteral("查询时间：")));
        head->addWidget(p.from);
        auto* preset =
            named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnDate6%1").arg(n));
        head->addWidget(preset);
        head->addWidget(new QLabel(QStringLiteral("至")));
        head->addWidget(p.to);
        head->addWidget(new QLabel(listCaption));
        p.list = named(new QComboBox,
                       n == 1 ? QStringLiteral("comKhtype61") : QStringLiteral("comZone"));
        head->addWidget(p.list, 1);
        auto* search =
            named(new QPushButton(QStringLiteral("统计")), QStringLiteral("btnSearch6%1").arg(n));
        head->addWidget(search);
        p.table =
            named(new QRadioButton(QStringLiteral("表格显示")), QStringLiteral("rTable6%1").arg(n));
        p.chart =
            named(new QRadioButton(QStringLiteral("图形显示")), QStringLiteral("rChart6%1").arg(n));
        // The radio buttons share one parent widget, so Qt keeps them exclusive. The table is the
        // starting view, in step with the chart panel being hidden below.
        p.table->setChecked(true);
        head->addWidget(p.table);
        head->addWidget(p.chart);
        lay->addLayout(head);

        p.tablePanel = new QWidget;
        auto* t = new QVBoxLayout(p.tablePanel);
        t->setContentsMargins(0, 0, 0, 0);
        p.groups = queryGrid(QStringLiteral("cxGrid6%1View").arg(2 * n - 1), sumsQuery);
        // Both pages read the group's name from a field called khtype, even where it holds a
        // region. setKhGroup relies on this too, so both sums queries have to return that field
        // name.
        addColumns(p.groups, {{"khtype", groupCaption, 140, 0, false},
                              {"xssl", "消费数量", 100, n == 1 ? 2 : 1, true},
                              {"xsje", "消费金额", 100, 1, true},
                              {"xslr", "利润", 100, 1, true}});
        p.groups->setFooter(0, FooterItem::Count(QStringLiteral("数量：")));
        t->addWidget(p.groups, 1);
        p.label = named(new QLabel, n == 1 ? QStringLiteral("lkhxx") : QStringLiteral("lKhZone"));
        t->addWidget(p.label);
        p.members =
            queryGrid(QStringLiteral("cxGrid6%1View").arg(2 * n), QStringLiteral("Q_Khlxtj2"));
        addColumns(p.members, {{"kh_name", "客户名称", 140, 0, false},
                               {"xssl", "消费数量", 100, 2, true},
                               {"xsje", "消费金额", 100, 1, true},
                               {"xslr", "利润", 100, 1, true}});
        p.members->setFooter(
            0, FooterItem::Count(n == 1 ? QStringLiteral("客户数量：") : QStringLiteral("数量：")));
        t->addWidget(p.members, 1);
        lay->addWidget(p.tablePanel, 1);

        p.chartPanel = new QWidget;
        auto* c = new QVBoxLayout(p.chartPanel);
        c->setContentsMargins(0, 0, 0, 0);
        auto* options = new QHBoxLayout;
        options->addWidget(new QLabel(QStringLiteral("显示内容：")));
        p.content = named(new QComboBox, QStringLiteral("comNr6%1").arg(n));
        // The items follow the order of kContents, because setKhChartValue uses the combo's index
        // to find the field. The change signal is connected only further down, so filling the
        // combo draws nothing.
        for (const auto& [text, field] : kContents) p.content->addItem(QString::fromUtf8(text));
        options->addWidget(p.content);
        options->addStretch();
        c->addLayout(options);
        // The chart starts on xsje, the field of the first content item, so chart and combo agree
        // before anything else is chosen.
        p.barChart =
            new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QStringLiteral("Q_ChartKh")),
                          QStringLiteral("khtype"), {QStringLiteral("xsje")});
        p.barChart->setObjectName(QStringLiteral("DBChart6%1").arg(n));
        c->addWidget(p.barChart, 1);
        lay->addWidget(p.chartPanel, 1);
        p.chartPanel->hide();

        // The lambda copies p and run, since run is a parameter that ends with this call. The copy
        // of p holds the widget pointers as they are now, so both date boxes must be created
        // before this point. Both dates are set before the one run, so a preset causes a single
        // query.
        QMenu* dates = MakeDatePresetMenu(this, true, [p, run](const DateRange& r) {
            p.from->setDate(r.from);
            p.to->setDate(r.to);
            run();
        });
        connect(preset, &QPushButton::clicked, this, [preset, dates] {
            dates->popup(preset->mapToGlobal(QPoint(0, preset->height())));
        });
        connect(search, &QPushButton::clicked, this, run);
        // Either radio button shows its view and runs the statistics again.
        connect(p.table, &QRadioButton::clicked, this, run);
        // The clicked signal comes from the user and not from setChecked, so code can select a
        // view without starting a query. It also fires when the button already selected is
        // clicked, which simply counts again.
        connect(p.chart, &QRadioButton::clicked, this, run);
        // The members follow the groups' current row, moved by mouse or keys.
        connect(p.groups->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, &p] { setKhGroup(p); });
        // Here p is captured by reference, unlike in the preset menu. It refers to the window's
        // own typePage or zonePage, so setKhGroup and setKhChartValue see the current state and
        // groupOf can recognise the page.
        connect(p.content, &QComboBox::currentIndexChanged, this,
                [this, &p] { setKhChartValue(p); });
    };
    groupPage(typePage, 1, QStringLiteral("按客户类型统计"), QStringLiteral("客户类型："),
              "客户类型", QStringLiteral("Q_Khlxtj"), [this] { btnSearch61Click(); });
    groupPage(zonePage, 2, QStringLiteral("按所属地区统计"), QStringLiteral("所属地区："),
              "客户所属地区", QStringLiteral("Q_KhZone"), [this] { btnSearch62Click(); });

    // Page 63: the customers without business in the last days.
    {
        auto* page = named(new QWidget, QStringLiteral("cxTab63"));
        cxPage6->addTab(page, QStringLiteral("客户流失分析"));
        auto* l = new QVBoxLayout(page);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QStringLiteral("查询最近：")));
        tlsts = named(new QSpinBox, QStringLiteral("tlsts"));
        tlsts->setRange(0, 9999);
        head->addWidget(tlsts);
        head->addWidget(new QLabel(QStringLiteral("天 没有业务往来的客户")));
        auto* search =
            named(new QPushButton(QStringLiteral("统计")), QStringLiteral("btnSearch63"));
        head->addWidget(search);
        head->addStretch();
        l->addLayout(head);
        grid631 = queryGrid(QStringLiteral("cxGrid631View"), QStringLiteral("Q_Khlsfx"));
        addColumns(grid631, {{"kh_name", "客户名称", 130, 0, false},
                             {"kh_lxr", "联系人", 70, 0, false},
                             {"kh_tele", "联系电话", 100, 0, false},
                             {"kt_name", "客户类型", 80, 0, false},
                             {"z_name", "所属地区", 80, 0, false},
                             {"xssl", "历史消费总数量", 110, 2, true},
                             {"xsje", "历史消费总金额", 110, 1, true},
                             {"xslr", "历史销售利润总金额", 120, 1, true}});
        grid631->setFooter(0, FooterItem::Count(QStringLiteral("数量：")));
        l->addWidget(grid631, 1);
        lMsg = named(new QLabel(QStringLiteral("客户：历史消费清单")), QStringLiteral("lMsg"));
        l->addWidget(lMsg);
        grid632 = queryGrid(QStringLiteral("cxGrid632View"), QStringLiteral("Q_Khlsfx1"));
        addColumns(grid632, {{"gl_djh", "单据号", 130, 0, false},
                             {"gl_kdrq", "开单日期", 90, 0, false},
                             {"g_sn", "商品编号", 80, 0, false},
                             {"g_name", "商品名称", 120, 0, false},
                             {"dw_name", "单位", 50, 0, false},
                             {"gg_name", "规格型号", 80, 0, false},
                             {"color_name", "颜色", 60, 0, false},
                             {"gl_dj", "单价", 80, 1, false},
                             {"gl_sl", "数量", 80, 2, true},
                             {"gl_zje", "总金额", 100, 1, true}});
        grid632->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
        grid632->setFooter(1, FooterItem::Count());
        l->addWidget(grid632, 1);
        connect(search, &QPushButton::clicked, this, &TF_WlzwKh::btnSearch63Click);
        // Moving through the customers reloads the lower grid. btnSearch63Click also calls
        // setKhList directly, because this signal does not come when the current row stays the
        // same.
        connect(grid631->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TF_WlzwKh::setKhList);
    }

    connect(b[0], &QPushButton::clicked, this, &QDialog::reject);
    // The print shows the table rows whatever view is selected.
    connect(b[1], &QPushButton::clicked, this, [this] {
        switch (cxPage6->currentIndex()) {
            case 0:
            case 1: {
                // A reference is needed to read the page's own record of the counted period.
                KhGroupPage& p = cxPage6->currentIndex() == 0 ? typePage : zonePage;
                // The period the table was counted for, whatever the boxes show now.
                printGrid(p.groups, QStringLiteral("按客户类型/地区统计"),
                          p.counted.text(QStringLiteral("subtitle")), this);
                break;
            }
            default: {
                // The lost customers print numbered, their history figures under the
                // layout's own headings.
                ReportDataset rows = NumberedRows(grid631->printDataset());
                const QMap<QString, QString> headings = {
                    {QStringLiteral("xsje"), QStringLiteral("历史消费总额")},
                    {QStringLiteral("xslr"), QStringLiteral("历史利润总金额")}};
                // Captions and columns run in parallel, one caption per field. Only the two fields
                // in the map get a new heading: xsje turns from 历史消费总金额 into 历史消费总额, while kh_name
                // is not in the map and keeps 客户名称.
                for (qsizetype c = 0; c < rows.columns.size(); ++c)
                    rows.captions[c] = headings.value(rows.columns[c], rows.captions[c]);
                // The subtitle was recorded when the list was queried, so it names the number of
                // days behind these rows even if the spin box has been changed since.
                printRows(rows, QStringLiteral("客户流失分析"),
                          lostHeading_.text(QStringLiteral("subtitle")), this);
                break;
            }
        }
    });
    connect(b[2], &QPushButton::clicked, this, [this] {
        // As with printing, the group table is exported even while the chart is shown. Its rows
        // are those of the last count in table view. An empty grid exports nothing.
        DataGrid* g = cxPage6->currentIndex() == 0   ? typePage.groups
                      : cxPage6->currentIndex() == 1 ? zonePage.groups
                                                     : grid631;
        if (g->rowCount() > 0) g->exportToXls();
    });
    // This is connected after all three pages are added, because adding the first page makes it
    // current and would otherwise call the handler during the build.
    connect(cxPage6, &QTabWidget::currentChanged, this, &TF_WlzwKh::cxPage6Change);
}

// Entering the region or lost customers page resets its inputs and queries afresh, so values typed
// there do not survive a change of page. Index 0 has no branch, so returning to the customer type
// page keeps its inputs.
void TF_WlzwKh::cxPage6Change(int index) {
    const QDate today = QDate::currentDate();
    if (index == 1) {
        // The period is the current month up to today; on 17 May it runs from 1 May to 17 May.
        zonePage.from->setDate(QDate(today.year(), today.month(), 1));
        zonePage.to->setDate(today);
        // The list is filled again on each visit, so it follows changes to the regions. Index 0 is
        // then the entry for all regions, which searchGroups treats as no filter.
        FillKeyedCombo(zonePage.list, QStringLiteral("jxc_zone"), QStringLiteral("z_name"),
                       QStringLiteral("z_sn"), QStringLiteral("id"), QStringLiteral("所有地区"));
        zonePage.list->setCurrentIndex(0);
        // This has to come before the search, which reads the radio button to decide between table
        // and chart.
        zonePage.table->setChecked(true);
        btnSearch62Click();
    } else if (index == 2) {
        // The search reads the spin box, so the default of 60 days must be set first.
        tlsts->setValue(60);
        btnSearch63Click();
    }
}

void TF_WlzwKh::btnSearch61Click() {
    searchGroups(typePage);
}

void TF_WlzwKh::btnSearch62Click() {
    searchGroups(zonePage);
}

// Runs the count for one page in the selected view only. Table and chart use the same SQL but open
// different named queries, so counting for the chart leaves the table's rows and their recorded
// period alone. An index of -1, an empty list, also means no filter.
void TF_WlzwKh::searchGroups(KhGroupPage& page) {
    const CustomerGroup group = groupOf(page, typePage);
    // The first item of the list stands for every type or region.
    const QString text = page.list->currentIndex() <= 0 ? QString() : page.list->currentText();
    const bool table = page.table->isChecked();
    page.tablePanel->setVisible(table);
    page.chartPanel->setVisible(!table);
    // The dates are read once, and the same two strings go into the SQL and the recorded heading,
    // so the two cannot differ.
    const QString from = ymd(page.from->date()), to = ymd(page.to->date());
    Params p;
    const QString sql = CustomerGroupSumsSql(group, text, from, to, &p);
    if (table) {
        // This record supplies the print's subtitle and the period for setKhGroup. Both therefore
        // follow the rows in the table and not date boxes edited afterwards.
        ReportHeading taken = ReportHeading::OfPeriod(from, to);
        taken.set(QStringLiteral("subtitle"), QStringLiteral("统计日期：") + taken.period());
        page.counted.record(taken, [&] {
            F_DataModule->OpenNamedQuery(group == CustomerGroup::Type ? QStringLiteral("Q_Khlxtj")
                                                                      : QStringLiteral("Q_KhZone"),
                                         sql, p);
        });
        if (page.groups->rowCount() > 0) page.groups->setCurrentRow(page.groups->firstRow());
        // The direct call is needed although row changes are connected: if the first row was
        // already current, no signal comes and the members would remain those of the earlier
        // period. With no rows it clears them.
        setKhGroup(page);
    } else {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_ChartKh"), sql, p);
        setKhChartValue(page);
    }
}

// Loads the customers behind the current group row into the lower grid and names the group above
// it.
void TF_WlzwKh::setKhGroup(KhGroupPage& page) {
    const CustomerGroup group = groupOf(page, typePage);
    const int row = page.groups->currentRow();
    // Without a current row, or with no visible rows left, the label and members are emptied so
    // that they do not describe a group no longer shown.
    if (row < 0 || page.groups->visibleRows().isEmpty()) {
        page.label->clear();
        F_DataModule->NamedQuery(QStringLiteral("Q_Khlxtj2"))->clear();
        return;
    }
    const QString y = page.groups->value(row, QStringLiteral("khtype")).toString();
    // Customers without a type or region form a group of their own. Its label stays blank, but its
    // members are still queried below. A type named 零售 gives "[零售]类型客户的详细消费".
    page.label->setText(y == NoGroupCaption(group)
                            ? QString()
                            : QLatin1Char('[') + y +
                                  (group == CustomerGroup::Type
                                       ? QStringLiteral("]类型客户的详细消费")
                                       : QStringLiteral("]地区客户的详细消费")));
    // The members over the period the groups were counted for.
    Params p;
    const QString sql = CustomerGroupMembersSql(group, y, page.counted.from, page.counted.to, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khlxtj2"), sql, p);
}

void TF_WlzwKh::setKhChartValue(KhGroupPage& page) {
    // The combo gives -1 when nothing is selected, which would index before the array, so it falls
    // back to the first content.
    const int content = qMax(0, page.content->currentIndex());
    ChartOptions o;
    o.valueAxisTitle = page.content->currentText();
    o.showLegend = false;
    o.showValues = true;
    // Only the plotted field changes here and no query is run. With the second item chosen, index
    // 1 plots xssl and its text becomes the axis title.
    page.barChart->draw(page.barChart->kind(), {QLatin1String(kContents[content].second)}, o);
}

void TF_WlzwKh::btnSearch63Click() {
    const int days = tlsts->value();
    // The day is taken once, so the customer list and the history opened later from its rows count
    // back from the same date, even if midnight passes in between.
    const QDate on = QDate::currentDate();
    Params p;
    const QString sql = LostCustomersSql(days, on, &p);
    // The customers' rows below read the days and the day of the query that listed them.
    lostHeading_.record(
        {{QStringLiteral("subtitle"), QStringLiteral("最近") + QString::number(days) +
                                          QStringLiteral("天没有发生业务往来的客户信息清单")}},
        [&] {
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khlsfx"), sql, p);
            // These are set after the query has been opened, so if opening throws they still
            // belong to the earlier list.
            lostDays_ = days;
            lostOn_ = on;
        });
    // With no customers found, setKhList would return early and leave the last customer's history
    // standing, so the rows and label are reset here.
    if (grid631->rowCount() == 0) {
        F_DataModule->NamedQuery(QStringLiteral("Q_Khlsfx1"))->clear();
        lMsg->setText(QStringLiteral("客户：历史消费清单"));
        return;
    }
    grid631->setCurrentRow(grid631->firstRow());
    // Called after lostDays_ and lostOn_ are set, so the history is read with the new values even
    // if the current row did not change.
    setKhList();
}

void TF_WlzwKh::setKhList() {
    const int row = grid631->currentRow();
    if (row < 0) return;
    // kh_sn is not among the grid's columns; it is read from the row by field name, so the lost
    // customers query must keep returning it.
    const QString s = grid631->value(row, QStringLiteral("kh_sn")).toString();
    lMsg->setText(QStringLiteral("客户：") +
                  grid631->value(row, QStringLiteral("kh_name")).toString() +
                  QStringLiteral(" 历史消费清单"));
    Params p;
    // The recorded days and date are used instead of the spin box and today's date, so the history
    // matches the list the customer was picked from.
    const QString sql = LostCustomerRowsSql(s, lostDays_, lostOn_, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Khlsfx1"), sql, p);
}

}  // namespace jxc
