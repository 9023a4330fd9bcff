// Customer returns without widgets: a free return after a sale, whole-sale returns of a
// sale with a discount line and of one with arrears, one line handed over, with every
// table the posting touches; the hand-over refusals and the source kept; the discount
// item kept out of the picker and the stock; atomicity.

#include "xsth_logic.h"

#include <QDate>
#include <QSqlQuery>
#include <functional>
#include <tuple>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "globals.h"
#include "posting_fixture.h"
#include "spxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kSaleDate = QStringLiteral("2024-03-10");
const QString kDate = QStringLiteral("2024-03-15");
using test::seed::kCustomer;   // 甲客户
using test::seed::kGoodsA;     // preset purchase price 5, sale price 7
using test::seed::kGoodsB;     // preset purchase price 8, sale price 11
using test::seed::kHandler;    // 李四
using test::seed::kWarehouse;  // 主仓库

const QStringList kPostedTables = {
    "jxc_xsthd",    "jxc_xsthsp", "jxc_xjyh",      "jxc_yhzh",     "jxc_khxx",
    "jxc_tempyyfx", "jxc_kcjs",   "jxc_goodslist", "jxc_tempspbd", "jxc_kcsp",
    "jxc_goods",    "jxc_user",   "jxc_lsxsd",     "jxc_log",
};

QString value(const QString& sql, const Params& p = {}) {
    return GetFirstValue(sql, p);
}

QStringList row(const QString& sql, const Params& p = {}) {
    return rowOf(sql, p);
}

QString xt(int serial) {
    return QStringLiteral("XT") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
}

class XsthLogicTest : public PostingSeedTest {
protected:
    XsthLogicTest() : PostingSeedTest(seed::kSalesHandlerName, kPostedTables) {}

    // A posted sale: lines {goods, price, factor, qty}, received amount and settlement.
    void postSale(const QString& no,
                  std::initializer_list<std::tuple<QString, double, double, double>> lines,
                  double received, const QString& choice) {
        for (const auto& [g, price, factor, qty] : lines) {
            const double amount = RoundMoney(price * factor * qty);
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
                "values (?,?,?,?,?,?,?,'admin')",
                {no, g, price, qty, amount, factor, amount});
        }
        SalesBill b;
        b.billNo = no;
        b.khSn = kCustomer;
        b.khName = seed::kCustomerName;
        b.ckSn = kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = kSaleDate;
        b.receivable = SalesReceivable(no);
        b.received = received;
        b.userSn = kHandler;
        b.userName = seed::kSalesHandlerName;
        b.note = QStringLiteral("送货");
        b.account = seed::kAccount;
        b.choice = choice;
        PostSale(b);
    }

    static CustomerReturn customerReturn(const QString& no, double refund,
                                         const QString& source = {}) {
        CustomerReturn r;
        r.billNo = no;
        r.khSn = kCustomer;
        r.khName = seed::kCustomerName;
        r.ckSn = kWarehouse;
        r.ckName = seed::kWarehouseName;
        r.date = kDate;
        r.userSn = kHandler;
        r.userName = seed::kSalesHandlerName;
        r.note = QStringLiteral("退回");
        r.account = seed::kAccount;
        r.refund = refund;
        r.sourceBillNo = source;
        return r;
    }
};

// What one posted return wrote, read after each step.
struct Written {
    QStringList header;       // th_yfje, th_sfje, kh_sn, ck_sn, th_qk
    QStringList journal;      // xj_dlx, xj_je, ghs_sn of the return's journal row
    QString account;          // yh_zje of 现金
    QStringList customer;     // kh_lwje, kh_pl
    QStringList day;          // yy_xssl, yy_xsje, yy_xscb, yy_xslr of the return's day
    QStringList month;        // js_sl, js_zje, js_xssl, js_xsje, js_xslr, js_xscb
    QStringList movement;     // per row: g_sn gl_sl gl_zje gl_lr gl_sysl ghs_sn
    QStringList moveJournal;  // per row: g_sn t_xt
    QStringList stock;        // per goods A, B: kc_sl/kc_xssl/g_kc/g_xspl
    QString handler;          // u_xspl
    QString log;
};

