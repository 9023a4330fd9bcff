#pragma once
// Backup copies of the open account set's database: the timed backup and the backup
// on exit write "<set name><yy_MM_dd_hh_mm_ss>.DAT" into the folder of jxc_backup.

#include <QDateTime>
#include <QString>
#include <functional>

namespace jxc {

// Told how far a copy is: pages copied so far and pages in all (done == total at the end).
// Called on the copying thread.
using CopyProgress = std::function<void(int done, int total)>;

// The copies and the check below work on private connections of their own and touch neither
// the program's connections nor any widget: they may run on a worker thread. Called on the
// windows' thread, each copy, move into place and check runs on a worker (RunLongStep)
// while the windows keep painting.

// The file name of a backup taken at that moment, e.g. "系统默认帐套12_09_22_14_03_05.DAT".
// Characters a file name cannot hold ("/", "\\", ":", "*", "?", quotes, "<", ">", "|" and
// control characters) become "_", so the file always lands in the folder it is meant for.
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

// Writes a consistent copy of the database file source to target: SQLite's online backup
// copies the pages of one snapshot of the committed data (write-ahead log included), read
// on a read-only connection, into a temporary file beside target, which is then flushed and
// renamed into place (DurablyMoveFile), so target is either the complete copy or untouched.
// An existing target is replaced only when replace is true. Throws DbError on any failure
// (nothing left behind).
void CopyDatabaseFile(const QString& source, const QString& target, bool replace,
                      const CopyProgress& progress = {});

// Why the file cannot be restored into an account set, empty when it can: it opens
// read-only as a database that passes PRAGMA integrity_check, carries a schema version not
// newer than the program's and holds every table that its version lays down (those a later
// version adds are laid down when it is opened). The file is only read: neither it nor its
// folder changes (no -wal or -shm is laid down beside it), so a file on a read-only medium
// or in a read-only folder can be checked. The last file that passed passes again unread
// while its size and time of last change (and those of a journal beside it) stay the same.
QString CheckRestoreFile(const QString& path);

// Replaces the account-set file target by a consistent copy of source. The copy is
// made beside target first; then stale -wal/-shm files of target are removed and the
// copy renamed over it, so target holds either its old or its new content, never a mix.
// The caller closes any connection to target first. Throws DbError on failure (target
// as it was).
void ReplaceDatabaseFile(const QString& source, const QString& target);
// The two steps of ReplaceDatabaseFile, for a caller that must close its connection in
// between: StageDatabaseFile writes the copy (returns its path) and brings it to the current
// schema of an account set (an older file's upgrade steps run on the copy, a newer file is
// refused); it reads source as CheckRestoreFile does, changing neither source nor its
// folder. CommitStagedFile moves the copy over target. DiscardStagedFile removes a copy that is
// not used.
QString StageDatabaseFile(const QString& source, const QString& target);
void CommitStagedFile(const QString& staged, const QString& target);
void DiscardStagedFile(const QString& staged);

// The backup folder of jxc_backup (back_path of its first row), "" when none is set.
QString BackupFolder();

}  // namespace jxc
