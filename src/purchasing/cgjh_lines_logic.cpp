/*
 * Gives the purchase line dialogs their database work. Most functions pass the purchase bill kind
 * to a routine shared with other bill kinds; the recent purchases and the supplier quotes have
 * statements of their own. Lines move from the scratch list to the receipt's working lines or to a
 * pending bill, and each of those two has its own read and update functions.
 */
#include "cgjh_lines_logic.h"

#include "numbering.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return PurchaseBillKind();
}

}  // namespace

QString PickerGoodsSql(const PickerListOptions& options, Params* params) {
    // The null class code means no class restriction; PickerClassGoodsSql differs from this list
    // only in passing one.
    return GoodsPickerSql(kind(), options, nullptr, params);
}

QString PickerClassGoodsSql(const PickerListOptions& options, const QString& classSn,
                            Params* params) {
    return GoodsPickerSql(kind(), options, &classSn, params);
}

// The limit applies before the grouping, so cgpl counts only within the newest 100 rows: a goods
// item found in three of them gets 3, however often it was bought earlier. Each max stands alone:
// purchases of 5 at 10.00 and 2 at 12.00 show as 5 at 12.00, a pair no single bill had. Sorting by
// g_sn last keeps equal counts in a fixed order.
QString RecentPurchasesSql(bool byFrequency) {
    // The discount item is a bill's balancing line, not goods to buy: it is left out.
    return QStringLiteral(
               "select g_sn,max(g_name) as g_name,max(g_jm) as g_jm,max(gl_sl) as gl_sl,"
               "max(gl_dj) as gl_dj,max(dw_name) as dw_name,max(gg_name) as gg_name,"
               "max(color_name) as color_name,max(gl_kdrq) as gl_kdrq,count(*) as cgpl from "
               "(select * from jxc_goodslist where gl_flag='cj' and g_sn<>'00000000' "
               "order by id desc limit 100) group by g_sn") %
           (byFrequency ? QStringLiteral(" order by cgpl desc,g_sn")
                        : QStringLiteral(" order by g_sn"));
}

int ScratchToReceipt(const QString& billNo) {
    return ScratchToBill(kind(), billNo);
}

int ScratchToPending(const QString& pendingBillNo) {
    return ScratchToPendingBill(kind(), pendingBillNo);
}

// Newest means the highest id, not the latest quote date gb_bjrq. When false is returned, price
// keeps the caller's value.
bool NewestQuote(const QString& goodsSn, const QString& ghsSn, double* price) {
    const QString v =
        ghsSn.isEmpty()
            ? GetFirstValue(QStringLiteral("select gb_bj from jxc_ghsbj where g_sn=? order by "
                                           "id desc limit 1"),
                            {goodsSn})
            : GetFirstValue(QStringLiteral("select gb_bj from jxc_ghsbj where g_sn=? and "
                                           "ghs_sn=? order by id desc limit 1"),
                            {goodsSn, ghsSn});
    // A quote row with an empty price counts as no quote; an older one is not looked for.
    if (v.isEmpty()) return false;
    *price = RoundMoney(v.toDouble());
    return true;
}

qint64 AddReceiptLine(const QString& billNo, const QString& goodsSn, double price, double qty) {
    return AddBillLine(kind(), billNo, goodsSn, price, 1, qty);
}

QString AddLineUnderNextReceiptNo(const QString& goodsSn, double price, double qty) {
    Transaction tx;
    // The receipt window keeps this line at its next set-up; lines an abandoned receipt
    // left under the same number, which that set-up would have removed, go now.
    const BillKindSpec& k = kind();
    // Has to come before the new line is added, or it would be deleted along with the old ones.
    // The number is worked out here and again in the next call, and one transaction around both
    // keeps the clean-up and the new line together.
    DeleteBillWorkingLines(k, GetNextBillNo(k.headerTable, k.headerNo, k.prefix));
    const QString billNo = AddBillLineUnderNextNo(k, goodsSn, price, 1, qty);
    // If anything throws before this point, the old lines are back as well, because their removal
    // was never committed.
    tx.commit();
    return billNo;
}

QString PurchaseHistorySql() {
    return BillLineHistorySql(kind());
}

// The goods row is joined to its quotes, so an item this supplier never quoted gives no row at
// all, not even its preset prices. With several quotes the preset prices repeat on each row.
QString GoodsQuotesSql() {
    // A quote whose employee has since been removed still shows, without a name.
    return QStringLiteral(
        "select a.g_jj,a.g_sj,b.id,b.gb_bjrq,b.gb_bj,b.gb_note,c.u_name from jxc_goods a "
        "join jxc_ghsbj b on a.g_sn=b.g_sn left join jxc_user c on b.u_sn=c.u_sn where "
        "b.g_sn=? and b.ghs_sn=? order by b.id");
}

EditedLine ReadPendingLine(const QString& pendingBillNo, qint64 lineId) {
    return ReadPendingBillLine(kind(), pendingBillNo, lineId);
}

EditedLine ReadWorkingLine(const QString& billNo, qint64 lineId) {
    return ReadWorkingBillLine(kind(), billNo, lineId);
}

// The bill number goes along with the line id, so an id belonging to another bill changes nothing
// and gives false.
bool UpdatePendingLine(const QString& pendingBillNo, qint64 lineId, double price, double qty) {
    return UpdatePendingBillLine(kind(), pendingBillNo, lineId, price, 1, qty);
}

bool UpdateWorkingLine(const QString& billNo, qint64 lineId, double price, double qty) {
    return UpdateWorkingBillLine(kind(), billNo, lineId, price, 1, qty);
}

}  // namespace jxc