Written readWritten(const QString& no) {
    Written w;
    w.header = row("select th_yfje,th_sfje,kh_sn,ck_sn,th_qk from jxc_xsthd where gl_djh=?", {no});
    w.journal = row("select xj_dlx,xj_je,ghs_sn from jxc_xjyh where gl_djh=?", {no});
    w.account = value("select yh_zje from jxc_yhzh where yh_name='现金'");
    w.customer = row("select kh_lwje,kh_pl from jxc_khxx where kh_sn=?", {kCustomer});
    w.day = row("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?", {kDate});
    w.month =
        row("select js_sl,js_zje,js_xssl,js_xsje,js_xslr,js_xscb from jxc_kcjs "
            "where js_rq='2024-03' and ck_sn=?",
            {kWarehouse});
    QSqlQuery& q = OpenSelect(
        "select g_sn,gl_sl,gl_zje,gl_lr,gl_sysl,ghs_sn from jxc_goodslist "
        "where gl_flag='xt' and gl_djh=? order by id",
        {no});
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < 6; ++i) r << ValueText(q.value(i));
        w.movement << r.join(' ');
    }
    q.finish();
    QSqlQuery& j = OpenSelect("select g_sn,t_xt from jxc_tempspbd where t_xt<>0 order by id");
    while (j.next()) w.moveJournal << ValueText(j.value(0)) + ' ' + ValueText(j.value(1));
    j.finish();
    for (const QString& g : {kGoodsA, kGoodsB, kDiscountGoodsSn}) {
        QStringList stockRow =
            row("select kc_sl,kc_xssl from jxc_kcsp where g_sn=? and ck_sn=?", {g, kWarehouse});
        if (stockRow.isEmpty()) stockRow << "none";
        stockRow << row("select coalesce(g_kc,0),coalesce(g_xspl,0) from jxc_goods where g_sn=?",
                        {g});
        w.stock << stockRow.join('/');
    }
    w.handler = value("select u_xspl from jxc_user where u_sn=?", {kHandler});
    w.log = value("select log_note from jxc_log order by id desc limit 1");
    return w;
}

// Sales then a free return: 10 A at 6 and 4 B at 10 sold (cost 82), all paid; then 2 A
// at 6 taken back freely, 10 refunded of 12.
TEST_F(XsthLogicTest, FreeReturnAfterASaleTouchesEveryTable) {
    postSale("XS240310010001", {{kGoodsA, 6, 1, 10}, {kGoodsB, 10, 1, 4}}, 100, "");
    EXPECT_BOOKS_BALANCED();
    const QString no = xt(1);
    AddBillLine(CustomerReturnKind(), no, kGoodsA, 6, 1, 2);
    EXPECT_EQ(CustomerReturnValue(no), 12);
    PostCustomerReturn(customerReturn(no, 10));

    const Written w = readWritten(no);
    EXPECT_EQ(w.header, (QStringList{"-12", "-10", kCustomer, kWarehouse, "0"}));
    EXPECT_EQ(w.journal, (QStringList{"顾客退货", "-10", kCustomer}));
    EXPECT_EQ(w.account, "90");
    // The sale left 0 owed; 2 of the return's 12 are not refunded.
    EXPECT_EQ(w.customer, (QStringList{"-2", "2"}));
    // Only the return falls on its day: -2, -12, cost -10, profit -2.
    EXPECT_EQ(w.day, (QStringList{"-2", "-12", "-10", "-2"}));
    // The month: the sale took 14 at cost 82 out; the return puts 2 back at 10.
    EXPECT_EQ(w.month, (QStringList{"-12", "-72", "12", "88", "16", "72"}));
    EXPECT_EQ(w.movement, (QStringList{kGoodsA + " -2 -12 -2 2 " + kCustomer}));
    EXPECT_EQ(w.moveJournal, (QStringList{kGoodsA + " 2"}));
    EXPECT_EQ(w.stock.value(0), "-8/8/-8/2");
    EXPECT_EQ(w.stock.value(1), "-4/4/-4/1");
    EXPECT_EQ(w.handler, "2");
    EXPECT_EQ(w.log, "增加销售退货单" + no + "，共1种商品");
    EXPECT_BOOKS_BALANCED();

    // Posted once only.
    EXPECT_THROW(PostCustomerReturn(customerReturn(no, 10)), DbError);
}

