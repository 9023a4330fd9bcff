/*
 * Enters one sales line: price, discount factor and quantity of a goods item, with the customer's
 * purchase history and quotes beside them. Activate reads the shared globals left by the opener,
 * proposes a price and fills the fields. SalesEntryFields keeps net price and total in step with
 * the typing. confirm validates, asks the warning questions and writes the line to the place
 * chosen by the mode. The mode is copied on opening, since the globals may change while the dialog
 * is up.
 */
#include "spxs_sele.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "line_logic.h"
#include "modal.h"
#include "money_display.h"
#include "prompt.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxxgl_price.h"
#include "xshh_lines.h"

namespace jxc {

TF_Spxs_Sele* F_Spxs_Sele = nullptr;
TF_Spxs_Sele_Search* F_Spxs_Sele_Search = nullptr;

TF_Spxs_Sele* EnsureSpxsSele() {
    // Created without a parent on first use and then reused, so each opening must reset its state
    // in Activate.
    if (!F_Spxs_Sele) F_Spxs_Sele = new TF_Spxs_Sele;
    return F_Spxs_Sele;
}

TF_Spxs_Sele_Search* EnsureSpxsSeleSearch() {
    if (!F_Spxs_Sele_Search) F_Spxs_Sele_Search = new TF_Spxs_Sele_Search;
    return F_Spxs_Sele_Search;
}

// --- shared entry fields ------------------------------------------------------------------

SalesEntryFields::SalesEntryFields(QWidget* dialog, GoodsInfoFields* fields)
    : dialog_(dialog), fields_(fields) {
    priceLabel_ = new QLabel(QStringLiteral("参考售价："), dialog);
    priceLabel_->setObjectName(QStringLiteral("lDj"));
    factorCaption_ = fields->caption(QStringLiteral("打  折  率："));
    factor_ = new QLineEdit(dialog);
    factor_->setObjectName(QStringLiteral("tdzl"));
    factor_->setToolTip(QStringLiteral("1为不打折,0.8为打8折"));
    factor_->setPlaceholderText(QStringLiteral("1为不打折,0.8为打8折"));
    netCaption_ = fields->caption(QStringLiteral("折后单价："));
    net_ = fields->valueLabel("lZhdj");
    totalCaption_ = fields->caption(QStringLiteral("总计："));
    total_ = fields->valueLabel("lZje");
    fields->addRow(priceLabel_, fields->priceBox(), factorCaption_, factor_);
    fields->addRow(fields->caption(QStringLiteral("数量：")), fields->quantityBox(), netCaption_,
                   net_);
    fields->addRow(nullptr, nullptr, totalCaption_, total_);
    // The lambda captures this object while the connection is bound to the dialog. The object must
    // therefore keep its address and live as long as the dialog, as it does when it is a member of
    // it.
    for (QLineEdit* box : {fields->priceBox(), factor_, fields->quantityBox()})
        QObject::connect(box, &QLineEdit::textChanged, dialog, [this] { recompute(); });
}

// Only switches the layout and does not recalculate. Call it before setEntry, whose recompute
// depends on returnLine_.
void SalesEntryFields::setReturnLayout(bool returnLine) {
    returnLine_ = returnLine;
    priceLabel_->setText(returnLine ? QStringLiteral("退货单价：") : QStringLiteral("参考售价："));
    for (QWidget* w : std::initializer_list<QWidget*>{factorCaption_, factor_, netCaption_, net_,
                                                      totalCaption_, total_})
        w->setVisible(!returnLine);
}

void SalesEntryFields::setEntry(double price, double factor, double qty) {
    fields_->setEntry(price, qty);
    factor_->setText(MoneyText(factor));
    // textChanged is not emitted when a box already holds the same text, so the labels are
    // refreshed explicitly.
    recompute();
}

// Display only: a refused factor raises no message here, that is left to read(). Price 50, factor
// 0.8 and quantity 3 show a net price of 40 and a total of 120. A quantity that is not a number
// counts as 0.
void SalesEntryFields::recompute() {
    double price = 0, factor = 1, qty = 0;
    fields_->readPrice(&price);
    if (!returnLine_) CheckDiscountFactor(factor_->text(), &factor);
    bool ok = false;
    qty = fields_->quantityBox()->text().trimmed().toDouble(&ok);
    if (!ok) qty = 0;
    net_->setText(MoneyDisplay(price * factor));
    total_->setText(MoneyDisplay(price * factor * qty));
}

bool SalesEntryFields::read(double* price, double* factor, double* qty) const {
    *factor = 1;
    // The factor is checked before price and quantity, so its refusal is the first one shown. In
    // the return layout the hidden box is ignored and the factor stays 1.
    if (!returnLine_) {
        const QString refusal = CheckDiscountFactor(factor_->text(), factor);
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, dialog_);
            return false;
        }
    }
    return fields_->readEntry(price, qty, *factor);
}

