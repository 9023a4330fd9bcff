/*
 * Checks the functions that propose the next free number for bills, serial codes, account sets,
 * goods classes, goods and stocktakings. Apart from stocktaking numbers, which come from the
 * clock, a proposal is the highest number that fits the pattern plus one, so gaps stay open and
 * codes of another form are passed over. The tests store the codes themselves and then ask again,
 * since a proposal follows from the rows present. When a sequence is used up, or a name, key or
 * date is unusable, a DbError is expected in place of a doubtful number.
 */
#include "numbering.h"

#include <vector>

#include "fixture.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// One code to be stored before a case runs: the table, the column that holds the number, and the
// number itself.
struct Row {
    const char* table;
    const char* column;
    const char* value;
};

// Table and column are joined into the statement because a placeholder can only stand for a value.
// The other columns are not set, so this suits only tables that accept a row with a single column
// filled.
void insertRow(const Row& r) {
    ExecSql(QStringLiteral("insert into ") + QLatin1String(r.table) + QStringLiteral(" (") +
                QLatin1String(r.column) + QStringLiteral(") values (?)"),
            {QString::fromLatin1(r.value)});
}

}  // namespace

class NumberingTest : public AccountSetTest {
protected:
    // A new class row is written first and then coded, as the class window does.
    void addClass(int cid, int pid) {
        // The bound values follow the column order, parent before own id, which is the reverse of
        // this method's parameters. The parent must have been added already, since a child's code
        // is built on the parent's.
        ExecSql("insert into jxc_goodsclass (gc_name, gc_pid, gc_cid) values (?, ?, ?)",
                {QStringLiteral("c%1").arg(cid), pid, cid});
        // The function gets only the class's own id and finds the parent through the row, so the
        // insert above has to come first.
        const QString sn = GetNextGoodsClassSn(QString::number(cid));
        ExecSql("update jxc_goodsclass set gc_sn=? where gc_cid=?", {sn, cid});
    }
    QString classSn(int cid) {
        return GetFirstValue("select gc_sn from jxc_goodsclass where gc_cid=?", {cid});
    }
};

