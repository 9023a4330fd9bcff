// Every entry point of the bills that takes a number from outside, run through the table
// of hostile numbers for both bill kinds: the line boxes' checks, the routines that write
// a line, the posting, pending save and approval of a header, and the cells of the line
// imports. Each number is refused with its message and nothing is written, or taken and
// stored exactly; the books balance afterwards and hold no infinite or missing amount.

#include <cmath>
#include <functional>
#include <vector>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "bill_posting_logic.h"
#include "cgjh_import_logic.h"
#include "cgjh_lines_logic.h"
#include "cgjh_logic.h"
#include "excelconn.h"
#include "globals.h"
#include "hostile_numbers.h"
#include "line_logic.h"
#include "posting_fixture.h"
#include "spxs_import_logic.h"
#include "spxs_lines_logic.h"
#include "spxs_logic.h"
#include "workbook.h"

using namespace jxc;
using jxc::test::dumpDatabase;
using jxc::test::HostileAccepted;
using jxc::test::HostileNumber;
using jxc::test::HostileNumbers;
using jxc::test::NoInfiniteAmount;
using jxc::test::seed::kGoodsA;

namespace {

// Agrees with the 240315 inside the bill numbers that Kind::number builds. header() puts it on
// each bill, and the sales approval takes it as its last argument.
const QString kDate = QStringLiteral("2024-03-15");
// Both range texts are tails: a test puts the field's name in front, such as 单价 or 金额. The wording
// says "may not exceed", so the bound itself still passes, and refusalOf compares with > to match.
const QString kAmountRange = QStringLiteral("超出范围（绝对值不能超过100000000000）");
const QString kQuantityRange = QStringLiteral("超出范围（绝对值不能超过1000000000）");

// One bill kind through its own entry points.
struct Kind {
    // The entry points are plain function pointers, so the table in kinds() can fill them only
    // with functions or with lambdas that capture nothing.
    const char* name;
    const BillKindSpec& (*spec)();
    void (*post)(const BillHeader&);
    void (*savePending)(const BillHeader&);
    bool (*approve)(const QString& billNo, double paid);
    // The header's due and paid columns of a posted bill.
    const char* dueColumn;
    const char* paidColumn;

    // Pads n to five digits behind the fixed part: for the kind with prefix CJ, number(7) gives
    // CJ240315000007. An n above 99999 would make the number longer than the others.
    QString number(int n) const {
        return spec().prefix + QStringLiteral("2403150%1").arg(n, 5, 10, QLatin1Char('0'));
    }
};

// Built once, on the first call. The order matters: the line write test takes the purchase kind as
// kinds()[0] and the sales kind as kinds()[1], so a new kind belongs at the end.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"purchase", PurchaseBillKind,
         [](const BillHeader& h) { PostPurchaseReceipt(kReceiptMembers.bill(h)); },
         [](const BillHeader& h) { SavePendingPurchase(kReceiptMembers.bill(h)); },
         [](const QString& no, double paid) {
             return ApprovePendingPurchase(no, paid, QString(), kSettleOwing);
         },
         "j_yfje", "j_sfje"},
        {"sales", SalesBillKind, [](const BillHeader& h) { PostSale(kSaleMembers.bill(h)); },
         [](const BillHeader& h) { SavePendingSale(kSaleMembers.bill(h)); },
         [](const QString& no, double paid) {
             return ApprovePendingSale(no, paid, QString(), kSettleOwing, kDate);
         },
         "ls_yfje", "ls_sfje"},
    };
    return all;
}

BillHeader header(const Kind& kind, const QString& billNo, double due, double paid) {
    // The prefix alone picks the partner: CJ gets the seeded supplier, and anything else gets the
    // customer. A third kind would silently be given the customer.
    const bool purchase = kind.spec().prefix == QLatin1String("CJ");
    BillHeader h;
    h.billNo = billNo;
    h.partnerSn = purchase ? test::seed::kSupplier : test::seed::kCustomer;
    h.partnerName = purchase ? test::seed::kSupplierName : test::seed::kCustomerName;
    h.ckSn = test::seed::kWarehouse;
    h.ckName = test::seed::kWarehouseName;
    h.date = kDate;
    h.userSn = test::seed::kHandler;
    h.userName = test::seed::kPurchaseHandlerName;
    h.account = test::seed::kAccount;
    // Due and paid go in exactly as given, neither rounded nor checked, so that a hostile number
    // reaches the routine under test unchanged.
    h.due = due;
    h.paid = paid;
    return h;
}

