/*
 * Reads and changes the rows of the account-set list and keeps the database file of each set in
 * step with its row. The routines that change, back up or restore a set return a refusal text,
 * empty on success, and let DbError through. They test the right first, then the row, then the
 * file name. Rows change inside a transaction on the list connection; files are copied before the
 * row is added and removed after it is gone, so a failure leaves at worst a spare file.
 */
#include "ztgl_logic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "admin_access_logic.h"
#include "backup.h"
#include "datamodule.h"
#include "globals.h"
#include "guide_logic.h"
#include "numbering.h"
#include "rights.h"
#include "shortcode.h"

namespace jxc {

namespace {

// The fixed value every set created here carries in zt_dbpwd (nothing reads it back).
const QString kSetPassword = QStringLiteral("qvr417");

QSqlDatabase zt() {
    return F_DataModule->ADOConnZT();
}

// Takes the test from the table entry of TF_Ztgl, so this code and the button in the maintenance
// window apply the same right.
QString rightRefusal() {
    for (const XtwhButton& b : XtwhButtons())
        if (b.windowClass == QLatin1String("TF_Ztgl")) return XtwhRefusal(b);
    return {};
}

// A match with either name counts as open. Case is ignored, because on Windows names that differ
// only in case mean the same file.
bool isOpenSet(const QString& dbName) {
    return dbName.compare(curDbName, Qt::CaseInsensitive) == 0 ||
           dbName.compare(ConnectedDatabaseName(), Qt::CaseInsensitive) == 0;
}

// The cut to 32 characters comes last, so it applies to the text as stored. A name of spaces only
// ends up empty and is refused by the callers.
QString cleaned(const QString& text) {
    return SanitizeSqlTextShort(text.trimmed()).left(32);
}

// After a change or deletion: the built-in set becomes default when no row is.
void keepADefault() {
    // Must run inside the caller's transaction, so that a list without a default is never
    // committed by it. If 100003 was the only default and loses the flag, 100001 receives it.
    if (GetZtFirstValue(QStringLiteral("select count(*) from jxc_xtzt where zt_default<>0"))
            .toInt() == 0)
        ExecOn(zt(), QStringLiteral("update jxc_xtzt set zt_default=1 where zt_sn=?"),
               {kBuiltInAccountSet});
}

// SQLite keeps its log and journal files beside the database. One left behind could be applied to
// a later database of the same name.
void removeSetFile(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

void OpenAccountSetList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("QueryXtzt"),
                                 QStringLiteral("select * from jxc_xtzt order by id"));
}

AccountSetRow AccountSetOf(const QString& sn) {
    AccountSetRow r;
    QSqlQuery q(zt());
    q.prepare(
        QStringLiteral("select zt_sn,zt_name,zt_note,zt_dbname,zt_default,zt_forbid from "
                       "jxc_xtzt where zt_sn=? order by id limit 1"));
    q.addBindValue(sn);
    if (!q.exec()) throw DbError(q.lastError().text());
    if (q.next()) {
        r.sn = ValueText(q.value(0));
        r.name = ValueText(q.value(1));
        r.note = ValueText(q.value(2));
        r.dbName = ValueText(q.value(3));
        r.isDefault = q.value(4).toInt() != 0;
        r.forbid = q.value(5).toInt() != 0;
    }
    return r;
}

QString AccountSetFileRefusal(const QString& dbName) {
    // The pattern covers the whole name and is case-sensitive: "jxc_100002.mdb" passes, while
    // "JXC.mdb" or a name with a folder in front is refused.
    static const QRegularExpression ours(QStringLiteral("^(jxc|jxc_[0-9]+)\\.mdb$"));
    return ours.match(dbName).hasMatch() ? QString()
                                         : QStringLiteral("帐套数据库文件名不正确：") + dbName;
}

QString CreateAccountSet(const AccountSetInput& input, QString* sn) {
    if (const QString r = rightRefusal(); !r.isEmpty()) return r;
    const QString name = cleaned(input.name);
    if (name.isEmpty()) return QStringLiteral("帐套名称必须填写！");
    // The next code whose file is absent: a file left behind is never overwritten.
    qlonglong code =
        GetNextZtSerialNo(QStringLiteral("jxc_xtzt"), QStringLiteral("zt_sn")).toLongLong();
    const auto fileOf = [](qlonglong c) { return QStringLiteral("jxc_%1.mdb").arg(c); };
    while (QFileInfo::exists(DataFilePath(fileOf(code)))) ++code;
    // If the next code is 100002 but jxc_100002.mdb already exists, the set becomes 100003, so
    // code and file name still belong together.
    const QString dbName = fileOf(code);
    const QString path = DataFilePath(dbName);
    CopyDatabaseFile(DataFilePath(QStringLiteral("jxc.mdb")), path, false);
    try {
        Transaction tx(kADOConnZT);
        // The old default is cleared in the same transaction as the insert, so a failed insert
        // brings it back.
        if (input.isDefault) ExecOn(zt(), QStringLiteral("update jxc_xtzt set zt_default=0"));
        ExecOn(
            zt(),
            QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,"
                           "zt_dbname,zt_dbpwd) values (?,?,?,?,?,?,?)"),
            {QString::number(code), name, input.isDefault ? 1 : 0,
             input.forbid && !input.isDefault ? 1 : 0, cleaned(input.note), dbName, kSetPassword});
        tx.commit();
    } catch (...) {
        // The transaction object is already destroyed here, so only the copied file is left to
        // undo before the error goes on to the caller.
        removeSetFile(path);
        throw;
    }
    if (sn) *sn = QString::number(code);
    return {};
}

