/*
 * Shows the bills and collections of customers over a period, with the goods and money of the
 * current row below. btnSearch1Click reads the rows into a named query of F_DataModule, sorts them
 * and puts the top row in front; setDjDetailList then fills the lower pane, and runs again
 * whenever the current row or the filter changes. Openers pass the customer through global
 * variables that Activate reads, so these must be set before the window is shown. Collecting,
 * deleting and returning go through other dialogs, after which the list is read again. Each
 * customer box has a TakenBox that keeps the code of the customer taken beside the text.
 */
#include "wlzwkh.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "deletion_dialog.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "name_match_logic.h"
#include "partner_kind.h"
#include "partner_list_panel.h"
#include "prompt.h"
#include "report.h"
#include "skins.h"
#include "taken_box_choice.h"
#include "tips.h"
#include "wlzwkh_logic.h"
#include "wlzwkh_sk.h"

namespace jxc {

// ShowCustomerAccounts makes the window at the first call and shows the same object again later.
// Widgets therefore keep their contents between openings, and Activate has to reset what must not
// carry over.
TF_WlzwKh* F_WlzwKh = nullptr;
TF_Wlzwkh_Dele* F_Wlzwkh_Dele = nullptr;

namespace {

using account_widgets::button;
using account_widgets::named;

// Year first and zero-padded, as in "2024-03-05", so that comparing the texts gives the same order
// as comparing the dates. An invalid date gives an empty text.
QString ymd(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// The labels are filled from outside before the dialog is shown. ldjh is more than display:
// btnOKClick reads the number of the bill to delete back from it, so it must hold the bare number
// without caption or blanks.
TF_Wlzwkh_Dele::TF_Wlzwkh_Dele(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Wlzwkh_Dele"));
    setWindowTitle(QStringLiteral("删除原因"));
    lTitle = named(new QLabel, "lTitle");
    ldjh = named(new QLabel, "ldjh");
    lghs = named(new QLabel, "lghs");
    lyfje = named(new QLabel, "lyfje");
    lsfje = named(new QLabel, "lsfje");
    lsm = named(new QLabel, "lsm");
    Skins::setTone(lsm, TextTone::Accent);
    for (QLabel* l : {ldjh, lghs, lyfje, lsfje}) {
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        Skins::setTone(l, TextTone::Alert);
    }
    tnote = named(new QTextEdit, "tnote");
    auto* lay = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(lTitle);
    head->addWidget(ldjh, 1);
    lay->addLayout(head);
    for (const auto& [caption, label] :
         {std::pair{"客户名称：", lghs}, std::pair{"应收金额：", lyfje},
          std::pair{"实收金额：", lsfje}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption)));
        row->addWidget(label, 1);
        lay->addLayout(row);
    }
    lay->addWidget(new QLabel(QStringLiteral("请在下面输入删除原因（原因将存入系统日志）：")));
    lay->addWidget(tnote);
    lay->addWidget(lsm);
    QPushButton* ok = layOutDialog(lay, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Wlzwkh_Dele::btnOKClick);
}

// The reason typed for one bill must not be offered, and then logged, for the next when the same
// dialog object is shown again.
void TF_Wlzwkh_Dele::Activate() {
    tnote->clear();
}

void TF_Wlzwkh_Dele::btnOKClick() {
    // The reason is at most 200 characters, as the box takes it.
    const QString reason = tnote->toPlainText().left(200);
    // A database error is shown over the dialog, which stays open with the typed reason, so the
    // user can try again or cancel. accept() is reached only after the deletion went through; that
    // result tells the opener that something changed.
    try {
        DeleteDocument(CustomerSide(), ldjh->text(), reason);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    ShowTip(QStringLiteral("信息删除成功！"));
    accept();
}

// The order of construction matters: the grids get their models before the selection signal is
// connected, cxPage exists before the picker is hung on it, and the customer boxes of all tabs
// exist before they are attached to khBoxes_.
TF_WlzwKh::TF_WlzwKh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwKh"));
    setWindowTitle(QStringLiteral("往来账务(客户)"));
    auto* tabs = named(new QTabWidget, "cxPage");
    cxPage = tabs;
    auto* tab1 = named(new QWidget, "cxTab1");
    tabs->addTab(tab1, QStringLiteral("客户所有单据"));
    auto* buttons = new QHBoxLayout;
    QPushButton* fk = button(buttons, "btn_FuKuan", QStringLiteral("我方收款"));
    QPushButton* ck = button(buttons, "btn_ChaKan", QStringLiteral("查看单据"));
    QPushButton* de = button(buttons, "btn_Dele", QStringLiteral("删除单据"));
    QPushButton* th = button(buttons, "btn_Zdth", QStringLiteral("整单退货"));
    QPushButton* gl = button(buttons, "btn_GuoLv", QStringLiteral("数据过滤"));
    QPushButton* ex = button(buttons, "btn_Export", QStringLiteral("导出"));
    QPushButton* pr = button(buttons, "btn_Prin", QStringLiteral("打印"));
    QPushButton* quit = button(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch();

    tdate1 = named(new QDateEdit, "tdate1");
    tdate2 = named(new QDateEdit, "tdate2");
    for (QDateEdit* d : {tdate1, tdate2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    tKhName1 = named(new QLineEdit, "tKhName1");
    tKhName1->setToolTip(QStringLiteral("回车键开始查询"));
    // Refuses the characters from "!" to "/" in ASCII order, which include quotes, "%", "*", "-"
    // and ".", and also "?" and "@". Blanks, digits, letters and Chinese text pass. It applies to
    // typing only: setText from code is not checked.
    tKhName1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tKhName1));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("往来时间：")));
    range->addWidget(tdate1);
    auto* dateMenu = named(new QPushButton(QStringLiteral("...")), "btnDate1");
    range->addWidget(dateMenu);
    range->addWidget(new QLabel(QStringLiteral("至")));
    range->addWidget(tdate2);
    range->addWidget(new QLabel(QStringLiteral("客户名称：")));
    range->addWidget(tKhName1, 1);
    QPushButton* khButton = button(range, "btnKh1", QStringLiteral("..."));
    QPushButton* query = button(range, "btnSearch1", QStringLiteral("查询(F2)"));
    rSortType = named(new QRadioButton(QStringLiteral("按类型排序")), "rSortType");
    rSortDate = named(new QRadioButton(QStringLiteral("按日期排序")), "rSortDate");
    rSortDate->setChecked(true);
    range->addWidget(rSortType);
    range->addWidget(rSortDate);

