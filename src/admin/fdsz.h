#pragma once
// "分店名设置": the branch's code and name.

#include "basewindow.h"

class QLineEdit;

namespace jxc {

class TF_Fdsz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Fdsz(QWidget* parent = nullptr);
    QLineEdit* tfdsn;
    QLineEdit* tfdname;
    void btnOkClick();

protected:
    void Activate() override;
};

extern TF_Fdsz* F_Fdsz;

}  // namespace jxc
