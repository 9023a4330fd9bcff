#pragma once
// "事件提醒管理" (TF_Sjtxgl): the collection reminders, goods reminders and stock alarm of
// a period, kept by the reminder dialogs.

#include "sjtx_tabs.h"

namespace jxc {

class TF_Sjtxgl : public ReminderTabsWindow {
    Q_OBJECT
public:
    explicit TF_Sjtxgl(QWidget* parent = nullptr);

protected:
    void Activate() override;
};

extern TF_Sjtxgl* F_Sjtxgl;

}  // namespace jxc
