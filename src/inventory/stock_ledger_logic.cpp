/*
 * Builds the SQL that turns twelve kinds of stock movement into one uniform list, plus the
 * statements for current stock and sale lines, and recognises bill-number prefixes. A static table
 * holds the SQL fragments per kind; armSql fills them into a common select, and LedgerSql joins
 * the selects while collecting values in the order of their placeholders. Nothing is executed
 * here: the caller receives text and parameters that belong together. A change to the conditions
 * of the select therefore needs the same change in the value list.
 */
#include "stock_ledger_logic.h"

#include <vector>

namespace jxc {

namespace {

// One kind's row source. "cross join" keeps SQLite's join order as written: the line
// table (or the header for the kinds without lines) is read first through its index on the
// goods code, whatever the warehouse and date conditions would make the planner guess.
//
// One kind's row source. The expressions name the header "a", the line "b" (absent for the
// kinds read from the header alone), the warehouse "w", the handler "u" and the partner "p".
struct Arm {
    // Its integer value becomes xh, the first sort key, so the enum's numbering decides the order
    // of the kinds in the result.
    LedgerKind kind;
    const char* from;  // tables and joins up to the warehouse, handler and partner
    const char* rq;
    const char* djh;
    // A SQL expression, so fixed text carries its own single quotes. It is decoded as UTF-8,
    // unlike the other fragments, because it holds Chinese text.
    const char* dnote;
    const char* ghskh;
    // Quantity in. Each kind has "0" either here or in cksl, so a row moves stock one way.
    const char* rksl;
    const char* cksl;
    const char* dj;
    const char* zje;
    // Must be the column that joins w in from, or the name shown and the warehouse condition would
    // refer to different places.
    const char* ckSn;  // the warehouse of the movement
    // Serves both as a result column and as the condition on the goods code.
    const char* gSn;
    // Last sort key, which keeps the lines of one bill in a fixed order.
    const char* lineId;
};

// A transfer appears twice: moving 5 from A to B gives a row with cksl 5 in A and one with rksl 5
// in B, and a warehouse condition on A keeps just the first. In both, w is the row's own warehouse
// and w2 the other. Handlers and partners are left joined, so a missing one leaves the name null,
// whereas a movement whose warehouse has no jxc_ckxx row drops out. The coalesce around a loss or
// overflow note is needed because joining text with null gives null.
const std::vector<Arm>& arms() {
    // The two kinds read from a header alone compute their amount, 3 times 2.5 giving 7.5, where
    // split and bundle parts read a stored one. The order of entries does not affect the result,
    // as LedgerSql sorts it.
    static const std::vector<Arm> all = {
        {LedgerKind::PurchaseReceipt,
         "jxc_jhsp b cross join jxc_jhd a on a.j_sn=b.j_sn cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn left join jxc_ghsxx p on p.ghs_sn=a.ghs_sn",
         "a.j_jhrq", "a.j_sn", "'进货入库'", "p.ghs_name", "b.jh_sl", "0", "b.jh_dj", "b.jh_zje",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::PurchaseReturn,
         "jxc_thsp b cross join jxc_thd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn left join jxc_ghsxx p on p.ghs_sn=a.ghs_sn",
         "a.th_thrq", "a.gl_djh", "'退货出库'", "p.ghs_name", "0", "b.th_sl", "b.th_dj", "b.th_zje",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::Sale,
         "jxc_lsxssp b cross join jxc_lsxsd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn left join jxc_khxx p on p.kh_sn=a.kh_sn",
         "a.ls_xsrq", "a.gl_djh", "'销售出库'", "p.kh_name", "0", "b.ls_sl", "b.ls_dj", "b.ls_zje",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::CustomerReturn,
         "jxc_xsthsp b cross join jxc_xsthd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn left join jxc_khxx p on p.kh_sn=a.kh_sn",
         "a.th_xsrq", "a.gl_djh", "'退货入库'", "p.kh_name", "b.th_sl", "0", "b.th_dj", "b.th_zje",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::TransferOut,
         "jxc_dbsp b cross join jxc_kcdbd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_out "
         "join jxc_ckxx w2 on w2.ck_sn=a.ck_in left join jxc_user u on u.u_sn=a.u_sn",
         "a.db_dbrq", "a.gl_djh", "'从('||w.ck_name||')调拨到('||w2.ck_name||')'", "''", "0",
         "b.db_sl", "0", "0", "a.ck_out", "b.g_sn", "b.id"},
        {LedgerKind::TransferIn,
         "jxc_dbsp b cross join jxc_kcdbd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_in "
         "join jxc_ckxx w2 on w2.ck_sn=a.ck_out left join jxc_user u on u.u_sn=a.u_sn",
         "a.db_dbrq", "a.gl_djh", "'从('||w2.ck_name||')调拨到('||w.ck_name||')'", "''", "b.db_sl",
         "0", "0", "0", "a.ck_in", "b.g_sn", "b.id"},
        {LedgerKind::Loss,
         "jxc_bssp b cross join jxc_bsd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn",
         "a.bs_bsrq", "a.gl_djh", "'报损:'||coalesce(a.bs_note,'')", "''", "0", "b.bs_sl", "0", "0",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::Overflow,
         "jxc_bysp b cross join jxc_byd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=a.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn",
         "a.by_byrq", "a.gl_djh", "'报溢:'||coalesce(a.by_note,'')", "''", "b.by_sl", "0", "0", "0",
         "a.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::SplitSource,
         "jxc_cfd a cross join jxc_ckxx w on w.ck_sn=a.ck_sn left join jxc_user u on u.u_sn=a.u_sn",
         "a.cf_cfrq", "a.gl_djh", "'拆分减少'", "''", "0", "a.cf_sl", "a.cf_cbj",
         "round(a.cf_sl*a.cf_cbj,4)", "a.ck_sn", "a.g_sn", "a.id"},
        // Parts gained and used lie in the line's own warehouse.
        {LedgerKind::SplitPart,
         "jxc_cfsp b cross join jxc_cfd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=b.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn",
         "a.cf_cfrq", "a.gl_djh", "'拆分增加'", "''", "b.cf_sl", "0", "b.cf_dj", "b.cf_zje",
         "b.ck_sn", "b.g_sn", "b.id"},
        {LedgerKind::BundleMade,
         "jxc_kbd a cross join jxc_ckxx w on w.ck_sn=a.ck_sn left join jxc_user u on u.u_sn=a.u_sn",
         "a.kb_kbrq", "a.gl_djh", "'捆绑增加'", "''", "a.kb_sl", "0", "a.kb_cbj",
         "round(a.kb_sl*a.kb_cbj,4)", "a.ck_sn", "a.g_sn", "a.id"},
        {LedgerKind::BundlePart,
         "jxc_kbsp b cross join jxc_kbd a on a.gl_djh=b.gl_djh cross join jxc_ckxx w on "
         "w.ck_sn=b.ck_sn "
         "left join jxc_user u on u.u_sn=a.u_sn",
         "a.kb_kbrq", "a.gl_djh", "'捆绑减少'", "''", "0", "b.kb_sl", "b.kb_dj", "b.kb_zje",
         "b.ck_sn", "b.g_sn", "b.id"},
    };
    return all;
}

// The first arg() call fills %1 to %9 and the second %10 to %13, as each takes the lowest numbers
// left. A fragment must not contain a percent sign followed by a digit, which the second call
// would take for a placeholder. Repeated markers get the same text, so %1 serves as the date
// column and in both bounds, which are inclusive. Values are bound as goods code, first date, last
// date, then the warehouse if oneWarehouse is set.
QString armSql(const Arm& arm, bool oneWarehouse) {
    QString sql =
        QStringLiteral(
            "select %1 as rq,%2 as djh,%3 as dnote,%4 as ghskh,%5 as rksl,%6 as cksl,"
            "%7 as dj,%8 as zje,%9 as ck_sn,w.ck_name as ck_name,u.u_name as u_name,"
            "a.a_name as a_name,%10 as g_sn,%11 as xh,%12 as line_id from %13 "
            "where %10=? and %1>=? and %1<=?")
            .arg(QLatin1String(arm.rq), QLatin1String(arm.djh), QString::fromUtf8(arm.dnote),
                 QLatin1String(arm.ghskh), QLatin1String(arm.rksl), QLatin1String(arm.cksl),
                 QLatin1String(arm.dj), QLatin1String(arm.zje), QLatin1String(arm.ckSn))
            .arg(QLatin1String(arm.gSn), QString::number(static_cast<int>(arm.kind)),
                 QLatin1String(arm.lineId), QLatin1String(arm.from));
    // "+" keeps the warehouse test off the warehouse index: with it the planner would read
    // every bill of the warehouse instead of the item's lines.
    if (oneWarehouse) sql += QStringLiteral(" and +%1=?").arg(QLatin1String(arm.ckSn));
    return sql;
}

}  // namespace

// An empty kinds list means all kinds. With a warehouse chosen, the twelve selects then take four
// values each, 48 in all; without one, 36. params must not be null, and its earlier content is
// discarded.
QString LedgerSql(const LedgerFilter& filter, Params* params, const QList<LedgerKind>& kinds) {
    // An empty key and "-1" both mean no warehouse condition.
    const bool oneWarehouse =
        !filter.warehouse.isEmpty() && filter.warehouse != QLatin1String("-1");
    QStringList parts;
    params->clear();
    for (const Arm& arm : arms()) {
        if (!kinds.isEmpty() && !kinds.contains(arm.kind)) continue;
        parts << armSql(arm, oneWarehouse);
        *params << filter.goods << filter.from << filter.to;
        if (oneWarehouse) *params << filter.warehouse;
    }
    // The sort names are the aliases and apply to the whole union, so rows come by kind first and
    // by date within a kind.
    return parts.join(QStringLiteral(" union all ")) +
           QStringLiteral(" order by xh,rq,djh,line_id");
}

// Takes one value, the goods code. The inner joins leave out stock whose goods or warehouse record
// is missing.
QString LedgerStockSql() {
    return QStringLiteral(
        "select a.g_sn,a.g_name,b.ck_name,c.kc_sl,a.dw_name,a.gg_name,a.color_name "
        "from jxc_kcsp c join jxc_goods a on a.g_sn=c.g_sn join jxc_ckxx b on b.ck_sn=c.ck_sn "
        "where c.g_sn=? order by c.ck_sn");
}

// Takes the bill number. sj is computed per line: ls_dj 100 and ls_dzl 0.9 give 90. Lines whose
// ls_dzl is zero, negative or null are left out, since null does not pass the comparison.
QString LedgerSaleLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_lsxssp a join jxc_goods b on a.g_sn=b.g_sn where a.ls_dzl>0 and a.gl_djh=? "
        "order by a.id");
}

// Nine prefixes cover twelve kinds, because a transfer, a split and a bundle each yield two kinds
// under one bill number. The ledger window's filter menu relies on this order.
const QStringList& LedgerBillPrefixes() {
    static const QStringList prefixes = {
        QStringLiteral("CJ"), QStringLiteral("CT"), QStringLiteral("XS"),
        QStringLiteral("XT"), QStringLiteral("DB"), QStringLiteral("BS"),
        QStringLiteral("BY"), QStringLiteral("CF"), QStringLiteral("KB")};
    return prefixes;
}

// Case is ignored: "xs0012" gives "XS". "ZZ01", a single character or an empty number gives an
// empty string, which callers take as no known bill.
QString LedgerBillPrefix(const QString& billNo) {
    const QString prefix = billNo.left(2).toUpper();
    return LedgerBillPrefixes().contains(prefix) ? prefix : QString();
}

}  // namespace jxc
