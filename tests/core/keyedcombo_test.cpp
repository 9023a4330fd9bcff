/*
 * Checks the helpers that fill a QComboBox from a database table, with or without a hidden key
 * behind each text. The tests prepare rows, fill the box, then read texts by index and keys
 * through GetCxComboKey or GetComboKey. They fix where extra items go, which key they carry, how
 * order and where clauses act and what raises an error. The last ones watch the box as a widget:
 * no change signal during a fill, and a width that follows the longest item.
 */
#include "keyedcombo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <stdexcept>

#include "combo_fit.h"
#include "datamodule.h"
#include "fixture.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

QStringList texts(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

QStringList keys(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << GetCxComboKey(&box, i);
    return out;
}

}  // namespace

// Tests run with three warehouses: 100001, which the account set brings along, and the two added
// here, so an order by id gives the keys in ascending order.
class KeyedComboTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        ExecSql(
            "insert into jxc_ckxx (ck_sn, ck_name, ck_default) values ('100002', '二号仓库', 0)");
        ExecSql(
            "insert into jxc_ckxx (ck_sn, ck_name, ck_default) values ('100003', '三号仓库', 0)");
    }
    QComboBox box;
};

TEST_F(KeyedComboTest, FirstItemCarriesTheExtraKeyBeforeTheRows) {
    FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "ck_sn", "id", "所有仓库");
    EXPECT_EQ(texts(box), (QStringList{"所有仓库", "主仓库", "二号仓库", "三号仓库"}));
    EXPECT_EQ(keys(box), (QStringList{"-1", "100001", "100002", "100003"}));
    // The extra item takes index 0, so the rows are shifted by one: index 2 is the second row,
    // 100002, and index 3 the third.
    box.setCurrentIndex(2);
    EXPECT_EQ(GetCxComboKey(&box, box.currentIndex()), "100002");
    EXPECT_EQ(GetComboKey(&box, 3), "100003");

    // Without a first item only the rows; a refill replaces the old items.
    FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "ck_sn", "id desc", "");
    EXPECT_EQ(keys(box), (QStringList{"100003", "100002", "100001"}));
}

TEST_F(KeyedComboTest, WhereClauseFiltersWithBoundValues) {
    FillKeyedComboWhere(&box, "jxc_ckxx", "ck_name", "ck_sn", "id", "where ck_sn<>?", "所有仓库",
                        {"100002"});
    EXPECT_EQ(texts(box), (QStringList{"所有仓库", "主仓库", "三号仓库"}));
    EXPECT_EQ(keys(box), (QStringList{"-1", "100001", "100003"}));
}

TEST_F(KeyedComboTest, LastItemOnlyWithAWhereClause) {
    // Four users for the filter: two that pass it, 李四 with u_xs 0 and one with an empty name. The
    // clause leaves 100001 and 100002; without a clause all four are listed, the empty name
    // included.
    ExecSql("update jxc_user set u_name='老王', u_xs=1 where u_sn='100001'");
    ExecSql("insert into jxc_user (u_sn, u_name, u_xs) values ('100002', '张三', 1)");
    ExecSql("insert into jxc_user (u_sn, u_name, u_xs) values ('100003', '李四', 0)");
    ExecSql("insert into jxc_user (u_sn, u_name, u_xs) values ('100004', '', 1)");
    struct Case {
        const char* where;
        const char* last;
        QStringList texts;
        QStringList keys;
    };
    const Case cases[] = {
        {"where u_xs<>0 and u_name<>'' and u_name is not null",
         "新增经办人.....",
         {"老王", "张三", "新增经办人....."},
         {"100001", "100002", "-1"}},
        {"where u_xs<>0 and u_name<>'' and u_name is not null",
         "",
         {"老王", "张三"},
         {"100001", "100002"}},
        // No where-clause: no extra item even with its text given.
        {"",
         "新增经办人.....",
         {"老王", "张三", "李四", ""},
         {"100001", "100002", "100003", "100004"}},
    };
    for (const Case& c : cases) {
        FillKeyedComboWhereLast(&box, "jxc_user", "u_name", "u_sn", "id",
                                QString::fromUtf8(c.where), QString::fromUtf8(c.last));
        EXPECT_EQ(texts(box), c.texts) << c.where << " / " << c.last;
        EXPECT_EQ(keys(box), c.keys) << c.where << " / " << c.last;
    }
}

TEST_F(KeyedComboTest, PlainFillersPlaceTheirExtraItemsDifferently) {
    ExecSql("delete from jxc_dw");
    ExecSql("insert into jxc_dw (dw_name) values ('袋')");
    ExecSql("insert into jxc_dw (dw_name) values ('瓶')");
    struct Case {
        bool cx;
        const char* blank;
        const char* extra;
        QStringList texts;
    };
    // A blank argument of "1" adds an empty item, "0" none. FillComboItems puts the empty item
    // before the extra text, FillCxComboItems after it; an empty extra text adds nothing. The rows
    // follow in both, and "id desc" lists 瓶, inserted last, before 袋.
    const Case cases[] = {
        {false, "1", "增加新单位...", {"", "增加新单位...", "瓶", "袋"}},
        {true, "1", "增加新单位...", {"增加新单位...", "", "瓶", "袋"}},
        {false, "0", "增加新单位...", {"增加新单位...", "瓶", "袋"}},
        {true, "0", "", {"瓶", "袋"}},
        {false, "1", "", {"", "瓶", "袋"}},
    };
    for (const Case& c : cases) {
        if (c.cx)
            FillCxComboItems(&box, "jxc_dw", "dw_name", "id desc", c.blank,
                             QString::fromUtf8(c.extra));
        else
            FillComboItems(&box, "jxc_dw", "dw_name", "id desc", c.blank,
                           QString::fromUtf8(c.extra));
        EXPECT_EQ(texts(box), c.texts) << c.cx << c.blank << c.extra;
        EXPECT_EQ(GetComboKey(&box, 0), "");  // plain items carry no key
    }
}

