#pragma once
// The fixture of the tests that work the purchase and sales windows as an operator does:
// the posting seed (tests/support/seeds.h) with supplier and customer names longer than
// the partner box; the windows shown as the active window; the windows and dialogs a
// test made are deleted after it.

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

#include "bill_window.h"
#include "cgjh.h"
#include "cgjh_ghs.h"
#include "cgjh_host.h"
#include "cgjh_modi.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"
#include "cgjh_sele.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "modal.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_save.h"
#include "tips.h"
#include "user2.h"

namespace jxc::test {

// The names of the seed's supplier and customer.
inline const QString kLongSupplierName =
    QStringLiteral("绿丰种业有限公司郑州市金水区农业路分公司第三门市部");
inline const QString kLongCustomerName =
    QStringLiteral("王庄村农民专业合作社联合社新乡市红旗区分社第二服务站");

// Makes the shown window the active one, as the operator's click does.
inline void ActivateWindow(QWidget* w) {
    w->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!w->isActiveWindow() && waited.elapsed() < 5000) QApplication::processEvents();
    EXPECT_TRUE(w->isActiveWindow());
}

// The purchase receipt and the sales window, shown as the active window as opening them
// from the menu does.
inline BillWindow* ShowBillWindow(BillWindow* w, const QString& mode) {
    billMode = mode;
    if (w->isVisible()) w->hide();
    w->show();
    ActivateWindow(w);
    return w;
}
inline BillWindow* ShowPurchaseWindow() {
    return ShowBillWindow(EnsureCgjh(), QStringLiteral("0"));
}
inline BillWindow* ShowSaleWindow() {
    return ShowBillWindow(EnsureSpxs(), QStringLiteral("spxs"));
}

class BillWindowFixture : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kPurchaseHandlerName);
        ExecSql("update jxc_ghsxx set ghs_name=? where ghs_sn=?",
                {kLongSupplierName, seed::kSupplier});
        ExecSql("update jxc_khxx set kh_name=? where kh_sn=?",
                {kLongCustomerName, seed::kCustomer});
        curRoleSn = QStringLiteral("100001");
        billApprovalOn = QStringLiteral("1");
        originalBillNoOn = QStringLiteral("1");
        cashBankOn = QStringLiteral("1");
        purchasePriceMode = QStringLiteral("0");
        salePriceMode = QStringLiteral("0");
        autoPrintOn = QStringLiteral("0");
        dialogResult.clear();
        // The purchase window gets its pending tab.
        pendingTabDoor_ = PurchaseDoors::makePendingTab;
        RegisterCgjhPendingTab();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        PurchaseDoors::makePendingTab = pendingTabDoor_;
        delete F_Cgjh, F_Cgjh = nullptr;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Cgjh_Save, F_Cgjh_Save = nullptr;
        delete F_Cgjh_Save_Cecl, F_Cgjh_Save_Cecl = nullptr;
        delete F_Spxs_Save, F_Spxs_Save = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Cgjh_Sele, F_Cgjh_Sele = nullptr;
        delete F_Cgjh_Modi2, F_Cgjh_Modi2 = nullptr;
        delete F_Cgjh_Ghs, F_Cgjh_Ghs = nullptr;
        delete F_User2, F_User2 = nullptr;
        delete F_Tips, F_Tips = nullptr;
        billMode.clear();
        openMode.clear();
        currentBillNo.clear();
        dialogResult.clear();
        AccountSetTest::TearDown();
    }

private:
    std::function<QWidget*(QWidget*)> pendingTabDoor_;
};

}  // namespace jxc::test
