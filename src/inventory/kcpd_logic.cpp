/*
 * Keeps stocktaking in the database, where a sheet has no record of its own: it is the set of
 * jxc_kcpd rows that share a gl_djh. The column pd_status carries each row through its life: 0
 * while open, kKcpdMarked while the wizard works on it, 1 once applied to the stock. In the
 * wizard, FillKcpdChoice lists the open sheets, SetKcpdTick records the choice, MarkKcpdSheets
 * marks their rows and ApplyKcpdCorrection moves the stock. Functions that return SQL and take a
 * Params pointer fill it in the order of the question marks, so text and values must be run
 * together.
 */
#include "kcpd_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "dberror.h"
#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "stock_bill_logic.h"

namespace jxc {

namespace {

// The key "-1" is the entry for all warehouses in a selection box; an empty code, as in a filter
// left at its defaults, means the same.
bool allWarehouses(const QString& ckSn) {
    return ckSn.isEmpty() || ckSn == QLatin1String("-1");
}

// The filter's conditions on rows aliased "a", appended to sql and params.
void appendFilter(const KcpdFilter& f, QString* sql, Params* params) {
    // Each value is added in the same step as its question mark, which keeps both in one order.
    // Empty fields add no condition, and both dates are inclusive.
    if (!f.date1.isEmpty()) {
        *sql += QStringLiteral(" and a.pd_rq>=?");
        *params << f.date1;
    }
    if (!f.date2.isEmpty()) {
        *sql += QStringLiteral(" and a.pd_rq<=?");
        *params << f.date2;
    }
    if (!allWarehouses(f.ckSn)) {
        *sql += QStringLiteral(" and a.ck_sn=?");
        *params << f.ckSn;
    }
    if (!f.aName.isEmpty()) {
        *sql += QStringLiteral(" and a.a_name=?");
        *params << f.aName;
    }
    if (!f.sheetNo.isEmpty()) {
        *sql += QStringLiteral(" and a.gl_djh=?");
        *params << f.sheetNo;
    }
}

// Counts follow the rule for quantities from outside, with the count's own texts.
const NumberField& countField() {
    // Built on the first call and shared by the text check and the value check, so both refuse by
    // the same rule.
    static const NumberField f = [] {
        NumberField n;
        n.name = QStringLiteral("盘点数量");
        n.kind = NumberKind::Quantity;
        n.style = NumberStyle::Plain;
        n.notNumberText = kKcpdCountNotWhole;
        return n;
    }();
    return f;
}

// The refusal of a count read as a number, empty when it may be taken.
QString countRefusal(double v) {
    // The general check for quantities comes first, then the rules special to a count. Of the
    // values that get past it, -3 is refused as negative, 2.5 because floor gives 2, and 7 and 0
    // are accepted.
    if (const QString refusal = CheckNumber(v, countField()); !refusal.isEmpty()) return refusal;
    if (v < 0) return kKcpdNegativeCount;
    if (v != std::floor(v)) return kKcpdCountNotWhole;
    return {};
}

// Repeats the value rules at the point of writing, so a count that never went through
// CheckKcpdCount is still refused before any statement runs.
void requireCount(double count) {
    const QString refusal = countRefusal(count);
    if (!refusal.isEmpty()) throw DbError(refusal);
}

QString cleanNote(const QString& note) {
    return PostedText(note.trimmed());
}

}  // namespace

QString NewKcpdSheetNo(const QDateTime& at) {
    return GetNextStocktakingNo(at);
}

QString CheckKcpdCount(const QString& text, double* qty) {
    double v = 0;
    // The text is first read as a number, then the number is judged. The caller's qty is assigned
    // only when both steps pass, so after a refusal it keeps its old value.
    if (const QString refusal = ParseNumber(text, countField(), &v); !refusal.isEmpty())
        return refusal;
    if (const QString refusal = countRefusal(v); !refusal.isEmpty()) return refusal;
    *qty = v;
    return {};
}

QString KcpdSheetsSql(const KcpdFilter& filter, Params* params) {
    params->clear();
    // One result row per sheet. Grouping by gl_djh alone means the other columns need an
    // aggregate, so max() picks the value for warehouse, date and operator; spsl counts the rows
    // and pdsl adds up the counted quantities. ReadKcpdSheet reads these columns by position, so
    // their order must stay.
    QString sql = QStringLiteral(
        "select a.gl_djh,max(a.pd_rq) as pd_rq,max(b.ck_name) as ck_name,max(a.a_name) as "
        "a_name,count(*) as spsl,sum(a.pd_sl) as pdsl,max(a.pd_note) as pd_note,max(a.ck_sn) "
        "as ck_sn from jxc_kcpd a left join jxc_ckxx b on a.ck_sn=b.ck_sn where a.pd_status=0");
    appendFilter(filter, &sql, params);
    // Grouping comes after appendFilter because the filter still extends the where clause.
    return sql + QStringLiteral(" group by a.gl_djh order by a.gl_djh");
}

QString KcpdSheetRowsSql() {
    return QStringLiteral(
        "select a.id,a.g_sn,b.g_name,c.gc_name,b.dw_name,b.gg_name,b.g_sccs,a.kc_sl,a.pd_sl "
        "from jxc_kcpd a left join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on "
        "b.gc_sn=c.gc_sn where a.gl_djh=? and a.pd_status=0 order by a.id");
}

KcpdSheet ReadKcpdSheet(const QString& sheetNo) {
    KcpdSheet s;
    KcpdFilter none;
    none.sheetNo = sheetNo;
    Params p;
    // Reuses the query of the sheet list, narrowed to one number, so a sheet is found only while
    // it has open rows; one whose rows are all marked or applied comes back with found false.
    QSqlQuery& q = OpenSelect(KcpdSheetsSql(none, &p), p);
    if (q.next()) {
        s.found = true;
        s.sheetNo = ValueText(q.value(0));
        s.date = ValueText(q.value(1));
        s.ckName = ValueText(q.value(2));
        s.aName = ValueText(q.value(3));
        // Columns 4 and 5, the number of rows and the counted total, are skipped; the note is
        // column 6 and the warehouse code column 7.
        s.note = ValueText(q.value(6));
        s.ckSn = ValueText(q.value(7));
    }
    q.finish();
    return s;
}

QString KcpdGoodsSql(const QString& ckSn, const QString& sheetNo, const QString& classSn,
                     const QString& key, Params* params) {
    // The sheet number goes before the warehouse because its question mark stands in the select
    // list, ahead of the where clause. With a class and the key "ab" the values are sheet,
    // warehouse, class and then "%ab%" three times.
    params->clear();
    *params << sheetNo << ckSn;
    QString sql = QStringLiteral(
        "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,b.kc_sl,case when exists(select 1 "
        "from jxc_kcpd p where p.gl_djh=? and p.g_sn=a.g_sn and p.pd_status=0) then 1 else 0 "
        "end as onsheet from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=? and "
        "a.g_jy=0 and a.g_sn<>'00000000'");
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn=?");
        *params << classSn;
    }
    // A key of blanks counts as no key; otherwise it may occur anywhere in the name, the g_jm
    // field or the goods code.
    if (const QString k = key.trimmed(); !k.isEmpty()) {
        const QString like = QStringLiteral("%") + k + QStringLiteral("%");
        sql += QStringLiteral(" and (a.g_name like ? or a.g_jm like ? or a.g_sn like ?)");
        *params << like << like << like;
    }
    return sql + QStringLiteral(" order by a.g_sn");
}

