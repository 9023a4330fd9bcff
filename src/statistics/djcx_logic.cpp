#include "djcx_logic.h"

#include <QStringList>

#include "bill_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// One kind of the list: the header "a" with its columns as the list names them, the
// partner table "p" joined on its code (none for the stock bills), the warehouse column
// joined to "c" (none for payments).
struct DjcxArm {
    int dsort;
    const char* header;
    const char* no;
    const char* date;
    const char* due;   // yfje
    const char* paid;  // sfje
    const char* kind;  // zflx
    const char* partnerTable;
    const char* partnerSn;
    const char* partnerName;  // ghskh
    const char* warehouseColumn;
    const char* paperNo;  // djh2
    const char* note;
};

const DjcxArm kArms[] = {
    {1, "jxc_jhd", "a.j_sn", "a.j_jhrq", "a.j_yfje", "a.j_sfje", "'采购进货单'", "jxc_ghsxx",
     "ghs_sn", "coalesce(p.ghs_name,'')", "ck_sn", "coalesce(a.j_sn2,'')", "a.j_note"},
    {2, "jxc_thd", "a.gl_djh", "a.th_thrq", "a.th_yfje", "a.th_sfje", "'采购退货单'", "jxc_ghsxx",
     "ghs_sn", "coalesce(p.ghs_name,'')", "ck_sn", "''", "a.th_note"},
    {3, "jxc_ghsfk", "a.gf_sn", "a.gf_fkrq", "iif(a.gf_fkje<0,-a.gf_fkje,0)",
     "iif(a.gf_fkje>0,a.gf_fkje,0)", "a.gf_fkfs", "jxc_ghsxx", "ghs_sn", "coalesce(p.ghs_name,'')",
     nullptr, "'------'", "a.gf_note"},
    {4, "jxc_lsxsd", "a.gl_djh", "a.ls_xsrq", "a.ls_yfje", "a.ls_sfje", "'商品销售单'", "jxc_khxx",
     "kh_sn", "coalesce(p.kh_name,'')", "ck_sn", "coalesce(a.gl_djh2,'')", "a.ls_note"},
    {5, "jxc_xsthd", "a.gl_djh", "a.th_xsrq", "a.th_yfje", "a.th_sfje", "'顾客退货单'", "jxc_khxx",
     "kh_sn", "coalesce(p.kh_name,'')", "ck_sn", "''", "a.th_note"},
    {6, "jxc_khfk", "a.kf_sn", "a.kf_fkrq", "iif(a.kf_fkje<0,-a.kf_fkje,0)",
     "iif(a.kf_fkje>0,a.kf_fkje,0)", "a.kf_fkfs", "jxc_khxx", "kh_sn", "coalesce(p.kh_name,'')",
     nullptr, "'------'", "a.kf_note"},
    {7, "jxc_kcdbd", "a.gl_djh", "a.db_dbrq", "0", "0", "'库存调拨单'", nullptr, nullptr,
     "'---------'", "ck_out", "'------'", "a.db_note"},
    {8, "jxc_bsd", "a.gl_djh", "a.bs_bsrq", "0", "0", "'商品报损单'", nullptr, nullptr,
     "'---------'", "ck_sn", "'------'", "a.bs_note"},
    {9, "jxc_byd", "a.gl_djh", "a.by_byrq", "0", "0", "'商品报溢单'", nullptr, nullptr,
     "'---------'", "ck_sn", "'------'", "a.by_note"},
};

// The search condition of one kind: number, paper number or note containing the text.
QString searchWhere(const DjcxArm& arm, const QString& pattern, Params* params) {
    if (pattern.isEmpty()) return {};
    QStringList tests;
    for (const char* column : {arm.no, arm.paperNo, arm.note}) {
        // A kind without paper numbers shows a fixed text, which no cleaned search text
        // contains (a typed "-" is cleaned to its full-width form).
        if (column[0] == '\'') continue;
        tests << QStringLiteral("%1 like ? escape '\\'").arg(QLatin1String(column));
        *params << pattern;
    }
    return QStringLiteral(" where (") + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The search text as the list compares it: trimmed, cleaned, wildcards escaped.
QString searchPattern(const QString& search) {
    const QString t = SanitizeSqlText(search.trimmed());
    return t.isEmpty() ? QString() : LikeContains(t);
}

}  // namespace

