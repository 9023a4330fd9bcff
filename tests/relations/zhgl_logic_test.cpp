// The partner overviews' figures and record list, their notes and the contact records.

#include "zhgl_logic.h"

#include <gtest/gtest.h>

#include "books.h"
#include "fixture.h"
#include "ghslx_logic.h"
#include "helpers.h"
#include "seeds.h"

namespace jxc::test {
namespace {

// Checks partner overviews for suppliers and customers against bills written straight into the
// account set's tables. The helpers insert bare rows, and the tests then read them back through
// the figures, the record list and its SQL, so an expected value can be worked out by hand from
// the amounts passed in. Notes and contact records are tested by saving through the logic
// functions and reading the stored rows back. Bills, returns and payments hang on one seeded
// supplier and one seeded customer, so cases that share a test must clear or account for earlier
// rows.
class OverviewTest : public AccountSetTest {
protected:
    // The master data has to be in place before a bill is inserted: the record list drops rows
    // whose warehouse or handler does not exist.
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kPurchaseHandlerName);
    }
    // yf is the amount payable and sf the amount already paid on the bill; 300 and 100 leave 200
    // open. Tests that depend on order pass their own date.
    static void receipt(const char* no, double yf, double sf, const char* date = "2026-03-01") {
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn) "
            "values (?,?,?,?,?,?,?)",
            {no, seed::kSupplier, seed::kWarehouse, date, yf, sf, seed::kHandler});
    }
    static void purchaseReturn(const char* no, double yf, double sf) {
        ExecSql(
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn) "
            "values (?,?,?,'2026-03-02',?,?,?)",
            {no, seed::kSupplier, seed::kWarehouse, yf, sf, seed::kHandler});
    }
    // The same amount goes into both gf_fkje and gf_je. A payment adds to the paid side only,
    // unless it is negative, which the record list turns into a payable.
    static void payment(const char* no, double fkje) {
        ExecSql(
            "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkje,gf_je,gf_fkfs,u_sn) "
            "values (?,?,'2026-03-03',?,?,'现金',?)",
            {no, seed::kSupplier, fkje, fkje, seed::kHandler});
    }
    static void sale(const char* no, double yf, double sf) {
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn) "
            "values (?,?,?,'2026-03-01',?,?,?)",
            {no, seed::kCustomer, seed::kWarehouse, yf, sf, seed::kHandler});
    }
    static void customerReturn(const char* no, double yf, double sf) {
        ExecSql(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn) "
            "values (?,?,?,'2026-03-02',?,?,?)",
            {no, seed::kCustomer, seed::kWarehouse, yf, sf, seed::kHandler});
    }
    // Packs the figures into one list in the order of Case::shown, so a mismatch in text form,
    // such as .5 against 0.5, fails as well.
    static QStringList figures(const OverviewSide& side, const QString& code) {
        const OverviewFigures f = ReadOverviewFigures(side, code);
        return {f.payable, f.paid, f.differenceLabel, f.difference};
    }
};

TEST_F(OverviewTest, FiguresOfTheRecordList) {
    struct Case {
        const char* what;
        std::function<void()> seed;
        bool supplier;
        QStringList shown;  // payable, paid, difference label ("" keeps it), difference
    } cases[] = {
        {"receipts partly paid",
         [] { receipt("CJ1", 300, 100); },
         true,
         {"300", "100", "未付金额", "200"}},
        {"overpaid supplier",
         [] {
             // Paid is 300 + 500 = 800 against 300 payable. The difference of -500 is shown
             // without its sign, and the label tells that it is an advance.
             receipt("CJ1", 300, 300);
             payment("GF1", 500);
         },
         true,
         {"300", "800", "我方预支", "500"}},
        {"customer fully paid",
         [] { sale("XS1", 250, 250); },
         false,
         {"250", "250", "未付金额：", "0"}},
        {"supplier without bills", [] {}, true, {"0", "0", "", "0"}},
        {"customer without bills", [] {}, false, {"0", "0", "", "0"}},
        {"supplier rows summing to 0",
         [] { payment("GF1", 0); },
         true,
         {"0.00", "0.00", "未付金额", "0"}},
        {"customer rows summing to 0",
         [] { customerReturn("XT1", 0, 0); },
         false,
         {"0", "0", "未付金额：", "0"}},
        {"cents and a return",
         [] {
             // Returns carry negative amounts: payable 120.5 - 20 = 100.5, paid 0.25 - 20 =
             // -19.75, difference 100.5 + 19.75 = 120.25.
             receipt("CJ1", 120.5, 0.25);
             purchaseReturn("CT1", -20, -20);
         },
         true,
         {"100.5", "-19.75", "未付金额", "120.25"}},
        {"customer deposit",
         [] { sale("XS1", 10, 10.5); },
         false,
         {"10", "10.5", "客户预存：", "0.5"}},
        {"half a yuan", [] { receipt("CJ1", 0.5, 0); }, true, {".5", "0.00", "未付金额", "0.5"}},
    };
    // The cases share one account set, so the five bill tables are emptied before each seeding;
    // otherwise the sums would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_jhd");
        ExecSql("delete from jxc_thd");
        ExecSql("delete from jxc_ghsfk");
        ExecSql("delete from jxc_lsxsd");
        ExecSql("delete from jxc_xsthd");
        c.seed();
        EXPECT_EQ(figures(c.supplier ? SupplierOverview() : CustomerOverview(),
                          c.supplier ? seed::kSupplier : seed::kCustomer),
                  c.shown);
    }
}

