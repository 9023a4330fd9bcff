/*
 * Exercises the goods class tree through its logic functions on a test account set, reading
 * classes back with GoodsClassByCid or counting their rows. The tree starts with a root of key 1.
 * A new class gets a code built on its parent's code, while a later move changes the parent key
 * and leaves the code alone. The delete and move tests rest on that split, because after a move
 * the code no longer tells where a class hangs.
 */
#include "datamodule.h"
#include "fixture.h"
#include "goodsclass_logic.h"

using namespace jxc;

namespace {

class GoodsClassTest : public test::AccountSetTest {
protected:
    // Inserts the goods by plain SQL, past the checks for saving goods. The row holds both the
    // class key and the class code, so callers take the code from GoodsClassByCid to keep the two
    // in step.
    void addGoods(const QString& sn, qint64 cid, const QString& gcSn) {
        ExecSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_tjsp,g_jy,gc_cid,gc_sn) "
                               "values (?,?,0,0,?,?)"),
                {sn, QString(QStringLiteral("货") + sn), cid, gcSn});
    }
};

TEST_F(GoodsClassTest, CodesAtTheTopLevelAndBelow) {
    struct Case {
        const char* label;
        int parentIndex;  // index into created keys; -1 the root
        const char* code;
    };
    const Case cases[] = {
        {"first top-level class", -1, "1000"}, {"second top-level class", -1, "1001"},
        {"first child of 1000", 0, "1000100"}, {"second child of 1000", 0, "1000101"},
        {"first child of 1001", 1, "1001100"}, {"grandchild", 2, "1000100100"},
    };
    QList<qint64> keys;
    for (const Case& c : cases) {
        // A case can refer only to parents created before it, since keys grows by one per pass.
        // The grandchild has index 2, so its parent is keys[2] = 4, the class coded 1000100, and
        // its own code is 1000100100.
        const qint64 parent = c.parentIndex < 0 ? 1 : keys[c.parentIndex];
        const qint64 cid = AddGoodsClass(parent);
        keys << cid;
        const GoodsClassRow r = GoodsClassByCid(cid);
        EXPECT_EQ(r.sn, QString::fromLatin1(c.code)) << c.label;
        EXPECT_EQ(r.pid, parent) << c.label;
        EXPECT_EQ(r.name, QStringLiteral("新类别")) << c.label;
        EXPECT_EQ(r.jm, QStringLiteral("XLB")) << c.label;
    }
    // Keys are one above the largest key in the tree.
    EXPECT_EQ(keys.first(), 2);
    // Six classes added to a tree that holds just the root take the keys 2 to 7.
    EXPECT_EQ(keys.last(), 7);
}

TEST_F(GoodsClassTest, RenameKeepsTheCodeAndRefreshesTheShortCode) {
    const qint64 cid = AddGoodsClass(1);
    EXPECT_TRUE(RenameGoodsClass(cid, QStringLiteral("复合肥")));
    const GoodsClassRow r = GoodsClassByCid(cid);
    EXPECT_EQ(r.name, QStringLiteral("复合肥"));
    EXPECT_EQ(r.jm, QStringLiteral("FHF"));
    EXPECT_EQ(r.sn, QStringLiteral("1000"));
    // The root refuses a new name: the call returns false and the stored name stays.
    EXPECT_FALSE(RenameGoodsClass(1, QStringLiteral("x")));
    EXPECT_EQ(GoodsClassByCid(1).name, QStringLiteral("所有类别"));
}

TEST_F(GoodsClassTest, DeleteGuard) {
    struct Case {
        const char* label;
        bool goodsInSelf;
        bool goodsInChild;
        bool goodsInMovedChild;
        DeleteClassResult expected;
    };
    const Case cases[] = {
        {"empty class with a subclass", false, false, false, DeleteClassResult::Deleted},
        {"goods of its own", true, false, false, DeleteClassResult::HasGoods},
        {"goods only in a subclass", false, true, false, DeleteClassResult::HasGoods},
        // A class moved below keeps its code, which does not share the prefix.
        {"goods in a class moved below it", false, false, true, DeleteClassResult::HasGoods},
    };
    for (const Case& c : cases) {
        // The cases share one account set, so both tables are cut back first; the root stays
        // because its gc_pid is 0. New keys are one above the largest, so a gets key 2 in each
        // pass, and goods left from an earlier case would count as its own.
        ExecSql(QStringLiteral("delete from jxc_goodsclass where gc_pid<>0"));
        ExecSql(QStringLiteral("delete from jxc_goods where g_sn<>'00000000'"));
        const qint64 a = AddGoodsClass(1);
        const qint64 child = AddGoodsClass(a);
        const qint64 other = AddGoodsClass(1);
        const qint64 moved = AddGoodsClass(other);
        if (c.goodsInSelf) addGoods("A1", a, GoodsClassByCid(a).sn);
        if (c.goodsInChild) addGoods("A2", child, GoodsClassByCid(child).sn);
        if (c.goodsInMovedChild) {
            addGoods("A3", moved, GoodsClassByCid(moved).sn);
            // moved was created below other as 1001100 and keeps that code below a, whose code is
            // 1000. A guard that looked for goods by code prefix alone would miss A3.
            ASSERT_TRUE(DropGoodsClass(moved, a)) << c.label;
        }
        EXPECT_EQ(DeleteGoodsClass(a), c.expected) << c.label;
        // A deletion takes the subtree along and a refusal leaves it whole, so child shares the
        // fate of a.
        const bool gone = c.expected == DeleteClassResult::Deleted;
        EXPECT_EQ(count("jxc_goodsclass", "gc_cid=?", {a}), gone ? 0 : 1) << c.label;
        EXPECT_EQ(count("jxc_goodsclass", "gc_cid=?", {child}), gone ? 0 : 1) << c.label;
    }
    EXPECT_EQ(DeleteGoodsClass(1), DeleteClassResult::IsRoot);
    EXPECT_EQ(count("jxc_goodsclass", "gc_cid=1"), 1);
}

