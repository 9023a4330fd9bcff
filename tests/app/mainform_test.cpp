/*
 * Drives the main window through start-up, login, navigation, rights, exit and backups, reading
 * the outcome from the account database, the globals and the window itself. The fixture builds the
 * window for a role with no rights and replaces modal execution with a handler that records each
 * dialog and answers at once, so a test goes on where a user would have to act. Navigation tests
 * register a plain dialog under a window class, set the role's rights text, click a control by
 * object name, and then compare the recorded dialogs, the bill mode and the prompts. The globals,
 * the window registry and the modal handler outlive a single test, so set-up fills them and
 * tear-down resets them.
 */
#include "mainform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <memory>

#include "fixture.h"
#include "globals.h"
#include "jbgl.h"
#include "login.h"
#include "looks.h"
#include "modal.h"
#include "mryt.h"
#include "navigation.h"
#include "program_look.h"
#include "prompts.h"
#include "skin.h"
#include "windows.h"
#include "xtsd.h"

using namespace jxc;

namespace {

// The role the operator works under here. SetUp inserts its row, setRight rewrites one module
// column of it, and the handover test gives it to two further operators.
const QString kTestRole = QStringLiteral("900001");

// Owns the main window and the registered test dialogs for one test. The modal handler and the
// window factories hold plain pointers into this object, which is why TearDown has to detach them
// before the members go.
class MainFormTest : public test::AccountSetTest {
protected:
    // The base set-up comes first because the statements below need the account database. The
    // globals, the role row and the skin file are in place before the window is created, so its
    // constructor and FirstShow find the same state as in the running program.
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        curRoleSn = kTestRole;
        curDbName = QStringLiteral("jxc.mdb");
        curZtName = QStringLiteral("系统默认帐套");
        // All six module columns start as 32 zeros, so the role may do nothing until a test grants
        // a position with setRight.
        ExecSql(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) "
                               "values (?,'测试',?,?,?,?,?,?)"),
                {kTestRole, none(), none(), none(), none(), none(), none()});
        // The saved skin, as the program ships it.
        QDir(programDir()).mkpath("skinfiles");
        QFile skin(QDir(programDir()).filePath("skinfiles/Blue.skinres"));
        ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
        // The colour is a marker: FirstShowingLogsInThenActivates looks for #123456 in the
        // application's style sheet to prove that this skin was applied.
        skin.write(test::SkinText({{"text", "#123456"}}));
        skin.close();
        F_MainForm = new TF_MainForm;
        // Without a modalAnswer_ a dialog is recorded and counts as rejected. The handler runs
        // inside the call that opens the dialog, so shown_ is up to date as soon as click() or
        // pressKey() returns.
        SetModalHandler([this](QDialog* d) {
            shown_.append(d);
            return modalAnswer_ ? modalAnswer_(d) : int(QDialog::Rejected);
        });
    }

    void TearDown() override {
        // The set-up's handler captures this fixture. Its replacement captures nothing, so a
        // dialog opened from here on fails the test instead of reaching into an object that is
        // going away.
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        // Registrations go before windows_ is cleared, since each factory returns a plain pointer
        // to a dialog owned there.
        for (const QString& name : registered_) UnregisterWindow(name);
        delete F_MainForm;
        F_MainForm = nullptr;
        delete F_Login;
        F_Login = nullptr;
        delete F_Xtsd;
        F_Xtsd = nullptr;
        delete F_Mryt;
        F_Mryt = nullptr;
        delete F_Skin;
        F_Skin = nullptr;
        // The style sheet belongs to the application, not to the window, and would carry a skin
        // into the next test.
        qApp->setStyleSheet(QString());
        windows_.clear();
        for (QString* g : {&curAdminName, &curRoleSn, &curDbName, &curZtName, &billMode,
                           &currentBillNo, &openMode, &backAuto, &backExit})
            g->clear();
        backHours = 0;
        test::AccountSetTest::TearDown();
    }

    // A module's rights text has one character for each position, '1' for granted and '0' for
    // refused. This one refuses all 32.
    static QString none() { return QString(32, QLatin1Char('0')); }
    // Positions count from 1 while the string's index counts from 0: only(1) sets s[0] and gives a
    // '1' followed by 31 zeros. The position must lie between 1 and 32.
    static QString only(int position) {
        QString s = none();
        s[position - 1] = QLatin1Char('1');
        return s;
    }
    // The module is a column name, which SQL cannot bind as a value, so it is joined into the
    // statement. Pass only names known to the tests, such as "cggl"; the rights text itself is
    // bound.
    void setRight(const QString& module, const QString& text) {
        ExecSql(QStringLiteral("update jxc_role set ") + module + QStringLiteral("=? where r_sn=?"),
                {text, kTestRole});
    }

    // A test window for a class name, kept as the program keeps its windows.
    QDialog* registerTestWindow(const QString& className) {
        // A class registered twice in one test keeps its first dialog, so pointers taken earlier
        // stay valid. The navigation test relies on this when several entries open the same
        // window.
        auto& w = windows_[className];
        if (!w) {
            w = std::make_unique<QDialog>();
            w->setObjectName(className);
            w->setWindowTitle(QStringLiteral("原标题"));
        }
        QDialog* raw = w.get();
        // The factory hands out the same dialog on each call, which lets tests compare shown_ with
        // the returned pointer. Ownership stays with windows_.
        RegisterWindow(className, [raw] { return raw; });
        registered_ << className;
        // The main window already exists at this point, so it is told to look at the registry
        // again; otherwise the entry's controls could still be disabled when the test clicks them.
        F_MainForm->RefreshEntries();
        return raw;
    }

    // Looks for a tool button first and then for an action, as an entry may be either. Both do
    // nothing when disabled. The assertion for an unknown name leaves only this helper, so the
    // calling test goes on after the failure.
    void click(const QString& control) {
        if (auto* b = F_MainForm->findChild<QToolButton*>(control)) {
            b->click();
            return;
        }
        auto* a = F_MainForm->findChild<QAction*>(control);
        ASSERT_NE(a, nullptr) << control.toStdString();
        a->trigger();
    }
    // A control that does not exist gives false, just like a disabled one. A test that expects
    // false should check first that the control is there.
    bool enabled(const QString& control) {
        if (auto* b = F_MainForm->findChild<QToolButton*>(control)) return b->isEnabled();
        auto* a = F_MainForm->findChild<QAction*>(control);
        return a && a->isEnabled();
    }
    // Replaces the whole table, so there is exactly one settings row. Activate must run again
    // before the timer's interval follows a change, while TimerBackUpTimer picks up the folder
    // without it.
    void setBackup(int autoOn, int hours, const QString& path, int exitOn) {
        ExecSql(QStringLiteral("delete from jxc_backup"));
        ExecSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_path,back_exit) "
                               "values (?,?,?,?)"),
                {autoOn, hours, path, exitOn});
    }
    // Delivers the key straight to the main window, whatever has the focus, and returns after it
    // has been handled.
    void pressKey(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(F_MainForm, &press);
    }
    int logRows(const QString& note) {
        return count(QStringLiteral("jxc_log"), QStringLiteral("log_note=?"), {note});
    }

    // Dialogs in the order they were opened, not owned. Tests clear the list between steps to
    // count only what the next click opens.
    QList<QDialog*> shown_;
    // Plays the user in an open dialog and returns its result code. When empty, the dialog is
    // rejected.
    std::function<int(QDialog*)> modalAnswer_;
    QStringList registered_;
    // Owns the test dialogs by class name. A map is enough here, as the factories point at the
    // dialogs and not at the map's entries.
    std::map<QString, std::unique_ptr<QDialog>> windows_;
};

