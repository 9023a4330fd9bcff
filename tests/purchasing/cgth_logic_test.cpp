#include "cgth_logic.h"

#include <QDate>
#include <QMap>
#include <cmath>
#include <functional>

#include "cgjh_logic.h"
#include "globals.h"
#include "numbering.h"
#include "posting.h"
#include "posting_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kDate = QStringLiteral("2024-03-15");
const QString kReturnNo = QStringLiteral("CT240315010001");
using test::seed::kGoodsA;     // preset purchase price 5
using test::seed::kGoodsB;     // preset purchase price 8
using test::seed::kHandler;    // 张三
using test::seed::kSupplier;   // 甲供货商
using test::seed::kWarehouse;  // 主仓库

const QStringList kPostedTables = {
    "jxc_jhd",  "jxc_jhsp",     "jxc_thd",   "jxc_thsp",      "jxc_xjyh",
    "jxc_yhzh", "jxc_ghsxx",    "jxc_kcjs",  "jxc_goodslist", "jxc_tempspbd",
    "jxc_kcsp", "jxc_tempyyfx", "jxc_goods", "jxc_user",
};

void addReceiptLine(const QString& billNo, const QString& goodsSn, double price, double qty) {
    ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                           "values (?,?,?,?,?,'admin')"),
            {billNo, goodsSn, price, qty, RoundMoney(price * qty)});
}

// Posts a receipt of the lines (goods, price, quantity) with the paid amount and choice.
void postReceipt(const QString& billNo,
                 std::initializer_list<std::tuple<QString, double, double>> lines, double paid,
                 const QString& choice = QString()) {
    for (const auto& [g, p, q] : lines) addReceiptLine(billNo, g, p, q);
    PurchaseReceipt b;
    b.billNo = billNo;
    b.ghsSn = kSupplier;
    b.ghsName = seed::kSupplierName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = kDate;
    b.payable = ReceiptPayable(billNo);
    b.paid = paid;
    b.userSn = kHandler;
    b.userName = seed::kPurchaseHandlerName;
    b.account = seed::kAccount;
    b.choice = choice;
    PostPurchaseReceipt(b);
}

void addReturnLine(const QString& billNo, const QString& goodsSn, double price, double qty) {
    AddBillLine(PurchaseReturnKind(), billNo, goodsSn, price, 1, qty);
}

PurchaseReturn purchaseReturn(const QString& billNo, double refund, const QString& date = kDate,
                              const QString& source = QString()) {
    PurchaseReturn b;
    b.billNo = billNo;
    b.ghsSn = kSupplier;
    b.ghsName = QStringLiteral(" 打错的名字 ");  // the stored name is written
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = date;
    b.userSn = kHandler;
    b.userName = seed::kPurchaseHandlerName;
    b.note = QStringLiteral("退回");
    b.account = seed::kAccount;
    b.refund = refund;
    b.sourceBillNo = source;
    return b;
}

