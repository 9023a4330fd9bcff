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

}  // namespace jxc::schema