// The rule's refusal of a value in a field of that name and kind, empty when it passes.
QString refusalOf(double value, const QString& name, NumberKind kind = NumberKind::Amount) {
    // Has to come before the range test. Every comparison with NaN is false, so a missing number
    // would slip past fabs(value) > limit and count as accepted.
    if (!std::isfinite(value)) return name + QStringLiteral("必须为数字！");
    // The bound is inclusive: an amount of 1e11 passes and 1e305 is refused, while a quantity is
    // already refused at 2e9.
    const double limit = kind == NumberKind::Quantity ? 1e9 : 1e11;
    if (std::fabs(value) > limit)
        return name + (kind == NumberKind::Quantity ? kQuantityRange : kAmountRange);
    return {};
}

// A working line of goods A on a bill of the kind, written past the line routines (a
// factor of 1 and the amount as discounted amount where the kind has them). values:
// price, quantity and amount as SQL.
void addLine(const Kind& kind, const QString& billNo, const QString& values) {
    const BillKindSpec& k = kind.spec();
    const bool f = k.hasFactor();
    // The values are spliced in as SQL text, which lets a caller write a literal such as 9e999;
    // the bill number and goods are bound. With a factor, section() takes everything from the
    // third value on as the net amount, so "10,2,20" ends as price 10, quantity 2, amount 20,
    // factor 1, net 20. The values must therefore come in exactly this order.
    ExecSql("insert into " + k.lineTable + " (" + k.lineNo + ",g_sn,a_name," + k.linePrice + "," +
                k.lineQty + "," + k.lineAmount +
                (f ? "," + k.lineFactor + "," + k.lineNet : QString()) + ") values (?,?,'admin'," +
                values + (f ? ",1," + values.section(QLatin1Char(','), 2) : QString()) + ")",
            {billNo, kGoodsA});
}

// Runs a save. Refused (refusal not empty): DbError with exactly that text, and the account
// set as it was. Otherwise it must save. True when it saved.
bool savedOrRefused(const std::function<void()>& save, const QString& refusal) {
    // Taken before the call, so that a save which fails halfway and leaves some rows behind shows
    // up as a difference between the two dumps.
    const auto before = dumpDatabase();
    try {
        save();
    } catch (const DbError& e) {
        // Also covers a save that should have worked: the refusal is then empty, differs from the
        // error's text and fails the test. Only DbError is caught; another exception type leaves
        // this function and fails the running test.
        EXPECT_EQ(e.message(), refusal);
        EXPECT_EQ(dumpDatabase(), before);
        return false;
    }
    EXPECT_EQ(refusal, QString()) << "saved";
    // A save that went through although a refusal was expected still returns false, so the caller
    // skips reading back a value that has no expected counterpart.
    return refusal.isEmpty();
}

class BillNumbersTest : public test::PostingSeedTest {
protected:
    BillNumbersTest() : PostingSeedTest(test::seed::kPurchaseHandlerName, {}) {}
    // Runs after a failed ASSERT as well, so the import test may return early without leaving the
    // Excel connection open for the next test.
    void TearDown() override {
        CloseExcelConnection();
        PostingSeedTest::TearDown();
    }
    // Serial of the last bill number used. Callers take ++next_, so each case gets a bill of its
    // own. GoogleTest builds a fresh fixture for each test, which starts the count again at 1.
    int next_ = 0;
};

// --- the boxes of a line ----------------------------------------------------------------

