/*
 * Reads and writes the goods lines of a bill for every kind, building each statement from the
 * kind's BillKindSpec. Working lines and posted lines share one table, and a line counts as posted
 * once the header table has a row with its number; the deletes and the renumbering test this
 * inside their SQL. Single lines are added and edited through lineValues, which checks and rounds
 * them, while lines gathered in the scratch list are copied in bulk and the list is emptied in the
 * same transaction. Changes to pending lines live in jxc_shsp and end with a recomputation of the
 * pending bill's payable.
 */
#include "bill_lines_logic.h"

#include <QSqlQuery>

#include "bill_logic.h"
#include "globals.h"
#include "goods_barcode_logic.h"
#include "numbering.h"
#include "pending_logic.h"
#include "session_logic.h"

namespace jxc {

namespace {

// The condition that the line's bill (lineNoExpr: a placeholder or the line's number
// column) is not posted.
QString notPosted(const BillKindSpec& k, const QString& lineNoExpr) {
    // Inside the subquery an unqualified column is looked up in the header table first. Where both
    // tables use the same name, such as j_sn, the test would compare the header with itself, so a
    // column must come with its table name. A placeholder here needs the number bound once more by
    // the caller.
    return KindSql({QStringLiteral("not exists (select 1 from "), k.headerTable,
                    QStringLiteral(" h where h."), k.headerNo, QStringLiteral("="), lineNoExpr,
                    QStringLiteral(")")});
}

// A line's values as written: rounded to 4 decimals, amount = price x factor x quantity
// (factor 1 for a kind without one). Values beyond the rule for numbers are refused
// (DbError) before anything is written.
struct LineValues {
    double price, factor, qty, amount;
};
// The limits are tested on the raw input, then each value is rounded before the product is formed,
// so the stored amount agrees with the stored price and quantity. Price 1.23456 and quantity 100
// give 1.2346 and 123.46, not 123.456. For a kind without a factor the one passed in is ignored.
LineValues lineValues(const BillKindSpec& k, double price, double factor, double qty) {
    RequireLineValues(price, k.hasFactor() ? factor : 1.0, qty);
    LineValues v{RoundMoney(price), k.hasFactor() ? RoundMoney(factor) : 1.0, RoundMoney(qty), 0};
    v.amount = RoundMoney(v.price * v.factor * v.qty);
    return v;
}

// "price=?,qty=?,amount=?[,factor=?,net=?]" over the columns of working or pending lines,
// the values appended to params; the discounted amount is the amount.
QString setLineValues(const BillKindSpec& k, const QString& price, const QString& qty,
                      const QString& amount, const QString& factor, const QString& net,
                      const LineValues& v, Params* params) {
    // The order of the placeholders and of the appended values must stay the same: price,
    // quantity, amount, then factor and net. Callers append the values of their where clause
    // afterwards.
    QString set = KindSql(
        {price, QStringLiteral("=?,"), qty, QStringLiteral("=?,"), amount, QStringLiteral("=?")});
    *params << v.price << v.qty << v.amount;
    // Without a factor the two extra columns are left as they are, so a pending line of such a
    // kind keeps the zeros it was inserted with.
    if (k.hasFactor()) {
        set += KindSql(
            {QStringLiteral(","), factor, QStringLiteral("=?,"), net, QStringLiteral("=?")});
        *params << v.factor << v.amount;
    }
    return set;
}

// Expects the columns in the order goods, price, factor, quantity, whatever the kind. A null
// factor reads as 1, so the line counts as undiscounted, and found is set only when a row came
// back. The values are copied out before finish() releases the result.
EditedLine readLine(const BillKindSpec& k, const QString& statement, const Params& params) {
    EditedLine line;
    QSqlQuery& q = OpenSelect(statement, params);
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.price = q.value(1).toDouble();
        if (k.hasFactor()) line.factor = q.value(2).isNull() ? 1.0 : q.value(2).toDouble();
        line.qty = q.value(3).toDouble();
    }
    q.finish();
    return line;
}

}  // namespace

