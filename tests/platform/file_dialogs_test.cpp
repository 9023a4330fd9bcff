// The program's file dialogs as the user sees them at their first showing, in the program's
// language and whatever the system's: each folder and file typed in Chinese, and every
// column of the detail view, the type and the date included, shown whole.

#include "file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>

#include "grid_fit.h"
#include "helpers.h"
#include "modal.h"
#include "program_look.h"
#include "prompts.h"
#include "qt_print.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The rows of the folder shown, as "name|size|type", once the dialog has read their types and
// dates (it reads them on a thread of its own), each date in the program's style; empty when
// it has not within five seconds.
QStringList shownRows(QTreeView* tree, int expected) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        const QAbstractItemModel* m = tree->model();
        const QModelIndex root = tree->rootIndex();
        QStringList rows;
        for (int r = 0; r < m->rowCount(root); ++r) {
            const QString type = m->index(r, 2, root).data().toString();
            const QString date = m->index(r, 3, root).data().toString();
            if (type.isEmpty() || date.isEmpty()) break;
            rows << m->index(r, 0, root).data().toString() + "|" +
                        m->index(r, 1, root).data().toString() + "|" + type;
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                            .match(date)
                            .hasMatch())
                << date.toStdString();
        }
        if (rows.size() == expected) {
            rows.sort();
            return rows;
        }
    }
    return {};
}

