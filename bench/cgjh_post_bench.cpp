// Posting speed of purchase receipts of 20 lines: into an empty account set and into one
// that already holds about a million movement rows, money-journal rows and receipt lines.
// The posting's look-ups go through indexes, so both should post at about the same rate.
//
// Beside it the floor: one durable transaction per receipt through the SQLite C API, on a
// copy of the same account-set file with the same journal mode and synchronous setting,
// writing as many rows to the same tables as the posting writes (inserts and updates
// alike) with statements prepared once. No posting can be faster than that; the posting
// should stay within a small factor of it.
//
// Each connection runs with the program's page cache and memory map (cache_size,
// mmap_size), the floor's too. After the timed receipts the posting arm posts a few more,
// each into an emptied write-ahead log, and reports the log pages one receipt writes
// (wal_pages_per_receipt). The set is not analysed: no statistics, as users' files.
//
// Run by hand: bin/cgjh_post_bench (add --benchmark_filter=... to pick one).

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "cgjh_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "seeds.h"

using namespace jxc;
using jxc::bench::BenchAccountSet;
using namespace jxc::test::seed;

namespace {

constexpr int kGoods = 200;
constexpr int kLinesPerBill = 20;

// The posting seed (handler, supplier, customer, two goods items) and the bench's own
// goods: kGoods items with 100 in stock at 2.00 each.
void seedMasterData() {
    Transaction tx;
    SeedPostingMasterData(kPurchaseHandlerName);
    ExecSql(QStringLiteral(
                "with recursive c(x) as (select 1 union all select x+1 from c where x<?) "
                "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_kc,g_pjjj,g_cgpl,g_scjj) "
                "select printf('2%07d',x),'商品'||x,'SP'||x,'袋',2,100,2,0,2 from c"),
            {kGoods});
    ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                           "select 100,2,0,g_sn,? from jxc_goods where g_sn like '2%'"),
            {kWarehouse});
    tx.commit();
}

// The first day of the bench's own receipts: today, as a posting accepts no bill dated
// more than a year ahead.
QDate firstBillDay() {
    static const QDate today = QDate::currentDate();
    return today;
}

// About a million rows of earlier business: movement rows, money-journal rows and
// receipt lines with their headers, 500 rows a day (more for a larger history, so that it
// spans at most 2000 days) up to the day before the bench's receipts.
void fillHistory(int rows) {
    Transaction tx;
    // A whole number of 20-line receipts a day.
    const int perDay = qMax(500, (rows / 2000 / 20 + 1) * 20);
    const QString days = QStringLiteral("date('%1','-1 day','-'||(x/%2)||' days')")
                             .arg(firstBillDay().toString(QStringLiteral("yyyy-MM-dd")))
                             .arg(perDay);
    const QString number = QStringLiteral("'CJ'||strftime('%y%m%d',") + days +
                           QStringLiteral(")||printf('%06d',10001+(x%") + QString::number(perDay) +
                           QStringLiteral(")/20)");
    ExecSql(
        QStringLiteral("with recursive c(x) as (select 0 union all select x+1 from c where "
                       "x<?-1) insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,"
                       "g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,"
                       "ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc) "
                       "select 'cj',") +
            number + QStringLiteral(",") + days +
            QStringLiteral(",printf('2%07d',1+x%200),'商品','SP','袋',2,3,6,0,?,'admin',?,?,?,?,"
                           "'','',3,'',0 from c"),
        {rows, kPurchaseHandlerName, kWarehouse, kWarehouseName, kSupplier, kSupplierName});
    ExecSql(QStringLiteral("with recursive c(x) as (select 0 union all select x+1 from c where "
                           "x<?-1) insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,"
                           "ghs_name,ghs_sn,ck_name,xj_kmmc,xj_note,a_name) select ") +
                days + QStringLiteral(",") + number +
                QStringLiteral(",'采购进货',-6,?,?,?,?,?,'','admin' from c"),
            {rows, kPurchaseHandlerName, kSupplierName, kSupplier, kWarehouseName, kAccount});
    ExecSql(QStringLiteral("with recursive c(x) as (select 0 union all select x+1 from c where "
                           "x<?-1) insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                           "select ") +
                number + QStringLiteral(",printf('2%07d',1+x%200),2,3,6,'admin' from c"),
            {rows});
    ExecSql(QStringLiteral("with recursive c(x) as (select 0 union all select x+20 from c where "
                           "x<?-20) insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,"
                           "u_sn,a_name,j_yhje,j_th,j_qk) select ") +
                number + QStringLiteral(",?,?,") + days +
                QStringLiteral(",120,120,?,'admin',0,0,0 from c"),
            {rows, kSupplier, kWarehouse, kHandler});
    tx.commit();
}

// The bench's receipts are dated from firstBillDay on, 50000 a day, so their numbers never
// meet the history's.
QString billNumber(int i) {
    const QDate date = firstBillDay().addDays(i / 50000);
    return QStringLiteral("CJ") + date.toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("%1").arg(10001 + i % 50000, 6, 10, QLatin1Char('0'));
}

// Writes the receipt's lines as the purchase window does and fills in the bill; the
// settlement turns through exact payment, arrears, discount and prepayment.
PurchaseReceipt prepareReceipt(int i) {
    const QString no = billNumber(i);
    {
        Transaction tx;
        for (int k = 0; k < kLinesPerBill; ++k) {
            const double price = 1 + k % 7;
            const double qty = 1 + k % 5;
            ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                                   "values (?,?,?,?,?,'admin')"),
                    {no,
                     QStringLiteral("2%1").arg(1 + (i * kLinesPerBill + k) % kGoods, 7, 10,
                                               QLatin1Char('0')),
                     price, qty, price * qty});
        }
        tx.commit();
    }
    PurchaseReceipt b;
    b.billNo = no;
    b.ghsSn = kSupplier;
    b.ghsName = kSupplierName;
    b.ckSn = kWarehouse;
    b.ckName = kWarehouseName;
    b.date = firstBillDay().addDays(i / 50000).toString(QStringLiteral("yyyy-MM-dd"));
    b.payable = ReceiptPayable(no);
    b.userSn = kHandler;
    b.userName = kPurchaseHandlerName;
    b.account = kAccount;
    static const QString choices[] = {QString(), kSettleOwing, kSettleDiscount,
                                      kSettleFromPrepayment};
    b.choice = choices[i % 4];
    b.paid = b.choice.isEmpty() ? b.payable : b.payable - 10;
    return b;
}

