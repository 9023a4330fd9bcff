/*
 * Builds the SQL by which SQLite itself keeps two derived tables current: sums per partner in
 * jxc_wlhz, and pairs of partner code and name in jxc_wlmc. For the sums, one constant array of
 * SQL fragments feeds both the trigger bodies and the refill, so the running totals and a fresh
 * count follow the same expressions. Both public lay-down functions work in the same order: the
 * table and its unique index, then the triggers whose inserts rely on that index, then clearing
 * and refilling from the rows. They can be run again on a database that is already filled.
 */
#include "schema_totals.h"

#include "datamodule.h"

namespace jxc::schema {

namespace {

// One source table: its partner column and the three figures of a row r, NULL as 0.
struct Source {
    const char* table;
    const char* partner;
    const char* due;  // with the discount
    const char* paid;
    const char* discount;
};

// Columns in the figures must be written as r.column: figure() swaps that prefix for the alias in
// use, and watchedColumns() finds the names by it. A plain 0 has no column, so it adds nothing to
// the total or to the watched list.
const Source kSources[] = {
    {"jxc_jhd", "ghs_sn", "coalesce(r.j_yfje,0)+coalesce(r.j_yhje,0)", "coalesce(r.j_sfje,0)",
     "coalesce(r.j_yhje,0)"},
    {"jxc_thd", "ghs_sn", "coalesce(r.th_yfje,0)", "coalesce(r.th_sfje,0)", "0"},
    {"jxc_ghsfk", "ghs_sn", "0", "coalesce(r.gf_fkje,0)", "0"},
    {"jxc_lsxsd", "kh_sn", "coalesce(r.ls_yfje,0)+coalesce(r.ls_yhje,0)", "coalesce(r.ls_sfje,0)",
     "coalesce(r.ls_yhje,0)"},
    {"jxc_xsthd", "kh_sn", "coalesce(r.th_yfje,0)", "coalesce(r.th_sfje,0)", "0"},
    {"jxc_khfk", "kh_sn", "0", "coalesce(r.kf_fkje,0)", "0"},
    {"jxc_xjyh", "xj_kmmc", "0", "coalesce(r.xj_je,0)", "0"},
};

// Ignores case and returns the constant entry, so the SQL is built with the table name as spelled
// there, whatever spelling the caller passed.
const Source& sourceOf(const QString& table) {
    for (const Source& s : kSources)
        if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0) return s;
    // For an unlisted name LayDownPartnerTotals stops here in mid-loop, with the tables before it
    // already done; only a transaction held by the caller can undo those.
    throw DbError(QStringLiteral("数据表 %1 不是往来汇总的来源").arg(table));
}

// A figure of the row r written for the row alias of a trigger (new, old) or a select.
QString figure(const char* expr, const QString& row) {
    // With row new, coalesce(r.j_yfje,0) becomes coalesce(new.j_yfje,0).
    return QString::fromLatin1(expr).replace(QStringLiteral("r."), row + QLatin1Char('.'));
}

// Adds sign x the figures of the row alias to its partner's totals (an upsert).
QString addRow(const Source& s, const QString& row, const char* sign) {
    const QString sg = QLatin1String(sign);
    // A NULL partner becomes '' because a unique index treats NULLs as distinct: the conflict
    // would never arise and each such row would get a totals row of its own. The sign precedes a
    // bracketed figure, so deleting a jxc_jhd row with j_yfje 90, j_yhje 10 and j_sfje 50 adds
    // -100, -50 and -10. The closing semicolon is required inside a trigger body.
    return QStringLiteral(
               "insert into jxc_wlhz (hz_bm,hz_sn,hz_yfje,hz_sfje,hz_yhje) "
               "values ('%1',coalesce(%2.%3,''),%4(%5),%4(%6),%4(%7)) "
               "on conflict (hz_bm,hz_sn) do update set hz_yfje=hz_yfje+excluded.hz_yfje,"
               "hz_sfje=hz_sfje+excluded.hz_sfje,hz_yhje=hz_yhje+excluded.hz_yhje;")
        .arg(QLatin1String(s.table), row, QLatin1String(s.partner), sg, figure(s.due, row),
             figure(s.paid, row), figure(s.discount, row));
}

// The columns whose change moves the totals: the partner and the amounts named in the
// figures.
QString watchedColumns(const Source& s) {
    // An update that sets only columns missing from this list would not fire the trigger, and the
    // totals would drift. For jxc_jhd the list is ghs_sn,j_yfje,j_yhje,j_sfje; j_yhje occurs in
    // two figures but is listed once.
    QStringList cols{QLatin1String(s.partner)};
    for (const char* expr : {s.due, s.paid, s.discount}) {
        const QString e = QLatin1String(expr);
        for (qsizetype at = e.indexOf(QLatin1String("r.")); at >= 0;
             at = e.indexOf(QLatin1String("r."), at + 2)) {
            qsizetype end = at + 2;
            while (end < e.size() && (e.at(end).isLetterOrNumber() || e.at(end) == u'_')) ++end;
            const QString col = e.mid(at + 2, end - at - 2);
            if (!cols.contains(col)) cols << col;
        }
    }
    return cols.join(QLatin1Char(','));
}

void layDownTriggers(QSqlDatabase db, const Source& s) {
    const QString t = QLatin1String(s.table);
    // Creating a trigger under an existing name fails, so the old ones go first; a rerun thus also
    // replaces their bodies.
    for (const char* kind : {"ins", "upd", "del"})
        ExecOn(
            db,
            QStringLiteral("drop trigger if exists [tr_%1_wlhz_%2]").arg(t, QLatin1String(kind)));
    ExecOn(db, QStringLiteral("create trigger [tr_%1_wlhz_ins] after insert on [%1] begin %2 end")
                   .arg(t, addRow(s, QStringLiteral("new"), "")));
    ExecOn(db, QStringLiteral("create trigger [tr_%1_wlhz_del] after delete on [%1] begin %2 end")
                   .arg(t, addRow(s, QStringLiteral("old"), "-")));
    // Takes the old row out, then adds the new one. A changed partner code moves the amounts from
    // one totals row to another; with the same code the difference remains, so j_sfje going from
    // 50 to 80 adds -50 and then 80.
    ExecOn(db, QStringLiteral("create trigger [tr_%1_wlhz_upd] after update of %2 on [%1] "
                              "begin %3 %4 end")
                   .arg(t, watchedColumns(s), addRow(s, QStringLiteral("old"), "-"),
                        addRow(s, QStringLiteral("new"), "")));
}

// The source table summed per partner as jxc_wlhz keeps it.
QString totalsFromRows(const QString& source) {
    const Source& s = sourceOf(source);
    const QString row = QStringLiteral("r");
    // The grouping compares the result of coalesce exactly, so codes A1 and a1 give two rows here
    // although hz_sn ignores case. The upsert in LayDownPartnerTotals adds such rows together.
    return QStringLiteral(
               "select coalesce(r.%1,'') as hz_sn,total(%2) as hz_yfje,total(%3) as hz_sfje,"
               "total(%4) as hz_yhje from %5 r group by 1")
        .arg(QLatin1String(s.partner), figure(s.due, row), figure(s.paid, row),
             figure(s.discount, row), QLatin1String(s.table));
}

}  // namespace

