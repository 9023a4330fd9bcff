#pragma once
// The correction of an average cost by hand: TF_Spjjxg lists the stock rows, its dialog
// TF_Spjjxg_Modi changes the current row's average, and TF_Kccx_Jj does the same for the
// row the stock query hands over.

#include "basewindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace jxc {

class DataGrid;

// The dialog of both: goods code, name, warehouse, present average and the new average
// (at most 8 characters, two decimals; negative values are refused).
class AverageCostDialog : public BaseWindow {
    Q_OBJECT
public:
    AverageCostDialog(const char* objectName, const QString& groupTitle, bool withNote,
                      QWidget* parent = nullptr);
    void setRow(const QString& goods, const QString& name, const QString& warehouseKey,
                const QString& warehouseName, double average);
    void confirm();

protected:
    QLabel* gsn_ = nullptr;
    QLabel* gname_ = nullptr;
    QLabel* gkc_ = nullptr;
    QLabel* gbz_ = nullptr;
    QLineEdit* txjj_ = nullptr;
    QString warehouseKey_;
};

// Opened from the stock query, which fills it before showing it.
class TF_Kccx_Jj : public AverageCostDialog {
    Q_OBJECT
public:
    explicit TF_Kccx_Jj(QWidget* parent = nullptr);
};

// Opened from the list: shows the list's current row at each activation.
class TF_Spjjxg_Modi : public AverageCostDialog {
    Q_OBJECT
public:
    explicit TF_Spjjxg_Modi(QWidget* parent = nullptr);

protected:
    void Activate() override;
};

class TF_Spjjxg : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spjjxg(QWidget* parent = nullptr);
    void runQuery();
    // "打印": the listed rows, numbered, with the operator.
    void print();
    DataGrid* grid() const { return grid_; }

protected:
    void Activate() override;

private:
    QLineEdit* tName_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QCheckBox* chkZero_ = nullptr;
    DataGrid* grid_ = nullptr;
    bool initialising_ = false;
};

extern TF_Kccx_Jj* F_Kccx_Jj;
extern TF_Spjjxg_Modi* F_Spjjxg_Modi;
extern TF_Spjjxg* F_Spjjxg;

}  // namespace jxc
