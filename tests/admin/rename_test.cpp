// Renaming master data that other rows keep by name: every window that filters, groups or
// hands over by the name finds exactly the rows it found before, under the new name; a
// name in use stays undeletable; an operator renamed in his open shift hands over all of
// it.

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "admin_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_logic.h"
#include "ckgl_logic.h"
#include "globals.h"
#include "guide_logic.h"
#include "hygl_logic.h"
#include "jbgl_logic.h"
#include "mainform_logic.h"
#include "partner_type_logic.h"
#include "posting_fixture.h"
#include "rename_logic.h"
#include "spcgtj_logic.h"
#include "spxs_logic.h"
#include "spxstj_logic.h"
#include "user_logic.h"
#include "xjyh_logic.h"
#include "xsth_logic.h"
#include "yhzh_logic.h"
#include "ywycgtj_logic.h"
#include "ywyxstj_logic.h"
#include "zmhz_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// The posting day lies inside kPeriod, so what is posted on it falls in the range every period
// window asks for. The shift times passed to at() are on this same day.
const QString kDay = QStringLiteral("2026-03-10");
const StatPeriod kPeriod{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")};
const QString kClerk = QStringLiteral("王五");  // the operator posting the business
const QString kBank = QStringLiteral("工行帐号");

QDateTime at(const char* time) {
    return QDateTime::fromString(QLatin1String(time), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Every row a statement lists, one line each, its values joined by "|".
QString rowsOf(const QString& sql, const Params& params) {
    // The cells are compared as text, so two listings are equal when rows, row order and column
    // order all agree. An empty result gives an empty string, which the callers use to tell that a
    // window found nothing.
    QStringList out;
    QSqlQuery& q = OpenSelect(sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    // The query is a reference obtained from OpenSelect, not an object of this function, so it is
    // finished here and no cursor stays open when the caller goes on to write.
    q.finish();
    return out.join(QLatin1Char('\n'));
}

using Build = std::function<QString(const QString& name, Params*)>;

// One window that filters, groups or hands over by a name. byCode: it filters by the
// master row's code (the name only shows in its rows).
struct Window {
    const char* title;
    Build build;
    // When set, the name passed to build is ignored and the check that the old name finds nothing
    // is skipped: the code does not change with a rename, so the same rows must still be listed.
    bool byCode = false;
};

// One kind of master data with the name it starts under, the name it gets, the call that renames
// it and the windows to compare. oldName must be what the prepared rows really hold, otherwise the
// windows have nothing to show before the rename.
struct Kind {
    const char* title;
    QString oldName, newName;
    std::function<QString(const QString& newName)> rename;  // the refusal, empty when done
    std::vector<Window> windows;
};

class RenameTest : public PostingSeedTest {
protected:
    RenameTest() : PostingSeedTest(seed::kSalesHandlerName, {}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        prepare();
    }

    // Stock to sell from, the clerk, the partners' type and region, the books as they stand.
    void prepare() {
        // Runs from SetUp and again inside onFreshSet, where the account set has been started anew
        // and needs the same rows. The direct inserts and updates share one transaction, so they
        // take effect together at the commit.
        Transaction tx;
        seed::SeedStockToSell(1000, {seed::kGoodsA});
        ExecSql(
            "insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
            "('100002',?,'100001','',0)",
            {kClerk});
        ExecSql(QStringLiteral("update jxc_ghsxx set gt_name='A级供货商',z_name='省会地区' "
                               "where ghs_sn=?"),
                {seed::kSupplier});
        ExecSql(QStringLiteral("update jxc_khxx set kt_name='A级客户',z_name='省会地区' "
                               "where kh_sn=?"),
                {seed::kCustomer});
        tx.commit();
        // Both starting points are taken after the commit, so the seeded stock counts as already
        // there and later checks measure just what the test itself posts.
        baseline_ = BooksBaseline::Take();
        moneyBefore_ = moneyNow();
    }

    void TearDown() override {
        // curAdminName is a global that the tests set to the clerk or to a renamed operator. It is
        // put back before the base class cleans up, so the name does not leak into the next test.
        curAdminName = seed::kOperator;
        PostingSeedTest::TearDown();
    }

    QString number(const char* prefix) {
        // The serial is padded to six digits: the first call with CJ gives CJ260310000001, and a
        // following call with XS gives XS260310000002. One counter serves all prefixes, so no two
        // bills of a test share a serial.
        return QLatin1String(prefix) + QStringLiteral("260310%1").arg(++serial_, 6, 10, QChar('0'));
    }

    // Fills the fields that purchase receipts, sales and customer returns have in common. The
    // account is a parameter because some sales are booked onto the bank account instead of the
    // usual one.
    static void header(BillHeaderBase& h, const QString& no, const QString& account) {
        h.billNo = no;
        h.ckSn = seed::kWarehouse;
        h.ckName = seed::kWarehouseName;
        h.date = kDay;
        h.userSn = seed::kHandler;
        h.userName = seed::kSalesHandlerName;
        h.account = account;
    }

    void receipt(double amount) {
        const QString no = number("CJ");
        // The line is written before the header is filled, because ReceiptPayable is given nothing
        // but the bill number and so depends on the lines already stored under it. The sale helper
        // keeps the same order.
        AddBillLine(PurchaseBillKind(), no, seed::kGoodsA, amount, 1, 1);
        PurchaseReceipt b;
        header(b, no, seed::kAccount);
        b.ghsSn = seed::kSupplier;
        b.ghsName = seed::kSupplierName;
        b.payable = ReceiptPayable(no);
        b.paid = amount;
        PostPurchaseReceipt(b);
    }

    // Builds the bill and stores its line but does not post it. The caller chooses between
    // PostSale and SavePendingSale, which lets the pending test reuse it.
    SalesBill sale(double amount, double received, const QString& account) {
        const QString no = number("XS");
        AddBillLine(SalesBillKind(), no, seed::kGoodsA, amount, 1, 1);
        SalesBill b;
        header(b, no, account);
        b.khSn = seed::kCustomer;
        b.khName = seed::kCustomerName;
        b.receivable = SalesReceivable(no);
        b.received = received;
        // A sale paid short needs the choice to leave the rest owing: sale(35, 20) sets it and
        // leaves 15 open, while sale(70, 70) is paid in full and keeps the choice empty.
        b.choice = received < amount ? kSettleOwing : QString();
        b.reminderDate = kDay;
        return b;
    }

    void customerReturn(double amount) {
        const QString no = number("XT");
        AddBillLine(CustomerReturnKind(), no, seed::kGoodsA, amount, 1, 1);
        CustomerReturn r;
        header(r, no, seed::kAccount);
        r.khSn = seed::kCustomer;
        r.khName = seed::kCustomerName;
        r.refund = amount;
        PostCustomerReturn(r);
    }

    void deposit(double amount, const QString& account) {
        CashMovement m;
        m.date = kDay;
        m.account = account;
        m.amount = amount;
        m.handlerName = seed::kSalesHandlerName;
        m.operatorName = curAdminName;
        // A failed ASSERT leaves just this helper. The test is marked as failed but carries on
        // with its next statement.
        ASSERT_EQ(PostDeposit(m), QString());
    }

    // The clerk's day: a receipt, two sales, a customer return and two deposits, one of
    // them into the bank.
    void postDay() {
        // The posting functions take the operator from curAdminName, so the clerk is set before
        // the first bill and the seeded operator is put back after the last. The amounts differ
        // from one another, which makes a row that is lost or swapped show up in the compared
        // listings.
        curAdminName = kClerk;
        receipt(100);
        PostSale(sale(70, 70, seed::kAccount));
        PostSale(sale(35, 20, seed::kAccount));
        customerReturn(7);
        deposit(50, seed::kAccount);
        deposit(12.5, kBank);
        curAdminName = seed::kOperator;
    }

    // What all cash and bank accounts hold.
    static double moneyNow() {
        // An empty table sums to null, which ifnull turns into 0. Rounding to cents removes the
        // binary remainder of the sum before two readings are subtracted.
        return GetFirstValue("select round(ifnull(sum(yh_zje),0),2) from jxc_yhzh").toDouble();
    }

    BooksBaseline baseline_;
    // The total at the end of prepare. moneyNow() minus this value is the money moved by the test,
    // and the handover test compares it with the sum of the shifts' takings.
    double moneyBefore_ = 0;
    int serial_ = 0;
};

QString renameEmployee(const QString& name) {
    // The row is found by its code, which a rename leaves alone, so the helper works whatever the
    // employee is called at the moment.
    const int id = GetFirstValue("select id from jxc_user where u_sn=?", {seed::kHandler}).toInt();
    // The stored values are read first and just the name is replaced, so the other fields go back
    // as they were. The result is dereferenced without a check: the row must exist.
    UserInput in = *ReadUser(id);
    in.name = name;
    return ModifyUser(id, in);
}

QString renameWarehouse(const QString& name) {
    CkInput in = *ReadWarehouse(seed::kWarehouse);
    in.name = name;
    return ModifyWarehouse(seed::kWarehouse, in);
}

QString renameOperator(const QString& from, const QString& to) {
    const qint64 id = GetFirstValue("select id from jxc_admin where a_name=?", {from}).toLongLong();
    // Operators are set by the administrator; the one who posted is back afterwards.
    const QString poster = curAdminName, posterRole = curRoleSn;
    curAdminName = QStringLiteral("admin");
    curRoleSn = kAdministratorRole;
    // The two empty strings are the password fields, and leaving them empty keeps the stored
    // password. The 0 is the rounding limit, the same value the operators inserted by these tests
    // start with.
    const QString r = ChangeOperator(id, {to, QStringLiteral("100001"), QString(), QString(), 0});
    // If the logged in operator is the one renamed, the global must take the new name, or later
    // postings would run under a name that no row has. After a refusal, or when somebody else was
    // renamed, the earlier name comes back.
    curAdminName = (poster == from && r.isEmpty()) ? to : poster;
    curRoleSn = posterRole;
    return r;
}

std::function<QString(const QString&)> renameClass(const PartnerClassKind& kind) {
    // The lambda holds a reference to the kind, so the object passed in must outlive it.
    // ModifyPartnerClass gives no refusal text to hand on, so an empty string is returned once the
    // call has come back.
    return [&kind](const QString& name) {
        ModifyPartnerClass(kind, QStringLiteral("100001"), name, false);
        return QString();
    };
}

QString renameBank(const QString& name) {
    // The account is looked up by its original name, so this helper can rename it once per account
    // set. A second call would find no code.
    const QString sn = GetFirstValue("select yh_sn from jxc_yhzh where yh_name=?", {kBank});
    YhzhInput in = ReadAccount(sn);
    in.name = name;
    return ModifyAccount(sn, in);
}

YwyxstjInput salesman(const QString& name) {
    YwyxstjInput in;
    in.period = kPeriod;
    in.salesman = name;
    // The name is set together with this flag, which marks it as chosen. The builder for purchases
    // does the same.
    in.salesmanChosen = true;
    return in;
}

YwycgtjInput buyer(const QString& name) {
    YwycgtjInput in;
    in.period = kPeriod;
    in.salesman = name;
    in.salesmanChosen = true;
    return in;
}

// Callers pass an empty string for the criterion they do not want, so region and type are each
// tested alone.
SpxstjPartnerInput partners(const QString& region, const QString& type) {
    SpxstjPartnerInput in;
    in.period = kPeriod;
    in.region = region;
    in.partnerType = type;
    return in;
}

ZmhzFilter summary(const QString& region, const QString& type) {
    ZmhzFilter f;
    f.region = region;
    // The node is switched to the type level just when a type is given. A summary by region keeps
    // the filter's default node.
    if (!type.isEmpty()) {
        f.node = ZmhzNode::Type;
        f.typeName = type;
    }
    return f;
}

// The clerk's shift as his handover page shows it, but for his name.
QString shiftOf(const QString& name) {
    // The closing time is fixed, so two calls before and after a rename cover the same span and
    // can differ only through the name. The name itself is left out of the text, which lets the
    // two results be compared directly.
    const ShiftFigures f = ComputeShift(name, at("2026-03-10 18:00:00"));
    QStringList v{f.start};
    for (double d :
         {f.purchasePayable, f.purchasePaid, f.returnPayable, f.returnRefunded, f.salesReceivable,
          f.salesReceived, f.customerReturnDue, f.customerReturnRefunded, f.feeIncome, f.cashBank,
          f.collections, f.payments, f.deletions, f.previousBalance, f.received, f.handedOver})
        v << QString::number(d, 'f', 2);
    return v.join(QLatin1Char('|'));
}

// The table that drives EveryWindowFindsItsRowsUnderTheNewName. Each build function fills the
// parameters and returns the statement to run. A new window that depends on a name is covered by
// adding it under its kind.
std::vector<Kind> kinds() {
    return {
        {"employee",
         seed::kSalesHandlerName,
         QStringLiteral("李四海"),
         renameEmployee,
         {
             {"业务员销售统计 单据",
              [](const QString& n, Params* p) { return YwyxstjBillsSql(salesman(n), p); }},
             {"业务员销售统计 商品汇总",
              [](const QString& n, Params* p) { return YwyxstjGoodsSql(salesman(n), p); }},
             {"业务员销售统计 明细",
              [](const QString& n, Params* p) { return YwyxstjSalesLinesSql(salesman(n), p); }},
             {"业务员销售统计 明细合计",
              [](const QString& n, Params* p) {
                  return YwyxstjSalesLinesCountSql(salesman(n), p);
              }},
             {"业务员采购统计 单据",
              [](const QString& n, Params* p) { return YwycgtjBillsSql(buyer(n), p); }},
             {"业务员采购统计 明细",
              [](const QString& n, Params* p) { return YwycgtjGoodsLinesSql(buyer(n), p); }},
             {"业务员采购统计 汇总",
              [](const QString& n, Params* p) { return YwycgtjSummarySql(buyer(n), p); }},
             {"商品销售统计 经办人",
              [](const QString& n, Params* p) {
                  SpxstjInput in;
                  in.period = kPeriod;
                  in.user = n;
                  return SpxstjDetailSql(in, p);
              }},
             {"商品采购统计 经办人",
              [](const QString& n, Params* p) {
                  SpcgtjInput in;
                  in.period = kPeriod;
                  in.filter.user = n;
                  return SpcgtjDetailSql(in, p);
              }},
             {"现金银行 经办人",
              [](const QString& n, Params* p) {
                  *p = {seed::kAccount, kPeriod.from, kPeriod.to, n};
                  // With true the statement takes a fourth parameter, the handler's name. The
                  // account window further down passes false and binds three, so the flag and the
                  // parameter list must change together.
                  return XjyhJournalSql(true);
              }},
         }},
        {"warehouse",
         seed::kWarehouseName,
         QStringLiteral("一号总仓"),
         renameWarehouse,
         {
             {"业务员销售统计 单据 仓库",
              [](const QString&, Params* p) {
                  // The filter is the warehouse code, so the name argument stays unused. What is
                  // tested here is the warehouse name printed in the rows, which must change while
                  // the set of rows stays the same.
                  YwyxstjInput in;
                  in.period = kPeriod;
                  in.warehouseCode = seed::kWarehouse;
                  return YwyxstjBillsSql(in, p);
              },
              true},
             {"业务员销售统计 明细 仓库",
              [](const QString&, Params* p) {
                  YwyxstjInput in;
                  in.period = kPeriod;
                  in.warehouseCode = seed::kWarehouse;
                  return YwyxstjSalesLinesSql(in, p);
              },
              true},
             {"商品销售统计 仓库",
              [](const QString&, Params* p) {
                  SpxstjInput in;
                  in.period = kPeriod;
                  in.warehouseCode = seed::kWarehouse;
                  return SpxstjDetailSql(in, p);
              },
              true},
             {"现金银行",
              [](const QString&, Params* p) {
                  *p = {seed::kAccount, kPeriod.from, kPeriod.to};
                  // Lists the warehouse name kept in each money row next to its amount. Ordering
                  // by id gives the same sequence before and after the rename, so the listings can
                  // be compared line by line.
                  return QStringLiteral(
                      "select ck_name,xj_je from jxc_xjyh where xj_kmmc=? "
                      "and xj_rq between ? and ? order by id");
              },
              true},
         }},
        {"region",
         QStringLiteral("省会地区"),
         QStringLiteral("华东地区"),
         renameClass(PartnerClassKind::Zone()),
         {
             {"账目汇总 地区",
              [](const QString& n, Params* p) { return ZmhzSql(summary(n, {}), p); }},
             {"商品销售统计 客户 地区",
              [](const QString& n, Params* p) { return SpxstjCustomerSql(partners(n, {}), p); }},
             {"商品销售统计 供货商 地区",
              [](const QString& n, Params* p) { return SpxstjSupplierSql(partners(n, {}), p); }},
         }},
        {"customer type",
         QStringLiteral("A级客户"),
         QStringLiteral("金牌客户"),
         renameClass(PartnerClassKind::KhType()),
         {
             {"账目汇总 客户类型",
              [](const QString& n, Params* p) { return ZmhzSql(summary({}, n), p); }},
             {"商品销售统计 客户 类型",
              [](const QString& n, Params* p) { return SpxstjCustomerSql(partners({}, n), p); }},
         }},
        {"supplier type",
         QStringLiteral("A级供货商"),
         QStringLiteral("首选供货商"),
         renameClass(PartnerClassKind::GhsType()),
         {
             {"账目汇总 供货商类型",
              [](const QString& n, Params* p) { return ZmhzSql(summary({}, n), p); }},
             {"商品销售统计 供货商 类型",
              [](const QString& n, Params* p) { return SpxstjSupplierSql(partners({}, n), p); }},
         }},
        {"operator",
         kClerk,
         QStringLiteral("王五福"),
         [](const QString& n) { return renameOperator(kClerk, n); },
         {
             {"交接班",
              [](const QString& n, Params*) -> QString {
                  // The shift is calculated in code, not by one statement. Its figures are wrapped
                  // into a select of a constant so that this window passes through rowsOf like the
                  // others. The figures are computed while build runs, so build must be called
                  // again after the rename.
                  return QStringLiteral("select '") + shiftOf(n) + QStringLiteral("'");
              }},
         }},
        {"account",
         kBank,
         QStringLiteral("农行帐号"),
         renameBank,
         {
             {"现金银行 账户",
              [](const QString& n, Params* p) {
                  *p = {n, kPeriod.from, kPeriod.to};
                  return XjyhJournalSql(false);
              }},
         }},
    };
}

}  // namespace

// Each kind of name, renamed after the clerk's day: every window finds the rows it found
// under the old name under the new one, showing the new name; a window that filters by the
// name finds nothing under the old one.
TEST_F(RenameTest, EveryWindowFindsItsRowsUnderTheNewName) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.title);
        onFreshSet([&] {
            // Each kind gets its own account set, so the rename of one kind cannot change what the
            // next one starts from. The rows that SetUp prepared are not relied on here and are
            // made again.
            prepare();
            postDay();
            std::vector<QString> before;
            for (const Window& w : kind.windows) {
                Params p;
                const QString sql = w.build(kind.oldName, &p);
                before.push_back(rowsOf(sql, p));
                // An empty listing would equal another empty listing after the rename and prove
                // nothing, so each window must show something first.
                EXPECT_FALSE(before.back().isEmpty()) << w.title;
            }
            ASSERT_EQ(kind.rename(kind.newName), QString());
            for (size_t i = 0; i < kind.windows.size(); ++i) {
                const Window& w = kind.windows[i];
                SCOPED_TRACE(w.title);
                Params p;
                QString expected = before[i];
                // The expected text is the old listing with the name exchanged wherever it
                // appears, for example 省会地区 by 华东地区. A window that does not print the name keeps
                // its text and must return exactly the same rows.
                expected.replace(kind.oldName, kind.newName);
                // build fills the parameter list while the arguments are evaluated. This works
                // because rowsOf takes the list by reference and reads it after build has
                // returned.
                EXPECT_EQ(rowsOf(w.build(kind.newName, &p), p).toStdString(),
                          expected.toStdString());
                if (!w.byCode) {
                    // The old name is compared with a name nobody has, not with an empty listing,
                    // because a window may answer with a line even without matches. The shift, for
                    // instance, always returns one row of figures.
                    Params old, nobody;
                    EXPECT_EQ(rowsOf(w.build(kind.oldName, &old), old),
                              rowsOf(w.build(QStringLiteral("无此名"), &nobody), nobody));
                }
            }
            EXPECT_BOOKS_BALANCED(baseline_);
        });
    }
}

