/*
 * Checks the numbers of picked bill lines and keeps the lines in the scratch table jxc_tempspxf.
 * Text from a dialog goes through the Check functions, which return a refusal text or, when that
 * is empty, hand back the number. The add and update functions test the numbers again through
 * RequireLineValues, so a caller that skipped the dialog checks still meets the bounds, then round
 * and store them. Neither the list nor the count filters by operator or bill.
 */
#include "line_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "session_logic.h"

namespace jxc {

namespace {

NumberField lineField(const char* name, NumberKind kind) {
    NumberField f;
    f.name = QString::fromUtf8(name);
    f.kind = kind;
    f.style = NumberStyle::Money;
    f.notNumberText = f.name + QStringLiteral("必须是数字！");
    return f;
}

}  // namespace

const NumberField& LineQuantityField() {
    static const NumberField f = lineField("数量", NumberKind::Quantity);
    return f;
}

const NumberField& LinePriceField() {
    static const NumberField f = lineField("单价", NumberKind::Amount);
    return f;
}

const NumberField& DiscountFactorField() {
    // The factor keeps the amount bound but swaps the generated not-a-number text for kBadFactor,
    // the text its zero and negative cases use too.
    static const NumberField f = [] {
        NumberField d = lineField("打折率", NumberKind::Amount);
        d.notNumberText = kBadFactor;
        return d;
    }();
    return f;
}

// The join drops a row whose goods number is not in jxc_goods, and ts_dzl>0 drops rows with an
// empty or zero factor. g_sj is the discounted unit price: 80 at factor 0.9 gives 72.
QString ScratchListSql() {
    return QStringLiteral(
        "select b.g_name,b.dw_name,a.*,a.ts_dj*a.ts_dzl as g_sj from jxc_tempspxf a,"
        "jxc_goods b where a.ts_dzl>0 and a.g_sn=b.g_sn order by a.id desc");
}

qint64 AddScratchLine(const QString& goodsSn, double price, double qty) {
    return AddScratchLine(goodsSn, price, 1, qty);
}

qint64 AddScratchLine(const QString& goodsSn, double price, double factor, double qty) {
    RequireLineValues(price, factor, qty);
    // Rounding comes before the product so that the amount agrees with the stored columns: 12.5 x
    // 0.8 x 3 is stored as 30.
    price = RoundMoney(price);
    factor = RoundMoney(factor);
    qty = RoundMoney(qty);
    // Written outside a posting's transaction: the operator's name as stored now.
    RequireLoggedInOperator();
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                             "values (?,?,?,?,?,?)"),
              {goodsSn, price, qty, RoundMoney(price * factor * qty), factor, curAdminName});
    // The id is read before finish() ends the query that produced it.
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

// Leaves ts_dzl alone and computes the amount at factor 1, so it fits rows stored without a
// discount: 20 x 3 gives 60.
void UpdateScratchLine(qint64 id, double price, double qty) {
    RequireLineValues(price, 1, qty);
    price = RoundMoney(price);
    qty = RoundMoney(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=? where id=?"),
            {price, qty, RoundMoney(price * qty), id});
}

void UpdateScratchLine(qint64 id, double price, double factor, double qty) {
    RequireLineValues(price, factor, qty);
    price = RoundMoney(price);
    factor = RoundMoney(factor);
    qty = RoundMoney(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=?,ts_dzl=? where id=?"),
            {price, qty, RoundMoney(price * factor * qty), factor, id});
}

void DeleteScratchLine(qint64 id) {
    ExecSql(QStringLiteral("delete from jxc_tempspxf where id=?"), {id});
}

int ScratchLineCount() {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_tempspxf")).toInt();
}

EditedLine ReadScratchLine(qint64 id) {
    EditedLine line;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select g_sn,ts_dj,ts_dzl,ts_sl from jxc_tempspxf where id=?"), {id});
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.price = q.value(1).toDouble();
        line.factor = q.value(2).isNull() ? 1.0 : q.value(2).toDouble();
        line.qty = q.value(3).toDouble();
    }
    q.finish();
    return line;
}

