#pragma once
// The split and bundle window as the goods pickers of the sales and exchange windows open it
// ("拆分(&Y)" / "捆绑(&Z)"): mode "cf" or "kb", the goods item of the picker's current row and
// the key of the bill's warehouse. Set by the inventory's registration; empty (the entries
// disabled) until then. The pickers rely on no result.

#include <QString>
#include <functional>

namespace jxc {

struct SplitBundleDoor {
    static inline std::function<void(const QString& mode, const QString& goodsSn,
                                     const QString& ckSn)>
        open;
};

}  // namespace jxc
