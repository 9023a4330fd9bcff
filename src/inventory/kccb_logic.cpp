/*
 * Turns the chosen months and warehouse into one select over the settlement table. Months are
 * padded to "yyyy-MM" so that comparing them as text orders them by time: "2026-09" sorts before
 * "2026-10", while "2026-9" would not.
 */
#include "kccb_logic.h"

namespace jxc {

namespace {
// " 3 " gives "03" and "12" stays "12"; an empty text gives "0".
QString twoDigits(const QString& monthText) {
    const QString t = monthText.trimmed();
    return t.size() < 2 ? QStringLiteral("0") + t : t;
}
}  // namespace

QString KccbMonth(int year, const QString& monthText) {
    return QString::number(year) + QLatin1Char('-') + twoDigits(monthText);
}

QString KccbPrintMonth(int year, const QString& monthText) {
    return QString::number(year) + QStringLiteral("年 ") + twoDigits(monthText) +
           QStringLiteral("月");
}

QString KccbSql(const KccbRange& r, Params* params) {
    params->clear();
    if (r.ckSn.isEmpty() || r.ckSn == QLatin1String("-1")) {
        *params << r.from << r.to;
        // The fixed name is wrapped in max() so that it is an aggregate like the other columns
        // beside the grouped js_rq.
        return QStringLiteral(
            "select js_rq,max('所有仓库') as ckname,sum(js_sl) as sl,round(sum(js_zje),2) as "
            "zje,sum(js_xssl) as xssl,round(sum(js_xsje),2) as xsje,sum(js_cgsl) as cgsl,"
            "round(sum(js_cgje),2) as cgje,round(sum(js_xslr),2) as xslr,sum(js_xscb) as xscb "
            "from jxc_kcjs where js_rq>=? and js_rq<=? group by js_rq order by js_rq desc");
    }
    *params << r.ckName << r.from << r.to << r.ckSn;
    return QStringLiteral(
        "select js_rq,? as ckname,js_sl as sl,round(js_zje,2) as zje,js_xssl as xssl,"
        "round(js_xsje,2) as xsje,js_cgsl as cgsl,round(js_cgje,2) as cgje,round(js_xslr,2) as "
        "xslr,js_xscb as xscb from jxc_kcjs where js_rq>=? and js_rq<=? and ck_sn=? order by "
        "js_rq desc");
}

}  // namespace jxc
