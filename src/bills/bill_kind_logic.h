#pragma once
// What tells one bill kind from another on the logic side: its tables and columns, its
// number prefix, its partner, its pending flag and its log and refusal texts. The
// routines bill kinds share (working lines, pending save and approval, the posting
// skeleton) are written once over this description; a kind's own file adds only what
// is really its own (its header row, figures and stock movement).

#include <QString>
#include <initializer_list>

#include "posting.h"

namespace jxc {

struct BillKindSpec {
    QString flag;    // sh_flag of its pending bills, gl_flag of its movement rows: "cj"
    QString name;    // the bill in log texts: "进货单"
    QString prefix;  // number prefix: "CJ"

    // Posted header.
    QString headerTable;    // "jxc_jhd"
    QString headerNo;       // its number column: "j_sn"
    QString headerDate;     // "j_jhrq"
    QString headerPartner;  // "ghs_sn"

    // Lines: working lines and the lines of posted bills share the table.
    QString lineTable;   // "jxc_jhsp"
    QString lineNo;      // "j_sn"
    QString linePrice;   // "jh_dj"
    QString lineQty;     // "jh_sl"
    QString lineAmount;  // "jh_zje"
    // Discount factor and discounted amount; empty for a kind without them (its pending
    // lines then hold 0 and 0 there).
    QString lineFactor;  // "ls_dzl"
    QString lineNet;     // "ls_zhje"

    // Partner.
    QString partnerTable;    // "jxc_ghsxx"
    QString partnerSn;       // "ghs_sn"
    QString partnerName;     // "ghs_name"
    QString partnerShort;    // "ghs_jm"
    QString partnerCount;    // bill counter: "ghs_pl"
    QString partnerBalance;  // running balance: "ghs_lwje"
    // Sign of a positive difference (less paid than due) on the partner's balance.
    double partnerBalanceSign = 1;
    // The partner chooser's two captions that mean "no partner filter".
    QString allPartners;     // "全部供货商"
    QString currentPartner;  // "当前供货商"
    QString partnerMissing;  // refusal without partner: "请选择供货商！"
    QString accountMissing;  // refusal for an unknown account: "付款账户不存在："
    QString noBillToImport;  // line import without an open bill

    // The header's two amounts as their refusals name them.
    QString dueName;   // "应付金额"
    QString paidName;  // "实付金额"

    // Money journal: kind text and the sign of the paid amount on the account.
    QString cashKind;  // "采购进货"
    double cashSign = 1;
    // Prepayment rows of the partner: table, column prefix and number prefix.
    QString prepaymentTable;   // "jxc_ghsfk"
    QString prepaymentColumn;  // "gf" (gf_sn, gf_fkrq, ...)
    QString prepaymentPrefix;  // "GF"

    // The column of the movement journal its goods lines go into.
    MovementJournalKind movementKind = MovementJournalKind::Purchase;
    // The goods' counter the pickers order by: "g_cgpl" or "g_xspl".
    QString goodsCount;
    // Raises the handler's counter of this kind.
    void (*raiseHandlerCount)(const QString& userSn) = nullptr;

    // Whether paying more than due also asks for a settlement (the customer's deposit or
    // our gain); otherwise only a positive difference does.
    bool settlesOverpayment = false;

    bool hasFactor() const { return !lineFactor.isEmpty(); }
};

// Purchase receipts (TF_Cgjh), sales bills (TF_Spxs), purchase returns (TF_Cgth) and
// customer returns (TF_Xsth).
const BillKindSpec& PurchaseBillKind();
const BillKindSpec& SalesBillKind();
const BillKindSpec& PurchaseReturnKind();
const BillKindSpec& CustomerReturnKind();

// The money-journal kind of a sale posted as an exchange (TF_Xshh): every exchange writes
// its journal row under it, paid or not, and an exchange is told by that row alone.
QString ExchangeCashKind();
// The SQL condition "the sale whose number is billNo (a column or ?) is an exchange".
QString ExchangeSaleCondition(const QString& billNo);

// A statement put together from fixed text and a kind's table and column names. Only
// those fixed names go into the text; every value is bound.
QString KindSql(std::initializer_list<QString> parts);

}  // namespace jxc
