#include "datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "grid_totals_logic.h"
#include "namedqueries.h"
#include "schema_upgrade.h"
#include "session_logic.h"
#include "unicode_logic.h"
#include "waitcursor_logic.h"

namespace jxc {

TF_DataModule* F_DataModule = nullptr;

namespace {

// Per connection: 32 MiB of page cache, up to 64 MiB of the file read through a memory
// map, and at most about 400 rows sampled per index when statistics are gathered.
constexpr int kCacheKiB = 32 * 1024;
constexpr qint64 kMmapBytes = 64LL * 1024 * 1024;
constexpr int kAnalysisLimit = 400;

QString& programDirSlot() {
    static QString dir;
    return dir;
}

// Per thread: a connection is used only on the thread that opened it.
QHash<QString, int>& savepointDepth() {
    thread_local QHash<QString, int> depth;
    return depth;
}

TF_DataModule& dm() {
    if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
    return *F_DataModule;
}

QString errorText(const QSqlError& error, const QString& sql) {
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("数据库错误");
    return sql.isEmpty() ? text : text + QStringLiteral("\n") + sql;
}

// A parameter as it is bound: a null QString binds '' (user text is never NULL
// by accident), an unpaired surrogate binds as U+FFFD (SQLite would pair it with the next
// character); only an invalid QVariant binds NULL; doubles get the money precision.
QVariant bindable(const QVariant& v) {
    if (!v.isValid()) return v;
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString text = v.toString();
            return text.isNull() ? QVariant(QString(QLatin1String("")))
                                 : QVariant(ReplaceUnpairedSurrogates(text));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return QVariant(RoundMoney(v.toDouble()));
        case QMetaType::Bool:
            return QVariant(v.toBool() ? 1 : 0);
        default:
            return v;
    }
}

// SQLite would store a NaN as NULL and an infinity as such; either spoils every total
// it enters. Refused before anything runs.
void refuseNonFinite(const QString& sql, const Params& params) {
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (!v.isValid() || v.isNull()) continue;
        const int type = v.typeId();
        if ((type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(v.toDouble()))
            throw DbError(QStringLiteral("第") + QString::number(i + 1) +
                          QStringLiteral("个参数不是有效的数值（非数字或无穷大），语句未执行\n") +
                          sql);
    }
}

// By position, so that a statement run again overwrites the values of its last run.
void bindAll(QSqlQuery& query, const Params& params) {
    for (qsizetype i = 0; i < params.size(); ++i) query.bindValue(int(i), bindable(params.at(i)));
}

void prepareAndRun(QSqlQuery& query, const QString& sql, const Params& params) {
    refuseNonFinite(sql, params);
    query.finish();
    if (!query.prepare(sql)) throw DbError(errorText(query.lastError(), sql));
    bindAll(query, params);
    if (!query.exec()) throw DbError(errorText(query.lastError(), sql));
}

void requireOpen(const QSqlDatabase& db, const QString& what) {
    if (!db.isValid() || !db.isOpen()) throw DbError(QStringLiteral("数据库连接未打开：") + what);
}

}  // namespace

// --- StatementCache -------------------------------------------------------------

// Statements kept prepared per connection and statement text, so that a posting's
// hundred statements are compiled once per connection rather than once per run.
//
// A kept query is free when it is not active. OpenSelect hands its query to the caller,
// who reads it and finishes it; until then a call with the same text gets a query of its
// own, so a select read in a loop survives the same select run inside the loop.
class StatementCache {
public:
    // Runs the statement on a free query of the connection, prepared earlier when there
    // is one; returns the query active (the caller reads or finishes it).
    QSqlQuery& run(const QSqlDatabase& db, const QString& sql, const Params& params);
    // The same without throwing: nullptr and the error when the statement fails.
    QSqlQuery* tryRun(const QSqlDatabase& db, const QString& sql, const Params& params,
                      QSqlError* error);
    void finishAll();
    // Forgets the statements of the connection; before it closes.
    void drop(const QString& connection);

private:
    // Shared only so that QHash may hold the pools; never copied in use.
    struct Entry {
        std::shared_ptr<QSqlQuery> query;
        bool prepared = false;
        quint64 lastUse = 0;
    };
    using Pool = std::vector<Entry>;  // the queries of one text

