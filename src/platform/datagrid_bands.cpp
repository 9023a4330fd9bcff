/*
 * Works out which stretches of neighbouring visible columns share a band and paints a header-style
 * caption over each one. Setting the bands shows or hides the row, and painting asks for the
 * pieces. These are built from the header's visible columns, grouped into runs by band and turned
 * into positions and widths. Nothing of that layout is cached: every repaint reads the header
 * afresh, so the row depends on the header and scroll bar signals connected in the constructor to
 * stay in step.
 */
#include "datagrid_bands.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace jxc {

// Walks the visual positions but returns logical indexes, the numbers that sectionSize() and
// sectionViewportPosition() expect.
QList<int> VisibleColumnsInOrder(const QHeaderView* header) {
    QList<int> out;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical)) out << logical;
    }
    return out;
}

// Columns 0, 1, 2, 3 with bands 0, 0, -1, 0 give three runs: band 0 over 0 and 1, no band over 2,
// and band 0 again over 3.
QList<BandRun> BandRuns(const QList<int>& columnsInOrder, const std::function<int(int)>& bandOf) {
    QList<BandRun> runs;
    for (int c : columnsInOrder) {
        const int band = bandOf(c);
        if (band >= 0 && !runs.isEmpty() && runs.last().band == band)
            runs.last().columns << c;
        else
            runs << BandRun{band, {c}};
    }
    return runs;
}

BandBar::BandBar(QTableView* view, std::function<int(const QString&)> columnOf, QWidget* parent)
    : QWidget(parent), view_(view), columnOf_(std::move(columnOf)) {
    QHeaderView* header = view_->horizontalHeader();
    // As tall as the column captions, whatever font and skin they take.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    // A change of header geometry can change its height too, which sizeHint() passes on, so the
    // layout has to be asked again before the repaint.
    connect(header, &QHeaderView::geometriesChanged, this, [this] {
        updateGeometry();
        update();
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // Starts hidden, since there are no bands until setBands() brings some.
    hide();
}

QSize BandBar::sizeHint() const {
    return {0, view_->horizontalHeader()->sizeHint().height()};
}

QSize BandBar::minimumSizeHint() const {
    return sizeHint();
}

void BandBar::setBands(const QList<GridBand>& bands) {
    bands_ = bands;
    setVisible(!bands_.isEmpty());
    update();
}

// Looks the fields up on each call, so it follows changes of the grid's columns. When a column's
// field stands in two bands, the earlier band wins.
int BandBar::bandOf(int column) const {
    for (int b = 0; b < bands_.size(); ++b)
        for (const QString& field : bands_[b].fields)
            if (columnOf_(field) == column) return b;
    return -1;
}

QList<BandPiece> BandBar::pieces() const {
    const QHeaderView* header = view_->horizontalHeader();
    // The header sits in the view at the viewport's left; the row lies beside the view.
    const int left = view_->geometry().x() - geometry().x() + view_->viewport()->x();
    QList<BandPiece> out;
    for (const BandRun& run :
         BandRuns(VisibleColumnsInOrder(header), [this](int c) { return bandOf(c); })) {
        BandPiece piece;
        piece.caption = run.band >= 0 ? bands_[run.band].caption : QString();
        // The position already takes scrolling into account and can be negative: with left 1 and a
        // first column scrolled 30 pixels out, the piece starts at -29. The widths can simply be
        // added up because only hidden columns lie between those of a run.
        piece.x = left + header->sectionViewportPosition(run.columns.first());
        for (int c : run.columns) piece.width += header->sectionSize(c);
        out << piece;
    }
    return out;
}

void BandBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int left = view_->geometry().x() - geometry().x() + view_->viewport()->x();
    // Pieces of partly scrolled columns reach past the viewport; without the clip they would be
    // drawn beside the column captions, over the space of the row header or scroll bar.
    p.setClipRect(QRect(left, 0, view_->viewport()->width(), height()));
    QHeaderView* header = view_->horizontalHeader();
    for (const BandPiece& piece : pieces()) {
        // Drawn as the header draws its sections, so that a band looks like a column caption
        // in every skin.
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.rect = QRect(piece.x, 0, piece.width, height());
        opt.text = piece.caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.orientation = Qt::Horizontal;
        opt.position = QStyleOptionHeader::Middle;
        opt.state |= QStyle::State_Horizontal | QStyle::State_Raised;
        header->style()->drawControl(QStyle::CE_Header, &opt, &p, header);
    }
}

}  // namespace jxc