const QStringList& PartnerTotalSources() {
    static const QStringList names = [] {
        QStringList out;
        for (const Source& s : kSources) out << QLatin1String(s.table);
        return out;
    }();
    return names;
}

void LayDownPartnerTotals(QSqlDatabase db, const QStringList& sources) {
    ExecOn(db, QStringLiteral(
                   "create table if not exists [jxc_wlhz] ([id] INTEGER CONSTRAINT StatePrimary "
                   "PRIMARY KEY AUTOINCREMENT, [hz_bm] TEXT COLLATE NOCASE, [hz_sn] TEXT COLLATE "
                   "NOCASE, [hz_yfje] REAL, [hz_sfje] REAL, [hz_yhje] REAL)"));
    // One row per table and partner: the triggers' upserts find it by this index.
    ExecOn(db, QStringLiteral("create unique index if not exists [ix_jxc_wlhz_hz_bm_hz_sn] on "
                              "[jxc_wlhz] ([hz_bm],[hz_sn])"));
    for (const QString& table : sources.isEmpty() ? PartnerTotalSources() : sources) {
        const Source& s = sourceOf(table);
        layDownTriggers(db, s);
        // Without this the refill would add to the old totals, turning 100 into 200. Only this
        // source's rows go; the totals of the other tables stay.
        ExecOn(db, QStringLiteral("delete from jxc_wlhz where hz_bm=?"), {QLatin1String(s.table)});
        // "where true" lets SQLite tell the upsert's ON from a join's.
        ExecOn(db,
               QStringLiteral("insert into jxc_wlhz (hz_bm,hz_sn,hz_yfje,hz_sfje,hz_yhje) "
                              "select ?,hz_sn,hz_yfje,hz_sfje,hz_yhje from (%1) where true "
                              "on conflict (hz_bm,hz_sn) do update set "
                              "hz_yfje=hz_yfje+excluded.hz_yfje,"
                              "hz_sfje=hz_sfje+excluded.hz_sfje,"
                              "hz_yhje=hz_yhje+excluded.hz_yhje")
                   .arg(totalsFromRows(table)),
               {QLatin1String(s.table)});
    }
}

