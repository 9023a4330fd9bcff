// The purchase line import: the check of each sheet row, the reading of a workbook
// into check rows, the import into the open receipt and the dialog around them, with
// the purchase window played by a fake host.

#include "cgjh_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>

#include "books.h"
#include "cgjh_host.h"
#include "cgjh_import_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "import_logic.h"
#include "import_templates.h"
#include "prompts.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::clickEnabled;

namespace {

// The same number is given by the fake host and used in the direct calls and the row counts, so
// lines written under another bill would be noticed.
const QString kBillNo = QStringLiteral("CJ2509010010001");

// Stands in for the purchase window. It names the open bill and its warehouse, and counts how
// often it is told that the lines changed, which lets a test tell one notice for a whole import
// from one notice per line.
struct ImportBillHost : PurchaseBillHost {
    int changed = 0;
    QString billNo() const override { return kBillNo; }
    QString warehouseKey() const override { return QStringLiteral("100001"); }
    void linesChanged() override { ++changed; }
    void focusHandler() override {}
};

// A sheet row by position: code, name, unit, model, colour, price, quantity.
// A null value leaves the cell empty; numbers are written as number cells.
using SheetRow = QVariantList;

class CgjhImportTest : public test::AccountSetTest {
protected:
    // The host is registered by pointer to a member of the fixture, so TearDown has to take it
    // back before the fixture is destroyed. Two goods are enough to cover matching names,
    // differing names and unknown codes.
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("张三");
        addGoods("A1", "尿素", "袋", "50kg");
        addGoods("A2", "复合肥", "包", "40kg");
        SetPurchaseHost(&host);
    }
    void TearDown() override {
        SetPurchaseHost(nullptr);
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    static void addGoods(const char* sn, const char* name, const char* unit, const char* gg) {
        ExecSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,dw_name,gg_name,g_tjsp,g_jy) "
                               "values (?,?,?,?,0,0)"),
                {QString::fromUtf8(sn), QString::fromUtf8(name), QString::fromUtf8(unit),
                 QString::fromUtf8(gg)});
    }

    // A workbook with one sheet named like the file, the template's header and rows.
    QString workbook(const QString& fileName, const QList<SheetRow>& rows,
                     const QString& sheet = QString()) {
        XlsWriter w;
        // By default the sheet takes the file name without its last four characters, the ".xls":
        // purchases0901.xls gets the sheet purchases0901. Passing another sheet name produces a
        // workbook that the import refuses.
        w.addSheet(sheet.isEmpty() ? fileName.left(fileName.size() - 4) : sheet);
        w.setRow(0, {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"});
        // Row 0 holds the header, so the first data row of the list lands in sheet row 1.
        for (int i = 0; i < rows.size(); ++i) w.setRow(i + 1, rows.at(i));
        const QString path = QDir(programDir()).filePath(fileName);
        QString error;
        EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
        return path;
    }

    // Price, quantity and amount stay variants, because a NULL for an empty or unreadable cell
    // must remain distinguishable from a real 0.
    struct CheckRow {
        QString sn;
        QVariant price, qty, amount;
        int status;
        QString note;
        QString operatorName;
    };
    // Returns the whole scratch list in order of id, which is the order of the sheet rows, so a
    // test can compare by index.
    static QList<CheckRow> checkRows() {
        QList<CheckRow> rows;
        QSqlQuery& q = OpenSelect(QStringLiteral(
            "select g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name from jxc_tempspxf order by id"));
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1), q.value(2), q.value(3),
                         q.value(4).toInt(), q.value(5).toString(), q.value(6).toString()});
        q.finish();
        return rows;
    }

    ImportBillHost host;
};

// --- the check of one row -------------------------------------------------------------

struct RowCase {
    // The price and quantity are the raw cell texts, and found tells whether the code is known.
    // Status 0 means the row can go in, 1 that it goes in with a warning, and 2 that it is
    // refused.
    const char* label;
    const char* sheetName;
    bool found;
    const char* price;
    const char* qty;
    int status;
    const char* note;
};

