#pragma once
// A window opened on a row another window hands it (a partner written into the shared codes
// and its name into callerParam just before the opening) shows that row taken in its box, so
// that the box names what the window then lists. Nothing handed over empties the box.

#include <QString>

#include "name_match_logic.h"
#include "taken_box.h"

namespace jxc {

// The box as an opening leaves it: empty for an empty text; the row of key taken when its
// stored name is the text (trimmed); else the one row named exactly so taken; else the text
// standing as typed (the window's text filter then applies).
void TakeHandedOver(TakenBox& box, const NameLookup& lookup, const QString& key,
                    const QString& text);

}  // namespace jxc
