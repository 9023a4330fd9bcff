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

namespace jxc {

namespace {

// A private connection to the source file, so the snapshot sees only committed data
// and never runs inside a transaction of the program's own connection.
class SourceConnection {
public:
    explicit SourceConnection(const QString& file) {
        static int serial = 0;
        name_ = QStringLiteral("jxc_backup_source_%1").arg(++serial);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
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

}  // namespace

QString BackupFileName(const QString& ztName, const QDateTime& when) {
    return ztName + when.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + QStringLiteral(".DAT");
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
    // SQLite would create a missing source as an empty database: refuse instead.
    if (!QFileInfo(sourceFile).isFile())
        throw DbError(QStringLiteral("数据库文件不存在：") + QDir::toNativeSeparators(sourceFile));
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw DbError(QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(folder));

    const QString target = QDir(folder).filePath(BackupFileName(ztName, when));
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);  // VACUUM INTO refuses an existing, non-empty file

    {
        SourceConnection source(sourceFile);
        if (!source.error().isEmpty())
            throw DbError(QStringLiteral("无法打开数据库：") + source.error());
        QSqlQuery q(source.db());
        if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
            throw DbError(QStringLiteral("备份失败：") + q.lastError().text());
        }
        q.addBindValue(temp);
        if (!q.exec()) {
            const QString text = q.lastError().text();
            q.finish();
            QFile::remove(temp);
            throw DbError(QStringLiteral("备份失败：") + text + QStringLiteral("\n") +
                          QDir::toNativeSeparators(target));
        }
    }

    // rename() replaces an existing file of that name in one step.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("备份失败：") + QString::fromLocal8Bit(ec.message()) +
                      QStringLiteral("\n") + QDir::toNativeSeparators(target));
    }
    return target;
}

}  // namespace jxc
