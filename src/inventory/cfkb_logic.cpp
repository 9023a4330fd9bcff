#include "cfkb_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "globals.h"
#include "line_logic.h"
#include "lookups.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"
#include "user2_logic.h"

namespace jxc {

namespace {

bool IsSplit(CfkbKind kind) {
    return kind == CfkbKind::Split;
}

// "拆分" / "捆绑": the word of the kind's messages.
QString Word(CfkbKind kind) {
    return IsSplit(kind) ? QStringLiteral("拆分") : QStringLiteral("捆绑");
}

QString QtyRefusal(CfkbKind kind) {
    return Word(kind) + QStringLiteral("数量必须大于0！");
}

QString MissingItemRefusal(CfkbKind kind) {
    return IsSplit(kind) ? QStringLiteral("被拆分商品不存在，请选择拆分商品！")
                         : QStringLiteral("捆绑商品不存在，请选择拆分商品！");
}

const QString kSplitAboveStock = QStringLiteral("拆分数量不允许大于库存数量！");
const QString kNoComponentRow = QStringLiteral("该仓库没有此商品，请选择商品！");
const QString kComponentShort = QStringLiteral("库存不足，请重新输入捆绑数量！");

// The header columns of a kind: the cost, quantity and note beside the shared ones.
struct HeaderColumns {
    QString cost, qty, note;
};
HeaderColumns Header(CfkbKind kind) {
    if (IsSplit(kind))
        return {QStringLiteral("cf_cbj"), QStringLiteral("cf_sl"), QStringLiteral("cf_note")};
    return {QStringLiteral("kb_cbj"), QStringLiteral("kb_sl"), QStringLiteral("kb_note")};
}

// Whole, above 0 and within the bounds: what a writer takes as a line.
void RequireLine(CfkbKind kind, double qty, double cost) {
    if (!std::isfinite(qty) || qty <= 0 || qty != std::floor(qty)) throw DbError(QtyRefusal(kind));
    if (!std::isfinite(cost) || cost < 0)
        throw DbError(Word(kind) + QStringLiteral("成本不能为负数！"));
    RequireLineValues(cost, 1, qty);
}

struct StoredLine {
    QString goodsSn, ckSn;
    double qty = 0, cost = 0, amount = 0;
};

QList<StoredLine> ReadLines(CfkbKind kind, const QString& billNo) {
    const StockBillKind& k = CfkbBillKind(kind);
    QList<StoredLine> lines;
    QSqlQuery& q = OpenSelect(QStringLiteral("select g_sn,ck_sn,") + k.qtyColumn +
                                  QLatin1Char(',') + k.priceColumn + QLatin1Char(',') +
                                  k.amountColumn + QStringLiteral(" from ") + k.lineTable +
                                  QStringLiteral(" where gl_djh=? order by id"),
                              {billNo});
    while (q.next())
        lines.append({ValueText(q.value(0)), ValueText(q.value(1)), q.value(2).toDouble(),
                      q.value(3).toDouble(), q.value(4).toDouble()});
    q.finish();
    return lines;
}

// The single item checked against the warehouse as step 1 checks it.
QString SingleItemRefusal(CfkbKind kind, const CfkbItem& item, double qty) {
    if (!item.found) return MissingItemRefusal(kind);
    if (!(qty > 0) || qty != std::floor(qty)) return QtyRefusal(kind);
    const QString range = CheckNumber(qty, LineQuantityField());
    if (!range.isEmpty()) return range;
    if (IsSplit(kind)) {
        if (qty > item.stock) return kSplitAboveStock;
        const double total =
            GetFirstValue(QStringLiteral("select coalesce(g_kc,0) from jxc_goods where g_sn=? "
                                         "order by id limit 1"),
                          {item.goodsSn})
                .toDouble();
        if (qty > total) return kSplitAboveStock;
    }
    return CheckLineAmount(item.cost, 1, qty);
}

}  // namespace

const StockBillKind& SplitBillKind() {
    static const StockBillKind k{QStringLiteral("jxc_cfd"),  QStringLiteral("cf_cfrq"),
                                 QStringLiteral("jxc_cfsp"), QStringLiteral("CF"),
                                 QStringLiteral("cf_sl"),    QStringLiteral("cf_dj"),
                                 QStringLiteral("cf_zje"),   {}};
    return k;
}

const StockBillKind& BundleBillKind() {
    static const StockBillKind k{QStringLiteral("jxc_kbd"),  QStringLiteral("kb_kbrq"),
                                 QStringLiteral("jxc_kbsp"), QStringLiteral("KB"),
                                 QStringLiteral("kb_sl"),    QStringLiteral("kb_dj"),
                                 QStringLiteral("kb_zje"),   {}};
    return k;
}

const StockBillKind& CfkbBillKind(CfkbKind kind) {
    return IsSplit(kind) ? SplitBillKind() : BundleBillKind();
}

QString CfkbWarehouseSn(const QString& ckSn) {
    const QString known = ckSn.isEmpty()
                              ? QString()
                              : GetFirstValue(QStringLiteral("select ck_sn from jxc_ckxx where "
                                                             "ck_sn=? limit 1"),
                                              {ckSn});
    return known.isEmpty() ? GetDefaultCkSn() : known;
}

QString CfkbHandlerWhere() {
    // The stock handlers, as the other stock bills list them.
    return HandlerWhereFor(QStringLiteral("kcdb"));
}

QString SplitSourceGoodsSql(const QString& ckSn, Params* params) {
    *params << ckSn;
    return QStringLiteral(
        "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,b.kc_sl,b.kc_cbj,a.g_jj "
        "from jxc_goods a join jxc_kcsp b on b.g_sn=a.g_sn where b.ck_sn=? and "
        "a.g_sn<>'00000000' and coalesce(a.g_jy,0)=0 order by a.g_sn");
}

QString CfkbGoodsSql(const QString& excludedSn, Params* params, const QString& stockCkSn) {
    QString stock = QStringLiteral("a.g_kc");
    if (!stockCkSn.isEmpty()) {
        stock = QStringLiteral(
            "coalesce((select k.kc_sl from jxc_kcsp k where k.g_sn=a.g_sn and k.ck_sn=? "
            "order by k.id limit 1),0)");
        *params << stockCkSn;
    }
    QString sql =
        QStringLiteral("select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,") + stock +
        QStringLiteral(
            " as kc_sl,null as kc_cbj,a.g_jj from jxc_goods a where a.g_sn<>'00000000' "
            "and coalesce(a.g_jy,0)=0");
    if (!excludedSn.isEmpty()) {
        sql += QStringLiteral(" and a.g_sn<>?");
        *params << excludedSn;
    }
    return sql + QStringLiteral(" order by a.g_sn");
}

CfkbItem ReadCfkbItem(CfkbKind kind, const QString& ckSn, const QString& goodsSn) {
    CfkbItem item;
    item.goodsSn = goodsSn;
    bool goods = false;
    {
        QSqlQuery& q = OpenSelect(
            QStringLiteral("select g_name,dw_name,gg_name,color_name from jxc_goods where g_sn=? "
                           "and g_sn<>'00000000' and coalesce(g_jy,0)=0 order by id limit 1"),
            {goodsSn});
        if (q.next()) {
            goods = true;
            item.name = ValueText(q.value(0));
            item.unit = ValueText(q.value(1));
            item.model = ValueText(q.value(2));
            item.color = ValueText(q.value(3));
        }
        q.finish();
    }
    bool row = false;
    {
        QSqlQuery& q = OpenSelect(QStringLiteral("select coalesce(kc_sl,0),coalesce(kc_cbj,0) from "
                                                 "jxc_kcsp where ck_sn=? and g_sn=? order by id "
                                                 "limit 1"),
                                  {ckSn, goodsSn});
        if (q.next()) {
            row = true;
            item.stock = q.value(0).toDouble();
            item.cost = q.value(1).toDouble();
        }
        q.finish();
    }
    item.found = goods && row;
    if (!IsSplit(kind)) item.stock = GetStockQty(ckSn, goodsSn).toDouble();
    return item;
}

CfkbStepCheck CheckCfkbStep1(CfkbKind kind, const QString& ckSn, const QString& code,
                             const QString& qtyText) {
    CfkbStepCheck r;
    if (ckSn.isEmpty()) {
        r.refusal = QStringLiteral("请添加仓库信息！");
        return r;
    }
    // The code typed may differ from the item whose fields are shown: its own stock and
    // cost in this warehouse are what the bill takes.
    r.item = ReadCfkbItem(kind, ckSn, code.trimmed());
    if (!r.item.found) {
        r.refusal = MissingItemRefusal(kind);
        return r;
    }
    r.refusal = CheckStockQuantity(qtyText, QtyRefusal(kind), &r.qty);
    if (r.refusal.isEmpty()) r.refusal = SingleItemRefusal(kind, r.item, r.qty);
    return r;
}

double CfkbValue(double qty, double cost) {
    return RoundMoney(qty * cost);
}

QString CfkbLinesSql(CfkbKind kind) {
    const StockBillKind& k = CfkbBillKind(kind);
    return QStringLiteral("select b.id,b.gl_djh,b.g_sn,g.g_name,b.") + k.qtyColumn +
           QStringLiteral(" as sl,b.") + k.priceColumn + QStringLiteral(" as dj,b.") +
           k.amountColumn +
           QStringLiteral(" as zje,g.dw_name,g.gg_name,g.color_name,b.ck_sn,c.ck_name from ") +
           k.lineTable +
           QStringLiteral(
               " b left join jxc_goods g on g.id=(select min(x.id) from jxc_goods x where "
               "x.g_sn=b.g_sn) left join jxc_ckxx c on c.id=(select min(y.id) from jxc_ckxx y "
               "where y.ck_sn=b.ck_sn) where b.gl_djh=? order by b.id");
}

void StartCfkbLines(CfkbKind kind, const QString& billNo) {
    DeleteStockBillLines(CfkbBillKind(kind), billNo);
}

QString CfkbLineRefusal(CfkbKind kind, const QString& goodsSn, const QString& ckSn,
                        const QString& qtyText, const QString& costText, double* qty,
                        double* cost) {
    if (goodsSn.isEmpty()) return QStringLiteral("请选择商品！");
    QString r = CheckStockQuantity(qtyText, QtyRefusal(kind), qty);
    if (!r.isEmpty()) return r;
    const NumberField field{Word(kind) + QStringLiteral("成本")};
    r = ParseNumber(costText, field, cost);
    if (!r.isEmpty()) return r;
    if (*cost < 0) return Word(kind) + QStringLiteral("成本不能为负数！");
    r = CheckLineAmount(*cost, 1, *qty);
    if (!r.isEmpty()) return r;
    if (ckSn.isEmpty()) return QStringLiteral("请选择仓库！");
    if (!IsSplit(kind)) {
        const QString stock = GetFirstValue(QStringLiteral("select coalesce(kc_sl,0) from jxc_kcsp "
                                                           "where ck_sn=? and g_sn=? order by id "
                                                           "limit 1"),
                                            {ckSn, goodsSn});
        if (stock.isEmpty()) return kNoComponentRow;
        if (stock.toDouble() < *qty) return kComponentShort;
    }
    return {};
}

qint64 AddCfkbLine(CfkbKind kind, const QString& billNo, const CfkbLine& line) {
    RequireLine(kind, line.qty, line.cost);
    const StockBillKind& k = CfkbBillKind(kind);
    Transaction tx;
    QSqlQuery& q = F_DataModule->QueryTmp();
    OpenQuery(q,
              QStringLiteral("insert into ") + k.lineTable + QStringLiteral(" (gl_djh,g_sn,") +
                  k.priceColumn + QLatin1Char(',') + k.qtyColumn + QLatin1Char(',') +
                  k.amountColumn + QStringLiteral(",ck_sn,a_name) values (?,?,?,?,?,?,?)"),
              {billNo, line.goodsSn, line.cost, line.qty, CfkbValue(line.qty, line.cost), line.ckSn,
               curAdminName});
    const qint64 id = q.lastInsertId().toLongLong();
    tx.commit();
    return id;
}

void UpdateCfkbLine(CfkbKind kind, qint64 lineId, const CfkbLine& line) {
    RequireLine(kind, line.qty, line.cost);
    const StockBillKind& k = CfkbBillKind(kind);
    Transaction tx;
    ExecSql(QStringLiteral("update ") + k.lineTable + QStringLiteral(" set g_sn=?,") +
                k.priceColumn + QStringLiteral("=?,") + k.qtyColumn + QStringLiteral("=?,") +
                k.amountColumn + QStringLiteral("=?,ck_sn=?,a_name=? where id=?"),
            {line.goodsSn, line.cost, line.qty, CfkbValue(line.qty, line.cost), line.ckSn,
             curAdminName, lineId});
    tx.commit();
}

CfkbLine ReadCfkbLine(CfkbKind kind, qint64 lineId) {
    const StockBillKind& k = CfkbBillKind(kind);
    CfkbLine line;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select b.g_sn,(select g.g_name from jxc_goods g where g.g_sn=b.g_sn "
                       "order by g.id limit 1),b.ck_sn,b.") +
            k.qtyColumn + QStringLiteral(",b.") + k.priceColumn + QStringLiteral(" from ") +
            k.lineTable + QStringLiteral(" b where b.id=?"),
        {lineId});
    if (q.next()) {
        line.found = true;
        line.goodsSn = ValueText(q.value(0));
        line.name = ValueText(q.value(1));
        line.ckSn = ValueText(q.value(2));
        line.qty = q.value(3).toDouble();
        line.cost = q.value(4).toDouble();
    }
    q.finish();
    return line;
}

