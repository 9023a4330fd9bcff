#include "books.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <vector>

#include "datamodule.h"

namespace jxc::test {

namespace {

using Row = QVariantList;

// Amounts within the money precision are equal.
bool same(double a, double b) {
    return std::fabs(a - b) < 0.00005;
}

QString num(double v) {
    return MoneyText(v);
}

// Every row of a select on the open account set. A query of its own, so that the
// check leaves the data module's scratch queries as the test had them.
std::vector<Row> rows(const QString& sql, const Params& params = {}) {
    QSqlQuery q(F_DataModule->ADOConn());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) throw DbError(q.lastError().text() + QStringLiteral(": ") + sql);
    std::vector<Row> out;
    while (q.next()) {
        Row r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        out.push_back(r);
    }
    return out;
}

// A balance held on a row against what its rows add up to.
struct Balance {
    QString key;    // the code or name the baseline keeps it under
    QString label;  // how a violation names the row
    double stored;
    double derived;
};

std::vector<Balance> balances(const QString& sql) {
    std::vector<Balance> out;
    for (const Row& r : rows(sql))
        out.push_back({ValueText(r[0]), ValueText(r[0]) + QLatin1Char(' ') + ValueText(r[1]),
                       r[2].toDouble(), r[3].toDouble()});
    return out;
}

std::vector<Balance> accountBalances() {
    std::vector<Balance> out;
    for (const Row& r : rows(QStringLiteral(
             "select a.yh_name,coalesce(a.yh_zje,0),coalesce((select sum(x.xj_je) from jxc_xjyh "
             "x where x.xj_kmmc=a.yh_name),0) from jxc_yhzh a order by a.id")))
        out.push_back({ValueText(r[0]), ValueText(r[0]), r[1].toDouble(), r[2].toDouble()});
    return out;
}

std::vector<Balance> goodsBalances() {
    return balances(QStringLiteral(
        "select g.g_sn,g.g_name,coalesce(g.g_kc,0),coalesce((select sum(k.kc_sl) from jxc_kcsp k "
        "where k.g_sn=g.g_sn),0) from jxc_goods g "
        "union all select k.g_sn,'(no goods row)',0,sum(coalesce(k.kc_sl,0)) from jxc_kcsp k "
        "where not exists (select 1 from jxc_goods g where g.g_sn=k.g_sn) group by k.g_sn"));
}

// Payments to suppliers (gf_je other than 0): the part no receipt absorbed (gf_fkje) is
// the row's open item, money paid in advance; the allocated part sits on the receipts'
// j_sfje.
QString supplierPaymentItems() {
    return QStringLiteral(
        "coalesce((select sum(coalesce(f.gf_fkje,0)) from jxc_ghsfk f "
        "where f.ghs_sn=s.ghs_sn and coalesce(f.gf_je,0)<>0),0)");
}

// Suppliers whose rows are all of the kinds the rule models.
std::vector<Balance> supplierBalances() {
    return balances(
        QStringLiteral(
            "select s.ghs_sn,s.ghs_name,coalesce(s.ghs_lwje,0),"
            "coalesce((select sum(coalesce(h.j_sfje,0)-coalesce(h.j_yfje,0)) from jxc_jhd h "
            "where h.ghs_sn=s.ghs_sn),0)+coalesce((select sum(coalesce(f.gf_fkje,0)) from "
            "jxc_ghsfk f where f.ghs_sn=s.ghs_sn and coalesce(f.gf_je,0)=0),0)"
            "+coalesce((select sum(coalesce(t.th_sfje,0)-coalesce(t.th_yfje,0)) from jxc_thd t "
            "where t.ghs_sn=s.ghs_sn),0)+") +
        supplierPaymentItems() +
        QStringLiteral(
            " from jxc_ghsxx s "
            "where not exists (select 1 from jxc_thd t where t.ghs_sn=s.ghs_sn and not exists "
            "(select 1 from jxc_thsp l where l.gl_djh=t.gl_djh)) order by s.id"));
}

// Customer returns: their headers carry -V and -R (th_yfje, th_sfje), so what the
// customer no longer owes, V - R, is th_sfje - th_yfje; the open items add
// th_yfje - th_sfje of every return of the customer.
QString customerReturnItems() {
    return QStringLiteral(
        "coalesce((select sum(coalesce(t.th_yfje,0)-coalesce(t.th_sfje,0)) from jxc_xsthd t "
        "where t.kh_sn=k.kh_sn),0)");
}

// Customers whose rows are all of the kinds the rule models.
std::vector<Balance> customerBalances() {
    return balances(
        QStringLiteral(
            "select k.kh_sn,k.kh_name,coalesce(k.kh_lwje,0),"
            "coalesce((select sum(coalesce(h.ls_yfje,0)-coalesce(h.ls_sfje,0)) from jxc_lsxsd h "
            "where h.kh_sn=k.kh_sn),0)-coalesce((select sum(coalesce(f.kf_fkje,0)) from jxc_khfk "
            "f where f.kh_sn=k.kh_sn and coalesce(f.kf_je,0)=0),0)"
            // Collections (kf_je other than 0): the part no bill absorbed is the row's open
            // item, negated (money left over is a credit); the allocated part sits on the bills.
            "-coalesce((select sum(coalesce(f.kf_fkje,0)) from jxc_khfk f "
            "where f.kh_sn=k.kh_sn and coalesce(f.kf_je,0)<>0),0)+") +
        customerReturnItems() +
        QStringLiteral(
            " from jxc_khxx k "
            "where not exists (select 1 from jxc_posxsd p where p.kh_sn=k.kh_sn) order by k.id"));
}

QHash<QString, double> differences(const std::vector<Balance>& list) {
    QHash<QString, double> out;
    for (const Balance& b : list) out.insert(b.key, b.stored - b.derived);
    return out;
}

// "rule who: column 80 but opening 0 + journal rows 100 = 100 (off by -20)"
void compare(QStringList* out, const std::vector<Balance>& list,
             const QHash<QString, double>& baseline, const QString& rule, const QString& column,
             const QString& rowsName, const QString& openingName, bool alwaysShowOpening) {
    for (const Balance& b : list) {
        const double opening = baseline.value(b.key);
        const double expected = opening + b.derived;
        if (same(b.stored, expected)) continue;
        QString text = rule + QLatin1Char(' ') + b.label + QStringLiteral(": ") + column +
                       QLatin1Char(' ') + num(b.stored) + QStringLiteral(" but ");
        if (alwaysShowOpening || !same(opening, 0))
            text += openingName + QLatin1Char(' ') + num(opening) + QStringLiteral(" + ");
        text += rowsName + QLatin1Char(' ') + num(b.derived) + QStringLiteral(" = ") +
                num(expected) + QStringLiteral(" (off by ") + num(b.stored - expected) +
                QLatin1Char(')');
        *out << text;
    }
}

void checkJournalAccounts(QStringList* out) {
    for (const Row& r : rows(QStringLiteral(
             "select x.id,x.gl_djh,x.xj_je,x.xj_kmmc from jxc_xjyh x where not exists "
             "(select 1 from jxc_yhzh a where a.yh_name=x.xj_kmmc) order by x.id")))
        *out << QStringLiteral(
                    "account: journal row id %1 (bill %2, amount %3) names account "
                    "'%4', which does not exist")
                    .arg(ValueText(r[0]), ValueText(r[1]), ValueText(r[2]), ValueText(r[3]));
}

// A kind of movement row and the header table its bill number points into.
struct MovementKind {
    const char* flag;
    const char* noun;
    const char* table;
    const char* key;
};
constexpr MovementKind kMovementKinds[] = {
    {"cj", "receipt", "jxc_jhd", "j_sn"},
    {"ct", "purchase return", "jxc_thd", "gl_djh"},
    {"xs", "sale", "jxc_lsxsd", "gl_djh"},
    {"xt", "customer return", "jxc_xsthd", "gl_djh"},
};

// A posted bill kind whose lines the posting copies into movement rows one by one.
struct PostedKind {
    const char* flag;
    const char* noun;
    const char* header;
    const char* headerKey;
    const char* lines;
    const char* lineKey;
    const char* qty;
    const char* amount;
    double sign;  // of the movement rows against the lines: a return moves goods out
    // Whether a header without lines breaks the rule; a return header without lines is a
    // row the rules do not model (its supplier is skipped by the partner rule).
    bool linesRequired;
};
constexpr PostedKind kPostedKinds[] = {
    {"cj", "receipt", "jxc_jhd", "j_sn", "jxc_jhsp", "j_sn", "jh_sl", "jh_zje", 1, true},
    {"ct", "purchase return", "jxc_thd", "gl_djh", "jxc_thsp", "gl_djh", "th_sl", "th_zje", -1,
     false},
    {"xs", "sale", "jxc_lsxsd", "gl_djh", "jxc_lsxssp", "gl_djh", "ls_sl", "ls_zje", 1, true},
    // Customer returns: every stored line (a discount line copied from a sale included)
    // has its movement row; the posting refuses a return without goods lines.
    {"xt", "customer return", "jxc_xsthd", "gl_djh", "jxc_xsthsp", "gl_djh", "th_sl", "th_zje", -1,
     true},
};

void checkMovementRows(QStringList* out) {
    QStringList flags;
    for (const MovementKind& k : kMovementKinds)
        flags << QStringLiteral("'") + QLatin1String(k.flag) + QStringLiteral("'");
    for (const Row& r : rows(QStringLiteral("select id,gl_flag,gl_djh,g_sn from jxc_goodslist "
                                            "where coalesce(gl_flag,'') not in (") +
                             flags.join(QLatin1Char(',')) + QStringLiteral(") order by id")))
        *out << QStringLiteral(
                    "movement: row id %1 (bill '%2', goods %3) has the unknown kind '%4'")
                    .arg(ValueText(r[0]), ValueText(r[2]), ValueText(r[3]), ValueText(r[1]));

    for (const Row& r : rows(QStringLiteral("select id,gl_flag,g_sn from jxc_goodslist where "
                                            "coalesce(gl_djh,'')='' and gl_flag in (") +
                             flags.join(QLatin1Char(',')) +
                             QStringLiteral(") and not (gl_flag='cj' and "
                                            "coalesce(ghs_name,'')='期初建账') order by id")))
        *out << QStringLiteral(
                    "movement: row id %1 (%2, goods %3) names no bill and is no "
                    "opening stock")
                    .arg(ValueText(r[0]), ValueText(r[1]), ValueText(r[2]));

    for (const MovementKind& k : kMovementKinds) {
        const QString table = QLatin1String(k.table);
        const QString key = QLatin1String(k.key);
        for (const Row& r :
             rows(QStringLiteral("select m.id,m.gl_djh,m.g_sn from jxc_goodslist m where "
                                 "m.gl_flag=? and coalesce(m.gl_djh,'')<>'' and not exists "
                                 "(select 1 from ") +
                      table + QStringLiteral(" h where h.") + key +
                      QStringLiteral("=m.gl_djh) order by m.id"),
                  {QLatin1String(k.flag)}))
            *out << QStringLiteral(
                        "movement: row id %1 (%2, goods %3) names %4 %5, which does "
                        "not exist in %6")
                        .arg(ValueText(r[0]), QLatin1String(k.flag), ValueText(r[2]),
                             QLatin1String(k.noun), ValueText(r[1]), table);
    }
}

// Count, quantity and amount of a bill's rows of one goods code.
struct Tally {
    int count = 0;
    double qty = 0;
    double amount = 0;
};

QString tallyText(const Tally& t) {
    return QStringLiteral("%1 row(s), quantity %2, amount %3")
        .arg(t.count)
        .arg(num(t.qty), num(t.amount));
}

QHash<QString, Tally> tallies(const QString& sql, const Params& params = {}) {
    QHash<QString, Tally> out;
    for (const Row& r : rows(sql, params))
        out.insert(ValueText(r[0]) + QLatin1Char('\x1f') + ValueText(r[1]),
                   {r[2].toInt(), r[3].toDouble(), r[4].toDouble()});
    return out;
}

void checkPostedBills(QStringList* out) {
    for (const PostedKind& k : kPostedKinds) {
        const QString header = QLatin1String(k.header);
        const QString headerKey = QLatin1String(k.headerKey);
        const QString lines = QLatin1String(k.lines);
        const QString lineKey = QLatin1String(k.lineKey);
        for (const Row& r :
             !k.linesRequired
                 ? std::vector<Row>{}
                 : rows(QStringLiteral("select h.") + headerKey + QStringLiteral(" from ") +
                        header + QStringLiteral(" h where not exists (select 1 from ") + lines +
                        QStringLiteral(" l where l.") + lineKey + QStringLiteral("=h.") +
                        headerKey + QStringLiteral(") order by h.id")))
            *out << QStringLiteral("movement: %1 %2 is posted without lines")
                        .arg(QLatin1String(k.noun), ValueText(r[0]));

        const QHash<QString, Tally> billLines = tallies(
            QStringLiteral("select l.") + lineKey + QStringLiteral(",l.g_sn,count(*),sum(") +
            QStringLiteral("coalesce(l.%1,0)),sum(coalesce(l.%2,0)) from ")
                .arg(QLatin1String(k.qty), QLatin1String(k.amount)) +
            lines + QStringLiteral(" l where exists (select 1 from ") + header +
            QStringLiteral(" h where h.") + headerKey + QStringLiteral("=l.") + lineKey +
            QStringLiteral(") group by l.") + lineKey + QStringLiteral(",l.g_sn"));
        const QHash<QString, Tally> movements = tallies(
            QStringLiteral("select m.gl_djh,m.g_sn,count(*),?*sum(coalesce(m.gl_sl,0)),"
                           "?*sum(coalesce(m.gl_zje,0)) from jxc_goodslist m where m.gl_flag=? "
                           "and exists (select 1 from ") +
                header + QStringLiteral(" h where h.") + headerKey +
                QStringLiteral("=m.gl_djh) group by m.gl_djh,m.g_sn"),
            {k.sign, k.sign, QLatin1String(k.flag)});

        QStringList keys = billLines.keys();
        for (const QString& key : movements.keys())
            if (!billLines.contains(key)) keys << key;
        keys.sort();
        for (const QString& key : keys) {
            const Tally l = billLines.value(key);
            const Tally m = movements.value(key);
            if (l.count == m.count && same(l.qty, m.qty) && same(l.amount, m.amount)) continue;
            const QStringList parts = key.split(QLatin1Char('\x1f'));
            *out << QStringLiteral("movement: %1 %2, goods %3: lines %4; movement rows %5")
                        .arg(QLatin1String(k.noun), parts.value(0), parts.value(1), tallyText(l),
                             tallyText(m));
        }
    }
}

// --- exchanges -------------------------------------------------------------------------

// An exchange is no transfer sale, and each of its lines carries an amount of the sign
// of its quantity.
void checkExchanges(QStringList* out) {
    const QString exchanges =
        QStringLiteral("select gl_djh from jxc_lsxsd where substr(coalesce(ls_note,''),1,5)=?");
    const Params prefix{QStringLiteral("商品换货：")};
    for (const Row& r : rows(QStringLiteral("select gl_djh,ls_dhbz from jxc_lsxsd where "
                                            "substr(coalesce(ls_note,''),1,5)=? and ls_dhbz is "
                                            "not null order by id"),
                             prefix))
        *out << QStringLiteral("exchange %1: ls_dhbz %2 but an exchange is no transfer sale")
                    .arg(ValueText(r[0]), ValueText(r[1]));
    const QString lines = QStringLiteral(
                              "select gl_djh,g_sn,ls_sl,ls_zje from jxc_lsxssp where "
                              "gl_djh in (") +
                          exchanges + QStringLiteral(") and ");
    for (const Row& r : rows(lines + QStringLiteral("coalesce(ls_dhbz,0)=1 order by id"), prefix))
        *out << QStringLiteral("exchange %1, goods %2: line marked as a transfer line")
                    .arg(ValueText(r[0]), ValueText(r[1]));
    for (const Row& r : rows(lines + QStringLiteral("((ls_sl>0.00005 and ls_zje<-0.00005) or "
                                                    "(ls_sl<-0.00005 and ls_zje>0.00005)) "
                                                    "order by id"),
                             prefix))
        *out << QStringLiteral("exchange %1, goods %2: line of quantity %3 but amount %4")
                    .arg(ValueText(r[0]), ValueText(r[1]), num(r[2].toDouble()),
                         num(r[3].toDouble()));
}

// --- transfer sales -----------------------------------------------------------------
// A transfer sale (ls_dhbz 1) buys its goods through receipts marked j_dhbz 1 whose
// j_dhdid names it. Such a receipt naming a sale names an existing transfer sale (a
// marked receipt naming none is a set-up the rule leaves alone), and per goods code
// the sale's goods lines (the discount item aside) agree with its receipts' lines in
// quantity (ls_sl / jh_sl) and transfer amount (ls_dhdj x ls_sl / jh_zje). Neither side
// moves stock, which the stock rule already holds.
void checkTransferSales(QStringList* out) {
    for (const Row& r : rows(QStringLiteral(
             "select h.j_sn,h.j_dhdid from jxc_jhd h where coalesce(h.j_dhbz,0)=1 and "
             "coalesce(h.j_dhdid,'')<>'' and not exists "
             "(select 1 from jxc_lsxsd s where s.gl_djh=h.j_dhdid and coalesce(s.ls_dhbz,0)=1) "
             "order by h.id")))
        *out << QStringLiteral(
                    "transfer: receipt %1 names transfer sale '%2', which does not exist")
                    .arg(ValueText(r[0]), ValueText(r[1]));
    const QHash<QString, Tally> sold = tallies(QStringLiteral(
        "select l.gl_djh,l.g_sn,count(*),sum(coalesce(l.ls_sl,0)),"
        "sum(round(coalesce(l.ls_dhdj,0)*coalesce(l.ls_sl,0),4)) from jxc_lsxssp l join jxc_lsxsd "
        "s on s.gl_djh=l.gl_djh where coalesce(s.ls_dhbz,0)=1 and l.g_sn<>'00000000' "
        "group by l.gl_djh,l.g_sn"));
    const QHash<QString, Tally> bought = tallies(QStringLiteral(
        "select h.j_dhdid,l.g_sn,count(*),sum(coalesce(l.jh_sl,0)),sum(coalesce(l.jh_zje,0)) "
        "from jxc_jhsp l join jxc_jhd h on h.j_sn=l.j_sn where coalesce(h.j_dhbz,0)=1 and "
        "exists (select 1 from jxc_lsxsd s where s.gl_djh=h.j_dhdid and "
        "coalesce(s.ls_dhbz,0)=1) group by h.j_dhdid,l.g_sn"));
    QStringList keys = sold.keys();
    for (const QString& key : bought.keys())
        if (!sold.contains(key)) keys << key;
    keys.sort();
    for (const QString& key : keys) {
        const Tally s = sold.value(key);
        const Tally b = bought.value(key);
        if (s.count == b.count && same(s.qty, b.qty) && same(s.amount, b.amount)) continue;
        const QStringList parts = key.split(QLatin1Char('\x1f'));
        *out << QStringLiteral("transfer: sale %1, goods %2: sale lines %3; receipt lines %4")
                    .arg(parts.value(0), parts.value(1), tallyText(s), tallyText(b));
    }
}

// Columns that every row of a table (or every row the condition picks) must fill.
struct Required {
    const char* table;
    const char* labels;  // columns that name the row in a violation
    std::vector<const char*> columns;
    const char* where;  // further condition on the rows ("" for all rows)
};

const std::vector<Required>& requiredAmounts() {
    static const std::vector<Required> list = {
        {"jxc_jhd", "j_sn", {"j_yfje", "j_sfje", "j_yhje"}, ""},
        {"jxc_lsxsd", "gl_djh", {"ls_yfje", "ls_sfje", "ls_yhje"}, ""},
        {"jxc_thd", "gl_djh", {"th_yfje", "th_sfje"}, ""},
        {"jxc_jhsp",
         "j_sn,g_sn",
         {"jh_dj", "jh_sl", "jh_zje"},
         "exists (select 1 from jxc_jhd h where h.j_sn=t.j_sn)"},
        {"jxc_thsp",
         "gl_djh,g_sn",
         {"th_dj", "th_sl", "th_zje"},
         "exists (select 1 from jxc_thd h where h.gl_djh=t.gl_djh)"},
        {"jxc_lsxssp",
         "gl_djh,g_sn",
         {"ls_dj", "ls_sl", "ls_zje"},
         "exists (select 1 from jxc_lsxsd h where h.gl_djh=t.gl_djh)"},
        // Customer returns.
        {"jxc_xsthd", "gl_djh", {"th_yfje", "th_sfje"}, ""},
        {"jxc_xsthsp",
         "gl_djh,g_sn",
         {"th_dj", "th_sl", "th_zje"},
         "exists (select 1 from jxc_xsthd h where h.gl_djh=t.gl_djh)"},
        {"jxc_goodslist", "gl_flag,gl_djh,g_sn", {"gl_dj", "gl_sl", "gl_zje"}, ""},
        {"jxc_xjyh", "gl_djh,xj_kmmc", {"xj_je"}, ""},
        {"jxc_kcsp", "ck_sn,g_sn", {"kc_sl", "kc_cbj"}, ""},
        {"jxc_yhzh", "yh_name", {"yh_zje"}, ""},
        {"jxc_kcjs", "js_rq,ck_sn", {"js_qcsl", "js_qczje", "js_sl", "js_zje"}, ""},
    };
    return list;
}

void checkRequiredAmounts(QStringList* out) {
    for (const Required& req : requiredAmounts()) {
        const QStringList labels = QString::fromLatin1(req.labels).split(QLatin1Char(','));
        QStringList nullTests;
        for (const char* c : req.columns)
            nullTests << QStringLiteral("t.%1 is null").arg(QLatin1String(c));
        QString sql = QStringLiteral("select t.id");
        for (const QString& l : labels) sql += QStringLiteral(",t.") + l;
        for (const QString& n : nullTests) sql += QLatin1Char(',') + n;
        sql += QStringLiteral(" from %1 t where (%2)")
                   .arg(QLatin1String(req.table), nullTests.join(QStringLiteral(" or ")));
        if (*req.where) sql += QStringLiteral(" and ") + QLatin1String(req.where);
        sql += QStringLiteral(" order by t.id");
        for (const Row& r : rows(sql)) {
            QStringList names;
            for (int i = 0; i < labels.size(); ++i) names << ValueText(r[1 + i]);
            for (size_t c = 0; c < req.columns.size(); ++c)
                if (r[1 + labels.size() + int(c)].toInt() != 0)
                    *out << QStringLiteral("amount: %1 id %2 (%3): %4 is NULL")
                                .arg(QLatin1String(req.table), ValueText(r[0]),
                                     names.join(QStringLiteral(", ")),
                                     QLatin1String(req.columns[c]));
        }
    }
}

// Every REAL column of every jxc_ table: NULL or a finite number.
void checkFiniteNumbers(QStringList* out) {
    for (const Row& t : rows(QStringLiteral("select name from sqlite_master where type='table' "
                                            "and name like 'jxc\\_%' escape '\\' order by name"))) {
        const QString table = t[0].toString();
        QStringList columns;
        for (const Row& c :
             rows(QStringLiteral("select name,type from pragma_table_info(?)"), {table}))
            if (c[1].toString().compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0)
                columns << c[0].toString();
        if (columns.isEmpty()) continue;
        QStringList selects, tests;
        for (const QString& c : columns) {
            selects << QStringLiteral("[%1],typeof([%1])").arg(c);
            tests << QStringLiteral("typeof([%1]) in ('text','blob') or abs([%1])>1e308").arg(c);
        }
        for (const Row& r :
             rows(QStringLiteral("select rowid,") + selects.join(QLatin1Char(',')) +
                  QStringLiteral(" from [") + table + QStringLiteral("] where ") +
                  tests.join(QStringLiteral(" or ")) + QStringLiteral(" order by rowid"))) {
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant& v = r[1 + 2 * i];
                const QString type = r[2 + 2 * i].toString();
                QString what;
                if (type == QLatin1String("text") || type == QLatin1String("blob"))
                    what = QStringLiteral("%1 '%2'").arg(type, v.toString());
                else if (type == QLatin1String("real") && !std::isfinite(v.toDouble()))
                    what = QString::number(v.toDouble());
                if (!what.isEmpty())
                    *out << QStringLiteral("amount: %1 id %2: %3 holds %4, not a finite number")
                                .arg(table, ValueText(r[0]), columns[i], what);
            }
        }
    }
}

