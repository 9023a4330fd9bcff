/*
 * Posts and deletes sales whose goods are bought in for the customer, and supplies the SQL and
 * line storage of their window. A line in jxc_lsxssp holds the sale price (ls_dj), the transfer
 * price (ls_dhdj) and a supplier. Posting turns the lines into one purchase receipt per supplier
 * and then books the sale. The receipts carry the sale's number in j_dhdid, and deletion follows
 * that link to reverse them before the sale itself. Posting and deletion both run inside a
 * Transaction, repeat their refusal check there and throw DbError before anything is written. The
 * query functions return SQL text, and where they take a Params list, its values must stand in
 * placeholder order.
 */
#include "thxs_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <vector>

#include "bill_logic.h"
#include "bill_posting_logic.h"
#include "globals.h"
#include "goods_barcode_logic.h"
#include "line_dialog_logic.h"
#include "line_logic.h"
#include "lookups.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

const QString kTransferPriceName = QStringLiteral("调货单价");
// The kf_fkfs value that, together with kf_je = 0, marks a prepayment row of jxc_khfk. The sum,
// the collection check and the delete below test the same pair, so a change to one has to be made
// in the others.
const QString kPrepaymentKind = QStringLiteral("预存款支付");

// The field is built on the first call and then shared. Only the name is set, so the remaining
// settings of NumberField keep their defaults.
const NumberField& transferPriceField() {
    static const NumberField f{.name = kTransferPriceName};
    return f;
}

// "商品“尿素”（10000001）".
QString goodsText(const QString& name, const QString& sn) {
    return QStringLiteral("商品“") + name + QStringLiteral("”（") + sn + QStringLiteral("）");
}

// One supplier of a bill, which becomes one receipt: lines from suppliers A, A and B give two
// groups.
struct SupplierGroup {
    QString ghsSn;
    QString ghsName;
};

// The suppliers of the bill's lines in ascending code, with their names.
std::vector<SupplierGroup> billSuppliers(const QString& billNo) {
    // The rows are copied out and the query finished before returning, because the caller runs
    // inserts and further selects while it walks the list. The limit 1 in the subselect keeps it
    // to a single name per code.
    std::vector<SupplierGroup> out;
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select l.ghs_sn,(select s.ghs_name from jxc_ghsxx s where s.ghs_sn=l.ghs_sn "
            "limit 1) from jxc_lsxssp l where l.gl_djh=? group by l.ghs_sn "
            "order by l.ghs_sn"),
        {billNo});
    while (q.next()) out.push_back({ValueText(q.value(0)), ValueText(q.value(1))});
    q.finish();
    return out;
}

// One receipt of the purchase side under a freshly drawn "CJ" number; returns its amount.
// Its lines are the bill's lines of the supplier at their transfer prices.
double writeReceipt(const SalesBill& bill, const SupplierGroup& s, const QString& number,
                    const QString& op) {
    // The amount is rounded line by line, and the receipt total is the sum of those rounded
    // values. Two lines of 1.234 x 1.234 store 1.5228 each and total 3.0456, where rounding only
    // the sum would give 3.0455.
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) "
                           "select ?,round(coalesce(ls_dhdj,0),4),round(coalesce(ls_sl,0),4),"
                           "round(coalesce(ls_dhdj,0)*coalesce(ls_sl,0),4),g_sn,a_name "
                           "from jxc_lsxssp where gl_djh=? and ghs_sn=? order by id"),
            {number, bill.billNo, s.ghsSn});
    // Read back from the rows just written, so that the header, the money journal and the purchase
    // figures agree with the stored lines.
    const double amount =
        GetFirstValue(QStringLiteral("select round(coalesce(sum(jh_zje),0),4) from jxc_jhsp "
                                     "where j_sn=?"),
                      {number})
            .toDouble();
    const QString note = TransferReceiptNote(bill.billNo);
    // The amount goes into both j_yfje and j_sfje, with j_qk 0, so the receipt leaves nothing
    // open. The sale's number in j_dhdid and the 1 in j_dhbz are what TransferReceipts searches
    // for; without either, deleting the sale would leave this receipt behind.
    ExecSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,"
                           "j_note,a_name,j_sn2,j_yhje,j_th,j_qk,j_dhdid,j_dhbz) "
                           "values (?,?,?,?,?,?,?,?,?,'',0,0,0,?,1)"),
            {number, s.ghsSn, bill.ckSn, bill.date, amount, amount, bill.userSn, note, op,
             bill.billNo});

    // Paid in full from the bill's account.
    BillHeader receipt;
    // Assigning through the base reference copies just the part that both header types share.
    // Number, note and partner are set afterwards, since the receipt has its own number and is
    // made out to the supplier, not the customer.
    static_cast<BillHeaderBase&>(receipt) = bill;
    receipt.billNo = number;
    receipt.note = note;
    receipt.partnerSn = s.ghsSn;
    receipt.partnerName = s.ghsName;
    // Booked under the receipt's number, which is also the key deleteReceipt hands to
    // RemoveMoneyJournal.
    PostBillMoneyJournal(PurchaseBillKind(), receipt, amount, op);

    // These calls are given the number and not the lines, so the receipt and its rows have to be
    // in the tables by now.
    WriteBillMovementRows(PurchaseBillKind(), number);
    WriteBillMovementJournal(PurchaseBillKind(), number, bill.date, op);
    return amount;
}

