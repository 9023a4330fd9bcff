/*
 * Stores expense and income entries with their money journal rows, maintains their types and opens
 * the lists the windows show. Entries refer to a type by its name, not its id, so the summary
 * joins on names and AddFeeType keeps them unique. The sign of an amount carries its direction
 * from the entry through to the journal. The query functions fill named queries, and their
 * parameters must be added in the order of the placeholders in the SQL.
 */
#include "fyjsr_logic.h"

#include "globals.h"
#include "posting.h"
#include "shortcode.h"
#include "xjyh_logic.h"

namespace jxc {

QString SaveFeeEntry(const FeeEntry& e) {
    // The checks that need no database come first, and the first one to fail gives the message.
    if (QString r = MovementAmountRefusal(e.amount); !r.isEmpty()) return r;
    if (e.type.trimmed().isEmpty())
        return e.income ? QStringLiteral("请选择收入类型！") : QStringLiteral("请选择费用类型！");
    if (e.handlerName.trimmed().isEmpty()) return QStringLiteral("请选择经办人！");
    Transaction tx;
    // The account is looked up by its key when there is one, otherwise by name. An empty result
    // means there is no such row; nothing has been written at that point.
    if (GetFirstValue(e.accountSn.isEmpty()
                          ? QStringLiteral("select 1 from jxc_yhzh where yh_name=? limit 1")
                          : QStringLiteral("select 1 from jxc_yhzh where yh_sn=? limit 1"),
                      {e.accountSn.isEmpty() ? e.account : e.accountSn})
            .isEmpty())
        return QStringLiteral("请选择账户！");
    const QString op = e.operatorName.isEmpty() ? curAdminName : e.operatorName;
    // An expense of 80 becomes -80 and an income of 80 stays 80. The same signed value goes into
    // the entry and the journal, so the two agree.
    const double amount = e.income ? RoundMoney(e.amount) : -RoundMoney(e.amount);
    const QString note = SanitizeSqlText(e.note.trimmed());
    ExecSql(QStringLiteral("insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) "
                           "values (?,?,?,?,?,?,?)"),
            {e.date, e.type, amount, e.handlerSn, note, op,
             e.income ? kFeeKindIncome : kFeeKindExpense});
    MoneyJournalEntry j;
    j.date = e.date;
    j.kind = e.income ? QStringLiteral("收入收款") : QStringLiteral("费用付款");
    j.amount = amount;
    j.handlerName = e.handlerName;
    j.handlerSn = e.handlerSn;
    j.account = e.account;
    j.accountSn = e.accountSn;
    // The journal remark carries the type in front of the note: type "房租" with note "三月" gives
    // "[名目：房租]三月".
    j.note = QStringLiteral("[名目：") + e.type + QStringLiteral("]") + note;
    j.operatorName = op;
    PostMoneyJournal(j);
    tx.commit();
    return {};
}

FeeTypeResult AddFeeType(bool income, const QString& name, const QString& note) {
    // The name is cleaned before the tests for empty and duplicate, so both judge the text that
    // would really be stored.
    const QString stored = SanitizeSqlText(name.trimmed());
    if (stored.isEmpty()) return {};
    Transaction tx;
    // One name, one type: entries find their type by name, so a second type of a name
    // would count the name's entries twice in the summary.
    if (!GetFirstValue(QStringLiteral("select 1 from jxc_fylx where fy_lx=? limit 1"), {stored})
             .isEmpty())
        return {QStringLiteral("该类型名称已经存在！"), {}};
    ExecSql(QStringLiteral("insert into jxc_fylx (fy_lx,fy_fx,fy_note) values (?,?,?)"),
            {stored, income ? 1 : 0, SanitizeSqlText(note.trimmed())});
    tx.commit();
    return {{}, stored};
}

// Entries hold the type's name, so none is changed here. The summary's inner join lists a name
// only while a type row bears it.
void DeleteFeeType(int id) {
    ExecSql(QStringLiteral("delete from jxc_fylx where id=?"), {id});
}

void OpenFeeTypes(bool income) {
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Fylx"),
        QStringLiteral("select id,fy_lx,fy_note from jxc_fylx where fy_fx=? order by id"),
        {income ? 1 : 0});
}

// The inner select totals the entries per name with both end dates included, and the join adds the
// remark. With byKind there is a third placeholder, for the kind, after the two dates.
QString FeeSummarySql(bool byKind) {
    // A name borne by more than one type row (older data) is listed once, under its first.
    return QStringLiteral(
               "select b.fy_lx,g.zje,g.fy_sc,b.fy_note from (select fy_lx,max(fy_sc) as fy_sc,"
               "sum(fy_je) as zje from jxc_yyfy where fy_rq>=? and fy_rq<=?") +
           (byKind ? QStringLiteral(" and fy_sc=?") : QString()) +
           QStringLiteral(
               " group by fy_lx) g join jxc_fylx b on b.id=(select min(id) from jxc_fylx "
               "where fy_lx=g.fy_lx) order by b.id");
}

void OpenFeeSummary(const QString& from, const QString& to, const QString& kind) {
    const bool byKind = kind != kFeeKindAll;
    Params p{from, to};
    if (byKind) p << kind;
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Fysr1"), FeeSummarySql(byKind), p);
}

void OpenFeeEntries(const QString& from, const QString& to, const QString& type,
                    const QString& handlerSn) {
    const bool byHandler = handlerSn != QLatin1String("-1");
    Params p{from, to, type};
    // The handler's key goes last because its condition is appended after the one for the type.
    if (byHandler) p << handlerSn;
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Fysr2"),
        QStringLiteral("select a.id,a.fy_rq,a.fy_je,b.u_name,a.a_name,a.fy_note from jxc_yyfy a "
                       "join jxc_user b on a.u_sn=b.u_sn where a.fy_rq>=? and a.fy_rq<=? and "
                       "a.fy_lx=?") +
            (byHandler ? QStringLiteral(" and a.u_sn=?") : QString()) +
            QStringLiteral(" order by a.id"),
        p);
}

}  // namespace jxc
