/*
 * Runs the operator windows: the list with add, modify, delete, copy and paste, the dialog behind
 * adding and modifying, and the change of one's own password. The windows hold no rules about
 * accounts themselves; they pass the field texts to functions that return a message, where an
 * empty string means success and anything else is shown. The list reads the shared query Q_Admin,
 * so each action ends by running the search again to bring the grid up to date. Dialogs are kept
 * and shown again, which is why their fields are filled in Activate and not in the constructors.
 */
#include "admin.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "numbers_logic.h"
#include "prompt.h"

namespace jxc {

TF_Admin* F_Admin = nullptr;
TF_Admin_Add* F_Admin_Add = nullptr;
TF_Admin_Modi* F_Admin_Modi = nullptr;
TF_PwdModi* F_PwdModi = nullptr;

namespace {

// Free-text fields drop "!" to "/", "?" and "@" as they are typed.
void refuseMarks(QLineEdit* e) {
    // The range from "!" to "/" also covers quotes, "%", "&", "*", "-" and ".", so "O'Neil" loses
    // its quote when typed. Letters, digits, spaces and Chinese text pass. The validator acts on
    // editing only; text put in with setText is not filtered. The field owns the validator.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), e));
}

// The field has no parent yet; the layout it is added to gives it one.
QLineEdit* textField(const char* name, int maxLength, bool masked) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (masked) e->setEchoMode(QLineEdit::Password);
    refuseMarks(e);
    return e;
}

QPushButton* toolButton(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}

}  // namespace

// One class serves both dialogs: modify_ picks the title and object name here, what Activate loads
// and which function save calls.
OperatorDialog::OperatorDialog(bool modify, QWidget* parent) : BaseWindow(parent), modify_(modify) {
    setObjectName(modify ? QStringLiteral("F_Admin_Modi") : QStringLiteral("F_Admin_Add"));
    setWindowTitle(modify ? QStringLiteral("修改操作员") : QStringLiteral("增加操作员"));
    tname = textField("tname", 16, false);
    comRole = new QComboBox;
    comRole->setObjectName(QStringLiteral("comRole"));
    tpwd = textField("tpwd", 16, true);
    tpwd2 = textField("tpwd2", 16, true);
    // Not built with textField, because its validator refuses the "." an amount such as 12.50
    // needs. Six characters allow at most 999.99 with two decimals.
    tzreo = new QLineEdit;
    tzreo->setObjectName(QStringLiteral("tzreo"));
    tzreo->setMaxLength(6);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名称："), tname);
    form->addRow(QStringLiteral("所属角色："), comRole);
    form->addRow(QStringLiteral("用户密码："), tpwd);
    form->addRow(QStringLiteral("验证密码："), tpwd2);
    form->addRow(QStringLiteral("抹零金额："), tzreo);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, &OperatorDialog::save);
}

// Roles are read again at each activation so that the box follows changes made since the last one.
// The role's sn travels as item data and is what save passes on, not the visible name.
void OperatorDialog::Activate() {
    comRole->clear();
    for (const RoleChoice& r : RoleChoices()) comRole->addItem(r.name, r.sn);
    tpwd->clear();
    tpwd2->clear();
    if (modify_) {
        // The stored password is never shown: empty fields keep it.
        const OperatorRow row = ReadOperator(operatorId);
        tname->setText(row.name);
        // findData gives -1 for a role that is no longer listed; max turns that into 0, so the box
        // stands on the first role instead of on none.
        comRole->setCurrentIndex(std::max(0, comRole->findData(row.roleSn)));
        tzreo->setText(QString::number(row.limit, 'f', 2));
    } else {
        tname->clear();
        comRole->setCurrentIndex(comRole->count() > 0 ? 0 : -1);
        tzreo->setText(QStringLiteral("0"));
    }
    tname->setFocus();
}