// Appends to params in the order in which the placeholders appear: warehouse, supplier, class. A
// null classSn means no class filter, whereas a pointer to an empty text does filter, on an empty
// class.
QString GoodsPickerSql(const BillKindSpec& k, const GoodsPickerFilter& o, const QString* classSn,
                       Params* params) {
    // Both forms deliver the stock under the name kc_sl, so the list can read one column. With
    // warehouseOnly it is that warehouse's stock, and goods without a row there drop out;
    // otherwise it is g_kc from the goods table.
    QString s = o.warehouseOnly
                    ? QStringLiteral(
                          "select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where "
                          "a.g_sn=b.g_sn and b.ck_sn=? and ")
                    : QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a where ");
    if (o.warehouseOnly) params->append(o.ckSn);
    s += QStringLiteral("a.g_jy=0 and a.g_sn<>'00000000'");
    if (o.supplierOnly) {
        s += QStringLiteral(" and a.ghs_sn=?");
        params->append(o.ghsSn);
    }
    if (classSn) {
        s += QStringLiteral(" and a.gc_sn=?");
        params->append(*classSn);
    }
    // The most used goods come first by the kind's own counter, and the id settles ties so that
    // equal counters keep a steady order.
    s += o.byFrequency
             ? KindSql({QStringLiteral(" order by a."), k.goodsCount, QStringLiteral(" desc,a.id")})
             : QStringLiteral(" order by a.g_sn");
    return s;
}

// Sums the stored line amounts without the kDiscountGoodsSn row. A bill without lines gives 0
// through coalesce, not null.
double BillLinesAmount(const BillKindSpec& k, const QString& billNo) {
    return GetFirstValue(
               KindSql({QStringLiteral("select coalesce(sum("), k.lineAmount,
                        QStringLiteral("),0) from "), k.lineTable, QStringLiteral(" where "),
                        k.lineNo, QStringLiteral("=? and g_sn<>?")}),
               {billNo, kDiscountGoodsSn})
        .toDouble();
}

// Counts under the same join and the same exclusion as ReadGoodsLines, so the number matches the
// rows that function returns.
int BillLineCount(const BillKindSpec& k, const QString& billNo) {
    return GetFirstValue(KindSql({QStringLiteral("select count(*) from "), k.lineTable,
                                  QStringLiteral(" l join jxc_goods g on g.g_sn=l.g_sn where l."),
                                  k.lineNo, QStringLiteral("=? and l.g_sn<>?")}),
                         {billNo, kDiscountGoodsSn})
        .toInt();
}

// The header row alone decides. A found row yields "1" and no row an empty value, so the lines
// need not be looked at.
bool BillPosted(const BillKindSpec& k, const QString& billNo) {
    return !GetFirstValue(
                KindSql({QStringLiteral("select 1 from "), k.headerTable, QStringLiteral(" where "),
                         k.headerNo, QStringLiteral("=? limit 1")}),
                {billNo})
                .isEmpty();
}

// Call it inside the transaction that makes the change, as AddBillBarcodeLine does, so that the
// exception leaves before anything is written or committed.
void RequireWorkingBill(const BillKindSpec& k, const QString& billNo) {
    if (BillPosted(k, billNo))
        throw DbError(QStringLiteral("单据 ") + billNo + QStringLiteral(" 已经保存过，不能修改！"));
}

QString GoodsCountText(int lineCount) {
    return QStringLiteral("，共") + QString::number(lineCount) + QStringLiteral("种商品");
}

// --- working lines ------------------------------------------------------------------

QString RenumberBill(const BillKindSpec& k, const QString& oldBillNo, const QString& newDate) {
    // Drawing the number, clearing it and moving the lines belong to one transaction; a failure
    // halfway must not leave the bill's lines split or lost.
    Transaction tx;
    const QString newNo = GetNextBillNoForDate(k.headerTable, k.headerNo, k.prefix, newDate);
    // When the date still gives the same number there is nothing to move, and without this test
    // the delete below would remove the bill's own lines. The delete must also stay ahead of the
    // update, or it would take the lines just moved.
    if (newNo != oldBillNo) {
        // Working lines reserve no number: lines already under the new one were left by a
        // bill that was never saved and do not belong to this one.
        DeleteBillWorkingLines(k, newNo);
        // The old number is bound twice, once for the lines and once for the test that it is not
        // posted. Lines of a posted bill therefore keep their number.
        ExecSql(KindSql({QStringLiteral("update "), k.lineTable, QStringLiteral(" set "), k.lineNo,
                         QStringLiteral("=? where "), k.lineNo, QStringLiteral("=? and "),
                         notPosted(k, QStringLiteral("?"))}),
                {newNo, oldBillNo, oldBillNo});
    }
    tx.commit();
    return newNo;
}

