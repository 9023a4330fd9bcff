/*
 * Builds the parts that statistics windows share: query panels, descriptions of their views,
 * grids, button rows, a class chart and a filter dialog, and opens the preview of the bill behind
 * a movement row. The grid builders tie a grid to a named query of the data module and name the
 * fields it shows, so a view's SQL has to deliver those field names. StatListView and
 * StatChartView describe views with lists and views with a page of their own, both as a
 * BillQueryView. The filter dialog loads its lists anew in Activate, empties its partner query in
 * done, and hands the choices out through getters that turn "all" into an empty text.
 */
#include "stat_support.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "charts.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "panel_over.h"
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "stat_support_logic.h"
#include "taken_box_choice.h"
#include "ywygl.h"

namespace jxc {

using namespace bill_window;

// Picks the preview by the first two characters of the bill number, in upper case, so "gf001" is
// handled as GF. GF and KF go through TF_Ywygl; other prefixes are looked up in
// LedgerPreviewDoors. The result is true when a preview was opened and false when there is none or
// the database failed, the failure having been shown to the user already.
bool StatPreviewBill(const LedgerMovement& row, QWidget* parent) {
    const QString prefix = row.billNo.left(2).toUpper();
    if (prefix == QLatin1String("GF") || prefix == QLatin1String("KF")) {
        std::optional<Report> voucher;
        try {
            voucher = TF_Ywygl::setPrinPara(row.billNo);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), parent);
            return false;
        }
        // No report for this number: the caller learns it from the result, without a message here.
        if (!voucher) return false;
        voucher->preview(parent);
        return true;
    }
    const auto door = LedgerPreviewDoors().constFind(prefix);
    // A prefix may be listed with an empty function, hence the third test; calling an empty
    // std::function would throw.
    if (row.billNo.isEmpty() || door == LedgerPreviewDoors().constEnd() || !*door) return false;
    // A bill with a header shows the warehouse, date and handler stored there, whatever
    // columns the list's row carries.
    LedgerMovement shown = row;
    Params params;
    const QString sql = StatStoredBillSql(row.billNo, &params);
    // An empty statement means there is no stored header to read, and the row's own warehouse,
    // date and handler are shown. The same holds when the select finds no row.
    if (!sql.isEmpty()) {
        try {
            QSqlQuery& q = OpenSelect(sql, params);
            if (q.next()) {
                shown.warehouseName = ValueText(q.value(0));
                shown.date = ValueText(q.value(1));
                shown.handlerName = ValueText(q.value(2));
            }
            q.finish();
        } catch (const DbError& e) {
            // A failed read ends the call, so no preview appears with the list's values in place
            // of the stored ones.
            Prompt::Error(e.message(), parent);
            return false;
        }
    }
    (*door)(shown, parent);
    return true;
}

// Sets up a BillQueryPanel with the window's own captions. An empty keyCaption hides the key box;
// otherwise the box stays, with its placeholder text removed.
BillQueryPanel* MakeStatPanel(const QString& periodCaption, const QString& keyCaption) {
    auto* panel = new BillQueryPanel(keyCaption, true);
    // The panel's first label is its period caption.
    if (QLayoutItem* first = panel->topBar()->itemAt(0))
        if (auto* label = qobject_cast<QLabel*>(first->widget())) label->setText(periodCaption);
    if (keyCaption.isEmpty())
        panel->hideKey();
    else
        panel->keyEdit()->setPlaceholderText(QString());
    return panel;
}

// Fills the list side of a BillQueryView and leaves page and open at their defaults; StatChartView
// fills those two instead and leaves the lists unset.
BillQueryView StatListView(const char* radioName, const char* radioText, DataGrid* upper,
                           const char* upperQuery, BillQueryPanel::ViewSql upperSql,
                           const char* listTitle, DataGrid* lower, const char* lowerQuery,
                           BillQueryPanel::ViewSql lowerSql, const char* captionName,
                           std::function<QString()> caption) {
    BillQueryView v;
    v.radioName = radioName;
    v.radioText = radioText;
    v.upper = upper;
    v.upperQuery = upperQuery;
    v.upperSql = std::move(upperSql);
    v.listTitle = listTitle;
    v.lower = lower;
    v.lowerQuery = lowerQuery;
    v.lowerSql = std::move(lowerSql);
    v.captionName = captionName;
    v.caption = std::move(caption);
    return v;
}

