/*
 * Checks the queries and the diary functions behind the salesman window on a small set of seeded
 * bills. The prefix of a bill number (CJ, CT, GF, XS, XT, KF) decides its kind and with it the
 * tables that are read. The functions that build SQL return the statement and fill a Params, and
 * both go to OpenSelect together; an empty statement means that there are no lines to read. Totals
 * and list are tested on the same seed, so a changed amount there has to be followed through the
 * expected values of several tests.
 */
#include "fixture.h"
#include "ywygl_logic.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

class SalesmanTest : public AccountSetTest {
protected:
    // The lists join employee, supplier and customer by code, so these rows have to exist before a
    // bill can show up.
    void SetUp() override {
        AccountSetTest::SetUp();
        ExecSql("insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc) values ('200001','张三',1,1,1)");
        ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('G01','供一')");
        ExecSql("insert into jxc_khxx (kh_sn,kh_name) values ('K01','客一')");
    }
    // One bill, payment or collection of each kind by the employee; the vouchers carry
    // their amount in gf_je / kf_je as well.
    void seedBills() {
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_yfje,j_sfje) values "
            "('CJ1','G01','100001','200001',300,100)");
        // Returns are stored with negative amounts, so a total takes them off by plain adding.
        ExecSql(
            "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,u_sn,th_yfje,th_sfje) values "
            "('CT1','G01','100001','200001',-30,-30)");
        // GF1 is an ordinary payment, GF2 one with the method 预付 and a negative amount. The two
        // are treated differently in the list and in the totals.
        ExecSql(
            "insert into jxc_ghsfk (gf_sn,ghs_sn,u_sn,gf_fkje,gf_je,gf_fkfs) values "
            "('GF1','G01','200001',200,200,'现金'),('GF2','G01','200001',-50,-50,'预付')");
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_yfje,ls_sfje) values "
            "('XS1','K01','100001','200001',500,400)");
        ExecSql(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_yfje,th_sfje) values "
            "('XT1','K01','100001','200001',-20,-20)");
        // The half keeps a fraction in the sums, so rounding to whole amounts would be noticed.
        ExecSql(
            "insert into jxc_khfk (kf_sn,kh_sn,u_sn,kf_fkje,kf_je,kf_fkfs) values "
            "('KF1','K01','200001',80.5,80.5,'现金')");
    }
    // Turns each row into number|yfje|sfje|kind or method|warehouse. Vouchers have no warehouse,
    // so their text ends with a bar.
    QStringList list(const QString& usn) {
        Params p;
        QSqlQuery& q = OpenSelect(YwyBillsSql(usn, &p), p);
        QStringList out;
        while (q.next())
            out << q.value("djh").toString() + "|" + MoneyText(q.value("yfje").toDouble()) + "|" +
                       MoneyText(q.value("sfje").toDouble()) + "|" + q.value("zflx").toString() +
                       "|" + q.value("ck_name").toString();
        // Ends the read, so the open cursor does not get in the way of the statements that follow.
        q.finish();
        return out;
    }
};

// Sums over no rows must come out as 0 and not as an empty text; the four totals joined give
// "0000".
TEST_F(SalesmanTest, EmployeeWithoutBillsHasZeroTotals) {
    EXPECT_TRUE(list("200001").isEmpty());
    const YwyTotals t = GetYwyTotals("200001");
    EXPECT_EQ(
        YwyTotalText(t.cgje) + YwyTotalText(t.wfyf) + YwyTotalText(t.xsje) + YwyTotalText(t.khyf),
        "0000");
}

TEST_F(SalesmanTest, BillsPaymentsAndTotals) {
    seedBills();
    // Another employee's bill and a bill whose supplier is gone are not listed.
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_yfje) values "
        "('CJ2','G01','100001','100001',9)");
    // The supplier G99 does not exist. The amount is 0, so this bill puts the list to the test but
    // not the totals.
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,u_sn,j_yfje) values "
        "('CJ3','G99','100001','200001',0)");

    // The rows come grouped by kind: the purchase side first, then sales. GF2, stored as -50,
    // appears as 50 in the yfje column with 0 paid, while GF1 has 0 there and 200 paid.
    EXPECT_EQ(list("200001"),
              (QStringList{"CJ1|300|100|采购进货|主仓库", "CT1|-30|-30|采购退货|主仓库",
                           "GF1|0|200|现金|", "GF2|50|0|预付|", "XS1|500|400|商品销售|主仓库",
                           "XT1|-20|-20|销售退货|主仓库", "KF1|0|80.5|现金|"}));
    // GF2 therefore raises cgje by 50 and leaves wfyf alone.
    const YwyTotals t = GetYwyTotals("200001");
    EXPECT_EQ(YwyTotalText(t.cgje), "320");    // 300 - 30 + 50
    EXPECT_EQ(YwyTotalText(t.wfyf), "270");    // 100 - 30 + 200
    EXPECT_EQ(YwyTotalText(t.xsje), "480");    // 500 - 20
    EXPECT_EQ(YwyTotalText(t.khyf), "460.5");  // 400 - 20 + 80.5
}