// --- stock bills (transfers, losses, overflows) ------------------------------------------
// They write no movement rows; the stock rule above holds them to g_kc = sum(kc_sl). Here:
// every saved bill has lines with a quantity above 0, a priced line's amount is price x
// quantity, and a loss or overflow bill's value is booked once in jxc_yyfy under its note
// ("报损单"/"报溢单" + number + "成本差额"), negative for a loss, none for a value of 0.

struct StockBillTables {
    const char* noun;
    const char* header;
    const char* lines;
    const char* qty;
    const char* price;  // nullptr: lines without price
    const char* amount;
    const char* word;  // of the expense note; nullptr: no expense row
    double sign;
};
constexpr StockBillTables kStockBills[] = {
    {"transfer", "jxc_kcdbd", "jxc_dbsp", "db_sl", nullptr, nullptr, nullptr, 0},
    {"loss", "jxc_bsd", "jxc_bssp", "bs_sl", "bs_dj", "bs_zje", "报损单", -1},
    {"overflow", "jxc_byd", "jxc_bysp", "by_sl", "by_dj", "by_zje", "报溢单", 1},
};

void checkStockBills(QStringList* out) {
    for (const StockBillTables& k : kStockBills) {
        const QString header = QLatin1String(k.header);
        const QString lines = QLatin1String(k.lines);
        const QString qty = QLatin1String(k.qty);
        for (const Row& r : rows(QStringLiteral("select h.gl_djh from ") + header +
                                 QStringLiteral(" h where not exists (select 1 from ") + lines +
                                 QStringLiteral(" l where l.gl_djh=h.gl_djh) order by h.id")))
            *out << QStringLiteral("stock bill: %1 %2 is saved without lines")
                        .arg(QLatin1String(k.noun), ValueText(r[0]));
        QString sql = QStringLiteral("select l.id,l.gl_djh,l.g_sn,l.") + qty;
        sql +=
            k.price
                ? QStringLiteral(",l.%1,l.%2").arg(QLatin1String(k.price), QLatin1String(k.amount))
                : QStringLiteral(",0,0");
        sql += QStringLiteral(" from ") + lines +
               QStringLiteral(" l where exists (select 1 from ") + header +
               QStringLiteral(" h where h.gl_djh=l.gl_djh) order by l.id");
        for (const Row& r : rows(sql)) {
            if (r[3].isNull() || !(r[3].toDouble() > 0))
                *out << QStringLiteral("stock bill: %1 %2, goods %3: quantity '%4' is not above 0")
                            .arg(QLatin1String(k.noun), ValueText(r[1]), ValueText(r[2]),
                                 ValueText(r[3]));
            if (k.price && !same(r[5].toDouble(), RoundMoney(r[4].toDouble() * r[3].toDouble())))
                *out << QStringLiteral(
                            "stock bill: %1 %2, goods %3: amount %4 but price %5 x "
                            "quantity %6")
                            .arg(QLatin1String(k.noun), ValueText(r[1]), ValueText(r[2]),
                                 num(r[5].toDouble()), num(r[4].toDouble()), num(r[3].toDouble()));
        }
        if (!k.word) continue;
        for (const Row& r : rows(
                 QStringLiteral("select h.gl_djh,coalesce((select sum(l.") +
                     QLatin1String(k.amount) + QStringLiteral(") from ") + lines +
                     QStringLiteral(" l where l.gl_djh=h.gl_djh),0),(select count(*) from jxc_yyfy "
                                    "f where f.fy_note=?||h.gl_djh||'成本差额'),(select "
                                    "coalesce(sum(f.fy_je),0) from jxc_yyfy f where "
                                    "f.fy_note=?||h.gl_djh||'成本差额') from ") +
                     header + QStringLiteral(" h order by h.id"),
                 {QString::fromUtf8(k.word), QString::fromUtf8(k.word)})) {
            const double value = RoundMoney(k.sign * r[1].toDouble());
            const int expected = same(value, 0) ? 0 : 1;
            if (r[2].toInt() != expected || !same(r[3].toDouble(), value))
                *out << QStringLiteral(
                            "stock bill: %1 %2 of value %3 has %4 expense or income "
                            "row(s) of %5")
                            .arg(QLatin1String(k.noun), ValueText(r[0]), num(value),
                                 QString::number(r[2].toInt()), num(r[3].toDouble()));
        }
    }
}