// Returns 0 when the sheet has no open row for the item, and the callers test for exactly that. If
// there were several, the one with the lowest id is taken.
qint64 KcpdOpenRowOf(const QString& sheetNo, const QString& goodsSn) {
    return GetFirstValue(QStringLiteral("select id from jxc_kcpd where gl_djh=? and g_sn=? and "
                                        "pd_status=0 order by id limit 1"),
                         {sheetNo, goodsSn})
        .toLongLong();
}

qint64 AddKcpdRow(const KcpdRowEntry& e, QString* sheetNo) {
    requireCount(e.count);
    Transaction tx;
    QString no = e.sheetNo;
    if (e.newSheet) {
        // Another sheet may have taken the number since it was drawn: the number is looked
        // at again here, in the transaction that writes the sheet's first row.
        QDateTime at = QDateTime::fromString(QStringLiteral("20") + no.mid(2),
                                             QStringLiteral("yyyyMMddhhmmss"));
        // The digits after "PD" are a time with a two-digit year; "20" in front completes it, so
        // the search for a free number starts again from the time first drawn. A number in another
        // form, or none, falls back to the current time.
        if (!no.startsWith(QLatin1String("PD")) || !at.isValid()) at = QDateTime::currentDateTime();
        no = NewKcpdSheetNo(at);
    }
    // Checked after the number is settled and inside the transaction, since the item may have been
    // added after the input panel was opened.
    if (KcpdOpenRowOf(no, e.goodsSn) != 0) throw DbError(QStringLiteral("该商品已经在盘点单中！"));
    // The book quantity is read from the stock now, not taken from the window, and is kept in the
    // row for the print and the history. Applying the count later reads the stock afresh.
    const double book =
        GetFirstValue(QStringLiteral("select coalesce(kc_sl,0) from jxc_kcsp "
                                     "where ck_sn=? and g_sn=? order by id limit 1"),
                      {e.ckSn, e.goodsSn})
            .toDouble();
    ExecSql(QStringLiteral("insert into jxc_kcpd (gl_djh,g_sn,kc_sl,ck_sn,pd_sl,pd_rq,pd_status,"
                           "pd_note,a_name) values (?,?,?,?,?,?,0,?,?)"),
            {no, e.goodsSn, book, e.ckSn, e.count, e.date, cleanNote(e.note), curAdminName});
    // Read before the commit, within the transaction that made the insert, so the highest id is
    // that of the new row.
    const qint64 id = GetFirstValue(QStringLiteral("select max(id) from jxc_kcpd")).toLongLong();
    tx.commit();
    // Handed back only after the commit, so the caller does not show a number whose row was not
    // written.
    if (sheetNo) *sheetNo = no;
    return id;
}

