/*
 * Configures the shared approval dialog for pending sales bills. The configuration supplies the
 * bill number, asks what to do about a payment difference, posts the bill and then refreshes the
 * sales window, each through a callback that looks up its host when called.
 */
#include "spxs_check.h"

#include "globals.h"
#include "spxs_host.h"
#include "spxs_logic.h"
#include "spxs_pending.h"
#include "spxs_save.h"

namespace jxc {

TF_Spxs_Check* F_Spxs_Check = nullptr;

TF_Spxs_Check* EnsureSpxsCheck() {
    if (!F_Spxs_Check) F_Spxs_Check = new TF_Spxs_Check();
    return F_Spxs_Check;
}

namespace {

PendingCheckConfig SalesCheck() {
    PendingCheckConfig c;
    c.objectName = QStringLiteral("F_Spxs_Check");
    c.kind = &SalesPendingKind();
    c.partnerCaption = QStringLiteral("客户名称：");
    c.partnerFirst = true;
    c.cancelFirst = true;
    // Without a pending tab the bill number is empty.
    c.pendingBillNo = [] {
        return PendingSalesTabHost() ? PendingSalesTabHost()->pendingBillNo() : QString();
    };
    // Returning false means the question was left without a choice. A difference of exactly 0 asks
    // nothing and leaves choice and reminderDate untouched. The global reminder date is set only
    // after a choice was made.
    c.settle = [](double difference, QString* choice, QString* reminderDate) {
        dialogResult.clear();
        if (difference == 0) return true;
        *choice = AskSalesDifference(difference, reminderDate);
        if (choice->isEmpty()) return false;
        collectionReminderDate = *reminderDate;
        return true;
    };
    c.approve = [](const QString& billNo, double received, const QString& note,
                   const QString& choice, const QString& reminderDate) {
        return ApprovePendingSale(billNo, received, note, choice, reminderDate);
    };
    // The sales window's own bill is shown again, as after any change of its lines.
    c.approved = [] {
        if (SalesBillHost* host = SalesHost()) host->linesChanged();
    };
    return c;
}

}  // namespace

TF_Spxs_Check::TF_Spxs_Check(QWidget* parent) : PendingCheckDialog(SalesCheck(), parent) {}

}  // namespace jxc
