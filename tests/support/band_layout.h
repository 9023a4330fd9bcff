#pragma once
// Banded grids as the user sees them: what the band row shows, read from its geometry (per
// stretch of a band its caption and the captions of the columns lying under it, marked when
// the stretch is not exactly as wide as those columns or does not start where the first of
// them starts), and the heading of a print read back from its PDF.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "datagrid.h"
#include "modal.h"
#include "pdf_text.h"

namespace jxc::test {

inline QStringList BandsOverColumns(const DataGrid* g) {
    const QHeaderView* h = g->view()->horizontalHeader();
    const QAbstractItemModel* m = g->view()->model();
    const BandBar* bar = g->bandBar();
    QStringList out;
    for (const BandPiece& piece : bar->pieces()) {
        QStringList columns;
        int left = 0, width = 0;
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (h->isSectionHidden(c)) continue;
            // The section's left edge in the band row's coordinates.
            const int x = h->mapTo(g, QPoint(h->sectionViewportPosition(c), 0)).x() - bar->x();
            const int size = h->sectionSize(c);
            if (x + size <= piece.x || x >= piece.x + piece.width) continue;
            columns << m->headerData(c, Qt::Horizontal).toString();
            if (columns.size() == 1) left = x;
            width += size;
        }
        QString line = piece.caption + QStringLiteral(": ") + columns.join(QLatin1Char('|'));
        if (left != piece.x || width != piece.width)
            line += QStringLiteral(" (misfit: %1+%2 over %3+%4)")
                        .arg(piece.x)
                        .arg(piece.width)
                        .arg(left)
                        .arg(width);
        out << line;
    }
    return out;
}

// Widens the column of the field by hand to the width and scrolls the grid that share of its
// way to the right (1: to the end); false when the grid has then nothing to scroll.
inline bool WidenAndScroll(DataGrid* g, const QString& field, int width, double share) {
    g->view()->horizontalHeader()->resizeSection(g->columnOf(field), width);
    QApplication::processEvents();
    QScrollBar* scroll = g->view()->horizontalScrollBar();
    if (scroll->maximum() <= 0) return false;
    scroll->setValue(int(scroll->maximum() * share));
    return true;
}

// A print's heading as printed: the line holding every band caption and the line under it,
// each with its spaces folded; empty when no line holds them all.
inline QStringList PrintedHeading(const QString& text, const QStringList& bands) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        bool all = true;
        for (const QString& b : bands) all = all && lines[i].contains(b);
        if (all) return {lines[i].simplified(), lines[i + 1].simplified()};
    }
    return {};
}

}  // namespace jxc::test
