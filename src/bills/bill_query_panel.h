#pragma once
// The body every bill query shares: a period with its presets menu, a key field, views
// chosen by radio buttons ("单据表", "汇总表", "明细表", ...), each an upper grid (the list)
// with an optional lower grid for the upper's current row and its caption, or a page of
// its own (a chart). The hosts (the purchase and sales bill queries, the query tabs of
// the return windows) put their buttons on the top bar and configure the views with
// their statements; running a view, filling its lower grid, printing its list and the
// detail-search filters are done here.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "bill_query_logic.h"
#include "name_match_logic.h"
#include "report.h"
#include "taken_box.h"

class QButtonGroup;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;

namespace jxc {

class DataGrid;

// One view of a query.
struct BillQueryView {
    const char* radioName;  // object name of its radio button
    const char* radioText;  // "单据表", "汇总表", ...
    DataGrid* upper = nullptr;
    const char* upperQuery = nullptr;  // the named query the upper grid shows
    std::function<QString(const BillQuery&, Params*)> upperSql;
    // Optional: a select of the same rows that SQLite counts and sums faster, for an upper
    // grid read on demand (its footers).
    std::function<QString(const BillQuery&, Params*)> upperCountSql;
    // The lower grid, filled for the upper grid's current row; none when null.
    DataGrid* lower = nullptr;
    const char* lowerQuery = nullptr;
    std::function<QString(const BillQuery&, Params*)> lowerSql;
    const char* captionName = nullptr;  // the label between the grids
    std::function<QString()> caption;   // its text for the upper grid's current row
    const char* listTitle = nullptr;    // the list printed from this view
    bool listNumbered = false;          // its lines numbered under "序号"
    // Further facts and variables of the view's heading (a title of its own, the warehouse,
    // the goods class), taken as the view's query runs and recorded once it ran: the list
    // prints, and its panes and chart show, the filter of the query that filled it.
    std::function<void(ReportHeading*)> listVariables;
    // A page of its own instead of the grids, and how it is run; a DbError it throws is
    // shown, and the view keeps the query and heading it had.
    QWidget* page = nullptr;
    std::function<void(const BillQuery&)> open;
};

class BillQueryPanel : public QWidget {
    Q_OBJECT
public:
    // keyCaption: the label before the key field; allTime: "所有时间(&A)" among the
    // presets (each preset sets the period and runs the query).
    BillQueryPanel(const QString& keyCaption, bool allTime, QWidget* parent = nullptr);

    // The row of the period and the key; a host adds its buttons after the key.
    QHBoxLayout* topBar() const { return top_; }
    // The row of the views' radio buttons, at its left; a host adds buttons at its right.
    QHBoxLayout* viewBar() const { return choice_; }
    QLineEdit* keyEdit() const { return key_; }
    // The key box as a box with a list: a partner taken into it (from the search dialog's
    // list, or handed over by an opener) is queried by its code while the box shows its
    // name; typed text is the "contains" key.
    TakenBox& keyBox() { return keyBox_; }
    // The rows a handed-over name is looked up among (suppliers or customers); without it
    // a handed-over text stands as typed.
    void setKeyLookup(const NameLookup& lookup);
    QMenu* presetMenu() const { return presets_; }
    // No key field: the field and its caption hidden, the room left over at the end of the
    // row ("至" stays between its dates).
    void hideKey();