QString Today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
// The key of the monthly rows in jxc_kcjs, of which activation writes one for each warehouse.
QString ThisMonth() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
}

}  // namespace

// ------------------------------------------------------------------ activation

TEST_F(MainFormTest, ActivationPreparesTheDayAndIsIdempotent) {
    // Only 王五's handover can be claimed: 张三's already has a successor, and the last row names no
    // operator although its successor is empty.
    ExecSql(
        QStringLiteral("insert into jxc_jbgl (jb_curruser,jb_nextuser) values "
                       "('张三','赵六'),('王五',null),('','')"));
    ExecSql(QStringLiteral("update jxc_company set c_jc='农资店'"));
    ExecSql(QStringLiteral("update jxc_xtcs set cs_xsdj=1"));
    // Leftovers of an earlier bill, set so that the checks below can tell that activation clears
    // them.
    billMode = QStringLiteral("spxs");
    currentBillNo = QStringLiteral("XS201209220001");

    F_MainForm->Activate();
    // The monthly rows are compared with this number. Were it 0, the comparison would also hold if
    // activation wrote nothing, hence the assertion.
    const int warehouses = count(QStringLiteral("jxc_ckxx"));
    ASSERT_GT(warehouses, 0);
    EXPECT_EQ(count("jxc_tempyyfx", "yy_rq=?", {Today()}), 1);
    EXPECT_EQ(count("jxc_kcjs", "js_rq=?", {ThisMonth()}), warehouses);
    // The newest handover waiting for a successor (with an operator) gets the current one.
    EXPECT_EQ(GetFirstValue("select jb_nextuser from jxc_jbgl where jb_curruser='王五'"), "admin");
    EXPECT_EQ(GetFirstValue("select jb_nextuser from jxc_jbgl where jb_curruser='张三'"), "赵六");
    EXPECT_EQ(GetFirstValue("select jb_nextuser from jxc_jbgl where jb_curruser=''"), "");
    EXPECT_EQ(companyShortName, "农资店");
    EXPECT_EQ(salePriceMode, "1");
    EXPECT_TRUE(billMode.isEmpty());
    EXPECT_TRUE(currentBillNo.isEmpty());
    EXPECT_TRUE(F_MainForm->windowTitle().endsWith(QStringLiteral("[农资店] 2012V1")))
        << F_MainForm->windowTitle().toStdString();
    EXPECT_TRUE(F_MainForm->isVisible());

    // A second activation adds nothing and changes no handover; it reloads the settings.
    ExecSql(QStringLiteral("update jxc_company set c_jc='新店名'"));
    // Another operator makes a repeated claim visible: the row taken by admin must keep his name,
    // and 李四 must appear nowhere.
    curAdminName = QStringLiteral("李四");
    F_MainForm->Activate();
    EXPECT_EQ(count("jxc_tempyyfx", "yy_rq=?", {Today()}), 1);
    EXPECT_EQ(count("jxc_kcjs", "js_rq=?", {ThisMonth()}), warehouses);
    EXPECT_EQ(count("jxc_jbgl", "jb_nextuser='admin'"), 1);
    EXPECT_EQ(count("jxc_jbgl", "jb_nextuser='李四'"), 0);
    EXPECT_EQ(companyShortName, "新店名");
    EXPECT_TRUE(F_MainForm->windowTitle().endsWith(QStringLiteral("[新店名] 2012V1")));
}

