#pragma once
// The bill prints of purchasing and sales: report 1 over the lines of one bill with the
// partner's contact data and the amounts in capitals, and report 2 over a pending list.
// The two sides differ only in names, captions and columns, given here as settings.

#include <QList>
#include <QString>
#include <QStringList>

#include "bill_posting_logic.h"
#include "pending_dialog_logic.h"
#include "report.h"

class QAbstractItemModel;

namespace jxc {

// What a bill print names: its report, title, partner variables and line columns.
struct BillPrintLayout {
    QString reportName;
    QString title;
    QString partnerVar;  // variable prefix of the partner: "ghs" or "kh"
    QString partnerSql;  // contact, telephone and address of the partner, one parameter
    QString dueVar;      // variable of the amount due ("yfje", "ysje")
    QString settledVar;  // variable of the amount settled ("sfje", "ssje")
    QStringList fields;  // line columns; the last is the operator
    QStringList captions;
    QStringList sumColumns;
    QString amountField;        // the line amount, printed with two decimals
    QStringList priceFields;    // prices, printed with two decimals
    QStringList decimalFields;  // quantities and the discount factor, as decimal text
};

// The layout of a bill of that kind: the partner's variables and contact data from its
// partner kind, the amounts' variables from the kind, and the lines' goods columns with
// price, quantity and amount under linePrefix ("jh" gives jh_dj, jh_sl, jh_zje); discount
// adds the discounted price "sj" and the factor <linePrefix>_dzl after the price.
BillPrintLayout BillPrintLayoutFor(const PendingBillKind& kind, const QString& reportName,
                                   const QString& title, const QString& linePrefix, bool discount);

// What a print shows of a pending bill: its number, partner, warehouse and handler
// names, date, note and amounts.
BillHeader PendingPrintHeader(const PendingBillHeader& header);

// Report 1: the company texts, the bill's variables (number, partner with its contact
// data, warehouse name, date, note, handler name, due and paid amounts) and the lines of
// linesSql for the bill number (opened into Q_GoodsPrin) as its "lines" dataset.
Report BuildBillReport(const BillPrintLayout& layout, const BillHeader& bill,
                       const QString& linesSql);

// A column of a pending list print, found in the model by field name or grid caption.
struct PendingPrintColumn {
    QString field, caption;
    bool money;
};

// Report 2: the pending list as the model holds it, landscape, as dataset "rows".
Report BuildPendingListReport(const QString& reportName, const QString& title,
                              const QList<PendingPrintColumn>& columns,
                              const QAbstractItemModel* model);

// Report 2 over a pending list of that kind: number, date, partner, warehouse, due and
// settled amounts (summed), handler, operator, state and paper number.
Report BuildPendingBillsListReport(const QString& reportName, const QString& title,
                                   const PendingBillKind& kind, const QAbstractItemModel* model);

}  // namespace jxc
