/*
 * Configures the shared money dialogs for collections from customers: the classes pass captions,
 * object names and options to their base classes, which do the work. Control runs from the mode
 * choice through openMoneyDialog to the collection window, which obtains its difference dialogs
 * through two overrides. These windows are created on first use and kept in the globals.
 */
#include "wlzwkh_sk.h"

#include "account_side_logic.h"
#include "globals.h"
#include "modal.h"
#include "wlzwkh_logic.h"

namespace jxc {

TF_Wlzwkh_Skfs* F_Wlzwkh_Skfs = nullptr;
TF_WlzwKh_SK* F_WlzwKh_SK = nullptr;
TF_WlzwKh_Sk_Chae* F_WlzwKh_Sk_Chae = nullptr;
TF_Wlzwkh_Sk_Chae2* F_Wlzwkh_Sk_Chae2 = nullptr;

namespace {

// The spread difference options are the customer side's write-off and owing captions.
QStringList spreadCaptionParts(const QStringList& parts) {
    // Skips the first entry: of {a, b, c} it leaves {b, c}, write-off before owing. A shorter list
    // yields fewer entries without failing.
    return parts.mid(1, 2);
}

}  // namespace

// The base is constructed before rDj, so rBill already exists when it is copied; both point to the
// same radio button.
TF_Wlzwkh_Skfs::TF_Wlzwkh_Skfs(QWidget* parent)
    : MoneyModeDialog({.objectName = "F_Wlzwkh_Skfs",
                       .title = QStringLiteral("选择收款方式"),
                       .group = QStringLiteral("收款方式"),
                       .spread = QStringLiteral("自动分配收款单"),
                       .bill = QStringLiteral("为单据收款"),
                       .billName = "rDj",
                       .billOnEveryShow = false,
                       .hideWhileOpen = false},
                      parent),
      rDj(rBill) {}

// The window is created once and shown again on later calls, so what it holds from an earlier
// showing survives unless the base resets it.
void TF_Wlzwkh_Skfs::openMoneyDialog() {
    if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
    ShowModal(F_WlzwKh_SK);
}

TF_WlzwKh_Sk_Chae::TF_WlzwKh_Sk_Chae(QWidget* parent)
    : OneBillDifferenceDialog({.objectName = "F_WlzwKh_Sk_Chae",
                               .prepayment = QStringLiteral("从客户预付款中扣除"),
                               .firstLine = QStringLiteral("收款金额小于该单据欠款金额，")},
                              parent) {}

TF_Wlzwkh_Sk_Chae2::TF_Wlzwkh_Sk_Chae2(QWidget* parent)
    : SpreadDifferenceDialog({.objectName = "F_Wlzwkh_Sk_Chae2",
                              .writeOffName = "rYh",
                              .writeOff = QStringLiteral("该单据对我方优惠"),
                              .owing = QStringLiteral("该单据我方欠款"),
                              .firstLine = QStringLiteral("收款金额小于该单据欠款金额，"),
                              .secondLine = QStringLiteral("请在下面选项中对差额的处理做出选择：")},
                             parent),
      rYh(rWriteOff) {}

// The partner code is passed as the address of the global, not as a copy, so a later change of the
// current customer reaches this kept window. The spread captions, in contrast, are worked out
// once, here.
TF_WlzwKh_SK::TF_WlzwKh_SK(QWidget* parent)
    : MoneyDialog(
          {.side = &CustomerSide,
           .partnerCode = &currentCustomerCode,
           .objectName = "F_WlzwKh_SK",
           .title = QStringLiteral("收款单(客户)"),
           .nameLabel = "khname",
           .partnerCaption = QStringLiteral("客户名称："),
           .word = QStringLiteral("收款"),
           .gridCaption = QStringLiteral("将会自动补齐差额的单据"),
           .query = QStringLiteral("Q_KhQk"),
           .callerTag = QStringLiteral("sk"),
           .userFilter = QStringLiteral("where u_xs<>0 and u_name<>'' and u_name is not null"),
           .noMethodWhenNoneChosen = true,
           .spreadBefore = spreadCaptionParts(CustomerSide().differenceBefore),
           .spreadAfter = spreadCaptionParts(CustomerSide().differenceAfter),
           .voucher = &CollectionVoucherVariables},
          parent),
      khname(partnerName) {}

// The dialog stays held by the global; the caller gets a pointer to it and must not delete it.
OneBillDifferenceDialog* TF_WlzwKh_SK::oneBillDialog() {
    if (!F_WlzwKh_Sk_Chae) F_WlzwKh_Sk_Chae = new TF_WlzwKh_Sk_Chae();
    return F_WlzwKh_Sk_Chae;
}

SpreadDifferenceDialog* TF_WlzwKh_SK::spreadDialog() {
    if (!F_Wlzwkh_Sk_Chae2) F_Wlzwkh_Sk_Chae2 = new TF_Wlzwkh_Sk_Chae2();
    return F_Wlzwkh_Sk_Chae2;
}

}  // namespace jxc
