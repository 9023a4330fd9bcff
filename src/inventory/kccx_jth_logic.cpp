/*
 * Reads and writes the entries of jxc_ckjth and builds the statements of the goods searches. An
 * entry is addressed by its goods code and list flag, except for deletion, which uses the id. The
 * search functions run nothing: they return the SQL text and fill params in the order of its
 * question marks, so the two must be used together. They clear params first, which lets a caller
 * pass the same one again.
 */
#include "kccx_jth_logic.h"

#include "shortcode.h"

namespace jxc {

namespace {

// " ab " becomes "%ab%". Empty text becomes "%%", which matches every value that is not null.
QString containing(const QString& typed) {
    return QStringLiteral("%") + SanitizeSqlText(typed.trimmed()) + QStringLiteral("%");
}

// The goods search's columns over the goods with stock rows; the class name by left join.
const char* kStockGoodsColumns =
    "select b.g_sn,a.xssl,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_kc,c.gc_name "
    "from (select g_sn,sum(kc_xssl) as xssl from jxc_kcsp group by g_sn) a "
    "join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on b.gc_sn=c.gc_sn ";

}  // namespace

// The inner join leaves out an entry whose goods item no longer exists. The supplier name is the
// one stored with the entry, not the goods item's present supplier.
QString ReferenceListSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_kc from jxc_ckjth a "
        "join jxc_goods b on a.g_sn=b.g_sn where a.jt_flag=? order by a.id");
}

bool OnReferenceList(const QString& goods, const QString& flag) {
    return !GetFirstValue(QStringLiteral("select g_sn from jxc_ckjth where g_sn=? and jt_flag=?"),
                          {goods, flag})
                .isEmpty();
}

// Without an entry there is no text to convert and the result is 0, the same as for a stored zero.
double ReferenceQuantity(const QString& goods, const QString& flag) {
    return GetFirstValue(QStringLiteral("select jt_sl from jxc_ckjth where jt_flag=? and g_sn=?"),
                         {flag, goods})
        .toDouble();
}

bool AddToReferenceList(const QString& goods, const QString& flag, int quantity,
                        const QDate& today) {
    // Looked up before the transaction starts, so an unknown item writes nothing. The code and
    // supplier name written below come from this record.
    const GoodsInfo g = ReadGoodsInfo(goods);
    if (!g.found || g.sn.isEmpty()) return false;
    Transaction tx;
    // An existing entry is overwritten, not added to: 5 on the list and 3 entered gives 3. Its
    // date and supplier name stay as they were.
    if (OnReferenceList(g.sn, flag)) {
        ExecSql(QStringLiteral("update jxc_ckjth set jt_sl=? where jt_flag=? and g_sn=?"),
                {quantity, flag, g.sn});
    } else {
        ExecSql(
            QStringLiteral("insert into jxc_ckjth (g_sn,ghs_name,jt_sl,jt_rq,jt_flag) "
                           "values (?,?,?,?,?)"),
            {g.sn, g.supplierName, quantity, today.toString(QStringLiteral("yyyy-MM-dd")), flag});
    }
    tx.commit();
    return true;
}

void ChangeReferenceQuantity(const QString& goods, const QString& flag, int quantity) {
    Transaction tx;
    // If the entry has gone in the meantime, no row matches and nothing is inserted in its place.
    ExecSql(QStringLiteral("update jxc_ckjth set jt_sl=? where jt_flag=? and g_sn=?"),
            {quantity, flag, goods});
    tx.commit();
}

void DeleteReferenceEntry(qint64 id) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_ckjth where id=?"), {id});
    tx.commit();
}

QString ConditionSearchSql(const QString& classCode, const QString& from, const QString& to,
                           int salesAbove, int stockBelow, Params* params) {
    params->clear();
    // Sales and returns are summed in separate subqueries, so that joining them cannot multiply
    // rows; coalesce turns a missing sum into 0. Both dates are inclusive and are bound twice,
    // once for each subquery.
    QString sql = QStringLiteral(
        "select *,sl2-thsl2 as xssl from (select a.g_sn,a.g_name,a.dw_name,a.gg_name,"
        "a.color_name,a.g_kc,c.gc_name,coalesce(s.sl,0) as sl2,coalesce(r.thsl,0) as thsl2 "
        "from jxc_goods a left join jxc_goodsclass c on a.gc_sn=c.gc_sn "
        "left join (select x.g_sn,sum(x.ls_sl) as sl from jxc_lsxssp x join jxc_lsxsd y on "
        "x.gl_djh=y.gl_djh where y.ls_xsrq>=? and y.ls_xsrq<=? group by x.g_sn) s "
        "on a.g_sn=s.g_sn "
        "left join (select w.g_sn,sum(w.th_sl) as thsl from jxc_xsthsp w join jxc_xsthd z on "
        "w.gl_djh=z.gl_djh where z.th_xsrq>=? and z.th_xsrq<=? group by w.g_sn) r "
        "on a.g_sn=r.g_sn where a.g_jy=0 and a.g_sn<>'00000000'");
    *params << from << to << from << to;
    // The pattern takes in every class whose code begins with the given one: "01" also finds
    // "0102".
    if (!classCode.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn like ?");
        *params << QString(classCode + QStringLiteral("%"));
    }
    // The outer select is there so that the conditions can use sl2 and thsl2. Either limit is
    // enough: with 8 and 20, a net sale of 3 passes at stock 15 but not at 20. Goods with a net
    // sale of 0, such as 5 sold and 5 returned, drop out whatever their stock; rounding keeps tiny
    // remainders from counting as sales.
    sql += QStringLiteral(
        ") where round(sl2-thsl2,4)<>0 and (sl2-thsl2>? or g_kc<?) "
        "order by g_sn");
    *params << salesAbove << stockBelow;
    return sql;
}

QString GoodsSearchSql(const QString& text, bool alertsOnly, Params* params) {
    params->clear();
    // The alert search ignores the typed text: its pattern is "%%", and the added condition keeps
    // goods whose stock is strictly below g_zdkc.
    const QString t = containing(alertsOnly ? QString() : text);
    *params << t << t << t;
    return QLatin1String(kStockGoodsColumns) +
           QStringLiteral(
               "where b.g_jy=0 and a.g_sn<>'00000000' and (b.g_sn like ? or "
               "b.g_name like ? or b.g_jm like ?)") +
           (alertsOnly ? QStringLiteral(" and b.g_kc<b.g_zdkc") : QString()) +
           QStringLiteral(" order by b.g_sn");
}

QString SupplierSearchSql(const QString& text, Params* params, const QString& supplierCode) {
    params->clear();
    // A known code is matched exactly, with one parameter, and the text is ignored; otherwise the
    // text is looked for in three supplier columns. Both joins leave out goods without a matching
    // supplier.
    if (!supplierCode.isEmpty()) {
        *params << supplierCode;
        return QLatin1String(kStockGoodsColumns) +
               QStringLiteral(
                   "join jxc_ghsxx d on b.ghs_sn=d.ghs_sn where b.g_jy=0 and "
                   "a.g_sn<>'00000000' and d.ghs_sn=? order by b.g_sn");
    }
    const QString t = containing(text);
    *params << t << t << t;
    return QLatin1String(kStockGoodsColumns) +
           QStringLiteral(
               "join jxc_ghsxx d on b.ghs_sn=d.ghs_sn where b.g_jy=0 and "
               "a.g_sn<>'00000000' and (d.ghs_sn like ? or d.ghs_name like ? or "
               "d.ghs_jm like ?) order by b.g_sn");
}

}  // namespace jxc
