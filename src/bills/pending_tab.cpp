/*
 * Shows the pending bills of one kind in a grid, with the lines of the current bill in a second
 * grid below, and lets the user search, view, print, export, approve, delete and edit them. A
 * search builds SQL from the partner and key boxes, keeps it in lastSql_ and lastParams_ and loads
 * Q_Shdj; the current row then decides what showLines loads into Q_Shsp and which line commands
 * are enabled. What differs between kinds comes in through config_ as data and callbacks. Changes
 * go through those callbacks, after which the list is loaded again. The constructor only clears
 * the two queries, so the first search must come from outside it.
 */
#include "pending_tab.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "partner_window.h"
#include "pending_logic.h"
#include "prompt.h"
#include "shortcode.h"
#include "skins.h"

namespace jxc {

namespace {

// The grids hold these same models, so clearing or reopening a query by its name changes what a
// grid shows without setting the model again. F_DataModule must exist before the tab is built.
QSqlQueryModel* query(const char* name) {
    return F_DataModule->NamedQuery(QString::fromLatin1(name));
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The chooser's text that stands for the listed partners, "当前供货商" / "当前客户"; the
// one for every partner is the partner box's own (AllPartnersText).
QString ListedPartnersText(const PendingBillKind& k) {
    // runSearch compares the partner box with this same text, so the caption and the test cannot
    // drift apart as long as both call this function.
    return QStringLiteral("当前") + k.partnerWord;
}

QString NoteText(const PendingBillKind& k) {
    return QStringList{
        QStringLiteral("“待审核”的") + k.billWord + QStringLiteral("只有变成“已审核”状态后，"),
        QStringLiteral("才能使库存量、账务等信息发生变化。“已审核”状态"),
        QStringLiteral("的单据不允许再修改，“待审核”的允许修改。")}
        .join(QLatin1Char('\n'));
}

// Object names of the partner parts: "Ghs" gives tGhsName, btnGhs, lGhs, PanelGhs,
// gridGhs, btnGhsOK and btnGhsExit.
QString NameStem(const PartnerKind& p) {
    // Only the first letter changes, so capitals further on in the prefix stay as they are; an
    // empty prefix gives an empty stem.
    return p.prefix.left(1).toUpper() + p.prefix.mid(1);
}

// The field names are built from the partner kind, because the supplier and customer queries name
// their columns differently. A partner kind used here needs a contact, telephone, address and type
// column.
QList<GridColumn> ChooserColumns(const PendingBillKind& k) {
    const PartnerKind& p = *k.partner;
    return {
        {p.nameColumn(), -1, k.partnerWord + QStringLiteral("名称"), 170, {}},
        {p.col("lxr"), -1, QStringLiteral("联系人"), 70, {}},
        {p.col("tele"), -1, QStringLiteral("联系电话"), 100, {}},
        {p.col("address"), -1, QStringLiteral("联系地址"), 150, {}},
        {p.typeColumn, -1, k.partnerWord + QStringLiteral("类型"), 80, {}},
    };
}

// The field names must match the columns returned by config_.searchSql. The footers, the red
// status cell, pendingBillNo and the lookup in reopenList also go by these names, so renaming one
// means changing those places too.
QList<GridColumn> BillColumns(const PendingBillKind& k) {
    const ColumnKind money = ColumnKind::Money(2);
    return {
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("sh_rq"), -1, QStringLiteral("开单日期"), 85, {}},
        {k.partner->nameColumn(), -1, k.partnerColumn, 150, {}},
        {QStringLiteral("ck_name"), -1, QStringLiteral("仓库名称"), 90, {}},
        {QStringLiteral("sh_yfje"), -1, k.dueCaption, 90, money},
        {QStringLiteral("sh_sfje"), -1, k.settledCaption, 90, money},
        {QStringLiteral("wfje"), -1, QStringLiteral("欠款金额"), 90, money},
        {QStringLiteral("sh_yhje"), -1, QStringLiteral("优惠金额"), 90, money},
        {QStringLiteral("u_name"), -1, QStringLiteral("经办人"), 70, {}},
        {QStringLiteral("a_name"), -1, QStringLiteral("操作员"), 70, {}},
        {QStringLiteral("status"), -1, QStringLiteral("状态"), 60, {}},
        {QStringLiteral("gl_djh2"), -1, QStringLiteral("原始单号"), 100, {}},
        {QStringLiteral("sh_note"), -1, QStringLiteral("备注"), 150, {}},
    };
}

}  // namespace

// config has been moved into config_ by the time the body runs, so the body reads only the member.
// config_.kind is a pointer that is dereferenced without a test: it must be set and must outlive
// the tab.
PendingBillsTab::PendingBillsTab(PendingTabConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
    setObjectName(QStringLiteral("TabPending"));
    const PendingBillKind& k = *config_.kind;
    const QString stem = NameStem(kind());
    // Rows left from an earlier account set are not shown; the window's set-up searches.
    query("Q_Shdj")->clear();
    query("Q_Shsp")->clear();

    auto* note = new QLabel(NoteText(k), this);
    Skins::setTone(note, TextTone::Alert);

    partner_ = new QLineEdit(this);
    partner_->setObjectName(
        QStringList{QStringLiteral("t"), stem, QStringLiteral("Name")}.join(QString()));
    // Both search boxes get the same restriction on typed characters; runSearch itself only trims
    // the two texts before handing them on.
    RefuseSearchCharacters(partner_);
    // From here on partnerBox_ holds the code of a partner taken from the chooser next to the text
    // shown in the box. runSearch looks at that code first and at the text only when there is no
    // code.
    partnerBox_.attach(partner_);
    auto* partnerButton = button(QStringLiteral("..."), QStringLiteral("btn") + stem, this);
    partnerButton->setFixedWidth(28);
    key_ = new QLineEdit(this);
    key_->setObjectName(QStringLiteral("tchkKey"));
    RefuseSearchCharacters(key_);
    auto* search = button(QStringLiteral("查询(F2)"), QStringLiteral("btnQuery"), this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(k.partnerWord + QStringLiteral("名称："), this));
    searchRow->addWidget(partner_, 1);
    searchRow->addWidget(partnerButton);
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel(QStringLiteral("请输入单据相关信息进行查询："), this));
    searchRow->addWidget(key_, 1);
    searchRow->addWidget(search);

