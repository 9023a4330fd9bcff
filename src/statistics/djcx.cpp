/*
 * Lists bills of several kinds from one query in a table and shows the goods lines of the current
 * row below it. A search runs through openList, which opens Q_Djcx1, counts the bills, arranges
 * the columns, selects the first row and lets showDetail open Q_Djcx2 for that number. The view
 * looks at a proxy over the Q_Djcx1 model, while field values and row counts come from that model
 * itself; this holds because an identity proxy keeps rows and columns one to one. Closing the
 * window clears both queries.
 */
#include "djcx.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "dberror.h"
#include "djcx_logic.h"
#include "partner_window.h"
#include "prompt.h"
#include "query_grids.h"

namespace jxc {

TF_Djcx* F_Djcx = nullptr;

namespace {

// The list's columns in the order shown, with their captions; amounts as money.
struct ListColumn {
    const char *field, *caption;
    int width;
    bool money;
};
// The order here is the order on screen, whatever the order in the select. Each field must match a
// column alias of DjcxListSql; a query column not named here, such as a_name or dsort, is hidden.
const ListColumn kColumns[] = {
    {"djh", "单据号", 120, false},      {"rq", "开单日期", 85, false},
    {"zflx", "单据类型", 90, false},    {"ghskh", "供货商/客户", 120, false},
    {"ck_name", "仓库名称", 90, false}, {"yfje", "应付金额", 95, true},
    {"sfje", "实付金额", 95, true},     {"u_name", "经办人", 70, false},
    {"djh2", "原始单号", 90, false},    {"dnote", "备注", 160, false},
};

// The bill list over its query: amounts formatted, captions in place, hidden fields
// hidden; rows are fetched from the query as the view scrolls.
class BillListModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (!index.isValid()) return v;
        const ListColumn* c = column(index.column());
        // Only the display text and the alignment change; other roles still pass the query's own
        // value through.
        if (c && c->money) {
            if (role == Qt::DisplayRole) return FormatNumber(v.toDouble(), kMoneyFormat);
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return v;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            if (const ListColumn* c = column(section)) return QString::fromUtf8(c->caption);
        return QIdentityProxyModel::headerData(section, o, role);
    }
    // The list column shown in a model column, none for a hidden field.
    const ListColumn* column(int section) const {
        // The column is found by field name on each call, because the query behind the model is
        // reopened and cleared. After a clear the record is empty, so nothing matches and null
        // comes back.
        auto* sql = qobject_cast<QSqlQueryModel*>(sourceModel());
        if (!sql) return nullptr;
        const QString name = sql->record().fieldName(section);
        for (const ListColumn& c : kColumns)
            if (name == QLatin1String(c.field)) return &c;
        return nullptr;
    }

private:
    inline static const QString kMoneyFormat = QStringLiteral("￥,0.00;-￥,0.00");
};

QSqlQueryModel* listModel() {
    return QueryModel("Q_Djcx1");
}

}  // namespace

TF_Djcx::TF_Djcx(QWidget* parent) : StatWindow(parent) {
    setObjectName(QStringLiteral("F_Djcx"));
    setWindowTitle(QStringLiteral("单据查询"));
    auto* lay = new QVBoxLayout(this);
    auto* note =
        new QLabel(QStringLiteral("说明：\n单据查询可以查询系统中的所有有关库存操作的单据，包括：\n"
                                  "采购进货单、采购退货单、销售单、销售退货单、库存调拨单、"
                                  "库存报损单、库存报溢单等。"));
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    lay->addWidget(note);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入单据号、原始单号或备注信息进行查询：")));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("tSearch"));
    RefuseSearchCharacters(search_);
    top->addWidget(search_, 1);
    QPushButton* run = bill_window::button(top, "btnSearch", QStringLiteral("查询(F2)"));
    connect(run, &QPushButton::clicked, this, &TF_Djcx::search);
    lay->addLayout(top);

    bills_ = new QTableView;
    bills_->setObjectName(QStringLiteral("gridBills"));
    bills_->setSelectionBehavior(QAbstractItemView::SelectRows);
    bills_->setSelectionMode(QAbstractItemView::SingleSelection);
    bills_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bills_->verticalHeader()->setDefaultSectionSize(22);
    auto* model = new BillListModel(this);
    model->setSourceModel(listModel());
    bills_->setModel(model);
    // The view has its selection model only once setModel has run, so this connection must come
    // after it. Setting another model later would replace the selection model and lose the
    // connection.
    connect(bills_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showDetail(); });
    connect(bills_, &QTableView::doubleClicked, this, [this] { viewBill(); });
    lay->addWidget(bills_, 3);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("lblCount"));
    lay->addWidget(count_);

    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("lblDetail"));
    lay->addWidget(caption_);
    lines_ = NamedQueryGrid("gridLines", "Q_Djcx2");
    AddQueryColumns(lines_, {{"g_sn", "商品编号", 90, QueryColumn::Text},
                             {"g_name", "商品名称", 140, QueryColumn::Text},
                             {"dw_name", "单位", 50, QueryColumn::Text},
                             {"gg_name", "规格型号", 90, QueryColumn::Text},
                             {"color_name", "颜色", 60, QueryColumn::Text},
                             {"sl", "数量", 80, QueryColumn::Quantity}});
    AddSumFooters(lines_, "记录数：", {"sl"});
    lay->addWidget(lines_, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* view = bill_window::button(buttons, "btnView", QStringLiteral("查看单据"));
    QPushButton* quit = bill_window::button(buttons, "btnExit", QStringLiteral("退出"));
    connect(view, &QPushButton::clicked, this, &TF_Djcx::viewBill);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    lay->addLayout(buttons);
    lay->addWidget(status_);
    status_->hide();
    resize(1000, 680);
}

