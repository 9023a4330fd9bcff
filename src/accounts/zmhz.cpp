/*
 * One grid shows the payable or receivable, paid, discount and open amounts of suppliers and
 * customers together, narrowed by a type tree, a region, a search text and a box for the barred
 * ones. Each search runs through btnSearchClick, which turns the state of these controls into a
 * filter and that into the statement of Q_Zmhz. From the current row the menus open the partner's
 * card or another window, which gets its partner and purpose through shared globals set before it
 * is shown. A panel below saves a quick reminder for a goods item or passes its entries to the
 * full reminder dialog.
 */
#include "zmhz.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "cgth_ghs.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goods7_panel.h"
#include "keyedcombo.h"
#include "modal.h"
#include "panel_over.h"
#include "prompt.h"
#include "report.h"
#include "sjtxgl.h"
#include "skins.h"
#include "taken_box_choice.h"

namespace jxc {

TF_Zmhz* F_Zmhz = nullptr;

namespace {

using account_widgets::button;
using account_widgets::named;

// The tree items keep their ZmhzNode as an int under this role; buildTree writes it and filter()
// reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;

const QString kShowPanel = QStringLiteral("显示添加商品事件提醒的面板(&Z)");
const QString kHidePanel = QStringLiteral("隐藏添加商品事件提醒的面板(&Z)");

}  // namespace

TF_Zmhz::TF_Zmhz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Zmhz"));
    setWindowTitle(QStringLiteral("供货商、客户账目汇总"));

    auto* top = new QHBoxLayout;
    QPushButton* quit = button(top, "btnExit", QStringLiteral("退出"));
    QPushButton* exportButton = button(top, "btnExport", QStringLiteral("导出"));
    QPushButton* print = button(top, "btnPrint", QStringLiteral("打印"));
    top->addStretch();

    auto* left = new QGroupBox(QStringLiteral("供货商及客户分类选择"));
    // Narrow beside the grid, so that all its columns show at the window's size.
    left->setMaximumWidth(200);
    treeView = named(new QTreeWidget, "treeView");
    treeView->setHeaderHidden(true);
    btnDisp = named(new QPushButton(QStringLiteral("添加商品事件提醒")), "btnDisp");
    auto* leftLay = new QVBoxLayout(left);
    leftLay->addWidget(treeView, 1);
    leftLay->addWidget(btnDisp);

