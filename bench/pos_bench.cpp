// Speed of the retail counter on a busy account set: 5,000 goods with barcodes and stock
// rows in the counter's warehouse, 200,000 posted sales lines and a sale of 50 lines on
// the counter.
//
// Measured: a scan to the line shown (the barcode look-up, the line's insert, the lines
// reloaded as the grid reads them, the total), with salePriceMode "0" and "1", median and
// 99th percentile per scan (target: p99 under 50 ms); a two-character name search that
// finds every goods item; the posting of a 20-line counter sale on a set without history
// and on one with a million movement rows (target: the large set at 0.8x the small one's
// rate or better).
//
// Run by hand (Release build): bin/pos_bench (--benchmark_filter=... to pick one).

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "history_generator.h"
#include "posxs_fk_logic.h"
#include "posxs_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::ReadAll;
using jxc::bench::SetOfRows;

namespace {

const QString kWarehouse = QStringLiteral("100001");
const QString kGuide = QStringLiteral("100002");

class Set {
public:
    explicit Set(int movementRows) : rows_(movementRows) {
        bench::HistoryOptions o;
        o.movementRows = movementRows;
        o.goods = 5000;
        if (movementRows > 0) bench::GenerateHistory(o);
        Transaction tx;
        if (movementRows == 0) addGoods(o.goods);
        ExecSql(QStringLiteral("update jxc_goods set g_sptm='69'||g_sn,g_kc=100000,g_jy=0"));
        ExecSql(QStringLiteral("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) "
                               "select ?,g_sn,100000,5,0 from jxc_goods where g_sn<>'00000000'"),
                {kWarehouse});
        ExecSql(
            QStringLiteral("insert into jxc_user (u_sn,u_name,u_xs,u_xspl) values (?,'导购',1,0)"),
            {kGuide});
        // 200,000 posted sales lines under 20,000 posted bills.
        ExecSql(
            QStringLiteral(
                "with recursive n(i) as (select 0 union all select i+1 from n where i+1<20000) "
                "insert into jxc_lsxsd "
                "(gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,a_name,ls_yhje,"
                "ls_th,ls_qk) select 'XS2001'||printf('%08d',i),'100001',?,'2020-01-01',70,70,?,"
                "'admin',0,0,0 from n"),
            {kWarehouse, kGuide});
        ExecSql(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i+1 from n where i+1<200000) "
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,ls_zhje) "
            "select 'XS2001'||printf('%08d',i/10),20000000+(i*31)%5000,7,1,7,'admin',1,7 from n"));
        tx.commit();
        RefreshStatistics(F_DataModule->ADOConn(), true);
    }
    int rows() const { return rows_; }

private:
    static void addGoods(int goods) {
        ExecSql(QStringLiteral(
                    "with recursive n(i) as (select 0 union all select i+1 from n where i+1<?) "
                    "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc) "
                    "select 20000000+i,'商品'||i,'SP'||i,'袋',5,7,0 from n"),
                {goods});
    }
    BenchAccountSet set_;
    int rows_;
};

// A fresh counter sale of n lines.
QString counterSale(int lines) {
    const QString no = DrawCounterBillNo();
    for (int i = 0; i < lines; ++i)
        AddCounterLine(no, QString::number(20000000 + (i * 97) % 5000), 1, 1);
    return no;
}

void percentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_ScanToLineShown(benchmark::State& state) {
    SetOfRows<Set>(0);
    salePriceMode = state.range(0) ? QStringLiteral("1") : QStringLiteral("0");
    allowZeroStock = QStringLiteral("0");
    costMethod = QStringLiteral("0");
    const QString no = counterSale(50);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const QString barcode =
            QStringLiteral("69") + QString::number(20000000 + (i++ * 13) % 5000);
        QElapsedTimer t;
        t.start();
        const QStringList found = CounterFoundGoods(barcode, kWarehouse);
        qint64 id = 0;
        AddCounterLine(no, found.value(0), 1, 1, &id);
        benchmark::DoNotOptimize(ReadAll(CounterLinesSql(), {no}));
        benchmark::DoNotOptimize(CounterTotal(no));
        ms.push_back(t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        DeleteCounterLine(no, id);
        state.ResumeTiming();
    }
    percentiles(state, ms);
    DeleteCounterLines(no);
}
BENCHMARK(BM_ScanToLineShown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_TwoCharacterNameSearch(benchmark::State& state) {
    SetOfRows<Set>(0);
    allowZeroStock = QStringLiteral("0");
    for (auto _ : state)
        benchmark::DoNotOptimize(CounterFoundGoods(QStringLiteral("商品"), kWarehouse));
}
BENCHMARK(BM_TwoCharacterNameSearch)->Unit(benchmark::kMillisecond);

void BM_PostTwentyLineSale(benchmark::State& state) {
    SetOfRows<Set>(int(state.range(0)));
    salePriceMode = QStringLiteral("0");
    for (auto _ : state) {
        state.PauseTiming();
        CounterPayment p;
        p.billNo = counterSale(20);
        p.ckSn = kWarehouse;
        p.userSn = kGuide;
        p.paid = 1000;
        p.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        p.time = QStringLiteral("10:00:00");
        state.ResumeTiming();
        PostCounterSale(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostTwentyLineSale)
    ->Arg(0)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    // The account set goes while Qt is still up.
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