// The purchase side: receipts, suppliers' counters, purchase figures and its log line.
QStringList postPurchaseSide(const SalesBill& bill, const QString& op) {
    // Quantity and amount are added up over the receipts, so the figures are booked once per sale.
    // Receipts of 5 pieces for 20.00 and 3 pieces for 9.00 add 8 and 29.00 to the day and the
    // month. deleteReceipt later takes them back receipt by receipt.
    QStringList numbers;
    double qty = 0, amount = 0;
    for (const SupplierGroup& s : billSuppliers(bill.billNo)) {
        // Drawn over the lines: each number sees the lines written under the previous one.
        const QString number =
            GetNextBillNo(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("CJ"));
        amount += writeReceipt(bill, s, number, op);
        qty += GetFirstValue(QStringLiteral("select round(coalesce(sum(jh_sl),0),4) from jxc_jhsp "
                                            "where j_sn=?"),
                             {number})
                   .toDouble();
        numbers << number;
    }
    // The supplier code is matched against a set, so a supplier with three lines on the bill is
    // still counted once.
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_pl=coalesce(ghs_pl,0)+1 where ghs_sn in "
                           "(select distinct ghs_sn from jxc_lsxssp where gl_djh=?)"),
            {bill.billNo});

    DailyFigures day;
    day.purchaseQty = qty;
    day.purchaseAmount = amount;
    AddDailyFigures(bill.date, day);
    MonthFigures month;
    month.purchaseQty = qty;
    month.purchaseAmount = amount;
    // The month key is the first seven characters of the date, its yyyy-MM part. Month figures are
    // kept per warehouse, the daily ones above are not.
    AddMonthFigures(bill.date.left(7), bill.ckSn, month);

    const QString last = numbers.isEmpty() ? QString() : numbers.last();
    const QString lines =
        GetFirstValue(QStringLiteral("select count(*) from jxc_jhsp where j_sn=?"), {last});
    WriteLog(bill.billNo + QStringLiteral("调货销售产生采购单") + last + QStringLiteral("，共") +
             lines + QStringLiteral("种商品"));
    return numbers;
}

// The goods' sales counters: one sale per goods item of the bill, the discount item
// included; by +1 at the posting and -1 at the deletion, so that a deletion gives back
// exactly what the posting counted.
void countGoodsSold(const QString& billNo, int by) {
    // The goods code is tested against the bill's lines, so an item standing on two lines moves by
    // one step. The lines must still exist when this runs; a null counter starts from 0.
    ExecSql(QStringLiteral("update jxc_goods set g_xspl=coalesce(g_xspl,0)+? where g_sn in "
                           "(select g_sn from jxc_lsxssp where gl_djh=?)"),
            {by, billNo});
}

// The sale side: the sales posting with the transfer mark, figures without stock and the
// quantity sold.
void postSaleSide(const SalesBill& bill) {
    // Takes the ordinary sale posting and exchanges two parts of it: the stock step and the start
    // of the log text.
    SalePostingVariant variant;
    variant.transfer = true;
    BillPostingSteps steps = SalePostingSteps(bill, variant);
    // The replacement works line by line for the quantity sold and once per bill for the goods
    // counters. The lambda holds the bill by reference, so the steps must not outlive this call.
    steps.moveStock = [&bill](const std::vector<PostedLine>& lines) {
        for (const PostedLine& line : lines) CountSoldStock(bill.ckSn, line.goodsSn, line.qty);
        countGoodsSold(bill.billNo, 1);
    };
    steps.logPrefix = QStringLiteral("调货销售产生销售单");
    PostBill(SalesBillKind(), kSaleMembers.header(bill), steps, false);
}

// The header of a posted sale as the deletion needs it.
struct PostedSale {
    bool found = false;
    bool transfer = false;
    QString khSn, ckSn, date;
    double due = 0, paid = 0;
    bool returned = false;
};

// Returns found = false when there is no such header. Null amounts read as 0. The transfer flag
// needs ls_dhbz to be exactly 1, while any non-zero ls_th counts as returned.
PostedSale readSale(const QString& billNo) {
    PostedSale s;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select kh_sn,ck_sn,ls_xsrq,coalesce(ls_yfje,0),coalesce(ls_sfje,0),"
                       "coalesce(ls_dhbz,0),coalesce(ls_th,0) from jxc_lsxsd where gl_djh=? "
                       "limit 1"),
        {billNo});
    if (q.next()) {
        s.found = true;
        s.khSn = ValueText(q.value(0));
        s.ckSn = ValueText(q.value(1));
        s.date = ValueText(q.value(2));
        s.due = q.value(3).toDouble();
        s.paid = q.value(4).toDouble();
        s.transfer = q.value(5).toInt() == 1;
        s.returned = q.value(6).toInt() != 0;
    }
    q.finish();
    return s;
}