QString CarryCfkbLines(CfkbKind kind, const QString& oldNo, const QString& date) {
    const StockBillKind& k = CfkbBillKind(kind);
    Transaction tx;
    const QString next = NextStockBillNoForDate(k, date);
    if (next != oldNo) {
        // No header holds the new number: lines under it belong to an abandoned bill.
        ExecSql(QStringLiteral("delete from ") + k.lineTable + QStringLiteral(" where gl_djh=?"),
                {next});
        ExecSql(QStringLiteral("update ") + k.lineTable +
                    QStringLiteral(" set gl_djh=? where gl_djh=?"),
                {next, oldNo});
    }
    tx.commit();
    return next;
}

void FillCfkbPreview(const CfkbEntry& e) {
    const bool split = IsSplit(e.kind);
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_cfsptmp"));
    const QString name =
        QStringLiteral("(select g.g_name from jxc_goods g where g.g_sn=? order by g.id limit 1)");
    const QString out = QStringLiteral(
                            "insert into jxc_cfsptmp (g_sn,g_name,tmp_cksl,tmp_ckje,"
                            "tmp_currkc,tmp_kc) values (?,") +
                        name + QStringLiteral(",?,?,?,?)");
    const QString in = QStringLiteral(
                           "insert into jxc_cfsptmp (g_sn,g_name,tmp_rksl,tmp_rkje,"
                           "tmp_currkc,tmp_kc) values (?,") +
                       name + QStringLiteral(",?,?,?,?)");
    const double value = CfkbValue(e.qty, e.cost);
    ExecSql(split ? out : in, {e.goodsSn, e.goodsSn, e.qty, value, e.stock,
                               RoundMoney(split ? e.stock - e.qty : e.stock + e.qty)});
    for (const StoredLine& l : ReadLines(e.kind, e.billNo)) {
        const double before = GetStockQty(l.ckSn, l.goodsSn).toDouble();
        ExecSql(split ? in : out, {l.goodsSn, l.goodsSn, l.qty, l.amount, before,
                                   RoundMoney(split ? before + l.qty : before - l.qty)});
    }
    tx.commit();
}