TEST_F(OverviewTest, RecordListLeavesOutRowsWithoutHandlerOrWarehouseAndKeepsItsOrder) {
    // CJ2 is inserted before CJ1 on the same day, so the expected order proves sorting by kind,
    // then date, then number, not by insertion.
    receipt("CJ2", 10, 0, "2026-03-05");
    receipt("CJ1", 20, 0, "2026-03-05");
    receipt("CJ0", 30, 0, "2026-03-09");
    purchaseReturn("CT1", -5, 0);
    payment("GF1", -7);  // a payment taken back: it shows as payable
    // CJ9 gets a warehouse code and GF9 a handler code that match no record; both must be missing
    // from the list. GF1 stays although it shows no warehouse, since payments have none.
    receipt("CJ9", 99, 0);
    ExecSql("update jxc_jhd set ck_sn='999999' where j_sn='CJ9'");
    payment("GF9", 99);
    ExecSql("update jxc_ghsfk set u_sn='999999' where gf_sn='GF9'");
    // The supplier's code stored twice lists each bill once.
    ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values (?,'重复',0)",
            {seed::kSupplier});
    Params p;
    // Fills p with the values to bind, so the same pair serves the query and its plan below.
    const QString sql = OverviewRecordsSql(SupplierOverview(), seed::kSupplier, &p);
    EXPECT_EQ(rowsOf(sql, p, {"djh", "yfje", "sfje", "zflx", "ck_name", "u_name", "dsort"}),
              QStringList({"CJ1|20|0|进货单|主仓库|张三|1", "CJ2|10|0|进货单|主仓库|张三|1",
                           "CJ0|30|0|进货单|主仓库|张三|1", "CT1|-5|0|退货单|主仓库|张三|2",
                           "GF1|7|0|现金||张三|3"}));
    // A plan line that scans the table aliased a without an index means reading it whole; a scan
    // through an index passes.
    for (const QString& line : queryPlan(sql, p))
        EXPECT_FALSE(line.contains(QStringLiteral("SCAN a")) && !line.contains("INDEX"))
            << line.toStdString();
}

TEST_F(OverviewTest, NoteIsStoredTrimmedOnTheGivenPartner) {
    SaveOverviewNote(SupplierOverview(), seed::kSupplier, QStringLiteral("  按月结账 '甲' "));
    // An empty partner code must write to no customer, which the count of 0 below confirms.
    SaveOverviewNote(CustomerOverview(), QString(), QStringLiteral("无人"));
    EXPECT_EQ(ReadOverviewPartner(SupplierOverview(), seed::kSupplier).note, "按月结账 '甲'");
    EXPECT_EQ(count("jxc_khxx", "coalesce(kh_note,'')='无人'"), 0);
    EXPECT_EQ(ReadOverviewPartner(CustomerOverview(), seed::kCustomer).name, seed::kCustomerName);
}

TEST_F(OverviewTest, ContactRecords) {
    ExecSql("insert into jxc_user (u_sn,u_name) values ('100009','临时工')");
    for (const ContactKind* k : {&SupplierContacts(), &CustomerContacts()}) {
        SCOPED_TRACE(k->table.toStdString());
        const QString partner = k->supplier ? seed::kSupplier : seed::kCustomer;
        EXPECT_EQ(AddContact(*k, partner, "2026-03-01", "   ", seed::kHandler),
                  kContactTextMissing);
        EXPECT_EQ(AddContact(*k, partner, "2026-03-01", "电话", QString()), kContactHandlerMissing);
        // An empty return means saved. Straight quotes are stored as full-width ones, unlike the
        // overview note, which keeps them.
        EXPECT_EQ(AddContact(*k, partner, "2026-03-01", " 谈'价格\" ", seed::kHandler), "");
        EXPECT_EQ(AddContact(*k, partner, "2026-03-02", "拜访", "100009"), "");
        // Stored under another partner's code, so it must stay out of this partner's list.
        EXPECT_EQ(AddContact(*k, "100001", "2026-03-02", "别家", seed::kHandler), "");
        const QStringList fields = {"lx_rq", "lx_note", "u_name"};
        EXPECT_EQ(rowsOf(ContactListSql(*k), {partner}, fields),
                  QStringList({"2026-03-01|谈‘价格“|张三", "2026-03-02|拜访|临时工"}));
        const int id = rowsOf(ContactListSql(*k), {partner}, {"id"}).value(0).toInt();
        EXPECT_EQ(ModifyContact(*k, id, "2026-03-05", "", seed::kHandler), kContactTextMissing);
        // Date, text and handler change, but the partner does not. The row still comes first
        // although 2026-03-05 is later than the other row's 2026-03-02, so the list is not ordered
        // by date.
        EXPECT_EQ(ModifyContact(*k, id, "2026-03-05", "改过", "100009"), "");
        EXPECT_EQ(rowsOf(ContactListSql(*k), {partner}, fields).value(0), "2026-03-05|改过|临时工");
        EXPECT_EQ(rowOf("select " + k->partnerColumn + " from " + k->table + " where id=?", {id}),
                  QStringList{partner});
        DeleteContact(*k, id);
        EXPECT_EQ(rowsOf(ContactListSql(*k), {partner}, fields),
                  QStringList({"2026-03-02|拜访|临时工"}));
    }
    // Records of an employee who left stay listed, with no handler's name.
    ExecSql("delete from jxc_user where u_sn='100009'");
    // Refused additions used up no id: the first record was 1 and is deleted, the visit is 2.
    EXPECT_EQ(rowsOf(ContactListSql(SupplierContacts()), {seed::kSupplier}, {"id", "u_name"}),
              QStringList({"2|"}));
    // The visit and the other partner's record remain.
    EXPECT_EQ(count("jxc_ghslx"), 2);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
}  // namespace jxc::test
