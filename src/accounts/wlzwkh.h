#pragma once
// The customer account window "往来账务(客户)": the frame with its customer picker and date
// menu, and the tab "客户所有单据" with its actions (collect, view, delete, whole-bill
// return, filter, export, print); and the delete dialog "删除原因".
#include <QDate>
#include <QString>
#include <functional>
#include <tuple>

#include "basewindow.h"
#include "bill_host.h"
#include "goods_keyword_dialog.h"
#include "report.h"
#include "taken_box.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace jxc {

class ChartView;
class DataGrid;
class PartnerListPanel;
namespace account_tabs {
struct PeriodHead;
}
class Report;

// A page of the consumption analysis by customer type or region: its range and list, the
// table view (the groups and the customers of the selected group) and the chart view.
struct KhGroupPage {
    QDateEdit *from, *to;
    QComboBox *list, *content;
    QRadioButton *table, *chart;
    QWidget *tablePanel, *chartPanel;
    DataGrid *groups, *members;
    QLabel* label;
    ChartView* barChart;
    // The period the table's groups were last counted for: their members and the print
    // read it, not the date boxes.
    ReportHeading counted;
};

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
    // "删除收款单" of the money pane (its button and its menu): the collection on the pane's
    // row deleted as "删除单据" deletes, the bill kept in front.
    QPushButton* btn_DeleFk;
    void btn_DeleFkClick();
    void btn_ZdthClick();
    void btn_PrinClick();
    void filter(const QString& field, const QString& text, bool nonZero);
    void setDjDetailList();
    // The list sorted as the radio buttons say: by date descending or by kind.
    void sortList();

    // The customer picker: shown filtered on the typed text (refilter) or as it was.
    void showKhPicker(bool refilter);
    void btnOK2Click();     // "确定(F5)": the customer chosen, the tab queried
    void chkKhAllClick();   // "查询全部客户"
    void chkKhCurrClick();  // "查询当前列表中的客户"

    // The voucher of the collection on that list row: the collection's money (kf_je when
    // it is not 0, else the amount the list shows).
    Report collectionVoucher(int row) const;
    Report collectionVoucher(const DataGrid* list, int row) const;

    QTabWidget* cxPage;
    // Tabs 2 "客户消费情况表" and 3 "客户退货情况表": goods totals with the lines of the
    // selected goods, or the line list; tab 2 also the monthly chart.
    QWidget *cxTab2, *cxTab3;
    QDateEdit *tdate21, *tdate22, *tdate31, *tdate32;
    QLineEdit *tKhName2, *tKhName3;
    QRadioButton *rLs2, *rHz2, *rTjt2, *rLs3, *rHz3;
    QWidget *hzPanel2, *hzPanel3, *chartPanel2;
    DataGrid *grid21, *grid22, *grid23, *grid31, *grid32, *grid33;
    QLabel *gname, *gname3;
    QComboBox* comNr;
    QRadioButton *rCurve, *rBars;
    ChartView* DBChart_Tjh;
    void btnSearch2Click();
    void btnSearch3Click();
    void setGoodsList();
    void setGThList();
    void setChartValue();
    // "高级查询": the goods keyword of the shown grid of tab 2 or 3.
    void btn_Search1Click();
    void btn_Search3Click();
    // The menu of the grids of tabs 2 to 4: the jumps to tabs 1 and 5 and the export.
    QMenu* barPopupMenu2;
    // Tab 4 "客户账务信息": the account per customer, with the jumps to tabs 1 and 5.
    QWidget* cxTab4;
    QDateEdit *tdate41, *tdate42;
    QLineEdit* tKhName4;
    QCheckBox* chkQk;
    DataGrid* grid4;
    void btnSearch4Click();
    void btn_XsmxClick();
    void btn_ThmxClick();
    void btn_HkmxClick();
    // Tab 5 "客户回款明细" and tab 7 "客户事件跟踪".
    QWidget *cxTab5, *cxTab7;
    QDateEdit *tdate51, *tdate52, *tdate71, *tdate72;
    QLineEdit *tKhName5, *tKhName7;
    DataGrid *grid5, *grid7;
    QString keepHkmx;
    void btnSearch5Click();
    void btnSearch7Click();
    // "查看单据" of a row of tab 5 or 7: the sale, return or collection by its number.
    void prinDj(const DataGrid* list);
    // Tab 6 "客户消费分析": by type (page 61), by region (page 62), lost customers (63).
    QWidget* cxTab6;
    QTabWidget* cxPage6;
    KhGroupPage typePage, zonePage;
    QSpinBox* tlsts;
    DataGrid *grid631, *grid632;
    QLabel* lMsg;
    void btnSearch61Click();
    void btnSearch62Click();
    void btnSearch63Click();
    // The customers of the group on the selected row of the page's upper grid.
    void setKhGroup(KhGroupPage& page);
    // The rows of the lost customer on the selected row.
    void setKhList();
    // Redraws the page's chart from its last statistics, without querying again.
    void setKhChartValue(KhGroupPage& page);
    void cxPage6Change(int index);

    // The entry steps of the tab now active; F2: the query of the active tab.
    void cxPageChange(int index);
    void searchActiveTab();

    // Shown from a sales window's "客户回款明细(&Z)" (callerTag "spxs5"): the collections tab
    // with the customer text, the globals cleared and the customer list reopened afterwards.
    static void openCollectionsFromBillWindow(const QString& customerText);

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
    // The customer picker, laid over the tabs.
    PartnerListPanel* khList_ = nullptr;
    void buildKhPicker();
    void buildTabs();
    void buildTab6();
    void buildTabs23();
    account_tabs::PeriodHead khHead(int tab, const std::function<void()>& run);
    // The customer text of tab 2 or 3: the box trimmed, the default customer taken into it
    // when it is empty.
    QString settledText(QLineEdit* box);
    // The jumps' source: the range and customer box of the active tab among 2, 3 and 4.
    std::tuple<QDateEdit*, QDateEdit*, QLineEdit*> jumpSource() const;
    void showDocumentsOf(const QString& prefix);
    void searchGroups(KhGroupPage& page);
    // The customer box of the active tab, which the customer picker fills.
    QLineEdit* activeKhBox() const;
    // The customer boxes of tabs 1 to 5 and 7 as boxes with a list: a customer taken from
    // the picker (or handed over by the opener) is queried by its code while its box shows
    // its name; a typed text is the tab's "contains" match.
    TakenBox khBoxes_[8];
    TakenBox& khBox(QLineEdit* box);
    // The code of the customer a box shows taken; empty for a typed or empty box.
    QString khCode(QLineEdit* box);
    // The box shows what another box shows: the same customer taken, or the same text.
    void copyKhBox(QLineEdit* from, QLineEdit* to);
    // Tabs 2 and 3: the default customer taken into an empty box.
    void settleKhBox(QLineEdit* box);
    // What each tab's list was last queried with, by tab number, 1 to 7 (tab 6 keeps its own
    // in its pages); recorded by keepQueried once the list's query ran.
    ReportHeading queried_[8];
    void keepQueried(int tab, const QDateEdit* from, const QDateEdit* to, QLineEdit* box);
    // Page 63's lost customers: the days and the day they were counted on, and the heading
    // of their print, recorded once their query ran.
    int lostDays_ = 0;
    QDate lostOn_;
    ReportHeading lostHeading_;
};

// Opens the customer account window from a bill window on the bill's customer (callerTag
// "spxs1", callerParam the customer text, openMode the opener's mode), clearing the three
// afterwards.
void ShowCustomerAccounts(const PartnerAccountCall& call);

// "客户消费情况高级查询": the goods keyword of the consumption and return tabs.
class TF_WlzwKh_Cx : public GoodsKeywordDialog {
    Q_OBJECT
public:
    explicit TF_WlzwKh_Cx(QWidget* parent = nullptr);
    QLabel *LCxsj, *LGhsName;
};

extern TF_WlzwKh* F_WlzwKh;
extern TF_WlzwKh_Cx* F_WlzwKh_Cx;
extern TF_Wlzwkh_Dele* F_Wlzwkh_Dele;

}  // namespace jxc
