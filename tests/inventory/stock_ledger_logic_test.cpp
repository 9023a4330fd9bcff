// The goods stock ledger over one bill of each kind: the order of the rows, the warehouse
// filter for leaving and arriving rows, identical lines kept, split and bundle parts under
// their own warehouse, and the query plan of every arm.

#include "stock_ledger_logic.h"

#include "inventory_fixture.h"
#include "kcbj_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kCustomer;
using seed::kGoodsA;  // the goods item moved by every kind
using seed::kGoodsB;  // split into A, and bundled from A
using seed::kHandler;
using seed::kSupplier;
using seed::kWarehouse;

// Checks the statements that LedgerSql, LedgerStockSql and AlertMovementsSql build, by running
// them on a small March 2024 set of bills and comparing the rows as text. SetUp writes the bills,
// most of them moving goods A; ledger() has the statement built together with its parameters, runs
// it and joins the columns below with '|', so their order fixes the order of the fields in the
// expected strings. The bill dates run against the kind numbers, which lets the tests tell a sort
// by kind from a sort by date. The last test reads the query plan instead of the rows.
const QStringList kColumns = {"xh",   "rq", "djh", "dnote",   "ghskh", "rksl",
                              "cksl", "dj", "zje", "ck_name", "u_name"};

class LedgerTest : public InventoryTest {
protected:
    // The base goes first because the bills refer to its supplier, customer, handler and
    // warehouses, whose names appear in the expected rows.
    void SetUp() override {
        InventoryTest::SetUp();
        const QString main = kWarehouse;
        // Purchase on the 3rd with two identical lines, and one outside the period.
        exec(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,a_name) values "
            "('CJ240303',?,?,'2024-03-03',?,'admin'),('CJ240229',?,?,'2024-02-29',?,'admin')",
            {kSupplier, main, kHandler, kSupplier, main, kHandler});
        // The two CJ240303 lines agree in every column, so a statement that merged equal rows, as
        // a plain SQL union does, would show the receipt of 5 once and lose half of the 10
        // received.
        exec(
            "insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values ('CJ240303',?,5,10,50),"
            "('CJ240303',?,5,10,50),('CJ240229',?,9,10,90)",
            {kGoodsA, kGoodsA, kGoodsA});
        exec(
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,u_sn,a_name) values "
            "('CT240306',?,?,'2024-03-06',?,'admin')",
            {kSupplier, main, kHandler});
        exec("insert into jxc_thsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values ('CT240306',?,1,10,10)",
             {kGoodsA});
        // The sale on the 5th comes before the supplier return on the 6th by date but after it by
        // kind, 3 against 2.
        exec(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,u_sn,a_name) values "
            "('XS240305',?,?,'2024-03-05',?,'admin')",
            {kCustomer, main, kHandler});
        exec("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje) values ('XS240305',?,2,7,14)",
             {kGoodsA});
        // A customer return whose handler row is gone still lists, with an empty name.
        exec(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,u_sn,a_name) values "
            "('XT240307',?,?,'2024-03-07','999999','admin')",
            {kCustomer, main});
        exec("insert into jxc_xsthsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values ('XT240307',?,1,7,7)",
             {kGoodsA});
        // One transfer line of 3 has to yield two ledger rows: kind 5 with 3 going out of ck_out
        // and kind 6 with 3 coming into ck_in. The line carries no price, and both rows are
        // expected with price and amount 0.
        exec(
            "insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,a_name) values "
            "('DB240304',?,?,'2024-03-04',?,'admin')",
            {main, kBranch, kHandler});
        exec("insert into jxc_dbsp (gl_djh,g_sn,db_sl) values ('DB240304',?,3)", {kGoodsA});
        exec(
            "insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,a_name) values "
            "('BS240308',?,'2024-03-08',?,'破袋','admin')",
            {main, kHandler});
        // The line stores price 5 and amount 5, yet the loss row is expected with 0 for both; the
        // overflow line below behaves the same way.
        exec("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje) values ('BS240308',?,1,5,5)",
             {kGoodsA});
        // The null note must come out as the bare text "报溢:", since joining null to a string in
        // SQL would make the whole text null. The date is the last day of the default period, so
        // the row also proves the upper bound.
        exec(
            "insert into jxc_byd (gl_djh,ck_sn,by_byrq,u_sn,by_note,a_name) values "
            "('BY240331',?,'2024-03-31',?,null,'admin')",
            {main, kHandler});
        exec("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje) values ('BY240331',?,1,5,5)",
             {kGoodsA});
        // Split of B in the main warehouse; its part A goes into the branch.
        exec(
            "insert into jxc_cfd (gl_djh,ck_sn,cf_cfrq,g_sn,cf_cbj,cf_sl,u_sn,a_name) values "
            "('CF240309',?,'2024-03-09',?,8,1,?,'admin')",
            {main, kGoodsB, kHandler});
        // The bill head names the main warehouse while the line names the branch, and the ledger
        // has to take the line's. The values match: 1 of B at 8 becomes 4 of A at 2.
        exec(
            "insert into jxc_cfsp (gl_djh,g_sn,cf_dj,cf_sl,cf_zje,ck_sn) values "
            "('CF240309',?,2,4,8,?)",
            {kGoodsA, kBranch});
        // Bundle into B in the main warehouse, using A from the branch.
        exec(
            "insert into jxc_kbd (gl_djh,ck_sn,kb_kbrq,g_sn,kb_cbj,kb_sl,u_sn,a_name) values "
            "('KB240302',?,'2024-03-02',?,4.5,2,?,'admin')",
            {main, kGoodsB, kHandler});
        // Here too the line's warehouse differs from the head's. Four of A at 2.25 make 9, which
        // is also 2 of B at 4.5.
        exec(
            "insert into jxc_kbsp (gl_djh,g_sn,kb_dj,kb_sl,kb_zje,ck_sn) values "
            "('KB240302',?,2.25,4,9,?)",
            {kGoodsA, kBranch});
    }

    // The literals hold Chinese notes, so they are read as UTF-8 before the statement runs.
    static void exec(const char* sql, const Params& p) { ExecSql(QString::fromUtf8(sql), p); }

    // A null warehouse means no warehouse filter, and the default period is the whole of March
    // 2024.
    QStringList ledger(const QString& goods, const QString& warehouse = QString(),
                       const QString& from = "2024-03-01", const QString& to = "2024-03-31") {
        Params p;
        // LedgerSql fills p while it builds the text, so it has to run before rows() uses the two
        // together.
        const QString sql = LedgerSql({goods, from, to, warehouse}, &p);
        return rows(sql, p, kColumns);
    }
};

