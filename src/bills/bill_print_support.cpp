/*
 * Builds printable Report objects as text variables and datasets. For one bill, BillPrintLayoutFor
 * names the columns and variables, PendingPrintHeader converts a pending header into the
 * BillHeader form, and BuildBillReport queries the partner's contact data and then the bill's
 * lines. For a list, BuildPendingBillsListReport supplies the column table and
 * BuildPendingListReport reads the rows straight from the model it is given. Company texts come
 * from globals, and the lines run through the shared F_DataModule under one fixed query name.
 */
#include "bill_print_support.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include "capitals.h"
#include "datamodule.h"
#include "globals.h"
#include "model_rows.h"
#include "partner_kind.h"

namespace jxc {

namespace {

// Field names of a model: a SQL model's record below any proxies that keep its columns,
// otherwise the header texts.
QStringList FieldNames(const QAbstractItemModel* model) {
    // The walk goes down only while a proxy has as many columns as the model asked about, since
    // column c must mean the same column in the record. A proxy showing 8 of 10 source columns
    // ends it there; the cast to a SQL model then gives null and the header texts are used.
    const QAbstractItemModel* source = model;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source)) {
        if (!proxy->sourceModel() || proxy->sourceModel()->columnCount() != model->columnCount())
            break;
        source = proxy->sourceModel();
    }
    const auto* sql = qobject_cast<const QSqlQueryModel*>(source);
    QStringList names;
    for (int c = 0; c < model->columnCount(); ++c) {
        // A column beyond the SQL record falls back to its header text, so names has one entry per
        // model column and its positions are column numbers.
        if (sql && c < sql->record().count())
            names << sql->record().fieldName(c);
        else
            names << model->headerData(c, Qt::Horizontal).toString();
    }
    return names;
}

// A field name match, ignoring case, in any column wins over a caption match, which must be exact.
// The result is -1 when neither is found, and the caller has to test for that before using it as a
// column.
int ColumnOf(const QStringList& fields, const QAbstractItemModel* model, const QString& field,
             const QString& caption) {
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c].compare(field, Qt::CaseInsensitive) == 0) return c;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

}  // namespace

BillPrintLayout BillPrintLayoutFor(const PendingBillKind& kind, const QString& reportName,
                                   const QString& title, const QString& linePrefix, bool discount) {
    const PartnerKind& p = *kind.partner;
    const auto line = [&](const char* suffix) -> QString {
        return linePrefix + QLatin1String(suffix);
    };
    BillPrintLayout layout;
    layout.reportName = reportName;
    layout.title = title;
    layout.partnerVar = p.prefix;
    // BuildBillReport reads these three columns by position 0, 1 and 2, so their order is fixed.
    // The placeholder takes the partner code.
    layout.partnerSql = QStringLiteral("select ") % p.col("lxr") % QLatin1Char(',') %
                        p.col("tele") % QLatin1Char(',') % p.col("address") %
                        QStringLiteral(" from ") % p.table % QStringLiteral(" where ") %
                        p.codeColumn() % QStringLiteral("=?");
    layout.dueVar = kind.dueVar;
    layout.settledVar = kind.settledVar;
    layout.fields = QStringList{QStringLiteral("g_name"),     QStringLiteral("g_sn"),
                                QStringLiteral("dw_name"),    QStringLiteral("gg_name"),
                                QStringLiteral("color_name"), line("_dj")};
    layout.captions =
        QStringList{QStringLiteral("商品名称"), QStringLiteral("商品编号"), QStringLiteral("单位"),
                    QStringLiteral("规格型号"), QStringLiteral("颜色"),     QStringLiteral("单价")};
    layout.priceFields = QStringList{line("_dj")};
    layout.decimalFields = QStringList{line("_sl")};
    if (discount) {
        layout.fields << QStringLiteral("sj") << line("_dzl");
        layout.captions << QStringLiteral("折后价") << QStringLiteral("折扣");
        layout.priceFields << QStringLiteral("sj");
        layout.decimalFields << line("_dzl");
    }
    // a_name has to stay the last field: BuildBillReport takes the last cell of each row as the
    // operator. That is why the discount columns are added before this step.
    layout.fields << line("_sl") << line("_zje") << QStringLiteral("a_name");
    layout.captions << QStringLiteral("数量") << QStringLiteral("金额") << QStringLiteral("操作员");
    layout.sumColumns = QStringList{line("_sl"), line("_zje")};
    layout.amountField = line("_zje");
    return layout;
}