// What the sale's prepayment rows covered (the sum of -kf_fkje of its "预存款支付" rows).
double prepaymentCovered(const QString& billNo) {
    // Prepayment rows store the used amount as a negative kf_fkje, so the sum is negated: rows of
    // -30 and -20 give 50. Without rows the sum is null and the result 0. Rows with a non-zero
    // kf_je are not counted.
    return GetFirstValue(QStringLiteral("select round(coalesce(-sum(kf_fkje),0),4) from jxc_khfk "
                                        "where gl_djh=? and kf_fkfs=? and coalesce(kf_je,0)=0"),
                         {billNo, kPrepaymentKind})
        .toDouble();
}

// Reverse rows of the movement journal for the lines of a bill with a quantity above 0,
// dated today under the operator deleting, as every deletion writes them.
void reverseMovementJournal(const QString& linesSql, const QString& billNo,
                            MovementJournalKind kind) {
    // The SQL passed in must have one placeholder for the bill number and return goods code, goods
    // name and quantity in that order.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    struct Line {
        QString sn, name;
        double qty;
    };
    // The lines are collected and the query finished first, so that no select is still being read
    // while journal rows are written.
    std::vector<Line> lines;
    QSqlQuery& q = OpenSelect(linesSql, {billNo});
    while (q.next())
        lines.push_back({ValueText(q.value(0)), ValueText(q.value(1)), q.value(2).toDouble()});
    q.finish();
    // A line of 5 writes a row of -5. Lines with a zero or negative quantity write none.
    for (const Line& l : lines)
        if (l.qty > kMoneyZero)
            WriteMovementJournal(today, l.sn, l.name, kind, -l.qty, curAdminName);
}

void deleteReceipt(const QString& number) {
    // Date, warehouse and totals are read from the receipt before anything is removed, since the
    // reversals depend on them and the rows are gone at the end.
    QString date, ckSn;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select j_jhrq,ck_sn from jxc_jhd where j_sn=? limit 1"), {number});
        if (q.next()) {
            date = ValueText(q.value(0));
            ckSn = ValueText(q.value(1));
        }
        q.finish();
    }
    double qty = 0, amount = 0;
    {
        QSqlQuery& q = OpenSelect(QStringLiteral("select round(coalesce(sum(jh_sl),0),4),"
                                                 "round(coalesce(sum(jh_zje),0),4) from jxc_jhsp "
                                                 "where j_sn=?"),
                                  {number});
        if (q.next()) {
            qty = q.value(0).toDouble();
            amount = q.value(1).toDouble();
        }
        q.finish();
    }
    // The figures are taken from the day, month and warehouse of the receipt, not from today, so
    // the period that gained them loses them again. The reverse journal rows further down carry
    // today's date instead.
    AddDailyFigures(date, {.purchaseQty = -qty, .purchaseAmount = -amount});
    AddMonthFigures(date.left(7), ckSn, {.purchaseQty = -qty, .purchaseAmount = -amount});
    RemoveMoneyJournal(number);
    reverseMovementJournal(
        QStringLiteral("select l.g_sn,g.g_name,coalesce(l.jh_sl,0) from jxc_jhsp l left join "
                       "jxc_goods g on g.g_sn=l.g_sn where l.j_sn=? order by l.id"),
        number, MovementJournalKind::Purchase);
    // The deletes come last: the journal reversal above still reads jxc_jhsp. Movement rows are
    // picked by flag as well as number, because jxc_goodslist also holds the sales rows under
    // 'xs'.
    ExecSql(QStringLiteral("delete from jxc_goodslist where gl_flag='cj' and gl_djh=?"), {number});
    ExecSql(QStringLiteral("delete from jxc_jhsp where j_sn=?"), {number});
    ExecSql(QStringLiteral("delete from jxc_jhd where j_sn=?"), {number});
}

