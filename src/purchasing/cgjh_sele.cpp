/*
 * Adds a goods item to a receipt, to the scratch list or to a receipt number held for later, after
 * showing its last price, purchase history and quotes. Activate copies the global openMode into
 * mode_, proposes a price and shows the stock; confirm uses mode_ to decide where the line goes.
 * PurchasePriceConfig gives the shared dialog its grids and queries, and TF_Cgjh_Sele_Search is
 * the bill-number search it opens.
 */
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
#include "money_display.h"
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

// The price a quote-driven opener hands over, else the newest quote, else the price
// proposed by the settings.
double quotedPrice(const QString& goodsSn, const QString& ghsSn) {
    // callerParam counts as a price only when it is a number: " 12.5 " gives 12.5, and "0" is
    // taken as a price of 0. Empty text or "all" fails the conversion and falls through to the
    // quote.
    bool ok = false;
    const double handed = callerParam.trimmed().toDouble(&ok);
    if (ok) return RoundMoney(handed);
    double price = 0;
    if (NewestQuote(goodsSn, ghsSn, &price)) return price;
    return ProposedPurchasePrice(goodsSn, purchasePriceMode);
}

}  // namespace

LinePriceConfig PurchasePriceConfig() {
    const ColumnKind money = ColumnKind::Money(2);
    LinePriceConfig c;
    c.objectName = QStringLiteral("F_Cgjh_Sele");
    c.title = QStringLiteral("商品信息(采购进货)");
    c.size = QSize(640, 480);
    c.tabsName = QStringLiteral("PageControl");
    c.historyGrid = QStringLiteral("GridJhLs");
    c.historyQuery = QStringLiteral("Q_JhLs");
    c.historyCaption = QStringLiteral("该商品进货记录");
    c.historyColumns = {
        {QStringLiteral("j_jhrq"), -1, QStringLiteral("供货日期"), 90, {}},
        {QStringLiteral("j_sn"), -1, QStringLiteral("单据号"), 130, {}},
        {QStringLiteral("jh_dj"), -1, QStringLiteral("采购单价"), 80, money},
        {QStringLiteral("jh_sl"), -1, QStringLiteral("数量"), 70, ColumnKind::Quantity(2)},
        {QStringLiteral("jh_zje"), -1, QStringLiteral("总金额"), 90, money},
    };
    c.historySql = PurchaseHistorySql;
    // These names must be columns that the history query returns; the bill-number dialog is given
    // the same three.
    c.historyFields = {QStringLiteral("j_sn"), QStringLiteral("jh_dj"), QStringLiteral("jh_sl")};
    c.historyMenu = QStringLiteral("PopupJhLs");
    c.quoteGrid = QStringLiteral("GridZjbj");
    c.quoteQuery = QStringLiteral("Q_ZjbjSele");
    c.quoteMenu = QStringLiteral("PopupZjbj");
    c.quoteColumns = {
        {QStringLiteral("gb_bjrq"), -1, QStringLiteral("报价日期"), 90, {}},
        {QStringLiteral("gb_bj"), -1, QStringLiteral("报价"), 80, money},
        {QStringLiteral("g_jj"), -1, QStringLiteral("预设进价"), 80, money},
        {QStringLiteral("g_sj"), -1, QStringLiteral("预设售价"), 80, money},
        {QStringLiteral("u_name"), -1, QStringLiteral("报价人"), 70, {}},
        {QStringLiteral("gb_note"), -1, QStringLiteral("备注"), 150, {}},
    };
    c.quoteSql = GoodsQuotesSql;
    c.quotePrice = QStringLiteral("gb_bj");
    // The address is handed over, not the text, so a supplier chosen after the dialog was built is
    // still seen.
    c.partnerCode = &currentSupplierCode;
    // The search dialog is created only when it is first asked for.
    c.billSearch = [] { return EnsureCgjhSeleSearch(); };
    c.billSearchTag = QStringLiteral("jh");
    return c;
}

TF_Cgjh_Sele::TF_Cgjh_Sele(QWidget* parent) : LinePriceDialog(PurchasePriceConfig(), parent) {
    lastPrice_ = fields_.valueLabel("lScjj");
    fields_.addRow(fields_.caption(QStringLiteral("上次进价：")), lastPrice_,
                   fields_.caption(QStringLiteral("参考进价：")), fields_.priceBox());
    fields_.addRow(nullptr, nullptr, fields_.caption(QStringLiteral("数量：")),
                   fields_.quantityBox());
    build();
    fields_.quantityBox()->setText(QStringLiteral("0"));
}