    grid = named(new DataGrid, "cxGrid11");
    // The named query belongs to F_DataModule and can still hold rows from earlier use. It is
    // emptied first so that the new grid starts without them.
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDj"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDj")));
    grid->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    grid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    grid->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130);
    grid->addColumn(QStringLiteral("fktype"), QStringLiteral("付款类型"), 100);
    for (const auto& [f, c] : {std::pair{"yfje", "应收金额"}, std::pair{"sfje", "实收金额"},
                               std::pair{"yhje", "优惠金额"}, std::pair{"wfje", "欠款金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 90,
                        ColumnKind::Money(2, QStringLiteral("￥,0.00;-￥,0.00")));
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    grid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    // These footers are set by column position, not by field: 0 is kh_name and 1 is rq. A column
    // added in front of them would move the caption and the count under the wrong headings.
    grid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    grid->setFooter(1, FooterItem::Count());

    khmsg = named(new QLabel, "khmsg");
    auto* details = named(new QTabWidget, "cxPage2");
    goodsGrid = named(new DataGrid, "cxGrid12");
    // Both detail grids show whatever setDjDetailList last opened in their named queries; nothing
    // else in this window's first tab fills them.
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
    goodsGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList")));
    goodsGrid->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    goodsGrid->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    goodsGrid->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    goodsGrid->addColumn(QStringLiteral("gl_dj"), QStringLiteral("单价"), 70, ColumnKind::Money());
    goodsGrid->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60, ColumnKind::Quantity());
    goodsGrid->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90, ColumnKind::Money());
    goodsGrid->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    goodsGrid->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    goodsGrid->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    goodsGrid->setFooter(1, FooterItem::Count());
    goodsGrid->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    goodsGrid->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    moneyGrid = named(new DataGrid, "cxGrid13");
    F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
    moneyGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk")));
    moneyGrid->addColumn(QStringLiteral("kh_name"), QStringLiteral("客户名称"), 120);
    moneyGrid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    moneyGrid->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130);
    moneyGrid->addColumn(QStringLiteral("fktype"), QStringLiteral("类型"), 100);
    moneyGrid->addColumn(QStringLiteral("sfje"), QStringLiteral("收款金额"), 90,
                         ColumnKind::Money());
    moneyGrid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    moneyGrid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    moneyGrid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    moneyGrid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    moneyGrid->setFooter(1, FooterItem::Count());
    moneyGrid->setFooter(QStringLiteral("sfje"), FooterItem::Sum());
    // Goods come first and money second. setDjDetailList addresses the pages by these positions,
    // hiding and showing page 1 as the money page, so the order must stay.
    account_widgets::AddDetailPages(details, goodsGrid, moneyGrid,
                                    QStringLiteral("单据的收款信息"));
    // Every collection of the bill is found in its money pane, also one that paid the bill
    // exactly and so has no row of its own in the list above: it is deleted from there.
    btn_DeleFk = account_widgets::AddPaneDeletion(details, moneyGrid, "btn_DeleFk",
                                                  QStringLiteral("删除收款单"),
                                                  QStringLiteral("删除收款单(&X)"));
    connect(btn_DeleFk, &QPushButton::clicked, this, &TF_WlzwKh::btn_DeleFkClick);

    buildKhPicker();
    auto* t1 = new QVBoxLayout(tab1);
    t1->addLayout(buttons);
    t1->addLayout(range);
    t1->addWidget(grid, 2);
    t1->addWidget(new QLabel(QStringLiteral("单据的详细信息：")));
    t1->addWidget(khmsg);
    t1->addWidget(details, 1);
    (new QVBoxLayout(this))->addWidget(tabs);
    resize(1000, 640);

    // The filters work on the rows already read and do not query again. The two-letter texts are
    // the prefixes of the bill numbers; the empty text of the first entry lets every number
    // through.
    auto* filters = new QMenu(this);
    filters->setObjectName(QStringLiteral("PopupMenu_Filter"));
    filters->addAction(QStringLiteral("所有单据(&U)"), this, [this] { filter("djh", {}, false); });
    filters->addAction(QStringLiteral("销售单(&V)"), this, [this] { filter("djh", "XS", false); });
    filters->addAction(QStringLiteral("退货单(&W)"), this, [this] { filter("djh", "XT", false); });
    filters->addAction(QStringLiteral("收款单(&X)"), this, [this] { filter("djh", "KF", false); });
    filters->addAction(QStringLiteral("欠款单据查询(&Y)"), this,
                       [this] { filter("wfje", {}, true); });
    filters->addAction(QStringLiteral("优惠单据查询(&Z)"), this,
                       [this] { filter("yhje", {}, true); });
    connect(gl, &QPushButton::clicked, this,
            [gl, filters] { filters->popup(gl->mapToGlobal(QPoint(0, gl->height()))); });

    // The list's own menu: the actions and the same filters.
    barPopupMenu1 = new QMenu(this);
    barPopupMenu1->setObjectName(QStringLiteral("barPopupMenu1"));
    barPopupMenu1->addAction(QStringLiteral("我方收款(&V)"), this, &TF_WlzwKh::btn_FuKuanClick);
    barPopupMenu1->addAction(QStringLiteral("整单退货(&W)"), this, &TF_WlzwKh::btn_ZdthClick);
    barPopupMenu1->addAction(QStringLiteral("删除单据(&X)"), this, &TF_WlzwKh::btn_DeleClick);
    barPopupMenu1->addAction(QStringLiteral("查看单据(&Y)"), this, &TF_WlzwKh::btn_ChaKanClick);
    QMenu* sub = barPopupMenu1->addMenu(QStringLiteral("单据过滤(&Z)"));
    sub->addAction(QStringLiteral("所有单据(&U)"), this, [this] { filter("djh", {}, false); });
    sub->addAction(QStringLiteral("销售单(&V)"), this, [this] { filter("djh", "XS", false); });
    sub->addAction(QStringLiteral("退货单(&W)"), this, [this] { filter("djh", "XT", false); });
    sub->addAction(QStringLiteral("付款单(&X)"), this, [this] { filter("djh", "KF", false); });
    sub->addAction(QStringLiteral("欠款单(&Y)"), this, [this] { filter("wfje", {}, true); });
    sub->addAction(QStringLiteral("优惠单(&Z)"), this, [this] { filter("yhje", {}, true); });
    barPopupMenu1->addAction(QStringLiteral("导出为Excel(&E)"), this,
                             [this] { grid->exportToXls(); });
    grid->setContextMenu(barPopupMenu1);
    // One connection serves both buttons: they exclude each other, so choosing the date order
    // unchecks rSortType and its toggled signal fires in that direction too.
    connect(rSortType, &QRadioButton::toggled, this, [this] { sortList(); });
    // A preset sets both ends of the period before the query runs, so the list is read once for
    // the whole new range.
    QMenu* dates = MakeDatePresetMenu(this, true, [this](const DateRange& r) {
        tdate1->setDate(r.from);
        tdate2->setDate(r.to);
        btnSearch1Click();
    });
    connect(dateMenu, &QPushButton::clicked, this, [dateMenu, dates] {
        dates->popup(dateMenu->mapToGlobal(QPoint(0, dateMenu->height())));
    });

    connect(fk, &QPushButton::clicked, this, &TF_WlzwKh::btn_FuKuanClick);
    connect(ck, &QPushButton::clicked, this, &TF_WlzwKh::btn_ChaKanClick);
    connect(de, &QPushButton::clicked, this, &TF_WlzwKh::btn_DeleClick);
    connect(th, &QPushButton::clicked, this, &TF_WlzwKh::btn_ZdthClick);
    connect(ex, &QPushButton::clicked, this, [this] { grid->exportToXls(); });
    connect(pr, &QPushButton::clicked, this, &TF_WlzwKh::btn_PrinClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_WlzwKh::btnSearch1Click);
    connect(tKhName1, &QLineEdit::returnPressed, this, &TF_WlzwKh::btnSearch1Click);
    // textEdited fires for the user's typing only. With textChanged, each name that code writes
    // into the box, such as a customer just taken from the picker, would open the picker again.
    connect(tKhName1, &QLineEdit::textEdited, this, [this] { showKhPicker(true); });
    connect(khButton, &QPushButton::clicked, this, [this] { showKhPicker(false); });
    connect(grid, &DataGrid::rowActivated, this, &TF_WlzwKh::btn_ChaKanClick);
    // The pane follows the list's current row, moved by mouse or keys.
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { setDjDetailList(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { searchActiveTab(); });
    buildTabs();
    // The keys are tab numbers counted from 1, while cxPage counts its pages from 0. Tab 6 has no
    // customer box in this table. The boxes of tabs 2 to 7 are not yet made before buildTabs,
    // hence the place at the end.
    const std::pair<int, QLineEdit*> boxes[] = {{1, tKhName1}, {2, tKhName2}, {3, tKhName3},
                                                {4, tKhName4}, {5, tKhName5}, {7, tKhName7}};
    for (const auto& [tab, box] : boxes) khBoxes_[tab].attach(box);
}