    comZone = named(new QComboBox, "comZone");
    tname = named(new QLineEdit, "tname");
    tname->setPlaceholderText(QStringLiteral("回车键开始查询"));
    tname->setToolTip(QStringLiteral("回车键开始查询"));
    // Characters 33 to 47, 63 and 64 are not taken.
    tname->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tname));
    cForbid = named(new QCheckBox(QStringLiteral("显示禁用的供货商、客户")), "cForbid");
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("所属地区：")));
    search->addWidget(comZone);
    search->addWidget(new QLabel(QStringLiteral("输入供货商、客户信息查询：")));
    search->addWidget(tname, 1);
    QPushButton* query = button(search, "btnSearch", QStringLiteral("查询"));
    search->addWidget(cForbid);

    grid = named(new DataGrid, "cxGrid");
    // The query is emptied before the grid takes it, so rows of an earlier use do not show up
    // before the first search.
    F_DataModule->NamedQuery(QStringLiteral("Q_Zmhz"))->clear();
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Zmhz")));
    // The rows also carry gksn and dsort, which have no column but are read by name from the
    // current row. The statement must keep supplying them, or the menus and the windows opened
    // from here lose their partner.
    grid->addColumn(QStringLiteral("ghskh"), QStringLiteral("供货商/客户名称"), 160);
    grid->addColumn(QStringLiteral("lxname"), QStringLiteral("类型"), 90);
    grid->addColumn(QStringLiteral("zname"), QStringLiteral("所属地区"), 90);
    grid->addColumn(QStringLiteral("dforbid"), QStringLiteral("禁用"), 50, ColumnKind::Integer());
    // The captions are narrow literals with Chinese text and need fromUtf8; the field names are
    // plain ASCII, so QLatin1String is enough for them.
    for (const auto& [f, c] : {std::pair{"yfje", "应付/收金额"}, std::pair{"sfje", "实付/收金额"},
                               std::pair{"yhje", "优惠金额"}, std::pair{"wfje", "未付金额"}}) {
        grid->addColumn(QLatin1String(f), QString::fromUtf8(c), 100,
                        ColumnKind::Money(2, QStringLiteral("￥,0.00;-￥,0.00")));
        grid->setFooter(QLatin1String(f), FooterItem::Sum());
    }
    grid->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));

    // The reminder panel.
    remindPanel = named(new QGroupBox(QStringLiteral("添加商品事件提醒")), "PanelRemind");
    tKey = named(new QLineEdit, "tKey");
    // goodsBox_ keeps the code of the goods item taken into tKey. Clearing and taking go through
    // it and not through tKey directly, so that text and code stay together.
    goodsBox_.attach(tKey);
    auto* goodsButton = named(new QPushButton(QStringLiteral("...")), "btnGoods");
    tdate = named(new QDateEdit, "tdate");
    tdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    tdate->setCalendarPopup(true);
    auto* todayButton = named(new QPushButton(QStringLiteral("今天")), "btnToday");
    tnote = named(new QLineEdit, "tnote");
    // Two rows, so that each box shows its whole text at the window's size: the goods
    // and the date above, the reminder text with the buttons below.
    tdate->setMinimumWidth(tdate->sizeHint().width());
    // Room for 16 Chinese characters, measured in the box's own font, and for 24 in the reminder
    // text below.
    tKey->setMinimumWidth(tKey->fontMetrics().horizontalAdvance(QString(16, QChar(0x80A5))));
    tnote->setMinimumWidth(tnote->fontMetrics().horizontalAdvance(QString(24, QChar(0x80A5))));
    auto* panelGrid = new QGridLayout(remindPanel);
    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(tKey, 1);
    goodsRow->addWidget(goodsButton);
    goodsRow->addWidget(new QLabel(QStringLiteral("提醒时间：")));
    goodsRow->addWidget(tdate);
    goodsRow->addWidget(todayButton);
    panelGrid->addWidget(new QLabel(QStringLiteral("商品：")), 0, 0);
    panelGrid->addLayout(goodsRow, 0, 1);
    auto* panelLay = new QHBoxLayout;
    panelLay->addWidget(tnote, 1);
    QPushButton* save = button(panelLay, "btnSave", QStringLiteral("保存"));
    QPushButton* panelMenuButton = button(panelLay, "btnPanelMenu", QStringLiteral("▼"));
    QPushButton* closePanel = button(panelLay, "btnClosePanel", QStringLiteral("×"));
    panelGrid->addWidget(new QLabel(QStringLiteral("提醒内容：")), 1, 0);
    panelGrid->addLayout(panelLay, 1, 1);
    // The list is a child of the window and is placed in no layout, so showing it does not push
    // the other widgets aside.
    goodsPanel = new GoodsListPanel(this);

    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(grid, 1);
    right->addWidget(remindPanel);
    // The goods list hangs over the window from the reminder's goods box; near the bottom of
    // the window it opens above the box.
    (new PanelOver(goodsPanel, this, PanelSide::Below, tKey))
        ->setExitButton(goodsPanel->exitButton);
    auto* body = new QHBoxLayout;
    body->addWidget(left);
    body->addLayout(right, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(body, 1);
    resize(1100, 640);

    // Pop-up menus of the grid, one per partner kind.
    supplierMenu = named(new QMenu(this), "PopupMenu1");
    customerMenu = named(new QMenu(this), "PopupMenu2");
    // Adds an entry and ties its slot to the window's lifetime: with this as context, the
    // connection ends when the window is destroyed.
    auto entry = [this](QMenu* m, const QString& text, auto slot) {
        QAction* a = m->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    entry(supplierMenu, QStringLiteral("供货商详细信息(&T)"), [this] { openPartnerCard(); });
    // The first argument is the class name looked up through windowDoor, the second the tag left
    // in callerTag. One class serves several entries: TF_WlzwGhs is opened with cgjh1 here and
    // with cgjh5 by the next entry.
    entry(supplierMenu, QStringLiteral("供货商往来账务(&U)"),
          [this] { openPartnerWindow(QStringLiteral("TF_WlzwGhs"), QStringLiteral("cgjh1")); });
    entry(supplierMenu, QStringLiteral("我方付款明细(&V)"),
          [this] { openPartnerWindow(QStringLiteral("TF_WlzwGhs"), QStringLiteral("cgjh5")); });
    entry(supplierMenu, QStringLiteral("进货信息查询(&W)"),
          [this] { openPartnerWindow(QStringLiteral("TF_Cgth_Zdth"), QStringLiteral("cgjh")); });
    entry(supplierMenu, QStringLiteral("退货信息查询(&X)"),
          [this] { openPartnerWindow(QStringLiteral("TF_Cgth"), QStringLiteral("cgjh")); });
    entry(customerMenu, QStringLiteral("客户详细信息(&T)"), [this] { openPartnerCard(); });
    entry(customerMenu, QStringLiteral("客户往来账务(&U)"),
          [this] { openPartnerWindow(QStringLiteral("TF_WlzwKh"), QStringLiteral("spxs1")); });
    entry(customerMenu, QStringLiteral("客户回款明细(&V)"),
          [this] { openPartnerWindow(QStringLiteral("TF_WlzwKh"), QStringLiteral("spxs5")); });
    entry(customerMenu, QStringLiteral("消费信息查询(&W)"),
          [this] { openPartnerWindow(QStringLiteral("TF_Xsdjcx"), QStringLiteral("spxs")); });
    entry(customerMenu, QStringLiteral("退货信息查询(&X)"),
          [this] { openPartnerWindow(QStringLiteral("TF_Xsth"), QStringLiteral("spxs")); });
    // These three actions belong to the window and are put into both menus, so one connection and
    // one change of text or state serves the two.
    auto* printAction = new QAction(QStringLiteral("打印(&Y)"), this);
    auto* exportAction = new QAction(QStringLiteral("导出到Excel表格(&E)"), this);
    panelAction = new QAction(kShowPanel, this);
    for (QMenu* m : {supplierMenu, customerMenu}) {
        m->addSeparator();
        m->addAction(printAction);
        m->addAction(exportAction);
        m->addSeparator();
        m->addAction(panelAction);
    }
    connect(printAction, &QAction::triggered, this, &TF_Zmhz::btnPrintClick);
    connect(exportAction, &QAction::triggered, this, &TF_Zmhz::btnExportClick);
    // isHidden tells whether the panel itself was hidden; isVisible would also be false whenever
    // the window is not on screen.
    connect(panelAction, &QAction::triggered, this,
            [this] { showRemindPanel(remindPanel->isHidden()); });
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the position comes in viewport coordinates, so it is mapped from the
    // viewport; mapping from the view would shift the menu by its headers.
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        prepareMenu()->popup(grid->view()->viewport()->mapToGlobal(p));
    });
    panelMenu = named(new QMenu(this), "PopupMenu3");
    panelMenu->addAction(QStringLiteral("隐藏商品提醒添加窗(&Y)"), this,
                         [this] { showRemindPanel(false); });
    panelMenu->addAction(QStringLiteral("显示商品提醒的详细设置(&Z)"), this,
                         &TF_Zmhz::showReminderDialog);

    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportButton, &QPushButton::clicked, this, &TF_Zmhz::btnExportClick);
    connect(print, &QPushButton::clicked, this, &TF_Zmhz::btnPrintClick);
    connect(query, &QPushButton::clicked, this, &TF_Zmhz::btnSearchClick);
    connect(tname, &QLineEdit::returnPressed, this, &TF_Zmhz::btnSearchClick);
    // Resetting the box in Activate fires this signal too. Without the flag a query would run
    // there before the tree is rebuilt, followed by the one Activate runs itself.
    connect(cForbid, &QCheckBox::toggled, this, [this] {
        if (!activating_) btnSearchClick();
    });
    // Filling the list and choosing its first entry change the index, so the same flag holds back
    // the searches during Activate.
    connect(comZone, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating_) btnSearchClick();
    });
    // Only a click searches, also one on the node already current, which refreshes the rows.
    // Moving through the tree with the keys just marks the node; the next search then uses it.
    connect(treeView, &QTreeWidget::itemClicked, this, [this] { btnSearchClick(); });
    connect(treeView, &QTreeWidget::currentItemChanged, this, [this] { markSelectedNode(); });
    connect(grid, &DataGrid::rowActivated, this, [this] {
        if (grid->rowCount() > 0) openPartnerCard();
    });
    connect(btnDisp, &QPushButton::clicked, this, [this] { showRemindPanel(true); });
    connect(closePanel, &QPushButton::clicked, this, [this] { showRemindPanel(false); });
    // The menu opens at the lower left corner of its button.
    connect(panelMenuButton, &QPushButton::clicked, this, [this, panelMenuButton] {
        panelMenu->popup(panelMenuButton->mapToGlobal(QPoint(0, panelMenuButton->height())));
    });
    connect(todayButton, &QPushButton::clicked, this,
            [this] { tdate->setDate(QDate::currentDate()); });
    connect(save, &QPushButton::clicked, this, &TF_Zmhz::btnSaveClick);
    // The button opens the whole list, while typing in the box narrows it to the text.
    connect(goodsButton, &QPushButton::clicked, this, [this] {
        goodsPanel->open();
        goodsPanel->show();
    });
    // textEdited is sent for the user's typing only. With textChanged, a name written into the box
    // by code would filter and show the list again.
    connect(tKey, &QLineEdit::textEdited, this, [this](const QString& text) {
        goodsPanel->filterBy(text);
        goodsPanel->show();
    });
    connect(goodsPanel, &GoodsListPanel::taken, this,
            [this](const QString& sn, const QString& name) { goodsBox_.take(sn, name); });
}

