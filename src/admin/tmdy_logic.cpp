/*
 * Keeps the label queue in jxc_tm and turns it into a flat list of labels to print. The functions
 * that change the queue check the right first and report a refusal as text, empty when the change
 * went through. Adding resolves the typed code against jxc_goods, then inserts a row or raises the
 * count of the queued one. QueuedLabels reads the rows back, joined to the goods for the barcode,
 * and repeats each row by its count.
 */
#include "tmdy_logic.h"

#include <algorithm>
#include <cmath>

#include "admin_access_logic.h"
#include "bill_logic.h"
#include "datamodule.h"
#include "shortcode.h"

namespace jxc {

namespace {

const QString kCountRange = QStringLiteral("打印数量必须是0到9999之间的整数！");

}  // namespace

QString LabelRightRefusal() {
    return RightRefusalUnlessGranted(QStringLiteral("qtcz"), 14, QStringLiteral("条码打印！"));
}

LabelQueueAdd AddLabelGoods(const QString& typedCode, int count,
                            const std::function<bool()>& accumulate) {
    using A = LabelQueueAdd;
    if (const QString r = LabelRightRefusal(); !r.isEmpty()) return {A::Refused, r};
    if (typedCode.trimmed().isEmpty()) return {A::Refused, QStringLiteral("请输入商品编号！")};
    if (count < 0 || count > kMaxLabelCount) return {A::Refused, kCountRange};
    // From here on the code read back from jxc_goods is used, not the typed text, so the queue row
    // joins to its goods item.
    const QString sn = GetFirstValue(QStringLiteral("select g_sn from jxc_goods where g_sn=?"),
                                     {SanitizeSqlText(typedCode.trimmed())});
    if (sn.isEmpty()) return {A::Refused, QStringLiteral("系统中没有所查询的商品，请核对后输入！")};
    const bool queued =
        !GetFirstValue(QStringLiteral("select id from jxc_tm where g_sn=?"), {sn}).isEmpty();
    // An empty `accumulate` counts as consent. The question is asked before the transaction opens,
    // so none is held while the operator decides.
    if (queued && accumulate && !accumulate()) return {A::Kept, {}};
    Transaction tx;
    if (queued)
        ExecSql(QStringLiteral("update jxc_tm set tm_sl=coalesce(tm_sl,0)+? where g_sn=?"),
                {count, sn});
    else
        ExecSql(QStringLiteral("insert into jxc_tm (g_sn,tm_sl) values (?,?)"), {sn, count});
    tx.commit();
    return {queued ? A::Added : A::Inserted, {}};
}

QString ChangeLabelCount(int id, int count) {
    if (const QString r = LabelRightRefusal(); !r.isEmpty()) return r;
    // Stricter than AddLabelGoods, which accepts 0.
    if (count <= 0) return QStringLiteral("数量必须大于0！");
    if (count > kMaxLabelCount) return kCountRange;
    ExecSql(QStringLiteral("update jxc_tm set tm_sl=? where id=?"), {count, id});
    return {};
}

QString DeleteLabelGoods(const QString& goodsSn) {
    if (const QString r = LabelRightRefusal(); !r.isEmpty()) return r;
    ExecSql(QStringLiteral("delete from jxc_tm where g_sn=?"), {goodsSn});
    return {};
}

void OpenLabelQueue() {
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Tm"),
        QStringLiteral("select a.*,b.g_name,g_sptm,g_sj from jxc_tm a,jxc_goods b "
                       "where a.g_sn=b.g_sn order by a.id"));
}

void OpenLabelGoods(const QString& text) {
    QString sql = QStringLiteral(
        "select g_sn,g_name,g_jm,g_sptm,g_sj from jxc_goods "
        "where g_sn<>'00000000' and g_jy=0 and g_sptm<>''");
    Params params;
    const QString word = SanitizeSqlText(text.trimmed());
    if (!word.isEmpty()) {
        // LIKE ignores the case of ASCII letters, as the short codes are written.
        sql += QStringLiteral(
            " and (g_name like ? escape '\\' or g_jm like ? escape '\\' or g_sn like ? "
            "escape '\\')");
        // One bound value per placeholder: the same pattern serves name, short code and code. With
        // no word the list stays empty, matching a statement without placeholders.
        params << LikeContains(word) << LikeContains(word) << LikeContains(word);
    }
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Goods8"), sql + QStringLiteral(" order by g_sn"),
                                 params);
}

QList<LabelItem> QueuedLabels() {
    QList<LabelItem> labels;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select a.g_sn,b.g_sptm,a.tm_sl from jxc_tm a,jxc_goods b where a.g_sn=b.g_sn "
        "order by a.id"));
    while (q.next()) {
        // Null reads as 0. Rounding and clamping come before the conversion to int, which is
        // undefined for values out of range: 2.6 gives 3 copies, -4 gives 0, 12000 gives 9999, and
        // a non-finite value gives none.
        const double n = q.value(2).toDouble();
        const int copies =
            std::isfinite(n) ? int(std::clamp(std::round(n), 0.0, double(kMaxLabelCount))) : 0;
        for (int i = 0; i < copies; ++i)
            labels.append({q.value(0).toString(), q.value(1).toString().trimmed()});
    }
    q.finish();
    return labels;
}

}  // namespace jxc
