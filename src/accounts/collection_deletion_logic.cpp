// Deleting a collection or payment: each step its posting took is read back from the rows
// it stored (the pay rows, their allocations jxc_fkmx with the parts written off, the money
// journal) and taken back, never worked out again from the bills as they stand now.
#include "collection_deletion_logic.h"

#include <QDate>
#include <cmath>
#include <vector>

#include "datamodule.h"
#include "globals.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

constexpr double kZero = 0.00005;

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

struct PayRow {
    qint64 id = 0;  // 0: no row
    QString number, partner, billNo, date;
    double left = 0;    // the part no bill absorbed (payLeft)
    double amount = 0;  // the money, or what the bill was credited by a prepayment (payAmount)
};

PayRow readPayRow(const AccountSide& side, const QString& where, const Params& params) {
    PayRow r;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id,%1,%2,coalesce(gl_djh,''),%3,coalesce(%4,0),coalesce(%5,0) "
                       "from %6 where %7 order by id limit 1")
            .arg(side.payNo, side.partnerKey, side.payDate, side.payLeft, side.payAmount,
                 side.payTable, where),
        params);
    if (q.next()) {
        r.id = q.value(0).toLongLong();
        r.number = ValueText(q.value(1));
        r.partner = ValueText(q.value(2));
        r.billNo = ValueText(q.value(3));
        r.date = ValueText(q.value(4));
        r.left = RoundMoney(q.value(5).toDouble());
        r.amount = RoundMoney(q.value(6).toDouble());
    }
    q.finish();
    return r;
}

// A row that pays a bill from the prepayment: no money, a bill, the amount used negative.
bool isPrepaymentUse(const PayRow& r) {
    return r.id != 0 && std::abs(r.amount) < kZero && !r.billNo.isEmpty() && r.left < -kZero;
}

// A one-bill collection "yfk" is written as two rows, one after the other: the collection
// (its amount the bill's whole open amount, nothing left over) and the prepayment used for
// the rest. The row beside `row` on the given side (+1 next, -1 previous) when the two
// are such a pair, else no row.
PayRow pairedRow(const AccountSide& side, const PayRow& row, int direction) {
    if (row.billNo.isEmpty()) return {};
    const PayRow other =
        readPayRow(side, QStringLiteral("id=? and %1=? and gl_djh=?").arg(side.partnerKey),
                   {row.id + direction, row.partner, row.billNo});
    const PayRow& collection = direction > 0 ? row : other;
    const PayRow& use = direction > 0 ? other : row;
    if (!isPrepaymentUse(use) || collection.id == 0 || std::abs(collection.amount) < kZero ||
        std::abs(collection.left) >= kZero || collection.amount < -use.left - kZero)
        return {};
    return other;
}

// Takes money x off the bill's received amount and gives back the part w written off to
// its due and its discount; the deletion's fragment is appended to the note when money is
// taken off, so that what the user typed and the fragments of other collections stay.
void giveBackToBill(const AccountSide& side, const QString& billNo, double x, double w) {
    if (std::abs(x) >= kZero)
        ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)-?,4),%3=coalesce(%3,'')||? "
                               "where %4=?")
                    .arg(side.bill, side.billPaid, side.billNote, side.billKey),
                {RoundMoney(x),
                 QString(today() + QStringLiteral("删除付款单共计") + MoneyText(RoundMoney(x)) +
                         QStringLiteral("元")),
                 billNo});
    if (std::abs(w) >= kZero)
        ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)+?,4),"
                               "%3=round(coalesce(%3,0)-?,4) where %4=?")
                    .arg(side.bill, side.billDue, side.billDiscount, side.billKey),
                {RoundMoney(w), RoundMoney(w), billNo});
}

struct Allocation {
    QString bill;
    double credited;
    double writtenOff;
};

