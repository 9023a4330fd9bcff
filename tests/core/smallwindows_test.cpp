// The small windows of the core: the lock windows, the skin chooser, the tip of the
// day, the sliding notice, the help centre and the about box.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <memory>

#include "about.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "login_logic.h"
#include "looks.h"
#include "modal.h"
#include "mryt.h"
#include "mryt_logic.h"
#include "pixels.h"
#include "posxs_lock.h"
#include "prompts.h"
#include "rjbz.h"
#include "session_logic.h"
#include "shortcode.h"
#include "skin.h"
#include "skins.h"
#include "source_dir.h"
#include "tips.h"
#include "xtsd.h"
#include "xtsd_logic.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::ScriptedPrompts;

namespace {

// Tests copy what they need from here into the program folder of the test, so they can overwrite
// or leave out a file without touching the shipped ones.
QString ResourcesDir() {
    return test::SourceDir() + QStringLiteral("/resources");
}

// sendEvent delivers at once and to this very widget, whether or not it has the focus, so the
// effect can be checked on the next line. The events carry no text: an edit that gets them
// receives a key, not a character.
void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A button that is not found ends only this helper; the failure is recorded and the calling test
// goes on. click() runs the connected slots before it returns.
void Click(QWidget* w, const char* button) {
    QPushButton* b = child<QPushButton>(w, button);
    ASSERT_NE(b, nullptr);
    b->click();
}

// Processes events until the condition holds or the time is up.
template <typename Pred>
bool WaitFor(Pred pred, int ms) {
    // The condition is tested before any event is handled, so one that already holds costs no
    // waiting. Each round handles events for about 10 ms at most before the condition and the
    // clock are looked at again.
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, because the last round of events may have met the condition just as the
    // time ran out.
    return pred();
}

class SmallWindowsTest : public jxc::test::AccountSetTest {
protected:
    // The operator's name and the modal handler are global and would reach the next test. A
    // handler set by a test may hold references to its local variables, so it is replaced here by
    // one that reports any modal window as a failure and rejects it.
    void TearDown() override {
        curAdminName.clear();
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        AccountSetTest::TearDown();
    }
    // The serial number follows from the rows present: with 1 operator in the table the new one
    // gets 100003, with 2 the next gets 100004. The password is stored in its cleaned form, so a
    // check has to clean what is typed by the same routine before comparing.
    void AddOperator(const QString& name, const QString& password) {
        ExecSql(
            "insert into jxc_admin (a_sn, a_name, r_sn, a_pwd, a_zreoje) values (?, ?, ?, ?, 0)",
            {QString::number(100002 + count("jxc_admin")), name, "100001",
             SanitizeSqlTextShort(password)});
    }
};

// --- lock windows ------------------------------------------------------------------

using LockFactory = std::function<LockWindow*()>;

// Holds a factory and not a window: the parameters are built when the tests are registered, before
// there is a QApplication, and no widget may be made then.
struct LockCase {
    const char* name;
    LockFactory make;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; otherwise it
// would show the bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs each lock test once for every LockCase, so both windows are held to the same behaviour
// through their common base LockWindow.
class LockWindowTest : public SmallWindowsTest, public ::testing::WithParamInterface<LockCase> {
protected:
    // The account set must be there before the window is made, hence the base class first.
    void SetUp() override {
        SmallWindowsTest::SetUp();
        window.reset(GetParam().make());
    }
    // The reverse of SetUp: the window goes while the account set it works on is still there.
    void TearDown() override {
        window.reset();
        SmallWindowsTest::TearDown();
    }
    QLineEdit* edit() { return child<QLineEdit>(window.get(), "tpwd"); }
    // Types the password and presses F5 in the edit, as the operator does.
    void Type(const QString& password) {
        // setText replaces whatever an earlier attempt left. The key goes to the edit and not to
        // the window, so unlocking must also work from the field that has the focus.
        edit()->setText(password);
        Key(edit(), Qt::Key_F5);
    }
    std::unique_ptr<LockWindow> window;
};

// The password mixes characters that the short cleaning changes (' " ,) with ones that only the
// full cleaning changes (- ( ) + /). It is stored as ab-C(1)+/x‘y“z，2; a check that cleaned the
// input with SanitizeSqlText would get ab－C（1）＋x‘y“z，2 and refuse the right password.
TEST_P(LockWindowTest, OnlyTheCurrentOperatorsOwnPasswordUnlocks) {
    const QString password = QStringLiteral("ab-C(1)+/x'y\"z,2");
    AddOperator("张三", password);
    AddOperator("李四", "lisi");
    curAdminName = "张三";
    window->show();
    EXPECT_EQ(child<QLabel>(window.get(), "lAdmin")->text(), "张三");
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_EQ(edit()->echoMode(), QLineEdit::Password);

    // Wrong: another operator's password, the empty one, a case variant, a prefix.
    for (const QString& wrong :
         {QStringLiteral("lisi"), QString(), QStringLiteral("AB-C(1)+/x'y\"z,2"),
          QStringLiteral("ab-C(1)+/x")}) {
        // A new recorder for each attempt, so the texts and the count below belong to this attempt
        // alone.
        ScriptedPrompts prompts;
        Type(wrong);
        EXPECT_EQ(prompts.texts(), QStringList{"用户密码错误，请重新输入！"})
            << wrong.toStdString();
        // Must stop the test here, since first() may not be called on an empty list.
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls().first().title, "系统提示");
        EXPECT_TRUE(window->isVisible()) << wrong.toStdString();
        EXPECT_TRUE(edit()->text().isEmpty());
    }

