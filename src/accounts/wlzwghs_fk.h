#pragma once
// The payment windows: the mode choice "选择付款方式", the payment "付款单(供货商)" with its
// voucher, and the two difference dialogs "差额处理" (automatic: write-off or owing; one
// bill: prepayment, write-off or owing with a reminder date). The supplier configuration
// of the shared money dialogs.
#include "money_dialogs.h"

namespace jxc {

class TF_WlzwGhs_FK1 : public MoneyModeDialog {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_FK1(QWidget* parent = nullptr);
    QRadioButton* rFk;

protected:
    void openMoneyDialog() override;
};

class TF_WlzwGhs_Fukuan_Chae : public SpreadDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_Fukuan_Chae(QWidget* parent = nullptr);
    QRadioButton* rHx;
};

class TF_Wlzwghs_Fukuan_Chae2 : public OneBillDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_Wlzwghs_Fukuan_Chae2(QWidget* parent = nullptr);
};

class TF_WlzwGhs_FuKuan : public MoneyDialog {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_FuKuan(QWidget* parent = nullptr);
    QLabel* ghsname;

protected:
    OneBillDifferenceDialog* oneBillDialog() override;
    SpreadDifferenceDialog* spreadDialog() override;
};

extern TF_WlzwGhs_FK1* F_WlzwGhs_FK1;
extern TF_WlzwGhs_FuKuan* F_WlzwGhs_FuKuan;
extern TF_WlzwGhs_Fukuan_Chae* F_WlzwGhs_Fukuan_Chae;
extern TF_Wlzwghs_Fukuan_Chae2* F_Wlzwghs_Fukuan_Chae2;

}  // namespace jxc
