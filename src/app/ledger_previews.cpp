/*
 * Connects bill-number prefixes of the goods ledger to print previews. One factory makes the door
 * for every bill kind from three parts: a header reader, a report builder and a source of SQL for
 * the lines. RegisterLedgerPreviews has to run before the ledger can find these doors.
 */
#include "ledger_previews.h"

#include <QSqlQueryModel>
#include <functional>

#include "bill_window_support.h"
#include "cgjh_print.h"
#include "cgth.h"
#include "cgth_query_logic.h"
#include "cgth_window_logic.h"
#include "cgth_zdth_logic.h"
#include "prompt.h"
#include "query_grids.h"
#include "spxs_print.h"
#include "stock_ledger.h"
#include "stock_ledger_logic.h"
#include "xsdjcx_logic.h"
#include "xsth.h"
#include "xsth_logic.h"
#include "xsth_query_logic.h"

namespace jxc {

namespace {

using ReadHeader = BillHeader (*)(const QString&);
using MakeReport = Report (*)(const BillHeader&, const QString&);

// A door previewing the posted bill with its kind's report over the lines of linesSql.
// Warehouse, date and handler are the movement row's; the lines query is closed after.
LedgerPreviewDoor PostedBillDoor(ReadHeader readHeader, MakeReport makeReport,
                                 std::function<QString()> linesSql) {
    // Copies the three parts, because the door is kept in the table and called long after the
    // factory returned.
    return [=](const LedgerMovement& m, QWidget* parent) {
        BillHeader bill;
        try {
            bill = readHeader(m.billNo);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), parent);
            return;
        }
        // A header without a bill number ends the preview silently; only a database error is
        // reported.
        if (bill.billNo.isEmpty()) return;
        bill.ckName = m.warehouseName;
        bill.date = m.date;
        bill.userName = m.handlerName;
        // The builder refers to the local bill, so it has to run before this door returns.
        bill_window::PreviewBillReport([&] { return makeReport(bill, linesSql()); }, parent);
        QueryModel("Q_GoodsPrin")->clear();
    };
}

}  // namespace

void RegisterLedgerPreviews() {
    auto& doors = LedgerPreviewDoors();
    // The three parts of a row must belong to the same bill kind; the compiler checks only their
    // signatures.
    doors.insert(QStringLiteral("CJ"),
                 PostedBillDoor(&PostedReceiptHeader, &PurchaseBillReport, &ReceiptPrintLinesSql));
    doors.insert(QStringLiteral("CT"),
                 PostedBillDoor(&PostedReturnHeader, &PurchaseReturnReport, &ReturnPrintLinesSql));
    doors.insert(QStringLiteral("XS"),
                 PostedBillDoor(&PostedSaleHeader, &SalesBillReport, &LedgerSaleLinesSql));
    doors.insert(QStringLiteral("XT"), PostedBillDoor(&PostedCustomerReturnHeader,
                                                      &CustomerReturnReport, &XsthPrintLinesSql));
}

}  // namespace jxc
