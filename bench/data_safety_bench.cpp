// Backup, restore, a one-year date-range clearing and a one-year settlement on five years
// of history: about 2 million movement rows, each with its bill header and line (purchase
// receipts, purchase returns, sales, customer returns) and money-journal row. Each is timed
// on the same set, in that order (the clearing takes 2021, the settlement 2022), and every
// repetition starts from the set as generated: before a repeated clearing or settlement the
// set is put back from a copy taken before the first (untimed), and each restore restores a
// backup written just before it, which it has not checked yet. The
// restore is also timed step by step, as the restore of the open set runs them: the check
// of the chosen file, the safety copy of the open set, the copy staged beside it, the
// replace (closing the set and moving the copy into place) and the reopening with its
// upgrade; each step's milliseconds are counters of BM_RestoreSteps. The query plans of the
// deletions are printed: each must find its rows through an index on its date or bill
// number (SEARCH), never by reading the whole table (SCAN).
//
// Each also reports longest_stall_ms: the longest time the calling (window) thread went
// without handling its events while the operation ran, so without repainting a window or
// moving its bar (steps that run on a worker leave it free).
//
// Run: data_safety_bench [--statistics] [--benchmark_filter=...]
//      [--benchmark_repetitions=5] for the median and spread of several runs

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "backup.h"
#include "backup_logic.h"
#include "bench_support.h"
#include "guide_logic.h"
#include "history_generator.h"
#include "jbgl_logic.h"
#include "nzjs_logic.h"
#include "sjql_logic.h"

namespace jxc::bench {
namespace {

struct SafetySet {
    BenchAccountSet set;
    History history;
    QString backupFolder;
    QString backupFile;
    // The set as generated, copied before the first clearing or settlement changes it.
    QString pristineFile;
    bool changed = false;

    SafetySet() {
        curRoleSn = QStringLiteral("100001");
        curDbName = QStringLiteral("jxc.mdb");
        curZtName = QStringLiteral("系统默认帐套");
        history = GenerateHistory();
        // The bill headers and lines of the movement rows, as the postings leave them.
        QElapsedTimer t;
        t.start();
        Transaction tx;
        const auto bills = [](const char* flag, const QString& header, const QString& lines) {
            ExecSql(header, {QLatin1String(flag)});
            ExecSql(lines, {QLatin1String(flag)});
        };
        bills("cj",
              "insert into jxc_jhd (j_sn,j_jhrq,ghs_sn,j_yfje,j_sfje,j_yhje) select gl_djh,gl_kdrq,"
              "ghs_sn,gl_zje,gl_zje,0 from jxc_goodslist where gl_flag=?",
              "insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) select gl_djh,g_sn,gl_sl,gl_dj,"
              "gl_zje from jxc_goodslist where gl_flag=?");
        bills("ct",
              "insert into jxc_thd (gl_djh,th_thrq,ghs_sn,th_yfje,th_sfje) select gl_djh,gl_kdrq,"
              "ghs_sn,gl_zje,gl_zje from jxc_goodslist where gl_flag=?",
              "insert into jxc_thsp (gl_djh,g_sn,th_sl,th_dj,th_zje) select gl_djh,g_sn,-gl_sl,"
              "gl_dj,-gl_zje from jxc_goodslist where gl_flag=?");
        bills("xs",
              "insert into jxc_lsxsd (gl_djh,ls_xsrq,kh_sn,ls_yfje,ls_sfje,ls_yhje) select gl_djh,"
              "gl_kdrq,ghs_sn,gl_zje,gl_zje,0 from jxc_goodslist where gl_flag=?",
              "insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje) select gl_djh,g_sn,gl_sl,"
              "gl_dj,gl_zje from jxc_goodslist where gl_flag=?");
        bills("xt",
              "insert into jxc_xsthd (gl_djh,th_xsrq,kh_sn,th_yfje,th_sfje) select gl_djh,gl_kdrq,"
              "ghs_sn,gl_zje,gl_zje from jxc_goodslist where gl_flag=?",
              "insert into jxc_xsthsp (gl_djh,g_sn,th_sl,th_dj,th_zje) select gl_djh,g_sn,-gl_sl,"
              "gl_dj,-gl_zje from jxc_goodslist where gl_flag=?");
        tx.commit();
        ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        std::fprintf(stderr, "bill headers and lines written in %lld ms; file %lld MB\n",
                     static_cast<long long>(t.elapsed()),
                     QFileInfo(DataFilePath(QStringLiteral("jxc.mdb"))).size() / (1024 * 1024));
        backupFolder = set.path(QStringLiteral("backups"));
        QDir().mkpath(backupFolder);
        printPlans();
    }

