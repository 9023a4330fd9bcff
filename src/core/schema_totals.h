#pragma once
// The per-partner totals of the account summary, kept by the database itself.
//
// jxc_wlhz holds one row per source table and partner code: what the partner's rows of
// that table sum to in the three figures the summary shows.
//   hz_bm    the source table: jxc_jhd, jxc_thd, jxc_ghsfk (suppliers, ghs_sn) or
//            jxc_lsxsd, jxc_xsthd, jxc_khfk (customers, kh_sn); jxc_xjyh, the money
//            journal, per account name (xj_kmmc), for the balance sheet
//   hz_sn    the partner code ('' for rows without one), or the account name
//   hz_yfje  due with discounts: j_yfje+j_yhje, th_yfje, 0 (payments);
//            ls_yfje+ls_yhje, th_yfje, 0; 0 (journal)
//   hz_sfje  paid: j_sfje, th_sfje, gf_fkje; ls_sfje, th_sfje, kf_fkje; xj_je (journal)
//   hz_yhje  discounts: j_yhje, 0, 0; ls_yhje, 0, 0; 0 (journal)
// NULL amounts count 0. Triggers on insert, update and delete of each source table move
// the totals in the writer's own transaction, so every writer keeps them right without
// knowing of them. Dropping a source table drops its triggers: whoever recreates one lays
// the totals down again (the reset groups do).

#include <QSqlDatabase>
#include <QStringList>

namespace jxc::schema {

// The source tables: the six of the partners, suppliers' first, then the journal.
const QStringList& PartnerTotalSources();

// Creates jxc_wlhz when missing, (re)creates the triggers of the given source tables
// (every one when empty) and refills their totals from their rows. No transaction of its own.
void LayDownPartnerTotals(QSqlDatabase db, const QStringList& sources = {});

// The names movement rows carry for their partners, kept by the database itself.
//
// jxc_wlmc holds one row per pair of partner code (mc_sn) and partner name (mc_name) that
// some row of jxc_goodslist carries (ghs_sn, ghs_name; NULL kept as ''). A row stores the
// partner's name of its posting day, so the pairs also hold the former names of renamed
// partners. Searches of the movement rows by a text in the stored name find the codes here
// and read the rows of those codes by the partner-and-date index instead of every row of
// the period. Pairs are only ever added (a pair whose rows were deleted stays): the set is
// a superset, and the searches test the rows themselves. Triggers on insert and on update
// of the two columns add the pairs in the writer's own transaction.

// Creates jxc_wlmc when missing, (re)creates its triggers on jxc_goodslist and refills it
// from the movement rows. No transaction of its own.
void LayDownMovementNames(QSqlDatabase db);

}  // namespace jxc::schema
