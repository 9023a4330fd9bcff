// The sales line import: the check of each sheet row, the reading of a workbook into
// check rows, the import into the sale's working lines and the dialog around them,
// with the sales window played by a fake host.

#include "spxs_import.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>

#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "excelconn.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "import_templates.h"
#include "modal.h"
#include "posting.h"
#include "prompts.h"
#include "spxs_host.h"
#include "spxs_import_logic.h"
#include "spxs_kh.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::clickEnabled;

namespace {

// The import runs in two steps over the scratch table jxc_tempspxf. ReadSalesImport() replaces its
// content with one checked row for each sheet row and returns the counters and the range of ids.
// ImportSalesLines() takes that result, copies the rows with status 0 to the sale in jxc_lsxssp
// and empties the scratch table, so another import needs another read. The tests write real
// workbooks for this, first calling the two functions directly and then going through the dialog,
// which puts its panels and buttons around the same steps.
const QString kBillNo = QStringLiteral("XS2509010010001");

// Supplies the number of the open sale, which the dialog uses as the target of its import, and
// counts how often the sales window is told about new lines.
struct ImportSalesHost : SalesBillHost {
    int changed = 0;
    QString billNo() const override { return kBillNo; }
    QString warehouseKey() const override { return QStringLiteral("100001"); }
    void linesChanged() override { ++changed; }
    void focusHandler() override {}
};

// A sheet row by position: code, name, unit, model, colour, price, factor,
// quantity. A null value leaves the cell empty.
using SheetRow = QVariantList;
// The import finds its cells by position, so the three columns it does not check are filled with
// null values. They keep the price at index 5, the factor at 6 and the quantity at 7.
SheetRow Row(const QVariant& code, const QVariant& name, const QVariant& price,
             const QVariant& factor, const QVariant& qty) {
    return {code, name, QVariant(), QVariant(), QVariant(), price, factor, qty};
}

class SpxsImportTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // This name is expected in the operator column of both the scratch rows and the imported
        // lines.
        curAdminName = QStringLiteral("张三");
        addGoods("A1", "尿素", "袋", "50kg");
        addGoods("A2", "复合肥", "包", "40kg");
        SetSalesHost(&host);
    }
    void TearDown() override {
        SetSalesHost(nullptr);
        // The connection to a workbook is closed while the account set still exists, in case a
        // test ended with one open.
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    static void addGoods(const char* sn, const char* name, const char* unit, const char* gg) {
        // Unit and model are set here, but the workbook rows leave those cells empty. The tests
        // thus show that neither is required for a row to be correct.
        ExecSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,dw_name,gg_name,g_tjsp,g_jy) "
                               "values (?,?,?,?,0,0)"),
                {QString::fromUtf8(sn), QString::fromUtf8(name), QString::fromUtf8(unit),
                 QString::fromUtf8(gg)});
    }

    // A workbook with one sheet named like the file, the template's header and rows.
    QString workbook(const QString& fileName, const QList<SheetRow>& rows) {
        XlsWriter w;
        // The reader looks for a sheet with the file's own name, so "sales0901.xls" needs the
        // sheet "sales0901". Cutting four characters assumes an extension such as ".xls".
        w.addSheet(fileName.left(fileName.size() - 4));
        w.setRow(0, {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "打折率", "数量"});
        // Row 0 holds the header, so the data starts at row 1.
        for (int i = 0; i < rows.size(); ++i) w.setRow(i + 1, rows.at(i));
        const QString path = QDir(programDir()).filePath(fileName);
        QString error;
        EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
        return path;
    }

    // The sale's working lines as "code|price|factor|qty|amount|discounted|operator".
    static QStringList lines(const QString& billNo = kBillNo) {
        // Sorted by id, the lines come in the order they were added, and lines that were on the
        // sale before the import stand first.
        QSqlQuery& q = OpenSelect(
            "select g_sn,ls_dj,ls_dzl,ls_sl,ls_zje,ls_zhje,a_name from jxc_lsxssp "
            "where gl_djh=? order by id",
            {billNo});
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(),
                               MoneyText(q.value(1).toDouble()),
                               MoneyText(q.value(2).toDouble()),
                               MoneyText(q.value(3).toDouble()),
                               MoneyText(q.value(4).toDouble()),
                               MoneyText(q.value(5).toDouble()),
                               q.value(6).toString()}
                       .join(QLatin1Char('|'));
        q.finish();
        return out;
    }

    ImportSalesHost host;
};

