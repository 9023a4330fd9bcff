// Speed of the purchase and sales line imports: reading a workbook into check rows, and
// writing the rows that pass as lines of the open bill, at 300 and at 30,000 sheet rows.
// Nothing but the sheet grows with its length, so the time per line should stay about
// the same (within 1.5x) from the short sheet to the long one.
//
// Run by hand: bin/line_import_bench (add --benchmark_filter=... to pick one).

#include <QDir>
#include <memory>

#include "bench_support.h"
#include "cgjh_import_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "seeds.h"
#include "spxs_import_logic.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using namespace jxc::test::seed;

namespace {

constexpr int kGoods = 5000;

// The posting seed and kGoods goods items, on a fresh account set.
void seedGoods() {
    Transaction tx;
    SeedPostingMasterData(kPurchaseHandlerName);
    ExecSql(
        QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<?) "
                       "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,g_pjjj) "
                       "select printf('2%07d',x),'商品'||x,'SP'||x,'袋',2,3,0,2 from c"),
        {kGoods});
    tx.commit();
}

QString goodsCode(int i) {
    return QStringLiteral("2%1").arg(1 + i % kGoods, 7, 10, QLatin1Char('0'));
}

// A workbook laid out like the import's template: a header row, then `lines` rows of
// goods that exist, under their own names; every 50th row has a quantity of 0, so that
// a few rows fail as they would in real use.
QString writeSheet(const BenchAccountSet& set, const QString& fileName, int lines, bool sales) {
    XlsWriter w;
    w.addSheet(fileName.left(fileName.size() - 4));
    w.setRow(0, sales ? QVariantList{"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价",
                                     "打折率", "数量"}
                      : QVariantList{"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价",
                                     "数量"});
    for (int i = 0; i < lines; ++i) {
        const QVariant qty = i % 50 == 49 ? 0 : 1 + i % 9;
        const QVariant price = 2.5 + i % 7;
        QVariantList row{goodsCode(i), QStringLiteral("商品%1").arg(1 + i % kGoods), "袋", "", "",
                         price};
        if (sales) row << 0.9;
        row << qty;
        w.setRow(i + 1, row);
    }
    const QString path = set.path(fileName);
    QString error;
    if (!w.save(path, &error)) throw DbError(error);
    return path;
}

// One import per iteration: read and check the sheet, then write its lines onto a bill;
// the lines are removed again outside the timing.
void runImport(benchmark::State& state, bool sales) {
    const int lines = int(state.range(0));
    const auto set = std::make_unique<BenchAccountSet>();
    seedGoods();
    const QString path =
        writeSheet(*set, sales ? QStringLiteral("销售导入.xls") : QStringLiteral("采购导入.xls"),
                   lines, sales);
    const QString billNo =
        sales ? QStringLiteral("XS300101000001") : QStringLiteral("CJ300101000001");
    const QString lineTable = sales ? QStringLiteral("jxc_lsxssp") : QStringLiteral("jxc_jhsp");
    const QString lineNo = sales ? QStringLiteral("gl_djh") : QStringLiteral("j_sn");
    int written = 0;
    for (auto _ : state) {
        const LineImportRead read = sales ? ReadSalesImport(path) : ReadPurchaseImport(path);
        if (!read.ok) {
            state.SkipWithError(read.error.toStdString().c_str());
            break;
        }
        written = sales ? ImportSalesLines(billNo, read) : ImportPurchaseLines(billNo, read);
        state.PauseTiming();
        ExecSql(QStringLiteral("delete from ") + lineTable + QStringLiteral(" where ") + lineNo +
                    QStringLiteral("=?"),
                {billNo});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
    // Time per sheet row: the figure to compare between the lengths.
    state.counters["s_per_line"] =
        benchmark::Counter(double(state.iterations()) * lines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["lines_written"] = written;
}

void BM_PurchaseLineImport(benchmark::State& state) {
    runImport(state, false);
}

void BM_SalesLineImport(benchmark::State& state) {
    runImport(state, true);
}

BENCHMARK(BM_PurchaseLineImport)
    ->ArgName("lines")
    ->Arg(300)
    ->Arg(30000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesLineImport)
    ->ArgName("lines")
    ->Arg(300)
    ->Arg(30000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return jxc::bench::RunBenchmarks(argc, argv);
}
