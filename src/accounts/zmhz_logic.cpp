#include "zmhz_logic.h"

#include <QSqlQuery>

#include "account_side_logic.h"
#include "globals.h"
#include "name_match_logic.h"
#include "shortcode.h"
#include "spxxgl_remind_logic.h"

namespace jxc {

namespace {

// One partner kind of the summary: the partners left-joined to the totals of their bills,
// returns and payment rows.
struct SummarySide {
    const char* partner;  // jxc_ghsxx
    const char* key;      // ghs_sn
    const char* prefix;   // ghs: ghs_name, ghs_jm, ghs_forbid
    const char* type;     // gt_name
    const char* bill;     // jxc_jhd
    const char* ret;      // jxc_thd
    const char* pay;      // jxc_ghsfk
    int dsort;
};

// The partners the filter lists, as a condition on the partner table (alias a); its
// parameters are appended to params unless that is null.
QString partnerWhere(const SummarySide& s, const ZmhzFilter& f, Params* params) {
    const QString k = QLatin1String(s.key);
    const QString p = QLatin1String(s.prefix);
    const QString like = QLatin1Char('%') + SanitizeSqlText(f.text.trimmed()) + QLatin1Char('%');
    QString where = QStringLiteral("(a.%1 like ? or a.%2_name like ? or a.%2_jm like ?)").arg(k, p);
    Params mine{like, like, like};
    if (!f.region.isEmpty()) {
        where += QStringLiteral(" and a.z_name=?");
        mine << f.region;
    }
    if (!f.showBarred) where += QStringLiteral(" and a.%1_forbid=0").arg(p);
    if (f.node == ZmhzNode::Type) {
        where += QStringLiteral(" and a.%1=?").arg(QLatin1String(s.type));
        mine << f.typeName;
    }
    if (params) *params << mine;
    return where;
}

QString sideSql(const SummarySide& s, const ZmhzFilter& f, Params* params) {
    const QString k = QLatin1String(s.key);
    const QString p = QLatin1String(s.prefix);
    // The partners, each joined to its totals of the bill, return and payment table as the
    // triggers keep them (jxc_wlhz, one row per table and partner, found by its index):
    // nothing is summed over the rows themselves. Rounded to the money precision once.
    const QString where = partnerWhere(s, f, params);
    return QStringLiteral(
               "select gksn,ghskh,gkjm,dforbid,lxname,zname,round(yfje,4) as yfje,"
               "round(sfje,4) as sfje,round(yhje,4) as yhje,round(yfje-sfje-yhje,4) as wfje,"
               "%8 as dsort from (select a.%1 as gksn,a.%2_name as ghskh,a.%2_jm as gkjm,"
               "a.%2_forbid as dforbid,a.%3 as lxname,a.z_name as zname,"
               "coalesce(b.hz_yfje,0)+coalesce(c.hz_yfje,0) as yfje,"
               "coalesce(b.hz_sfje,0)+coalesce(c.hz_sfje,0)+coalesce(d.hz_sfje,0) as sfje,"
               "coalesce(b.hz_yhje,0) as yhje from %4 a "
               "left join jxc_wlhz b on b.hz_bm='%5' and b.hz_sn=a.%1 "
               "left join jxc_wlhz c on c.hz_bm='%6' and c.hz_sn=a.%1 "
               "left join jxc_wlhz d on d.hz_bm='%7' and d.hz_sn=a.%1 where %9 "
               // A code stored twice is listed once, with the first row stored under it.
               "and a.id=(select min(x.id) from %4 x where x.%1=a.%1))")
        .arg(k, p, QLatin1String(s.type), QLatin1String(s.partner), QLatin1String(s.bill),
             QLatin1String(s.ret), QLatin1String(s.pay))
        .arg(s.dsort)
        .arg(where);
}

const SummarySide kSuppliers{"jxc_ghsxx", "ghs_sn",  "ghs",       "gt_name",
                             "jxc_jhd",   "jxc_thd", "jxc_ghsfk", 1};
const SummarySide kCustomers{"jxc_khxx",  "kh_sn",     "kh",       "kt_name",
                             "jxc_lsxsd", "jxc_xsthd", "jxc_khfk", 2};

QStringList names(const QString& sql) {
    QStringList out;
    QSqlQuery& q = OpenSelect(sql);
    while (q.next()) out << q.value(0).toString();
    q.finish();
    return out;
}

}  // namespace

QString ZmhzSql(const ZmhzFilter& filter, Params* params) {
    params->clear();
    // A kind the tree leaves out is not read at all.
    QStringList sides;
    if (filter.node != ZmhzNode::Customers) sides << sideSql(kSuppliers, filter, params);
    if (filter.node != ZmhzNode::Suppliers) sides << sideSql(kCustomers, filter, params);
    return sides.join(QStringLiteral(" union all ")) + QStringLiteral(" order by dsort,gksn");
}

QStringList ZmhzSupplierTypes() {
    return names(QStringLiteral("select gt_name from jxc_ghstype order by id"));
}

QStringList ZmhzCustomerTypes() {
    return names(QStringLiteral("select kt_name from jxc_khtype order by id"));
}

QString Goods7Sql() {
    return QStringLiteral(
        "select g_sn,g_name,dw_name,gg_name,color_name,g_sccs,g_jm from jxc_goods "
        "where g_jy=0 and g_sn<>'00000000' order by g_sn");
}

QString QuickReminderGoods(const QuickReminder& r) {
    const NameMatch m = ResolveName(GoodsNameLookup(), r.chosenCode, r.goodsText);
    return m.kind == NameMatch::Kind::One ? m.key : QString();
}

QString QuickReminderRefusal(const QuickReminder& r) {
    if (const QString why = BoxRefusal(GoodsNameLookup(), r.chosenCode, r.goodsText,
                                       EmptyBox::Refused, kQuickReminderGoodsRefusals);
        !why.isEmpty())
        return why;
    if (r.note.trimmed().isEmpty()) return QStringLiteral("请填写提醒内容！");
    return {};
}

void SaveQuickReminder(const QuickReminder& r, const QDate& today) {
    if (const QString refusal = QuickReminderRefusal(r); !refusal.isEmpty()) throw DbError(refusal);
    GoodsReminder g;
    g.goodsSn = QuickReminderGoods(r);
    g.target = kRemindEveryone;
    g.kind = 1;
    g.date = r.date;
    g.note = r.note;
    SaveGoodsReminder(g, today);
}

}  // namespace jxc
