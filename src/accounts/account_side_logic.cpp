/*
 * Describes the customer side of the partner accounts as data: the names, signs, texts and
 * callbacks that the shared collection and deletion code works from. makeCustomerSide() fills one
 * AccountSide with two bill kinds, sales and customer returns, and CustomerSide() hands out the
 * single constant instance. The figure callbacks of both kinds meet in moveSalesFigures(), which
 * corrects the day's row and the warehouse's month with opposite signs. Callbacks that look a bill
 * up need its rows still stored.
 */
#include "account_side_logic.h"

#include <QSqlQuery>
#include <utility>

#include "datamodule.h"
#include "posting.h"

namespace jxc {

namespace {

// The day's figures of a bill taken back; a day without its row has nothing to take back.
void takeBackDay(const QString& date, double qty, double cost, double amount) {
    // The arguments arrive signed, so the statement adds: taking back a sale of 100 that cost 60
    // passes -100 and -60 and lowers the profit by 40. Without coalesce a null figure would stay
    // null.
    ExecSql(QStringLiteral("update jxc_tempyyfx set yy_xssl=round(coalesce(yy_xssl,0)+?,4),"
                           "yy_xscb=round(coalesce(yy_xscb,0)+?,4),"
                           "yy_xsje=round(coalesce(yy_xsje,0)+?,4),"
                           "yy_xslr=round(coalesce(yy_xslr,0)+?,4) where yy_rq=?"),
            {qty, cost, amount, amount - cost, date});
}

// A sale's figures with the signs of its posting: factor -1 takes a sale back, +1 a
// customer return (whose posting took them off).
void moveSalesFigures(double factor, double qty, double cost, double amount, const QString& date,
                      const QString& ck) {
    takeBackDay(date, factor * qty, factor * cost, factor * amount);
    MonthFigures m;
    // Stock moves against sales: taking back 3 pieces that cost 60 (factor -1) adds 3 and 60 to
    // the month's stock and takes the same off its sold quantity and cost.
    m.stockQty = -factor * qty;
    m.stockValue = -factor * cost;
    m.salesQty = factor * qty;
    m.salesAmount = factor * amount;
    m.salesProfit = factor * (amount - cost);
    m.salesCost = factor * cost;
    // The month key is the first seven characters of the date, so the date has to be text in the
    // form yyyy-MM-dd.
    AddMonthFigures(date.left(7), ck, m);
}

AccountSide makeCustomerSide() {
    AccountSide s;
    // Table and column names are put into the SQL text itself, not bound as values, so each must
    // match the schema exactly; a wrong one shows only when its statement runs.
    s.partnerTable = QStringLiteral("jxc_khxx");
    s.partnerKey = QStringLiteral("kh_sn");
    s.partnerName = QStringLiteral("kh_name");
    s.balance = QStringLiteral("kh_lwje");
    s.ownSign = 1;

    s.payTable = QStringLiteral("jxc_khfk");
    s.payNo = QStringLiteral("kf_sn");
    s.payDate = QStringLiteral("kf_fkrq");
    s.payMethod = QStringLiteral("kf_fkfs");
    // A one-bill collection of 100 with 20 kept here credited its bill with 80; deletion falls
    // back on that difference when the collection has no allocation rows.
    s.payLeft = QStringLiteral("kf_fkje");
    s.payNote = QStringLiteral("kf_note");
    s.payAmount = QStringLiteral("kf_je");
    s.payPrefix = QStringLiteral("KF");

    s.bill = QStringLiteral("jxc_lsxsd");
    s.billKey = QStringLiteral("gl_djh");
    s.billPrefix = QStringLiteral("XS");
    s.billDue = QStringLiteral("ls_yfje");
    s.billPaid = QStringLiteral("ls_sfje");
    // Deleting a collection that wrote off 5 raises ls_yfje by 5 and lowers this column by 5, so
    // their sum stays the same.
    s.billDiscount = QStringLiteral("ls_yhje");
    s.billNote = QStringLiteral("ls_note");
    // Being set, this makes the deletion of a collection restore the bills' earlier reminder
    // dates; an empty name would skip that step.
    s.billReminder = QStringLiteral("ls_ckrq");
    s.returnTable = QStringLiteral("jxc_xsthd");

    s.journalKind = QStringLiteral("收款单收款");
    s.journalSign = 1;
    s.fragmentWord = QStringLiteral("收款");
    s.oneBillNote = QStringLiteral("为销售单");
    s.spreadNote = QStringLiteral("销售单合计收款");
    s.logWord = QStringLiteral("客户付款单");
    s.nonPositive = QStringLiteral("收款金额必须大于0！");
    s.amountName = QStringLiteral("收款金额");
    s.differenceBefore = {QStringLiteral("从客户预付款中扣除"), QStringLiteral("该单据对用客欠款"),
                          QStringLiteral("该单据客户欠款")};
    s.differenceAfter = {QStringLiteral("元"), QStringLiteral("元进行核销"), QStringLiteral("元")};
    s.spreadNoteWhenNothingOwed = false;

    // A one-bill write-off changes no figures; a spread one lowers the day's sales profit.
    s.oneBillWriteOff = [](const QString&, double) {};
    // The amount comes in negative when the write-off is posted and positive when the collection
    // is deleted: 5 written off books -5, and the deletion adds 5 back to the same day.
    s.spreadWriteOff = [](const QString& date, double writtenOff) {
        DailyFigures f;
        f.salesProfit = writtenOff;
        AddDailyFigures(date, f);
    };

    s.deleteCollectionVerb = QStringLiteral("删除收款单");
    s.deleteCollectionTitle = QStringLiteral("即将删除销售收款单：");
    s.deleteCollectionHint = QStringLiteral("(说明：删除该单后与该客户的往来账务将发生变化！)");
    s.collectedRefusal = QStringLiteral("不允许删除！该单据已经包含收款单据！");

    DeletedBillKind sale;
    sale.prefix = QStringLiteral("XS");
    sale.header = QStringLiteral("jxc_lsxsd");
    sale.key = QStringLiteral("gl_djh");
    sale.lines = QStringLiteral("jxc_lsxssp");
    sale.lineKey = QStringLiteral("gl_djh");
    sale.qty = QStringLiteral("ls_sl");
    sale.dueCol = QStringLiteral("ls_yfje");
    sale.paidCol = QStringLiteral("ls_sfje");
    sale.dateCol = QStringLiteral("ls_xsrq");
    sale.movementFlag = QStringLiteral("xs");
    // Deleting a sale line of 3 puts 3 back into stock and, by soldSign, takes 3 off the quantity
    // sold; a return has both signs turned round.
    sale.stockSign = 1;
    sale.soldSign = -1;
    sale.goodsCounter = QStringLiteral("g_xspl");
    sale.journalKind = MovementJournalKind::Sale;
    sale.costSign = 1;
    // The flag is read from the header, so this must be asked while the bill is stored. An empty
    // result converts to 0 and gives no refusal.
    sale.elsewhere = [](const QString& billNo) -> QString {
        if (GetFirstValue(QStringLiteral("select ls_dhbz from jxc_lsxsd where gl_djh=?"), {billNo})
                .toInt() == 1)
            return QStringLiteral("该单据是调货销售单，请在“调货销售”窗口中删除！");
        return {};
    };
    // Asked for each bill, because a sale of lent goods has the same prefix and header table as a
    // plain one and only its rows tell them apart.
    sale.postedAs = [](const QString& billNo) -> const DeletedBillKind* {
        return IsLentGoodsSale(billNo) ? &LentGoodsSaleKind() : nullptr;
    };
    // A counter sale goes with its counter header and lines; its member gives back the
    // points it earned, even below 0 when he has exchanged them since.
    sale.undoAlso = [](const QString& billNo) {
        // The points are collected first because the headers that hold them are deleted below. A
        // bill with several counter headers gives back the points of each; one without a member is
        // passed over.
        std::vector<std::pair<QString, double>> earned;
        QSqlQuery& q = OpenSelect(QStringLiteral("select coalesce(hy_sn,''),coalesce(pos_bcjf,0) "
                                                 "from jxc_posxsd where gl_djh=? order by id"),
                                  {billNo});
        while (q.next()) earned.emplace_back(ValueText(q.value(0)), q.value(1).toDouble());
        q.finish();
        for (const auto& [member, points] : earned)
            if (!member.isEmpty())
                ExecSql(QStringLiteral("update jxc_hyxx set hy_jf=round(coalesce(hy_jf,0)-?,4) "
                                       "where hy_sn=?"),
                        {points, member});
        ExecSql(QStringLiteral("delete from jxc_posxsd where gl_djh=?"), {billNo});
        ExecSql(QStringLiteral("delete from jxc_posxssp where gl_djh=?"), {billNo});
    };
    sale.logVerb = QStringLiteral("删除零售销售单");
    sale.title = QStringLiteral("即将删除零售销售单：");
    sale.hint = QStringLiteral("(说明：删除该单后，库存将增加，原销售业务将撤销！)");
    // The sales amount is the amount due, not the amount received, so a partly paid sale is taken
    // back whole.
    sale.takeBackFigures = [](const QString&, double sl, double cost, double due, double,
                              const QString& date,
                              const QString& ck) { moveSalesFigures(-1, sl, cost, due, date, ck); };

    // elsewhere, postedAs and undoAlso stay empty for returns, so they have to be tested before a
    // call: calling an empty std::function throws.
    DeletedBillKind ret;
    ret.prefix = QStringLiteral("XT");
    ret.header = QStringLiteral("jxc_xsthd");
    ret.key = QStringLiteral("gl_djh");
    ret.lines = QStringLiteral("jxc_xsthsp");
    ret.lineKey = QStringLiteral("gl_djh");
    ret.qty = QStringLiteral("th_sl");
    ret.dueCol = QStringLiteral("th_yfje");
    ret.paidCol = QStringLiteral("th_sfje");
    ret.dateCol = QStringLiteral("th_xsrq");
    ret.movementFlag = QStringLiteral("xt");
    ret.stockSign = -1;
    ret.soldSign = 1;
    // The return's posting counted one more sale per line: its deletion takes it back.
    ret.goodsCounter = QStringLiteral("g_xspl");
    ret.journalKind = MovementJournalKind::CustomerReturn;
    // Turns the negative cost sum of the return's movement rows positive, as moveSalesFigures()
    // expects: -60 becomes 60.
    ret.costSign = -1;
    ret.logVerb = QStringLiteral("删除销售退货单");
    ret.title = QStringLiteral("即将删除销售退货单：");
    ret.hint = QStringLiteral("(说明：删除该单后库存将减少，原退货业务将撤销！)");
    // The return's value is stored negative: its positive value comes back as sales.
    ret.takeBackFigures = [](const QString&, double sl, double cost, double due, double,
                             const QString& date,
                             const QString& ck) { moveSalesFigures(1, sl, cost, -due, date, ck); };

    // The kinds are copied here, so a change to sale or ret after this line would not reach the
    // side.
    s.kinds = {sale, ret};
    return s;
}

}  // namespace

const AccountSide& CustomerSide() {
    // Built on the first call and kept until the program ends, so references to the side and its
    // kinds stay valid.
    static const AccountSide side = makeCustomerSide();
    return side;
}

}  // namespace jxc
