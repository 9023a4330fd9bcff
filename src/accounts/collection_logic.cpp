/*
 * Works out what a partner owes, lists the open items and posts a collection in one transaction.
 * PostCollection checks the input again, moves the partner's balance, writes the money journal,
 * then hands over to postOneBill or postSpread, which credit the bills and write the allocations
 * and pay rows. What is owed has to be read before the balance moves, since a spread collection
 * takes it from that balance. Tables, columns, signs and wording come from the AccountSide, so the
 * same steps serve both sides.
 */
#include "collection_logic.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

// Half of the smallest 4-decimal step: a rounded 0.0001 still counts as money, while float noise
// below it is taken as zero.
constexpr double kZero = 0.00005;

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// "<date>:<number>收款<x>元": what a credited bill's note gets appended.
QString fragment(const AccountSide& side, const CollectionInput& in, double credited) {
    return in.date + QLatin1Char(':') + in.number + side.fragmentWord + MoneyText(credited) +
           QStringLiteral("元");
}

QString partnerNameOf(const AccountSide& side, const QString& partnerSn) {
    return GetFirstValue(QStringLiteral("select %1 from %2 where %3=?")
                             .arg(side.partnerName, side.partnerTable, side.partnerKey),
                         {partnerSn});
}

// Credits x to the bill, appending the fragment to the note it holds now. A write-off
// (writeOff true) also closes the bill: due becomes what it has received, and the rest
// is added to its discount (a discount the bill carried already stays part of it).
void creditBill(const AccountSide& side, const QString& billNo, double x, const QString& frag,
                bool writeOff, double discount) {
    // The right-hand sides read the row as it was before the update, so the order of the
    // assignments does not matter. With due 100, received 30, x 50 and a discount of 20, the bill
    // ends with due 80, received 80 and 20 more discount.
    if (writeOff) {
        ExecSql(QStringLiteral(
                    "update %1 set %2=round(coalesce(%3,0)+?,4),%3=round(coalesce(%3,0)+?,4),"
                    "%4=round(coalesce(%4,0)+?,4),%5=coalesce(%5,'')||? where %6=?")
                    .arg(side.bill, side.billDue, side.billPaid, side.billDiscount, side.billNote,
                         side.billKey),
                {x, x, RoundMoney(discount), frag, billNo});
    } else {
        ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)+?,4),%3=coalesce(%3,'')||? "
                               "where %4=?")
                    .arg(side.bill, side.billPaid, side.billNote, side.billKey),
                {x, frag, billNo});
    }
}

// The link of the collection to a bill it credits x, and the part of the bill it wrote
// off (which lowered the bill's due in place), so that a later day's reading of the books
// can take both back.
void writeAllocation(const QString& number, const QString& billNo, double x,
                     double writtenOff = 0) {
    ExecSql(QStringLiteral(
                "insert into jxc_fkmx (fk_sn,gl_djh,fk_je,fk_lx,fk_yhje) values (?,?,?,1,?)"),
            {number, billNo, RoundMoney(x), RoundMoney(writtenOff)});
}

// The number is passed apart from in.number because a one-bill "yfk" writes two rows. The row is
// dated today, whereas in.date goes to the journal and the note fragments. left is signed:
// positive for money no bill took, negative for prepayment used.
void writePayRow(const AccountSide& side, const CollectionInput& in, const QString& number,
                 double left, const QString& note, double amount, const QString& billNo) {
    ExecSql(QStringLiteral("insert into %1 (%2,%3,%4,%5,%6,%7,u_sn,a_name,%8,gl_djh) "
                           "values (?,?,?,?,?,?,?,?,?,?)")
                .arg(side.payTable, side.payNo, side.payDate, side.payMethod, side.payLeft,
                     side.payNote, side.payAmount, side.partnerKey),
            {number, today(), in.method, RoundMoney(left), note, RoundMoney(amount), in.userSn,
             curAdminName, in.partnerSn, billNo});
}

struct OpenBill {
    QString no;
    double open;
};

// The partner's bills that owe something now, lowest number first.
std::vector<OpenBill> openBills(const AccountSide& side, const QString& partnerSn) {
    // The list is read to its end before postSpread credits anything, because crediting changes
    // the very columns this query filters on.
    std::vector<OpenBill> out;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select %1,round(coalesce(%2,0)-coalesce(%3,0),4) as wfje from %4 "
                       "where %5=? and round(coalesce(%2,0)-coalesce(%3,0),4)>=0.0001 order by %1")
            .arg(side.billKey, side.billDue, side.billPaid, side.bill, side.partnerKey),
        {partnerSn});
    while (q.next()) out.push_back({ValueText(q.value(0)), q.value(1).toDouble()});
    q.finish();
    return out;
}

