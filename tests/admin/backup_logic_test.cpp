// Backup and restore of the open account set: the round trip through a backup file, the
// files a restore must refuse, the backup settings and the main window's timer.

#include "backup_logic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include "backup.h"
#include "books.h"
#include "datamodule.h"
#include "durable_steps.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "schema_upgrade.h"
#include "year_bills_seed.h"
#include "ztgl_logic.h"

using namespace jxc;

namespace {

const QDateTime kWhen(QDate(2026, 4, 1), QTime(9, 15, 30));

class BackupLogicTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        test::LogInAsAdministrator();
        ASSERT_TRUE(folder_.isValid());
        test::SeedYearGoods();
        test::SeedBillsOn(QDate(2025, 3, 1), 1);
    }
    void TearDown() override {
        BackupTimerHook::apply = nullptr;
        test::AccountSetTest::TearDown();
    }
    QString folder() const { return folder_.path(); }
    // The safety copies written into the program folder.
    QStringList safetyCopies() const {
        return QDir(programDir()).entryList({QStringLiteral("系统数据库*")}, QDir::Files);
    }
    QMap<QString, int> rowCounts() {
        QMap<QString, int> counts;
        QSqlQuery q(F_DataModule->ADOConn());
        q.exec("select name from sqlite_master where type='table' and name like 'jxc%'");
        QStringList tables;
        while (q.next()) tables << q.value(0).toString();
        q.finish();
        for (const QString& t : tables) counts[t] = count(t);
        return counts;
    }

    // A copy of the file under that name in the backup folder, changed by the statements
    // (";"-separated) run on it.
    QString changedCopy(const QString& file, const char* name, const QString& sql) {
        const QString path = QDir(folder()).filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(file, path));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "changed_copy");
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
                EXPECT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase("changed_copy");
        return path;
    }

private:
    QTemporaryDir folder_;
};

