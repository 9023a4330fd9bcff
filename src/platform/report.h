#pragma once
// Printed reports: an HTML template with variables and repeating bands, rendered by
// QTextDocument to a print preview, a printer (in N copies) or a PDF file.
//
// Template syntax (all names are case-insensitive):
//   {{name}}                 a variable, HTML-escaped; unset variables print empty.
//   {{name|text}}            the variable, or text when it is unset or empty.
//   {{printDate}}, {{printTime}}   built in: the date / date and time of rendering.
//   <!--if:name-->...<!--/if:name-->        kept only when the variable is not empty.
//   <!--band:ds-->...<!--/band:ds-->        repeated once per row of dataset ds; inside:
//       {{ds.col}}           the row's value of column col,
//       {{ds.#}}             the row number from 1 (records only: empty on a group line),
//       {{ds.cells}}         one <td> per column of the dataset (dynamic columns); a group
//                            line's caption in one cell across them all.
//   Anywhere: {{ds.heads}} one <th> per column with its caption, {{ds.headrows}} the
//   heading rows (<tr>s): the column captions, under the dataset's band captions when it
//   has bands (a column of no band heads both rows), {{ds.totals}} one <td>
//   per column holding the column's total where the dataset sums it, {{ds.count}} the
//   number of records (group lines left out), {{ds.sum:col}} the total of a column: the total
//   handed over, else the sum of its cells ("0.00"; quantities in their own form, "50").
//   <!--footer-->...<!--/footer-->   the page footer, printed at the foot of every page
//       instead of the standard "第 n 页 / 共 m 页"; inside, [PAGE#] (or {{page}}) is the
//       page number and [TOTALPAGES#] (or {{pages}}) the number of pages. A template
//       without a footer block whose text holds those placeholders has the paragraph
//       holding them taken as its footer.
// Templates live in resources/reports/<name>.html, compiled in as ":/reports/<name>.html".
//
// Variables come from the windows as report expressions: texts in single quotes
// ("'采购进货单'"); the quotes are removed when the value is printed.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QAbstractItemModel;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace jxc {

// A caption over neighbouring columns of a dataset; an empty caption: columns of no band.
struct ReportBand {
    QString caption;
    int columns = 1;
};

struct ReportDataset {
    QStringList columns;       // field names, used as {{ds.col}}
    QStringList captions;      // headings of {{ds.heads}}; the field name where missing
    QList<QStringList> rows;   // values as printed, one per column
    QStringList sumColumns;    // columns summed in {{ds.totals}} and {{ds.sum:col}}
    QStringList moneyColumns;  // amounts: numeric cells and their sum with two decimals
    // Quantities: numeric cells and their sum in the one quantity form (QuantityDisplay),
    // so that a bill's total reads like its lines ("50" under "30" and "20").
    QStringList quantityColumns;
    // Per column, the total as printed where it is known already (a grid's footer, whose
    // cells print as displayed, "￥3,650.00", and cannot be summed again); it wins over
    // the sum of the column's cells. Empty or missing: the cells are summed.
    QStringList totals;
    // Band captions over the columns, left to right, spanning them all; none: no band row.
    QList<ReportBand> bands;
    // Rows that head a group of the rows below them ("业务员：张三"): their caption (the first
    // cell that is not empty) prints across the whole row, and they are no records:
    // {{ds.count}}, {{ds.#}}, NumberedRows and the sums leave them out.
    QList<int> groupRows;
    bool isGroupRow(int row) const { return groupRows.contains(row); }
    // The rows that are records, group lines left out.
    int recordCount() const;
};

