/*
 * Prepares returns from posted purchases and sales and writes them when they are saved. A
 * ReturnSourceKind supplies the table and column names, so the same statements serve both
 * directions. HandOverBillToReturn copies source lines into a return's working lines within its
 * own transaction. Saving then runs through PostReturnHeader, whose ReturnPosting feeds
 * WriteReturnMovementRows, and FinishReturnPosting, which logs the return and marks the source.
 * These three open no transaction themselves, so the caller must hold one around them if they are
 * to succeed or fail together.
 */
#include "return_logic.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "bill_lines_logic.h"
#include "bill_posting_logic.h"
#include "globals.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posting.h"
#include "rights.h"
#include "user2_logic.h"

namespace jxc {

namespace {

// The first row of a select as text, empty when there is none.
QStringList firstRow(const QString& sql, const Params& params) {
    // The list gets one entry for each selected column, so an empty list means no row was found,
    // not a row of empty values. The values are copied out before finish releases the result.
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i) out << ValueText(q.value(i));
    q.finish();
    return out;
}

// Tells a return that is still empty, which may take any source, from one whose lines already tie
// it to a partner and warehouse.
int workingLineCount(const BillKindSpec& k, const QString& returnNo) {
    return GetFirstValue(KindSql({QStringLiteral("select count(*) from "), k.lineTable,
                                  QStringLiteral(" where "), k.lineNo, QStringLiteral("=?")}),
                         {returnNo})
        .toInt();
}

}  // namespace

// Built once on the first call and then shared. It keeps pointers to the two bill kinds, so the
// functions behind them must return objects that live as long as the program.
const ReturnSourceKind& PurchaseReturnSource() {
    static const ReturnSourceKind kind = [] {
        ReturnSourceKind k;
        k.returns = &PurchaseReturnKind();
        k.source = &PurchaseBillKind();
        k.returnedMark = QStringLiteral("j_th");
        // Only purchases have this mark; the customer kind leaves it empty and ReadReturnSource
        // then selects a constant 0 in its place.
        k.transferMark = QStringLiteral("j_dhbz");
        k.noteColumn = QStringLiteral("j_note");
        k.paidColumn = QStringLiteral("j_sfje");
        k.sourceName = QStringLiteral("进货单");
        k.partnerWord = QStringLiteral("供货商");
        k.queryCaption = QStringLiteral("采购单据查询");
        k.returnCaption = QStringLiteral("采购退货");
        k.mixedLines =
            QStringLiteral("退货单中已有其他供货商、仓库或单据的商品，请先保存本次的退货单据！");
        // Even a single line names its purchase as the return's source, so once the caller passes
        // that number back in, a line of another purchase is refused.
        k.oneSourcePerReturn = true;
        k.lineSetsSource = true;
        k.copiesFactor = false;
        return k;
    }();
    return kind;
}

// Differs from the purchase kind in its rules as well as its names: it allows several sources,
// leaves a single line without a source of its own and copies two more line columns.
const ReturnSourceKind& CustomerReturnSource() {
    static const ReturnSourceKind kind = [] {
        ReturnSourceKind k;
        k.returns = &CustomerReturnKind();
        k.source = &SalesBillKind();
        k.returnedMark = QStringLiteral("ls_th");
        k.noteColumn = QStringLiteral("ls_note");
        k.paidColumn = QStringLiteral("ls_sfje");
        k.sourceName = QStringLiteral("销售单");
        k.partnerWord = QStringLiteral("客户");
        k.queryCaption = QStringLiteral("销售单据查询");
        k.returnCaption = QStringLiteral("顾客退货");
        k.mixedLines = QStringLiteral(
            "当前退货单中已有其他客户或仓库的商品，不能加入这张销售单的商品，"
            "请先保存本次的退货单据！");
        // Lines of several sales of the customer may make one return; only a whole
        // sale is marked returned.
        k.oneSourcePerReturn = false;
        k.lineSetsSource = false;
        // Both the sale's and the return's line tables have the factor and net columns, and the
        // copy must carry them over.
        k.copiesFactor = true;
        // A return prepared from a sale lists the sales staff, as the window's own list.
        k.preparedHandlers = HandlerWhereFor(QStringLiteral("xsth"));
        return k;
    }();
    return kind;
}

QString ReturnedTwiceText() {
    return QStringLiteral("该单据已经进行过整单退货，不能重复退货！");
}

QString SaveReturnFirstText() {
    return QStringLiteral("请先保存本次的退货单据！");
}

