// The data clearing: each mode and date range with the rows that stay and go and the
// tables it must leave alone, a statement made to fail, the stock conversion and the
// backup of the set that is open.

#include "sjql_logic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "guide_logic.h"
#include "helpers.h"
#include "longstep.h"
#include "schema.h"
#include "year_bills_seed.h"

using namespace jxc;

namespace {

// Clears a seeded account set in each of four modes and compares what is left with dumps taken
// before. SetUp writes three days of bills, six month rows, counter returns and log lines whose
// dates sit on the edges of the ranges tried. RunDataClearing answers an empty string on success
// and a text on refusal, and it throws DbError when a statement fails. Tests that clear once per
// mode or range tear the set down and seed it again after each pass, since a clearing uses up the
// seeded rows.
class SjqlLogicTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        test::LogInAsAdministrator();
        test::SeedYearGoods();
        // Stock rows that do not add up to the goods' total, so the conversion shows.
        ExecSql("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj) values ('100001',?,7,2.5)",
                {test::kSeedGoods});
        ExecSql("update jxc_goods set g_kc=12 where g_sn=?", {test::kSeedGoods});
        // This goods has a total of 4 but no stock row, so the conversion has to bring it to 0 and
        // not pass it over.
        ExecSql("insert into jxc_goods (g_sn,g_name,g_kc) values ('20000002','无库存行',4)");
        // January 10 lies before a range that starts on the 15th, March 15 lies inside the three
        // forward ranges, and May 31 goes or stays depending on whether the range ends on the 31st
        // or the 30th.
        test::SeedBillsOn(QDate(2023, 1, 10), 1);
        test::SeedBillsOn(QDate(2023, 3, 15), 2);
        test::SeedBillsOn(QDate(2023, 5, 31), 3);
        // The months hold the stock, which their bills here do not move.
        for (const char* month : {"2023-01", "2023-02", "2023-03", "2023-04", "2023-05", "2023-06"})
            ExecSql("insert into jxc_kcjs (js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje) values "
                    "(?,'100001',7,17.5,7,17.5)",
                    {QLatin1String(month)});
        // pos_xsrq carries a time. The return at 10:00 must go with a range ending on March 15,
        // and the one at midnight on June 1 must outlast a range ending on May 31: an end date
        // covers its whole day and nothing after it.
        ExecSql(
            "insert into jxc_posthd (gl_djh,pos_xsrq) values "
            "('XS230315010009','2023-03-15 10:00:00'),('XS230601010009','2023-06-01 00:00:00')");
        // These rows get a bill number and no date, so the clearing has to reach them through
        // their header.
        ExecSql("insert into jxc_posthsp (gl_djh) values ('XS230315010009'),('XS230601010009')");
        ExecSql(
            "insert into jxc_log (log_time,a_name,log_note) values "
            "('2023-05-31 23:59:59','admin','最后一秒'),('2023-06-01 00:00:00','admin','次日')");
    }
    QStringList months() {
        return test::rowsOf("select js_rq from jxc_kcjs order by js_rq", {}, {"js_rq"});
    }
    QStringList billDates() {
        return test::rowsOf("select distinct ls_xsrq from jxc_lsxsd order by 1", {}, {"ls_xsrq"});
    }
};

