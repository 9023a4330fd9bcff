/*
 * Checks the rules for adding, changing, deleting and searching employees directly on the logic
 * functions, with no window involved. AddUser, ModifyUser and DeleteUser return an empty string on
 * success and otherwise the message for the user, so the tests compare that text and then look at
 * the stored rows. AddUser hands back the new employee's code, which the later steps use to refer
 * to him from other tables. The search functions are compared as filter text, so the order of
 * their columns matters too.
 */
#include "fixture.h"
#include "shortcode.h"
#include "user_logic.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

class UserTest : public AccountSetTest {
protected:
    // EXPECT is used because ASSERT needs a function without a return value. If the add is
    // refused, the test is marked failed but runs on with whatever the code holds.
    QString add(const QString& name, const QString& tc = "0") {
        UserInput in;
        in.name = name;
        in.tc = tc;
        QString code;
        EXPECT_EQ(AddUser(in, &code), "");
        return code;
    }
};

TEST_F(UserTest, AddChecksNameDuplicateAndCommission) {
    UserInput in;
    // A name of blanks counts as no name.
    in.name = "  ";
    EXPECT_EQ(AddUser(in), "员工姓名必须填写！");
    in.name = "张三";
    in.tc = " 5% ";
    in.duty = "业务'员";
    in.xs = false;
    QString code;
    ASSERT_EQ(AddUser(in, &code), "");
    // This is the first employee the test adds, so the codes given out here begin at 100002.
    EXPECT_EQ(code, "100002");
    // " 5% " is stored as 5.0, without blanks and percent sign. The short code ZS is derived from
    // the name, as none was given. 101 is u_cg, u_xs and u_kc: only xs was switched off above.
    EXPECT_EQ(
        GetFirstValue("select u_tc||'|'||u_jm||'|'||u_cg||u_xs||u_kc||'|'||u_cgpl||u_xspl from "
                      "jxc_user where u_sn=?",
                      {code}),
        "5.0|ZS|101|00");
    // The post was cleaned before it was stored.
    EXPECT_NE(GetFirstValue("select u_duty from jxc_user where u_sn=?", {code}), "业务'员");
    EXPECT_EQ(AddUser(in), "员工姓名不能重复！");
    // Names that clean to the same text are one name.
    add("李'四");
    const QString cleaned = SanitizeSqlTextShort("李'四");
    // Makes sure that cleaning really alters this name. If it did not, the next check would merely
    // repeat the plain duplicate test.
    ASSERT_NE(cleaned, "李'四");
    EXPECT_EQ(AddUser(UserInput{cleaned, "", "0", "", "", "", true, true, true}),
              "员工姓名不能重复！");
    // A name not used so far, so the refusal can come from the commission alone. The count
    // afterwards shows that nothing was stored.
    in.name = "王五";
    in.tc = "五";
    EXPECT_EQ(AddUser(in), "提成比例必须是数字！");
    EXPECT_EQ(count("jxc_user", "u_name='王五'"), 0);
}

TEST_F(UserTest, ModifyKeepsCodeAndAllowsOwnName) {
    const QString a = add("张三");
    add("李四");
    // ModifyUser finds the employee by row id, not by the code that the other tables use.
    const int id = GetFirstValue("select id from jxc_user where u_sn=?", {a}).toInt();
    // The members are filled by position, so a new member in UserInput shifts these values. Here
    // "3" comes back as 3.0 and the middle flag, false, as u_xs 0.
    UserInput in{"张三", "经理", "3", "123", "", "", true, false, true};
    // The name is unchanged, so the duplicate check has to leave out the row that is being
    // modified.
    EXPECT_EQ(ModifyUser(id, in), "");
    EXPECT_EQ(GetFirstValue(
                  "select u_sn||'|'||u_duty||'|'||u_tc||'|'||u_xs from jxc_user where id=?", {id}),
              a + "|经理|3.0|0");
    in.name = "李四";
    EXPECT_EQ(ModifyUser(id, in), "员工姓名不能重复！");
}

// One way in which a table can refer to an employee: the table's name, a statement that adds one
// such row, and whether the row holds his name instead of his code.
struct RefCase {
    const char* table;
    const char* insert;  // ? is the employee's code or name
    bool byName;
};

