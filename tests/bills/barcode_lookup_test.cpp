// Every barcode lookup, in the bills and at the counter, over a file made before barcodes
// were kept apart: a copy C of goods item A still carries A's barcode. A scan of that barcode
// takes neither item but is refused with both named; a barcode of one item still takes it.

#include <functional>

#include "books.h"
#include "cgjh_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "posting_fixture.h"
#include "posxs_logic.h"
#include "spxs_logic.h"
#include "thxs_logic.h"

using namespace jxc;
using jxc::test::seed::kGoodsA;  // 尿素, barcode 690001
using jxc::test::seed::kGoodsB;  // 磷肥, barcode 690002
using jxc::test::seed::kWarehouse;

namespace {

class BarcodeLookupTest : public test::PostingSeedTest {
protected:
    BarcodeLookupTest()
        : PostingSeedTest(test::seed::kSalesHandlerName, {"jxc_jhsp", "jxc_lsxssp"}) {}
    void SetUp() override {
        PostingSeedTest::SetUp();
        ExecSql(QStringLiteral(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,g_kc,g_pjjj,g_scjj,g_sptm,"
            "g_tjsp,g_jy,g_cgpl,g_xspl) values ('10000009','尿素 10000009','NS',"
            "'袋',5,7,3,5,5,'690001',0,0,0,0)"));
        // All three can be sold at the counter.
        ExecSql(QStringLiteral("update jxc_goods set g_kc=3 where g_sn in (?,?)"),
                {kGoodsA, kGoodsB});
        ExecSql(QStringLiteral("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values "
                               "(?,?,3,5,0),(?,?,3,5,0),(?,'10000009',3,5,0)"),
                {kWarehouse, kGoodsA, kWarehouse, kGoodsB, kWarehouse});
        allowZeroStock = QStringLiteral("0");
        costMethod = QStringLiteral("0");
    }
    void TearDown() override {
        allowZeroStock.clear();
        costMethod.clear();
        PostingSeedTest::TearDown();
    }
    static int lines() {
        return GetFirstValue(QStringLiteral("select (select count(*) from jxc_jhsp)+"
                                            "(select count(*) from jxc_lsxssp)"))
            .toInt();
    }
};

const QString kClash = QStringLiteral(
    "条码“690001”同时属于2个商品：“尿素”（编号：10000001）、“尿素 10000009”（编号：10000009）。"
    "\r\n\r\n请按商品编号或名称选择商品，并在“商品信息管理”中修改重复的条码！");

// What a lookup takes for a scanned text: the goods code of the line it wrote, or the
// message it refused with.
struct Lookup {
    const char* what;
    std::function<QString(const QString& scanned)> scan;
};

QString lineGoods(const QString& table, qint64 id) {
    return id == 0 ? QString()
                   : GetFirstValue(QStringLiteral("select g_sn from ") + table +
                                       QStringLiteral(" where id=?"),
                                   {id});
}

TEST_F(BarcodeLookupTest, AScanTakesTheOneItemOfItsBarcodeOrIsRefused) {
    const Lookup lookups[] = {
        {"purchase bill",
         [](const QString& s) {
             return lineGoods("jxc_jhsp", AddBarcodeLine("CJ240315010001", s, "2"));
         }},
        {"sales bill",
         [](const QString& s) {
             return lineGoods("jxc_lsxssp", AddSalesBarcodeLine("XS240315010001", s, "0"));
         }},
        {"transfer sale", [](const QString& s) { return TransferGoodsByBarcode(s); }},
        {"counter",
         [](const QString& s) {
             const CounterSearch c = CounterGoodsSearch(s, kWarehouse);
             if (!c.refusal.isEmpty()) throw DbError(c.refusal);
             return CounterFoundGoods(s, kWarehouse).join(',');
         }},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.what);
        const int before = lines();
        try {
            const QString taken = l.scan(QStringLiteral(" 690001 "));
            ADD_FAILURE() << "took " << taken.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), kClash);
        }
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(l.scan(QStringLiteral("690002")), kGoodsB);
    }
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
