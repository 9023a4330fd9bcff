/*
 * Shows partners and their contracts in one list, with listLevel_ as the state that navigation and
 * editing go by: "0" for the two kinds, a two-character prefix for the partners of a kind, and the
 * prefix plus a partner code for that partner's contracts. A search result uses the prefix plus
 * "all" in place of a code. Opening a row goes down a level, and going back leads up one. Rows
 * carry their key in cells after the visible columns, and the next query, the dialogs and the
 * deletions take it from there. A dialog gets its subject through currentBillNo or a partner query
 * opened beforehand, and the list is read again after it closes.
 */
#include "htgl.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "ghsgl.h"
#include "globals.h"
#include "htgl_add.h"
#include "htgl_list.h"
#include "htgl_logic.h"
#include "khgl.h"
#include "modal.h"
#include "partner_logic.h"
#include "prompt.h"
#include "shell_open.h"

TF_Htgl* F_Htgl = nullptr;

namespace jxc {

// ContractFileToOpen fills path just when it returns no refusal, so the shell call belongs in the
// else branch; on a refusal path is still empty.
void OpenContract(const ContractKind& kind, const QString& contractCode, QWidget* parent) {
    QString path;
    const QString refusal = ContractFileToOpen(kind, contractCode, &path);
    if (!refusal.isEmpty())
        Prompt::Info(refusal, parent);
    else
        OpenWithShell(path, parent);
}

}  // namespace jxc

using namespace jxc;
using namespace jxc::bill_window;

namespace {
const QString kRootTitle = QStringLiteral("供货商或客户");
// The verb comes in as a narrow string and is decoded as UTF-8, so the literals passed by the
// callers have to be UTF-8 in the source.
QString refusalAtRoot(const char* verb) {
    return QStringLiteral("请选择并打开“供货商/客户”列表或“供货商合同/客户合同”列表才能进行") +
           QString::fromUtf8(verb) + QStringLiteral("操作！");
}
}  // namespace

TF_Htgl::TF_Htgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Htgl"));
    setWindowTitle(QStringLiteral("合同管理"));
    resize(900, 600);

    auto* tools = new QHBoxLayout;
    QPushButton* addButton = button(tools, "btnAdd", QStringLiteral("增加"));
    QPushButton* modiButton = button(tools, "btnModi", QStringLiteral("修改"));
    QPushButton* deleButton = button(tools, "btnDele", QStringLiteral("删除"));
    QPushButton* findButton = button(tools, "btnFind", QStringLiteral("查找"));
    QPushButton* backButton = button(tools, "btnBack", QStringLiteral("后退"));
    QPushButton* quit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();

    searchPanel_ = new QFrame;
    searchPanel_->setObjectName(QStringLiteral("pnlFind"));
    auto* searchLay = new QHBoxLayout(searchPanel_);
    searchBox_ = keyEdit("tFind", 64);
    searchScope_ = new QComboBox;
    searchScope_->setObjectName(QStringLiteral("comFind"));
    searchScope_->addItems({QStringLiteral("所有客户合同"), QStringLiteral("所有供货商合同")});
    searchLay->addWidget(new QLabel(QStringLiteral("要查找的合同名称：")));
    searchLay->addWidget(searchBox_, 1);
    searchLay->addWidget(new QLabel(QStringLiteral("查找范围：")));
    searchLay->addWidget(searchScope_);
    QPushButton* startFind = button(searchLay, "btnStartFind", QStringLiteral("开始查找"));
    QPushButton* closeFind = button(searchLay, "btnCloseFind", QStringLiteral("X"));

    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("lTitle"));
    title_->setStyleSheet(QStringLiteral("font-weight:bold"));
    title2_ = new QLabel;
    title2_->setObjectName(QStringLiteral("lTitle2"));
    note1_ = new QLabel;
    note1_->setObjectName(QStringLiteral("lNote1"));
    note2_ = new QLabel;
    note2_->setObjectName(QStringLiteral("lNote2"));

    list_ = new ContractListView(QStringLiteral("lvHt"));
    menu_ = new QMenu(this);
    connect(action(menu_, "popAdd", QStringLiteral("增加(&X)")), &QAction::triggered, this,
            &TF_Htgl::add);
    connect(action(menu_, "popModi", QStringLiteral("修改(&Y)")), &QAction::triggered, this,
            &TF_Htgl::modify);
    connect(action(menu_, "popDele", QStringLiteral("删除(&Z)")), &QAction::triggered, this,
            &TF_Htgl::remove);
    QMenu* view = menu_->addMenu(QStringLiteral("查看(W)"));
    view->setObjectName(QStringLiteral("popLook"));
    list_->addModeActions(view);
    list_->setContextMenu(menu_);

    auto* body = new QHBoxLayout;
    body->addWidget(ContractCaptionColumn({title_, title2_, note1_, note2_}));
    body->addWidget(list_, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(searchPanel_);
    lay->addLayout(body, 1);

    connect(addButton, &QPushButton::clicked, this, &TF_Htgl::add);
    connect(modiButton, &QPushButton::clicked, this, &TF_Htgl::modify);
    connect(deleButton, &QPushButton::clicked, this, &TF_Htgl::remove);
    connect(findButton, &QPushButton::clicked, this, &TF_Htgl::toggleSearch);
    connect(backButton, &QPushButton::clicked, this, &TF_Htgl::back);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(startFind, &QPushButton::clicked, this, &TF_Htgl::search);
    // The X hides the panel and nothing else: a search result stays in the list, and listLevel_
    // still ends in "all".
    connect(closeFind, &QPushButton::clicked, searchPanel_, &QWidget::hide);
    connect(list_, &ContractListView::rowClicked, this, &TF_Htgl::clickRow);
    connect(list_, &ContractListView::rowActivated, this, &TF_Htgl::open);
}

