#pragma once
// The stored name of the row a key names, for a box that is handed a row by key (see
// TakeHandedOver): the key is checked against the text it came with before the box shows it
// taken.

#include <QString>

#include "name_match_logic.h"

namespace jxc {

// The name of the row whose key column holds key, as stored; empty when there is none. The
// lookup's condition (e.g. not barred) does not apply: a key names its row whatever its state.
QString KeyedName(const NameLookup& lookup, const QString& key);

}  // namespace jxc
