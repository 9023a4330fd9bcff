// Roles and rights, operators with the refusals that keep the administrator role to
// administrators, the system settings and the operation log.

#include "admin_logic.h"

#include <gtest/gtest.h>

#include "admin_access_logic.h"
#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "jbgl_logic.h"
#include "navigation.h"
#include "password_logic.h"
#include "rename_logic.h"
#include "rights.h"
#include "role_logic.h"
#include "settings.h"
#include "viewlog_logic.h"
#include "xtcs_logic.h"

using namespace jxc;

namespace {

// The roles of the tests: the administrator, a cashier (counter sales only), a manager
// with every right but the backup, the log and the skin, and a short hand-written one.
const QString kCashier = QStringLiteral("100002");
const QString kManager = QStringLiteral("100003");
const QString kShort = QStringLiteral("100004");

class AdminTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        curRoleSn = kAdministratorRole;
        const QString none6 = "000000", all = QString(32, '1');
        addRole(
            kCashier, "收银员",
            {none6, "000001000", "000000", QString(13, '0'), QString(12, '0'), QString(15, '0')});
        addRole(kManager, "经理", {all, all, all, all, all, "111111101111110"});
        addRole(kShort, "手写", {"1", "1", "1", "1", "1", "1"});
    }
    void addRole(const QString& sn, const QString& name, const QStringList& s) {
        ExecSql(
            "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) "
            "values (?,?,?,?,?,?,?,?)",
            {sn, name, s[0], s[1], s[2], s[3], s[4], s[5]});
    }
    void addOperatorRow(const QString& sn, const QString& name, const QString& role) {
        ExecSql("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,'',0)",
                {sn, name, role});
    }
    QStringList operators() {
        QStringList out;
        QSqlQuery& q = OpenSelect("select a_name||'/'||r_sn from jxc_admin order by id");
        while (q.next()) out << q.value(0).toString();
        q.finish();
        return out;
    }
    ScopedPasswordIterations fast_{64};
};

}  // namespace

// ----------------------------------------------------------------- rights

// Each role against the administration's entries of the main window, the guide and the
// maintenance window: opened (empty) or the exact refusal.
TEST_F(AdminTest, RightsTableOfTheAdministrationEntries) {
    const QString no = QStringLiteral("您没有权限进行");
    const QString adminOnly = kAdministratorOnly;
    struct Entry {
        const char* name;
        std::function<QString()> test;
    };
    const auto main = [](const char* control) {
        return [control] {
            const NavEntry* e = NavEntryForControl(QLatin1String(control));
            if (!e || e->module.isEmpty()) return QString();
            return HasRight(e->module, e->position) ? QString() : RefusalMessage(e->refusal);
        };
    };
    const auto xtwh = [](const char* control) {
        return [control] {
            for (const XtwhButton& b : XtwhButtons())
                if (b.control == QLatin1String(control)) return XtwhRefusal(b);
            return QStringLiteral("no such button");
        };
    };
    const QList<Entry> entries = {
        {"main 操作员设置", main("btn_Menu6_Btn3")},
        {"main 系统设置", main("btn_Menu6_Btn4")},
        {"main 系统维护", main("btn_Menu6_Btn9")},
        {"main 交班", main("btnJbgl")},
        {"xtwh 备份", xtwh("btnBackup")},
        {"xtwh 清理", xtwh("btnSjql")},
        {"xtwh 密码", xtwh("btnPwdModi")},
        {"xtwh 日志", xtwh("btnViewLog")},
        {"xtwh 年终", xtwh("btnNzjs")},
        {"xtwh 期初", xtwh("btnQcjz")},
        {"xtwh 帐套", xtwh("btnZtgl")},
        {"xtwh 条码", xtwh("btnTmdy")},
        {"xtwh 分店名", xtwh("mnuFdsz")},
        {"xtwh 导出", xtwh("mnuFdExport")},
        {"xtwh 皮肤", xtwh("btnSkin")},
        {"xtwh 角色", xtwh("btnRole")},
        {"log 清空", [] { return RightRefusalUnlessGranted("qtcz", 10, "清除日志！"); }},
    };
    const QString ok;
    // One column per role: administrator, cashier, manager, hand-written short string.
    const QList<QStringList> expected = {
        {ok, no + "操作员设置！", ok, no + "操作员设置！"},
        {ok, no + "系统设置！", ok, no + "系统设置！"},
        {ok, ok, ok, ok},
        {ok, ok, ok, ok},
        {ok, no + "备份/恢复数据库！", no + "备份/恢复数据库！", no + "备份/恢复数据库！"},
        {ok, adminOnly, adminOnly, adminOnly},
        {ok, ok, ok, ok},
        {ok, no + "查看日志！", ok, no + "查看日志！"},
        {ok, adminOnly, adminOnly, adminOnly},
        {ok, no + "期初建账！", ok, no + "期初建账！"},
        {ok, no + "帐套管理！", ok, no + "帐套管理！"},
        {ok, no + "条码打印！", ok, no + "条码打印！"},
        {ok, adminOnly, adminOnly, adminOnly},
        {ok, adminOnly, adminOnly, adminOnly},
        {ok, no + "更换皮肤！", no + "更换皮肤！", no + "更换皮肤！"},
        {ok, adminOnly, adminOnly, adminOnly},
        {ok, no + "清除日志！", ok, no + "清除日志！"},
    };
    ASSERT_EQ(entries.size(), expected.size());
    const QStringList roles = {kAdministratorRole, kCashier, kManager, kShort};
    for (int r = 0; r < roles.size(); ++r) {
        curRoleSn = roles[r];
        for (int e = 0; e < entries.size(); ++e)
            EXPECT_EQ(entries[e].test(), expected[e][r])
                << entries[e].name << " as role " << roles[r].toStdString();
    }
}

