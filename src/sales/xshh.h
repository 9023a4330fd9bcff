#pragma once
// The exchange sale window "换货销售": goods a customer brings back and goods he takes
// instead are entered on one "XS" bill (taken back: "退回商品(F2)", negative lines;
// given out: "换出商品(F9)", ordinary sales lines); its receivable is the net amount and
// may be negative (money paid back). Saving asks how a difference is settled, then one
// question, and posts the exchange as a sale (PostExchange). No pending bills, no query
// tab: exchanges are looked up and deleted as sales. Its flow is the shared bill
// window's; this file configures it and makes it the exchange line dialogs' host.

#include "bill_host.h"
#include "settling_sale_window.h"
#include "xshh_lines.h"
#include "xshh_logic.h"

class QFrame;

namespace jxc {

// The exchange window's registered host and doors: the taken-back picker TF_Xshh_Add
// ("退回商品(F2)"), the given-out picker TF_Xshh_Add2 ("换出商品(F9)"), the line edit by
// the sign of the line's quantity (TF_Xshh_Modi or TF_Spxs_Modi, lineEditMode "xshh")
// and the customer card TF_Cgth_Ghs.
struct ExchangeDoors : BillKindParts<ExchangeDoors> {};

class TF_Xshh : public SettlingSaleWindow, public ExchangeBillHost {
    Q_OBJECT
public:
    explicit TF_Xshh(QWidget* parent = nullptr);
    ~TF_Xshh() override;

    // BillHost and ExchangeBillHost.
    QString billNo() const override { return BillWindow::billNo(); }
    QString warehouseKey() const override { return BillWindow::warehouseKey(); }
    QString warehouseName() const override;
    void linesChanged() override { BillWindow::linesChanged(); }
    void focusHandler() override { BillWindow::focusHandler(); }

    // Posts the exchange on screen (PostExchange) with the choice and reminder date of
    // the difference dialog of this save.
    void saveCheckedValue() override;
    // An exchange is never kept pending.
    void saveNoCheckedValue() override;
    // The exchange as the window shows it (no settlement choice).
    SalesBill exchange() const { return sale(); }

    // The "?" note panel.
    void showNote();
    QFrame* notePanel() const { return notePanel_; }

protected:
    // The posting's own check (ExchangePostRefusal).
    QString postRefusal() const override;
    void billStarted() override;
    // Esc closes the note panel while it is shown, not the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* notePanel_;
};

extern TF_Xshh* F_Xshh;
TF_Xshh* EnsureXshh();

// Sets the exchange window's doors (pickers, line edit, customer card).
void RegisterXshhDialogs();

// The exchange's report: the bill's variables with the receivable in figures and in
// capitals, and the lines of linesSql grouped into goods taken back ("入库商品") and
// given out ("出库商品").
Report ExchangeBillReport(const BillHeader& bill, const QString& linesSql);

}  // namespace jxc
