#include "application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include "program_look.h"
#include "qt_print.h"

using namespace jxc;

// Qt's own texts speak Chinese once the translations are installed: the standard
// buttons of dialogs (and so the file, print and message dialogs).
TEST(QtTranslations, StandardButtonsSpeakChinese) {
    // Other tests of this program expect Qt's texts as they are without it.
    const test::ProgramLanguage language;
    ASSERT_TRUE(language.installed()) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(InstallQtTranslations());  // once only
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QStringLiteral("qtbaseTranslator")).size(), 1);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
}
