#include "modal.h"
#include "prompt.h"
#include "prompts.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace jxc;

TEST(Prompt, TitlesAndKindsFollowTheConventions) {
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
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
