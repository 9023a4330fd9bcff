/*
 * Configures the shared bill window for purchase receipts and orders, and turns what is on screen
 * into a posted receipt or a pending bill. SupplierBillFields writes the supplier side into the
 * config, PurchaseWindow adds the purchase texts, queries and callbacks, and the constructor hands
 * the result to BillWindow, which runs the flow from there. Both saves and the refusal check start
 * from receipt(), which builds the bill anew on every call. EnsureCgjh creates the one shared
 * window the first time it is asked for.
 */
#include "cgjh.h"

#include "cgjh_pending.h"
#include "cgjh_print.h"
#include "cgjh_save.h"
#include "cgjh_window_logic.h"
#include "cgth.h"
#include "cgth_zdth.h"
#include "globals.h"
#include "partner_kind.h"

namespace jxc {

TF_Cgjh* F_Cgjh = nullptr;

// Fills a config the caller owns and touches only the fields set here. A value the caller put into
// one of these fields beforehand is overwritten, so a window that wants to differ has to set its
// own value after this call.
void SupplierBillFields(BillWindowConfig* c) {
    c->partner = &PartnerKind::Supplier();
    c->chooser = {QStringLiteral("Ghs"),    QStringLiteral("ghs"),  QStringLiteral("gt_name"),
                  QStringLiteral("供货商"), QStringLiteral("客户"), QString()};
    c->typingOpensChooser = true;

    c->numberLabel = "jsn";
    c->partnerEdit = "tghs";
    c->partnerButton = "btnGhsSele";
    c->amountLabel = "yfje";
    c->settledEdit = "tsfje";
    c->currencySign = true;
    c->partnerCaption = QStringLiteral("供货商：");
    c->warehouseCaption = QStringLiteral("收货仓库：");
    c->dateCaption = QStringLiteral("收货日期：");
    // The action names are also lookup keys: the constructor finds actGhsJhcx and actGhsThcx by
    // object name. Renaming one here but not there leaves that action unwired without any error.
    c->account = {
        "pnlGhsZm",
        QStringLiteral("供货商账目"),
        {"urlYfje", "urlSfje", "urlWfje"},
        {QStringLiteral("应付金额："), QStringLiteral("实付金额："), QStringLiteral("未付金额：")},
        "actGhsCard",
        QStringLiteral("供货商详细信息(&V)"),
        {{"actGhsWlzw", QStringLiteral("供货商往来帐务(&W)")},
         {"actGhsJhcx", QStringLiteral("进货信息查询(&X)")},
         {"actGhsThcx", QStringLiteral("退货信息查询(&Y)")},
         {"actGhsFkmx", QStringLiteral("我方付款明细(&Z)")}},
        "btnGhsInfo"};
    c->lineMenuCard = {"popGhsCard", QStringLiteral("供货商详细信息(&Y)")};
}

namespace {

BillWindowConfig PurchaseWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Cgjh");
    c.caption = QStringLiteral("采购进货");
    c.orderCaption = QStringLiteral("采购进货订单");
    c.pendingCaption = QStringLiteral("待审核采购单(订单)");
    c.orderMode = QStringLiteral("1");
    c.pendingRightModule = QStringLiteral("cggl");
    c.pendingRightPosition = 6;
    c.pickerTag = QStringLiteral("jh");
    c.hosts = PurchaseDoors::hostSlots();

    SupplierBillFields(&c);
    c.amountCaption = QStringLiteral("应付金额：");
    c.settledCaption = QStringLiteral("实付金额：");
    c.accountCaption = QStringLiteral("同时选择付款账户：");

    c.linesQuery = QStringLiteral("Q_Jhsp");
    c.linesSql = &PurchaseWindowLinesSql;
    c.columns = BillLineColumns({
        {QStringLiteral("jh_dj"), -1, QStringLiteral("单价"), 90, BillMoneyColumn()},
        {QStringLiteral("jh_sl"), -1, QStringLiteral("数量"), 80, BillQuantityColumn()},
        {QStringLiteral("jh_zje"), -1, QStringLiteral("总金额"), 100, BillMoneyColumn()},
    });
    // The unit price gets no total, since adding up the prices of different goods gives no
    // meaningful figure.
    c.sumFields = {QStringLiteral("jh_sl"), QStringLiteral("jh_zje")};
    c.importText = QStringLiteral("从Excel导入采购进货单(&E)");
    c.exportText = QStringLiteral("导出采购进货单到Excel(&X)");
    // No action in this window.
    c.laterPrints = {{"actPrintBarcodes", QStringLiteral("直接打印单据中商品的条码(&Y)")}};
    c.lineMenuAdd = true;
    // The same value is what the picker's writeScratchToBill looks for in lineEditMode when it
    // copies the picked lines onto the open receipt; "2" stands for the pending bill there.
    c.pickMode = QStringLiteral("1");
    // Has to equal the key RegisterCgjhLineDialogs registers, or quick new goods finds no price
    // dialog to continue to from this window.
    c.quickMode = QStringLiteral("cgjh");
    c.doors = PurchaseDoors::doors();

