#pragma once
// Schema versions of the two kinds of file the program keeps: the account set (jxc.mdb,
// jxc_<code>.mdb) and the account-set list (codeinfo.dll). A file carries its version in
// PRAGMA user_version, each kind with its own counter. The earliest builds wrote no
// version: 0 reads as version 1.
//
// A fresh file is stamped with the current version. Opening a file (ConnectDatabase,
// ConnectZtDatabase) brings an older one to the current version: the missing steps and
// the new version are written in one transaction, so a failed step leaves the file as it
// was. A file of a newer version is refused and left untouched.
//
// Account set versions:
//   1  the tables with their plain indexes on codes, bill numbers and dates
//   2  + jxc_kcsp(ck_sn,g_sn), jxc_yhzh(yh_name), jxc_goods(g_sptm)
//   3  + covering indexes of the line tables by goods and of the headers by date
//   4  + partner-led indexes of the bill and payment tables, movement rows by partner/goods
//   5  + jxc_wlhz, the per-partner totals kept by triggers on the bill and payment tables
//   6  + jxc_xjyh(xj_kmmc,xj_rq)
//   7  + jxc_goodslist(gl_flag,gl_kdrq,g_sn,ck_sn,gl_sl,gl_zje,gl_lr)
//   8  movement rows without the plain partner and goods indexes
//   9  + the money journal's totals per account name in jxc_wlhz, kept by triggers, and
//        jxc_xjyh(xj_kmmc,xj_rq,xj_je)
//  10  + jxc_hyxx(hy_bh)
//  11  + jxc_wlmc, the pairs of partner code and stored name of the movement rows, kept by
//        triggers on jxc_goodslist
//  12  operator passwords as salted hashes (jxc_admin.a_pwd declared varchar (128))
//  13  + jxc_hyxx(hy_name)
//  14  + jxc_jhgl(jh_flag,jh_rq)
//  15  + jxc_tx(tx_tjsj)
//  16  jxc_goodslist(gl_djh,gl_lr) and a wider goods-and-date index, in place of narrower ones
//  17  jxc_lsxsd, jxc_xsthd by salesman and date; their date indexes carry the amounts
//  18  + jxc_fkmx.fk_yhje
//  19  + jxc_kcjs.js_qcsl, js_qczje (the stock at the start of the month), jxc_kcjs(ck_sn,js_rq)
//        in place of the plain warehouse index
//  20  + jxc_jbgl.jb_jhdid, jb_thdid, jb_lsxsdid, jb_xsthdid, jb_xjyhid (where the sources of
//        the shift figures stood at each handover)
// Account-set list versions:
//   1  jxc_xtzt
//
// Adding a step:
//   1. declare the new shape in the table definitions (schema_*.cpp), which make fresh
//      files: a new table, a new column at the end of its table, a new index;
//   2. write UpgradeToVn (schema_upgrade.cpp) bringing an older file to that shape with
//      the Ensure* helpers, which add only what is missing and never touch existing rows;
//   3. add the line {n, UpgradeToVn} to the kind's list in schema_upgrade.cpp.
// The current version is the number of the last line. The upgrade tests compare an old
// file, once opened, with a fresh one.

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <vector>

