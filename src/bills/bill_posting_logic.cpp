#include "bill_posting_logic.h"

#include <QDate>
#include <cmath>

#include "bill_logic.h"
#include "globals.h"
#include "lookups.h"
#include "numbering.h"
#include "posting.h"
#include "rights.h"

namespace jxc {

namespace {

// The discount granted, as a line of quantity 0 carrying -D under the operator posting.
void addDiscountLine(const BillKindSpec& k, const QString& billNo, double amount) {
    QString columns = KindSql({k.lineNo, QStringLiteral(",g_sn,a_name,"), k.linePrice,
                               QStringLiteral(","), k.lineQty, QStringLiteral(","), k.lineAmount});
    QString values = QStringLiteral("?,?,?,?,0,?");
    Params params{billNo, kDiscountGoodsSn, curAdminName, amount, amount};
    if (k.hasFactor()) {
        columns += KindSql({QStringLiteral(","), k.lineFactor, QStringLiteral(","), k.lineNet});
        values += QStringLiteral(",1,?");
        params << amount;
    }
    ExecSql(KindSql({QStringLiteral("insert into "), k.lineTable, QStringLiteral(" ("), columns,
                     QStringLiteral(") values ("), values, QStringLiteral(")")}),
            params);
}

// One movement row per line of the bill (the discount line included), with the names of
// its header, goods, handler, warehouse and partner; the profit at the goods' preset
// purchase price.
void writeMovementRows(const BillKindSpec& k, const QString& billNo) {
    ExecSql(KindSql({QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,"
                                    "g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,ck_sn,"
                                    "ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,"
                                    "gl_dqkc) select ?,l."),
                     k.lineNo,
                     QStringLiteral(",h."),
                     k.headerDate,
                     QStringLiteral(",l.g_sn,g.g_name,g.g_jm,g.dw_name,l."),
                     k.linePrice,
                     QStringLiteral(",l."),
                     k.lineQty,
                     QStringLiteral(",l."),
                     k.lineAmount,
                     QStringLiteral(",round(coalesce(l."),
                     k.lineAmount,
                     QStringLiteral(",0)-coalesce(l."),
                     k.lineQty,
                     QStringLiteral(",0)*coalesce(g.g_jj,0),4),u.u_name,l.a_name,c.ck_sn,c.ck_name,"
                                    "p."),
                     k.partnerSn,
                     QStringLiteral(",p."),
                     k.partnerName,
                     QStringLiteral(",g.gg_name,g.color_name,l."),
                     k.lineQty,
                     QStringLiteral(",'',0 from "),
                     k.lineTable,
                     QStringLiteral(" l join "),
                     k.headerTable,
                     QStringLiteral(" h on h."),
                     k.headerNo,
                     QStringLiteral("=l."),
                     k.lineNo,
                     QStringLiteral(" join jxc_goods g on g.g_sn=l.g_sn "
                                    "join jxc_user u on u.u_sn=h.u_sn "
                                    "join jxc_ckxx c on c.ck_sn=h.ck_sn join "),
                     k.partnerTable,
                     QStringLiteral(" p on p."),
                     k.partnerSn,
                     QStringLiteral("=h."),
                     k.headerPartner,
                     QStringLiteral(" where l."),
                     k.lineNo,
                     QStringLiteral("=? order by l.id")}),
            {k.flag, billNo});
}

// The partner's prepayment covers D: a "预存款支付" row of -D that its paid totals leave
// out (amount column 0).
void writePrepaymentRow(const BillKindSpec& k, const BillHeader& bill, double difference,
                        const QString& op) {
    const QString c = k.prepaymentColumn;
    const QString sn =
        GetNextBillNo(k.prepaymentTable, c + QStringLiteral("_sn"), k.prepaymentPrefix);
    ExecSql(KindSql({QStringLiteral("insert into "), k.prepaymentTable, QStringLiteral(" ("), c,
                     QStringLiteral("_sn,"), c, QStringLiteral("_fkrq,"), c,
                     QStringLiteral("_fkfs,"), c, QStringLiteral("_fkje,"), c,
                     QStringLiteral("_note,gl_djh,"), c, QStringLiteral("_je,u_sn,a_name,"),
                     k.partnerSn, QStringLiteral(") values (?,?,?,?,?,?,0,?,?,?)")}),
            {sn, bill.date, QStringLiteral("预存款支付"), -difference,
             QString(bill.billNo + QStringLiteral("从预付款中支付") + DecimalText(difference)),
             bill.billNo, bill.userSn, op, bill.partnerSn});
}

}  // namespace

QString BillHeaderRefusal(const BillHeader& bill) {
    if (bill.billNo.trimmed().isEmpty()) return QStringLiteral("单据编号为空，不能保存！");
    if (!QDate::fromString(bill.date, QStringLiteral("yyyy-MM-dd")).isValid())
        return QStringLiteral("单据日期无效：") + bill.date;
    if (!std::isfinite(bill.due) || !std::isfinite(bill.paid))
        return QStringLiteral("金额无效，不能保存！");
    return {};
}

