#pragma once
// The year-end settlement (TF_Nzjs): one row of totals in jxc_nj for a calendar year, then
// the year's purchase receipts and returns, sales and customer returns, transfers, losses
// and overflows with their lines and the year's movement rows deleted. The duplicate
// test, the row, the deletions and the log line are one transaction. Reserved to the
// system administrator.

#include <QDate>
#include <QString>
#include <vector>

#include "jbgl_logic.h"

namespace jxc {

// The twenty figures of a year's row (counts and sums; 0 over no rows).
struct YearTotals {
    int cgds = 0, cgthds = 0, xsds = 0, xsthds = 0, dbds = 0, bsds = 0, byds = 0;
    double cgsl = 0, cgje = 0, cgthsl = 0, cgthje = 0;
    double xssl = 0, xsje = 0, xsthsl = 0, xsthje = 0;
    double dbsl = 0, bssl = 0, bsje = 0, bysl = 0, byje = 0;
};

// The figures of the bills whose date begins with the year.
YearTotals ComputeYearTotals(int year);

// The bill headers of the year the settlement deletes, as the shift check reads them.
std::vector<DeletedRows> YearDeletedRows(int year);

// "结算时间：" text: year + "-01-01至" + year + "-12-31".
QString SettlementPeriodText(int year);

// Settles the year on the given day. Returns the refusal (not the administrator; the year
// settled already: year + "年已经结算过了，不能重复结算！"; the year holds bills of a shift
// not yet handed over, whose figures the deletion would change: OpenShiftRefusal, nothing
// written), empty when done. Throws
// DbError when a statement fails (nothing written, no bill deleted).
QString SettleYear(int year, const QDate& today = QDate::currentDate());

// Opens Q_Nzjs: every jxc_nj row newest first with the net figures cgsl, cgje, xssl, xsje.
void OpenNzjsList();

}  // namespace jxc