// --- split and bundle ------------------------------------------------------------------------
// Splits (jxc_cfd/jxc_cfsp) and bundles (jxc_kbd/jxc_kbsp) write no movement rows; the stock
// rule holds their stock rows. Here: every saved bill has lines with a quantity above 0 and an
// amount of cost x quantity, and its cost difference, value in - value out (split: the lines'
// amounts - cf_cbj x cf_sl; bundle: kb_cbj x kb_sl - the lines' amounts), is booked once in
// jxc_yyfy under "拆分单"/"捆绑单" + number + "成本差额" with fy_sc "费用", none when it is 0.

struct SplitBundleTables {
    const char* noun;
    const char* header;
    const char* lines;
    const char* prefix;  // column prefix: cf / kb
    const char* word;    // of the expense note
    double sign;         // +1: the lines come in (split), -1: they go out (bundle)
};
constexpr SplitBundleTables kSplitBundles[] = {
    {"split", "jxc_cfd", "jxc_cfsp", "cf", "拆分单", 1},
    {"bundle", "jxc_kbd", "jxc_kbsp", "kb", "捆绑单", -1},
};

void checkSplitBundles(QStringList* out) {
    for (const SplitBundleTables& k : kSplitBundles) {
        const QString header = QLatin1String(k.header);
        const QString lines = QLatin1String(k.lines);
        const QString p = QLatin1String(k.prefix);
        for (const Row& r : rows(QStringLiteral("select l.gl_djh,l.g_sn,l.%1_sl,l.%1_dj,l.%1_zje "
                                                "from %2 l where exists (select 1 from %3 h "
                                                "where h.gl_djh=l.gl_djh) order by l.id")
                                     .arg(p, lines, header))) {
            if (r[2].isNull() || !(r[2].toDouble() > 0))
                *out << QStringLiteral("%1: %2, goods %3: quantity '%4' is not above 0")
                            .arg(QLatin1String(k.noun), ValueText(r[0]), ValueText(r[1]),
                                 ValueText(r[2]));
            if (!same(r[4].toDouble(), RoundMoney(r[3].toDouble() * r[2].toDouble())))
                *out << QStringLiteral("%1: %2, goods %3: amount %4 but cost %5 x quantity %6")
                            .arg(QLatin1String(k.noun), ValueText(r[0]), ValueText(r[1]),
                                 num(r[4].toDouble()), num(r[3].toDouble()), num(r[2].toDouble()));
        }
        const QString word = QString::fromUtf8(k.word);
        for (const Row& r :
             rows(QStringLiteral("select h.gl_djh,(select count(*) from %2 l where "
                                 "l.gl_djh=h.gl_djh),coalesce((select sum(l.%1_zje) from %2 l "
                                 "where l.gl_djh=h.gl_djh),0),round(h.%1_cbj*h.%1_sl,4),(select "
                                 "count(*) from jxc_yyfy f where f.fy_note=?||h.gl_djh||'成本差额' "
                                 "and f.fy_sc='费用'),(select coalesce(sum(f.fy_je),0) from "
                                 "jxc_yyfy f where f.fy_note=?||h.gl_djh||'成本差额') from %3 h "
                                 "order by h.id")
                      .arg(p, lines, header),
                  {word, word})) {
            if (r[1].toInt() == 0)
                *out << QStringLiteral("%1: %2 is saved without lines")
                            .arg(QLatin1String(k.noun), ValueText(r[0]));
            const double value = RoundMoney(k.sign * (r[2].toDouble() - r[3].toDouble()));
            const int expected = same(value, 0) ? 0 : 1;
            if (r[4].toInt() != expected || !same(r[5].toDouble(), value))
                *out << QStringLiteral(
                            "%1: %2 of difference %3 has %4 cost difference row(s) of %5")
                            .arg(QLatin1String(k.noun), ValueText(r[0]), num(value),
                                 QString::number(r[4].toInt()), num(r[5].toDouble()));
        }
    }
}

