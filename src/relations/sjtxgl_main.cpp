/*
 * Brings the reminder management window back to this month's collections each time it is
 * activated; the tabs, lists and dialogs come from the base class.
 */
#include "sjtxgl_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "dberror.h"
#include "globals.h"
#include "prompt.h"
#include "sjtx_logic.h"

namespace jxc {

TF_Sjtxgl* F_Sjtxgl = nullptr;

TF_Sjtxgl::TF_Sjtxgl(QWidget* parent) : ReminderTabsWindow(false, parent) {
    setObjectName(QStringLiteral("F_Sjtxgl"));
    setWindowTitle(QStringLiteral("事件提醒管理"));
}

void TF_Sjtxgl::Activate() {
    try {
        noStartup_->setChecked(StartupRemindersOff());
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    resetting_ = true;
    tabs_->setCurrentIndex(0);
    resetting_ = false;
    customers_.hide();
    // searchCollections runs last because it works from the period and the name box reset here.
    periods_[0].setThisMonth();
    customerBox_.clear();
    keptBills_.clear();
    searchCollections();
}

}  // namespace jxc
