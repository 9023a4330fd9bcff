#include "taken_box_choice.h"

#include <QLineEdit>

#include "prompt.h"

namespace jxc {

bool ResolveTakenBox(TakenBox& box, const NameLookup& lookup, EmptyBox empty, QWidget* parent,
                     QString* key, const BoxRefusals& refusals, const Params& params) {
    key->clear();
    NameMatch m;
    const QString text = box.text();
    if (const QString refusal = BoxRefusal(lookup, box.key(), text, empty, refusals, &m, params);
        !refusal.isEmpty()) {
        // The box no longer names the row it was taken as (gone, barred or renamed): its text
        // stands as typed, so nothing else acts on that row either.
        box.drop();
        Prompt::Info(refusal, parent);
        return false;
    }
    if (m.kind != NameMatch::Kind::One) return true;  // empty: every row
    // A typed name (or a taken row the list no longer offers under that name) now stands
    // taken as the row it names.
    if (box.key() != m.key) box.take(m.key, m.name);
    *key = m.key;
    return true;
}

void TakeHandedOver(TakenBox& box, const NameLookup& lookup, const QString& key,
                    const QString& text) {
    const QString t = text.trimmed();
    box.clear();
    if (t.isEmpty()) return;
    const NameMatch m = ResolveName(lookup, key, t);
    if (m.kind == NameMatch::Kind::One) {
        box.take(m.key, m.name);
        return;
    }
    if (box.box()) box.box()->setText(t);
}

}  // namespace jxc
