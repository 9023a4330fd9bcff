#include "bill_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_print_support.h"
#include "bill_save_dialog.h"
#include "djbz.h"
#include "ghsgl.h"
#include "globals.h"
#include "keyedcombo.h"
#include "khgl.h"
#include "lookups.h"
#include "modal.h"
#include "numbering.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "posting.h"
#include "prompt.h"
#include "report.h"
#include "rights.h"
#include "settings.h"
#include "user2.h"
#include "user2_logic.h"

namespace jxc {

using namespace bill_window;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// What the window uses of its partner's kind besides the kind's tables: the global
// holding the chosen code, the default partner, the lists, the totals and the windows
// that add, copy and modify partners.
struct PartnerSide {
    QString* code;
    QString (*defaultSn)();
    QString (*defaultName)();
    void (*openList)();
    PartnerBalance (*balance)(const QString& code);
    QDialog* (*addWindow)();
    QDialog* (*copyWindow)();
    QDialog* (*modifyWindow)();
};

const PartnerSide& SideOf(const PartnerKind& kind) {
    static const PartnerSide suppliers{
        &currentSupplierCode,
        &GetDefaultGhsSn,
        &GetDefaultGhsName,
        &OpenGhsList,
        &LoadGhsBalance,
        []() -> QDialog* { return EnsureGhsglAdd(); },
        []() -> QDialog* { return EnsureGhsglCopy(); },
        []() -> QDialog* { return EnsureGhsglModi(); },
    };
    static const PartnerSide customers{
        &currentCustomerCode,
        &GetDefaultKhSn,
        &GetDefaultKhName,
        &OpenKhList,
        &LoadKhBalance,
        []() -> QDialog* { return EnsureKhglAdd(); },
        []() -> QDialog* { return EnsureKhglCopy(); },
        []() -> QDialog* { return EnsureKhglModi(); },
    };
    return kind.supplier ? suppliers : customers;
}

// A door that is set; a door whose part is not built leaves its command off.
bool Open(const std::function<void()>* door) {
    return door && *door;
}

}  // namespace

QList<GridColumn> BillLineColumns(const QList<GridColumn>& kindColumns) {
    QList<GridColumn> columns = {
        {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 180, {}},
        {QStringLiteral("dw_name"), -1, QStringLiteral("单位"), 60, {}},
        {QStringLiteral("gg_name"), -1, QStringLiteral("规格型号"), 110, {}},
        {QStringLiteral("color_name"), -1, QStringLiteral("颜色"), 70, {}},
    };
    columns += kindColumns;
    return columns;
}

ColumnKind BillMoneyColumn() {
    return ColumnKind::Money(2, QStringLiteral("0.00##"));
}

ColumnKind BillQuantityColumn() {
    return ColumnKind::Quantity(2, QStringLiteral("0.####"));
}

// --- construction -----------------------------------------------------------------

BillWindow::BillWindow(BillWindowConfig config, QWidget* parent)
    : BaseWindow(parent), config_(std::move(config)) {
    setObjectName(config_.objectName);
    setWindowTitle(config_.caption);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("cxPageControl1"));
    billPage_ = new QWidget;
    billPage_->setObjectName(QStringLiteral("cxTabSheet1"));
    buildBillPage(billPage_);
    pages_->addTab(billPage_, config_.caption);
    if (config_.doors.makePendingTab && *config_.doors.makePendingTab) {
        pendingTab_ = (*config_.doors.makePendingTab)(pages_);
        if (pendingTab_) pages_->addTab(pendingTab_, config_.pendingCaption);
    }

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_);
    resize(1040, 660);

    config_.hosts.setHost(this);
    const QPointer<BillWindow> self(this);
    RegisterHandlerBox(config_.pickerTag,
                       [self]() -> QComboBox* { return self ? self->comUser_ : nullptr; });
    RegisterNoteBox(config_.pickerTag, [self](const QString& text) {
        if (self) self->tnote_->setText(text);
    });
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { focusChanged(now); });
}

