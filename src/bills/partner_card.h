#pragma once
// The partner cards of the bill windows: the partner's contact data and account totals
// and, read-only, the goods quoted to or by it ("往来单位管理"), or without the quotes
// ("往来单位信息"). The derived cards decide what a double click on a quote does and
// which partner kind they show.

#include <functional>

#include "basewindow.h"
#include "posting.h"

class QGroupBox;
class QLabel;

namespace jxc {

class DataGrid;

struct PartnerKind;

// What differs between the supplier card and the customer card.
struct PartnerCardConfig {
    const PartnerKind* partner;  // the partner's table and columns
    QString quotesQuery;         // named query of the quote grid
    QString quotePrefix;         // column prefix of the quote table: "gb" or "kb"
    QString countCaption;        // footer caption of the first column
    // The shared code through which the opener hands the partner over; the card takes it
    // as it opens, and hands it on to the price dialog it opens.
    QString* partnerCode;
    PartnerBalance (*loadBalance)(const QString& code);  // the partner totals
    // The card's caption; a card without quotesQuery has no quotes group.
    QString caption = QStringLiteral("往来单位管理");
};

class PartnerCard : public BaseWindow {
    Q_OBJECT
public:
    // Double click on a quote (a model row of the quote grid); nothing by default.
    virtual void quoteActivated(int sourceRow);
    // Opens the partner's quotes into the grid's named query (a card with quotes).
    void openQuotes();
    // The code of the partner shown, taken as the card opened.
    const QString& partnerSn() const { return partnerSn_; }

protected:
    PartnerCard(const PartnerCardConfig& config, QWidget* parent);
    // Opens the price dialog through its door for the goods item of that quote (a model
    // row), proposing the quoted price (openMode "3", the price in callerParam), and
    // reloads the quotes after. Nothing happens without a door or a quote. callerParam is
    // cleared afterwards, or given back as it was with keepCallerParam.
    void openPriceDialog(int sourceRow, const std::function<void()>& door, bool keepCallerParam);
    // The partner kind shown when the card is activated: the card's own by default;
    // null leaves the labels as they were.
    virtual const PartnerCardConfig* shownKind() const;
    void Activate() override;
    void done(int result) override;

    const PartnerCardConfig config_;
    DataGrid* grid_ = nullptr;  // the quotes; null without them

private:
    QGroupBox* buildQuotes();

    QString partnerSn_;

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
