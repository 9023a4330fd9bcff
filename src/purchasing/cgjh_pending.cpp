#include "cgjh_pending.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "cgjh_check.h"
#include "cgjh_logic.h"
#include "cgjh_print.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "partner_window.h"
#include "prompt.h"
#include "shortcode.h"

namespace jxc {

namespace {

// What the chooser's two boxes put into the supplier box.
const QString kAllSuppliers = QStringLiteral("全部供货商");
const QString kListedSuppliers = QStringLiteral("当前供货商");

QSqlQueryModel* query(const char* name) {
    return F_DataModule->NamedQuery(QString::fromLatin1(name));
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CgjhPendingTab::CgjhPendingTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabPending"));
    // Rows left from an earlier account set are not shown; the window's set-up searches.
    query("Q_Shdj")->clear();
    query("Q_Shsp")->clear();

    auto* note =
        new QLabel(QStringList{QStringLiteral("“待审核”的采购单只有变成“已审核”状态后，"),
                               QStringLiteral("才能使库存量、账务等信息发生变化。“已审核”状态"),
                               QStringLiteral("的单据不允许再修改，“待审核”的允许修改。")}
                       .join(QLatin1Char('\n')),
                   this);
    note->setStyleSheet(QStringLiteral("color: red"));

    supplier_ = new QLineEdit(this);
    supplier_->setObjectName(QStringLiteral("tGhsName"));
    RefuseSearchCharacters(supplier_);
    auto* supplierButton = button(QStringLiteral("..."), "btnGhs", this);
    supplierButton->setFixedWidth(28);
    key_ = new QLineEdit(this);
    key_->setObjectName(QStringLiteral("tchkKey"));
    RefuseSearchCharacters(key_);
    auto* search = button(QStringLiteral("查询(F2)"), "btnQuery", this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("供货商名称："), this));
    searchRow->addWidget(supplier_, 1);
    searchRow->addWidget(supplierButton);
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel(QStringLiteral("请输入单据相关信息进行查询："), this));
    searchRow->addWidget(key_, 1);
    searchRow->addWidget(search);

    auto* viewButton = button(QStringLiteral("查看单据"), "btnView", this);
    auto* deleteButton = button(QStringLiteral("删除单据"), "btnDelete", this);
    auto* exitButton = button(QStringLiteral("退出"), "btnExit", this);
    auto* printButton = button(QStringLiteral("打印"), "btnPrint", this);
    auto* approveButton = button(QStringLiteral("审核数据"), "btnCheck", this);
    auto* exportButton = button(QStringLiteral("导出"), "btnExport", this);
    auto* commandRow = new QHBoxLayout;
    for (QPushButton* b :
         {viewButton, deleteButton, exitButton, printButton, approveButton, exportButton})
        commandRow->addWidget(b);
    commandRow->addStretch();