TEST_F(BillNumbersTest, LineBoxesReadTheirTextByTheRule) {
    for (const HostileNumber& c : HostileNumbers()) {
        SCOPED_TRACE(c.label);
        // The same text is read in both styles because the boxes differ: quantity and price follow
        // the Money reading, the discount factor the Plain one.
        double money = 0, plain = 0;
        const bool readable = ReadNumber(c.text, NumberStyle::Money, &money);
        const bool plainReadable = ReadNumber(c.text, NumberStyle::Plain, &plain);

        // The order of the cases is the order in which the box must complain. A number that rounds
        // to 0 is reported as zero even if it is slightly negative, and a negative one as negative
        // even if it is also beyond the bound.
        QString expected = !readable                   ? QStringLiteral("数量必须是数字！")
                           : RoundMoney(money) == 0    ? QStringLiteral("数量不能为0！")
                           : money < 0                 ? QStringLiteral("数量不能为负数！")
                           : !HostileAccepted(c, true) ? "数量" + kQuantityRange
                                                       : QString();
        // The output starts at a value of no meaning and is compared only when the text is
        // accepted; what a refused check leaves in it is not part of the expectation.
        double qty = -1;
        EXPECT_EQ(CheckLineQuantity(c.text, &qty), expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(qty, c.stored);
        }

        // Unlike the quantity, the price has no case for zero or below: such a price is expected
        // to pass as long as it lies within the bound.
        expected = !readable                    ? QStringLiteral("单价必须是数字！")
                   : !HostileAccepted(c, false) ? "单价" + kAmountRange
                                                : QString();
        double price = -1;
        EXPECT_EQ(CheckLinePrice(c.text, &price), expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(price, c.stored);
        }

        // A factor is a plain number above 0.
        expected = !plainReadable || RoundMoney(plain) <= 0 ? kBadFactor
                   : !HostileAccepted(c, false, false)      ? "打折率" + kAmountRange
                                                            : QString();
        double factor = -1;
        EXPECT_EQ(CheckDiscountFactor(c.text, &factor), expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(factor, c.stored);
        }
    }
    // Each box within its bound, the line's amount beyond: refused as the amount.
    double price = -1, qty = -1;
    EXPECT_EQ(CheckLineEntry("1000000", "1000000", 1, &price, &qty), "金额" + kAmountRange);
    // The factor counts towards the amount: 1000000 x 1000000 is 1e12 and refused, but times 0.1
    // it is 1e11, exactly the bound, and passes.
    EXPECT_EQ(CheckLineEntry("1000000", "1000000", 0.1, &price, &qty), QString());
    EXPECT_EQ(price, 1e6);
    EXPECT_EQ(qty, 1e6);
    // The quantity is checked before the price, as the dialogs always did.
    EXPECT_EQ(CheckLineEntry("nan", "0", 1, &price, &qty), "数量不能为0！");
}

// --- the routines that write a line -----------------------------------------------------

