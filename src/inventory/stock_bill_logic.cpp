/*
 * Keeps the lines of transfer, loss and overflow bills in the database, with one set of routines
 * that takes table and column names from a StockBillKind. Picked goods first go into the scratch
 * table jxc_tempspxf; ScratchToStockBill then copies them to the line table under the bill number
 * and empties the scratch table. Lines can exist before a header does, so RenumberStockBill can
 * move them to another number when the bill date changes. Whether a kind has a price column
 * decides which of two branches the writers take. Writers check quantities before they open a
 * transaction.
 */
#include "stock_bill_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "line_logic.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"

namespace jxc {

namespace {

// Statement text from pieces (table and column names are the kinds' own, never user text).
QString Sql(std::initializer_list<QString> parts) {
    // Table and column names cannot be bound as parameters, so they are joined into the text here;
    // values still go through the question marks.
    QString s;
    for (const QString& p : parts) s += p;
    return s;
}

// The price column alone decides this, yet the priced branches also use the amount and note
// columns, so a kind that names a price has to name those two as well.
bool Priced(const StockBillKind& kind) {
    return !kind.priceColumn.isEmpty();
}

// Quantities handed to a writer: whole and above 0, within the quantity bound.
void RequireStockQuantity(double qty) {
    // The finite test is needed because infinity would pass the next two tests: it is above 0 and
    // equals its own floor.
    if (!std::isfinite(qty) || qty <= 0) throw DbError(kLossQtyRefusal);
    if (qty != std::floor(qty)) throw DbError(QStringLiteral("数量必须为整数"));
    // Price 0 and 1 only fill the other two places, so this call comes down to the bound on the
    // quantity.
    RequireLineValues(0, 1, qty);
}

}  // namespace

// Built once at the first call, so the returned reference stays valid while the program runs. The
// three empty names at the end are price, amount and note, which makes the transfer an unpriced
// kind.
const StockBillKind& TransferBillKind() {
    static const StockBillKind k{QStringLiteral("jxc_kcdbd"),
                                 QStringLiteral("db_dbrq"),
                                 QStringLiteral("jxc_dbsp"),
                                 QStringLiteral("DB"),
                                 QStringLiteral("db_sl"),
                                 {},
                                 {},
                                 {}};
    return k;
}

// Names all eight fields, so its lines carry price, amount and note and take the priced branch of
// the writers.
const StockBillKind& LossBillKind() {
    static const StockBillKind k{QStringLiteral("jxc_bsd"),  QStringLiteral("bs_bsrq"),
                                 QStringLiteral("jxc_bssp"), QStringLiteral("BS"),
                                 QStringLiteral("bs_sl"),    QStringLiteral("bs_dj"),
                                 QStringLiteral("bs_zje"),   QStringLiteral("bs_note")};
    return k;
}

const StockBillKind& OverflowBillKind() {
    static const StockBillKind k{QStringLiteral("jxc_byd"),  QStringLiteral("by_byrq"),
                                 QStringLiteral("jxc_bysp"), QStringLiteral("BY"),
                                 QStringLiteral("by_sl"),    QStringLiteral("by_dj"),
                                 QStringLiteral("by_zje"),   QStringLiteral("by_note")};
    return k;
}

QString NextStockBillNo(const StockBillKind& kind) {
    return GetNextBillNo(kind.headerTable, QStringLiteral("gl_djh"), kind.prefix);
}

QString NextStockBillNoForDate(const StockBillKind& kind, const QString& date) {
    return GetNextBillNoForDate(kind.headerTable, QStringLiteral("gl_djh"), kind.prefix, date);
}

// Drawing the number and moving the lines share one transaction, so a failed update leaves the
// lines under oldNo. The caller must show the returned number from then on, since the lines are no
// longer found under the old one.
QString RenumberStockBill(const StockBillKind& kind, const QString& oldNo, const QString& date) {
    Transaction tx;
    const QString next = NextStockBillNoForDate(kind, date);
    // The same number can come back, and then there is nothing to move.
    if (next != oldNo)
        ExecSql(Sql({QStringLiteral("update "), kind.lineTable,
                     QStringLiteral(" set gl_djh=? where gl_djh=?")}),
                {next, oldNo});
    tx.commit();
    return next;
}

int StockBillLineCount(const StockBillKind& kind, const QString& billNo) {
    return GetFirstValue(Sql({QStringLiteral("select count(*) from "), kind.lineTable,
                              QStringLiteral(" where gl_djh=?")}),
                         {billNo})
        .toInt();
}

void DeleteStockBillLines(const StockBillKind& kind, const QString& billNo) {
    Transaction tx;
    ExecSql(
        Sql({QStringLiteral("delete from "), kind.lineTable, QStringLiteral(" where gl_djh=?")}),
        {billNo});
    tx.commit();
}

void DeleteStockBillLine(const StockBillKind& kind, qint64 lineId) {
    Transaction tx;
    ExecSql(Sql({QStringLiteral("delete from "), kind.lineTable, QStringLiteral(" where id=?")}),
            {lineId});
    tx.commit();
}

void UpdateStockBillLine(const StockBillKind& kind, qint64 lineId, double qty,
                         const QString& note) {
    RequireStockQuantity(qty);
    Transaction tx;
    if (Priced(kind)) {
        // The quantity is bound twice, once for its own column and once for the amount, so the
        // amount does not depend on whether the database reads the old or the new quantity within
        // the update. With a stored price of 2.5 and a new quantity of 4 the amount becomes 10; a
        // null price gives 0.
        ExecSql(
            Sql({QStringLiteral("update "), kind.lineTable, QStringLiteral(" set "), kind.qtyColumn,
                 QStringLiteral("=?,"), kind.amountColumn, QStringLiteral("=round(coalesce("),
                 kind.priceColumn, QStringLiteral(",0)*?,4),"), kind.noteColumn,
                 QStringLiteral("=? where id=?")}),
            {qty, qty, StockBillNote(note), lineId});
    } else {
        // Without a price there is no amount to keep in step, and the note argument is ignored.
        ExecSql(Sql({QStringLiteral("update "), kind.lineTable, QStringLiteral(" set "),
                     kind.qtyColumn, QStringLiteral("=? where id=?")}),
                {qty, lineId});
    }
    tx.commit();
}

StockBillLine ReadStockBillLine(const StockBillKind& kind, qint64 lineId) {
    StockBillLine line;
    // The literal '' holds the third place for a kind without notes, so value(2) below exists for
    // every kind.
    const QString note = kind.noteColumn.isEmpty() ? QStringLiteral("''") : kind.noteColumn;
    QSqlQuery& q =
        OpenSelect(Sql({QStringLiteral("select g_sn,"), kind.qtyColumn, QStringLiteral(","), note,
                        QStringLiteral(" from "), kind.lineTable, QStringLiteral(" where id=?")}),
                   {lineId});
    // An unknown id leaves found false and the other fields at their defaults; callers have to
    // test found before using them.
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.qty = q.value(1).toDouble();
        line.note = ValueText(q.value(2));
    }
    q.finish();
    return line;
}

