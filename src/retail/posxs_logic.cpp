/*
 * Keeps the counter sale in progress as rows of jxc_lsxssp under its bill number, with no state in
 * memory between calls. A sale draws a number, searches goods, adds lines, then changes, reprices
 * or deletes them; the payment reads the result through CounterTotal and CounterLineCount. Parking
 * moves the rows to jxc_lsxssptemp and resuming moves them back. Changes to quantity, price or
 * factor run through linesOf and writeLine, so that the stored amounts follow the figures. Input
 * is mostly refused by a returned text, empty on success, but RepriceCounterLines throws.
 */
#include "posxs_logic.h"

#include <QSqlQuery>
#include <algorithm>

#include "bill_lines_logic.h"
#include "globals.h"
#include "goods_barcode_logic.h"
#include "line_logic.h"
#include "lookups.h"
#include "money_display.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "session_logic.h"
#include "settings.h"
#include "spxs_logic.h"

namespace jxc {

namespace {

// Marks the parked rows that belong to the counter. Listing, resuming and deleting parked sales
// filter on it, so rows with another flag in the same table stay out of their reach.
const QString kPosFlag = QStringLiteral("POS");

// The lines of a sale that are counter lines (see the header): ls_dhdj set, not marked
// as a transfer sale's.
const QString kCounterLine = QStringLiteral("ls_dhdj is not null and coalesce(ls_dhbz,0)<>1");

QString checkQuantity(double qty) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(qty > kMoneyZero)) return QStringLiteral("数量必须大于0，请重新输入！");
    return CheckNumber(qty, LineQuantityField());
}

// The lines of a posted sale stay as posted: the counter works on unposted numbers only.
void requireWorking(const QString& billNo) {
    RequireWorkingBill(SalesBillKind(), billNo);
}

QString checkPrice(double price) {
    if (!(price > kMoneyZero)) return QStringLiteral("单价必须大于0，请重新输入！");
    return CheckNumber(price, LinePriceField());
}

// A working line's price, factor and quantity, from which its amounts are computed.
struct LineFigures {
    qint64 id = 0;
    double price = 0;
    // 1 is the full price, matching the value the query in linesOf puts in place of a missing
    // factor.
    double factor = 1;
    double qty = 0;
};

// The lines of the number, or only the line lineId when it is not 0, in line order.
QList<LineFigures> linesOf(const QString& billNo, qint64 lineId = 0) {
    // The rows are gathered into a list and the query is finished before returning, so callers can
    // update the same table while they loop.
    QList<LineFigures> lines;
    // lineId is bound twice: as 0 it makes the first half of the condition true for each row,
    // otherwise the second half picks the one line. The bill number applies in both cases, so an
    // id from another bill finds nothing.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id,coalesce(ls_dj,0),coalesce(ls_dzl,1),coalesce(ls_sl,0) from "
                       "jxc_lsxssp where gl_djh=? and (?=0 or id=?) order by id"),
        {billNo, lineId, lineId});
    while (q.next())
        lines.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(),
                      q.value(3).toDouble()});
    q.finish();
    return lines;
}

// Writes the line's figures with the amounts they give; ls_zhje stays as added.
void writeLine(const LineFigures& line) {
    // The amounts are derived here and not taken from the caller; changing a figure without this
    // step would leave ls_dhdj and ls_zje out of date, and CounterTotal sums ls_zje.
    const CounterLineMoney m = CounterLineAmounts(line.price, line.factor, line.qty);
    ExecSql(QStringLiteral("update jxc_lsxssp set ls_dj=?,ls_dzl=?,ls_sl=?,ls_dhdj=?,ls_zje=? "
                           "where id=?"),
            {line.price, line.factor, line.qty, m.net, m.amount, line.id});
}

}  // namespace

