#include "cwbb_balance_logic.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "datamodule.h"

namespace jxc {

namespace {

const QString kCash = QStringLiteral("现金");

double number(const QString& sql, const Params& params = {}) {
    return GetFirstValue(sql, params).toDouble();
}

// A table of dated amounts whose all-time sum per partner (or account) the database
// keeps in jxc_wlhz: its sum on one side of a moment is read from the smaller side, the
// rows on that side or the total less the rows on the other, each through the index led
// by the partner.
struct DatedSource {
    const char* table;
    const char* key;     // the partner or account column
    const char* date;    // the date column
    const char* amount;  // the amount of a row f
    const char* kept;    // the same summed, from a jxc_wlhz row w
    bool byDate;         // an index led by the date gives the first and last day
};

// The first and last date of the table's rows (those of one key when a key column is
// given), empty when there are none.
std::pair<QString, QString> dateSpan(const QString& table, const QString& date,
                                     const QString& keyColumn = QString(),
                                     const QString& key = QString()) {
    QString where;
    Params params;
    if (!keyColumn.isNull()) {
        where = QStringLiteral(" where %1=?").arg(keyColumn);
        params = {key};
    }
    return {GetFirstValue(QStringLiteral("select min(%1) from %2").arg(date, table) + where,
                          params),
            GetFirstValue(QStringLiteral("select max(%1) from %2").arg(date, table) + where,
                          params)};
}

// Whether a moment between the first and last day lies nearer the first: then the rows up
// to the moment are the fewer to read.
bool nearerFirst(const QString& first, const QString& last, const QString& end) {
    const QDate a = QDate::fromString(first.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate b = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate m = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
    return !a.isValid() || !b.isValid() || !m.isValid() || a.daysTo(m) <= m.daysTo(b);
}

// The sum of one key's rows of the source dated up to end, given their all-time total.
double sumUpTo(const DatedSource& s, const QString& end, double total, const QString& key) {
    const QString t = QLatin1String(s.table), k = QLatin1String(s.key), d = QLatin1String(s.date);
    const auto [first, last] = dateSpan(t, d, k, key);
    if (first.isEmpty() || end < first) return 0;
    if (end >= last) return total;
    const auto rows = [&](const char* side) {
        return number(QStringLiteral("select total(%1) from %2 f where f.%3=? and f.%4%5?")
                          .arg(QLatin1String(s.amount), t, k, d, QLatin1String(side)),
                      {key, end});
    };
    return nearerFirst(first, last, end) ? rows("<=") : total - rows(">");
}

// Adds each row of the select (a partner code, an amount) times sign to its partner.
void addRows(QHash<QString, double>* sums, double sign, const QString& sql,
             const Params& params) {
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) (*sums)[q.value(0).toString()] += sign * q.value(1).toDouble();
    q.finish();
}

// What the source's rows dated after end hold now, added per partner code (rows without
// one are no partner's). Read from the smaller side: the rows after end, or the partner's
// kept total less its rows up to end, each through the index led by the partner.
void addAfter(QHash<QString, double>* moved, const DatedSource& s, const QString& end) {
    const QString t = QLatin1String(s.table), k = QLatin1String(s.key), d = QLatin1String(s.date);
    bool early = false;
    if (s.byDate) {
        const auto [first, last] = dateSpan(t, d);
        if (first.isEmpty() || end >= last) return;
        early = end < first || nearerFirst(first, last, end);
    }
    if (early)
        addRows(moved, 1,
                QStringLiteral("select w.hz_sn,%1-(select total(%2) from %3 f where f.%4=w.hz_sn "
                               "and f.%5<=?) from jxc_wlhz w where w.hz_bm='%3'")
                    .arg(QLatin1String(s.kept), QLatin1String(s.amount), t, k, d),
                {end});
    else
        addRows(moved, 1,
                QStringLiteral("select p.hz_sn,total(%1) from jxc_wlhz p join %2 f on "
                               "f.%3=p.hz_sn and f.%4>? where p.hz_bm='%2' group by p.hz_sn")
                    .arg(QLatin1String(s.amount), t, k, d),
                {end});
}

// One side of the partners as the receivables table lists them, with the sources that move
// their balances: bills, returns and the collection or payment rows, whose allocations to
// the bills jxc_fkmx keeps (money credited fk_je and the part written off fk_yhje).
struct PartnerSide {
    const char* partners;  // "jxc_khxx"
    const char* prefix;    // "kh": kh_sn, kh_lwje
    // The sources measure what the partner owes us (+1) or what we owe him (-1).
    double sourceSign;
    DatedSource bills;
    const char* billNo;  // the number jxc_fkmx.gl_djh names
    DatedSource returns;
    DatedSource pays;
    const char* payNo;  // the number jxc_fkmx.fk_sn names
};

// The dated rows of a table: their first and last date and about how many there are (the
// highest row id), to tell which side of a moment holds fewer of them.
struct Spread {
    QString first, last;
    double rows = 0;

