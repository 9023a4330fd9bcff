/*
 * Fills HTML templates with variables and datasets and prints, previews or saves the result. A
 * template is split once into body and page footer; render walks the text, hands each field to
 * resolve and calls itself for the bodies of bands and conditions. print lays the finished body
 * out as a text document, draws it page by page and renders the footer anew for each page;
 * printToPdf and preview both go through print. Names are looked up without regard to case when
 * the text is rendered, so variables and datasets must be set before output.
 */
#include "report.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <stdexcept>

#include "modal.h"
#include "model_rows.h"
#include "money_display.h"

namespace jxc {

namespace {

// One directory for all reports. It is read when a report is constructed from a template name, so
// a later change leaves existing reports as they are.
QString& templateDirSlot() {
    static QString dir;
    return dir;
}

// Report expressions arrive as quoted texts: 'abc' prints abc.
QString Unquote(const QString& value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Quotes inside the text are left alone.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) &&
        value.endsWith(QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString Escape(const QString& value) {
    // Escaping comes first; the other way round the inserted line breaks would be escaped too and
    // print as text.
    return value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

const QString kFooterOpen = QStringLiteral("<!--footer-->");
const QString kFooterClose = QStringLiteral("<!--/footer-->");
// The page-number placeholders of a footer, in either spelling.
const QRegularExpression kPagePlaceholder(QStringLiteral("\\[PAGE#\\]|\\{\\{\\s*page\\s*\\}\\}"),
                                          QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kPagesPlaceholder(
    QStringLiteral("\\[TOTALPAGES#\\]|\\{\\{\\s*pages\\s*\\}\\}"),
    QRegularExpression::CaseInsensitiveOption);

// Splits a template into its body and its page footer ("" when it has none).
void SplitFooter(const QString& text, QString* body, QString* footer) {
    // An explicit footer block wins, and the search for page numbers in the body is then skipped.
    const qsizetype open = text.indexOf(kFooterOpen, 0, Qt::CaseInsensitive);
    if (open >= 0) {
        const qsizetype start = open + kFooterOpen.size();
        // Without a closing marker everything after the opening one becomes the footer.
        qsizetype close = text.indexOf(kFooterClose, start, Qt::CaseInsensitive);
        const qsizetype end = close < 0 ? text.size() : close + kFooterClose.size();
        if (close < 0) close = text.size();
        *footer = text.mid(start, close - start).trimmed();
        *body = text.left(open) + text.mid(end);
        return;
    }
    // A page number written into the body can only be right at the foot of each page:
    // the paragraph that holds it becomes the footer.
    const QRegularExpressionMatch m = kPagePlaceholder.match(text);
    const QRegularExpressionMatch n = kPagesPlaceholder.match(text);
    qsizetype at = -1;
    if (m.hasMatch()) at = m.capturedStart();
    // Takes whichever placeholder stands first, so that the paragraph cut out is the one where the
    // page numbering begins.
    if (n.hasMatch() && (at < 0 || n.capturedStart() < at)) at = n.capturedStart();
    // When the first placeholder is in the curly spelling, the text stays whole and render later
    // looks it up like an ordinary variable. The footer stays empty, which selects the default
    // one.
    if (at < 0 || text.mid(at, 2) == QLatin1String("{{")) {
        *body = text;
        footer->clear();
        return;
    }
    qsizetype from = text.lastIndexOf(QStringLiteral("<p"), at, Qt::CaseInsensitive);
    qsizetype to = text.indexOf(QStringLiteral("</p>"), at, Qt::CaseInsensitive);
    // On the first line lastIndexOf finds no line break and gives -1, so adding 1 makes the cut
    // start at 0.
    if (from < 0 || to < 0) {
        // No paragraph: the line that holds it.
        from = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
        to = text.indexOf(QLatin1Char('\n'), at);
        if (to < 0) to = text.size();
    } else {
        // Steps over the four characters of the closing tag, so that it moves into the footer with
        // its paragraph.
        to += 4;
    }
    *footer = text.mid(from, to - from).trimmed();
    *body = text.left(from) + text.mid(to);
}

bool IsNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// A template in the set directory takes precedence over the built-in resource of the same name. A
// file that cannot be opened is passed over; when no candidate opens, the exception leaves the
// Report constructor.
QString ReadTemplate(const QString& name) {
    QStringList candidates;
    if (!templateDirSlot().isEmpty())
        candidates << QDir(templateDirSlot()).filePath(name + QStringLiteral(".html"));
    candidates << QStringLiteral(":/reports/") + name + QStringLiteral(".html");
    for (const QString& path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    }
    throw std::runtime_error(
        QString(QStringLiteral("report template not found: ") + name).toStdString());
}

// A column's heading: its caption, else its field name.
QString HeadCaption(const ReportDataset& ds, int c) {
    return c < ds.captions.size() && !ds.captions[c].isEmpty() ? ds.captions[c] : ds.columns[c];
}

QString HeadCell(const ReportDataset& ds, int c, const QString& attributes = {}) {
    return QStringLiteral("<th%1>").arg(attributes) + Escape(HeadCaption(ds, c)) +
           QStringLiteral("</th>");
}

// The heading rows of a dataset: its column captions, under its band captions when it has
// bands; a column of no band heads both rows.
QString HeadingRows(const ReportDataset& ds) {
    // Column c runs on across the bands. With columns a, b, c and the bands "" of 1 and "X" of 2,
    // the top row holds a over two rows and X over two columns, and the bottom row holds b and c.
    QString top, bottom;
    int c = 0;
    for (const ReportBand& band : ds.bands) {
        // A band that claims no columns still takes one, and a band reaching past the last column
        // is cut there.
        const int end = std::min(int(ds.columns.size()), c + std::max(band.columns, 1));
        if (band.caption.isEmpty() || c >= end) {
            for (; c < end; ++c) top += HeadCell(ds, c, QStringLiteral(" rowspan=\"2\""));
            continue;
        }
        top += QStringLiteral("<th colspan=\"%1\">").arg(end - c) + Escape(band.caption) +
               QStringLiteral("</th>");
        for (; c < end; ++c) bottom += HeadCell(ds, c);
    }
    // Columns left over after the last band are treated like those of a band without a caption.
    for (; c < ds.columns.size(); ++c) top += HeadCell(ds, c, QStringLiteral(" rowspan=\"2\""));
    // No captioned band covered a column, so there is no second row to span and the headings are
    // built again without the rowspan.
    if (bottom.isEmpty()) {
        QString heads;
        for (int i = 0; i < ds.columns.size(); ++i) heads += HeadCell(ds, i);
        return QStringLiteral("<tr>") + heads + QStringLiteral("</tr>");
    }
    return QStringLiteral("<tr>") + top + QStringLiteral("</tr><tr>") + bottom +
           QStringLiteral("</tr>");
}

}  // namespace

Report::Report(const QString& templateName) {
    setTemplate(ReadTemplate(templateName));
}

Report Report::FromTemplateText(const QString& templateText) {
    Report report;
    report.setTemplate(templateText);
    return report;
}

void Report::setTemplate(const QString& text) {
    SplitFooter(text, &m_template, &m_footer);
}

void Report::SetTemplateDir(const QString& dir) {
    templateDirSlot() = dir;
}
QString Report::TemplateDir() {
    return templateDirSlot();
}

// Replacing in place keeps each name in the list once, which lets a lookup stop at the first
// match.
void Report::setVariable(const QString& name, const QString& value) {
    for (auto& v : m_variables) {
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            v.second = Unquote(value);
            return;
        }
    }
    m_variables.append({name, Unquote(value)});
}

// The amount is turned into text here; the report keeps no number for it.
void Report::setMoneyVariable(const QString& name, double value) {
    setVariable(name, MoneyDisplay(value));
}

QString Report::variable(const QString& name) const {
    for (const auto& v : m_variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) return v.second;
    return {};
}

void Report::clearVariables() {
    m_variables.clear();
}

// A dataset of the same name is replaced as a whole, with its totals, bands and column lists, not
// merged.
void Report::addDataset(const QString& name, const ReportDataset& data) {
    for (auto& d : m_datasets) {
        if (d.first.compare(name, Qt::CaseInsensitive) == 0) {
            d.second = data;
            return;
        }
    }
    m_datasets.append({name, data});
}

void Report::addDataset(const QString& name, const QStringList& columns,
                        const QList<QStringList>& rows) {
    ReportDataset data;
    data.columns = columns;
    data.rows = rows;
    addDataset(name, data);
}

void Report::addDataset(const QString& name, const QAbstractItemModel* model,
                        const QStringList& sumColumns, const QStringList& moneyColumns) {
    ReportDataset data;
    data.sumColumns = sumColumns;
    data.moneyColumns = moneyColumns;
    // A null model still registers an empty dataset, so its fields resolve against it: its count
    // prints 0 and its bands print nothing.
    if (!model) {
        addDataset(name, data);
        return;
    }
    // Field names come from the SQL model below any proxies that keep its columns.
    const QAbstractItemModel* source = model;
    // Going down stops at a proxy that changes the number of columns, because the field names
    // below would no longer match by position. Unless a query model is reached, the captions serve
    // as field names.
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source)) {
        if (!proxy->sourceModel() || proxy->sourceModel()->columnCount() != model->columnCount())
            break;
        source = proxy->sourceModel();
    }
    const auto* sql = qobject_cast<const QSqlQueryModel*>(source);
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        QString field = caption;
        if (sql && c < sql->record().count()) field = sql->record().fieldName(c);
        data.columns << field;
        data.captions << caption;
    }
    // A lazily fetched model (a query model, a grid) is read to its end first.
    FetchAllRows(model);
    // The cells are the model's display texts, so the number checks and sums made later work on
    // what the model shows, not on raw values.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << model->index(r, c).data().toString();
        data.rows << row;
    }
    addDataset(name, data);
}