QString CfkbPreviewSql() {
    return QStringLiteral("select * from jxc_cfsptmp order by id");
}

QString CfkbSaveRefusal(const CfkbEntry& e) {
    if (e.userSn.isEmpty()) return QStringLiteral("请选择经办人！");
    if (e.ckSn.isEmpty()) return QStringLiteral("请选择仓库！");
    const QList<StoredLine> lines = ReadLines(e.kind, e.billNo);
    if (lines.isEmpty()) return QStringLiteral("请选择商品！");
    const QString single =
        SingleItemRefusal(e.kind, ReadCfkbItem(e.kind, e.ckSn, e.goodsSn), e.qty);
    if (!single.isEmpty()) return single;
    for (const StoredLine& l : lines)
        if (!(l.qty > 0)) return QtyRefusal(e.kind);
    if (!IsSplit(e.kind)) {
        // Two lines may take one component from one warehouse: their sum must be there.
        QSqlQuery& q = OpenSelect(
            QStringLiteral(
                "select sum(b.kb_sl),(select coalesce(k.kc_sl,0) from jxc_kcsp k where "
                "k.ck_sn=b.ck_sn and k.g_sn=b.g_sn order by k.id limit 1) from jxc_kbsp b "
                "where b.gl_djh=? group by b.g_sn,b.ck_sn order by min(b.id)"),
            {e.billNo});
        QString refusal;
        while (refusal.isEmpty() && q.next()) {
            if (q.value(1).isNull())
                refusal = kNoComponentRow;
            else if (q.value(0).toDouble() > q.value(1).toDouble())
                refusal = kComponentShort;
        }
        q.finish();
        if (!refusal.isEmpty()) return refusal;
    }
    if (StockBillSaved(CfkbBillKind(e.kind), e.billNo))
        return QStringLiteral("单号") + e.billNo + QStringLiteral("已经保存，不能再次保存！");
    return {};
}

