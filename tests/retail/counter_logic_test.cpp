// The counter's working lines, search, members, parking and recovery at logic level: a
// day at the counter with every table after each sale, the recovery of lines a killed
// counter left, the search's gates as a table, and the line entry's refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "counter_fixture.h"
#include "numbering.h"
#include "posxs_fk_logic.h"
#include "posxs_receipt_logic.h"
#include "spxs_logic.h"
#include "virtualkeys_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

QStringList posHeader(const QString& no) {
    return rowsOf(
        "select hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,pos_mlje,a_name,u_sn,"
        "pos_note,pos_zffs,pos_xj,pos_czk,pos_yhk,pos_djq,pos_rjid,pos_bcjf,pos_jfye,"
        "pos_zlje,pos_zjf from jxc_posxsd where gl_djh=?",
        {no}, {"hy_sn",   "pos_xsrq", "kh_sn",    "ck_sn",    "pos_yfje", "pos_sfje", "pos_mlje",
               "a_name",  "u_sn",     "pos_note", "pos_zffs", "pos_xj",   "pos_czk",  "pos_yhk",
               "pos_djq", "pos_rjid", "pos_bcjf", "pos_jfye", "pos_zlje", "pos_zjf"});
}

QStringList saleHeader(const QString& no) {
    return rowsOf(
        "select kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,a_name,ls_yhje,ls_th,"
        "ls_qk from jxc_lsxsd where gl_djh=?",
        {no},
        {"kh_sn", "ck_sn", "ls_xsrq", "ls_yfje", "ls_sfje", "u_sn", "ls_note", "a_name", "ls_yhje",
         "ls_th", "ls_qk"});
}

QStringList counterLines(const QString& no) {
    return rowsOf(
        "select g_sn,ls_dj,ls_dzl,ls_dhdj,ls_sl,ls_zje,ls_zhje from jxc_lsxssp "
        "where gl_djh=? order by id",
        {no}, {"g_sn", "ls_dj", "ls_dzl", "ls_dhdj", "ls_sl", "ls_zje", "ls_zhje"});
}

QStringList posLines(const QString& no) {
    return rowsOf(
        "select g_sn,pos_dj,pos_sl,pos_zje,pos_dzl,pos_zhje,a_name from jxc_posxssp "
        "where gl_djh=? order by id",
        {no}, {"g_sn", "pos_dj", "pos_sl", "pos_zje", "pos_dzl", "pos_zhje", "a_name"});
}

QStringList movements(const QString& no) {
    return rowsOf(
        "select gl_flag,g_sn,gl_dj,gl_sl,gl_zje,gl_lr,u_name,ck_sn,ghs_sn,ghs_name "
        "from jxc_goodslist where gl_djh=? order by id",
        {no},
        {"gl_flag", "g_sn", "gl_dj", "gl_sl", "gl_zje", "gl_lr", "u_name", "ck_sn", "ghs_sn",
         "ghs_name"});
}

QStringList journal(const QString& no) {
    return rowsOf(
        "select xj_dlx,xj_je,xj_kmmc,u_name,ghs_sn,ghs_name,ck_name,xj_note from "
        "jxc_xjyh where gl_djh=?",
        {no}, {"xj_dlx", "xj_je", "xj_kmmc", "u_name", "ghs_sn", "ghs_name", "ck_name", "xj_note"});
}

QStringList figures() {
    return rowsOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx", {},
                  {"yy_xssl", "yy_xsje", "yy_xscb", "yy_xslr"});
}

QStringList stock() {
    return rowsOf(
        "select k.g_sn,k.kc_sl,k.kc_xssl,g.g_kc,g.g_xspl from jxc_kcsp k join jxc_goods "
        "g on g.g_sn=k.g_sn order by k.g_sn",
        {}, {"g_sn", "kc_sl", "kc_xssl", "g_kc", "g_xspl"});
}