// Kinds 9 and 11 are missing from the rows of A because they belong to B, the item that is split
// or bundled. The customer return ends with an empty field, as its handler code finds no name.
TEST_F(LedgerTest, EveryKindInKindOrderWhateverTheDates) {
    // Kinds 10 and 12 stand after 8, so the sort takes the kind as a number; as text they would
    // follow directly after 1.
    EXPECT_EQ(ledger(kGoodsA),
              (QStringList{
                  "1|2024-03-03|CJ240303|进货入库|甲供货商|5|0|10|50|主仓库|张三",
                  "1|2024-03-03|CJ240303|进货入库|甲供货商|5|0|10|50|主仓库|张三",
                  "2|2024-03-06|CT240306|退货出库|甲供货商|0|1|10|10|主仓库|张三",
                  "3|2024-03-05|XS240305|销售出库|甲客户|0|2|7|14|主仓库|张三",
                  "4|2024-03-07|XT240307|退货入库|甲客户|1|0|7|7|主仓库|",
                  "5|2024-03-04|DB240304|从(主仓库)调拨到(分仓库)||0|3|0|0|主仓库|张三",
                  "6|2024-03-04|DB240304|从(主仓库)调拨到(分仓库)||3|0|0|0|分仓库|张三",
                  "7|2024-03-08|BS240308|报损:破袋||0|1|0|0|主仓库|张三",
                  "8|2024-03-31|BY240331|报溢:||1|0|0|0|主仓库|张三",
                  "10|2024-03-09|CF240309|拆分增加||4|0|2|8|分仓库|张三",
                  "12|2024-03-02|KB240302|捆绑减少||0|4|2.25|9|分仓库|张三",
              }));
    // The split and bundle items themselves, valued at their unit cost.
    EXPECT_EQ(ledger(kGoodsB),
              (QStringList{"9|2024-03-09|CF240309|拆分减少||0|1|8|8|主仓库|张三",
                           "11|2024-03-02|KB240302|捆绑增加||2|0|4.5|9|主仓库|张三"}));
    // Both bounds are inclusive; the February purchase lies outside March.
    EXPECT_EQ(ledger(kGoodsA, QString(), "2024-02-29", "2024-02-29"),
              QStringList{"1|2024-02-29|CJ240229|进货入库|甲供货商|9|0|10|90|主仓库|张三"});
}