BillWindow::~BillWindow() {
    // Focus moves while the children are destroyed; this window no longer follows it.
    disconnect(focusConnection_);
    if (config_.hosts.host() == this) config_.hosts.setHost(nullptr);
}

void BillWindow::buildBillPage(QWidget* page) {
    // Commands.
    auto* bar = new QHBoxLayout;
    btnAdd_ = button(bar, "btnAdd", QStringLiteral("老商品添加(F2)"));
    btnNew_ = button(bar, "btnNew", QStringLiteral("新商品添加(F9)"));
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
    QPushButton* exit = button(bar, "btnClose", QStringLiteral("退出(Esc)"));
    bar->addStretch();
    setMainButton(btnSave_);

    // Bill fields.
    number_ = new QLabel;
    number_->setObjectName(QLatin1String(config_.numberLabel));
    partnerEdit_ = keyEdit(config_.partnerEdit, 0);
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
    settledEdit_ = new PaidEdit;
    settledEdit_->setObjectName(QLatin1String(config_.settledEdit));
    sn2Label_ = new QLabel(QStringLiteral("原始单号："));
    tsn2_ = keyEdit("tsn2", 32);
    tnote_ = keyEdit("tnote", 128);
    btnNote_ = pickerButton("btnNote");
    btnNote_->hide();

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
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    for (const QString& field : config_.sumFields) grid_->setFooter(field, FooterItem::Sum());
    buildLineMenu();

    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(bar);
    v->addLayout(fields);
    v->addWidget(yhzhPanel_);
    v->addWidget(account_.panel);
    v->addWidget(grid_, 1);

    buildBarcodePanel(page);
    buildPartnerChooser(page);
    page->installEventFilter(this);

    // Keys of the bill page; F5 and Esc are the window's (see keyPressEvent).
    new QShortcut(
        QKeySequence(Qt::Key_F2), page,
        [this] {
            if (partnerChooserOpen())
                chooser_.key->setFocus();
            else if (btnAdd_->isEnabled())
                btnAddClick();
        },
        Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F8), page, [this] { addPartner(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F9), page,
        [this] {
            if (partnerChooserOpen())
                modifyPartner();
            else if (btnNew_->isEnabled())
                btnNewClick();
        },
        Qt::WidgetWithChildrenShortcut);

    connectCommands(exit, popPrintBill_, popPreview_);
}

void BillWindow::buildLineMenu() {
    lineMenu_ = new QMenu(this);
    if (config_.lineMenuAdd) popAdd_ = action(lineMenu_, "popAdd", QStringLiteral("新增商品(&U)"));
    popModi_ = action(lineMenu_, "popModi", QStringLiteral("修改商品(&V)"));
    popDele_ = action(lineMenu_, "popDele", QStringLiteral("删除商品(&W)"));
    lineMenu_->addSeparator();
    popPrint_ = lineMenu_->addMenu(QStringLiteral("打印单据(&X)"));
    popPrint_->setObjectName(QStringLiteral("popPrint"));
    popPrintBill_ = action(popPrint_, "popPrintBill", QStringLiteral("打印单据(&Y)"));
    popPreview_ = action(popPrint_, "popPreview", QStringLiteral("预览单据(&Z)"));
    lineMenu_->addSeparator();
    if (config_.parking.park) {
        popPark_ = action(lineMenu_, "popPark", QStringLiteral("本单据数据暂存(挂单)(&Y)"));
        popRetrieve_ = action(lineMenu_, "popRetrieve", QStringLiteral("取出暂存单据(解挂)(&Z)"));
        lineMenu_->addSeparator();
    }
    if (config_.lineMenuCard.name) {
        popCard_ = action(lineMenu_, config_.lineMenuCard.name, config_.lineMenuCard.text);
        for (const BillMenuEntry& e : config_.laterLineMenu)
            action(lineMenu_, e.name, e.text)->setEnabled(false);
        lineMenu_->addSeparator();
    }
    popBarcodePanel_ = action(lineMenu_, "popBarcodePanel", QStringLiteral("隐藏条码输入面板(&Z)"));
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, &BillWindow::showLineMenu);
}