// Lines a counter left unpaid (the program was killed) are parked at login as the
// counter's parked sale under their number; a desk sale's working lines stay.
TEST_F(MainFormTest, LoginParksTheLinesACounterLeftUnpaid) {
    // Amounts aside, the rows differ in ls_dhdj: it is filled in the line the counter left and
    // null in the desk sale's line.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,ls_dhdj,a_name) "
        "values ('XS990101010001','G1',7,2,14,1,14,7,'admin'),"
        "('XS990101010002','G1',7,1,7,1,7,null,'admin')");
    F_MainForm->LoginSucceeded();
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh='XS990101010001'"), 0);
    // The parked line is looked up by quantity and amount too (2 at 7 makes 14), so a row moved
    // without its figures would not count.
    EXPECT_EQ(count("jxc_lsxssptemp",
                    "gl_djh='XS990101010001' and ls_flag='POS' and ls_sl=2 and ls_zje=14"),
              1);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh='XS990101010002'"), 1);
}

// The steps build on each other, because the timer keeps its state from one activation to the
// next. The two cases that expect it to be off must come before the one that starts it.
TEST_F(MainFormTest, BackupTimerFollowsTheSettingsAndStaysOn) {
    setBackup(0, 2, QString(), 0);
    F_MainForm->Activate();
    EXPECT_FALSE(F_MainForm->timerBackUp()->isActive());

    setBackup(1, 0, QString(), 0);  // no interval: no timed backup
    F_MainForm->Activate();
    EXPECT_FALSE(F_MainForm->timerBackUp()->isActive());

    setBackup(1, 2, QString(), 0);
    F_MainForm->Activate();
    ASSERT_TRUE(F_MainForm->timerBackUp()->isActive());
    // The setting is in hours and the timer counts milliseconds: 2 hours are 7,200,000.
    EXPECT_EQ(F_MainForm->timerBackUp()->interval(), 2 * 3600000);

    // Switched off in the settings: the timer runs on until the program ends.
    setBackup(0, 2, QString(), 0);
    F_MainForm->Activate();
    EXPECT_TRUE(F_MainForm->timerBackUp()->isActive());

    // Beyond the timer's range the interval is the longest it can count.
    setBackup(1, 1000, QString(), 0);
    F_MainForm->Activate();
    // 1000 hours would be 3,600,000,000 ms, above the int limit of 2,147,483,647, which is reached
    // at about 596 hours. The interval is capped there instead of overflowing.
    EXPECT_EQ(F_MainForm->timerBackUp()->interval(), std::numeric_limits<int>::max());
}

// Dropping the handover table makes one step of the activation fail. The bill mode keeps its value
// and the day's row is missing, which shows that the later steps were left out, yet the window
// still appears so the operator is not left without one.
TEST_F(MainFormTest, FailingActivationStepShowsTheErrorAndSkipsTheRest) {
    test::ScriptedPrompts prompts;
    ExecSql(QStringLiteral("drop table jxc_jbgl"));
    billMode = QStringLiteral("0");
    F_MainForm->Activate();
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
    EXPECT_EQ(billMode, "0");  // later steps did not run
    EXPECT_EQ(count("jxc_tempyyfx", "yy_rq=?", {Today()}), 0);
    EXPECT_TRUE(F_MainForm->isVisible());
}

