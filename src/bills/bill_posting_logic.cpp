/*
 * Checks a bill and then writes all the rows that posting it takes. The caller asks
 * BillPostRefusal first, and only on an empty answer runs PostBill, which does not repeat the
 * checks and opens no transaction. PostBill refreshes the names and cleans the texts of the
 * header, lets SettleBill turn due, paid and choice into one BillSettlement, and hands that to the
 * shared steps and to the kind's own callbacks. Table and column names come from the BillKindSpec,
 * values are bound. The steps depend on rows written by earlier ones, so their order matters.
 */
#include "bill_posting_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

#include "bill_logic.h"
#include "datepresets.h"
#include "globals.h"
#include "line_logic.h"
#include "lookups.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rename_logic.h"
#include "rights.h"

namespace jxc {

namespace {

// The discount granted, as a line of quantity 0 carrying -D under the operator posting.
void addDiscountLine(const BillKindSpec& k, const QString& billNo, double amount) {
    // The columns, the placeholders and the params are built side by side and must stay in the
    // same order; the quantity is a literal 0 and binds nothing.
    QString columns = KindSql({k.lineNo, QStringLiteral(",g_sn,a_name,"), k.linePrice,
                               QStringLiteral(","), k.lineQty, QStringLiteral(","), k.lineAmount});
    QString values = QStringLiteral("?,?,?,?,0,?");
    // The amount comes in negative and serves as both price and line amount. With 100 due and 95
    // paid it is -5, so the lines with this one add up to 95, the due that headerDue() gives for a
    // discount.
    Params params{billNo, kDiscountGoodsSn, curAdminName, amount, amount};
    if (k.hasFactor()) {
        columns += KindSql({QStringLiteral(","), k.lineFactor, QStringLiteral(","), k.lineNet});
        values += QStringLiteral(",1,?");
        params << amount;
    }
    ExecSql(KindSql({QStringLiteral("insert into "), k.lineTable, QStringLiteral(" ("), columns,
                     QStringLiteral(") values ("), values, QStringLiteral(")")}),
            params);
}

// One movement row per line of the bill (the discount line included), with the names of
// its header, goods, handler, warehouse and partner; the profit at the goods' preset
// purchase price.
void writeMovementRows(const BillKindSpec& k, const QString& billNo) {
    // All joins are inner: the header row must be written already, and a line gets a row only when
    // its goods item, the handler, the warehouse and the partner exist. That holds for the
    // discount item too, which needs its own row in jxc_goods. The profit is amount less quantity
    // times g_jj: 3 pieces for 30 at a g_jj of 7 give 30-21=9, and a discount line of -5 with
    // quantity 0 gives -5.
    ExecSql(KindSql({QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,"
                                    "g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,"
                                    "ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,"
                                    "gl_dqkc) select ?,l."),
                     k.lineNo,
                     QStringLiteral(",h."),
                     k.headerDate,
                     QStringLiteral(",l.g_sn,g.g_name,g.g_jm,g.dw_name,l."),
                     k.linePrice,
                     QStringLiteral(",l."),
                     k.lineQty,
                     QStringLiteral(",l."),
                     k.lineAmount,
                     QStringLiteral(",round(coalesce(l."),
                     k.lineAmount,
                     QStringLiteral(",0)-coalesce(l."),
                     k.lineQty,
                     QStringLiteral(",0)*coalesce(g.g_jj,0),4),u.u_name,l.a_name,c.ck_sn,c.ck_name,"
                                    "p."),
                     k.partnerSn,
                     QStringLiteral(",p."),
                     k.partnerName,
                     QStringLiteral(",g.gg_name,g.color_name,l."),
                     k.lineQty,
                     QStringLiteral(",'',0 from "),
                     k.lineTable,
                     QStringLiteral(" l join "),
                     k.headerTable,
                     QStringLiteral(" h on h."),
                     k.headerNo,
                     QStringLiteral("=l."),
                     k.lineNo,
                     QStringLiteral(" join jxc_goods g on g.g_sn=l.g_sn "
                                    "join jxc_user u on u.u_sn=h.u_sn "
                                    "join jxc_ckxx c on c.ck_sn=h.ck_sn join "),
                     k.partnerTable,
                     QStringLiteral(" p on p."),
                     k.partnerSn,
                     QStringLiteral("=h."),
                     k.headerPartner,
                     QStringLiteral(" where l."),
                     k.lineNo,
                     QStringLiteral("=? order by l.id")}),
            {k.flag, billNo});
}

// The goods movement journal of the bill's goods lines with a quantity above 0, in line
// order, in one statement: the quantity in the kind's column, 0 in the others.
void writeMovementJournal(const BillKindSpec& k, const BillHeader& bill, const QString& op) {
    // The loop runs in the order of the columns t_cg, t_ct, t_xs, t_xt in the insert below, so the
    // two must change together. A Sale kind yields ",0,0,l.<quantity>,0"; t_cj and t_xj get a
    // fixed 0.
    QString columns;
    for (const MovementJournalKind kind :
         {MovementJournalKind::Purchase, MovementJournalKind::PurchaseReturn,
          MovementJournalKind::Sale, MovementJournalKind::CustomerReturn})
        columns += kind == k.movementKind ? KindSql({QStringLiteral(",l."), k.lineQty})
                                          : QStringLiteral(",0");
    // The operator is bound second, before the bill number, because its placeholder stands in the
    // select list ahead of the where clause.
    ExecSql(KindSql({QStringLiteral("insert into jxc_tempspbd (t_rq,g_sn,g_name,t_cg,t_ct,t_xs,"
                                    "t_xt,t_cj,t_xj,a_name) select ?,l.g_sn,g.g_name"),
                     columns, QStringLiteral(",0,0,? from "), k.lineTable,
                     QStringLiteral(" l join jxc_goods g on g.g_sn=l.g_sn where l."), k.lineNo,
                     QStringLiteral("=? and l.g_sn<>? and l."), k.lineQty,
                     // kMoneyZero as text: a bound double would be rounded to 0.0001.
                     QStringLiteral(">0.00005 order by l.id")}),
            {bill.date, op, bill.billNo, kDiscountGoodsSn});
}

// The partner's prepayment covers D: a "预存款支付" row of -D that its paid totals leave
// out (amount column 0).
void writePrepaymentRow(const BillKindSpec& k, const BillHeader& bill, double difference,
                        const QString& op) {
    // The table's columns share a prefix that the kind supplies, so one statement serves the
    // prepayment tables of different kinds.
    const QString c = k.prepaymentColumn;
    // The row gets a number of its own; the bill's number goes into gl_djh and the note. A
    // shortfall of 20 is written as -20, while an overpayment kept as deposit (difference -20) is
    // written as +20.
    const QString sn =
        GetNextBillNo(k.prepaymentTable, c + QStringLiteral("_sn"), k.prepaymentPrefix);
    ExecSql(KindSql({QStringLiteral("insert into "), k.prepaymentTable, QStringLiteral(" ("), c,
                     QStringLiteral("_sn,"), c, QStringLiteral("_fkrq,"), c,
                     QStringLiteral("_fkfs,"), c, QStringLiteral("_fkje,"), c,
                     QStringLiteral("_note,gl_djh,"), c, QStringLiteral("_je,u_sn,a_name,"),
                     k.partnerSn, QStringLiteral(") values (?,?,?,?,?,?,0,?,?,?)")}),
            {sn, bill.date, QStringLiteral("预存款支付"), -difference,
             QString(bill.billNo + QStringLiteral("从预付款中支付") + DecimalText(difference)),
             bill.billNo, bill.userSn, op, bill.partnerSn});
}

}  // namespace

