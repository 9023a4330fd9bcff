// The supplier side of the partner accounts: payments to suppliers allocated to purchase
// receipts, and the deletion of receipts, purchase returns and payments.
#include "account_side_logic.h"
#include "datamodule.h"
#include "posting.h"

namespace jxc {

namespace {

// A receipt's or return's purchase figures added: the day's quantity and
// amount, the month's stock quantity and value and purchase quantity and amount of the
// warehouse.
void movePurchaseFigures(double qty, double amount, double stockValue, double purchaseAmount,
                         const QString& date, const QString& ck) {
    DailyFigures day;
    day.purchaseQty = qty;
    day.purchaseAmount = amount;
    AddDailyFigures(date, day);
    MonthFigures m;
    m.stockQty = qty;
    m.stockValue = stockValue;
    m.purchaseQty = qty;
    m.purchaseAmount = purchaseAmount;
    AddMonthFigures(date.left(7), ck, m);
}

AccountSide makeSupplierSide() {
    AccountSide s;
    s.partnerTable = QStringLiteral("jxc_ghsxx");
    s.partnerKey = QStringLiteral("ghs_sn");
    s.partnerName = QStringLiteral("ghs_name");
    s.balance = QStringLiteral("ghs_lwje");
    // ghs_lwje is negative while we owe the supplier.
    s.ownSign = -1;

    s.payTable = QStringLiteral("jxc_ghsfk");
    s.payNo = QStringLiteral("gf_sn");
    s.payDate = QStringLiteral("gf_fkrq");
    s.payMethod = QStringLiteral("gf_fkfs");
    s.payLeft = QStringLiteral("gf_fkje");
    s.payNote = QStringLiteral("gf_note");
    s.payAmount = QStringLiteral("gf_je");
    s.payPrefix = QStringLiteral("GF");

    s.bill = QStringLiteral("jxc_jhd");
    s.billKey = QStringLiteral("j_sn");
    s.billPrefix = QStringLiteral("CJ");
    s.billDue = QStringLiteral("j_yfje");
    s.billPaid = QStringLiteral("j_sfje");
    s.billDiscount = QStringLiteral("j_yhje");
    s.billNote = QStringLiteral("j_note");
    // Receipts keep no reminder date.
    s.billReminder.clear();
    s.returnTable = QStringLiteral("jxc_thd");

    s.journalKind = QStringLiteral("付款单付款");
    s.journalSign = -1;
    s.fragmentWord = QStringLiteral("付款");
    s.oneBillNote = QStringLiteral("为采购单");
    s.spreadNote = QStringLiteral("采购单合计付款");
    s.logWord = QStringLiteral("供货商付款单");
    s.nonPositive = QStringLiteral("付款金额不能为负数！");
    s.amountName = QStringLiteral("付款金额");
    s.differenceBefore = {QStringLiteral("从我方预付款中扣除"), QStringLiteral("该单据对我方欠款"),
                          QStringLiteral("该单据我方欠款")};
    s.differenceAfter = {QStringLiteral("元"), QStringLiteral("元进行核销"), QStringLiteral("元")};
    s.spreadNoteWhenNothingOwed = true;
    s.spreadNamesWarehouse = true;

    // A one-bill write-off lowers the purchase amount of the receipt's day and the
    // purchase amount and stock value of its month and warehouse; a spread one moves none.
    s.oneBillWriteOff = [](const QString& billNo, double writtenOff) {
        QString date, ck;
        QSqlQuery& q =
            OpenSelect(QStringLiteral("select j_jhrq,ck_sn from jxc_jhd where j_sn=?"), {billNo});
        if (q.next()) {
            date = ValueText(q.value(0));
            ck = ValueText(q.value(1));
        }
        q.finish();
        if (date.isEmpty()) return;
        movePurchaseFigures(0, -writtenOff, -writtenOff, -writtenOff, date, ck);
    };
    s.spreadWriteOff = [](const QString&, double) {};

    s.deleteCollectionVerb = QStringLiteral("删除付款单");
    s.deleteCollectionTitle = QStringLiteral("即将删除采购付款单：");
    s.deleteCollectionHint = QStringLiteral("(说明：删除该单后与该供货商的往来账务将发生变化！)");
    s.collectedRefusal = QStringLiteral("不允许删除！该单据已经包含付款单据！");

    DeletedBillKind receipt;
    receipt.prefix = QStringLiteral("CJ");
    receipt.header = QStringLiteral("jxc_jhd");
    receipt.key = QStringLiteral("j_sn");
    receipt.lines = QStringLiteral("jxc_jhsp");
    receipt.lineKey = QStringLiteral("j_sn");
    receipt.qty = QStringLiteral("jh_sl");
    receipt.dueCol = QStringLiteral("j_yfje");
    receipt.paidCol = QStringLiteral("j_sfje");
    receipt.dateCol = QStringLiteral("j_jhrq");
    receipt.movementFlag = QStringLiteral("cj");
    receipt.stockSign = -1;
    receipt.soldSign = 0;
    receipt.goodsCounter = QStringLiteral("g_cgpl");
    receipt.journalKind = MovementJournalKind::Purchase;
    receipt.costSign = 1;
    receipt.logVerb = QStringLiteral("删除进货单");
    receipt.title = QStringLiteral("即将删除采购进货单：");
    receipt.hint = QStringLiteral("(说明：删除该单后，库存将减少，原进货操作将撤销！)");
    // The receipt's posting added its payable Y to the day's and month's purchase amounts
    // and Y + discount D to the month's stock value.
    receipt.takeBackFigures = [](const QString& billNo, double sl, double, double due, double,
                                 const QString& date, const QString& ck) {
        const double discount =
            GetFirstValue(QStringLiteral("select coalesce(j_yhje,0) from jxc_jhd where j_sn=?"),
                          {billNo})
                .toDouble();
        movePurchaseFigures(-sl, -due, -(due + discount), -due, date, ck);
    };
    receipt.elsewhere = [](const QString& billNo) -> QString {
        if (GetFirstValue(QStringLiteral("select j_dhbz from jxc_jhd where j_sn=?"), {billNo})
                .toInt() == 1)
            return QStringLiteral("该单据是调货销售生成的进货单，请在“调货销售”窗口中删除！");
        return {};
    };

    DeletedBillKind ret;
    ret.prefix = QStringLiteral("CT");
    ret.header = QStringLiteral("jxc_thd");
    ret.key = QStringLiteral("gl_djh");
    ret.lines = QStringLiteral("jxc_thsp");
    ret.lineKey = QStringLiteral("gl_djh");
    ret.qty = QStringLiteral("th_sl");
    ret.dueCol = QStringLiteral("th_yfje");
    ret.paidCol = QStringLiteral("th_sfje");
    ret.dateCol = QStringLiteral("th_thrq");
    ret.movementFlag = QStringLiteral("ct");
    ret.stockSign = 1;
    ret.soldSign = 0;
    // The return's posting counted one more purchase per line: its deletion takes it back.
    ret.goodsCounter = QStringLiteral("g_cgpl");
    ret.journalKind = MovementJournalKind::PurchaseReturn;
    ret.costSign = -1;
    ret.logVerb = QStringLiteral("删除退货单");
    ret.title = QStringLiteral("即将删除采购退货单：");
    ret.hint = QStringLiteral("(说明：删除该单后库存将增加，原退货操作将撤销！)");
    // The return's posting took its value V (stored as -V) off the day's and month's
    // purchase amounts and the month's stock value: all of it comes back.
    ret.takeBackFigures = [](const QString&, double sl, double, double due, double,
                             const QString& date, const QString& ck) {
        const double value = -due;
        movePurchaseFigures(sl, value, value, value, date, ck);
    };

    s.kinds = {receipt, ret};
    return s;
}

}  // namespace

const AccountSide& SupplierSide() {
    static const AccountSide side = makeSupplierSide();
    return side;
}

}  // namespace jxc