// Returns a reference into khBoxes_, so take and clear on the result change the window's own
// state. The box must be one of those attached in the constructor.
TakenBox& TF_WlzwKh::khBox(QLineEdit* box) {
    return TakenBoxBeside(khBoxes_, box);
}

// Passed to a query beside the text of the box, because a name alone does not tell apart two
// customers who share it.
QString TF_WlzwKh::khCode(QLineEdit* box) {
    return khBox(box).key();
}

// Goes through the TakenBox objects instead of copying the text with setText, which would leave
// the target's code belonging to another customer. Note the direction: the second argument is the
// one that changes.
void TF_WlzwKh::copyKhBox(QLineEdit* from, QLineEdit* to) {
    khBox(to).takeFrom(khBox(from));
}

// Remembers what a tab was queried for, so that a printout names the customer and period of its
// rows even after the boxes were edited. Call it together with the query, while the boxes still
// hold the queried values. OfPeriod replaces the whole heading, so the partner fields are set
// after it.
void TF_WlzwKh::keepQueried(int tab, const QDateEdit* from, const QDateEdit* to, QLineEdit* box) {
    ReportHeading& h = queried_[tab];
    h = ReportHeading::OfPeriod(ymd(from->date()), ymd(to->date()));
    h.partner = box->text().trimmed();
    h.partnerCode = khCode(box);
}