// Open and marked rows can be changed, so a count may still be corrected while the wizard runs; an
// applied row (1) is final. The result is false when no such row exists. Without withNote the
// stored note stays untouched.
bool UpdateKcpdCount(qint64 id, double count, bool withNote, const QString& note) {
    requireCount(count);
    if (withNote)
        return ExecSql(QStringLiteral("update jxc_kcpd set pd_sl=?,pd_note=? where id=? and "
                                      "pd_status<>1"),
                       {count, cleanNote(note), id}) > 0;
    return ExecSql(QStringLiteral("update jxc_kcpd set pd_sl=? where id=? and pd_status<>1"),
                   {count, id}) > 0;
}

int DeleteKcpdRow(qint64 id) {
    // Stricter than the update: only open rows can go, and a row marked by the wizard stays. The
    // result is the number of rows deleted, 0 if none matched.
    return ExecSql(QStringLiteral("delete from jxc_kcpd where id=? and pd_status=0"), {id});
}

int DeleteKcpdSheet(const QString& sheetNo) {
    // Deleting the open rows is all it takes, as there is no sheet record to remove; marked and
    // applied rows under the same number remain.
    return ExecSql(QStringLiteral("delete from jxc_kcpd where gl_djh=? and pd_status=0"),
                   {sheetNo});
}

QString KcpdHistorySql(const KcpdFilter& filter, Params* params) {
    params->clear();
    // The difference uses the book quantity stored when the row was entered, unlike
    // KcpdDifferenceSql, which uses the present stock. A count of 8 against a stored 10 gives -2.
    QString sql = QStringLiteral(
        "select a.gl_djh,a.pd_rq,a.g_sn,b.g_name,c.gc_name,b.dw_name,b.gg_name,a.pd_sl,a.kc_sl,"
        "round(coalesce(a.pd_sl,0)-coalesce(a.kc_sl,0),4) as cysl,d.ck_name,a.a_name,a.pd_note "
        "from jxc_kcpd a left join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on "
        "b.gc_sn=c.gc_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.pd_status=1");
    appendFilter(filter, &sql, params);
    return sql + QStringLiteral(" order by a.gl_djh,a.id");
}

QList<QStringList> KcpdReportRows(const QString& sheetNo) {
    QList<QStringList> out;
    // Has no condition on pd_status, so a sheet can be printed both while it is open and after it
    // was applied.
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select a.g_sn,b.g_name,b.dw_name,b.gg_name,c.gc_name,b.g_sccs,a.kc_sl,a.pd_sl from "
            "jxc_kcpd a left join jxc_goods b on a.g_sn=b.g_sn left join jxc_goodsclass c on "
            "b.gc_sn=c.gc_sn where a.gl_djh=? order by a.id"),
        {sheetNo});
    while (q.next()) {
        QStringList row;
        // The 8 matches the number of selected columns; a column added to the query needs this
        // limit raised too.
        for (int i = 0; i < 8; ++i) row << ValueText(q.value(i));
        out << row;
    }
    q.finish();
    return out;
}

// --- the wizard -------------------------------------------------------------------------------

void ReleaseKcpdMarker() {
    // Reopens every marked row, whichever sheet it belongs to. Rows left marked by an unfinished
    // run would otherwise be missing from the list of open sheets and yet be applied with the next
    // selection.
    ExecSql(QStringLiteral("update jxc_kcpd set pd_status=0 where pd_status=?"), {kKcpdMarked});
}

