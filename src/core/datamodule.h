#pragma once
// The one data module: the connections to the open account set (ADOConn), to the
// account-set list (ADOConnZT) and to a workbook being imported (XLSConn), the
// scratch queries and the named queries that windows bind their grids to.
//
// All statements take bound parameters: user text and numbers never enter the
// statement text. Doubles are rounded to 4 decimals when bound (the precision of
// the money columns); a NaN or an infinity is never bound: the statement is refused
// with a DbError before it runs, so a transaction around it rolls back.
//
// The routines below keep each statement they run prepared, once per connection and
// statement text, and run it again with new values; the statements go when their
// connection closes (another account set, a restored file, the end).

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>

#include "dberror.h"

class QSqlQueryModel;

namespace jxc {

class StatementCache;

using Params = QVariantList;

// The program folder: the executable's folder, or the folder a test set.
QString ProgramDir();
void SetProgramDir(const QString& dir);
// The file of an account set or of the list below the program folder's "data".
QString DataFilePath(const QString& fileName);
// The name under which SQLite opens a file as a URI (connections with QSQLITE_OPEN_URI):
// "file:" and the absolute path percent-encoded, so that spaces, "#", "?", "%" and any
// other character reach SQLite as part of the file name, then "?" and the query.
QString SqliteFileUri(const QString& path, const QString& query);

// Rounds an amount, price or quantity to the 4 decimals of the money columns. Values
// too large to carry 4 decimals (beyond 10^15) and non-finite ones come back as they are.
double RoundMoney(double value);
// An amount as text: at most 4 decimals, no trailing zeros ("12.5", "10", "-0.0001").
QString MoneyText(double value);

class TF_DataModule : public QObject {
    Q_OBJECT
public:
    explicit TF_DataModule(QObject* parent = nullptr);
    ~TF_DataModule() override;

    // The creation event: connects the default account set "jxc.mdb".
    void DataModuleCreate();

    QSqlDatabase ADOConn() const;
    QSqlDatabase ADOConnZT() const;

    // Scratch queries; recreated whenever their connection is (re)opened.
    QSqlQuery& QueryTmp() { return *queryTmp_; }
    QSqlQuery& QueryTmp2() { return *queryTmp2_; }
    QSqlQuery& QuerySelect() { return *querySelect_; }
    QSqlQuery& QueryTmpZT() { return *queryTmpZt_; }

    // The named query of that name (e.g. "Q_Ghsxx"), created on first use. Unknown
    // names are refused so that a typo does not silently make a second query.
    QSqlQueryModel* NamedQuery(const QString& name);
    // Runs the statement into the named query's model. countSql, when given, selects the
    // same rows faster to count and sum: a grid reading the model on demand gives its
    // footers from it (grid_totals_logic.h).
    QSqlQueryModel* OpenNamedQuery(const QString& name, const QString& sql,
                                   const Params& params = {}, const QString& countSql = {},
                                   const Params& countParams = {});
    // OpenNamedQuery, then figures under the same wait cursor: what a window works out over
    // the whole list to show beside it (its count, its sums) is part of the wait, so the
    // pointer turns back only once those stand as well.
    QSqlQueryModel* OpenNamedQueryWith(const QString& name, const QString& sql,
                                       const Params& params,
                                       const std::function<void(QSqlQueryModel*)>& figures);
    static const QStringList& NamedQueryNames();

    // The workbook path set by PrepareExcelConnection (empty when none is set up).
    QString XLSConnPath() const { return xlsPath_; }

    // Empties the named queries of the connection (kADOConn or kADOConnZT), so that no grid
    // holds a result of it. Every emptying of a named query, here or by a window, keeps to
    // one rule: a model whose connection is gone is left as it is (it is empty already).
    void ReleaseGrids(const QString& connection);
    // Finishes the scratch queries and every kept statement, so that no read cursor stays
    // open on a table about to be dropped. A select still being read ends with it.
    void ReleaseStatements();
    // The prepared statements kept for reuse (internal to the data-access routines); those
    // of the thread's own connection on a thread that has one (ThreadConnection).
    StatementCache& Statements();

private:
    friend void ConnectDatabase(const QString& fileName);
    friend void ConnectZtDatabase();
    friend void CloseZtDatabase();
    friend void CloseDatabase();
    friend void PrepareExcelConnection(const QString& path);
    friend void CloseExcelConnection();

    void openConnection(const QString& connectionName, const QString& filePath);
    void closeConnection(const QString& connectionName);
    void resetScratchQueries();

