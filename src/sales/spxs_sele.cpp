#include "spxs_sele.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "line_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxxgl_price.h"
#include "xshh_lines.h"

namespace jxc {

TF_Spxs_Sele* F_Spxs_Sele = nullptr;
TF_Spxs_Sele_Search* F_Spxs_Sele_Search = nullptr;

TF_Spxs_Sele* EnsureSpxsSele() {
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
    for (QLineEdit* box : {fields->priceBox(), factor_, fields->quantityBox()})
        QObject::connect(box, &QLineEdit::textChanged, dialog, [this] { recompute(); });
}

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
    recompute();
}

void SalesEntryFields::recompute() {
    double price = 0, factor = 1, qty = 0;
    CheckLinePrice(fields_->priceBox()->text(), &price);
    if (!returnLine_) CheckDiscountFactor(factor_->text(), &factor);
    bool ok = false;
    qty = fields_->quantityBox()->text().trimmed().toDouble(&ok);
    if (!ok) qty = 0;
    net_->setText(MoneyText(RoundMoney(price * factor)));
    total_->setText(MoneyText(RoundMoney(price * factor * qty)));
}

bool SalesEntryFields::read(double* price, double* factor, double* qty) const {
    *factor = 1;
    if (!returnLine_) {
        const QString refusal = CheckDiscountFactor(factor_->text(), factor);
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, dialog_);
            return false;
        }
    }
    return fields_->readEntry(price, qty);
}

bool ConfirmSaleWarnings(const QString& goodsSn, double price, double factor, double qty,
                         double cost, double stock, bool costQuestion, QWidget* parent) {
    const SaleWarnings w = CheckSaleWarnings(goodsSn, price, factor, qty, cost, stock);
    if (w.belowPurchasePrice && !Prompt::Ask(kBelowPurchasePrice, parent)) return false;
    if (costQuestion && w.belowCost && !Prompt::Ask(kBelowCost, parent)) return false;
    if (w.stockShort && !Prompt::Ask(kStockShort, parent)) return false;
    return true;
}

// --- the price dialog ---------------------------------------------------------------------

namespace {

const QString kHistoryQuery = QStringLiteral("Q_XsLs");
const QString kQuotesQuery = QStringLiteral("Q_Khbj");

bool takesPassedStock(const QString& mode) {
    return mode == QLatin1String("spxs_add") || mode == QLatin1String("xsth_add") ||
           mode == QLatin1String("xshh_add");
}

}  // namespace

TF_Spxs_Sele::TF_Spxs_Sele(QWidget* parent)
    : BaseWindow(parent), fields_(this), entry_(this, &fields_) {
    setObjectName(QStringLiteral("F_Spxs_Sele"));
    setWindowTitle(QStringLiteral("商品信息(商品销售)"));
    resize(660, 500);

    priceButton_ = new QPushButton(QStringLiteral("..."), this);
    priceButton_->setObjectName(QStringLiteral("BtnPrice"));
    priceButton_->setMaximumWidth(30);
    fields_.grid()->addWidget(priceButton_, 4, 4);
    connect(priceButton_, &QPushButton::clicked, this, &TF_Spxs_Sele::openNamedPrices);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    history_ = new DataGrid(tabs_);
    history_->setObjectName(QStringLiteral("GridXsLs"));
    history_->addColumn(QStringLiteral("ls_xsrq"), QStringLiteral("销售日期"), 90);
    history_->addColumn(QStringLiteral("gl_djh"), QStringLiteral("单据号"), 130);
    history_->addColumn(QStringLiteral("ls_dj"), QStringLiteral("单价"), 80, ColumnKind::Money(2));
    history_->addColumn(QStringLiteral("ls_sl"), QStringLiteral("数量"), 70,
                        ColumnKind::Quantity(2));
    history_->addColumn(QStringLiteral("ls_zje"), QStringLiteral("总金额"), 90,
                        ColumnKind::Money(2));
    history_->setModel(F_DataModule->NamedQuery(kHistoryQuery));
    tabs_->addTab(history_, QStringLiteral("客户消费该商品记录"));
    quotes_ = new DataGrid(tabs_);
    quotes_->setObjectName(QStringLiteral("GridKhbj"));
    quotes_->addColumn(QStringLiteral("kb_bjrq"), QStringLiteral("报价日期"), 90);
    quotes_->addColumn(QStringLiteral("kb_bj"), QStringLiteral("报价"), 80, ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 80,
                       ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 80,
                       ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("kb_note"), QStringLiteral("备注"), 150);
    quotes_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    quotes_->setModel(F_DataModule->NamedQuery(kQuotesQuery));
    tabs_->addTab(quotes_, QStringLiteral("报价记录"));

    auto* historyMenu = new QMenu(this);
    historyMenu->setObjectName(QStringLiteral("PopupXsLs"));
    historyMenu->addAction(QStringLiteral("确定(&Y)"), this, &TF_Spxs_Sele::takeHistoryRow);
    historyMenu->addAction(QStringLiteral("查询(&Z)"), this, &TF_Spxs_Sele::openBillSearch);
    history_->setContextMenu(historyMenu);
    auto* quoteMenu = new QMenu(this);
    quoteMenu->setObjectName(QStringLiteral("PopupKhbj"));
    quoteMenu->addAction(QStringLiteral("确定(&Z)"), this, &TF_Spxs_Sele::takeQuoteRow);
    quotes_->setContextMenu(quoteMenu);
    connect(history_, &DataGrid::rowActivated, this, &TF_Spxs_Sele::takeHistoryRow);
    connect(quotes_, &DataGrid::rowActivated, this, &TF_Spxs_Sele::takeQuoteRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid());
    layout->addLayout(OkExitButtons(this, [this] { confirm(); }));
    layout->addWidget(tabs_, 1);
}

