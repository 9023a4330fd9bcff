// Read speed of today's reminders, the reminder management's first tab and the quote list
// on years of trade: 500,000 sales bills over five years (2020-2024) for 2,000 customers,
// one in ten with a collection reminder date a few weeks after the sale; 10,000 goods
// reminders of every kind, for everybody and for five operators; 100,000 quotes to
// customers and 20,000 of suppliers over the five years; 2,000 goods, 50 below their
// minimum. Today is 2024-06-15.
//
// Measured: today's reminders as TF_Sjtx opens (collections due today, goods reminders
// due today, stock alarm), the management window's first tab (collections of this month),
// the goods reminders added in a month, and a month of quotes. Each should stay under
// 100 ms.
//
// Run by hand (Release build): bin/reminders_quotes_bench (--benchmark_filter=...).

#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "bench_support.h"
#include "bjgl_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "history_generator.h"
#include "relations_clock_logic.h"
#include "seeds.h"
#include "sjtx_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::ReadAll;

namespace {

constexpr int kSales = 500000;
constexpr int kCustomers = 2000;
constexpr int kGoods = 2000;
constexpr int kReminders = 10000;
constexpr int kQuotes = 100000;
constexpr int kDays = 1827;  // 2020-01-01 to 2024-12-31

using bench::history_detail::fill;

QString dayOf(const char* index) {
    return QStringLiteral("date('2020-01-01','+'||((%1)%%2)||' days')")
        .arg(QLatin1String(index))
        .arg(kDays);
}

class Trade {
public:
    explicit Trade(int sales) : sales_(sales) {
        QElapsedTimer timer;
        timer.start();
        Transaction tx;
        test::seed::SeedPostingMasterData(QStringLiteral("张三"));
        for (int a = 2; a <= 6; ++a)
            ExecSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values (?,?,"
                                   "'100001','')"),
                    {QString::number(100000 + a), QStringLiteral("操作员%1").arg(a)});
        fill(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_lwje,kh_default,"
                            "kh_pl,kh_forbid) select 300000+i,'客户'||i,'KH'||i,'联系人',0,0,0,0 "
                            "from n"),
             kCustomers);
        fill(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_default,"
                            "ghs_forbid) select 300000+i,'供货商'||i,'GHS'||i,0,0,0 from n"),
             200);
        fill(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,g_zdkc,"
                            "g_jy,gc_sn) select 20000000+i,'商品'||i,'SP'||i,'袋',5,7,"
                            "case when i%40=0 then 1 else 100 end,10,0,'01' from n"),
             kGoods);
        // Sales bill k on day (k*37) mod five years; one in ten carries a reminder date 30
        // days after the sale, two thirds of those still open.
        fill(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,"
                            "ls_yhje,u_sn,a_name,ls_ckrq,ls_note,ls_th,ls_qk) select "
                            "'XS'||printf('%08d',i),300000+(i*13)%") +
                 QString::number(kCustomers) + QStringLiteral(",'100001',") + dayOf("i*37") +
                 QStringLiteral(",100,case when i%3=0 then 100 else 40 end,0,'100002','admin',"
                                "case when i%10=0 then date(") +
                 dayOf("i*37") + QStringLiteral(",'+30 days') else '' end,'',0,0 from n"),
             sales);
        // Goods reminders: kinds 1 to 4 in turn, every sixth for everybody, the others for
        // one of six operators.
        fill(QStringLiteral("insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,"
                            "g_sn) select case when i%6=0 then '-1' else 100001+i%6 end,1+i%4,"
                            "case i%4 when 0 then ") +
                 dayOf("i*11") +
                 QStringLiteral(" when 1 then '程序启动时' when 2 then '每周'||(1+i%7) else "
                                "'每月'||printf('%02d',1+i%28)||'日' end,'提醒'||i,") +
                 dayOf("i*11") + QStringLiteral(",'admin',0,20000000+i%") +
                 QString::number(kGoods) + QStringLiteral(" from n"),
             kReminders);
        fill(QStringLiteral("insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) "
                            "select 20000000+(i*7)%") +
                 QString::number(kGoods) + QStringLiteral(",7+i%5,300000+(i*13)%") +
                 QString::number(kCustomers) + QStringLiteral(",") + dayOf("i*29") +
                 QStringLiteral(",'100002','admin','' from n"),
             kQuotes);
        fill(QStringLiteral("insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) "
                            "select 20000000+(i*7)%") +
                 QString::number(kGoods) + QStringLiteral(",5+i%3,300000+i%200,") + dayOf("i*29") +
                 QStringLiteral(",'100001','admin','' from n"),
             kQuotes / 5);
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics();
        curAdminName = QStringLiteral("admin");
        SetRelationsToday(QDate(2024, 6, 15));
        std::printf("trade set: %d sales in %.1f s\n", sales,
                    static_cast<double>(timer.elapsed()) / 1000.0);
    }

    int rows() const { return sales_; }