QString CfkbLogNote(CfkbKind kind, const QString& billNo, int lines) {
    return QStringLiteral("增加") + Word(kind) + QStringLiteral("单") + billNo +
           QStringLiteral("，共") + QString::number(lines) + QStringLiteral("种商品");
}

QString CfkbDifferenceNote(CfkbKind kind, const QString& billNo) {
    return Word(kind) + QStringLiteral("单") + billNo + QStringLiteral("成本差额");
}

void PostCfkb(const CfkbEntry& e) {
    const bool split = IsSplit(e.kind);
    const StockBillKind& k = CfkbBillKind(e.kind);
    const HeaderColumns h = Header(e.kind);
    Transaction tx;
    const QString refusal = CfkbSaveRefusal(e);
    if (!refusal.isEmpty()) throw DbError(refusal);
    const QString month = StockBillMonth(e.date);
    const double value = CfkbValue(e.qty, e.cost);
    ExecSql(QStringLiteral("insert into ") + k.headerTable + QStringLiteral(" (gl_djh,ck_sn,") +
                k.dateColumn + QStringLiteral(",g_sn,") + h.cost + QLatin1Char(',') + h.qty +
                QStringLiteral(",u_sn,a_name,") + h.note +
                QStringLiteral(") values (?,?,?,?,?,?,?,?,?)"),
            {e.billNo, e.ckSn, e.date, e.goodsSn, e.cost, e.qty, e.userSn, curAdminName,
             StockBillNote(e.note, 128)});
    // The month's rows of every warehouse concerned hold the stock before the bill moves it.
    const QList<StoredLine> lines = ReadLines(e.kind, e.billNo);
    EnsureStockSnapshotRow(month, e.ckSn);
    for (const StoredLine& l : lines) EnsureStockSnapshotRow(month, l.ckSn);
    const QString moveStock = QStringLiteral(
        "update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,4) where ck_sn=? and g_sn=?");
    const QString moveTotal =
        QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,4) where g_sn=?");
    // The single item leaves (split) or enters (bundle) at its cost; its row keeps the cost.
    const double sign = split ? -1 : 1;
    ExecSql(moveStock, {sign * e.qty, e.ckSn, e.goodsSn});
    ExecSql(moveTotal, {sign * e.qty, e.goodsSn});
    MonthFigures single;
    single.stockQty = sign * e.qty;
    single.stockValue = sign * value;
    AddMonthFigures(month, e.ckSn, single);
    double components = 0;
    for (const StoredLine& l : lines) {
        components += l.amount;
        const double delta = -sign * l.qty;
        // A component entering a warehouse without its row starts the row at the line's
        // cost; an existing row keeps its cost.
        if (ExecSql(moveStock, {delta, l.ckSn, l.goodsSn}) == 0 && split)
            ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                                   "values (?,?,0,?,?)"),
                    {l.qty, l.cost, l.goodsSn, l.ckSn});
        ExecSql(moveTotal, {delta, l.goodsSn});
        MonthFigures f;
        f.stockQty = delta;
        f.stockValue = -sign * l.amount;
        AddMonthFigures(month, l.ckSn, f);
    }
    // Value in - value out: a loss of value is a negative amount, an expense.
    const double difference = RoundMoney(split ? components - value : value - components);
    if (std::fabs(difference) >= 0.00005)
        ExecSql(QStringLiteral("insert into jxc_yyfy (fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc) "
                               "values (?,?,?,?,?,?,?)"),
                {e.date, QString(Word(e.kind) + QStringLiteral("成本差额")), difference, e.userSn,
                 CfkbDifferenceNote(e.kind, e.billNo), curAdminName, QStringLiteral("费用")});
    WriteLog(CfkbLogNote(e.kind, e.billNo, lines.size()));
    tx.commit();
}

}  // namespace jxc
