#include "cfkb.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "bill_window.h"
#include "bill_window_support.h"
#include "cfkb_cx.h"
#include "cfkb_tab.h"
#include "datagrid.h"
#include "globals.h"
#include "line_picker_support.h"
#include "modal.h"
#include "panel_over.h"
#include "prompt.h"
#include "split_bundle_door.h"
#include "stock_ledger.h"

namespace jxc {

using namespace bill_window;

TF_Cfkb* F_Cfkb = nullptr;

TF_Cfkb::TF_Cfkb(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Cfkb"));
    setWindowTitle(QStringLiteral("商品拆分捆绑"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("cxPageControl1"));
    tabs_[0] = new CfkbTab(CfkbKind::Split, this);
    tabs_[1] = new CfkbTab(CfkbKind::Bundle, this);
    history_ = new CfkbHistoryPage;
    pages_->addTab(tabs_[0], QStringLiteral("商品拆分"));
    pages_->addTab(tabs_[1], QStringLiteral("商品捆绑"));
    pages_->addTab(history_, QStringLiteral("拆分、捆绑查询"));

    goodsPanel_ = new QFrame(this);
    goodsPanel_->setObjectName(QStringLiteral("RzPanel_Goods"));
    goodsPanel_->setFrameShape(QFrame::StyledPanel);
    goodsSearch_ = keyEdit("tGoodsSearch", 0);
    goods_ = new DataGrid;
    goods_->setObjectName(QStringLiteral("gridGoods3"));
    goods_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    goods_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160);
    goods_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    goods_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    goods_->addColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数量"), 80,
                      BillQuantityColumn());
    F_DataModule->NamedQuery(QStringLiteral("Q_Goods3"))->clear();
    goods_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Goods3")));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找商品：")));
    searchRow->addWidget(goodsSearch_, 1);
    QPushButton* take = button(searchRow, "btnGoodsOk", QStringLiteral("确定(F5)"));
    QPushButton* quit = button(searchRow, "btnGoodsExit", QStringLiteral("退出(Esc)"));
    auto* panelLay = new QVBoxLayout(goodsPanel_);
    panelLay->addLayout(searchRow);
    panelLay->addWidget(goods_, 1);
    goodsPanel_->hide();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_, 1);
    resize(900, 640);
    // The goods list hangs over the pages from the goods box typed into.
    goodsOver_ = new PanelOver(goodsPanel_, pages_, PanelSide::Below);
    goodsOver_->setExitButton(quit);

    connect(pages_, &QTabWidget::currentChanged, this, &TF_Cfkb::tabEntered);
    connect(goodsSearch_, &QLineEdit::textEdited, this, &TF_Cfkb::filterGoods);
    connect(take, &QPushButton::clicked, this, [this] { takeGoods(); });
    connect(quit, &QPushButton::clicked, this, &TF_Cfkb::hideGoods);
    connect(goods_, &DataGrid::rowActivated, this, [this](int) { takeGoods(); });
}

bool TF_Cfkb::goodsShown() const {
    return !goodsPanel_->isHidden();
}

void TF_Cfkb::hideGoods() {
    goodsPanel_->hide();
}

void TF_Cfkb::filterGoods(const QString& text) {
    ApplyGoodsSearch(goods_, text);
}

