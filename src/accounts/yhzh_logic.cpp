#include "yhzh_logic.h"

#include "datamodule.h"
#include "numbering.h"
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
    if (nameOf(yhSn) == kCashAccount) return QStringLiteral("“现金”不能修改！");
    if (QString r = inputRefusal(input, yhSn); !r.isEmpty()) return r;
    ExecSql(
        QStringLiteral("update jxc_yhzh set yh_type=?,yh_name=?,yh_zje=?,yh_note=? where yh_sn=?"),
        {cleaned(input.type), cleaned(input.name), RoundMoney(input.amount), cleaned(input.note),
         yhSn});
    return {};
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
    return nameOf(yhSn) == kCashAccount ? QStringLiteral("“现金”不能删除！") : QString();
}

void DeleteAccount(const QString& yhSn) {
    if (!AccountDeleteRefusal(yhSn).isEmpty()) return;
    ExecSql(QStringLiteral("delete from jxc_yhzh where yh_sn=?"), {yhSn});
}

QString OpeningAmountRefusal(const QString& yhSn) {
    if (!GetFirstValue(QStringLiteral("select xj_rq from jxc_xjyh where xj_kmmc=? limit 1"),
                       {nameOf(yhSn)})
             .isEmpty())
        return QStringLiteral("该银行账户已有业务发生，不能建立期初帐！");
    return {};
}

void SetOpeningAmount(const QString& yhSn, double amount) {
    ExecSql(QStringLiteral("update jxc_yhzh set yh_zje=? where yh_sn=?"),
            {RoundMoney(amount), yhSn});
}

}  // namespace jxc
