/*
 * Builds the bill page from config_ and connects it to the window's handlers. buildBillPage
 * creates the command bar, fields, panels, line grid and menus and keeps them in members that the
 * rest of the window uses; the barcode panel and partner chooser follow. Connections and tab order
 * come last because they use widgets from all the earlier steps. Some menu entries exist only for
 * certain kinds, so their pointers are tested before connecting, while other unused controls are
 * created and merely hidden.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "amount_box.h"
#include "bill_window.h"
#include "datamodule.h"
#include "keyedcombo.h"

// The bill page of the bill window: its commands, fields, panels, line grid and menus,
// built from the kind's configuration, and the wiring of its commands and keys.

namespace jxc {

using namespace bill_window;

QList<GridColumn> BillLineColumns(const QList<GridColumn>& kindColumns) {
    QList<GridColumn> columns = {
        {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 180, {}},
        {QStringLiteral("dw_name"), -1, QStringLiteral("单位"), 60, {}},
        {QStringLiteral("gg_name"), -1, QStringLiteral("规格型号"), 110, {}},
        {QStringLiteral("color_name"), -1, QStringLiteral("颜色"), 70, {}},
    };
    // The kind's columns follow the four goods columns, so column 0 is the goods name for each
    // list built here.
    columns += kindColumns;
    return columns;
}

ColumnKind BillMoneyColumn() {
    return ColumnKind::Money(2);
}

ColumnKind BillQuantityColumn() {
    return ColumnKind::Quantity(2, QStringLiteral("0.####"));
}

// The order of the steps matters: buildLineMenu, buildBarcodePanel and buildPartnerChooser set
// members that connectCommands and orderTabs use without creating them.
void BillWindow::buildBillPage(QWidget* page) {
    // Commands.
    auto* bar = new QHBoxLayout;
    // Kept so that addCommand can insert further buttons after the page is built.
    commandBar_ = bar;
    btnAdd_ = button(bar, "btnAdd", config_.addText);
    btnNew_ = button(bar, "btnNew", config_.newText);
    btnModi_ = button(bar, "btnModi", QStringLiteral("修改"));
    btnDele_ = button(bar, "btnDele", QStringLiteral("删除"));
    btnSave_ = button(bar, "btnSave", QStringLiteral("保存(F5)"));
    auto* importMenu = new QMenu(this);
    actImport_ = action(importMenu, "actImport", config_.importText);
    // The windows these entries open come with their own subsystems.
    for (const BillMenuEntry& e : config_.laterImports)
        action(importMenu, e.name, e.text)->setEnabled(false);
    actExport_ = action(importMenu, "actExport", config_.exportText);
    btnImport_ = menuButton(bar, "btnImport", QStringLiteral("导入、导出"), importMenu);
    btnImport_->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    auto* printMenu = new QMenu(this);
    actPrint_ = action(printMenu, "actPrint", QStringLiteral("打印单据(&W)"));
    actPreview_ = action(printMenu, "actPreview", QStringLiteral("预览单据(&X)"));
    for (const BillMenuEntry& e : config_.laterPrints)
        action(printMenu, e.name, e.text)->setEnabled(false);
    actBarcodeList_ =
        action(printMenu, "actBarcodeList", QStringLiteral("添加商品条码到打印清单中(&Z)"));
    btnPrin_ = menuButton(bar, "btnPrin", QStringLiteral("打印"), printMenu);
    // What the kind leaves out is not shown (the objects stay for the shared code).
    btnNew_->setVisible(config_.quickGoodsCommand);
    btnImport_->setVisible(config_.importCommand);
    actBarcodeList_->setVisible(config_.barcodeEntry);
    QPushButton* exit = button(bar, "btnClose", QStringLiteral("退出(Esc)"));
    // The stretch is a layout item without a widget, which is why the loop below tests the pointer
    // before setting the focus policy.
    bar->addStretch();
    // The commands take no focus: Tab never lands on them, and a command clicked leaves
    // the focus where the operator was typing.
    for (int i = 0; i < bar->count(); ++i)
        if (QWidget* command = bar->itemAt(i)->widget()) command->setFocusPolicy(Qt::NoFocus);
    setMainButton(btnSave_);

    // Bill fields.
    number_ = new QLabel;
    number_->setObjectName(QLatin1String(config_.numberLabel));
    partnerEdit_ = keyEdit(config_.partnerEdit, config_.partnerMaxLength);
    // From here on partner_ tells a partner taken from the list apart from text merely typed; the
    // code handed to other windows is read from partner_, not from the box.
    partner_.attach(partnerEdit_);
    partnerButton_ = pickerButton(config_.partnerButton);
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    dateCg_ = billDateEdit("dateCg");
    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    btnUser_ = pickerButton("btnUser");
    btnUser_->hide();
    amountLabel_ = new QLabel;
    amountLabel_->setObjectName(QLatin1String(config_.amountLabel));
    settledEdit_ = new AmountBox;
    settledEdit_->setAlignment(Qt::AlignRight);
    settledEdit_->setObjectName(QLatin1String(config_.settledEdit));
    // Other kinds keep the minimum that AmountBox sets for itself.
    if (config_.settledMayBeNegative) settledEdit_->setMinimum(-kAmountLimit);
    sn2Label_ = new QLabel(QStringLiteral("原始单号："));
    // The paper number's column holds 16 characters.
    tsn2_ = keyEdit("tsn2", 16);
    tnote_ = keyEdit("tnote", 128);
    btnNote_ = pickerButton("btnNote");
    btnNote_->hide();

    // Captions stand in columns 0, 2 and 4, their fields in 1, 3 and 5. Only columns 3 and 5
    // stretch, so the partner, handler, warehouse, paper number, settled amount and remark boxes
    // take the extra width.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    fields->addWidget(number_, 0, 1);
    fields->addWidget(new QLabel(config_.partnerCaption), 0, 2);
    fields->addLayout(editWithButton(partnerEdit_, partnerButton_), 0, 3);
    fields->addWidget(new QLabel(config_.warehouseCaption), 0, 4);
    fields->addWidget(comCk_, 0, 5);
    fields->addWidget(new QLabel(config_.dateCaption), 1, 0);
    fields->addWidget(dateCg_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("经办人：")), 1, 2);
    fields->addLayout(editWithButton(comUser_, btnUser_), 1, 3);
    fields->addWidget(sn2Label_, 1, 4);
    fields->addWidget(tsn2_, 1, 5);
    fields->addWidget(new QLabel(config_.amountCaption), 2, 0);
    // currencySign_ is created only in this branch, so code using it has to allow for kinds
    // without the sign.
    if (config_.currencySign) {
        currencySign_ = new QLabel(QStringLiteral("￥"));
        currencySign_->setObjectName(QStringLiteral("lFlag"));
        auto* amount = new QHBoxLayout;
        amount->setSpacing(2);
        amount->addWidget(currencySign_);
        amount->addWidget(amountLabel_, 1);
        fields->addLayout(amount, 2, 1);
    } else {
        fields->addWidget(amountLabel_, 2, 1);
    }
    fields->addWidget(new QLabel(config_.settledCaption), 2, 2);
    fields->addWidget(settledEdit_, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("备         注：")), 2, 4);
    fields->addLayout(editWithButton(tnote_, btnNote_), 2, 5);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);

    // The account of the payment or collection, shown while its amount is edited.
    const PaymentAccountPanel yhzh = BuildPaymentAccountPanel(config_.accountCaption);
    yhzhPanel_ = yhzh.panel;
    comYhzh_ = yhzh.account;

    // The chosen partner's account; its account windows come with their own subsystems.
    account_ = BuildAccountStrip(this, config_.account);

    // Lines.
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(config_.linesQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(config_.linesQuery));
    for (const GridColumn& c : config_.columns)
        grid_->addColumn(c.field, c.caption, c.width, c.kind);
    // The count goes under column 0 by index, the sums by field name; a reordered column list
    // moves the count to whichever column is then first.
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    for (const QString& field : config_.sumFields) grid_->setFooter(field, FooterItem::Sum());
    buildLineMenu();

    // Setting the layout on page also makes the widgets added below its children. The grid alone
    // has a stretch factor and takes the spare height.
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(bar);
    v->addLayout(fields);
    v->addWidget(yhzhPanel_);
    v->addWidget(account_.panel);
    v->addWidget(grid_, 1);

    // Neither of these is added to the layout above; both get page directly. They must exist
    // before the last two calls, which use tSptm_ and the chooser's widgets.
    buildBarcodePanel(page);
    buildPartnerChooser(page);
    // Events sent to the page itself now pass through the window's eventFilter first.
    page->installEventFilter(this);

    // Keys of the bill page; F5 and Esc are the window's (see keyPressEvent).
    for (const int key : {Qt::Key_F2, Qt::Key_F8, Qt::Key_F9})
        new QShortcut(
            QKeySequence(key), page, [this, key] { runPageKey(key); },
            Qt::WidgetWithChildrenShortcut);

    // buildLineMenu has set the two print actions by now. The exit button is kept in no member, so
    // it is passed along.
    connectCommands(exit, popPrintBill_, popPreview_);
    orderTabs();
}

// Needs commandBar_ and btnSave_, so it can be called only after buildBillPage has made them.
QPushButton* BillWindow::addCommand(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    // The loop in buildBillPage that takes focus from the commands has already run, so a button
    // added later needs its own setting.
    b->setFocusPolicy(Qt::NoFocus);
    // Inserting at Save's index pushes Save one place right, so added commands stand before it in
    // the order of the calls: with Save at 4, the first goes to 4 and the second to 5.
    commandBar_->insertWidget(commandBar_->indexOf(btnSave_), b);
    return b;
}

void BillWindow::orderTabs() {
    // The page tabs take no focus, as the commands (Ctrl+Tab changes the page).
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The order follows the work, not the layout: the settled amount sits above the grid but is
    // reached after the lines, and the payment account comes right after it.
    const QList<QWidget*> order = {tSptm_,        partnerEdit_, comCk_,  dateCg_,
                                   comUser_,      tsn2_,        tnote_,  account_.info,
                                   grid_->view(), settledEdit_, comYhzh_};
    // Each call links one neighbouring pair, so eleven widgets take ten calls. Qt needs both
    // widgets of a pair in the same window, hence the call after everything is placed on the page.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void BillWindow::buildLineMenu() {
    const BillLineMenuTexts& texts = config_.lineMenuTexts;
    lineMenu_ = new QMenu(this);
    if (config_.lineMenuAdd) popAdd_ = action(lineMenu_, "popAdd", texts.add);
    popModi_ = action(lineMenu_, "popModi", texts.modify);
    popDele_ = action(lineMenu_, "popDele", texts.remove);
    lineMenu_->addSeparator();
    // Without a submenu text the print entries go straight into the line menu, and popPrint_ is
    // not set.
    QMenu* printMenu = lineMenu_;
    if (!texts.print.isEmpty()) {
        popPrint_ = printMenu = lineMenu_->addMenu(texts.print);
        popPrint_->setObjectName(QStringLiteral("popPrint"));
    }
    popPrintBill_ = action(printMenu, "popPrintBill", QStringLiteral("打印单据(&Y)"));
    popPreview_ = action(printMenu, "popPreview", QStringLiteral("预览单据(&Z)"));
    lineMenu_->addSeparator();
    // Both parking entries are created together, so connectCommands tests popPark_ alone for the
    // pair.
    if (config_.parking.park) {
        popPark_ = action(lineMenu_, "popPark", QStringLiteral("本单据数据暂存(挂单)(&Y)"));
        popRetrieve_ = action(lineMenu_, "popRetrieve", QStringLiteral("取出暂存单据(解挂)(&Z)"));
        lineMenu_->addSeparator();
    }
    // Without a card entry the whole partner section is left out, the entries of laterLineMenu
    // included.
    if (config_.lineMenuCard.name) {
        QMenu* partnerMenu = lineMenu_;
        if (!texts.partner.isEmpty()) {
            popPartner_ = partnerMenu = lineMenu_->addMenu(texts.partner);
            partnerMenu->setObjectName(QStringLiteral("popPartner"));
        }
        popCard_ = action(partnerMenu, config_.lineMenuCard.name, config_.lineMenuCard.text);
        for (const BillMenuEntry& e : config_.laterLineMenu)
            action(partnerMenu, e.name, e.text)->setEnabled(false);
        lineMenu_->addSeparator();
    }
    popBarcodePanel_ = action(lineMenu_, "popBarcodePanel", QStringLiteral("隐藏条码输入面板(&Z)"));
    // Hidden rather than left out, because connectCommands connects this action for every kind
    // without testing it.
    popBarcodePanel_->setVisible(config_.barcodeEntry);
    // Qt emits customContextMenuRequested only under this policy; without it showLineMenu would
    // not be called.
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, &BillWindow::showLineMenu);
}

// Runs once, after all parts are built; a second run would connect the handlers twice and each
// click would act twice.
void BillWindow::connectCommands(QPushButton* exit, QAction* printBill, QAction* preview) {
    connect(btnAdd_, &QPushButton::clicked, this, &BillWindow::btnAddClick);
    connect(btnNew_, &QPushButton::clicked, this, &BillWindow::btnNewClick);
    connect(btnModi_, &QPushButton::clicked, this, &BillWindow::btnModiClick);
    connect(btnDele_, &QPushButton::clicked, this, &BillWindow::btnDeleClick);
    connect(btnSave_, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(actImport_, &QAction::triggered, this, &BillWindow::importLines);
    connect(actExport_, &QAction::triggered, this, [this] {
        // A bill without lines exports nothing and opens no export.
        if (lineCount() > 0) grid_->exportToXls();
    });
    connect(actPrint_, &QAction::triggered, this, [this] { printDj(1); });
    connect(actPreview_, &QAction::triggered, this, &BillWindow::previewDj);
    connect(actBarcodeList_, &QAction::triggered, this, &BillWindow::addBarcodeToPrintList);
    connect(account_.card, &QAction::triggered, this, &BillWindow::openPartnerCard);
    // popCard_ and popAdd_ are created only for kinds whose configuration asks for them.
    if (popCard_) connect(popCard_, &QAction::triggered, this, &BillWindow::openPartnerCard);
    if (popAdd_) connect(popAdd_, &QAction::triggered, this, &BillWindow::btnAddClick);
    connect(popModi_, &QAction::triggered, this, &BillWindow::btnModiClick);
    connect(popDele_, &QAction::triggered, this, &BillWindow::btnDeleClick);
    connect(printBill, &QAction::triggered, this, [this] { printDj(1); });
    connect(preview, &QAction::triggered, this, &BillWindow::previewDj);
    if (popPark_) {
        connect(popPark_, &QAction::triggered, this, &BillWindow::parkLines);
        connect(popRetrieve_, &QAction::triggered, this, &BillWindow::retrieveLines);
    }
    connect(popBarcodePanel_, &QAction::triggered, this,
            [this] { setBarcodePanelVisible(!barcodePanelVisible()); });
    // Activating a row counts as Modify, but only while that button is enabled, so it cannot get
    // round a state in which modifying is switched off.
    connect(grid_, &DataGrid::rowActivated, this, [this](int) {
        if (btnModi_->isEnabled()) btnModiClick();
    });
    connect(partnerButton_, &QPushButton::clicked, this, [this] {
        chooser_.key->clear();
        // Clearing a key box that is already empty emits no textChanged, so the filter is reset
        // explicitly to show the full list.
        filterPartners(QString());
        openPartnerChooser();
    });
    // A partner typed over drops the one taken: the strip no longer shows its account.
    const auto hideDroppedAccount = [this] {
        if (!partner_.isTaken()) account_.panel->hide();
    };
    // textChanged also fires when code sets the text, textEdited only for the operator's own
    // edits. The strip is only hidden here; showPartnerAccount brings it back.
    connect(partnerEdit_, &QLineEdit::textChanged, this, hideDroppedAccount);
    connect(partnerEdit_, &QLineEdit::textEdited, this, hideDroppedAccount);
    // textEdited is used because a name set by code does not emit it, so taking a partner from the
    // list does not open the chooser again.
    if (config_.typingOpensChooser)
        connect(partnerEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
            openPartnerChooser();
            filterPartners(text);
        });
    connect(btnUser_, &QPushButton::clicked, this, &BillWindow::openHandlerPicker);
    connect(btnNote_, &QPushButton::clicked, this, &BillWindow::openRemarkPicker);
    connect(comUser_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the box during setup and clearing the selection also change the index; neither
        // may open the picker.
        if (setupRunning_ || index < 0) return;
        if (comUser_->itemData(index).toString() != kExtraItemKey) return;
        // The extra item is a command, not a handler, so it must not stay selected if the picker
        // is left without a choice. This call re-enters the lambda with -1, which the first test
        // stops.
        comUser_->setCurrentIndex(-1);
        openHandlerPicker();
    });
    connect(dateCg_, &QDateEdit::dateChanged, this, [this] { billDateChanged(); });
}

void BillWindow::buildBarcodePanel(QWidget* page) {
    const BarcodePanel b = BuildBarcodePanel(page, this, this);
    barcodePanel_ = b.panel;
    tSptm_ = b.code;
    barcodeHandle_ = b.handle;
    actOpenEdit_ = b.openEdit;
    connect(tSptm_, &QLineEdit::returnPressed, this, &BillWindow::barcodeEntered);
    // This entry only hides the panel; popBarcodePanel_ in the line menu toggles it and can bring
    // it back.
    connect(b.hide, &QAction::triggered, this, [this] { setBarcodePanelVisible(false); });
}

void BillWindow::buildPartnerChooser(QWidget* page) {
    chooser_.build(page, this, config_.chooser);
    // Tab 1 holds the recent partners. With it hidden a single tab is left, so the tab bar goes
    // too. The recent grid still exists, which keeps its connection below valid, and
    // reopenPartnerLists skips its query.
    if (!config_.recentPartnersTab) {
        chooser_.tabs->setTabVisible(1, false);
        chooser_.tabs->tabBar()->hide();
    }
    connect(chooser_.key, &QLineEdit::textChanged, this, &BillWindow::filterPartners);
    // The key box serves both lists, so a change of tab applies its text again to the list now in
    // front.
    connect(chooser_.tabs, &QTabWidget::currentChanged, this,
            [this] { filterPartners(chooser_.key->text()); });
    connect(chooser_.add, &QAction::triggered, this, &BillWindow::addPartner);
    connect(chooser_.addButton, &QToolButton::clicked, this, &BillWindow::addPartner);
    connect(chooser_.copy, &QAction::triggered, this, &BillWindow::copyPartner);
    connect(chooser_.modify, &QPushButton::clicked, this, &BillWindow::modifyPartner);
    connect(chooser_.ok, &QPushButton::clicked, this, &BillWindow::choosePartner);
    connect(chooser_.quit, &QPushButton::clicked, this, &BillWindow::closePartnerChooser);
    // The row number is dropped because choosePartner asks the chooser for its current grid and
    // chosen row, so activating a row and pressing OK take the same path.
    connect(chooser_.all, &DataGrid::rowActivated, this, [this](int) { choosePartner(); });
    connect(chooser_.recent, &DataGrid::rowActivated, this, [this](int) { choosePartner(); });
}

}  // namespace jxc
