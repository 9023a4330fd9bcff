/*
 * Condenses a year of bills into one row of jxc_nj and deletes the bills. The table kKinds
 * describes the bill kinds, and the totals, the shift check and the deletions all build their SQL
 * from it, so they agree on the headers and the date range. SettleYear runs the steps in one
 * transaction and in a fixed order: the checks, the totals, the insert, the deletions, a second
 * check of the shifts, the log line. The totals must be read before the bills go, and leaving
 * before the commit undoes everything.
 */
#include "nzjs_logic.h"

#include <QSqlQuery>

#include "admin_access_logic.h"
#include "datamodule.h"
#include "jbgl_logic.h"
#include "longstep.h"
#include "rights.h"

namespace jxc {

namespace {

// A bill belongs to the year when its date text begins with the year: as text that is
// the range [year, year+1), which the date indexes serve.
Params yearBounds(int year) {
    // For 2023 the bounds are "2023" and "2024": "2023-01-01" sorts after the first because it is
    // longer, and "2023-12-31" sorts before the second. Their order matches the two placeholders
    // of inYear.
    return {QString::number(year), QString::number(year + 1)};
}

// The bills of one kind: header table, date column, number column of the header and of
// the lines.
struct BillKind {
    const char* header;
    const char* date;
    const char* key;
    const char* lines;
};
// The order is fixed, because ComputeYearTotals picks the entries by position, 0 to 6. A kind
// inserted in the middle would move the figures into the wrong fields. Receipts link header and
// lines by j_sn, the other kinds by gl_djh.
const BillKind kKinds[] = {
    {"jxc_jhd", "j_jhrq", "j_sn", "jxc_jhsp"},
    {"jxc_thd", "th_thrq", "gl_djh", "jxc_thsp"},
    {"jxc_lsxsd", "ls_xsrq", "gl_djh", "jxc_lsxssp"},
    {"jxc_xsthd", "th_xsrq", "gl_djh", "jxc_xsthsp"},
    {"jxc_kcdbd", "db_dbrq", "gl_djh", "jxc_dbsp"},
    {"jxc_bsd", "bs_bsrq", "gl_djh", "jxc_bssp"},
    {"jxc_byd", "by_byrq", "gl_djh", "jxc_bysp"},
};

// The condition holds two positional placeholders, so a statement that uses it needs
// yearBounds(year) as its parameters.
QString inYear(const BillKind& k) {
    return QStringLiteral("%1>=? and %1<?").arg(QLatin1String(k.date));
}

// Count of the year's headers and the sum of one header column (sumColumn may be empty).
std::pair<int, double> headerFigures(const BillKind& k, int year, const QString& sum) {
    // Without a sum column the select contains sum(0), so one statement serves both uses. The
    // coalesce is needed because SQL gives null, not 0, for a sum over no rows.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select count(*),coalesce(sum(%1),0) from %2 where %3")
            .arg(sum.isEmpty() ? QStringLiteral("0") : sum, QLatin1String(k.header), inYear(k)),
        yearBounds(year));
    std::pair<int, double> r{0, 0};
    if (q.next()) r = {q.value(0).toInt(), q.value(1).toDouble()};
    q.finish();
    return r;
}

// Sums of line columns over the lines of the year's headers.
QList<double> lineSums(const BillKind& k, int year, const QStringList& columns) {
    QStringList sums;
    for (const QString& c : columns) sums << QStringLiteral("coalesce(sum(%1),0)").arg(c);
    // Lines are found through the number of their header, since only the header's date decides the
    // year. For losses the text becomes "select coalesce(sum(bs_sl),0),coalesce(sum(bs_zje),0)
    // from jxc_bssp where gl_djh in (select gl_djh from jxc_bsd where ...)", and the results keep
    // the order of the columns passed in.
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select %1 from %2 where %3 in (select %3 from %4 where %5)")
                       .arg(sums.join(QLatin1Char(',')), QLatin1String(k.lines),
                            QLatin1String(k.key), QLatin1String(k.header), inYear(k)),
                   yearBounds(year));
    // The list is filled with zeros at full length first, so callers can index it even when no row
    // comes back.
    QList<double> r(columns.size(), 0.0);
    if (q.next())
        for (int i = 0; i < columns.size(); ++i) r[i] = q.value(i).toDouble();
    q.finish();
    return r;
}

}  // namespace

YearTotals ComputeYearTotals(int year) {
    YearTotals t;
    auto [cgds, cgje] = headerFigures(kKinds[0], year, QStringLiteral("j_yfje"));
    auto [cgthds, cgthje] = headerFigures(kKinds[1], year, QStringLiteral("th_yfje"));
    auto [xsds, xsje] = headerFigures(kKinds[2], year, QStringLiteral("ls_yfje"));
    auto [xsthds, xsthje] = headerFigures(kKinds[3], year, QStringLiteral("th_yfje"));
    t.cgds = cgds;
    t.cgje = RoundMoney(cgje);
    t.cgthds = cgthds;
    // Return amounts change sign here: a header sum of -120 is kept as 120, and OpenNzjsList then
    // subtracts it, so receipts of 1000 show as 880 net. The return quantities below keep their
    // sign and are subtracted in the same way.
    t.cgthje = RoundMoney(-cgthje);
    t.xsds = xsds;
    t.xsje = RoundMoney(xsje);
    t.xsthds = xsthds;
    t.xsthje = RoundMoney(-xsthje);
    t.cgsl = RoundMoney(lineSums(kKinds[0], year, {QStringLiteral("jh_sl")})[0]);
    t.cgthsl = RoundMoney(lineSums(kKinds[1], year, {QStringLiteral("th_sl")})[0]);
    t.xssl = RoundMoney(lineSums(kKinds[2], year, {QStringLiteral("ls_sl")})[0]);
    t.xsthsl = RoundMoney(lineSums(kKinds[3], year, {QStringLiteral("th_sl")})[0]);
    t.dbds = headerFigures(kKinds[4], year, {}).first;
    t.dbsl = RoundMoney(lineSums(kKinds[4], year, {QStringLiteral("db_sl")})[0]);
    t.bsds = headerFigures(kKinds[5], year, {}).first;
    const QList<double> bs =
        lineSums(kKinds[5], year, {QStringLiteral("bs_sl"), QStringLiteral("bs_zje")});
    t.bssl = RoundMoney(bs[0]);
    t.bsje = RoundMoney(bs[1]);
    t.byds = headerFigures(kKinds[6], year, {}).first;
    const QList<double> by =
        lineSums(kKinds[6], year, {QStringLiteral("by_sl"), QStringLiteral("by_zje")});
    t.bysl = RoundMoney(by[0]);
    t.byje = RoundMoney(by[1]);
    return t;
}

