#pragma once
// Backup and restore of the open account set (TF_Backup, TF_Backup2): the backup
// settings of jxc_backup, a backup made now, and the restore of a backup file over the
// open set. Copies go through the consistent copy of backup.h; success is reported only
// after a copy completed.

#include <QDateTime>
#include <QString>
#include <functional>

namespace jxc {

// The row of jxc_backup (hours 1 when none is stored).
struct BackupSettings {
    bool autoOn = false;
    int hours = 1;  // 1 to 24
    QString path;
    bool exitOn = false;
    bool stored = false;  // read from a row of jxc_backup
};
BackupSettings LoadBackupSettings();

// The longest folder jxc_backup stores (back_path varchar (200)).
inline constexpr int kBackupPathMax = 200;

// The main window's backup timer, set by the program: on with the hours between backups,
// or off. Empty in tests that do not look at it.
struct BackupTimerHook {
    static inline std::function<void(bool on, int hours)> apply;
};

// What a backup made now did: a refusal (nothing stored or copied), or the file written.
struct BackupOutcome {
    QString refusal;
    QString file;
};

// "确定" on the backup page of TF_Backup: refuses an empty path ("备份路径必须填写！") and a
// path longer than kBackupPathMax ("备份路径太长，请重新选择！"); stores the settings as the
// one row of jxc_backup (one transaction), sets backAuto, backExit and backHours and the
// timer (ticked: started with the interval; unticked: stopped), then copies the open set
// into the folder and logs "备份数据库：" + file name. Throws DbError when the copy fails
// (the settings stay stored).
BackupOutcome SaveBackupSettingsAndBackUp(const BackupSettings& settings,
                                          const QDateTime& when = QDateTime::currentDateTime());

// "确定" of TF_Backup2: the same refusals; stores the folder and the on-exit flag and keeps
// the stored back_auto and back_sj; then copies and logs as above.
BackupOutcome SaveBackupFolderAndBackUp(const QString& path, bool exitOn,
                                        const QDateTime& when = QDateTime::currentDateTime());

// Empty when the current operator may restore the open set from that file; else the message
// (the right refused, an empty path, a file that is not an account set of this program or
// is newer than it). Nothing is written.
QString CheckRestoreOfOpenSet(const QString& path);

// Restores the open set from the file after CheckRestoreOfOpenSet (asked again here):
// writes a safety copy of the open set into the program folder (a failure stops with
// nothing changed), copies the file beside the open one, closes ADOConn, moves the copy
// over the open file, connects again (an older file is upgraded), reloads the settings and
// logs "恢复数据库：" + file name. Returns the safety copy's path. Throws DbError on failure;
// the open set is then as before (put back from the safety copy when the restored file
// would not open).
QString RestoreOpenSet(const QString& path, const QDateTime& when = QDateTime::currentDateTime());

}  // namespace jxc