QString points(const QString& card) {
    return GetFirstValue("select hy_jf from jxc_hyxx where hy_bh=?", {card});
}

// ------------------------------------------------------------------ a day at the counter

TEST_F(CounterTest, ADayAtTheCounter) {
    const QString A = seed::kGoodsA, B = seed::kGoodsB;  // 7 and 11, cost 5 and 8
    const QString kh = QStringLiteral("100001");         // the default customer

    // 1. A member chosen first; a line by barcode and one by short code; cash.
    const QString no1 = DrawCounterBillNo();
    CounterMember m;
    ASSERT_TRUE(FindCounterMember("8001", &m));
    EXPECT_EQ(m.discount, "0.9");
    EXPECT_EQ(CounterFoundGoods("690001", seed::kWarehouse), QStringList{A});
    line(no1, A, 2, m.discount.toDouble());
    EXPECT_EQ(CounterFoundGoods("LF", seed::kWarehouse), QStringList{B});
    line(no1, B, 1, m.discount.toDouble());
    EXPECT_EQ(counterLines(no1),
              (QStringList{A + "|7|0.9|6.3|2|12.6|12.6", B + "|11|0.9|9.9|1|9.9|9.9"}));
    EXPECT_DOUBLE_EQ(CounterTotal(no1), 22.5);
    const CounterPosted r1 = PostCounterSale(payment(no1, CounterPayMode::Cash, 30, 0, "8001"));
    EXPECT_DOUBLE_EQ(r1.change, 7.5);
    EXPECT_EQ(r1.points, 2);
    const QString when = today() + " 09:05:01";
    EXPECT_EQ(posHeader(no1),
              QStringList{"100001|" + when + "|" + kh +
                          "|100001|22.5|30|0|admin|100002|备注|1|30|0|0|0||2|0|7.5|100"});
    EXPECT_EQ(posLines(no1),
              (QStringList{A + "|7|2|12.6|0.9|12.6|admin", B + "|11|1|9.9|0.9|9.9|admin"}));
    EXPECT_EQ(saleHeader(no1), QStringList{kh + "|100001|" + today() +
                                           "|22.5|22.5|100002|现金结账:22.5|admin|0|0|0"});
    EXPECT_EQ(journal(no1),
              QStringList{"商品销售|22.5|现金|李四|" + kh + "|普通客户|主仓库|现金结账:22.5"});
    EXPECT_DOUBLE_EQ(cash(), 22.5);
    EXPECT_EQ(movements(no1),
              (QStringList{"xs|" + A + "|7|2|12.6|2.6|李四|100001|" + kh + "|普通客户",
                           "xs|" + B + "|11|1|9.9|1.9|李四|100001|" + kh + "|普通客户"}));
    EXPECT_EQ(figures(), QStringList{"3|22.5|18|4.5"});
    EXPECT_EQ(rowsOf("select js_xssl,js_xsje,js_xscb,js_xslr from jxc_kcjs where ck_sn='100001'",
                     {}, {"js_xssl", "js_xsje", "js_xscb", "js_xslr"}),
              QStringList{"3|22.5|18|4.5"});
    EXPECT_EQ(count("jxc_tempspbd", "t_xs>0"), 2);
    EXPECT_EQ(stock(), (QStringList{A + "|98|2|98|1", B + "|99|1|99|1"}));
    EXPECT_EQ(points("8001"), "102");
    EXPECT_EQ(GetFirstValue("select u_xspl from jxc_user where u_sn='100002'"), "1");
    EXPECT_EQ(rowOf("select kh_pl,kh_lwje from jxc_khxx where kh_sn=?", {kh}),
              (QStringList{"1", "0"}));
    EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"),
              "增加POS销售单" + no1 + "，共2种商品");
    EXPECT_BOOKS_BALANCED(baseline_);

    CounterReceipt receipt;
    ASSERT_TRUE(LoadCounterReceipt(no1, &receipt));
    EXPECT_EQ(receipt.zffs, "现金支付");
    EXPECT_EQ(receipt.hybh, "8001");
    EXPECT_DOUBLE_EQ(receipt.fkje, 30);  // due + change
    EXPECT_EQ(receipt.lines.size(), 2);
    EXPECT_DOUBLE_EQ(receipt.totalAmount, 22.5);
    EXPECT_EQ(receipt.bt1, "");  // no receipt settings yet

    // 2. Lines first, the member afterwards (repricing), combined payment.
    const QString no2 = DrawCounterBillNo();
    EXPECT_NE(no2, no1);
    line(no2, A, 1);
    line(no2, B, 2);
    EXPECT_DOUBLE_EQ(CounterTotal(no2), 29);
    ASSERT_TRUE(FindCounterMember("8002", &m));
    RepriceCounterLines(no2, m.discount.toDouble());
    EXPECT_EQ(counterLines(no2),
              (QStringList{A + "|7|0.8|5.6|1|5.6|7", B + "|11|0.8|8.8|2|17.6|22"}));
    CounterPayment p2 = payment(no2, CounterPayMode::Combined, 10, 0, "8002");
    p2.bankCard = 10;
    p2.voucher = 3.2;
    const CounterPosted r2 = PostCounterSale(p2);
    EXPECT_DOUBLE_EQ(r2.change, 0);
    EXPECT_EQ(posHeader(no2),
              QStringList{"100002|" + when + "|" + kh +
                          "|100001|23.2|10|0|admin|100002|备注|4|10|0|10|3.2||2|0|0|0"});
    EXPECT_DOUBLE_EQ(cash(), 22.5 + 23.2);  // every mode books the whole sale on 现金
    EXPECT_EQ(points("8002"), "2");
    EXPECT_BOOKS_BALANCED(baseline_);

    // 3. A price change and a rounding within the limit.
    const QString no3 = DrawCounterBillNo();
    const qint64 id3 = line(no3, A, 3);
    EXPECT_TRUE(SetCounterLinePrice(no3, id3, 6.55).isEmpty());
    EXPECT_EQ(counterLines(no3), QStringList{A + "|6.55|1|6.55|3|19.65|21"});
    EXPECT_EQ(CounterRoundingRefusal(0.65, 19.65, curAdminName), "");
    const CounterPosted r3 = PostCounterSale(payment(no3, CounterPayMode::Cash, 20, 0.65));
    EXPECT_DOUBLE_EQ(r3.change, 1);
    EXPECT_EQ(saleHeader(no3), QStringList{kh + "|100001|" + today() +
                                           "|19|19|100002|现金结账:19.65|admin|0.65|0|0"});
    EXPECT_EQ(journal(no3).value(0).section('|', 0, 2), "商品销售|19|现金");
    EXPECT_DOUBLE_EQ(cash(), 22.5 + 23.2 + 19);
    EXPECT_EQ(posHeader(no3).value(0).section('|', 4, 6), "19.65|20|0.65");
    EXPECT_BOOKS_BALANCED(baseline_);

    // 4. A sale parked, another number drawn meanwhile, then resumed, re-priced and paid.
    const QString no4 = DrawCounterBillNo();
    line(no4, A, 1);
    line(no4, B, 1);
    EXPECT_EQ(ParkCounterSale(no4), "");
    EXPECT_EQ(CounterLineCount(no4), 0);
    EXPECT_EQ(count("jxc_lsxssptemp", "ls_flag='POS' and gl_djh=?", {no4}), 2);
    EXPECT_FALSE(AnyParkedLines());  // the desk sales window sees none of it
    EXPECT_NE(DrawCounterBillNo(), no4);
    const QList<ParkedCounterSale> parked = ParkedCounterSales();
    ASSERT_EQ(parked.size(), 1);
    EXPECT_EQ(parked[0].billNo, no4);
    EXPECT_EQ(parked[0].goodsNames, " 尿素 磷肥");
    EXPECT_BOOKS_BALANCED(baseline_);
    ResumeCounterSale(no4);
    EXPECT_EQ(count("jxc_lsxssptemp"), 0);
    EXPECT_EQ(counterLines(no4), (QStringList{A + "|7|1|7|1|7|7", B + "|11|1|11|1|11|11"}));
    EXPECT_EQ(ParkCounterSale(no4), "");  // parked again: the number is free of parked rows
    ResumeCounterSale(no4);
    RepriceCounterLines(no4, 0.5);
    EXPECT_DOUBLE_EQ(CounterTotal(no4), 9);
    PostCounterSale(payment(no4, CounterPayMode::Voucher, 9));
    EXPECT_EQ(posHeader(no4).value(0).section('|', 11, 14), "0|0|0|9");
    EXPECT_DOUBLE_EQ(cash(), 22.5 + 23.2 + 19 + 9);
    EXPECT_EQ(stock(), (QStringList{A + "|93|7|93|4", B + "|96|4|96|3"}));
    EXPECT_EQ(count("jxc_posxsd"), 4);
    EXPECT_EQ(count("jxc_lsxsd"), 4);
    EXPECT_BOOKS_BALANCED(baseline_);

    // A number paid once is paid, and its lines are the sale's: not paid again, not
    // changed or deleted from the counter.
    EXPECT_THROW(PostCounterSale(payment(no4, CounterPayMode::Cash, 100)), DbError);
    EXPECT_THROW(AddCounterLine(no4, A, 1, 1), DbError);
    EXPECT_THROW(DeleteCounterLines(no4), DbError);
    EXPECT_THROW(RepriceCounterLines(no4, 1), DbError);
    EXPECT_EQ(CounterLineCount(no4), 2);
}