// The bill mode serves as the probe: activation empties it, so a value that survives means no
// activation took place.
TEST_F(MainFormTest, FocusBackFromANonModalWindowActivatesButNotFromAModalOne) {
    F_MainForm->Activate();
    QApplication::processEvents();

    // Events are processed after each change of the active window. Without that, the loss and the
    // return of the focus could be handled late or not be noticed as two separate changes.
    auto focusRoundTrip = [](QWidget* other) {
        other->show();
        other->activateWindow();
        QApplication::processEvents();
        other->hide();
        F_MainForm->activateWindow();
        QApplication::processEvents();
    };

    QDialog modal;
    modal.setModal(true);
    // This value also serves the second half: it must survive the modal window and be gone after
    // the plain one.
    billMode = QStringLiteral("x");
    focusRoundTrip(&modal);
    EXPECT_EQ(billMode, "x");

    QWidget notice;
    notice.resize(100, 50);
    focusRoundTrip(&notice);
    EXPECT_TRUE(billMode.isEmpty());
}

// ------------------------------------------------------------------ login and start-up timer

TEST_F(MainFormTest, FirstShowingLogsInThenActivates) {
    // The saved skin "Blue" is applied before the login appears.
    QString sheetAtLogin;
    // Runs at the moment the login is opened, so the style sheet read here tells whether the skin
    // was applied before it and not merely by the end of FirstShow.
    modalAnswer_ = [&sheetAtLogin](QDialog* d) {
        sheetAtLogin = qApp->styleSheet();
        EXPECT_EQ(d, F_Login);
        d->show();  // runs the login's set-up
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("btnOk"));
        EXPECT_NE(ok, nullptr);
        if (ok) ok->click();  // admin, empty password
        d->hide();
        return d->result();
    };
    // SetUp has already put admin here. Emptying it first makes the later check prove that the
    // login set the name.
    curAdminName.clear();
    ASSERT_TRUE(F_MainForm->FirstShow());
    EXPECT_TRUE(sheetAtLogin.contains("#123456"));
    EXPECT_EQ(curAdminName, "admin");
    EXPECT_TRUE(openMode.isEmpty());
    EXPECT_EQ(F_MainForm->findChild<QLabel*>("RzStatusPane_Admin")->text(), "操作员：admin");
    EXPECT_EQ(F_MainForm->findChild<QLabel*>("RzStatusPane_Rj")->text(), "Tarvex软件");
    EXPECT_TRUE(F_MainForm->timer1()->isActive());
    EXPECT_EQ(F_MainForm->timer1()->interval(), 200);
    EXPECT_TRUE(F_MainForm->isVisible());
    EXPECT_EQ(count("jxc_tempyyfx", "yy_rq=?", {Today()}), 1);
}

// Every text of the status bar reads on its background (4.5:1), the help link too, without
// a skin and in every skin, in the program's font. The window is made before any skin is
// applied, as the program makes it.
TEST_F(MainFormTest, StatusBarTextsReadInEveryLook) {
    // The font is set up before the window is shown, and a missing one stops the test, since the
    // result is meant for the program's own font.
    const test::ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    F_MainForm->show();
    const test::Looks looks;
    // The list holds an empty name as well, which stands for the look without a skin.
    for (const QString& skin : test::Looks::all()) {
        SCOPED_TRACE(skin.isEmpty() ? std::string("no skin") : skin.toStdString());
        ASSERT_TRUE(looks.use(skin));
        // Compared with an empty list rather than a count of 0, so that a failure prints the texts
        // concerned.
        EXPECT_EQ(test::FaintTexts(F_MainForm->statusBar()), QStringList{});
    }
    F_MainForm->hide();
}

