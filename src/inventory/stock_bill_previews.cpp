/*
 * Gives the goods ledger a preview for each stock bill by storing one function under each number
 * prefix. Such a function reads the header by the movement's bill number and passes a report
 * builder to PreviewBillReport.
 */
#include "stock_bill_previews.h"

#include "bill_window_support.h"
#include "bsby.h"
#include "kcdb.h"
#include "prompt.h"
#include "stock_ledger.h"

namespace jxc {

namespace {

// A movement whose bill has no header is passed over silently. The builder captures kind and
// header by reference, so it may be used only until this function returns.
void PreviewLossOverflow(LossOverflow kind, const LedgerMovement& m, QWidget* parent) {
    try {
        const LossOverflowHeader header = ReadLossOverflowHeader(kind, m.billNo);
        if (!header.found) return;
        bill_window::PreviewBillReport([&] { return LossOverflowReport(kind, header); }, parent);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
    }
}

}  // namespace

void RegisterStockBillPreviews() {
    // The keys are the same prefixes the bill numbers are drawn with, so a changed prefix needs no
    // change here.
    LedgerPreviewDoors().insert(TransferBillKind().prefix, [](const LedgerMovement& m,
                                                              QWidget* parent) {
        try {
            const TransferVoucherHeader header = ReadTransferVoucherHeader(m.billNo);
            if (!header.found) return;
            bill_window::PreviewBillReport([&] { return TransferVoucherReport(header); }, parent);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), parent);
        }
    });
    LedgerPreviewDoors().insert(LossBillKind().prefix,
                                [](const LedgerMovement& m, QWidget* parent) {
                                    PreviewLossOverflow(LossOverflow::Loss, m, parent);
                                });
    LedgerPreviewDoors().insert(OverflowBillKind().prefix,
                                [](const LedgerMovement& m, QWidget* parent) {
                                    PreviewLossOverflow(LossOverflow::Overflow, m, parent);
                                });
}

}  // namespace jxc
