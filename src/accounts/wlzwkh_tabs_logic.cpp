#include "wlzwkh_tabs_logic.h"

#include "account_side_logic.h"
#include "bill_kind_logic.h"
#include "wlzwghs_tabs_logic.h"

namespace jxc {

namespace {

// The goods' fields beside the totals b of a goods summary.
const char* const kGoodsFields =
    "select a.g_sn,a.g_name,a.dw_name,a.g_kc,a.gg_name,a.color_name,a.g_sccs,a.g_bz,a.g_jm,"
    "b.sl,b.zje from (";

}  // namespace

bool MayBeInBillNumber(const QString& pattern) {
    // Bill numbers are drawn as two letters and twelve digits. A pattern of more characters
    // than that, or holding a character other than a letter, a digit or the like-wildcards,
    // is contained in none of them.
    const QString inner = pattern.mid(1, pattern.size() - 2);
    if (inner.size() > 14) return false;
    for (const QChar ch : inner) {
        const char16_t u = ch.unicode();
        const bool fits = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'a' && u <= u'z') || u == u'_' || u == u'%';
        if (!fits) return false;
    }
    return true;
}

QString CustomerGoodsSummarySql(const QString& text, const QString& from, const QString& to,
                                Params* params, const QString& code) {
    if (!code.isEmpty()) {
        // The customer's rows by partner and date.
        *params = {code, from, to};
        return QLatin1String(kGoodsFields) +
               QStringLiteral(
                   "select c.g_sn,round(sum(c.gl_sl),4) as sl,round(sum(c.gl_zje),4) as zje "
                   "from jxc_goodslist c where c.ghs_sn=? and +c.gl_flag in ('xs','xt') and "
                   "c.gl_kdrq>=? and c.gl_kdrq<=? group by c.g_sn) b "
                   "join jxc_goods a on a.g_sn=b.g_sn order by a.id");
    }
    const QString like = ContainsPattern(text);
    *params = {like, like, from, to};
    // The rows of the customers whose name or short code matches: the customers lead (cross
    // join), their movement rows read by the customer-and-date index.
    QString rows = QStringLiteral(
        "select c.g_sn,c.gl_sl,c.gl_zje from jxc_khxx e cross join jxc_goodslist c "
        "on c.ghs_sn=e.kh_sn" JXC_FIRST_KH("e") " where (e.kh_name like ? or e.kh_jm like ?) "
        "and +c.gl_flag in ('xs','xt') and c.gl_kdrq>=? and c.gl_kdrq<=?");
    // "+" on the kind keeps the planner off the index led by kind and date there. Then the
    // rows of the other customers whose bill number matches, read by the period, only
    // where the text can be part of a bill number at all.
    if (MayBeInBillNumber(like)) {
        *params << from << to << like << like << like;
        rows += QStringLiteral(
            " union all select c.g_sn,c.gl_sl,c.gl_zje from jxc_goodslist c "
            "join jxc_khxx e on c.ghs_sn=e.kh_sn" JXC_FIRST_KH("e") " "
            "where c.gl_flag in ('xs','xt') and c.gl_kdrq>=? and c.gl_kdrq<=? and "
            "c.gl_djh like ? and coalesce(e.kh_name like ? or e.kh_jm like ?,0)=0");
    }
    // Summed per goods item, then joined to the goods.
    return QLatin1String(kGoodsFields) +
           QStringLiteral(
               "select g_sn,round(sum(gl_sl),4) as sl,round(sum(gl_zje),4) as zje "
               "from (") +
           rows +
           QStringLiteral(") group by g_sn) b join jxc_goods a on a.g_sn=b.g_sn order by a.id");
}

