#include "cgjh.h"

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
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "cgjh_logic.h"
#include "cgjh_save.h"
#include "datagrid.h"
#include "datamodule.h"
#include "djbz.h"
#include "ghsgl.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "numbering.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "posting.h"
#include "prompt.h"
#include "rights.h"
#include "settings.h"
#include "shortcode.h"
#include "tips.h"
#include "user2.h"
#include "user2_logic.h"

namespace jxc {

TF_Cgjh* F_Cgjh = nullptr;

using namespace bill_window;

namespace {

const QString kReceiptCaption = QStringLiteral("采购进货");
const QString kOrderCaption = QStringLiteral("采购进货订单");
const QString kPendingCaption = QStringLiteral("待审核采购单(订单)");
const QString kOrderQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采"
    "\r\n\r\n购单(订单)”面板中，进行修改及审核操作！");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString LinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,"
        "a.g_bz,b.jh_sl,b.jh_dj,b.jh_zje,b.j_sn from jxc_goods a,jxc_jhsp b "
        "where a.g_sn=b.g_sn and b.j_sn=? order by b.id");
}

QString RecentSuppliersSql() {
    return QStringLiteral(
        "select a.*,b.djh from jxc_ghsxx a inner join (select ghs_sn,max(gl_djh) as djh "
        "from jxc_goodslist where gl_flag='cj' group by ghs_sn) b on a.ghs_sn=b.ghs_sn "
        "where a.ghs_forbid=0 order by b.djh desc");
}

}  // namespace

TF_Cgjh* EnsureCgjh() {
    if (!F_Cgjh) F_Cgjh = new TF_Cgjh();
    return F_Cgjh;
}

// --- construction -----------------------------------------------------------------

TF_Cgjh::TF_Cgjh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cgjh"));
    setWindowTitle(kReceiptCaption);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("cxPageControl1"));
    billPage_ = new QWidget;
    billPage_->setObjectName(QStringLiteral("cxTabSheet1"));
    buildBillPage(billPage_);
    pages_->addTab(billPage_, kReceiptCaption);
    if (PurchaseDoors::makePendingTab) {
        pendingTab_ = PurchaseDoors::makePendingTab(pages_);
        if (pendingTab_) pages_->addTab(pendingTab_, kPendingCaption);
    }

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_);
    resize(1040, 660);

    SetPurchaseHost(this);
    const QPointer<TF_Cgjh> self(this);
    RegisterHandlerBox(QStringLiteral("jh"),
                       [self]() -> QComboBox* { return self ? self->comUser_ : nullptr; });
    RegisterNoteBox(QStringLiteral("jh"), [self](const QString& text) {
        if (self) self->tnote_->setText(text);
    });
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { focusChanged(now); });
}

TF_Cgjh::~TF_Cgjh() {
    // Focus moves while the children are destroyed; this window no longer follows it.
    disconnect(focusConnection_);
    if (PurchaseHost() == this) SetPurchaseHost(nullptr);
}

