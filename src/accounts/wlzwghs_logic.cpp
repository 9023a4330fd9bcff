/*
 * Builds the SQL texts behind the supplier's document list and turns one selected document into
 * the variables of its print. The statement functions run nothing themselves: they return text
 * with question marks and, where they take Params, fill it in the same order, so text and
 * parameters must be changed together. The print functions do read the database, for a bill's
 * header amounts and the supplier's contact data. Amounts stored negative are turned positive on
 * the way out.
 */
#include "wlzwghs_logic.h"

#include "account_side_logic.h"
#include "capitals.h"
#include "collection_deletion_logic.h"
#include "globals.h"
#include "name_match_logic.h"

namespace jxc {

namespace {

struct SupplierContact {
    QString name, contact, tele, address;
};

// Reads one supplier by exact code. An unknown code leaves all four fields empty, so a print still
// gets its variables, only blank.
SupplierContact contactOf(const QString& ghsSn) {
    SupplierContact c;
    QSqlQuery& q = OpenSelect(QStringLiteral("select ghs_name,ghs_lxr,ghs_tele,ghs_address from "
                                             "jxc_ghsxx where ghs_sn=?"),
                              {ghsSn});
    if (q.next()) {
        c.name = ValueText(q.value(0));
        c.contact = ValueText(q.value(1));
        c.tele = ValueText(q.value(2));
        c.address = ValueText(q.value(3));
    }
    q.finish();
    return c;
}

}  // namespace

// Joins receipts, returns and payments into one list and filters the joined rows by date and
// supplier. Both dates are inclusive. The text "abc" gives the parameters from, to and three times
// "%abc%"; a code gives from, to and the code.
QString GhsDjSql(const QString& text, const QString& from, const QString& to, Params* params,
                 const QString& code) {
    QString t = text.trimmed();
    // The two words are captions, not names. Clearing them makes the pattern "%%", which matches
    // any text that is not null.
    if (t == kAllSuppliersText || t == QStringLiteral("当前列表供货商")) t.clear();
    const QString like = QLatin1Char('%') + t + QLatin1Char('%');
    QString who = QStringLiteral("(ghs_sn like ? or ghs_jm like ? or ghs_name like ?)");
    *params = {from, to, like, like, like};
    // A code replaces the three pattern tests by one exact test, so the parameter list shrinks
    // from five to three with it.
    if (!code.isEmpty()) {
        who = QStringLiteral("ghs_sn=?");
        *params = {from, to, code};
    }
    // The outer filter and the sort use the column names of the first select, so the other two
    // must keep its column order. A payment of 50 shows paid 50 and open -50; a payment stored as
    // -50 shows payable 50 and open 50.
    return QStringLiteral(
        "select * from ("
        "select a.j_sn as djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.j_jhrq as rq,"
        "a.j_yfje as yfje,a.j_sfje as sfje,round(a.j_yfje-a.j_sfje,4) as wfje,a.j_yhje as yhje,"
        "'进货支付' as zflx,a.u_sn,c.u_name,a.a_name,a.j_note as dnote,'1' as dsort "
        "from jxc_jhd a join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b") " "
        "left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gl_djh,a.ghs_sn,b.ghs_name,b.ghs_jm,a.ck_sn,d.ck_name,a.th_thrq,"
        "a.th_yfje,a.th_sfje,round(a.th_yfje-a.th_sfje,4),0,'退货还款',a.u_sn,c.u_name,"
        "a.a_name,a.th_note,'2' from jxc_thd a "
        "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn left join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "union all select a.gf_sn,a.ghs_sn,b.ghs_name,b.ghs_jm,'','',a.gf_fkrq,"
        "iif(a.gf_fkje<0,-1*a.gf_fkje,0),iif(a.gf_fkje>0,a.gf_fkje,0),-1*a.gf_fkje,0,a.gf_fkfs,"
        "a.u_sn,c.u_name,a.a_name,a.gf_note,'3' from jxc_ghsfk a "
        "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn "
        "where abs(coalesce(a.gf_fkje,0))>=0.0001) "
        "where rq>=? and rq<=? and ") +
           who + QStringLiteral(" order by rq desc,dsort,djh desc");
}

// The absolute values come as the extra columns sl and zje beside the signed originals; a gl_sl of
// -3 gives an sl of 3.
QString GhsDjListSql() {
    return QStringLiteral(
        "select *,iif(gl_sl<0,-1*gl_sl,gl_sl) as sl,iif(gl_zje<0,-1*gl_zje,gl_zje) as zje "
        "from jxc_goodslist where gl_djh=? order by id");
}

