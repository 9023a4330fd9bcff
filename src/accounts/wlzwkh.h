#pragma once
// The customer account window "往来账务(客户)": the frame with its customer picker and date
// menu, and the tab "客户所有单据" with its actions (collect, view, delete, whole-bill
// return, filter, export, print); and the delete dialog "删除原因".
#include <functional>

#include "basewindow.h"
#include "bill_host.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTextEdit;

namespace jxc {

class DataGrid;
class Report;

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
    // The list's menu of the right mouse button.
    QMenu* barPopupMenu1;
    // "按类型排序" and "按日期排序" (selected at start).
    QRadioButton *rSortType, *rSortDate;
    // The customer picker of the tab (hidden at rest) over Q_Khxx.
    QFrame* RzPanel_Kh;
    QCheckBox *chkKhAll, *chkKhCurr;
    DataGrid* khGrid;

    void btnSearch1Click();
    void btn_FuKuanClick();
    void btn_ChaKanClick();
    void btn_DeleClick();
    void btn_ZdthClick();
    void btn_PrinClick();
    void filter(const QString& field, const QString& text, bool nonZero);
    void setDjDetailList();
    // The list sorted as the radio buttons say: by date descending or by kind.
    void sortList();

    // The customer picker: shown filtered on the typed text (refilter) or as it was.
    void showKhPicker(bool refilter);
    void btnOK2Click();     // "确定(F5)": the customer chosen, the tab queried
    void btnModi2Click();   // "修改(F9)": the customer's edit window
    void chkKhAllClick();   // "查询全部客户"
    void chkKhCurrClick();  // "查询当前列表中的客户"

    // The voucher of the collection on that list row: the collection's money (kf_je when
    // it is not 0, else the amount the list shows).
    Report collectionVoucher(int row) const;

    // The hand-over of a whole sale to the customer return window: prepares the return
    // and shows that window unless it is on screen already (it opened this window);
    // false when refused (the message shown).
    static inline std::function<bool(const QString& saleNo)> wholeReturnDoor;
    // The print preview of a posted sale (exchange sales in their own form) or customer
    // return, by number.
    static inline std::function<void(const QString& billNo, QWidget* parent)> billPrintDoor;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildKhPicker();
};

// Opens the customer account window from a bill window on the bill's customer (callerTag
// "spxs1", callerParam the customer text, openMode the opener's mode), clearing the three
// afterwards.
void ShowCustomerAccounts(const PartnerAccountCall& call);

extern TF_WlzwKh* F_WlzwKh;
extern TF_Wlzwkh_Dele* F_Wlzwkh_Dele;

}  // namespace jxc
