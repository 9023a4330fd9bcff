// The figures a list shows of all its rows (the bill query's count, the salesman's totals,
// the log's count, a grid's footer read on demand) are worked out under the wait cursor of
// the list's query: looked at from inside SQLite, no statement of the search runs while the
// pointer is the arrow, and the figure covers rows not read yet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "cursor_probe.h"
#include "datagrid.h"
#include "datamodule.h"
#include "djcx.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "prompt.h"
#include "rights.h"
#include "spcgtj.h"
#include "viewlog.h"
#include "viewlog_logic.h"
#include "waitcursor.h"
#include "ywygl.h"

using namespace jxc;
using jxc::test::child;

namespace {

// More bills than a list reads before it shows them (a grid reads on demand two fetches of
// 255 rows), so that the figures cover rows not read yet.
constexpr int kBills = 600;

void pressF2(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class ListWaitCursorTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        curRoleSn = QStringLiteral("100001");
        Prompt::SetHandler([](const PromptCall& c) {
            ADD_FAILURE() << "box: " << c.text.toStdString();
            return PromptAnswer::Ok;
        });
        InstallWaitCursor();
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('200001','甲供')");
        // The salesman window's first employee (the built-in one has no name and is not
        // listed), with receipts of 10 paying 4 each and their movement rows, dated today.
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc) values "
            "('100101','张三','ZS',1,1,1)");
        ExecSql("with recursive n(i) as (select 1 union all select i+1 from n where i<" +
                    QString::number(kBills) +
                    ") insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name,"
                    "j_qk) select 'CJ9901'||printf('%06d',i),'200001','100001',?,10,4,'100101',"
                    "'admin',0 from n",
                {today});
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,dw_name,gl_dj,gl_sl,"
            "gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name) "
            "select 'cj',j_sn,j_jhrq,'10000001','尿素','袋',5,2,10,0,'张三','admin','100001',"
            "'主仓库','200001','甲供' from jxc_jhd");
        for (int i = 0; i < 3; ++i) WriteLog(QStringLiteral("日志%1").arg(i));
    }
    void TearDown() override {
        WaitCursor::SetIndicator(nullptr, nullptr);
        Prompt::SetHandler({});
        AccountSetTest::TearDown();
    }
};

TEST_F(ListWaitCursorTest, AListsFiguresAreWorkedOutUnderTheWaitCursorOfItsQuery) {
    struct Case {
        const char* what;
        std::function<QDialog*()> make;
        std::function<void(QDialog*)> search;
        std::function<QString(QDialog*)> figure;
        QString expected;
        std::function<bool(QDialog*)> partlyRead;  // the figure covers rows not read yet
    };
    const QList<Case> cases = {
        {"bill query, counted in SQL", [] { return new TF_Djcx; },
         [](QDialog* w) {
             static_cast<TF_Djcx*>(w)->searchEdit()->setText(QStringLiteral("CJ9901"));
             pressF2(w);
         },
         [](QDialog* w) { return static_cast<TF_Djcx*>(w)->countLabel()->text(); },
         QStringLiteral("单据合计：%1").arg(kBills),
         [](QDialog* w) { return static_cast<TF_Djcx*>(w)->loadedRows() < kBills; }},
        {"salesman's bills and his totals",
         [] { return new TF_Ywygl; },
         [](QDialog* w) { child<QPushButton>(w, "btnGhs1OK")->click(); },
         [](QDialog* w) { return child<QLabel>(w, "cgje")->text(); },
         QString::number(10 * kBills),
         {}},
        {"log of the month and its count",
         [] { return new TF_ViewLog; },
         [](QDialog* w) { pressF2(w); },
         [](QDialog* w) { return static_cast<TF_ViewLog*>(w)->lCount->text(); },
         QStringLiteral("记录数：") +
             QString::number(CountLogRows({QDate::currentDate().toString("yyyy-MM-01"),
                                           QDate::currentDate().toString("yyyy-MM-dd"),
                                           {}})),
         {}},
        {"purchase statistics' lines, the grid's footer counted in SQL",
         [] { return new TF_Spcgtj; }, [](QDialog* w) { child<QPushButton>(w, "btnTj")->click(); },
         [](QDialog* w) { return QString::number(child<DataGrid>(w, "gridDetail")->rowCount()); },
         QString::number(kBills),
         [](QDialog* w) { return !child<DataGrid>(w, "gridDetail")->gridModel()->isComplete(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QDialog> w(c.make());
        w->show();
        QApplication::processEvents();
        {
            test::CursorProbe probe(F_DataModule->ADOConn());
            ASSERT_TRUE(probe.installed());
            c.search(w.get());
            EXPECT_GT(probe.shown, 0);
            EXPECT_EQ(probe.unshownStatements, QStringList());
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(c.figure(w.get()), c.expected);
        if (c.partlyRead) {
            EXPECT_TRUE(c.partlyRead(w.get()));
        }
        w->hide();
    }
}

}  // namespace
