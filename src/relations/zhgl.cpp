/*
 * Builds one window design for suppliers and customers, with an OverviewSide giving the captions,
 * query names and tables. showPartner is the centre: it stores the code in shownCode_, fills the
 * address labels, the records and the figures, and puts the bills tab in front. The other two tabs
 * load when they come to the front, through tabChanged, and read shownCode_ at that moment. The
 * grids of records, lines and contacts are bound once to named queries of F_DataModule, so later
 * code only reopens or clears those queries. Activate starts each showing afresh, and done empties
 * the queries again.
 */
#include "zhgl.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "ghsgl.h"
#include "ghslx.h"
#include "globals.h"
#include "htgl.h"
#include "htgl_add.h"
#include "htgl_list.h"
#include "htgl_logic.h"
#include "khgl.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "wlzwghs.h"
#include "wlzwkh.h"
#include "ywygl.h"
#include "ywygl_logic.h"

TF_GhsZhgl* F_GhsZhgl = nullptr;
TF_Khzhgl* F_Khzhgl = nullptr;

namespace jxc {

using namespace bill_window;

namespace {
// The label is made without a parent and gets one when its layout is installed in a widget.
QLabel* valueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}  // namespace

// side is kept as a reference, so it must outlive the window; SupplierOverview and
// CustomerOverview return function statics, which do.
PartnerOverview::PartnerOverview(const OverviewSide& side, QWidget* parent)
    : BaseWindow(parent), side_(side) {
    setObjectName(side.windowName);
    setWindowTitle(side.caption);
    resize(1000, 660);
    // The two sides differ in few places that the side's texts do not cover; this flag picks the
    // type column and the contact kind.
    const bool supplier = side.partner->supplier;

    // Top bar.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(side.searchCaption));
    search_ = keyEdit("tcx", 32);
    top->addWidget(search_);
    QPushButton* query = button(top, "btnCx", QStringLiteral("查询"));
    QPushButton* list = button(top, "btnGl", side.listButton);
    QPushButton* accounts = button(top, "btnZw", side.accountButton);
    QPushButton* quit = button(top, "btnExit", QStringLiteral("退出"));
    top->addStretch();

    // Detail group.
    auto* detail = new QGroupBox;
    detail->setObjectName(QStringLiteral("gbDetail"));
    auto* grid = new QGridLayout(detail);
    name_ = valueLabel("lname");
    contact_ = valueLabel("llxr");
    tele_ = valueLabel("ltele");
    address_ = valueLabel("laddress");
    payable_ = valueLabel("lyf");
    paid_ = valueLabel("lsf");
    differenceLabel_ = valueLabel("lceCaption");
    difference_ = valueLabel("lce");
    // Hidden by Activate and shown again at the end of showPartner, so it is there only once a
    // partner has been shown.
    viewAccounts_ = new QPushButton(QStringLiteral("查看账务情况"));
    viewAccounts_->setObjectName(QStringLiteral("btnViewZw"));
    viewAccounts_->setFlat(true);
    grid->addWidget(new QLabel(side.nameLabel), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("联系人：")), 0, 2);
    grid->addWidget(contact_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("联系电话：")), 0, 4);
    grid->addWidget(tele_, 0, 5);
    grid->addWidget(new QLabel(side.addressLabel), 1, 0);
    grid->addWidget(address_, 1, 1, 1, 5);
    grid->addWidget(new QLabel(side.payableLabel), 2, 0);
    grid->addWidget(payable_, 2, 1);
    grid->addWidget(new QLabel(side.paidLabel), 2, 2);
    grid->addWidget(paid_, 2, 3);
    grid->addWidget(differenceLabel_, 2, 4);
    grid->addWidget(difference_, 2, 5);
    grid->addWidget(viewAccounts_, 2, 6);

    // Bills tab.
    records_ = new DataGrid;
    records_->setObjectName(QStringLiteral("gridRecords"));
    const ColumnKind money = ColumnKind::Money(2, QStringLiteral("￥,0.00"));
    records_->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 120);
    records_->addColumn(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80);
    records_->addColumn(QStringLiteral("yfje"), QStringLiteral("应付金额"), 90, money);
    records_->addColumn(QStringLiteral("sfje"), QStringLiteral("实付金额"), 90, money);
    records_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    // The field name must match the alias in OverviewRecordsSql, which names the type zflx for
    // suppliers and fktype for customers.
    records_->addColumn(supplier ? QStringLiteral("zflx") : QStringLiteral("fktype"),
                        QStringLiteral("单据类型"), 70);
    records_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    records_->setFooter(QStringLiteral("yfje"), FooterItem::Sum());
    records_->setFooter(QStringLiteral("sfje"), FooterItem::Sum());
    // The grid stays bound to this named query, so showPartner changes the list just by reopening
    // the query with another partner's code.
    records_->setModel(F_DataModule->NamedQuery(side.recordQuery));
    lines_ = new DataGrid;
    lines_->setObjectName(QStringLiteral("gridLines"));
    lines_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    lines_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 120);
    lines_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    lines_->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 70, ColumnKind::Money(2));
    lines_->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    lines_->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 80, ColumnKind::Money(2));
    lines_->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    lines_->setFooter(QStringLiteral("zje"), FooterItem::Sum());
    lines_->setModel(F_DataModule->NamedQuery(side.lineQuery));
    auto* recordMenu = new QMenu(this);
    connect(action(recordMenu, "popView", QStringLiteral("查看单据(&Z)")), &QAction::triggered,
            this, &PartnerOverview::printRecord);
    records_->setContextMenu(recordMenu);
    auto* leftGroup = new QGroupBox(side.billsGroup);
    (new QVBoxLayout(leftGroup))->addWidget(records_);
    auto* rightGroup = new QGroupBox(QStringLiteral("详细内容"));
    (new QVBoxLayout(rightGroup))->addWidget(lines_);
    auto* billsSplit = new QSplitter;
    billsSplit->addWidget(leftGroup);
    billsSplit->addWidget(rightGroup);

    // Note and contacts tab.
    note_ = new QPlainTextEdit;
    note_->setObjectName(QStringLiteral("memoNote"));
    auto* noteGroup = new QGroupBox(QStringLiteral("备注"));
    auto* noteLay = new QVBoxLayout(noteGroup);
    noteLay->addWidget(note_, 1);
    auto* noteButtons = new QHBoxLayout;
    noteButtons->addStretch();
    QPushButton* saveNoteButton = button(noteButtons, "btnSaveNote", QStringLiteral("保存"));
    noteLay->addLayout(noteButtons);
    contacts_ = new DataGrid;
    contacts_->setObjectName(QStringLiteral("gridContacts"));
    contacts_->addColumn(QStringLiteral("lx_rq"), QStringLiteral("联系日期"), 85);
    contacts_->addColumn(QStringLiteral("lx_note"), QStringLiteral("联系内容"), 260);
    contacts_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    contacts_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    const ContactKind& contactKind = supplier ? SupplierContacts() : CustomerContacts();
    // Emptied before it is attached, so the grid does not start with rows that an earlier use of
    // the query left behind.
    F_DataModule->NamedQuery(contactKind.query)->clear();
    contacts_->setModel(F_DataModule->NamedQuery(contactKind.query));
    auto* contactGroup = new QGroupBox(QStringLiteral("联系记录"));
    auto* contactLay = new QVBoxLayout(contactGroup);
    auto* contactButtons = new QHBoxLayout;
    QPushButton* addLx = button(contactButtons, "btnAddLx", QStringLiteral("增加"));
    QPushButton* modiLx = button(contactButtons, "btnModiLx", QStringLiteral("修改"));
    QPushButton* deleLx = button(contactButtons, "btnDeleLx", QStringLiteral("删除"));
    contactButtons->addStretch();
    contactLay->addLayout(contactButtons);
    contactLay->addWidget(contacts_, 1);
    auto* noteSplit = new QSplitter;
    noteSplit->addWidget(noteGroup);
    noteSplit->addWidget(contactGroup);

    // Contracts tab.
    auto* contractPage = new QWidget;
    auto* contractLay = new QVBoxLayout(contractPage);
    contractTitle_ = valueLabel("lHtTitle");
    contractTitle_->setText(QStringLiteral("合同管理目录"));
    contractName_ = valueLabel("lHtName");
    contractNote1_ = valueLabel("lHtNote1");
    contractNote2_ = valueLabel("lHtNote2");
    auto* start = new QPushButton(QStringLiteral("点击开始"));
    start->setObjectName(QStringLiteral("btnStart"));
    start->setFlat(true);
    contractMenu_ = new QMenu(this);
    contracts_ = new ContractListView(QStringLiteral("lvHt"));
    // Three columns are declared, but loadContracts adds five cells to a row: cells 3 and 4 carry
    // ht_sn and psn without a heading, and the contract actions read cell 3.
    contracts_->setColumns({{QStringLiteral("名称"), 260},
                            {QStringLiteral("加入日期"), 80},
                            {QStringLiteral("经办人"), 80}},
                           2);
    QMenu* view = contractMenu_->addMenu(QStringLiteral("查看(&W)"));
    view->setObjectName(QStringLiteral("popLook"));
    contracts_->addModeActions(view);
    connect(action(contractMenu_, "popAdd", QStringLiteral("增加合同(&X)")), &QAction::triggered,
            this, &PartnerOverview::addContract);
    connect(action(contractMenu_, "popModi", QStringLiteral("修改合同(&Y)")), &QAction::triggered,
            this, &PartnerOverview::modifyContract);
    connect(action(contractMenu_, "popDele", QStringLiteral("删除合同(&Z)")), &QAction::triggered,
            this, &PartnerOverview::deleteContract);
    // The same menu serves the right click on the list and the start button, so an action added to
    // it appears in both.
    contracts_->setContextMenu(contractMenu_);
    auto* contractRow = new QHBoxLayout;
    contractRow->addWidget(ContractCaptionColumn(
        {contractTitle_, contractName_, contractNote1_, contractNote2_, start}));
    contractRow->addWidget(contracts_, 1);
    contractLay->addLayout(contractRow, 1);

    // The order of the pages matters: tabChanged and recordReport test the index, with 0 for the
    // bills, 1 for the note and contacts and 2 for the contracts.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcMain"));
    tabs_->addTab(billsSplit, side.billsTab);
    tabs_->addTab(noteSplit, QStringLiteral("备注联系记录"));
    tabs_->addTab(contractPage, QStringLiteral("合同管理"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(detail);
    lay->addWidget(tabs_, 1);

    // A pick hands over code and name; only the code is used, since showPartner reads the name
    // from the table along with the rest.
    picker_.build(
        this, "pnlPicker", [this](const QString& code, const QString&) { showPartner(code); },
        *side.partner);

    connect(query, &QPushButton::clicked, this, &PartnerOverview::showPicker);
    // textEdited fires for typing only, so the search_->clear() in Activate does not pop up the
    // picker, as textChanged would.
    connect(search_, &QLineEdit::textEdited, this, [this] { showPicker(); });
    connect(list, &QPushButton::clicked, this, &PartnerOverview::openPartnerList);
    connect(accounts, &QPushButton::clicked, this, &PartnerOverview::openAccounts);
    connect(viewAccounts_, &QPushButton::clicked, this, &PartnerOverview::openAccounts);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Only a mouse click arrives here. Setting the current row from code does not emit clicked,
    // which is why showPartner calls showLines itself.
    connect(records_->view(), &QAbstractItemView::clicked, this,
            [this] { showLines(records_->currentRow()); });
    connect(records_, &DataGrid::rowActivated, this, [this] { printRecord(); });
    connect(saveNoteButton, &QPushButton::clicked, this, &PartnerOverview::saveNote);
    connect(addLx, &QPushButton::clicked, this, &PartnerOverview::addContact);
    connect(modiLx, &QPushButton::clicked, this, &PartnerOverview::modifyContact);
    connect(deleLx, &QPushButton::clicked, this, &PartnerOverview::deleteContact);
    connect(contacts_, &DataGrid::rowActivated, this, [this] { modifyContact(); });
    // The point is relative to the button and is turned into screen coordinates for the menu.
    // popup() returns at once, and the chosen action arrives through its own connection.
    connect(start, &QPushButton::clicked, this,
            [this, start] { contractMenu_->popup(start->mapToGlobal(QPoint(-8, 18))); });
    connect(contracts_, &ContractListView::rowClicked, this, &PartnerOverview::contractClicked);
    connect(contracts_, &ContractListView::rowActivated, this, &PartnerOverview::openContract);
    connect(tabs_, &QTabWidget::currentChanged, this, &PartnerOverview::tabChanged);
}

// Returns a reference so that addContact can assign through it; the side decides which of the two
// globals is written.
QString& PartnerOverview::partnerGlobal() const {
    return side_.partner->supplier ? currentSupplierCode : currentCustomerCode;
}

void PartnerOverview::reloadPicker() {
    picker_.reload();
}

// Clears what the last showing left, then shows the first partner of the picker. With no partner
// in the picker the labels stay blank, shownCode_ stays empty and the accounts button stays
// hidden.
void PartnerOverview::Activate() {
    // Holds back the tab widget's currentChanged until the function ends; the page itself still
    // switches. showPartner sets a blocker of its own inside this one, and as each blocker
    // restores the state it found, the signals stay blocked here after the inner one is gone.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(0);
    search_->clear();
    for (QLabel* l : {name_, contact_, tele_, address_, payable_, paid_, difference_}) l->clear();
    note_->clear();
    // The label has a starting text of its own for each side; showPartner replaces it once there
    // are figures to judge by.
    differenceLabel_->setText(side_.differenceOnActivation);
    viewAccounts_->hide();
    shownCode_.clear();
    picker_.hide();
    reloadPicker();
    // Without this, text filtered for in an earlier showing would decide which partner counts as
    // the first visible one.
    picker_.grid->clearFilter();
    const QList<int> rows = picker_.grid->visibleRows();
    if (!rows.isEmpty())
        showPartner(ValueText(picker_.grid->value(rows.first(), side_.partner->codeColumn())));
}

// Every change of partner goes through here, from the picker and from Activate. Putting the first
// tab in front also means that the note, contacts and contracts are loaded for the new code when
// their tabs are next opened.
void PartnerOverview::showPartner(const QString& code) {
    {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(0);
    }
    // Set before anything is read, because the note, contact and contract methods take their
    // partner from this field and not from the labels.
    shownCode_ = code;
    // A code without a row in the partner table gives an empty record, so the labels go blank;
    // addContract relies on that when it tests the name.
    const OverviewPartner p = ReadOverviewPartner(side_, code);
    name_->setText(p.name);
    contact_->setText(p.contact);
    tele_->setText(p.tele);
    address_->setText(p.address);
    // These zeros stand for a partner without records; the block below overwrites them when there
    // is at least one.
    for (QLabel* l : {payable_, paid_, difference_}) l->setText(QStringLiteral("0"));
    picker_.hide();
    Params params;
    F_DataModule->OpenNamedQuery(side_.recordQuery, OverviewRecordsSql(side_, code, &params),
                                 params);
    // The lines still belong to the previous partner's bill. A partner without records never
    // reaches showLines below, so they are cleared here in any case.
    F_DataModule->NamedQuery(side_.lineQuery)->clear();
    const QList<int> rows = records_->visibleRows();
    if (!rows.isEmpty()) {
        records_->setCurrentRow(rows.first());
        showLines(rows.first());
        // The two sums of the list's footer.
        double yf = 0, sf = 0;
        for (int r : rows) {
            yf += records_->value(r, QStringLiteral("yfje")).toDouble();
            sf += records_->value(r, QStringLiteral("sfje")).toDouble();
        }
        // With records of 100 and 50 payable and 80 paid, yf is 150 and sf is 80, and the
        // difference reads 70 under the label for an amount still open.
        const OverviewFigures f = FiguresOf(side_, int(rows.size()), yf, sf);
        payable_->setText(f.payable);
        paid_->setText(f.paid);
        if (!f.differenceLabel.isEmpty()) differenceLabel_->setText(f.differenceLabel);
        difference_->setText(f.difference);
    }
    viewAccounts_->show();
}

// Serves the query button and each typed character. The partners are fetched again only when their
// query is not active, as after closing the window, so typing filters the loaded rows without a
// new read for every key.
void PartnerOverview::showPicker() {
    if (!F_DataModule->NamedQuery(side_.partner->query)->query().isActive()) reloadPicker();
    picker_.showFiltered(search_->text(), search_);
}

// A negative row stands for no record and gives an empty number.
void PartnerOverview::showLines(int row) {
    const QString number =
        row < 0 ? QString() : ValueText(records_->value(row, QStringLiteral("djh")));
    Params params;
    const QString sql = YwyDetailSql(number, &params);
    // Empty SQL means that the number has no lines to list, as with a payment; clearing the query
    // keeps the lines of the record clicked before from staying on view.
    if (sql.isEmpty()) {
        F_DataModule->NamedQuery(side_.lineQuery)->clear();
        return;
    }
    F_DataModule->OpenNamedQuery(side_.lineQuery, sql, params);
}

// Gives nothing when another tab is in front or the list has no row to take. A caller must test
// the result, as printRecord does.
std::optional<Report> PartnerOverview::recordReport() const {
    if (tabs_->currentIndex() != 0) return std::nullopt;
    const int row = CurrentOrFirstRow(records_);
    if (row < 0) return std::nullopt;
    return TF_Ywygl::setPrinPara(ValueText(records_->value(row, QStringLiteral("djh"))), true);
}

// Reached from the context menu and from activating a row. The try covers building the report as
// well as the preview, so a database error in either ends in a message.
void PartnerOverview::printRecord() {
    try {
        if (const std::optional<Report> r = recordReport()) r->preview(this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Loads a page only when it comes to the front. Index 0 needs nothing, since showPartner has
// already filled the bills tab.
void PartnerOverview::tabChanged(int index) {
    if (index == 1) {
        // Read from the table each time, so the text in the box is replaced by the stored note
        // whenever the tab is entered.
        note_->setPlainText(ReadOverviewPartner(side_, shownCode_).note);
        loadContacts();
    } else if (index == 2) {
        // The captions describe a clicked contract; after the reload no contract has been clicked
        // yet.
        for (QLabel* l : {contractName_, contractNote1_, contractNote2_}) l->clear();
        contracts_->setMode(ContractListView::LargeIcons);
        loadContracts();
    }
}

// With no partner shown the code is empty and SaveOverviewNote returns without writing. The stored
// text is trimmed, while the box keeps what was typed until the tab is entered again.
void PartnerOverview::saveNote() {
    SaveOverviewNote(side_, shownCode_, note_->toPlainText());
}

// Also run after each contact dialog, whatever its outcome, so the list shows what the table
// holds. It ends on the first row; a caller that wants another row must find it again.
void PartnerOverview::loadContacts() {
    const ContactKind& k = side_.partner->supplier ? SupplierContacts() : CustomerContacts();
    F_DataModule->OpenNamedQuery(k.query, ContactListSql(k), {shownCode_});
    SelectFirstRow(contacts_);
}

void PartnerOverview::addContact() {
    if (shownCode_.isEmpty()) {
        Prompt::Info(side_.noPartner, this);
        return;
    }
    // The add dialog takes the partner it saves for as it opens.
    partnerGlobal() = shownCode_;
    ShowModal(EnsureContactDialog(side_.partner->supplier, false));
    loadContacts();
}

// Works on the row of the contact grid and passes its values to the dialog before showing it, so
// unlike addContact it does not write the partner global.
void PartnerOverview::modifyContact() {
    const int row = CurrentOrFirstRow(contacts_);
    if (row < 0) return;
    // Kept across the dialog because row numbers may shift when the list is reloaded; the id finds
    // the same entry again.
    const QVariant id = contacts_->value(row, QStringLiteral("id"));
    ContactDialog* d = EnsureContactDialog(side_.partner->supplier, true);
    d->setEntry(id.toInt(), ValueText(contacts_->value(row, QStringLiteral("lx_rq"))),
                ValueText(contacts_->value(row, QStringLiteral("lx_note"))),
                ValueText(contacts_->value(row, QStringLiteral("u_sn"))));
    ShowModal(d);
    loadContacts();
    contacts_->locate(QStringLiteral("id"), id);
}

// The id is taken from the grid before the question is asked, and a refusal leaves both the table
// and the list untouched.
void PartnerOverview::deleteContact() {
    const int row = CurrentOrFirstRow(contacts_);
    if (row < 0) return;
    const int id = contacts_->value(row, QStringLiteral("id")).toInt();
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该联系信息吗！"), this)) return;
    DeleteContact(side_.partner->supplier ? SupplierContacts() : CustomerContacts(), id);
    loadContacts();
}

// Rows are cleared before the code is tested, so with no partner the list ends up empty instead of
// keeping the last one's contracts.
void PartnerOverview::loadContracts() {
    contracts_->clearRows();
    if (shownCode_.isEmpty()) return;
    // The query comes back by reference and outlives this function, so finish() below releases its
    // result set once the rows are copied.
    QSqlQuery& q = OpenSelect(PartnerContractsSql(*side_.contracts), {shownCode_});
    while (q.next())
        contracts_->addRow({ValueText(q.value(QStringLiteral("ht_name"))),
                            ValueText(q.value(QStringLiteral("ht_rq"))),
                            ValueText(q.value(QStringLiteral("u_name"))),
                            ValueText(q.value(QStringLiteral("ht_sn"))),
                            ValueText(q.value(QStringLiteral("psn")))});
    q.finish();
}

// The cells follow the order of addRow in loadContracts: 0 is the name, 1 the date and 2 the
// handler.
void PartnerOverview::contractClicked(int row) {
    if (row < 0) return;
    contractName_->setText(contracts_->cell(row, 0));
    contractNote1_->setText(QStringLiteral("加入日期：") + contracts_->cell(row, 1));
    contractNote2_->setText(QStringLiteral("经办人：") + contracts_->cell(row, 2));
}

// Cell 3 is ht_sn, the contract's number, which has no column heading of its own.
void PartnerOverview::openContract(int row) {
    if (row < 0) return;
    OpenContract(*side_.contracts, contracts_->cell(row, 3), this);
}

void PartnerOverview::addContract() {
    // The name is tested too: a code that no longer matches a partner row leaves a filled
    // shownCode_ beside a blank name, and no contract should be added for it.
    if (shownCode_.isEmpty() || name_->text().isEmpty()) {
        Prompt::Info(side_.noPartner, this);
        return;
    }
    // When adding, the partner's code follows the side's prefix; modifyContract puts the
    // contract's number there. The global has to be set before the dialog is shown.
    currentBillNo = side_.contracts->prefix + shownCode_;
    ShowModal(EnsureHtglAdd());
    loadContracts();
}

void PartnerOverview::modifyContract() {
    const int row = contracts_->currentRow();
    if (row < 0) return;
    currentBillNo = side_.contracts->prefix + contracts_->cell(row, 3);
    ShowModal(EnsureHtglModi());
    loadContracts();
}

// Only after DeleteContract succeeds is the row taken out, without reading the list again; on a
// database error the message is shown and the row stays.
void PartnerOverview::deleteContract() {
    const int row = contracts_->currentRow();
    if (row < 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该合同吗！"), this)) return;
    try {
        DeleteContract(*side_.contracts, contracts_->cell(row, 3));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    contracts_->removeRow(row);
}

// Partners can be added, changed or removed in the list window, so the picker is reloaded after it
// closes. The labels of the shown partner are not read again.
void PartnerOverview::openPartnerList() {
    if (side_.partner->supplier)
        ShowModal(EnsureGhsgl());
    else
        ShowModal(EnsureKhgl());
    reloadPicker();
}

void PartnerOverview::openAccounts() {
    // Hands the shown name to the accounts window through a global, so it must be set before that
    // window is shown.
    presetText = name_->text();
    if (side_.partner->supplier) {
        // The window is created on first use and kept in its global, so later calls show the same
        // object again.
        if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs;
        ShowModal(F_WlzwGhs);
    } else {
        if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh;
        ShowModal(F_WlzwKh);
    }
    reloadPicker();
}

// The picker gets the key first, and one it has handled goes no further; otherwise a key meant for
// the picker could also act on the window.
void PartnerOverview::keyPressEvent(QKeyEvent* event) {
    if (picker_.handleKey(event->key())) return;
    BaseWindow::keyPressEvent(event);
}

// Closing by the quit button, Escape or the title bar all ends here, as QDialog routes each
// through done.
void PartnerOverview::done(int r) {
    picker_.hide();
    const ContactKind& k = side_.partner->supplier ? SupplierContacts() : CustomerContacts();
    // The named queries live in F_DataModule and not in this window, so their rows would remain
    // after closing. Emptying the partner query also makes the next use of the picker fetch it
    // anew.
    for (const QString& q : {side_.partner->query, k.query, side_.recordQuery, side_.lineQuery})
        F_DataModule->NamedQuery(q)->clear();
    BaseWindow::done(r);
}

}  // namespace jxc

// The two classes add nothing but the choice of side.
TF_GhsZhgl::TF_GhsZhgl(QWidget* parent) : jxc::PartnerOverview(jxc::SupplierOverview(), parent) {}

TF_Khzhgl::TF_Khzhgl(QWidget* parent) : jxc::PartnerOverview(jxc::CustomerOverview(), parent) {}
