/*
 * Builds the member window and joins its three grids to the queries F_DataModule holds by name:
 * members in Q_Hyxx, the current member's counter sales in Q_Posxsd, exchanges in Q_Jfdh. The
 * member grid leads: reopenMembers refills it and sets the cursor, and refreshSales then brings
 * the name, the reset button and the sales into line with that row. Actions on a member take its
 * hy_sn from the current row, hand it to a dialog or a function of hygl_logic, and mostly reopen
 * the list so that the grid shows the stored state. The exchange tab works separately, with its
 * own dates, search text and recorded print heading.
 */
#include "hygl.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "globals.h"
#include "hygl_add.h"
#include "hygl_logic.h"
#include "import.h"
#include "jfsz.h"
#include "modal.h"
#include "posset.h"
#include "posxs_print.h"
#include "prompt.h"
#include "report.h"
#include "retail_widgets.h"

namespace jxc {

TF_Hygl* F_Hygl = nullptr;

using retail_widgets::named;

namespace {

// The button starts without a parent. It gets one when its row is added to the page's layout at
// the end of the build, so a row that is never added would leave its buttons unowned and unseen.
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = named(new QPushButton(text), name);
    lay->addWidget(b);
    return b;
}

QDateEdit* dateEdit(const char* name) {
    auto* e = named(new QDateEdit, name);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    return e;
}

// The one text form in which the dates go to the queries and to the print heading: 5 March 2024
// becomes "2024-03-05", whatever the system's locale.
QString dayText(const QDateEdit* e) {
    return e->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The period row: the two dates with the preset menu between them.
QHBoxLayout* periodRow(QWidget* owner, QDateEdit* d1, QDateEdit* d2, const char* presetName,
                       const std::function<void()>& query) {
    auto* row = new QHBoxLayout;
    auto* preset = named(new QPushButton(QStringLiteral("▼")), presetName);
    preset->setFixedWidth(28);
    // The callback is copied into the lambda, because the reference it comes by is gone once the
    // row is built while the menu lives on. Both dates are set before the query runs, so a preset
    // causes one query over the full new period. Changing a date by hand runs none.
    QMenu* menu = MakeDatePresetMenu(owner, true, [d1, d2, query](const DateRange& r) {
        d1->setDate(r.from);
        d2->setDate(r.to);
        query();
    });
    // The menu's top left corner is put at the button's bottom left one: for a button 24 pixels
    // high, that is the point (0, 24) inside it, turned into screen coordinates.
    QObject::connect(preset, &QPushButton::clicked, owner, [preset, menu] {
        menu->popup(preset->mapToGlobal(QPoint(0, preset->height())));
    });
    row->addWidget(new QLabel(QStringLiteral("查询时间：")));
    row->addWidget(d1);
    row->addWidget(preset);
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(d2);
    return row;
}

}  // namespace

TF_Hygl::TF_Hygl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Hygl"));
    setWindowTitle(QStringLiteral("会员管理"));
    tabs = named(new QTabWidget, "PageControl1");
    tabs->addTab(buildMemberTab(), QStringLiteral("会员信息管理"));
    tabs->addTab(buildExchangeTab(), QStringLiteral("会员兑换积分查询"));
    // Connected after both tabs are in place. Adding the first tab already moves the current index
    // from -1 to 0, and searchExchanges would then read dtp3, dtp4 and tkey2 before
    // buildExchangeTab has created them. The signal comes on a change in either direction, so
    // going back to the member tab queries the exchanges as well.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { searchExchanges(); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(tabs);
    // Both keys belong to the window and not to a page, so they also work while the exchange tab
    // is shown.
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { searchMembers(); });
    new QShortcut(QKeySequence(Qt::Key_F3), this, [this] { refreshSales(); });
    resize(1000, 640);
}

