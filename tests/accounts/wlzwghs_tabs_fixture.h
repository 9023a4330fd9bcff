#pragma once
// The fixture of the supplier account window's tabs 2 to 6: three suppliers (甲 with
// receipts, a purchase return, a payment and an opening payable; 乙 the main supplier of
// goods B; 丙 with nothing), sales and a customer return of their goods, in March 2024
// and one sale in February.

#include "datamodule.h"
#include "payables_fixture.h"

namespace jxc::test {

inline const QString kSupplierB = QStringLiteral("100003");
inline const QString kSupplierBName = QStringLiteral("乙供货商");
inline const QString kSupplierC = QStringLiteral("100004");
inline const QString kOpeningNo = QStringLiteral("GF240301010009");

class WlzwGhsTabsTest : public PayablesTest {
protected:
    void SetUp() override {
        PayablesTest::SetUp();
        ExecSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,"
                               "ghs_forbid) values (?,?,'YGHS',0,0,0),(?,'丙肥业','BFY',0,0,1)"),
                {kSupplierB, kSupplierBName, kSupplierC});
    }

    // The supplier 甲's documents of March: receipts of 100 (unpaid, then paid 30 by a
    // payment) and 50 (20 paid), a return of 20 with 5 refunded.
    static void postPurchases() {
        postReceipt(kR1, seed::kGoodsA, 10, 10, 0);
        postReceipt(kR2, seed::kGoodsB, 10, 5, 20);
        postReturn(seed::kGoodsA, 10, 2, 5);
        pay(kR1, 30, QStringLiteral("qk"));
    }
    // An opening payable of 40 to 甲: a payment row that moved no money.
    static void addOpeningPayable() {
        ExecSql(QStringLiteral("insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_note,"
                               "gl_djh,gf_je,u_sn,a_name,ghs_sn) values "
                               "(?,'2024-03-01','期初应付',-40,'期初','',0,?,'admin',?)"),
                {kOpeningNo, seed::kHandler, seed::kSupplier});
    }
    // A sale (positive quantity) or customer return (negative) of the goods item to the
    // seed customer, with its movement row.
    static void sell(const QString& no, const QString& date, const QString& goods, double qty,
                     double amount, double profit) {
        if (qty > 0) {
            ExecSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,"
                                   "ls_sfje,u_sn,a_name,ls_qk) values (?,?,?,?,?,?,?,'admin',0)"),
                    {no, seed::kCustomer, seed::kWarehouse, date, amount, amount, seed::kHandler});
            ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,"
                                   "ls_dzl,ls_zhje,a_name) values (?,?,?,?,?,1,?,'admin')"),
                    {no, goods, amount / qty, qty, amount, amount});
        } else {
            ExecSql(
                QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,"
                               "th_sfje,u_sn,a_name,th_qk) values (?,?,?,?,?,?,?,'admin',0)"),
                {no, seed::kCustomer, seed::kWarehouse, date, -amount, -amount, seed::kHandler});
            ExecSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,"
                                   "th_dzl,th_zhje,a_name) values (?,?,?,?,?,1,?,'admin')"),
                    {no, goods, -amount / qty, -qty, amount, amount});
        }
        const double sign = qty > 0 ? 1 : -1;
        ExecSql(
            QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,"
                "gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,"
                "gg_name,color_name) select ?,?,?,g_sn,g_name,g_jm,dw_name,?,?,?,?,?,"
                "'admin',?,?,?,?,gg_name,color_name from jxc_goods where g_sn=?"),
            {qty > 0 ? QStringLiteral("xs") : QStringLiteral("xt"), no, date,
             std::abs(amount / qty), qty, sign * amount, sign * profit, seed::kSalesHandlerName,
             seed::kWarehouse, seed::kWarehouseName, seed::kCustomer, seed::kCustomerName, goods});
    }
    // The sales of the fixture; goods A's main supplier is 甲, goods B's is 乙.
    static void addSales() {
        ExecSql(QStringLiteral("update jxc_goods set ghs_sn=? where g_sn=?"),
                {seed::kSupplier, seed::kGoodsA});
        ExecSql(QStringLiteral("update jxc_goods set ghs_sn=? where g_sn=?"),
                {kSupplierB, seed::kGoodsB});
        sell(QStringLiteral("XS240316010001"), QStringLiteral("2024-03-16"), seed::kGoodsA, 3, 21,
             6);
        sell(QStringLiteral("XS240210010001"), QStringLiteral("2024-02-10"), seed::kGoodsA, 1, 7,
             2);
        sell(QStringLiteral("XT240317010001"), QStringLiteral("2024-03-17"), seed::kGoodsA, -1, 7,
             2);
        sell(QStringLiteral("XS240318010001"), QStringLiteral("2024-03-18"), seed::kGoodsB, 2, 22,
             6);
    }
};

}  // namespace jxc::test