// For a posted number this deletes nothing and raises no error. The number is bound twice, for the
// lines and for the header test.
void DeleteBillWorkingLines(const BillKindSpec& k, const QString& billNo) {
    // The lines of a posted bill share the table: they are never working lines.
    ExecSql(KindSql({QStringLiteral("delete from "), k.lineTable, QStringLiteral(" where "),
                     k.lineNo, QStringLiteral("=? and "), notPosted(k, QStringLiteral("?"))}),
            {billNo, billNo});
}

// Only the line id is known here, so the header test takes the number from the row itself,
// qualified with the table name as notPosted needs. A line of a posted bill stays, without an
// error.
void DeleteBillWorkingLine(const BillKindSpec& k, qint64 lineId) {
    ExecSql(
        KindSql({QStringLiteral("delete from "), k.lineTable, QStringLiteral(" where id=? and "),
                 notPosted(k, k.lineTable + QLatin1Char('.') + k.lineNo)}),
        {lineId});
}

// Returns the id of the new row. It does not ask whether billNo is posted: the caller settles that
// first, by RequireWorkingBill or by drawing a fresh number. Values out of range throw in
// lineValues before the insert.
qint64 AddBillLine(const BillKindSpec& k, const QString& billNo, const QString& goodsSn,
                   double price, double factor, double qty) {
    const LineValues v = lineValues(k, price, factor, qty);
    // The line is written outside a posting's transaction: his name as stored now.
    RequireLoggedInOperator();
    // curAdminName is copied into the parameters at this point, so the operator check has to stay
    // above. The order follows the column list below; factor and net are appended to all three
    // lists together.
    Params params{billNo, v.price, v.qty, v.amount, goodsSn, curAdminName};
    QString columns =
        KindSql({k.lineNo, QStringLiteral(","), k.linePrice, QStringLiteral(","), k.lineQty,
                 QStringLiteral(","), k.lineAmount, QStringLiteral(",g_sn,a_name")});
    QString values = QStringLiteral("?,?,?,?,?,?");
    if (k.hasFactor()) {
        columns += KindSql({QStringLiteral(","), k.lineFactor, QStringLiteral(","), k.lineNet});
        values += QStringLiteral(",?,?");
        params << v.factor << v.amount;
    }
    // The insert runs on a query object kept at hand because lastInsertId() must be read from the
    // query that inserted, and before finish().
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              KindSql({QStringLiteral("insert into "), k.lineTable, QStringLiteral(" ("), columns,
                       QStringLiteral(") values ("), values, QStringLiteral(")")}),
              params);
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

// Nothing reserves the number except the line itself, and the next number is drawn from the header
// table. The caller has to keep the returned number, as heldBillNo does, or the bill that next
// draws it may clear the line as a leftover.
QString AddBillLineUnderNextNo(const BillKindSpec& k, const QString& goodsSn, double price,
                               double factor, double qty) {
    Transaction tx;
    const QString billNo = GetNextBillNo(k.headerTable, k.headerNo, k.prefix);
    AddBillLine(k, billNo, goodsSn, price, factor, qty);
    tx.commit();
    return billNo;
}

// A blank or unknown barcode returns 0 and writes nothing, while a posted bill throws. Each scan
// adds a line of its own with quantity 1 and factor 1, even if the goods are already on the bill.
// priceOf is asked only after the posted test has passed.
qint64 AddBillBarcodeLine(const BillKindSpec& k, const QString& billNo, const QString& barcode,
                          const std::function<double(const QString& goodsSn)>& priceOf) {
    const QString code = barcode.trimmed();
    if (code.isEmpty()) return 0;
    const QString goodsSn = GoodsOfBarcode(code);
    if (goodsSn.isEmpty()) return 0;
    Transaction tx;
    RequireWorkingBill(k, billNo);
    const qint64 id = AddBillLine(k, billNo, goodsSn, priceOf(goodsSn), 1, 1);
    tx.commit();
    return id;
}

