// The counter's payment as one table: modes x rounding x tendered amounts give the change,
// the counter header's amounts, the cash account and the sales bill, or a refusal that
// writes nothing. Then the points, reckoned in exact decimals.

#include <gtest/gtest.h>

#include "counter_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Runs the counter's payment functions against a seeded account set and checks what they store or
// refuse. In the table each case draws its own bill number, puts one line of goods A on it and
// overrides that line's price, so the amount due is exactly the case's. The same payment then goes
// through the refusal check and through posting, which must agree on the message. The later tests
// take the change and the points first as plain calculations, then the points as posted, and last
// the conditions a sale must meet before its amounts matter.
TEST_F(CounterTest, PaymentTable) {
    struct Case {
        const char* name;
        double due;
        CounterPayMode mode;
        double paid, card, voucher, rounding;
        // Text rather than a number so that nullptr can stand for NULL, which must act like a
        // limit of 0: a rounding of 0.3 is refused with the same message in both cases.
        const char* limit;  // a_zreoje; nullptr: NULL
        // An empty text means the sale must post; the refused cases leave the three expectations
        // below at their defaults, which are then never read.
        const char* refusal;
        // pos_yfje|pos_sfje|pos_mlje|pos_xj|pos_yhk|pos_djq|pos_zlje
        const char* pos = "";
        // The amounts here are after rounding while the note keeps the due before it: 95.3 less
        // 0.3 gives 95, yet the note says 95.3.
        const char* sale = "";  // ls_yfje|ls_sfje|ls_yhje|ls_note
        // The due less the rounding, not the money handed over: 100 tendered for 95.3 with 0.3
        // rounded off gives 5 change and a rise of 95. Bank card and voucher sales raise the
        // account in the same way.
        double cashRise = 0;
    } cases[] = {
        {"cash with rounding", 95.3, CounterPayMode::Cash, 100, 0, 0, 0.3, "1", "",
         "95.3|100|0.3|100|0|0|5", "95|95|0.3|现金结账:95.3", 95},
        {"exact cash", 95.3, CounterPayMode::Cash, 95.3, 0, 0, 0, "0", "", "95.3|95.3|0|95.3|0|0|0",
         "95.3|95.3|0|现金结账:95.3", 95.3},
        {"combined", 100, CounterPayMode::Combined, 50, 30, 20, 0, "0", "", "100|50|0|50|30|20|0",
         "100|100|0|联合结账:100", 100},
        {"combined with rounding and change", 100, CounterPayMode::Combined, 50, 30, 19.9, 0.5, "1",
         "", "100|50|0.5|50|30|19.9|0.4", "99.5|99.5|0.5|联合结账:100", 99.5},
        {"bank card paying more", 100, CounterPayMode::BankCard, 120, 0, 0, 0, "0", "",
         "100|120|0|0|120|0|20", "100|100|0|银行卡结账:100", 100},
        {"voucher; card and voucher fields count only when combined", 40, CounterPayMode::Voucher,
         40, 999, 999, 0, "0", "", "40|40|0|0|0|40|0", "40|40|0|代金券结账:40", 40},
        {"rounding the whole due", 0.5, CounterPayMode::Cash, 0, 0, 0, 0.5, "1", "",
         "0.5|0|0.5|0|0|0|0", "0|0|0.5|现金结账:0.5", 0},
        {"too little", 100, CounterPayMode::Cash, 99.99, 0, 0, 0, "0", "付款金额不足，不能保存！"},
        {"combined too little", 100, CounterPayMode::Combined, 50, 30, 19.99, 0, "0",
         "付款金额不足，不能保存！"},
        {"single layout ignores the card", 100, CounterPayMode::Cash, 50, 50, 0, 0, "0",
         "付款金额不足，不能保存！"},
        {"rounding above the limit", 95.3, CounterPayMode::Cash, 95, 0, 0, 0.3, "0",
         "您的最大抹零金额为0元，不能超过这一数值！"},
        {"rounding with no limit set", 95.3, CounterPayMode::Cash, 95, 0, 0, 0.3, nullptr,
         "您的最大抹零金额为0元，不能超过这一数值！"},
        {"rounding above the due", 0.5, CounterPayMode::Cash, 0, 0, 0, 0.8, "1",
         "抹零金额不能大于消费金额，请重新输入！"},
        {"negative rounding", 10, CounterPayMode::Cash, 20, 0, 0, -0.5, "1",
         "抹零金额不能为负数，请重新输入！"},
        {"negative paid", 10, CounterPayMode::Cash, -5, 0, 0, 0, "0",
         "付款金额不能为负数，请重新输入！"},
        {"negative card", 10, CounterPayMode::Combined, 20, -5, 0, 0, "0",
         "银行卡金额不能为负数，请重新输入！"},
        {"negative voucher", 10, CounterPayMode::Combined, 20, 0, -5, 0, "0",
         "代金券金额不能为负数，请重新输入！"},
    };
    // The cases share one database, so the balance is carried from case to case and each rise is
    // measured from the last posted sale.
    double cashBefore = cash();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.limit)
            ExecSql("update jxc_admin set a_zreoje=? where a_name='admin'",
                    {QString::fromLatin1(c.limit).toDouble()});
        else
            ExecSql("update jxc_admin set a_zreoje=null where a_name='admin'");
        const QString no = DrawCounterBillNo();
        const qint64 id = line(no, seed::kGoodsA, 1);
        ASSERT_EQ(SetCounterLinePrice(no, id, c.due), "");
        CounterPayment p = payment(no, c.mode, c.paid, c.rounding);
        // Set in every mode, so the voucher case with 999 in both fields proves that a single mode
        // counts only the paid amount.
        p.bankCard = c.card;
        p.voucher = c.voucher;
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(CounterPaymentRefusal(p), refusal);
        if (!refusal.isEmpty()) {
            // Taken after the line and its price are in place, so a refused posting must also
            // leave the unsold line untouched.
            const auto before = dumpDatabase();
            try {
                PostCounterSale(p);
                // Without this, a posting that wrongly went through would raise nothing and the
                // message check would be skipped silently.
                ADD_FAILURE() << "posted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), refusal);
            }
            EXPECT_EQ(dumpDatabase(), before);
            // A refused sale keeps its line, so it is removed before the next case.
            DeleteCounterLines(no);
            continue;
        }
        PostCounterSale(p);
        EXPECT_EQ(rowsOf("select pos_yfje,pos_sfje,pos_mlje,pos_xj,pos_yhk,pos_djq,pos_zlje from "
                         "jxc_posxsd where gl_djh=?",
                         {no},
                         {"pos_yfje", "pos_sfje", "pos_mlje", "pos_xj", "pos_yhk", "pos_djq",
                          "pos_zlje"}),
                  QStringList{QString::fromUtf8(c.pos)});
        EXPECT_EQ(rowsOf("select ls_yfje,ls_sfje,ls_yhje,ls_note from jxc_lsxsd where gl_djh=?",
                         {no}, {"ls_yfje", "ls_sfje", "ls_yhje", "ls_note"}),
                  QStringList{QString::fromUtf8(c.sale)});
        EXPECT_EQ(GetFirstValue("select xj_je from jxc_xjyh where gl_djh=?", {no}).toDouble(),
                  c.cashRise);
        // The tolerance is for the subtraction of two running balances, which can leave a binary
        // remainder.
        EXPECT_NEAR(cash() - cashBefore, c.cashRise, 1e-9);
        cashBefore = cash();
    }
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(CounterTest, ChangeIsReckonedInExactCents) {
    // 0.1 + 0.2 - 0.3 is not 0 in binary arithmetic.
    EXPECT_EQ(CounterChange(CounterPayMode::Combined, 0.3, 0.1, 0.2, 0, 0), 0.0);
    EXPECT_EQ(CounterChange(CounterPayMode::Cash, 95.3, 100, 0, 0, 0.3), 5.0);
    // A shortfall comes back as negative change and is not cut to 0; plain binary subtraction
    // would miss -0.3 slightly and fail this exact comparison.
    EXPECT_EQ(CounterChange(CounterPayMode::Cash, 95.3, 95, 0, 0, 0), -0.3);
}

