#pragma once
// Bar, pie and line charts over a query's columns. The chart follows its model: when the
// query is reopened (model reset) or its rows change, the series are rebuilt from every row
// of the model, under the wait cursor. Bars of one figure each take a colour of their own;
// category labels and bar values show where they fit (chart_marks.h). A line of one figure
// may mark its points the same way, each with its value beside it.

#include <QChartView>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace jxc {

enum class ChartKind { Bar, Pie, Line };

struct ChartOptions {
    QString title;           // chart title ("" for none)
    QString valueAxisTitle;  // left axis title (bar and line)
    bool showLegend = false;
    bool showValues = true;  // value marks on bars and pie slices (and marked points)
    // Line: each point of a line of one figure drawn as a mark in a colour of its own, its
    // value beside it where showValues, the line 2 px wide. Otherwise the line is bare.
    bool markPoints = false;
    bool operator==(const ChartOptions&) const = default;
};

class ChartMarks;
struct ChartMarksContent;

class ChartView : public QChartView {
    Q_OBJECT
public:
    // labelColumn and valueColumns are field names of a SQL model or header texts.
    ChartView(ChartKind kind, QAbstractItemModel* model, const QString& labelColumn,
              const QStringList& valueColumns, const ChartOptions& options = {},
              QWidget* parent = nullptr);
    ~ChartView() override;

    ChartKind kind() const { return m_kind; }
    QAbstractItemModel* model() const { return m_model; }
    const QString& labelColumn() const { return m_labelColumn; }
    const QStringList& valueColumns() const { return m_valueColumns; }
    const ChartOptions& options() const { return m_options; }
    // Changes what is drawn and redraws from the model (without querying again); setting
    // what is drawn already redraws nothing.
    void setKind(ChartKind kind);
    void setValueColumns(const QStringList& valueColumns);
    void setOptions(const ChartOptions& options);
    // All three at once, drawn once.
    void draw(ChartKind kind, const QStringList& valueColumns, const ChartOptions& options);
    // Rebuilds the series from the model's rows, all of them read first.
    void rebuild();

protected:
    // A chart built while hidden is laid out as it shows, under the wait cursor.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The series and axes of the model's rows, and what the marks draw over them.
    void build(ChartMarksContent* marks);
    // Lays the chart out now rather than when the events come round.
    void layOut();

    ChartKind m_kind;
    QPointer<QAbstractItemModel> m_model;
    QString m_labelColumn;
    QStringList m_valueColumns;
    ChartOptions m_options;
    ChartMarks* m_marks;
    bool m_building = false;
};

// The column of a model by SQL field name or header text (case-insensitive); -1 if none.
int ChartColumn(const QAbstractItemModel* model, const QString& name);

// One bar set per value column, one category per row labelled by labelColumn.
ChartView* MakeBarChart(QAbstractItemModel* model, const QString& labelColumn,
                        const QStringList& valueColumns, const QString& title,
                        QWidget* parent = nullptr);
// One slice per row: label from labelColumn, size from valueColumn.
ChartView* MakePieChart(QAbstractItemModel* model, const QString& labelColumn,
                        const QString& valueColumn, const QString& title,
                        QWidget* parent = nullptr);
// One line per value column over the rows, labelled by labelColumn on the category axis.
ChartView* MakeLineChart(QAbstractItemModel* model, const QString& labelColumn,
                         const QStringList& valueColumns, const QString& title,
                         QWidget* parent = nullptr);

}  // namespace jxc
