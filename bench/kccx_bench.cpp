// Read speed of the stock query's stock tab on a shop's goods list: 10,000 goods items with
// stock rows in two warehouses (20,000 rows of jxc_kcsp), on a file never analysed, as the
// program leaves its files (the --statistics arm analyses it first).
//
// Measured: the stock of every goods item over both warehouses (summed per item, with the
// quantity-weighted cost), in one warehouse, over both with the zero rows hidden within a
// class, and with a search text. Target: each under 100 ms.
//
// Run by hand (Release build): bin/kccx_bench [--statistics] (--benchmark_filter=... to
// pick one).

#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "datamodule.h"
#include "kccx_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kGoods = 10000;
bool withStatistics = false;

class StockList {
public:
    StockList() {
        Transaction tx;
        ExecSql(
            QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','二号仓库')"));
        // Goods in nine classes; every item stocked in both warehouses, one in seven at 0.
        ExecSql(QStringLiteral(
                    "with recursive n(i) as (select 0 union all select i+1 from n where i+1<?) "
                    "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_jj,"
                    "g_sj,g_kc,g_zdkc,g_jy,gc_sn,ghs_sn) select 20000000+i,'商品'||i,'SP'||i,'袋',"
                    "'50kg','白',5,7,40,i%50,0,'100'||(i%9+1),'100001' from n"),
                {kGoods});
        ExecSql(QStringLiteral(
                    "with recursive n(i) as (select 0 union all select i+1 from n where i+1<?) "
                    "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select "
                    "20000000+i/2,100001+i%2,iif((i/2)%7=0,0,20+i%13),5+(i%7),i%11 from n"),
                {kGoods * 2});
        tx.commit();
        if (withStatistics) ExecSql(QStringLiteral("analyze"));
        ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    }

private:
    BenchAccountSet set_;
};

std::unique_ptr<StockList>& stockList() {
    static std::unique_ptr<StockList> list;
    if (!list) list = std::make_unique<StockList>();
    return list;
}

void run(benchmark::State& state, const StockFilter& filter) {
    stockList();
    Params p;
    const QString sql = StockQuerySql(filter, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    state.counters["rows"] = rows;
    state.counters["statistics"] = withStatistics ? 1 : 0;
}

void BM_StockBothWarehouses(benchmark::State& state) {
    run(state, {});
}

void BM_StockOneWarehouse(benchmark::State& state) {
    StockFilter f;
    f.warehouse = QStringLiteral("100002");
    run(state, f);
}

void BM_StockOneClassWithoutZero(benchmark::State& state) {
    StockFilter f;
    f.classCode = QStringLiteral("1003");
    f.hideZero = true;
    run(state, f);
}

void BM_StockSearchText(benchmark::State& state) {
    StockFilter f;
    f.text = QStringLiteral("商品12");
    run(state, f);
}

BENCHMARK(BM_StockBothWarehouses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOneWarehouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOneClassWithoutZero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockSearchText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // "--statistics": the other arm, on a file analysed after it was filled.
    withStatistics = jxc::bench::TakeOption(argc, argv, "--statistics");
    qAddPostRoutine([] { stockList().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
