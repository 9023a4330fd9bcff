/*
 * Builds and runs the SQL behind one employee's list of bills and vouchers, their lines, four
 * totals, print data, note and diary. The functions that return a query leave it to the caller to
 * open, while the others read or write the database themselves. The first two letters of a number
 * pick the tables, in YwyDetailSql for the lines and through the printKinds table for printing.
 * Payments and collections are split by sign in both YwyBillsSql and GetYwyTotals, so a change to
 * that rule must be made in both.
 */
#include "ywygl_logic.h"

#include <QLocale>

#include "shortcode.h"

namespace jxc {

// The six selects are matched by column position and take their names from the first, so every
// branch must keep the same column order. The joins are inner: a bill whose partner, handler or
// warehouse row is gone is not listed.
QString YwyBillsSql(const QString& usn, Params* params) {
    params->clear();
    *params << usn;
    // The employee is filtered outside the union, so one parameter serves all six branches. A
    // voucher's signed amount lands in one of two columns: gf_fkje of -50 gives yfje 50 and sfje
    // 0, while 80 gives yfje 0 and sfje 80. Vouchers carry no warehouse, hence the empty ck_name,
    // and dsort puts the kinds in their fixed order.
    return QStringLiteral(
        "select * from ("
        "select a.j_sn as djh,a.j_yfje as yfje,a.j_sfje as sfje,'采购进货' as zflx,c.u_name,"
        "d.ck_name,a.u_sn,1 as dsort from jxc_jhd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn "
        "join jxc_user c on a.u_sn=c.u_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gl_djh,a.th_yfje,a.th_sfje,'采购退货',c.u_name,d.ck_name,a.u_sn,2 "
        "from jxc_thd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn join jxc_user c on a.u_sn=c.u_sn "
        "join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gf_sn,case when a.gf_fkje<0 then -a.gf_fkje else 0 end,"
        "case when a.gf_fkje>0 then a.gf_fkje else 0 end,a.gf_fkfs,c.u_name,'',a.u_sn,3 "
        "from jxc_ghsfk a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn join jxc_user c on a.u_sn=c.u_sn "
        "union all select a.gl_djh,a.ls_yfje,a.ls_sfje,'商品销售',c.u_name,d.ck_name,a.u_sn,4 "
        "from jxc_lsxsd a join jxc_khxx b on a.kh_sn=b.kh_sn join jxc_user c on a.u_sn=c.u_sn "
        "join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gl_djh,a.th_yfje,a.th_sfje,'销售退货',c.u_name,d.ck_name,a.u_sn,5 "
        "from jxc_xsthd a join jxc_khxx b on a.kh_sn=b.kh_sn join jxc_user c on a.u_sn=c.u_sn "
        "join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.kf_sn,case when a.kf_fkje<0 then -a.kf_fkje else 0 end,"
        "case when a.kf_fkje>0 then a.kf_fkje else 0 end,a.kf_fkfs,c.u_name,'',a.u_sn,6 "
        "from jxc_khfk a join jxc_khxx b on a.kh_sn=b.kh_sn join jxc_user c on a.u_sn=c.u_sn"
        ") where u_sn=? order by dsort");
}

// The four bill kinds share one select and differ only in line table, number column and column
// prefix. A number starting with "CT" reads a.th_dj, a.th_sl and a.th_zje from jxc_thsp by gl_djh,
// and the aliases dj, sl and zje give every kind the same result columns.
QString YwyDetailSql(const QString& djh, Params* params) {
    params->clear();
    const QString prefix = djh.left(2).toUpper();
    QString lines, key, col;
    if (prefix == QLatin1String("CJ")) {
        lines = QStringLiteral("jxc_jhsp"), key = QStringLiteral("j_sn"),
        col = QStringLiteral("jh");
    } else if (prefix == QLatin1String("CT")) {
        lines = QStringLiteral("jxc_thsp"), key = QStringLiteral("gl_djh"),
        col = QStringLiteral("th");
    } else if (prefix == QLatin1String("XS")) {
        lines = QStringLiteral("jxc_lsxssp"), key = QStringLiteral("gl_djh"),
        col = QStringLiteral("ls");
    } else if (prefix == QLatin1String("XT")) {
        lines = QStringLiteral("jxc_xsthsp"), key = QStringLiteral("gl_djh"),
        col = QStringLiteral("th");
    } else {
        // Vouchers end here too. The SQL is empty and params is already cleared, so the caller
        // must test for empty text before opening a query.
        return {};
    }
    *params << djh;
    // The left join keeps a line whose goods row is gone, with its name, unit, model and colour
    // null.
    return QStringLiteral("select a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.") + col +
           QStringLiteral("_dj as dj,a.") + col + QStringLiteral("_sl as sl,a.") + col +
           QStringLiteral("_zje as zje from ") + lines +
           QStringLiteral(" a left join jxc_goods b on a.g_sn=b.g_sn where a.") + key +
           QStringLiteral("=? order by a.id");
}

// Return amounts are stored negative, so adding them lowers a total. Receipts of 1000, returns of
// -200 and a payment voucher of -50 give cgje 1000 - 200 + 50 = 850; that voucher adds nothing to
// wfyf.
YwyTotals GetYwyTotals(const QString& usn) {
    auto sum = [&](const char* sql) { return GetFirstValue(QLatin1String(sql), {usn}).toDouble(); };
    YwyTotals t;
    t.cgje = sum("select coalesce(sum(j_yfje),0) from jxc_jhd where u_sn=?") +
             sum("select coalesce(sum(th_yfje),0) from jxc_thd where u_sn=?") +
             sum("select coalesce(sum(case when gf_fkje<0 then -gf_fkje else 0 end),0) from "
                 "jxc_ghsfk where u_sn=?");
    t.wfyf = sum("select coalesce(sum(j_sfje),0) from jxc_jhd where u_sn=?") +
             sum("select coalesce(sum(th_sfje),0) from jxc_thd where u_sn=?") +
             sum("select coalesce(sum(case when gf_fkje>0 then gf_fkje else 0 end),0) from "
                 "jxc_ghsfk where u_sn=?");
    t.xsje = sum("select coalesce(sum(ls_yfje),0) from jxc_lsxsd where u_sn=?") +
             sum("select coalesce(sum(th_yfje),0) from jxc_xsthd where u_sn=?") +
             sum("select coalesce(sum(case when kf_fkje<0 then -kf_fkje else 0 end),0) from "
                 "jxc_khfk where u_sn=?");
    t.khyf = sum("select coalesce(sum(ls_sfje),0) from jxc_lsxsd where u_sn=?") +
             sum("select coalesce(sum(th_sfje),0) from jxc_xsthd where u_sn=?") +
             sum("select coalesce(sum(case when kf_fkje>0 then kf_fkje else 0 end),0) from "
                 "jxc_khfk where u_sn=?");
    // Rounding waits until the three parts are added, so rounding differences of the parts do not
    // pile up.
    t.cgje = RoundMoney(t.cgje), t.wfyf = RoundMoney(t.wfyf);
    t.xsje = RoundMoney(t.xsje), t.khyf = RoundMoney(t.khyf);
    return t;
}

// Formats with two decimals and then strips from the right: 1200.50 becomes "1200.5", and 1200
// becomes "1200.00", "1200." and at last "1200". The decimal point stops the loop, so the zeros of
// the whole number stay.
QString YwyTotalText(double value) {
    QString s = QString::number(RoundMoney(value), 'f', 2);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A text of "-0.00" is stripped to "-0", which must not appear as a negative total.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

namespace {

struct PrintKindRow {
    YwyPrintKind kind;
    QString headSql;   // one parameter: the number
    QString linesSql;  // one parameter: the number; empty for vouchers
};

// The rows are filled by position, so their values must follow the member order of YwyPrintKind;
// empty braces mark a column the kind does not have. The head queries use left joins, so a bill
// still prints when its warehouse or handler row is gone. For sales, sj is ls_dj times ls_dzl: 100
// at 0.9 gives 90.
const QList<PrintKindRow>& printKinds() {
    // Built on the first call and constant afterwards, so the pointers printKindOf hands out stay
    // valid.
    static const QList<PrintKindRow> kinds = {
        {{QStringLiteral("CJ"),
          QStringLiteral("bill"),
          QStringLiteral("采购进货单"),
          true,
          QStringLiteral("j_jhrq"),
          QStringLiteral("j_note"),
          QStringLiteral("j_yfje"),
          QStringLiteral("j_sfje"),
          {}},
         QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_jhd a left join jxc_ckxx b on "
                        "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.j_sn=?"),
         QStringLiteral("select a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.jh_sl as sl,"
                        "a.jh_dj as dj,a.jh_zje as zje from jxc_jhsp a left join jxc_goods b on "
                        "a.g_sn=b.g_sn where a.j_sn=? and coalesce(a.g_sn,'')<>'' order by a.id")},
        {{QStringLiteral("CT"),
          QStringLiteral("bill"),
          QStringLiteral("采购退货单"),
          true,
          QStringLiteral("th_thrq"),
          QStringLiteral("th_note"),
          QStringLiteral("th_yfje"),
          QStringLiteral("th_sfje"),
          {}},
         QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_thd a left join jxc_ckxx b on "
                        "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
         QStringLiteral("select a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.th_sl as sl,"
                        "a.th_dj as dj,a.th_zje as zje from jxc_thsp a left join jxc_goods b on "
                        "a.g_sn=b.g_sn where a.gl_djh=? and coalesce(a.g_sn,'')<>'' order by "
                        "a.id")},
        {{QStringLiteral("GF"),
          QStringLiteral("voucher"),
          QStringLiteral("付款单"),
          true,
          QStringLiteral("gf_fkrq"),
          QStringLiteral("gf_note"),
          {},
          QStringLiteral("gf_je"),
          QStringLiteral("gf_fkfs")},
         QStringLiteral("select a.*,c.u_name from jxc_ghsfk a left join jxc_user c on "
                        "a.u_sn=c.u_sn where a.gf_sn=?"),
         {}},
        {{QStringLiteral("XS"),
          QStringLiteral("bill"),
          QStringLiteral("商品销售单"),
          false,
          QStringLiteral("ls_xsrq"),
          QStringLiteral("ls_note"),
          QStringLiteral("ls_yfje"),
          QStringLiteral("ls_sfje"),
          {}},
         QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_lsxsd a left join jxc_ckxx b on "
                        "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
         QStringLiteral("select a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.ls_sl as sl,"
                        "a.ls_dj as dj,a.ls_dzl as dzl,a.ls_dj*a.ls_dzl as sj,a.ls_zje as zje "
                        "from jxc_lsxssp a left join jxc_goods b on a.g_sn=b.g_sn where "
                        "a.gl_djh=? and a.ls_dzl>0 and coalesce(a.g_sn,'')<>'' order by a.id")},
        {{QStringLiteral("XT"),
          QStringLiteral("bill"),
          QStringLiteral("顾客退货单"),
          false,
          QStringLiteral("th_xsrq"),
          QStringLiteral("th_note"),
          QStringLiteral("th_yfje"),
          QStringLiteral("th_sfje"),
          {}},
         QStringLiteral("select a.*,b.ck_name,c.u_name from jxc_xsthd a left join jxc_ckxx b on "
                        "a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
         QStringLiteral("select a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.th_sl as sl,"
                        "a.th_dj as dj,a.th_zje as zje from jxc_xsthsp a left join jxc_goods b "
                        "on a.g_sn=b.g_sn where a.gl_djh=? and coalesce(a.g_sn,'')<>'' order by "
                        "a.id")},
        {{QStringLiteral("KF"),
          QStringLiteral("voucher"),
          QStringLiteral("收款单"),
          false,
          QStringLiteral("kf_fkrq"),
          QStringLiteral("kf_note"),
          {},
          QStringLiteral("kf_je"),
          QStringLiteral("kf_fkfs")},
         QStringLiteral("select a.*,c.u_name from jxc_khfk a left join jxc_user c on "
                        "a.u_sn=c.u_sn where a.kf_sn=?"),
         {}},
    };
    return kinds;
}

// The prefix is compared in upper case, so a number typed with "cj" finds the "CJ" row. Null means
// the number is of no printable kind.
const PrintKindRow* printKindOf(const QString& djh) {
    const QString prefix = djh.left(2).toUpper();
    for (const PrintKindRow& k : printKinds())
        if (k.kind.prefix == prefix) return &k;
    return nullptr;
}

QSqlRecord firstRecord(const QString& sql, const Params& params) {
    QSqlQuery& q = OpenSelect(sql, params);
    QSqlRecord rec;
    // The record is taken only when a row was found. Without a row, q.record() could still carry
    // the column names, and callers that test isEmpty() would take a missing bill for an existing
    // one.
    if (q.next()) rec = q.record();
    // The query is held by reference and outlives this call, so its result is released here, after
    // the record has been copied.
    q.finish();
    return rec;
}

}  // namespace

// Reads the head row first because the partner's code comes out of it. An unknown prefix or a
// missing head gives nothing, whereas a missing partner only leaves src.partner empty.
std::optional<YwyPrintSource> ReadYwyPrintSource(const QString& djh) {
    const PrintKindRow* k = printKindOf(djh);
    if (!k) return std::nullopt;
    YwyPrintSource src;
    src.kind = k->kind;
    src.head = firstRecord(k->headSql, {djh});
    if (src.head.isEmpty()) return std::nullopt;
    const QString partnerColumn =
        k->kind.supplier ? QStringLiteral("ghs_sn") : QStringLiteral("kh_sn");
    src.partner =
        firstRecord(k->kind.supplier ? QStringLiteral("select * from jxc_ghsxx where ghs_sn=?")
                                     : QStringLiteral("select * from jxc_khxx where kh_sn=?"),
                    {src.head.value(partnerColumn).toString()});
    return src;
}

// Unlike YwyDetailSql, these queries leave out lines without a goods code, so a print can show
// fewer lines than the window.
QString YwyPrintLinesSql(const QString& djh, Params* params) {
    params->clear();
    const PrintKindRow* k = printKindOf(djh);
    if (!k || k->linesSql.isEmpty()) return {};
    *params << djh;
    return k->linesSql;
}

QString ReadUserNote(const QString& usn) {
    return GetFirstValue(QStringLiteral("select u_note from jxc_user where u_sn=?"), {usn});
}

// Ordering by id rather than rz_rq means that changing an entry's date does not move it in the
// list.
QString DiarySql() {
    return QStringLiteral("select * from jxc_ywyrz where u_sn=? order by id");
}

// Blank content is refused before a transaction is opened. An empty result means the entry was
// stored.
QString AddDiary(const QString& usn, const QString& date, const QString& content) {
    if (content.trimmed().isEmpty()) return QStringLiteral("日志内容必须填写！");
    Transaction tx;
    ExecSql(QStringLiteral("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values (?,?,?)"),
            {date, SanitizeSqlTextShort(content.trimmed(), TextLines::Several), usn});
    tx.commit();
    return {};
}

// u_sn is not touched, so the entry stays with its employee.
QString ModifyDiary(int id, const QString& date, const QString& content) {
    if (content.trimmed().isEmpty()) return QStringLiteral("日志内容必须填写！");
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_ywyrz set rz_rq=?,rz_note=? where id=?"),
            {date, SanitizeSqlTextShort(content.trimmed(), TextLines::Several), id});
    tx.commit();
    return {};
}

void DeleteDiary(int id) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_ywyrz where id=?"), {id});
    tx.commit();
}

// An empty note is accepted and clears the stored one, unlike a diary entry.
void SaveUserNote(const QString& usn, const QString& note) {
    Transaction tx;
    ExecSql(QStringLiteral("update jxc_user set u_note=? where u_sn=?"), {note.trimmed(), usn});
    tx.commit();
}

}  // namespace jxc
