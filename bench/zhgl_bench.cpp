// Read speed of the partner overviews and the contract window on years of business:
// 1,000 suppliers and 1,000 customers, 500,000 bills and payments over five years
// (2020-2024): receipts, purchase returns and payments, sales, customer returns and
// collections, each bill with one line; one supplier and one customer hold 20,000 of them
// each. 5,000 contracts per kind.
//
// Measured: showing the busy partner (its record list read whole, the first bill's lines
// and the three figures) and the contract window's partner list with the number of
// contracts of each. Each should stay under 100 ms.
//
// Run by hand (Release build): bin/zhgl_bench (--benchmark_filter=... to pick one).

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "bench_support.h"
#include "datamodule.h"
#include "history_generator.h"
#include "htgl_logic.h"
#include "seeds.h"
#include "ywygl_logic.h"
#include "zhgl_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kPartners = 1000;  // of each kind
constexpr int kDays = 1827;
constexpr int kContracts = 5000;  // of each kind
const QString kBusy = QStringLiteral("200000");

using bench::history_detail::fill;

QString dateOf(int step) {
    return QStringLiteral("date('2020-01-01','+'||((i*") + QString::number(step) +
           QStringLiteral(")%") + QString::number(kDays) + QStringLiteral(")||' days')");
}

// The partner of row i: the busy one for the first `busy` rows, else one of the others.
QString partnerOf(int busy) {
    return QStringLiteral("case when i<") + QString::number(busy) +
           QStringLiteral(" then 200000 else 200001+i%") + QString::number(kPartners - 1) +
           QStringLiteral(" end");
}

class Business {
public:
    explicit Business(int rows) : rows_(rows) {
        QElapsedTimer timer;
        timer.start();
        Transaction tx;
        test::seed::SeedPostingMasterData(QStringLiteral("张三"));
        fill(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,"
                            "ghs_forbid) select 200000+i,'供货商'||i,'GHS'||i,0,0,0 from n"),
             kPartners);
        fill(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,"
                            "kh_forbid) select 200000+i,'客户'||i,'KH'||i,0,0,0 from n"),
             kPartners);
        // Of 500,000: 150,000 receipts and sales, 20,000 returns of each, 80,000 payments
        // and collections; the busy partners 14,000 + 2,000 + 4,000 of their side's.
        const int bills = rows * 3 / 10, returns = rows / 25, payments = rows * 4 / 25;
        fill(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_yhje,"
                            "u_sn,a_name,j_note) select 'CJ'||printf('%012d',i),") +
                 partnerOf(14000) + QStringLiteral(",'100001',") + dateOf(37) +
                 QStringLiteral(",100+i%50,80+i%50,0,'100002','admin','' from n"),
             bills);
        fill(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) select "
                            "'CJ'||printf('%012d',i),'10000001',5,20+i%10,100+i%50,'admin' from n"),
             bills);
        fill(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,"
                            "u_sn,a_name,th_note) select 'CT'||printf('%012d',i),") +
                 partnerOf(2000) + QStringLiteral(",'100001',") + dateOf(41) +
                 QStringLiteral(",-(10+i%5),-(10+i%5),'100002','admin','' from n"),
             returns);
        fill(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) select "
                            "'CT'||printf('%012d',i),'10000001',5,2,10+i%5,'admin' from n"),
             returns);
        fill(QStringLiteral("insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkje,gf_je,gf_fkfs,"
                            "u_sn,a_name,gf_note) select 'GF'||printf('%012d',i),") +
                 partnerOf(4000) + QStringLiteral(",") + dateOf(43) +
                 QStringLiteral(",50+i%20,50+i%20,'现金','100002','admin','' from n"),
             payments);
        fill(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,"
                            "ls_yhje,u_sn,a_name,ls_note) select 'XS'||printf('%012d',i),") +
                 partnerOf(14000) + QStringLiteral(",'100001',") + dateOf(37) +
                 QStringLiteral(",140+i%50,120+i%50,0,'100002','admin','' from n"),
             bills);
        fill(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                            "a_name) select 'XS'||printf('%012d',i),'10000001',7,20+i%10,"
                            "140+i%50,1,'admin' from n"),
             bills);
        fill(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,"
                            "u_sn,a_name,th_note) select 'XT'||printf('%012d',i),") +
                 partnerOf(2000) + QStringLiteral(",'100001',") + dateOf(41) +
                 QStringLiteral(",-(14+i%5),-(14+i%5),'100002','admin','' from n"),
             returns);
        fill(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) "
                            "select 'XT'||printf('%012d',i),'10000001',7,2,14+i%5,'admin' from n"),
             returns);
        fill(QStringLiteral("insert into jxc_khfk (kf_sn,kh_sn,kf_fkrq,kf_fkje,kf_je,kf_fkfs,"
                            "u_sn,a_name,kf_note) select 'KF'||printf('%012d',i),") +
                 partnerOf(4000) + QStringLiteral(",") + dateOf(43) +
                 QStringLiteral(",60+i%20,60+i%20,'现金','100002','admin','' from n"),
             payments);
        for (const char* table : {"jxc_htgl", "jxc_khhtgl"})
            fill(QStringLiteral("insert into ") + QLatin1String(table) +
                     QStringLiteral(" (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn,") +
                     (QByteArray(table) == "jxc_htgl" ? QStringLiteral("ghs_sn")
                                                      : QStringLiteral("kh_sn")) +
                     QStringLiteral(") select 100001+i,") + dateOf(7) +
                     QStringLiteral(",'合同'||i,'','HT','100002',200000+(i*7)%") +
                     QString::number(kPartners) + QStringLiteral(" from n"),
                 kContracts);
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics();
        std::printf("overview set: %d bills and payments in %.1f s\n",
                    2 * (bills + returns + payments),
                    static_cast<double>(timer.elapsed()) / 1000.0);
    }
    int rows() const { return rows_; }

