#pragma once
// The fixture of the customer account window's history tabs, in March 2024: 甲 (type
// "A级客户", no region) with a sale owing 100 later collected by 150 (50 left over), a sale
// paid at once, a return of 14 paid back and an owing sale in February; 乙 (no type,
// region "省会地区") with an owing sale of 30; 丙 ("B级客户") with nothing.

#include "accounts_fixture.h"
#include "datamodule.h"

namespace jxc::test {

inline const QString kCustomerB = QStringLiteral("100003");
inline const QString kCustomerBName = QStringLiteral("乙客户");
inline const QString kCustomerC = QStringLiteral("100004");
inline const QString kSaleB = QStringLiteral("XS240316010001");
inline const QString kSaleFeb = QStringLiteral("XS240210010001");
inline const QString kReturnA = QStringLiteral("XT240318010001");
inline const QString kCollectionA = QStringLiteral("KF240320010001");

class WlzwKhTabsTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        ExecSql(QStringLiteral("update jxc_khxx set kt_name='A级客户',z_name='' where kh_sn=?"),
                {seed::kCustomer});
        ExecSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,"
                               "kh_pl,kh_forbid,kt_name,z_name) values "
                               "(?,?,'YKH',0,0,0,0,'','省会地区'),"
                               "(?,'丙客户','BKH',0,0,0,0,'B级客户','其他区域')"),
                {kCustomerB, kCustomerBName, kCustomerC});
    }

    // The documents of the fixture, posted as the windows post them (the return written
    // as its posting leaves the header and movement rows).
    static void addDocuments() {
        postSale(kS1, seed::kGoodsA, 10, 10, 0);
        postSale(kS2, seed::kGoodsB, 5, 4, 20);
        SalesBill feb = saleOf(kSaleFeb, seed::kGoodsA, 7, 1, 0, QStringLiteral("qk"),
                               QStringLiteral("2024-02-10"));
        PostSale(feb);
        SalesBill b = saleOf(kSaleB, seed::kGoodsA, 10, 3, 0, QStringLiteral("qk"),
                             QStringLiteral("2024-03-16"));
        b.khSn = kCustomerB;
        b.khName = kCustomerBName;
        PostSale(b);
        collectOn(kS1, 150);
        ExecSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,"
                               "th_sfje,u_sn,a_name,th_note,th_qk) values "
                               "(?,?,?,'2024-03-18',-14,-14,?,'admin','退货',0)"),
                {kReturnA, seed::kCustomer, seed::kWarehouse, seed::kHandler});
        ExecSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,th_dzl,"
                               "th_zhje,a_name) values (?,?,7,2,14,1,14,'admin')"),
                {kReturnA, seed::kGoodsA});
        ExecSql(QStringLiteral(
                    "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,"
                    "gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name) "
                    "select 'xt',?,'2024-03-18',g_sn,g_name,g_jm,dw_name,7,-2,-14,-4,?,'admin',"
                    "?,?,?,? from jxc_goods where g_sn=?"),
                {kReturnA, seed::kSalesHandlerName, seed::kWarehouse, seed::kWarehouseName,
                 seed::kCustomer, seed::kCustomerName, seed::kGoodsA});
    }
    // A collection as posted, dated in March (the posting dates it today).
    static void collectOn(const QString& billNo, double amount, int seq = 1) {
        collect(billNo, amount, {}, seq);
        ExecSql(QStringLiteral("update jxc_khfk set kf_fkrq=? where kf_sn=?"),
                {kCollectDate, collection(billNo, amount, {}, seq).number});
    }
    // 甲's opening receivable row: a collection row of no money.
    static void addOpeningRow() {
        ExecSql(QStringLiteral("insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_note,"
                               "gl_djh,kf_je,u_sn,a_name,kh_sn) values "
                               "('KF240301010009','2024-03-01','期初应收',-40,'期初','',0,?,"
                               "'admin',?)"),
                {seed::kHandler, seed::kCustomer});
    }
};

}  // namespace jxc::test
