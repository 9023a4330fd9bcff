// The plans of the account windows' and the account summary's statements on a file that
// has never been analysed: each statement reads its bill and payment tables through the
// partner-led index it was written for, so it answers at once for one partner however
// many rows the file holds.

#include <functional>

#include "cgth_query_logic.h"
#include "cgth_zdth_logic.h"
#include "fixture.h"
#include "helpers.h"
#include "kccx_logic.h"
#include "plan_check.h"
#include "stock_ledger_logic.h"
#include "wlzwghs_tabs_logic.h"
#include "wlzwkh_tabs_logic.h"
#include "xsth_query_logic.h"
#include "ywygl_logic.h"
#include "zmhz_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// A period wide enough to shut out no ordinary row, so it is the partner or the goods item that
// has to narrow the read.
const QString kAllFrom = QStringLiteral("2000-01-01");
const QString kAllTo = QStringLiteral("2099-12-31");

// The partner-led covering indexes of the bill and payment tables.
const QString kSales = QStringLiteral("ix_jxc_lsxsd_kh_sn_ls_xsrq_ls_yfje_ls_sfje_ls_yhje");
// Partner first, date second, then the amounts: one partner's period is a single stretch of the
// index, and the sums can be taken from it without visiting the table.
const QString kCustomerReturns = QStringLiteral("ix_jxc_xsthd_kh_sn_th_xsrq_th_yfje_th_sfje");
const QString kCollections = QStringLiteral("ix_jxc_khfk_kh_sn_kf_fkrq_kf_fkje_kf_je");
// These names are compared in full with the plan's text, so a change to an index's columns, and
// with them its name, must be repeated here.
const QString kReceipts = QStringLiteral("ix_jxc_jhd_ghs_sn_j_jhrq_j_yfje_j_sfje_j_yhje");
const QString kPurchaseReturns = QStringLiteral("ix_jxc_thd_ghs_sn_th_thrq_th_yfje_th_sfje");
const QString kPayments = QStringLiteral("ix_jxc_ghsfk_ghs_sn_gf_fkrq_gf_fkje_gf_je");
// Despite its name, ghs_sn leads to customers' rows as well: the customer statements below are
// expected to use this index too.
const QString kByPartner = QStringLiteral("ix_jxc_goodslist_ghs_sn_gl_kdrq");
// For statements that start from a goods item. Date, kind, quantity and amounts follow in the
// index, so the rows of one item can be summed from it.
const QString kByGoods = QStringLiteral("ix_jxc_goodslist_g_sn_gl_kdrq_gl_flag_gl_sl_gl_zje_gl_lr");
// The account summary reads its ready totals through this one, led by hz_bm.
const QString kTotals = QStringLiteral("ix_jxc_wlhz_hz_bm_hz_sn");

// Adds nothing to the base fixture; it gives these tests a name and an account set to plan
// against.
class StatementPlansTest : public AccountSetTest {};

