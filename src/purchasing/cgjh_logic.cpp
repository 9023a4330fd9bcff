/*
 * Hands purchase receipts to the common bill routines, giving them the receipt's kind() and its
 * header view from kReceiptMembers. What is particular to a receipt sits in postReceipt, which
 * both PostPurchaseReceipt and ApprovePendingPurchase reach: it checks the bill, fills in the
 * header, figures and stock steps, and lets PostBill run them. The other public functions forward
 * to the shared code with little or nothing added.
 */
#include "cgjh_logic.h"

#include <vector>

#include "globals.h"
#include "line_dialog_logic.h"
#include "posting.h"
#include "shortcode.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return PurchaseBillKind();
}

// The purchase and its moving-average cost on the goods row: totals, average, purchase
// counter, last purchase price and last supplier.
void receiveGoods(const PostedLine& line, const QString& ghsSn) {
    // With 10 in stock at 2.00, a line of 5 for 15.00 gives (10*2.00+15.00)/15 = 2.3333, plus
    // 0.0005, rounded to 2.33. When the resulting stock is about zero, as for -5 plus 5, the
    // line's price becomes the average, which avoids a division by zero. g_pjjj is set before g_kc
    // so that it uses the old stock even where a database applies assignments from left to right.
    // The values must keep the order of the question marks, quantity appearing three times.
    ExecSql(
        QStringLiteral("update jxc_goods set g_pjjj=case when abs(coalesce(g_kc,0)+?)<0.00005 "
                       "then ? else round((coalesce(g_kc,0)*coalesce(g_pjjj,0)+?)/"
                       "(coalesce(g_kc,0)+?)+0.0005,2) end,"
                       "g_kc=round(coalesce(g_kc,0)+?,4),g_cgpl=coalesce(g_cgpl,0)+1,"
                       "g_scjj=?,ghs_sn=? where g_sn=?"),
        {line.qty, line.price, line.amount, line.qty, line.qty, line.price, ghsSn, line.goodsSn});
}

// The posting of an approved receipt, shared by the direct save and the approval: the
// bill kinds' common posting with the receipt's header, figures and stock. Runs inside
// the caller's transaction.
void postReceipt(const PurchaseReceipt& bill, bool approval) {
    // An approval passes here too, so a pending bill meets the same check as a direct save, before
    // PostBill is called.
    if (const QString why = PurchasePostRefusal(bill); !why.isEmpty()) throw DbError(why);
    BillPostingSteps steps;
    // The steps hold bill by reference, so they may run only while the caller's bill exists. Note
    // and second number come from the stored header, not from bill.
    steps.writeHeader = [&bill](const BillSettlement& s, const BillHeader& stored,
                                const QString& op) {
        ExecSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,"
                               "j_note,a_name,j_sn2,j_yhje,j_th,j_qk) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,0,0)"),
                {bill.billNo, bill.ghsSn, bill.ckSn, bill.date, s.headerDue(), s.headerPaid(),
                 bill.userSn, stored.note, op, stored.sn2, s.headerDiscount()});
    };
    steps.addFigures = [&bill](const BillSettlement& s) {
        // Q: every line's quantity (the discount line adds 0); Y: the header's payable.
        const double Q = GetFirstValue(QStringLiteral("select coalesce(sum(jh_sl),0) from "
                                                      "jxc_jhsp where j_sn=?"),
                                       {bill.billNo})
                             .toDouble();
        const double Y = s.headerDue();
        DailyFigures day;
        day.purchaseQty = Q;
        day.purchaseAmount = Y;
        AddDailyFigures(bill.date, day);
        MonthFigures month;
        month.stockQty = Q;
        // The stock value takes s.due, while both purchase amounts take the header's payable.
        month.stockValue = s.due;
        month.purchaseQty = Q;
        month.purchaseAmount = Y;
        // The first seven characters of "2024-03-15" give the month key "2024-03"; this relies on
        // the "yyyy-mm-dd" form already checked.
        AddMonthFigures(bill.date.left(7), bill.ckSn, month);
    };
    steps.moveStock = [&bill](const std::vector<PostedLine>& lines) {
        for (const PostedLine& line : lines) {
            // Each line is received twice: here for the bill's warehouse, then by receiveGoods for
            // the goods item as a whole.
            ReceiveStockAtAverageCost(bill.ckSn, line.goodsSn, line.qty, line.price, line.amount);
            receiveGoods(line, bill.ghsSn);
        }
    };
    // The prepayment row carries the operator posting, also at an approval.
    steps.prepaymentByBillOperator = false;
    PostBill(kind(), kReceiptMembers.header(bill), steps, approval);
}

}  // namespace

double ReceiptPayable(const QString& billNo) {
    return BillLinesAmount(kind(), billNo);
}

int ReceiptLineCount(const QString& billNo) {
    return BillLineCount(kind(), billNo);
}

QString PurchasePostRefusal(const PurchaseReceipt& bill) {
    return BillPostRefusal(kind(), kReceiptMembers.header(bill));
}

void PostPurchaseReceipt(const PurchaseReceipt& bill) {
    // postReceipt opens no transaction itself, and an exception from it leaves before commit.
    Transaction tx;
    postReceipt(bill, false);
    tx.commit();
}

void SavePendingPurchase(const PurchaseReceipt& bill) {
    SavePendingBill(kind(), kReceiptMembers.header(bill));
}

bool ApprovePendingPurchase(const QString& billNo, double paid, const QString& note,
                            const QString& choice) {
    // The note is trimmed before the cut, so leading blanks do not use up the 64 characters. The
    // callback turns the header back into a receipt and posts it within the approval's
    // transaction.
    return ApprovePendingBill(
        kind(), billNo, paid, SanitizeSqlText(note.trimmed().left(64)), choice,
        [](const BillHeader& h) { postReceipt(kReceiptMembers.bill(h), true); });
}

void DeletePendingPurchase(const QString& billNo) {
    DeletePendingBill(billNo);
}

QString PendingPurchaseSql(const QString& supplierText, const QString& keyText, Params* params) {
    return PendingBillsSql(PendingShapeOf(kind()), supplierText, keyText, params);
}

QString RenumberPurchaseBill(const QString& oldBillNo, const QString& newDate) {
    return RenumberBill(kind(), oldBillNo, newDate);
}

void DeleteWorkingLines(const QString& billNo) {
    DeleteBillWorkingLines(kind(), billNo);
}

void DeleteWorkingLine(qint64 lineId) {
    DeleteBillWorkingLine(kind(), lineId);
}

double ProposedPurchasePrice(const QString& goodsSn, const QString& priceMode) {
    return GoodsProposedPurchasePrice(goodsSn, priceMode);
}

qint64 AddBarcodeLine(const QString& billNo, const QString& barcode, const QString& priceMode) {
    return AddBillBarcodeLine(kind(), billNo, barcode, [&priceMode](const QString& goodsSn) {
        return ProposedPurchasePrice(goodsSn, priceMode);
    });
}

}  // namespace jxc
