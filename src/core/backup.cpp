#include "backup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "datamodule.h"
#include "durable_file_logic.h"
#include "globals.h"
#include "longstep.h"
#include "schema_upgrade.h"

namespace jxc {

namespace {

// Pages copied by one step of the online backup (16 MB of 4 KB pages): the copy reports its
// progress after each.
constexpr int kPagesPerStep = 4096;

// How a private connection reads or writes its file.
enum class Access {
    Write,       // a copy being written
    ReadShared,  // the open set's file, which the program may write meanwhile
    ReadAtRest,  // a file nobody writes (a chosen backup, a safety copy): read, never changed
};

// Whether a file's committed content lies partly beside it: in a write-ahead log or a hot
// rollback journal that is not empty (left by a program that still has it open or ended
// without closing it). An empty log, such as a read-only opening leaves, holds nothing.
bool hasLiveJournal(const QString& file) {
    for (const char* suffix : {"-wal", "-journal"}) {
        const QFileInfo side(file + QLatin1String(suffix));
        if (side.exists() && side.size() > 0) return true;
    }
    return false;
}

// A private connection to a database file under a name of its own, opened and closed on the
// calling thread. A source is opened read-only, so a copy sees only committed data, never
// runs inside a transaction of the program's own connection and never writes the file it
// reads. A file at rest is opened immutable as well: SQLite then reads it without locks and
// without the -wal and -shm files a read-only opening of a WAL database lays down beside it,
// so neither the file nor its folder changes, and a file on a read-only medium or in a
// read-only folder can be read at all. A file whose content lies partly in a live journal
// beside it is read through that journal as a shared file is.
class FileConnection {
public:
    FileConnection(const QString& file, Access access) : file_(file) {
        static std::atomic<int> serial{0};
        name_ = QStringLiteral("jxc_backup_file_%1").arg(++serial);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        if (access == Access::ReadAtRest && !hasLiveJournal(file)) {
            db.setDatabaseName(SqliteFileUri(file, QStringLiteral("mode=ro&immutable=1")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        } else {
            db.setDatabaseName(file);
            db.setConnectOptions(
                access == Access::Write
                    ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                    : QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        }
        if (!db.open()) error_ = db.lastError().text();
    }
    ~FileConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    const QString& error() const { return error_; }

    // The SQLite handle under the connection; null unless it is a handle of the SQLite
    // library this program links, open on this file (Qt's driver must use the same library).
    sqlite3* handle() const {
        const QVariant v = db().driver()->handle();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
        sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
        if (!h) return nullptr;
        const char* opened = sqlite3_db_filename(h, "main");
        if (!opened || QFileInfo(QString::fromUtf8(opened)).canonicalFilePath() !=
                           QFileInfo(file_).canonicalFilePath())
            return nullptr;
        return h;
    }

private:
    QString file_;
    QString name_;
    QString error_;
};

void removeWithSideFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// Runs one statement on the connection; its error text, empty when it ran.
QString run(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    const bool ok = q.exec(sql);
    const QString error = ok ? QString() : q.lastError().text();
    q.finish();
    return error;
}

// Copies every page of the source into the empty destination inside one read transaction
// of the source, so all pages come from the same snapshot while other connections go on
// writing. Why it failed, empty when the copy is complete.
QString copyPages(const FileConnection& from, const FileConnection& to,
                  const CopyProgress& progress) {
    sqlite3* source = from.handle();
    sqlite3* target = to.handle();
    if (!source || !target) return QStringLiteral("数据库驱动与程序的SQLite库不一致");
    // The copy is flushed to disk once, whole, before it takes its name: it needs no
    // journal and no flush on the way.
    for (const char* pragma : {"pragma journal_mode=off", "pragma synchronous=off"})
        if (QString e = run(to.db(), QLatin1String(pragma)); !e.isEmpty()) return e;
    if (QString e = run(from.db(), QStringLiteral("begin")); !e.isEmpty()) return e;
    QString error = run(from.db(), QStringLiteral("select count(*) from sqlite_master"));
    if (error.isEmpty()) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            error = QString::fromUtf8(sqlite3_errmsg(target));
        } else {
            int rc = SQLITE_OK;
            int waits = 0;
            do {
                rc = sqlite3_backup_step(backup, kPagesPerStep);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    if (++waits > 200) break;
                    sqlite3_sleep(25);
                    continue;
                }
                waits = 0;
                if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
                    const int total = sqlite3_backup_pagecount(backup);
                    progress(total - sqlite3_backup_remaining(backup), total);
                }
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            const int finished = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
            else if (finished != SQLITE_OK)
                error = QString::fromUtf8(sqlite3_errmsg(target));
        }
    }
    run(from.db(), QStringLiteral("rollback"));
    return error;
}

// The copy of source (read as sourceAccess says) beside target under a temporary name,
// written but not yet flushed; throws when it cannot be made (nothing left behind).
QString pageCopy(const QString& source, Access sourceAccess, const QString& target,
                 const CopyProgress& progress) {
    // SQLite would create a missing source as an empty database: refuse instead.
    if (!QFileInfo(source).isFile())
        throw DbError(QStringLiteral("数据库文件不存在：") + QDir::toNativeSeparators(source));
    const QString temp = target + QStringLiteral(".part");
    removeWithSideFiles(temp);  // a copy left by an earlier failure
    QString failure;
    {
        const FileConnection from(source, sourceAccess);
        if (!from.error().isEmpty())
            throw DbError(QStringLiteral("无法打开数据库：") + from.error());
        const FileConnection to(temp, Access::Write);
        failure = to.error().isEmpty() ? copyPages(from, to, progress) : to.error();
    }
    if (!failure.isEmpty()) {
        removeWithSideFiles(temp);
        throw DbError(QStringLiteral("数据库复制失败：") + failure + QStringLiteral("\n") +
                      QDir::toNativeSeparators(target));
    }
    return temp;
}

// Puts the finished copy in the place of target (flushed, renamed, folder flushed); throws
// with the copy removed when it cannot.
void moveIntoPlace(const QString& copy, const QString& target, bool replace) {
    bool taken = false;
    const QString error = DurablyMoveFile(copy, target, replace, &taken);
    if (error.isEmpty()) return;
    removeWithSideFiles(copy);
    if (taken) throw DbError(QStringLiteral("备份文件已存在：") + QDir::toNativeSeparators(target));
    throw DbError(QStringLiteral("数据库复制失败：") + error);
}

// One number or text from a query on the connection; invalid when the query fails.
QVariant firstCell(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return {};
    QVariant v = q.value(0);
    q.finish();
    return v;
}

}  // namespace

QString BackupFileName(const QString& ztName, const QDateTime& when) {
    static const QString forbidden = QStringLiteral("/\\:*?\"'<>|");
    QString name = ztName;
    for (QChar& c : name)
        if (c.unicode() < 32 || c.unicode() == 127 || forbidden.contains(c)) c = QLatin1Char('_');
    return name + when.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + QStringLiteral(".DAT");
}

QString BackupFolder() {
    return GetFirstValue(QStringLiteral("select back_path from jxc_backup")).trimmed();
}

QString BackupDatabaseTo(const QString& folder, const QString& ztName, const QDateTime& when) {
    if (curDbName.isEmpty()) throw DbError(QStringLiteral("没有打开的帐套，无法备份"));
    return BackupDatabaseFileTo(DataFilePath(curDbName), folder, ztName, when);
}

QString BackupDatabaseFileTo(const QString& sourceFile, const QString& folder,
                             const QString& ztName, const QDateTime& when) {
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(folder));
    const QString target = QDir(folder).filePath(BackupFileName(ztName, when));
    try {
        CopyDatabaseFile(sourceFile, target, true);
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("备份失败：") + e.message());
    }
    return target;
}