    auto* viewButton = button(QStringLiteral("查看单据"), QStringLiteral("btnView"), this);
    auto* deleteButton = button(QStringLiteral("删除单据"), QStringLiteral("btnDelete"), this);
    auto* exitButton = button(QStringLiteral("退出"), QStringLiteral("btnExit"), this);
    auto* printButton = button(QStringLiteral("打印"), QStringLiteral("btnPrint"), this);
    auto* approveButton = button(QStringLiteral("审核数据"), QStringLiteral("btnCheck"), this);
    auto* exportButton = button(QStringLiteral("导出"), QStringLiteral("btnExport"), this);
    auto* commandRow = new QHBoxLayout;
    for (QPushButton* b :
         {viewButton, deleteButton, exitButton, printButton, approveButton, exportButton})
        commandRow->addWidget(b);
    commandRow->addStretch();

    const ColumnKind money = ColumnKind::Money(2);
    bills_ = new DataGrid(this);
    bills_->setObjectName(QStringLiteral("gridShdj"));
    bills_->setModel(query("Q_Shdj"));
    bills_->setColumns(BillColumns(k));
    bills_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    // These sums are attached by field name, while the record count above goes to the first column
    // by its position. Reordering the columns therefore moves the sums along but leaves the count
    // in front.
    for (const char* f : {"sh_yfje", "sh_sfje", "wfje", "sh_yhje"})
        bills_->setFooter(QString::fromLatin1(f), FooterItem::Sum());
    // Only the status cell of an unapproved bill turns red, not its whole row. The column is
    // looked up by field name on each call, so the rule does not depend on where the status column
    // stands.
    bills_->setRedPredicate([this](const QModelIndex& cell) {
        const DataGridModel* m = bills_->gridModel();
        return cell.column() == m->sourceColumnOfField(QStringLiteral("status")) &&
               m->cell(cell.row(), cell.column()).toString() == QStringLiteral("未审核");
    });

    partnerLabel_ = new QLabel(this);
    partnerLabel_->setObjectName(QStringLiteral("l") + stem);
    addLine_ = button(QStringLiteral("新增商品"), QStringLiteral("btnAddGoods"), this);
    modifyLine_ = button(QStringLiteral("修改商品"), QStringLiteral("btnModiGoods"), this);
    deleteLine_ = button(QStringLiteral("删除商品"), QStringLiteral("btnDelGoods"), this);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(new QLabel(k.partnerWord + QStringLiteral("："), this));
    lineRow->addWidget(partnerLabel_, 1);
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

