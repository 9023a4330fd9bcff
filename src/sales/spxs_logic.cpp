/*
 * Takes a sales bill from its working lines in jxc_lsxssp to a posted, pending or parked state,
 * mostly by handing the sale's kind to the shared bill routines. What is the sale's own is an
 * extra refusal check and the posting steps for header, figures and stock. A direct save and an
 * approval meet in postSale, which checks first and then posts but opens no transaction:
 * PostSaleAs opens one around it, and an approval runs it as a callback of ApprovePendingBill.
 * Parking moves lines through jxc_lsxssptemp, where a flag and not the bill number tells them
 * apart.
 */
#include "spxs_logic.h"

#include <QSqlQuery>
#include <vector>

#include "bill_logic.h"
#include "globals.h"
#include "lookups.h"
#include "posting.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Every statement on jxc_lsxssptemp here writes or filters by this flag; one without it would also
// touch rows parked under another flag.
const QString kParkFlag = QStringLiteral("XS");

const BillKindSpec& kind() {
    return SalesBillKind();
}

// The posting of an approved sale, shared by the direct save, the approval and the sales
// of another sort (an exchange): the bill kinds' common posting with the sale's steps.
// Runs inside the caller's transaction.
void postSale(const SalesBill& bill, bool approval, const SalePostingVariant& variant = {}) {
    const BillKindSpec& k = variant.kind ? *variant.kind : kind();
    // The check uses the plain sale's kind even when the variant brings its own for the posting.
    // It stands before PostBill so that a refused bill throws before any posting step has run.
    if (const QString why = SalePostRefusal(bill); !why.isEmpty()) throw DbError(why);
    PostBill(k, kSaleMembers.header(bill), SalePostingSteps(bill, variant), approval);
}

}  // namespace

BillPostingSteps SalePostingSteps(const SalesBill& bill, const SalePostingVariant& variant) {
    BillPostingSteps steps;
    // The steps capture bill and variant by reference, so they must be used while both still
    // exist; postSale does so by passing them straight into PostBill.
    steps.writeHeader = [&bill, &variant](const BillSettlement& s, const BillHeader& stored,
                                          const QString& op) {
        // ls_th and ls_qk are literal zeros in the statement, so the twelfth bound value belongs
        // to ls_ckrq, not to ls_th. The reminder date is stored only when the settlement leaves
        // something owing. ls_yhje joins both reductions: a discount of 5 and 0.4 written off give
        // 5.4.
        ExecSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,"
                               "u_sn,ls_note,a_name,gl_djh2,ls_yhje,ls_th,ls_qk,ls_ckrq,ls_dhbz) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,0,0,?,?)"),
                {bill.billNo, bill.khSn, bill.ckSn, bill.date, s.headerDue(), s.headerPaid(),
                 bill.userSn, QString(variant.notePrefix + stored.note + variant.noteSuffix), op,
                 stored.sn2, RoundMoney(s.headerDiscount() + variant.writtenOff),
                 s.owing ? bill.reminderDate : QString(QLatin1String("")),
                 variant.transfer ? QVariant(1) : QVariant()});
    };
    steps.addFigures = [&bill, &variant](const BillSettlement& s) {
        // Y: the header's receivable; Q and C: quantity and cost at the preset purchase
        // price over every line (the discount line adds 0).
        const double Y = s.headerDue();
        // With Y = 90, Q = 3 and C = 60, day and month both book a profit of 30, and the month's
        // stock changes by -3 in quantity and -60 in value. Stock value falls by the cost, not by
        // the amount sold.
        double Q = 0, C = 0;
        if (variant.quantityAndCost)
            variant.quantityAndCost(bill.billNo, &Q, &C);
        else
            SaleQuantityAndCost(bill.billNo, &Q, &C);

        DailyFigures day;
        day.salesQty = Q;
        day.salesCost = C;
        day.salesAmount = Y;
        day.salesProfit = Y - C;
        AddDailyFigures(bill.date, day);

        MonthFigures month;
        // Goods sold from a supplier straight to the customer never were in stock.
        if (!variant.transfer) {
            month.stockQty = -Q;
            month.stockValue = -C;
        }
        month.salesQty = Q;
        month.salesAmount = Y;
        month.salesProfit = Y - C;
        month.salesCost = C;
        // The month key is the "yyyy-mm" part of the date, which relies on the "yyyy-mm-dd" form
        // that the refusal check demands before posting.
        AddMonthFigures(bill.date.left(7), bill.ckSn, month);
    };
    steps.moveStock = [&bill](const std::vector<PostedLine>& lines) {
        // Entries are not merged here: goods standing in two entries are issued twice, each time
        // with that entry's quantity.
        for (const PostedLine& line : lines) IssueSoldStock(bill.ckSn, line.goodsSn, line.qty);
    };
    // The prepayment row carries the sale's operator, at an approval the one who entered it.
    steps.prepaymentByBillOperator = true;
    steps.logPrefix = variant.logPrefix;
    return steps;
}

