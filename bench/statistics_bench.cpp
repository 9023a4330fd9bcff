// The purchase, salesman, commission and sales statistics and the sales ranking on years of
// history: each list for one month (what a window opens on) and for one year, "所有时间" on
// the sales summary and the basic ranking, the sales lines of the busiest goods item, its
// ranking by customer and its single-goods analysis, on an account set of 2,000,000 movement rows
// over five years (5,000 goods, 1,000 suppliers and 1,000 customers) and on one a tenth of that
// size. Every bill of the history gets its header, a tenth of them a payment or collection, twenty
// salesmen share them and the goods fall into fifty classes. Measured without statistics, as the
// program leaves its files; --statistics analyses the sets first. With JXC_BENCH_KEEP=<folder>
// each set built is also copied there (jxc-<rows>.mdb) to look at its plans by hand.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "history_generator.h"
#include "spcgtj_logic.h"
#include "spxsph_logic.h"
#include "spxstj_fx_logic.h"
#include "spxstj_logic.h"
#include "statistics_history.h"
#include "ywycgtj_logic.h"
#include "ywyxstj_logic.h"

using namespace jxc;
using namespace jxc::bench;

namespace {

const StatPeriod kMonth{QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30")};
const StatPeriod kYear{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
const StatPeriod kAllTime{QStringLiteral("2010-01-01"), QStringLiteral("2024-12-31")};

// One account set at a time: the one of the size asked for, built on first use.
std::unique_ptr<BenchAccountSet> gSet;
int gRows = 0;
QString gBusiest, gBusiestCustomer;

void UseSet(int rows) {
    if (gRows == rows) return;
    gSet.reset();
    gSet = std::make_unique<BenchAccountSet>();
    HistoryOptions o;
    o.movementRows = rows;
    GenerateHistory(o);
    AddStatisticsRows();
    gBusiest = GetFirstValue(QStringLiteral(
        "select g_sn from jxc_goodslist where gl_flag in ('xs','xt') group by g_sn order by "
        "count(*) desc limit 1"));
    gBusiestCustomer = GetFirstValue(QStringLiteral(
        "select ghs_sn from jxc_goodslist where gl_flag in ('xs','xt') group by ghs_sn order by "
        "count(*) desc limit 1"));
    gRows = rows;
    const QString keep = qEnvironmentVariable("JXC_BENCH_KEEP");
    if (!keep.isEmpty()) {
        ExecSql(QStringLiteral("pragma wal_checkpoint(truncate)"));
        const QString copy = QDir(keep).filePath(QStringLiteral("jxc-%1.mdb").arg(rows));
        QFile::remove(copy);
        QFile::copy(gSet->path(QStringLiteral("data/jxc.mdb")), copy);
    }
}

// What a grid read on demand does: the first chunk of rows, then the count and the sums of
// the fields its footers sum in SQL over the same statement.
// Returns the milliseconds, the best of three runs.
double OnDemandMs(const QString& sql, const Params& p, const QString& countSql,
                  const Params& countParams) {
    QStringList numeric;
    {
        QSqlQuery& q = OpenSelect(sql, p);
        if (q.next()) {
            const QSqlRecord rec = q.record();
            // The fields the statistics grids' footers sum.
            static const QStringList summed{"gl_sl", "gl_zje", "gl_lr", "sl",  "zje",
                                            "lr",    "yfje",   "sfje",  "g_kc"};
            for (int c = 0; c < rec.count(); ++c)
                if (summed.contains(rec.fieldName(c), Qt::CaseInsensitive))
                    numeric << rec.fieldName(c);
        }
        q.finish();
    }
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(ReadOnDemand(sql, p, numeric, countSql, countParams));
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs the statement and reads every row, as a grid does; the counter onDemandMs is what a
// grid set to read on demand takes over the same statement.
void Measure(benchmark::State& state, const std::function<QString(Params*)>& make,
             const std::function<QString(Params*)>& count = {}) {
    UseSet(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = make(&p);
    if (qEnvironmentVariableIsSet("JXC_PLAN")) {
        QSqlQuery& plan = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
        while (plan.next()) std::fprintf(stderr, "  %s\n", qPrintable(plan.value(3).toString()));
        plan.finish();
    }
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery& q = OpenSelect(sql, p);
        rows = 0;
        while (q.next()) ++rows;
        q.finish();
    }
    state.counters["rows"] = static_cast<double>(rows);
    Params countParams;
    const QString countSql = count ? count(&countParams) : QString();
    state.counters["onDemandMs"] = OnDemandMs(sql, p, countSql, countParams);
}

template <class In>
void Stat(benchmark::State& state, QString (*make)(const In&, Params*), const StatPeriod& period,
          QString (*count)(const In&, Params*) = nullptr) {
    In in;
    in.period = period;
    std::function<QString(Params*)> counted;
    if (count) counted = [&](Params* p) { return count(in, p); };
    Measure(
        state, [&](Params* p) { return make(in, p); }, counted);
}

// The line lists, read on demand, count and sum a select of their own (nullptr: none).
#define COUNTED_BENCH(name, make, count, Input)                                             \
    void BM_##name##_Month(benchmark::State& s) {                                           \
        Stat<Input>(s, &make, kMonth, count);                                               \
    }                                                                                       \
    void BM_##name##_Year(benchmark::State& s) {                                            \
        Stat<Input>(s, &make, kYear, count);                                                \
    }                                                                                       \
    BENCHMARK(BM_##name##_Month)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_##name##_Year)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
#define STAT_BENCH(name, make, Input) COUNTED_BENCH(name, make, nullptr, Input)

COUNTED_BENCH(PurchaseDetail, SpcgtjDetailSql, &SpcgtjDetailCountSql, SpcgtjInput)
STAT_BENCH(PurchaseSummary, SpcgtjSummarySql, SpcgtjInput)
STAT_BENCH(PurchaseClasses, SpcgtjClassSql, SpcgtjInput)
COUNTED_BENCH(SalesmanPurchaseBills, YwycgtjBillsSql, &YwycgtjBillsCountSql, YwycgtjInput)
COUNTED_BENCH(SalesmanPurchaseLines, YwycgtjGoodsLinesSql, &YwycgtjGoodsLinesCountSql, YwycgtjInput)
STAT_BENCH(SalesmanPurchaseSummary, YwycgtjSummarySql, YwycgtjInput)
COUNTED_BENCH(SalesmanSalesBills, YwyxstjBillsSql, &YwyxstjBillsCountSql, YwyxstjInput)
STAT_BENCH(SalesmanSalesGoods, YwyxstjGoodsSql, YwyxstjInput)
COUNTED_BENCH(SalesmanSalesLines, YwyxstjSalesLinesSql, &YwyxstjSalesLinesCountSql, YwyxstjInput)
COUNTED_BENCH(SalesDetail, SpxstjDetailSql, &SpxstjDetailCountSql, SpxstjInput)
STAT_BENCH(SalesSummary, SpxstjSummarySql, SpxstjInput)
STAT_BENCH(SalesClasses, SpxstjClassSql, SpxstjInput)
STAT_BENCH(SalesSuppliers, SpxstjSupplierSql, SpxstjPartnerInput)
STAT_BENCH(SalesCustomers, SpxstjCustomerSql, SpxstjPartnerInput)
STAT_BENCH(RankBasic, SpxsphBasicSql, SpxsphInput)
STAT_BENCH(RankClass, SpxsphClassSql, SpxsphInput)
STAT_BENCH(RankPairs, SpxsphPairsSql, SpxsphInput)
STAT_BENCH(RankSlow, SpxsphSlowSql, SpxsphInput)

void TotalsBench(benchmark::State& s, const StatPeriod& period) {
    Measure(s, [&](Params* p) { return SalesmanTotalsSql(period, {}, p); });
}
void CustomersBench(benchmark::State& s, const StatPeriod& period) {
    Measure(s,
            [&](Params* p) { return SalesmanCustomersSql(period, QStringLiteral("300001"), p); });
}
void BM_SalesmanTotals_Month(benchmark::State& s) {
    TotalsBench(s, kMonth);
}
void BM_SalesmanTotals_Year(benchmark::State& s) {
    TotalsBench(s, kYear);
}
void BM_SalesmanCustomers_Month(benchmark::State& s) {
    CustomersBench(s, kMonth);
}
void BM_SalesmanCustomers_Year(benchmark::State& s) {
    CustomersBench(s, kYear);
}
// The lower grid of the goods summary: every sale and return of the busiest item.
void BM_SalesmanItemLines_Busiest(benchmark::State& s) {
    Measure(s, [](Params* p) { return YwyxstjItemLinesSql(gBusiest, p); });
}
BENCHMARK(BM_SalesmanTotals_Month)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanTotals_Year)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanCustomers_Month)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanCustomers_Year)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanItemLines_Busiest)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// "所有时间" on the goods summary and the basic ranking (a wait cursor's run).
void BM_SalesSummary_AllTime(benchmark::State& s) {
    Stat<SpxstjInput>(s, &SpxstjSummarySql, kAllTime);
}
void BM_RankBasic_AllTime(benchmark::State& s) {
    Stat<SpxsphInput>(s, &SpxsphBasicSql, kAllTime);
}
BENCHMARK(BM_SalesSummary_AllTime)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankBasic_AllTime)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// The lower grids of the supplier tab (one supplier) and of the customer tab (the busiest
// customer), and that customer's goods summary.
template <QString (*make)(const StatPeriod&, const QString&, const QString&, Params*),
          bool customer>
