#include "khjhgl_xs_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <vector>

#include "bill_kind_logic.h"
#include "bill_posting_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "khjhgl_hh_logic.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "relations_clock_logic.h"
#include "spxs_logic.h"

namespace jxc {

namespace {

// Quantity and cost of the sale's lines at the warehouse's average cost.
void quantityAndAverageCost(const QString& billNo, const QString& ckSn, double* qty, double* cost) {
    *qty = 0;
    *cost = 0;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select round(coalesce(sum(l.ls_sl),0),4),"
                       "round(coalesce(sum(l.ls_sl*coalesce(k.kc_cbj,0)),0),4) from jxc_lsxssp l "
                       "left join jxc_kcsp k on k.g_sn=l.g_sn and k.ck_sn=? where l.gl_djh=?"),
        {ckSn, billNo});
    if (q.next()) {
        *qty = q.value(0).toDouble();
        *cost = q.value(1).toDouble();
    }
    q.finish();
}

}  // namespace

QString NextLentSaleNo() {
    return GetNextBillNoOn(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"),
                           QStringLiteral("XS"), RelationsToday());
}

QString LentGoodsSaleRefusal(const LentGoodsSale& s) {
    if (s.userSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select 1 from jxc_user where u_sn=? limit 1"), {s.userSn})
            .isEmpty())
        return QStringLiteral("请选择经办人！");
    const bool keyed = !s.accountSn.isEmpty();
    if ((!keyed && s.account.trimmed().isEmpty()) ||
        GetFirstValue(keyed ? QStringLiteral("select 1 from jxc_yhzh where yh_sn=? limit 1")
                            : QStringLiteral("select 1 from jxc_yhzh where yh_name=? limit 1"),
                      {keyed ? s.accountSn : s.account})
            .isEmpty())
        return QStringLiteral("请选择收款账户！");
    if (const QString why = CheckNumber(s.price, {.name = QStringLiteral("销售单价")});
        !why.isEmpty())
        return why;
    if (RoundMoney(s.price) < 0) return QStringLiteral("销售单价不能为负数！");
    if (const QString why = CheckNumber(s.paid, {.name = QStringLiteral("实付金额")});
        !why.isEmpty())
        return why;
    if (RoundMoney(s.paid) < 0) return QStringLiteral("实付金额不能为负数！");
    const LendRow row = ReadLendRow(s.lendId);
    if (!row.found) return QStringLiteral("该借货记录已经不存在！");
    if (row.openQty <= kMoneyZero) return QStringLiteral("该借货商品已经全部归还，不能转销售！");
    if (const QString why =
            CheckNumber(RoundMoney(row.openQty * s.price), {.name = QStringLiteral("应付金额")});
        !why.isEmpty())
        return why;
    return BillDateRefusal(s.date, QDate::currentDate());
}

QString SaveLentGoodsSale(const LentGoodsSale& s) {
    Transaction tx;
    if (const QString why = LentGoodsSaleRefusal(s); !why.isEmpty()) throw DbError(why);
    const LendRow row = ReadLendRow(s.lendId);
    const double qty = row.openQty;
    const double price = RoundMoney(s.price);
    const double amount = RoundMoney(qty * price);

    // A number that a posted sale took meanwhile gives way to a fresh one of today; lines
    // left under the number by another window are not this sale's.
    QString number = s.billNo;
    if (number.isEmpty() ||
        !GetFirstValue(QStringLiteral("select 1 from jxc_lsxsd where gl_djh=? limit 1"), {number})
             .isEmpty())
        number = NextLentSaleNo();
    ExecSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?"), {number});

    // The month's stock counts the goods lent out until they are sold: its row of the
    // warehouse is made while the lend row still holds them.
    EnsureStockSnapshotRow(s.date.left(7), row.ckSn);
    const QString giveBackNo = GetNextBillNoOn(QStringLiteral("jxc_jhgl"), QStringLiteral("gl_djh"),
                                               QStringLiteral("HH"), RelationsToday());
    const QString note = s.note.trimmed();
    ExecSql(QStringLiteral("insert into jxc_jhgl (kh_sn,ck_sn,u_sn,gl_djh,g_sn,jh_dj,jh_sl,jh_rq,"
                           "jh_note,jh_flag,a_name) values (?,?,?,?,?,?,?,?,?,'h',?)"),
            {row.khSn, row.ckSn, s.userSn, giveBackNo, row.goodsSn, price, -qty, s.date,
             QString(PostedText(note) + kLentSaleGiveBackNote), curAdminName});
    ExecSql(QStringLiteral("update jxc_jhgl set jh_sl=round(coalesce(jh_sl,0)-?,4) where id=?"),
            {qty, row.id});

    ExecSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dzl,ls_dj,ls_sl,ls_zje,"
                           "ls_zhje) values (?,?,?,1,?,?,?,?)"),
            {number, row.goodsSn, curAdminName, price, qty, amount, amount});

    SalesBill bill;
    bill.billNo = number;
    bill.ckSn = row.ckSn;
    bill.ckName = row.ckName;
    bill.date = s.date;
    bill.userSn = s.userSn;
    bill.userName = s.userName;
    bill.note = note;
    bill.sn2 = row.billNo;
    bill.account = s.account;
    bill.accountSn = s.accountSn;
    bill.khSn = row.khSn;
    bill.khName = row.khName;
    bill.receivable = amount;
    bill.received = RoundMoney(s.paid);
    if (const QString why = SalePostRefusal(bill); !why.isEmpty()) throw DbError(why);

    SalePostingVariant variant;
    variant.noteSuffix = kLentSaleNote;
    variant.logPrefix = QStringLiteral("借货转销售");
    // The figures cost the goods at the warehouse's average cost.
    const QString ckSn = row.ckSn;
    variant.quantityAndCost = [&ckSn](const QString& billNo, double* q, double* c) {
        quantityAndAverageCost(billNo, ckSn, q, c);
    };
    BillPostingSteps steps = SalePostingSteps(bill, variant);
    // The goods left the stock at lending: only the quantity sold and the sales counter.
    steps.moveStock = [&bill](const std::vector<PostedLine>& lines) {
        for (const PostedLine& line : lines) {
            CountSoldStock(bill.ckSn, line.goodsSn, line.qty);
            ExecSql(QStringLiteral("update jxc_goods set g_xspl=coalesce(g_xspl,0)+1 where g_sn=?"),
                    {line.goodsSn});
        }
    };
    steps.raiseHandlerCount = false;
    PostBill(SalesBillKind(), kSaleMembers.header(bill), steps, false);
    // The movement row's profit at the average cost the figures booked (the common posting
    // writes it at the preset purchase price): the record of that cost for the deletion.
    ExecSql(QStringLiteral("update jxc_goodslist set gl_lr=round(coalesce(gl_zje,0)-"
                           "coalesce(gl_sl,0)*(select total(k.kc_cbj) from jxc_kcsp k where "
                           "k.g_sn=jxc_goodslist.g_sn and k.ck_sn=?),4) where gl_djh=? and "
                           "gl_flag='xs'"),
            {row.ckSn, number});
    tx.commit();
    return number;
}

}  // namespace jxc