// The callback drops the row it is given, since btnOK2Click asks khList_ for the chosen row itself
// and so works the same however the choice was made.
void TF_WlzwKh::buildKhPicker() {
    // The customer list hangs over the tabs from the customer box of the tab in front.
    khList_ = new PartnerListPanel(
        PartnerKind::Customer(),
        {"RzPanel_Kh", "cxGrid14", "btnOK2", "btnExit2", "btnModi2", "chkKhAll", "chkKhCurr", true},
        cxPage, [this](int) { btnOK2Click(); });
    // These members are only shortcuts to widgets of khList_; they point to the same objects, so
    // hiding RzPanel_Kh hides the picker itself.
    RzPanel_Kh = khList_->panel;
    khGrid = khList_->grid;
    chkKhAll = khList_->all;
    chkKhCurr = khList_->current;
    connect(chkKhAll, &QCheckBox::clicked, this, &TF_WlzwKh::chkKhAllClick);
    connect(chkKhCurr, &QCheckBox::clicked, this, &TF_WlzwKh::chkKhCurrClick);
}

void TF_WlzwKh::showKhPicker(bool refilter) {
    // "查询全部客户" and "查询当前列表中的客户" belong to the picker of the first tab only.
    chkKhAll->setVisible(cxPage->currentIndex() == 0);
    chkKhCurr->setVisible(cxPage->currentIndex() == 0);
    // Typing narrows the list to the trimmed text of the box; the "..." button passes false and
    // brings the list back as it last was, without applying the text.
    if (refilter)
        khList_->showFiltered(activeKhBox(), activeKhBox()->text().trimmed());
    else
        khList_->showAsItWas(activeKhBox());
}