    // Queries of one text at a time; beyond, the least recently used is taken back (a
    // caller that left that many unfinished has abandoned them).
    static constexpr std::size_t kPerText = 8;
    // Statements kept in all; beyond, the least recently used free ones go.
    static constexpr int kMaxKept = 400;
    static constexpr int kKeptAfterTrim = 300;

    Entry& take(const QSqlDatabase& db, const QString& sql);
    QSqlQuery* runOn(Entry& entry, Pool& pool, const QSqlDatabase& db, const QString& sql,
                     const Params& params, QSqlError* error);
    void remove(Pool& pool, const Entry& entry);
    void trim();

    QHash<QString, QHash<QString, Pool>> pools_;  // connection -> text -> queries
    quint64 clock_ = 0;
    int kept_ = 0;
};

StatementCache::Entry& StatementCache::take(const QSqlDatabase& db, const QString& sql) {
    Pool& pool = pools_[db.connectionName()][sql];
    Entry* chosen = nullptr;
    for (Entry& e : pool)
        if (!e.query->isActive()) {
            chosen = &e;
            break;
        }
    if (!chosen && pool.size() >= kPerText) {
        // Prefer a select already read to its end, then the oldest.
        for (Entry& e : pool) {
            const bool read = e.query->at() == QSql::AfterLastRow;
            const bool chosenRead = chosen && chosen->query->at() == QSql::AfterLastRow;
            if (!chosen || (read && !chosenRead) ||
                (read == chosenRead && e.lastUse < chosen->lastUse))
                chosen = &e;
        }
    }
    if (!chosen) {
        pool.push_back(Entry{std::make_shared<QSqlQuery>(db), false, 0});
        ++kept_;
        chosen = &pool.back();
    }
    chosen->lastUse = ++clock_;
    return *chosen;
}

void StatementCache::remove(Pool& pool, const Entry& entry) {
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (&*it == &entry) {
            pool.erase(it);
            --kept_;
            return;
        }
}

QSqlQuery* StatementCache::runOn(Entry& entry, Pool& pool, const QSqlDatabase& db,
                                 const QString& sql, const Params& params, QSqlError* error) {
    QSqlQuery& q = *entry.query;
    // A prepared statement keeps the values of its last run: one with as many values as
    // this run binds is reused, anything else is prepared again (and a wrong count then
    // fails as it would on a fresh statement). So is one a caller prepared anew.
    const bool reuse =
        entry.prepared && q.boundValues().size() == params.size() && q.lastQuery() == sql;
    q.finish();
    if (!reuse) {
        entry.prepared = false;
        if (!q.prepare(sql)) {
            *error = q.lastError();
            remove(pool, entry);
            return nullptr;
        }
        entry.prepared = true;
    }
    bindAll(q, params);
    if (q.exec()) return &q;

    *error = q.lastError();
    remove(pool, entry);
    // A statement that failed changed nothing. When a kept one fails as a statement (its
    // table changed under it), it runs once more freshly prepared so that the error is the
    // one a fresh statement gives; data and lock errors are reported straight away.
    const QString code = error->nativeErrorCode();
    if (reuse && (code == QLatin1String("1") || code == QLatin1String("17"))) {
        Entry& fresh = take(db, sql);
        return runOn(fresh, pools_[db.connectionName()][sql], db, sql, params, error);
    }
    return nullptr;
}

QSqlQuery* StatementCache::tryRun(const QSqlDatabase& db, const QString& sql, const Params& params,
                                  QSqlError* error) {
    if (kept_ > kMaxKept) trim();
    Entry& entry = take(db, sql);
    return runOn(entry, pools_[db.connectionName()][sql], db, sql, params, error);
}

QSqlQuery& StatementCache::run(const QSqlDatabase& db, const QString& sql, const Params& params) {
    refuseNonFinite(sql, params);
    QSqlError error;
    QSqlQuery* q = tryRun(db, sql, params, &error);
    if (!q) throw DbError(errorText(error, sql));
    return *q;
}