// A rename onto a name another row of a unique list holds is refused and changes nothing.
TEST_F(RenameTest, RenameOntoTakenNameIsRefused) {
    postDay();
    // The names kept in the goods rows are recorded before the attempts. A rename that was refused
    // after it had already changed some of these rows would show in the second listing.
    const QString rows = rowsOf("select u_name,a_name,ck_name from jxc_goodslist order by id", {});
    UserInput other;
    other.name = QStringLiteral("赵六");
    ASSERT_EQ(AddUser(other), QString());
    CkInput second;
    second.name = QStringLiteral("二号库");
    ASSERT_EQ(AddWarehouse(second), QString());
    EXPECT_EQ(renameEmployee(QStringLiteral("赵六")), QStringLiteral("员工姓名不能重复！"));
    EXPECT_EQ(renameWarehouse(QStringLiteral("二号库")), QStringLiteral("仓库名称不能重复！"));
    // The name of the seeded operator is taken, so the clerk cannot have it. The helper leaves
    // curAdminName as it was, because the refusal is not empty.
    EXPECT_EQ(renameOperator(kClerk, seed::kOperator), QStringLiteral("用户名称不能重复！"));
    EXPECT_EQ(rowsOf("select u_name,a_name,ck_name from jxc_goodslist order by id", {}), rows);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Regions and types may repeat: while another row still carries the old name, the partners
// keep it (they may mean that row); an empty old name is carried to nobody.
TEST_F(RenameTest, SharedOrEmptyOldNameStaysOnTheRows) {
    QString twin;
    ASSERT_TRUE(
        AddPartnerClass(PartnerClassKind::Zone(), QStringLiteral("省会地区"), false, &twin));
    // Renames the first region while the twin still carries the same old name. The partners store
    // just the name, so nothing tells which of the two rows they mean, and their text stays.
    ModifyPartnerClass(PartnerClassKind::Zone(), QStringLiteral("100001"), QStringLiteral("华东"),
                       false);
    EXPECT_EQ(GetFirstValue("select z_name from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              QStringLiteral("省会地区"));
    // The twin is the one left: renaming it now takes the partners along.
    ModifyPartnerClass(PartnerClassKind::Zone(), twin, QStringLiteral("华南"), false);
    EXPECT_EQ(GetFirstValue("select z_name from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              QStringLiteral("华南"));
    EXPECT_EQ(GetFirstValue("select z_name from jxc_ghsxx where ghs_sn=?", {seed::kSupplier}),
              QStringLiteral("华南"));

    // The built-in employee has an empty name: naming him touches no row without a handler.
    Transaction tx;
    // A money row without a handler, holding the empty name that the built-in employee also has.
    // If the rename matched rows by the empty name, this row would receive the new one and the
    // count below would be 1.
    ExecSql(
        "insert into jxc_xjyh (xj_rq,xj_dlx,xj_je,u_name,xj_kmmc) values (?,'现金银行收款',0,'',?)",
        {kDay, seed::kAccount});
    tx.commit();
    const int id = GetFirstValue("select id from jxc_user where u_sn='100001'").toInt();
    UserInput in = *ReadUser(id);
    ASSERT_TRUE(in.name.isEmpty());
    in.name = QStringLiteral("店长");
    ASSERT_EQ(ModifyUser(id, in), QString());
    EXPECT_EQ(count("jxc_xjyh", "u_name=?", {QStringLiteral("店长")}), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A name in use stays undeletable after a rename; a name nobody holds may be deleted.
TEST_F(RenameTest, NameInUseStaysUndeletableAfterRename) {
    postDay();
    const PartnerClassKind* classes[] = {&PartnerClassKind::Zone(), &PartnerClassKind::KhType(),
                                         &PartnerClassKind::GhsType()};
    for (const PartnerClassKind* k : classes) {
        SCOPED_TRACE(k->table.toStdString());
        // The first row of each class is the one the prepared partners refer to, so its new name
        // has to reach them for the class to remain in use.
        ModifyPartnerClass(*k, QStringLiteral("100001"), QStringLiteral("改名后"), false);
        const QString name =
            GetFirstValue(QStringLiteral("select ") + k->col("name") + QStringLiteral(" from ") +
                          k->table + QStringLiteral(" where ") + k->col("sn") + "='100001'");
        EXPECT_TRUE(PartnerClassInUse(*k, name));
        // The refused deletion must also leave the row in place, which the last count of this loop
        // confirms.
        EXPECT_THROW(DeletePartnerClass(*k, QStringLiteral("100001")), DbError);
        // The control: the second row, held by nobody, goes.
        ModifyPartnerClass(*k, QStringLiteral("100002"), QStringLiteral("无人用"), false);
        EXPECT_FALSE(PartnerClassInUse(*k, QStringLiteral("无人用")));
        DeletePartnerClass(*k, QStringLiteral("100002"));
        EXPECT_EQ(count(k->table, k->col("sn") + "='100002'"), 0);
        EXPECT_EQ(count(k->table, k->col("sn") + "='100001'"), 1);
    }

    // The operator who posted keeps his rows under his new name and stays undeletable; an
    // operator without rows is deleted.
    ASSERT_EQ(renameOperator(kClerk, QStringLiteral("王五福")), QString());
    // Just the presence of a refusal is checked, not its wording. The code stays 100002 through
    // the rename, while the rows that block the deletion are kept under the name.
    EXPECT_NE(DeleteOperatorRefusal(QStringLiteral("100002")), QString());
    Transaction tx;
    ExecSql(
        "insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
        "('100003','闲人','100001','',0)");
    tx.commit();
    ASSERT_EQ(renameOperator(QStringLiteral("闲人"), QStringLiteral("闲人甲")), QString());
    {
        // Deleting an operator is done as the administrator, like renaming one, so both login
        // globals are switched for the call and restored after it.
        const QString poster = curAdminName, posterRole = curRoleSn;
        curAdminName = QStringLiteral("admin");
        curRoleSn = kAdministratorRole;
        EXPECT_EQ(DeleteOperator(QStringLiteral("100003")), QString());
        curAdminName = poster;
        curRoleSn = posterRole;
    }
    EXPECT_EQ(count("jxc_admin", "a_sn='100003'"), 0);

    // The employee who handled the day keeps his rows under his new name.
    ASSERT_EQ(renameEmployee(QStringLiteral("李四海")), QString());
    const QStringList holders = UserReferences(seed::kHandler, QStringLiteral("李四海"));
    EXPECT_TRUE(holders.contains("jxc_goodslist")) << holders.join(',').toStdString();
    EXPECT_TRUE(holders.contains("jxc_xjyh")) << holders.join(',').toStdString();
    // The handler's code is the same in both calls, so the name alone makes the difference:
    // jxc_goodslist is reported under the new name and must be absent under the old one.
    EXPECT_TRUE(
        UserReferences(seed::kHandler, seed::kSalesHandlerName).filter("jxc_goodslist").isEmpty());

    // A member class in use, renamed, still cannot go; an unused one can.
    QString used, unused;
    ASSERT_EQ(AddMemberClass(QStringLiteral("金卡"), QStringLiteral("0.9"), &used), QString());
    ASSERT_EQ(AddMemberClass(QStringLiteral("银卡"), QStringLiteral("1"), &unused), QString());
    Transaction members;
    // The member refers to the class by its name, not by its code, so the rename has to rewrite
    // this row for the deletion check below to find the class in use.
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hl_name,hl_zk) values "
        "('100001','H1','张会员','金卡',0.9)");
    members.commit();
    ASSERT_EQ(ModifyMemberClass(used, QStringLiteral("白金卡"), QStringLiteral("0.9")), QString());
    EXPECT_EQ(GetFirstValue("select hl_name from jxc_hyxx where hy_sn='100001'"),
              QStringLiteral("白金卡"));
    EXPECT_EQ(MemberClassDeleteRefusal(used), QStringLiteral("该分类已存在会员信息，不能删除！"));
    EXPECT_EQ(MemberClassDeleteRefusal(unused), QString());
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A pending sale booked onto an account that is renamed before its approval is approved
// onto the renamed account.
TEST_F(RenameTest, PendingBillFollowsItsRenamedAccount) {
    curAdminName = kClerk;
    // Nothing is received yet, and 0 is less than 40, so the bill carries the choice to leave the
    // amount owing. The money arrives with the approval.
    const SalesBill b = sale(40, 0, kBank);
    SavePendingSale(b);
    curAdminName = seed::kOperator;
    ASSERT_EQ(renameBank(QStringLiteral("农行帐号")), QString());
    EXPECT_EQ(GetFirstValue("select sh_kmmc from jxc_shdj where gl_djh=?", {b.billNo}),
              QStringLiteral("农行帐号"));
    // Approval gets the bill number and the amount, not the bill object, which still holds the old
    // account name. The account must therefore come from the stored pending row, whose name the
    // rename has changed. The 40 then shows on the renamed account.
    ASSERT_TRUE(ApprovePendingSale(b.billNo, 40, QString(), QString(), QString()));
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='农行帐号'").toDouble(), 40);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The operator renamed between the handover to him and his own: his page shows his sales
// and the drawer handed to him, and the shifts' takings add up to the money moved.
TEST_F(RenameTest, OperatorRenamedInHisShiftHandsItAllOver) {
    curAdminName = seed::kOperator;
    PostSale(sale(30, 30, seed::kAccount));
    const ShiftFigures first = ComputeShift(seed::kOperator, at("2026-03-10 12:00:00"));
    EXPECT_DOUBLE_EQ(first.received, 30);
    // Closes the first shift at 12:00 with 30 in the drawer. The clerk's claim below depends on
    // this row, and its time becomes the start of his own shift.
    ASSERT_EQ(AppendHandover(first, 0, 0), QString());
    curAdminName = kClerk;
    ASSERT_TRUE(ClaimWaitingHandover(kClerk));
    PostSale(sale(20, 20, seed::kAccount));
    receipt(8);
    deposit(5, seed::kAccount);

    const QString before = shiftOf(kClerk);
    // The rename is made while somebody else is logged in, so the helper does not carry
    // curAdminName along. It is set to the new name by hand before the second handover.
    curAdminName = seed::kOperator;
    ASSERT_EQ(renameOperator(kClerk, QStringLiteral("王五福")), QString());
    EXPECT_EQ(shiftOf(QStringLiteral("王五福")), before);
    const ShiftFigures own = ComputeShift(QStringLiteral("王五福"), at("2026-03-10 18:00:00"));
    EXPECT_EQ(own.start, QStringLiteral("2026-03-10 12:00:00"));
    EXPECT_DOUBLE_EQ(own.salesReceived, 20);
    EXPECT_DOUBLE_EQ(own.purchasePaid, 8);
    EXPECT_DOUBLE_EQ(own.previousBalance, 30);
    // The shift's takings are 20 from the sale, less 8 paid for the receipt, plus the deposit of
    // 5, which makes 17. With the 30 taken over, 47 is handed on.
    EXPECT_DOUBLE_EQ(own.received, 17);
    EXPECT_DOUBLE_EQ(own.handedOver, 47);
    curAdminName = QStringLiteral("王五福");
    ASSERT_EQ(AppendHandover(own, 0, 0), QString());
    // Two rows name him: the first handover as the one who takes over, the second as the one who
    // hands over. Both must carry the new name, so none is left under the old one.
    EXPECT_EQ(count("jxc_jbgl", "jb_curruser=? or jb_nextuser=?",
                    {QStringLiteral("王五福"), QStringLiteral("王五福")}),
              2);
    EXPECT_EQ(count("jxc_jbgl", "jb_curruser=? or jb_nextuser=?", {kClerk, kClerk}), 0);
    // The two shifts report 30 and 17, together 47, the same as the change in all accounts: 30 and
    // 20 in, 8 out, 5 in. The small tolerance covers the floating point subtraction.
    EXPECT_NEAR(GetFirstValue("select round(sum(jb_bbskzje),2) from jxc_jbgl").toDouble(),
                moneyNow() - moneyBefore_, 1e-9);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Every column of the schema that keeps a master row's name is carried by a rename, or is
// one of the few kept as written.
TEST_F(RenameTest, EveryKeptNameIsCarried) {
    struct Column {
        NameKind kind;
        const char* name;
    };
    // The search goes by the column name that a kind's copies share across tables. Names kept
    // under other column names, such as jb_curruser, are checked in the handover test above.
    const Column columns[] = {
        {NameKind::Employee, "u_name"},      {NameKind::Operator, "a_name"},
        {NameKind::Warehouse, "ck_name"},    {NameKind::SupplierType, "gt_name"},
        {NameKind::CustomerType, "kt_name"}, {NameKind::Region, "z_name"},
        {NameKind::MemberClass, "hl_name"}};
    // The operation log records each line under the name it was written by.
    const QStringList asWritten{"jxc_log.a_name"};
    // The tables are read from the open database, not from a list, so a newly added table with one
    // of these columns fails the test until its column is carried or entered as kept.
    const QStringList tables = F_DataModule->ADOConn().tables();
    for (const Column& c : columns) {
        const NameKindInfo& info = NameKindOf(c.kind);
        QStringList carried;
        for (const NameKeeper& k : info.keepers)
            carried << QLatin1String(k.table) + QLatin1Char('.') + QLatin1String(k.column);
        for (const QString& t : tables) {
            if (!t.startsWith(QLatin1String("jxc_")) || t == QLatin1String(info.table)) continue;
            // The condition is false for every row, so nothing is fetched, but the result still
            // describes the columns, which is enough to see whether the table has the name.
            QSqlQuery& q = OpenSelect(QStringLiteral("select * from ") + t + " where 1>2");
            const bool has = q.record().indexOf(QLatin1String(c.name)) >= 0;
            q.finish();
            if (!has) continue;
            const QString column = t + QLatin1Char('.') + QLatin1String(c.name);
            // An EXPECT lets the loops run on, so one run reports each column that is neither
            // carried nor kept as written.
            EXPECT_TRUE(carried.contains(column) || asWritten.contains(column))
                << column.toStdString();
        }
    }
}
