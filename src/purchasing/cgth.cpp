/*
 * Turns the shared return window into the one for supplier returns, by configuration and a few
 * overrides. PurchaseReturnWindow gathers captions, statements and callbacks for the base
 * constructor, while RegisterCgthDialogs fills the doors through which dialogs are opened.
 * ReturnDoors::billQuery and ReturnQueryTab::search are tested as the window is built to enable
 * their commands, so both must be set before the first EnsureCgth. On saving, the entry on screen
 * becomes a PurchaseReturn, which both the posting check and the posting itself take. Windows tell
 * each other who opened them through the shared openMode and callerTag.
 */
#include "cgth.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "bill_lines_logic.h"
#include "bill_print_support.h"
#include "cgjh.h"
#include "cgjh_modi.h"
#include "cgjh_pending.h"
#include "cgth_add.h"
#include "cgth_ghs.h"
#include "cgth_host.h"
#include "cgth_query.h"
#include "cgth_window_logic.h"
#include "cgth_zdth_search.h"
#include "globals.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

// Null until EnsureCgth first runs, so code reading it directly must allow for that.
TF_Cgth* F_Cgth = nullptr;

namespace {

const BillKindSpec& Kind() {
    return PurchaseReturnKind();
}

BillWindowConfig PurchaseReturnWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Cgth");
    c.caption = QStringLiteral("采购退货");
    c.pickerTag = QStringLiteral("th");
    c.hosts = ReturnDoors::hostSlots();

    SupplierBillFields(&c);
    c.amountCaption = QStringLiteral("应收金额：");
    c.settledCaption = QStringLiteral("实收金额：");
    c.accountCaption = QStringLiteral("同时选择收款账户：");

    c.linesQuery = QStringLiteral("Q_Thsp");
    c.linesSql = &ReturnWindowLinesSql;
    ReturnWindowFields(&c, Kind());
    c.lineMenuTexts = BillLineMenuTexts::AddedFromV(QStringLiteral("供货商信息(&Z)"));
    c.laterLineMenu = {{"popGhsWlzw", QStringLiteral("供货商往来账务(&Z)")}};
    // Its partner account window closes itself once it prepared a whole-bill return.
    c.partnerAccountMode = QStringLiteral("cgth");
    // Mode "7" edits a line of the return itself; the picker edits its scratch rows in mode "6".
    c.editMode = QStringLiteral("7");
    c.doors = ReturnDoors::doors();

    c.flag = QStringLiteral("cj");
    c.renumber = [](const QString& no, const QString& date) {
        return RenumberBill(Kind(), no, date);
    };
    // V: every stored line, a discount line copied from a receipt included.
    c.billAmount = &ReturnValue;
    c.goodsLineCount = [](const QString& no) { return BillLineCount(Kind(), no); };
    // Counts the raw jxc_thsp rows under the number, without a join to the goods, so a row that
    // matches no goods item is counted too.
    c.heldLineCount = [](const QString& no) {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_thsp where gl_djh=?"), {no})
            .toInt();
    };
    c.deleteLines = [](const QString& no) { DeleteBillWorkingLines(Kind(), no); };
    c.deleteLine = [](qint64 id) { DeleteBillWorkingLine(Kind(), id); };
    // The address of the setting is handed over, not its value, so a change made after the window
    // was built is still seen.
    c.priceMode = &purchasePriceMode;
    c.closedQueries = {QStringLiteral("Q_Ghsxx"), QStringLiteral("Q_GhsxxLs"),
                       QStringLiteral("Q_Thsp"), QStringLiteral("Q_GoodsPrin")};

    c.report = &PurchaseReturnReport;
    c.printLinesSql = &ReturnPrintLinesSql;
    return c;
}

}  // namespace

Report PurchaseReturnReport(const BillHeader& bill, const QString& linesSql) {
    return BuildBillReport(
        BillPrintLayoutFor(PurchasePendingKind(), QStringLiteral("purchase_return"),
                           QStringLiteral("采购退货单"), QStringLiteral("th"), false),
        bill, linesSql);
}

// Only stores functions: each Ensure call runs when its door is opened, so registering creates no
// dialog. The two billQuery doors are not set here.
void RegisterCgthDialogs() {
    ReturnDoors::picker = [] { ShowModal(EnsureCgthAdd()); };
    ReturnDoors::priceDialog = [] { ShowModal(EnsureCgthSele()); };
    ReturnDoors::lineEdit = [] { ShowModal(EnsureCgjhModi()); };
    // The card shows the return's supplier, handed over by the window.
    ReturnDoors::partnerCard = [] { ShowPartnerInfoCard(QStringLiteral("ghs")); };
    ReturnQueryTab::search = [] {
        return RunBillSearch(EnsureCgthZdthSearch(), QStringLiteral("cgth"));
    };
}

TF_Cgth* EnsureCgth() {
    if (!F_Cgth) F_Cgth = new TF_Cgth();
    return F_Cgth;
}

