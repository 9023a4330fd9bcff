/*
 * Checks how supplier types, customer types and regions are added, renamed and deleted in the
 * database. The same functions serve all of these lists, with a PartnerClassKind supplying the
 * table, the column names and the refusal text, so the tests loop over kinds. Outcomes are read
 * back with SQL, which checks the stored rows as well as the return values.
 */
#include "datamodule.h"
#include "fixture.h"
#include "partner_logic.h"
#include "partner_type_logic.h"

using namespace jxc;

namespace {

class PartnerClassTest : public test::AccountSetTest {};

TEST_F(PartnerClassTest, AddWithDefaultLeavesOnlyTheNewRowMarked) {
    for (const PartnerClassKind* k :
         {&PartnerClassKind::GhsType(), &PartnerClassKind::KhType(), &PartnerClassKind::Zone()}) {
        SCOPED_TRACE(QString(k->table).toStdString());
        QString first, second;
        ASSERT_TRUE(AddPartnerClass(*k, " 甲类 ", true, &first));
        ASSERT_TRUE(AddPartnerClass(*k, "乙'类", true, &second));
        // The same two codes are expected for each kind, so a change to the preset rows of one
        // table breaks that table's pass of the loop.
        EXPECT_EQ(first, "100004");
        EXPECT_EQ(second, "100005");
        // Both adds ask for the default, so the second has to clear the mark set by the first. The
        // count alone would not tell which row kept it.
        EXPECT_EQ(count(k->table, k->col("default") + "<>0"), 1);
        EXPECT_EQ(GetFirstValue("select " + k->col("sn") + " from " + k->table + " where " +
                                k->col("default") + "<>0"),
                  second);
        EXPECT_EQ(GetFirstValue("select " + k->col("name") + " from " + k->table + " where " +
                                    k->col("sn") + "=?",
                                {first}),
                  "甲类");
        // The ASCII apostrophe is stored as a typographic quote: "乙'类" comes back as "乙‘类".
        EXPECT_EQ(GetFirstValue("select " + k->col("name") + " from " + k->table + " where " +
                                    k->col("sn") + "=?",
                                {second}),
                  "乙‘类");
        const int rows = count(k->table);
        EXPECT_FALSE(AddPartnerClass(*k, "   ", false));
        EXPECT_FALSE(ModifyPartnerClass(*k, first, "", false));
        EXPECT_EQ(count(k->table), rows);
    }
}

TEST_F(PartnerClassTest, NamesInUseCannotBeDeletedAndRenamesFollow) {
    // This customer is what puts its type and its region in use; no supplier is given either.
    PartnerInput kh;
    kh.name = "只有客户";
    kh.type = "A级客户";
    kh.region = "地市区域";
    ASSERT_EQ(AddPartner(PartnerKind::Customer(), kh), PartnerSaveResult::Saved);

    struct Case {
        const PartnerClassKind* kind;
        QString code;
        bool inUse;
    };
    const Case cases[] = {
        {&PartnerClassKind::KhType(), "100001", true},   // A级客户
        {&PartnerClassKind::KhType(), "100002", false},  // B级客户
        {&PartnerClassKind::Zone(), "100002", true},     // used by a customer only
        {&PartnerClassKind::Zone(), "100003", false},
        {&PartnerClassKind::GhsType(), "100001", false},  // no supplier has a type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.kind->table + " " + c.code).toStdString());
        const int before = count(c.kind->table);
        if (c.inUse) {
            // The refusal arrives as a DbError. ADD_FAILURE covers the case where the delete
            // returns normally.
            try {
                DeletePartnerClass(*c.kind, c.code);
                ADD_FAILURE() << "deleted a name in use";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message(), c.kind->inUseRefusal);
            }
            EXPECT_EQ(count(c.kind->table), before);
        } else {
            DeletePartnerClass(*c.kind, c.code);
            EXPECT_EQ(count(c.kind->table), before - 1);
        }
    }
    EXPECT_EQ(PartnerClassKind::Zone().inUseRefusal, "该地区供货商在使用，不能删除！");

    // A rename carries into the partners that hold the name.
    ASSERT_TRUE(ModifyPartnerClass(PartnerClassKind::KhType(), "100001", "甲级客户", false));
    EXPECT_EQ(GetFirstValue("select kt_name from jxc_khxx where kh_name='只有客户'"), "甲级客户");
}

}  // namespace
