/*
 * Exercises the database layer on a seeded account set: bound values, stored money, connecting and
 * switching files, named query models, transactions and the separate connection to the list of
 * account sets. Most tests write with ExecSql and read back through GetFirstValue, which returns
 * text, so expected numbers are strings. The connection is shared state: after a failed connect,
 * statements throw until a good file is connected. Expected counts include the seeded rows, so a
 * change to the seed data changes them too.
 */
#include "datamodule.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQueryModel>

using namespace jxc;
using jxc::test::AccountSetTest;

class DataModuleTest : public AccountSetTest {};

// A missing row and a null column look the same to the caller; code that must tell them apart
// needs another query.
TEST_F(DataModuleTest, GetFirstValueGivesEmptyTextForNoRowAndForNull) {
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn=?", {"no-such"}), "");
    // the discount item's manufacturer is null
    EXPECT_EQ(GetFirstValue("select g_sccs from jxc_goods where g_sn=?", {"00000000"}), "");
    // The same row has a name, which proves that the empty text above came from the null and not
    // from a missing row.
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn=?", {"00000000"}), "优惠商品");
}

TEST_F(DataModuleTest, BoundTextNeverBecomesStatementText) {
    // Quotes, comment markers and statement separators are stored as typed.
    const QStringList nasty = {"O'Brien", "a\"b", "x--5", "1; drop table jxc_goods", "'); delete from jxc_khxx; --"};
    // Each text is deleted again so that the next one can reuse the key 200001.
    for (const QString& name : nasty) {
        ExecSql("insert into jxc_khxx (kh_sn, kh_name) values (?, ?)", {"200001", name});
        EXPECT_EQ(GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {"200001"}), name);
        ExecSql("delete from jxc_khxx where kh_sn=?", {"200001"});
    }
    // One seeded row left in each table shows that neither the drop nor the delete inside the
    // texts was run.
    EXPECT_EQ(count("jxc_khxx"), 1);
    EXPECT_EQ(count("jxc_goods"), 1);
}

TEST_F(DataModuleTest, NegativeNumberAfterMinusKeepsTheWhereClause) {
    ExecSql("insert into jxc_khxx (kh_sn, kh_name, kh_lwje) values ('200001', 'a', 10)");
    ExecSql("insert into jxc_khxx (kh_sn, kh_name, kh_lwje) values ('200002', 'b', 10)");
    // "x--5" pasted as text would turn the rest into a comment and update every row
    ExecSql("update jxc_khxx set kh_lwje=kh_lwje-? where kh_sn=?", {-5.0, "200001"});
    // 10 - (-5) = 15 for the named customer; the other one keeping 10 shows that the where clause
    // still applied.
    EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn='200001'"), "15");
    EXPECT_EQ(GetFirstValue("select kh_lwje from jxc_khxx where kh_sn='200002'"), "10");
}

TEST_F(DataModuleTest, InsertLeavingOutIdAndFlagsGetsAnIdAndFalseFlags) {
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values (?, ?)", {"100002", "二号仓库"});
    EXPECT_EQ(GetFirstValue("select id from jxc_ckxx where ck_sn='100002'"), "2");
    // A null would read back as empty text, so "0" proves that a real false was stored.
    EXPECT_EQ(GetFirstValue("select ck_default from jxc_ckxx where ck_sn='100002'"), "0");
    EXPECT_EQ(GetFirstValue("select ck_pos from jxc_ckxx where ck_sn='100002'"), "0");
}

TEST_F(DataModuleTest, MoneyIsNeverDividedAsAnInteger) {
    // The 10 is bound as an integer on purpose: integer division by 4 would give 2.
    ExecSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('1', '100001', ?)", {10});
    EXPECT_EQ(GetFirstValue("select kc_sl / 4 from jxc_kcsp where g_sn='1'"), "2.5");
}

