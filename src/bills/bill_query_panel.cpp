/*
 * Runs bill queries from a bar with a period and a key, over a stack of views that each show an
 * upper grid and, in some, a lower grid for its current row. The presets, Enter, the buttons and
 * the view radios all lead to runQuery, which reads the boxes and calls open for the view shown.
 * open records the query with its heading, and fillLower and printList work from that record
 * instead of the boxes. The lists of views, radios, captions and recorded queries share one index,
 * and at least one view must be added before a query runs.
 */
#include "bill_query_panel.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "prompt.h"
#include "query_grids.h"
#include "taken_box_choice.h"

namespace jxc {

using namespace bill_window;

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}  // namespace

BillQueryPanel::BillQueryPanel(const QString& keyCaption, bool allTime, QWidget* parent)
    : QWidget(parent) {
    top_ = new QHBoxLayout;
    top_->addWidget(new QLabel(QStringLiteral("开单日期：")));
    date1_ = billDateEdit("dtpDate1");
    date2_ = billDateEdit("dtpDate2");
    top_->addWidget(date1_);
    top_->addWidget(new QLabel(QStringLiteral("至")));
    top_->addWidget(date2_);
    // Both dates are set before the query runs, so a preset causes a single query over the
    // finished period.
    presets_ = MakeDatePresetMenu(this, allTime, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    presets_->setObjectName(QStringLiteral("pmDates"));
    menuButton(top_, "btnDates", QStringLiteral("▼"), presets_)->setFocusPolicy(Qt::NoFocus);
    keyCaption_ = new QLabel(keyCaption);
    top_->addWidget(keyCaption_);
    key_ = bill_window::keyEdit("tkey", 0);
    key_->setPlaceholderText(QStringLiteral("回车键开始查询"));
    key_->setMinimumWidth(180);  // room for a partner name and the hint
    keyBox_.attach(key_);
    top_->addWidget(key_, 1);

    choice_ = new QHBoxLayout;
    // The stretch stays last: addView inserts each radio at its own index, which is in front of
    // it.
    choice_->addStretch();
    // Qt's automatic exclusivity takes in every radio button below the panel, those of the
    // views' pages too (a chart's "柱状显示"), and then unchecks one of those instead of
    // the view chosen before: the view radios are one group of their own.
    choices_ = new QButtonGroup(this);
    stack_ = new QStackedWidget;

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    addFieldRow(lay, top_);
    lay->addLayout(choice_);
    lay->addWidget(stack_, 1);
}

void BillQueryPanel::hideKey() {
    keyCaption_->hide();
    key_->hide();
    // A hidden field keeps its stretch, which would make the row take the whole width and
    // hand the room to its labels.
    top_->setStretchFactor(key_, 0);
}

void BillQueryPanel::setKeyLookup(const NameLookup& lookup) {
    keyLookup_ = lookup;
}

// A view takes one of three forms: a page of its own, an upper grid over a lower one with a
// caption between, or the upper grid alone. Only the second form gets its caption label and row
// tracking here.
void BillQueryPanel::addView(BillQueryView v) {
    // This number is the view's place in every parallel list, the button group and the stack, so
    // each call must add exactly one entry to each of them.
    const int index = static_cast<int>(views_.size());
    auto* radio = new QRadioButton(QString::fromUtf8(v.radioText));
    radio->setObjectName(QLatin1String(v.radioName));
    choice_->insertWidget(index, radio);
    choices_->addButton(radio, index);
    radio->setChecked(index == view_);
    // clicked comes from the user only, not from setChecked, so showView can check a radio without
    // starting a query.
    connect(radio, &QRadioButton::clicked, this, [this, index] { setView(index); });
    radios_.push_back(radio);

    QLabel* caption = nullptr;
    QWidget* page = v.page;
    if (!page && v.lower) {
        caption = new QLabel;
        if (v.captionName) caption->setObjectName(QLatin1String(v.captionName));
        page = new QWidget;
        auto* lay = new QVBoxLayout(page);
        lay->addWidget(v.upper, 3);
        lay->addWidget(caption);
        lay->addWidget(v.lower, 2);
        // The connection belongs to the selection model the grid has now. Setting a model on a Qt
        // view later replaces that object, so the upper grid needs its model before addView.
        connect(v.upper->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, index] {
                    // fillLower works on the view shown, so a row change in a hidden view must not
                    // reach it.
                    if (view_ == index) fillLower();
                });
    } else if (!page) {
        page = v.upper;
    }
    stack_->addWidget(page);
    captions_.push_back(caption);
    // The view is moved last because the steps above still read it; the lambdas hold the index,
    // not a reference to the entry.
    views_.push_back(std::move(v));
    queried_.emplace_back();
}