void TF_Cgjh_Sele::Activate() {
    // The partner has to be taken over first, because the quote lookup under mode "3" reads
    // partnerSn().
    takeHandedPartner();
    // confirm needs the mode of this opening, and the global is changed below and can change again
    // while the dialog is open.
    mode_ = openMode;
    const QString code = currentGoodsCode;
    const LineGoods g = ReadLineGoods(code);
    lastPrice_->setText(MoneyDisplayYuan(g.lastPrice) + QStringLiteral("元"));

    double price = 0;
    if (mode_ == QLatin1String("3")) {
        price = quotedPrice(code, partnerSn());
        // mode_ keeps "3", so confirm still writes to the receipt although the global now says
        // "1".
        openMode = QStringLiteral("1");
    } else if (mode_ == QLatin1String("bjgl")) {
        // The empty supplier code means that this lookup names no supplier, unlike the one for
        // mode "3".
        price = quotedPrice(code, QString());
    } else {
        price = ProposedPurchasePrice(code, purchasePriceMode);
    }
    fields_.setPrice(price);

    QString stock;  // null: the goods item's total
    // Only the picker's mode shows stock for a warehouse; there callerParam "all" selects the
    // scoped count. The other modes leave stock null.
    if (mode_ == QLatin1String("cgjh_add")) {
        const QString ck = PurchaseDoors::lineWarehouseKey();  // the picker's
        stock = callerParam == QLatin1String("all")
                    ? GetStockQtyScoped(ck, code, QStringLiteral("all"))
                    : GetStockQty(ck, code);
    }
    fields_.showGoods(g, stock);

    openRecords(code);
    fields_.focusQuantity();
}

void TF_Cgjh_Sele::confirm() {
    double qty = 0, price = 0;
    if (!fields_.readEntry(&price, &qty)) return;
    const QString code = fields_.goodsSn();
    // Modes "cgjh" and "3" both write to the open receipt, "cgjh_add" to the scratch list and
    // "bjgl" to the next receipt number.
    const bool toReceipt = mode_ == QLatin1String("cgjh") || mode_ == QLatin1String("3");
    const bool known =
        toReceipt || mode_ == QLatin1String("cgjh_add") || mode_ == QLatin1String("bjgl");
    if (!known) return;  // no place to write to: the dialog stays open
    if (code.isEmpty()) {
        Prompt::Info(QStringLiteral("该商品不存在！"), this);
        return;
    }
    if (toReceipt) {
        // The host is fetched at confirmation and not kept from Activate, so a purchase window
        // closed in between is noticed and nothing is written.
        PurchaseBillHost* host = PurchaseHost();
        if (!host) {
            Prompt::Info(QStringLiteral("采购进货窗口没有打开，不能添加商品！"), this);
            return;
        }
        // The line is stored before the host is told, so the window finds it when it reads its
        // lines again.
        AddReceiptLine(host->billNo(), code, price, qty);
        host->linesChanged();
    } else if (mode_ == QLatin1String("cgjh_add")) {
        AddScratchLine(code, price, qty);
        // Opening the query again brings the added row into the scratch list.
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Tempspxf"), ScratchListSql());
    } else {
        // No purchase window is needed here: the line is stored under the next receipt number, and
        // that number is left in heldBillNo for whoever opens the receipt. Clearing openMode keeps
        // "bjgl" from steering a later opening.
        PurchaseDoors::heldBillNo = AddLineUnderNextReceiptNo(code, price, qty);
        openMode.clear();
        billMode = QStringLiteral("0");
    }
    // Reached only after a line was added; each refusal above returns with the dialog still open
    // and the entry intact.
    accept();
}

// --- bill-number dialog ------------------------------------------------------------------

TF_Cgjh_Sele_Search::TF_Cgjh_Sele_Search(QWidget* parent)
    : HistoryBillSearch(
          parent, QStringLiteral("F_Cgjh_Sele_Search"), QStringLiteral("选择单据"),
          {QStringLiteral("j_sn"), QStringLiteral("jh_dj"), QStringLiteral("jh_sl")}) {}

}  // namespace jxc
