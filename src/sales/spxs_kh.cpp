#include "spxs_kh.h"

#include <QAction>
#include <QMenu>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "posting.h"
#include "spxs_host.h"

namespace jxc {

TF_Spxs_Kh* F_Spxs_Kh = nullptr;

QString KhCardQuotesSql() {
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.dw_name,a.gg_name,a.color_name,a.g_jj,a.g_sj,b.kb_bjrq,b.kb_bj,"
        "b.kb_note from jxc_goods a,jxc_khbj b where a.g_sn=b.g_sn and b.kh_sn=? order by b.id");
}

TF_Spxs_Kh::TF_Spxs_Kh(QWidget* parent)
    : PartnerCard(
          {
              QStringLiteral("Q_Khbj"),
              QStringLiteral("kb"),
              QStringLiteral("品种合计:"),
              QStringLiteral("select kh_name,kh_lxr,kh_tele,kh_address,kh_note "
                             "from jxc_khxx where kh_sn=? order by id limit 1"),
              &currentCustomerCode,
              &KhCardQuotesSql,
              &LoadKhBalance,
          },
          parent) {
    auto* menu = new QMenu(this);
    actSell_ = menu->addAction(QStringLiteral("销售(&Z)"));
    actSell_->setObjectName(QStringLiteral("actSell"));
    connect(actSell_, &QAction::triggered, this, &TF_Spxs_Kh::sellCurrentQuote);
    grid_->setContextMenu(menu);
}

void TF_Spxs_Kh::quoteActivated(int sourceRow) {
    if (callerParam != QLatin1String("xs")) return;
    sellQuote(sourceRow);
}

void TF_Spxs_Kh::sellCurrentQuote() {
    sellQuote(grid_->currentRow());
}

void TF_Spxs_Kh::sellQuote(int sourceRow) {
    // Without the price dialog or a quote nothing happens.
    if (!SalesDoors::priceDialog || sourceRow < 0 || sourceRow >= grid_->rowCount()) return;
    openMode = QStringLiteral("3");
    currentGoodsCode = grid_->value(sourceRow, QStringLiteral("g_sn")).toString();
    // The price dialog proposes the price of the quote, handed in callerParam; the
    // sales window's "xs" is given back afterwards so that the next double click works.
    const QString caller = callerParam;
    const QVariant quoted = grid_->value(sourceRow, QStringLiteral("kb_bj"));
    callerParam = quoted.isNull() ? QString() : MoneyText(quoted.toDouble());
    SalesDoors::priceDialog();
    callerParam = caller;
    // The price dialog loads the item's quotes into the same query while it is open.
    openQuotes();
}

}  // namespace jxc
