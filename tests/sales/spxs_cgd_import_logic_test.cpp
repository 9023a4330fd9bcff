#include "spxs_cgd_import_logic.h"

#include <QMap>

#include "bill_logic.h"
#include "cgjh_logic.h"
#include "globals.h"
#include "posting_fixture.h"
#include "spxs_logic.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kReceipt = QStringLiteral("CJ240310010001");
const QString kSale = QStringLiteral("XS240315010001");
const QString kTransfer = QStringLiteral("XS240315010002");
using test::seed::kCustomer;
using test::seed::kGoodsA;  // sale price 7
using test::seed::kGoodsB;  // sale price 11
using test::seed::kHandler;
using test::seed::kSupplier;
using test::seed::kWarehouse;

class CgdImportLogicTest : public test::PostingSeedTest {
protected:
    CgdImportLogicTest()
        : PostingSeedTest(test::seed::kSalesHandlerName, {"jxc_lsxssp", "jxc_jhd"}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        // A posted receipt: 10 x 尿素 at 4.50 and 2 x 磷肥 at 7.00 (payable 59), paid 50
        // with the 9 granted as discount: it holds a discount line.
        addReceiptLine(kReceipt, kGoodsA, 4.5, 10);
        addReceiptLine(kReceipt, kGoodsB, 7, 2);
        PurchaseReceipt r;
        r.billNo = kReceipt;
        r.ghsSn = kSupplier;
        r.ghsName = seed::kSupplierName;
        r.ckSn = kWarehouse;
        r.ckName = seed::kWarehouseName;
        r.date = QStringLiteral("2024-03-10");
        r.userSn = kHandler;
        r.userName = seed::kSalesHandlerName;
        r.account = seed::kAccount;
        r.payable = ReceiptPayable(kReceipt);
        r.paid = 50;
        r.choice = kSettleDiscount;
        PostPurchaseReceipt(r);
    }

    static void addReceiptLine(const QString& no, const QString& goods, double price, double qty) {
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
            "values (?,?,?,?,?,'王五')",
            {no, goods, price, qty, RoundMoney(price * qty)});
    }

    static QStringList lines(const QString& billNo) {
        QStringList out;
        QSqlQuery& q = OpenSelect(
            "select g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name,ls_dhdj,ls_dhbz,"
            "coalesce(ghs_sn,'NULL') from jxc_lsxssp where gl_djh=? order by id",
            {billNo});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 10; ++i) cells << ValueText(q.value(i));
            out << cells.join('|');
        }
        q.finish();
        return out;
    }
};

// Every goods line of the receipt, the discount line left out, at the goods' sale price;
// a transfer sale's lines also carry the receipt's price, the mark and the goods' own
// supplier, whatever it is.
TEST_F(CgdImportLogicTest, CopiesTheReceiptsGoodsLines) {
    // The copy into a sale, twice: the lines are appended.
    EXPECT_EQ(CopyReceiptToBill(kReceipt, kSale, ReceiptCopyTarget::Sale), 2);
    const QStringList once = {"10000001|7|10|70|1|70|王五|0|0|NULL",
                              "10000002|11|2|22|1|22|王五|0|0|NULL"};
    EXPECT_EQ(lines(kSale), once);
    EXPECT_EQ(CopyReceiptToBill(kReceipt, kSale, ReceiptCopyTarget::Sale), 2);
    EXPECT_EQ(lines(kSale), once + once);
    EXPECT_EQ(SalesReceivable(kSale), 184);

    // The transfer sale: 磷肥's supplier is no supplier, 尿素 has a sale price of 0.
    ExecSql("update jxc_goods set ghs_sn='999999' where g_sn=?", {kGoodsB});
    ExecSql("update jxc_goods set g_sj=0 where g_sn=?", {kGoodsA});
    EXPECT_EQ(CopyReceiptToBill(kReceipt, kTransfer, ReceiptCopyTarget::TransferSale), 2);
    EXPECT_EQ(lines(kTransfer), QStringList({"10000001|0|10|0|1|0|王五|4.5|1|" + kSupplier,
                                             "10000002|11|2|22|1|22|王五|7|1|999999"}));

    // The copied lines post as any sale's lines.
    SalesBill b;
    b.billNo = kSale;
    b.khSn = kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = QStringLiteral("2024-03-15");
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.receivable = SalesReceivable(kSale);
    b.received = b.receivable;
    PostSale(b);
    EXPECT_BOOKS_BALANCED();
}

