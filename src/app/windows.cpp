#include "windows.h"

#include <QDialog>
#include <QHash>
#include <QSqlQueryModel>
#include <QTimer>

#include "admin.h"
#include "admin_access_logic.h"
#include "backup_logic.h"
#include "backup_window.h"
#include "bill_window_support.h"
#include "bjgl.h"
#include "bsby.h"
#include "cfkb.h"
#include "cgjh.h"
#include "cgjh_add.h"
#include "cgjh_host.h"
#include "cgjh_import.h"
#include "cgjh_pending.h"
#include "cgjh_print.h"
#include "cgth.h"
#include "cgth_query_logic.h"
#include "cgth_window_logic.h"
#include "cgth_zdth.h"
#include "cgth_zdth_logic.h"
#include "ckgl.h"
#include "cwbb.h"
#include "datamodule.h"
#include "djcx.h"
#include "fdexport.h"
#include "fdsz.h"
#include "fkfs.h"
#include "fyjsr.h"
#include "gdzc.h"
#include "ghsgl.h"
#include "guide.h"
#include "htgl.h"
#include "hygl.h"
#include "import.h"
#include "jbgl.h"
#include "kcbj.h"
#include "kccb.h"
#include "kccx.h"
#include "kccx2.h"
#include "kcdb.h"
#include "kcpd.h"
#include "khgl.h"
#include "khjhgl.h"
#include "khjhgl_jh.h"
#include "ledger_previews.h"
#include "mainform.h"
#include "modal.h"
#include "nzjs.h"
#include "partner_window.h"
#include "posxs.h"
#include "prompt.h"
#include "qcjz.h"
#include "rights.h"
#include "rjbz.h"
#include "role.h"
#include "sjql.h"
#include "sjtx.h"
#include "sjtxgl_main.h"
#include "skin.h"
#include "spcgtj.h"
#include "spjjxg.h"
#include "spxs.h"
#include "spxs_add.h"
#include "spxs_host.h"
#include "spxs_import.h"
#include "spxs_pending.h"
#include "spxs_print.h"
#include "spxsph.h"
#include "spxstj.h"
#include "spxxgl.h"
#include "stock_bill_previews.h"
#include "stock_ledger.h"
#include "thxs.h"
#include "tmdy.h"
#include "user.h"
#include "viewlog.h"
#include "wlzwghs.h"
#include "wlzwkh.h"
#include "xjyh.h"
#include "xsdjcx.h"
#include "xsdjcx_logic.h"
#include "xshh.h"
#include "xshh_logic.h"
#include "xsth.h"
#include "xtcs.h"
#include "xtwh.h"
#include "yhzh.h"
#include "ywycgtj.h"
#include "ywygl.h"
#include "ywyxstj.h"
#include "yyfx.h"
#include "zhgl.h"
#include "zmhz.h"
#include "ztgl.h"