TEST_F(BillNumbersTest, LineWritesRefuseValuesBeyondTheRuleAndWriteNothing) {
    struct Write {
        const char* name;
        bool quantity;  // the hostile number is the quantity (else the price)
        std::function<void(double price, double qty)> write;
        // Holds a %1 that becomes sl for the quantity or dj for the price. The routines that
        // change a line leave it empty, so for them only the refusal or the absence of an error is
        // checked.
        QString stored;  // the statement reading what was written, or ""
    };
    // The line to be changed sits on sales bill 1, while new sales lines go to bill 2, so the two
    // groups of writes do not mix.
    const QString working = kinds()[1].number(1);
    // The arguments after the goods are price, factor and quantity, in that order: price 3, factor
    // 1, quantity 1.
    const qint64 workingLine = AddSalesLine(working, kGoodsA, 3, 1, 1);
    const qint64 scratchLine = AddScratchLine(kGoodsA, 3, 1);
    const QString pending = QStringLiteral("CJ240315000999");
    // Header and line are inserted directly, so that UpdatePendingLine has a bill to work on
    // without a pending save having to succeed first. The amounts agree: 3 x 1 = 3.
    ExecSql(
        "insert into jxc_shdj (gl_djh,ghs_sn,sh_yfje,sh_sfje,sh_djzt,sh_flag) values "
        "(?,?,3,0,0,'cj')",
        {pending, test::seed::kSupplier});
    ExecSql("insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje) values (?,?,3,1,3)",
            {pending, kGoodsA});
    // Read without a condition, so the line inserted just above has to be the only one in
    // jxc_shsp. Seed data with pending lines would need a filter here.
    const qint64 pendingLine = GetFirstValue("select id from jxc_shsp").toLongLong();

    std::vector<Write> writes;
    // Each routine is listed twice, once with the hostile number as price and once as quantity.
    // The lambdas for changed lines hold references to the locals above and must not outlive this
    // test.
    for (const bool quantity : {false, true}) {
        writes.push_back(
            {"new purchase line", quantity,
             [](double p, double q) { AddReceiptLine(kinds()[0].number(1), kGoodsA, p, q); },
             "select jh_%1 from jxc_jhsp order by id desc limit 1"});
        writes.push_back(
            {"new sales line", quantity,
             [](double p, double q) { AddSalesLine(kinds()[1].number(2), kGoodsA, p, 1, q); },
             "select ls_%1 from jxc_lsxssp order by id desc limit 1"});
        writes.push_back({"picked line", quantity,
                          [](double p, double q) { AddScratchLine(kGoodsA, p, q); },
                          "select ts_%1 from jxc_tempspxf order by id desc limit 1"});
        writes.push_back(
            {"changed working line", quantity,
             [&](double p, double q) { UpdateSalesWorkingLine(working, workingLine, p, 1, q); },
             ""});
        writes.push_back({"changed picked line", quantity,
                          [&](double p, double q) { UpdateScratchLine(scratchLine, p, q); }, ""});
        writes.push_back(
            {"changed pending line", quantity,
             [&](double p, double q) { UpdatePendingLine(pending, pendingLine, p, q); }, ""});
    }
    for (const Write& w : writes) {
        for (const HostileNumber& c : HostileNumbers()) {
            SCOPED_TRACE(std::string(w.name) + (w.quantity ? " quantity " : " price ") + c.label);
            // The other value is 1 or 2: the amount stays within its bound whenever the
            // number does.
            const double price = w.quantity ? 2 : c.value;
            const double qty = w.quantity ? c.value : 1;
            // refusalOf words a missing number as the header checks do (必须为数字), whereas the line
            // routines say 必须是数字; the replace bridges that. The range texts do not contain the
            // phrase and stay as they are.
            const QString refusal =
                HostileAccepted(c, w.quantity)
                    ? QString()
                    : refusalOf(c.value, w.quantity ? "数量" : "单价",
                                w.quantity ? NumberKind::Quantity : NumberKind::Amount)
                          .replace("必须为数字", "必须是数字");
            if (!savedOrRefused([&] { w.write(price, qty); }, refusal)) continue;
            if (!w.stored.isEmpty()) {
                // The statements for new lines read the row with the highest id, so this must
                // follow the write directly, before another line goes into the same table.
                EXPECT_EQ(test::StoredNumber(w.stored.arg(w.quantity ? "sl" : "dj")), c.stored);
            }
        }
    }
    // The line of the fault: 1e305 x 3.
    EXPECT_THROW(AddReceiptLine(kinds()[0].number(3), kGoodsA, 1e305, 3), DbError);
    // A product such as 3e305 is still a finite double, so a search for infinite amounts alone
    // would not find it. Hence the explicit count against the bound.
    EXPECT_EQ(count("jxc_jhsp", "jh_dj>1e11 or jh_zje>1e11"), 0);
    // Price and quantity each within bounds, their product not.
    EXPECT_THROW(AddReceiptLine(kinds()[0].number(3), kGoodsA, 1e6, 1e6), DbError);
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED();
}

// --- the header of a posting, a pending save and an approval ------------------------------