// Puts the window back to its starting state at each opening. The flag spans all the resets, so
// that the single search at the end replaces those the controls would start.
void TF_Zmhz::Activate() {
    activating_ = true;
    tname->clear();
    goodsBox_.clear();
    tnote->clear();
    btnDisp->show();
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods7"), Goods7Sql());
    tdate->setDate(QDate::currentDate());
    remindPanel->hide();
    goodsPanel->hide();
    // The first entry stands for all regions and is no region name; filter() therefore leaves the
    // region empty at index 0.
    FillKeyedCombo(comZone, QStringLiteral("jxc_zone"), QStringLiteral("z_name"),
                   QStringLiteral("z_sn"), QStringLiteral("id"), QStringLiteral("所有地区"));
    comZone->setCurrentIndex(0);
    cForbid->setChecked(false);
    // The tree must stand before the search, because filter() reads its current node.
    buildTree();
    btnSearchClick();
    activating_ = false;
}

// Rebuilt at each opening, so types added or renamed meanwhile appear.
void TF_Zmhz::buildTree() {
    treeView->clear();
    auto* root = new QTreeWidgetItem(treeView, {QStringLiteral("所有供货商、客户")});
    root->setData(0, kNodeRole, int(ZmhzNode::All));
    auto* suppliers = new QTreeWidgetItem(root, {QStringLiteral("所有供货商分类")});
    suppliers->setData(0, kNodeRole, int(ZmhzNode::Suppliers));
    // The text of a type node is itself the search value: filter() passes it on as typeName.
    // Anything added to it, such as a count, would end up in the filter.
    for (const QString& t : ZmhzSupplierTypes())
        (new QTreeWidgetItem(suppliers, {t}))->setData(0, kNodeRole, int(ZmhzNode::Type));
    auto* customers = new QTreeWidgetItem(root, {QStringLiteral("所有客户分类")});
    customers->setData(0, kNodeRole, int(ZmhzNode::Customers));
    for (const QString& t : ZmhzCustomerTypes())
        (new QTreeWidgetItem(customers, {t}))->setData(0, kNodeRole, int(ZmhzNode::Type));
    treeView->expandAll();
    // With the root current the first search covers suppliers and customers alike. Setting it here
    // starts no query, as only a click on an item does.
    treeView->setCurrentItem(root);
    markSelectedNode();
}

