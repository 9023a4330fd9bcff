#pragma once
// The supplier windows: the list "供货商信息" with its search, add, modify and copy
// dialogs. Each is created on first use through its Ensure function and kept.

#include "partner_window.h"

class TF_Ghsgl_Add : public jxc::PartnerEditWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Add(QWidget* parent = nullptr);
};

class TF_Ghsgl_Modi : public jxc::PartnerEditWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Modi(QWidget* parent = nullptr);
};

class TF_Ghsgl_Search : public jxc::PartnerSearchWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Search(QWidget* parent = nullptr);
};

// Makes a supplier from a customer.
class TF_Ghsgl_Copy : public jxc::PartnerCopyWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Copy(QWidget* parent = nullptr);
};

class TF_Ghsgl : public jxc::PartnerListWindow {
    Q_OBJECT
public:
    explicit TF_Ghsgl(QWidget* parent = nullptr);

protected:
    jxc::PartnerEditWindow* addWindow() override;
    jxc::PartnerEditWindow* modifyWindow() override;
    jxc::PartnerSearchWindow* searchWindow() override;
    jxc::BaseWindow* copyWindow() override;
    std::function<void()> importHook() const override;
};

extern TF_Ghsgl* F_Ghsgl;
extern TF_Ghsgl_Add* F_Ghsgl_Add;
extern TF_Ghsgl_Modi* F_Ghsgl_Modi;
extern TF_Ghsgl_Search* F_Ghsgl_Search;
extern TF_Ghsgl_Copy* F_Ghsgl_Copy;

TF_Ghsgl* EnsureGhsgl();
TF_Ghsgl_Add* EnsureGhsglAdd();
TF_Ghsgl_Modi* EnsureGhsglModi();
TF_Ghsgl_Search* EnsureGhsglSearch();
TF_Ghsgl_Copy* EnsureGhsglCopy();
