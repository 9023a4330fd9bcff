/*
 * Builds the transfer sales window on the shared settling-sale window: TransferWindow describes
 * texts, columns, queries and doors, and the constructor then adjusts the menus by object name and
 * adds the query tab. Lines arrive through the price dialog, the barcode box or a receipt copy,
 * and a copy also locks the customer until billStarted runs again. Printing goes through
 * MakeTransferReport for the open bill as well as for a stored one. RegisterThxsDialogs fills the
 * doors, and billStarted enables the receipt copy only if its door is set.
 */
#include "thxs.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "bill_print_support.h"
#include "bill_window_support.h"
#include "cgth_ghs.h"
#include "globals.h"
#include "lookups.h"
#include "partner_kind.h"
#include "prompt.h"
#include "report.h"
#include "spxs.h"
#include "spxs_cgd_import.h"
#include "spxs_print.h"
#include "thxs_host.h"
#include "thxs_lines.h"
#include "thxs_query.h"

namespace jxc {

TF_Thxs* F_Thxs = nullptr;

namespace {

const QString kNoReceiptCopy =
    QStringLiteral("从采购进货单导入商品的功能还没有接入，暂时不能使用。");

// The barcode box: the entry dialog in mode "thxstm" for the goods item with the barcode,
// with its stock in the window's warehouse. The new line's id, -1 when the dialog wrote
// none, 0 when no goods item has the barcode.
qint64 barcodeLine(const QString& billNo, const QString& barcode, const QString&) {
    const QString sn = TransferGoodsByBarcode(barcode);
    // A price dialog that is not registered gives the same answer as an unknown barcode.
    if (sn.isEmpty() || !ThxsDoors::priceDialog) return 0;
    // A new line is recognised by the bill's last line id: 41 before and 42 after returns 42,
    // while 41 both times returns -1. This works only because the door returns after the dialog
    // has closed.
    const qint64 before = LastTransferLineId(billNo);
    const QString ck = TransferHost() ? TransferHost()->warehouseKey() : QString();
    dialogResult = GetStockQty(ck, sn);
    openMode = QStringLiteral("thxstm");
    currentGoodsCode = sn;
    ThxsDoors::priceDialog();
    // The three globals are emptied after the showing, so the next dialog does not take this
    // stock, mode or goods code for its own.
    dialogResult.clear();
    openMode.clear();
    currentGoodsCode.clear();
    const qint64 after = LastTransferLineId(billNo);
    return after != before ? after : -1;
}

BillWindowConfig TransferWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Thxs");
    c.caption = QStringLiteral("调货销售");
    c.pageCaption = QStringLiteral("商品调货销售");
    c.pickerTag = QStringLiteral("thxs");
    c.setupClearsCallerParam = true;
    c.hosts = ThxsDoors::hostSlots();

    // Runs before the settings below, so that they win over whatever it fills in.
    CustomerBillFields(&c);
    c.partnerMaxLength = 32;
    c.typingOpensChooser = true;
    c.warehouseCaption = QStringLiteral("出货仓库：");
    c.dateCaption = QStringLiteral("出货日期：");
    c.settledCaption = QStringLiteral("实收金额");
    // "应收金额：" reads 0.00 on an empty bill.
    c.zeroAmountShown = true;

