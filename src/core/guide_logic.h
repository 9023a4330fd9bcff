#pragma once
// What the set-up guide does to the data: the company's data, the backup offered
// before a clearing and the clearing choices over the reset groups. Clearing deletes
// data, so only the system administrator may run it.

#include <QDateTime>
#include <QString>

namespace jxc {

struct CompanyInfo {
    QString name;
    QString shortName;
    QString tele;
    QString address;
};

// The first row of jxc_company (empty texts when there is none).
CompanyInfo LoadCompanyInfo();
// Writes the trimmed texts into the first row (a new row when the table is empty);
// false and nothing written when the trimmed name is empty.
bool SaveCompanyInfo(const CompanyInfo& info);

enum class ClearChoice {
    All,                    // RecreateAllTables: only admin with an empty password stays
    KeepGoodsAndOperators,  // ResetBusinessDataAndParties
    KeepMasterData,  // ResetBusinessData: partners, operators, employees, warehouses, members
    None,            // nothing cleared
};

// The role allowed to clear data.
inline const QString kAdministratorRole = QStringLiteral("100001");
bool MayClearData(const QString& roleSn);

// "系统数据库" + the time as "yy_mm_dd_hh_nn_ss" + ".Dat".
QString ClearingBackupFileName(const QDateTime& time);
// Writes a consistent copy of the open account set into the program folder under
// ClearingBackupFileName(time) and returns its path. Throws DbError on failure
// (also when the file exists already).
QString BackupBeforeClearing(const QDateTime& time = QDateTime::currentDateTime());
// The same safety copy of any account-set file (the set a restore is about to replace).
// Touches no connection of the program: it may run on a worker thread.
QString SafetyCopyOf(const QString& sourceFile, const QDateTime& time);

// Runs the reset group of the choice (each group is one transaction). Refused with
// DbError unless the current role may clear data; None changes nothing.
void RunClearChoice(ClearChoice choice);

}  // namespace jxc
