#include "taken_box_choice.h"

#include <QLineEdit>

#include "prompt.h"

namespace jxc {

bool ResolveTakenBox(TakenBox& box, const NameLookup& lookup, EmptyBox empty, QWidget* parent,
                     QString* key, const Params& params) {
    key->clear();
    if (box.isEmpty()) {
        if (empty == EmptyBox::MeansAll) return true;
        Prompt::Info(QStringLiteral("请从") + lookup.party + QStringLiteral("列表中选择") +
                         lookup.party + QStringLiteral("！"),
                     parent);
        return false;
    }
    const QString text = box.text();
    const NameMatch m = ResolveName(lookup, box.key(), text, params);
    if (m.kind != NameMatch::Kind::One) {
        // The box no longer names the row it was taken as (gone, barred or renamed): its text
        // stands as typed, so nothing else acts on that row either.
        box.drop();
        Prompt::Info(NameMatchRefusal(lookup, text, m.kind), parent);
        return false;
    }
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