// Makes the test framework print the label of a case instead of the bytes of the structure.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.label;
}

class CgjhImportRowCheck : public ::testing::TestWithParam<RowCase> {};

// The name on record is 尿素 in all the cases, so the sheet name alone decides whether the names
// agree.
TEST_P(CgjhImportRowCheck, LastApplicableCheckSetsStatusAndMessage) {
    const RowCase& c = GetParam();
    const PurchaseRowCheck r =
        CheckPurchaseImportRow(QString::fromUtf8(c.sheetName), c.found, QStringLiteral("尿素"),
                               QString::fromUtf8(c.price), QString::fromUtf8(c.qty));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.note, QString::fromUtf8(c.note));
}

// Later checks overwrite earlier ones: goods first, then price, then quantity. With price and
// quantity both empty the quantity message remains, and a differing name with quantity 0 ends at
// status 2 instead of 1. The labels become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Rows, CgjhImportRowCheck,
    ::testing::Values(
        RowCase{"Correct", "尿素", true, "12.5", "4", 0, "可顺利导入"},
        RowCase{"FreeGoodsAtPriceZero", "尿素", true, "0", "4", 0, "可顺利导入"},
        RowCase{"NameDiffers", "尿素大包", true, "12.5", "4", 1, "商品名称和编号不一致"},
        RowCase{"NameEmpty", "", true, "12.5", "4", 1, "商品名称和编号不一致"},
        RowCase{"UnknownCode", "尿素", false, "12.5", "4", 2, "商品不存在"},
        // The quantity checks come after the goods check: their message wins.
        RowCase{"UnknownCodeEmptyQty", "尿素", false, "12.5", "", 2, "数量不能为空"},
        RowCase{"QtyZero", "尿素", true, "12.5", "0", 2, "数量不能为零或负数"},
        RowCase{"QtyNegative", "尿素", true, "12.5", "-3", 2, "数量不能为零或负数"},
        // Below the 4 decimals a quantity is stored with, it would be 0.
        RowCase{"QtyRoundsToZero", "尿素", true, "12.5", "0.00001", 2, "数量不能为零或负数"},
        RowCase{"NameDiffersAndQtyZero", "尿素大包", true, "12.5", "0", 2, "数量不能为零或负数"},
        RowCase{"QtyNotNumber", "尿素", true, "12.5", "四袋", 2, "数量必须为数字"},
        RowCase{"PriceEmpty", "尿素", true, "", "4", 2, "单价不能为空"},
        RowCase{"PriceNotNumber", "尿素", true, "十二", "4", 2, "单价必须为数字"},
        RowCase{"PriceEmptyQtyEmpty", "尿素", true, "", "", 2, "数量不能为空"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- reading and importing -----------------------------------------------------------

TEST_F(CgjhImportTest, EverySheetRowGetsItsCheckRowAndBadCellsDoNotStopTheReading) {
    // A line of another picker left in the shared scratch list goes.
    ExecSql(
        "insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
        "values ('A2',1,1,1,1,'李四')");
    // Nine rows, one situation each: the first and the last are correct, the second has a
    // differing name, and the third to eighth each have a fault that refuses them. The last row
    // has blanks around its code, name and price.
    const QString path =
        workbook("purchases0901.xls",
                 {
                     {"A1", "尿素", "袋", "50kg", QVariant(), 12.5, 4},
                     {"A2", "复合肥(大包)", QVariant(), QVariant(), QVariant(), 30, 2},
                     {"Z9", "不存在", QVariant(), QVariant(), QVariant(), 5, QVariant()},
                     {"A1", "尿素", QVariant(), QVariant(), QVariant(), 12.5, "四袋"},
                     {"A1", "尿素", QVariant(), QVariant(), QVariant(), 12.5, 0},
                     {"A1", "尿素", QVariant(), QVariant(), QVariant(), 12.5, -3},
                     {"A1", "尿素", QVariant(), QVariant(), QVariant(), QVariant(), 3},
                     {"A2", "复合肥", QVariant(), QVariant(), QVariant(), "abc", 1},
                     {" A2 ", " 复合肥 ", QVariant(), QVariant(), QVariant(), " 8 ", 1},
                 });

    const PurchaseImportRead read = ReadPurchaseImport(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.counters.total, 9);
    // A differing name is a warning and does not count as failed. Six of the nine rows have status
    // 2, which leaves 9 - 6 = 3 to import.
    EXPECT_EQ(read.counters.failed, 6);
    EXPECT_EQ(read.counters.imported(), 3);
    // The ids run without a gap, so nine rows span a difference of 8. This range is what later
    // selects the rows for the grid.
    EXPECT_EQ(read.lastId - read.firstId, 8);

    const QList<CheckRow> rows = checkRows();
    ASSERT_EQ(rows.size(), 9);
    // The third row has an unknown code and no quantity, and shows the quantity message because
    // that check runs later.
    const QStringList notes{"可顺利导入",     "商品名称和编号不一致", "数量不能为空",
                            "数量必须为数字", "数量不能为零或负数",   "数量不能为零或负数",
                            "单价不能为空",   "单价必须为数字",       "可顺利导入"};
    const QList<int> statuses{0, 1, 2, 2, 2, 2, 2, 2, 0};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).note, notes.at(i));
        EXPECT_EQ(rows.at(i).status, statuses.at(i));
        EXPECT_EQ(rows.at(i).operatorName, "张三");
    }
    EXPECT_DOUBLE_EQ(rows.at(0).price.toDouble(), 12.5);
    // The amount is price times quantity: 12.5 * 4 = 50.
    EXPECT_DOUBLE_EQ(rows.at(0).amount.toDouble(), 50);
    // Empty or unreadable cells stay empty, and so does the amount.
    EXPECT_TRUE(rows.at(2).qty.isNull());
    EXPECT_TRUE(rows.at(2).amount.isNull());
    EXPECT_TRUE(rows.at(3).qty.isNull());
    EXPECT_TRUE(rows.at(6).price.isNull());
    EXPECT_TRUE(rows.at(6).amount.isNull());
    // A negative quantity is a readable number, so it is kept as -3 although the row is refused.
    // Only cells that give no number become NULL.
    EXPECT_DOUBLE_EQ(rows.at(5).qty.toDouble(), -3);
    // Cells are trimmed.
    EXPECT_EQ(rows.at(8).sn, "A2");
    EXPECT_DOUBLE_EQ(rows.at(8).price.toDouble(), 8);

    // The check grid numbers the rows as the sheet does and shows the goods' columns.
    QSqlQuery& g = OpenSelect(PurchaseImportGridSql(), {read.firstId, read.lastId});
    QStringList seen;
    while (g.next())
        seen << QStringList{g.value("rowno").toString(), g.value("zt").toString(),
                            g.value("g_name").toString(), g.value("dw_name").toString()}
                    .join(QLatin1Char('|'));
    g.finish();
    // The marks √, △ and × stand for status 0, 1 and 2. Name and unit come from the goods record:
    // row 2 shows 复合肥, not the sheet's 复合肥(大包), and its unit although that cell was empty. Z9 has
    // no record, so both stay blank.
    EXPECT_EQ(seen,
              (QStringList{"1|√|尿素|袋", "2|△|复合肥|包", "3|×||", "4|×|尿素|袋", "5|×|尿素|袋",
                           "6|×|尿素|袋", "7|×|尿素|袋", "8|×|复合肥|包", "9|√|复合肥|包"}));

    // The return value is the number of lines written, which must agree with imported() of the
    // read.
    EXPECT_EQ(ImportPurchaseLines(kBillNo, read), 3);
    QSqlQuery& q = OpenSelect(
        "select g_sn,jh_dj,jh_sl,jh_zje,a_name from jxc_jhsp where j_sn=? order by id", {kBillNo});
    QStringList lines;
    while (q.next())
        lines << QStringList{q.value(0).toString(), MoneyText(q.value(1).toDouble()),
                             MoneyText(q.value(2).toDouble()), MoneyText(q.value(3).toDouble()),
                             q.value(4).toString()}
                     .join(QLatin1Char('|'));
    q.finish();
    // The row whose name differs goes in under its code.
    EXPECT_EQ(lines, (QStringList{"A1|12.5|4|50|张三", "A2|30|2|60|张三", "A2|8|1|8|张三"}));
    // A successful import also empties the scratch list, so the same check rows cannot be imported
    // twice.
    EXPECT_EQ(count("jxc_tempspxf"), 0);
    EXPECT_EQ(count("jxc_jhsp", "j_sn<>?", {kBillNo}), 0);
    EXPECT_BOOKS_BALANCED();
}

