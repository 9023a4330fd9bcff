/*
 * Builds the grids that the bill queries show, and the report and preview steps that go with them.
 * The grid functions start in NamedQueryGrid, which empties a named query's model and binds it,
 * then lay out columns and footers by field name, so a grid is complete before its query has run.
 * The selects run later must deliver the fields under the names given here. The model belongs to
 * the query name rather than to the grid, so code that reruns or clears a named query changes what
 * its grid shows.
 */
#include "query_grids.h"

#include <QSqlQueryModel>

#include "bill_window.h"
#include "datagrid.h"
#include "datamodule.h"
#include "prompt.h"

namespace jxc {

namespace {}  // namespace

// The name is read as Latin-1, so query names must be plain ASCII; the Chinese captions go through
// fromUtf8 instead.
QSqlQueryModel* QueryModel(const char* queryName) {
    return F_DataModule->NamedQuery(QLatin1String(queryName));
}

// The grid is created without a parent, so the caller must place it in a widget or delete it.
DataGrid* NamedQueryGrid(const char* name, const char* queryName) {
    auto* g = new DataGrid;
    g->setObjectName(QLatin1String(name));
    // Clearing and binding look the model up separately and rely on getting the same one for the
    // same name.
    QueryModel(queryName)->clear();
    g->setModel(QueryModel(queryName));
    return g;
}

// Columns are appended in the order listed. That order matters to AddSumFooters, which puts its
// count under column 0.
void AddQueryColumns(DataGrid* grid, std::initializer_list<QueryColumn> columns) {
    for (const QueryColumn& c : columns) {
        // Text is the starting value, so a column of no other kind stays plain text.
        ColumnKind kind = ColumnKind::Text();
        if (c.kind == QueryColumn::Money) kind = BillMoneyColumn();
        if (c.kind == QueryColumn::Quantity) kind = BillQuantityColumn();
        if (c.kind == QueryColumn::Percent) kind = ColumnKind::Percent();
        grid->addColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), c.width, kind);
    }
}

// Call it after the columns are added: the count goes by position, the sums by field name.
void AddSumFooters(DataGrid* grid, const char* countCaption,
                   std::initializer_list<const char*> sums) {
    grid->setFooter(0, FooterItem::Count(QString::fromUtf8(countCaption)));
    for (const char* f : sums) grid->setFooter(QLatin1String(f), FooterItem::Sum());
}

// The bill kinds name most columns differently, so those come from c, but ck_name, wfje, gtype,
// u_name and a_name are fixed and each kind's select must use them.
DataGrid* PostedBillsGrid(const PostedBillColumns& c) {
    DataGrid* g = NamedQueryGrid(c.gridName, c.queryName);
    AddQueryColumns(g, {{c.no, "单据号", 120, QueryColumn::Text},
                        {c.date, "开单日期", 85, QueryColumn::Text},
                        {c.partner, c.partnerTitle, 140, QueryColumn::Text},
                        {"ck_name", "仓库名称", 80, QueryColumn::Text},
                        {c.due, c.dueTitle, 90, QueryColumn::Money},
                        {c.paid, c.paidTitle, 90, QueryColumn::Money},
                        {"wfje", "欠款金额", 90, QueryColumn::Money},
                        {c.discount, "优惠金额", 70, QueryColumn::Money},
                        {"gtype", "单据类型", 70, QueryColumn::Text},
                        {c.paperNo, "原始单号", 90, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text},
                        {"a_name", "操作员", 70, QueryColumn::Text},
                        {c.note, "备注", 140, QueryColumn::Text}});
    AddSumFooters(g, "单据合计：", {c.due, c.paid, "wfje", c.discount});
    g->setFooter(QLatin1String(c.date), FooterItem::Count(QString()));
    g->setToolTip(QStringLiteral("已做过“整单退货”的") + QString::fromUtf8(c.billWord) +
                  QStringLiteral("，“类型”字段显示为红色文字。"));
    // The rule is called long after this function returns, so it keeps its own copy of the mark
    // instead of referring to c.
    const QString mark = QLatin1String(c.returnedMark);
    // The mark is read from the row though it has no column of its own, so the select must include
    // it. An unset mark converts to 0 and leaves the type in its normal colour.
    g->setRedField(QStringLiteral("gtype"),
                   [g, mark](int row) { return g->value(row, mark).toInt() == 1; });
    return g;
}