// Without a chosen row the picker stays open and nothing is queried. Otherwise the customer is put
// into the box first, because searchActiveTab reads the box when it builds its query.
void TF_WlzwKh::btnOK2Click() {
    const int row = khList_->chosenRow();
    if (row < 0) return;
    // The tab's query filters by the customer taken into its box.
    khBox(activeKhBox()).take(khList_->code(row), khList_->name(row));
    RzPanel_Kh->hide();
    searchActiveTab();
}

// Both words mean every customer to the next query; the list lets every row through.
void TF_WlzwKh::chkKhAllClick() {
    // Clearing comes first: it drops the code of a customer taken earlier, which would otherwise
    // still be passed along with the word, and it empties the box, so the word can only be written
    // afterwards.
    khBox(tKhName1).clear();
    tKhName1->setText(kAllCustomersText);
    RzPanel_Kh->hide();
    // No query runs here. Only the filter is lifted from the rows already read, which can change
    // the current row, so the lower pane is filled anew.
    grid->clearFilter();
    setDjDetailList();
}

// Takes the same steps as chkKhAllClick with another word. The rows remain those of the last
// query, and so does the heading in queried_, until the next search.
void TF_WlzwKh::chkKhCurrClick() {
    khBox(tKhName1).clear();
    tKhName1->setText(QStringLiteral("当前客户"));
    RzPanel_Kh->hide();
    grid->clearFilter();
    setDjDetailList();
}

// Columns are looked up by field, so moving them does no harm here. btnSearch1Click sorts before
// it picks the first row, so the row in front is the top one of the chosen order: the newest bill
// when sorting by date.
void TF_WlzwKh::sortList() {
    if (rSortType->isChecked())
        grid->sortByColumn(grid->columnOf(QStringLiteral("fktype")), Qt::AscendingOrder);
    else
        grid->sortByColumn(grid->columnOf(QStringLiteral("rq")), Qt::DescendingOrder);
}

// The picker is offered plain keys only: Shift+F5, for example, goes straight to the base window,
// as does any key the picker does not take.
void TF_WlzwKh::keyPressEvent(QKeyEvent* event) {
    // F5 and F9 press the picker's buttons while it is shown; Esc is the picker's own.
    if (event->modifiers() == Qt::NoModifier && khList_->handleKey(event->key())) return;
    BaseWindow::keyPressEvent(event);
}