TF_Cgth::TF_Cgth(QWidget* parent)
    : ReturnWindow(PurchaseReturnWindow(), PurchaseReturnSource(), parent) {
    btnWhole_ = addCommand("btnZdth", QStringLiteral("整单退货"));
    connect(btnWhole_, &QPushButton::clicked, this, &TF_Cgth::wholeBillReturn);
    // The purchase bill query picks the receipt; without it the command is off.
    btnWhole_->setEnabled(static_cast<bool>(ReturnDoors::billQuery));

    queryTab_ = new ReturnQueryTab;
    setQueryTab(queryTab_);
    // The action is looked up by object name; if the base window has none of that name, findChild
    // gives null and the command is left unwired.
    if (auto* returns = findChild<QAction*>(QStringLiteral("actGhsThcx"))) {
        returns->setEnabled(true);
        connect(returns, &QAction::triggered, this, &TF_Cgth::queryReturnsOfSupplier);
    }
    // The supplier's receipts in the purchase bill query, which hands a chosen receipt
    // back into this return; the supplier list is read again afterwards.
    if (auto* receipts = findChild<QAction*>(QStringLiteral("actGhsJhcx"))) {
        receipts->setEnabled(static_cast<bool>(ReturnDoors::billQuery));
        connect(receipts, &QAction::triggered, this, [this] {
            if (!ReturnDoors::billQuery) return;
            // openMode tells the query that a return opened it. It is cleared as soon as the call
            // returns, so that a later opening does not inherit "cgth".
            openMode = QStringLiteral("cgth");
            openOnPartner(ReturnDoors::billQuery, QStringLiteral("cgjh"));
            openMode.clear();
        });
    }
}

void TF_Cgth::queryReturnsOfSupplier() {
    pages()->setCurrentWidget(queryTab_);
    queryTab_->queryKey(entry().partnerSn, entry().partnerName.trimmed());
}

// The cast assigns just the BillHeaderBase part of the return, so supplier, refund and source
// number have to be filled in one by one. The settled amount typed in the window becomes the
// refund.
PurchaseReturn TF_Cgth::purchaseReturn() const {
    const BillEntry e = entry();
    PurchaseReturn r;
    static_cast<BillHeaderBase&>(r) = PostingHeader(e);
    r.ghsSn = e.partnerSn;
    r.ghsName = e.partnerName;
    r.refund = e.settled;
    r.sourceBillNo = sourceBillNo();
    return r;
}

void TF_Cgth::saveCheckedValue() {
    PostPurchaseReturn(purchaseReturn());
}

// Throws instead of doing nothing, so a caller cannot take the return for saved.
void TF_Cgth::saveNoCheckedValue() {
    throw DbError(QStringLiteral("退货单不能保存为未审核单据！"));
}

// The first failing check gives the message, and an empty text means the return may be saved. With
// neither lines nor supplier, for instance, the clerk is told about the missing lines first.
QString TF_Cgth::saveRefusal(const BillEntry& e) const {
    if (lineCount() == 0) return QStringLiteral("没有可保存的商品！");
    if (e.partnerName.isEmpty()) return QStringLiteral("请选择供货商！");
    if (e.userName.isEmpty()) return QStringLiteral("请选择经办人！");
    if (e.ckName.isEmpty()) return QStringLiteral("请选择仓库！");
    return {};
}

// Checks the same PurchaseReturn that saveCheckedValue posts, so check and posting work from the
// same fields.
QString TF_Cgth::postRefusal() const {
    return PurchaseReturnRefusal(purchaseReturn());
}

void TF_Cgth::billStarted() {
    ReturnWindow::billStarted();
    queryTab_->setUp();
    // Opened by the purchase window's "退货信息查询": the query tab on its key, once as the
    // window opens. The set-up after a save starts the next return where the clerk is.
    if (showingHandOver_) {
        // Cleared before the query, so that a further set-up during the same showing does not jump
        // to the query tab again.
        showingHandOver_ = false;
        pages()->setCurrentWidget(queryTab_);
        queryTab_->queryKey(currentSupplierCode, callerParam);
    }
}

// The flag has to be set before the base call, because billStarted runs inside it and reads the
// flag there.
void TF_Cgth::Activate() {
    showingHandOver_ = callerTag == QLatin1String("cgjh");
    ReturnWindow::Activate();
    // A showing that starts no new bill (after the print dialog) leaves it unused.
    showingHandOver_ = false;
}

// The shared refusals come first. Warehouse and handler are tested by code here, whereas
// saveRefusal tests their names.
QString TF_Cgth::wholeBillRefusal() const {
    if (const QString why = ReturnWindow::wholeBillRefusal(); !why.isEmpty()) return why;
    const BillEntry e = entry();
    if (e.partnerName.isEmpty()) return QStringLiteral("请选择供货商！");
    if (e.ckSn.isEmpty()) return QStringLiteral("请选择仓库！");
    if (e.userSn.isEmpty()) return QStringLiteral("请选择经办人！");
    return {};
}

// A door that was never set counts as "not shown"; calling the empty function would throw.
bool TF_Cgth::billQueryShown() const {
    return ReturnDoors::billQueryShown && ReturnDoors::billQueryShown();
}

void TF_Cgth::openBillQuery() {
    if (!ReturnDoors::billQuery) return;
    openMode = QStringLiteral("cgth");
    openWindow(ReturnDoors::billQuery);
    openMode.clear();
}

}  // namespace jxc