// Settles one bill. With 100 owed and 80 given, "qk" credits 80 and leaves 20 open, "yh" credits
// 80 and writes 20 off, and "yfk" credits the full 100, with the missing 20 written as a left of
// -20 on a second pay row. Without a choice, 120 given against 100 credits 100 and leaves 20 on
// the pay row.
void postOneBill(const AccountSide& side, const CollectionInput& in, double amount, double owed,
                 const QString& choice) {
    const bool yfk = choice == QLatin1String("yfk");
    const bool yh = choice == QLatin1String("yh");
    const bool qk = choice == QLatin1String("qk");
    // The bill never receives more than it owes now, nor less than nothing.
    const double credited = yfk ? owed : std::max(0.0, std::min(amount, owed));
    creditBill(side, in.billNo, credited, fragment(side, in, credited), yh, owed - amount);
    writeAllocation(in.number, in.billNo, credited, yh ? owed - credited : 0);
    if (qk && !side.billReminder.isEmpty() && !in.reminderDate.isEmpty()) {
        // The allocation keeps the date it replaces ('' for none), for the deletion.
        ExecSql(QStringLiteral("update jxc_fkmx set fk_ckrq=(select coalesce(%1,'') from %2 "
                               "where %3=?) where fk_sn=? and gl_djh=?")
                    .arg(side.billReminder, side.bill, side.billKey),
                {in.billNo, in.number, in.billNo});
        // Runs only after the old date is copied, or the allocation would keep the new one.
        ExecSql(QStringLiteral("update %1 set %2=? where %3=?")
                    .arg(side.bill, side.billReminder, side.billKey),
                {in.reminderDate, in.billNo});
    }
    writePayRow(side, in, in.number, yfk ? 0.0 : amount - credited,
                side.oneBillNote + in.billNo + side.fragmentWord + MoneyText(credited) +
                    QStringLiteral("元"),
                yfk ? owed : amount, in.billNo);
    if (yfk) {
        // The prepayment used, under the next number of today.
        const QString second = GetNextBillNo(side.payTable, side.payNo, side.payPrefix);
        writePayRow(side, in, second, amount - owed,
                    in.billNo + QStringLiteral("从预付款中支付") + MoneyText(owed - amount) +
                        QStringLiteral("元"),
                    0, in.billNo);
    }
    if (yh) side.oneBillWriteOff(in.billNo, RoundMoney(owed - amount));
}

// Spreads the amount over the open bills from the lowest number up. With bills open for 60 and 40
// and 80 received, the first takes 60 and the second 20; "qk" leaves 20 open on the second, "yh"
// closes it with 20 written off. With 120 received both are paid and 20 stays left on the pay row,
// which names no bill.
void postSpread(const AccountSide& side, const CollectionInput& in, double amount, double owed,
                const QString& choice) {
    const bool yh = choice == QLatin1String("yh");
    double rest = amount;
    bool touched = false;
    if (owed > kZero) {
        // The side's step gets the written-off part as a negative number here (80 - 100 = -20),
        // while the one-bill step gets it positive.
        if (yh) side.spreadWriteOff(in.date, RoundMoney(amount - owed));
        for (const OpenBill& b : openBills(side, in.partnerSn)) {
            // Without a write-off the loop stops once the money is used up. A write-off goes on,
            // since the remaining bills must be closed too.
            if (!yh && rest < kZero) break;
            touched = true;
            const double x = RoundMoney(std::max(0.0, std::min(rest, b.open)));
            if (yh) {
                // Closed by money as far as it goes, the rest written off; the link is kept
                // also for a bill the write-off alone closes.
                creditBill(side, b.no, x, x > kZero ? fragment(side, in, x) : QString(), true,
                           b.open - x);
                writeAllocation(in.number, b.no, x, b.open - x);
            } else {
                creditBill(side, b.no, x, fragment(side, in, x), false, 0);
                writeAllocation(in.number, b.no, x);
            }
            rest = RoundMoney(rest - x);
        }
    }
    double left = rest > kZero ? rest : 0;
    QString note = side.spreadNote + MoneyText(amount) + QStringLiteral("元");
    if ((owed > kZero && !touched) || owed <= kZero) {
        // Nothing received by a bill: the whole amount, of either sign, is left over.
        left = amount;
        if (!(side.spreadNoteWhenNothingOwed && std::abs(owed) < kZero)) note.clear();
    }
    writePayRow(side, in, in.number, left, note, amount, QString());
}

}  // namespace