QString today(const char* prefix, int serial) {
    return QString::fromLatin1(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
}

class CgthLogicTest : public test::PostingSeedTest {
protected:
    CgthLogicTest() : PostingSeedTest(test::seed::kPurchaseHandlerName, kPostedTables) {}

    QString stock(const QString& goodsSn) {
        return rowOf("select kc_sl,kc_cbj,kc_xssl from jxc_kcsp where g_sn=? and ck_sn=?",
                     {goodsSn, kWarehouse})
            .join('/');
    }
};

// --- the books after each step -----------------------------------------------------------

struct Step {
    const char* name;
    // Posts receipts and the return; returns the return's number.
    std::function<QString()> act;
    QStringList header;      // th_thrq, th_yfje, th_sfje
    QString journal;         // xj_je of the return's journal row
    QString account;         // yh_zje of 现金
    QStringList supplier;    // ghs_pl, ghs_lwje
    QStringList day;         // yy_rq, yy_cgsl, yy_cgje
    QStringList month;       // js_rq, js_sl, js_zje, js_cgsl, js_cgje
    QStringList movements;   // the return's 'ct' rows: g_sn gl_dj gl_sl gl_zje gl_sysl
    QString returnedOut;     // sum of t_ct of the day's movement journal
    QString stockA, stockB;  // kc_sl/kc_cbj/kc_xssl
    QStringList goodsA;      // g_kc, g_cgpl, g_scjj, g_pjjj
    QString handlerCount;    // u_cgpl
    QString log;
    QString sourceMark;  // j_th of the source receipt, empty for a free return
};

TEST_F(CgthLogicTest, BooksAfterEachStep) {
    QString source;
    const Step steps[] = {
        {"receipt, then a free return of 3 of A, 10 received",
         [&] {
             postReceipt("CJ240315010001", {{kGoodsA, 6, 10}, {kGoodsB, 10, 4}}, 100);
             addReturnLine(kReturnNo, kGoodsA, 6, 3);
             PostPurchaseReturn(purchaseReturn(kReturnNo, 10));
             source.clear();
             return kReturnNo;
         },
         {kDate, "-18", "-10"},
         "10",
         "-90",
         {"2", "8"},
         {kDate, "11", "82"},
         {"2024-03", "11", "82", "11", "82"},
         {"10000001 6 -3 -18 3"},
         "3",
         "7/6/0",
         "4/10/0",
         {"7", "2", "6", "6"},
         "2",
         "增加采购退货单CT240315010001，共1种商品",
         ""},
        {"a whole-bill return of a receipt with a discount line",
         [&] {
             // Payable 50, 40 paid with a discount of 10: the receipt's lines hold -10.
             postReceipt("CJ240315010002", {{kGoodsA, 6, 5}, {kGoodsB, 10, 2}}, 40,
                         kSettleDiscount);
             const ReturnHandOver h = HandOverToReturn("CJ240315010002", 0, {});
             EXPECT_EQ(h.returnNo, today("CT", 1));
             EXPECT_EQ(h.value, 40);
             EXPECT_EQ(h.refund, 40);
             EXPECT_EQ(
                 QStringList({h.ghsSn, h.ghsName, h.ckSn, h.userSn, h.sourceBillNo}),
                 QStringList({kSupplier, "甲供货商", kWarehouse, kHandler, "CJ240315010002"}));
             PostPurchaseReturn(purchaseReturn(h.returnNo, h.refund, kDate, h.sourceBillNo));
             source = "CJ240315010002";
             return h.returnNo;
         },
         {kDate, "-40", "-40"},
         "40",
         "-90",
         {"4", "8"},
         {kDate, "11", "82"},
         {"2024-03", "11", "92", "11", "82"},
         {"00000000 -10 0 10 0", "10000001 6 -5 -30 5", "10000002 10 -2 -20 2"},
         "10",
         "7/6/0",
         "4/10/0",
         {"7", "4", "6", "6"},
         "4",
         QString("增加采购退货单" + today("CT", 1) + "，共2种商品"),
         "1"},
        {"one line returned, edited down to 2.5 and dated into a new month",
         [&] {
             postReceipt("CJ240315010003", {{kGoodsA, 6, 4}}, 24);
             const qint64 line =
                 GetFirstValue("select id from jxc_jhsp where j_sn=?", {"CJ240315010003"})
                     .toLongLong();
             const ReturnHandOver h = HandOverToReturn("CJ240315010003", line, {});
             EXPECT_EQ(h.returnNo, today("CT", 2));
             EXPECT_EQ(h.value, 24);
             EXPECT_EQ(h.refund, 24);
             const qint64 id =
                 GetFirstValue("select id from jxc_thsp where gl_djh=?", {h.returnNo}).toLongLong();
             EXPECT_TRUE(UpdateWorkingBillLine(PurchaseReturnKind(), h.returnNo, id, 6, 1, 2.5));
             const QString no = RenumberBill(PurchaseReturnKind(), h.returnNo, "2024-04-02");
             EXPECT_EQ(no, "CT240402010001");
             EXPECT_EQ(ReturnValue(no), 15);
             PostPurchaseReturn(purchaseReturn(no, 10, "2024-04-02", h.sourceBillNo));
             source = "CJ240315010003";
             return no;
         },
         {"2024-04-02", "-15", "-10"},
         "10",
         "-104",
         {"6", "13"},
         {"2024-04-02", "-2.5", "-15"},
         // The month's rows start from the stock then: 11 x 6 + 4 x 10.
         {"2024-04", "12.5", "91", "-2.5", "-15"},
         {"10000001 6 -2.5 -15 2.5"},
         "2.5",
         "8.5/6/0",
         "4/10/0",
         {"8.5", "6", "6", "6"},
         "6",
         "增加采购退货单CT240402010001，共1种商品",
         "1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const QString no = s.act();
        EXPECT_EQ(rowOf("select th_thrq,th_yfje,th_sfje,ghs_sn,ck_sn,u_sn,th_note,a_name,th_qk "
                        "from jxc_thd where gl_djh=?",
                        {no}),
                  s.header + QStringList({kSupplier, kWarehouse, kHandler, "退回", "admin", "0"}));
        EXPECT_EQ(rowOf("select xj_rq,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,xj_note,"
                        "a_name from jxc_xjyh where gl_djh=?",
                        {no}),
                  QStringList({s.header[0], "采购退货", s.journal, "张三", "甲供货商", kSupplier,
                               "主仓库", "现金", "退回", "admin"}));
        EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'"), s.account);
        EXPECT_EQ(rowOf("select ghs_pl,ghs_lwje from jxc_ghsxx where ghs_sn=?", {kSupplier}),
                  s.supplier);
        EXPECT_EQ(rowOf("select yy_rq,yy_cgsl,yy_cgje from jxc_tempyyfx where yy_rq=?", {s.day[0]}),
                  s.day);
        EXPECT_EQ(rowOf("select js_rq,js_sl,js_zje,js_cgsl,js_cgje from jxc_kcjs where js_rq=? "
                        "and ck_sn=?",
                        {s.month[0], kWarehouse}),
                  s.month);
        QStringList movements;
        for (const QString& r : dumpTable("jxc_goodslist", {"id"}))
            if (r.contains("gl_djh=" + no + "|")) movements << r;
        EXPECT_EQ(movements.size(), s.movements.size());
        QStringList rows;
        for (const QString& g : {QString("00000000"), kGoodsA, kGoodsB}) {
            const QStringList r = rowOf(
                "select g_sn,gl_dj,gl_sl,gl_zje,gl_sysl,gl_flag,gl_kdrq,u_name,a_name,ghs_name,"
                "ck_name,gl_lr from jxc_goodslist where gl_djh=? and g_sn=?",
                {no, g});
            if (r.isEmpty()) continue;
            rows << r.mid(0, 5).join(' ');
            EXPECT_EQ(r.mid(5),
                      QStringList({"ct", s.header[0], "张三", "admin", "甲供货商", "主仓库", "0"}));
        }
        EXPECT_EQ(rows, s.movements);
        EXPECT_EQ(GetFirstValue("select sum(t_ct) from jxc_tempspbd where t_rq=? and t_ct<>0",
                                {s.header[0]}),
                  s.returnedOut);
        EXPECT_EQ(stock(kGoodsA), s.stockA);
        EXPECT_EQ(stock(kGoodsB), s.stockB);
        EXPECT_EQ(rowOf("select g_kc,g_cgpl,g_scjj,g_pjjj from jxc_goods where g_sn=?", {kGoodsA}),
                  s.goodsA);
        EXPECT_EQ(GetFirstValue("select ghs_sn from jxc_goods where g_sn=?", {kGoodsA}), kSupplier);
        EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}),
                  s.handlerCount);
        EXPECT_EQ(GetFirstValue("select log_note from jxc_log order by id desc limit 1"), s.log);
        if (!source.isEmpty()) {
            EXPECT_EQ(GetFirstValue("select j_th from jxc_jhd where j_sn=?", {source}),
                      s.sourceMark);
        }
        EXPECT_BOOKS_BALANCED();
    }
    // Only the returned receipts are marked.
    EXPECT_EQ(GetFirstValue("select j_th from jxc_jhd where j_sn='CJ240315010001'"), "0");
}