// Nothing to copy: no line is written, and a posted sale is not changed.
TEST_F(CgdImportLogicTest, CopiesNothingThatIsNotThere) {
    // Lines of a receipt being entered (no header) and an unknown number.
    addReceiptLine(QStringLiteral("CJ240311010001"), kGoodsA, 3, 1);
    EXPECT_EQ(CopyReceiptToBill(QStringLiteral("CJ240311010001"), kSale, ReceiptCopyTarget::Sale),
              0);
    EXPECT_EQ(CopyReceiptToBill(QStringLiteral("CJ999999999999"), kSale, ReceiptCopyTarget::Sale),
              0);
    EXPECT_EQ(count("jxc_lsxssp"), 0);

    // A posted sale takes no lines.
    CopyReceiptToBill(kReceipt, kSale, ReceiptCopyTarget::Sale);
    SalesBill b;
    b.billNo = kSale;
    b.khSn = kCustomer;
    b.khName = seed::kCustomerName;
    b.ckSn = kWarehouse;
    b.ckName = seed::kWarehouseName;
    b.date = QStringLiteral("2024-03-15");
    b.userSn = kHandler;
    b.userName = seed::kSalesHandlerName;
    b.account = seed::kAccount;
    b.receivable = SalesReceivable(kSale);
    b.received = b.receivable;
    PostSale(b);
    const QMap<QString, QStringList> posted = dumpDatabase();
    EXPECT_THROW(CopyReceiptToBill(kReceipt, kSale, ReceiptCopyTarget::Sale), DbError);
    EXPECT_EQ(dumpDatabase(), posted);
    EXPECT_BOOKS_BALANCED();
}

// The receipt list and its search: bound text matched as plain characters against the
// supplier's name and short code, the number, the handler and the operator.
TEST_F(CgdImportLogicTest, ReceiptListAndSearch) {
    const auto numbers = [](const QString& text) {
        Params p;
        const QString sql = PurchaseReceiptListSql(text, &p);
        QStringList out;
        QSqlQuery& q = OpenSelect(sql, p);
        while (q.next()) out << ValueText(q.value(q.record().indexOf("j_sn")));
        q.finish();
        return out;
    };
    // A second, newer receipt whose handler row is gone is not listed.
    const QString other = QStringLiteral("CJ240312010001");
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name,j_yhje,j_th,"
        "j_qk) values (?,?,?,'2024-03-12',0,0,'999999','admin',0,0,0)",
        {other, kSupplier, kWarehouse});
    EXPECT_EQ(numbers(QString()), QStringList({kReceipt}));
    ExecSql("update jxc_jhd set u_sn=? where j_sn=?", {kHandler, other});
    EXPECT_EQ(numbers(QString()), QStringList({other, kReceipt}));

    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"  甲供货  ", {other, kReceipt}},
        {"jghs", {other, kReceipt}},
        {"240310", {kReceipt}},
        {"李四", {other, kReceipt}},
        {"admin", {other, kReceipt}},
        {"%", {}},
        {"' or 1=1 --", {}},
        {"没有", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numbers(QString::fromUtf8(c.text)), c.found);
    }
    // A long text is cut: what stays of it still has to match.
    EXPECT_EQ(numbers(QStringLiteral("240310") + QString(200, QLatin1Char('x'))), QStringList());
    Params p;
    PurchaseReceiptListSql(QString(200, QLatin1Char('x')), &p);
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].toString().size(), kReceiptSearchLength);
}

}  // namespace
