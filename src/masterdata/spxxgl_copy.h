#pragma once
// "复制商品信息": picks an existing goods item whose values a new goods item takes.

#include "basewindow.h"
#include "spxxgl_add.h"

class QLineEdit;

namespace jxc {

class TF_Spxxgl_Copy : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Copy(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    // "确定": takes the current row; a fresh automatic code is made for it whatever the
    // setting says, and copyTarget becomes the row's class code.
    void confirm();

    // The confirmed row and its new code (valid when the window was accepted).
    GoodsRecord chosen;
    QString chosenCode;

protected:
    void Activate() override;

private:
    DataGrid* grid_;
    QLineEdit* search_;
};

extern TF_Spxxgl_Copy* F_Spxxgl_Copy;

}  // namespace jxc
