#pragma once
// The counter sale's receipt "商品销售单(POS)" as a report: shown in a preview (the
// member window's receipt view) or printed after payment on the printer of the receipt
// settings.

#include <QString>

class QWidget;

namespace jxc {

class Report;
struct CounterReceipt;
struct PosPrintSettings;

// The report of the receipt's values and lines.
Report CounterReceiptReport(const CounterReceipt& receipt);
// Shows the receipt of the counter sale in a preview (A4).
void PreviewCounterReceipt(const QString& billNo, QWidget* parent = nullptr);
// Prints the receipt on the printer at the settings' index among the installed printers
// (else the default printer): "普通打印机" on A4, "POS打印机" on an 80 mm roll. Returns
// what went wrong, empty when printed.
QString PrintCounterReceipt(const QString& billNo, const PosPrintSettings& settings);

}  // namespace jxc
