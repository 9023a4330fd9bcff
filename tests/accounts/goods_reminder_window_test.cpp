// Every goods reminder dialog stores its reminder on the goods item it shows, whatever goods
// code another window left behind in currentGoodsCode: 账目汇总's detailed settings, the add
// and modify dialogs of the reminder windows and 商品信息管理's reminder. A dialog that shows
// no goods item, or a name no single goods item has, refuses; so does the collection
// reminder's dialog for a bill it does not show.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <functional>

#include "accounts_fixture.h"
#include "datagrid.h"
#include "globals.h"
#include "goods7_panel.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "sjtxgl.h"
#include "spxxgl.h"
#include "spxxgl_remind.h"
#include "zmhz.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class GoodsReminderWindowTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        curAdminName = QStringLiteral("admin");
        // Both seed goods in a class, so that the catalogue lists them.
        classCid = AddGoodsClass(1, QStringLiteral("化肥"));
        ExecSql(QStringLiteral("update jxc_goods set gc_cid=?,gc_sn=? where g_sn in (?,?)"),
                {classCid, GoodsClassByCid(classCid).sn, seed::kGoodsA, seed::kGoodsB});
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Zmhz, F_Zmhz = nullptr;
        delete F_Spxxgl, F_Spxxgl = nullptr;  // owns its reminder dialog
        F_Spxxgl_Remind = nullptr;
        delete F_Sjtxgl_Add, F_Sjtxgl_Add = nullptr;
        delete F_Sjtxgl_Modi, F_Sjtxgl_Modi = nullptr;
        delete F_Sjtxgl_Modi1, F_Sjtxgl_Modi1 = nullptr;
        for (QString* g : {&callerTag, &currentGoodsCode, &curAdminName}) g->clear();
        AccountsTest::TearDown();
    }
    static QAction* action(QMenu* m, const QString& text) {
        for (QAction* a : m->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }
    // Runs dialog on the next modal window shown: shown as the user sees it, then hidden.
    static void onDialog(const std::function<void(QDialog*)>& dialog) {
        SetModalHandler([dialog](QDialog* d) {
            d->setResult(QDialog::Rejected);
            d->show();
            dialog(d);
            const int result = d->result();
            d->hide();
            return result;
        });
    }
    // The user types into a goods box.
    static void type(QLineEdit* box, const QString& text) {
        box->setText(text);
        emit box->textEdited(text);
    }
    static void remindOf(QDialog* d, const QString& note) {
        auto* dialog = qobject_cast<SjtxglGoodsDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->tnote->setPlainText(note);
        click(dialog, "btnOK");
    }
    TF_Zmhz* summaryPanel() {
        if (!F_Zmhz) F_Zmhz = new TF_Zmhz();
        F_Zmhz->show();
        click(F_Zmhz, "btnDisp");
        return F_Zmhz;
    }
    static void detailedSettings(TF_Zmhz* w) {
        action(w->panelMenu, QStringLiteral("显示商品提醒的详细设置(&Z)"))->trigger();
    }
    qint64 classCid = 0;  // 化肥, the class of both seed goods
};