void StatementCache::trim() {
    std::vector<quint64> uses;
    for (const auto& byText : std::as_const(pools_))
        for (const Pool& pool : byText)
            for (const Entry& e : pool)
                if (!e.query->isActive()) uses.push_back(e.lastUse);
    const std::size_t excess = std::size_t(kept_ - kKeptAfterTrim);
    if (uses.empty() || excess == 0) return;
    const std::size_t n = std::min(excess, uses.size());
    std::nth_element(uses.begin(), uses.begin() + (n - 1), uses.end());
    const quint64 oldest = uses[n - 1];
    for (auto& byText : pools_) {
        for (auto it = byText.begin(); it != byText.end();) {
            Pool& pool = it.value();
            const auto gone = std::remove_if(pool.begin(), pool.end(), [&](const Entry& e) {
                return !e.query->isActive() && e.lastUse <= oldest;
            });
            kept_ -= int(pool.end() - gone);
            pool.erase(gone, pool.end());
            it = pool.empty() ? byText.erase(it) : std::next(it);
        }
    }
}

void StatementCache::finishAll() {
    for (auto& byText : pools_)
        for (Pool& pool : byText)
            for (Entry& e : pool) e.query->finish();
}

namespace {
// The connection of a thread that has one of its own (ThreadConnection), with its statements.
struct OwnConnection {
    QString name;
    std::unique_ptr<StatementCache> statements;
};
OwnConnection& ownConnection() {
    thread_local OwnConnection own;
    return own;
}
// The connection a name means on this thread: ADOConn is the thread's own where it has one.
QString onThisThread(const QString& connectionName) {
    const QString& own = ownConnection().name;
    return connectionName == kADOConn && !own.isEmpty() ? own : connectionName;
}

const QString kConnectOptions = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000");

// Page cache and memory-mapped reads sized for a desktop: the indexes a posting touches stay
// in memory as the books grow (SQLite's default cache is about 2 MB). References are kept
// by code, so foreign keys stay off.
void tuneConnection(const QSqlDatabase& db) {
    QSqlQuery probe(db);
    probe.exec(QStringLiteral("pragma foreign_keys=OFF"));
    probe.finish();
    probe.exec(QStringLiteral("pragma cache_size=-%1").arg(kCacheKiB));
    probe.finish();
    probe.exec(QStringLiteral("pragma mmap_size=%1").arg(kMmapBytes));
    probe.finish();
}
}  // namespace

void StatementCache::drop(const QString& connection) {
    auto it = pools_.find(connection);
    if (it == pools_.end()) return;
    for (const Pool& pool : std::as_const(*it)) kept_ -= int(pool.size());
    pools_.erase(it);
}

QString ProgramDir() {
    if (programDirSlot().isEmpty()) return QCoreApplication::applicationDirPath();
    return programDirSlot();
}

void SetProgramDir(const QString& dir) {
    programDirSlot() = dir;
}

QString DataFilePath(const QString& fileName) {
    return QDir(ProgramDir()).filePath(QStringLiteral("data/") + fileName);
}

QString SqliteFileUri(const QString& path, const QString& query) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

