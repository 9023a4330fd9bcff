#pragma once
// The list of customer types ("基本资料设置").

#include "partner_class_window.h"

class TF_Khgl_Type : public jxc::PartnerClassWindow {
    Q_OBJECT
public:
    explicit TF_Khgl_Type(QWidget* parent = nullptr);
};

extern TF_Khgl_Type* F_Khgl_Type;
TF_Khgl_Type* EnsureKhglType();
