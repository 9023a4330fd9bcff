/*
 * Lists the goods of Q_Goods7 in a frame inside its parent window and reports the one taken
 * through the signal taken. The owner calls filterBy as text is entered, which loads the rows when
 * needed and moves to the first match; button and double click both end in take.
 */
#include "goods7_panel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "zmhz_logic.h"

namespace jxc {

GoodsListPanel::GoodsListPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelGoods"));
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("cxGridGoods"));
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Goods7")));
    grid->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    grid->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    grid->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    grid->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    grid->addColumn(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"), 120);
    grid->setMinimumRows(5);
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnGoodsOK"));
    auto* quit = exitButton = new QPushButton(QStringLiteral("退出(Esc)"), this);
    quit->setObjectName(QStringLiteral("btnGoodsExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    // A frame with room inside it: over the window its buttons lie within its edge.
    setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &GoodsListPanel::take);
    connect(quit, &QPushButton::clicked, this, &QWidget::hide);
    connect(grid, &DataGrid::rowActivated, this, [this] { take(); });
    // A child widget would otherwise appear together with its parent. Neither open nor filterBy
    // shows the panel; that is left to the owner.
    hide();
}

// The row count decides, so a filled list costs no new query, while an empty one is queried again.
void GoodsListPanel::open() {
    if (grid->rowCount() == 0)
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods7"), Goods7Sql());
}

void GoodsListPanel::filterBy(const QString& text) {
    open();
    grid->setFilter(GridFilter::anyContains(
        {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")},
        text.trimmed()));
    // Selecting the first match lets 确定 take it without a click in the grid.
    if (const int first = grid->firstRow(); first >= 0) grid->setCurrentRow(first);
}

// The list is hidden before the signal goes out, so the receiver's slots run with it already
// closed.
void GoodsListPanel::take() {
    const int row = grid->currentRow();
    if (row < 0) return;
    hide();
    emit taken(grid->value(row, QStringLiteral("g_sn")).toString(),
               grid->value(row, QStringLiteral("g_name")).toString());
}

}  // namespace jxc
