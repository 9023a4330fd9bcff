// The branch windows at their first showing and through their controls: the code fields'
// refused characters, saving, the export with its default folder, its refusals and the
// window without a branch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "books.h"
#include "datamodule.h"
#include "fdexport.h"
#include "fdsz.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "prompts.h"

using namespace jxc;
using test::child;

namespace {

// Drives the branch settings window and the export window through their own controls and checks
// the prompts, the table and the files that result. Prompts are answered by `ScriptedPrompts`,
// whose answer has to be queued before the action that raises the prompt, and the folder dialog is
// replaced through the static `folderDoor`. The windows are hidden and shown again within a test,
// so later steps also check what a new showing resets. The exports here run on the real clock and,
// by default, write into the program folder.
class BranchWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        // The logic refuses saving and exporting to role 100002, so the windows are used under
        // this one.
        curRoleSn = QStringLiteral("100001");
    }
    void TearDown() override {
        // The hook is static and outlives the test, while the functions put into it capture local
        // variables by reference.
        TF_FdExport::folderDoor = nullptr;
        test::AccountSetTest::TearDown();
    }
    // Sends one key press per character, so that the field's own filter sees each of them as it
    // would from a keyboard; `setText` would not go through key handling. `sendEvent` delivers at
    // once and does not take ownership, so the event can live on the stack.
    static void typeText(QWidget* w, const QString& text) {
        w->setFocus();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
    // Only workbooks are listed, since the program folder can hold other files.
    static QStringList workbooks(const QString& folder) {
        return QDir(folder).entryList({"*.xls"}, QDir::Files);
    }
};

}  // namespace

TEST_F(BranchWindowTest, SettingsShowTheBranchAndSaveIt) {
    TF_Fdsz w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "分店名设置");
    EXPECT_EQ(w.tfdsn->text(), "100001");
    EXPECT_EQ(w.tfdname->text(), "Tarvex旗舰店");

    // Codes 33 to 47, "?" and "@" are refused as typed; the code takes 8 characters.
    w.tfdsn->clear();
    // Dropping "!", "/", "?", "@" and "-" leaves 2001A9876543, and the limit of 8 cuts that to
    // 2001A987.
    typeText(w.tfdsn, "20!0/1?@-A9876543");
    EXPECT_EQ(w.tfdsn->text(), "2001A987");
    w.tfdname->clear();
    // "#" is code 35 and falls in the refused range, while the Chinese characters pass.
    typeText(w.tfdname, "东门#店");
    EXPECT_EQ(w.tfdname->text(), "东门店");

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnOk");
    EXPECT_EQ(prompts.texts(), QStringList{"保存成功！"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(test::rowOf("select fd_sn,fd_name from jxc_fd"), (QStringList{"2001A987", "东门店"}));

    // An empty name is refused and the window stays.
    w.show();
    QApplication::processEvents();
    w.tfdname->clear();
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnOk");
    // The texts accumulate over the whole test, so the newest one is taken.
    EXPECT_EQ(prompts.texts().last(), "分店名称不能为空，请重新输入！");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("jxc_fd"), 1);
}

TEST_F(BranchWindowTest, ExportShowsTheBranchAndWritesIntoTheProgramFolder) {
    ExecSql("update jxc_fd set fd_dcrq='2024-01-05'");
    TF_FdExport w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "数据导出(分店编号:100001分店名称:Tarvex旗舰店)");
    EXPECT_EQ(w.lLast->text(), "2024-01-05");
    EXPECT_EQ(w.date1->date(), QDate::currentDate());
    EXPECT_EQ(w.date2->date(), QDate::currentDate());
    // Compared as `QDir`, so another spelling of the same folder still matches.
    EXPECT_EQ(QDir(w.tpath->text()), QDir(programDir()));
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_TRUE(w.btnOk->isEnabled());

    // "浏览" takes the folder chosen; cancelling keeps the path.
    QTemporaryDir chosen;
    // The dialog must open at the path currently shown, and an empty result stands for cancelling.
    TF_FdExport::folderDoor = [&](QWidget*, const QString& start) {
        EXPECT_EQ(QDir(start), QDir(programDir()));
        return QString();
    };
    test::click(&w, "btnBrowse");
    EXPECT_EQ(QDir(w.tpath->text()), QDir(programDir()));
    TF_FdExport::folderDoor = [&](QWidget*, const QString&) { return chosen.path(); };
    test::click(&w, "btnBrowse");
    EXPECT_EQ(QDir(w.tpath->text()), QDir(chosen.path()));

    test::ScriptedPrompts prompts;
    w.tpath->setText("  ");
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnOk");
    EXPECT_EQ(prompts.texts(), QStringList{"导出路径不能为空，请重新输入！"});
    EXPECT_TRUE(w.isVisible());

    // The default folder: the program folder itself.
    w.hide();
    // Showing the window again replaces the blank path with the default folder, which the next
    // export relies on.
    w.show();
    QApplication::processEvents();
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnOk");
    EXPECT_EQ(prompts.texts().last(), "备份完成！");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    const QStringList written = workbooks(programDir());
    // Exactly one workbook, so the program folder must hold none when the test starts.
    ASSERT_EQ(written.size(), 1);
    // The rest of the name carries the real time and can't be known here.
    EXPECT_TRUE(written.first().startsWith("系统数据库")) << written.first().toStdString();
    EXPECT_EQ(GetFirstValue("select fd_dcrq from jxc_fd"),
              QDate::currentDate().toString("yyyy-MM-dd"));

    // A folder that does not exist: the error is shown, the window stays, no file, the
    // date as it was.
    ExecSql("update jxc_fd set fd_dcrq='2024-01-05'");
    w.show();
    QApplication::processEvents();
    // Set after showing, since showing would put the default folder back.
    w.tpath->setText(QDir(chosen.path()).filePath("missing"));
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnOk");
    // The three prompts are the refused blank path, the finished export and this error.
    ASSERT_EQ(prompts.calls().size(), 3);
    EXPECT_EQ(prompts.calls().last().kind, PromptKind::Error);
    EXPECT_TRUE(w.isVisible());
    // The bar stood at 100 after the successful export and must be back at the start.
    EXPECT_EQ(w.ProgressBar1->value(), 0);
    EXPECT_TRUE(workbooks(chosen.path()).isEmpty());
    EXPECT_EQ(GetFirstValue("select fd_dcrq from jxc_fd"), "2024-01-05");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BranchWindowTest, ExportWithoutABranchOffersNothing) {
    ExecSql("delete from jxc_fd");
    TF_FdExport w;
    test::ScriptedPrompts prompts;
    // The refusal is raised by showing the window, not by a click, so its answer is queued before
    // `show`.
    prompts.answer(PromptAnswer::Ok);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(prompts.texts(), QStringList{"分店信息不存在，不能导出！"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.btnOk->isEnabled());
    EXPECT_FALSE(w.btnBrowse->isEnabled());
    // The default folder is not filled in either when there is no branch to export.
    EXPECT_TRUE(w.tpath->text().isEmpty());
    EXPECT_TRUE(workbooks(programDir()).isEmpty());
}