// The handover window's "开始交班(F5)" opens the login; the operator who logs in there takes
// the handover over at once, so his shift starts at it with its amount as "前班结余", and
// his bills from before it no longer count. The same holds for the operator switch.
TEST_F(MainFormTest, LoginAfterAHandoverTakesItOver) {
    const QString today = Today();
    const QDateTime handoverTime(QDate::currentDate(), QTime(9, 0, 0));
    // The clock is fixed at 09:00 so that the start of the shift is a known value. Both hooks are
    // static members of the handover window and outlive the test, so its last lines put them back.
    TF_Jbgl::clock = [handoverTime] { return handoverTime; };
    TF_Jbgl::loginDoor = [] { F_MainForm->LoginAfterHandover(); };
    ExecSql(
        "insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
        "('100002','经理甲',?,'',0),('100003','店员乙',?,'',0)",
        {kTestRole, kTestRole});
    // admin took 80 today; 经理甲 paid 30 for an old receipt and took 20 today, both before
    // the handover to him: they are his first shift's, as he never handed over. The bills
    // with the money journal rows their postings write.
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_sfje,a_name) values "
        "('XS990101000001',?,80,80,'admin'),('XS990101000002',?,20,20,'经理甲')",
        {today, today});
    ExecSql(
        "insert into jxc_jhd (j_sn,j_jhrq,j_yfje,j_sfje,a_name) values "
        "('CJ250101000001','2025-01-01',30,30,'经理甲')");
    // Journal amounts carry a sign: money taken is positive, and the 30 paid for the receipt is
    // -30. The shift figures below follow from these three rows.
    ExecSql(
        "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,a_name) values "
        "(?,'XS990101000001','商品销售',80,'admin'),(?,'XS990101000002','商品销售',20,'经理甲'),"
        "('2025-01-01','CJ250101000001','采购进货',-30,'经理甲')",
        {today, today});
    // The login window as the next operator fills it in.
    QString loginAs;
    // The name is captured by reference, so each later login only has to set loginAs before it
    // opens the window.
    modalAnswer_ = [&loginAs](QDialog* d) {
        EXPECT_EQ(d, F_Login);
        d->show();
        auto* box = d->findChild<QComboBox*>(QStringLiteral("comAdmin"));
        EXPECT_NE(box, nullptr);
        if (box) box->setCurrentIndex(box->findText(loginAs));
        if (auto* ok = d->findChild<QPushButton*>(QStringLiteral("btnOk"))) ok->click();
        d->hide();
        return d->result();
    };
    // The whole login runs inside sendEvent through the modal handler, so the new operator is in
    // place when it returns. The name must therefore be set before F5, and the handover window
    // must have closed itself by then.
    const auto handOverAndLogIn = [&](const QString& next) {
        TF_Jbgl w;
        loginAs = next;
        w.show();
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(&w, &f5);
        EXPECT_FALSE(w.isVisible());
    };
    // Opens a new handover window each time, so the figures are worked out for whoever is the
    // operator now. They come back in the order of the names listed.
    const auto shownShift = [] {
        TF_Jbgl w;
        w.show();
        QStringList out;
        for (const char* name : {"lStart", "lJhsf", "lXsss", "lDbjy", "lJjje"})
            out << w.figure(name)->text();
        return out;
    };

    handOverAndLogIn(QStringLiteral("经理甲"));
    EXPECT_EQ(curAdminName, "经理甲");
    EXPECT_EQ(F_MainForm->findChild<QLabel*>("RzStatusPane_Admin")->text(), "操作员：经理甲");
    // Only admin's own 80 is handed over. The 20 taken and the 30 paid by 经理甲 are left for his
    // shift.
    EXPECT_EQ(GetFirstValue("select jb_curruser||'>'||jb_nextuser||'|'||jb_jjzje from jxc_jbgl"),
              "admin>经理甲|80.0");
    // The shift starts at the handover with 80 brought forward. Adding the 20 taken and
    // subtracting the 30 paid leaves 70 to hand over.
    EXPECT_EQ(shownShift(), QStringList({handoverTime.toString("yyyy-MM-dd hh:mm:ss"), "30.00",
                                         "20.00", "80.00", "70.00"}));

    // 经理甲 hands over in turn; the operator switch claims it for 店员乙.
    handOverAndLogIn(QStringLiteral("经理甲"));
    // The newest handover has the highest id, so it comes first in this order. Its amount is the
    // 70 worked out above.
    EXPECT_EQ(GetFirstValue("select jb_nextuser||'|'||jb_jjzje from jxc_jbgl order by id desc"),
              "经理甲|70.0");
    // The same operator logged in again and so took his own handover. Emptying the successor makes
    // it wait once more, which gives the operator switch something to claim.
    ExecSql("update jxc_jbgl set jb_nextuser=null where id=(select max(id) from jxc_jbgl)");
    loginAs = QStringLiteral("店员乙");
    F_MainForm->SwitchOperator();
    EXPECT_EQ(curAdminName, "店员乙");
    EXPECT_EQ(GetFirstValue("select jb_nextuser from jxc_jbgl order by id desc"), "店员乙");
    EXPECT_EQ(count("jxc_jbgl", "jb_nextuser is null or jb_nextuser=''"), 0);

    TF_Jbgl::loginDoor = {};
    TF_Jbgl::clock = [] { return QDateTime::currentDateTime(); };
}

// Activation would have written the day's row and shown the window, so an empty table and a hidden
// window show that it never ran.
TEST_F(MainFormTest, CancelledLoginAtStartEndsWithoutActivation) {
    modalAnswer_ = [](QDialog*) { return int(QDialog::Rejected); };
    EXPECT_FALSE(F_MainForm->FirstShow());
    EXPECT_FALSE(F_MainForm->isVisible());
    EXPECT_EQ(count("jxc_tempyyfx"), 0);
}