    const ColumnKind money = ColumnKind::Money(2);
    bills_ = new DataGrid(this);
    bills_->setObjectName(QStringLiteral("gridShdj"));
    bills_->setModel(query("Q_Shdj"));
    bills_->setColumns({
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("sh_rq"), -1, QStringLiteral("开单日期"), 85, {}},
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商"), 150, {}},
        {QStringLiteral("ck_name"), -1, QStringLiteral("仓库名称"), 90, {}},
        {QStringLiteral("sh_yfje"), -1, QStringLiteral("应付金额"), 90, money},
        {QStringLiteral("sh_sfje"), -1, QStringLiteral("实付金额"), 90, money},
        {QStringLiteral("wfje"), -1, QStringLiteral("欠款金额"), 90, money},
        {QStringLiteral("sh_yhje"), -1, QStringLiteral("优惠金额"), 90, money},
        {QStringLiteral("u_name"), -1, QStringLiteral("经办人"), 70, {}},
        {QStringLiteral("a_name"), -1, QStringLiteral("操作员"), 70, {}},
        {QStringLiteral("status"), -1, QStringLiteral("状态"), 60, {}},
        {QStringLiteral("gl_djh2"), -1, QStringLiteral("原始单号"), 100, {}},
        {QStringLiteral("sh_note"), -1, QStringLiteral("备注"), 150, {}},
    });
    bills_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    for (const char* f : {"sh_yfje", "sh_sfje", "wfje", "sh_yhje"})
        bills_->setFooter(QString::fromLatin1(f), FooterItem::Sum());
    bills_->setRedPredicate([this](const QModelIndex& cell) {
        const DataGridModel* m = bills_->gridModel();
        return cell.column() == m->sourceColumnOfField(QStringLiteral("status")) &&
               m->cell(cell.row(), cell.column()).toString() == QStringLiteral("未审核");
    });

    supplierLabel_ = new QLabel(this);
    supplierLabel_->setObjectName(QStringLiteral("lGhs"));
    addLine_ = button(QStringLiteral("新增商品"), "btnAddGoods", this);
    modifyLine_ = button(QStringLiteral("修改商品"), "btnModiGoods", this);
    deleteLine_ = button(QStringLiteral("删除商品"), "btnDelGoods", this);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(new QLabel(QStringLiteral("供货商："), this));
    lineRow->addWidget(supplierLabel_, 1);
    lineRow->addWidget(addLine_);
    lineRow->addWidget(modifyLine_);
    lineRow->addWidget(deleteLine_);

    lines_ = new DataGrid(this);
    lines_->setObjectName(QStringLiteral("gridShsp"));
    lines_->setModel(query("Q_Shsp"));
    lines_->setColumns({
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("g_sn"), -1, QStringLiteral("商品编号"), 100, {}},
        {QStringLiteral("g_name"), -1, QStringLiteral("商品名称"), 160, {}},
        {QStringLiteral("gg_name"), -1, QStringLiteral("规格型号"), 90, {}},
        {QStringLiteral("color_name"), -1, QStringLiteral("颜色"), 60, {}},
        {QStringLiteral("dw_name"), -1, QStringLiteral("单位"), 50, {}},
        {QStringLiteral("sh_dj"), -1, QStringLiteral("单价"), 80, money},
        {QStringLiteral("sh_sl"), -1, QStringLiteral("数量"), 70, ColumnKind::Quantity(2)},
        {QStringLiteral("sh_zje"), -1, QStringLiteral("总金额"), 90, money},
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(note);
    v->addLayout(searchRow);
    v->addLayout(commandRow);
    v->addWidget(bills_, 3);
    v->addLayout(lineRow);
    v->addWidget(lines_, 2);

    // Popups of the two grids.
    auto* billMenu = new QMenu(this);
    billMenu->addAction(QStringLiteral("单据审核(&W)"), this, [this] { approveBill(); });
    billMenu->addAction(QStringLiteral("查看单据(&X)"), this, [this] { viewBill(); });
    billMenu->addAction(QStringLiteral("删除单据(&Y)"), this, [this] { deleteBill(); });
    billMenu->addAction(QStringLiteral("导出Excel表(&E)"), this, [this] { exportList(); });
    billMenu->addAction(QStringLiteral("打印(&Z)"), this, [this] { printList(); });
    bills_->setContextMenu(billMenu);
    auto* lineMenu = new QMenu(this);
    addLineAction_ =
        lineMenu->addAction(QStringLiteral("增加商品(&X)"), this, [this] { addLines(); });
    modifyLineAction_ =
        lineMenu->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { modifyLine(); });
    deleteLineAction_ =
        lineMenu->addAction(QStringLiteral("删除商品 (&Z)"), this, [this] { deleteLine(); });
    lines_->setContextMenu(lineMenu);

    // The supplier chooser: a panel over the tab, opened by the button beside the
    // supplier box or by typing into it.
    chooser_ = new QFrame(this);
    chooser_->setObjectName(QStringLiteral("PanelGhs"));
    chooser_->setFrameShape(QFrame::Box);
    chooser_->setAutoFillBackground(true);
    allSuppliers_ = new QCheckBox(QStringLiteral("查询全部供货商"), chooser_);
    allSuppliers_->setObjectName(QStringLiteral("chkAll"));
    listedSuppliers_ = new QCheckBox(QStringLiteral("查询当前列表中的供货商"), chooser_);
    listedSuppliers_->setObjectName(QStringLiteral("chkCurrent"));
    chooserGrid_ = new DataGrid(chooser_);
    chooserGrid_->setObjectName(QStringLiteral("gridGhs"));
    chooserGrid_->setModel(query("Q_Ghsxx"));
    chooserGrid_->setColumns({
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商名称"), 170, {}},
        {QStringLiteral("ghs_lxr"), -1, QStringLiteral("联系人"), 70, {}},
        {QStringLiteral("ghs_tele"), -1, QStringLiteral("联系电话"), 100, {}},
        {QStringLiteral("ghs_address"), -1, QStringLiteral("联系地址"), 150, {}},
        {QStringLiteral("gt_name"), -1, QStringLiteral("供货商类型"), 80, {}},
    });
    auto* chooserOk = button(QStringLiteral("确定(F5)"), "btnGhsOK", chooser_);
    auto* chooserExit = button(QStringLiteral("退出(Esc)"), "btnGhsExit", chooser_);
    auto* chooserTop = new QHBoxLayout;
    chooserTop->addWidget(allSuppliers_);
    chooserTop->addWidget(listedSuppliers_);
    chooserTop->addStretch();
    auto* chooserButtons = new QHBoxLayout;
    chooserButtons->addStretch();
    chooserButtons->addWidget(chooserOk);
    chooserButtons->addWidget(chooserExit);
    auto* cv = new QVBoxLayout(chooser_);
    cv->addLayout(chooserTop);
    cv->addWidget(chooserGrid_, 1);
    cv->addLayout(chooserButtons);
    chooser_->hide();

    // Keys of the tab: F2 searches; while the chooser is open F5 takes the supplier and
    // Esc closes the chooser (the window's own F5 and Esc apply otherwise).
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runSearch(); }, Qt::WidgetWithChildrenShortcut);
    chooserOk_ = new QShortcut(
        QKeySequence(Qt::Key_F5), this, [this] { chooseSupplier(); },
        Qt::WidgetWithChildrenShortcut);
    chooserClose_ = new QShortcut(
        QKeySequence(Qt::Key_Escape), this, [this] { closeChooser(); },
        Qt::WidgetWithChildrenShortcut);
    chooserOk_->setEnabled(false);
    chooserClose_->setEnabled(false);

    connect(search, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(key_, &QLineEdit::returnPressed, this, [this] { runSearch(); });
    connect(supplierButton, &QPushButton::clicked, this, [this] {
        chooserGrid_->clearFilter();
        openChooser();
    });
    connect(supplier_, &QLineEdit::textEdited, this, [this](const QString& text) {
        openChooser();
        filterChooser(text);
    });
    connect(viewButton, &QPushButton::clicked, this, [this] { viewBill(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteBill(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printList(); });
    connect(approveButton, &QPushButton::clicked, this, [this] { approveBill(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    connect(addLine_, &QPushButton::clicked, this, [this] { addLines(); });
    connect(modifyLine_, &QPushButton::clicked, this, [this] { modifyLine(); });
    connect(deleteLine_, &QPushButton::clicked, this, [this] { deleteLine(); });
    connect(bills_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    connect(lines_, &DataGrid::rowActivated, this, [this](int) { modifyLine(); });
    connect(bills_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showLines(); });
    connect(chooserOk, &QPushButton::clicked, this, [this] { chooseSupplier(); });
    connect(chooserExit, &QPushButton::clicked, this, [this] { closeChooser(); });
    connect(chooserGrid_, &DataGrid::rowActivated, this, [this](int) { chooseSupplier(); });
    connect(allSuppliers_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chooseAllSuppliers();
    });
    connect(listedSuppliers_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chooseListedSuppliers();
    });

    updateLineCommands();
    SetPendingHost(this);
}

CgjhPendingTab::~CgjhPendingTab() {
    // The grids outlive this part of the object while the widget is torn down.
    bills_->view()->selectionModel()->disconnect(this);
    if (PendingHost() == this) SetPendingHost(nullptr);
}

// --- host ------------------------------------------------------------------------

QString CgjhPendingTab::pendingBillNo() const {
    const int row = bills_->currentRow();
    return row < 0 ? QString() : ValueText(bills_->value(row, QStringLiteral("gl_djh")));
}

QString CgjhPendingTab::pendingWarehouseKey() const {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return {};
    return GetFirstValue(QStringLiteral("select ck_sn from jxc_shdj where gl_djh=? and "
                                        "sh_flag='cj' order by id limit 1"),
                         {bill});
}

qint64 CgjhPendingTab::currentPendingLineId() const {
    if (pendingBillNo().isEmpty()) return 0;
    const int row = lines_->currentRow();
    return row < 0 ? 0 : lines_->value(row, QStringLiteral("id")).toLongLong();
}

void CgjhPendingTab::pendingLinesChanged() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    const qint64 line = currentPendingLineId();
    try {
        RecomputePendingPayable(bill);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reopenList(bill);
    if (line > 0) lines_->locate(QStringLiteral("id"), line);
}

void CgjhPendingTab::runSearch() {
    // The chooser's two texts stand for any supplier; the search cleans both texts.
    const QString supplierText = supplier_->text().trimmed();
    const bool anySupplier = supplierText == kAllSuppliers || supplierText == kListedSuppliers;
    lastParams_.clear();
    lastSql_ = PendingPurchaseSql(anySupplier ? QString() : supplierText, key_->text().trimmed(),
                                  &lastParams_);
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Shdj"), lastSql_, lastParams_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const QList<int> rows = bills_->visibleRows();
    if (!rows.isEmpty()) bills_->setCurrentRow(rows.first());
    showLines();
}

void CgjhPendingTab::reopenList(const QString& billNo) {
    if (lastSql_.isEmpty()) {
        runSearch();
        return;
    }
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Shdj"), lastSql_, lastParams_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (!bills_->locate(QStringLiteral("gl_djh"), billNo)) {
        const QList<int> rows = bills_->visibleRows();
        if (!rows.isEmpty()) bills_->setCurrentRow(rows.first());
    }
    showLines();
}

void CgjhPendingTab::showLines() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) {
        query("Q_Shsp")->clear();
        supplierLabel_->clear();
    } else {
        try {
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Shsp"), PendingLinesSql(), {bill});
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        supplierLabel_->setText(
            ValueText(bills_->value(bills_->currentRow(), QStringLiteral("ghs_name"))));
        const QList<int> rows = lines_->visibleRows();
        if (!rows.isEmpty()) lines_->setCurrentRow(rows.first());
    }
    updateLineCommands();
}

void CgjhPendingTab::updateLineCommands() {
    const bool bill = !pendingBillNo().isEmpty();
    const bool picker = bill && static_cast<bool>(PurchaseDoors::picker);
    const bool edit = bill && static_cast<bool>(PurchaseDoors::pendingLineEdit);
    addLine_->setEnabled(picker);
    addLineAction_->setEnabled(picker);
    modifyLine_->setEnabled(edit);
    modifyLineAction_->setEnabled(edit);
    deleteLine_->setEnabled(bill);
    deleteLineAction_->setEnabled(bill);
}

// --- bill commands -----------------------------------------------------------------

void CgjhPendingTab::viewBill() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    PurchasePrintData data;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ghs_sn,b.ghs_name,c.ck_name,a.sh_rq,a.sh_note,"
                                  "d.u_name,a.sh_yfje,a.sh_sfje from jxc_shdj a "
                                  "left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
                                  "left join jxc_ckxx c on a.ck_sn=c.ck_sn "
                                  "left join jxc_user d on a.u_sn=d.u_sn "
                                  "where a.gl_djh=? and a.sh_flag='cj' order by a.id limit 1"),
                   {bill});
    if (!q.next()) {
        q.finish();
        return;
    }
    data.billNo = bill;
    data.ghsSn = ValueText(q.value(0));
    data.ghsName = ValueText(q.value(1));
    data.ckName = ValueText(q.value(2));
    data.date = ValueText(q.value(3));
    data.note = ValueText(q.value(4));
    data.userName = ValueText(q.value(5));
    data.payable = q.value(6).toDouble();
    data.paid = q.value(7).toDouble();
    q.finish();
    try {
        PurchaseBillReport(data, PendingPrintLinesSql()).preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), this);
    }
}

