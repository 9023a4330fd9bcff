#include "jbgl_logic.h"

#include <QDate>
#include <QSqlQuery>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

namespace {

const QString kEarliestStart = QStringLiteral("2010-01-01 01:01:01");

double sumOf(const QString& expression, const QString& table, const QString& dateColumn,
             const QString& operatorName, const QString& from, const QString& to,
             const QString& extra = QString(), const Params& extraParams = {}) {
    Params params = {operatorName, from, to};
    params += extraParams;
    return GetFirstValue(QStringLiteral("select round(ifnull(sum(%1),0),2) from %2 where "
                                        "a_name=? and %3>=? and %3<=?%4")
                             .arg(expression, table, dateColumn, extra),
                         params)
        .toDouble();
}

}  // namespace

QString ShiftStart(const QString& operatorName) {
    const QString taken = GetFirstValue(
        QStringLiteral("select jb_time from jxc_jbgl where jb_nextuser=? order by id desc limit 1"),
        {operatorName});
    if (!taken.isEmpty()) return taken;
    const QString first = GetFirstValue(QStringLiteral("select min(j_sn) from jxc_jhd"));
    const QDate day =
        QDate::fromString(QStringLiteral("20") + first.mid(2, 6), QStringLiteral("yyyyMMdd"));
    if (first.size() >= 8 && day.isValid())
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 01:01:01");
    return kEarliestStart;
}

ShiftFigures ComputeShift(const QString& operatorName, const QDateTime& now) {
    ShiftFigures s;
    s.operatorName = operatorName;
    s.start = ShiftStart(operatorName);
    s.end = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString from = s.start.left(10);
    const QString to = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const auto sum = [&](const char* expr, const char* table, const char* column) {
        return sumOf(QLatin1String(expr), QLatin1String(table), QLatin1String(column), operatorName,
                     from, to);
    };
    s.purchasePayable = sum("j_yfje", "jxc_jhd", "j_jhrq");
    s.purchasePaid = sum("j_sfje", "jxc_jhd", "j_jhrq");
    s.returnPayable = sum("-1*th_yfje", "jxc_thd", "th_thrq");
    s.returnRefunded = sum("-1*th_sfje", "jxc_thd", "th_thrq");
    s.salesReceivable = sum("ls_yfje", "jxc_lsxsd", "ls_xsrq");
    s.salesReceived = sum("ls_sfje", "jxc_lsxsd", "ls_xsrq");
    s.customerReturnDue = sum("-1*th_yfje", "jxc_xsthd", "th_xsrq");
    s.customerReturnRefunded = sum("-1*th_sfje", "jxc_xsthd", "th_xsrq");
    const QString kinds = QStringLiteral(" and xj_dlx in (?,?)");
    s.feeIncome = sumOf(QStringLiteral("xj_je"), QStringLiteral("jxc_xjyh"),
                        QStringLiteral("xj_rq"), operatorName, from, to, kinds,
                        {QStringLiteral("收入收款"), QStringLiteral("费用付款")});
    s.cashBank = sumOf(QStringLiteral("xj_je"), QStringLiteral("jxc_xjyh"), QStringLiteral("xj_rq"),
                       operatorName, from, to, kinds,
                       {QStringLiteral("现金银行收款"), QStringLiteral("现金银行付款")});
    s.received = RoundMoney(-s.purchasePaid + s.returnRefunded + s.salesReceived -
                            s.customerReturnRefunded + s.feeIncome + s.cashBank);
    s.previousBalance =
        GetFirstValue(QStringLiteral("select ifnull(jb_jjzje,0) from jxc_jbgl where jb_nextuser=? "
                                     "order by id desc limit 1"),
                      {operatorName})
            .toDouble();
    s.handedOver = RoundMoney(s.previousBalance + s.received);
    return s;
}

QString AppendHandover(const ShiftFigures& shift, double paidUp, double handedDown) {
    const NumberField paidField{QStringLiteral("上交营业款")};
    const NumberField downField{QStringLiteral("下放营业款")};
    if (const QString r = CheckNumber(paidUp, paidField); !r.isEmpty()) return r;
    if (const QString r = CheckNumber(handedDown, downField); !r.isEmpty()) return r;
    if (paidUp < 0) return QStringLiteral("上交营业款不能为负数！");
    if (handedDown < 0) return QStringLiteral("下放营业款不能为负数！");
    if (shift.operatorName.isEmpty()) return QStringLiteral("没有当前操作员，不能交班！");
    Transaction tx;
    ExecSql(QStringLiteral("insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,"
                           "jb_bbskzje,jb_sjyyk,jb_xfyyk) values (?,?,'',?,?,?,?)"),
            {shift.end, shift.operatorName, RoundMoney(shift.handedOver),
             RoundMoney(shift.received), RoundMoney(paidUp), RoundMoney(handedDown)});
    tx.commit();
    return {};
}

void OpenHandoverHistory(const QString& from, const QString& to, const QString& operatorName) {
    QString sql = QStringLiteral("select * from jxc_jbgl where jb_time>=? and jb_time<=?");
    Params params = {from, QString(to + QStringLiteral(" 23:59:59"))};
    if (!operatorName.isEmpty()) {
        sql += QStringLiteral(" and (jb_curruser=? or jb_nextuser=?)");
        params << operatorName << operatorName;
    }
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jbgl"), sql + QStringLiteral(" order by id"),
                                 params);
}

}  // namespace jxc