// ----------------------------------------------------------------- roles

TEST_F(AdminTest, RoleStringsFromTicksAndBackAtFullLength) {
    // The hand-written role reads as its first right of each module only.
    const RoleTicks shortTicks = TicksOfRightStrings(ReadRole(kShort).strings);
    for (int m = 0; m < RightModules().size(); ++m) {
        ASSERT_EQ(shortTicks[m].size(), RightModules()[m].titles.size());
        for (int i = 0; i < shortTicks[m].size(); ++i) EXPECT_EQ(shortTicks[m][i], i == 0);
    }
    // Saving rewrites it at full length; reopening shows the same ticks.
    RoleTicks ticks = shortTicks;
    ticks[5][14] = true;
    ASSERT_EQ(ChangeRole(kShort, " 手写 ", ticks), QString());
    const RoleRow saved = ReadRole(kShort);
    EXPECT_EQ(saved.name, "手写");
    EXPECT_EQ(saved.strings, QStringList({"100000", "100000000", "100000", "1000000000000",
                                          "100000000000", "100000000000001"}));
    EXPECT_EQ(TicksOfRightStrings(saved.strings), ticks);
    curRoleSn = kShort;
    EXPECT_TRUE(HasRight("qtcz", 15));
    EXPECT_FALSE(HasRight("qtcz", 14));

    // The administrator row grants every right; adding draws the next code.
    curRoleSn = kAdministratorRole;
    for (const RightModule& m : RightModules())
        for (int i = 1; i <= m.titles.size(); ++i) EXPECT_TRUE(HasRight(m.column, i));
    ASSERT_EQ(AddRole("经理", TicksOfRightStrings({"1"})), QString());
    EXPECT_EQ(GetFirstValue("select r_sn||'/'||cggl||'/'||qtcz from jxc_role where id=(select "
                            "max(id) from jxc_role)"),
              "100005/100000/000000000000000");
}

TEST_F(AdminTest, RoleRefusals) {
    const RoleTicks none = TicksOfRightStrings({});
    const QStringList before = test::dumpTable("jxc_role");
    EXPECT_EQ(AddRole("  ", none), "角色名称必须填写！");
    EXPECT_EQ(ChangeRole(kAdministratorRole, "x", none), "系统管理员不能修改！");
    // The administrator role is in use by "admin": that refusal comes first.
    EXPECT_EQ(DeleteRole(kAdministratorRole), "该角色已在使用，不能删除！");
    addOperatorRow("100002", "收银一", kCashier);
    EXPECT_EQ(DeleteRole(kCashier), "该角色已在使用，不能删除！");
    ExecSql("delete from jxc_admin where a_name='admin'");
    EXPECT_EQ(DeleteRole(kAdministratorRole), "系统管理员不能删除！");
    curRoleSn = kManager;  // a manager keeps no roles, even by calling the routines
    EXPECT_EQ(AddRole("x", none), kAdministratorOnly);
    EXPECT_EQ(ChangeRole(kShort, "x", none), kAdministratorOnly);
    EXPECT_EQ(DeleteRole(kShort), kAdministratorOnly);
    EXPECT_EQ(test::dumpTable("jxc_role"), before);
    curRoleSn = kAdministratorRole;
    EXPECT_EQ(DeleteRole(kShort), QString());
    EXPECT_EQ(count("jxc_role", "r_sn=?", {kShort}), 0);
    EXPECT_TRUE(test::BooksBalanced());
}