QString BillQueryOpenText(const ReturnSourceKind& kind) {
    return QStringLiteral("“") + kind.queryCaption + QStringLiteral("”已经打开，请先关闭“") +
           kind.returnCaption + QStringLiteral("”窗口再选择退货单据！");
}

// Column and table names come from the kind and are joined into the statement, while the bill
// number is bound as a parameter. When no row is found the result is returned with its defaults,
// and the caller has to look at found before the other fields.
ReturnSource ReadReturnSource(const ReturnSourceKind& kind, const QString& sourceNo) {
    const BillKindSpec& s = *kind.source;
    ReturnSource r;
    const QString transfer =
        kind.transferMark.isEmpty()
            ? QStringLiteral("0")
            : QStringLiteral("coalesce(") + kind.transferMark + QStringLiteral(",0)");
    const QStringList row =
        firstRow(KindSql({QStringLiteral("select "), s.headerPartner,
                          QStringLiteral(",ck_sn,coalesce("), kind.returnedMark,
                          QStringLiteral(",0),"), transfer, QStringLiteral(" from "), s.headerTable,
                          QStringLiteral(" where "), s.headerNo, QStringLiteral("=? limit 1")}),
                 {sourceNo});
    if (row.isEmpty()) return r;
    r.found = true;
    // The indexes follow the select list: partner, warehouse, returned mark, transfer mark. A mark
    // that is null reads as 0, and only the value 1 counts as set.
    r.partnerSn = row.value(0);
    r.ckSn = row.value(1);
    r.returned = row.value(2).toInt() == 1;
    r.fromTransfer = row.value(3).toInt() == 1;
    return r;
}

// An empty text means the source may be returned. Existence is tested first because the other
// fields say nothing about a bill that was not found.
QString ReturnSourceRefusal(const ReturnSourceKind& kind, const QString& sourceNo,
                            const ReturnSource& r) {
    if (!r.found) return kind.sourceName + sourceNo + QStringLiteral("不存在，不能退货！");
    if (r.fromTransfer)
        return QStringLiteral("该单据是调货销售产生的采购单，其商品没有入库，不能退货！");
    if (r.returned) return ReturnedTwiceText();
    return {};
}

// Adds up the lines as stored, so the value does not depend on what a window has on display. A
// return without lines gives 0 rather than null.
double StoredReturnValue(const ReturnSourceKind& kind, const QString& returnNo) {
    const BillKindSpec& k = *kind.returns;
    return GetFirstValue(KindSql({QStringLiteral("select coalesce(sum("), k.lineAmount,
                                  QStringLiteral("),0) from "), k.lineTable,
                                  QStringLiteral(" where "), k.lineNo, QStringLiteral("=?")}),
                         {returnNo})
        .toDouble();
}

// Gives the first reason against saving, or an empty text. It only reads, so it can be asked
// before posting as well as within it. The two amounts are checked for being valid numbers before
// the general bill rules see them.
QString ReturnPostRefusal(const ReturnSourceKind& kind, const BillHeader& header,
                          const QString& sourceBillNo) {
    static const NumberField kRefundField{QStringLiteral("实收金额")};
    static const NumberField kValueField{QStringLiteral("应收金额")};
    if (const QString why = CheckNumber(header.paid, kRefundField); !why.isEmpty()) return why;
    if (header.paid < 0) return QStringLiteral("实收金额不能为负数！");
    if (const QString why = CheckNumber(header.due, kValueField); !why.isEmpty()) return why;
    // The choice is cleared on a copy, so the caller's header keeps it.
    BillHeader h = header;
    // A return knows no settlement choice.
    h.choice.clear();
    if (const QString why = BillPostRefusal(*kind.returns, h); !why.isEmpty()) return why;
    // The source is read again here because it may have been returned or changed since its lines
    // were handed over. A return without a source number skips this, as there is no bill to
    // compare with.
    if (!sourceBillNo.isEmpty()) {
        const ReturnSource r = ReadReturnSource(kind, sourceBillNo);
        if (const QString why = ReturnSourceRefusal(kind, sourceBillNo, r); !why.isEmpty())
            return why;
        if (r.partnerSn != header.partnerSn || r.ckSn != header.ckSn)
            return QStringLiteral("退货单的") + kind.partnerWord + QStringLiteral("或仓库与原") +
                   kind.sourceName + sourceBillNo + QStringLiteral("不一致，不能保存！");
    }
    return {};
}