// --- the check of one row -------------------------------------------------------------

struct RowCase {
    // Input and expected result of one check. "found" tells whether the code belongs to a goods
    // item, whose name the test fixes as 尿素. Status 0 means the row can go in, 1 that its name
    // differs from the goods item, 2 that it is refused; rows with 1 or 2 are both left out of the
    // import.
    const char* label;
    const char* sheetName;
    bool found;
    const char* price;
    const char* factor;
    const char* qty;
    int status;
    const char* note;
};

// GoogleTest finds this function through the namespace of RowCase and prints the label for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.label;
}

class SpxsImportRowCheck : public ::testing::TestWithParam<RowCase> {};

// The check works on plain texts and needs no database, so this suite does without the account
// set.
TEST_P(SpxsImportRowCheck, LastApplicableCheckSetsStatusAndMessage) {
    const RowCase& c = GetParam();
    const LineRowCheck r = CheckSalesImportRow(
        QString::fromUtf8(c.sheetName), c.found, QStringLiteral("尿素"), QString::fromUtf8(c.price),
        QString::fromUtf8(c.factor), QString::fromUtf8(c.qty));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.note, QString::fromUtf8(c.note));
}

// The labels become part of the test names, so they must be unique and consist of letters, digits
// and underscores. The combined cases at the end fix the order of the checks: a row with a
// differing name and quantity 0 ends with status 2, since the refusal overrides the milder 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpxsImportRowCheck,
    ::testing::Values(
        RowCase{"Correct", "尿素", true, "12.5", "1", "4", 0, "可顺利导入"},
        RowCase{"Discounted", "尿素", true, "12.5", "0.8", "4", 0, "可顺利导入"},
        RowCase{"NameDiffers", "尿素大包", true, "12.5", "1", "4", 1, "商品名称和编号不一致"},
        // A code no goods item has is refused as such, whatever the name cell holds.
        RowCase{"UnknownCodeWithName", "尿素", false, "12.5", "1", "4", 2, "商品不存在"},
        RowCase{"UnknownCodeWithoutName", "", false, "12.5", "1", "4", 2, "商品不存在"},
        RowCase{"QtyEmpty", "尿素", true, "12.5", "1", "", 2, "数量不能为空"},
        RowCase{"QtyZero", "尿素", true, "12.5", "1", "0", 2, "数量不能为零或负数"},
        RowCase{"QtyNegative", "尿素", true, "12.5", "1", "-2", 2, "数量不能为零或负数"},
        RowCase{"QtyNotNumber", "尿素", true, "12.5", "1", "四袋", 2, "数量必须为数字"},
        RowCase{"PriceEmpty", "尿素", true, "", "1", "4", 2, "单价不能为空"},
        RowCase{"PriceZero", "尿素", true, "0", "1", "4", 2, "单价不能为零或负数"},
        RowCase{"PriceNotNumber", "尿素", true, "十二", "1", "4", 2, "单价必须为数字"},
        RowCase{"FactorEmpty", "尿素", true, "12.5", "", "4", 2, "打折率不能为空"},
        RowCase{"FactorZero", "尿素", true, "12.5", "0", "4", 2, "打折率不能为零或负数"},
        RowCase{"FactorNotNumber", "尿素", true, "12.5", "八折", "4", 2, "打折率必须为数字"},
        // The price is checked after the quantity, the factor last: the later wins.
        RowCase{"QtyAndPriceEmpty", "尿素", true, "", "1", "", 2, "单价不能为空"},
        RowCase{"PriceAndFactorEmpty", "尿素", true, "", "", "4", 2, "打折率不能为空"},
        RowCase{"NameDiffersAndQtyZero", "尿素大包", true, "12.5", "1", "0", 2,
                "数量不能为零或负数"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- reading and importing -----------------------------------------------------------

TEST_F(SpxsImportTest, EverySheetRowGetsItsCheckRowAndOnlyCorrectRowsGoIn) {
    // A line of another picker left in the shared scratch list goes.
    ExecSql(
        "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
        "values ('A2',1,1,1,1,'李四')");
    // A line already on the sale stays.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values (?,'A2',5,1,5,1,5,'张三')",
        {kBillNo});
    // Of these eight rows the first, the second and the last are correct. The last has blanks
    // around every value, which must be cut off before the code, the name and the numbers are
    // compared. The others each show one reason for being left out.
    const QString path = workbook("sales0901.xls", {
                                                       Row("A1", "尿素", 12.5, 1, 4),
                                                       Row("A2", "复合肥", 30, 0.8, 2),
                                                       Row("A2", "复合肥(大包)", 30, 1, 1),
                                                       Row("Z9", "不存在", 5, 1, 1),
                                                       Row("A1", "尿素", 12.5, 1, "abc"),
                                                       Row("A1", "尿素", 0, 1, 1),
                                                       Row("A1", "尿素", 10, QVariant(), 1),
                                                       Row(" A1 ", " 尿素 ", " 8 ", " 1 ", " 3 "),
                                                   });

    const LineImportRead read = ReadSalesImport(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.counters.total, 8);
    // The row whose name differs is left out and counts as failed.
    EXPECT_EQ(read.counters.failed, 5);
    EXPECT_EQ(read.counters.imported(), 3);

    // Rejected rows are kept as well, so that the operator can see them with their reason. A value
    // that is no number is stored as null, shown here as "-", and makes the amount null too; a
    // price of 0 is a number and gives the amount 0. For the second row the amount is 30 x 0.8 x 2
    // = 48.
    QSqlQuery& s = OpenSelect(
        "select g_sn,ts_dj,ts_dzl,ts_sl,ts_zje,ghs_sn,ts_note,a_name from jxc_tempspxf "
        "order by id");
    QStringList rows;
    while (s.next())
        rows << QStringList{s.value(0).toString(),
                            s.value(1).isNull() ? "-" : MoneyText(s.value(1).toDouble()),
                            s.value(2).isNull() ? "-" : MoneyText(s.value(2).toDouble()),
                            s.value(3).isNull() ? "-" : MoneyText(s.value(3).toDouble()),
                            s.value(4).isNull() ? "-" : MoneyText(s.value(4).toDouble()),
                            s.value(5).toString(),
                            s.value(6).toString(),
                            s.value(7).toString()}
                    .join(QLatin1Char('|'));
    s.finish();
    EXPECT_EQ(rows, (QStringList{
                        "A1|12.5|1|4|50|0|可顺利导入|张三",
                        "A2|30|0.8|2|48|0|可顺利导入|张三",
                        "A2|30|1|1|30|1|商品名称和编号不一致|张三",
                        "Z9|5|1|1|5|2|商品不存在|张三",
                        "A1|12.5|1|-|-|2|数量必须为数字|张三",
                        "A1|0|1|1|0|2|单价不能为零或负数|张三",
                        "A1|10|-|1|-|2|打折率不能为空|张三",
                        "A1|8|1|3|24|0|可顺利导入|张三",
                    }));

    // The check grid numbers the rows as the sheet does and shows the goods' columns.
    QSqlQuery& g = OpenSelect(LineImportGridSql(SalesLineImport()), {read.firstId, read.lastId});
    QStringList seen;
    while (g.next())
        seen << QStringList{g.value("rowno").toString(), g.value("zt").toString(),
                            g.value("st").toString(), g.value("g_name").toString()}
                    .join(QLatin1Char('|'));
    g.finish();
    EXPECT_EQ(seen, (QStringList{"1|√|0|尿素", "2|√|0|复合肥", "3|△|1|复合肥", "4|×|2|",
                                 "5|×|2|尿素", "6|×|2|尿素", "7|×|2|尿素", "8|√|0|尿素"}));

    EXPECT_EQ(ImportSalesLines(kBillNo, read), 3);
    // The discounted row goes in with its factor and the amount after the discount.
    EXPECT_EQ(lines(), (QStringList{"A2|5|1|1|5|5|张三", "A1|12.5|1|4|50|50|张三",
                                    "A2|30|0.8|2|48|48|张三", "A1|8|1|3|24|24|张三"}));
    // The rejected rows are removed along with the imported ones.
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh<>?", {kBillNo}), 0);

    // Importing the same file again adds its lines again.
    const LineImportRead again = ReadSalesImport(path);
    EXPECT_EQ(ImportSalesLines(kBillNo, again), 3);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {kBillNo}), 7);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsImportTest, TheDiscountItemAndUnreadableWorkbooksAreRefused) {
    // The row has valid numbers and a name, so only its code can be the reason for the refusal,
    // and the note is the one for an unknown code.
    const LineImportRead discount =
        ReadSalesImport(workbook("discount.xls", {Row("00000000", "优惠商品", 10, 1, 1)}));
    ASSERT_TRUE(discount.ok);
    EXPECT_EQ(discount.counters.failed, 1);
    EXPECT_EQ(GetFirstValue("select ts_note from jxc_tempspxf"), "商品不存在");

    // A workbook whose sheet is not named like the file: nothing is left behind.
    XlsWriter w;
    w.addSheet("Sheet1");
    w.setRow(0, {"商品编号"});
    w.setRow(1, Row("A1", "尿素", 1, 1, 1));
    const QString other = QDir(programDir()).filePath("sales.xls");
    ASSERT_TRUE(w.save(other));
    const LineImportRead read = ReadSalesImport(other);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.counters.total, 0);
    // The read above left its rejected row in the scratch table. That this row is gone too shows
    // that a failing read clears the table as well.
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_TRUE(F_DataModule->XLSConnPath().isEmpty());
}