// --- month stock ------------------------------------------------------------------------
// Per warehouse with month rows (jxc_kcjs), its latest month ends with the warehouse's stock
// now: js_sl = sum(kc_sl of its jxc_kcsp rows) + the goods lent out of it and neither given
// back nor sold (jh_sl of its lend rows, jh_flag "j"), which the month keeps as its stock
// until their sale takes them off. Each month row starts with the stock its warehouse's
// previous month row ends with (js_qcsl = js_sl of that row). Quantities only: a month's
// value takes sales off at the preset purchase price and is not touched by the correction of
// average cost, while the stock rows' average cost is rounded to 2 decimals at each receipt.

void checkMonthStock(QStringList* out) {
    for (const Row& r : rows(QStringLiteral(
             "select w.ck_sn,w.js_rq,coalesce(w.js_sl,0),(select total(k.kc_sl) from jxc_kcsp k "
             "where k.ck_sn=w.ck_sn),(select total(j.jh_sl) from jxc_jhgl j where "
             "j.jh_flag='j' and j.ck_sn=w.ck_sn) from jxc_kcjs w where w.js_rq=(select "
             "max(x.js_rq) from jxc_kcjs x where x.ck_sn=w.ck_sn) order by w.ck_sn,w.id"))) {
        const double stock = r[3].toDouble(), lent = r[4].toDouble();
        if (same(r[2].toDouble(), stock + lent)) continue;
        *out << QStringLiteral(
                    "month stock: warehouse %1, latest month %2: js_sl %3 but stock rows %4 + "
                    "lent out %5 = %6 (off by %7)")
                    .arg(ValueText(r[0]), ValueText(r[1]), num(r[2].toDouble()), num(stock),
                         num(lent), num(stock + lent), num(r[2].toDouble() - stock - lent));
    }
    for (const Row& r : rows(QStringLiteral(
             "select * from (select b.ck_sn,b.js_rq,coalesce(b.js_qcsl,0),(select a.js_rq from "
             "jxc_kcjs a where a.ck_sn=b.ck_sn and a.js_rq<b.js_rq order by a.js_rq desc limit "
             "1) as prev,(select coalesce(a.js_sl,0) from jxc_kcjs a where a.ck_sn=b.ck_sn and "
             "a.js_rq<b.js_rq order by a.js_rq desc limit 1) from jxc_kcjs b) where prev is not "
             "null order by 1,2"))) {
        if (same(r[2].toDouble(), r[4].toDouble())) continue;
        *out << QStringLiteral(
                    "month stock: warehouse %1, month %2: starts with js_qcsl %3 but month %4 "
                    "ends with js_sl %5")
                    .arg(ValueText(r[0]), ValueText(r[1]), num(r[2].toDouble()), ValueText(r[3]),
                         num(r[4].toDouble()));
    }
}

