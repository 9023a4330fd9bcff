// The sliding notice shows whole and clear of the work area's edges, however much text
// it carries.

#include "tips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using namespace jxc;

namespace {

TEST(TipsTest, ANoticeRisesUntilItShowsWholeClearOfTheEdges) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"short", QStringLiteral("信息保存成功！")},
        {"long", QStringLiteral("商品信息已成功保存！\r\n\r\n现在可以继续添加新的商品。\r\n\r\n"
                                "保存后的商品可以在商品清单中查到，也可以在进货和销售单据中直接"
                                "选用，或者打印商品的条码标签。")},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!F_Tips) F_Tips = new TF_Tips;
        F_Tips->setTiming(60000, 60000);  // the test drives the ticks itself
        ShowTip(c.text);
        for (int i = 0; i < 1000 && F_Tips->Step == 1; ++i) F_Tips->RiseTick();
        ASSERT_EQ(F_Tips->Step, 2) << "the notice stopped rising";
        const QRect shown = F_Tips->frameGeometry();
        EXPECT_TRUE(area.contains(shown)) << "shown whole";
        EXPECT_GE(area.right() - shown.right(), 12);
        EXPECT_GE(area.bottom() - shown.bottom(), 12);
        // The notice rises at least the usual 100 pixels.
        EXPECT_LE(shown.top(), area.y() + area.height() - 100);
        delete F_Tips, F_Tips = nullptr;
    }
}

}  // namespace
