/*
 * Builds and runs a three-tab window of due collections, goods reminders and low stock, in two
 * variants chosen by today_: today's reminders and the management list. A search reads the filter
 * widgets of its tab, has sjtx_logic build the statement and opens it in the tab's grid through a
 * named query. The tab index ties together grids_, periods_, headings_ and kQueries. Dialogs that
 * change data are followed by a new search. While resetting_ is set, changes made by code to the
 * tabs or the warehouse box start no query.
 */
#include "sjtx_tabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"
#include "name_match_logic.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "sjtx_logic.h"
#include "sjtxgl.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

namespace {

// Indexed by tab, not by the number in the name: tab 1 uses Q_Sjtx3 and tab 2 uses Q_Sjtx2. The
// grids, the searches and the release in done all take the names from here, so they stay in step.
const char* const kQueries[3] = {"Q_Sjtx1", "Q_Sjtx3", "Q_Sjtx2"};

// The heading of a reminder list searched over that period, printed as "提醒日期：from至to".
ReportHeading reminderHeading(const QString& from, const QString& to) {
    ReportHeading h = ReportHeading::OfPeriod(from, to);
    h.set(QStringLiteral("subtitle"), QStringLiteral("提醒日期：") + h.period());
    return h;
}

DataGrid* collectionsGrid() {
    auto* g = new DataGrid;
    g->setObjectName(QStringLiteral("GridSk"));
    const ColumnKind money = ColumnKind::Money(2);
    g->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 110);
    g->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 120);
    g->addColumn(QStringLiteral("ls_xsrq"), QStringLiteral("开单日期"), 85);
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the others follow it. The field names must match the column aliases in
    // CollectionRemindersSql, and all four amounts get a sum in the footer.
    for (const auto& [field, caption] : {std::pair{"yfje", "应收金额"},
                                         {"ls_sfje", "实收金额"},
                                         {"ls_yhje", "优惠金额"},
                                         {"wfje", "欠款金额"}}) {
        g->addColumn(QLatin1String(field), QString::fromUtf8(caption), 80, money);
        g->setFooter(QLatin1String(field), FooterItem::Sum());
    }
    g->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 60);
    g->addColumn(QStringLiteral("ls_ckrq"), QStringLiteral("提醒日期"), 85);
    g->addColumn(QStringLiteral("ls_note"), QStringLiteral("备注"), 120);
    g->setFooter(0, FooterItem::Count(QStringLiteral("单据合计：")));
    g->setModel(F_DataModule->NamedQuery(QLatin1String(kQueries[0])));
    return g;
}

// Shared by the reminder and the stock grid, so the statements behind both have to deliver these
// five fields.
void goodsColumns(DataGrid* g) {
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 45);
    g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 70);
    g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 45);
}

DataGrid* remindersGrid() {
    auto* g = new DataGrid;
    g->setObjectName(QStringLiteral("GridTx"));
    goodsColumns(g);
    g->addColumn(QStringLiteral("tx_sj"), QStringLiteral("提醒时间"), 100);
    g->addColumn(QStringLiteral("txdx"), QStringLiteral("提醒对象"), 70);
    g->addColumn(QStringLiteral("tx_note"), QStringLiteral("提醒内容"), 200);
    // The note takes what width the grid has left.
    g->view()->horizontalHeader()->setStretchLastSection(true);
    g->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    g->setModel(F_DataModule->NamedQuery(QLatin1String(kQueries[1])));
    return g;
}

DataGrid* stockGrid(bool sumStock) {
    auto* g = new DataGrid;
    g->setObjectName(QStringLiteral("GridKc"));
    goodsColumns(g);
    g->addColumn(QStringLiteral("kc"), QStringLiteral("当前库存"), 75, ColumnKind::Quantity(2));
    g->addColumn(QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), 75, ColumnKind::Quantity(2));
    g->setFooter(0, FooterItem::Count(QStringLiteral("商品合计：")));
    // The stock total appears in today's window and is left out of the management list.
    if (sumStock) g->setFooter(QStringLiteral("kc"), FooterItem::Sum());
    g->setModel(F_DataModule->NamedQuery(QLatin1String(kQueries[2])));
    return g;
}

// Makes the numbered object names: "btnAdd" with 2 gives "btnAdd2".
QString num(const char* name, int n) {
    return QString::fromLatin1(name) + QString::number(n);
}

}  // namespace