// Takes a finished view by value and returns it with the warehouse line added, so it can wrap a
// StatListView call directly. The function holds the box's pointer and reads its text when it
// runs, so the heading names the warehouse chosen at that moment; the box must live as long as the
// view.
BillQueryView StatWarehouseList(BillQueryView view, const QComboBox* warehouse, bool numbered) {
    view.listNumbered = numbered;
    view.listVariables = [warehouse](ReportHeading* h) {
        h->set(QStringLiteral("ckLabel"), QStringLiteral("统计仓库："));
        h->set(QStringLiteral("ckName"), warehouse->currentText().trimmed());
    };
    return view;
}

// The fields here are dj, sl and zje without the gl_ prefix that StatPurchaseLinesGrid uses, so
// the two grids cannot swap queries.
DataGrid* StatBillLinesGrid(const char* gridName, const char* queryName) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    AddQueryColumns(g, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 120, QueryColumn::Text},
                        {"dw_name", "单位", 50, QueryColumn::Text},
                        {"dj", "单价", 80, QueryColumn::Money},
                        {"sl", "数量", 70, QueryColumn::Quantity},
                        {"zje", "总金额", 90, QueryColumn::Money},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text}});
    AddSumFooters(g, "品种合计：", {"zje", "sl"});
    return g;
}

DataGrid* StatPurchaseSummaryGrid(const char* gridName, const char* queryName) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    AddQueryColumns(g, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"gname", "商品名称", 140, QueryColumn::Text},
                        {"dwname", "单位", 50, QueryColumn::Text},
                        {"ggname", "规格型号", 90, QueryColumn::Text},
                        {"colorname", "颜色", 50, QueryColumn::Text},
                        {"sl", "数量", 80, QueryColumn::Quantity},
                        {"zje", "总金额", 100, QueryColumn::Money},
                        {"ghsname", "供货商名称", 140, QueryColumn::Text}});
    AddSumFooters(g, "品种合计：", {"sl", "zje"});
    return g;
}

// The captions for date, supplier, warehouse, model and footer come from the caller, while the
// fields are fixed; one grid layout thus serves lists that word their headings differently.
DataGrid* StatPurchaseLinesGrid(const char* gridName, const char* queryName,
                                const PurchaseLineCaptions& c) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    // Every line of a period: read as the list scrolls.
    g->setReadOnDemand(true);
    AddQueryColumns(g, {{"gl_djh", "单号", 120, QueryColumn::Text},
                        {"gl_kdrq", c.date, 85, QueryColumn::Text},
                        {"ghs_name", c.supplier, 120, QueryColumn::Text},
                        {"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 120, QueryColumn::Text},
                        {"ck_name", c.warehouse, 80, QueryColumn::Text},
                        {"dw_name", "单位", 50, QueryColumn::Text},
                        {"gl_dj", "单价", 80, QueryColumn::Money},
                        {"gl_sl", "数量", 70, QueryColumn::Quantity},
                        {"gl_zje", "总金额", 90, QueryColumn::Money},
                        {"gg_name", c.model, 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text}});
    AddSumFooters(g, c.count, {"gl_sl", "gl_zje"});
    return g;
}

// The returned function reads the three cells at each call, so the caption follows the grid. It
// copies the pointers and not the texts, so the field names must outlive it, as string literals
// do.
std::function<QString()> StatBillCaption(DataGrid* bills, const char* no, const char* salesman,
                                         const char* partner) {
    return [=]() -> QString {
        return QStringLiteral("单据的详细信息：") + BillQueryPanel::rowText(bills, no) +
               QStringLiteral("  ") + BillQueryPanel::rowText(bills, salesman) +
               QStringLiteral("  ") + BillQueryPanel::rowText(bills, partner);
    };
}

// Turns the grid's visible rows into a report dataset, so rows hidden by a filter are not printed.
// The printed columns are the ones passed in, independent of the grid's own. A Quantity column
// such as sl goes into columns and quantityColumns, a Money column into columns and moneyColumns,
// a Text column into columns alone.
ReportDataset StatPrintRows(const DataGrid* grid, std::initializer_list<QueryColumn> columns,
                            std::initializer_list<const char*> sums) {
    ReportDataset d;
    for (const QueryColumn& c : columns) {
        const QString field = QLatin1String(c.field);
        d.columns << field;
        d.captions << QString::fromUtf8(c.caption);
        if (c.kind == QueryColumn::Money) d.moneyColumns << field;
        if (c.kind == QueryColumn::Quantity) d.quantityColumns << field;
    }
    for (const char* f : sums) d.sumColumns << QLatin1String(f);
    for (int row : grid->visibleRows()) {
        QStringList cells;
        // Cells are gathered in the order of d.columns, which keeps them under their captions.
        for (const QString& field : d.columns) cells << ValueText(grid->value(row, field));
        d.rows << cells;
    }
    return d;
}

