/*
 * Shows one goods item's stock movements above its present stock per warehouse, and leads from a
 * movement to its bill. Activation fixes the item, fills the warehouse box and sets the period
 * before it queries, since runQuery reads all three. The SQL and its bound values come from the
 * ledger logic, while the bill filter works on rows already loaded. Viewing a bill goes from the
 * current row's number to its prefix, then to a function looked up in a shared table.
 */
#include "stock_ledger.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datagrid_filter.h"
#include "globals.h"
#include "prompt.h"
#include "stock_ledger_logic.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

// The constructor does not set this pointer, so it stays null until a creator stores the window
// here.
TF_Kccx_Mx* F_Kccx_Mx = nullptr;

// The table is built on the first call and handed out by reference, so an entry added by one
// caller is seen by later lookups. Keeping it inside the function also avoids depending on the
// start-up order of other globals.
QHash<QString, LedgerPreviewDoor>& LedgerPreviewDoors() {
    static QHash<QString, LedgerPreviewDoor> doors;
    return doors;
}

TF_Kccx_Mx::TF_Kccx_Mx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx_Mx"));
    setWindowTitle(QStringLiteral("商品库存明细表()"));
    resize(1000, 620);

    auto* tools = new QHBoxLayout;
    QPushButton* btnView = button(tools, "btnView", QStringLiteral("查看单据"));
    auto* filterMenu = new QMenu(this);
    filterMenu->setObjectName(QStringLiteral("pmFilter"));
    const char* items[] = {"进货入库单(&Q)", "退货出库单(&R)", "出货出库单(&S)",
                           "退货入库单(&T)", "库存调拨单(&U)", "商品报损单(&V)",
                           "商品报溢单(&W)", "商品拆分单(&X)", "商品捆绑单(&Y)"};
    // Captions pair with LedgerBillPrefixes() by index: items[2] is the sales caption and prefix 2
    // is "XS". A prefix added there needs a caption at the same place here, or the loop reads past
    // the array.
    for (int i = 0; i < LedgerBillPrefixes().size(); ++i) {
        // Captured by value below, because the action runs long after this loop variable is gone.
        const QString prefix = LedgerBillPrefixes().at(i);
        filterMenu->addAction(QString::fromUtf8(items[i]), this,
                              [this, prefix] { filterBills(prefix); });
    }
    filterMenu->addAction(QStringLiteral("所有单据(&Z)"), this, [this] { filterBills({}); });
    menuButton(tools, "btnFilter", QStringLiteral("单据过滤"), filterMenu);
    QPushButton* btnExport = button(tools, "btnExport", QStringLiteral("导出"));
    QPushButton* btnExit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addSpacing(20);
    period_ = AddPeriodBoxes(tools, this, QStringLiteral("查询日期："), [this] { runQuery(); });
    comCk_ = AddWarehouseBox(tools, QStringLiteral("所在仓库："));
    QPushButton* btnQuery = button(tools, "btnQuery", QStringLiteral("查询"));
    tools->addStretch();

    // The keys are the column aliases of LedgerSql; renaming one there breaks the column here, its
    // footer and the lookups in viewBill.
    moves_ = StockGrid("gridMx1", "Q_KccxMx1",
                       {{"rq", "日期", 85, StockColumn::Text},
                        {"djh", "单据号", 120, StockColumn::Text},
                        {"dnote", "说明", 160, StockColumn::Text},
                        {"ghskh", "供货商/客户", 120, StockColumn::Text},
                        {"rksl", "入库数", 70, StockColumn::Quantity},
                        {"cksl", "出库数", 70, StockColumn::Quantity},
                        {"dj", "单价", 70, StockColumn::Money},
                        {"zje", "总金额", 90, StockColumn::Money},
                        {"ck_name", "仓库名称", 80, StockColumn::Text},
                        {"u_name", "经办人", 70, StockColumn::Text},
                        {"a_name", "操作员", 70, StockColumn::Text}});
    moves_->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    moves_->setFooter(QStringLiteral("djh"), FooterItem::Count());
    moves_->setFooter(QStringLiteral("rksl"), FooterItem::Sum());
    moves_->setFooter(QStringLiteral("cksl"), FooterItem::Sum());
    stock_ = StockGrid("gridMx2", "Q_KccxMx2",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"ck_name", "所在仓库", 90, StockColumn::Text},
                        {"kc_sl", "当前库存", 80, StockColumn::Quantity},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"color_name", "颜色", 50, StockColumn::Text}});
    stock_->setFooter(QStringLiteral("kc_sl"), FooterItem::Sum());

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(moves_);
    split->addWidget(stock_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(tools);
    lay->addWidget(split, 1);

    setMainButton(btnQuery);
    connect(btnQuery, &QPushButton::clicked, this, &TF_Kccx_Mx::runQuery);
    connect(btnView, &QPushButton::clicked, this, &TF_Kccx_Mx::viewBill);
    connect(moves_, &DataGrid::rowActivated, this, [this](int) { viewBill(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(moves_); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kccx_Mx::Activate() {
    goods_ = currentGoodsCode;
    FillWarehouseBox(comCk_);
    period_.setThisMonth();
    runQuery();
}

void TF_Kccx_Mx::runQuery() {
    // A bill filter left from the last run would otherwise carry over to the new result.
    moves_->clearFilter();
    Params p;
    const QString sql =
        LedgerSql({goods_, period_.fromText(), period_.toText(), WarehouseKey(comCk_)}, &p);
    OpenStockGrid(moves_, "Q_KccxMx1", sql, p);
    // Bound to the goods code alone: a chosen warehouse or period narrows the movements above, not
    // this list of current stock.
    OpenStockGrid(stock_, "Q_KccxMx2", LedgerStockSql(), {goods_});
}

void TF_Kccx_Mx::filterBills(const QString& text) {
    if (text.isEmpty()) {
        moves_->clearFilter();
        return;
    }
    // Matches the text anywhere in the number, whereas LedgerBillPrefix looks at the first two
    // characters.
    moves_->setFilter(GridFilter::anyContains({QStringLiteral("djh")}, text));
}

void TF_Kccx_Mx::viewBill() {
    const QString no = CurrentText(moves_, "djh");
    const QString prefix = LedgerBillPrefix(no);
    // An empty number, or one with an unlisted prefix, ends here without a message.
    if (prefix.isEmpty()) return;
    // value() gives an empty function for a prefix with no entry and, unlike operator[], adds
    // nothing to the shared table.
    const LedgerPreviewDoor door = LedgerPreviewDoors().value(prefix);
    if (!door) {
        Prompt::Info(kPreviewMissing, this);
        return;
    }
    // The warehouse is the row's own, so for one transfer the outgoing row passes the source's
    // name and the incoming row the target's.
    door({no, CurrentText(moves_, "ck_name"), CurrentText(moves_, "rq"),
          CurrentText(moves_, "u_name")},
         this);
}

}  // namespace jxc