// noField and partnerField are kept as bare pointers in lambdas that run later, so they must
// outlive the panel, as string literals do. captionPrefix is copied into a QString.
void BillQueryPanel::addBillsView(DataGrid* bills, const char* billsQuery, ViewSql billsSql,
                                  const char* noField, const char* partnerField, DataGrid* lines,
                                  const char* linesQuery, QString (*linesSql)(),
                                  const char* captionPrefix, const char* listTitle) {
    BillQueryView v;
    v.radioName = "rbBills";
    v.radioText = "单据表";
    v.upper = bills;
    v.upperQuery = billsQuery;
    v.upperSql = std::move(billsSql);
    v.lower = lines;
    v.lowerQuery = linesQuery;
    // The bill number of the current row replaces whatever the list held, so linesSql must have
    // exactly one placeholder. The query's own conditions are not needed, as the number already
    // picks the bill.
    v.lowerSql = [bills, noField, linesSql](const BillQuery&, Params* p) {
        *p = {rowText(bills, noField)};
        return linesSql();
    };
    v.captionName = "lblBill";
    const QString prefix = QString::fromUtf8(captionPrefix);
    v.caption = [bills, noField, partnerField, prefix]() -> QString {
        return prefix + rowText(bills, noField) + QStringLiteral("  ") +
               rowText(bills, partnerField);
    };
    v.listTitle = listTitle;
    addView(std::move(v));
}

DataGrid* BillQueryPanel::addSummaryView(const char* gridName, const char* summaryQuery,
                                         ViewSql summarySql,
                                         std::initializer_list<const char*> sums,
                                         DataGrid* movements, const char* movementsQuery,
                                         GoodsSql movementsSql, const char* captionPrefix,
                                         const char* listTitle) {
    DataGrid* goods = NamedQueryGrid(gridName, summaryQuery);
    AddGoodsSummaryColumns(goods);
    AddSumFooters(goods, "品种合计：", sums);
    BillQueryView v;
    v.radioName = "rbSummary";
    v.radioText = "汇总表";
    v.upper = goods;
    v.upperQuery = summaryQuery;
    v.upperSql = std::move(summarySql);
    v.lower = movements;
    v.lowerQuery = movementsQuery;
    // The goods code comes from the row current at the time of the call, while q is the query that
    // filled the summary. The movements can thus be limited to the same period and filters as the
    // totals above them.
    v.lowerSql = [goods, movementsSql = std::move(movementsSql)](const BillQuery& q, Params* p) {
        return movementsSql(q, rowText(goods, "g_sn"), p);
    };
    v.captionName = "lblGoods";
    const QString prefix = QString::fromUtf8(captionPrefix);
    v.caption = [goods, prefix]() -> QString { return prefix + rowText(goods, "g_name"); };
    v.listTitle = listTitle;
    addView(std::move(v));
    return goods;
}

// No lower grid is set, so addView stacks the grid itself and fillLower returns at once for this
// view.
void BillQueryPanel::addDetailsView(DataGrid* grid, const char* queryName, ViewSql sql,
                                    const char* listTitle) {
    BillQueryView v;
    v.radioName = "rbDetails";
    v.radioText = "明细表";
    v.upper = grid;
    v.upperQuery = queryName;
    v.upperSql = std::move(sql);
    v.listTitle = listTitle;
    addView(std::move(v));
}

// The view must have been added already, since the entry is reached by its index.
void BillQueryPanel::setViewVariables(int view, std::function<void(ReportHeading*)> variables) {
    views_[view].listVariables = std::move(variables);
}

