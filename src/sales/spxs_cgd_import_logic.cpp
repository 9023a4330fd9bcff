/*
 * Builds the query that lists purchase receipts and copies one receipt's goods lines into the
 * working sales lines in jxc_lsxssp. The copy is a single insert-select inside a transaction, made
 * after the target bill has been checked.
 */
#include "spxs_cgd_import_logic.h"

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "bill_logic.h"

namespace jxc {

QString PurchaseReceiptListSql(const QString& searchText, Params* params) {
    QString sql = QStringLiteral(
        "select a.*,a.j_yfje-a.j_sfje as wfje,b.ghs_name,b.ghs_jm,c.ck_name,d.u_name "
        "from jxc_jhd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn join jxc_ckxx c on a.ck_sn=c.ck_sn "
        "join jxc_user d on a.u_sn=d.u_sn");
    // Trimming comes before cutting, so leading blanks do not use up the allowed length.
    const QString text = searchText.trimmed().left(kReceiptSearchLength);
    if (!text.isEmpty()) {
        // instr keeps % and _ in the text as plain characters.
        sql += QStringLiteral(
            " where instr(lower(coalesce(b.ghs_name,'')),lower(?))>0 "
            "or instr(lower(coalesce(b.ghs_jm,'')),lower(?))>0 "
            "or instr(lower(coalesce(a.j_sn,'')),lower(?))>0 "
            "or instr(lower(coalesce(d.u_name,'')),lower(?))>0 "
            "or instr(lower(coalesce(a.a_name,'')),lower(?))>0");
        // One value for each of the five placeholders above; adding or removing a searched column
        // means changing this count too.
        for (int i = 0; i < 5; ++i) *params << text;
    }
    return sql + QStringLiteral(" order by a.id desc");
}

int CopyReceiptToBill(const QString& receiptNo, const QString& billNo, ReceiptCopyTarget target) {
    const bool transfer = target == ReceiptCopyTarget::TransferSale;
    Transaction tx;
    RequireWorkingBill(SalesBillKind(), billNo);
    // Fills the last three insert columns, ls_dhdj, ls_dhbz and ghs_sn, in that order. A transfer
    // sale takes the receipt's purchase price, the flag 1 and the goods item's supplier.
    const QString extra =
        transfer ? QStringLiteral("b.jh_dj,1,c.ghs_sn") : QStringLiteral("0,0,null");
    // The selling price comes from the goods item, not from the receipt, and the factor is 1: a
    // g_sj of 12.5 with a quantity of 4 gives 50 in both ls_zje and ls_zhje. A null price counts
    // as 0.
    const int n = ExecSql(
        QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                       "a_name,ls_dhdj,ls_dhbz,ghs_sn) "
                       "select ?,b.g_sn,round(coalesce(c.g_sj,0),4),b.jh_sl,"
                       "round(coalesce(c.g_sj,0)*coalesce(b.jh_sl,0),4),1,"
                       "round(coalesce(c.g_sj,0)*coalesce(b.jh_sl,0),4),b.a_name,") +
            extra +
            QStringLiteral(" from jxc_jhsp b join jxc_goods c on b.g_sn=c.g_sn "
                           "where b.j_sn=? and b.g_sn<>? "
                           "and exists (select 1 from jxc_jhd h where h.j_sn=b.j_sn) "
                           "order by b.id"),
        {billNo, receiptNo, kDiscountGoodsSn});
    tx.commit();
    return n;
}

}  // namespace jxc
