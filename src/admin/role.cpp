/*
 * Shows the list of roles and the dialog in which a role is added or changed. One class,
 * RoleDialog, serves both uses, with modify_ choosing between AddRole and ChangeRole. Rights
 * travel from the stored strings through TicksOfRightStrings into the check tree, and back through
 * ticks() when the dialog is saved. Tree, ticks and strings are matched by position alone, in the
 * order of RightModules(). TF_Role reloads Q_Role after each dialog, since the grid shows that
 * query and not the dialog's data.
 */
#include "role.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "modal.h"
#include "prompt.h"
#include "rights.h"

namespace jxc {

TF_Role* F_Role = nullptr;
// TF_Role makes each of these two dialogs on first use and then shows the same object again, which
// is why RoleDialog::Activate refills the name and the tree.
TF_Role_Add* F_Role_Add = nullptr;
TF_Role_Modi* F_Role_Modi = nullptr;

namespace {

// Captions are matched to RightModules() by index. rebuildTree reads one for each module, so a
// further module needs a further caption here.
const char* const kBranches[] = {"采购管理", "销售管理", "库存管理",
                                 "统计报表", "日常管理", "其它操作"};

QPushButton* toolButton(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}

}  // namespace

RoleDialog::RoleDialog(bool modify, QWidget* parent) : BaseWindow(parent), modify_(modify) {
    setObjectName(modify ? QStringLiteral("F_Role_Modi") : QStringLiteral("F_Role_Add"));
    setWindowTitle(modify ? QStringLiteral("修改角色") : QStringLiteral("增加角色"));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(16);
    // The class excludes the ASCII characters from "!" to "/", which include the quotes, "%" and
    // "-", and also "?" and "@". Letters, digits, spaces and Chinese characters can be typed.
    tname->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tname));
    tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("tvRights"));
    tree->setHeaderLabel(QStringLiteral("操作权限"));
    cbAll = new QCheckBox(QStringLiteral("全选"));
    cbAll->setObjectName(QStringLiteral("cbAll"));
    auto* content = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("角色名称："), tname);
    content->addLayout(form);
    content->addWidget(tree, 1);
    content->addWidget(cbAll);
    QPushButton* ok = layOutDialog(content, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, &RoleDialog::save);
    // clicked reports only the user's own action, not a state set by code. Setting the branches is
    // enough, because their auto-tristate flag passes the state on to the leaves.
    connect(cbAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    resize(360, 520);
}

void RoleDialog::rebuildTree(const RoleTicks& ticks) {
    tree->clear();
    const QList<RightModule>& modules = RightModules();
    for (int m = 0; m < modules.size(); ++m) {
        auto* branch = new QTreeWidgetItem(tree, {QString::fromUtf8(kBranches[m])});
        // A branch ticks or clears its leaves and shows a partial state for some.
        branch->setFlags(branch->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (int i = 0; i < modules[m].titles.size(); ++i) {
            auto* leaf = new QTreeWidgetItem(branch, {modules[m].titles[i]});
            leaf->setFlags(leaf->flags() | Qt::ItemIsUserCheckable);
            // The bounds are tested before the tick is read, so a list that is too short leaves
            // the remaining rights unticked and the tree still shows them all.
            leaf->setCheckState(0, m < ticks.size() && i < ticks[m].size() && ticks[m][i]
                                       ? Qt::Checked
                                       : Qt::Unchecked);
        }
    }
    tree->expandAll();
}

// Only the leaves are read; a branch's partial state carries nothing of its own. A module with
// three rights, the first and third ticked, gives {true, false, true}, which is stored as "101".
RoleTicks RoleDialog::ticks() const {
    RoleTicks out;
    for (int m = 0; m < tree->topLevelItemCount(); ++m) {
        QList<bool> leaves;
        QTreeWidgetItem* branch = tree->topLevelItem(m);
        for (int i = 0; i < branch->childCount(); ++i)
            leaves << (branch->child(i)->checkState(0) == Qt::Checked);
        out << leaves;
    }
    return out;
}

// The role is read from the database at each opening, so roleSn must be set before the dialog is
// shown. An unknown code gives a blank name and a cleared tree. For adding, the empty list of
// strings produces a complete tree with nothing ticked.
void RoleDialog::Activate() {
    if (modify_) {
        const RoleRow row = ReadRole(roleSn);
        tname->setText(row.name);
        rebuildTree(TicksOfRightStrings(row.strings));
    } else {
        tname->clear();
        rebuildTree(TicksOfRightStrings({}));
    }
    tname->setFocus();
}

// A refusal leaves the dialog open with the entries as typed; only a finished save accepts it.
void RoleDialog::save() {
    const QString r =
        modify_ ? ChangeRole(roleSn, tname->text(), ticks()) : AddRole(tname->text(), ticks());
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    accept();
}

TF_Role::TF_Role(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Role"));
    setWindowTitle(QStringLiteral("角色管理"));
    auto* buttons = new QHBoxLayout;
    QPushButton* add = toolButton(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* modi = toolButton(buttons, "btnModi", QStringLiteral("修改"));
    QPushButton* dele = toolButton(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* quit = toolButton(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Role")));
    grid_->addColumn(QStringLiteral("r_sn"), QStringLiteral("角色编号"), 100);
    grid_->addColumn(QStringLiteral("r_name"), QStringLiteral("角色名称"), 200);
    grid_->setFooter(QStringLiteral("r_sn"), FooterItem::Count(QStringLiteral("记录数：")));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(grid_, 1);
    resize(420, 360);
    // The list is loaded again whether the dialog was saved or cancelled, as the result of
    // ShowModal is not looked at.
    connect(add, &QPushButton::clicked, this, [this] {
        if (!F_Role_Add) F_Role_Add = new TF_Role_Add;
        ShowModal(F_Role_Add);
        OpenRoleList();
    });
    connect(modi, &QPushButton::clicked, this, &TF_Role::modifyCurrent);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { modifyCurrent(); });
    connect(dele, &QPushButton::clicked, this, &TF_Role::deleteCurrent);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Role::Activate() {
    OpenRoleList();
}

// Also reached by activating a row in the grid. The administrator role is turned away before the
// dialog opens, and ChangeRole tests it again on saving.
void TF_Role::modifyCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const QString sn = grid_->value(row, QStringLiteral("r_sn")).toString();
    if (sn == QLatin1String("100001")) {
        Prompt::Info(QStringLiteral("系统管理员不能修改！"), this);
        return;
    }
    if (!F_Role_Modi) F_Role_Modi = new TF_Role_Modi;
    F_Role_Modi->roleSn = sn;
    ShowModal(F_Role_Modi);
    OpenRoleList();
    // Reloading replaces the rows, so the role is found again by its code and not by its earlier
    // row number.
    grid_->locate(QStringLiteral("r_sn"), sn);
}

// The refusal is asked for before the question, so the user need not confirm a deletion that
// cannot happen. DeleteRole makes the same test again, because a role may have come into use while
// the question was open.
void TF_Role::deleteCurrent() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const QString sn = grid_->value(row, QStringLiteral("r_sn")).toString();
    if (const QString r = DeleteRoleRefusal(sn); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除选中的角色吗？"), this)) return;
    if (const QString r = DeleteRole(sn); !r.isEmpty()) Prompt::Info(r, this);
    OpenRoleList();
}

// Runs for both accept and reject, so the shared query does not keep its rows after the window has
// closed.
void TF_Role::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Role"))->clear();
    BaseWindow::done(r);
}

}  // namespace jxc