// ------------------------------------------------------------------ recovery

TEST_F(CounterTest, LinesOfAKilledCounterAreParkedAtStartAndNothingIsLost) {
    const QString A = seed::kGoodsA;
    // The counter drew a number, took two lines and was killed before payment.
    const QString left = DrawCounterBillNo();
    line(left, A, 2, 0.9);
    line(left, seed::kGoodsB, 1, 0.9);
    // A desk sale's working line (no ls_dhdj) and a transfer sale's (ls_dhbz 1) stay theirs.
    const QString desk = QStringLiteral("XS990101010001");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,?,7,1,7,1,7,'admin')",
        {desk, A});
    const QString transfer = QStringLiteral("XS990101010002");
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,ls_dhdj,ls_dhbz,"
        "a_name) values (?,?,7,1,7,1,7,6,1,'admin')",
        {transfer, A});
    // The lines of a posted sale are no working lines either.
    const QString paid = DrawCounterBillNo();
    EXPECT_NE(paid, left);  // working lines stand under the first number
    line(paid, A, 1);
    PostCounterSale(payment(paid, CounterPayMode::Cash, 7));

    const QStringList before = counterLines(left);
    EXPECT_EQ(ParkStrayCounterLines(), QStringList{left});
    EXPECT_EQ(CounterLineCount(left), 0);
    EXPECT_EQ(CounterLineCount(desk), 1);
    EXPECT_EQ(CounterLineCount(transfer), 1);
    EXPECT_EQ(CounterLineCount(paid), 1);
    // The desk sales window opened first shows none of it: no parked row of its own, and
    // the next number passes the parked one.
    EXPECT_FALSE(AnyParkedLines());
    EXPECT_FALSE(OperatorHasParkedLines("admin"));
    EXPECT_NE(GetNextBillNo("jxc_lsxsd", "gl_djh", "XS"), left);
    EXPECT_TRUE(ParkStrayCounterLines().isEmpty());  // nothing twice

    // Offered by "解挂" and brought back whole.
    const QList<ParkedCounterSale> parked = ParkedCounterSales();
    ASSERT_EQ(parked.size(), 1);
    EXPECT_EQ(parked[0].billNo, left);
    ResumeCounterSale(left);
    EXPECT_EQ(counterLines(left), before);
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(CounterTest, ANumberUnderWhichWorkingLinesStandIsNotDrawn) {
    const QString drawn = GetNextBillNo("jxc_lsxsd", "gl_djh", "XS");
    ExecSql("insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name) values (?,?,7,1,7,'x')",
            {drawn, seed::kGoodsA});
    const QString counter = DrawCounterBillNo();
    EXPECT_GT(counter, drawn);
    EXPECT_EQ(counter.left(8), drawn.left(8));
}