void BillWindow::connectCommands(QPushButton* exit, QAction* printBill, QAction* preview) {
    connect(btnAdd_, &QPushButton::clicked, this, &BillWindow::btnAddClick);
    connect(btnNew_, &QPushButton::clicked, this, &BillWindow::btnNewClick);
    connect(btnModi_, &QPushButton::clicked, this, &BillWindow::btnModiClick);
    connect(btnDele_, &QPushButton::clicked, this, &BillWindow::btnDeleClick);
    connect(btnSave_, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(actImport_, &QAction::triggered, this, &BillWindow::importLines);
    connect(actExport_, &QAction::triggered, this, [this] {
        if (lineCount() > 0) grid_->exportToXls();
    });
    connect(actPrint_, &QAction::triggered, this, [this] { printDj(1); });
    connect(actPreview_, &QAction::triggered, this, &BillWindow::previewDj);
    connect(actBarcodeList_, &QAction::triggered, this, &BillWindow::addBarcodeToPrintList);
    connect(account_.card, &QAction::triggered, this, &BillWindow::openPartnerCard);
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
    connect(grid_, &DataGrid::rowActivated, this, [this](int) {
        if (btnModi_->isEnabled()) btnModiClick();
    });
    connect(partnerButton_, &QPushButton::clicked, this, [this] {
        chooser_.key->clear();
        filterPartners(QString());
        openPartnerChooser();
    });
    if (config_.typingOpensChooser)
        connect(partnerEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
            openPartnerChooser();
            filterPartners(text);
        });
    connect(btnUser_, &QPushButton::clicked, this, &BillWindow::openHandlerPicker);
    connect(btnNote_, &QPushButton::clicked, this, &BillWindow::openRemarkPicker);
    connect(comUser_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (setupRunning_ || index < 0) return;
        if (comUser_->itemData(index).toString() != kExtraItemKey) return;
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
    connect(b.hide, &QAction::triggered, this, [this] { setBarcodePanelVisible(false); });
}

void BillWindow::buildPartnerChooser(QWidget* page) {
    chooser_.build(page, this, config_.chooser);
    connect(chooser_.key, &QLineEdit::textChanged, this, &BillWindow::filterPartners);
    connect(chooser_.tabs, &QTabWidget::currentChanged, this,
            [this] { filterPartners(chooser_.key->text()); });
    connect(chooser_.add, &QAction::triggered, this, &BillWindow::addPartner);
    connect(chooser_.addButton, &QToolButton::clicked, this, &BillWindow::addPartner);
    connect(chooser_.copy, &QAction::triggered, this, &BillWindow::copyPartner);
    connect(chooser_.modify, &QPushButton::clicked, this, &BillWindow::modifyPartner);
    connect(chooser_.ok, &QPushButton::clicked, this, &BillWindow::choosePartner);
    connect(chooser_.quit, &QPushButton::clicked, this, &BillWindow::closePartnerChooser);
    connect(chooser_.all, &DataGrid::rowActivated, this, [this](int) { choosePartner(); });
    connect(chooser_.recent, &DataGrid::rowActivated, this, [this](int) { choosePartner(); });
}

// --- host -------------------------------------------------------------------------

QString BillWindow::billNo() const {
    return number_->text();
}

QString BillWindow::warehouseKey() const {
    return ComboKey(comCk_);
}

void BillWindow::linesChanged() {
    int goodsLines = 0;
    try {
        openLineList();
        amount_ = RoundMoney(config_.billAmount(billNo()));
        if (!currencySign_) goodsLines = config_.goodsLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const QList<int> rows = grid_->visibleRows();
    if (!rows.isEmpty()) grid_->setCurrentRow(rows.last());
    showAmount(amount_, goodsLines);
    settledEdit_->setValue(amount_);
    updateLineCommands();
}

void BillWindow::showAmount(double amount, int goodsLines) {
    if (currencySign_) {
        amountLabel_->setText(MoneyText(amount));
        currencySign_->show();
    } else {
        amountLabel_->setText(goodsLines > 0 ? MoneyText(amount) : QString());
    }
}

void BillWindow::focusHandler() {
    comUser_->setFocus();
}

BillEntry BillWindow::entry() const {
    BillEntry e;
    e.billNo = billNo();
    e.partnerSn = *SideOf(*config_.partner).code;
    e.partnerName = partnerEdit_->text().trimmed();
    e.ckSn = ComboKey(comCk_);
    e.ckName = comCk_->currentText();
    e.date = dateCg_->date().toString(kDateFormat);
    // "新增经办人....." is no handler.
    const QString user = ComboKey(comUser_);
    if (user != kExtraItemKey) {
        e.userSn = user;
        e.userName = comUser_->currentText();
    }
    e.note = tnote_->text();
    e.sn2 = tsn2_->text();
    e.account = comYhzh_->currentText();
    e.amount = amount_;
    e.settled = RoundMoney(settledEdit_->value());
    return e;
}

// --- set-up -----------------------------------------------------------------------

void BillWindow::Activate() {
    FormActivate();
}

void BillWindow::FormActivate() {
    // The print dialog activates the window again: that showing starts no new bill.
    if (skipSetup_) {
        skipSetup_ = false;
        return;
    }
    setupRunning_ = true;
    orderMode_ = billMode == config_.orderMode;
    const QString caption = orderMode_ ? config_.orderCaption : config_.caption;
    setWindowTitle(caption);
    pages_->setTabText(0, caption);
    if (pendingTab_) {
        bool showPending = true;
        try {
            showPending =
                orderMode_ || (FlagOn(billApprovalOn) &&
                               HasRight(config_.pendingRightModule, config_.pendingRightPosition));
        } catch (const DbError& e) {
            showPending = orderMode_;
            Prompt::Error(e.message(), this);
        }
        pages_->setTabVisible(pages_->indexOf(pendingTab_), showPending);
    }

    const bool sn2 = FlagOn(originalBillNoOn);
    sn2Label_->setVisible(sn2);
    tsn2_->setVisible(sn2);
    setBarcodePanelVisible(true);
    if (config_.setupClearsCallerParam) callerParam.clear();
    dialogResult.clear();
    settledEdit_->setValue(0);
    pages_->setCurrentIndex(0);
    closePartnerChooser();
    yhzhPanel_->hide();
    // A new bill starts without the previous bill's note and paper number.
    tnote_->clear();
    tsn2_->clear();
    amount_ = 0;
    amountLabel_->clear();
    if (currencySign_) currencySign_->hide();
    account_.panel->hide();

    const PartnerSide& side = SideOf(*config_.partner);
    try {
        partnerEdit_->setText(side.defaultName());
        *side.code = side.defaultSn();
        {
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::currentDate());
        }
        billDate_ = QDate::currentDate().toString(kDateFormat);
        const QString no =
            GetNextBillNo(config_.numberTable, config_.numberColumn, config_.numberPrefix);
        number_->setText(no);
        if (!config_.keepsLinesUnderNumber) {
            // Lines left under the number belong to no bill.
            config_.deleteLines(no);
            openLineList();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Lines held under the number (a quotation's line, or an earlier showing closed
    // without saving) come back with it.
    if (config_.keepsLinesUnderNumber) linesChanged();
    try {
        FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                QStringLiteral("u_sn"), QStringLiteral("id"),
                                HandlerWhereFor(config_.pickerTag), kNewHandlerItem);
        // The first employee; "新增经办人....." alone is not a handler.
        comUser_->setCurrentIndex(
            comUser_->count() > 0 && comUser_->itemData(0).toString() != kExtraItemKey ? 0 : -1);
        FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                            QStringLiteral("ck_sn"), QStringLiteral("id"));
        SelectText(comCk_, GetDefaultCkName());
        FillKeyedComboItems(comYhzh_, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                            QStringLiteral("yh_sn"), QStringLiteral("id"));
        comYhzh_->setCurrentIndex(comYhzh_->count() > 0 ? 0 : -1);
        reopenPartnerLists();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    updateDoors();
    if (PendingBillHost* pending = config_.hosts.pendingHost()) pending->runSearch();
    setupRunning_ = false;
    tSptm_->setFocus();
}

void BillWindow::openLineList() {
    F_DataModule->OpenNamedQuery(config_.linesQuery, config_.linesSql(), {billNo()});
}

void BillWindow::reopenPartnerLists() {
    SideOf(*config_.partner).openList();
    Params params;
    const QString sql = RecentPartnersSql(*config_.partner, config_.flag, &params);
    F_DataModule->OpenNamedQuery(config_.partner->query + QStringLiteral("Ls"), sql, params);
}

int BillWindow::lineCount() const {
    return grid_->rowCount();
}

qint64 BillWindow::currentLineId() const {
    const int row = grid_->currentRow();
    if (row < 0) return 0;
    return grid_->value(row, QStringLiteral("id")).toLongLong();
}

void BillWindow::updateLineCommands() {
    const bool lines = lineCount() > 0;
    btnModi_->setVisible(lines);
    btnDele_->setVisible(lines);
    btnPrin_->setVisible(lines);
    popModi_->setEnabled(lines && Open(config_.doors.lineEdit));
    popDele_->setEnabled(lines);
    popPrint_->setEnabled(lines);
}

void BillWindow::updateDoors() {
    // A dialog whose door is not set does not exist in this build: its command is off.
    const BillDoors& d = config_.doors;
    btnAdd_->setEnabled(Open(d.picker));
    if (popAdd_) popAdd_->setEnabled(Open(d.picker));
    btnNew_->setEnabled(Open(d.quickGoods));
    btnModi_->setEnabled(Open(d.lineEdit));
    actImport_->setEnabled(Open(d.lineImport));
    account_.card->setEnabled(Open(d.partnerCard));
    if (popCard_) popCard_->setEnabled(Open(d.partnerCard));
    updateLineCommands();
}

bool BillWindow::pendingTabVisible() const {
    return pendingTab_ && pages_->isTabVisible(pages_->indexOf(pendingTab_));
}

// --- line commands ----------------------------------------------------------------

bool BillWindow::requireWarehouse() {
    bool any = false;
    try {
        any = AnyWarehouse();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    if (!any) Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
    return any;
}

void BillWindow::btnAddClick() {
    if (!Open(config_.doors.picker)) return;
    if (config_.addNeedsWarehouse && !requireWarehouse()) return;
    lineEditMode = config_.pickMode;
    (*config_.doors.picker)();
    lineEditMode.clear();
    linesChanged();
}

void BillWindow::btnNewClick() {
    if (!Open(config_.doors.quickGoods)) return;
    if (config_.addNeedsWarehouse && !requireWarehouse()) return;
    openMode = config_.quickMode;
    (*config_.doors.quickGoods)();
    openMode.clear();
    linesChanged();
}

void BillWindow::btnModiClick() {
    if (!Open(config_.doors.lineEdit) || lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    const bool setsMode = !config_.editMode.isEmpty();
    if (setsMode) lineEditMode = config_.editMode;
    currentBillNo = QString::number(id);
    (*config_.doors.lineEdit)();
    currentBillNo.clear();
    if (setsMode) lineEditMode.clear();
    linesChanged();
    grid_->locate(QStringLiteral("id"), id);
}

void BillWindow::btnDeleClick() {
    if (lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        config_.deleteLine(id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void BillWindow::importLines() {
    if (!Open(config_.doors.lineImport)) return;
    (*config_.doors.lineImport)();
    linesChanged();
}

bool BillWindow::exportLines(const QString& path) {
    return ExportGridLines(grid_, path, this);
}

void BillWindow::barcodeEntered() {
    const QString code = tSptm_->text().trimmed();
    if (code.isEmpty()) return;
    qint64 id = 0;
    try {
        id = config_.addBarcodeLine(billNo(), code, *config_.priceMode);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (id == 0) {
        Prompt::Info(QStringLiteral("没有找到与该条码匹配的商品，请检查！"), this);
        if (!config_.keepScannedText) tSptm_->selectAll();
        return;
    }
    // A kind that keeps the scanned text lets the same goods be scanned again at once.
    if (!config_.keepScannedText) tSptm_->clear();
    linesChanged();
    if (openEditAfterBarcode() && Open(config_.doors.lineEdit)) {
        grid_->locate(QStringLiteral("id"), id);
        btnModiClick();
    }
}

void BillWindow::addBarcodeToPrintList() {
    AddGoodsBarcodeToPrintList(grid_, this);
}

bool BillWindow::barcodePanelVisible() const {
    return !barcodePanel_->isHidden();
}

void BillWindow::setBarcodePanelVisible(bool visible) {
    barcodePanel_->setVisible(visible);
    if (visible) {
        placeOverlays();
        barcodePanel_->raise();
        if (chooser_.panel->isVisible()) chooser_.panel->raise();
    }
    popBarcodePanel_->setText(visible ? QStringLiteral("隐藏条码输入面板(&Z)")
                                      : QStringLiteral("显示条码输入面板(&Z)"));
}

bool BillWindow::openEditAfterBarcode() const {
    return actOpenEdit_->isChecked();
}

void BillWindow::prepareLineMenu() {
    updateLineCommands();
    if (!popPark_) return;
    // Park while the operator has nothing parked, retrieve when he has.
    bool parked = false;
    try {
        parked = config_.parking.operatorHasParked(curAdminName);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    popPark_->setEnabled(!parked && lineCount() > 0);
    popRetrieve_->setEnabled(parked);
}

void BillWindow::showLineMenu(const QPoint& pos) {
    prepareLineMenu();
    lineMenu_->popup(grid_->view()->viewport()->mapToGlobal(pos));
}

// --- parking ----------------------------------------------------------------------

void BillWindow::parkLines() {
    if (!config_.parking.park) return;
    try {
        if (config_.parking.anyParked() &&
            !Prompt::Ask(
                QStringLiteral("暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"),
                this))
            return;
        config_.parking.park(billNo(), curAdminName);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void BillWindow::retrieveLines() {
    if (!config_.parking.retrieve) return;
    try {
        config_.parking.retrieve(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

// --- save -------------------------------------------------------------------------

bool BillWindow::resolvePartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    const QString name = partnerEdit_->text().trimmed();
    const PartnerResolution r = ResolvePartnerName(*config_.partner, *side.code, name);
    using Match = PartnerResolution::Match;
    if (r.match == Match::Chosen) return true;
    if (r.match == Match::Found) {
        *side.code = r.code;
        partnerEdit_->setText(r.name);
        showPartnerAccount();
        return true;
    }
    // A name typed without choosing from the list must name exactly one partner.
    const QString& party = config_.chooser.party;
    Prompt::Info(QStringList{r.match == Match::None ? QStringLiteral("没有名为“")
                                                    : QStringLiteral("有多个名为“"),
                             name, QStringLiteral("”的"), party, QStringLiteral("，请从"), party,
                             QStringLiteral("列表中选择"), party, QStringLiteral("！")}
                     .join(QString()),
                 this);
    return false;
}

bool BillWindow::btnSaveClick() {
    if (!config_.saveModes.isEmpty()) {
        if (!config_.saveModes.contains(billMode)) return false;
        orderMode_ = billMode == config_.orderMode;
    }
    try {
        const QString refusal = saveRefusal(entry());
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, this);
            return false;
        }
        if (!resolvePartner()) return false;
        // The amount is what the lines hold now.
        amount_ = RoundMoney(config_.billAmount(billNo()));
        amountLabel_->setText(MoneyText(amount_));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }

    bool approved = false;
    if (orderMode_) {
        if (!Prompt::Ask(config_.orderQuestion, this)) return false;
    } else {
        const int choice = config_.saveDialog()->ask(amount_, RoundMoney(settledEdit_->value()));
        if (choice == 1)
            approved = true;
        else if (choice != 0)
            return false;
    }

    // The posting is one transaction: on failure nothing is written and the bill stays
    // on screen to be saved again.
    const BillEntry saved = entry();
    try {
        if (approved)
            saveCheckedValue();
        else
            saveNoCheckedValue();
    } catch (const DbError& e) {
        Prompt::Error(QStringLiteral("单据保存失败，没有写入任何数据：\n") + e.message(), this);
        return false;
    }
    if (FlagOn(autoPrintOn)) printAfterSave(saved, approved);
    FormActivate();
    return true;
}

// --- printing ---------------------------------------------------------------------

BillPrintValues BillWindow::printValues(const BillEntry& e) const {
    BillPrintValues v;
    v.billNo = e.billNo;
    v.partnerSn = e.partnerSn;
    v.partnerName = e.partnerName;
    v.ckName = e.ckName;
    v.date = e.date;
    v.note = e.note;
    v.userName = e.userName;
    v.due = e.amount;
    v.settled = e.settled;
    return v;
}

Report BillWindow::setPrinPara(const QString& linesSql) const {
    return config_.report(printValues(entry()), linesSql);
}

void BillWindow::printBill(const BillEntry& e, const QString& linesSql, int copies) {
    // The print dialog activates the window again; that is no new bill.
    PrintBillReport([&] { return config_.report(printValues(e), linesSql); }, copies, this,
                    &skipSetup_);
}

void BillWindow::printAfterSave(const BillEntry& saved, bool approved) {
    const int copies = qMax(1, autoPrintCopies.trimmed().toInt());
    if (approved) {
        printBill(saved, config_.printLinesSql(), copies);
        return;
    }
    // The lines of a pending bill now stand in its pending copy.
    std::optional<BillEntry> pending;
    try {
        pending = PendingBillEntry(*config_.partner, config_.flag, saved.billNo);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (pending) printBill(*pending, config_.pendingPrintLinesSql(), copies);
}

void BillWindow::printDj(int copies) {
    if (lineCount() == 0) return;
    printBill(entry(), config_.printLinesSql(), copies);
}

void BillWindow::previewDj() {
    if (lineCount() == 0) return;
    PreviewBillReport([this] { return setPrinPara(config_.printLinesSql()); }, this);
}

// --- partner chooser --------------------------------------------------------------

void BillWindow::openPartnerChooser() {
    placeOverlays();
    chooser_.panel->show();
    chooser_.panel->raise();
}

void BillWindow::closePartnerChooser() {
    chooser_.panel->hide();
}

bool BillWindow::partnerChooserOpen() const {
    return chooser_.isOpen();
}

void BillWindow::filterPartners(const QString& text) {
    chooser_.filter(text);
}

void BillWindow::choosePartner() {
    DataGrid* grid = chooser_.currentGrid();
    const int row = chooser_.chosenRow();
    if (row >= 0) {
        partnerEdit_->setText(ValueText(grid->value(row, config_.partner->nameColumn())));
        *SideOf(*config_.partner).code = ValueText(grid->value(row, config_.partner->codeColumn()));
        showPartnerAccount();
    }
    closePartnerChooser();
}

void BillWindow::showPartnerAccount() {
    const PartnerSide& side = SideOf(*config_.partner);
    PartnerBalance balance;
    try {
        if (side.code->isEmpty() || *side.code == side.defaultSn()) {
            account_.panel->hide();
            return;
        }
        balance = side.balance(*side.code);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        account_.panel->hide();
        return;
    }
    KeepPartnerTotals(balance);
    account_.showBalance(balance);
}

void BillWindow::openPartnerCard() {
    if (!Open(config_.doors.partnerCard)) return;
    const bool handsParam = !config_.cardParam.isEmpty();
    if (handsParam) callerParam = config_.cardParam;
    (*config_.doors.partnerCard)();
    if (handsParam) callerParam.clear();
}

void BillWindow::addPartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    const bool handsParam = !config_.addPartnerParam.isEmpty();
    if (handsParam) callerParam = config_.addPartnerParam;
    ShowModal(side.addWindow());
    const bool added = handsParam && callerParam == config_.addPartnerParam + QLatin1Char('9');
    if (handsParam) callerParam.clear();
    try {
        reopenPartnerLists();
        if (added) {
            // The partner just added is taken at once.
            if (const std::optional<PartnerRef> p = NewestPartner(*config_.partner)) {
                *side.code = p->code;
                partnerEdit_->setText(p->name);
            }
            showPartnerAccount();
            closePartnerChooser();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::copyPartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    ShowModal(side.copyWindow());
    try {
        side.openList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::modifyPartner() {
    const PartnerKind& kind = *config_.partner;
    const PartnerSide& side = SideOf(kind);
    DataGrid* grid = chooser_.currentGrid();
    if (grid->rowCount() == 0) return;
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, kind.codeColumn()));
    try {
        // The modify window changes the current row of the partner list.
        if (!PositionPartnerQuery(kind, code)) {
            side.openList();
            if (!PositionPartnerQuery(kind, code)) return;
        }
        ShowModal(side.modifyWindow());
        reopenPartnerLists();
        grid->locate(kind.codeColumn(), code);
        // A changed name of the chosen partner shows in the bill at once.
        if (code == *side.code) partnerEdit_->setText(PartnerName(kind, code));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// --- pickers ----------------------------------------------------------------------

void BillWindow::openHandlerPicker() {
    if (!F_User2) F_User2 = new TF_User2();
    callerTag = config_.pickerTag;
    ShowModal(F_User2);
    callerTag.clear();
}

void BillWindow::openRemarkPicker() {
    if (!F_Djbz) F_Djbz = new TF_Djbz();
    callerTag = config_.pickerTag;
    ShowModal(F_Djbz);
    callerTag.clear();
}

// --- bill date --------------------------------------------------------------------

void BillWindow::billDateChanged() {
    if (setupRunning_) return;
    const QString newDate = dateCg_->date().toString(kDateFormat);
    if (newDate.isEmpty() || newDate == billDate_) return;
    const QString oldNo = billNo();
    try {
        const QString newNo = config_.renumber(oldNo, newDate);
        number_->setText(newNo);
        billDate_ = newDate;
        openLineList();
    } catch (const DbError& e) {
        // Nothing moved: the bill keeps its date and number.
        {
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::fromString(billDate_, kDateFormat));
        }
        number_->setText(oldNo);
        Prompt::Error(config_.dateChangeFailed + e.message(), this);
    }
    updateLineCommands();
}

// --- window events ----------------------------------------------------------------

void BillWindow::keyPressEvent(QKeyEvent* event) {
    if (HandleBillKey(
            event, partnerChooserOpen() && pages_->currentWidget() == billPage_,
            [this] { choosePartner(); }, [this] { closePartnerChooser(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

void BillWindow::reject() {
    int lines = 0;
    try {
        lines = config_.heldLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (lines > 0) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                // A refused or unconfirmed save keeps the window open with its bill.
                if (!btnSaveClick()) {
                    closeAllowed = false;
                    return;
                }
                break;
            case PromptAnswer::No:
                try {
                    config_.deleteLines(billNo());
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                    closeAllowed = false;
                    return;
                }
                break;
            default:
                closeAllowed = false;
                return;
        }
    }
    closeAllowed = true;
    if (config_.parking.clear) {
        try {
            config_.parking.clear();
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    BaseWindow::reject();
}

void BillWindow::done(int r) {
    closePartnerChooser();
    for (const QString& name : config_.closedQueries) F_DataModule->NamedQuery(name)->clear();
    BaseWindow::done(r);
}

bool BillWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == billPage_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeOverlays();
    if (watched == barcodeHandle_ &&
        DragBarcodePanel(event, barcodePanel_, billPage_->rect(), &dragOffset_, &barcodeMoved_))
        return true;
    return BaseWindow::eventFilter(watched, event);
}

void BillWindow::placeOverlays() {
    PlaceOverlays(grid_->geometry(), chooser_.panel, barcodePanel_, barcodeMoved_);
}

void BillWindow::focusChanged(QWidget* now) {
    if (!now || now->window() != this) return;
    FollowFocus({comUser_, btnUser_, tnote_, btnNote_, settledEdit_, yhzhPanel_}, now);
}

}  // namespace jxc
