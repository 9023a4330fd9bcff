#include "window_fit_logic.h"

namespace jxc {

QSize OpeningSize(const QSize& wanted, const QSize& least, const QSize& room) {
    return wanted.boundedTo(room).expandedTo(least);
}

}  // namespace jxc