void Report::clearDatasets() {
    m_datasets.clear();
}

QString Report::title() const {
    return variable(QStringLiteral("title"));
}

// The pointer leads into m_datasets and is good only until a dataset is added or the list is
// cleared.
const ReportDataset* Report::dataset(const QString& name) const {
    for (const auto& d : m_datasets)
        if (d.first.compare(name, Qt::CaseInsensitive) == 0) return &d.second;
    return nullptr;
}

QString Report::html() const {
    // An empty band name and row -1 mean outside any band, where fields that need a current row
    // come out empty.
    return render(m_template, {}, -1);
}

QString Report::pageFooterHtml(int page, int pages) const {
    if (m_footer.isEmpty())
        return QStringLiteral("<p align=\"center\">第 %1 页 / 共 %2 页</p>").arg(page).arg(pages);
    // The page numbers first, so that the variables' values are never scanned for them.
    QString text = m_footer;
    text.replace(kPagePlaceholder, QString::number(page));
    text.replace(kPagesPlaceholder, QString::number(pages));
    return render(text, {}, -1);
}

// Goes through a text document to strip the markup, giving the footer as plain text.
QString Report::pageFooter(int page, int pages) const {
    QTextDocument doc;
    doc.setHtml(pageFooterHtml(page, pages));
    return doc.toPlainText().trimmed();
}

