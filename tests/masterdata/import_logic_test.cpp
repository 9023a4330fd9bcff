/*
 * Runs the workbook import from end to end: a workbook is written to disk, its columns are read
 * and mapped to fields, a preview is built, some rows are unticked and RunImport stores the rest.
 * The column mapping and the preview are kept in the database and changed there by id, so the
 * steps have to run in that order and the outcomes are read by loading the preview again. Goods
 * are tried with given and with automatic codes, after a repeat and after a database error;
 * suppliers and customers share one parameterised test. The last case checks that the generated
 * templates can be read by the same import.
 */
#include "import_logic.h"

#include <QDir>

#include "books.h"
#include "excelconn.h"
#include "fixture.h"
#include "import_templates.h"
#include "workbook.h"
#include "xlsreader.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// Expected preview row after an import: its label and outcome.
struct RowCase {
    QString label;
    // Stays empty for a row that was unticked and so never tried; its image is then kImageWaiting.
    QString status;
    int image;
};

class ImportLogicTest : public AccountSetTest {
protected:
    // The workbook connection is closed first, so that it does not outlive the account set when a
    // test ends early.
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    // A workbook with one sheet named like the file, as our writer makes it.
    QString writeWorkbook(const QString& fileName, const QVariantList& header,
                          const QList<QVariantList>& rows) {
        return test::WriteWorkbook(programDir(), fileName, header, rows);
    }

    // The goods workbook of most cases: good rows, a row without a code (skipped),
    // a duplicate code, a quote, an empty price, a number that is not one, a row
    // without a unit and one the user unticks.
    QString goodsWorkbook() {
        // Nine rows, of which eight are listed. With G008 unticked, G001, G002 and G005 go in and
        // four fail: the second G001, G004, G006 and G007. The counts and row positions in the
        // tests below rest on this order. Rows may be shorter than the header; the cells left out
        // count as empty.
        return writeWorkbook(QStringLiteral("商品信息模板.xls"),
                             {"商品编号", "商品名称", "单位", "规格型号", "预设进价", "预设售价",
                              "最低库存", "产地"},
                             {
                                 {"G001", "尿素", "袋", "50kg", 2.5, 3, 10, "山东"},
                                 {"G002", "磷酸二铵", "吨", QVariant(), "3", 4, 5},
                                 {QVariant(), "无编号", "袋", QVariant(), 1, 1, 1},
                                 {"G001", "尿素二号", "袋", QVariant(), 1, 1, 1},
                                 {"G004", "农户's肥", "袋", QVariant(), 1, 1, 1},
                                 {"G005", "钾肥", "袋", QVariant(), QVariant(), 6, QVariant()},
                                 {"G006", "复合肥", "袋", QVariant(), 2, 3, "十"},
                                 {"G007", "有机肥", QVariant(), QVariant(), 2, 3, 1},
                                 {"G008", "微肥", "袋", QVariant(), 2, 3, 1},
                             });
    }

    // Clears the mapping first because ReadImportColumns appends: without it a second call in the
    // same test would map the columns twice. Building the preview again also ticks its rows anew.
    ImportPreview preview(ImportKind kind, const QString& path, PreviewOptions o = {}) {
        ClearImportMapping();
        EXPECT_TRUE(ReadImportColumns(kind, path).ok);
        return BuildImportPreview(kind, path, o);
    }

    // Returns the first row with this label, so it suits only labels that occur once. The partner
    // workbook lists 农资公司 twice, and that test goes by position instead. An unknown label is
    // recorded as a failure and gives 0.
    static int previewIdOf(const QString& label) {
        for (const PreviewRow& r : LoadImportPreview())
            if (r.label == label) return r.id;
        ADD_FAILURE() << "no preview row " << label.toStdString();
        return 0;
    }

    static void expectRows(const QList<RowCase>& cases) {
        const QList<PreviewRow> rows = LoadImportPreview();
        // Guards the indexing below. A failed ASSERT leaves only this function, so the calling
        // test still goes on to its later checks.
        ASSERT_EQ(rows.size(), cases.size());
        for (int i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(cases.at(i).label.toStdString());
            EXPECT_EQ(rows.at(i).label, cases.at(i).label);
            EXPECT_EQ(rows.at(i).status, cases.at(i).status);
            EXPECT_EQ(rows.at(i).image, cases.at(i).image);
        }
    }