// Only names change on the way: warehouse becomes ckName, handler userName and settled paid. ckSn
// and userSn keep their defaults, which does no harm here because BuildBillReport does not read
// them.
BillHeader PendingPrintHeader(const PendingBillHeader& header) {
    BillHeader h;
    h.billNo = header.billNo;
    h.partnerSn = header.partnerSn;
    h.partnerName = header.partnerName;
    h.ckName = header.warehouse;
    h.date = header.date;
    h.note = header.note;
    h.userName = header.handler;
    h.due = header.due;
    h.paid = header.settled;
    return h;
}

// The layout decides the variable names, so a partnerVar of "ghs" gives ghsName, ghsLxr, ghsTele
// and ghsAddress. A bill without lines still yields the "lines" dataset with its columns, and an
// empty aName.
Report BuildBillReport(const BillPrintLayout& layout, const BillHeader& bill,
                       const QString& linesSql) {
    Report report(layout.reportName);
    report.setVariable(QStringLiteral("title"), ReportText(layout.title));
    report.setVariable(QStringLiteral("comName"), ReportText(companyName));
    report.setVariable(QStringLiteral("comTele"), ReportText(companyTele));
    report.setVariable(QStringLiteral("comAddress"), ReportText(companyAddress));
    report.setVariable(QStringLiteral("billNo"), ReportText(bill.billNo));
    report.setVariable(layout.partnerVar + QStringLiteral("Name"),
                       ReportText(bill.partnerName.trimmed()));

    // Declared outside the block so that a partner code without a row leaves three empty texts,
    // and the variables below are set either way.
    QString lxr, tele, address;
    {
        QSqlQuery& q = OpenSelect(layout.partnerSql, {bill.partnerSn});
        if (q.next()) {
            lxr = ValueText(q.value(0));
            tele = ValueText(q.value(1));
            address = ValueText(q.value(2));
        }
        q.finish();
    }
    report.setVariable(layout.partnerVar + QStringLiteral("Lxr"), ReportText(lxr));
    report.setVariable(layout.partnerVar + QStringLiteral("Tele"), ReportText(tele));
    report.setVariable(layout.partnerVar + QStringLiteral("Address"), ReportText(address));
    report.setVariable(QStringLiteral("ckName"), ReportText(bill.ckName));
    report.setVariable(QStringLiteral("jhDate"), ReportText(bill.date));
    report.setVariable(QStringLiteral("Note"), ReportText(bill.note));
    report.setVariable(QStringLiteral("uName"), ReportText(bill.userName));
    report.setMoneyVariable(layout.dueVar, bill.due);
    report.setMoneyVariable(layout.settledVar, bill.paid);
    // The amounts in capitals use the fixed names yf and sf, while the figures above go under the
    // names the layout chose.
    report.setVariable(QStringLiteral("yf"), ReportText(AmountToCapitals(bill.due)));
    report.setVariable(QStringLiteral("sf"), ReportText(AmountToCapitals(bill.paid)));

    // The lines, read through Q_GoodsPrin like every bill print.
    QSqlQueryModel* model =
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrin"), linesSql, {bill.billNo});
    // QSqlQueryModel may load a large result in batches, and rowCount() counts only the rows
    // loaded so far. Without this the loop below could stop short.
    FetchAllRows(model);
    const QSqlRecord record = model->record();
    ReportDataset lines;
    lines.columns = layout.fields;
    lines.captions = layout.captions;
    lines.sumColumns = layout.sumColumns;
    // Prices and amounts go in as stored and print with two decimals; the summed
    // quantities print in the quantity form, their total too.
    lines.moneyColumns = layout.priceFields;
    lines.moneyColumns << layout.amountField;
    // With "jh" the sums are jh_sl and jh_zje; jh_zje is already a money column, so only jh_sl
    // becomes a quantity column.
    for (const QString& f : layout.sumColumns)
        if (!lines.moneyColumns.contains(f)) lines.quantityColumns << f;
    QStringList operators;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QSqlRecord row = model->record(r);
        QStringList cells;
        for (const QString& f : layout.fields) {
            // A field the statement does not select gives an invalid value instead of a lookup by
            // a missing name. In a numeric column that value, like a null, converts to 0.
            const QVariant v = record.indexOf(f) >= 0 ? row.value(f) : QVariant();
            if (lines.moneyColumns.contains(f) || layout.decimalFields.contains(f))
                cells << MoneyText(v.toDouble());
            else
                cells << ValueText(v);
        }
        // Each operator is listed once, in order of first appearance: lines by A, B, A give "A、B".
        // This needs layout.fields to be non-empty, with the operator last.
        const QString op = cells.last();
        if (!op.isEmpty() && !operators.contains(op)) operators << op;
        lines.rows << cells;
    }
    report.addDataset(QStringLiteral("lines"), lines);
    report.setVariable(QStringLiteral("aName"), ReportText(operators.join(QStringLiteral("、"))));
    return report;
}

