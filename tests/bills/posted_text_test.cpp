// Every posting run with a note (and a paper document number where the bill has one) that
// holds a NUL, a lone surrogate and a line break: each text it stores reads back as the
// cleaning routine gives it for that input, the program's own texts around it stay as they
// are, no control character reaches the account set, and the books balance afterwards.

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cctype>
#include <functional>

#include "bsby_logic.h"
#include "cfkb_logic.h"
#include "cgjh_logic.h"
#include "cgth_logic.h"
#include "collection_logic.h"
#include "fyjsr_logic.h"
#include "gdzc_logic.h"
#include "globals.h"
#include "kcdb_logic.h"
#include "kcpd_logic.h"
#include "khjhgl_hh_logic.h"
#include "khjhgl_jh_logic.h"
#include "khjhgl_xs_logic.h"
#include "posting_fixture.h"
#include "posxs_fk_logic.h"
#include "posxs_logic.h"
#include "relations_clock_logic.h"
#include "shortcode.h"
#include "spxs_logic.h"
#include "stock_bill_logic.h"
#include "thxs_logic.h"
#include "xjyh_logic.h"
#include "xshh_logic.h"
#include "xsth_logic.h"

using namespace jxc;
using namespace jxc::test;
using seed::kGoodsA;
using seed::kGoodsB;
using seed::kHandler;
using seed::kWarehouse;

namespace {

// The note typed: a quote and a percent sign that both routines replace alike, a NUL, a
// high surrogate without its partner and a line break in a one-line box.
const QString kTyped = QStringLiteral("甲'乙%") + QChar(0) + QStringLiteral("丙") + QChar(0xD800) +
                       QStringLiteral("丁\n戊");

// The text form of the clock's date, as the bills store it. The fixture pins the relations clock
// to the same current date, so bills and that clock agree on what today is.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
// Joins the prefix, six date digits and a fixed tail, so "XS" gives a text of 14 characters. The
// same prefix gives the same number all day, so a case that needs two numbers takes two prefixes,
// as the collection case does with XS for the sale and KF for the money.
QString number(const char* prefix) {
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("010001");
}

// The text with its control characters and surrogates shown as \uXXXX.
std::string visible(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.category() == QChar::Other_Control || c.isSurrogate() || c.unicode() == 0xFFFD
                   ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                   : QString(c);
    return out.toStdString();
}

// Every text of the account set that holds a control character: "table.column: text".
QSet<QString> controlTexts() {
    // The table names are collected first and that statement is finished, so no read of
    // sqlite_master is still open while the tables themselves are read.
    QStringList tables;
    QSqlQuery& t = OpenSelect(QStringLiteral(
        "select name from sqlite_master where type='table' and name like 'jxc%' order by name"));
    while (t.next()) tables << t.value(0).toString();
    t.finish();
    QSet<QString> found;
    for (const QString& table : tables) {
        // A table name cannot be bound as a parameter, so it is joined into the statement; it
        // comes from sqlite_master, not from typed text.
        QSqlQuery& q = OpenSelect(QStringLiteral("select * from ") + table);
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                // Columns of other types are read as text as well: a number turns into its digits
                // and a null into an empty text, neither of which matches below.
                const QString v = q.value(i).toString();
                for (QChar c : v)
                    if (c.category() == QChar::Other_Control) {
                        // The entry carries the whole value in its escaped form, so it can be
                        // printed and compared. Being a set, it folds two rows with the same text
                        // in the same column into one entry: a difference between two calls shows
                        // new texts, not new rows.
                        found << table + QLatin1Char('.') + r.fieldName(i) + QStringLiteral(": ") +
                                     QString::fromStdString(visible(v));
                        // One entry shows the whole value, so a second control character in it
                        // would add nothing.
                        break;
                    }
            }
        }
        q.finish();
    }
    return found;
}

// A stored text to read back: one column of the rows a statement selects, each expected
// to read `expected`.
struct Stored {
    // Names the text in the trace of a failing check, since one case can read back several.
    const char* what;
    // Only the first column is read, and each row found must match. A table that also holds rows
    // with other notes therefore needs a where clause, as the give-back case has with jh_flag='h'.
    QString sql;
    Params params;
    QString expected;
};

