// Read speed of the account windows on years of data: an account set with 1,000 suppliers
// and 1,000 customers and about two million bill, return and payment rows over five years
// (2020-2024), with a sales or return line and a movement row for every sale, customer
// return, receipt and purchase return, on 5,000 goods of five per supplier.
//
// The file is measured as users have it: the generator gathers no statistics (no ANALYZE,
// no sqlite_stat1), so the plans are the ones SQLite makes without them. Run with
// --statistics to ANALYZE the set after building it and measure the same with statistics.
//
// Measured: the summary of every partner, of one customer type in one region, and of a
// search text (target 100 ms each). The summary reads the per-partner totals the triggers
// keep (jxc_wlhz), one indexed look-up per partner and table, not the bill rows. Beside it,
// for reference, the same figures summed over every row as the summary read them before
// (*SummingRows).
//
// Also measured, for one partner over all time (target 50 ms each): the customer's account
// (tab 4 of the customer account window), money received (tab 5) and event log (tab 7),
// the goods the customer bought, the months of its sales and its sales list (tab 2; for
// reference, the goods, list and months as the statements read them before,
// *MatchingEveryNumber, *ScanningThePeriod, *LedByEveryCustomer), its returns list (tab 3);
// the supplier's account
// (tab 4 of the supplier account window, whose statement is built from counts it reads
// first: the build is timed with the query), payments (tab 5), supplied goods and the supply
// list (tab 2). Each reads the partner first and then its rows by the partner-and-date
// indexes; the lists searching the name a movement row stored find the partner codes among
// the kept pairs of code and stored name (jxc_wlmc).
//
// Run by hand (Release build): bin/zmhz_bench [--statistics] (--benchmark_filter=... to pick
// one). The query plans are printed once before the runs.

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "datamodule.h"
#include "seeds.h"
#include "wlzwghs_tabs_logic.h"
#include "wlzwkh_tabs_logic.h"
#include "zmhz_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kDays = 1827;      // 2020-01-01 to 2024-12-31
constexpr int kPartners = 1000;  // of each kind
// About two million bill, return and payment rows; JXC_BENCH_ROWS sets another number (a
// smaller set on a busy machine).
const int kRows = [] {
    const int n = qEnvironmentVariableIntValue("JXC_BENCH_ROWS");
    return n > 0 ? n : 2000000;
}();
constexpr int kGoods = 5000;  // goods item i's main supplier is supplier i % kPartners

// The one customer and the one supplier of the single-partner figures (each name matches
// no other partner), and a period that holds every row.
const QString kCustomer = QStringLiteral("客户999");
const QString kSupplier = QStringLiteral("供货商999");
const QString kAllFrom = QStringLiteral("2000-01-01");
const QString kAllTo = QStringLiteral("2099-12-31");

// Whether the set is analysed after it is built (--statistics).
bool& withStatistics() {
    static bool on = false;
    return on;
}

void fill(const QString& insertSelect, int count) {
    ExecSql(QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                           "i+1<?) ") +
                insertSelect,
            {count});
}