// Assigning only the base part takes over the fields both header types share; the partner and the
// amounts are filled in after it. The amount due comes from the stored lines, while the refund is
// taken as given and is checked later by ReturnPostRefusal.
BillHeader ReturnHeader(const ReturnSourceKind& kind, const BillHeaderBase& bill,
                        const QString& partnerSn, const QString& partnerName, double refund) {
    BillHeader h;
    static_cast<BillHeaderBase&>(h) = bill;
    h.partnerSn = partnerSn;
    h.partnerName = partnerName;
    h.due = StoredReturnValue(kind, bill.billNo);
    h.paid = refund;
    return h;
}

// Checks first and throws before anything is written, then stores the header, the money journal
// and the partner's balance in turn. With a value of 100 and a refund of 80, the balance moves by
// 20 in the direction of partnerBalanceSign; a full refund leaves it as it was. The partner's bill
// count rises by one in either case. The result holds the rounded amounts and stored names that
// the movement rows need.
ReturnPosting PostReturnHeader(const ReturnSourceKind& kind, const BillHeader& header,
                               const QString& sourceBillNo) {
    if (const QString why = ReturnPostRefusal(kind, header, sourceBillNo); !why.isEmpty())
        throw DbError(why);
    const BillKindSpec& k = *kind.returns;
    ReturnPosting p;
    p.op = header.enteredBy.isEmpty() ? curAdminName : header.enteredBy;
    // Both amounts are rounded once here, so the header, the journal and the balance work with the
    // same figures.
    p.value = RoundMoney(header.due);
    p.refund = RoundMoney(header.paid);
    // Looks up one name by its code; the key is the statement's single parameter.
    const auto storedName = [](std::initializer_list<QString> sql, const QString& key) {
        return GetFirstValue(KindSql(sql), {key});
    };
    p.partnerName = storedName(
        {QStringLiteral("select "), k.partnerName, QStringLiteral(" from "), k.partnerTable,
         QStringLiteral(" where "), k.partnerSn, QStringLiteral("=? limit 1")},
        header.partnerSn);
    p.ckName = storedName({QStringLiteral("select ck_name from jxc_ckxx where ck_sn=? limit 1")},
                          header.ckSn);
    p.userName = storedName({QStringLiteral("select u_name from jxc_user where u_sn=? limit 1")},
                            header.userSn);

    k.raiseHandlerCount(header.userSn);

    // The header stores a return's amounts negated: a value of 100 with 80 refunded is written as
    // -100 and -80.
    ExecSql(
        KindSql({QStringLiteral("insert into "), k.headerTable, QStringLiteral(" ("), k.headerNo,
                 QStringLiteral(","), k.headerPartner, QStringLiteral(",ck_sn,"), k.headerDate,
                 QStringLiteral(",th_yfje,th_sfje,u_sn,th_note,a_name,th_qk) "
                                "values (?,?,?,?,?,?,?,?,?,0)")}),
        {header.billNo, header.partnerSn, header.ckSn, header.date, -p.value, -p.refund,
         header.userSn, PostedText(header.note), p.op});

    // The journal names what is stored, not what the window showed.
    BillHeader named = header;
    named.userName = p.userName;
    named.partnerName = p.partnerName;
    named.ckName = p.ckName;
    // The journal gets the refund as a positive amount, unlike the header row above, so its sign
    // must not be turned here.
    PostBillMoneyJournal(k, named, p.refund, p.op);

    // What is not paid back of the return stays between us and the partner: the
    // supplier owes it, or the customer owes that much less.
    ExecSql(
        KindSql({QStringLiteral("update "), k.partnerTable, QStringLiteral(" set "), k.partnerCount,
                 QStringLiteral("=coalesce("), k.partnerCount, QStringLiteral(",0)+1,"),
                 k.partnerBalance, QStringLiteral("=round(coalesce("), k.partnerBalance,
                 QStringLiteral(",0)+?,4) where "), k.partnerSn, QStringLiteral("=?")}),
        {k.partnerBalanceSign * (p.value - p.refund), header.partnerSn});
    return p;
}