TEST_F(LedgerTest, WarehouseFilterKeepsTheSideOfATransferInIt) {
    // Fields count from 0, so section 0 is the kind and section 2 the bill number, giving for
    // example "5:DB240304".
    const auto kindsAndBills = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows) out << r.section('|', 0, 0) + ':' + r.section('|', 2, 2);
        return out;
    };
    // The split and the bundle are headed in the main warehouse but their A lines lie in the
    // branch, so 10 and 12 are absent here and appear in the branch list.
    EXPECT_EQ(kindsAndBills(ledger(kGoodsA, kWarehouse)),
              (QStringList{"1:CJ240303", "1:CJ240303", "2:CT240306", "3:XS240305", "4:XT240307",
                           "5:DB240304", "7:BS240308", "8:BY240331"}));
    EXPECT_EQ(kindsAndBills(ledger(kGoodsA, kBranch)),
              (QStringList{"6:DB240304", "10:CF240309", "12:KB240302"}));
    // Both movements of B happen in the main warehouse, which leaves the branch with none.
    EXPECT_EQ(kindsAndBills(ledger(kGoodsB, kBranch)), QStringList{});
    // "-1" stands for all warehouses and must give the same rows as no filter.
    EXPECT_EQ(ledger(kGoodsA, "-1"), ledger(kGoodsA));
}

TEST_F(LedgerTest, BillsWithoutAWarehouseRowAreLeftOut) {
    // A warehouse code without a row drops the whole sale, unlike an unknown handler, which merely
    // leaves the name empty.
    exec("update jxc_lsxsd set ck_sn='999999' where gl_djh='XS240305'", {});
    for (const QString& row : ledger(kGoodsA))
        EXPECT_FALSE(row.contains("XS240305")) << row.toStdString();
}

TEST_F(LedgerTest, StockRowsAndAlertMovements) {
    addStock(kGoodsA, kBranch, 7, 2);
    addStock(kGoodsA, kWarehouse, 3, 10);
    EXPECT_EQ(rows(LedgerStockSql(), {kGoodsA}, {"ck_name", "kc_sl"}),
              (QStringList{"主仓库|3", "分仓库|7"}));
    Params p;
    // The alert movements stop at kind 4: the transfer, loss and overflow of the same warehouse
    // and month are not expected.
    const QString sql = AlertMovementsSql(kGoodsA, "2024-03-01", "2024-03-31", kWarehouse, &p);
    EXPECT_EQ(rows(sql, p, {"xh", "djh", "rksl", "cksl"}),
              (QStringList{"1|CJ240303|5|0", "1|CJ240303|5|0", "2|CT240306|0|1", "3|XS240305|0|2",
                           "4|XT240307|1|0"}));
}

// The prefix is matched without regard to case, and both an unknown prefix and a null number give
// an empty result.
TEST(LedgerPrefix, KnownPrefixesOnly) {
    EXPECT_EQ(LedgerBillPrefix("CJ240303"), "CJ");
    EXPECT_EQ(LedgerBillPrefix("kb1"), "KB");
    EXPECT_EQ(LedgerBillPrefix("GF240303"), QString());
    EXPECT_EQ(LedgerBillPrefix(QString()), QString());
}

// Every arm reads its table through an index on the goods code: no table is scanned.
TEST_F(LedgerTest, EveryArmSearchesByIndex) {
    // The plan is examined with and without the warehouse filter, because the added condition
    // could lead SQLite to another index.
    for (const QString& warehouse : {QString(), kBranch}) {
        Params p;
        const QString sql = LedgerSql({kGoodsA, "2024-03-01", "2024-03-31", warehouse}, &p);
        const QStringList details = plan(sql, p);
        // SCAN lines that name a subquery, a compound select or a temporary b-tree walk
        // intermediate results, not a stored table, and are let through.
        for (const QString& d : details)
            EXPECT_FALSE(d.startsWith("SCAN") && !d.contains("SUBQUERY") &&
                         !d.contains("COMPOUND") && !d.contains("TEMP B-TREE"))
                << d.toStdString();
        // Nor is a bill or line found through its warehouse: the goods code leads.
        for (const QString& d : details)
            EXPECT_FALSE(d.contains("(ck_sn=?)") && !d.startsWith("SEARCH w")) << d.toStdString();
        // The names lead with the goods code and go on with the bill number, or with the date for
        // jxc_cfd, whose head row holds the goods code itself.
        for (const char* index :
             {"ix_jxc_jhsp_g_sn_j_sn", "ix_jxc_lsxssp_g_sn_gl_djh", "ix_jxc_dbsp_g_sn_gl_djh",
              "ix_jxc_cfd_g_sn_cf_cfrq", "ix_jxc_kbsp_g_sn_gl_djh"})
            EXPECT_TRUE(details.join('\n').contains(QLatin1String(index)))
                << index << "\n"
                << details.join('\n').toStdString();
    }
}

}  // namespace
