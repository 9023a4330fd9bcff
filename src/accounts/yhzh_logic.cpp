#include "yhzh_logic.h"

#include "datamodule.h"
#include "numbering.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

QString cleaned(const QString& text) {
    return SanitizeSqlTextShort(text.trimmed());
}

// The refusal shared by adding and changing: both texts filled, the name free.
QString inputRefusal(const YhzhInput& input, const QString& ownSn) {
    if (input.name.trimmed().isEmpty()) return QStringLiteral("账户名称必须填写！");
    if (input.type.trimmed().isEmpty()) return QStringLiteral("账户类型必须填写！");
    const QString name = cleaned(input.name);
    if (!GetFirstValue(QStringLiteral("select yh_sn from jxc_yhzh where yh_name=? and yh_sn<>?"),
                       {name, ownSn})
             .isEmpty())
        return QStringLiteral("账户名称") + name + QStringLiteral("已经存在！");
    return {};
}

QString nameOf(const QString& yhSn) {
    return GetFirstValue(QStringLiteral("select yh_name from jxc_yhzh where yh_sn=?"), {yhSn});
}

}  // namespace

void OpenYhzhList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Yhzh"),
                                 QStringLiteral("select * from jxc_yhzh order by id"));
}

QString AddAccount(const YhzhInput& input) {
    if (QString r = inputRefusal(input, QString()); !r.isEmpty()) return r;
    Transaction tx;
    ExecSql(
        QStringLiteral("insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) "
                       "values (?,?,?,?,?)"),
        {GetNextSerialNo(QStringLiteral("jxc_yhzh"), QStringLiteral("yh_sn")), cleaned(input.type),
         cleaned(input.name), RoundMoney(input.amount), cleaned(input.note)});
    tx.commit();
    return {};
}

QString ModifyAccount(const QString& yhSn, const YhzhInput& input) {
    const QString oldName = nameOf(yhSn);
    if (oldName == kCashAccount) return QStringLiteral("“现金”不能修改！");
    if (QString r = inputRefusal(input, yhSn); !r.isEmpty()) return r;
    const QString newName = cleaned(input.name);
    Transaction tx;
    // The balance of an account in use moves only with its journal rows.
    const bool inUse = AccountInUse(yhSn);
    // Journal rows find their account by name: a renamed account takes its rows along, so
    // its history, its opening gate and the reversal of a later deletion still reach it,
    // and a pending bill is approved onto it.
    CarryRename(NameKind::Account, yhSn, newName);
    if (inUse)
        ExecSql(QStringLiteral("update jxc_yhzh set yh_type=?,yh_name=?,yh_note=? where yh_sn=?"),
                {cleaned(input.type), newName, cleaned(input.note), yhSn});
    else
        ExecSql(
            QStringLiteral(
                "update jxc_yhzh set yh_type=?,yh_name=?,yh_zje=?,yh_note=? where yh_sn=?"),
            {cleaned(input.type), newName, RoundMoney(input.amount), cleaned(input.note), yhSn});
    tx.commit();
    return {};
}

bool AccountInUse(const QString& yhSn) {
    const QString name = nameOf(yhSn);
    return !GetFirstValue(QStringLiteral("select 1 from jxc_xjyh where xj_kmmc=? limit 1"), {name})
                .isEmpty();
}

YhzhInput ReadAccount(const QString& yhSn) {
    YhzhInput in;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select yh_type,yh_name,yh_zje,yh_note from jxc_yhzh where yh_sn=?"),
        {yhSn});
    if (q.next()) {
        in.type = ValueText(q.value(0));
        in.name = ValueText(q.value(1));
        in.amount = q.value(2).toDouble();
        in.note = ValueText(q.value(3));
    }
    q.finish();
    return in;
}

QString AccountDeleteRefusal(const QString& yhSn) {
    const QString name = nameOf(yhSn);
    if (name == kCashAccount) return QStringLiteral("“现金”不能删除！");
    // Every row that keeps its name keeps it (the list the rename carries into): journal
    // rows would name no account and its balance would be lost, a pending bill could not be
    // approved, and an account given the name later would take them over.
    if (NameInUse(NameKind::Account, yhSn, name))
        return QStringLiteral("该银行账户已有业务发生，不能删除！");
    return {};
}

void DeleteAccount(const QString& yhSn) {
    Transaction tx;
    if (!AccountDeleteRefusal(yhSn).isEmpty()) return;
    ExecSql(QStringLiteral("delete from jxc_yhzh where yh_sn=?"), {yhSn});
    tx.commit();
}

QString OpeningAmountRefusal(const QString& yhSn) {
    if (AccountInUse(yhSn)) return QStringLiteral("该银行账户已有业务发生，不能建立期初帐！");
    return {};
}

void SetOpeningAmount(const QString& yhSn, double amount) {
    ExecSql(QStringLiteral("update jxc_yhzh set yh_zje=? where yh_sn=?"),
            {RoundMoney(amount), yhSn});
}

}  // namespace jxc
