// Passwords kept as salted hashes: the stored form after each way a password is set, one
// verification shared by the login and both lock windows, and the account set of the
// previous version whose plain passwords still open.

#include "password_logic.h"

#include <gtest/gtest.h>

#include "admin_logic.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "login_logic.h"
#include "schema_upgrade.h"
#include "xtsd_logic.h"

using namespace jxc;

namespace {

class PasswordTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        curRoleSn = QStringLiteral("100001");
    }
    QString stored(const QString& name) {
        return GetFirstValue("select ifnull(a_pwd,'') from jxc_admin where a_name=?", {name});
    }
    void insertPlain(const QString& name, const QString& pwd) {
        ExecSql("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,'100001',?,0)",
                {GetFirstValue("select max(a_sn)+1 from jxc_admin"), name, pwd});
    }
    // The login and the lock windows answer alike for every typed text.
    void expectAgree(const QString& name, const QStringList& typed) {
        for (const QString& t : typed) {
            const bool login = CheckLogin(name, t).has_value();
            EXPECT_EQ(OperatorPasswordMatches(name, t), login) << t.toStdString();
        }
    }
    ScopedPasswordIterations fast_{64};
};

bool isHash(const QString& s) {
    return s.startsWith(QStringLiteral("$pbkdf2-sha256$64$")) && s.count(QLatin1Char('$')) == 4;
}

}  // namespace

