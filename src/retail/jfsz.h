#pragma once
// The points dialogs of the member window: the rule "积分设置" (TF_Jfsz), the money that
// earns one point, and the exchange "积分兑换" (TF_Jfdh) of a member's points.

#include "basewindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace jxc {

class TF_Jfsz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Jfsz(QWidget* parent = nullptr);
    QLineEdit* tje;
    QCheckBox* chkYelj;
    void save();

protected:
    void Activate() override;
};

class TF_Jfdh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Jfdh(QWidget* parent = nullptr);
    void setMember(const QString& hySn) { hySn_ = hySn; }
    QLabel* lhybh;
    QLabel* lhyname;
    QLabel* ljrrq;
    QLabel* lzje;
    QLabel* lhlname;
    QLabel* lhlzk;
    QLabel* lkyjf;
    QLineEdit* tjf;
    QLineEdit* tnote;
    void save();

protected:
    void Activate() override;

private:
    QString hySn_;
};

extern TF_Jfsz* F_Jfsz;
extern TF_Jfdh* F_Jfdh;

}  // namespace jxc