void TF_Cgjh::buildBillPage(QWidget* page) {
    // Commands.
    auto* bar = new QHBoxLayout;
    btnAdd_ = button(bar, "btnAdd", QStringLiteral("老商品添加(F2)"));
    btnNew_ = button(bar, "btnNew", QStringLiteral("新商品添加(F9)"));
    btnModi_ = button(bar, "btnModi", QStringLiteral("修改"));
    btnDele_ = button(bar, "btnDele", QStringLiteral("删除"));
    btnSave_ = button(bar, "btnSave", QStringLiteral("保存(F5)"));
    auto* importMenu = new QMenu(this);
    actImport_ = action(importMenu, "actImport", QStringLiteral("从Excel导入采购进货单(&E)"));
    actExport_ = action(importMenu, "actExport", QStringLiteral("导出采购进货单到Excel(&X)"));
    btnImport_ = menuButton(bar, "btnImport", QStringLiteral("导入、导出"), importMenu);
    btnImport_->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    auto* printMenu = new QMenu(this);
    actPrint_ = action(printMenu, "actPrint", QStringLiteral("打印单据(&W)"));
    actPreview_ = action(printMenu, "actPreview", QStringLiteral("预览单据(&X)"));
    QAction* barcodePrint =
        action(printMenu, "actPrintBarcodes", QStringLiteral("直接打印单据中商品的条码(&Y)"));
    barcodePrint->setEnabled(false);  // no action in this window
    actBarcodeList_ =
        action(printMenu, "actBarcodeList", QStringLiteral("添加商品条码到打印清单中(&Z)"));
    btnPrin_ = menuButton(bar, "btnPrin", QStringLiteral("打印"), printMenu);
    QPushButton* exit = button(bar, "btnClose", QStringLiteral("退出(Esc)"));
    bar->addStretch();
    setMainButton(btnSave_);

    // Bill fields.
    jsn_ = new QLabel;
    jsn_->setObjectName(QStringLiteral("jsn"));
    tghs_ = keyEdit("tghs", 0);
    btnGhs_ = pickerButton("btnGhsSele");
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    dateCg_ = billDateEdit("dateCg");
    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    btnUser_ = pickerButton("btnUser");
    btnUser_->hide();
    lFlag_ = new QLabel(QStringLiteral("￥"));
    lFlag_->setObjectName(QStringLiteral("lFlag"));
    yfje_ = new QLabel;
    yfje_->setObjectName(QStringLiteral("yfje"));
    tsfje_ = new PaidEdit;
    tsfje_->setObjectName(QStringLiteral("tsfje"));
    sn2Label_ = new QLabel(QStringLiteral("原始单号："));
    tsn2_ = keyEdit("tsn2", 32);
    tnote_ = keyEdit("tnote", 128);
    btnNote_ = pickerButton("btnNote");
    btnNote_->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    fields->addWidget(jsn_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("供货商：")), 0, 2);
    fields->addLayout(editWithButton(tghs_, btnGhs_), 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("收货仓库：")), 0, 4);
    fields->addWidget(comCk_, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("收货日期：")), 1, 0);
    fields->addWidget(dateCg_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("经办人：")), 1, 2);
    fields->addLayout(editWithButton(comUser_, btnUser_), 1, 3);
    fields->addWidget(sn2Label_, 1, 4);
    fields->addWidget(tsn2_, 1, 5);
    auto* payable = new QHBoxLayout;
    payable->setSpacing(2);
    payable->addWidget(lFlag_);
    payable->addWidget(yfje_, 1);
    fields->addWidget(new QLabel(QStringLiteral("应付金额：")), 2, 0);
    fields->addLayout(payable, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("实付金额：")), 2, 2);
    fields->addWidget(tsfje_, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("备         注：")), 2, 4);
    fields->addLayout(editWithButton(tnote_, btnNote_), 2, 5);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);

    // Account of the payment, shown while the paid amount is edited.
    const PaymentAccountPanel yhzh = BuildPaymentAccountPanel(QStringLiteral("同时选择付款账户："));
    yhzhPanel_ = yhzh.panel;
    comYhzh_ = yhzh.account;

    // The chosen supplier's account; its account windows come with their own subsystem.
    account_ = BuildAccountStrip(this, {"pnlGhsZm",
                                        QStringLiteral("供货商账目"),
                                        {"urlYfje", "urlSfje", "urlWfje"},
                                        {QStringLiteral("应付金额："), QStringLiteral("实付金额："),
                                         QStringLiteral("未付金额：")},
                                        "actGhsCard",
                                        QStringLiteral("供货商详细信息(&V)"),
                                        {{"actGhsWlzw", QStringLiteral("供货商往来帐务(&W)")},
                                         {"actGhsJhcx", QStringLiteral("进货信息查询(&X)")},
                                         {"actGhsThcx", QStringLiteral("退货信息查询(&Y)")},
                                         {"actGhsFkmx", QStringLiteral("我方付款明细(&Z)")}},
                                        "btnGhsInfo"});
    QAction* card = account_.card;

    // Lines.
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_Jhsp"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Jhsp")));
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 60);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 110);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 70);
    grid_->addColumn(QStringLiteral("jh_dj"), QStringLiteral("单价"), 90,
                     ColumnKind::Money(2, QStringLiteral("0.00##")));
    grid_->addColumn(QStringLiteral("jh_sl"), QStringLiteral("数量"), 80,
                     ColumnKind::Quantity(2, QStringLiteral("0.####")));
    grid_->addColumn(QStringLiteral("jh_zje"), QStringLiteral("总金额"), 100,
                     ColumnKind::Money(2, QStringLiteral("0.00##")));
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    grid_->setFooter(QStringLiteral("jh_sl"), FooterItem::Sum());
    grid_->setFooter(QStringLiteral("jh_zje"), FooterItem::Sum());

    lineMenu_ = new QMenu(this);
    popAdd_ = action(lineMenu_, "popAdd", QStringLiteral("新增商品(&U)"));
    popModi_ = action(lineMenu_, "popModi", QStringLiteral("修改商品(&V)"));
    popDele_ = action(lineMenu_, "popDele", QStringLiteral("删除商品(&W)"));
    lineMenu_->addSeparator();
    popPrint_ = lineMenu_->addMenu(QStringLiteral("打印单据(&X)"));
    popPrint_->setObjectName(QStringLiteral("popPrint"));
    QAction* popPrintBill = action(popPrint_, "popPrintBill", QStringLiteral("打印单据(&Y)"));
    QAction* popPreview = action(popPrint_, "popPreview", QStringLiteral("预览单据(&Z)"));
    lineMenu_->addSeparator();
    popBarcodePanel_ = action(lineMenu_, "popBarcodePanel", QStringLiteral("隐藏条码输入面板(&Z)"));
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, &TF_Cgjh::showLineMenu);

    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(bar);
    v->addLayout(fields);
    v->addWidget(yhzhPanel_);
    v->addWidget(account_.panel);
    v->addWidget(grid_, 1);

    buildBarcodePanel(page);
    buildSupplierChooser(page);
    page->installEventFilter(this);

    // Keys of the bill page; F5 and Esc are the window's (see keyPressEvent).
    new QShortcut(
        QKeySequence(Qt::Key_F2), page,
        [this] {
            if (supplierChooserOpen())
                chooser_.key->setFocus();
            else if (btnAdd_->isEnabled())
                btnAddClick();
        },
        Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F8), page, [this] { addSupplier(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F9), page,
        [this] {
            if (supplierChooserOpen())
                modifySupplier();
            else if (btnNew_->isEnabled())
                btnNewClick();
        },
        Qt::WidgetWithChildrenShortcut);

    connect(btnAdd_, &QPushButton::clicked, this, &TF_Cgjh::btnAddClick);
    connect(btnNew_, &QPushButton::clicked, this, &TF_Cgjh::btnNewClick);
    connect(btnModi_, &QPushButton::clicked, this, &TF_Cgjh::btnModiClick);
    connect(btnDele_, &QPushButton::clicked, this, &TF_Cgjh::btnDeleClick);
    connect(btnSave_, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(actImport_, &QAction::triggered, this, &TF_Cgjh::importLines);
    connect(actExport_, &QAction::triggered, this, [this] {
        if (lineCount() > 0) grid_->exportToXls();
    });
    connect(actPrint_, &QAction::triggered, this, [this] { printDj(1); });
    connect(actPreview_, &QAction::triggered, this, &TF_Cgjh::previewDj);
    connect(actBarcodeList_, &QAction::triggered, this, &TF_Cgjh::addBarcodeToPrintList);
    connect(card, &QAction::triggered, this, [] {
        if (PurchaseDoors::supplierCard) PurchaseDoors::supplierCard();
    });
    connect(popAdd_, &QAction::triggered, this, &TF_Cgjh::btnAddClick);
    connect(popModi_, &QAction::triggered, this, &TF_Cgjh::btnModiClick);
    connect(popDele_, &QAction::triggered, this, &TF_Cgjh::btnDeleClick);
    connect(popPrintBill, &QAction::triggered, this, [this] { printDj(1); });
    connect(popPreview, &QAction::triggered, this, &TF_Cgjh::previewDj);
    connect(popBarcodePanel_, &QAction::triggered, this,
            [this] { setBarcodePanelVisible(!barcodePanelVisible()); });
    connect(grid_, &DataGrid::rowActivated, this, [this](int) {
        if (btnModi_->isEnabled()) btnModiClick();
    });
    connect(btnGhs_, &QPushButton::clicked, this, [this] {
        chooser_.key->clear();
        filterSuppliers(QString());
        openSupplierChooser();
    });
    connect(tghs_, &QLineEdit::textEdited, this, [this](const QString& text) {
        openSupplierChooser();
        filterSuppliers(text);
    });
    connect(btnUser_, &QPushButton::clicked, this, &TF_Cgjh::openHandlerPicker);
    connect(btnNote_, &QPushButton::clicked, this, &TF_Cgjh::openRemarkPicker);
    connect(comUser_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (setupRunning_ || index < 0) return;
        if (comUser_->itemData(index).toString() != kExtraItemKey) return;
        comUser_->setCurrentIndex(-1);
        openHandlerPicker();
    });
    connect(dateCg_, &QDateEdit::dateChanged, this, [this] { billDateChanged(); });
}

