/*
 * Lets the user collect goods in a scratch list and then moves them onto a sale, a pending sale or
 * an exchange. One class serves both the sales and the exchange picker; exchange_ selects the
 * texts, the lists, the warehouse and the target bill. The base dialog supplies the frame, and the
 * overrides here add filters, statements and the price step. The dialogs talk through shared
 * variables such as openMode, currentGoodsCode and lineEditMode, set right before a modal dialog
 * opens and put back after it closes.
 */
#include "spxs_add.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"
#include "split_bundle_door.h"
#include "spxs_host.h"
#include "spxs_lines_logic.h"
#include "spxs_modi.h"
#include "spxs_sele.h"
#include "xshh_lines.h"

namespace jxc {

TF_Spxs_Add* F_Spxs_Add = nullptr;

// Holds the sales picker, the one built with exchange false.
TF_Spxs_Add* EnsureSpxsAdd() {
    if (!F_Spxs_Add) F_Spxs_Add = new TF_Spxs_Add;
    return F_Spxs_Add;
}

// Fills the SalesDoors slots through which the sales dialogs are opened, so it has to run before a
// door is used. The dialogs themselves are created when a door is first opened.
void RegisterSpxsLineDialogs() {
    SalesDoors::picker = [] { ShowModal(EnsureSpxsAdd()); };
    SalesDoors::lineEdit = [] { ShowModal(EnsureSpxsModi()); };
    SalesDoors::priceDialog = [] { ShowModal(EnsureSpxsSele()); };
    SalesDoors::quickGoods = [] {
        // Tells the goods dialog who opened it. ShowModal returns after the dialog has closed, so
        // the mode can be cleared then and does not leak into the next window.
        openMode = QStringLiteral("spxs");
        ShowModal(EnsureCgjhGoodsAdd());
        openMode.clear();
    };
    const auto priceDialog = [] { ShowModal(EnsureSpxsSele()); };
    // The keys match the modes under which new goods are entered: "spxs" is set by the quickGoods
    // door above, "spxs_add" is the picker's newGoodsMode. A renamed mode needs the same change
    // here, or the price dialog no longer follows.
    RegisterQuickGoodsFollowUp(QStringLiteral("spxs"), priceDialog);
    RegisterQuickGoodsFollowUp(QStringLiteral("spxs_add"), priceDialog);
}

namespace {

GoodsPickerConfig SalesPicker(bool exchange) {
    GoodsPickerConfig c;
    c.objectName = exchange ? QStringLiteral("F_Xshh_Add2") : QStringLiteral("F_Spxs_Add");
    c.title =
        exchange ? QStringLiteral("增加商品(商品换货)") : QStringLiteral("增加商品(商品销售)");
    c.searchHint = QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询");
    c.goodsGridName = QStringLiteral("GridGoodsXs");
    c.priceColumn = QStringLiteral("g_sj");
    c.priceCaption = QStringLiteral("预设售价");
    c.goodsQuery = QStringLiteral("Q_GoodsXs");
    c.recentQuery = QStringLiteral("Q_Zjsp");
    c.scratchPriceCaption = QStringLiteral("单价");
    c.scratchDiscount = true;
    c.newGoodsMode = QStringLiteral("spxs_add");
    c.closeQuestion = exchange ? QStringLiteral("当前单据还未保存，是否保存？")
                               : QStringLiteral("所选商品还未保存，是否保存？");
    // F8 adds the selected goods item in the exchange picker only.
    c.f8Adds = exchange;
    // Passed by address because the picker is kept from bill to bill and needs the customer
    // current at the time.
    c.partnerCode = &currentCustomerCode;
    return c;
}

}  // namespace

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent) : TF_Spxs_Add(parent, false) {}

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent, bool exchange)
    : GoodsPickerDialog(SalesPicker(exchange), parent), exchange_(exchange) {
    // Called here and not by the base constructor: addFilters and makeRecentPage are overrides,
    // which a base constructor cannot reach, and they need exchange_ already set. The controls
    // used below exist only after this call.
    build();
    // The exchange picker always lists the warehouse's goods by sales frequency and its
    // recent goods are those bought in.
    for (QWidget* w : std::initializer_list<QWidget*>{warehouseOnlyBox(), byFrequency_,
                                                      recentPurchases_, recentSales_})
        w->setVisible(!exchange_);
}