// Adds the buttons from left to right and a stretch after them. The suffix keeps object names
// apart when a window has several such rows: "btnTj" with suffix "2" becomes "btnTj2".
StatButtons AddStatButtons(QBoxLayout* lay, const QString& searchText, const char* suffix) {
    auto named = [suffix](const char* name) {
        // The buffer is shared by successive calls, so a returned pointer holds only until the
        // next one. Each button is made in a statement of its own, which uses up one name before
        // the next is built; two names in one call would clash.
        static thread_local QByteArray text;
        text = QByteArray(name) + suffix;
        return text.constData();
    };
    StatButtons b;
    b.run = button(lay, named("btnTj"), QStringLiteral("统计(F2)"));
    b.view = button(lay, named("btnView"), QStringLiteral("查看单据"));
    b.print = button(lay, named("btnPrint"), QStringLiteral("打印"));
    b.exportButton = button(lay, named("btnExport"), QStringLiteral("导出"));
    // Without a search text there is no search button and the member is null, so callers must test
    // it before connecting.
    b.search = searchText.isEmpty() ? nullptr : button(lay, named("btnSearch"), searchText);
    b.quit = button(lay, named("btnExit"), QStringLiteral("退出"));
    lay->addStretch();
    return b;
}

StatWindow::StatWindow(QWidget* parent) : BaseWindow(parent) {
    // The label has no parent yet; it gets one when a window puts it into its layout.
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("lblFilters"));
}