// Expects the header as read before the call. The order of steps matters: sums and reversals are
// computed from the prepayment, movement and line rows, and those are deleted only after their
// last use.
void deleteSale(const QString& billNo, const PostedSale& sale) {
    // Quantity sold.
    {
        struct Line {
            QString sn;
            double qty;
        };
        std::vector<Line> lines;
        QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,coalesce(ls_sl,0) from jxc_lsxssp "
                                                 "where gl_djh=? and g_sn<>? order by id"),
                                  {billNo, kDiscountGoodsSn});
        while (q.next()) lines.push_back({ValueText(q.value(0)), q.value(1).toDouble()});
        q.finish();
        // One update per line, so an item on two lines of 2 and 3 loses 5 in total. The warehouse
        // is the one in the sale's header.
        for (const Line& l : lines)
            ExecSql(QStringLiteral("update jxc_kcsp set kc_xssl=round(coalesce(kc_xssl,0)-?,4) "
                                   "where ck_sn=? and g_sn=?"),
                    {l.qty, sale.ckSn, l.sn});
    }
    RemoveMoneyJournal(billNo);

    // The customer owes what the header leaves open and what a prepayment covered; the
    // prepayment goes back to the customer with its rows.
    const double owed = RoundMoney(sale.due - sale.paid + prepaymentCovered(billNo));
    // With 100 due and 80 paid, 30 of it from a prepayment, owed is 100 - 80 + 30 = 50, and
    // kh_lwje falls by 50: the 20 left open plus the 30 given back.
    ExecSql(QStringLiteral("update jxc_khxx set kh_lwje=round(coalesce(kh_lwje,0)-?,4) "
                           "where kh_sn=?"),
            {owed, sale.khSn});
    // Has to follow the call of prepaymentCovered above, which sums exactly these rows.
    ExecSql(QStringLiteral("delete from jxc_khfk where gl_djh=? and kf_fkfs=? and "
                           "coalesce(kf_je,0)=0"),
            {billNo, kPrepaymentKind});

    // Figures as booked: the amount is the header's receivable, the cost what the movement
    // rows booked (amount - profit).
    double qty = 0, cost = 0;
    {
        // The cost is derived from the movement rows: an amount of 100 with a profit of 25 gives
        // 75. This must run before the 'xs' rows are deleted below.
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select round(coalesce(sum(gl_sl),0),4),"
                           "round(coalesce(sum(coalesce(gl_zje,0)-coalesce(gl_lr,0)),0),4) "
                           "from jxc_goodslist where gl_flag='xs' and gl_djh=?"),
            {billNo});
        if (q.next()) {
            qty = q.value(0).toDouble();
            cost = q.value(1).toDouble();
        }
        q.finish();
    }
    // The header's amount can differ from the sum of the movement rows. With 95 due and a cost of
    // 75, the profit taken back is 20, not the 25 of the rows.
    const double amount = sale.due;
    AddDailyFigures(sale.date, {.salesQty = -qty,
                                .salesAmount = -amount,
                                .salesCost = -cost,
                                .salesProfit = -(amount - cost)});
    // Designated initializers must follow the declaration order of the struct, which is why profit
    // stands before cost here and after it in the daily figures.
    AddMonthFigures(sale.date.left(7), sale.ckSn,
                    {.salesQty = -qty,
                     .salesAmount = -amount,
                     .salesProfit = -(amount - cost),
                     .salesCost = -cost});

    reverseMovementJournal(
        QStringLiteral("select l.g_sn,g.g_name,coalesce(l.ls_sl,0) from jxc_lsxssp l left join "
                       "jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=? and l.g_sn<>'00000000' "
                       "order by l.id"),
        billNo, MovementJournalKind::Sale);
    // Must come before the lines are deleted, as its subselect finds the goods through them;
    // afterwards it would match nothing and the counters would stay up.
    countGoodsSold(billNo, -1);
    ExecSql(QStringLiteral("delete from jxc_goodslist where gl_flag='xs' and gl_djh=?"), {billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxsd where gl_djh=?"), {billNo});
}

// "(a.gl_djh like ? or b.kh_name like ? or b.kh_jm like ?)" with the keyword bound three
// times, and the date range.
QString keywordAndRange(const QString& numberColumn, const QString& dateColumn,
                        const QString& keyword, const QString& from, const QString& to,
                        Params* params) {
    // Appends five values to the list: the pattern three times, then both dates. A query with a
    // placeholder before this fragment must bind it earlier, one after it later. An empty keyword
    // becomes "%%", which matches any bill number.
    const QString like = QStringLiteral("%") + keyword.trimmed() + QStringLiteral("%");
    *params << like << like << like << from << to;
    // The brackets make the date range apply to all three alternatives. Both ends are inclusive.
    // The calling query must join the customer table under the alias b; the text begins and ends
    // with a blank so it can be joined on directly.
    return QStringLiteral(" (") + numberColumn +
           QStringLiteral(
               " like ? or b.kh_name like ? or "
               "b.kh_jm like ?) and ") +
           dateColumn + QStringLiteral(">=? and ") + dateColumn + QStringLiteral("<=? ");
}

}  // namespace

QString TransferReceiptNote(const QString& billNo) {
    return billNo + QStringLiteral("调货销售商品所产生的采购单");
}

