#pragma once
// The receivables-and-payables table "应收应付表": every customer and supplier with what we
// are owed and what we owe (from the balance each partner carries: kh_lwje positive when
// the customer owes, ghs_lwje negative when the supplier is owed), and the documents of one
// partner over a period.

#include <QString>

#include "datamodule.h"

namespace jxc {

inline const QString kPartnerCustomer = QStringLiteral("客户");
inline const QString kPartnerSupplier = QStringLiteral("供货商");

// Q_Cwbb1: dwsn, dwname, dwjm, dwlx ("供货商" or "客户"), ysje (我方应收金额), yfje (我方应付
//金额), dsort; one line per partner, barred ones and zero balances too, whose code, name or
// short code begins with the search text (trimmed, cleaned; the text is bound and its
// wildcards taken as themselves), suppliers first, each kind by code.
QString PartnerBalancesSql(const QString& searchText, Params* params);

enum class DocumentFilter { All, Open, Settled };  // "所有单据", "仅欠款单据", "不欠款的单据"

// Q_Cwbb2: the documents of the partner dated from the first day to the end of the last:
// rq, djh, lx (summary), yfje, sfje, wfje (open), a_name, u_name, dnote; newest first.
// Documents whose handler row is missing are listed with an empty handler.
QString PartnerDocumentsSql(bool supplier, const QString& partnerSn, const QString& from,
                            const QString& to, DocumentFilter filter, Params* params);

}  // namespace jxc
