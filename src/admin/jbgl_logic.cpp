#include "jbgl_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

namespace {

const QString kEarliestStart = QStringLiteral("2010-01-01 01:01:01");

// A source of the shift figures: its table, its date column and the handover's mark column.
struct ShiftSource {
    const char* table;
    const char* dateColumn;
    const char* markColumn;
};
const std::array<ShiftSource, kShiftSourceCount> kSources = {{
    {"jxc_jhd", "j_jhrq", "jb_jhdid"},
    {"jxc_thd", "th_thrq", "jb_thdid"},
    {"jxc_lsxsd", "ls_xsrq", "jb_lsxsdid"},
    {"jxc_xsthd", "th_xsrq", "jb_xsthdid"},
    {"jxc_xjyh", "xj_rq", "jb_xjyhid"},
}};
enum Source { Receipts, Returns, Sales, CustomerReturns, Journal };

// One handover row as the shift reads it.
struct Handover {
    qint64 id = 0;  // 0: none
    QString time;
    double amount = 0;                              // jb_jjzje
    std::array<QVariant, kShiftSourceCount> marks;  // null: kept none (an older handover)
};

// The newest handover whose column names the operator.
Handover newestHandover(const char* operatorColumn, const QString& operatorName) {
    QStringList columns;
    for (const ShiftSource& s : kSources) columns << QLatin1String(s.markColumn);
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select id,jb_time,ifnull(jb_jjzje,0),%1 from "
                                  "jxc_jbgl where %2=? order by id desc limit 1")
                       .arg(columns.join(QLatin1Char(',')), QLatin1String(operatorColumn)),
                   {operatorName});
    Handover h;
    if (q.next()) {
        h.id = q.value(0).toLongLong();
        h.time = ValueText(q.value(1));
        h.amount = q.value(2).toDouble();
        for (int i = 0; i < kShiftSourceCount; ++i) {
            const QVariant v = q.value(3 + i);
            if (!v.isNull()) h.marks[size_t(i)] = v.toLongLong();
        }
    }
    q.finish();
    return h;
}

// The first shift of an operator: from the day of the smallest purchase receipt number.
QString firstShiftStart() {
    const QString first = GetFirstValue(QStringLiteral("select min(j_sn) from jxc_jhd"));
    const QDate day =
        QDate::fromString(QStringLiteral("20") + first.mid(2, 6), QStringLiteral("yyyyMMdd"));
    if (first.size() >= 8 && day.isValid())
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 01:01:01");
    return kEarliestStart;
}

// Where the operator's shift begins: its shown start, the previous balance, and per source
// the mark above which his rows count (null: his rows dated from fromDay count).
struct ShiftBegin {
    QString start;
    QString fromDay;
    double previousBalance = 0;
    std::array<QVariant, kShiftSourceCount> after;
};

ShiftBegin shiftBegin(const QString& operatorName) {
    // His own newest handover ends what he has handed over; the newest handover to him
    // starts the shift when it came after that (or is that one, a handover to himself).
    const Handover own = newestHandover("jb_curruser", operatorName);
    const Handover taken = newestHandover("jb_nextuser", operatorName);
    const bool takenSince = taken.id != 0 && taken.id >= own.id;
    const Handover& newest = takenSince ? taken : own;
    ShiftBegin b;
    b.start = newest.id != 0 ? newest.time : firstShiftStart();
    b.fromDay = b.start.left(10);
    b.previousBalance = takenSince ? taken.amount : 0;
    for (size_t i = 0; i < b.after.size(); ++i) {
        if (own.id != 0 && !own.marks[i].isNull())
            b.after[i] = own.marks[i];
        else if (takenSince && !taken.marks[i].isNull())
            b.after[i] = taken.marks[i];
    }
    return b;
}

qint64 highestId(const ShiftSource& s) {
    return GetFirstValue(
               QStringLiteral("select ifnull(max(id),0) from %1").arg(QLatin1String(s.table)))
        .toLongLong();
}

// The sum of the expression over the operator's rows of the source in the shift: up to the
// source's mark now, and above its mark at the shift's start (or, without one, dated from
// the start's day), rounded to 2 decimals by the statement.
double shiftSum(const QString& expression, Source source, const QString& operatorName,
                const ShiftBegin& begin, const ShiftFigures& s, const QString& extra = {},
                const Params& extraParams = {}) {
    const ShiftSource& src = kSources[size_t(source)];
    const QVariant& after = begin.after[size_t(source)];
    Params params = {operatorName, s.marks[size_t(source)]};
    QString lower;
    if (after.isNull()) {
        lower = QLatin1String(src.dateColumn) + QStringLiteral(">=?");
        params << begin.fromDay;
    } else {
        lower = QStringLiteral("id>?");
        params << after;
    }
    params += extraParams;
    return GetFirstValue(QStringLiteral("select round(ifnull(sum(%1),0),2) from %2 where "
                                        "a_name=? and id<=? and %3%4")
                             .arg(expression, QLatin1String(src.table), lower, extra),
                         params)
        .toDouble();
}

}  // namespace

QString ShiftStart(const QString& operatorName) {
    return shiftBegin(operatorName).start;
}

ShiftFigures ComputeShift(const QString& operatorName, const QDateTime& now) {
    ShiftFigures s;
    s.operatorName = operatorName;
    const ShiftBegin begin = shiftBegin(operatorName);
    s.start = begin.start;
    s.end = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (size_t i = 0; i < kSources.size(); ++i) s.marks[i] = highestId(kSources[i]);
    const auto sum = [&](const char* expr, Source source) {
        return shiftSum(QLatin1String(expr), source, operatorName, begin, s);
    };
    s.purchasePayable = sum("j_yfje", Receipts);
    s.purchasePaid = sum("j_sfje", Receipts);
    s.returnPayable = sum("-1*th_yfje", Returns);
    s.returnRefunded = sum("-1*th_sfje", Returns);
    s.salesReceivable = sum("ls_yfje", Sales);
    s.salesReceived = sum("ls_sfje", Sales);
    s.customerReturnDue = sum("-1*th_yfje", CustomerReturns);
    s.customerReturnRefunded = sum("-1*th_sfje", CustomerReturns);
    const QString kinds = QStringLiteral(" and xj_dlx in (?,?)");
    s.feeIncome = shiftSum(QStringLiteral("xj_je"), Journal, operatorName, begin, s, kinds,
                           {QStringLiteral("收入收款"), QStringLiteral("费用付款")});
    s.cashBank = shiftSum(QStringLiteral("xj_je"), Journal, operatorName, begin, s, kinds,
                          {QStringLiteral("现金银行收款"), QStringLiteral("现金银行付款")});
    s.received = RoundMoney(-s.purchasePaid + s.returnRefunded + s.salesReceived -
                            s.customerReturnRefunded + s.feeIncome + s.cashBank);
    s.previousBalance = RoundMoney(begin.previousBalance);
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
    ExecSql(
        QStringLiteral("insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,"
                       "jb_bbskzje,jb_sjyyk,jb_xfyyk,jb_jhdid,jb_thdid,jb_lsxsdid,"
                       "jb_xsthdid,jb_xjyhid) values (?,?,'',?,?,?,?,?,?,?,?,?)"),
        {shift.end, shift.operatorName, RoundMoney(shift.handedOver), RoundMoney(shift.received),
         RoundMoney(paidUp), RoundMoney(handedDown), shift.marks[Receipts], shift.marks[Returns],
         shift.marks[Sales], shift.marks[CustomerReturns], shift.marks[Journal]});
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