TEST_F(GoodsReminderWindowTest, EachDialogStoresTheGoodsItemItShowsOrRefuses) {
    const QString nameB = QStringLiteral("磷肥");
    ASSERT_EQ(GetFirstValue("select g_name from jxc_goods where g_sn=?", {seed::kGoodsB}), nameB);
    const QString noGoods = QStringLiteral("提醒商品必须填写！");
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList prompts;
        QStringList stored;  // g_sn of every reminder afterwards, in id order
    };
    const Case cases[] = {
        {"账目汇总, its goods box empty",
         [&] {
             TF_Zmhz* w = summaryPanel();
             w->tnote->setText(QStringLiteral("补货"));
             onDialog([&](QDialog* d) {
                 EXPECT_TRUE(qobject_cast<TF_Sjtxgl_Add*>(d)->tname->text().isEmpty());
                 remindOf(d, QStringLiteral("补货"));
             });
             detailedSettings(w);
         },
         {noGoods},
         {}},
        {"账目汇总, 尿素 taken, the dialog's name typed over with 磷肥",
         [&] {
             TF_Zmhz* w = summaryPanel();
             type(w->tKey, seed::kGoodsA);
             click(w->goodsPanel, "btnGoodsOK");
             w->tnote->setText(QStringLiteral("补货"));
             onDialog([&](QDialog* d) {
                 auto* add = qobject_cast<TF_Sjtxgl_Add*>(d);
                 EXPECT_EQ(add->tname->text(), QStringLiteral("尿素"));
                 type(add->tname, nameB);
                 add->goodsPanel->hide();
                 remindOf(d, QStringLiteral("补货"));
             });
             detailedSettings(w);
         },
         {},
         {seed::kGoodsB}},
        {"添加商品提醒, 尿素 taken, part of a name typed over it",
         [&] {
             if (!F_Sjtxgl_Add) F_Sjtxgl_Add = new TF_Sjtxgl_Add;
             onDialog([&](QDialog* d) {
                 auto* add = qobject_cast<TF_Sjtxgl_Add*>(d);
                 type(add->tname, seed::kGoodsA);
                 click(add->goodsPanel, "btnGoodsOK");
                 EXPECT_EQ(add->tname->text(), QStringLiteral("尿素"));
                 type(add->tname, QStringLiteral("磷"));
                 add->goodsPanel->hide();
                 remindOf(d, QStringLiteral("补货"));
             });
             ShowModal(F_Sjtxgl_Add);
         },
         {QStringLiteral("没有名为“磷”的商品，请从商品列表中选择商品！")},
         {}},
        {"修改商品提醒 of 尿素's reminder, its name typed over with 磷肥",
         [&] {
             ExecSql(
                 "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) "
                 "values ('-1',2,'程序启动时','旧','2024-05-01','admin',0,?)",
                 {seed::kGoodsA});
             if (!F_Sjtxgl_Modi) F_Sjtxgl_Modi = new TF_Sjtxgl_Modi;
             F_Sjtxgl_Modi->row =
                 LoadGoodsReminder(GetFirstValue("select max(id) from jxc_tx").toLongLong());
             onDialog([&](QDialog* d) {
                 auto* modi = qobject_cast<TF_Sjtxgl_Modi*>(d);
                 EXPECT_EQ(modi->tname->text(), QStringLiteral("尿素"));
                 type(modi->tname, nameB);
                 modi->goodsPanel->hide();
                 remindOf(d, QStringLiteral("改"));
             });
             ShowModal(F_Sjtxgl_Modi);
         },
         {},
         {seed::kGoodsB}},
        {"修改商品提醒 of a reminder whose goods item is gone",
         [&] {
             ExecSql(
                 "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) "
                 "values ('-1',2,'程序启动时','旧','2024-05-01','admin',0,'99999999')");
             if (!F_Sjtxgl_Modi) F_Sjtxgl_Modi = new TF_Sjtxgl_Modi;
             F_Sjtxgl_Modi->row =
                 LoadGoodsReminder(GetFirstValue("select max(id) from jxc_tx").toLongLong());
             onDialog([&](QDialog* d) {
                 EXPECT_TRUE(qobject_cast<TF_Sjtxgl_Modi*>(d)->tname->text().isEmpty());
                 remindOf(d, QStringLiteral("改"));
             });
             ShowModal(F_Sjtxgl_Modi);
             EXPECT_EQ(GetFirstValue("select tx_note from jxc_tx"), "旧");
         },
         {noGoods},
         {"99999999"}},
        {"商品信息管理: 尿素, then no current row after a search or a class click, then "
         "尿素 gone",
         [&] {
             F_Spxxgl = new TF_Spxxgl;
             F_Spxxgl->runActivate();
             DataGrid* grid = F_Spxxgl->goodsGrid();
             ASSERT_TRUE(grid->locate("g_sn", seed::kGoodsA));
             QAction* remind =
                 action(F_Spxxgl->goodsMenu(), QStringLiteral("增加商品事件提醒(&W)"));
             // The dialog shows the item, or nothing, and 保存 is pressed.
             const auto remindShowing = [&](const QString& shown) {
                 onDialog([shown](QDialog* d) {
                     EXPECT_EQ(child<QLabel>(d, "LabelName")->text(), shown);
                     child<QPlainTextEdit>(d, "MemoNote")->setPlainText(QStringLiteral("补货"));
                     click(d, "BtnSave");
                 });
                 remind->trigger();
             };
             remindShowing(QStringLiteral("尿素"));
             // Ways the catalogue is left with rows but none current; each time a class
             // key the goods windows left behind.
             const std::pair<const char*, std::function<void()>> noRow[] = {
                 {"a search",
                  [&] { child<QLineEdit>(F_Spxxgl, "EditSearch")->setText(QStringLiteral("磷")); }},
                 {"a class click",
                  [&] {
                      QTreeWidgetItem* item = F_Spxxgl->classTree()->itemOf(classCid);
                      ASSERT_NE(item, nullptr);
                      F_Spxxgl->classTree()->setCurrentItem(item);
                      emit F_Spxxgl->classTree()->itemClicked(item, 0);
                  }},
             };
             // Every goods item listed again, 尿素 current.
             const auto listAll = [&] {
                 child<QLineEdit>(F_Spxxgl, "EditSearch")->clear();
                 grid->clearFilter();
                 ASSERT_TRUE(grid->locate("g_sn", seed::kGoodsA));
             };
             for (const auto& [how, leave] : noRow) {
                 SCOPED_TRACE(how);
                 listAll();
                 leave();
                 ASSERT_GT(grid->rowCount(), 0);
                 ASSERT_EQ(grid->currentRow(), -1);
                 currentGoodsCode = QString::number(classCid);
                 remindShowing(QString());
             }
             // 尿素 deleted by another window while the catalogue still lists it.
             listAll();
             ExecSql("delete from jxc_goods where g_sn=?", {seed::kGoodsA});
             remindShowing(QString());
         },
         {noGoods, noGoods, noGoods},
         {seed::kGoodsA}},
        {"修改单据提醒时间 of a bill that is not found",
         [&] {
             if (!F_Sjtxgl_Modi1) F_Sjtxgl_Modi1 = new TF_Sjtxgl_Modi1;
             F_Sjtxgl_Modi1->billNo = QStringLiteral("XS240315019999");
             onDialog([&](QDialog* d) {
                 click(d, "btnOK");
                 EXPECT_NE(d->result(), QDialog::Accepted);
             });
             ShowModal(F_Sjtxgl_Modi1);
         },
         {kNoReminderBill},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql("delete from jxc_tx");
        // Another window's goods item, left behind.
        currentGoodsCode = seed::kGoodsB;
        callerTag.clear();
        ScriptedPrompts prompts;
        c.act();
        EXPECT_EQ(prompts.texts(), c.prompts);
        QStringList stored;
        QSqlQuery& q = OpenSelect("select g_sn from jxc_tx order by id");
        while (q.next()) stored << q.value(0).toString();
        q.finish();
        EXPECT_EQ(stored, c.stored);
    }
}

