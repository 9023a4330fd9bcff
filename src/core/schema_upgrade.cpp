#include "schema_upgrade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "datamodule.h"
#include "schema.h"
#include "schema_totals.h"

namespace jxc {

namespace schema {

// --- the steps of each kind: one line per version ----------------------------------------

namespace {

// While the tables of each version are learnt: the tables EnsureTable was asked for.
thread_local QStringList* ensuredTables = nullptr;

const std::vector<UpgradeStep>& builtInSteps(SchemaFile kind) {
    static const std::vector<UpgradeStep> accountSet = {
        {2, UpgradeToV2},   {3, UpgradeToV3},   {4, UpgradeToV4},   {5, UpgradeToV5},
        {6, UpgradeToV6},   {7, UpgradeToV7},   {8, UpgradeToV8},   {9, UpgradeToV9},
        {10, UpgradeToV10}, {11, UpgradeToV11}, {12, UpgradeToV12}, {13, UpgradeToV13},
        {14, UpgradeToV14}, {15, UpgradeToV15}, {16, UpgradeToV16}, {17, UpgradeToV17},
        {18, UpgradeToV18}, {19, UpgradeToV19}, {20, UpgradeToV20}, {21, UpgradeToV21}, {22, UpgradeToV22},
    };
    static const std::vector<UpgradeStep> accountSetList = {};
    return kind == SchemaFile::AccountSet ? accountSet : accountSetList;
}

const std::vector<UpgradeStep>*& overrideSlot(SchemaFile kind) {
    static const std::vector<UpgradeStep>* replaced[2] = {nullptr, nullptr};
    return replaced[kind == SchemaFile::AccountSet ? 0 : 1];
}

// One number from a query that always returns a row (a count or a pragma).
int intValue(QSqlDatabase db, const QString& sql, const Params& params = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec() || !q.next()) throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
    const int value = q.value(0).toInt();
    q.finish();
    return value;
}

bool hasObject(QSqlDatabase db, const QString& type, const QString& name) {
    return intValue(db,
                    QStringLiteral("select count(*) from sqlite_master where type=? and name=?"),
                    {type, name}) > 0;
}

// Makes the index of the table on those columns when the definitions declare it and the
// file lacks it; false when the definitions do not declare it.
bool ensureDeclaredIndex(QSqlDatabase db, const TableDef& def, const QStringList& columns) {
    const QString wanted = IndexOn(QString::fromLatin1(def.name), columns).name;
    for (const IndexDef& index : TableIndexes(def)) {
        if (index.name != wanted) continue;
        if (!hasObject(db, QStringLiteral("index"), index.name)) ExecOn(db, index.statement);
        return true;
    }
    return false;
}

}  // namespace

const std::vector<UpgradeStep>& UpgradeSteps(SchemaFile kind) {
    const std::vector<UpgradeStep>* replaced = overrideSlot(kind);
    return replaced ? *replaced : builtInSteps(kind);
}

void EnsureTable(QSqlDatabase db, const QString& table) {
    const TableDef& def = TableDefinition(table);
    if (ensuredTables) ensuredTables->append(QString::fromLatin1(def.name).toLower());
    if (!hasObject(db, QStringLiteral("table"), QString::fromLatin1(def.name)))
        RecreateTableOn(db, def);
}

void EnsureColumn(QSqlDatabase db, const QString& table, const QString& column) {
    const TableDef& def = TableDefinition(table);
    const auto found = std::find_if(def.columns.begin(), def.columns.end(), [&](const Column& c) {
        return column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
    });
    if (found == def.columns.end())
        throw DbError(QStringLiteral("数据表 %1 没有列 %2").arg(table, column));
    const QString name = QString::fromLatin1(def.name);
    const QString col = QString::fromLatin1(found->name);
    if (intValue(db, QStringLiteral("select count(*) from pragma_table_info(?) where name=?"),
                 {name, col}) == 0)
        ExecOn(
            db,
            QStringLiteral("alter table [%1] add column %2").arg(name, ColumnDefinition(*found)));
    ensureDeclaredIndex(db, def, {col});  // its plain index, when it has one
}

void DropPlainIndexesLeftOut(QSqlDatabase db, const QString& table) {
    const TableDef& def = TableDefinition(table);
    const QString name = QString::fromLatin1(def.name);
    for (const char* column : def.withoutPlainIndex)
        ExecOn(db, QStringLiteral("drop index if exists [%1]")
                       .arg(IndexOn(name, {QString::fromLatin1(column)}).name));
}

void EnsureIndex(QSqlDatabase db, const QString& table, const QStringList& columns) {
    const TableDef& def = TableDefinition(table);
    if (!ensureDeclaredIndex(db, def, columns))
        throw DbError(QStringLiteral("数据表 %1 没有声明索引 %2")
                          .arg(table, IndexOn(QString::fromLatin1(def.name), columns).name));
}

void UpgradeToV2(QSqlDatabase db) {
    EnsureIndex(db, QStringLiteral("jxc_kcsp"), {QStringLiteral("ck_sn"), QStringLiteral("g_sn")});
    EnsureIndex(db, QStringLiteral("jxc_yhzh"), {QStringLiteral("yh_name")});
    EnsureIndex(db, QStringLiteral("jxc_goods"), {QStringLiteral("g_sptm")});
}

void UpgradeToV3(QSqlDatabase db) {
    // The stock ledger, the movement sums of the stock query and the alerts read the line
    // tables by goods item and the headers by date: covering indexes for those reads.
    const std::vector<std::pair<const char*, std::vector<QStringList>>> indexes = {
        {"jxc_jhd", {{"j_jhrq", "j_sn"}}},
        {"jxc_jhsp",
         {{"g_sn", "j_sn", "jh_sl", "jh_dj", "jh_zje"}, {"j_sn", "g_sn", "jh_sl", "jh_zje"}}},
        {"jxc_thd", {{"th_thrq", "gl_djh"}}},
        {"jxc_thsp",
         {{"g_sn", "gl_djh", "th_sl", "th_dj", "th_zje"}, {"gl_djh", "g_sn", "th_sl", "th_zje"}}},
        // Declared wider since version 17; a file passing this step gets the wider one.
        {"jxc_lsxsd", {{"ls_xsrq", "gl_djh", "ls_yfje", "ls_yhje", "ls_sfje"}}},
        {"jxc_lsxssp",
         {{"g_sn", "gl_djh", "ls_sl", "ls_dj", "ls_zje"}, {"gl_djh", "g_sn", "ls_sl", "ls_zje"}}},
        {"jxc_xsthd", {{"th_xsrq", "gl_djh", "th_yfje", "th_sfje"}}},
        {"jxc_xsthsp",
         {{"g_sn", "gl_djh", "th_sl", "th_dj", "th_zje"}, {"gl_djh", "g_sn", "th_sl", "th_zje"}}},
        {"jxc_dbsp", {{"g_sn", "gl_djh", "db_sl"}}},
        {"jxc_bssp", {{"g_sn", "gl_djh", "bs_sl"}}},
        {"jxc_bysp", {{"g_sn", "gl_djh", "by_sl"}}},
        {"jxc_cfd", {{"g_sn", "cf_cfrq"}}},
        {"jxc_cfsp", {{"g_sn", "gl_djh", "cf_sl", "cf_dj", "cf_zje", "ck_sn"}}},
        {"jxc_kbd", {{"g_sn", "kb_kbrq"}}},
        {"jxc_kbsp", {{"g_sn", "gl_djh", "kb_sl", "kb_dj", "kb_zje", "ck_sn"}}},
    };
    for (const auto& [table, list] : indexes)
        for (const QStringList& columns : list) EnsureIndex(db, QLatin1String(table), columns);
}

void UpgradeToV4(QSqlDatabase db) {
    // The account summary sums every bill, return and payment row per partner, and a
    // partner's statements read its rows by date: indexes led by the partner code that
    // cover the date and the amounts. The supplier account window reads a partner's or a
    // goods item's movement rows over a period: by partner or goods, then date.
    const std::vector<std::pair<const char*, QStringList>> indexes = {
        {"jxc_jhd", {"ghs_sn", "j_jhrq", "j_yfje", "j_sfje", "j_yhje"}},
        {"jxc_thd", {"ghs_sn", "th_thrq", "th_yfje", "th_sfje"}},
        {"jxc_ghsfk", {"ghs_sn", "gf_fkrq", "gf_fkje", "gf_je"}},
        {"jxc_lsxsd", {"kh_sn", "ls_xsrq", "ls_yfje", "ls_sfje", "ls_yhje"}},
        {"jxc_xsthd", {"kh_sn", "th_xsrq", "th_yfje", "th_sfje"}},
        {"jxc_khfk", {"kh_sn", "kf_fkrq", "kf_fkje", "kf_je"}},
        {"jxc_goodslist", {"ghs_sn", "gl_kdrq"}},
        // Declared wider since version 16; a file passing this step gets the wider one.
        {"jxc_goodslist", {"g_sn", "gl_kdrq", "gl_flag", "gl_sl", "gl_zje", "gl_lr"}},
    };
    for (const auto& [table, columns] : indexes) EnsureIndex(db, QLatin1String(table), columns);
}

void UpgradeToV5(QSqlDatabase db) {
    // The account summary reads per-partner totals that triggers keep: lay them down and
    // fill them from the bills, returns and payments the file holds.
    LayDownPartnerTotals(db);
}

void UpgradeToV6(QSqlDatabase db) {
    // The cash and bank window and the account list read one account's journal rows,
    // over a period or for its first row: by account name, then date.
    EnsureIndex(db, QStringLiteral("jxc_xjyh"),
                {QStringLiteral("xj_kmmc"), QStringLiteral("xj_rq")});
}

void UpgradeToV7(QSqlDatabase db) {
    // Statistics and financial statements group the movement rows of some kinds over a
    // period by goods and warehouse: one covering index led by kind and date serves them.
    EnsureIndex(db, QStringLiteral("jxc_goodslist"),
                {QStringLiteral("gl_flag"), QStringLiteral("gl_kdrq"), QStringLiteral("g_sn"),
                 QStringLiteral("ck_sn"), QStringLiteral("gl_sl"), QStringLiteral("gl_zje"),
                 QStringLiteral("gl_lr")});
}

void UpgradeToV8(QSqlDatabase db) {
    // Every posted line writes a movement row; its plain partner and goods indexes, each
    // led by a column that the partner-and-date and goods-and-date indexes already lead
    // with, only cost the postings a page each per line as the books grow.
    DropPlainIndexesLeftOut(db, QStringLiteral("jxc_goodslist"));
}

void UpgradeToV9(QSqlDatabase db) {
    // The balance sheet takes an account's balance on a day from its running total less
    // the journal rows after that day (or the rows up to it, whichever side is shorter):
    // the journal's totals per account, kept by triggers, and the amounts by account and date.
    LayDownPartnerTotals(db, {QStringLiteral("jxc_xjyh")});
    EnsureIndex(db, QStringLiteral("jxc_xjyh"),
                {QStringLiteral("xj_kmmc"), QStringLiteral("xj_rq"), QStringLiteral("xj_je")});
}

void UpgradeToV10(QSqlDatabase db) {
    // The retail counter looks members up by card number.
    EnsureIndex(db, QStringLiteral("jxc_hyxx"), {QStringLiteral("hy_bh")});
}

void UpgradeToV11(QSqlDatabase db) {
    // The account windows search the movement rows by a partner name they stored: the
    // pairs of partner code and stored name, kept by triggers, lead those searches.
    LayDownMovementNames(db);
}

void UpgradeToV12(QSqlDatabase db) {
    // Passwords are kept as salted hashes, longer than the 32 characters the column was
    // declared with (now 128; SQLite keeps text whole either way). The step raises the
    // version only, so that a build reading plain passwords refuses the file instead of
    // locking every operator out; a plain password is replaced by its hash at its next
    // login (password_logic.h).
    Q_UNUSED(db);
}

void UpgradeToV13(QSqlDatabase db) {
    // The member import refuses a name in use row by row: members by name.
    EnsureIndex(db, QStringLiteral("jxc_hyxx"), {QStringLiteral("hy_name")});
}

void UpgradeToV14(QSqlDatabase db) {
    // The lending lists read one period of lend rows.
    EnsureIndex(db, QStringLiteral("jxc_jhgl"),
                {QStringLiteral("jh_flag"), QStringLiteral("jh_rq")});
}

void UpgradeToV15(QSqlDatabase db) {
    // The reminder lists read the goods reminders added in a period.
    EnsureIndex(db, QStringLiteral("jxc_tx"), {QStringLiteral("tx_tjsj")});
}

void UpgradeToV16(QSqlDatabase db) {
    // The salesman's bill lists sum every bill's profit from its movement rows: the bill
    // number's index carries the profit, so no row is read for it. It takes the place of the
    // plain bill number index, so a posting writes no more index entries than before.
    EnsureIndex(db, QStringLiteral("jxc_goodslist"),
                {QStringLiteral("gl_djh"), QStringLiteral("gl_lr")});
    DropPlainIndexesLeftOut(db, QStringLiteral("jxc_goodslist"));
    // The sales analysis and the sales by supplier sum the sales goods by goods: the
    // goods-and-date index carries the kind and the amounts, in place of the narrower one.
    EnsureIndex(db, QStringLiteral("jxc_goodslist"),
                {QStringLiteral("g_sn"), QStringLiteral("gl_kdrq"), QStringLiteral("gl_flag"),
                 QStringLiteral("gl_sl"), QStringLiteral("gl_zje"), QStringLiteral("gl_lr")});
    ExecOn(db, QStringLiteral("drop index if exists [ix_jxc_goodslist_g_sn_gl_kdrq]"));
}

void UpgradeToV17(QSqlDatabase db) {
    // The salesman statistics read one salesman's sales and returns of a period: by
    // salesman, then date, in place of the plain salesman index.
    EnsureIndex(db, QStringLiteral("jxc_lsxsd"),
                {QStringLiteral("u_sn"), QStringLiteral("ls_xsrq")});
    EnsureIndex(db, QStringLiteral("jxc_xsthd"),
                {QStringLiteral("u_sn"), QStringLiteral("th_xsrq")});
    DropPlainIndexesLeftOut(db, QStringLiteral("jxc_lsxsd"));
    DropPlainIndexesLeftOut(db, QStringLiteral("jxc_xsthd"));
    // Their footers sum the amounts of every bill of the period: the date-and-number
    // indexes carry the amounts, in place of the narrower ones.
    EnsureIndex(db, QStringLiteral("jxc_lsxsd"),
                {QStringLiteral("ls_xsrq"), QStringLiteral("gl_djh"), QStringLiteral("ls_yfje"),
                 QStringLiteral("ls_yhje"), QStringLiteral("ls_sfje")});
    EnsureIndex(db, QStringLiteral("jxc_xsthd"),
                {QStringLiteral("th_xsrq"), QStringLiteral("gl_djh"), QStringLiteral("th_yfje"),
                 QStringLiteral("th_sfje")});
    ExecOn(db, QStringLiteral("drop index if exists [ix_jxc_lsxsd_ls_xsrq_gl_djh]"));
    ExecOn(db, QStringLiteral("drop index if exists [ix_jxc_xsthd_th_xsrq_gl_djh]"));
}

void UpgradeToV18(QSqlDatabase db) {
    // A collection or payment that writes off what a bill still owes lowers the bill's due
    // in place: each allocation keeps the part it wrote off, so that the balance sheet can
    // tell the partners' balances on an earlier day. Older allocations wrote off nothing
    // that is known and read as 0.
    EnsureColumn(db, QStringLiteral("jxc_fkmx"), QStringLiteral("fk_yhje"));
}

void UpgradeToV19(QSqlDatabase db) {
    // Each month row of the stock settlement keeps the stock at the start of its month, so
    // that a month made before the months already there starts from the right stock, and
    // the postings move the later months by warehouse and month.
    EnsureColumn(db, QStringLiteral("jxc_kcjs"), QStringLiteral("js_qcsl"));
    EnsureColumn(db, QStringLiteral("jxc_kcjs"), QStringLiteral("js_qczje"));
    EnsureIndex(db, QStringLiteral("jxc_kcjs"), {QStringLiteral("ck_sn"), QStringLiteral("js_rq")});
    DropPlainIndexesLeftOut(db, QStringLiteral("jxc_kcjs"));
    // A month starts with the stock its warehouse's previous month row ends with. A
    // warehouse's first month has none: it starts with its stock at the end less what the
    // month's purchases brought and its sales took (the opening entries count as purchases),
    // which is exact unless stock bills or discounts moved the month.
    const QString previous = QStringLiteral(
        "(select coalesce(p.%1,0) from jxc_kcjs p where p.ck_sn=jxc_kcjs.ck_sn and "
        "p.js_rq<jxc_kcjs.js_rq order by p.js_rq desc limit 1)");
    ExecOn(db,
           QStringLiteral("update jxc_kcjs set js_qcsl=round(coalesce(%1,coalesce(js_sl,0)-"
                          "coalesce(js_cgsl,0)+coalesce(js_xssl,0)),4),"
                          "js_qczje=round(coalesce(%2,coalesce(js_zje,0)-coalesce(js_cgje,0)+"
                          "coalesce(js_xscb,0)),4) where js_qcsl is null or js_qczje is null")
               .arg(previous.arg(QStringLiteral("js_sl")), previous.arg(QStringLiteral("js_zje"))));
}

void UpgradeToV20(QSqlDatabase db) {
    // The bills' dates carry no time, so a shift that starts or ends in the middle of a day
    // cannot be told by date: each handover keeps where the source tables of the shift
    // figures stood. The handovers made before keep no mark; the shift after such a
    // handover is counted by date, as those handovers were.
    for (const char* column : {"jb_jhdid", "jb_thdid", "jb_lsxsdid", "jb_xsthdid", "jb_xjyhid"})
        EnsureColumn(db, QStringLiteral("jxc_jbgl"), QLatin1String(column));
}

void UpgradeToV21(QSqlDatabase db) {
    // A bill's deletion keeps the money journal rows it takes out, so that the shift
    // handover counts the money a deletion moves in the shift that made it. The handovers
    // made before keep no mark of the new table: every row of it came after them.
    EnsureTable(db, QStringLiteral("jxc_xjyhsc"));
    EnsureIndex(db, QStringLiteral("jxc_xjyhsc"), {QStringLiteral("sc_name")});
    EnsureIndex(db, QStringLiteral("jxc_xjyhsc"), {QStringLiteral("xj_id")});
    EnsureColumn(db, QStringLiteral("jxc_jbgl"), QStringLiteral("jb_xjyhscid"));
}

void UpgradeToV22(QSqlDatabase db) {
    // A collection that leaves its bill owing sets the bill's reminder date; its allocation
    // keeps the date it replaced. Older allocations replaced nothing that is known (NULL).
    EnsureColumn(db, QStringLiteral("jxc_fkmx"), QStringLiteral("fk_ckrq"));
}

namespace {

// The tables every version has, and those each step adds (by version).
struct VersionTables {
    QStringList base;
    std::vector<std::pair<int, QStringList>> added;
};

QStringList tableNames(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select lower(name) from sqlite_master where type='table' and "
                               "name not like 'sqlite%'")))
        throw DbError(q.lastError().text());
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

