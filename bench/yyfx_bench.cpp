// The business analysis and the query over all bills on the shared five-year history
// (2,000,000 movement rows, one bill each with its header and line, a payment or
// collection for every tenth receipt or sale) with transfers, losses and overflows, the
// stock rows of 5,000 goods in two warehouses, the daily figures and the monthly
// settlement: the overview for today, a month and a year, for all warehouses and for the
// warehouse that holds every bill; the day and month lists; the bill list's first screen
// (the grid's first fetch of 256 rows and the count) and a search. Measured without statistics, as
// the program leaves its files; --statistics analyses the set first. JXC_PLAN=1 prints the plans.

#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "djcx_logic.h"
#include "history_generator.h"
#include "statistics_history.h"
#include "yyfx_logic.h"

using namespace jxc;
using namespace jxc::bench;

namespace {

const StatPeriod kToday{QStringLiteral("2024-06-15"), QStringLiteral("2024-06-15")};
const StatPeriod kMonth{QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30")};
const StatPeriod kYear{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};

// The lines of every bill, the stock bills, the stock rows and the daily and monthly rows.
void AddAnalysisRows() {
    Transaction tx;
    const char* statements[] = {
        "insert into jxc_ckxx (ck_sn,ck_name,ck_pos) values ('100002','二号库',0)",
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) select gl_djh,g_sn,gl_dj,"
        "gl_sl,gl_zje,'admin' from jxc_goodslist where gl_flag='cj'",
        "insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) select gl_djh,g_sn,gl_dj,"
        "-gl_sl,-gl_zje,'admin' from jxc_goodslist where gl_flag='ct'",
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl) select gl_djh,"
        "g_sn,gl_dj,gl_sl,gl_zje,'admin',1 from jxc_goodslist where gl_flag='xs'",
        "insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) select gl_djh,g_sn,"
        "gl_dj,-gl_sl,-gl_zje,'admin' from jxc_goodslist where gl_flag='xt'",
        // 20,000 transfers each way of two lines, 10,000 losses and overflows.
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<20000) insert "
        "into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,db_note,a_name) select 'DB'||i,"
        "iif(i%2,'100001','100002'),iif(i%2,'100002','100001'),date('2020-01-01','+'||"
        "((i*37)%1827)||' days'),300000+i%20,'调货','admin' from n",
        "insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) select gl_djh,20000000+id%5000,2,"
        "'admin' from jxc_kcdbd union all select gl_djh,20000001+id%4999,1,'admin' from "
        "jxc_kcdbd",
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<10000) insert "
        "into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,a_name) select 'BS'||i,'100001',"
        "date('2020-01-01','+'||((i*37)%1827)||' days'),300000+i%20,'受潮','admin' from n",
        "insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) select gl_djh,"
        "20000000+id%5000,1,5,5,'admin' from jxc_bsd",
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<10000) insert "
        "into jxc_byd (gl_djh,ck_sn,by_byrq,u_sn,by_note,a_name) select 'BY'||i,'100002',"
        "date('2020-01-01','+'||((i*37)%1827)||' days'),300000+i%20,'盘盈','admin' from n",
        "insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) select gl_djh,"
        "20000000+id%5000,1,5,5,'admin' from jxc_byd",
        "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g_sn,'100001',"
        "cast(g_sn as integer)%50-5,5.5,0 from jxc_goods where g_sn<>'00000000'",
        "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select g_sn,'100002',"
        "cast(g_sn as integer)%7,4.5,0 from jxc_goods where g_sn<>'00000000'",
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<1827) insert "
        "into jxc_tempyyfx (yy_rq,yy_cgsl,yy_cgje,yy_xssl,yy_xsje,yy_xscb,yy_xslr) select "
        "date('2020-01-01','+'||i||' days'),400,2000,600,3000,2400,600 from n",
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<60) insert "
        "into jxc_kcjs (js_rq,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,js_xslr,js_xscb,"
        "ck_sn) select strftime('%Y-%m',date('2020-01-01','+'||i||' months')),1000,5000,"
        "18000,90000,12000,60000,18000,72000,ck from n,(select '100001' as ck union all "
        "select '100002')",
    };
    for (const char* sql : statements) ExecSql(QString::fromUtf8(sql));
    tx.commit();
    if (GatherStatistics()) ExecSql(QStringLiteral("analyze"));
}

std::unique_ptr<BenchAccountSet> gSet;

