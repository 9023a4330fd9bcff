// The wait cursor: the guard's nesting and its restoring after an exception, and a grid's
// query, its count and the reading of its remaining rows seen from inside SQLite with the
// wait cursor showing, the pointer restored afterwards, also when the query fails.

#include "waitcursor.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <stdexcept>

#include "cursor_probe.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"

using namespace jxc;
using jxc::test::CursorCalls;
using jxc::test::WaitCursorShown;

namespace {

int shows = 0;
int restores = 0;

TEST(WaitCursorGuard, OutermostGuardShowsAndRestoresOnceAlsoThroughAnException) {
    WaitCursor::SetIndicator([] { ++shows; }, [] { ++restores; });
    shows = restores = 0;
    {
        const WaitCursor outer;
        EXPECT_EQ(shows, 1);
        {
            const WaitCursor inner;
            EXPECT_EQ(WaitCursor::Depth(), 2);
        }
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(restores, 0);
    }
    EXPECT_EQ(restores, 1);
    EXPECT_THROW(
        {
            const WaitCursor guard;
            throw std::runtime_error("statement failed");
        },
        std::runtime_error);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(restores, 2);
    EXPECT_EQ(WaitCursor::Depth(), 0);

    // The application's cursor: shown while a guard lives, the one before it restored.
    InstallWaitCursor();
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    {
        const WaitCursor outer;
        const WaitCursor inner;
        EXPECT_TRUE(WaitCursorShown());
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

class GridWaitCursorTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        InstallWaitCursor();
        ASSERT_TRUE(test::RegisterCursorFunction(F_DataModule->ADOConn()));
        // More accounts than a query's model reads at once, so that rows are left unread.
        ExecSql(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<600) "
            "insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) "
            "select 200000+i,'银行','账户'||i,i,'' from n");
        CursorCalls().clear();
        grid_ = std::make_unique<DataGrid>();
        grid_->setReadOnDemand(true);
        grid_->gridModel()->setChunkSize(1);
        grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Yhzh")));
        grid_->addColumn(QStringLiteral("yh_name"), QStringLiteral("账户名称"));
        grid_->addColumn(QStringLiteral("yh_zje"), QStringLiteral("期初金额"), -1,
                         ColumnKind::Money());
        grid_->setFooter(QStringLiteral("yh_zje"), FooterItem::Sum());
    }
    void TearDown() override {
        grid_.reset();
        AccountSetTest::TearDown();
    }
    // The labels cursor_seen was called with while the wait cursor did not show.
    static QStringList unseen() {
        QStringList out;
        for (const auto& [label, shown] : CursorCalls())
            if (!shown) out << label;
        return out;
    }
    static int calls(const QString& label) {
        int n = 0;
        for (const auto& call : CursorCalls()) n += call.first == label;
        return n;
    }
    std::unique_ptr<DataGrid> grid_;
};

TEST_F(GridWaitCursorTest, QueryCountAndTheRestOfTheRowsRunUnderTheWaitCursor) {
    F_DataModule->OpenNamedQuery(
        QStringLiteral("Q_Yhzh"),
        QStringLiteral("select yh_name,yh_zje from jxc_yhzh where cursor_seen('list') order by id"),
        {}, QStringLiteral("select yh_zje from jxc_yhzh where cursor_seen('count')"));
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GT(calls("list"), 0);
    EXPECT_GE(calls("count"), 603);  // the footer's count and sum, by SQLite
    EXPECT_EQ(grid_->rowCount(), 603);
    EXPECT_FALSE(grid_->gridModel()->isComplete());
    EXPECT_EQ(unseen(), QStringList());

    // A sort reads the rows not read yet.
    CursorCalls().clear();
    grid_->sortByColumn(1);
    EXPECT_TRUE(grid_->gridModel()->isComplete());
    EXPECT_GT(calls("list"), 0);
    EXPECT_EQ(unseen(), QStringList());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(GridWaitCursorTest, AFailingQueryRestoresThePointer) {
    EXPECT_THROW(
        F_DataModule->OpenNamedQuery(
            QStringLiteral("Q_Yhzh"),
            QStringLiteral("select yh_name,yh_zje from jxc_yhzh where cursor_seen('fail')")),
        DbError);
    ASSERT_EQ(calls("fail"), 1);
    EXPECT_EQ(unseen(), QStringList());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(WaitCursor::Depth(), 0);
    // A statement refused before it runs leaves it too.
    EXPECT_THROW(F_DataModule->OpenNamedQuery(QStringLiteral("Q_Yhzh"),
                                              QStringLiteral("select nonsense from nowhere")),
                 DbError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