    // Values come back as text, so the tests compare with "2.5" or "0" and not with numbers. The
    // column is joined in because a name cannot be bound.
    QString goodsValue(const QString& sn, const QString& column) {
        return GetFirstValue(
            QStringLiteral("select ") + column + QStringLiteral(" from jxc_goods where g_sn=?"),
            {sn});
    }

    // Writes the class straight into the table so that the test chooses its cid and code itself,
    // and can hand the same two values to RunImport.
    void addClass(int cid, const QString& sn, const QString& name) {
        ExecSql(
            "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values (?,?,'',1,?)",
            {sn, name, cid});
    }
};

const QString kOk = QStringLiteral("导入成功");

TEST_F(ImportLogicTest, MapsKnownCaptionsAndAppendsOnASecondWorkbook) {
    const QString path = writeWorkbook(
        "商品信息模板.xls", {"商品编号", "商品名称", "单位", "进货价"}, {{"1", "a", "b", 1}});
    ClearImportMapping();
    const WorkbookColumns cols = ReadImportColumns(ImportKind::Goods, path);
    EXPECT_TRUE(cols.ok);
    EXPECT_EQ(cols.columnCount, 4);
    EXPECT_EQ(cols.sheet, "商品信息模板");
    QList<MappingRow> rows = LoadImportMapping();
    ASSERT_EQ(rows.size(), 4);
    // The first three captions are recognised. 进货价 is not, although the sheet has such a column,
    // so it stays without a field and unticked.
    const QStringList fields{"g_sn", "g_name", "dw_name", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows.at(i).fieldId, fields.at(i));
        EXPECT_EQ(rows.at(i).selected, !fields.at(i).isEmpty());
    }

    // A second workbook on the same page adds its columns after the first ones.
    ReadImportColumns(ImportKind::Goods, path);
    EXPECT_EQ(LoadImportMapping().size(), 8);

    // Unticking forgets the field; choosing one maps the column.
    rows = LoadImportMapping();
    // Positions 0 and 3 belong to the first workbook, whose four rows come before those of the
    // second. The changes go by row id and keep the order, so the same positions are read again
    // below.
    SetMappingSelected(rows.at(0).id, false, true);
    SetMappingField(rows.at(3).id, "g_jj");
    SetMappingSelected(rows.at(3).id, true, true);
    EXPECT_EQ(LoadImportMapping().at(0).fieldId, "");
    EXPECT_EQ(LoadImportMapping().at(3).fieldId, "g_jj");
}

TEST_F(ImportLogicTest, SheetNotNamedLikeTheFileCannotBeOpened) {
    XlsWriter w;
    // The sheet is looked up under the file's base name, here goods, so a workbook whose only
    // sheet is Sheet1 is refused even though its captions are known.
    w.addSheet("Sheet1");
    w.setRow(0, {"商品编号", "商品名称"});
    const QString path = QDir(programDir()).filePath("goods.xls");
    ASSERT_TRUE(w.save(path));
    ClearImportMapping();
    EXPECT_FALSE(ReadImportColumns(ImportKind::Goods, path).ok);
    EXPECT_EQ(count("jxc_importchk"), 0);
    EXPECT_EQ(F_DataModule->XLSConnPath(), "");  // the workbook connection is closed again
}