// Both id and number must match, so a line of another bill comes back as not found. The literal 1
// stands in for a missing factor column and keeps the quantity in the fourth place, where readLine
// looks for it.
EditedLine ReadWorkingBillLine(const BillKindSpec& k, const QString& billNo, qint64 lineId) {
    const QString factor = k.hasFactor() ? k.lineFactor : QStringLiteral("1");
    return readLine(
        k,
        KindSql({QStringLiteral("select g_sn,"), k.linePrice, QStringLiteral(","), factor,
                 QStringLiteral(","), k.lineQty, QStringLiteral(" from "), k.lineTable,
                 QStringLiteral(" where id=? and "), k.lineNo, QStringLiteral("=?")}),
        {lineId, billNo});
}

// Pending lines of all kinds share one table with fixed columns. A kind without a factor has 0 in
// sh_dzl, which readLine skips rather than taking it as the factor.
EditedLine ReadPendingBillLine(const BillKindSpec& k, const QString& pendingBillNo, qint64 lineId) {
    return readLine(
        k, QStringLiteral("select g_sn,sh_dj,sh_dzl,sh_sl from jxc_shsp where id=? and gl_djh=?"),
        {lineId, pendingBillNo});
}

// Returns false when no row has both this id and this number, for instance because the line was
// deleted meanwhile. The id and number are appended after the set values, since their placeholders
// come last.
bool UpdateWorkingBillLine(const BillKindSpec& k, const QString& billNo, qint64 lineId,
                           double price, double factor, double qty) {
    Params params;
    const QString set = setLineValues(k, k.linePrice, k.lineQty, k.lineAmount, k.lineFactor,
                                      k.lineNet, lineValues(k, price, factor, qty), &params);
    params << lineId << billNo;
    return ExecSql(KindSql({QStringLiteral("update "), k.lineTable, QStringLiteral(" set "), set,
                            QStringLiteral(" where id=? and "), k.lineNo, QStringLiteral("=?")}),
                   params) > 0;
}

// The line and the bill's payable change in one transaction, so the payable cannot lag behind its
// lines. If no row matches, it returns false before the recomputation and without a commit.
bool UpdatePendingBillLine(const BillKindSpec& k, const QString& pendingBillNo, qint64 lineId,
                           double price, double factor, double qty) {
    Params params;
    const QString set =
        setLineValues(k, QStringLiteral("sh_dj"), QStringLiteral("sh_sl"), QStringLiteral("sh_zje"),
                      QStringLiteral("sh_dzl"), QStringLiteral("sh_zhje"),
                      lineValues(k, price, factor, qty), &params);
    params << lineId << pendingBillNo;
    Transaction tx;
    const int n = ExecSql(KindSql({QStringLiteral("update jxc_shsp set "), set,
                                   QStringLiteral(" where id=? and gl_djh=?")}),
                          params);
    if (n == 0) return false;
    RecomputePendingPayable(pendingBillNo);
    tx.commit();
    return true;
}

// The join with the header keeps posted lines only, since working lines have no header row. The
// statement takes one value, the goods number, and lists the newest line first, with the bill date
// ahead of the line's own columns.
QString BillLineHistorySql(const BillKindSpec& k) {
    return KindSql({QStringLiteral("select b."), k.headerDate, QStringLiteral(",a.* from "),
                    k.lineTable, QStringLiteral(" a,"), k.headerTable,
                    QStringLiteral(" b where a."), k.lineNo, QStringLiteral("=b."), k.headerNo,
                    QStringLiteral(" and a.g_sn=? order by a.id desc")});
}

// --- the scratch list onto a bill ------------------------------------------------------