// Returns an empty text when the bill may be posted. The rules of an ordinary sale come first,
// then the lines in order of entry, and the first problem found is the one reported.
QString TransferSalePostRefusal(const SalesBill& bill) {
    if (const QString why = SalePostRefusal(bill); !why.isEmpty()) return why;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select l.g_sn,coalesce(g.g_name,''),coalesce(l.ghs_sn,''),"
                       "exists (select 1 from jxc_ghsxx s where s.ghs_sn=l.ghs_sn),"
                       "l.ls_dhdj,l.ls_sl from jxc_lsxssp l left join jxc_goods g on g.g_sn=l.g_sn "
                       "where l.gl_djh=? order by l.id"),
        {bill.billNo});
    QString why;
    while (why.isEmpty() && q.next()) {
        const QString item = goodsText(ValueText(q.value(1)), ValueText(q.value(0)));
        if (ValueText(q.value(2)).trimmed().isEmpty())
            why = item + QStringLiteral("没有选择供货商，不能保存！");
        else if (q.value(3).toInt() == 0)
            why = item + QStringLiteral("的供货商不存在，不能保存！");
        else if (q.value(4).isNull())
            why = item + QStringLiteral("没有调货单价，不能保存！");
        else if (QString bad = CheckNumber(q.value(4).toDouble(), transferPriceField());
                 !bad.isEmpty())
            why = item + QStringLiteral("的") + bad;
        else if (QString bad = CheckLineAmount(q.value(4).toDouble(), 1, q.value(5).toDouble(),
                                               QStringLiteral("调货金额"));
                 !bad.isEmpty())
            why = item + QStringLiteral("的") + bad;
    }
    q.finish();
    return why;
}

// Returns the numbers of the receipts made. An exception from any step leaves before the commit,
// so purchase and sale side are committed together or not at all.
QStringList PostTransferSale(const SalesBill& bill) {
    Transaction tx;
    // Checked inside the transaction, immediately before the writes, whatever the window may have
    // checked earlier.
    if (const QString why = TransferSalePostRefusal(bill); !why.isEmpty()) throw DbError(why);
    // The person who entered the bill is recorded on the purchase side; the current operator
    // stands in when none is given.
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const QStringList receipts = postPurchaseSide(bill, op);
    postSaleSide(bill);
    tx.commit();
    return receipts;
}

// Gives back a finished list, so the deletion can remove the receipts while walking it. A sale
// without linked receipts gives an empty list.
QStringList TransferReceipts(const QString& billNo) {
    QStringList out;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select j_sn from jxc_jhd where j_dhdid=? and j_dhbz=1 order by j_sn"),
        {billNo});
    while (q.next()) out << ValueText(q.value(0));
    q.finish();
    return out;
}

QString TransferSaleDeletionRefusal(const QString& billNo) {
    // An ordinary sale is answered like a missing one, so this path cannot delete it.
    const PostedSale sale = readSale(billNo);
    if (!sale.found || !sale.transfer)
        return QStringLiteral("调货销售单") + billNo + QStringLiteral("不存在，不能删除！");
    // A collection allocated to it, a collection row naming it, or more received than the
    // posting booked (its journal row and a prepayment it used).
    const bool collected =
        RecordExists(QStringLiteral("jxc_fkmx f"), QStringLiteral("f.id"),
                     QStringLiteral("where f.gl_djh=? and exists (select 1 from jxc_khfk k "
                                    "where k.kf_sn=f.fk_sn)"),
                     {billNo}) ||
        RecordExists(QStringLiteral("jxc_khfk"), QStringLiteral("id"),
                     QStringLiteral("where gl_djh=? and not (kf_fkfs=? and coalesce(kf_je,0)=0)"),
                     {billNo, kPrepaymentKind});
    // What the posting itself can have received: the cash journal plus used prepayment. With 50 in
    // the journal and 30 from a prepayment, 80 paid passes, while 100 paid means that money came
    // in later and the deletion is refused.
    const double booked = RoundMoney(
        GetFirstValue(QStringLiteral("select coalesce(sum(xj_je),0) from jxc_xjyh where gl_djh=? "
                                     "and xj_dlx=?"),
                      {billNo, SalesBillKind().cashKind})
            .toDouble() +
        prepaymentCovered(billNo));
    if (collected || sale.paid > booked + kMoneyZero)
        return QStringLiteral("不允许删除！该单据已经包含收款单据！");
    // A return of the whole sale marks it ls_th.
    if (sale.returned)
        return QStringLiteral("不允许删除！该单据已经有顾客退货，请先删除退货单据！");
    return {};
}

void DeleteTransferSale(const QString& billNo) {
    Transaction tx;
    if (const QString why = TransferSaleDeletionRefusal(billNo); !why.isEmpty()) throw DbError(why);
    // The header is read again because the refusal returns only a text, and deleteSale needs the
    // amounts, date, customer and warehouse after the receipts are gone.
    const PostedSale sale = readSale(billNo);
    for (const QString& number : TransferReceipts(billNo)) deleteReceipt(number);
    deleteSale(billNo, sale);
    tx.commit();
}

// --- the window's statements -----------------------------------------------------------