int TF_Djcx::loadedRows() const {
    return listModel()->rowCount();
}

// The row of the view's index is used directly on the query model, which is right only while the
// proxy neither sorts nor filters. Without a current row, or for a field the query lacks, the
// result is an empty string.
QString TF_Djcx::currentField(const char* field) const {
    const QModelIndex cur = bills_->currentIndex();
    if (!cur.isValid()) return {};
    return listModel()->record(cur.row()).value(QLatin1String(field)).toString();
}

// Each opening starts from an empty search box and the unfiltered list.
void TF_Djcx::Activate() {
    search_->clear();
    openList(QString());
}

// Clearing the models drops their rows and the list statement, which may still be only partly
// read.
void TF_Djcx::done(int r) {
    listModel()->clear();
    QueryModel("Q_Djcx2")->clear();
    StatWindow::done(r);
}

void TF_Djcx::runStatistics() {
    search();
}

void TF_Djcx::search() {
    openList(search_->text());
}

void TF_Djcx::openList(const QString& text) {
    try {
        Params p;
        // A search text is bound twenty times: number and note for the nine kinds, plus the paper
        // number for the two kinds that have one. Blank text binds nothing and lists every bill.
        F_DataModule->OpenNamedQueryWith(
            QStringLiteral("Q_Djcx1"), DjcxListSql(text, &p), p, [&](QSqlQueryModel* list) {
                // A list read to its end in the first fetch counts itself (a search finding
                // few bills then reads the bills once); a longer one is counted in SQL.
                if (list->canFetchMore()) {
                    // The count has its own parameter list, since DjcxCountSql appends its
                    // patterns again and p already belongs to the list statement. It runs inside
                    // the try, so a failed count also ends in the empty list below.
                    Params c;
                    listed_ = GetFirstValue(DjcxCountSql(text, &c), c).toInt();
                } else {
                    listed_ = list->rowCount();
                }
            });
    } catch (const DbError& e) {
        // After a failure the code below still runs, on an empty record: no column is moved, the
        // total shows 0 and showDetail empties the lower part.
        listModel()->clear();
        listed_ = 0;
        Prompt::Error(e.message(), this);
    }
    // The hidden fields and the shown order of the rest.
    auto* model = static_cast<BillListModel*>(bills_->model());
    QHeaderView* header = bills_->horizontalHeader();
    const QSqlRecord rec = listModel()->record();
    int visual = 0;
    for (int c = 0; c < rec.count(); ++c) bills_->setColumnHidden(c, model->column(c) == nullptr);
    // moveSection wants visual positions, so the column's present one is looked up each time.
    // Every move brings a column left to the next free place and leaves the places before it
    // alone: zflx is fifth in the select and goes to visual place 2, then ghskh goes from 7 to 3.
    // The hidden columns end up behind the shown ones.
    for (const ListColumn& col : kColumns) {
        const int c = rec.indexOf(QLatin1String(col.field));
        if (c < 0) continue;
        header->moveSection(header->visualIndex(c), visual++);
        bills_->setColumnWidth(c, col.width);
    }
    count_->setText(QStringLiteral("单据合计：") + QString::number(listed_));
    if (listModel()->rowCount() > 0)
        bills_->setCurrentIndex(model->index(0, rec.indexOf(QStringLiteral("djh"))));
    // An empty list sets no current row and so sends no row change; this call is what clears the
    // old lines and caption then.
    showDetail();
}

// Runs on each change of the current row and at the end of openList. The table to read follows
// from the first two characters of the number, so a number starting with XS reads jxc_lsxssp.
void TF_Djcx::showDetail() {
    const QString no = currentField("djh");
    QSqlQueryModel* lines = QueryModel("Q_Djcx2");
    if (listModel()->rowCount() == 0 || !bills_->currentIndex().isValid()) {
        lines->clear();
        caption_->clear();
        return;
    }
    // Set before the lines are looked up, so a payment still shows its number above an empty grid.
    caption_->setText(QStringLiteral("单据") + no + QStringLiteral("的详细内容："));
    Params p;
    const QString sql = DjcxLinesSql(no, &p);
    if (sql.isEmpty()) {
        lines->clear();  // payments and collections have no lines
        return;
    }
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Djcx2"), sql, p);
    } catch (const DbError& e) {
        lines->clear();
        Prompt::Error(e.message(), this);
    }
}

// The preview gets the number, warehouse, date and handler as the list shows them. Without a
// current row nothing happens, and a false result is reported to the user.
void TF_Djcx::viewBill() {
    if (listModel()->rowCount() == 0 || !bills_->currentIndex().isValid()) return;
    const LedgerMovement row{currentField("djh"), currentField("ck_name"), currentField("rq"),
                             currentField("u_name")};
    if (!StatPreviewBill(row, this)) Prompt::Info(kPreviewMissing, this);
}

}  // namespace jxc
