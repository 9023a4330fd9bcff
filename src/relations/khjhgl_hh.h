#pragma once
// The give-back of lent goods "新增还货" for one lend row (lendId, set by the opener):
// its "HH" number following the date, handler, note and the quantity given back.

#include "basewindow.h"
#include "relations_widgets.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace jxc {

class TF_Khjhgl_Hh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Hh(QWidget* parent = nullptr);

    qint64 lendId = 0;  // the lend row given back

    // "确定(F5)": true when the give-back was saved (the window then closes).
    bool btnOkClick();

protected:
    void Activate() override;

private:
    void dateChanged();

    QString billNo_;
    QLabel* number_;
    QLabel* customer_;
    QLabel* warehouse_;
    QDateEdit* dateHh_;
    QComboBox* comUser_;
    QLineEdit* tnote_;
    QLineEdit* tsl_;
    LendRowView row_;
};

extern TF_Khjhgl_Hh* F_Khjhgl_Hh;

}  // namespace jxc