// Fills the member fields that the other methods use (btnJfql, tkey, gridHy, lhyname, dtp1, dtp2,
// gridXs). No data is read here; the first query comes from Activate, once the dates are set.
QWidget* TF_Hygl::buildMemberTab() {
    auto* page = named(new QWidget, "tabHy");
    auto* buttons = new QHBoxLayout;
    connect(button(buttons, "btnAdd", QStringLiteral("增加会员")), &QPushButton::clicked, this,
            &TF_Hygl::btnAddClick);
    connect(button(buttons, "btnModi", QStringLiteral("修改会员")), &QPushButton::clicked, this,
            &TF_Hygl::btnModiClick);
    connect(button(buttons, "btnDele", QStringLiteral("删除会员")), &QPushButton::clicked, this,
            &TF_Hygl::btnDeleClick);
    connect(button(buttons, "btnPrin", QStringLiteral("打印")), &QPushButton::clicked, this,
            &TF_Hygl::btnPrinClick);
    QPushButton* imex = button(buttons, "btnImEx", QStringLiteral("导入导出"));
    auto* imexMenu = named(new QMenu(this), "PopupImEx");
    imexMenu->addAction(QStringLiteral("导出(&Y)"), this, &TF_Hygl::btnExportClick);
    imexMenu->addAction(QStringLiteral("导入(&Z)"), this, &TF_Hygl::btnImportClick);
    // With a menu set, a press on the button opens the menu, so there is no clicked connection as
    // for its neighbours.
    imex->setMenu(imexMenu);
    connect(button(buttons, "btnJfdh", QStringLiteral("积分兑换")), &QPushButton::clicked, this,
            &TF_Hygl::btnJfdhClick);
    connect(button(buttons, "btnJfsz", QStringLiteral("积分设置")), &QPushButton::clicked, this,
            &TF_Hygl::btnJfszClick);
    btnJfql = button(buttons, "btnJfql", QStringLiteral("积分清零"));
    connect(btnJfql, &QPushButton::clicked, this, &TF_Hygl::btnJfqlClick);
    connect(button(buttons, "btnExit", QStringLiteral("退出")), &QPushButton::clicked, this,
            &QDialog::reject);
    buttons->addStretch();

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入会员相关信息进行查找：")));
    tkey = retail_widgets::TextField("tkey");
    search->addWidget(tkey, 1);
    connect(button(search, "btnQuery", QStringLiteral("查询(F2)")), &QPushButton::clicked, this,
            &TF_Hygl::searchMembers);

    gridHy = named(new DataGrid, "cxGridHy");
    // A shop can hold a hundred thousand members: the list is read as it scrolls.
    gridHy->setReadOnDemand(true);
    // The query object belongs to the data module and can still hold an earlier result. Emptying
    // it first means the grid starts without rows, so no row change can reach refreshSales before
    // the sales widgets further down exist.
    F_DataModule->NamedQuery(QStringLiteral("Q_Hyxx"))->clear();
    gridHy->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Hyxx")));
    gridHy->addColumn(QStringLiteral("hy_bh"), QStringLiteral("会员编号"), 110);
    gridHy->addColumn(QStringLiteral("hy_name"), QStringLiteral("会员姓名"), 90);
    gridHy->addColumn(QStringLiteral("hl_name"), QStringLiteral("会员分类"), 80);
    gridHy->addColumn(QStringLiteral("hl_zk"), QStringLiteral("会员折扣"), 70,
                      ColumnKind::Money(2));
    gridHy->addColumn(QStringLiteral("hy_jf"), QStringLiteral("会员积分"), 70,
                      ColumnKind::Quantity(0));
    gridHy->addColumn(QStringLiteral("hy_zje"), QStringLiteral("总消费额"), 100,
                      ColumnKind::Money());
    gridHy->addColumn(QStringLiteral("hy_cs"), QStringLiteral("消费次数"), 70,
                      ColumnKind::Integer());
    gridHy->addColumn(QStringLiteral("status"), QStringLiteral("会员状态"), 70);
    gridHy->addColumn(QStringLiteral("qx"), QStringLiteral("使用期限"), 70);
    gridHy->addColumn(QStringLiteral("hy_tele"), QStringLiteral("联系电话"), 100);
    gridHy->addColumn(QStringLiteral("hy_jrrq"), QStringLiteral("加入日期"), 90);
    gridHy->addColumn(QStringLiteral("hy_dqrq"), QStringLiteral("到期日期"), 90);
    gridHy->addColumn(QStringLiteral("hy_note"), QStringLiteral("备注"), 150);
    gridHy->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    gridHy->setFooter(QStringLiteral("hy_zje"), FooterItem::Sum());
    connect(gridHy, &DataGrid::rowActivated, this, [this] { btnModiClick(); });
    // The selection model is fetched after setModel, because a Qt view gets a new one with each
    // model; a connection made earlier would stay on the old object and moving the cursor would no
    // longer refresh the sales.
    connect(gridHy->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { refreshSales(); });
    auto* hyMenu = named(new QMenu(this), "PopupHy");
    hyMenu->addAction(QStringLiteral("增加会员(&U)"), this, &TF_Hygl::btnAddClick);
    hyMenu->addAction(QStringLiteral("修改会员(&V)"), this, &TF_Hygl::btnModiClick);
    hyMenu->addAction(QStringLiteral("删除会员(&W)"), this, &TF_Hygl::btnDeleClick);
    hyMenu->addAction(QStringLiteral("打印(&X)"), this, &TF_Hygl::btnPrinClick);
    hyMenu->addAction(QStringLiteral("导入(&Y)"), this, &TF_Hygl::btnImportClick);
    hyMenu->addAction(QStringLiteral("导出(&Z)"), this, &TF_Hygl::btnExportClick);
    gridHy->setContextMenu(hyMenu);

    auto* salesHead = new QHBoxLayout;
    salesHead->addWidget(new QLabel(QStringLiteral("会员消费明细：")));
    lhyname = named(new QLabel, "lhyname");
    salesHead->addWidget(lhyname);
    salesHead->addStretch();
    dtp1 = dateEdit("dtp1");
    dtp2 = dateEdit("dtp2");
    salesHead->addLayout(periodRow(this, dtp1, dtp2, "btnDate1", [this] { refreshSales(); }));
    connect(button(salesHead, "btnQuery2", QStringLiteral("查询(F3)")), &QPushButton::clicked, this,
            &TF_Hygl::refreshSales);

    gridXs = named(new DataGrid, "cxGridXs");
    F_DataModule->NamedQuery(QStringLiteral("Q_Posxsd"))->clear();
    gridXs->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Posxsd")));
    gridXs->addColumn(QStringLiteral("gl_djh"), QStringLiteral("销售单号"), 120);
    gridXs->addColumn(QStringLiteral("pos_xsrq"), QStringLiteral("销售日期"), 130);
    // The columns for amounts and points in display order. The flag tells whether the footer sums
    // the column; pos_yhk and zje go without a sum.
    const struct {
        const char* field;
        const char* caption;
        bool sum;
    } money[] = {
        {"pos_yfje", "消费金额", true}, {"pos_xj", "现金", true},    {"pos_yhk", "银行卡", false},
        {"pos_djq", "代金券", true},    {"pos_zjf", "总积分", true}, {"pos_bcjf", "本次积分", true},
        {"pos_jfye", "积分余额", true}, {"zje", "支付总额", false},  {"pos_sfje", "总支付额", true},
        {"pos_zlje", "找零金额", true},
    };
    for (const auto& m : money) {
        const QString field = QLatin1String(m.field);
        // The field name decides the format: pos_zjf, pos_bcjf and pos_jfye contain "jf" and are
        // shown as whole points. pos_yfje and pos_sfje contain "fj" instead and stay money. A new
        // field with "jf" in its name would be shown as points too.
        const bool points = field.contains(QLatin1String("jf"));
        gridXs->addColumn(field, QString::fromUtf8(m.caption), 80,
                          points ? ColumnKind::Quantity(0) : ColumnKind::Money());
        if (m.sum) gridXs->setFooter(field, FooterItem::Sum());
    }
    gridXs->addColumn(QStringLiteral("u_name"), QStringLiteral("导购员"), 70);
    gridXs->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    gridXs->addColumn(QStringLiteral("pos_note"), QStringLiteral("备注"), 150);
    gridXs->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    connect(gridXs, &DataGrid::rowActivated, this, [this] { viewReceipt(); });
    auto* xsMenu = named(new QMenu(this), "PopupXs");
    xsMenu->addAction(QStringLiteral("查看单据(&Z)"), this, &TF_Hygl::viewReceipt);
    xsMenu->addAction(QStringLiteral("POS打印设置(&O)"), this, &TF_Hygl::receiptSettings);
    gridXs->setContextMenu(xsMenu);

    // The stretch factors 3 and 2 give the members three fifths and the sales two fifths of the
    // height the rows leave over.
    auto* v = new QVBoxLayout(page);
    v->addLayout(buttons);
    v->addLayout(search);
    v->addWidget(gridHy, 3);
    v->addLayout(salesHead);
    v->addWidget(gridXs, 2);
    return page;
}

