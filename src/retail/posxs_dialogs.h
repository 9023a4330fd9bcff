#pragma once
// The counter's member dialog "选择会员" (TF_Posxs_SeleHy), which attaches a member to
// the sale and reprices its lines with his discount, and the resume dialog "解挂"
// (TF_Posxs_Jg), which brings a parked sale back onto the counter or deletes it.

#include "basewindow.h"

class QLineEdit;
class QTableWidget;

namespace jxc {

class TF_Posxs_SeleHy : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Posxs_SeleHy(QWidget* parent = nullptr);
    QLineEdit* edtHybh;
    void confirm();

protected:
    void Activate() override;
};

class TF_Posxs_Jg : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Posxs_Jg(QWidget* parent = nullptr);
    QTableWidget* list;
    void resume();
    void deleteParked();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TF_Posxs_SeleHy* F_Posxs_SeleHy;
extern TF_Posxs_Jg* F_Posxs_Jg;

}  // namespace jxc
