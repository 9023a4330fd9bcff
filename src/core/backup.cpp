#include "backup.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

#include "datamodule.h"
#include "globals.h"
#include "schema_upgrade.h"

namespace jxc {

namespace {

// A private connection to a database file, read-only, so a copy sees only committed data,
// never runs inside a transaction of the program's own connection and never writes the
// file it reads.
class SourceConnection {
public:
    explicit SourceConnection(const QString& file) {
        static int serial = 0;
        name_ = QStringLiteral("jxc_backup_source_%1").arg(++serial);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) error_ = db.lastError().text();
    }
    ~SourceConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    const QString& error() const { return error_; }

private:
    QString name_;
    QString error_;
};

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

void renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec) {
        QFile::remove(from);
        throw DbError(QStringLiteral("数据库复制失败：") + QString::fromLocal8Bit(ec.message()) +
                      QStringLiteral("\n") + QDir::toNativeSeparators(to));
    }
}

// The copy of source beside target under a temporary name; throws when it cannot be made.
QString vacuumInto(const QString& source, const QString& target) {
    // SQLite would create a missing source as an empty database: refuse instead.
    if (!QFileInfo(source).isFile())
        throw DbError(QStringLiteral("数据库文件不存在：") + QDir::toNativeSeparators(source));
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);  // VACUUM INTO refuses an existing, non-empty file
    SourceConnection from(source);
    if (!from.error().isEmpty()) throw DbError(QStringLiteral("无法打开数据库：") + from.error());
    QSqlQuery q(from.db());
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        throw DbError(QStringLiteral("数据库复制失败：") + q.lastError().text());
    q.addBindValue(temp);
    if (!q.exec()) {
        const QString text = q.lastError().text();
        q.finish();
        QFile::remove(temp);
        throw DbError(QStringLiteral("数据库复制失败：") + text + QStringLiteral("\n") +
                      QDir::toNativeSeparators(target));
    }
    q.finish();
    return temp;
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

void CopyDatabaseFile(const QString& source, const QString& target, bool replace) {
    if (!replace && QFileInfo::exists(target))
        throw DbError(QStringLiteral("备份文件已存在：") + QDir::toNativeSeparators(target));
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw DbError(QStringLiteral("文件夹不存在：") +
                      QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
    const QString temp = vacuumInto(source, target);
    if (!replace && QFileInfo::exists(target)) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("备份文件已存在：") + QDir::toNativeSeparators(target));
    }
    renameOver(temp, target);
}

QString CheckRestoreFile(const QString& path) {
    static const QString notOurs = QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！");
    if (path.trimmed().isEmpty()) return QStringLiteral("恢复路径必须填写！");
    if (!QFileInfo(path).isFile()) return notOurs;
    SourceConnection file(path);
    if (!file.error().isEmpty()) return notOurs;
    QSqlDatabase db = file.db();
    if (firstCell(db, QStringLiteral("pragma integrity_check")).toString() != QLatin1String("ok"))
        return notOurs;
    const QVariant tables = firstCell(
        db, QStringLiteral("select count(*) from sqlite_master where type='table' and name in "
                           "('jxc_admin','jxc_role','jxc_goods','jxc_xtcs')"));
    if (!tables.isValid() || tables.toInt() != 4) return notOurs;
    if (SchemaVersionOf(db) > CurrentSchemaVersion(SchemaFile::AccountSet)) {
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

QString StageDatabaseFile(const QString& source, const QString& target) {
    return vacuumInto(source, target);
}

void CommitStagedFile(const QString& staged, const QString& target) {
    // A -wal left beside the target would be replayed into the new content on the next
    // opening: it must go before the new file takes the name.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString side = target + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::remove(side)) {
            QFile::remove(staged);
            throw DbError(QStringLiteral("无法删除文件：") + QDir::toNativeSeparators(side));
        }
    }
    renameOver(staged, target);
}

void DiscardStagedFile(const QString& staged) {
    QFile::remove(staged);
}

void ReplaceDatabaseFile(const QString& source, const QString& target) {
    CommitStagedFile(StageDatabaseFile(source, target), target);
}

}  // namespace jxc
