// The link "软件提供的Excel模板" of every import window, clicked as the user clicks it: the
// template is handed to the desktop, and when no program opens it, or it is not there, the
// user is told which file it is and in which folder it lies.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <functional>
#include <memory>

#include "cgjh_import.h"
#include "fixture.h"
#include "helpers.h"
#include "import.h"
#include "import_templates.h"
#include "kcdb.h"
#include "prompts.h"
#include "shell_open.h"
#include "spxs_import.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class TemplateLinksTest : public AccountSetTest {
protected:
    void TearDown() override {
        SetShellOpener({});
        AccountSetTest::TearDown();
    }
};

// The window's template link, on the page of the window that shows it.
QLabel* ShownLink(QWidget* w) {
    auto* link = w->findChild<QLabel*>(QStringLiteral("linkTemplate"));
    EXPECT_NE(link, nullptr);
    if (!link) return nullptr;
    for (QWidget* page = link; page && page != w; page = page->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget()))
            pages->setCurrentWidget(page);
    EXPECT_TRUE(link->isVisible());
    return link;
}

TEST_F(TemplateLinksTest, NameTheTemplateNoProgramOpensAndItsFolder) {
    ASSERT_TRUE(WriteImportTemplates(programDir()));
    const QString folder = QDir(programDir()).filePath(QStringLiteral("模板文件"));
    const struct {
        const char* window;
        std::function<QWidget*()> make;
        const char* file;
    } windows[] = {
        {"goods import", [] { return new TF_Spxxgl_Import; }, "商品信息模板.xls"},
        {"supplier import", [] { return new TF_Ghsgl_Import; }, "供货商模板.xls"},
        {"customer import", [] { return new TF_Khgl_Import; }, "客户模板.xls"},
        {"member import", [] { return new TF_Hygl_Import; }, "会员信息模板.xls"},
        {"purchase lines import", [] { return new TF_Cgjh_Import; }, "采购进货单模板.xls"},
        {"sales lines import", [] { return new TF_Spxs_Import; }, "商品销售单模板.xls"},
        {"transfer lines import", [] { return new TF_Kcdb_Import; }, "库存调拨单模板.xls"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const QString name = QString::fromUtf8(w.file);
        const QString path = QDir(folder).filePath(name);
        const QString where = QStringLiteral("\n文件所在目录：") + QDir::toNativeSeparators(folder);
        std::unique_ptr<QWidget> window(w.make());
        window->show();
        QLabel* link = ShownLink(window.get());
        if (!link) continue;
        const struct {
            const char* name;
            bool takes;    // whether a program takes the file
            bool present;  // whether the template is in its folder
            QStringList told;
            QStringList handed;
        } cases[] = {
            {"a program opens it", true, true, {}, {path}},
            {"no program for .xls",
             false,
             true,
             {"无法打开文件：" + name + "，系统中没有能打开该文件的程序！" + where},
             {path}},
            {"the template is gone",
             true,
             false,
             {"无法打开文件：" + name + "，该文件不存在！" + where},
             {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString kept = path + QStringLiteral(".kept");
            if (!c.present) {
                ASSERT_TRUE(QFile::rename(path, kept));
            }
            QStringList handed;
            SetShellOpener([&handed, takes = c.takes](const QString& p) {
                handed << p;
                return takes;
            });
            ScriptedPrompts prompts;
            ClickLink(link);
            EXPECT_EQ(prompts.texts(), c.told);
            EXPECT_EQ(handed, c.handed);
            if (!c.present) {
                ASSERT_TRUE(QFile::rename(kept, path));
            }
        }
    }
}

}  // namespace