TEST_F(SpxsImportTest, ImportingRunsInOneTransactionAndNeedsABill) {
    const QString path =
        workbook("s.xls", {Row("A1", "尿素", 2, 1, 1), Row("A2", "复合肥", 3, 1, 1)});
    const LineImportRead read = ReadSalesImport(path);
    ASSERT_TRUE(read.ok);
    // The scratch list cannot be emptied after the lines went in: no line stays.
    ExecSql(
        "create trigger t_block_clear before delete on jxc_tempspxf "
        "begin select raise(abort,'blocked'); end");
    EXPECT_THROW(ImportSalesLines(kBillNo, read), DbError);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(count("jxc_tempspxf"), 2);
    // Without the trigger, the next exception can only come from the empty bill number.
    ExecSql("drop trigger t_block_clear");

    EXPECT_THROW(ImportSalesLines(QString(), read), DbError);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsImportTest, TheTemplateCarriesTheColumnsAtThePositionsTheImportReads) {
    QString error;
    ASSERT_TRUE(WriteImportTemplates(programDir(), &error)) << error.toStdString();
    const QString path = SalesImportTemplatePath();
    EXPECT_EQ(QFileInfo(path).fileName(), "商品销售单模板.xls");
    XlsReader reader(path);
    // The sheet is named like the file, which is what the reader asks for, so a filled-in template
    // can be imported as long as the two names stay equal.
    EXPECT_EQ(reader.sheetNames(), QStringList{"商品销售单模板"});
    const QStringList columns = reader.readSheet("商品销售单模板").columns;
    // A hard stop, because the at() calls below need these positions to exist.
    ASSERT_EQ(columns.size(), 8);
    EXPECT_EQ(columns.at(kSalesImportColCode), "商品编号");
    EXPECT_EQ(columns.at(kSalesImportColName), "商品名称");
    EXPECT_EQ(columns.at(kSalesImportColPrice), "单价");
    EXPECT_EQ(columns.at(kSalesImportColFactor), "打折率");
    EXPECT_EQ(columns.at(kSalesImportColQty), "数量");

    // The template is read like any other workbook. With nothing but its header it is a valid file
    // with 0 rows, not an error.
    const LineImportRead read = ReadSalesImport(path);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.counters.total, 0);
}

