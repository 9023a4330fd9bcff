#include "report.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextDocument>
#include <stdexcept>

#include "modal.h"

namespace jxc {

namespace {

QString& templateDirSlot() {
    static QString dir;
    return dir;
}

// Report expressions arrive as quoted texts: 'abc' prints abc.
QString Unquote(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) &&
        value.endsWith(QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

QString Escape(const QString& value) {
    return value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QString SumText(double sum) {
    if (qAbs(sum) < 0.005) sum = 0;  // no "-0.00"
    return QString::number(sum, 'f', 2);
}

bool IsNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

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

}  // namespace

Report::Report(const QString& templateName) : m_template(ReadTemplate(templateName)) {}

Report Report::FromTemplateText(const QString& templateText) {
    Report report;
    report.m_template = templateText;
    return report;
}

void Report::SetTemplateDir(const QString& dir) {
    templateDirSlot() = dir;
}
QString Report::TemplateDir() {
    return templateDirSlot();
}

void Report::setVariable(const QString& name, const QString& value) {
    for (auto& v : m_variables) {
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            v.second = Unquote(value);
            return;
        }
    }
    m_variables.append({name, Unquote(value)});
}

QString Report::variable(const QString& name) const {
    for (const auto& v : m_variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) return v.second;
    return {};
}

void Report::clearVariables() {
    m_variables.clear();
}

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
                        const QStringList& sumColumns) {
    ReportDataset data;
    data.sumColumns = sumColumns;
    if (!model) {
        addDataset(name, data);
        return;
    }
    // Field names come from the SQL model below any proxies that keep its columns.
    const QAbstractItemModel* source = model;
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
    auto* fetchable = const_cast<QAbstractItemModel*>(model);
    while (fetchable->canFetchMore({})) {
        const int before = fetchable->rowCount();
        fetchable->fetchMore({});
        if (fetchable->rowCount() == before) break;
    }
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

const ReportDataset* Report::dataset(const QString& name) const {
    for (const auto& d : m_datasets)
        if (d.first.compare(name, Qt::CaseInsensitive) == 0) return &d.second;
    return nullptr;
}

QString Report::html() const {
    return render(m_template, {}, -1);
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
        qsizetype closePos = text.indexOf(closer, bodyStart, Qt::CaseInsensitive);
        const qsizetype bodyEnd = closePos < 0 ? text.size() : closePos;
        const QString body = text.mid(bodyStart, bodyEnd - bodyStart);
        pos = closePos < 0 ? text.size() : closePos + closer.size();
        if (kind == 1) {
            if (const ReportDataset* ds = dataset(name))
                for (int r = 0; r < ds->rows.size(); ++r) out += render(body, name, r);
        } else {
            const QString value = resolve(name, bandName, row);
            if (!value.isEmpty()) out += render(body, bandName, row);
        }
    }
    return out;
}

QString Report::resolve(const QString& token, const QString& bandName, int row) const {
    QString name = token;
    QString fallback;
    const qsizetype bar = token.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        name = token.left(bar).trimmed();
        fallback = token.mid(bar + 1);  // template text, printed as written
    }
    QString value;  // already HTML
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const ReportDataset* ds = dot > 0 ? dataset(name.left(dot)) : nullptr;
    if (ds) {
        const QString dsName = name.left(dot);
        const QString part = name.mid(dot + 1);
        const bool inBand =
            dsName.compare(bandName, Qt::CaseInsensitive) == 0 && row >= 0 && row < ds->rows.size();
        auto columnIndex = [ds](const QString& col) {
            for (int c = 0; c < ds->columns.size(); ++c)
                if (ds->columns[c].compare(col, Qt::CaseInsensitive) == 0) return c;
            return -1;
        };
        auto columnSum = [ds](int c) {
            double sum = 0;
            for (const QStringList& r : ds->rows)
                if (c < r.size()) sum += r[c].trimmed().toDouble();
            return sum;
        };
        auto numericColumn = [ds](int c) {
            bool any = false;
            for (const QStringList& r : ds->rows) {
                const QString v = c < r.size() ? r[c] : QString();
                if (v.trimmed().isEmpty()) continue;
                if (!IsNumeric(v)) return false;
                any = true;
            }
            return any;
        };
        auto cell = [&](int c, const QString& html) -> QString {
            return (numericColumn(c) ? QStringLiteral("<td align=\"right\">")
                                     : QStringLiteral("<td>")) +
                   html + QStringLiteral("</td>");
        };
        if (part == QLatin1String("#")) {
            if (inBand) value = QString::number(row + 1);
        } else if (part.compare(QLatin1String("cells"), Qt::CaseInsensitive) == 0) {
            if (inBand) {
                const QStringList& r = ds->rows[row];
                for (int c = 0; c < ds->columns.size(); ++c)
                    value += cell(c, Escape(c < r.size() ? r[c] : QString()));
            }
        } else if (part.compare(QLatin1String("heads"), Qt::CaseInsensitive) == 0) {
            for (int c = 0; c < ds->columns.size(); ++c) {
                const QString caption = c < ds->captions.size() && !ds->captions[c].isEmpty()
                                            ? ds->captions[c]
                                            : ds->columns[c];
                value += QStringLiteral("<th>") + Escape(caption) + QStringLiteral("</th>");
            }
        } else if (part.compare(QLatin1String("totals"), Qt::CaseInsensitive) == 0) {
            for (int c = 0; c < ds->columns.size(); ++c) {
                bool summed = false;
                for (const QString& s : ds->sumColumns)
                    if (s.compare(ds->columns[c], Qt::CaseInsensitive) == 0) summed = true;
                if (summed)
                    value += QStringLiteral("<td align=\"right\">") + SumText(columnSum(c)) +
                             QStringLiteral("</td>");
                else if (c == 0)
                    value += QStringLiteral("<td>合计</td>");
                else
                    value += QStringLiteral("<td></td>");
            }
        } else if (part.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0) {
            value = QString::number(ds->rows.size());
        } else if (part.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) {
            const int c = columnIndex(part.mid(4).trimmed());
            if (c >= 0) value = SumText(columnSum(c));
        } else if (inBand) {
            const int c = columnIndex(part);
            if (c >= 0 && c < ds->rows[row].size()) value = Escape(ds->rows[row][c]);
        }
    } else {
        bool set = false;
        for (const auto& v : m_variables) {
            if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
                value = Escape(v.second);
                set = true;
            }
        }
        if (!set) {
            const QDateTime now = QDateTime::currentDateTime();
            if (name.compare(QLatin1String("printDate"), Qt::CaseInsensitive) == 0)
                value = now.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name.compare(QLatin1String("printTime"), Qt::CaseInsensitive) == 0)
                value = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
    }
    if (value.isEmpty() && bar >= 0) value = fallback;
    return value;
}