// Lays down the tables every version has in an empty file in memory and runs the steps on
// it, noting what each adds: a table it creates, or one it makes sure of (EnsureTable),
// which then does not count among those of every version.
VersionTables learnVersionTables(SchemaFile kind) {
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("jxc_schema_probe_%1").arg(++serial);
    VersionTables out;
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            try {
                if (kind == SchemaFile::AccountSet) {
                    for (const QString& t : AllTableNames())
                        RecreateTableOn(db, TableDefinition(t));
                } else {
                    CreateAccountSetList(db);
                }
                QStringList before = tableNames(db);
                out.base = before;
                QStringList ensured;
                for (const UpgradeStep& step : UpgradeSteps(kind)) {
                    QStringList recorded;
                    ensuredTables = &recorded;
                    step.run(db);
                    ensuredTables = nullptr;
                    const QStringList after = tableNames(db);
                    QStringList added = recorded;
                    for (const QString& t : after)
                        if (!before.contains(t)) added << t;
                    added.removeDuplicates();
                    ensured += recorded;
                    out.added.emplace_back(step.version, added);
                    before = after;
                }
                for (const QString& t : std::as_const(ensured)) out.base.removeAll(t);
            } catch (const DbError& e) {
                ensuredTables = nullptr;
                failure = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) throw DbError(failure);
    return out;
}

}  // namespace

