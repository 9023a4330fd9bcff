// The business analysis works its figures out under the wait cursor: every statement of
// the overview runs with it showing, and the pointer comes back afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>

#include "cursor_probe.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "waitcursor.h"
#include "yyfx.h"
#include "yyfx_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class YyfxWaitCursorTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedYyfxRows();
        curAdminName = QStringLiteral("admin");
        InstallWaitCursor();
    }
};

TEST_F(YyfxWaitCursorTest, OverviewFiguresRunUnderTheWaitCursor) {
    TF_Yyfx w;
    w.show();
    QApplication::processEvents();
    child<QDateEdit>(&w, "tdate1")->setDate(QDate(2024, 5, 1));
    child<QDateEdit>(&w, "tdate2")->setDate(QDate(2024, 5, 31));
    CursorProbe probe(F_DataModule->ADOConn());
    ASSERT_TRUE(probe.installed());
    clickEnabled(&w, "btnTj");
    EXPECT_EQ(w.figureText("cgzsl"), "5");
    EXPECT_GT(probe.shown, 0);
    EXPECT_EQ(probe.notShown, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