    // Right, with blanks around it; no message.
    ScriptedPrompts prompts;
    // Blanks at the ends are ignored, while the case variant above was refused.
    Type("  " + password + " ");
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// The stored password of admin is empty here. The word admin is therefore wrong, and three blanks
// are right because they are trimmed to nothing.
TEST_P(LockWindowTest, AdminWithTheEmptyPasswordUnlocksWithTheButton) {
    curAdminName = "admin";
    window->show();
    {
        ScriptedPrompts prompts;
        edit()->setText("admin");
        Click(window.get(), "btnOK");
        EXPECT_EQ(prompts.texts(), QStringList{"用户密码错误，请重新输入！"});
        EXPECT_TRUE(window->isVisible());
    }
    ScriptedPrompts prompts;
    edit()->setText("   ");
    Click(window.get(), "btnOK");
    EXPECT_FALSE(window->isVisible());
}

// The edit is emptied before Enter is pressed because the empty password is the right one for
// admin: if Enter worked like the button, the window would open here and the test would show it.
TEST_P(LockWindowTest, EscEnterAndClosingLeaveItLocked) {
    curAdminName = "admin";
    window->show();
    ScriptedPrompts prompts;  // none of these may ask anything
    Key(edit(), Qt::Key_Escape);
    Key(window.get(), Qt::Key_Escape);
    edit()->setText("");
    Key(edit(), Qt::Key_Return);
    Key(edit(), Qt::Key_Enter);
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(window->close());
    window->reject();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompts.calls().isEmpty());
    // A later showing starts with an empty edit and the operator now logged in.
    edit()->setText("typed");
    // close() and reject() are both refused, so hide() is the way to take the window away without
    // unlocking it.
    window->hide();
    AddOperator("王五", "w");
    curAdminName = "王五";
    window->show();
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_EQ(child<QLabel>(window.get(), "lAdmin")->text(), "王五");
}

// Logged in by his key, the operator is renamed by another copy of the program: the lock
// shows and checks the name he has now, and his password opens it. Deleted meanwhile, no
// password opens it, and it says why.
TEST_P(LockWindowTest, AnOperatorRenamedElsewhereUnlocksWithHisPassword) {
    // Sets the id and the database name beside the operator's name, which makes this a login by
    // key. The rename then changes the table only, and curAdminName still holds the old name when
    // the window is shown.
    AddOperator("张三", "zs");
    curAdminName = "张三";
    curAdminId = GetFirstValue("select id from jxc_admin where a_name='张三'").toLongLong();
    curDbName = OpenDbFileName();
    ExecSql("update jxc_admin set a_name='张三丰' where id=?", {curAdminId});  // the other copy
    window->show();
    EXPECT_EQ(child<QLabel>(window.get(), "lAdmin")->text(), "张三丰");
    {
        ScriptedPrompts prompts;
        Type("zs");
        EXPECT_TRUE(prompts.calls().isEmpty());
        EXPECT_FALSE(window->isVisible());
        // The global name has followed the rename, so what runs after the lock sees the name now
        // in the table.
        EXPECT_EQ(curAdminName, "张三丰");
    }

    // Shown first and deleted afterwards, so the loss has to be noticed when the password is
    // checked, not when the window appears.
    window->show();
    ExecSql("delete from jxc_admin where id=?", {curAdminId});
    ScriptedPrompts prompts;
    Type("zs");
    EXPECT_EQ(prompts.texts(),
              QStringList{"操作员张三丰已被删除，不能再以其名义操作，请重新登录！"});
    EXPECT_TRUE(window->isVisible());  // never opened without his password
    // SmallWindowsTest::TearDown clears only the operator's name itself, so the id and database
    // name set by this test are taken back here.
    curAdminId = 0;
    curDbName.clear();
}

// The last argument makes the case name the end of the test name. GoogleTest accepts only letters,
// digits and underscores there, and each name once, which a new LockCase has to keep to.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockWindowTest,
    ::testing::Values(LockCase{"Xtsd", [] { return static_cast<LockWindow*>(new TF_Xtsd); }},
                      LockCase{"PosXs_Lock",
                               [] { return static_cast<LockWindow*>(new TF_PosXs_Lock); }}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(SmallWindowsTest, LockWindowsAreFramelessAndCaptioned) {
    TF_Xtsd xtsd;
    TF_PosXs_Lock pos;
    EXPECT_TRUE(xtsd.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(pos.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(pos.windowTitle(), "解除锁定");
    EXPECT_EQ(xtsd.findChild<QPushButton*>("btnOK")->text(), "解    锁(F5)");
    EXPECT_EQ(pos.findChild<QPushButton*>("btnOK")->text(), "解锁(F5)");
}

// The empty password matches admin but not an unknown name: a missing row must not count as a row
// whose password is empty. The null case below is different, because there the row exists.
TEST_F(SmallWindowsTest, PasswordTestNeedsAnOperator) {
    EXPECT_TRUE(OperatorPasswordMatches("admin", ""));
    EXPECT_TRUE(OperatorPasswordMatches("admin", "  "));
    EXPECT_FALSE(OperatorPasswordMatches("", ""));
    EXPECT_FALSE(OperatorPasswordMatches("nobody", ""));
    // A null stored password counts as the empty one.
    ExecSql("update jxc_admin set a_pwd=null where a_name='admin'");
    EXPECT_TRUE(OperatorPasswordMatches("admin", ""));
}

// --- skin chooser ------------------------------------------------------------------

class SkinTest : public SmallWindowsTest {
protected:
    // Gives each test its own copies of the skin files, so one of them can be spoiled. A failed
    // ASSERT in SetUp keeps the test body from running. The names are the file names without the
    // ending: Blue.skinres gives Blue.
    void SetUp() override {
        SmallWindowsTest::SetUp();
        const QDir shipped(ResourcesDir() + "/skinfiles");
        QDir(programDir()).mkpath("skinfiles");
        shippedNames.clear();
        for (const QString& f : shipped.entryList({"*.skinres"}, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), programDir() + "/skinfiles/" + f));
            shippedNames << f.chopped(QStringLiteral(".skinres").size());
        }
        ASSERT_GE(shippedNames.size(), 2);
        ASSERT_TRUE(shippedNames.contains("Blue"));
        ASSERT_TRUE(shippedNames.contains("Silver"));
    }
    // The style sheet belongs to the whole application and would otherwise still be on when the
    // next test shows its windows.
    void TearDown() override {
        qApp->setStyleSheet(QString());
        SmallWindowsTest::TearDown();
    }
    // Builds the expected sheet from the same files the chooser uses. The check for an empty sheet
    // matters: an application without any sheet would otherwise compare equal to a skin that
    // failed to load.
    QString SheetOf(const QString& name) {
        const QString sheet = Skins::styleSheet(name, programDir() + "/skinfiles");
        EXPECT_FALSE(sheet.isEmpty()) << name.toStdString();
        return sheet;
    }
    // Whether the skin's sheet is the application's.
    bool Applied(const QString& name) { return qApp->styleSheet() == SheetOf(name); }
    QStringList shippedNames;
};

TEST_F(SkinTest, ListsTheShippedSkinsPreviewsAndSaves) {
    TF_Skin w;
    w.show();
    QComboBox* list = child<QComboBox>(&w, "comSkin");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    EXPECT_EQ(items, test::Looks::choosersOrder());
    EXPECT_EQ(list->currentText(), "Blue");  // the saved skin
    EXPECT_EQ(w.windowTitle(), "更换皮肤");

    // A choice is applied at once but not saved.
    list->setCurrentIndex(list->findText("Silver"));
    // The choice in the list has changed the look on screen, while the table still names the old
    // skin.
    EXPECT_TRUE(Applied("Silver"));
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Blue");

    // Closing without saving keeps the table as it was.
    w.reject();
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Blue");
    // Leaving does not bring the old look back: the preview stays on screen although Blue is still
    // the saved skin.
    EXPECT_TRUE(Applied("Silver"));

    // The next showing selects the saved skin again; "确定更换" saves and applies it.
    w.show();
    EXPECT_EQ(list->currentText(), "Blue");
    list->setCurrentIndex(list->findText("Silver"));
    // F5 on the window does the same as the button: it saves, applies and closes.
    Key(&w, Qt::Key_F5);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Silver");
    EXPECT_TRUE(Applied("Silver"));
    EXPECT_EQ(Skins::current(), "Silver");
}

// The listed name equals the saved one, so neither the list nor the table changes when the button
// is pressed. Saving has to apply the skin even so, or Silver would stay on screen.
TEST_F(SkinTest, SavingTheListedSkinAppliesItEvenAfterAnotherPreview) {
    TF_Skin w;
    w.show();
    QComboBox* list = child<QComboBox>(&w, "comSkin");
    list->setCurrentIndex(list->findText("Silver"));
    w.reject();
    w.show();  // lists Blue, the saved one, while Silver is on screen
    Click(&w, "btnOK");
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Blue");
    EXPECT_TRUE(Applied("Blue"));
}

TEST_F(SkinTest, ChangeSkinAppliesBySavedNameAndReportsAMissingFile) {
    TF_Skin w;
    EXPECT_TRUE(w.ChangeSkin("silver"));  // names match without case
    EXPECT_TRUE(Applied("Silver"));

    ScriptedPrompts prompts;
    EXPECT_FALSE(w.ChangeSkin("NoSuchSkin"));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls().first().kind, PromptKind::Error);
    EXPECT_TRUE(prompts.calls().first().text.contains("NoSuchSkin.skinres"));
    EXPECT_TRUE(Applied("Silver"));  // the previous skin stays
}

// A skin file at fault, chosen in the list, is refused with what is wrong in it: the skin
// shown before stays, and "确定更换" saves nothing.
TEST_F(SkinTest, AFileAtFaultIsRefusedAndThePreviousSkinStays) {
    // Replaces the test's own copy of a shipped skin. The value #orange has the sign of a hex
    // colour but no hex digits after it, so it cannot be read as a colour.
    QFile f(programDir() + "/skinfiles/Pumpkin.skinres");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(test::SkinText({{"selection", "#orange"}}));
    f.close();
    TF_Skin w;
    w.show();
    QComboBox* list = child<QComboBox>(&w, "comSkin");
    list->setCurrentIndex(list->findText("Silver"));
    ASSERT_TRUE(Applied("Silver"));
    ScriptedPrompts prompts;
    list->setCurrentIndex(list->findText("Pumpkin"));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls().first().kind, PromptKind::Error);
    // The message has to name the file, the entry and the value, so that the user can find the
    // place to correct.
    const QString text = prompts.calls().first().text;
    EXPECT_TRUE(text.contains("Pumpkin.skinres")) << text.toStdString();
    EXPECT_TRUE(text.contains("“selection”不能是“#orange”")) << text.toStdString();
    EXPECT_TRUE(Applied("Silver"));
    EXPECT_EQ(Skins::current(), "Silver");
    Click(&w, "btnOK");
    // The button tries the faulty skin again: one message came from choosing it in the list, the
    // second from here. The window stays open because nothing was saved.
    EXPECT_EQ(prompts.calls().size(), 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(GetFirstValue("select skin_name from jxc_skin"), "Blue");
    EXPECT_TRUE(Applied("Silver"));
}

// --- tip of the day ----------------------------------------------------------------

QStringList TipIds() {
    QStringList ids;
    // The tests use the place in this list as the rank of a tip: ids[0] is the lowest and
    // ids.last() the highest. No value of an id is assumed, nor that the ids have no gaps.
    QSqlQuery& q = OpenSelect("select id from jxc_mryt order by id");
    while (q.next()) ids << q.value(0).toString();
    // The query is only borrowed by reference, so its statement is ended here before the tests go
    // on to change the same table.
    q.finish();
    return ids;
}

QString Today() {
    return QDate::currentDate().toString("yyyy-MM-dd");
}

TEST_F(SmallWindowsTest, TipOfTheDayWalksThroughTheDeliveredTips) {
    const QStringList ids = TipIds();
    ASSERT_GE(ids.size(), 4);
    // Checks the starting point that the order below depends on: no tip is marked as shown and
    // none has today's date. A null date would fail too, because in SQL a comparison with null is
    // not true and the row would not be counted.
    ASSERT_EQ(count("jxc_mryt", "mr_state='0' and mr_rq<>?", {Today()}), ids.size());

    TF_Mryt w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "每日一贴");
    QLabel* msg = child<QLabel>(&w, "lMsg");
    // First showing: the lowest has an old date, so the second-lowest.
    EXPECT_EQ(w.currentId(), ids[1]);
    EXPECT_EQ(msg->text(), GetFirstValue("select mr_ts from jxc_mryt where id=?", {ids[1]}));
    EXPECT_EQ(count("jxc_mryt", "mr_state='1'"), 1);
    // State and date are joined into one text, so a single comparison checks that the tip is
    // marked as shown and dated today.
    EXPECT_EQ(GetFirstValue("select mr_state || mr_rq from jxc_mryt where id=?", {ids[1]}),
              "1" + Today());

