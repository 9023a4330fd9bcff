// The purchase bill print (report 1) over working, posted and pending lines, and the
// pending list print (report 2): variables, lines, sums and the rendered PDF.

#include "cgjh_print.h"

#include <QFile>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "capitals.h"
#include "cgjh_logic.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"

using namespace jxc;

namespace {

// Fixture for the print tests: every test starts from the same company details, three goods and
// one supplier, then adds its own bill lines or pending documents. The company details are globals
// that the report reads as comName, comTele and comAddress, so they outlive a single test unless
// they are reset.
class CgjhPrintTest : public test::AccountSetTest {
protected:
    // The base set-up comes first because the inserts below write into the account set it
    // prepares.
    void SetUp() override {
        AccountSetTest::SetUp();
        companyName = QStringLiteral("丰收农资公司");
        companyTele = QStringLiteral("0371-8888");
        companyAddress = QStringLiteral("郑州市农业路1号");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_jj,g_sj,"
            "g_pjjj,g_scjj,g_cgpl,g_xspl,g_tjsp,g_jy,gc_sn) values "
            "('G1','复合肥','FHF','袋','50kg','白',0,10,12,0,0,0,0,0,0,''),"
            "('G2','玉米种子','YMZZ','包','1kg','',0,5,8,0,0,0,0,0,0,''),"
            "('G3','除草剂','CCJ','瓶','500ml','',0,3,4,0,0,0,0,0,0,'')");
        // The key 100002 is the one bill() puts in partnerSn; contact, phone and address are
        // stored only here, so a report showing them must have looked the supplier up.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_lwje,"
            "ghs_default,ghs_pl,ghs_forbid,ghs_lwje2) values "
            "('100002','绿丰种业','LFZY','李四','0371-1','郑州','0',0,0,0,0)");
    }
    // Clears the globals so that the company details don't leak into later tests in the same
    // process.
    void TearDown() override {
        companyName.clear();
        companyTele.clear();
        companyAddress.clear();
        AccountSetTest::TearDown();
    }
    // Adds one goods line, with the amount computed as price * qty. Only the exact name jxc_jhsp
    // selects the posted-line table; any other name writes to jxc_shsp, whose columns are named
    // differently.
    void addLine(const QString& table, const QString& billNo, const QString& goods, double price,
                 double qty, const QString& op = QStringLiteral("录入员")) {
        if (table == QLatin1String("jxc_jhsp"))
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,?,?,?,?)",
                {billNo, goods, price, qty, price * qty, op});
        else
            ExecSql(
                "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
                "values (?,?,?,?,?,0,0,?)",
                {billNo, goods, price, qty, price * qty, op});
    }
    // Bill header shared by the tests. The name is padded with spaces on purpose to exercise
    // trimming, and due = 150 matches the first test's lines: 10 * 10 + 10 * 5.
    static PurchasePrintData bill(const QString& no) {
        PurchasePrintData d;
        d.billNo = no;
        d.partnerSn = QStringLiteral("100002");
        d.partnerName = QStringLiteral("  绿丰种业 ");
        d.ckName = QStringLiteral("主仓库");
        d.date = QStringLiteral("2024-05-06");
        d.note = QStringLiteral("春耕备货");
        d.userName = QStringLiteral("张三");
        d.due = 150;
        d.paid = 120.5;
        return d;
    }
};