// The order matters: CounterSettableKeyFunctions cuts off the first three names by position, so a
// new settable function has to be placed after them.
const QStringList& CounterKeyFunctions() {
    static const QStringList names = {
        QStringLiteral("F5付款"), QStringLiteral("F2会员"),       QStringLiteral("F7修改单价"),
        QStringLiteral("付款"),   QStringLiteral("数量"),         QStringLiteral("钱箱"),
        QStringLiteral("挂单"),   QStringLiteral("解挂"),         QStringLiteral("删除"),
        QStringLiteral("全清"),   QStringLiteral("已选商品数量"), QStringLiteral("锁机")};
    return names;
}

const QStringList& CounterSettableKeyFunctions() {
    // Leaves nine of the twelve names, from "付款" to "锁机".
    static const QStringList names = CounterKeyFunctions().mid(3);
    return names;
}

int CounterKeyCode(const QString& functionName) {
    // With several rows for one function the lowest id wins. A value that is empty or no number
    // gives 0.
    return GetFirstValue(QStringLiteral("select gn_jz from jxc_gnb where gn_name=? order by id"),
                         {functionName})
        .toInt();
}

QString DrawCounterBillNo() {
    // The number drawing counts headers, pending and parked rows; drawn over the line
    // table as well it also passes numbers under which working lines stand.
    const QString byHeaders =
        GetNextBillNo(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"));
    const QString byLines =
        GetNextBillNo(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("XS"));
    // Compared as text, which picks the higher number as long as both have the same prefix and
    // length.
    return std::max(byHeaders, byLines);
}

// Moves counter lines whose number has neither a header in jxc_lsxsd nor a row in jxc_shdj to the
// parked sales and returns those numbers. Lines just written by AddCounterLine can meet the same
// condition, so this has to run before a sale is begun, not during one.
QStringList ParkStrayCounterLines() {
    Transaction tx;
    QStringList numbers;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select distinct l.gl_djh from jxc_lsxssp l where l.") + kCounterLine +
            QStringLiteral(" and l.gl_djh is not null and l.gl_djh<>'' "
                           "and not exists (select 1 from jxc_lsxsd h where h.gl_djh=l.gl_djh) "
                           "and not exists (select 1 from jxc_shdj s where s.gl_djh=l.gl_djh) "
                           "order by l.gl_djh"));
        while (q.next()) numbers << q.value(0).toString();
        // The numbers are collected and the read is ended before the loop below changes the table
        // it came from.
        q.finish();
    }
    for (const QString& no : numbers) {
        ExecSql(QStringLiteral("insert into jxc_lsxssptemp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                               "ls_zhje,a_name,ls_dhdj,ls_flag) select gl_djh,g_sn,ls_dj,ls_sl,"
                               "ls_zje,ls_dzl,ls_zhje,a_name,ls_dhdj,? from jxc_lsxssp where "
                               "gl_djh=? and ") +
                    kCounterLine + QStringLiteral(" order by id"),
                {kPosFlag, no});
        // Repeats the condition of the insert, so exactly the kind of rows that were copied is
        // removed and other lines under the number stay.
        ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=? and ") + kCounterLine, {no});
    }
    tx.commit();
    return numbers;
}