    std::unique_ptr<StatementCache> statements_;
    std::unique_ptr<QSqlQuery> queryTmp_, queryTmp2_, querySelect_, queryTmpZt_;
    QHash<QString, QSqlQueryModel*> namedQueries_;
    QString xlsPath_;
};

// The program-wide data module (created at start-up, kept to the end).
extern TF_DataModule* F_DataModule;

// Names of the two account-set connections.
inline const QString kADOConn = QStringLiteral("ADOConn");
inline const QString kADOConnZT = QStringLiteral("ADOConnZT");

// --- data-access routines ---------------------------------------------------------
// Prepares the statement on the query (closing what it held); does not run it.
void SetQuerySql(QSqlQuery& query, const QString& sql);
// Prepares, binds and runs the statement on the query.
void OpenQuery(QSqlQuery& query, const QString& sql, const Params& params = {});
// Runs a select and hands it to the caller, who reads and finishes it. The query stays
// the caller's until finished: a call in between, with the same or another statement,
// runs on a query of its own.
QSqlQuery& OpenSelect(const QString& sql, const Params& params = {});
// Runs an insert, update, delete or table definition; returns the rows affected.
int ExecSql(const QString& sql, const Params& params = {});
// First column of the first row as text; empty when there is no row or it is null.
QString GetFirstValue(const QString& sql, const Params& params = {});
// The same on the account-set list.
QString GetZtFirstValue(const QString& sql, const Params& params = {});
// Drops the table when it exists; never reports an error.
void DropTableIfExists(const QString& tableName);
// (Re)connects ADOConn to data/<fileName>. A missing file is an error; nothing is created.
// Every opening of an account set passes here (start-up, login, operator switch, a
// restored file): an older file is upgraded to the current schema, a newer one refused
// untouched (UpgradeSchema in schema_upgrade.h); either failure leaves ADOConn closed.
void ConnectDatabase(const QString& fileName);
// The file below data/ that ADOConn has open ("jxc.mdb"), empty while it is closed.
QString ConnectedDatabaseName();
// Closes ADOConn (its named queries emptied, its statements finished), so that its file
// can be replaced; ConnectDatabase opens it again.
void CloseDatabase();
// Connects ADOConnZT to data/codeinfo.dll, upgrading or refusing it the same way.
void ConnectZtDatabase();
void CloseZtDatabase();
// Sets up the workbook connection closed; CloseExcelConnection forgets it.
void PrepareExcelConnection(const QString& path);
void CloseExcelConnection();

// Keeps the planner's statistics of a long-lived file current, as SQLite advises:
// "pragma optimize" analyses the tables this connection has queried whose statistics are
// missing or stale; everyTable analyses all of them (after an upgrade added indexes). Each
// index is sampled (analysis_limit), so it stays quick on a large file. Statistics are an
// aid only: a failure is ignored. Runs when an account set is closed and after an import.
void RefreshStatistics(QSqlDatabase db, bool everyTable = false);
// The same on ADOConn (no-op when it is not open).
void RefreshStatistics();

// Runs a statement on a given connection (used by the routines above and by
// the schema, which also builds the account-set list).
int ExecOn(QSqlDatabase db, const QString& sql, const Params& params = {});
// A cell as text the way GetFirstValue gives it.
QString ValueText(const QVariant& value);

// A connection of the calling thread to an account-set file, opened as ADOConn is. While it
// lives, the data-access routines called on this thread run on it in place of ADOConn:
// ADOConn(), ExecSql, GetFirstValue, OpenSelect, ExecOn with ADOConn(), Transaction,
// ReleaseStatements (ReleaseGrids does nothing there: the grids belong to the main thread).
// Made and destroyed on the thread that uses it; throws DbError when the file will not open.
class ThreadConnection {
public:
    explicit ThreadConnection(const QString& databaseName);
    ~ThreadConnection();
    ThreadConnection(const ThreadConnection&) = delete;
    ThreadConnection& operator=(const ThreadConnection&) = delete;
};
// The database name ADOConn was opened with, for a ThreadConnection (empty while closed).
QString ADOConnFile();
// True inside a Transaction of that connection on this thread.
bool InTransaction(const QString& connectionName);

// One transaction per posting, deletion, approval, import or reset. Commits in
// commit(); a guard destroyed without commit (an exception on the way) rolls back
// everything written since it was made. Guards nest through savepoints.
class Transaction {
public:
    explicit Transaction(const QString& connectionName = kADOConn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    QString connectionName_;
    QString savepoint_;
    bool done_ = false;
};

}  // namespace jxc
