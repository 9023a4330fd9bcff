#pragma once
// The tab "退货查询" of the purchase return window: the posted returns of a period as
// bills with their lines ("单据表"), as a sum per goods item with its return movements
// ("汇总表") or as the return movement rows ("明细表"); a bill previewed as
// "采购退货单" and each list printed. Nothing here writes to the database.

#include <QWidget>
#include <functional>
#include <optional>

#include "cgth_query_logic.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace jxc {

class DataGrid;

class ReturnQueryTab : public QWidget {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details };

    explicit ReturnQueryTab(QWidget* parent = nullptr);

    // The advanced search ("高级查询"): the dialog shown modally, its choice when
    // confirmed. Without it the command is off.
    static inline std::function<std::optional<BillSearchChoice>()> search;

    // The window's set-up: filters cleared, the bill view, the period from the first day
    // of the previous month to today, the query run.
    void setUp();
    // "查询(F2)": the chosen view's query on the key, the period and the filters.
    void runQuery();
    // The key field's text put in and the query run ("退货信息查询").
    void queryKey(const QString& key);
    void setView(View view);
    View view() const { return view_; }
    // The period shown (both ends included).
    void setPeriod(const QDate& from, const QDate& to);
    // "高级查询": a confirmed search takes over period, key and filters and queries.
    void advancedSearch();
    // "查看单据": previews the return of the current row of the chosen view.
    void viewBill();
    // "打印(&Z)": previews the list of the chosen view.
    void printList();
    // The query as it would run now.
    ReturnQuery query() const;

    DataGrid* grid(View view) const;  // the upper grid (the list) of a view
    DataGrid* linesGrid() const { return thsp2_; }
    DataGrid* movementsGrid() const { return goodsListTh_; }

private:
    void fillLower();

    View view_ = View::Bills;
    QString ckFilter_, operatorFilter_;
    QDateEdit* date1_;
    QDateEdit* date2_;
    QLineEdit* key_;
    QRadioButton* views_[3];
    QStackedWidget* stack_;
    DataGrid* thd_;
    DataGrid* thsp2_;
    DataGrid* goodsHz_;
    DataGrid* goodsListTh_;
    DataGrid* goodsList_;
    QLabel* billCaption_;
    QLabel* goodsCaption_;
};

}  // namespace jxc