// showRoot sets the bold title but not the other three labels, so they are emptied here; otherwise
// they would go on describing a row clicked earlier.
void TF_Htgl::Activate() {
    searchPanel_->hide();
    list_->setMode(ContractListView::LargeIcons);
    for (QLabel* l : {title2_, note1_, note2_}) l->clear();
    showRoot();
}

// The third cell of each row is the kind's prefix. open passes it to showPartners and clickRow
// compares it with "gs", so it has to match the prefixes ContractKindOf knows.
void TF_Htgl::showRoot() {
    listLevel_ = QStringLiteral("0");
    title_->setText(kRootTitle);
    list_->setColumns({{QStringLiteral("名称"), 300}, {QStringLiteral("数目"), 100}}, 1);
    list_->addRow({QStringLiteral("供货商"), QString::number(PartnerCount(SupplierContracts())),
                   QStringLiteral("gs")});
    list_->addRow({QStringLiteral("客户"), QString::number(PartnerCount(CustomerContracts())),
                   QStringLiteral("kh")});
}

// Only the start of kind is looked at, so a bare prefix is enough, and listLevel_ becomes exactly
// that prefix. Its length of 2 is how the other methods recognise the partner level. An unknown
// kind returns before the list or the level is touched.
void TF_Htgl::showPartners(const QString& kind) {
    const ContractKind* k = ContractKindOf(kind);
    if (!k) return;
    listLevel_ = k->prefix;
    title_->setText(k->partner->supplier ? QStringLiteral("供货商") : QStringLiteral("客户"));
    list_->setColumns({{QStringLiteral("名称"), 300}, {QStringLiteral("合同数目"), 100}}, 1);
    // Columns are read by position: 0 is the partner code, 1 the name and 2 the number of
    // contracts. The code is moved to cell 2, behind the two visible columns, where open, modify
    // and remove look for it.
    QSqlQuery& q = OpenSelect(PartnerContractCountsSql(*k));
    while (q.next())
        list_->addRow({ValueText(q.value(1)), ValueText(q.value(2)), ValueText(q.value(0))});
    // The query is held by reference and outlives this method, so its result set is ended here
    // rather than by a destructor.
    q.finish();
}

// Serves both a partner's contracts and search results. Columns are fetched by name, so both
// statements must deliver ht_name, ht_rq, u_name, ht_sn and psn. The contract code lands in cell
// 3, which open, modify and remove rely on.
void TF_Htgl::fillContracts(const QString& sql, const Params& params) {
    list_->setColumns({{QStringLiteral("名称"), 260},
                       {QStringLiteral("加入日期"), 80},
                       {QStringLiteral("经办人"), 80}},
                      2);
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next())
        list_->addRow({ValueText(q.value(QStringLiteral("ht_name"))),
                       ValueText(q.value(QStringLiteral("ht_rq"))),
                       ValueText(q.value(QStringLiteral("u_name"))),
                       ValueText(q.value(QStringLiteral("ht_sn"))),
                       ValueText(q.value(QStringLiteral("psn")))});
    q.finish();
}