// Price 10 and quantity 1 are valid, so the refusal can come only from the goods check: code
// 00000000 is treated like an unknown one.
TEST_F(CgjhImportTest, TheDiscountItemIsNoGoodsToBuy) {
    const QString path =
        workbook("discount.xls", {{"00000000", "优惠", QVariant(), QVariant(), QVariant(), 10, 1}});
    const PurchaseImportRead read = ReadPurchaseImport(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.counters.failed, 1);
    EXPECT_EQ(checkRows().value(0).note, "商品不存在");
}

TEST_F(CgjhImportTest, UnreadableWorkbooksAreRefusedWithNothingLeftInTheScratchList) {
    // A row left from earlier must be gone even when the workbook is refused, otherwise it could
    // be taken for a result of the failed read.
    ExecSql("insert into jxc_tempspxf (g_sn,ts_dzl) values ('A1',0)");
    // A workbook whose sheet is not named like the file.
    const QString otherSheet =
        workbook("purchases.xls", {{"A1", "尿素", QVariant(), QVariant(), QVariant(), 1, 1}},
                 QStringLiteral("Sheet1"));
    // A text file under the extension of a workbook.
    const QString text = QDir(programDir()).filePath("notes.xls");
    {
        // The inner block closes the file, so its text is written out before the import opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("商品编号,数量\nA1,3\n");
    }
    // The three paths fail in different ways: a wrong sheet name, content that is no workbook, and
    // no file at all. All must give ok false with a message, and no workbook may stay connected.
    for (const QString& path :
         {otherSheet, text, QDir(programDir()).filePath(QStringLiteral("missing.xls"))}) {
        SCOPED_TRACE(path.toStdString());
        const PurchaseImportRead read = ReadPurchaseImport(path);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(read.error.isEmpty());
        EXPECT_EQ(read.counters.total, 0);
        EXPECT_EQ(count("jxc_tempspxf"), 0);
        EXPECT_TRUE(F_DataModule->XLSConnPath().isEmpty());
    }
}

