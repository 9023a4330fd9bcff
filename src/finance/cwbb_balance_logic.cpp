#include "cwbb_balance_logic.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

#include "datamodule.h"

namespace jxc {

namespace {

const QString kCash = QStringLiteral("现金");

double number(const QString& sql, const Params& params = {}) {
    return GetFirstValue(sql, params).toDouble();
}

// A table of dated amounts whose all-time sum per partner (or account) the database
// keeps in jxc_wlhz: its sum up to a moment is read from the smaller side, the rows up to
// it or the total less the rows after it, each through the index led by the partner.
struct DatedSource {
    const char* table;
    const char* key;     // the partner or account column
    const char* date;    // the date column
    const char* amount;  // the amount of a row f
    const char* kept;    // the same summed, from a jxc_wlhz row w
    bool byDate;         // an index led by the date gives the first and last day
};

// The rows of the source on the side of the moment: "<=" or ">".
double rowsSum(const DatedSource& s, const QString& end, const char* side, const QString& key) {
    const QString t = QLatin1String(s.table), k = QLatin1String(s.key), d = QLatin1String(s.date);
    const QString cond = d + QLatin1String(side) + QLatin1Char('?');
    if (!key.isNull())
        return number(QStringLiteral("select total(%1) from %2 f where f.%3=? and f.%4")
                          .arg(QLatin1String(s.amount), t, k, cond),
                      {key, end});
    // Every key the table holds has its row of totals: one indexed range per key, and the
    // rows without a key.
    return number(QStringLiteral("select (select total(%1) from jxc_wlhz p join %2 f on "
                                 "f.%3=p.hz_sn and f.%4 where p.hz_bm='%2')+(select total(%1) "
                                 "from %2 f where f.%3 is null and f.%4)")
                      .arg(QLatin1String(s.amount), t, k, cond),
                  {end, end});
}

// The sum of the source's rows (of one key when key is not null) dated up to end, given
// their all-time total.
double sumUpTo(const DatedSource& s, const QString& end, double total,
               const QString& key = QString()) {
    QString first, last;
    const QString t = QLatin1String(s.table), k = QLatin1String(s.key), d = QLatin1String(s.date);
    if (!key.isNull()) {
        first =
            GetFirstValue(QStringLiteral("select min(%1) from %2 where %3=?").arg(d, t, k), {key});
        last =
            GetFirstValue(QStringLiteral("select max(%1) from %2 where %3=?").arg(d, t, k), {key});
    } else if (s.byDate) {
        first = GetFirstValue(QStringLiteral("select min(%1) from %2").arg(d, t));
        last = GetFirstValue(QStringLiteral("select max(%1) from %2").arg(d, t));
    } else {
        return rowsSum(s, end, "<=", key);
    }
    if (first.isEmpty() || end < first) return 0;
    if (end >= last) return total;
    // The side with fewer days between the moment and the first or last row.
    const QDate a = QDate::fromString(first.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate b = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate m = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    const bool early = !a.isValid() || !b.isValid() || !m.isValid() || a.daysTo(m) <= m.daysTo(b);
    return early ? rowsSum(s, end, "<=", key) : total - rowsSum(s, end, ">", key);
}

double keptTotal(const DatedSource& s) {
    return number(QStringLiteral("select total(%1) from jxc_wlhz w where w.hz_bm='%2'")
                      .arg(QLatin1String(s.kept), QLatin1String(s.table)));
}

double sideSum(std::initializer_list<DatedSource> sources, const QString& end) {
    double sum = 0;
    for (const DatedSource& s : sources) sum += sumUpTo(s, end, keptTotal(s));
    return sum;
}

const DatedSource kSales{"jxc_lsxsd",
                         "kh_sn",
                         "ls_xsrq",
                         "coalesce(f.ls_yfje,0)-coalesce(f.ls_sfje,0)",
                         "w.hz_yfje-w.hz_yhje-w.hz_sfje",
                         true};
const DatedSource kSalesReturns{
    "jxc_xsthd",           "kh_sn", "th_xsrq", "coalesce(f.th_yfje,0)-coalesce(f.th_sfje,0)",
    "w.hz_yfje-w.hz_sfje", true};
const DatedSource kCollections{"jxc_khfk",   "kh_sn", "kf_fkrq", "-coalesce(f.kf_fkje,0)",
                               "-w.hz_sfje", false};
const DatedSource kPurchases{"jxc_jhd",
                             "ghs_sn",
                             "j_jhrq",
                             "coalesce(f.j_yfje,0)-coalesce(f.j_sfje,0)",
                             "w.hz_yfje-w.hz_yhje-w.hz_sfje",
                             true};
const DatedSource kPurchaseReturns{"jxc_thd",
                                   "ghs_sn",
                                   "th_thrq",
                                   "coalesce(f.th_yfje,0)-coalesce(f.th_sfje,0)",
                                   "w.hz_yfje-w.hz_sfje",
                                   true};
const DatedSource kPayments{"jxc_ghsfk",  "ghs_sn", "gf_fkrq", "-coalesce(f.gf_fkje,0)",
                            "-w.hz_sfje", false};
const DatedSource kJournal{"jxc_xjyh",  "xj_kmmc", "xj_rq", "coalesce(f.xj_je,0)",
                           "w.hz_sfje", true};

struct Account {
    QString name;
    bool listed = false;
    double stored = 0;   // yh_zje of a listed account
    double journal = 0;  // the sum of its journal rows
};

// Every account name: the listed ones (the first row of a name) and the names found only in
// the journal, by name (case of Latin letters ignored, as the database compares them).
QList<Account> accounts() {
    QMap<QString, Account> byName;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select yh_name,coalesce(yh_zje,0) from jxc_yhzh a where a.id=(select min(x.id) from "
        "jxc_yhzh x where x.yh_name=a.yh_name) order by id"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        byName.insert(name.toLower(), {name, true, q.value(1).toDouble(), 0});
    }
    q.finish();
    QSqlQuery& j = OpenSelect(
        QStringLiteral("select hz_sn,coalesce(hz_sfje,0) from jxc_wlhz where hz_bm='jxc_xjyh'"));
    while (j.next()) {
        const QString name = j.value(0).toString();
        Account& a = byName[name.toLower()];
        if (a.name.isNull()) a.name = name;
        a.journal = j.value(1).toDouble();
    }
    j.finish();
    return byName.values();
}

}  // namespace

QList<StatementLine> BalanceSheet(const QString& day) {
    const QString end = DayEnd(day);
    Transaction tx;  // one consistent read
    const double stock = number(QStringLiteral("select total(kc_sl*kc_cbj) from jxc_kcsp"));
    const double assetsNow =
        number(QStringLiteral("select coalesce((select zc_ljje from jxc_gdzc order by id limit 1),"
                              "(select total(zc_je) from jxc_zcmx))"));
    const double assets =
        assetsNow -
        number(QStringLiteral("select total(zc_je) from jxc_zcmx where zc_rq>?"), {end});

    double cash = 0;
    QList<QPair<QString, double>> banks;
    for (const Account& a : accounts()) {
        const double upTo = sumUpTo(kJournal, end, a.journal, a.name);
        if (a.name == kCash) {
            cash += a.listed ? a.stored - (a.journal - upTo) : upTo;
            continue;
        }
        if (a.listed) {
            banks.append({a.name, a.stored - (a.journal - upTo)});
        } else if (!GetFirstValue(QStringLiteral("select 1 from jxc_xjyh where xj_kmmc=? and "
                                                 "xj_rq<=? limit 1"),
                                  {a.name, end})
                        .isEmpty()) {
            banks.append({a.name, upTo});  // an account no longer in the list
        }
    }
    const double receivable = sideSum({kSales, kSalesReturns, kCollections}, end);
    const double payable = sideSum({kPurchases, kPurchaseReturns, kPayments}, end);
    tx.commit();

    std::stable_sort(banks.begin(), banks.end(),
                     [](const auto& a, const auto& b) { return GbkLess(a.first, b.first); });
    QList<StatementLine> lines;
    double bankTotal = 0;
    int code = 1040;
    for (const auto& [name, amount] : banks) {
        lines.append(
            {QString::number(++code), QStringLiteral("    ") + name, RoundMoney(amount), 0});
        bankTotal += amount;
    }
    const auto add = [&](const char* code, const char* label, double amount) {
        lines.append({QLatin1String(code), QString::fromUtf8(label), RoundMoney(amount), 0});
    };
    add("101", "  库存商品总值", stock);
    add("102", "  固定资产总值", assets);
    add("103", "  现金", cash);
    add("104", "  全部银行合计", bankTotal);
    add("105", "  应收款合计", receivable);
    add("100", "[资产合计]", stock + assets + cash + bankTotal + receivable);
    add("201", "  应付款合计", payable);
    add("200", "[负债合计]", payable);
    SortByCode(&lines);
    return lines;
}

QList<StatementLine> BuildBalanceSheet(const QString& day, const QString& operatorName) {
    Transaction tx;
    const QList<StatementLine> lines = BalanceSheet(day);
    WriteStatementLines(lines, operatorName);
    tx.commit();
    return lines;
}

}  // namespace jxc
