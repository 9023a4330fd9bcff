#include "charts.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QValueAxis>
#include <cmath>
#include <optional>

#include "chart_marks.h"
#include "model_rows.h"
#include "waitcursor_logic.h"

namespace jxc {

int ChartColumn(const QAbstractItemModel* model, const QString& name) {
    if (!model) return -1;
    const QAbstractItemModel* source = model;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source)) {
        if (!proxy->sourceModel() || proxy->sourceModel()->columnCount() != model->columnCount())
            break;
        source = proxy->sourceModel();
    }
    if (auto* sql = qobject_cast<const QSqlQueryModel*>(source)) {
        const int c = sql->record().indexOf(name);
        if (c >= 0) return c;
    }
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

namespace {
double Number(const QAbstractItemModel* model, int row, int column) {
    const QVariant v = model->index(row, column).data(Qt::EditRole);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : v.toString().trimmed().toDouble();
}
}  // namespace

ChartView::ChartView(ChartKind kind, QAbstractItemModel* model, const QString& labelColumn,
                     const QStringList& valueColumns, const ChartOptions& options, QWidget* parent)
    : QChartView(new QChart, parent),
      m_kind(kind),
      m_model(model),
      m_labelColumn(labelColumn),
      m_valueColumns(valueColumns),
      m_options(options),
      m_marks(new ChartMarks(chart())) {
    setRenderHint(QPainter::Antialiasing);
    // The marks follow the plot area as the view is resized.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { m_marks->relayout(); });
    if (model) {
        // A reopened query resets the model; edits change rows or values.
        connect(model, &QAbstractItemModel::modelReset, this, [this] { rebuild(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { rebuild(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { rebuild(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { rebuild(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { rebuild(); });
    }
    rebuild();
}

ChartView::~ChartView() {
    // The chart goes with the view's scene, after this part of the view.
    disconnect(chart(), nullptr, this, nullptr);
}

void ChartView::setKind(ChartKind kind) {
    draw(kind, m_valueColumns, m_options);
}

void ChartView::setValueColumns(const QStringList& valueColumns) {
    draw(m_kind, valueColumns, m_options);
}

void ChartView::setOptions(const ChartOptions& options) {
    draw(m_kind, m_valueColumns, options);
}

void ChartView::draw(ChartKind kind, const QStringList& valueColumns, const ChartOptions& options) {
    if (kind == m_kind && valueColumns == m_valueColumns && options == m_options) return;
    m_kind = kind;
    m_valueColumns = valueColumns;
    m_options = options;
    rebuild();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    // Showing sends the size the view was given while hidden (through the viewport, as it
    // shows): the first layout at that size.
    std::optional<WaitCursor> wait;
    if (!viewport()->isVisible()) wait.emplace();
    QChartView::resizeEvent(event);
}

void ChartView::showEvent(QShowEvent* event) {
    const WaitCursor wait;
    QChartView::showEvent(event);
    layOut();
}

void ChartView::layOut() {
    QGraphicsLayout* layout = chart()->layout();
    // The room the marks take below the plot may ask for one layout more.
    for (int pass = 0; pass < 3; ++pass) {
        if (layout) layout->activate();
        m_marks->relayout();
        if (!layout || layout->isActivated()) break;
    }
}

void ChartView::rebuild() {
    // Rows read while building (a lazily fetched model) draw nothing of their own.
    if (m_building) return;
    const QScopedValueRollback building(m_building, true);
    const WaitCursor wait;
    QChart* c = chart();
    m_marks->clear();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        // Qt hides only an axis' own item as the axis is removed: its labels, grid, line
        // and title stay in the scene until that item's deferred deletion, which waits for
        // the event loop running at the removal to be left. A window drawing its chart as
        // it opens would show the earlier axes over its own for as long as it is open, so
        // the axis is hidden whole before it goes.
        axis->setVisible(false);
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(m_options.title);
    c->legend()->setVisible(m_options.showLegend);
    ChartMarksContent marks;
    if (m_model) {
        FetchAllRows(m_model);
        build(&marks);
    }
    m_marks->setContent(marks);
    // Laid out now, while the wait cursor shows, rather than when the events come round.
    if (isVisible()) layOut();
}

void ChartView::build(ChartMarksContent* marks) {
    QChart* c = chart();
    const int labelCol = ChartColumn(m_model, m_labelColumn);
    QList<int> valueCols;
    QStringList valueNames;
    for (const QString& name : m_valueColumns) {
        const int col = ChartColumn(m_model, name);
        if (col < 0) continue;
        valueCols << col;
        valueNames << m_model->headerData(col, Qt::Horizontal).toString();
    }
    const int rows = m_model->rowCount();
    QStringList labels;
    for (int r = 0; r < rows; ++r)
        labels << (labelCol >= 0 ? m_model->index(r, labelCol).data().toString()
                                 : QString::number(r + 1));

    if (m_kind == ChartKind::Pie) {
        // A pie shows the positive values only: a slice that is zero or negative keeps its
        // row in the legend, with its value, but takes no room; with no positive value the
        // chart is empty under its title (a pie of nothing cannot be divided).
        QList<double> values;
        bool anyPositive = false;
        for (int r = 0; r < rows; ++r) {
            values << (valueCols.isEmpty() ? 0 : Number(m_model, r, valueCols[0]));
            if (std::isfinite(values.last()) && values.last() > 0) anyPositive = true;
        }
        auto* series = new QPieSeries;
        for (int r = 0; r < rows && anyPositive; ++r) {
            const double v = values[r];
            const bool drawn = std::isfinite(v) && v > 0;
            QPieSlice* slice = series->append(labels[r], drawn ? v : 0);
            slice->setLabelVisible(m_options.showValues && drawn);
            if (m_options.showValues || !drawn)
                slice->setLabel(labels[r] + QStringLiteral(" ") + QString::number(v, 'f', 2));
        }
        c->addSeries(series);
        return;
    }

    // The categories run along a plain axis, category r at r: the marks write the labels
    // that fit, where Qt would lay out and shorten one per category.
    auto* categories = new QValueAxis;
    categories->setRange(-0.5, qMax(rows, 1) - 0.5);
    categories->setLabelsVisible(false);
    categories->setGridLineVisible(false);
    categories->setTickCount(2);
    auto* values = new QValueAxis;
    values->setTitleText(m_options.valueAxisTitle);
    c->addAxis(categories, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    marks->labels = labels;
    marks->font = values->labelsFont();
    marks->textBrush = values->labelsBrush();
    double low = 0;
    double high = 0;
    QList<QList<qreal>> figures;
    for (int col : valueCols) {
        QList<qreal> figure;
        figure.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            const double v = Number(m_model, r, col);
            figure << v;
            low = qMin(low, v);
            high = qMax(high, v);
        }
        figures << figure;
    }
    if (m_kind == ChartKind::Bar) {
        // One set per figure, as the legend names them. The bars of one figure are drawn
        // by the marks, each in a colour of its own; the set only gives them their places.
        auto* series = new QBarSeries;
        for (int i = 0; i < figures.size(); ++i) {
            auto* set = new QBarSet(valueNames[i]);
            set->append(figures[i]);
            if (figures.size() == 1) {
                set->setPen(Qt::NoPen);
                set->setBrush(Qt::NoBrush);
            }
            series->append(set);
        }
        series->setLabelsVisible(false);
        c->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
        if (figures.size() == 1)
            for (QLegendMarker* marker : c->legend()->markers(series))
                marker->setBrush(ChartMarks::BarColour(0));
        marks->values = figures;
        marks->ownColours = figures.size() == 1;
        marks->showValues = m_options.showValues;
        marks->barWidth = series->barWidth();
        marks->series = series;
    } else {
        for (int i = 0; i < figures.size(); ++i) {
            auto* series = new QLineSeries;
            series->setName(valueNames[i]);
            QList<QPointF> points;
            points.reserve(rows);
            for (int r = 0; r < rows; ++r) points << QPointF(r, figures[i][r]);
            series->replace(points);
            c->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
            if (!marks->series) marks->series = series;
        }
        if (m_options.markPoints && figures.size() == 1) {
            // The points are drawn by the marks, each in a colour of its own: Qt draws no
            // line through a single point, and its points share the series' colour.
            auto* series = static_cast<QLineSeries*>(marks->series);
            QPen pen = series->pen();
            pen.setWidthF(2);
            series->setPen(pen);
            marks->values = figures;
            marks->ownColours = true;
            marks->points = true;
            marks->showValues = m_options.showValues;
        }
    }
    // Room above the highest mark; a flat chart still gets a visible axis.
    if (high == low) high = low + 1;
    values->setRange(low, high + (high - low) * 0.1);
    values->applyNiceNumbers();
}

ChartView* MakeBarChart(QAbstractItemModel* model, const QString& labelColumn,
                        const QStringList& valueColumns, const QString& title, QWidget* parent) {
    ChartOptions options;
    options.title = title;
    options.showLegend = valueColumns.size() > 1;
    return new ChartView(ChartKind::Bar, model, labelColumn, valueColumns, options, parent);
}

ChartView* MakePieChart(QAbstractItemModel* model, const QString& labelColumn,
                        const QString& valueColumn, const QString& title, QWidget* parent) {
    ChartOptions options;
    options.title = title;
    options.showLegend = true;
    return new ChartView(ChartKind::Pie, model, labelColumn, {valueColumn}, options, parent);
}

ChartView* MakeLineChart(QAbstractItemModel* model, const QString& labelColumn,
                         const QStringList& valueColumns, const QString& title, QWidget* parent) {
    ChartOptions options;
    options.title = title;
    options.showLegend = valueColumns.size() > 1;
    options.showValues = false;
    return new ChartView(ChartKind::Line, model, labelColumn, valueColumns, options, parent);
}

}  // namespace jxc