void UseSet() {
    if (gSet) return;
    gSet = std::make_unique<BenchAccountSet>();
    // JXC_BENCH_ROWS: a smaller history for a quick look (the figures quoted are at 2,000,000).
    HistoryOptions o;
    if (const int rows = qEnvironmentVariableIntValue("JXC_BENCH_ROWS"); rows > 0)
        o.movementRows = rows;
    GenerateHistory(o);
    AddStatisticsRows();
    AddAnalysisRows();
    std::fprintf(stderr, "bills and payments: %s\n",
                 qPrintable(GetFirstValue(QStringLiteral(
                     "select (select count(*) from jxc_jhd)+(select count(*) from jxc_thd)+"
                     "(select count(*) from jxc_lsxsd)+(select count(*) from jxc_xsthd)+"
                     "(select count(*) from jxc_ghsfk)+(select count(*) from jxc_khfk)+"
                     "(select count(*) from jxc_kcdbd)+(select count(*) from jxc_bsd)+"
                     "(select count(*) from jxc_byd)"))));
}

void PrintPlan(const QString& sql, const Params& p) {
    if (!qEnvironmentVariableIsSet("JXC_PLAN")) return;
    QSqlQuery& plan = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
    while (plan.next()) std::fprintf(stderr, "  %s\n", qPrintable(plan.value(3).toString()));
    plan.finish();
}

// The overview: range 0 today, 1 a month, 2 a year; warehouse 0 all, 1 the one of every bill.
void BM_Overview(benchmark::State& state) {
    UseSet();
    const StatPeriod periods[] = {kToday, kMonth, kYear};
    YyfxInput in;
    in.period = periods[state.range(0)];
    in.warehouse = state.range(1) ? QStringLiteral("100001") : QStringLiteral("-1");
    static bool planned = false;
    if (!planned) {
        planned = true;
        for (const YyfxStatement& st : YyfxOverviewStatements(in)) {
            if (qEnvironmentVariableIsSet("JXC_PLAN"))
                std::fprintf(stderr, "%s\n", qPrintable(st.sql));
            PrintPlan(st.sql, st.params);
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(ComputeYyfxFigures(in));
}
BENCHMARK(BM_Overview)
    ->ArgNames({"range", "warehouse"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void ReadRows(benchmark::State& state, const QString& sql, const Params& p, int limit) {
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery& q = OpenSelect(sql, p);
        rows = 0;
        while ((limit < 0 || rows < limit) && q.next()) ++rows;
        q.finish();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_DayList_Month(benchmark::State& state) {
    UseSet();
    Params p;
    const QString sql = YyfxDaySql(kMonth, &p);
    ReadRows(state, sql, p, -1);
}
void BM_MonthList_Year(benchmark::State& state) {
    UseSet();
    Params p;
    const QString sql = YyfxMonthSql(2024, 1, 2024, 12, &p);
    ReadRows(state, sql, p, -1);
}
BENCHMARK(BM_DayList_Month)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthList_Year)->Unit(benchmark::kMillisecond);

// The bill list as the window opens it: the grid's first fetch, then the count.
void BillList(benchmark::State& state, const QString& search) {
    UseSet();
    Params p, c;
    const QString sql = DjcxListSql(search, &p);
    const QString count = DjcxCountSql(search, &c);
    PrintPlan(sql, p);
    PrintPlan(count, c);
    qint64 rows = 0, listed = 0;
    for (auto _ : state) {
        // The grid's first fetch; a list that ends there counts itself.
        QSqlQuery& q = OpenSelect(sql, p);
        rows = 0;
        while (rows < 256 && q.next()) ++rows;
        const bool more = rows == 256 && q.next();
        q.finish();
        listed = more ? GetFirstValue(count, c).toLongLong() : rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["listed"] = static_cast<double>(listed);
}
void BM_BillList_FirstScreen(benchmark::State& state) {
    BillList(state, QString());
}
// A number fragment found in a handful of bills, and a kind found in a fifth of them.
void BM_BillList_SearchNumber(benchmark::State& state) {
    BillList(state, QStringLiteral("123456"));
}
void BM_BillList_SearchKind(benchmark::State& state) {
    BillList(state, QStringLiteral("cj"));
}
BENCHMARK(BM_BillList_FirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillList_SearchNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillList_SearchKind)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The set goes (its temporary folder with it) before Qt's application ends.
    qAddPostRoutine([] { gSet.reset(); });
    return RunBenchmarks(argc, argv);
}