namespace jxc {

enum class SchemaFile { AccountSet, AccountSetList };

namespace schema {

// One upgrade step: brings a file of the version before it to `version`.
struct UpgradeStep {
    int version;
    std::function<void(QSqlDatabase)> run;
};

// The steps of a kind, in version order (2, 3, ...).
const std::vector<UpgradeStep>& UpgradeSteps(SchemaFile kind);

// Step helpers. Each takes the shape from the table definitions and adds it only when
// the file lacks it; a name the definitions do not know is an error.
// A missing table, with its indexes and default rows.
void EnsureTable(QSqlDatabase db, const QString& table);
// A missing column (appended, as the definitions must list it last), with its plain index.
void EnsureColumn(QSqlDatabase db, const QString& table, const QString& column);
// A missing index on those columns of the table.
void EnsureIndex(QSqlDatabase db, const QString& table, const QStringList& columns);
// Drops the plain indexes that the table's definition leaves out (withoutPlainIndex).
void DropPlainIndexesLeftOut(QSqlDatabase db, const QString& table);

// Account set version 2: the lookups of the postings by warehouse and goods, by bank
// account name and by barcode.
void UpgradeToV2(QSqlDatabase db);
void UpgradeToV3(QSqlDatabase db);
// Version 4: partner-led indexes for the account summary and the partner statements,
// and movement rows by partner or goods, then date.
void UpgradeToV4(QSqlDatabase db);
// Version 5: the per-partner totals of the account summary (jxc_wlhz) with the triggers
// that keep them (schema_totals.h), filled from the file's rows.
void UpgradeToV5(QSqlDatabase db);
// Version 6: the money journal by account name and date.
void UpgradeToV6(QSqlDatabase db);
// Version 7: movement rows by kind and date, covering goods, warehouse and amounts.
void UpgradeToV7(QSqlDatabase db);
// Version 8: movement rows without the plain partner and goods indexes.
void UpgradeToV8(QSqlDatabase db);
// Version 9: the money journal's totals per account name (jxc_wlhz rows of jxc_xjyh) with
// their triggers, filled from the file's journal; the journal's amounts by account and date.
void UpgradeToV9(QSqlDatabase db);
// Version 10: members by card number.
void UpgradeToV10(QSqlDatabase db);
// Version 11: the pairs of partner code and stored name of the movement rows (jxc_wlmc)
// with their triggers, filled from the file's movement rows.
void UpgradeToV11(QSqlDatabase db);
// Version 12: operator passwords kept as salted hashes (the version only).
void UpgradeToV12(QSqlDatabase db);
// Version 13: members by name.
void UpgradeToV13(QSqlDatabase db);
// Version 14: lend rows by flag and date (the lending lists read one period).
void UpgradeToV14(QSqlDatabase db);
// Version 15: goods reminders by the day they were added.
void UpgradeToV15(QSqlDatabase db);
// Version 16: movement rows by bill number with their profit, in place of the plain index,
// and by goods and date with the kind, the amounts and the profit, in place of the narrower
// index.
void UpgradeToV16(QSqlDatabase db);
// Version 17: sales bills and customer returns by salesman and date, in place of the plain
// salesman index; their date-and-number indexes carry the amounts.
void UpgradeToV17(QSqlDatabase db);
// Version 18: the part of a bill each allocation (jxc_fkmx) wrote off, fk_yhje.
void UpgradeToV18(QSqlDatabase db);
// Version 19: the stock at the start of each month row of the stock settlement, filled from
// the warehouse's previous month row; the rows by warehouse and month.
void UpgradeToV19(QSqlDatabase db);
// Version 20: each handover keeps the highest row id of every source of the shift figures,
// so that the next shift counts only the rows entered after it. Earlier handovers keep no
// mark (NULL).
void UpgradeToV20(QSqlDatabase db);
// Version 21: the money journal rows that bill deletions take out (jxc_xjyhsc), and the
// handover's mark of that table (jb_xjyhscid).
void UpgradeToV21(QSqlDatabase db);
// Version 22: each allocation keeps the reminder date its bill had before a collection left
// the bill owing with a new one (fk_ckrq), so that deleting the collection gives it back.
void UpgradeToV22(QSqlDatabase db);

// For tests: while alive, files of the kind upgrade through these steps (and their last
// version is the current one) instead of the built-in list.
class ScopedUpgradeSteps {
public:
    ScopedUpgradeSteps(SchemaFile kind, std::vector<UpgradeStep> steps);
    ~ScopedUpgradeSteps();
    ScopedUpgradeSteps(const ScopedUpgradeSteps&) = delete;
    ScopedUpgradeSteps& operator=(const ScopedUpgradeSteps&) = delete;

private:
    SchemaFile kind_;
    std::vector<UpgradeStep> steps_;
    const std::vector<UpgradeStep>* previous_;
};

}  // namespace schema

// The version a fresh file of the kind carries.
int CurrentSchemaVersion(SchemaFile kind);
// The version of the file on db (0, from the earliest builds, reads as 1).
int SchemaVersionOf(QSqlDatabase db);
// Writes the current version into a file being made (inside its creation transaction).
void StampSchemaVersion(QSqlDatabase db, SchemaFile kind);
// Brings the file on db to the current version of its kind, as described above. Throws
// DbError for a newer file (nothing written) and for a failed step (all rolled back).
void UpgradeSchema(QSqlDatabase db, SchemaFile kind);

// The tables (lower case) a file of the kind holds at that version: those every version
// has and those the steps up to it laid down; a table a later step adds is not among them.
// Learnt from the steps themselves, run once on an empty file in memory. Throws DbError
// when a step fails there. Safe on any thread.
QStringList SchemaTablesOfVersion(SchemaFile kind, int version);

}  // namespace jxc
