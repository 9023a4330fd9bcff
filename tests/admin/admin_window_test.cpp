// The administration windows at their first showing and through their buttons: the role
// tree, the operator dialogs, the password window, the settings, the maintenance window's
// tests, the log viewer and the shift handover.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

#include "admin.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "guide.h"
#include "helpers.h"
#include "jbgl.h"
#include "modal.h"
#include "password_logic.h"
#include "prompts.h"
#include "report.h"
#include "role.h"
#include "settings.h"
#include "viewlog.h"
#include "windows.h"
#include "xtcs.h"
#include "xtwh.h"

using namespace jxc;
using test::child;

namespace {

// Shows administration windows on the fixture's account set, fills their fields, clicks their
// buttons or presses a key, then checks both the widgets and the rows left in the database. SetUp
// logs in the administrator and adds a manager role with one operator, so a test changes rights
// just by setting curRoleSn and curAdminName. Message boxes are answered from a ScriptedPrompts
// queue that must be filled before the click, and the texts it recorded are compared afterwards.
// Doors, hooks and window registrations are shared beyond a single test, so the tests that set
// them also put them back.
void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack; postEvent would
    // take ownership and need a heap object.
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

class AdminWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        curRoleSn = QStringLiteral("100001");
        // A manager who keeps operators and settings but is no administrator.
        ExecSql(
            "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
            "('100002','经理','1','1','1','1','1','111111101111110')");
        // The operator gets its rights through r_sn. Counted from 1, the role's qtcz above has 0
        // at places 8 and 15 and 1 at place 9, which the maintenance test relies on for the log
        // viewer.
        ExecSql(
            "insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
            "('100002','经理甲','100002','',0)");
    }
    void TearDown() override {
        // Handlers set by tests may capture locals by reference, so none may outlive its test.
        // Clearing it here also covers a test that a failed ASSERT ended early.
        SetModalHandler(nullptr);
        test::AccountSetTest::TearDown();
    }
    // Shows the window as the modal helper would, runs `act` in it, closes it.
    template <class W>
    void inWindow(W& w, const std::function<void()>& act) {
        // show() returns at once, where exec() would block in its own event loop and `act` could
        // not run.
        w.show();
        QApplication::processEvents();
        act();
        // A button that closed the window has already hidden it; only one still open is rejected.
        // A failed ASSERT inside `act` leaves just the lambda, so this line still runs.
        if (w.isVisible()) w.reject();
    }
    // As a member it lives from before SetUp until after TearDown, so the count covers the whole
    // test.
    ScopedPasswordIterations fast_{64};
};

}  // namespace

// Each top-level node stands for one rights column and each child for one character in it. The
// second dialog must rebuild the same ticks from the stored strings.
TEST_F(AdminWindowTest, RoleDialogTicksInStringsOutAndBack) {
    TF_Role_Add add;
    test::ScriptedPrompts prompts;
    inWindow(add, [&] {
        EXPECT_EQ(add.tree->topLevelItemCount(), 6);
        EXPECT_EQ(add.tree->topLevelItem(5)->text(0), "其它操作");
        EXPECT_EQ(add.tree->topLevelItem(5)->childCount(), 15);
        add.tname->setText("仓管");
        // Ticking the parent carries over to its children, which is why kcgl is expected as
        // 111111.
        add.tree->topLevelItem(2)->setCheckState(0, Qt::Checked);            // all of stock
        // Child 8 is the ninth of 15, so qtcz becomes eight zeros, a one and six zeros; with one
        // child ticked the parent is only partially checked.
        add.tree->topLevelItem(5)->child(8)->setCheckState(0, Qt::Checked);  // "查看日志"
        EXPECT_EQ(add.tree->topLevelItem(5)->checkState(0), Qt::PartiallyChecked);
        child<QPushButton>(&add, "btnOK")->click();
    });
    EXPECT_EQ(GetFirstValue("select r_name||'/'||cggl||'/'||kcgl||'/'||qtcz from jxc_role where "
                            "r_sn='100003'"),
              "仓管/000000/111111/000000001000000");
    TF_Role_Modi modi;
    // The code must be set before the showing, which loads the role's name and ticks.
    modi.roleSn = "100003";
    inWindow(modi, [&] {
        EXPECT_EQ(modi.tname->text(), "仓管");
        EXPECT_EQ(modi.ticks(), add.ticks());
        modi.cbAll->click();  // every node
        child<QPushButton>(&modi, "btnOK")->click();
    });
    EXPECT_EQ(GetFirstValue("select cggl||'/'||qtcz from jxc_role where r_sn='100003'"),
              "111111/111111111111111");
    EXPECT_TRUE(prompts.calls().isEmpty());
}

