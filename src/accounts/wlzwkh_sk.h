#pragma once
// The collection windows: the mode choice "选择收款方式", the collection "收款单(客户)" with
// its voucher, and the two difference dialogs "差额处理" (one bill: prepayment, write-off
// or owing with a reminder date; automatic: write-off or owing).
#include "basewindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace jxc {

class AmountBox;
class DataGrid;

class TF_Wlzwkh_Skfs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Wlzwkh_Skfs(QWidget* parent = nullptr);
    QRadioButton *rZd, *rDj;
};

class TF_WlzwKh_Sk_Chae : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwKh_Sk_Chae(QWidget* parent = nullptr);
    QRadioButton *rYfk, *rYh, *rQk;
    QDateEdit* tdate;

protected:
    void Activate() override;
};

class TF_Wlzwkh_Sk_Chae2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Wlzwkh_Sk_Chae2(QWidget* parent = nullptr);
    QRadioButton *rYh, *rQk;
};

class TF_WlzwKh_SK : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwKh_SK(QWidget* parent = nullptr);
    QLabel *khname, *qkje, *ldjh, *LYhzh;
    AmountBox* tfkje;
    QDateEdit* tdate;
    QComboBox *comUser, *comFkfs, *comYhzh;
    QLineEdit* tnote;
    DataGrid* grid;
    // The warehouse of the bill collected for, for the journal (one-bill mode).
    QString warehouseName;
    void btnOKClick();
    void btnPrinClick();

protected:
    void Activate() override;
    void done(int r) override;

private:
    void fillAccounts();
    void fillMethods(const QString& select);
};

extern TF_Wlzwkh_Skfs* F_Wlzwkh_Skfs;
extern TF_WlzwKh_SK* F_WlzwKh_SK;
extern TF_WlzwKh_Sk_Chae* F_WlzwKh_Sk_Chae;
extern TF_Wlzwkh_Sk_Chae2* F_Wlzwkh_Sk_Chae2;

}  // namespace jxc