void TF_Cgjh::buildBarcodePanel(QWidget* page) {
    const BarcodePanel b = BuildBarcodePanel(page, this, this);
    barcodePanel_ = b.panel;
    tSptm_ = b.code;
    barcodeHandle_ = b.handle;
    actOpenEdit_ = b.openEdit;

    connect(tSptm_, &QLineEdit::returnPressed, this, &TF_Cgjh::barcodeEntered);
    connect(b.hide, &QAction::triggered, this, [this] { setBarcodePanelVisible(false); });
    connect(actOpenEdit_, &QAction::toggled, this, [this](bool on) { openEditAfterBarcode_ = on; });
}

void TF_Cgjh::buildSupplierChooser(QWidget* page) {
    chooser_.build(page, this,
                   {QStringLiteral("Ghs"), QStringLiteral("ghs"), QStringLiteral("gt_name"),
                    QStringLiteral("供货商"), QStringLiteral("客户"), QString()});
    connect(chooser_.key, &QLineEdit::textChanged, this, &TF_Cgjh::filterSuppliers);
    connect(chooser_.tabs, &QTabWidget::currentChanged, this,
            [this] { filterSuppliers(chooser_.key->text()); });
    connect(chooser_.add, &QAction::triggered, this, &TF_Cgjh::addSupplier);
    connect(chooser_.addButton, &QToolButton::clicked, this, &TF_Cgjh::addSupplier);
    connect(chooser_.copy, &QAction::triggered, this, &TF_Cgjh::copySupplier);
    connect(chooser_.modify, &QPushButton::clicked, this, &TF_Cgjh::modifySupplier);
    connect(chooser_.ok, &QPushButton::clicked, this, &TF_Cgjh::chooseSupplier);
    connect(chooser_.quit, &QPushButton::clicked, this, &TF_Cgjh::closeSupplierChooser);
    connect(chooser_.all, &DataGrid::rowActivated, this, [this](int) { chooseSupplier(); });
    connect(chooser_.recent, &DataGrid::rowActivated, this, [this](int) { chooseSupplier(); });
}

