/*
 * Puts the open account set and the program's global settings into a known state before a test.
 * SeedStockToSell reads its goods from jxc_goods, so SeedPostingMasterData, or other code that
 * adds those goods, must run first. SeedBillWindowData brings its own goods and handlers and needs
 * neither. The globals keep their values after the call, as nothing here puts the old ones back.
 */
#include "seeds.h"

#include "datamodule.h"
#include "globals.h"

namespace jxc::test::seed {

void SeedPostingMasterData(const QString& handlerName) {
    curAdminName = kOperator;
    Transaction tx;
    ExecSql(QStringLiteral("insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_cgpl,u_xspl) "
                           "values (?,?,1,1,1,0,0)"),
            {kHandler, handlerName});
    ExecSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl) "
                           "values (?,?,'JGHS',0,0)"),
            {kSupplier, kSupplierName});
    ExecSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,"
                           "kh_forbid) values (?,?,'JKH',0,0,0,0)"),
            {kCustomer, kCustomerName});
    // Shared by both goods. The values bound skip the fixed columns: after g_jm come gg_name,
    // color_name, g_jj and g_sj, then g_sptm.
    const QString goods = QStringLiteral(
        "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_jj,g_sj,g_kc,"
        "g_pjjj,g_cgpl,g_xspl,g_scjj,g_sptm,ghs_sn) values (?,?,?,'袋',?,?,?,?,0,0,0,0,0,?,"
        "'100001')");
    ExecSql(goods, {kGoodsA, QStringLiteral("尿素"), QStringLiteral("NS"), QStringLiteral("50kg"),
                    QStringLiteral("白"), 5.0, 7.0, QStringLiteral("690001")});
    ExecSql(goods, {kGoodsB, QStringLiteral("磷肥"), QStringLiteral("LF"), QStringLiteral("40kg"),
                    QStringLiteral("绿"), 8.0, 11.0, QStringLiteral("690002")});
    tx.commit();
}

void SeedStockToSell(double qty, const QStringList& goods) {
    salePriceMode = QStringLiteral("0");
    allowZeroStock = QStringLiteral("0");
    costMethod = QStringLiteral("0");
    for (const QString& g : goods) {
        // The cost comes from the goods row itself: kGoodsA with qty 10 gets kc_sl 10 and kc_cbj
        // 5. A number missing from jxc_goods selects nothing, so no stock row is added.
        ExecSql(QStringLiteral("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) "
                               "select ?,g_sn,?,g_jj,0 from jxc_goods where g_sn=?"),
                {kWarehouse, qty, g});
        // Keeps the item's own total equal to its one warehouse row.
        ExecSql(QStringLiteral("update jxc_goods set g_kc=? where g_sn=?"), {qty, g});
    }
}

void SeedBillWindowData(double stock) {
    curAdminName = kOperator;
    curRoleSn = QStringLiteral("100001");
    billApprovalOn = QStringLiteral("1");
    originalBillNoOn = QStringLiteral("0");
    cashBankOn = QStringLiteral("1");
    purchasePriceMode = QStringLiteral("0");
    salePriceMode = QStringLiteral("0");
    autoPrintOn = QStringLiteral("0");
    autoPrintCopies = QStringLiteral("1");
    // These globals could still hold what an earlier test in the same process left.
    dialogResult.clear();
    callerTag.clear();
    collectionReminderDate.clear();
    Transaction tx;
    ExecSql(QStringLiteral(
                "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_jj,"
                "g_sj,g_pjjj,g_scjj,g_cgpl,g_xspl,g_tjsp,g_jy,gc_sn,g_sptm) values "
                "('G1','复合肥','FHF','袋','50kg','',?,10,12,8,9,0,0,0,0,'','6901'),"
                "('G2','玉米种子','YMZZ','包','1kg','',?,5,8,4,4.5,0,0,0,0,'','')"),
            {stock, stock});
    ExecSql(QStringLiteral(
        "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
        "('100002','张三','ZS',1,0,0,0,0),('100003','李四','LS',0,1,0,0,0)"));
    tx.commit();
}

}  // namespace jxc::test::seed
