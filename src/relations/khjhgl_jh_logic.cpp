/*
 * Carries a lending bill from picked goods to a booked loan. Chosen goods wait in the scratch
 * table, ConfirmLendPicked turns them into lend rows without a customer, and SaveLendBill fills in
 * customer, warehouse and handler and issues the stock. The empty kh_sn is the state all steps
 * share: while it is empty, lines can be changed, deleted or renumbered, and once it is set those
 * statements no longer match them. Quantities pass the same check on entry, on change and again at
 * saving.
 */
#include "khjhgl_jh_logic.h"

#include <QSqlQuery>
#include <cmath>
#include <vector>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "bill_posting_logic.h"
#include "globals.h"
#include "name_match_logic.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "partner_kind.h"
#include "posting.h"
#include "relations_clock_logic.h"
#include "rights.h"

namespace jxc {

namespace {

const QString kLendPrefix = QStringLiteral("JH");

// Rows of a bill that no save has booked to a customer yet.
const QString kUnsaved = QStringLiteral("coalesce(kh_sn,'')=''");

// One lend row with a customer code is enough to call the bill saved, because the save writes the
// code to all lend rows of the number in one statement.
bool billSaved(const QString& billNo) {
    return !GetFirstValue(QStringLiteral("select 1 from jxc_jhgl where gl_djh=? and jh_flag='j' "
                                         "and coalesce(kh_sn,'')<>'' limit 1"),
                          {billNo})
                .isEmpty();
}

void requireQty(double qty) {
    if (const QString why = LendQtyRefusal(qty); !why.isEmpty()) throw DbError(why);
}

}  // namespace

// The tests run from general to specific, and the first that fails gives the text. Past the
// general number check, 0 fails the lower bound, 2.5 lies 0.5 from its nearest whole number and
// fails as a fraction, and 99999 passes. kMoneyZero absorbs floating-point residue at both bounds
// and in the whole-number test.
QString LendQtyRefusal(double qty) {
    if (const QString why =
            CheckNumber(qty, {.name = QStringLiteral("数量"), .kind = NumberKind::Quantity});
        !why.isEmpty())
        return why;
    if (qty < 1 - kMoneyZero) return QStringLiteral("数量不能为0或负数，重新输入！");
    if (std::abs(qty - std::round(qty)) > kMoneyZero)
        return QStringLiteral("数量必须为整数，重新输入！");
    if (qty > kMaxLendQty + kMoneyZero) return QStringLiteral("数量不能大于99999，重新输入！");
    return {};
}

QString NextLendBillNo() {
    return GetNextBillNoOn(QStringLiteral("jxc_jhgl"), QStringLiteral("gl_djh"), kLendPrefix,
                           RelationsToday());
}

QString LendBillLinesSql() {
    return QStringLiteral(
        "select a.id,a.g_sn,a.gl_djh,a.jh_sl,b.g_name,b.dw_name,b.gg_name,"
        "b.color_name,a.a_name,b.g_jj from jxc_jhgl a join jxc_goods b on "
        "a.g_sn=b.g_sn where a.gl_djh=? and a.jh_flag='j' order by a.id");
}

// Uses the same join and filter as LendBillLinesSql, so the count agrees with the rows shown: a
// row whose goods item is missing counts in neither.
int LendBillLineCount(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_jhgl a join jxc_goods b on "
                                        "a.g_sn=b.g_sn where a.gl_djh=? and a.jh_flag='j'"),
                         {billNo})
        .toInt();
}

QString LendPickerGoodsSql(const QString& ckSn, const QString& classSn, Params* params) {
    QString sql = QStringLiteral(
        "select a.g_sn,a.g_jm,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_kc,b.kc_sl "
        "from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn where b.ck_sn=? and "
        "coalesce(a.g_jy,0)=0 and a.g_sn<>?");
    *params = {ckSn, kDiscountGoodsSn};
    // The class placeholder comes last in the text, so its value must be appended after the
    // warehouse and discount codes.
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn=?");
        params->append(classSn);
    }
    return sql + QStringLiteral(" order by a.g_sn");
}

