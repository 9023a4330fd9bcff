#include "jbgl_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

#include "datamodule.h"
#include "globals.h"
#include "numbers_logic.h"

namespace jxc {

const QString kShiftChanged = QStringLiteral(
    "这一班的交接情况已在别处改变（另一台电脑刚刚交班或接班），当前显示的数字已经过时，"
    "请重新查看后再交班！");

namespace {

const QString kEarliestStart = QStringLiteral("2010-01-01 01:01:01");

// A figure to the cent, halves away from zero, as the statements round them: first to the
// books' four decimals, so that 701.555 stored is 701.56 and not its binary neighbour.
double cents(double value) {
    const double units = std::round(RoundMoney(value) * 10000.0);
    const double r = std::round(units / 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.00"
}

// A source of the shift figures: its table, its id column (a deleted journal row keeps the
// id it had), its operator and date columns, and the handover's mark column.
struct ShiftSource {
    const char* table;
    const char* idColumn;
    const char* operatorColumn;
    const char* dateColumn;  // nullptr: the source came after every unmarked handover
    const char* markColumn;
};
const std::array<ShiftSource, kShiftSourceCount> kSources = {{
    {"jxc_jhd", "id", "a_name", "j_jhrq", "jb_jhdid"},
    {"jxc_thd", "id", "a_name", "th_thrq", "jb_thdid"},
    {"jxc_lsxsd", "id", "a_name", "ls_xsrq", "jb_lsxsdid"},
    {"jxc_xsthd", "id", "a_name", "th_xsrq", "jb_xsthdid"},
    {"jxc_xjyh", "id", "a_name", "xj_rq", "jb_xjyhid"},
    {"jxc_xjyhsc", "id", "sc_name", nullptr, "jb_xjyhscid"},
}};
enum Source { Receipts, Returns, Sales, CustomerReturns, Journal, Deletions };

// The journal rows a deletion took out, read as the journal rows they were.
const ShiftSource kDeletedJournal = {"jxc_xjyhsc", "xj_id", "a_name", "xj_rq", "jb_xjyhid"};

// One handover row as the shift reads it.
struct Handover {
    qint64 id = 0;  // 0: none
    QString time;
    double drawer = 0;                              // what it left in the drawer
    std::array<QVariant, kShiftSourceCount> marks;  // null: kept none (an older handover)
};

// The newest handover whose column names the operator, below `below` when given.
Handover newestHandover(const char* operatorColumn, const QString& operatorName, qint64 below = 0) {
    QStringList columns;
    for (const ShiftSource& s : kSources) columns << QLatin1String(s.markColumn);
    Params params = {operatorName};
    QString bound;
    if (below > 0) {
        bound = QStringLiteral(" and id<?");
        params << below;
    }
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id,jb_time,ifnull(jb_jjzje,0),ifnull(jb_sjyyk,0),"
                       "ifnull(jb_xfyyk,0),%1 from jxc_jbgl where %2=?%3 order by id desc limit 1")
            .arg(columns.join(QLatin1Char(',')), QLatin1String(operatorColumn), bound),
        params);
    Handover h;
    if (q.next()) {
        h.id = q.value(0).toLongLong();
        h.time = ValueText(q.value(1));
        h.drawer = DrawerLeft(q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble());
        for (int i = 0; i < kShiftSourceCount; ++i) {
            const QVariant v = q.value(5 + i);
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

// Where the operator's rows of a source start to count.
struct Lower {
    enum Kind { All, AboveId, FromDay } kind = All;
    QVariant value;
};

// Where the operator's shift begins: its shown start, the previous balance, the handovers
// it starts from, and per source where his rows start to count.
struct ShiftBegin {
    QString start;
    double previousBalance = 0;
    qint64 ownId = 0;
    qint64 takenId = 0;
    std::array<Lower, kShiftSourceCount> lower;
};

ShiftBegin shiftBegin(const QString& operatorName) {
    // His own newest handover ends what he has counted; the newest handover to him starts
    // the shown shift and hands him its drawer when it came after that (or is that one, a
    // handover to himself).
    const Handover own = newestHandover("jb_curruser", operatorName);
    const Handover taken = newestHandover("jb_nextuser", operatorName);
    const bool takenSince = taken.id != 0 && taken.id >= own.id;
    const Handover& newest = takenSince ? taken : own;
    ShiftBegin b;
    b.start = newest.id != 0 ? newest.time : firstShiftStart();
    b.previousBalance = takenSince ? taken.drawer : 0;
    b.ownId = own.id;
    b.takenId = taken.id;
    if (own.id == 0) return b;  // never handed over: every row of his counts
    // An older handover kept no marks: its rows count from a day, as the older version
    // counted them. When the newer handover to him kept none either, that is the day of the
    // shown start: from his own handover's day, the rows of that day it counted would count
    // again. A marked handover to him after an unmarked one of his keeps his own day, so
    // that no row of his between the two is left out.
    const bool takenUnmarked = std::all_of(taken.marks.begin(), taken.marks.end(),
                                           [](const QVariant& m) { return m.isNull(); });
    const QString fromDay = (takenSince && takenUnmarked ? taken.time : own.time).left(10);
    for (size_t i = 0; i < b.lower.size(); ++i) {
        if (!own.marks[i].isNull())
            b.lower[i] = {Lower::AboveId, own.marks[i]};
        else if (kSources[i].dateColumn)
            b.lower[i] = {Lower::FromDay, fromDay};
    }
    return b;
}

qint64 highestId(Source source) {
    const ShiftSource& s = kSources[size_t(source)];
    QString sql = QStringLiteral("select ifnull(max(id),0) from %1").arg(QLatin1String(s.table));
    // A deleted journal row keeps its id: the journal's mark covers it too.
    if (source == Journal)
        sql = QStringLiteral("select max((%1),(select ifnull(max(xj_id),0) from jxc_xjyhsc))")
                  .arg(sql);
    return GetFirstValue(sql).toLongLong();
}

// The operator's rows of a source in the shift: the condition and its parameters.
QString shiftRows(const ShiftSource& src, const Lower& lower, qint64 upper,
                  const QString& operatorName, Params* params) {
    // Counted from a day, the rows are found by their date (the few since that day), not by
    // the operator or the id (every row he or anyone ever entered): the unary plus keeps
    // SQLite off those indexes.
    const QString by = lower.kind == Lower::FromDay ? QStringLiteral("+") : QString();
    QString where = QStringLiteral("%1%2=? and %1%3<=?")
                        .arg(by, QLatin1String(src.operatorColumn), QLatin1String(src.idColumn));
    *params << operatorName << upper;
    switch (lower.kind) {
        case Lower::All:
            break;
        case Lower::AboveId:
            where += QStringLiteral(" and %1>?").arg(QLatin1String(src.idColumn));
            *params << lower.value;
            break;
        case Lower::FromDay:
            where += QStringLiteral(" and %1>=?").arg(QLatin1String(src.dateColumn));
            *params << lower.value;
            break;
    }
    return where;
}

// The sum of the expression over the operator's rows of a bill source in the shift, rounded
// to 2 decimals by the statement.
double billSum(const char* expression, Source source, const QString& operatorName,
               const ShiftBegin& begin, const ShiftFigures& s) {
    const ShiftSource& src = kSources[size_t(source)];
    Params params;
    const QString where =
        shiftRows(src, begin.lower[size_t(source)], s.marks[size_t(source)], operatorName, &params);
    return GetFirstValue(QStringLiteral("select round(ifnull(sum(%1),0),2) from %2 where %3")
                             .arg(QLatin1String(expression), QLatin1String(src.table), where),
                         params)
        .toDouble();
}

// The signed money of the operator's journal rows in the shift, by kind (xj_dlx): the rows
// in the journal and those a deletion has taken out since, each by the id it had.
std::map<QString, double> journalByKind(const QString& operatorName, const ShiftBegin& begin,
                                        const ShiftFigures& s) {
    std::map<QString, double> out;
    for (const ShiftSource* src : {&kSources[Journal], &kDeletedJournal}) {
        Params params;
        const QString where =
            shiftRows(*src, begin.lower[Journal], s.marks[Journal], operatorName, &params);
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select xj_dlx,ifnull(sum(xj_je),0) from %1 where %2 group by xj_dlx")
                .arg(QLatin1String(src->table), where),
            params);
        while (q.next()) out[ValueText(q.value(0))] += q.value(1).toDouble();
        q.finish();
    }
    return out;
}

}  // namespace

bool ShiftHoldsAnything(const QString& operatorName) {
    const ShiftBegin begin = shiftBegin(operatorName);
    if (cents(begin.previousBalance) != 0) return true;
    const auto holds = [&](const ShiftSource& src, Source source) {
        Params params;
        const QString where =
            shiftRows(src, begin.lower[size_t(source)], highestId(source), operatorName, &params);
        return !GetFirstValue(QStringLiteral("select 1 from %1 where %2 limit 1")
                                  .arg(QLatin1String(src.table), where),
                              params)
                    .isEmpty();
    };
    for (size_t i = 0; i < kSources.size(); ++i)
        if (holds(kSources[i], Source(i))) return true;
    return holds(kDeletedJournal, Journal);
}

QStringList HandoverOperators() {
    QStringList names;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select a_name from jxc_admin a where exists (select 1 from jxc_jbgl j where "
        "j.jb_curruser=a.a_name or j.jb_nextuser=a.a_name) order by id"));
    while (q.next()) names << ValueText(q.value(0));
    q.finish();
    return names;
}

std::vector<ShiftFigures> OpenShifts() {
    std::vector<ShiftFigures> out;
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& name : HandoverOperators()) out.push_back(ComputeShift(name, now));
    return out;
}

