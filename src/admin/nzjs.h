#pragma once
// "年终结算" (TF_Nzjs): the settlement of a calendar year and the list of settled years
// with its export.

#include "basewindow.h"

class QLabel;
class QProgressBar;
class QSpinBox;

namespace jxc {

class DataGrid;

class TF_Nzjs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Nzjs(QWidget* parent = nullptr);
    QSpinBox* seYear;
    QLabel* lPeriod;
    DataGrid* cxGrid1;
    QProgressBar* pbProgress;  // shown while the settlement runs
    void btnOKClick();
    void btnExportClick();

protected:
    void Activate() override;
    void done(int r) override;

private:
    void reopen();
};

extern TF_Nzjs* F_Nzjs;

}  // namespace jxc
