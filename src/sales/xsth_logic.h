#pragma once
// Customer returns without widgets: the posting of goods a customer brings back and the
// hand-over of a posted sale (whole or one line) into the return being entered, with the
// statements of the return window and its picker. Every routine that writes runs in one
// transaction and throws DbError on failure or refusal, leaving nothing written.

#include <QString>

#include "bill_posting_logic.h"
#include "datamodule.h"
#include "return_logic.h"

namespace jxc {

// What a customer return posting reads from the return window. The lines stand in
// jxc_xsthsp under billNo, an "XT" number; the return value V is not handed in: it is the
// sum of th_zje of every stored line (a discount line copied from the sale included, so
// a return of a discounted sale refunds no more than was charged).
struct CustomerReturn : BillHeaderBase {
    QString khSn;          // customer code
    QString khName;        // as shown; the posting writes the customer's stored name
    double refund = 0;     // R: paid back to the customer, never negative
    QString sourceBillNo;  // the sale returned as a whole, marked ls_th = 1; empty: none
};

// V: the sum of th_zje of every line stored under the number.
double CustomerReturnValue(const QString& billNo);

// Why the return cannot be posted, empty when it can (ReturnPostRefusal): a bad or
// negative refund, a return posted already, no goods line, an unknown customer, handler,
// warehouse or account, and for a whole-sale return: a sale that is not posted, returned
// already, or of another customer or warehouse.
QString CustomerReturnRefusal(const CustomerReturn& bill);

// Posts the return: handler counter, header (-V, -R), account and money journal
// "顾客退货" (-R), customer counter and balance (- (V - R)), day and month figures
// reversed with the cost C at the goods' preset purchase price g_jj (quantity Q back into
// the month's stock at C), movement rows 'xt' for every line (-quantity, -amount, profit
// quantity x g_jj - amount, gl_sysl the quantity, the customer in ghs_sn/ghs_name), per
// goods line other than "00000000": the movement journal (t_xt), the stock row back with
// its quantity sold lowered and the goods total and sales counter; the log; and the
// source sale's mark ls_th = 1. One transaction; refused with DbError
// (CustomerReturnRefusal's message), nothing written.
void PostCustomerReturn(const CustomerReturn& bill);

// Hands the posted sale over into the return (HandOverBillToReturn over
// CustomerReturnSource): every line (lineId 0, a discount line included) or the one line
// with that id, copied into jxc_xsthsp with price, quantity, amount, factor and
// discounted amount. A whole sale proposes its received amount as refund and becomes the
// return's source; one line proposes the return's value and leaves the source as it was.
PreparedReturn HandOverToCustomerReturn(const QString& saleNo, qint64 lineId,
                                        const ReturnInto& target);

// The line list of the return window (Q_Xsth). One parameter: the return number.
QString XsthWindowLinesSql();
// The lines of the return as its print shows them. One parameter: the return number.
QString XsthPrintLinesSql();

// The goods the return picker lists, each with kc_sl its stock in the warehouse: goods
// with a stock row there, sold on a posted sale (with soldOnly: a sale to the customer),
// the discount item left out. With a class, only enabled goods of that very class, the
// most sold first; otherwise in goods order.
QString XsthPickerGoodsSql(bool soldOnly, const QString& khSn, const QString& ckSn,
                           const QString* classSn, Params* params);

}  // namespace jxc
