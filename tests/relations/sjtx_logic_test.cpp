#include "sjtx_logic.h"

#include <QStringList>

#include "quote_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Goods reminders: one of each kind, for everybody, for the operator admin ("100001"),
// for another operator and for a target that is no operator.
class ReminderTest : public QuoteTest {
protected:
    void SetUp() override {
        QuoteTest::SetUp();
        ExecSql(
            "insert into jxc_admin (a_sn,a_name,a_pwd,r_sn) values ('100002','other','','100001')");
    }
    static void reminder(const char* name, const QString& target, int kind, const QString& sj,
                         const QString& added = QStringLiteral("2026-03-01"),
                         const QString& goods = seed::kGoodsA) {
        ExecSql(
            "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) "
            "values (?,?,?,?,?,'admin',0,?)",
            {target, kind, sj, QString::fromUtf8(name), added, goods});
    }
    // The notes of today's list for the operator, in list order.
    static QStringList due(const QDate& today, const QString& from, const QString& to,
                           const QString& text = {}, const QString& me = "100001") {
        Params p;
        const QString sql = DueGoodsRemindersSql({from, to, text}, me, today, &p);
        return rowsOf(sql, p, {"tx_note"});
    }
};

QString day(const QDate& d) {
    return d.toString("yyyy-MM-dd");
}