// Sets up a stocked account set and remembers its state just before the posting: the books'
// baseline and the control characters already there. The test compares both with the state after
// the posting, so what the seed data brought along is not blamed on the bill.
class PostedTextTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        // The relations code gets the real current date explicitly, the same one that the bills
        // below carry.
        SetRelationsToday(QDate::currentDate());
        Transaction tx;
        seed::SeedStockToSell(100);
        // A second warehouse, needed as the receiving side of the stock transfer case.
        ExecSql(
            "insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values "
            "('100002','副仓库',0,0)");
        tx.commit();
        // Both snapshots come after the commit and after the last seed statement. Taken earlier,
        // they would count the seeded stock as an effect of the posting.
        baseline_ = BooksBaseline::Take();
        before_ = controlTexts();
    }
    void TearDown() override {
        // Takes the pinned date back before the base class tears down, so that it does not carry
        // over into the next test of the process.
        SetRelationsToday({});
        AccountSetTest::TearDown();
    }

    BooksBaseline baseline_;
    QSet<QString> before_;
};

// --- the bills posted ------------------------------------------------------------------

void receiptLine(const QString& no) {
    // Four pieces at 5 make the 20 that the receipt cases pay in full. The line has to be there
    // before receipt() is called, which asks for the payable amount by the bill number alone.
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,5,4,20,'admin')",
        {no, kGoodsA});
}
// Fills a receipt header for a number whose lines are already stored. The amount paid decides how
// it settles: 20 on a bill of 20 leaves nothing open, 0 leaves it owing.
PurchaseReceipt receipt(const QString& no, double paid, const QString& note) {
    PurchaseReceipt b;
    b.billNo = no;
    b.ghsSn = seed::kSupplier;
    b.ghsName = seed::kSupplierName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = today();
    b.payable = ReceiptPayable(no);
    b.paid = paid;
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.note = note;
    // The paper document number gets the same typed text, so one expected value serves for both
    // columns.
    b.sn2 = note;
    // A part payment needs an explicit choice; paid in full, the choice stays empty.
    b.choice = paid < b.payable ? kSettleOwing : QString();
    return b;
}
// The price is fixed at 7 and the rate at 1, so both amounts are 7 times the quantity: the default
// 2 pieces give 14, and one piece of goods B in the exchange gives 7.
void saleLine(const QString& no, const QString& goods = kGoodsA, double qty = 2) {
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,?,7,?,?,1,?,'admin')",
        {no, goods, qty, 7 * qty, 7 * qty});
}
// The sales counterpart of receipt(), with the same order: lines first, because the receivable is
// worked out from the number at this point.
SalesBill sale(const QString& no, double received, const QString& note) {
    SalesBill b;
    b.billNo = no;
    b.khSn = seed::kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = today();
    b.receivable = SalesReceivable(no);
    b.received = received;
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.note = note;
    b.sn2 = note;
    b.choice = received < b.receivable ? kSettleOwing : QString();
    return b;
}
// The journal rows of a number.
Stored journal(const QString& no, const QString& expected) {
    return {
        "xj_note", QStringLiteral("select xj_note from jxc_xjyh where gl_djh=?"), {no}, expected};
}
// A posted bill's note (after the kind's prefix), paper number and journal row; pending:
// the pending header's as well.
QList<Stored> billTexts(const QString& table, const QString& note, const QString& sn2,
                        const QString& no, const QString& c, bool pending,
                        const QString& prefix = {}) {
    // The statements have no where clause, so they expect the bill to be the only one in its
    // table. The prefix goes before the note alone; the paper number and the journal row are
    // expected to hold the bare cleaned text.
    QList<Stored> r;
    // The pending header is read after the approval, so its row must still be there then; an empty
    // result fails the test.
    if (pending)
        r << Stored{"sh_note", QStringLiteral("select sh_note from jxc_shdj"), {}, c}
          << Stored{"sh gl_djh2", QStringLiteral("select gl_djh2 from jxc_shdj"), {}, c};
    r << Stored{"note", QStringLiteral("select %1 from %2").arg(note, table), {}, prefix + c}
      << Stored{"paper number", QStringLiteral("select %1 from %2").arg(sn2, table), {}, c}
      << journal(no, c);
    return r;
}
// A lending bill of 3 x goods A booked to the seed's customer; the id of its line.
qint64 lend(const QString& note) {
    // The picked line is confirmed under the drawn number before the header is saved with that
    // same number, and the id is looked up by it at the end. Callers that test a later step pass
    // an empty note, so the typed text reaches the books only through that step.
    const QString no = NextLendBillNo();
    AddLendPicked(kGoodsA, 3);
    ConfirmLendPicked(no);
    LendBill b;
    b.billNo = no;
    b.customerText = seed::kCustomerName;
    b.khSn = seed::kCustomer;
    b.ckSn = kWarehouse;
    b.userSn = kHandler;
    b.date = today();
    b.note = note;
    SaveLendBill(b);
    return GetFirstValue("select id from jxc_jhgl where gl_djh=?", {no}).toLongLong();
}
// Puts cash in without a note before a transfer. It returns nothing because ASSERT_EQ can only be
// used in a function returning void.
void cashIn(double amount) {
    CashMovement m;
    m.date = today();
    m.account = seed::kAccount;
    m.amount = amount;
    m.handlerName = seed::kSalesHandlerName;
    m.operatorName = curAdminName;
    ASSERT_EQ(PostDeposit(m), QString());
}
CashMovement cash(const QString& note) {
    CashMovement m;
    m.date = today();
    m.account = seed::kAccount;
    // Names the receiving account of the cash transfer, which has to match the account that case
    // inserts. The deposit and withdrawal cases use the same record.
    m.toAccount = QStringLiteral("银行");
    m.amount = 30;
    m.handlerName = seed::kSalesHandlerName;
    m.note = note;
    m.operatorName = curAdminName;
    return m;
}
// Settles an earlier bill. The record has a number of its own, made from the prefix, beside the
// number of the bill it pays; the journal row is looked up by the former.
CollectionInput collection(const QString& partner, const QString& billNo, double amount,
                           const char* prefix, const QString& note) {
    CollectionInput in;
    in.partnerSn = partner;
    in.billNo = billNo;
    in.amount = amount;
    in.number = number(prefix);
    in.date = today();
    in.userSn = kHandler;
    in.userName = seed::kSalesHandlerName;
    in.method = QStringLiteral("现金");
    in.account = seed::kAccount;
    in.note = note;
    return in;
}
FeeEntry fee(bool income, const QString& note) {
    // The type has to exist before an entry can use it, and its name comes back in the journal
    // text, where the expected value is "[名目：杂项]" followed by the cleaned note.
    EXPECT_TRUE(AddFeeType(income, QStringLiteral("杂项"), QString()).refusal.isEmpty());
    FeeEntry e;
    e.income = income;
    e.date = today();
    e.type = QStringLiteral("杂项");
    e.amount = 12;
    e.handlerSn = kHandler;
    e.handlerName = seed::kSalesHandlerName;
    e.account = seed::kAccount;
    e.note = note;
    e.operatorName = curAdminName;
    return e;
}
// A loss or overflow of 2 x goods A picked with the note; its header's and line's note.
QList<Stored> lossOverflow(LossOverflow kind, const char* prefix, const char* table,
                           const QString& note, const QString& c) {
    // The typed note goes in by two routes: with the scratch line, which is then moved to the
    // bill, and with the header on posting. Both stored texts are read back, so a route that
    // skipped the cleaning would show.
    const QString no = number(prefix);
    AddStockScratchLine(kGoodsA, 2, note);
    ScratchToStockBill(LossOverflowKind(kind), no);
    LossOverflowEntry e;
    e.kind = kind;
    e.billNo = no;
    e.date = today();
    e.ckSn = kWarehouse;
    e.userSn = kHandler;
    e.note = note;
    PostLossOverflow(e);
    const QString column = QLatin1String(table) + QStringLiteral("_note");
    // In "%2d" and "%2sp" the marker is %2 and the letters after it are plain text: "bs" gives
    // bs_note from jxc_bsd and from jxc_bssp.
    return {{"header note", QStringLiteral("select %1 from jxc_%2d").arg(column, table), {}, c},
            {"line note", QStringLiteral("select %1 from jxc_%2sp").arg(column, table), {}, c}};
}
// A split or bundle of one goods A with one line of goods B in the main warehouse.
void postCfkb(CfkbKind kind, const QString& no, const QString& note) {
    // The check of the first step supplies the quantity, cost and stock that the entry carries
    // further down, so it runs before any line is added. When it refuses, the assertion leaves
    // this helper only; the calling case goes on, and its read-back then finds nothing stored.
    const CfkbStepCheck step = CheckCfkbStep1(kind, kWarehouse, kGoodsA, QStringLiteral("1"));
    ASSERT_EQ(step.refusal, QString());
    StartCfkbLines(kind, no);
    AddCfkbLine(kind, no, {true, kGoodsB, {}, kWarehouse, 1, 8});
    CfkbEntry e;
    e.kind = kind;
    e.billNo = no;
    e.date = today();
    e.ckSn = kWarehouse;
    e.goodsSn = kGoodsA;
    e.qty = step.qty;
    e.cost = step.item.cost;
    e.stock = step.item.stock;
    e.userSn = kHandler;
    e.note = note;
    PostCfkb(e);
}

