#pragma once
// The member dialogs "增加会员信息" (TF_Hygl_Add) and "修改会员信息" (TF_Hygl_Modi) with
// one layout, and the member classes: the class window "会员分类" (TF_Hyfl) with its
// dialogs "增加会员类别" (TF_Hyfl_Add) and "修改会员分类" (TF_Hyfl_Modi).

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace jxc {

class DataGrid;
struct MemberInput;

class TF_Hygl_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Hygl_Edit(QWidget* parent = nullptr);
    QLineEdit* thybh;
    QLineEdit* thyname;
    QComboBox* comHyfl;
    QLineEdit* thlzk;
    QLineEdit* thyjf;
    QLineEdit* ttele;
    QLineEdit* tnote;
    QCheckBox* chkQx;
    QDateEdit* dtpDqrq;
    QCheckBox* chkStatus;
    virtual void saveValue() = 0;

protected:
    // Fills the class list; selects the class of that key (none: the list's text empty).
    void fillClasses(const QString& classSn);
    MemberInput input() const;
    // "add" or "modi": what the class window is told it was opened from.
    virtual QString callerName() const = 0;
    // A class chosen from the list: its discount shown; "新增类别....." opens the classes.
    void classChosen(int index);
};

class TF_Hygl_Add : public TF_Hygl_Edit {
    Q_OBJECT
public:
    explicit TF_Hygl_Add(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
    QString callerName() const override { return QStringLiteral("add"); }
};

class TF_Hygl_Modi : public TF_Hygl_Edit {
    Q_OBJECT
public:
    explicit TF_Hygl_Modi(QWidget* parent = nullptr);
    void setMember(const QString& hySn) { hySn_ = hySn; }
    void saveValue() override;

protected:
    void Activate() override;
    QString callerName() const override { return QStringLiteral("modi"); }

private:
    QString hySn_;
};

class TF_Hyfl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Hyfl(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    // The class under the cursor when "确定" closed the window, else empty.
    QString chosenClass() const { return chosen_; }
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnOkClick();

protected:
    void Activate() override;

private:
    QString currentClass() const;
    DataGrid* grid_;
    QString chosen_;
};

class TF_Hyfl_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Hyfl_Edit(QWidget* parent = nullptr);
    QLineEdit* tname;
    QLineEdit* tzk;
    virtual void saveValue() = 0;
};

class TF_Hyfl_Add : public TF_Hyfl_Edit {
    Q_OBJECT
public:
    explicit TF_Hyfl_Add(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
};

class TF_Hyfl_Modi : public TF_Hyfl_Edit {
    Q_OBJECT
public:
    explicit TF_Hyfl_Modi(QWidget* parent = nullptr);
    void setClass(const QString& classSn) { classSn_ = classSn; }
    void saveValue() override;

protected:
    void Activate() override;

private:
    QString classSn_;
};

extern TF_Hygl_Add* F_Hygl_Add;
extern TF_Hygl_Modi* F_Hygl_Modi;
extern TF_Hyfl* F_Hyfl;
extern TF_Hyfl_Add* F_Hyfl_Add;
extern TF_Hyfl_Modi* F_Hyfl_Modi;

}  // namespace jxc