// The level joins the prefix and the code: "gs" with partner "0012" gives "gs0012".
// refreshContracts and the contract dialog get the code back with mid(2), so the prefix must stay
// two characters long.
void TF_Htgl::showContracts(const QString& kind, const QString& partnerCode) {
    const ContractKind* k = ContractKindOf(kind);
    if (!k) return;
    listLevel_ = k->prefix + partnerCode;
    fillContracts(PartnerContractsSql(*k), {partnerCode});
}

// Repeats whichever query filled the contract list, judged by listLevel_. For a search it uses
// searchText_ and not the search box, because the box may have been retyped or emptied by
// toggleSearch since then.
void TF_Htgl::refreshContracts() {
    const ContractKind* k = ContractKindOf(listLevel_);
    if (!k) return;
    if (listLevel_.mid(2) == QLatin1String("all")) {
        Params p;
        const QString sql = ContractSearchSql(*k, searchText_, &p);
        fillContracts(sql, p);
        return;
    }
    fillContracts(PartnerContractsSql(*k), {listLevel_.mid(2)});
}

void TF_Htgl::open(int row) {
    if (row < 0) return;
    if (listLevel_ == QLatin1String("0")) {
        // The caption is read before showPartners sets the list up with other rows, after which
        // this row number would mean a partner. The name of the partner below is saved first for
        // the same reason.
        const QString caption = list_->cell(row, 0);
        showPartners(list_->cell(row, 2));
        title_->setText(caption);
        return;
    }
    const ContractKind* k = ContractKindOf(listLevel_);
    if (!k) return;
    if (listLevel_.size() == 2) {
        const QString name = list_->cell(row, 0);
        showContracts(listLevel_, list_->cell(row, 2));
        title_->setText(name);
        return;
    }
    // At the contract level, including search results, there is nothing further down, so the file
    // itself is opened by the code in cell 3.
    OpenContract(*k, list_->cell(row, 3), this);
}

// The cells mean different things at each level: cell 1 is a count for kinds and partners but a
// date for contracts, and just contracts have a second note. The order of the tests therefore
// follows listLevel_ from "0" to length 2 to anything longer.
void TF_Htgl::clickRow(int row) {
    if (row < 0) return;
    title2_->setText(list_->cell(row, 0));
    if (listLevel_ == QLatin1String("0")) {
        note1_->setText((list_->cell(row, 2) == QLatin1String("gs")
                             ? QStringLiteral("供货商数目：")
                             : QStringLiteral("客户数目：")) +
                        list_->cell(row, 1));
        note2_->clear();
    } else if (listLevel_.size() == 2) {
        note1_->setText(QStringLiteral("合同数目：") + list_->cell(row, 1));
        note2_->clear();
    } else {
        note1_->setText(QStringLiteral("加入日期：") + list_->cell(row, 1));
        note2_->setText(QStringLiteral("经办人：") + list_->cell(row, 2));
    }
}

// Anything longer than a prefix leads to the partners of its kind. That includes a search: "khall"
// goes back to the customers, even when the search was started from the root.
void TF_Htgl::back() {
    if (listLevel_ == QLatin1String("0")) return;
    if (listLevel_.size() == 2) {
        showRoot();
        return;
    }
    const QString kind = listLevel_.left(2);
    showPartners(kind);
}

// The box and the scope are reset both when showing and when hiding the panel. The text of a
// search already on show is kept apart in searchText_.
void TF_Htgl::toggleSearch() {
    searchBox_->clear();
    searchScope_->setCurrentIndex(0);
    searchPanel_->setVisible(!searchPanel_->isVisible());
}

// Index 0 is customers, matching the order in which the constructor adds the scope entries;
// reordering them there means changing this test. With index 0 the level becomes "khall", and the
// text is stored so that refreshContracts can repeat the search after an edit.
void TF_Htgl::search() {
    const ContractKind& k =
        searchScope_->currentIndex() == 0 ? CustomerContracts() : SupplierContracts();
    listLevel_ = k.prefix + QStringLiteral("all");
    searchText_ = searchBox_->text();
    Params p;
    const QString sql = ContractSearchSql(k, searchText_, &p);
    fillContracts(sql, p);
}

