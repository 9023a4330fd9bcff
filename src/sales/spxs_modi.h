#pragma once
// The sales line edit "商品信息": changes one sales line by lineEditMode:
//   "spxs"      the sale being entered, line id in currentBillNo
//   "xshh"      a given-out line of the exchange being entered, line id in currentBillNo
//   "5"         the current line of the selected pending sales bill
//   "spxs_add"  a scratch row of the sales picker (scratchLineId)
//   "xshhadd2"  a scratch row of the exchange picker of the goods given out
//   "xsth_add"  a scratch row of the customer return picker: no discount
//   "xsth"      a line of the customer return being entered, line id in currentBillNo;
//               price and quantity change, the line's discount factor stays

#include "line_edit_dialog.h"
#include "spxs_sele.h"

namespace jxc {

class TF_Spxs_Modi : public LineEditDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Modi(QWidget* parent = nullptr);
    void confirm() override;

    QLineEdit* factorBox() const { return entry_.factorBox(); }
    QString totalText() const;

protected:
    void Activate() override;

private:
    QString mode_;
    double returnFactor_ = 1;  // the edited customer return line's factor
    SalesEntryFields entry_;
};

extern TF_Spxs_Modi* F_Spxs_Modi;
TF_Spxs_Modi* EnsureSpxsModi();

}  // namespace jxc
