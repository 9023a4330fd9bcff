/*
 * Shows one partner's contact data and account totals, with a grid of its quotes when the
 * configuration names a quotes query. The constructor only lays out the widgets; Activate takes
 * the partner code from the shared text, fills the labels and opens the quotes. That code is kept
 * in partnerSn_, which later reloads and the price dialog use instead of the shared text. grid_ is
 * null on a card without quotes, and openQuotes and done test for that.
 */
#include "partner_card.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "line_picker_support.h"
#include "partner_card_logic.h"

namespace jxc {

namespace {

// The label has no parent here; it gets one when the layout holding it is installed on a widget.
QLabel* ValueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(120);
    return l;
}

}  // namespace

PartnerCard::PartnerCard(const PartnerCardConfig& config, QWidget* parent)
    : BaseWindow(parent), config_(config) {
    setWindowTitle(config_.caption);

    lblName_ = ValueLabel("lblName");
    lblLxr_ = ValueLabel("lblLxr");
    lblTele_ = ValueLabel("lblTele");
    lblAddress_ = ValueLabel("lblAddress");
    lblNote_ = ValueLabel("lblNote");
    lblYfje_ = ValueLabel("lblYfje");
    lblSfje_ = ValueLabel("lblSfje");
    lblWfje_ = ValueLabel("lblWfje");

    auto* basic = new QGroupBox(QStringLiteral("基本信息"));
    basic->setObjectName(QStringLiteral("groupBasic"));
    auto* partner = new QFormLayout;
    partner->addRow(QStringLiteral("单位名称："), lblName_);
    partner->addRow(QStringLiteral("联  系  人："), lblLxr_);
    partner->addRow(QStringLiteral("联系电话："), lblTele_);
    partner->addRow(QStringLiteral("联系地址："), lblAddress_);
    partner->addRow(QStringLiteral("备        注："), lblNote_);
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("应  付  款："), lblYfje_);
    totals->addRow(QStringLiteral("实  付  款："), lblSfje_);
    totals->addRow(QStringLiteral("欠款："), lblWfje_);
    auto* basicRow = new QHBoxLayout(basic);
    basicRow->addLayout(partner, 2);
    basicRow->addLayout(totals, 1);

    // Without a quotes query buildQuotes is not called, so grid_ stays null and the card takes the
    // smaller size below.
    QGroupBox* quotes = config_.quotesQuery.isEmpty() ? nullptr : buildQuotes();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"));
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    if (quotes) {
        layout->addWidget(quotes, 1);
        resize(780, 520);
    } else {
        layout->addStretch();
        resize(520, 240);
    }
    layout->addLayout(buttons);
}

// Creates grid_ and returns its group without a parent; the constructor's layout takes it over.
// The column names have to match those selected by PartnerQuotesSql: with the prefix "gb" the
// date, price and note columns are gb_bjrq, gb_bj and gb_note.
QGroupBox* PartnerCard::buildQuotes() {
    auto* quotes = new QGroupBox(QStringLiteral("报价信息"));
    quotes->setObjectName(QStringLiteral("groupQuotes"));
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(config_.quotesQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(config_.quotesQuery));
    grid_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    grid_->addColumn(config_.quotePrefix + QStringLiteral("_bjrq"), QStringLiteral("报价日期"), 90);
    grid_->addColumn(config_.quotePrefix + QStringLiteral("_bj"), QStringLiteral("报价"), 70,
                     ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 70, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    grid_->addColumn(config_.quotePrefix + QStringLiteral("_note"), QStringLiteral("备注"), 120);
    grid_->setFooter(0, FooterItem::Count(config_.countCaption));
    auto* quotesLayout = new QVBoxLayout(quotes);
    quotesLayout->addWidget(grid_);
    connect(grid_, &DataGrid::rowActivated, this, &PartnerCard::quoteActivated);

    return quotes;
}

void PartnerCard::quoteActivated(int) {}

// A derived card may return another configuration here, and Activate then takes partner code,
// table and balance from it. The quotes still come from config_.
const PartnerCardConfig* PartnerCard::shownKind() const {
    return &config_;
}

// A kind that is not null must have partnerCode, partner and loadBalance set, as they are used
// without a test. With a null kind the method ends before partnerSn_, the labels or the quotes are
// touched.
void PartnerCard::Activate() {
    const PartnerCardConfig* kind = shownKind();
    if (!kind) return;
    // The partner handed over as the card opens: what the shared code holds later (after
    // the price dialog) is no longer this card's.
    partnerSn_ = *kind->partnerCode;
    const QString& code = partnerSn_;
    const PartnerCardInfo info = ReadPartnerCardInfo(*kind->partner, code);
    lblName_->setText(info.name);
    lblLxr_->setText(info.contact);
    lblTele_->setText(info.tele);
    lblAddress_->setText(info.address);
    lblNote_->setText(info.note);

    const PartnerBalance balance = kind->loadBalance(code);
    bill_window::KeepPartnerTotals(balance);
    lblYfje_->setText(bill_window::BalanceText(balance.payable));
    lblSfje_->setText(bill_window::BalanceText(balance.paid));
    lblWfje_->setText(bill_window::BalanceText(balance.open));

    openQuotes();
}

// Binds partnerSn_ as the statement's one parameter, so it has to be set first; Activate does this
// before calling here.
void PartnerCard::openQuotes() {
    if (!grid_) return;
    F_DataModule->OpenNamedQuery(
        config_.quotesQuery, PartnerQuotesSql(*config_.partner, config_.quotePrefix), {partnerSn_});
}

void PartnerCard::openPriceDialog(int sourceRow, const std::function<void()>& door,
                                  bool keepCallerParam) {
    // The row must lie between 0 and rowCount - 1; with 5 quotes, row 5 is already refused. A
    // caller that passes a door and a row of 0 or more needs a card with a quote grid.
    if (!door || sourceRow < 0 || sourceRow >= grid_->rowCount()) return;
    openMode = QStringLiteral("3");
    currentGoodsCode = grid_->value(sourceRow, QStringLiteral("g_sn")).toString();
    // The price dialog proposes the price of the quote, handed in callerParam.
    const QString caller = callerParam;
    // A quote without a price is handed over as an empty text, which keeps it apart from a price
    // of zero. The row's values are read before the door opens, because openQuotes reloads the
    // grid afterwards.
    const QVariant quoted = grid_->value(sourceRow, config_.quotePrefix + QStringLiteral("_bj"));
    callerParam = quoted.isNull() ? QString() : MoneyText(quoted.toDouble());
    *config_.partnerCode = partnerSn_;
    // openMode, currentGoodsCode, callerParam and the partner code must be in place by now, since
    // the door takes no arguments. The shared partner code is written again because it may have
    // changed since the card opened.
    door();
    callerParam = keepCallerParam ? caller : QString();
    // The quotes read afresh, as the card shows them when it opens.
    openQuotes();
}

void PartnerCard::done(int result) {
    // A card without quotes opened no named query and has none to release.
    if (grid_) ReleaseNamedQueries({config_.quotesQuery}, this);
    BaseWindow::done(result);
}

}  // namespace jxc
