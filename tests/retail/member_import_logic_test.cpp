// The member import on a workbook the test writes: run with numbering off, then on with
// name duplicates refused and rows unticked; statuses, counts and the members written.
// Then numbering without a card-number column, the mapping refusal and the rollback.

#include <gtest/gtest.h>

#include "counter_fixture.h"
#include "excelconn.h"
#include "import_logic.h"
#include "workbook.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class MemberImportTest : public CounterTest {
protected:
    void TearDown() override {
        CloseExcelConnection();
        CounterTest::TearDown();
    }

    ImportPreview preview(const QString& path, bool autoCode) {
        ClearImportMapping();
        EXPECT_TRUE(ReadImportColumns(ImportKind::Hy, path).ok);
        PreviewOptions o;
        o.autoCode = autoCode;
        EXPECT_EQ(PreviewRefusal(ImportKind::Hy, o), "");
        return BuildImportPreview(ImportKind::Hy, path, o);
    }

    static QStringList previewRows() {
        QStringList out;
        for (const PreviewRow& r : LoadImportPreview())
            out << r.label + "|" + r.status + "|" + QString::number(r.image);
        return out;
    }

    static void untick(const QString& label) {
        for (const PreviewRow& r : LoadImportPreview())
            if (r.label == label) return SetPreviewSelected(r.id, false);
        ADD_FAILURE() << "no row " << label.toStdString();
    }
};

TEST_F(MemberImportTest, TwoRunsOfOneSheet) {
    const QString path =
        WriteWorkbook(programDir(), "会员信息模板.xls",
                      {"会员编号", "会员名称", "会员积分", "联系电话", "加入日期", "备注"},
                      {
                          {"8001", "重复卡", 5},        // a card in use
                          {"9001", QVariant(), 1},      // no name: not listed
                          {"9002", "文字积分", "abc"},  // points not a number
                          {"9003", "小数积分", 2.5},    // fractional points
                          {QVariant(), "空卡号", 1},    // no card
                          {"9005", "重复甲", 3, "138", "2024-01-01", "老客户"},  // a remark
                          {"9005", "重复乙", 4},           // card repeated in the sheet
                          {"90x6", "字母卡", 0},           // not digits
                          {" 9007 ", "王五", QVariant()},  // a name in use
                      });
    ImportOptions o;
    o.classSn = "100002";  // 银卡 0.8

    // Numbering off: the sheet's cards.
    ImportPreview p = preview(path, false);
    ImportSummary s = RunImport(ImportKind::Hy, path, p, o);
    EXPECT_EQ(ImportSummaryText(s),
              "导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入2条\r\n\r\n失败6条\r\n\r\n取消导入0条");
    EXPECT_EQ(previewRows(), (QStringList{
                                 "[8001]重复卡|导入失败,会员编号不能重复!|3",
                                 "[9002]文字积分|导入失败,会员积分必须为非负整数!|3",
                                 "[9003]小数积分|导入失败,会员积分必须为非负整数!|3",
                                 "[]空卡号|导入失败,会员编号不能为空!|3",
                                 "[9005]重复甲|导入成功|2",
                                 "[9005]重复乙|导入失败,会员编号不能重复!|3",
                                 "[90x6]字母卡|导入失败,会员编号只能是数字!|3",
                                 "[9007]王五|导入成功|2",
                             }));
    const QStringList fields{"hy_bh",   "hy_name", "hl_name", "hl_zk",     "hy_jf",
                             "hy_tele", "hy_jrrq", "hy_note", "hy_status", "hy_qx"};
    EXPECT_EQ(rowsOf("select * from jxc_hyxx where id>3 order by id", {}, fields),
              (QStringList{"9005|重复甲|银卡|0.8|3|138|2024-01-01|老客户|1|0",
                           "9007|王五|银卡|0.8|0||||1|0"}));
    EXPECT_EQ(rowsOf("select hy_sn from jxc_hyxx where id>3 order by id", {}, {"hy_sn"}),
              (QStringList{"100004", "100005"}));

    // Numbering on, names unique, two rows unticked: the list shows numbers running on
    // from the largest card (every sheet row advances them); the members get the next
    // free numbers as they are written.
    p = preview(path, true);
    EXPECT_EQ(LoadImportPreview().value(1).label, "[1234567890123459]文字积分");
    untick("[1234567890123459]文字积分");
    untick("[1234567890123460]小数积分");
    o.autoCode = true;
    o.uniqueName = true;
    s = RunImport(ImportKind::Hy, path, p, o);
    EXPECT_EQ(ImportSummaryText(s),
              "导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入4条\r\n\r\n失败2条\r\n\r\n取消导入2条");
    EXPECT_EQ(previewRows(), (QStringList{
                                 "[1234567890123457]重复卡|导入成功|2",
                                 "[1234567890123459]文字积分||1",
                                 "[1234567890123460]小数积分||1",
                                 "[1234567890123461]空卡号|导入成功|2",
                                 "[1234567890123462]重复甲|导入失败,会员名称已经存在!|3",
                                 "[1234567890123463]重复乙|导入成功|2",
                                 "[1234567890123464]字母卡|导入成功|2",
                                 "[1234567890123465]王五|导入失败,会员名称已经存在!|3",
                             }));
    EXPECT_EQ(rowsOf("select hy_bh,hy_name from jxc_hyxx where id>5 order by id", {},
                     {"hy_bh", "hy_name"}),
              (QStringList{"1234567890123457|重复卡", "1234567890123458|空卡号",
                           "1234567890123459|重复乙", "1234567890123460|字母卡"}));
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(MemberImportTest, NumberingWithoutACardColumnAndRollback) {
    const QString path = WriteWorkbook(programDir(), "会员.xls", {"会员名称", "会员积分"},
                                       {{"甲", 1}, {"乙", 2}, {"boom", 3}});
    ClearImportMapping();
    ASSERT_TRUE(ReadImportColumns(ImportKind::Hy, path).ok);
    PreviewOptions po;
    po.autoCode = false;
    EXPECT_EQ(PreviewRefusal(ImportKind::Hy, po), "请选择会员编号对应的Excel字段！");
    po.autoCode = true;
    EXPECT_EQ(PreviewRefusal(ImportKind::Hy, po), "");
    ImportPreview p = BuildImportPreview(ImportKind::Hy, path, po);
    ASSERT_EQ(p.size(), 3);

    // A database error on the third member: nothing of the run stays.
    ExecSql(
        "create trigger no_boom before insert on jxc_hyxx when new.hy_name='boom' "
        "begin select raise(abort,'refused'); end");
    ImportOptions o;
    o.autoCode = true;
    o.classSn = "100001";
    const auto before = dumpDatabase();
    EXPECT_THROW(RunImport(ImportKind::Hy, path, p, o), DbError);
    EXPECT_EQ(dumpDatabase(), before);

    ExecSql("drop trigger no_boom");
    SetPreviewSelected(p.at(2).previewId, false);
    const ImportSummary s = RunImport(ImportKind::Hy, path, p, o);
    EXPECT_EQ(s.imported, 2);
    EXPECT_EQ(s.cancelled, 1);
    EXPECT_EQ(rowsOf("select hy_bh,hy_name,hl_name,hy_jf from jxc_hyxx where id>3 order by id", {},
                     {"hy_bh", "hy_name", "hl_name", "hy_jf"}),
              (QStringList{"1234567890123457|甲|金卡|1", "1234567890123458|乙|金卡|2"}));
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