QStringList ChangedShifts(const std::vector<ShiftFigures>& before) {
    QStringList changed;
    const QDateTime now = QDateTime::currentDateTime();
    for (const ShiftFigures& was : before) {
        const ShiftFigures is = ComputeShift(was.operatorName, now);
        // The figures, not the shown start: the start of an operator who never handed
        // over follows the oldest receipt, and he counts every row of his either way.
        const bool same =
            std::all_of(std::begin(kShiftFigures), std::end(kShiftFigures),
                        [&](auto figure) { return cents(is.*figure) == cents(was.*figure); });
        if (!same) changed << was.operatorName;
    }
    return changed;
}

QStringList ShiftsTouchedBy(const std::vector<DeletedRows>& deleted) {
    // Each source with the amount its rows bring into the figures; a row without money
    // changes no figure.
    struct Counted {
        const ShiftSource* source;
        Source marks;  // the source whose lower bound and mark apply
        const char* amount;
    };
    const Counted counted[] = {
        {&kSources[Receipts], Receipts, "j_yfje"},
        {&kSources[Returns], Returns, "th_yfje"},
        {&kSources[Sales], Sales, "ls_yfje"},
        {&kSources[CustomerReturns], CustomerReturns, "th_yfje"},
        {&kSources[Journal], Journal, "xj_je"},
        {&kDeletedJournal, Journal, "xj_je"},
        {&kSources[Deletions], Deletions, "xj_je"},
    };
    QStringList touched;
    for (const QString& name : HandoverOperators()) {
        const ShiftBegin begin = shiftBegin(name);
        const bool touches =
            std::any_of(std::begin(counted), std::end(counted), [&](const Counted& c) {
                return std::any_of(deleted.begin(), deleted.end(), [&](const DeletedRows& d) {
                    if (d.table != QLatin1String(c.source->table)) return false;
                    Params params;
                    const QString where = shiftRows(*c.source, begin.lower[size_t(c.marks)],
                                                    highestId(c.marks), name, &params);
                    params << d.params;
                    return !GetFirstValue(QStringLiteral("select 1 from %1 where %2 and (%3) and "
                                                         "abs(ifnull(%4,0))>=0.005 limit 1")
                                              .arg(QLatin1String(c.source->table), where,
                                                   d.condition, QLatin1String(c.amount)),
                                          params)
                                .isEmpty();
                });
            });
        if (touches) touched << name;
    }
    return touched;
}

