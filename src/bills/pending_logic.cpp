/*
 * Keeps bills that wait for approval, with headers in jxc_shdj and lines in jxc_shsp, tied
 * together by the number gl_djh. SavePendingBill moves the working lines of a bill from the kind's
 * line table into these two tables. ApprovePendingBill copies them back, marks the header approved
 * and hands the bill to the caller's post function. sh_djzt carries the state: 0 is pending, any
 * other number is approved. Saving, approving and the two pending deletes each write inside one
 * Transaction that commits last.
 */
#include "pending_logic.h"

#include <QSqlQuery>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "globals.h"
#include "lookups.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

// The values are assigned by position, so their order has to follow the members of
// PendingListShape.
PendingListShape PendingShapeOf(const BillKindSpec& k) {
    return {k.flag,         k.partnerTable, k.partnerSn,     k.partnerName,
            k.partnerShort, k.allPartners,  k.currentPartner};
}

// One approved header under the number is enough. An unknown number counts as not approved.
bool PendingApproved(const QString& billNo) {
    return RecordExists(QStringLiteral("jxc_shdj"), QStringLiteral("1"),
                        QStringLiteral("where gl_djh=? and sh_djzt<>0"), {billNo});
}

void DeleteApprovalRows(const QString& billNo) {
    // The lines go first, because the condition looks for the approved header that the second
    // statement removes. If a pending header shares the number, the lines stay, as they carry
    // nothing here that tells the two apart. There is no transaction in this method, so the two
    // deletes belong together only inside one of the caller's.
    ExecSql(QStringLiteral("delete from jxc_shsp where gl_djh=? and exists (select 1 from jxc_shdj "
                           "where gl_djh=? and sh_djzt<>0) and not exists (select 1 from "
                           "jxc_shdj where gl_djh=? and sh_djzt=0)"),
            {billNo, billNo, billNo});
    ExecSql(QStringLiteral("delete from jxc_shdj where gl_djh=? and sh_djzt<>0"), {billNo});
}

QString PendingBillsSql(const PendingListShape& shape, const QString& partyText,
                        const QString& keyText, Params* params) {
    // The captions for all partners and for the current partner are compared before the text is
    // sanitized, and count as no search text.
    QString s = partyText.trimmed();
    if (s == shape.allParties || s == shape.currentParty) s.clear();
    s = SanitizeSqlText(s);
    const QString k = SanitizeSqlText(keyText.trimmed());
    const QString sp = LikeContains(s);
    const QString kp = LikeContains(k);
    // Seven values for the seven placeholders, in their order: name, short name and code of the
    // partner, then bill number, warehouse name, warehouse code and note. The coalesce calls in
    // the statement let a row with a null column still be compared as an empty text. With a null
    // params only the text is built.
    if (params) *params = Params{sp, sp, sp, kp, kp, kp, kp};
    // Only the fixed names of the shape go into the text; the search texts are bound.
    return QStringList{
        QStringLiteral("select a.*,b."),
        shape.partyName,
        QStringLiteral(",c.ck_name,u.u_name,"
                       "round(coalesce(a.sh_yfje,0)-coalesce(a.sh_sfje,0),4) as wfje,"
                       "case when a.sh_djzt=0 then '未审核' else '已审核' end as status "
                       "from jxc_shdj a left join "),
        shape.partyTable,
        QStringLiteral(" b on b."),
        shape.partyKey,
        QStringLiteral("=a.ghs_sn "
                       "left join jxc_ckxx c on c.ck_sn=a.ck_sn left join jxc_user u on "
                       "u.u_sn=a.u_sn where a.sh_flag='"),
        shape.flag,
        QStringLiteral("' and a.sh_djzt=0 and (coalesce(b."),
        shape.partyName,
        QStringLiteral(",'') like ? escape '\\' or coalesce(b."),
        shape.partyJm,
        QStringLiteral(",'') like ? escape '\\' or coalesce(a.ghs_sn,'') like ? escape '\\') "
                       "and (coalesce(a.gl_djh,'') like ? escape '\\' or coalesce(c.ck_name,'') "
                       "like ? escape '\\' or coalesce(a.ck_sn,'') like ? escape '\\' or "
                       "coalesce(a.sh_note,'') like ? escape '\\') order by a.id desc")}
        .join(QString());
}

