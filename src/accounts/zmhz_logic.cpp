#include "zmhz_logic.h"

#include <QSqlQuery>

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

QString sideSql(const SummarySide& s) {
    const QString k = QLatin1String(s.key);
    const QString p = QLatin1String(s.prefix);
    const QString b = QLatin1String(s.bp);
    const QString pp = QLatin1String(s.pp);
    auto col = [](const QString& c) { return QStringLiteral("coalesce(%1,0)").arg(c); };
    // Amounts are summed as stored (NULL counts 0) and rounded to the money precision once.
    const QString billSums =
        QStringLiteral(
            "(select %1,sum(%2+%3) as yf,sum(%4) as sf,sum(%3) as yh from %5 group by %1)")
            .arg(k, col(b + QStringLiteral("_yfje")), col(b + QStringLiteral("_yhje")),
                 col(b + QStringLiteral("_sfje")), QLatin1String(s.bill));
    const QString retSums =
        QStringLiteral("(select %1,sum(%2) as yf,sum(%3) as sf from %4 group by %1)")
            .arg(k, col(QStringLiteral("th_yfje")), col(QStringLiteral("th_sfje")),
                 QLatin1String(s.ret));
    const QString paySums = QStringLiteral("(select %1,sum(%2) as sf from %3 group by %1)")
                                .arg(k, col(pp + QStringLiteral("_fkje")), QLatin1String(s.pay));
    return QStringLiteral(
               "select gksn,ghskh,gkjm,dforbid,lxname,zname,round(yfje,4) as yfje,"
               "round(sfje,4) as sfje,round(yhje,4) as yhje,round(yfje-sfje-yhje,4) as wfje,"
               "%10 as dsort from (select a.%1 as gksn,a.%2_name as ghskh,a.%2_jm as gkjm,"
               "a.%2_forbid as dforbid,a.%3 as lxname,a.z_name as zname,"
               "coalesce(b.yf,0)+coalesce(c.yf,0) as yfje,"
               "coalesce(b.sf,0)+coalesce(c.sf,0)+coalesce(d.sf,0) as sfje,"
               "coalesce(b.yh,0) as yhje from %4 a left join %5 b on b.%1=a.%1 "
               "left join %6 c on c.%1=a.%1 left join %7 d on d.%1=a.%1)")
        .arg(k, p, QLatin1String(s.type), QLatin1String(s.partner), billSums, retSums, paySums)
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
    const QString like =
        QLatin1Char('%') + SanitizeSqlText(filter.text.trimmed()) + QLatin1Char('%');
    *params = {like, like, like};
    QString where = QStringLiteral("where (gksn like ? or ghskh like ? or gkjm like ?)");
    if (!filter.region.isEmpty()) {
        where += QStringLiteral(" and zname=?");
        *params << filter.region;
    }
    if (!filter.showBarred) where += QStringLiteral(" and dforbid=0");
    // A kind's rows are left out at the source, so its sums are not computed at all.
    QStringList sides;
    if (filter.node != ZmhzNode::Customers) sides << sideSql(kSuppliers);
    if (filter.node != ZmhzNode::Suppliers) sides << sideSql(kCustomers);
    if (filter.node == ZmhzNode::Type) {
        where += QStringLiteral(" and lxname=?");
        *params << filter.typeName;
    }
    return QStringLiteral("select * from (") + sides.join(QStringLiteral(" union all ")) +
           QStringLiteral(") ") + where + QStringLiteral(" order by dsort,gksn");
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