ScopedUpgradeSteps::ScopedUpgradeSteps(SchemaFile kind, std::vector<UpgradeStep> steps)
    : kind_(kind), steps_(std::move(steps)), previous_(overrideSlot(kind)) {
    overrideSlot(kind_) = &steps_;
}

ScopedUpgradeSteps::~ScopedUpgradeSteps() {
    overrideSlot(kind_) = previous_;
}

}  // namespace schema

namespace {

QString fileKindText(SchemaFile kind) {
    return kind == SchemaFile::AccountSet ? QStringLiteral("帐套文件")
                                          : QStringLiteral("帐套列表文件");
}

int storedVersion(QSqlDatabase db) {
    return schema::intValue(db, QStringLiteral("pragma user_version"));
}

void writeVersion(QSqlDatabase db, int version) {
    // A pragma takes no bound value; the number is the program's own.
    ExecOn(db, QStringLiteral("pragma user_version = %1").arg(version));
}

// The upgrade's one transaction. Unlike the savepoints of the Transaction guard, whose
// release after a rollback still commits page 1 with a new change counter, a failure
// here ends in a plain rollback that leaves the file byte for byte as it was. Runs on a
// connection just opened, so no other transaction is open on it.
class UpgradeTransaction {
public:
    explicit UpgradeTransaction(QSqlDatabase db) : db_(db) {
        ExecOn(db_, QStringLiteral("begin immediate"));
    }
    ~UpgradeTransaction() {
        if (done_) return;
        QSqlQuery q(db_);
        q.exec(QStringLiteral("rollback"));
    }
    UpgradeTransaction(const UpgradeTransaction&) = delete;
    UpgradeTransaction& operator=(const UpgradeTransaction&) = delete;
    void commit() {
        ExecOn(db_, QStringLiteral("commit"));
        done_ = true;
    }

private:
    QSqlDatabase db_;
    bool done_ = false;
};

}  // namespace

