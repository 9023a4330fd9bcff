#pragma once
// The sales window "商品销售" / "商品销售订单": a sale or sales order is entered line by
// line under its "XS" number, saved approved (posted) or pending, parked and printed;
// the second tab lists the pending sales bills. The window is the sales dialogs' bill
// host. Its flow is the shared bill window's; this file configures it for sales.

#include "bill_window.h"
#include "spxs_host.h"
#include "spxs_logic.h"

namespace jxc {

class TF_Spxs : public BillWindow {
    Q_OBJECT
public:
    explicit TF_Spxs(QWidget* parent = nullptr);

    // Posts the approved sale on screen (PostSale), the settlement choice and the
    // collection reminder date counting only when the received amount differs from the
    // receivable.
    void saveCheckedValue() override;
    // Keeps the bill on screen pending (SavePendingSale).
    void saveNoCheckedValue() override;
    // The sale as the window shows it.
    SalesBill sale() const;
    // "从采购进货单导入商品(&Z)": the copy of a purchase receipt onto the sale on screen
    // (TF_Spxs_Cgd_Import); the lines and amounts are read again only when lines were
    // copied. Returns the lines copied.
    int copyReceipt();

    // The base's partner chooser under the sales window's names.
    void openCustomerChooser() { openPartnerChooser(); }
    bool customerChooserOpen() const { return partnerChooserOpen(); }
    DataGrid* customerGrid() const { return partnerGrid(); }
    DataGrid* recentCustomerGrid() const { return recentPartnerGrid(); }

protected:
    // The posting's own check of the sale on screen (SalePostRefusal).
    QString postRefusal() const override;
};

// The customer side the customer bill windows (sales, returns, exchanges, transfer sales) share:
// the customer chooser, the field names and captions of number, customer and amounts, and the
// customer's account strip. Warehouse and date captions are each window's own.
void CustomerBillFields(BillWindowConfig* c);
// "销售信息查询(&X)" and "退货信息查询(&Y)" of a customer bill window's detail menu: the
// customer's sales in the sales bill query and the customer's returns in the return
// window, opened on the bill's customer (callerTag "spxs"); the customer list is read
// again afterwards.
void WireCustomerQueries(BillWindow* w);
// The sales bill's numbering and working-line statements the windows of "XS" bills share
// (sales, exchanges, transfer sales): "XS" numbers over jxc_lsxsd, lines kept under
// their number, the receivable and the line counts, deleting lines, renumbering, the
// sale price mode. The message of a failed date change is each window's own.
void SalesBillNumbering(BillWindowConfig* c);
// The line grid of a sales bill: price, discount, discounted price, quantity, amount.
QList<GridColumn> SalesBillLineColumns();

extern TF_Spxs* F_Spxs;
TF_Spxs* EnsureSpxs();

}  // namespace jxc