    // Table, column and prefix have to agree with those of the purchase bill kind:
    // AddLineUnderNextReceiptNo draws its number from the kind, and this window must arrive at the
    // same number to pick that line up.
    c.numberTable = QStringLiteral("jxc_jhd");
    c.numberColumn = QStringLiteral("j_sn");
    c.numberPrefix = QStringLiteral("CJ");
    c.flag = QStringLiteral("cj");
    c.dateChangeFailed = QStringLiteral("收货日期更改失败，单据日期和单号保持不变：\n");
    c.renumber = &RenumberPurchaseBill;
    c.billAmount = &ReceiptPayable;
    c.goodsLineCount = &ReceiptLineCount;
    c.heldLineCount = &ReceiptLineCount;
    c.deleteLines = &DeleteWorkingLines;
    c.deleteLine = &DeleteWorkingLine;
    c.addBarcodeLine = &AddBarcodeLine;
    c.priceMode = &purchasePriceMode;
    c.closedQueries = {QStringLiteral("Q_Ghsxx"), QStringLiteral("Q_GhsxxLs"),
                       QStringLiteral("Q_Jhsp"),  QStringLiteral("Q_GoodsPrin"),
                       QStringLiteral("Q_Shdj"),  QStringLiteral("Q_Shsp")};

    c.orderQuestion = QStringLiteral(
        "单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核"
        "采"
        "\r\n\r\n购单(订单)”面板中，进行修改及审核操作！");
    // Called on demand, so building the config does not create the save dialog.
    c.saveDialog = []() -> BillSaveDialog* { return EnsureCgjhSave(); };
    c.report = &PurchaseBillReport;
    c.printLinesSql = &ReceiptPrintLinesSql;
    c.pendingPrintLinesSql = &PendingPrintLinesSql;
    // The approval dialog's config points at this same kind object, so the pending tab and the
    // approval work from one description of the bill.
    c.pendingKind = &PurchasePendingKind();
    return c;
}

}  // namespace

// F_Cgjh is set only after the constructor has returned, so code that runs during construction
// still sees null. The window has no parent widget to delete it.
TF_Cgjh* EnsureCgjh() {
    if (!F_Cgjh) F_Cgjh = new TF_Cgjh();
    return F_Cgjh;
}

// The base constructor has to build the actions from the config first; only then can findChild see
// them in the body.
TF_Cgjh::TF_Cgjh(QWidget* parent) : BillWindow(PurchaseWindow(), parent) {
    // The supplier's receipts in the purchase bill query, its returns in the return window,
    // each opened on the supplier of this bill.
    const auto wire = [this](const char* name, std::function<QDialog*()> window) {
        QAction* act = findChild<QAction*>(QLatin1String(name));
        if (!act) return;
        act->setEnabled(true);
        // The opener is copied into the handler because wire's parameter is gone by the time of
        // the click. It runs on the click, so constructing this window does not create the query
        // or return window.
        connect(act, &QAction::triggered, this,
                [this, window] { openOnPartner(window(), QStringLiteral("cgjh")); });
    };
    wire("actGhsJhcx", [] { return EnsureCgthZdth(); });
    wire("actGhsThcx", [] { return EnsureCgth(); });
}

// Takes the entry on screen, turns it into a posting header and maps that onto the purchase
// receipt's members. The result is a separate value, so a caller can change it without touching
// the window.
PurchaseReceipt TF_Cgjh::receipt() const {
    return kReceiptMembers.bill(PostingHeader(entry()));
}

// With 100 payable and 80 paid, the choice in dialogResult goes along with the posting. With 100
// or 120 paid, the choice stays as receipt() left it, so an answer remaining from an earlier
// dialog has no effect.
void TF_Cgjh::saveCheckedValue() {
    PurchaseReceipt bill = receipt();
    // The difference dialog's choice counts only when less is paid than payable.
    if (bill.payable > bill.paid) bill.choice = dialogResult;
    PostPurchaseReceipt(bill);
}

// dialogResult is not read here: the settlement choice of a pending bill is asked for at its
// approval, in the dialog TF_Cgjh_Check.
void TF_Cgjh::saveNoCheckedValue() {
    SavePendingPurchase(receipt());
}

// Sees the receipt without the choice that saveCheckedValue adds just before posting, so a refusal
// cannot take dialogResult into account.
QString TF_Cgjh::postRefusal() const {
    return PurchasePostRefusal(receipt());
}

}  // namespace jxc