TEST_F(BackupLogicTest, RestoreBringsBackTheBackupAndKeepsASafetyCopyOfTheReplacedSet) {
    const BackupOutcome b = SaveBackupSettingsAndBackUp({false, 2, folder(), false}, kWhen);
    ASSERT_TRUE(b.refusal.isEmpty()) << b.refusal.toStdString();
    ASSERT_TRUE(QFileInfo::exists(b.file));
    EXPECT_EQ(QFileInfo(b.file).fileName(), "系统默认帐套26_04_01_09_15_30.DAT");
    EXPECT_EQ(count("jxc_log", "log_note=?", {"备份数据库：系统默认帐套26_04_01_09_15_30.DAT"}), 1);
    const QMap<QString, int> atBackup = rowCounts();

    // The set changes after the backup: more bills, fewer goods, a new operator.
    test::SeedBillsOn(QDate(2025, 3, 2), 2);
    ExecSql("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values ('100002','新人','100001','')");
    ExecSql("delete from jxc_ckjth");
    const QMap<QString, int> changed = rowCounts();
    ASSERT_NE(changed, atBackup);

    ASSERT_EQ(CheckRestoreOfOpenSet(b.file), QString());
    const QString safety = RestoreOpenSet(b.file, kWhen.addSecs(60));
    EXPECT_EQ(QFileInfo(safety).absolutePath(), QDir(programDir()).absolutePath());

    // The log holds the restore's line in place of the backup's, written after its copy.
    QMap<QString, int> restored = rowCounts();
    EXPECT_EQ(restored, atBackup);
    EXPECT_EQ(GetFirstValue("pragma integrity_check"), "ok");
    EXPECT_EQ(count("jxc_log", "log_note=?",
                    {QString(QStringLiteral("恢复数据库：") + QFileInfo(b.file).fileName())}),
              1);
    EXPECT_BOOKS_BALANCED();

    // The same after opening the file again.
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    restored = rowCounts();
    EXPECT_EQ(restored, atBackup);
    EXPECT_BOOKS_BALANCED();

    // The safety copy holds the state that was replaced.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "safety_check");
        db.setDatabaseName(safety);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("select count(*) from jxc_jhd"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), changed["jxc_jhd"]);
        ASSERT_TRUE(q.exec("select count(*) from jxc_admin where a_name='新人'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase("safety_check");
}

TEST_F(BackupLogicTest, BadRestoreFilesAreRefusedAndTheOpenSetStaysUntouched) {
    const BackupOutcome good = SaveBackupSettingsAndBackUp({false, 1, folder(), false}, kWhen);
    ASSERT_TRUE(good.refusal.isEmpty());
    QFile whole(good.file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();

    const QString notOurs = QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！");
    const auto write = [&](const char* name, const QByteArray& content) {
        const QString path = QDir(folder()).filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    const auto sqliteFile = [&](const char* name, const QString& sql) {
        const QString path = QDir(folder()).filePath(QLatin1String(name));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bad_file");
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : sql.split(';', Qt::SkipEmptyParts)) EXPECT_TRUE(q.exec(s));
        }
        QSqlDatabase::removeDatabase("bad_file");
        return path;
    };
    const QString newer = QDir(folder()).filePath("newer.DAT");
    ASSERT_TRUE(QFile::copy(good.file, newer));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer_file");
        db.setDatabaseName(newer);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("pragma user_version=%1")
                               .arg(CurrentSchemaVersion(SchemaFile::AccountSet) + 1)));
    }
    QSqlDatabase::removeDatabase("newer_file");

    const int current = CurrentSchemaVersion(SchemaFile::AccountSet);
    struct Case {
        const char* what;
        QString path;
        QString message;  // empty: only "starts with the newer version's text"
    };
    const QList<Case> cases = {
        {"backup without the money journal and the accounts",
         changedCopy(good.file, "no_money.DAT", "drop table jxc_xjyh;drop table jxc_yhzh"),
         notOurs},
        {"backup without one table of its own version (movement names of step 11)",
         changedCopy(good.file, "no_names.DAT", "drop table jxc_wlmc"), notOurs},
        {"older backup without a table its version had",
         changedCopy(good.file, "old_no_log.DAT",
                     QStringLiteral("drop table jxc_log;pragma user_version=%1").arg(current - 1)),
         notOurs},
        {"text", write("notes.DAT", "这不是数据库，只是一段文字。\n"), notOurs},
        {"foreign SQLite file",
         sqliteFile("foreign.DAT",
                    "create table customers (id integer, name text);"
                    "insert into customers values (1,'x')"),
         notOurs},
        {"set without its operators",
         sqliteFile("partial.DAT",
                    "create table jxc_goods (id integer);create table jxc_role "
                    "(id integer);create table jxc_xtcs (id integer)"),
         notOurs},
        {"truncated backup", write("cut.DAT", bytes.left(bytes.size() / 2)), notOurs},
        {"empty file", write("empty.DAT", {}), notOurs},
        {"missing file", QDir(folder()).filePath("gone.DAT"), notOurs},
        {"empty path", QStringLiteral("   "), QStringLiteral("恢复路径必须填写！")},
        {"newer version", newer, {}},
    };
    test::SeedBillsOn(QDate(2025, 3, 2), 2);
    const auto before = test::dumpDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString refusal = CheckRestoreOfOpenSet(c.path);
        if (c.message.isEmpty())
            EXPECT_TRUE(refusal.contains(QStringLiteral("高于本程序支持的版本")))
                << refusal.toStdString();
        else
            EXPECT_EQ(refusal, c.message);
        EXPECT_THROW(RestoreOpenSet(c.path, kWhen), DbError);
        EXPECT_TRUE(F_DataModule->ADOConn().isOpen());
        EXPECT_EQ(test::dumpDatabase(), before);
        EXPECT_TRUE(safetyCopies().isEmpty()) << safetyCopies().join(',').toStdString();
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BackupLogicTest, AnOlderBackupWithoutTheTablesOfLaterVersionsIsRestoredAndUpgraded) {
    const BackupOutcome b = SaveBackupSettingsAndBackUp({false, 1, folder(), false}, kWhen);
    ASSERT_TRUE(b.refusal.isEmpty());
    QMap<QString, int> atBackup = rowCounts();
    // As a build of version 4 left it: no partner totals (step 5), no movement names
    // (step 11), none of their triggers.
    QStringList triggers;
    {
        QSqlQuery q(F_DataModule->ADOConn());
        ASSERT_TRUE(q.exec("select name from sqlite_master where type='trigger'"));
        while (q.next()) triggers << "drop trigger " + q.value(0).toString();
    }
    ASSERT_FALSE(triggers.isEmpty());
    const QString old = changedCopy(
        b.file, "version4.DAT",
        triggers.join(';') + ";drop table jxc_wlhz;drop table jxc_wlmc;pragma user_version=4");
    test::SeedBillsOn(QDate(2025, 3, 2), 2);

    // The upgrade runs on the copy staged beside the open set, before it takes its place.
    {
        const QString staged = StageDatabaseFile(old, DataFilePath("jxc_staged.mdb"));
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "staged_copy");
        db.setDatabaseName(staged);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("pragma user_version") && q.next());
        EXPECT_EQ(q.value(0).toInt(), CurrentSchemaVersion(SchemaFile::AccountSet));
        ASSERT_TRUE(q.exec("select count(*) from jxc_wlhz") && q.next());
        EXPECT_GT(q.value(0).toInt(), 0);
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("staged_copy");
        DiscardStagedFile(staged);
    }

    ASSERT_EQ(CheckRestoreOfOpenSet(old), QString());
    RestoreOpenSet(old, kWhen.addSecs(60));
    EXPECT_EQ(GetFirstValue("pragma user_version").toInt(),
              CurrentSchemaVersion(SchemaFile::AccountSet));
    QMap<QString, int> restored = rowCounts();
    // The rows of the backup, and the two tables laid down anew from them.
    for (const char* laidDown : {"jxc_wlhz", "jxc_wlmc"}) {
        restored.remove(laidDown);
        atBackup.remove(laidDown);
    }
    EXPECT_EQ(restored, atBackup);
    EXPECT_GT(count("jxc_wlhz"), 0);
    EXPECT_GT(count("jxc_wlmc"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BackupLogicTest, EveryCopyOfARestoreIsFlushedBeforeItTakesItsNameAndItsFolderAfter) {
    const BackupOutcome b = SaveBackupSettingsAndBackUp({false, 1, folder(), false}, kWhen);
    ASSERT_TRUE(b.refusal.isEmpty());
    test::DurableSteps steps;
    const QString safety = RestoreOpenSet(b.file, kWhen.addSecs(60));
    EXPECT_TRUE(steps.flushedAroundRename(safety));
    EXPECT_TRUE(steps.flushedAroundRename(DataFilePath(QStringLiteral("jxc.mdb"))));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BackupLogicTest, RestoreRequiresTheRightAndAWorkingSafetyCopy) {
    const BackupOutcome b = SaveBackupSettingsAndBackUp({false, 1, folder(), false}, kWhen);
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100002','店员','1','1','1','1','1','111111101111111')");
    curRoleSn = QStringLiteral("100002");  // all but right 8
    EXPECT_EQ(CheckRestoreOfOpenSet(b.file), "您没有权限进行备份/恢复数据库！");
    EXPECT_THROW(RestoreOpenSet(b.file, kWhen), DbError);
    curRoleSn = QStringLiteral("100001");

    // A safety copy that cannot be written (one of that name exists) stops the restore.
    QFile taken(QDir(programDir()).filePath("系统数据库26_04_01_09_15_30.Dat"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    test::SeedBillsOn(QDate(2025, 3, 2), 2);
    const auto before = test::dumpDatabase();
    EXPECT_THROW(RestoreOpenSet(b.file, kWhen), DbError);
    EXPECT_EQ(test::dumpDatabase(), before);
    EXPECT_BOOKS_BALANCED();
}

// A backup on a read-only medium: both restores (the open set's, from the backup window, and
// another set's, from the account-set window) check and copy it by reading only, so its
// folder keeps its listing (no -wal or -shm beside it) and the file its bytes. The folder's
// name holds what a URI must escape, the file name the set's Chinese name. A -wal left empty
// beside the file (by an earlier read-only opening) holds nothing and changes nothing.
TEST_F(BackupLogicTest, ABackupInAReadOnlyFolderIsCheckedAndRestoredWithoutChangingIt) {
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100002.mdb")));
    ConnectZtDatabase();
    ExecOn(F_DataModule->ADOConnZT(),
           "insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname) "
           "values ('100002','分店',0,0,'','jxc_100002.mdb')");
    const QString dir = QDir(folder()).filePath(QStringLiteral("只读 #1 ?a=b %41 备份"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const auto listing = [&dir] {
        return QDir(dir).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // A statement on a set's file (the open set's through the program's connection), its
    // first cell: a mark written after the backup is gone once the backup is restored.
    const auto onSet = [](const QString& set, const QString& sql) {
        QString cell;
        const bool open = set == QLatin1String("jxc.mdb");
        {
            QSqlDatabase db =
                open ? F_DataModule->ADOConn() : QSqlDatabase::addDatabase("QSQLITE", "set_file");
            if (!open) {
                db.setDatabaseName(DataFilePath(set));
                EXPECT_TRUE(db.open());
            }
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) cell = q.value(0).toString();
        }
        if (!open) QSqlDatabase::removeDatabase("set_file");
        return cell;
    };
    const QString mark = "insert into jxc_ckjth (g_sn,jt_rq) values ('恢复前','2026-04-02')";
    const QString marks = "select count(*) from jxc_ckjth where g_sn='恢复前'";

    struct Case {
        const char* what;
        bool openSet;   // restored through the backup window's routine, else the set window's
        bool emptyLog;  // an empty -wal stands beside the backup
    };
    const Case cases[] = {
        {"open set", true, false},
        {"open set, empty log beside", true, true},
        {"other set", false, false},
        {"other set, empty log beside", false, true},
    };
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A backup of its own for each case: a file that passed before would not be read.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString file = BackupDatabaseTo(dir, curZtName, kWhen.addSecs(++second));
        ASSERT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("系统默认帐套")));
        if (c.emptyLog) {
            QFile log(file + "-wal");
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        }
        const QString set = c.openSet ? "jxc.mdb" : "jxc_100002.mdb";
        onSet(set, mark);
        ASSERT_EQ(onSet(set, marks), "1");

        // Read-only for everyone. Run as root, the bits do not stop a write (root ignores
        // them), so the listing and the bytes below are what show that nothing was written.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const QStringList before = listing();
        const QByteArray bytes = bytesOf(file);
        const QDateTime written = QFileInfo(file).lastModified();
        if (c.openSet) {
            EXPECT_EQ(CheckRestoreOfOpenSet(file), QString());
            EXPECT_NO_THROW(RestoreOpenSet(file, kWhen.addSecs(60 + second)));
        } else {
            EXPECT_EQ(RestoreAccountSetRefusal("100002"), QString());
            EXPECT_EQ(CheckRestoreFile(file), QString());
            EXPECT_EQ(RestoreAccountSet("100002", file, kWhen.addSecs(60 + second)), QString());
        }
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(bytesOf(file), bytes);
        EXPECT_EQ(QFileInfo(file).lastModified(), written);
        EXPECT_EQ(onSet(set, marks), "0") << "the backup's content is in place";
    }
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CloseZtDatabase();
    EXPECT_EQ(GetFirstValue("pragma integrity_check"), "ok");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BackupLogicTest, SettingsAreStoredWholeAndLongPathsRefused) {
    // The longest path stored: exactly 200 characters, an existing folder.
    QString deep = folder();
    while (deep.size() < 190) deep += QStringLiteral("/d");
    deep += QStringLiteral("/") + QString(200 - deep.size() - 1, QLatin1Char('x'));
    ASSERT_EQ(deep.size(), 200);
    ASSERT_TRUE(QDir().mkpath(deep));
    const BackupOutcome ok = SaveBackupSettingsAndBackUp({true, 5, deep, true}, kWhen);
    EXPECT_TRUE(ok.refusal.isEmpty());
    EXPECT_EQ(QFileInfo(ok.file).absolutePath(), QDir(deep).absolutePath());
    EXPECT_EQ(test::rowOf("select back_auto,back_sj,back_path,back_exit from jxc_backup"),
              (QStringList{"1", "5", deep, "1"}));
    EXPECT_EQ(backAuto, "1");
    EXPECT_EQ(backExit, "1");
    EXPECT_EQ(backHours, 5);

    struct Case {
        const char* what;
        QString path;
        QString refusal;
    };
    const QList<Case> refused = {
        {"empty", QStringLiteral("  "), QStringLiteral("备份路径必须填写！")},
        {"201 characters", deep + QStringLiteral("y"),
         QStringLiteral("备份路径太长，请重新选择！")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const auto before = test::dumpDatabase();
        EXPECT_EQ(SaveBackupSettingsAndBackUp({false, 1, c.path, false}, kWhen).refusal, c.refusal);
        EXPECT_EQ(SaveBackupFolderAndBackUp(c.path, false, kWhen).refusal, c.refusal);
        EXPECT_EQ(test::dumpDatabase(), before);
    }

    // The guide's window keeps the timed backup's switch and hours.
    const BackupOutcome guide = SaveBackupFolderAndBackUp(folder(), false, kWhen);
    EXPECT_TRUE(guide.refusal.isEmpty());
    EXPECT_EQ(test::rowOf("select back_auto,back_sj,back_path,back_exit from jxc_backup"),
              (QStringList{"1", "5", folder(), "0"}));
    EXPECT_EQ(count("jxc_backup"), 1);
}

TEST_F(BackupLogicTest, AFailedCopyIsReportedAndNotLogged) {
    const QString missing = QDir(folder()).filePath("not-there");
    EXPECT_THROW(SaveBackupSettingsAndBackUp({false, 1, missing, false}, kWhen), DbError);
    EXPECT_EQ(count("jxc_log", "log_note like '备份数据库：%'"), 0);
    // A set name with characters a file name cannot hold stays inside the folder.
    curZtName = QStringLiteral("总店/一\\二:*?\"<>|");
    const BackupOutcome b = SaveBackupSettingsAndBackUp({false, 1, folder(), false}, kWhen);
    EXPECT_EQ(QFileInfo(b.file).absolutePath(), QDir(folder()).absolutePath());
    EXPECT_EQ(QFileInfo(b.file).fileName(), "总店_一_二_______26_04_01_09_15_30.DAT");
}

TEST_F(BackupLogicTest, TickingTheTimedBackupStartsTheTimerAndUntickingStopsIt) {
    QTimer timer;
    BackupTimerHook::apply = [&timer](bool on, int hours) {
        if (on)
            timer.start(hours * 3600000);
        else
            timer.stop();
    };
    SaveBackupSettingsAndBackUp({true, 3, folder(), false}, kWhen);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 3 * 3600000);
    SaveBackupSettingsAndBackUp({false, 3, folder(), false}, kWhen.addSecs(1));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(backAuto, "0");
    SaveBackupSettingsAndBackUp({true, 24, folder(), false}, kWhen.addSecs(2));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 24 * 3600000);
}

}  // namespace