// Without an exchange host the key is empty.
QString TF_Spxs_Add::warehouseKey() const {
    if (exchange_) return ExchangeHost() ? ExchangeHost()->warehouseKey() : QString();
    // The pending bill's when the 待审核 tab opened the picker, else the sale's.
    return SalesDoors::lineWarehouseKey();
}

// Created for the exchange picker too, although hidden there, because the goods statements read
// its state.
void TF_Spxs_Add::addFilters(QGroupBox* box, QHBoxLayout* row) {
    byFrequency_ = new QCheckBox(QStringLiteral("按商品销售频率排序"), box);
    byFrequency_->setObjectName(QStringLiteral("ChkPl"));
    row->addWidget(byFrequency_);
    reloadWhenToggled(byFrequency_);
}

// The two radio buttons share the page as parent, so Qt lets one at a time be checked. The date
// column is added to the columns the shared grid already has.
GoodsPickerDialog::RecentPage TF_Spxs_Add::makeRecentPage(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    recentPurchases_ = new QRadioButton(QStringLiteral("最近进货商品"), page);
    recentPurchases_->setObjectName(QStringLiteral("RbJh"));
    recentSales_ = new QRadioButton(QStringLiteral("最近销售商品"), page);
    recentSales_->setObjectName(QStringLiteral("RbXs"));
    DataGrid* recent =
        MakePickerGoodsGrid(page, "GridZjsp", QStringLiteral("g_sj"), QStringLiteral("预设售价"));
    recent->addColumn(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), 90);
    auto* radios = new QHBoxLayout;
    radios->addWidget(recentPurchases_);
    radios->addWidget(recentSales_);
    radios->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(radios);
    layout->addWidget(recent, 1);
    for (QRadioButton* b : {recentPurchases_, recentSales_}) reloadWhenToggled(b);
    return {page, recent, QStringLiteral("最近商品")};
}

void TF_Spxs_Add::addGoodsMenuItems(QMenu* menu) {
    // The exchange picker sorts its lists by sales frequency, least sold first, on demand.
    if (exchange_)
        frequencySort_ = AddSalesFrequencySort(menu, {goodsGrid(), classGoodsGrid(), recentGrid()});
    // The goods item of the active tab's current row to the split and bundle window, with
    // the bill's warehouse; nothing on an empty tab.
    for (const auto& [text, mode] : {std::pair{"拆分(&Y)", "cf"}, std::pair{"捆绑(&Z)", "kb"}}) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QStringLiteral("pop_") + QLatin1String(mode));
        // Decided once, when the menu is built: the split and bundle window must be registered
        // before that, or the items stay grey.
        a->setEnabled(bool(SplitBundleDoor::open));
        // Row and warehouse are read at the click, so they fit the tab then active. mode points to
        // a string literal and stays valid after the loop.
        connect(a, &QAction::triggered, this, [this, mode] {
            const int row = CurrentOrFirstRow(activeGrid());
            if (row < 0 || !SplitBundleDoor::open) return;
            SplitBundleDoor::open(QLatin1String(mode),
                                  ValueText(activeGrid()->value(row, QStringLiteral("g_sn"))),
                                  warehouseKey());
        });
    }
}

// Also ticks the controls hidden in the exchange picker, which gives that picker its fixed
// setting. frequencySort_ is created for the exchange picker alone, hence the test.
void TF_Spxs_Add::resetFilters() {
    warehouseOnlyBox()->setChecked(true);
    byFrequency_->setChecked(true);
    recentPurchases_->setChecked(true);
    if (frequencySort_) frequencySort_->setChecked(false);
}