TEST_F(PasswordTest, StoredFormAndVerificationOfEveryWayToSetAPassword) {
    struct Case {
        const char* what;
        std::function<void()> set;  // sets the password of operator "op"
        const char* accepted;       // typed texts that log in, separated by "|"
        const char* refused;
        bool hashed;  // stored as a hash afterwards (else empty)
    };
    const auto add = [](const char* pwd) {
        return [pwd] { ASSERT_EQ(AddOperator({"op", "100001", pwd, pwd, 0}), QString()); };
    };
    const Case cases[] = {
        {"old plain form", [this] { insertPlain("op", "Secret1"); }, "Secret1| Secret1 ",
         "secret1|Secret|", true},
        {"cleaned characters", add("a^b~c\"d"), "a^b~c\"d|ab～c“d", "abc|a^b~c", true},
        {"blanks around", add("  pw  "), "pw|  pw", "p w|", true},
        {"letter case", add("AbC"), "AbC", "abc|ABC", true},
        {"empty", add(""), "| ", "x", false},
        {"change with a cleaned character",
         [add] {
             add("old^1")();
             ASSERT_EQ(ChangeOwnPassword("op", "old^1", "new~2", "new~2"), QString());
         },
         "new~2|new～2", "old^1|old1|new2", true},
        {"paste",
         [add] {
             add("copied")();
             const QString sn = GetFirstValue("select a_sn from jxc_admin where a_name='op'");
             ExecSql("update jxc_admin set a_name='op0' where a_name='op'");
             ASSERT_EQ(PasteOperator(CopyOperator(sn)), QString());
             const QString pasted =
                 GetFirstValue("select a_name from jxc_admin order by id desc limit 1");
             ExecSql("update jxc_admin set a_name='op' where a_name=?", {pasted});
             EXPECT_EQ(GetFirstValue("select a_pwd from jxc_admin where a_name='op'"),
                       GetFirstValue("select a_pwd from jxc_admin where a_name='op0'"));
         },
         "copied", "Copied|", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_admin where a_name in ('op','op0')");
        c.set();
        for (const QString& t : QString::fromUtf8(c.accepted).split('|'))
            EXPECT_TRUE(CheckLogin("op", t)) << "typed '" << t.toStdString() << "'";
        for (const QString& t : QString::fromUtf8(c.refused).split('|'))
            EXPECT_FALSE(CheckLogin("op", t)) << "typed '" << t.toStdString() << "'";
        // After the logins a plain value is gone; nothing is kept as typed.
        const QString s = stored("op");
        if (c.hashed)
            EXPECT_TRUE(isHash(s)) << s.toStdString();
        else
            EXPECT_EQ(s, QString());
        expectAgree("op", QString::fromUtf8(c.accepted).split('|') +
                              QString::fromUtf8(c.refused).split('|'));
    }
}

TEST_F(PasswordTest, PasswordChangeRefusalsAndTheModifyDialogKeepsAnEmptiedPassword) {
    ASSERT_EQ(AddOperator({"op", "100001", "one", "one", 0}), QString());
    const QString before = stored("op");
    EXPECT_EQ(ChangeOwnPassword("op", "one", "two", "tw0"),
              "新密码和验证密码不一致，不能修改密码！");
    EXPECT_EQ(ChangeOwnPassword("op", "One", "two", "two"), "当前密码错误，不能修改密码！");
    EXPECT_EQ(stored("op"), before);
    const qint64 id = GetFirstValue("select id from jxc_admin where a_name='op'").toLongLong();
    ASSERT_EQ(ChangeOperator(id, {"op", "100001", "", "", 0}), QString());
    EXPECT_EQ(stored("op"), before);
    EXPECT_TRUE(CheckLogin("op", "one"));
    // Both fields emptied in the password window set the empty password.
    ASSERT_EQ(ChangeOwnPassword("op", "one", "", ""), QString());
    EXPECT_EQ(stored("op"), QString());
    EXPECT_TRUE(CheckLogin("op", ""));
}

TEST_F(PasswordTest, ADamagedOrForeignStoredValueOpensNothing) {
    for (const char* value : {"$pbkdf2-sha256$x$y$z", "$", "$pbkdf2-sha256$64$AAAA$AAAA"}) {
        ExecSql("update jxc_admin set a_pwd=? where a_name='admin'", {QString::fromLatin1(value)});
        EXPECT_FALSE(CheckLogin("admin", "")) << value;
        EXPECT_FALSE(CheckLogin("admin", value)) << value;
    }
}

TEST_F(PasswordTest, ARehashFollowsAChangedIterationCount) {
    ASSERT_EQ(AddOperator({"op", "100001", "pw", "pw", 0}), QString());
    {
        ScopedPasswordIterations more(80);
        EXPECT_TRUE(CheckLogin("op", "pw"));
        EXPECT_TRUE(stored("op").startsWith("$pbkdf2-sha256$80$"));
    }
    EXPECT_TRUE(CheckLogin("op", "pw"));
    EXPECT_TRUE(isHash(stored("op")));
}

// A file of the version before hashed passwords, with plain passwords, opens under this
// build, logs in, and is then refused by a build of that version.
TEST_F(PasswordTest, PreviousVersionWithPlainPasswordsOpensAndIsThenRefusedByTheOldBuild) {
    // The version whose step brings in the hashed passwords.
    const int hashed = 12;
    const int current = CurrentSchemaVersion(SchemaFile::AccountSet);
    ASSERT_GE(current, hashed);
    insertPlain("张三", "zs-1");
    ExecSql(QStringLiteral("pragma user_version = %1").arg(hashed - 1));
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(GetFirstValue("pragma user_version").toInt(), current);
    EXPECT_EQ(stored("张三"), "zs-1");  // the step writes no row
    EXPECT_TRUE(CheckLogin("张三", "zs-1"));
    EXPECT_TRUE(isHash(stored("张三")));    // replaced at the login
    EXPECT_EQ(stored("admin"), QString());  // the empty password stays empty
    EXPECT_TRUE(CheckLogin("admin", ""));

    std::vector<schema::UpgradeStep> older;
    for (const schema::UpgradeStep& s : schema::UpgradeSteps(SchemaFile::AccountSet))
        if (s.version < hashed) older.push_back(s);
    schema::ScopedUpgradeSteps oldBuild(SchemaFile::AccountSet, older);
    EXPECT_THROW(ConnectDatabase(QStringLiteral("jxc.mdb")), DbError);
}
