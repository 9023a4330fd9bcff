#include "yyfx_logic.h"

#include <QSqlQuery>

namespace jxc {

namespace {

// A bill kind as the overview reads it: the header with its number, date and warehouse
// columns, the line table joined on the number, the summed line columns and the header's
// payable and paid columns (empty where the kind has none).
struct OverviewKind {
    const char *header, *no, *date, *warehouse;
    const char *lines, *lineNo, *qty, *amount;
    const char *due, *paid;
};

const OverviewKind kReceipts{"jxc_jhd", "j_sn",  "j_jhrq", "ck_sn",  "jxc_jhsp",
                             "j_sn",    "jh_sl", "jh_zje", "j_yfje", "j_sfje"};
const OverviewKind kPurchaseReturns{"jxc_thd", "gl_djh", "th_thrq", "ck_sn",   "jxc_thsp",
                                    "gl_djh",  "th_sl",  "th_zje",  "th_yfje", "th_sfje"};
const OverviewKind kSales{"jxc_lsxsd", "gl_djh", "ls_xsrq", "ck_sn",   "jxc_lsxssp",
                          "gl_djh",    "ls_sl",  "ls_zje",  "ls_yfje", "ls_sfje"};
const OverviewKind kCustomerReturns{"jxc_xsthd", "gl_djh", "th_xsrq", "ck_sn",   "jxc_xsthsp",
                                    "gl_djh",    "th_sl",  "th_zje",  "th_yfje", "th_sfje"};
const OverviewKind kTransfersOut{"jxc_kcdbd", "gl_djh", "db_dbrq", "ck_out", "jxc_dbsp",
                                 "gl_djh",    "db_sl",  nullptr,   nullptr,  nullptr};
const OverviewKind kTransfersIn{"jxc_kcdbd", "gl_djh", "db_dbrq", "ck_in", "jxc_dbsp",
                                "gl_djh",    "db_sl",  nullptr,   nullptr, nullptr};
const OverviewKind kLosses{"jxc_bsd", "gl_djh", "bs_bsrq", "ck_sn", "jxc_bssp",
                           "gl_djh",  "bs_sl",  "bs_zje",  nullptr, nullptr};
const OverviewKind kOverflows{"jxc_byd", "gl_djh", "by_byrq", "ck_sn", "jxc_bysp",
                              "gl_djh",  "by_sl",  "by_zje",  nullptr, nullptr};

// The headers of the period (and warehouse) as "a": the date condition drives the read
// through the date index; the warehouse test is kept off its own index ("+"), which on a
// file of one warehouse would read every bill.
QString headerWhere(const OverviewKind& k, const YyfxInput& in, Params* p) {
    QString where = QStringLiteral(" where a.%1>=? and a.%1<=?").arg(QLatin1String(k.date));
    *p << in.period.from << in.period.to;
    if (!in.allWarehouses()) {
        where += QStringLiteral(" and +a.%1=?").arg(QLatin1String(k.warehouse));
        *p << in.warehouse;
    }
    return where;
}

// The numbers of a statement's one row (0 for a null).
QList<double> firstRow(const QString& sql, const Params& p, int columns) {
    QList<double> out(columns, 0.0);
    QSqlQuery& q = OpenSelect(sql, p);
    if (q.next())
        for (int c = 0; c < columns; ++c) out[c] = q.value(c).toDouble();
    q.finish();
    return out;
}

// Count of the headers, and their payable and paid sums when the kind has them.
YyfxStatement headerStatement(const OverviewKind& k, const YyfxInput& in) {
    YyfxStatement st;
    st.sql = QStringLiteral("select count(*)");
    if (k.due)
        st.sql += QStringLiteral(",coalesce(sum(a.%1),0),coalesce(sum(a.%2),0)")
                      .arg(QLatin1String(k.due), QLatin1String(k.paid));
    st.sql +=
        QStringLiteral(" from %1 a").arg(QLatin1String(k.header)) + headerWhere(k, in, &st.params);
    return st;
}
QList<double> headerFigures(const OverviewKind& k, const YyfxInput& in) {
    const YyfxStatement st = headerStatement(k, in);
    QList<double> r = firstRow(st.sql, st.params, k.due ? 3 : 1);
    while (r.size() < 3) r << 0.0;
    return r;
}

// Sums of the line quantity (and amount) of those headers.
YyfxStatement lineStatement(const OverviewKind& k, const YyfxInput& in) {
    YyfxStatement st;
    st.sql = QStringLiteral("select coalesce(sum(b.%1),0)").arg(QLatin1String(k.qty));
    if (k.amount) st.sql += QStringLiteral(",coalesce(sum(b.%1),0)").arg(QLatin1String(k.amount));
    st.sql += QStringLiteral(" from %1 a join %2 b on b.%3=a.%4")
                  .arg(QLatin1String(k.header), QLatin1String(k.lines), QLatin1String(k.lineNo),
                       QLatin1String(k.no)) +
              headerWhere(k, in, &st.params);
    return st;
}
QList<double> lineFigures(const OverviewKind& k, const YyfxInput& in) {
    const YyfxStatement st = lineStatement(k, in);
    QList<double> r = firstRow(st.sql, st.params, k.amount ? 2 : 1);
    while (r.size() < 2) r << 0.0;
    return r;
}

YyfxStatement stockStatement(const QString& warehouse) {
    YyfxStatement st;
    QString where;
    if (!warehouse.isEmpty() && warehouse != QLatin1String("-1")) {
        where = QStringLiteral(" where ck_sn=?");
        st.params << warehouse;
    }
    // The unit cost as the statement has always computed it: the average of the rows plus
    // 0.0005, rounded to cents by the database; the preset purchase price without stock.
    st.sql = QStringLiteral(
                 "select coalesce(sum(a.kcsl),0),coalesce(sum(iif(a.kcsl>0,"
                 "round(a.kcje/a.kcsl+0.0005,2),coalesce(b.g_jj,0))*a.kcsl),0) from (select g_sn,"
                 "sum(coalesce(kc_sl,0)) as kcsl,sum(coalesce(kc_sl,0)*coalesce(kc_cbj,0)) as kcje "
                 "from jxc_kcsp") +
             where +
             QStringLiteral(
                 " group by g_sn) a join jxc_goods b on b.g_sn=a.g_sn where coalesce(b.g_jy,0)=0 "
                 "and b.g_sn<>'00000000'");
    return st;
}

// Payments and collections of the period (no warehouse). A payment row of 0 allocated
// (an opening payable, a settlement from the prepayment) is no payment.
YyfxStatement paymentStatement(const YyfxInput& in) {
    return {QStringLiteral("select count(*),coalesce(sum(gf_fkje),0) from jxc_ghsfk where "
                           "gf_fkrq>=? and gf_fkrq<=? and coalesce(gf_je,0)<>0"),
            {in.period.from, in.period.to}};
}
YyfxStatement collectionStatement(const YyfxInput& in) {
    return {QStringLiteral("select count(*),coalesce(sum(kf_fkje),0) from jxc_khfk where "
                           "kf_fkrq>=? and kf_fkrq<=?"),
            {in.period.from, in.period.to}};
}

// Amount, profit and margin of the sales and customer returns' movement rows.
YyfxStatement salesStatement(const YyfxInput& in) {
    YyfxStatement st;
    st.params << in.period.from << in.period.to;
    st.sql = QStringLiteral("select coalesce(sum(a.gl_zje),0),coalesce(sum(a.gl_lr),0),") +
             StatMargin(QStringLiteral("coalesce(sum(a.gl_lr),0)"),
                        QStringLiteral("coalesce(sum(a.gl_zje),0)")) +
             QStringLiteral(" from ") + StatMovementRows() +
             QStringLiteral(" where a.gl_flag in ('xs','xt') and a.gl_kdrq>=? and a.gl_kdrq<=?");
    if (!in.allWarehouses()) {
        st.sql += QStringLiteral(" and a.ck_sn=?");
        st.params << in.warehouse;
    }
    return st;
}

}  // namespace

void YyfxStockFigures(const QString& warehouse, double* quantity, double* value) {
    const YyfxStatement st = stockStatement(warehouse);
    const QList<double> r = firstRow(st.sql, st.params, 2);
    *quantity = r[0];
    *value = r[1];
}

QList<YyfxStatement> YyfxOverviewStatements(const YyfxInput& in) {
    QList<YyfxStatement> out;
    for (const OverviewKind* k : {&kReceipts, &kPurchaseReturns, &kSales, &kCustomerReturns,
                                  &kTransfersOut, &kTransfersIn, &kLosses, &kOverflows})
        out << headerStatement(*k, in) << lineStatement(*k, in);
    out << stockStatement(in.warehouse) << paymentStatement(in) << collectionStatement(in)
        << salesStatement(in);
    return out;
}

YyfxFigures ComputeYyfxFigures(const YyfxInput& in) {
    YyfxFigures f;
    QList<double> h = headerFigures(kReceipts, in);
    f.cgds = int(h[0]);
    const double receiptsDue = h[1], receiptsPaid = h[2];
    QList<double> l = lineFigures(kReceipts, in);
    f.cgsl = l[0];
    f.cgje = l[1];

    h = headerFigures(kPurchaseReturns, in);
    f.cgthds = int(h[0]);
    const double returnsDue = h[1], returnsPaid = h[2];
    l = lineFigures(kPurchaseReturns, in);
    f.cgthsl = l[0];
    f.cgthje = l[1];

    h = headerFigures(kSales, in);
    f.xsds = int(h[0]);
    const double salesDue = h[1], salesPaid = h[2];
    l = lineFigures(kSales, in);
    f.xssl = l[0];
    f.xsje = l[1];

    h = headerFigures(kCustomerReturns, in);
    f.xsthds = int(h[0]);
    const double custReturnsDue = h[1], custReturnsPaid = h[2];
    l = lineFigures(kCustomerReturns, in);
    f.xsthsl = l[0];
    f.xsthje = l[1];

    // Transfers: those leaving the warehouse counted; with one warehouse chosen, what
    // arrives there is its own figure (with all warehouses every transfer both leaves and
    // arrives, so the two totals are equal).
    f.djzs = int(headerFigures(kTransfersOut, in)[0]);
    f.dczl = lineFigures(kTransfersOut, in)[0];
    f.drzl = in.allWarehouses() ? f.dczl : lineFigures(kTransfersIn, in)[0];

    f.bsds = int(headerFigures(kLosses, in)[0]);
    l = lineFigures(kLosses, in);
    f.bssl = l[0];
    f.bsje = l[1];
    f.byds = int(headerFigures(kOverflows, in)[0]);
    l = lineFigures(kOverflows, in);
    f.bysl = l[0];
    f.byje = l[1];

    YyfxStockFigures(in.warehouse, &f.kczl, &f.kczj);

    const YyfxStatement payments = paymentStatement(in);
    const QList<double> pay = firstRow(payments.sql, payments.params, 2);
    f.ghsds = int(pay[0]);
    f.yfghs = receiptsDue + returnsDue;
    // What was paid to suppliers: on the bills and by the payments of the period.
    f.sfghs = receiptsPaid + returnsPaid + pay[1];
    const YyfxStatement collections = collectionStatement(in);
    const QList<double> col = firstRow(collections.sql, collections.params, 2);
    f.khds = int(col[0]);
    f.yskh = salesDue + custReturnsDue;
    f.sskh = salesPaid + custReturnsPaid + col[1];

    const YyfxStatement salesRows = salesStatement(in);
    const QList<double> sales = firstRow(salesRows.sql, salesRows.params, 3);
    f.xscb = sales[0] - sales[1];
    f.xslr = sales[1];
    f.xsmll = sales[2];
    return f;
}

QList<YyfxText> YyfxFigureTexts(const YyfxFigures& f) {
    const auto count = [](int n) -> QString { return QString::number(n); };
    const auto qty = [](double v) -> QString { return MoneyText(v); };
    const auto money = [](double v) -> QString { return MoneyText(v) + QStringLiteral("元"); };
    return {
        {"cgds", count(f.cgds)},   {"cgsl", qty(f.cgsl)},
        {"cgje", money(f.cgje)},   {"cgthds", count(f.cgthds)},
        {"cgthsl", qty(f.cgthsl)}, {"cgthje", money(f.cgthje)},
        {"cgzsl", qty(f.cgzsl())}, {"cgzje", MoneyText(f.cgzje())},
        {"xsds", count(f.xsds)},   {"xssl", qty(f.xssl)},
        {"xsje", money(f.xsje)},   {"xsthds", count(f.xsthds)},
        {"xsthsl", qty(f.xsthsl)}, {"xsthje", money(f.xsthje)},
        {"xszsl", qty(f.xszsl())}, {"xszje", MoneyText(f.xszje())},
        {"djzs", count(f.djzs)},   {"dczl", qty(f.dczl)},
        {"drzl", qty(f.drzl)},     {"bsds", count(f.bsds)},
        {"bssl", qty(f.bssl)},     {"bsje", money(f.bsje)},
        {"byds", count(f.byds)},   {"bysl", qty(f.bysl)},
        {"byje", money(f.byje)},   {"kczl", qty(f.kczl)},
        {"kczj", money(f.kczj)},   {"ghsds", count(f.ghsds)},
        {"yfghs", money(f.yfghs)}, {"sfghs", money(f.sfghs)},
        {"khds", count(f.khds)},   {"yskh", money(f.yskh)},
        {"sskh", money(f.sskh)},   {"xscb", money(f.xscb)},
        {"xslr", money(f.xslr)},   {"xsmll", MoneyText(f.xsmll) + QStringLiteral("%")},
    };
}

QString YyfxDaySql(const StatPeriod& period, Params* params) {
    *params << period.from << period.to;
    return QStringLiteral("select id,yy_rq,yy_cgsl,yy_cgje,yy_xssl,yy_xsje,yy_xscb,yy_xslr,") +
           StatMargin(QStringLiteral("coalesce(yy_xslr,0)"),
                      QStringLiteral("coalesce(yy_xsje,0)")) +
           QStringLiteral(
               " as lrl from jxc_tempyyfx where yy_rq>=? and yy_rq<=? order by yy_rq desc,id desc");
}

QString YyfxMonthKey(int year, int month) {
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

QString YyfxMonthSql(int year1, int month1, int year2, int month2, Params* params) {
    *params << YyfxMonthKey(year1, month1) << YyfxMonthKey(year2, month2);
    return QStringLiteral(
               "select js_rq,sum(js_sl) as sl,round(sum(js_zje),2) as zje,sum(js_cgsl) as "
               "cgsl,round(sum(js_cgje),2) as cgje,sum(js_xssl) as xssl,round(sum(js_xsje),2) "
               "as xsje,sum(js_xscb) as xscb,round(sum(js_xslr),2) as xslr,") +
           StatMargin(QStringLiteral("round(coalesce(sum(js_xslr),0),2)"),
                      QStringLiteral("round(coalesce(sum(js_xsje),0),2)")) +
           QStringLiteral(
               " as lrl from jxc_kcjs where js_rq>=? and js_rq<=? group by js_rq order by "
               "js_rq desc");
}

}  // namespace jxc
