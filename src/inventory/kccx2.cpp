/*
 * Shows the quantity in stock per goods item in one grid, narrowed by a filter bar, and can export
 * or print it. Activation, F2 and the bar's queryRequested signal all lead to runQuery, which
 * turns the bar's filter into SQL and parameters through QuantityListSql and opens the grid on
 * them. The same call records the print heading, which the print button reads back later.
 */
#include "kccx2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "kccx2_logic.h"
#include "kccx_filter.h"
#include "panel_over.h"
#include "prompt.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kccx2* F_Kccx2 = nullptr;

TF_Kccx2::TF_Kccx2(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx2"));
    setWindowTitle(QStringLiteral("库存查询"));
    resize(1000, 600);
    auto* tools = new QHBoxLayout;
    QPushButton* btnPrint = button(tools, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnExport = button(tools, "btnExport", QStringLiteral("导出"));
    QPushButton* btnExit = button(tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();
    filters_ = new StockFilterBar("btnQuery");
    grid_ = StockGrid("gridKccx0", "Q_Kccx0",
                      {{"g_sn", "商品编号", 80, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"dw_name", "单位", 45, StockColumn::Text},
                       {"gg_name", "规格型号", 80, StockColumn::Text},
                       {"kcsl", "库存量", 70, StockColumn::Quantity},
                       {"g_sj", "预设售价", 80, StockColumn::Money},
                       {"g_sccs", "生产厂商", 100, StockColumn::Text},
                       {"color_name", "颜色", 50, StockColumn::Text},
                       {"g_bz", "备注", 120, StockColumn::Text}});
    // The footer totals what is listed: the number of rows under the name and the sum of kcsl
    // under the quantity.
    grid_->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    grid_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    grid_->setFooter(QStringLiteral("kcsl"), FooterItem::Sum());
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(filters_);
    lay->addWidget(grid_, 1);
    new PanelOver(filters_->classPanel(), grid_, PanelSide::Left);
    setMainButton(filters_->queryButton());
    connect(filters_, &StockFilterBar::queryRequested, this, &TF_Kccx2::runQuery);
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(grid_, true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // Headed with the query that listed the rows, whatever the boxes show now.
        PreviewGridList(grid_, QStringLiteral("库存统计"), heading_.text(QStringLiteral("ckName")),
                        heading_.text(QStringLiteral("subtitle")), false, this);
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// The filters are reset before the query, because runQuery reads them; in the other order the list
// would still show the previous selection.
void TF_Kccx2::Activate() {
    filters_->reset(true);
    runQuery();
}

void TF_Kccx2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        runQuery();
        return;
    }
    // hideClassPanel stands last because it acts as well as answers: it runs only for a plain
    // Escape. When it returns true the key is used up; otherwise Escape goes on to BaseWindow.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        filters_->hideClassPanel())
        return;
    BaseWindow::keyPressEvent(event);
}

void TF_Kccx2::runQuery() {
    const StockFilter filter = filters_->filter();
    Params p;
    const QString sql = QuantityListSql(filter, &p);
    // The class and the searched text that narrowed the list, as the goods list's print
    // names them.
    const QString text = filter.text.trimmed();
    // With the class text 饮料 and the search text " 12 " this gives "商品类别：饮料  查询：12"; a text of
    // blanks alone adds nothing.
    QString subtitle = QStringLiteral("商品类别：") + filters_->classText();
    if (!text.isEmpty()) subtitle += QStringLiteral("  查询：") + text;
    // A query that failed leaves the list under the heading of its rows.
    heading_.record({{QStringLiteral("ckName"), filters_->warehouseBox()->currentText()},
                     {QStringLiteral("subtitle"), subtitle}},
                    [&] { return OpenStockGrid(grid_, "Q_Kccx0", sql, p); });
}

}  // namespace jxc