void FillKcpdChoice(const QString& ckSn, const QString& aName) {
    Transaction tx;
    // The choice table is rebuilt from nothing in one transaction, so earlier ticks do not survive
    // and each sheet starts with pd_status 0.
    ExecSql(QStringLiteral("delete from jxc_kcpdtemp"));
    KcpdFilter f;
    f.ckSn = ckSn;
    f.aName = aName;
    Params p;
    // The parameters belong to this inner query; the insert around it has no question mark of its
    // own, so they can be passed on unchanged.
    const QString groups = KcpdSheetsSql(f, &p);
    ExecSql(QStringLiteral("insert into jxc_kcpdtemp (gl_djh,pd_rq,ck_name,a_name,sp_sl,pd_sl,"
                           "pd_status) select gl_djh,pd_rq,ck_name,a_name,spsl,pdsl,0 from (") +
                groups + QStringLiteral(")"),
            p);
    tx.commit();
}

QString KcpdChoiceSql() {
    return QStringLiteral(
        "select case when pd_status<>0 then '√' else '' end as tick,id,pd_status,gl_djh,pd_rq,"
        "ck_name,a_name,sp_sl,pd_sl from jxc_kcpdtemp order by gl_djh");
}

void SetKcpdTick(const QString& sheetNo, bool ticked) {
    // In jxc_kcpdtemp pd_status is merely the tick of a sheet; the rows in jxc_kcpd change state
    // only in MarkKcpdSheets.
    ExecSql(QStringLiteral("update jxc_kcpdtemp set pd_status=? where gl_djh=?"),
            {ticked ? 1 : 0, sheetNo});
}

int MarkKcpdSheets() {
    Transaction tx;
    const int ticked =
        GetFirstValue(QStringLiteral("select count(*) from jxc_kcpdtemp where pd_status<>0"))
            .toInt();
    if (ticked == 0) throw DbError(QStringLiteral("请选择盘点单！"));
    // Only rows still open are marked, so a ticked sheet's applied rows are not taken up again.
    // The value returned is the number of ticked sheets, not of marked rows.
    ExecSql(QStringLiteral("update jxc_kcpd set pd_status=? where pd_status=0 and gl_djh in "
                           "(select gl_djh from jxc_kcpdtemp where pd_status<>0)"),
            {kKcpdMarked});
    tx.commit();
    return ticked;
}

QString KcpdMarkedRowsSql() {
    return QStringLiteral(
               "select a.id,a.gl_djh,a.g_sn,b.g_name,b.dw_name,b.gg_name,a.pd_sl,c.ck_name "
               "from jxc_kcpd a left join jxc_goods b on a.g_sn=b.g_sn left join jxc_ckxx c on "
               "a.ck_sn=c.ck_sn where a.pd_status=") +
           QString::number(kKcpdMarked) + QStringLiteral(" order by a.id");
}

QStringList KcpdMarkedWarehouses() {
    QStringList out;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select distinct ck_sn from jxc_kcpd where pd_status=? order by ck_sn"),
        {kKcpdMarked});
    while (q.next()) out << ValueText(q.value(0));
    q.finish();
    return out;
}

QString KcpdUncountedSql(const QStringList& ckSns, Params* params) {
    params->clear();
    // Only the warehouses being counted: goods of another warehouse are not missing from
    // these sheets.
    QStringList marks;
    for (const QString& ck : ckSns) {
        marks << QStringLiteral("?");
        *params << ck;
    }
    // Two warehouses give "in (?,?)". An empty list gives "in (null)", which is valid SQL and
    // matches no row, whereas empty brackets might be refused.
    const QString in = marks.isEmpty() ? QStringLiteral("null") : marks.join(QLatin1Char(','));
    // The (goods, warehouse) pair is tested as one: a count of the item in another
    // warehouse leaves this warehouse's row uncounted.
    return QStringLiteral(
               "select a.g_sn,b.g_name,b.dw_name,b.gg_name,a.kc_sl,c.ck_name from jxc_kcsp a join "
               "jxc_goods b on a.g_sn=b.g_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn where "
               "b.g_jy=0 and a.g_sn<>'00000000' and a.ck_sn in (") +
           in +
           QStringLiteral(
               ") and not exists(select 1 from jxc_kcpd p where p.g_sn=a.g_sn and "
               "p.ck_sn=a.ck_sn and p.pd_status<>0) order by a.g_sn,c.id");
}

