/*
 * Deletes a bill or a collection and takes back what its posting wrote, in one transaction.
 * DeleteDocument asks DeletionRefusal again, writes the log line, and then either removes the
 * money journal and calls reverseBill, or leaves the work to ReverseCollection. The number's
 * prefix decides the path: kindOf finds the bill kind, whose columns, signs and callbacks steer
 * reverseBill. That method reads the rows it needs before it deletes them, so its deletes must
 * stay at the end.
 */
#include "deletion_logic.h"

#include <QDate>
#include <cmath>
#include <vector>

#include "collection_deletion_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "pending_logic.h"
#include "posting.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

namespace {

constexpr double kZero = 0.00005;
// Lines with this goods key move no stock and are left out of the cost, yet their rows are deleted
// with the bill.
const QString kDiscountItem = QStringLiteral("00000000");

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The first kind whose prefix fits wins, so a prefix that begins another one must stand after it
// in side.kinds. postedAs may name a different kind for the number; null from it keeps the first
// match.
const DeletedBillKind* kindOf(const AccountSide& side, const QString& number) {
    for (const DeletedBillKind& k : side.kinds)
        if (number.startsWith(k.prefix)) {
            if (k.postedAs)
                if (const DeletedBillKind* other = k.postedAs(number)) return other;
            return &k;
        }
    return nullptr;
}

// Some callers test this before kindOf and some after, so a number with payPrefix must not fit the
// prefix of a bill kind.
bool isCollection(const AccountSide& side, const QString& number) {
    return number.startsWith(side.payPrefix);
}

void reverseBill(const AccountSide& side, const DeletedBillKind& k, const QString& number) {
    QString ck, partner, date;
    double due = 0, paid = 0;
    {
        QSqlQuery& q =
            OpenSelect(QStringLiteral("select ck_sn,%1,coalesce(%2,0),coalesce(%3,0),%4 "
                                      "from %5 where %6=?")
                           .arg(side.partnerKey, k.dueCol, k.paidCol, k.dateCol, k.header, k.key),
                       {number});
        if (q.next()) {
            ck = ValueText(q.value(0));
            partner = ValueText(q.value(1));
            due = RoundMoney(q.value(2).toDouble());
            paid = RoundMoney(q.value(3).toDouble());
            date = ValueText(q.value(4));
        }
        q.finish();
    }

    struct Line {
        QString sn, name;
        double qty;
    };
    std::vector<Line> lines;
    // The left join keeps a line whose goods row is gone, so its quantity is still reversed in the
    // warehouse.
    QSqlQuery& lq = OpenSelect(QStringLiteral("select a.g_sn,b.g_name,coalesce(a.%1,0) from %2 a "
                                              "left join jxc_goods b on a.g_sn=b.g_sn where "
                                              "a.%3=? and a.g_sn<>? order by a.id")
                                   .arg(k.qty, k.lines, k.lineKey),
                               {number, kDiscountItem});
    while (lq.next())
        lines.push_back({ValueText(lq.value(0)), ValueText(lq.value(1)), lq.value(2).toDouble()});
    lq.finish();

    // The month's row of the warehouse holds the stock before the deletion moves it back.
    EnsureStockSnapshotRow(date.left(7), ck);
    double sl = 0;
    for (const Line& l : lines) {
        const double q = RoundMoney(l.qty);
        sl += q;
        // The counter drops by one for each line, whatever its quantity. With a stockSign of 1, a
        // line of 3 raises g_kc by 3, and the update below moves the warehouse's own stock by the
        // same 3 so that the two stay in step.
        ExecSql(
            QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,4)%1 where g_sn=?")
                .arg(k.goodsCounter.isEmpty()
                         ? QString()
                         : QStringLiteral(",%1=coalesce(%1,0)-1").arg(k.goodsCounter)),
            {k.stockSign * q, l.sn});
        ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,4),"
                               "kc_xssl=round(coalesce(kc_xssl,0)+?,4) where ck_sn=? and g_sn=?"),
                {k.stockSign * q, k.soldSign * q, ck, l.sn});
        if (q > kZero) WriteMovementJournal(today(), l.sn, l.name, k.journalKind, -q, curAdminName);
    }

    // What the posting booked as cost: its movement rows carry it.
    const double cost = RoundMoney(
        k.costSign * GetFirstValue(QStringLiteral("select coalesce(sum(coalesce(gl_zje,0)-coalesce("
                                                  "gl_lr,0)),0) from jxc_goodslist where gl_djh=? "
                                                  "and gl_flag=? and g_sn<>?"),
                                   {number, k.movementFlag, kDiscountItem})
                         .toDouble());

    // The partner's balance: the bill's open amount, then each prepayment row of it.
    MovePartnerBalance(side, partner, -side.ownSign * (due - paid));
    // The left amount is signed: a row with -20, prepayment used, moves the balance by -20 times
    // ownSign. The sum has to be taken before these pay rows are deleted below.
    QSqlQuery& pq = OpenSelect(QStringLiteral("select coalesce(%1,0) from %2 where gl_djh=?")
                                   .arg(side.payLeft, side.payTable),
                               {number});
    double prepaid = 0;
    while (pq.next()) prepaid += pq.value(0).toDouble();
    pq.finish();
    if (std::abs(prepaid) > kZero) MovePartnerBalance(side, partner, side.ownSign * prepaid);

    // Both steps run while the header, line and movement rows still stand, so they can read them.
    // sl is the plain sum of the line quantities, without the stock sign.
    k.takeBackFigures(number, RoundMoney(sl), cost, due, paid, date, ck);
    if (k.undoAlso) k.undoAlso(number);

    ExecSql(QStringLiteral("delete from %1 where %2=?").arg(k.header, k.key), {number});
    ExecSql(QStringLiteral("delete from %1 where %2=?").arg(k.lines, k.lineKey), {number});
    // The cost above was summed from these rows, so they can go only now.
    ExecSql(QStringLiteral("delete from jxc_goodslist where gl_djh=? and gl_flag=?"),
            {number, k.movementFlag});
    ExecSql(QStringLiteral("delete from %1 where gl_djh=?").arg(side.payTable), {number});
    // A bill that came through approval takes its approval rows along.
    DeleteApprovalRows(number);
}

}  // namespace

