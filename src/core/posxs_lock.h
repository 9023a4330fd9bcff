#pragma once
// The retail counter's lock window "解除锁定": created hidden at start-up and shown
// modally when the counter locks itself; only the current operator's password
// unlocks it (see LockWindow).

#include "xtsd.h"

class TF_PosXs_Lock : public jxc::LockWindow {
    Q_OBJECT
public:
    explicit TF_PosXs_Lock(QWidget* parent = nullptr);
};

extern TF_PosXs_Lock* F_PosXs_Lock;
