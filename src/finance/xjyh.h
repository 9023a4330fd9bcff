#pragma once
// The cash and bank window "财务报表管理--现金银行": the accounts with their balances, the
// chosen account's journal over a period, and the deposit, withdrawal and transfer dialogs.

#include "basewindow.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace jxc {

class AmountBox;
class DataGrid;

// "进款" (TF_Xjyh_Jk) and "出款" (TF_Xjyh_Ck): one account, amount, handler, note.
class TF_Xjyh_Move : public BaseWindow {
    Q_OBJECT
public:
    TF_Xjyh_Move(bool deposit, QWidget* parent = nullptr);
    QComboBox* comYhzh;
    AmountBox* tje;
    QComboBox* comUser;
    QLineEdit* tnote;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnAddClick();
    void btnPrintClick();
    bool deposit_;
};

class TF_Xjyh_Jk : public TF_Xjyh_Move {
    Q_OBJECT
public:
    explicit TF_Xjyh_Jk(QWidget* parent = nullptr) : TF_Xjyh_Move(true, parent) {}
};

class TF_Xjyh_Ck : public TF_Xjyh_Move {
    Q_OBJECT
public:
    explicit TF_Xjyh_Ck(QWidget* parent = nullptr) : TF_Xjyh_Move(false, parent) {}
};

// "转账": from one account to another.
class TF_Xjyh_Zz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Xjyh_Zz(QWidget* parent = nullptr);
    QComboBox* comYhzh;   // paying out
    QComboBox* comYhzh2;  // paying in
    AmountBox* tje;
    QComboBox* comUser;
    QLineEdit* tnote;

protected:
    void Activate() override;

private:
    void btnAddClick();
};

class TF_Xjyh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Xjyh(QWidget* parent = nullptr);
    DataGrid* grid1() const { return grid1_; }
    DataGrid* grid2() const { return grid2_; }
    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QComboBox* comUser;
    QLabel* lTitle;

    // "查询(F2)": the current account's journal over the period.
    void queryJournal();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openDialog(BaseWindow* dialog);
    void btnQcjzClick();
    void printAccounts();
    void printJournal();
    QString currentAccount() const;

    DataGrid* grid1_;
    DataGrid* grid2_;
    // The journal print's heading, taken when the journal was queried.
    ReportHeading journalHeading_;
};

extern TF_Xjyh* F_Xjyh;
extern TF_Xjyh_Jk* F_Xjyh_Jk;
extern TF_Xjyh_Ck* F_Xjyh_Ck;
extern TF_Xjyh_Zz* F_Xjyh_Zz;

}  // namespace jxc
