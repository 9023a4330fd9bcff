/*
 * Provides the sales side of goods picking, price proposals, warnings and line editing without
 * widgets. Many functions only bind the shared bill-line code to the sales kind, so rules common
 * to other bills belong there. The sales-specific parts are the recent and bought goods queries,
 * the stock and price decisions and the update of returned lines. Query builders append their
 * parameters in the order of the placeholders, while CustomerQuotesSql leaves the binding to its
 * caller.
 */
#include "spxs_lines_logic.h"

#include <cmath>

#include "lookups.h"

namespace jxc {

namespace {

const BillKindSpec& kind() {
    return SalesBillKind();
}

GoodsPickerFilter pickerFilter(const SalesPickerOptions& o) {
    GoodsPickerFilter f;
    f.warehouseOnly = o.warehouseOnly;
    f.ckSn = o.ckSn;
    f.byFrequency = o.byFrequency;
    return f;
}

double rounded(double v) {
    return RoundMoney(v);
}

}  // namespace

QString SalesPickerGoodsSql(const SalesPickerOptions& options, Params* params) {
    return GoodsPickerSql(kind(), pickerFilter(options), nullptr, params);
}

QString SalesPickerClassGoodsSql(const SalesPickerOptions& options, const QString& classSn,
                                 Params* params) {
    return GoodsPickerSql(kind(), pickerFilter(options), &classSn, params);
}

// The limit of 100 applies to log entries before they are grouped by goods item, so 100 entries
// about 40 items give at most 40 rows. The join to jxc_kcsp also drops items that have no stock
// row in the given warehouse. The flag must be appended before the warehouse.
QString RecentGoodsSql(bool sales, const QString& ckSn, Params* params) {
    params->append(sales ? QStringLiteral("xs") : QStringLiteral("cj"));
    params->append(ckSn);
    return QStringLiteral(
               "select a.*,b.kc_sl,r.gl_kdrq from jxc_goods a join (select g_sn,"
               "max(gl_kdrq) as gl_kdrq from (select * from jxc_goodslist where gl_flag=? and "
               "g_sn<>'00000000' order by id desc limit 100) group by g_sn) r on a.g_sn=r.g_sn "
               "join jxc_kcsp b on b.g_sn=a.g_sn and b.ck_sn=?") %
           (sales ? QStringLiteral(" order by a.g_xspl desc,a.g_sn")
                  : QStringLiteral(" order by a.g_cgpl desc,a.g_sn"));
}

// Collects the goods from the customer's bills by joining lines to their headers, and leaves out
// items whose g_jy is not 0. The customer is bound first, then the warehouse.
QString CustomerBoughtGoodsSql(const QString& khSn, const QString& ckSn, Params* params) {
    params->append(khSn);
    params->append(ckSn);
    return QStringLiteral(
        "select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_jy=0 and "
        "a.g_sn<>'00000000' and a.g_sn in (select s.g_sn from jxc_lsxssp s,jxc_lsxsd d where "
        "s.gl_djh=d.gl_djh and d.kh_sn=?) and b.ck_sn=? order by a.g_xspl desc,a.id");
}

// So 2.5 becomes 2 and 3.5 becomes 4, while 0.5 becomes 0, which MaySellStock treats as no stock.
double PickedStock(double stock) {
    // The default rounding mode rounds a half to the even neighbour.
    return std::nearbyint(stock);
}

// Positive stock is enough by itself. Otherwise any setting other than "0" or "False", even an
// empty one, counts as allowing the sale, but a cost method of "1" still refuses it.
bool MaySellStock(double pickedStock, const QString& allowZero, const QString& costMethodValue) {
    if (pickedStock > 0) return true;
    const bool allowed = allowZero != QLatin1String("0") && allowZero != QLatin1String("False");
    return allowed && costMethodValue != QLatin1String("1");
}

// Tries the last sale price in mode "1" only, then the quote, then the goods item's g_sj. A null
// quote means there is none, whereas a quote of 0 is used as the price.
double ProposeSalePrice(const QString& goodsSn, const QString& priceMode, const double* quote) {
    if (priceMode == QLatin1String("1")) {
        const QString last = GetLastSalePrice(goodsSn);
        if (!last.isEmpty()) return rounded(last.toDouble());
    }
    if (quote) return rounded(*quote);
    return rounded(
        GetFirstValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn})
            .toDouble());
}