// Posts one bill kind with the note given and lists what it stored, as the cleaned note
// `c` is expected to read.
struct Case {
    // Shown in the test's name, where characters other than letters and digits become underscores;
    // two names must still differ after that.
    const char* name;
    // Receives the text as typed for the posting and the cleaned one for building the expected
    // values; mixing them up would make the comparison meaningless.
    std::function<QList<Stored>(const QString& note, const QString& c)> post;
};

// The list is built once, when the tests are registered and no account set is open yet. That works
// because the database calls sit inside the lambdas, which run after SetUp. A lambda that returns
// a braced list has to name its return type, since none can be deduced from braces.
const QList<Case>& cases() {
    static const QList<Case> all = {
        {"purchase receipt",
         [](const QString& note, const QString& c) {
             const QString no = number("CJ");
             receiptLine(no);
             PostPurchaseReceipt(receipt(no, 20, note));
             return billTexts("jxc_jhd", "j_note", "j_sn2", no, c, false);
         }},
        {"purchase receipt, pending and approved",
         [](const QString& note, const QString& c) {
             const QString no = number("CJ");
             receiptLine(no);
             SavePendingPurchase(receipt(no, 20, note));
             // The approval is handed the typed note again, so the text comes in twice: once with
             // the pending header and once here. Both places are read back.
             EXPECT_TRUE(ApprovePendingPurchase(no, 20, note, QString()));
             return billTexts("jxc_jhd", "j_note", "j_sn2", no, c, true);
         }},
        {"purchase return",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = number("CT");
             AddBillLine(PurchaseReturnKind(), no, kGoodsA, 5, 1, 2);
             PurchaseReturn r;
             // Copies just the header part that both bill types share. The supplier fields lie
             // outside it and are set separately below.
             static_cast<BillHeaderBase&>(r) = receipt(no, 0, note);
             r.ghsSn = seed::kSupplier;
             r.ghsName = seed::kSupplierName;
             // The refund is given outright, so no settling choice may be left over from
             // receipt(), which was called with nothing paid.
             r.choice.clear();
             // Matches the line above: 5 x 2 = 10.
             r.refund = 10;
             PostPurchaseReturn(r);
             return {{"th_note", "select th_note from jxc_thd", {}, c}, journal(no, c)};
         }},
        {"sale",
         [](const QString& note, const QString& c) {
             const QString no = number("XS");
             saleLine(no);
             PostSale(sale(no, 14, note));
             return billTexts("jxc_lsxsd", "ls_note", "gl_djh2", no, c, false);
         }},
        {"sale, pending and approved",
         [](const QString& note, const QString& c) {
             const QString no = number("XS");
             saleLine(no);
             SavePendingSale(sale(no, 14, note));
             EXPECT_TRUE(ApprovePendingSale(no, 14, note, QString(), QString()));
             return billTexts("jxc_lsxsd", "ls_note", "gl_djh2", no, c, true);
         }},
        {"customer return",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = number("XT");
             AddBillLine(CustomerReturnKind(), no, kGoodsA, 6, 1, 2);
             CustomerReturn r;
             // As with the purchase return, only the shared header is copied, and the customer,
             // choice and refund are set afterwards; the refund is 6 x 2 = 12.
             static_cast<BillHeaderBase&>(r) = sale(no, 0, note);
             r.khSn = seed::kCustomer;
             r.khName = seed::kCustomerName;
             r.choice.clear();
             r.refund = 12;
             PostCustomerReturn(r);
             return {{"th_note", "select th_note from jxc_xsthd", {}, c}, journal(no, c)};
         }},
        {"exchange",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = number("XS");
             // One piece of goods B goes out at 7 and one of goods A comes back at 6 as a negative
             // line, which leaves the 1 that is received. The second line is written out because
             // saleLine() would price it at 7.
             saleLine(no, kGoodsB, 1);
             ExecSql(
                 "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                 "a_name) values (?,?,6,-1,-6,1,-6,'admin')",
                 {no, kGoodsA});
             PostExchange(sale(no, 1, note));
             return billTexts("jxc_lsxsd", "ls_note", "gl_djh2", no, c, false, kExchangeNotePrefix);
         }},
        {"transfer sale",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = number("XS");
             TransferLine l;
             l.goodsSn = kGoodsA;
             l.price = 7;
             l.qty = 2;
             l.amount = 14;
             l.transferPrice = 4.5;
             l.ghsSn = seed::kSupplier;
             // The line is added before sale() is called, so the receivable covers its 14.
             AddTransferLine(no, l);
             PostTransferSale(sale(no, 14, note));
             // Posting also writes a purchase receipt with a note built from the sale's number. It
             // is compared with that text and not with the cleaned note, which shows that the
             // typed text does not spill into it.
             const QString receiptNote = TransferReceiptNote(no);
             // The receipts' own note, written by the program, stays as it is.
             return billTexts("jxc_lsxsd", "ls_note", "gl_djh2", no, c, false)
                    << Stored{"j_note", "select j_note from jxc_jhd", {}, receiptNote}
                    << Stored{"receipt xj_note",
                              "select xj_note from jxc_xjyh where gl_djh in "
                              "(select j_sn from jxc_jhd)",
                              {},
                              receiptNote};
         }},
        {"counter sale",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = DrawCounterBillNo();
             qint64 id = 0;
             // The call hands back the id of the new line, which the price change on the next step
             // needs.
             EXPECT_EQ(AddCounterLine(no, kGoodsA, 1, 1, &id), QString());
             EXPECT_EQ(SetCounterLinePrice(no, id, 7.5), QString());
             CounterPayment p;
             p.billNo = no;
             p.ckSn = kWarehouse;
             p.userSn = kHandler;
             p.mode = CounterPayMode::Cash;
             // More than the 7.5 due. The payment line expected below names 7.5, so it must carry
             // the sale's amount and not the cash handed over.
             p.paid = 10;
             p.note = note;
             p.date = today();
             p.time = QStringLiteral("09:05:01");
             PostCounterSale(p);
             // The sale's note is the program's payment line with its amount.
             const QString own = CounterModeNoteText(CounterPayMode::Cash) + QStringLiteral("7.5");
             // The typed note is stored with the counter bill alone; the sale and its journal row
             // carry the program's payment line.
             return {{"pos_note", "select pos_note from jxc_posxsd", {}, c},
                     {"ls_note", "select ls_note from jxc_lsxsd", {}, own},
                     journal(no, own)};
         }},
        {"lending",
         [](const QString& note, const QString& c) -> QList<Stored> {
             lend(note);
             return {{"jh_note", "select jh_note from jxc_jhgl", {}, c}};
         }},
        {"give-back",
         [](const QString& note, const QString& c) -> QList<Stored> {
             GiveBack g;
             // Lent without a note: the lending row shares its table with the give-back, and the
             // filter on jh_flag keeps it out of the comparison.
             g.lendId = lend(QString());
             g.billNo = NextGiveBackNo(today());
             g.date = today();
             g.userSn = kHandler;
             g.note = note;
             g.qty = 1;
             SaveGiveBack(g);
             return {{"jh_note", "select jh_note from jxc_jhgl where jh_flag='h'", {}, c}};
         }},
        {"lent-goods sale",
         [](const QString& note, const QString& c) -> QList<Stored> {
             LentGoodsSale s;
             s.lendId = lend(QString());
             s.billNo = NextLentSaleNo();
             s.date = today();
             s.userSn = kHandler;
             s.userName = seed::kSalesHandlerName;
             s.note = note;
             s.price = 7;
             // Pays the three lent pieces in full, 3 x 7 = 21.
             s.paid = 21;
             s.account = seed::kAccount;
             const QString no = SaveLentGoodsSale(s);
             // One typed note ends up in three places: with one suffix on the give-back row, with
             // another on the sale and bare in the journal. The suffixes are the program's own and
             // are added after the cleaned text.
             return {{"jh_note",
                      "select jh_note from jxc_jhgl where jh_flag='h'",
                      {},
                      c + kLentSaleGiveBackNote},
                     {"ls_note", "select ls_note from jxc_lsxsd", {}, c + kLentSaleNote},
                     journal(no, c)};
         }},
        {"stock transfer",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString no = number("DB");
             // The line gets the typed note as well. Just the header's note is listed below; a
             // control character stored with the line would be found by the scan of the whole
             // account set.
             AddStockScratchLine(kGoodsA, 2, note);
             ScratchToStockBill(TransferBillKind(), no);
             TransferEntry e;
             e.billNo = no;
             e.date = today();
             e.ckOut = kWarehouse;
             e.ckIn = QStringLiteral("100002");
             e.userSn = kHandler;
             e.note = note;
             PostTransfer(e);
             return {{"db_note", "select db_note from jxc_kcdbd", {}, c}};
         }},
        {"loss",
         [](const QString& note, const QString& c) {
             return lossOverflow(LossOverflow::Loss, "BS", "bs", note, c);
         }},
        {"overflow",
         [](const QString& note, const QString& c) {
             return lossOverflow(LossOverflow::Overflow, "BY", "by", note, c);
         }},
        {"split",
         [](const QString& note, const QString& c) -> QList<Stored> {
             postCfkb(CfkbKind::Split, number("CF"), note);
             return {{"cf_note", "select cf_note from jxc_cfd", {}, c}};
         }},
        {"bundle",
         [](const QString& note, const QString& c) -> QList<Stored> {
             postCfkb(CfkbKind::Bundle, number("KB"), note);
             return {{"kb_note", "select kb_note from jxc_kbd", {}, c}};
         }},
        {"stocktaking",
         [](const QString& note, const QString& c) -> QList<Stored> {
             // Writes the note in two ways: the first row gets it when added, the second is added
             // without one and gets it with the changed count. Both rows are then read, so an
             // update that dropped the note would leave an empty text and fail.
             KcpdRowEntry e;
             e.sheetNo = NewKcpdSheetNo(QDateTime::currentDateTime());
             e.goodsSn = kGoodsA;
             e.ckSn = kWarehouse;
             e.date = today();
             e.note = note;
             e.count = 98;
             e.newSheet = true;
             QString sheet;
             AddKcpdRow(e, &sheet);
             // The second row must go on the sheet the first call reported back, and so is no
             // longer marked as a new one.
             e.sheetNo = sheet;
             e.newSheet = false;
             e.goodsSn = kGoodsB;
             e.note.clear();
             const qint64 changed = AddKcpdRow(e);
             EXPECT_TRUE(UpdateKcpdCount(changed, 97, true, note));
             return {{"pd_note", "select pd_note from jxc_kcpd", {}, c}};
         }},
        {"collection",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString bill = number("XS");
             saleLine(bill);
             // The sale is left owing its 14 with an empty note, so the typed text comes in with
             // the collection alone.
             PostSale(sale(bill, 0, QString()));
             const CollectionInput in = collection(seed::kCustomer, bill, 14, "KF", note);
             PostCollection(CustomerSide(), in);
             return {journal(in.number, c)};
         }},
        {"payment",
         [](const QString& note, const QString& c) -> QList<Stored> {
             const QString bill = number("CJ");
             receiptLine(bill);
             // The same on the supplier's side: a receipt of 20 with nothing paid, settled by the
             // payment that follows.
             PostPurchaseReceipt(receipt(bill, 0, QString()));
             const CollectionInput in = collection(seed::kSupplier, bill, 20, "GF", note);
             PostCollection(SupplierSide(), in);
             return {journal(in.number, c)};
         }},
        {"expense",
         [](const QString& note, const QString& c) -> QList<Stored> {
             EXPECT_EQ(SaveFeeEntry(fee(false, note)), QString());
             return {{"fy_note", "select fy_note from jxc_yyfy", {}, c},
                     {"xj_note",
                      "select xj_note from jxc_xjyh",
                      {},
                      QStringLiteral("[名目：杂项]") + c}};
         }},
        {"income",
         [](const QString& note, const QString& c) -> QList<Stored> {
             EXPECT_EQ(SaveFeeEntry(fee(true, note)), QString());
             return {{"fy_note", "select fy_note from jxc_yyfy", {}, c},
                     {"xj_note",
                      "select xj_note from jxc_xjyh",
                      {},
                      QStringLiteral("[名目：杂项]") + c}};
         }},
        {"deposit",
         [](const QString& note, const QString& c) -> QList<Stored> {
             EXPECT_EQ(PostDeposit(cash(note)), QString());
             return {{"xj_note", "select xj_note from jxc_xjyh", {}, c}};
         }},
        {"withdrawal",
         [](const QString& note, const QString& c) -> QList<Stored> {
             EXPECT_EQ(PostWithdrawal(cash(note)), QString());
             return {{"xj_note", "select xj_note from jxc_xjyh", {}, c}};
         }},
        {"cash transfer",
         [](const QString& note, const QString& c) -> QList<Stored> {
             // The receiving account that cash() names; it starts at zero, so it adds nothing to
             // the books by itself.
             ExecSql(
                 "insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) values "
                 "('100009','银行','银行',0,'')");
             // The deposit of 100 covers the 30 moved next. It leaves a journal row with no note,
             // which is why the statement below picks the transfer's rows by their type.
             cashIn(100);
             EXPECT_EQ(PostTransfer(cash(note)), QString());
             return {
                 {"xj_note", "select xj_note from jxc_xjyh where xj_dlx='现金银行转账'", {}, c}};
         }},
        {"fixed asset",
         [](const QString& note, const QString& c) -> QList<Stored> {
             AssetMovement m;
             m.date = today();
             m.amount = 500;
             m.handlerName = seed::kSalesHandlerName;
             m.note = note;
             EXPECT_EQ(PostAssetIncrease(m), QString());
             // Rows without a note are skipped. Should the posting lose the note altogether, no
             // row is left and the check for an empty result fails.
             return {{"zc_note", "select zc_note from jxc_zcmx where zc_note<>''", {}, c}};
         }},
    };
    return all;
}

