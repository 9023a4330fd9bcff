// The reminder windows through their controls: today's counters and the tab in front, the
// start-up switch written from the foot box on closing, and a collection reminder date
// changed from the management window.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "datagrid.h"
#include "modal.h"
#include "prompts.h"
#include "quote_fixture.h"
#include "sjtx.h"
#include "sjtx_logic.h"
#include "sjtxgl.h"
#include "sjtxgl_main.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class ReminderWindowTest : public QuoteTest {
protected:
    void SetUp() override {
        QuoteTest::SetUp();
        today_ = RelationsTodayText();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Sjtx;
        F_Sjtx = nullptr;
        delete F_Sjtxgl;
        F_Sjtxgl = nullptr;
        delete F_Sjtxgl_Modi1;
        F_Sjtxgl_Modi1 = nullptr;
        QuoteTest::TearDown();
    }
    static void sale(const char* no, double due, double paid, const QString& reminder) {
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,a_name,"
            "ls_ckrq,ls_note,ls_th,ls_qk) values (?,'100002','100001','2026-03-01',?,?,0,'100002',"
            "'admin',?,'',0,0)",
            {QString::fromLatin1(no), due, paid, reminder});
    }
    static TF_Sjtx* openToday() {
        if (!F_Sjtx) F_Sjtx = new TF_Sjtx;
        F_Sjtx->hide();
        F_Sjtx->show();
        return F_Sjtx;
    }
    QString today_;
};

// The first showing: the three lists of today, their counters and the first tab with
// rows in front, for each combination that decides it.
TEST_F(ReminderWindowTest, TodayCountsAndShowsTheFirstTabWithRows) {
    struct Case {
        const char* what;
        bool collection, reminder, alarm;
        QStringList counters;
        int tab;
    };
    const QList<Case> cases = {
        {"nothing due", false, false, false, {"0 条", "0 条", "0 条"}, 0},
        {"low stock only", false, false, true, {"0 条", "0 条", "1 条"}, 2},
        {"a reminder and low stock", false, true, true, {"0 条", "1 条", "1 条"}, 1},
        {"everything", true, true, true, {"1 条", "1 条", "1 条"}, 0},
    };
    // Not due: paid in full today, a rest dated yesterday, a weekly reminder of another day.
    sale("XS0", 10, 10, today_);
    sale("XS9", 10, 0, RelationsToday().addDays(-1).toString("yyyy-MM-dd"));
    ExecSql(
        "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) values "
        "('-1',3,?,'other day',?,'admin',0,?)",
        {QStringLiteral("每周%1").arg(RelationsToday().addDays(1).dayOfWeek()), today_,
         seed::kGoodsA});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_lsxsd where gl_djh='XS1'");
        ExecSql("delete from jxc_tx where tx_note='daily'");
        ExecSql("update jxc_goods set g_zdkc=0");
        if (c.collection) sale("XS1", 10, 9.99, today_);
        if (c.reminder)
            ExecSql(
                "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) values "
                "('100001',2,'程序启动时','daily','2020-01-01','admin',0,?)",
                {seed::kGoodsB});
        if (c.alarm) ExecSql("update jxc_goods set g_zdkc=5 where g_sn=?", {seed::kGoodsA});
        TF_Sjtx* w = openToday();
        EXPECT_EQ(QStringList({child<QLabel>(w, "lSk")->text(), child<QLabel>(w, "lSp")->text(),
                               child<QLabel>(w, "lKc")->text()}),
                  c.counters);
        EXPECT_EQ(w->tabs()->currentIndex(), c.tab);
        // Both periods are today, the customer box empty.
        EXPECT_EQ(w->period(0).fromText(), today_);
        EXPECT_EQ(w->period(1).toText(), today_);
        if (c.collection) {
            EXPECT_EQ(w->grid(0)->value(0, "wfje").toDouble(), 0.01);
        }
        w->hide();
    }
}

