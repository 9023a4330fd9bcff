#pragma once
// The handler picker's callers: which employees each kind of bill lists in its handler box.
#include <QString>

namespace jxc {

// The where clause of the handler box of the caller, empty for an unknown caller.
QString HandlerWhereFor(const QString& callerTag);

inline const QString kNewHandlerItem = QStringLiteral("新增经办人.....");

}  // namespace jxc
