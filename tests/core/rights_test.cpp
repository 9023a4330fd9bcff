/*
 * Tests the rights lookup, the log writer, the use counters and the names given to keys and
 * weekdays. The tests that need the database run on the account set AccountSetTest prepares: they
 * change rows, set the current role or administrator in the globals, call the function and read
 * the result back. RightsTest saves and restores those globals around its tests, because they
 * outlive a single one.
 */
#include "rights.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"

using namespace jxc;
using jxc::test::AccountSetTest;

class RightsTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        savedRole_ = curRoleSn;
        savedAdmin_ = curAdminName;
    }
    // Runs even after a failed ASSERT in the test body, so a test may leave both globals changed.
    void TearDown() override {
        curRoleSn = savedRole_;
        curAdminName = savedAdmin_;
        AccountSetTest::TearDown();
    }

private:
    QString savedRole_, savedAdmin_;
};

TEST_F(RightsTest, HasRightReadsTheCharacterAtThePosition) {
    // The columns hold differently shaped texts; '100000001' in xsgl grants positions 1 and 9 and
    // nothing between.
    ExecSql(
        "insert into jxc_role (r_sn, r_name, cggl, xsgl, kcgl, tjgl, rcgl, qtcz) "
        "values ('100002', '销售员', '', '100000001', '0', null, '1', '111111111111111')");
    curRoleSn = "100002";
    struct Case {
        const char* module;
        int position;
        bool granted;
    };
    // Positions count from 1, so 0 and -1 must yield no right instead of picking some character of
    // the text.
    const Case cases[] = {
        {"xsgl", 1, true},   {"xsgl", 9, true},   {"xsgl", 2, false}, {"xsgl", 7, false},
        {"xsgl", 10, false},                       // beyond the text
        {"qtcz", 15, true},  {"qtcz", 20, false},  // 15-character text
        {"cggl", 1, false},                        // empty text
        {"tjgl", 1, false},                        // null text
        {"kcgl", 1, false},  {"rcgl", 1, true},   {"rcgl", 0, false}, {"rcgl", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasRight(QString::fromLatin1(c.module), c.position), c.granted)
            << c.module << " " << c.position;
}

TEST_F(RightsTest, AdministratorHasEveryRightAndAnUnknownRoleNone) {
    curRoleSn = "100001";
    for (const RightModule& m : RightModules())
        for (int i = 1; i <= m.titles.size(); ++i)
            EXPECT_TRUE(HasRight(m.column, i)) << m.column.toStdString() << i;
    // No role row has this code; like the empty code below, that means no right, not an error.
    curRoleSn = "999999";
    EXPECT_FALSE(HasRight("qtcz", 1));
    curRoleSn.clear();
    EXPECT_FALSE(HasRight("qtcz", 1));
}

TEST_F(RightsTest, AChangedRoleCountsAtTheNextTest) {
    curRoleSn = "100001";
    EXPECT_TRUE(HasRight("kcgl", 3));
    // In '110' position 3 is off and 2 stays on. HasRight therefore reads the row anew, and role
    // 100001 gets no exemption from its stored text.
    ExecSql("update jxc_role set kcgl='110' where r_sn='100001'");
    EXPECT_FALSE(HasRight("kcgl", 3));
    EXPECT_TRUE(HasRight("kcgl", 2));
}

TEST_F(RightsTest, AModuleOutsideTheSixIsRefused) {
    curRoleSn = "100001";
    // r_name is a real column of jxc_role, so the refusal has to come from a check of the name,
    // not from a failing query.
    EXPECT_THROW(HasRight("r_name", 1), DbError);
    EXPECT_THROW(HasRight("qtcz from jxc_admin --", 1), DbError);
}

TEST(RightModulesTest, ModulesAndRightsInTheRoleWindowsOrder) {
    const QList<RightModule>& m = RightModules();
    ASSERT_EQ(m.size(), 6);
    const char* columns[] = {"cggl", "xsgl", "kcgl", "tjgl", "rcgl", "qtcz"};
    const int counts[] = {6, 9, 6, 13, 12, 15};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m[i].column, QString::fromLatin1(columns[i]));
        EXPECT_EQ(m[i].titles.size(), counts[i]) << columns[i];
    }
    // The administrator test pairs title index i with position i + 1, so at(5) is right 6 of cggl.
    // Reordering titles would change what stored role texts grant.
    EXPECT_EQ(RightTitles("cggl").at(5), "采购单据审核");
    EXPECT_EQ(RightTitles("xsgl").at(6), "销售单据审核");
    EXPECT_EQ(RightTitles("xsgl").at(8), "调货销售");
    EXPECT_EQ(RightTitles("kcgl").at(4), "拆分、捆绑");
    EXPECT_EQ(RightTitles("tjgl").at(12), "账目汇总");
    EXPECT_EQ(RightTitles("rcgl").at(11), "财务报表");
    EXPECT_EQ(RightTitles("qtcz").at(7), "备份/恢复数据库");
    EXPECT_EQ(RightTitles("qtcz").at(14), "更换皮肤");
    EXPECT_TRUE(RightTitles("nope").isEmpty());
}

