/*
 * Maps a caller's tag to one of three fixed where clauses, so that a picker offers just the named
 * employees whose flag is set. Several tags share a clause: "jh" and "th" both filter on u_cg.
 */
#include "user2_logic.h"

namespace jxc {

QString HandlerWhereFor(const QString& tag) {
    static const QString cg = QStringLiteral("where u_cg<>0 and u_name<>'' and u_name is not null");
    static const QString xs = QStringLiteral("where u_xs<>0 and u_name<>'' and u_name is not null");
    static const QString kc = QStringLiteral("where u_kc<>0 and u_name<>'' and u_name is not null");
    if (tag == QLatin1String("jh") || tag == QLatin1String("th")) return cg;
    if (tag == QLatin1String("xs") || tag == QLatin1String("xsth") ||
        tag == QLatin1String("xshh") || tag == QLatin1String("thxs"))
        return xs;
    if (tag == QLatin1String("kcdb") || tag == QLatin1String("bsby")) return kc;
    return {};
}

}  // namespace jxc