    // Runs the choice again without hiding the window. With four tips a, b, c, d the three
    // showings give b, c and b, and the mark moves along each time.
    w.runActivate();  // next showing: the third-lowest
    EXPECT_EQ(w.currentId(), ids[2]);
    EXPECT_EQ(GetFirstValue("select id from jxc_mryt where mr_state='1'"), ids[2]);
    w.runActivate();  // then the second-lowest again
    EXPECT_EQ(w.currentId(), ids[1]);
}

// When no tip has been shown and the dates are missing or today's, the lowest id is taken, unlike
// with the old dates of the test above.
TEST_F(SmallWindowsTest, TipOfTheDayTakesTheFirstUnshownTipWithoutOrWithTodaysDate) {
    const QStringList ids = TipIds();
    for (const QString& date : {QString(), Today()}) {
        ExecSql("update jxc_mryt set mr_state='0', mr_rq=?", {date});
        EXPECT_EQ(PickTipOfTheDay(QDate::currentDate()).id, ids[0]) << date.toStdString();
    }
    // A single tip with an old date falls back to the first tip by id: itself.
    ExecSql("delete from jxc_mryt where id<>?", {ids[2]});
    ExecSql("update jxc_mryt set mr_rq='2011-1-1'");
    EXPECT_EQ(PickTipOfTheDay(QDate::currentDate()).id, ids[2]);
    // No tips at all: nothing to show.
    ExecSql("delete from jxc_mryt");
    const DailyTip none = PickTipOfTheDay(QDate::currentDate());
    // An empty table gives the id 0 and no text, not an error.
    EXPECT_EQ(none.id, "0");
    EXPECT_TRUE(none.text.isEmpty());
}