    // The partner chooser: a panel over the tab, opened by the button beside the
    // partner box or by typing into it.
    chooser_ = new QFrame(this);
    chooser_->setObjectName(QStringLiteral("Panel") + stem);
    chooser_->setFrameShape(QFrame::Box);
    chooser_->setAutoFillBackground(true);
    allPartners_ = new QCheckBox(QStringLiteral("查询全部") + k.partnerWord, chooser_);
    allPartners_->setObjectName(QStringLiteral("chkAll"));
    listedPartners_ = new QCheckBox(QStringLiteral("查询当前列表中的") + k.partnerWord, chooser_);
    listedPartners_->setObjectName(QStringLiteral("chkCurrent"));
    chooserGrid_ = new DataGrid(chooser_);
    chooserGrid_->setObjectName(QStringLiteral("grid") + stem);
    chooserGrid_->setModel(F_DataModule->NamedQuery(kind().query));
    chooserGrid_->setColumns(ChooserColumns(k));
    auto* chooserOk = button(
        QStringLiteral("确定(F5)"),
        QStringList{QStringLiteral("btn"), stem, QStringLiteral("OK")}.join(QString()), chooser_);
    auto* chooserExit = button(
        QStringLiteral("退出(Esc)"),
        QStringList{QStringLiteral("btn"), stem, QStringLiteral("Exit")}.join(QString()), chooser_);
    auto* chooserTop = new QHBoxLayout;
    chooserTop->addWidget(allPartners_);
    chooserTop->addWidget(listedPartners_);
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

    // Keys of the tab: F2 searches; while the chooser is open F5 takes the partner and
    // Esc closes the chooser (the window's own F5 and Esc apply otherwise).
    new QShortcut(
        QKeySequence(Qt::Key_F2), this, [this] { runSearch(); }, Qt::WidgetWithChildrenShortcut);
    chooserOk_ = new QShortcut(
        QKeySequence(Qt::Key_F5), this, [this] { choosePartner(); },
        Qt::WidgetWithChildrenShortcut);
    chooserClose_ = new QShortcut(
        QKeySequence(Qt::Key_Escape), this, [this] { closeChooser(); },
        Qt::WidgetWithChildrenShortcut);
    // Both keys follow the chooser's visibility: openChooser enables them and closeChooser
    // disables them. Code that shows or hides the panel must go through these two methods, or F5
    // and Esc will be out of step with it.
    chooserOk_->setEnabled(false);
    chooserClose_->setEnabled(false);

    connect(search, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(key_, &QLineEdit::returnPressed, this, [this] { runSearch(); });
    // The button offers the full partner list, so a filter left over from earlier typing is
    // dropped before the panel opens.
    connect(partnerButton, &QPushButton::clicked, this, [this] {
        chooserGrid_->clearFilter();
        openChooser();
    });
    // textEdited is sent for the user's typing only, not for setText. That is why pickChooserText
    // can write its caption into the box without opening the chooser again.
    connect(partner_, &QLineEdit::textEdited, this, [this](const QString& text) {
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
    // Moving to another bill reloads the lines below. Qt gives a view a new selection model when
    // its model is replaced, so this connection has to come after setModel and would have to be
    // made again if the view's model were changed later.
    connect(bills_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showLines(); });
    connect(chooserOk, &QPushButton::clicked, this, [this] { choosePartner(); });
    connect(chooserExit, &QPushButton::clicked, this, [this] { closeChooser(); });
    connect(chooserGrid_, &DataGrid::rowActivated, this, [this](int) { choosePartner(); });
    // clicked comes from the user only, so the setChecked(false) calls in openChooser start no
    // search. Unticking a box does nothing, as only the ticked state is acted on.
    connect(allPartners_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chooseAllPartners();
    });
    connect(listedPartners_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chooseListedPartners();
    });

    // Comes last because it touches the three line buttons and the three menu actions, which must
    // all have been created.
    updateLineCommands();
}

