#pragma once
// The lines of the financial statements: each line is one row of the scratch list
// jxc_tempspxf (g_sn the line code, ordered as text; ts_note the label; ts_zje the amount
// for all time or on the day; ts_dj the amount of the period), written under the operator.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jxc {

struct StatementLine {
    QString code;       // g_sn
    QString label;      // ts_note
    double total = 0;   // ts_zje
    double period = 0;  // ts_dj
    bool operator==(const StatementLine&) const = default;
};

// Empties jxc_tempspxf (every operator's rows) and writes the lines under the operator.
// Inside the caller's transaction.
void WriteStatementLines(const QList<StatementLine>& lines, const QString& operatorName);

// The operator's lines of jxc_tempspxf by code: g_sn, ts_note, ts_dj, ts_zje (the grids of
// the statements, Q_Cwbb3 and Q_Cwbb5, and the pie charts, Q_ChartCwbb).
QString StatementRowsSql(const QString& operatorName, QList<QVariant>* params);

// The lines in the order of their codes as text.
void SortByCode(QList<StatementLine>* lines);

// Whether name a comes before b in the order of their bytes in the Chinese code page
// (pinyin order of common characters): the order in which type and account lines are
// numbered.
bool GbkLess(const QString& a, const QString& b);

// The end of a period ending on the day "yyyy-mm-dd": the day followed by " 23:59:59".
QString DayEnd(const QString& day);

}  // namespace jxc
