/*
 * Describes the bill kinds as data: for each kind one BillKindSpec with its table, column, prefix,
 * text and sign values, which shared routines read instead of branching on the kind. Each
 * description is built on the first call of its function, kept for the life of the program and
 * handed out by const reference. The two return kinds start as copies of the purchase and sales
 * descriptions and replace what differs, so a field changed in a base kind also changes its return
 * unless the return sets that field itself. The exchange functions supply the journal text that
 * marks an exchange sale and the condition that finds it, and KindSql joins the names into
 * statements.
 */
#include "bill_kind_logic.h"

#include "name_match_logic.h"
#include "rights.h"

namespace jxc {

// Purchase receipts. lineFactor and lineNet stay empty, so hasFactor() is false and the shared
// line routines write neither a factor nor a discounted amount for this kind.
const BillKindSpec& PurchaseBillKind() {
    static const BillKindSpec kind = [] {
        BillKindSpec k;
        k.flag = QStringLiteral("cj");
        k.name = QStringLiteral("进货单");
        k.prefix = QStringLiteral("CJ");
        k.headerTable = QStringLiteral("jxc_jhd");
        k.headerNo = QStringLiteral("j_sn");
        k.headerDate = QStringLiteral("j_jhrq");
        k.headerPartner = QStringLiteral("ghs_sn");
        k.lineTable = QStringLiteral("jxc_jhsp");
        k.lineNo = QStringLiteral("j_sn");
        k.linePrice = QStringLiteral("jh_dj");
        k.lineQty = QStringLiteral("jh_sl");
        k.lineAmount = QStringLiteral("jh_zje");
        k.partnerTable = QStringLiteral("jxc_ghsxx");
        k.partnerSn = QStringLiteral("ghs_sn");
        k.partnerName = QStringLiteral("ghs_name");
        k.partnerShort = QStringLiteral("ghs_jm");
        k.partnerCount = QStringLiteral("ghs_pl");
        k.partnerBalance = QStringLiteral("ghs_lwje");
        // ghs_lwje is negative while the supplier is owed.
        k.partnerBalanceSign = -1;
        k.allPartners = kAllSuppliersText;
        k.currentPartner = QStringLiteral("当前供货商");
        k.partnerMissing = QStringLiteral("请选择供货商！");
        k.accountMissing = QStringLiteral("付款账户不存在：");
        k.noBillToImport = QStringLiteral("没有可导入的采购单据");
        k.dueName = QStringLiteral("应付金额");
        k.paidName = QStringLiteral("实付金额");
        k.cashKind = QStringLiteral("采购进货");
        // Money leaves the account. A receipt of 1000 with 600 paid counts as -600 on the account,
        // and the open 400 goes onto ghs_lwje as -400 through partnerBalanceSign.
        k.cashSign = -1;
        k.prepaymentTable = QStringLiteral("jxc_ghsfk");
        k.prepaymentColumn = QStringLiteral("gf");
        k.prepaymentPrefix = QStringLiteral("GF");
        k.movementKind = MovementJournalKind::Purchase;
        k.goodsCount = QStringLiteral("g_cgpl");
        k.raiseHandlerCount = IncUserPurchaseCount;
        // Only a positive difference asks for a settlement here: with 500 due and 520 paid the
        // difference is -20 and no settlement is asked for.
        k.settlesOverpayment = false;
        return k;
    }();
    return kind;
}

// Sales bills. This description is also the base of the customer return, so a field added here
// reaches that kind too.
const BillKindSpec& SalesBillKind() {
    static const BillKindSpec kind = [] {
        BillKindSpec k;
        k.flag = QStringLiteral("xs");
        k.name = QStringLiteral("销售单");
        k.prefix = QStringLiteral("XS");
        k.headerTable = QStringLiteral("jxc_lsxsd");
        k.headerNo = QStringLiteral("gl_djh");
        k.headerDate = QStringLiteral("ls_xsrq");
        k.headerPartner = QStringLiteral("kh_sn");
        k.lineTable = QStringLiteral("jxc_lsxssp");
        k.lineNo = QStringLiteral("gl_djh");
        k.linePrice = QStringLiteral("ls_dj");
        k.lineQty = QStringLiteral("ls_sl");
        k.lineAmount = QStringLiteral("ls_zje");
        // A filled lineFactor turns hasFactor() on, and from then on the line statements name
        // lineNet as well. The two must be set together, or the generated SQL would have an empty
        // column name.
        k.lineFactor = QStringLiteral("ls_dzl");
        k.lineNet = QStringLiteral("ls_zhje");
        k.partnerTable = QStringLiteral("jxc_khxx");
        k.partnerSn = QStringLiteral("kh_sn");
        k.partnerName = QStringLiteral("kh_name");
        k.partnerShort = QStringLiteral("kh_jm");
        k.partnerCount = QStringLiteral("kh_pl");
        k.partnerBalance = QStringLiteral("kh_lwje");
        // kh_lwje is what the customer owes.
        k.partnerBalanceSign = 1;
        k.allPartners = kAllCustomersText;
        k.currentPartner = QStringLiteral("当前客户");
        k.partnerMissing = QStringLiteral("请选择客户！");
        k.accountMissing = QStringLiteral("收款账户不存在：");
        k.noBillToImport = QStringLiteral("没有可导入的销售单据");
        k.dueName = QStringLiteral("应收金额");
        k.paidName = QStringLiteral("实收金额");
        k.cashKind = QStringLiteral("商品销售");
        k.cashSign = 1;
        k.prepaymentTable = QStringLiteral("jxc_khfk");
        k.prepaymentColumn = QStringLiteral("kf");
        k.prepaymentPrefix = QStringLiteral("KF");
        k.movementKind = MovementJournalKind::Sale;
        k.goodsCount = QStringLiteral("g_xspl");
        k.raiseHandlerCount = IncUserSalesCount;
        // With 500 due and 520 paid, the 20 paid over also asks for a settlement, unlike on a
        // purchase.
        k.settlesOverpayment = true;
        return k;
    }();
    return kind;
}

// Works on a copy, so the purchase description keeps its own values. Every table and column name
// of header and lines that differs has to be replaced here; one left out would name a receipt's
// column in a return's table. headerPartner stays ghs_sn, and hasFactor() stays false.
const BillKindSpec& PurchaseReturnKind() {
    static const BillKindSpec kind = [] {
        // The receipt's supplier, its prepayment rows, goods counter and handler counter.
        BillKindSpec k = PurchaseBillKind();
        k.flag = QStringLiteral("ct");
        k.name = QStringLiteral("采购退货单");
        k.prefix = QStringLiteral("CT");
        k.headerTable = QStringLiteral("jxc_thd");
        k.headerNo = QStringLiteral("gl_djh");
        k.headerDate = QStringLiteral("th_thrq");
        k.lineTable = QStringLiteral("jxc_thsp");
        k.lineNo = QStringLiteral("gl_djh");
        k.linePrice = QStringLiteral("th_dj");
        k.lineQty = QStringLiteral("th_sl");
        k.lineAmount = QStringLiteral("th_zje");
        // What the supplier has not paid back of the return raises ghs_lwje.
        k.partnerBalanceSign = 1;
        k.accountMissing = QStringLiteral("收款账户不存在：");
        k.noBillToImport = QStringLiteral("没有可导入的退货单据");
        k.cashKind = QStringLiteral("采购退货");
        // Money comes in. For a return of 200 with 150 paid back, the account gets +150 and the
        // open 50 raises ghs_lwje, for example from -1000 to -950.
        k.cashSign = 1;
        k.movementKind = MovementJournalKind::PurchaseReturn;
        return k;
    }();
    return kind;
}

// The one source of this text for the condition below; a journal row written with any other
// wording would not be recognised as an exchange.
QString ExchangeCashKind() {
    return QStringLiteral("销售换货");
}

// billNo is put into the text as it stands, so it must be a column or a placeholder, not a number
// itself. With "?" the caller binds one value at that position. A column should be qualified with
// its table, and not with the alias x, which inside the subquery means jxc_xjyh.
QString ExchangeSaleCondition(const QString& billNo) {
    return QStringLiteral("exists(select 1 from jxc_xjyh x where x.gl_djh=%1 and x.xj_dlx='%2')")
        .arg(billNo, ExchangeCashKind());
}

// Inherits the sale's partner columns and settlesOverpayment. The factor and net columns are
// replaced as a pair, because the copy already has hasFactor() true with the sale's column names.
const BillKindSpec& CustomerReturnKind() {
    static const BillKindSpec kind = [] {
        // The sale's customer, handler counter and goods counter.
        BillKindSpec k = SalesBillKind();
        k.flag = QStringLiteral("xt");
        k.name = QStringLiteral("销售退货单");
        k.prefix = QStringLiteral("XT");
        k.headerTable = QStringLiteral("jxc_xsthd");
        k.headerNo = QStringLiteral("gl_djh");
        k.headerDate = QStringLiteral("th_xsrq");
        k.lineTable = QStringLiteral("jxc_xsthsp");
        k.lineNo = QStringLiteral("gl_djh");
        k.linePrice = QStringLiteral("th_dj");
        k.lineQty = QStringLiteral("th_sl");
        k.lineAmount = QStringLiteral("th_zje");
        k.lineFactor = QStringLiteral("th_dzl");
        k.lineNet = QStringLiteral("th_zhje");
        // What is not refunded of the return lowers what the customer owes.
        k.partnerBalanceSign = -1;
        k.accountMissing = QStringLiteral("付款账户不存在：");
        k.noBillToImport = QStringLiteral("没有可导入的退货单据");
        k.cashKind = QStringLiteral("顾客退货");
        // Money goes out. For a return of 300 with 200 refunded, the account gets -200 and the
        // other 100 is taken off kh_lwje.
        k.cashSign = -1;
        k.movementKind = MovementJournalKind::CustomerReturn;
        return k;
    }();
    return kind;
}

// Joins the parts without adding spaces or quotes, so each fixed piece brings its own blanks and
// commas. An empty part adds nothing, which callers use for an optional minus sign.
QString KindSql(std::initializer_list<QString> parts) {
    QString s;
    for (const QString& p : parts) s += p;
    return s;
}

}  // namespace jxc