// Sets dtp3, dtp4, tkey2 and gridJf, which searchExchanges and the print and export slots need.
// The preset menu of this period row runs searchExchanges, where the one on the member tab runs
// refreshSales.
QWidget* TF_Hygl::buildExchangeTab() {
    auto* page = named(new QWidget, "tabJf");
    auto* top = new QHBoxLayout;
    dtp3 = dateEdit("dtp3");
    dtp4 = dateEdit("dtp4");
    QHBoxLayout* period = periodRow(this, dtp3, dtp4, "btnDate2", [this] { searchExchanges(); });
    top->addLayout(period);
    top->addWidget(new QLabel(QStringLiteral("请输入会员卡号或姓名进行查找：")));
    tkey2 = retail_widgets::TextField("tkey2");
    top->addWidget(tkey2, 1);
    connect(button(top, "btnQuery3", QStringLiteral("查询")), &QPushButton::clicked, this,
            &TF_Hygl::searchExchanges);
    connect(button(top, "btnPrin2", QStringLiteral("打印")), &QPushButton::clicked, this,
            &TF_Hygl::btnPrinExchangesClick);
    connect(button(top, "btnExport2", QStringLiteral("导出")), &QPushButton::clicked, this,
            &TF_Hygl::btnExportExchangesClick);
    connect(button(top, "btnExit2", QStringLiteral("退出")), &QPushButton::clicked, this,
            &QDialog::reject);

    gridJf = named(new DataGrid, "cxGridJf");
    gridJf->setReadOnDemand(true);
    F_DataModule->NamedQuery(QStringLiteral("Q_Jfdh"))->clear();
    gridJf->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Jfdh")));
    gridJf->addColumn(QStringLiteral("jf_rq"), QStringLiteral("兑换日期"), 90);
    gridJf->addColumn(QStringLiteral("hy_bh"), QStringLiteral("会员卡号"), 120);
    gridJf->addColumn(QStringLiteral("hy_name"), QStringLiteral("会员姓名"), 90);
    gridJf->addColumn(QStringLiteral("jf_xfjf"), QStringLiteral("消费积分"), 80,
                      ColumnKind::Quantity(0));
    gridJf->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 80);
    gridJf->addColumn(QStringLiteral("jf_note"), QStringLiteral("备注"), 200);
    gridJf->setFooter(0, FooterItem::Count(QStringLiteral("数量：")));
    gridJf->setFooter(QStringLiteral("jf_xfjf"), FooterItem::Sum());
    auto* menu = named(new QMenu(this), "PopupJf");
    menu->addAction(QStringLiteral("导出(&Z)"), this, &TF_Hygl::btnExportExchangesClick);
    menu->addAction(QStringLiteral("打印(&Z)"), this, &TF_Hygl::btnPrinExchangesClick);
    gridJf->setContextMenu(menu);

    auto* v = new QVBoxLayout(page);
    v->addLayout(top);
    v->addWidget(gridJf, 1);
    return page;
}

