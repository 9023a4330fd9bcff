/*
 * Fills the report named voucher with the values from CashVoucherVariables, each passed through
 * ReportText, and opens its preview.
 */
#include "cash_voucher.h"

#include "report.h"

namespace jxc {

void PreviewCashVoucher(const CashVoucher& voucher, QWidget* parent) {
    Report report(QStringLiteral("voucher"));
    const QMap<QString, QString> vars = CashVoucherVariables(voucher);
    for (auto it = vars.begin(); it != vars.end(); ++it)
        report.setVariable(it.key(), ReportText(it.value()));
    report.preview(parent);
}

}  // namespace jxc