// Whole-sale returns: of a sale with a discount line (100 of goods, 10 written off, 90
// paid), and of a sale with a discounted line and arrears (10 A at 6 x 0.8 = 48, 30
// paid, 18 owed). The value is every stored line's sum, so no more than was charged is
// refunded; the discount item gets a movement row but no stock.
TEST_F(XsthLogicTest, WholeSaleReturnsOfDiscountAndArrears) {
    postSale("XS240310010001", {{kGoodsA, 6, 1, 10}, {kGoodsB, 10, 1, 4}}, 90, "yh");
    postSale("XS240310010002", {{kGoodsA, 6, 0.8, 10}}, 30, "qk");
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}), "18");
    EXPECT_BOOKS_BALANCED();

    const PreparedReturn first = HandOverToCustomerReturn("XS240310010001", 0, {});
    EXPECT_EQ(first.returnNo, xt(1));
    EXPECT_EQ(first.value, 90);
    EXPECT_EQ(first.refund, 90);
    EXPECT_TRUE(first.wholeBill);
    EXPECT_EQ(first.sourceBillNo, "XS240310010001");
    EXPECT_EQ(
        (QStringList{first.partnerSn, first.partnerName, first.ckSn, first.userSn, first.note}),
        (QStringList{kCustomer, seed::kCustomerName, kWarehouse, kHandler, "送货"}));
    EXPECT_EQ(value("select count(*) from jxc_xsthsp where gl_djh=?", {first.returnNo}), "3");
    PostCustomerReturn(customerReturn(first.returnNo, first.refund, first.sourceBillNo));
    Written w = readWritten(first.returnNo);
    EXPECT_EQ(w.header, (QStringList{"-90", "-90", kCustomer, kWarehouse, "0"}));
    EXPECT_EQ(w.customer.value(0), "18");
    EXPECT_EQ(w.movement, (QStringList{kGoodsA + " -10 -60 -10 10 " + kCustomer,
                                       kGoodsB + " -4 -40 -8 4 " + kCustomer,
                                       kDiscountGoodsSn + " 0 10 10 0 " + kCustomer}));
    EXPECT_EQ(w.moveJournal, (QStringList{kGoodsA + " 10", kGoodsB + " 4"}));
    // A was sold twice (10 each), B once.
    EXPECT_EQ(w.stock.value(0), "-10/10/-10/3");
    EXPECT_EQ(w.stock.value(1), "0/0/0/2");
    EXPECT_EQ(w.stock.value(2), "none/0/0") << "the discount item gets no stock";
    EXPECT_EQ(w.log, "增加销售退货单" + first.returnNo + "，共2种商品");
    EXPECT_EQ(value("select ls_th from jxc_lsxsd where gl_djh='XS240310010001'"), "1");
    EXPECT_BOOKS_BALANCED();

    const PreparedReturn second = HandOverToCustomerReturn("XS240310010002", 0, {});
    EXPECT_EQ(second.value, 48);
    EXPECT_EQ(second.refund, 30);
    EXPECT_EQ(row("select th_dj,th_sl,th_zje,th_dzl,th_zhje from jxc_xsthsp where gl_djh=?",
                  {second.returnNo}),
              (QStringList{"6", "10", "48", "0.8", "48"}));
    PostCustomerReturn(customerReturn(second.returnNo, second.refund, second.sourceBillNo));
    w = readWritten(second.returnNo);
    EXPECT_EQ(w.header, (QStringList{"-48", "-30", kCustomer, kWarehouse, "0"}));
    EXPECT_EQ(w.customer, (QStringList{"0", "4"})) << "the arrears are gone with the goods";
    // 90 and 30 received, 90 and 30 refunded.
    EXPECT_EQ(w.account, "0");
    EXPECT_EQ(w.stock.value(0), "0/0/0/4");
    EXPECT_BOOKS_BALANCED();

    // A sale returned as a whole is refused a second time, by hand-over and by posting.
    try {
        HandOverToCustomerReturn("XS240310010002", 0, {});
        ADD_FAILURE() << "a second whole return was handed over";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "该单据已经进行过整单退货，不能重复退货！");
    }
}