// Showing the window lands on ids[1]. Next gives ids[2], twice Previous gives ids[1] and ids[0],
// and one more wraps to the last; Next from there wraps to ids[0]. The table is checked at both
// ends because each step has to move the mark, not just the text.
TEST_F(SmallWindowsTest, NextAndPreviousWrapRoundAndMarkTheTip) {
    const QStringList ids = TipIds();
    TF_Mryt w;
    w.show();
    QLabel* msg = child<QLabel>(&w, "lMsg");
    Click(&w, "btnNext");
    EXPECT_EQ(w.currentId(), ids[2]);
    Click(&w, "btnPrev");
    Click(&w, "btnPrev");
    EXPECT_EQ(w.currentId(), ids[0]);
    Click(&w, "btnPrev");  // before the lowest: the highest
    EXPECT_EQ(w.currentId(), ids.last());
    EXPECT_EQ(msg->text(), GetFirstValue("select mr_ts from jxc_mryt where id=?", {ids.last()}));
    EXPECT_EQ(GetFirstValue("select id from jxc_mryt where mr_state='1'"), ids.last());
    EXPECT_EQ(count("jxc_mryt", "mr_state='1'"), 1);
    Click(&w, "btnNext");  // after the highest: the lowest
    EXPECT_EQ(w.currentId(), ids[0]);
    EXPECT_EQ(GetFirstValue("select mr_state || mr_rq from jxc_mryt where id=?", {ids[0]}),
              "1" + Today());
}