    c.linesQuery = QStringLiteral("Q_Thxs");
    c.linesSql = &TransferLinesSql;
    c.columns = BillLineColumns({
        {QStringLiteral("ghs_name"), -1, QStringLiteral("供货商"), 110, {}},
        {QStringLiteral("ls_dhdj"), -1, QStringLiteral("调货单价"), 90, BillMoneyColumn()},
        {QStringLiteral("ls_dj"), -1, QStringLiteral("销售单价"), 90, BillMoneyColumn()},
        {QStringLiteral("ls_sl"), -1, QStringLiteral("数量"), 80, BillQuantityColumn()},
        {QStringLiteral("ls_zje"), -1, QStringLiteral("总金额"), 100, BillMoneyColumn()},
    });
    c.sumFields = {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")};
    // The constructor finds this action again by the name "actCgdImport" and uses it without a
    // null test, so both places must change together.
    c.laterImports = {{"actCgdImport", QStringLiteral("从采购进货单导入商品(&Z)")}};
    c.exportText = QStringLiteral("导出调货销售单到Excel(&E)");
    c.lineMenuAdd = true;
    c.lineMenuTexts.add = QStringLiteral("增加商品(&U)");
    c.lineMenuTexts.partner = QStringLiteral("客户信息(&Y)");
    c.lineMenuCard = {"popKhCard", QStringLiteral("客户详细信息(&Y)")};
    c.laterLineMenu = {{"popKhWlzw", QStringLiteral("客户往来账务(&Z)")}};
    c.pickMode = QStringLiteral("thxs");
    c.quickMode = QStringLiteral("thxs");
    c.addNeedsWarehouse = true;
    c.doors = ThxsDoors::doors();

    SalesBillNumbering(&c);
    c.dateChangeFailed = QStringLiteral("出货日期更改失败，单据日期和单号保持不变：\n");
    c.addBarcodeLine = &barcodeLine;
    c.closedQueries = {QStringLiteral("Q_Thxs"),   QStringLiteral("Q_Khxx"),
                       QStringLiteral("Q_KhxxLs"), QStringLiteral("Q_Dhxsd"),
                       QStringLiteral("Q_Dhxssp"), QStringLiteral("Q_GoodsPrin")};

    c.saveQuestion = PostedSaleQuestion();
    c.report = &SalesBillReport;
    c.printLinesSql = &SalesPrintLinesSql;
    return c;
}

BillPrintLayout transferLayout(TransferReport kind) {
    // Starts from the sales bill layout and replaces what differs. Both transfer prints share the
    // columns below and differ only in report name and title.
    BillPrintLayout l = SalesBillPrintLayout();
    const bool transferBill = kind == TransferReport::TransferBill;
    l.reportName =
        transferBill ? QStringLiteral("transfer_bill") : QStringLiteral("transfer_sales_bill");
    l.title = transferBill ? QStringLiteral("调货单") : QStringLiteral("调货销售单");
    // Fields and captions are matched by position, eleven of each, so a new column needs an entry
    // at the same place in both lists.
    l.fields = QStringList{"g_name",   "g_sn",    "dw_name", "gg_name", "ghs_name", "ghs_lxr",
                           "ghs_tele", "ls_dhdj", "ls_sl",   "zje",     "a_name"};
    l.captions = QStringList{"商品名称", "商品编号", "单位", "规格型号", "供货商", "联系人",
                             "电话",     "调货单价", "数量", "调货金额", "操作员"};
    l.sumColumns = {QStringLiteral("ls_sl"), QStringLiteral("zje")};
    l.amountField = QStringLiteral("zje");
    l.priceFields = {QStringLiteral("ls_dhdj")};
    l.decimalFields = {QStringLiteral("ls_sl")};
    return l;
}

}  // namespace

Report MakeTransferReport(const BillHeader& bill, TransferReport kind) {
    if (kind == TransferReport::SalesBill) return SalesBillReport(bill, SalesPrintLinesSql());
    // Works on a copy, so replacing the amounts for the transfer bill does not touch the caller's
    // header.
    BillHeader h = bill;
    if (kind == TransferReport::TransferSalesBill)
        return BuildBillReport(transferLayout(kind), h, TransferPrintLinesSql());
    // The transfer bill: the suppliers' total in capitals (yf) and in figures (sf).
    h.due = h.paid = TransferPurchaseTotal(bill.billNo);
    Report report = BuildBillReport(transferLayout(kind), h, TransferPrintLinesSql());
    report.setMoneyVariable(QStringLiteral("sf"), h.due);
    return report;
}

void PreviewTransferReport(const QString& billNo, TransferReport kind, QWidget* parent) {
    BillHeader h;
    try {
        h = TransferSaleHeader(billNo);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return;
    }
    // An empty number means no such sale was found; the preview is then skipped without a message.
    if (h.billNo.isEmpty()) return;
    // The header is captured by value, so the builder does not depend on this function's local
    // variables.
    bill_window::PreviewBillReport([h, kind] { return MakeTransferReport(h, kind); }, parent);
}

void RegisterThxsDialogs() {
    RegisterThxsLineDialogs();
    // "客户详细信息": the partner card on the bill's customer, handed over by the window.
    ThxsDoors::partnerCard = [] { ShowPartnerInfoCard(QStringLiteral("kh")); };
    // "从采购进货单导入商品(&Z)": a posted receipt's lines copied into this transfer sale.
    ThxsDoors::receiptCopy = [] {
        // The copy writes into the bill being entered, so without the window there is nothing to
        // copy into.
        if (!F_Thxs) return;
        ReceiptCopyOpener opener;
        opener.billNo = F_Thxs->billNo();
        opener.target = ReceiptCopyTarget::TransferSale;
        opener.linesCopied = [](int) {
            // The window is looked up again when the callback runs instead of keeping the pointer
            // from the opening.
            if (F_Thxs) F_Thxs->receiptLinesCopied();
        };
        OpenReceiptCopy(F_Thxs, opener);
    };
}

TF_Thxs* EnsureThxs() {
    if (!F_Thxs) F_Thxs = new TF_Thxs();
    return F_Thxs;
}

TF_Thxs::TF_Thxs(QWidget* parent)
    : SettlingSaleWindow(TransferWindow(), QStringLiteral("对用户"), parent) {
    // The customer's sales and returns, opened on the bill's customer as the sales window
    // opens them.
    WireCustomerQueries(this);
    // No Excel import; the receipt copy instead, through its door.
    if (auto* excel = findChild<QAction*>(QStringLiteral("actImport"))) excel->setVisible(false);
    receiptCopy_ = findChild<QAction*>(QStringLiteral("actCgdImport"));
    customerEdit_ = findChild<QLineEdit*>(QStringLiteral("tkh"));
    customerButton_ = findChild<QPushButton*>(QStringLiteral("btnKhSele"));
    connect(receiptCopy_, &QAction::triggered, this, &TF_Thxs::copyReceipt);
    // Qt menus do not show the tool tips of their actions by default, and the tool tip is what
    // explains a disabled receipt copy.
    if (auto* menu = qobject_cast<QMenu*>(receiptCopy_->parent())) menu->setToolTipsVisible(true);

    // The print menu: the sales bill and the two transfer prints.
    if (auto* print = findChild<QAction*>(QStringLiteral("actPrint")))
        print->setText(QStringLiteral("打印销售单(&W)"));
    if (auto* preview = findChild<QAction*>(QStringLiteral("actPreview")))
        preview->setText(QStringLiteral("预览销售单(&X)"));
    if (auto* barcodes = findChild<QAction*>(QStringLiteral("actBarcodeList")))
        barcodes->setVisible(false);
    // Both entries are added to the existing print menu and open a preview, from the amounts now
    // in the window.
    if (auto* button = findChild<QToolButton*>(QStringLiteral("btnPrin"))) {
        QAction* transferSale = button->menu()->addAction(QStringLiteral("打印调货销售单(&Y)"));
        transferSale->setObjectName(QStringLiteral("actPrintThxs"));
        connect(transferSale, &QAction::triggered, this, &TF_Thxs::previewTransferSalesBill);
        QAction* transfer = button->menu()->addAction(QStringLiteral("打印调货单(&Z)"));
        transfer->setObjectName(QStringLiteral("actPrintTh"));
        connect(transfer, &QAction::triggered, this, &TF_Thxs::previewTransferBill);
    }

    queryTab_ = new ThxsQueryTab;
    // addTab takes over the page, which was created without a parent, so it is deleted together
    // with the tab widget.
    pages()->addTab(queryTab_, QStringLiteral("调货销售查询"));
    connect(queryTab_, &ThxsQueryTab::closeRequested, this, &QDialog::close);
}

void TF_Thxs::saveCheckedValue() {
    PostTransferSale(settledSale());
}

void TF_Thxs::saveNoCheckedValue() {
    // A transfer sale has no pending state, so this path throws and stores nothing.
    throw DbError(QStringLiteral("调货销售单不能保存为待审核单据！"));
}

QString TF_Thxs::postRefusal() const {
    // The check runs on sale(), whereas the posting above uses settledSale().
    return TransferSalePostRefusal(sale());
}

void TF_Thxs::billStarted() {
    // Tested for each new bill and not just once in the constructor, because the door may be
    // registered after the window was created.
    const bool copyOn = static_cast<bool>(ThxsDoors::receiptCopy);
    receiptCopy_->setEnabled(copyOn);
    receiptCopy_->setToolTip(copyOn ? QString() : kNoReceiptCopy);
    // Undoes the customer lock that receiptLinesCopied sets, so the next bill can choose its own
    // customer.
    customerEdit_->setEnabled(true);
    customerButton_->show();
    queryTab_->setUp();
}

void TF_Thxs::copyReceipt() {
    // Repeats the test made in billStarted, since this method may also be reached without the menu
    // entry.
    if (!ThxsDoors::receiptCopy) {
        Prompt::Info(kNoReceiptCopy, this);
        return;
    }
    callerParam = QStringLiteral("thxs");
    openWindow(ThxsDoors::receiptCopy);
}

void TF_Thxs::receiptLinesCopied() {
    // Refreshes the window first, as the copied lines were written outside its own entry dialogs.
    linesChanged();
    // The copied lines fix the customer of the bill until the next bill starts.
    customerEdit_->setEnabled(false);
    customerButton_->hide();
}

void TF_Thxs::previewTransferSalesBill() {
    // A bill without lines has nothing to print, so the action ends silently.
    if (lineCount() == 0) return;
    // The header is taken from the window's current entries at the moment of the click, so the
    // bill need not be posted before it is previewed.
    const BillHeader h = PostingHeader(entry());
    bill_window::PreviewBillReport(
        [h] { return MakeTransferReport(h, TransferReport::TransferSalesBill); }, this);
}

void TF_Thxs::previewTransferBill() {
    if (lineCount() == 0) return;
    // The amounts in this header are the customer's. MakeTransferReport replaces them with the
    // suppliers' total for this kind of print.
    const BillHeader h = PostingHeader(entry());
    bill_window::PreviewBillReport(
        [h] { return MakeTransferReport(h, TransferReport::TransferBill); }, this);
}

}  // namespace jxc