// A lookup by role name could stop at the first 经理, code 100002; the combo's data must therefore
// be the operator's own code, 100003.
TEST_F(AdminWindowTest, OperatorModifyDialogShowsNoPasswordAndSelectsTheRoleByCode) {
    // Two roles named alike: the operator's is the second.
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100003','经理','0','0','0','0','0','0')");
    ExecSql("update jxc_admin set r_sn='100003', a_pwd=? where a_name='经理甲'",
            {HashPassword("pw")});
    TF_Admin_Modi modi;
    modi.operatorId = GetFirstValue("select id from jxc_admin where a_name='经理甲'").toLongLong();
    test::ScriptedPrompts prompts;
    inWindow(modi, [&] {
        EXPECT_EQ(modi.tname->text(), "经理甲");
        EXPECT_EQ(modi.comRole->currentData().toString(), "100003");
        EXPECT_TRUE(modi.tpwd->text().isEmpty());
        EXPECT_TRUE(modi.tpwd2->text().isEmpty());
        EXPECT_EQ(modi.tzreo->text(), "0.00");
        modi.tzreo->setText("5");
        child<QPushButton>(&modi, "btnOK")->click();
        EXPECT_FALSE(modi.isVisible());
    });
    // The amount typed as 5 reads back as 5.0 because SQLite writes a real number with a decimal
    // point when it joins it to text.
    EXPECT_EQ(GetFirstValue("select r_sn||'/'||a_zreoje from jxc_admin where a_name='经理甲'"),
              "100003/5.0");
    // Both password fields were left empty at the save, and the stored hash must survive that.
    EXPECT_TRUE(GetFirstValue("select a_pwd from jxc_admin where a_name='经理甲'")
                    .startsWith("$pbkdf2-sha256$"));
}

// The manager tries to create an operator with the administrator's role. The refusal comes at the
// click: the window stays open and no row is written.
TEST_F(AdminWindowTest, AManagerInTheOperatorListGetsTheAdministratorRefusal) {
    curAdminName = "经理甲";
    curRoleSn = "100002";
    TF_Admin_Add add;
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    inWindow(add, [&] {
        add.tname->setText("新人");
        add.comRole->setCurrentIndex(add.comRole->findData("100001"));
        child<QPushButton>(&add, "btnOK")->click();
        EXPECT_TRUE(add.isVisible());
    });
    EXPECT_EQ(prompts.texts(), QStringList({"只有系统管理员才能使用此功能！"}));
    EXPECT_EQ(count("jxc_admin", "a_name='新人'"), 0);
}

TEST_F(AdminWindowTest, OperatorListSearchCopyAndPaste) {
    TF_Admin list;
    inWindow(list, [&] {
        // The two rows are the administrator and the manager from SetUp.
        EXPECT_EQ(list.grid()->rowCount(), 2);
        EXPECT_FALSE(list.pasteAction()->isEnabled());
        // Typed in capitals on purpose: the search has to find "admin" whatever the case.
        child<QLineEdit>(&list, "tsearch")->setText("ADM");
        child<QPushButton>(&list, "btnSearch")->click();
        // ASSERT rather than EXPECT, as the copy below needs a row to stand on.
        ASSERT_EQ(list.grid()->rowCount(), 1);
        list.grid()->setCurrentRow(0);
        list.findChild<QAction*>("miCopy")->trigger();
        EXPECT_TRUE(list.pasteAction()->isEnabled());
        list.pasteAction()->trigger();
    });
    // The pasted name is built from the prefix, the source's name and the new operator code,
    // 100003 after the two existing ones; the role is taken over from the source.
    EXPECT_EQ(count("jxc_admin", "a_name='复制 admin100003' and r_sn='100001'"), 1);
    list.show();  // a new showing forgets the copy
    QApplication::processEvents();
    EXPECT_FALSE(list.pasteAction()->isEnabled());
    list.reject();
}

