#pragma once
// The customer return window "顾客退货": goods a customer brings back are entered under
// an "XT" number, picked freely from what was sold or handed over from a posted sale
// (whole or one line), with the return value from the stored lines and the refund typed;
// saving posts the return after one question. Its flow is the shared return window's;
// this file configures it for customer returns. Its second tab "退货查询" and the sales
// bill query it opens come through XsthDoors.

#include "return_window.h"
#include "xsth_host.h"
#include "xsth_logic.h"

namespace jxc {

class TF_Xsth : public ReturnWindow {
    Q_OBJECT
public:
    explicit TF_Xsth(QWidget* parent = nullptr);

    // Posts the return on screen (PostCustomerReturn), marking a sale returned as a whole.
    void saveCheckedValue() override;
    // A return is never kept pending.
    void saveNoCheckedValue() override;
    // The return as the window shows it.
    CustomerReturn customerReturn() const;

    // Hands the posted sale (whole with lineId 0, else that line) over into this window
    // (HandOverToCustomerReturn): into the return on screen while the window is shown,
    // else under a fresh number, which the next showing keeps. False (message shown,
    // nothing written) when refused.
    bool prepareFromSale(const QString& saleNo, qint64 lineId);

    // "退货信息查询(&Y)": the query tab with the customer field as its key, queried.
    void queryReturnsOfCustomer();
    // "销售信息查询(&X)": the sales bill query on this customer, handing back into this
    // return.
    void querySalesOfCustomer();

protected:
    // "请选择客户！", "请选择经办人！", "请选择仓库！", "单据中没有发生业务，不能保存！".
    QString saveRefusal(const BillEntry& entry) const override;
    // The posting's own check (CustomerReturnRefusal).
    QString postRefusal() const override;
    // "请添加仓库信息！", "请先保存本次的退货单据！", "请选择客户！".
    QString wholeBillRefusal() const override;
    void openBillQuery() override;
    // The sales bill query is shown (through its door).
    bool billQueryShown() const override;
    void billStarted() override;
    // The showing takes the sales window's hand-over (its callerTag "spxs"); the set-up
    // after a save does not.
    void Activate() override;
    // F7 runs "整单退货(F7)".
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool showingHandOver_ = false;  // the set-up of a showing that has the hand-over

    // Says that the sales bill query is not part of the program yet; false then.
    bool billQueryAvailable();
};

extern TF_Xsth* F_Xsth;
TF_Xsth* EnsureXsth();

// Sets the return window's doors to its picker TF_Xsth_Add, its line edit TF_Spxs_Modi
// (mode "xsth") and the partner card TF_Cgth_Ghs, its doors to the sales bill query and
// the return query tab, and the query's doors back into this window.
void RegisterXsthDialogs();

// Previews the posted return as "顾客退货单" (the query tab's "查看单据").
void PreviewPostedCustomerReturn(const QString& billNo);

// The return's report "顾客退货单" with the bill's variables and the lines of linesSql.
Report CustomerReturnReport(const BillHeader& bill, const QString& linesSql);

}  // namespace jxc