// The outer placeholder comes after those of allSql, so params must already hold their values and
// cannot be null. After PendingBillsSql the partner code becomes the eighth value. The order is
// stated again because that of an inner select need not carry over.
QString PendingOfPartnerSql(const QString& allSql, const QString& partnerCode, Params* params) {
    *params << partnerCode;
    return QStringLiteral("select * from (") + allSql +
           QStringLiteral(") where ghs_sn=? order by id desc");
}

// A line whose goods code is missing from jxc_goods is not listed, though it still counts in the
// due amount.
QString PendingLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
        "from jxc_shsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

// Lines of 10.5 and 20 give a due amount of 30.5; a bill without lines gets 0. The header of an
// approved bill is left as it is.
void RecomputePendingPayable(const QString& billNo) {
    ExecSql(QStringLiteral("update jxc_shdj set sh_yfje=(select round(coalesce(sum(sh_zje),0),4) "
                           "from jxc_shsp where gl_djh=?) where gl_djh=? and sh_djzt=0"),
            {billNo, billNo});
}

void DeletePendingBill(const QString& billNo) {
    Transaction tx;
    // Tested inside the transaction that deletes, and before the first delete. One approved header
    // under the number refuses the whole deletion.
    if (PendingApproved(billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已审核，不能删除！"));
    ExecSql(QStringLiteral("delete from jxc_shsp where gl_djh=?"), {billNo});
    ExecSql(QStringLiteral("delete from jxc_shdj where gl_djh=?"), {billNo});
    tx.commit();
}

bool DeletePendingLine(const QString& billNo, qint64 lineId) {
    Transaction tx;
    if (PendingApproved(billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已审核，不能修改！"));
    // Both id and number have to match, so the id of another bill's line deletes nothing.
    ExecSql(QStringLiteral("delete from jxc_shsp where id=? and gl_djh=?"), {lineId, billNo});
    bool headerGone = false;
    // A header does not outlive its last line. With lines of 40 and 60, deleting the first sets
    // the due amount to 60 and returns false; deleting the second removes the header and returns
    // true.
    if (!RecordExists(QStringLiteral("jxc_shsp"), QStringLiteral("1"),
                      QStringLiteral("where gl_djh=?"), {billNo})) {
        ExecSql(QStringLiteral("delete from jxc_shdj where gl_djh=?"), {billNo});
        headerGone = true;
    } else {
        RecomputePendingPayable(billNo);
    }
    tx.commit();
    return headerGone;
}

// --- pending save and approval -----------------------------------------------------------

void SavePendingBill(const BillKindSpec& k, const BillHeader& bill) {
    // The checks and the move run in one transaction, and a refusal is thrown before the first
    // insert.
    Transaction tx;
    if (const QString why = BillHeaderRefusal(k, bill); !why.isEmpty()) throw DbError(why);
    // The number must be unused both among posted bills and in jxc_shdj, approved or not.
    // Otherwise the lines of two bills would mix in jxc_shsp, where only gl_djh separates them.
    if (BillPosted(k, bill.billNo) || RecordExists(QStringLiteral("jxc_shdj"), QStringLiteral("1"),
                                                   QStringLiteral("where gl_djh=?"), {bill.billNo}))
        throw DbError(BillSavedTwiceText(bill.billNo));
    // Any line keeps the bill, a lone discount line too.
    if (!RecordExists(k.lineTable, QStringLiteral("1"),
                      KindSql({QStringLiteral("where "), k.lineNo, QStringLiteral("=?")}),
                      {bill.billNo}))
        throw DbError(QStringLiteral("单据中没有业务发生，不能保存！"));
    if (const QString why = BillLinesRefusal(k, bill.billNo); !why.isEmpty()) throw DbError(why);
    const int lineCount = BillLineCount(k, bill.billNo);
    k.raiseHandlerCount(bill.userSn);
    // The fixed zeros stand for sh_yhje, sh_th and sh_djzt; the last one makes the bill pending.
    ExecSql(QStringLiteral("insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,"
                           "sh_yhje,u_sn,sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) "
                           "values (?,?,?,?,?,?,0,?,?,?,?,0,?,0,?)"),
            {bill.billNo, bill.partnerSn, bill.ckSn, bill.date, bill.due, bill.paid, bill.userSn,
             PostedText(bill.note), curAdminName, PostedText(bill.sn2), k.flag,
             // The account as stored now (the approval books onto the account so named).
             NamedBillHeader(k, bill).account});
    // A kind without a factor has no such columns to read, so two zeros fill sh_dzl and sh_zhje
    // and the select list keeps its eight values.
    const QString factor =
        k.hasFactor() ? k.lineFactor + QLatin1Char(',') + k.lineNet : QStringLiteral("0,0");
    // Reading in id order keeps the sequence of the lines, which later statements restore by
    // sorting on the id in jxc_shsp.
    ExecSql(KindSql({QStringLiteral("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,"
                                    "sh_zhje,a_name) select "),
                     k.lineNo, QStringLiteral(",g_sn,"), k.linePrice, QStringLiteral(","),
                     k.lineQty, QStringLiteral(","), k.lineAmount, QStringLiteral(","), factor,
                     QStringLiteral(",a_name from "), k.lineTable, QStringLiteral(" where "),
                     k.lineNo, QStringLiteral("=? order by id")}),
            {bill.billNo});
    WriteLog(QStringLiteral("增加未审核") + k.name + bill.billNo + GoodsCountText(lineCount));
    // The working lines are removed only after they have been copied; ApprovePendingBill writes
    // them back from jxc_shsp.
    ExecSql(KindSql({QStringLiteral("delete from "), k.lineTable, QStringLiteral(" where "),
                     k.lineNo, QStringLiteral("=?")}),
            {bill.billNo});
    tx.commit();
}

// Fills the header from a bill of this kind that is still pending. Otherwise it returns false and
// leaves bill unchanged. The paid amount, the note and the settlement choice are not read;
// ApprovePendingBill sets them itself.
bool ReadPendingHeader(const BillKindSpec& k, const QString& billNo, BillHeader* bill) {
    QSqlQuery& q = OpenSelect(
        KindSql({QStringLiteral("select a.gl_djh,a.ghs_sn,b."), k.partnerName,
                 QStringLiteral(",a.ck_sn,c.ck_name,a.sh_rq,a.sh_yfje,a.u_sn,u.u_name,a.a_name,"
                                "a.sh_kmmc,a.gl_djh2 from jxc_shdj a left join "),
                 k.partnerTable, QStringLiteral(" b on b."), k.partnerSn,
                 QStringLiteral("=a.ghs_sn left join jxc_ckxx c on c.ck_sn=a.ck_sn "
                                "left join jxc_user u on u.u_sn=a.u_sn "
                                "where a.gl_djh=? and a.sh_flag=? and a.sh_djzt=0 limit 1")}),
        {billNo, k.flag});
    const bool found = q.next();
    if (found) {
        bill->billNo = ValueText(q.value(0));
        bill->partnerSn = ValueText(q.value(1));
        bill->partnerName = ValueText(q.value(2));
        bill->ckSn = ValueText(q.value(3));
        bill->ckName = ValueText(q.value(4));
        bill->date = ValueText(q.value(5));
        bill->due = q.value(6).toDouble();
        bill->userSn = ValueText(q.value(7));
        bill->userName = ValueText(q.value(8));
        bill->enteredBy = ValueText(q.value(9));
        bill->account = ValueText(q.value(10));
        bill->sn2 = ValueText(q.value(11));
    }
    q.finish();
    return found;
}

// Returns false with nothing written when the bill is no longer pending or a needed settlement
// choice is missing; an invalid amount throws. After that the steps depend on each other: clear
// old working lines, copy the pending ones, update the header, post, commit.
bool ApprovePendingBill(const BillKindSpec& k, const QString& billNo, double paid,
                        const QString& note, const QString& choice,
                        const std::function<void(const BillHeader&)>& post) {
    // A paid amount out of the rule for numbers is refused before anything else.
    if (const QString why = CheckNumber(paid, {.name = k.paidName}); !why.isEmpty())
        throw DbError(why);
    BillHeader bill;
    if (!ReadPendingHeader(k, billNo, &bill)) return false;
    bill.paid = RoundMoney(paid);
    bill.note = PostedText(note);
    const double P = bill.paid;
    // Positive when less than the due amount is paid, negative when more is: due 100 and paid 95.5
    // give 4.5, paid 110 gives -10.
    const double D = RoundMoney(RoundMoney(bill.due) - P);
    // A difference that needs a settlement and has none (dialog cancelled) writes nothing.
    const bool settles = NeedsSettlement(k, D);
    if (settles && choice.isEmpty()) return false;
    // A choice passed in without need is dropped, so the settlement branches below and post do not
    // act on it.
    bill.choice = settles ? choice : QString();

    Transaction tx;
    // Lines under the number that are not the pending bill's (left from an unsaved bill)
    // must not be posted with it.
    DeleteBillWorkingLines(k, billNo);
    // Both texts are filled or both stay empty, which keeps the column list and the select list of
    // the copy equally long.
    QString factor;
    QString pendingFactor;
    if (k.hasFactor()) {
        factor = QLatin1Char(',') + k.lineFactor + QLatin1Char(',') + k.lineNet;
        pendingFactor = QStringLiteral(",sh_dzl,sh_zhje");
    }
    // Reverses the copy made by SavePendingBill, again in id order, so that the lines stand in the
    // kind's own table when post runs.
    ExecSql(KindSql({QStringLiteral("insert into "), k.lineTable, QStringLiteral(" ("), k.lineNo,
                     QStringLiteral(","), k.linePrice, QStringLiteral(","), k.lineQty,
                     QStringLiteral(","), k.lineAmount, QStringLiteral(",g_sn,a_name"), factor,
                     QStringLiteral(") select gl_djh,sh_dj,sh_sl,sh_zje,g_sn,a_name"),
                     pendingFactor, QStringLiteral(" from jxc_shsp where gl_djh=? order by id")}),
            {billNo});

    ExecSql(QStringLiteral("update jxc_shdj set sh_djzt=1,sh_note=? where gl_djh=?"),
            {bill.note, billNo});
    // The pending header keeps what was settled: more paid is kept as paid (and as due
    // when the gain is kept), a discount lowers the due to what was paid.
    if (D < -kMoneyZero) {
        // With due 100 and paid 110, kSettleOwing stores 110 as both due and paid; another choice
        // stores 110 as paid and leaves the due amount at 100.
        if (bill.choice == kSettleOwing)
            ExecSql(QStringLiteral("update jxc_shdj set sh_yfje=?,sh_sfje=? where gl_djh=?"),
                    {P, P, billNo});
        else
            ExecSql(QStringLiteral("update jxc_shdj set sh_sfje=? where gl_djh=?"), {P, billNo});
    }
    // With due 100 and paid 95 the discount becomes 5, and due and paid both become 95. The
    // discount is worked out from the due amount as it stood before this update.
    if (bill.choice == kSettleDiscount && D > kMoneyZero)
        ExecSql(QStringLiteral("update jxc_shdj set sh_yhje=round(coalesce(sh_yfje,0)-?,4),"
                               "sh_yfje=?,sh_sfje=? where gl_djh=?"),
                {P, P, P, billNo});

    // Runs inside the transaction, so an exception from it skips the commit. bill.due still holds
    // the amount read at the start, even if the header was changed above.
    post(bill);
    tx.commit();
    return true;
}

}  // namespace jxc
