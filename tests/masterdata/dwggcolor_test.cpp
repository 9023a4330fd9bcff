/*
 * Runs the goods units, colours and specifications through the same functions, with AttrInfo
 * supplying the table and column names for the chosen kind. An item is added by name and deleted
 * by code.
 */
#include "datamodule.h"
#include "dwggcolor_logic.h"
#include "fixture.h"

using namespace jxc;

namespace {

class GoodsAttrTest : public test::AccountSetTest {};

TEST_F(GoodsAttrTest, AddListAndDeleteEachMember) {
    struct Case {
        GoodsAttr attr;
        const char* nextCode;
        int defaults;
    };
    // New codes follow the default rows, which start at 100001: five units make 100006 the next.
    for (const Case& c : {Case{GoodsAttr::Unit, "100006", 5}, Case{GoodsAttr::Colour, "100005", 4},
                          Case{GoodsAttr::Spec, "100004", 3}}) {
        const GoodsAttrInfo& a = AttrInfo(c.attr);
        EXPECT_EQ(count(a.table), c.defaults) << a.table.toStdString();
        EXPECT_EQ(AddGoodsAttr(c.attr, QStringLiteral(" 新名 ")), QString::fromLatin1(c.nextCode))
            << a.table.toStdString();
        // Newest first in the list.
        QSqlQuery& q = OpenSelect(AttrListSql(c.attr));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(a.nameColumn).toString(), QStringLiteral("新名"))
            << a.table.toStdString();
        q.finish();
        // Names may repeat.
        AddGoodsAttr(c.attr, QStringLiteral("新名"));
        EXPECT_EQ(count(a.table, a.nameColumn + "='新名'"), 2) << a.table.toStdString();
        DeleteGoodsAttr(c.attr, QString::fromLatin1(c.nextCode));
        EXPECT_EQ(count(a.table, a.snColumn + "=?", {QString::fromLatin1(c.nextCode)}), 0);
        // Two were added and one deleted. Deleting by code left the other row of the same name:
        // for units 5 + 2 - 1 = 6.
        EXPECT_EQ(count(a.table), c.defaults + 1) << a.table.toStdString();
    }
}

TEST_F(GoodsAttrTest, NamesAreCleanedAndGoodsKeepDeletedNames) {
    // The asterisk is dropped from the stored name.
    AddGoodsAttr(GoodsAttr::Unit, QStringLiteral("100g*24袋"));
    EXPECT_EQ(count("jxc_dw", "dw_name='100g24袋'"), 1);
    ExecSql("insert into jxc_goods (g_sn,g_tjsp,g_jy,dw_name) values ('U1',0,0,'箱')");
    DeleteGoodsAttr(GoodsAttr::Unit, QStringLiteral("100004"));
    EXPECT_EQ(count("jxc_dw", "dw_name='箱'"), 0);
    // A goods row holds the unit's name itself, so deleting the unit does not change it.
    EXPECT_EQ(count("jxc_goods", "g_sn='U1' and dw_name='箱'"), 1);
}

}  // namespace
