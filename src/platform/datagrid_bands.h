#pragma once
// The band row of a banded grid: captions over groups of columns ("客户消费商品情况" over
// the consumption amounts), drawn above the column captions. A band is bound to its
// columns by field name, so it survives new columns and model resets; each stretch of a
// band is exactly as wide as its columns as they stand now (resized, moved, hidden,
// scrolled).

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHeaderView;
class QTableView;

namespace jxc {

// A caption over the columns of the fields (a band without caption leaves its columns'
// cell empty).
struct GridBand {
    QString caption;
    QStringList fields;
};

// A run of neighbouring columns that belong to one band (-1: to none), in display order.
struct BandRun {
    int band = -1;
    QList<int> columns;
};

// The columns the header shows, in display order (hidden ones left out): what a grid's bands,
// prints and exports take.
QList<int> VisibleColumnsInOrder(const QHeaderView* header);

// The runs over the columns as they stand in display order: a band whose columns were moved
// apart shows over each group of them; a column of no band makes a run of its own.
QList<BandRun> BandRuns(const QList<int>& columnsInOrder, const std::function<int(int)>& bandOf);

// One stretch of a band as drawn, in the band row's coordinates.
struct BandPiece {
    QString caption;
    int x = 0;
    int width = 0;
};

// The band row. It reads the view's header for the columns' places and follows its
// resizes, moves and scrolling.
class BandBar : public QWidget {
public:
    // columnOf: the grid column of a field, -1 when the grid does not show it.
    BandBar(QTableView* view, std::function<int(const QString&)> columnOf, QWidget* parent);

    // Shows the bands, or hides the row when there are none.
    void setBands(const QList<GridBand>& bands);
    const QList<GridBand>& bands() const { return bands_; }

    // The band of a grid column, -1 when none.
    int bandOf(int column) const;
    // What the row draws now: one piece per run of visible columns.
    QList<BandPiece> pieces() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTableView* view_;
    std::function<int(const QString&)> columnOf_;
    QList<GridBand> bands_;
};

}  // namespace jxc
