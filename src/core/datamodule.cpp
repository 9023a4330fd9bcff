#include "datamodule.h"

#include "namedqueries.h"
#include "schema_upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QUrl>
#include <cmath>

namespace jxc {

TF_DataModule* F_DataModule = nullptr;

namespace {

QString& programDirSlot() {
    static QString dir;
    return dir;
}

QHash<QString, int>& savepointDepth() {
    static QHash<QString, int> depth;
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
// by accident); only an invalid QVariant binds NULL; doubles get the money precision.
QVariant bindable(const QVariant& v) {
    if (!v.isValid()) return v;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull() ? QVariant(QString(QLatin1String(""))) : v;
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(RoundMoney(v.toDouble()));
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

void prepareAndRun(QSqlQuery& query, const QString& sql, const Params& params) {
    query.finish();
    if (!query.prepare(sql)) throw DbError(errorText(query.lastError(), sql));
    for (const QVariant& p : params) query.addBindValue(bindable(p));
    if (!query.exec()) throw DbError(errorText(query.lastError(), sql));
}

void requireOpen(const QSqlDatabase& db, const QString& what) {
    if (!db.isValid() || !db.isOpen())
        throw DbError(QStringLiteral("数据库连接未打开：") + what);
}

}  // namespace

QString ProgramDir() {
    if (programDirSlot().isEmpty()) return QCoreApplication::applicationDirPath();
    return programDirSlot();
}

void SetProgramDir(const QString& dir) { programDirSlot() = dir; }

QString DataFilePath(const QString& fileName) {
    return QDir(ProgramDir()).filePath(QStringLiteral("data/") + fileName);
}

double RoundMoney(double value) {
    if (!std::isfinite(value)) return value;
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

TF_DataModule::TF_DataModule(QObject* parent) : QObject(parent) {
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

void TF_DataModule::DataModuleCreate() { ConnectDatabase(QStringLiteral("jxc.mdb")); }

QSqlDatabase TF_DataModule::ADOConn() const { return QSqlDatabase::database(kADOConn, false); }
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

void TF_DataModule::closeConnection(const QString& name) {
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
    savepointDepth().remove(name);
}

void TF_DataModule::openConnection(const QString& name, const QString& filePath) {
    // Grids and scratch queries hold results of the old connection: drop them first.
    for (QSqlQueryModel* m : std::as_const(namedQueries_))
        if (name == kADOConn || m->property("jxc_connection").toString() == name) m->clear();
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
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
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
                probe.exec(QStringLiteral("pragma foreign_keys=OFF"));
                probe.finish();
            }
        }
        if (!failure.isEmpty()) {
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

const QStringList& TF_DataModule::NamedQueryNames() { return NamedQueryList(); }

QSqlQueryModel* TF_DataModule::NamedQuery(const QString& name) {
    if (auto it = namedQueries_.constFind(name); it != namedQueries_.constEnd()) return *it;
    if (!NamedQueryList().contains(name))
        throw DbError(QStringLiteral("未知的查询：") + name);
    auto* model = new QSqlQueryModel(this);
    model->setObjectName(name);
    model->setProperty("jxc_connection",
                       name == QLatin1String("QueryXtzt") ? kADOConnZT : kADOConn);
    namedQueries_.insert(name, model);
    return model;
}

QSqlQueryModel* TF_DataModule::OpenNamedQuery(const QString& name, const QString& sql,
                                              const Params& params) {
    QSqlQueryModel* model = NamedQuery(name);
    const QString conn = model->property("jxc_connection").toString();
    QSqlDatabase db = QSqlDatabase::database(conn, false);
    requireOpen(db, conn);
    QSqlQuery query(db);
    prepareAndRun(query, sql, params);
    model->setQuery(std::move(query));
    if (model->lastError().isValid()) throw DbError(errorText(model->lastError(), sql));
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
    requireOpen(d.ADOConn(), kADOConn);
    prepareAndRun(d.QuerySelect(), sql, params);
    return d.QuerySelect();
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
    requireOpen(d.ADOConn(), kADOConn);
    QSqlQuery& q = d.QueryTmp();
    prepareAndRun(q, sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

namespace {
QString firstValue(QSqlQuery& q, const QString& sql, const Params& params) {
    prepareAndRun(q, sql, params);
    QString result = q.next() ? ValueText(q.value(0)) : QString(QLatin1String(""));
    q.finish();
    return result;
}
}  // namespace

QString GetFirstValue(const QString& sql, const Params& params) {
    TF_DataModule& d = dm();
    requireOpen(d.ADOConn(), kADOConn);
    return firstValue(d.QueryTmp(), sql, params);
}

QString GetZtFirstValue(const QString& sql, const Params& params) {
    TF_DataModule& d = dm();
    requireOpen(d.ADOConnZT(), kADOConnZT);
    return firstValue(d.QueryTmpZT(), sql, params);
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

void ConnectDatabase(const QString& fileName) {
    dm().openConnection(kADOConn, DataFilePath(fileName));
}

void ConnectZtDatabase() {
    dm().openConnection(kADOConnZT, DataFilePath(QStringLiteral("codeinfo.dll")));
}

void CloseZtDatabase() {
    TF_DataModule& d = dm();
    if (auto* m = d.namedQueries_.value(QStringLiteral("QueryXtzt"))) m->clear();
    d.queryTmpZt_.reset();
    d.closeConnection(kADOConnZT);
    d.queryTmpZt_ = std::make_unique<QSqlQuery>(QSqlDatabase());
}

void PrepareExcelConnection(const QString& path) {
    CloseExcelConnection();
    dm().xlsPath_ = path;
}

void CloseExcelConnection() { dm().xlsPath_.clear(); }

// --- Transaction ----------------------------------------------------------------

Transaction::Transaction(const QString& connectionName) : connectionName_(connectionName) {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    requireOpen(db, connectionName_);
    int& depth = savepointDepth()[connectionName_];
    savepoint_ = QStringLiteral("jxc_tx_%1").arg(depth + 1);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("savepoint ") + savepoint_))
        throw DbError(errorText(q.lastError(), QString()));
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
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("release ") + savepoint_))
        throw DbError(errorText(q.lastError(), QString()));
    done_ = true;
    int& depth = savepointDepth()[connectionName_];
    if (depth > 0) --depth;
}

}  // namespace jxc
