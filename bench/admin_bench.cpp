// Speed of the operation log viewer on a log of one million rows over five years ending
// today, and of one password verification.
//
// Measured (target 200 ms each for the log, 100 ms for a verification): the viewer opening
// on the current month (count and first screen of rows); "所有时间(&A)" with its first screen
// and count; a word search over the current month and, for comparison, over all time; one
// verification of a stored password at the program's iteration count.
//
// Run by hand (Release build): bin/admin_bench [--statistics] (--benchmark_filter=... to
// pick one). The plans of the statements are printed once before the runs.

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <cstdio>

#include "bench_support.h"
#include "password_logic.h"
#include "viewlog_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::SetOfRows;

namespace {

constexpr int kRows = 1000000;

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString monthStart() {
    const QDate d = QDate::currentDate();
    return QDate(d.year(), d.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
}

class Set {
public:
    explicit Set(int rows) : rows_(rows) {
        // Evenly over the five years up to now, oldest first, as WriteLog appends them.
        const QDateTime end = QDateTime::currentDateTime();
        const QDateTime start = end.addYears(-5);
        const qint64 span = start.secsTo(end);
        const QStringList notes = {QStringLiteral("登录系统"), QStringLiteral("退出系统"),
                                   QStringLiteral("采购进货单"), QStringLiteral("商品销售单"),
                                   QStringLiteral("收款单收款")};
        const QStringList names = {QStringLiteral("admin"), QStringLiteral("张三"),
                                   QStringLiteral("李四"), QStringLiteral("王五")};
        Transaction tx;
        QSqlQuery q(F_DataModule->ADOConn());
        q.prepare(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values (?,?,?)"));
        for (int i = 0; i < rows; ++i) {
            const QDateTime t = start.addSecs(span * i / rows);
            q.addBindValue(t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            q.addBindValue(names[i % names.size()]);
            q.addBindValue(QString(notes[i % notes.size()] + QString::number(i)));
            if (!q.exec()) throw DbError(QStringLiteral("insert"));
        }
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics(F_DataModule->ADOConn(), true);
    }
    int rows() const { return rows_; }

private:
    BenchAccountSet set_;
    int rows_;
};

// Opens the viewer's query as the window does: the count and the first screen of rows.
void openLog(benchmark::State& state, const LogFilter& f) {
    SetOfRows<Set>(kRows);
    int count = 0, shown = 0;
    for (auto _ : state) {
        count = OpenLogList(f);
        shown = F_DataModule->NamedQuery(QStringLiteral("Q_Log"))->rowCount();
    }
    state.counters["count"] = count;
    state.counters["first_screen"] = shown;
}

void BM_LogCurrentMonth(benchmark::State& state) {
    openLog(state, {monthStart(), today(), QString()});
}

void BM_LogAllTime(benchmark::State& state) {
    openLog(state, {QStringLiteral("2010-01-01"), today(), QString()});
}

void BM_LogWordCurrentMonth(benchmark::State& state) {
    openLog(state, {monthStart(), today(), QStringLiteral("销售单99")});
}

void BM_LogWordAllTime(benchmark::State& state) {
    openLog(state, {QStringLiteral("2010-01-01"), today(), QStringLiteral("销售单99")});
}

void BM_PasswordVerification(benchmark::State& state) {
    const QString stored = HashPassword(QStringLiteral("secret-1"));
    bool ok = false;
    for (auto _ : state) ok = PasswordMatches(stored, QStringLiteral("secret-1"));
    state.counters["iterations"] = PasswordIterations();
    state.counters["matched"] = ok;
}

BENCHMARK(BM_LogCurrentMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogAllTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogWordCurrentMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogWordAllTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasswordVerification)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (jxc::bench::TakeOption(argc, argv, "--statistics")) jxc::bench::GatherStatistics() = true;
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    QCoreApplication app(argc, argv);
    {
        SetOfRows<Set>(kRows);
        for (const LogFilter& f : {LogFilter{monthStart(), today(), QString()},
                                   LogFilter{QStringLiteral("2010-01-01"), today(), QString()}}) {
            OpenLogList(f);
            QSqlQuery& q = OpenSelect(
                QStringLiteral("explain query plan ") +
                    F_DataModule->NamedQuery(QStringLiteral("Q_Log"))->query().lastQuery(),
                {f.from, QString(f.to + QStringLiteral(" 23:59:59"))});
            std::fprintf(stderr, "plan from %s:\n", f.from.toUtf8().constData());
            while (q.next())
                std::fprintf(stderr, "  %s\n", q.value(3).toString().toUtf8().constData());
            q.finish();
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
