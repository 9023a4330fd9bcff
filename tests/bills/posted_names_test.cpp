// Every posting after a rename left in a box: the handler, the warehouse and the bank
// account were renamed while the posting's boxes still show the old names (with the rows'
// keys). Each row the posting writes keeps the names as stored now, read by the keys, so
// that all rows of one posting agree, 现金银行 by 经办人 finds them and a later rename
// reaches them; and the books balance afterwards.

#include <QDate>
#include <functional>

#include "account_side_logic.h"
#include "cgjh_logic.h"
#include "cgth_logic.h"
#include "ckgl_logic.h"
#include "collection_logic.h"
#include "fyjsr_logic.h"
#include "gdzc_logic.h"
#include "globals.h"
#include "posting_fixture.h"
#include "spxs_logic.h"
#include "user_logic.h"
#include "xjyh_logic.h"
#include "yhzh_logic.h"

using namespace jxc;
using namespace jxc::test;
using seed::kGoodsA;
using seed::kHandler;
using seed::kWarehouse;

namespace {

const QString kOldHandler = seed::kPurchaseHandlerName;  // 张三
const QString kNewHandler = QStringLiteral("张三丰");
const QString kOldWarehouse = seed::kWarehouseName;  // 主仓库
const QString kNewWarehouse = QStringLiteral("总仓库");
const QString kBankSn = QStringLiteral("100002");
const QString kOldBank = QStringLiteral("工行帐号");
const QString kNewBank = QStringLiteral("工商银行");
const QString kCashSn = QStringLiteral("100001");

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

class PostedNamesTest : public PostingSeedTest {
protected:
    PostedNamesTest() : PostingSeedTest(kOldHandler, {}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        seed::SeedStockToSell(100);
        baseline_ = BooksBaseline::Take();
        // Renamed in their lists while the bill's boxes stay as they were.
        const int userId =
            GetFirstValue("select id from jxc_user where u_sn=?", {kHandler}).toInt();
        UserInput user = *ReadUser(userId);
        user.name = kNewHandler;
        ASSERT_EQ(ModifyUser(userId, user), QString());
        CkInput warehouse = *ReadWarehouse(kWarehouse);
        warehouse.name = kNewWarehouse;
        ASSERT_EQ(ModifyWarehouse(kWarehouse, warehouse), QString());
        YhzhInput bank = ReadAccount(kBankSn);
        bank.name = kNewBank;
        ASSERT_EQ(ModifyAccount(kBankSn, bank), QString());
    }

    // The boxes of a bill as the clerk left them: old texts, the rows' keys.
    static void shown(BillHeaderBase& h, const QString& no) {
        h.billNo = no;
        h.ckSn = kWarehouse;
        h.ckName = kOldWarehouse;
        h.date = today();
        h.userSn = kHandler;
        h.userName = kOldHandler;
        h.account = kOldBank;
        h.accountSn = kBankSn;
    }
    static PurchaseReceipt receipt(const QString& no, double paid) {
        PurchaseReceipt b;
        shown(b, no);
        b.ghsSn = seed::kSupplier;
        b.ghsName = seed::kSupplierName;
        b.payable = ReceiptPayable(no);
        b.paid = paid;
        b.choice = paid < b.payable ? kSettleOwing : QString();
        return b;
    }
    static SalesBill sale(const QString& no, double received) {
        SalesBill b;
        shown(b, no);
        b.khSn = seed::kCustomer;
        b.khName = seed::kCustomerName;
        b.receivable = SalesReceivable(no);
        b.received = received;
        b.choice = received < b.receivable ? kSettleOwing : QString();
        return b;
    }
public:
    // A fresh number of today's bills of the prefix.
    QString number(const char* prefix) {
        return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("01%1").arg(++serial_, 4, 10, QLatin1Char('0'));
    }

    BooksBaseline baseline_;
    int serial_ = 0;
};

// One posting with the boxes left on the old names; returns the statement that lists the
// names its rows keep, one row each, "handler|warehouse|account" (or fewer columns).
struct Case {
    const char* name;
    std::function<QStringList(PostedNamesTest*)> post;
    QStringList expected;
};

}  // namespace

