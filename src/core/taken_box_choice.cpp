#include "taken_box_choice.h"

#include <QLineEdit>

#include "prompt.h"

namespace jxc {

bool ResolveTakenBox(TakenBox& box, const NameLookup& lookup, EmptyBox empty, QWidget* parent,
                     QString* key, const Params& params) {
    key->clear();
    switch (box.state()) {
        case TakenBox::State::Taken:
            *key = box.key();
            return true;
        case TakenBox::State::Empty:
            if (empty == EmptyBox::MeansAll) return true;
            Prompt::Info(QStringLiteral("请从") + lookup.party + QStringLiteral("列表中选择") +
                             lookup.party + QStringLiteral("！"),
                         parent);
            return false;
        case TakenBox::State::Typed:
            break;
    }
    const QString typed = box.text();
    const NameMatch m = MatchName(lookup, typed, params);
    if (m.kind != NameMatch::Kind::One) {
        Prompt::Info(NameMatchRefusal(lookup, typed, m.kind), parent);
        return false;
    }
    box.take(m.key, m.name);
    *key = m.key;
    return true;
}

void TakeHandedOver(TakenBox& box, const NameLookup& lookup, const QString& key,
                    const QString& text) {
    const QString t = text.trimmed();
    box.clear();
    if (t.isEmpty()) return;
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