// The number is bound four times: once for each of the three selects written here and once for the
// statement appended by SpreadCollectionsOfBillSql.
QString GhsDjFkSql(const QString& number, Params* params) {
    *params = {number, number, number, number};
    return QStringLiteral(
        "select * from ("
        "select a.j_sn as djh,a.ghs_sn,b.ghs_name,a.j_jhrq as rq,-1*d.xj_je as sfje,"
        "'采购开单时的实付款' as dnote,'采购开单付款' as fktype,a.a_name,c.u_name "
        "from jxc_jhd a join jxc_xjyh d on a.j_sn=d.gl_djh "
        "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn where a.j_sn=? "
        "union all select a.gf_sn,a.ghs_sn,b.ghs_name,a.gf_fkrq,-1*d.xj_je,a.gf_note,a.gf_fkfs,"
        "a.a_name,c.u_name from jxc_ghsfk a join jxc_xjyh d on a.gf_sn=d.gl_djh "
        "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn "
        "where a.gl_djh=? "
        "union all select a.gf_sn,a.ghs_sn,b.ghs_name,a.gf_fkrq,-1*a.gf_fkje,a.gf_note,a.gf_fkfs,"
        "a.a_name,c.u_name from jxc_ghsfk a "
        "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
        " left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=? and coalesce(a.gf_je,0)=0 "
        "union all ") +
           SpreadCollectionsOfBillSql(SupplierSide()) + QStringLiteral(") order by djh");
}

QMap<QString, QString> SupplierPrintVariables(const SupplierPrintRow& row) {
    const QString kind = row.number.left(2);
    QMap<QString, QString> v;
    // A journal amount of -200 becomes 200 on the voucher, while a list row's paid amount is taken
    // as it is.
    if (kind == QLatin1String("GF")) {
        const double amount = row.journalRow ? -row.paid : row.paid;
        return PaymentVoucherVariables(row.ghsSn, row.number, row.kind, row.note, row.handler,
                                       row.operatorName, amount);
    }
    if (kind != QLatin1String("CJ") && kind != QLatin1String("CT")) return v;
    double due = row.due, paid = row.paid;
    if (row.journalRow) {
        // A journal row carries money, not the bill: the amounts come from its header.
        QSqlQuery& q =
            OpenSelect(kind == QLatin1String("CJ")
                           ? QStringLiteral("select j_yfje,j_sfje from jxc_jhd where j_sn=?")
                           : QStringLiteral("select th_yfje,th_sfje from jxc_thd where gl_djh=?"),
                       {row.number});
        // Reset first, so a bill whose header is not found prints zero and not the journal's
        // money.
        due = paid = 0;
        if (q.next()) {
            due = q.value(0).toDouble();
            paid = q.value(1).toDouble();
        }
        q.finish();
    }
    // Returns are stored negative: the print shows them positive.
    if (kind == QLatin1String("CT")) {
        due = -due;
        paid = -paid;
    }
    const SupplierContact c = contactOf(row.ghsSn);
    v[QStringLiteral("comName")] = companyName;
    v[QStringLiteral("comTele")] = companyTele;
    v[QStringLiteral("comAddress")] = companyAddress;
    v[QStringLiteral("ghsName")] = c.name;
    v[QStringLiteral("ghsLxr")] = c.contact;
    v[QStringLiteral("ghsTele")] = c.tele;
    v[QStringLiteral("ghsAddress")] = c.address;
    v[QStringLiteral("ckName")] = row.warehouse;
    v[QStringLiteral("jhDate")] = row.date;
    v[QStringLiteral("Note")] = row.note;
    v[QStringLiteral("uName")] = row.handler;
    // yf and sf carry the amounts in words, so the sign has to be settled before this point.
    v[QStringLiteral("yf")] = AmountToCapitals(due);
    v[QStringLiteral("sf")] = AmountToCapitals(paid);
    return v;
}

QMap<QString, QString> PaymentVoucherVariables(const QString& ghsSn, const QString& number,
                                               const QString& method, const QString& note,
                                               const QString& handler, const QString& operatorName,
                                               double amount) {
    // The digit cells are the base of the map and the named variables are added to it. The amount
    // is used as given, so callers must pass it with the sign it shall be printed with.
    QMap<QString, QString> v = VoucherDigitCells(amount);
    v[QStringLiteral("bTitle")] = companyShortName + QStringLiteral("付款单");
    v[QStringLiteral("comName")] = companyName;
    v[QStringLiteral("comTele")] = companyTele;
    v[QStringLiteral("comAddress")] = companyAddress;
    const SupplierContact c = contactOf(ghsSn);
    v[QStringLiteral("ghsName")] = c.name;
    v[QStringLiteral("ghsTele")] = c.tele;
    v[QStringLiteral("ghsAddress")] = c.address;
    // Inserting a whole map overwrites equal keys, so a party variable returned here wins over one
    // set above, and the assignments below win over both.
    v.insert(VoucherParties(false, {companyName, companyTele, companyAddress},
                            {c.name, c.tele, c.address}));
    v[QStringLiteral("aname")] = operatorName;
    v[QStringLiteral("uname")] = handler;
    v[QStringLiteral("djh")] = number;
    v[QStringLiteral("fkfs")] = method;
    v[QStringLiteral("pnote")] = note;
    v[QStringLiteral("sf")] = AmountToCapitals(amount);
    return v;
}

}  // namespace jxc
