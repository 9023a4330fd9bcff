#include "spxs.h"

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
#include "datagrid.h"
#include "datamodule.h"
#include "djbz.h"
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
#include "rights.h"
#include "settings.h"
#include "shortcode.h"
#include "spxs_logic.h"
#include "spxs_save.h"
#include "tips.h"
#include "user2.h"
#include "user2_logic.h"

namespace jxc {

TF_Spxs* F_Spxs = nullptr;

using namespace bill_window;

namespace {

const QString kSaleCaption = QStringLiteral("商品销售");
const QString kOrderCaption = QStringLiteral("商品销售订单");
const QString kPendingCaption = QStringLiteral("待审核销售单(订单)");
const QString kOrderQuestion = QStringLiteral(
    "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销"
    "\r\n\r\n售单(订单)”面板中，进行修改及审核操作！");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString LinesSql() {
    return QStringLiteral(
        "select b.id,a.g_sn,a.g_name,a.g_jm,a.g_jj,a.dw_name,a.gg_name,a.color_name,a.g_sccs,"
        "a.g_kc,a.g_bz,b.ls_dj,b.ls_dzl,b.ls_dj*b.ls_dzl as sj,b.ls_sl,b.ls_zje,b.ls_zhje,"
        "b.gl_djh from jxc_goods a,jxc_lsxssp b where a.g_sn=b.g_sn and b.gl_djh=? order by b.id");
}

QString RecentCustomersSql() {
    return QStringLiteral(
        "select a.*,b.djh from jxc_khxx a inner join (select ghs_sn,max(gl_djh) as djh "
        "from jxc_goodslist where gl_flag='xs' group by ghs_sn) b on a.kh_sn=b.ghs_sn "
        "where a.kh_forbid=0 order by b.djh desc");
}

}  // namespace

TF_Spxs* EnsureSpxs() {
    if (!F_Spxs) F_Spxs = new TF_Spxs();
    return F_Spxs;
}

// --- construction -----------------------------------------------------------------

TF_Spxs::TF_Spxs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs"));
    setWindowTitle(kSaleCaption);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("cxPageControl1"));
    billPage_ = new QWidget;
    billPage_->setObjectName(QStringLiteral("cxTabSheet1"));
    buildBillPage(billPage_);
    pages_->addTab(billPage_, kSaleCaption);
    if (SalesDoors::makePendingTab) {
        pendingTab_ = SalesDoors::makePendingTab(pages_);
        if (pendingTab_) pages_->addTab(pendingTab_, kPendingCaption);
    }

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_);
    resize(1040, 660);

    SetSalesHost(this);
    const QPointer<TF_Spxs> self(this);
    RegisterHandlerBox(QStringLiteral("xs"),
                       [self]() -> QComboBox* { return self ? self->comUser_ : nullptr; });
    RegisterNoteBox(QStringLiteral("xs"), [self](const QString& text) {
        if (self) self->tnote_->setText(text);
    });
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { focusChanged(now); });
}

TF_Spxs::~TF_Spxs() {
    // Focus moves while the children are destroyed; this window no longer follows it.
    disconnect(focusConnection_);
    if (SalesHost() == this) SetSalesHost(nullptr);
}

