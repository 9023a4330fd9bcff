/*
 * One dialog class serves both adding and changing an operator: a flag fixed at construction tells
 * the two uses apart, and the two subclasses only choose its value. The list window holds a copied
 * operator in memory for a later paste. What the dialogs collect is checked and stored by the
 * routines of admin_logic.h.
 */
#pragma once
// Operators: the list "操作员设置" with search, copy and paste, its dialogs "增加操作员"
// and "修改操作员", and the password window "修改密码".

#include "admin_logic.h"
#include "basewindow.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;

namespace jxc {

class DataGrid;

class OperatorDialog : public BaseWindow {
    Q_OBJECT
public:
    explicit OperatorDialog(bool modify, QWidget* parent = nullptr);
    QLineEdit* tname;
    QComboBox* comRole;
    QLineEdit* tpwd;
    QLineEdit* tpwd2;
    QLineEdit* tzreo;
    // Left at 0 it names no operator, and ChangeOperator then answers "该操作员不存在！" instead of
    // changing a row.
    qint64 operatorId = 0;  // the row the modify dialog changes

protected:
    void Activate() override;

private:
    void save();
    bool modify_;
};

class TF_Admin_Add : public OperatorDialog {
    Q_OBJECT
public:
    explicit TF_Admin_Add(QWidget* parent = nullptr) : OperatorDialog(false, parent) {}
};

class TF_Admin_Modi : public OperatorDialog {
    Q_OBJECT
public:
    explicit TF_Admin_Modi(QWidget* parent = nullptr) : OperatorDialog(true, parent) {}
};

class TF_Admin : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Admin(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    QAction* pasteAction() const { return paste_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    void search();
    void addOperator();
    void modifyCurrent();
    void deleteCurrent();
    void copyCurrent();
    void pasteCopy();
    DataGrid* grid_;
    QLineEdit* tsearch_;
    QAction* paste_;
    // Carries the password in its stored form; PasteOperator writes it back unchanged, so the new
    // operator starts with the password of the copied one.
    OperatorCopy copy_;
    bool copied_ = false;
};

class TF_PwdModi : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_PwdModi(QWidget* parent = nullptr);
    QLabel* lAdmin;
    QLineEdit* tpwd;
    QLineEdit* tnew;
    QLineEdit* tnew2;

protected:
    void Activate() override;
};

extern TF_Admin* F_Admin;
extern TF_Admin_Add* F_Admin_Add;
extern TF_Admin_Modi* F_Admin_Modi;
extern TF_PwdModi* F_PwdModi;

}  // namespace jxc
