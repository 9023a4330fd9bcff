// A second copy of the program logged in as an operator whom the first copy renames (or
// deletes) meanwhile. The running copy keeps his key from the login: what it writes next
// carries his new name, its lock opens with his password, the counter's rounding reads his
// limit; once he is deleted it writes nothing more and says so. Each case ends with the
// books' invariants.

#include <QDate>
#include <functional>

#include "admin_logic.h"
#include "bill_lines_logic.h"
#include "cgjh_logic.h"
#include "globals.h"
#include "guide_logic.h"
#include "login_logic.h"
#include "password_logic.h"
#include "posting_fixture.h"
#include "posxs_fk_logic.h"
#include "rights.h"
#include "session_logic.h"
#include "xjyh_logic.h"
#include "xtsd_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kCashier = QStringLiteral("收银甲");
const QString kRenamed = QStringLiteral("收银甲乙");
const QString kPassword = QStringLiteral("pw1");

class OperatorFollowTest : public PostingSeedTest {
protected:
    OperatorFollowTest() : PostingSeedTest(seed::kPurchaseHandlerName, {}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        addOperator("100002", kCashier, 2.5);
        baseline_ = BooksBaseline::Take();
    }
    void TearDown() override {
        curAdminId = 0;
        curRoleSn.clear();
        PostingSeedTest::TearDown();
    }

    void addOperator(const char* sn, const QString& name, double limit) {
        ExecSql("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,?,?)",
                {QLatin1String(sn), name, kAdministratorRole, HashPassword(kPassword), limit});
    }
    // This copy logs in as him.
    void logIn(const QString& name) {
        const std::optional<LoginOperator> op = CheckLogin(name, kPassword);
        ASSERT_TRUE(op.has_value());
        ApplyLogin(*op, {kDefaultZtName, kDefaultDbName}, false);
        ASSERT_GT(curAdminId, 0);
    }
    // The other copy, logged in as the administrator, does something; this copy's login
    // values are left as they were (its curAdminName is not touched by the other copy).
    void inOtherCopy(const std::function<void()>& step) {
        const QString name = curAdminName, role = curRoleSn;
        const qint64 id = curAdminId;
        curAdminName = QStringLiteral("admin");
        curRoleSn = kAdministratorRole;
        curAdminId = GetFirstValue("select id from jxc_admin where a_name='admin'").toLongLong();
        step();
        curAdminName = name;
        curRoleSn = role;
        curAdminId = id;
    }
    qint64 idOf(const QString& name) {
        return GetFirstValue("select id from jxc_admin where a_name=?", {name}).toLongLong();
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    static PurchaseReceipt receipt(const QString& no) {
        PurchaseReceipt b;
        b.billNo = no;
        b.ghsSn = seed::kSupplier;
        b.ghsName = seed::kSupplierName;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = today();
        b.userSn = seed::kHandler;
        b.userName = seed::kPurchaseHandlerName;
        b.account = seed::kAccount;
        b.payable = ReceiptPayable(no);
        b.paid = b.payable;
        return b;
    }
    static CashMovement deposit() {
        CashMovement m;
        m.date = today();
        m.account = seed::kAccount;
        m.amount = 5;
        m.handlerName = seed::kPurchaseHandlerName;
        m.handlerSn = seed::kHandler;
        return m;
    }

    ScopedPasswordIterations fast_{64};
    BooksBaseline baseline_;
};

}  // namespace

TEST_F(OperatorFollowTest, ARenamedOperatorsRunningCopyFollowsHisKey) {
    logIn(kCashier);
    // A purchase in progress: its lines are typed under his login name.
    const QString no =
        QStringLiteral("CJ") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + "010001";
    AddBillLine(PurchaseBillKind(), no, seed::kGoodsA, 5, 1, 4);

    // The other copy renames him and raises his rounding limit.
    inOtherCopy([&] {
        ASSERT_EQ(ChangeOperator(idOf(kCashier), {kRenamed, kAdministratorRole, "", "", 3}),
                  QString());
    });
    EXPECT_EQ(curAdminName, kCashier);  // this copy has not looked yet

    // The posting writes the new name in every row that keeps the operator.
    PostPurchaseReceipt(receipt(no));
    EXPECT_EQ(curAdminName, kRenamed);
    for (const char* table : {"jxc_jhd", "jxc_jhsp", "jxc_xjyh", "jxc_goodslist", "jxc_tempspbd"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(count(QLatin1String(table), "a_name=?", {kRenamed}), 0);
        EXPECT_EQ(count(QLatin1String(table), "a_name=?", {kCashier}), 0);
    }
    EXPECT_BOOKS_BALANCED(baseline_);

    // Renamed again: the lock shows and checks the name he has now, with his password.
    inOtherCopy([&] {
        ASSERT_EQ(ChangeOperator(idOf(kRenamed), {kCashier, kAdministratorRole, "", "", 3}),
                  QString());
    });
    EXPECT_EQ(UnlockWithPassword(QStringLiteral("wrong")), UnlockResult::WrongPassword);
    EXPECT_EQ(curAdminName, kCashier);
    EXPECT_EQ(UnlockWithPassword(kPassword), UnlockResult::Unlocked);

    // The counter's rounding reads his limit as it is now.
    inOtherCopy([&] {
        ASSERT_EQ(ChangeOperator(idOf(kCashier), {kRenamed, kAdministratorRole, "", "", 3}),
                  QString());
    });
    EXPECT_EQ(LoggedInRoundingRefusal(3, 100), QString());
    EXPECT_EQ(curAdminName, kRenamed);
    EXPECT_EQ(LoggedInRoundingRefusal(3.5, 100), QStringLiteral("您的最大抹零金额为") +
                                                     CounterRoundingLimitText(kRenamed) +
                                                     QStringLiteral("元，不能超过这一数值！"));
    EXPECT_DOUBLE_EQ(CounterRoundingLimitText(kRenamed).toDouble(), 3);

    // 现金银行 rows and the log written from now on carry the new name as well.
    EXPECT_EQ(PostDeposit(deposit()), QString());
    EXPECT_EQ(count("jxc_xjyh", "xj_dlx='现金银行收款' and a_name=?", {kRenamed}), 1);
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(OperatorFollowTest, ADeletedOperatorsRunningCopyWritesNothingAndSaysSo) {
    // An operator who has written nothing yet: the other copy may delete him.
    addOperator("100003", QStringLiteral("收银丙"), 1);
    logIn(QStringLiteral("收银丙"));
    inOtherCopy([&] { ASSERT_EQ(DeleteOperator("100003"), QString()); });

    const int journal = count("jxc_xjyh");
    const QString gone = QStringLiteral("操作员收银丙已被删除，不能再以其名义操作，请重新登录！");
    EXPECT_EQ(OperatorGoneText(), gone);
    try {
        PostDeposit(deposit());
        ADD_FAILURE() << "a deposit under a deleted operator was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), gone);
    }
    EXPECT_EQ(count("jxc_xjyh"), journal);
    EXPECT_EQ(UnlockWithPassword(kPassword), UnlockResult::OperatorGone);
    EXPECT_EQ(LoggedInRoundingRefusal(0.5, 100), gone);
    EXPECT_BOOKS_BALANCED(baseline_);

    // Logged in again as an operator who exists, the copy works as before.
    logIn(kCashier);
    EXPECT_EQ(PostDeposit(deposit()), QString());
    EXPECT_EQ(count("jxc_xjyh", "a_name=?", {kCashier}), 1);
    EXPECT_BOOKS_BALANCED(baseline_);
}