TEST_F(SmallWindowsTest, ShowAtStartupIsStoredOnLeavingAndWithEachTip) {
    TF_Mryt w;
    w.show();
    QCheckBox* chk = child<QCheckBox>(&w, "chkDisp");
    EXPECT_TRUE(chk->isChecked());  // t_mryt "1" as delivered
    // Changing the box is followed by leaving, and the table is read only after that; the second
    // half does the same with Next and with Esc.
    chk->setChecked(false);
    Click(&w, "btnExit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(GetFirstValue("select t_mryt from jxc_txdisp"), "0");
    EXPECT_FALSE(TipAtStartupOn());

    w.show();
    EXPECT_FALSE(chk->isChecked());
    chk->setChecked(true);
    Click(&w, "btnNext");  // the switch goes with each tip shown
    EXPECT_EQ(GetFirstValue("select t_mryt from jxc_txdisp"), "1");
    chk->setChecked(false);
    Key(&w, Qt::Key_Escape);  // Esc leaves like "退出"
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(GetFirstValue("select t_mryt from jxc_txdisp"), "0");
}

// --- notice toast ------------------------------------------------------------------

TEST_F(SmallWindowsTest, NoticeRisesHoldsSinksAndClosesStepByStep) {
    // The notice is one window shared by the program, made on first use and kept for later tests.
    if (!F_Tips) F_Tips = new TF_Tips;
    // With a minute between ticks no timer fires during the test, and with no holding time the
    // notice sinks as soon as its last rising step is done.
    F_Tips->setTiming(60000, 0);  // the test drives the ticks itself
    ShowTip("商品信息已成功保存！\r\n\r\n现在可以继续添加新的商品。");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(F_Tips->isVisible());
    EXPECT_EQ(F_Tips->windowTitle(), "系统提示");
    EXPECT_EQ(F_Tips->shownText(), "商品信息已成功保存！\n\n现在可以继续添加新的商品。");
    // Starts just below the usable screen area, so it is out of sight until the first tick.
    EXPECT_EQ(F_Tips->y(), area.y() + area.height());
    EXPECT_TRUE(F_Tips->rising());
    EXPECT_EQ(F_Tips->Step, 1);
    EXPECT_EQ(F_Tips->speed, 2);

    // Each tick moves the notice by speed, 2 pixels. After 49 ticks it is 98 pixels up and still
    // in step 1; the 50th makes it 100 and moves on to step 2.
    for (int i = 0; i < 49; ++i) F_Tips->RiseTick();
    EXPECT_EQ(F_Tips->Step, 1);
    F_Tips->RiseTick();  // 100 pixels up
    EXPECT_EQ(F_Tips->y(), area.y() + area.height() - 100);
    EXPECT_EQ(F_Tips->frameGeometry().right(), area.right() - 12);
    EXPECT_EQ(F_Tips->Step, 2);
    F_Tips->RiseTick();
    EXPECT_EQ(F_Tips->Step, 3);
    // Two more ticks without movement lead through step 3 to the end of the rise. Sinking then
    // begins, counting its own steps from 1 again.
    F_Tips->RiseTick();
    EXPECT_FALSE(F_Tips->rising());
    EXPECT_TRUE(F_Tips->sinking());
    EXPECT_EQ(F_Tips->Step, 1);

    // The way down mirrors the way up: 50 ticks of 2 pixels bring it back below the screen area,
    // and it takes two more before the window is hidden.
    for (int i = 0; i < 50; ++i) F_Tips->SinkTick();
    EXPECT_EQ(F_Tips->y(), area.y() + area.height());
    EXPECT_EQ(F_Tips->Step, 2);
    F_Tips->SinkTick();
    EXPECT_TRUE(F_Tips->isVisible());
    F_Tips->SinkTick();
    EXPECT_FALSE(F_Tips->isVisible());
    EXPECT_FALSE(F_Tips->sinking());
}

TEST_F(SmallWindowsTest, NoticeClosesItselfWithoutTakingTheFocus) {
    QDialog caller;
    auto* edit = new QLineEdit(&caller);
    caller.show();
    caller.activateWindow();
    edit->setFocus();
    // The window system may activate a window only after some events have been handled, so the
    // test waits for the focus before it can claim that the notice leaves it alone.
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }, 2000));

    if (!F_Tips) F_Tips = new TF_Tips;
    // Ticks of 1 ms and a hold of 100 ms, so the real timers run the whole course quickly.
    F_Tips->setTiming(1, 100);
    ShowTip("信息已成功保存！");
    EXPECT_TRUE(F_Tips->isVisible());  // shown and returned at once
    EXPECT_EQ(F_Tips->shownText(), "信息已成功保存！");
    // Gives a change of activation caused by showing the notice the chance to arrive before the
    // focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_NE(QApplication::activeWindow(), F_Tips);

    // A second notice while the first slides starts again with its own text.
    ASSERT_TRUE(WaitFor([] { return F_Tips->Step == 2; }, 5000));
    ShowTip("信息删除成功！");
    EXPECT_EQ(F_Tips->shownText(), "信息删除成功！");
    EXPECT_TRUE(F_Tips->rising());
    EXPECT_EQ(F_Tips->Step, 1);

    EXPECT_TRUE(WaitFor([] { return !F_Tips->isVisible(); }, 10000));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Sets a normal pace again, because the shared window outlives this test.
    F_Tips->setTiming(15, 3000);
}

