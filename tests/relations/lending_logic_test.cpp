#include <QStringList>

#include "lending_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Two lending bills, give-backs in part and in whole and a sale of lent goods, with the
// rows of every table the steps write checked after each step.
TEST_F(LendingTest, LendGiveBackSellSequence) {
    // Bill 1, today, main warehouse: goods A twice (10 and 5) and goods B 4.
    const QString jh1 = NextLendBillNo();
    EXPECT_EQ(jh1, "JH260310010001");
    pick(jh1, {{seed::kGoodsA, 10}, {seed::kGoodsA, 5}, {seed::kGoodsB, 4}});
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_EQ(rowsOf("select jh_sl,jh_rq,kh_sn from jxc_jhgl where gl_djh=? order by id", {jh1},
                     {"jh_sl", "jh_rq", "kh_sn"}),
              QStringList({"10|2026-03-10|", "5|2026-03-10|", "4|2026-03-10|"}));
    // Picking moves no stock.
    EXPECT_EQ(rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsA}),
              QStringList{"100"});
    SaveLendBill(bill(jh1, seed::kWarehouse));
    EXPECT_EQ(rowsOf("select kh_sn,ck_sn,u_sn,jh_note,jh_rq from jxc_jhgl where gl_djh=?", {jh1},
                     {"kh_sn", "ck_sn", "u_sn", "jh_note", "jh_rq"}),
              QStringList(3, "100002|100001|100002|试用|2026-03-10"));
    EXPECT_EQ(rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where ck_sn='100001' and g_sn=?",
                    {seed::kGoodsA}),
              QStringList({"85", "6", "0"}));
    EXPECT_EQ(rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsB}), QStringList{"46"});
    EXPECT_EQ(rowOf("select log_note from jxc_log order by id desc limit 1"),
              QStringList{"增加借货单" + jh1 + "，共3种商品"});
    // Lending writes no money, balance, figures or movement rows.
    EXPECT_EQ(count("jxc_xjyh") + count("jxc_goodslist") + count("jxc_tempyyfx") +
                  count("jxc_kcjs") + count("jxc_lsxsd"),
              0);
    EXPECT_EQ(rowOf("select kh_lwje,kh_pl from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              QStringList({"0", "0"}));
    expectBooks();

    // Bill 2 dated two days back: picked while the main warehouse was selected, saved
    // into the second warehouse, where goods B has no stock row yet.
    QString jh2 = NextLendBillNo();
    pick(jh2, {{seed::kGoodsB, 3}});
    jh2 = RenumberLendBill(jh2, "2026-03-08");
    EXPECT_EQ(jh2, "JH260308010001");
    SaveLendBill(bill(jh2, kSecondWarehouse, "2026-03-08"));
    EXPECT_EQ(rowOf("select jh_rq,ck_sn from jxc_jhgl where gl_djh=?", {jh2}),
              QStringList({"2026-03-08", "100002"}));
    EXPECT_EQ(rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where ck_sn='100002' and g_sn=?",
                    {seed::kGoodsB}),
              QStringList({"-3", "8", "0"}));
    EXPECT_EQ(rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsB}), QStringList{"43"});
    expectBooks();

    // A partial give-back of the first line of bill 1.
    const qint64 a10 = lines(jh1)[0];
    const QString hh1 = SaveGiveBack(giveBack(a10, 4));
    EXPECT_EQ(hh1, "HH260310010001");
    EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {a10}), QStringList{"6"});
    EXPECT_EQ(rowOf("select kh_sn,ck_sn,u_sn,g_sn,jh_sl,jh_rq,jh_note,jh_dj,a_name from jxc_jhgl "
                    "where gl_djh=?",
                    {hh1}),
              QStringList({"100002", "100001", "100002", seed::kGoodsA, "-4", kToday, "还回", "",
                           "admin"}));
    EXPECT_EQ(
        rowOf("select kc_sl,kc_cbj from jxc_kcsp where ck_sn='100001' and g_sn=?", {seed::kGoodsA}),
        QStringList({"89", "6"}));
    EXPECT_EQ(count("jxc_xjyh") + count("jxc_goodslist"), 0);
    expectBooks();

    // The customer keeps the other 6: sold at 8 instead of 7, 20 paid into the bank.
    LentGoodsSale s = sale(a10, 8, 20);
    const QString xs = SaveLentGoodsSale(s);
    EXPECT_EQ(xs, "XS260310010001");
    EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {a10}), QStringList{"0"});
    EXPECT_EQ(rowOf("select gl_djh,jh_dj,jh_sl,jh_note from jxc_jhgl where jh_flag='h' and "
                    "jh_dj is not null"),
              QStringList({"HH260310010002", "8", "-6", "留用还货：借货转销售"}));
    EXPECT_EQ(
        rowOf("select g_sn,ls_dj,ls_sl,ls_zje,ls_zhje,ls_dzl from jxc_lsxssp where gl_djh=?", {xs}),
        QStringList({seed::kGoodsA, "8", "6", "48", "48", "1"}));
    EXPECT_EQ(rowOf("select kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_note,gl_djh2,ls_yhje "
                    "from jxc_lsxsd where gl_djh=?",
                    {xs}),
              QStringList({"100002", "100001", "100002", kToday, "48", "20", "留用销售：借货转销售",
                           jh1, "0"}));
    EXPECT_EQ(rowOf("select xj_dlx,xj_je,xj_kmmc,xj_note,u_name,ghs_name from jxc_xjyh"),
              QStringList(
                  {"商品销售", "20", kBank, "留用", seed::kSalesHandlerName, seed::kCustomerName}));
    EXPECT_EQ(rowOf("select yh_zje from jxc_yhzh where yh_name=?", {kBank}), QStringList{"20"});
    EXPECT_EQ(rowOf("select kh_lwje,kh_pl from jxc_khxx where kh_sn=?", {seed::kCustomer}),
              QStringList({"28", "1"}));
    // Cost at the average cost 6 (not the preset price 5), in the figures and in the
    // movement row's profit alike.
    EXPECT_EQ(
        rowOf("select yy_xssl,yy_xsje,yy_xscb,yy_xslr from jxc_tempyyfx where yy_rq=?", {kToday}),
        QStringList({"6", "48", "36", "12"}));
    EXPECT_EQ(rowOf("select js_xssl,js_xsje,js_xscb,js_xslr from jxc_kcjs where js_rq='2026-03' "
                    "and ck_sn='100001'"),
              QStringList({"6", "48", "36", "12"}));
    EXPECT_EQ(rowOf("select gl_flag,gl_sl,gl_zje,gl_lr,ghs_sn from jxc_goodslist"),
              QStringList({"xs", "6", "48", "12", "100002"}));
    EXPECT_EQ(rowOf("select t_xs from jxc_tempspbd"), QStringList{"6"});
    EXPECT_EQ(rowOf("select kc_sl,kc_xssl from jxc_kcsp where ck_sn='100001' and g_sn=?",
                    {seed::kGoodsA}),
              QStringList({"89", "6"}));
    EXPECT_EQ(rowOf("select g_kc,g_xspl from jxc_goods where g_sn=?", {seed::kGoodsA}),
              QStringList({"89", "1"}));
    EXPECT_EQ(rowOf("select u_xspl from jxc_user where u_sn=?", {seed::kHandler}),
              QStringList{"0"});
    EXPECT_EQ(rowOf("select log_note from jxc_log order by id desc limit 1"),
              QStringList{"借货转销售" + xs + "，共1种商品"});
    expectBooks();

    // Bill 2 comes back whole into the second warehouse.
    const qint64 b3 = lines(jh2)[0];
    SaveGiveBack(giveBack(b3, 3));
    EXPECT_EQ(rowOf("select jh_sl from jxc_jhgl where id=?", {b3}), QStringList{"0"});
    EXPECT_EQ(rowOf("select kc_sl from jxc_kcsp where ck_sn='100002' and g_sn=?", {seed::kGoodsB}),
              QStringList{"0"});
    EXPECT_EQ(rowOf("select g_kc from jxc_goods where g_sn=?", {seed::kGoodsB}), QStringList{"46"});
    expectBooks();
}