double RoundMoney(double value) {
    // Beyond 10^15 a double has no fourth decimal to round (and value * 10000 could
    // overflow to infinity).
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return value;
    double r = std::round(value * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

QString MoneyText(double value) {
    QString s = QString::number(RoundMoney(value), 'f', 4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString ValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString(QLatin1String(""));
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return MoneyText(value.toDouble());
    return value.toString();
}

// --- TF_DataModule -------------------------------------------------------------

TF_DataModule::TF_DataModule(QObject* parent)
    : QObject(parent), statements_(std::make_unique<StatementCache>()) {
    setObjectName(QStringLiteral("DataModule"));
    resetScratchQueries();
}

TF_DataModule::~TF_DataModule() {
    qDeleteAll(namedQueries_);
    namedQueries_.clear();
    queryTmp_.reset();
    queryTmp2_.reset();
    querySelect_.reset();
    queryTmpZt_.reset();
    closeConnection(kADOConn);
    closeConnection(kADOConnZT);
    if (F_DataModule == this) F_DataModule = nullptr;
}

void TF_DataModule::DataModuleCreate() {
    ConnectDatabase(QStringLiteral("jxc.mdb"));
}

QSqlDatabase TF_DataModule::ADOConn() const {
    return QSqlDatabase::database(onThisThread(kADOConn), false);
}
QSqlDatabase TF_DataModule::ADOConnZT() const {
    return QSqlDatabase::database(kADOConnZT, false);
}

void TF_DataModule::resetScratchQueries() {
    QSqlDatabase main = QSqlDatabase::contains(kADOConn) ? ADOConn() : QSqlDatabase();
    QSqlDatabase zt = QSqlDatabase::contains(kADOConnZT) ? ADOConnZT() : QSqlDatabase();
    queryTmp_ = std::make_unique<QSqlQuery>(main);
    queryTmp2_ = std::make_unique<QSqlQuery>(main);
    querySelect_ = std::make_unique<QSqlQuery>(main);
    queryTmpZt_ = std::make_unique<QSqlQuery>(zt);
}

StatementCache& TF_DataModule::Statements() {
    if (OwnConnection& own = ownConnection(); own.statements) return *own.statements;
    return *statements_;
}

void TF_DataModule::ReleaseStatements() {
    if (OwnConnection& own = ownConnection(); own.statements) {
        own.statements->finishAll();
        return;
    }
    statements_->finishAll();
    for (const auto& q : {queryTmp_.get(), queryTmp2_.get(), querySelect_.get(), queryTmpZt_.get()})
        if (q) q->finish();
}

void TF_DataModule::closeConnection(const QString& name) {
    statements_->drop(name);
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen() && name == kADOConn) RefreshStatistics(db);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
    savepointDepth().remove(name);
}

namespace {
// The model of a named query. Whoever empties it (a window closing, a reset, a connection
// closing) goes through clear() here: a model cleared once keeps an empty result of its
// connection's driver; once that connection is gone, clearing it again would reach the
// deleted driver, so a model whose driver is gone is already empty and is left as it is.
class NamedQueryModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    void clear() override {
        if (query().driver()) QSqlQueryModel::clear();
    }
};
}  // namespace

void TF_DataModule::ReleaseGrids(const QString& connection) {
    if (!ownConnection().name.isEmpty()) return;  // the grids are the main thread's
    for (QSqlQueryModel* m : std::as_const(namedQueries_))
        if (m->property("jxc_connection").toString() == connection) m->clear();
}

void TF_DataModule::openConnection(const QString& name, const QString& filePath) {
    // Grids and scratch queries hold results of the old connection: drop them first.
    ReleaseGrids(name);
    queryTmp_.reset();
    queryTmp2_.reset();
    querySelect_.reset();
    queryTmpZt_.reset();
    closeConnection(name);

    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile()) {
        resetScratchQueries();
        throw DbError(QStringLiteral("找不到数据库文件：") + QDir::toNativeSeparators(filePath));
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: SQLite opens an existing file and never creates a missing one.
        db.setDatabaseName(SqliteFileUri(info.absoluteFilePath(), QStringLiteral("mode=rw")));
        db.setConnectOptions(kConnectOptions);
        QString failure;
        if (!db.open()) {
            failure = errorText(db.lastError(), QString());
        } else {
            QSqlQuery probe(db);
            // A file that is not a database fails here rather than at the first window.
            if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
                failure = errorText(probe.lastError(), QString());
            } else {
                probe.finish();
                // Every opening of either file passes here: an older file is brought to the
                // current schema, a newer one refused, before anything else is written to it.
                try {
                    UpgradeSchema(db, name == kADOConnZT ? SchemaFile::AccountSetList
                                                         : SchemaFile::AccountSet);
                } catch (const DbError& e) {
                    failure = e.message();
                }
            }
            if (failure.isEmpty()) {
                probe.exec(QStringLiteral("pragma journal_mode=WAL"));
                probe.finish();
                tuneConnection(db);
            }
        }
        if (!failure.isEmpty()) {
            statements_->drop(name);
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            resetScratchQueries();
            throw DbError(QStringLiteral("无法打开数据库文件 ") +
                          QDir::toNativeSeparators(filePath) + QStringLiteral("：") + failure);
        }
    }
    resetScratchQueries();
}

const QStringList& TF_DataModule::NamedQueryNames() {
    return NamedQueryList();
}

QSqlQueryModel* TF_DataModule::NamedQuery(const QString& name) {
    if (auto it = namedQueries_.constFind(name); it != namedQueries_.constEnd()) return *it;
    if (!NamedQueryList().contains(name)) throw DbError(QStringLiteral("未知的查询：") + name);
    auto* model = new NamedQueryModel(this);
    model->setObjectName(name);
    model->setProperty("jxc_connection",
                       name == QLatin1String("QueryXtzt") ? kADOConnZT : kADOConn);
    namedQueries_.insert(name, model);
    return model;
}

