// Speed of the shift handover's figures on five years of business: 600,000 counter and desk
// sales, 150,000 purchase receipts, 20,000 returns of each kind, each with the money journal
// row its posting writes, 200,000 further journal rows (expenses, income, collections,
// payments, cash and bank) and one journal row in 300 taken out by a deletion, entered by four
// operators who hand over every evening.
//
// Measured (target 200 ms): the figures of the shift after a handover that kept where the
// tables stood (every shift but an upgraded set's first), and, for comparison, the shift
// after a handover made before the marks were kept, counted by the day it started.
//
// Run by hand (Release build): bin/jbgl_bench [--statistics]. The plan of one source's
// statement is printed once before the runs.

#include <QDateTime>
#include <QSqlQuery>

#include "bench_support.h"
#include "jbgl_logic.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using jxc::bench::SetOfRows;

namespace {

constexpr int kSales = 600000;
const QStringList kOperators = {QStringLiteral("admin"), QStringLiteral("张三"),
                                QStringLiteral("李四"), QStringLiteral("王五")};

struct Source {
    const char* table;
    const char* dateColumn;
    const char* amounts;  // the two money columns
    int rows;
    const char* kind;  // the kind of its money journal rows
    double sign;       // as the account moves
};

class Set {
public:
    explicit Set(int sales) : sales_(sales) {
        const QDate first = QDate::currentDate().addYears(-5);
        const int days = int(first.daysTo(QDate::currentDate())) + 1;
        const Source sources[] = {
            {"jxc_lsxsd", "ls_xsrq", "ls_yfje,ls_sfje", sales, "商品销售", 1},
            {"jxc_jhd", "j_jhrq", "j_yfje,j_sfje", sales / 4, "采购进货", -1},
            {"jxc_thd", "th_thrq", "th_yfje,th_sfje", sales / 30, "采购退货", 1},
            {"jxc_xsthd", "th_xsrq", "th_yfje,th_sfje", sales / 30, "顾客退货", -1},
        };
        Transaction tx;
        QSqlQuery q(F_DataModule->ADOConn());
        QSqlQuery money(F_DataModule->ADOConn());
        money.prepare(
            QStringLiteral("insert into jxc_xjyh (xj_rq,xj_je,xj_dlx,a_name) values (?,?,?,?)"));
        for (const Source& s : sources) {
            q.prepare(QStringLiteral("insert into %1 (%2,%3,a_name) values (?,?,?,?)")
                          .arg(QLatin1String(s.table), QLatin1String(s.dateColumn),
                               QLatin1String(s.amounts)));
            // In date order, as they are entered.
            for (int i = 0; i < s.rows; ++i) {
                q.addBindValue(first.addDays(qint64(i) * days / s.rows).toString(Qt::ISODate));
                q.addBindValue(double(i % 500) + 0.5);
                q.addBindValue(double(i % 500));
                q.addBindValue(kOperators[i % kOperators.size()]);
                if (!q.exec()) throw DbError(QStringLiteral("insert"));
                money.addBindValue(first.addDays(qint64(i) * days / s.rows).toString(Qt::ISODate));
                money.addBindValue(s.sign * double(i % 500));
                money.addBindValue(QString::fromUtf8(s.kind));
                money.addBindValue(kOperators[i % kOperators.size()]);
                if (!money.exec()) throw DbError(QStringLiteral("insert"));
            }
        }
        q.prepare(
            QStringLiteral("insert into jxc_xjyh (xj_rq,xj_je,xj_dlx,a_name) values (?,?,?,?)"));
        const QStringList kinds = {QStringLiteral("收入收款"),     QStringLiteral("费用付款"),
                                   QStringLiteral("现金银行收款"), QStringLiteral("现金银行付款"),
                                   QStringLiteral("收款单收款"),   QStringLiteral("付款单付款")};
        const int journal = sales / 3;
        for (int i = 0; i < journal; ++i) {
            q.addBindValue(first.addDays(qint64(i) * days / journal).toString(Qt::ISODate));
            q.addBindValue(double(i % 300) - 150);
            q.addBindValue(kinds[i % kinds.size()]);
            q.addBindValue(kOperators[i % kOperators.size()]);
            if (!q.exec()) throw DbError(QStringLiteral("insert"));
        }
        // Bills deleted over the years, their journal rows kept with who deleted them.
        ExecSql(QStringLiteral(
            "insert into jxc_xjyhsc (xj_id,xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,a_name,sc_name,"
            "sc_time) select id,xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,a_name,a_name,xj_rq||' 12:00:00' "
            "from jxc_xjyh where id%300=7 order by id"));
        ExecSql(QStringLiteral("delete from jxc_xjyh where id%300=7"));
        tx.commit();
        if (bench::GatherStatistics()) RefreshStatistics(F_DataModule->ADOConn(), true);
    }
    int rows() const { return sales_; }

    // Leaves one handover of "admin" to himself: at yesterday evening, with or without the
    // marks of where the tables stood about a day's business before their end.
    void handOver(bool marked) {
        ExecSql(QStringLiteral("delete from jxc_jbgl"));
        const QString evening = QDateTime(QDate::currentDate().addDays(-1), QTime(19, 30))
                                    .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        Params p = {evening};
        QString marks = QStringLiteral("null,null,null,null,null,null");
        if (marked) {
            marks = QStringLiteral("?,?,?,?,?,?");
            for (const char* t :
                 {"jxc_jhd", "jxc_thd", "jxc_lsxsd", "jxc_xsthd", "jxc_xjyh", "jxc_xjyhsc"})
                p << GetFirstValue(
                         QStringLiteral("select max(id)-300 from %1").arg(QLatin1String(t)))
                         .toLongLong();
        }
        ExecSql(QStringLiteral("insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,"
                               "jb_bbskzje,jb_sjyyk,jb_xfyyk,jb_jhdid,jb_thdid,jb_lsxsdid,"
                               "jb_xsthdid,jb_xjyhid,jb_xjyhscid) values "
                               "(?,'admin','admin',100,100,0,0,%1)")
                    .arg(marks),
                p);
    }

private:
    BenchAccountSet set_;
    int sales_;
};

void shift(benchmark::State& state, bool marked) {
    Set& set = SetOfRows<Set>(kSales);
    set.handOver(marked);
    bench::PrintPlanOnce(
        marked ? "sales above the marks" : "sales from the day",
        marked ? QStringLiteral("select round(ifnull(sum(ls_sfje),0),2) from "
                                "jxc_lsxsd where a_name=? and id<=? and id>?")
               : QStringLiteral("select round(ifnull(sum(ls_sfje),0),2) from "
                                "jxc_lsxsd where +a_name=? and +id<=? and "
                                "ls_xsrq>=?"),
        {QStringLiteral("admin"), kSales,
         marked ? QVariant(kSales - 300) : QVariant(QStringLiteral("2000-01-01"))});
    ShiftFigures s;
    for (auto _ : state) s = ComputeShift(QStringLiteral("admin"), QDateTime::currentDateTime());
    state.counters["received"] = s.received;
}

void BM_ShiftAfterAMarkedHandover(benchmark::State& state) {
    shift(state, true);
}
// For reference: the shift after a handover of an upgraded set, counted from its day.
void BM_ShiftAfterAnOldHandover(benchmark::State& state) {
    shift(state, false);
}

}  // namespace

BENCHMARK(BM_ShiftAfterAMarkedHandover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftAfterAnOldHandover)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qAddPostRoutine([] { jxc::bench::HeldSet<Set>().reset(); });
    return jxc::bench::RunBenchmarks(argc, argv);
}