// Builds each window's statement with sample values, has SQLite explain it and compares the index
// of each table named. It checks the plan, not the rows returned, so sample partners need not
// exist.
TEST_F(StatementPlansTest, PartnerStatementsUseTheirIndexesWithoutStatistics) {
    // With statistics present SQLite may weigh the indexes differently and pick another plan. The
    // test stops here rather than report misleading plans.
    ASSERT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("name='sqlite_stat1'")), 0);
    struct Case {
        const char* name;
        // Returns the statement and writes its bound values through the pointer, in the order of
        // its placeholders.
        std::function<QString(Params*)> sql;
        // Tables left out of the map are not checked, so a scan of a small lookup table passes. A
        // map holds one index per table: reading the same table by a second of its ix_ indexes
        // counts as a failure.
        QMap<QString, QString> indexes;  // table -> the index it is read by
    };
    // The widest summary, with barred partners shown. It must still SEARCH the totals, and SQLite
    // does that only with a condition on the index's first column, so the statement has to
    // constrain hz_bm even when no partner is filtered out.
    ZmhzFilter everyone;
    everyone.showBarred = true;
    // Type and region are not columns of the totals index; narrowing by them must not lure the
    // plan away from it. The lambdas below hold both filters by reference, so these must outlive
    // the loop.
    ZmhzFilter oneType;
    oneType.node = ZmhzNode::Type;
    oneType.typeName = QStringLiteral("批发");
    oneType.region = QStringLiteral("北区");
    // An empty partner stands for everyone. Tab 5 must then still go through the partner-led
    // indexes, while the months of every customer are read by kind and date. For the cash rows of
    // tab 5 the expected index changes with the partner: ix_jxc_xjyh_ghs_sn for one supplier,
    // ix_jxc_xjyh_xj_rq for one day of all suppliers.
    const Case cases[] = {
        {"customer tab 2: goods bought",
         [](Params* p) { return CustomerGoodsSummarySql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"customer tab 2: lines of one goods item",
         [](Params* p) { return CustomerGoodsLinesSql("20000001", "客户1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByGoods}}},
        {"customer tab 2: months",
         [](Params* p) { return CustomerMonthlySalesSql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"customer tab 2: months of every customer",
         [](Params* p) { return CustomerMonthlySalesSql({}, "2024-03-01", "2024-03-31", p); },
         {{"jxc_goodslist", QStringLiteral("ix_jxc_goodslist_gl_flag_gl_kdrq_g_sn_ck_sn_gl_sl_gl_"
                                           "zje_gl_lr")}}},
        {"customer tab 2: sales list",
         [](Params* p) { return CustomerSalesListSql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"customer tab 3: return list",
         [](Params* p) { return CustomerReturnListSql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"customer tab 4: account",
         [](Params* p) { return CustomerAccountTab4Sql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_lsxsd", kSales}, {"jxc_xsthd", kCustomerReturns}, {"jxc_khfk", kCollections}}},
        {"customer tab 5: money received",
         [](Params* p) { return CustomerCollectionsSql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_lsxsd", kSales}, {"jxc_xsthd", kCustomerReturns}, {"jxc_khfk", kCollections}}},
        {"customer tab 5, every customer over one day",
         [](Params* p) { return CustomerCollectionsSql({}, "2024-03-16", "2024-03-16", p); },
         {{"jxc_lsxsd", kSales}, {"jxc_xsthd", kCustomerReturns}, {"jxc_khfk", kCollections}}},
        {"customer tab 7: events",
         [](Params* p) { return CustomerEventsSql("客户1", kAllFrom, kAllTo, p); },
         {{"jxc_lsxsd", kSales}, {"jxc_xsthd", kCustomerReturns}, {"jxc_khfk", kCollections}}},
        {"supplier tab 4: account",
         [](Params* p) { return SupplierAccountTab4Sql("供货商1", kAllFrom, kAllTo, p); },
         {{"jxc_jhd", kReceipts}, {"jxc_thd", kPurchaseReturns}, {"jxc_ghsfk", kPayments}}},
        {"supplier tab 2: goods supplied",
         [](Params* p) { return SupplierSupplySummarySql("供货商1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"supplier tab 2: supply list",
         [](Params* p) { return SupplierSupplyListSql("供货商1", kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByPartner}}},
        {"supplier tab 3: goods sold",
         [](Params* p) { return SupplierGoodsSalesSummarySql("供货商1", {}, kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByGoods}}},
        {"supplier tab 3: sale rows",
         [](Params* p) {
             // Sales of a supplier's goods are expected by goods item, not by partner: kByPartner
             // leads to rows where he is himself the partner, as in his supply list, whereas these
             // rows are found through the items he supplies.
             return SupplierGoodsSalesListSql("供货商1", "商品", kAllFrom, kAllTo, p);
         },
         {{"jxc_goodslist", kByGoods}}},
        {"supplier tab 5: payments",
         [](Params* p) { return SupplierPaymentsSql("供货商1", kAllFrom, kAllTo, p); },
         {{"jxc_ghsfk", kPayments}, {"jxc_xjyh", QStringLiteral("ix_jxc_xjyh_ghs_sn")}}},
        {"supplier tab 5, every supplier over one day",
         [](Params* p) { return SupplierPaymentsSql({}, "2024-03-16", "2024-03-16", p); },
         {{"jxc_ghsfk", kPayments}, {"jxc_xjyh", QStringLiteral("ix_jxc_xjyh_xj_rq")}}},
        {"summary of every partner",
         [&](Params* p) { return ZmhzSql(everyone, p); },
         {{"jxc_wlhz", kTotals}}},
        {"summary of one type and region",
         [&](Params* p) { return ZmhzSql(oneType, p); },
         {{"jxc_wlhz", kTotals}}},
    };
    for (const Case& c : cases) {
        // Puts the case's name into each failure message; without it a failed plan would show only
        // its steps.
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that no value bound for the previous statement is carried into
        // this one.
        Params p;
        const QString sql = c.sql(&p);
        // A failed check does not end the loop, so one run reports the plans of all the cases.
        ExpectReadBy(c.indexes, sql, p);
    }
}

// The stock query and ledger, the salesman window and the bill queries: period lists read
// their headers by the date index and the lines by number, movement rows by kind and date;
// where a goods item, an employee or a warehouse is given, its rows lead.
TEST_F(StatementPlansTest, StockSalesmanAndBillQueriesUseTheirIndexesWithoutStatistics) {
    // Repeated here because each test runs on its own and cannot lean on the other's check.
    ASSERT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("name='sqlite_stat1'")), 0);
    struct Case {
        const char* name;
        std::function<QString(Params*)> sql;
        QMap<QString, QString> indexes;  // table -> the index it is read by
    };
    // A whole year without a search text, used as it stands for the stock movements.
    BillQuery year;
    year.date1 = QStringLiteral("2024-01-01");
    year.date2 = QStringLiteral("2024-12-31");
    // Copied after the dates are set, so both queries cover the same year and differ only in the
    // key.
    BillQuery keyed = year;
    // The key is a search text, not a partner number. It must not change how the headers are
    // found: the bill lists are still expected by the date index.
    keyed.key = QStringLiteral("客户1");
    StockFilter oneWarehouse;
    // With a warehouse given, the stock rows are to be found by ck_sn and not by reading the whole
    // stock table.
    oneWarehouse.warehouse = QStringLiteral("100001");
    LedgerFilter ledger;
    // The goods number is what makes the ledger quick: each of its seven line tables has an index
    // led by g_sn, and the header is then looked up by the document number that follows in it.
    ledger.goods = QStringLiteral("20000001");
    ledger.from = kAllFrom;
    ledger.to = kAllTo;
    // The same item and period with a warehouse added. The goods item must keep the lead, so the
    // receipt and sale lines are expected by the same indexes as in the ledger without a
    // warehouse.
    LedgerFilter ledgerInOne = ledger;
    ledgerInOne.warehouse = QStringLiteral("100001");
    // Kind first, then date: one kind of movement over a period is a single stretch of the index.
    // The rows of the sales query are the exception below and are expected by the plain date index
    // ix_jxc_goodslist_gl_kdrq.
    const QString kByKindAndDate =
        QStringLiteral("ix_jxc_goodslist_gl_flag_gl_kdrq_g_sn_ck_sn_gl_sl_gl_zje_gl_lr");
    // Similar names are not interchangeable: the receipt bills must use ix_jxc_jhd_j_jhrq, the
    // stock movements the longer ix_jxc_jhd_j_jhrq_j_sn. The longer one also holds the document
    // number, by which the movements go on to the lines, and the line index there holds quantity
    // and amount as well.
    const Case cases[] = {
        {"stock in one warehouse",
         [&](Params* p) { return StockQuerySql(oneWarehouse, p); },
         {{"jxc_kcsp", QStringLiteral("ix_jxc_kcsp_ck_sn")}}},
        {"stock movements of a period",
         [&](Params* p) { return MovementSummarySql(year.date1, year.date2, {}, p); },
         {{"jxc_jhd", QStringLiteral("ix_jxc_jhd_j_jhrq_j_sn")},
          {"jxc_jhsp", QStringLiteral("ix_jxc_jhsp_j_sn_g_sn_jh_sl_jh_zje")},
          {"jxc_thd", QStringLiteral("ix_jxc_thd_th_thrq_gl_djh")},
          {"jxc_thsp", QStringLiteral("ix_jxc_thsp_gl_djh_g_sn_th_sl_th_zje")},
          {"jxc_lsxsd", QStringLiteral("ix_jxc_lsxsd_ls_xsrq_gl_djh_ls_yfje_ls_yhje_ls_sfje")},
          {"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_gl_djh_g_sn_ls_sl_ls_zje")},
          {"jxc_xsthd", QStringLiteral("ix_jxc_xsthd_th_xsrq_gl_djh_th_yfje_th_sfje")},
          {"jxc_xsthsp", QStringLiteral("ix_jxc_xsthsp_gl_djh_g_sn_th_sl_th_zje")}}},
        {"stock ledger of one goods item",
         [&](Params* p) { return LedgerSql(ledger, p); },
         {{"jxc_jhsp", QStringLiteral("ix_jxc_jhsp_g_sn_j_sn_jh_sl_jh_dj_jh_zje")},
          {"jxc_thsp", QStringLiteral("ix_jxc_thsp_g_sn_gl_djh_th_sl_th_dj_th_zje")},
          {"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_g_sn_gl_djh_ls_sl_ls_dj_ls_zje")},
          {"jxc_xsthsp", QStringLiteral("ix_jxc_xsthsp_g_sn_gl_djh_th_sl_th_dj_th_zje")},
          {"jxc_dbsp", QStringLiteral("ix_jxc_dbsp_g_sn_gl_djh_db_sl")},
          {"jxc_bssp", QStringLiteral("ix_jxc_bssp_g_sn_gl_djh_bs_sl")},
          {"jxc_bysp", QStringLiteral("ix_jxc_bysp_g_sn_gl_djh_by_sl")}}},
        {"stock ledger of one goods item in one warehouse",
         [&](Params* p) { return LedgerSql(ledgerInOne, p); },
         {{"jxc_jhsp", QStringLiteral("ix_jxc_jhsp_g_sn_j_sn_jh_sl_jh_dj_jh_zje")},
          {"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_g_sn_gl_djh_ls_sl_ls_dj_ls_zje")}}},
        {"salesman's bills",
         [](Params* p) { return YwyBillsSql(QStringLiteral("100002"), p); },
         {{"jxc_jhd", QStringLiteral("ix_jxc_jhd_u_sn")},
          {"jxc_thd", QStringLiteral("ix_jxc_thd_u_sn")},
          {"jxc_ghsfk", QStringLiteral("ix_jxc_ghsfk_u_sn")},
          {"jxc_lsxsd", QStringLiteral("ix_jxc_lsxsd_u_sn_ls_xsrq")},
          {"jxc_xsthd", QStringLiteral("ix_jxc_xsthd_u_sn_th_xsrq")},
          {"jxc_khfk", QStringLiteral("ix_jxc_khfk_u_sn")}}},
        {"salesman's bill lines",
         [](Params* p) { return YwyDetailSql(QStringLiteral("XS240316010001"), p); },
         {{"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_gl_djh")}}},
        {"purchase query: bills",
         [&](Params* p) { return ReceiptBillsSql(keyed, p); },
         {{"jxc_jhd", QStringLiteral("ix_jxc_jhd_j_jhrq")}}},
        {"purchase query: goods",
         [&](Params* p) { return ReceiptGoodsSummarySql(keyed, p); },
         {{"jxc_jhd", QStringLiteral("ix_jxc_jhd_j_jhrq")},
          {"jxc_jhsp", QStringLiteral("ix_jxc_jhsp_j_sn_g_sn_jh_sl_jh_zje")}}},
        {"purchase query: one goods item's rows",
         [&](Params* p) { return ReceiptGoodsMovementsSql(keyed, "20000001", p); },
         {{"jxc_goodslist", kByGoods}}},
        {"purchase query: rows",
         [&](Params* p) { return ReceiptMovementsSql(keyed, p); },
         {{"jxc_goodslist", kByKindAndDate}}},
        {"purchase return query: bills",
         [&](Params* p) { return ReturnBillsSql(keyed, p); },
         {{"jxc_thd", QStringLiteral("ix_jxc_thd_th_thrq")}}},
        {"purchase return query: goods",
         [&](Params* p) { return ReturnGoodsSummarySql(keyed, p); },
         {{"jxc_thd", QStringLiteral("ix_jxc_thd_th_thrq")},
          {"jxc_thsp", QStringLiteral("ix_jxc_thsp_gl_djh_g_sn_th_sl_th_zje")}}},
        {"purchase return query: one goods item's rows",
         [](Params* p) {
             *p = {QStringLiteral("20000001")};
             // This statement takes no arguments, so the case binds the goods number itself. It
             // has no period or key either, and the goods number alone has to lead into the index.
             return ReturnGoodsMovementsSql();
         },
         {{"jxc_goodslist", kByGoods}}},
        {"purchase return query: rows",
         [&](Params* p) { return ReturnMovementsSql(keyed, p); },
         {{"jxc_goodslist", kByKindAndDate}}},
        {"sales query: bills",
         [&](Params* p) { return SaleBillsSql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_lsxsd", QStringLiteral("ix_jxc_lsxsd_ls_xsrq")}}},
        {"sales query: goods",
         [&](Params* p) { return SaleGoodsSummarySql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_lsxsd", QStringLiteral("ix_jxc_lsxsd_ls_xsrq")},
          {"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_gl_djh_g_sn_ls_sl_ls_zje")}}},
        {"sales query: one goods item's rows",
         [&](Params* p) { return SaleGoodsMovementsSql(keyed, "20000001", p); },
         {{"jxc_goodslist", kByGoods}}},
        {"sales query: rows",
         [&](Params* p) { return SaleMovementsSql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_goodslist", QStringLiteral("ix_jxc_goodslist_gl_kdrq")}}},
        {"sales query: days",
         [&](Params* p) { return DailySalesChartSql(keyed, {}, p); },
         {{"jxc_lsxsd", QStringLiteral("ix_jxc_lsxsd_ls_xsrq")}}},
        {"sales query: days of one goods item",
         [&](Params* p) { return DailySalesChartSql(keyed, "20000001", p); },
         {{"jxc_lsxssp", QStringLiteral("ix_jxc_lsxssp_g_sn_gl_djh_ls_sl_ls_dj_ls_zje")}}},
        {"customer return query: bills",
         [&](Params* p) { return CustomerReturnBillsSql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_xsthd", QStringLiteral("ix_jxc_xsthd_th_xsrq")}}},
        {"customer return query: goods",
         [&](Params* p) { return CustomerReturnGoodsSummarySql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_xsthd", QStringLiteral("ix_jxc_xsthd_th_xsrq")},
          {"jxc_xsthsp", QStringLiteral("ix_jxc_xsthsp_gl_djh_g_sn_th_sl_th_zje")}}},
        {"customer return query: one goods item's rows",
         [](Params* p) {
             *p = {QStringLiteral("20000001")};
             // Bound by hand for the same reason as in the purchase return case; the list must
             // hold exactly the values the fixed statement has placeholders for.
             return CustomerReturnGoodsMovementsSql();
         },
         {{"jxc_goodslist", kByGoods}}},
        {"customer return query: rows",
         [&](Params* p) { return CustomerReturnMovementsSql(keyed, SalesKeyMatch::Query, p); },
         {{"jxc_goodslist", kByKindAndDate}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Params p;
        // Has to run before the check, because it fills p as well as returning the text, and the
        // plan is asked for with both.
        const QString sql = c.sql(&p);
        ExpectReadBy(c.indexes, sql, p);
    }
}

}  // namespace