// The child widgets are deleted by the base class, after config_ and the other members are gone. A
// row change sent during that time would run showLines on destroyed members, so the selection
// model's connections to this object are cut first.
PendingBillsTab::~PendingBillsTab() {
    // The grids outlive this part of the object while the widget is torn down.
    bills_->view()->selectionModel()->disconnect(this);
}

// --- host ------------------------------------------------------------------------

QString PendingBillsTab::pendingBillNo() const {
    const int row = bills_->currentRow();
    // An empty string means that no bill is selected; the commands below test for it before doing
    // anything.
    return row < 0 ? QString() : ValueText(bills_->value(row, QStringLiteral("gl_djh")));
}

// Gives the warehouse of the selected pending bill, looked up by kind and bill number, or an empty
// string when no bill is selected.
QString PendingBillsTab::pendingWarehouseKey() const {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return {};
    return PendingBillWarehouse(*config_.kind, bill);
}

// Returns 0 when there is no bill or no current line, and callers treat 0 as "no line". The value
// is the id field of the line, not its row in the grid, so it still finds the line after a reload.
qint64 PendingBillsTab::currentPendingLineId() const {
    if (pendingBillNo().isEmpty()) return 0;
    const int row = lines_->currentRow();
    return row < 0 ? 0 : lines_->value(row, QStringLiteral("id")).toLongLong();
}

// Brings the bill's payable and both grids up to date after a line dialog. The payable is
// recomputed before the list is reopened, because the list shows the stored amount.
void PendingBillsTab::pendingLinesChanged() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    const qint64 line = currentPendingLineId();
    try {
        config_.recompute(bill);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Runs after a failed recompute as well, so the grids show what is stored rather than what was
    // there before the dialog.
    reopenList(bill);
    if (line > 0) lines_->locate(QStringLiteral("id"), line);
}

// Builds a new search from the two boxes and selects the first bill found. reopenList, by
// contrast, repeats the last search and ignores text typed since then.
void PendingBillsTab::runSearch() {
    // The chooser's two texts stand for any partner; the search cleans both texts.
    const QString partnerText = partner_->text().trimmed();
    // The two captions are not partner names. When the box holds one of them, the search gets an
    // empty partner text instead of looking for a partner called that.
    const bool anyPartner = partnerText == AllPartnersText(kind().supplier) ||
                            partnerText == ListedPartnersText(*config_.kind);
    // The parameters are kept between searches for reopenList, so the old ones must go before the
    // new SQL adds its own.
    lastParams_.clear();
    const QString code = partnerBox_.key();
    if (code.isEmpty()) {
        lastSql_ = config_.searchSql(anyPartner ? QString() : partnerText, key_->text().trimmed(),
                                     &lastParams_);
    } else {
        // The partner taken: its bills alone, not every partner whose name holds its name.
        const QString all = config_.searchSql(QString(), key_->text().trimmed(), &lastParams_);
        // Must follow searchSql: that call fills in the parameters of the inner search, and this
        // one appends the partner code behind them. Swapping the two would bind values to the
        // wrong placeholders.
        lastSql_ = PendingOfPartnerSql(all, code, &lastParams_);
    }
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Shdj"), lastSql_, lastParams_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // The first visible row need not be row 0, because a grid filter can hide it. If rows 3 and 5
    // are visible, row 3 is selected.
    const QList<int> rows = bills_->visibleRows();
    if (!rows.isEmpty()) bills_->setCurrentRow(rows.first());
    // Called directly because an empty result leaves no row to select here, and the lines of the
    // previous bill would otherwise stay on screen.
    showLines();
}

// Repeats the last search and returns to the given bill. If that bill is no longer in the list,
// the first visible one is selected instead.
void PendingBillsTab::reopenList(const QString& billNo) {
    // No search has been made yet, so there is no SQL to repeat.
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

// Loads the lines and the partner name of the current bill and selects its first line. Without a
// bill both are cleared, and in either case the line commands are set again to match.
void PendingBillsTab::showLines() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) {
        query("Q_Shsp")->clear();
        partnerLabel_->clear();
    } else {
        try {
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_Shsp"), config_.linesSql(), {bill});
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        partnerLabel_->setText(ValueText(bills_->value(bills_->currentRow(), kind().nameColumn())));
        const QList<int> rows = lines_->visibleRows();
        if (!rows.isEmpty()) lines_->setCurrentRow(rows.first());
    }
    updateLineCommands();
}