QString DjcxListSql(const QString& search, Params* params) {
    const QString pattern = searchPattern(search);
    QStringList arms;
    for (const DjcxArm& arm : kArms) {
        QString sql =
            QStringLiteral(
                "select %1 as djh,%2 as rq,coalesce(%3,0) as yfje,coalesce(%4,0) as sfje,"
                "coalesce(%5,'') as zflx,coalesce(%6,'') as dnote,coalesce(a.a_name,'') as "
                "a_name,%7 as ghskh,coalesce(u.u_name,'') as u_name,%8 as ck_name,%9 as djh2,")
                .arg(QLatin1String(arm.no), QLatin1String(arm.date), QLatin1String(arm.due),
                     QLatin1String(arm.paid), QString::fromUtf8(arm.kind),
                     QLatin1String(arm.note), QLatin1String(arm.partnerName),
                     arm.warehouseColumn ? QStringLiteral("coalesce(c.ck_name,'')")
                                         : QStringLiteral("'------'"),
                     QLatin1String(arm.paperNo)) +
            QString::number(arm.dsort) + QStringLiteral(" as dsort from ") +
            QLatin1String(arm.header) + QStringLiteral(" a");
        if (arm.partnerTable)
            sql += QStringLiteral(" left join %1 p on p.%2=a.%2")
                       .arg(QLatin1String(arm.partnerTable), QLatin1String(arm.partnerSn));
        sql += QStringLiteral(" left join jxc_user u on u.u_sn=a.u_sn");
        if (arm.warehouseColumn)
            sql += QStringLiteral(" left join jxc_ckxx c on c.ck_sn=a.") +
                   QLatin1String(arm.warehouseColumn);
        sql += searchWhere(arm, pattern, params);
        // Each kind newest first straight from its date index; the kinds follow one
        // another in dsort order as "union all" runs them. An order by over the whole
        // union would sort every bill before the first one is shown.
        sql += QStringLiteral(" order by %1 desc,%2 desc")
                   .arg(QLatin1String(arm.date), QLatin1String(arm.no));
        arms << QStringLiteral("select * from (") + sql + QLatin1Char(')');
    }
    return arms.join(QStringLiteral(" union all "));
}

QString DjcxCountSql(const QString& search, Params* params) {
    const QString pattern = searchPattern(search);
    QStringList counts;
    for (const DjcxArm& arm : kArms)
        counts << QStringLiteral("(select count(*) from ") + QLatin1String(arm.header) +
                      QStringLiteral(" a") + searchWhere(arm, pattern, params) + QLatin1Char(')');
    return QStringLiteral("select ") + counts.join(QLatin1Char('+'));
}

QString DjcxKind(const QString& billNo) {
    return billNo.left(2).toUpper();
}

QString DjcxLinesSql(const QString& billNo, Params* params) {
    struct Lines {
        const char *prefix, *table, *no, *qty;
    };
    static const Lines kLines[] = {
        {"CJ", "jxc_jhsp", "j_sn", "jh_sl"},     {"CT", "jxc_thsp", "gl_djh", "th_sl"},
        {"XS", "jxc_lsxssp", "gl_djh", "ls_sl"}, {"XT", "jxc_xsthsp", "gl_djh", "th_sl"},
        {"DB", "jxc_dbsp", "gl_djh", "db_sl"},   {"BS", "jxc_bssp", "gl_djh", "bs_sl"},
        {"BY", "jxc_bysp", "gl_djh", "by_sl"},
    };
    const QString kind = DjcxKind(billNo);
    for (const Lines& l : kLines) {
        if (kind != QLatin1String(l.prefix)) continue;
        *params << billNo;
        // A line whose goods row is gone still shows with its code.
        return QStringLiteral(
                   "select a.%1 as sl,a.g_sn,coalesce(b.g_name,'') as g_name,coalesce("
                   "b.dw_name,'') as dw_name,coalesce(b.gg_name,'') as gg_name,coalesce("
                   "b.color_name,'') as color_name from %2 a left join jxc_goods b on "
                   "b.g_sn=a.g_sn where a.%3=? order by a.id")
            .arg(QLatin1String(l.qty), QLatin1String(l.table), QLatin1String(l.no));
    }
    return {};
}

}  // namespace jxc
