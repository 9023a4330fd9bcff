/*
 * Builds a popup menu with one action per date preset, in the order of a fixed array. Triggering
 * an action works out the period for that moment's day and passes it to the caller's callback, so
 * nothing about the date is stored in the menu.
 */
#include "datepresets_menu.h"

#include <QAction>
#include <QMenu>

namespace jxc {

QMenu* MakeDatePresetMenu(QWidget* parent, bool includeAllTime,
                          std::function<void(const DateRange&)> callback,
                          std::function<QDate()> clock) {
    // The parent widget owns the menu, and with a null parent the caller has to delete it.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("datePresetMenu"));
    const DatePreset presets[] = {
        DatePreset::Today,         DatePreset::Yesterday, DatePreset::DayBeforeYesterday,
        DatePreset::LastSevenDays, DatePreset::LastMonth, DatePreset::ThisMonth,
        DatePreset::PreviousMonth, DatePreset::AllTime};
    for (DatePreset preset : presets) {
        if (preset == DatePreset::AllTime && !includeAllTime) continue;
        QAction* action = menu->addAction(DatePresetCaption(preset));
        action->setData(int(preset));
        // The day is read when the item is chosen: the program may run past midnight.
        QObject::connect(action, &QAction::triggered, menu, [preset, callback, clock] {
            const QDate today = clock ? clock() : QDate::currentDate();
            // An empty callback would throw when called, so it is checked first.
            if (callback) callback(DatePresetRange(preset, today));
        });
    }
    return menu;
}

}  // namespace jxc
