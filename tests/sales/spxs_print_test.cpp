// The sales bill print (report 1) over working and pending lines, and the pending list
// print (report 2): variables, lines with the discounted price, sums.

#include "spxs_print.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStandardItemModel>

#include "capitals.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"

using namespace jxc;

namespace {

// Fixture for the report builders, which are called directly without any window. It sets the
// company data, three goods and one customer that the expected variables are compared with.
class SpxsPrintTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The company data are globals that the report copies into its variables, so they must be
        // set before a report is built. TearDown empties them again for other tests.
        companyName = QStringLiteral("丰收农资公司");
        companyTele = QStringLiteral("0371-8888");
        companyAddress = QStringLiteral("郑州市农业路1号");
        ExecSql(
            "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_jj,g_sj,"
            "g_pjjj,g_scjj,g_cgpl,g_xspl,g_tjsp,g_jy,gc_sn) values "
            "('G1','复合肥','FHF','袋','50kg','白',0,10,12,0,0,0,0,0,0,''),"
            "('G2','玉米种子','YMZZ','包','1kg','',0,5,8,0,0,0,0,0,0,''),"
            "('G3','除草剂','CCJ','瓶','500ml','',0,3,4,0,0,0,0,0,0,'')");
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_lwje,"
            "kh_default,kh_pl,kh_forbid) values "
            "('100002','王庄合作社','WZHZS','王五','0371-5','新乡',0,0,0,0)");
    }
    void TearDown() override {
        companyName.clear();
        companyTele.clear();
        companyAddress.clear();
        AccountSetTest::TearDown();
    }
    // Writes a working line as the sales window holds it, with amount = price x factor x quantity:
    // 12 x 0.5 x 10 gives 60.
    static void addLine(const QString& no, const QString& goods, double price, double factor,
                        double qty, const QString& op = QStringLiteral("录入员")) {
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,?,?,?,?,?,?,?)",
            {no, goods, price, qty, price * factor * qty, factor, price * factor * qty, op});
    }
    // Header values as a caller would pass them. The customer's contact, telephone and address are
    // absent here, so the report has to look them up by partnerSn.
    static SalesPrintData bill(const QString& no) {
        SalesPrintData d;
        d.billNo = no;
        d.partnerSn = QStringLiteral("100002");
        // Padded with blanks on purpose; the khName variable is expected without them.
        d.partnerName = QStringLiteral(" 王庄合作社  ");
        d.ckName = QStringLiteral("主仓库");
        d.date = QStringLiteral("2024-05-06");
        d.note = QStringLiteral("送货上门");
        d.userName = QStringLiteral("李四");
        // Matches the lines of the first test, 60 + 74 = 134. The paid amount differs so that the
        // two amounts in capitals cannot be mixed up.
        d.due = 134;
        d.paid = 100.5;
        return d;
    }
};

TEST_F(SpxsPrintTest, BillReportCarriesCustomerVariablesAndDiscountedLines) {
    addLine("XS240506010001", "G1", 12, 0.5, 10);
    addLine("XS240506010002", "G3", 4, 1, 7);  // another bill
    // A second operator on the same bill, so that aName has two names to join. The amount is 8 x
    // 9.25 = 74.
    addLine("XS240506010001", "G2", 8, 1, 9.25, "王五");

    const Report r = SalesBillReport(bill("XS240506010001"), SalesPrintLinesSql());
    EXPECT_EQ(r.title(), "商品销售单");
    EXPECT_EQ(r.variable("comName"), "丰收农资公司");
    EXPECT_EQ(r.variable("comTele"), "0371-8888");
    EXPECT_EQ(r.variable("comAddress"), "郑州市农业路1号");
    EXPECT_EQ(r.variable("khName"), "王庄合作社");
    EXPECT_EQ(r.variable("khLxr"), "王五");
    EXPECT_EQ(r.variable("khTele"), "0371-5");
    EXPECT_EQ(r.variable("khAddress"), "新乡");
    EXPECT_EQ(r.variable("ckName"), "主仓库");
    EXPECT_EQ(r.variable("jhDate"), "2024-05-06");
    EXPECT_EQ(r.variable("Note"), "送货上门");
    EXPECT_EQ(r.variable("uName"), "李四");
    EXPECT_EQ(r.variable("yf"), AmountToCapitals(134.0));
    EXPECT_EQ(r.variable("sf"), AmountToCapitals(100.5));
    // The operators come from the lines and not from the header, whose userName is 李四.
    EXPECT_EQ(r.variable("aName"), "录入员、王五");

    // Building the report also fills this named query, so its rows can be checked without taking
    // the HTML apart.
    QSqlQueryModel* prin = F_DataModule->NamedQuery("Q_GoodsPrin");
    ASSERT_EQ(prin->rowCount(), 2);
    EXPECT_EQ(prin->record(0).value("g_sn").toString(), "G1");
    EXPECT_DOUBLE_EQ(prin->record(0).value("sj").toDouble(), 6.0) << "price after discount";
    EXPECT_EQ(prin->record(1).value("g_sn").toString(), "G2");

    const QString html = r.html();
    EXPECT_TRUE(html.contains("复合肥"));
    EXPECT_TRUE(html.contains("玉米种子"));
    EXPECT_FALSE(html.contains("除草剂")) << "a line of another bill was printed";
    // The lines must print in the order they were entered.
    EXPECT_LT(html.indexOf("复合肥"), html.indexOf("玉米种子"));
    EXPECT_TRUE(html.contains("折后价"));
    // 10 + 9.25; the line with 7 pieces of the other bill must not be counted.
    EXPECT_TRUE(html.contains("19.25")) << "sum of quantities";
    EXPECT_TRUE(html.contains("134.00")) << "sum of amounts";
    EXPECT_TRUE(html.contains("新乡"));
}

