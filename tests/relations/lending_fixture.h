#pragma once
// Goods lent to customers start from the posting seed with a second warehouse 100002
// 副仓库 and a second account 银行; goods A has 100 in the main warehouse at average
// cost 6 (preset purchase price 5), goods B 50 there at 9 (preset 8); the relations clock
// stands at 2026-03-10.

#include <QDate>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "khjhgl_hh_logic.h"
#include "khjhgl_jh_logic.h"
#include "khjhgl_xs_logic.h"
#include "numbering.h"
#include "relations_clock_logic.h"
#include "seeds.h"

namespace jxc::test {

inline const QString kSecondWarehouse = QStringLiteral("100002");
inline const QString kBank = QStringLiteral("银行");
inline const QString kToday = QStringLiteral("2026-03-10");

class LendingTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        SetRelationsToday(QDate(2026, 3, 10));
        Transaction tx;
        ExecSql(
            "insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values "
            "('100002','副仓库',0,0)");
        ExecSql(
            "insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) values "
            "('100009','银行','银行',0,'')");
        ExecSql(
            "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
            "('100001',?,100,6,0),('100001',?,50,9,0)",
            {seed::kGoodsA, seed::kGoodsB});
        ExecSql("update jxc_goods set g_kc=100 where g_sn=?", {seed::kGoodsA});
        ExecSql("update jxc_goods set g_kc=50 where g_sn=?", {seed::kGoodsB});
        tx.commit();
        baseline_ = BooksBaseline::Take();
    }
    void TearDown() override {
        SetRelationsToday({});
        AccountSetTest::TearDown();
    }

    // Picks the goods (code, quantity) and confirms them as lines of the bill.
    static void pick(const QString& billNo, const QList<QPair<QString, double>>& goods) {
        for (const auto& g : goods) AddLendPicked(g.first, g.second);
        ConfirmLendPicked(billNo);
    }
    static LendBill bill(const QString& no, const QString& ck, const QString& date = kToday) {
        LendBill b;
        b.billNo = no;
        b.customerText = seed::kCustomerName;
        b.khSn = seed::kCustomer;
        b.ckSn = ck;
        b.userSn = seed::kHandler;
        b.date = date;
        b.note = QStringLiteral(" 试用 ");
        return b;
    }
    // Ids of the bill's lines in order.
    static QList<qint64> lines(const QString& no) {
        QList<qint64> ids;
        for (const QString& id :
             rowsOf("select id from jxc_jhgl where gl_djh=? order by id", {no}, {"id"}))
            ids << id.toLongLong();
        return ids;
    }
    static GiveBack giveBack(qint64 lendId, double qty) {
        GiveBack g;
        g.lendId = lendId;
        g.billNo = GetNextBillNoOn("jxc_jhgl", "gl_djh", "HH", RelationsToday());
        g.date = kToday;
        g.userSn = seed::kHandler;
        g.note = QStringLiteral("还回");
        g.qty = qty;
        return g;
    }
    static LentGoodsSale sale(qint64 lendId, double price, double paid,
                              const QString& account = kBank) {
        LentGoodsSale s;
        s.lendId = lendId;
        s.billNo = GetNextBillNoOn("jxc_lsxsd", "gl_djh", "XS", RelationsToday());
        s.date = kToday;
        s.userSn = seed::kHandler;
        s.userName = seed::kSalesHandlerName;
        s.note = QStringLiteral("留用");
        s.price = price;
        s.paid = paid;
        s.account = account;
        return s;
    }
    // g_kc + what is still lent + what was sold from lend rows, per goods item: the stock
    // the goods item started with whatever was lent, given back or sold.
    static double stockIdentity(const QString& goods) {
        return GetFirstValue(
                   "select round((select coalesce(g_kc,0) from jxc_goods where g_sn=?)"
                   "+(select coalesce(sum(jh_sl),0) from jxc_jhgl where g_sn=? and jh_flag='j' "
                   "and coalesce(kh_sn,'')<>'')"
                   "-(select coalesce(sum(jh_sl),0) from jxc_jhgl where g_sn=? and jh_flag='h' "
                   "and jh_dj is not null),4)",
                   {goods, goods, goods})
            .toDouble();
    }
    void expectBooks() {
        EXPECT_BOOKS_BALANCED(baseline_);
        EXPECT_DOUBLE_EQ(stockIdentity(seed::kGoodsA), 100);
        EXPECT_DOUBLE_EQ(stockIdentity(seed::kGoodsB), 50);
    }

    BooksBaseline baseline_;
};

}  // namespace jxc::test