void CgjhPendingTab::deleteBill() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除“待审核”单据吗！"), this)) return;
    try {
        DeletePendingPurchase(bill);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    runSearch();
}

void CgjhPendingTab::printList() {
    if (bills_->rowCount() == 0) return;
    try {
        PendingListReport(query("Q_Shdj")).preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), this);
    }
}

void CgjhPendingTab::approveBill() {
    if (pendingBillNo().isEmpty()) return;
    ShowModal(EnsureCgjhCheck());
    runSearch();
}

void CgjhPendingTab::exportList() {
    if (bills_->rowCount() == 0) return;
    bills_->exportToXls();
}

// --- line commands -----------------------------------------------------------------

void CgjhPendingTab::addLines() {
    if (pendingBillNo().isEmpty() || !PurchaseDoors::picker) return;
    lineEditMode = QStringLiteral("2");
    PurchaseDoors::picker();
    lineEditMode.clear();
    pendingLinesChanged();
}

void CgjhPendingTab::modifyLine() {
    if (pendingBillNo().isEmpty() || !PurchaseDoors::pendingLineEdit) return;
    if (currentPendingLineId() == 0) return;
    lineEditMode = QStringLiteral("5");
    PurchaseDoors::pendingLineEdit();
    lineEditMode.clear();
    pendingLinesChanged();
}

