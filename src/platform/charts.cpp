#include "charts.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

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
// Colours of the bars of one figure, taken in turn: neighbouring bars always differ, and
// a chart of up to this many rows gives every bar its own.
constexpr int kBarColours = 16;
// Each colour's set lays a bar and a value label in every category: a long series (a
// year of days) takes fewer colours, at least two, so that it draws about as fast as a
// single set would.
constexpr int kBarItems = 2000;

QColor BarColour(int index) {
    // Hues a golden angle apart spread evenly over the circle however many are taken.
    const double hue = std::fmod(0.58 + index * 0.618033988749895, 1.0);
    return QColor::fromHsvF(float(hue), 0.62f, 0.92f);
}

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
      m_options(options) {
    setRenderHint(QPainter::Antialiasing);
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

void ChartView::setKind(ChartKind kind) {
    m_kind = kind;
    rebuild();
}

void ChartView::setValueColumns(const QStringList& valueColumns) {
    m_valueColumns = valueColumns;
    rebuild();
}

void ChartView::setOptions(const ChartOptions& options) {
    m_options = options;
    rebuild();
}

void ChartView::rebuild() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(m_options.title);
    c->legend()->setVisible(m_options.showLegend);
    if (!m_model) return;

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

    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    auto* values = new QValueAxis;
    values->setTitleText(m_options.valueAxisTitle);
    c->addAxis(categories, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    double low = 0;
    double high = 0;
    if (m_kind == ChartKind::Bar) {
        QAbstractBarSeries* series = nullptr;
        if (valueCols.size() == 1) {
            // One figure: each bar in a colour of its own. A bar set has one colour, so the
            // rows are dealt out over sets of their own colour, each set holding its rows'
            // values and 0 in the other categories; stacked, the zeros take no room and
            // every category shows its one bar at full width.
            series = new QStackedBarSeries;
            const int sets = qMin(rows, qBound(2, kBarItems / qMax(rows, 1), kBarColours));
            QList<QList<qreal>> values(sets, QList<qreal>(rows, 0));
            for (int r = 0; r < rows; ++r) {
                const double v = Number(m_model, r, valueCols[0]);
                values[r % sets][r] = v;
                low = qMin(low, v);
                high = qMax(high, v);
            }
            for (int k = 0; k < sets; ++k) {
                auto* set = new QBarSet(valueNames[0]);
                set->append(values[k]);
                set->setColor(BarColour(k));
                set->setBorderColor(BarColour(k).darker(130));
                series->append(set);
            }
        } else {
            // Several figures side by side: one set, and one colour, per figure, as the
            // legend names them.
            series = new QBarSeries;
            for (int i = 0; i < valueCols.size(); ++i) {
                auto* set = new QBarSet(valueNames[i]);
                for (int r = 0; r < rows; ++r) {
                    const double v = Number(m_model, r, valueCols[i]);
                    set->append(v);
                    low = qMin(low, v);
                    high = qMax(high, v);
                }
                series->append(set);
            }
        }
        series->setLabelsVisible(m_options.showValues);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        c->addSeries(series);
        // The theme writes bar values in white, for values inside the bars: above a bar
        // they would vanish into the plot. They take the colour of the axis labels.
        for (QBarSet* set : series->barSets()) set->setLabelColor(categories->labelsColor());
        // A legend names the figure once, not once per colour.
        if (valueCols.size() == 1) {
            const QList<QLegendMarker*> markers = c->legend()->markers(series);
            for (int i = 1; i < markers.size(); ++i) markers[i]->setVisible(false);
        }
        series->attachAxis(categories);
        series->attachAxis(values);
    } else {
        for (int i = 0; i < valueCols.size(); ++i) {
            auto* series = new QLineSeries;
            series->setName(valueNames[i]);
            for (int r = 0; r < rows; ++r) {
                const double v = Number(m_model, r, valueCols[i]);
                series->append(r, v);
                low = qMin(low, v);
                high = qMax(high, v);
            }
            c->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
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
