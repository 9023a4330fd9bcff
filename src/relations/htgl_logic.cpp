/*
 * Builds the SQL that lists partners and their contracts, and picks the message that refuses the
 * deletion of a partner. Table and column names come from the ContractKind and its PartnerKind, so
 * the same functions serve suppliers and customers, while partner codes and search texts travel as
 * parameters. Both contract queries extend contractsSelect(), which stops before the where clause.
 */
#include "htgl_logic.h"

#include "bill_logic.h"
#include "lookups.h"
#include "partner_logic.h"
#include "shortcode.h"

namespace jxc {

// The inner select counts contracts per partner code. The left join keeps partners without any,
// and coalesce turns their null count into 0.
QString PartnerContractCountsSql(const ContractKind& kind) {
    const PartnerKind& p = *kind.partner;
    return QStringLiteral("select a.") + p.codeColumn() + QStringLiteral(" as psn,a.") +
           p.nameColumn() + QStringLiteral(" as pname,coalesce(b.htsl,0) as htsl from ") + p.table +
           QStringLiteral(" a left join (select ") + kind.partnerColumn +
           QStringLiteral(",count(*) as htsl from ") + kind.table + QStringLiteral(" group by ") +
           kind.partnerColumn + QStringLiteral(") b on a.") + p.codeColumn() +
           QStringLiteral("=b.") + kind.partnerColumn;
}

namespace {
// Every contract, one row each: its handler's name from the first employee of the code,
// empty when the handler is no longer an employee.
QString contractsSelect(const ContractKind& kind) {
    // The condition on min(x.id) admits one employee per code: if ids 4 and 9 share a u_sn, only 4
    // matches, and the contract still gives one row.
    return QStringLiteral("select a.ht_sn,a.") + kind.partnerColumn +
           QStringLiteral(
               " as psn,a.ht_name,a.ht_rq,a.ht_path,coalesce(b.u_name,'') as u_name,"
               "a.u_sn from ") +
           kind.table +
           QStringLiteral(
               " a left join jxc_user b on a.u_sn=b.u_sn and b.id=(select min(x.id) from "
               "jxc_user x where x.u_sn=a.u_sn) ");
}
}  // namespace

QString PartnerContractsSql(const ContractKind& kind) {
    return contractsSelect(kind) + QStringLiteral("where a.") + kind.partnerColumn +
           QStringLiteral("=? order by a.id");
}

QString ContractSearchSql(const ContractKind& kind, const QString& text, Params* params) {
    // The pattern is passed twice below because the statement has two placeholders, one for
    // ht_name and one for ht_jm.
    const QString like = LikeContains(SanitizeSqlText(text.trimmed()));
    *params = {like, like};
    return contractsSelect(kind) +
           QStringLiteral(
               "where coalesce(a.ht_name,'') like ? escape '\\' or coalesce(a.ht_jm,'') "
               "like ? escape '\\' order by a.id");
}

int PartnerCount(const ContractKind& kind) {
    return GetFirstValue(QStringLiteral("select count(*) from ") + kind.partner->table).toInt();
}

QString ContractsRefusal(const ContractKind& kind) {
    return kind.partner->supplier ? QStringLiteral("该供货商已存在合同，不能删除！")
                                  : QStringLiteral("该客户已存在合同，不能删除！");
}

QString ContractWindowDeleteRefusal(const ContractKind& kind, const QString& partnerCode) {
    const PartnerKind& p = *kind.partner;
    // This check alone decides whether to refuse; everything after it only chooses the wording.
    if (CheckPartnerDelete(p, partnerCode) == PartnerDeleteCheck::Allowed) return {};
    if (partnerCode == QLatin1String("100001")) return p.builtinRefusal;
    const bool contracts = RecordExists(
        kind.table, kind.partnerColumn,
        QStringLiteral("where ") + kind.partnerColumn + QStringLiteral("=?"), {partnerCode});
    bool business = false;
    for (const PartnerReference& ref : p.references()) {
        // Contracts were tested above; counted here as well, they would pass for business.
        if (ref.table == kind.table) continue;
        if (RecordExists(ref.table, ref.column,
                         QStringLiteral("where ") + ref.column + QStringLiteral("=?") + ref.extra,
                         {partnerCode})) {
            business = true;
            break;
        }
    }
    if (p.supplier) {
        if (contracts) return ContractsRefusal(kind);
        return p.businessRefusal;
    }
    // !contracts covers a refusal for which neither lookup found a row. A customer with both gets
    // businessRefusal, a supplier with both the contract message.
    if (business || !contracts) return p.businessRefusal;
    return ContractsRefusal(kind);
}

}  // namespace jxc