QString CustomerGoodsLinesSql(const QString& goods, const QString& text, const QString& from,
                              const QString& to, Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who = QStringLiteral("(a.gl_djh like ? or b.kh_name like ? or b.kh_jm like ?)");
    *params = {goods, from, to, like, like, like};
    if (!code.isEmpty()) {
        who = QStringLiteral("a.ghs_sn=?");
        *params = {goods, from, to, code};
    }
    return QStringLiteral(
               "select a.*,b.kh_name,b.kh_jm from jxc_goodslist a "
               "join jxc_khxx b on a.ghs_sn=b.kh_sn" JXC_FIRST_KH("b")
               " where a.g_sn=? and a.gl_kdrq>=? and a.gl_kdrq<=? and +a.gl_flag in "
               "('xs','xt') and ") +
           who +
           // Sorted after the read: the goods item's rows are read by goods and date.
           QStringLiteral(" order by a.id+0");
}

QString CustomerSalesListSql(const QString& text, const QString& from, const QString& to,
                             Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    const QString select = QStringLiteral(
        "select a.*,round(a.gl_zje-a.gl_sl*b.g_jj,4) as lr,"
        "iif(a.gl_zje<>0,round((a.gl_zje-a.gl_sl*b.g_jj)*100/a.gl_zje,2),0) as lrl,"
        "c.gl_djh2,c.ls_note from jxc_goodslist a join jxc_goods b on a.g_sn=b.g_sn "
        "join jxc_lsxsd c on a.gl_djh=c.gl_djh ");
    if (!code.isEmpty()) {
        // The customer's rows by partner and date.
        *params = {code, from, to};
        return select + QStringLiteral(
                            "where a.ghs_sn=? and a.gl_kdrq>=? and a.gl_kdrq<=? "
                            "order by a.id+0");
    }
    if (!HasSearchText(like)) {
        *params = {from, to, like, like};
        return select + QStringLiteral(
                            "where a.gl_kdrq>=? and a.gl_kdrq<=? and (a.gl_djh like ? or "
                            "a.ghs_name like ?) "
                            // Sorted after the read, not by walking the key.
                            "order by a.id+0");
    }
    // The rows stored under a matching name, read by partner and date for the codes that
    // ever carried such a name; then, where the text can be part of a bill number, the
    // period's other rows whose number matches.
    *params = {like, from, to, like};
    QString rows = select + QStringLiteral("where a.ghs_sn in (") +
                   QLatin1String(kStoredNameCodes) +
                   QStringLiteral(") and a.gl_kdrq>=? and a.gl_kdrq<=? and a.ghs_name like ?");
    if (MayBeInBillNumber(like)) {
        *params << from << to << like << like;
        rows += QStringLiteral(" union all ") + select +
                QStringLiteral(
                    "where a.gl_kdrq>=? and a.gl_kdrq<=? and a.gl_djh like ? and "
                    "coalesce(a.ghs_name like ?,0)=0");
    }
    // Sorted after the read: ordered by the key itself, each arm would walk the table in key
    // order to merge.
    return QStringLiteral("select * from (") + rows + QStringLiteral(") order by id+0");
}

QString CustomerMonthlySalesSql(const QString& text, const QString& from, const QString& to,
                                Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    const QString select = QStringLiteral(
        "select round(sum(a.gl_sl),4) as xssl,round(sum(a.gl_zje),4) as xsje,"
        "round(sum(a.gl_lr),4) as xslr,substr(a.gl_kdrq,1,7) as kdrq "
        "from jxc_goodslist a join jxc_khxx b on a.ghs_sn=b.kh_sn" JXC_FIRST_KH("b") " where ");
    const QString tail = QStringLiteral(
        "a.gl_kdrq>=? and a.gl_kdrq<=? and (a.ghs_name like ? or b.kh_jm like ?) "
        "group by kdrq order by kdrq desc");
    if (!code.isEmpty()) {
        // The customer's sales by partner and date.
        *params = {code, from, to};
        return select + QStringLiteral(
                            "a.ghs_sn=? and +a.gl_flag='xs' and a.gl_kdrq>=? and a.gl_kdrq<=? "
                            "group by kdrq order by kdrq desc");
    }
    if (!HasSearchText(like)) {
        // Every customer: the period's sales by kind and date.
        *params = {from, to, like, like};
        return select + QStringLiteral("a.gl_flag='xs' and ") + tail;
    }
    // The codes that ever carried a matching name and the customers whose short code
    // matches lead: their rows by partner and date. "+" on the kind keeps the planner off
    // the index led by kind and date.
    *params = {like, like, from, to, like, like};
    return select + QStringLiteral("a.ghs_sn in (") + QLatin1String(kStoredNameCodes) +
           QStringLiteral(
               " union select kh_sn from jxc_khxx where kh_jm like ?) and "
               "+a.gl_flag='xs' and ") +
           tail;
}

