#pragma once
// The customer account window "往来账务(客户)": the frame with its customer picker and date
// menu, and the tab "客户所有单据" with its actions (collect, view, delete, whole-bill
// return, filter, export, print); and the delete dialog "删除原因".
#include <functional>

#include "basewindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace jxc {

class DataGrid;

class TF_Wlzwkh_Dele : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Wlzwkh_Dele(QWidget* parent = nullptr);
    QLabel *lTitle, *ldjh, *lghs, *lyfje, *lsfje, *lsm;
    QTextEdit* tnote;
    void btnOKClick();

protected:
    void Activate() override;
};

class TF_WlzwKh : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwKh(QWidget* parent = nullptr);
    QDateEdit *tdate1, *tdate2;
    QLineEdit* tKhName1;
    QLabel* khmsg;
    DataGrid *grid, *goodsGrid, *moneyGrid;
    void btnSearch1Click();
    void btn_FuKuanClick();
    void btn_ChaKanClick();
    void btn_DeleClick();
    void btn_ZdthClick();
    void btn_PrinClick();
    void filter(const QString& field, const QString& text, bool nonZero);
    void setDjDetailList();

    // The hand-over of a whole sale to the customer return window, connected when that
    // window exists: it gets the sale's number and prepares and shows the return.
    static inline std::function<void(const QString& saleNo)> wholeReturnDoor;

protected:
    void Activate() override;
};

extern TF_WlzwKh* F_WlzwKh;
extern TF_Wlzwkh_Dele* F_Wlzwkh_Dele;

}  // namespace jxc