// Adding and modifying need a bill and a dialog to open; deleting needs only a bill. Each button
// and its menu action get the same state, so a new line command has to be set in both places.
void PendingBillsTab::updateLineCommands() {
    const bool bill = !pendingBillNo().isEmpty();
    // pickDoor points to a function that may itself still be empty, so both the pointer and the
    // function are tested. They are read on each call, which lets a dialog installed later take
    // effect at the next refresh.
    const bool picker = bill && config_.pickDoor && *config_.pickDoor;
    const bool edit = bill && config_.editDoor && *config_.editDoor;
    addLine_->setEnabled(picker);
    addLineAction_->setEnabled(picker);
    modifyLine_->setEnabled(edit);
    modifyLineAction_->setEnabled(edit);
    deleteLine_->setEnabled(bill);
    deleteLineAction_->setEnabled(bill);
}

// --- bill commands -----------------------------------------------------------------

void PendingBillsTab::viewBill() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    try {
        // The header is read from the database again instead of being taken from the grid row. If
        // the bill is no longer found, nothing is shown.
        const std::optional<PendingBillHeader> h =
            ReadPendingBillHeader(*config_.kind, bill, false);
        if (!h) return;
        BuildBillReport(config_.printLayout, PendingPrintHeader(*h), config_.printLinesSql())
            .preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), this);
    }
}

void PendingBillsTab::deleteBill() {
    const QString bill = pendingBillNo();
    if (bill.isEmpty()) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除“待审核”单据吗！"), this)) return;
    try {
        config_.deleteBill(bill);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Searches again even when the deletion failed, so the list shows what is really stored.
    runSearch();
}

void PendingBillsTab::printList() {
    if (bills_->rowCount() == 0) return;
    try {
        // The report gets the query model, not the grid, so it does not take the grid's own filter
        // into account.
        config_.listReport(query("Q_Shdj")).preview(this);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), this);
    }
}

void PendingBillsTab::approveBill() {
    if (pendingBillNo().isEmpty()) return;
    // The callback receives no bill number and returns no result. It has to find the selected bill
    // by itself, and the search that follows runs whether or not the bill was approved.
    config_.approve();
    runSearch();
}

void PendingBillsTab::exportList() {
    if (bills_->rowCount() == 0) return;
    bills_->exportToXls();
}

// --- line commands -----------------------------------------------------------------

void PendingBillsTab::addLines() {
    // The same conditions as in updateLineCommands are tested here again, because openLineDialog
    // calls the function without checking it.
    if (pendingBillNo().isEmpty() || !config_.pickDoor || !*config_.pickDoor) return;
    openLineDialog(config_.pickDoor, config_.pickMode);
    pendingLinesChanged();
}

void PendingBillsTab::modifyLine() {
    if (pendingBillNo().isEmpty() || !config_.editDoor || !*config_.editDoor) return;
    // A bill can be selected while no line is, and the edit dialog needs a line to work on.
    if (currentPendingLineId() == 0) return;
    openLineDialog(config_.editDoor, config_.editMode);
    pendingLinesChanged();
}