// ----------------------------------------------------------------- operators

TEST_F(AdminTest, AManagerCannotMakeAnybodyAdministrator) {
    addOperatorRow("100002", "经理甲", kManager);
    addOperatorRow("100003", "收银一", kCashier);
    curAdminName = "经理甲";
    curRoleSn = kManager;
    const QStringList before = operators();
    const qint64 self =
        GetFirstValue("select id from jxc_admin where a_name='经理甲'").toLongLong();
    const qint64 admin =
        GetFirstValue("select id from jxc_admin where a_name='admin'").toLongLong();
    EXPECT_EQ(AddOperator({"新管理员", kAdministratorRole, "", "", 0}), kAdministratorOnly);
    EXPECT_EQ(ChangeOperator(self, {"经理甲", kAdministratorRole, "", "", 0}), kAdministratorOnly);
    EXPECT_EQ(ChangeOperator(admin, {"admin", kManager, "", "", 0}), "系统管理员不能修改！");
    EXPECT_EQ(DeleteOperator("100001"), kAdministratorOnly);
    EXPECT_EQ(PasteOperator(CopyOperator("100001")), kAdministratorOnly);
    EXPECT_EQ(operators(), before);
    // What a manager may do: keep operators of other roles.
    EXPECT_EQ(ChangeOperator(self, {"经理甲", kCashier, "", "", 0}), QString());
    EXPECT_EQ(PasteOperator(CopyOperator("100003")), QString());
    // A cashier may not keep operators at all, whatever he calls.
    curRoleSn = kCashier;
    EXPECT_EQ(AddOperator({"x", kCashier, "", "", 0}), "您没有权限进行操作员设置！");
    EXPECT_EQ(DeleteOperator("100003"), "您没有权限进行操作员设置！");
    EXPECT_TRUE(test::BooksBalanced());
}

TEST_F(AdminTest, OperatorChecksRenameAndDeletion) {
    // Two roles of one name stay apart by their codes.
    addRole("100005", "收银员", {"0", "0", "0", "0", "0", "0"});
    addOperatorRow("100002", "张三", kCashier);
    const qint64 id = GetFirstValue("select id from jxc_admin where a_name='张三'").toLongLong();
    EXPECT_EQ(ChangeOperator(id, {"张三", "100005", "", "", 0}), QString());
    EXPECT_EQ(ReadOperator(id).roleSn, "100005");

    EXPECT_EQ(AddOperator({" ", kCashier, "", "", 0}), "用户名称必须填写！");
    EXPECT_EQ(AddOperator({"李四", kCashier, "a", "b", 0}), "两次密码输入不一致！");
    EXPECT_EQ(AddOperator({" 张三 ", kCashier, "", "", 0}), "用户名称不能重复！");
    EXPECT_EQ(AddOperator({"李四", kCashier, "", "", -1}), "抹零金额不能为负数！");
    EXPECT_EQ(ChangeOperator(id, {"admin", kCashier, "", "", 0}), "用户名称不能重复！");
    EXPECT_EQ(AddOperator({"李四", kCashier, "", "", 2.5}), QString());
    EXPECT_EQ(GetFirstValue("select a_sn||'/'||a_zreoje from jxc_admin where a_name='李四'"),
              "100003/2.5");

    // Renaming the operator logged in renames curAdminName.
    curAdminName = "张三";
    EXPECT_EQ(ChangeOperator(id, {"张三丰", "100005", "", "", 0}), QString());
    EXPECT_EQ(curAdminName, "张三丰");
    // Deletion refusals, in their order.
    EXPECT_EQ(DeleteOperator("100002"), "当前登录的操作员不能删除！");
    curAdminName = "李四";
    EXPECT_EQ(DeleteOperator("100001"), "系统管理员不能删除！");
    ExecSql("insert into jxc_lsxsd (gl_djh,a_name) values ('XS2601010100010','张三丰')");
    EXPECT_EQ(DeleteOperator("100002"), "该操作员已发生过业务，不能删除！");
    ExecSql("delete from jxc_lsxsd");
    ExecSql("insert into jxc_thd (gl_djh,a_name) values ('CT2601010100010','张三丰')");
    // A return no handover has counted keeps him; once his handover counted it, the return
    // and the handover still name him, and keep him.
    EXPECT_EQ(DeleteOperator("100002"),
              "该操作员还有未交班的业务或营业款，请该操作员交班后再删除！");
    ASSERT_EQ(AppendHandover(ComputeShift("张三丰", QDateTime::currentDateTime()), 0, 0),
              QString());
    EXPECT_EQ(DeleteOperator("100002"), "该操作员已发生过业务，不能删除！");
    EXPECT_EQ(count("jxc_admin", "a_name='张三丰'"), 1);
    ExecSql("delete from jxc_thd");
    ExecSql("delete from jxc_jbgl");
    EXPECT_EQ(DeleteOperator("100002"), QString());
    EXPECT_EQ(count("jxc_admin", "a_name='张三丰'"), 0);
    EXPECT_TRUE(test::BooksBalanced());
}