// What is added depends on the level: nothing at the root, a partner at the partner level, a
// contract in a partner's list. A search result is refused because its rows belong to no single
// partner to add to.
void TF_Htgl::add() {
    if (listLevel_ == QLatin1String("0")) {
        Prompt::Info(refusalAtRoot("添加"), this);
        return;
    }
    const ContractKind* k = ContractKindOf(listLevel_);
    if (!k) return;
    const PartnerKind& p = *k->partner;
    if (listLevel_.size() == 2) {
        // The condition 1>2 is never true, so the partner query opens with the table's columns and
        // no rows before the add dialog is shown. It is closed again once the dialog returns.
        F_DataModule->OpenNamedQuery(
            p.query, QStringLiteral("select * from ") + p.table + QStringLiteral(" where 1>2"));
        if (p.supplier)
            ShowModal(EnsureGhsglAdd());
        else
            ShowModal(EnsureKhglAdd());
        ClosePartnerQuery(p);
        showPartners(listLevel_);
        return;
    }
    if (listLevel_.mid(2) == QLatin1String("all")) {
        Prompt::Info(QStringLiteral("请先打开供货商或客户的合同列表，再增加合同！"), this);
        return;
    }
    // At this point the level is already the prefix plus the partner code, the form in which the
    // add dialog expects its subject.
    currentBillNo = listLevel_;
    ShowModal(EnsureHtglAdd());
    refreshContracts();
}

void TF_Htgl::modify() {
    if (listLevel_ == QLatin1String("0")) {
        Prompt::Info(refusalAtRoot("修改"), this);
        return;
    }
    const int row = list_->currentRow();
    const ContractKind* k = ContractKindOf(listLevel_);
    if (row < 0 || !k) return;
    const PartnerKind& p = *k->partner;
    if (listLevel_.size() == 2) {
        // Loads the one selected partner by the code in cell 2, bound as a parameter. The modify
        // dialog runs between this call and ClosePartnerQuery.
        F_DataModule->OpenNamedQuery(p.query,
                                     QStringLiteral("select * from ") + p.table +
                                         QStringLiteral(" where ") + p.codeColumn() +
                                         QStringLiteral("=?"),
                                     {list_->cell(row, 2)});
        if (p.supplier)
            ShowModal(EnsureGhsglModi());
        else
            ShowModal(EnsureKhglModi());
        ClosePartnerQuery(p);
        showPartners(listLevel_);
        return;
    }
    // Here currentBillNo carries the contract code, not the partner code. Taking just the prefix
    // from the level makes this work in a search result too: "gsall" and contract "0007" give
    // "gs0007".
    currentBillNo = listLevel_.left(2) + list_->cell(row, 3);
    ShowModal(EnsureHtglModi());
    refreshContracts();
}

void TF_Htgl::remove() {
    if (listLevel_ == QLatin1String("0")) {
        Prompt::Info(refusalAtRoot("删除"), this);
        return;
    }
    const int row = list_->currentRow();
    const ContractKind* k = ContractKindOf(listLevel_);
    if (row < 0 || !k) return;
    // In both branches the row leaves the list after the database deletion has returned. A DbError
    // therefore skips removeRow, and the entry stays visible together with the error message.
    try {
        if (listLevel_.size() == 2) {
            const QString code = list_->cell(row, 2);
            // The refusal is tested before the question, so the user is not asked to confirm a
            // deletion that would then be turned down.
            if (const QString r = ContractWindowDeleteRefusal(*k, code); !r.isEmpty()) {
                Prompt::Info(r, this);
                return;
            }
            if (!Prompt::AskDestructive(k->partner->supplier
                                            ? QStringLiteral("您确定要删除该供货商吗！")
                                            : QStringLiteral("您确定要删除该客户吗！"),
                                        this))
                return;
            DeletePartner(*k->partner, code);
            list_->removeRow(row);
            return;
        }
        if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该合同吗！"), this)) return;
        DeleteContract(*k, list_->cell(row, 3));
        list_->removeRow(row);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}