TEST_F(PostedNamesTest, EveryRowOfAPostingKeepsTheNamesOfItsKeys) {
    const QString all = kNewHandler + "|" + kNewWarehouse + "|" + kNewBank;
    const QString noWarehouse = kNewHandler + "||" + kNewBank;
    const QString movement = kNewHandler + "|" + kNewWarehouse;
    const auto journal = [](const QString& where, const Params& p) {
        return rowsOf("select u_name,ck_name,xj_kmmc from jxc_xjyh where " + where + " order by id",
                      p, {"u_name", "ck_name", "xj_kmmc"});
    };
    const auto moves = [](const QString& no) {
        return rowsOf("select u_name,ck_name from jxc_goodslist where gl_djh=? order by id", {no},
                      {"u_name", "ck_name"});
    };
    const Case cases[] = {
        {"purchase receipt",
         [&](PostedNamesTest* t) {
             const QString no = t->number("CJ");
             AddBillLine(PurchaseBillKind(), no, kGoodsA, 5, 1, 4);
             PostPurchaseReceipt(receipt(no, 20));
             return journal("gl_djh=?", {no}) + moves(no);
         },
         {all, movement}},
        {"purchase receipt, pending and approved",
         [&](PostedNamesTest* t) {
             const QString no = t->number("CJ");
             AddBillLine(PurchaseBillKind(), no, kGoodsA, 5, 1, 4);
             SavePendingPurchase(receipt(no, 20));
             QStringList r =
                 rowsOf("select sh_kmmc from jxc_shdj where gl_djh=?", {no}, {"sh_kmmc"});
             EXPECT_TRUE(ApprovePendingPurchase(no, 20, QString(), QString()));
             return r + journal("gl_djh=?", {no}) + moves(no);
         },
         {kNewBank, all, movement}},
        {"sale",
         [&](PostedNamesTest* t) {
             const QString no = t->number("XS");
             AddBillLine(SalesBillKind(), no, kGoodsA, 7, 1, 2);
             PostSale(sale(no, 14));
             return journal("gl_djh=?", {no}) + moves(no);
         },
         {all, movement}},
        {"purchase return",
         [&](PostedNamesTest* t) {
             const QString no = t->number("CT");
             AddBillLine(PurchaseReturnKind(), no, kGoodsA, 5, 1, 2);
             PurchaseReturn r;
             static_cast<BillHeaderBase&>(r) = receipt(no, 0);
             r.ghsSn = seed::kSupplier;
             r.ghsName = seed::kSupplierName;
             r.choice.clear();
             r.refund = 10;
             PostPurchaseReturn(r);
             return journal("gl_djh=?", {no}) + moves(no);
         },
         {all, movement}},
        {"collection of one sale",
         [&](PostedNamesTest* t) {
             const QString no = t->number("XS");
             AddBillLine(SalesBillKind(), no, kGoodsA, 7, 1, 2);
             PostSale(sale(no, 0));
             CollectionInput in;
             in.partnerSn = seed::kCustomer;
             in.billNo = no;
             in.amount = 14;
             in.number = t->number("KF");
             in.date = today();
             in.userSn = kHandler;
             in.userName = kOldHandler;
             in.method = QStringLiteral("现金");
             in.account = kOldBank;
             in.accountSn = kBankSn;
             in.warehouseName = kOldWarehouse;
             PostCollection(CustomerSide(), in);
             return journal("gl_djh=?", {in.number});
         },
         {all}},
        {"expense",
         [&](PostedNamesTest*) {
             EXPECT_TRUE(AddFeeType(false, QStringLiteral("运费"), QString()).refusal.isEmpty());
             FeeEntry e;
             e.date = today();
             e.type = QStringLiteral("运费");
             e.amount = 12;
             e.handlerSn = kHandler;
             e.handlerName = kOldHandler;
             e.account = kOldBank;
             e.accountSn = kBankSn;
             EXPECT_EQ(SaveFeeEntry(e), QString());
             return journal("xj_dlx='费用付款'", {});
         },
         {noWarehouse}},
        {"deposit and transfer",
         [&](PostedNamesTest*) {
             CashMovement m;
             m.date = today();
             m.account = kOldBank;
             m.accountSn = kBankSn;
             m.amount = 100;
             m.handlerName = kOldHandler;
             m.handlerSn = kHandler;
             EXPECT_EQ(PostDeposit(m), QString());
             m.toAccount = seed::kAccount;
             m.toAccountSn = kCashSn;
             m.amount = 30;
             EXPECT_EQ(PostTransfer(m), QString());
             return journal("xj_dlx in ('现金银行收款','现金银行转账')", {});
         },
         {noWarehouse, noWarehouse, kNewHandler + "||" + seed::kAccount}},
        {"fixed asset",
         [&](PostedNamesTest*) {
             AssetMovement m{today(), 50, kOldHandler, QString(), kHandler};
             EXPECT_EQ(PostAssetIncrease(m), QString());
             return rowsOf("select u_name from jxc_zcmx", {}, {"u_name"});
         },
         {kNewHandler}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.post(this), c.expected);
        EXPECT_BOOKS_BALANCED(baseline_);
    }

    // 现金银行 by 经办人 lists every row of the account under the handler's new name, and
    // none under the old one.
    const Params period{today(), today()};
    const auto listed = [](bool byHandler, const Params& params) {
        return rowsOf(XjyhJournalSql(byHandler), params, {"id"});
    };
    const QStringList byAll = listed(false, Params{kNewBank} + period);
    EXPECT_EQ(byAll.size(), 9);
    EXPECT_EQ(listed(true, Params{kNewBank} + period + Params{kNewHandler}), byAll);
    EXPECT_TRUE(listed(true, Params{kNewBank} + period + Params{kOldHandler}).isEmpty());
    EXPECT_TRUE(listed(false, Params{kOldBank} + period).isEmpty());

    // A later rename reaches them all.
    const int userId = GetFirstValue("select id from jxc_user where u_sn=?", {kHandler}).toInt();
    UserInput user = *ReadUser(userId);
    user.name = QStringLiteral("张君宝");
    ASSERT_EQ(ModifyUser(userId, user), QString());
    EXPECT_EQ(count("jxc_xjyh", "u_name=?", {kNewHandler}), 0);
    EXPECT_EQ(count("jxc_goodslist", "u_name=?", {kNewHandler}), 0);
    EXPECT_EQ(count("jxc_zcmx", "u_name=?", {kNewHandler}), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A key that names no row any more is refused, whatever name its box shows: the posting
// never writes a name nobody bears, nor one another row has taken since.
TEST_F(PostedNamesTest, AKeyNamingNoRowIsRefused) {
    // Another account takes the old name of the renamed one.
    ASSERT_EQ(AddAccount({QStringLiteral("银行"), kOldBank, 0, QString()}), QString());
    const QString no = number("CJ");
    AddBillLine(PurchaseBillKind(), no, kGoodsA, 5, 1, 4);
    PurchaseReceipt b = receipt(no, 20);
    // The box still names the renamed account by its key: it is booked there.
    PostPurchaseReceipt(b);
    EXPECT_EQ(rowOf("select xj_kmmc from jxc_xjyh where gl_djh=?", {no}), QStringList{kNewBank});
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name=?", {kOldBank}).toDouble(),
              0);

    // A key of no account: refused with the kind's text, nothing written.
    const QString second = number("CJ");
    AddBillLine(PurchaseBillKind(), second, kGoodsA, 5, 1, 4);
    PurchaseReceipt gone = receipt(second, 20);
    gone.accountSn = QStringLiteral("999999");
    EXPECT_EQ(PurchasePostRefusal(gone), QStringLiteral("付款账户不存在：") + kOldBank);
    EXPECT_THROW(PostPurchaseReceipt(gone), DbError);
    EXPECT_EQ(count("jxc_jhd", "j_sn=?", {second}), 0);

    // The cash window and the expense dialog refuse it alike.
    CashMovement m;
    m.date = today();
    m.account = kOldBank;
    m.accountSn = QStringLiteral("999999");
    m.amount = 5;
    m.handlerName = kOldHandler;
    m.handlerSn = kHandler;
    EXPECT_EQ(PostDeposit(m), QStringLiteral("请选择账户！"));
    m.accountSn = kBankSn;
    m.handlerSn = QStringLiteral("999999");
    EXPECT_THROW(PostDeposit(m), DbError);
    EXPECT_EQ(count("jxc_xjyh", "xj_dlx='现金银行收款'"), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}
