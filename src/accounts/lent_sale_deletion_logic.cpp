// The deletion of a sale of lent goods in the customer account window.

#include <QSqlQuery>

#include "account_side_logic.h"
#include "datamodule.h"

namespace jxc {

namespace {

// The sale's goods line with its header: what its lend row and give-back row share.
struct LentSaleLine {
    QString goodsSn, khSn, ckSn, date, lendBillNo;
    double qty = 0, price = 0;
    bool found = false;
};

LentSaleLine readLine(const QString& billNo) {
    LentSaleLine l;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select l.g_sn,h.kh_sn,h.ck_sn,h.ls_xsrq,h.gl_djh2,"
                       "round(coalesce(l.ls_sl,0),4),round(coalesce(l.ls_dj,0),4) from "
                       "jxc_lsxsd h join jxc_lsxssp l on l.gl_djh=h.gl_djh where h.gl_djh=? "
                       "and l.g_sn<>'00000000' order by l.id limit 1"),
        {billNo});
    if (q.next()) {
        l.found = true;
        l.goodsSn = ValueText(q.value(0));
        l.khSn = ValueText(q.value(1));
        l.ckSn = ValueText(q.value(2));
        l.date = ValueText(q.value(3));
        l.lendBillNo = ValueText(q.value(4));
        l.qty = q.value(5).toDouble();
        l.price = q.value(6).toDouble();
    }
    q.finish();
    return l;
}

// The lend row the sale closed: of the sale's lending bill, goods, customer and
// warehouse; a closed one first (a sale leaves its row at 0).
qint64 lendRowOf(const LentSaleLine& l) {
    return GetFirstValue(QStringLiteral("select id from jxc_jhgl where jh_flag='j' and gl_djh=? "
                                        "and g_sn=? and kh_sn=? and ck_sn=? order by "
                                        "abs(coalesce(jh_sl,0))<0.00005 desc,id desc limit 1"),
                         {l.lendBillNo, l.goodsSn, l.khSn, l.ckSn})
        .toLongLong();
}

// The give-back row the sale wrote: same goods, customer, warehouse and date, the sale's
// price and minus its quantity. Only a sale of lent goods prices its give-back row (a
// plain give-back leaves jh_dj empty).
qint64 giveBackRowOf(const LentSaleLine& l) {
    return GetFirstValue(QStringLiteral("select id from jxc_jhgl where jh_flag='h' and g_sn=? and "
                                        "kh_sn=? and ck_sn=? and jh_rq=? and jh_dj is not null "
                                        "and abs(jh_dj-?)<0.00005 and "
                                        "abs(coalesce(jh_sl,0)+?)<0.00005 order by id desc "
                                        "limit 1"),
                         {l.goodsSn, l.khSn, l.ckSn, l.date, l.price, l.qty})
        .toLongLong();
}

DeletedBillKind makeLentGoodsSaleKind() {
    DeletedBillKind k = CustomerSide().kinds.front();
    k.postedAs = {};
    // The goods stay with the customer's lending: kc_sl and g_kc are left alone.
    k.stockSign = 0;
    k.logVerb = QStringLiteral("删除借货转销售单");
    k.title = QStringLiteral("即将删除借货转销售单：");
    k.hint = QStringLiteral("(说明：删除该单后，借货记录将恢复，原销售业务将撤销！)");
    k.elsewhere = [](const QString& billNo) -> QString {
        const LentSaleLine l = readLine(billNo);
        if (!l.found || lendRowOf(l) == 0 || giveBackRowOf(l) == 0)
            return QStringLiteral("找不到该单据的借货记录，不能删除！");
        return {};
    };
    k.undoAlso = [](const QString& billNo) {
        const LentSaleLine l = readLine(billNo);
        const qint64 lend = lendRowOf(l);
        const qint64 giveBack = giveBackRowOf(l);
        if (lend == 0 || giveBack == 0)
            throw DbError(QStringLiteral("找不到该单据的借货记录，不能删除！"));
        ExecSql(QStringLiteral("update jxc_jhgl set jh_sl=round(coalesce(jh_sl,0)+?,4) where id=?"),
                {l.qty, lend});
        ExecSql(QStringLiteral("delete from jxc_jhgl where id=?"), {giveBack});
    };
    return k;
}

}  // namespace

bool IsLentGoodsSale(const QString& billNo) {
    // Told by the stored rows, not by the note's text: the paper number names a lending
    // bill of the sale's customer, and no counter header stands under the number.
    return !GetFirstValue(QStringLiteral("select 1 from jxc_lsxsd h where h.gl_djh=? and "
                                         "coalesce(h.gl_djh2,'')<>'' and exists (select 1 from "
                                         "jxc_jhgl j where j.gl_djh=h.gl_djh2 and "
                                         "j.jh_flag='j' and j.kh_sn=h.kh_sn) and not exists "
                                         "(select 1 from jxc_posxsd p where p.gl_djh=h.gl_djh) "
                                         "limit 1"),
                          {billNo})
                .isEmpty();
}

const DeletedBillKind& LentGoodsSaleKind() {
    static const DeletedBillKind kind = makeLentGoodsSaleKind();
    return kind;
}

}  // namespace jxc