TEST_F(CgjhImportTest, ReadingAndImportingEachRunInOneTransaction) {
    // The prices 2, 3 and 4 tell the rows apart. The trigger stops price 4, so two check rows are
    // already written when the failure comes and have to be undone.
    const QString path =
        workbook("p.xls", {{"A1", "尿素", QVariant(), QVariant(), QVariant(), 2, 1},
                           {"A2", "复合肥", QVariant(), QVariant(), QVariant(), 3, 1},
                           {"A2", "复合肥", QVariant(), QVariant(), QVariant(), 4, 1}});
    ExecSql("insert into jxc_tempspxf (g_sn,ts_dzl) values ('OLD',1)");

    // The third check row cannot be written: nothing of the read stays, the old list too.
    ExecSql(
        "create trigger t_block_read before insert on jxc_tempspxf when new.ts_dj=4 "
        "begin select raise(abort,'blocked'); end");
    // A database failure is thrown as DbError, unlike an unreadable workbook, which is reported
    // through ok and error.
    EXPECT_THROW(ReadPurchaseImport(path), DbError);
    // The one remaining row is OLD: clearing the list belongs to the same transaction as filling
    // it, so the rollback brings the row back.
    EXPECT_EQ(count("jxc_tempspxf"), 1);
    EXPECT_EQ(count("jxc_tempspxf", "g_sn='OLD'"), 1);
    ExecSql("drop trigger t_block_read");

    const PurchaseImportRead read = ReadPurchaseImport(path);
    ASSERT_TRUE(read.ok);
    // The scratch list cannot be emptied after the lines went in: no line stays.
    ExecSql(
        "create trigger t_block_clear before delete on jxc_tempspxf "
        "begin select raise(abort,'blocked'); end");
    // The trigger fires when the scratch list is cleared, after the bill lines were inserted. The
    // rollback must remove those lines and leave the three check rows, so the import can be tried
    // again.
    EXPECT_THROW(ImportPurchaseLines(kBillNo, read), DbError);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_EQ(count("jxc_tempspxf"), 3);
    ExecSql("drop trigger t_block_clear");

    // Without an open bill nothing is written.
    EXPECT_THROW(ImportPurchaseLines(QString(), read), DbError);
    EXPECT_EQ(count("jxc_jhsp"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgjhImportTest, TheTemplateCarriesTheColumnsAtThePositionsTheImportReads) {
    QString error;
    ASSERT_TRUE(WriteImportTemplates(programDir(), &error)) << error.toStdString();
    const QString path = PurchaseImportTemplatePath();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), "采购进货单模板.xls");
    XlsReader reader(path);
    // The sheet bears the file's name without its extension, which the import requires, so a
    // filled-in template can be read as it is.
    EXPECT_EQ(reader.sheetNames(), QStringList{"采购进货单模板"});
    const QStringList columns = reader.readSheet("采购进货单模板").columns;
    // The count is asserted because the positions below index straight into the list. Comparing
    // through the kImportCol constants ties the template to the columns the import reads: if a
    // column moves on one side only, the test fails.
    ASSERT_EQ(columns.size(), 7);
    EXPECT_EQ(columns.at(kImportColCode), "商品编号");
    EXPECT_EQ(columns.at(kImportColName), "商品名称");
    EXPECT_EQ(columns.at(kImportColPrice), "单价");
    EXPECT_EQ(columns.at(kImportColQty), "数量");

    // The empty template reads as a sheet without rows.
    const PurchaseImportRead read = ReadPurchaseImport(path);
    // No data rows is a valid result with a total of 0, not an error. The dialog turns such a
    // sheet away later, when the import is started.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.counters.total, 0);
}