// Goes through every node and not just the two concerned, since the node marked before is not
// remembered. With no current item all nodes return to plain text.
void TF_Zmhz::markSelectedNode() {
    QTreeWidgetItem* current = treeView->currentItem();
    for (QTreeWidgetItemIterator it(treeView); *it; ++it) {
        QFont f = (*it)->font(0);
        f.setBold(*it == current);
        (*it)->setFont(0, f);
        // The other nodes take the skin's text colour (a dark skin draws light text).
        (*it)->setData(
            0, Qt::ForegroundRole,
            *it == current ? QVariant(QBrush(Skins::toneColour(TextTone::Alert))) : QVariant());
    }
}

// Collects the controls' state without changing anything. With zone index 0 and the supplier root
// chosen, region and typeName stay unset and only the node narrows the rows; typeName is filled
// for a type node alone. Without a current item the node keeps the default of ZmhzFilter.
ZmhzFilter TF_Zmhz::filter() const {
    ZmhzFilter f;
    f.text = tname->text();
    if (comZone->currentIndex() > 0) f.region = comZone->currentText();
    f.showBarred = cForbid->isChecked();
    if (const QTreeWidgetItem* node = treeView->currentItem()) {
        f.node = ZmhzNode(node->data(0, kNodeRole).toInt());
        if (f.node == ZmhzNode::Type) f.typeName = node->text(0);
    }
    return f;
}