void StatWindow::keyPressEvent(QKeyEvent* event) {
    // F2 presses the button that names it; without one shown it still runs the statistics.
    if (event->key() == Qt::Key_F2 && !captionButton(Qt::Key_F2)) {
        runStatistics();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// The date is read once, so both ends agree even around midnight. On 15 March the period is 1 to
// 15 March; on the first of a month both ends are the same day.
void SetMonthToToday(BillQueryPanel* panel) {
    const QDate today = QDate::currentDate();
    panel->setPeriod(QDate(today.year(), today.month(), 1), today);
}

// The condition drops users with an empty name and, since a comparison with null is not true in
// SQL, those with a null name as well. firstItem is the entry for no particular salesman.
void FillSalesmanBox(QComboBox* box, const QString& firstItem) {
    FillKeyedComboWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"),
                        QStringLiteral("where u_name<>''"), firstItem);
}

// A name not in the box gives index -1, which leaves the box with nothing chosen instead of
// keeping the earlier salesman.
void SelectSalesman(QComboBox* box, const QString& name) {
    box->setCurrentIndex(box->findText(name, Qt::MatchExactly));
}

// Hands back the page, both radio buttons and the chart; switching between bar and pie is not
// connected here and is left to the caller. The query must supply gcname for the labels and zje
// for the values.
StatClassChart MakeStatClassChart(const char* queryName) {
    StatClassChart c;
    c.page = new QWidget;
    auto* lay = new QVBoxLayout(c.page);
    auto* kinds = new QHBoxLayout;
    c.bar = new QRadioButton(QStringLiteral("柱状显示"));
    c.bar->setObjectName(QStringLiteral("rbBar"));
    // Must agree with the ChartKind::Bar the chart is created with below.
    c.bar->setChecked(true);
    c.pie = new QRadioButton(QStringLiteral("饼状显示"));
    c.pie->setObjectName(QStringLiteral("rbPie"));
    kinds->addWidget(c.bar);
    kinds->addWidget(c.pie);
    choiceGroup(c.page, {c.bar, c.pie});
    kinds->addStretch();
    lay->addLayout(kinds);
    c.chart = new ChartView(ChartKind::Bar, F_DataModule->NamedQuery(QLatin1String(queryName)),
                            QStringLiteral("gcname"), {QStringLiteral("zje")});
    c.chart->setObjectName(QStringLiteral("chartClass"));
    lay->addWidget(c.chart, 1);
    return c;
}

BillQueryView StatChartView(const char* radioText, QWidget* page,
                            std::function<void(const BillQuery&)> open) {
    BillQueryView v;
    v.radioName = "rbChart";
    v.radioText = radioText;
    v.page = page;
    v.open = std::move(open);
    return v;
}

void AddExportMenus(std::initializer_list<DataGrid*> grids) {
    for (DataGrid* g : grids) {
        auto* menu = new QMenu(g);
        QAction* e = action(menu, "popExport", QStringLiteral("导出为Excel(&E)"));
        // The grid is the connection's context as well as the menu's parent, so both end with it
        // and the captured pointer is not used afterwards.
        QObject::connect(e, &QAction::triggered, g, [g] { g->exportToXls(); });
        g->setContextMenu(menu);
    }
}

// One dialog serves customers and suppliers: setup.customers decides the object names, the named
// query and the field prefix, and the other methods repeat that choice. The row counter moves on
// only for fields that are made, so leaving out the salesman leaves no gap.
StatSearchDialog::StatSearchDialog(const QString& objectName, const QString& caption,
                                   const StatSearchSetup& setup, QWidget* parent)
    : BaseWindow(parent), setup_(setup) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* form = new QGridLayout;
    int row = 0;
    form->addWidget(new QLabel(setup.partnerCaption), row, 0);
    partner_ = keyEdit(setup.customers ? "tkh" : "tghs", 0);
    partnerBox_.attach(partner_);
    RefuseKeyCharacters(partner_);
    QPushButton* pick = pickerButton(setup.customers ? "btnKh" : "btnGhs");
    form->addLayout(editWithButton(partner_, pick), row++, 1);
    form->addWidget(new QLabel(setup.warehouseCaption), row, 0);
    warehouse_ = new QComboBox;
    warehouse_->setObjectName(QStringLiteral("comCk"));
    form->addWidget(warehouse_, row++, 1);
    // An empty caption means no salesman box, which is why the other methods test salesman_ before
    // using it.
    if (!setup.salesmanCaption.isEmpty()) {
        form->addWidget(new QLabel(setup.salesmanCaption), row, 0);
        salesman_ = new QComboBox;
        salesman_->setObjectName(QStringLiteral("comYwy"));
        form->addWidget(salesman_, row++, 1);
    }
    form->addWidget(new QLabel(setup.kindCaption), row, 0);
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("comDj"));
    kind_->addItems(setup.kinds);
    form->addWidget(kind_, row++, 1);

    list_ = new QFrame;
    list_->setObjectName(setup.customers ? QStringLiteral("RzPanel_Kh")
                                         : QStringLiteral("RzPanel_Ghs"));
    grid_ = new DataGrid;
    grid_->setObjectName(setup.customers ? QStringLiteral("gridKh") : QStringLiteral("gridGhs"));
    grid_->setModel(F_DataModule->NamedQuery(setup.customers ? QStringLiteral("Q_KhxxTj")
                                                             : QStringLiteral("Q_GhsxxTj")));
    // The prefix gives kh_sn and kh_name for customers, ghs_sn and ghs_name for suppliers.
    const QString p = setup.customers ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    grid_->addColumn(p + QStringLiteral("sn"),
                     setup.customers ? QStringLiteral("客户编号") : QStringLiteral("编号"), 70);
    grid_->addColumn(p + QStringLiteral("name"),
                     setup.customers ? QStringLiteral("客户名称") : QStringLiteral("供货商名称"),
                     160);
    auto* listLay = new QVBoxLayout(list_);
    listLay->addWidget(grid_, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    QPushButton* take = button(listButtons, "btnListOk", QStringLiteral("确定"));
    QPushButton* hide = button(listButtons, "btnListExit", QStringLiteral("退出"));
    listLay->addLayout(listButtons);
    layOutDialog(form, "btnOk", QStringLiteral("确定(F5)"), "btnExit", QStringLiteral("退出(Esc)"));
    // The partner list hangs over the dialog from the partner box; the dialog is as tall as
    // showing it there takes, the fields at its top.
    static_cast<QBoxLayout*>(layout())->insertStretch(1);
    (new PanelOver(list_, this, PanelSide::Below, partner_))->makeRoomBelow();

    connect(pick, &QPushButton::clicked, this, &StatSearchDialog::filterPartners);
    // textEdited comes from typing and not from setText, so filling the box from code does not
    // open the list again.
    connect(partner_, &QLineEdit::textEdited, this, &StatSearchDialog::filterPartners);
    connect(take, &QPushButton::clicked, this, &StatSearchDialog::takePartner);
    connect(grid_, &DataGrid::rowActivated, this, &StatSearchDialog::takePartner);
    connect(hide, &QPushButton::clicked, list_, &QWidget::hide);
    connect(mainButton(), &QAbstractButton::clicked, this, &StatSearchDialog::confirm);
}

