#pragma once
// The handler picker "选择经办人": lists the employees, lets the operator find, add or
// change one, and on confirmation refills the calling bill window's handler box.
#include <QPointer>
#include <functional>

#include "basewindow.h"

class QComboBox;
class QLineEdit;

namespace jxc {

class DataGrid;

// Each bill window registers how to reach its handler box under its callerTag
// ("jh", "th", "xs", "xsth", "xshh", "thxs", "kcdb", "bsby").
using HandlerBoxProvider = std::function<QComboBox*()>;
void RegisterHandlerBox(const QString& callerTag, HandlerBoxProvider provider);

// Refills the caller's handler box with the employees its kind of bill lists and selects
// the employee of that name (no selection when he is not listed). False when the caller
// is unknown or has no box.
bool RefillHandlerBox(const QString& callerTag, const QString& userName);

// Refills the caller's handler box keeping the employee it had chosen (by his code): it
// then shows his name as stored now, after a rename in the picker, or no employee when he
// is no longer listed. False when the caller is unknown or has no box.
bool FollowHandlerBox(const QString& callerTag);

class TF_User2 : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_User2(QWidget* parent = nullptr);
    void btnOKClick();
    void btnAddClick();
    void btnModiClick();
    void btnCancelClick();
    void searchKeys();

protected:
    void Activate() override;
    void done(int r) override;

private:
    DataGrid* grid_;
    QLineEdit* search_;
    // An employee was added or changed since the picker was shown.
    bool listChanged_ = false;
};

extern TF_User2* F_User2;

}  // namespace jxc
