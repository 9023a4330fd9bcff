// The data module's statements: refusal of non-finite numbers before anything runs, and
// statements kept prepared and run again without a caller's rows changing under it.

#include <QDir>
#include <QFile>
#include <QSqlQueryModel>
#include <limits>

#include "datamodule.h"
#include "fixture.h"
#include "hostile_numbers.h"
#include "schema.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// Runs SQL through the data module's helpers and checks that a NaN or infinity makes the call
// throw DbError with no row stored, and that a query text used again behaves as if it were new.
// OpenSelect hands back a reference to a query the module holds, so a test that stops reading
// early has to finish it, and units reads such a reference to its end and finishes it. The
// expected values rest on the five rows the fixture has in jxc_dw: 100001 to 100005, named 张, 盒,
// 袋, 箱 and 瓶 in that order.
class StatementsTest : public AccountSetTest {
protected:
    // Collects the first column from the query's current position onward, so a row already fetched
    // with next() is left out. The finish() ends the read, which leaves the query free to be run
    // again.
    QStringList units(QSqlQuery& q) {
        QStringList names;
        while (q.next()) names << q.value(0).toString();
        q.finish();
        return names;
    }
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(StatementsTest, NonFiniteNumbersAreNeverBound) {
    const QString insert =
        QStringLiteral("insert into jxc_kcsp (g_sn, kc_sl, kc_cbj) values (?,?,?)");
    // The last two stay floats inside their QVariant, so a check that looks only at values of type
    // double would let them through.
    const QList<QVariant> bad = {kNaN, kInf, -kInf,
                                 QVariant(std::numeric_limits<float>::quiet_NaN()),
                                 QVariant(std::numeric_limits<float>::infinity())};
    // Every routine that binds refuses them, naming the statement, before it runs.
    const QList<std::function<void(const QVariant&)>> routines = {
        [&](const QVariant& v) {
            // The bad value stands last here and second in the other two inserts, behind valid
            // ones, so checking only the first value would not be enough.
            ExecSql(insert, {"1", 1.0, v});
        },
        [&](const QVariant& v) { GetFirstValue("select ?+1", {v}); },
        [&](const QVariant& v) { OpenSelect("select ? from jxc_dw", {v}); },
        [&](const QVariant& v) {
            OpenQuery(F_DataModule->QueryTmp(), insert, {"1", v, 1.0});
        },
        [&](const QVariant& v) {
            ExecOn(F_DataModule->ADOConn(), insert, {"1", v, 1.0});
        },
        [&](const QVariant& v) {
            F_DataModule->OpenNamedQuery("Q_Ckxx", "select * from jxc_ckxx where id>?", {v});
        },
    };
    // Five values through six routines give thirty combinations, each labelled by the trace below.
    for (const QVariant& v : bad) {
        for (qsizetype i = 0; i < routines.size(); ++i) {
            SCOPED_TRACE(
                QStringLiteral("%1 through routine %2").arg(v.toString()).arg(i).toStdString());
            try {
                routines.at(i)(v);
                // Reached only when the routine returned without throwing. ADD_FAILURE records
                // that and lets the remaining combinations run, where FAIL would leave the test.
                ADD_FAILURE() << "bound";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.message().contains("不是有效的数值")) << e.message().toStdString();
                // The GetFirstValue statement mentions no table, so its own text is accepted in
                // place of the jxc_ prefix.
                EXPECT_TRUE(e.message().contains("jxc_") || e.message().contains("select ?+1"))
                    << "names the statement: " << e.message().toStdString();
            }
        }
    }
    // Three of the routines insert into this table, so a single value that got through would show
    // up as a row here.
    EXPECT_EQ(count("jxc_kcsp"), 0);
    // NULL stays bindable, and so do finite numbers at the ends of the range.
    ExecSql(insert, {"1", QVariant(), std::numeric_limits<double>::max()});
    EXPECT_EQ(count("jxc_kcsp", "kc_sl is null"), 1);
}

