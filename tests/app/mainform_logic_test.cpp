#include "mainform_logic.h"

#include "datamodule.h"
#include "fixture.h"

using namespace jxc;

namespace {

using MainFormLogicTest = test::AccountSetTest;

// Each login hands the newest waiting handover (no successor, null or empty, and a
// recorded operator) to the operator; older waiting ones come next, taken ones never.
TEST_F(MainFormLogicTest, HandoversAreClaimedNewestFirst) {
    ExecSql(
        "insert into jxc_jbgl (jb_curruser,jb_nextuser) values "
        "('张三',null),('李四','赵六'),('王五',''),('',null)");
    auto nextOf = [](const char* curr) {
        return GetFirstValue("select coalesce(jb_nextuser,'-') from jxc_jbgl where jb_curruser=?",
                             {QString::fromUtf8(curr)});
    };
    ASSERT_TRUE(ClaimWaitingHandover("admin"));
    EXPECT_EQ(nextOf("王五"), "admin");
    EXPECT_EQ(nextOf("张三"), "-");
    ASSERT_TRUE(ClaimWaitingHandover("钱七"));
    EXPECT_EQ(nextOf("张三"), "钱七");
    EXPECT_FALSE(ClaimWaitingHandover("孙八"));
    EXPECT_EQ(nextOf("李四"), "赵六");
    EXPECT_EQ(nextOf("王五"), "admin");
    EXPECT_EQ(nextOf(""), "-");
}

}  // namespace