// A number is the prefix, the day as yyMMdd and a six-digit counter that starts at 010001:
// CJ120922010001 is CJ, 120922, 010001. Bills with one prefix may lie in several tables, and the
// highest counter over all of them decides.
TEST_F(NumberingTest, BillNumbersFollowTheDaysCounterOverEveryTableOfThePrefix) {
    struct Case {
        const char* what;
        // Rows present before the call. They may lie in other tables than the one asked for, which
        // is how the cases show the tables that share a prefix.
        std::vector<Row> rows;
        const char* table;
        const char* column;
        const char* prefix;
        const char* date;
        const char* expected;
    };
    // In the counter sale case the three tables hold 010003, 010010 and 010004, so the next is
    // 010011 although jxc_lsxsd itself ends at 010003. In the case of foreign forms, one number is
    // a digit too long, one has the counter 100000 and one ends in a letter; only 010002 counts,
    // which gives 010003.
    const Case cases[] = {
        {"first receipt of the day", {}, "jxc_jhd", "j_sn", "CJ", "2012-09-22", "CJ120922010001"},
        {"next receipt",
         {{"jxc_jhd", "j_sn", "CJ120922010001"}},
         "jxc_jhd",
         "j_sn",
         "CJ",
         "2012-09-22",
         "CJ120922010002"},
        {"date change starts a new counter",
         {{"jxc_jhd", "j_sn", "CJ120922010001"}},
         "jxc_jhd",
         "j_sn",
         "CJ",
         "2012-09-23",
         "CJ120923010001"},
        {"back-dated bill continues that day's sequence",
         {{"jxc_lsxsd", "gl_djh", "XS120922010003"}, {"jxc_lsxsd", "gl_djh", "XS120920010002"}},
         "jxc_lsxsd",
         "gl_djh",
         "XS",
         "2012-09-20",
         "XS120920010003"},
        {"pending purchase bill counts for CJ",
         {{"jxc_jhd", "j_sn", "CJ120922010001"}, {"jxc_shdj", "gl_djh", "CJ120922010005"}},
         "jxc_jhd",
         "j_sn",
         "CJ",
         "2012-09-22",
         "CJ120922010006"},
        {"parked sale counts for XS",
         {{"jxc_lsxssptemp", "gl_djh", "XS120922010007"}},
         "jxc_lsxsd",
         "gl_djh",
         "XS",
         "2012-09-22",
         "XS120922010008"},
        {"counter sale and pending order count for XS",
         {{"jxc_lsxsd", "gl_djh", "XS120922010003"},
          {"jxc_posxsd", "gl_djh", "XS120922010010"},
          {"jxc_shdj", "gl_djh", "XS120922010004"}},
         "jxc_lsxsd",
         "gl_djh",
         "XS",
         "2012-09-22",
         "XS120922010011"},
        {"pending bills do not count for other prefixes",
         {{"jxc_shdj", "gl_djh", "CT120922010009"}},
         "jxc_thd",
         "gl_djh",
         "CT",
         "2012-09-22",
         "CT120922010001"},
        {"transfer sale reads receipt lines and receipts",
         {{"jxc_jhd", "j_sn", "CJ120922010004"}, {"jxc_jhsp", "j_sn", "CJ120922010002"}},
         "jxc_jhsp",
         "j_sn",
         "CJ",
         "2012-09-22",
         "CJ120922010005"},
        {"two prefixes in one table keep their own counters",
         {{"jxc_jhgl", "gl_djh", "JH120922010003"}, {"jxc_jhgl", "gl_djh", "HH120922010001"}},
         "jxc_jhgl",
         "gl_djh",
         "HH",
         "2012-09-22",
         "HH120922010002"},
        {"other lengths, typed counters and non-digits are not ours",
         {{"jxc_lsxsd", "gl_djh", "XS1209220100000"},
          {"jxc_lsxsd", "gl_djh", "XS120922100000"},
          {"jxc_lsxsd", "gl_djh", "XS12092201000A"},
          {"jxc_lsxsd", "gl_djh", "XS120922010002"}},
         "jxc_lsxsd",
         "gl_djh",
         "XS",
         "2012-09-22",
         "XS120922010003"},
        {"counter compared as a number",
         {{"jxc_ghsfk", "gf_sn", "GF120922019999"}, {"jxc_ghsfk", "gf_sn", "GF120922020000"}},
         "jxc_ghsfk",
         "gf_sn",
         "GF",
         "2012-09-22",
         "GF120922020001"},
        {"last counter of the day",
         {{"jxc_kcdbd", "gl_djh", "DB120922099998"}},
         "jxc_kcdbd",
         "gl_djh",
         "DB",
         "2012-09-22",
         "DB120922099999"},
    };
    for (const Case& c : cases) {
        // The cases reuse the same tables, so all of them are emptied each time. A new case that
        // stores rows in another table must add it here, or its rows leak into the cases after it.
        for (const char* t : {"jxc_jhd", "jxc_jhsp", "jxc_shdj", "jxc_lsxsd", "jxc_posxsd",
                              "jxc_lsxssptemp", "jxc_thd", "jxc_jhgl", "jxc_ghsfk", "jxc_kcdbd"})
            ExecSql(QStringLiteral("delete from ") + QLatin1String(t));
        for (const Row& r : c.rows) insertRow(r);
        EXPECT_EQ(GetNextBillNoForDate(c.table, c.column, c.prefix, c.date),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

TEST_F(NumberingTest, BillNumberForTodayUsesTodaysDate) {
    const QString head = QStringLiteral("KF") + QDate::currentDate().toString("yyMMdd");
    EXPECT_EQ(GetNextBillNo("jxc_khfk", "kf_sn", "KF"), head + "010001");
    // Jumping from 010001 to 010041 shows that the next number follows the highest one stored, not
    // the number of bills.
    ExecSql("insert into jxc_khfk (kf_sn) values (?)", {QString(head + "010041")});
    EXPECT_EQ(GetNextBillNo("jxc_khfk", "kf_sn", "KF"), head + "010042");
}

// After 099999 would come 100000, a counter that is not counted as one of ours. The highest would
// stay 099999 and the same number would be proposed for each further bill, so the call has to
// fail.
TEST_F(NumberingTest, UsedUpDayIsRefusedRatherThanRepeated) {
    // The last number lies in jxc_posxsd while the call asks for jxc_lsxsd: one table can use up
    // the day for the whole prefix.
    insertRow({"jxc_posxsd", "gl_djh", "XS120922099999"});
    try {
        GetNextBillNoForDate("jxc_lsxsd", "gl_djh", "XS", "2012-09-22");
        FAIL() << "a used-up day gave a number";
    } catch (const DbError& e) {
        // The message must name the last number, which is why the exception is caught here and not
        // just expected with EXPECT_THROW.
        EXPECT_TRUE(e.message().contains("XS120922099999")) << e.message().toStdString();
    }
    // the next day is free again
    EXPECT_EQ(GetNextBillNoForDate("jxc_lsxsd", "gl_djh", "XS", "2012-09-23"), "XS120923010001");
}

// Table and column names become part of the SQL text and cannot be bound, so only plain names may
// pass. In the prefix, a percent sign would be a wildcard in a LIKE pattern.
TEST_F(NumberingTest, BadNamesPrefixesAndDatesAreRefused) {
    EXPECT_THROW(GetNextBillNoForDate("jxc_jhd; drop table jxc_goods", "j_sn", "CJ", "2012-09-22"),
                 DbError);
    EXPECT_THROW(GetNextBillNoForDate("jxc_jhd", "j_sn)", "CJ", "2012-09-22"), DbError);
    EXPECT_THROW(GetNextBillNoForDate("jxc_jhd", "j_sn", "C%", "2012-09-22"), DbError);
    EXPECT_THROW(GetNextBillNoForDate("jxc_jhd", "j_sn", "CJ", "2012-13-40"), DbError);
    EXPECT_THROW(GetNextBillNoForDate("jxc_jhd", "j_sn", "CJ", ""), DbError);
    EXPECT_THROW(GetNextSerialNo("jxc_ckxx where 1=1 --", "ck_sn"), DbError);
    EXPECT_THROW(GetNextSerialNo("jxc_ckxx", "max(ck_sn)"), DbError);
    // The goods table still exists with the one row it started with, so the text after the
    // semicolon in the first call was not run.
    EXPECT_EQ(count("jxc_goods"), 1);
}

TEST_F(NumberingTest, SerialCodes) {
    struct Case {
        const char* what;
        std::vector<const char*> codes;
        const char* expected;
    };
    // Codes are compared as numbers: as text, 999999 would sort after 1000000 and the proposal
    // would be 1000000, which is taken. An empty table starts at 100001.
    const Case cases[] = {
        {"empty table", {}, "100001"},
        {"gaps are not filled", {"100001", "100005"}, "100006"},
        {"seven digits sort after six", {"999998", "999999", "1000000"}, "1000001"},
        {"codes with other characters are not counted", {"100003", "ABC", "9X", ""}, "100004"},
    };
    for (const Case& c : cases) {
        ExecSql("delete from jxc_djbz");
        for (const char* code : c.codes) insertRow({"jxc_djbz", "dj_sn", code});
        EXPECT_EQ(GetNextSerialNo("jxc_djbz", "dj_sn"), QString::fromLatin1(c.expected)) << c.what;
    }
    // the built-in warehouse is 100001
    EXPECT_EQ(GetNextSerialNo("jxc_ckxx", "ck_sn"), "100002");
    // a code beyond 64 bits cannot be followed
    ExecSql("delete from jxc_djbz");
    // Twenty nines are more than even an unsigned 64-bit integer holds. The code is all digits, so
    // it is not passed over like ABC but makes the call fail.
    insertRow({"jxc_djbz", "dj_sn", "99999999999999999999"});
    EXPECT_THROW(GetNextSerialNo("jxc_djbz", "dj_sn"), DbError);
}

// The list of account sets has its own connection, which must be opened before the first call and
// is closed at the end. One account set, 100001, is already listed.
TEST_F(NumberingTest, AccountSetCodesComeFromTheAccountSetList) {
    ConnectZtDatabase();
    EXPECT_EQ(GetNextZtSerialNo("jxc_xtzt", "zt_sn"), "100002");
    ExecOn(F_DataModule->ADOConnZT(), "insert into jxc_xtzt (zt_sn, zt_name) values (?, ?)",
           {"100002", "b"});
    EXPECT_EQ(GetNextZtSerialNo("jxc_xtzt", "zt_sn"), "100003");
    // the open account set has no such table: the list's connection was used
    EXPECT_THROW(GetNextSerialNo("jxc_xtzt", "zt_sn"), DbError);
    CloseZtDatabase();
}

// Classes directly under the root, id 1, get four digits from 1000 on; each deeper level adds
// three digits to the parent's code, from 100 on. Class 7 lies under class 4, whose code is
// 1001100, and so becomes 1001100100.
TEST_F(NumberingTest, GoodsClassCodes) {
    addClass(2, 1);  // first under the root
    addClass(3, 1);
    addClass(4, 3);  // first child of 1001
    addClass(5, 3);
    addClass(6, 2);
    addClass(7, 4);  // third level
    EXPECT_EQ(classSn(2), "1000");
    EXPECT_EQ(classSn(3), "1001");
    EXPECT_EQ(classSn(4), "1001100");
    EXPECT_EQ(classSn(5), "1001101");
    EXPECT_EQ(classSn(6), "1000100");
    EXPECT_EQ(classSn(7), "1001100100");

    // a child code whose last three digits start below 100 still counts as a number
    ExecSql("update jxc_goodsclass set gc_sn='1000150' where gc_cid=6");
    addClass(8, 2);
    EXPECT_EQ(classSn(8), "1000151");

    // used-up sequences and a sixth level are refused
    ExecSql("insert into jxc_goodsclass (gc_sn, gc_pid, gc_cid) values ('1000999', 2, 9)");
    EXPECT_THROW(GetNextGoodsClassSn("10"), DbError);  // unknown class
    // Class 10 exists from here on, so the refusal below comes from the full sequence and no
    // longer from an unknown class.
    ExecSql("insert into jxc_goodsclass (gc_pid, gc_cid) values (2, 10)");
    EXPECT_THROW(GetNextGoodsClassSn("10"), DbError);
    // The same limit for the classes under the root: after 9999 there is no four-digit code left.
    ExecSql("insert into jxc_goodsclass (gc_sn, gc_pid, gc_cid) values ('9999', 1, 11)");
    ExecSql("insert into jxc_goodsclass (gc_pid, gc_cid) values (1, 12)");
    EXPECT_THROW(GetNextGoodsClassSn("12"), DbError);
    // Sixteen digits are four plus four times three, a code of the fifth level. By its parents
    // class 13 is only four levels deep, so it is the length of the code that makes a child of it
    // the sixth level.
    ExecSql(
        "insert into jxc_goodsclass (gc_sn, gc_pid, gc_cid) values ('1001100100100100', 7, 13)");
    ExecSql("insert into jxc_goodsclass (gc_pid, gc_cid) values (13, 14)");
    EXPECT_THROW(GetNextGoodsClassSn("14"), DbError);
    EXPECT_THROW(GetNextGoodsClassSn("1"), DbError);  // the root
    EXPECT_THROW(GetNextGoodsClassSn("99"), DbError);
}

// A goods code has eight digits: it begins with the key, is filled up with zeros and starts
// counting at 1, so key 54 gives 54000001. Keys 2 and 20 both begin at 20000001, which is why they
// share a sequence.
TEST_F(NumberingTest, GoodsCodes) {
    struct Case {
        const char* what;
        std::vector<const char*> codes;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"first of key 7", {}, "7", "70000001"},
        {"first of key 54", {}, "54", "54000001"},
        {"first of key 123", {}, "123", "12300001"},
        {"keys beyond 32 bits", {}, "2148", "21480001"},
        {"next of key 7", {"70000001", "70000003"}, "7", "70000004"},
        {"other lengths and non-digits are not counted",
         {"7000000A", "700000099", "7001"},
         "7",
         "70000001"},
        {"keys 2 and 20 share one sequence", {"20000005"}, "2", "20000006"},
        {"and the other way", {"20000005"}, "20", "20000006"},
    };
    for (const Case& c : cases) {
        // Removes the goods of the case before but keeps the row 00000000, which belongs to the
        // account set and not to a case.
        ExecSql("delete from jxc_goods where g_sn<>'00000000'");
        for (const char* code : c.codes) insertRow({"jxc_goods", "g_sn", code});
        EXPECT_EQ(GetNextGoodsSn(c.key), QString::fromLatin1(c.expected)) << c.what;
    }
    // the next code would leave the key's sequence and be proposed again and again
    ExecSql("delete from jxc_goods where g_sn<>'00000000'");
    // One more would be 40000000, which begins with 4 and so no longer belongs to key 3.
    insertRow({"jxc_goods", "g_sn", "39999999"});
    EXPECT_THROW(GetNextGoodsSn("3"), DbError);
    EXPECT_THROW(GetNextGoodsSn("x1"), DbError);
    EXPECT_THROW(GetNextGoodsSn(""), DbError);
}

// The number is PD and the time as yyMMddhhmmss. While it is taken, the time moves on by a second:
// 083005 is in jxc_kcpd and 083006 in jxc_kcpdtemp, so 083007 is the first free in both tables.
TEST_F(NumberingTest, StocktakingNumbersAreEntryTimesThatAreNotTaken) {
    const QDateTime t(QDate(2012, 9, 22), QTime(8, 30, 5));
    EXPECT_EQ(GetNextStocktakingNo(t), "PD120922083005");
    ExecSql("insert into jxc_kcpd (gl_djh, g_sn) values ('PD120922083005', '70000001')");
    ExecSql("insert into jxc_kcpdtemp (gl_djh) values ('PD120922083006')");
    EXPECT_EQ(GetNextStocktakingNo(t), "PD120922083007");
    EXPECT_EQ(GetNextStocktakingNo(QDateTime(QDate(2012, 12, 31), QTime(23, 59, 59))),
              "PD121231235959");
}