// The dates have to be set before the two searches, which read them. The search texts are left
// alone, so a text from the last use is applied again.
void TF_Hygl::Activate() {
    const QDate today = QDate::currentDate();
    for (QDateEdit* d : {dtp1, dtp2, dtp3, dtp4}) d->setDate(today);
    {
        // Without the block, a change from the second tab to the first would run searchExchanges
        // here and again below. The blocker ends with the braces, so later tab changes by the user
        // are heard again.
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(0);
    }
    searchMembers();
    searchExchanges();
}

// hy_sn is not a column of the grid; it is read from the row by field name. An empty result means
// that no row is current, and the member actions then do nothing.
QString TF_Hygl::currentMember() const {
    const int row = gridHy->currentRow();
    return row < 0 ? QString() : gridHy->value(row, QStringLiteral("hy_sn")).toString();
}

// Reads the list with the present search text, then places the cursor. An empty code, or a member
// the list no longer holds (for example renamed so that the search text misses him), leads to the
// first row; an empty list gets no cursor.
void TF_Hygl::reopenMembers(const QString& hySn) {
    OpenMemberList(tkey->text());
    if (hySn.isEmpty() || !gridHy->locate(QStringLiteral("hy_sn"), hySn)) {
        if (gridHy->rowCount() > 0) gridHy->view()->selectRow(0);
    }
    // Called directly, because the row change signal cannot be relied on: an empty list selects
    // nothing, yet the name and sales of the previous member still have to go.
    refreshSales();
}

