#pragma once
// The list of regions of suppliers and customers ("基本资料设置").

#include "partner_class_window.h"

class TF_Zone : public jxc::PartnerClassWindow {
    Q_OBJECT
public:
    explicit TF_Zone(QWidget* parent = nullptr);
};

extern TF_Zone* F_Zone;
TF_Zone* EnsureZone();
