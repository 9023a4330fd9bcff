#pragma once
// Sales bills without widgets: the posting of an approved sale, the pending save and
// its approval, parking, and the statements the sales window runs on its lines. Every
// routine that writes more than one statement runs in one transaction and throws
// DbError on failure, leaving nothing written.

#include <QString>
#include <functional>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "bill_posting_logic.h"
#include "datamodule.h"
#include "pending_logic.h"

namespace jxc {

// What a sale posting reads from the sales window, or from the pending header at
// approval: the customer and the amounts under the sale's names, the rest as every
// bill header has it (a choice applies only when receivable != received). The lines
// stand in jxc_lsxssp under billNo, an "XS" number.
struct SalesBill : BillHeaderBase {
    QString khSn;           // customer code
    QString khName;         // customer name as shown
    double receivable = 0;  // R: sum of ls_zje of the lines, the discount item excluded
    double received = 0;    // P
    QString reminderDate;   // collectionReminderDate: ls_ckrq for arrears
};
// How a sale names the partner and the amounts of a BillHeader.
inline constexpr BillMembers<SalesBill> kSaleMembers{&SalesBill::khSn, &SalesBill::khName,
                                                     &SalesBill::receivable, &SalesBill::received};

// The quantity and the cost (quantity x the goods' preset purchase price g_jj) over the
// bill's lines, the discount line included (it adds 0), as a sale's figures book them.
void SaleQuantityAndCost(const QString& billNo, double* qty, double* cost);

// The receivable of a bill: sum of ls_zje of its lines other than the discount item.
double SalesReceivable(const QString& billNo);
// Number of goods lines of the bill in jxc_lsxssp, the discount item not counted.
int SalesLineCount(const QString& billNo);

// Why the sale cannot be posted, empty when it can (see BillPostRefusal): no number, a
// date that is not "yyyy-mm-dd", an amount that is not a number, a sale posted already,
// no goods line, an unknown customer, handler, warehouse or account, an unknown choice,
// or the prepayment chosen for more received than due. The save button and the posting
// ask this one check.
QString SalePostRefusal(const SalesBill& bill);

// Posts the approved sale: discount line, account, header, money journal, customer
// counter and balance, prepayment row, day and month figures with cost (quantity x the
// goods' preset purchase price g_jj) and profit, movement rows, movement journal, stock
// and quantity sold, goods totals, handler counter and log. One transaction. Refused
// with DbError (SalePostRefusal's message), nothing written.
void PostSale(const SalesBill& bill);

// What a sale of another sort posts differently from a sale: its kind (the journal's
// kind text and the bill's name in the log; the sale's tables) and a text put before
// the note in the header (the journal keeps the note as typed). Empty: as a sale.
struct SalePostingVariant {
    const BillKindSpec* kind = nullptr;
    QString notePrefix;
    // A transfer sale: the header is marked ls_dhbz 1 (otherwise the mark stays NULL) and
    // the month's figures move no stock quantity or value.
    bool transfer = false;
    // A counter sale: the amount written off at the till (ls_yhje; due and received are
    // already net of it) and the log line's beginning instead of "增加销售单".
    double writtenOff = 0;
    QString logPrefix = {};
    // A text put after the note in the header (a sale of lent goods).
    QString noteSuffix = {};
    // The quantity and cost the figures book (a sale of lent goods costs them at the
    // warehouse's average cost); empty: SaleQuantityAndCost.
    std::function<void(const QString& billNo, double* qty, double* cost)> quantityAndCost = {};
};
// The sale's own steps of the common posting (PostBill): the header with the variant's
// note prefix and mark, the day's and month's figures with cost (quantity x g_jj) and
// profit, the stock issued. A sale of another sort may replace steps before posting.
// The steps refer to bill and variant, which must outlive them.
BillPostingSteps SalePostingSteps(const SalesBill& bill, const SalePostingVariant& variant);
// PostSale with those differences, in one transaction; refused the same way.
void PostSaleAs(const SalesBill& bill, const SalePostingVariant& variant);

// Keeps the bill pending (sh_flag "xs", see SavePendingBill): header into jxc_shdj,
// lines moved from jxc_lsxssp to jxc_shsp, handler counter, log. One transaction.
void SavePendingSale(const SalesBill& bill);

// Approves the pending sales bill: posts exactly what PostSale posts for the same
// bill, received amount and choice, and marks the pending header approved with its
// note. One transaction. Returns false (nothing written) when the bill is not pending
// or a difference has no choice; a received amount that breaks the rule for numbers is
// refused with DbError, nothing written (see ApprovePendingBill).
bool ApprovePendingSale(const QString& billNo, double received, const QString& note,
                        const QString& choice, const QString& reminderDate);

// The pending search of the sales window: pending 'xs' bills whose customer name, code
// or short code contains customerText ("全部客户" and "当前客户" mean no filter) and
// whose number, warehouse name, warehouse code or note contains keyText, newest first;
// with wfje and status columns.
QString PendingSalesSql(const QString& customerText, const QString& keyText, Params* params);
// Lines of a pending sales bill with the goods' columns, in line order (one parameter).
QString PendingSalesLinesSql();
// sh_yfje := sum of sh_zje of the bill's lines.
void RecomputePendingReceivable(const QString& billNo);
// Deletes the pending header and lines in one transaction.
void DeletePendingSale(const QString& billNo);
// Deletes one pending line; when it was the last one the header goes too (returns
// true), otherwise the receivable is recomputed. One transaction.
bool DeletePendingSalesLine(const QString& billNo, qint64 lineId);

// Moves the bill's working lines to the number of another date, in one transaction.
// Returns the new number; throws DbError (nothing moved) on failure.
QString RenumberSalesBill(const QString& oldBillNo, const QString& newDate);
void DeleteSalesWorkingLines(const QString& billNo);
void DeleteSalesWorkingLine(qint64 lineId);

// Parking ("挂单"): whether jxc_lsxssptemp holds a row parked by this window ("XS"),
// whether the operator has one; the counter's parked sales ("POS") do not count.
bool AnyParkedLines();
bool OperatorHasParkedLines(const QString& operatorName);
// Replaces the operator's parked "XS" rows by the bill's lines and removes them from the
// bill. One transaction.
void ParkSalesLines(const QString& billNo, const QString& operatorName);
// Moves every parked "XS" row onto the bill. One transaction.
void RetrieveParkedSalesLines(const QString& billNo);
// Deletes every parked "XS" row (closing the window).
void ClearParkedSalesLines();

// The proposed sale price: the preset sale price g_sj, or with salePriceMode "1" the
// newest sale price when the item was sold before.
double ProposedSalePrice(const QString& goodsSn, const QString& priceMode);
// Barcode entry: appends a line of quantity 1, discount factor 1 at the proposed price
// for the goods item with that barcode. Returns the new line's id, 0 when none has it.
qint64 AddSalesBarcodeLine(const QString& billNo, const QString& barcode, const QString& priceMode);

}  // namespace jxc