QString CustomerReturnSummarySql(const QString& text, const QString& from, const QString& to,
                                 Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who =
        QStringLiteral("(d.gl_djh like ? or e.kh_name like ? or e.kh_jm like ? or e.kh_sn like ?)");
    *params = {from, to, like, like, like, like};
    if (!code.isEmpty()) {
        who = QStringLiteral("d.kh_sn=?");
        *params = {from, to, code};
    }
    return QLatin1String(kGoodsFields) +
           QStringLiteral(
               "select c.g_sn,round(-1*sum(c.th_sl),4) as sl,round(-1*sum(c.th_zje),4) as zje "
               "from jxc_khxx e join jxc_xsthd d on d.kh_sn=e.kh_sn" JXC_FIRST_KH("e") " "
               "join jxc_xsthsp c on c.gl_djh=d.gl_djh "
               "where d.th_xsrq>=? and d.th_xsrq<=? and ") +
           who +
           QStringLiteral(
               " group by c.g_sn) b "
               "join jxc_goods a on a.g_sn=b.g_sn order by a.id");
}

QString CustomerReturnLinesSql(const QString& goods, const QString& text, const QString& from,
                               const QString& to, Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who = QStringLiteral("(b.kh_sn like ? or b.kh_name like ? or b.kh_jm like ?)");
    *params = {goods, from, to, like, like, like};
    if (!code.isEmpty()) {
        who = QStringLiteral("a.ghs_sn=?");
        *params = {goods, from, to, code};
    }
    // The goods item leads; the plus on the kind keeps the kind-and-date index out.
    return QStringLiteral(
               "select a.* from jxc_goodslist a join jxc_khxx b on "
               "a.ghs_sn=b.kh_sn" JXC_FIRST_KH("b") " "
               "where a.g_sn=? and a.gl_kdrq>=? and a.gl_kdrq<=? and +a.gl_flag='xt' and ") +
           who + QStringLiteral(" order by a.id");
}

QString CustomerReturnListSql(const QString& text, const QString& from, const QString& to,
                              Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    const QString select = QStringLiteral(
        "select a.*,b.th_note,c.kh_jm from jxc_goodslist a "
        "join jxc_khxx c on a.ghs_sn=c.kh_sn" JXC_FIRST_KH(
            "c") " join jxc_xsthd b on a.gl_djh=b.gl_djh where ");
    const QString matches = QStringLiteral(
        "(a.gl_djh like ? or a.ghs_name like ? or c.kh_jm like ? or c.kh_sn like ?)");
    if (!code.isEmpty()) {
        // The customer's rows by partner and date.
        *params = {code, from, to};
        return select +
               QStringLiteral("a.ghs_sn=? and a.gl_kdrq>=? and a.gl_kdrq<=? order by a.id+0");
    }
    if (!HasSearchText(like)) {
        *params = {from, to, like, like, like, like};
        return select + QStringLiteral("a.gl_kdrq>=? and a.gl_kdrq<=? and ") + matches +
               QStringLiteral(" order by a.id+0");
    }
    // The codes that ever carried a matching name and the customers whose short code or code
    // matches lead, their rows read by partner and date; then, where the text can be part
    // of a bill number, the period's other rows whose number matches.
    *params = {like, like, like, from, to, like, like, like, like};
    QString rows = select + QStringLiteral("a.ghs_sn in (") + QLatin1String(kStoredNameCodes) +
                   QStringLiteral(
                       " union select kh_sn from jxc_khxx where kh_jm like ? or "
                       "kh_sn like ?) and a.gl_kdrq>=? and a.gl_kdrq<=? and ") +
                   matches;
    if (MayBeInBillNumber(like)) {
        *params << from << to << like << like << like << like;
        rows += QStringLiteral(" union all ") + select +
                QStringLiteral(
                    "a.gl_kdrq>=? and a.gl_kdrq<=? and a.gl_djh like ? and "
                    "coalesce(a.ghs_name like ? or c.kh_jm like ? or "
                    "c.kh_sn like ?,0)=0");
    }
    // Sorted after the read: ordered by the key itself, each arm would walk the table in key
    // order to merge.
    return QStringLiteral("select * from (") + rows + QStringLiteral(") order by id+0");
}