// Rows are read through the model passed in, so the sorting and filtering of a proxy carry over to
// the print. A null model gives a report with the columns but no rows.
Report BuildPendingListReport(const QString& reportName, const QString& title,
                              const QList<PendingPrintColumn>& columns,
                              const QAbstractItemModel* model) {
    Report report(reportName);
    report.setVariable(QStringLiteral("title"), ReportText(title));
    report.setVariable(QStringLiteral("comName"), ReportText(companyName));
    report.setLandscape(true);

    ReportDataset rows;
    for (const PendingPrintColumn& c : columns) {
        rows.columns << c.field;
        rows.captions << c.caption;
        if (c.money) {
            rows.sumColumns << c.field;
            rows.moneyColumns << c.field;
        }
    }
    if (model) {
        FetchAllRows(model);
        const QStringList fields = FieldNames(model);
        // Columns are looked up once, before the rows; index runs parallel to columns and holds -1
        // for one the model lacks.
        QList<int> index;
        for (const PendingPrintColumn& c : columns)
            index << ColumnOf(fields, model, c.field, c.caption);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i) {
                const int c = index[i];
                // The edit role is read so that an amount arrives as its value, not as the text a
                // grid displays.
                const QVariant v = c >= 0 ? model->index(r, c).data(Qt::EditRole) : QVariant();
                // A money column missing from the model is not turned into a zero amount, whereas
                // a null in an existing one converts to 0.
                cells << (columns[i].money && c >= 0 ? MoneyText(v.toDouble()) : ValueText(v));
            }
            rows.rows << cells;
        }
    }
    report.addDataset(QStringLiteral("rows"), rows);
    return report;
}

// The field names are the same for both kinds of bill; the partner's name column and three
// captions come from kind. The captions also serve as the second way to find a column, so they
// should equal the grid's header texts.
Report BuildPendingBillsListReport(const QString& reportName, const QString& title,
                                   const PendingBillKind& kind, const QAbstractItemModel* model) {
    return BuildPendingListReport(
        reportName, title,
        {
            {QStringLiteral("gl_djh"), QStringLiteral("单据号"), false},
            {QStringLiteral("sh_rq"), QStringLiteral("开单日期"), false},
            {kind.partner->nameColumn(), kind.partnerColumn, false},
            {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), false},
            {QStringLiteral("sh_yfje"), kind.dueCaption, true},
            {QStringLiteral("sh_sfje"), kind.settledCaption, true},
            {QStringLiteral("u_name"), QStringLiteral("经办人"), false},
            {QStringLiteral("a_name"), QStringLiteral("操作员"), false},
            {QStringLiteral("status"), QStringLiteral("状态"), false},
            {QStringLiteral("gl_djh2"), QStringLiteral("原始单号"), false},
        },
        model);
}

}  // namespace jxc
