/*
 * Loads and saves the company row, makes safety copies of account-set files and clears data by the
 * chosen scope. Load and save both take the row with the lowest id, so they work on the same one.
 * Clearing makes no backup itself: a caller wanting one calls BackupBeforeClearing before
 * RunClearChoice.
 */
#include "guide_logic.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

#include "backup.h"
#include "datamodule.h"
#include "globals.h"
#include "longstep.h"
#include "schema.h"

namespace jxc {

CompanyInfo LoadCompanyInfo() {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select c_name,c_jc,c_tele,c_address from jxc_company order by id limit 1"));
    CompanyInfo c;
    if (q.next()) {
        c.name = ValueText(q.value(0));
        c.shortName = ValueText(q.value(1));
        c.tele = ValueText(q.value(2));
        c.address = ValueText(q.value(3));
    }
    // The values are already copied into c, so the select can end here and leave no read cursor
    // open.
    q.finish();
    return c;
}

bool SaveCompanyInfo(const CompanyInfo& info) {
    if (info.name.trimmed().isEmpty()) return false;
    const Params values = {info.name.trimmed(), info.shortName.trimmed(), info.tele.trimmed(),
                           info.address.trimmed()};
    // Lookup and write share one transaction; a DbError from either leaves before commit and rolls
    // back.
    Transaction tx;
    const QString id =
        GetFirstValue(QStringLiteral("select id from jxc_company order by id limit 1"));
    if (id.isEmpty()) {
        ExecSql(QStringLiteral("insert into jxc_company (c_name,c_jc,c_tele,c_address) values "
                               "(?,?,?,?)"),
                values);
    } else {
        Params p = values;
        // Values bind by position, so the id goes last, to the fifth placeholder.
        p << id;
        ExecSql(QStringLiteral("update jxc_company set c_name=?,c_jc=?,c_tele=?,c_address=? where "
                               "id=?"),
                p);
    }
    tx.commit();
    return true;
}

bool MayClearData(const QString& roleSn) {
    return roleSn == kAdministratorRole;
}

QString ClearingBackupFileName(const QDateTime& time) {
    // In Qt formats MM is the month and mm the minutes: 5 March 2024, 14:07:09 gives
    // "24_03_05_14_07_09". Two copies within one second get the same name, and the second is
    // refused.
    return QStringLiteral("系统数据库") + time.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) +
           QStringLiteral(".Dat");
}

QString BackupBeforeClearing(const QDateTime& time) {
    const QString open = ConnectedDatabaseName();
    if (open.isEmpty()) throw DbError(QStringLiteral("没有打开的帐套，无法备份"));
    return SafetyCopyOf(DataFilePath(open), time);
}

QString SafetyCopyOf(const QString& sourceFile, const QDateTime& time) {
    const QString path = QDir(ProgramDir()).filePath(ClearingBackupFileName(time));
    // A consistent copy of the committed data, never over an existing backup.
    CopyDatabaseFile(sourceFile, path, false);
    return path;
}

void RunClearChoice(ClearChoice choice) {
    // None returns before the role check, so it raises no error for any role.
    if (choice == ClearChoice::None) return;
    if (!MayClearData(curRoleSn)) throw DbError(QStringLiteral("只有系统管理员才能清理数据！"));
    RunLongStep(LongStep::WritesBooks, [choice] {
        switch (choice) {
            case ClearChoice::All:
                RecreateAllTables();
                break;
            case ClearChoice::KeepGoodsAndOperators:
                ResetBusinessDataAndParties();
                break;
            case ClearChoice::KeepMasterData:
                ResetBusinessData();
                break;
            case ClearChoice::None:
                break;
        }
    });
}

}  // namespace jxc