// --- exact quantities --------------------------------------------------------------------

TEST_F(CgthLogicTest, ExactQuantities) {
    struct Case {
        const char* name;
        bool stockRow;
        double qty;
        QString stockAfter;  // kc_sl/kc_cbj/kc_xssl
        QString goodsAfter;  // g_kc
    };
    const Case cases[] = {
        {"existing row, 3", true, 3, "7/6/0", "7"},
        {"existing row, 2.5", true, 2.5, "7.5/6/0", "7.5"},
        {"missing row, 3", false, 3, "-3/4/0", "-3"},
        {"missing row, 2.5", false, 2.5, "-2.5/4/0", "-2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet(
            [&] {
                if (c.stockRow) postReceipt("CJ240315010001", {{kGoodsA, 6, 10}}, 60);
                addReturnLine(kReturnNo, kGoodsA, 4, c.qty);
                PostPurchaseReturn(purchaseReturn(kReturnNo, 0));
                EXPECT_EQ(stock(kGoodsA), c.stockAfter);
                EXPECT_EQ(GetFirstValue("select g_kc from jxc_goods where g_sn=?", {kGoodsA}),
                          c.goodsAfter);
                EXPECT_EQ(
                    rowOf("select gl_sl,gl_zje,gl_sysl from jxc_goodslist where "
                          "gl_flag='ct'"),
                    QStringList({MoneyText(-c.qty), MoneyText(-4 * c.qty), MoneyText(c.qty)}));
                EXPECT_EQ(GetFirstValue("select t_ct from jxc_tempspbd where t_ct<>0"),
                          MoneyText(c.qty));
                EXPECT_BOOKS_BALANCED();
            },
            {});
    }
}