// One pass over the text: values are appended, never scanned again, so a value that
// looks like template syntax prints as it is.
QString Report::render(const QString& text, const QString& bandName, int row) const {
    static const QString kField = QStringLiteral("{{");
    static const QString kBand = QStringLiteral("<!--band:");
    static const QString kIf = QStringLiteral("<!--if:");
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype next = -1;
        int kind = 0;
        // Finds the nearest of the three openers from pos on. The index doubles as the kind: 0 a
        // field, 1 a band, 2 a condition.
        const qsizetype found[3] = {text.indexOf(kField, pos), text.indexOf(kBand, pos),
                                    text.indexOf(kIf, pos)};
        for (int k = 0; k < 3; ++k) {
            if (found[k] >= 0 && (next < 0 || found[k] < next)) {
                next = found[k];
                kind = k;
            }
        }
        if (next < 0) {
            out += text.mid(pos);
            break;
        }
        out += text.mid(pos, next - pos);
        if (kind == 0) {
            const qsizetype end = text.indexOf(QStringLiteral("}}"), next + 2);
            // An opener that is never closed is printed as written, together with the rest of the
            // text.
            if (end < 0) {
                out += text.mid(next);
                break;
            }
            out += resolve(text.mid(next + 2, end - next - 2).trimmed(), bandName, row);
            pos = end + 2;
            continue;
        }
        // A block: <!--band:name--> or <!--if:name-->, closed by <!--/band:name--> etc.
        const QString& opener = kind == 1 ? kBand : kIf;
        const qsizetype nameEnd = text.indexOf(QStringLiteral("-->"), next);
        if (nameEnd < 0) {
            out += text.mid(next);
            break;
        }
        const QString name =
            text.mid(next + opener.size(), nameEnd - next - opener.size()).trimmed();
        const QString closer =
            (kind == 1 ? QStringLiteral("<!--/band:") : QStringLiteral("<!--/if:")) + name +
            QStringLiteral("-->");
        const qsizetype bodyStart = nameEnd + 3;
        // The first closer with the same name ends the block, so blocks of other names can be
        // nested inside. Without a closer the block runs to the end of the text.
        qsizetype closePos = text.indexOf(closer, bodyStart, Qt::CaseInsensitive);
        const qsizetype bodyEnd = closePos < 0 ? text.size() : closePos;
        const QString body = text.mid(bodyStart, bodyEnd - bodyStart);
        pos = closePos < 0 ? text.size() : closePos + closer.size();
        // The body is rendered once per row with this band's name and row number. An unknown
        // dataset or one without rows makes the whole block vanish. Inside a nested band the row
        // of the outer one is no longer current.
        if (kind == 1) {
            if (const ReportDataset* ds = dataset(name))
                for (int r = 0; r < ds->rows.size(); ++r) out += render(body, name, r);
        } else {
            // The name is resolved like a field, so a dataset part works as a condition too. The
            // test is for empty text only: a count of 0 gives the text "0" and keeps the block.
            const QString value = resolve(name, bandName, row);
            if (!value.isEmpty()) out += render(body, bandName, row);
        }
    }
    return out;
}