TEST_F(SjqlLogicTest, DateRangesDeleteTheirRowsAndWholeMonthsOnly) {
    struct Case {
        const char* what;
        QDate from, to;
        QStringList billDates;  // the sales that stay (every kind follows the same dates)
        // A month row goes when the range covers the month completely. January 15 to May 30 covers
        // February, March and April, so January, May and June stay.
        QStringList months;     // the month rows that stay
        int counterReturns;
        QStringList logNotes;  // the seeded log lines that stay
    };
    const QStringList all = {"2023-01", "2023-02", "2023-03", "2023-04", "2023-05", "2023-06"};
    // The last range runs backwards and matches no row, yet the call succeeds and its log line is
    // still expected.
    const QList<Case> cases = {
        {"whole months",
         QDate(2023, 2, 1),
         QDate(2023, 5, 31),
         {"2023-01-10"},
         {"2023-01", "2023-06"},
         1,
         {"次日"}},
        {"months cut at both ends",
         QDate(2023, 1, 15),
         QDate(2023, 5, 30),
         {"2023-01-10", "2023-05-31"},
         {"2023-01", "2023-05", "2023-06"},
         1,
         {"最后一秒", "次日"}},
        {"one day",
         QDate(2023, 3, 15),
         QDate(2023, 3, 15),
         {"2023-01-10", "2023-05-31"},
         all,
         1,
         {"最后一秒", "次日"}},
        {"first date after the second",
         QDate(2023, 6, 1),
         QDate(2023, 1, 1),
         {"2023-01-10", "2023-03-15", "2023-05-31"},
         all,
         2,
         {"最后一秒", "次日"}},
    };
    // The names come from the statements themselves, so a table added to the range clearing drops
    // out of the dump comparison and needs its own check below.
    const QStringList cleared = [] {
        QStringList t;
        for (const RangeStatement& s : DateRangeStatements()) t << s.table;
        return t;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto db = test::dumpDatabase();
        QMap<QString, QStringList> kept = db;
        for (const QString& t : cleared) kept.remove(t);
        kept.remove("jxc_wlhz");  // the partners' totals follow the bills they sum
        // The seeded books already disagree, with 12 in the goods total against 7 in stock, so the
        // balance check after the clearing measures against this state.
        const test::BooksBaseline seeded = test::BooksBaseline::Take();

        ASSERT_EQ(RunDataClearing(SjqlMode::DateRange, c.from, c.to), QString());
        EXPECT_EQ(billDates(), c.billDates);
        for (const auto& [header, date] : QList<QPair<QString, QString>>{{"jxc_jhd", "j_jhrq"},
                                                                         {"jxc_thd", "th_thrq"},
                                                                         {"jxc_xsthd", "th_xsrq"},
                                                                         {"jxc_kcdbd", "db_dbrq"},
                                                                         {"jxc_bsd", "bs_bsrq"},
                                                                         {"jxc_byd", "by_byrq"}})
            EXPECT_EQ(test::rowsOf(
                          QStringLiteral("select distinct %1 from %2 order by 1").arg(date, header),
                          {}, {date}),
                      c.billDates)
                << header.toStdString();
        EXPECT_EQ(count("jxc_jhsp"), c.billDates.size());
        EXPECT_EQ(count("jxc_xsthsp"), c.billDates.size());
        // A seeded day leaves four rows in jxc_goodslist, so two remaining days make 8.
        EXPECT_EQ(count("jxc_goodslist"), 4 * c.billDates.size());
        EXPECT_EQ(months(), c.months);
        EXPECT_EQ(count("jxc_posthd"), c.counterReturns);
        EXPECT_EQ(count("jxc_posthsp"), c.counterReturns);
        EXPECT_EQ(
            test::rowsOf("select log_note from jxc_log where log_note<>? order by id",
                         {QStringLiteral("软件数据清理：删除指定时间的营业信息")}, {"log_note"}),
            c.logNotes);
        EXPECT_EQ(count("jxc_log", "log_note='软件数据清理：删除指定时间的营业信息'"), 1);
        QMap<QString, QStringList> after = test::dumpDatabase();
        for (const QString& t : cleared) after.remove(t);
        after.remove("jxc_wlhz");
        EXPECT_EQ(after, kept);  // stock, goods totals, balances, accounts stay
        EXPECT_BOOKS_BALANCED(seeded);

        // Back to the seeded rows for the next range.
        test::AccountSetTest::TearDown();
        // This also runs after the last range, which leaves an open set for the TearDown that
        // GoogleTest calls at the end.
        SetUp();
    }
}