bool ConfirmSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                         double cost, double stock, bool costQuestion, QWidget* parent) {
    // All conditions are evaluated once, then asked in a fixed order: purchase price, cost, stock.
    // With costQuestion false a price below cost passes without its question, while the other two
    // are still asked.
    const SaleWarnings w = CheckSaleWarnings(goodsSn, price, factor, qty, cost, stock);
    if (w.belowPurchasePrice && !Prompt::Ask(kBelowPurchasePrice, parent)) return false;
    if (costQuestion && w.belowCost && !Prompt::Ask(kBelowCost, parent)) return false;
    if (w.stockShort && !Prompt::Ask(kStockShort, parent)) return false;
    return true;
}

// --- the price dialog ---------------------------------------------------------------------

// The price dialogs of sales lines: the customer's earlier purchases of the item and the
// quotes made to him. exchangeReturn: the dialog of the goods taken back on an exchange,
// which names neither its tabs nor its popups, takes no history row on a double click and
// shows fewer quote columns.
LinePriceConfig SalesPriceConfig(const QString& objectName, const QString& title,
                                 bool exchangeReturn) {
    const ColumnKind money = ColumnKind::Money(2);
    LinePriceConfig c;
    c.objectName = objectName;
    c.title = title;
    if (!exchangeReturn) c.tabsName = QStringLiteral("PageControl");
    c.historyGrid = QStringLiteral("GridXsLs");
    c.historyQuery = QStringLiteral("Q_XsLs");
    c.historyCaption = QStringLiteral("客户消费该商品记录");
    c.historyColumns = {
        {QStringLiteral("ls_xsrq"), -1, QStringLiteral("销售日期"), 90, {}},
        {QStringLiteral("gl_djh"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("ls_dj"), -1, QStringLiteral("单价"), 80, money},
        {QStringLiteral("ls_sl"), -1, QStringLiteral("数量"), 70, ColumnKind::Quantity(2)},
        {QStringLiteral("ls_zje"), -1, QStringLiteral("总金额"), 90, money},
    };
    c.historySql = SalesHistorySql;
    // The same three field names are given to TF_Spxs_Sele_Search, which looks bill numbers up in
    // the history list.
    c.historyFields = {QStringLiteral("gl_djh"), QStringLiteral("ls_dj"), QStringLiteral("ls_sl")};
    c.historyActivates = !exchangeReturn;
    c.quoteGrid = QStringLiteral("GridKhbj");
    c.quoteQuery = QStringLiteral("Q_KhbjSele");
    c.quoteColumns = {
        {QStringLiteral("kb_bjrq"), -1, QStringLiteral("报价日期"), 90, {}},
        {QStringLiteral("kb_bj"), -1, QStringLiteral("报价"), 80, money},
    };
    if (!exchangeReturn) {
        c.historyMenu = QStringLiteral("PopupXsLs");
        c.quoteMenu = QStringLiteral("PopupKhbj");
        c.quoteColumns << GridColumn{QStringLiteral("g_jj"), -1, QStringLiteral("预设进价"), 80,
                                     money}
                       << GridColumn{QStringLiteral("g_sj"), -1, QStringLiteral("预设售价"), 80,
                                     money};
    }
    // Columns are appended in order: an exchange return ends up with date, quote and note, while a
    // sale has the two preset prices before the note and the handler's name last.
    c.quoteColumns << GridColumn{QStringLiteral("kb_note"), -1, QStringLiteral("备注"), 150, {}};
    if (!exchangeReturn)
        c.quoteColumns << GridColumn{
            QStringLiteral("u_name"), -1, QStringLiteral("经办人"), 70, {}};
    c.quoteSql = CustomerQuotesSql;
    c.quotePrice = QStringLiteral("kb_bj");
    // The address of the global is handed over, not its present text, so a customer chosen after
    // construction can still be seen.
    c.partnerCode = &currentCustomerCode;
    // A function instead of a pointer, so the lookup dialog is not created until it is asked for.
    c.billSearch = [] { return EnsureSpxsSeleSearch(); };
    c.billSearchTag = exchangeReturn ? QStringLiteral("xshh_sele") : QStringLiteral("spxs");
    return c;
}

namespace {

bool takesPassedStock(const QString& mode) {
    // These modes share two traits: their opener hands the stock in dialogResult, and confirm
    // writes their line to a scratch row. Adding a mode here changes both.
    return mode == QLatin1String("spxs_add") || mode == QLatin1String("xsth_add") ||
           mode == QLatin1String("xshh_add");
}

}  // namespace

TF_Spxs_Sele::TF_Spxs_Sele(QWidget* parent)
    : LinePriceDialog(SalesPriceConfig(QStringLiteral("F_Spxs_Sele"),
                                       QStringLiteral("商品信息(商品销售)"), false),
                      parent),
      entry_(this, &fields_) {
    resize(660, 500);
    priceButton_ = new QPushButton(QStringLiteral("..."), this);
    priceButton_->setObjectName(QStringLiteral("BtnPrice"));
    priceButton_->setFixedWidth(28);
    // The named prices' button sits beside the price box, which keeps the room left.
    QGridLayout* grid = fields_.grid();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The cell must be read before removeWidget, because the box has no index in the grid
    // afterwards. The new row layout then takes the same cell.
    grid->getItemPosition(grid->indexOf(fields_.priceBox()), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(fields_.priceBox());
    auto* price = new QHBoxLayout;
    price->setSpacing(2);
    price->addWidget(fields_.priceBox(), 1);
    price->addWidget(priceButton_);
    grid->addLayout(price, row, column);
    connect(priceButton_, &QPushButton::clicked, this, &TF_Spxs_Sele::openNamedPrices);
    build();
}

void TF_Spxs_Sele::Activate() {
    takeHandedPartner();
    // confirm works from this copy. In mode "3" the global is set to "1" below, yet the dialog
    // still has to know it was opened from the quote card.
    mode_ = openMode;
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);

    double quote = 0;
    bool hasQuote = false;
    if (mode_ == QLatin1String("3") || mode_ == QLatin1String("bjgl")) {
        bool ok = false;
        quote = callerParam.trimmed().toDouble(&ok);
        // Text that is not a number means there is no quote, which differs from a quote of 0: the
        // price proposal then gets a null pointer.
        hasQuote = ok;
        if (mode_ == QLatin1String("3")) openMode = QStringLiteral("1");
    }
    const double price = ProposeSalePrice(code, salePriceMode, hasQuote ? &quote : nullptr);

    // An empty stock_ means that none was handed over, and confirm then reads the current stock
    // itself. In the modes that do hand it over, unreadable text becomes 0 and not empty.
    stock_.clear();
    if (takesPassedStock(mode_)) {
        bool ok = false;
        const double passed = dialogResult.trimmed().toDouble(&ok);
        stock_ = MoneyText(ok ? passed : 0);
    }
    fields_.showGoods(g, stock_.isEmpty() ? QString() : stock_);
    // The layout goes first, since setEntry calculates the labels according to it.
    entry_.setReturnLayout(mode_ == QLatin1String("xsth_add"));
    entry_.setEntry(price, 1, 1);
    // Only the exact texts "0" and "False" lock the price; an empty setting leaves it editable.
    // The named prices' button is locked along with the box, as it is another way to change the
    // price.
    const bool editable =
        salePriceEditable != QLatin1String("0") && salePriceEditable != QLatin1String("False");
    fields_.priceBox()->setEnabled(editable);
    priceButton_->setEnabled(editable);

    openRecords(code);
    fields_.focusQuantity();
    // Cleared last, because the handed-over stock was read from it above. From here on it must not
    // look like a result of this dialog.
    dialogResult.clear();
}

QString TF_Spxs_Sele::netText() const {
    return entry_.netLabel()->text();
}

QString TF_Spxs_Sele::totalText() const {
    return entry_.totalLabel()->text();
}

void TF_Spxs_Sele::openNamedPrices() {
    // One shared instance, so mode, goods code and target box are set again before each showing. A
    // new text in the price box updates net price and total through its textChanged signal.
    if (!F_Spxxgl_Price) F_Spxxgl_Price = new TF_Spxxgl_Price(this);
    F_Spxxgl_Price->formFlag = QStringLiteral("spxs_sele");
    F_Spxxgl_Price->goodsCode = fields_.goodsSn();
    F_Spxxgl_Price->priceTarget = fields_.priceBox();
    ShowModal(F_Spxxgl_Price);
}

// Each early return leaves the dialog open with the typed values; accept is reached only when the
// line is written or, in mode "3", when nothing has to be written.
void TF_Spxs_Sele::confirm() {
    double price = 0, factor = 1, qty = 0;
    if (!entry_.read(&price, &factor, &qty)) return;
    const QString code = fields_.goodsSn();
    if (code.isEmpty()) {
        Prompt::Info(QStringLiteral("该商品不存在！"), this);
        return;
    }
    const bool toScratch = takesPassedStock(mode_);
    const bool known = toScratch || mode_ == QLatin1String("spxs") ||
                       mode_ == QLatin1String("bjgl") || mode_ == QLatin1String("3");
    // Tested before the warnings, so nobody answers questions about a line that has no
    // destination.
    if (!known) return;  // no place to write to: the dialog stays open

    // A customer return brings goods back, so the purchase price, cost and stock questions do not
    // apply.
    if (mode_ != QLatin1String("xsth_add")) {
        QString ck;  // empty: the cost is the preset purchase price
        // The picker's warehouse: the pending bill's when the 待审核 tab opened the picker.
        if (mode_ == QLatin1String("spxs_add")) ck = SalesDoors::lineWarehouseKey();
        if (mode_ == QLatin1String("xshh_add") && ExchangeHost())
            ck = ExchangeHost()->warehouseKey();
        // The handed-over stock is preferred, since it is the figure the picker showed. Without
        // one the goods item is read again.
        const double stock = stock_.isEmpty() ? ReadLineGoods(code).stock : stock_.toDouble();
        if (!ConfirmSaleWarnings(code, price, factor, qty, SaleCost(code, ck), stock, true, this))
            return;
    }

    if (toScratch) {
        AddSalesScratchLine(code, price, factor, qty);
    } else if (mode_ == QLatin1String("spxs")) {
        SalesBillHost* host = SalesHost();
        if (!host) {
            Prompt::Info(QStringLiteral("商品销售窗口没有打开，不能添加商品！"), this);
            return;
        }
        AddSalesLine(host->billNo(), code, price, factor, qty);
        // Called after the line is stored, so that the window finds it when it refreshes.
        host->linesChanged();
    } else if (mode_ == QLatin1String("bjgl")) {
        // No sales window is needed here. The number the line was stored under is kept in
        // heldBillNo, and openMode and billMode are set for the sales window to go on with.
        SalesDoors::heldBillNo = AddSalesLineUnderNextNo(code, price, factor, qty);
        openMode.clear();
        billMode = QStringLiteral("spxs");
    }
    accept();
}

// --- earlier-sale lookup ---------------------------------------------------------------

TF_Spxs_Sele_Search::TF_Spxs_Sele_Search(QWidget* parent)
    : HistoryBillSearch(
          parent, QStringLiteral("F_Spxs_Sele_Search"), QStringLiteral("单据选择"),
          {QStringLiteral("gl_djh"), QStringLiteral("ls_dj"), QStringLiteral("ls_sl")}) {}

}  // namespace jxc