TEST_F(StatementsTest, ANonFiniteBindInsideATransactionLeavesNothing) {
    // Taken before the transaction, so that the later comparison shows whether the inserted unit
    // 100006 was rolled back.
    const int units = count("jxc_dw");
    try {
        // The two valid writes come first. The throw from the third leaves this scope before
        // commit(), and tx going out of scope has to undo both.
        Transaction tx;
        ExecSql("insert into jxc_dw (dw_sn, dw_name) values ('100006', '包')");
        // 42 serves as a marker: after the rollback no row of jxc_goods may have it in g_kc.
        ExecSql("update jxc_goods set g_kc=? where g_sn='00000000'", {42.0});
        ExecSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('1', '100001', ?)", {kNaN});
        tx.commit();
        FAIL() << "the NaN was bound";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("insert into jxc_kcsp")) << e.message().toStdString();
    }
    EXPECT_EQ(count("jxc_dw"), units);
    EXPECT_EQ(count("jxc_kcsp"), 0);
    EXPECT_EQ(count("jxc_goods", "g_kc=42"), 0);
    EXPECT_TRUE(test::NoInfiniteAmount());
    // The connection is usable afterwards, with the same statements.
    ExecSql("insert into jxc_kcsp (g_sn, ck_sn, kc_sl) values ('1', '100001', ?)", {2.5});
    // The select has no condition and relies on this being the only row. GetFirstValue returns
    // text, hence the quoted 2.5.
    EXPECT_EQ(GetFirstValue("select kc_sl from jxc_kcsp"), "2.5");
}

TEST_F(StatementsTest, ASelectBeingReadSurvivesTheSameSelectInsideItsLoop) {
    const QString sql = QStringLiteral("select dw_name from jxc_dw where dw_sn>=? order by dw_sn");
    // The outer read binds 100003 and gets three rows, while the inner one binds 100004 and gets
    // two. Were both served by one query object, the inner run would rebind it and use up its
    // rows, and the outer loop would end after 袋.
    QSqlQuery& outer = OpenSelect(sql, {"100003"});
    QStringList seen;
    QList<QStringList> inner;
    while (outer.next()) {
        seen << outer.value(0).toString();
        // The same statement, another statement and a write run between two rows.
        inner << units(OpenSelect(sql, {"100004"}));
        EXPECT_EQ(GetFirstValue("select count(*) from jxc_dw where dw_sn>=?", {"100003"}), "3");
        ExecSql("update jxc_goods set g_bz=? where g_sn='00000000'", {seen.last()});
    }
    outer.finish();
    EXPECT_EQ(seen, (QStringList{"袋", "箱", "瓶"}));
    // One inner result for each of the three outer rows, each complete.
    EXPECT_EQ(inner, (QList<QStringList>(3, {"箱", "瓶"})));
    EXPECT_EQ(GetFirstValue("select g_bz from jxc_goods where g_sn='00000000'"), "瓶");
}

TEST_F(StatementsTest, StatementsRunAgainGiveFreshResults) {
    const QString sql = QStringLiteral("select dw_name from jxc_dw where dw_sn=?");
    // 999999 matches no row and gives an empty string. Asking for 100001 again afterwards shows
    // that neither the empty result nor the earlier value sticks to the statement.
    for (const auto& [sn, name] : {std::pair{"100001", "张"}, std::pair{"100005", "瓶"},
                                   std::pair{"999999", ""}, std::pair{"100001", "张"}})
        EXPECT_EQ(GetFirstValue(sql, {sn}), name) << sn;
    // A select read to the end and one left after its first row are both run again.
    EXPECT_EQ(units(OpenSelect("select dw_name from jxc_dw order by dw_sn")).size(), 5);
    QSqlQuery& first = OpenSelect("select dw_name from jxc_dw order by dw_sn desc");
    ASSERT_TRUE(first.next());
    first.finish();
    // The result has to start at 瓶 again, although that row was already fetched by the read
    // abandoned above.
    EXPECT_EQ(units(OpenSelect("select dw_name from jxc_dw order by dw_sn desc")),
              (QStringList{"瓶", "箱", "袋", "盒", "张"}));
}

TEST_F(StatementsTest, AWrongNumberOfValuesFailsOnAKeptStatementToo) {
    const QString sql = QStringLiteral("select ?+?");
    // Leaves 1 and 2 bound. If the 2 were reused below, the call with only 5 would return 7
    // instead of throwing.
    EXPECT_EQ(GetFirstValue(sql, {1, 2}), "3");
    // The kept statement still holds the two values of its last run: one value must not
    // borrow the second from there.
    EXPECT_THROW(GetFirstValue(sql, {5}), DbError);
    EXPECT_THROW(GetFirstValue(sql, {5, 6, 7}), DbError);
    // The two refused calls must not spoil the statement for a correct one: 5 + 6 gives 11.
    EXPECT_EQ(GetFirstValue(sql, {5, 6}), "11");
}