// Returns the statement and its parameters without running it. A barcode with several owners gives
// a refusal; a barcode found among the goods this warehouse can sell gives an exact search;
// anything else becomes a search by part of code, name or g_jm.
CounterSearch CounterGoodsSearch(const QString& text, const QString& ckSn) {
    if (const QList<BarcodeOwner> owners = BarcodeOwners(text); owners.size() > 1)
        return {{}, {}, BarcodeClashText(text, owners)};
    // Goods sold from a stock row of the warehouse only; with zero-stock sales off, or
    // first in, first out, only from stock above 0.
    QString where = QStringLiteral(
        " from jxc_goods a join jxc_kcsp b on b.g_sn=a.g_sn where a.g_sn<>'00000000' and "
        "coalesce(a.g_jy,0)=0 and b.ck_sn=?");
    if (!FlagOn(allowZeroStock) || costMethod == QLatin1String("1"))
        where += QStringLiteral(" and b.kc_sl>0");
    const QString select = QStringLiteral(
        "select distinct a.g_sn,a.g_name,a.gg_name,a.dw_name,a.color_name,a.g_jj,a.g_sj,a.g_jm");
    const QString order = QStringLiteral(" order by a.g_sn");
    const QString barcode = select + where + QStringLiteral(" and a.g_sptm=?") + order;
    // Probes with the same conditions as the final search. A barcode whose goods are disabled or
    // not in this warehouse therefore falls through to the text search, as does an empty text.
    if (!text.isEmpty() && !GetFirstValue(QStringLiteral("select 1") + where +
                                              QStringLiteral(" and a.g_sptm=? limit 1"),
                                          {ckSn, text})
                                .isEmpty())
        return {barcode, {ckSn, text}, {}};
    // "12" becomes "%12%". An empty text becomes "%%", which matches any value that is not null.
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    return {select + where +
                QStringLiteral(" and (a.g_sn like ? or a.g_name like ? or a.g_jm like ?)") + order,
            {ckSn, like, like, like},
            {}};
}

QStringList CounterFoundGoods(const QString& text, const QString& ckSn) {
    const CounterSearch s = CounterGoodsSearch(text, ckSn);
    QStringList codes;
    // A barcode clash looks like no hit here; the reason is available from CounterGoodsSearch
    // alone.
    if (!s.refusal.isEmpty()) return codes;
    QSqlQuery& q = OpenSelect(s.sql, s.params);
    while (q.next()) codes << q.value(0).toString();
    q.finish();
    return codes;
}

CounterLineMoney CounterLineAmounts(double price, double factor, double qty) {
    // The amount is rounded once from the full product, not from the rounded net price: 3.33 at
    // 0.8 gives a net price of 2.66, and ten pieces give 26.64, not 26.60.
    return {RoundShown(price * factor, 2), RoundShown(qty * price * factor, 2)};
}

// Takes the price from ProposedSalePrice, not from the caller. The checks come before the insert,
// so a refusal writes no line and leaves lineId untouched.
QString AddCounterLine(const QString& billNo, const QString& goodsSn, double qty, double factor,
                       qint64* lineId) {
    requireWorking(billNo);
    if (QString why = checkQuantity(qty); !why.isEmpty()) return why;
    if (QString why = DiscountFactorRefusal(factor); !why.isEmpty()) return why;
    const double price = ProposedSalePrice(goodsSn, salePriceMode);
    const CounterLineMoney m = CounterLineAmounts(price, factor, qty);
    if (QString why = CheckNumber(m.amount, {.name = QStringLiteral("金额")}); !why.isEmpty())
        return why;
    // The sale in progress is written line by line: under the cashier's name as stored now.
    if (FollowLoggedInOperator() == OperatorState::Gone) return OperatorGoneText();
    // m.amount goes into both ls_zje and ls_zhje; later changes rewrite the first and leave the
    // second. Setting ls_dhdj is what lets kCounterLine recognise the row.
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_dhdj,ls_sl,ls_zje,ls_dzl,"
                           "ls_zhje,a_name) values (?,?,?,?,?,?,?,?,?)"),
            {billNo, goodsSn, price, m.net, qty, m.amount, factor, m.amount, curAdminName});
    // The highest id under the number is the new line, provided nobody else adds lines to the same
    // number in between.
    if (lineId)
        *lineId =
            GetFirstValue(QStringLiteral("select max(id) from jxc_lsxssp where gl_djh=?"), {billNo})
                .toLongLong();
    return {};
}

// A lineId of 0 sets the quantity on all lines of the bill, since linesOf reads 0 as no filter. An
// id that is not on the bill changes nothing and still returns the empty text of success.
QString SetCounterLineQuantity(const QString& billNo, qint64 lineId, double qty) {
    requireWorking(billNo);
    if (QString why = checkQuantity(qty); !why.isEmpty()) return why;
    Transaction tx;
    for (LineFigures line : linesOf(billNo, lineId)) {
        line.qty = qty;
        writeLine(line);
    }
    tx.commit();
    return {};
}

