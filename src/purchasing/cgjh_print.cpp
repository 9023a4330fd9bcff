#include "cgjh_print.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include "capitals.h"
#include "datamodule.h"
#include "globals.h"

namespace jxc {

namespace {

QString Quoted(const QString& value) {
    return QStringLiteral("'") + value + QStringLiteral("'");
}

// Field names of a model: a SQL model's record below any proxies that keep its columns,
// otherwise the header texts.
QStringList FieldNames(const QAbstractItemModel* model) {
    const QAbstractItemModel* source = model;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(source)) {
        if (!proxy->sourceModel() || proxy->sourceModel()->columnCount() != model->columnCount())
            break;
        source = proxy->sourceModel();
    }
    const auto* sql = qobject_cast<const QSqlQueryModel*>(source);
    QStringList names;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (sql && c < sql->record().count())
            names << sql->record().fieldName(c);
        else
            names << model->headerData(c, Qt::Horizontal).toString();
    }
    return names;
}

void FetchAll(const QAbstractItemModel* model) {
    auto* fetchable = const_cast<QAbstractItemModel*>(model);
    while (fetchable->canFetchMore({})) {
        const int before = fetchable->rowCount();
        fetchable->fetchMore({});
        if (fetchable->rowCount() == before) break;
    }
}

int ColumnOf(const QStringList& fields, const QAbstractItemModel* model, const QString& field,
             const QString& caption) {
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c].compare(field, Qt::CaseInsensitive) == 0) return c;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
}

QString AmountText(const QVariant& value) {
    return QString::number(RoundMoney(value.toDouble()), 'f', 2);
}

}  // namespace

QString ReceiptPrintLinesSql() {
    return QStringLiteral(
        "select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_jhsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.j_sn=? order by a.id");
}

QString PendingPrintLinesSql() {
    return QStringLiteral(
        "select a.g_sn,a.a_name,a.gl_djh as j_sn,a.sh_dj as jh_dj,a.sh_sl as jh_sl,"
        "a.sh_zje as jh_zje,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,"
        "jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

Report PurchaseBillReport(const PurchasePrintData& data, const QString& linesSql) {
    Report report(QStringLiteral("purchase_bill"));
    report.setVariable(QStringLiteral("title"), Quoted(QStringLiteral("采购进货单")));
    report.setVariable(QStringLiteral("comName"), Quoted(companyName));
    report.setVariable(QStringLiteral("comTele"), Quoted(companyTele));
    report.setVariable(QStringLiteral("comAddress"), Quoted(companyAddress));
    report.setVariable(QStringLiteral("billNo"), Quoted(data.billNo));
    report.setVariable(QStringLiteral("ghsName"), Quoted(data.ghsName.trimmed()));

    QString lxr, tele, address;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select ghs_lxr,ghs_tele,ghs_address from jxc_ghsxx where ghs_sn=?"),
            {data.ghsSn});
        if (q.next()) {
            lxr = ValueText(q.value(0));
            tele = ValueText(q.value(1));
            address = ValueText(q.value(2));
        }
        q.finish();
    }
    report.setVariable(QStringLiteral("ghsLxr"), Quoted(lxr));
    report.setVariable(QStringLiteral("ghsTele"), Quoted(tele));
    report.setVariable(QStringLiteral("ghsAddress"), Quoted(address));
    report.setVariable(QStringLiteral("ckName"), Quoted(data.ckName));
    report.setVariable(QStringLiteral("jhDate"), Quoted(data.date));
    report.setVariable(QStringLiteral("Note"), Quoted(data.note));
    report.setVariable(QStringLiteral("uName"), Quoted(data.userName));
    report.setVariable(QStringLiteral("yfje"),
                       Quoted(QString::number(RoundMoney(data.payable), 'f', 2)));
    report.setVariable(QStringLiteral("sfje"),
                       Quoted(QString::number(RoundMoney(data.paid), 'f', 2)));
    report.setVariable(QStringLiteral("yf"), Quoted(AmountToCapitals(data.payable)));
    report.setVariable(QStringLiteral("sf"), Quoted(AmountToCapitals(data.paid)));

    // The lines, read through Q_GoodsPrin like every bill print.
    QSqlQueryModel* model =
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrin"), linesSql, {data.billNo});
    FetchAll(model);
    const QSqlRecord record = model->record();
    const QStringList fields = {
        QStringLiteral("g_name"),  QStringLiteral("g_sn"),       QStringLiteral("dw_name"),
        QStringLiteral("gg_name"), QStringLiteral("color_name"), QStringLiteral("jh_dj"),
        QStringLiteral("jh_sl"),   QStringLiteral("jh_zje"),     QStringLiteral("a_name")};
    ReportDataset lines;
    lines.columns = fields;
    lines.captions = {
        QStringLiteral("商品名称"), QStringLiteral("商品编号"), QStringLiteral("单位"),
        QStringLiteral("规格型号"), QStringLiteral("颜色"),     QStringLiteral("单价"),
        QStringLiteral("数量"),     QStringLiteral("金额"),     QStringLiteral("操作员")};
    lines.sumColumns = {QStringLiteral("jh_sl"), QStringLiteral("jh_zje")};
    QStringList operators;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QSqlRecord row = model->record(r);
        QStringList values;
        for (const QString& f : fields) {
            const QVariant v = record.indexOf(f) >= 0 ? row.value(f) : QVariant();
            if (f == QLatin1String("jh_zje"))
                values << AmountText(v);
            else if (f == QLatin1String("jh_dj") || f == QLatin1String("jh_sl"))
                values << MoneyText(v.toDouble());
            else
                values << ValueText(v);
        }
        const QString op = values.last();
        if (!op.isEmpty() && !operators.contains(op)) operators << op;
        lines.rows << values;
    }
    report.addDataset(QStringLiteral("lines"), lines);
    report.setVariable(QStringLiteral("aName"), Quoted(operators.join(QStringLiteral("、"))));
    return report;
}

