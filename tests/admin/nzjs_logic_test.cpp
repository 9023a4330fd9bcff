// The year-end settlement over three years of bills: the row of totals, the bills and
// movement rows that go and those that stay, the tables it must not touch, a second run,
// and a failure midway.

#include "nzjs_logic.h"

#include <gtest/gtest.h>

#include <QSqlQueryModel>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "year_bills_seed.h"

using namespace jxc;

namespace {

// Runs SettleYear against an account set seeded with bills on five dates and compares the database
// before and after. The fixture fills the tables, and the tests read them back through per-year
// counts and through dumps of whole tables. The table list here names the bill heads, their lines
// and the movement rows, which a settlement may change. A refusal comes back as text and a
// database failure as a DbError, and after either one the full dump must equal the one taken
// before the call.
const QStringList kSettledTables = {"jxc_jhd",   "jxc_jhsp",   "jxc_thd",      "jxc_thsp",
                                    "jxc_lsxsd", "jxc_lsxssp", "jxc_xsthd",    "jxc_xsthsp",
                                    "jxc_kcdbd", "jxc_dbsp",   "jxc_bsd",      "jxc_bssp",
                                    "jxc_byd",   "jxc_bysp",   "jxc_goodslist"};

class NzjsLogicTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        test::LogInAsAdministrator();
        test::SeedYearGoods();
        // The stock row and the goods total below must both say 12, since the tests end with a
        // check that the books balance.
        ExecSql("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj) values ('100001',?,12,2.5)",
                {test::kSeedGoods});
        ExecSql("update jxc_goods set g_kc=12 where g_sn=?", {test::kSeedGoods});
        // The dates sit on both sides of each year boundary. Settling 2023 must take 2023-01-01
        // and 2023-12-31 but leave 2022-12-31 and 2024-01-01, so a comparison off by one day
        // changes the counts.
        test::SeedBillsOn(QDate(2022, 12, 31), 1);
        test::SeedBillsOn(QDate(2023, 1, 1), 2);
        test::SeedBillsOn(QDate(2023, 6, 15), 3);
        test::SeedBillsOn(QDate(2023, 12, 31), 4);
        test::SeedBillsOn(QDate(2024, 1, 1), 5);
        // What the settlement leaves alone: a collection, a pending bill, a counter sale,
        // the day's and month's figures, the journal, all of 2023.
        ExecSql(
            "insert into jxc_khfk (kf_sn,kf_fkrq,kh_sn,kf_fkje,kf_je) values "
            "('KF230301010001','2023-03-01','100001',0,0)");
        ExecSql(
            "insert into jxc_shdj (gl_djh,sh_rq,sh_flag,sh_djzt) values "
            "('CJ230401010001','2023-04-01','cj',0)");
        ExecSql(
            "insert into jxc_posxsd (gl_djh,pos_xsrq) values ('XS230501010001','2023-05-01 "
            "10:00:00')");
        ExecSql("insert into jxc_tempyyfx (yy_rq,yy_xssl) values ('2023-06-15',3.5)");
        ExecSql(
            "insert into jxc_kcjs (js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje) values "
            "('2023-06','100001',12,30,12,30)");
    }
    // Every table but the settled ones, the year-end rows and the log.
    QMap<QString, QStringList> untouched() {
        QMap<QString, QStringList> all = test::dumpDatabase();
        for (const QString& t : kSettledTables) all.remove(t);
        // The settlement writes to this table and to the log, so both would differ after a correct
        // run. The tests check their contents separately.
        all.remove("jxc_nj");
        all.remove("jxc_log");
        all.remove("jxc_wlhz");  // the partners' totals follow the bills they sum
        return all;
    }
    // Counts the seven kinds of bill head and the movement rows by the first four characters of
    // their dates. Line tables are not included, so they need their own check.
    int inYear(const QString& year) {
        return count("jxc_jhd", "substr(j_jhrq,1,4)=?", {year}) +
               count("jxc_thd", "substr(th_thrq,1,4)=?", {year}) +
               count("jxc_lsxsd", "substr(ls_xsrq,1,4)=?", {year}) +
               count("jxc_xsthd", "substr(th_xsrq,1,4)=?", {year}) +
               count("jxc_kcdbd", "substr(db_dbrq,1,4)=?", {year}) +
               count("jxc_bsd", "substr(bs_bsrq,1,4)=?", {year}) +
               count("jxc_byd", "substr(by_byrq,1,4)=?", {year}) +
               count("jxc_goodslist", "substr(gl_kdrq,1,4)=?", {year});
    }
};

