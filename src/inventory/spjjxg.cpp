/*
 * Lists stock rows with their average cost and lets the user overwrite the average of one row. The
 * list window passes nothing to its edit dialog: the dialog's Activate fetches the current row
 * through the global F_Spjjxg, which must therefore point to the open list. The shared base dialog
 * checks and stores the value and closes as accepted only when both succeed, which is the list's
 * signal to read its rows again. A second dialog uses the same base with a note of caution added.
 */
#include "spjjxg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"
#include "spjjxg_logic.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

TF_Kccx_Jj* F_Kccx_Jj = nullptr;
TF_Spjjxg_Modi* F_Spjjxg_Modi = nullptr;
TF_Spjjxg* F_Spjjxg = nullptr;

// Builds the form shared by both dialogs; withNote adds the two lines advising against frequent
// manual changes.
AverageCostDialog::AverageCostDialog(const char* objectName, const QString& groupTitle,
                                     bool withNote, QWidget* parent)
    : BaseWindow(parent) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QStringLiteral("修改当前库存均价"));
    auto* group = new QGroupBox(groupTitle);
    auto* form = new QFormLayout(group);
    // The labels start without a parent and are taken over by the form when their row is added.
    const auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gsn_ = label("gsn");
    gname_ = label("gname");
    // gkc_ shows the warehouse name and gbz_ the current average.
    gkc_ = label("gkc");
    gbz_ = label("gbz");
    form->addRow(QStringLiteral("商品编号："), gsn_);
    form->addRow(QStringLiteral("商品名称："), gname_);
    form->addRow(QStringLiteral("仓库名称："), gkc_);
    form->addRow(QStringLiteral("当前均价："), gbz_);
    txjj_ = new QLineEdit;
    txjj_->setObjectName(QStringLiteral("txjj"));
    // With two decimals the largest value that fits is 99999.99.
    txjj_->setMaxLength(8);  // room for 100.00 and above
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("新均价：")));
    entry->addWidget(txjj_);
    entry->addWidget(new QLabel(QStringLiteral("(元)")));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(entry);
    if (withNote) {
        lay->addWidget(
            new QLabel(QStringLiteral("(注意：因为成本均价是由程序累计计算得到，在计算销售利润的时"
                                      "候会用到。所以，成本均价")));
        lay->addWidget(new QLabel(QStringLiteral("不建议经常手动修改。)")));
    }
    // OK leads to confirm rather than straight to accept, so a refused value leaves the dialog
    // open with the entry intact.
    connect(AddOkExitButtons(lay, this), &QPushButton::clicked, this, &AverageCostDialog::confirm);
}

// Must run before confirm, which reads the goods code back from the gsn_ label and the warehouse
// from warehouseKey_. The key is kept apart because the label shows only the warehouse's name.
void AverageCostDialog::setRow(const QString& goods, const QString& name,
                               const QString& warehouseKey, const QString& warehouseName,
                               double average) {
    gsn_->setText(goods);
    gname_->setText(name);
    gkc_->setText(warehouseName);
    warehouseKey_ = warehouseKey;
    // Both the label and the entry get the average rounded to two decimals: 12.346 appears as
    // 12.35.
    const QString text = QString::number(average, 'f', 2);
    gbz_->setText(text + QStringLiteral(" (元)"));
    txjj_->setText(text);
}

// An empty refusal means success at each stage, so a text that ParseNumber refuses is never
// stored. Refusals and database errors end in the same message, and the dialog then stays open for
// another try.
void AverageCostDialog::confirm() {
    double value = 0;
    QString refusal = ParseNumber(txjj_->text(), AverageField(), &value);
    try {
        if (refusal.isEmpty()) refusal = SetStockAverageCost(gsn_->text(), warehouseKey_, value);
    } catch (const DbError& e) {
        refusal = e.message();
    }
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    accept();
}

TF_Kccx_Jj::TF_Kccx_Jj(QWidget* parent)
    : AverageCostDialog("F_Kccx_Jj", QStringLiteral("库存商品信息"), true, parent) {}

TF_Spjjxg_Modi::TF_Spjjxg_Modi(QWidget* parent)
    : AverageCostDialog("F_Spjjxg_Modi", QStringLiteral("商品信息"), false, parent) {}

void TF_Spjjxg_Modi::Activate() {
    // Without the list window there is no row to take, and the fields stay as they are.
    if (!F_Spjjxg) return;
    const DataGrid* g = F_Spjjxg->grid();
    // ck_sn has no column in the grid but comes with the query; the average is stored under this
    // key. An empty average text converts to 0 and is offered as 0.00.
    setRow(CurrentText(g, "g_sn"), CurrentText(g, "g_name"), CurrentText(g, "ck_sn"),
           CurrentText(g, "ck_name"), CurrentText(g, "kc_cbj").toDouble());
}

