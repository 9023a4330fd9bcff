#include "query_grids.h"

#include <QSqlQueryModel>

#include "bill_window.h"
#include "datagrid.h"
#include "datamodule.h"

namespace jxc {

namespace {

QString quoted(const QString& text) {
    return QStringLiteral("'") + text + QStringLiteral("'");
}

}  // namespace

QSqlQueryModel* QueryModel(const char* queryName) {
    return F_DataModule->NamedQuery(QLatin1String(queryName));
}

DataGrid* NamedQueryGrid(const char* name, const char* queryName) {
    auto* g = new DataGrid;
    g->setObjectName(QLatin1String(name));
    QueryModel(queryName)->clear();
    g->setModel(QueryModel(queryName));
    return g;
}

void AddQueryColumns(DataGrid* grid, std::initializer_list<QueryColumn> columns) {
    for (const QueryColumn& c : columns) {
        ColumnKind kind = ColumnKind::Text();
        if (c.kind == QueryColumn::Money) kind = BillMoneyColumn();
        if (c.kind == QueryColumn::Quantity) kind = BillQuantityColumn();
        grid->addColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), c.width, kind);
    }
}

void AddSumFooters(DataGrid* grid, const char* countCaption,
                   std::initializer_list<const char*> sums) {
    grid->setFooter(0, FooterItem::Count(QString::fromUtf8(countCaption)));
    for (const char* f : sums) grid->setFooter(QLatin1String(f), FooterItem::Sum());
}

void AddGoodsSummaryColumns(DataGrid* grid) {
    AddQueryColumns(grid, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                           {"g_name", "商品名称", 140, QueryColumn::Text},
                           {"dw_name", "单位", 45, QueryColumn::Text},
                           {"sl", "数量", 70, QueryColumn::Quantity},
                           {"zje", "总金额", 90, QueryColumn::Money},
                           {"g_kc", "库存数量", 70, QueryColumn::Quantity},
                           {"gg_name", "规格型号", 80, QueryColumn::Text},
                           {"color_name", "颜色", 50, QueryColumn::Text},
                           {"g_sccs", "生产厂商", 100, QueryColumn::Text},
                           {"g_bz", "备注", 120, QueryColumn::Text}});
}

Report PeriodListReport(const char* title, const QDate& from, const QDate& to,
                        const DataGrid* grid) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    Report r(QStringLiteral("list"));
    r.setVariable(QStringLiteral("title"), quoted(QString::fromUtf8(title)));
    r.setVariable(QStringLiteral("date1"), quoted(from.toString(format)));
    r.setVariable(QStringLiteral("date2"), quoted(to.toString(format)));
    r.addDataset(QStringLiteral("rows"), grid->printDataset());
    r.setLandscape(true);
    return r;
}

}  // namespace jxc
