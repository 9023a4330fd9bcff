/*
 * Supplies the overview windows with their texts, SQL and figures, apart from any widget. Each
 * side is a constant OverviewSide, and the functions take one to choose tables, columns and number
 * format. OverviewRecordsSql feeds both the record grid and ReadOverviewFigures, and both ways of
 * summing end in FiguresOf, so the rules for the shown amounts exist once. The partner's address
 * data and note are read and written separately, by code.
 */
#include "zhgl_logic.h"

#include "account_side_logic.h"

namespace jxc {

// Built on the first call and then kept for the life of the program, so callers may hold the
// reference, as PartnerOverview does.
const OverviewSide& SupplierOverview() {
    static const OverviewSide s = [] {
        OverviewSide o;
        o.partner = &PartnerKind::Supplier();
        o.contracts = &SupplierContracts();
        o.windowName = QStringLiteral("F_GhsZhgl");
        o.caption = QStringLiteral("供货商管理");
        // The customer side has other query names, so the record and line lists of the two windows
        // do not overwrite each other.
        o.recordQuery = QStringLiteral("Q_Ghszh1");
        o.lineQuery = QStringLiteral("Q_Ghszh2");
        o.searchCaption = QStringLiteral("输入供货商名称或编号：");
        o.listButton = QStringLiteral("供货商管理");
        o.accountButton = QStringLiteral("供货商账务");
        o.nameLabel = QStringLiteral("供货商名称：");
        o.addressLabel = QStringLiteral("供货商地址：");
        o.payableLabel = QStringLiteral("我方应付：");
        o.paidLabel = QStringLiteral("我方实付：");
        o.differenceOnActivation = QStringLiteral("我方预支：");
        o.differenceNotNegative = QStringLiteral("未付金额");
        o.differenceNegative = QStringLiteral("我方预支");
        o.billsTab = QStringLiteral("供货商供货情况");
        o.billsGroup = QStringLiteral("采购/退货/付款记录");
        o.noPartner = QStringLiteral("请选择供货商！");
        o.noteColumn = QStringLiteral("ghs_note");
        // Decides how FiguresOf writes a zero sum: "0.00" here, "0" on the customer side.
        o.supplierFormat = true;
        return o;
    }();
    return s;
}

const OverviewSide& CustomerOverview() {
    static const OverviewSide s = [] {
        OverviewSide o;
        o.partner = &PartnerKind::Customer();
        o.contracts = &CustomerContracts();
        o.windowName = QStringLiteral("F_Khzhgl");
        o.caption = QStringLiteral("客户管理");
        o.recordQuery = QStringLiteral("Q_Khzh1");
        o.lineQuery = QStringLiteral("Q_Khzh2");
        o.searchCaption = QStringLiteral("输入客户名称或编号：");
        o.listButton = QStringLiteral("客户管理");
        o.accountButton = QStringLiteral("客户账务");
        o.nameLabel = QStringLiteral("客户名称：");
        o.addressLabel = QStringLiteral("客户地址：");
        o.payableLabel = QStringLiteral("应收金额：");
        o.paidLabel = QStringLiteral("实收金额：");
        o.differenceOnActivation = QStringLiteral("相差金额：");
        o.differenceNotNegative = QStringLiteral("未付金额：");
        o.differenceNegative = QStringLiteral("客户预存：");
        o.billsTab = QStringLiteral("客户销售情况");
        o.billsGroup = QStringLiteral("销售/退货/付款记录");
        o.noPartner = QStringLiteral("请选择客户！");
        o.noteColumn = QStringLiteral("kh_note");
        o.supplierFormat = false;
        return o;
    }();
    return s;
}

// Joins bills, returns and payments into one list, sorted in that order by dsort, then by date and
// number. Each of the three branches has its own placeholder, so the same code is bound three
// times; a further branch needs a further parameter. A payment has no warehouse and is split by
// sign: 80 becomes payable 0 and paid 80, while -50 becomes payable 50 and paid 0.
QString OverviewRecordsSql(const OverviewSide& side, const QString& partnerCode, Params* params) {
    *params = {partnerCode, partnerCode, partnerCode};
    // The partner code filters inside each branch, so that each reads its rows through
    // the partner-led index of its table.
    if (side.partner->supplier)
        return QStringLiteral(
            "select a.j_sn as djh,d.ck_name,a.j_yfje as yfje,a.j_sfje as sfje,c.u_name,"
            "'进货单' as zflx,a.ghs_sn,1 as dsort,a.j_jhrq as rq from jxc_jhd a "
            "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
            " join jxc_user c on a.u_sn=c.u_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
            "where a.ghs_sn=? "
            "union all select a.gl_djh,d.ck_name,a.th_yfje,a.th_sfje,c.u_name,'退货单',a.ghs_sn,"
            "2,a.th_thrq from jxc_thd a "
            "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
            " join jxc_user c on a.u_sn=c.u_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
            "where a.ghs_sn=? "
            "union all select a.gf_sn,'',case when a.gf_fkje<0 then -a.gf_fkje else 0 end,"
            "case when a.gf_fkje>0 then a.gf_fkje else 0 end,c.u_name,a.gf_fkfs,a.ghs_sn,3,"
            "a.gf_fkrq from jxc_ghsfk a "
            "join jxc_ghsxx b on a.ghs_sn=b.ghs_sn" JXC_FIRST_GHS("b")
            " join jxc_user c on a.u_sn=c.u_sn where a.ghs_sn=? "
            "order by dsort,rq,djh");
    // Same shape as the supplier's statement. The column names of a union come from its first
    // branch, so the aliases the grid and the sums use are set there only.
    return QStringLiteral(
        "select a.gl_djh as djh,d.ck_name,a.ls_yfje as yfje,a.ls_sfje as sfje,c.u_name,"
        "'销售单' as fktype,a.kh_sn,1 as dsort,a.ls_xsrq as rq from jxc_lsxsd a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " join jxc_user c on a.u_sn=c.u_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.kh_sn=? "
        "union all select a.gl_djh,d.ck_name,a.th_yfje,a.th_sfje,c.u_name,'退货单',a.kh_sn,"
        "2,a.th_xsrq from jxc_xsthd a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " join jxc_user c on a.u_sn=c.u_sn join jxc_ckxx d on a.ck_sn=d.ck_sn "
        "where a.kh_sn=? "
        "union all select a.kf_sn,'',case when a.kf_fkje<0 then -a.kf_fkje else 0 end,"
        "case when a.kf_fkje>0 then a.kf_fkje else 0 end,c.u_name,a.kf_fkfs,a.kh_sn,3,"
        "a.kf_fkrq from jxc_khfk a "
        "join jxc_khxx b on a.kh_sn=b.kh_sn" JXC_FIRST_KH("b")
        " join jxc_user c on a.u_sn=c.u_sn where a.kh_sn=? "
        "order by dsort,rq,djh");
}

// Writes an amount without needless zeros: 12.50 gives "12.5", 100 gives "100", 0.5 gives ".5" and
// -0.25 gives "-.25". Zero gives an empty string, which callers must replace.
QString HashFormat(double value) {
    // Two decimals are always written, so the loop that strips zeros stops at the point at the
    // latest: "100.00" becomes "100." and keeps its whole part.
    QString s = QString::number(qAbs(RoundMoney(value)), 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s.startsWith(QLatin1String("0"))) s.remove(0, 1);
    if (s.isEmpty()) return s;
    return RoundMoney(value) < 0 ? QLatin1Char('-') + s : s;
}

// Without rows all figures are "0" and the difference label is empty, which tells the caller to
// keep the label it has.
OverviewFigures FiguresOf(const OverviewSide& side, int rows, double payable, double paid) {
    OverviewFigures f{QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("0")};
    if (rows <= 0) return f;
    const auto label = [&side](double sum) {
        if (side.supplierFormat) {
            const QString s = HashFormat(sum);
            return s.isEmpty() ? QStringLiteral("0.00") : s;
        }
        // Zero is caught before HashFormat, which would return an empty text for it.
        return RoundMoney(sum) == 0 ? QStringLiteral("0") : HashFormat(sum);
    };
    f.payable = label(payable);
    f.paid = label(paid);
    // Taken from the formatted texts, so the difference agrees with the two amounts on screen.
    // Payable 120.5 and paid 150 give -29.5, shown as "29.5" under the negative label; the sign is
    // told by the label alone.
    const double d = RoundMoney(f.payable.toDouble() - f.paid.toDouble());
    const bool negative = d < 0;
    f.differenceLabel = negative ? side.differenceNegative : side.differenceNotNegative;
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0".
    f.difference = QString::number(negative ? -d : d + 0.0, 'g', 15);
    return f;
}

// Gets the figures without a grid by wrapping the record list in a sum. coalesce covers a partner
// without records, for whom sum() is null; the count of 0 then leads FiguresOf to its defaults.
OverviewFigures ReadOverviewFigures(const OverviewSide& side, const QString& partnerCode) {
    Params p;
    const QString sql = OverviewRecordsSql(side, partnerCode, &p);
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select count(*),coalesce(sum(yfje),0),coalesce(sum(sfje),0) from (") + sql +
            QLatin1Char(')'),
        p);
    int rows = 0;
    double yf = 0, sf = 0;
    if (q.next()) {
        rows = q.value(0).toInt();
        yf = q.value(1).toDouble();
        sf = q.value(2).toDouble();
    }
    q.finish();
    return FiguresOf(side, rows, yf, sf);
}

// The values are read by position, so the order of the selected columns and the indexes below must
// change together. Where several rows share a code, the one with the lowest id is taken; with
// none, every field stays empty.
OverviewPartner ReadOverviewPartner(const OverviewSide& side, const QString& partnerCode) {
    const PartnerKind& k = *side.partner;
    OverviewPartner p;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select ") + k.codeColumn() + QLatin1Char(',') + k.nameColumn() +
                       QLatin1Char(',') + k.col("lxr") + QLatin1Char(',') + k.col("tele") +
                       QLatin1Char(',') + k.col("address") + QLatin1Char(',') + side.noteColumn +
                       QStringLiteral(" from ") + k.table + QStringLiteral(" where ") +
                       k.codeColumn() + QStringLiteral("=? order by id limit 1"),
                   {partnerCode});
    if (q.next()) {
        p.code = ValueText(q.value(0));
        p.name = ValueText(q.value(1));
        p.contact = ValueText(q.value(2));
        p.tele = ValueText(q.value(3));
        p.address = ValueText(q.value(4));
        p.note = ValueText(q.value(5));
    }
    q.finish();
    return p;
}

// An empty code means that no partner is shown, and nothing is written. Table and column names
// come from the side, while note and code are bound as values. The update reaches every row with
// that code, not just the one ReadOverviewPartner picks.
void SaveOverviewNote(const OverviewSide& side, const QString& partnerCode, const QString& note) {
    if (partnerCode.isEmpty()) return;
    Transaction tx;
    ExecSql(QStringLiteral("update ") + side.partner->table + QStringLiteral(" set ") +
                side.noteColumn + QStringLiteral("=? where ") + side.partner->codeColumn() +
                QStringLiteral("=?"),
            {note.trimmed(), partnerCode});
    tx.commit();
}

}  // namespace jxc
