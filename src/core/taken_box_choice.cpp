#include "taken_box_choice.h"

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

}  // namespace jxc