// Prefers the cost kept for the warehouse. With no warehouse, or no cost found there, it falls
// back to the purchase price g_jj.
double SaleCost(const QString& goodsSn, const QString& ckSn) {
    if (!ckSn.isEmpty()) {
        const QString cost = GetFirstValue(
            QStringLiteral("select kc_cbj from jxc_kcsp where ck_sn=? and g_sn=? limit 1"),
            {ckSn, goodsSn});
        if (!cost.isEmpty()) return cost.toDouble();
    }
    return GetFirstValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn})
        .toDouble();
}

// Both sides are rounded before comparing, so tiny floating-point remainders do not decide a
// warning. Equal prices do warn: 10 at factor 0.8 is 8 net, which is flagged against a cost of 8.
// Equal stock does not: selling 5 out of 5 is not short.
SaleWarnings CheckSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                               double cost, double stock) {
    const double purchase =
        GetFirstValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {goodsSn})
            .toDouble();
    const double net = rounded(price * factor);
    SaleWarnings w;
    w.belowPurchasePrice = net <= rounded(purchase);
    w.belowCost = net <= rounded(cost);
    w.stockShort = rounded(qty) > rounded(stock);
    return w;
}

qint64 AddSalesScratchLine(const QString& goodsSn, double price, double factor, double qty) {
    return AddScratchLine(goodsSn, price, factor, qty);
}

void UpdateSalesScratchLine(qint64 id, double price, double factor, double qty) {
    UpdateScratchLine(id, price, factor, qty);
}

int ScratchToSalesLines(const QString& billNo) {
    return ScratchToBill(kind(), billNo);
}

int ScratchToPendingSalesLines(const QString& pendingBillNo) {
    return ScratchToPendingBill(kind(), pendingBillNo);
}

// Differs from ScratchToSalesLines only in the TakenBack mode. UpdateReturnedLine is the matching
// edit for lines stored with negative quantities.
int ScratchToReturnedLines(const QString& billNo) {
    return ScratchToBill(kind(), billNo, ScratchCopy::TakenBack);
}

qint64 AddSalesLine(const QString& billNo, const QString& goodsSn, double price, double factor,
                    double qty) {
    return AddBillLine(kind(), billNo, goodsSn, price, factor, qty);
}

QString AddSalesLineUnderNextNo(const QString& goodsSn, double price, double factor, double qty) {
    return AddBillLineUnderNextNo(kind(), goodsSn, price, factor, qty);
}

QString SalesHistorySql() {
    return BillLineHistorySql(kind());
}

// The caller binds the goods code first and the customer code second; both are text, so swapping
// them would simply find no quotes.
QString CustomerQuotesSql() {
    // A quote whose employee has since been removed still shows, without a name.
    return QStringLiteral(
        "select a.g_jj,a.g_sj,b.id,b.kb_bjrq,b.kb_bj,b.kb_note,c.u_name from jxc_goods a "
        "join jxc_khbj b on a.g_sn=b.g_sn left join jxc_user c on b.u_sn=c.u_sn where "
        "b.g_sn=? and b.kh_sn=? order by b.id desc");
}

SalesLine ReadSalesScratchLine(qint64 id) {
    return ReadScratchLine(id);
}

SalesLine ReadSalesWorkingLine(const QString& billNo, qint64 lineId) {
    return ReadWorkingBillLine(kind(), billNo, lineId);
}

SalesLine ReadPendingSalesLine(const QString& pendingBillNo, qint64 lineId) {
    return ReadPendingBillLine(kind(), pendingBillNo, lineId);
}

bool UpdateSalesWorkingLine(const QString& billNo, qint64 lineId, double price, double factor,
                            double qty) {
    return UpdateWorkingBillLine(kind(), billNo, lineId, price, factor, qty);
}

bool UpdatePendingSalesLine(const QString& pendingBillNo, qint64 lineId, double price,
                            double factor, double qty) {
    return UpdatePendingBillLine(kind(), pendingBillNo, lineId, price, factor, qty);
}

// Takes a positive quantity and stores it negated: price 12.5 and quantity 2 write ls_sl -2 and
// both amounts -25. The check therefore has to run before the sign is turned.
bool UpdateReturnedLine(const QString& billNo, qint64 lineId, double price, double qty) {
    RequireLineValues(price, 1, qty);
    // Price and quantity are rounded first so that the amount is computed from the values actually
    // stored.
    price = rounded(price);
    qty = rounded(qty);
    const double amount = rounded(-(price * qty));
    // Matching the bill number as well as the id keeps a line of another bill unchanged; the
    // result is then false.
    return ExecSql(QStringLiteral("update jxc_lsxssp set ls_dj=?,ls_sl=?,ls_zje=?,ls_zhje=? "
                                  "where id=? and gl_djh=?"),
                   {price, -qty, amount, amount, lineId, billNo}) > 0;
}

}  // namespace jxc
