/*
 * Runs the employee list and the windows that add, change and search employees. The list binds its
 * grid to the query Q_User, which OpenUserList loads and done empties; TF_User2 binds to the same
 * query. The add and change windows share their inputs through TF_User_Edit and accept only after
 * AddUser or ModifyUser has returned no message, upon which the list reloads and moves to the
 * affected row. The search window writes its texts into F_User and has it filter, so nothing needs
 * to be read back from it.
 */
#include "user.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "user_logic.h"

namespace jxc {

TF_User* F_User = nullptr;
TF_User_Add* F_User_Add = nullptr;
TF_User_Modi* F_User_Modi = nullptr;
TF_User_Search* F_User_Search = nullptr;

namespace {
// The range from "!" to "/" and the two single characters are excluded; letters, digits, blanks
// and an empty text pass, while the hyphen in "a-1" cannot be typed. The parent owns the
// validator.
QValidator* searchValidator(QObject* parent) {
    // Search boxes refuse the characters 33 to 47, "?" and "@".
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), parent);
}
QLineEdit* field(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
// The values are matched to UserInput by position, so their order must follow its members. Texts
// are passed as typed, the commission rate included; no trimming or number conversion takes place
// here.
UserInput inputOf(const TF_User_Edit* w) {
    return {w->tname->text(),      w->tduty->text(),      w->ttc->text(),
            w->ttele->text(),      w->taddress->text(),   w->tnote->text(),
            w->chkCg->isChecked(), w->chkXs->isChecked(), w->chkKc->isChecked()};
}
}  // namespace

TF_User_Edit::TF_User_Edit(QWidget* parent) : BaseWindow(parent) {
    tname = field("tname");
    tduty = field("tduty");
    ttc = field("ttc");
    ttele = field("ttele");
    taddress = field("taddress");
    tnote = field("tnote");
    tname->setMaxLength(32);
    chkCg = new QCheckBox(QStringLiteral("进货管理"));
    chkCg->setObjectName(QStringLiteral("chkCg"));
    chkXs = new QCheckBox(QStringLiteral("销售管理"));
    chkXs->setObjectName(QStringLiteral("chkXs"));
    chkKc = new QCheckBox(QStringLiteral("库存管理"));
    chkKc->setObjectName(QStringLiteral("chkKc"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    auto* tcRow = new QHBoxLayout;
    tcRow->addWidget(ttc);
    tcRow->addWidget(new QLabel(QStringLiteral("（例如,输入5表示提成5%）")));
    form->addRow(QStringLiteral("提成比例："), tcRow);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    form->addRow(QStringLiteral("备        注："), tnote);
    auto* rights = new QHBoxLayout;
    rights->addWidget(chkCg);
    rights->addWidget(chkXs);
    rights->addWidget(chkKc);
    form->addRow(QStringLiteral("业务权限："), rights);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    // saveValue is pure virtual here. The lambda calls it at the click, when the object is fully
    // built, and so reaches the override of the add or change window.
    connect(ok, &QPushButton::clicked, this, [this] { saveValue(); });
}

TF_User_Add::TF_User_Add(QWidget* parent) : TF_User_Edit(parent) {
    setObjectName(QStringLiteral("F_User_Add"));
    setWindowTitle(QStringLiteral("增加员工"));
}

// Starts each opening from a blank employee with rate 0.00 and all three rights granted. The saved
// code is cleared as well, so savedCode cannot return the code of an earlier opening.
void TF_User_Add::Activate() {
    for (QLineEdit* e : {tname, tduty, ttele, taddress, tnote}) e->clear();
    ttc->setText(QStringLiteral("0.00"));
    chkCg->setChecked(true);
    chkXs->setChecked(true);
    chkKc->setChecked(true);
    savedCode_.clear();
    tname->setFocus();
}

// AddUser answers with an empty string on success and a message otherwise. On a message the window
// stays open with the inputs kept, so the operator can correct them; on success savedCode_ is what
// the opener uses to find the new row.
void TF_User_Add::saveValue() {
    const QString r = AddUser(inputOf(this), &savedCode_);
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_User_Modi::TF_User_Modi(QWidget* parent) : TF_User_Edit(parent) {
    setObjectName(QStringLiteral("F_User_Modi"));
    setWindowTitle(QStringLiteral("修改员工"));
}

// Reads the employee afresh by id instead of taking the texts from the grid; the opener must have
// called setRecordId before showing the window.
void TF_User_Modi::Activate() {
    const std::optional<UserInput> u = ReadUser(id_);
    if (!u) return;
    tname->setText(u->name);
    tduty->setText(u->duty);
    ttc->setText(u->tc);
    ttele->setText(u->tele);
    taddress->setText(u->address);
    tnote->setText(u->note);
    chkCg->setChecked(u->cg);
    chkXs->setChecked(u->xs);
    chkKc->setChecked(u->kc);
}

void TF_User_Modi::saveValue() {
    const QString r = ModifyUser(id_, inputOf(this));
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_User_Search::TF_User_Search(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_User_Search"));
    setWindowTitle(QStringLiteral("员工查询"));
    tname = field("tname");
    tduty = field("tduty");
    ttele = field("ttele");
    taddress = field("taddress");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("员工姓名："), tname);
    form->addRow(QStringLiteral("所任职务："), tduty);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("联系地址："), taddress);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The four texts must be stored before filterData runs, because it builds the filter from
        // these members. Without a list window the dialog simply closes.
        if (F_User) {
            F_User->searchName = tname->text().trimmed();
            F_User->searchDuty = tduty->text().trimmed();
            F_User->searchTele = ttele->text().trimmed();
            F_User->searchAddress = taddress->text().trimmed();
            F_User->filterData();
        }
        accept();
    });
}