Report PendingListReport(const QAbstractItemModel* model) {
    Report report(QStringLiteral("purchase_pending"));
    report.setVariable(QStringLiteral("title"), Quoted(QStringLiteral("待审核采购单(订单)")));
    report.setVariable(QStringLiteral("comName"), Quoted(companyName));
    report.setLandscape(true);

    // The printed columns, found in the model by field name or by grid caption.
    struct Column {
        QString field, caption;
        bool money;
    };
    const QList<Column> columns = {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), false},
        {QStringLiteral("sh_rq"), QStringLiteral("开单日期"), false},
        {QStringLiteral("ghs_name"), QStringLiteral("供货商"), false},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), false},
        {QStringLiteral("sh_yfje"), QStringLiteral("应付金额"), true},
        {QStringLiteral("sh_sfje"), QStringLiteral("实付金额"), true},
        {QStringLiteral("u_name"), QStringLiteral("经办人"), false},
        {QStringLiteral("a_name"), QStringLiteral("操作员"), false},
        {QStringLiteral("status"), QStringLiteral("状态"), false},
        {QStringLiteral("gl_djh2"), QStringLiteral("原始单号"), false},
    };
    ReportDataset rows;
    for (const Column& c : columns) {
        rows.columns << c.field;
        rows.captions << c.caption;
        if (c.money) rows.sumColumns << c.field;
    }
    if (model) {
        FetchAll(model);
        const QStringList fields = FieldNames(model);
        QList<int> index;
        for (const Column& c : columns) index << ColumnOf(fields, model, c.field, c.caption);
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i) {
                const int c = index[i];
                const QVariant v = c >= 0 ? model->index(r, c).data(Qt::EditRole) : QVariant();
                values << (columns[i].money && c >= 0 ? AmountText(v) : ValueText(v));
            }
            rows.rows << values;
        }
    }
    report.addDataset(QStringLiteral("rows"), rows);
    return report;
}

}  // namespace jxc