// --- one transaction ---------------------------------------------------------------------

TEST_F(CgthLogicTest, FailingMovementInsertLeavesNothingWritten) {
    postReceipt("CJ240315010001", {{kGoodsA, 6, 10}, {kGoodsB, 10, 4}}, 100);
    const ReturnHandOver h = HandOverToReturn("CJ240315010001", 0, {});
    ExecSql(
        "create trigger t_fail before insert on jxc_goodslist when new.gl_flag='ct' "
        "begin select raise(abort,'injected failure'); end");
    const QMap<QString, QStringList> before = dumpDatabase();
    EXPECT_THROW(PostPurchaseReturn(purchaseReturn(h.returnNo, 50, kDate, h.sourceBillNo)),
                 DbError);
    EXPECT_EQ(dumpDatabase(), before);
    EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}), "1");
    EXPECT_EQ(GetFirstValue("select j_th from jxc_jhd where j_sn='CJ240315010001'"), "0");
    EXPECT_EQ(count("jxc_thd"), 0);

    // The return is kept as it was and posts once the fault is gone.
    ExecSql("drop trigger t_fail");
    PostPurchaseReturn(purchaseReturn(h.returnNo, 50, kDate, h.sourceBillNo));
    EXPECT_EQ(GetFirstValue("select j_th from jxc_jhd where j_sn='CJ240315010001'"), "1");
    EXPECT_EQ(GetFirstValue("select u_cgpl from jxc_user where u_sn=?", {kHandler}), "2");
    EXPECT_BOOKS_BALANCED();
}

// --- refusals ----------------------------------------------------------------------------

