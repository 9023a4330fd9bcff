/*
 * Sets up the approval of a pending purchase bill by giving the shared check dialog three
 * callbacks: which bill is selected, how a difference is settled, and how the bill is approved.
 * The choice filled in by settling is what approval hands on to ApprovePendingPurchase.
 */
#include "cgjh_check.h"

#include "cgjh_host.h"
#include "cgjh_logic.h"
#include "cgjh_pending.h"
#include "cgjh_save.h"

namespace jxc {

TF_Cgjh_Check* F_Cgjh_Check = nullptr;

TF_Cgjh_Check* EnsureCgjhCheck() {
    if (!F_Cgjh_Check) F_Cgjh_Check = new TF_Cgjh_Check();
    return F_Cgjh_Check;
}

namespace {

PendingCheckConfig PurchaseCheck() {
    PendingCheckConfig c;
    c.objectName = QStringLiteral("F_Cgjh_Check");
    c.kind = &PurchasePendingKind();
    c.partnerCaption = QStringLiteral("供  货  商：");
    // Asked at call time, so the reused dialog follows the current selection; without a pending
    // host the number is empty.
    c.pendingBillNo = [] { return PendingHost() ? PendingHost()->pendingBillNo() : QString(); };
    // Only an amount left unpaid is asked about.
    c.settle = [](double difference, QString* choice, QString*) {
        // A difference of 20 is asked about; 0 or -5 passes at once and leaves choice untouched.
        if (difference <= 0) return true;
        *choice = AskPurchaseDifference(difference);
        // An empty answer means no decision was made and is reported as not settled.
        return !choice->isEmpty();
    };
    c.approve = [](const QString& billNo, double paid, const QString& note, const QString& choice,
                   const QString&) { return ApprovePendingPurchase(billNo, paid, note, choice); };
    return c;
}

}  // namespace

TF_Cgjh_Check::TF_Cgjh_Check(QWidget* parent) : PendingCheckDialog(PurchaseCheck(), parent) {}

}  // namespace jxc