TEST_F(SjqlLogicTest, ResetModesKeepTheirTablesAndConvertStockWhenAsked) {
    struct Case {
        SjqlMode mode;
        bool keepsMasterData;
        // 12 and 4 are the totals as seeded. The conversion replaces them with the sums of the
        // stock rows: 7 for the first goods and 0 for the second, which has none. DeleteAll leaves
        // no goods, hence the empty list.
        QStringList goodsStock;  // g_kc of the two goods afterwards
    };
    const QList<Case> cases = {
        {SjqlMode::KeepBasic, true, {"12", "4"}},
        {SjqlMode::KeepBasicOpening, true, {"7", "0"}},
        {SjqlMode::DeleteAll, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SjqlCaption(c.mode).toStdString());
        // KeepBasic lets the seeded difference between total and stock stand, so its check needs
        // this baseline; the other two modes must balance without one.
        const test::BooksBaseline seeded = test::BooksBaseline::Take();
        QMap<QString, QStringList> kept = test::dumpDatabase();
        for (const QString& t : BusinessTableNames()) kept.remove(t);
        kept.remove("jxc_goods");
        kept.remove("jxc_wlhz");
        kept.remove("jxc_wlmc");

        ASSERT_EQ(RunDataClearing(c.mode), QString());
        EXPECT_EQ(count("jxc_jhd") + count("jxc_lsxsd") + count("jxc_goodslist") +
                      count("jxc_kcjs") + count("jxc_posthd"),
                  0);
        // One line may remain: the seeded log is emptied, and the note about the reset has to be
        // written after that or it would go too.
        EXPECT_EQ(test::rowsOf("select log_note from jxc_log", {}, {"log_note"}),
                  QStringList{QString(QStringLiteral("软件数据清理：") + SjqlCaption(c.mode))});
        EXPECT_EQ(
            test::rowsOf("select g_kc from jxc_goods where g_sn like '2000000%' order by g_sn", {},
                         {"g_kc"}),
            c.goodsStock);
        if (c.keepsMasterData) {
            QMap<QString, QStringList> after = test::dumpDatabase();
            for (const QString& t : BusinessTableNames()) after.remove(t);
            after.remove("jxc_goods");
            after.remove("jxc_wlhz");
            after.remove("jxc_wlmc");
            EXPECT_EQ(after, kept);
        } else {
            EXPECT_EQ(count("jxc_admin"), 1);
            EXPECT_EQ(count("jxc_kcsp"), 0);
        }
        // The conversion makes the goods' totals their stock rows; the first mode keeps
        // the totals as they stood.
        if (c.mode == SjqlMode::KeepBasic)
            EXPECT_BOOKS_BALANCED(seeded);
        else
            EXPECT_BOOKS_BALANCED();

        test::AccountSetTest::TearDown();
        SetUp();
    }
}

TEST_F(SjqlLogicTest, AFailingStatementLeavesEverythingAsBefore) {
    // The collections come late in the range clearing: all before them is undone.
    ExecSql(
        "insert into jxc_khfk (kf_sn,kf_fkrq,kh_sn,kf_fkje,kf_je) values "
        "('KF230315010001','2023-03-15','100001',0,0)");
    // SQLite fires this trigger for a row about to be deleted. Without the jxc_khfk row inserted
    // above, dated inside the range, it would not fire and the clearing would go through.
    ExecSql(
        "create trigger keep_khfk before delete on jxc_khfk begin "
        "select raise(abort,'不许删'); end");
    const test::BooksBaseline seeded = test::BooksBaseline::Take();
    const auto before = test::dumpDatabase();
    EXPECT_THROW(RunDataClearing(SjqlMode::DateRange, QDate(2023, 1, 1), QDate(2023, 12, 31)),
                 DbError);
    EXPECT_EQ(test::dumpDatabase(), before);
    // The conversion runs after the reset: its failure undoes the reset as well.
    ExecSql(
        "create trigger keep_goods before update on jxc_goods begin "
        "select raise(abort,'不许改'); end");
    const auto before2 = test::dumpDatabase();
    EXPECT_THROW(RunDataClearing(SjqlMode::KeepBasicOpening), DbError);
    EXPECT_EQ(test::dumpDatabase(), before2);
    EXPECT_BOOKS_BALANCED(seeded);
}

