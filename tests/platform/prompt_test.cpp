/*
 * Checks message boxes and modal windows without an operator, by putting handlers in the place of
 * the waiting dialog. ScriptedPrompts hands out queued answers and records the calls, which is
 * enough to check titles, kinds and rows. Where the real window matters, the prompt handler is
 * cleared so that the box is built and reaches the modal handler, which inspects it or sends it a
 * key. Both handlers outlive the call that sets them, so such tests put the failing ones back
 * afterwards.
 */
#include "prompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "modal.h"
#include "prompts.h"

using namespace jxc;

TEST(Prompt, TitlesAndKindsFollowTheConventions) {
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    // Two answers serve three calls: Info asks nothing and takes none, so Ask gets Yes and
    // AskYesNoCancel gets Cancel.
    prompts.answer(PromptAnswer::Cancel);
    Prompt::Info("保存成功！");
    EXPECT_TRUE(Prompt::Ask("是否要退出系统？"));
    EXPECT_EQ(Prompt::AskYesNoCancel("当前单据还未保存，是否保存？"), PromptAnswer::Cancel);
    ASSERT_EQ(prompts.calls().size(), 3);
    EXPECT_EQ(prompts.calls()[0].title, "系统提示");
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Info);
    EXPECT_EQ(prompts.calls()[1].title, "信息提醒");
    EXPECT_EQ(prompts.calls()[1].kind, PromptKind::YesNo);
    EXPECT_EQ(prompts.calls()[2].kind, PromptKind::YesNoCancel);
}

TEST(Prompt, NoAnswerMeansNo) {
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    EXPECT_FALSE(Prompt::Ask("确定要删除吗？"));
}

TEST(Modal, HandlerSeesTheDialogAndGivesItsResult) {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("edName");
    SetModalHandler([](QDialog* d) {
        d->findChild<QLineEdit*>("edName")->setText("typed");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ShowModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "typed");
    SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_EQ(ShowModal(&dialog), QDialog::Rejected);
}

namespace {

// Back to the handlers of every test: an unscripted box or modal window fails.
void RestoreTestHandlers() {
    // ADD_FAILURE marks the test as failed but does not stop it, so each handler still returns a
    // refusal and the calling code can run on.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    Prompt::SetHandler([](const PromptCall& call) {
        ADD_FAILURE() << "unscripted message box: " << call.text.toStdString();
        return PromptAnswer::Cancel;
    });
}

// Shows the real box of a question (through the modal hook), presses Enter in it and
// returns the answer and the default button's text.
PromptAnswer EnterOn(std::function<PromptAnswer()> ask, QString* defaultText) {
    // With no prompt handler the question builds its real box, which then arrives at the modal
    // handler below.
    Prompt::SetHandler({});
    SetModalHandler([defaultText](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        EXPECT_NE(box, nullptr);
        if (!box) return int(QDialog::Rejected);
        *defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->show();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        // Enter has already closed the box through its default button, so the result holds the
        // code of that button.
        return box->result();
    });
    const PromptAnswer answer = ask();
    RestoreTestHandlers();
    return answer;
}

}  // namespace

// Enter never destroys data: a destructive question defaults to No, an ordinary one to Yes.
TEST(Prompt, EnterOnADestructiveQuestionAnswersNo) {
    QString shown;
    EXPECT_EQ(EnterOn(
                  [] {
                      // AskDestructive gives a bool, turned back into an answer so that both
                      // questions go through EnterOn alike.
                      return Prompt::AskDestructive("您确定要删除该商品信息吗！")
                                 ? PromptAnswer::Yes
                                 : PromptAnswer::No;
                  },
                  &shown),
              PromptAnswer::No);
    // The button text includes the & that marks its shortcut key.
    EXPECT_EQ(shown, "否(&N)");
    EXPECT_EQ(
        EnterOn(
            [] { return Prompt::Ask("是否要退出系统？") ? PromptAnswer::Yes : PromptAnswer::No; },
            &shown),
        PromptAnswer::Yes);
    EXPECT_EQ(shown, "是(&Y)");

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    // Only the default differs: an explicit Yes still confirms.
    EXPECT_TRUE(Prompt::AskDestructive("您确定要删除当前类别吗?"));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::YesNoDestructive);
    EXPECT_EQ(prompts.calls()[0].title, "信息提醒");
}

// A table of results opens wide enough for its longest cell.
TEST(Prompt, InfoTableIsWideEnoughForItsRows) {
    const QString reason = "导入失败,商品名称已经存在,请修改后重新导入该行记录!";
    const QList<QStringList> rows = {{"[10000001]尿素", "导入成功"},
                                     {"[10000002]复合肥料（硫酸钾型）", reason}};
    {
        // The block ends the scripted prompts before the real table is opened further down.
        test::ScriptedPrompts prompts;
        Prompt::InfoTable("导入完毕", {"商品编号", "导入状态"}, rows);
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Info);
        EXPECT_EQ(prompts.calls()[0].title, "系统提示");
        EXPECT_EQ(prompts.calls()[0].rows, rows);
    }
    Prompt::SetHandler({});
    // The checks sit inside the handler; without this flag the test would pass if no window ever
    // opened.
    bool seen = false;
    SetModalHandler([&](QDialog* d) {
        seen = true;
        d->show();
        // Column and viewport widths are settled only once the window is shown and its pending
        // events have run.
        QApplication::processEvents();
        auto* table = d->findChild<QTableWidget*>("gridResults");
        EXPECT_NE(table, nullptr);
        // ASSERT_NE cannot be used in a lambda that returns int, so a missing table is reported
        // above and left here.
        if (!table) return int(QDialog::Rejected);
        EXPECT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(1, 1)->text(), reason);
        // Every column is as wide as its text and all of them fit the view.
        int total = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            for (int r = 0; r < table->rowCount(); ++r)
                EXPECT_GE(table->columnWidth(c),
                          table->fontMetrics().horizontalAdvance(table->item(r, c)->text()));
            total += table->columnWidth(c);
        }
        // A larger total would make the list scroll sideways and hide part of the reason.
        EXPECT_LE(total, table->viewport()->width());
        EXPECT_GT(d->width(), d->height());
        return int(QDialog::Accepted);
    });
    Prompt::InfoTable("导入完毕", {"商品编号", "导入状态"}, rows);
    EXPECT_TRUE(seen);
    // The handler refers to locals of this test, so it must be replaced before they go out of
    // scope.
    RestoreTestHandlers();
}
