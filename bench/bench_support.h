#pragma once
// What the benchmarks share: a fresh account set to run in, and the entry that starts
// Qt before the benchmarks run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_main.h"
#include "datamodule.h"
#include "globals.h"
#include "grid_totals_logic.h"
#include "schema.h"

namespace jxc::bench {

// A fresh account set in a temporary program folder, connected through the data module,
// made the way the test fixture makes one; the operator "admin".
class BenchAccountSet {
public:
    BenchAccountSet() {
        if (!dir_.isValid()) throw DbError(QStringLiteral("no temporary folder"));
        QDir(dir_.path()).mkpath(QStringLiteral("data"));
        CreateAccountSetFile(dir_.filePath(QStringLiteral("data/jxc.mdb")));
        CreateAccountSetListFile(dir_.filePath(QStringLiteral("data/codeinfo.dll")));
        SetProgramDir(dir_.path());
        F_DataModule = new TF_DataModule;
        F_DataModule->DataModuleCreate();
        curAdminName = QStringLiteral("admin");
    }
    ~BenchAccountSet() {
        delete F_DataModule;
        F_DataModule = nullptr;
        SetProgramDir(QString());
    }
    BenchAccountSet(const BenchAccountSet&) = delete;
    BenchAccountSet& operator=(const BenchAccountSet&) = delete;

    // A file of the program folder ("data/jxc.mdb" is the account set).
    QString path(const QString& fileName) const { return dir_.filePath(fileName); }

private:
    QTemporaryDir dir_;
};

// Reads every row of a statement, as a window filling its grid does; the number of rows.
inline int ReadAll(const QString& sql, const Params& params) {
    QSqlQuery& q = OpenSelect(sql, params);
    int n = 0;
    while (q.next()) ++n;
    q.finish();
    return n;
}

// What a grid set to read on demand does with a statement: the first chunk of rows, then
// the count and the sums of the fields its footers sum, worked out in SQL (over countSql
// when the window gives one); the count.
inline qint64 ReadOnDemand(const QString& sql, const Params& params, const QStringList& sums,
                           const QString& countSql = {}, const Params& countParams = {}) {
    QSqlQuery& q = OpenSelect(sql, params);
    for (int i = 0; i < 256 && q.next(); ++i) {
    }
    const GridTotals t = ComputeGridTotals(q, sums, countSql, countParams);
    q.finish();
    if (!t.ok) throw DbError(QStringLiteral("totals: ") + t.error);
    return t.rows;
}

// Prints the plan of a statement, one detail a line, the first time a name is asked for.
inline void PrintPlanOnce(const char* name, const QString& sql, const Params& p) {
    static QStringList printed;
    if (printed.contains(QLatin1String(name))) return;
    printed << QLatin1String(name);
    QSqlQuery& q = OpenSelect(QStringLiteral("explain query plan ") + sql, p);
    std::printf("%s:\n", name);
    while (q.next()) std::printf("  %s\n", qPrintable(q.value(3).toString()));
    q.finish();
}

// The one account set a bench works on (the data module holds one at a time). The bench's
// main resets it before Qt's application ends.
template <class Set>
std::unique_ptr<Set>& HeldSet() {
    static std::unique_ptr<Set> set;
    return set;
}

// The held set of that many rows, made afresh when another size is asked for.
template <class Set>
Set& SetOfRows(int rows) {
    std::unique_ptr<Set>& set = HeldSet<Set>();
    if (!set || set->rows() != rows) {
        set.reset();
        set = std::make_unique<Set>(rows);
    }
    return *set;
}

// Takes a benchmark's own option (e.g. "--statistics") out of the command line before the
// benchmark library reads the rest; whether it was there.
inline bool TakeOption(int& argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], option) != 0) continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

// Whether the sets are analysed once built ("--statistics"). By default they are measured
// as the program leaves its files: without statistics.
inline bool& GatherStatistics() {
    static bool on = false;
    return on;
}

// main() of a benchmark: Qt's core application, then the benchmarks the command line picks
// ("--statistics" for the arm on analysed sets).
inline int RunBenchmarks(int argc, char** argv) {
    if (TakeOption(argc, argv, "--statistics")) GatherStatistics() = true;
    return RunBenchmarksIn<QCoreApplication>(argc, argv);
}

}  // namespace jxc::bench
