/*
 * Runs the supplier accounts window: a query by period and supplier fills a list of receipts,
 * returns and payments, and the list's current row decides what the goods and payment panes below
 * it show. btnSearch2Click loads the list and setDjDetailList fills the panes. Paying, deleting
 * and returning a whole receipt start from the current row and query again afterwards, so the
 * figures follow the change. The grids read named queries held by F_DataModule, and openers hand
 * over their supplier through shared fields that Activate reads. The window object is kept between
 * openings, so Activate also resets what the last one left.
 */
#include "wlzwghs.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "account_tabs_support.h"
#include "account_widgets.h"
#include "datagrid.h"
#include "datamodule.h"
#include "deletion_dialog.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "partner_list_panel.h"
#include "prompt.h"
#include "report.h"
#include "skins.h"
#include "taken_box_choice.h"
#include "tips.h"
#include "wlzwghs_fk.h"
#include "wlzwghs_logic.h"

namespace jxc {

// Null until an opener first needs the window; later openings show the same object again, with its
// widgets and fields as they were left.
TF_WlzwGhs* F_WlzwGhs = nullptr;
TF_WlzwGhs_Dele* F_WlzwGhs_Dele = nullptr;

namespace {

using account_widgets::button;
using account_widgets::named;

// Year first and fixed width, so these texts sort in the same order as the dates they stand for.
QString ymd(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Asks for the reason before a document is deleted. The labels are created empty and get their
// text from outside the class before the dialog is shown. The text of ldjh is more than display:
// btnOKClick takes the number of the document to delete from it.
TF_WlzwGhs_Dele::TF_WlzwGhs_Dele(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwGhs_Dele"));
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
    auto* lay = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(lTitle);
    head->addWidget(ldjh, 1);
    lay->addLayout(head);
    for (const auto& [caption, label] :
         {std::pair{"供货商名称：", lghs}, std::pair{"应付金额：", lyfje},
          std::pair{"实付金额：", lsfje}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf8(caption)));
        row->addWidget(label, 1);
        lay->addLayout(row);
    }
    lay->addWidget(new QLabel(QStringLiteral("请在下面输入删除原因（原因将存入系统日志）：")));
    lay->addWidget(tnote);
    lay->addWidget(lsm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(buttons, "btnOK", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TF_WlzwGhs_Dele::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog is kept and reused, so without this a reason typed for one document would still stand
// there for the next.
void TF_WlzwGhs_Dele::Activate() {
    tnote->clear();
}

// Deletes whatever number ldjh shows, so that label has to hold the bare document number, with no
// caption or blanks added to it.
void TF_WlzwGhs_Dele::btnOKClick() {
    // The reason is at most 200 characters, as the box takes it.
    const QString reason = tnote->toPlainText().left(200);
    // A DbError shows its message and leaves the dialog open with the reason still in the box.
    // accept() is reached after a deletion that went through, so an accepted dialog means the
    // document is gone.
    try {
        DeleteDocument(SupplierSide(), ldjh->text(), reason);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    ShowTip(QStringLiteral("信息删除成功！"));
    accept();
}

TF_WlzwGhs::TF_WlzwGhs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_WlzwGhs"));
    setWindowTitle(QStringLiteral("往来账务(供货商)"));
    cxPage = named(new QTabWidget, "cxPage");
    auto* tab1 = named(new QWidget, "cxTab1");
    cxPage->addTab(tab1, QStringLiteral("供货商所有单据"));
    auto* buttons = new QHBoxLayout;
    QPushButton* fk = button(buttons, "btn_FuKuan", QStringLiteral("我方付款"));
    QPushButton* ck = button(buttons, "btn_ChaKan", QStringLiteral("查看单据"));
    QPushButton* de = button(buttons, "btn_Dele", QStringLiteral("删除单据"));
    QPushButton* th = button(buttons, "btn_Zdth", QStringLiteral("整单退货"));
    QPushButton* gl = button(buttons, "btn_GuoLv", QStringLiteral("数据过滤"));
    QPushButton* ex = button(buttons, "btn_Export", QStringLiteral("导出"));
    QPushButton* pr = button(buttons, "btn_Prin", QStringLiteral("打印"));
    QPushButton* quit = button(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch();

    // The head: the period with its preset menu, the supplier box with its list, the query.
    const account_tabs::PeriodHead head = account_tabs::MakePeriodHead(
        this,
        {1, QStringLiteral("tdate1"), QStringLiteral("tdate2"), QStringLiteral("tGhsName"),
         QStringLiteral("btnGhs1"), QStringLiteral("btnSearch2"), QStringLiteral("往来时间："),
         QStringLiteral("供货商名称：")},
        [this] { btnSearch2Click(); });
    tdate1 = head.d1;
    tdate2 = head.d2;
    tGhsName = head.box;
    QHBoxLayout* range = head.lay;
    rDate = named(new QRadioButton(QStringLiteral("按日期排序")), "rDate");
    rType = named(new QRadioButton(QStringLiteral("按类型排序")), "rType");
    rDate->setChecked(true);
    range->addWidget(rDate);
    range->addWidget(rType);

    grid = named(new DataGrid, "cxGrid21");
    // The named query is shared by name and may still hold rows from earlier use, so it is emptied
    // before the grid shows it. Later searches reopen the query under the same name, and the grid
    // needs no new model. The two detail grids below are set up the same way.
    F_DataModule->NamedQuery(QStringLiteral("Q_GhsDJ"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_GhsDJ")));
    grid->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 120);
    grid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    grid->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130);
    grid->addColumn(QStringLiteral("zflx"), QStringLiteral("支付类型"), 100);
    for (const auto& [f, c] : {std::pair{"yfje", "应付金额"}, std::pair{"sfje", "实付金额"},
                               std::pair{"wfje", "欠款金额"}, std::pair{"yhje", "优惠金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 90,
                        ColumnKind::Money(2, QStringLiteral("￥,0.00;-￥,0.00")));
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    grid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    grid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    grid->setFooter(1, FooterItem::Count());

    ghsmsg = named(new QLabel, "ghsmsg");
    Skins::setTone(ghsmsg, TextTone::Alert);
    auto* details = named(new QTabWidget, "cxPage2");
    goodsGrid = named(new DataGrid, "cxGrid22");
    F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjList"))->clear();
    goodsGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjList")));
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
    moneyGrid = named(new DataGrid, "cxGrid23");
    F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjFk"))->clear();
    moneyGrid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjFk")));
    moneyGrid->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 120);
    moneyGrid->addColumn(QStringLiteral("rq"), QStringLiteral("日期"), 90);
    moneyGrid->addColumn(QStringLiteral("djh"), QStringLiteral("单号"), 130);
    moneyGrid->addColumn(QStringLiteral("fktype"), QStringLiteral("类型"), 100);
    moneyGrid->addColumn(QStringLiteral("sfje"), QStringLiteral("付款金额"), 90,
                         ColumnKind::Money());
    moneyGrid->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    moneyGrid->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    moneyGrid->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 200);
    moneyGrid->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    moneyGrid->setFooter(1, FooterItem::Count());
    moneyGrid->setFooter(QStringLiteral("sfje"), FooterItem::Sum());
    account_widgets::AddDetailPages(details, goodsGrid, moneyGrid,
                                    QStringLiteral("单据的付款信息"));
    // Every payment of the bill is found in its money pane, also one that paid the bill
    // exactly and so has no row of its own in the list above: it is deleted from there.
    btn_DeleFk = account_widgets::AddPaneDeletion(details, moneyGrid, "btn_DeleFk",
                                                  QStringLiteral("删除付款单"),
                                                  QStringLiteral("删除付款单(&X)"));
    connect(btn_DeleFk, &QPushButton::clicked, this, &TF_WlzwGhs::btn_DeleFkClick);

    auto* t1 = new QVBoxLayout(tab1);
    t1->addLayout(buttons);
    t1->addLayout(range);
    t1->addWidget(grid, 2);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("单据的详细信息：")));
    caption->addWidget(ghsmsg, 1);
    t1->addLayout(caption);
    t1->addWidget(details, 1);
    (new QVBoxLayout(this))->addWidget(cxPage);
    buildTabs();
    buildSupplierLists();
    // The place in this array is the tab index: tGhsName4 stands at 4, the page Activate switches
    // to for payments. Of the six boxes just tGhsName is set above, so the loop has to stay after
    // buildTabs, when the other pointers exist.
    QLineEdit* const boxes[] = {tGhsName, tghsname1, tGhsName3, tGhsName42, tGhsName4, tGhsName6};
    for (int tab = 0; tab < 6; ++tab) ghsBoxes_[tab].attach(boxes[tab]);
    resize(1000, 640);

    // The filters, under the button and in the grid's menu.
    auto* filters = new QMenu(QStringLiteral("单据过滤(&Z)"), this);
    filters->setObjectName(QStringLiteral("PopupMenu_Filter"));
    filters->addAction(QStringLiteral("所有单据(&U)"), this, [this] { filter("djh", {}, false); });
    // The three prefixes are the ones SupplierSide defines: CJ for receipts, CT for purchase
    // returns and GF for payments.
    filters->addAction(QStringLiteral("进货单(&V)"), this, [this] { filter("djh", "CJ", false); });
    filters->addAction(QStringLiteral("退货单(&W)"), this, [this] { filter("djh", "CT", false); });
    filters->addAction(QStringLiteral("付款单(&X)"), this, [this] { filter("djh", "GF", false); });
    filters->addAction(QStringLiteral("欠款单据查询(&Y)"), this,
                       [this] { filter("wfje", {}, true); });
    filters->addAction(QStringLiteral("优惠单据查询(&Z)"), this,
                       [this] { filter("yhje", {}, true); });
    connect(gl, &QPushButton::clicked, this,
            [gl, filters] { filters->popup(gl->mapToGlobal(QPoint(0, gl->height()))); });
    auto* rowMenu = new QMenu(this);
    rowMenu->setObjectName(QStringLiteral("PopupMenu_Row"));
    rowMenu->addAction(QStringLiteral("我方付款(&V)"), this, &TF_WlzwGhs::btn_FuKuanClick);
    QAction* wholeReturn =
        rowMenu->addAction(QStringLiteral("整单退货(&W)"), this, &TF_WlzwGhs::btn_ZdthClick);
    rowMenu->addAction(QStringLiteral("删除单据(&X)"), this, &TF_WlzwGhs::btn_DeleClick);
    rowMenu->addAction(QStringLiteral("查看单据(&Y)"), this, &TF_WlzwGhs::btn_ChaKanClick);
    // addMenu takes no ownership of a menu passed to it. The window stays the parent of filters,
    // so one menu object can serve both the button and this submenu.
    rowMenu->addMenu(filters);
    rowMenu->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { grid->exportToXls(); });
    // The row can change between two openings of the menu, so the entry is enabled or greyed each
    // time it is about to show. The button for the same action stays enabled, which is why
    // btn_ZdthClick tests the prefix again.
    connect(rowMenu, &QMenu::aboutToShow, this, [this, wholeReturn] {
        const int row = grid->currentRow();
        wholeReturn->setEnabled(
            row >= 0 &&
            grid->value(row, QStringLiteral("djh")).toString().startsWith(QLatin1String("CJ")));
    });
    grid->setContextMenu(rowMenu);
    // Sorting the loaded rows: by type ascending or by date descending.
    connect(rType, &QRadioButton::clicked, this, [this] {
        grid->sortByColumn(grid->columnOf(QStringLiteral("zflx")), Qt::AscendingOrder);
    });
    // clicked also fires on a radio button that is already checked, so a second click brings the
    // date order back after the grid has been sorted some other way.
    connect(rDate, &QRadioButton::clicked, this, [this] {
        grid->sortByColumn(grid->columnOf(QStringLiteral("rq")), Qt::DescendingOrder);
    });

    connect(fk, &QPushButton::clicked, this, &TF_WlzwGhs::btn_FuKuanClick);
    connect(ck, &QPushButton::clicked, this, &TF_WlzwGhs::btn_ChaKanClick);
    connect(de, &QPushButton::clicked, this, &TF_WlzwGhs::btn_DeleClick);
    connect(th, &QPushButton::clicked, this, &TF_WlzwGhs::btn_ZdthClick);
    connect(ex, &QPushButton::clicked, this, [this] {
        if (grid->rowCount() > 0) grid->exportToXls();
    });
    connect(pr, &QPushButton::clicked, this, &TF_WlzwGhs::btn_PrinClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Typing shows the supplier list filtered by the text; its button shows it as it was.
    connect(tGhsName, &QLineEdit::textEdited, this,
            [this](const QString& text) { ghsList_->showFiltered(tGhsName, text.trimmed()); });
    connect(head.list, &QPushButton::clicked, this, [this] { ghsList_->showAsItWas(tGhsName); });
    connect(grid, &DataGrid::rowActivated, this, &TF_WlzwGhs::btn_ChaKanClick);
    // The pane follows the list's current row, moved by mouse or keys.
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { setDjDetailList(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { searchActiveTab(); });
}

void TF_WlzwGhs::Activate() {
    keepHkmx.clear();
    account_widgets::StartOnFirstTab(cxPage, findChild<QTabWidget*>(QStringLiteral("cxPage2")),
                                     tdate1, tdate2);
    // Tab 1's box shows what its list is filtered by: the supplier an opener hands over
    // (its code in currentSupplierCode and its name in callerParam, or a name in
    // presetText), otherwise nothing, whatever an earlier opening left there.
    const NameLookup suppliers = PartnerKind::Supplier().lookup();
    if (callerTag == QLatin1String("cgjh1"))
        TakeHandedOver(ghsBox(tGhsName), suppliers, currentSupplierCode, callerParam);
    else if (!presetText.isEmpty())
        TakeHandedOver(ghsBox(tGhsName), suppliers, QString(), presetText);
    else
        ghsBox(tGhsName).clear();
    // The query reads the two date boxes and tGhsName, so it runs after both have been prepared
    // for this opening. presetText is cleared once it has been used, or the next opening would
    // start with the same supplier.
    btnSearch2Click();
    presetText.clear();
    OpenGhsList();
    // Opened from a purchase window for our payments to its supplier.
    if (callerTag == QLatin1String("cgjh5")) {
        // The first tab has been queried by now, and this moves on to the payments page. The box
        // takes the supplier before btnCx4Click runs, so that the search starts with it in place.
        cxPage->setCurrentIndex(4);
        TakeHandedOver(ghsBox(tGhsName4), suppliers, currentSupplierCode, callerParam);
        btnCx4Click();
    }
}

// Opens the window on its payments page. The tag and the name are set before ShowModal because
// Activate reads them while the window opens, and they are cleared once it closes so that a later
// opening from elsewhere is not taken for this one. currentSupplierCode is not set here: Activate
// uses it together with the name, so the caller has to set it beforehand.
void TF_WlzwGhs::openPaymentsFromBillWindow(const QString& supplierText) {
    callerTag = QStringLiteral("cgjh5");
    callerParam = supplierText.trimmed();
    if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
    ShowModal(F_WlzwGhs);
    callerTag.clear();
    callerParam.clear();
    OpenGhsList();
}

// Opens the window on its first tab with the supplier in the box. The tag is the same for the
// purchase and the return window; openMode alone tells them apart, and btn_ZdthClick reads it to
// decide whether to close this window after preparing a return. All three fields are cleared when
// the window closes.
void TF_WlzwGhs::openFromBillWindow(const QString& supplierText, bool fromReturnWindow) {
    callerTag = QStringLiteral("cgjh1");
    callerParam = supplierText.trimmed();
    if (fromReturnWindow) openMode = QStringLiteral("cgth");
    if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
    ShowModal(F_WlzwGhs);
    callerTag.clear();
    callerParam.clear();
    openMode.clear();
    OpenGhsList();
}

void TF_WlzwGhs::btnSearch2Click() {
    ghsList_->hide();
    ghsList1_->hide();
    // A filter left from the previous rows would go on hiding part of the new result.
    grid->clearFilter();
    Params p;
    // The SQL is built in its own statement because GhsDjSql fills p as it runs. Inside the call
    // below, p could be copied before it was filled, since C++ leaves the order of arguments open.
    const QString sql =
        GhsDjSql(tGhsName->text(), ymd(tdate1->date()), ymd(tdate2->date()), &p, ghsCode(tGhsName));
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsDJ"), sql, p);
    keepQueried(0, tdate1->date(), tdate2->date(), tGhsName->text());
    if (grid->rowCount() > 0) grid->setCurrentRow(grid->firstRow());
    // Called directly because the row signal may not come: the list can be empty, or the first row
    // can have the same index as before although it now holds another document.
    setDjDetailList();
}

// Builds the filter from its arguments: "djh" with "CJ" gives djh like '%CJ%', an empty text gives
// djh like '%%', which lets every number through, and nonZero turns "wfje" into wfje <> 0. An
// expression the grid does not accept removes the filter, so the full list shows. The panes are
// filled again because the current row may have changed.
void TF_WlzwGhs::filter(const QString& field, const QString& text, bool nonZero) {
    const QString expr =
        nonZero ? QString(field + QStringLiteral(" <> 0"))
                : QString(field + QStringLiteral(" like '%") + text + QStringLiteral("%'"));
    if (!grid->setFilterText(expr)) grid->clearFilter();
    setDjDetailList();
}

// Remembers the period and supplier a tab was queried with, under the tab's index. Searches call
// it with the values they have just used, so a printout keeps the heading of its rows even after
// the boxes are edited.
void TF_WlzwGhs::keepQueried(int tab, const QDate& from, const QDate& to, const QString& supplier) {
    queried_[tab] = ReportHeading::OfPeriod(ymd(from), ymd(to));
    queried_[tab].partner = supplier.trimmed();
}

// Fills the caption and both panes for the current row, by the first two letters of its number.
// Without a row everything is emptied. A payment (GF) gets its caption but empty panes, since it
// has no goods lines and is itself the payment. Other documents load their goods lines and their
// payments.
void TF_WlzwGhs::setDjDetailList() {
    ghsmsg->clear();
    const auto clearLines = [] {
        F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjList"))->clear();
    };
    const int row = grid->currentRow();
    if (row < 0) {
        clearLines();
        F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjFk"))->clear();
        return;
    }
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    const QString k = n.left(2);
    QString msg = n + QLatin1Char(' ') + grid->value(row, QStringLiteral("ghs_name")).toString();
    if (k == QLatin1String("CJ") || k == QLatin1String("CT"))
        msg += (k == QLatin1String("CJ") ? QStringLiteral("  出货仓库：")
                                         : QStringLiteral("  入货仓库：")) +
               grid->value(row, QStringLiteral("ck_name")).toString();
    ghsmsg->setText(msg);
    if (k == QLatin1String("GF")) {
        clearLines();
        F_DataModule->NamedQuery(QStringLiteral("Q_GhsDjFk"))->clear();
        return;
    }
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsDjList"), GhsDjListSql(), {n});
    Params fk;
    const QString fkSql = GhsDjFkSql(n, &fk);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsDjFk"), fkSql, fk);
    // The pane can also list money paid when the bill was made, which cannot be deleted by itself.
    // Starting on a row with the payment prefix puts btn_DeleFk on one it can delete, if there is
    // one.
    account_widgets::PickFirstPayRow(moneyGrid, SupplierSide().payPrefix);
}

// Reads the row by field name, not by visible column: ghs_sn and ck_name have no column in the
// grid, so the list's query has to keep returning them.
SupplierPrintRow TF_WlzwGhs::printRow(int row) const {
    SupplierPrintRow r;
    r.ghsSn = grid->value(row, QStringLiteral("ghs_sn")).toString();
    r.number = grid->value(row, QStringLiteral("djh")).toString();
    r.warehouse = grid->value(row, QStringLiteral("ck_name")).toString();
    r.date = grid->value(row, QStringLiteral("rq")).toString();
    r.note = grid->value(row, QStringLiteral("dnote")).toString();
    r.handler = grid->value(row, QStringLiteral("u_name")).toString();
    r.operatorName = grid->value(row, QStringLiteral("a_name")).toString();
    r.kind = grid->value(row, QStringLiteral("zflx")).toString();
    r.due = grid->value(row, QStringLiteral("yfje")).toDouble();
    r.paid = grid->value(row, QStringLiteral("sfje")).toDouble();
    return r;
}

// Pays the supplier of the current row. A receipt with an amount still open goes to F_WlzwGhs_FK1,
// with its number in currentBillNo; other rows go straight to the general payment dialog with that
// number empty. The open amount is rounded before the test, so a tiny floating-point remainder
// does not count as a debt.
void TF_WlzwGhs::btn_FuKuanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    // Handed to the payment dialog, which takes them as it opens.
    currentSupplierCode = grid->value(row, QStringLiteral("ghs_sn")).toString();
    currentBillNo.clear();
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    // Created even when F_WlzwGhs_FK1 is shown, because the warehouse of the row is stored in this
    // dialog in both cases.
    if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
    F_WlzwGhs_FuKuan->warehouseName = grid->value(row, QStringLiteral("ck_name")).toString();
    F_WlzwGhs_FuKuan->warehouseSn = grid->value(row, QStringLiteral("ck_sn")).toString();
    if (n.startsWith(QLatin1String("CJ")) &&
        RoundMoney(grid->value(row, QStringLiteral("wfje")).toDouble()) > 0) {
        if (!F_WlzwGhs_FK1) F_WlzwGhs_FK1 = new TF_WlzwGhs_FK1();
        F_WlzwGhs_FK1->rFk->setText(QStringLiteral("为单据") + n + QStringLiteral("付款"));
        currentBillNo = n;
        ShowModal(F_WlzwGhs_FK1);
    } else {
        ShowModal(F_WlzwGhs_FuKuan);
    }
    // Runs however the dialog was closed, so the list also shows a payment that was saved before
    // the user left it.
    OpenGhsList();
    btnSearch2Click();
}

void TF_WlzwGhs::btn_ChaKanClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    previewDocument(printRow(row));
}

// Shows a payment with the voucher report here and passes other documents to billPreviewDoor, a
// function set from outside. While that is unset the user gets a message. A row that yields no
// print variables ends quietly.
void TF_WlzwGhs::previewDocument(const SupplierPrintRow& r) {
    const QMap<QString, QString> vars = SupplierPrintVariables(r);
    if (vars.isEmpty()) return;
    if (r.number.startsWith(QLatin1String("GF"))) {
        Report report(QStringLiteral("voucher"));
        for (auto it = vars.begin(); it != vars.end(); ++it)
            report.setVariable(it.key(), ReportText(it.value()));
        report.preview(this);
        return;
    }
    if (!billPreviewDoor) {
        Prompt::Info(QStringLiteral("单据打印尚未接通！"), this);
        return;
    }
    billPreviewDoor(r.number, vars, this);
}

void TF_WlzwGhs::btn_DeleClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    // The list is queried again just when AskDeletion reports true. After a cancelled deletion the
    // row, the filter and the panes stay as they are, which a new search would reset.
    if (AskDeletion(F_WlzwGhs_Dele, SupplierSide(), this,
                    grid->value(row, QStringLiteral("djh")).toString(),
                    grid->value(row, QStringLiteral("ghs_name")).toString(),
                    grid->value(row, QStringLiteral("yfje")).toDouble(),
                    grid->value(row, QStringLiteral("sfje")).toDouble()))
        btnSearch2Click();
}

// Deletes the payment chosen in the lower pane. The bill number is taken first because the search
// that follows reloads the rows and moves to the first one, so the old row index would no longer
// point at the bill.
void TF_WlzwGhs::btn_DeleFkClick() {
    const int billRow = grid->currentRow();
    if (billRow < 0) return;
    const QString bill = grid->value(billRow, QStringLiteral("djh")).toString();
    if (!AskPaneDeletion(F_WlzwGhs_Dele, SupplierSide(), this, moneyGrid,
                         QStringLiteral("ghs_name"),
                         QStringLiteral("开单时的付款随单据一起删除，不能单独删除！")))
        return;
    // The bill stays in front with what is left of its money, ready to be deleted in turn.
    btnSearch2Click();
    // If the bill is no longer in the list, the first row chosen by the search stays current. The
    // panes are filled directly because locate may land on the row that is already current, which
    // sends no signal.
    if (grid->locate(QStringLiteral("djh"), bill)) setDjDetailList();
}

// Prepares the return of a whole receipt. The tests run from cheap to costly: the prefix of the
// number, then the flag in the database, then whether wholeReturnDoor is set. The supplier code is
// stored before the door is called, so it is in place when the return window opens.
void TF_WlzwGhs::btn_ZdthClick() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString n = grid->value(row, QStringLiteral("djh")).toString();
    if (!n.startsWith(QLatin1String("CJ"))) {
        Prompt::Info(
            QStringLiteral("单据") + n + QStringLiteral("不能退货，只有“CJ”开头的单据才能退货！"),
            this);
        return;
    }
    // The condition j_th=1 lets the number come back just for a receipt already returned, so an
    // empty value means it may go on. The database is asked because the listed rows may be older
    // than the last return.
    if (!GetFirstValue(QStringLiteral("select j_sn from jxc_jhd where j_sn=? and j_th=1"), {n})
             .isEmpty()) {
        Prompt::Info(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"), this);
        return;
    }
    if (!wholeReturnDoor) {
        Prompt::Info(QStringLiteral("采购退货窗口尚未接通，不能整单退货！"), this);
        return;
    }
    currentSupplierCode = grid->value(row, QStringLiteral("ghs_sn")).toString();
    // Opened from the return window: that window, still open, shows the prepared return
    // once this one closes.
    const bool fromReturnWindow = openMode == QLatin1String("cgth");
    // A false result means no return was prepared, so the list is left alone.
    if (!wholeReturnDoor(n, fromReturnWindow)) return;
    if (fromReturnWindow) {
        reject();
        return;
    }
    OpenGhsList();
    btnSearch2Click();
}

// Prints the listed rows; an empty list prints nothing. queried_[0] is the entry btnSearch2Click
// writes, so the heading and the rows come from the same search.
void TF_WlzwGhs::btn_PrinClick() {
    if (grid->rowCount() == 0) return;
    Report report(QStringLiteral("list"));
    report.setVariable(QStringLiteral("title"), QStringLiteral("'供货商往来账务'"));
    // The period the rows were queried for, whatever the boxes show now.
    report.setVariable(QStringLiteral("subtitle"),
                       ReportText(QStringLiteral("统计日期：") + queried_[0].period()));
    report.addDataset(QStringLiteral("rows"), grid->printDataset());
    report.preview(this);
}

}  // namespace jxc
