/*
 * Builds the stock alert window and the small dialog that changes an item's minimum stock. Each
 * goods query fills the upper grid and is followed by a movement query for the item then current,
 * so the lower grid depends on the upper one being loaded first. The goods statement is kept
 * together with its parameters, so the same list can be read again once the dialog has closed. The
 * dialog takes its item from the shared currentGoodsCode, which has to be set before it is shown.
 */
#include "kcbj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "kcbj_logic.h"
#include "kccx_jth.h"
#include "modal.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kcbj* F_Kcbj = nullptr;
TF_Kcbj_Modi* F_Kcbj_Modi = nullptr;

TF_Kcbj_Modi::TF_Kcbj_Modi(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcbj_Modi"));
    setWindowTitle(QStringLiteral("修改商品库存下限"));
    auto* form = new QFormLayout;
    const char* labels[] = {"商品编号：",     "商品名称：",     "规格型号：",
                            "单        位：", "生产厂商：",     "颜        色：",
                            "当前库存：",     "备        注：", "库存下限："};
    // Captions and value labels pair by index, and Activate writes its nine texts in the same
    // order. A row added or moved here needs the same change in that array, in both loop bounds
    // and in the size of info_.
    for (int i = 0; i < 9; ++i) {
        info_[i] = new QLabel;
        form->addRow(QString::fromUtf8(labels[i]), info_[i]);
    }
    tsl_ = new QSpinBox;
    tsl_->setObjectName(QStringLiteral("tsl"));
    tsl_->setRange(-9999, 99999);  // a whole number of at most five characters
    form->addRow(QStringLiteral("新库存下限："), tsl_);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    connect(AddOkExitButtons(lay, this), &QPushButton::clicked, this, &TF_Kcbj_Modi::confirm);
}

void TF_Kcbj_Modi::Activate() {
    // The dialog changes the goods item it shows, whatever the shared code holds later.
    goods_ = currentGoodsCode;
    // The item is read from the database at each opening, because modifyMinimum keeps one dialog
    // and shows it again for other items.
    const GoodsInfo g = ReadGoodsInfo(goods_);
    const QString texts[] = {g.sn,
                             g.name,
                             g.model,
                             g.unit,
                             g.maker,
                             g.colour,
                             MoneyText(g.stock),
                             g.note,
                             QString::number(g.minimum)};
    for (int i = 0; i < 9; ++i) info_[i]->setText(texts[i]);
    // The box starts at 1 whatever minimum is stored; the stored one stands in the last row of
    // labels. For an item with a minimum of 20, that row shows 20 and the box shows 1.
    tsl_->setValue(1);
}