// Puts bills, returns and pay rows into one list. For a pay row the sign of the left amount picks
// the column: 20 left over shows as received 20, open -20, while -20 shows as due 20, open 20. The
// first arg call fills %1 to %9 and the second %10 to %15, in order, so a new placeholder must
// keep to that split.
QString OpenItemsSql(const AccountSide& side, Params* params, const QString& partnerSn) {
    *params = {partnerSn, partnerSn, partnerSn};
    const QString pk = side.partnerKey;
    const QString pn = side.partnerName;
    return QStringLiteral(
               "select * from ("
               "select a.%1 as djh,a.%2 as %2,a.%3 as yfje,a.%4 as sfje,"
               "round(coalesce(a.%3,0)-coalesce(a.%4,0),4) as wfje,a.%5 as yhje,b.%6 as %6,"
               "a.%7 as dnote from %8 a join %9 b on b.id=(%15) where a.%2=? "
               "union all select a.gl_djh,a.%2,a.th_yfje,a.th_sfje,"
               "round(coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0),4),0,b.%6,a.th_note "
               "from %10 a join %9 b on b.id=(%15) where a.%2=? "
               "union all select a.%11,a.%2,iif(a.%12<0,-1*a.%12,0),iif(a.%12>0,a.%12,0),"
               "round(-1*coalesce(a.%12,0),4),0,b.%6,a.%13 from %14 a join %9 b on b.id=(%15) "
               "where a.%2=?) where abs(wfje)>=0.0001 order by djh")
        .arg(side.billKey, pk, side.billDue, side.billPaid, side.billDiscount, pn, side.billNote,
             side.bill, side.partnerTable)
        .arg(side.returnTable, side.payNo, side.payLeft, side.payNote, side.payTable,
             // The partner's first row: a code stored twice lists no item twice.
             QStringLiteral("select min(x.id) from %1 x where x.%2=a.%2")
                 .arg(side.partnerTable, pk));
}

double OwedAmount(const AccountSide& side, const QString& partnerSn, const QString& billNo) {
    if (!billNo.isEmpty())
        return RoundMoney(
            GetFirstValue(QStringLiteral("select coalesce(%1,0)-coalesce(%2,0) from %3 where %4=?")
                              .arg(side.billDue, side.billPaid, side.bill, side.billKey),
                          {billNo})
                .toDouble());
    // ownSign turns the stored balance into what is owed. With ownSign -1 a balance of -100 means
    // 100 owed; posting 80 then subtracts -80, which leaves -20, so 20 owed.
    return RoundMoney(side.ownSign *
                      GetFirstValue(QStringLiteral("select coalesce(%1,0) from %2 where %3=?")
                                        .arg(side.balance, side.partnerTable, side.partnerKey),
                                    {partnerSn})
                          .toDouble());
}

// False when nothing is owed, whatever the amount. With 100 owed, 99.9999 needs a choice and 100
// does not.
bool NeedsDifferenceChoice(double owed, double amount) {
    return RoundMoney(owed) > kZero && RoundMoney(amount) < RoundMoney(owed) - kZero;
}

// A write-off clears the whole balance and closes the open bills, which agrees only if those bills
// alone make up the balance. With 100 open on bills and 20 left over from an earlier collection,
// 80 is owed; after 50 received, the bills would write off 50 but the balance only 30. A bill that
// received more than its due therefore rules it out too.
bool SpreadWriteOffAllowed(const AccountSide& side, const QString& partnerSn) {
    return GetFirstValue(
               QStringLiteral("select %1 from %2 where %1=? union select %1 from %3 where %1=? "
                              "union select %1 from %4 where %1=? and "
                              "round(coalesce(%5,0)-coalesce(%6,0),4)<0")
                   .arg(side.partnerKey, side.returnTable, side.payTable, side.bill, side.billDue,
                        side.billPaid),
               {partnerSn, partnerSn, partnerSn})
        .isEmpty();
}

