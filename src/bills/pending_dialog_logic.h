#pragma once
// What the dialogs of pending bills read without widgets: the description of one kind of
// pending bill (its sh_flag, partner kind and texts) and the header of one pending bill
// as the approval dialog and the bill print show it.

#include <QString>
#include <optional>

namespace jxc {

struct PartnerKind;

// One kind of pending bill kept in jxc_shdj/jxc_shsp: the pending tab, the approval
// dialog and the pending prints take their texts, columns and statements from it.
struct PendingBillKind {
    QString flag;                          // sh_flag of the bills ("cj", "xs")
    const PartnerKind* partner = nullptr;  // the partner in ghs_sn
    QString billWord;                      // "采购单": the bill in the tab's note
    QString partnerWord;                   // "供货商": captions of the partner search
    QString partnerColumn;                 // caption of the partner's name in lists
    QString dueCaption;                    // "应付金额": sh_yfje
    QString settledCaption;                // "实付金额": sh_sfje
    QString dueVar;                        // "yfje": the due amount's variable and label
    QString settledVar;                    // "sfje": the settled amount's variable and box
};

// The header of one pending bill with the names of its partner, warehouse and handler.
struct PendingBillHeader {
    QString billNo, partnerSn, partnerName, warehouse, date, note, handler, operatorName,
        paperNo;         // gl_djh2
    double due = 0;      // sh_yfje
    double settled = 0;  // sh_sfje
};

// The first header row of the bill of that kind; with notApproved only while it has not
// been approved (sh_djzt 0). Empty when there is none.
std::optional<PendingBillHeader> ReadPendingBillHeader(const PendingBillKind& kind,
                                                       const QString& billNo, bool notApproved);

// The warehouse code (ck_sn) of the bill's first header row; empty when there is none.
QString PendingBillWarehouse(const PendingBillKind& kind, const QString& billNo);

// The due amount (sh_yfje, 0 when empty) of the not yet approved bill as stored now;
// empty when the bill is no longer pending.
std::optional<double> PendingDueAmount(const PendingBillKind& kind, const QString& billNo);

}  // namespace jxc
