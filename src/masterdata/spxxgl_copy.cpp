/*
 * Lets the operator pick an existing goods item as the model for a new one. Activate reopens the
 * list and clears the search, typing filters the rows, and confirm stores the record, a new code
 * and the class code before it accepts. The opener reads these results after the dialog has ended,
 * so they must be complete by then.
 */
#include "spxxgl_copy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "numbering.h"

namespace jxc {

// Null until copyOldGoods first needs it. The window is then kept, which lets the caller read
// chosen and chosenCode after the dialog has closed.
TF_Spxxgl_Copy* F_Spxxgl_Copy = nullptr;

TF_Spxxgl_Copy::TF_Spxxgl_Copy(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Copy"));
    setWindowTitle(QStringLiteral("复制商品信息"));
    resize(700, 420);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("EditSearch"));
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("GridGoodsCopy"));
    grid_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    grid_->addColumn(QStringLiteral("gc_name"), QStringLiteral("商品类别"), 90);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 80);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 50);
    grid_->addColumn(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"), 100);
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("查询："), this));
    top->addWidget(search_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    setMainButton(ok);
    connect(ok, &QPushButton::clicked, this, &TF_Spxxgl_Copy::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        F_DataModule->NamedQuery(QStringLiteral("Q_GoodsCopy"))->clear();
        reject();
    });
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { confirm(); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString t = text.trimmed();
        // The upper-case text is looked for in g_jm and g_name, the text as typed in g_name only.
        // Typing "ab" thus finds "AB" in either column, or "ab" in the name.
        GridFilter upper = GridFilter::anyContains(
            {QStringLiteral("g_jm"), QStringLiteral("g_name")}, t.toUpper());
        GridFilter typed = GridFilter::anyContains({QStringLiteral("g_name")}, t);
        GridFilter both;
        // The parentheses keep each part together around the OR. If the joined text cannot be
        // parsed, the upper-case part alone is used.
        if (!GridFilter::parse(QStringLiteral("(") % upper.text() % QStringLiteral(") OR (") %
                                   typed.text() % QStringLiteral(")"),
                               &both))
            both = upper;
        // An empty or blank search sets an empty filter, so the whole list comes back.
        grid_->setFilter(t.isEmpty() ? GridFilter() : both);
    });
}

void TF_Spxxgl_Copy::Activate() {
    // Clearing a used search box fires textChanged, which removes the old filter before the new
    // rows arrive.
    search_->clear();
    grid_->setModel(
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsCopy"), GoodsCopyListSql()));
}

void TF_Spxxgl_Copy::confirm() {
    const int row = grid_->currentRow();
    // Without a current row, as when the search matches nothing, the window stays open.
    if (row < 0) return;
    auto* m = qobject_cast<QSqlQueryModel*>(grid_->model());
    if (!m) return;
    chosen = GoodsRecord::FromRecord(m->record(row));
    // The new code is drawn from the class of the chosen goods: a gcCid of 7 asks for the next
    // code of class "7".
    chosenCode = GetNextGoodsSn(QString::number(chosen.gcCid));
    // Replaces the target mark set by the opener, which reads it back as the class code.
    copyTarget = chosen.gcSn;
    accept();
}

}  // namespace jxc
