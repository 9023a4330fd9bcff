#pragma once
// The contract dialogs "增加合同" (TF_Htgl_Add) and "修改合同" (TF_Htgl_Modi), one design:
// date, name, the file with its browse button, the handler. The opener puts the kind and
// a code into currentBillNo ("gs"/"kh" + the partner's code to add, + the contract's
// code to modify).

#include <functional>

#include "basewindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace jxc {

class ContractDialog : public BaseWindow {
    Q_OBJECT
public:
    ContractDialog(bool modify, QWidget* parent = nullptr);

    // Chooses the contract file (a file-open dialog; tests replace it). Empty: none.
    static inline std::function<QString(QWidget*)> chooseFile;

    void browse();
    void save();

protected:
    void Activate() override;

private:
    bool modify_;
    QDateEdit* date_;
    QLineEdit* name_;
    QLineEdit* path_;
    QComboBox* handler_;
};

}  // namespace jxc

class TF_Htgl_Add : public jxc::ContractDialog {
    Q_OBJECT
public:
    explicit TF_Htgl_Add(QWidget* parent = nullptr);
};

class TF_Htgl_Modi : public jxc::ContractDialog {
    Q_OBJECT
public:
    explicit TF_Htgl_Modi(QWidget* parent = nullptr);
};

extern TF_Htgl_Add* F_Htgl_Add;
extern TF_Htgl_Modi* F_Htgl_Modi;
TF_Htgl_Add* EnsureHtglAdd();
TF_Htgl_Modi* EnsureHtglModi();