void TF_Spxs::buildBillPage(QWidget* page) {
    // Commands.
    auto* bar = new QHBoxLayout;
    btnAdd_ = button(bar, "btnAdd", QStringLiteral("老商品添加(F2)"));
    btnNew_ = button(bar, "btnNew", QStringLiteral("新商品添加(F9)"));
    btnModi_ = button(bar, "btnModi", QStringLiteral("修改"));
    btnDele_ = button(bar, "btnDele", QStringLiteral("删除"));
    btnSave_ = button(bar, "btnSave", QStringLiteral("保存(F5)"));
    auto* importMenu = new QMenu(this);
    actImport_ = action(importMenu, "actImport", QStringLiteral("从Excel导入商品销售单(&E)"));
    actCgdImport_ = action(importMenu, "actCgdImport", QStringLiteral("从采购进货单导入商品(&Z)"));
    // The copy of a purchase receipt comes with its own window, not yet part of the program.
    actCgdImport_->setEnabled(false);
    actExport_ = action(importMenu, "actExport", QStringLiteral("导出商品销售单到Excel(&X)"));
    btnImport_ = menuButton(bar, "btnImport", QStringLiteral("导入、导出"), importMenu);
    btnImport_->setToolTip(QStringLiteral("模板中标题为红色的列,要求必须输入！"));
    auto* printMenu = new QMenu(this);
    actPrint_ = action(printMenu, "actPrint", QStringLiteral("打印单据(&W)"));
    actPreview_ = action(printMenu, "actPreview", QStringLiteral("预览单据(&X)"));
    actBarcodeList_ =
        action(printMenu, "actBarcodeList", QStringLiteral("添加商品条码到打印清单中(&Z)"));
    btnPrin_ = menuButton(bar, "btnPrin", QStringLiteral("打印"), printMenu);
    QPushButton* exit = button(bar, "btnClose", QStringLiteral("退出(Esc)"));
    bar->addStretch();
    setMainButton(btnSave_);

    // Bill fields.
    gldjh_ = new QLabel;
    gldjh_->setObjectName(QStringLiteral("gldjh"));
    tkh_ = keyEdit("tkh", 0);
    btnKh_ = pickerButton("btnKhSele");
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    dateCg_ = billDateEdit("dateCg");
    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    btnUser_ = pickerButton("btnUser");
    btnUser_->hide();
    lysje_ = new QLabel;
    lysje_->setObjectName(QStringLiteral("lysje"));
    tssje_ = new PaidEdit;
    tssje_->setObjectName(QStringLiteral("tssje"));
    sn2Label_ = new QLabel(QStringLiteral("原始单号："));
    tsn2_ = keyEdit("tsn2", 32);
    tnote_ = keyEdit("tnote", 128);
    btnNote_ = pickerButton("btnNote");
    btnNote_->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("单据编号：")), 0, 0);
    fields->addWidget(gldjh_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("客户名称：")), 0, 2);
    fields->addLayout(editWithButton(tkh_, btnKh_), 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("发货仓库：")), 0, 4);
    fields->addWidget(comCk_, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("销售日期：")), 1, 0);
    fields->addWidget(dateCg_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("经办人：")), 1, 2);
    fields->addLayout(editWithButton(comUser_, btnUser_), 1, 3);
    fields->addWidget(sn2Label_, 1, 4);
    fields->addWidget(tsn2_, 1, 5);
    fields->addWidget(new QLabel(QStringLiteral("应收金额：")), 2, 0);
    fields->addWidget(lysje_, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("实收金额：")), 2, 2);
    fields->addWidget(tssje_, 2, 3);
    fields->addWidget(new QLabel(QStringLiteral("备         注：")), 2, 4);
    fields->addLayout(editWithButton(tnote_, btnNote_), 2, 5);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);

    // Account of the collection, shown while the received amount is edited.
    const PaymentAccountPanel yhzh = BuildPaymentAccountPanel(QStringLiteral("同时选择收款账户："));
    yhzhPanel_ = yhzh.panel;
    comYhzh_ = yhzh.account;

    // The chosen customer's account; its account and query windows come with their own
    // subsystems.
    account_ = BuildAccountStrip(this, {"pnlKhZm",
                                        QStringLiteral("客户账目"),
                                        {"urlYsje", "urlSsje", "urlWsje"},
                                        {QStringLiteral("应收金额："), QStringLiteral("实收金额："),
                                         QStringLiteral("未收金额：")},
                                        "actKhCard",
                                        QStringLiteral("客户详细信息(&V)"),
                                        {{"actKhWlzw", QStringLiteral("客户往来帐务(&W)")},
                                         {"actKhHkmx", QStringLiteral("客户回款明细(&Z)")},
                                         {"actKhXscx", QStringLiteral("销售信息查询(&X)")},
                                         {"actKhThcx", QStringLiteral("退货信息查询(&Y)")}},
                                        "btnKhInfo"});
    QAction* card = account_.card;

    // Lines.
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_Lsxssp"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Lsxssp")));
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 60);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 110);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 70);
    grid_->addColumn(QStringLiteral("ls_dj"), QStringLiteral("单价"), 90,
                     ColumnKind::Money(2, QStringLiteral("0.00##")));
    grid_->addColumn(QStringLiteral("ls_dzl"), QStringLiteral("折扣"), 60,
                     ColumnKind::Quantity(2, QStringLiteral("0.####")));
    grid_->addColumn(QStringLiteral("sj"), QStringLiteral("折后价"), 90,
                     ColumnKind::Money(2, QStringLiteral("0.00##")));
    grid_->addColumn(QStringLiteral("ls_sl"), QStringLiteral("数量"), 80,
                     ColumnKind::Quantity(2, QStringLiteral("0.####")));
    grid_->addColumn(QStringLiteral("ls_zje"), QStringLiteral("总金额"), 100,
                     ColumnKind::Money(2, QStringLiteral("0.00##")));
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    grid_->setFooter(QStringLiteral("ls_sl"), FooterItem::Sum());
    grid_->setFooter(QStringLiteral("ls_zje"), FooterItem::Sum());

    lineMenu_ = new QMenu(this);
    popModi_ = action(lineMenu_, "popModi", QStringLiteral("修改商品(&V)"));
    popDele_ = action(lineMenu_, "popDele", QStringLiteral("删除商品(&W)"));
    lineMenu_->addSeparator();
    popPrint_ = lineMenu_->addMenu(QStringLiteral("打印单据(&X)"));
    popPrint_->setObjectName(QStringLiteral("popPrint"));
    QAction* popPrintBill = action(popPrint_, "popPrintBill", QStringLiteral("打印单据(&Y)"));
    QAction* popPreview = action(popPrint_, "popPreview", QStringLiteral("预览单据(&Z)"));
    lineMenu_->addSeparator();
    popPark_ = action(lineMenu_, "popPark", QStringLiteral("本单据数据暂存(挂单)(&Y)"));
    popRetrieve_ = action(lineMenu_, "popRetrieve", QStringLiteral("取出暂存单据(解挂)(&Z)"));
    lineMenu_->addSeparator();
    popKhCard_ = action(lineMenu_, "popKhCard", QStringLiteral("客户详细信息(&V)"));
    QAction* popKhWlzw = action(lineMenu_, "popKhWlzw", QStringLiteral("客户往来帐务(&W)"));
    popKhWlzw->setEnabled(false);
    lineMenu_->addSeparator();
    popBarcodePanel_ = action(lineMenu_, "popBarcodePanel", QStringLiteral("隐藏条码输入面板(&Z)"));
    grid_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->view(), &QWidget::customContextMenuRequested, this, &TF_Spxs::showLineMenu);

    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(bar);
    v->addLayout(fields);
    v->addWidget(yhzhPanel_);
    v->addWidget(account_.panel);
    v->addWidget(grid_, 1);

    buildBarcodePanel(page);
    buildCustomerChooser(page);
    page->installEventFilter(this);

    // Keys of the bill page; F5 and Esc are the window's (see keyPressEvent).
    new QShortcut(
        QKeySequence(Qt::Key_F2), page,
        [this] {
            if (customerChooserOpen())
                chooser_.key->setFocus();
            else if (btnAdd_->isEnabled())
                btnAddClick();
        },
        Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F8), page, [this] { addCustomer(); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(
        QKeySequence(Qt::Key_F9), page,
        [this] {
            if (customerChooserOpen())
                modifyCustomer();
            else if (btnNew_->isEnabled())
                btnNewClick();
        },
        Qt::WidgetWithChildrenShortcut);

    connect(btnAdd_, &QPushButton::clicked, this, &TF_Spxs::btnAddClick);
    connect(btnNew_, &QPushButton::clicked, this, &TF_Spxs::btnNewClick);
    connect(btnModi_, &QPushButton::clicked, this, &TF_Spxs::btnModiClick);
    connect(btnDele_, &QPushButton::clicked, this, &TF_Spxs::btnDeleClick);
    connect(btnSave_, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(actImport_, &QAction::triggered, this, &TF_Spxs::importLines);
    connect(actExport_, &QAction::triggered, this, [this] {
        if (lineCount() > 0) grid_->exportToXls();
    });
    connect(actPrint_, &QAction::triggered, this, [this] { printDj(1); });
    connect(actPreview_, &QAction::triggered, this, &TF_Spxs::previewDj);
    connect(actBarcodeList_, &QAction::triggered, this, &TF_Spxs::addBarcodeToPrintList);
    auto openCard = [] {
        if (!SalesDoors::customerCard) return;
        callerParam = QStringLiteral("xs");
        SalesDoors::customerCard();
        callerParam.clear();
    };
    connect(card, &QAction::triggered, this, openCard);
    connect(popKhCard_, &QAction::triggered, this, openCard);
    connect(popModi_, &QAction::triggered, this, &TF_Spxs::btnModiClick);
    connect(popDele_, &QAction::triggered, this, &TF_Spxs::btnDeleClick);
    connect(popPrintBill, &QAction::triggered, this, [this] { printDj(1); });
    connect(popPreview, &QAction::triggered, this, &TF_Spxs::previewDj);
    connect(popPark_, &QAction::triggered, this, &TF_Spxs::parkLines);
    connect(popRetrieve_, &QAction::triggered, this, &TF_Spxs::retrieveLines);
    connect(popBarcodePanel_, &QAction::triggered, this,
            [this] { setBarcodePanelVisible(!barcodePanelVisible()); });
    connect(grid_, &DataGrid::rowActivated, this, [this](int) {
        if (btnModi_->isEnabled()) btnModiClick();
    });
    connect(btnKh_, &QPushButton::clicked, this, [this] {
        chooser_.key->clear();
        filterCustomers(QString());
        openCustomerChooser();
    });
    connect(btnUser_, &QPushButton::clicked, this, &TF_Spxs::openHandlerPicker);
    connect(btnNote_, &QPushButton::clicked, this, &TF_Spxs::openRemarkPicker);
    connect(comUser_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (setupRunning_ || index < 0) return;
        if (comUser_->itemData(index).toString() != kExtraItemKey) return;
        comUser_->setCurrentIndex(-1);
        openHandlerPicker();
    });
    connect(dateCg_, &QDateEdit::dateChanged, this, [this] { billDateChanged(); });
}

