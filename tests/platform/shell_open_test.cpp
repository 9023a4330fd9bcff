// Opening a file with the desktop's program: when none takes it, the user is told which file
// it was and in which folder it lies.

#include "shell_open.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "helpers.h"
#include "prompts.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Sets an environment variable for the scope, or removes it (nullopt).
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

TEST(ShellOpen, TellsWhichFileNoProgramOpensAndWhere) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("库存调拨单模板.xls"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString noProgram =
        "无法打开文件：库存调拨单模板.xls，系统中没有能打开该文件的程序！\n文件所在目录：" + folder;
    const QString missing =
        "无法打开文件：商品信息模板.xls，该文件不存在！\n文件所在目录：" + folder;
    QStringList handed;
    const struct {
        const char* name;
        QString path;
        std::optional<bool> takes;  // the opener's answer; none: the desktop's own
        bool opened;
        QStringList told;
        QStringList handed;
    } cases[] = {
        {"a program takes it", file, true, true, {}, {file}},
        {"no program for it", file, false, false, {noProgram}, {file}},
        {"the file is gone",
         dir.filePath(QStringLiteral("商品信息模板.xls")),
         true,
         false,
         {missing},
         {}},
        // The desktop's own opener where nothing can be started: no launcher on the path
        // and no browser named (the offscreen platform of the tests starts none at all).
        {"the desktop with nothing to start", file, std::nullopt, false, {noProgram}, {}},
    };
    QTemporaryDir emptyPath;
    ASSERT_TRUE(emptyPath.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        if (c.takes)
            SetShellOpener([&handed, takes = *c.takes](const QString& p) {
                handed << p;
                return takes;
            });
        else
            SetShellOpener({});
        std::optional<EnvironmentVariable> path, browser, defaultBrowser;
        if (!c.takes) {
            path.emplace("PATH", emptyPath.path().toLocal8Bit());
            browser.emplace("BROWSER", std::nullopt);
            defaultBrowser.emplace("DEFAULT_BROWSER", std::nullopt);
        }
        ScriptedPrompts prompts;
        EXPECT_EQ(OpenWithShell(c.path, nullptr), c.opened);
        EXPECT_EQ(prompts.texts(), c.told);
        EXPECT_EQ(handed, c.handed);
    }
    SetShellOpener({});
}

// A shell link opens the file its path names at the moment it is clicked.
TEST(ShellOpen, LinkOpensTheFileOnAClick) {
    QStringList handed;
    SetShellOpener([&](const QString& p) {
        handed << p;
        return true;
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString target = dir.filePath(QStringLiteral("a.xls"));
    for (const char* name : {"a.xls", "b.xls"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    std::unique_ptr<QLabel> link(NewShellLink(
        QStringLiteral("软件提供的Excel模板"), QStringLiteral("linkTemplate"),
        [&] { return target; }, &owner));
    EXPECT_EQ(link->objectName(), QStringLiteral("linkTemplate"));
    EXPECT_EQ(link->text(), QStringLiteral("<a href=\"file\">软件提供的Excel模板</a>"));
    link->resize(link->sizeHint());
    link->show();
    ClickLink(link.get());
    target = dir.filePath(QStringLiteral("b.xls"));
    ClickLink(link.get());
    EXPECT_EQ(handed, (QStringList{dir.filePath("a.xls"), dir.filePath("b.xls")}));
    SetShellOpener({});
}