bool StockBillSaved(const StockBillKind& kind, const QString& billNo) {
    // Reads the number back from the header table; an empty result means no header row has it,
    // even if lines already do.
    return !GetFirstValue(Sql({QStringLiteral("select gl_djh from "), kind.headerTable,
                               QStringLiteral(" where gl_djh=? limit 1")}),
                          {billNo})
                .isEmpty();
}

// The sign is tested before wholeness, so "-1.5" gets notPositive while "2.5" gets the
// whole-number text. On any refusal *qty keeps its former value, so it may be read only when the
// result is empty.
QString CheckStockQuantity(const QString& text, const QString& notPositive, double* qty) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return notPositive;
    double v = 0;
    if (!ReadNumber(t, NumberStyle::Plain, &v)) return QStringLiteral("数量必须为整数");
    if (v <= 0) return notPositive;
    if (v != std::floor(v)) return QStringLiteral("数量必须为整数");
    // A whole positive number can still be too large for a line; the range text is then the
    // refusal.
    const QString range = CheckNumber(v, LineQuantityField());
    if (!range.isEmpty()) return range;
    *qty = v;
    return {};
}

void StartStockPicking() {
    // The clearing has no condition on bill or operator, so it must run before the first line is
    // picked, not between picks.
    Transaction tx;
    ClearTempGoodsList();
    tx.commit();
}