QStringList DifferenceCaptions(const AccountSide& side, double difference) {
    const QString d = MoneyText(RoundMoney(difference));
    QStringList out;
    for (int i = 0; i < side.differenceBefore.size(); ++i)
        out << side.differenceBefore[i] + d + side.differenceAfter.value(i);
    return out;
}

QString CollectionRefusal(const AccountSide& side, const CollectionInput& in) {
    if (in.userSn.trimmed().isEmpty()) return QStringLiteral("请选择经办人！");
    NumberField field;
    field.name = side.amountName;
    if (QString r = CheckNumber(in.amount, field); !r.isEmpty()) return r;
    // The bill must also belong to the partner; the number of another partner's bill gets the same
    // text as a deleted one.
    if (!in.billNo.isEmpty() &&
        GetFirstValue(QStringLiteral("select %1 from %2 where %1=? and %3=?")
                          .arg(side.billKey, side.bill, side.partnerKey),
                      {in.billNo, in.partnerSn})
            .isEmpty())
        return QStringLiteral("该单据已经被删除！");
    const double owed = OwedAmount(side, in.partnerSn, in.billNo);
    const double amount = RoundMoney(in.amount);
    // A negative amount passes only when nothing is owed. Zero goes on and then needs a choice,
    // for example "yh" to write off a whole bill.
    if (owed > kZero && amount < kZero) return side.nonPositive;
    if (NeedsDifferenceChoice(owed, amount)) {
        const bool ok = in.choice == QLatin1String("qk") ||
                        (in.choice == QLatin1String("yfk") && !in.billNo.isEmpty()) ||
                        (in.choice == QLatin1String("yh") &&
                         (!in.billNo.isEmpty() || SpreadWriteOffAllowed(side, in.partnerSn)));
        if (!ok) return QStringLiteral("请选择差额的处理方式！");
    }
    return {};
}

void PostCollection(const AccountSide& side, const CollectionInput& in) {
    Transaction tx;
    if (const QString r = CollectionRefusal(side, in); !r.isEmpty()) throw DbError(r);
    const double amount = RoundMoney(in.amount);
    const double owed = OwedAmount(side, in.partnerSn, in.billNo);
    // A choice made in the window is dropped when the amount now covers what is owed, so the later
    // steps can go by the choice alone.
    const QString choice = NeedsDifferenceChoice(owed, amount) ? in.choice : QString();
    const bool yh = choice == QLatin1String("yh");

    // Only a write-off takes off more than the amount entered. With 100 owed and 80 received, "yh"
    // lowers what is owed by 100, "qk" and "yfk" by 80; the prepayment a "yfk" uses already stood
    // in the balance.
    ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)-?,4) where %3=?")
                .arg(side.partnerTable, side.balance, side.partnerKey),
            {side.ownSign * (yh ? owed : amount), in.partnerSn});

    MoneyJournalEntry j;
    j.date = in.date;
    j.billNo = in.number;
    j.kind = side.journalKind;
    j.amount = side.journalSign * amount;
    // Names as stored now, read by their keys (the boxes may show older ones).
    j.handlerName = in.userName;
    j.handlerSn = in.userSn;
    j.partnerName = partnerNameOf(side, in.partnerSn);
    j.partnerSn = in.partnerSn;
    if (!in.billNo.isEmpty()) {
        // The bill's own warehouse.
        j.warehouseName = GetFirstValue(QStringLiteral("select c.ck_name from %1 b join jxc_ckxx "
                                                       "c on c.ck_sn=b.ck_sn where b.%2=? limit 1")
                                            .arg(side.bill, side.billKey),
                                        {in.billNo});
        // Falls back to the window's name when no warehouse name is found through the bill.
        if (j.warehouseName.isEmpty()) j.warehouseName = in.warehouseName;
    } else if (side.spreadNamesWarehouse) {
        j.warehouseName = in.warehouseName;
        j.warehouseSn = in.warehouseSn;
    }
    j.account = in.account;
    j.accountSn = in.accountSn;
    j.note = in.note;
    j.operatorName = curAdminName;
    PostMoneyJournal(j);

    if (in.billNo.isEmpty())
        postSpread(side, in, amount, owed, choice);
    else
        postOneBill(side, in, amount, owed, choice);

    WriteLog(side.logWord + in.number + QStringLiteral("，付款金额：") + MoneyText(amount) +
             QStringLiteral("元"));
    // A throw in an earlier step skips this line and leaves the transaction uncommitted.
    tx.commit();
}

}  // namespace jxc