private:
    BenchAccountSet set_;
    int sales_;
};

Trade& trade() {
    return bench::SetOfRows<Trade>(kSales);
}

const QString kToday = QStringLiteral("2024-06-15");
const QString kMonthStart = QStringLiteral("2024-06-01");

// Opening today's reminders: its three lists.
void BM_TodaysReminders(benchmark::State& state) {
    trade();
    for (auto _ : state) {
        Params p1, p2, p3;
        const QString collections = CollectionRemindersSql({kToday, kToday}, &p1);
        const QString reminders =
            DueGoodsRemindersSql({kToday, kToday, {}}, CurrentOperatorSn(), RelationsToday(), &p2);
        const QString stock = StockAlarmSql(QStringLiteral("-1"), QString(), &p3);
        bench::PrintPlanOnce("collections due today", collections, p1);
        bench::PrintPlanOnce("goods reminders due today", reminders, p2);
        state.counters["collections"] = ReadAll(collections, p1);
        state.counters["reminders"] = ReadAll(reminders, p2);
        state.counters["alarms"] = ReadAll(stock, p3);
    }
}
BENCHMARK(BM_TodaysReminders)->Unit(benchmark::kMillisecond);

// The management window's first tab as it opens: this month's collections.
void BM_CollectionsOfTheMonth(benchmark::State& state) {
    trade();
    for (auto _ : state) {
        Params p;
        const QString sql = CollectionRemindersSql({kMonthStart, kToday}, &p);
        bench::PrintPlanOnce("collections of the month", sql, p);
        state.counters["rows"] = ReadAll(sql, p);
    }
}
BENCHMARK(BM_CollectionsOfTheMonth)->Unit(benchmark::kMillisecond);

// The management window's goods reminders added this month.
void BM_GoodsRemindersOfTheMonth(benchmark::State& state) {
    trade();
    for (auto _ : state) {
        Params p;
        const QString sql = GoodsRemindersSql({kMonthStart, kToday, {}}, &p);
        bench::PrintPlanOnce("goods reminders of the month", sql, p);
        state.counters["rows"] = ReadAll(sql, p);
    }
}
BENCHMARK(BM_GoodsRemindersOfTheMonth)->Unit(benchmark::kMillisecond);

// A month of quotes on either tab, and one searched by goods text.
void BM_QuotesOfAMonth(benchmark::State& state) {
    trade();
    const QuoteSide side = state.range(0) == 0 ? QuoteSide::Customer : QuoteSide::Supplier;
    for (auto _ : state) {
        Params p;
        QuoteSearch s{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};
        if (state.range(1)) s.goodsText = QStringLiteral("SP1");
        const QString sql = QuotesSql(side, s, &p);
        bench::PrintPlanOnce(side == QuoteSide::Customer ? "customer quotes" : "supplier quotes",
                             sql, p);
        state.counters["rows"] = ReadAll(sql, p);
    }
}
BENCHMARK(BM_QuotesOfAMonth)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qAddPostRoutine([] { bench::HeldSet<Trade>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