class PostedTextCase : public PostedTextTest, public ::testing::WithParamInterface<Case> {};

// Posts one bill, then checks three things in turn: the texts it lists, the control characters
// anywhere in the account set, and the books against the baseline.
TEST_P(PostedTextCase, StoresTheCleanedText) {
    // Where the text has nothing that only one routine changes, both clean it alike.
    const QString cleaned = SanitizeSqlTextShort(kTyped);
    // If the two routines ever differ on this input, the test stops here, because one expected
    // text could no longer stand for both.
    ASSERT_EQ(cleaned, SanitizeSqlText(kTyped));
    // Spells the result out, so the expected value does not rest on the routine alone: the quote
    // and percent sign turn into full-width forms, the NUL and the line break vanish, and the lone
    // surrogate becomes U+FFFD.
    ASSERT_EQ(cleaned, QStringLiteral("甲‘乙％丙") + QChar(0xFFFD) + QStringLiteral("丁戊"));

    const QList<Stored> stored = GetParam().post(kTyped, cleaned);
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.what);
        QStringList values;
        QSqlQuery& q = OpenSelect(s.sql, s.params);
        while (q.next()) values << q.value(0).toString();
        q.finish();
        // Without this, a statement that finds no row would pass, as the loop below would have
        // nothing to compare.
        EXPECT_FALSE(values.isEmpty()) << "nothing stored";
        for (const QString& v : values)
            EXPECT_EQ(visible(v), visible(s.expected)) << "as typed: " << visible(kTyped);
    }
    QStringList added;
    // Catches columns that no case lists. Texts already present before the posting are left out.
    for (const QString& t : controlTexts())
        if (!before_.contains(t)) added << t;
    EXPECT_TRUE(added.isEmpty()) << added.join(QLatin1Char('\n')).toStdString();
    EXPECT_BOOKS_BALANCED(baseline_);
}

INSTANTIATE_TEST_SUITE_P(EveryPosting, PostedTextCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so "sale,
                             // pending and approved" becomes "sale__pending_and_approved", with
                             // one underscore for the comma and one for the space.
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

}  // namespace
