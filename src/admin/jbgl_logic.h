#pragma once
// The shift handover (jxc_jbgl): what the leaving operator did in his shift, the money he
// received and the amount handed over, the handover row, and the list of earlier ones.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

namespace jxc {

// The sources of the shift figures: jxc_jhd, jxc_thd, jxc_lsxsd, jxc_xsthd, the money
// journal jxc_xjyh (with the rows deletions took out of it) and those deletions jxc_xjyhsc.
inline constexpr int kShiftSourceCount = 6;

struct ShiftFigures {
    QString operatorName;
    QString start;  // "yyyy-MM-dd hh:mm:ss"
    QString end;    // now, the same form
    // The ten figures, in the window's order, each rounded to 2 decimals. The amounts due
    // come from the bills; the money (paid, refunded, received, expenses and income, cash and
    // bank) from the money journal rows the operator's postings wrote in the shift.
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
    // The operator's collections from customers and payments to suppliers (through the
    // account windows), and the money his deletions of bills moved (signed: a deleted sale
    // gives its money back, so it is negative).
    double collections = 0;      // "收款单收款"
    double payments = 0;         // "付款单付款"
    double deletions = 0;        // "删除单据收支"
    double previousBalance = 0;  // "前班结余"
    double received = 0;         // "当班收款总计"
    double handedOver = 0;       // "交接金额"
    // Where each source stood when the figures were computed (its highest row id): the
    // figures count no row above it, and the handover keeps it for the next shift.
    std::array<qint64, kShiftSourceCount> marks{};
    // The handovers the shift was computed from (0: none): the operator's own newest and the
    // newest to him. A handover is saved only while they are still the newest.
    qint64 ownHandoverId = 0;
    qint64 takenHandoverId = 0;
};

// The sixteen figures of a shift, in the window's order.
inline constexpr double ShiftFigures::*kShiftFigures[] = {
    &ShiftFigures::purchasePayable,   &ShiftFigures::purchasePaid,
    &ShiftFigures::returnPayable,     &ShiftFigures::returnRefunded,
    &ShiftFigures::salesReceivable,   &ShiftFigures::salesReceived,
    &ShiftFigures::customerReturnDue, &ShiftFigures::customerReturnRefunded,
    &ShiftFigures::feeIncome,         &ShiftFigures::cashBank,
    &ShiftFigures::collections,       &ShiftFigures::payments,
    &ShiftFigures::deletions,         &ShiftFigures::previousBalance,
    &ShiftFigures::received,          &ShiftFigures::handedOver};

// A shift of an operator counts his rows (a_name) entered after his own newest handover
// (jb_curruser): the rows above the marks that handover kept, so that each row counts in
// exactly one of his handovers however the shifts alternate. A handover made before the
// marks were kept (an upgraded older set) has none: its next shift counts the rows dated
// from its day, as the handovers were counted then (a row of that day counted in it counts
// again). An operator who never handed over counts every row of his.
//
// Money is counted where it moved: a journal row in the shift of its operator (a collection
// or payment in the shift of the operator who made it, whoever entered the bill it
// settles), and a bill's deletion, which takes the bill's journal rows out, in the shift of
// the operator who deleted it (the rows themselves still count in their own shift).
//
// The shift start: the time of the newest handover to him or by him; with none, the day of
// the smallest purchase receipt number as "20yy-mm-dd 01:01:01" (a number whose
// characters 3 to 8 are no date is no help); otherwise "2010-01-01 01:01:01".
QString ShiftStart(const QString& operatorName);

// The shift of the operator up to `now`: the figures of the rows above (see above), the
// previous balance and the marks of every source now. The previous balance is what the
// newest handover to him left in the drawer (its amount handed over, less the takings paid
// up, plus the takings handed down), unless he has handed over since: then nothing was
// handed to him.
ShiftFigures ComputeShift(const QString& operatorName, const QDateTime& now);

// Whether the operator's shift not yet handed over holds anything: a row of his that his
// handovers have not counted (a bill, a journal row, a journal row taken out since, a
// deletion of his), or money handed to him in the drawer. Such an operator must not go,
// as that money would then be in no handover.
bool ShiftHoldsAnything(const QString& operatorName);

// The handover is in use for an operator once a handover names him, handing over or taking
// over: only then does he have a shift to keep. A shop that never hands over (most small
// ones) has no such operator, and its clearings and settlements run unchecked; so do the
// rows of an operator no handover names.
QStringList HandoverOperators();

// The shift not yet handed over of every operator the handover is in use for, as it stands
// now; and, computed again, the operators whose figures are no longer those of `before`. A
// clearing or settlement that would change such a shift is refused with them: its figures
// would no longer add up to the money that moved in it.
std::vector<ShiftFigures> OpenShifts();
QStringList ChangedShifts(const std::vector<ShiftFigures>& before);

// Rows of one table that a clearing or settlement is about to delete: those matching
// `condition` (on the table's own columns) with its parameters.
struct DeletedRows {
    QString table;
    QString condition;
    QVariantList params;
};
// The operators the handover is in use for whose shift not yet handed over counts money in
// rows about to be deleted: known before the deletion runs, so that it is refused before.
QStringList ShiftsTouchedBy(const std::vector<DeletedRows>& deleted);

// That refusal for the operators named, `what` the operation ("清理"): it names them and
// says how to get through, e.g. "操作员张三、李四还有未交班的业务，清理会改变其当班统计。
// 请先以上述操作员登录，在“操作员交班管理”中交班，然后再清理！".
QString OpenShiftRefusal(const QStringList& operators, const QString& what);

// What a handover leaves in the drawer for the next shift: the amount handed over less the
// takings paid up, plus the takings handed down, each to the cent.
double DrawerLeft(double handedOver, double paidUp, double handedDown);

// The refusal of the two typed amounts (each a number of the outside-number rule and not
// negative): "上交营业款..." / "下放营业款...", empty when they pass.
QString TakingsRefusal(double paidUp, double handedDown);
// The two boxes of the page ("上交营业款", "下放营业款"; empty reads as 0) read as the
// handover takes them, rounded to the cent (money is kept to the cent): the refusal of the
// first that does not pass, or empty with both amounts set. The printed sheet reads them
// the same way, so that it prints only what the handover would store.
QString ReadTakings(const QString& paidText, const QString& downText, double* paidUp,
                    double* handedDown);

// Appends the handover row of the shift with the two typed amounts (refused as by
// TakingsRefusal, stored to the cent) and the shift's marks: the refusal, or empty when
// written. In one transaction that first checks
// that the operator's newest handover and the newest to him are still those the shift was
// computed from: another copy of the program on the same set may have handed over since,
// and then the figures are refused (kShiftChanged). The successor is left empty for the
// main window to fill after the next login.
QString AppendHandover(const ShiftFigures& shift, double paidUp, double handedDown);
extern const QString kShiftChanged;

// Q_Jbgl: the handovers from `from` to `to` (days "yyyy-MM-dd", both included), of one
// operator (handing over or taking over) or of all when the name is empty, in id order.
void OpenHandoverHistory(const QString& from, const QString& to, const QString& operatorName);

}  // namespace jxc
