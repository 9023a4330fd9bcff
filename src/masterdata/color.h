#pragma once
// The list of goods colours and its add dialog.

#include "dwggcolor.h"

namespace jxc {

class TF_Color_Add;

class TF_Color : public GoodsAttrWindow {
    Q_OBJECT
public:
    explicit TF_Color(QWidget* parent = nullptr);

protected:
    BaseWindow* addDialog() override;
};

class TF_Color_Add : public GoodsAttrAddDialog {
    Q_OBJECT
public:
    TF_Color_Add(TF_Color* list, QWidget* parent = nullptr);
};

extern TF_Color* F_Color;
extern TF_Color_Add* F_Color_Add;

}  // namespace jxc