int CurrentSchemaVersion(SchemaFile kind) {
    const std::vector<schema::UpgradeStep>& steps = schema::UpgradeSteps(kind);
    return steps.empty() ? 1 : steps.back().version;
}

int SchemaVersionOf(QSqlDatabase db) {
    return std::max(storedVersion(db), 1);
}

void StampSchemaVersion(QSqlDatabase db, SchemaFile kind) {
    writeVersion(db, CurrentSchemaVersion(kind));
}

QStringList SchemaTablesOfVersion(SchemaFile kind, int version) {
    // The built-in steps' answer is kept; steps set by a test are asked each time.
    static std::mutex mutex;
    static std::optional<schema::VersionTables> kept[2];
    schema::VersionTables tables;
    if (schema::overrideSlot(kind)) {
        tables = schema::learnVersionTables(kind);
    } else {
        const std::lock_guard<std::mutex> lock(mutex);
        std::optional<schema::VersionTables>& slot = kept[kind == SchemaFile::AccountSet ? 0 : 1];
        if (!slot) slot = schema::learnVersionTables(kind);
        tables = *slot;
    }
    QStringList out = tables.base;
    for (const auto& [stepVersion, added] : tables.added)
        if (stepVersion <= version) out += added;
    out.removeDuplicates();
    return out;
}

