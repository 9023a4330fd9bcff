/*
 * Keeps the backup settings, copies the open account set and restores it from a file. Both saving
 * routines check the path, replace the settings row and copy last, so a failed copy does not undo
 * the settings. A restore prepares everything while the set is still open, then closes it, swaps
 * the file and connects again; if that fails it tries to bring the former data back.
 */
#include "backup_logic.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

#include "admin_access_logic.h"
#include "backup.h"
#include "datamodule.h"
#include "globals.h"
#include "guide_logic.h"
#include "rights.h"
#include "settings.h"

namespace jxc {

namespace {

// Expects a path already trimmed by the caller; 200 characters pass, 201 are refused.
QString pathRefusal(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("备份路径必须填写！");
    if (path.size() > kBackupPathMax) return QStringLiteral("备份路径太长，请重新选择！");
    return {};
}

// The entry is logged after the copy, so a failed copy leaves none, and the backup does not
// contain the entry about itself.
QString backUpNow(const QString& folder, const QDateTime& when) {
    const QString file = BackupDatabaseTo(folder, curZtName, when);
    WriteLog(QStringLiteral("备份数据库：") + QFileInfo(file).fileName());
    return file;
}

// Delete and insert keep the table at one row; the transaction preserves the old row if the insert
// fails.
void storeRow(const BackupSettings& s) {
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_backup"));
    ExecSql(QStringLiteral(
                "insert into jxc_backup (back_auto,back_sj,back_path,back_exit) values (?,?,?,?)"),
            {s.autoOn ? 1 : 0, s.hours, s.path, s.exitOn ? 1 : 0});
    tx.commit();
}

// Uses the table row of the maintenance window's backup button, so restoring needs the same right
// as opening that window.
QString restoreRefusal() {
    for (const XtwhButton& b : XtwhButtons())
        if (b.windowClass == QLatin1String("TF_Backup")) return XtwhRefusal(b);
    return {};
}

}  // namespace

BackupSettings LoadBackupSettings() {
    BackupSettings s;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select back_auto,back_sj,back_path,back_exit from jxc_backup order by id limit 1"));
    if (q.next()) {
        s.stored = true;
        s.autoOn = q.value(0).toInt() != 0;
        // A null counts as 1 and other values are pulled into range: 0 becomes 1, 48 becomes 24.
        s.hours = std::clamp(q.value(1).isNull() ? 1 : q.value(1).toInt(), 1, 24);
        s.path = ValueText(q.value(2));
        s.exitOn = q.value(3).toInt() != 0;
    }
    q.finish();
    return s;
}

BackupOutcome SaveBackupSettingsAndBackUp(const BackupSettings& settings, const QDateTime& when) {
    BackupSettings s = settings;
    s.path = s.path.trimmed();
    s.hours = std::clamp(s.hours, 1, 24);
    if (const QString r = pathRefusal(s.path); !r.isEmpty()) return {r, {}};
    storeRow(s);
    backAuto = s.autoOn ? QStringLiteral("1") : QStringLiteral("0");
    backExit = s.exitOn ? QStringLiteral("1") : QStringLiteral("0");
    backHours = s.hours;
    // An unset hook must be skipped, since calling an empty std::function throws.
    if (BackupTimerHook::apply) BackupTimerHook::apply(s.autoOn, s.hours);
    return {{}, backUpNow(s.path, when)};
}

BackupOutcome SaveBackupFolderAndBackUp(const QString& path, bool exitOn, const QDateTime& when) {
    BackupSettings s = LoadBackupSettings();
    s.path = path.trimmed();
    s.exitOn = exitOn;
    if (const QString r = pathRefusal(s.path); !r.isEmpty()) return {r, {}};
    storeRow(s);  // the timed backup's switch and hours stay as they were
    return {{}, backUpNow(s.path, when)};
}

QString CheckRestoreOfOpenSet(const QString& path) {
    if (const QString r = restoreRefusal(); !r.isEmpty()) return r;
    if (ConnectedDatabaseName().isEmpty()) return QStringLiteral("没有打开的帐套，不能恢复！");
    return CheckRestoreFile(path.trimmed());
}

QString RestoreOpenSet(const QString& path, const QDateTime& when) {
    const QString file = path.trimmed();
    // The return value is the safety copy's path, so a refusal has to leave as an exception.
    if (const QString r = CheckRestoreOfOpenSet(file); !r.isEmpty()) throw DbError(r);
    const QString openName = ConnectedDatabaseName();
    const QString target = DataFilePath(openName);
    // This and the staging stand outside the try: if either fails, the set is still open and there
    // is nothing to put back.
    const QString safety = BackupBeforeClearing(when);
    const QString staged = StageDatabaseFile(file, target);
    CloseDatabase();
    try {
        CommitStagedFile(staged, target);
        ConnectDatabase(openName);
    } catch (const DbError& e) {
        // The open set comes back as it was: from its file when the move did not happen,
        // else from the safety copy.
        DiscardStagedFile(staged);
        try {
            if (QFileInfo::exists(target)) {
                try {
                    ConnectDatabase(openName);
                } catch (const DbError&) {
                    ReplaceDatabaseFile(safety, target);
                    ConnectDatabase(openName);
                }
            } else {
                ReplaceDatabaseFile(safety, target);
                ConnectDatabase(openName);
            }
        } catch (const DbError& again) {
            // Recovery failed too, so both messages are passed on, the original cause first.
            throw DbError(e.message() + QStringLiteral("\n") + again.message());
        }
        throw;
    }
    // The settings in memory still belong to the replaced data.
    LoadSystemSettings();
    WriteLog(QStringLiteral("恢复数据库：") + QFileInfo(file).fileName());
    return safety;
}

}  // namespace jxc