void TF_WlzwKh::Activate() {
    keepHkmx.clear();
    account_widgets::StartOnFirstTab(cxPage, findChild<QTabWidget*>(QStringLiteral("cxPage2")),
                                     tdate1, tdate2);
    const QDate today = QDate::currentDate();
    RzPanel_Kh->hide();
    // Tab 1's box shows what its list is filtered by: the customer an opener hands over
    // (its code in currentCustomerCode and its name in callerParam, or a name in
    // presetText), otherwise nothing, whatever an earlier opening left there.
    const NameLookup customers = PartnerKind::Customer().lookup();
    // With the tag "spxs1" the handed-over customer wins over presetText. A call tagged "spxs5"
    // does not put its customer here: tab 1 then follows presetText or lists all customers, and
    // the customer goes into tab 5's box further down. presetText brings no code, hence the empty
    // one.
    if (callerTag == QLatin1String("spxs1"))
        TakeHandedOver(khBox(tKhName1), customers, currentCustomerCode, callerParam);
    else if (!presetText.isEmpty())
        TakeHandedOver(khBox(tKhName1), customers, QString(), presetText);
    else
        khBox(tKhName1).clear();
    OpenKhList();
    btnSearch1Click();
    if (callerTag == QLatin1String("spxs5")) {
        // The collections of this month of the caller's customer.
        keepHkmx = QStringLiteral("1");
        // keepHkmx, the period and the customer are all in place before tab 5 comes to the front,
        // so that cxPageChange finds them ready.
        tdate51->setDate(tdate1->date());
        tdate52->setDate(today);
        TakeHandedOver(khBox(tKhName5), customers, currentCustomerCode, callerParam);
        // QTabWidget signals a change only when another page comes to the front. If tab 5 is
        // already there, setCurrentWidget would do nothing, so cxPageChange is called directly.
        if (cxPage->currentWidget() == cxTab5)
            cxPageChange(cxPage->currentIndex());
        else
            cxPage->setCurrentWidget(cxTab5);
    }
    // A preset counts for one opening. Left in place, it would filter the next opening that names
    // no customer.
    presetText.clear();
}

// The one way tab 1's list is read; collecting, deleting and returning come back here too. The
// filter is lifted first, since a leftover one, say for returns only, would hide rows of the new
// result.
void TF_WlzwKh::btnSearch1Click() {
    grid->clearFilter();
    // KhDjSql fills p while it builds the text, so statement and values belong together. It is
    // called in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated: nested in the call below, p could be read while still empty.
    Params p;
    const QString sql =
        KhDjSql(tKhName1->text(), ymd(tdate1->date()), ymd(tdate2->date()), &p, khCode(tKhName1));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDj"), sql, p);
    // Comes after the query was opened: if that throws, the heading still describes the rows read
    // before.
    keepQueried(1, tdate1, tdate2, tKhName1);
    sortList();
    // Chosen after sorting. The explicit setDjDetailList that follows is needed because an empty
    // result, or a row that keeps its position, need not raise the row-changed signal.
    if (grid->rowCount() > 0) grid->setCurrentRow(grid->firstRow());
    setDjDetailList();
    RzPanel_Kh->hide();
}

// Builds a filter expression for the list: field "djh" with "XS" gives djh like '%XS%', and field
// "wfje" with nonZero gives wfje <> 0, where text is ignored. The text goes between the quotes as
// it is, so callers must pass plain text without quotes, as the menus do.
void TF_WlzwKh::filter(const QString& field, const QString& text, bool nonZero) {
    const QString expr =
        nonZero ? QString(field + QStringLiteral(" <> 0"))
                : QString(field + QStringLiteral(" like '%") + text + QStringLiteral("%'"));
    // If the grid does not accept the expression, all rows are shown rather than those of the
    // filter before. The current row may have been filtered out either way, so the pane is filled
    // again.
    if (!grid->setFilterText(expr)) grid->clearFilter();
    setDjDetailList();
}