QString CustomerAccountTab4Sql(const QString& text, const QString& from, const QString& to,
                               Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    QString who = QStringLiteral("(kh_name like ? or kh_jm like ?)");
    *params = {like, like, from, to, from, to, from, to};
    if (!code.isEmpty()) {
        who = QStringLiteral("kh_sn=?");
        *params = {code, from, to, from, to, from, to};
    }
    // The matching customers are read once; each total is summed per customer over the
    // period through the customer and date indexes and joined to the customer rows.
    return QStringLiteral(
        "with s as (select kh_sn,kh_name,kh_jm from jxc_khxx b where %W" JXC_FIRST_KH("b") "),"
        "xs as (select kh_sn,sum(ls_yfje) as yf,sum(ls_sfje) as sf from jxc_lsxsd "
        "where kh_sn in (select kh_sn from s) and ls_xsrq>=? and ls_xsrq<=? group by kh_sn),"
        "th as (select kh_sn,sum(th_yfje) as yf,sum(th_sfje) as sf from jxc_xsthd "
        "where kh_sn in (select kh_sn from s) and th_xsrq>=? and th_xsrq<=? group by kh_sn),"
        "fk as (select kh_sn,sum(kf_fkje) as je from jxc_khfk "
        "where kh_sn in (select kh_sn from s) and kf_fkrq>=? and kf_fkrq<=? group by kh_sn),"
        "t as (select s.kh_sn,s.kh_name,s.kh_jm,round(coalesce(xs.yf,0),4) as xsje,"
        "round(coalesce(th.yf,0),4) as thje,"
        "round(coalesce(xs.sf,0)+coalesce(th.sf,0)+coalesce(fk.je,0),4) as ssje "
        "from s left join xs on xs.kh_sn=s.kh_sn left join th on th.kh_sn=s.kh_sn "
        "left join fk on fk.kh_sn=s.kh_sn) "
        "select kh_sn,kh_name,kh_jm,xsje,thje,round(xsje+thje,4) as hjje,"
        "round(xsje+thje,4) as ysje,ssje,round(xsje+thje-ssje,4) as qkje from t "
        "order by kh_sn")
        .replace(QStringLiteral("%W"), who);
}

namespace {

// The rows of the matching customers: a condition on a bill or collection table a, the
// customers found by name or short code and their rows by the customer-and-date index.
const char* const kMatchingCustomers =
    "a.kh_sn in (select kh_sn from jxc_khxx where kh_name like ? or kh_jm like ?)";
// The customer's name and short code beside each row, by sub-select: a row is listed
// once even where two customers share its code.
const char* const kCustomerNames =
    "(select kh_name from jxc_khxx where kh_sn=a.kh_sn order by id limit 1),"
    "(select kh_jm from jxc_khxx where kh_sn=a.kh_sn order by id limit 1)";

// The statement with %M for kMatchingCustomers (or, for a customer taken from the list,
// its code) and %N for kCustomerNames.
QString withCustomers(const QString& code, QString sql) {
    return sql
        .replace(QStringLiteral("%M"),
                 code.isEmpty() ? QLatin1String(kMatchingCustomers) : QLatin1String("a.kh_sn=?"))
        .replace(QStringLiteral("%N"), QLatin1String(kCustomerNames));
}

}  // namespace

