#pragma once
// The supplier account window "往来账务(供货商)": the frame with its supplier box and date
// menu, the tab "供货商所有单据" with its actions (pay, view, delete, whole-bill
// return, filter, export, print), the tabs of supply, goods sales, account, payments and
// events (wlzwghs_tabs.cpp); and its delete dialog "删除原因".
#include <QDate>
#include <QMap>
#include <QString>
#include <functional>

#include "basewindow.h"
#include "goods_keyword_dialog.h"
#include "report.h"
#include "taken_box.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace jxc {

class DataGrid;
class PartnerListPanel;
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
    QTabWidget* cxPage;
    QDateEdit *tdate1, *tdate2;
    QLineEdit* tGhsName;
    QLabel* ghsmsg;
    QRadioButton *rDate, *rType;
    DataGrid *grid, *goodsGrid, *moneyGrid;
    void btnSearch2Click();
    void btn_FuKuanClick();
    void btn_ChaKanClick();
    void btn_DeleClick();
    // "删除付款单" of the money pane (its button and its menu): the payment on the pane's
    // row deleted as "删除单据" deletes, the bill kept in front.
    QPushButton* btn_DeleFk;
    void btn_DeleFkClick();
    void btn_ZdthClick();
    void btn_PrinClick();
    void filter(const QString& field, const QString& text, bool nonZero);
    void setDjDetailList();
    // The print row of the list's current row.
    SupplierPrintRow printRow(int row) const;
    // Previews the document of a print row: receipt, return or payment voucher.
    void previewDocument(const SupplierPrintRow& row);

    // Tab 2 "供货商供货情况": summary per goods item or movement list.
    QDateEdit *tdate11, *tdate12;
    QLineEdit* tghsname1;
    QRadioButton *rLs2, *rHz2;
    DataGrid *grid2Hz, *grid2Ls;
    void btnSearch11Click();
    void btn_Search1Click();
    // Tab 3 "供货商商品销售情况": sales of the goods whose main supplier it is.
    QDateEdit *tdate31, *tdate32;
    QLineEdit* tGhsName3;
    QRadioButton *rLs3, *rHz3;
    DataGrid *grid3Hz, *grid3Ls;
    QString goodsKeyword;
    void btnSearch3Click();
    void btn_Search3Click();
    // Tab 4 "供货商账务": the account per supplier, with the jumps to tabs 1 and 5.
    QDateEdit *tdate43, *tdate44;
    QLineEdit* tGhsName42;
    QCheckBox* cbQk;
    DataGrid* grid4;
    void btnSearch4Click();
    void btn_XsmxClick();
    void btn_ThmxClick();
    void btn_HkmxClick();
    // Tab 5 "我方付款明细" and tab 6 "供货商事件跟踪".
    QDateEdit *tdate41, *tdate42;
    QLineEdit* tGhsName4;
    DataGrid* grid5;
    QDateEdit *tdate61, *tdate62;
    QLineEdit* tGhsName6;
    DataGrid* grid6;
    QString keepHkmx;
    // The supplier list of tab 1 ("RzPanel_Ghs") with its two words for every supplier, and
    // the list tabs 2 to 6 share ("RzPanel_Ghs1"); each filtered by the box typed in.
    QFrame *RzPanel_Ghs, *RzPanel_Ghs1;
    DataGrid *ghsGrid, *ghsGrid1;
    QCheckBox *chkGhsAll, *chkGhsCurr;
    // "确定(F5)" of each list with the row taken.
    void btnGhsOKClick(int row);
    void btnGhsOK1Click(int row);
    void btnCx4Click();
    void btnCx6Click();
    // "查看单据" of tab 5 (journal rows) and tab 6 (event rows).
    void chaKan5();
    void chaKan6();
    // The entry steps of the tab now active (index 0 to 5).
    void cxPageChange(int index);
    // F2: the query of the active tab.
    void searchActiveTab();

    // Shown from a purchase window's "我方付款明细(&Z)" (callerTag "cgjh5"): the payments tab
    // with the supplier text, the globals cleared and the supplier list reopened afterwards.
    static void openPaymentsFromBillWindow(const QString& supplierText);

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTabs();
    void buildSupplierLists();
    PartnerListPanel *ghsList_ = nullptr, *ghsList1_ = nullptr;
    bool datesSet2_ = false, datesSet5_ = false, datesSet6_ = false;
    // What each list was last queried with: tab 1 and tabs 2 to 6, by tab index; recorded by
    // keepQueried once the list's query ran.
    ReportHeading queried_[6];
    void keepQueried(int tab, const QDate& from, const QDate& to, const QString& supplier);
    // The supplier boxes of the six tabs as boxes with a list: a supplier taken from a list
    // (or handed over by the opener) is queried by its code while its box shows its name; a
    // typed text is the tab's "contains" match.
    TakenBox ghsBoxes_[6];
    TakenBox& ghsBox(QLineEdit* box);
    QString ghsCode(QLineEdit* box);
    // The box shows what another box shows: the same supplier taken, or the same text.
    void copyGhsBox(QLineEdit* from, QLineEdit* to);
    // Tabs 5 and 6 narrow their loaded rows to the supplier their box shows: taken, by its
    // code; typed, by name or short code.
    void narrowToBox(DataGrid* grid, QLineEdit* box);
};

// "供货商供货情况高级查询": the goods text for the supply and goods-sales tabs.
class TF_WlzwGhs_GhsGh : public GoodsKeywordDialog {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_GhsGh(QWidget* parent = nullptr);
    QLabel *lDate, *lGhs;
};

extern TF_WlzwGhs* F_WlzwGhs;
extern TF_WlzwGhs_GhsGh* F_WlzwGhs_GhsGh;
extern TF_WlzwGhs_Dele* F_WlzwGhs_Dele;

}  // namespace jxc