TEST_F(ImportLogicTest, GoodsOutcomesPerRowAndSummary) {
    addClass(3, "1000", "化肥");
    const QString path = goodsWorkbook();
    const ImportPreview pv = preview(ImportKind::Goods, path);
    // The row without a code is not listed; the rest keep their sheet rows.
    ASSERT_EQ(pv.size(), 8);
    // sheetRow counts the data rows from 0 without the header. The row without a code was row 2,
    // so the third listed row, the second G001, is sheet row 3.
    EXPECT_EQ(pv.at(1).sheetRow, 1);
    EXPECT_EQ(pv.at(2).sheetRow, 3);
    // pv was built before this and is not changed by it. RunImport still cancels the row, because
    // the tick is read from the stored preview.
    SetPreviewSelected(previewIdOf("[G008]微肥"), false);

    // The import brings the planner's statistics up to date; the file has none before.
    ASSERT_EQ(count("sqlite_master", "name='sqlite_stat1'"), 0);
    // The last two options are the cid and the code of the class the goods are filed under; they
    // come back below as gc_cid and gc_sn.
    const ImportSummary s = RunImport(ImportKind::Goods, path, pv, {false, false, "3", "1000"});
    EXPECT_EQ(count("sqlite_master", "name='sqlite_stat1'"), 1);
    EXPECT_FALSE(s.noData);
    EXPECT_EQ(s.total, 8);
    // Imported, cancelled and failed add up to the total: 3 + 1 + 4 = 8. The row without a code is
    // in none of them, as it was never listed.
    EXPECT_EQ(s.imported, 3);
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(s.failed(), 4);
    EXPECT_EQ(ImportSummaryText(s),
              "导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入3条\r\n\r\n失败4条\r\n\r\n取消导入1条");

    expectRows({
        {"[G001]尿素", kOk, kImageImported},
        {"[G002]磷酸二铵", kOk, kImageImported},
        {"[G001]尿素二号", "导入失败,商品编号已经存在!", kImageFailed},
        {"[G004]农户's肥", "导入失败,商品名称中不能含有单引号!", kImageFailed},
        {"[G005]钾肥", kOk, kImageImported},
        {"[G006]复合肥", "导入失败,最低库存必须为整数!", kImageFailed},
        {"[G007]有机肥", "导入失败,单位不能为空!", kImageFailed},
        {"[G008]微肥", "", kImageWaiting},
    });

    // The rows written carry the sheet's values, prices in all four price columns.
    EXPECT_EQ(count("jxc_goods", "g_sn in ('G001','G002','G005')"), 3);
    EXPECT_EQ(count("jxc_goods", "g_sn in ('G004','G006','G007','G008')"), 0);
    EXPECT_EQ(goodsValue("G001", "g_name"), "尿素");
    // Made from the name by the import: the pinyin initials of 尿素, N and S.
    EXPECT_EQ(goodsValue("G001", "g_jm"), "NS");
    EXPECT_EQ(goodsValue("G001", "gg_name"), "50kg");
    EXPECT_EQ(goodsValue("G001", "g_zdkc"), "10");
    for (const char* c : {"g_jj", "g_scjj", "g_cbj", "g_pjjj"})
        EXPECT_EQ(goodsValue("G001", c), "2.5");
    EXPECT_EQ(goodsValue("G001", "g_sj"), "3");
    EXPECT_EQ(goodsValue("G001", "gc_sn"), "1000");
    EXPECT_EQ(goodsValue("G001", "gc_cid"), "3");
    // The sheet names no supplier, so the goods get 100001, the code of the supplier that exists
    // before any import.
    EXPECT_EQ(goodsValue("G001", "ghs_sn"), "100001");
    EXPECT_EQ(goodsValue("G001", "g_kc"), "0");
    EXPECT_EQ(goodsValue("G001", "g_jy"), "0");
    EXPECT_EQ(goodsValue("G005", "g_jj"), "0");  // an empty price is 0
    EXPECT_EQ(goodsValue("G005", "g_zdkc"), "0");

    // A unit not yet in the list is added with the next code; so is a 规格型号.
    EXPECT_EQ(GetFirstValue("select dw_sn from jxc_dw where dw_name='吨'"), "100006");
    // Several rows use 袋, yet it is listed only once.
    EXPECT_EQ(count("jxc_dw", "dw_name='袋'"), 1);
    EXPECT_EQ(count("jxc_ggxh", "gg_name='50kg'"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ImportLogicTest, SameGoodsWorkbookImportedTwiceFailsOnEveryCode) {
    addClass(3, "1000", "化肥");
    const QString path = goodsWorkbook();
    const ImportPreview first = preview(ImportKind::Goods, path);
    SetPreviewSelected(previewIdOf("[G008]微肥"), false);
    RunImport(ImportKind::Goods, path, first, {false, false, "3", "1000"});
    const int goods = count("jxc_goods");

    // The preview is built afresh as an argument of this call, so G008 is ticked again and is the
    // one row that can still go in. The other seven fail.
    const ImportSummary s = RunImport(ImportKind::Goods, path, preview(ImportKind::Goods, path),
                                      {false, false, "3", "1000"});
    EXPECT_EQ(s.total, 8);
    EXPECT_EQ(s.imported, 1);  // G008, unticked the first time, is new
    EXPECT_EQ(s.cancelled, 0);
    EXPECT_EQ(count("jxc_goods"), goods + 1);
    const QList<PreviewRow> rows = LoadImportPreview();
    // Positions 0, 1 and 4 are G001, G002 and G005, the three stored by the first run; position 7
    // is G008.
    EXPECT_EQ(rows.at(0).status, "导入失败,商品编号已经存在!");
    EXPECT_EQ(rows.at(1).status, "导入失败,商品编号已经存在!");
    EXPECT_EQ(rows.at(4).status, "导入失败,商品编号已经存在!");
    EXPECT_EQ(rows.at(7).status, kOk);
    EXPECT_EQ(count("jxc_dw", "dw_name='吨'"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ImportLogicTest, AutomaticCodesSkipFailedAndUntickedRows) {
    addClass(3, "1000", "化肥");
    // The second name is only blanks, so that row is not listed, but it still uses up the proposed
    // code 30000002. This is why the labels below jump from 30000001 to 30000003.
    const QString path = writeWorkbook("商品信息模板.xls", {"商品编号", "商品名称", "单位"},
                                       {
                                           {QVariant(), "尿素", "袋"},
                                           {QVariant(), "   ", "袋"},
                                           {QVariant(), "钾肥", QVariant()},
                                           {QVariant(), "磷肥", "袋"},
                                           {QVariant(), "尿素", "袋"},
                                           {QVariant(), "硼肥", "袋"},
                                       });
    const ImportPreview pv = preview(ImportKind::Goods, path, {true, true, "3"});
    // The proposed code grows with every sheet row, listed or not.
    QStringList labels;
    for (const PreviewRow& r : LoadImportPreview()) labels << r.label;
    EXPECT_EQ(labels, (QStringList{"[30000001]尿素", "[30000003]钾肥", "[30000004]磷肥",
                                   "[30000005]尿素", "[30000006]硼肥"}));
    // Position 2 is 磷肥, as the row with the blank name has no place in the preview.
    SetPreviewSelected(pv.at(2).previewId, false);

    const ImportSummary s = RunImport(ImportKind::Goods, path, pv, {true, true, "3", "1000"});
    EXPECT_EQ(s.total, 5);
    EXPECT_EQ(s.imported, 2);
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn='30000001'"), "尿素");
    // Codes are given out again during the import, and only to rows that are stored. 钾肥 fails, 磷肥
    // is unticked and the second 尿素 fails, so 硼肥, proposed as 30000006, becomes 30000002.
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn='30000002'"), "硼肥");
    const QList<PreviewRow> rows = LoadImportPreview();
    EXPECT_EQ(rows.at(1).status, "导入失败,单位不能为空!");
    EXPECT_EQ(rows.at(3).status, "导入失败,商品名称已经存在!");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ImportLogicTest, NoTickedPreviewRowMeansNoData) {
    const QString path = writeWorkbook("商品信息模板.xls", {"商品编号", "商品名称", "单位"},
                                       {{QVariant(), "尿素", "袋"}});
    const ImportPreview pv = preview(ImportKind::Goods, path);  // no code: nothing listed
    EXPECT_TRUE(pv.isEmpty());
    // With nothing listed the run ends by reporting noData and does not throw, even with default
    // options.
    EXPECT_TRUE(RunImport(ImportKind::Goods, path, pv, {}).noData);
}

TEST_F(ImportLogicTest, DatabaseErrorRollsTheWholeImportBack) {
    addClass(3, "1000", "化肥");
    const QString path = goodsWorkbook();
    const ImportPreview pv = preview(ImportKind::Goods, path);
    const int goods = count("jxc_goods");
    // Dropped only after the preview is built, so that the error comes up inside RunImport. G001
    // carries 50kg, so the very first row runs into it.
    ExecSql("drop table jxc_ggxh");  // the first row's 规格型号 cannot be added
    EXPECT_THROW(RunImport(ImportKind::Goods, path, pv, {false, false, "3", "1000"}), DbError);
    EXPECT_EQ(count("jxc_goods"), goods);
    // The preview rows are covered as well: none of them keeps an outcome from the run that
    // failed.
    EXPECT_EQ(count("jxc_importdata", "id_image<>1"), 0);
    EXPECT_BOOKS_BALANCED();
}

// Suppliers and customers share one frame; each runs through the same table.
struct PartnerCase {
    ImportKind kind;
    QString file;
    QVariantList header;
    // p is the column prefix of the partner table, joined as in p + "name". typeColumn is the
    // prefix in the type table, completed with _name or _sn. existing is a partner already in the
    // table before the import, under code 100001.
    QString table, p, typeTable, typeColumn, existing;
};

class PartnerImportTest : public ImportLogicTest,
                          public ::testing::WithParamInterface<PartnerCase> {};

TEST_P(PartnerImportTest, OutcomesPerRowSummaryAndSecondImport) {
    const PartnerCase& c = GetParam();
    // The messages differ between the two kinds only in this word, so the expected texts are built
    // from it.
    const QString noun = ImportInfo(c.kind).noun;
    const QString path =
        writeWorkbook(c.file, c.header,
                      {
                          {"农资公司", "张三", "0531-1", "A级", "省会地区", "路1号", "好"},
                          {c.existing, "李四"},
                          {QVariant(), "无名"},
                          {" 种子站 ", "王五", "", "新类型", "新地区"},
                          {"王's农资"},
                          {"农资公司"},
                          {"化肥厂"},
                      });
    const ImportPreview pv = preview(c.kind, path);
    ASSERT_EQ(pv.size(), 6);
    // Position 5 is 化肥厂, the last row. Left out here, it is the one name still new when the
    // workbook is imported again.
    SetPreviewSelected(pv.at(5).previewId, false);
    const int before = count(c.table);

    const ImportSummary s = RunImport(c.kind, path, pv, {});
    EXPECT_EQ(s.total, 6);
    EXPECT_EQ(s.imported, 2);
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(s.failed(), 3);
    expectRows({
        {"农资公司", kOk, kImageImported},
        {c.existing, "导入失败," + noun + "已经存在!", kImageFailed},
        {"种子站", kOk, kImageImported},
        {"王's农资", "导入失败," + noun + "名称中不能含有单引号!", kImageFailed},
        {"农资公司", "导入失败," + noun + "已经存在!", kImageFailed},
        {"化肥厂", "", kImageWaiting},
    });
    EXPECT_EQ(count(c.table), before + 2);

    const QString p = c.p;
    QSqlQuery& q =
        OpenSelect("select " + p + "sn," + p + "jm," + p + "lxr," + p + "tele," + p + "address," +
                   p + "note,z_name," + p + "default," + p + "forbid," + p + "lwje," + p +
                   "pl from " + c.table + " where " + p + "name='农资公司'");
    ASSERT_TRUE(q.next());
    // The partner that was there holds 100001, and 农资公司 is the first row stored, so it gets the
    // next code.
    EXPECT_EQ(ValueText(q.value(0)), "100002");
    EXPECT_EQ(ValueText(q.value(1)), "NZGS");
    EXPECT_EQ(ValueText(q.value(2)), "张三");
    EXPECT_EQ(ValueText(q.value(3)), "0531-1");
    EXPECT_EQ(ValueText(q.value(4)), "路1号");
    EXPECT_EQ(ValueText(q.value(5)), "好");
    EXPECT_EQ(ValueText(q.value(6)), "省会地区");
    // Columns 7 to 10 are default, forbid, lwje and pl. The sheet has none of them, so a new
    // partner must start with 0 in each, not with null.
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(ValueText(q.value(i)), "0");
    // The query belongs to OpenSelect, which hands out a reference. Finishing it releases the open
    // result before the statements below use the same database.
    q.finish();
    // The existing partner is left as it was.
    EXPECT_EQ(GetFirstValue("select " + p + "lxr from " + c.table + " where " + p + "sn='100001'"),
              "");

    // New types and regions are added with the next code; known ones are not doubled.
    EXPECT_EQ(count(c.typeTable, c.typeColumn + "_name='新类型'"), 1);
    // A级 stands in the first stored row and 新类型 in a later one, so A级 takes the first free code.
    EXPECT_EQ(GetFirstValue("select " + c.typeColumn + "_sn from " + c.typeTable + " where " +
                            c.typeColumn + "_name='A级'"),
              "100004");
    EXPECT_EQ(GetFirstValue("select z_sn from jxc_zone where z_name='新地区'"), "100004");
    EXPECT_EQ(count("jxc_zone", "z_name='省会地区'"), 1);

    // The same workbook again: every name exists, only the row unticked before is new.
    const ImportSummary again = RunImport(c.kind, path, preview(c.kind, path), {});
    EXPECT_EQ(again.total, 6);
    // Only 化肥厂 goes in this time, which makes three new partners over both runs.
    EXPECT_EQ(again.imported, 1);
    EXPECT_EQ(count(c.table), before + 3);
    EXPECT_BOOKS_BALANCED();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartnerImportTest,
                         ::testing::Values(PartnerCase{ImportKind::Ghs,
                                                       "供货商模板.xls",
                                                       {"供货商名称", "联系人", "联系电话",
                                                        "供货商类型", "所属地区", "联系地址",
                                                        "备注"},
                                                       "jxc_ghsxx",
                                                       "ghs_",
                                                       "jxc_ghstype",
                                                       "gt",
                                                       "普通供货商"},
                                           PartnerCase{ImportKind::Kh,
                                                       "客户模板.xls",
                                                       {"客户名称", "联系人", "联系电话",
                                                        "客户类型", "所属地区", "联系地址", "备注"},
                                                       "jxc_khxx",
                                                       "kh_",
                                                       "jxc_khtype",
                                                       "kt",
                                                       "普通客户"}),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in a test
                             // name, so the Chinese nouns cannot be used for the suffix.
                             return info.param.kind == ImportKind::Ghs ? "Suppliers" : "Customers";
                         });

TEST_F(ImportLogicTest, TemplatesAreReadableWithTheImportColumns) {
    QString error;
    ASSERT_TRUE(WriteImportTemplates(programDir(), &error)) << error.toStdString();
    // ImportKind::Hy is covered here only by its template; the import runs above use the other
    // three kinds.
    for (ImportKind kind : {ImportKind::Goods, ImportKind::Ghs, ImportKind::Kh, ImportKind::Hy}) {
        const QString file = ImportInfo(kind).templateFile;
        SCOPED_TRACE(file.toStdString());
        const QString path = QDir(ImportTemplateDir(programDir())).filePath(file);
        XlsReader reader(path);
        // The template must hold exactly one sheet, named like its file, or ReadImportColumns
        // could not open it.
        EXPECT_EQ(reader.sheetNames(), QStringList{WorkbookSheetName(path)});
        QStringList captions;
        for (const ImportField& f : ImportFields(kind)) captions << f.fieldName;
        // The captions are compared in order too, so the template's columns must follow the order
        // of ImportFields.
        EXPECT_EQ(reader.readSheet(WorkbookSheetName(path)).columns, captions);

        // A template opened in the wizard maps every column at once.
        ClearImportMapping();
        // The mapping was cleared just before, since reading appends. Rows left by the previous
        // kind would otherwise be checked again as part of this one.
        ASSERT_TRUE(ReadImportColumns(kind, path).ok);
        for (const MappingRow& r : LoadImportMapping())
            EXPECT_TRUE(r.selected) << r.excelField.toStdString();
    }
    // Written again over the old files.
    EXPECT_TRUE(WriteImportTemplates(programDir(), &error)) << error.toStdString();
}

}  // namespace