// --- help centre and about box -----------------------------------------------------

class HelpTest : public SmallWindowsTest {
protected:
    // Both openers are static and may hold references to local variables of the test that set
    // them, so empty ones are put in their place.
    void TearDown() override {
        TF_Rjbz::SetUrlOpener({});
        TF_Rjbz::SetGuideOpener({});
        SmallWindowsTest::TearDown();
    }
    QTextBrowser* Page(TF_Rjbz& w) { return child<QTextBrowser>(&w, "wbOnline"); }
};

TEST_F(HelpTest, ShowsReadmeFromTheProgramFolder) {
    QFile f(programDir() + "/readme.htm");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h1>帮助页面</h1>"
                           "<p>按F1键打开帮助。</p></body></html>")
                .toUtf8());
    f.close();
    TF_Rjbz w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "软件帮助");
    EXPECT_TRUE(Page(w)->toPlainText().contains("帮助页面"));
    EXPECT_TRUE(Page(w)->toPlainText().contains("按F1键打开帮助。"));
    auto* tabs = child<QTabWidget>(&w, "pcHelp");
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsOnline");
    EXPECT_EQ(tabs->tabText(0), "在线帮助");
    // The other two tabs exist from the start but stay hidden until their buttons are used.
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
}

// No readme.htm is put into the program folder here. The window has to show the full path it
// looked for, written in the way of the platform.
TEST_F(HelpTest, SaysSoWhenTheHelpPageIsMissing) {
    TF_Rjbz w;
    w.show();
    const QString text = Page(w)->toPlainText();
    EXPECT_TRUE(text.contains("找不到帮助文件")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(programDir() + "/readme.htm")))
        << text.toStdString();
}

