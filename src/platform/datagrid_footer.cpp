/*
 * Turns the grid model's filtered totals into one text and one value per grid column, then paints
 * the texts in a strip lined up with the view's header sections. ComputeFooterCells asks the model
 * for its sums and row count, which can make a model read on demand run a totals query or read its
 * remaining rows. The bar paints only from the cells and items last given to setCells, so changed
 * rows show there after a new computation and another setCells.
 */
#include "datagrid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "datagrid_proxy.h"

namespace jxc {

QString FooterSumText(const ColumnKind& kind, double sum) {
    return kind.isNumeric() ? kind.display(sum) : GridPlainNumber(sum);
}

FooterCells ComputeFooterCells(const DataGridModel& model, const QList<FooterItem>& items) {
    FooterCells out;
    const int n = model.columnCount();
    for (int c = 0; c < n; ++c) {
        // Both lookups fall back to defaults: a short item list leaves the remaining columns
        // without a footer, and a column without a definition counts as text.
        const FooterItem item = items.value(c);
        const ColumnKind kind = model.columns().value(c).kind;
        out.numeric << kind.isNumeric();
        QString text;
        QVariant value;
        switch (item.kind) {
            case FooterItem::Kind::None:
                break;
            case FooterItem::Kind::Sum: {
                // The model adds in whole ten-thousandths, so 1234500 units become 123.45 here.
                const double sum = double(model.sumUnits(model.sourceColumnOf(c))) / 10000.0;
                value = sum;
                text = FooterSumText(kind, sum);
                break;
            }
            case FooterItem::Kind::Count:
                value = model.totalRows();
                text = item.text + QString::number(model.totalRows());
                break;
            case FooterItem::Kind::Caption:
                text = item.text;
                break;
        }
        out.any = out.any || item.kind != FooterItem::Kind::None;
        out.texts << text;
        out.values << value;
    }
    return out;
}

FooterBar::FooterBar(QTableView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setFixedHeight(fontMetrics().height() + 8);
}

void FooterBar::setCells(const FooterCells& cells, const QList<FooterItem>& items) {
    cells_ = cells;
    items_ = items;
    setVisible(cells.any);
    update();
}

void FooterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The viewport starts to the right of the row header; the clip keeps columns scrolled partly
    // out of view from painting over that margin.
    const QRect area(view_->viewport()->x(), 0, view_->viewport()->width(), height());
    p.fillRect(rect(), palette().window());
    p.setClipRect(area);
    const QHeaderView* header = view_->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const QRect cell(area.x() + header->sectionViewportPosition(c), 0, header->sectionSize(c),
                         height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = cells_.texts.value(c);
        if (text.isEmpty()) continue;
        const FooterItem item = items_.value(c);
        p.setPen(item.red ? cxStyleRed() : palette().color(QPalette::WindowText));
        // A sum under a text column stays on the left, as that column's cells do.
        const bool right = item.kind == FooterItem::Kind::Sum && cells_.numeric.value(c);
        p.drawText(cell.adjusted(4, 0, -4, 0),
                   Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), text);
    }
}

}  // namespace jxc