void TF_Kcbj_Modi::confirm() {
    try {
        // accept() is reached only when the update went through. On a DbError the dialog stays
        // open with the number as typed, so the user can try again or leave.
        SetMinimumStock(goods_, tsl_->value());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

TF_Kcbj::TF_Kcbj(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcbj"));
    setWindowTitle(QStringLiteral("库存报警查询"));
    resize(1000, 650);
    auto* tools = new QHBoxLayout;
    QPushButton* btnModi = button(tools, "btnModi", QStringLiteral("修改数量"));
    QPushButton* btnJh = button(tools, "btnJhck", QStringLiteral("进货参考"));
    QPushButton* btnTh = button(tools, "btnThck", QStringLiteral("退货参考"));
    QPushButton* btnExport = button(tools, "btnExport", QStringLiteral("导出"));
    QPushButton* btnPrint = button(tools, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnExit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询：")));
    tkey_ = keyEdit("tkey", 0);
    filters->addWidget(tkey_);
    comCk_ = AddWarehouseBox(filters, QStringLiteral("当前仓库："));
    QPushButton* btnCx = button(filters, "btnCx", QStringLiteral("查询(F2)"));
    filters->addStretch();
    // The column names must match the fields and aliases of both statements in AlertGoodsSql; kc
    // stands for the total stock in one and for the warehouse's stock in the other. openGoods
    // reopens the query under the same name, Q_Goods5.
    goods_ = StockGrid("gridGoods5", "Q_Goods5",
                       {{"g_sn", "商品编号", 80, StockColumn::Text},
                        {"g_name", "商品名称", 140, StockColumn::Text},
                        {"dw_name", "单位", 45, StockColumn::Text},
                        {"gg_name", "规格型号", 80, StockColumn::Text},
                        {"color_name", "颜色", 50, StockColumn::Text},
                        {"kc", "当前库存", 80, StockColumn::Quantity},
                        {"g_zdkc", "最低库存", 80, StockColumn::Quantity}});
    goods_->setFooter(0, FooterItem::Caption(QStringLiteral("商品合计：")));
    goods_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    auto* menu = new QMenu(goods_);
    // Both reference entries make the same addJth call and differ only in callerTag, so the tag
    // has to be set first.
    menu->addAction(QStringLiteral("添加到进货参考(&Y)"), this, [this] {
        callerTag = QStringLiteral("jadd");
        addJth(goods_, this);
    });
    menu->addAction(QStringLiteral("添加到退货参考(&Z)"), this, [this] {
        callerTag = QStringLiteral("tadd");
        addJth(goods_, this);
    });
    goods_->setContextMenu(menu);
    auto* moveBar = new QHBoxLayout;
    moveBar->addWidget(new QLabel(QStringLiteral("进货销售明细：")));
    khmsg_ = new QLabel;
    khmsg_->setObjectName(QStringLiteral("khmsg"));
    moveBar->addWidget(khmsg_);
    // The callback reads only the movements again: the goods list does not depend on the period.
    period_ =
        AddPeriodBoxes(moveBar, this, QStringLiteral("查询日期："), [this] { runMovementQuery(); });
    QPushButton* btnSearch1 = button(moveBar, "btnSearch1", QStringLiteral("查询"));
    moveBar->addStretch();
    moves_ = StockGrid("gridJhxsmx", "Q_Jhxsmx",
                       {{"rq", "日期", 85, StockColumn::Text},
                        {"djh", "单据号", 120, StockColumn::Text},
                        {"dnote", "说明", 90, StockColumn::Text},
                        {"ghskh", "供货商/客户", 120, StockColumn::Text},
                        {"rksl", "入库数", 70, StockColumn::Quantity},
                        {"cksl", "出库数", 70, StockColumn::Quantity},
                        {"ck_name", "仓库", 80, StockColumn::Text},
                        {"u_name", "经办人", 70, StockColumn::Text},
                        {"a_name", "操作员", 70, StockColumn::Text}});
    moves_->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    moves_->setFooter(QStringLiteral("djh"), FooterItem::Count());
    moves_->setFooter(QStringLiteral("rksl"), FooterItem::Sum());
    moves_->setFooter(QStringLiteral("cksl"), FooterItem::Sum());
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(filters);
    lay->addWidget(goods_, 3);
    lay->addLayout(moveBar);
    lay->addWidget(moves_, 2);
    connect(btnCx, &QPushButton::clicked, this, &TF_Kcbj::runGoodsQuery);
    // Filling the box in Activate can change its index as well. The flag holds those signals back,
    // so the list is not queried while the other boxes still hold old values.
    connect(comCk_, &QComboBox::currentIndexChanged, this, [this] {
        if (!initialising_) runGoodsQuery();
    });
    connect(btnSearch1, &QPushButton::clicked, this, &TF_Kcbj::runMovementQuery);
    connect(goods_->view(), &QAbstractItemView::clicked, this, [this] { runMovementQuery(); });
    connect(btnModi, &QPushButton::clicked, this, &TF_Kcbj::modifyMinimum);
    connect(btnJh, &QPushButton::clicked, this, [] { ShowReferenceLists(QStringLiteral("jh")); });
    connect(btnTh, &QPushButton::clicked, this, [] { ShowReferenceLists(QStringLiteral("th")); });
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(goods_, true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        PreviewGridList(goods_, QStringLiteral("库存报警商品"), comCk_->currentText(), QString(),
                        false, this);
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kcbj::Activate() {
    // The boxes are put in their starting state before runGoodsQuery reads them, and the one
    // explicit call loads both grids.
    initialising_ = true;
    FillWarehouseBox(comCk_);
    tkey_->clear();
    period_.setThisMonth();
    runGoodsQuery();
    initialising_ = false;
}

void TF_Kcbj::runGoodsQuery() {
    Params p;
    const QString sql = AlertGoodsSql(WarehouseKey(comCk_), tkey_->text(), &p);
    openGoods(sql, p);
    // A new goods list can have another current item, so the movements are read again after it,
    // not before.
    runMovementQuery();
}

void TF_Kcbj::openGoods(const QString& sql, const Params& params) {
    // The statement is stored here, so every path that loads the goods list leaves behind what
    // modifyMinimum needs. That method passes the two members themselves, in which case the
    // assignments copy each onto itself.
    lastSql_ = sql;
    lastParams_ = params;
    OpenStockGrid(goods_, "Q_Goods5", sql, params);
}

void TF_Kcbj::modifyMinimum() {
    // The minimum is one value on the goods row (g_zdkc), not one per warehouse, so the command
    // does nothing unless all warehouses ("-1") are chosen. An empty list has no item to change.
    if (WarehouseKey(comCk_) != QLatin1String("-1") || goods_->rowCount() == 0) return;
    // The code is copied before the dialog runs, because the reload below replaces the rows and
    // locate needs the old item.
    const QString goods = CurrentText(goods_, "g_sn");
    currentGoodsCode = goods;
    if (!F_Kcbj_Modi) F_Kcbj_Modi = new TF_Kcbj_Modi;
    ShowModal(F_Kcbj_Modi);
    // The list is read again with the statement it last ran: text typed into the search box
    // since then is no query yet. The item stays current while it is still listed; when it
    // left the list, the movements follow the item now current.
    openGoods(lastSql_, lastParams_);
    // An item with stock 5 and minimum 10 is listed; once its minimum is set to 5 it drops out, as
    // 5 < 5 is false, and locate fails. The result of the dialog is not looked at, so the list is
    // read again after a cancel too.
    if (!goods_->locate(QStringLiteral("g_sn"), goods)) runMovementQuery();
}

void TF_Kcbj::runMovementQuery() {
    // The name label and the query both take the grid's current row at this moment, so this has to
    // run after each change of that row to keep label and movements on the same item.
    khmsg_->setText(CurrentText(goods_, "g_name"));
    Params p;
    const QString sql = AlertMovementsSql(CurrentText(goods_, "g_sn"), period_.fromText(),
                                          period_.toText(), WarehouseKey(comCk_), &p);
    OpenStockGrid(moves_, "Q_Jhxsmx", sql, p);
}

}  // namespace jxc