class Accounts {
public:
    Accounts() {
        QElapsedTimer timer;
        timer.start();
        Transaction tx;
        test::seed::SeedPostingMasterData(QStringLiteral("张三"));
        ExecSql(QStringLiteral(
            "insert into jxc_zone (z_sn,z_name) values ('01','北区'),('02','南区')"));
        ExecSql(QStringLiteral(
            "insert into jxc_khtype (kt_sn,kt_name) values ('91','批发'),('92','零售')"));
        fill(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,"
                            "ghs_forbid,gt_name,z_name) select 200000+i,'供货商'||i,'GHS'||i,0,0,"
                            "i%50=0,'','北区' from n"),
             kPartners);
        fill(
            QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_forbid,"
                           "kt_name,z_name) select 200000+i,'客户'||i,'KH'||i,0,0,i%50=0,"
                           "iif(i%2,'批发','零售'),iif(i%3,'北区','南区') from n"),
            kPartners);
        const QString date = QStringLiteral("date('2020-01-01','+'||((i*37)%") +
                             QString::number(kDays) + QStringLiteral(")||' days')");
        const QString partner =
            QStringLiteral("200000+((i*7919)%") + QString::number(kPartners) + QLatin1Char(')');
        // Per thousand rows: sales 600, customer returns 30, collections 100, receipts 200,
        // purchase returns 20, payments 50.
        const auto rows = [](int perMille) { return kRows / 1000 * perMille; };
        fill(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_qk,u_sn,"
            "a_name) select 'XS'||i," +
                partner + ",'100001'," + date + ",100+i%50,80+i%50,i%3,0,'100002','admin' from n",
            rows(600));
        fill(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,th_qk,u_sn,a_name) "
            "select 'XT'||i," +
                partner + ",'100001'," + date + ",-20,-10,0,'100002','admin' from n",
            rows(30));
        fill(
            "insert into jxc_khfk (kf_sn,kh_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,gl_djh,a_name) "
            "select 'KF'||i," +
                partner + "," + date + ",'现金',i%7,30,'','admin' from n",
            rows(100));
        fill(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_yhje,j_qk,u_sn,a_name) "
            "select 'CJ'||i," +
                partner + ",'100001'," + date + ",200+i%40,150+i%40,i%2,0,'100002','admin' from n",
            rows(200));
        fill(
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,a_name) "
            "select 'CT'||i," +
                partner + ",'100001'," + date + ",-30,-30,'100002','admin' from n",
            rows(20));
        fill(
            "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,gl_djh,a_name) "
            "select 'GF'||i," +
                partner + "," + date + ",'现金',i%5,40,'','admin' from n",
            rows(50));
        fill(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                            "g_jj,g_sj,g_kc,ghs_sn) select 20000000+i,'商品'||i,'SP'||i,'袋',"
                            "'','',5,7,0,200000+i%") +
                 QString::number(kPartners) + QStringLiteral(" from n"),
             kGoods);
        // The goods item of bill i (lines and movement rows use the same one).
        const QString item = QStringLiteral("(i*31)%") + QString::number(kGoods);
        const QString goods = QStringLiteral("20000000+") + item;
        const QString itemSupplier =
            QStringLiteral("200000+(") + item + QStringLiteral(")%") + QString::number(kPartners);
        fill(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,ls_zhje,"
            "ghs_sn) select 'XS'||i," +
                goods + ",(100+i%50)/2.0,2,100+i%50,'admin',1,100+i%50," + itemSupplier + " from n",
            rows(600));
        fill(
            "insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name,th_dzl,th_zhje) "
            "select 'XT'||i," +
                goods + ",20,1,20,'admin',1,20 from n",
            rows(30));
        // Movement rows: sales and customer returns under the customer, receipts and
        // purchase returns under the supplier; returns carry negative figures.
        // Each row stores its partner's name as the postings do.
        const auto movements = [&](const char* flag, const char* number, const char* sign,
                                   const char* amount, const char* name, int count) {
            fill(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,"
                                "dw_name,gl_dj,gl_sl,gl_zje,gl_lr,a_name,ck_sn,ghs_sn,ghs_name) "
                                "select '%1','%2'||i,%3,%4,'商品'||(%5),'袋',%6/2.0,%7 2,%7(%6),"
                                "%7 10,'admin','100001',%8,'%9'||(%8-200000) from n")
                     .arg(QLatin1String(flag), QLatin1String(number), date, goods, item,
                          QLatin1String(amount), QLatin1String(sign), partner,
                          QString::fromUtf8(name)),
                 count);
        };
        movements("xs", "XS", "", "100+i%50", "客户", rows(600));
        movements("xt", "XT", "-", "20", "客户", rows(30));
        movements("cj", "CJ", "", "200+i%40", "供货商", rows(200));
        movements("ct", "CT", "-", "30", "供货商", rows(20));
        tx.commit();
        if (withStatistics()) ExecSql(QStringLiteral("analyze"));
        ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        rows_ = GetFirstValue(
                    QStringLiteral("select (select count(*) from jxc_lsxsd)+(select count(*) from "
                                   "jxc_xsthd)+(select count(*) from jxc_khfk)+(select count(*) "
                                   "from jxc_jhd)+(select count(*) from jxc_thd)+(select count(*) "
                                   "from jxc_ghsfk)"))
                    .toDouble();
        const double lines =
            GetFirstValue(QStringLiteral("select (select count(*) from jxc_lsxssp)+(select "
                                         "count(*) from jxc_xsthsp)+(select count(*) from "
                                         "jxc_goodslist)"))
                .toDouble();
        std::fprintf(stderr,
                     "account set of %.0f bill, return and payment rows and %.0f line and "
                     "movement rows built in %lld ms\n",
                     rows_, lines, static_cast<long long>(timer.elapsed()));
    }
    double rows() const { return rows_; }

