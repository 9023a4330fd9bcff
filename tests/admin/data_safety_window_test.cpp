// The backup, account-set, clearing and settlement windows at their first showing, and the
// answers that must leave the books alone: No to a restore, No to a clearing, a failed
// backup before a clearing, F6 pressed on the wrong panel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "backup_logic.h"
#include "backup_window.h"
#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "longstep.h"
#include "nzjs.h"
#include "prompts.h"
#include "sjql.h"
#include "year_bills_seed.h"
#include "ztgl.h"
#include "ztgl_logic.h"

using namespace jxc;
using test::child;

namespace {

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

class DataSafetyWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        test::LogInAsAdministrator();
        test::SeedYearGoods();
        test::SeedBillsOn(QDate(2025, 3, 1), 1);
        ASSERT_TRUE(folder_.isValid());
    }
    template <class W>
    void inWindow(W& w, const std::function<void()>& act) {
        w.show();
        QApplication::processEvents();
        act();
        if (w.isVisible()) w.reject();
    }
    QTemporaryDir folder_;
};

TEST_F(DataSafetyWindowTest, BackupWindowShowsTheStoredSettingsAndKeepsTheSetOnNo) {
    ExecSql("insert into jxc_backup (back_auto,back_sj,back_path,back_exit) values (1,6,?,0)",
            {folder_.path()});
    TF_Backup w;
    test::ScriptedPrompts prompts;
    inWindow(w, [&] {
        EXPECT_EQ(w.pages->currentIndex(), 0);
        EXPECT_EQ(w.tpath->text(), folder_.path());
        EXPECT_TRUE(w.cbAuto->isChecked());
        EXPECT_TRUE(w.seHours->isEnabled());
        EXPECT_EQ(w.seHours->value(), 6);
        EXPECT_FALSE(w.cbExit->isChecked());
        EXPECT_FALSE(w.pnlHelp->isVisible());
        w.cbAuto->setChecked(false);
        EXPECT_FALSE(w.seHours->isEnabled());

        // A backup now, reported after the copy.
        prompts.answer(PromptAnswer::Ok);
        pressKey(&w, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().last(), "备份完成！");
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 1);

        // The restore page: a good file, then No to the question: nothing changes.
        const QString file = QDir(folder_.path()).entryInfoList(QDir::Files).first().filePath();
        w.pages->setCurrentIndex(1);
        EXPECT_TRUE(w.tfile->text().isEmpty());
        w.tfile->setText(file);
        test::SeedBillsOn(QDate(2025, 3, 2), 2);
        const auto before = test::dumpDatabase();
        prompts.answer(PromptAnswer::No);
        pressKey(&w, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().last(), "恢复数据将覆盖当前帐套的全部数据，确定要恢复吗？");
        EXPECT_EQ(test::dumpDatabase(), before);
        EXPECT_TRUE(QDir(programDir()).entryList({"系统数据库*"}).isEmpty());

        // Esc hides the explanation first, then closes.
        child<QPushButton>(&w, "imgHelp")->click();
        EXPECT_TRUE(w.pnlHelp->isVisible());
        pressKey(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.pnlHelp->isVisible());
        EXPECT_TRUE(w.isVisible());
        pressKey(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_BOOKS_BALANCED();
}

TEST_F(DataSafetyWindowTest, ClearingWindowOpensOnTheChoiceAndF6ActsOnlyOnTheModes) {
    TF_Sjql w;
    test::ScriptedPrompts prompts;
    bool guideShown = false;
    TF_Sjql::guideDoor = [&guideShown] { guideShown = true; };
    const auto before = test::dumpDatabase();
    inWindow(w, [&] {
        EXPECT_EQ(w.panels->currentIndex(), 0);
        EXPECT_TRUE(w.rbGuide->isChecked());
        EXPECT_TRUE(w.rbMode[0]->isChecked());
        EXPECT_EQ(w.date1->date(), QDate::currentDate());
        EXPECT_EQ(w.date2->date(), QDate::currentDate());
        EXPECT_FALSE(w.date1->isEnabled());
        pressKey(&w, Qt::Key_F6);  // the modes are not shown: nothing asked, nothing cleared
        EXPECT_TRUE(prompts.calls().isEmpty());
        w.rbManual->setChecked(true);
        pressKey(&w, Qt::Key_F5);
        EXPECT_EQ(w.panels->currentIndex(), 1);
        w.rbMode[3]->setChecked(true);
        EXPECT_TRUE(w.date1->isEnabled());
        // No backup, then No to the clearing: the window closes, nothing cleared.
        prompts.answer(PromptAnswer::No);
        prompts.answer(PromptAnswer::No);
        pressKey(&w, Qt::Key_F6);
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"系统初始化之前建议先备份数据库，现在是否备份数据库？",
                               "是否要删除指定时间的营业数据？"}));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(test::dumpDatabase(), before);
    EXPECT_FALSE(guideShown);

    // The guide option hides the window, shows the guide and closes.
    inWindow(w, [&] {
        pressKey(&w, Qt::Key_F5);
        EXPECT_TRUE(guideShown);
        EXPECT_FALSE(w.isVisible());
    });
    TF_Sjql::guideDoor = nullptr;
    EXPECT_BOOKS_BALANCED();
}

TEST_F(DataSafetyWindowTest, AFailedBackupStopsTheClearing) {
    TF_Sjql w;
    test::ScriptedPrompts prompts;
    // The backup's file names of the next seconds are taken: the copy fails.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 30; ++s)
        QFile(QDir(programDir())
                  .filePath(QStringLiteral("系统数据库") +
                            now.addSecs(s).toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) +
                            QStringLiteral(".Dat")))
            .open(QIODevice::WriteOnly);
    const auto before = test::dumpDatabase();
    inWindow(w, [&] {
        w.rbManual->setChecked(true);
        pressKey(&w, Qt::Key_F5);
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        pressKey(&w, Qt::Key_F6);
        ASSERT_EQ(prompts.calls().size(), 2);
        EXPECT_EQ(prompts.calls().last().kind, PromptKind::Error);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(test::dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(DataSafetyWindowTest, SettlementWindowOpensOnTheCurrentYear) {
    TF_Nzjs w;
    test::ScriptedPrompts prompts;
    const int year = QDate::currentDate().year();
    inWindow(w, [&] {
        EXPECT_EQ(w.seYear->value(), year);
        EXPECT_EQ(w.seYear->minimum(), 2000);
        EXPECT_EQ(w.seYear->maximum(), year);
        EXPECT_EQ(w.lPeriod->text(),
                  QString::number(year) + "-01-01至" + QString::number(year) + "-12-31");
        w.seYear->setValue(2025);
        EXPECT_EQ(w.lPeriod->text(), "2025-01-01至2025-12-31");
        EXPECT_EQ(w.cxGrid1->rowCount(), 0);
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        pressKey(&w, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().last(), "结算完成！");
        EXPECT_EQ(w.cxGrid1->rowCount(), 1);
        EXPECT_EQ(w.cxGrid1->value(0, "nj_year").toString(), "2025");
    });
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(DataSafetyWindowTest, AccountSetWindowAndItsDialogsAtTheirFirstShowing) {
    TF_Ztgl w;
    test::ScriptedPrompts prompts;
    inWindow(w, [&] {
        ASSERT_EQ(w.cxGrid1->rowCount(), 1);
        EXPECT_EQ(w.currentSn(), "100001");
        EXPECT_EQ(w.cxGrid1->footerText(w.cxGrid1->columnOf("zt_sn")), "合计:");
        // The two flags show as the program's other flag columns: whole numbers, set right.
        for (const char* flag : {"zt_default", "zt_forbid"}) {
            const QAbstractItemModel* m = w.cxGrid1->view()->model();
            const int align =
                m->data(m->index(0, w.cxGrid1->columnOf(flag)), Qt::TextAlignmentRole).toInt();
            EXPECT_TRUE(align & Qt::AlignRight) << flag;
        }
        EXPECT_EQ(test::ShownColumn(w.cxGrid1, "zt_default"), QStringList{"1"});
        EXPECT_EQ(test::ShownColumn(w.cxGrid1, "zt_forbid"), QStringList{"0"});
        // The open set cannot be deleted: the refusal comes before any question.
        prompts.answer(PromptAnswer::Ok);
        child<QPushButton>(&w, "btnDel")->click();
        EXPECT_EQ(prompts.texts().last(), "默认帐套不能删除！");
    });
    EXPECT_FALSE(F_DataModule->ADOConnZT().isOpen());  // closed with the window
    ConnectZtDatabase();
    TF_Ztgl_Modi modi;
    modi.sn = "100001";
    inWindow(modi, [&] {
        EXPECT_EQ(modi.tname->text(), "系统默认帐套");
        EXPECT_FALSE(modi.tname->isEnabled());
        EXPECT_FALSE(modi.rbForbid->isEnabled());
        EXPECT_TRUE(modi.rbDefault->isChecked());
    });
    TF_Ztgl_Add add;
    inWindow(add, [&] {
        EXPECT_TRUE(add.tname->text().isEmpty());
        EXPECT_FALSE(add.rbDefault->isChecked());
        EXPECT_FALSE(add.rbForbid->isChecked());
        add.tname->setText("分店");
        add.rbForbid->setChecked(true);
        pressKey(&add, Qt::Key_F5);
        EXPECT_FALSE(add.isVisible());
    });
    EXPECT_TRUE(QFileInfo::exists(DataFilePath("jxc_100002.mdb")));
    EXPECT_EQ(GetZtFirstValue("select zt_name||zt_forbid from jxc_xtzt where zt_sn='100002'"),
              "分店1");
    CloseZtDatabase();
    EXPECT_BOOKS_BALANCED();
}

// Grids opened and closed before and after an account-set switch hold results of a
// connection that is gone; every clearing mode, a restore and a settlement must still
// empty them without reaching the closed connection, all in one run.
TEST_F(DataSafetyWindowTest, ClearingRestoreAndSettlementAfterAnAccountSetSwitch) {
    test::ScriptedPrompts prompts;
    TF_Nzjs settlement;
    TF_Ztgl sets;
    inWindow(settlement, [] {});
    inWindow(sets, [] {});

    // A second set, then the operator moves into it.
    ConnectZtDatabase();
    QString sn;
    ASSERT_EQ(CreateAccountSet({"分店", "", false, false}, &sn), "");
    const QString dbName = GetZtFirstValue("select zt_dbname from jxc_xtzt where zt_sn=?", {sn});
    CloseZtDatabase();
    ConnectDatabase(dbName);
    curDbName = dbName;
    curZtName = "分店";
    inWindow(settlement, [] {});
    inWindow(sets, [] {});

    struct Case {
        int mode;  // the radio button of the clearing
        const char* table;
        int left;  // its rows after the clearing
    };
    const Case cases[] = {
        {0, "jxc_jhd", 0}, {1, "jxc_jhd", 0}, {2, "jxc_admin", 1}, {3, "jxc_jhd", 0}};
    TF_Sjql clearing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        test::SeedBillsOn(QDate::currentDate(), 10 + c.mode);
        inWindow(settlement, [] {});
        inWindow(clearing, [&] {
            clearing.rbManual->setChecked(true);
            pressKey(&clearing, Qt::Key_F5);
            clearing.rbMode[c.mode]->setChecked(true);
            prompts.answer(PromptAnswer::No);   // no backup
            prompts.answer(PromptAnswer::Yes);  // clear
            prompts.answer(PromptAnswer::Ok);
            pressKey(&clearing, Qt::Key_F6);
            EXPECT_EQ(prompts.texts().last(), "删除完成！");
        });
        EXPECT_EQ(count(c.table), c.left);
        if (c.mode == 2) test::SeedYearGoods();  // every table was recreated
    }

    // A restore of a backup taken with bills in it brings them back.
    test::SeedBillsOn(QDate(2025, 3, 1), 30);
    TF_Backup backup;
    inWindow(backup, [&] {
        backup.tpath->setText(folder_.path());
        prompts.answer(PromptAnswer::Ok);
        pressKey(&backup, Qt::Key_F5);
        ASSERT_EQ(prompts.texts().last(), "备份完成！");
        ExecSql("delete from jxc_jhd");
        inWindow(settlement, [] {});
        backup.pages->setCurrentIndex(1);
        backup.tfile->setText(QDir(folder_.path()).entryInfoList(QDir::Files).first().filePath());
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        pressKey(&backup, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().last(), "恢复完成！");
    });
    EXPECT_EQ(count("jxc_jhd"), 1);

    // The settlement of that year, with its grid open, deletes the bills again.
    inWindow(settlement, [&] {
        settlement.seYear->setValue(2025);
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        pressKey(&settlement, Qt::Key_F5);
        EXPECT_EQ(prompts.texts().last(), "结算完成！");
        EXPECT_EQ(settlement.cxGrid1->rowCount(), 1);
    });
    EXPECT_EQ(count("jxc_jhd"), 0);

    // Back into the first set, whose grids closed with the second set's connection.
    ConnectDatabase("jxc.mdb");
    test::LogInAsAdministrator();
    inWindow(clearing, [&] {
        clearing.rbManual->setChecked(true);
        pressKey(&clearing, Qt::Key_F5);
        prompts.answer(PromptAnswer::No);
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        pressKey(&clearing, Qt::Key_F6);
        EXPECT_EQ(prompts.texts().last(), "删除完成！");
    });
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_BOOKS_BALANCED();
}

// While a backup, a restore, a clearing or a settlement runs, the window keeps painting and
// its bar keeps moving, keys and clicks are dropped (no second operation starts), and the
// outcome is reported as before. Each step is slowed down on its worker.
TEST_F(DataSafetyWindowTest, LongStepsKeepTheWindowPaintingAndStartNoSecondOperation) {
    // Counts the paint events a widget gets while a step runs.
    class PaintCounter : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && LongStepRunning()) ++paints;
            return false;
        }
    };
    const auto clickWithMouse = [](QWidget* w) {
        const QPointF at = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    };
    QAtomicInt steps = 0;
    LongStepHook::beforeStep = [&steps] {
        steps.fetchAndAddOrdered(1);
        QThread::msleep(600);
    };
    test::ScriptedPrompts prompts;
    TF_Backup backup;
    TF_Sjql clearing;
    TF_Nzjs settlement;
    // A second account set, backed up and restored from the account-set list's dialogs.
    ConnectZtDatabase();
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100002.mdb")));
    ExecOn(F_DataModule->ADOConnZT(),
           "insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname) "
           "values ('100002','分店',0,0,'','jxc_100002.mdb')");
    TF_Ztgl_BackUp setBackup;
    TF_Ztgl_Restore setRestore;
    setBackup.sn = setRestore.sn = "100002";

    struct Case {
        const char* name;
        QDialog* window;
        std::function<QProgressBar*()> bar;
        std::function<void()> prepare;  // on the shown window
        int key;
        const char* button;  // the button the key stands for
        QList<PromptAnswer> answers;
        int steps;  // the long steps of the operation
        const char* outcome;
    };
    const QList<Case> cases = {
        {"backup",
         &backup,
         [&] { return backup.pbBackup; },
         [&] { backup.tpath->setText(folder_.path()); },
         Qt::Key_F5,
         "btnOK",
         {PromptAnswer::Ok},
         1,
         "备份完成！"},
        // The file's check before the question (the restore finds it unchanged and does not
        // read it again), then the safety copy, the copy beside the open set and its move
        // into place.
        {"restore",
         &backup,
         [&] { return backup.pbRestore; },
         [&] {
             backup.pages->setCurrentIndex(1);
             backup.tfile->setText(
                 QDir(folder_.path()).entryInfoList(QDir::Files).first().filePath());
         },
         Qt::Key_F5,
         "btnOK",
         {PromptAnswer::Yes, PromptAnswer::Ok},
         4,
         "恢复完成！"},
        {"account-set backup",
         &setBackup,
         [&] { return setBackup.pbCopy; },
         [&] { setBackup.tpath->setText(folder_.path()); },
         Qt::Key_F5,
         "btnOK",
         {PromptAnswer::Ok},
         1,
         "备份完成！"},
        // The check before the question, the safety copy, the copy and its move into place.
        {"account-set restore",
         &setRestore,
         [&] { return setRestore.pbCopy; },
         [&] {
             setRestore.tpath->setText(
                 QDir(folder_.path()).entryInfoList({"分店*"}, QDir::Files).first().filePath());
         },
         Qt::Key_F5,
         "btnOK",
         {PromptAnswer::Yes, PromptAnswer::Ok},
         4,
         "恢复完成！"},
        {"clearing",
         &clearing,
         [&] { return clearing.pbProgress; },
         [&] {
             clearing.rbManual->setChecked(true);
             pressKey(&clearing, Qt::Key_F5);
             clearing.rbMode[3]->setChecked(true);
             clearing.date1->setDate(QDate(2025, 1, 1));
         },
         Qt::Key_F6,
         "btnOK2",
         {PromptAnswer::No, PromptAnswer::Yes, PromptAnswer::Ok},
         1,
         "删除完成！"},
        {"settlement",
         &settlement,
         [&] { return settlement.pbProgress; },
         [&] { settlement.seYear->setValue(2025); },
         Qt::Key_F5,
         "btnOK",
         {PromptAnswer::Yes, PromptAnswer::Ok},
         1,
         "结算完成！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SeedBillsOn(QDate(2025, 4, 1), 40 + steps.loadRelaxed());
        c.window->show();
        QApplication::processEvents();
        c.prepare();
        QProgressBar* bar = c.bar();
        PaintCounter painted;
        bar->installEventFilter(&painted);
        QSet<int> values;
        const auto watch = QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
            if (LongStepRunning()) values.insert(v);
        });
        bool runningSeen = false;
        qsizetype askedDuring = -1;
        // Halfway into the first step: the same key and a click on the buttons again.
        QTimer::singleShot(300, [&] {
            runningSeen = LongStepRunning();
            const qsizetype asked = prompts.calls().size();
            pressKey(c.window, c.key);
            clickWithMouse(child<QPushButton>(c.window, c.button));
            askedDuring = prompts.calls().size() - asked;
        });
        for (PromptAnswer a : c.answers) prompts.answer(a);
        const int before = steps.loadRelaxed();
        pressKey(c.window, c.key);
        QObject::disconnect(watch);
        bar->removeEventFilter(&painted);

        EXPECT_TRUE(runningSeen);
        EXPECT_EQ(askedDuring, 0);
        EXPECT_EQ(steps.loadRelaxed() - before, c.steps);
        EXPECT_GT(painted.paints, 0);
        EXPECT_GE(values.size(), 3);
        EXPECT_EQ(prompts.texts().last(), c.outcome);
        EXPECT_FALSE(LongStepRunning());
        if (c.window->isVisible()) c.window->reject();
    }
    LongStepHook::beforeStep = nullptr;
    CloseZtDatabase();
    EXPECT_EQ(count("jxc_jhd", "j_jhrq like '2025%'"), 0);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
