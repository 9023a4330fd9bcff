#pragma once
// The partner card "往来单位管理" of the purchase and sales windows: the partner's
// contact data and account totals and, read-only, the goods quoted to or by it. The
// derived cards decide what a double click on a quote does.

#include <functional>

#include "basewindow.h"
#include "posting.h"

class QLabel;

namespace jxc {

class DataGrid;

struct PartnerKind;

// What differs between the supplier card and the customer card.
struct PartnerCardConfig {
    const PartnerKind* partner;                // the partner's table and columns
    QString quotesQuery;                       // named query of the quote grid
    QString quotePrefix;                       // column prefix of the quote table: "gb" or "kb"
    QString countCaption;                      // footer caption of the first column
    const QString* partnerCode;                // the global holding the partner's code
    PartnerBalance (*loadBalance)(const QString& code);  // the partner totals
};

class PartnerCard : public BaseWindow {
    Q_OBJECT
public:
    // Double click on a quote (a model row of the quote grid).
    virtual void quoteActivated(int sourceRow) = 0;
    // Opens the partner's quotes into the grid's named query.
    void openQuotes();

protected:
    PartnerCard(const PartnerCardConfig& config, QWidget* parent);
    // Opens the price dialog through its door for the goods item of that quote (a model
    // row), proposing the quoted price (openMode "3", the price in callerParam), and
    // reloads the quotes after. Nothing happens without a door or a quote. callerParam is
    // cleared afterwards, or given back as it was with keepCallerParam.
    void openPriceDialog(int sourceRow, const std::function<void()>& door, bool keepCallerParam);
    void Activate() override;
    void done(int result) override;

    const PartnerCardConfig config_;
    DataGrid* grid_;

private:
    QLabel* lblName_;
    QLabel* lblLxr_;
    QLabel* lblTele_;
    QLabel* lblAddress_;
    QLabel* lblNote_;
    QLabel* lblYfje_;
    QLabel* lblSfje_;
    QLabel* lblWfje_;
};

}  // namespace jxc