// Fills the lower pane from the list's current row. Without a row everything is emptied, so no
// bill's details outlive it; a collection shows its number and customer only; other bills show
// warehouse, goods and, if there are any, money rows.
void TF_WlzwKh::setDjDetailList() {
    const int row = grid->currentRow();
    if (row < 0) {
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
        khmsg->clear();
        return;
    }
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    const QString k = n.left(2);
    QString msg = n + QLatin1Char(' ') + grid->value(row, QStringLiteral("kh_name")).toString();
    auto* details = findChild<QTabWidget*>(QStringLiteral("cxPage2"));
    // Each row starts with the money page hidden and the goods page in front. The money page
    // returns at the end only if the bill has money rows; without this reset it would stay visible
    // from the bill before.
    details->setTabVisible(1, false);
    details->setCurrentIndex(0);
    // A collection has neither goods nor a warehouse to show, so both detail queries are emptied
    // instead of keeping the rows of the previously shown bill.
    if (k == QLatin1String("KF")) {
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjList"))->clear();
        F_DataModule->NamedQuery(QStringLiteral("Q_KhDjFk"))->clear();
        khmsg->setText(msg);
        return;
    }
    // Only an "XS" bill sends goods out of a warehouse; for the remaining kinds, such as an "XT"
    // return, the same field names the warehouse that receives them.
    msg += (k == QLatin1String("XS") ? QStringLiteral("  出货仓库：")
                                     : QStringLiteral("  入货仓库："));
    khmsg->setText(msg + grid->value(row, QStringLiteral("ck_name")).toString());
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDjList"), KhDjListSql(), {n});
    Params fk;
    const QString fkSql = KhDjFkSql(n, &fk);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhDjFk"), fkSql, fk);
    account_widgets::PickFirstPayRow(moneyGrid, CustomerSide().payPrefix);
    if (moneyGrid->rowCount() > 0) {
        details->setTabVisible(1, true);
        details->setCurrentIndex(1);
    }
}

void TF_WlzwKh::btn_FuKuanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    // Handed to the collection dialog, which takes them as it opens.
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    currentBillNo.clear();
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    // Made even when the choice dialog comes first, because the warehouse of the row is handed to
    // it in both cases.
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    F_WlzwKh_SK->warehouseName = grid->value(row, QStringLiteral("ck_name")).toString();
    // A collection for this very bill is offered only for a sale that is still owed. Rounding
    // keeps a tiny floating-point remainder from counting as a debt. currentBillNo was emptied
    // above and is set only in this branch, before the dialog opens, so a number from an earlier
    // collection cannot slip in.
    if (n.startsWith(QLatin1String("XS")) &&
        RoundMoney(grid->value(row, QStringLiteral("wfje")).toDouble()) > 0) {
        if (!F_Wlzwkh_Skfs) F_Wlzwkh_Skfs = new TF_Wlzwkh_Skfs();
        F_Wlzwkh_Skfs->rDj->setText(QStringLiteral("为单据") + n + QStringLiteral("收款"));
        F_Wlzwkh_Skfs->rDj->setChecked(true);
        currentBillNo = n;
        ShowModal(F_Wlzwkh_Skfs);
    } else {
        ShowModal(F_WlzwKh_SK);
    }
    // Read again whatever the dialogs returned. The list then starts at its top row, not at the
    // one just worked on.
    btnSearch1Click();
}

void TF_WlzwKh::btn_ChaKanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    if (n.startsWith(QLatin1String("KF"))) {
        collectionVoucher(row).preview(this);
        return;
    }
    // Bills other than collections are shown through a function set from outside; while none is
    // set, the click does nothing.
    if (billPrintDoor) billPrintDoor(n, this);
}

Report TF_WlzwKh::collectionVoucher(int row) const {
    return collectionVoucher(grid, row);
}

// The list may be any grid of this window that has the fields djh, kh_sn, fktype, dnote, u_name,
// a_name and sfje. row must be valid, as it is not checked here.
Report TF_WlzwKh::collectionVoucher(const DataGrid* list, int row) const {
    const QString n = list->value(row, QStringLiteral("djh")).toString();
    // The voucher prints the collection's money, not what is left of it.
    const double je =
        GetFirstValue(QStringLiteral("select kf_je from jxc_khfk where kf_sn=?"), {n}).toDouble();
    // No stored amount converts to 0, and then the row's own sfje is printed. With 500 stored and
    // 200 in the row the voucher says 500; with nothing stored it says 200.
    const double amount =
        RoundMoney(je) != 0 ? je : list->value(row, QStringLiteral("sfje")).toDouble();
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars =
        CollectionVoucherVariables(list->value(row, QStringLiteral("kh_sn")).toString(), n,
                                   list->value(row, QStringLiteral("fktype")).toString(),
                                   list->value(row, QStringLiteral("dnote")).toString(),
                                   list->value(row, QStringLiteral("u_name")).toString(),
                                   list->value(row, QStringLiteral("a_name")).toString(), amount);
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), ReportText(it.value()));
    return report;
}

