/*
 * Turns the table definitions into SQLite tables, indexes, triggers and default rows, either in
 * the open account set or in a new file. A definition is looked up by name, its column types are
 * translated, and RecreateTableOn drops, creates, indexes and fills the table on a given
 * connection. For the open account set, recreate adds the triggers lost with the drop, and the
 * group resets wrap it in one transaction after the grids have let go of their cursors. New files
 * go through createFile, which uses a connection of its own and deletes the file on failure.
 */
#include "schema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>

#include "datamodule.h"
#include "schema_totals.h"

namespace jxc {

using schema::TableDef;

namespace {

// Built once, on first use, and never changed afterwards, so references into it stay valid. The
// key is the name as the definition spells it, while TableDefinition looks up in lower case; a
// definition's name must therefore be lower case to be found. If two definitions shared a name,
// the later would replace the earlier.
const QHash<QString, TableDef>& definitions() {
    static const QHash<QString, TableDef> defs = [] {
        QHash<QString, TableDef> h;
        for (auto group :
             {schema::MasterDataTables, schema::BillTables, schema::StockBillTables,
              schema::PostingTables, schema::FinanceRetailTables, schema::SettingsTables}) {
            for (TableDef& t : group()) h.insert(QString::fromLatin1(t.name), std::move(t));
        }
        TableDef zt = schema::AccountSetListTable();
        h.insert(QString::fromLatin1(zt.name), std::move(zt));
        return h;
    }();
    return defs;
}

// SQLite type of a declared column type. Text compares without regard to case;
// flags are 0/1 and false when an insert leaves them out; money is REAL so that
// no amount is ever divided as an integer.
QString columnSqlType(const QString& declared) {
    // Only the start and the end of the type are examined, so a length has no effect: "varchar
    // (16)" and "varchar (200)" both become TEXT COLLATE NOCASE, and SQLite does not limit the
    // text's length.
    const QString t = declared.simplified().toLower();
    if (t.startsWith(QLatin1String("varchar")) || t.startsWith(QLatin1String("text")) ||
        t.startsWith(QLatin1String("datetime"))) {
        QString s = QStringLiteral("TEXT COLLATE NOCASE");
        if (t.endsWith(QLatin1String("not null"))) s += QStringLiteral(" NOT NULL");
        return s;
    }
    // Always NOT NULL with default 0, whether or not the definition says "not null".
    if (t.startsWith(QLatin1String("bit"))) return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    if (t.startsWith(QLatin1String("money"))) return QStringLiteral("REAL");
    if (t.startsWith(QLatin1String("int"))) return QStringLiteral("INTEGER");
    // An unmapped type stops the creation instead of giving a column whose comparison rules nobody
    // chose.
    throw DbError(QStringLiteral("未知的列类型：") + declared);
}

// Codes, bill numbers and dates are what the bill and statistics windows filter
// and join on; they get a plain index.
bool wantsIndex(const QString& column) {
    // The test is on the ending: "gl_djh" and "j_jhrq" get an index, "gl_djh2" and "j_sn2" do not.
    return column.endsWith(QLatin1String("_sn")) || column.endsWith(QLatin1String("_djh")) ||
           column.endsWith(QLatin1String("rq")) || column.endsWith(QLatin1String("_time")) ||
           column == QLatin1String("a_name");
}

QStringList namesOf(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

void releaseGrids() {
    // Open grids hold read cursors on the tables about to be dropped.
    if (!F_DataModule) return;
    F_DataModule->ReleaseGrids(kADOConn);
    F_DataModule->ReleaseStatements();
}

// Recreates one table in the open account set, with its triggers. It needs F_DataModule and opens
// no transaction, so a caller replacing several tables has to supply one, as recreateGroup does.
void recreate(const QString& table) {
    const QSqlDatabase db = F_DataModule->ADOConn();
    RecreateTableOn(db, TableDefinition(table));
    // Dropping a bill or payment table dropped the triggers that keep the partner totals.
    if (schema::PartnerTotalSources().contains(table, Qt::CaseInsensitive))
        schema::LayDownPartnerTotals(db, {table});
    // And the movement rows' triggers that keep the partner names.
    if (table.compare(QLatin1String("jxc_goodslist"), Qt::CaseInsensitive) == 0)
        schema::LayDownMovementNames(db);
}

// Grids and statements are released before the transaction begins, because a read cursor still
// open on a table would block its drop. An exception from any table skips the commit, so the group
// takes effect as a whole or not at all.
void recreateGroup(const QStringList& tables) {
    if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
    releaseGrids();
    Transaction tx;
    for (const QString& t : tables) recreate(t);
    tx.commit();
}

// Creates the file, lets fill lay down the tables and stamps the version in the same transaction.
// An error is kept as text until the connection is closed and removed, and thrown after that.
void createFile(const QString& path, SchemaFile kind,
                const std::function<void(QSqlDatabase)>& fill) {
    // This also guards the cleanup below: the files deleted after a failure are ones this call
    // made.
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("文件已存在：") + path);
    // A fresh name per call, since adding a connection under a name in use would replace the
    // existing one.
    const QString conn = QStringLiteral("jxc_create_") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        // The inner block ends the life of db and q before removeDatabase; Qt requires that no
        // handle or query on a connection remains when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            try {
                QSqlQuery q(db);
                // Has to come before "begin", as SQLite cannot switch to or from WAL inside a
                // transaction.
                q.exec(QStringLiteral("pragma journal_mode=WAL"));
                q.finish();
                ExecOn(db, QStringLiteral("begin"));
                fill(db);
                StampSchemaVersion(db, kind);
                ExecOn(db, QStringLiteral("commit"));
                // Moves the committed pages from the WAL into the main file and empties the log,
                // so the new file is complete by itself.
                q.exec(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
                q.finish();
            } catch (const DbError& e) {
                failure = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    if (!failure.isEmpty()) {
        // The WAL side files go too; left behind, they could be taken for those of a later file at
        // the same path.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw DbError(failure);
    }
}

}  // namespace

// The reference points into the static hash and stays valid for the program's life. Case in
// tableName does not matter.
const TableDef& TableDefinition(const QString& tableName) {
    auto it = definitions().constFind(tableName.toLower());
    if (it == definitions().constEnd()) throw DbError(QStringLiteral("未知的数据表：") + tableName);
    return *it;
}

QString ColumnDefinition(const schema::Column& column) {
    return QStringLiteral("[%1] %2").arg(QString::fromLatin1(column.name),
                                         columnSqlType(QString::fromLatin1(column.type)));
}

// Column order counts, since SQLite searches an index from its first column. For jxc_jhd with
// j_jhrq and j_sn the name is ix_jxc_jhd_j_jhrq_j_sn, on ([j_jhrq],[j_sn]).
IndexDef IndexOn(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns) quoted << QStringLiteral("[") + c + QStringLiteral("]");
    const QString name = QStringLiteral("ix_%1_%2").arg(table, columns.join(QLatin1Char('_')));
    return {name, QStringLiteral("create index [%1] on [%2] (%3)")
                      .arg(name, table, quoted.join(QLatin1Char(',')))};
}

// For jxc_jhd this gives eight: plain ones on j_sn, ghs_sn, ck_sn, j_jhrq, u_sn and a_name, then
// its two declared ones. A column in withoutPlainIndex loses its plain index but may still be part
// of a declared one.
std::vector<IndexDef> TableIndexes(const TableDef& def) {
    const QString table = QString::fromLatin1(def.name);
    std::vector<IndexDef> out;
    for (const schema::Column& c : def.columns) {
        const QString col = QString::fromLatin1(c.name);
        const bool leftOut =
            std::any_of(def.withoutPlainIndex.begin(), def.withoutPlainIndex.end(),
                        [&](const char* name) { return col == QLatin1String(name); });
        if (wantsIndex(col) && !leftOut) out.push_back(IndexOn(table, {col}));
    }
    for (const std::vector<const char*>& columns : def.indexes) {
        QStringList names;
        for (const char* c : columns) names << QString::fromLatin1(c);
        out.push_back(IndexOn(table, names));
    }
    return out;
}

// The id column is added here, so definitions do not list it. AUTOINCREMENT keeps the id of a
// deleted row from being given out again. keyConstraint changes only whether the key carries a
// name.
QString CreateTableStatement(const TableDef& def) {
    QStringList elements;
    elements << (def.keyConstraint
                     ? QStringLiteral(
                           "[id] INTEGER CONSTRAINT StatePrimary PRIMARY KEY AUTOINCREMENT")
                     : QStringLiteral("[id] INTEGER PRIMARY KEY AUTOINCREMENT"));
    for (const schema::Column& c : def.columns) elements << ColumnDefinition(c);
    return QStringLiteral("create table [%1] (%2)")
        .arg(QString::fromLatin1(def.name), elements.join(QStringLiteral(", ")));
}

// In SQLite a drop takes the table's indexes and triggers with it. The indexes are made again
// here; triggers are left to the caller.
void RecreateTableOn(QSqlDatabase db, const TableDef& def) {
    const QString table = QString::fromLatin1(def.name);
    // The table is recreated in place: a missing table is no error.
    ExecOn(db, QStringLiteral("drop table if exists [") + table + QStringLiteral("]"));
    ExecOn(db, CreateTableStatement(def));
    for (const IndexDef& index : TableIndexes(def)) ExecOn(db, index.statement);
    // Each default row names its own columns, so rows may differ; a column left out becomes 0 for
    // a flag and null for other types. Values are bound, not written into the statement.
    for (const schema::Row& row : def.rows) {
        QStringList cols, marks;
        Params values;
        for (const auto& [name, value] : row) {
            cols << QStringLiteral("[") + QString::fromLatin1(name) + QStringLiteral("]");
            marks << QStringLiteral("?");
            values << value;
        }
        ExecOn(db,
               QStringLiteral("insert into [%1] (%2) values (%3)")
                   .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
    }
}

// Each generated routine calls recreate directly: it neither releases the grids nor opens a
// transaction, unlike the group resets.
#define JXC_DEFINE_CREATE(Short, table)  \
    void CreateTable##Short() {          \
        recreate(QStringLiteral(table)); \
    }
JXC_ALL_TABLES(JXC_DEFINE_CREATE)
#undef JXC_DEFINE_CREATE

QStringList AllTableNames() {
// Keeps the table name and drops the short one. The comma after each entry, the last included, is
// allowed in a braced list; BusinessTableNames uses the macro too, so it is undefined after that.
#define JXC_NAME(Short, table) table,
    return namesOf({JXC_ALL_TABLES(JXC_NAME)});
}

QStringList BusinessTableNames() {
    return namesOf({JXC_BUSINESS_TABLES(JXC_NAME)});
}
#undef JXC_NAME

QStringList PartyTableNames() {
    return namesOf({"jxc_kcsp", "jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"});
}

// The money journal rows deletions took out go with the journal: recreated whenever it is.
const QString kDeletedJournal = QStringLiteral("jxc_xjyhsc");

// The deleted-rows journal is not in the table lists, so each reset appends it by hand.
void RecreateAllTables() {
    recreateGroup(AllTableNames() << kDeletedJournal);
}

void ResetBusinessData() {
    recreateGroup(BusinessTableNames() << kDeletedJournal);
}

void ResetBusinessDataAndParties() {
    // + binds tighter than <<, so both lists are joined first and the journal is then appended to
    // the result.
    recreateGroup(BusinessTableNames() + PartyTableNames() << kDeletedJournal);
}

void CreateAccountSetList(QSqlDatabase db) {
    RecreateTableOn(db, schema::AccountSetListTable());
}

void CreateAccountSetFile(const QString& path) {
    // Works on the new file's connection, so it calls RecreateTableOn and not recreate, which
    // would act on the open account set. The triggers come last because SQLite refuses a trigger
    // on a table that does not exist yet.
    createFile(path, SchemaFile::AccountSet, [](QSqlDatabase db) {
        for (const QString& t : AllTableNames()) RecreateTableOn(db, TableDefinition(t));
        RecreateTableOn(db, TableDefinition(kDeletedJournal));
        schema::LayDownPartnerTotals(db);
        schema::LayDownMovementNames(db);
    });
}

void CreateAccountSetListFile(const QString& path) {
    createFile(path, SchemaFile::AccountSetList, [](QSqlDatabase db) { CreateAccountSetList(db); });
}

}  // namespace jxc
