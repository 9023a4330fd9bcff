/*
 * Reads a counter sale into a CounterReceipt in three steps: the header row, the receipt texts
 * from the print settings, then the goods lines. The header decides: without it the load ends with
 * false before anything is read further.
 */
#include "posxs_receipt_logic.h"

#include <QSqlQuery>

#include "capitals.h"
#include "datamodule.h"
#include "posset_logic.h"

namespace jxc {

namespace {

QString starred(const QString& text) {
    return QLatin1Char('*') + text + QLatin1Char('*');
}

// A mode outside 1 to 4 gives an empty text, as does an empty pos_zffs, which reads as 0.
QString payModeText(int mode) {
    switch (mode) {
        case 1:
            return QStringLiteral("现金支付");
        case 2:
            return QStringLiteral("银行卡支付");
        case 3:
            return QStringLiteral("代金券支付");
        case 4:
            return QStringLiteral("联合结账");
    }
    return {};
}

}  // namespace

bool LoadCounterReceipt(const QString& billNo, CounterReceipt* r) {
    {
        // The left joins keep the sale when its user, member or customer row is missing; those
        // fields stay empty. Each coalesce keeps one null from making the whole sum null. With
        // pos_yfje 87.50, pos_mlje 0.50 and pos_zlje 13.00 the third value is 100.00.
        QSqlQuery& q = OpenSelect(
            QStringLiteral(
                "select a.pos_xsrq,a.pos_yfje,coalesce(a.pos_yfje,0)-coalesce(a.pos_mlje,0)+"
                "coalesce(a.pos_zlje,0),a.pos_mlje,a.pos_zlje,"
                "a.pos_zffs,a.pos_bcjf,a.pos_zjf,a.a_name,u.u_name,a.pos_note,h.hy_bh,k.kh_name "
                "from jxc_posxsd a left join jxc_user u on u.u_sn=a.u_sn left join jxc_hyxx h on "
                "h.hy_sn=a.hy_sn left join jxc_khxx k on k.kh_sn=a.kh_sn where a.gl_djh=? "
                "limit 1"),
            {billNo});
        if (!q.next()) {
            q.finish();
            return false;
        }
        r->billNo = billNo;
        r->rq = q.value(0).toString();
        r->yfje = AmountToCapitals(q.value(1).toDouble());
        r->fkje = RoundMoney(q.value(2).toDouble());
        r->mlje = q.value(3).toDouble();
        r->zlje = q.value(4).toDouble();
        r->zffs = payModeText(q.value(5).toInt());
        r->bcjf = ValueText(q.value(6));
        r->zjf = ValueText(q.value(7));
        r->aname = q.value(8).toString();
        r->uname = q.value(9).toString();
        r->note = q.value(10).toString();
        r->hybh = q.value(11).toString();
        r->khName = q.value(12).toString();
        q.finish();
    }
    PosPrintSettings s;
    // Without settings the four texts keep what the receipt held on entry.
    if (LoadPosPrintSettings(&s)) {
        r->bt1 = starred(s.title1);
        r->bt2 = starred(s.title2);
        r->jz1 = starred(s.footer1);
        r->jz2 = starred(s.footer2);
    }
    // A line whose goods row is gone shows the goods code instead of the name.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select coalesce(g.g_name,a.g_sn),a.pos_dj,a.pos_sl,a.pos_zje from "
                       "jxc_posxssp a left join jxc_goods g on g.g_sn=a.g_sn where a.gl_djh=? "
                       "order by a.id"),
        {billNo});
    // Reset first, so that a receipt loaded twice does not add up both loads.
    r->lines.clear();
    r->totalQty = 0;
    r->totalAmount = 0;
    while (q.next()) {
        r->lines.append({q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                         MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble())});
        r->totalQty += q.value(2).toDouble();
        r->totalAmount += q.value(3).toDouble();
    }
    q.finish();
    // Sums of doubles drift (ten times 0.1 is not exactly 1), hence the rounding at the end.
    r->totalQty = RoundMoney(r->totalQty);
    r->totalAmount = RoundMoney(r->totalAmount);
    return true;
}

}  // namespace jxc