// ------------------------------------------------------------------ search and gates

TEST_F(CounterTest, SearchFindsGoodsWithAStockRowUnderTheStockRules) {
    const QString W = seed::kWarehouse;
    // C barred with stock; D without a stock row; E at stock 0; F at stock -1; G and H share
    // one barcode; both with stock.
    ExecSql(
        "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_kc,g_jy,g_sptm) values "
        "('C1','尿素禁','NSJ',1,2,5,1,'77'),('D1','尿素无','NSW',1,2,0,0,'78'),"
        "('E1','尿素零','NSL',1,2,0,0,''),('F1','尿素负','NSF',1,2,-1,0,''),"
        "('G1','钾肥一','JF1',1,2,1,0,'6955'),('H1','钾肥二','JF2',1,2,1,0,'6955')");
    ExecSql(
        "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
        "('100001','C1',5,1,0),('100001','E1',0,1,0),('100001','F1',-1,1,0),"
        "('100001','G1',1,1,0),('100001','H1',1,1,0),('100009','D1',3,1,0)");
    const QString A = seed::kGoodsA;
    struct Case {
        const char* zeroStock;
        const char* costMethod;
        const char* text;
        QStringList found;
    } cases[] = {
        {"0", "0", "尿素", {A}},
        {"False", "0", "NS", {A}},
        {"1", "0", "尿素", {A, "E1", "F1"}},
        {"True", "0", "尿素", {A, "E1", "F1"}},
        {"1", "1", "尿素", {A}},    // first in, first out never sells from stock 0
        {"0", "0", "690001", {A}},  // barcode
        {"0", "0", "6955", {}},     // one barcode on two goods: refused, nothing listed
        {"0", "0", "77", {}},       // a barred item's barcode, and no code contains it
        {"1", "0", "78", {}},       // no stock row in the warehouse
        {"0", "0", "zz", {}},
        {"0", "0", "ns", {A}},  // short codes ignore case as SQLite's like does
    };
    for (const Case& c : cases) {
        allowZeroStock = QString::fromLatin1(c.zeroStock);
        costMethod = QString::fromLatin1(c.costMethod);
        EXPECT_EQ(CounterFoundGoods(QString::fromUtf8(c.text), W), c.found)
            << c.zeroStock << " " << c.costMethod << " " << c.text;
    }
}