// --- host -------------------------------------------------------------------------

QString TF_Cgjh::billNo() const {
    return jsn_->text();
}

QString TF_Cgjh::warehouseKey() const {
    return ComboKey(comCk_);
}

void TF_Cgjh::linesChanged() {
    try {
        openLineList();
        payable_ = RoundMoney(ReceiptPayable(billNo()));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const QList<int> rows = grid_->visibleRows();
    if (!rows.isEmpty()) grid_->setCurrentRow(rows.last());
    yfje_->setText(MoneyText(payable_));
    lFlag_->show();
    tsfje_->setValue(payable_);
    updateLineCommands();
}

void TF_Cgjh::focusHandler() {
    comUser_->setFocus();
}

// --- set-up -----------------------------------------------------------------------

void TF_Cgjh::Activate() {
    FormActivate();
}

void TF_Cgjh::FormActivate() {
    setupRunning_ = true;
    orderMode_ = billMode == QLatin1String("1");
    const QString caption = orderMode_ ? kOrderCaption : kReceiptCaption;
    setWindowTitle(caption);
    pages_->setTabText(0, caption);
    if (pendingTab_) {
        bool showPending = true;
        try {
            showPending =
                orderMode_ || (FlagOn(billApprovalOn) && HasRight(QStringLiteral("cggl"), 6));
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
    dialogResult.clear();
    tsfje_->setValue(0);
    pages_->setCurrentIndex(0);
    closeSupplierChooser();
    yhzhPanel_->hide();
    // A new bill starts without the previous bill's note and paper number.
    tnote_->clear();
    tsn2_->clear();
    payable_ = 0;
    yfje_->clear();
    lFlag_->hide();
    account_.panel->hide();

    try {
        tghs_->setText(GetDefaultGhsName());
        currentSupplierCode = GetDefaultGhsSn();

        const QString no =
            GetNextBillNo(QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"), QStringLiteral("CJ"));
        jsn_->setText(no);
        DeleteWorkingLines(no);
        openLineList();

        FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                QStringLiteral("u_sn"), QStringLiteral("id"),
                                HandlerWhereFor(QStringLiteral("jh")), kNewHandlerItem);
        // The first employee; "新增经办人....." alone is not a handler.
        comUser_->setCurrentIndex(
            comUser_->count() > 0 && comUser_->itemData(0).toString() != kExtraItemKey ? 0 : -1);
        FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                            QStringLiteral("ck_sn"), QStringLiteral("id"));
        SelectText(comCk_, GetDefaultCkName());
        FillKeyedComboItems(comYhzh_, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                            QStringLiteral("yh_sn"), QStringLiteral("id"));
        comYhzh_->setCurrentIndex(comYhzh_->count() > 0 ? 0 : -1);
        const QSignalBlocker block(dateCg_);
        dateCg_->setDate(QDate::currentDate());
        billDate_ = QDate::currentDate().toString(kDateFormat);

        OpenGhsList();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsxxLs"), RecentSuppliersSql());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    updateLineCommands();
    updateDoors();
    if (PendingPurchaseHost* pending = PendingHost()) pending->runSearch();
    setupRunning_ = false;
    tSptm_->setFocus();
}

void TF_Cgjh::openLineList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jhsp"), LinesSql(), {billNo()});
}

int TF_Cgjh::lineCount() const {
    return grid_->rowCount();
}

qint64 TF_Cgjh::currentLineId() const {
    const int row = grid_->currentRow();
    if (row < 0) return 0;
    return grid_->value(row, QStringLiteral("id")).toLongLong();
}

void TF_Cgjh::updateLineCommands() {
    const bool lines = lineCount() > 0;
    btnModi_->setVisible(lines);
    btnDele_->setVisible(lines);
    btnPrin_->setVisible(lines);
    popModi_->setEnabled(lines && static_cast<bool>(PurchaseDoors::lineEdit));
    popDele_->setEnabled(lines);
    popPrint_->setEnabled(lines);
}

void TF_Cgjh::updateDoors() {
    // A dialog whose door is not set does not exist in this build: its command is off.
    btnAdd_->setEnabled(static_cast<bool>(PurchaseDoors::picker));
    popAdd_->setEnabled(static_cast<bool>(PurchaseDoors::picker));
    btnNew_->setEnabled(static_cast<bool>(PurchaseDoors::quickGoods));
    btnModi_->setEnabled(static_cast<bool>(PurchaseDoors::lineEdit));
    actImport_->setEnabled(static_cast<bool>(PurchaseDoors::lineImport));
    if (auto* card = findChild<QAction*>(QStringLiteral("actGhsCard")))
        card->setEnabled(static_cast<bool>(PurchaseDoors::supplierCard));
    updateLineCommands();
}

bool TF_Cgjh::pendingTabVisible() const {
    return pendingTab_ && pages_->isTabVisible(pages_->indexOf(pendingTab_));
}

// --- line commands ----------------------------------------------------------------

void TF_Cgjh::btnAddClick() {
    if (!PurchaseDoors::picker) return;
    lineEditMode = QStringLiteral("1");
    PurchaseDoors::picker();
    lineEditMode.clear();
    linesChanged();
}

void TF_Cgjh::btnNewClick() {
    if (!PurchaseDoors::quickGoods) return;
    openMode = QStringLiteral("cgjh");
    PurchaseDoors::quickGoods();
    openMode.clear();
    linesChanged();
}

void TF_Cgjh::btnModiClick() {
    if (!PurchaseDoors::lineEdit || lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    currentBillNo = QString::number(id);
    PurchaseDoors::lineEdit();
    currentBillNo.clear();
    linesChanged();
    grid_->locate(QStringLiteral("id"), id);
}

void TF_Cgjh::btnDeleClick() {
    if (lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteWorkingLine(id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void TF_Cgjh::importLines() {
    if (!PurchaseDoors::lineImport) return;
    PurchaseDoors::lineImport();
    linesChanged();
}

bool TF_Cgjh::exportLines(const QString& path) {
    return ExportGridLines(grid_, path, this);
}

void TF_Cgjh::barcodeEntered() {
    const QString code = tSptm_->text().trimmed();
    if (code.isEmpty()) return;
    qint64 id = 0;
    try {
        id = AddBarcodeLine(billNo(), code, purchasePriceMode);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (id == 0) {
        Prompt::Info(QStringLiteral("没有找到与该条码匹配的商品，请检查！"), this);
        tSptm_->selectAll();
        return;
    }
    tSptm_->clear();
    linesChanged();
    if (openEditAfterBarcode_ && PurchaseDoors::lineEdit) {
        grid_->locate(QStringLiteral("id"), id);
        btnModiClick();
    }
}

void TF_Cgjh::addBarcodeToPrintList() {
    AddGoodsBarcodeToPrintList(grid_, this);
}

bool TF_Cgjh::barcodePanelVisible() const {
    return !barcodePanel_->isHidden();
}

void TF_Cgjh::setBarcodePanelVisible(bool visible) {
    barcodePanel_->setVisible(visible);
    if (visible) {
        placeOverlays();
        barcodePanel_->raise();
        if (chooser_.panel->isVisible()) chooser_.panel->raise();
    }
    popBarcodePanel_->setText(visible ? QStringLiteral("隐藏条码输入面板(&Z)")
                                      : QStringLiteral("显示条码输入面板(&Z)"));
}

bool TF_Cgjh::openEditAfterBarcode() const {
    return openEditAfterBarcode_;
}

void TF_Cgjh::showLineMenu(const QPoint& pos) {
    updateLineCommands();
    lineMenu_->popup(grid_->view()->viewport()->mapToGlobal(pos));
}

// --- save -------------------------------------------------------------------------

bool TF_Cgjh::resolveSupplier() {
    const QString name = tghs_->text().trimmed();
    const QString chosen = GetFirstValue(
        QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"), {currentSupplierCode});
    if (!currentSupplierCode.isEmpty() && chosen.trimmed() == name) return true;
    // A name typed without choosing from the list: it must name exactly one supplier,
    // as typed or in the cleaned form names are stored in.
    QStringList codes, names;
    QSqlQuery& q = OpenSelect(QStringLiteral("select ghs_sn,ghs_name from jxc_ghsxx "
                                             "where ghs_forbid=0 and (ghs_name=? or ghs_name=?)"),
                              {name, SanitizeSqlText(name)});
    while (q.next()) {
        codes << ValueText(q.value(0));
        names << ValueText(q.value(1));
    }
    q.finish();
    if (codes.size() == 1) {
        currentSupplierCode = codes.first();
        tghs_->setText(names.first());
        showSupplierAccount();
        return true;
    }
    if (codes.isEmpty())
        Prompt::Info(QStringList{QStringLiteral("没有名为“"), name,
                                 QStringLiteral("”的供货商，请从供货商列表中选择供货商！")}
                         .join(QString()),
                     this);
    else
        Prompt::Info(QStringList{QStringLiteral("有多个名为“"), name,
                                 QStringLiteral("”的供货商，请从供货商列表中选择供货商！")}
                         .join(QString()),
                     this);
    return false;
}

bool TF_Cgjh::btnSaveClick() {
    try {
        if (ReceiptLineCount(billNo()) == 0) {
            Prompt::Info(QStringLiteral("单据中没有业务发生，不能保存！"), this);
            return false;
        }
        if (tghs_->text().trimmed().isEmpty()) {
            Prompt::Info(QStringLiteral("请选择供货商！"), this);
            return false;
        }
        if (!resolveSupplier()) return false;
        if (comUser_->currentText().isEmpty() || ComboKey(comUser_).isEmpty() ||
            ComboKey(comUser_) == kExtraItemKey) {
            Prompt::Info(QStringLiteral("请选择经办人！"), this);
            return false;
        }
        if (comCk_->currentText().isEmpty() || ComboKey(comCk_).isEmpty()) {
            Prompt::Info(QStringLiteral("请选择仓库！"), this);
            return false;
        }
        // The payable is what the lines hold now.
        payable_ = RoundMoney(ReceiptPayable(billNo()));
        yfje_->setText(MoneyText(payable_));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    const double paid = RoundMoney(tsfje_->value());

    bool approved = false;
    if (orderMode_) {
        if (!Prompt::Ask(kOrderQuestion, this)) return false;
    } else {
        TF_Cgjh_Save* dialog = EnsureCgjhSave();
        dialog->payable = payable_;
        dialog->paid = paid;
        saveChoice = 2;
        ShowModal(dialog);
        if (saveChoice == 1)
            approved = true;
        else if (saveChoice != 0)
            return false;
    }

    PurchaseReceipt bill;
    bill.billNo = billNo();
    bill.ghsSn = currentSupplierCode;
    bill.ghsName = tghs_->text().trimmed();
    bill.ckSn = ComboKey(comCk_);
    bill.ckName = comCk_->currentText();
    bill.date = dateCg_->date().toString(kDateFormat);
    bill.payable = payable_;
    bill.paid = paid;
    bill.userSn = ComboKey(comUser_);
    bill.userName = comUser_->currentText();
    bill.note = tnote_->text();
    bill.sn2 = tsn2_->text();
    bill.account = comYhzh_->currentText();
    if (approved && payable_ > paid) bill.choice = dialogResult;
    const PurchasePrintData printed = printData();

    // The posting is one transaction: on failure nothing is written and the bill stays
    // on screen to be saved again.
    try {
        if (approved)
            PostPurchaseReceipt(bill);
        else
            SavePendingPurchase(bill);
    } catch (const DbError& e) {
        Prompt::Error(QStringLiteral("单据保存失败，没有写入任何数据：\n") + e.message(), this);
        return false;
    }

    if (FlagOn(autoPrintOn)) {
        const int copies = qMax(1, autoPrintCopies.trimmed().toInt());
        if (approved) {
            printBill(printed, ReceiptPrintLinesSql(), copies);
        } else {
            // The lines of a pending bill now stand in its pending copy.
            PurchasePrintData pending;
            if (pendingPrintData(bill.billNo, &pending))
                printBill(pending, PendingPrintLinesSql(), copies);
        }
    }
    FormActivate();
    return true;
}

// --- printing ---------------------------------------------------------------------

PurchasePrintData TF_Cgjh::printData() const {
    PurchasePrintData data;
    data.billNo = billNo();
    data.ghsSn = currentSupplierCode;
    data.ghsName = tghs_->text().trimmed();
    data.ckName = comCk_->currentText();
    data.date = dateCg_->date().toString(kDateFormat);
    data.note = tnote_->text();
    data.userName = ComboKey(comUser_) == kExtraItemKey ? QString() : comUser_->currentText();
    data.payable = payable_;
    data.paid = RoundMoney(tsfje_->value());
    return data;
}

bool TF_Cgjh::pendingPrintData(const QString& no, PurchasePrintData* out) const {
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ghs_sn,b.ghs_name,c.ck_name,a.sh_rq,a.sh_note,"
                                  "d.u_name,a.sh_yfje,a.sh_sfje from jxc_shdj a "
                                  "left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='cj' order by a.id desc limit 1"),
                   {no});
    if (!q.next()) {
        q.finish();
        return false;
    }
    out->billNo = no;
    out->ghsSn = ValueText(q.value(0));
    out->ghsName = ValueText(q.value(1));
    out->ckName = ValueText(q.value(2));
    out->date = ValueText(q.value(3));
    out->note = ValueText(q.value(4));
    out->userName = ValueText(q.value(5));
    out->payable = q.value(6).toDouble();
    out->paid = q.value(7).toDouble();
    q.finish();
    return true;
}

void TF_Cgjh::printBill(const PurchasePrintData& data, const QString& linesSql, int copies) {
    PrintBillReport([&] { return PurchaseBillReport(data, linesSql); }, copies, this);
}

void TF_Cgjh::printDj(int copies) {
    if (lineCount() == 0) return;
    printBill(printData(), ReceiptPrintLinesSql(), copies);
}

void TF_Cgjh::previewDj() {
    if (lineCount() == 0) return;
    PreviewBillReport([this] { return PurchaseBillReport(printData(), ReceiptPrintLinesSql()); },
                      this);
}

// --- supplier chooser -------------------------------------------------------------

void TF_Cgjh::openSupplierChooser() {
    placeOverlays();
    chooser_.panel->show();
    chooser_.panel->raise();
}

void TF_Cgjh::closeSupplierChooser() {
    chooser_.panel->hide();
}

bool TF_Cgjh::supplierChooserOpen() const {
    return chooser_.isOpen();
}

void TF_Cgjh::filterSuppliers(const QString& text) {
    chooser_.filter(text);
}

void TF_Cgjh::chooseSupplier() {
    DataGrid* grid = chooser_.currentGrid();
    const int row = chooser_.chosenRow();
    if (row >= 0) {
        tghs_->setText(ValueText(grid->value(row, QStringLiteral("ghs_name"))));
        currentSupplierCode = ValueText(grid->value(row, QStringLiteral("ghs_sn")));
        showSupplierAccount();
    }
    closeSupplierChooser();
}

void TF_Cgjh::showSupplierAccount() {
    try {
        if (currentSupplierCode.isEmpty() || currentSupplierCode == GetDefaultGhsSn()) {
            account_.panel->hide();
            return;
        }
        LoadGhsBalance(currentSupplierCode);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        account_.panel->hide();
        return;
    }
    account_.showLoadedBalance();
}

void TF_Cgjh::addSupplier() {
    ShowModal(EnsureGhsglAdd());
    try {
        OpenGhsList();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsxxLs"), RecentSuppliersSql());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Cgjh::copySupplier() {
    ShowModal(EnsureGhsglCopy());
    try {
        OpenGhsList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Cgjh::modifySupplier() {
    DataGrid* grid = chooser_.currentGrid();
    if (grid->rowCount() == 0) return;
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, QStringLiteral("ghs_sn")));
    try {
        // The modify window changes the current row of the supplier list.
        if (!PositionPartnerQuery(PartnerKind::Supplier(), code)) {
            OpenGhsList();
            if (!PositionPartnerQuery(PartnerKind::Supplier(), code)) return;
        }
        ShowModal(EnsureGhsglModi());
        OpenGhsList();
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GhsxxLs"), RecentSuppliersSql());
        grid->locate(QStringLiteral("ghs_sn"), code);
        // A changed name of the chosen supplier shows in the bill at once.
        if (code == currentSupplierCode)
            tghs_->setText(GetFirstValue(
                QStringLiteral("select ghs_name from jxc_ghsxx where ghs_sn=?"), {code}));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// --- pickers ----------------------------------------------------------------------

void TF_Cgjh::openHandlerPicker() {
    if (!F_User2) F_User2 = new TF_User2();
    callerTag = QStringLiteral("jh");
    ShowModal(F_User2);
    callerTag.clear();
}

void TF_Cgjh::openRemarkPicker() {
    if (!F_Djbz) F_Djbz = new TF_Djbz();
    callerTag = QStringLiteral("jh");
    ShowModal(F_Djbz);
    callerTag.clear();
}

// --- bill date --------------------------------------------------------------------

void TF_Cgjh::billDateChanged() {
    if (setupRunning_) return;
    const QString newDate = dateCg_->date().toString(kDateFormat);
    if (newDate.isEmpty() || newDate == billDate_) return;
    const QString oldNo = billNo();
    try {
        const QString newNo = RenumberPurchaseBill(oldNo, newDate);
        jsn_->setText(newNo);
        billDate_ = newDate;
        openLineList();
    } catch (const DbError& e) {
        // Nothing moved: the bill keeps its date and number.
        {
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::fromString(billDate_, kDateFormat));
        }
        jsn_->setText(oldNo);
        Prompt::Error(QStringLiteral("收货日期更改失败，单据日期和单号保持不变：\n") + e.message(),
                      this);
    }
    updateLineCommands();
}

// --- window events ----------------------------------------------------------------

void TF_Cgjh::keyPressEvent(QKeyEvent* event) {
    if (HandleBillKey(
            event, supplierChooserOpen() && pages_->currentWidget() == billPage_,
            [this] { chooseSupplier(); }, [this] { closeSupplierChooser(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

void TF_Cgjh::reject() {
    int lines = 0;
    try {
        lines = ReceiptLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (lines > 0) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                // The window closes only when the bill was saved.
                if (!btnSaveClick()) {
                    closeAllowed = false;
                    return;
                }
                break;
            case PromptAnswer::No:
                try {
                    DeleteWorkingLines(billNo());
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
    BaseWindow::reject();
}

void TF_Cgjh::done(int r) {
    closeSupplierChooser();
    for (const char* name : {"Q_Ghsxx", "Q_GhsxxLs", "Q_Jhsp", "Q_GoodsPrin", "Q_Shdj", "Q_Shsp"})
        F_DataModule->NamedQuery(QLatin1String(name))->clear();
    BaseWindow::done(r);
}

bool TF_Cgjh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == billPage_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeOverlays();
    if (watched == barcodeHandle_ &&
        DragBarcodePanel(event, barcodePanel_, billPage_->rect(), &dragOffset_, &barcodeMoved_))
        return true;
    return BaseWindow::eventFilter(watched, event);
}

void TF_Cgjh::placeOverlays() {
    PlaceOverlays(grid_->geometry(), chooser_.panel, barcodePanel_, barcodeMoved_);
}

void TF_Cgjh::focusChanged(QWidget* now) {
    if (!now || now->window() != this) return;
    FollowFocus({comUser_, btnUser_, tnote_, btnNote_, tsfje_, yhzhPanel_}, now);
}

}  // namespace jxc
