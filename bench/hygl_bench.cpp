// Speed of the member window on a large account set: 100,000 members and 500,000 counter
// sales over five years (2021 to 2025, five a member).
//
// Measured: opening the member window (the member list read as its grid reads it, on
// demand, and the first member's sales of today), a search by card number and one by name, one
// member's counter sales over all time (target: each under 100 ms); and the member import
// of a 300-row and a 30,000-row workbook, time per row (target: the large one at 1.5x the
// small one's per-row time or better).
//
// Run by hand (Release build): bin/hygl_bench (--benchmark_filter=... to pick one).

#include <QDate>
#include <QDir>

#include "bench_support.h"
#include "excelconn.h"
#include "hygl_logic.h"
#include "import_logic.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::ReadAll;
using jxc::bench::ReadOnDemand;
using jxc::bench::SetOfRows;

namespace {

constexpr int kMembers = 100000;
constexpr int kSales = 500000;

class Set {
public:
    explicit Set(int rows) : rows_(rows) {
        Transaction tx;
        ExecSql(
            QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values "
                           "('100001','金卡',0.9)"));
        ExecSql(
            QStringLiteral(
                "with recursive n(i) as (select 0 union all select i+1 from n where i+1<?) "
                "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_tele,"
                "hy_jrrq,hy_sj,hy_qx,hy_zje,hy_cs,hy_cg) select 100001+i,8000000000+i,"
                "'会员'||i,1,0.9,'金卡',i%500,'139'||printf('%08d',i),'2021-01-01',0,0,0,0,0 "
                "from n"),
            {kMembers});
        ExecSql(QStringLiteral(
                    "with recursive n(i) as (select 0 union all select i+1 from n where i+1<?) "
                    "insert into jxc_posxsd (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,"
                    "pos_mlje,a_name,u_sn,pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_bcjf,"
                    "pos_jfye,pos_zlje,pos_zjf) select 'XS'||printf('%012d',i),100001+i%?,"
                    "date('2021-01-01','+'||(i%1826)||' days')||' 10:00:00','100001','100001',"
                    "95.3,100,0.3,'admin','100001',1,100,0,0,0,9,0,5,0 from n"),
                {kSales, kMembers});
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics(F_DataModule->ADOConn(), true);
    }
    int rows() const { return rows_; }
    QString path(const QString& file) const { return set_.path(file); }

private:
    BenchAccountSet set_;
    int rows_;
};

const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

void BM_OpenMemberWindow(benchmark::State& state) {
    SetOfRows<Set>(0);
    for (auto _ : state) {
        // The member and exchange lists are read on demand, summing what their footers sum.
        Params p;
        const QString members = MemberSearchSql(QString(), &p);
        benchmark::DoNotOptimize(ReadOnDemand(members, p, {QStringLiteral("hy_zje")}));
        const QString sql = MemberSalesSql(QStringLiteral("200000"), kToday, kToday, &p);
        benchmark::DoNotOptimize(ReadAll(sql, p));
        const QString exchanges = ExchangeSearchSql(QString(), kToday, kToday, &p);
        benchmark::DoNotOptimize(ReadOnDemand(exchanges, p, {QStringLiteral("jf_xfjf")}));
    }
}
BENCHMARK(BM_OpenMemberWindow)->Unit(benchmark::kMillisecond);

// The three statements of the opening one by one: the member list, the first member's
// sales of today, the exchanges of today.
void BM_OpeningStatements(benchmark::State& state) {
    SetOfRows<Set>(0);
    for (auto _ : state) {
        Params p;
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(
                    ReadOnDemand(MemberSearchSql(QString(), &p), p, {QStringLiteral("hy_zje")}));
                break;
            case 1: {
                const QString sql = MemberSalesSql(QStringLiteral("200000"), kToday, kToday, &p);
                benchmark::DoNotOptimize(ReadAll(sql, p));
                break;
            }
            default: {
                const QString sql = ExchangeSearchSql(QString(), kToday, kToday, &p);
                benchmark::DoNotOptimize(ReadOnDemand(sql, p, {QStringLiteral("jf_xfjf")}));
            }
        }
    }
}
BENCHMARK(BM_OpeningStatements)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SearchMembers(benchmark::State& state) {
    SetOfRows<Set>(0);
    const QString text =
        state.range(0) ? QStringLiteral("会员12345") : QStringLiteral("8000054321");
    for (auto _ : state) {
        Params p;
        const QString sql = MemberSearchSql(text, &p);
        benchmark::DoNotOptimize(ReadOnDemand(sql, p, {QStringLiteral("hy_zje")}));
    }
}
BENCHMARK(BM_SearchMembers)->ArgName("byName")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MemberSalesAllTime(benchmark::State& state) {
    SetOfRows<Set>(0);
    int i = 0;
    for (auto _ : state) {
        Params p;
        const QString sql = MemberSalesSql(QString::number(100001 + (i++ * 7919) % kMembers),
                                           QStringLiteral("2010-01-01"), kToday, &p);
        benchmark::DoNotOptimize(ReadAll(sql, p));
    }
}
BENCHMARK(BM_MemberSalesAllTime)->Unit(benchmark::kMillisecond);

// A member workbook of that many rows with fresh card numbers, names, points, telephone,
// join date and remark.
QString writeWorkbook(const Set& set, int rows) {
    const QString file = QStringLiteral("会员%1.xls").arg(rows);
    XlsWriter w;
    w.addSheet(file.left(file.size() - 4));
    w.setRow(0, {QStringLiteral("会员编号"), QStringLiteral("会员名称"), QStringLiteral("会员积分"),
                 QStringLiteral("联系电话"), QStringLiteral("加入日期"), QStringLiteral("备注")});
    for (int i = 0; i < rows; ++i)
        w.setRow(i + 1, {QString::number(9000000000LL + i), QStringLiteral("导入会员%1").arg(i),
                         i % 100, QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                         QStringLiteral("2024-05-01"), QStringLiteral("批量导入")});
    const QString path = set.path(file);
    QString error;
    if (!w.save(path, &error)) throw DbError(error);
    return path;
}

void BM_ImportMembers(benchmark::State& state) {
    Set& set = SetOfRows<Set>(0);
    const int rows = int(state.range(0));
    const QString path = writeWorkbook(set, rows);
    ImportOptions o;
    o.classSn = QStringLiteral("100001");
    o.uniqueName = true;
    for (auto _ : state) {
        state.PauseTiming();
        ClearImportMapping();
        ReadImportColumns(ImportKind::Hy, path);
        const ImportPreview preview = BuildImportPreview(ImportKind::Hy, path, PreviewOptions{});
        state.ResumeTiming();
        const ImportSummary s = RunImport(ImportKind::Hy, path, preview, o);
        state.PauseTiming();
        if (s.imported != rows) state.SkipWithError("not every row was imported");
        ExecSql(QStringLiteral("delete from jxc_hyxx where hy_note='批量导入'"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    CloseExcelConnection();
    QFile::remove(path);
}
BENCHMARK(BM_ImportMembers)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The account set goes while Qt is still up.
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