int Report::print(QPrinter* printer, int copies) const {
    if (!printer || copies < 1) return 0;
    printer->setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer)) return 0;

    // Lay the document out on the printer's page, leaving a strip for the page number.
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(printer);
    QFont font = doc.defaultFont();
    font.setPointSizeF(10);
    // Simplified Chinese glyphs, whatever the system's font fallback would choose.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    doc.setDefaultFont(font);
    doc.setHtml(html());
    const qreal dpi = printer->logicalDpiY();
    const QRectF page(0, 0, printer->width(), printer->height());
    const qreal footer = dpi * 0.35;
    const QSizeF body(page.width(), page.height() - footer);
    doc.setPageSize(body);
    const int pages = doc.pageCount();

    QFont footerFont = font;
    footerFont.setPointSizeF(8);
    int printed = 0;
    // Each copy is a full set of pages in the one job, so N copies need no printer support.
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = 0; p < pages; ++p) {
            if (printed > 0 && !printer->newPage()) return printed;
            painter.save();
            painter.translate(0, -p * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, p * body.height(), body.width(), body.height());
            painter.setClipRect(context.clip);
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            painter.save();
            painter.setFont(footerFont);
            painter.drawText(QRectF(0, body.height(), page.width(), footer), Qt::AlignCenter,
                             QStringLiteral("第 %1 页 / 共 %2 页").arg(p + 1).arg(pages));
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
    return print(&printer, 1) > 0 && QFile::exists(path);
}

int Report::preview(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("reportPreview"));
    dialog.setWindowTitle(title().isEmpty() ? QStringLiteral("打印预览") : title());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { print(target, 1); });
    return ShowModal(&dialog);
}

}  // namespace jxc
