/*
 * Supplies the SQL texts, checks and writes behind the goods windows. A GoodsInput first goes
 * through CheckNewGoods or CheckModifiedGoods, which return a refusal text to show, and then
 * through SaveNewGoods or SaveModifiedGoods, which test the numbers and the barcode again and
 * throw DbError instead. Saves and deletions that depend on a check run in a Transaction and count
 * once commit() is reached. Functions that return SQL with placeholders also fill a Params list,
 * whose order must match the question marks. Goods are addressed in two ways: by row id for
 * reading and changing, and by the code g_sn for stock, prices and references.
 */
#include "spxxgl_logic.h"

#include <QDate>

#include "datamodule.h"
#include "globals.h"
#include "goods_barcode_logic.h"
#include "lookups.h"
#include "posting.h"
#include "settings.h"
#include "shortcode.h"

namespace jxc {

QString GoodsListSql(bool showBarred) {
    return showBarred ? QStringLiteral(
                            "select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b "
                            "where a.gc_sn=b.gc_sn order by a.id")
                      : QStringLiteral(
                            "select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b "
                            "where a.gc_sn=b.gc_sn and a.g_jy=0 order by a.id");
}

// The result is held under the name Q_Goods, so each call replaces the list statement that query
// ran before.
void OpenGoodsList(bool showBarred) {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods"), GoodsListSql(showBarred));
}

// The record must contain gc_name besides the columns of jxc_goods, so the statement behind it has
// to join the class table. NULL numbers arrive as 0 through the QVariant conversions.
GoodsRecord GoodsRecord::FromRecord(const QSqlRecord& r) {
    GoodsRecord s;
    s.sn = ValueText(r.value(QStringLiteral("g_sn")));
    s.name = ValueText(r.value(QStringLiteral("g_name")));
    s.jm = ValueText(r.value(QStringLiteral("g_jm")));
    s.gcCid = r.value(QStringLiteral("gc_cid")).toLongLong();
    s.gcSn = ValueText(r.value(QStringLiteral("gc_sn")));
    s.gcName = ValueText(r.value(QStringLiteral("gc_name")));
    s.barcode = ValueText(r.value(QStringLiteral("g_sptm")));
    s.spec = ValueText(r.value(QStringLiteral("gg_name")));
    s.unit = ValueText(r.value(QStringLiteral("dw_name")));
    s.colour = ValueText(r.value(QStringLiteral("color_name")));
    s.maker = ValueText(r.value(QStringLiteral("g_sccs")));
    s.note = ValueText(r.value(QStringLiteral("g_bz")));
    s.minStock = r.value(QStringLiteral("g_zdkc")).toInt();
    s.purchasePrice = r.value(QStringLiteral("g_jj")).toDouble();
    s.salePrice = r.value(QStringLiteral("g_sj")).toDouble();
    s.stock = r.value(QStringLiteral("g_kc")).toDouble();
    return s;
}

// The field is a function-local static, built on the first call and alive until the program ends.
// checkGoodsNumbers keeps pointers to such fields, so these functions must go on returning a
// reference to a lasting object.
const NumberField& GoodsPurchasePriceField() {
    static const NumberField f{.name = QStringLiteral("预设进价"), .emptyIsZero = true};
    return f;
}

const NumberField& GoodsSalePriceField() {
    static const NumberField f{.name = QStringLiteral("预设售价"), .emptyIsZero = true};
    return f;
}

const NumberField& GoodsOpeningQtyField() {
    static const NumberField f{
        .name = QStringLiteral("期初数量"), .kind = NumberKind::Quantity, .emptyIsZero = true};
    return f;
}

const NumberField& GoodsNamedPriceField() {
    static const NumberField f{.name = QStringLiteral("价格"), .emptyIsZero = true};
    return f;
}

namespace {

// The prices, and with the opening stock its quantity and value, under the rule.
QString checkGoodsNumbers(const GoodsInput& in, bool withOpening) {
    // Each value is paired with the address of its rule, and the first refusal ends the test. With
    // both prices wrong, the text returned is the one for the purchase price.
    for (const auto& [value, field] : {std::pair{in.purchasePrice, &GoodsPurchasePriceField()},
                                       std::pair{in.salePrice, &GoodsSalePriceField()}})
        if (QString r = CheckNumber(value, *field); !r.isEmpty()) return r;
    // A change to an existing item stops here, since SaveModifiedGoods writes no opening quantity.
    if (!withOpening) return {};
    if (QString r = CheckNumber(in.openingQty, GoodsOpeningQtyField()); !r.isEmpty()) return r;
    // The product is tested separately because a price and a quantity can each be within their
    // rule while their amount is not.
    return CheckLineAmount(in.purchasePrice, 1, in.openingQty, QStringLiteral("期初库存金额"));
}

// Both readers share this step and differ in their join. The row is copied into out before
// finish() ends the query, so the caller holds plain values and no open result.
std::optional<GoodsRecord> readGoodsRow(const QString& sql, qint64 id) {
    QSqlQuery& q = OpenSelect(sql, {id});
    std::optional<GoodsRecord> out;
    if (q.next()) out = GoodsRecord::FromRecord(q.record());
    q.finish();
    return out;
}

}  // namespace

// The left join keeps a goods row whose class no longer exists, with gc_name NULL. ReadListedGoods
// uses an inner join and returns nothing for the same row.
std::optional<GoodsRecord> ReadGoods(qint64 id) {
    return readGoodsRow(QStringLiteral("select a.*,b.gc_name from jxc_goods a left join "
                                       "jxc_goodsclass b on a.gc_sn=b.gc_sn where a.id=?"),
                        id);
}

std::optional<GoodsRecord> ReadListedGoods(qint64 id) {
    return readGoodsRow(QStringLiteral("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b "
                                       "where a.gc_sn=b.gc_sn and a.id=?"),
                        id);
}

QString GoodsCopyListSql() {
    return QStringLiteral(
        "select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b where "
        "a.g_sn<>'00000000' and a.g_jy=0 and a.gc_sn=b.gc_sn order by a.id");
}

// The prefix match relies on a class code beginning with the code of its parent: "01" becomes
// "01%" and finds goods in "01" as well as in "0102". An empty classSn becomes "%" and takes in
// goods of every class.
QStringList GoodsNamesInClass(const QString& classSn) {
    QStringList names;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select distinct g_name from jxc_goods where g_sn<>'00000000' and "
                       "g_jy=0 and gc_sn like ?"),
        {QString(classSn % QStringLiteral("%"))});
    while (q.next()) names << ValueText(q.value(0));
    q.finish();
    return names;
}

