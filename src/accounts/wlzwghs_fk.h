#pragma once
// The payment windows: the mode choice "选择付款方式", the payment "付款单(供货商)" with its
// voucher, and the two difference dialogs "差额处理" (automatic: write-off or owing; one
// bill: prepayment, write-off or owing with a reminder date).
#include "basewindow.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace jxc {

class AmountBox;
class DataGrid;

class TF_WlzwGhs_FK1 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_FK1(QWidget* parent = nullptr);
    QRadioButton *rZd, *rFk;

protected:
    void Activate() override;
};

class TF_WlzwGhs_Fukuan_Chae : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_Fukuan_Chae(QWidget* parent = nullptr);
    QRadioButton *rHx, *rQk;

protected:
    void Activate() override;
};

class TF_Wlzwghs_Fukuan_Chae2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Wlzwghs_Fukuan_Chae2(QWidget* parent = nullptr);
    QRadioButton *rYfk, *rYh, *rQk;
    QDateEdit* tdate;

protected:
    void Activate() override;
};

class TF_WlzwGhs_FuKuan : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_FuKuan(QWidget* parent = nullptr);
    QLabel *ghsname, *qkje, *ldjh, *LYhzh;
    AmountBox* tfkje;
    QDateEdit* tdate;
    QComboBox *comUser, *comFkfs, *comYhzh;
    QLineEdit* tnote;
    DataGrid* grid;
    // The warehouse of the receipt paid for, for the journal (one-bill mode).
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

extern TF_WlzwGhs_FK1* F_WlzwGhs_FK1;
extern TF_WlzwGhs_FuKuan* F_WlzwGhs_FuKuan;
extern TF_WlzwGhs_Fukuan_Chae* F_WlzwGhs_Fukuan_Chae;
extern TF_Wlzwghs_Fukuan_Chae2* F_Wlzwghs_Fukuan_Chae2;

}  // namespace jxc
