#pragma once
// The window every posted-bill query with a hand-over into its return window shares (the
// purchase and the sales bill query): a BillQueryPanel under the buttons "查询(F2)",
// "详细查找", "查看单据", "整单退货", "打印" (the bill view offers the list or the current
// bill, the other views print their list), "导出" (a menu of the view's two grids, or its
// one grid at once) and "退出"; the right-click menus of the bills and of their lines; a
// bill previewed or printed at once; and the end of a hand-over. A query configures its
// views on panel() and says how its bills are read and printed.

#include <functional>
#include <initializer_list>
#include <vector>

#include "basewindow.h"
#include "bill_query_logic.h"
#include "report.h"

class QMenu;
class QPushButton;

namespace jxc {

class BillQueryPanel;
class DataGrid;

class BillQueryWindow : public BaseWindow {
    Q_OBJECT
public:
    // "查询(F2)": the chosen view's query on the key, the period and the filters.
    void runQuery();
    // The period shown (both ends included).
    void setPeriod(const QDate& from, const QDate& to);
    // The query as F2 would run it now.
    BillQuery query() const;
    // "详细查找": the search dialog, and what a confirmed search does to the query.
    virtual void detailSearch() = 0;
    // "查看单据": previews the bill of the current row of the chosen view.
    void viewBill();
    // "整单退货": the bill of the current row handed over whole into the return window;
    // "退货(&Z)": the current line of the bill view. False when nothing was handed over.
    virtual bool returnWholeBill() = 0;
    virtual bool returnLine() = 0;

protected:
    // keyCaption: the label before the key field; searchOn: "详细查找" enabled.
    BillQueryWindow(const QString& objectName, const QString& title, const QString& keyCaption,
                    bool searchOn, QWidget* parent);

    BillQueryPanel* panel() const { return panel_; }

    // "导出" in a view: with a lower grid a menu of the two ("...(&Y)" and "...(&Z)"),
    // without one the upper grid exported at once; nothing for a view not set.
    void setExport(int view, DataGrid* upper, const QString& upperText = QString(),
                   DataGrid* lower = nullptr, const QString& lowerText = QString());
    // The right-click menus: "整单退货(&Y)" and "打印单据内容(&Z)" on each of billGrids, on
    // while the bill grid has rows; "退货(&Z)" on the lines grid, on while it has rows.
    void addReturnMenus(std::initializer_list<DataGrid*> billGrids, DataGrid* bills,
                        DataGrid* lines);
    // The bills view's search opened plain: the opening period, the first view, the key
    // emptied and the query run without key or filters; then, for an opener whose callerTag
    // is openerTag, the partner it handed over (handedCode, written into the shared code
    // just before, and callerParam its name) taken into the key box and queried.
    void openPlain(const QString& openerTag, const QString& handedCode);
    // The end of a hand-over: back to the return window when it opened this query (its
    // openMode is returnTag); otherwise showReturn, and this query closed (closeAfter)
    // or queried again.
    void finishHandOver(bool closeAfter, const QString& returnTag,
                        const std::function<void()>& showReturn);

    // The bill number of the current row of the chosen view; empty when none.
    virtual QString rowBillNo() const = 0;
    // The posted bill of a number as its print reads it (no number when none), and its
    // print.
    virtual BillHeader postedHeader(const QString& billNo) const = 0;
    virtual Report billReport(const BillHeader& bill) const = 0;
    // "整单退货" pressed; by default the hand-over of the current row's bill.
    virtual void wholeBillPressed() { returnWholeBill(); }

    // Previews the bill of the current row, or prints it at once on the default printer.
    void printBill(bool direct);

private:
    struct ViewExport {
        DataGrid* upper = nullptr;
        QString upperText;
        DataGrid* lower = nullptr;
        QString lowerText;
    };
    void exportPressed(QPushButton* button);

    BillQueryPanel* panel_;
    QMenu* exportMenu_;
    std::vector<ViewExport> exports_;
};

}  // namespace jxc
