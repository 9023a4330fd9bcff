// Speed of the cash and bank window on years of money journal: an account set with about
// two million movement rows over five years (2020-2024) and the journal row of each, over
// the cash box and eleven bank accounts (bench/history_generator.h).
//
// Measured (target 20 ms each): one account's journal for one month, as the window's
// query reads it, on the full set and on a set a tenth the size, half a year at the same
// density (within 2x of each other: the journal is read by its account-and-date index, so
// the size of the set hardly counts); the opening gate of an account in use; a rename, there and
// back, of the quiet account and of a busy bank account, which carries every journal row of the
// account.
//
// Run by hand (Release build): bin/xjyh_bench [--statistics] (--benchmark_filter=... to pick
// one). The set is measured without statistics unless --statistics is given. The query plan
// of the journal is printed once before the runs.

#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "bench_support.h"
#include "history_generator.h"
#include "xjyh_logic.h"
#include "yhzh_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::History;
using jxc::bench::HistoryOptions;
using jxc::bench::ReadAll;
using jxc::bench::SetOfRows;

namespace {

class Set {
public:
    explicit Set(int rows) : rows_(rows) {
        HistoryOptions o;
        o.movementRows = rows;
        // The smaller set covers a tenth of the days at the same density: a month holds
        // as many rows in both, so what differs is the size of the set alone.
        o.days = int(qint64(o.days) * rows / 2000000);
        history_ = bench::GenerateHistory(o);
    }
    int rows() const { return rows_; }
    const History& history() const { return history_; }

private:
    BenchAccountSet set_;
    int rows_;
    History history_;
};

QString snOf(const QString& name) {
    return GetFirstValue(QStringLiteral("select yh_sn from jxc_yhzh where yh_name=?"), {name});
}

void BM_AccountJournalOneMonth(benchmark::State& state) {
    Set& s = SetOfRows<Set>(int(state.range(0)));
    const Params p{QStringLiteral("工行帐号"), QStringLiteral("2020-03-01"),
                   QStringLiteral("2020-03-31")};
    const QString sql = XjyhJournalSql(false);
    int rows = 0;
    for (auto _ : state) rows = ReadAll(sql, p);
    state.counters["journal_rows"] = s.history().journalRows;
    state.counters["rows"] = rows;
}

void BM_OpeningGate(benchmark::State& state) {
    Set& s = SetOfRows<Set>(int(state.range(0)));
    const QString sn = snOf(QStringLiteral("银行5"));
    bool refused = false;
    for (auto _ : state) refused = !OpeningAmountRefusal(sn).isEmpty();
    state.counters["journal_rows"] = s.history().journalRows;
    state.counters["refused"] = refused;
}

void renameThereAndBack(benchmark::State& state, const QString& name) {
    Set& s = SetOfRows<Set>(int(state.range(0)));
    const QString sn = snOf(name);
    const QString other = name + QStringLiteral("2");
    const int carried =
        GetFirstValue(QStringLiteral("select count(*) from jxc_xjyh where xj_kmmc=?"), {name})
            .toInt();
    for (auto _ : state) {
        ModifyAccount(sn, {QStringLiteral("银行"), other, 0, QString()});
        ModifyAccount(sn, {QStringLiteral("银行"), name, 0, QString()});
    }
    state.counters["journal_rows"] = s.history().journalRows;
    state.counters["rows_carried"] = carried;
}

void BM_RenameQuietAccount(benchmark::State& state) {
    renameThereAndBack(state, QStringLiteral("备用金"));
}

void BM_RenameBusyAccount(benchmark::State& state) {
    renameThereAndBack(state, QStringLiteral("银行5"));
}

constexpr int kFull = 2000000;
constexpr int kTenth = kFull / 10;

BENCHMARK(BM_AccountJournalOneMonth)->Arg(kTenth)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningGate)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameQuietAccount)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameBusyAccount)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (jxc::bench::TakeOption(argc, argv, "--statistics")) jxc::bench::GatherStatistics() = true;
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    QCoreApplication app(argc, argv);
    {
        Set& s = SetOfRows<Set>(kTenth);
        Q_UNUSED(s);
        QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + XjyhJournalSql(false),
                                  {QStringLiteral("工行帐号"), QStringLiteral("2020-03-01"),
                                   QStringLiteral("2020-03-31")});
        std::fprintf(stderr, "plan of one account's journal for a month:\n");
        while (q.next()) std::fprintf(stderr, "  %s\n", q.value(3).toString().toUtf8().constData());
        q.finish();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