    // About how many rows are dated up to end, the rows spread evenly over their days.
    double upTo(const QString& end) const {
        if (first.isEmpty() || end < first) return 0;
        if (end >= last) return rows;
        const QDate a = QDate::fromString(first.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate b = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate m = QDate::fromString(end.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!a.isValid() || !b.isValid() || !m.isValid() || a.daysTo(b) <= 0) return rows / 2;
        return rows * double(a.daysTo(m)) / double(a.daysTo(b));
    }
    double after(const QString& end) const { return rows - upTo(end); }
};

Spread spreadOf(const QString& table, const QString& date) {
    Spread s;
    std::tie(s.first, s.last) = dateSpan(table, date);
    s.rows = number(QStringLiteral("select coalesce(max(id),0) from %1").arg(table));
    return s;
}

// The allocations that join a pay row and a bill dated on the two sides of end, added per
// partner as they move the open amounts after end. A bill's open amount holds what pay rows
// credited or wrote off on it since, in place: a bill after end credited by a pay row up to
// it carried that much more when posted (+); a bill up to end credited by a pay row after
// it still owed that much at end (-). Each pairing is read from the side with fewer rows:
// the pay rows or the bills on their side of end, through their date indexes.
// A bill no longer stored went with its settled year: it counts as dated up to end once a
// settled year has ended by then (settled).
void addCrossing(QHash<QString, double>* moved, const PartnerSide& s, const QString& end,
                 bool settled) {
    const QString bt = QLatin1String(s.bills.table), bd = QLatin1String(s.bills.date),
                  bn = QLatin1String(s.billNo), pt = QLatin1String(s.pays.table),
                  pd = QLatin1String(s.pays.date), pn = QLatin1String(s.payNo),
                  pk = QLatin1String(s.pays.key);
    const QString a = QStringLiteral("coalesce(m.fk_je,0)+coalesce(m.fk_yhje,0)");
    const Spread bills = spreadOf(bt, bd);
    const Spread pays = spreadOf(pt, pd);
    // The pay rows lead, or the bills; a cross join keeps the order of the tables as written.
    const QString byPays = QStringLiteral(
        "select f.%1,%2 from %3 f cross join jxc_fkmx m on m.fk_sn=f.%4 where f.%5%9? and "
        "exists (select 1 from %6 b where b.%7=m.gl_djh and b.%8%10?)");
    const QString byBills = QStringLiteral(
        "select f.%1,%2 from %6 b cross join jxc_fkmx m on m.gl_djh=b.%7 cross join %3 f on "
        "f.%4=m.fk_sn where f.%5%9? and b.%8%10?");
    const auto add = [&](double sign, bool payLed, const char* paySide, const char* billSide) {
        addRows(moved, sign,
                (payLed ? byPays : byBills)
                    .arg(pk, a, pt, pn, pd, bt, bn, bd, QLatin1String(paySide))
                    .arg(QLatin1String(billSide)),
                {end, end});
    };
    // Pay rows up to end crediting bills after it.
    if (!bills.last.isEmpty() && end < bills.last && !pays.first.isEmpty() && end >= pays.first)
        add(1, pays.upTo(end) <= bills.after(end), "<=", ">");
    if (pays.last.isEmpty() || end >= pays.last) return;
    // Pay rows after end crediting bills up to it.
    if (!bills.first.isEmpty() && end >= bills.first)
        add(-1, pays.after(end) <= bills.upTo(end), ">", "<=");
    // Pay rows after end crediting bills no longer stored.
    if (settled)
        addRows(moved, -1,
                QStringLiteral("select f.%1,%2 from %3 f cross join jxc_fkmx m on m.fk_sn=f.%4 "
                               "where f.%5>? and not exists (select 1 from %6 b where "
                               "b.%7=m.gl_djh)")
                    .arg(pk, a, pt, pn, pd, bt, bn),
                {end});
}

// Adds the side's partner rows, each with its balance at the end of the day, as the
// receivables table shows balances: above 0 (the partner owes us) to the receivables,
// below 0 to the payables. A balance at the end of the day is the balance the partner
// carries now less what his sources dated after the day moved.
void addPartners(const PartnerSide& s, const QString& end, bool settled, double* receivable,
                 double* payable) {
    QHash<QString, double> moved;
    for (const DatedSource& source : {s.bills, s.returns, s.pays}) addAfter(&moved, source, end);
    addCrossing(&moved, s, end, settled);
    QSqlQuery& q = OpenSelect(QStringLiteral("select %1_sn,round(coalesce(%1_lwje,0),4) from %2")
                                  .arg(QLatin1String(s.prefix), QLatin1String(s.partners)));
    while (q.next()) {
        const double balance =
            RoundMoney(q.value(1).toDouble() - s.sourceSign * moved.value(q.value(0).toString()));
        if (balance > 0)
            *receivable += balance;
        else
            *payable -= balance;
    }
    q.finish();
}

const PartnerSide kCustomers{
    "jxc_khxx",
    "kh",
    1,
    {"jxc_lsxsd", "kh_sn", "ls_xsrq", "coalesce(f.ls_yfje,0)-coalesce(f.ls_sfje,0)",
     "w.hz_yfje-w.hz_yhje-w.hz_sfje", true},
    "gl_djh",
    {"jxc_xsthd", "kh_sn", "th_xsrq", "coalesce(f.th_yfje,0)-coalesce(f.th_sfje,0)",
     "w.hz_yfje-w.hz_sfje", true},
    {"jxc_khfk", "kh_sn", "kf_fkrq", "-coalesce(f.kf_fkje,0)", "-w.hz_sfje", false},
    "kf_sn"};
const PartnerSide kSuppliers{
    "jxc_ghsxx",
    "ghs",
    -1,
    {"jxc_jhd", "ghs_sn", "j_jhrq", "coalesce(f.j_yfje,0)-coalesce(f.j_sfje,0)",
     "w.hz_yfje-w.hz_yhje-w.hz_sfje", true},
    "j_sn",
    {"jxc_thd", "ghs_sn", "th_thrq", "coalesce(f.th_yfje,0)-coalesce(f.th_sfje,0)",
     "w.hz_yfje-w.hz_sfje", true},
    {"jxc_ghsfk", "ghs_sn", "gf_fkrq", "-coalesce(f.gf_fkje,0)", "-w.hz_sfje", false},
    "gf_sn"};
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
    // A year settled by the end of the day: its bills are gone, its balances kept.
    const bool settled =
        !GetFirstValue(QStringLiteral("select 1 from jxc_nj where nj_year||'-12-31'<=? limit 1"),
                       {end.left(10)})
             .isEmpty();
    double receivable = 0, payable = 0;
    addPartners(kCustomers, end, settled, &receivable, &payable);
    addPartners(kSuppliers, end, settled, &receivable, &payable);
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