TEST_F(NzjsLogicTest, SettlesOneYearIntoARowAndDeletesOnlyItsBills) {
    // Must be taken before the settlement, as it is the reference for the comparison further down.
    const auto kept = untouched();
    ASSERT_EQ(SettleYear(2023, QDate(2024, 2, 1)), QString());

    // Three of the five seeded dates fall in 2023, hence 3 bills of each kind. Purchases and
    // returns are stored gross and side by side: 30 for 75 bought, 3 for 7.5 returned.
    EXPECT_EQ(
        test::rowOf("select nj_jsrq,nj_year,nj_cgds,nj_cgthds,nj_cgsl,nj_cgje,nj_cgthsl,"
                    "nj_cgthje,nj_xsds,nj_xsthds,nj_xssl,nj_xsje,nj_xsthsl,nj_xsthje,"
                    "nj_dbds,nj_dbsl,nj_bsds,nj_byds,nj_bssl,nj_bsje,nj_bysl,nj_byje "
                    "from jxc_nj"),
        (QStringList{"2024-02-01", "2023", "3",  "3", "30", "75", "3", "7.5", "3",   "3", "10.5",
                     "42",         "3",    "12", "3", "6",  "3",  "3", "3",   "7.5", "6", "15"}));
    EXPECT_EQ(inYear("2023"), 0);
    for (const char* line :
         {"jxc_jhsp", "jxc_thsp", "jxc_lsxssp", "jxc_xsthsp", "jxc_dbsp", "jxc_bssp", "jxc_bysp"})
        EXPECT_EQ(count(QLatin1String(line)), 2) << line;  // the lines of 2022 and 2024
    EXPECT_EQ(inYear("2022"), 11);                         // seven bills and four movement rows
    EXPECT_EQ(inYear("2024"), 11);
    EXPECT_EQ(untouched(), kept);  // stock, goods, balances, journal, pending, figures ...
    EXPECT_EQ(count("jxc_log", "log_note='年终结算：2023'"), 1);

    // The list shows the net figures, newest first.
    ASSERT_EQ(SettleYear(2019, QDate(2024, 2, 2)), QString());
    // Newest goes by when the settlement was made, not by the year settled: 2019, settled a day
    // later, comes before 2023. Having no bills, 2019 still gets a row, and its amount reads 0
    // rather than blank.
    OpenNzjsList();
    QSqlQueryModel* m = F_DataModule->NamedQuery("Q_Nzjs");
    ASSERT_EQ(m->rowCount(), 2);
    const auto field = [m](int row, const char* name) {
        return ValueText(m->data(m->index(row, m->record().indexOf(QLatin1String(name)))));
    };
    EXPECT_EQ(field(0, "nj_year"), "2019");
    EXPECT_EQ(field(0, "cgje"), "0");
    // Net is gross less returns: 30 - 3 = 27 bought for 75 - 7.5 = 67.5, and 10.5 - 3 = 7.5 sold
    // for 42 - 12 = 30.
    EXPECT_EQ(field(1, "cgsl"), "27");
    EXPECT_EQ(field(1, "cgje"), "67.5");
    EXPECT_EQ(field(1, "xssl"), "7.5");
    EXPECT_EQ(field(1, "xsje"), "30");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(NzjsLogicTest, AYearIsSettledOnceAndOnlyByTheAdministrator) {
    ExecSql("insert into jxc_role (r_sn,r_name,qtcz) values ('100002','经理','111111111111111')");
    ASSERT_EQ(SettleYear(2023, QDate(2024, 2, 1)), QString());
    const auto after = test::dumpDatabase();
    // The later settlement date makes no difference, because the refusal depends on the year
    // alone. The dump includes the log, so a refused run must not add a line there either.
    EXPECT_EQ(SettleYear(2023, QDate(2024, 3, 1)), "2023年已经结算过了，不能重复结算！");
    EXPECT_EQ(test::dumpDatabase(), after);

    curRoleSn = QStringLiteral("100002");
    // 2022 has bills and is not yet settled, so the refusal can come only from the role.
    EXPECT_EQ(SettleYear(2022, QDate(2024, 3, 1)), "只有系统管理员才能使用此功能！");
    EXPECT_EQ(test::dumpDatabase(), after);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(NzjsLogicTest, AFailureMidwayLeavesNoRowAndEveryBill) {
    // SQLite's raise(abort) undoes just the failing statement. Whatever was written before it goes
    // away only if the whole settlement is rolled back, which the equal dumps prove.
    ExecSql(
        "create trigger keep_rows before delete on jxc_goodslist begin "
        "select raise(abort,'不许删'); end");
    const auto before = test::dumpDatabase();
    EXPECT_THROW(SettleYear(2023, QDate(2024, 2, 1)), DbError);
    EXPECT_EQ(test::dumpDatabase(), before);
    EXPECT_EQ(count("jxc_nj"), 0);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
