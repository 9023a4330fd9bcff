#pragma once
// The list grid's footer row: what it shows under each column, the sums and counts
// over the filtered rows, and the strip that draws them under the view's columns.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTableView;

namespace jxc {

class DataGridModel;
struct ColumnKind;

// What the footer shows under a column.
struct FooterItem {
    enum class Kind { None, Sum, Count, Caption };
    Kind kind = Kind::None;
    QString text;  // Caption: the text; Count: a text put before the count
    bool red = false;

    // Sum of the column over the filtered rows, in the column's format, red by default.
    static FooterItem Sum(bool red = true) { return {Kind::Sum, {}, red}; }
    // Number of filtered rows, after an optional leading text ("合计：").
    static FooterItem Count(const QString& prefix = {}) { return {Kind::Count, prefix, false}; }
    static FooterItem Caption(const QString& text) { return {Kind::Caption, text, false}; }
};

// The footer row as computed, per grid column: the text shown, the value (sum or
// count; null for captions and empty cells) and whether the column is numeric.
struct FooterCells {
    QStringList texts;
    QList<QVariant> values;
    QList<bool> numeric;
    bool any = false;  // some column has a footer
};

// A sum as the footer shows it under a column of that kind.
QString FooterSumText(const ColumnKind& kind, double sum);

// The footer of the model's filtered rows for the items per grid column. Sums add the
// amounts in ten-thousandths, so the total is exact to the cent.
FooterCells ComputeFooterCells(const DataGridModel& model, const QList<FooterItem>& items);

// The footer strip, drawn under the view's columns and scrolled with them.
class FooterBar : public QWidget {
public:
    FooterBar(QTableView* view, QWidget* parent);

    // Shows the cells, or hides the strip when no column has a footer.
    void setCells(const FooterCells& cells, const QList<FooterItem>& items);
    const FooterCells& cells() const { return cells_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTableView* view_;
    FooterCells cells_;
    QList<FooterItem> items_;
};

}  // namespace jxc
