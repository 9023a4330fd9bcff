/*
 * Builds the two queries of the receivables table: partner balances found by a search prefix, and
 * one partner's documents over a period. Each query joins similar selects with union all, one per
 * source table, inside an outer select that sorts and, for documents, filters by the shared column
 * names. Nothing is run here; the values go into params in the order of the question marks, so the
 * selects and the parameter lists have to change together.
 */
#include "cwbb_partners_logic.h"

#include "cwbb_lines_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// A prefix for like ... escape '\': the wildcards and the escape taken as themselves.
QString likePrefix(const QString& text) {
    // Typing a_1 gives a\_1%, which finds codes starting with exactly "a_1" and not "ab1". The
    // escape character is escaped too, otherwise a typed backslash would change the meaning of the
    // character after it.
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out + QLatin1Char('%');
}

// One kind of partner as a select with three question marks, for code, name and short code. The
// prefix picks the columns, so "kh" reads kh_sn, kh_name, kh_jm and kh_lwje.
QString side(const char* table, const char* prefix, const QString& kind, int dsort) {
    const QString p = QLatin1String(prefix);
    // The balance at the money precision: a rounding remainder is no amount owed.
    const QString balance = QStringLiteral("round(coalesce(a.%1_lwje,0),4)").arg(p);
    // The signed balance is split into two columns of which at most one is above zero: 80 gives
    // ysje 80 and yfje 0, -120.5 gives ysje 0 and yfje 120.5, and zero leaves both at zero.
    return QStringLiteral(
               "select a.%1_sn as dwsn,a.%1_name as dwname,a.%1_jm as dwjm,"
               "'%2' as dwlx,iif(%3>0,%3,0.0) as ysje,iif(%3>0,0.0,-%3) as yfje,"
               "%4 as dsort from %5 a where a.%1_sn like ? escape '\\' or "
               "a.%1_name like ? escape '\\' or a.%1_jm like ? escape '\\'")
        .arg(p, kind, balance)
        .arg(dsort)
        .arg(QLatin1String(table));
}

}  // namespace

QString PartnerBalancesSql(const QString& searchText, Params* params) {
    const QString like = likePrefix(SanitizeSqlText(searchText.trimmed()));
    params->clear();
    // Three question marks in each of the two selects, all bound to the same pattern.
    for (int i = 0; i < 6; ++i) *params << like;
    return QStringLiteral("select * from (") + side("jxc_ghsxx", "ghs", kPartnerSupplier, 1) +
           QStringLiteral(" union all ") + side("jxc_khxx", "kh", kPartnerCustomer, 2) +
           QStringLiteral(") order by dsort,dwsn");
}

// The supplier flag chooses the three source tables: bills, returns and payments of that side. A
// payment row shows only its fkje part: 300 appears as paid 300 and open -300, while -50 appears
// as payable 50 and open 50.
QString PartnerDocumentsSql(bool supplier, const QString& partnerSn, const QString& from,
                            const QString& to, DocumentFilter filter, Params* params) {
    const QString handler = QStringLiteral(
        "(select u.u_name from jxc_user u where u.u_sn=a.u_sn order by u.id limit 1) as u_name");
    const QString end = DayEnd(to);
    // One select per source: number, date, summary, payable, paid and open amount, note.
    struct Source {
        // key, number, date and note are bare column names that the template prefixes with the
        // alias a. The summary and the three amounts are whole SQL expressions, which is why fixed
        // summaries carry their own quotes.
        const char* table;
        const char* key;
        const char* number;
        const char* date;
        const char* summary;
        const char* payable;
        const char* paid;
        const char* open;
        const char* note;
    };
    const QList<Source> sources =
        supplier
            ? QList<Source>{{"jxc_jhd", "ghs_sn", "j_sn", "j_jhrq", "'进货支付'", "a.j_yfje",
                             "a.j_sfje", "coalesce(a.j_yfje,0)-coalesce(a.j_sfje,0)", "j_note"},
                            {"jxc_thd", "ghs_sn", "gl_djh", "th_thrq", "'退货返还'", "a.th_yfje",
                             "a.th_sfje", "coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0)", "th_note"},
                            {"jxc_ghsfk", "ghs_sn", "gf_sn", "gf_fkrq", "a.gf_fkfs",
                             "iif(a.gf_fkje<0,-a.gf_fkje,0.0)", "iif(a.gf_fkje>0,a.gf_fkje,0.0)",
                             "-coalesce(a.gf_fkje,0)", "gf_note"}}
            : QList<Source>{
                  {"jxc_lsxsd", "kh_sn", "gl_djh", "ls_xsrq", "'商品销售付款'", "a.ls_yfje",
                   "a.ls_sfje", "coalesce(a.ls_yfje,0)-coalesce(a.ls_sfje,0)", "ls_note"},
                  {"jxc_xsthd", "kh_sn", "gl_djh", "th_xsrq", "'销售退货支出'", "a.th_yfje",
                   "a.th_sfje", "coalesce(a.th_yfje,0)-coalesce(a.th_sfje,0)", "th_note"},
                  {"jxc_khfk", "kh_sn", "kf_sn", "kf_fkrq", "a.kf_fkfs",
                   "iif(a.kf_fkje<0,-a.kf_fkje,0.0)", "iif(a.kf_fkje>0,a.kf_fkje,0.0)",
                   "-coalesce(a.kf_fkje,0)", "kf_note"}};
    QStringList selects;
    params->clear();
    int dsort = 0;
    for (const Source& s : sources) {
        // Rounding the open amount to four places lets the filter compare with exactly 0; a
        // leftover such as 0.00000000000000006 from subtracting doubles would otherwise list a
        // settled bill as open. The start day needs no time, since "2024-03-01" sorts before
        // "2024-03-01 08:00:00".
        selects << QStringLiteral(
                       "select a.%1 as rq,a.%2 as djh,%3 as lx,%4 as yfje,%5 as sfje,"
                       "round(%6,4) as wfje,a.a_name,%7,a.%8 as dnote,%9 as dsort "
                       "from %10 a where a.%11=? and a.%1>=? and a.%1<=?")
                       .arg(QLatin1String(s.date), QLatin1String(s.number),
                            QString::fromUtf8(s.summary), QLatin1String(s.payable),
                            QLatin1String(s.paid), QLatin1String(s.open), handler,
                            QLatin1String(s.note))
                       .arg(++dsort)
                       .arg(QLatin1String(s.table), QLatin1String(s.key));
        *params << partnerSn << from << end;
    }
    // The filter stands outside the union, so one condition on wfje serves all three sources and
    // adds no parameter.
    QString where;
    if (filter == DocumentFilter::Open) where = QStringLiteral(" where wfje<>0");
    if (filter == DocumentFilter::Settled) where = QStringLiteral(" where wfje=0");
    return QStringLiteral("select * from (") + selects.join(QStringLiteral(" union all ")) +
           QLatin1Char(')') + where + QStringLiteral(" order by rq desc,dsort,djh desc");
}

}  // namespace jxc
