#pragma once
// The books' invariants, checked on the open account set after a posting, approval,
// deletion or import. Every rule follows what the program's postings write:
//
// account   Each cash or bank account (jxc_yhzh) holds its opening amount plus the sum of
//           its money-journal rows: yh_zje = opening + sum(xj_je of jxc_xjyh where
//           xj_kmmc = yh_name). Every journal row names an existing account. The opening
//           amount is set on the account itself with no journal row; it is 0 unless a
//           baseline says otherwise (a fresh account set opens every account at 0).
// stock     Each goods item's stock g_kc (jxc_goods, NULL counting 0) equals the sum of
//           kc_sl of its stock rows (jxc_kcsp) over all warehouses; stock rows of a goods
//           code that has no goods row must sum to 0.
// movement  Movement rows (jxc_goodslist) name their bill by gl_djh in the header table of
//           their kind gl_flag: "cj" jxc_jhd.j_sn, "ct" jxc_thd.gl_djh, "xs"
//           jxc_lsxsd.gl_djh, "xt" jxc_xsthd.gl_djh. Only opening stock ("cj", supplier name
//           "期初建账") names no bill (empty gl_djh); any other kind is unknown. Every posted
//           receipt (jxc_jhd), sale (jxc_lsxsd) and customer return (jxc_xsthd) has lines,
//           and for each goods code on a receipt, purchase return (jxc_thd), sale or
//           customer return its lines (jxc_jhsp / jxc_thsp / jxc_lsxssp / jxc_xsthsp) and
//           its movement rows agree in count, sum of quantity and sum of
//           amount (jh_sl/jh_zje, th_sl/th_zje, ls_sl/ls_zje against gl_sl/gl_zje; the rows
//           of a return are negative).
// partner   A partner's balance equals its open items, for partners whose rows are all of
//           kinds these rules model (others are skipped: purchase return headers without
//           lines, counter sales):
//             supplier  ghs_lwje = sum(j_sfje - j_yfje of its receipts)
//                                  + sum(th_sfje - th_yfje of its returns)
//                                  + sum(gf_fkje of its jxc_ghsfk rows with gf_je 0)
//             customer  kh_lwje  = sum(ls_yfje - ls_sfje of its sales)
//                                  - sum(kf_fkje of its jxc_khfk rows with kf_je 0)
//                                  + sum(th_yfje - th_sfje of its customer returns)
//           payments  a supplier's jxc_ghsfk rows with gf_je other than 0 add gf_fkje
//                     as well: what a payment left unallocated is paid in advance (its
//                     allocated part moved j_sfje of the receipts it paid).
//           collections  a customer's jxc_khfk rows with kf_je other than 0 add
//                        -kf_fkje as well: what a collection left unallocated is a credit
//                        (its allocated part moved ls_sfje of the bills it paid).
//           The rows with gf_je/kf_je 0 are the opening rows ("期初应付" / "期初应收", written
//           with the negated opening balance) and the prepayment settlements ("预存款支付").
//           A settlement "qk" leaves the difference open on the header, "yh" writes it off on
//           the header (or keeps a customer's overpayment as a deposit), "yfk" settles the
//           header in full and books the difference as a prepayment row. NULL counts 0.
// exchange  Exchanges (sales whose header note begins "商品换货：") are sales as their
//           posting writes them: the partner rule counts their ls_yfje - ls_sfje (negative
//           when money was paid back) and the movement rule their lines, the goods taken
//           back with negative quantity and amount, like every sale's. Further, an exchange
//           is no transfer sale (ls_dhbz NULL on its header, no line marked 1), and each of
//           its lines has an amount of the sign of its quantity (taken back: both negative;
//           the discount line: quantity 0).
// amount    (a) No value is missing where postings always write one: the amounts of posted
//           receipt, return and sale headers (j_yfje, j_sfje, j_yhje; th_yfje, th_sfje of
//           jxc_thd and jxc_xsthd; ls_yfje, ls_sfje, ls_yhje), the price, quantity and amount of
//           their lines (jh_dj, jh_sl, jh_zje; th_dj, th_sl, th_zje; ls_dj, ls_sl, ls_zje), of
//           movement rows (gl_dj, gl_sl, gl_zje), the journal's xj_je, stock rows' kc_sl and
//           kc_cbj, accounts' yh_zje and month rows' js_qcsl, js_qczje, js_sl and js_zje. Other
//           columns may be NULL (working lines, rows of kinds that do not use them, balances the
//           postings read as 0). SQLite stores a NaN as NULL, so a NaN that reached one of these
//           columns shows here. (b) Every REAL column of every jxc_ table holds NULL or a finite
//           number: no infinity, no text or blob.
// stock bill  Transfers (jxc_kcdbd/jxc_dbsp), losses (jxc_bsd/jxc_bssp) and overflows
//           (jxc_byd/jxc_bysp) write no movement rows (the stock rule holds their stock
//           rows). Every saved bill has lines, each with a quantity above 0; a loss or
//           overflow line's amount is price x quantity; a loss or overflow bill of value
//           v = sum of its line amounts has one jxc_yyfy row noted "报损单"/"报溢单" + number
//           + "成本差额" of -v (loss) or v (overflow), and none when v is 0.
// split bundle  Splits (jxc_cfd/jxc_cfsp) and bundles (jxc_kbd/jxc_kbsp) write no movement
//           rows (the stock rule holds their stock rows). Every saved one has lines with a
//           quantity above 0 and amount cost x quantity; its difference value in - value out
//           (split: line amounts - cf_cbj x cf_sl; bundle: kb_cbj x kb_sl - line amounts) has
//           one jxc_yyfy row "费用" noted "拆分单"/"捆绑单" + number + "成本差额", none for 0.
// month stock  Per warehouse with month rows (jxc_kcjs), the latest month's js_sl equals
//           the sum of kc_sl of its stock rows plus the goods lent out of it and neither
//           given back nor sold (jh_sl of its lend rows, jh_flag "j"): the month keeps them as
//           its stock until their sale takes them off. Each month row's js_qcsl equals js_sl
//           of its warehouse's previous month row. Quantities only: the month's value takes
//           sales off at the preset purchase price and ignores the correction of average cost.
// stocktaking  Count rows (jxc_kcpd) hold a whole count not below 0 and the state 0 (open),
//           1 (applied) or 2 (chosen in the stocktaking wizard).
// transfer  A receipt generated by a transfer sale (j_dhbz 1, j_dhdid not empty) names an
//           existing transfer sale (ls_dhbz 1) by j_dhdid; per goods code the sale's goods lines
//           agree with its receipts' lines in count, quantity and transfer amount (ls_sl, ls_dhdj x
//           ls_sl against jh_sl, jh_zje). Neither side moves stock.
// partner totals  The totals the account summary reads (jxc_wlhz, per source table and
//           partner code) equal the sums over that table's rows: jxc_jhd j_yfje+j_yhje,
//           j_sfje, j_yhje; jxc_thd th_yfje, th_sfje, 0; jxc_ghsfk 0, gf_fkje, 0 by ghs_sn;
//           jxc_lsxsd ls_yfje+ls_yhje, ls_sfje, ls_yhje; jxc_xsthd th_yfje, th_sfje, 0;
//           jxc_khfk 0, kf_fkje, 0 by kh_sn (NULL counts 0).
// movement names  Every pair of partner code and stored name on a movement row is kept in
//           jxc_wlmc (NULL as ''), which the account windows' name searches lead with.
//
// Amounts are compared at 4 decimals (the money precision).

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace jxc::test {

// The differences between balances and their rows as a test's set-up left them, for
// set-ups that write a balance without its rows: an account's opening amount (which the
// program itself writes so), or seeded stock or partner balances. A check against a
// baseline holds each balance to its difference at that time plus what was booked since.
class BooksBaseline {
public:
    // Reads the differences of the open account set now.
    static BooksBaseline Take();

    double account(const QString& name) const { return accounts_.value(name); }
    double goods(const QString& sn) const { return goods_.value(sn); }
    double supplier(const QString& sn) const { return suppliers_.value(sn); }
    double customer(const QString& sn) const { return customers_.value(sn); }

private:
    friend QStringList CheckBooks(const BooksBaseline&);
    QHash<QString, double> accounts_, goods_, suppliers_, customers_;
};

// Every broken invariant of the open account set, one readable line each ("rule: row:
// what differs and by how much"); empty when the books balance.
QStringList CheckBooks(const BooksBaseline& baseline = {});

// What postings and deletions of money move, read from the open account set for comparing
// one moment with another: per part ("partners", "bills", "accounts", "journal",
// "pay rows", "allocations", "days", "months") its rows as "key|value|...", numbers at 4
// decimals (MoneyText). Partners: every customer's and supplier's balance. Bills: every
// sale's, receipt's and return's due, received and discount, and a sale's reminder date.
// Journal: each money-journal row's number, date, amount and account. Pay rows: each
// collection and payment row's number, bill, amount and the part left over. Allocations:
// each jxc_fkmx row's collection, bill, money credited and part written off. Days and
// months: the figures of each day row and month row (jxc_tempyyfx, jxc_kcjs), leaving out
// rows whose figures are all 0 (a row made on the way and taken back to 0 is no change).
QMap<QString, QStringList> BooksFigures();

// CheckBooks as a gtest assertion whose message lists the violations.
::testing::AssertionResult BooksBalanced(const BooksBaseline& baseline = {});

}  // namespace jxc::test

// EXPECT_BOOKS_BALANCED(); or EXPECT_BOOKS_BALANCED(baseline);
#define EXPECT_BOOKS_BALANCED(...) EXPECT_TRUE(::jxc::test::BooksBalanced(__VA_ARGS__))
