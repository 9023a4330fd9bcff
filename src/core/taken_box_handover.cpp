#include "taken_box_handover.h"

#include <QLineEdit>

#include "taken_key_logic.h"

namespace jxc {

void TakeHandedOver(TakenBox& box, const NameLookup& lookup, const QString& key,
                    const QString& text) {
    const QString t = text.trimmed();
    box.clear();
    if (t.isEmpty()) return;
    // The code handed over counts only with the name it came with: a code another window left
    // behind names some other row.
    const QString stored = KeyedName(lookup, key);
    if (!key.isEmpty() && stored.trimmed() == t) {
        box.take(key, stored);
        return;
    }
    const NameMatch m = MatchName(lookup, t);
    if (m.kind == NameMatch::Kind::One) {
        box.take(m.key, m.name);
        return;
    }
    if (box.box()) box.box()->setText(t);
}

}  // namespace jxc
