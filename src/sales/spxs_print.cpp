#include "spxs_print.h"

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

QString SalesPrintLinesSql() {
    return QStringLiteral(
        "select a.*,a.ls_dj*a.ls_dzl as sj,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_lsxssp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

QString PendingSalesPrintLinesSql() {
    return QStringLiteral(
        "select a.id,a.g_sn,a.a_name,a.gl_djh,a.sh_dj as ls_dj,a.sh_sl as ls_sl,"
        "a.sh_zje as ls_zje,a.sh_dzl as ls_dzl,a.sh_zhje as ls_zhje,a.sh_dj*a.sh_dzl as sj,"
        "b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_shsp a,jxc_goods b "
        "where a.g_sn=b.g_sn and a.gl_djh=? order by a.id");
}

Report SalesBillReport(const SalesPrintData& data, const QString& linesSql) {
    Report report(QStringLiteral("sales_bill"));
    report.setVariable(QStringLiteral("title"), Quoted(QStringLiteral("商品销售单")));
    report.setVariable(QStringLiteral("comName"), Quoted(companyName));
    report.setVariable(QStringLiteral("comTele"), Quoted(companyTele));
    report.setVariable(QStringLiteral("comAddress"), Quoted(companyAddress));
    report.setVariable(QStringLiteral("billNo"), Quoted(data.billNo));
    report.setVariable(QStringLiteral("khName"), Quoted(data.khName.trimmed()));

    QString lxr, tele, address;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?"),
            {data.khSn});
        if (q.next()) {
            lxr = ValueText(q.value(0));
            tele = ValueText(q.value(1));
            address = ValueText(q.value(2));
        }
        q.finish();
    }
    report.setVariable(QStringLiteral("khLxr"), Quoted(lxr));
    report.setVariable(QStringLiteral("khTele"), Quoted(tele));
    report.setVariable(QStringLiteral("khAddress"), Quoted(address));
    report.setVariable(QStringLiteral("ckName"), Quoted(data.ckName));
    report.setVariable(QStringLiteral("jhDate"), Quoted(data.date));
    report.setVariable(QStringLiteral("Note"), Quoted(data.note));
    report.setVariable(QStringLiteral("uName"), Quoted(data.userName));
    report.setVariable(QStringLiteral("ysje"),
                       Quoted(QString::number(RoundMoney(data.receivable), 'f', 2)));
    report.setVariable(QStringLiteral("ssje"),
                       Quoted(QString::number(RoundMoney(data.received), 'f', 2)));
    report.setVariable(QStringLiteral("yf"), Quoted(AmountToCapitals(data.receivable)));
    report.setVariable(QStringLiteral("sf"), Quoted(AmountToCapitals(data.received)));

    // The lines, read through Q_GoodsPrin like every bill print.
    QSqlQueryModel* model =
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsPrin"), linesSql, {data.billNo});
    FetchAll(model);
    const QSqlRecord record = model->record();
    const QStringList fields = {
        QStringLiteral("g_name"),  QStringLiteral("g_sn"),       QStringLiteral("dw_name"),
        QStringLiteral("gg_name"), QStringLiteral("color_name"), QStringLiteral("ls_dj"),
        QStringLiteral("sj"),      QStringLiteral("ls_dzl"),     QStringLiteral("ls_sl"),
        QStringLiteral("ls_zje"),  QStringLiteral("a_name")};
    ReportDataset lines;
    lines.columns = fields;
    lines.captions = {
        QStringLiteral("商品名称"), QStringLiteral("商品编号"), QStringLiteral("单位"),
        QStringLiteral("规格型号"), QStringLiteral("颜色"),     QStringLiteral("单价"),
        QStringLiteral("折后价"),   QStringLiteral("折扣"),     QStringLiteral("数量"),
        QStringLiteral("金额"),     QStringLiteral("操作员")};
    lines.sumColumns = {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")};
    QStringList operators;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QSqlRecord row = model->record(r);
        QStringList values;
        for (const QString& f : fields) {
            const QVariant v = record.indexOf(f) >= 0 ? row.value(f) : QVariant();
            if (f == QLatin1String("ls_zje"))
                values << AmountText(v);
            else if (f == QLatin1String("ls_dj") || f == QLatin1String("ls_sl") ||
                     f == QLatin1String("sj") || f == QLatin1String("ls_dzl"))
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

Report PendingSalesListReport(const QAbstractItemModel* model) {
    Report report(QStringLiteral("sales_pending"));
    report.setVariable(QStringLiteral("title"), Quoted(QStringLiteral("销售审核单据清单")));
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
        {QStringLiteral("kh_name"), QStringLiteral("客户名称"), false},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), false},
        {QStringLiteral("sh_yfje"), QStringLiteral("应收金额"), true},
        {QStringLiteral("sh_sfje"), QStringLiteral("实收金额"), true},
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