// One line handed over into an empty return brings the sale's customer, leaves the
// source empty (the sale stays unmarked) and proposes the line's value.
TEST_F(XsthLogicTest, OneLineHandedOverLeavesTheSaleUnmarked) {
    postSale("XS240310010001", {{kGoodsA, 6, 0.5, 10}, {kGoodsB, 10, 1, 4}}, 70, "");
    const qint64 lineB = value("select id from jxc_lsxssp where g_sn=?", {kGoodsB}).toLongLong();
    const PreparedReturn h = HandOverToCustomerReturn("XS240310010001", lineB, {});
    EXPECT_FALSE(h.wholeBill);
    EXPECT_TRUE(h.sourceBillNo.isEmpty());
    EXPECT_EQ(h.partnerSn, kCustomer);
    EXPECT_EQ(h.value, 40);
    EXPECT_EQ(h.refund, 40);
    PostCustomerReturn(customerReturn(h.returnNo, 25, h.sourceBillNo));
    const Written w = readWritten(h.returnNo);
    EXPECT_EQ(w.header, (QStringList{"-40", "-25", kCustomer, kWarehouse, "0"}));
    EXPECT_EQ(w.customer.value(0), "-15");
    EXPECT_EQ(value("select ls_th from jxc_lsxsd where gl_djh='XS240310010001'"), "0");
    EXPECT_BOOKS_BALANCED();
    // The sale can still be returned as a whole.
    EXPECT_NO_THROW(HandOverToCustomerReturn("XS240310010001", 0, {}));
}

// The hand-over's refusals write nothing; the return's source stays as it was.
TEST_F(XsthLogicTest, HandOverRefusalsKeepTheReturnAndItsSource) {
    postSale("XS240310010001", {{kGoodsA, 6, 1, 10}, {kGoodsB, 10, 1, 4}}, 100, "");
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_lwje,kh_pl,kh_forbid) "
        "values ('100003','乙客户',0,0,0)");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values ('XS240310010002',?,7,1,7,1,7,'admin')",
        {kGoodsA});
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,a_name,ls_yhje,"
        "ls_th,ls_qk) values ('XS240310010002','100003',?,?,7,7,?,'admin',0,0,0)",
        {kWarehouse, kSaleDate, kHandler});

    const PreparedReturn whole = HandOverToCustomerReturn("XS240310010001", 0, {});
    const ReturnInto holding{whole.returnNo, kCustomer, kWarehouse, whole.sourceBillNo};
    const qint64 otherLine =
        value("select id from jxc_lsxssp where gl_djh='XS240310010002'").toLongLong();
    const qint64 ownLine =
        value("select id from jxc_lsxssp where gl_djh='XS240310010001' and g_sn=?", {kGoodsB})
            .toLongLong();
    struct Case {
        const char* name;
        QString sale;
        qint64 line;
        ReturnInto into;
        QString message;
    };
    const Case cases[] = {
        {"not a sales number",
         "CJ240310010001",
         0,
         {},
         "单据CJ240310010001不能退货，只有“XS”开头的单据才能退货！"},
        {"unknown sale", "XS240310019999", 0, {}, "销售单XS240310019999不存在，不能退货！"},
        {"whole sale while lines are held", "XS240310010002", 0, holding,
         "请先保存本次的退货单据！"},
        {"a line of another customer's sale", "XS240310010002", otherLine, holding,
         "当前退货单中已有其他客户或仓库的商品，不能加入这张销售单的商品，请先保存本次的退货单据"
         "！"},
        {"a line that is not the sale's", "XS240310010001", otherLine, holding,
         "所选商品不是单据XS240310010001的商品！"},
    };
    const QMap<QString, QStringList> before = dumpDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            HandOverToCustomerReturn(c.sale, c.line, c.into);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(dumpDatabase(), before);
    }
    // A further line of the same customer's sale joins the return; the whole sale stays
    // its source.
    const PreparedReturn more = HandOverToCustomerReturn("XS240310010001", ownLine, holding);
    EXPECT_EQ(more.returnNo, whole.returnNo);
    EXPECT_EQ(more.sourceBillNo, "XS240310010001");
    EXPECT_EQ(more.value, 140);
}