// --- stocktaking ----------------------------------------------------------------------------
// Count rows (jxc_kcpd) hold a whole counted quantity not below 0 and a state of open (0),
// applied (1) or chosen in the stocktaking wizard (2). The correction itself moves stock rows,
// g_kc and month rows only, held by the stock rule.

void checkStocktaking(QStringList* out) {
    for (const Row& r : rows(QStringLiteral(
             "select id,gl_djh,g_sn,pd_sl,pd_status from jxc_kcpd where pd_sl is null or "
             "pd_sl<0 or pd_sl<>cast(pd_sl as integer) or pd_status not in (0,1,2) order by id")))
        *out << QStringLiteral("stocktaking: %1, goods %2: count '%3', state '%4'")
                    .arg(ValueText(r[1]), ValueText(r[2]), ValueText(r[3]), ValueText(r[4]));
}

// The per-partner totals the database keeps for the account summary (jxc_wlhz, one row per
// source table and partner code, '' for none) equal the sums over the rows of each table.
void checkPartnerTotals(QStringList* out) {
    struct Source {
        const char* table;
        const char* partner;
        const char* sums;  // due with discounts, paid, discounts; NULL as 0
    };
    const Source sources[] = {
        {"jxc_jhd", "ghs_sn", "total(j_yfje)+total(j_yhje),total(j_sfje),total(j_yhje)"},
        {"jxc_thd", "ghs_sn", "total(th_yfje),total(th_sfje),0"},
        {"jxc_ghsfk", "ghs_sn", "0,total(gf_fkje),0"},
        {"jxc_lsxsd", "kh_sn", "total(ls_yfje)+total(ls_yhje),total(ls_sfje),total(ls_yhje)"},
        {"jxc_xsthd", "kh_sn", "total(th_yfje),total(th_sfje),0"},
        {"jxc_khfk", "kh_sn", "0,total(kf_fkje),0"},
        {"jxc_xjyh", "xj_kmmc", "0,total(xj_je),0"},
    };
    if (rows(QStringLiteral("select 1 from sqlite_master where type='table' and "
                            "name='jxc_wlhz'"))
            .empty()) {
        *out << QStringLiteral("partner totals: the table jxc_wlhz is missing");
        return;
    }
    const char* const figures[] = {"hz_yfje", "hz_sfje", "hz_yhje"};
    for (const Source& s : sources) {
        const QString table = QLatin1String(s.table);
        const QString sums = QStringLiteral("select coalesce(%1,'') as sn,%2 from %3 group by 1")
                                 .arg(QLatin1String(s.partner), QLatin1String(s.sums), table);
        for (const Row& r :
             rows(QStringLiteral("select k.sn,w.hz_yfje,w.hz_sfje,w.hz_yhje,b.* from "
                                 "(select hz_sn as sn from jxc_wlhz where hz_bm=? union "
                                 "select sn from (%1)) k "
                                 "left join jxc_wlhz w on w.hz_bm=? and w.hz_sn=k.sn "
                                 "left join (%1) b on b.sn=k.sn order by k.sn")
                      .arg(sums),
                  {table, table})) {
            for (int i = 0; i < 3; ++i) {
                const double kept = r[1 + i].toDouble(), summed = r[5 + i].toDouble();
                if (!same(kept, summed))
                    *out << QStringLiteral(
                                "partner totals: %1 partner '%2': %3 %4 but its rows "
                                "sum to %5")
                                .arg(table, ValueText(r[0]), QLatin1String(figures[i]), num(kept),
                                     num(summed));
            }
        }
    }
}

