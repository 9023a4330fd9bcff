#pragma once
// The contract window's lists without widgets: the two kinds of partner with their
// counts, every partner of a kind with its number of contracts, a partner's contracts,
// the contracts found by name, and the test before a partner is deleted there.

#include <QString>

#include "datamodule.h"
#include "htgl_files_logic.h"

namespace jxc {

// Every supplier or customer, barred ones included: partner code psn, name pname and its
// number of contracts htsl (0 without); no order is imposed.
QString PartnerContractCountsSql(const ContractKind& kind);
// The contracts of a partner (one parameter, its code) or found by a search: ht_sn, the
// partner code psn, ht_name, ht_rq, ht_path and the handler's u_name (contracts whose
// handler is gone are not listed); in id order.
QString PartnerContractsSql(const ContractKind& kind);
// The contracts whose name or short code contains the trimmed text, cleaned as stored
// (SanitizeSqlText); an empty text finds every contract of the kind.
QString ContractSearchSql(const ContractKind& kind, const QString& text, Params* params);
// Number of partners of the kind (barred ones count).
int PartnerCount(const ContractKind& kind);

// Why the partner may not be deleted here, empty when it may: the built-in partner
// first; then a supplier's contracts before its business, a customer's business before
// its contracts; any row that names the partner refuses (CheckPartnerDelete).
QString ContractWindowDeleteRefusal(const ContractKind& kind, const QString& partnerCode);
// The refusal of a partner that has contracts.
QString ContractsRefusal(const ContractKind& kind);

}  // namespace jxc