// Returns HTML ready to be appended. Variables, cells and captions are escaped on the way, while
// the fallback after the bar goes out unescaped.
QString Report::resolve(const QString& token, const QString& bandName, int row) const {
    QString name = token;
    QString fallback;
    // In "customer|<i>none</i>" the name is customer and the rest is printed when customer comes
    // out empty.
    const qsizetype bar = token.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        name = token.left(bar).trimmed();
        fallback = token.mid(bar + 1);  // template text, printed as written
    }
    QString value;  // already HTML
    // The first dot separates dataset and part. When no dataset has the name before it, the whole
    // token, dot included, is looked up as a variable.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const ReportDataset* ds = dot > 0 ? dataset(name.left(dot)) : nullptr;
    if (ds) {
        const QString dsName = name.left(dot);
        const QString part = name.mid(dot + 1);
        // Cell values, row numbers and rendered cells need the band being printed to be this very
        // dataset; captions, totals, counts and sums work anywhere in the template.
        const bool inBand =
            dsName.compare(bandName, Qt::CaseInsensitive) == 0 && row >= 0 && row < ds->rows.size();
        auto columnIndex = [ds](const QString& col) {
            for (int c = 0; c < ds->columns.size(); ++c)
                if (ds->columns[c].compare(col, Qt::CaseInsensitive) == 0) return c;
            return -1;
        };
        auto columnSum = [ds](int c) {
            double sum = 0;
            for (int i = 0; i < ds->rows.size(); ++i)
                if (!ds->isGroupRow(i) && c < ds->rows[i].size())
                    sum += ds->rows[i][c].trimmed().toDouble();
            return sum;
        };
        // Blank cells do not count either way: 5, blank, 7 is numeric, 5, blank, x is not, and a
        // column of blanks alone is not.
        auto numericColumn = [ds](int c) {
            bool any = false;
            for (int i = 0; i < ds->rows.size(); ++i) {
                if (ds->isGroupRow(i)) continue;
                const QStringList& r = ds->rows[i];
                const QString v = c < r.size() ? r[c] : QString();
                if (v.trimmed().isEmpty()) continue;
                if (!IsNumeric(v)) return false;
                any = true;
            }
            return any;
        };
        auto listed = [ds](const QStringList& list, int c) {
            for (const QString& m : list)
                if (m.compare(ds->columns[c], Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        // The value of a cell as printed: amounts with two decimals, quantities in the
        // quantity form.
        auto cellText = [&](int c, const QString& v) -> QString {
            // A text that is not a number is printed unchanged even in a money or quantity column.
            if (c >= ds->columns.size() || !IsNumeric(v)) return v;
            if (listed(ds->moneyColumns, c)) return MoneyDisplay(v.trimmed().toDouble());
            if (listed(ds->quantityColumns, c)) return QuantityDisplay(v.trimmed().toDouble());
            return v;
        };
        auto given = [ds](int c) { return c < ds->totals.size() && !ds->totals[c].isEmpty(); };
        // The total of a column as printed (HTML).
        auto totalText = [&](int c) -> QString {
            // A total supplied with the dataset takes precedence over the computed sum.
            if (given(c)) return Escape(ds->totals[c]);
            const double sum = columnSum(c);
            // A sum outside the quantity columns is printed as money, even when its column is not
            // listed as one.
            return listed(ds->quantityColumns, c) ? QuantityDisplay(sum) : MoneyDisplay(sum);
        };
        // Alignment is decided for the column as a whole, so a blank cell in a numeric column is
        // right-aligned like its neighbours.
        auto cell = [&](int c, const QString& html) -> QString {
            return (numericColumn(c) ? QStringLiteral("<td align=\"right\">")
                                     : QStringLiteral("<td>")) +
                   html + QStringLiteral("</td>");
        };
        // The fixed parts are tested before column names, so a column called count or cells cannot
        // be printed by its name here.
        if (part == QLatin1String("#")) {
            if (inBand && !ds->isGroupRow(row)) {
                int number = 0;
                // Counts the records up to and including this row. For a record, a group line and
                // a record the numbers are 1, nothing and 2.
                for (int i = 0; i <= row; ++i)
                    if (!ds->isGroupRow(i)) ++number;
                value = QString::number(number);
            }
        } else if (part.compare(QLatin1String("cells"), Qt::CaseInsensitive) == 0) {
            // A group line becomes one bold cell across the table, captioned by its first cell
            // that is not empty. At least one column is spanned, even when the dataset names none.
            if (inBand && ds->isGroupRow(row)) {
                QString caption;
                for (const QString& v : ds->rows[row])
                    if (!v.isEmpty()) {
                        caption = v;
                        break;
                    }
                value =
                    QStringLiteral("<td colspan=\"%1\"><b>").arg(qMax(1, int(ds->columns.size()))) +
                    Escape(caption) + QStringLiteral("</b></td>");
            } else if (inBand) {
                // Goes by the dataset's columns, not the row's cells: a short row is filled up
                // with blank cells and surplus cells are dropped, which keeps the table aligned.
                const QStringList& r = ds->rows[row];
                for (int c = 0; c < ds->columns.size(); ++c)
                    value += cell(c, Escape(cellText(c, c < r.size() ? r[c] : QString())));
            }
        } else if (part.compare(QLatin1String("heads"), Qt::CaseInsensitive) == 0) {
            for (int c = 0; c < ds->columns.size(); ++c) value += HeadCell(*ds, c);
        } else if (part.compare(QLatin1String("headrows"), Qt::CaseInsensitive) == 0) {
            value = HeadingRows(*ds);
        } else if (part.compare(QLatin1String("totals"), Qt::CaseInsensitive) == 0) {
            // The label for the total goes into the first column only when that column has no
            // total of its own to show.
            for (int c = 0; c < ds->columns.size(); ++c) {
                if (given(c) || listed(ds->sumColumns, c))
                    value += QStringLiteral("<td align=\"right\">") + totalText(c) +
                             QStringLiteral("</td>");
                else if (c == 0)
                    value += QStringLiteral("<td>合计</td>");
                else
                    value += QStringLiteral("<td></td>");
            }
        } else if (part.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0) {
            value = QString::number(ds->recordCount());
        } else if (part.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) {
            // Skips the four characters of the prefix. The column need not be listed in
            // sumColumns; an unknown one leaves the value empty.
            const int c = columnIndex(part.mid(4).trimmed());
            if (c >= 0) value = totalText(c);
        } else if (inBand) {
            const int c = columnIndex(part);
            if (c >= 0 && c < ds->rows[row].size()) value = Escape(cellText(c, ds->rows[row][c]));
        }
    } else {
        bool set = false;
        for (const auto& v : m_variables) {
            if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
                value = Escape(v.second);
                set = true;
            }
        }
        // The built-in dates apply only when no variable of that name exists. One set to an empty
        // text therefore hides them.
        if (!set) {
            const QDateTime now = QDateTime::currentDateTime();
            if (name.compare(QLatin1String("printDate"), Qt::CaseInsensitive) == 0)
                value = now.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name.compare(QLatin1String("printTime"), Qt::CaseInsensitive) == 0)
                value = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
    }
    // The fallback covers unknown names, empty values and row fields outside their band alike.
    if (value.isEmpty() && bar >= 0) value = fallback;
    return value;
}

// Returns the number of pages drawn over all copies, 0 when printing could not start. A failed
// page break ends the job early with the count so far.
int Report::print(QPrinter* printer, int copies) const {
    if (!printer || copies < 1) return 0;
    // Set before the painter begins, so that the first page and the page sizes read below already
    // have this orientation.
    printer->setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer)) return 0;

    // Lay the document out on the printer's page, leaving a strip for the page number.
    QTextDocument doc;
    // Measures the text at the printer's resolution. Without it the layout would be made for the
    // screen and the line and page breaks would not fit the paper.
    doc.documentLayout()->setPaintDevice(printer);
    QFont font = doc.defaultFont();
    font.setPointSizeF(10);
    // Simplified Chinese glyphs, whatever the system's font fallback would choose.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    doc.setDefaultFont(font);
    doc.setHtml(html());
    const qreal dpi = printer->logicalDpiY();
    const QRectF page(0, 0, printer->width(), printer->height());
    // A strip of 0.35 inch: at 1200 dots per inch, 420 units of the page height go to the footer.
    const qreal footer = dpi * 0.35;
    const QSizeF body(page.width(), page.height() - footer);
    // The layout breaks pages at the body height without the strip, and the drawing loop steps
    // through the document by that same height. The two must stay equal or lines would be cut or
    // repeated.
    doc.setPageSize(body);
    const int pages = doc.pageCount();

    QFont footerFont = font;
    footerFont.setPointSizeF(8);
    QTextDocument footerDoc;
    footerDoc.documentLayout()->setPaintDevice(printer);
    footerDoc.setDefaultFont(footerFont);
    footerDoc.setDocumentMargin(0);
    footerDoc.setTextWidth(page.width());
    int printed = 0;
    // Each copy is a full set of pages in the one job, so N copies need no printer support.
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = 0; p < pages; ++p) {
            // The painter opens on the first page, so a new one is requested before every later
            // page, including the first page of the next copy.
            if (printed > 0 && !printer->newPage()) return printed;
            painter.save();
            // Moves page p's slice of the long document to the top of the paper. With a body
            // height of 1000, the third page shows 2000 to 3000 moved up by 2000.
            painter.translate(0, -p * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, p * body.height(), body.width(), body.height());
            // The clip is in document coordinates, as it is set after the shift. It keeps the
            // neighbouring pages' text out of the footer strip.
            painter.setClipRect(context.clip);
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            // The page footer, centred in the strip below the body.
            footerDoc.setHtml(pageFooterHtml(p + 1, pages));
            const qreal h = footerDoc.size().height();
            painter.save();
            // A footer 100 high in a strip of 420 starts 160 below the body. One taller than the
            // strip starts at its top and is clipped at the strip's height.
            painter.translate(0, body.height() + qMax<qreal>(0, (footer - h) / 2));
            footerDoc.drawContents(&painter, QRectF(0, 0, page.width(), footer));
            painter.restore();
            ++printed;
        }
    }
    painter.end();
    return printed;
}