private:
    BenchAccountSet set_;
    int rows_;
};

Business& business() {
    return bench::SetOfRows<Business>(500000);  // half of them on each side
}

// Showing the busy partner: the record list read whole, the first bill's lines, the figures.
void BM_OverviewShowPartner(benchmark::State& state) {
    business();
    const OverviewSide& side = state.range(0) == 0 ? SupplierOverview() : CustomerOverview();
    for (auto _ : state) {
        Params p;
        const QString sql = OverviewRecordsSql(side, kBusy, &p);
        bench::PrintPlanOnce(state.range(0) == 0 ? "supplier records" : "customer records", sql, p);
        QSqlQuery& q = OpenSelect(sql, p);
        int n = 0;
        QString first;
        double yf = 0, sf = 0;
        while (q.next()) {
            if (n++ == 0) first = ValueText(q.value(0));
            yf += q.value(2).toDouble();
            sf += q.value(3).toDouble();
        }
        q.finish();
        Params lp;
        const QString lines = YwyDetailSql(first, &lp);
        const OverviewFigures f = FiguresOf(side, n, yf, sf);
        state.counters["records"] = n;
        state.counters["lines"] = ReadAll(lines, lp);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_OverviewShowPartner)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The figures summed by the database, as the logic's own reading of them does.
void BM_OverviewFiguresSummed(benchmark::State& state) {
    business();
    const OverviewSide& side = state.range(0) == 0 ? SupplierOverview() : CustomerOverview();
    for (auto _ : state) benchmark::DoNotOptimize(ReadOverviewFigures(side, kBusy));
}
BENCHMARK(BM_OverviewFiguresSummed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The contract window's list of every partner of a kind with its number of contracts.
void BM_ContractPartnerCounts(benchmark::State& state) {
    business();
    const ContractKind& kind = state.range(0) == 0 ? SupplierContracts() : CustomerContracts();
    for (auto _ : state) {
        const QString sql = PartnerContractCountsSql(kind);
        bench::PrintPlanOnce(
            state.range(0) == 0 ? "supplier contract counts" : "customer contract counts", sql, {});
        state.counters["partners"] = ReadAll(sql, {});
        state.counters["root"] = PartnerCount(kind);
    }
}
BENCHMARK(BM_ContractPartnerCounts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qAddPostRoutine([] { bench::HeldSet<Business>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