std::vector<Allocation> allocationsOf(const QString& number) {
    std::vector<Allocation> out;
    QSqlQuery& q = OpenSelect(QStringLiteral("select gl_djh,total(fk_je),total(fk_yhje) from "
                                             "jxc_fkmx where fk_sn=? group by gl_djh order by "
                                             "gl_djh"),
                              {number});
    while (q.next())
        out.push_back({ValueText(q.value(0)), RoundMoney(q.value(1).toDouble()),
                       RoundMoney(q.value(2).toDouble())});
    q.finish();
    return out;
}

// Gives each bill the collection left owing the reminder date it had before. Where a later
// collection has set the bill's date since, that one now keeps the date to give back.
void restoreReminders(const AccountSide& side, const QString& number) {
    if (side.billReminder.isEmpty()) return;
    // Dates are copied row to row in SQL, so that '' (no date before) stays apart from NULL
    // (set none).
    std::vector<std::pair<qint64, QString>> replaced;  // allocation id, bill
    QSqlQuery& q = OpenSelect(QStringLiteral("select id,gl_djh from jxc_fkmx where fk_sn=? and "
                                             "fk_ckrq is not null order by id"),
                              {number});
    while (q.next()) replaced.emplace_back(q.value(0).toLongLong(), ValueText(q.value(1)));
    q.finish();
    for (const auto& [id, bill] : replaced) {
        const QString later = GetFirstValue(
            QStringLiteral("select id from jxc_fkmx where gl_djh=? and id>? and fk_sn<>? and "
                           "fk_ckrq is not null order by id limit 1"),
            {bill, id, number});
        if (later.isEmpty())
            ExecSql(QStringLiteral("update %1 set %2=(select fk_ckrq from jxc_fkmx where id=?) "
                                   "where %3=?")
                        .arg(side.bill, side.billReminder, side.billKey),
                    {id, bill});
        else
            ExecSql(QStringLiteral("update jxc_fkmx set fk_ckrq=(select m.fk_ckrq from jxc_fkmx m "
                                   "where m.id=?) where id=?"),
                    {id, later.toLongLong()});
    }
}

void deletePayRow(const AccountSide& side, qint64 id) {
    ExecSql(QStringLiteral("delete from %1 where id=?").arg(side.payTable), {id});
}

// Money received or paid: the balance, the bills, the write-off's figures, the allocations,
// and the prepayment-use row written with it.
void reverseMoney(const AccountSide& side, const PayRow& row, const QString& journalDate,
                  const QString& logTail) {
    std::vector<Allocation> allocations = allocationsOf(row.number);
    // A one-bill collection written before allocation rows were kept names its bill.
    if (allocations.empty() && !row.billNo.isEmpty())
        allocations.push_back({row.billNo, RoundMoney(row.amount - row.left), 0});
    double writtenOff = 0;
    for (const Allocation& a : allocations) {
        giveBackToBill(side, a.bill, a.credited, a.writtenOff);
        writtenOff += a.writtenOff;
    }
    writtenOff = RoundMoney(writtenOff);
    // The posting took the money and every part written off from the balance.
    MovePartnerBalance(side, row.partner, side.ownSign * (row.amount + writtenOff));
    if (std::abs(writtenOff) >= kZero) {
        if (!row.billNo.isEmpty())
            side.oneBillWriteOff(row.billNo, -writtenOff);
        else
            side.spreadWriteOff(journalDate, writtenOff);
    }
    ExecSql(QStringLiteral("delete from jxc_fkmx where fk_sn=?"), {row.number});

    const PayRow use = pairedRow(side, row, 1);
    if (use.id != 0) {
        // The bill received the prepayment through the collection's allocation above; the
        // balance gets back the amount used, which the collection's amount counted too.
        MovePartnerBalance(side, row.partner, side.ownSign * use.left);
        WriteLog(side.deleteCollectionVerb + use.number + logTail);
        deletePayRow(side, use.id);
    }
}