QString OpenShiftRefusal(const QStringList& operators, const QString& what) {
    return QStringLiteral(
               "操作员%1还有未交班的业务，%"
               "2会改变其当班统计。请先以上述操作员登录，在“操作员交班管理”中交班，"
               "然后再%2！")
        .arg(operators.join(QStringLiteral("、")), what);
}

double DrawerLeft(double handedOver, double paidUp, double handedDown) {
    // Each amount to the cent, as the page, the sheet and the history show it: an older
    // row may keep a typed amount with more decimals.
    return RoundMoney(cents(handedOver) - cents(paidUp) + cents(handedDown));
}

QString TakingsRefusal(double paidUp, double handedDown) {
    const NumberField paidField{QStringLiteral("上交营业款")};
    const NumberField downField{QStringLiteral("下放营业款")};
    if (const QString r = CheckNumber(paidUp, paidField); !r.isEmpty()) return r;
    if (const QString r = CheckNumber(handedDown, downField); !r.isEmpty()) return r;
    if (paidUp < 0) return QStringLiteral("上交营业款不能为负数！");
    if (handedDown < 0) return QStringLiteral("下放营业款不能为负数！");
    return {};
}

QString ReadTakings(const QString& paidText, const QString& downText, double* paidUp,
                    double* handedDown) {
    const NumberField paid{QStringLiteral("上交营业款"), NumberKind::Amount, NumberStyle::Money,
                           true};
    const NumberField down{QStringLiteral("下放营业款"), NumberKind::Amount, NumberStyle::Money,
                           true};
    double p = 0, d = 0;
    QString r = ParseNumber(paidText, paid, &p);
    if (r.isEmpty()) r = ParseNumber(downText, down, &d);
    if (r.isEmpty()) r = TakingsRefusal(p, d);
    if (!r.isEmpty()) return r;
    *paidUp = cents(p);
    *handedDown = cents(d);
    return {};
}