QString KcpdDifferenceSql(const QList<qint64>& ids, Params* params) {
    params->clear();
    QString which;
    // Without ids the marked rows are listed. After ApplyKcpdCorrection they are no longer marked,
    // so the ids it returns are the way to select the same rows again.
    if (ids.isEmpty()) {
        which = QStringLiteral("a.pd_status=?");
        *params << kKcpdMarked;
    } else {
        QStringList marks;
        for (qint64 id : ids) {
            marks << QStringLiteral("?");
            *params << id;
        }
        which = QStringLiteral("a.id in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The stock joined here is the present one. Taking only the lowest id for an item and
    // warehouse keeps a count from appearing twice when the stock table holds more than one row
    // for the pair.
    return QStringLiteral(
               "select a.id,a.gl_djh,a.g_sn,b.g_name,b.dw_name,b.gg_name,a.pd_sl,k.kc_sl,"
               "round(coalesce(a.pd_sl,0)-coalesce(k.kc_sl,0),4) as cysl,c.ck_name,a.ck_sn,"
               "a.pd_rq from jxc_kcpd a join jxc_kcsp k on k.id=(select min(id) from jxc_kcsp "
               "where g_sn=a.g_sn and ck_sn=a.ck_sn) left join jxc_goods b on a.g_sn=b.g_sn "
               "left join jxc_ckxx c on a.ck_sn=c.ck_sn where ") +
           which + QStringLiteral(" order by a.g_sn,a.id");
}

QList<qint64> ApplyKcpdCorrection() {
    struct Row {
        qint64 id;
        QString goodsSn, ckSn, month;
        double count;
    };
    Transaction tx;
    // All rows are read before the first change, because the loop below runs its own queries and
    // updates the very pd_status that this query selects by.
    QList<Row> rows;
    Params p;
    QSqlQuery& q = OpenSelect(KcpdDifferenceSql({}, &p), p);
    while (q.next())
        rows.append({q.value(QStringLiteral("id")).toLongLong(),
                     ValueText(q.value(QStringLiteral("g_sn"))),
                     ValueText(q.value(QStringLiteral("ck_sn"))),
                     StockBillMonth(ValueText(q.value(QStringLiteral("pd_rq")))),
                     q.value(QStringLiteral("pd_sl")).toDouble()});
    q.finish();

    QList<qint64> applied;
    for (const Row& r : rows) {
        // The month's row of the warehouse holds the stock before this row moves it.
        EnsureStockSnapshotRow(r.month, r.ckSn);
        // The stock as it stands now: an earlier row of this apply may have set it.
        QSqlQuery& s =
            OpenSelect(QStringLiteral("select coalesce(a.kc_sl,0),a.kc_cbj,b.g_jj from jxc_kcsp a "
                                      "left join jxc_goods b on a.g_sn=b.g_sn where a.g_sn=? and "
                                      "a.ck_sn=? order by a.id limit 1"),
                       {r.goodsSn, r.ckSn});
        double stock = 0, cost = 0;
        if (s.next()) {
            stock = s.value(0).toDouble();
            cost = s.value(1).toDouble();
            // Falls back to the price g_jj of the goods record when the warehouse has no cost, or
            // one so small that it is practically zero.
            if (s.value(1).isNull() || std::fabs(cost) < 0.00005) cost = s.value(2).toDouble();
        }
        s.finish();
        // With a stock of 10, a count of 8 and a cost of 2.5, diff is -2: the stock becomes 8,
        // g_kc drops by 2 and the month gets -2 in quantity and -5 in value. A second row counting
        // 9 of the same item then starts from 8 and gives +1.
        const double diff = RoundMoney(r.count - stock);
        ExecSql(QStringLiteral("update jxc_kcpd set pd_status=1 where id=?"), {r.id});
        // The warehouse stock is set to the count itself, in the same lowest-id row that was read
        // above.
        ExecSql(QStringLiteral("update jxc_kcsp set kc_sl=? where id=(select min(id) from "
                               "jxc_kcsp where g_sn=? and ck_sn=?)"),
                {r.count, r.goodsSn, r.ckSn});
        // This figure is kept per goods item without a warehouse, so it moves by the difference;
        // setting it to the count would lose what lies elsewhere.
        ExecSql(
            QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,4) where g_sn=?"),
            {diff, r.goodsSn});
        MonthFigures f;
        f.stockQty = diff;
        f.stockValue = RoundMoney(diff * cost);
        AddMonthFigures(r.month, r.ckSn, f);
        applied.append(r.id);
    }
    // The choice is used up once its rows are applied. It is cleared in the same transaction as
    // the stock changes, so both take effect together.
    ExecSql(QStringLiteral("delete from jxc_kcpdtemp"));
    tx.commit();
    return applied;
}

}  // namespace jxc