TEST_F(SpxsPrintTest, PendingLinesPrintUnderTheSameColumns) {
    // 4 x 0.8 x 3 = 9.6. The sh_ columns must come out under the ls_ names, so that one report
    // layout serves both kinds of line.
    ExecSql(
        "insert into jxc_shsp (gl_djh,g_sn,sh_dj,sh_sl,sh_zje,sh_dzl,sh_zhje,a_name) "
        "values ('XS240506010003','G3',4,3,9.6,0.8,9.6,'录入员')");
    // Shares the bill number with the pending line, so only reading from the right table keeps it
    // out.
    addLine("XS240506010003", "G1", 12, 1, 1);  // a working line, not a pending one
    SalesPrintData d = bill("XS240506010003");
    const Report r = SalesBillReport(d, PendingSalesPrintLinesSql());
    QSqlQueryModel* prin = F_DataModule->NamedQuery("Q_GoodsPrin");
    ASSERT_EQ(prin->rowCount(), 1);
    EXPECT_EQ(prin->record(0).value("g_sn").toString(), "G3");
    EXPECT_DOUBLE_EQ(prin->record(0).value("ls_dj").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(prin->record(0).value("ls_dzl").toDouble(), 0.8);
    // 4 x 0.8 is not exact in binary floating point, hence the tolerance.
    EXPECT_NEAR(prin->record(0).value("sj").toDouble(), 3.2, 1e-9);
    EXPECT_DOUBLE_EQ(prin->record(0).value("ls_zje").toDouble(), 9.6);
    const QString html = r.html();
    EXPECT_TRUE(html.contains("除草剂"));
    EXPECT_FALSE(html.contains("复合肥"));
    EXPECT_TRUE(html.contains("9.60"));
}

TEST_F(SpxsPrintTest, PendingListPrintsColumnsFoundByFieldOrCaption) {
    // A model with the grid's captions only.
    QStandardItemModel model(2, 4);
    // A plain item model has no field names, so the report can find its columns by these captions
    // only.
    model.setHorizontalHeaderLabels({"单据号", "客户名称", "应收金额", "状态"});
    const QStringList row0 = {"XS240506010001", "王庄合作社", "120.5", "未审核"};
    const QStringList row1 = {"XS240506010002", "普通客户", "30", "未审核"};
    for (int c = 0; c < 4; ++c) {
        model.setData(model.index(0, c), row0[c]);
        model.setData(model.index(1, c), row1[c]);
    }
    const Report r = PendingSalesListReport(&model);
    EXPECT_EQ(r.title(), "销售审核单据清单");
    const QString html = r.html();
    EXPECT_TRUE(html.contains("XS240506010002"));
    EXPECT_TRUE(html.contains("王庄合作社"));
    EXPECT_TRUE(html.contains("120.50"));
    // 120.5 + 30. The model holds the amounts as text, so they have to be converted before they
    // are added.
    EXPECT_TRUE(html.contains("150.50")) << "sum of receivables";
    // Without a model the report still renders, empty.
    EXPECT_FALSE(PendingSalesListReport(nullptr).html().contains("XS2405"));
}

}  // namespace
