#pragma once
// The cash and bank account list "现金银行期初建账" with its add, modify and opening-amount
// dialogs; opened from the account boxes of collections and payments to add an account.
#include "basewindow.h"

class QLabel;
class QLineEdit;

namespace jxc {

class AmountBox;
class DataGrid;

class TF_Yhzh_Edit : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Yhzh_Edit(QWidget* parent = nullptr);
    QLineEdit *ttype, *tname, *tnote;
    AmountBox* tje;
    QString code;  // the account changed (modify)
    virtual void saveValue() = 0;
};

class TF_Yhzh_Add : public TF_Yhzh_Edit {
    Q_OBJECT
public:
    explicit TF_Yhzh_Add(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
};

class TF_Yhzh_Modi : public TF_Yhzh_Edit {
    Q_OBJECT
public:
    explicit TF_Yhzh_Modi(QWidget* parent = nullptr);
    void saveValue() override;

protected:
    void Activate() override;
};

class TF_Yhzh_Qcjz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Yhzh_Qcjz(QWidget* parent = nullptr);
    QLabel* lname;
    AmountBox* tje;
    QString code;

protected:
    void Activate() override;
};

class TF_Yhzh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Yhzh(QWidget* parent = nullptr);
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnQcjzClick();
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;
    void done(int r) override;

private:
    QString currentCode() const;
    DataGrid* grid_;
};

extern TF_Yhzh* F_Yhzh;
extern TF_Yhzh_Add* F_Yhzh_Add;
extern TF_Yhzh_Modi* F_Yhzh_Modi;
extern TF_Yhzh_Qcjz* F_Yhzh_Qcjz;

}  // namespace jxc