TEST_F(BillNumbersTest, PostingsAndPendingSavesRefuseHeaderAmountsBeyondTheRule) {
    for (const Kind& kind : kinds()) {
        const BillKindSpec& k = kind.spec();
        for (const bool pending : {false, true}) {
            for (const bool asPaid : {false, true}) {
                for (const HostileNumber& c : HostileNumbers()) {
                    SCOPED_TRACE(std::string(kind.name) + (pending ? " pending" : " posted") +
                                 (asPaid ? " paid " : " due ") + c.label);
                    // A refused bill keeps its working line, so a number used twice would collect
                    // the lines of several cases. That is why every combination takes a new one.
                    const QString no = kind.number(++next_);
                    addLine(kind, no, "10,2,20");
                    // Only one of the two fields is hostile; the other stays at 20, the amount of
                    // the single line, so the expected refusal can be worked out from c.value.
                    const double due = asPaid ? 20 : c.value;
                    const double paid = asPaid ? c.value : 20;
                    const BillHeader h = header(kind, no, due, paid);
                    // The field's own refusal first, then the difference's.
                    QString expected = refusalOf(c.value, asPaid ? k.paidName : k.dueName);
                    // Both fields can pass while their difference does not: due 20 and paid -1e11
                    // are each within the bound, but 20 + 1e11 = 100000000020 is beyond it and is
                    // refused as 差额.
                    if (expected.isEmpty())
                        expected = refusalOf(RoundMoney(due - paid), QStringLiteral("差额"));
                    // The check by itself must come to the same verdict as the save that follows.
                    // Only refused or not is compared here; the text is compared in
                    // savedOrRefused.
                    EXPECT_EQ(BillPostRefusal(k, h).isEmpty(), expected.isEmpty());
                    if (!savedOrRefused([&] { pending ? kind.savePending(h) : kind.post(h); },
                                        expected))
                        continue;
                    // Pending bills of both kinds share the table jxc_shdj and its columns. Posted
                    // ones lie in each kind's own header table, with the columns named in Kind.
                    const QString column = pending ? (asPaid ? "sh_sfje" : "sh_yfje")
                                                   : (asPaid ? kind.paidColumn : kind.dueColumn);
                    const QString table = pending ? QStringLiteral("jxc_shdj") : k.headerTable;
                    const QString key = pending ? QStringLiteral("gl_djh") : k.headerNo;
                    EXPECT_EQ(
                        test::StoredNumber(
                            "select " + column + " from " + table + " where " + key + "=?", {no}),
                        c.stored);
                }
            }
        }
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BillNumbersTest, PostingsRefuseLinesBeyondTheRule) {
    struct Line {
        const char* name;
        const char* values;  // price, quantity, amount as SQL (9e999 is infinity)
        const char* refusal;
    };
    // Each row shows which value is named first. With 1e305 x 3 both price and amount are beyond,
    // yet the price is reported. 2000000000 at price 1 breaks only the quantity's bound, as the
    // amount of 2e9 is allowed, and 1000000 x 1000000 breaks only the amount's.
    const Line lines[] = {
        {"1e305 x 3", "1e305,3,3e305", "的单价超出范围（绝对值不能超过100000000000），不能保存！"},
        {"infinite price", "9e999,3,9e999", "的单价必须是数字，不能保存！"},
        {"quantity beyond", "1,2000000000,2000000000",
         "的数量超出范围（绝对值不能超过1000000000），不能保存！"},
        {"amount beyond", "1000000,1000000,1000000000000",
         "的金额超出范围（绝对值不能超过100000000000），不能保存！"},
    };
    for (const Kind& kind : kinds()) {
        const BillKindSpec& k = kind.spec();
        for (const Line& line : lines) {
            for (const bool pending : {false, true}) {
                SCOPED_TRACE(std::string(kind.name) + " " + line.name +
                             (pending ? " pending" : " posted"));
                const QString no = kind.number(++next_);
                // A good line and the bad one, written past the line routines.
                addLine(kind, no, "5,2,10");
                addLine(kind, no, QString::fromLatin1(line.values));
                const BillHeader h = header(kind, no, 10, 10);
                const QString expected = "商品" + kGoodsA + QString::fromUtf8(line.refusal);
                EXPECT_EQ(BillPostRefusal(k, h), expected);
                savedOrRefused([&] { pending ? kind.savePending(h) : kind.post(h); }, expected);
                // A refused save leaves the working lines where they were. They are removed here
                // so that amounts like 3e305 are not still in the table when the books are checked
                // at the end.
                ExecSql("delete from " + k.lineTable + " where " + k.lineNo + "=?", {no});
            }
        }
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(BillNumbersTest, ApprovalsRefusePaidAmountsAndPendingBillsBeyondTheRule) {
    for (const Kind& kind : kinds()) {
        const BillKindSpec& k = kind.spec();
        // Saves a correct pending bill of 10 x 10 = 100 with nothing paid, so that what the
        // approval later refuses can only come from the paid amount or from a change made
        // afterwards.
        const auto keepPending = [&](const QString& no) {
            addLine(kind, no, "10,10,100");
            kind.savePending(header(kind, no, 100, 0));
        };
        for (const HostileNumber& c : HostileNumbers()) {
            SCOPED_TRACE(std::string(kind.name) + " paid " + c.label);
            const QString no = kind.number(++next_);
            keepPending(no);
            QString expected = refusalOf(c.value, k.paidName);
            // The difference is taken from the pending bill's due of 100: paying -1e11 passes as a
            // paid amount but leaves 100000000100 and is refused.
            if (expected.isEmpty())
                expected = refusalOf(RoundMoney(100 - c.value), QStringLiteral("差额"));
            // Approval can fail in two ways, by throwing or by returning false. The inner
            // expectation catches the second, which savedOrRefused would take for a success.
            if (!savedOrRefused([&] { EXPECT_TRUE(kind.approve(no, c.value)); }, expected))
                continue;
            EXPECT_EQ(
                test::StoredNumber("select " + QString::fromLatin1(kind.paidColumn) + " from " +
                                       k.headerTable + " where " + k.headerNo + "=?",
                                   {no}),
                c.stored);
            // The pending header remains after the approval, and its state must now be 1.
            EXPECT_EQ(GetFirstValue("select sh_djzt from jxc_shdj where gl_djh=?", {no}), "1");
        }
        // A pending header or line changed past the routines is refused at the approval.
        struct Tampered {
            const char* name;
            const char* statement;
            QString refusal;
        };
        const Tampered tampered[] = {
            {"due", "update jxc_shdj set sh_yfje=1e305 where gl_djh=?", k.dueName + kAmountRange},
            {"line", "update jxc_shsp set sh_dj=1e305,sh_zje=1e307 where gl_djh=?",
             "商品" + kGoodsA + "的单价" + kAmountRange + "，不能保存！"},
        };
        for (const Tampered& t : tampered) {
            SCOPED_TRACE(std::string(kind.name) + " tampered " + t.name);
            const QString no = kind.number(++next_);
            keepPending(no);
            // The change comes after the pending save has accepted the bill, so the approval has
            // to check the stored values again and cannot rely on that earlier check.
            ExecSql(QString::fromLatin1(t.statement), {no});
            // The paid amount equals the original due of 100 and is within its bound, so the
            // message must name the changed value.
            savedOrRefused([&] { kind.approve(no, 100); }, t.refusal);
            // The refused approval leaves the pending bill in place with its 1e305, so lines and
            // header are both removed before the next case.
            ExecSql("delete from jxc_shsp where gl_djh=?", {no});
            ExecSql("delete from jxc_shdj where gl_djh=?", {no});
        }
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED();
}

// --- the cells of the line imports -------------------------------------------------------

TEST_F(BillNumbersTest, LineImportCellsOutOfTheRuleFailTheirOwnRow) {
    struct Import {
        const char* name;
        const LineImportConfig& (*config)();
        const char* file;
        QString lineTable, lineNo;
    };
    const Import imports[] = {
        {"purchase", PurchaseLineImport, "采购导入.xls", "jxc_jhsp", "j_sn"},
        {"sales", SalesLineImport, "销售导入.xls", "jxc_lsxssp", "gl_djh"},
    };
    for (const Import& imp : imports) {
        SCOPED_TRACE(imp.name);
        const LineImportConfig& config = imp.config();
        // A negative column index means that the sheet has no factor column. This decides the row
        // layout, the heading and the amount formula below.
        const bool withFactor = config.colFactor >= 0;
        // A sheet row: code, name, unit, model, colour, price, [factor,] quantity.
        const auto row = [&](const QVariant& price, const QVariant& factor, const QVariant& qty) {
            // The price is cell 5, and where there is a factor it is cell 6; the checks further
            // down read these positions. Callers pass a factor in any case, and it is dropped for
            // a sheet without one.
            QVariantList r{kGoodsA, QStringLiteral("尿素"), "袋", "", "", price};
            if (withFactor) r << factor;
            r << qty;
            return r;
        };
        struct Expected {
            QString note;
            double price, qty;
        };
        QList<QVariantList> rows;
        QList<Expected> expected;
        const QString ok = kImportNoteCorrect;
        // A factor within its own bound can still push the amount over: at price 2 and quantity 1,
        // a factor of 6e10 gives 1.2e11, and the row fails as 金额.
        const auto amountOf = [](double v) {
            return std::fabs(v) > 1e11 ? "金额" + kAmountRange : kImportNoteCorrect;
        };
        for (const HostileNumber& c : HostileNumbers()) {
            double read = 0;
            const bool readable = ReadNumber(c.text, NumberStyle::Plain, &read);
            const bool amount = HostileAccepted(c, false, false);
            const bool quantity = HostileAccepted(c, true, false);
            // As the price (quantity 1): zero and below only where a price must be above 0.
            rows << row(c.text, 1, 1);
            // Cells are judged in another order than the line boxes: the range comes before the
            // sign. A large negative number beyond the bound is therefore noted as out of range,
            // not as too small. rows and expected must grow in step, since they are matched by
            // index.
            expected << Expected{!readable ? kImportNotePriceNotNumber
                                 : !amount ? "单价" + kAmountRange
                                 : config.priceMustBePositive && c.stored <= 0
                                     ? kImportNotePriceNotPositive
                                     : ok,
                                 c.stored, 1};
            // As the quantity (price 2).
            rows << row(2, 1, c.text);
            expected << Expected{!readable       ? kImportNoteQtyNotNumber
                                 : !quantity     ? "数量" + kQuantityRange
                                 : c.stored <= 0 ? kImportNoteQtyNotPositive
                                                 : ok,
                                 2, c.stored};
            // As the factor (price 2, quantity 1): its amount is 2 x the factor.
            if (withFactor) {
                rows << row(2, c.text, 1);
                expected << Expected{!readable       ? kImportNoteFactorNotNumber
                                     : !amount       ? "打折率" + kAmountRange
                                     : c.stored <= 0 ? kImportNoteFactorNotPositive
                                                     : amountOf(2 * c.stored),
                                     2, 1};
            }
        }
        // Number cells beyond the bound, and an amount beyond it from two good cells.
        rows << row(1e308, 1, 1) << row(-1e308, 1, 1) << row(1e6, 1, 1e6) << row(3, 1, 4);
        expected << Expected{"单价" + kAmountRange, 0, 1} << Expected{"单价" + kAmountRange, 0, 1}
                 << Expected{"金额" + kAmountRange, 1e6, 1e6} << Expected{ok, 3, 4};

        const QVariantList head =
            withFactor
                ? QVariantList{"商品编号", "商品名称", "单位",   "规格型号",
                               "颜色",     "单价",     "打折率", "数量"}
                : QVariantList{"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"};
        const QString path =
            test::WriteWorkbook(programDir(), QString::fromUtf8(imp.file), head, rows);
        const LineImportRead read = ReadLineImport(config, path);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.counters.total, rows.size()) << "reading goes on after a failed row";
        QStringList notes;
        QList<double> amounts;
        {
            // The id range limits the query to the rows of this reading, and the order by id gives
            // them in sheet order, which the comparison by index needs. An empty amount becomes
            // NaN to keep it apart from 0.
            QSqlQuery& q = OpenSelect(
                "select ts_note,ts_zje from jxc_tempspxf where id between ? and ? order by id",
                {read.firstId, read.lastId});
            while (q.next()) {
                notes << q.value(0).toString();
                amounts << (q.value(1).isNull() ? std::nan("") : q.value(1).toDouble());
            }
            q.finish();
        }
        // Must stop the test on a mismatch, because the loop below uses one index for notes,
        // amounts, expected and rows.
        ASSERT_EQ(notes.size(), expected.size());
        int importable = 0;
        for (int i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("sheet row " + std::to_string(i + 1) + " " +
                         rows.at(i).value(5).toString().toStdString());
            EXPECT_EQ(notes.at(i), expected.at(i).note);
            if (expected.at(i).note == ok) {
                ++importable;
                // Recomputed from the expected price and quantity and from the factor cell as
                // sent: the last row gives 3 x 4 x 1 = 12. Expected prices and quantities of
                // failed rows are not used.
                EXPECT_EQ(amounts.at(i),
                          RoundMoney(expected.at(i).price * expected.at(i).qty *
                                     (withFactor ? rows.at(i).value(6).toString().toDouble() : 1)));
            } else {
                // A failed row may have no amount or one within the bound, but never the oversized
                // product.
                EXPECT_TRUE(std::isnan(amounts.at(i)) || std::fabs(amounts.at(i)) <= 1e11);
            }
        }
        EXPECT_EQ(read.counters.imported(), importable);
        const QString billNo =
            QStringLiteral("%1240315000001").arg(imp.name[0] == 'p' ? "CJ" : "XS");
        // Only the rows noted as correct may reach the bill. The number returned and the rows
        // found in the line table are checked separately, so a wrong count cannot hide a missing
        // or extra line.
        EXPECT_EQ(ImportLines(config, billNo, read), importable);
        EXPECT_EQ(count(imp.lineTable, imp.lineNo + "=?", {billNo}), importable);
        EXPECT_EQ(count(imp.lineTable,
                        imp.lineNo + "=? and abs(" +
                            (withFactor ? QString("ls_zje") : QString("jh_zje")) + ")>1e11",
                        {billNo}),
                  0);
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
