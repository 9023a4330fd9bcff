// A written file takes its name flushed: the file, then the rename, then the folder; a name
// that must not be replaced is never replaced.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "durable_file_logic.h"
#include "durable_steps.h"

using namespace jxc;

namespace {

// The marker keeps a file that can't be opened distinct from an empty one.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper, not the calling test.
// The file is closed on return, so the bytes are written out before the code under test runs.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a fixture of its own, and so an empty folder that is removed with it.
class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    // Hidden files are listed too, so a leftover temporary file with a dot name would also show
    // up.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

TEST_F(DurableFileTest, MoveFlushesTheFileThenRenamesThenFlushesTheFolder) {
    write(path("new.part"), "new");
    write(path("old.dat"), "old");
    // Declared before the move, as it has to be in place to record the steps the move takes.
    test::DurableSteps steps;
    EXPECT_EQ(DurablyMoveFile(path("new.part"), path("old.dat")), QString());
    ASSERT_EQ(steps.steps().size(), 3);
    EXPECT_EQ(steps.steps()[0].step, DurableStep::FlushFile);
    EXPECT_EQ(steps.steps()[0].path, path("new.part"));
    EXPECT_EQ(steps.steps()[1].step, DurableStep::Rename);
    EXPECT_EQ(steps.steps()[1].path, path("old.dat"));
    EXPECT_EQ(steps.steps()[2].step, DurableStep::FlushFolder);
    // Compared as QDir so that a different spelling of the same folder, such as a trailing slash,
    // doesn't matter.
    EXPECT_EQ(QDir(steps.steps()[2].path), QDir(dir_.path()));
    EXPECT_TRUE(steps.flushedAroundRename(path("old.dat")));
    EXPECT_EQ(contentOf(path("old.dat")), "new");
    EXPECT_EQ(files(), QStringList{"old.dat"});
}

TEST_F(DurableFileTest, ATakenNameIsKeptWhenReplacingIsNotAllowed) {
    struct Case {
        const char* what;
        bool targetThere;
        bool replace;
        bool moved;
    };
    const QList<Case> cases = {
        {"free name, no replacing", false, false, true},
        {"taken name, no replacing", true, false, false},
        {"taken name, replacing", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder: the first leaves its moved file under this name, which would
        // make the name taken for a later case that needs it free.
        QFile::remove(path("target"));
        write(path("copy"), "copy");
        if (c.targetThere) write(path("target"), "kept");
        bool taken = !c.targetThere;  // set either way by the call
        const QString error = DurablyMoveFile(path("copy"), path("target"), c.replace, &taken);
        EXPECT_EQ(error.isEmpty(), c.moved) << error.toStdString();
        // Reports a refusal, not mere existence: in the third case the target is there, yet
        // replacing is allowed and taken ends up false.
        EXPECT_EQ(taken, !c.moved);
        EXPECT_EQ(contentOf(path("target")), c.moved ? "copy" : "kept");
        // A refused move leaves the source where it was, so the caller still has its copy.
        EXPECT_EQ(QFile::exists(path("copy")), !c.moved);
    }
}

TEST_F(DurableFileTest, AMissingFileOrFolderFailsBeforeAnyRename) {
    test::DurableSteps steps;
    EXPECT_FALSE(DurablyMoveFile(path("absent"), path("target")).isEmpty());
    EXPECT_FALSE(QFile::exists(path("target")));
    const QString elsewhere = dir_.filePath(QStringLiteral("no/such/folder/book.xls"));
    EXPECT_FALSE(DurablyWriteFile(elsewhere, "bytes").isEmpty());
    // One recorder covers both failed calls, so neither the missing source nor the missing folder
    // may have got as far as a rename.
    for (const test::DurableSteps::Step& s : steps.steps())
        EXPECT_NE(s.step, DurableStep::Rename) << s.path.toStdString();
    EXPECT_TRUE(files().isEmpty()) << files().join(',').toStdString();
}

TEST_F(DurableFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    // Longer than the new content on purpose: writing over it in place without truncating would
    // leave a tail of the old bytes behind "new".
    write(path("book.xls"), "an older, longer workbook");
    test::DurableSteps steps;
    EXPECT_EQ(DurablyWriteFile(path("book.xls"), "new"), QString());
    EXPECT_EQ(contentOf(path("book.xls")), "new");
    EXPECT_TRUE(steps.flushedAroundRename(path("book.xls")));
    EXPECT_EQ(files(), QStringList{"book.xls"});
}

}  // namespace
