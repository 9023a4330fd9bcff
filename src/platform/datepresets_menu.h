#pragma once
// The date presets as a menu for the query windows.

#include <QDate>
#include <functional>

#include "datepresets.h"

class QMenu;
class QWidget;

namespace jxc {

// Builds the presets menu; choosing an item calls back with its period, computed on the
// day it is chosen (clock, or today's date when none is given). "所有时间(&A)" is left
// out of some windows' menus. Each action carries its DatePreset as data (an int).
QMenu* MakeDatePresetMenu(QWidget* parent, bool includeAllTime,
                          std::function<void(const DateRange&)> callback,
                          std::function<QDate()> clock = {});

}  // namespace jxc