// The typed customer name decides the bill's customer; a failed save writes nothing.
TEST_F(LendingTest, TypedCustomerIsResolvedAtSave) {
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
        "('100003','乙客户','YKH',0,0,0,0),('100004','丙客户','BKH',0,0,0,0),"
        "('100005','丙客户','BKH',0,0,0,0),('100006','丁客户','DKH',0,0,0,1)");
    struct Case {
        const char* text;
        const char* chosen;
        const char* expected;  // empty: refused
    } cases[] = {
        {"甲客户", "100002", "100002"},    // the chosen customer
        {" 乙客户 ", "100002", "100003"},  // typed over the chosen one
        {"丙客户", "", ""},                // two of that name
        {"丁客户", "", ""},                // barred
        {"戊客户", "100002", ""},          // nobody
        {"", "100002", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString no = NextLendBillNo();
        pick(no, {{seed::kGoodsA, 1}});
        LendBill b = bill(no, seed::kWarehouse);
        b.customerText = QString::fromUtf8(c.text);
        b.khSn = QString::fromUtf8(c.chosen);
        const auto before = dumpDatabase();
        if (QString::fromUtf8(c.expected).isEmpty()) {
            EXPECT_EQ(LendBillRefusal(b), kLendCustomerRefusal);
            EXPECT_THROW(SaveLendBill(b), DbError);
            EXPECT_EQ(dumpDatabase(), before);
            DeleteLendBillLines(no);
        } else {
            SaveLendBill(b);
            EXPECT_EQ(rowOf("select kh_sn from jxc_jhgl where gl_djh=?", {no}),
                      QStringList{QString::fromUtf8(c.expected)});
        }
    }
    expectBooks();
}

