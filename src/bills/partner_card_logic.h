#pragma once
// What the partner card "往来单位管理" reads without widgets: the partner's contact data
// and the statement of the goods quoted to or by it.

#include <QString>

namespace jxc {

struct PartnerKind;

struct PartnerCardInfo {
    QString name, contact, tele, address, note;
};

// The partner's name, contact, telephone, address and note (its first row); empty
// texts when there is no such partner.
PartnerCardInfo ReadPartnerCardInfo(const PartnerKind& kind, const QString& code);

// The partner's quotes joined with the goods, in quote order; one parameter: the partner
// code. The quote table is jxc_<prefix>bj with its columns under quotePrefix ("gb":
// gb_bjrq, gb_bj, gb_note).
QString PartnerQuotesSql(const PartnerKind& kind, const QString& quotePrefix);

}  // namespace jxc
