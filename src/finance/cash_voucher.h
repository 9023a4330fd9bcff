#pragma once
// Shows the receipt or payment voucher in the print preview.

#include "cash_voucher_logic.h"

class QWidget;

namespace jxc {

void PreviewCashVoucher(const CashVoucher& voucher, QWidget* parent);

}  // namespace jxc