TEST_F(HelpTest, TheShippedHelpPageLoads) {
    ASSERT_TRUE(QFile::copy(ResourcesDir() + "/readme.htm", programDir() + "/readme.htm"));
    TF_Rjbz w;
    w.show();
    const QString text = Page(w)->toPlainText();
    for (const char* must : {"admin", "F1", "F2", "F5", "Esc", "帐套", "备份", "每日一贴"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(must))) << must;
    EXPECT_FALSE(text.contains("找不到帮助文件"));
}

namespace {

// The texts of the page, each run of one format on its first line, whose ink stands out from
// the ground behind it by less than 4.5:1 (3:1 for a heading), as the page is scrolled
// through and grabbed: each as "text ratio".
QStringList FaintPageTexts(QTextBrowser* page) {
    QStringList faint;
    QTextDocument* doc = page->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    QScrollBar* bar = page->verticalScrollBar();
    const QRect view = page->viewport()->rect();
    // Holds the position in the document of each run already measured. The grabs overlap, so the
    // same run shows up in more than one of them.
    QSet<int> seen;
    // Moves on by half a view, so a line cut by the edge in one grab shows whole in the next. The
    // bar stops at its maximum: with a view of 600 and a maximum of 700 the grabs are at 0, 300,
    // 600 and 700, though top has reached 900.
    for (int top = 0;; top += view.height() / 2) {
        bar->setValue(top);
        QApplication::processEvents();
        const QImage image = page->viewport()->grab().toImage();
        // Read back from the bars, not taken from top, because the last step may have been cut
        // short.
        const QPointF scrolled(page->horizontalScrollBar()->value(), bar->value());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QPointF at = layout->blockBoundingRect(block).topLeft() - scrolled;
            const QTextLayout* lines = block.layout();
            const double least = block.blockFormat().headingLevel() > 0 ? 3 : 4.5;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (seen.contains(f.position()) || f.text().trimmed().isEmpty()) continue;
                // Positions of fragments count from the start of the document, those of a text
                // layout from the start of its block.
                const int start = f.position() - block.position();
                const int end = start + f.length();
                const QTextLine line = lines->lineForTextPosition(start);
                if (!line.isValid()) continue;
                // A run may go on into the next line, and only its part on the first line is
                // measured. If the line holds characters 0 to 39 and the run covers 10 to 59, the
                // end at 60 lies beyond the line, so the right edge is where the line's text ends.
                const qreal right = end <= line.textStart() + line.textLength()
                                        ? line.cursorToX(end)
                                        : line.x() + line.naturalTextWidth();
                // toAlignedRect rounds outwards to whole pixels, so no ink at the edges is cut
                // off.
                const QRect rect = QRectF(at.x() + line.cursorToX(start), at.y() + line.y(),
                                          right - line.cursorToX(start), line.height())
                                       .toAlignedRect();
                if (!view.contains(rect)) continue;  // read where it shows whole
                // Marked only now, once the run has shown whole; one that was cut by the edge is
                // tried again in the next grab.
                seen.insert(f.position());
                const QImage part = image.copy(rect);
                // The ground is taken from this same piece of the picture, so text on a coloured
                // area is measured against that area and not against the page.
                const double ratio =
                    test::StrongestContrast(part, part.rect(), test::Background(part));
                if (ratio < least)
                    faint << QStringLiteral("\"%1\" %2")
                                 .arg(f.text().left(20), QString::number(ratio, 'f', 2));
            }
        }
        // Compares the real position and not top. A page that fits into the view has a maximum of
        // 0 and ends after one grab.
        if (bar->value() >= bar->maximum()) break;
    }
    return faint;
}

}  // namespace