void UpgradeSchema(QSqlDatabase db, SchemaFile kind) {
    const int stored = storedVersion(db);
    const int have = std::max(stored, 1);
    const int current = CurrentSchemaVersion(kind);
    if (have > current)
        throw DbError(QStringLiteral("%1版本(%2)高于本程序支持的版本(%3)，请升级程序后再打开。")
                          .arg(fileKindText(kind))
                          .arg(have)
                          .arg(current));
    if (stored == current) return;

    // An index counts as new by its name: a step may put a wider index in place of a
    // narrower one and leave the number of indexes as it was.
    const auto indexNames = [&db] {
        QSqlQuery q(db);
        QStringList names;
        if (q.exec(QStringLiteral("select name from sqlite_master where type='index'")))
            while (q.next()) names << q.value(0).toString();
        q.finish();
        return names;
    };
    const QStringList indexesBefore = indexNames();
    UpgradeTransaction tx(db);
    for (const schema::UpgradeStep& step : schema::UpgradeSteps(kind)) {
        if (step.version <= have) continue;
        try {
            step.run(db);
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("%1由版本%2升级到版本%3失败，文件未作改动：%4")
                              .arg(fileKindText(kind))
                              .arg(have)
                              .arg(step.version)
                              .arg(e.message()));
        }
    }
    writeVersion(db, current);
    const QStringList indexesAfter = indexNames();
    const bool newIndexes =
        std::any_of(indexesAfter.begin(), indexesAfter.end(),
                    [&](const QString& n) { return !indexesBefore.contains(n); });
    tx.commit();
    // A new index is only chosen well on a large file once the planner knows its spread:
    // gather the statistics, each index sampled (analysis_limit) so it stays quick.
    if (newIndexes) RefreshStatistics(db, true);
}

}  // namespace jxc