QSqlQueryModel* TF_DataModule::OpenNamedQuery(const QString& name, const QString& sql,
                                              const Params& params, const QString& countSql,
                                              const Params& countParams) {
    // The statement, the grids reading its rows as the model resets and their count.
    const WaitCursor wait;
    QSqlQueryModel* model = NamedQuery(name);
    const QString conn = model->property("jxc_connection").toString();
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    requireOpen(db, conn);
    QSqlQuery query(db);
    prepareAndRun(query, sql, params);
    // Set before the rows arrive: the grid following the model counts as it resets.
    Params boundCount;
    for (const QVariant& v : countParams) boundCount << bindable(v);
    model->setProperty(kGridCountSelectProperty, countSql);
    model->setProperty(kGridCountParamsProperty, boundCount);
    model->setProperty(kGridCountForProperty, countSql.isEmpty() ? QString() : sql);
    model->setQuery(std::move(query));
    if (model->lastError().isValid()) throw DbError(errorText(model->lastError(), sql));
    return model;
}

QSqlQueryModel* TF_DataModule::OpenNamedQueryWith(
    const QString& name, const QString& sql, const Params& params,
    const std::function<void(QSqlQueryModel*)>& figures) {
    const WaitCursor wait;
    QSqlQueryModel* model = OpenNamedQuery(name, sql, params);
    if (figures) figures(model);
    return model;
}

// --- routines ------------------------------------------------------------------

void SetQuerySql(QSqlQuery& query, const QString& sql) {
    query.finish();
    if (!query.prepare(sql)) throw DbError(errorText(query.lastError(), sql));
}

void OpenQuery(QSqlQuery& query, const QString& sql, const Params& params) {
    prepareAndRun(query, sql, params);
}

QSqlQuery& OpenSelect(const QString& sql, const Params& params) {
    TF_DataModule& d = dm();
    const QSqlDatabase db = d.ADOConn();
    requireOpen(db, kADOConn);
    return d.Statements().run(db, sql, params);
}

int ExecOn(QSqlDatabase db, const QString& sql, const Params& params) {
    requireOpen(db, db.connectionName());
    QSqlQuery query(db);
    prepareAndRun(query, sql, params);
    const int n = query.numRowsAffected();
    query.finish();
    return n;
}

int ExecSql(const QString& sql, const Params& params) {
    TF_DataModule& d = dm();
    const QSqlDatabase db = d.ADOConn();
    requireOpen(db, kADOConn);
    QSqlQuery& q = d.Statements().run(db, sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

namespace {
QString firstValue(const QSqlDatabase& db, const QString& sql, const Params& params) {
    QSqlQuery& q = dm().Statements().run(db, sql, params);
    QString result = q.next() ? ValueText(q.value(0)) : QString(QLatin1String(""));
    q.finish();
    return result;
}
}  // namespace

QString GetFirstValue(const QString& sql, const Params& params) {
    const QSqlDatabase db = dm().ADOConn();
    requireOpen(db, kADOConn);
    return firstValue(db, sql, params);
}

QString GetZtFirstValue(const QString& sql, const Params& params) {
    const QSqlDatabase db = dm().ADOConnZT();
    requireOpen(db, kADOConnZT);
    return firstValue(db, sql, params);
}

void DropTableIfExists(const QString& tableName) {
    // A table name cannot be bound; only plain identifiers are accepted.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(tableName).hasMatch() || !F_DataModule) return;
    QSqlDatabase db = F_DataModule->ADOConn();
    if (!db.isOpen()) return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select * from ") + tableName + QStringLiteral(" where 1>2")))
        return;
    q.finish();
    q.exec(QStringLiteral("drop table ") + tableName);
}

void RefreshStatistics(QSqlDatabase db, bool everyTable) {
    if (!db.isOpen()) return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("pragma analysis_limit=%1").arg(kAnalysisLimit));
    q.finish();
    if (q.exec(everyTable ? QStringLiteral("analyze") : QStringLiteral("pragma optimize")))
        while (q.next()) {
        }
    q.finish();
}

void RefreshStatistics() {
    if (!F_DataModule || !QSqlDatabase::contains(kADOConn)) return;
    RefreshStatistics(F_DataModule->ADOConn());
}

namespace {
QString& connectedName() {
    static QString name;
    return name;
}
}  // namespace

void ConnectDatabase(const QString& fileName) {
    connectedName().clear();
    dm().openConnection(kADOConn, DataFilePath(fileName));
    connectedName() = fileName;
}

QString ConnectedDatabaseName() {
    return F_DataModule && F_DataModule->ADOConn().isOpen() ? connectedName() : QString();
}

void ConnectZtDatabase() {
    dm().openConnection(kADOConnZT, DataFilePath(QStringLiteral("codeinfo.dll")));
}

void CloseZtDatabase() {
    TF_DataModule& d = dm();
    d.ReleaseGrids(kADOConnZT);
    d.queryTmpZt_.reset();
    d.closeConnection(kADOConnZT);
    d.queryTmpZt_ = std::make_unique<QSqlQuery>(QSqlDatabase());
}

void CloseDatabase() {
    TF_DataModule& d = dm();
    d.ReleaseGrids(kADOConn);
    d.queryTmp_.reset();
    d.queryTmp2_.reset();
    d.querySelect_.reset();
    d.queryTmpZt_.reset();
    d.closeConnection(kADOConn);
    d.resetScratchQueries();
}

void PrepareExcelConnection(const QString& path) {
    CloseExcelConnection();
    dm().xlsPath_ = path;
}

void CloseExcelConnection() {
    dm().xlsPath_.clear();
}

// --- ThreadConnection -------------------------------------------------------------

ThreadConnection::ThreadConnection(const QString& databaseName) {
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("jxc_thread_%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseName);
        db.setConnectOptions(kConnectOptions);
        if (db.open())
            tuneConnection(db);
        else
            failure = errorText(db.lastError(), QString());
    }
    if (!failure.isEmpty()) {
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("无法打开数据库文件 ") + databaseName + QStringLiteral("：") +
                      failure);
    }
    ownConnection().name = name;
    ownConnection().statements = std::make_unique<StatementCache>();
}