bool Report::printToPdf(const QString& path) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A page count alone is not enough; the file must also be there at the end.
    return print(&printer, 1) > 0 && QFile::exists(path);
}

// The page-setup and print buttons sit at the toolbar's end, where an overflowing toolbar
// hides them.
void FitPreviewToToolbar(QPrintPreviewDialog* dialog) {
    const auto combos = dialog->findChildren<QComboBox*>();
    // Narrows the combo boxes before the toolbar is measured, as their width counts in the sum
    // below.
    for (QComboBox* zoom : combos) {
        zoom->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        zoom->setMinimumContentsLength(7);
    }
    int needed = 0;
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->ensurePolished();
        const auto actions = bar->actions();
        int width = 0;
        for (QAction* action : actions) {
            if (!action->isVisible()) continue;
            if (QWidget* w = bar->widgetForAction(action)) {
                // Applies the style first, so that the size hint already has the final font and
                // margins although the dialog has not been shown.
                w->ensurePolished();
                width += w->sizeHint().width() + bar->layout()->spacing();
            }
        }
        const QMargins m = bar->contentsMargins();
        const QMargins lm = bar->layout() ? bar->layout()->contentsMargins() : QMargins();
        // The handle and a little slack for the style's frame.
        needed = width + m.left() + m.right() + lm.left() + lm.right() + 24;
    }
    QScreen* screen = dialog->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int frame = 16;
    // When the toolbar does not fit even across the screen, the dialog takes all of it.
    if (needed + frame > avail.width()) {
        dialog->setGeometry(avail);
        dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
        return;
    }
    // The toolbar's need is the lower limit for the width, otherwise up to 1000. On an available
    // 1920 by 1040 with a toolbar needing 800, the dialog becomes 1000 by 936.
    const int width = qMax(needed, qMin(avail.width() - frame, 1000));
    const int height = qMax(480, avail.height() * 9 / 10);
    dialog->resize(width, qMin(height, avail.height()));
}