// Callers must pass a door that is set and not empty. pendingLinesChanged is left to them, to be
// called once this returns and the shared values are back in place.
void PendingBillsTab::openLineDialog(const std::function<void()>* door, const QString& mode) {
    // The line dialogs take the partner from the shared code of its kind as they open (its
    // goods, quotes and prices): the pending bill's own partner, not the one the bill page
    // handed over last. The shared code is put back for the bill page afterwards. While the
    // dialog is open the kind's line dialogs act on the pending bill's warehouse too (its
    // stock and costs), not on the bill page's (lineDialogOpen).
    QString partner;
    // Read before any shared value is changed, so a failure can return with nothing to put back.
    try {
        if (const std::optional<PendingBillHeader> h =
                ReadPendingBillHeader(*config_.kind, pendingBillNo(), true))
            partner = h->partnerSn;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // A reference, so the exchange and the restore below act on the same global. If it holds A1
    // and the bill's partner is B7, handed keeps A1, the dialog sees B7, and A1 returns
    // afterwards.
    QString& shared = kind().supplier ? currentSupplierCode : currentCustomerCode;
    const QString handed = std::exchange(shared, partner);
    lineEditMode = mode;
    // Both guards need a name, as an unnamed one would end at once. They undo in reverse order,
    // the shared code and the mode first and this flag last, also when the dialog throws.
    const QScopedValueRollback<bool> open(lineDialogOpen_, true);
    const auto restore = qScopeGuard([&] {
        lineEditMode.clear();
        shared = handed;
    });
    (*door)();
}

void PendingBillsTab::deleteLine() {
    const QString bill = pendingBillNo();
    const qint64 line = currentPendingLineId();
    if (bill.isEmpty() || line == 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    // Stays false when the deletion throws, so the list is then reopened on the same bill.
    bool headerGone = false;
    try {
        headerGone = config_.deleteLine(bill, line);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // With its last line the bill itself has gone, so there is nothing to return to and a new
    // search is made. Otherwise the bill stays selected and shows its new payable.
    if (headerGone)
        runSearch();
    else
        reopenList(bill);
}

// --- partner chooser ---------------------------------------------------------------

bool PendingBillsTab::chooserOpen() const {
    // isHidden reports only whether the panel itself was hidden. isVisible would also be false
    // while the whole tab is out of sight, although the chooser is still open.
    return !chooser_->isHidden();
}

// Does nothing when the panel is already open, so it can be called on each keystroke in the
// partner box.
void PendingBillsTab::openChooser() {
    if (chooserOpen()) return;
    // A query model without columns has not been opened yet, so the partner list is loaded on
    // first use. A list that is already loaded is shown as it stands.
    if (F_DataModule->NamedQuery(kind().query)->columnCount() == 0) {
        if (kind().supplier)
            OpenGhsList();
        else
            OpenKhList();
    }
    allPartners_->setChecked(false);
    listedPartners_->setChecked(false);
    const QPoint below = partner_->mapTo(this, QPoint(0, partner_->height()));
    // Uses the room to the right of the box's left edge, kept between 320 and 640. With the box at
    // x 80, a tab 1000 wide gives 640, one 500 wide gives 420 and one 300 wide gives 320.
    const int width = qMin(640, qMax(320, this->width() - below.x()));
    chooser_->setGeometry(below.x(), below.y() + 2, width, 300);
    chooser_->show();
    // The panel is not part of the tab's layout, so it has to be raised to lie above the grids it
    // covers.
    chooser_->raise();
    chooserOk_->setEnabled(true);
    chooserClose_->setEnabled(true);
}

// A partner stays listed when any one of the five columns contains the text. Typing 138 therefore
// finds it by a telephone number as well as by a code.
void PendingBillsTab::filterChooser(const QString& text) {
    chooserGrid_->setFilter(
        GridFilter::anyContains({kind().col("name"), kind().col("jm"), kind().col("sn"),
                                 kind().col("tele"), kind().col("address")},
                                SanitizeSqlText(text.trimmed())));
}

void PendingBillsTab::choosePartner() {
    if (!chooserOpen()) return;
    int row = chooserGrid_->currentRow();
    // Without a current row the first one listed is taken, so typing part of a name and pressing
    // F5 is enough.
    if (row < 0 && chooserGrid_->rowCount() > 0) row = chooserGrid_->visibleRows().first();
    // When the list offers no row, nothing is taken and the search below runs with what the box
    // already holds.
    if (row >= 0)
        partnerBox_.take(ValueText(chooserGrid_->value(row, kind().codeColumn())),
                         ValueText(chooserGrid_->value(row, kind().nameColumn())));
    closeChooser();
    // A long name shows its beginning, also when the box takes the focus back.
    partner_->setCursorPosition(0);
    runSearch();
}

void PendingBillsTab::chooseAllPartners() {
    pickChooserText(AllPartnersText(kind().supplier));
}

void PendingBillsTab::chooseListedPartners() {
    pickChooserText(ListedPartnersText(*config_.kind));
}

void PendingBillsTab::pickChooserText(const QString& text) {
    // The stored code has to go, because runSearch prefers it to the text. Otherwise the
    // previously taken partner would still limit the list while the box shows the caption.
    partnerBox_.clear();
    partner_->setText(text);
    closeChooser();
    runSearch();
}

// Leaves the partner box and its stored code untouched and starts no search; callers that want one
// run it themselves.
void PendingBillsTab::closeChooser() {
    chooser_->hide();
    chooserOk_->setEnabled(false);
    chooserClose_->setEnabled(false);
}

}  // namespace jxc