// ------------------------------------------------------------------ lines

TEST_F(CounterTest, LineEntryRefusesBadQuantitiesAndPricesAndStoresRoundedAmounts) {
    const QString no = DrawCounterBillNo();
    for (double qty : {0.0, -1.0, 2e9}) {
        EXPECT_FALSE(AddCounterLine(no, seed::kGoodsA, qty, 1).isEmpty()) << qty;
    }
    EXPECT_EQ(AddCounterLine(no, seed::kGoodsA, 0, 1), "数量必须大于0，请重新输入！");
    EXPECT_EQ(CounterLineCount(no), 0);

    // Quantity 2 at 10 under 0.9: 10, 0.9, 9, 18; quantity 3 then gives 27.
    ExecSql("update jxc_goods set g_sj=10 where g_sn=?", {seed::kGoodsA});
    const qint64 id = line(no, seed::kGoodsA, 2, 0.9);
    EXPECT_EQ(counterLines(no), QStringList{seed::kGoodsA + "|10|0.9|9|2|18|18"});
    EXPECT_EQ(SetCounterLineQuantity(no, id, 0), "数量必须大于0，请重新输入！");
    EXPECT_EQ(SetCounterLineQuantity(no, id, 3), "");
    EXPECT_EQ(counterLines(no), QStringList{seed::kGoodsA + "|10|0.9|9|3|27|18"});
    EXPECT_EQ(SetCounterLinePrice(no, id, 0), "单价必须大于0，请重新输入！");
    // A price on a discounted line replaces the price before the discount.
    EXPECT_EQ(SetCounterLinePrice(no, id, 1.2346), "");
    EXPECT_EQ(counterLines(no), QStringList{seed::kGoodsA + "|1.2346|0.9|1.11|3|3.33|18"});
    RepriceCounterLines(no, 0.85);
    EXPECT_EQ(counterLines(no), QStringList{seed::kGoodsA + "|1.2346|0.85|1.05|3|3.15|18"});
    RepriceCounterLines(no, 1);
    EXPECT_EQ(counterLines(no), QStringList{seed::kGoodsA + "|1.2346|1|1.23|3|3.7|18"});
    // With salePriceMode "1" a goods item never sold is priced at g_sj.
    salePriceMode = "1";
    line(no, seed::kGoodsB, 1);
    EXPECT_EQ(counterLines(no).value(1), seed::kGoodsB + "|11|1|11|1|11|11");
    DeleteCounterLine(no, id);
    EXPECT_EQ(CounterLineCount(no), 1);
    DeleteCounterLines(no);
    EXPECT_EQ(CounterLineCount(no), 0);
}

