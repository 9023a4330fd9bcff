/*
 * Sets up the shared money dialogs for the supplier side: the constructors pass their base classes
 * object names, captions and supplier functions, and the overrides choose which dialog comes next.
 * The mode dialog opens the payment dialog, which fetches a difference dialog for one bill or for
 * an automatic spread. These three follow-up dialogs are created on first request and then reused
 * through their global pointers, so whatever a dialog holds lives on between two showings.
 */
#include "wlzwghs_fk.h"

#include "account_side_logic.h"
#include "globals.h"
#include "modal.h"
#include "wlzwghs_logic.h"

namespace jxc {

TF_WlzwGhs_FK1* F_WlzwGhs_FK1 = nullptr;
TF_WlzwGhs_FuKuan* F_WlzwGhs_FuKuan = nullptr;
TF_WlzwGhs_Fukuan_Chae* F_WlzwGhs_Fukuan_Chae = nullptr;
TF_Wlzwghs_Fukuan_Chae2* F_Wlzwghs_Fukuan_Chae2 = nullptr;

// rFk is a second name for the base class's rBill. The base is constructed before the members, so
// rBill can be read here.
TF_WlzwGhs_FK1::TF_WlzwGhs_FK1(QWidget* parent)
    : MoneyModeDialog({.objectName = "F_WlzwGhs_FK1",
                       .title = QStringLiteral("选择付款方式"),
                       .group = QStringLiteral("付款方式"),
                       .spread = QStringLiteral("自动分配付款单"),
                       .bill = QStringLiteral("为单据付款"),
                       .billName = "rFk",
                       .billOnEveryShow = true,
                       .hideWhileOpen = true},
                      parent),
      rFk(rBill) {}

// The dialog is created without a parent, so no other window deletes it and the pointer stays
// valid for the next opening.
void TF_WlzwGhs_FK1::openMoneyDialog() {
    if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
    ShowModal(F_WlzwGhs_FuKuan);
}

TF_WlzwGhs_Fukuan_Chae::TF_WlzwGhs_Fukuan_Chae(QWidget* parent)
    : SpreadDifferenceDialog({.objectName = "F_WlzwGhs_Fukuan_Chae",
                              .writeOffName = "rHx",
                              .writeOff = QStringLiteral("对我方欠款进行核销"),
                              .owing = QStringLiteral("我方欠款"),
                              .firstLine = QStringLiteral("付款金额小于我方欠款金额，"),
                              .secondLine = QStringLiteral("请在下面选项中对差额的处理作出选择：")},
                             parent),
      rHx(rWriteOff) {}

TF_Wlzwghs_Fukuan_Chae2::TF_Wlzwghs_Fukuan_Chae2(QWidget* parent)
    : OneBillDifferenceDialog({.objectName = "F_Wlzwghs_Fukuan_Chae2",
                               .prepayment = QStringLiteral("从我方预付款中扣除"),
                               .firstLine = QStringLiteral("付款金额小于该单据欠款金额，")},
                              parent) {}

// The supplier is handed over as the address of currentSupplierCode, not as its value: this dialog
// is kept between payments and must be able to see a supplier chosen later.
TF_WlzwGhs_FuKuan::TF_WlzwGhs_FuKuan(QWidget* parent)
    : MoneyDialog(
          {.side = &SupplierSide,
           .partnerCode = &currentSupplierCode,
           .objectName = "F_WlzwGhs_FuKuan",
           .title = QStringLiteral("付款单(供货商)"),
           .nameLabel = "ghsname",
           .partnerCaption = QStringLiteral("供货商名称："),
           .word = QStringLiteral("付款"),
           .gridCaption =
               QStringLiteral("将会自动补齐差额的单据(说明：此处只对采购单进行差额处理)"),
           .query = QStringLiteral("Q_GhsQk"),
           .callerTag = QStringLiteral("fk"),
           .userFilter = QStringLiteral("where u_cg<>0 and u_name<>'' and u_name is not null"),
           .noMethodWhenNoneChosen = false,
           .spreadBefore = {QStringLiteral("对我方欠款"), QStringLiteral("我方欠款")},
           .spreadAfter = {QStringLiteral("元进行核销"), QStringLiteral("元")},
           .voucher = &PaymentVoucherVariables},
          parent),
      ghsname(partnerName) {}

// Creates the dialog on the first call only; later calls return the same object.
OneBillDifferenceDialog* TF_WlzwGhs_FuKuan::oneBillDialog() {
    if (!F_Wlzwghs_Fukuan_Chae2) F_Wlzwghs_Fukuan_Chae2 = new TF_Wlzwghs_Fukuan_Chae2();
    return F_Wlzwghs_Fukuan_Chae2;
}

SpreadDifferenceDialog* TF_WlzwGhs_FuKuan::spreadDialog() {
    if (!F_WlzwGhs_Fukuan_Chae) F_WlzwGhs_Fukuan_Chae = new TF_WlzwGhs_Fukuan_Chae();
    return F_WlzwGhs_Fukuan_Chae;
}

}  // namespace jxc