// Every pair of partner code and stored name that a movement row carries is among the pairs
// the database keeps for the name searches (jxc_wlmc); pairs no row carries any more may stay.
void checkMovementNames(QStringList* out) {
    if (rows(QStringLiteral("select 1 from sqlite_master where type='table' and "
                            "name='jxc_wlmc'"))
            .empty()) {
        *out << QStringLiteral("movement names: the table jxc_wlmc is missing");
        return;
    }
    for (const Row& r : rows(QStringLiteral(
             "select distinct coalesce(a.ghs_sn,''),coalesce(a.ghs_name,'') from jxc_goodslist a "
             "where not exists (select 1 from jxc_wlmc m where m.mc_sn=coalesce(a.ghs_sn,'') and "
             "m.mc_name=coalesce(a.ghs_name,'')) order by 1,2")))
        *out << QStringLiteral(
                    "movement names: partner '%1' name '%2' is on movement rows but "
                    "not among the kept names")
                    .arg(ValueText(r[0]), ValueText(r[1]));
}

}  // namespace

BooksBaseline BooksBaseline::Take() {
    BooksBaseline b;
    b.accounts_ = differences(accountBalances());
    b.goods_ = differences(goodsBalances());
    b.suppliers_ = differences(supplierBalances());
    b.customers_ = differences(customerBalances());
    return b;
}

