#pragma once
// Roles: the list "角色管理" and its dialogs "增加角色" and "修改角色", whose check tree
// holds the rights of RightModules() in their order.

#include "basewindow.h"
#include "role_logic.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

namespace jxc {

class DataGrid;

// The add and modify dialogs: a name, the rights tree and "全选".
class RoleDialog : public BaseWindow {
    Q_OBJECT
public:
    explicit RoleDialog(bool modify, QWidget* parent = nullptr);
    QLineEdit* tname;
    QTreeWidget* tree;
    QCheckBox* cbAll;
    // The role changed by the modify dialog (set by the list before it opens it).
    QString roleSn;
    RoleTicks ticks() const;

protected:
    void Activate() override;

private:
    void rebuildTree(const RoleTicks& ticks);
    void save();
    bool modify_;
};

class TF_Role_Add : public RoleDialog {
    Q_OBJECT
public:
    explicit TF_Role_Add(QWidget* parent = nullptr) : RoleDialog(false, parent) {}
};

class TF_Role_Modi : public RoleDialog {
    Q_OBJECT
public:
    explicit TF_Role_Modi(QWidget* parent = nullptr) : RoleDialog(true, parent) {}
};

class TF_Role : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Role(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    void modifyCurrent();
    void deleteCurrent();
    DataGrid* grid_;
};

extern TF_Role* F_Role;
extern TF_Role_Add* F_Role_Add;
extern TF_Role_Modi* F_Role_Modi;

}  // namespace jxc
