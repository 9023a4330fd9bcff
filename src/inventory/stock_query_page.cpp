/*
 * Runs the period queries of a stock bill window and shows them in three forms: bills, a summary
 * per goods item, and single lines. The page supplies the period, the grids and the flow, while
 * the window's hooks supply the statements, titles and filters. Choosing a form, a preset or the
 * query button leads to runQuery(), which fills the upper list of the current form and then,
 * through fillLower(), the list below it. The upper lists, lower lists and headings are indexed by
 * form_, so it must be set before a query runs.
 */
#include "stock_query_page.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "file_dialogs.h"
#include "prompt.h"
#include "query_grids.h"

namespace jxc {

using namespace bill_window;

namespace {
// The statements receive both dates as text in this form, and the printed heading is made from the
// same two strings.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}  // namespace

// Hooks are moved into hooks_, so the body must read hooks_ and never the emptied parameter.
// upperSql, lowerSql, view and listTitle are called without a test and must be set; advanced and
// clearFilters may be left out.
StockQueryPage::StockQueryPage(Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("cxTabSheet2"));
    top_ = new QHBoxLayout;
    top_->addWidget(new QLabel(QStringLiteral("查询日期：")));
    date1_ = billDateEdit("tdate1");
    date2_ = billDateEdit("tdate2");
    top_->addWidget(date1_);
    top_->addWidget(new QLabel(QStringLiteral("至")));
    top_->addWidget(date2_);
    QMenu* presets = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        setPeriod(r.from, r.to);
        runQuery();
    });
    menuButton(top_, "btnDates", QStringLiteral("▼"), presets)->setFocusPolicy(Qt::NoFocus);
    QPushButton* query = button(top_, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* view = button(top_, "btnView", QStringLiteral("查看单据"));
    QPushButton* advanced = button(top_, "btnSearch", QStringLiteral("高级查询"));
    QPushButton* exportButton = button(top_, "btnExport", QStringLiteral("导出"));
    QPushButton* exit = button(top_, "btnExit2", QStringLiteral("退出"));

    auto* choice = new QHBoxLayout;
    const char* names[] = {"rDjb", "rHzb", "rMxb"};
    const char* texts[] = {"单据表", "汇总表", "明细表"};
    for (int i = 0; i < 3; ++i) {
        forms_[i] = new QRadioButton(QString::fromUtf8(texts[i]));
        forms_[i]->setObjectName(QLatin1String(names[i]));
        choice->addWidget(forms_[i]);
        // Uses clicked, which setChecked() does not emit, so setForm() and enter() can check a
        // button without starting another query.
        connect(forms_[i], &QRadioButton::clicked, this, [this, i] { setForm(Form(i)); });
    }
    choice->addStretch();
    forms_[0]->setChecked(true);

    stack_ = new QStackedWidget;
    const char* upperNames[] = {"gridBills", "gridSummary", "gridDetails"};
    const char* lowerNames[] = {"gridBillLines", "gridGoodsLines"};
    const char* lowerTitles[] = {"单据详细信息：", "商品明细："};
    for (int i = 0; i < 3; ++i) {
        upper_[i] = new DataGrid;
        upper_[i]->setObjectName(QLatin1String(upperNames[i]));
        auto* menu = new QMenu(upper_[i]);
        connect(action(menu, "popPrint", QStringLiteral("打印(&Z)")), &QAction::triggered, this,
                &StockQueryPage::printList);
        upper_[i]->setContextMenu(menu);
        F_DataModule->NamedQuery(hooks_.upperQueries[i])->clear();
        upper_[i]->setModel(F_DataModule->NamedQuery(hooks_.upperQueries[i]));
        // The details form has one list only. Leaving the loop body here also keeps index 2 away
        // from lower_, captions_ and lowerQueries, which have two entries each.
        if (i == Details) {
            stack_->addWidget(upper_[i]);
            connect(upper_[i], &DataGrid::rowActivated, this, [this](int) { viewBill(); });
            continue;
        }
        lower_[i] = new DataGrid;
        lower_[i]->setObjectName(QLatin1String(lowerNames[i]));
        F_DataModule->NamedQuery(hooks_.lowerQueries[i])->clear();
        lower_[i]->setModel(F_DataModule->NamedQuery(hooks_.lowerQueries[i]));
        captions_[i] = new QLabel;
        captions_[i]->setObjectName(QStringLiteral("lblLower") + QString::number(i));
        auto* page = new QWidget;
        auto* lay = new QVBoxLayout(page);
        lay->addWidget(upper_[i], 3);
        auto* captionRow = new QHBoxLayout;
        captionRow->addWidget(new QLabel(QString::fromUtf8(lowerTitles[i])));
        captionRow->addWidget(captions_[i], 1);
        lay->addLayout(captionRow);
        lay->addWidget(lower_[i], 2);
        stack_->addWidget(page);
        connect(upper_[i], &DataGrid::rowActivated, this, [this](int) { viewBill(); });
        // Connected after setModel(), because setting a model gives the view a new selection model
        // and a connection to the old one would be lost.
        connect(upper_[i]->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { fillLower(); });
    }
    // In the summary a bill number stands only in the lower list, so that list opens bills too.
    connect(lower_[Summary], &DataGrid::rowActivated, this, [this](int) { viewBill(); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top_);
    lay->addLayout(choice);
    lay->addWidget(stack_, 1);

    connect(query, &QPushButton::clicked, this, &StockQueryPage::runQuery);
    connect(view, &QPushButton::clicked, this, &StockQueryPage::viewBill);
    connect(advanced, &QPushButton::clicked, this, [this] {
        if (hooks_.advanced && hooks_.advanced()) runQuery();
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path = ChooseSaveFile(this, FileKind::Workbook);
        if (!path.isEmpty()) exportList(path);
    });
    connect(exit, &QPushButton::clicked, this, [this] { window()->close(); });
}

void StockQueryPage::setPeriod(const QDate& from, const QDate& to) {
    date1_->setDate(from);
    date2_->setDate(to);
}

// The period runs from the first of the current month to today: on the 17th, from the 1st to the
// 17th. The form is set directly and not through setForm(), since the filters must be emptied here
// even when formKeepsFilters is set, and the query should run just once.
void StockQueryPage::enter() {
    const QDate today = QDate::currentDate();
    setPeriod(QDate(today.year(), today.month(), 1), today);
    if (hooks_.clearFilters) hooks_.clearFilters();
    form_ = Bills;
    forms_[0]->setChecked(true);
    stack_->setCurrentIndex(0);
    runQuery();
}

// form_ changes first, because runQuery() picks the statement, the named query and the grid by it.
void StockQueryPage::setForm(Form form) {
    form_ = form;
    forms_[form]->setChecked(true);
    stack_->setCurrentIndex(form);
    // Another form lists the whole period again, unless the window keeps its filters.
    if (hooks_.clearFilters && !hooks_.formKeepsFilters) hooks_.clearFilters();
    runQuery();
}

// Builds the statement before opening it, since upperSql also fills p. The opening happens inside
// record(), which ties the heading kept for this form to the query it belongs to.
void StockQueryPage::runQuery() {
    try {
        Params p;
        const QString from = date1_->date().toString(kDateFormat);
        const QString to = date2_->date().toString(kDateFormat);
        const QString sql = hooks_.upperSql(form_, from, to, &p);
        listHeadings_[form_].record(ReportHeading::OfPeriod(from, to), [&] {
            F_DataModule->OpenNamedQuery(hooks_.upperQueries[form_], sql, p);
        });
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    DataGrid* g = upper_[form_];
    // Selecting the first row gives the lower list a key. The explicit fillLower() is still
    // needed: with no rows, or with a row already current, no row change may be signalled and the
    // lower list would keep its old lines.
    if (form_ != Details && g->currentRow() < 0 && g->rowCount() > 0)
        g->setCurrentRow(g->firstRow());
    fillLower();
}

// Without a current row the cells read as empty text, so the caption goes blank and lowerSql still
// runs, with an empty key. In the bills form gl_djh is both caption and key; in the summary g_name
// is the caption and g_sn the key.
void StockQueryPage::fillLower() {
    if (form_ == Details) return;
    // The bills form lists the lines of the current bill under its number, the summary
    // the lines of the current goods item under its name.
    const bool bills = form_ == Bills;
    const DataGrid* upper = upper_[form_];
    const int row = upper->currentRow();
    const auto cell = [&](const char* field) {
        return row >= 0 ? ValueText(upper->value(row, QLatin1String(field))) : QString();
    };
    captions_[form_]->setText(cell(bills ? "gl_djh" : "g_name"));
    try {
        Params p;
        const QString sql = hooks_.lowerSql(form_, cell(bills ? "gl_djh" : "g_sn"), &p);
        F_DataModule->OpenNamedQuery(hooks_.lowerQueries[form_], sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Bill numbers come from the upper list in the bills and details forms and from the lower list in
// the summary, whose upper rows are goods items. With no rows at all nothing is opened.
void StockQueryPage::viewBill() {
    DataGrid* g = form_ == Bills     ? upper_[Bills]
                  : form_ == Summary ? lower_[Summary]
                                     : upper_[Details];
    // A list's first row counts as current until another is chosen.
    int row = g->currentRow();
    if (row < 0 && g->rowCount() > 0) row = g->firstRow();
    if (row < 0) return;
    hooks_.view(ValueText(g->value(row, QStringLiteral("gl_djh"))));
}

void StockQueryPage::printList() {
    const QString title = hooks_.listTitle(form_);
    PreviewBillReport(
        [&] {
            // The local variable holds the bytes constData() points to until the report is built.
            const QByteArray utf8 = title.toUtf8();
            // Headed with the period the list was queried over, whatever the boxes show now.
            return PeriodListReport(utf8.constData(), listHeadings_[form_], upper_[form_]);
        },
        this);
}

// Writes the upper list of the current form; the lines below it are not part of the export.
bool StockQueryPage::exportList(const QString& path) {
    return ExportGridLines(upper_[form_], path, this);
}

}  // namespace jxc