// The line keeps its discount factor: a new price of 20 on a line at 0.9 gives a net price of 18.
// As with the quantity, a lineId of 0 means all lines.
QString SetCounterLinePrice(const QString& billNo, qint64 lineId, double price) {
    requireWorking(billNo);
    if (QString why = checkPrice(price); !why.isEmpty()) return why;
    Transaction tx;
    for (LineFigures line : linesOf(billNo, lineId)) {
        line.price = price;
        writeLine(line);
    }
    tx.commit();
    return {};
}

void DeleteCounterLine(const QString& billNo, qint64 lineId) {
    requireWorking(billNo);
    // The bill number in the condition keeps an id from another bill from being deleted.
    ExecSql(QStringLiteral("delete from jxc_lsxssp where id=? and gl_djh=?"), {lineId, billNo});
}

void DeleteCounterLines(const QString& billNo) {
    requireWorking(billNo);
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
}

// Sums the amounts already rounded per line, so the due agrees with the lines as stored. A bill
// without lines gives 0. The payment takes its due from here.
double CounterTotal(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select round(coalesce(sum(ls_zje),0),4) from jxc_lsxssp "
                                        "where gl_djh=?"),
                         {billNo})
        .toDouble();
}

// Leaves out lines with the code 00000000, which CounterTotal includes and CounterGoodsSearch does
// not offer.
double CounterGoodsTotal(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select round(coalesce(sum(ls_zje),0),4) from jxc_lsxssp "
                                        "where gl_djh=? and g_sn<>'00000000'"),
                         {billNo})
        .toDouble();
}

// Counts lines of any code; 0 is what makes parking and payment refuse an empty sale.
int CounterLineCount(const QString& billNo) {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_lsxssp where gl_djh=?"), {billNo})
        .toInt();
}

// Only the text of the query: the caller binds the bill number as its single parameter. The lines
// come in the order they were added.
QString CounterLinesSql() {
    return QStringLiteral(
        "select a.id,a.gl_djh,a.g_sn,a.ls_dj,a.ls_sl,a.ls_zje,a.ls_dzl,a.ls_zhje,a.ls_dhdj,"
        "a.a_name,b.g_name,b.gg_name,b.dw_name,b.g_jj from jxc_lsxssp a join jxc_goods b on "
        "a.g_sn=b.g_sn where a.gl_djh=? order by a.id");
}

bool FindCounterMember(const QString& cardNo, CounterMember* member) {
    // An empty or overlong number is answered without asking the database.
    if (cardNo.isEmpty() || cardNo.size() > kMemberCardLength) return false;
    QSqlQuery& q = OpenSelect(QStringLiteral("select hy_sn,hy_bh,hy_name,hy_jf,hl_name,hl_zk from "
                                             "jxc_hyxx where hy_bh=? order by id limit 1"),
                              {cardNo});
    const bool found = q.next();
    // Passing nullptr asks only whether the card exists. When nothing is found, the caller's
    // member keeps its former content.
    if (found && member) {
        member->sn = ValueText(q.value(0));
        member->cardNo = ValueText(q.value(1));
        member->name = ValueText(q.value(2));
        member->points = ValueText(q.value(3));
        member->className = ValueText(q.value(4));
        member->discount = ValueText(q.value(5));
    }
    q.finish();
    return found;
}

double CounterMemberFactor(const QString& discount) {
    bool ok = false;
    const double z = discount.toDouble(&ok);
    // "0.9" gives 0.9; an empty or unreadable discount gives 1, the full price. The range is not
    // judged here but by DiscountFactorRefusal when the lines are repriced.
    return ok ? z : 1;
}

