#pragma once
// Backup copies of the open account set's database: the timed backup and the backup
// on exit write "<set name><yy_MM_dd_hh_mm_ss>.DAT" into the folder of jxc_backup.

#include <QDateTime>
#include <QString>

namespace jxc {

// The file name of a backup taken at that moment, e.g. "系统默认帐套12_09_22_14_03_05.DAT".
QString BackupFileName(const QString& ztName, const QDateTime& when);

// Copies the live database file data/<curDbName> into folder under BackupFileName,
// replacing a file of that name. The copy is a consistent snapshot (committed data
// only, WAL included), written under a temporary name and renamed when complete, so
// a failure never leaves a half-written backup under the real name. Returns the
// path written; throws DbError when the source cannot be read or the folder written.
QString BackupDatabaseTo(const QString& folder, const QString& ztName, const QDateTime& when);
// The same from an explicit source file.
QString BackupDatabaseFileTo(const QString& sourceFile, const QString& folder,
                             const QString& ztName, const QDateTime& when);

// The backup folder of jxc_backup (back_path of its first row), "" when none is set.
QString BackupFolder();

}  // namespace jxc