int Report::preview(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("reportPreview"));
    dialog.setWindowTitle(title().isEmpty() ? QStringLiteral("打印预览") : title());
    // The dialog asks for the pages whenever it has to paint them, and each request renders the
    // report anew. Capturing this is sound because the dialog ends inside this method.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { print(target, 1); });
    // Has to run before the dialog is shown modally, since ShowModal returns only after it is
    // closed.
    FitPreviewToToolbar(&dialog);
    return ShowModal(&dialog);
}

// Goes through set, so when a name is repeated in the list the last text stays.
ReportHeading::ReportHeading(std::initializer_list<QPair<QString, QString>> texts) {
    for (const auto& [name, text] : texts) set(name, text);
}

void ReportHeading::set(const QString& name, const QString& text) {
    for (auto& t : m_texts) {
        if (t.first.compare(name, Qt::CaseInsensitive) == 0) {
            t.second = text;
            return;
        }
    }
    m_texts.append({name, text});
}

QString ReportHeading::text(const QString& name) const {
    for (const auto& t : m_texts)
        if (t.first.compare(name, Qt::CaseInsensitive) == 0) return t.second;
    return {};
}

// Overwrites variables of the same names in the report and leaves its others as they are. The
// report must not be null.
void ReportHeading::applyTo(Report* report) const {
    for (const auto& [name, text] : m_texts) report->setVariable(name, ReportText(text));
}