void TF_Zmhz::btnSearchClick() {
    Params p;
    // The statement and its bound values are built in one call and must be passed on together, as
    // the values belong to the placeholders of just this filter.
    const QString sql = ZmhzSql(filter(), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Zmhz"), sql, p);
    // Makes a row current at once, so that the menus and the card have a partner to work on
    // without a click.
    if (grid->rowCount() > 0) grid->setCurrentRow(grid->firstRow());
}

// Sets up both menus and returns the one for the current row: dsort 1 is a supplier, any other
// value a customer, the same test as in openPartnerCard and openPartnerWindow. An empty grid gets
// the customer menu with its entries disabled, except the one that shows or hides the panel.
QMenu* TF_Zmhz::prepareMenu() {
    const bool rows = grid->rowCount() > 0;
    for (QMenu* m : {supplierMenu, customerMenu})
        for (QAction* a : m->actions())
            if (a != panelAction && !a->isSeparator()) a->setEnabled(rows);
    panelAction->setText(remindPanel->isHidden() ? kShowPanel : kHidePanel);
    const int row = grid->currentRow();
    const bool supplier = row >= 0 && grid->value(row, QStringLiteral("dsort")).toInt() == 1;
    return supplier ? supplierMenu : customerMenu;
}

// The card is told only the kind of partner, so the code has to stand in the matching global
// before the call. The global of the other kind is left as it was.
void TF_Zmhz::openPartnerCard() {
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString code = grid->value(row, QStringLiteral("gksn")).toString();
    if (grid->value(row, QStringLiteral("dsort")).toInt() == 1) {
        currentSupplierCode = code;
        ShowPartnerInfoCard(QStringLiteral("ghs"));
    } else {
        currentCustomerCode = code;
        ShowPartnerInfoCard(QStringLiteral("kh"));
    }
}

void TF_Zmhz::openPartnerWindow(const QString& className, const QString& tag) {
    const int row = grid->currentRow();
    if (row < 0) return;
    // An unset door and a door without such a window both end in the message. This is settled
    // before any global is changed, so a refused opening leaves no tag behind.
    QDialog* w = windowDoor ? windowDoor(className) : nullptr;
    if (!w) {
        Prompt::Info(QStringLiteral("该窗口尚未接通！"), this);
        return;
    }
    callerTag = tag;
    callerParam = grid->value(row, QStringLiteral("ghskh")).toString();
    // The row's partner code goes with its name, so the window shows that partner taken.
    const QString code = grid->value(row, QStringLiteral("gksn")).toString();
    if (grid->value(row, QStringLiteral("dsort")).toInt() == 1)
        currentSupplierCode = code;
    else
        currentCustomerCode = code;
    // ShowModal returns when the window is closed, so the tag and the name hold for just that time
    // and cannot reach a window opened later another way. The partner code stays set.
    ShowModal(w);
    callerTag.clear();
    callerParam.clear();
}

void TF_Zmhz::btnPrintClick() {
    Report report(QStringLiteral("zmhz"));
    // The paper is titled as the window.
    report.setVariable(QStringLiteral("title"), ReportText(windowTitle()));
    report.setVariable(QStringLiteral("aName"), ReportText(curAdminName));
    // The rows come from the grid and not from a new query: the paper shows the last search, even
    // if the text box was changed since.
    report.addDataset(QStringLiteral("rows"), grid->printDataset());
    report.preview(this);
}

void TF_Zmhz::btnExportClick() {
    grid->exportToXls();
}

// The panel and the button that opens it take turns. The goods list hangs over the window and is
// no part of the panel, so hiding the panel must hide it separately.
void TF_Zmhz::showRemindPanel(bool show) {
    remindPanel->setVisible(show);
    btnDisp->setVisible(!show);
    if (!show) goodsPanel->hide();
}

void TF_Zmhz::btnSaveClick() {
    // The goods item by the box rule, refused in the panel's own words; a typed exact name
    // then stands taken.
    QString goods;
    // Looking up a typed name reads the database, hence the catch around this step too. On success
    // goods holds the code; on a refusal the panel keeps its entries and nothing is saved.
    try {
        if (!ResolveTakenBox(goodsBox_, GoodsNameLookup(), EmptyBox::Refused, this, &goods,
                             kQuickReminderGoodsRefusals))
            return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The reminder carries both the text of the box and the code resolved for it.
    // QuickReminderRefusal checks the whole before anything is written.
    QuickReminder r;
    r.goodsText = tKey->text();
    r.chosenCode = goods;
    r.date = tdate->date();
    r.note = tnote->text();
    if (const QString refusal = QuickReminderRefusal(r); !refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // A failed save returns ahead of the clearing below, so the entries stay for another try.
    try {
        SaveQuickReminder(r);
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        return;
    }
    Prompt::Info(QStringLiteral("保存成功！"), this);
    // Goods and text are cleared for the next reminder; the date stays, so several for one day
    // need it set only once.
    goodsBox_.clear();
    tnote->clear();
}

void TF_Zmhz::showReminderDialog() {
    // The tag and the goods code are shared globals that hold only while the dialog is open; both
    // are cleared after it closes, or a later opening from elsewhere would find them.
    callerTag = QStringLiteral("zmhz");
    if (!F_Sjtxgl_Add) F_Sjtxgl_Add = new TF_Sjtxgl_Add;
    // The dialog shows what the panel shows: its goods, note and date, an empty goods box
    // included, so that it never keeps a goods item of an earlier opening. The goods item
    // taken into the box is handed over; a typed name goes as typed, for the dialog to
    // resolve.
    F_Sjtxgl_Add->tnote->setPlainText(tnote->text());
    F_Sjtxgl_Add->tname->setText(tKey->text());
    F_Sjtxgl_Add->tdate->setDate(tdate->date());
    // Set before the dialog is shown, and empty when the name was only typed.
    currentGoodsCode = goodsBox_.key();
    ShowModal(F_Sjtxgl_Add);
    callerTag.clear();
    currentGoodsCode.clear();
    // The dialog closed the goods list; the panel reopens it when shown again.
}

// F5 takes the chosen goods item only while the list is visible, and the key stops there. With the
// list hidden it goes to BaseWindow like the other keys.
void TF_Zmhz::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 && goodsPanel->isVisible()) {
        goodsPanel->take();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
