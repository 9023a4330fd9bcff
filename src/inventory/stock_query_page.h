#pragma once
// The query page the stock bill windows share: a period with the date presets, the three
// forms "单据表" (bills with the lines of the current one), "汇总表" (a sum per goods item
// with the lines of the current item) and "明细表" (lines), "查询(F2)", "查看单据",
// "高级查询", "导出" and a list print per form. The statements and the filter dialog come
// from the window.

#include <QWidget>
#include <functional>

#include "datamodule.h"
#include "report.h"

class QDateEdit;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QHBoxLayout;

namespace jxc {

class DataGrid;

class StockQueryPage : public QWidget {
    Q_OBJECT
public:
    enum Form { Bills = 0, Summary = 1, Details = 2 };

    struct Hooks {
        // The named queries of the upper lists (by form) and of the lower lists (the
        // bill's lines, the goods item's lines).
        QString upperQueries[3];
        QString lowerQueries[2];
        // The shown form's upper statement for the period (its parameters appended).
        std::function<QString(Form form, const QString& date1, const QString& date2,
                              Params* params)>
            upperSql;
        // The lower statement of the bills form (key: the current bill's number) or of the
        // summary (key: the current goods code); the key is empty without a current row.
        std::function<QString(Form form, const QString& key, Params* params)> lowerSql;
        // "高级查询": true when the filters changed.
        std::function<bool()> advanced;
        // "查看单据" of a bill number.
        std::function<void(const QString& billNo)> view;
        // The page was entered, or a form was chosen: the filters are emptied.
        std::function<void()> clearFilters;
        // A form keeps the filters (only entering the page empties them).
        bool formKeepsFilters = false;
        // The list report's title of a form.
        std::function<QString(Form form)> listTitle;
    };

    StockQueryPage(Hooks hooks, QWidget* parent = nullptr);
    // The grids of a form: upper and lower (no lower for the details).
    DataGrid* upper(Form form) const { return upper_[form]; }
    DataGrid* lower(Form form) const { return form == Details ? nullptr : lower_[form]; }
    QLabel* lowerCaption(Form form) const { return captions_[form]; }
    QHBoxLayout* topRow() const { return top_; }

    // The page's set-up: the current month, the bill form, the filters emptied, the query.
    void enter();
    void runQuery();
    void setForm(Form form);
    Form form() const { return form_; }
    void setPeriod(const QDate& from, const QDate& to);
    void viewBill();
    void printList();
    bool exportList(const QString& path);

private:
    void fillLower();

    Hooks hooks_;
    Form form_ = Bills;
    QHBoxLayout* top_;
    QDateEdit* date1_;
    QDateEdit* date2_;
    QRadioButton* forms_[3];
    QStackedWidget* stack_;
    DataGrid* upper_[3];
    // Per form: the period its list was last queried over, which its print is headed with.
    ReportHeading listHeadings_[3];
    DataGrid* lower_[2];
    QLabel* captions_[2];
};

}  // namespace jxc