void CgjhPendingTab::deleteLine() {
    const QString bill = pendingBillNo();
    const qint64 line = currentPendingLineId();
    if (bill.isEmpty() || line == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    bool headerGone = false;
    try {
        headerGone = DeletePendingLine(bill, line);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (headerGone)
        runSearch();
    else
        reopenList(bill);
}

// --- supplier chooser --------------------------------------------------------------

bool CgjhPendingTab::chooserOpen() const {
    return !chooser_->isHidden();
}

void CgjhPendingTab::openChooser() {
    if (chooserOpen()) return;
    if (query("Q_Ghsxx")->columnCount() == 0) OpenGhsList();
    allSuppliers_->setChecked(false);
    listedSuppliers_->setChecked(false);
    const QPoint below = supplier_->mapTo(this, QPoint(0, supplier_->height()));
    const int width = qMin(640, qMax(320, this->width() - below.x()));
    chooser_->setGeometry(below.x(), below.y() + 2, width, 300);
    chooser_->show();
    chooser_->raise();
    chooserOk_->setEnabled(true);
    chooserClose_->setEnabled(true);
}

void CgjhPendingTab::filterChooser(const QString& text) {
    chooserGrid_->setFilter(GridFilter::anyContains(
        {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn"),
         QStringLiteral("ghs_tele"), QStringLiteral("ghs_address")},
        SanitizeSqlText(text.trimmed())));
}

void CgjhPendingTab::chooseSupplier() {
    if (!chooserOpen()) return;
    int row = chooserGrid_->currentRow();
    if (row < 0 && chooserGrid_->rowCount() > 0) row = chooserGrid_->visibleRows().first();
    if (row >= 0)
        supplier_->setText(ValueText(chooserGrid_->value(row, QStringLiteral("ghs_name"))));
    closeChooser();
    runSearch();
}

void CgjhPendingTab::chooseAllSuppliers() {
    pickChooserText(kAllSuppliers);
}

void CgjhPendingTab::chooseListedSuppliers() {
    pickChooserText(kListedSuppliers);
}

void CgjhPendingTab::pickChooserText(const QString& text) {
    supplier_->setText(text);
    closeChooser();
    runSearch();
}

void CgjhPendingTab::closeChooser() {
    chooser_->hide();
    chooserOk_->setEnabled(false);
    chooserClose_->setEnabled(false);
}

void RegisterCgjhPendingTab() {
    PurchaseDoors::makePendingTab = [](QWidget* parent) -> QWidget* {
        return new CgjhPendingTab(parent);
    };
}

}  // namespace jxc
