#pragma once
// One side of the partner accounts: customers (collections "KF", sales "XS", customer
// returns "XT") or suppliers (payments "GF", receipts "CJ", purchase returns "CT"). The
// allocation of money to open bills and the deletion of documents are written once over
// this description; each side names its tables, columns, signs, texts and the figure
// steps that differ. CustomerSide() and SupplierSide() are the two sides.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "posting.h"

// Statements that join partners by code take only the first row stored under each code
// (the schema keeps no unique key on it: an import or older data can store a code twice),
// so that no bill is listed or summed twice. Appended to the join's condition on the
// partner alias: "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b").
#define JXC_FIRST_KH(alias) \
    " and " alias ".id=(select min(x.id) from jxc_khxx x where x.kh_sn=" alias ".kh_sn)"
#define JXC_FIRST_GHS(alias) \
    " and " alias ".id=(select min(x.id) from jxc_ghsxx x where x.ghs_sn=" alias ".ghs_sn)"

namespace jxc {

// A bill kind that a deletion reverses (a sale, a return, a receipt ...).
struct DeletedBillKind {
    QString prefix;        // "XS"
    QString header;        // header table, "jxc_lsxsd"
    QString key;           // number column of header and lines, "gl_djh"
    QString lines;         // line table, "jxc_lsxssp"
    QString lineKey;       // number column of the lines, "gl_djh"
    QString qty;           // line quantity, "ls_sl"
    QString dueCol;        // header amount due, "ls_yfje"
    QString paidCol;       // header amount received, "ls_sfje"
    QString dateCol;       // header date, "ls_xsrq"
    QString movementFlag;  // gl_flag of its movement rows, "xs"
    // Stock given back per line quantity q: kc_sl and g_kc move by stockSign*q, kc_xssl by
    // soldSign*q (0: untouched); the counter column (g_xspl ...) loses one per line when set.
    double stockSign = 1;
    double soldSign = -1;
    QString goodsCounter;
    // The goods-movement journal column of the reversing rows (-q for each goods line of
    // positive quantity, as the posting wrote +q for those).
    MovementJournalKind journalKind = MovementJournalKind::Sale;
    // Cost booked by the posting = costSign * sum(gl_zje - gl_lr) of its movement rows.
    double costSign = 1;
    QString logVerb;  // "删除零售销售单"
    QString title;    // the delete dialog's title
    QString hint;     // the delete dialog's note
    // Takes back the bill's day and month figures. billNo: the bill (its header still
    // stored), sl: sum of the goods lines' quantity, cost: the cost the posting booked (from
    // its movement rows), due/paid: the header's amounts as stored, date: the bill date,
    // ck: its warehouse.
    std::function<void(const QString& billNo, double sl, double cost, double due, double paid,
                       const QString& date, const QString& ck)>
        takeBackFigures;
    // Bills of this kind that another window deletes: the refusal naming it, else empty.
    std::function<QString(const QString& billNo)> elsewhere;
    // Bills of this prefix that another posting wrote (a sale of lent goods): the kind
    // that reverses them, null for the others.
    std::function<const DeletedBillKind*(const QString& billNo)> postedAs;
    // What else the posting wrote, undone before the bill's rows are deleted.
    std::function<void(const QString& billNo)> undoAlso;
};

struct AccountSide {
    // Partner.
    QString partnerTable;  // "jxc_khxx"
    QString partnerKey;    // "kh_sn"
    QString partnerName;   // "kh_name"
    QString balance;       // "kh_lwje"
    // What the partner owes us = ownSign * balance (customers +1, suppliers -1); a
    // collection or payment of x moves the balance by -ownSign * x.
    double ownSign = 1;

    // Collection or payment rows.
    QString payTable;   // "jxc_khfk"
    QString payNo;      // "kf_sn"
    QString payDate;    // "kf_fkrq"
    QString payMethod;  // "kf_fkfs"
    QString payLeft;    // "kf_fkje": the part no bill absorbed
    QString payNote;    // "kf_note"
    QString payAmount;  // "kf_je"
    QString payPrefix;  // "KF"

    // The bills that receive money.
    QString bill;          // "jxc_lsxsd"
    QString billKey;       // "gl_djh"
    QString billPrefix;    // "XS"
    QString billDue;       // "ls_yfje"
    QString billPaid;      // "ls_sfje"
    QString billDiscount;  // "ls_yhje"
    QString billNote;      // "ls_note"
    QString billReminder;  // "ls_ckrq" (a "qk" reminder date); empty where none is kept
    QString returnTable;   // "jxc_xsthd": returns the write-off test looks at

    // Texts.
    QString journalKind;     // "收款单收款"
    double journalSign = 1;  // the money journal's sign of the amount (payments -1)
    QString fragmentWord;    // "收款" in "<date>:<no>收款<x>元"
    QString oneBillNote;     // "为销售单" in "为销售单<bill>收款<x>元"
    QString spreadNote;      // "销售单合计收款"
    QString logWord;         // "客户付款单"
    QString nonPositive;     // "收款金额必须大于0！"
    QString amountName;      // "收款金额": how a refusal names the amount
    // The difference dialogs' option texts before and after the amount d:
    // {prepayment, write-off, owing} as "<before>d<after>".
    QStringList differenceBefore;  // {"从客户预付款中扣除", "该单据对用客欠款", "该单据客户欠款"}
    QStringList differenceAfter;  // {"元", "元进行核销", "元"}
    // An automatic collection with nothing owed keeps an empty note (customers); the
    // supplier side keeps its note when exactly nothing is owed.
    bool spreadNoteWhenNothingOwed = false;
    // The journal row of a collection spread over the open bills names no warehouse
    // (customers); a supplier payment names the warehouse of the row it was started from.
    bool spreadNamesWarehouse = false;

    // Figure steps of a write-off: one bill (bill number, written-off amount) and
    // spread (date of the collection, written-off amount, negative).
    std::function<void(const QString& billNo, double writtenOff)> oneBillWriteOff;
    std::function<void(const QString& date, double writtenOff)> spreadWriteOff;

    // Deletion texts and kinds.
    QString deleteCollectionVerb;  // "删除收款单"
    QString deleteCollectionTitle;
    QString deleteCollectionHint;
    QString collectedRefusal;            // "不允许删除！该单据已经包含收款单据！"
    std::vector<DeletedBillKind> kinds;  // the bill kinds deleted on this side
};

// The customer side.
const AccountSide& CustomerSide();

// A sale of lent goods: its paper number (gl_djh2) names a lending bill whose lend rows
// are the sale's customer's, and it is no counter sale (no jxc_posxsd header). The note's
// text plays no part.
bool IsLentGoodsSale(const QString& billNo);
// How deleting it differs from deleting a sale: no stock goes back into kc_sl and g_kc
// (the goods left at lending), and the lend row is reopened by the quantity sold with the
// sale's give-back row removed. Refused when that lend row or give-back row is gone. The
// figures take back the cost its movement rows carry, as for every sale: the average cost
// the posting booked.
const DeletedBillKind& LentGoodsSaleKind();
// The supplier side: payments "GF" (jxc_ghsfk), receipts "CJ", purchase returns "CT".
const AccountSide& SupplierSide();

}  // namespace jxc