// Every refusal returns before accept, so the dialog stays open with the typed values intact.
void OperatorDialog::save() {
    double limit = 0;
    const NumberField field{QStringLiteral("抹零金额"), NumberKind::Amount, NumberStyle::Money,
                            true};
    if (const QString r = ParseNumber(tzreo->text(), field, &limit); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    // The values follow the member order of OperatorInput: name, role, password, repeated
    // password, limit. With no role to choose, the role is an empty string.
    const OperatorInput in{tname->text(), comRole->currentData().toString(), tpwd->text(),
                           tpwd2->text(), limit};
    const QString r = modify_ ? ChangeOperator(operatorId, in) : AddOperator(in);
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_Admin::TF_Admin(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Admin"));
    setWindowTitle(QStringLiteral("操作员设置"));
    auto* buttons = new QHBoxLayout;
    QPushButton* add = toolButton(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* modi = toolButton(buttons, "btnModi", QStringLiteral("修改"));
    QPushButton* dele = toolButton(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* quit = toolButton(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("请输入操作员的相关信息进行查询：")));
    tsearch_ = textField("tsearch", 32, false);
    searchRow->addWidget(tsearch_, 1);
    QPushButton* find = toolButton(searchRow, "btnSearch", QStringLiteral("查询(F2)"));
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Admin")));
    grid_->addColumn(QStringLiteral("a_sn"), QStringLiteral("编号"), 90);
    grid_->addColumn(QStringLiteral("a_name"), QStringLiteral("用户名称"), 160);
    grid_->addColumn(QStringLiteral("r_name"), QStringLiteral("所属角色"), 140);
    grid_->addColumn(QStringLiteral("a_zreoje"), QStringLiteral("最多抹零金额"), 110,
                     ColumnKind::Money(2, QStringLiteral("￥,0.00")));
    grid_->setFooter(QStringLiteral("a_sn"), FooterItem::Count(QStringLiteral("数量：")));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmAdmin"));
    connect(menu->addAction(QStringLiteral("增加(&V)")), &QAction::triggered, this,
            &TF_Admin::addOperator);
    connect(menu->addAction(QStringLiteral("修改(&W)")), &QAction::triggered, this,
            &TF_Admin::modifyCurrent);
    connect(menu->addAction(QStringLiteral("删除(&X)")), &QAction::triggered, this,
            &TF_Admin::deleteCurrent);
    QAction* copy = menu->addAction(QStringLiteral("复制操作员(&Y)"));
    copy->setObjectName(QStringLiteral("miCopy"));
    connect(copy, &QAction::triggered, this, &TF_Admin::copyCurrent);
    paste_ = menu->addAction(QStringLiteral("粘贴操作员(&Z)"));
    paste_->setObjectName(QStringLiteral("miPaste"));
    connect(paste_, &QAction::triggered, this, &TF_Admin::pasteCopy);
    grid_->setContextMenu(menu);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(searchRow);
    lay->addWidget(grid_, 1);
    resize(560, 420);
    connect(add, &QPushButton::clicked, this, &TF_Admin::addOperator);
    connect(modi, &QPushButton::clicked, this, &TF_Admin::modifyCurrent);
    // The row number of the signal is ignored; modifyCurrent asks the grid for its current row.
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { modifyCurrent(); });
    connect(dele, &QPushButton::clicked, this, &TF_Admin::deleteCurrent);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(find, &QPushButton::clicked, this, &TF_Admin::search);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            &TF_Admin::search);
}

// A copied operator lasts only until the window is activated again. The search text is not
// cleared, so the list opens narrowed by whatever the box still holds.
void TF_Admin::Activate() {
    copied_ = false;
    paste_->setEnabled(false);
    search();
}

void TF_Admin::search() {
    OpenAdminList(tsearch_->text());
}

// The dialog is created at first use and kept. The list is read again even after a cancel.
void TF_Admin::addOperator() {
    if (!F_Admin_Add) F_Admin_Add = new TF_Admin_Add;
    ShowModal(F_Admin_Add);
    search();
}

void TF_Admin::modifyCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // The check goes by name and ignores case, so "Admin" and "ADMIN" are refused as well.
    if (grid_->value(row, QStringLiteral("a_name"))
            .toString()
            .compare(QStringLiteral("admin"), Qt::CaseInsensitive) == 0) {
        Prompt::Info(QStringLiteral("系统管理员不能修改！"), this);
        return;
    }
    if (!F_Admin_Modi) F_Admin_Modi = new TF_Admin_Modi;
    // Must be set before the dialog is shown: its Activate loads the operator by this id, and save
    // writes to the same one.
    F_Admin_Modi->operatorId = grid_->value(row, QStringLiteral("id")).toLongLong();
    ShowModal(F_Admin_Modi);
    search();
}

void TF_Admin::deleteCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const QString sn = grid_->value(row, QStringLiteral("a_sn")).toString();
    // Asked before the confirmation, so that nobody confirms a deletion that is then refused.
    // DeleteOperator can still return a refusal of its own, which is shown too.
    if (const QString r = DeleteOperatorRefusal(sn); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前操作员吗！"), this)) return;
    if (const QString r = DeleteOperator(sn); !r.isEmpty()) Prompt::Info(r, this);
    search();
}

void TF_Admin::copyCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // An empty name marks a copy that found nothing; it replaces an earlier copy and disables
    // pasting.
    copy_ = CopyOperator(grid_->value(row, QStringLiteral("a_sn")).toString());
    copied_ = !copy_.name.isEmpty();
    paste_->setEnabled(copied_);
}

// The copy is kept afterwards, so it can be pasted more than once.
void TF_Admin::pasteCopy() {
    if (!copied_) return;
    if (const QString r = PasteOperator(copy_); !r.isEmpty()) Prompt::Info(r, this);
    search();
}

// Accepting, rejecting and closing a dialog all pass through here, so the rows are released
// however the window ends; Activate loads them again.
void TF_Admin::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Admin"))->clear();
    BaseWindow::done(r);
}

TF_PwdModi::TF_PwdModi(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_PwdModi"));
    setWindowTitle(QStringLiteral("修改密码"));
    lAdmin = new QLabel;
    lAdmin->setObjectName(QStringLiteral("lAdmin"));
    // Built without textField's validator and length limit, so a current password that the rules
    // for new ones would refuse can still be typed.
    tpwd = new QLineEdit;
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    tnew = textField("tnew", 16, true);
    tnew2 = textField("tnew2", 16, true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作员："), lAdmin);
    form->addRow(QStringLiteral("当前密码："), tpwd);
    form->addRow(QStringLiteral("新 密  码："), tnew);
    form->addRow(QStringLiteral("验证密码："), tnew2);
    QPushButton* ok = layOutDialog(form, "btnOK", QStringLiteral("修改(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, [this] {
        const QString r =
            ChangeOwnPassword(lAdmin->text(), tpwd->text(), tnew->text(), tnew2->text());
        if (!r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
        Prompt::Info(QStringLiteral("密码修改成功！"), this);
        accept();
    });
}

// The name shown here is also the one the button handler passes to ChangeOwnPassword, so it must
// be set before the button is used. Clearing the fields keeps passwords from an earlier showing
// out of the window.
void TF_PwdModi::Activate() {
    lAdmin->setText(curAdminName);
    tpwd->clear();
    tnew->clear();
    tnew2->clear();
    tpwd->setFocus();
}

}  // namespace jxc