void TF_User_Search::Activate() {
    for (QLineEdit* e : {tname, tduty, ttele, taddress}) e->clear();
    tname->setFocus();
}

TF_User::TF_User(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_User"));
    setWindowTitle(QStringLiteral("员工信息"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请输入员工的相关信息进行查询：")));
    search_ = field("tkey");
    search_->setValidator(searchValidator(search_));
    top->addWidget(search_, 1);
    QPushButton* query = button(top, "btnQuery", QStringLiteral("查询(F2)"));

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_User"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_User")));
    grid_->addColumn(QStringLiteral("u_name"), QStringLiteral("员工姓名"), 100);
    grid_->addColumn(QStringLiteral("u_duty"), QStringLiteral("所任职务"), 90);
    grid_->addColumn(QStringLiteral("u_tc"), QStringLiteral("提成比例"), 80, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("u_tele"), QStringLiteral("联系电话"), 110);
    grid_->addColumn(QStringLiteral("u_address"), QStringLiteral("联系地址"), 160);
    grid_->addColumn(QStringLiteral("u_note"), QStringLiteral("备注"), 120);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计人数：")));

    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(buttons, "btn_Add", QStringLiteral("增加"));
    QPushButton* modi = button(buttons, "btn_Modi", QStringLiteral("修改"));
    QPushButton* dele = button(buttons, "btn_Dele", QStringLiteral("删除"));
    QPushButton* find = button(buttons, "btn_Search", QStringLiteral("查找"));
    QPushButton* all = button(buttons, "btn_All", QStringLiteral("全部"));
    QPushButton* prin = button(buttons, "btn_Prin", QStringLiteral("打印"));
    QPushButton* quit = button(buttons, "btn_Exit", QStringLiteral("退出"));
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(top);
    lay->addWidget(grid_, 1);
    resize(760, 460);

    connect(add, &QPushButton::clicked, this, &TF_User::btn_AddClick);
    connect(modi, &QPushButton::clicked, this, &TF_User::btn_ModiClick);
    connect(dele, &QPushButton::clicked, this, &TF_User::btn_DeleClick);
    connect(find, &QPushButton::clicked, this, &TF_User::btn_SearchClick);
    connect(all, &QPushButton::clicked, this, &TF_User::btn_AllClick);
    connect(prin, &QPushButton::clicked, this, &TF_User::btn_PrinClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_User::searchKeys);
    connect(grid_, &DataGrid::rowActivated, this, &TF_User::btn_ModiClick);
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { searchKeys(); });

    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("增加(&U)"), this, &TF_User::btn_AddClick);
    menu->addAction(QStringLiteral("修改(&V)"), this, &TF_User::btn_ModiClick);
    menu->addAction(QStringLiteral("删除(&W)"), this, &TF_User::btn_DeleClick);
    menu->addAction(QStringLiteral("查找(&X)"), this, &TF_User::btn_SearchClick);
    menu->addAction(QStringLiteral("全部(&Y)"), this, &TF_User::btn_AllClick);
    menu->addAction(QStringLiteral("打印(&Z)"), this, &TF_User::btn_PrinClick);
    grid_->setContextMenu(menu);
}