QString SavedGoodsSql() {
    return QStringLiteral("select * from jxc_goodstmp order by id desc");
}

void ClearSavedGoodsList() {
    ExecSql(QStringLiteral("delete from jxc_goodstmp"));
}

// The company name is bound as a column of the result, so each label row carries it. Its
// placeholder stands before the one for the id, hence the order company, goodsId in params.
QString GoodsLabelSql(const QString& company, qint64 goodsId, Params* params) {
    *params = {company, goodsId};
    return QStringLiteral(
        "select a.*,b.gc_name,? as company from jxc_goods a,jxc_goodsclass b where "
        "a.gc_sn=b.gc_sn and a.id=?");
}

QString AllGoodsLabelsSql(const QString& company, Params* params) {
    *params = {company};
    return QStringLiteral(
        "select a.*,b.gc_name,? as company from jxc_goods a,jxc_goodsclass b where "
        "a.gc_sn=b.gc_sn order by a.id");
}

// A new table that stores g_sn and should block deletion has to be added here, because
// GoodsReferencedIn searches no others. The order decides which table is reported first.
const QStringList& GoodsReferenceTables() {
    static const QStringList tables = {
        // purchase, pending, sales, parked, return and counter lines
        QStringLiteral("jxc_jhsp"), QStringLiteral("jxc_thsp"), QStringLiteral("jxc_shsp"),
        QStringLiteral("jxc_lsxssp"), QStringLiteral("jxc_lsxssptemp"),
        QStringLiteral("jxc_xsthsp"), QStringLiteral("jxc_posxssp"),
        // movements and the movement journal
        QStringLiteral("jxc_goodslist"), QStringLiteral("jxc_tempspbd"),
        // stock bills: transfers, loss, overflow, split, bundle, stocktaking, buy lists
        QStringLiteral("jxc_dbsp"), QStringLiteral("jxc_bssp"), QStringLiteral("jxc_bysp"),
        QStringLiteral("jxc_cfd"), QStringLiteral("jxc_cfsp"), QStringLiteral("jxc_kbd"),
        QStringLiteral("jxc_kbsp"), QStringLiteral("jxc_kcpd"), QStringLiteral("jxc_ckjth"),
        // quotations and goods lent
        QStringLiteral("jxc_ghsbj"), QStringLiteral("jxc_khbj"), QStringLiteral("jxc_jhgl"),
        // stock rows with a quantity, named prices that were set
        QStringLiteral("jxc_kcsp"), QStringLiteral("jxc_goodsprice")};
    return tables;
}

