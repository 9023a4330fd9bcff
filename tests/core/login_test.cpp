/*
 * Exercises logging in, from the password check to the window around it. CheckLogin looks for the
 * operator in the connected account set, ApplyLogin puts the login into the globals and writes a
 * log row, and TF_Login offers the same through its lists, keys and buttons. The globals and the
 * open database are shared by all of this, and the two can diverge: picking a set in the window
 * connects it at once, while curDbName stays with the last login. RestoreLoggedInAccountSet brings
 * them together again, and cancelling an operator switch must do so too.
 */
#include "login.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "login_logic.h"
#include "prompts.h"
#include "shortcode.h"

using namespace jxc;
using jxc::test::AccountSetTest;
using jxc::test::child;
using jxc::test::ScriptedPrompts;

namespace {

const QString kWrongPassword = QStringLiteral("用户密码不正确，请重新输入！");
const QString kBranchDb = QStringLiteral("jxc_100002.mdb");
const QString kBranchName = QStringLiteral("分店帐套");

// Sends only the key press, no release. sendEvent delivers it before returning, so the caller can
// check the outcome straight away.
void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

// Each test starts from no login, as at start-up, and leaves the globals as it found them.
class LoginTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The order here is the order of the indexes in TearDown; a global added or moved in one
        // place must be changed in the other.
        saved_ = {curAdminName, curRoleSn, curDbName, curZtName, ztChosen, openMode};
        curAdminName.clear();
        curRoleSn.clear();
        curDbName.clear();
        curZtName.clear();
        ztChosen.clear();
        openMode.clear();
    }
    void TearDown() override {
        curAdminName = saved_[0];
        curRoleSn = saved_[1];
        curDbName = saved_[2];
        curZtName = saved_[3];
        ztChosen = saved_[4];
        openMode = saved_[5];
        AccountSetTest::TearDown();
    }

    // An operator stored the way the operator windows store him: cleaned name and password.
    static void addOperator(const QString& name, const QString& password, const QString& role) {
        // The number is a 1 followed by the row count plus one, padded to five digits: with one
        // operator in the table it is 1 and 00002, so 100002. Name and password go through
        // SanitizeSqlTextShort because CheckLogin compares with the cleaned form.
        ExecSql(
            "insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) values (?, ?, ?, ?, 0)",
            {QStringLiteral("1%1").arg(GetFirstValue("select count(*) from jxc_admin").toInt() + 1,
                                       5, 10, QLatin1Char('0')),
             SanitizeSqlTextShort(name), role, SanitizeSqlTextShort(password)});
    }

    static void addSetRow(const QString& sn, const QString& name, const QString& dbName,
                          bool barred) {
        // The list of sets is kept in a separate database with its own connection, which is opened
        // just for this insert.
        ConnectZtDatabase();
        ExecOn(F_DataModule->ADOConnZT(),
               "insert into jxc_xtzt (zt_sn, zt_name, zt_default, zt_forbid, zt_note, zt_dbname, "
               "zt_dbpwd) values (?, ?, 0, ?, '', ?, 'qvr417')",
               {sn, name, barred ? 1 : 0, dbName});
        CloseZtDatabase();
    }

    // A second set copied from the default one whose only operator is 王五 (password "wang").
    void addBranchSet(bool barred = false) {
        ASSERT_TRUE(QFile::copy(DataFilePath(kDefaultDbName), DataFilePath(kBranchDb)));
        // QFile::copy carries the source's permissions over, so write access is granted here in
        // case the default file is read-only; the statements below have to change the copy.
        QFile(DataFilePath(kBranchDb)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // ExecSql works on the connected set, so the switch must come before the delete, which
        // would otherwise empty the default set's operators. The switch back lets the test go on
        // from the default set.
        ConnectDatabase(kBranchDb);
        ExecSql("delete from jxc_admin");
        addOperator("王五", "wang", "100001");
        ConnectDatabase(kDefaultDbName);
        addSetRow("100002", kBranchName, kBranchDb, barred);
    }

    // A completed login to the branch set, as an earlier login would leave it.
    void loggedIntoBranch() {
        // The set must exist already, so addBranchSet comes first. ApplyLogin does not connect the
        // set it is given, and its log row goes to the one that is open, hence this order.
        ConnectDatabase(kBranchDb);
        ApplyLogin({"王五", "100001"}, {kBranchName, kBranchDb}, true);
    }

    // Counts in the set that is connected at the time, so a test that has switched sets must
    // reconnect the one it means.
    int logRows(const QString& admin) {
        return count("jxc_log", "log_note='登录系统' and a_name=?", {admin});
    }

private:
    QStringList saved_;
};

