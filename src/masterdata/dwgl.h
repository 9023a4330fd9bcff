#pragma once
// The list of goods units and its add dialog.

#include "dwggcolor.h"

namespace jxc {

class TF_Dwgl_Add;

class TF_Dwgl : public GoodsAttrWindow {
    Q_OBJECT
public:
    explicit TF_Dwgl(QWidget* parent = nullptr);

protected:
    BaseWindow* addDialog() override;
};

class TF_Dwgl_Add : public GoodsAttrAddDialog {
    Q_OBJECT
public:
    TF_Dwgl_Add(TF_Dwgl* list, QWidget* parent = nullptr);
};

extern TF_Dwgl* F_Dwgl;
extern TF_Dwgl_Add* F_Dwgl_Add;

}  // namespace jxc
