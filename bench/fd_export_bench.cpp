// Speed of the branch export: a branch with 5,000 goods, their stock rows in two
// warehouses and a month of sales lines (15,000, 30,000 and 60,000: the time should grow
// with the rows), with a customer return line for every fiftieth sale line. The export
// writes the whole workbook to a temporary folder; the target is a few seconds at 60,000.
//
// Run by hand (Release build): bin/fd_export_bench [--statistics].

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "bench_support.h"
#include "fdsz_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::HeldSet;
using jxc::bench::SetOfRows;

namespace {

// Goods run from 20000000 to 20004999; the sale lines wrap round this count, so their codes stay
// within the goods inserted here.
constexpr int kGoods = 5000;
// Each sale line is worth 10 and each sale header carries 100, so a change here also needs the
// header's ls_yfje and ls_sfje changed.
constexpr int kLinesPerSale = 10;

class Set {
public:
    // Fills a fresh account set in one transaction. set_ is a member and so exists before this
    // body runs its first statement. A row that fails throws DbError before the commit is reached,
    // so no run is measured on a partly filled set.
    explicit Set(int lines) : lines_(lines) {
        curRoleSn = QStringLiteral("100001");
        Transaction tx;
        QSqlQuery q(F_DataModule->ADOConn());
        q.prepare(QStringLiteral(
            "insert into jxc_goods (g_sn,g_name,g_jm,g_sptm,g_jj,g_sj,g_kc,g_jy,g_tjsp) "
            "values (?,?,?,?,8,10,20,0,0)"));
        for (int i = 0; i < kGoods; ++i) {
            // Padded to seven digits after the 2, so i=42 gives 20000042. The stock and sale loops
            // build their codes in the same way and must stay in step with this one.
            q.addBindValue(QStringLiteral("2%1").arg(i, 7, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("复合肥%1号").arg(i));
            q.addBindValue(QStringLiteral("FHF%1").arg(i));
            q.addBindValue(QStringLiteral("690%1").arg(i, 10, 10, QLatin1Char('0')));
            if (!q.exec()) throw DbError(QStringLiteral("goods"));
        }
        q.prepare(QStringLiteral(
            "insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,10,8,0)"));
        // Two rows of 10 for each goods, 10,000 rows in all, which add up to the 20 in g_kc.
        for (int i = 0; i < kGoods; ++i)
            for (const char* ck : {"100001", "100002"}) {
                q.addBindValue(QStringLiteral("2%1").arg(i, 7, 10, QLatin1Char('0')));
                q.addBindValue(QLatin1String(ck));
                if (!q.exec()) throw DbError(QStringLiteral("stock"));
            }
        // The month before the export's, one sale every few minutes.
        QSqlQuery h(F_DataModule->ADOConn());
        h.prepare(
            QStringLiteral("insert into jxc_lsxsd "
                           "(gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_qk,a_name) "
                           "values (?,'100001','100001',?,100,100,0,0,'admin')"));
        q.prepare(QStringLiteral(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,?,10,1,10,1,10,'admin')"));
        QSqlQuery r(F_DataModule->ADOConn());
        r.prepare(
            QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,th_zhje,a_name) "
                           "values (?,?,10,1,10,10,'admin')"));
        QSqlQuery rh(F_DataModule->ADOConn());
        rh.prepare(QStringLiteral(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,th_qk,a_name) "
            "values (?,'100001','100001',?,10,10,0,'admin')"));
        // Whole sales only: 15,000 lines make 1,500 sales. A count below ten makes none, and the
        // loop that divides by sales is then not entered.
        const int sales = lines / kLinesPerSale;
        for (int s = 0; s < sales; ++s) {
            // Integer division spreads the sales evenly over days 1 to 31: of 1,500 sales, number
            // 0 falls on March 1 and number 1499 on day 1+46469/1500=31.
            const QString date =
                QDate(2024, 3, 1 + s * 31 / sales).toString(QStringLiteral("yyyy-MM-dd"));
            const QString no = QStringLiteral("XS%1").arg(s, 12, 10, QLatin1Char('0'));
            h.addBindValue(no);
            h.addBindValue(date);
            if (!h.exec()) throw DbError(QStringLiteral("sale"));
            for (int l = 0; l < kLinesPerSale; ++l) {
                // Consecutive lines take consecutive goods, so 500 sales touch each goods once;
                // 15,000 lines sell each one three times and 60,000 twelve times.
                const QString goods = QStringLiteral("2%1").arg((s * kLinesPerSale + l) % kGoods, 7,
                                                                10, QLatin1Char('0'));
                q.addBindValue(no);
                q.addBindValue(goods);
                if (!q.exec()) throw DbError(QStringLiteral("line"));
            }
            // One sale in five, at ten lines a sale, gives the one return line in fifty.
            if (s % 5 == 0) {
                const QString rno = QStringLiteral("XT%1").arg(s, 12, 10, QLatin1Char('0'));
                rh.addBindValue(rno);
                rh.addBindValue(date);
                if (!rh.exec()) throw DbError(QStringLiteral("return"));
                r.addBindValue(rno);
                r.addBindValue(QStringLiteral("20000000"));
                if (!r.exec()) throw DbError(QStringLiteral("return line"));
            }
        }
        tx.commit();
        // After the commit, so the statistics describe the filled tables.
        if (jxc::bench::GatherStatistics()) ExecSql(QStringLiteral("analyze"));
    }
    // The line count asked for, not one read back from the table; return lines are not in it.
    int rows() const { return lines_; }
    QString folder() const { return set_.path(QStringLiteral("out")); }

private:
    BenchAccountSet set_;
    int lines_;
};

// The set is built and its folder made before the timed loop, so only the export itself is
// measured.
void BM_BranchExport(benchmark::State& state) {
    Set& set = SetOfRows<Set>(int(state.range(0)));
    QDir().mkpath(set.folder());
    for (auto _ : state) {
        const BranchExportResult r = ExportBranchData(
            {set.folder(), QDate(2024, 3, 1), QDate(2024, 3, 31), QDateTime::currentDateTime()});
        // Leaves before r.path is used, since only a finished export is measured and removed.
        if (r.kind != BranchExportResult::Done) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // Reading the size and removing the workbook stay out of the time, and each repetition
        // starts without the previous file.
        state.PauseTiming();
        state.counters["bytes"] = double(QFile(r.path).size());
        QFile::remove(r.path);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BranchExport)
    ->Arg(15000)
    ->Arg(30000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Qt runs this routine while the application object is being destroyed, so the held set is
    // released before Qt is gone.
    qAddPostRoutine([] { HeldSet<Set>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