// Money at the counter is in fen. Each way a line's amounts are written (added, repriced
// by a member, a new quantity or a new price) gives the discounted price and the amount
// rounded half away from zero to two decimals, also where the binary product lies just
// below the half (87.50 x 0.95 = 83.125, 1.005); the amount when added (ls_zhje) stays.
TEST_F(CounterTest, EveryWayALineIsPricedChargesWholeFen) {
    ExecSql("update jxc_goods set g_sj=87.5 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set g_sj=12.3 where g_sn=?", {seed::kGoodsB});
    enum class Change { None, Reprice, Quantity, Price };
    struct Case {
        const char* name;
        QString goods;
        double qty, factor;  // as added
        Change change;
        double value;      // the new factor, quantity or price
        const char* line;  // ls_dj|ls_dzl|ls_dhdj|ls_sl|ls_zje|ls_zhje
    } cases[] = {
        {"added under 0.95", seed::kGoodsA, 1, 0.95, Change::None, 0,
         "87.5|0.95|83.13|1|83.13|83.13"},
        {"second goods under 0.95", seed::kGoodsB, 1, 0.95, Change::None, 0,
         "12.3|0.95|11.69|1|11.69|11.69"},
        {"a quantity of one and a half", seed::kGoodsA, 1.5, 0.95, Change::None, 0,
         "87.5|0.95|83.13|1.5|124.69|124.69"},
        {"member chosen after the line", seed::kGoodsA, 1, 1, Change::Reprice, 0.95,
         "87.5|0.95|83.13|1|83.13|87.5"},
        {"member removed", seed::kGoodsB, 1, 0.95, Change::Reprice, 1, "12.3|1|12.3|1|12.3|11.69"},
        {"new quantity", seed::kGoodsA, 1, 0.95, Change::Quantity, 3,
         "87.5|0.95|83.13|3|249.38|83.13"},
        {"new price", seed::kGoodsB, 1, 0.95, Change::Price, 87.5, "87.5|0.95|83.13|1|83.13|11.69"},
        {"a price just below the half as a double", seed::kGoodsB, 1, 1, Change::Price, 1.005,
         "1.005|1|1.01|1|1.01|12.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = DrawCounterBillNo();
        const qint64 id = line(no, c.goods, c.qty, c.factor);
        switch (c.change) {
            case Change::None:
                break;
            case Change::Reprice:
                RepriceCounterLines(no, c.value);
                break;
            case Change::Quantity:
                EXPECT_EQ(SetCounterLineQuantity(no, id, c.value), "");
                break;
            case Change::Price:
                EXPECT_EQ(SetCounterLinePrice(no, id, c.value), "");
                break;
        }
        EXPECT_EQ(counterLines(no), QStringList{c.goods + "|" + QString::fromLatin1(c.line)});
        DeleteCounterLines(no);
    }
}

// The two lines of a member at 0.95 (87.50 and 12.30) come to 83.13 + 11.69 = 94.82: the
// sale charges, stores and books 94.82, never 94.81 or 83.125.
TEST_F(CounterTest, ASaleOfDiscountedLinesIsChargedAndBookedInFen) {
    ExecSql("update jxc_goods set g_sj=87.5 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set g_sj=12.3 where g_sn=?", {seed::kGoodsB});
    const QString A = seed::kGoodsA, B = seed::kGoodsB;
    const QString no = DrawCounterBillNo();
    line(no, A, 1, 0.95);
    line(no, B, 1, 0.95);
    EXPECT_EQ(CounterTotal(no), 94.82);
    const CounterPosted r = PostCounterSale(payment(no, CounterPayMode::Cash, 100));
    EXPECT_EQ(r.due, 94.82);
    EXPECT_EQ(r.change, 5.18);
    EXPECT_EQ(rowOf("select pos_yfje,pos_sfje,pos_mlje,pos_xj,pos_zlje from jxc_posxsd "
                    "where gl_djh=?",
                    {no}),
              (QStringList{"94.82", "100", "0", "100", "5.18"}));
    EXPECT_EQ(posLines(no), (QStringList{A + "|87.5|1|83.13|0.95|83.13|admin",
                                         B + "|12.3|1|11.69|0.95|11.69|admin"}));
    EXPECT_EQ(saleHeader(no).value(0).split('|').mid(3, 2), (QStringList{"94.82", "94.82"}));
    EXPECT_EQ(counterLines(no), (QStringList{A + "|87.5|0.95|83.13|1|83.13|83.13",
                                             B + "|12.3|0.95|11.69|1|11.69|11.69"}));
    EXPECT_EQ(journal(no).value(0).split('|').mid(0, 3),
              (QStringList{"商品销售", "94.82", "现金"}));
    EXPECT_EQ(cash(), 94.82);
    EXPECT_EQ(GetFirstValue("select sum(gl_zje) from jxc_goodslist where gl_djh=?", {no}), "94.82");
    EXPECT_EQ(figures().value(0).split('|').value(1), "94.82");
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A member's discount factor that is no number above 0 is refused with the discount's
// own message, both where a line is added and where the lines are repriced, and nothing
// is written: no line of a negative or zero amount reaches the payment. A factor above 1
// is a class's discount like any other.
TEST_F(CounterTest, DiscountFactorsThatAreNoDiscountAreRefused) {
    const QString bad = QStringLiteral("打折率错误，重新输入！");
    struct Case {
        const char* name;
        double factor;
        QString refusal;   // empty: accepted
        double total = 0;  // accepted: 11 and the new line of 2 x 10 x factor, in fen
    };
    const Case cases[] = {
        {"minus one", -1, bad},
        {"a negative fraction", -0.5, bad},
        {"zero", 0, bad},
        {"rounds to zero", 0.00004, bad},
        {"NaN", std::nan(""), bad},
        {"+inf", std::numeric_limits<double>::infinity(), bad},
        {"-inf", -std::numeric_limits<double>::infinity(), bad},
        {"beyond the amount bound", 2e11,
         QStringLiteral("打折率超出范围（绝对值不能超过100000000000）")},
        {"smallest factor kept, its line no fen", 0.0001, {}, 11},
        {"half", 0.5, {}, 21},
        {"none", 1, {}, 31},
        {"above 1", 1.2, {}, 35},
    };
    ExecSql("update jxc_goods set g_sj=10 where g_sn=?", {seed::kGoodsA});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString no = DrawCounterBillNo();
        line(no, seed::kGoodsB, 1);
        const QStringList before = counterLines(no);
        EXPECT_EQ(AddCounterLine(no, seed::kGoodsA, 2, c.factor), c.refusal);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(CounterLineCount(no), 2);
            EXPECT_EQ(CounterTotal(no), c.total);
        } else {
            EXPECT_EQ(counterLines(no), before);
            try {
                RepriceCounterLines(no, c.factor);
                ADD_FAILURE() << "not refused";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), c.refusal);
            }
            EXPECT_EQ(counterLines(no), before);
        }
        DeleteCounterLines(no);
    }
    // A sale under the largest accepted factor pays and posts like any other.
    const QString no = DrawCounterBillNo();
    line(no, seed::kGoodsA, 2, 1.2);
    EXPECT_EQ(CounterTotal(no), 24);
    PostCounterSale(payment(no, CounterPayMode::Cash, 24));
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(CounterTest, MembersAreFoundByTheirWholeCardNumber) {
    CounterMember m;
    EXPECT_TRUE(FindCounterMember("1234567890123456", &m));  // disabled and expired: accepted
    EXPECT_EQ(m.name, "钱七");
    EXPECT_FALSE(FindCounterMember("12345678901234567", &m));
    EXPECT_FALSE(FindCounterMember("800", &m));
    EXPECT_FALSE(FindCounterMember("8001' or '1'='1", &m));
    EXPECT_FALSE(FindCounterMember("", &m));
}

