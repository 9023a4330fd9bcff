#pragma once
// What the main window reads and writes at a login and when it is activated: the shift
// handover waiting for the operator, the company's short name in the title and the
// switch that shows the reminders after login.

#include <QString>

namespace jxc {

// Gives the newest handover still waiting for a successor (no next operator yet, a
// current one recorded) to the operator; false when none waits. Run at
// every login and activation.
bool ClaimWaitingHandover(const QString& operatorName);

// The company's short name c_jc.
QString ReadCompanyShortName();

// t_sjtx: "0" shows the reminders after login.
bool RemindersAtStartupOn();

}  // namespace jxc