// Switches the display without querying. setView adds the query for a user's click, while setUp
// calls this alone and queries once at the end.
void BillQueryPanel::showView(int view) {
    view_ = view;
    radios_[view]->setChecked(true);
    stack_->setCurrentIndex(view);
}

void BillQueryPanel::setView(int view) {
    showView(view);
    runQuery();
}

void BillQueryPanel::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

QDate BillQueryPanel::from() const {
    return date1_->date();
}

QDate BillQueryPanel::to() const {
    return date2_->date();
}

void BillQueryPanel::setOpeningPeriod() {
    const DateRange r = OpeningRangeFromPreviousMonth(QDate::currentDate());
    setPeriod(r.from, r.to);
}

// Only stores the filters; they take effect with the next query and stay on for later ones until
// they are set again.
void BillQueryPanel::setFilters(const QString& ckSn, const QString& operatorName) {
    ckFilter_ = ckSn;
    operatorFilter_ = operatorName;
}

BillQuery BillQueryPanel::query() const {
    BillQuery q;
    q.key = key_->text();
    q.keyCode = keyBox_.key();
    q.date1 = date1_->date().toString(kDateFormat);
    q.date2 = date2_->date().toString(kDateFormat);
    q.ckSn = ckFilter_;
    q.operatorName = operatorFilter_;
    return q;
}

// If the rows were opened for January and the date boxes now say February, this still gives
// January. The boxes count only while the view has no recorded query.
BillQuery BillQueryPanel::queriedWith() const {
    const QueriedList<BillQuery>& q = queried_[view_];
    return q.ran() ? q.query() : query();
}

// Puts only the period into the boxes; key and filters travel in the returned query until
// keepSearch stores them.
BillQuery BillQueryPanel::takeSearch(const BillSearchChoice& choice) {
    const BillQuery q = ApplySearchChoice(choice);
    setPeriod(QDate::fromString(q.date1, kDateFormat), QDate::fromString(q.date2, kDateFormat));
    return q;
}

// The dates of q are not applied here: runQuery reads them from the boxes, so takeSearch has to
// come first for the searched period to hold.
void BillQueryPanel::keepSearch(const BillQuery& q) {
    // A partner taken in the search dialog stays taken in the key box.
    keyBox_.clear();
    if (q.keyCode.isEmpty())
        key_->setText(q.key);
    else
        keyBox_.take(q.keyCode, q.key);
    setFilters(q.ckSn, q.operatorName);
    runQuery();
}

// Everything is reset before the one query at the end, including the filters, which would
// otherwise go on narrowing the list.
void BillQueryPanel::setUp() {
    keyBox_.clear();
    setFilters(QString(), QString());
    setOpeningPeriod();
    showView(0);
    runQuery();
}

// Without a lookup table the text is treated as a typed key and code is ignored; otherwise code
// and text go to the key box together.
void BillQueryPanel::queryKey(const QString& code, const QString& text) {
    if (keyLookup_.table.isEmpty()) {
        keyBox_.clear();
        key_->setText(text.trimmed());
    } else {
        TakeHandedOver(keyBox_, keyLookup_, code, text);
    }
    runQuery();
}

