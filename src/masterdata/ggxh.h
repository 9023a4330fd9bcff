#pragma once
// The list of goods specifications and its add dialog.

#include "dwggcolor.h"

namespace jxc {

class TF_Ggxh_Add;

class TF_Ggxh : public GoodsAttrWindow {
    Q_OBJECT
public:
    explicit TF_Ggxh(QWidget* parent = nullptr);

protected:
    BaseWindow* addDialog() override;
};

class TF_Ggxh_Add : public GoodsAttrAddDialog {
    Q_OBJECT
public:
    TF_Ggxh_Add(TF_Ggxh* list, QWidget* parent = nullptr);
};

extern TF_Ggxh* F_Ggxh;
extern TF_Ggxh_Add* F_Ggxh_Add;

}  // namespace jxc