// The points are the due divided by jf_mfje, rounded down: 95.3 / 10 gives 9. A zero, negative or
// absent divisor gives 0 points.
TEST_F(CounterTest, PointsAreTheFloorOfTheExactQuotient) {
    struct Case {
        const char* perPoint;  // nullptr: no rule row
        double due;
        qint64 points;
    } cases[] = {
        {"10", 95.3, 9}, {"10", 9.99, 0},
        {"10", 100, 10}, {"0.1", 0.3, 3},  // 0.3 / 0.1 is 2.9999999999999996 in binary
        {"1.1", 3.3, 3},                   // 3.3 / 1.1 as well
        {"0.7", 2.1, 3}, {"0", 95.3, 0},
        {"-5", 95.3, 0}, {nullptr, 95.3, 0},
    };
    for (const Case& c : cases) {
        // Leaves the case's own rule as the only row, or no row at all for nullptr.
        ExecSql("delete from jxc_jfsz");
        if (c.perPoint)
            ExecSql("insert into jxc_jfsz (jf_ksje,jf_mfje,jf_yelj) values (0,?,0)",
                    {QString::fromLatin1(c.perPoint).toDouble()});
        EXPECT_EQ(CounterPoints(c.due), c.points)
            << (c.perPoint ? c.perPoint : "none") << " " << c.due;
    }
    // Posted: the member earns the points of the due before rounding; without a member
    // the header still names them and no member row changes.
    ExecSql("delete from jxc_jfsz");
    ExecSql("insert into jxc_jfsz (jf_ksje,jf_mfje,jf_yelj) values (0,0.1,0)");
    const QString no = DrawCounterBillNo();
    ASSERT_EQ(SetCounterLinePrice(no, line(no, seed::kGoodsA, 1), 0.3), "");
    PostCounterSale(payment(no, CounterPayMode::Cash, 0.3, 0, "8002"));
    EXPECT_EQ(GetFirstValue("select hy_jf from jxc_hyxx where hy_bh='8002'"), "3");
    EXPECT_EQ(GetFirstValue("select pos_bcjf from jxc_posxsd where gl_djh=?", {no}), "3");
    const QString no2 = DrawCounterBillNo();
    // The price is not overridden here, so the line sells at 7, and 7 / 0.1 gives the 70 points
    // expected below.
    line(no2, seed::kGoodsA, 1);
    // Taken after the first sale, so the 3 points of member 8002 are already in it and only the
    // sale without a member could change it.
    const auto members = dumpTable("jxc_hyxx");
    PostCounterSale(payment(no2, CounterPayMode::Cash, 7));
    EXPECT_EQ(GetFirstValue("select pos_bcjf from jxc_posxsd where gl_djh=?", {no2}), "70");
    EXPECT_EQ(GetFirstValue("select pos_zjf from jxc_posxsd where gl_djh=?", {no2}), "0");
    EXPECT_EQ(dumpTable("jxc_hyxx"), members);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Breaks one condition at a time and rebuilds the payment in between, so that an earlier fault
// cannot hide the message under test.
TEST_F(CounterTest, ASaleWithoutLinesDefaultCustomerGuideOrWarehouseIsRefused) {
    const QString no = DrawCounterBillNo();
    EXPECT_EQ(CounterPaymentRefusal(payment(no, CounterPayMode::Cash, 0)),
              "单据中没有业务发生，不能保存！");
    line(no, seed::kGoodsA, 1);
    CounterPayment p = payment(no, CounterPayMode::Cash, 7);
    p.userSn.clear();
    EXPECT_EQ(CounterPaymentRefusal(p), "请添加导购信息！");
    p = payment(no, CounterPayMode::Cash, 7);
    p.ckSn = "999999";
    EXPECT_EQ(CounterPaymentRefusal(p), "请添加仓库信息！");
    p = payment(no, CounterPayMode::Cash, 7, 0, "9999");
    EXPECT_EQ(CounterPaymentRefusal(p), "会员不存在，请重新输入！");
    // Forbids every customer, which leaves no default one. It is not undone, so it has to come
    // after the other refusals; the posting below is refused because of it.
    ExecSql("update jxc_khxx set kh_forbid=1");
    EXPECT_EQ(CounterPaymentRefusal(payment(no, CounterPayMode::Cash, 7)), "请添加客户信息！");
    const auto before = dumpDatabase();
    EXPECT_THROW(PostCounterSale(payment(no, CounterPayMode::Cash, 7)), DbError);
    EXPECT_EQ(dumpDatabase(), before);
}

}  // namespace