// A prepayment used for a bill, deleted alone: the bill owes that amount again, the balance
// stays, and the collection written with it keeps only its money.
void reverseUse(const AccountSide& side, const PayRow& use) {
    const double used = -use.left;
    giveBackToBill(side, use.billNo, used, 0);
    const PayRow collection = pairedRow(side, use, -1);
    if (collection.id == 0) return;
    ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)-?,4) where id=?")
                .arg(side.payTable, side.payAmount),
            {used, collection.id});
    ExecSql(QStringLiteral("update jxc_fkmx set fk_je=round(coalesce(fk_je,0)-?,4) where id="
                           "(select id from jxc_fkmx where fk_sn=? and gl_djh=? order by id "
                           "limit 1)"),
            {used, collection.number, use.billNo});
}

}  // namespace

PayRowAmounts PayRowAmountsOf(const AccountSide& side, const QString& number) {
    const PayRow row = readPayRow(side, side.payNo + QStringLiteral("=?"), {number});
    PayRowAmounts out;
    if (std::abs(row.amount) < kZero) {
        out.due = -row.left;
        return out;
    }
    const QString journal = GetFirstValue(
        QStringLiteral("select total(xj_je) from jxc_xjyh where gl_djh=? having count(*)>0"),
        {number});
    out.paid = journal.isEmpty() ? row.amount : RoundMoney(side.journalSign * journal.toDouble());
    return out;
}

void MovePartnerBalance(const AccountSide& side, const QString& partnerSn, double by) {
    ExecSql(QStringLiteral("update %1 set %2=round(coalesce(%2,0)+?,4) where %3=?")
                .arg(side.partnerTable, side.balance, side.partnerKey),
            {RoundMoney(by), partnerSn});
}

void ReverseCollection(const AccountSide& side, const QString& number, const QString& logTail) {
    const PayRow row = readPayRow(side, side.payNo + QStringLiteral("=?"), {number});
    // The day a spread write-off was booked on: the collection's date, which its journal
    // row keeps (the row's own date is the day it was typed in).
    QString journalDate =
        GetFirstValue(QStringLiteral("select xj_rq from jxc_xjyh where gl_djh=? order by id "
                                     "limit 1"),
                      {number});
    if (journalDate.isEmpty()) journalDate = row.date;
    RemoveMoneyJournal(number);
    restoreReminders(side, number);
    if (row.id != 0) {
        if (std::abs(row.amount) >= kZero)
            reverseMoney(side, row, journalDate, logTail);
        else if (!row.billNo.isEmpty())
            reverseUse(side, row);
        else
            // An opening row.
            MovePartnerBalance(side, row.partner, side.ownSign * row.left);
    }
    // No allocation outlives its row (a collection whose money the prepayment took whole).
    ExecSql(QStringLiteral("delete from jxc_fkmx where fk_sn=?"), {number});
    ExecSql(QStringLiteral("delete from %1 where %2=?").arg(side.payTable, side.payNo), {number});
}

QString SpreadCollectionsOfBillSql(const AccountSide& side) {
    return QStringLiteral(
               "select a.%1 as djh,a.%2 as %2,b.%3 as %3,a.%4 as rq,m.je as sfje,a.%5 as dnote,"
               "a.%6 as fktype,a.a_name as a_name,c.u_name as u_name from (select fk_sn,"
               "total(fk_je) as je from jxc_fkmx where gl_djh=? group by fk_sn) m "
               "join %7 a on a.%1=m.fk_sn and coalesce(a.gl_djh,'')='' "
               "join %8 b on a.%2=b.%2 and b.id=(select min(x.id) from %8 x where x.%2=b.%2) "
               "left join jxc_user c on a.u_sn=c.u_sn")
        .arg(side.payNo, side.partnerKey, side.partnerName, side.payDate, side.payNote,
             side.payMethod, side.payTable, side.partnerTable);
}

}  // namespace jxc