// Rows the connection has inserted, updated or deleted since it was opened.
qint64 totalChanges() {
    return GetFirstValue(QStringLiteral("select total_changes()")).toLongLong();
}

// The account set of one arm: the seed, and historyRows rows of history; SQLite's default
// page cache and memory map unless programCache.
std::unique_ptr<BenchAccountSet> armSet(int historyRows, bool programCache) {
    auto set = std::make_unique<BenchAccountSet>();
    if (!programCache) {
        ExecSql(QStringLiteral("pragma cache_size=-2000"));
        ExecSql(QStringLiteral("pragma mmap_size=0"));
    }
    seedMasterData();
    if (historyRows > 0) fillHistory(historyRows);
    return set;
}

// The figures both arms report: receipts per second, and the rows inserted and updated
// per receipt (the same in both arms).
void armCounters(benchmark::State& state, qint64 rows, int historyRows) {
    state.SetItemsProcessed(state.iterations());
    state.counters["receipts_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rows_per_receipt"] = double(rows) / double(state.iterations());
    state.counters["history_rows"] = historyRows;
}

// The history of the second arm: a million rows, or JXC_BENCH_HISTORY.
int historyRows() {
    const int n = qEnvironmentVariableIntValue("JXC_BENCH_HISTORY");
    return n > 0 ? n : 1000000;
}

// Both arms on an empty account set and on one with a million rows of history, each with
// the program's page cache and memory map (program_cache 1) and with SQLite's defaults
// (about 2 MB of cache, no memory map: the program before it set them).
void historyArms(benchmark::internal::Benchmark* b) {
    b->ArgNames({"history_rows", "program_cache"})
        ->ArgsProduct({{0, historyRows()}, {1, 0}})
        ->Iterations(2000)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// The log pages one receipt writes, averaged over a few receipts each posted into a log
// emptied just before.
double walPagesPerReceipt(int* next) {
    constexpr int kSamples = 20;
    qint64 pages = 0;
    for (int n = 0; n < kSamples; ++n) {
        const PurchaseReceipt bill = prepareReceipt((*next)++);
        F_DataModule->ReleaseStatements();
        GetFirstValue(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        PostPurchaseReceipt(bill);
        QSqlQuery& q = OpenSelect(QStringLiteral("pragma wal_checkpoint(PASSIVE)"));
        if (q.next()) pages += q.value(1).toLongLong();
        q.finish();
    }
    return double(pages) / kSamples;
}

void BM_PostPurchaseReceipt(benchmark::State& state) {
    const int historyRows = int(state.range(0));
    const auto set = armSet(historyRows, state.range(1) != 0);
    int i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PurchaseReceipt bill = prepareReceipt(i++);
        const qint64 before = totalChanges();
        state.ResumeTiming();
        PostPurchaseReceipt(bill);
        state.PauseTiming();
        rows += totalChanges() - before;
        state.ResumeTiming();
    }
    armCounters(state, rows, historyRows);
    state.counters["wal_pages_per_receipt"] = walPagesPerReceipt(&i);
    // What the account set held at the end: the history plus the bench's own postings.
    state.counters["goodslist_rows"] =
        GetFirstValue(QStringLiteral("select count(*) from jxc_goodslist")).toDouble();
    state.counters["xjyh_rows"] =
        GetFirstValue(QStringLiteral("select count(*) from jxc_xjyh")).toDouble();
}

BENCHMARK(BM_PostPurchaseReceipt)->Apply(historyArms);

// --- the floor ----------------------------------------------------------------------

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                   QString::fromUtf8(sqlite3_errmsg(db))));
}

