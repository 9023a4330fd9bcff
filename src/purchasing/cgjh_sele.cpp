#include "cgjh_sele.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cgjh_host.h"
#include "cgjh_lines_logic.h"
#include "cgjh_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Cgjh_Sele* F_Cgjh_Sele = nullptr;
TF_Cgjh_Sele_Search* F_Cgjh_Sele_Search = nullptr;

TF_Cgjh_Sele* EnsureCgjhSele() {
    if (!F_Cgjh_Sele) F_Cgjh_Sele = new TF_Cgjh_Sele;
    return F_Cgjh_Sele;
}

TF_Cgjh_Sele_Search* EnsureCgjhSeleSearch() {
    if (!F_Cgjh_Sele_Search) F_Cgjh_Sele_Search = new TF_Cgjh_Sele_Search;
    return F_Cgjh_Sele_Search;
}

namespace {

const QString kHistoryQuery = QStringLiteral("Q_JhLs");
const QString kQuotesQuery = QStringLiteral("Q_Zjbj");

// The price a quote-driven opener hands over, else the newest quote, else the price
// proposed by the settings.
double quotedPrice(const QString& goodsSn, const QString& ghsSn) {
    bool ok = false;
    const double handed = callerParam.trimmed().toDouble(&ok);
    if (ok) return RoundMoney(handed);
    double price = 0;
    if (NewestQuote(goodsSn, ghsSn, &price)) return price;
    return ProposedPurchasePrice(goodsSn, purchasePriceMode);
}

}  // namespace

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent) : BaseWindow(parent), fields_(this) {
    setObjectName(QStringLiteral("F_Cgjh_Sele"));
    setWindowTitle(QStringLiteral("商品信息(采购进货)"));
    resize(640, 480);

    lastPrice_ = fields_.valueLabel("lScjj");
    fields_.addRow(fields_.caption(QStringLiteral("上次进价：")), lastPrice_,
                   fields_.caption(QStringLiteral("参考进价：")), fields_.priceBox());
    fields_.addRow(nullptr, nullptr, fields_.caption(QStringLiteral("数量：")),
                   fields_.quantityBox());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    history_ = new DataGrid(tabs_);
    history_->setObjectName(QStringLiteral("GridJhLs"));
    history_->addColumn(QStringLiteral("j_jhrq"), QStringLiteral("供货日期"), 90);
    history_->addColumn(QStringLiteral("j_sn"), QStringLiteral("单据号"), 130);
    history_->addColumn(QStringLiteral("jh_dj"), QStringLiteral("采购单价"), 80,
                        ColumnKind::Money(2));
    history_->addColumn(QStringLiteral("jh_sl"), QStringLiteral("数量"), 70,
                        ColumnKind::Quantity(2));
    history_->addColumn(QStringLiteral("jh_zje"), QStringLiteral("总金额"), 90,
                        ColumnKind::Money(2));
    history_->setModel(F_DataModule->NamedQuery(kHistoryQuery));
    tabs_->addTab(history_, QStringLiteral("该商品进货记录"));
    quotes_ = new DataGrid(tabs_);
    quotes_->setObjectName(QStringLiteral("GridZjbj"));
    quotes_->addColumn(QStringLiteral("gb_bjrq"), QStringLiteral("报价日期"), 90);
    quotes_->addColumn(QStringLiteral("gb_bj"), QStringLiteral("报价"), 80, ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 80,
                       ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 80,
                       ColumnKind::Money(2));
    quotes_->addColumn(QStringLiteral("u_name"), QStringLiteral("报价人"), 70);
    quotes_->addColumn(QStringLiteral("gb_note"), QStringLiteral("备注"), 150);
    quotes_->setModel(F_DataModule->NamedQuery(kQuotesQuery));
    tabs_->addTab(quotes_, QStringLiteral("报价记录"));

    auto* historyMenu = new QMenu(this);
    historyMenu->setObjectName(QStringLiteral("PopupJhLs"));
    historyMenu->addAction(QStringLiteral("确定(&Y)"), this, &TF_Cgjh_Sele::takeHistoryRow);
    historyMenu->addAction(QStringLiteral("查询(&Z)"), this, &TF_Cgjh_Sele::openBillSearch);
    history_->setContextMenu(historyMenu);
    auto* quoteMenu = new QMenu(this);
    quoteMenu->setObjectName(QStringLiteral("PopupZjbj"));
    quoteMenu->addAction(QStringLiteral("确定(&Z)"), this, &TF_Cgjh_Sele::takeQuoteRow);
    quotes_->setContextMenu(quoteMenu);
    connect(history_, &DataGrid::rowActivated, this, &TF_Cgjh_Sele::takeHistoryRow);
    connect(quotes_, &DataGrid::rowActivated, this, &TF_Cgjh_Sele::takeQuoteRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.grid());
    layout->addLayout(OkExitButtons(this, [this] { confirm(); }));
    layout->addWidget(tabs_, 1);
    fields_.quantityBox()->setText(QStringLiteral("0"));
}