QString TransferLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.g_jm,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz,"
        "b.g_jj,coalesce((select c.ghs_name from jxc_ghsxx c where c.ghs_sn=a.ghs_sn limit 1),'') "
        "as ghs_name from jxc_lsxssp a left join jxc_goods b on b.g_sn=a.g_sn "
        "where a.gl_djh=? order by a.id");
}

// Checks one line before it is stored and returns the first objection, or an empty text. A
// quantity that rounds to 0 is refused like 0. The amount tested at the end is that of the sale
// price; the transfer amount is tested in TransferSalePostRefusal.
QString TransferLineRefusal(const TransferLine& line) {
    if (QString why = CheckNumber(line.qty, LineQuantityField()); !why.isEmpty()) return why;
    if (RoundMoney(line.qty) == 0) return QStringLiteral("数量不能为0，重新输入！");
    if (line.ghsSn.trimmed().isEmpty()) return QStringLiteral("供货商必须输入！");
    if (QString why = CheckNumber(line.price, LinePriceField()); !why.isEmpty()) return why;
    if (QString why = CheckNumber(line.transferPrice, transferPriceField()); !why.isEmpty())
        return why;
    return CheckLineAmount(line.price, 1, line.qty);
}

// ls_dzl is fixed at 1 and ls_zje and ls_zhje get the same amount. The amount is stored as passed
// in, not computed from price and quantity, so the caller must have set it.
qint64 AddTransferLine(const QString& billNo, const TransferLine& l) {
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,"
                           "ls_zhje,ls_dhdj,ls_dhbz,ghs_sn) values (?,?,?,?,?,?,1,?,?,1,?)"),
            {billNo, l.price, l.qty, l.amount, l.goodsSn, curAdminName, l.amount, l.transferPrice,
             l.ghsSn});
    // The highest id of the bill is the line just added, given that ids ascend and nothing else
    // adds to this bill in between.
    return GetFirstValue(QStringLiteral("select max(id) from jxc_lsxssp where gl_djh=?"), {billNo})
        .toLongLong();
}

// The goods item and the name of who entered the line stay as they were. An id that no longer
// exists changes nothing and raises no error here.
void UpdateTransferLine(qint64 lineId, const TransferLine& l) {
    ExecSql(QStringLiteral("update jxc_lsxssp set ls_dj=?,ls_sl=?,ls_zje=?,ls_zhje=?,ls_dhdj=?,"
                           "ghs_sn=? where id=?"),
            {l.price, l.qty, l.amount, l.amount, l.transferPrice, l.ghsSn, lineId});
}

// The braces fill TransferLine by position, so the column order of the select has to match the
// order of its fields. An unknown id gives a line with an empty goods code.
TransferLine ReadTransferLine(qint64 lineId) {
    TransferLine l;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,ls_dj,ls_sl,ls_zje,ls_dhdj,ghs_sn from "
                                             "jxc_lsxssp where id=?"),
                              {lineId});
    if (q.next())
        l = {ValueText(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble(),
             q.value(3).toDouble(), q.value(4).toDouble(), ValueText(q.value(5))};
    q.finish();
    return l;
}

// Picked lines carry no bill number, so the table serves one picking at a time. The transfer price
// is kept in ts_dzl here, whereas ls_dzl of a bill line is always written as 1.
void AddTransferScratchLine(const TransferLine& l) {
    ExecSql(
        QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,ghs_sn) "
                       "values (?,?,?,?,?,?,?)"),
        {l.goodsSn, l.price, l.qty, l.amount, l.transferPrice, curAdminName, l.ghsSn});
}

void UpdateTransferScratchLine(qint64 scratchId, const TransferLine& l) {
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=?,ts_dzl=?,ghs_sn=? "
                           "where id=?"),
            {l.price, l.qty, l.amount, l.transferPrice, l.ghsSn, scratchId});
}

TransferLine ReadTransferScratchLine(qint64 scratchId) {
    TransferLine l;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ghs_sn from "
                                             "jxc_tempspxf where id=?"),
                              {scratchId});
    if (q.next())
        l = {ValueText(q.value(0)), q.value(1).toDouble(), q.value(2).toDouble(),
             q.value(3).toDouble(), q.value(4).toDouble(), ValueText(q.value(5))};
    q.finish();
    return l;
}

// Lists the newest pick first; copying to the bill uses the opposite order, so the bill shows the
// goods as they were picked.
QString TransferScratchSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.gg_name,b.dw_name,coalesce((select c.ghs_name from jxc_ghsxx c "
        "where c.ghs_sn=a.ghs_sn limit 1),'') as ghs_name from jxc_tempspxf a "
        "left join jxc_goods b on b.g_sn=a.g_sn order by a.id desc");
}

