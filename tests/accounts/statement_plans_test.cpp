// The plans of the account windows' and the account summary's statements on a file that
// has never been analysed: each statement reads its bill and payment tables through the
// partner-led index it was written for, so it answers at once for one partner however
// many rows the file holds.

#include <functional>

#include "fixture.h"
#include "helpers.h"
#include "plan_check.h"
#include "wlzwghs_tabs_logic.h"
#include "wlzwkh_tabs_logic.h"
#include "zmhz_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kAllFrom = QStringLiteral("2000-01-01");
const QString kAllTo = QStringLiteral("2099-12-31");

// The partner-led covering indexes of the bill and payment tables.
const QString kSales = QStringLiteral("ix_jxc_lsxsd_kh_sn_ls_xsrq_ls_yfje_ls_sfje_ls_yhje");
const QString kCustomerReturns = QStringLiteral("ix_jxc_xsthd_kh_sn_th_xsrq_th_yfje_th_sfje");
const QString kCollections = QStringLiteral("ix_jxc_khfk_kh_sn_kf_fkrq_kf_fkje_kf_je");
const QString kReceipts = QStringLiteral("ix_jxc_jhd_ghs_sn_j_jhrq_j_yfje_j_sfje_j_yhje");
const QString kPurchaseReturns = QStringLiteral("ix_jxc_thd_ghs_sn_th_thrq_th_yfje_th_sfje");
const QString kPayments = QStringLiteral("ix_jxc_ghsfk_ghs_sn_gf_fkrq_gf_fkje_gf_je");
const QString kByPartner = QStringLiteral("ix_jxc_goodslist_ghs_sn_gl_kdrq");
const QString kByGoods = QStringLiteral("ix_jxc_goodslist_g_sn_gl_kdrq");
const QString kTotals = QStringLiteral("ix_jxc_wlhz_hz_bm_hz_sn");

class StatementPlansTest : public AccountSetTest {};

TEST_F(StatementPlansTest, PartnerStatementsUseTheirIndexesWithoutStatistics) {
    ASSERT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("name='sqlite_stat1'")), 0);
    struct Case {
        const char* name;
        std::function<QString(Params*)> sql;
        QMap<QString, QString> indexes;  // table -> the index it is read by
    };
    ZmhzFilter everyone;
    everyone.showBarred = true;
    ZmhzFilter oneType;
    oneType.node = ZmhzNode::Type;
    oneType.typeName = QStringLiteral("批发");
    oneType.region = QStringLiteral("北区");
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
        {"supplier tab 3: goods sold",
         [](Params* p) { return SupplierGoodsSalesSummarySql("供货商1", {}, kAllFrom, kAllTo, p); },
         {{"jxc_goodslist", kByGoods}}},
        {"supplier tab 3: sale rows",
         [](Params* p) {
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
        SCOPED_TRACE(c.name);
        Params p;
        const QString sql = c.sql(&p);
        ExpectReadBy(c.indexes, sql, p);
    }
}

}  // namespace