// --- logic -----------------------------------------------------------------------

TEST_F(LoginTest, PasswordsAreComparedInTheirStoredCleanedForm) {
    struct Case {
        const char* stored;  // as set in the operator windows
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"a-b", "a-b", true},
        {"[x](y)", "[x](y)", true},
        {"1+2", "1+2", true},
        {"a/b", "a/b", true},
        {"a-b(1)+c/d", "  a-b(1)+c/d  ", true},  // blanks around are ignored
        {"it's", "it's", true},                  // the quote is cleaned the same way
        {"a-b", "a b", false},
        {"a-b", "ab", false},
        {"secret", "", false},
        {"secret", "' or '1'='1", false},
        {"Secret", "secret", false},  // letters keep their case, as at the lock windows
    };
    for (const Case& c : cases) {
        // Each case stores 张三 anew with its own password; without the delete, rows left from
        // earlier cases would blur which password was checked.
        ExecSql("delete from jxc_admin where a_name='张三'");
        addOperator("张三", QString::fromUtf8(c.stored), "100002");
        const auto op = CheckLogin(QStringLiteral(" 张三 "), QString::fromUtf8(c.typed));
        EXPECT_EQ(op.has_value(), c.accepted) << c.stored << " typed as " << c.typed;
        if (op) {
            EXPECT_EQ(op->name, QStringLiteral("张三"));
            EXPECT_EQ(op->roleSn, QStringLiteral("100002"));
        }
    }
    // An unknown name is refused even with an empty password, which is what admin logs in with
    // elsewhere.
    EXPECT_FALSE(CheckLogin("nobody", ""));
}

TEST_F(LoginTest, ApplyLoginSetsTheLoginValuesAndLogs) {
    // The last argument ends up in ztChosen as 0 or 1, and the set pane shows the name of the
    // account set only for 1.
    ApplyLogin({"admin", "100001"}, {kDefaultZtName, kDefaultDbName}, false);
    EXPECT_EQ(curAdminName, "admin");
    EXPECT_EQ(curRoleSn, "100001");
    EXPECT_EQ(curDbName, "jxc.mdb");
    EXPECT_EQ(curZtName, "系统默认帐套");
    EXPECT_EQ(ztChosen, "0");
    EXPECT_EQ(logRows("admin"), 1);
    EXPECT_EQ(LoginAdminPaneText(), "操作员：admin");
    EXPECT_EQ(LoginSetPaneText(), "Tarvex软件");

    ApplyLogin({"王五", "100003"}, {kBranchName, kBranchDb}, true);
    EXPECT_EQ(ztChosen, "1");
    EXPECT_EQ(LoginSetPaneText(), "当前帐套:分店帐套");
    EXPECT_EQ(logRows("王五"), 1);
}

TEST_F(LoginTest, RestoreReconnectsTheLoggedInSet) {
    addBranchSet();
    EXPECT_EQ(OpenDbFileName(), kDefaultDbName);
    RestoreLoggedInAccountSet();  // no login yet: nothing to restore
    EXPECT_EQ(OpenDbFileName(), kDefaultDbName);

    loggedIntoBranch();
    ConnectDatabase(kDefaultDbName);
    RestoreLoggedInAccountSet();
    EXPECT_EQ(OpenDbFileName(), kBranchDb);
    // 王五 exists only in the branch set, so finding him shows that queries really run there, beyond
    // the reported file name.
    EXPECT_EQ(count("jxc_admin", "a_name='王五'"), 1);
}

// --- window: one set ----------------------------------------------------------------