void TF_Hygl::searchMembers() {
    reopenMembers(QString());
}

// Starts from the state without a member: reset button off, name empty. So the early return leaves
// nothing of the previous member behind, and the button comes on again only if PointsResettable
// agrees to the points in the current row.
void TF_Hygl::refreshSales() {
    btnJfql->setEnabled(false);
    lhyname->clear();
    const int row = gridHy->currentRow();
    if (row < 0) {
        ClearMemberSales();
        return;
    }
    // The points come from the loaded list and not from a fresh read, so an action that changes
    // them has to reopen the list for the button to follow.
    btnJfql->setEnabled(PointsResettable(gridHy->value(row, QStringLiteral("hy_jf"))));
    lhyname->setText(gridHy->value(row, QStringLiteral("hy_name")).toString());
    OpenMemberSales(gridHy->value(row, QStringLiteral("hy_sn")).toString(), dayText(dtp1),
                    dayText(dtp2));
    // The newest sale under the cursor, as "查看单据" reads it.
    if (gridXs->rowCount() > 0) gridXs->view()->selectRow(0);
}

// The dates are read once, so the heading and the query get the same period. The lambda holds the
// local texts by reference and therefore must be run before record returns.
void TF_Hygl::searchExchanges() {
    const QString from = dayText(dtp3), to = dayText(dtp4), key = tkey2->text();
    exchangesHeading_.record(ReportHeading::OfPeriod(from, to),
                             [&] { OpenExchanges(key, from, to); });
}

// The dialog is created on first use and kept for later ones. After a save the list is reopened
// without a code, so the cursor goes to the first row and not to the new member.
void TF_Hygl::btnAddClick() {
    if (!F_Hygl_Add) F_Hygl_Add = new TF_Hygl_Add();
    if (ShowModal(F_Hygl_Add) == QDialog::Accepted) reopenMembers(QString());
}

void TF_Hygl::btnModiClick() {
    const QString sn = currentMember();
    if (sn.isEmpty()) return;
    if (!F_Hygl_Modi) F_Hygl_Modi = new TF_Hygl_Modi();
    // The code is set before the dialog is shown, because the dialog's Activate loads the member
    // by it.
    F_Hygl_Modi->setMember(sn);
    if (ShowModal(F_Hygl_Modi) == QDialog::Accepted) reopenMembers(sn);
}