// Writes one movement row for each working line whose goods code is found in jxc_goods, in the
// order the lines were entered. The working lines must therefore still be there when this runs.
// Quantity and amount are negated, while gl_sysl takes the quantity as a positive number.
void WriteReturnMovementRows(const ReturnSourceKind& kind, const BillHeader& header,
                             const ReturnPosting& posting, bool profitAtCost) {
    const BillKindSpec& k = *kind.returns;
    const QString qty = QStringLiteral("coalesce(l.") + k.lineQty + QStringLiteral(",0)");
    const QString amount = QStringLiteral("coalesce(l.") + k.lineAmount + QStringLiteral(",0)");
    // With profitAtCost the profit is the cost of the goods less the amount returned: 3 pieces
    // with a g_jj of 8 and a line amount of 30 give 24 - 30 = -6. Otherwise the row's profit is 0.
    const QString profit = profitAtCost ? QStringLiteral("round(") + qty +
                                              QStringLiteral("*coalesce(g.g_jj,0)-") + amount +
                                              QStringLiteral(",4)")
                                        : QStringLiteral("0");
    // The bound values must keep the order of the question marks: the date, the six names and
    // codes after the profit, and the bill number last. The partner goes into ghs_sn and ghs_name
    // for customers too, so readers of this table need gl_flag to tell the kinds apart.
    ExecSql(KindSql({QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,"
                                    "g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,u_name,a_name,"
                                    "ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,"
                                    "gl_fdmc,gl_dqkc) select '"),
                     k.flag, QStringLiteral("',l."), k.lineNo,
                     QStringLiteral(",?,l.g_sn,g.g_name,g.g_jm,g.dw_name,l."), k.linePrice,
                     QStringLiteral(",round(-"), qty, QStringLiteral(",4),round(-"), amount,
                     QStringLiteral(",4),"), profit,
                     QStringLiteral(",?,?,?,?,?,?,g.gg_name,g.color_name,round("), qty,
                     QStringLiteral(",4),'',0 from "), k.lineTable,
                     QStringLiteral(" l join jxc_goods g on g.g_sn=l.g_sn where l."), k.lineNo,
                     QStringLiteral("=? order by l.id")}),
            {header.date, posting.userName, posting.op, header.ckSn, posting.ckName,
             header.partnerSn, posting.partnerName.trimmed(), header.billNo});
}

// Comes last in saving, because ReturnPostRefusal turns away a source that already carries the
// mark set here. An empty source number leaves every source bill unmarked.
void FinishReturnPosting(const ReturnSourceKind& kind, const QString& returnNo, int goodsLines,
                         const QString& sourceBillNo) {
    WriteLog(QStringLiteral("增加") + kind.returns->name + returnNo + GoodsCountText(goodsLines));
    if (!sourceBillNo.isEmpty())
        ExecSql(KindSql({QStringLiteral("update "), kind.source->headerTable,
                         QStringLiteral(" set "), kind.returnedMark, QStringLiteral("=1 where "),
                         kind.source->headerNo, QStringLiteral("=?")}),
                {sourceBillNo});
}