// The list is read again only if AskDeletion reports a deletion; after a cancel, rows, filter and
// current row stay as they are.
void TF_WlzwKh::btn_DeleClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    if (AskDeletion(F_Wlzwkh_Dele, CustomerSide(), this,
                    grid->value(row, QStringLiteral("djh")).toString(),
                    grid->value(row, QStringLiteral("kh_name")).toString(),
                    grid->value(row, QStringLiteral("yfje")).toDouble(),
                    grid->value(row, QStringLiteral("sfje")).toDouble()))
        btnSearch1Click();
}

void TF_WlzwKh::btn_DeleFkClick() {
    const int billRow = grid->currentRow();
    if (billRow < 0) return;
    // The number is kept as text because the query below reorders the rows and returns to the top,
    // after which billRow would point at some other bill.
    const QString bill = grid->value(billRow, QStringLiteral("djh")).toString();
    if (!AskPaneDeletion(F_Wlzwkh_Dele, CustomerSide(), this, moneyGrid, QStringLiteral("kh_name"),
                         QStringLiteral("开单时的收款随单据一起删除，不能单独删除！")))
        return;
    // The bill stays in front with what is left of its money, ready to be deleted in turn.
    btnSearch1Click();
    // If the bill is no longer in the list, the top row chosen by the query stays in front, with
    // its details already shown.
    if (grid->locate(QStringLiteral("djh"), bill)) setDjDetailList();
}

// Prepares the return of a whole sale. The checks run from cheapest to last resort: the prefix of
// the number, then an earlier return in the database, then whether a return window is connected;
// nothing is changed before all three pass.
void TF_WlzwKh::btn_ZdthClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    if (!n.startsWith(QLatin1String("XS"))) {
        Prompt::Info(
            QStringLiteral("单据") + n + QStringLiteral("不能退货，只有“XS”开头的单据才能退货！"),
            this);
        return;
    }
    // A row in jxc_lsxsd that refers to this sale by gl_djh with ls_th=1 marks it as already
    // returned whole, so any value found stops a second return.
    if (!GetFirstValue(QStringLiteral("select gl_djh from jxc_lsxsd where gl_djh=? and ls_th=1"),
                       {n})
             .isEmpty()) {
        Prompt::Info(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"), this);
        return;
    }
    if (!wholeReturnDoor) {
        Prompt::Info(QStringLiteral("顾客退货窗口尚未接通，不能整单退货！"), this);
        return;
    }
    // The customer goes into the global before wholeReturnDoor is called, so that it is there
    // while the return is being prepared.
    currentCustomerCode = grid->value(row, QStringLiteral("kh_sn")).toString();
    const bool prepared = wholeReturnDoor(n);
    OpenKhList();
    // Opened from the return window, which waits below with the prepared return.
    if (prepared && openMode == QLatin1String("xsth")) {
        reject();
        return;
    }
    // Reached when nothing was prepared, or when this window was not opened from the return
    // window; it then stays open and shows the bills as they are now.
    btnSearch1Click();
}

// Sets the globals before ShowModal because Activate reads them, and empties them once the window
// has closed, so that a later opening does not take over this customer. currentCustomerCode is not
// set here: Activate uses whatever code it holds together with partnerText, so the caller must
// have set it to match.
void ShowCustomerAccounts(const PartnerAccountCall& call) {
    if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
    callerTag = QStringLiteral("spxs1");
    callerParam = call.partnerText;
    openMode = call.openMode;
    ShowModal(F_WlzwKh);
    callerTag.clear();
    callerParam.clear();
    openMode.clear();
}

void TF_WlzwKh::btn_PrinClick() {
    Report report(QStringLiteral("list"));
    // The customer and period the rows were queried for, whatever the boxes show now.
    const ReportHeading& q = queried_[1];
    // A query without a customer text gets the title "所有客户往来账务"; otherwise the text as it was
    // queried stands in front.
    report.setVariable(QStringLiteral("title"),
                       ReportText((q.partner.isEmpty() ? QStringLiteral("所有客户") : q.partner) +
                                  QStringLiteral("往来账务")));
    report.setVariable(QStringLiteral("subtitle"),
                       ReportText(QStringLiteral("统计日期：") + q.period()));
    report.addDataset(QStringLiteral("rows"), grid->printDataset());
    report.preview(this);
}

}  // namespace jxc