// Copying and clearing share a transaction, so the picked lines cannot end up both on the bill and
// in the list, or in neither.
int CopyTransferScratchLines(const QString& billNo) {
    Transaction tx;
    // A pick with price 12, quantity 5, amount 60 and ts_dzl 9 becomes ls_dj 12, ls_sl 5, ls_zje
    // and ls_zhje 60, and ls_dhdj 9. The result is kept before clearing because it is the return
    // value.
    const int n = ExecSql(
        QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,g_sn,a_name,ls_dzl,"
                       "ls_zhje,ls_dhdj,ls_dhbz,ghs_sn) select ?,ts_dj,ts_sl,ts_zje,g_sn,"
                       "a_name,1,ts_zje,ts_dzl,1,ghs_sn from jxc_tempspxf order by id"),
        {billNo});
    ClearTempGoodsList();
    tx.commit();
    return n;
}

double ProposedTransferPrice(const QString& goodsSn, const QString& priceMode) {
    return GoodsProposedPurchasePrice(goodsSn, priceMode);
}

QString SupplierChooserSql(const QString& text, Params* params) {
    // The same pattern is bound for five columns. The list is replaced here, not extended as
    // keywordAndRange does, so values put in it earlier are lost. A null ghs_forbid counts as not
    // barred.
    const QString like = QStringLiteral("%") + text.trimmed() + QStringLiteral("%");
    *params = {like, like, like, like, like};
    return QStringLiteral(
        "select * from jxc_ghsxx where coalesce(ghs_forbid,0)=0 and "
        "(ghs_name like ? or ghs_jm like ? or ghs_sn like ? or ghs_tele like ? "
        "or ghs_address like ?) order by id");
}

// --- the query tab -----------------------------------------------------------------------

QString TransferBillsSql(const QString& keyword, const QString& from, const QString& to,
                         Params* params) {
    // With ls_yfje 95, ls_yhje 5 and ls_sfje 80, the row shows wfje 15 and yfje 100. The computed
    // yfje is a different value from the stored ls_yfje, which a.* also delivers.
    return QStringLiteral(
               "select a.*,round(coalesce(a.ls_yfje,0)-coalesce(a.ls_sfje,0),4) as wfje,"
               "round(coalesce(a.ls_yfje,0)+coalesce(a.ls_yhje,0),4) as yfje,b.kh_name,b.kh_jm,"
               "c.ck_name,d.u_name from jxc_lsxsd a left join jxc_khxx b on b.kh_sn=a.kh_sn "
               "left join jxc_ckxx c on c.ck_sn=a.ck_sn left join jxc_user d on d.u_sn=a.u_sn "
               "where a.ls_dhbz=1 and") +
           keywordAndRange(QStringLiteral("a.gl_djh"), QStringLiteral("a.ls_xsrq"), keyword, from,
                           to, params) +
           QStringLiteral("order by a.id desc");
}

QString TransferSaleLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,coalesce((select c.ghs_name from jxc_ghsxx c "
        "where c.ghs_sn=a.ghs_sn limit 1),'') as ghs_name from jxc_lsxssp a left join jxc_goods b "
        "on b.g_sn=a.g_sn where a.gl_djh=? order by a.id");
}

QString TransferGoodsTotalsSql(const QString& keyword, const QString& from, const QString& to,
                               Params* params) {
    // Lines are summed per goods code in the inner query and joined to the goods afterwards, so
    // the descriptive columns need no grouping. Lines of 2 and 3 give one row with sl 5. A code
    // without a goods row drops out.
    return QStringLiteral(
               "select g.g_sn,g.g_name,g.dw_name,g.g_kc,g.gg_name,g.color_name,g.g_sccs,g.g_bz,"
               "t.sl,t.zje from (select l.g_sn,round(sum(l.ls_sl),4) as sl,"
               "round(sum(l.ls_zje),4) as zje from jxc_lsxssp l join jxc_lsxsd a on "
               "a.gl_djh=l.gl_djh left join jxc_khxx b on b.kh_sn=a.kh_sn where a.ls_dhbz=1 and "
               "l.g_sn<>'00000000' and") +
           keywordAndRange(QStringLiteral("a.gl_djh"), QStringLiteral("a.ls_xsrq"), keyword, from,
                           to, params) +
           QStringLiteral("group by l.g_sn) t join jxc_goods g on g.g_sn=t.g_sn order by g.id");
}

QString TransferGoodsLinesSql(const QString& keyword, const QString& from, const QString& to,
                              Params* params) {
    // The helper binds five values, but the last placeholder, l.g_sn, is not bound here: the
    // caller must append the goods code after the call. Lines without a supplier are left out.
    const QString sql =
        QStringLiteral(
            "select l.*,a.ls_xsrq,a.kh_sn,b.kh_name,coalesce((select c.ghs_name from jxc_ghsxx c "
            "where c.ghs_sn=l.ghs_sn limit 1),'') as ghs_name from jxc_lsxssp l join jxc_lsxsd a "
            "on a.gl_djh=l.gl_djh left join jxc_khxx b on b.kh_sn=a.kh_sn where a.ls_dhbz=1 and "
            "coalesce(l.ghs_sn,'')<>'' and") +
        keywordAndRange(QStringLiteral("a.gl_djh"), QStringLiteral("a.ls_xsrq"), keyword, from, to,
                        params) +
        QStringLiteral("and l.g_sn=? order by a.id desc,l.id");
    return sql;
}