// Sends one query per table until a row turns up. Table names cannot be bound as parameters, so
// they are joined into the text from the fixed list, while the goods code is bound.
QString GoodsReferencedIn(const QString& goodsSn) {
    for (const QString& t : GoodsReferenceTables()) {
        QString extra;
        // Stock rows at quantity 0 and named prices at 0 do not count as use, and coalesce treats
        // NULL the same way. Without the price condition, the five zero rows made by
        // EnsureGoodsPrices would block deletion of an item whose price list had merely been
        // opened.
        if (t == QLatin1String("jxc_kcsp")) extra = QStringLiteral(" and coalesce(kc_sl,0)<>0");
        if (t == QLatin1String("jxc_goodsprice"))
            extra = QStringLiteral(" and coalesce(gp_price,0)<>0");
        if (!GetFirstValue(QStringLiteral("select 1 from ") % t % QStringLiteral(" where g_sn=?") %
                               extra % QStringLiteral(" limit 1"),
                           {goodsSn})
                 .isEmpty())
            return t;
    }
    return {};
}

DeleteGoodsResult DeleteGoods(const QString& goodsSn) {
    // The transaction opens before the reference search so that search and delete belong together.
    // The refusal returns without a commit, and at that point nothing has been written.
    Transaction tx;
    if (!GoodsReferencedIn(goodsSn).isEmpty()) return DeleteGoodsResult::HasBusiness;
    ExecSql(QStringLiteral("delete from jxc_goods where g_sn=?"), {goodsSn});
    tx.commit();
    return DeleteGoodsResult::Deleted;
}

void SetGoodsBarred(qint64 id, bool barred) {
    ExecSql(QStringLiteral("update jxc_goods set g_jy=? where id=?"), {barred ? 1 : 0, id});
}

// The text boxes are tested first, then the database, then the numbers, so the user sees refusals
// in that order. Code and name are compared trimmed because SaveNewGoods stores them trimmed. The
// duplicate searches have no g_jy condition, so a barred item still occupies its name and code.
QString CheckNewGoods(const GoodsInput& in) {
    if (in.className.trimmed().isEmpty()) return QStringLiteral("类别名称必须填写！");
    if (in.sn.trimmed().isEmpty()) return QStringLiteral("商品编号必须填写！");
    if (in.name.trimmed().isEmpty()) return QStringLiteral("商品名称必须填写！");
    if (in.unit.isEmpty()) return QStringLiteral("商品单位必须填写！");
    if (RecordExists(QStringLiteral("jxc_goods"), QStringLiteral("g_name"),
                     QStringLiteral("where g_name=?"), {in.name.trimmed()}))
        return QStringLiteral("商品名称已经存在，请重新输入！");
    if (RecordExists(QStringLiteral("jxc_goods"), QStringLiteral("g_sn"),
                     QStringLiteral("where g_sn=?"), {in.sn.trimmed()}))
        return QStringLiteral("商品编号已经存在，请重新输入！");
    if (const QString why = BarcodeTakenRefusal(in.barcode); !why.isEmpty()) return why;
    if (const QString why = checkGoodsNumbers(in, true); !why.isEmpty()) return why;
    // Opening stock needs the warehouse it lies in.
    if (RoundMoney(in.openingQty) > 0 && in.warehouseSn.trimmed().isEmpty())
        return kOpeningWarehouseMissing;
    return {};
}

// Both figures are rounded first, as SaveNewGoods does. A price that rounds to 0 therefore counts
// as cost 0, and a quantity that rounds to 0 is no opening stock.
bool NeedsZeroCostQuestion(const GoodsInput& in) {
    return RoundMoney(in.purchasePrice) == 0 && RoundMoney(in.openingQty) > 0;
}

QString CurrentMonth() {
    // In Qt formats capital MM is the month, while mm would give minutes.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
}