QString ModifyAccountSet(const QString& sn, const AccountSetInput& input) {
    if (const QString r = rightRefusal(); !r.isEmpty()) return r;
    const AccountSetRow row = AccountSetOf(sn);
    if (row.sn.isEmpty()) return QStringLiteral("帐套不存在！");
    const bool builtIn = sn == kBuiltInAccountSet;
    const QString name = builtIn ? row.name : cleaned(input.name);
    if (name.isEmpty()) return QStringLiteral("帐套名称必须填写！");
    const QString note = builtIn ? row.note : cleaned(input.note);
    // Default excludes forbidden: with both flags given, the set is stored as default and not
    // forbidden.
    const bool forbid = builtIn ? false : input.forbid && !input.isDefault;
    Transaction tx(kADOConnZT);
    if (input.isDefault) ExecOn(zt(), QStringLiteral("update jxc_xtzt set zt_default=0"));
    ExecOn(zt(),
           QStringLiteral("update jxc_xtzt set zt_name=?,zt_note=?,zt_default=?,zt_forbid=? "
                          "where zt_sn=?"),
           {name, note, input.isDefault ? 1 : 0, forbid ? 1 : 0, sn});
    // Needed when the flag was taken from the only default set; it must come before the commit.
    keepADefault();
    tx.commit();
    return {};
}

QString DeleteAccountSetRefusal(const QString& sn) {
    if (const QString r = rightRefusal(); !r.isEmpty()) return r;
    const AccountSetRow row = AccountSetOf(sn);
    if (row.sn.isEmpty()) return QStringLiteral("帐套不存在！");
    if (row.isDefault) return QStringLiteral("默认帐套不能删除！");
    if (sn == kBuiltInAccountSet) return QStringLiteral("系统内置帐套不能删除！");
    if (isOpenSet(row.dbName)) return QStringLiteral("该帐套为当前正在使用帐套，不能删除！");
    return AccountSetFileRefusal(row.dbName);
}

QString DeleteAccountSet(const QString& sn) {
    if (const QString r = DeleteAccountSetRefusal(sn); !r.isEmpty()) return r;
    // Read before the delete, because the file name is needed once the row is gone.
    const AccountSetRow row = AccountSetOf(sn);
    Transaction tx(kADOConnZT);
    ExecOn(zt(), QStringLiteral("delete from jxc_xtzt where zt_sn=?"), {sn});
    keepADefault();
    // Counted after the delete, so any hit is another set that still uses the file.
    const bool namedElsewhere =
        GetZtFirstValue(QStringLiteral("select count(*) from jxc_xtzt where zt_dbname=?"),
                        {row.dbName})
            .toInt() > 0;
    tx.commit();
    // The file goes after the row: a failure before leaves both, never a row without a file.
    if (!namedElsewhere && row.dbName.compare(QLatin1String("jxc.mdb"), Qt::CaseInsensitive) != 0)
        removeSetFile(DataFilePath(row.dbName));
    return {};
}

QString BackupAccountSet(const QString& sn, const QString& folder, const QDateTime& when,
                         QString* file) {
    if (const QString r = rightRefusal(); !r.isEmpty()) return r;
    if (folder.trimmed().isEmpty()) return QStringLiteral("备份路径必须填写！");
    const AccountSetRow row = AccountSetOf(sn);
    if (row.sn.isEmpty()) return QStringLiteral("帐套不存在！");
    if (const QString r = AccountSetFileRefusal(row.dbName); !r.isEmpty()) return r;
    const QString written =
        BackupDatabaseFileTo(DataFilePath(row.dbName), folder.trimmed(), row.name, when);
    // Logged only once the copy exists; the entry holds the file name without its folder.
    WriteLog(QStringLiteral("备份帐套：") + row.name + QStringLiteral("，") +
             QFileInfo(written).fileName());
    if (file) *file = written;
    return {};
}

QString RestoreAccountSetRefusal(const QString& sn) {
    if (const QString r = rightRefusal(); !r.isEmpty()) return r;
    const AccountSetRow row = AccountSetOf(sn);
    if (row.sn.isEmpty()) return QStringLiteral("帐套不存在！");
    if (isOpenSet(row.dbName))
        return QStringLiteral(
            "该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行"
            "恢复操作！");
    return AccountSetFileRefusal(row.dbName);
}

QString RestoreAccountSet(const QString& sn, const QString& path, const QDateTime& when,
                          QString* safety) {
    if (const QString r = RestoreAccountSetRefusal(sn); !r.isEmpty()) return r;
    const QString file = path.trimmed();
    // Checked before anything is written, so an unsuitable file leaves the set as it was.
    if (const QString r = CheckRestoreFile(file); !r.isEmpty()) return r;
    const AccountSetRow row = AccountSetOf(sn);
    const QString target = DataFilePath(row.dbName);
    QString copy;
    // The copy must be made before the replacement, which overwrites the old data. A set whose
    // file is missing can still be restored, and the path reported is then empty.
    if (QFileInfo::exists(target)) copy = SafetyCopyOf(target, when);
    ReplaceDatabaseFile(file, target);
    WriteLog(QStringLiteral("恢复帐套：") + row.name + QStringLiteral("，") +
             QFileInfo(file).fileName());
    if (safety) *safety = copy;
    return {};
}

}  // namespace jxc
