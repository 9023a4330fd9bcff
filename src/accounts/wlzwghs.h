#pragma once
// The supplier account window "往来账务(供货商)": the frame with its supplier box and date
// menu, and the tab "供货商所有单据" with its actions (pay, view, delete, whole-bill
// return, filter, export, print); and its delete dialog "删除原因".
#include <QMap>
#include <functional>

#include "basewindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace jxc {

class DataGrid;
struct SupplierPrintRow;

class TF_WlzwGhs_Dele : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_Dele(QWidget* parent = nullptr);
    QLabel *lTitle, *ldjh, *lghs, *lyfje, *lsfje, *lsm;
    QTextEdit* tnote;
    void btnOKClick();

protected:
    void Activate() override;
};

class TF_WlzwGhs : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_WlzwGhs(QWidget* parent = nullptr);
    QDateEdit *tdate1, *tdate2;
    QLineEdit* tGhsName;
    QLabel* ghsmsg;
    QRadioButton *rDate, *rType;
    DataGrid *grid, *goodsGrid, *moneyGrid;
    void btnSearch2Click();
    void btn_FuKuanClick();
    void btn_ChaKanClick();
    void btn_DeleClick();
    void btn_ZdthClick();
    void btn_PrinClick();
    void filter(const QString& field, const QString& text, bool nonZero);
    void setDjDetailList();
    // The print row of the list's current row.
    SupplierPrintRow printRow(int row) const;

    // Shown from a purchase window's "供货商往来帐务(&W)": the supplier's documents of this
    // month (callerTag "cgjh1" with the supplier text; openMode "cgth" from the return
    // window), the globals cleared and the supplier list reopened afterwards.
    static void openFromBillWindow(const QString& supplierText, bool fromReturnWindow);

    // The hand-over of a whole receipt to the purchase return window, connected where
    // that window exists: it gets the receipt's number and whether the return window is
    // already open (opened from it), prepares the return and shows the window when it is
    // not open; false when refused (the window has said why).
    static inline std::function<bool(const QString& receiptNo, bool returnWindowOpen)>
        wholeReturnDoor;
    // The preview of a receipt ("CJ") or return ("CT") with its print variables,
    // connected where the purchase prints exist.
    static inline std::function<void(const QString& number, const QMap<QString, QString>& vars,
                                     QWidget* parent)>
        billPreviewDoor;

protected:
    void Activate() override;
};

extern TF_WlzwGhs* F_WlzwGhs;
extern TF_WlzwGhs_Dele* F_WlzwGhs_Dele;

}  // namespace jxc