namespace jxc {

namespace {
QHash<QString, WindowFactory>& registry() {
    static QHash<QString, WindowFactory> r;
    return r;
}

// Shows the registered window modally; for the doors of other windows (guide, help).
std::function<void()> Opener(const QString& className) {
    if (!IsWindowRegistered(className)) return {};
    return [className] {
        if (QDialog* w = RegisteredWindow(className)) ShowModal(w);
    };
}

// The same under a right of the qtcz module, refused as the main window refuses it.
std::function<void()> GatedOpener(const QString& className, int position, const QString& refusal) {
    std::function<void()> open = Opener(className);
    if (!open) return {};
    return [open, position, refusal] {
        if (const QString r = RightRefusalUnlessGranted(QStringLiteral("qtcz"), position, refusal);
            !r.isEmpty()) {
            Prompt::Info(r);
            return;
        }
        open();
    };
}
}  // namespace

void RegisterWindow(const QString& className, WindowFactory factory) {
    registry().insert(className, std::move(factory));
}

void UnregisterWindow(const QString& className) {
    registry().remove(className);
}

bool IsWindowRegistered(const QString& className) {
    return registry().contains(className);
}

QStringList RegisteredWindowClasses() {
    QStringList names = registry().keys();
    names.sort();
    return names;
}

QDialog* RegisteredWindow(const QString& className) {
    const auto it = registry().constFind(className);
    if (it == registry().constEnd() || !*it) return nullptr;
    return (*it)();
}

void RegisterProgramWindows() {
    // Core
    RegisterKeptWindow(QStringLiteral("TF_Skin"), F_Skin);
    RegisterKeptWindow(QStringLiteral("TF_Rjbz"), F_Rjbz);
    RegisterWindow(QStringLiteral("TF_Guide"), [] { return EnsureGuide(); });

    // Master data
    RegisterKeptWindow(QStringLiteral("TF_Spxxgl"), F_Spxxgl);
    RegisterKeptWindow(QStringLiteral("TF_Ckgl"), F_Ckgl);
    RegisterKeptWindow(QStringLiteral("TF_User"), F_User);
    RegisterWindow(QStringLiteral("TF_Ghsgl"), [] { return EnsureGhsgl(); });
    RegisterWindow(QStringLiteral("TF_Khgl"), [] { return EnsureKhgl(); });
    RegisterKeptWindow(QStringLiteral("TF_Ghsgl_Import"), F_Ghsgl_Import);
    RegisterKeptWindow(QStringLiteral("TF_Khgl_Import"), F_Khgl_Import);
    RegisterKeptWindow(QStringLiteral("TF_Qcjz"), F_Qcjz);
    RegisterKeptWindow(QStringLiteral("TF_Ywygl"), F_Ywygl);

    // Purchasing: the receipt window, and the parts it opens through its doors.
    RegisterCgjhPendingTab();
    RegisterCgjhLineDialogs();
    RegisterCgjhImportAndCard();
    RegisterWindow(QStringLiteral("TF_Cgjh"), [] { return EnsureCgjh(); });
    RegisterCgthDialogs();
    RegisterWindow(QStringLiteral("TF_Cgth"), [] { return EnsureCgth(); });
    RegisterCgthZdth();
    RegisterWindow(QStringLiteral("TF_Cgth_Zdth"), [] { return EnsureCgthZdth(); });

    // Sales: the sales window, and the parts it opens through its doors.
    RegisterSpxsPendingTab();
    RegisterSpxsLineDialogs();
    RegisterSpxsImportAndCard();
    RegisterWindow(QStringLiteral("TF_Spxs"), [] { return EnsureSpxs(); });
    RegisterXsdjcx();
    RegisterWindow(QStringLiteral("TF_Xsdjcx"), [] { return EnsureXsdjcx(); });
    RegisterXshhDialogs();
    RegisterWindow(QStringLiteral("TF_Xshh"), [] { return EnsureXshh(); });
    RegisterXsthDialogs();
    RegisterWindow(QStringLiteral("TF_Xsth"), [] { return EnsureXsth(); });
    RegisterThxsDialogs();
    RegisterWindow(QStringLiteral("TF_Thxs"), [] { return EnsureThxs(); });

    // Inventory
    RegisterWindow(QStringLiteral("TF_Kcdb"), [] { return EnsureKcdb(); });
    RegisterWindow(QStringLiteral("TF_Bsby"), [] { return EnsureBsby(); });
    RegisterStockBillPreviews();
    RegisterWindow(QStringLiteral("TF_Cfkb"), [] { return EnsureCfkb(); });
    RegisterCfkbDoors();
    // The stock query and its lists. The ledger previews the bills whose prints
    // exist; the other prefixes say that their preview is not available.
    RegisterKeptWindow(QStringLiteral("TF_Kccx"), F_Kccx);
    RegisterKeptWindow(QStringLiteral("TF_Kccx2"), F_Kccx2);
    RegisterKeptWindow(QStringLiteral("TF_Kcbj"), F_Kcbj);
    RegisterKeptWindow(QStringLiteral("TF_Spjjxg"), F_Spjjxg);
    RegisterKeptWindow(QStringLiteral("TF_Kcpd"), F_Kcpd);
    RegisterKeptWindow(QStringLiteral("TF_Kccb"), F_Kccb);
    RegisterLedgerPreviews();

    // Receivables: the customer account window and the lists its dialogs open.
    RegisterKeptWindow(QStringLiteral("TF_WlzwKh"), F_WlzwKh);
    // "整单退货": the sale handed whole to the customer return window, which then shows
    // unless it opened the account window and waits below it.
    TF_WlzwKh::wholeReturnDoor = [](const QString& saleNo) {
        if (!EnsureXsth()->prepareFromSale(saleNo, 0)) return false;
        if (!F_Xsth->isVisible()) ShowModal(F_Xsth);
        return true;
    };
    // Payables: the supplier account window. "整单退货" hands the receipt whole to the
    // purchase return window; "查看单据" previews receipts and returns with their prints.
    RegisterKeptWindow(QStringLiteral("TF_WlzwGhs"), F_WlzwGhs);
    TF_WlzwGhs::wholeReturnDoor = [](const QString& receiptNo, bool returnWindowOpen) {
        if (!EnsureCgth()->prepareFromReceipt(receiptNo, 0)) return false;
        if (!returnWindowOpen) ShowModal(F_Cgth);
        return true;
    };
    TF_WlzwGhs::billPreviewDoor = [](const QString& number, const QMap<QString, QString>& vars,
                                     QWidget* parent) {
        const bool receipt = number.startsWith(QLatin1String("CJ"));
        const BillHeader bill = receipt ? PostedReceiptHeader(number) : PostedReturnHeader(number);
        if (bill.billNo.isEmpty()) return;
        bill_window::PreviewBillReport(
            [&] {
                Report r = receipt ? PurchaseBillReport(bill, ReceiptPrintLinesSql())
                                   : PurchaseReturnReport(bill, ReturnPrintLinesSql());
                for (auto it = vars.begin(); it != vars.end(); ++it)
                    r.setVariable(it.key(), ReportText(it.value()));
                return r;
            },
            parent);
    };
    // "查看单据": the sale (an exchange in its own form) or the customer return previewed.
    TF_WlzwKh::billPrintDoor = [](const QString& billNo, QWidget* parent) {
        if (billNo.startsWith(QLatin1String("XT"))) {
            PreviewPostedCustomerReturn(billNo);
            return;
        }
        try {
            const BillHeader bill = PostedSaleHeader(billNo);
            if (bill.billNo.isEmpty()) return;
            const bool exchange = IsExchangeSale(billNo);
            bill_window::PreviewBillReport(
                [&] {
                    return exchange ? ExchangeBillReport(bill, ExchangePrintLinesSql())
                                    : SalesBillReport(bill, SalesPrintLinesSql());
                },
                parent);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), parent);
        }
        F_DataModule->NamedQuery(QStringLiteral("Q_GoodsPrin"))->clear();
    };
    // "客户往来帐务(&W)" of the sales, return, exchange and transfer windows.
    PartnerAccountDoors::customer = &ShowCustomerAccounts;
    // "供货商往来帐务(&W)" of the purchase and purchase return windows.
    PartnerAccountDoors::supplier = [](const PartnerAccountCall& call) {
        TF_WlzwGhs::openFromBillWindow(call.partnerText, call.openMode == QLatin1String("cgth"));
    };
    // "我方付款明细(&Z)" of the purchase windows: the supplier's payment detail.
    PartnerAccountDoors::supplierPayments = [](const PartnerAccountCall& call) {
        TF_WlzwGhs::openPaymentsFromBillWindow(call.partnerText);
    };
    // "客户回款明细(&Z)" of the sales windows: the customer's collection detail.
    PartnerAccountDoors::customerPayments = [](const PartnerAccountCall& call) {
        TF_WlzwKh::openCollectionsFromBillWindow(call.partnerText);
    };
    // The account summary of all partners; its menus open the windows registered here.
    RegisterKeptWindow(QStringLiteral("TF_Zmhz"), F_Zmhz);
    TF_Zmhz::windowDoor = [](const QString& className) { return RegisteredWindow(className); };
    RegisterKeptWindow(QStringLiteral("TF_Yhzh"), F_Yhzh);
    RegisterKeptWindow(QStringLiteral("TF_Fkfs"), F_Fkfs);
    // Cash and finance: expenses and income, cash and bank, fixed assets.
    RegisterKeptWindow(QStringLiteral("TF_Fyjsr"), F_Fyjsr);
    RegisterKeptWindow(QStringLiteral("TF_Xjyh"), F_Xjyh);
    RegisterKeptWindow(QStringLiteral("TF_Gdzc"), F_Gdzc);
    RegisterKeptWindow(QStringLiteral("TF_Cwbb"), F_Cwbb);
    // Statistics: purchase statistics and the salesman statistics, which the salesman
    // window also opens for the employee it shows (presetText holds his name).
    RegisterKeptWindow(QStringLiteral("TF_Spcgtj"), F_Spcgtj);
    RegisterKeptWindow(QStringLiteral("TF_Ywycgtj"), F_Ywycgtj);
    RegisterKeptWindow(QStringLiteral("TF_Ywyxstj"), F_Ywyxstj);
    // Sales statistics and the sales ranking (the business analysis opens both too).
    RegisterKeptWindow(QStringLiteral("TF_Spxstj"), F_Spxstj);
    RegisterKeptWindow(QStringLiteral("TF_Spxsph"), F_Spxsph);
    YwyglHooks::purchaseStats = Opener(QStringLiteral("TF_Ywycgtj"));
    YwyglHooks::salesStats = Opener(QStringLiteral("TF_Ywyxstj"));
    // Retail counter.
    RegisterKeptWindow(QStringLiteral("TF_Posxs"), F_Posxs);
    // Administration: operators, settings, maintenance and the tools it opens, the shift
    // handover (followed by the next operator's login).
    RegisterKeptWindow(QStringLiteral("TF_Admin"), F_Admin);
    RegisterKeptWindow(QStringLiteral("TF_Xtcs"), F_Xtcs);
    RegisterKeptWindow(QStringLiteral("TF_Xtwh"), F_Xtwh);
    RegisterKeptWindow(QStringLiteral("TF_Role"), F_Role);
    RegisterKeptWindow(QStringLiteral("TF_PwdModi"), F_PwdModi);
    RegisterKeptWindow(QStringLiteral("TF_ViewLog"), F_ViewLog);
    RegisterKeptWindow(QStringLiteral("TF_Jbgl"), F_Jbgl);
    TF_Xtwh::windowDoor = [](const QString& className) { return RegisteredWindow(className); };
    TF_Xtwh::registeredDoor = [](const QString& className) {
        return IsWindowRegistered(className);
    };
    TF_Jbgl::loginDoor = [] {
        if (F_MainForm) F_MainForm->LoginAfterHandover();
    };
    // Members, their classes, points and import.
    RegisterKeptWindow(QStringLiteral("TF_Hygl"), F_Hygl);
    // Customer relations: goods lent to customers; the lending bill's details menu opens
    // the customer accounts, the sales bill query and the customer returns.
    RegisterKeptWindow(QStringLiteral("TF_Khjhgl"), F_Khjhgl);
    TF_Khjhgl_Jh::windowDoor = [](const QString& className) {
        if (QDialog* w = RegisteredWindow(className)) ShowModal(w);
    };
    // The business analysis (its links open the windows registered here) and the query
    // over all bills.
    RegisterKeptWindow(QStringLiteral("TF_Yyfx"), F_Yyfx);
    TF_Yyfx::windowDoor = [](const QString& className) { return RegisteredWindow(className); };
    TF_Yyfx::registeredDoor = [](const QString& className) {
        return IsWindowRegistered(className);
    };
    RegisterKeptWindow(QStringLiteral("TF_Djcx"), F_Djcx);
    // Data safety: backup and restore, account sets, data clearing, year-end settlement.
    RegisterKeptWindow(QStringLiteral("TF_Backup"), F_Backup);
    RegisterKeptWindow(QStringLiteral("TF_Backup2"), F_Backup2);
    RegisterKeptWindow(QStringLiteral("TF_Ztgl"), F_Ztgl);
    RegisterKeptWindow(QStringLiteral("TF_Sjql"), F_Sjql);
    RegisterKeptWindow(QStringLiteral("TF_Nzjs"), F_Nzjs);
    TF_Sjql::guideDoor = Opener(QStringLiteral("TF_Guide"));
    BackupTimerHook::apply = [](bool on, int hours) {
        if (!F_MainForm) return;
        if (on)
            F_MainForm->timerBackUp()->start(hours * 3600000);
        else
            F_MainForm->timerBackUp()->stop();
    };
    // Quotes: a sale or purchase started from a quote goes through the line dialog in
    // quote mode and then the bill window.
    RegisterKeptWindow(QStringLiteral("TF_Bjgl"), F_Bjgl);
    TF_Bjgl::lineDialogDoor = [](bool sale) {
        const auto& door = sale ? SalesDoors::priceDialog : PurchaseDoors::priceDialog;
        if (door) door();
    };
    TF_Bjgl::windowDoor = [](const QString& className) {
        if (QDialog* w = RegisteredWindow(className)) ShowModal(w);
    };
    // Reminders, and today's reminders for the start-up timer; "查看单据" previews the sale.
    RegisterKeptWindow(QStringLiteral("TF_Sjtxgl"), F_Sjtxgl);
    RegisterKeptWindow(QStringLiteral("TF_Sjtx"), F_Sjtx);
    ReminderTabsWindow::billPreviewDoor = TF_WlzwKh::billPrintDoor;
    // Branch settings and export (maintenance window), goods labels (maintenance window
    // and the main window's "条码打印").
    RegisterKeptWindow(QStringLiteral("TF_Fdsz"), F_Fdsz);
    RegisterKeptWindow(QStringLiteral("TF_FdExport"), F_FdExport);
    RegisterKeptWindow(QStringLiteral("TF_Tmdy"), F_Tmdy);
    // Customer relations: the supplier and customer overviews and the contracts.
    RegisterKeptWindow(QStringLiteral("TF_GhsZhgl"), F_GhsZhgl);
    RegisterKeptWindow(QStringLiteral("TF_Khzhgl"), F_Khzhgl);
    RegisterKeptWindow(QStringLiteral("TF_Htgl"), F_Htgl);
    // Add the windows of the other subsystems here as they are built.

    // The doors that the guide and the help centre open: set for the windows
    // registered above, left empty (button disabled or hidden) for the others.
    if (auto open = Opener(QStringLiteral("TF_Guide"))) TF_Rjbz::SetGuideOpener(open);
    PartnerHooks::ghsImport = Opener(QStringLiteral("TF_Ghsgl_Import"));
    PartnerHooks::khImport = Opener(QStringLiteral("TF_Khgl_Import"));
    // The guide tests the rights the main window tests for the same windows: nobody gives
    // himself rights through it.
    GuideHooks::admin = GatedOpener(QStringLiteral("TF_Admin"), 6, QStringLiteral("操作员设置！"));
    GuideHooks::warehouses = Opener(QStringLiteral("TF_Ckgl"));
    GuideHooks::employees = Opener(QStringLiteral("TF_User"));
    GuideHooks::goods = Opener(QStringLiteral("TF_Spxxgl"));
    GuideHooks::settings = GatedOpener(QStringLiteral("TF_Xtcs"), 7, QStringLiteral("系统设置！"));
    GuideHooks::openingStock = Opener(QStringLiteral("TF_Qcjz"));
    GuideHooks::purchase = Opener(QStringLiteral("TF_Cgjh"));
    GuideHooks::backup =
        GatedOpener(QStringLiteral("TF_Backup2"), 8, QStringLiteral("备份/恢复数据库！"));
}

}  // namespace jxc
