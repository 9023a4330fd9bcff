#pragma once
// Creation of the account-set tables with their default rows and the three reset
// groups. Each group runs in one transaction: it recreates all its tables or, on
// failure, leaves every table as it was and throws.

#include "schema_def.h"
#include "schema_tables.h"
#include "schema_upgrade.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

namespace jxc {

// One routine per table: drops it when present and creates it with its default rows.
#define JXC_DECLARE_CREATE(Short, table) void CreateTable##Short();
JXC_ALL_TABLES(JXC_DECLARE_CREATE)
#undef JXC_DECLARE_CREATE

// Every table of the account set.
void RecreateAllTables();
// Bills, payments, journals, figures and the settings that go with them; keeps master data.
void ResetBusinessData();
// ResetBusinessData, then stock rows, suppliers and customers with their types and regions.
void ResetBusinessDataAndParties();

// Table names in the order of each group.
QStringList AllTableNames();
QStringList BusinessTableNames();
QStringList PartyTableNames();  // the six tables ResetBusinessDataAndParties adds

// The definition of one table (throws DbError for an unknown name).
const schema::TableDef& TableDefinition(const QString& tableName);

// The create statement of a table as SQLite runs it.
QString CreateTableStatement(const schema::TableDef& def);
// One column as the create statement declares it ("[g_sn] TEXT COLLATE NOCASE").
QString ColumnDefinition(const schema::Column& column);

// An index of a table: its name ("ix_<table>_<columns>") and its create statement.
struct IndexDef {
    QString name;
    QString statement;
};
// The index of the table on those columns, named and declared as RecreateTableOn makes it.
IndexDef IndexOn(const QString& table, const QStringList& columns);
// Every index RecreateTableOn makes for the table: the plain ones on codes, bill
// numbers and dates, then the declared further ones.
std::vector<IndexDef> TableIndexes(const schema::TableDef& def);

// Recreates one table on the given connection (no transaction of its own).
void RecreateTableOn(QSqlDatabase db, const schema::TableDef& def);

// Creates the account-set list table jxc_xtzt with its built-in row on the given
// connection (used when the data folder is laid down; the program itself never does).
void CreateAccountSetList(QSqlDatabase db);

// Creates a new, empty SQLite file at path with every table and its default rows,
// stamped with the current schema version (schema_upgrade.h). Refuses to touch an
// existing file. Used by the build's data-folder tool and tests.
void CreateAccountSetFile(const QString& path);
// Creates a new account-set list file (codeinfo.dll) at path, stamped likewise.
void CreateAccountSetListFile(const QString& path);

}  // namespace jxc
