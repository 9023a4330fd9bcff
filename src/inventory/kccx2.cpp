#include "kccx2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "goodsclass.h"
#include "kccx2_logic.h"
#include "line_picker_support.h"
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
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("仓库：")));
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    filters->addWidget(comCk_);
    filters->addWidget(new QLabel(QStringLiteral("商品类别：")));
    tsplb_ = new QLineEdit;
    tsplb_->setObjectName(QStringLiteral("tsplb"));
    tsplb_->setReadOnly(true);
    filters->addWidget(tsplb_);
    filters->addWidget(new QLabel(QStringLiteral("商品编号或名称：")));
    tkey_ = keyEdit("tkey", 0);
    filters->addWidget(tkey_);
    QPushButton* btnQuery = button(filters, "btnQuery", QStringLiteral("查询(F2)"));
    chk0_ = new QCheckBox(QStringLiteral("不显示库存为零的商品"));
    chk0_->setObjectName(QStringLiteral("chk0"));
    chkJy_ = new QCheckBox(QStringLiteral("显示禁用商品"));
    chkJy_->setObjectName(QStringLiteral("chkJy"));
    filters->addWidget(chk0_);
    filters->addWidget(chkJy_);
    filters->addStretch();
    classTree_ = new GoodsClassTree;
    classTree_->setObjectName(QStringLiteral("tvClass"));
    classTree_->setMaximumWidth(200);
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
    grid_->setFooter(0, FooterItem::Caption(QStringLiteral("品种合计：")));
    grid_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    grid_->setFooter(QStringLiteral("kcsl"), FooterItem::Sum());
    auto* body = new QHBoxLayout;
    body->addWidget(classTree_);
    body->addWidget(grid_, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(filters);
    lay->addLayout(body, 1);
    setMainButton(btnQuery);
    connect(btnQuery, &QPushButton::clicked, this, &TF_Kccx2::runQuery);
    connect(classTree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        tsplb_->setText(classTree_->currentItem() ? classTree_->currentItem()->text(0) : QString());
        runQuery();
    });
    for (QCheckBox* box : {chk0_, chkJy_})
        connect(box, &QCheckBox::clicked, this, [this] {
            if (!initialising_) runQuery();
        });
    connect(comCk_, &QComboBox::currentIndexChanged, this, [this] {
        if (!initialising_) runQuery();
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(grid_, true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        PreviewGridList(grid_, QStringLiteral("库存统计"), comCk_->currentText(),
                        QStringLiteral("商品类别：") + tsplb_->text().trimmed(), false, this);
    });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Kccx2::Activate() {
    initialising_ = true;
    FillWarehouseBox(comCk_);
    classTree_->reload();
    classTree_->selectNode(0);
    tsplb_->setText(QStringLiteral("所有类别"));
    tkey_->clear();
    chk0_->setChecked(false);
    chkJy_->setChecked(false);
    runQuery();
    initialising_ = false;
}

void TF_Kccx2::runQuery() {
    StockFilter f;
    f.warehouse = WarehouseKey(comCk_);
    f.classCode = TreeClassSn(classTree_);
    f.text = tkey_->text();
    f.hideZero = chk0_->isChecked();
    f.showDisabled = chkJy_->isChecked();
    Params p;
    const QString sql = QuantityListSql(f, &p);
    try {
        OpenStockQuery("Q_Kccx0", sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

}  // namespace jxc