QString CustomerCollectionsSql(const QString& text, const QString& from, const QString& to,
                               Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    *params = {like, like, from, to, like, like, from, to, like, like, from, to};
    if (!code.isEmpty()) *params = {code, from, to, code, from, to, code, from, to};
    // The period and customer conditions sit in each branch: the matching customers' rows
    // are read by the customer-and-date indexes, whatever statistics the file has. Walked
    // by date, a branch would read every customer's rows of the period.
    return withCustomers(
               code,
               QStringLiteral(
                   "select +a.kf_sn as djh,a.kf_fkrq as rq,'收款单收款' as fktype,"
                   "round(a.kf_fkje,4) as sfje,0 as yfje,a.kf_note as dnote,a.kh_sn,a.a_name,"
                   "(select kh_name from jxc_khxx where kh_sn=a.kh_sn order by id limit 1) as "
                   "kh_name,"
                   "(select kh_jm from jxc_khxx where kh_sn=a.kh_sn order by id limit 1) as kh_jm,"
                   "c.u_name,'' as ck_name from jxc_khfk a left join jxc_user c on a.u_sn=c.u_sn "
                   "where %M and a.kf_fkrq>=? and a.kf_fkrq<=? "
                   "union all select +a.gl_djh,a.ls_xsrq,"
                   // An exchange is told by its journal row of the exchange's kind, not by its
                   // note.
                   "iif(%X,'销售换货','商品销售'),round(a.ls_sfje,4),a.ls_yfje,"
                   "a.ls_note,a.kh_sn,a.a_name,%N,c.u_name,d.ck_name from jxc_lsxsd a "
                   "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
                   "where %M and a.ls_xsrq>=? and a.ls_xsrq<=? and a.ls_sfje<>0 "
                   "union all select +a.gl_djh,a.th_xsrq,'顾客退货',round(a.th_sfje,4),a.th_yfje,"
                   "a.th_note,a.kh_sn,a.a_name,%N,c.u_name,d.ck_name from jxc_xsthd a "
                   "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
                   "where %M and a.th_xsrq>=? and a.th_xsrq<=? and a.th_sfje<>0 "
                   // "+" on the numbers: sorted after the read, not by walking a number index.
                   "order by djh"))
        .replace(QStringLiteral("%X"), ExchangeSaleCondition(QStringLiteral("a.gl_djh")));
}

QString CustomerEventsSql(const QString& text, const QString& from, const QString& to,
                          Params* params, const QString& code) {
    const QString like = ContainsPattern(text);
    *params = {like, like, from, to, like, like, from, to, like, like, from, to};
    if (!code.isEmpty()) *params = {code, from, to, code, from, to, code, from, to};
    // As the collections: each branch reads the matching customers' rows by the
    // customer-and-date indexes.
    return withCustomers(
        code,
        QStringLiteral(
            "select +a.kf_sn as djh,a.kf_fkrq as rq,iif(a.kf_fkfs='期初应收','期初应付',"
            "iif(coalesce(a.gl_djh,'')='','付款自动分配','对单据付款')) as fktype,0 as yfje,"
            "round(coalesce(a.kf_je,0),4) as sfje,0 as yhje,0 as wfje,a.kf_note as dnote,a.a_name,"
            "a.kh_sn,"
            "(select kh_name from jxc_khxx where kh_sn=a.kh_sn order by id limit 1) as kh_name,"
            "(select kh_jm from jxc_khxx where kh_sn=a.kh_sn order by id limit 1) as kh_jm,"
            "c.u_name,'' as ck_name from jxc_khfk a left join jxc_user c on a.u_sn=c.u_sn "
            "where %M and a.kf_fkrq>=? and a.kf_fkrq<=? "
            "and (coalesce(a.kf_je,0)<>0 or a.kf_fkfs='期初应收') "
            "union all select +a.gl_djh,a.ls_xsrq,'商品销售',round(a.ls_yfje+a.ls_yhje,4),"
            "a.ls_sfje,a.ls_yhje,round(a.ls_yfje-a.ls_sfje,4),a.ls_note,a.a_name,a.kh_sn,"
            "%N,c.u_name,d.ck_name from jxc_lsxsd a left join jxc_user c on a.u_sn=c.u_sn "
            "left join jxc_ckxx d on a.ck_sn=d.ck_sn "
            "where %M and a.ls_xsrq>=? and a.ls_xsrq<=? "
            "union all select +a.gl_djh,a.th_xsrq,'销售退货',a.th_yfje,a.th_sfje,0,"
            "round(a.th_yfje-a.th_sfje,4),a.th_note,a.a_name,a.kh_sn,%N,"
            "c.u_name,d.ck_name from jxc_xsthd a "
            "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
            "where %M and a.th_xsrq>=? and a.th_xsrq<=? "
            "order by djh"));
}

