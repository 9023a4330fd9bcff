// Every window built on the bill-query panel, as the user sees its choices and its filter
// row: the view radios show exactly the chosen view checked after each click and each
// setView and once the window is opened again, and the radios of the views' own pages
// (a chart's "柱状显示"/"饼状显示") keep their own one choice beside them; "至" stands
// between its two dates however wide the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bill_query_panel.h"
#include "cgth.h"
#include "cgth_zdth.h"
#include "pixels.h"
#include "program_look.h"
#include "spcgtj.h"
#include "spxsph.h"
#include "spxstj.h"
#include "stat_window_fixture.h"
#include "windows.h"
#include "xsdjcx.h"
#include "xsth.h"
#include "ywycgtj.h"
#include "ywyxstj.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class QueryPanelWindowTest : public StatisticsWindowTest {
protected:
    void SetUp() override {
        StatisticsWindowTest::SetUp();
        RegisterProgramWindows();  // the doors the windows open their parts through
    }
};

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

template <class W>
WindowCase Case(const char* name) {
    return {name, [] { return std::make_unique<W>(); }};
}

// The windows built on the panel: the statistics, the bill queries and the return windows
// with their query tabs.
const WindowCase kWindows[] = {
    Case<TF_Spxstj>("商品销售统计"),    Case<TF_Spcgtj>("商品采购统计"),
    Case<TF_Spxsph>("商品销售排行"),    Case<TF_Ywycgtj>("业务员采购统计"),
    Case<TF_Ywyxstj>("业务员销售统计"), Case<TF_Xsdjcx>("销售单据查询"),
    Case<TF_Cgth_Zdth>("采购单据查询"), Case<TF_Cgth>("采购退货"),
    Case<TF_Xsth>("顾客退货"),
};

// The view radios of a panel: the radio buttons that sit in the panel itself.
QList<QRadioButton*> ViewRadios(BillQueryPanel* panel) {
    return panel->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The texts of the radios checked.
QStringList Checked(const QList<QRadioButton*>& radios) {
    QStringList on;
    for (QRadioButton* r : radios)
        if (r->isChecked()) on << r->text();
    return on;
}

// The tabs on the way to w switched to it, as the user brings it to the front.
void Front(QWidget* w) {
    for (QWidget *c = w, *p = w->parentWidget(); p; c = p, p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(c);
    QApplication::processEvents();
}

// The choices of a window as the user sees them: each panel's view radios, and every other
// set of radio buttons (those in one widget) with the count of its radios checked.
class Choices {
public:
    explicit Choices(QWidget* window) : window_(window) {
        for (QRadioButton* r : window->findChildren<QRadioButton*>())
            if (!qobject_cast<BillQueryPanel*>(r->parentWidget())) others_[r->parentWidget()] << r;
    }
    const QHash<QWidget*, QList<QRadioButton*>>& others() const { return others_; }

    // Each panel shows its chosen view, and only it, checked; each other set has at most
    // one radio checked and keeps the one it had.
    void check(const QString& step) {
        SCOPED_TRACE(step.toStdString());
        for (BillQueryPanel* p : window_->findChildren<BillQueryPanel*>()) {
            const QList<QRadioButton*> views = ViewRadios(p);
            ASSERT_LT(p->view(), views.size());
            EXPECT_EQ(Checked(views), QStringList{views[p->view()]->text()});
        }
        for (auto it = others_.cbegin(); it != others_.cend(); ++it) {
            const QStringList on = Checked(it.value());
            EXPECT_LE(on.size(), 1) << on.join(QLatin1Char(' ')).toStdString();
            EXPECT_GE(on.size(), kept_.value(it.key()))
                << it.value().first()->text().toStdString() << "'s choice was unchecked";
            kept_[it.key()] = on.size();
        }
    }

private:
    QWidget* window_;
    QHash<QWidget*, QList<QRadioButton*>> others_;
    QHash<QWidget*, qsizetype> kept_;
};

TEST_F(QueryPanelWindowTest, EachSetOfRadiosIsOneChoice) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> w = c.make();
        w->show();
        QApplication::processEvents();
        const QList<BillQueryPanel*> panels = w->findChildren<BillQueryPanel*>();
        ASSERT_FALSE(panels.isEmpty());
        Choices choices(w.get());
        choices.check(QStringLiteral("opened"));

        for (BillQueryPanel* p : panels) {
            Front(p);
            const QList<QRadioButton*> views = ViewRadios(p);
            ASSERT_FALSE(views.isEmpty());
            // Clicked as the user clicks them, then chosen by the window.
            for (QRadioButton* r : views) {
                r->click();
                QApplication::processEvents();
                EXPECT_EQ(views[p->view()], r);
                choices.check(QStringLiteral("clicked ") + r->text());
            }
            for (int i = int(views.size()) - 1; i >= 0; --i) {
                p->setView(i);
                choices.check(QStringLiteral("setView ") + views[i]->text());
            }
            // The radios of a view's own page, each clicked with its view in front.
            auto* stack = p->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(stack, nullptr);
            for (const QList<QRadioButton*>& set : choices.others())
                for (int i = 0; i < stack->count(); ++i) {
                    if (!stack->widget(i)->isAncestorOf(set.first())) continue;
                    views[i]->click();
                    for (QRadioButton* r : set) {
                        r->click();
                        QApplication::processEvents();
                        choices.check(views[i]->text() + QStringLiteral(": ") + r->text());
                    }
                    views[0]->click();
                    choices.check(QStringLiteral("back from ") + views[i]->text());
                }
        }
        // The sets outside the panels (the customer tab's 明细表/汇总表/图表).
        for (const QList<QRadioButton*>& set : choices.others()) {
            bool inPanel = false;
            for (BillQueryPanel* p : panels) inPanel = inPanel || p->isAncestorOf(set.first());
            if (inPanel) continue;
            Front(set.first());
            for (QRadioButton* r : set) {
                r->click();
                QApplication::processEvents();
                choices.check(QStringLiteral("clicked ") + r->text());
            }
        }

        w->hide();
        w->show();
        QApplication::processEvents();
        choices.check(QStringLiteral("opened again"));
        for (BillQueryPanel* p : panels) {
            Front(p);
            ViewRadios(p).last()->click();
            choices.check(QStringLiteral("opened again, last view"));
        }
        w->hide();
    }
}

// The filter row of a panel without a key field: "至" stands right after the first date
// and right before the second, at the window's own size and on a wide screen.
TEST_F(QueryPanelWindowTest, ToStandsBetweenTheDatesOfAPanelWithoutAKey) {
    const ProgramFont font;
    ASSERT_TRUE(font.installed()) << "fonts-noto-cjk is not installed";
    for (const WindowCase& c :
         {Case<TF_Ywyxstj>("业务员销售统计"), Case<TF_Ywycgtj>("业务员采购统计")}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> w = c.make();
        w->show();
        QApplication::processEvents();
        for (const int width : {w->width(), 1600}) {
            SCOPED_TRACE(width);
            w->resize(width, w->height());
            for (BillQueryPanel* p : w->findChildren<BillQueryPanel*>()) {
                Front(p);
                auto* from = child<QWidget>(p, "dtpDate1");
                auto* to = child<QWidget>(p, "dtpDate2");
                ASSERT_TRUE(from && to);
                const std::optional<InkGaps> ink = InkBetween(from, to);
                ASSERT_TRUE(ink) << "no glyph between the dates";
                EXPECT_LE(ink->afterFirst, 12) << "gap after the first date";
                EXPECT_LE(ink->beforeSecond, 12) << "gap before the second date";
            }
        }
        w->hide();
    }
}

}  // namespace