// Closing writes t_sjtx from the foot box; the box starts from the stored value.
// Today's reminders handle no keys of their own: F2 runs none of the 查询(F2) buttons and
// Esc leaves the window open.
TEST_F(ReminderWindowTest, TodayHasNoKeysOfItsOwn) {
    TF_Sjtx* w = openToday();
    int buttons = 0, queries = 0;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "查询(F2)" && b->isVisible()) {
            ++buttons;
            QObject::connect(b, &QPushButton::clicked, [&] { ++queries; });
        }
    ASSERT_GT(buttons, 0);
    for (const int key : {Qt::Key_F2, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    EXPECT_EQ(queries, 0);
    EXPECT_TRUE(w->isVisible());
    w->reject();
}

TEST_F(ReminderWindowTest, ClosingWritesTheStartupSwitch) {
    SetStartupRemindersOff(false);
    TF_Sjtx* w = openToday();
    EXPECT_FALSE(w->noStartupBox()->isChecked());
    w->noStartupBox()->setChecked(true);
    w->reject();
    EXPECT_EQ(rowOf("select t_sjtx from jxc_txdisp"), QStringList{"1"});
    if (!F_Sjtxgl) F_Sjtxgl = new TF_Sjtxgl;
    F_Sjtxgl->show();
    EXPECT_TRUE(F_Sjtxgl->noStartupBox()->isChecked());
    F_Sjtxgl->noStartupBox()->setChecked(false);
    F_Sjtxgl->reject();
    EXPECT_EQ(rowOf("select t_sjtx from jxc_txdisp"), QStringList{"0"});
    EXPECT_FALSE(StartupRemindersOff());
}

// A changed collection date shows at once; the row leaves the list with the next query.
TEST_F(ReminderWindowTest, ChangedCollectionDateShowsUntilTheNextQuery) {
    sale("XS1", 10, 4, today_);
    sale("XS2", 10, 3, today_);
    if (!F_Sjtxgl) F_Sjtxgl = new TF_Sjtxgl;
    TF_Sjtxgl* w = F_Sjtxgl;
    w->show();
    ASSERT_EQ(w->grid(0)->rowCount(), 2);
    ASSERT_TRUE(w->grid(0)->locate("gl_djh", "XS1"));
    const QDate later = RelationsToday().addMonths(2);
    SetModalHandler([later](QDialog* d) {
        auto* m = qobject_cast<TF_Sjtxgl_Modi1*>(d);
        EXPECT_NE(m, nullptr);
        if (!m) return int(QDialog::Rejected);
        m->show();
        m->tdate->setDate(later);
        m->btnOKClick();
        m->hide();
        return m->result();
    });
    w->modifyCollection();
    SetModalHandler(nullptr);
    DataGrid* g = w->grid(0);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->value(g->currentRow(), "gl_djh").toString(), "XS1");
    EXPECT_EQ(g->value(g->currentRow(), "ls_ckrq").toString(), later.toString("yyyy-MM-dd"));
    EXPECT_EQ(rowOf("select ls_ckrq from jxc_lsxsd where gl_djh='XS1'"),
              QStringList{later.toString("yyyy-MM-dd")});
    w->search();
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->value(0, "gl_djh").toString(), "XS2");
    // Footers: the count and the rest.
    EXPECT_EQ(g->footerValue(g->columnOf("wfje")).toDouble(), 7);
}

// "添加商品提醒" offers its goods list with room for several rows.
TEST_F(ReminderWindowTest, GoodsReminderListShowsSeveralRows) {
    TF_Sjtxgl_Add dialog;
    dialog.show();
    QApplication::processEvents();
    child<QPushButton>(&dialog, "btnGoods")->click();
    QApplication::processEvents();
    DataGrid* g = child<DataGrid>(&dialog, "cxGridGoods");
    ASSERT_TRUE(g->isVisible());
    EXPECT_GE(g->rowCount(), 2);
    const int rowHeight = g->view()->verticalHeader()->defaultSectionSize();
    EXPECT_GE(g->view()->viewport()->height(), 5 * rowHeight)
        << "room for " << g->view()->viewport()->height() / rowHeight << " rows";
    dialog.reject();
}

}  // namespace