void BillQueryPanel::addTabButtons(bool searchOn, const std::function<void()>& viewBill,
                                   const std::function<void()>& search,
                                   const std::function<void()>& exit) {
    QPushButton* btnQuery = button(top_, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnView = button(top_, "btnView", QStringLiteral("查看单据"));
    QPushButton* btnSearch = button(top_, "btnSearch", QStringLiteral("高级查询"));
    btnSearch->setEnabled(searchOn);
    QPushButton* btnExit = button(top_, "btnExit2", QStringLiteral("退出"));
    connect(key_, &QLineEdit::returnPressed, this, &BillQueryPanel::runQuery);
    connect(btnQuery, &QPushButton::clicked, this, &BillQueryPanel::runQuery);
    connect(btnView, &QPushButton::clicked, this, viewBill);
    connect(btnSearch, &QPushButton::clicked, this, search);
    connect(btnExit, &QPushButton::clicked, this, exit);
}

// Each menu is owned by its grid. The action prints the list of the view shown, whichever of the
// given grids it was opened on.
void BillQueryPanel::addListPrintMenus(std::initializer_list<DataGrid*> grids) {
    for (DataGrid* g : grids) {
        auto* menu = new QMenu(g);
        QAction* print = action(menu, "popPrint", QStringLiteral("打印(&Z)"));
        connect(print, &QAction::triggered, this, &BillQueryPanel::printList);
        g->setContextMenu(menu);
    }
}

void BillQueryPanel::runQuery() {
    open(query());
}

// A database error is shown to the user and not passed on. The steps after it still run, so
// queried is also emitted after a failed query and does not tell a listener that new rows arrived.
void BillQueryPanel::open(const BillQuery& q) {
    const BillQueryView& v = views_[view_];
    // The heading of this query: its period, key and warehouse, and the host's variables as
    // they are now; recorded only once the query ran, so that a query that failed leaves the
    // rows shown under the heading they were queried with.
    ReportHeading heading = ReportHeading::OfPeriod(q.date1, q.date2);
    heading.partner = q.key;
    heading.partnerCode = q.keyCode;
    heading.warehouseCode = q.ckSn;
    // Called after the standard values are set, so the host can add to the heading or override
    // them.
    if (v.listVariables) v.listVariables(&heading);
    const auto run = [&]() -> bool {
        try {
            // A view with its own open function does all its loading there; the lower grid and its
            // caption are not touched by this method.
            if (v.open) {
                v.open(q);
                return true;
            }
            Params params;
            const QString sql = v.upperSql(q, &params);
            // The count statement has its own placeholders and therefore its own list of values. A
            // view without one passes an empty text.
            Params countParams;
            const QString countSql = v.upperCountSql ? v.upperCountSql(q, &countParams) : QString();
            F_DataModule->OpenNamedQuery(QLatin1String(v.upperQuery), sql, params, countSql,
                                         countParams);
            return true;
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
            return false;
        }
    };
    queried_[view_].record(q, std::move(heading), run);
    if (v.open) {
        emit queried();
        return;
    }
    // A list with rows but no current one gets its first row selected, so the lower grid has
    // something to show. The direct call to fillLower also covers an empty list, where no row is
    // there to be selected.
    if (v.lower && v.upper->currentRow() < 0 && v.upper->rowCount() > 0)
        v.upper->setCurrentRow(v.upper->firstRow());
    fillLower();
    emit queried();
}

void BillQueryPanel::fillLower() {
    const BillQueryView& v = views_[view_];
    if (!v.lower) return;
    try {
        // The lower grid belongs to the upper's rows: the query that opened them, not the
        // boxes, which the clerk may have changed since.
        Params params;
        const QString sql = v.lowerSql(queriedWith(), &params);
        // No statement (a row without lines, such as a voucher): the lower grid is emptied.
        if (sql.isEmpty())
            F_DataModule->NamedQuery(QLatin1String(v.lowerQuery))->clear();
        else
            F_DataModule->OpenNamedQuery(QLatin1String(v.lowerQuery), sql, params);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Set outside the try block, so the caption follows the current row even when the lower query
    // failed. Without a current row it is emptied.
    if (QLabel* caption = captions_[view_])
        caption->setText(v.upper->currentRow() >= 0 && v.caption ? v.caption() : QString());
}

DataGrid* BillQueryPanel::grid(int view) const {
    return views_[view].upper;
}

// Null for a view that has no lower grid, so callers must check.
DataGrid* BillQueryPanel::lowerGrid(int view) const {
    return views_[view].lower;
}

void BillQueryPanel::printList() {
    const BillQueryView& v = views_[view_];
    // A view without a list title, or without an upper grid, has nothing to print and the action
    // does nothing.
    if (!v.upper || !v.listTitle) return;
    PreviewBillReport(
        [&] {
            // Headed with the query that filled the list, whatever the boxes show now.
            return PeriodListReport(v.listTitle, queried_[view_].heading(), v.upper,
                                    v.listNumbered);
        },
        this);
}

// Without a current row the text is empty, so the lambdas that build the lower statements and
// captions can call this on an empty list.
QString BillQueryPanel::rowText(const DataGrid* grid, const char* field) {
    const int row = grid->currentRow();
    return row >= 0 ? ValueText(grid->value(row, QLatin1String(field))) : QString();
}

}  // namespace jxc