// The role holds fifteen ones in qtcz and is refused all the same, so no right in that string is
// enough. The refusal comes back as text, without an exception, in all four modes.
TEST_F(SjqlLogicTest, OnlyTheAdministratorClears) {
    ExecSql("insert into jxc_role (r_sn,r_name,qtcz) values ('100002','经理','111111111111111')");
    curRoleSn = QStringLiteral("100002");
    const auto before = test::dumpDatabase();
    for (SjqlMode m : {SjqlMode::KeepBasic, SjqlMode::KeepBasicOpening, SjqlMode::DeleteAll,
                       SjqlMode::DateRange})
        EXPECT_EQ(RunDataClearing(m, QDate(2023, 1, 1), QDate(2023, 12, 31)),
                  "只有系统管理员才能使用此功能！");
    EXPECT_EQ(test::dumpDatabase(), before);
}

TEST_F(SjqlLogicTest, TheBackupHoldsTheSetThatIsOpen) {
    // The copy is made before the extra row is written, so jxc.mdb does not hold that row and a
    // backup taken from it would count 0 below.
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100002.mdb")));
    ConnectDatabase("jxc_100002.mdb");
    curDbName = QStringLiteral("jxc_100002.mdb");
    ExecSql("insert into jxc_ckjth (g_sn,jt_rq) values ('分店的行','2026-01-01')");
    const QString path = BackupBeforeClearing(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(QFileInfo(path).fileName(), "系统数据库26_01_02_03_04_05.Dat");
    {
        // A named connection reads the backup and leaves the default one on the open set. The
        // block must end before removeDatabase, because Qt wants no QSqlDatabase or QSqlQuery
        // alive on a connection that is being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "clearing_backup");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("select count(*) from jxc_ckjth where g_sn='分店的行'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase("clearing_backup");
}

// The clearing runs on a worker thread with a connection of its own, and the window's
// connection reads the books as it left them; inside the caller's transaction it runs in
// place and goes with that transaction.
TEST_F(SjqlLogicTest, TheClearingRunsOnAWorkerUnlessInsideTheCallersTransaction) {
    QThread* ranOn = nullptr;
    LongStepHook::beforeStep = [&ranOn] { ranOn = QThread::currentThread(); };
    {
        Transaction tx;
        ASSERT_EQ(RunDataClearing(SjqlMode::KeepBasic), "");
        EXPECT_EQ(count("jxc_jhd"), 0);
    }  // not committed
    EXPECT_EQ(ranOn, nullptr);
    // The transaction rolled back on leaving its block, so the three seeded bills are there again.
    // A clearing that committed on its own would show 0.
    EXPECT_EQ(count("jxc_jhd"), 3);

    // In SQLite a half-read query keeps its read transaction open, which can block a write from
    // another connection or hold this one to an older view. The clearing must succeed in spite of
    // it, and the count below must see its result.
    QSqlQuery& reading = OpenSelect("select j_sn from jxc_jhd");  // a read left open
    ASSERT_TRUE(reading.next());
    ASSERT_EQ(RunDataClearing(SjqlMode::KeepBasic), "");
    EXPECT_NE(ranOn, nullptr);
    EXPECT_NE(ranOn, QThread::currentThread());
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "软件数据清理：保留基本信息");
    // The hook refers to the local ranOn, so it must be gone before the function returns, or a
    // later long step would write through a dangling reference.
    LongStepHook::beforeStep = nullptr;
}

}  // namespace