// ------------------------------------------------------------------ atomicity

TEST_F(CounterTest, AFailingStepLeavesNothingWrittenAndTheSaleOnTheCounter) {
    const QString no = DrawCounterBillNo();
    line(no, seed::kGoodsA, 2);
    line(no, seed::kGoodsB, 1);
    ExecSql(
        "create trigger fail_movement before insert on jxc_goodslist "
        "begin select raise(abort,'movement row refused'); end");
    const auto before = dumpDatabase();
    EXPECT_THROW(PostCounterSale(payment(no, CounterPayMode::Cash, 100, 0, "8001")), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    ExecSql("drop trigger fail_movement");

    ExecSql(
        "create trigger fail_park before delete on jxc_lsxssp "
        "begin select raise(abort,'delete refused'); end");
    EXPECT_THROW(ParkCounterSale(no), DbError);
    EXPECT_THROW(ParkStrayCounterLines(), DbError);
    EXPECT_EQ(dumpDatabase(), before);
    ExecSql("drop trigger fail_park");

    EXPECT_DOUBLE_EQ(PostCounterSale(payment(no, CounterPayMode::Cash, 100)).change, 75);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// ------------------------------------------------------------------ keys

TEST(CounterKeys, VirtualKeysMapToQtKeysAndBack) {
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_F5, Qt::NoModifier, 116},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Slash, Qt::NoModifier, 191},
        {Qt::Key_Slash, Qt::KeypadModifier, 111},
        {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Question, Qt::ShiftModifier, 191},
        {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222},
        {Qt::Key_Backslash, Qt::NoModifier, 220},
        {Qt::Key_Launch0, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.qt, c.mods), c.vk) << c.qt;
        if (c.vk == 0 || c.mods == Qt::ShiftModifier) continue;
        int qt = 0;
        bool keypad = false;
        ASSERT_TRUE(QtKeyOfVirtual(c.vk, &qt, &keypad)) << c.vk;
        EXPECT_EQ(qt, c.qt) << c.vk;
        EXPECT_EQ(keypad, c.mods == Qt::KeypadModifier) << c.vk;
    }
    EXPECT_FALSE(QtKeyOfVirtual(0, nullptr, nullptr));
}

}  // namespace