ThreadConnection::~ThreadConnection() {
    OwnConnection& own = ownConnection();
    const QString name = own.name;
    own.statements.reset();
    own.name.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
    savepointDepth().remove(name);
}

QString ADOConnFile() {
    if (!F_DataModule || !QSqlDatabase::contains(kADOConn)) return {};
    const QSqlDatabase db = QSqlDatabase::database(kADOConn, false);
    return db.isOpen() ? db.databaseName() : QString();
}

bool InTransaction(const QString& connectionName) {
    return savepointDepth().value(onThisThread(connectionName)) > 0;
}

// --- Transaction ----------------------------------------------------------------

namespace {

// Runs a savepoint or release statement; false and the error when it fails. On the data
// module's own connections the statement is kept prepared like any other.
bool runTransactionStatement(const QSqlDatabase& db, const QString& sql, QSqlError* error) {
    const QString name = db.connectionName();
    if (F_DataModule && (name == onThisThread(kADOConn) || name == kADOConnZT)) {
        QSqlQuery* q = F_DataModule->Statements().tryRun(db, sql, {}, error);
        if (q) q->finish();
        return q != nullptr;
    }
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    *error = q.lastError();
    return false;
}

}  // namespace

Transaction::Transaction(const QString& connectionName)
    : connectionName_(onThisThread(connectionName)) {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    requireOpen(db, connectionName_);
    int& depth = savepointDepth()[connectionName_];
    // Whatever the transaction writes under the operator's name takes his name as stored
    // now (another copy may have renamed him); an operator deleted meanwhile writes nothing.
    if (depth == 0 && connectionName_ == kADOConn) RequireLoggedInOperator();
    savepoint_ = QStringLiteral("jxc_tx_%1").arg(depth + 1);
    QSqlError error;
    if (!runTransactionStatement(db, QStringLiteral("savepoint ") + savepoint_, &error))
        throw DbError(errorText(error, QString()));
    ++depth;
}

Transaction::~Transaction() {
    if (done_) return;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("rollback to ") + savepoint_);
        q.exec(QStringLiteral("release ") + savepoint_);
    }
    int& depth = savepointDepth()[connectionName_];
    if (depth > 0) --depth;
}

void Transaction::commit() {
    if (done_) return;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    requireOpen(db, connectionName_);
    QSqlError error;
    if (!runTransactionStatement(db, QStringLiteral("release ") + savepoint_, &error))
        throw DbError(errorText(error, QString()));
    done_ = true;
    int& depth = savepointDepth()[connectionName_];
    if (depth > 0) --depth;
}

}  // namespace jxc
