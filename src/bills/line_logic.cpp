#include "line_logic.h"

#include <QSqlQuery>

#include "globals.h"

namespace jxc {

namespace {

// A number typed into a box: the currency sign and separators left out.
bool readNumber(const QString& text, double* value) {
    QString t = text.trimmed();
    t.remove(QStringLiteral("￥")).remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok) *value = RoundMoney(v);
    return ok;
}

}  // namespace

QString ScratchListSql() {
    return QStringLiteral(
        "select b.g_name,b.dw_name,a.*,a.ts_dj*a.ts_dzl as g_sj from jxc_tempspxf a,"
        "jxc_goods b where a.ts_dzl>0 and a.g_sn=b.g_sn order by a.id desc");
}

qint64 AddScratchLine(const QString& goodsSn, double price, double qty) {
    return AddScratchLine(goodsSn, price, 1, qty);
}

qint64 AddScratchLine(const QString& goodsSn, double price, double factor, double qty) {
    price = RoundMoney(price);
    factor = RoundMoney(factor);
    qty = RoundMoney(qty);
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                             "values (?,?,?,?,?,?)"),
              {goodsSn, price, qty, RoundMoney(price * factor * qty), factor, curAdminName});
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

void UpdateScratchLine(qint64 id, double price, double qty) {
    price = RoundMoney(price);
    qty = RoundMoney(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=? where id=?"),
            {price, qty, RoundMoney(price * qty), id});
}

void UpdateScratchLine(qint64 id, double price, double factor, double qty) {
    price = RoundMoney(price);
    factor = RoundMoney(factor);
    qty = RoundMoney(qty);
    ExecSql(QStringLiteral("update jxc_tempspxf set ts_dj=?,ts_sl=?,ts_zje=?,ts_dzl=? where id=?"),
            {price, qty, RoundMoney(price * factor * qty), factor, id});
}

void DeleteScratchLine(qint64 id) {
    ExecSql(QStringLiteral("delete from jxc_tempspxf where id=?"), {id});
}

int ScratchLineCount() {
    return GetFirstValue(QStringLiteral("select count(*) from jxc_tempspxf")).toInt();
}

EditedLine ReadScratchLine(qint64 id) {
    EditedLine line;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select g_sn,ts_dj,ts_dzl,ts_sl from jxc_tempspxf where id=?"), {id});
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.price = q.value(1).toDouble();
        line.factor = q.value(2).isNull() ? 1.0 : q.value(2).toDouble();
        line.qty = q.value(3).toDouble();
    }
    q.finish();
    return line;
}

QString CheckLineQuantity(const QString& text, double* qty) {
    if (text.trimmed().isEmpty()) return QStringLiteral("请输入数量！");
    double v = 0;
    if (!readNumber(text, &v)) return QStringLiteral("数量必须是数字！");
    if (v == 0) return QStringLiteral("数量不能为0！");
    if (v < 0) return QStringLiteral("数量不能为负数！");
    *qty = v;
    return {};
}

QString CheckLinePrice(const QString& text, double* price) {
    if (text.trimmed().isEmpty()) return QStringLiteral("请输入单价！");
    double v = 0;
    if (!readNumber(text, &v)) return QStringLiteral("单价必须是数字！");
    *price = v;
    return {};
}

QString CheckDiscountFactor(const QString& text, double* factor) {
    // Only a plain number: no currency sign or separators in a factor.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || RoundMoney(v) <= 0) return kBadFactor;
    *factor = RoundMoney(v);
    return {};
}

LineGoods ReadLineGoods(const QString& goodsSn) {
    LineGoods g;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,g_name,gg_name,dw_name,color_name,"
                                             "g_sccs,g_bz,g_kc,g_scjj from jxc_goods where "
                                             "g_sn=?"),
                              {goodsSn});
    if (q.next()) {
        g.found = true;
        g.sn = ValueText(q.value(0));
        g.name = ValueText(q.value(1));
        g.model = ValueText(q.value(2));
        g.unit = ValueText(q.value(3));
        g.colour = ValueText(q.value(4));
        g.maker = ValueText(q.value(5));
        g.note = ValueText(q.value(6));
        g.stock = q.value(7).toDouble();
        g.lastPrice = q.value(8).toDouble();
    }
    q.finish();
    return g;
}

}  // namespace jxc