// The refusal is asked for before the question, so that nobody confirms a deletion that cannot
// happen. DeleteMember can still answer with a reason of its own, shown in the same way. Once the
// question is confirmed the list is reopened whether the deletion succeeded, was refused or
// failed.
void TF_Hygl::btnDeleClick() {
    const QString sn = currentMember();
    if (sn.isEmpty()) return;
    if (const QString why = MemberDeleteRefusal(sn); !why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该会员信息吗！"), this)) return;
    try {
        if (const QString why = DeleteMember(sn); !why.isEmpty()) Prompt::Info(why, this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reopenMembers(QString());
}

void TF_Hygl::btnPrinClick() {
    if (gridHy->rowCount() == 0) return;
    Report report(QStringLiteral("hygl_members"));
    report.setLandscape(true);
    // The total is taken from the grid's footer, so the printed sum is the one on the screen.
    report.setMoneyVariable(
        QStringLiteral("zje"),
        gridHy->footerValue(gridHy->columnOf(QStringLiteral("hy_zje"))).toDouble());
    report.addDataset(QStringLiteral("rows"), gridHy->printDataset());
    report.preview(this);
}

void TF_Hygl::btnExportClick() {
    gridHy->exportToXls();
}

void TF_Hygl::btnImportClick() {
    if (!F_Hygl_Import) F_Hygl_Import = new TF_Hygl_Import();
    ShowModal(F_Hygl_Import);
    // Reopened whatever way the dialog was closed, as its result is not looked at. The member's
    // code is read before the list is replaced, so the cursor can return to him.
    reopenMembers(currentMember());
}

void TF_Hygl::btnJfdhClick() {
    const QString sn = currentMember();
    if (sn.isEmpty()) return;
    if (!F_Jfdh) F_Jfdh = new TF_Jfdh();
    F_Jfdh->setMember(sn);
    if (ShowModal(F_Jfdh) == QDialog::Accepted) reopenMembers(sn);
}

void TF_Hygl::btnJfszClick() {
    if (!F_Jfsz) F_Jfsz = new TF_Jfsz();
    ShowModal(F_Jfsz);
}

// After a database error the list stays as it was. After success it has to be read again, since
// both the points shown and the state of the reset button come from the loaded row.
void TF_Hygl::btnJfqlClick() {
    const QString sn = currentMember();
    if (sn.isEmpty()) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要将当前会员积分清零吗！"), this)) return;
    try {
        ResetMemberPoints(sn);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    reopenMembers(sn);
}

// Works on the current sale. refreshSales puts the cursor on the first one, so the menu has a
// receipt to show without a click on a row.
void TF_Hygl::viewReceipt() {
    const int row = gridXs->currentRow();
    if (row < 0) return;
    PreviewCounterReceipt(gridXs->value(row, QStringLiteral("gl_djh")).toString(), this);
}

void TF_Hygl::receiptSettings() {
    // callerTag is shared state that names the opener for as long as the dialog is up. It has to
    // be set before ShowModal and cleared after it, or the next dialog would find this window's
    // name.
    callerTag = QStringLiteral("hygl");
    if (!F_PosPrinSet) F_PosPrinSet = new TF_PosPrinSet();
    ShowModal(F_PosPrinSet);
    callerTag.clear();
}

void TF_Hygl::btnPrinExchangesClick() {
    if (gridJf->rowCount() == 0) return;
    Report report(QStringLiteral("hygl_exchanges"));
    // Headed with the period the list was queried over, whatever the boxes show now.
    exchangesHeading_.applyTo(&report);
    // The rows are put together here and not by printDataset, as the report gets hy_sn, which is
    // no column of this grid; the grid shows hy_bh.
    ReportDataset rows;
    rows.columns = {QStringLiteral("jf_rq"),   QStringLiteral("hy_sn"),  QStringLiteral("hy_name"),
                    QStringLiteral("jf_xfjf"), QStringLiteral("a_name"), QStringLiteral("jf_note")};
    rows.quantityColumns = {QStringLiteral("jf_xfjf")};
    rows.sumColumns = {QStringLiteral("jf_xfjf")};
    // One line for each visible row. The cells follow the order of rows.columns, because the inner
    // loop runs over that very list; a column added there needs no other change unless it wants a
    // number format. jf_xfjf goes through MoneyText, the others as plain text.
    for (int r : gridJf->visibleRows()) {
        QStringList cells;
        for (const QString& c : rows.columns) {
            const QVariant v = gridJf->value(r, c);
            cells << (c == QLatin1String("jf_xfjf") ? MoneyText(v.toDouble()) : v.toString());
        }
        rows.rows << cells;
    }
    report.addDataset(QStringLiteral("rows"), rows);
    report.preview(this);
}

void TF_Hygl::btnExportExchangesClick() {
    if (gridJf->rowCount() == 0) return;
    gridJf->exportToXls();
}

}  // namespace jxc
