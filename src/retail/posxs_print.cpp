/*
 * Builds a counter sale's receipt report and shows or prints it. Both ways first load the values
 * by sale number and then use the same report builder, so preview and paper carry the same
 * content. The preview reports a database error in a box and quietly does nothing for an unknown
 * number. Printing opens no box of its own and hands the reason back as text, so the caller has to
 * show it.
 */
#include "posxs_print.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "datamodule.h"
#include "posset_logic.h"
#include "posxs_receipt_logic.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

Report CounterReceiptReport(const CounterReceipt& r) {
    Report report(QStringLiteral("pos_receipt"));
    report.setVariable(QStringLiteral("billNo"), r.billNo);
    report.setVariable(QStringLiteral("bt1"), r.bt1);
    report.setVariable(QStringLiteral("bt2"), r.bt2);
    report.setVariable(QStringLiteral("jz1"), r.jz1);
    report.setVariable(QStringLiteral("jz2"), r.jz2);
    report.setVariable(QStringLiteral("khName"), r.khName);
    report.setVariable(QStringLiteral("rq"), r.rq);
    report.setVariable(QStringLiteral("yfje"), r.yfje);
    report.setMoneyVariable(QStringLiteral("fkje"), r.fkje);
    report.setMoneyVariable(QStringLiteral("mlje"), r.mlje);
    report.setMoneyVariable(QStringLiteral("zlje"), r.zlje);
    report.setVariable(QStringLiteral("zffs"), r.zffs);
    report.setVariable(QStringLiteral("bcjf"), r.bcjf);
    report.setVariable(QStringLiteral("zjf"), r.zjf);
    report.setVariable(QStringLiteral("aname"), r.aname);
    report.setVariable(QStringLiteral("uname"), r.uname);
    report.setVariable(QStringLiteral("note"), r.note);
    report.setVariable(QStringLiteral("hybh"), r.hybh);
    // The rows come from LoadCounterReceipt as four texts without names, so these columns must
    // keep its order. Quantity and amount are totalled, the unit price is not.
    ReportDataset lines;
    lines.columns = {QStringLiteral("g_name"), QStringLiteral("pos_dj"), QStringLiteral("pos_sl"),
                     QStringLiteral("pos_zje")};
    lines.rows = r.lines;
    lines.sumColumns = {QStringLiteral("pos_sl"), QStringLiteral("pos_zje")};
    lines.moneyColumns = {QStringLiteral("pos_dj"), QStringLiteral("pos_zje")};
    lines.quantityColumns = {QStringLiteral("pos_sl")};
    report.addDataset(QStringLiteral("lines"), lines);
    return report;
}

void PreviewCounterReceipt(const QString& billNo, QWidget* parent) {
    CounterReceipt r;
    try {
        if (!LoadCounterReceipt(billNo, &r)) return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return;
    }
    CounterReceiptReport(r).preview(parent);
}

QString PrintCounterReceipt(const QString& billNo, const PosPrintSettings& settings) {
    CounterReceipt r;
    try {
        if (!LoadCounterReceipt(billNo, &r)) return QStringLiteral("没有找到销售单") + billNo;
    } catch (const DbError& e) {
        return e.message();
    }
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    QPrinterInfo info;
    // The index counts within the printer list read just now. With two printers installed, 0 and 1
    // select one, while -1 or 2 falls back to the default printer.
    if (settings.printerIndex >= 0 && settings.printerIndex < printers.size())
        info = QPrinterInfo::printerInfo(printers.at(settings.printerIndex));
    else
        info = QPrinterInfo::defaultPrinter();
    // Still null when the system has no default printer to fall back on.
    if (info.isNull()) return QStringLiteral("没有可用的打印机，销售单未打印！");
    QPrinter printer(info, QPrinter::HighResolution);
    // Mode 1 takes the roll, any other value A4.
    if (settings.printMode == 1)
        printer.setPageSize(
            QPageSize(QSizeF(80, 200), QPageSize::Millimeter, QStringLiteral("POS 80mm")));
    else
        printer.setPageSize(QPageSize(QPageSize::A4));
    if (CounterReceiptReport(r).print(&printer) == 0)
        return QStringLiteral("销售单打印失败：") + info.printerName();
    return {};
}

}  // namespace jxc
