#include "zmhz_logic.h"

#include <QSqlQuery>

#include "account_side_logic.h"
#include "globals.h"
#include "shortcode.h"
#include "spxxgl_remind_logic.h"

namespace jxc {

namespace {

// One partner kind of the summary: the partners left-joined to the sums of their bills,
// returns and payment rows, each grouped by partner before the join.
struct SummarySide {
    const char* partner;  // jxc_ghsxx
    const char* key;      // ghs_sn
    const char* prefix;   // ghs: ghs_name, ghs_jm, ghs_forbid
    const char* type;     // gt_name
    const char* bill;     // jxc_jhd
    const char* bp;       // bill column prefix: j
    const char* ret;      // jxc_thd
    const char* pay;      // jxc_ghsfk
    const char* pp;       // payment column prefix: gf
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

// Whether the filter narrows the partners enough that the sums are better read for the
// listed partners alone (by the partner index) than for all of them in one pass.
bool narrows(const ZmhzFilter& f) {
    return !f.text.trimmed().isEmpty() || !f.region.isEmpty() || f.node == ZmhzNode::Type;
}

QString sideSql(const SummarySide& s, const ZmhzFilter& f, Params* params) {
    const QString k = QLatin1String(s.key);
    const QString p = QLatin1String(s.prefix);
    const QString b = QLatin1String(s.bp);
    const QString pp = QLatin1String(s.pp);
    // Each table is summed per partner before the join; with a narrowing filter only the
    // listed partners' rows are read.
    QString only;
    if (narrows(f))
        only = QStringLiteral(" where %1 in (select a.%1 from %2 a where %3)")
                   .arg(k, QLatin1String(s.partner), partnerWhere(s, f, nullptr));
    const auto restrict = [&] {
        if (narrows(f)) partnerWhere(s, f, params);
    };
    // Amounts are summed as stored (total(): NULL counts 0, no row gives 0) and rounded to
    // the money precision once.
    const QString billSums =
        QStringLiteral(
            "(select %1,total(%2_yfje)+total(%2_yhje) as yf,total(%2_sfje) as sf,"
            "total(%2_yhje) as yh from %3%4 group by %1)")
            .arg(k, b, QLatin1String(s.bill), only);
    restrict();
    const QString retSums =
        QStringLiteral(
            "(select %1,total(th_yfje) as yf,total(th_sfje) as sf from %2%3 group by %1)")
            .arg(k, QLatin1String(s.ret), only);
    restrict();
    const QString paySums = QStringLiteral("(select %1,total(%2_fkje) as sf from %3%4 group by %1)")
                                .arg(k, pp, QLatin1String(s.pay), only);
    restrict();
    const QString where = partnerWhere(s, f, params);
    return QStringLiteral(
               "select gksn,ghskh,gkjm,dforbid,lxname,zname,round(yfje,4) as yfje,"
               "round(sfje,4) as sfje,round(yhje,4) as yhje,round(yfje-sfje-yhje,4) as wfje,"
               "%9 as dsort from (select a.%1 as gksn,a.%2_name as ghskh,a.%2_jm as gkjm,"
               "a.%2_forbid as dforbid,a.%3 as lxname,a.z_name as zname,"
               "coalesce(b.yf,0)+coalesce(c.yf,0) as yfje,"
               "coalesce(b.sf,0)+coalesce(c.sf,0)+coalesce(d.sf,0) as sfje,"
               "coalesce(b.yh,0) as yhje from %4 a left join %5 b on b.%1=a.%1 "
               "left join %6 c on c.%1=a.%1 left join %7 d on d.%1=a.%1 where %8 "
               // A code stored twice is listed once, with the first row stored under it.
               "and a.id=(select min(x.id) from %4 x where x.%1=a.%1))")
        .arg(k, p, QLatin1String(s.type), QLatin1String(s.partner), billSums, retSums, paySums,
             where)
        .arg(s.dsort);
}

const SummarySide kSuppliers{"jxc_ghsxx", "ghs_sn",  "ghs",       "gt_name", "jxc_jhd",
                             "j",         "jxc_thd", "jxc_ghsfk", "gf",      1};
const SummarySide kCustomers{"jxc_khxx", "kh_sn",     "kh",       "kt_name", "jxc_lsxsd",
                             "ls",       "jxc_xsthd", "jxc_khfk", "kf",      2};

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
    const QString name = r.goodsText.trimmed();
    if (name.isEmpty()) return {};
    if (!r.chosenCode.isEmpty() && r.chosenName.trimmed() == name) return r.chosenCode;
    return GetFirstValue(
        QStringLiteral("select g_sn from jxc_goods where g_name=? order by g_sn limit 1"), {name});
}

QString QuickReminderRefusal(const QuickReminder& r) {
    if (r.goodsText.trimmed().isEmpty()) return QStringLiteral("请填写商品信息！");
    if (QuickReminderGoods(r).isEmpty()) return QStringLiteral("商品信息不存在，请重新填写！");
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