void TF_Cgjh_Sele::Activate() {
    mode_ = openMode;
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);
    lastPrice_->setText(
        QStringList{QStringLiteral("￥"), MoneyText(g.lastPrice), QStringLiteral("元")}.join(
            QString()));

    double price = 0;
    if (mode_ == QLatin1String("3")) {
        price = quotedPrice(code, currentSupplierCode);
        openMode = QStringLiteral("1");
    } else if (mode_ == QLatin1String("bjgl")) {
        price = quotedPrice(code, QString());
    } else {
        price = ProposedPurchasePrice(code, purchasePriceMode);
    }
    fields_.priceBox()->setText(MoneyText(price));

    QString stock;  // null: the goods item's total
    if (mode_ == QLatin1String("cgjh_add")) {
        const QString ck = PurchaseHost() ? PurchaseHost()->warehouseKey() : QString();
        stock = callerParam == QLatin1String("all")
                    ? GetStockQtyScoped(ck, code, QStringLiteral("all"))
                    : GetStockQty(ck, code);
    }
    fields_.showGoods(g, stock);

    tabs_->setCurrentIndex(0);
    F_DataModule->OpenNamedQuery(kHistoryQuery, PurchaseHistorySql(), {code});
    F_DataModule->OpenNamedQuery(kQuotesQuery, GoodsQuotesSql(), {code, currentSupplierCode});
    tabs_->setTabVisible(1, quotes_->rowCount() > 0);
    fields_.focusQuantity();
}

bool TF_Cgjh_Sele::quotesShown() const {
    return tabs_->isTabVisible(1);
}

QString TF_Cgjh_Sele::stockText() const {
    return fields_.stockText();
}

void TF_Cgjh_Sele::setPriceAndQuantity(double price, double qty) {
    fields_.setEntry(price, qty);
}

void TF_Cgjh_Sele::takeHistoryRow() {
    const int row = history_->currentRow();
    if (row < 0) return;
    setPriceAndQuantity(history_->value(row, QStringLiteral("jh_dj")).toDouble(),
                        history_->value(row, QStringLiteral("jh_sl")).toDouble());
}

void TF_Cgjh_Sele::takeQuoteRow() {
    const int row = quotes_->currentRow();
    if (row < 0) return;
    fields_.priceBox()->setText(MoneyText(quotes_->value(row, QStringLiteral("gb_bj")).toDouble()));
}

void TF_Cgjh_Sele::openBillSearch() {
    callerTag = QStringLiteral("jh");
    TF_Cgjh_Sele_Search* search = EnsureCgjhSeleSearch();
    search->setTarget(history_,
                      [this](double price, double qty) { setPriceAndQuantity(price, qty); });
    ShowModal(search);
    callerTag.clear();
}

void TF_Cgjh_Sele::confirm() {
    double qty = 0, price = 0;
    if (!fields_.readEntry(&price, &qty)) return;
    const QString code = fields_.goodsSn();
    const bool toReceipt = mode_ == QLatin1String("cgjh") || mode_ == QLatin1String("3");
    const bool known =
        toReceipt || mode_ == QLatin1String("cgjh_add") || mode_ == QLatin1String("bjgl");
    if (!known) return;  // no place to write to: the dialog stays open
    if (code.isEmpty()) {
        Prompt::Info(QStringLiteral("该商品不存在！"), this);
        return;
    }
    if (toReceipt) {
        PurchaseBillHost* host = PurchaseHost();
        if (!host) {
            Prompt::Info(QStringLiteral("采购进货窗口没有打开，不能添加商品！"), this);
            return;
        }
        AddReceiptLine(host->billNo(), code, price, qty);
        host->linesChanged();
    } else if (mode_ == QLatin1String("cgjh_add")) {
        AddScratchLine(code, price, qty);
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
    } else {
        AddLineUnderNextReceiptNo(code, price, qty);
        openMode.clear();
        billMode = QStringLiteral("0");
    }
    accept();
}

void TF_Cgjh_Sele::done(int result) {
    F_DataModule->NamedQuery(kHistoryQuery)->clear();
    F_DataModule->NamedQuery(kQuotesQuery)->clear();
    BaseWindow::done(result);
}

// --- bill-number dialog ------------------------------------------------------------------

TF_Cgjh_Sele_Search::TF_Cgjh_Sele_Search(QWidget* parent)
    : HistoryBillSearch(
          parent, QStringLiteral("F_Cgjh_Sele_Search"), QStringLiteral("选择单据"),
          {QStringLiteral("j_sn"), QStringLiteral("jh_dj"), QStringLiteral("jh_sl")}) {}

}  // namespace jxc