QString BillDateRefusal(const QString& date, const QDate& today) {
    // Text that is no date in this form gives an invalid QDate and so ends in the range refusal as
    // well.
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    // Both ends are included: the day exactly one year after today passes, the next one is
    // refused. From 29 February the last day is 28 February, as addYears falls back to a day that
    // exists.
    const QDate last = today.addYears(1);
    if (d.isValid() && d >= kAllTimeStart && d <= last) return {};
    return QStringList{QStringLiteral("单据日期"),
                       date,
                       QStringLiteral("超出范围（"),
                       kAllTimeStart.toString(QStringLiteral("yyyy-MM-dd")),
                       QStringLiteral("至"),
                       last.toString(QStringLiteral("yyyy-MM-dd")),
                       QStringLiteral("），不能保存！")}
        .join(QString());
}

QString BillHeaderRefusal(const BillKindSpec& k, const BillHeader& bill) {
    if (bill.billNo.trimmed().isEmpty()) return QStringLiteral("单据编号为空，不能保存！");
    // Asked before the range so that an unreadable date gets its own message rather than the one
    // about the range.
    if (!QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("单据日期无效：") + bill.date;
    if (QString why = BillDateRefusal(bill.date, QDate::currentDate()); !why.isEmpty()) return why;
    if (QString why = CheckNumber(bill.due, {.name = k.dueName}); !why.isEmpty()) return why;
    if (QString why = CheckNumber(bill.paid, {.name = k.paidName}); !why.isEmpty()) return why;
    // Each amount can keep the limit while the difference breaks it: 10^11 due and -10^11 paid
    // differ by 2x10^11. The roundings are those of SettleBill, so the value tested is the one
    // posted.
    return CheckNumber(RoundMoney(RoundMoney(bill.due) - RoundMoney(bill.paid)),
                       {.name = QStringLiteral("差额")});
}

QString BillLinesRefusal(const BillKindSpec& k, const QString& billNo) {
    // Fixed notation writes the limits in plain digits; the default format would put an exponent
    // such as 1e+11 into the statement.
    const QString amountLimit = QString::number(kAmountLimit, 'f', 0);
    const QString quantityLimit = QString::number(kQuantityLimit, 'f', 0);
    // Compared at the money precision, as CheckNumber compares.
    const auto beyond = [](const QString& column, const QString& limit) {
        // A null column counts as 0 and passes. Each condition starts with " or ", so further ones
        // can simply be appended.
        return KindSql(
            {QStringLiteral(" or round(abs(coalesce("), column, QStringLiteral(",0)),4)>"), limit});
    };
    QString columns =
        KindSql({k.linePrice, QStringLiteral(","), k.lineQty, QStringLiteral(","), k.lineAmount});
    // The leading 0 is a false condition that gives the first " or " something to follow.
    QString test = KindSql({QStringLiteral("0"), beyond(k.linePrice, amountLimit),
                            beyond(k.lineQty, quantityLimit), beyond(k.lineAmount, amountLimit)});
    // The two extra columns are read only where the kind has them, and they come last so that
    // positions 1 to 3 mean the same for both sorts of kind.
    if (k.hasFactor()) {
        columns += KindSql({QStringLiteral(","), k.lineFactor, QStringLiteral(","), k.lineNet});
        test += beyond(k.lineFactor, amountLimit) + beyond(k.lineNet, amountLimit);
    }
    // The limits are the program's own constants; only the number is bound.
    QSqlQuery& q = OpenSelect(
        KindSql({QStringLiteral("select g_sn,"), columns, QStringLiteral(" from "), k.lineTable,
                 QStringLiteral(" where "), k.lineNo, QStringLiteral("=? and ("), test,
                 QStringLiteral(") order by id limit 1")}),
        {billNo});
    QString why;
    // The statement decides whether a line is refused; the loop below only finds the words for it.
    // The text is built for a found line in any case, so the result is then not empty.
    if (q.next()) {
        const NumberField amount{.name = QStringLiteral("金额")};
        // The numbers are positions in the select above: price, quantity, amount, factor,
        // discounted amount, with the goods code at 0.
        const QList<std::pair<int, const NumberField*>> fields = {{1, &LinePriceField()},
                                                                  {2, &LineQuantityField()},
                                                                  {3, &amount},
                                                                  {4, &DiscountFactorField()},
                                                                  {5, &amount}};
        for (const auto& [column, field] : fields) {
            // Without a factor the record has four columns, 0 to 3, so the loop stops before
            // asking for position 4.
            if (column >= q.record().count()) break;
            why = CheckNumber(q.value(column).toDouble(), *field);
            if (!why.isEmpty()) break;
        }
        // CheckNumber's message may end a sentence; its mark is dropped because the text goes on
        // with "，不能保存！".
        if (why.endsWith(QChar(0xFF01))) why.chop(1);  // "！"
        why = QStringLiteral("商品") + ValueText(q.value(0)) + QStringLiteral("的") + why +
              QStringLiteral("，不能保存！");
    }
    q.finish();
    return why;
}

QString BillSavedTwiceText(const QString& billNo) {
    return QStringLiteral("单据 ") + billNo + QStringLiteral(" 已经保存过，不能重复保存！");
}

QString BillPostRefusal(const BillKindSpec& k, const BillHeader& bill) {
    if (const QString why = BillHeaderRefusal(k, bill); !why.isEmpty()) return why;
    if (BillPosted(k, bill.billNo)) return BillSavedTwiceText(bill.billNo);
    // The discount item is not counted, so a bill holding nothing else is refused as empty.
    if (BillLineCount(k, bill.billNo) == 0) return QStringLiteral("单据中没有业务发生，不能保存！");
    if (const QString why = BillLinesRefusal(k, bill.billNo); !why.isEmpty()) return why;
    // Partner, handler, warehouse and account looked up in one statement.
    bool found[4] = {false, false, false, false};
    {
        const auto exists = [](const QString& table, const QString& column) {
            return KindSql({QStringLiteral("exists (select 1 from "), table,
                            QStringLiteral(" where "), column, QStringLiteral("=?)")});
        };
        // Four exists tests give one row of four flags. The bound values follow the order partner,
        // handler, warehouse, account, and the same test on accountSn picks both the account's
        // column and its value, so that a key is never compared with a name.
        QSqlQuery& q = OpenSelect(
            KindSql(
                {QStringLiteral("select "), exists(k.partnerTable, k.partnerSn),
                 QStringLiteral(","), exists(QStringLiteral("jxc_user"), QStringLiteral("u_sn")),
                 QStringLiteral(","), exists(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn")),
                 QStringLiteral(","),
                 exists(QStringLiteral("jxc_yhzh"), bill.accountSn.isEmpty()
                                                        ? QStringLiteral("yh_name")
                                                        : QStringLiteral("yh_sn"))}),
            {bill.partnerSn, bill.userSn, bill.ckSn,
             bill.accountSn.isEmpty() ? bill.account : bill.accountSn});
        // The flags start as false, so a result without a row would refuse the bill.
        if (q.next())
            for (int i = 0; i < 4; ++i) found[i] = q.value(i).toInt() != 0;
        q.finish();
    }
    if (!found[0]) return k.partnerMissing;
    // The window asks for the handler before the warehouse.
    if (!found[1]) return QStringLiteral("请选择经办人！");
    if (!found[2]) return QStringLiteral("请选择仓库！");
    if (!found[3]) return k.accountMissing + bill.account;
    const QString& c = bill.choice;
    // Checked whatever the difference is: an unknown word is refused even on a fully paid bill,
    // where SettleBill would drop it. An empty choice passes.
    if (!c.isEmpty() && c != kSettleFromPrepayment && c != kSettleDiscount && c != kSettleOwing)
        return QStringLiteral("未知的差额处理方式：") + c;
    return {};
}

// The threshold is half of the last decimal kept, so 0.0001 already counts as a difference. A
// difference of -5 asks for a choice only where settlesOverpayment is set.
bool NeedsSettlement(const BillKindSpec& k, double difference) {
    return difference > kMoneyZero || (k.settlesOverpayment && difference < -kMoneyZero);
}

// Example with 100 due and 60 paid: "yh" gives a header of due 60, paid 60, discount 40 and
// nothing owed; "qk" gives due 100, paid 60 and 40 owed; "yfk" gives due 100, paid 100 and still
// 40 from owed(), beside a prepayment row of -40.
BillSettlement SettleBill(const BillKindSpec& k, double due, double paid, const QString& choice) {
    BillSettlement s;
    s.due = RoundMoney(due);
    s.paid = RoundMoney(paid);
    // Rounded again because subtracting two rounded doubles can leave a binary remainder that the
    // comparisons and the stored balance should not see.
    s.difference = RoundMoney(s.due - s.paid);
    const bool under = s.difference > kMoneyZero;
    const bool over = s.difference < -kMoneyZero;
    // A choice left over from an earlier difference is dropped here, so none of the four flags
    // below can be set on a bill that needs no settlement.
    s.choice = NeedsSettlement(k, s.difference) ? choice : QString();
    // Only a shortfall can be a discount. "yh" on an overpayment sets no flag, and owed() then
    // returns the negative difference.
    s.discount = s.choice == kSettleDiscount && under;
    // Has no test of direction: it covers a shortfall and, where the kind settles overpayments,
    // also the surplus kept as deposit.
    s.fromPrepayment = s.choice == kSettleFromPrepayment;
    s.owing = s.choice == kSettleOwing && under;
    // With 60 due and 100 paid the surplus is kept: headerDue() rises to 100 and owed() is 0.
    s.gain = s.choice == kSettleOwing && over;
    return s;
}

void PostBillMoneyJournal(const BillKindSpec& kind, const BillHeader& bill, double paid,
                          const QString& op) {
    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = kind.cashKind;
    // The kind sets the direction of the cash: 60 paid with a cashSign of -1 is entered as -60.
    money.amount = kind.cashSign * paid;
    money.handlerName = bill.userName;
    money.partnerName = bill.partnerName;
    money.partnerSn = bill.partnerSn;
    money.warehouseName = bill.ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.ownNote = bill.ownNote;
    money.operatorName = op;
    money.handlerSn = bill.userSn;
    money.warehouseSn = bill.ckSn;
    money.accountSn = bill.accountSn;
    PostMoneyJournal(money);
}

BillHeader StoredBillHeader(const BillHeader& bill) {
    BillHeader stored = bill;
    // The flag spares the note only; the paper document number is cleaned either way.
    if (!bill.ownNote) stored.note = PostedText(bill.note);
    stored.sn2 = PostedText(bill.sn2);
    return stored;
}

BillHeader NamedBillHeader(const BillKindSpec& k, const BillHeader& shown) {
    BillHeader bill = shown;
    // A row that is found replaces the shown name even when its own is null, which then reads as
    // empty text; an empty key or no row leaves the name alone.
    const auto stored = [](const QString& sql, const QString& key, QString* name) {
        if (key.isEmpty()) return;
        QSqlQuery& q = OpenSelect(sql, {key});
        if (q.next()) *name = ValueText(q.value(0));
        q.finish();
    };
    stored(KindSql({QStringLiteral("select coalesce("), k.partnerName, QStringLiteral(",'') from "),
                    k.partnerTable, QStringLiteral(" where "), k.partnerSn,
                    QStringLiteral("=? order by id limit 1")}),
           bill.partnerSn, &bill.partnerName);
    // The three other names come through MasterName, whose empty optional leaves the shown name.
    // An account without a key is skipped, so its name stays as given, the same name
    // BillPostRefusal looked up.
    const auto master = [](NameKind kind, const QString& key, QString* name) {
        if (key.isEmpty()) return;
        if (const std::optional<QString> n = MasterName(kind, key)) *name = *n;
    };
    master(NameKind::Employee, bill.userSn, &bill.userName);
    master(NameKind::Warehouse, bill.ckSn, &bill.ckName);
    master(NameKind::Account, bill.accountSn, &bill.account);
    return bill;
}

// The kind's three callbacks are called without a test, so each must be set; an empty
// std::function would throw in the middle of the posting.
void PostBill(const BillKindSpec& k, const BillHeader& typed, const BillPostingSteps& steps,
              bool approval) {
    const BillHeader bill = StoredBillHeader(NamedBillHeader(k, typed));
    // This operator goes into the header and both journals. The discount line takes curAdminName
    // regardless, and the movement rows take the name on each line.
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const BillSettlement s = SettleBill(k, bill.due, bill.paid, bill.choice);

    // The window's line list before the discount line is added.
    const std::vector<PostedLine> lines = ReadGoodsLines(k, bill.billNo);

    // Must come before the movement rows, which are selected from the line table and are to
    // include it. The difference is positive here, as the discount flag requires a shortfall.
    if (s.discount) addDiscountLine(k, bill.billNo, -s.difference);
    // Must come before writeMovementRows, which joins the header by bill number and would insert
    // nothing without it.
    steps.writeHeader(s, bill, op);

    // Takes the amount really paid, not headerPaid(): with 100 due, 60 paid and the rest from the
    // prepayment, the journal gets 60.
    PostBillMoneyJournal(k, bill, s.paid, op);

    // Arrears raise what the partner owes, an overpayment (also one kept as deposit)
    // lowers it; a granted discount or a kept gain leaves it alone.
    ExecSql(
        KindSql({QStringLiteral("update "), k.partnerTable, QStringLiteral(" set "), k.partnerCount,
                 QStringLiteral("=coalesce("), k.partnerCount, QStringLiteral(",0)+1,"),
                 k.partnerBalance, QStringLiteral("=round(coalesce("), k.partnerBalance,
                 QStringLiteral(",0)+?,4) where "), k.partnerSn, QStringLiteral("=?")}),
        {k.partnerBalanceSign * s.owed(), bill.partnerSn});

    // Separate from the balance update above, which has already taken the difference into account
    // through owed().
    if (s.fromPrepayment)
        writePrepaymentRow(k, bill, s.difference,
                           steps.prepaymentByBillOperator ? op : curAdminName);

    steps.addFigures(s);

    // Reads back the header and lines written above, so it cannot move ahead of them.
    writeMovementRows(k, bill.billNo);

    writeMovementJournal(k, bill, op);

    // Gets the list read at the start, so the discount item never reaches the stock.
    steps.moveStock(lines);

    // Two different things share this name: in steps it is a switch, in the kind it is the
    // function that does the counting.
    if (!approval && steps.raiseHandlerCount) k.raiseHandlerCount(bill.userSn);
    // Uses the same early list, so a granted discount does not raise the number in the log.
    const QString n = GoodsCountText(static_cast<int>(lines.size()));
    const QString prefix =
        steps.logPrefix.isEmpty() ? QStringLiteral("增加") + k.name : steps.logPrefix;
    // An approval always logs the kind's name; logPrefix has an effect on direct saves only.
    WriteLog(approval ? QString(k.name + bill.billNo + QStringLiteral("通过审核") + n)
                      : QString(prefix + bill.billNo + n));
}

// The bill's header and lines must be in their tables before this is called, since the rows are
// selected from them.
void WriteBillMovementRows(const BillKindSpec& k, const QString& billNo) {
    writeMovementRows(k, billNo);
}

void WriteBillMovementJournal(const BillKindSpec& k, const QString& billNo, const QString& date,
                              const QString& op) {
    // Only the number and the date are filled because writeMovementJournal reads nothing else of
    // the header; if it comes to use another field, that must be set here too.
    BillHeader bill;
    bill.billNo = billNo;
    bill.date = date;
    writeMovementJournal(k, bill, op);
}

}  // namespace jxc