TEST_F(CgjhPrintTest, BillReportCarriesTheBillsVariablesAndOnlyItsLines) {
    addLine("jxc_jhsp", "CJ240506010001", "G1", 10, 10);
    // Sits between the two wanted lines, so a missing bill filter would show up in the row count,
    // the goods names and the sums.
    addLine("jxc_jhsp", "CJ240506010002", "G3", 3, 7);  // another bill
    addLine("jxc_jhsp", "CJ240506010001", "G2", 10, 5, "王五");

    const Report r = PurchaseBillReport(bill("CJ240506010001"), ReceiptPrintLinesSql());
    EXPECT_EQ(r.title(), "采购进货单");
    EXPECT_EQ(r.variable("comName"), "丰收农资公司");
    EXPECT_EQ(r.variable("comTele"), "0371-8888");
    EXPECT_EQ(r.variable("comAddress"), "郑州市农业路1号");
    EXPECT_EQ(r.variable("billNo"), "CJ240506010001");
    EXPECT_EQ(r.variable("ghsName"), "绿丰种业");  // trimmed
    // Contact, phone and address are not set in the print data; they come from the supplier row
    // found through partnerSn.
    EXPECT_EQ(r.variable("ghsLxr"), "李四");
    EXPECT_EQ(r.variable("ghsTele"), "0371-1");
    EXPECT_EQ(r.variable("ghsAddress"), "郑州");
    EXPECT_EQ(r.variable("ckName"), "主仓库");
    EXPECT_EQ(r.variable("jhDate"), "2024-05-06");
    EXPECT_EQ(r.variable("Note"), "春耕备货");
    EXPECT_EQ(r.variable("uName"), "张三");
    EXPECT_EQ(r.variable("yf"), AmountToCapitals(150.0));
    EXPECT_EQ(r.variable("sf"), AmountToCapitals(120.5));
    // Joins the operators of this bill's lines: the first uses addLine's default, the second
    // passes its own.
    EXPECT_EQ(r.variable("aName"), "录入员、王五");

    // The lines went through Q_GoodsPrin, in line order.
    QSqlQueryModel* prin = F_DataModule->NamedQuery("Q_GoodsPrin");
    // Must stop the test on failure, since the next checks read records 0 and 1.
    ASSERT_EQ(prin->rowCount(), 2);
    EXPECT_EQ(prin->record(0).value("g_sn").toString(), "G1");
    EXPECT_EQ(prin->record(1).value("g_sn").toString(), "G2");

    const QString html = r.html();
    EXPECT_TRUE(html.contains("复合肥"));
    EXPECT_TRUE(html.contains("玉米种子"));
    EXPECT_FALSE(html.contains("除草剂")) << "a line of another bill was printed";
    EXPECT_LT(html.indexOf("复合肥"), html.indexOf("玉米种子"));
    EXPECT_TRUE(html.contains("50kg"));
    // The total of the quantities in the lines' own form.
    EXPECT_TRUE(html.contains(">15</td>")) << "sum of quantities";
    // Quantities 10 + 5 total 15 and keep no decimals, while the amounts 100 + 50 print with two.
    EXPECT_FALSE(html.contains(">15.00</td>"));
    EXPECT_TRUE(html.contains("150.00")) << "sum of amounts";
    EXPECT_TRUE(html.contains(AmountToCapitals(150.0)));
    EXPECT_TRUE(html.contains("购货单位"));
}

TEST_F(CgjhPrintTest, PendingLinesPrintUnderTheSameColumns) {
    addLine("jxc_shsp", "CJ240506010003", "G3", 2.5, 4);
    // Shares the bill number with the pending line, so only the choice of line SQL keeps it out of
    // the print.
    addLine("jxc_jhsp", "CJ240506010003", "G1", 10, 1);  // not a pending line
    PurchasePrintData d = bill("CJ240506010003");
    d.due = 10;
    d.paid = 0;
    const Report r = PurchaseBillReport(d, PendingPrintLinesSql());
    QSqlQueryModel* prin = F_DataModule->NamedQuery("Q_GoodsPrin");
    ASSERT_EQ(prin->rowCount(), 1);
    // 2.5 * 4 = 10. The value was stored in sh_zje and the number in gl_djh, yet both are read
    // under the posted lines' column names, which lets one report layout serve both tables.
    EXPECT_EQ(prin->record(0).value("jh_zje").toDouble(), 10.0);
    EXPECT_EQ(prin->record(0).value("j_sn").toString(), "CJ240506010003");
    const QString html = r.html();
    EXPECT_TRUE(html.contains("除草剂"));
    EXPECT_FALSE(html.contains("复合肥"));
    EXPECT_TRUE(html.contains("2.5"));
    EXPECT_EQ(r.variable("sf"), "") << "nothing paid prints no capitals";
}