// Mind the aliases: ghs_name and ghs_sn carry the customer's name and code, while the supplier is
// in dh_ghs_name. dhje is the transfer amount, so 5 pieces at 9 show 45.
QString TransferDetailSql(const QString& keyword, const QString& from, const QString& to,
                          Params* params) {
    // One row per transfer line: the line is the row; the sale's header and the goods give
    // the names. Lines and movement rows of a sale correspond one to one.
    return QStringLiteral(
               "select a.ls_xsrq as gl_kdrq,b.kh_name as ghs_name,a.kh_sn as ghs_sn,l.gl_djh,"
               "l.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,u.u_name,l.ls_dj as gl_dj,"
               "l.ls_sl as gl_sl,l.ls_zje as gl_zje,coalesce((select c.ghs_name from jxc_ghsxx c "
               "where c.ghs_sn=l.ghs_sn limit 1),'') as dh_ghs_name,l.ls_dhdj,"
               "round(coalesce(l.ls_dhdj,0)*coalesce(l.ls_sl,0),4) as dhje,k.ck_name "
               "from jxc_lsxssp l join jxc_lsxsd a on a.gl_djh=l.gl_djh "
               "left join jxc_khxx b on b.kh_sn=a.kh_sn left join jxc_goods g on g.g_sn=l.g_sn "
               "left join jxc_user u on u.u_sn=a.u_sn left join jxc_ckxx k on k.ck_sn=a.ck_sn "
               "where a.ls_dhbz=1 and l.g_sn<>'00000000' and") +
           keywordAndRange(QStringLiteral("a.gl_djh"), QStringLiteral("a.ls_xsrq"), keyword, from,
                           to, params) +
           QStringLiteral("order by a.id desc,l.id");
}

// Sorted by supplier first, so the lines of one supplier stand together. The column zje is
// quantity times transfer price, not the sale amount stored in ls_zje.
QString TransferPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,"
        "round(coalesce(a.ls_sl,0)*coalesce(a.ls_dhdj,0),4) as zje,c.ghs_name,c.ghs_lxr,"
        "c.ghs_address,c.ghs_tele from jxc_lsxssp a left join jxc_goods b on b.g_sn=a.g_sn "
        "left join jxc_ghsxx c on c.ghs_sn=a.ghs_sn where a.gl_djh=? and a.g_sn<>'00000000' "
        "order by a.ghs_sn,a.id");
}

// The products are summed unrounded and the total is rounded once. Null prices or quantities count
// as 0, and so does a bill without lines.
double TransferPurchaseTotal(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select round(coalesce(sum(coalesce(ls_sl,0)*"
                                        "coalesce(ls_dhdj,0)),0),4) from jxc_lsxssp where gl_djh=? "
                                        "and g_sn<>'00000000'"),
                         {billNo})
        .toDouble();
}

// Restricted to ls_dhbz = 1, so an ordinary sale or an unknown number returns a header with an
// empty billNo, which a caller can test.
BillHeader TransferSaleHeader(const QString& billNo) {
    BillHeader h;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select a.gl_djh,a.kh_sn,b.kh_name,c.ck_name,a.ls_xsrq,a.ls_note,d.u_name,"
                       "coalesce(a.ls_yfje,0),coalesce(a.ls_sfje,0) from jxc_lsxsd a left join "
                       "jxc_khxx b on b.kh_sn=a.kh_sn left join jxc_ckxx c on c.ck_sn=a.ck_sn "
                       "left join jxc_user d on d.u_sn=a.u_sn where a.gl_djh=? and a.ls_dhbz=1 "
                       "limit 1"),
        {billNo});
    if (q.next()) {
        h.billNo = ValueText(q.value(0));
        h.partnerSn = ValueText(q.value(1));
        h.partnerName = ValueText(q.value(2));
        h.ckName = ValueText(q.value(3));
        h.date = ValueText(q.value(4));
        h.note = ValueText(q.value(5));
        h.userName = ValueText(q.value(6));
        h.due = q.value(7).toDouble();
        h.paid = q.value(8).toDouble();
    }
    q.finish();
    return h;
}

QString TransferGoodsByBarcode(const QString& barcode) {
    return GoodsOfBarcode(barcode);
}

// Gives 0 for a bill that has no lines yet.
qint64 LastTransferLineId(const QString& billNo) {
    return GetFirstValue(
               QStringLiteral("select coalesce(max(id),0) from jxc_lsxssp where gl_djh=?"),
               {billNo})
        .toLongLong();
}

}  // namespace jxc