// Every row that keeps an operator's name keeps the operator: the one list the rename
// carries into, row by row. Transfers, quotes and stocktaking (no receipt, no sale, nothing
// a shift counts) are refused as business; an operator of the name added later would take
// them over. With no such row he goes.
TEST_F(AdminTest, AnOperatorAnyRowNamesStays) {
    const QString business = QStringLiteral("该操作员已发生过业务，不能删除！");
    const QString name = QStringLiteral("收银乙");
    const test::BooksBaseline baseline = test::BooksBaseline::Take();
    struct Case {
        const char* table;
        const char* column;
        bool business;  // refused as business (not as an open shift)
    };
    // The kinds of rows the plain business check does not read, named first.
    const Case named[] = {{"jxc_kcdbd", "a_name", true}, {"jxc_dbsp", "a_name", true},
                          {"jxc_ghsbj", "a_name", true}, {"jxc_khbj", "a_name", true},
                          {"jxc_kcpd", "a_name", true},  {"jxc_kcpdtemp", "a_name", true}};
    std::vector<Case> cases(std::begin(named), std::end(named));
    for (const NameKeeper& k : NameKindOf(NameKind::Operator).keepers)
        cases.push_back({k.table, k.column, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        addOperatorRow("100009", name, kCashier);
        ExecSql(QStringLiteral("insert into %1 (%2) values (?)").arg(c.table, c.column), {name});
        const QString refusal = DeleteOperator("100009");
        if (c.business)
            EXPECT_EQ(refusal, business);
        else
            EXPECT_NE(refusal, QString());
        EXPECT_EQ(count("jxc_admin", "a_sn='100009'"), 1);
        // A second operator of the name cannot come to take the rows over.
        EXPECT_EQ(AddOperator({name, kCashier, "", "", 0}), "用户名称不能重复！");
        ExecSql(QStringLiteral("delete from %1 where %2=?").arg(c.table, c.column), {name});
        // The row gone, nothing keeps him.
        EXPECT_EQ(DeleteOperator("100009"), QString());
        EXPECT_EQ(count("jxc_admin", "a_sn='100009'"), 0);
    }
    EXPECT_TRUE(test::BooksBalanced(baseline));
}

TEST_F(AdminTest, PastedNamesFitTheColumnAndStayUnique) {
    // 28 characters "王" (a name pasted before may be that long).
    addOperatorRow("100002", QString(28, QChar(0x738B)), kCashier);
    const OperatorCopy copy = CopyOperator("100002");
    EXPECT_EQ(copy.name, "复制 " + QString(28, QChar(0x738B)));
    ASSERT_EQ(PasteOperator(copy), QString());
    const QString pasted = GetFirstValue("select a_name from jxc_admin where a_sn='100003'");
    EXPECT_EQ(pasted.size(), 32);
    EXPECT_TRUE(pasted.endsWith("100003"));
    EXPECT_TRUE(pasted.startsWith("复制 王"));
    ASSERT_EQ(PasteOperator(copy), QString());  // the buffer stays: another code
    EXPECT_EQ(count("jxc_admin", "a_name like '复制 %'"), 2);
    // A name taken already is refused.
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100004','x','100002')");
    ExecSql("update jxc_admin set a_name=? where a_sn='100004'",
            {PastedOperatorName(copy.name, "100005")});
    EXPECT_EQ(PasteOperator(copy), "用户名称不能重复！");
    EXPECT_EQ(count("jxc_admin", "a_sn='100005'"), 0);
}

// ----------------------------------------------------------------- settings

TEST_F(AdminTest, SettingsSaveIsOneTransactionAndInsertsAMissingCompany) {
    SystemSettingsForm f = ReadSystemSettingsForm();
    f.companyName = " 农资 'A' ";
    f.companyShortName = "农资";
    f.cgdj = 2;
    f.shdj = true;
    f.djzddy = false;
    f.djzddysl = 3;
    f.cbjs = 1;
    ASSERT_EQ(SaveSystemSettings(f), QString());
    EXPECT_EQ(companyName, "农资 ‘A‘");
    EXPECT_EQ(companyShortName, "农资");
    EXPECT_EQ(purchasePriceMode, "2");
    EXPECT_TRUE(FlagOn(billApprovalOn));
    EXPECT_EQ(
        GetFirstValue("select cs_djzddysl||'/'||ifnull(cs_cgyh,'-')||'/'||count(*) from jxc_xtcs"),
        "3/-/1");
    const SystemSettingsForm back = ReadSystemSettingsForm();
    EXPECT_EQ(back.cgdj, 2);
    EXPECT_EQ(back.cbjs, 1);
    EXPECT_TRUE(back.shdj);

    // A failing insert leaves the old rows, the company's included.
    const QStringList xtcs = test::dumpTable("jxc_xtcs"), company = test::dumpTable("jxc_company");
    ExecSql(
        "create trigger fail_xtcs before insert on jxc_xtcs begin select raise(abort,'x'); end");
    f.companyName = "变了";
    f.cgdj = 0;
    EXPECT_THROW(SaveSystemSettings(f), DbError);
    EXPECT_EQ(test::dumpTable("jxc_xtcs"), xtcs);
    EXPECT_EQ(test::dumpTable("jxc_company"), company);
    ExecSql("drop trigger fail_xtcs");

    // No company row: the save inserts one.
    ExecSql("delete from jxc_company");
    ASSERT_EQ(SaveSystemSettings(f), QString());
    EXPECT_EQ(GetFirstValue("select count(*)||'/'||c_name from jxc_company"), "1/变了");

    curRoleSn = kCashier;
    EXPECT_EQ(SaveSystemSettings(f), "您没有权限进行系统设置！");
}

// ----------------------------------------------------------------- the log

TEST_F(AdminTest, LogFilterBoundsWordsAndClearing) {
    ExecSql("delete from jxc_log");
    const auto note = [](const char* time, const char* name, const char* text) {
        ExecSql("insert into jxc_log (log_time,a_name,log_note) values (?,?,?)",
                {QString::fromUtf8(time), QString::fromUtf8(name), QString::fromUtf8(text)});
    };
    note("2026-03-01 00:00:00", "admin", "登录系统");
    note("2026-03-02 23:59:59", "张三", "增加商品 100％");
    note("2026-03-03 00:00:00", "admin", "退出系统");
    note("2026-03-02 10:00:00", "李四", "a_b");
    note("2026-03-02 11:00:00", "李四", "axb");
    struct Case {
        const char* from;
        const char* to;
        const char* word;
        int rows;
    };
    const Case cases[] = {
        {"2026-03-01", "2026-03-02", "", 4},  // 23:59:59 of the second day is in
        {"2026-03-03", "2026-03-03", "", 1},
        {"2026-03-01", "2026-03-03", "张三", 1},  // a word found only in the name
        {"2026-03-01", "2026-03-03", "100%", 1},  // cleaned to "％", matched literally
        {"2026-03-01", "2026-03-03", "a_b", 1},   // "_" is no wildcard
        {"2026-03-01", "2026-03-03", " 系统 ", 2},
        {"2026-03-04", "2026-03-01", "", 0},
    };
    for (const Case& c : cases) {
        const LogFilter f{c.from, c.to, QString::fromUtf8(c.word)};
        EXPECT_EQ(OpenLogList(f), c.rows) << c.word;
        EXPECT_EQ(F_DataModule->NamedQuery("Q_Log")->rowCount(), c.rows) << c.word;
    }
    OpenLogList({"2026-03-01", "2026-03-03", ""});
    EXPECT_EQ(
        F_DataModule->NamedQuery("Q_Log")->data(F_DataModule->NamedQuery("Q_Log")->index(0, 2)),
        "李四");  // newest row first

    curRoleSn = kCashier;  // no right 10
    EXPECT_EQ(ClearLog(), "您没有权限进行清除日志！");
    EXPECT_EQ(count("jxc_log"), 5);
    curRoleSn = kAdministratorRole;
    curAdminName = "admin";
    EXPECT_EQ(ClearLog(), QString());
    EXPECT_EQ(test::rowsOf("select a_name, log_note from jxc_log", {}, {"a_name", "log_note"}),
              QStringList({"admin|清空日志"}));
    EXPECT_TRUE(test::BooksBalanced());
}