// After a class click the catalogue lists goods with none chosen; the list taking the focus
// makes its first row current without choosing it, as the view does. 增加商品事件提醒 then
// shows no goods item and 保存 refuses; a row clicked is the one reminded of.
TEST_F(GoodsReminderWindowTest, CatalogueRemindsOnlyOfARowShownAsChosen) {
    F_Spxxgl = new TF_Spxxgl;
    F_Spxxgl->show();
    F_Spxxgl->activateWindow();
    QApplication::processEvents();
    DataGrid* grid = F_Spxxgl->goodsGrid();
    QTreeWidgetItem* item = F_Spxxgl->classTree()->itemOf(classCid);
    ASSERT_NE(item, nullptr);
    F_Spxxgl->classTree()->setCurrentItem(item);
    emit F_Spxxgl->classTree()->itemClicked(item, 0);
    ASSERT_EQ(grid->rowCount(), 2);
    // The view's focus-in: the first row current, nothing selected.
    QTableView* view = grid->view();
    view->selectionModel()->setCurrentIndex(view->model()->index(0, 0),
                                            QItemSelectionModel::NoUpdate);
    ASSERT_GE(grid->currentRow(), 0);
    ASSERT_FALSE(view->selectionModel()->hasSelection());

    QAction* remind = action(F_Spxxgl->goodsMenu(), QStringLiteral("增加商品事件提醒(&W)"));
    const auto remindShowing = [&](const QString& shown) {
        onDialog([shown](QDialog* d) {
            EXPECT_EQ(child<QLabel>(d, "LabelName")->text(), shown);
            child<QPlainTextEdit>(d, "MemoNote")->setPlainText(QStringLiteral("补货"));
            click(d, "BtnSave");
        });
        remind->trigger();
    };
    {
        ScriptedPrompts prompts;
        remindShowing(QString());
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("提醒商品必须填写！")});
        EXPECT_EQ(count("jxc_tx"), 0);
    }
    // A click on 磷肥's row chooses it.
    ASSERT_TRUE(grid->locate("g_sn", seed::kGoodsB));
    ASSERT_TRUE(view->selectionModel()->hasSelection());
    {
        ScriptedPrompts prompts;
        remindShowing(QStringLiteral("磷肥"));
        EXPECT_EQ(prompts.texts(), QStringList());
    }
    EXPECT_EQ(GetFirstValue("select g_sn from jxc_tx"), seed::kGoodsB);
    EXPECT_EQ(count("jxc_tx"), 1);
}

}  // namespace
