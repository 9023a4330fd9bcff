#pragma once
// The customer windows: the list "客户信息" with its search, add, modify and copy
// dialogs. Each is created on first use through its Ensure function and kept.

#include "partner_window.h"

class TF_Khgl_Add : public jxc::PartnerEditWindow {
    Q_OBJECT
public:
    explicit TF_Khgl_Add(QWidget* parent = nullptr);
};

class TF_Khgl_Modi : public jxc::PartnerEditWindow {
    Q_OBJECT
public:
    explicit TF_Khgl_Modi(QWidget* parent = nullptr);
};

class TF_Khgl_Search : public jxc::PartnerSearchWindow {
    Q_OBJECT
public:
    explicit TF_Khgl_Search(QWidget* parent = nullptr);
};

// Makes a customer from a supplier.
class TF_Khgl_Copy : public jxc::PartnerCopyWindow {
    Q_OBJECT
public:
    explicit TF_Khgl_Copy(QWidget* parent = nullptr);
};

class TF_Khgl : public jxc::PartnerListWindow {
    Q_OBJECT
public:
    explicit TF_Khgl(QWidget* parent = nullptr);

protected:
    jxc::PartnerEditWindow* addWindow() override;
    jxc::PartnerEditWindow* modifyWindow() override;
    jxc::PartnerSearchWindow* searchWindow() override;
    jxc::BaseWindow* copyWindow() override;
    std::function<void()> importHook() const override;
};

extern TF_Khgl* F_Khgl;
extern TF_Khgl_Add* F_Khgl_Add;
extern TF_Khgl_Modi* F_Khgl_Modi;
extern TF_Khgl_Search* F_Khgl_Search;
extern TF_Khgl_Copy* F_Khgl_Copy;

TF_Khgl* EnsureKhgl();
TF_Khgl_Add* EnsureKhglAdd();
TF_Khgl_Modi* EnsureKhglModi();
TF_Khgl_Search* EnsureKhglSearch();
TF_Khgl_Copy* EnsureKhglCopy();