QString ShiftStart(const QString& operatorName) {
    return shiftBegin(operatorName).start;
}

ShiftFigures ComputeShift(const QString& operatorName, const QDateTime& now) {
    ShiftFigures s;
    s.operatorName = operatorName;
    const ShiftBegin begin = shiftBegin(operatorName);
    s.start = begin.start;
    s.end = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    s.ownHandoverId = begin.ownId;
    s.takenHandoverId = begin.takenId;
    for (size_t i = 0; i < kSources.size(); ++i) s.marks[i] = highestId(Source(i));

    s.purchasePayable = billSum("j_yfje", Receipts, operatorName, begin, s);
    s.returnPayable = billSum("-1*th_yfje", Returns, operatorName, begin, s);
    s.salesReceivable = billSum("ls_yfje", Sales, operatorName, begin, s);
    s.customerReturnDue = billSum("-1*th_yfje", CustomerReturns, operatorName, begin, s);

    // The money, by the kinds of journal row the postings write; a kind no figure names
    // (the transfers between accounts among them) counts with the cash and bank figure, so
    // that the shift's money is all its journal rows.
    std::map<QString, double> kinds = journalByKind(operatorName, begin, s);
    const auto take = [&kinds](std::initializer_list<const char*> names) {
        double sum = 0;
        for (const char* name : names) {
            const auto it = kinds.find(QString::fromUtf8(name));
            if (it == kinds.end()) continue;
            sum += it->second;
            kinds.erase(it);
        }
        return cents(sum);
    };
    s.purchasePaid = cents(-take({"采购进货"}));
    s.returnRefunded = take({"采购退货"});
    s.salesReceived = take({"商品销售", "销售换货"});
    s.customerReturnRefunded = cents(-take({"顾客退货"}));
    s.collections = take({"收款单收款"});
    s.payments = cents(-take({"付款单付款"}));
    s.feeIncome = take({"收入收款", "费用付款"});
    double rest = 0;
    for (const auto& [kind, amount] : kinds) rest += amount;
    s.cashBank = cents(rest);

    // The money the operator's deletions moved: each takes its journal rows' money back.
    {
        Params params;
        const QString where = shiftRows(kSources[Deletions], begin.lower[Deletions],
                                        s.marks[Deletions], operatorName, &params);
        s.deletions =
            GetFirstValue(QStringLiteral("select round(ifnull(sum(-xj_je),0),2) from jxc_xjyhsc "
                                         "where %1")
                              .arg(where),
                          params)
                .toDouble();
    }

    s.received =
        RoundMoney(-s.purchasePaid + s.returnRefunded + s.salesReceived - s.customerReturnRefunded +
                   s.feeIncome + s.cashBank + s.collections - s.payments + s.deletions);
    s.previousBalance = RoundMoney(begin.previousBalance);
    s.handedOver = RoundMoney(s.previousBalance + s.received);
    return s;
}

QString AppendHandover(const ShiftFigures& shift, double paidUp, double handedDown) {
    if (const QString r = TakingsRefusal(paidUp, handedDown); !r.isEmpty()) return r;
    if (shift.operatorName.isEmpty()) return QStringLiteral("没有当前操作员，不能交班！");
    Transaction tx;
    // The row goes in first: the write takes the set's write lock, so that what is read
    // next is the newest state and no other copy can hand over meanwhile.
    ExecSql(QStringLiteral("insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,"
                           "jb_bbskzje,jb_sjyyk,jb_xfyyk,jb_jhdid,jb_thdid,jb_lsxsdid,"
                           "jb_xsthdid,jb_xjyhid,jb_xjyhscid) values (?,?,'',?,?,?,?,?,?,?,?,?,?)"),
            {shift.end, shift.operatorName, RoundMoney(shift.handedOver),
             RoundMoney(shift.received), cents(paidUp), cents(handedDown), shift.marks[Receipts],
             shift.marks[Returns], shift.marks[Sales], shift.marks[CustomerReturns],
             shift.marks[Journal], shift.marks[Deletions]});
    const qint64 added = GetFirstValue(QStringLiteral("select last_insert_rowid()")).toLongLong();
    if (newestHandover("jb_curruser", shift.operatorName, added).id != shift.ownHandoverId ||
        newestHandover("jb_nextuser", shift.operatorName, added).id != shift.takenHandoverId)
        return kShiftChanged;  // rolled back with the guard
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
