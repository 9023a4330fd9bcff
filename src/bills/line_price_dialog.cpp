/*
 * Lays a price and quantity form over two tabbed grids and fills its boxes from the row the user
 * picks. The constructor only keeps the settings; the subclass adds its rows to fields_ and then
 * calls build, which binds both grids to named queries of F_DataModule. On opening,
 * takeHandedPartner has to run before openRecords, because the quotes are searched with
 * partnerSn_. done releases both queries again.
 */
#include "line_price_dialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "datamodule.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"

namespace jxc {

LinePriceDialog::LinePriceDialog(LinePriceConfig config, QWidget* parent)
    : BaseWindow(parent), fields_(this), config_(std::move(config)) {
    setObjectName(config_.objectName);
    setWindowTitle(config_.title);
    if (config_.size.isValid()) resize(config_.size);
}

void LinePriceDialog::build() {
    tabs_ = new QTabWidget(this);
    if (!config_.tabsName.isEmpty()) tabs_->setObjectName(config_.tabsName);
    history_ = new DataGrid(tabs_);
    history_->setObjectName(config_.historyGrid);
    history_->setColumns(config_.historyColumns);
    history_->setModel(F_DataModule->NamedQuery(config_.historyQuery));
    tabs_->addTab(history_, config_.historyCaption);
    quotes_ = new DataGrid(tabs_);
    quotes_->setObjectName(config_.quoteGrid);
    quotes_->setColumns(config_.quoteColumns);
    quotes_->setModel(F_DataModule->NamedQuery(config_.quoteQuery));
    tabs_->addTab(quotes_, QStringLiteral("报价记录"));

    auto* historyMenu = new QMenu(this);
    if (!config_.historyMenu.isEmpty()) historyMenu->setObjectName(config_.historyMenu);
    historyMenu->addAction(QStringLiteral("确定(&Y)"), this, &LinePriceDialog::takeHistoryRow);
    historyMenu->addAction(QStringLiteral("查询(&Z)"), this, &LinePriceDialog::openBillSearch);
    history_->setContextMenu(historyMenu);
    auto* quoteMenu = new QMenu(this);
    if (!config_.quoteMenu.isEmpty()) quoteMenu->setObjectName(config_.quoteMenu);
    quoteMenu->addAction(QStringLiteral("确定(&Z)"), this, &LinePriceDialog::takeQuoteRow);
    quotes_->setContextMenu(quoteMenu);
    if (config_.historyActivates)
        connect(history_, &DataGrid::rowActivated, this, &LinePriceDialog::takeHistoryRow);
    connect(quotes_, &DataGrid::rowActivated, this, &LinePriceDialog::takeQuoteRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid());
    layout->addLayout(OkExitButtons(this, [this] { confirm(); }));
    layout->addWidget(tabs_, 1);
}

// The code is copied, so a later change of the shared text does not reach this dialog. Without a
// pointer the partner becomes empty.
void LinePriceDialog::takeHandedPartner() {
    partnerSn_ = config_.partnerCode ? *config_.partnerCode : QString();
}

// The parameter lists follow the placeholders of the two statements: goods code alone, then goods
// code and partner code.
void LinePriceDialog::openRecords(const QString& goodsSn) {
    tabs_->setCurrentIndex(0);
    F_DataModule->OpenNamedQuery(config_.historyQuery, config_.historySql(), {goodsSn});
    F_DataModule->OpenNamedQuery(config_.quoteQuery, config_.quoteSql(), {goodsSn, partnerSn_});
    // Decided after the quotes are opened, since the row count would otherwise be that of the
    // previous content.
    tabs_->setTabVisible(1, quotes_->rowCount() > 0);
}

bool LinePriceDialog::quotesShown() const {
    return tabs_->isTabVisible(1);
}

void LinePriceDialog::setPriceAndQuantity(double price, double qty) {
    fields_.setEntry(price, qty);
}

void LinePriceDialog::takeHistoryRow() {
    const int row = history_->currentRow();
    if (row < 0) return;
    setPriceAndQuantity(history_->value(row, config_.historyFields.price).toDouble(),
                        history_->value(row, config_.historyFields.quantity).toDouble());
}

// Sets the price alone, so a quantity already entered stays. Without a current row nothing
// changes.
void LinePriceDialog::takeQuoteRow() {
    const int row = quotes_->currentRow();
    if (row < 0) return;
    fields_.setPrice(quotes_->value(row, config_.quotePrice).toDouble());
}

void LinePriceDialog::openBillSearch() {
    // The tag is set before billSearch creates the window and stays until ShowModal returns, so
    // code running in between can read who opened it.
    callerTag = config_.billSearchTag;
    HistoryBillSearch* search = config_.billSearch();
    search->setTarget(history_,
                      [this](double price, double qty) { setPriceAndQuantity(price, qty); });
    ShowModal(search);
    callerTag.clear();
}

void LinePriceDialog::done(int result) {
    ReleaseNamedQueries({config_.historyQuery, config_.quoteQuery}, this);
    BaseWindow::done(result);
}

}  // namespace jxc