void SaleQuantityAndCost(const QString& billNo, double* qty, double* cost) {
    *qty = 0;
    *cost = 0;
    // The outer coalesce turns the null sum of a bill without lines into 0, and the inner one
    // counts goods without a purchase price at cost 0. Two pieces at 10 and three without a price
    // give quantity 5 and cost 20. The inner join leaves out lines whose goods row is gone.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select round(coalesce(sum(l.ls_sl),0),4),"
                       "round(coalesce(sum(l.ls_sl*coalesce(g.g_jj,0)),0),4) "
                       "from jxc_lsxssp l join jxc_goods g on g.g_sn=l.g_sn where l.gl_djh=?"),
        {billNo});
    if (q.next()) {
        *qty = q.value(0).toDouble();
        *cost = q.value(1).toDouble();
    }
    // The query is a reference to an object owned elsewhere, so it is released here, after both
    // values have been read.
    q.finish();
}

double SalesReceivable(const QString& billNo) {
    return BillLinesAmount(kind(), billNo);
}

int SalesLineCount(const QString& billNo) {
    return BillLineCount(kind(), billNo);
}

QString SalePostRefusal(const SalesBill& bill) {
    // The checks common to bills come first, and their message wins over the sale's own.
    if (const QString why = BillPostRefusal(kind(), kSaleMembers.header(bill)); !why.isEmpty())
        return why;
    // The prepayment covers only what the customer paid too little.
    const double D = RoundMoney(RoundMoney(bill.receivable) - RoundMoney(bill.received));
    // Due 100 and received 120 give D = -20 and a refusal; received 80 gives 20 and passes.
    // Rounding and the kMoneyZero margin keep a floating-point remainder from counting as an
    // overpayment.
    if (bill.choice == kSettleFromPrepayment && D < -kMoneyZero)
        return QStringLiteral("实收金额大于应收金额，不能从客户预付款中扣除！");
    return {};
}

void PostSale(const SalesBill& bill) {
    // The empty variant is a temporary that lives until this call returns, long enough for the
    // steps that refer to it.
    PostSaleAs(bill, {});
}

void PostSaleAs(const SalesBill& bill, const SalePostingVariant& variant) {
    Transaction tx;
    // A DbError thrown in here skips the commit below.
    postSale(bill, false, variant);
    tx.commit();
}

void SavePendingSale(const SalesBill& bill) {
    SavePendingBill(kind(), kSaleMembers.header(bill));
}

bool ApprovePendingSale(const QString& billNo, double received, const QString& note,
                        const QString& choice, const QString& reminderDate) {
    // The sale is rebuilt from the header that ApprovePendingBill hands to the callback; the
    // reminder date comes from the caller and is set separately. The callback uses postSale and
    // not PostSale, which would open a second transaction inside the approval's.
    return ApprovePendingBill(kind(), billNo, received, SanitizeSqlTextShort(note.trimmed()),
                              choice, [&reminderDate](const BillHeader& h) {
                                  SalesBill bill = kSaleMembers.bill(h);
                                  bill.reminderDate = reminderDate;
                                  postSale(bill, true);
                              });
}