namespace {

// The customer field of the group, an empty or missing value as ''.
QString groupField(CustomerGroup group) {
    return group == CustomerGroup::Type ? QStringLiteral("coalesce(a.kt_name,'')")
                                        : QStringLiteral("coalesce(a.z_name,'')");
}

// The period's sale and return rows of each customer, reached by the customer and date
// index; return rows carry negative figures, so the sums are net of returns.
const char* const kPeriodRows =
    " from jxc_khxx a join jxc_goodslist b on b.ghs_sn=a.kh_sn" JXC_FIRST_KH("a") " "
    "where b.gl_kdrq>=? and b.gl_kdrq<=? and +b.gl_flag in ('xs','xt') and ";

}  // namespace

QString NoGroupCaption(CustomerGroup group) {
    return group == CustomerGroup::Type ? QStringLiteral("无类型") : QStringLiteral("无地区");
}

QString CustomerGroupSumsSql(CustomerGroup group, const QString& text, const QString& from,
                             const QString& to, Params* params) {
    *params = {NoGroupCaption(group), from, to, ContainsPattern(text)};
    const QString f = groupField(group);
    return QStringLiteral(
               "select iif(%1='',?,%1) as khtype,round(sum(b.gl_sl),4) as xssl,"
               "round(sum(b.gl_zje),4) as xsje,round(sum(b.gl_lr),4) as xslr")
               .arg(f) +
           QLatin1String(kPeriodRows) + QStringLiteral("%1 like ? group by %1 order by %1").arg(f);
}

QString CustomerGroupMembersSql(CustomerGroup group, const QString& caption, const QString& from,
                                const QString& to, Params* params) {
    const QString value = caption == NoGroupCaption(group) ? QString(QLatin1String("")) : caption;
    *params = {from, to, value};
    return QStringLiteral(
               "select a.kh_name,round(sum(b.gl_sl),4) as xssl,round(sum(b.gl_zje),4) as xsje,"
               "round(sum(b.gl_lr),4) as xslr") +
           QLatin1String(kPeriodRows) +
           QStringLiteral("%1=? group by a.kh_name order by a.kh_name").arg(groupField(group));
}

QDate LostCustomerCutoff(int days, const QDate& today) {
    return today.addDays(-qMax(0, days));
}

QString LostCustomersSql(int days, const QDate& today, Params* params) {
    *params = {LostCustomerCutoff(days, today).toString(QStringLiteral("yyyy-MM-dd"))};
    // Summed per customer over its sale and return rows; a customer with any row on or
    // after the cutoff has been active within the days and is left out.
    return QStringLiteral(
        "select a.kh_sn,a.kh_name,a.kh_lxr,a.kh_tele,a.kt_name,a.z_name,"
        "round(sum(b.gl_sl),4) as xssl,round(sum(b.gl_zje),4) as xsje,"
        "round(sum(b.gl_lr),4) as xslr from jxc_khxx a join jxc_goodslist b "
        "on b.ghs_sn=a.kh_sn" JXC_FIRST_KH("a") " where +b.gl_flag in ('xs','xt') group by a.kh_sn "
        "having max(b.gl_kdrq)<? order by a.kh_sn");
}

QString LostCustomerRowsSql(const QString& customer, int days, const QDate& today, Params* params) {
    *params = {customer, LostCustomerCutoff(days, today).toString(QStringLiteral("yyyy-MM-dd"))};
    return QStringLiteral(
        "select gl_djh,gl_kdrq,g_sn,g_name,dw_name,gg_name,color_name,gl_dj,gl_sl,gl_zje "
        "from jxc_goodslist where ghs_sn=? and gl_kdrq<? and +gl_flag in ('xs','xt') "
        "order by id desc");
}

}  // namespace jxc
