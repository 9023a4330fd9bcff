#pragma once
// The approval dialog "单据审核确认" of a pending bill: shows the bill selected in a
// pending tab, lets the settled amount and the note be changed, and on "审核通过(F5)"
// settles a difference and approves the bill. What differs between bill kinds (texts,
// the order of the fields, the difference question, the approval routine) comes in a
// PendingCheckConfig.

#include <functional>

#include "basewindow.h"
#include "pending_dialog_logic.h"

class QLabel;
class QLineEdit;

namespace jxc {

class AmountBox;

struct PendingCheckConfig {
    QString objectName;
    const PendingBillKind* kind = nullptr;
    QString partnerCaption;     // "供  货  商：" before the partner's name
    bool partnerFirst = false;  // the partner beside the number, the date below it
    bool cancelFirst = false;   // "取消(Esc)" before "审核通过(F5)"
    // The pending bill selected in the tab; empty when none.
    std::function<QString()> pendingBillNo;
    // Asks how a difference between due and settled is settled: false when the question
    // was cancelled, else the choice ("" when none was asked) and, where it applies, the
    // reminder date.
    std::function<bool(double difference, QString* choice, QString* reminderDate)> settle;
    // Approves in one transaction; false when the bill is no longer pending.
    std::function<bool(const QString& billNo, double settled, const QString& note,
                       const QString& choice, const QString& reminderDate)>
        approve;
    // Runs after an approval (may be empty).
    std::function<void()> approved;
};

class PendingCheckDialog : public BaseWindow {
    Q_OBJECT
public:
    PendingCheckDialog(PendingCheckConfig config, QWidget* parent);

    // The number of the bill the dialog shows; empty when no pending bill was selected.
    QString billNo() const { return billNo_; }
    // "审核通过(F5)": asks how a difference is settled, approves the bill in one
    // transaction and closes; a cancelled difference or an error leaves the dialog open
    // with nothing written.
    void saveCheckedValueTab2();

protected:
    void Activate() override;

private:
    PendingCheckConfig config_;
    QString billNo_;
    QLabel *sn_, *date_, *partner_, *warehouse_, *handler_, *operator_, *due_, *sn2_;
    AmountBox* settled_;
    QLineEdit* note_;
};

}  // namespace jxc