TEST_F(DataModuleTest, MoneyIsRoundedToFourDecimalsWhenBound) {
    struct Case { double in; const char* stored; };
    // A half in the fifth decimal goes up, 2.00005 to 2.0001, and a tiny negative is stored as
    // plain 0 without a sign.
    const Case cases[] = {{1.0 / 3.0, "0.3333"}, {2.00005, "2.0001"}, {-0.00004, "0"},
                          {0.1 + 0.2, "0.3"}, {123456789.12345, "123456789.1235"}};
    for (const Case& c : cases) {
        // The select below has no where clause, so the table may hold only the row of this case.
        ExecSql("delete from jxc_kcsp");
        ExecSql("insert into jxc_kcsp (g_sn, kc_sl) values ('1', ?)", {c.in});
        EXPECT_EQ(GetFirstValue("select kc_sl from jxc_kcsp"), c.stored) << c.in;
    }
}

TEST_F(DataModuleTest, TextComparesWithoutRegardToCase) {
    ExecSql("insert into jxc_goods (g_sn, g_name) values ('AB12', 'x')");
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn=?", {"ab12"}), "x");
}

TEST_F(DataModuleTest, DropTableIfExistsIgnoresMissingTablesAndBadNames) {
    DropTableIfExists("jxc_no_such_table");
    // The name carries a second statement; the customer table still being there shows that it was
    // not run.
    DropTableIfExists("jxc_goods; drop table jxc_khxx");
    EXPECT_EQ(count("jxc_khxx"), 1);
    DropTableIfExists("jxc_dw");
    // A valid name does drop the table, so selecting from it now fails.
    EXPECT_THROW(GetFirstValue("select count(*) from jxc_dw"), DbError);
}

TEST_F(DataModuleTest, ConnectingToAMissingFileFailsAndCreatesNothing) {
    const QString missing = QDir(programDir()).filePath("data/jxc_100002.mdb");
    EXPECT_THROW(ConnectDatabase("jxc_100002.mdb"), DbError);
    // SQLite by default creates a missing file when it opens one, which would leave an empty
    // account set behind a mistyped name.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(missing + "-wal"));
    // the connection stays closed until a good file is connected
    EXPECT_THROW(GetFirstValue("select 1"), DbError);
    ConnectDatabase("jxc.mdb");
    EXPECT_EQ(GetFirstValue("select a_name from jxc_admin"), "admin");
}