QString CheckLineQuantity(const QString& text, double* qty) {
    if (text.trimmed().isEmpty()) return QStringLiteral("请输入数量！");
    const NumberField& field = LineQuantityField();
    double v = 0;
    if (!ReadNumber(text, field.style, &v)) return field.notNumberMessage();
    // Rounding first lets the tests below see the value that would be stored: 0.00001 becomes 0 at
    // 4 decimals and is refused as zero.
    v = RoundMoney(v);
    if (v == 0) return QStringLiteral("数量不能为0！");
    if (v < 0) return QStringLiteral("数量不能为负数！");
    if (QString refusal = CheckNumber(v, field); !refusal.isEmpty()) return refusal;
    *qty = v;
    return {};
}

QString CheckLinePrice(const QString& text, double* price) {
    if (text.trimmed().isEmpty()) return QStringLiteral("请输入单价！");
    return ParseNumber(text, LinePriceField(), price);
}

QString CheckDiscountFactor(const QString& text, double* factor) {
    // Only a plain number: no currency sign or separators in a factor.
    double v = 0;
    if (!ReadNumber(text, NumberStyle::Plain, &v)) return kBadFactor;
    if (QString refusal = DiscountFactorRefusal(v); !refusal.isEmpty()) return refusal;
    *factor = RoundMoney(v);
    return {};
}

QString DiscountFactorRefusal(double factor) {
    // The sign test precedes the range test, so -10^12 gets kBadFactor and not the range text. NaN
    // and infinity skip it and are left to CheckNumber.
    if (std::isfinite(factor) && RoundMoney(factor) <= 0) return kBadFactor;
    return CheckNumber(factor, DiscountFactorField());
}

QString CheckLineEntry(const QString& priceText, const QString& qtyText, double factor,
                       double* price, double* qty) {
    // Locals keep *price and *qty unchanged when any check refuses.
    double p = 0, q = 0;
    QString refusal = CheckLineQuantity(qtyText, &q);
    if (refusal.isEmpty()) refusal = CheckLinePrice(priceText, &p);
    // Values can pass alone while their product does not: price 10^9 and quantity 1000 are within
    // bounds, but 10^12 exceeds the amount bound of 10^11.
    if (refusal.isEmpty()) refusal = CheckLineAmount(p, factor, q);
    if (!refusal.isEmpty()) return refusal;
    *price = p;
    *qty = q;
    return {};
}

QString LineValuesRefusal(double price, double factor, double qty) {
    if (QString r = CheckNumber(price, LinePriceField()); !r.isEmpty()) return r;
    if (QString r = CheckNumber(qty, LineQuantityField()); !r.isEmpty()) return r;
    if (QString r = CheckNumber(factor, DiscountFactorField()); !r.isEmpty()) return r;
    return CheckLineAmount(price, factor, qty);
}

// The writers call this before their first statement, so a throw leaves the table as it was.
void RequireLineValues(double price, double factor, double qty) {
    if (QString refusal = LineValuesRefusal(price, factor, qty); !refusal.isEmpty())
        throw DbError(refusal);
}

LineGoods ReadLineGoods(const QString& goodsSn) {
    LineGoods g;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,g_name,gg_name,dw_name,color_name,"
                                             "g_sccs,g_bz,g_kc,g_scjj from jxc_goods where "
                                             "g_sn=?"),
                              {goodsSn});
    // The value indexes follow the order of the select list; change both together.
    if (q.next()) {
        g.found = true;
        g.sn = ValueText(q.value(0));
        g.name = ValueText(q.value(1));
        g.model = ValueText(q.value(2));
        g.unit = ValueText(q.value(3));
        g.colour = ValueText(q.value(4));
        g.maker = ValueText(q.value(5));
        g.note = ValueText(q.value(6));
        g.stock = q.value(7).toDouble();
        g.lastPrice = q.value(8).toDouble();
    }
    q.finish();
    return g;
}

}  // namespace jxc