qint64 AddStockScratchLine(const QString& goodsSn, double qty, const QString& note) {
    RequireStockQuantity(qty);
    Transaction tx;
    // The insert runs on a query object held here because lastInsertId has to be asked of the same
    // object that did the insert.
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,"
                             "a_name) values (?,0,?,0,0,?,?)"),
              {goodsSn, qty, note.trimmed(), curAdminName});
    // Read before the commit, while this insert is still the last statement run on q.
    const qint64 id = q.lastInsertId().toLongLong();
    tx.commit();
    return id;
}

void UpdateStockScratchLine(qint64 id, double qty, const QString& note) {
    RequireStockQuantity(qty);
    Transaction tx;
    // Only quantity and note change; the goods code and the operator stay as they were picked.
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_sl=?,ts_note=? where id=?"),
            {qty, note.trimmed(), id});
    tx.commit();
}

StockBillLine ReadStockScratchLine(qint64 id) {
    StockBillLine line;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select g_sn,ts_sl,ts_note from jxc_tempspxf where id=?"), {id});
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.qty = q.value(1).toDouble();
        line.note = ValueText(q.value(2));
    }
    q.finish();
    return line;
}

QString StockScratchListSql() {
    // The subquery ties each line to the goods row with the lowest id, so a code that occurs twice
    // in jxc_goods does not double the line. The left join keeps a line whose goods row is gone,
    // with null name fields.
    return QStringLiteral(
        "select a.id,a.g_sn,a.ts_sl,a.ts_note,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_tempspxf a left join jxc_goods b on b.id=(select min(c.id) from jxc_goods c "
        "where c.g_sn=a.g_sn) order by a.id");
}

int ScratchToStockBill(const StockBillKind& kind, const QString& billNo) {
    // Lines written under an empty number would belong to no bill, so this is refused before
    // anything is read.
    if (billNo.isEmpty()) throw DbError(QStringLiteral("没有可以加入商品的单据！"));
    Transaction tx;
    int written = 0;
    if (Priced(kind)) {
        // Each line is priced at the goods' preset purchase price as it is picked; the note
        // is cleaned as the line dialog cleans it.
        QSqlQuery& q = OpenSelect(QStringLiteral(
            "select a.g_sn,a.ts_sl,a.ts_note,coalesce((select g.g_jj from jxc_goods g where "
            "g.g_sn=a.g_sn order by g.id limit 1),0) from jxc_tempspxf a order by a.id"));
        struct Picked {
            QString sn;
            double qty, price;
            QString note;
        };
        // The picked rows are copied to memory and the query is finished before the first insert,
        // so no result set is open while the inserts run.
        QList<Picked> picked;
        while (q.next())
            picked.append({ValueText(q.value(0)), q.value(1).toDouble(), q.value(3).toDouble(),
                           ValueText(q.value(2))});
        q.finish();
        const QString insert =
            Sql({QStringLiteral("insert into "), kind.lineTable, QStringLiteral(" (gl_djh,"),
                 kind.qtyColumn, QStringLiteral(","), kind.priceColumn, QStringLiteral(","),
                 kind.amountColumn, QStringLiteral(","), kind.noteColumn,
                 QStringLiteral(",g_sn,a_name) values (?,?,?,?,?,?,?)")});
        for (const Picked& p : std::as_const(picked)) {
            // The price is first known here, so price and quantity are checked together now. A
            // throw on a later line also undoes the lines already inserted, and the scratch list
            // stays filled.
            RequireLineValues(p.price, 1, p.qty);
            // The amount is rounded in the program and stored beside its factors: price 2.5 and
            // quantity 4 give 10.
            ExecSql(insert, {billNo, p.qty, p.price, RoundMoney(p.price * p.qty),
                             StockBillNote(p.note), p.sn, curAdminName});
            ++written;
        }
    } else {
        // One statement copies every row, and its affected-row count is the number of lines.
        // Scratch notes are not copied, as an unpriced kind has no use for them here.
        written = ExecSql(Sql({QStringLiteral("insert into "), kind.lineTable,
                               QStringLiteral(" (gl_djh,"), kind.qtyColumn,
                               QStringLiteral(",g_sn,a_name) select ?,ts_sl,g_sn,? from "
                                              "jxc_tempspxf order by id")}),
                          {billNo, curAdminName});
    }
    // Emptied inside the same transaction as the copy, so the lines are never lost between the two
    // tables nor left in the list to be added a second time.
    ClearTempGoodsList();
    tx.commit();
    return written;
}

