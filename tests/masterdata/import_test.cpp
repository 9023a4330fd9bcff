/*
 * Drives the import wizards for goods, suppliers and customers from activation to the closing
 * message, using real .xls files written into the program directory. A run activates the window,
 * opens a workbook, moves on from the mapping page to the data page and starts the import; the
 * goods wizard has an introduction and a class page in front. The tests read the outcome from the
 * window's widgets, from the messages caught by ScriptedPrompts and from the database. The field
 * mapping lies in jxc_importchk and the ticks of the rows in jxc_importdata.
 */
#include "import.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "books.h"
#include "fixture.h"
#include "helpers.h"
#include "prompts.h"
#include "xlswriter.h"

using namespace jxc;
using jxc::test::AccountSetTest;
using jxc::test::child;
using jxc::test::clickEnabled;
using jxc::test::ScriptedPrompts;

namespace {

class ImportWindowTest : public AccountSetTest {
protected:
    // The Excel connection is closed first, while what the base fixture set up still exists.
    void TearDown() override {
        CloseExcelConnection();
        AccountSetTest::TearDown();
    }

    // Puts the header in row 0 and the record i in row i + 1. A record may be shorter than the
    // header, which leaves its last cells unwritten. A failed save is reported, but the path is
    // returned all the same.
    QString writeWorkbook(const QString& fileName, const QString& sheet, const QVariantList& header,
                          const QList<QVariantList>& rows) {
        XlsWriter w;
        w.addSheet(sheet);
        w.setRow(0, header);
        for (int i = 0; i < rows.size(); ++i) w.setRow(i + 1, rows.at(i));
        const QString path = QDir(programDir()).filePath(fileName);
        EXPECT_TRUE(w.save(path));
        return path;
    }
};

// The four records cover the possible fates: A1 is imported, A2 fails for want of a unit, A3 is
// unticked, and the one without a code is not offered at all.
TEST_F(ImportWindowTest, GoodsWizardWalksItsPagesAndImportsTheTickedRows) {
    // gc_pid points at the gc_cid of the parent: 氮肥 (2,3) hangs below 化肥 (1,2), while 种子 (1,4)
    // stands beside it and has no subclasses.
    ExecSql(
        "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
        "('1000','化肥','HF',1,2),('1000001','氮肥','DF',2,3),('1001','种子','ZZ',1,4)");
    const QString path =
        writeWorkbook("商品信息模板.xls", "商品信息模板", {"商品编号", "商品名称", "单位", "备用"},
                      {{"A1", "尿素", "袋", "x"},
                       {"A2", "无单位", QVariant()},
                       {QVariant(), "无编号", "袋"},
                       {"A3", "碳铵", "袋"}});

    TF_Spxxgl_Import w;
    w.runActivate();
    EXPECT_EQ(w.currentPage(), TF_ImportWizard::PageIntro);
    EXPECT_NE(child<QLabel>(&w, "linkTemplate"), nullptr);
    clickEnabled(&w, "btnStart");
    ASSERT_EQ(w.currentPage(), TF_ImportWizard::PageClass);
    // The first class without subclasses is proposed.
    EXPECT_EQ(w.classKey(), "3");
    // classKey() above is the gc_cid, 3 for 氮肥, whereas classSn() further down is the gc_sn.
    EXPECT_EQ(child<QLabel>(&w, "lblClassName")->text(), "氮肥");
    // A class with subclasses cannot be chosen.
    auto* tree = child<QTreeWidget>(&w, "treeClass");
    const auto parents = tree->findItems("化肥", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(parents.size(), 1);
    // Emitting the signal stands in for a mouse click, so the item need not be visible or scrolled
    // into place.
    emit tree->itemClicked(parents.first(), 0);
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext2")->isEnabled());
    emit tree->itemClicked(tree->findItems("种子", Qt::MatchExactly | Qt::MatchRecursive).first(),
                           0);
    EXPECT_EQ(w.classSn(), "1001");
    clickEnabled(&w, "btnNext2");

    ASSERT_EQ(w.currentPage(), TF_ImportWizard::PageFields);
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext3")->isEnabled());
    w.openWorkbook(path);
    EXPECT_EQ(child<QLabel>(&w, "lblFieldsTitle")->text(), "请选择要导入的字段（共4个字段）");
    auto* mapping = child<QTableWidget>(&w, "gridMapping");
    ASSERT_EQ(mapping->rowCount(), 4);
    // 备用 matches no goods field, so its row starts unticked with its editor disabled, although it
    // counts among the four fields.
    EXPECT_EQ(mapping->item(3, 0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(mapping->cellWidget(3, 3)->isEnabled());
    // With automatic codes off, the record without 商品编号 is dropped, which is why the next page
    // speaks of 3 records and not 4.
    child<QCheckBox>(&w, "chkAutoCode")->setChecked(false);
    clickEnabled(&w, "btnNext3");

    ASSERT_EQ(w.currentPage(), TF_ImportWizard::PageData);
    EXPECT_EQ(child<QLabel>(&w, "lblDataTitle")->text(), "选择要导入的 商品资料（共3条记录）");
    auto* data = child<QTableWidget>(&w, "gridData");
    ASSERT_EQ(data->rowCount(), 3);
    EXPECT_EQ(data->item(2, 2)->text(), "[A3]碳铵");
    data->item(2, 0)->setCheckState(Qt::Unchecked);  // 碳铵 is not imported

    ScriptedPrompts prompts;
    clickEnabled(&w, "btnImport");
    // The three outcomes add up to the total: A1 succeeds, A2 fails and A3 is cancelled.
    EXPECT_EQ(
        prompts.texts(),
        QStringList{
            "导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入1条\r\n\r\n失败1条\r\n\r\n取消导入1条"});
    EXPECT_EQ(data->item(0, 3)->text(), "导入成功");
    EXPECT_EQ(data->item(1, 3)->text(), "导入失败,单位不能为空!");
    EXPECT_EQ(data->item(2, 3)->text(), "");
    // The goods land in 1001, the class that was clicked, and not in the one first proposed.
    EXPECT_EQ(GetFirstValue("select gc_sn from jxc_goods where g_sn='A1'"), "1001");
    EXPECT_EQ(count("jxc_goods", "g_sn in ('A2','A3')"), 0);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ImportWindowTest, SupplierWizardStartsOnTheMappingPageAndRefusesAForeignWorkbook) {
    // A mapping row left from an earlier run; activating the window has to empty the table, or old
    // fields would mix with the new ones.
    ExecSql(
        "insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) values ('','old',0,0)");
    TF_Ghsgl_Import w;
    w.runActivate();
    EXPECT_EQ(w.currentPage(), TF_ImportWizard::PageFields);
    EXPECT_EQ(count("jxc_importchk"), 0);
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext3")->isEnabled());
    EXPECT_EQ(w.findChild<QCheckBox*>("chkAutoCode"), nullptr);

    // This is a genuine workbook, refused only because its sheet is not named like the file.
    const QString wrong = writeWorkbook("供货商模板.xls", "Sheet1", {"供货商名称"}, {{"甲"}});
    ScriptedPrompts prompts;
    w.openWorkbook(wrong);
    EXPECT_EQ(prompts.texts(),
              QStringList{"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"});
    EXPECT_FALSE(child<QPushButton>(&w, "btnNext3")->isEnabled());

    // The same path is written again, so this also shows that a refused workbook can be replaced
    // and opened in the same window.
    const QString right = writeWorkbook("供货商模板.xls", "供货商模板", {"供货商名称", "联系人"},
                                        {{"甲农资", "张"}, {"普通供货商"}});
    w.openWorkbook(right);
    clickEnabled(&w, "btnNext3");
    EXPECT_EQ(child<QLabel>(&w, "lblDataTitle")->text(), "选择要导入的 供货商资料（共2条记录）");
    clickEnabled(&w, "btnImport");
    // last() is needed because the refusal from the first attempt is still in the list.
    EXPECT_EQ(prompts.texts().last(),
              "导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入1条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    auto* data = child<QTableWidget>(&w, "gridData");
    // 普通供货商 was not added by this test; the account set already holds it, so the second record
    // counts as a duplicate.
    EXPECT_EQ(data->item(1, 3)->text(), "导入失败,供货商已经存在!");
    EXPECT_EQ(count("jxc_ghsxx", "ghs_name='甲农资' and ghs_lxr='张'"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ImportWindowTest, UntickingSelectAllDisablesImport) {
    const QString path = writeWorkbook("客户模板.xls", "客户模板", {"客户名称"}, {{"甲"}, {"乙"}});
    TF_Ghsgl_Import w;  // select-all acts in the supplier wizard
    w.runActivate();
    const QString ghs =
        writeWorkbook("供货商模板.xls", "供货商模板", {"供货商名称"}, {{"甲"}, {"乙"}});
    w.openWorkbook(ghs);
    clickEnabled(&w, "btnNext3");
    child<QCheckBox>(&w, "chkSelectAll")->setChecked(false);
    EXPECT_FALSE(child<QPushButton>(&w, "btnImport")->isEnabled());
    // The box writes through to the stored rows at once, so both ticks are gone before any import
    // starts.
    EXPECT_EQ(count("jxc_importdata", "id_sele=0"), 2);
    child<QCheckBox>(&w, "chkSelectAll")->setChecked(true);
    EXPECT_EQ(count("jxc_importdata", "id_sele=1"), 2);

    TF_Khgl_Import k;
    k.runActivate();
    EXPECT_EQ(k.windowTitle(), "导入客户数据");
    k.openWorkbook(path);
    clickEnabled(&k, "btnNext3");
    ScriptedPrompts prompts;
    clickEnabled(&k, "btnImport");
    // The supplier wizard above stopped before importing; these two rows come from the customer
    // wizard alone.
    EXPECT_EQ(count("jxc_khxx", "kh_name in ('甲','乙')"), 2);
}

}  // namespace

// The results come as a table of the rows with their outcomes beside the counts, so that
// a long reason is shown whole.
TEST_F(ImportWindowTest, ResultsListEveryRowWithItsOutcome) {
    // Seeded by plain SQL so that the first record of the workbook meets an existing name while
    // the second one is new.
    ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100009','甲农资')");
    TF_Ghsgl_Import w;
    w.runActivate();
    w.openWorkbook(writeWorkbook("供货商模板.xls", "供货商模板", {"供货商名称", "联系人"},
                                 {{"甲农资", "张"}, {"乙农资", "王"}}));
    clickEnabled(&w, "btnNext3");
    ScriptedPrompts prompts;
    clickEnabled(&w, "btnImport");
    ASSERT_EQ(prompts.calls().size(), 1);
    const PromptCall& call = prompts.calls().first();
    EXPECT_EQ(call.kind, PromptKind::Info);
    EXPECT_EQ(call.text,
              "导入完毕\r\n\r\n共2条记录\r\n\r\n成功导入1条\r\n\r\n失败1条\r\n\r\n取消导入0条");
    EXPECT_EQ(call.headers, (QStringList{"供货商名称", "导入状态"}));
    EXPECT_EQ(call.rows,
              (QList<QStringList>{{"甲农资", "导入失败,供货商已经存在!"}, {"乙农资", "导入成功"}}));
    // Three suppliers: the one the account set starts with, the seeded 甲农资 and the imported 乙农资.
    EXPECT_EQ(count("jxc_ghsxx"), 3);
    EXPECT_BOOKS_BALANCED();
}