// Takes either a whole bill or one of its lines into a return, new or already begun, and reports
// what the return window needs to go on. Each refusal throws before the commit at the end. The
// source bill is only read; its mark is set when the return is saved.
PreparedReturn HandOverBillToReturn(const ReturnSourceKind& kind, const QString& sourceNo,
                                    qint64 lineId, const ReturnInto& into) {
    const BillKindSpec& k = *kind.returns;
    const BillKindSpec& s = *kind.source;
    Transaction tx;
    // The prefix is tested before any lookup, so a number of another bill type gets a message
    // about its type rather than one saying it does not exist.
    if (!sourceNo.startsWith(s.prefix))
        throw DbError(QStringLiteral("单据") + sourceNo + QStringLiteral("不能退货，只有“") +
                      s.prefix + QStringLiteral("”开头的单据才能退货！"));
    const ReturnSource r = ReadReturnSource(kind, sourceNo);
    if (const QString why = ReturnSourceRefusal(kind, sourceNo, r); !why.isEmpty())
        throw DbError(why);

    // Line id 0 stands for the whole bill; another id must belong to this very bill, or goods of a
    // different bill would enter under its name.
    const bool whole = lineId == 0;
    if (!whole &&
        GetFirstValue(KindSql({QStringLiteral("select 1 from "), s.lineTable,
                               QStringLiteral(" where id=? and "), s.lineNo, QStringLiteral("=?")}),
                      {lineId, sourceNo})
            .isEmpty())
        throw DbError(QStringLiteral("所选商品不是单据") + sourceNo + QStringLiteral("的商品！"));

    QString returnNo = into.returnNo;
    if (returnNo.isEmpty()) {
        // Working lines reserve no number: what stands under a fresh one was left by a
        // return never saved.
        returnNo = GetNextBillNo(k.headerTable, k.headerNo, k.prefix);
        DeleteBillWorkingLines(k, returnNo);
    } else {
        RequireWorkingBill(k, returnNo);
        // An existing return without lines accepts any source. Once it has lines, a whole bill is
        // refused, and a single line must match the return's partner and warehouse. Lines of two
        // sales to one customer from one warehouse can thus stand together, while for purchases
        // the source number must agree too.
        if (workingLineCount(k, returnNo) > 0) {
            if (whole) throw DbError(SaveReturnFirstText());
            if (r.partnerSn != into.partnerSn || r.ckSn != into.ckSn ||
                (kind.oneSourcePerReturn && !into.sourceBillNo.isEmpty() &&
                 into.sourceBillNo != sourceNo))
                throw DbError(kind.mixedLines);
        }
    }

    // The column list and the value list must name the same things in the same order, and each
    // brings its own leading comma so that both can drop out of the statement when empty.
    const QString factorColumns =
        kind.copiesFactor ? QStringLiteral(",") + k.lineFactor + QStringLiteral(",") + k.lineNet
                          : QString();
    const QString factorValues =
        kind.copiesFactor ? QStringLiteral(",") + s.lineFactor + QStringLiteral(",") + s.lineNet
                          : QString();
    // The line id is bound twice: 0 makes the condition true for every line of the bill, while 57
    // lets only the line with id 57 through. Price, quantity and amount are taken over in full,
    // and the lines are entered under the current operator, not the one of the source bill.
    ExecSql(KindSql({QStringLiteral("insert into "),
                     k.lineTable,
                     QStringLiteral(" ("),
                     k.lineNo,
                     QStringLiteral(",g_sn,"),
                     k.linePrice,
                     QStringLiteral(","),
                     k.lineQty,
                     QStringLiteral(","),
                     k.lineAmount,
                     factorColumns,
                     QStringLiteral(",a_name) select ?,g_sn,"),
                     s.linePrice,
                     QStringLiteral(","),
                     s.lineQty,
                     QStringLiteral(","),
                     s.lineAmount,
                     factorValues,
                     QStringLiteral(",? from "),
                     s.lineTable,
                     QStringLiteral(" where "),
                     s.lineNo,
                     QStringLiteral("=? and (?=0 or id=?) order by id")}),
            {returnNo, curAdminName, sourceNo, lineId, lineId});

    // The partner's current name from its own table.
    const QStringList head = firstRow(
        KindSql({QStringLiteral("select h."), s.headerPartner, QStringLiteral(",p."), s.partnerName,
                 QStringLiteral(",h.ck_sn,c.ck_name,h.u_sn,u.u_name,h."), kind.noteColumn,
                 QStringLiteral(",coalesce(h."), kind.paidColumn, QStringLiteral(",0) from "),
                 s.headerTable, QStringLiteral(" h left join "), s.partnerTable,
                 QStringLiteral(" p on p."), s.partnerSn, QStringLiteral("=h."), s.headerPartner,
                 QStringLiteral(" left join jxc_ckxx c on c.ck_sn=h.ck_sn "
                                "left join jxc_user u on u.u_sn=h.u_sn where h."),
                 s.headerNo, QStringLiteral("=? limit 1")}),
        {sourceNo});
    // The indexes below follow the select above. Its left joins keep the row when the partner,
    // warehouse or handler record is gone, so the codes, note and paid amount still arrive.
    PreparedReturn out;
    out.returnNo = returnNo;
    out.partnerSn = head.value(0);
    out.partnerName = head.value(1);
    out.ckSn = head.value(2);
    out.ckName = head.value(3);
    out.userSn = head.value(4);
    out.userName = head.value(5);
    out.note = head.value(6);
    // Counts all lines now in the return, including those it had before this call.
    out.value = RoundMoney(StoredReturnValue(kind, returnNo));
    // A whole bill suggests paying back what was paid on it, a single line the full value of the
    // return. A sale of 500 with 300 paid suggests 300; a line of 50 added to a return of 100
    // suggests 150. Negative results become 0, since ReturnPostRefusal does not accept a negative
    // refund.
    out.refund = std::max(0.0, whole ? RoundMoney(head.value(7).toDouble()) : out.value);
    out.wholeBill = whole;
    // A single sale line keeps the source the return already had, possibly none, so taking one
    // line does not by itself tie the return to that sale.
    out.sourceBillNo = whole || kind.lineSetsSource ? sourceNo : into.sourceBillNo;
    tx.commit();
    return out;
}

}  // namespace jxc
