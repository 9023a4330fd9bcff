/*
 * Answers small questions from the account set, nearly all by building a short select and reading
 * a single value through GetFirstValue. Table and column names are joined into the SQL text, while
 * the values of a search travel as bound parameters. The default look-ups go through
 * columnOfFirst, which settles on a row id before it reads the wanted column, so a code and a name
 * asked for separately come from the same row while the table is unchanged. The two list openers
 * work through F_DataModule instead and need it to exist.
 */
#include "lookups.h"

namespace jxc {

namespace {

QString orZero(const QString& value) {
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// A column of the row the preferred statement finds by id, else of the row the
// fallback finds. The row is chosen first, so an empty value (the default
// employee's name) is still that row's value.
QString columnOfFirst(const QString& table, const QString& column, const QString& preferred,
                      const QString& fallback) {
    QString id = GetFirstValue(QStringLiteral("select id from ") + table + QStringLiteral(" ") +
                               preferred + QStringLiteral(" order by id limit 1"));
    if (id.isEmpty())
        id = GetFirstValue(QStringLiteral("select id from ") + table + QStringLiteral(" ") +
                           fallback + QStringLiteral(" order by id limit 1"));
    // Neither statement found a row, so the caller gets an empty text and no column is read.
    if (id.isEmpty()) return id;
    return GetFirstValue(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                             QStringLiteral(" where id=?"),
                         {id});
}

// The empty fallback leaves the second select without a condition, so it takes the lowest id in
// the table.
QString defaultUser(const char* column) {
    return columnOfFirst(QStringLiteral("jxc_user"), QString::fromLatin1(column),
                         QStringLiteral("where u_name='' or u_name is null"), QString());
}

// Suppliers and customers share the rule: default and not barred, else not barred.
QString defaultPartner(const QString& table, const QString& prefix, const char* column) {
    // With prefix "ghs" the preferred condition becomes "where ghs_forbid=0 and ghs_default<>0"
    // and the fallback "where ghs_forbid=0". A null in the forbid column does not equal 0, so such
    // a row is not proposed.
    const QString notBarred = QStringLiteral("where ") + prefix + QStringLiteral("_forbid=0");
    return columnOfFirst(
        table, QString::fromLatin1(column),
        notBarred + QStringLiteral(" and ") + prefix + QStringLiteral("_default<>0"), notBarred);
}

void requireDataModule() {
    if (!F_DataModule) throw DbError(QStringLiteral("数据模块尚未建立"));
}

}  // namespace

// The condition is spliced in as it stands, so its placeholders must match params in number and
// order. Without an order by, any matching row may be the one read; ask for a column that is
// filled in all rows, such as a key.
bool RecordExists(const QString& table, const QString& column, const QString& condition,
                  const Params& params) {
    QString sql = QStringLiteral("select ") + column + QStringLiteral(" from ") + table;
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" ") + condition;
    sql += QStringLiteral(" limit 1");
    return !GetFirstValue(sql, params).isEmpty();
}

QString GetDefaultUserSn() {
    return defaultUser("u_sn");
}
QString GetDefaultUserName() {
    return defaultUser("u_name");
}

QString GetDefaultGhsSn() {
    return defaultPartner(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), "ghs_sn");
}
QString GetDefaultGhsName() {
    return defaultPartner(QStringLiteral("jxc_ghsxx"), QStringLiteral("ghs"), "ghs_name");
}
QString GetDefaultKhSn() {
    return defaultPartner(QStringLiteral("jxc_khxx"), QStringLiteral("kh"), "kh_sn");
}
QString GetDefaultKhName() {
    return defaultPartner(QStringLiteral("jxc_khxx"), QStringLiteral("kh"), "kh_name");
}

QString GetDefaultCkName() {
    return columnOfFirst(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                         QStringLiteral("where ck_default<>0"), QString());
}
QString GetDefaultCkSn() {
    return columnOfFirst(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn"),
                         QStringLiteral("where ck_default<>0"), QString());
}
// There is no second choice here, unlike GetDefaultCkSn, so one statement is enough.
QString GetPosCkSn() {
    return GetFirstValue(
        QStringLiteral("select ck_sn from jxc_ckxx where ck_pos<>0 order by id limit 1"));
}

// The table name is bound first although it is the second argument, because the placeholders stand
// in that order.
QString GetImportFieldId(const QString& fieldName, const QString& tableName) {
    return GetFirstValue(
        QStringLiteral("select i_fieldid from jxc_import where i_tablename=? and i_fieldname=?"),
        {tableName, fieldName});
}

void OpenGhsList() {
    requireDataModule();
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Ghsxx"),
        QStringLiteral("select * from jxc_ghsxx where ghs_forbid=0  order by id"));
}

void OpenKhList() {
    requireDataModule();
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Khxx"),
        QStringLiteral("select * from jxc_khxx where kh_forbid=0 order by id"));
}

// Newest means the highest id; no sale date is compared.
QString GetLastSalePrice(const QString& goodsSn) {
    return GetFirstValue(
        QStringLiteral("select ls_dj from jxc_lsxssp where g_sn=? order by id desc limit 1"),
        {goodsSn});
}

QString GetStockQty(const QString& ckSn, const QString& goodsSn) {
    // A warehouse without a row for the item holds none of it: its stock is 0,
    // not the item's total over the other warehouses.
    return orZero(
        GetFirstValue(QStringLiteral("select kc_sl from jxc_kcsp where ck_sn=? and g_sn=? limit 1"),
                      {ckSn, goodsSn}));
}

// With "all" the warehouse code is ignored. The comparison is case-sensitive, so "ALL" is answered
// for the single warehouse.
QString GetStockQtyScoped(const QString& ckSn, const QString& goodsSn, const QString& scope) {
    if (scope == QLatin1String("all"))
        return orZero(GetFirstValue(
            QStringLiteral("select g_kc from jxc_goods where g_sn=? limit 1"), {goodsSn}));
    return GetStockQty(ckSn, goodsSn);
}

}  // namespace jxc