// A text as a variable's value: the quoted text expression setVariable takes ("'text'").
inline QString ReportText(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The rows numbered: a first column "序号" (field "xh") holding 1, 2, 3 ... in the rows'
// order, for the lists whose layout numbers its lines; it sums nothing.
ReportDataset NumberedRows(ReportDataset data);

// Sizes a print preview before it is shown, the same for every preview of the program: wide
// enough for its whole toolbar (maximised on a screen narrower than that) and tall enough to
// read a page, within the screen; its zoom box gets room for a figure like "100.0%".
void FitPreviewToToolbar(QPrintPreviewDialog* dialog);

class Report;

// What a list was queried with: the facts its query ran on (the period, the partner, the
// warehouse, the goods item, the goods class ...) and the texts its print is headed with, by
// variable name. A window records it when the query that fills the list has run, and the
// panes under the list, the charts drawn from it and its print read it, never the boxes,
// which the clerk may have changed since: each names the query of the rows it shows.
class ReportHeading {
public:
    ReportHeading() = default;
    ReportHeading(std::initializer_list<QPair<QString, QString>> texts);
    // The heading of a query over that period ("yyyy-MM-dd"): the period as its facts and as
    // the texts date1 and date2, which the list layouts print ("统计日期：date1 至 date2"),
    // then the texts given (which may name date1 and date2 otherwise); its other facts empty.
    static ReportHeading OfPeriod(const QString& from, const QString& to,
                                  std::initializer_list<QPair<QString, QString>> texts = {}) {
        ReportHeading h{{QStringLiteral("date1"), from}, {QStringLiteral("date2"), to}};
        h.from = from;
        h.to = to;
        for (const auto& [name, text] : texts) h.set(name, text);
        return h;
    }

    // The facts of the query; empty where the query had no such filter.
    QString from, to;              // its period, "yyyy-MM-dd"
    QString partner, partnerCode;  // the partner as its box showed it; its code when taken
    QString warehouse, warehouseCode;
    QString goods, goodsCode;
    QString classText, classCode;  // a goods class: its name and code
    // The period as "from<between>to" ("2026-03-01至2026-03-31").
    QString period(const QString& between = QStringLiteral("至")) const {
        return from + between + to;
    }

    void set(const QString& name, const QString& text);
    // The text of a variable; empty when it is not set.
    QString text(const QString& name) const;
    const QList<QPair<QString, QString>>& texts() const { return m_texts; }
    bool isEmpty() const { return m_texts.isEmpty(); }
    void clear() { *this = ReportHeading(); }
    // Sets each text as a variable of the report.
    void applyTo(Report* report) const;

    // Runs the query that fills the list and records `taken` as this heading once it ran: a
    // query that failed (threw, or returned false) leaves the heading of the rows still
    // shown. Returns whether it ran.
    template <class Run>
    bool record(ReportHeading taken, Run&& run) {
        if constexpr (std::is_same_v<decltype(run()), bool>) {
            if (!run()) return false;
        } else {
            run();
        }
        *this = std::move(taken);
        return true;
    }

private:
    QList<QPair<QString, QString>> m_texts;
};

// A list's query and its heading as its rows were last filled: the query a pane under the
// list runs again for the list's current row, and the heading its print and its chart read.
// Both are replaced together, and only by a query that ran (ReportHeading::record).
template <class Query>
class QueriedList {
public:
    // Whether a query has filled the list yet.
    bool ran() const { return ran_; }
    const Query& query() const { return query_; }
    const ReportHeading& heading() const { return heading_; }
    template <class Run>
    bool record(Query query, ReportHeading taken, Run&& run) {
        if (!heading_.record(std::move(taken), std::forward<Run>(run))) return false;
        query_ = std::move(query);
        ran_ = true;
        return true;
    }

private:
    Query query_{};
    ReportHeading heading_;
    bool ran_ = false;
};

class Report {
public:
    // Loads the template by name: from the template folder when one is set, else from the
    // compiled-in resources. Throws std::runtime_error when there is no such template.
    explicit Report(const QString& templateName);
    // A report over a template given as text.
    static Report FromTemplateText(const QString& templateText);

    // A folder searched before the compiled-in templates (tests, customised templates);
    // empty to use the compiled-in ones only.
    static void SetTemplateDir(const QString& dir);
    static QString TemplateDir();

    void setVariable(const QString& name, const QString& value);
    // An amount as the user sees amounts: two decimals ("6427.50").
    void setMoneyVariable(const QString& name, double value);
    QString variable(const QString& name) const;  // as printed (quotes removed)
    void clearVariables();

    void addDataset(const QString& name, const ReportDataset& data);
    void addDataset(const QString& name, const QStringList& columns,
                    const QList<QStringList>& rows);
    // All rows of a model: field names from a SQL model's record (else the header texts),
    // captions from the header texts, values from the display role.
    void addDataset(const QString& name, const QAbstractItemModel* model,
                    const QStringList& sumColumns = {}, const QStringList& moneyColumns = {});
    void clearDatasets();

    QString title() const;  // the variable "title"
    // Landscape pages (wide lists); portrait by default.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }
    QString templateText() const { return m_template; }

    // The rendered HTML of the body (the page footer apart).
    QString html() const;
    // The plain text of the page footer of page `page` (from 1) of `pages`.
    QString pageFooter(int page, int pages) const;

    // Prints the report copies times into one print job, each copy a full set of pages.
    // Returns the number of pages printed (0 when the printer could not be opened).
    int print(QPrinter* printer, int copies = 1) const;
    // Writes the report as a PDF file; false when the file cannot be written.
    bool printToPdf(const QString& path) const;
    // Shows the print preview modally (through ShowModal); the operator prints from it.
    // It opens wide enough for its whole toolbar (maximised on a narrower screen).
    int preview(QWidget* parent = nullptr) const;

private:
    Report() = default;
    QString m_template;  // the body; the footer block is kept apart
    QString m_footer;    // the page footer's template text, "" for the standard one
    QList<QPair<QString, QString>> m_variables;  // name, value (quotes removed)
    QList<QPair<QString, ReportDataset>> m_datasets;
    bool m_landscape = false;

    void setTemplate(const QString& text);
    QString pageFooterHtml(int page, int pages) const;
    const ReportDataset* dataset(const QString& name) const;
    QString render(const QString& text, const QString& bandName, int row) const;
    QString resolve(const QString& token, const QString& bandName, int row) const;
};

}  // namespace jxc
