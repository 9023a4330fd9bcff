/*
 * Builds the statements behind the document list of the account window and the values of a
 * collection voucher. The three statement functions return SQL text; KhDjSql and KhDjFkSql also
 * fill a parameter list whose order must follow the question marks, while KhDjListSql leaves its
 * one number to the caller. CollectionVoucherVariables alone runs a query, for the customer's
 * name, telephone and address.
 */
#include "wlzwkh_logic.h"

#include "account_side_logic.h"
#include "capitals.h"
#include "collection_deletion_logic.h"
#include "globals.h"
#include "name_match_logic.h"
#include "ywygl_logic.h"

namespace jxc {

QString KhDjSql(const QString& text, const QString& from, const QString& to, Params* params,
                const QString& code) {
    QString t = text.trimmed();
    // Both captions become an empty text, so the pattern is "%%" and matches any code, short code
    // or name that is not null.
    if (t == kAllCustomersText || t == QStringLiteral("当前客户")) t.clear();
    const QString like = QLatin1Char('%') + t + QLatin1Char('%');
    QString who = QStringLiteral("(kh_sn like ? or kh_jm like ? or kh_name like ?)");
    *params = {from, to, like, like, like};
    // The code test has one question mark where the text match has three, so condition and
    // parameters are replaced together.
    if (!code.isEmpty()) {
        who = QStringLiteral("kh_sn=?");
        *params = {from, to, code};
    }
    // The branches must keep the same columns in the same order, named by the first. A sale with
    // ls_yfje 90, ls_yhje 10 and ls_sfje 60 lists yfje 100, sfje 60 and wfje 30. A collection of
    // 50 lists wfje -50, with sfje 50 when kf_je is not 0 and yfje -50 when it is 0. The inner
    // join drops documents whose customer has no row.
    return QStringLiteral(
        "select * from ("
        "select a.gl_djh as djh,a.kh_sn,b.kh_name,b.kh_jm,a.ck_sn,d.ck_name,a.ls_xsrq as rq,"
        "a.ls_yfje+coalesce(a.ls_yhje,0) as yfje,a.ls_sfje as sfje,"
        "round(a.ls_yfje-a.ls_sfje,4) as wfje,a.ls_yhje as yhje,'商品销售付款' as fktype,a.u_sn,"
        "c.u_name,a.a_name,a.ls_note as dnote,'1' as dsort from jxc_lsxsd a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " left join jxc_user c on a.u_sn=c.u_sn "
        "left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gl_djh,a.kh_sn,b.kh_name,b.kh_jm,a.ck_sn,d.ck_name,a.th_xsrq,"
        "a.th_yfje,a.th_sfje,round(a.th_yfje-a.th_sfje,4),0,'销售退货支出',a.u_sn,c.u_name,"
        "a.a_name,a.th_note,'2' from jxc_xsthd a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.kf_sn,a.kh_sn,b.kh_name,b.kh_jm,'','',a.kf_fkrq,"
        "iif(a.kf_je=0,-1*a.kf_fkje,0),iif(a.kf_je<>0,a.kf_fkje,0),-1*a.kf_fkje,0,a.kf_fkfs,"
        "a.u_sn,c.u_name,a.a_name,a.kf_note,'3' from jxc_khfk a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " left join jxc_user c on a.u_sn=c.u_sn "
        "where abs(coalesce(a.kf_fkje,0))>=0.0001) "
        "where rq>=? and rq<=? and ") +
           who + QStringLiteral(" order by rq desc,dsort,djh desc");
}

QString KhDjListSql() {
    // An 'xt' row with gl_sl -2 and gl_zje -50 gives sl 2 and zje 50; the stored columns stay
    // available beside them.
    return QStringLiteral(
        "select *,iif(gl_flag='xt',-1*gl_sl,gl_sl) as sl,iif(gl_flag='xt',-1*gl_zje,gl_zje) as "
        "zje from jxc_goodslist where gl_djh=? order by id");
}

QString KhDjFkSql(const QString& number, Params* params) {
    *params = {number, number, number, number};
    // Three of the four numbers are bound by the branches written here, the last by the spread
    // statement. The third branch turns the sign, so a kf_fkje of -50 with kf_je 0 counts as 50
    // received.
    return QStringLiteral(
        "select * from ("
        "select a.gl_djh as djh,a.kh_sn,b.kh_name,a.ls_xsrq as rq,d.xj_je as sfje,"
        "'销售开单时的实收款' as dnote,'销售开单收款' as fktype,a.a_name,c.u_name from jxc_lsxsd a "
        "join jxc_xjyh d on a.gl_djh=d.gl_djh join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=? "
        "union all select a.kf_sn,a.kh_sn,b.kh_name,a.kf_fkrq,d.xj_je,a.kf_note,a.kf_fkfs,"
        "a.a_name,c.u_name from jxc_khfk a join jxc_xjyh d on a.kf_sn=d.gl_djh "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " left join jxc_user c on a.u_sn=c.u_sn "
        "where a.gl_djh=? "
        "union all select a.kf_sn,a.kh_sn,b.kh_name,a.kf_fkrq,-1*a.kf_fkje,a.kf_note,a.kf_fkfs,"
        "a.a_name,c.u_name from jxc_khfk a join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b") " "
        "left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=? and coalesce(a.kf_je,0)=0 "
        "union all ") +
           SpreadCollectionsOfBillSql(CustomerSide()) + QStringLiteral(") order by djh");
}

QMap<QString, QString> CollectionVoucherVariables(const QString& khSn, const QString& number,
                                                  const QString& method, const QString& note,
                                                  const QString& handler,
                                                  const QString& operatorName, double amount) {
    QMap<QString, QString> v = VoucherDigitCells(amount);
    v[QStringLiteral("bTitle")] = companyShortName + QStringLiteral("收款单");
    v[QStringLiteral("comName")] = companyName;
    v[QStringLiteral("comTele")] = companyTele;
    v[QStringLiteral("comAddress")] = companyAddress;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select kh_name,kh_tele,kh_address from jxc_khxx where kh_sn=?"), {khSn});
    if (q.next()) {
        v[QStringLiteral("khName")] = ValueText(q.value(0));
        v[QStringLiteral("khTele")] = ValueText(q.value(1));
        v[QStringLiteral("khAddress")] = ValueText(q.value(2));
    }
    q.finish();
    // Must follow the customer query: it reads the three values set there, which come out empty
    // when the customer was not found.
    v.insert(VoucherParties(true, {companyName, companyTele, companyAddress},
                            {v.value(QStringLiteral("khName")), v.value(QStringLiteral("khTele")),
                             v.value(QStringLiteral("khAddress"))}));
    // The operator goes to "aname" and the handler to "uname"; the two are easily swapped.
    v[QStringLiteral("aname")] = operatorName;
    v[QStringLiteral("uname")] = handler;
    v[QStringLiteral("djh")] = number;
    v[QStringLiteral("fkfs")] = method;
    v[QStringLiteral("pnote")] = note;
    v[QStringLiteral("sf")] = AmountToCapitals(amount);
    return v;
}

}  // namespace jxc
