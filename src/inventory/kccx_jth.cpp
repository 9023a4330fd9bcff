/*
 * Shows the two reference lists and edits their entries through a quantity dialog. The windows
 * hand work to each other through the shared callerTag and currentGoodsCode, which must be set
 * before a window is shown, because Activate() reads them. "jh" or "th" chooses the tab; "jadd",
 * "jmodi", "tadd" or "tmodi" tells the quantity dialog which list to write and whether to add or
 * change. The windows are created on first use and then reused, so whatever depends on the call is
 * set on activation, not in the constructors. After each action the shown list is read again.
 */
#include "kccx_jth.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "kccx_add.h"
#include "kccx_jth_logic.h"
#include "modal.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kccx_Sele* F_Kccx_Sele = nullptr;
TF_Kccx_Jth* F_Kccx_Jth = nullptr;

namespace {

// Meant for the four tags of the quantity dialog. Every other tag counts as return here, even
// "jh", which opens the purchase tab.
bool purchaseTag() {
    return callerTag == QLatin1String("jadd") || callerTag == QLatin1String("jmodi");
}

QString tagFlag() {
    return purchaseTag() ? kPurchaseList : kReturnList;
}

}  // namespace

TF_Kccx_Sele::TF_Kccx_Sele(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx_Sele"));
    auto* group = new QGroupBox(QStringLiteral("商品信息"));
    auto* form = new QFormLayout(group);
    const char* labels[] = {"商品编号：", "商品名称：",     "规格型号：", "单        位：",
                            "生产厂商：", "颜        色：", "当前库存：", "备        注："};
    for (int i = 0; i < 8; ++i) {
        info_[i] = new QLabel;
        info_[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        form->addRow(QString::fromUtf8(labels[i]), info_[i]);
    }
    caption_ = new QLabel;
    quantity_ = new QSpinBox;
    quantity_->setObjectName(QStringLiteral("tsl"));
    quantity_->setRange(0, 99999);  // a whole number of at most five digits
    auto* entry = new QHBoxLayout;
    entry->addWidget(caption_);
    entry->addWidget(quantity_);
    entry->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(entry);
    lay->addWidget(new QLabel(QStringLiteral("(数量只作为一个进货或退货的参考，不修改实际库存)")));
    connect(AddOkExitButtons(lay, this), &QPushButton::clicked, this, &TF_Kccx_Sele::confirm);
}

void TF_Kccx_Sele::Activate() {
    setWindowTitle(purchaseTag() ? QStringLiteral("输入参考进货数量")
                                 : QStringLiteral("输入参考退货数量"));
    caption_->setText(purchaseTag() ? QStringLiteral("参考进货数量：")
                                    : QStringLiteral("参考退货数量："));
    // The dialog writes the goods item it shows, whatever the shared code holds later.
    goods_ = currentGoodsCode;
    const GoodsInfo g = ReadGoodsInfo(goods_);
    // The order must match the labels in the constructor, as the two are joined by index alone:
    // the stock is at index 6 in both.
    const QString texts[] = {g.sn,  g.name, g.model, g.unit, g.maker, g.colour, MoneyText(g.stock),
                             g.note};
    for (int i = 0; i < 8; ++i) info_[i]->setText(texts[i]);
    quantity_->setValue(1);
    // A change starts from the stored quantity, an addition from 1. The stored value is cut to a
    // whole number, and the spin box holds it within its range.
    if (callerTag.endsWith(QLatin1String("modi")))
        quantity_->setValue(static_cast<int>(ReferenceQuantity(goods_, tagFlag())));
}

// callerTag is read again here, so it must still be the tag the dialog was opened with.
// AddToReferenceList() returns false when the goods item cannot be found; the dialog then stays
// open, as it does after a database error.
void TF_Kccx_Sele::confirm() {
    try {
        if (callerTag.endsWith(QLatin1String("modi"))) {
            ChangeReferenceQuantity(goods_, tagFlag(), quantity_->value());
        } else if (!AddToReferenceList(goods_, tagFlag(), quantity_->value(),
                                       QDate::currentDate())) {
            Prompt::Info(QStringLiteral("该商品不存在！"), this);
            return;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

void ShowReferenceQuantity() {
    if (!F_Kccx_Sele) F_Kccx_Sele = new TF_Kccx_Sele;
    ShowModal(F_Kccx_Sele);
}

// The tag is first set for adding and turned into a change only after Yes. For a purchase item
// already listed it goes from "jadd" to "jmodi", so the dialog loads the stored quantity and
// updates that entry. After No the dialog is not shown, but the tag and the goods code stay set.
void AddToReferenceAsking(const QString& goods, bool purchase, const QString& question,
                          QWidget* parent) {
    if (goods.isEmpty()) return;
    callerTag = purchase ? QStringLiteral("jadd") : QStringLiteral("tadd");
    currentGoodsCode = goods;
    if (OnReferenceList(goods, purchase ? kPurchaseList : kReturnList)) {
        if (!Prompt::Ask(question, parent)) return;
        callerTag = purchase ? QStringLiteral("jmodi") : QStringLiteral("tmodi");
    }
    ShowReferenceQuantity();
}

// Only "jadd" means the purchase list. A Yes in the question leaves callerTag at "jmodi" or
// "tmodi", so the caller has to set the tag anew before each call.
void addJth(const DataGrid* grid, QWidget* parent) {
    if (grid->rowCount() == 0) return;
    AddToReferenceAsking(CurrentText(grid, "g_sn"), callerTag == QLatin1String("jadd"),
                         QStringLiteral("参考中已存在该商品，是否修改数量？"), parent);
}

TF_Kccx_Jth::TF_Kccx_Jth(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx_Jth"));
    setWindowTitle(
        QStringLiteral("进/退货参考(此功能为您整理打印出一份进退货的商品列表，以便您参考)"));
    resize(900, 560);
    auto* tools = new QHBoxLayout;
    QPushButton* btnModi = button(tools, "btnModi", QStringLiteral("修改数量"));
    QPushButton* btnDel = button(tools, "btnDel", QStringLiteral("删除商品"));
    QPushButton* btnExit = button(tools, "btnExit", QStringLiteral("退出"));
    QPushButton* btnPrint = button(tools, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnAdd = button(tools, "btnAdd", QStringLiteral("查询添加"));
    QPushButton* btnExport = button(tools, "btnExport", QStringLiteral("导出"));
    tools->addStretch();
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcJth"));
    const char* names[] = {"gridJh", "gridTh"};
    const char* queries[] = {"Q_Ckjth1", "Q_Ckjth2"};
    const char* captions[] = {"进货参考", "退货参考"};
    // Both tabs are built alike; index 0 is the purchase list and 1 the return list, which
    // shownFlag(), shownGrid() and Activate() rely on.
    for (int i = 0; i < 2; ++i) {
        grids_[i] = StockGrid(
            names[i], queries[i],
            {{"g_sn", "商品编号", 80, StockColumn::Text},
             {"g_name", "商品名称", 140, StockColumn::Text},
             {"dw_name", "单位", 45, StockColumn::Text},
             {"gg_name", "规格型号", 80, StockColumn::Text},
             {"color_name", "颜色", 50, StockColumn::Text},
             {"ghs_name", "供货商", 120, StockColumn::Text},
             {"jt_sl", i == 0 ? "参考进货数量" : "参考退货数量", 90, StockColumn::Quantity},
             {"g_kc", "当前库存数量", 90, StockColumn::Quantity},
             {"jt_rq", "添加日期", 85, StockColumn::Text}});
        // The caption sits in the first column so that it reads together with the count under the
        // goods name next to it.
        grids_[i]->setFooter(0, FooterItem::Caption(QStringLiteral("商品总数：")));
        grids_[i]->setFooter(QStringLiteral("g_name"), FooterItem::Count());
        grids_[i]->setFooter(QStringLiteral("jt_sl"), FooterItem::Sum());
        grids_[i]->setFooter(QStringLiteral("g_kc"), FooterItem::Sum());
        connect(grids_[i], &DataGrid::rowActivated, this, [this](int) { modifyQuantity(); });
        tabs_->addTab(grids_[i], QString::fromUtf8(captions[i]));
    }
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(tabs_, 1);
    // Connected after the tabs are added, because adding the first one already changes the current
    // index and would start a load inside the constructor.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { reloadShown(); });
    connect(btnModi, &QPushButton::clicked, this, &TF_Kccx_Jth::modifyQuantity);
    connect(btnDel, &QPushButton::clicked, this, &TF_Kccx_Jth::deleteEntry);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAdd, &QPushButton::clicked, this, &TF_Kccx_Jth::findAndAdd);
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(shownGrid()); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // An empty list opens no preview.
        if (shownGrid()->rowCount() == 0) return;
        PreviewGridList(shownGrid(), tabs_->tabText(tabs_->currentIndex()), QString(),
                        QStringLiteral("记录总数：%1").arg(shownGrid()->rowCount()), false, this);
    });
}

QString TF_Kccx_Jth::shownFlag() const {
    return tabs_->currentIndex() == 0 ? kPurchaseList : kReturnList;
}

// Uses the same test as shownFlag(), so the grid and the flag always belong to the same list.
DataGrid* TF_Kccx_Jth::shownGrid() const {
    return grids_[tabs_->currentIndex() == 0 ? 0 : 1];
}

void TF_Kccx_Jth::Activate() {
    // setCurrentIndex() sends no signal when the index stays the same, so that case has to load by
    // itself. On a first opening with "jh" tab 0 is already current and is reloaded directly; with
    // "th" the change to 1 does the load. Either way the list is read once.
    const int tab = callerTag == QLatin1String("jh") ? 0 : 1;
    if (tabs_->currentIndex() == tab)
        reloadShown();
    else
        tabs_->setCurrentIndex(tab);  // loads through the tab change
}

void TF_Kccx_Jth::reloadShown() {
    const bool purchase = tabs_->currentIndex() == 0;
    // Both lists use the same statement and differ only in the flag bound to it; the separate
    // query names keep each grid on its own data.
    OpenStockGrid(shownGrid(), purchase ? "Q_Ckjth1" : "Q_Ckjth2", ReferenceListSql(),
                  {shownFlag()});
}

void TF_Kccx_Jth::modifyQuantity() {
    DataGrid* g = shownGrid();
    if (g->rowCount() == 0) return;
    // The quantity dialog knows its entry only through these two shared values, so both are set
    // from the shown tab and its current row before it opens.
    callerTag = shownFlag() == kPurchaseList ? QStringLiteral("jmodi") : QStringLiteral("tmodi");
    currentGoodsCode = CurrentText(g, "g_sn");
    ShowReferenceQuantity();
    reloadShown();
}

void TF_Kccx_Jth::findAndAdd() {
    const bool purchase = shownFlag() == kPurchaseList;
    callerTag = purchase ? QStringLiteral("jadd") : QStringLiteral("tadd");
    if (!F_Kccx_Add) F_Kccx_Add = new TF_Kccx_Add;
    // The finder is reused, so it is told the list on every opening; the tab may have changed
    // since the last one.
    F_Kccx_Add->setList(shownFlag());
    ShowModal(F_Kccx_Add);
    // The finder added to the list of the tab shown: that list is read again.
    reloadShown();
}

void TF_Kccx_Jth::deleteEntry() {
    DataGrid* g = shownGrid();
    if (g->rowCount() == 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        // The id is not among the grid's columns but comes with the row through "a.*" in
        // ReferenceListSql(); dropping it from that statement would break the deletion.
        DeleteReferenceEntry(CurrentText(g, "id").toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Read again after a failure too, so that the grid shows what the table really holds.
    reloadShown();
}

void ShowReferenceLists(const QString& tag) {
    // Set before the window is shown, since its Activate() picks the tab from it.
    callerTag = tag;
    if (!F_Kccx_Jth) F_Kccx_Jth = new TF_Kccx_Jth;
    ShowModal(F_Kccx_Jth);
}

}  // namespace jxc