// Creates the widgets page by page and connects the shared handlers last, when the customer panel,
// the warehouse box and the tabs exist. The today flag decides on the stock total, the Esc
// handling of the panel, the list that opens while typing, and the keys.
ReminderTabsWindow::ReminderTabsWindow(bool today, QWidget* parent)
    : BaseWindow(parent), today_(today) {
    setHandlesKeys(!today);
    resize(1000, 600);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcTx"));

    // Adds the buttons of one page in a fixed order; the flags pick the optional ones, while
    // print, export and exit are on all pages. Here tab counts from 1, unlike the tab index
    // elsewhere: it numbers the object names and sends "修改" to modifyCollection on page 1 and to
    // modifyReminder on the others.
    const auto buttonRow = [this](QHBoxLayout* row, int tab, bool modify, bool view, bool add,
                                  bool del) {
        if (add)
            connect(button(row, num("btnAdd", tab).toLatin1().constData(), QStringLiteral("增加")),
                    &QPushButton::clicked, this, &ReminderTabsWindow::addReminder);
        if (view)
            connect(button(row, "btnView", QStringLiteral("查看单据")), &QPushButton::clicked, this,
                    &ReminderTabsWindow::viewBill);
        if (modify)
            connect(button(row, num("btnModi", tab).toLatin1().constData(), QStringLiteral("修改")),
                    &QPushButton::clicked, this,
                    tab == 1 ? &ReminderTabsWindow::modifyCollection
                             : &ReminderTabsWindow::modifyReminder);
        if (del)
            connect(button(row, num("btnDel", tab).toLatin1().constData(), QStringLiteral("删除")),
                    &QPushButton::clicked, this, &ReminderTabsWindow::deleteReminder);
        connect(button(row, num("btnPrint", tab).toLatin1().constData(), QStringLiteral("打印")),
                &QPushButton::clicked, this, &ReminderTabsWindow::print);
        connect(button(row, num("btnExport", tab).toLatin1().constData(), QStringLiteral("导出")),
                &QPushButton::clicked, this, &ReminderTabsWindow::exportList);
        connect(button(row, num("btnExit", tab).toLatin1().constData(), QStringLiteral("退出")),
                &QPushButton::clicked, this, &QDialog::reject);
        row->addStretch();
    };
    // Takes captions with member function pointers, so a menu entry runs the same method as the
    // button. The entries are named after the grid and their place, such as "popGridSk_1", so the
    // grid needs its object name before this call.
    const auto menuOf = [this](DataGrid* g,
                               const QList<std::pair<QString, void (ReminderTabsWindow::*)()>>&
                                   items) {
        auto* menu = new QMenu(this);
        int i = 0;
        for (const auto& [text, slot] : items)
            connect(
                action(
                    menu,
                    QStringLiteral("pop%1_%2").arg(g->objectName()).arg(++i).toLatin1().constData(),
                    text),
                &QAction::triggered, this, slot);
        g->setContextMenu(menu);
    };

    // --- "我方收款提醒"
    auto* page1 = new QWidget;
    auto* filter1 = new QHBoxLayout;
    // Choosing a preset searches at once; a date edited by hand waits for "查询(F2)".
    periods_[0] = AddLendPeriod(
        filter1, this, QStringLiteral("_1"), [this] { searchCollections(); },
        QStringLiteral("提醒时间："));
    customer_ = keyEdit("tkh", 0);
    QPushButton* kh = pickerButton("btnKh");
    filter1->addWidget(new QLabel(QStringLiteral("客户名称：")));
    filter1->addLayout(editWithButton(customer_, kh));
    connect(button(filter1, "btnCx1", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            &ReminderTabsWindow::searchCollections);
    auto* buttons1 = new QHBoxLayout;
    buttonRow(buttons1, 1, true, true, false, false);
    grids_[0] = collectionsGrid();
    menuOf(grids_[0], {{QStringLiteral("修改(&X)"), &ReminderTabsWindow::modifyCollection},
                       {QStringLiteral("查看单据(&Y)"), &ReminderTabsWindow::viewBill},
                       {QStringLiteral("导出到Excel(&E)"), &ReminderTabsWindow::exportList},
                       {QStringLiteral("打印(&Z)"), &ReminderTabsWindow::print}});
    auto* lay1 = new QVBoxLayout(page1);
    lay1->addLayout(filter1);
    lay1->addLayout(buttons1);
    lay1->addWidget(grids_[0], 1);

    // --- "商品事件提醒"
    auto* page2 = new QWidget;
    auto* filter2 = new QHBoxLayout;
    periods_[1] = AddLendPeriod(
        filter2, this, QStringLiteral("_2"), [this] { searchGoodsReminders(); },
        QStringLiteral("提醒时间："));
    goodsText_ = keyEdit("tsp", 0);
    filter2->addWidget(new QLabel(QStringLiteral("输入商品或事件信息进行查询：")));
    filter2->addWidget(goodsText_);
    connect(button(filter2, "btnCx2", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            &ReminderTabsWindow::searchGoodsReminders);
    auto* buttons2 = new QHBoxLayout;
    buttonRow(buttons2, 2, true, false, true, true);
    grids_[1] = remindersGrid();
    menuOf(grids_[1], {{QStringLiteral("增加(&W)"), &ReminderTabsWindow::addReminder},
                       {QStringLiteral("修改(&X)"), &ReminderTabsWindow::modifyReminder},
                       {QStringLiteral("删除(&Y)"), &ReminderTabsWindow::deleteReminder},
                       {QStringLiteral("导出到Excel(&E)"), &ReminderTabsWindow::exportList},
                       {QStringLiteral("打印(&Z)"), &ReminderTabsWindow::print}});
    auto* lay2 = new QVBoxLayout(page2);
    lay2->addLayout(filter2);
    lay2->addLayout(buttons2);
    lay2->addWidget(grids_[1], 1);

    // --- "商品库存量报警"
    auto* page3 = new QWidget;
    auto* filter3 = new QHBoxLayout;
    stockText_ = keyEdit("tkc", 0);
    filter3->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询：")));
    filter3->addWidget(stockText_);
    warehouse_ = AddWarehouseBox(filter3, QStringLiteral("当前仓库："));
    connect(button(filter3, "btnCx3", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            &ReminderTabsWindow::searchStock);
    auto* buttons3 = new QHBoxLayout;
    buttonRow(buttons3, 3, false, false, false, false);
    // In this constructor today is both the variant and the switch for the stock sum.
    grids_[2] = stockGrid(today);
    menuOf(grids_[2], {{QStringLiteral("导出到Excel(&E)"), &ReminderTabsWindow::exportList},
                       {QStringLiteral("打印(&Z)"), &ReminderTabsWindow::print}});
    auto* lay3 = new QVBoxLayout(page3);
    lay3->addLayout(filter3);
    lay3->addLayout(buttons3);
    lay3->addWidget(grids_[2], 1);

    tabs_->addTab(page1, QStringLiteral("我方收款提醒"));
    tabs_->addTab(page2, QStringLiteral("商品事件提醒"));
    tabs_->addTab(page3, QStringLiteral("商品库存量报警"));

    noStartup_ = new QCheckBox(QStringLiteral("程序启动时不再弹出本窗口"));
    noStartup_->setObjectName(QStringLiteral("chkNoShow"));
    // Kept as a member because TF_Sjtx appends its counters to this row; they land to the right of
    // the stretch.
    foot_ = new QHBoxLayout;
    foot_->addWidget(noStartup_);
    foot_->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs_, 1);
    lay->addLayout(foot_);

    customerBox_.attach(customer_);
    // A chosen customer goes into the box with code and name before the search, which reads both
    // back. With a code set, CollectionRemindersSql compares the code exactly and ignores the
    // text.
    customers_.build(this, "pnlKh", [this](const QString& code, const QString& name) {
        customerBox_.take(code, name);
        searchCollections();
    });
    customers_.setEscHides(!today);
    allCustomers_ = new QCheckBox(QStringLiteral("查询全部客户"));
    allCustomers_->setObjectName(QStringLiteral("chkAll"));
    // The button row exists once build has run, so the check box can't be inserted earlier.
    customers_.buttons->insertWidget(0, allCustomers_);
    // QCheckBox emits clicked for the user's click and not for setChecked, so unchecking it from
    // code does not come here.
    connect(allCustomers_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) showAllCustomers();
    });
    connect(kh, &QPushButton::clicked, this, [this] {
        allCustomers_->setChecked(false);
        // Today's window opens the whole list whatever the box holds; the management window
        // filters by the text already typed.
        customers_.showFiltered(today_ ? QString() : customer_->text(), customer_);
    });
    // QLineEdit emits textEdited for typing and not for setText, so a name set that way does not
    // open the list again.
    if (!today) {
        // Typing into the name box opens the list filtered by the text.
        connect(customer_, &QLineEdit::textEdited, this, [this](const QString& t) {
            allCustomers_->setChecked(false);
            customers_.showFiltered(t, customer_);
        });
    }
    connect(warehouse_, &QComboBox::currentIndexChanged, this, [this] {
        // FillWarehouseBox changes the index while it refills the box; without this test the stock
        // would be queried during the refill, with a half-set filter.
        if (!resetting_) searchStock();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        // Comes before the resetting_ test, so the customer panel is also put away when code
        // switches the tab. It belongs to the first page and would otherwise hang over another
        // one.
        customers_.hide();
        if (resetting_) return;
        // Going to the goods tab starts it afresh with default dates and no text. The collections
        // keep their filter and rows, and so does the stock tab in today's window, where Activate
        // has already filled it.
        if (tab == 1) resetGoodsTab();
        if (tab == 2 && !today_) resetStockTab();
    });
}