// Loads the rows first, since done left the query empty, then applies the text still standing in
// the search box.
void TF_User::Activate() {
    OpenUserList();
    searchKeys();
}

// QDialog sends accept and reject through done, so the query is emptied on either way out and the
// next window bound to it does not meet old rows.
void TF_User::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_User"))->clear();
    BaseWindow::done(r);
}

void TF_User::searchKeys() {
    grid_->setFilterText(UserSearchFilter(search_->text()));
}

void TF_User::filterData() {
    const QString f = UserFieldsFilter(searchName, searchDuty, searchTele, searchAddress);
    // No filter text means there is nothing to search for; the search box is then cleared too and
    // the list is filtered as btn_AllClick does it.
    if (f.isEmpty()) {
        search_->clear();
        searchKeys();
        return;
    }
    grid_->setFilterText(f);
}

// The window is created at first use and kept in the global pointer, which TF_User2 shares. The
// new row is located by employee code, because that is what AddUser hands back; the reload has to
// come first or the grid would not hold the row.
void TF_User::btn_AddClick() {
    if (!F_User_Add) F_User_Add = new TF_User_Add();
    if (ShowModal(F_User_Add) == QDialog::Accepted) {
        OpenUserList();
        grid_->locate(QStringLiteral("u_sn"), F_User_Add->savedCode());
    }
}

void TF_User::btn_ModiClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The id is taken before the window opens and serves twice: it tells the window which employee
    // to read, and it finds the row again after the reload, when the row number may belong to
    // someone else.
    const QVariant id = grid_->value(row, QStringLiteral("id"));
    if (!F_User_Modi) F_User_Modi = new TF_User_Modi();
    F_User_Modi->setRecordId(id.toInt());
    if (ShowModal(F_User_Modi) == QDialog::Accepted) {
        OpenUserList();
        grid_->locate(QStringLiteral("id"), id);
    }
}

void TF_User::btn_DeleClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const QString usn = grid_->value(row, QStringLiteral("u_sn")).toString();
    const QString name = grid_->value(row, QStringLiteral("u_name")).toString();
    // Refusals are checked before the operator is asked, so no confirmation is requested for a
    // deletion already known to be refused. DeleteUser can still refuse afterwards; the list is
    // reloaded only when it returns no message.
    if (const QString r = UserDeleteRefusal(usn, name); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前员工吗！"), this)) return;
    if (const QString r = DeleteUser(usn); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    OpenUserList();
}

void TF_User::btn_SearchClick() {
    if (!F_User_Search) F_User_Search = new TF_User_Search();
    // The result is ignored, because OK has already applied the filter through F_User while the
    // dialog was open.
    ShowModal(F_User_Search);
}

void TF_User::btn_AllClick() {
    search_->clear();
    // Clearing the box filters nothing by itself in this window, as its textChanged is not
    // connected, so the call is needed.
    searchKeys();
}

void TF_User::btn_PrinClick() {
    // A grid without rows opens no preview and keeps its search text and filter.
    if (grid_->rowCount() == 0) return;
    Report report(QStringLiteral("list"));
    report.setVariable(QStringLiteral("title"), QStringLiteral("'员工信息'"));
    report.addDataset(QStringLiteral("rows"), grid_->printDataset());
    report.preview(this);
    // After printing the grid shows every row again.
    search_->clear();
    grid_->clearFilter();
}

}  // namespace jxc
