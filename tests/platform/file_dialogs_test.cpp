// The program's file dialogs as the user sees them at their first showing, in the program's
// language and whatever the system's: each folder and file typed in Chinese, and every
// column of the detail view, the type and the date included, shown whole.

#include "file_dialogs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>

#include "grid_fit.h"
#include "modal.h"
#include "program_look.h"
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

}  // namespace

TEST(FileDialogs, SpeakChineseAndShowEveryColumnWhole) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    const ProgramLanguage language;
    ASSERT_TRUE(language.installed()) << "qt6-translations-l10n is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    for (const char* name : {"数据.sql", "商品.xls"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("select 1;\n");
    }
    const QString folder = QStringLiteral("备份||文件夹");
    const QString sql = QStringLiteral("数据.sql|10 字节|SQL 代码");
    const QString xls = QStringLiteral("商品.xls|10 字节|Excel 电子表格");
    const struct {
        const char* name;
        std::function<QString()> choose;
        QStringList rows;
    } kinds[] = {
        {"open", [] { return ChooseOpenFile(nullptr); }, {xls, sql, folder}},
        {"save as xls",
         [] { return ChooseSaveFile(nullptr, {}, QStringLiteral("*.xls"), QStringLiteral("xls")); },
         {xls, folder}},
        {"folder",
         [&] { return ChooseFolder(nullptr, QStringLiteral("选择备份目录"), dir.path()); },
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