QStringList CheckBooks(const BooksBaseline& baseline) {
    QStringList out;
    compare(&out, accountBalances(), baseline.accounts_, QStringLiteral("account"),
            QStringLiteral("yh_zje"), QStringLiteral("journal rows"), QStringLiteral("opening"),
            true);
    checkJournalAccounts(&out);
    compare(&out, goodsBalances(), baseline.goods_, QStringLiteral("stock"), QStringLiteral("g_kc"),
            QStringLiteral("stock rows"), QStringLiteral("set-up difference"), false);
    checkMovementRows(&out);
    checkPostedBills(&out);
    compare(&out, supplierBalances(), baseline.suppliers_, QStringLiteral("partner supplier"),
            QStringLiteral("ghs_lwje"), QStringLiteral("open items"),
            QStringLiteral("set-up difference"), false);
    compare(&out, customerBalances(), baseline.customers_, QStringLiteral("partner customer"),
            QStringLiteral("kh_lwje"), QStringLiteral("open items"),
            QStringLiteral("set-up difference"), false);
    checkExchanges(&out);
    checkRequiredAmounts(&out);
    checkFiniteNumbers(&out);
    checkStockBills(&out);
    checkSplitBundles(&out);
    checkStocktaking(&out);
    checkMonthStock(&out);
    checkTransferSales(&out);
    checkPartnerTotals(&out);
    checkMovementNames(&out);
    return out;
}

