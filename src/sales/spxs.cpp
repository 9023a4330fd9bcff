/*
 * Sets up the shared bill window for sales and supplies the parts that other windows of customer
 * and "XS" bills reuse. SalesWindow fills one configuration, partly through CustomerBillFields and
 * SalesBillNumbering, and the constructor hands it to BillWindow before switching on the window's
 * own actions. When saving, sale() turns the entry on screen into a SalesBill, which is then
 * checked, posted or kept pending.
 */
#include "spxs.h"

#include <QAction>

#include "globals.h"
#include "partner_kind.h"
#include "spxs_cgd_import.h"
#include "spxs_pending.h"
#include "spxs_print.h"
#include "spxs_save.h"
#include "spxs_window_logic.h"
#include "xsdjcx.h"
#include "xsth.h"

namespace jxc {

TF_Spxs* F_Spxs = nullptr;

// Writes into the caller's configuration and overwrites the partner fields there, so a window that
// wants a different caption has to set it after this call.
void CustomerBillFields(BillWindowConfig* c) {
    c->partner = &PartnerKind::Customer();
    c->chooser = {QStringLiteral("Kh"),
                  QStringLiteral("kh"),
                  QStringLiteral("kt_name"),
                  QStringLiteral("客户"),
                  QStringLiteral("供货商"),
                  QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询")};

    c->numberLabel = "gldjh";
    c->partnerEdit = "tkh";
    c->partnerButton = "btnKhSele";
    c->amountLabel = "lysje";
    c->settledEdit = "tssje";
    c->partnerCaption = QStringLiteral("客户名称：");
    c->amountCaption = QStringLiteral("应收金额：");
    c->settledCaption = QStringLiteral("实收金额：");
    c->accountCaption = QStringLiteral("同时选择收款账户：");
    // The three label names and the three captions after them belong together by position.
    c->account = {
        "pnlKhZm",
        QStringLiteral("客户账目"),
        {"urlYsje", "urlSsje", "urlWsje"},
        {QStringLiteral("应收金额："), QStringLiteral("实收金额："), QStringLiteral("未收金额：")},
        "actKhCard",
        QStringLiteral("客户详细信息(&V)"),
        {{"actKhWlzw", QStringLiteral("客户往来帐务(&W)")},
         {"actKhHkmx", QStringLiteral("客户回款明细(&Z)")},
         {"actKhXscx", QStringLiteral("销售信息查询(&X)")},
         {"actKhThcx", QStringLiteral("退货信息查询(&Y)")}},
        "btnKhInfo"};
}

// Looks the actions up by name among the window's children, so it has to run after the base window
// has created them. An action that is not there is skipped.
void WireCustomerQueries(BillWindow* w) {
    const auto wire = [w](const char* actionName, std::function<QDialog*()> window) {
        QAction* act = w->findChild<QAction*>(QLatin1String(actionName));
        if (!act) return;
        act->setEnabled(true);
        // The query window is fetched when the action is triggered, not while wiring, so it is not
        // created before someone asks for it. The factory is captured by value because the
        // connection outlives this function, and w as context object ends the connection together
        // with the window.
        QObject::connect(act, &QAction::triggered, w,
                         [w, window] { w->openOnPartner(window(), QStringLiteral("spxs")); });
    };
    wire("actKhXscx", [] { return EnsureXsdjcx(); });
    wire("actKhThcx", [] { return EnsureXsth(); });
}

void SalesBillNumbering(BillWindowConfig* c) {
    c->numberTable = QStringLiteral("jxc_lsxsd");
    c->numberColumn = QStringLiteral("gl_djh");
    c->numberPrefix = QStringLiteral("XS");
    c->flag = QStringLiteral("xs");
    c->keepsLinesUnderNumber = true;
    c->renumber = &RenumberSalesBill;
    c->billAmount = &SalesReceivable;
    c->goodsLineCount = &SalesLineCount;
    c->heldLineCount = &SalesHeldLineCount;
    c->deleteLines = &DeleteSalesWorkingLines;
    c->deleteLine = &DeleteSalesWorkingLine;
    // Passed by address, so that the window sees the price mode current at the time of use, not
    // the one at configuration.
    c->priceMode = &salePriceMode;
}

// The field names must match the columns of the statement that fills the grid; SalesWindow also
// names ls_sl and ls_zje as the fields to sum.
QList<GridColumn> SalesBillLineColumns() {
    return BillLineColumns({
        {QStringLiteral("ls_dj"), -1, QStringLiteral("单价"), 90, BillMoneyColumn()},
        {QStringLiteral("ls_dzl"), -1, QStringLiteral("折扣"), 60, BillQuantityColumn()},
        {QStringLiteral("sj"), -1, QStringLiteral("折后价"), 90, BillMoneyColumn()},
        {QStringLiteral("ls_sl"), -1, QStringLiteral("数量"), 80, BillQuantityColumn()},
        {QStringLiteral("ls_zje"), -1, QStringLiteral("总金额"), 100, BillMoneyColumn()},
    });
}

namespace {

BillWindowConfig SalesWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Spxs");
    c.caption = QStringLiteral("商品销售");
    c.orderCaption = QStringLiteral("商品销售订单");
    c.pendingCaption = QStringLiteral("待审核销售单(订单)");
    // Has to stand in saveModes as well, otherwise saving an order would do nothing.
    c.orderMode = QStringLiteral("spxsdd");
    // With any other mode (left by another window) the save command does nothing.
    c.saveModes = {QStringLiteral("spxs"), QStringLiteral("spxsdd")};
    c.pendingRightModule = QStringLiteral("xsgl");
    c.pendingRightPosition = 7;
    c.pickerTag = QStringLiteral("xs");
    c.setupClearsCallerParam = true;
    c.hosts = SalesDoors::hostSlots();

    // Fills the customer side first; what follows adds the texts that belong to this window alone.
    CustomerBillFields(&c);
    c.addPartnerParam = QStringLiteral("xs");
    c.cardParam = QStringLiteral("xs");
    c.warehouseCaption = QStringLiteral("发货仓库：");
    c.dateCaption = QStringLiteral("销售日期：");

    c.linesQuery = QStringLiteral("Q_Lsxssp");
    c.linesSql = &SalesWindowLinesSql;
    c.columns = SalesBillLineColumns();
    c.sumFields = {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")};
    c.importText = QStringLiteral("从Excel导入商品销售单(&E)");
    // The copy of a purchase receipt, switched on by the window (copyReceipt).
    c.laterImports = {{"actCgdImport", QStringLiteral("从采购进货单导入商品(&Z)")}};
    c.exportText = QStringLiteral("导出商品销售单到Excel(&X)");
    c.lineMenuCard = {"popKhCard", QStringLiteral("客户详细信息(&V)")};
    c.laterLineMenu = {{"popKhWlzw", QStringLiteral("客户往来帐务(&W)")}};
    c.pickMode = QStringLiteral("xs");
    c.quickMode = QStringLiteral("spxs");
    c.editMode = QStringLiteral("spxs");
    c.addNeedsWarehouse = true;
    c.doors = SalesDoors::doors();

    SalesBillNumbering(&c);
    c.dateChangeFailed = QStringLiteral("销售日期更改失败，单据日期和单号保持不变：\n");
    c.addBarcodeLine = &AddSalesBarcodeLine;
    // Assigned by position: the two questions about parked lines first, then parking, retrieving
    // and clearing.
    c.parking = {&AnyParkedLines, &OperatorHasParkedLines, &ParkSalesLines,
                 &RetrieveParkedSalesLines, &ClearParkedSalesLines};
    c.closedQueries = {QStringLiteral("Q_Khxx"), QStringLiteral("Q_KhxxLs"),
                       QStringLiteral("Q_Lsxssp"), QStringLiteral("Q_GoodsPrin")};

    c.orderQuestion = QStringLiteral(
        "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核"
        "销"
        "\r\n\r\n售单(订单)”面板中，进行修改及审核操作！");
    // Fetched when the dialog is asked for, so configuring the window does not create it.
    c.saveDialog = []() -> BillSaveDialog* { return EnsureSpxsSave(); };
    c.report = &SalesBillReport;
    c.printLinesSql = &SalesPrintLinesSql;
    c.pendingPrintLinesSql = &PendingSalesPrintLinesSql;
    c.pendingKind = &SalesPendingKind();
    return c;
}

}  // namespace

// The first call creates the window and later calls return the same one, with whatever state it
// holds.
TF_Spxs* EnsureSpxs() {
    if (!F_Spxs) F_Spxs = new TF_Spxs();
    return F_Spxs;
}

TF_Spxs::TF_Spxs(QWidget* parent) : BillWindow(SalesWindow(), parent) {
    WireCustomerQueries(this);
    // The name is the one given in laterImports; renaming it there alone would leave the menu item
    // without its function.
    if (auto* copy = findChild<QAction*>(QStringLiteral("actCgdImport"))) {
        copy->setEnabled(true);
        connect(copy, &QAction::triggered, this, &TF_Spxs::copyReceipt);
    }
}

int TF_Spxs::copyReceipt() {
    ReceiptCopyOpener opener;
    opener.billNo = billNo();
    opener.target = ReceiptCopyTarget::Sale;
    opener.linesCopied = [this](int) { linesChanged(); };
    int copied = 0;
    // The count comes back through a reference to the local variable, so openWindow has to run the
    // callable before it returns. If it does not run it, the result stays 0.
    openWindow([&] { copied = OpenReceiptCopy(this, opener); });
    return copied;
}

SalesBill TF_Spxs::sale() const {
    return kSaleMembers.bill(PostingHeader(entry()));
}

// Starts from the bill without a settlement and adds the choice to that copy. dialogResult is read
// here, so nothing between the difference dialog and this call may overwrite it.
void TF_Spxs::saveCheckedValue() {
    SalesBill bill = sale();
    // The difference dialog's choice and date count only when there is a difference.
    if (bill.receivable != bill.received) {
        bill.choice = dialogResult;
        bill.reminderDate = collectionReminderDate;
    }
    PostSale(bill);
}

// A pending bill is handed over without the settlement choice and reminder date, which are added
// for posting alone.
void TF_Spxs::saveNoCheckedValue() {
    SavePendingSale(sale());
}

// Checks the bill before any settlement choice is added, so a refusal does not depend on the
// dialog's answer.
QString TF_Spxs::postRefusal() const {
    return SalePostRefusal(sale());
}

}  // namespace jxc