// --- the dialog ------------------------------------------------------------------------

TEST_F(SpxsImportTest, DialogChecksTheRowsAndImportsTheCorrectOnesIntoTheSale) {
    const QString path =
        workbook("sales0901.xls", {Row("A1", "尿素", 12.5, 0.9, 4),
                                   Row("A2", "复合肥(大包)", 30, 1, 2), Row("Z9", "", 5, 1, 1)});
    // A local dialog, destroyed at the end of the test, so the global pointer and its clean-up are
    // not involved.
    TF_Spxs_Import w;
    EXPECT_EQ(w.windowTitle(), "销售单数据导入");
    w.runActivate();
    EXPECT_EQ(w.currentPanel(), TF_Spxs_Import::PanelPrepare);
    EXPECT_NE(child<QLabel>(&w, "linkTemplate"), nullptr);
    // The button stays disabled until a workbook has been read; below, the same button is clicked
    // as an enabled one.
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext")->isEnabled());

    // Takes the path directly, so no file dialog is opened.
    w.openWorkbook(path);
    EXPECT_EQ(w.counters().total, 3);
    EXPECT_EQ(w.counters().failed, 2);
    clickEnabled(&w, "btnNext");
    ASSERT_EQ(w.currentPanel(), TF_Spxs_Import::PanelCheck);
    auto* grid = child<DataGrid>(&w, "cxGrid1");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_GE(grid->columnOf("ts_dzl"), 0);
    EXPECT_DOUBLE_EQ(grid->value(0, "ts_dzl").toDouble(), 0.9);
    EXPECT_EQ(grid->value(1, "ts_note").toString(), "商品名称和编号不一致");
    // Rows left out of the import are drawn red, also the one whose name differs.
    const DataGridModel* m = grid->gridModel();
    const int note = grid->columnOf("ts_note");
    // An invalid value means that the model sets no colour and the default is used. The test asks
    // only whether a colour is set, not which one.
    EXPECT_FALSE(m->data(m->index(0, note), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m->data(m->index(1, note), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m->data(m->index(2, note), Qt::ForegroundRole).isValid());

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(&w, "btnImport");
    EXPECT_EQ(prompts.texts(),
              QStringList{"导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入1条\r\n\r\n失败2条"});
    EXPECT_EQ(host.changed, 1);
    // 12.5 x 0.9 x 4 = 45. The other two rows are counted as failed in the message and leave no
    // line.
    EXPECT_EQ(lines(), QStringList{"A1|12.5|0.9|4|45|45|张三"});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The counters are reset after the import, so the finished file is no longer pending in the
    // dialog.
    EXPECT_EQ(w.counters().total, 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(SpxsImportTest, DialogRefusesAnEmptySheetAndWorksWithoutAnOpenSale) {
    TF_Spxs_Import w;
    w.runActivate();
    // One object records both halves of the test. Its list of texts keeps growing, which is why
    // the second half expects two entries.
    test::ScriptedPrompts prompts;
    w.openWorkbook(workbook("empty.xls", {}));
    // An empty sheet still lets the operator reach the check panel; it is the import button that
    // refuses.
    clickEnabled(&w, "btnNext");
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(&w, "btnImport");
    EXPECT_EQ(prompts.texts(), QStringList{"模板中没有数据，不能进行导入操作！"});
    EXPECT_EQ(host.changed, 0);

    // Without the sales window no line is written and the error is shown.
    SetSalesHost(nullptr);
    w.runActivate();
    w.openWorkbook(workbook("one.xls", {Row("A1", "尿素", 2, 1, 1)}));
    clickEnabled(&w, "btnNext");
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(&w, "btnImport");
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(count("jxc_lsxssp"), 0);
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_EQ(w.currentPanel(), TF_Spxs_Import::PanelCheck);
}

TEST_F(SpxsImportTest, TheDoorsOpenTheImportAndTheCardOnceCreated) {
    // Both doors are emptied first, so that the checks after the registration cannot be met by an
    // earlier one.
    SalesDoors::lineImport = nullptr;
    SalesDoors::customerCard = nullptr;
    RegisterSpxsImportAndCard();
    ASSERT_TRUE(SalesDoors::lineImport);
    ASSERT_TRUE(SalesDoors::customerCard);

    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        // The class name comes from the Qt meta object and includes the namespace, so it tells the
        // two dialogs apart without a cast.
        shown << QString::fromLatin1(d->metaObject()->className());
        return int(QDialog::Rejected);
    });
    SalesDoors::customerCard();
    SalesDoors::lineImport();
    SalesDoors::customerCard();
    // The handler refers to the local list and is removed before that list goes out of scope.
    SetModalHandler(nullptr);
    EXPECT_EQ(shown, (QStringList{"jxc::TF_Spxs_Kh", "jxc::TF_Spxs_Import", "jxc::TF_Spxs_Kh"}));
    ASSERT_NE(F_Spxs_Kh, nullptr);
    ASSERT_NE(F_Spxs_Import, nullptr);
    // The doors created these dialogs as globals, and the fixture's TearDown does not know them.
    // The test deletes them itself, resets the pointers and empties the doors, so that later tests
    // start without them.
    delete F_Spxs_Kh;
    F_Spxs_Kh = nullptr;
    delete F_Spxs_Import;
    F_Spxs_Import = nullptr;
    SalesDoors::lineImport = nullptr;
    SalesDoors::customerCard = nullptr;
}

}  // namespace
