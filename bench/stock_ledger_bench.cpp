// Read speed of the stock statements on years of data: an account set with about two
// million stock movement lines over every bill kind and five years (2020-2024), and one a
// tenth the size with a tenth of the goods (so that one item's history is about as long).
//
// Measured: the ledger of one goods item over all time and over one month, the stock query
// over all warehouses, the movement tab of the stock query for one month. Each should stay
// well under 100 ms, and the ledger of one item should take about as long on both sets:
// every arm reads its line table through the goods index, never the whole table.
//
// Run by hand (Release build): bin/stock_ledger_bench (--benchmark_filter=... to pick one).
// The account sets are built once per size on first use.

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <map>
#include <memory>

#include "bench_support.h"
#include "datamodule.h"
#include "kccx_logic.h"
#include "seeds.h"
#include "stock_ledger_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kDays = 1827;     // 2020-01-01 to 2024-12-31
constexpr int kWarehouses = 4;  // 100001 to 100004
constexpr int kLinesPerBill = 5;

struct Size {
    int lines;  // movement lines over every kind
    int goods;
};

// Shares of the lines per kind (per thousand): sales lines dominate, as in a shop.
struct KindShare {
    const char* header;
    const char* lines;  // empty for the kinds read from the header alone
    int perMille;
};

QString goodsCode(int i) {
    return QString::number(20000000 + i);
}

// Inserts `count` rows through a recursive counter: one statement per table.
void fill(const QString& insertSelect, int count, const Params& extra = {}) {
    Params p{count};
    p << extra;
    ExecSql(QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                           "i+1<?) ") +
                insertSelect,
            p);
}

class History {
public:
    explicit History(Size size) : size_(size) {
        QElapsedTimer timer;
        timer.start();
        Transaction tx;
        test::seed::SeedPostingMasterData(QStringLiteral("张三"));
        for (int w = 2; w <= kWarehouses; ++w)
            ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                    {QString::number(100000 + w), QStringLiteral("仓库%1").arg(w)});
        fill(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,g_zdkc,"
                            "g_jy,gc_sn,ghs_sn) select 20000000+i,'商品'||i,'SP'||i,'袋',5,7,"
                            "100,i%50,0,'0'||(i%9+1),'100002' from n"),
             size_.goods);
        fill(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select "
                            "20000000+i/4,100001+i%4,25,5+(i%7),i%11 from n"),
             size_.goods * kWarehouses);
        // Bills: header k of a kind holds lines k*5 .. k*5+4; dates spread over five years.
        const QString date = QStringLiteral("date('2020-01-01','+'||((i*37)%") +
                             QString::number(kDays) + QStringLiteral(")||' days')");
        const QString goods = QStringLiteral("20000000+((i*7919)%") + QString::number(size_.goods) +
                              QStringLiteral(")");
        const QString wh = QStringLiteral("100001+(i%4)");
        const QString bill = QStringLiteral("(i/5)");
        const auto lines = [&](int perMille) { return size_.lines / 1000 * perMille; };
        const auto headers = [&](int perMille) { return lines(perMille) / kLinesPerBill + 1; };
        // Sales 600, purchases 200, purchase returns 20, customer returns 30, transfers 50,
        // losses 10, overflows 10, split headers 10 and parts 20, bundle headers 10 and
        // parts 20 (per thousand lines; the rest is rounding).
        fill(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,u_sn,a_name) select 'XS'||i,"
            "'100002'," +
                wh + "," + date + ",'100002','admin' from n",
            headers(600));
        fill("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl) select 'XS'||" + bill +
                 "," + goods + ",7,1+i%3,7*(1+i%3),1 from n",
             lines(600));
        fill(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,a_name) select 'CJ'||i,"
            "'100002'," +
                wh + "," + date + ",'100002','admin' from n",
            headers(200));
        fill("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje) select 'CJ'||" + bill + "," +
                 goods + ",5,10,50 from n",
             lines(200));
        fill(
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,u_sn,a_name) select 'CT'||i,"
            "'100002'," +
                wh + "," + date + ",'100002','admin' from n",
            headers(20));
        fill("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje) select 'CT'||" + bill + "," +
                 goods + ",5,1,5 from n",
             lines(20));
        fill(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,u_sn,a_name) select 'XT'||i,"
            "'100002'," +
                wh + "," + date + ",'100002','admin' from n",
            headers(30));
        fill("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje) select 'XT'||" + bill + "," +
                 goods + ",7,1,7 from n",
             lines(30));
        fill("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,a_name) select 'DB'||i," +
                 wh + ",100001+((i+1)%4)," + date + ",'100002','admin' from n",
             headers(50));
        fill("insert into jxc_dbsp (gl_djh,g_sn,db_sl) select 'DB'||" + bill + "," + goods +
                 ",2 from n",
             lines(50));
        fill("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,a_name) select 'BS'||i," + wh +
                 "," + date + ",'100002','破损','admin' from n",
             headers(10));
        fill("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje) select 'BS'||" + bill + "," +
                 goods + ",1,5,5 from n",
             lines(10));
        fill("insert into jxc_byd (gl_djh,ck_sn,by_byrq,u_sn,by_note,a_name) select 'BY'||i," + wh +
                 "," + date + ",'100002','盘盈','admin' from n",
             headers(10));
        fill("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje) select 'BY'||" + bill + "," +
                 goods + ",1,5,5 from n",
             lines(10));
        // Split and bundle: the header carries one goods item, its lines the parts.
        fill(
            "insert into jxc_cfd (gl_djh,ck_sn,cf_cfrq,g_sn,cf_cbj,cf_sl,u_sn,a_name) select "
            "'CF'||i," +
                wh + "," + date + "," + goods + ",10,1,'100002','admin' from n",
            lines(10));
        fill("insert into jxc_cfsp (gl_djh,g_sn,cf_dj,cf_sl,cf_zje,ck_sn) select 'CF'||(i/2)," +
                 goods + ",5,1,5," + wh + " from n",
             lines(20));
        fill(
            "insert into jxc_kbd (gl_djh,ck_sn,kb_kbrq,g_sn,kb_cbj,kb_sl,u_sn,a_name) select "
            "'KB'||i," +
                wh + "," + date + "," + goods + ",10,1,'100002','admin' from n",
            lines(10));
        fill("insert into jxc_kbsp (gl_djh,g_sn,kb_dj,kb_sl,kb_zje,ck_sn) select 'KB'||(i/2)," +
                 goods + ",5,1,5," + wh + " from n",
             lines(20));
        tx.commit();
        ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        movementLines_ =
            GetFirstValue(QStringLiteral("select (select count(*) from jxc_lsxssp)+(select "
                                         "count(*) from jxc_jhsp)+(select count(*) from "
                                         "jxc_thsp)+(select count(*) from jxc_xsthsp)+"
                                         "(select count(*) from jxc_dbsp)*2+(select count(*) "
                                         "from jxc_bssp)+(select count(*) from jxc_bysp)+"
                                         "(select count(*) from jxc_cfd)+(select count(*) "
                                         "from jxc_cfsp)+(select count(*) from jxc_kbd)+"
                                         "(select count(*) from jxc_kbsp)"))
                .toDouble();
        std::fprintf(stderr, "account set of %d lines built in %lld ms\n", size_.lines,
                     static_cast<long long>(timer.elapsed()));
    }

    double movementLines() const { return movementLines_; }
    QString item() const { return goodsCode(17); }