// The handler is called directly, so the test does not depend on the 200 ms passing. The timer is
// started only to show that the handler stops it and the start-up windows come once.
TEST_F(MainFormTest, StartupTimerShowsTheTipAndTheRemindersWhenSwitchedOn) {
    QDialog* reminders = registerTestWindow(QStringLiteral("TF_Sjtx"));
    // The two flags work in opposite directions: '1' in t_mryt shows the tip, while '0' in t_sjtx
    // shows the reminders. The second half reverses both and expects no window.
    ExecSql(QStringLiteral("update jxc_txdisp set t_mryt='1', t_sjtx='0'"));
    F_MainForm->timer1()->start(200);
    F_MainForm->Timer1Timer();
    EXPECT_FALSE(F_MainForm->timer1()->isActive());
    ASSERT_EQ(shown_.size(), 2);
    EXPECT_EQ(shown_[0], F_Mryt);
    EXPECT_EQ(shown_[1], reminders);

    shown_.clear();
    ExecSql(QStringLiteral("update jxc_txdisp set t_mryt='0', t_sjtx='1'"));
    F_MainForm->Timer1Timer();
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(MainFormTest, OperatorSwitchShowsTheLoginInSwitchMode) {
    QString modeSeen;
    // The mode has to be read while the login is open, since it is empty again once the switch is
    // over.
    modalAnswer_ = [&modeSeen](QDialog* d) {
        modeSeen = openMode;
        d->show();
        auto* cancel = d->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        if (cancel) cancel->click();
        d->hide();
        return d->result();
    };
    click(QStringLiteral("btnGhczy"));
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_EQ(shown_[0], F_Login);
    EXPECT_EQ(modeSeen, "hb");
    EXPECT_TRUE(openMode.isEmpty());
    // Cancel during a switch returns to the main window with the previous operator.
    EXPECT_FALSE(F_MainForm->terminationRequested());
    EXPECT_EQ(curAdminName, "admin");
}

// ------------------------------------------------------------------ navigation

TEST_F(MainFormTest, EveryEntryOpensItsWindowWithTheRightAndRefusesWithoutIt) {
    test::ScriptedPrompts prompts;
    for (const NavEntry& e : NavigationEntries()) {
        // Entries without a module ask for no right, and other kinds open no registered window, so
        // neither fits the two halves below.
        if (e.kind != NavKind::Window || e.module.isEmpty()) continue;
        QDialog* w = registerTestWindow(e.windowClass);
        for (const QString& control : e.controls) {
            SCOPED_TRACE(control.toStdString());
            ASSERT_TRUE(enabled(control));

            // Grants the entry's own position and nothing else, which catches an entry that tests
            // a different position or module.
            setRight(e.module, only(e.position));
            shown_.clear();
            billMode = QStringLiteral("before");
            w->setWindowTitle(QStringLiteral("原标题"));
            click(control);
            ASSERT_EQ(shown_.size(), 1);
            EXPECT_EQ(shown_[0], w);
            // A null mode or caption means that the entry leaves the current value alone, so the
            // value set before the click must still be there. An empty but non-null text would be
            // a value to set, hence isNull and not isEmpty.
            EXPECT_EQ(billMode, e.billMode.isNull() ? QStringLiteral("before") : e.billMode);
            EXPECT_EQ(w->windowTitle(), e.caption.isNull() ? QStringLiteral("原标题") : e.caption);

            // Every other position of the module is not enough.
            QString allButOne(32, QLatin1Char('1'));
            allButOne[e.position - 1] = QLatin1Char('0');
            setRight(e.module, allButOne);
            shown_.clear();
            // The recorder keeps the prompts of all entries, so the refusal is counted from here
            // rather than from 0.
            const int before = prompts.calls().size();
            click(control);
            EXPECT_TRUE(shown_.isEmpty());
            ASSERT_EQ(prompts.calls().size(), before + 1);
            EXPECT_EQ(prompts.calls().last().kind, PromptKind::Info);
            EXPECT_EQ(prompts.calls().last().title, "系统提示");
            EXPECT_EQ(prompts.calls().last().text, QStringLiteral("您没有权限进行") + e.refusal);
        }
        // Takes the module's rights away again, so that they cannot let through an entry of
        // another module later in the loop.
        setRight(e.module, none());
    }
}

TEST_F(MainFormTest, BusinessAnalysisRefusedFromTheGroupAndTheTopBar) {
    test::ScriptedPrompts prompts;
    registerTestWindow(QStringLiteral("TF_Yyfx"));
    QString tjgl(32, QLatin1Char('1'));
    // Index 8 is position 9. With all other positions granted, the refusal can come only from this
    // one, and both controls must give the same text.
    tjgl[8] = QLatin1Char('0');
    setRight(QStringLiteral("tjgl"), tjgl);
    click(QStringLiteral("btn_Menu4_BtnA"));
    click(QStringLiteral("btn_Xsfx"));
    EXPECT_EQ(prompts.texts(), QStringList({QStringLiteral("您没有权限进行营业分析！"),
                                            QStringLiteral("您没有权限进行营业分析！")}));
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(MainFormTest, PurchaseAndSalesOrdersDifferOnlyInBillMode) {
    registerTestWindow(QStringLiteral("TF_Cgjh"));
    registerTestWindow(QStringLiteral("TF_Spxs"));
    setRight(QStringLiteral("cggl"), only(1));
    setRight(QStringLiteral("xsgl"), only(1));
    const struct {
        const char* control;
        const char* mode;
    } cases[] = {{"btn_Menu1_Btn1", "0"},
                 {"btnCgjh", "1"},
                 {"btn_Menu2_Btn1", "spxs"},
                 {"btnSpxsDD", "spxsdd"}};
    for (const auto& c : cases) {
        click(QString::fromLatin1(c.control));
        EXPECT_EQ(billMode, QString::fromLatin1(c.mode)) << c.control;
    }
    // The next activation clears the mode again.
    F_MainForm->Activate();
    EXPECT_TRUE(billMode.isEmpty());
}

TEST_F(MainFormTest, StockQueryCaptionDependsOnTheGroup) {
    QDialog* w = registerTestWindow(QStringLiteral("TF_Kccx"));
    for (const char* m : {"cggl", "kcgl", "tjgl"})
        setRight(QString::fromLatin1(m), QString(32, '1'));
    const struct {
        const char* control;
        const char* caption;
    } cases[] = {{"btn_Menu1_Btn5", "当前库存查询"},
                 {"img_Menu1_Cangku", "当前库存查询"},
                 {"btn_Menu3_Btn5", "库存商品变动查询"},
                 {"img_Menu5_Cangku", "库存商品变动查询"},
                 {"btn_Menu4_Btn5", "库存商品变动查询"}};
    for (const auto& c : cases) {
        // Emptied before each click, because several cases expect the same caption and one left
        // from the case before would pass.
        w->setWindowTitle(QString());
        click(QString::fromLatin1(c.control));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption)) << c.control;
    }
}

