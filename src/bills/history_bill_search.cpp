/*
 * Looks a typed bill number up in another dialog's history grid, selects the row found and passes
 * its price and quantity to a callback. setTarget must supply the grid first; without one, confirm
 * ends in the refusal. The grid is only pointed to, so it must still exist when confirm runs.
 */
#include "history_bill_search.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "datagrid.h"
#include "goods_info_fields.h"
#include "prompt.h"

namespace jxc {

HistoryBillSearch::HistoryBillSearch(QWidget* parent, const QString& objectName,
                                     const QString& title, HistoryColumns columns)
    : BaseWindow(parent), columns_(std::move(columns)) {
    setObjectName(objectName);
    setWindowTitle(title);
    billNo_ = new QLineEdit(this);
    billNo_->setObjectName(QStringLiteral("tDjh"));
    QHBoxLayout* buttons = OkExitButtons(this, [this] { confirm(); });
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("单据号："), this));
    top->addWidget(billNo_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void HistoryBillSearch::setTarget(DataGrid* history,
                                  std::function<void(double price, double qty)> fill) {
    history_ = history;
    fill_ = std::move(fill);
}

void HistoryBillSearch::Activate() {
    billNo_->setFocus();
}

void HistoryBillSearch::confirm() {
    const QString no = billNo_->text().trimmed();
    int found = -1;
    if (history_ && !no.isEmpty()) {
        // Only visible rows count, so a filtered-out bill is reported as missing; of several equal
        // numbers the first wins.
        for (int row : history_->visibleRows())
            if (history_->value(row, columns_.billNo).toString() == no) {
                found = row;
                break;
            }
    }
    if (found < 0) {
        Prompt::Info(QStringLiteral("列表中没有该数据,请重新输入！"), this);
        return;
    }
    // A row was found, so history_ cannot be null here. The callback is optional and runs before
    // the dialog closes.
    history_->setCurrentRow(found);
    if (fill_)
        fill_(history_->value(found, columns_.price).toDouble(),
              history_->value(found, columns_.quantity).toDouble());
    accept();
}

}  // namespace jxc
