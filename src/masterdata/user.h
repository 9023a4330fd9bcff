#pragma once
// The employee list "员工信息" with its add, modify and search windows.
#include "basewindow.h"

class QCheckBox;
class QLineEdit;

namespace jxc {

class DataGrid;

// Fields shared by the add and modify windows.
class TF_User_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_User_Edit(QWidget* parent = nullptr);
    QLineEdit *tname, *tduty, *ttc, *ttele, *taddress, *tnote;
    QCheckBox *chkCg, *chkXs, *chkKc;
    virtual void saveValue() = 0;
};

class TF_User_Add : public TF_User_Edit {
    Q_OBJECT
public:
    explicit TF_User_Add(QWidget* parent = nullptr);
    void saveValue() override;
    QString savedCode() const { return savedCode_; }

protected:
    void Activate() override;

private:
    QString savedCode_;
};

class TF_User_Modi : public TF_User_Edit {
    Q_OBJECT
public:
    explicit TF_User_Modi(QWidget* parent = nullptr);
    // The employee the window changes (the current row of the opener's list).
    void setRecordId(int id) { id_ = id; }
    void saveValue() override;

protected:
    void Activate() override;

private:
    int id_ = 0;
};

class TF_User_Search : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_User_Search(QWidget* parent = nullptr);
    QLineEdit *tname, *tduty, *ttele, *taddress;

protected:
    void Activate() override;
};

class TF_User : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_User(QWidget* parent = nullptr);
    void btn_AddClick();
    void btn_ModiClick();
    void btn_DeleClick();
    void btn_SearchClick();
    void btn_AllClick();
    void btn_PrinClick();
    void searchKeys();
    void filterData();
    DataGrid* grid() const { return grid_; }
    // The search dialog's texts.
    QString searchName, searchDuty, searchTele, searchAddress;

protected:
    void Activate() override;
    void done(int r) override;

private:
    DataGrid* grid_;
    QLineEdit* search_;
};

extern TF_User* F_User;
extern TF_User_Add* F_User_Add;
extern TF_User_Modi* F_User_Modi;
extern TF_User_Search* F_User_Search;

}  // namespace jxc