TEST_F(StatementsTest, AKeptStatementFollowsItsTableAndFailsLikeAFreshOneWhenItIsGone) {
    const QString sql = QStringLiteral("select count(*) from jxc_dw");
    EXPECT_EQ(GetFirstValue(sql), "5");
    ExecSql("drop table jxc_dw");
    // The new table has the same name but other columns, so the kept statement has to work against
    // the changed schema and count the one new row instead of five.
    ExecSql("create table jxc_dw (id integer primary key, other text)");
    ExecSql("insert into jxc_dw (other) values ('a')");
    EXPECT_EQ(GetFirstValue(sql), "1");
    ExecSql("drop table jxc_dw");
    QString kept, fresh;
    try {
        GetFirstValue(sql);
    } catch (const DbError& e) {
        kept = e.message();
    }
    try {
        GetFirstValue(sql + QStringLiteral(" "));  // a text never prepared before
    } catch (const DbError& e) {
        fresh = e.message();
    }
    // Without this check the test would pass if neither call threw, because two empty strings
    // compare equal.
    ASSERT_FALSE(kept.isEmpty());
    // Only the first lines are compared, since the two statement texts themselves differ by the
    // trailing space.
    EXPECT_EQ(kept.section(QLatin1Char('\n'), 0, 0), fresh.section(QLatin1Char('\n'), 0, 0));
}

TEST_F(StatementsTest, AnotherAccountSetNeverSeesTheStatementsOfTheFirst) {
    // The copy has to be made before the insert below: it then holds one warehouse while the
    // default set holds two, and the count tells which set answered.
    ASSERT_TRUE(QFile::copy(QDir(programDir()).filePath("data/jxc.mdb"),
                            QDir(programDir()).filePath("data/jxc_100002.mdb")));
    const QString sql = QStringLiteral("select count(*) from jxc_ckxx");
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name) values ('100009', 'only in default')");
    EXPECT_EQ(GetFirstValue(sql), "2");
    QSqlQuery& open = OpenSelect("select ck_name from jxc_ckxx");
    ASSERT_TRUE(open.next());  // left unfinished when the set changes
    ConnectDatabase("jxc_100002.mdb");
    // A statement still tied to the first set would answer 2 here.
    EXPECT_EQ(GetFirstValue(sql), "1");
    EXPECT_EQ(units(OpenSelect("select ck_name from jxc_ckxx")).size(), 1);
    ConnectDatabase("jxc.mdb");
    EXPECT_EQ(GetFirstValue(sql), "2");
}

TEST_F(StatementsTest, ResettingTheBooksEndsSelectsLeftOpen) {
    // Two rows are needed so that one is still unread after the single next() below.
    ExecSql("insert into jxc_xjyh (xj_rq, xj_je) values ('2024-01-01', 1)");
    ExecSql("insert into jxc_xjyh (xj_rq, xj_je) values ('2024-01-02', 2)");
    QSqlQuery& q = OpenSelect("select xj_je from jxc_xjyh order by id");
    ASSERT_TRUE(q.next());  // a read cursor stays on the table about to be dropped
    ResetBusinessData();
    EXPECT_EQ(count("jxc_xjyh"), 0);
    // The same text is opened again after the reset and must find the emptied table, not the row
    // left unread. The old reference q is not touched any more.
    EXPECT_EQ(units(OpenSelect("select xj_je from jxc_xjyh order by id")), QStringList());
}

TEST_F(StatementsTest, ManyStatementsLeaveASelectBeingReadIntact) {
    QSqlQuery& q = OpenSelect("select dw_name from jxc_dw order by dw_sn");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "张");
    // More distinct statements than are kept: old ones go, the select being read stays.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(GetFirstValue(QStringLiteral("select %1+?").arg(i), {1}), QString::number(i + 1));
    QStringList rest;
    while (q.next()) rest << q.value(0).toString();
    q.finish();
    EXPECT_EQ(rest, (QStringList{"盒", "袋", "箱", "瓶"}));
    // The same select nested more deeply than the queries kept per statement.
    QList<QSqlQuery*> open;
    // All twelve stay open together, as nothing is finished until the loop at the end.
    for (int i = 0; i < 12; ++i) {
        QSqlQuery& n = OpenSelect("select dw_name from jxc_dw where dw_sn=?", {"100002"});
        ASSERT_TRUE(n.next());
        open << &n;
    }
    EXPECT_EQ(open.last()->value(0).toString(), "盒");
    // The pointers are used only now, so each of the twelve queries must still exist after all the
    // later ones were opened.
    for (QSqlQuery* n : open) n->finish();
}

}  // namespace
