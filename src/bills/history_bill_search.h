#pragma once
// The small bill-number dialog of the price dialogs: looks a number up in the caller's
// history list and fills the caller's price and quantity from the row found.

#include <functional>

#include "basewindow.h"

class QLineEdit;

namespace jxc {

class DataGrid;

// The history columns one kind of history list keeps its number, price and quantity in.
struct HistoryColumns {
    QString billNo, price, quantity;
};

class HistoryBillSearch : public BaseWindow {
    Q_OBJECT
public:
    HistoryBillSearch(QWidget* parent, const QString& objectName, const QString& title,
                      HistoryColumns columns);

    // The history list searched and what a found row fills: set by the dialog that
    // opens this one.
    void setTarget(DataGrid* history, std::function<void(double price, double qty)> fill);
    // "确定(F5)": the row of exactly that number in the history, else a refusal.
    void confirm();
    QLineEdit* billNoBox() const { return billNo_; }

protected:
    void Activate() override;

private:
    HistoryColumns columns_;
    QLineEdit* billNo_;
    DataGrid* history_ = nullptr;
    std::function<void(double, double)> fill_;
};

}  // namespace jxc