void ReminderTabsWindow::resetGoodsTab() {
    if (today_) {
        periods_[1].from->setDate(RelationsToday());
        periods_[1].to->setDate(RelationsToday());
    } else {
        periods_[1].setThisMonth();
    }
    goodsText_->clear();
    searchGoodsReminders();
}

void ReminderTabsWindow::resetStockTab() {
    // The flag keeps the refill from querying, so the stock is searched once, at the end, with the
    // text already cleared. It is lowered after the catch, so a DbError does not leave the
    // handlers switched off.
    resetting_ = true;
    try {
        FillWarehouseBox(warehouse_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    resetting_ = false;
    stockText_->clear();
    searchStock();
}

void ReminderTabsWindow::search() {
    switch (tabs_->currentIndex()) {
        case 0:
            searchCollections();
            break;
        case 1:
            searchGoodsReminders();
            break;
        // Takes the stock tab, index 2.
        default:
            searchStock();
    }
}

void ReminderTabsWindow::searchCollections() {
    CollectionSearch s;
    s.from = periods_[0].fromText();
    s.to = periods_[0].toText();
    s.customerCode = customerBox_.key();
    s.customerText = customerBox_.text();
    // The kept bills are copied into the search and then cleared, so they last for one query.
    // modifyCollection fills them just before it searches; the next search by button, key or
    // customer goes by the period alone.
    s.keptBills = keptBills_;
    keptBills_.clear();
    Params p;
    const QString sql = CollectionRemindersSql(s, &p);
    // A search that failed leaves the list under the heading of its rows.
    headings_[0].record(reminderHeading(s.from, s.to),
                        [&] { return OpenStockGrid(grids_[0], kQueries[0], sql, p); });
}

void ReminderTabsWindow::searchGoodsReminders() {
    const GoodsReminderSearch s{periods_[1].fromText(), periods_[1].toText(), goodsText_->text()};
    try {
        Params p;
        // One of the two builders fills p, by variant. CurrentOperatorSn reads the database while
        // the statement is being built, so the try has to cover this step as well as the opening.
        const QString sql = today_
                                ? DueGoodsRemindersSql(s, CurrentOperatorSn(), RelationsToday(), &p)
                                : GoodsRemindersSql(s, &p);
        // A search that failed leaves the list under the heading of its rows.
        headings_[1].record(reminderHeading(s.from, s.to),
                            [&] { return OpenStockGrid(grids_[1], kQueries[1], sql, p); });
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void ReminderTabsWindow::searchStock() {
    Params p;
    // The stock list has no period, so no heading is recorded for it; print takes the warehouse
    // shown in the box instead.
    const QString sql = StockAlarmSql(WarehouseKey(warehouse_), stockText_->text(), &p);
    OpenStockGrid(grids_[2], kQueries[2], sql, p);
}

void ReminderTabsWindow::showAllCustomers() {
    // An empty code with the all-customers caption lifts the filter: CollectionRemindersSql finds
    // no code and then drops this text.
    customerBox_.take(QString(), kAllCustomersText);
    customers_.hide();
    searchCollections();
}

void ReminderTabsWindow::modifyCollection() {
    DataGrid* g = grids_[0];
    if (g->rowCount() == 0) return;
    // Read before the dialog and the new search, because reopening the list replaces the rows and
    // the row in focus is needed again for locate.
    const QString billNo = CurrentText(g, "gl_djh");
    // Created on first use and then reused, so the bill number must be set before each showing.
    if (!F_Sjtxgl_Modi1) F_Sjtxgl_Modi1 = new TF_Sjtxgl_Modi1;
    F_Sjtxgl_Modi1->billNo = billNo;
    ShowModal(F_Sjtxgl_Modi1);
    // The list shows the new date at once; the row stays until the next query. The bills
    // shown stay in the list whatever their new dates.
    for (int row = 0; row < g->rowCount(); ++row)
        keptBills_ << ValueText(g->value(row, QStringLiteral("gl_djh")));
    // Example: a bill due on the 1st, listed for that day, is moved to the 8th. Its number is in
    // keptBills_, so it stays with the new date; the following query for the 1st no longer lists
    // it. The search runs however the dialog was left.
    searchCollections();
    g->locate(QStringLiteral("gl_djh"), billNo);
}

void ReminderTabsWindow::viewBill() {
    DataGrid* g = grids_[0];
    // billPreviewDoor may be unset; then the command does nothing, as with an empty list.
    if (g->rowCount() == 0 || !billPreviewDoor) return;
    billPreviewDoor(CurrentText(g, "gl_djh"), this);
}

void ReminderTabsWindow::addReminder() {
    if (!F_Sjtxgl_Add) F_Sjtxgl_Add = new TF_Sjtxgl_Add;
    callerTag.clear();
    ShowModal(F_Sjtxgl_Add);
    searchGoodsReminders();
}

void ReminderTabsWindow::modifyReminder() {
    DataGrid* g = grids_[1];
    if (g->rowCount() == 0) return;
    const qint64 id = CurrentText(g, "id").toLongLong();
    try {
        if (!F_Sjtxgl_Modi) F_Sjtxgl_Modi = new TF_Sjtxgl_Modi;
        // The dialog gets the reminder as stored now, not as the grid shows it. If loading fails,
        // the error is shown and the dialog stays shut, so it can't open on the row of an earlier
        // call.
        F_Sjtxgl_Modi->row = LoadGoodsReminder(id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    ShowModal(F_Sjtxgl_Modi);
    searchGoodsReminders();
    // The search reopens the list, so the edited reminder is looked up again by its id.
    g->locate(QStringLiteral("id"), id);
}

void ReminderTabsWindow::deleteReminder() {
    DataGrid* g = grids_[1];
    if (g->rowCount() == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除该提醒信息吗！"), this)) return;
    try {
        DeleteGoodsReminder(CurrentText(g, "id").toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        // After a failed deletion the list is left as it was, with no new query.
        return;
    }
    searchGoodsReminders();
}

void ReminderTabsWindow::print() {
    const int tab = tabs_->currentIndex();
    // Handled first because its heading is the warehouse; the other two tabs print the period held
    // in headings_.
    if (tab == 2) {
        PreviewGridList(grids_[2], QStringLiteral("库存报警商品"), warehouse_->currentText(),
                        QString(), false, this);
        return;
    }
    // Headed with the period the list was queried over, whatever the boxes show now.
    PreviewGridList(grids_[tab],
                    tab == 0 ? QStringLiteral("我方收款提醒") : QStringLiteral("商品事件提醒记录"),
                    QString(), headings_[tab].text(QStringLiteral("subtitle")), true, this);
}

void ReminderTabsWindow::exportList() {
    ExportGrid(grids_[tabs_->currentIndex()]);
}

// QDialog sends both accept and reject through done, so the start-up switch is stored however the
// window is closed. A failed write is shown and does not keep the window open. The named queries
// are released before the base class finishes closing.
void ReminderTabsWindow::done(int result) {
    customers_.hide();
    try {
        SetStartupRemindersOff(noStartup_->isChecked());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    QStringList queries;
    for (const char* q : kQueries) queries << QLatin1String(q);
    ReleaseNamedQueries(queries, this);
    BaseWindow::done(result);
}

void ReminderTabsWindow::keyPressEvent(QKeyEvent* event) {
    // Today's reminders have no keys of their own: F2 and Esc do nothing there.
    if (!today_) {
        // The open customer panel gets the key first, so that F5 and F9 work on its list; keys it
        // does not take go on to the F2 test.
        if (customers_.handleKey(event->key())) return;
        // F2 with Shift, Ctrl or Alt is no search and goes on to the base class.
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
            search();
            return;
        }
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