QString StockBillMonth(const QString& date) {
    // The first seven characters of "yyyy-mm-dd" are the month; the text is not checked to be a
    // date.
    return date.trimmed().left(7);
}

QString StockBillNote(const QString& note, int length) {
    // The cut comes before the cleaning, so length counts the characters of the trimmed note as it
    // was typed.
    return PostedText(note.trimmed().left(length));
}

QString StockBillLinesSql(const StockBillKind& kind) {
    const QString note = kind.noteColumn.isEmpty()
                             ? QStringLiteral("''")
                             : QString(QStringLiteral("b.") + kind.noteColumn);
    // A priced line shows its stored amount. A transfer line has none, so it is worked out on
    // reading: quantity 3 at sale price 2.5 shows 7.5, and a goods row without a sale price shows
    // 0.
    const QString amount = Priced(kind) ? QString(QStringLiteral("b.") + kind.amountColumn)
                                        : QString(QStringLiteral("round(b.") + kind.qtyColumn +
                                                  QStringLiteral("*coalesce(a.g_sj,0),4)"));
    // The fixed names sl, dnote and zje let one grid show any kind, whatever its own columns are
    // called.
    return Sql(
        {QStringLiteral("select b.*,b."), kind.qtyColumn, QStringLiteral(" as sl,"), note,
         QStringLiteral(" as dnote,"), amount,
         QStringLiteral(" as zje,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sj "
                        "from "),
         kind.lineTable,
         QStringLiteral(" b left join jxc_goods a on a.id=(select min(c.id) from jxc_goods c "
                        "where c.g_sn=b.g_sn) where b.gl_djh=? order by b.id")});
}

}  // namespace jxc

namespace jxc {

// Adds to params without clearing it, so the caller has to pass an empty list; the warehouse must
// come first to meet the first question mark.
QString StockPickerGoodsSql(const QString& ckSn, const QString& classSn, Params* params) {
    QString sql = QStringLiteral(
        "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_kc,b.kc_sl "
        "from jxc_goods a join jxc_kcsp b on b.g_sn=a.g_sn where coalesce(a.g_jy,0)=0 and "
        "a.g_sn<>'00000000' and b.ck_sn=?");
    *params << ckSn;
    // With a class the goods come by descending code, without one in the order of their stock
    // rows' ids.
    if (!classSn.isEmpty()) {
        sql += QStringLiteral(" and a.gc_sn=? order by a.g_sn desc");
        *params << classSn;
    } else {
        sql += QStringLiteral(" order by b.id");
    }
    return sql;
}

}  // namespace jxc
