#include "backup.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include "durable_steps.h"
#include "fixture.h"
#include "globals.h"
#include "longstep.h"
#include "rights.h"
#include "schema.h"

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

// The first cell of a statement on a file of its own ("" when it fails).
QString CellOfFile(const QString& file, const QString& sql) {
    QString cell;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "backup_cell");
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) cell = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("backup_cell"));
    return cell;
}

QByteArray HashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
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

TEST_F(BackupTest, CopyReportsItsProgressPageByPageToTheEnd) {
    // About 20 MB of log rows: more pages than one step of the copy takes.
    ExecSql(
        QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                       "i<19999) insert into jxc_log (log_time,a_name,log_note) select "
                       "'2026-01-01 00:00:00','admin',hex(randomblob(500)) from n"));
    QList<QPair<int, int>> calls;
    const QString copy = target_.filePath(QStringLiteral("copy.DAT"));
    CopyDatabaseFile(DataFilePath(curDbName), copy, false, [&calls](int done, int total) {
        calls.append({done, total});
    });
    ASSERT_GE(calls.size(), 2);
    const int pages = CellOfFile(copy, QStringLiteral("pragma page_count")).toInt();
    for (qsizetype i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].second, pages);
        if (i > 0) {
            EXPECT_GT(calls[i].first, calls[i - 1].first);
        }
    }
    EXPECT_EQ(calls.last().first, pages);
    EXPECT_EQ(CellOfFile(copy, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

TEST_F(BackupTest, CopyIsOneSnapshotWhileTheSetGoesOnBeingWritten) {
    ExecSql(
        QStringLiteral("with recursive n(i) as (select 0 union all select i+1 from n where "
                       "i<19999) insert into jxc_log (log_time,a_name,log_note) select "
                       "'2026-01-01 00:00:00','admin',hex(randomblob(500)) from n"));
    WriteLog(QStringLiteral("复制之前"));
    ExecSql(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    const QString source = DataFilePath(curDbName);
    const QByteArray fileBefore = HashOf(source);
    int writes = 0;
    const QString copy = target_.filePath(QStringLiteral("copy.DAT"));
    // The program's own connection writes between the steps of the copy: the copy runs on its
    // worker, the write on the windows' thread, which waits for the copy meanwhile.
    CopyDatabaseFile(source, copy, false, [&writes](int, int) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&writes] { WriteLog(QStringLiteral("复制期间%1").arg(++writes)); },
            Qt::BlockingQueuedConnection);
    });
    ASSERT_GE(writes, 2);
    EXPECT_EQ(LogRowsInCopy(copy, QStringLiteral("复制之前")), 1);
    EXPECT_EQ(LogRowsInCopy(copy, QStringLiteral("复制期间1")), 0);
    EXPECT_EQ(CellOfFile(copy, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
    // The set has every row, and the copy read its file without writing it.
    EXPECT_EQ(count(QStringLiteral("jxc_log"), QStringLiteral("log_note like '复制期间%'")),
              writes);
    EXPECT_EQ(HashOf(source), fileBefore);
}

TEST_F(BackupTest, CopiesAndChecksRunOnAWorkerThread) {
    WriteLog(QStringLiteral("线程"));
    const QString source = DataFilePath(curDbName);
    const QString copy = target_.filePath(QStringLiteral("worker.DAT"));
    QString error, check;
    int lastDone = 0;
    QThread* worker = QThread::create([&] {
        try {
            CopyDatabaseFile(source, copy, false, [&lastDone](int done, int) { lastDone = done; });
            check = CheckRestoreFile(copy);
        } catch (const DbError& e) {
            error = e.message();
        }
    });
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    EXPECT_EQ(error, QString());
    EXPECT_EQ(check, QString());
    EXPECT_GT(lastDone, 0);
    EXPECT_EQ(LogRowsInCopy(copy, QStringLiteral("线程")), 1);
}

// A file that passed is not read through again while it stays as it was; written since
// (even to the same size), it is checked again, and a refused file is never remembered.
TEST_F(BackupTest, AFileThatPassedIsCheckedAgainOnlyWhenWrittenSince) {
    int reads = 0;
    LongStepHook::beforeStep = [&reads] { ++reads; };
    const QString file = BackupDatabaseTo(target_.path(), QStringLiteral("A"), when_);
    const QByteArray good = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto overwrite = [&file](const QByteArray& content) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    reads = 0;
    EXPECT_EQ(CheckRestoreFile(file), QString());
    EXPECT_EQ(CheckRestoreFile(file), QString());
    EXPECT_EQ(reads, 1);

    // The same size, another content: read again and refused, then refused each time.
    QByteArray damaged = good;
    damaged.replace(0, 16, QByteArray(16, 'x'));
    overwrite(damaged);
    EXPECT_EQ(CheckRestoreFile(file), QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"));
    EXPECT_EQ(CheckRestoreFile(file), QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"));
    EXPECT_EQ(reads, 3);

    // Put back: read once more, then remembered.
    overwrite(good);
    EXPECT_EQ(CheckRestoreFile(file), QString());
    EXPECT_EQ(CheckRestoreFile(file), QString());
    EXPECT_EQ(reads, 4);
    LongStepHook::beforeStep = nullptr;
}

// A file that another connection still writes, with rows committed only to the log beside
// it, is read through that log: the check and the restore's copy see those rows, and a row
// added to the log since the check counts as a change of the file.
TEST_F(BackupTest, AFileWithALiveLogBesideItIsReadThroughTheLog) {
    int reads = 0;
    LongStepHook::beforeStep = [&reads] { ++reads; };
    const QString file = BackupDatabaseTo(target_.path(), QStringLiteral("A"), when_);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("pragma journal_mode=wal") && q.next());
        ASSERT_EQ(q.value(0).toString(), "wal");
        ASSERT_TRUE(q.exec("pragma wal_autocheckpoint=0"));
        const auto writeLog = [&q](const QString& note) {
            q.prepare(
                "insert into jxc_log (log_time,a_name,log_note) values "
                "('2026-01-01 00:00:00','admin',?)");
            q.addBindValue(note);
            return q.exec();
        };
        ASSERT_TRUE(writeLog(QStringLiteral("只在日志中")));
        ASSERT_GT(QFileInfo(file + "-wal").size(), 0);

        reads = 0;
        EXPECT_EQ(CheckRestoreFile(file), QString());
        const QString staged = StageDatabaseFile(file, target_.filePath(QStringLiteral("a.mdb")));
        EXPECT_EQ(LogRowsInCopy(staged, QStringLiteral("只在日志中")), 1);
        DiscardStagedFile(staged);
        EXPECT_EQ(CheckRestoreFile(file), QString());
        EXPECT_EQ(reads, 2) << "the check and the copy read it; the second check did not";
        // The file itself stays as it was; its log grows.
        ASSERT_TRUE(writeLog(QStringLiteral("又一行")));
        EXPECT_EQ(CheckRestoreFile(file), QString());
        EXPECT_EQ(reads, 3) << "checked again after a change in its log";
        q.finish();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    LongStepHook::beforeStep = nullptr;
}

TEST_F(BackupTest, ABackupIsFlushedBeforeItTakesItsNameAndItsFolderAfter) {
    test::DurableSteps steps;
    const QString path = BackupDatabaseTo(target_.path(), QStringLiteral("A"), when_);
    EXPECT_TRUE(steps.flushedAroundRename(path));
}

TEST_F(BackupTest, ACopyNeverReplacesAFileWhenItMustNot) {
    const QString taken = target_.filePath(QStringLiteral("taken.DAT"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    EXPECT_THROW(CopyDatabaseFile(DataFilePath(curDbName), taken, false), DbError);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
    EXPECT_EQ(QDir(target_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("taken.DAT")});
}

// The tables a restore asks of a file come from the steps that lay them down: a fresh file
// holds those of the current version; the partner totals (step 5) and the movement rows'
// partner names (step 11) belong to the versions from theirs on.
TEST(SchemaTables, EachVersionHoldsTheTablesItsStepsLaidDown) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fresh.mdb"));
    CreateAccountSetFile(file);
    QStringList fresh;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fresh_tables");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "select lower(name) from sqlite_master where type='table' and name like 'jxc%'")));
        while (q.next()) fresh << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fresh_tables"));
    fresh.sort();
    const int current = CurrentSchemaVersion(SchemaFile::AccountSet);
    QStringList now = SchemaTablesOfVersion(SchemaFile::AccountSet, current);
    now.sort();
    EXPECT_EQ(now, fresh);

    struct Case {
        int version;
        bool totals, names;
    };
    for (const Case& c : QList<Case>{{1, false, false},
                                     {4, false, false},
                                     {5, true, false},
                                     {10, true, false},
                                     {11, true, true},
                                     {current, true, true}}) {
        SCOPED_TRACE(c.version);
        const QStringList tables = SchemaTablesOfVersion(SchemaFile::AccountSet, c.version);
        EXPECT_EQ(tables.contains(QStringLiteral("jxc_wlhz")), c.totals);
        EXPECT_EQ(tables.contains(QStringLiteral("jxc_wlmc")), c.names);
        for (const QString& t : AllTableNames()) EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    }
}