// The filters as the dialog's file type box lists them.
QStringList shownFilters(QFileDialog* dialog) {
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(box && box->isVisible()) << "the file type box";
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

TEST(FileDialogs, SpeakChineseAndShowEveryColumnWhole) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    const ProgramLanguage language;
    ASSERT_TRUE(language.installed()) << "qt6-translations-l10n is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    // A backup as the backups name it, one as the clearing's backup names it.
    for (const char* name : {"数据.sql", "商品.xls", "系统默认帐套26_12_14_09_40_04.DAT",
                             "系统数据库26_12_14_09_41_00.Dat"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("select 1;\n");
    }
    const QString folder = QStringLiteral("备份||文件夹");
    const QString sql = QStringLiteral("数据.sql|10 字节|SQL 代码");
    const QString xls = QStringLiteral("商品.xls|10 字节|Excel 电子表格");
    const QString backup = QStringLiteral("系统默认帐套26_12_14_09_40_04.DAT|10 字节|纯文本文档");
    const QString clearing = QStringLiteral("系统数据库26_12_14_09_41_00.Dat|10 字节|纯文本文档");
    const QString workbooks = QStringLiteral("Excel 97-2003 工作簿 (*.xls)");
    const QString all = QStringLiteral("所有文件 (*)");
    // Every kind of file the windows ask for, as each asks for it: the filters offered, in
    // the order offered, and the rows the first one lists.
    const struct {
        const char* name;
        std::function<QString()> choose;
        QStringList filters;
        QStringList rows;
    } kinds[] = {
        {"open a workbook to import",
         [] { return ChooseOpenFile(nullptr, FileKind::Workbook); },
         {workbooks},
         {xls, folder}},
        {"open a backup to restore",
         [] { return ChooseOpenFile(nullptr, FileKind::Backup); },
         {QStringLiteral("帐套备份文件 (*.DAT)"), all},
         {backup, clearing, folder}},
        {"open a contract's file",
         [] { return ChooseOpenFile(nullptr, FileKind::Contract, QStringLiteral("合同位置")); },
         {all},
         {xls, sql, backup, clearing, folder}},
        {"save a workbook",
         [] { return ChooseSaveFile(nullptr, FileKind::Workbook); },
         {workbooks},
         {xls, folder}},
        {"folder",
         [&] { return ChooseFolder(nullptr, QStringLiteral("选择备份目录"), dir.path()); },
         {QStringLiteral("文件夹")},
         {folder}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        int shown = 0;
        SetModalHandler([&](QDialog* d) {
            ++shown;
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            if (!fd) return int(QDialog::Rejected);
            fd->setDirectory(dir.path());
            fd->show();
            auto* tree = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
            EXPECT_NE(tree, nullptr);
            if (!tree) return int(QDialog::Rejected);
            EXPECT_TRUE(tree->isVisible()) << "the detail view";
            EXPECT_EQ(shownFilters(fd), k.filters);
            QStringList expected = k.rows;
            expected.sort();
            EXPECT_EQ(shownRows(tree, int(k.rows.size())), expected);
            fd->grab();
            const QHeaderView* header = tree->header();
            QStringList captions;
            for (int c = 0; c < header->count(); ++c)
                captions << header->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(captions, (QStringList{"名称", "体积", "类型", "修改日期"}));
            EXPECT_EQ(CutColumns(header), QStringList{});
            for (int c : {1, 2, 3}) EXPECT_EQ(CutCellTexts(tree, c), QStringList{}) << c;
            fd->reject();
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(k.choose(), QString()) << "cancelled";
        EXPECT_EQ(shown, 1);
    }
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
}

// A save names the file it writes with the chosen filter's extension however the name was
// typed, and asks about replacing that file, not the one typed: the real dialog, the name
// typed into its name box and Enter pressed.
TEST(FileDialogs, SaveAddsTheExtensionToTheNameTyped) {
    QTemporaryDir dir, other;
    ASSERT_TRUE(dir.isValid() && other.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("子目录")));
    for (const char* name : {"报表.xls", "报表", "库存.2026"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString replace = QStringLiteral("文件“报表.xls”已存在，是否替换？\n文件所在目录：") +
                            QDir::toNativeSeparators(dir.path());
    const struct {
        const char* typed;
        QString written;         // the path returned; empty when nothing was chosen
        QStringList asked = {};  // the questions asked, each answered as below
        PromptAnswer answer = PromptAnswer::Yes;
    } cases[] = {
        {"transfer_out", dir.filePath("transfer_out.xls")},
        {"transfer_out.", dir.filePath("transfer_out.xls")},
        {"transfer_out . ", dir.filePath("transfer_out.xls")},
        // A file of the name typed exists; the one written does not: nothing to ask.
        {"库存.2026", dir.filePath("库存.2026.xls")},
        {"月报.XLS", dir.filePath("月报.XLS")},
        {"\"引号\"", dir.filePath("引号.xls")},
        {"子目录/明细", dir.filePath("子目录/明细.xls")},
        {"<other>/绝对", other.filePath("绝对.xls")},
        // A file of the name typed exists, but it is not the one written.
        {"报表", dir.filePath("报表.xls"), {replace}},
        {"报表", QString(), {replace}, PromptAnswer::No},
        {"报表.xls", dir.filePath("报表.xls"), {replace}},
    };
    for (const auto& c : cases) {
        const QString typed = QDir::toNativeSeparators(
            QString::fromUtf8(c.typed).replace(QStringLiteral("<other>"), other.path()));
        SCOPED_TRACE(typed.toStdString());
        ScriptedPrompts prompts;
        if (!c.asked.isEmpty()) prompts.answer(c.answer);
        QString shown;
        bool openAfterEnter = false;
        SetModalHandler([&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            if (!fd) return int(QDialog::Rejected);
            TypeFileName(fd, dir.path(), typed);
            shown = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            openAfterEnter = fd->isVisible();
            if (fd->isVisible()) fd->reject();
            return fd->result();
        });
        EXPECT_EQ(ChooseSaveFile(nullptr, FileKind::Workbook), c.written);
        EXPECT_EQ(prompts.texts(), c.asked);
        EXPECT_EQ(openAfterEnter, c.written.isEmpty()) << "a No keeps the dialog open";
        // The name box shows the name of the file asked about.
        if (!c.asked.isEmpty()) {
            EXPECT_EQ(shown, QStringLiteral("报表.xls"));
        }
    }
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
}