QString LendPickedSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from "
        "jxc_tempspxf a join jxc_goods b on a.g_sn=b.g_sn order by a.id");
}

void AddLendPicked(const QString& goodsSn, double qty) {
    requireQty(qty);
    ExecSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                           "values (?,0,?,0,1,?)"),
            {goodsSn, RoundMoney(qty), curAdminName});
}

void SetLendPickedQty(qint64 scratchId, double qty) {
    requireQty(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_sl=? where id=?"),
            {RoundMoney(qty), scratchId});
}

void SetLendLineQty(qint64 lineId, double qty) {
    requireQty(qty);
    // A saved line is final: only the lines of the bill being entered change.
    ExecSql(
        QStringLiteral("update jxc_jhgl set jh_sl=? where id=? and jh_flag='j' and ") + kUnsaved,
        {RoundMoney(qty), lineId});
}

void DeleteLendPicked(qint64 scratchId) {
    ExecSql(QStringLiteral("delete from jxc_tempspxf where id=?"), {scratchId});
}

int ConfirmLendPicked(const QString& billNo) {
    Transaction tx;
    // Tested inside the transaction: without it, rows lacking a customer and never issued from
    // stock could join a bill that is already booked.
    if (billSaved(billNo)) throw DbError(BillSavedTwiceText(billNo));
    // The date stored here is provisional; SaveLendBill replaces it with the bill's own date.
    const int n =
        ExecSql(QStringLiteral("insert into jxc_jhgl (gl_djh,jh_sl,jh_rq,jh_flag,g_sn,a_name) "
                               "select ?,ts_sl,?,'j',g_sn,a_name from jxc_tempspxf order by id"),
                {billNo, RelationsTodayText()});
    // Emptying the list in the same transaction as the insert means a failure cannot leave the
    // goods both picked and on the bill, where a second confirmation would add them twice.
    ClearTempGoodsList();
    tx.commit();
    return n;
}

void DeleteLendLine(qint64 lineId) {
    ExecSql(QStringLiteral("delete from jxc_jhgl where id=? and jh_flag='j' and ") + kUnsaved,
            {lineId});
}

void DeleteLendBillLines(const QString& billNo) {
    ExecSql(QStringLiteral("delete from jxc_jhgl where gl_djh=? and jh_flag='j' and ") + kUnsaved,
            {billNo});
}

// The six characters after the prefix are compared with the new date as yyMMdd. A number starting
// JH240305 keeps its value for 2024-03-05, but for 2024-03-07 the date part is 240307, so a fresh
// number is drawn and the unsaved lines follow it. A bill without lines still gets the new number,
// with no rows to update. The caller must go on with the returned number, since the old one no
// longer finds the lines.
QString RenumberLendBill(const QString& oldBillNo, const QString& date) {
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw DbError(QStringLiteral("日期格式不正确！"));
    const QString datePart = d.toString(QStringLiteral("yyMMdd"));
    if (oldBillNo.mid(kLendPrefix.size(), 6) == datePart) return oldBillNo;
    Transaction tx;
    const QString fresh =
        GetNextBillNoOn(QStringLiteral("jxc_jhgl"), QStringLiteral("gl_djh"), kLendPrefix, d);
    ExecSql(QStringLiteral("update jxc_jhgl set gl_djh=? where gl_djh=? and jh_flag='j' and ") +
                kUnsaved,
            {fresh, oldBillNo});
    tx.commit();
    return fresh;
}

// No match and several matches both come back as an empty string, so a caller cannot tell them
// apart.
QString ResolveLendCustomer(const QString& typedName, const QString& chosenSn) {
    const NameMatch m = ResolveName(PartnerKind::Customer().lookup(), chosenSn, typedName);
    return m.kind == NameMatch::Kind::One ? m.key : QString();
}

