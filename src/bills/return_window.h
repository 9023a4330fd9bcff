#pragma once
// What the purchase return window and the customer return window share: one design with
// two configurations. A return is entered freely or prepared from a posted bill (whole
// or one line) by a hand-over; the window keeps that source bill in its own state,
// forgets it when the last line goes and hands it to the posting, which marks it. While
// the return holds lines its partner and warehouse are fixed (also across a set-up), a
// whole-bill return is refused, and the return value is read again from the stored lines
// on every change and activation. The second tab "退货查询" holds the kind's query tab.

#include <QString>

#include "bill_window.h"
#include "return_logic.h"

namespace jxc {

// What both return windows configure alike: the line columns (price, quantity, amount of
// the kind's lines), the commands a return has and has not, its numbering, the lines held
// under its number, the date-change message and the save question.
void ReturnWindowFields(BillWindowConfig* c, const BillKindSpec& kind);

class ReturnWindow : public BillWindow {
    Q_OBJECT
public:
    // Hands the posted bill (whole with lineId 0, else that line) over into this window
    // (HandOverBillToReturn): into the return on screen while the window is shown, else
    // under a fresh number, which the next showing keeps. False (message shown, nothing
    // written) when refused.
    bool prepareFrom(const QString& sourceNo, qint64 lineId);
    // The bill the return on screen was prepared from; empty for a free return.
    QString sourceBillNo() const { return sourceBillNo_; }

    // "整单退货": the kind's refusal (wholeBillRefusal), else, while the kind's bill query
    // that opened this window is shown, "“...”已经打开，请先关闭“...”窗口再选择退货单据！"
    // with nothing opened, else the kind's bill query picks the bill (openBillQuery).
    void wholeBillReturn();

    // Places the query tab as the second tab "退货查询".
    void setQueryTab(QWidget* tab);
    QWidget* queryPage() const { return queryPage_; }

protected:
    ReturnWindow(BillWindowConfig config, const ReturnSourceKind& kind, QWidget* parent);

    // Why a whole-bill return cannot start, empty when it can. By default only a return
    // holding lines is refused ("请先保存本次的退货单据！").
    virtual QString wholeBillRefusal() const;
    // Opens the kind's bill query for a whole-bill return.
    virtual void openBillQuery() = 0;
    // Whether the kind's bill query is shown (it opened this window); by default never.
    virtual bool billQueryShown() const { return false; }

    void billStarted() override;
    void linesUpdated() override;
    void Activate() override;

private:
    const ReturnSourceKind& kind_;
    QString sourceBillNo_;
    // The return whose lines are held: its number, partner and warehouse.
    QString heldNo_, heldPartnerSn_, heldPartnerName_, heldCkSn_;
    QWidget* queryPage_ = nullptr;
};

}  // namespace jxc