void CopyDatabaseFile(const QString& source, const QString& target, bool replace,
                      const CopyProgress& progress) {
    if (!replace && QFileInfo::exists(target))
        throw DbError(QStringLiteral("备份文件已存在：") + QDir::toNativeSeparators(target));
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw DbError(QStringLiteral("文件夹不存在：") +
                      QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
    RunLongStep(LongStep::ReadsFiles, [&] {
        moveIntoPlace(pageCopy(source, Access::ReadShared, target, progress), target, replace);
    });
}

namespace {
QString checkRestoreFile(const QString& path) {
    static const QString notOurs = QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！");
    if (path.trimmed().isEmpty()) return QStringLiteral("恢复路径必须填写！");
    if (!QFileInfo(path).isFile()) return notOurs;
    const FileConnection file(path, Access::ReadAtRest);
    if (!file.error().isEmpty()) return notOurs;
    QSqlDatabase db = file.db();
    if (firstCell(db, QStringLiteral("pragma integrity_check")).toString() != QLatin1String("ok"))
        return notOurs;
    const QVariant stored = firstCell(db, QStringLiteral("pragma user_version"));
    if (!stored.isValid()) return notOurs;
    const int version = std::max(stored.toInt(), 1);
    const int current = CurrentSchemaVersion(SchemaFile::AccountSet);
    // Every table its version lays down (a newer file: every table this program knows).
    QStringList present;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select lower(name) from sqlite_master where type='table'")))
            return notOurs;
        while (q.next()) present << q.value(0).toString();
    }
    try {
        for (const QString& table :
             SchemaTablesOfVersion(SchemaFile::AccountSet, std::min(version, current)))
            if (!present.contains(table)) return notOurs;
    } catch (const DbError& e) {
        return e.message();
    }
    if (version > current) {
        // The message the opening of such a file gives; a newer file is never written.
        try {
            UpgradeSchema(db, SchemaFile::AccountSet);
        } catch (const DbError& e) {
            return e.message();
        }
        return notOurs;
    }
    return {};
}
}  // namespace