// The posting refuses what it cannot post, and a failing movement insert leaves nothing.
TEST_F(XsthLogicTest, RefusalsAndAtomicity) {
    postSale("XS240310010001", {{kGoodsA, 6, 1, 10}}, 60, "");
    const QString no = xt(1);
    AddBillLine(CustomerReturnKind(), no, kGoodsA, 6, 1, 2);
    struct Case {
        const char* name;
        std::function<void(CustomerReturn&)> change;
        QString message;
    };
    const Case cases[] = {
        {"negative refund", [](CustomerReturn& r) { r.refund = -1; }, "实收金额不能为负数！"},
        {"an account that names no account", [](CustomerReturn& r) { r.account = "不存在"; },
         "付款账户不存在：不存在"},
        {"unknown customer", [](CustomerReturn& r) { r.khSn = "999999"; }, "请选择客户！"},
        {"source of another warehouse",
         [](CustomerReturn& r) {
             ExecSql("update jxc_lsxsd set ck_sn='999999'");
             r.sourceBillNo = "XS240310010001";
         },
         "退货单的客户或仓库与原销售单XS240310010001不一致，不能保存！"},
    };
    const QMap<QString, QStringList> before = dumpDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerReturn r = customerReturn(no, 12);
        c.change(r);
        EXPECT_EQ(CustomerReturnRefusal(r), c.message);
        EXPECT_THROW(PostCustomerReturn(r), DbError);
    }
    ExecSql("update jxc_lsxsd set ck_sn=?", {kWarehouse});
    EXPECT_EQ(dumpDatabase(), before);

    ExecSql(
        "create trigger fail_xt before insert on jxc_goodslist when new.gl_flag='xt' "
        "begin select raise(abort,'movement refused'); end");
    EXPECT_THROW(PostCustomerReturn(customerReturn(no, 12, "XS240310010001")), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    ExecSql("drop trigger fail_xt");
    PostCustomerReturn(customerReturn(no, 12, "XS240310010001"));
    EXPECT_EQ(value("select ls_th from jxc_lsxsd"), "1");
    EXPECT_BOOKS_BALANCED();
}

// The picker lists goods with a stock row in the warehouse that were sold (to the
// customer with returnSoldOnly on), never the discount item.
TEST_F(XsthLogicTest, PickerListsSoldGoodsWithoutTheDiscountItem) {
    postSale("XS240310010001", {{kGoodsA, 6, 1, 10}, {kGoodsB, 10, 1, 4}}, 90, "yh");
    ExecSql("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,0,0,0)",
            {kDiscountGoodsSn, kWarehouse});
    const auto listed = [](bool soldOnly, const QString& customer) {
        Params p;
        const QString sql = XsthPickerGoodsSql(soldOnly, customer, kWarehouse, nullptr, &p);
        QStringList out;
        QSqlQuery& q = OpenSelect(sql, p);
        while (q.next()) out << ValueText(q.value("g_sn")) + ' ' + ValueText(q.value("kc_sl"));
        q.finish();
        return out;
    };
    EXPECT_EQ(listed(true, kCustomer), (QStringList{kGoodsA + " -10", kGoodsB + " -4"}));
    EXPECT_EQ(listed(true, "999999"), QStringList{});
    EXPECT_EQ(listed(false, "999999"), (QStringList{kGoodsA + " -10", kGoodsB + " -4"}));
}

}  // namespace
