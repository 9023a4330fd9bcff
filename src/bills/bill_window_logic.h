#pragma once
// The statements a bill window runs besides its kind's posting: the partner's name, the
// recently used partners, the save checks on what the window shows, and the
// goods barcode list. Plain values in, values out; no widgets.

#include <QString>
#include <optional>

#include "bill_posting_logic.h"
#include "datamodule.h"
#include "numbers_logic.h"

namespace jxc {

struct PartnerKind;

// What the bill window shows of the bill being entered.
struct BillEntry {
    QString billNo;
    QString partnerSn;    // the chosen partner's code
    QString partnerName;  // the partner name as shown, trimmed
    QString ckSn;         // warehouse key
    QString ckName;
    QString date;    // "yyyy-mm-dd"
    QString userSn;  // handler key; empty while no handler is chosen
    QString userName;
    QString note;
    QString sn2;         // paper document number
    QString account;     // name of the cash or bank account
    QString accountSn;   // its key (the posting stores the account's name as it is now)
    double amount = 0;   // payable / receivable
    double settled = 0;  // paid / received
};

// The bill as a posting takes it: the entry's values, its amount as due and its settled
// amount as paid, no settlement choice yet.
BillHeader PostingHeader(const BillEntry& entry);

// What the window checks before it resolves a typed partner name, in this order: no
// goods line "单据中没有业务发生，不能保存！", no partner name "请选择" + party + "！".
// The rest (handler, warehouse, account, ...) is the posting's own check. The empty text
// when the save may go on.
QString BillEntryRefusal(const BillEntry& entry, int goodsLines, const QString& party);

// An amount box captioned caption ("实付金额：", "实收金额") as the rule for numbers
// names it in its refusals: the caption without its colon, the amount bound, the
// currency sign and separators allowed.
NumberField AmountBoxField(const QString& caption);

// The partner's name; empty when there is none with that code.
QString PartnerName(const PartnerKind& kind, const QString& code);
// The partner added last (highest id); nullopt when the table is empty.
struct PartnerRef {
    QString code;
    QString name;
};
std::optional<PartnerRef> NewestPartner(const PartnerKind& kind);

// The partners not barred that have movement rows with that flag ("cj", "xs"), the one
// of the newest bill first, with their newest bill number as djh.
QString RecentPartnersSql(const PartnerKind& kind, const QString& flag, Params* params);

// Puts the goods item on the barcode print list (jxc_tm, quantity 1) when it has a
// barcode and is not on the list yet; true when it was added.
bool AddGoodsToBarcodeList(const QString& goodsSn);

}  // namespace jxc
