/*
 * Keeps the three name lists that classify partners (supplier types, customer types, regions) with
 * one set of functions. A PartnerClassKind supplies the table, the column prefix and the texts,
 * and the SQL is put together from these, while codes and names travel as bound values. Each write
 * runs in its own Transaction and counts only once commit() is reached. Partners store the name
 * and not the code, so renaming and deleting go through CarryRename and NameInUse, with nameKindOf
 * choosing the matching NameKind.
 */
#include "partner_type_logic.h"

#include "datamodule.h"
#include "numbering.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

// The kind is built once, on first use, and handed out by reference. The values are positional:
// they must follow the field order of PartnerClassKind, since two swapped texts would still
// compile.
const PartnerClassKind& PartnerClassKind::GhsType() {
    static const PartnerClassKind k{QStringLiteral("jxc_ghstype"),
                                    QStringLiteral("gt"),
                                    QStringLiteral("Q_GhsType"),
                                    QStringLiteral("供货商类型设置"),
                                    QStringLiteral("供货商类型"),
                                    QStringLiteral("供货商类型名称必须填写！"),
                                    QStringLiteral("该类型供货商在使用，不能删除！"),
                                    QStringLiteral("您确定要删除当前类型吗！"),
                                    {QStringLiteral("ghsgl_add"), QStringLiteral("ghsgl_modi")},
                                    32};
    return k;
}

const PartnerClassKind& PartnerClassKind::KhType() {
    static const PartnerClassKind k{QStringLiteral("jxc_khtype"),
                                    QStringLiteral("kt"),
                                    QStringLiteral("Q_Khtype"),
                                    QStringLiteral("客户类型设置"),
                                    QStringLiteral("客户类型"),
                                    QStringLiteral("客户类型名称必须填写！"),
                                    QStringLiteral("该类型客户在使用，不能删除！"),
                                    QStringLiteral("您确定要删除当前类型吗！"),
                                    {QStringLiteral("khgl_add"), QStringLiteral("khgl_modi")},
                                    32};
    return k;
}

// Both supplier and customer windows offer regions, so all four edit window tags are listed here,
// against two for each type list.
const PartnerClassKind& PartnerClassKind::Zone() {
    static const PartnerClassKind k{QStringLiteral("jxc_zone"),
                                    QStringLiteral("z"),
                                    QStringLiteral("Q_Zone"),
                                    QStringLiteral("所属地区设置"),
                                    QStringLiteral("所属地区"),
                                    QStringLiteral("地区名称必须填写！"),
                                    QStringLiteral("该地区供货商在使用，不能删除！"),
                                    QStringLiteral("您确定要删除当前地区吗！"),
                                    {QStringLiteral("ghsgl_add"), QStringLiteral("ghsgl_modi"),
                                     QStringLiteral("khgl_add"), QStringLiteral("khgl_modi")},
                                    32};
    return k;
}

namespace {

// The table name decides. Whatever is neither jxc_zone nor jxc_khtype counts as a supplier type,
// so a further kind needs its own line here or its renames would be carried as supplier types.
NameKind nameKindOf(const PartnerClassKind& kind) {
    if (kind.table == QLatin1String("jxc_zone")) return NameKind::Region;
    if (kind.table == QLatin1String("jxc_khtype")) return NameKind::CustomerType;
    return NameKind::SupplierType;
}

// Has no where clause: each row of the list loses its flag. Callers run it inside their
// transaction and before they write their own row, otherwise the new default would be wiped too.
void clearDefaults(const PartnerClassKind& kind) {
    ExecSql(QStringLiteral("update ") + kind.table + QStringLiteral(" set ") + kind.col("default") +
            QStringLiteral("=0"));
}

}  // namespace

QString PartnerClassListSql(const PartnerClassKind& kind) {
    return QStringLiteral("select * from ") + kind.table + QStringLiteral(" order by id");
}

bool AddPartnerClass(const PartnerClassKind& kind, const QString& name, bool isDefault,
                     QString* newCode) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return false;
    Transaction tx;
    if (isDefault) clearDefaults(kind);
    // The code is fetched inside the same transaction as the insert that uses it.
    const QString code = GetNextSerialNo(kind.table, kind.col("sn"));
    ExecSql(QStringLiteral("insert into ") + kind.table + QStringLiteral(" (") + kind.col("sn") +
                QStringLiteral(",") + kind.col("name") + QStringLiteral(",") + kind.col("default") +
                QStringLiteral(") values (?,?,?)"),
            {code, SanitizeSqlTextShort(trimmed), isDefault ? 1 : 0});
    tx.commit();
    // Set only after the commit, so a failed insert leaves the caller's string untouched.
    if (newCode) *newCode = code;
    return true;
}

bool ModifyPartnerClass(const PartnerClassKind& kind, const QString& code, const QString& name,
                        bool isDefault) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return false;
    Transaction tx;
    if (isDefault) clearDefaults(kind);
    // The partners keep the name: they follow the rename.
    CarryRename(nameKindOf(kind), code, SanitizeSqlTextShort(trimmed));
    // Runs after CarryRename, which is given the code and the new name but not the old one. The
    // name is cleaned the same way in both calls, so the row and its partners end up with
    // identical text.
    ExecSql(QStringLiteral("update ") + kind.table + QStringLiteral(" set ") + kind.col("name") +
                QStringLiteral("=?,") + kind.col("default") + QStringLiteral("=? where ") +
                kind.col("sn") + QStringLiteral("=?"),
            {SanitizeSqlTextShort(trimmed), isDefault ? 1 : 0, code});
    tx.commit();
    return true;
}

bool PartnerClassInUse(const PartnerClassKind& kind, const QString& name) {
    return NameInUse(nameKindOf(kind), QString(), name);
}

// Looks the name up by code, because use is recorded by name. An unknown code gives an empty name,
// which skips the check, and the delete then matches no row. A refusal throws before commit().
void DeletePartnerClass(const PartnerClassKind& kind, const QString& code) {
    Transaction tx;
    const QString name = GetFirstValue(
        QStringLiteral("select ") + kind.col("name") + QStringLiteral(" from ") + kind.table +
            QStringLiteral(" where ") + kind.col("sn") + QStringLiteral("=?"),
        {code});
    if (!name.isEmpty() && PartnerClassInUse(kind, name)) throw DbError(kind.inUseRefusal);
    ExecSql(QStringLiteral("delete from ") + kind.table + QStringLiteral(" where ") +
                kind.col("sn") + QStringLiteral("=?"),
            {code});
    tx.commit();
}

}  // namespace jxc