TEST_F(CgjhPrintTest, UnknownSupplierAndMarkupInTextsPrintSafely) {
    addLine("jxc_jhsp", "CJ240506010004", "G1", 1, 1);
    PurchasePrintData d = bill("CJ240506010004");
    // No supplier row has this key, so the looked-up fields come out empty and the report is still
    // built.
    d.partnerSn = QStringLiteral("999999");
    d.note = QStringLiteral("<b>急</b> {{comName}}");
    const Report r = PurchaseBillReport(d, ReceiptPrintLinesSql());
    EXPECT_EQ(r.variable("ghsLxr"), "");
    EXPECT_EQ(r.variable("ghsAddress"), "");
    const QString html = r.html();
    EXPECT_TRUE(html.contains("&lt;b&gt;急&lt;/b&gt;"));
    // Were substituted values scanned again for placeholders, the company name would appear here
    // instead.
    EXPECT_TRUE(html.contains("{{comName}}")) << "a value is printed as it is, not expanded";
}

TEST_F(CgjhPrintTest, BillRendersToPdf) {
    addLine("jxc_jhsp", "CJ240506010005", "G1", 10, 3);
    const Report r = PurchaseBillReport(bill("CJ240506010005"), ReceiptPrintLinesSql());
    QTemporaryDir dir;
    const QString path = dir.filePath("bill.pdf");
    ASSERT_TRUE(r.printToPdf(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    // A file holding little more than the signature would pass the check above, so the size is
    // tested too.
    EXPECT_GT(f.size(), 1000);
}

TEST_F(CgjhPrintTest, PendingListPrintsTheListFromAQueryModel) {
    // The later document is inserted second, so the newest-first check below cannot pass on
    // insertion order alone.
    ExecSql(
        "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,sh_note,"
        "a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
        "('CJ240506010006','100002','100001','2024-05-06',100,40,0,'100001','','录入员','P-1',0,"
        "'cj',0,'现金'),"
        "('CJ240507010001','100002','100001','2024-05-07',50.25,0,0,'100001','','录入员','',0,"
        "'cj',0,'现金')");
    Params p;
    // Fills p with the values to bind, so the same p has to go along with the SQL when the query
    // is opened.
    const QString sql = PendingPurchaseSql(QString(), QString(), &p);
    QSqlQueryModel* model = F_DataModule->OpenNamedQuery("Q_Shdj", sql, p);
    const Report r = PendingListReport(model);
    const QString html = r.html();
    EXPECT_EQ(r.title(), "待审核采购单(订单)");
    EXPECT_TRUE(html.contains("CJ240506010006"));
    EXPECT_TRUE(html.contains("CJ240507010001"));
    EXPECT_LT(html.indexOf("CJ240507010001"), html.indexOf("CJ240506010006")) << "newest first";
    EXPECT_TRUE(html.contains("绿丰种业"));
    EXPECT_TRUE(html.contains("主仓库"));
    EXPECT_TRUE(html.contains("未审核"));
    EXPECT_TRUE(html.contains("P-1"));
    // 100 + 50.25 = 150.25 payable, and 40 + 0 = 40.00 paid.
    EXPECT_TRUE(html.contains("150.25")) << "sum of payables";
    EXPECT_TRUE(html.contains("40.00")) << "sum of paid";
    EXPECT_TRUE(html.contains(">2<")) << "record count";
}

TEST_F(CgjhPrintTest, PendingListReadsAGridModelByItsCaptions) {
    // A model without SQL field names: the columns are found by the grid's captions.
    QStandardItemModel model(1, 3);
    // Only three captions, with the amount ahead of the number, so reading columns by fixed
    // position would mix them up.
    model.setHorizontalHeaderLabels({"应付金额", "单据号", "供货商"});
    // The model takes ownership of the items. The amount is text here, and 77.5 must still print
    // as 77.50.
    model.setItem(0, 0, new QStandardItem("77.5"));
    model.setItem(0, 1, new QStandardItem("CJ240508010001"));
    model.setItem(0, 2, new QStandardItem("金土地"));
    const QString html = PendingListReport(&model).html();
    EXPECT_TRUE(html.contains("CJ240508010001"));
    EXPECT_TRUE(html.contains("金土地"));
    EXPECT_TRUE(html.contains("77.50"));
    // A null model is accepted and still yields a page.
    EXPECT_FALSE(PendingListReport(nullptr).html().isEmpty());
}

}  // namespace
