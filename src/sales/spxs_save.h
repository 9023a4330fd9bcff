#pragma once
// The two small dialogs that decide how a sale is saved: the save dialog "保存提示"
// (approved or pending) and the difference dialog "差额处理" (how a difference between
// receivable and received is settled, with the collection reminder date). Both are
// created on first use and kept for the run.

#include "bill_save_dialog.h"

class QDateEdit;
class QLabel;

namespace jxc {

class TF_Spxs_Save_Cecl : public BillDifferenceDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Save_Cecl(QWidget* parent = nullptr);

    // Prepares the situation and the captions for the difference d = receivable -
    // received and checks the third choice. d > 0 (underpayment): prepayment, discount
    // ("该单据" + discountWho + "优惠") and arrears with the date box; d < 0
    // (overpayment): credit and gain only, with -d, the date box hidden.
    void prepare(double d, const QString& discountWho = QStringLiteral("对用户"));
    // Shows the first choice, the date label and the date box again after a showing.
    void restoreLayout();
    // The date box as "yyyy-mm-dd".
    QString dateText() const;

    QLabel* lblDate;
    QDateEdit* dateHk;

protected:
    void Activate() override;
    // The prepayment choice is hidden for an overpayment.
    bool prepaymentOffered() const override;

private:
    void updateDateBox();
};

// The bill's receivable (lysje) is amount, its received amount (tssje) settled (set by
// ask()). It opens on "已审核状态" every time.
class TF_Spxs_Save : public BillSaveDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Save(QWidget* parent = nullptr);

protected:
    // With "已审核状态" and a difference: the difference dialog. The difference dialog's
    // date goes into collectionReminderDate in every case.
    void askDifference(bool approved) override;
};

extern TF_Spxs_Save* F_Spxs_Save;
extern TF_Spxs_Save_Cecl* F_Spxs_Save_Cecl;
TF_Spxs_Save* EnsureSpxsSave();
TF_Spxs_Save_Cecl* EnsureSpxsSaveCecl();

// The difference dialog for a sales difference d = receivable - received (d != 0):
// captions prepared by the sign of d, the third choice checked, shown modally, its
// layout restored afterwards. Returns "yfk", "yh" or "qk", or the empty text when it was
// cancelled; the date box's text goes into *reminderDate when given. With d = 0 nothing
// is shown and the empty text is returned. discountWho names whom the discount favours in
// the second choice ("该单据" + discountWho + "优惠...").
QString AskSalesDifference(double d, QString* reminderDate,
                           const QString& discountWho = QStringLiteral("对用户"));

}  // namespace jxc
