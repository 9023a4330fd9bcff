/*
 * Shared helpers of the statements and pies: they store lines in the scratch list, select one
 * operator's lines back, and supply the orderings and the day bound that the sums rely on.
 */
#include "cwbb_lines_logic.h"

#include <algorithm>

#include "datamodule.h"
#include "posting.h"
#include "shortcode.h"

namespace jxc {

void WriteStatementLines(const QList<StatementLine>& lines, const QString& operatorName) {
    ClearTempGoodsList();
    for (const StatementLine& l : lines)
        ExecSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_note,ts_zje,ts_dj,a_name) "
                               "values (?,?,?,?,?)"),
                {l.code, l.label, RoundMoney(l.total), RoundMoney(l.period), operatorName});
}

QString StatementRowsSql(const QString& operatorName, QList<QVariant>* params) {
    *params = {operatorName};
    return QStringLiteral(
        "select g_sn,ts_note,ts_dj,ts_zje from jxc_tempspxf where a_name=? order by g_sn");
}

void SortByCode(QList<StatementLine>* lines) {
    // As text 1021 falls between 102 and 200; lines with equal codes keep their given order.
    std::stable_sort(
        lines->begin(), lines->end(),
        [](const StatementLine& a, const StatementLine& b) { return a.code < b.code; });
}

bool GbkLess(const QString& a, const QString& b) {
    return GbkBytes(a) < GbkBytes(b);
}

QString DayEnd(const QString& day) {
    // Dates are compared as text, so "2024-03-31 23:59:59" still takes in a bill of "2024-03-31
    // 18:05:00".
    return day + QStringLiteral(" 23:59:59");
}

}  // namespace jxc