// Works on its own copy, so the caller's dataset stays unnumbered.
ReportDataset NumberedRows(ReportDataset data) {
    // Captions and totals stay lined up with their columns.
    data.captions.resize(qMax(data.captions.size(), data.columns.size()));
    // The captions were padded to the number of columns first; the empty ones make the heading
    // fall back to the field name.
    data.captions.prepend(QStringLiteral("序号"));
    data.columns.prepend(QStringLiteral("xh"));
    // The empty total leaves the new first column without one, so the label of the totals row
    // lands there. A dataset without given totals needs no shift.
    if (!data.totals.isEmpty()) data.totals.prepend(QString());
    // The number column belongs to no band: it heads both heading rows.
    if (!data.bands.isEmpty()) data.bands.prepend(ReportBand{QString(), 1});
    // Group lines take no number.
    int number = 0;
    // The counter moves only on records, so numbering continues across groups: record, group line,
    // record gives 1, blank, 2.
    for (int i = 0; i < data.rows.size(); ++i)
        data.rows[i].prepend(data.isGroupRow(i) ? QString() : QString::number(++number));
    return data;
}

// Group lines are headings rather than data, so they are left out of the printed count.
int ReportDataset::recordCount() const {
    int n = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (!isGroupRow(i)) ++n;
    return n;
}

}  // namespace jxc