    // Before a deletion: keeps a copy of the set as generated, or puts the set back from it
    // when an earlier deletion changed it, as the restore of the open set does.
    void startFromGenerated() {
        if (pristineFile.isEmpty()) {
            pristineFile = BackupDatabaseTo(backupFolder, QStringLiteral("generated"),
                                            QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        } else if (changed) {
            const QString openName = ConnectedDatabaseName();
            const QString target = DataFilePath(openName);
            const QString copy = StageDatabaseFile(pristineFile, target);
            CloseDatabase();
            CommitStagedFile(copy, target);
            ConnectDatabase(openName);
        }
        changed = false;
    }

    // The plan of every deletion of the clearing and the settlement's year test.
    static void printPlans() {
        const QDate from(2021, 1, 1), to(2021, 12, 31);
        int scans = 0;
        const auto plan = [&scans](const QString& sql, const Params& p) {
            QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
            QStringList lines;
            while (q.next()) lines << q.value(3).toString();
            q.finish();
            for (const QString& l : lines)
                if (l.startsWith(QLatin1String("SCAN"))) ++scans;
            std::fprintf(stderr, "  %s\n    %s\n", qPrintable(sql),
                         qPrintable(lines.join(QStringLiteral(" / "))));
        };
        std::fprintf(stderr, "plans of the date-range clearing:\n");
        for (const RangeStatement& s : DateRangeStatements()) {
            const QStringList b = DateRangeBounds(s.table, from, to);
            plan(s.sql, {b[0], b[1]});
        }
        std::fprintf(stderr, "plans of the settlement's deletions:\n");
        plan(QStringLiteral("delete from jxc_lsxssp where gl_djh in (select gl_djh from jxc_lsxsd "
                            "where ls_xsrq>=? and ls_xsrq<?)"),
             {QStringLiteral("2022"), QStringLiteral("2023")});
        plan(QStringLiteral("delete from jxc_goodslist where gl_kdrq>=? and gl_kdrq<?"),
             {QStringLiteral("2022"), QStringLiteral("2023")});
        std::fprintf(stderr, "deletions that read a whole table: %d\n", scans);
    }
};

SafetySet& Set() {
    std::unique_ptr<SafetySet>& s = HeldSet<SafetySet>();
    if (!s) s = std::make_unique<SafetySet>();
    return *s;
}

const QDateTime kWhen(QDate(2026, 6, 1), QTime(10, 0, 0));

// Measures the longest time between two turns of the calling thread's event loop, from its
// making to longest(): a timer asks for a turn every 10 ms.
class StallWatch {
public:
    StallWatch() {
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        timer_.start(10);
        since_.start();
    }
    double longest() const { return double(std::max(longest_, since_.elapsed())); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

void BM_Backup(benchmark::State& state) {
    SafetySet& s = Set();
    int n = 0;
    StallWatch watch;
    for (auto _ : state)
        s.backupFile = BackupDatabaseTo(s.backupFolder, curZtName, kWhen.addSecs(n++));
    state.counters["longest_stall_ms"] = watch.longest();
    state.counters["movement_rows"] = s.history.movementRows;
    state.counters["file_MB"] = double(QFileInfo(s.backupFile).size()) / (1024 * 1024);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Restore(benchmark::State& state) {
    SafetySet& s = Set();
    // A backup written just now, as the operator restores one: a file that passed its check
    // unchanged is not read through again, so a repetition on the same file would skip it.
    const QString file = BackupDatabaseTo(s.backupFolder, curZtName, kWhen.addSecs(-1));
    int n = 0;
    StallWatch watch;
    for (auto _ : state) {
        // Check, safety copy of the open set, copy, move and reconnect.
        const QString safety = RestoreOpenSet(file, kWhen.addSecs(100 + n++));
        state.PauseTiming();
        QFile::remove(safety);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = watch.longest();
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RestoreSteps(benchmark::State& state) {
    SafetySet& s = Set();
    // A backup of its own: a file that passed its check unchanged is not read through again.
    const QString file = BackupDatabaseTo(s.backupFolder, curZtName, kWhen.addSecs(-2));
    const QString openName = ConnectedDatabaseName();
    const QString target = DataFilePath(openName);
    double check = 0, safety = 0, staged = 0, replace = 0, reopen = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        const auto lap = [&t](double& sum) {
            sum += double(t.nsecsElapsed()) / 1e6;
            t.restart();
        };
        t.start();
        if (const QString r = CheckRestoreOfOpenSet(file); !r.isEmpty()) {
            state.SkipWithError(qPrintable(r));
            break;
        }
        lap(check);
        const QString safetyCopy = BackupBeforeClearing(kWhen.addSecs(200 + n++));
        lap(safety);
        const QString copy = StageDatabaseFile(file, target);
        lap(staged);
        CloseDatabase();
        CommitStagedFile(copy, target);
        lap(replace);
        ConnectDatabase(openName);
        lap(reopen);
        state.PauseTiming();
        QFile::remove(safetyCopy);
        state.ResumeTiming();
    }
    const auto perRun = [](double ms) {
        return benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    };
    state.counters["check_ms"] = perRun(check);
    state.counters["safety_copy_ms"] = perRun(safety);
    state.counters["staged_copy_ms"] = perRun(staged);
    state.counters["replace_ms"] = perRun(replace);
    state.counters["reopen_upgrade_ms"] = perRun(reopen);
    state.counters["file_MB"] = double(QFileInfo(target).size()) / (1024 * 1024);
}
BENCHMARK(BM_RestoreSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

// Puts the handover in use before a deletion (untimed): admin, whose journal rows the
// history holds, hands over everything up to now and takes over again, then sells once in
// his new shift, after the deleted range. The deletion then checks his open shift (and
// passes: the range holds none of it).
QString openAShift() {
    if (const QString r = AppendHandover(ComputeShift(QStringLiteral("admin"), kWhen), 0, 0);
        !r.isEmpty())
        return r;
    // He logs in again, as the main window then names him the successor.
    ExecSql(
        QStringLiteral("update jxc_jbgl set jb_nextuser='admin' where id=(select max(id) "
                       "from jxc_jbgl)"));
    ExecSql(
        QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_xsrq,kh_sn,ls_yfje,ls_sfje,ls_yhje,"
                       "a_name) values ('XS260601000001','2026-06-01','200000',10,10,0,"
                       "'admin')"));
    return {};
}

// Runs a deletion once and counts the movement rows it took. With `shifts`, the handover is
// in use first (openAShift), and shift_check_ms reports what the shift check alone takes of
// the deletion: the check before it and the shift's figures before and after it.
void timeDeletion(benchmark::State& state, const std::function<QString()>& run, bool shifts,
                  const std::vector<DeletedRows>& deletes) {
    SafetySet& s = Set();
    s.startFromGenerated();
    if (shifts) {
        s.changed = true;
        if (const QString r = openAShift(); !r.isEmpty()) {
            state.SkipWithError(qPrintable(r));
            return;
        }
    }
    const auto movementRows = [] {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_goodslist")).toInt();
    };
    int deleted = 0;
    double stall = 0;
    for (auto _ : state) {
        const int before = movementRows();
        StallWatch watch;
        s.changed = true;
        if (const QString r = run(); !r.isEmpty()) state.SkipWithError(qPrintable(r));
        stall = std::max(stall, watch.longest());
        deleted = before - movementRows();
    }
    // The check as the deletion runs it, on the set as the deletion left it (the rows of the
    // open shift are still there).
    QElapsedTimer t;
    t.start();
    const QStringList touched = ShiftsTouchedBy(deletes);
    const QStringList changed = ChangedShifts(OpenShifts());
    state.counters["shift_check_ms"] = double(t.nsecsElapsed()) / 1e6;
    state.counters["operators_checked"] = double(HandoverOperators().size());
    if (!touched.isEmpty() || !changed.isEmpty()) state.SkipWithError("the check refused");
    state.counters["movement_rows_deleted"] = deleted;
    state.counters["longest_stall_ms"] = stall;
}

const QDate kClearFrom(2021, 1, 1), kClearTo(2021, 12, 31);
constexpr int kSettled = 2022;

// A shop that never hands over: no shift to check.
void BM_ClearOneYear(benchmark::State& state) {
    timeDeletion(
        state, [] { return RunDataClearing(SjqlMode::DateRange, kClearFrom, kClearTo); }, false,
        DateRangeDeletedRows(kClearFrom, kClearTo));
}
BENCHMARK(BM_ClearOneYear)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the handover in use and a shift open.
void BM_ClearOneYearShiftOpen(benchmark::State& state) {
    timeDeletion(
        state, [] { return RunDataClearing(SjqlMode::DateRange, kClearFrom, kClearTo); }, true,
        DateRangeDeletedRows(kClearFrom, kClearTo));
}
BENCHMARK(BM_ClearOneYearShiftOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SettleOneYear(benchmark::State& state) {
    timeDeletion(
        state, [] { return SettleYear(kSettled, QDate(2026, 6, 1)); }, false,
        YearDeletedRows(kSettled));
}
BENCHMARK(BM_SettleOneYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SettleOneYearShiftOpen(benchmark::State& state) {
    timeDeletion(
        state, [] { return SettleYear(kSettled, QDate(2026, 6, 1)); }, true,
        YearDeletedRows(kSettled));
}
BENCHMARK(BM_SettleOneYearShiftOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace jxc::bench

int main(int argc, char** argv) {
    const int rc = jxc::bench::RunBenchmarks(argc, argv);
    jxc::bench::HeldSet<jxc::bench::SafetySet>().reset();
    return rc;
}