TEST_F(CgthLogicTest, PostingRefusals) {
    postReceipt("CJ240315010001", {{kGoodsA, 6, 10}}, 60);
    postReceipt("CJ240315010002", {{kGoodsA, 6, 1}}, 6);
    ExecSql("update jxc_jhd set j_dhbz=1 where j_sn='CJ240315010002'");
    addReturnLine(kReturnNo, kGoodsA, 6, 1);
    const PurchaseReturn good = purchaseReturn(kReturnNo, 6);

    struct Case {
        const char* name;
        std::function<void(PurchaseReturn&)> change;
        QString message;  // empty: any refusal
    };
    const Case cases[] = {
        {"no lines", [](PurchaseReturn& b) { b.billNo = "CT240315010009"; },
         "单据中没有业务发生，不能保存！"},
        {"unknown supplier", [](PurchaseReturn& b) { b.ghsSn = "999999"; }, "请选择供货商！"},
        {"unknown handler", [](PurchaseReturn& b) { b.userSn = "999999"; }, "请选择经办人！"},
        {"unknown warehouse", [](PurchaseReturn& b) { b.ckSn = "999999"; }, "请选择仓库！"},
        {"unknown account", [](PurchaseReturn& b) { b.account = "没有"; }, "收款账户不存在：没有"},
        {"negative refund", [](PurchaseReturn& b) { b.refund = -1; }, "实收金额不能为负数！"},
        {"refund not a number", [](PurchaseReturn& b) { b.refund = std::nan(""); }, ""},
        {"refund out of range", [](PurchaseReturn& b) { b.refund = 1e12; }, ""},
        {"source unknown", [](PurchaseReturn& b) { b.sourceBillNo = "CJ240315019999"; }, ""},
        {"source from a transfer sale",
         [](PurchaseReturn& b) { b.sourceBillNo = "CJ240315010002"; },
         "该单据是调货销售产生的采购单，其商品没有入库，不能退货！"},
    };
    const QMap<QString, QStringList> clean = dumpDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseReturn b = good;
        c.change(b);
        try {
            PostPurchaseReturn(b);
            ADD_FAILURE() << "posted";
        } catch (const DbError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
        EXPECT_EQ(dumpDatabase(), clean);
    }

    // Posted once; a receipt marked returned is not returned again.
    PurchaseReturn fromReceipt = good;
    fromReceipt.sourceBillNo = "CJ240315010001";
    PostPurchaseReturn(fromReceipt);
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(PostPurchaseReturn(fromReceipt), DbError);
    addReturnLine("CT240315010002", kGoodsA, 6, 1);
    const QMap<QString, QStringList> withLine = dumpDatabase();
    PurchaseReturn again = purchaseReturn("CT240315010002", 0, kDate, "CJ240315010001");
    try {
        PostPurchaseReturn(again);
        ADD_FAILURE() << "posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), ReturnedTwiceText());
    }
    EXPECT_EQ(dumpDatabase(), withLine);
    EXPECT_NE(withLine, posted);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgthLogicTest, HandOverRefusals) {
    postReceipt("CJ240315010001", {{kGoodsA, 6, 10}, {kGoodsB, 10, 4}}, 100);
    postReceipt("CJ240315010002", {{kGoodsA, 6, 1}}, 6);
    postReceipt("CJ240315010003", {{kGoodsA, 6, 2}}, 12);
    ExecSql("update jxc_jhd set j_th=1 where j_sn='CJ240315010002'");
    ExecSql("update jxc_jhd set j_dhbz=1 where j_sn='CJ240315010003'");
    const auto lineOf = [](const QString& receipt, const QString& goods) {
        return GetFirstValue("select id from jxc_jhsp where j_sn=? and g_sn=?", {receipt, goods})
            .toLongLong();
    };
    const qint64 lineA = lineOf("CJ240315010001", kGoodsA);
    const qint64 lineB = lineOf("CJ240315010001", kGoodsB);

    // A return holding one line of the first receipt.
    const ReturnHandOver first = HandOverToReturn("CJ240315010001", lineA, {});
    const ReturnTarget holding{first.returnNo, kSupplier, kWarehouse, first.sourceBillNo};

    struct Case {
        const char* name;
        QString receipt;
        qint64 line;
        ReturnTarget into;
        QString message;
    };
    const Case cases[] = {
        {"no CJ number",
         "CT240315010001",
         0,
         {},
         "单据CT240315010001不能退货，只有“CJ”开头的单据才能退货！"},
        {"receipt not posted", "CJ240315019999", 0, {}, "进货单CJ240315019999不存在，不能退货！"},
        {"whole receipt returned already", "CJ240315010002", 0, {}, ReturnedTwiceText()},
        {"line of a receipt returned already",
         "CJ240315010002",
         lineOf("CJ240315010002", kGoodsA),
         {},
         ReturnedTwiceText()},
        {"receipt of a transfer sale",
         "CJ240315010003",
         0,
         {},
         "该单据是调货销售产生的采购单，其商品没有入库，不能退货！"},
        {"whole receipt while the return holds lines", "CJ240315010001", 0, holding,
         "请先保存本次的退货单据！"},
        {"line of another warehouse",
         "CJ240315010001",
         lineB,
         {first.returnNo, kSupplier, "999999", first.sourceBillNo},
         ""},
        {"line of another supplier",
         "CJ240315010001",
         lineB,
         {first.returnNo, "999999", kWarehouse, first.sourceBillNo},
         ""},
        {"line while another receipt is the source",
         "CJ240315010001",
         lineB,
         {first.returnNo, kSupplier, kWarehouse, "CJ240315010009"},
         ""},
        {"line not of the receipt", "CJ240315010001", lineOf("CJ240315010002", kGoodsA), holding,
         ""},
    };
    const QMap<QString, QStringList> clean = dumpDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            HandOverToReturn(c.receipt, c.line, c.into);
            ADD_FAILURE() << "handed over";
        } catch (const DbError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
        EXPECT_EQ(dumpDatabase(), clean);
    }

    // A second line of the same receipt joins the return.
    const ReturnHandOver second = HandOverToReturn("CJ240315010001", lineB, holding);
    EXPECT_EQ(second.returnNo, first.returnNo);
    EXPECT_EQ(second.value, 100);
    EXPECT_EQ(second.refund, 100);
    EXPECT_EQ(count("jxc_thsp", "gl_djh=?", {first.returnNo}), 2);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgthLogicTest, FreshNumberDropsLeftovers) {
    postReceipt("CJ240315010001", {{kGoodsA, 6, 10}}, 60);
    // Lines a return never saved left under the number the hand-over will draw.
    const QString next = GetNextBillNo("jxc_thd", "gl_djh", "CT");
    addReturnLine(next, kGoodsB, 10, 7);
    const ReturnHandOver h = HandOverToReturn("CJ240315010001", 0, {});
    EXPECT_EQ(h.returnNo, next);
    EXPECT_EQ(dumpTable("jxc_thsp", {"id"}),
              QStringList({"gl_djh=" + next +
                           "|g_sn=10000001|th_dj=6|th_sl=10|th_zje=60|"
                           "a_name=admin"}));
    EXPECT_EQ(h.value, 60);
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