TEST_F(LoginTest, OneSetLogsInWithTheRightPassword) {
    addOperator("张三", "z-1", "100002");
    TF_Login w;
    int logins = 0;
    QObject::connect(&w, &TF_Login::loggedIn, [&] { ++logins; });
    w.show();
    // With a single set in the list the first panel shows, with comAdmin and tpwd; with several,
    // the second takes over with comZt, comAdmin2 and tpwd2.
    EXPECT_FALSE(child<QWidget>(&w, "RzPanel_Zt1")->isHidden());
    EXPECT_TRUE(child<QWidget>(&w, "RzPanel_Zt2")->isHidden());
    auto* admin = child<QComboBox>(&w, "comAdmin");
    EXPECT_EQ(items(admin), (QStringList{"admin", "张三"}));
    EXPECT_EQ(admin->currentIndex(), 0);

    admin->setCurrentIndex(1);
    child<QLineEdit>(&w, "tpwd")->setText(" z-1 ");
    child<QPushButton>(&w, "btnOk")->click();

    EXPECT_TRUE(w.loginAccepted());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(curAdminName, "张三");
    EXPECT_EQ(curRoleSn, "100002");
    EXPECT_EQ(curDbName, "jxc.mdb");
    EXPECT_EQ(curZtName, "系统默认帐套");
    EXPECT_EQ(ztChosen, "0");
    EXPECT_EQ(OpenDbFileName(), "jxc.mdb");
    EXPECT_EQ(logRows("张三"), 1);
}

TEST_F(LoginTest, WrongPasswordKeepsTheWindowOpen) {
    TF_Login w;
    int logins = 0;
    QObject::connect(&w, &TF_Login::loggedIn, [&] { ++logins; });
    w.show();
    auto* pwd = child<QLineEdit>(&w, "tpwd");
    pwd->setText("x");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        child<QPushButton>(&w, "btnOk")->click();
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Info);
        EXPECT_EQ(prompts.calls()[0].title, "系统提示");
        EXPECT_EQ(prompts.calls()[0].text, kWrongPassword);
    }
    EXPECT_TRUE(w.isVisible());
    // The refusal empties the field, and that is why the second click below succeeds: admin's
    // password is empty, so no typing is needed.
    EXPECT_TRUE(pwd->text().isEmpty());
    EXPECT_FALSE(w.loginAccepted());
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(curAdminName.isEmpty());
    EXPECT_EQ(count("jxc_log"), 0);

    // No limit on attempts: the right password still gets in.
    child<QPushButton>(&w, "btnOk")->click();
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(curAdminName, "admin");
}

TEST_F(LoginTest, EnterAndF5ConfirmEscCancels) {
    {
        TF_Login w;
        w.show();
        press(child<QLineEdit>(&w, "tpwd"), Qt::Key_Return);
        EXPECT_TRUE(w.loginAccepted());
        EXPECT_FALSE(w.isVisible());
    }
    {
        TF_Login w;
        w.show();
        press(child<QComboBox>(&w, "comAdmin"), Qt::Key_F5);
        EXPECT_TRUE(w.loginAccepted());
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(logRows("admin"), 2);
    {
        TF_Login w;
        w.show();
        press(child<QLineEdit>(&w, "tpwd"), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.loginAccepted());
    }
    EXPECT_EQ(logRows("admin"), 2);
}

TEST_F(LoginTest, CancelOrCloseAtStartUpIsNotAccepted) {
    TF_Login w;
    w.show();
    // openMode is empty here, as at start-up, so there is no earlier login to fall back on and
    // Cancel leaves the login unaccepted.
    child<QPushButton>(&w, "btnCancel")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.loginAccepted());

    w.show();
    w.close();  // the close box
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.loginAccepted());
    EXPECT_TRUE(curAdminName.isEmpty());
    EXPECT_EQ(count("jxc_log"), 0);
}

