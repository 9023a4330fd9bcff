/*
 * Lays out a posted-bill query window around one BillQueryPanel and routes its buttons, menus and
 * F2 to the panel or to the virtual methods of the derived query. The panel holds the period, key,
 * filters and chosen view; nothing of them is copied here, so each action asks it for the current
 * view or row. Bill actions start from rowBillNo(), and a return ends in finishHandOver(). The
 * derived query adds its views to the panel first and then registers their export grids by the
 * same view numbers.
 */
#include "bill_query_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "bill_query_panel.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "query_grids.h"

namespace jxc {

using namespace bill_window;

BillQueryWindow::BillQueryWindow(const QString& objectName, const QString& title,
                                 const QString& keyCaption, bool searchOn, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    resize(1000, 620);

    panel_ = new BillQueryPanel(keyCaption, true, this);
    // The query's buttons after the key; the buttons acting on what is shown on the row of
    // the views, so that both rows fit the screen the program is made for.
    QHBoxLayout* top = panel_->topBar();
    // Buttons are made in their order on the screen, since each call appends to the row it is
    // given.
    QPushButton* btnQuery = button(top, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnSearch = button(top, "btnSearch", QStringLiteral("详细查找"));
    btnSearch->setEnabled(searchOn);
    QHBoxLayout* actions = panel_->viewBar();
    QPushButton* btnView = button(actions, "btnView", QStringLiteral("查看单据"));
    QPushButton* btnWhole = button(actions, "btnZdth", QStringLiteral("整单退货"));
    auto* printMenu = new QMenu(this);
    QAction* printBills = action(printMenu, "miPrintList", QStringLiteral("打印单据清单(&Y)"));
    QAction* printContent = action(printMenu, "miPrintBill", QStringLiteral("打印单据内容(&Z)"));
    QPushButton* btnPrint = button(actions, "btnPrint", QStringLiteral("打印"));
    exportMenu_ = new QMenu(this);
    // Created without text: exportPressed() writes the captions of the chosen view each time
    // before the menu opens. It finds these two by position, so upper must stay first and lower
    // second.
    QAction* exportUpper = action(exportMenu_, "miExportUpper", QString());
    QAction* exportLower = action(exportMenu_, "miExportLower", QString());
    QPushButton* btnExport = button(actions, "btnExport", QStringLiteral("导出"));
    QPushButton* btnExit = button(actions, "btnExit", QStringLiteral("退出"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel_);

    connect(panel_->keyEdit(), &QLineEdit::returnPressed, this, &BillQueryWindow::runQuery);
    connect(btnQuery, &QPushButton::clicked, this, &BillQueryWindow::runQuery);
    // detailSearch() and wholeBillPressed() are virtual, so the derived query's own version runs
    // on the click.
    connect(btnSearch, &QPushButton::clicked, this, [this] { detailSearch(); });
    connect(btnView, &QPushButton::clicked, this, &BillQueryWindow::viewBill);
    connect(btnWhole, &QPushButton::clicked, this, [this] { wholeBillPressed(); });
    connect(printBills, &QAction::triggered, panel_, &BillQueryPanel::printList);
    connect(printContent, &QAction::triggered, this, [this] { printBill(true); });
    // The bill view offers a menu; the other views print their list at once.
    connect(btnPrint, &QPushButton::clicked, this, [this, btnPrint, printMenu] {
        // View 0 is taken to be the bill view here and in openPlain(), so a derived query has to
        // add that view first.
        if (panel_->view() == 0)
            printMenu->popup(btnPrint->mapToGlobal(QPoint(0, btnPrint->height())));
        else
            panel_->printList();
    });
    // The pointer to member picks the upper or the lower grid of the chosen view with one piece of
    // code. The size is tested first because exports_ reaches only as far as the highest view set,
    // and a null grid exports nothing.
    const auto exported = [this](DataGrid* ViewExport::*grid) {
        const int view = panel_->view();
        if (view < static_cast<int>(exports_.size()) && exports_[view].*grid)
            (exports_[view].*grid)->exportToXls();
    };
    connect(exportUpper, &QAction::triggered, this, [exported] { exported(&ViewExport::upper); });
    connect(exportLower, &QAction::triggered, this, [exported] { exported(&ViewExport::lower); });
    connect(btnExport, &QPushButton::clicked, this,
            [this, btnExport] { exportPressed(btnExport); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcut works while the focus is on this window or any child in it, so F2 queries from
    // a grid as well as from the key field.
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runQuery(); }, Qt::WidgetWithChildrenShortcut);
}

void BillQueryWindow::runQuery() {
    panel_->runQuery();
}

void BillQueryWindow::setPeriod(const QDate& from, const QDate& to) {
    panel_->setPeriod(from, to);
}

BillQuery BillQueryWindow::query() const {
    return panel_->query();
}

void BillQueryWindow::viewBill() {
    printBill(false);
}

void BillQueryWindow::setExport(int view, DataGrid* upper, const QString& upperText,
                                DataGrid* lower, const QString& lowerText) {
    // Grows the list to hold the view and never shrinks it. With nothing set yet, setExport(2,
    // ...) makes three entries; 0 and 1 keep null grids, which exportPressed() treats as nothing
    // to export. Setting a view again replaces its entry.
    if (view >= static_cast<int>(exports_.size())) exports_.resize(view + 1);
    exports_[view] = {upper, upperText, lower, lowerText};
}

void BillQueryWindow::exportPressed(QPushButton* button) {
    const int view = panel_->view();
    if (view >= static_cast<int>(exports_.size()) || !exports_[view].upper) return;
    const ViewExport& e = exports_[view];
    // Without a lower grid there is nothing to choose between, so the upper one is exported
    // without a menu and its caption is not used.
    if (!e.lower) {
        e.upper->exportToXls();
        return;
    }
    const QList<QAction*> items = exportMenu_->actions();
    items.at(0)->setText(e.upperText);
    items.at(1)->setText(e.lowerText);
    exportMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void BillQueryWindow::addReturnMenus(std::initializer_list<DataGrid*> billGrids, DataGrid* bills,
                                     DataGrid* lines) {
    // Each grid gets a menu of its own, owned by that grid, but all of them are switched by the
    // rows of bills, even on a grid that is not bills itself.
    for (DataGrid* g : billGrids) {
        auto* menu = new QMenu(g);
        QAction* popWhole = action(menu, "popZdth", QStringLiteral("整单退货(&Y)"));
        QAction* popPrint = action(menu, "popPrint", QStringLiteral("打印单据内容(&Z)"));
        g->setContextMenu(menu);
        // Checked each time the menu is about to open, because the row count changes with every
        // query.
        connect(menu, &QMenu::aboutToShow, this, [bills, popWhole, popPrint] {
            popWhole->setEnabled(bills->rowCount() > 0);
            popPrint->setEnabled(bills->rowCount() > 0);
        });
        // Calls returnWholeBill() directly, not wholeBillPressed() as the button does; an override
        // of the latter changes the button alone.
        connect(popWhole, &QAction::triggered, this, [this] { returnWholeBill(); });
        connect(popPrint, &QAction::triggered, this, [this] { printBill(true); });
    }
    auto* lineMenu = new QMenu(lines);
    QAction* popLine = action(lineMenu, "popTh", QStringLiteral("退货(&Z)"));
    lines->setContextMenu(lineMenu);
    connect(lineMenu, &QMenu::aboutToShow, this,
            [lines, popLine] { popLine->setEnabled(lines->rowCount() > 0); });
    connect(popLine, &QAction::triggered, this, [this] { returnLine(); });
}

void BillQueryWindow::openPlain(const QString& openerTag, const QString& handedCode) {
    panel_->setOpeningPeriod();
    panel_->showView(0);
    // The key box shows what the list is filtered by: nothing, unless an opener hands a
    // partner over.
    panel_->keyBox().clear();
    // A fresh query takes over the two dates only. Opening the panel's own query() instead would
    // bring along the filters it keeps from an earlier search.
    BillQuery plain;
    plain.date1 = panel_->query().date1;
    plain.date2 = panel_->query().date2;
    panel_->open(plain);
    // Must come last: queryKey() fills the key box cleared above and queries again, so its rows
    // replace those of the plain query.
    if (callerTag == openerTag) panel_->queryKey(handedCode, callerParam);
}

void BillQueryWindow::printBill(bool direct) {
    const QString no = rowBillNo();
    if (no.isEmpty()) return;
    // The lambdas hold no and bill by reference, so they are valid only while this call runs and
    // must not be stored for later.
    ShowPostedBill([&] { return postedHeader(no); },
                   [&](const BillHeader& bill) {
                       const auto make = [&] { return billReport(bill); };
                       // The direct print goes to the default printer, without the dialog.
                       if (direct)
                           PrintBillReportDirect(make, this);
                       else
                           PreviewBillReport(make, this);
                   },
                   this);
}

void BillQueryWindow::finishHandOver(bool closeAfter, const QString& returnTag,
                                     const std::function<void()>& showReturn) {
    // Opened by the return window: back to it. Otherwise the return window is shown over
    // this query, which then closes or stays as the query asks.
    if (openMode == returnTag) {
        accept();
        return;
    }
    // The return window comes first in both cases; when this query stays open, its list is read
    // again only after showReturn has come back.
    showReturn();
    if (closeAfter)
        accept();
    else
        runQuery();
}

}  // namespace jxc