TEST_F(GoodsClassTest, ClassWhoseGoodsWereDeletedCanBeDeleted) {
    const qint64 a = AddGoodsClass(1);
    addGoods("B1", a, GoodsClassByCid(a).sn);
    EXPECT_EQ(DeleteGoodsClass(a), DeleteClassResult::HasGoods);
    ExecSql(QStringLiteral("delete from jxc_goods where g_sn='B1'"));
    EXPECT_EQ(DeleteGoodsClass(a), DeleteClassResult::Deleted);
}

TEST_F(GoodsClassTest, MovesChangeOnlyTheParent) {
    const qint64 a = AddGoodsClass(1);
    const qint64 b = AddGoodsClass(1);
    const qint64 a1 = AddGoodsClass(a);
    EXPECT_FALSE(MoveGoodsClassUp(a));  // directly below the root
    EXPECT_TRUE(MoveGoodsClassUp(a1));
    EXPECT_EQ(GoodsClassByCid(a1).pid, 1);
    EXPECT_EQ(GoodsClassByCid(a1).sn, QStringLiteral("1000100"));
    // a has next sibling b; a1 is the last child so it goes to its previous sibling.
    EXPECT_TRUE(MoveGoodsClassDown(a));
    // Siblings do not follow code order: by code, a1 (1000100) would stand between 1000 and 1001,
    // and a would have landed below a1 instead of b.
    EXPECT_EQ(GoodsClassByCid(a).pid, b);
    EXPECT_TRUE(MoveGoodsClassDown(a1));
    EXPECT_EQ(GoodsClassByCid(a1).pid, b);
    EXPECT_TRUE(MoveGoodsClassDown(a));  // a is now first child of b, next sibling a1
    EXPECT_EQ(GoodsClassByCid(a).pid, a1);
    // An only child has no sibling to move under, so the move down is refused.
    const qint64 lone = AddGoodsClass(a);
    EXPECT_FALSE(MoveGoodsClassDown(lone));
    EXPECT_FALSE(MoveGoodsClassDown(1));
}

TEST_F(GoodsClassTest, DropOnlyOntoAShallowerNode) {
    const qint64 a = AddGoodsClass(1);
    const qint64 a1 = AddGoodsClass(a);
    const qint64 a11 = AddGoodsClass(a1);
    const qint64 b = AddGoodsClass(1);
    EXPECT_FALSE(CanDropGoodsClass(1, a));
    EXPECT_FALSE(CanDropGoodsClass(a, b));    // same level
    EXPECT_FALSE(CanDropGoodsClass(a, a11));  // deeper, and inside its own subtree
    // a11 is on level 3 and b on level 1; the target need not be one of its ancestors.
    EXPECT_TRUE(CanDropGoodsClass(a11, b));
    EXPECT_TRUE(DropGoodsClass(a11, 1));
    EXPECT_EQ(GoodsClassByCid(a11).pid, 1);
}

TEST_F(GoodsClassTest, ClassSearchMatchesShortCodeOrNameButNotTheRoot) {
    const qint64 a = AddGoodsClass(1);
    RenameGoodsClass(a, QStringLiteral("复合肥"));
    // Lower-case fh finds the short code FHF, so the search ignores case.
    EXPECT_EQ(FindGoodsClassName(QStringLiteral("fh")), QStringLiteral("复合肥"));
    EXPECT_EQ(FindGoodsClassName(QStringLiteral("复合")), QStringLiteral("复合肥"));
    EXPECT_EQ(FindGoodsClassName(QStringLiteral("所有")), QString());
}

}  // namespace
