#pragma once
// What a list of the account windows was last queried with: its period and the partner its
// rows are of (as the box showed it, and its code when taken). The pane under the list and
// the print's heading read it, not the boxes, which the clerk may have changed since.

#include <QString>

namespace jxc {

struct AccountQueried {
    QString from, to, partner, code;
    QString period() const { return from + QStringLiteral("至") + to; }
};

}  // namespace jxc
