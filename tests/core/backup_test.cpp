#include "backup.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "fixture.h"
#include "globals.h"
#include "rights.h"

using namespace jxc;

namespace {

// Number of log rows with that note in a backup file, read through its own connection.
int LogRowsInCopy(const QString& file, const QString& note) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "backup_check");
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select count(*) from jxc_log where log_note=?"));
            q.addBindValue(note);
            if (q.exec() && q.next()) n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("backup_check"));
    return n;
}

class BackupTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curDbName = QStringLiteral("jxc.mdb");
        curAdminName = QStringLiteral("admin");
        ASSERT_TRUE(target_.isValid());
    }
    void TearDown() override {
        curDbName.clear();
        test::AccountSetTest::TearDown();
    }
    QTemporaryDir target_;
    const QDateTime when_{QDate(2012, 9, 22), QTime(14, 3, 5)};
};

}  // namespace

TEST(BackupName, SetNameThenTwoDigitDateAndTime) {
    EXPECT_EQ(BackupFileName(QStringLiteral("系统默认帐套"), {QDate(2012, 9, 22), QTime(14, 3, 5)}),
              QStringLiteral("系统默认帐套12_09_22_14_03_05.DAT"));
    EXPECT_EQ(BackupFileName(QStringLiteral("分店"), {QDate(2009, 1, 2), QTime(3, 4, 0)}),
              QStringLiteral("分店09_01_02_03_04_00.DAT"));
}

TEST_F(BackupTest, CopyIsAReadableDatabaseHoldingTheCommittedRows) {
    WriteLog(QStringLiteral("备份之前"));  // sits in the write-ahead log, not yet in the file
    const QString path = BackupDatabaseTo(target_.path(), QStringLiteral("系统默认帐套"), when_);
    EXPECT_EQ(path,
              QDir(target_.path()).filePath(QStringLiteral("系统默认帐套12_09_22_14_03_05.DAT")));
    EXPECT_EQ(LogRowsInCopy(path, QStringLiteral("备份之前")), 1);
    // Only the finished copy is left behind.
    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST_F(BackupTest, ReplacesABackupOfTheSameName) {
    const QString path = QDir(target_.path()).filePath(BackupFileName(QStringLiteral("A"), when_));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a database");
    }
    WriteLog(QStringLiteral("第二次"));
    EXPECT_EQ(BackupDatabaseTo(target_.path(), QStringLiteral("A"), when_), path);
    EXPECT_EQ(LogRowsInCopy(path, QStringLiteral("第二次")), 1);
}

TEST_F(BackupTest, BadTargetsAndSourcesThrowAndLeaveNothing) {
    // A folder that does not exist, and a "folder" that is a file.
    const QString missing = target_.filePath(QStringLiteral("nicht/da"));
    EXPECT_THROW(BackupDatabaseTo(missing, QStringLiteral("A"), when_), DbError);
    const QString file = target_.filePath(QStringLiteral("plain.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(BackupDatabaseTo(file, QStringLiteral("A"), when_), DbError);
    EXPECT_THROW(BackupDatabaseTo(QString(), QStringLiteral("A"), when_), DbError);

    // A source that is missing is not created as an empty database.
    const QString ghost = DataFilePath(QStringLiteral("jxc_ghost.mdb"));
    EXPECT_THROW(BackupDatabaseFileTo(ghost, target_.path(), QStringLiteral("A"), when_), DbError);
    EXPECT_FALSE(QFile::exists(ghost));
    // No open account set: nothing to copy.
    curDbName.clear();
    EXPECT_THROW(BackupDatabaseTo(target_.path(), QStringLiteral("A"), when_), DbError);

    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("plain.txt")});
}

TEST_F(BackupTest, FolderComesFromTheBackupSettings) {
    EXPECT_EQ(BackupFolder(), QString());
    ExecSql(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_path,back_exit) "
                           "values (1,2,?,0)"),
            {target_.path()});
    EXPECT_EQ(BackupFolder(), target_.path());
}