// The unit price gets no sum, since adding prices of different goods means nothing.
DataGrid* PostedBillLinesGrid(const char* gridName, const char* queryName, const char* price,
                              const char* qty, const char* amount) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    AddQueryColumns(g, {{"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 140, QueryColumn::Text},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"dw_name", "单位", 45, QueryColumn::Text},
                        {price, "单价", 70, QueryColumn::Money},
                        {qty, "数量", 70, QueryColumn::Quantity},
                        {amount, "总金额", 90, QueryColumn::Money}});
    AddSumFooters(g, "品种合计：", {qty, amount});
    return g;
}

// Only the date and partner fields vary; the amounts must arrive as yfje, sfje, wfje and yhje,
// without a table prefix.
DataGrid* ReturnBillsGrid(const char* gridName, const char* queryName, const char* date,
                          const char* partner, const char* partnerTitle) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    AddQueryColumns(g, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                        {date, "开单日期", 85, QueryColumn::Text},
                        {partner, partnerTitle, 140, QueryColumn::Text},
                        {"ck_name", "仓库名称", 80, QueryColumn::Text},
                        {"yfje", "应付金额", 90, QueryColumn::Money},
                        {"sfje", "实付金额", 90, QueryColumn::Money},
                        {"wfje", "欠款金额", 90, QueryColumn::Money},
                        {"yhje", "优惠金额", 70, QueryColumn::Money},
                        {"gtype", "单据类型", 70, QueryColumn::Text},
                        {"u_name", "经办人", 70, QueryColumn::Text},
                        {"a_name", "操作员", 70, QueryColumn::Text},
                        {"th_note", "备注", 140, QueryColumn::Text}});
    AddSumFooters(g, "单据合计：", {"yfje", "sfje", "wfje", "yhje"});
    return g;
}

// Each row carries its return number first, so the count stands under gl_djh and counts lines, not
// returns.
DataGrid* ReturnLinesGrid(const char* gridName, const char* queryName, const char* countCaption) {
    DataGrid* g = NamedQueryGrid(gridName, queryName);
    AddQueryColumns(g, {{"gl_djh", "单据号", 120, QueryColumn::Text},
                        {"g_sn", "商品编号", 80, QueryColumn::Text},
                        {"g_name", "商品名称", 140, QueryColumn::Text},
                        {"gg_name", "规格型号", 80, QueryColumn::Text},
                        {"color_name", "颜色", 50, QueryColumn::Text},
                        {"dw_name", "单位", 45, QueryColumn::Text},
                        {"th_dj", "单价", 70, QueryColumn::Money},
                        {"th_sl", "数量", 70, QueryColumn::Quantity},
                        {"th_zje", "总金额", 90, QueryColumn::Money}});
    AddSumFooters(g, countCaption, {"th_sl", "th_zje"});
    return g;
}

// Works on a grid the caller has made and sets no footers, which stay the caller's choice.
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

// Prints what the grid holds at the moment of the call, so the query must have run before.
// Numbering wraps the grid's dataset and leaves the grid itself unchanged.
Report PeriodListReport(const char* title, const ReportHeading& heading, const DataGrid* grid,
                        bool numbered) {
    Report r(QStringLiteral("list"));
    r.setVariable(QStringLiteral("title"), ReportText(QString::fromUtf8(title)));
    heading.applyTo(&r);
    r.addDataset(QStringLiteral("rows"),
                 numbered ? NumberedRows(grid->printDataset()) : grid->printDataset());
    r.setLandscape(true);
    return r;
}

// Only the reading of the header is guarded here; an exception thrown by show goes on to the
// caller.
void ShowPostedBill(const std::function<BillHeader()>& readHeader,
                    const std::function<void(const BillHeader&)>& show, QWidget* parent) {
    BillHeader bill;
    try {
        bill = readHeader();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return;
    }
    if (bill.billNo.isEmpty()) return;
    show(bill);
    // The print lines are emptied as soon as show returns, so show must be done with them by then
    // and may not leave a preview open that still reads the query.
    QueryModel("Q_GoodsPrin")->clear();
}

}  // namespace jxc