// The role keeps the all-zero rights from SetUp here, so a window that opens did so without any
// right being asked for.
TEST_F(MainFormTest, EntriesWithoutARightOpenForAnyRole) {
    test::ScriptedPrompts prompts;  // a refusal would be recorded
    for (const char* cls : {"TF_Jbgl", "TF_Xtwh", "TF_Guide", "TF_Rjbz"}) registerTestWindow(cls);
    const struct {
        const char* control;
        const char* window;
    } cases[] = {{"btnJbgl", "TF_Jbgl"},
                 {"btn_Menu6_Btn9", "TF_Xtwh"},
                 {"img_Menu6_Center_Bottom_Menu4", "TF_Guide"},
                 {"btn_Rjbz", "TF_Rjbz"}};
    for (const auto& c : cases) {
        shown_.clear();
        click(QString::fromLatin1(c.control));
        ASSERT_EQ(shown_.size(), 1) << c.control;
        EXPECT_EQ(shown_[0]->objectName(), QString::fromLatin1(c.window));
    }
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST_F(MainFormTest, EntriesOfUnregisteredWindowsAreDisabled) {
    test::ScriptedPrompts prompts;
    for (const NavEntry& e : NavigationEntries()) {
        for (const QString& control : e.controls) {
            SCOPED_TRACE(control.toStdString());
            const bool always = e.kind != NavKind::Window;
            // Checked separately because enabled() also returns false for a missing control, and a
            // misspelt name would pass as a disabled entry.
            ASSERT_TRUE(F_MainForm->findChild<QToolButton*>(control) ||
                        F_MainForm->findChild<QAction*>(control));
            EXPECT_EQ(enabled(control), always || IsWindowRegistered(e.windowClass));
        }
    }
    registerTestWindow(QStringLiteral("TF_Djcx"));
    EXPECT_TRUE(enabled(QStringLiteral("btn_Djcx")));
    // Registering one window must not enable the entry of another.
    EXPECT_FALSE(enabled(QStringLiteral("btn_Zmhz")));
    // A disabled button runs nothing, not even the rights test.
    click(QStringLiteral("btn_Zmhz"));
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(MainFormTest, GroupSelectorsShowOneGroupAtATime) {
    EXPECT_EQ(F_MainForm->visibleGroup(), 1);
    // Ends with 1 to show that the first group can be reached again after the others.
    for (int g : {3, 6, 1}) {
        click(QStringLiteral("img_Menu%1_Up").arg(g));
        EXPECT_EQ(F_MainForm->visibleGroup(), g);
        for (int i = 1; i <= 6; ++i) {
            // isHidden reads the widget's own flag, so it works although the main window is not
            // shown in this test; isVisible would be false for all panels. The selector of the
            // open group is hidden and the other five stay.
            EXPECT_EQ(F_MainForm->findChild<QWidget*>(QStringLiteral("RzPanel_Menu%1").arg(i))
                          ->isHidden(),
                      i != g);
            EXPECT_EQ(
                F_MainForm->findChild<QWidget*>(QStringLiteral("img_Menu%1_Up").arg(i))->isHidden(),
                i == g);
        }
    }
}

// Activation shows the window first, so the anchors have their place on the screen. The expected
// point lies dy pixels below the anchor's top left corner; for the first three menus the anchor is
// the button beside the opener, for the last it is the opener itself.
TEST_F(MainFormTest, PopupMenusDropBelowTheirAnchors) {
    F_MainForm->Activate();
    const struct {
        const char* opener;
        const char* anchor;
        int dy;
    } cases[] = {{"btn_Menu1_Btn1_3", "btn_Menu1_Btn1", 28},
                 {"btn_Menu2_Btn1_3", "btn_Menu2_Btn1", 28},
                 {"btn_Menu2_Btn3_3", "btn_Menu2_Btn3", 28},
                 {"btn_Hbgl", "btn_Hbgl", 58}};
    for (const auto& c : cases) {
        auto* anchor = F_MainForm->findChild<QWidget*>(QString::fromLatin1(c.anchor));
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(F_MainForm->PopupPosition(QString::fromLatin1(c.opener)),
                  anchor->mapToGlobal(QPoint(0, c.dy)));
    }
}

// ------------------------------------------------------------------ keys, backup, closing

TEST_F(MainFormTest, FunctionKeysLockAndOpenTheHelpCentre) {
    registerTestWindow(QStringLiteral("TF_Rjbz"));
    pressKey(Qt::Key_F2);
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_EQ(shown_[0], F_Xtsd);
    pressKey(Qt::Key_F1);
    ASSERT_EQ(shown_.size(), 2);
    EXPECT_EQ(shown_[1]->objectName(), "TF_Rjbz");
}

TEST_F(MainFormTest, ExitQuestionNoKeepsRunningAndLogsNothing) {
    test::ScriptedPrompts prompts;
    F_MainForm->Activate();
    // The answer is scripted before the key is sent, as the question is asked and answered while
    // the key is being handled.
    prompts.answer(PromptAnswer::No);
    pressKey(Qt::Key_Escape);
    prompts.answer(PromptAnswer::No);
    click(QStringLiteral("btn_Tcxt"));
    EXPECT_EQ(prompts.texts(), QStringList({"是否要退出系统？", "是否要退出系统？"}));
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::YesNo);
    EXPECT_TRUE(F_MainForm->isVisible());
    EXPECT_FALSE(F_MainForm->terminationRequested());
    EXPECT_EQ(count("jxc_log"), 0);
}

TEST_F(MainFormTest, ExitYesLogsAndBacksUp) {
    QTemporaryDir folder;
    // Timed backup is off and backup on exit is on, so the one file found below can come only from
    // closing.
    setBackup(0, 0, folder.path(), 1);
    F_MainForm->Activate();
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    EXPECT_TRUE(F_MainForm->close());
    EXPECT_TRUE(F_MainForm->terminationRequested());
    EXPECT_EQ(logRows("退出系统"), 1);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The name is the account set's title followed by six two-digit groups joined by underscores,
    // for example 系统默认帐套12_09_22_10_30_05.DAT.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^系统默认帐套\\d\\d(_\\d\\d){5}\\.DAT$"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    // The copy is a database holding the exit row.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "exitcopy");
        db.setDatabaseName(folder.filePath(files[0]));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("select count(*) from jxc_log where log_note='退出系统'"));
        ASSERT_TRUE(q.next());
        // Finding the row inside the copy proves the order: the exit is logged first and the
        // backup taken afterwards.
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    // The connection may be removed only after the query and the database object are gone, which
    // is why they live in the block above. Qt warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase("exitcopy");
    EXPECT_EQ(count("jxc_log", "log_note like '备份数据库：%'"), 1);
    EXPECT_EQ(prompts.calls().size(), 1);  // only the question
}

