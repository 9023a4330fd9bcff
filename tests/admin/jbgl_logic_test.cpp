// The shift handover on a fixed clock: an operator who took over a shift, one who handed
// over and took nothing over since, one never in a handover; the row appended and its
// successor.

#include "jbgl_logic.h"

#include <gtest/gtest.h>

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "mainform_logic.h"

using namespace jxc;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(18, 30, 5));

class JbglTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        // Receipts: the smallest number dates the first shift of an operator.
        receipt("CJ260301010001", "2026-03-01", "李四", 500, 300);
        receipt("CJ260302010001", "2026-03-02", "王五", 70, 60);
        receipt("CJ260305010001", "2026-03-05", "张三", 200, 150);  // before the handover's hour
        receipt("CJ260310010001", "2026-03-10", "张三", 100, 100);
        receipt("CJ260304010001", "2026-03-04", "张三", 999, 999);  // before the handover's day
        ExecSql(
            "insert into jxc_thd (gl_djh,th_thrq,th_yfje,th_sfje,a_name) values "
            "('CT260306010001','2026-03-06',-40,-30,'张三')");
        journal("2026-03-06", "CT260306010001", "采购退货", 30);
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,ls_xsrq,ls_yfje,ls_sfje,a_name) values "
            "('XS260306010001','2026-03-06',800,700.555,'张三'),"
            "('XS260311010001','2026-03-11',1,1,'张三')");  // dated after today: it counts
        journal("2026-03-06", "XS260306010001", "商品销售", 700.555);
        journal("2026-03-11", "XS260311010001", "商品销售", 1);
        ExecSql(
            "insert into jxc_xsthd (gl_djh,th_xsrq,th_yfje,th_sfje,a_name) values "
            "('XT260307010001','2026-03-07',-60,-50,'张三')");
        journal("2026-03-07", "XT260307010001", "顾客退货", -50);
        journal("2026-03-08", "", "费用付款", -20);
        journal("2026-03-08", "", "收入收款", 35);
        journal("2026-03-08", "", "现金银行收款", 100);
        journal("2026-03-08", "", "现金银行付款", -40);
        // 张三 took over from 李四 on the 5th at noon with 88.5 handed over.
        ExecSql(
            "insert into jxc_jbgl (jb_time,jb_curruser,jb_nextuser,jb_jjzje,jb_bbskzje,"
            "jb_sjyyk,jb_xfyyk) values ('2026-03-05 12:00:00','李四','张三',88.5,10,0,0)");
    }
    // Each bill with the money journal row its posting writes (signed as the account moves).
    // Returns are stored with negative amounts, as their postings write them.
    static void receipt(const char* no, const char* day, const char* name, double due,
                        double paid) {
        ExecSql("insert into jxc_jhd (j_sn,j_jhrq,a_name,j_yfje,j_sfje) values (?,?,?,?,?)",
                {QString::fromLatin1(no), QString::fromLatin1(day), QString::fromUtf8(name), due,
                 paid});
        journal(day, no, "采购进货", -paid, name);
    }
    static void journal(const char* day, const char* no, const char* kind, double amount,
                        const char* name = "张三") {
        ExecSql(
            "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,a_name) values "
            "(?,?,?,?,'现金',?)",
            {QString::fromLatin1(day), QString::fromLatin1(no), QString::fromUtf8(kind), amount,
             QString::fromUtf8(name)});
    }
};

}  // namespace

TEST_F(JbglTest, FiguresOfThreeOperators) {
    struct Case {
        const char* name;
        const char* start;
        std::vector<double> figures;  // the ten, previous balance, received, handed over
    };
    const Case cases[] = {
        // Took over on the 5th by a handover that kept no marks (as an older set's), and
        // never handed over: every row of his counts, those dated before the handover
        // included; the money as the journal rows of his postings moved it.
        {"张三",
         "2026-03-05 12:00:00",
         {1299, 1249, 40, 30, 801, 701.56, 60, 50, 15, 60, 88.5, -492.44, -403.94}},
        // Handed over on the 5th and took over nothing since: his rows dated from that day;
        // his receipt of the 1st counted in that handover and does not count again.
        {"李四", "2026-03-05 12:00:00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Never in a handover: from the day of the smallest receipt number.
        {"王五", "2026-03-01 01:01:01", {70, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, -60, -60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShiftFigures s = ComputeShift(QString::fromUtf8(c.name), kNow);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.end, "2026-03-10 18:30:05");
        const std::vector<double> got = {
            s.purchasePayable, s.purchasePaid,  s.returnPayable,     s.returnRefunded,
            s.salesReceivable, s.salesReceived, s.customerReturnDue, s.customerReturnRefunded,
            s.feeIncome,       s.cashBank,      s.previousBalance,   s.received,
            s.handedOver};
        ASSERT_EQ(got.size(), c.figures.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.figures[i], 1e-9) << i;
    }
}

TEST_F(JbglTest, ASmallestReceiptNumberWithoutADateIsIgnored) {
    ExecSql("insert into jxc_jhd (j_sn,j_jhrq,a_name) values ('CJ260231010001','2026-03-09','x')");
    EXPECT_EQ(ShiftStart("王五"), "2010-01-01 01:01:01");
    ExecSql("update jxc_jhd set j_sn='A' where j_sn='CJ260231010001'");
    EXPECT_EQ(ShiftStart("王五"), "2010-01-01 01:01:01");
    ExecSql("delete from jxc_jhd where j_sn='A'");
    EXPECT_EQ(ShiftStart("王五"), "2026-03-01 01:01:01");
}

TEST_F(JbglTest, TheHandoverRowAndItsSuccessor) {
    const ShiftFigures s = ComputeShift("张三", kNow);
    EXPECT_EQ(AppendHandover(s, -1, 0), "上交营业款不能为负数！");
    EXPECT_EQ(AppendHandover(s, 0, std::nan("")), "下放营业款必须为数字！");
    EXPECT_EQ(AppendHandover(s, 2e11, 0).left(5), "上交营业款");
    EXPECT_EQ(count("jxc_jbgl"), 1);
    ASSERT_EQ(AppendHandover(s, 400, 124.06), QString());
    EXPECT_EQ(
        GetFirstValue("select jb_time||'|'||jb_curruser||'|'||ifnull(jb_nextuser,'null')||'|'"
                      "||jb_jjzje||'|'||jb_bbskzje||'|'||jb_sjyyk||'|'||jb_xfyyk from jxc_jbgl "
                      "order by id desc limit 1"),
        "2026-03-10 18:30:05|张三||-403.94|-492.44|400.0|124.06");
    // The next operator to log in claims it; once claimed, no later login takes it again.
    ASSERT_TRUE(ClaimWaitingHandover("李四"));
    EXPECT_FALSE(ClaimWaitingHandover("张三"));
    EXPECT_EQ(GetFirstValue("select jb_nextuser from jxc_jbgl order by id desc limit 1"), "李四");
    // 李四's next shift starts at that handover, with what it left in the drawer as his
    // previous balance: the amount handed over less the takings paid up plus those handed
    // down.
    const ShiftFigures next = ComputeShift("李四", kNow.addSecs(60));
    EXPECT_EQ(next.start, "2026-03-10 18:30:05");
    EXPECT_NEAR(next.previousBalance, -679.88, 1e-9);
    OpenHandoverHistory("2026-03-10", "2026-03-10", "李四");
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Jbgl")->rowCount(), 1);
    OpenHandoverHistory("2026-03-01", "2026-03-10", "");
    EXPECT_EQ(F_DataModule->NamedQuery("Q_Jbgl")->rowCount(), 2);
}