private:
    BenchAccountSet set_;
    Size size_;
    double movementLines_ = 0;
};

// One account set at a time (the data module connects one); rebuilt when the size changes.
std::unique_ptr<History>& currentHistory() {
    static std::unique_ptr<History> current;
    return current;
}

History& history(int lines) {
    std::unique_ptr<History>& current = currentHistory();
    static int currentLines = 0;
    if (!current || currentLines != lines) {
        current.reset();
        current = std::make_unique<History>(Size{lines, lines / 1000});
        currentLines = lines;
    }
    return *current;
}

void report(benchmark::State& state, const History& h, int rows) {
    state.counters["movement_lines"] = h.movementLines();
    state.counters["rows"] = rows;
}

void BM_LedgerAllTime(benchmark::State& state) {
    History& h = history(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = LedgerSql({h.item(), "2010-01-01", "2024-12-31", QString()}, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    report(state, h, rows);
}

void BM_LedgerOneMonth(benchmark::State& state) {
    History& h = history(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = LedgerSql({h.item(), "2024-06-01", "2024-06-30", QString()}, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    report(state, h, rows);
}

void BM_LedgerOneWarehouse(benchmark::State& state) {
    History& h = history(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = LedgerSql({h.item(), "2010-01-01", "2024-12-31", "100002"}, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    report(state, h, rows);
}

void BM_StockQueryAllWarehouses(benchmark::State& state) {
    History& h = history(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = StockQuerySql({}, &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    report(state, h, rows);
}

void BM_MovementTabOneMonth(benchmark::State& state) {
    History& h = history(static_cast<int>(state.range(0)));
    Params p;
    const QString sql = MovementSummarySql("2024-06-01", "2024-06-30", QString(), &p);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    report(state, h, rows);
}

constexpr int kFull = 2000000;
constexpr int kTenth = 200000;

// The tenth-size set first, then the full one: each is built once.
BENCHMARK(BM_LedgerAllTime)->Arg(kTenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerOneMonth)->Arg(kTenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerAllTime)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerOneMonth)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerOneWarehouse)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockQueryAllWarehouses)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovementTabOneMonth)->Arg(kFull)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The account set closes while Qt's application object still exists.
    qAddPostRoutine([] { currentHistory().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
