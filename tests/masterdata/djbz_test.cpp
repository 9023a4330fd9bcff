/*
 * Checks the stored remarks, the remark history and the tags of the windows that may ask for a
 * remark. SaveRemark adds when the code is empty and otherwise changes the row of that code; it
 * trims the text before comparing it with the others.
 */
#include "datamodule.h"
#include "djbz_logic.h"
#include "fixture.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

class RemarkTest : public AccountSetTest {};

TEST_F(RemarkTest, AddModifyDuplicatesAndDelete) {
    EXPECT_EQ(SaveRemark({}, "   "), "备注信息必须填写！");
    QString a, b;
    ASSERT_EQ(SaveRemark({}, " 货到付款 ", &a), "");
    ASSERT_EQ(SaveRemark({}, "月结", &b), "");
    EXPECT_EQ(a, "100001");
    EXPECT_EQ(b, "100002");
    EXPECT_EQ(GetFirstValue("select dj_name from jxc_djbz where dj_sn=?", {a}), "货到付款");
    // Spaces at the ends do not make a new text.
    EXPECT_EQ(SaveRemark({}, "货到付款  "), "备注信息不能重复！");
    // Keeping its own text is allowed, taking another's is not.
    EXPECT_EQ(SaveRemark(a, "货到付款"), "");
    EXPECT_EQ(SaveRemark(a, "月结"), "备注信息不能重复！");
    EXPECT_EQ(SaveRemark(a, "现金结算"), "");
    EXPECT_EQ(GetFirstValue("select dj_name from jxc_djbz where dj_sn=?", {a}), "现金结算");
    DeleteRemark(a);
    // The table began empty, so the row left is 月结.
    EXPECT_EQ(count("jxc_djbz"), 1);
}

// The purchase receipt with an empty note and the note of the sales bill must both stay out of the
// list.
TEST_F(RemarkTest, HistoryListsOnlyPurchaseReceiptNotes) {
    ExecSql("insert into jxc_jhd (j_sn,j_note) values ('CJ1','送货上门')");
    ExecSql("insert into jxc_jhd (j_sn,j_note) values ('CJ2','')");
    ExecSql("insert into jxc_lsxsd (gl_djh,ls_note) values ('XS1','销售备注')");
    QSqlQuery& q = OpenSelect(kDjbzHistorySql);
    QStringList notes;
    while (q.next()) notes << q.value(0).toString();
    q.finish();
    EXPECT_EQ(notes, QStringList{"送货上门"});
}

TEST(RemarkCallers, KnownCallers) {
    for (const char* t : {"jh", "th", "xs", "xsth", "xshh", "thxs"})
        EXPECT_TRUE(IsRemarkCaller(t)) << t;
    // Tags are compared with case: jh is known, JH is not.
    for (const char* t : {"", "kcdb", "bsby", "JH"}) EXPECT_FALSE(IsRemarkCaller(t)) << t;
}

}  // namespace