QStringList LendCustomerContact(const QString& khSn) {
    QStringList r;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=? limit 1"),
        {khSn});
    // Values are added in column order and the list is padded afterwards, so callers can index all
    // three entries even for an unknown customer.
    if (q.next()) r << ValueText(q.value(0)) << ValueText(q.value(1)) << ValueText(q.value(2));
    q.finish();
    while (r.size() < 3) r << QString();
    return r;
}

// A handler or warehouse code that is absent from its table is refused with the same text as an
// empty one; the empty test comes first and spares the query.
QString LendBillPlaceRefusal(const LendBill& bill) {
    if (LendBillLineCount(bill.billNo) == 0)
        return QStringLiteral("还没有添加商品信息，不能保存！");
    if (bill.userSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select 1 from jxc_user where u_sn=? limit 1"), {bill.userSn})
            .isEmpty())
        return QStringLiteral("请选择经办人！");
    if (bill.ckSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select 1 from jxc_ckxx where ck_sn=? limit 1"), {bill.ckSn})
            .isEmpty())
        return QStringLiteral("请选择仓库！");
    return {};
}

QString LendBillRefusal(const LendBill& bill) {
    if (const QString why = LendBillPlaceRefusal(bill); !why.isEmpty()) return why;
    if (const QString why = BoxRefusal(PartnerKind::Customer().lookup(), bill.khSn,
                                       bill.customerText, EmptyBox::Refused, kLendCustomerRefusals);
        !why.isEmpty())
        return why;
    if (const QString why = BillDateRefusal(bill.date, QDate::currentDate()); !why.isEmpty())
        return why;
    if (billSaved(bill.billNo)) return BillSavedTwiceText(bill.billNo);
    return {};
}

QString SaveLendBill(const LendBill& bill) {
    Transaction tx;
    // Checking within the transaction ties the checks to the writes that follow, and a refusal
    // thrown here leaves before any row is touched.
    if (const QString why = LendBillRefusal(bill); !why.isEmpty()) throw DbError(why);
    const QString khSn = ResolveLendCustomer(bill.customerText, bill.khSn);

    struct Line {
        QString goodsSn;
        double qty;
    };
    // The lines are read completely and the query finished before the updates begin, so no cursor
    // stays open on the table being written.
    std::vector<Line> lines;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,coalesce(jh_sl,0) from jxc_jhgl where "
                                             "gl_djh=? and jh_flag='j' order by id"),
                              {bill.billNo});
    while (q.next()) lines.push_back({ValueText(q.value(0)), q.value(1).toDouble()});
    q.finish();
    // All quantities are checked before the first write. A null quantity was read as 0 and is
    // therefore refused here.
    for (const Line& l : lines) requireQty(l.qty);

    // Setting kh_sn is what turns the bill into a saved one. It shares a transaction with the
    // stock issue below, so a bill cannot be locked without its goods having left, or the reverse.
    ExecSql(
        QStringLiteral("update jxc_jhgl set kh_sn=?,ck_sn=?,u_sn=?,jh_note=?,jh_rq=? "
                       "where gl_djh=? and jh_flag='j'"),
        {khSn, bill.ckSn, bill.userSn, PostedText(bill.note.trimmed()), bill.date, bill.billNo});
    // Each line is issued separately, even when goods repeat: lines of 3 and 2 of one item take 5
    // from the warehouse in two steps. A missing purchase price counts as 0.
    for (const Line& l : lines) {
        const double cost = GetFirstValue(QStringLiteral("select coalesce(g_jj,0) from jxc_goods "
                                                         "where g_sn=? limit 1"),
                                          {l.goodsSn})
                                .toDouble();
        IssueReturnedStock(bill.ckSn, l.goodsSn, l.qty, cost);
    }
    WriteLog(QStringLiteral("增加借货单") + bill.billNo + GoodsCountText(int(lines.size())));
    tx.commit();
    return khSn;
}

}  // namespace jxc