void TF_Spxs_Sele::Activate() {
    mode_ = openMode;
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);

    double quote = 0;
    bool hasQuote = false;
    if (mode_ == QLatin1String("3") || mode_ == QLatin1String("bjgl")) {
        bool ok = false;
        quote = callerParam.trimmed().toDouble(&ok);
        hasQuote = ok;
        if (mode_ == QLatin1String("3")) openMode = QStringLiteral("1");
    }
    const double price = ProposeSalePrice(code, salePriceMode, hasQuote ? &quote : nullptr);

    stock_.clear();
    if (takesPassedStock(mode_)) {
        bool ok = false;
        const double passed = dialogResult.trimmed().toDouble(&ok);
        stock_ = MoneyText(ok ? passed : 0);
    }
    fields_.showGoods(g, stock_.isEmpty() ? QString() : stock_);
    entry_.setReturnLayout(mode_ == QLatin1String("xsth_add"));
    entry_.setEntry(price, 1, 1);
    const bool editable =
        salePriceEditable != QLatin1String("0") && salePriceEditable != QLatin1String("False");
    fields_.priceBox()->setEnabled(editable);
    priceButton_->setEnabled(editable);

    tabs_->setCurrentIndex(0);
    F_DataModule->OpenNamedQuery(kHistoryQuery, SalesHistorySql(), {code});
    F_DataModule->OpenNamedQuery(kQuotesQuery, CustomerQuotesSql(), {code, currentCustomerCode});
    tabs_->setTabVisible(1, quotes_->rowCount() > 0);
    fields_.focusQuantity();
    dialogResult.clear();
}

QString TF_Spxs_Sele::netText() const {
    return entry_.netLabel()->text();
}

QString TF_Spxs_Sele::totalText() const {
    return entry_.totalLabel()->text();
}

bool TF_Spxs_Sele::quotesShown() const {
    return tabs_->isTabVisible(1);
}

void TF_Spxs_Sele::setPriceAndQuantity(double price, double qty) {
    fields_.setEntry(price, qty);
}

void TF_Spxs_Sele::takeHistoryRow() {
    const int row = history_->currentRow();
    if (row < 0) return;
    setPriceAndQuantity(history_->value(row, QStringLiteral("ls_dj")).toDouble(),
                        history_->value(row, QStringLiteral("ls_sl")).toDouble());
}

void TF_Spxs_Sele::takeQuoteRow() {
    const int row = quotes_->currentRow();
    if (row < 0) return;
    fields_.priceBox()->setText(MoneyText(quotes_->value(row, QStringLiteral("kb_bj")).toDouble()));
}

void TF_Spxs_Sele::openBillSearch() {
    callerTag = QStringLiteral("spxs");
    TF_Spxs_Sele_Search* search = EnsureSpxsSeleSearch();
    search->setTarget(history_,
                      [this](double price, double qty) { setPriceAndQuantity(price, qty); });
    ShowModal(search);
    callerTag.clear();
}

void TF_Spxs_Sele::openNamedPrices() {
    if (!F_Spxxgl_Price) F_Spxxgl_Price = new TF_Spxxgl_Price(this);
    F_Spxxgl_Price->formFlag = QStringLiteral("spxs_sele");
    F_Spxxgl_Price->goodsCode = fields_.goodsSn();
    F_Spxxgl_Price->priceTarget = fields_.priceBox();
    ShowModal(F_Spxxgl_Price);
}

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
    if (!known) return;  // no place to write to: the dialog stays open

    if (mode_ != QLatin1String("xsth_add")) {
        QString ck;  // empty: the cost is the preset purchase price
        if (mode_ == QLatin1String("spxs_add") && SalesHost()) ck = SalesHost()->warehouseKey();
        if (mode_ == QLatin1String("xshh_add") && ExchangeHost())
            ck = ExchangeHost()->warehouseKey();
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
        host->linesChanged();
    } else if (mode_ == QLatin1String("bjgl")) {
        AddSalesLineUnderNextNo(code, price, factor, qty);
        openMode.clear();
        billMode = QStringLiteral("spxs");
    }
    accept();
}

void TF_Spxs_Sele::done(int result) {
    F_DataModule->NamedQuery(kHistoryQuery)->clear();
    F_DataModule->NamedQuery(kQuotesQuery)->clear();
    BaseWindow::done(result);
}

// --- earlier-sale lookup ---------------------------------------------------------------

TF_Spxs_Sele_Search::TF_Spxs_Sele_Search(QWidget* parent)
    : HistoryBillSearch(
          parent, QStringLiteral("F_Spxs_Sele_Search"), QStringLiteral("单据选择"),
          {QStringLiteral("gl_djh"), QStringLiteral("ls_dj"), QStringLiteral("ls_sl")}) {}

}  // namespace jxc
