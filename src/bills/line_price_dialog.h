#pragma once
// The price dialogs of the bill windows "商品信息(...)": price and quantity of one goods
// item under its fields, with the item's earlier bills and the partner's quotes below in
// two tabs. A row of the earlier bills gives price and quantity, a quote gives the price,
// and "查询(&Z)" looks an earlier bill up by its number. What differs between bill kinds
// (names, columns, statements, the entry rows, what "确定(F5)" writes) comes from a
// LinePriceConfig and the subclass.

#include <QList>
#include <QSize>
#include <functional>

#include "basewindow.h"
#include "datagrid.h"
#include "goods_info_fields.h"
#include "history_bill_search.h"

class QTabWidget;

namespace jxc {

struct LinePriceConfig {
    QString objectName;
    QString title;
    QSize size;        // invalid: the layout's size
    QString tabsName;  // object name of the two tabs; empty for none
    // The earlier bills of the goods item: grid, named query, tab caption, columns, the
    // statement (one parameter: the goods code) and the columns a row gives.
    QString historyGrid, historyQuery, historyCaption;
    QList<GridColumn> historyColumns;
    QString (*historySql)() = nullptr;
    HistoryColumns historyFields;
    bool historyActivates = true;  // a double click takes the row
    QString historyMenu;           // object name of the popup; empty for none
    // The partner's quotes of the goods item (parameters: goods code, partner code).
    QString quoteGrid, quoteQuery, quoteMenu;
    QList<GridColumn> quoteColumns;
    QString (*quoteSql)() = nullptr;
    QString quotePrice;  // the quoted price's column
    // The shared code through which the opener hands the partner over; the dialog takes
    // it as it opens (takeHandedPartner).
    const QString* partnerCode = nullptr;
    // The bill-number lookup and the callerTag it is opened under.
    std::function<HistoryBillSearch*()> billSearch;
    QString billSearchTag;
};

class LinePriceDialog : public BaseWindow {
    Q_OBJECT
public:
    // "确定(F5)".
    virtual void confirm() = 0;
    // The history's "确定(&Y)" (double click): price and quantity of that bill.
    void takeHistoryRow();
    // The history's "查询(&Z)": the bill-number lookup.
    void openBillSearch();
    // The quotes' "确定(&Z)" (double click): the quoted price.
    void takeQuoteRow();
    void setPriceAndQuantity(double price, double qty);

    DataGrid* historyGrid() const { return history_; }
    DataGrid* quoteGrid() const { return quotes_; }
    QLineEdit* priceBox() const { return fields_.priceBox(); }
    QLineEdit* quantityBox() const { return fields_.quantityBox(); }
    bool quotesShown() const;
    // The stock shown in "当前库存：".
    QString stockText() const { return fields_.stockText(); }

    void done(int result) override;

protected:
    LinePriceDialog(LinePriceConfig config, QWidget* parent);
    // Adds the tabs, the popups and the buttons below the rows the subclass added to
    // fields_; called once at the end of the subclass's constructor.
    void build();
    // Opens the item's earlier bills and the partner's quotes on the first tab; the
    // quotes' tab is shown only when there are quotes.
    void openRecords(const QString& goodsSn);
    // Takes the partner handed over in the shared code: the first step of every opening,
    // so that the quotes and a quoted price are the opener's partner's.
    void takeHandedPartner();
    // The partner taken as the dialog opened.
    const QString& partnerSn() const { return partnerSn_; }

    GoodsInfoFields fields_;

private:
    LinePriceConfig config_;
    QString partnerSn_;
    QTabWidget* tabs_ = nullptr;
    DataGrid *history_ = nullptr, *quotes_ = nullptr;
};

}  // namespace jxc