QString BillSavedTwiceText(const QString& billNo) {
    return QStringLiteral("单据 ") + billNo + QStringLiteral(" 已经保存过，不能重复保存！");
}

QString BillPostRefusal(const BillKindSpec& k, const BillHeader& bill) {
    if (const QString why = BillHeaderRefusal(bill); !why.isEmpty()) return why;
    if (BillPosted(k, bill.billNo)) return BillSavedTwiceText(bill.billNo);
    if (BillLineCount(k, bill.billNo) == 0) return QStringLiteral("单据中没有业务发生，不能保存！");
    const auto missing = [](const QString& table, const QString& column, const QString& value) {
        return !RecordExists(table, QStringLiteral("1"),
                             QStringLiteral("where ") + column + QStringLiteral("=?"), {value});
    };
    if (missing(k.partnerTable, k.partnerSn, bill.partnerSn)) return k.partnerMissing;
    // The window asks for the handler before the warehouse.
    if (missing(QStringLiteral("jxc_user"), QStringLiteral("u_sn"), bill.userSn))
        return QStringLiteral("请选择经办人！");
    if (missing(QStringLiteral("jxc_ckxx"), QStringLiteral("ck_sn"), bill.ckSn))
        return QStringLiteral("请选择仓库！");
    if (missing(QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), bill.account))
        return k.accountMissing + bill.account;
    const QString& c = bill.choice;
    if (!c.isEmpty() && c != kSettleFromPrepayment && c != kSettleDiscount && c != kSettleOwing)
        return QStringLiteral("未知的差额处理方式：") + c;
    return {};
}

bool NeedsSettlement(const BillKindSpec& k, double difference) {
    return difference > kMoneyZero || (k.settlesOverpayment && difference < -kMoneyZero);
}

BillSettlement SettleBill(const BillKindSpec& k, double due, double paid, const QString& choice) {
    BillSettlement s;
    s.due = RoundMoney(due);
    s.paid = RoundMoney(paid);
    s.difference = RoundMoney(s.due - s.paid);
    const bool under = s.difference > kMoneyZero;
    const bool over = s.difference < -kMoneyZero;
    s.choice = NeedsSettlement(k, s.difference) ? choice : QString();
    s.discount = s.choice == kSettleDiscount && under;
    s.fromPrepayment = s.choice == kSettleFromPrepayment;
    s.owing = s.choice == kSettleOwing && under;
    s.gain = s.choice == kSettleOwing && over;
    return s;
}

void PostBill(const BillKindSpec& k, const BillHeader& bill, const BillPostingSteps& steps,
              bool approval) {
    const QString op = bill.enteredBy.isEmpty() ? curAdminName : bill.enteredBy;
    const BillSettlement s = SettleBill(k, bill.due, bill.paid, bill.choice);

    // The window's line list before the discount line is added.
    const std::vector<PostedLine> lines = ReadGoodsLines(k, bill.billNo);

    if (s.discount) addDiscountLine(k, bill.billNo, -s.difference);
    steps.writeHeader(s, op);

    MoneyJournalEntry money;
    money.date = bill.date;
    money.billNo = bill.billNo;
    money.kind = k.cashKind;
    money.amount = k.cashSign * s.paid;
    money.handlerName = bill.userName;
    money.partnerName = bill.partnerName;
    money.partnerSn = bill.partnerSn;
    money.warehouseName = bill.ckName;
    money.account = bill.account;
    money.note = bill.note;
    money.operatorName = op;
    PostMoneyJournal(money);

    // Arrears raise what the partner owes, an overpayment (also one kept as deposit)
    // lowers it; a granted discount or a kept gain leaves it alone.
    ExecSql(
        KindSql({QStringLiteral("update "), k.partnerTable, QStringLiteral(" set "), k.partnerCount,
                 QStringLiteral("=coalesce("), k.partnerCount, QStringLiteral(",0)+1,"),
                 k.partnerBalance, QStringLiteral("=round(coalesce("), k.partnerBalance,
                 QStringLiteral(",0)+?,4) where "), k.partnerSn, QStringLiteral("=?")}),
        {k.partnerBalanceSign * s.owed(), bill.partnerSn});

    if (s.fromPrepayment)
        writePrepaymentRow(k, bill, s.difference,
                           steps.prepaymentByBillOperator ? op : curAdminName);

    steps.addFigures(s);

    writeMovementRows(k, bill.billNo);

    for (const PostedLine& line : lines)
        if (line.qty > kMoneyZero)
            WriteMovementJournal(bill.date, line.goodsSn, line.goodsName, k.movementKind, line.qty,
                                 op);

    steps.moveStock(lines);

    if (!approval) k.raiseHandlerCount(bill.userSn);
    const QString n = GoodsCountText(static_cast<int>(lines.size()));
    WriteLog(approval ? k.name + bill.billNo + QStringLiteral("通过审核") + n
                      : QStringLiteral("增加") + k.name + bill.billNo + n);
}

}  // namespace jxc