    // Adds a view with its radio button and page; the first one added is shown.
    void addView(BillQueryView view);
    using ViewSql = std::function<QString(const BillQuery&, Params*)>;
    using GoodsSql = std::function<QString(const BillQuery&, const QString& goodsSn, Params*)>;
    // Adds the view "单据表" (rbBills): the bills, under them the lines of the current bill
    // (linesSql has the bill number as its one parameter), captioned
    // "<captionPrefix><number>  <partner>".
    void addBillsView(DataGrid* bills, const char* billsQuery, ViewSql billsSql,
                      const char* noField, const char* partnerField, DataGrid* lines,
                      const char* linesQuery, QString (*linesSql)(), const char* captionPrefix,
                      const char* listTitle);
    // Adds the view "汇总表" (rbSummary): the goods summary (gridName over summaryQuery,
    // "品种合计：" and the sums of the fields given), under it the movements of its current
    // goods item, captioned "<captionPrefix><goods name>". Returns the summary grid.
    DataGrid* addSummaryView(const char* gridName, const char* summaryQuery, ViewSql summarySql,
                             std::initializer_list<const char*> sums, DataGrid* movements,
                             const char* movementsQuery, GoodsSql movementsSql,
                             const char* captionPrefix, const char* listTitle);
    // Adds the view "明细表" (rbDetails): one grid over its named query, its list printed
    // under listTitle.
    void addDetailsView(DataGrid* grid, const char* queryName, ViewSql sql, const char* listTitle);
    // The further heading of a view added (its listVariables), in place of any it had.
    void setViewVariables(int view, std::function<void(ReportHeading*)> variables);
    int view() const { return view_; }
    // Shows a view and runs its query.
    void setView(int view);
    // Shows a view without running it.
    void showView(int view);

    void setPeriod(const QDate& from, const QDate& to);
    QDate from() const;
    QDate to() const;
    // The filters every later query keeps (empty: none).
    void setFilters(const QString& ckSn, const QString& operatorName);
    // The query as "查询(F2)" would run it now: key, period and the kept filters.
    BillQuery query() const;
    // The query the chosen view's rows were last opened with (its lower grid and its list's
    // heading read it); the query as it would run now when the view was never opened.
    BillQuery queriedWith() const;

    // A confirmed search's query (ApplySearchChoice) with its period put into the fields.
    BillQuery takeSearch(const BillSearchChoice& choice);
    // The key and filters of q kept for later queries, and the query run.
    void keepSearch(const BillQuery& q);
    // The set-up of a return window's query tab: key and filters cleared, the first view,
    // the period from the first day of the previous month to today, the query run.
    void setUp();
    // The partner handed over (its code and name, see TakeHandedOver) put into the key box
    // and the query run.
    void queryKey(const QString& code, const QString& text);
    // The buttons of a return window's query tab after the key: "查询(F2)", "查看单据",
    // "高级查询" (on when searchOn) and "退出"; Enter in the key field queries too.
    void addTabButtons(bool searchOn, const std::function<void()>& viewBill,
                       const std::function<void()>& search, const std::function<void()>& exit);
    // "打印(&Z)" on the right-click menu of each grid: the chosen view's list printed.
    void addListPrintMenus(std::initializer_list<DataGrid*> grids);
    // "查询(F2)": the chosen view's query.
    void runQuery();
    // The chosen view opened on q (then its lower grid for the first row).
    void open(const BillQuery& q);
    // The lower grid and caption of the chosen view for its upper grid's current row.
    void fillLower();
    // The period from the first day of the previous month to today.
    void setOpeningPeriod();

    DataGrid* grid(int view) const;       // the upper grid of a view
    DataGrid* lowerGrid(int view) const;  // its lower grid; null when none
    // "打印": previews the list of the chosen view with its title and period.
    void printList();
    // The chosen view's heading, recorded when its query last ran: the period, key and
    // warehouse of queriedWith() and its listVariables. Empty before the view ran.
    const ReportHeading& listHeading() const { return queried_[view_].heading(); }

    // A field of the current row of a grid; empty when there is none.
    static QString rowText(const DataGrid* grid, const char* field);

signals:
    // After the chosen view's upper query was (re)opened.
    void queried();

private:
    QHBoxLayout* top_;
    QHBoxLayout* choice_;
    QDateEdit* date1_;
    QDateEdit* date2_;
    QLabel* keyCaption_;
    QLineEdit* key_;
    TakenBox keyBox_;
    NameLookup keyLookup_;
    QMenu* presets_;
    QStackedWidget* stack_;
    std::vector<BillQueryView> views_;
    std::vector<QRadioButton*> radios_;
    QButtonGroup* choices_;  // the view radios, one exclusive choice
    std::vector<QLabel*> captions_;
    int view_ = 0;
    QString ckFilter_, operatorFilter_;
    // Per view: the query its upper grid was last opened with, and its heading.
    std::vector<QueriedList<BillQuery>> queried_;
};

}  // namespace jxc