// The save's refusals in the window's order; a saved bill is not saved twice.
TEST_F(LendingTest, SaveRefusals) {
    const QString no = NextLendBillNo();
    EXPECT_EQ(LendBillRefusal(bill(no, seed::kWarehouse)), "还没有添加商品信息，不能保存！");
    pick(no, {{seed::kGoodsA, 2}});
    LendBill b = bill(no, seed::kWarehouse);
    b.userSn.clear();
    EXPECT_EQ(LendBillRefusal(b), "请选择经办人！");
    b = bill(no, "");
    EXPECT_EQ(LendBillRefusal(b), "请选择仓库！");
    b = bill(no, seed::kWarehouse, "2026-13-01");
    EXPECT_FALSE(LendBillRefusal(b).isEmpty());
    SaveLendBill(bill(no, seed::kWarehouse));
    const auto before = dumpDatabase();
    EXPECT_THROW(SaveLendBill(bill(no, seed::kWarehouse)), DbError);
    // A saved line neither changes nor goes.
    SetLendLineQty(lines(no)[0], 7);
    DeleteLendLine(lines(no)[0]);
    DeleteLendBillLines(no);
    EXPECT_EQ(dumpDatabase(), before);
    expectBooks();
}

// Quantities are whole numbers from 1 to 99999, in the picker and on bill lines.
TEST_F(LendingTest, QuantityRule) {
    for (double bad : {0.0, -1.0, 1.5, 100000.0, std::nan("")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LendQtyRefusal(bad).isEmpty());
        EXPECT_THROW(AddLendPicked(seed::kGoodsA, bad), DbError);
    }
    EXPECT_EQ(LendQtyRefusal(0), "数量不能为0或负数，重新输入！");
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    AddLendPicked(seed::kGoodsA, 99999);
    const qint64 id = GetFirstValue("select id from jxc_tempspxf").toLongLong();
    EXPECT_THROW(SetLendPickedQty(id, 0), DbError);
    SetLendPickedQty(id, 3);
    EXPECT_EQ(rowOf("select ts_sl,ts_dj,ts_zje,ts_dzl,a_name from jxc_tempspxf"),
              QStringList({"3", "0", "0", "1", "admin"}));
}

// Renumbering moves every unsaved line to the date's number; an unreadable date keeps it.
TEST_F(LendingTest, RenumberOnDateChange) {
    const QString no = NextLendBillNo();
    pick(no, {{seed::kGoodsA, 1}, {seed::kGoodsB, 2}});
    EXPECT_EQ(RenumberLendBill(no, kToday), no);
    EXPECT_THROW(RenumberLendBill(no, "2026-02-30"), DbError);
    EXPECT_EQ(count("jxc_jhgl", "gl_djh=?", {no}), 2);
    const QString moved = RenumberLendBill(no, "2026-01-31");
    EXPECT_EQ(moved, "JH260131010001");
    EXPECT_EQ(count("jxc_jhgl", "gl_djh=?", {moved}), 2);
    EXPECT_EQ(count("jxc_jhgl", "gl_djh=?", {no}), 0);
    // The lines keep counting for the next number of their day.
    EXPECT_EQ(GetNextBillNoOn("jxc_jhgl", "gl_djh", "JH", QDate(2026, 1, 31)), "JH260131010002");
}

}  // namespace