// With typedIsText the box's text stands as typed and is not looked up. Otherwise it must resolve
// to a partner, or be empty for all partners; if it does not, the dialog stays open.
void StatSearchDialog::confirm() {
    if (!setup_.typedIsText) {
        // Needed by the call but not used afterwards: here only its success counts.
        QString code;
        const PartnerKind& kind =
            setup_.customers ? PartnerKind::Customer() : PartnerKind::Supplier();
        if (!ResolveTakenBox(partnerBox_, kind.lookup(), EmptyBox::MeansAll, this, &code)) return;
    }
    // Set before accept, because accept runs done and ends the dialog.
    dialogResult = QStringLiteral("1");
    accept();
}

// Resets the dialog at each showing: partner, warehouse and salesman go back to "all", and the
// lists are read again so that new entries appear.
void StatSearchDialog::Activate() {
    partnerBox_.clear();
    FillKeyedCombo(warehouse_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
    warehouse_->setCurrentIndex(0);
    if (salesman_) {
        FillSalesmanBox(salesman_, setup_.salesmanAll);
        salesman_->setCurrentIndex(0);
    }
    // Unlike the other boxes, the bill kind keeps its last choice; the first entry is set only
    // when nothing is chosen.
    if (kind_->currentIndex() < 0) kind_->setCurrentIndex(0);
    F_DataModule->OpenNamedQuery(
        setup_.customers ? QStringLiteral("Q_KhxxTj") : QStringLiteral("Q_GhsxxTj"),
        StatPartnerListSql(setup_.customers));
    // A filter left by filterPartners at the last showing would otherwise still hide partners.
    grid_->clearFilter();
    list_->hide();
    partner_->setFocus();
}

// Empties the partner query however the dialog closes, and Activate opens it again. After closing,
// the grid has no rows to read, while the box getters still answer.
void StatSearchDialog::done(int r) {
    F_DataModule
        ->NamedQuery(setup_.customers ? QStringLiteral("Q_KhxxTj") : QStringLiteral("Q_GhsxxTj"))
        ->clear();
    BaseWindow::done(r);
}

// Runs on typing and on the picker button. It searches name, short code and number, though the
// short code has no column in the list.
void StatSearchDialog::filterPartners() {
    const QString p = setup_.customers ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    grid_->setFilter(GridFilter::anyContains(
        {p + QStringLiteral("name"), p + QStringLiteral("jm"), p + QStringLiteral("sn")},
        partner_->text().trimmed()));
    // With the first match selected, takePartner has a row to take without a click in the list.
    SelectFirstRow(grid_);
    list_->show();
}

void StatSearchDialog::takePartner() {
    const int row = grid_->currentRow();
    // Nothing matches the typed text, so the list stays open and the box unchanged.
    if (row < 0) return;
    const QString p = setup_.customers ? QStringLiteral("kh_") : QStringLiteral("ghs_");
    partnerBox_.take(grid_->value(row, p + QStringLiteral("sn")).toString(),
                     grid_->value(row, p + QStringLiteral("name")).toString());
    list_->hide();
}

// Gives the chosen warehouse's code, or an empty text for "所有仓库", whose key is kExtraItemKey, and
// for no choice.
QString StatSearchDialog::warehouseKey() const {
    if (warehouse_->currentIndex() < 0) return {};
    const QString key = GetCxComboKey(warehouse_, warehouse_->currentIndex());
    return key == kExtraItemKey ? QString() : key;
}

// Goes by the key, so "所有仓库" gives an empty text instead of its caption.
QString StatSearchDialog::warehouseName() const {
    return warehouseKey().isEmpty() ? QString() : warehouse_->currentText();
}

// Index 0 is the salesmanAll entry, so it counts as no choice, like a missing box or index -1.
QString StatSearchDialog::salesmanName() const {
    if (!salesman_ || salesman_->currentIndex() <= 0) return {};
    return salesman_->currentText();
}

// -1 stands both for a missing box and for nothing chosen; 0 is the entry for all salesmen.
int StatSearchDialog::salesmanIndex() const {
    return salesman_ ? salesman_->currentIndex() : -1;
}

// The first entry of setup.kinds means no restriction and gives an empty text, so the list must
// begin with such an entry; index 1 gives the text of the second.
QString StatSearchDialog::billKind() const {
    return kind_->currentIndex() <= 0 ? QString() : kind_->currentText();
}

}  // namespace jxc