// --- the dialog ------------------------------------------------------------------------

TEST_F(CgjhImportTest, DialogChecksTheRowsAndImportsTheAcceptedOnesIntoTheOpenBill) {
    // One row for each status: correct, differing name and unknown code. Two of them should reach
    // the bill.
    const QString path = workbook(
        "purchases0901.xls", {{"A1", "尿素", "袋", "50kg", QVariant(), 12.5, 4},
                              {"A2", "复合肥(大包)", QVariant(), QVariant(), QVariant(), 30, 2},
                              {"Z9", "不存在", QVariant(), QVariant(), QVariant(), 5, 1}});
    TF_Cgjh_Import w;
    EXPECT_EQ(w.windowTitle(), "采购单据导入");
    w.runActivate();
    EXPECT_EQ(w.currentPanel(), TF_Cgjh_Import::PanelPrepare);
    EXPECT_NE(child<QLabel>(&w, "linkTemplate"), nullptr);
    // Next stays disabled until a workbook has been read, so the check panel cannot be entered
    // without a result.
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext")->isEnabled());

    w.openWorkbook(path);
    // The counters are filled by openWorkbook() itself, before the check panel is shown.
    EXPECT_EQ(w.counters().total, 3);
    EXPECT_EQ(w.counters().failed, 1);
    clickEnabled(&w, "btnNext");
    ASSERT_EQ(w.currentPanel(), TF_Cgjh_Import::PanelCheck);
    auto* grid = child<DataGrid>(&w, "cxGrid1");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->value(2, "ts_note").toString(), "商品不存在");
    EXPECT_EQ(grid->value(1, "g_name").toString(), "复合肥");
    // Grid rows count from 0 and rowno from 1, so the grid row 2 is the third row of the sheet.
    EXPECT_EQ(grid->value(2, "rowno").toInt(), 3);
    // The row that cannot be imported is drawn red, the others are not.
    const DataGridModel* m = grid->gridModel();
    const int note = grid->columnOf("ts_note");
    // Red marks only a refused row. Grid row 1 has the name warning, but it will be imported and
    // therefore gets no colour of its own.
    EXPECT_TRUE(m->data(m->index(2, note), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m->data(m->index(1, note), Qt::ForegroundRole).isValid());

    test::ScriptedPrompts prompts;
    // The answer is queued before the click, because the message box opens while the click is
    // being handled.
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(&w, "btnImport");
    // The message counts 3 rows read, 1 refused and 3 - 1 = 2 imported.
    EXPECT_EQ(prompts.texts(),
              QStringList{"导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入2条\r\n\r\n失败1条"});
    // The host is told once for the whole import, not once for each of the two lines.
    EXPECT_EQ(host.changed, 1);
    EXPECT_EQ(count("jxc_jhsp", "j_sn=?", {kBillNo}), 2);
    // The row with the differing name is stored under its code A2 with the amount 30 * 2 = 60.
    EXPECT_EQ(count("jxc_jhsp", "j_sn=? and g_sn='A2' and jh_zje=60", {kBillNo}), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The counters start again: a second import has nothing to import.
    EXPECT_EQ(w.counters().total, 0);
    // The query behind the check grid is emptied as well, so the imported rows are no longer on
    // offer.
    EXPECT_EQ(F_DataModule->NamedQuery("Q_JhImport")->rowCount(), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(CgjhImportTest, DialogRefusesAForeignFileAndAnEmptySheet) {
    TF_Cgjh_Import w;
    w.runActivate();
    test::ScriptedPrompts prompts;

    const QString text = QDir(programDir()).filePath("notes.xls");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    prompts.answer(PromptAnswer::Ok);
    w.openWorkbook(text);
    EXPECT_EQ(prompts.texts(),
              QStringList{"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"});
    // After the refusal the dialog stays on the first panel with Next disabled, so the user can
    // pick another file.
    EXPECT_EQ(w.currentPanel(), TF_Cgjh_Import::PanelPrepare);
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext")->isEnabled());

    // A sheet with the header only: nothing to import.
    w.openWorkbook(workbook("empty.xls", {}));
    clickEnabled(&w, "btnNext");
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(&w, "btnImport");
    // The prompts collect their texts over the whole test: index 0 is the refusal of the text
    // file, index 1 this message.
    EXPECT_EQ(prompts.texts().value(1), "模板中没有数据，不能进行导入操作！");
    EXPECT_EQ(host.changed, 0);
    // With nothing imported the dialog stays where it is and the host hears nothing.
    EXPECT_EQ(w.currentPanel(), TF_Cgjh_Import::PanelCheck);
}

// Going back drops the read and its counters, and Next is disabled again until a workbook is
// opened anew.
TEST_F(CgjhImportTest, GoingBackForgetsTheRowsRead) {
    const QString path =
        workbook("p.xls", {{"A1", "尿素", QVariant(), QVariant(), QVariant(), 2, 1}});
    TF_Cgjh_Import w;
    w.runActivate();
    w.openWorkbook(path);
    clickEnabled(&w, "btnNext");
    clickEnabled(&w, "btnPrev");
    EXPECT_EQ(w.currentPanel(), TF_Cgjh_Import::PanelPrepare);
    EXPECT_EQ(w.counters().total, 0);
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext")->isEnabled());

    // F5 imports only from the check panel: no box, no line.
    w.show();
    w.openWorkbook(path);
    // One importable row is waiting while the first panel is still shown, so it is the panel, not
    // an empty read, that makes F5 do nothing.
    ASSERT_EQ(w.counters().total, 1);
    test::ScriptedPrompts prompts;
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // sendEvent() handles the key before it returns, so the effect can be checked at once.
    QCoreApplication::sendEvent(&w, &f5);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(count("jxc_jhsp"), 0);
    w.hide();
}

}  // namespace