// The account set's file as the program left it, copied, and opened through the C API
// with the program's journal mode and synchronous setting.
class FloorSet {
public:
    FloorSet(const BenchAccountSet& set) {
        const QString journal = GetFirstValue(QStringLiteral("pragma journal_mode"));
        const QString synchronous = GetFirstValue(QStringLiteral("pragma synchronous"));
        const QString cache = GetFirstValue(QStringLiteral("pragma cache_size"));
        const QString mmap = GetFirstValue(QStringLiteral("pragma mmap_size"));
        GetFirstValue(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        const QString copy = set.path(QStringLiteral("floor.mdb"));
        QFile::remove(copy);
        if (!QFile::copy(set.path(QStringLiteral("data/jxc.mdb")), copy))
            throw DbError(QStringLiteral("cannot copy the account set"));
        check(sqlite3_open(QFile::encodeName(copy).constData(), &db_), db_, "open");
        exec(QStringLiteral("pragma journal_mode=") + journal);
        exec(QStringLiteral("pragma synchronous=") + synchronous);
        exec(QStringLiteral("pragma cache_size=") + cache);
        exec(QStringLiteral("pragma mmap_size=") + mmap);
        const char* const texts[] = {
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,"
            "j_sn2,j_yhje,j_th,j_qk) values (?1,?2,?3,?4,?5,?5,?6,'',?7,'',0,0,0)",
            "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,"
            "xj_kmmc,xj_note,a_name) values (?1,?2,'采购进货',?3,?4,?5,?6,?7,?8,'',?9)",
            "update jxc_yhzh set yh_zje=coalesce(yh_zje,0)+?1 where yh_name=?2",
            "update jxc_ghsxx set ghs_pl=coalesce(ghs_pl,0)+1,ghs_lwje=round(coalesce(ghs_lwje,0)"
            "+?1,4) where ghs_sn=?2",
            "update jxc_tempyyfx set yy_cgsl=round(coalesce(yy_cgsl,0)+?1,4),"
            "yy_cgje=round(coalesce(yy_cgje,0)+?2,4) where yy_rq=?3",
            "update jxc_kcjs set js_sl=round(coalesce(js_sl,0)+?1,4),js_zje=round(coalesce(js_zje,"
            "0)+?2,4),js_cgsl=round(coalesce(js_cgsl,0)+?1,4),js_cgje=round(coalesce(js_cgje,0)+"
            "?2,4) where js_rq=?3 and ck_sn=?4",
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,"
            "gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,"
            "gl_sysl,gl_fdmc,gl_dqkc) values ('cj',?1,?2,?3,'商品','SP','袋',?4,?5,?6,0,?7,?8,?9,"
            "?10,?11,?12,'','',?5,'',0)",
            "insert into jxc_tempspbd (t_rq,g_sn,g_name,t_cg,t_ct,t_cj,t_xs,t_xt,t_xj,a_name) "
            "values (?1,?2,'商品',?3,0,0,0,0,0,?4)",
            "update jxc_kcsp set kc_cbj=round((coalesce(kc_sl,0)*coalesce(kc_cbj,0)+?1)/"
            "(coalesce(kc_sl,0)+?2)+0.0005,2),kc_sl=round(coalesce(kc_sl,0)+?2,4) "
            "where ck_sn=?3 and g_sn=?4",
            "update jxc_goods set g_pjjj=round((coalesce(g_kc,0)*coalesce(g_pjjj,0)+?1)/"
            "(coalesce(g_kc,0)+?2)+0.0005,2),g_kc=round(coalesce(g_kc,0)+?2,4),"
            "g_cgpl=coalesce(g_cgpl,0)+1,g_scjj=?3,ghs_sn=?4 where g_sn=?5",
            "update jxc_user set u_cgpl=coalesce(u_cgpl,0)+1 where u_sn=?1",
            "insert into jxc_log (log_time,a_name,log_note) values (?1,?2,?3)",
            "insert into jxc_jhsp (j_sn,g_sn,a_name,jh_dj,jh_sl,jh_zje) values (?1,'00000000',?2,"
            "?3,0,?3)",
            "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_note,gl_djh,gf_je,u_sn,"
            "a_name,ghs_sn) values (?1,?2,'预存款支付',?3,'',?4,0,?5,?6,?7)",
        };
        for (const char* text : texts) {
            sqlite3_stmt* st = nullptr;
            check(sqlite3_prepare_v2(db_, text, -1, &st, nullptr), db_, text);
            statements_.push_back(st);
        }
    }
    ~FloorSet() {
        for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    // One receipt's rows in one transaction, as many as its posting writes: header, money
    // journal, account, supplier, day and month figures; per line a movement row, a
    // movement journal row, its stock row and its goods row; a discount's line and
    // movement row, a prepayment's row; handler counter and log. Returns the rows
    // written.
    int post(const PurchaseReceipt& b, const std::vector<PostedLine>& lines) {
        const int before = sqlite3_total_changes(db_);
        exec(QStringLiteral("begin"));
        const QString month = b.date.left(7);
        run(kHeader, {b.billNo, b.ghsSn, b.ckSn, b.date, b.payable, b.userSn, kOperator});
        run(kJournal, {b.date, b.billNo, -b.paid, b.userName, b.ghsName, b.ghsSn, b.ckName,
                       b.account, kOperator});
        run(kAccount, {-b.paid, b.account});
        run(kSupplier, {b.paid - b.payable, b.ghsSn});
        double qty = 0;
        for (const PostedLine& l : lines) qty += l.qty;
        run(kDay, {qty, b.payable, b.date});
        run(kMonth, {qty, b.payable, month, b.ckSn});
        for (const PostedLine& l : lines) {
            run(kMovement, {b.billNo, b.date, l.goodsSn, l.price, l.qty, l.amount, b.userName,
                            kOperator, b.ckSn, b.ckName, b.ghsSn, b.ghsName});
            run(kMovementJournal, {b.date, l.goodsSn, l.qty, kOperator});
            run(kStock, {l.amount, l.qty, b.ckSn, l.goodsSn});
            run(kGoods, {l.amount, l.qty, l.price, b.ghsSn, l.goodsSn});
        }
        if (b.choice == kSettleDiscount) {
            run(kDiscountLine, {b.billNo, kOperator, -10.0});
            run(kMovement, {b.billNo, b.date, QStringLiteral("00000000"), -10.0, 0.0, -10.0,
                            b.userName, kOperator, b.ckSn, b.ckName, b.ghsSn, b.ghsName});
        }
        if (b.choice == kSettleFromPrepayment) {
            run(kPrepayment, {QString(QStringLiteral("GF") + b.billNo), b.date, -10.0, b.billNo,
                              b.userSn, kOperator, b.ghsSn});
        }
        run(kHandler, QVariantList{QVariant(b.userSn)});
        run(kLog, {b.date, kOperator, QString(QStringLiteral("增加进货单") + b.billNo)});
        exec(QStringLiteral("commit"));
        return sqlite3_total_changes(db_) - before;
    }

private:
    enum Statement {
        kHeader,
        kJournal,
        kAccount,
        kSupplier,
        kDay,
        kMonth,
        kMovement,
        kMovementJournal,
        kStock,
        kGoods,
        kHandler,
        kLog,
        kDiscountLine,
        kPrepayment
    };

    void exec(const QString& sql) {
        check(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db_, "exec");
    }
    void run(Statement which, const QVariantList& values) {
        sqlite3_stmt* st = statements_[which];
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st, i + 1, v.toDouble());
            } else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        check(rc, db_, "step");
        if (sqlite3_changes(db_) != 1) throw DbError(QStringLiteral("the floor missed a row"));
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

void BM_PostingFloor(benchmark::State& state) {
    const int historyRows = int(state.range(0));
    const auto set = armSet(historyRows, state.range(1) != 0);
    // The day and month rows the posting would make at its first receipt.
    EnsureDailyTurnoverRow(firstBillDay().toString(QStringLiteral("yyyy-MM-dd")));
    EnsureStockSnapshotRows(firstBillDay().toString(QStringLiteral("yyyy-MM")));
    FloorSet floor(*set);
    int i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PurchaseReceipt bill = prepareReceipt(i++);
        const std::vector<PostedLine> lines = ReadGoodsLines(PurchaseBillKind(), bill.billNo);
        state.ResumeTiming();
        rows += floor.post(bill, lines);
    }
    armCounters(state, rows, historyRows);
}

BENCHMARK(BM_PostingFloor)->Apply(historyArms);

}  // namespace

int main(int argc, char** argv) {
    return jxc::bench::RunBenchmarks(argc, argv);
}