QMap<QString, QStringList> BooksFigures() {
    const auto text = [](const QString& sql) {
        QStringList out;
        for (const Row& r : rows(sql)) {
            QStringList cells;
            for (const QVariant& v : r) {
                const bool number = v.typeId() == QMetaType::Double ||
                                    v.typeId() == QMetaType::LongLong ||
                                    v.typeId() == QMetaType::Int;
                cells << (number ? num(v.toDouble()) : ValueText(v));
            }
            out << cells.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    };
    // The day and month figures: rows with any figure other than 0.
    const auto figures = [&](const QString& table, const QString& keys,
                             const QStringList& columns) {
        QStringList nonZero;
        for (const QString& c : columns)
            nonZero << QStringLiteral("abs(coalesce(%1,0))>=0.00005").arg(c);
        return text(QStringLiteral("select %1,%2 from %3 where %4")
                        .arg(keys, columns.join(QLatin1Char(',')), table,
                             nonZero.join(QStringLiteral(" or "))));
    };
    QMap<QString, QStringList> out;
    out[QStringLiteral("partners")] =
        text(QStringLiteral("select 'kh',kh_sn,coalesce(kh_lwje,0) from jxc_khxx union all "
                            "select 'ghs',ghs_sn,coalesce(ghs_lwje,0) from jxc_ghsxx"));
    out[QStringLiteral("bills")] =
        text(QStringLiteral("select gl_djh,ls_yfje,ls_sfje,ls_yhje,coalesce(ls_ckrq,'') from "
                            "jxc_lsxsd union all select gl_djh,th_yfje,th_sfje,0,'' from jxc_xsthd "
                            "union all select j_sn,j_yfje,j_sfje,j_yhje,'' from jxc_jhd union all "
                            "select gl_djh,th_yfje,th_sfje,0,'' from jxc_thd"));
    out[QStringLiteral("accounts")] =
        text(QStringLiteral("select yh_name,coalesce(yh_zje,0) from jxc_yhzh"));
    out[QStringLiteral("journal")] =
        text(QStringLiteral("select gl_djh,xj_rq,xj_je,xj_kmmc from jxc_xjyh"));
    out[QStringLiteral("pay rows")] = text(
        QStringLiteral("select kf_sn,coalesce(gl_djh,''),kf_je,kf_fkje from jxc_khfk union all "
                       "select gf_sn,coalesce(gl_djh,''),gf_je,gf_fkje from jxc_ghsfk"));
    out[QStringLiteral("allocations")] =
        text(QStringLiteral("select fk_sn,gl_djh,fk_je,coalesce(fk_yhje,0) from jxc_fkmx"));
    out[QStringLiteral("days")] =
        figures(QStringLiteral("jxc_tempyyfx"), QStringLiteral("yy_rq"),
                {"yy_cgsl", "yy_cgje", "yy_xssl", "yy_xsje", "yy_xscb", "yy_xslr"});
    out[QStringLiteral("months")] =
        figures(QStringLiteral("jxc_kcjs"), QStringLiteral("js_rq,ck_sn"),
                {"js_sl", "js_zje", "js_xssl", "js_xsje", "js_cgsl", "js_cgje", "js_xslr",
                 "js_xscb", "js_qcsl", "js_qczje"});
    return out;
}

::testing::AssertionResult BooksBalanced(const BooksBaseline& baseline) {
    QStringList violations;
    try {
        violations = CheckBooks(baseline);
    } catch (const DbError& e) {
        return ::testing::AssertionFailure()
               << "the books could not be read: " << e.message().toStdString();
    }
    if (violations.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the books do not balance (" << violations.size() << "):\n  "
           << violations.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace jxc::test
