#pragma once
// System settings "系统设置": the company's data and the system parameters on three pages.

#include "basewindow.h"
#include "xtcs_logic.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace jxc {

class TF_Xtcs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Xtcs(QWidget* parent = nullptr);
    QTabWidget* pages;
    QLineEdit *tname, *tjc, *ttele, *taddress;
    QComboBox *comCgdj, *comXsdj, *comCbjs, *comTmscff;
    QCheckBox *cbXgdj, *cbKc, *cbYsdh, *cbSpbh, *cbCt, *cbXt, *cbShdj, *cbXjyh, *cbPosdj, *cbDjzddy,
        *cbTmzdsc;
    QSpinBox* seDjzddysl;
    SystemSettingsForm form() const;

protected:
    void Activate() override;
};

extern TF_Xtcs* F_Xtcs;

}  // namespace jxc