DeletionTexts DeletionTextsOf(const AccountSide& side, const QString& number) {
    if (const DeletedBillKind* k = kindOf(side, number)) return {k->title, k->hint};
    if (isCollection(side, number)) return {side.deleteCollectionTitle, side.deleteCollectionHint};
    return {};
}

QString DeletionRefusal(const AccountSide& side, const QString& number) {
    const QString gone = QStringLiteral("该单据已经被删除！");
    if (isCollection(side, number))
        return GetFirstValue(QStringLiteral("select %1 from %2 where %1=? limit 1")
                                 .arg(side.payNo, side.payTable),
                             {number})
                       .isEmpty()
                   ? gone
                   : QString();
    const DeletedBillKind* k = kindOf(side, number);
    if (!k) return QStringLiteral("该单据不能删除！");
    if (GetFirstValue(QStringLiteral("select %1 from %2 where %1=?").arg(k->key, k->header),
                      {number})
            .isEmpty())
        return gone;
    if (k->elsewhere)
        if (QString r = k->elsewhere(number); !r.isEmpty()) return r;
    // Pay rows with amount 0 do not count as collected by themselves; reverseBill takes back what
    // they have left. An allocation counts only while its pay row exists, so one without it does
    // not block the deletion.
    if (k->prefix == side.billPrefix) {
        // Collected: a collection row of its own, or an allocation of an existing collection.
        const QString named = GetFirstValue(
            QStringLiteral("select gl_djh from %1 where coalesce(%2,0)<>0 and gl_djh=? "
                           "union select m.gl_djh from jxc_fkmx m where m.gl_djh=? and exists "
                           "(select 1 from %1 f where f.%3=m.fk_sn)")
                .arg(side.payTable, side.payAmount, side.payNo),
            {number, number});
        if (!named.isEmpty()) return side.collectedRefusal;
    }
    return {};
}

void DeleteDocument(const AccountSide& side, const QString& number, const QString& reason) {
    const QString why = reason.trimmed();
    if (why.isEmpty()) throw DbError(QStringLiteral("删除原因不能为空！"));
    Transaction tx;
    // Asked inside the transaction as well, since the document may have changed while the dialog
    // was open.
    if (const QString r = DeletionRefusal(side, number); !r.isEmpty()) throw DbError(r);
    const DeletedBillKind* k = kindOf(side, number);
    // The same ending serves the log line here and the one ReverseCollection writes for a
    // prepayment-use row it removes along.
    const QString tail =
        QStringLiteral(",删除原因为：") + SanitizeSqlTextShort(why, TextLines::Several);
    WriteLog((k ? k->logVerb : side.deleteCollectionVerb) + number + tail);
    // RemoveMoneyJournal is called for bills only, because ReverseCollection removes the journal
    // rows of a collection itself.
    if (k) {
        RemoveMoneyJournal(number);
        reverseBill(side, *k, number);
    } else {
        ReverseCollection(side, number, tail);
    }
    tx.commit();
}

}  // namespace jxc