QString ScratchToLinesSql(const BillKindSpec& k, ScratchCopy copy) {
    // TakenBack turns quantity and amounts negative but leaves the price: 3 at 20 becomes price
    // 20, quantity -3, amount -60. Import takes the operator as a second bound value after the
    // bill number; the other copies take the name stored with each scratch line.
    const QString sign = copy == ScratchCopy::TakenBack ? QStringLiteral("-") : QString();
    const QString op = copy == ScratchCopy::Import ? QStringLiteral("?") : QStringLiteral("a_name");
    QString columns =
        KindSql({k.lineNo, QStringLiteral(","), k.linePrice, QStringLiteral(","), k.lineQty,
                 QStringLiteral(","), k.lineAmount, QStringLiteral(",g_sn,a_name")});
    QString values = KindSql({QStringLiteral("?,ts_dj,"), sign, QStringLiteral("ts_sl,"), sign,
                              QStringLiteral("ts_zje,g_sn,"), op});
    if (k.hasFactor()) {
        columns += KindSql({QStringLiteral(","), k.lineFactor, QStringLiteral(","), k.lineNet});
        values += KindSql({QStringLiteral(",ts_dzl,"), sign, QStringLiteral("ts_zje")});
    }
    return KindSql({QStringLiteral("insert into "), k.lineTable, QStringLiteral(" ("), columns,
                    QStringLiteral(") select "), values, QStringLiteral(" from jxc_tempspxf")});
}

// Binds the bill number only, so copy must not be Import, whose statement has a second
// placeholder. Inserting in id order keeps the lines as they were entered, because readers sort by
// id. Emptying the list in the same transaction prevents a second copy of the same lines. An empty
// list returns 0.
int ScratchToBill(const BillKindSpec& k, const QString& billNo, ScratchCopy copy) {
    Transaction tx;
    const int n = ExecSql(ScratchToLinesSql(k, copy) + QStringLiteral(" order by id"), {billNo});
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
    tx.commit();
    return n;
}

// A kind without a factor stores 0 for both factor and net amount. The payable is recomputed after
// the insert and before the commit, so the new lines are counted and both become visible together.
int ScratchToPendingBill(const BillKindSpec& k, const QString& pendingBillNo) {
    Transaction tx;
    const QString factor = k.hasFactor() ? QStringLiteral("ts_dzl,ts_zje") : QStringLiteral("0,0");
    const int n =
        ExecSql(KindSql({QStringLiteral("insert into jxc_shsp (gl_djh,sh_dj,sh_sl,sh_zje,"
                                        "g_sn,a_name,sh_dzl,sh_zhje) select ?,ts_dj,ts_sl,"
                                        "ts_zje,g_sn,a_name,"),
                         factor, QStringLiteral(" from jxc_tempspxf order by id")}),
                {pendingBillNo});
    ExecSql(QStringLiteral("delete from jxc_tempspxf"));
    RecomputePendingPayable(pendingBillNo);
    tx.commit();
    return n;
}

// --- what a posting reads ---------------------------------------------------------------

std::vector<PostedLine> ReadGoodsLines(const BillKindSpec& k, const QString& billNo) {
    // Takes the goods name from the goods table as it is now and leaves out the kDiscountGoodsSn
    // row. The lines come in the order they were added.
    std::vector<PostedLine> lines;
    QSqlQuery& q = OpenSelect(
        KindSql({QStringLiteral("select l.g_sn,g.g_name,l."), k.linePrice, QStringLiteral(",l."),
                 k.lineQty, QStringLiteral(",l."), k.lineAmount, QStringLiteral(" from "),
                 k.lineTable, QStringLiteral(" l join jxc_goods g on g.g_sn=l.g_sn where l."),
                 k.lineNo, QStringLiteral("=? and l.g_sn<>? order by l.id")}),
        {billNo, kDiscountGoodsSn});
    // The braces fill PostedLine by position, so the select list must keep the order goods number,
    // name, price, quantity, amount.
    while (q.next())
        lines.push_back({ValueText(q.value(0)), ValueText(q.value(1)), q.value(2).toDouble(),
                         q.value(3).toDouble(), q.value(4).toDouble()});
    q.finish();
    return lines;
}

}  // namespace jxc
