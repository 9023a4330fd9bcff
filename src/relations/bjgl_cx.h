#pragma once
// "我方报价高级查询" (TF_Bjgl_Cx): the customer text, the goods text and the quoting employee
// of one search of our quotes. "确定(F5)" sets dialogResult "1".

#include "basewindow.h"
#include "relations_widgets.h"
#include "taken_box.h"

class QComboBox;
class QLineEdit;

namespace jxc {

class TF_Bjgl_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Bjgl_Cx(QWidget* parent = nullptr);
    QString customerText() const;
    // The customer taken from the dialog's list while its box shows the name; empty for a
    // typed text. Kept with its text between openings.
    QString customerCode() const { return customerBox_.key(); }
    QString goodsText() const;
    // The chosen employee's u_sn, "-1" for "所有报价人".
    QString quoterKey() const;

    QLineEdit* customerBox() const { return customer_; }
    QLineEdit* goodsBox() const { return goods_; }
    QComboBox* quoterBox() const { return quoter_; }

protected:
    void Activate() override;

private:
    QLineEdit *customer_, *goods_;
    QComboBox* quoter_;
    CustomerPanel customers_;
    TakenBox customerBox_;
};

extern TF_Bjgl_Cx* F_Bjgl_Cx;

}  // namespace jxc