TEST_F(AdminWindowTest, PasswordWindowChangesTheOwnPassword) {
    TF_PwdModi w;
    test::ScriptedPrompts prompts;
    // Two answers for two boxes: the mismatch refusal at the first click and the success message
    // at the second.
    prompts.answer(PromptAnswer::Ok);
    prompts.answer(PromptAnswer::Ok);
    inWindow(w, [&] {
        EXPECT_EQ(w.lAdmin->text(), "admin");
        w.tnew->setText("n1");
        w.tnew2->setText("n2");
        child<QPushButton>(&w, "btnOK")->click();
        w.tnew2->setText("n1");
        child<QPushButton>(&w, "btnOK")->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(prompts.texts(),
              QStringList({"新密码和验证密码不一致，不能修改密码！", "密码修改成功！"}));
    EXPECT_TRUE(GetFirstValue("select a_pwd from jxc_admin where a_name='admin'")
                    .startsWith("$pbkdf2-sha256$"));
}

TEST_F(AdminWindowTest, SettingsFirstShowingAndF5SavesAndReloads) {
    // Written before the window is shown, which reads them. With cs_djzddy=0 the copies field must
    // be disabled yet still hold its stored 2, and ticking the box later enables it.
    ExecSql("update jxc_xtcs set cs_cgdj=1, cs_djzddy=0, cs_djzddysl=2, cs_tmzdsc=1");
    TF_Xtcs w;
    inWindow(w, [&] {
        EXPECT_EQ(w.pages->currentIndex(), 0);
        EXPECT_EQ(w.comCgdj->currentIndex(), 1);
        EXPECT_FALSE(w.seDjzddysl->isEnabled());
        EXPECT_EQ(w.seDjzddysl->value(), 2);
        EXPECT_TRUE(w.comTmscff->isEnabled());
        w.cbDjzddy->setChecked(true);
        EXPECT_TRUE(w.seDjzddysl->isEnabled());
        w.tjc->setText("新简称");
        w.comCgdj->setCurrentIndex(2);
        pressKey(&w, Qt::Key_F5);
        EXPECT_FALSE(w.isVisible());
    });
    // F5 reloads the settings as the button does.
    EXPECT_EQ(companyShortName, "新简称");
    EXPECT_EQ(purchasePriceMode, "2");
    EXPECT_TRUE(FlagOn(autoPrintOn));
}

TEST_F(AdminWindowTest, MaintenanceButtonsTestAndOpenOnlyRegisteredWindows) {
    TF_Xtwh w;
    QStringList opened;
    // Buttons whose window this door does not know must be disabled; the three named here stay
    // enabled.
    TF_Xtwh::registeredDoor = [](const QString& c) {
        return c == "TF_ViewLog" || c == "TF_Role" || c == "TF_PwdModi";
    };
    TF_ViewLog log;
    TF_Xtwh::windowDoor = [&](const QString& c) -> QDialog* {
        opened << c;
        return c == "TF_ViewLog" ? &log : nullptr;
    };
    // Returns at once in place of running the dialog, so a click that opens a window does not
    // block the test.
    SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    curAdminName = "经理甲";
    curRoleSn = "100002";
    inWindow(w, [&] {
        EXPECT_FALSE(child<QPushButton>(&w, "btnBackup")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(&w, "btnSjql")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(&w, "btnRole")->isEnabled());
        EXPECT_FALSE(w.findChild<QAction*>("mnuFdsz")->isEnabled());
        // The button is enabled because its window is registered, but the right is tested at the
        // click, before windowDoor is asked; hence TF_Role is absent from `opened`.
        child<QPushButton>(&w, "btnRole")->click();     // administrator only
        child<QPushButton>(&w, "btnViewLog")->click();  // the manager has qtcz/9
    });
    EXPECT_EQ(prompts.texts(), QStringList({"只有系统管理员才能使用此功能！"}));
    EXPECT_EQ(opened, QStringList({"TF_ViewLog"}));
    // windowDoor refers to the locals `opened` and `log`, so it must not stay set after the test.
    TF_Xtwh::registeredDoor = {};
    TF_Xtwh::windowDoor = {};
}

TEST_F(AdminWindowTest, LogViewerFirstShowingAndClearing) {
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    // These rows carry the current time and fall inside the default range, first of the month to
    // today; the 2011 row falls outside, so the first count is 300 and not 301.
    for (int i = 0; i < 300; ++i)
        ExecSql("insert into jxc_log (log_time,a_name,log_note) values (?,'admin',?)",
                {now, QString("n%1").arg(i)});
    ExecSql(
        "insert into jxc_log (log_time,a_name,log_note) values ('2011-01-01 00:00:00','x','old')");
    TF_ViewLog w;
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    inWindow(w, [&] {
        EXPECT_EQ(w.date1->date(),
                  QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        EXPECT_EQ(w.date2->date(), QDate::currentDate());
        EXPECT_EQ(w.lCount->text(), "记录数：300");
        EXPECT_TRUE(w.btnClear->isVisible());
        w.tsearch->setText("n29");
        pressKey(&w, Qt::Key_F2);
        EXPECT_EQ(w.lCount->text(), "记录数：11");  // n29, n290 ... n299
        // Clearing ignores both the search text and the dates: the rows not matching n29 and the
        // 2011 row go too, leaving just the one entry checked below.
        w.btnClear->click();
        EXPECT_EQ(w.lCount->text(), "记录数：0");
    });
    EXPECT_EQ(count("jxc_log"), 1);  // "清空日志"
    curRoleSn = "100002";
    // Against SetUp's string only place 10 turns to 0, while place 9 stays set. The same window
    // object is then shown again, so the button's visibility must be worked out anew.
    ExecSql("update jxc_role set qtcz='111111101011110' where r_sn='100002'");
    inWindow(w, [&] { EXPECT_FALSE(w.btnClear->isVisible()); });
}

// The period runs from the last handover to the fixed clock. The 50 carried over plus the 80
// received make 130; the sale's 100 due does not count.
TEST_F(AdminWindowTest, HandoverFirstShowingAppendsTheRowAndAsksForTheLogin) {
    TF_Jbgl::clock = [] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0, 0)); };
    ExecSql(
        "insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje) values "
        "('2026-03-09 20:00:00','经理甲','admin',50)");
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_sfje,a_name) values "
        "('XS260309010001','2026-03-09',100,80,'admin')");
    // With the money journal row its posting writes: the handover reads the money there.
    ExecSql(
        "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,a_name) values "
        "('2026-03-09','XS260309010001','商品销售',80,'admin')");
    int logins = 0;
    TF_Jbgl::loginDoor = [&] { ++logins; };
    TF_Jbgl w;
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    inWindow(w, [&] {
        EXPECT_EQ(w.pages->currentIndex(), 0);
        EXPECT_EQ(w.figure("lStart")->text(), "2026-03-09 20:00:00");
        EXPECT_EQ(w.figure("lEnd")->text(), "2026-03-10 09:00:00");
        EXPECT_EQ(w.figure("lXsss")->text(), "80.00");
        EXPECT_EQ(w.figure("lDbjy")->text(), "50.00");
        EXPECT_EQ(w.figure("lJjje")->text(), "130.00");
        EXPECT_EQ(w.tsjje->text(), "0");
        EXPECT_TRUE(w.btnPrint->isVisible());
        // The earlier handover is dated the 9th and the clock stands on the 10th.
        EXPECT_EQ(w.grid->rowCount(), 0);  // today's handovers
        const Report sheet = w.sheetReport();
        EXPECT_EQ(sheet.variable("xsss"), "80.00");
        EXPECT_EQ(sheet.variable("jjje"), "130.00");
        EXPECT_TRUE(sheet.html().contains("操作员交班信息"));
        // A negative amount is refused with a box and the window stays open; the 100 that follows
        // is saved, closes it and asks for the login once.
        w.tsjje->setText("-5");
        pressKey(&w, Qt::Key_F5);
        EXPECT_TRUE(w.isVisible());
        w.tsjje->setText("100");
        pressKey(&w, Qt::Key_F5);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(prompts.texts(), QStringList({"上交营业款不能为负数！"}));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(GetFirstValue("select jb_curruser||'|'||jb_jjzje||'|'||jb_sjyyk from jxc_jbgl order "
                            "by id desc limit 1"),
              "admin|130.0|100.0");
    // The history page lists it with its sums.
    inWindow(w, [&] {
        w.pages->setCurrentIndex(1);
        EXPECT_FALSE(w.btnPrint->isVisible());
        // The table holds two handovers by now, but the list shows one.
        EXPECT_EQ(w.grid->rowCount(), 1);
        const Report list = w.listReport();
        EXPECT_TRUE(list.html().contains("操作员交班信息表"));
        EXPECT_TRUE(list.html().contains("130.00"));
    });
    // loginDoor refers to the local counter, and a clock left fixed would give later tests a false
    // date.
    TF_Jbgl::loginDoor = {};
    TF_Jbgl::clock = [] { return QDateTime::currentDateTime(); };
}

// The guide's operator and settings buttons test the rights the main window tests.
TEST_F(AdminWindowTest, GuideButtonsTestTheMainWindowsRights) {
    QDialog admin, xtcs;
    admin.setObjectName("F_Admin");
    xtcs.setObjectName("F_Xtcs");
    RegisterWindow("TF_Admin", [&] { return &admin; });
    RegisterWindow("TF_Xtcs", [&] { return &xtcs; });
    RegisterProgramWindows();  // the guide's hooks, on the registry above
    // Registered a second time so that these dialogs, and not windows RegisterProgramWindows may
    // have set under the same names, are the ones opened.
    RegisterWindow("TF_Admin", [&] { return &admin; });
    RegisterWindow("TF_Xtcs", [&] { return &xtcs; });
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100003','收银员','0','1','0','0','0','000000000000000')");
    QStringList opened;
    SetModalHandler([&](QDialog* d) {
        opened << d->objectName();
        return int(QDialog::Rejected);
    });
    struct Case {
        const char* role;
        QStringList opened;
        QStringList boxes;
    };
    const Case cases[] = {
        {"100001", {"F_Admin", "F_Xtcs"}, {}},
        {"100002", {"F_Admin", "F_Xtcs"}, {}},
        {"100003", {}, {"您没有权限进行操作员设置！", "您没有权限进行系统设置！"}},
    };
    for (const Case& c : cases) {
        // Only the role code changes while the operator name stays, so the outcome rests on the
        // role's rights.
        curRoleSn = c.role;
        opened.clear();
        test::ScriptedPrompts prompts;
        for (int i = 0; i < c.boxes.size(); ++i) prompts.answer(PromptAnswer::Ok);
        // Stops the test here if the hook was never set, rather than calling an empty one.
        ASSERT_TRUE(GuideHooks::admin);
        GuideHooks::admin();
        GuideHooks::settings();
        EXPECT_EQ(opened, c.opened) << c.role;
        EXPECT_EQ(prompts.texts(), c.boxes) << c.role;
    }
    // The registered functions return addresses of local dialogs, which are gone once the test
    // ends.
    UnregisterWindow("TF_Admin");
    UnregisterWindow("TF_Xtcs");
}