TEST_F(KeyedComboTest, KeyedItemsInTheGivenOrder) {
    ExecSql("update jxc_ckxx set ck_default=1 where ck_sn='100003'");
    ExecSql("update jxc_ckxx set ck_default=0 where ck_sn='100001'");
    // 100003 leads because its ck_default is 1; the other two tie at 0 and fall back to id
    // descending, so 100002 comes before 100001.
    FillKeyedComboItems(&box, "jxc_ckxx", "ck_name", "ck_sn", "ck_default desc,id desc");
    EXPECT_EQ(keys(box), (QStringList{"100003", "100002", "100001"}));
}

TEST_F(KeyedComboTest, AccountSetListNeedsItsConnection) {
    // The list of account sets lives in a database of its own, which must be connected first; the
    // connection to the current set does not serve.
    EXPECT_THROW(FillZtKeyedCombo(&box, "jxc_xtzt", "zt_name", "zt_dbname", "zt_sn"), DbError);
    ConnectZtDatabase();
    ExecOn(F_DataModule->ADOConnZT(),
           "insert into jxc_xtzt (zt_sn, zt_name, zt_dbname) values ('100002', '分店帐套', "
           "'jxc_100002.mdb')");
    FillZtKeyedCombo(&box, "jxc_xtzt", "zt_name", "zt_dbname", "zt_sn");
    EXPECT_EQ(texts(box), (QStringList{"系统默认帐套", "分店帐套"}));
    EXPECT_EQ(keys(box), (QStringList{"jxc.mdb", "jxc_100002.mdb"}));
    CloseZtDatabase();
}

TEST_F(KeyedComboTest, IndexOfNoItemIsAnError) {
    FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "ck_sn", "id", "所有仓库");
    EXPECT_THROW(GetCxComboKey(&box, -1), std::out_of_range);
    // The box holds the extra item and three rows, so 3 is the last valid index and 4 the first
    // beyond it.
    EXPECT_THROW(GetCxComboKey(&box, 4), std::out_of_range);
    EXPECT_THROW(GetComboKey(&box, 99), std::out_of_range);
    EXPECT_THROW(FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "no_such", "id", ""), DbError);
    EXPECT_THROW(FillKeyedCombo(&box, "jxc_nothing", "ck_name", "ck_sn", "id", ""), DbError);
}

TEST_F(KeyedComboTest, FillingRunsNoChangeHandler) {
    int changes = 0;
    // Adding the first item to an empty QComboBox normally moves the current index from -1 to 0
    // and emits this signal, so a count of 0 shows that the fill holds it back.
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] {
        ++changes;
        // A handler that looks something up would otherwise run in the middle of the fill.
        GetFirstValue("select count(*) from jxc_ckxx");
    });
    FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "ck_sn", "id", "所有仓库");
    FillKeyedCombo(&box, "jxc_ckxx", "ck_name", "ck_sn", "id desc", "");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.count(), 3);
}

// A box shown before it is filled (a window fills its lists on activation) grows to its
// longest item with every fill, in a row that leaves it room; a box given its own size
// policy keeps it.
TEST_F(KeyedComboTest, FilledBoxesAreWideEnoughForTheirLongestItem) {
    ExecSql("insert into jxc_ckxx (ck_sn, ck_name, ck_default) values ('100004', ?, 0)",
            {QStringLiteral("城东农资配送中心第二仓库")});
    QWidget row;
    // The row owns the layout, and widgets added to the layout become children of the row, so the
    // plain new needs no delete.
    auto* lay = new QHBoxLayout(&row);
    lay->addWidget(new QLabel(QStringLiteral("仓库：")));
    auto* warehouses = new QComboBox;
    auto* fixed = new QComboBox;
    fixed->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fixed->setMinimumContentsLength(3);
    lay->addWidget(warehouses);
    lay->addWidget(fixed);
    // The stretch takes the spare width, so the boxes get the width they ask for.
    lay->addStretch();
    row.resize(900, 40);
    row.show();
    QApplication::processEvents();

    FillKeyedCombo(warehouses, "jxc_ckxx", "ck_name", "ck_sn", "id", "所有仓库");
    FillKeyedCombo(fixed, "jxc_ckxx", "ck_name", "ck_sn", "id", "所有仓库");
    // The layout is redone at once here; otherwise the new size hint would take effect only when
    // events are next processed, and the widths read below would be stale.
    lay->activate();
    EXPECT_EQ(test::CutComboItems(warehouses), QStringList());
    EXPECT_EQ(fixed->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A refill with shorter items lets the box shrink again.
    const int wide = warehouses->width();
    FillKeyedComboWhere(warehouses, "jxc_ckxx", "ck_name", "ck_sn", "id", "where ck_sn<>?",
                        "所有仓库", {"100004"});
    lay->activate();
    EXPECT_EQ(test::CutComboItems(warehouses), QStringList());
    EXPECT_LT(warehouses->width(), wide);
}
