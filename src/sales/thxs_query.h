#pragma once
// The tab "调货销售查询" of the transfer sale window: the transfer sales of a period as
// bills with their lines ("单据表"), as totals per goods item with that item's lines
// ("汇总表") or as one row per transfer line ("明细表"); a bill previewed as sales bill,
// transfer sales bill or transfer bill; the visible list exported; the selected transfer
// sale deleted together with its purchase receipts.

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace jxc {

class DataGrid;

class ThxsQueryTab : public QWidget {
    Q_OBJECT
public:
    enum class View { Bills, Summary, Details };
    explicit ThxsQueryTab(QWidget* parent = nullptr);

    // The window's set-up: the bill view, the period from the first day of the previous
    // month to today, the query run.
    void setUp();
    // "查询(F2)": the chosen view's query.
    void runQuery();
    void setPeriod(const QDate& from, const QDate& to);
    void setView(View view);
    View view() const;
    // The bill number of the current row of the visible view; empty when it has none.
    QString currentBillNo() const;
    // "删除单据": asks, then deletes the selected transfer sale with its receipts in one
    // transaction; a refusal is shown and nothing is written. True when deleted.
    bool deleteBill();
    // "查看单据": the previews of the current bill.
    void previewSalesBill();
    void previewTransferSalesBill();
    void previewTransferBill();
    // "导出" of the visible list to that file.
    bool exportVisible(const QString& path);

    DataGrid* billGrid() const { return bills_; }
    DataGrid* billLinesGrid() const { return billLines_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* goodsLinesGrid() const { return goodsLines_; }
    DataGrid* detailGrid() const { return details_; }

signals:
    void closeRequested();

private:
    void showBillLines();
    void showGoodsLines();
    DataGrid* visibleGrid() const;

    QDateEdit *date1_, *date2_;
    QLineEdit* key_;
    QRadioButton* views_[3];
    QStackedWidget* stack_;
    QLabel *billLabel_, *goodsLabel_;
    DataGrid *bills_, *billLines_, *goods_, *goodsLines_, *details_;
};

}  // namespace jxc