private:
    BenchAccountSet set_;
    double rows_ = 0;
};

Accounts& accounts() {
    if (!HeldSet<Accounts>()) HeldSet<Accounts>() = std::make_unique<Accounts>();
    return *HeldSet<Accounts>();
}

void printPlan(const char* what, const QString& sql, const Params& p) {
    QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
    std::fprintf(stderr, "plan of %s:\n", what);
    while (q.next())
        std::fprintf(stderr, "  %d %d %s\n", q.value(0).toInt(), q.value(1).toInt(),
                     q.value(3).toString().toUtf8().constData());
    q.finish();
}

void printPlan(const char* what, const ZmhzFilter& f) {
    Params p;
    const QString sql = ZmhzSql(f, &p);
    printPlan(what, sql, p);
}

void run(benchmark::State& state, const ZmhzFilter& f) {
    Accounts& a = accounts();
    Params p;
    const QString sql = ZmhzSql(f, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    state.counters["account_rows"] = a.rows();
    state.counters["rows"] = rows;
}

ZmhzFilter everyone() {
    ZmhzFilter f;
    f.showBarred = true;
    return f;
}

void BM_SummaryAllPartners(benchmark::State& state) {
    run(state, everyone());
}

void BM_SummaryCustomerType(benchmark::State& state) {
    ZmhzFilter f;
    f.node = ZmhzNode::Type;
    f.typeName = QStringLiteral("批发");
    f.region = QStringLiteral("北区");
    run(state, f);
}

void BM_SummarySearchText(benchmark::State& state) {
    ZmhzFilter f = everyone();
    f.text = QStringLiteral("客户12");
    run(state, f);
}

// A statement of one partner's rows over all time, built once and read in full.
void runStatement(benchmark::State& state, const QString& sql, const Params& p) {
    Accounts& a = accounts();
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    state.counters["account_rows"] = a.rows();
    state.counters["rows"] = rows;
}

// The reference the kept totals are measured against: the summary as it read before,
// each bill, return and payment table summed per partner on every opening (restricted to
// the listed partners' rows when `where` narrows them), the partners joined to the sums.
QString summedFromRows(const char* partner, const char* key, const char* prefix, const char* bill,
                       const char* bp, const char* ret, const char* pay, const char* pp,
                       const QString& where) {
    const QString k = QLatin1String(key);
    const QString only = where.isEmpty()
                             ? QString()
                             : QStringLiteral(" where %1 in (select a.%1 from %2 a where %3)")
                                   .arg(k, QLatin1String(partner), where);
    return QStringLiteral(
               "select a.%1,a.%2_name,round(coalesce(b.yf,0)+coalesce(c.yf,0),4),"
               "round(coalesce(b.sf,0)+coalesce(c.sf,0)+coalesce(d.sf,0),4),"
               "round(coalesce(b.yh,0),4) from %3 a "
               "left join (select %1,total(%4_yfje)+total(%4_yhje) as yf,total(%4_sfje) as sf,"
               "total(%4_yhje) as yh from %5%9 group by %1) b on b.%1=a.%1 "
               "left join (select %1,total(th_yfje) as yf,total(th_sfje) as sf from %6%9 "
               "group by %1) c on c.%1=a.%1 "
               "left join (select %1,total(%7_fkje) as sf from %8%9 group by %1) d "
               "on d.%1=a.%1")
               .arg(k, QLatin1String(prefix), QLatin1String(partner), QLatin1String(bp),
                    QLatin1String(bill), QLatin1String(ret), QLatin1String(pp), QLatin1String(pay),
                    only) +
           (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
}

void BM_SummaryAllPartnersSummingRows(benchmark::State& state) {
    const QString sql = summedFromRows("jxc_ghsxx", "ghs_sn", "ghs", "jxc_jhd", "j", "jxc_thd",
                                       "jxc_ghsfk", "gf", {}) +
                        QStringLiteral(" union all ") +
                        summedFromRows("jxc_khxx", "kh_sn", "kh", "jxc_lsxsd", "ls", "jxc_xsthd",
                                       "jxc_khfk", "kf", {});
    runStatement(state, sql, {});
}

void BM_SummaryCustomerTypeSummingRows(benchmark::State& state) {
    runStatement(state,
                 summedFromRows("jxc_khxx", "kh_sn", "kh", "jxc_lsxsd", "ls", "jxc_xsthd",
                                "jxc_khfk", "kf", QStringLiteral("a.kt_name=? and a.z_name=?")),
                 {QStringLiteral("批发"), QStringLiteral("北区"), QStringLiteral("批发"),
                  QStringLiteral("北区"), QStringLiteral("批发"), QStringLiteral("北区"),
                  QStringLiteral("批发"), QStringLiteral("北区")});
}

// A tab's statement of one partner typed into its box (no partner taken from the list),
// over all time, built once and read in full.
using TabSql = QString (*)(const QString&, const QString&, const QString&, Params*, const QString&);
void runTab(benchmark::State& state, TabSql build, const QString& partner) {
    Params p;
    const QString sql = build(partner, kAllFrom, kAllTo, &p, QString());
    runStatement(state, sql, p);
}

void BM_CustomerAccountOneCustomer(benchmark::State& state) {
    runTab(state, CustomerAccountTab4Sql, kCustomer);
}
void BM_CustomerCollectionsOneCustomer(benchmark::State& state) {
    runTab(state, CustomerCollectionsSql, kCustomer);
}
void BM_CustomerEventsOneCustomer(benchmark::State& state) {
    runTab(state, CustomerEventsSql, kCustomer);
}
void BM_CustomerGoodsOneCustomer(benchmark::State& state) {
    runTab(state, CustomerGoodsSummarySql, kCustomer);
}
void BM_CustomerMonthsOneCustomer(benchmark::State& state) {
    runTab(state, CustomerMonthlySalesSql, kCustomer);
}
// For reference: the goods the customer bought as the statement read them before, the bill
// number matched on every customer's rows of the period.
void BM_CustomerGoodsMatchingEveryNumber(benchmark::State& state) {
    Params p;
    const QString like = ContainsPattern(kCustomer);
    p = {kAllFrom, kAllTo, like, like, like};
    runStatement(
        state,
        QStringLiteral("select a.g_sn,b.sl,b.zje from (select c.g_sn,round(sum(c.gl_sl),4) as sl,"
                       "round(sum(c.gl_zje),4) as zje from jxc_khxx e cross join jxc_goodslist c "
                       "on c.ghs_sn=e.kh_sn where +c.gl_flag in ('xs','xt') and c.gl_kdrq>=? and "
                       "c.gl_kdrq<=? and (c.gl_djh like ? or e.kh_name like ? or e.kh_jm like ?) "
                       "group by c.g_sn) b join jxc_goods a on a.g_sn=b.g_sn order by a.id"),
        p);
}
void BM_CustomerSalesListOneCustomer(benchmark::State& state) {
    runTab(state, CustomerSalesListSql, kCustomer);
}
void BM_CustomerReturnListOneCustomer(benchmark::State& state) {
    runTab(state, CustomerReturnListSql, kCustomer);
}
void BM_SupplierSupplyListOneSupplier(benchmark::State& state) {
    runTab(state, SupplierSupplyListSql, kSupplier);
}
// For reference: the sales list and the months as they read the rows before, every row of
// the period tested for the stored name.
void BM_CustomerSalesListScanningThePeriod(benchmark::State& state) {
    const QString like = ContainsPattern(kCustomer);
    runStatement(
        state,
        QStringLiteral("select a.*,round(a.gl_zje-a.gl_sl*b.g_jj,4) as lr,c.gl_djh2,c.ls_note "
                       "from jxc_goodslist a join jxc_goods b on a.g_sn=b.g_sn join jxc_lsxsd c "
                       "on a.gl_djh=c.gl_djh where a.gl_kdrq>=? and a.gl_kdrq<=? and "
                       "(a.gl_djh like ? or a.ghs_name like ?) order by a.id+0"),
        {kAllFrom, kAllTo, like, like});
}
void BM_CustomerMonthsLedByEveryCustomer(benchmark::State& state) {
    const QString like = ContainsPattern(kCustomer);
    runStatement(
        state,
        QStringLiteral("select round(sum(a.gl_sl),4) as xssl,substr(a.gl_kdrq,1,7) as kdrq "
                       "from jxc_khxx b cross join jxc_goodslist a on a.ghs_sn=b.kh_sn where "
                       "+a.gl_flag='xs' and a.gl_kdrq>=? and a.gl_kdrq<=? and (a.ghs_name like ? "
                       "or b.kh_jm like ?) group by kdrq order by kdrq desc"),
        {kAllFrom, kAllTo, like, like});
}
void BM_SupplierPaymentsOneSupplier(benchmark::State& state) {
    runTab(state, SupplierPaymentsSql, kSupplier);
}
void BM_SupplierSupplyOneSupplier(benchmark::State& state) {
    runTab(state, SupplierSupplySummarySql, kSupplier);
}

// The statement is built inside the loop: building it reads the counts that choose the
// way to the sales totals.
void BM_SupplierAccountOneSupplier(benchmark::State& state) {
    Accounts& a = accounts();
    int rows = 0;
    for (auto _ : state) {
        Params p;
        const QString sql = SupplierAccountTab4Sql(kSupplier, kAllFrom, kAllTo, &p);
        rows = ReadAll(sql, p);
    }
    state.counters["account_rows"] = a.rows();
    state.counters["rows"] = rows;
}

BENCHMARK(BM_SummaryAllPartners)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryCustomerType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarySearchText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryAllPartnersSummingRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryCustomerTypeSummingRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerAccountOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerCollectionsOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierAccountOneSupplier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerEventsOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerGoodsOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerMonthsOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerGoodsMatchingEveryNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSalesListOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSalesListScanningThePeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerMonthsLedByEveryCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerReturnListOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierSupplyListOneSupplier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierPaymentsOneSupplier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplierSupplyOneSupplier)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    withStatistics() = jxc::bench::TakeOption(argc, argv, "--statistics");
    qAddPostRoutine([] { HeldSet<Accounts>().reset(); });
    QCoreApplication app(argc, argv);
    accounts();
    printPlan("the summary of all partners", everyone());
    ZmhzFilter searched = everyone();
    searched.text = QStringLiteral("客户12");
    printPlan("the summary of a search text", searched);
    Params p;
    QString sql = CustomerAccountTab4Sql(kCustomer, kAllFrom, kAllTo, &p);
    printPlan("the account of one customer", sql, p);
    sql = SupplierAccountTab4Sql(kSupplier, kAllFrom, kAllTo, &p);
    printPlan("the account of one supplier", sql, p);
    sql = CustomerCollectionsSql(kCustomer, kAllFrom, kAllTo, &p);
    printPlan("the money received from one customer", sql, p);
    sql = CustomerEventsSql(kCustomer, kAllFrom, kAllTo, &p);
    printPlan("the event log of one customer", sql, p);
    std::fprintf(stderr, "statistics: %s\n", withStatistics() ? "gathered (ANALYZE)" : "none");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