void LayDownMovementNames(QSqlDatabase db) {
    ExecOn(db, QStringLiteral("create table if not exists [jxc_wlmc] ([id] INTEGER CONSTRAINT "
                              "StatePrimary PRIMARY KEY AUTOINCREMENT, [mc_sn] TEXT COLLATE "
                              "NOCASE, [mc_name] TEXT COLLATE NOCASE)"));
    // One row per pair: the triggers' inserts skip a pair already there by this index.
    ExecOn(db, QStringLiteral("create unique index if not exists [ix_jxc_wlmc_mc_sn_mc_name] on "
                              "[jxc_wlmc] ([mc_sn],[mc_name])"));
    // The '' for NULL matters here too: NULLs never conflict, so each row without a code or name
    // would add another pair. Names differing only in ASCII case count as one pair, and the
    // spelling stored first stays.
    const QString addPair = QStringLiteral(
        "insert into jxc_wlmc (mc_sn,mc_name) values (coalesce(new.ghs_sn,''),"
        "coalesce(new.ghs_name,'')) on conflict (mc_sn,mc_name) do nothing;");
    for (const char* kind : {"ins", "upd"})
        ExecOn(db, QStringLiteral("drop trigger if exists [tr_jxc_goodslist_wlmc_%1]").arg(kind));
    ExecOn(db, QStringLiteral("create trigger [tr_jxc_goodslist_wlmc_ins] after insert on "
                              "[jxc_goodslist] begin %1 end")
                   .arg(addPair));
    // Adds the new pair and leaves the old one, which other rows may still carry.
    ExecOn(db, QStringLiteral("create trigger [tr_jxc_goodslist_wlmc_upd] after update of "
                              "ghs_sn,ghs_name on [jxc_goodslist] begin %1 end")
                   .arg(addPair));
    // Clearing first drops pairs that no row carries any longer, which the triggers never remove.
    ExecOn(db, QStringLiteral("delete from jxc_wlmc"));
    // "where true" lets SQLite tell the upsert's ON from a join's.
    ExecOn(db, QStringLiteral("insert into jxc_wlmc (mc_sn,mc_name) select distinct "
                              "coalesce(ghs_sn,''),coalesce(ghs_name,'') from jxc_goodslist "
                              "where true on conflict (mc_sn,mc_name) do nothing"));
}

}  // namespace jxc::schema