QString PendingSalesSql(const QString& customerText, const QString& keyText, Params* params) {
    return PendingBillsSql(PendingShapeOf(kind()), customerText, keyText, params);
}

QString PendingSalesLinesSql() {
    return PendingLinesSql();
}

// The pending header and lines are the same tables for purchases and sales, told apart
// by the number's prefix: the shared routines serve both.
void RecomputePendingReceivable(const QString& billNo) {
    RecomputePendingPayable(billNo);
}

void DeletePendingSale(const QString& billNo) {
    DeletePendingBill(billNo);
}

bool DeletePendingSalesLine(const QString& billNo, qint64 lineId) {
    return DeletePendingLine(billNo, lineId);
}

QString RenumberSalesBill(const QString& oldBillNo, const QString& newDate) {
    return RenumberBill(kind(), oldBillNo, newDate);
}

void DeleteSalesWorkingLines(const QString& billNo) {
    DeleteBillWorkingLines(kind(), billNo);
}

void DeleteSalesWorkingLine(qint64 lineId) {
    DeleteBillWorkingLine(kind(), lineId);
}

bool AnyParkedLines() {
    return RecordExists(QStringLiteral("jxc_lsxssptemp"), QStringLiteral("1"),
                        QStringLiteral("where ls_flag=?"), {kParkFlag});
}

bool OperatorHasParkedLines(const QString& operatorName) {
    return RecordExists(QStringLiteral("jxc_lsxssptemp"), QStringLiteral("1"),
                        QStringLiteral("where ls_flag=? and a_name=?"), {kParkFlag, operatorName});
}

void ParkSalesLines(const QString& billNo, const QString& operatorName) {
    Transaction tx;
    RequireWorkingBill(kind(), billNo);
    // The operator's earlier parked rows go first, or the new ones would be added to them. The
    // bill's lines are deleted only after they have been copied.
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=? and a_name=?"),
            {kParkFlag, operatorName});
    // The bill number is not copied, so parked lines can later be taken onto any bill. Inserting
    // in id order lets the retrieval, which also reads by id, keep the order of the lines.
    ExecSql(QStringLiteral("insert into jxc_lsxssptemp (g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name,ls_flag) select g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,? "
                           "from jxc_lsxssp where gl_djh=? order by id"),
            {kParkFlag, billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
    tx.commit();
}

void RetrieveParkedSalesLines(const QString& billNo) {
    Transaction tx;
    RequireWorkingBill(kind(), billNo);
    // There is no filter by operator: rows parked by everyone are taken, and they join whatever
    // lines the bill already has. The delete below uses the same condition, so that what was
    // copied is what is removed.
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,"
                           "ls_zhje) select ?,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,ls_zhje "
                           "from jxc_lsxssptemp where ls_flag=? order by id"),
            {billNo, kParkFlag});
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=?"), {kParkFlag});
    tx.commit();
}

void ClearParkedSalesLines() {
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=?"), {kParkFlag});
}

double ProposedSalePrice(const QString& goodsSn, const QString& priceMode) {
    if (priceMode == QLatin1String("1")) {
        // An empty result means no earlier sale and falls through to the preset price. With a last
        // price of 12.5 and g_sj 15, mode "1" proposes 12.5 and other modes 15.
        const QString last = GetLastSalePrice(goodsSn);
        if (!last.isEmpty()) return last.toDouble();
    }
    return GetFirstValue(QStringLiteral("select coalesce(g_sj,0) from jxc_goods where g_sn=? "
                                        "limit 1"),
                         {goodsSn})
        .toDouble();
}

qint64 AddSalesBarcodeLine(const QString& billNo, const QString& barcode,
                           const QString& priceMode) {
    // The price is passed as a callback because the goods code is known only once the barcode has
    // been matched.
    return AddBillBarcodeLine(kind(), billNo, barcode, [&priceMode](const QString& goodsSn) {
        return ProposedSalePrice(goodsSn, priceMode);
    });
}

}  // namespace jxc