// Every text of the help page reads in every look, 4.5:1 against the ground behind it and 3:1
// for headings: a page that takes its ground and colours from the look, in every look; the
// page shipped, which gives its own ground with its colours, in the representative looks.
TEST_F(HelpTest, EveryTextOfThePageReadsInEveryLook) {
    const QString plain = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head><body><h1>帮助页面</h1><h2>常用按键</h2>"
        "<p>按F1键打开帮助。</p><p><a href=\"#top\">返回目录</a></p></body></html>");
    const QString target = programDir() + "/readme.htm";
    const test::Looks looks;
    for (const QString& look : test::Looks::all()) {
        ASSERT_TRUE(looks.use(look)) << look.toStdString();
        for (const bool shipped : {true, false}) {
            if (shipped && !test::Looks::representative().contains(look)) continue;
            SCOPED_TRACE((look.isEmpty() ? QStringLiteral("no skin") : look).toStdString() +
                         (shipped ? ", the page shipped" : ", a page without colours"));
            // QFile::copy does not overwrite, so the page of the previous round has to go first.
            // In the first round there is nothing to remove.
            QFile::remove(target);
            if (shipped) {
                ASSERT_TRUE(QFile::copy(ResourcesDir() + "/readme.htm", target));
            } else {
                // The file is closed, and so written out, when this block ends, before the window
                // below reads it.
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(plain.toUtf8());
            }
            TF_Rjbz w;
            w.resize(800, 600);
            w.show();
            QApplication::processEvents();
            // The text shown for a missing page could read well too, and the check below would
            // then pass without having seen the page.
            ASSERT_FALSE(Page(w)->toPlainText().contains("找不到帮助文件"));
            // Compared with an empty list, not by its size, so a failure prints the faint texts
            // with their ratios.
            EXPECT_EQ(FaintPageTexts(Page(w)), QStringList{});
        }
    }
}

TEST_F(HelpTest, ButtonsOpenTheirPagesAndWindows) {
    QList<QUrl> opened;
    TF_Rjbz::SetUrlOpener([&](const QUrl& url) { opened << url; });
    QStringList modals;
    // Notes the window and returns at once, so the buttons can be clicked in a row without a modal
    // window holding up the test.
    SetModalHandler([&](QDialog* d) {
        modals << d->objectName();
        return int(QDialog::Rejected);
    });
    TF_Rjbz w;
    w.show();
    auto* tabs = child<QTabWidget>(&w, "pcHelp");

    Click(&w, "btnHelp");
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsHelp");
    EXPECT_TRUE(
        child<QTextBrowser>(&w, "wbHelp")->toHtml().contains(TF_Rjbz::HelpUrl().toString()));
    Click(&w, "btnFeedback");
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsFeedback");
    Click(&w, "btnSupport");
    // Exactly one address in the list: the help and feedback buttons clicked before changed the
    // tab without opening anything outside.
    EXPECT_EQ(opened, QList<QUrl>{TF_Rjbz::SupportUrl()});
    Click(&w, "btnMryt");
    Click(&w, "btnAbout");
    EXPECT_EQ(modals, (QStringList{"F_Mryt", "F_About"}));

    // The guide's button shows once the guide can be opened.
    auto* guide = child<QPushButton>(&w, "btnGuide");
    // isVisibleTo asks about the button's own state under the window, not whether it is on screen
    // at the moment.
    EXPECT_FALSE(guide->isVisibleTo(&w));
    int guides = 0;
    TF_Rjbz::SetGuideOpener([&] { ++guides; });
    // A second window, made after the opener was set, is the one expected to show the button; the
    // first was shown without an opener.
    TF_Rjbz w2;
    w2.show();
    EXPECT_TRUE(child<QPushButton>(&w2, "btnGuide")->isVisible());
    Click(&w2, "btnGuide");
    EXPECT_EQ(guides, 1);

    // A second showing starts again on the help page alone.
    w.hide();
    // Tabs opened in the first showing must not still be there in the next.
    w.show();
    EXPECT_EQ(tabs->currentWidget()->objectName(), "tsOnline");
    EXPECT_FALSE(tabs->isTabVisible(1));
}

TEST_F(SmallWindowsTest, AboutBoxClosesOnAClickOrEsc) {
    TF_About w;
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    w.show();
    // The event is sent straight to the window and needs the point both in the window's own
    // coordinates and in those of the screen.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    EXPECT_FALSE(w.isVisible());
    w.show();
    Key(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
