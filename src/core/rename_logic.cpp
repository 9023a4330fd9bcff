/*
 * Keeps names that other tables store as text in step with their master rows. One table per
 * NameKind names the master list and the columns that repeat its name, and both the rename and the
 * in-use check walk that same list, so a column added there is covered by both. Rows that also
 * store the master's code are matched by code, the others by the name itself. Table and column
 * names are joined into the SQL because placeholders cannot stand for identifiers; codes and names
 * are bound as values.
 */
#include "rename_logic.h"

#include <QSqlQuery>
#include <QStringList>

#include "datamodule.h"

namespace jxc {

namespace {

// Every row an operator writes keeps his login name; the operation log keeps the name a
// line was written under (it records what happened, as it happened) and is not listed.
NameKindInfo operatorInfo() {
    // The operator's keepers are listed with a column name only and no code column, so these rows
    // can follow a rename only through the old name.
    NameKindInfo info{"jxc_admin", "a_sn", "a_name", {}};
    for (const char* t :
         {"jxc_jhd",      "jxc_jhsp",     "jxc_thd",     "jxc_thsp",       "jxc_shdj",
          "jxc_shsp",     "jxc_lsxsd",    "jxc_lsxssp",  "jxc_lsxssptemp", "jxc_xsthd",
          "jxc_xsthsp",   "jxc_posxsd",   "jxc_posxssp", "jxc_goodslist",  "jxc_tempspbd",
          "jxc_tempyyfx", "jxc_xjyh",     "jxc_xjyhsc",  "jxc_ghsfk",      "jxc_khfk",
          "jxc_kcdbd",    "jxc_dbsp",     "jxc_bsd",     "jxc_bssp",       "jxc_byd",
          "jxc_bysp",     "jxc_cfd",      "jxc_cfsp",    "jxc_kbd",        "jxc_kbsp",
          "jxc_kcpd",     "jxc_kcpdtemp", "jxc_yyfy",    "jxc_zcmx",       "jxc_ghsbj",
          "jxc_khbj",     "jxc_jhgl",     "jxc_tx",      "jxc_jfdh",       "jxc_goodsremind",
          "jxc_tempspxf"})
        info.keepers.push_back({t, "a_name"});
    // Who deleted a journal row, and the two ends of each handover.
    info.keepers.push_back({"jxc_xjyhsc", "sc_name"});
    // Two columns of one table need two entries, since each update sets a single column;
    // NameHolders still reports the table once.
    info.keepers.push_back({"jxc_jbgl", "jb_curruser"});
    info.keepers.push_back({"jxc_jbgl", "jb_nextuser"});
    return info;
}

// Latin-1 is enough here, as the table and column names of the lists are plain ASCII.
QString text(const char* s) {
    return QLatin1String(s);
}

// Another master row than the one of that code carries the name.
bool nameShared(const NameKindInfo& info, const QString& code, const QString& name) {
    // The coalesce makes a master row with a null code count as another row; a bare null<>? would
    // be null and the row would be missed. Any row found yields the text "1", so a non-empty
    // result means the name is shared.
    return !GetFirstValue(QStringLiteral("select 1 from ") + text(info.table) +
                              QStringLiteral(" where ") + text(info.nameColumn) +
                              QStringLiteral("=? and coalesce(") + text(info.codeColumn) +
                              QStringLiteral(",'')<>? limit 1"),
                          {name, code})
                .isEmpty();
}

}  // namespace

// The lists are static locals, built on the first call and kept until the program ends, so callers
// may hold the returned reference.
const NameKindInfo& NameKindOf(NameKind kind) {
    static const NameKindInfo employee{
        "jxc_user",
        "u_sn",
        "u_name",
        {{"jxc_goodslist", "u_name"}, {"jxc_xjyh", "u_name"}, {"jxc_zcmx", "u_name"}}};
    static const NameKindInfo admin = operatorInfo();
    // Movement rows keep the warehouse's code beside its name; the journal and the
    // stocktaking scratch rows keep the name only.
    static const NameKindInfo warehouse{"jxc_ckxx",
                                        "ck_sn",
                                        "ck_name",
                                        {{"jxc_goodslist", "ck_name", "ck_sn"},
                                         {"jxc_xjyh", "ck_name"},
                                         {"jxc_kcpdtemp", "ck_name"}}};
    static const NameKindInfo supplierType{
        "jxc_ghstype", "gt_sn", "gt_name", {{"jxc_ghsxx", "gt_name"}}};
    static const NameKindInfo customerType{
        "jxc_khtype", "kt_sn", "kt_name", {{"jxc_khxx", "kt_name"}}};
    static const NameKindInfo region{
        "jxc_zone", "z_sn", "z_name", {{"jxc_ghsxx", "z_name"}, {"jxc_khxx", "z_name"}}};
    // Journal rows, pending bills (their account is booked on approval) and deleted journal
    // rows name the account.
    static const NameKindInfo account{
        "jxc_yhzh",
        "yh_sn",
        "yh_name",
        {{"jxc_xjyh", "xj_kmmc"}, {"jxc_shdj", "sh_kmmc"}, {"jxc_xjyhsc", "xj_kmmc"}}};
    static const NameKindInfo memberClass{
        "jxc_hyfl", "hl_sn", "hl_name", {{"jxc_hyxx", "hl_name"}}};
    switch (kind) {
        case NameKind::Employee:
            return employee;
        case NameKind::Operator:
            return admin;
        case NameKind::Warehouse:
            return warehouse;
        case NameKind::SupplierType:
            return supplierType;
        case NameKind::CustomerType:
            return customerType;
        case NameKind::Region:
            return region;
        case NameKind::Account:
            return account;
        case NameKind::MemberClass:
            // Leaves the switch for the return below it, so that the function returns a value on
            // every path.
            break;
    }
    return memberClass;
}

// Tells two cases apart: a row whose name is null gives an empty text, while a code without a row
// gives nothing. Should several rows carry the code, the one with the lowest id decides.
std::optional<QString> MasterName(NameKind kind, const QString& code) {
    const NameKindInfo& info = NameKindOf(kind);
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select coalesce(") + text(info.nameColumn) +
                       QStringLiteral(",'') from ") + text(info.table) + QStringLiteral(" where ") +
                       text(info.codeColumn) + QStringLiteral("=? order by id limit 1"),
                   {code});
    std::optional<QString> name;
    // The value is copied out before finish() ends the query, which OpenSelect hands out by
    // reference.
    if (q.next()) name = ValueText(q.value(0));
    q.finish();
    return name;
}

// Has to run while the master row still holds its old name: once that equals newName, byName is
// false and rows without a code stay behind. Example: warehouse 01 goes from A to B. Rows of
// jxc_goodslist with ck_sn 01 become B whatever name they held; rows of jxc_xjyh holding A become
// B only if no other warehouse is called A.
void CarryRename(NameKind kind, const QString& code, const QString& newName) {
    const NameKindInfo& info = NameKindOf(kind);
    // An unknown code turns into an empty old name, which switches the update by name off.
    const QString oldName = MasterName(kind, code).value_or(QString());
    const bool byName =
        !oldName.isEmpty() && oldName != newName && !nameShared(info, code, oldName);
    for (const NameKeeper& k : info.keepers) {
        const QString update = QStringLiteral("update ") + text(k.table) + QStringLiteral(" set ") +
                               text(k.column) + QStringLiteral("=? where ");
        // Only rows whose name differs are written, and the coalesce lets a null name be filled in
        // too. With an empty code such a keeper falls through to the update by name.
        if (k.codeColumn && !code.isEmpty())
            ExecSql(update + text(k.codeColumn) + QStringLiteral("=? and coalesce(") +
                        text(k.column) + QStringLiteral(",'')<>?"),
                    {newName, code, newName});
        else if (byName)
            ExecSql(update + text(k.column) + QStringLiteral("=?"), {newName, oldName});
    }
}

// A match by name cannot tell two master rows of the same name apart, so a table may be reported
// because its rows mean the other one.
QStringList NameHolders(NameKind kind, const QString& code, const QString& name) {
    QStringList out;
    for (const NameKeeper& k : NameKindOf(kind).keepers) {
        const bool byCode = k.codeColumn && !code.isEmpty();
        const QString value = byCode ? code : name;
        // Skips the keeper, as an empty value would match rows that simply have no reference.
        if (value.isEmpty()) continue;
        const QString column = text(byCode ? k.codeColumn : k.column);
        if (!GetFirstValue(QStringLiteral("select 1 from ") + text(k.table) +
                               QStringLiteral(" where ") + column + QStringLiteral("=? limit 1"),
                           {value})
                 .isEmpty() &&
            !out.contains(text(k.table)))
            out << text(k.table);
    }
    return out;
}

}  // namespace jxc
