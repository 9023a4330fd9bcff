#pragma once
// The fixed-asset window "财务报表管理--固定资产": the total, the opening amount and the
// movements of a period, with the increase, decrease and opening dialogs.

#include "basewindow.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace jxc {

class AmountBox;
class DataGrid;

// "资产增加" (TF_Gdzc_Zj) and "减少资产" (TF_Gdzc_Js).
class TF_Gdzc_Move : public BaseWindow {
    Q_OBJECT
public:
    TF_Gdzc_Move(bool increase, QWidget* parent = nullptr);
    AmountBox* tje;
    QComboBox* comUser;
    QLineEdit* tnote;

protected:
    void Activate() override;

private:
    void btnAddClick();
    bool increase_;
};

class TF_Gdzc_Zj : public TF_Gdzc_Move {
    Q_OBJECT
public:
    explicit TF_Gdzc_Zj(QWidget* parent = nullptr) : TF_Gdzc_Move(true, parent) {}
};

class TF_Gdzc_Js : public TF_Gdzc_Move {
    Q_OBJECT
public:
    explicit TF_Gdzc_Js(QWidget* parent = nullptr) : TF_Gdzc_Move(false, parent) {}
};

// "固定资产期初建账".
class TF_Gdzc_Qc : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Gdzc_Qc(QWidget* parent = nullptr);
    AmountBox* tje;

protected:
    void Activate() override;

private:
    void btnAddClick();
};

class TF_Gdzc : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Gdzc(QWidget* parent = nullptr);
    DataGrid* grid() const { return grid_; }
    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QLabel* lZe;  // "固定资产总额：…元"
    QLabel* lQc;  // "期初金额：…元"

    void query();  // F2

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshLabels();
    void openDialog(BaseWindow* dialog);
    void btnQcClick();
    void print();

    DataGrid* grid_;
    QString kind_;  // the kind filter, empty for all
    // The print's heading: the period the list was queried over.
    ReportHeading listHeading_;
};

extern TF_Gdzc* F_Gdzc;
extern TF_Gdzc_Zj* F_Gdzc_Zj;
extern TF_Gdzc_Js* F_Gdzc_Js;
extern TF_Gdzc_Qc* F_Gdzc_Qc;

}  // namespace jxc