TEST_F(RightsTest, WriteLogUsesAFixedDateLayoutWhateverTheLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // M/d/yy short dates
    curAdminName = "admin";
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    WriteLog("登录系统");
    QLocale::setDefault(saved);

    QSqlQuery& q = OpenSelect("select log_time, a_name, log_note from jxc_log");
    ASSERT_TRUE(q.next());
    const QString time = q.value(0).toString();
    EXPECT_EQ(q.value(1).toString(), "admin");
    EXPECT_EQ(q.value(2).toString(), "登录系统");
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(time).hasMatch())
        << time.toStdString();
    const QDateTime written = QDateTime::fromString(time, "yyyy-MM-dd hh:mm:ss");
    // The log keeps whole seconds, so the lower bound drops its milliseconds too. For a write at
    // 10:00:05.700, before is about 10:00:04.700 and is cut to 10:00:04.000, while the text says
    // 10:00:05.
    EXPECT_GE(written, before.addMSecs(-before.time().msec()));
    EXPECT_LE(written, QDateTime::currentDateTime());
}

TEST_F(RightsTest, WriteLogKeepsTheNoteAsTyped) {
    // The quotes and the -- would end or cut the statement if they were pasted into its text; both
    // values must come back character for character.
    curAdminName = "O'Neil";
    WriteLog("删除单据 'XS120922010001'; --");
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log"), "删除单据 'XS120922010001'; --");
    EXPECT_EQ(GetFirstValue("select a_name from jxc_log"), "O'Neil");
}

TEST_F(RightsTest, UseCountersCountTheirEmployeeOnly) {
    ExecSql(
        "insert into jxc_user (u_sn, u_name, u_cgpl, u_xspl) values ('100002', '张三', 5, null)");
    // Employee 100001 ends with 2 purchases and 1 sale. For 100002 the sale count goes from null
    // to 1, and its 5 purchases stay.
    IncUserPurchaseCount("100001");
    IncUserPurchaseCount("100001");
    IncUserSalesCount("100001");
    IncUserSalesCount("100002");
    IncUserPurchaseCount("999999");  // no such employee: nothing changes
    EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn='100001'"), "2");
    EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn='100001'"), "1");
    EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn='100002'"), "5");
    EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn='100002'"),
              "1");  // null counts as 0
    EXPECT_EQ(count("jxc_user"), 2);
}

TEST(KeyNamesTest, KeyCodeToName) {
    struct Case {
        int code;
        const char* name;
    };
    // A code without a name gives an empty text. Several codes may share a name, as 109 and 189
    // do, so a name does not lead back to one code.
    const Case cases[] = {
        {33, "Page Up"}, {34, "Page Down"}, {35, "End"},    {36, "Home"},   {37, "←"},  {38, ""},
        {39, "→"},       {40, ""},          {45, "Insert"}, {46, "Delete"}, {109, "-"}, {111, "/"},
        {112, "F1"},     {116, "F5"},       {123, "F12"},   {124, ""},      {186, ";"}, {187, "="},
        {188, ","},      {189, "-"},        {191, "/"},     {192, "`"},     {219, "["}, {220, "\\"},
        {221, "]"},      {222, "'"},        {0, ""},        {65, ""},       {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeToName(c.code), QString::fromUtf8(c.name)) << c.code;
    EXPECT_EQ(KeyCodeToName(220).size(), 1);
}

TEST_F(RightsTest, FunctionKeyNameFollowsTheBoundKey) {
    EXPECT_EQ(GetFunctionKeyName("F5付款"), "F5");
    EXPECT_EQ(GetFunctionKeyName("删除"), "Delete");
    EXPECT_EQ(GetFunctionKeyName("数量"), "/");
    EXPECT_EQ(GetFunctionKeyName("没有的功能"), "");
    // Code 38 has no name in KeyCodeToName, so a function bound to it reads like one with no key.
    ExecSql("update jxc_gnb set gn_jz=38 where gn_name='删除'");
    EXPECT_EQ(GetFunctionKeyName("删除"), "");
    ExecSql("update jxc_gnb set gn_jz=null where gn_name='删除'");
    EXPECT_EQ(GetFunctionKeyName("删除"), "");
    // SQLite stores this text even in a numeric column; it must raise an error, not pass as an
    // unbound key.
    ExecSql("update jxc_gnb set gn_jz='abc' where gn_name='删除'");
    EXPECT_THROW(GetFunctionKeyName("删除"), DbError);
}

TEST(WeekdayTest, SundayFirstWithATrailingBlank) {
    const char* names[] = {"星期日 ", "星期一 ", "星期二 ", "星期三 ",
                           "星期四 ", "星期五 ", "星期六 "};
    // This date is a Sunday, so offset i matches names[i]; the day before it checks the step back
    // to Saturday.
    const QDate sunday(2012, 9, 23);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetWeekdayName(sunday.addDays(i)), QString::fromUtf8(names[i])) << i;
    EXPECT_EQ(GetWeekdayName(QDate(2012, 9, 22)), "星期六 ");
    EXPECT_EQ(GetWeekdayName(), GetWeekdayName(QDate::currentDate()));
}