namespace {

// A file as it stands on disk: its size and the time of its last change, to the nanosecond;
// nothing when it is missing.
struct DiskStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const DiskStamp&) const = default;
};

std::optional<DiskStamp> diskStampOf(const std::filesystem::path& p) {
    std::error_code error;
    DiskStamp s{std::filesystem::file_size(p, error), {}};
    if (error) return std::nullopt;
    s.written = std::filesystem::last_write_time(p, error);
    if (error) return std::nullopt;
    return s;
}

// A database file and the journals beside it that hold part of its content when they are
// not empty: a change to either is a change of the file.
struct FileStamp {
    std::string path;
    DiskStamp file;
    std::optional<DiskStamp> wal, journal;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path) {
    const std::string p = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    const std::optional<DiskStamp> file = diskStampOf(p);
    if (!file) return std::nullopt;
    return FileStamp{p, *file, diskStampOf(p + "-wal"), diskStampOf(p + "-journal")};
}

// The last file that passed the check, as it stood when its check began.
std::mutex passedMutex;
std::optional<FileStamp> passed;

}  // namespace

QString CheckRestoreFile(const QString& path) {
    // The restore windows check the file before their question and the restore checks it
    // again before it copies: a file that passed and has not been written since passes again
    // without being read through once more (on a large set the check takes minutes).
    const std::optional<FileStamp> stamp = path.trimmed().isEmpty() ? std::nullopt : stampOf(path);
    {
        const std::lock_guard<std::mutex> lock(passedMutex);
        if (stamp && passed == stamp) return {};
    }
    QString refusal;
    RunLongStep(LongStep::ReadsFiles, [&] { refusal = checkRestoreFile(path); });
    const std::lock_guard<std::mutex> lock(passedMutex);
    passed = refusal.isEmpty() ? stamp : std::nullopt;
    return refusal;
}

QString StageDatabaseFile(const QString& source, const QString& target) {
    QString staged;
    RunLongStep(LongStep::ReadsFiles, [&] {
        // The chosen file is only read: it may lie on a read-only medium, and its folder
        // keeps exactly the files it had.
        staged = pageCopy(source, Access::ReadAtRest, target, {});
        // An older file is brought to the current schema here, beside the windows, rather
        // than when it is opened in place: a step that lays down an index over years of rows
        // takes its time, and one that fails leaves the set that is open untouched.
        QString failure;
        {
            const FileConnection copy(staged, Access::Write);
            failure = copy.error();
            if (failure.isEmpty()) {
                try {
                    UpgradeSchema(copy.db(), SchemaFile::AccountSet);
                } catch (const DbError& e) {
                    failure = e.message();
                }
            }
        }
        if (!failure.isEmpty()) {
            removeWithSideFiles(staged);
            throw DbError(QStringLiteral("数据库复制失败：") + failure);
        }
        // The long flush of the whole copy happens here, before the caller closes its
        // connection; the move into place then finds the copy on disk already.
        if (const QString e = FlushFileToDisk(staged); !e.isEmpty()) {
            removeWithSideFiles(staged);
            throw DbError(QStringLiteral("数据库复制失败：") + e);
        }
    });
    return staged;
}

void CommitStagedFile(const QString& staged, const QString& target) {
    // The flushes of the move take their time on a large file: on a worker as well.
    RunLongStep(LongStep::ReadsFiles, [&] {
        // A -wal left beside the target would be replayed into the new content on the next
        // opening: it must go before the new file takes the name.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const QString side = target + QLatin1String(suffix);
            if (QFileInfo::exists(side) && !QFile::remove(side)) {
                removeWithSideFiles(staged);
                throw DbError(QStringLiteral("无法删除文件：") + QDir::toNativeSeparators(side));
            }
        }
        moveIntoPlace(staged, target, true);
    });
}

void DiscardStagedFile(const QString& staged) {
    removeWithSideFiles(staged);
}

void ReplaceDatabaseFile(const QString& source, const QString& target) {
    CommitStagedFile(StageDatabaseFile(source, target), target);
}

}  // namespace jxc
