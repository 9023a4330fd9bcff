#pragma once
// The collection windows: the mode choice "选择收款方式", the collection "收款单(客户)" with
// its voucher, and the two difference dialogs "差额处理" (one bill: prepayment, write-off
// or owing with a reminder date; automatic: write-off or owing). The customer
// configuration of the shared money dialogs.
#include "money_dialogs.h"

namespace jxc {

class TF_Wlzwkh_Skfs : public MoneyModeDialog {
    Q_OBJECT
public:
    explicit TF_Wlzwkh_Skfs(QWidget* parent = nullptr);
    QRadioButton* rDj;

protected:
    void openMoneyDialog() override;
};

class TF_WlzwKh_Sk_Chae : public OneBillDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_WlzwKh_Sk_Chae(QWidget* parent = nullptr);
};

class TF_Wlzwkh_Sk_Chae2 : public SpreadDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_Wlzwkh_Sk_Chae2(QWidget* parent = nullptr);
    QRadioButton* rYh;
};

class TF_WlzwKh_SK : public MoneyDialog {
    Q_OBJECT
public:
    explicit TF_WlzwKh_SK(QWidget* parent = nullptr);
    QLabel* khname;

protected:
    OneBillDifferenceDialog* oneBillDialog() override;
    SpreadDifferenceDialog* spreadDialog() override;
};

extern TF_Wlzwkh_Skfs* F_Wlzwkh_Skfs;
extern TF_WlzwKh_SK* F_WlzwKh_SK;
extern TF_WlzwKh_Sk_Chae* F_WlzwKh_Sk_Chae;
extern TF_Wlzwkh_Sk_Chae2* F_Wlzwkh_Sk_Chae2;

}  // namespace jxc
