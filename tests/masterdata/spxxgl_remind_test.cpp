/*
 * Saves one goods reminder per entry of a case table and reads the stored row back column by
 * column. The cases differ in kind and in what the schedule text is built from: a date, the
 * program start, a list of weekdays or a day of the month. Each pass empties the table first, so
 * the row it reads is the one it has just saved.
 */
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "spxxgl_remind_logic.h"

using namespace jxc;

namespace {

class GoodsReminderTest : public test::AccountSetTest {};

TEST_F(GoodsReminderTest, RowsForEachKind) {
    curAdminName = QStringLiteral("张三");
    struct Case {
        const char* label;
        GoodsReminder r;
        int kind;
        const char* schedule;
        const char* target;
    };
    GoodsReminder once{"G1", "-1", 1, QDate(2024, 3, 9), {}, 1, " 补货 "};
    GoodsReminder daily{"G1", "100002", 2, {}, {}, 1, "每天看"};
    // The weekdays are given out of order as 5, 1, 3; the stored text lists them sorted, 每周1,3,5.
    GoodsReminder weekly{"G1", "-1", 3, {}, {5, 1, 3}, 1, "周"};
    GoodsReminder noDay{"G1", "-1", 3, {}, {}, 1, ""};
    GoodsReminder monthly{"G1", "-1", 4, {}, {}, 5, "月"};
    const Case cases[] = {
        {"once for everyone", once, 1, "2024-03-09", "-1"},
        {"daily for one operator", daily, 2, "程序启动时", "100002"},
        {"weekly Monday Wednesday Friday", weekly, 3, "每周1,3,5", "-1"},
        {"weekly without a day", noDay, 3, "", "-1"},
        {"monthly on the 5th", monthly, 4, "每月05日", "-1"},
    };
    for (const Case& c : cases) {
        ExecSql("delete from jxc_tx");
        SaveGoodsReminder(c.r, QDate(2024, 3, 1));
        QSqlQuery& q =
            OpenSelect("select g_sn,tx_dx,tx_fs,tx_sj,a_name,tx_note,tx_lb,tx_tjsj from jxc_tx");
        ASSERT_TRUE(q.next()) << c.label;
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("G1")) << c.label;
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.target)) << c.label;
        EXPECT_EQ(q.value(2).toInt(), c.kind) << c.label;
        EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(c.schedule)) << c.label;
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("张三")) << c.label;
        // The note is stored without its outer blanks, so " 补货 " comes back as 补货.
        EXPECT_EQ(q.value(5).toString(), c.r.note.trimmed()) << c.label;
        EXPECT_EQ(q.value(6).toInt(), 0) << c.label;
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("2024-03-01")) << c.label;
        // A second row would mean that one save wrote more than one reminder.
        EXPECT_FALSE(q.next());
        q.finish();
    }
    curAdminName.clear();
}

}  // namespace