TEST_F(LoginTest, EmptySetListOffersTheBuiltInSet) {
    ConnectZtDatabase();
    ExecOn(F_DataModule->ADOConnZT(), "delete from jxc_xtzt");
    CloseZtDatabase();
    TF_Login w;
    w.show();
    EXPECT_FALSE(child<QWidget>(&w, "RzPanel_Zt2")->isHidden());
    auto* zt = child<QComboBox>(&w, "comZt");
    EXPECT_EQ(items(zt), QStringList{"系统默认帐套"});
    EXPECT_EQ(items(child<QComboBox>(&w, "comAdmin2")), QStringList{"admin"});
    child<QPushButton>(&w, "btnOk")->click();
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(curDbName, "jxc.mdb");
    EXPECT_EQ(curZtName, "系统默认帐套");
    EXPECT_EQ(ztChosen, "0");
    EXPECT_EQ(OpenDbFileName(), "jxc.mdb");
}

// The whole caption fits the window, beside the title bar's icon and its three buttons,
// whichever panel shows.
TEST_F(LoginTest, CaptionIsNotCutOff) {
    // The application name is process-wide and part of the caption, so it is put back at the end
    // for the tests that follow.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tarvex进销存管理系统"));
    for (bool several : {false, true}) {
        // The branch set stays once added, so the pass with one set has to come first.
        if (several) addBranchSet(/*barred=*/false);
        TF_Login w;
        w.show();
        EXPECT_EQ(child<QWidget>(&w, "RzPanel_Zt2")->isHidden(), !several);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvex进销存管理系统 ---- 操作员登录"));
        EXPECT_GE(w.width(), w.fontMetrics().horizontalAdvance(w.windowTitle()) + 100)
            << "several sets: " << several;
    }
    QCoreApplication::setApplicationName(name);
}

// --- window: several sets -------------------------------------------------------------

TEST_F(LoginTest, SeveralSetsListEveryOneAndConnectTheChoice) {
    addBranchSet(/*barred=*/true);
    TF_Login w;
    w.show();
    EXPECT_TRUE(child<QWidget>(&w, "RzPanel_Zt1")->isHidden());
    EXPECT_FALSE(child<QWidget>(&w, "RzPanel_Zt2")->isHidden());
    auto* zt = child<QComboBox>(&w, "comZt");
    auto* admin2 = child<QComboBox>(&w, "comAdmin2");
    // The barred set is listed too; the first set is connected before any choice.
    EXPECT_EQ(items(zt), (QStringList{"系统默认帐套", kBranchName}));
    EXPECT_EQ(zt->currentIndex(), 0);
    EXPECT_EQ(OpenDbFileName(), "jxc.mdb");
    EXPECT_EQ(items(admin2), QStringList{"admin"});

    // Choosing a set connects it at once and refills the operator list from it, before any
    // password is typed.
    zt->setCurrentIndex(1);
    EXPECT_EQ(OpenDbFileName(), kBranchDb);
    EXPECT_EQ(items(admin2), QStringList{"王五"});

    child<QLineEdit>(&w, "tpwd2")->setText("wang");
    child<QPushButton>(&w, "btnOk")->click();
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(curAdminName, "王五");
    EXPECT_EQ(curDbName, kBranchDb);
    EXPECT_EQ(curZtName, kBranchName);
    EXPECT_EQ(ztChosen, "1");
    EXPECT_EQ(logRows("王五"), 1);  // written into the chosen set
    ConnectDatabase(kDefaultDbName);
    EXPECT_EQ(count("jxc_log"), 0);
}

TEST_F(LoginTest, PasswordOfTheOtherSetIsRefused) {
    addBranchSet();
    TF_Login w;
    w.show();
    auto* pwd = child<QLineEdit>(&w, "tpwd2");
    pwd->setText("wang");  // 王五's password, but the default set's admin is selected
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    press(pwd, Qt::Key_Enter);
    // The password is checked for the operator selected in the connected set, so one that is valid
    // in another set gets the same message as a plain wrong one.
    EXPECT_EQ(prompts.texts(), QStringList{kWrongPassword});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(pwd->text().isEmpty());
}