void TF_Spxs::buildBarcodePanel(QWidget* page) {
    const BarcodePanel b = BuildBarcodePanel(page, this, this);
    barcodePanel_ = b.panel;
    tSptm_ = b.code;
    barcodeHandle_ = b.handle;
    actOpenEdit_ = b.openEdit;

    connect(tSptm_, &QLineEdit::returnPressed, this, &TF_Spxs::barcodeEntered);
    connect(b.hide, &QAction::triggered, this, [this] { setBarcodePanelVisible(false); });
}

void TF_Spxs::buildCustomerChooser(QWidget* page) {
    chooser_.build(page, this,
                   {QStringLiteral("Kh"), QStringLiteral("kh"), QStringLiteral("kt_name"),
                    QStringLiteral("客户"), QStringLiteral("供货商"),
                    QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询")});
    connect(chooser_.key, &QLineEdit::textChanged, this, &TF_Spxs::filterCustomers);
    connect(chooser_.tabs, &QTabWidget::currentChanged, this,
            [this] { filterCustomers(chooser_.key->text()); });
    connect(chooser_.add, &QAction::triggered, this, &TF_Spxs::addCustomer);
    connect(chooser_.addButton, &QToolButton::clicked, this, &TF_Spxs::addCustomer);
    connect(chooser_.copy, &QAction::triggered, this, &TF_Spxs::copyCustomer);
    connect(chooser_.modify, &QPushButton::clicked, this, &TF_Spxs::modifyCustomer);
    connect(chooser_.ok, &QPushButton::clicked, this, &TF_Spxs::chooseCustomer);
    connect(chooser_.quit, &QPushButton::clicked, this, &TF_Spxs::closeCustomerChooser);
    connect(chooser_.all, &DataGrid::rowActivated, this, [this](int) { chooseCustomer(); });
    connect(chooser_.recent, &DataGrid::rowActivated, this, [this](int) { chooseCustomer(); });
}

// --- host -------------------------------------------------------------------------

QString TF_Spxs::billNo() const {
    return gldjh_->text();
}

QString TF_Spxs::warehouseKey() const {
    return ComboKey(comCk_);
}

void TF_Spxs::linesChanged() {
    int goodsLines = 0;
    try {
        openLineList();
        receivable_ = RoundMoney(SalesReceivable(billNo()));
        goodsLines = SalesLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const QList<int> rows = grid_->visibleRows();
    if (!rows.isEmpty()) grid_->setCurrentRow(rows.last());
    // Empty while the bill has no goods line.
    lysje_->setText(goodsLines > 0 ? MoneyText(receivable_) : QString());
    tssje_->setValue(receivable_);
    updateLineCommands();
}

void TF_Spxs::focusHandler() {
    comUser_->setFocus();
}

// --- set-up -----------------------------------------------------------------------

void TF_Spxs::Activate() {
    FormActivate();
}

void TF_Spxs::FormActivate() {
    // The print dialog activates the window again: that showing starts no new bill.
    if (skipSetup_) {
        skipSetup_ = false;
        return;
    }
    setupRunning_ = true;
    orderMode_ = billMode == QLatin1String("spxsdd");
    const QString caption = orderMode_ ? kOrderCaption : kSaleCaption;
    setWindowTitle(caption);
    pages_->setTabText(0, caption);
    if (pendingTab_) {
        bool showPending = true;
        try {
            showPending =
                orderMode_ || (FlagOn(billApprovalOn) && HasRight(QStringLiteral("xsgl"), 7));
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
    callerParam.clear();
    dialogResult.clear();
    pages_->setCurrentIndex(0);
    closeCustomerChooser();
    yhzhPanel_->hide();
    // A new bill starts without the previous bill's note and paper number.
    tnote_->clear();
    tsn2_->clear();
    receivable_ = 0;
    lysje_->setText(QStringLiteral("0"));
    tssje_->setValue(0);
    account_.panel->hide();

    try {
        tkh_->setText(GetDefaultKhName());
        currentCustomerCode = GetDefaultKhSn();
        const QSignalBlocker block(dateCg_);
        dateCg_->setDate(QDate::currentDate());
        billDate_ = QDate::currentDate().toString(kDateFormat);
        gldjh_->setText(GetNextBillNo(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"),
                                      QStringLiteral("XS")));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Lines already held under the number (the quotation's line, or an earlier showing
    // closed without saving) come back with it.
    linesChanged();
    try {
        FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                QStringLiteral("u_sn"), QStringLiteral("id"),
                                HandlerWhereFor(QStringLiteral("xs")), kNewHandlerItem);
        // The first employee; "新增经办人....." alone is not a handler.
        comUser_->setCurrentIndex(
            comUser_->count() > 0 && comUser_->itemData(0).toString() != kExtraItemKey ? 0 : -1);
        FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                            QStringLiteral("ck_sn"), QStringLiteral("id"));
        SelectText(comCk_, GetDefaultCkName());
        FillKeyedComboItems(comYhzh_, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                            QStringLiteral("yh_sn"), QStringLiteral("id"));
        comYhzh_->setCurrentIndex(comYhzh_->count() > 0 ? 0 : -1);
        reopenCustomerLists();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    updateDoors();
    if (PendingSalesHost* pending = PendingSalesTabHost()) pending->runSearch();
    setupRunning_ = false;
    tSptm_->setFocus();
}

void TF_Spxs::openLineList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Lsxssp"), LinesSql(), {billNo()});
}

void TF_Spxs::reopenCustomerLists() {
    OpenKhList();
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_KhxxLs"), RecentCustomersSql());
}

int TF_Spxs::lineCount() const {
    return grid_->rowCount();
}

qint64 TF_Spxs::currentLineId() const {
    const int row = grid_->currentRow();
    if (row < 0) return 0;
    return grid_->value(row, QStringLiteral("id")).toLongLong();
}

void TF_Spxs::updateLineCommands() {
    const bool lines = lineCount() > 0;
    btnModi_->setVisible(lines);
    btnDele_->setVisible(lines);
    btnPrin_->setVisible(lines);
    popModi_->setEnabled(lines && static_cast<bool>(SalesDoors::lineEdit));
    popDele_->setEnabled(lines);
    popPrint_->setEnabled(lines);
}

void TF_Spxs::updateDoors() {
    // A dialog whose door is not set does not exist in this build: its command is off.
    btnAdd_->setEnabled(static_cast<bool>(SalesDoors::picker));
    btnNew_->setEnabled(static_cast<bool>(SalesDoors::quickGoods));
    btnModi_->setEnabled(static_cast<bool>(SalesDoors::lineEdit));
    actImport_->setEnabled(static_cast<bool>(SalesDoors::lineImport));
    if (auto* card = findChild<QAction*>(QStringLiteral("actKhCard")))
        card->setEnabled(static_cast<bool>(SalesDoors::customerCard));
    popKhCard_->setEnabled(static_cast<bool>(SalesDoors::customerCard));
    updateLineCommands();
}

bool TF_Spxs::pendingTabVisible() const {
    return pendingTab_ && pages_->isTabVisible(pages_->indexOf(pendingTab_));
}

// --- line commands ----------------------------------------------------------------

namespace {

// Both add commands need a warehouse to sell from.
bool RequireWarehouse(QWidget* parent) {
    bool any = false;
    try {
        any = GetFirstValue(QStringLiteral("select count(*) from jxc_ckxx")).toInt() > 0;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return false;
    }
    if (!any) Prompt::Info(QStringLiteral("请添加仓库信息！"), parent);
    return any;
}

}  // namespace

void TF_Spxs::btnAddClick() {
    if (!SalesDoors::picker || !RequireWarehouse(this)) return;
    lineEditMode = QStringLiteral("xs");
    SalesDoors::picker();
    lineEditMode.clear();
    linesChanged();
}

void TF_Spxs::btnNewClick() {
    if (!SalesDoors::quickGoods || !RequireWarehouse(this)) return;
    openMode = QStringLiteral("spxs");
    SalesDoors::quickGoods();
    openMode.clear();
    linesChanged();
}

void TF_Spxs::btnModiClick() {
    if (!SalesDoors::lineEdit || lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    lineEditMode = QStringLiteral("spxs");
    currentBillNo = QString::number(id);
    SalesDoors::lineEdit();
    currentBillNo.clear();
    lineEditMode.clear();
    linesChanged();
    grid_->locate(QStringLiteral("id"), id);
}

void TF_Spxs::btnDeleClick() {
    if (lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteSalesWorkingLine(id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void TF_Spxs::importLines() {
    if (!SalesDoors::lineImport) return;
    SalesDoors::lineImport();
    linesChanged();
}

bool TF_Spxs::exportLines(const QString& path) {
    return ExportGridLines(grid_, path, this);
}

void TF_Spxs::barcodeEntered() {
    const QString code = tSptm_->text().trimmed();
    if (code.isEmpty()) return;
    qint64 id = 0;
    try {
        id = AddSalesBarcodeLine(billNo(), code, salePriceMode);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (id == 0) {
        Prompt::Info(QStringLiteral("没有找到与该条码匹配的商品，请检查！"), this);
        return;
    }
    // The box keeps the scanned text: the same goods can be scanned again at once.
    linesChanged();
    if (actOpenEdit_->isChecked() && SalesDoors::lineEdit) {
        grid_->locate(QStringLiteral("id"), id);
        btnModiClick();
    }
}

void TF_Spxs::addBarcodeToPrintList() {
    AddGoodsBarcodeToPrintList(grid_, this);
}

bool TF_Spxs::barcodePanelVisible() const {
    return !barcodePanel_->isHidden();
}

void TF_Spxs::setBarcodePanelVisible(bool visible) {
    barcodePanel_->setVisible(visible);
    if (visible) {
        placeOverlays();
        barcodePanel_->raise();
        if (chooser_.panel->isVisible()) chooser_.panel->raise();
    }
    popBarcodePanel_->setText(visible ? QStringLiteral("隐藏条码输入面板(&Z)")
                                      : QStringLiteral("显示条码输入面板(&Z)"));
}

void TF_Spxs::prepareLineMenu() {
    updateLineCommands();
    // Park while the operator has nothing parked, retrieve when he has.
    bool parked = false;
    try {
        parked = OperatorHasParkedLines(curAdminName);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    popPark_->setEnabled(!parked && lineCount() > 0);
    popRetrieve_->setEnabled(parked);
}

void TF_Spxs::showLineMenu(const QPoint& pos) {
    prepareLineMenu();
    lineMenu_->popup(grid_->view()->viewport()->mapToGlobal(pos));
}

// --- parking ----------------------------------------------------------------------

void TF_Spxs::parkLines() {
    try {
        if (AnyParkedLines() &&
            !Prompt::Ask(
                QStringLiteral("暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"),
                this))
            return;
        ParkSalesLines(billNo(), curAdminName);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

void TF_Spxs::retrieveLines() {
    try {
        RetrieveParkedSalesLines(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

// --- save -------------------------------------------------------------------------

bool TF_Spxs::resolveCustomer() {
    const QString name = tkh_->text().trimmed();
    const QString chosen = GetFirstValue(
        QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {currentCustomerCode});
    if (!currentCustomerCode.isEmpty() && chosen.trimmed() == name) return true;
    // A name typed without choosing from the list: it must name exactly one customer, as
    // typed or in the cleaned form names are stored in.
    QStringList codes, names;
    QSqlQuery& q = OpenSelect(QStringLiteral("select kh_sn,kh_name from jxc_khxx "
                                             "where kh_forbid=0 and (kh_name=? or kh_name=?)"),
                              {name, SanitizeSqlText(name)});
    while (q.next()) {
        codes << ValueText(q.value(0));
        names << ValueText(q.value(1));
    }
    q.finish();
    if (codes.size() == 1) {
        currentCustomerCode = codes.first();
        tkh_->setText(names.first());
        showCustomerAccount();
        return true;
    }
    const QString text =
        codes.isEmpty() ? QStringLiteral("没有名为“") : QStringLiteral("有多个名为“");
    Prompt::Info(QStringList{text, name, QStringLiteral("”的客户，请从客户列表中选择客户！")}.join(
                     QString()),
                 this);
    return false;
}

bool TF_Spxs::btnSaveClick() {
    if (billMode != QLatin1String("spxs") && billMode != QLatin1String("spxsdd")) return false;
    orderMode_ = billMode == QLatin1String("spxsdd");
    try {
        if (SalesLineCount(billNo()) == 0) {
            Prompt::Info(QStringLiteral("单据中没有业务发生，不能保存！"), this);
            return false;
        }
        if (tkh_->text().trimmed().isEmpty()) {
            Prompt::Info(QStringLiteral("请选择客户！"), this);
            return false;
        }
        if (comUser_->currentText().isEmpty() || ComboKey(comUser_).isEmpty() ||
            ComboKey(comUser_) == kExtraItemKey) {
            Prompt::Info(QStringLiteral("请选择经办人！"), this);
            return false;
        }
        if (comCk_->currentText().isEmpty() || ComboKey(comCk_).isEmpty()) {
            Prompt::Info(QStringLiteral("请选择仓库！"), this);
            return false;
        }
        if (!resolveCustomer()) return false;
        // The receivable is what the lines hold now.
        receivable_ = RoundMoney(SalesReceivable(billNo()));
        lysje_->setText(MoneyText(receivable_));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    const double received = RoundMoney(tssje_->value());

    bool approved = false;
    if (orderMode_) {
        if (!Prompt::Ask(kOrderQuestion, this)) return false;
    } else {
        TF_Spxs_Save* dialog = EnsureSpxsSave();
        dialog->receivable = receivable_;
        dialog->received = received;
        saveChoice = 2;
        ShowModal(dialog);
        if (saveChoice == 1)
            approved = true;
        else if (saveChoice != 0)
            return false;
    }

    SalesBill bill;
    bill.billNo = billNo();
    bill.khSn = currentCustomerCode;
    bill.khName = tkh_->text().trimmed();
    bill.ckSn = ComboKey(comCk_);
    bill.ckName = comCk_->currentText();
    bill.date = dateCg_->date().toString(kDateFormat);
    bill.receivable = receivable_;
    bill.received = received;
    bill.userSn = ComboKey(comUser_);
    bill.userName = comUser_->currentText();
    bill.note = tnote_->text();
    bill.sn2 = tsn2_->text();
    bill.account = comYhzh_->currentText();
    if (approved && receivable_ != received) {
        bill.choice = dialogResult;
        bill.reminderDate = collectionReminderDate;
    }
    const SalesPrintData printed = printData();

    // The posting is one transaction: on failure nothing is written and the bill stays
    // on screen to be saved again.
    try {
        if (approved)
            PostSale(bill);
        else
            SavePendingSale(bill);
    } catch (const DbError& e) {
        Prompt::Error(QStringLiteral("单据保存失败，没有写入任何数据：\n") + e.message(), this);
        return false;
    }

    if (FlagOn(autoPrintOn)) {
        const int copies = qMax(1, autoPrintCopies.trimmed().toInt());
        if (approved) {
            printBill(printed, SalesPrintLinesSql(), copies);
        } else {
            // The lines of a pending bill now stand in its pending copy.
            SalesPrintData pending;
            if (pendingPrintData(bill.billNo, &pending))
                printBill(pending, PendingSalesPrintLinesSql(), copies);
        }
    }
    FormActivate();
    return true;
}

// --- printing ---------------------------------------------------------------------

SalesPrintData TF_Spxs::printData() const {
    SalesPrintData data;
    data.billNo = billNo();
    data.khSn = currentCustomerCode;
    data.khName = tkh_->text().trimmed();
    data.ckName = comCk_->currentText();
    data.date = dateCg_->date().toString(kDateFormat);
    data.note = tnote_->text();
    data.userName = ComboKey(comUser_) == kExtraItemKey ? QString() : comUser_->currentText();
    data.receivable = receivable_;
    data.received = RoundMoney(tssje_->value());
    return data;
}

bool TF_Spxs::pendingPrintData(const QString& no, SalesPrintData* out) const {
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ghs_sn,b.kh_name,c.ck_name,a.sh_rq,a.sh_note,"
                                  "d.u_name,a.sh_yfje,a.sh_sfje from jxc_shdj a "
                                  "left join jxc_khxx b on a.ghs_sn=b.kh_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='xs' order by a.id desc limit 1"),
                   {no});
    if (!q.next()) {
        q.finish();
        return false;
    }
    out->billNo = no;
    out->khSn = ValueText(q.value(0));
    out->khName = ValueText(q.value(1));
    out->ckName = ValueText(q.value(2));
    out->date = ValueText(q.value(3));
    out->note = ValueText(q.value(4));
    out->userName = ValueText(q.value(5));
    out->receivable = q.value(6).toDouble();
    out->received = q.value(7).toDouble();
    q.finish();
    return true;
}

void TF_Spxs::printBill(const SalesPrintData& data, const QString& linesSql, int copies) {
    // The print dialog activates the window again; that is no new bill.
    PrintBillReport([&] { return SalesBillReport(data, linesSql); }, copies, this, &skipSetup_);
}

void TF_Spxs::printDj(int copies) {
    if (lineCount() == 0) return;
    printBill(printData(), SalesPrintLinesSql(), copies);
}

void TF_Spxs::previewDj() {
    if (lineCount() == 0) return;
    PreviewBillReport([this] { return SalesBillReport(printData(), SalesPrintLinesSql()); }, this);
}

// --- customer chooser -------------------------------------------------------------

void TF_Spxs::openCustomerChooser() {
    placeOverlays();
    chooser_.panel->show();
    chooser_.panel->raise();
}

void TF_Spxs::closeCustomerChooser() {
    chooser_.panel->hide();
}

bool TF_Spxs::customerChooserOpen() const {
    return chooser_.isOpen();
}

void TF_Spxs::filterCustomers(const QString& text) {
    chooser_.filter(text);
}

void TF_Spxs::chooseCustomer() {
    DataGrid* grid = chooser_.currentGrid();
    const int row = chooser_.chosenRow();
    if (row >= 0) {
        tkh_->setText(ValueText(grid->value(row, QStringLiteral("kh_name"))));
        currentCustomerCode = ValueText(grid->value(row, QStringLiteral("kh_sn")));
        showCustomerAccount();
    }
    closeCustomerChooser();
}

void TF_Spxs::showCustomerAccount() {
    try {
        if (currentCustomerCode.isEmpty() || currentCustomerCode == GetDefaultKhSn()) {
            account_.panel->hide();
            return;
        }
        LoadKhBalance(currentCustomerCode);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        account_.panel->hide();
        return;
    }
    account_.showLoadedBalance();
}

void TF_Spxs::addCustomer() {
    callerParam = QStringLiteral("xs");
    ShowModal(EnsureKhglAdd());
    const bool added = callerParam == QLatin1String("xs9");
    callerParam.clear();
    try {
        reopenCustomerLists();
        if (added) {
            // The customer just added is taken at once.
            QSqlQuery& q = OpenSelect(
                QStringLiteral("select kh_sn,kh_name from jxc_khxx order by id desc limit 1"));
            if (q.next()) {
                currentCustomerCode = ValueText(q.value(0));
                tkh_->setText(ValueText(q.value(1)));
            }
            q.finish();
            showCustomerAccount();
            closeCustomerChooser();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Spxs::copyCustomer() {
    ShowModal(EnsureKhglCopy());
    try {
        OpenKhList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Spxs::modifyCustomer() {
    DataGrid* grid = chooser_.currentGrid();
    if (grid->rowCount() == 0) return;
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, QStringLiteral("kh_sn")));
    try {
        // The modify window changes the current row of the customer list.
        if (!PositionPartnerQuery(PartnerKind::Customer(), code)) {
            OpenKhList();
            if (!PositionPartnerQuery(PartnerKind::Customer(), code)) return;
        }
        ShowModal(EnsureKhglModi());
        reopenCustomerLists();
        grid->locate(QStringLiteral("kh_sn"), code);
        // A changed name of the chosen customer shows in the bill at once.
        if (code == currentCustomerCode)
            tkh_->setText(GetFirstValue(
                QStringLiteral("select kh_name from jxc_khxx where kh_sn=?"), {code}));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// --- pickers ----------------------------------------------------------------------

void TF_Spxs::openHandlerPicker() {
    if (!F_User2) F_User2 = new TF_User2();
    callerTag = QStringLiteral("xs");
    ShowModal(F_User2);
    callerTag.clear();
}

void TF_Spxs::openRemarkPicker() {
    if (!F_Djbz) F_Djbz = new TF_Djbz();
    callerTag = QStringLiteral("xs");
    ShowModal(F_Djbz);
    callerTag.clear();
}

// --- bill date --------------------------------------------------------------------

void TF_Spxs::billDateChanged() {
    if (setupRunning_) return;
    const QString newDate = dateCg_->date().toString(kDateFormat);
    if (newDate.isEmpty() || newDate == billDate_) return;
    const QString oldNo = billNo();
    try {
        const QString newNo = RenumberSalesBill(oldNo, newDate);
        gldjh_->setText(newNo);
        billDate_ = newDate;
        openLineList();
    } catch (const DbError& e) {
        // Nothing moved: the bill keeps its date and number.
        {
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::fromString(billDate_, kDateFormat));
        }
        gldjh_->setText(oldNo);
        Prompt::Error(QStringLiteral("销售日期更改失败，单据日期和单号保持不变：\n") + e.message(),
                      this);
    }
    updateLineCommands();
}

// --- window events ----------------------------------------------------------------

void TF_Spxs::keyPressEvent(QKeyEvent* event) {
    if (HandleBillKey(
            event, customerChooserOpen() && pages_->currentWidget() == billPage_,
            [this] { chooseCustomer(); }, [this] { closeCustomerChooser(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

void TF_Spxs::reject() {
    closeAllowed = true;
    int lines = 0;
    try {
        lines = GetFirstValue(QStringLiteral("select count(*) from jxc_lsxssp where gl_djh=?"),
                              {billNo()})
                    .toInt();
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
                    DeleteSalesWorkingLines(billNo());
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
    try {
        ClearParkedSalesLines();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    BaseWindow::reject();
}

void TF_Spxs::done(int r) {
    closeCustomerChooser();
    for (const char* name : {"Q_Khxx", "Q_KhxxLs", "Q_Lsxssp", "Q_GoodsPrin"})
        F_DataModule->NamedQuery(QLatin1String(name))->clear();
    BaseWindow::done(r);
}

bool TF_Spxs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == billPage_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeOverlays();
    if (watched == barcodeHandle_ &&
        DragBarcodePanel(event, barcodePanel_, billPage_->rect(), &dragOffset_, &barcodeMoved_))
        return true;
    return BaseWindow::eventFilter(watched, event);
}

void TF_Spxs::placeOverlays() {
    PlaceOverlays(grid_->geometry(), chooser_.panel, barcodePanel_, barcodeMoved_);
}

void TF_Spxs::focusChanged(QWidget* now) {
    if (!now || now->window() != this) return;
    FollowFocus({comUser_, btnUser_, tnote_, btnNote_, tssje_, yhzhPanel_}, now);
}

}  // namespace jxc