// The numbers and the warehouse are tested before the transaction begins, and the barcode inside
// it before the first insert. An exception from any later statement skips commit(), so goods row,
// stock row and month figures stand or fall together. The month is passed in by the caller and
// receives the opening figures.
void SaveNewGoods(const GoodsInput& in, const QString& month, bool listSaved) {
    if (QString r = checkGoodsNumbers(in, true); !r.isEmpty()) throw DbError(r);
    const QString sn = in.sn.trimmed();
    const QString name = in.name.trimmed();
    const double qty = RoundMoney(in.openingQty);
    const double price = RoundMoney(in.purchasePrice);
    if (qty > 0 && in.warehouseSn.trimmed().isEmpty()) throw DbError(kOpeningWarehouseMissing);
    Transaction tx;
    if (const QString why = BarcodeTakenRefusal(in.barcode); !why.isEmpty()) throw DbError(why);
    // The new item takes the code of the row marked ghs_default in jxc_ghsxx as its ghs_sn.
    const QString ghsSn =
        GetFirstValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0"));
    // The values are positional and must follow the column list, leaving out the literal zeros.
    // The rounded purchase price is bound four times, for g_jj, g_scjj, g_cbj and g_pjjj, so every
    // cost figure starts out equal. g_kc receives the opening quantity, and g_jy starts at 0, so
    // the item is not barred.
    ExecSql(QStringLiteral(
                "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_sccs,g_bz,g_kc,"
                "g_scjj,g_cbj,g_cgpl,g_xspl,g_jy,g_sptm,g_pjjj,ghs_sn,gc_cid,gc_sn,dw_name,gg_name,"
                "color_name) values (?,?,?,?,?,?,0,?,?,?,?,?,0,0,0,?,?,?,?,?,?,?,?)"),
            {sn, name, GetPinyinInitials(name), price, RoundMoney(in.salePrice), in.minStock,
             in.maker.trimmed(), in.note.trimmed(), qty, price, price, in.barcode.trimmed(), price,
             ghsSn, in.classCid, in.classSn, in.unit, in.spec, in.colour});
    if (qty > 0) {
        // The month's rows snapshot the stock held before this opening stock, so that
        // the addition below counts it exactly once.
        EnsureStockSnapshotRow(month, in.warehouseSn);
        ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values "
                               "(?,?,0,?,?)"),
                {qty, price, sn, in.warehouseSn});
        // The opening stock is entered in the month both as stock and as a purchase. With 10
        // pieces at 2.50, value is 25, stockQty and purchaseQty each rise by 10, and stockValue
        // and purchaseAmount each by 25.
        const double value = RoundMoney(qty * price);
        AddMonthFigures(
            month, in.warehouseSn,
            {.stockQty = qty, .stockValue = value, .purchaseQty = qty, .purchaseAmount = value});
    }
    // Written inside the same transaction, so an item whose save fails does not appear among the
    // saved goods.
    if (listSaved)
        ExecSql(QStringLiteral("insert into jxc_goodstmp (g_sn,g_name) values (?,?)"), {sn, name});
    tx.commit();
}

// The goods code is not tested because a change does not write it. The id goes to the barcode test
// so that the row being changed can be told apart from other goods, and the opening quantity is
// left out of the number test.
QString CheckModifiedGoods(const GoodsInput& in, qint64 id) {
    if (in.className.trimmed().isEmpty()) return QStringLiteral("类别名称必须填写！");
    if (in.name.trimmed().isEmpty()) return QStringLiteral("商品名称必须填写！");
    if (in.unit.isEmpty()) return QStringLiteral("商品单位必须填写！");
    if (const QString why = BarcodeTakenRefusal(in.barcode, id); !why.isEmpty()) return why;
    return checkGoodsNumbers(in, false);
}

// The short code is computed again from the name on each save, so a code entered through
// SaveGoodsShortCode is replaced by the initials of the name.
void SaveModifiedGoods(qint64 id, const GoodsInput& in) {
    if (QString r = checkGoodsNumbers(in, false); !r.isEmpty()) throw DbError(r);
    const QString name = in.name.trimmed();
    Transaction tx;
    if (const QString why = BarcodeTakenRefusal(in.barcode, id); !why.isEmpty()) throw DbError(why);
    // ExecSql returns the number of rows changed, which is how an id that no longer exists is
    // noticed. The throw below comes before commit().
    const int changed =
        ExecSql(QStringLiteral("update jxc_goods set gc_cid=?,gc_sn=?,g_name=?,g_jm=?,g_sptm=?,"
                               "gg_name=?,dw_name=?,color_name=?,g_zdkc=?,g_jj=?,g_sj=?,g_sccs=?,"
                               "g_bz=? where id=?"),
                {in.classCid, in.classSn, name, GetPinyinInitials(name), in.barcode.trimmed(),
                 in.spec, in.unit, in.colour, in.minStock, RoundMoney(in.purchasePrice),
                 RoundMoney(in.salePrice), in.maker.trimmed(), in.note.trimmed(), id});
    // A goods item deleted since the window opened has nothing left to change.
    if (changed == 0) throw DbError(kGoodsGoneText);
    tx.commit();
}

