// Posting speed of purchase receipts of 20 lines: into an empty account set and into one
// that already holds about a million movement rows, money-journal rows and receipt lines.
// The posting's look-ups go through indexes, so both should post at about the same rate.
//
// Run by hand: bin/cgjh_post_bench (add --benchmark_filter=... to pick one).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "cgjh_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "schema.h"
#include "seeds.h"

using namespace jxc;
using namespace jxc::test::seed;

namespace {

constexpr int kGoods = 200;
constexpr int kLinesPerBill = 20;

// A fresh account set in a temporary program folder, connected through the data module,
// made the way the test fixture makes one.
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

private:
    QTemporaryDir dir_;
};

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

// About a million rows of earlier business: movement rows, money-journal rows and
// receipt lines with their headers, spread over some five years before the bench's dates.
void fillHistory(int rows) {
    Transaction tx;
    const QString days = QStringLiteral("date('2020-01-01','+'||(x/500)||' days')");
    const QString number = QStringLiteral("'CJ'||strftime('%y%m%d',") + days +
                           QStringLiteral(")||printf('%06d',10001+(x%500)/20)");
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

// The bench's receipts are dated from 2030 on, 50000 a day, so their numbers never meet
// the history's.
QString billNumber(int i) {
    const QDate date = QDate(2030, 1, 1).addDays(i / 50000);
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
    b.date = QDate(2030, 1, 1).addDays(i / 50000).toString(QStringLiteral("yyyy-MM-dd"));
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

void BM_PostPurchaseReceipt(benchmark::State& state) {
    const int historyRows = int(state.range(0));
    auto set = std::make_unique<BenchAccountSet>();
    seedMasterData();
    if (historyRows > 0) fillHistory(historyRows);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PurchaseReceipt bill = prepareReceipt(i++);
        state.ResumeTiming();
        PostPurchaseReceipt(bill);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["receipts_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["history_rows"] = historyRows;
    // What the account set held at the end: the history plus the bench's own postings.
    state.counters["goodslist_rows"] =
        GetFirstValue(QStringLiteral("select count(*) from jxc_goodslist")).toDouble();
    state.counters["xjyh_rows"] =
        GetFirstValue(QStringLiteral("select count(*) from jxc_xjyh")).toDouble();
}

BENCHMARK(BM_PostPurchaseReceipt)
    ->ArgName("history_rows")
    ->Arg(0)
    ->Arg(1000000)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