// Sets one factor on all lines, replacing any they had. Since the amounts start from ls_dj,
// repricing does not compound: a price of 100 at 0.9 gives 90, and then at 0.8 gives 80, not 72.
void RepriceCounterLines(const QString& billNo, double factor) {
    if (QString why = DiscountFactorRefusal(factor); !why.isEmpty()) throw DbError(why);
    Transaction tx;
    requireWorking(billNo);
    for (LineFigures line : linesOf(billNo)) {
        line.factor = factor;
        writeLine(line);
    }
    tx.commit();
}

bool CounterSaleIsParked(const QString& billNo) {
    return RecordExists(QStringLiteral("jxc_lsxssptemp"), QStringLiteral("1"),
                        QStringLiteral("where gl_djh=?"), {billNo});
}

// The checks and the move share one transaction; a refusal returns before anything is written. A
// number already parked is refused first, because a second copy would merge with the first on
// resuming.
QString ParkCounterSale(const QString& billNo) {
    Transaction tx;
    if (CounterSaleIsParked(billNo)) return QStringLiteral("不允许重复挂单！");
    requireWorking(billNo);
    if (CounterLineCount(billNo) == 0) return QStringLiteral("单据中没有业务发生，不能保存！");
    // Copied in id order, so the parked rows keep the sequence of the lines.
    ExecSql(QStringLiteral("insert into jxc_lsxssptemp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,"
                           "ls_zhje,a_name,ls_dhdj,ls_flag) select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,"
                           "ls_dzl,ls_zhje,a_name,ls_dhdj,? from jxc_lsxssp where gl_djh=? "
                           "order by id"),
            {kPosFlag, billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {billNo});
    tx.commit();
    return {};
}

QList<ParkedCounterSale> ParkedCounterSales() {
    QList<ParkedCounterSale> sales;
    // Sorting by number first is required, as the loop starts a new entry whenever the number
    // differs from the last one. The left join keeps lines whose goods no longer exist, with an
    // empty name.
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select t.gl_djh,coalesce(g.g_name,'') from jxc_lsxssptemp t left join jxc_goods g on "
            "g.g_sn=t.g_sn where t.ls_flag=? order by t.gl_djh,t.id"),
        {kPosFlag});
    while (q.next()) {
        const QString no = q.value(0).toString();
        if (sales.isEmpty() || sales.last().billNo != no) sales.append({no, QString()});
        // Each name is preceded by a space, so goods A and B give " A B".
        sales.last().goodsNames += QLatin1Char(' ') + q.value(1).toString();
    }
    q.finish();
    return sales;
}

// The lines get new ids on the way back, so ids remembered from before parking no longer apply;
// the order is kept. A number without parked counter rows changes nothing and raises no objection.
void ResumeCounterSale(const QString& billNo) {
    Transaction tx;
    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name,ls_dhdj) select gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                           "a_name,ls_dhdj from jxc_lsxssptemp where ls_flag=? and gl_djh=? "
                           "order by id"),
            {kPosFlag, billNo});
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=? and gl_djh=?"),
            {kPosFlag, billNo});
    tx.commit();
}

void DeleteParkedCounterSale(const QString& billNo) {
    ExecSql(QStringLiteral("delete from jxc_lsxssptemp where ls_flag=? and gl_djh=?"),
            {kPosFlag, billNo});
}

int CounterFontSize() {
    const int size = GetFirstValue(QStringLiteral("select font_size from jxc_posfont")).toInt();
    // A missing, unreadable or non-positive size falls back to 14.
    return size > 0 ? size : 14;
}

void SaveCounterFontSize(int size) {
    // Replaces whatever is stored with a single row, which CounterFontSize relies on because it
    // reads without an order. The transaction keeps the old size if the insert fails.
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_posfont"));
    ExecSql(QStringLiteral("insert into jxc_posfont (font_size) values (?)"),
            {QString::number(size)});
    tx.commit();
}

}  // namespace jxc