TEST_F(SalesmanTest, LinesOfABillByItsPrefix) {
    // The goods row supplies the name and the unit; the bill line holds just the goods code.
    ExecSql("insert into jxc_goods (g_sn,g_name,dw_name,g_jy) values ('10000001','尿素','袋',0)");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje) values ('XS1','10000001',5,2,10)");
    Params p;
    const QString sql = YwyDetailSql("XS1", &p);
    QSqlQuery& q = OpenSelect(sql, p);
    ASSERT_TRUE(q.next());
    // The parts are name, unit, price 5, quantity 2 and amount 10, read under column names that do
    // not carry the ls_ prefix of the table.
    EXPECT_EQ(q.value("g_name").toString() + q.value("dw_name").toString() +
                  MoneyText(q.value("dj").toDouble()) + MoneyText(q.value("sl").toDouble()) +
                  MoneyText(q.value("zje").toDouble()),
              "尿素袋5210");
    q.finish();
    // A payment has no goods lines, and neither has an empty number. A caller has to test for the
    // empty statement before opening it.
    EXPECT_EQ(YwyDetailSql("GF1", &p), "");
    EXPECT_EQ(YwyDetailSql("", &p), "");
}

// The print of a list row: the kind by the number's prefix (any case), the bill's row
// with warehouse and handler names, and the partner of the kind's side.
TEST_F(SalesmanTest, PrintSourceByPrefix) {
    seedBills();
    // A collection whose customer is gone still prints, without the customer.
    ExecSql(
        "insert into jxc_khfk (kf_sn,kh_sn,u_sn,kf_fkje,kf_je,kf_fkfs) values "
        "('KF2','K99','200001',5,5,'转账')");

    struct Case {
        const char* djh;
        const char* title;
        bool voucher;
        const char* warehouse;  // ck_name of the row; vouchers have none
        const char* partner;    // the partner's name
        const char* paid;       // the paid column's value
    };
    // ct1 is written small while the stored number is CT1, so both the choice of the kind and the
    // search for the row must ignore case.
    const Case cases[] = {
        {"CJ1", "采购进货单", false, "主仓库", "供一", "100"},
        {"ct1", "采购退货单", false, "主仓库", "供一", "-30"},
        {"GF1", "付款单", true, "", "供一", "200"},
        {"XS1", "商品销售单", false, "主仓库", "客一", "400"},
        {"XT1", "顾客退货单", false, "主仓库", "客一", "-20"},
        {"KF1", "收款单", true, "", "客一", "80.5"},
        {"KF2", "收款单", true, "", "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.djh);
        const std::optional<YwyPrintSource> src = ReadYwyPrintSource(c.djh);
        // The source is dereferenced below, so the test has to stop here if there is none.
        ASSERT_TRUE(src.has_value());
        EXPECT_EQ(src->kind.title, QString::fromUtf8(c.title));
        EXPECT_EQ(src->kind.isVoucher(), c.voucher);
        EXPECT_EQ(src->head.value("u_name").toString(), "张三");
        EXPECT_EQ(src->head.value("ck_name").toString(), QString::fromUtf8(c.warehouse));
        // The column names differ from table to table, so the kind carries the name of the paid
        // column, and the test reads the row through it.
        EXPECT_EQ(MoneyText(src->head.value(src->kind.sfField).toDouble()), c.paid);
        // The side of the kind decides whether the supplier's or the customer's name is read. For
        // KF2, whose customer K99 has no row, this gives an empty text.
        const QString partnerName =
            src->partner.value(src->kind.supplier ? "ghs_name" : "kh_name").toString();
        EXPECT_EQ(partnerName, QString::fromUtf8(c.partner));
        // A voucher has a single amount, so its kind names no column for an amount owed, but it
        // does name one for the method of payment.
        if (c.voucher) {
            EXPECT_TRUE(src->kind.yfField.isEmpty());
            EXPECT_FALSE(src->head.value(src->kind.payMethodField).toString().isEmpty());
        }
    }
    EXPECT_FALSE(ReadYwyPrintSource("CJ9").has_value());  // no such bill
    EXPECT_FALSE(ReadYwyPrintSource("ZZ1").has_value());  // no such kind
    EXPECT_FALSE(ReadYwyPrintSource("").has_value());
}

// Printed lines leave out rows without goods; sales also rows without a discount factor.
TEST_F(SalesmanTest, PrintLinesOfBillsOnly) {
    ExecSql("insert into jxc_goods (g_sn,g_name,dw_name,g_jy) values ('10000001','尿素','袋',0)");
    // Of these three lines one belongs to CJ1 and has goods. The second has an empty goods code
    // and the third is on another bill.
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values "
        "('CJ1','10000001',2,5,10),('CJ1','',1,1,1),('CJ2','10000001',9,9,81)");
    // The first line has factor 0.9: price 10 becomes 9, and 4 times 9 is the amount 36. The
    // second has factor 0 and is not printed.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje,ls_dzl) values "
        "('XS1','10000001',4,10,36,0.9),('XS1','10000001',1,10,0,0)");
    auto lines = [](const QString& djh) {
        Params p;
        const QString sql = YwyPrintLinesSql(djh, &p);
        QStringList out;
        // Vouchers yield no statement, and an empty one must not be opened.
        if (sql.isEmpty()) return out;
        QSqlQuery& q = OpenSelect(sql, p);
        while (q.next()) {
            QString line = q.value("g_name").toString() + "|" +
                           MoneyText(q.value("sl").toDouble()) + "|" +
                           MoneyText(q.value("zje").toDouble());
            // The column sj is there for sales and not for purchases, so a sales line has four
            // parts and a purchase line three.
            if (q.record().indexOf("sj") >= 0) line += "|" + MoneyText(q.value("sj").toDouble());
            out << line;
        }
        q.finish();
        return out;
    };
    EXPECT_EQ(lines("CJ1"), QStringList{"尿素|2|10"});
    EXPECT_EQ(lines("XS1"), QStringList{"尿素|4|36|9"});
    // Starts with a leftover value to show that the function empties the list even when it returns
    // no statement. Otherwise the old value would be bound to the next query.
    Params p{"stale"};
    EXPECT_EQ(YwyPrintLinesSql("GF1", &p), "");
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(YwyPrintLinesSql("KF1", &p), "");
}