bool TF_Cfkb::openGoods(CfkbTab* tab, bool component, const QString& filter, bool show) {
    const bool split = tab->kind() == CfkbKind::Split;
    // The single item is taken in its warehouse: picking it needs one.
    if (!component && tab->warehouseKey().isEmpty()) {
        Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
        return false;
    }
    pickFor_ = tab;
    pickComponent_ = component;
    try {
        Params p;
        // Bundle components leave the bill's warehouse: their list shows its stock.
        const QString sql =
            split && !component
                ? SplitSourceGoodsSql(tab->warehouseKey(), &p)
                : CfkbGoodsSql(component ? tab->singleCode() : QString(), &p,
                               !split && component ? tab->warehouseKey() : QString());
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods3"), sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    goodsSearch_->clear();
    filterGoods(filter);
    goodsOver_->setUnder(tab->goodsBox(component));
    // The focus stays where the operator types: the code boxes filter the list as they go.
    if (show) goodsPanel_->show();
    return true;
}

bool TF_Cfkb::locateGoods(const QString& goodsSn) {
    goods_->clearFilter();
    return goods_->locate(QStringLiteral("g_sn"), goodsSn);
}

bool TF_Cfkb::takeGoods() {
    const int row = CurrentOrFirstRow(goods_);
    if (row < 0 || !pickFor_) return false;
    CfkbGoodsRow r;
    r.goodsSn = ValueText(goods_->value(row, QStringLiteral("g_sn")));
    r.name = ValueText(goods_->value(row, QStringLiteral("g_name")));
    r.unit = ValueText(goods_->value(row, QStringLiteral("dw_name")));
    r.model = ValueText(goods_->value(row, QStringLiteral("gg_name")));
    r.price = goods_->value(row, QStringLiteral("g_jj")).toDouble();
    hideGoods();
    if (pickComponent_)
        pickFor_->takeComponent(r);
    else
        pickFor_->takeSingle(r);
    return true;
}

void TF_Cfkb::tabEntered(int index) {
    hideGoods();
    if (index == 2) {
        history_->enter();
        return;
    }
    CfkbTab* tab = tabs_[index];
    tab->reset();
    if (index == 1 && openMode == QLatin1String("kb")) {
        tab->selectWarehouse(billMode);
        openGoods(tab, false, QString(), false);
        if (locateGoods(currentGoodsCode))
            takeGoods();
        else
            goodsPanel_->show();
    }
}

void TF_Cfkb::Activate() {
    const bool was = pages_->blockSignals(true);
    pages_->setCurrentIndex(openMode == QLatin1String("kb") ? 1 : 0);
    pages_->blockSignals(was);
    if (openMode == QLatin1String("kb")) {
        tabEntered(1);
        return;
    }
    tabEntered(0);
    // With no warehouse named, the default one.
    tabs_[0]->selectWarehouse(openMode == QLatin1String("cf") ? billMode : QString());
    if (openMode != QLatin1String("cf")) return;
    if (!openGoods(tabs_[0], false, QString(), false)) return;
    if (locateGoods(currentGoodsCode))
        takeGoods();
    else
        goodsPanel_->show();
}

void TF_Cfkb::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        BaseWindow::keyPressEvent(event);
        return;
    }
    const int page = pages_->currentIndex();
    if (event->key() == Qt::Key_F5) {
        if (goodsShown())
            takeGoods();
        else if (page == 2)
            history_->runQuery();
        else if (tabs_[page]->step() == 3)
            tabs_[page]->save();
        return;
    }
    if (event->key() == Qt::Key_Escape) {  // the goods list's 退出(Esc) takes it while shown
        if (page != 2) reject();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

void TF_Cfkb::done(int r) {
    for (const char* q : {"Q_Goods3", "Q_Cfsp", "Q_Kbsp", "Q_CfspTmp", "Q_CfspTmp1", "Q_Cfd",
                          "Q_Kbd", "Q_Cfsp1", "Q_Kbsp1"})
        F_DataModule->NamedQuery(QLatin1String(q))->clear();
    BaseWindow::done(r);
}

TF_Cfkb* EnsureCfkb() {
    if (!F_Cfkb) F_Cfkb = new TF_Cfkb;
    return F_Cfkb;
}

void RegisterCfkbDoors() {
    SplitBundleDoor::open = [](const QString& mode, const QString& goodsSn, const QString& ckSn) {
        const QString savedMode = std::exchange(openMode, mode);
        QString warehouse;
        try {
            warehouse = CfkbWarehouseSn(ckSn);
        } catch (const DbError& e) {
            Prompt::Error(e.message());
        }
        const QString savedWarehouse = std::exchange(billMode, warehouse);
        currentGoodsCode = goodsSn;
        ShowModal(EnsureCfkb());
        billMode = savedWarehouse;
        openMode = savedMode;
    };
    LedgerPreviewDoors().insert(QStringLiteral("CF"), [](const LedgerMovement& m, QWidget* parent) {
        PreviewCfkbBill(CfkbKind::Split, m.billNo, parent);
    });
    LedgerPreviewDoors().insert(QStringLiteral("KB"), [](const LedgerMovement& m, QWidget* parent) {
        PreviewCfkbBill(CfkbKind::Bundle, m.billNo, parent);
    });
}

}  // namespace jxc