// Which goods reminders are due: each kind of reminder x todays x periods x targets.
TEST_F(ReminderTest, DueRuleByKindTodayPeriodAndTarget) {
    // Added on different days so that the list order (by the day added) is visible.
    reminder("once today", "-1", 1, "2026-03-09", "2026-03-05");
    reminder("once 10th", "-1", 1, "2026-03-10", "2026-03-04");
    reminder("daily", "-1", 2, "程序启动时", "2026-03-03");
    reminder("mon wed", "-1", 3, "每周1,3", "2026-03-02");
    reminder("sunday", "-1", 3, "每周7", "2026-02-01");
    reminder("no weekday", "-1", 3, "", "2026-02-02");
    reminder("5th", "-1", 4, "每月05日", "2026-02-03");
    reminder("15th", "-1", 4, "每月15日", "2026-02-04");
    reminder("31st", "-1", 4, "每月31日", "2026-02-05");
    reminder("daily me", "100001", 2, "程序启动时", "2026-03-06");
    reminder("daily other", "100002", 2, "程序启动时", "2026-03-07");
    reminder("daily nobody", "199999", 2, "程序启动时", "2026-03-08");
    reminder("daily goods gone", "-1", 2, "程序启动时", "2026-03-08", "19999999");

    const QDate monday(2026, 3, 9), sunday(2026, 3, 15), fifth(2026, 3, 5), april30(2026, 4, 30);
    struct Case {
        const char* what;
        QDate today;
        int span;  // the period: today minus span days to today
        QStringList expected;
    };
    const QList<Case> cases = {
        {"Monday, today", monday, 0, {"mon wed", "daily", "once today", "daily me"}},
        {"Sunday, today", sunday, 0, {"sunday", "15th", "daily", "daily me"}},
        {"5th (a Thursday), today", fifth, 0, {"5th", "daily", "daily me"}},
        {"Monday, last seven days",
         monday,
         7,
         {"sunday", "no weekday", "mon wed", "daily", "once today", "daily me"}},
        {"Sunday, last seven days",
         sunday,
         7,
         {"sunday", "no weekday", "15th", "mon wed", "daily", "once 10th", "once today",
          "daily me"}},
        {"5th, last month",
         fifth,
         31,
         {"sunday", "no weekday", "5th", "15th", "31st", "mon wed", "daily", "daily me"}},
        // The 31st is not due in a month of 30 days.
        {"April 30th, today", april30, 0, {"daily", "daily me"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(due(c.today, day(c.today.addDays(-c.span)), day(c.today)), c.expected);
    }
    // The operator "other" sees his own reminder instead of admin's.
    EXPECT_EQ(due(monday, day(monday), day(monday), {}, "100002"),
              QStringList({"mon wed", "daily", "once today", "daily other"}));
    // A text narrows only the one-off reminders.
    EXPECT_EQ(due(monday, day(monday), day(monday), "磷肥"),
              QStringList({"mon wed", "daily", "daily me"}));
    EXPECT_EQ(due(monday, day(monday), day(monday), "once"),
              QStringList({"mon wed", "daily", "once today", "daily me"}));
    // The shown target.
    Params p;
    const QString sql = DueGoodsRemindersSql({day(monday), day(monday)}, "100001", monday, &p);
    EXPECT_EQ(rowsOf(sql, p, {"txdx"}), QStringList({"全体人员", "全体人员", "全体人员", "admin"}));
}

// The management list: the reminders added in the period, for everybody and every
// existing operator, matching the goods or the note.
TEST_F(ReminderTest, ManagementListsEveryOperatorsRemindersAddedInThePeriod) {
    reminder("weekly for all", "-1", 3, "每周2", "2026-03-02");
    reminder("once for other", "100002", 1, "2027-01-01", "2026-03-10");
    reminder("for nobody", "199999", 2, "程序启动时", "2026-03-05");
    reminder("February", "-1", 2, "程序启动时", "2026-02-28");
    reminder("goods B 1_0", "100001", 2, "程序启动时", "2026-03-03", seed::kGoodsB);
    const auto list = [](const QString& from, const QString& to, const QString& text) {
        Params p;
        const QString sql = GoodsRemindersSql({from, to, text}, &p);
        return rowsOf(sql, p, {"tx_note", "txdx"});
    };
    EXPECT_EQ(
        list("2026-03-01", "2026-03-10", ""),
        QStringList({"weekly for all|全体人员", "goods B 1_0|admin", "once for other|other"}));
    EXPECT_EQ(list("2026-03-01", "2026-03-10", "lf"), QStringList({"goods B 1_0|admin"}));
    EXPECT_EQ(list("2026-03-01", "2026-03-10", "1_0"), QStringList({"goods B 1_0|admin"}));
    // "_" is no wildcard: "s_B" does not find "goods B".
    EXPECT_EQ(list("2026-03-01", "2026-03-10", "s_B"), QStringList());
    EXPECT_EQ(
        list("2010-01-01", "2026-03-10", "尿素"),
        QStringList({"February|全体人员", "weekly for all|全体人员", "once for other|other"}));
    // Reading a period goes through the index of the day added.
    Params p;
    const QString sql = GoodsRemindersSql({"2026-03-01", "2026-03-10", ""}, &p);
    EXPECT_TRUE(queryPlan(sql, p).join("\n").contains("tx_tjsj"));

    // Deleting one reminder.
    const qint64 id = GetFirstValue("select id from jxc_tx where tx_note='February'").toLongLong();
    DeleteGoodsReminder(id);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_tx where id=?", {id}).toInt(), 0);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_tx").toInt(), 4);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Collection reminders: the unpaid rest compared with 0 at 4 decimals, the reminder date
// in the period, the customer by text or by choice.
TEST_F(ReminderTest, CollectionsDueAreTheUnpaidBillsOfThePeriod) {
    const auto sale = [](const char* no, const QString& kh, double due, double paid,
                         const QString& reminderDate) {
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,a_name,"
            "ls_ckrq,ls_note,ls_th,ls_qk) values (?,?,'100001','2026-03-01',?,?,1,'100002','admin',"
            "?,'',0,0)",
            {QString::fromLatin1(no), kh, due, paid, reminderDate});
    };
    sale("XS1", "100002", 10, 10, "2026-03-10");          // paid
    sale("XS2", "100002", 10, 9.99, "2026-03-10");        // 0.01 open
    sale("XS3", "100002", 0.3, 0.1 + 0.2, "2026-03-10");  // float noise only
    sale("XS4", "100002", 10, 0, "");                     // no reminder
    sale("XS5", "100003", 10, 2, "2026-03-09");           // yesterday
    sale("XS6", "100003", 10, 12, "2026-03-10");          // overpaid: -2 open
    const auto list = [](const CollectionSearch& s) {
        Params p;
        const QString sql = CollectionRemindersSql(s, &p);
        return rowsOf(sql, p, {"gl_djh", "yfje", "wfje", "kh_name", "u_name"});
    };
    EXPECT_EQ(list({"2026-03-10", "2026-03-10"}),
              QStringList({"XS6|11|-2|乙客户|李四", "XS2|11|0.01|甲客户|李四"}));
    EXPECT_EQ(
        list({"2026-03-01", "2026-03-10", "全部客户"}),
        QStringList({"XS6|11|-2|乙客户|李四", "XS5|11|8|乙客户|李四", "XS2|11|0.01|甲客户|李四"}));
    EXPECT_EQ(list({"2026-03-01", "2026-03-10", "ykh"}),
              QStringList({"XS6|11|-2|乙客户|李四", "XS5|11|8|乙客户|李四"}));
    // A chosen customer replaces the text.
    EXPECT_EQ(list({"2026-03-01", "2026-03-10", "乙客户", "100002"}),
              QStringList({"XS2|11|0.01|甲客户|李四"}));
    EXPECT_EQ(list({"2026-03-11", "2026-03-31"}), QStringList());
    // A bill whose reminder date was just moved out of the period stays listed with its
    // new date while it is kept.
    ExecSql("update jxc_lsxsd set ls_ckrq='2026-04-01' where gl_djh='XS2'");
    CollectionSearch kept{"2026-03-10", "2026-03-10"};
    kept.keptBills = QStringList{"XS2", "XS1"};
    Params p;
    const QString sql = CollectionRemindersSql(kept, &p);
    EXPECT_EQ(rowsOf(sql, p, {"gl_djh", "ls_ckrq"}),
              QStringList({"XS6|2026-03-10", "XS2|2026-04-01"}));
    EXPECT_EQ(list({"2026-03-10", "2026-03-10"}), QStringList({"XS6|11|-2|乙客户|李四"}));
}

// The start-up switch and the tab today's reminders show first.
TEST_F(ReminderTest, StartupSwitchAndFirstTab) {
    EXPECT_TRUE(StartupRemindersOff());  // the schema's default row holds "1"
    SetStartupRemindersOff(false);
    EXPECT_EQ(rowOf("select t_sjtx,t_mryt from jxc_txdisp"), QStringList({"0", "1"}));
    EXPECT_FALSE(StartupRemindersOff());
    SetStartupRemindersOff(true);
    EXPECT_EQ(rowOf("select t_sjtx from jxc_txdisp"), QStringList({"1"}));

    struct Case {
        int collections, goods, stock, tab;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, 0, 3, 2}, Case{0, 2, 3, 1}, Case{1, 2, 3, 0},
                          Case{4, 0, 0, 0}, Case{0, 5, 0, 1}})
        EXPECT_EQ(FirstReminderTab(c.collections, c.goods, c.stock), c.tab)
            << c.collections << " " << c.goods << " " << c.stock;
}

}  // namespace
