#pragma once
// The list of supplier types ("基本资料设置").

#include "partner_class_window.h"

class TF_Ghsgl_Type : public jxc::PartnerClassWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Type(QWidget* parent = nullptr);
};

extern TF_Ghsgl_Type* F_Ghsgl_Type;
TF_Ghsgl_Type* EnsureGhsglType();