TF_Spjjxg::TF_Spjjxg(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spjjxg"));
    setWindowTitle(QStringLiteral("商品均价修改"));
    resize(900, 560);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入商品编号/名称：")));
    tName_ = keyEdit("tName", 0);
    top->addWidget(tName_);
    comCk_ = AddWarehouseBox(top, QStringLiteral("请选择仓库："));
    chkZero_ = new QCheckBox(QStringLiteral("只显示成本均价为零的商品"));
    chkZero_->setObjectName(QStringLiteral("chkZero"));
    top->addWidget(chkZero_);
    QPushButton* btnQuery = button(top, "btnQuery", QStringLiteral("查询(F2)"));
    QPushButton* btnModi = button(top, "btnModi", QStringLiteral("修改均价"));
    QPushButton* btnExport = button(top, "btnExport", QStringLiteral("导出"));
    QPushButton* btnPrint = button(top, "btnPrint", QStringLiteral("打印"));
    QPushButton* btnExit = button(top, "btnExit", QStringLiteral("退出"));
    grid_ = StockGrid("gridSpjj", "Q_Spjj",
                      {{"g_sn", "商品编号", 80, StockColumn::Text},
                       {"g_name", "商品名称", 140, StockColumn::Text},
                       {"gg_name", "规格型号", 80, StockColumn::Text},
                       {"dw_name", "单位", 45, StockColumn::Text},
                       {"ck_name", "仓库名称", 90, StockColumn::Text},
                       {"kc_cbj", "本库成本均价", 100, StockColumn::Money},
                       {"kc_sl", "本库存量", 80, StockColumn::Quantity}});
    grid_->setFooter(0, FooterItem::Caption(QStringLiteral("记录数：")));
    grid_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    grid_->setFooter(QStringLiteral("kc_sl"), FooterItem::Sum());
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grid_, 1);
    connect(btnQuery, &QPushButton::clicked, this, &TF_Spjjxg::runQuery);
    // clicked is sent for the user's action only, so the setChecked in Activate starts no query.
    connect(chkZero_, &QCheckBox::clicked, this, &TF_Spjjxg::runQuery);
    // Filling the box changes its index as well; the flag keeps those changes from running a query
    // while Activate is still resetting the filters.
    connect(comCk_, &QComboBox::currentIndexChanged, this, [this] {
        if (!initialising_) runQuery();
    });
    connect(btnModi, &QPushButton::clicked, this, [this] {
        if (grid_->rowCount() == 0) return;
        // Created on first use and then kept; its Activate replaces the values of the row edited
        // before.
        if (!F_Spjjxg_Modi) F_Spjjxg_Modi = new TF_Spjjxg_Modi;
        // The position is noted before the dialog opens because runQuery replaces the rows and
        // with them the current one.
        const int row = grid_->currentRow();
        if (ShowModal(F_Spjjxg_Modi) == QDialog::Accepted) {
            // The list is read again; the corrected row stays current.
            runQuery();
            grid_->setCurrentRow(row);
        }
    });
    // An empty list too: its file holds the column heads.
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportGrid(grid_, true); });
    connect(btnPrint, &QPushButton::clicked, this, &TF_Spjjxg::print);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Resets every filter and then queries once. The flag must be set before the warehouse box is
// filled and cleared only at the end.
void TF_Spjjxg::Activate() {
    initialising_ = true;
    FillWarehouseBox(comCk_);
    tName_->clear();
    chkZero_->setChecked(false);
    runQuery();
    initialising_ = false;
}

void TF_Spjjxg::runQuery() {
    Params p;
    // Building the statement also fills p, so it is done in a step of its own before both are
    // passed on.
    const QString sql =
        AverageCostListSql(tName_->text(), WarehouseKey(comCk_), chkZero_->isChecked(), &p);
    OpenStockGrid(grid_, "Q_Spjj", sql, p);
}

// Prints the rows the grid holds, without querying again.
void TF_Spjjxg::print() {
    try {
        ReportDataset rows = grid_->printDataset();
        // The print heads the average and the quantity shorter than the grid does.
        for (const auto& [field, caption] :
             {std::pair{"kc_cbj", "成本均价"}, std::pair{"kc_sl", "库存数量"}}) {
            // A field's position in columns is also that of its caption. The check leaves the
            // captions alone when the field is not in the dataset. Only this copy is changed:
            // kc_sl is still headed "本库存量" on screen.
            const int c = rows.columns.indexOf(QLatin1String(field));
            if (c >= 0 && c < rows.captions.size()) rows.captions[c] = QString::fromUtf8(caption);
        }
        Report r(QStringLiteral("list"));
        r.setVariable(QStringLiteral("title"), ReportText(QStringLiteral("商品均价信息")));
        r.setVariable(QStringLiteral("aName"), ReportText(curAdminName));
        // rows is moved from here, so changes to its captions have to come before this line.
        r.addDataset(QStringLiteral("rows"), NumberedRows(std::move(rows)));
        r.preview(this);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

}  // namespace jxc
