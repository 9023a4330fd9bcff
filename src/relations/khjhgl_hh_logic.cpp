/*
 * Reads lend rows and books give-backs against them, both kept in jxc_jhgl: jh_flag 'j' marks a
 * lend row and 'h' a give-back. The lend row's jh_sl is a running balance, so each give-back
 * lowers it as well as adding its own row. GiveBackRefusal only reads and can be called at any
 * time; SaveGiveBack calls it again before it writes.
 */
#include "khjhgl_hh_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

#include "bill_posting_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "relations_clock_logic.h"
#include "rights.h"

namespace jxc {

// The left joins keep a lend row readable when its goods, customer or warehouse record is gone;
// the names are then empty. A row without a customer code counts as not found.
LendRow ReadLendRow(qint64 id) {
    LendRow r;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select a.id,a.kh_sn,c.kh_name,a.ck_sn,d.ck_name,a.g_sn,b.g_name,a.jh_rq,"
                       "a.gl_djh,coalesce(a.jh_sl,0),coalesce(b.g_sj,0) from jxc_jhgl a "
                       "left join jxc_goods b on a.g_sn=b.g_sn left join jxc_khxx c on "
                       "a.kh_sn=c.kh_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn where a.id=? "
                       "and a.jh_flag='j' and coalesce(a.kh_sn,'')<>''"),
        {id});
    if (q.next()) {
        r.found = true;
        r.id = q.value(0).toLongLong();
        r.khSn = ValueText(q.value(1));
        r.khName = ValueText(q.value(2));
        r.ckSn = ValueText(q.value(3));
        r.ckName = ValueText(q.value(4));
        r.goodsSn = ValueText(q.value(5));
        r.goodsName = ValueText(q.value(6));
        r.lendDate = ValueText(q.value(7));
        r.billNo = ValueText(q.value(8));
        r.openQty = RoundMoney(q.value(9).toDouble());
        r.salePrice = q.value(10).toDouble();
    }
    q.finish();
    return r;
}

// The inner join drops rows whose goods record is missing, unlike ReadLendRow, and jh_sl<>0 drops
// a NULL quantity too.
QString OpenLendRowsSql() {
    return QStringLiteral(
        "select a.g_sn,a.jh_sl,b.g_name,b.dw_name,b.gg_name,b.color_name "
        "from jxc_jhgl a join jxc_goods b on a.g_sn=b.g_sn where "
        "a.jh_flag='j' and a.jh_sl<>0 and a.kh_sn=? order by a.id");
}

QString NextGiveBackNo(const QString& date) {
    QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = RelationsToday();
    return GetNextBillNoOn(QStringLiteral("jxc_jhgl"), QStringLiteral("gl_djh"),
                           QStringLiteral("HH"), d);
}

// The first rule broken decides the message, so the entries are checked before the lend row is
// read, and the date comes last. With 5 open, 5 passes and 6 is refused; 2.5 is refused earlier,
// being 0.5 away from its rounded value 3.
QString GiveBackRefusal(const GiveBack& g) {
    if (g.userSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select 1 from jxc_user where u_sn=? limit 1"), {g.userSn})
            .isEmpty())
        return QStringLiteral("请选择经办人！");
    if (const QString why =
            CheckNumber(g.qty, {.name = QStringLiteral("还货数量"), .kind = NumberKind::Quantity});
        !why.isEmpty())
        return why;
    const double qty = RoundMoney(g.qty);
    if (std::abs(qty) < kMoneyZero) return QStringLiteral("数量不能为0，重新输入！");
    if (qty < 0) return QStringLiteral("数量不能为负数，重新输入！");
    if (std::abs(qty - std::round(qty)) > kMoneyZero)
        return QStringLiteral("还货数量必须为整数，重新输入！");
    const LendRow row = ReadLendRow(g.lendId);
    if (!row.found) return QStringLiteral("该借货记录已经不存在！");
    if (qty > row.openQty + kMoneyZero) return QStringLiteral("还货数量不能大于借货数量！");
    return BillDateRefusal(g.date, QDate::currentDate());
}

QString SaveGiveBack(const GiveBack& g) {
    Transaction tx;
    if (const QString why = GiveBackRefusal(g); !why.isEmpty()) throw DbError(why);
    const LendRow row = ReadLendRow(g.lendId);
    const double qty = RoundMoney(g.qty);
    QString number = g.billNo;
    // Another give-back may have been saved under the shown number since it was drawn, so a number
    // already in the table is replaced by a fresh one for the same date.
    if (number.isEmpty() ||
        !GetFirstValue(QStringLiteral("select 1 from jxc_jhgl where gl_djh=? limit 1"), {number})
             .isEmpty())
        number = NextGiveBackNo(g.date);
    // The give-back is stored as a negative quantity. With 10 open and 4 returned, the new row
    // holds -4, the lend row drops to 6 and the warehouse receives 4.
    ExecSql(QStringLiteral("insert into jxc_jhgl (kh_sn,ck_sn,u_sn,gl_djh,g_sn,jh_sl,jh_rq,jh_note,"
                           "jh_flag,a_name,jh_dj) values (?,?,?,?,?,?,?,?,'h',?,null)"),
            {row.khSn, row.ckSn, g.userSn, number, row.goodsSn, -qty, g.date,
             PostedText(g.note.trimmed()), curAdminName});
    // The subtraction is done in SQL on the stored value, not on the quantity read earlier.
    ExecSql(QStringLiteral("update jxc_jhgl set jh_sl=round(coalesce(jh_sl,0)-?,4) where id=?"),
            {qty, row.id});
    ReceiveStockUnaveraged(row.ckSn, row.goodsSn, qty);
    WriteLog(QStringLiteral("增加还货单") + number + QStringLiteral("，共1种商品"));
    tx.commit();
    return number;
}

}  // namespace jxc
