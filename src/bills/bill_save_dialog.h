#pragma once
// The common part of the save dialogs of purchasing and sales: the save dialog "保存提示"
// (approved or pending) and the difference dialog "差额处理" (how a difference is
// settled). Each bill kind derives its own dialogs: the difference dialog's captions and
// extra rows, and when the save dialog asks for the difference.

#include "basewindow.h"

class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace jxc {

// "差额处理": the group "差额处理选项" with the bill's situation (which amount falls short
// of which), the three choices, arrears checked, and the buttons "确定(F5)" and
// "取消(Esc)".
class BillDifferenceDialog : public BaseWindow {
    Q_OBJECT
public:
    // "确定(F5)": dialogResult := "yfk", "yh" or "qk" for the checked choice; closes.
    void btnOKClick();
    // "取消(Esc)": dialogResult cleared; closes.
    void btnCancelClick();

    QRadioButton* rYfk;
    QRadioButton* rYh;
    QRadioButton* rQk;

protected:
    // Builds the group with the situation and the choices' first captions; the derived
    // dialog may add rows to options() and then calls addButtons().
    BillDifferenceDialog(const QString& objectName, const QString& situation,
                         const QString& yfkText, const QString& yhText, const QString& qkText,
                         QWidget* parent);
    // The situation line above the choices ("lblSituation").
    void setSituation(const QString& text);
    QVBoxLayout* options() const { return options_; }
    void addButtons();
    // Whether the prepayment choice counts when checked.
    virtual bool prepaymentOffered() const { return true; }
    // After the kind's set-up: the focus on the checked choice, where the arrow keys
    // move the choice.
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    QWidget* group_;
    QLabel* situation_;
    QVBoxLayout* options_;
};

// "保存提示": the notes, the group "设置单据状态" with "已审核状态" and "未审核状态", and
// the buttons "确定(F5)" and "取消(Esc)". The derived dialog asks how a difference is
// settled, as its bill kind does. The dialog opens with the focus on the state chosen,
// so that the arrow keys change it and Enter confirms it.
class BillSaveDialog : public BaseWindow {
    Q_OBJECT
public:
    // Shows the dialog for a bill of that amount (payable / receivable) and amount settled
    // (paid / received); returns saveChoice: 1 approved, 0 pending, 2 not confirmed.
    int ask(double billAmount, double settledAmount);
    // "确定(F5)": the kind's difference question (askDifference), then the confirmation
    // of the state chosen; saveChoice 1 approved, 0 pending, 2 not confirmed; closes.
    void btnOKClick();
    // "取消(Esc)": saveChoice 2; closes.
    void btnCancelClick();

    QRadioButton* rChk;
    QRadioButton* rNoChk;
    // The bill's amount and amount settled, set by ask().
    double amount = 0;
    double settled = 0;

protected:
    // What the dialog offers when it opens: "已审核状态" every time, or the state chosen
    // the last time ("已审核状态" the first time).
    enum class Opening { Approved, LastChoice };
    // approvedQuestion and pendingQuestion confirm the state chosen.
    BillSaveDialog(const QString& objectName, const QString& approvedQuestion,
                   const QString& pendingQuestion, QWidget* parent,
                   Opening opening = Opening::Approved);
    // Asks how the difference between amount and settled is settled when the kind asks
    // it for that state; dialogResult is empty before. Runs before the confirmation.
    virtual void askDifference(bool approved) = 0;
    void Activate() override;
    void done(int r) override;

private:
    const QString approvedQuestion_;
    const QString pendingQuestion_;
    const Opening opening_;
    // Set by btnOKClick: the choice it made stands when the dialog closes.
    bool confirmed_ = false;
};

}  // namespace jxc