TEST_F(DataModuleTest, ConnectingToAFileThatIsNotADatabaseFails) {
    QFile f(QDir(programDir()).filePath("data/jxc_100003.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database file at all, just some text that is long enough");
    // Closing flushes the buffered text, so the connect below finds it on disk.
    f.close();
    // The error has to come from connecting itself, not from the first statement run later.
    EXPECT_THROW(ConnectDatabase("jxc_100003.mdb"), DbError);
}

TEST_F(DataModuleTest, ReconnectSwitchesAccountSetsAndClearsGrids) {
    // The copy is taken before the insert, so the two files differ by one warehouse: 2 rows in the
    // default set, 1 in the copy.
    QFile::copy(QDir(programDir()).filePath("data/jxc.mdb"),
                QDir(programDir()).filePath("data/jxc_100002.mdb"));
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100009', 'only in default')");
    QSqlQueryModel* m = F_DataModule->OpenNamedQuery("Q_Ckxx", "select * from jxc_ckxx");
    EXPECT_EQ(m->rowCount(), 2);
    ConnectDatabase("jxc_100002.mdb");
    // The model object survives the switch but is emptied, so a grid can't go on showing rows of
    // the previous account set. It has to be opened again to show the new one.
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(count("jxc_ckxx"), 1);
}

TEST_F(DataModuleTest, FailedStatementReportsTheDatabaseText) {
    try {
        ExecSql("insert into jxc_nothing (a) values (1)");
        // Reached only if the statement did not throw; without it the test would pass silently.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("jxc_nothing")) << e.message().toStdString();
    }
}

TEST_F(DataModuleTest, OpenSelectLeavesRowsForTheCaller) {
    QSqlQuery& q = OpenSelect("select dw_name from jxc_dw where dw_sn>=? order by dw_sn", {"100004"});
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    // The caller steps through the query itself and ends it with finish(), which releases the open
    // select.
    q.finish();
    EXPECT_EQ(names, (QStringList{"箱", "瓶"}));
}

TEST_F(DataModuleTest, NamedQueriesAreMadeOnceAndUnknownNamesRefused) {
    // The 260 queries of the data module and the 13 lists of windows that had shared one.
    EXPECT_EQ(TF_DataModule::NamedQueryNames().size(), 273);
    QSqlQueryModel* a = F_DataModule->NamedQuery("Q_Ghsxx");
    EXPECT_EQ(a, F_DataModule->NamedQuery("Q_Ghsxx"));
    EXPECT_NE(a, F_DataModule->NamedQuery("Q_Khxx"));
    // A misspelt name throws instead of quietly giving an empty model that nothing fills.
    EXPECT_THROW(F_DataModule->NamedQuery("Q_Ghsxxx"), DbError);
    F_DataModule->OpenNamedQuery("Q_Ghsxx", "select ghs_name from jxc_ghsxx where ghs_sn=?", {"100001"});
    // The pointer was fetched before the query was opened and still sees the row, because opening
    // fills the same model.
    ASSERT_EQ(a->rowCount(), 1);
    EXPECT_EQ(a->data(a->index(0, 0)).toString(), "普通供货商");
}

TEST_F(DataModuleTest, TransactionCommitsOrRollsBackEverything) {
    {
        Transaction tx;
        ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100006', '包')");
        tx.commit();
    }
    EXPECT_EQ(count("jxc_dw"), 6);
    try {
        Transaction tx;
        ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100007', '桶')");
        ExecSql("update jxc_dw set dw_name='x' where dw_sn='100001'");
        // The exception skips commit(), and tx rolls back as it leaves the scope. The insert and
        // the rename before it are both undone, so the count stays at 6 and the unit keeps its
        // name.
        ExecSql("insert into jxc_nothing values (1)");  // fails half-way
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count("jxc_dw"), 6);
    EXPECT_EQ(GetFirstValue("select dw_name from jxc_dw where dw_sn='100001'"), "张");
}

TEST_F(DataModuleTest, NestedTransactionRollsBackOnlyItsOwnPart) {
    Transaction outer;
    ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100006', 'a')");
    {
        Transaction inner;
        ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100007', 'b')");
    }  // not committed
    // The inner part was already undone at its closing brace; this commit keeps only what the
    // outer transaction wrote, the row 'a'.
    outer.commit();
    EXPECT_EQ(count("jxc_dw", "dw_sn='100006'"), 1);
    EXPECT_EQ(count("jxc_dw", "dw_sn='100007'"), 0);
}

TEST_F(DataModuleTest, AccountSetListConnection) {
    // The list has its own connection: an open account set is not enough, and the query throws
    // until ConnectZtDatabase() and again after CloseZtDatabase().
    EXPECT_THROW(GetZtFirstValue("select zt_name from jxc_xtzt"), DbError);
    ConnectZtDatabase();
    EXPECT_EQ(GetZtFirstValue("select zt_name from jxc_xtzt where zt_sn=?", {"100001"}), "系统默认帐套");
    EXPECT_EQ(GetZtFirstValue("select zt_dbname from jxc_xtzt"), "jxc.mdb");
    CloseZtDatabase();
    EXPECT_THROW(GetZtFirstValue("select zt_name from jxc_xtzt"), DbError);
}

TEST(MoneyText, FormatsLikeTheCurrencyType) {
    struct Case { double v; const char* text; };
    // At most four decimals, without trailing zeros, and a negative that rounds to zero loses its
    // sign.
    const Case cases[] = {{10, "10"}, {12.5, "12.5"}, {-3.25, "-3.25"}, {0.00004, "0"},
                          {-0.00004, "0"}, {1234.56789, "1234.5679"}, {0.1 + 0.2, "0.3"}};
    for (const Case& c : cases) EXPECT_EQ(MoneyText(c.v), c.text) << c.v;
}