TEST_F(LoginTest, MissingSetFileIsReportedAndTheListStaysUsable) {
    addSetRow("100002", "丢失帐套", "jxc_100002.mdb", false);  // no such file
    TF_Login w;
    w.show();
    auto* zt = child<QComboBox>(&w, "comZt");
    {
        ScriptedPrompts prompts;
        zt->setCurrentIndex(1);
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
    }
    // With the set's file missing no operators can be read, so the list is left empty instead of
    // still showing those of the set before.
    EXPECT_EQ(child<QComboBox>(&w, "comAdmin2")->count(), 0);
    zt->setCurrentIndex(0);
    EXPECT_EQ(OpenDbFileName(), "jxc.mdb");
    child<QPushButton>(&w, "btnOk")->click();
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(curDbName, "jxc.mdb");
}

// --- operator switch ------------------------------------------------------------------

TEST_F(LoginTest, CancelledSwitchKeepsConnectionAndValuesTogether) {
    addBranchSet();
    ApplyLogin({"admin", "100001"}, {"系统默认帐套", "jxc.mdb"}, true);
    // The value "hb" marks an operator switch: a login is already in force, so Cancel returns to
    // it and counts as accepted, unlike at start-up.
    openMode = "hb";
    TF_Login w;
    w.show();
    child<QComboBox>(&w, "comZt")->setCurrentIndex(1);  // connects the branch set
    ASSERT_EQ(OpenDbFileName(), kBranchDb);
    child<QPushButton>(&w, "btnCancel")->click();

    EXPECT_TRUE(w.loginAccepted());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(curAdminName, "admin");
    EXPECT_EQ(curDbName, "jxc.mdb");
    // Picking the branch moved only the connection; cancelling must move it back, or later
    // statements would run on a set other than the one curDbName names.
    EXPECT_EQ(OpenDbFileName(), curDbName);
}

TEST_F(LoginTest, CancelledSwitchReturnsFromTheFirstListedSet) {
    addBranchSet();
    // The reverse case: the login is in the branch set, and merely showing the window moves the
    // connection to the default one without a choice being made.
    loggedIntoBranch();
    openMode = "hb";
    TF_Login w;
    w.show();  // activation connects the first listed set, the default one
    ASSERT_EQ(OpenDbFileName(), "jxc.mdb");
    press(child<QLineEdit>(&w, "tpwd2"), Qt::Key_Escape);
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(curDbName, kBranchDb);
    EXPECT_EQ(OpenDbFileName(), kBranchDb);
    EXPECT_EQ(curAdminName, "王五");
}

TEST_F(LoginTest, CloseBoxDuringSwitchIsNotAccepted) {
    ApplyLogin({"admin", "100001"}, {"系统默认帐套", "jxc.mdb"}, false);
    openMode = "hb";
    TF_Login w;
    w.show();
    w.close();
    // The close box is not Cancel: even during a switch, with a valid login behind it, the window
    // reports no acceptance.
    EXPECT_FALSE(w.loginAccepted());
}

TEST_F(LoginTest, SuccessfulSwitchLogsTheNewOperator) {
    addOperator("张三", "z", "100002");
    TF_Login w;
    int logins = 0;
    QObject::connect(&w, &TF_Login::loggedIn, [&] { ++logins; });
    w.show();
    child<QPushButton>(&w, "btnOk")->click();
    ASSERT_EQ(curAdminName, "admin");

    openMode = "hb";
    w.show();  // each showing starts afresh
    // The first login left this true; showing the window again must reset it, or closing it now
    // would pass for a login.
    EXPECT_FALSE(w.loginAccepted());
    EXPECT_TRUE(child<QLineEdit>(&w, "tpwd")->text().isEmpty());
    child<QComboBox>(&w, "comAdmin")->setCurrentIndex(1);
    child<QLineEdit>(&w, "tpwd")->setText("z");
    // F5 goes to the window itself here, not to a field, and must confirm all the same.
    press(&w, Qt::Key_F5);
    EXPECT_TRUE(w.loginAccepted());
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(curAdminName, "张三");
    EXPECT_EQ(curRoleSn, "100002");
    EXPECT_EQ(logRows("admin"), 1);
    EXPECT_EQ(logRows("张三"), 1);
}
