// Speed of the financial statements on years of data: the shared history of about two
// million movement rows over five years (2020-2024) with their journal rows
// (bench/history_generator.h), and here the bills, returns, collections and payments that
// go with them, 2,000 partners, a few thousand expense and income entries, the monthly
// settlement, stock rows and fixed-asset movements.
//
// Measured (targets): the operating statement for one month beside all time (500 ms, and
// within 1.5x of one grouped pass over the movement rows, measured as the floor); the
// balance sheet on the last day of the history ("today") and five years back, the summary
// of the receivables-and-payables table and each pie (200 ms); one partner's documents over
// all time and the monthly charts of a year (50 ms). The balance sheet in the middle of
// the history is measured too, without a target.
//
// Run by hand (Release build): bin/cwbb_bench [--statistics] (--benchmark_filter=... to pick
// one). The set is measured without statistics, as the program leaves its files; with
// --statistics it is analysed first. The query plans are printed once before the runs.

#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "cwbb_balance_logic.h"
#include "cwbb_charts_logic.h"
#include "cwbb_partners_logic.h"
#include "cwbb_statement_logic.h"
#include "history_generator.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::GatherStatistics;
using jxc::bench::HeldSet;
using jxc::bench::History;
using jxc::bench::ReadAll;

namespace {

// The bills of the movement rows (one bill each), a collection or payment for every
// twentieth bill, the entries, settlement, stock and assets.
void addBooks() {
    Transaction tx;
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,ls_note,"
        "a_name,ls_qk) select gl_djh,ghs_sn,gl_kdrq,gl_zje,iif(id%3=0,0,gl_zje),0,"
        "iif(id%97=0,'999999','100001'),'','admin',0 from jxc_goodslist where gl_flag='xs'");
    ExecSql(
        "insert into jxc_xsthd (gl_djh,kh_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
        "th_qk) select gl_djh,ghs_sn,gl_kdrq,gl_zje,gl_zje,'100001','','admin',0 from "
        "jxc_goodslist where gl_flag='xt'");
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,j_jhrq,j_yfje,j_sfje,j_yhje,u_sn,j_note,a_name,"
        "j_qk) select gl_djh,ghs_sn,gl_kdrq,gl_zje,iif(id%4=0,0,gl_zje),0,'100001','',"
        "'admin',0 from jxc_goodslist where gl_flag='cj'");
    ExecSql(
        "insert into jxc_thd (gl_djh,ghs_sn,th_thrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
        "th_qk) select gl_djh,ghs_sn,gl_kdrq,gl_zje,gl_zje,'100001','','admin',0 from "
        "jxc_goodslist where gl_flag='ct'");
    ExecSql(
        "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,u_sn,a_name) "
        "select 'KF'||id,ls_xsrq,'现金',iif(id%2=0,5,0),10,kh_sn,'100001','admin' from "
        "jxc_lsxsd where id%20=0");
    ExecSql(
        "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,ghs_sn,u_sn,a_name) "
        "select 'GF'||id,j_jhrq,'现金',iif(id%2=0,-5,0),10,ghs_sn,'100001','admin' from "
        "jxc_jhd where id%20=0");
    // 4,000 entries over twenty types of each kind.
    ExecSql(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<4000) "
        "insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) select "
        "date('2020-01-01','+'||((i*13)%1827)||' days'),iif(i%4=0,'收入','费用')||(i%20),"
        "iif(i%4=0,15,-25),'100001','','admin',iif(i%4=0,'收入','费用') from n");
    ExecSql(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<60) "
        "insert into jxc_kcjs (js_rq,ck_sn,js_xsje,js_xscb,js_sl,js_zje) select "
        "strftime('%Y-%m',date('2020-01-01','+'||i||' months')),'100001',1000+i,700,0,0 "
        "from n");
    ExecSql(
        "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g_sn,'100001',10,5,0 "
        "from jxc_goods");
    ExecSql(
        "insert into jxc_zcmx (zc_rq,zc_je,zc_lx) values ('2020-01-01',50000,'期初资产'),"
        "('2022-06-01',8000,'资产增加'),('2024-03-01',-3000,'资产减少')");
    ExecSql("update jxc_gdzc set zc_qcje=50000,zc_ljje=55000");
    tx.commit();
    if (GatherStatistics()) ExecSql("analyze");
}

struct Set {
    Set() {
        history = bench::GenerateHistory();
        addBooks();
    }
    BenchAccountSet set;
    History history;
};