// Opening the third tab goes back to recent purchases. activating_ is raised around the change so
// that it can be told from a click by the user.
void TF_Spxs_Add::tabChosen(int index) {
    if (index != 2) return;
    activating_ = true;
    recentPurchases_->setChecked(true);
    activating_ = false;
}

QString TF_Spxs_Add::goodsSql(Params* params) const {
    const SalesPickerOptions o{warehouseOnlyBox()->isChecked(), warehouseKey(),
                               byFrequency_->isChecked()};
    return SalesPickerGoodsSql(o, params);
}

QString TF_Spxs_Add::classGoodsSql(const QString& classSn, Params* params) const {
    const SalesPickerOptions o{warehouseOnlyBox()->isChecked(), warehouseKey(),
                               byFrequency_->isChecked()};
    return SalesPickerClassGoodsSql(o, classSn, params);
}

QString TF_Spxs_Add::recentSql(Params* params) const {
    // The exchange picker asks for purchases whatever the hidden button says.
    return RecentGoodsSql(!exchange_ && recentSales_->isChecked(), warehouseKey(), params);
}

// Checks the stock of the picked row and then opens the price dialog. True means that the dialog
// was shown, even if it was cancelled; false means that the stock rule refused the goods.
bool TF_Spxs_Add::openPriceDialog(const DataGrid* grid, int row) {
    // The sale's recent goods are judged on their total stock; every other list, and the
    // exchange's recent goods, on the warehouse's stock the row shows.
    const QString stockColumn =
        grid == recentGrid() && !exchange_ ? QStringLiteral("g_kc") : QStringLiteral("kc_sl");
    const double stock = PickedStock(grid->value(row, stockColumn).toDouble());
    if (!MaySellStock(stock, allowZeroStock, costMethod)) {
        Prompt::Info(
            exchange_ ? QStringLiteral("库存为零不能换货！") : QStringLiteral("库存为零不能销售！"),
            this);
        return false;
    }
    openMode = exchange_ ? QStringLiteral("xshh_add") : QStringLiteral("spxs_add");
    currentGoodsCode = grid->value(row, QStringLiteral("g_sn")).toString();
    // The price dialog shows the picked row's stock.
    dialogResult = MoneyText(stock);
    ShowModal(EnsureSpxsSele());
    openMode.clear();
    dialogResult.clear();
    return true;
}

void TF_Spxs_Add::editScratchLine(qint64 id) {
    TF_Spxs_Modi* modi = EnsureSpxsModi();
    modi->scratchLineId = id;
    // The old mode must come back: writeScratchToBill reads "xs" or "sh" from it to find the
    // target bill. Left at "spxs_add", it would match neither and the scratch lines could not be
    // saved.
    const QString saved = lineEditMode;
    lineEditMode = exchange_ ? QStringLiteral("xshhadd2") : QStringLiteral("spxs_add");
    ShowModal(modi);
    lineEditMode = saved;
}

// Picks the target from exchange_ and lineEditMode: the exchange host's bill, the sale for "xs",
// the pending sale for "sh". With no exchange host, or another mode, it returns false and writes
// nothing.
bool TF_Spxs_Add::writeScratchToBill() {
    if (exchange_) {
        if (ExchangeBillHost* host = ExchangeHost()) {
            // The lines are written before the host is told to refresh, so that it reads them
            // already in place.
            ScratchToSalesLines(host->billNo());
            host->linesChanged();
            host->focusHandler();
            return true;
        }
    } else if (lineEditMode == QLatin1String("xs")) {
        return ScratchToHostBill(SalesHost(), &ScratchToSalesLines);
    } else if (lineEditMode == QLatin1String("sh")) {
        return ScratchToHostPending(PendingSalesTabHost(), &ScratchToPendingSalesLines);
    }
    return false;
}

}  // namespace jxc