// One matching line is enough, so the query stops at the first.
bool GoodsHasPurchaseLines(const QString& goodsSn) {
    return !GetFirstValue(QStringLiteral("select g_sn from jxc_jhsp where g_sn=? limit 1"),
                          {goodsSn})
                .isEmpty();
}

// The cleaned text is returned so that a caller can show what was stored, which may differ from
// what was typed.
QString SaveGoodsShortCode(qint64 id, const QString& text) {
    const QString jm = SanitizeSqlTextShort(text.trimmed().toUpper());
    ExecSql(QStringLiteral("update jxc_goods set g_jm=? where id=?"), {jm, id});
    return jm;
}

// With the rule on and code "0007", method "0" gives the barcode "0007", and method "1" with class
// key "12" gives "120007". If the rule is off, the code is blank or the method is another value,
// the current barcode comes back unchanged.
QString ApplyBarcodeRule(const QString& code, const QString& currentBarcode,
                         const QString& classKey) {
    const QString c = code.trimmed();
    if (!FlagOn(autoBarcodeOn) || c.isEmpty()) return currentBarcode;
    if (barcodeMethod == QLatin1String("0")) return c;
    // Without a confirmed class there is no key to put in front.
    if (barcodeMethod == QLatin1String("1"))
        return classKey.isEmpty() ? currentBarcode : QString(classKey % c);
    return currentBarcode;
}

// "Tea" with code "0000123456" becomes "Tea 00001234". The longest name that is extended has 19
// characters, so the result reaches at most 19 + 1 + 8 = 28 and stays within kGoodsTextMaxLength.
QString ExtendPickedName(const QString& name, const QString& code) {
    if (name.size() >= 20) return name;
    const QString c = code.trimmed();
    if (c.isEmpty()) return name % QStringLiteral(" copy");
    return name % QStringLiteral(" ") % c.left(8);
}

// The existence test and the five inserts share one transaction, so a failure midway does not
// leave a shorter list that later calls would take as complete. One existing row of any name is
// enough to skip the inserts.
bool EnsureGoodsPrices(const QString& goodsSn) {
    Transaction tx;
    if (RecordExists(QStringLiteral("jxc_goodsprice"), QStringLiteral("id"),
                     QStringLiteral("where g_sn=?"), {goodsSn})) {
        tx.commit();
        return false;
    }
    for (int n = 1; n <= 5; ++n)
        ExecSql(QStringLiteral("insert into jxc_goodsprice (gp_name,gp_price,g_sn) values (?,0,?)"),
                {QString(QStringLiteral("售价") % QString::number(n)), goodsSn});
    tx.commit();
    return true;
}

QString GoodsPricesSql(const QString& goodsSn, Params* params) {
    *params = {goodsSn};
    return QStringLiteral("select * from jxc_goodsprice where g_sn=? order by id");
}

// Columns are read by position, so the select list must keep the name first and the price second.
std::optional<GoodsPrice> ReadGoodsPrice(qint64 id) {
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select gp_name,gp_price from jxc_goodsprice where id=?"), {id});
    std::optional<GoodsPrice> out;
    if (q.next()) out = GoodsPrice{ValueText(q.value(0)), q.value(1).toDouble()};
    q.finish();
    return out;
}

// The price alone can be refused, and a NaN from a box without a number is caught by this check.
// The name is trimmed but not tested, so a blank one is stored as empty text.
QString UpdateGoodsPrice(qint64 id, const QString& name, double price) {
    if (QString r = CheckNumber(price, GoodsNamedPriceField()); !r.isEmpty()) return r;
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_goodsprice set gp_name=?,gp_price=? where id=?"),
            {name.trimmed(), RoundMoney(price), id});
    tx.commit();
    return {};
}

}  // namespace jxc