Set& theSet() {
    if (!HeldSet<Set>()) HeldSet<Set>() = std::make_unique<Set>();
    return *HeldSet<Set>();
}

void BM_OperatingStatementOneMonth(benchmark::State& state) {
    theSet();
    for (auto _ : state) BuildOperatingStatement("2024-06-01", "2024-06-30", "admin");
}

// The floor: one grouped pass over the sales and return rows.
void BM_OneGroupedPass(benchmark::State& state) {
    theSet();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFirstValue(
            "select total(gl_zje-gl_lr) from jxc_goodslist where gl_flag in ('xs','xt')"));
}

void balanceSheet(benchmark::State& state, const char* day) {
    theSet();
    for (auto _ : state) BuildBalanceSheet(day, "admin");
}
void BM_BalanceSheetToday(benchmark::State& s) {
    balanceSheet(s, "2024-12-31");
}
void BM_BalanceSheetFiveYearsBack(benchmark::State& s) {
    balanceSheet(s, "2019-12-31");
}
void BM_BalanceSheetMidway(benchmark::State& s) {
    balanceSheet(s, "2022-07-01");
}

void BM_PartnerSummary(benchmark::State& state) {
    theSet();
    int rows = 0;
    for (auto _ : state) {
        Params p;
        const QString sql = PartnerBalancesSql(QString(), &p);
        rows = ReadAll(sql, p);
    }
    state.counters["rows"] = rows;
}

void BM_IncomePie(benchmark::State& state) {
    theSet();
    for (auto _ : state) BuildIncomePie("admin");
}

void BM_ExpensePie(benchmark::State& state) {
    theSet();
    for (auto _ : state) BuildExpensePie("admin");
}

void BM_PartnerDocumentsAllTime(benchmark::State& state) {
    theSet();
    int rows = 0;
    for (auto _ : state) {
        Params p;
        const QString sql = PartnerDocumentsSql(false, "200007", "2010-01-01", "2024-12-31",
                                                DocumentFilter::All, &p);
        rows = ReadAll(sql, p);
    }
    state.counters["rows"] = rows;
}

void BM_MonthlyChartsOfAYear(benchmark::State& state) {
    theSet();
    for (auto _ : state) {
        Params p;
        QString sql = MonthlyProfitSql("2024-01", "2024-12", &p);
        ReadAll(sql, p);
        sql = MonthlyExpenseSql("2024-01", "2024-12", &p);
        ReadAll(sql, p);
    }
}

void printPlan(const char* what, const QString& sql, const Params& p) {
    QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
    std::fprintf(stderr, "plan of %s:\n", what);
    while (q.next()) std::fprintf(stderr, "  %s\n", q.value(3).toString().toUtf8().constData());
    q.finish();
}

BENCHMARK(BM_OneGroupedPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperatingStatementOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceSheetToday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceSheetFiveYearsBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceSheetMidway)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnerSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomePie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensePie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartnerDocumentsAllTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyChartsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (jxc::bench::TakeOption(argc, argv, "--statistics")) jxc::bench::GatherStatistics() = true;
    // The account set goes before Qt's application does.
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    QCoreApplication app(argc, argv);
    {
        Set& s = theSet();
        std::fprintf(stderr, "%d movement rows, %d journal rows, %s sales bills, %s collections\n",
                     s.history.movementRows, s.history.journalRows,
                     GetFirstValue("select count(*) from jxc_lsxsd").toUtf8().constData(),
                     GetFirstValue("select count(*) from jxc_khfk").toUtf8().constData());
        printPlan("the cost of sales of a period",
                  "select total(gl_zje-gl_lr) from jxc_goodslist where gl_flag in ('xs','xt') "
                  "and gl_kdrq>=? and gl_kdrq<=?",
                  {"2024-06-01", "2024-06-30 23:59:59"});
        printPlan("the receivables after a day",
                  "select (select total(coalesce(f.ls_yfje,0)-coalesce(f.ls_sfje,0)) from "
                  "jxc_wlhz p join jxc_lsxsd f on f.kh_sn=p.hz_sn and f.ls_xsrq>? where "
                  "p.hz_bm='jxc_lsxsd')",
                  {"2024-06-01"});
        printPlan("one account's journal up to a day",
                  "select total(coalesce(f.xj_je,0)) from jxc_xjyh f where f.xj_kmmc=? and "
                  "f.xj_rq<=?",
                  {"工行帐号", "2022-07-01 23:59:59"});
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