TEST_F(MainFormTest, FailedExitBackupIsReported) {
    QTemporaryDir folder;
    // The subfolder is never created, so the copy has nowhere to go. The failure is reported and
    // logged, but the program still ends.
    setBackup(0, 0, folder.filePath("missing"), 1);
    F_MainForm->Activate();
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    EXPECT_TRUE(F_MainForm->close());
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[1].kind, PromptKind::Error);
    EXPECT_TRUE(prompts.calls()[1].text.contains("备份")) << prompts.calls()[1].text.toStdString();
    EXPECT_EQ(count("jxc_log", "log_note like '备份数据库失败：%'"), 1);
    EXPECT_TRUE(F_MainForm->terminationRequested());
}

TEST_F(MainFormTest, TimedBackupWritesACopyOrReportsInTheStatusBar) {
    QTemporaryDir folder;
    // No folder set: nothing happens.
    setBackup(1, 2, QString(), 0);
    // Calls the handler directly instead of waiting for the two hours to pass.
    F_MainForm->TimerBackUpTimer();
    EXPECT_EQ(count("jxc_log"), 0);

    setBackup(1, 2, folder.path(), 0);
    F_MainForm->TimerBackUpTimer();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(count("jxc_log", "log_note like '备份数据库：%'"), 1);
    EXPECT_TRUE(F_MainForm->statusBar()->currentMessage().isEmpty());

    setBackup(1, 2, folder.filePath("gone"), 0);
    F_MainForm->TimerBackUpTimer();
    // Nobody may be at the screen when a timed backup fails, so the message goes to the status bar
    // and no box holds up the work, unlike the backup on exit.
    EXPECT_TRUE(F_MainForm->statusBar()->currentMessage().startsWith("定时备份失败"))
        << F_MainForm->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(count("jxc_log", "log_note like '备份数据库失败：%'"), 1);
}
