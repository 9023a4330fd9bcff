/*
 * Builds the log window and runs its query. Activate sets the opening period, empties the search
 * word and loads the list; the search button, F2, a date preset and a confirmed clearing lead to
 * the same runQuery. Grid and logic meet in the named model Q_Log: OpenLogList fills it, the grid
 * displays it, and done empties it on closing. F_DataModule must therefore exist before the window
 * is constructed.
 */
#include "viewlog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "datamodule.h"
#include "datepresets_menu.h"
#include "dberror.h"
#include "prompt.h"
#include "rights.h"

namespace jxc {

TF_ViewLog* F_ViewLog = nullptr;

namespace {

// The editor is created without a parent and gets one when its layout is installed in the window.
QDateEdit* dateEdit(const char* name) {
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

TF_ViewLog::TF_ViewLog(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_ViewLog"));
    setWindowTitle(QStringLiteral("查看日志"));
    date1 = dateEdit("date1");
    date2 = dateEdit("date2");
    auto* presets = new QPushButton(QStringLiteral("▼"));
    presets->setObjectName(QStringLiteral("btnDate"));
    // Both dates are set before the query runs, so a preset causes one query over the complete
    // range. Changing a date by hand starts none.
    QMenu* menu = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        date1->setDate(r.from);
        date2->setDate(r.to);
        runQuery();
    });
    menu->setObjectName(QStringLiteral("pmDate"));
    // The point (0, height) is the button's lower left corner, so the menu opens directly beneath
    // it.
    connect(presets, &QPushButton::clicked, this,
            [presets, menu] { menu->popup(presets->mapToGlobal(QPoint(0, presets->height()))); });
    auto* find = new QPushButton(QStringLiteral("查询(F2)"));
    find->setObjectName(QStringLiteral("btnSearch"));
    tsearch = new QLineEdit;
    tsearch->setObjectName(QStringLiteral("tsearch"));
    // Keeps out the characters from "!" to "/" as well as "?" and "@", so "50%" or a date with
    // hyphens cannot be typed. Spaces, letters and digits pass, and so does an empty word.
    tsearch->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tsearch));
    btnClear = new QPushButton(QStringLiteral("清空"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    auto* quit = new QPushButton(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("btnExit"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("日志记录的时间段：")));
    top->addWidget(date1);
    top->addWidget(new QLabel(QStringLiteral("至")));
    top->addWidget(date2);
    top->addWidget(presets);
    top->addWidget(find);
    top->addStretch();
    top->addWidget(btnClear);
    top->addWidget(quit);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("输入日志记录的相关内容进行查询：")));
    searchRow->addWidget(tsearch, 1);

    // A plain view on the query: it fetches the rows as they scroll into sight, so a
    // log of any size opens at once.
    view = new QTableView;
    view->setObjectName(QStringLiteral("cxGrid1"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    // The view does not take ownership of the model, which stays with the data module and outlives
    // a closing of the window.
    view->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Log")));
    lCount = new QLabel;
    lCount->setObjectName(QStringLiteral("lCount"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(searchRow);
    lay->addWidget(view, 1);
    lay->addWidget(lCount);
    resize(760, 480);

    connect(find, &QPushButton::clicked, this, &TF_ViewLog::runQuery);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            &TF_ViewLog::runQuery);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        // rowCount gives the rows fetched so far, which is enough to recognise an empty list.
        if (F_DataModule->NamedQuery(QStringLiteral("Q_Log"))->rowCount() == 0) return;
        if (!Prompt::AskDestructive(QStringLiteral("将清除所有日志，并不能恢复，确认清除吗？"),
                                    this))
            return;
        try {
            // The filter plays no part here: ClearLog deletes the whole log, not just the period
            // shown.
            if (const QString r = ClearLog(); !r.isEmpty()) Prompt::Info(r, this);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        // Stands after the try block so that the list is read again after a refusal or an error
        // too.
        runQuery();
    });
}

// The word is passed on as typed, since the logic trims and cleans it.
LogFilter TF_ViewLog::filter() const {
    return {date1->date().toString(QStringLiteral("yyyy-MM-dd")),
            date2->date().toString(QStringLiteral("yyyy-MM-dd")), tsearch->text()};
}

void TF_ViewLog::runQuery() {
    const int count = OpenLogList(filter());
    auto* model = F_DataModule->NamedQuery(QStringLiteral("Q_Log"));
    const QStringList captions = {QString(), QStringLiteral("日志日期"), QStringLiteral("操作员"),
                                  QStringLiteral("日志内容")};
    // Captions are set on every run because done clears the model together with its header texts.
    // The double bound copes with fewer or more columns than captions.
    for (int c = 0; c < model->columnCount() && c < captions.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, captions[c]);
    view->setColumnHidden(0, true);
    view->setColumnWidth(1, 150);
    view->setColumnWidth(2, 100);
    view->horizontalHeader()->setStretchLastSection(true);
    // Uses the count from OpenLogList, as the model knows only the rows it has fetched.
    lCount->setText(QStringLiteral("记录数：") + QString::number(count));
}

void TF_ViewLog::Activate() {
    // Checked at each activation, so the button follows the rights in force at that time. ClearLog
    // tests the same right again before deleting.
    btnClear->setVisible(HasRight(QStringLiteral("qtcz"), 10));
    const DateRange r = OpeningRangeThisMonth(QDate::currentDate());
    date1->setDate(r.from);
    date2->setDate(r.to);
    tsearch->clear();
    runQuery();
}

void TF_ViewLog::done(int r) {
    // Drops the query before the window closes, so no partly fetched select stays open on the log.
    // Quitting through reject passes here as well.
    F_DataModule->NamedQuery(QStringLiteral("Q_Log"))->clear();
    BaseWindow::done(r);
}

}  // namespace jxc