TEST_F(UserTest, EveryReferringRowBlocksTheDeletion) {
    // The last three tables hold the employee's name, the others his code. A table that newly
    // refers to employees belongs in UserReferences and in this list.
    const RefCase cases[] = {
        {"jxc_jhd", "insert into jxc_jhd (j_sn,u_sn) values ('CJ1',?)", false},
        {"jxc_thd", "insert into jxc_thd (gl_djh,u_sn) values ('CT1',?)", false},
        {"jxc_shdj", "insert into jxc_shdj (gl_djh,u_sn) values ('CJ2',?)", false},
        {"jxc_lsxsd", "insert into jxc_lsxsd (gl_djh,u_sn) values ('XS1',?)", false},
        {"jxc_xsthd", "insert into jxc_xsthd (gl_djh,u_sn) values ('XT1',?)", false},
        {"jxc_ghsfk", "insert into jxc_ghsfk (gf_sn,u_sn) values ('GF1',?)", false},
        {"jxc_khfk", "insert into jxc_khfk (kf_sn,u_sn) values ('KF1',?)", false},
        {"jxc_yyfy", "insert into jxc_yyfy (u_sn) values (?)", false},
        {"jxc_posxsd", "insert into jxc_posxsd (u_sn) values (?)", false},
        {"jxc_kcdbd", "insert into jxc_kcdbd (gl_djh,u_sn) values ('DB1',?)", false},
        {"jxc_bsd", "insert into jxc_bsd (gl_djh,u_sn) values ('BS1',?)", false},
        {"jxc_byd", "insert into jxc_byd (gl_djh,u_sn) values ('BY1',?)", false},
        {"jxc_cfd", "insert into jxc_cfd (gl_djh,u_sn) values ('CF1',?)", false},
        {"jxc_kbd", "insert into jxc_kbd (gl_djh,u_sn) values ('KB1',?)", false},
        {"jxc_ghsbj", "insert into jxc_ghsbj (u_sn) values (?)", false},
        {"jxc_khbj", "insert into jxc_khbj (u_sn) values (?)", false},
        {"jxc_htgl", "insert into jxc_htgl (u_sn) values (?)", false},
        {"jxc_khhtgl", "insert into jxc_khhtgl (u_sn) values (?)", false},
        {"jxc_ghslx", "insert into jxc_ghslx (u_sn) values (?)", false},
        {"jxc_khlx", "insert into jxc_khlx (u_sn) values (?)", false},
        {"jxc_jhgl", "insert into jxc_jhgl (u_sn) values (?)", false},
        {"jxc_zcmx", "insert into jxc_zcmx (u_name) values (?)", true},
        {"jxc_xjyh", "insert into jxc_xjyh (u_name) values (?)", true},
        {"jxc_goodslist", "insert into jxc_goodslist (gl_flag,u_name) values ('xs',?)", true},
    };
    int n = 0;
    for (const RefCase& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case gets its own employee, so exactly one table refers to him and the result must
        // be that single name. A shared employee would collect the references of the earlier
        // cases.
        const QString name = QStringLiteral("员工%1").arg(++n);
        const QString code = add(name);
        ExecSql(QString::fromUtf8(c.insert), {c.byName ? name : code});
        EXPECT_EQ(UserReferences(code, name), QStringList{QString::fromLatin1(c.table)});
        EXPECT_EQ(DeleteUser(code), "该员工已发生过业务，不能删除！");
        EXPECT_EQ(count("jxc_user", "u_sn=?", {code}), 1);
    }
}

// Diary entries do not block a deletion as bills do; they go with the employee. Of the two entries
// the one of the other employee must stay.
TEST_F(UserTest, UnusedEmployeeIsDeletedWithHisDiary) {
    const QString a = add("张三");
    const QString b = add("李四");
    ExecSql("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values ('2024-01-01','拜访',?)", {a});
    ExecSql("insert into jxc_ywyrz (rz_rq,rz_note,u_sn) values ('2024-01-01','拜访',?)", {b});
    EXPECT_EQ(DeleteUser(a), "");
    EXPECT_EQ(count("jxc_user", "u_sn=?", {a}), 0);
    EXPECT_EQ(count("jxc_ywyrz"), 1);
}

TEST_F(UserTest, SearchFilters) {
    EXPECT_EQ(UserSearchFilter("  "), "");
    EXPECT_EQ(
        UserSearchFilter(" 张 "),
        "u_name like '%张%' or u_jm like '%张%' or u_duty like '%张%' or u_tele like '%张%' or "
        "u_address like '%张%'");
    EXPECT_EQ(UserFieldsFilter("", "", "", ""), "");
    // The name field also searches the short code, so "zs" yields two conditions; the empty fields
    // add none.
    EXPECT_EQ(UserFieldsFilter("zs", "", "", "路"),
              "u_name like '%zs%' or u_jm like '%zs%' or u_address like '%路%'");
    // The search text becomes part of the filter itself, so a quote in it has to be doubled: o'k
    // turns into o''k.
    EXPECT_EQ(UserSearchFilter("o'k"),
              "u_name like '%o''k%' or u_jm like '%o''k%' or u_duty like "
              "'%o''k%' or u_tele like '%o''k%' or u_address like '%o''k%'");
}

}  // namespace