void PartnerLines(benchmark::State& s) {
    const StatPeriod& period = s.range(1) ? kYear : kMonth;
    Measure(s, [&](Params* p) {
        return make(period, {}, customer ? gBusiestCustomer : QStringLiteral("200001"), p);
    });
}
BENCHMARK(PartnerLines<SpxstjSupplierLinesSql, false>)
    ->Name("BM_SalesSupplierLines")
    ->ArgsProduct({{200000, 2000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PartnerLines<SpxstjCustomerLinesSql, true>)
    ->Name("BM_SalesCustomerLines")
    ->ArgsProduct({{200000, 2000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PartnerLines<SpxstjCustomerGoodsSql, true>)
    ->Name("BM_SalesCustomerGoods")
    ->ArgsProduct({{200000, 2000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The busiest item by customer type, region and name.
void BM_RankItem(benchmark::State& s) {
    const StatPeriod& period = s.range(1) ? kYear : kMonth;
    const auto by = static_cast<ItemRanking>(s.range(2));
    Measure(s, [&](Params* p) { return SpxsphItemSql(by, period, gBusiest, p); });
}
BENCHMARK(BM_RankItem)
    ->ArgsProduct({{200000, 2000000}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The single-goods analysis of the busiest item and its daily and monthly charts.
void BM_Analysis_Busiest(benchmark::State& s) {
    UseSet(static_cast<int>(s.range(0)));
    for (auto _ : s) benchmark::DoNotOptimize(SalesAnalysis(gBusiest, QDate(2024, 6, 15)));
}
void BM_AnalysisDaily_Busiest(benchmark::State& s) {
    Measure(s, [](Params* p) { return AnalysisDailySql(gBusiest, kMonth.from, kMonth.to, p); });
}
void BM_AnalysisMonthly_Busiest(benchmark::State& s) {
    Measure(s, [](Params* p) { return AnalysisMonthlySql(gBusiest, 2024, 1, 2024, 12, p); });
}
BENCHMARK(BM_Analysis_Busiest)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisDaily_Busiest)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisMonthly_Busiest)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The set goes (its temporary folder with it) before Qt's application ends.
    qAddPostRoutine([] { gSet.reset(); });
    return RunBenchmarks(argc, argv);
}