// Each entry carries the same condition and bounds as the header deletion in SettleYear, so the
// shift check judges the bills that will go. Line tables and jxc_goodslist are not listed.
std::vector<DeletedRows> YearDeletedRows(int year) {
    std::vector<DeletedRows> deleted;
    for (const BillKind& k : kKinds)
        deleted.push_back({QLatin1String(k.header), inYear(k), yearBounds(year)});
    return deleted;
}

QString SettlementPeriodText(int year) {
    const QString y = QString::number(year);
    return y + QStringLiteral("-01-01至") + y + QStringLiteral("-12-31");
}

QString SettleYear(int year, const QDate& today) {
    if (!IsAdministrator()) return kAdministratorOnly;
    const QString y = QString::number(year);
    // Declared outside the lambda because a return in there leaves only the long step. The text
    // carries the reason out, and the uncommitted transaction ends with the lambda.
    QString refusal;
    RunLongStep(LongStep::WritesBooks, [&] {
        Transaction tx;
        if (!GetFirstValue(QStringLiteral("select id from jxc_nj where nj_year=? limit 1"), {y})
                 .isEmpty()) {
            refusal = y + QStringLiteral("年已经结算过了，不能重复结算！");
            return;
        }
        // A shift not yet handed over keeps its figures: a settlement that would change
        // one is refused before anything is deleted, and undone should the figures differ
        // all the same.
        if (const QStringList touched = ShiftsTouchedBy(YearDeletedRows(year));
            !touched.isEmpty()) {
            refusal = OpenShiftRefusal(touched, QStringLiteral("结算"));
            return;
        }
        // Taken before the first write, as the state that ChangedShifts compares with after the
        // deletions.
        const std::vector<ShiftFigures> open = OpenShifts();
        const YearTotals t = ComputeYearTotals(year);
        // nj_xssl keeps the exact sum (a fractional quantity stays as it is).
        ExecSql(
            QStringLiteral(
                "insert into jxc_nj (nj_jsrq,nj_year,nj_cgds,nj_cgthds,nj_cgsl,nj_cgje,nj_cgthsl,"
                "nj_cgthje,nj_xsds,nj_xsthds,nj_xssl,nj_xsje,nj_xsthsl,nj_xsthje,nj_dbds,nj_dbsl,"
                "nj_bsds,nj_byds,nj_bssl,nj_bsje,nj_bysl,nj_byje) values "
                "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {today.toString(QStringLiteral("yyyy-MM-dd")),
             y,
             t.cgds,
             t.cgthds,
             t.cgsl,
             t.cgje,
             t.cgthsl,
             t.cgthje,
             t.xsds,
             t.xsthds,
             t.xssl,
             t.xsje,
             t.xsthsl,
             t.xsthje,
             t.dbds,
             t.dbsl,
             t.bsds,
             t.byds,
             t.bssl,
             t.bsje,
             t.bysl,
             t.byje});
        // Lines go before their headers: the subselect finds them through the header rows, so with
        // the headers gone first it would match nothing and the lines would stay behind.
        for (const BillKind& k : kKinds) {
            ExecSql(QStringLiteral("delete from %1 where %2 in (select %2 from %3 where %4)")
                        .arg(QLatin1String(k.lines), QLatin1String(k.key), QLatin1String(k.header),
                             inYear(k)),
                    yearBounds(year));
            ExecSql(
                QStringLiteral("delete from %1 where %2").arg(QLatin1String(k.header), inYear(k)),
                yearBounds(year));
        }
        // Movement rows are chosen by their own date gl_kdrq, not through a bill number.
        ExecSql(QStringLiteral("delete from jxc_goodslist where gl_kdrq>=? and gl_kdrq<?"),
                yearBounds(year));
        if (const QStringList changed = ChangedShifts(open); !changed.isEmpty()) {
            refusal = OpenShiftRefusal(changed, QStringLiteral("结算"));
            return;  // rolled back with the guard
        }
        WriteLog(QStringLiteral("年终结算：") + y);
        tx.commit();
    });
    return refusal;
}

// Net figures are computed in the select, while the table keeps gross and return figures apart.
// The order follows id, so a 2022 settled after 2023 stands above it.
void OpenNzjsList() {
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Nzjs"),
        QStringLiteral("select id,nj_year,nj_jsrq,nj_cgds,nj_cgthds,nj_cgsl-nj_cgthsl as cgsl,"
                       "nj_cgje-nj_cgthje as cgje,nj_xsds,nj_xsthds,nj_xssl-nj_xsthsl as xssl,"
                       "nj_xsje-nj_xsthje as xsje,nj_dbds,nj_dbsl,nj_bsds,nj_byds,nj_bssl,"
                       "nj_bsje,nj_bysl,nj_byje from jxc_nj order by id desc"));
}

}  // namespace jxc
