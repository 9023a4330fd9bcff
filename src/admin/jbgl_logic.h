#pragma once
// The shift handover (jxc_jbgl): what the leaving operator did in his shift, the money he
// received and the amount handed over, the handover row, and the list of earlier ones.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace jxc {

// The sources of the shift figures: jxc_jhd, jxc_thd, jxc_lsxsd, jxc_xsthd, jxc_xjyh.
inline constexpr int kShiftSourceCount = 5;

struct ShiftFigures {
    QString operatorName;
    QString start;  // "yyyy-MM-dd hh:mm:ss"
    QString end;    // now, the same form
    // The ten figures, in the window's order, each rounded to 2 decimals.
    double purchasePayable = 0;         // "采购进货应付"
    double purchasePaid = 0;            // "采购进货实付"
    double returnPayable = 0;           // "采购退货应退"
    double returnRefunded = 0;          // "采购退货实退"
    double salesReceivable = 0;         // "商品销售应收"
    double salesReceived = 0;           // "商品销售实收"
    double customerReturnDue = 0;       // "销售应退金额"
    double customerReturnRefunded = 0;  // "销售实退金额"
    double feeIncome = 0;               // "费用收入支出"
    double cashBank = 0;                // "现金银行支出"
    double previousBalance = 0;         // "前班结余"
    double received = 0;                // "当班收款总计"
    double handedOver = 0;              // "交接金额"
    // Where each source stood when the figures were computed (its highest row id): the
    // figures count no row above it, and the handover keeps it for the next shift.
    std::array<qint64, kShiftSourceCount> marks{};
};

// A shift of an operator counts his rows (a_name) entered after his own newest handover
// (jb_curruser), so that each row counts in exactly one of his handovers however the
// shifts alternate: the rows above the marks that handover kept. A handover made before
// the marks were kept (an upgraded older set) has none: its next shift counts the rows
// dated from its day, as the handovers were counted then (a row of that day counted in it
// counts again). An operator who never handed over counts his rows above the marks of the
// newest handover to him, or dated from its day; with no handover to him either, his rows
// dated from the first shift day (below).
//
// The shift start: the time of the newest handover to him or by him; with none, the day of
// the smallest purchase receipt number as "20yy-mm-dd 01:01:01" (a number whose
// characters 3 to 8 are no date is no help); otherwise "2010-01-01 01:01:01".
QString ShiftStart(const QString& operatorName);

// The shift of the operator up to `now`: the figures of the rows above (see above), the
// previous balance (the amount of the newest handover to him, unless he has handed over
// since: then nothing was handed to him) and the marks of every source now.
ShiftFigures ComputeShift(const QString& operatorName, const QDateTime& now);

// Appends the handover row of the shift with the two typed amounts (each a number of the
// outside-number rule and not negative) and the shift's marks: "上交营业款..." /
// "下放营业款..." refusals, or empty when written. The successor is left empty for the main
// window to fill after the next login.
QString AppendHandover(const ShiftFigures& shift, double paidUp, double handedDown);

// Q_Jbgl: the handovers from `from` to `to` (days "yyyy-MM-dd", both included), of one
// operator (handing over or taking over) or of all when the name is empty, in id order.
void OpenHandoverHistory(const QString& from, const QString& to, const QString& operatorName);

}  // namespace jxc
