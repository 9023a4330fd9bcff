/*
 * Checks and posts purchase returns, and prepares one from a posted receipt. The shared return
 * functions do the common work; this code adds the purchase figures, the stock issue and the
 * goods' last purchase data. In PostPurchaseReturn the header goes first because later steps need
 * the value and op it yields, and commit comes last, so the writes become final together.
 */
#include "cgth_logic.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return PurchaseReturnKind();
}

// Used by both the check and the posting, so the two cannot differ in how they map supplier and
// refund.
BillHeader headerOf(const PurchaseReturn& bill) {
    return ReturnHeader(PurchaseReturnSource(), bill, bill.ghsSn, bill.ghsName, bill.refund);
}

}  // namespace

double ReturnValue(const QString& billNo) {
    return StoredReturnValue(PurchaseReturnSource(), billNo);
}

QString PurchaseReturnRefusal(const PurchaseReturn& bill) {
    return ReturnPostRefusal(PurchaseReturnSource(), headerOf(bill), bill.sourceBillNo);
}

void PostPurchaseReturn(const PurchaseReturn& bill) {
    Transaction tx;
    const BillHeader header = headerOf(bill);
    const ReturnPosting p = PostReturnHeader(PurchaseReturnSource(), header, bill.sourceBillNo);
    const QString& op = p.op;
    const double value = p.value;

    // Q: every line's quantity (a discount line adds 0). The purchase amounts fall by the
    // return's value, as a receipt raises them by its payable.
    const double qty = GetFirstValue(QStringLiteral("select coalesce(sum(th_sl),0) from jxc_thsp "
                                                    "where gl_djh=?"),
                                     {bill.billNo})
                           .toDouble();
    // Returns are booked as negative purchases: 3 pieces worth 60 give a quantity of -3 and an
    // amount of -60.
    DailyFigures day;
    day.purchaseQty = -qty;
    day.purchaseAmount = -value;
    AddDailyFigures(bill.date, day);
    MonthFigures month;
    month.stockQty = -qty;
    month.stockValue = -value;
    month.purchaseQty = -qty;
    month.purchaseAmount = -value;
    // The month is the first seven characters of the date, so 2024-05-17 is booked under 2024-05;
    // this relies on the yyyy-MM-dd form.
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    WriteReturnMovementRows(PurchaseReturnSource(), header, p, false);

    const std::vector<PostedLine> lines = ReadGoodsLines(kind(), bill.billNo);
    for (const PostedLine& line : lines) {
        IssueReturnedStock(bill.ckSn, line.goodsSn, line.qty, line.price);
        // Runs once per line: g_cgpl rises by 1 whatever the quantity, and with two lines of one
        // item at 10 and 12, g_scjj ends at 12.
        ExecSql(QStringLiteral("update jxc_goods set g_cgpl=coalesce(g_cgpl,0)+1,g_scjj=?,"
                               "ghs_sn=? where g_sn=?"),
                {line.price, bill.ghsSn, line.goodsSn});
        WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, kind().movementKind, line.qty,
                             op);
    }

    FinishReturnPosting(PurchaseReturnSource(), bill.billNo, static_cast<int>(lines.size()),
                        bill.sourceBillNo);
    tx.commit();
}

ReturnHandOver HandOverToReturn(const QString& receiptNo, qint64 lineId, const ReturnTarget& into) {
    const PreparedReturn p =
        HandOverBillToReturn(PurchaseReturnSource(), receiptNo, lineId,
                             {into.returnNo, into.ghsSn, into.ckSn, into.sourceBillNo});
    ReturnHandOver out;
    out.returnNo = p.returnNo;
    out.ghsSn = p.partnerSn;
    out.ghsName = p.partnerName;
    out.ckSn = p.ckSn;
    out.ckName = p.ckName;
    out.userSn = p.userSn;
    out.userName = p.userName;
    out.note = p.note;
    out.value = p.value;
    out.refund = p.refund;
    out.sourceBillNo = p.sourceBillNo;
    return out;
}

}  // namespace jxc
