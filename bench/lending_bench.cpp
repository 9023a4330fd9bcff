// Read speed of the lending management window on years of lending: 200,000 lend rows over
// five years (2020-2024) for 2,000 customers, 2,000 goods in four warehouses, with a
// give-back row for every fourth lend row.
//
// Measured, each for one month (2024-06): the lend list with the give-back grid of its
// first row's goods, the customer summary with the first customer's lend rows, and the
// goods summary with the first goods item's lend rows. Each should stay under 100 ms.
//
// Run by hand (Release build): bin/lending_bench (--benchmark_filter=... to pick one).

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "bench_support.h"
#include "datamodule.h"
#include "history_generator.h"
#include "khjhgl_logic.h"
#include "seeds.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kLendRows = 200000;
constexpr int kCustomers = 2000;
constexpr int kGoods = 2000;
constexpr int kWarehouses = 4;
constexpr int kDays = 1827;  // 2020-01-01 to 2024-12-31

using bench::history_detail::fill;

class Lending {
public:
    explicit Lending(int rows) : rows_(rows) {
        QElapsedTimer timer;
        timer.start();
        Transaction tx;
        test::seed::SeedPostingMasterData(QStringLiteral("张三"));
        for (int w = 2; w <= kWarehouses; ++w)
            ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                    {QString::number(100000 + w), QStringLiteral("仓库%1").arg(w)});
        fill(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_lwje,kh_default,"
                            "kh_pl,kh_forbid) select 300000+i,'客户'||i,'KH'||i,'联系人',0,0,0,0 "
                            "from n"),
             kCustomers);
        fill(
            QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,g_jy,"
                           "gc_sn) select 20000000+i,'商品'||i,'SP'||i,'袋',5,7,100,0,'01' from n"),
            kGoods);
        fill(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) select "
                            "20000000+i/4,100001+i%4,25,5+(i%7),0 from n"),
             kGoods * kWarehouses);
        // Lend rows k: bill k/3, goods and customer spread, dates over five years; a
        // quarter closed by a give-back.
        const QString date = QStringLiteral("date('2020-01-01','+'||((i*37)%") +
                             QString::number(kDays) + QStringLiteral(")||' days')");
        fill(
            QStringLiteral("insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,"
                           "a_name,jh_note) select 'JH'||substr(replace(") +
                date + QStringLiteral(",'-',''),3)||printf('%06d',10001+i/3),'j',20000000+(i*7)%") +
                QString::number(kGoods) +
                QStringLiteral(",case when i%4=0 then 0 else 1+i%5 end,") + date +
                QStringLiteral(",300000+(i*13)%") + QString::number(kCustomers) +
                QStringLiteral(",100001+i%4,'100002','admin','' from n"),
            rows);
        // The closed rows' give-backs over all goods, one in eight a sale's (with its price).
        ExecSql(QStringLiteral(
            "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,"
            "u_sn,a_name,jh_note,jh_dj) select 'HH'||substr(gl_djh,3),'h',20000000+(id/4)%2000,"
            "-2,jh_rq,kh_sn,ck_sn,u_sn,a_name,'',case when id%8=0 then 7 end "
            "from jxc_jhgl where jh_flag='j' and jh_sl=0"));
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics();
        std::printf("lending set: %d lend rows in %.1f s\n", rows,
                    static_cast<double>(timer.elapsed()) / 1000.0);
    }
    int rows() const { return rows_; }

private:
    BenchAccountSet set_;
    int rows_;
};

Lending& lending() {
    return bench::SetOfRows<Lending>(kLendRows);
}

LendSearch june() {
    LendSearch s;
    s.from = QStringLiteral("2024-06-01");
    s.to = QStringLiteral("2024-06-30");
    return s;
}

// The first row's value of a column, as the window's detail follows its focused row.
QString firstOf(const QString& sql, const Params& p, const char* column) {
    QSqlQuery& q = OpenSelect(sql, p);
    QString v = q.next() ? ValueText(q.value(QLatin1String(column))) : QString();
    q.finish();
    return v;
}

void BM_LendList(benchmark::State& state) {
    lending();
    for (auto _ : state) {
        Params p;
        const QString sql = LendListSql(june(), &p);
        bench::PrintPlanOnce("lend list", sql, p);
        const int n = ReadAll(sql, p);
        Params gp;
        const QString goods = firstOf(sql, p, "g_sn");
        const QString gsql = GiveBackRowsSql(goods, &gp);

        state.counters["rows"] = n;
        state.counters["giveBacks"] = ReadAll(gsql, gp);
    }
}
BENCHMARK(BM_LendList)->Unit(benchmark::kMillisecond);

void BM_CustomerSummary(benchmark::State& state) {
    lending();
    for (auto _ : state) {
        Params p;
        const QString sql = CustomerSummarySql(june(), &p);
        bench::PrintPlanOnce("customer summary", sql, p);
        const int n = ReadAll(sql, p);
        Params dp;
        const QString dsql = CustomerLendRowsSql(june(), firstOf(sql, p, "khsn"), &dp);
        state.counters["customers"] = n;
        state.counters["rows"] = ReadAll(dsql, dp);
    }
}
BENCHMARK(BM_CustomerSummary)->Unit(benchmark::kMillisecond);

void BM_GoodsSummary(benchmark::State& state) {
    lending();
    for (auto _ : state) {
        Params p;
        const QString sql = GoodsSummarySql(june(), QString(), &p);
        const int n = ReadAll(sql, p);
        Params dp;
        const QString dsql = GoodsLendRowsSql(june(), firstOf(sql, p, "gsn"), &dp);
        state.counters["goods"] = n;
        state.counters["rows"] = ReadAll(dsql, dp);
    }
}
BENCHMARK(BM_GoodsSummary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The account set closes while Qt's application object still exists.
    qAddPostRoutine([] { bench::HeldSet<Lending>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