TEST_F(SalesmanTest, DiaryAddModifyDelete) {
    EXPECT_EQ(AddDiary("200001", "2024-03-01", "   "), "日志内容必须填写！");
    EXPECT_EQ(count("jxc_ywyrz"), 0);
    ASSERT_EQ(AddDiary("200001", "2024-03-01", " 拜访客一 "), "");
    // An entry of another employee: it must not turn up in the list below and must outlive the
    // deletion.
    ASSERT_EQ(AddDiary("100001", "2024-03-02", "别人的"), "");
    QSqlQuery& q = OpenSelect(DiarySql(), {"200001"});
    ASSERT_TRUE(q.next());
    const int id = q.value("id").toInt();
    // The blanks around the text were removed before it was stored.
    EXPECT_EQ(q.value("rz_note").toString(), "拜访客一");
    EXPECT_FALSE(q.next());
    q.finish();
    // Modifying refuses an empty text just as adding does.
    EXPECT_EQ(ModifyDiary(id, "2024-03-05", ""), "日志内容必须填写！");
    ASSERT_EQ(ModifyDiary(id, "2024-03-05", "回访"), "");
    EXPECT_EQ(GetFirstValue("select rz_rq||rz_note from jxc_ywyrz where id=?", {id}),
              "2024-03-05回访");
    DeleteDiary(id);
    EXPECT_EQ(count("jxc_ywyrz"), 1);
    EXPECT_EQ(count("jxc_ywyrz", "u_sn='100001'"), 1);

    // The note is a column of the employee's own row, not a diary entry, and is trimmed in the
    // same way.
    SaveUserNote("200001", "  重点客户  ");
    EXPECT_EQ(GetFirstValue("select u_note from jxc_user where u_sn='200001'"), "重点客户");
}

}  // namespace
