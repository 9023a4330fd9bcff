// The barcode a goods window proposes: the rule's class key is the key of the class the
// window has confirmed, however the class panel was clicked before, and a copied or pasted
// goods item starts with the barcode the rule gives its own code, or with none, never with
// the barcode of the item it was copied from.

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "cgjh_goods_add.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "helpers.h"
#include "modal.h"
#include "numbering.h"
#include "spxxgl.h"
#include "spxxgl_add.h"
#include "spxxgl_copy.h"
#include "spxxgl_logic.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

class GoodsBarcodeWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        fertiliser = AddGoodsClass(1, QStringLiteral("化肥"));
        pesticide = AddGoodsClass(1, QStringLiteral("农药"));
        // The item copied: 尿素 of 化肥 with its own label.
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = fertiliser;
        in.classSn = GoodsClassByCid(fertiliser).sn;
        in.sn = QStringLiteral("S1");
        in.name = QStringLiteral("尿素");
        in.barcode = QStringLiteral("690777");
        in.unit = QStringLiteral("袋");
        SaveNewGoods(in, CurrentMonth());
        F_Spxxgl = new TF_Spxxgl;
        F_Spxxgl->runActivate();
        F_Spxxgl_Add = new TF_Spxxgl_Add(F_Spxxgl);
    }
    void TearDown() override {
        SetModalHandler({});
        delete F_Cgjh_Goods_Add;
        F_Cgjh_Goods_Add = nullptr;
        delete F_Spxxgl;  // owns the add window and the copy window
        F_Spxxgl = nullptr;
        F_Spxxgl_Add = nullptr;
        F_Spxxgl_Modi = nullptr;
        F_Spxxgl_Copy = nullptr;
        for (QString* g : {&autoBarcodeOn, &barcodeMethod, &autoGoodsCode, &currentGoodsCode,
                           &copyTarget, &callerTag})
            g->clear();
        AccountSetTest::TearDown();
    }
    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    // A user's click on a class node: the node becomes current and is clicked.
    static void clickClass(GoodsEditWindow* w, qint64 cid) {
        QTreeWidgetItem* item = w->classTree()->itemOf(cid);
        ASSERT_NE(item, nullptr);
        w->classTree()->setCurrentItem(item);
        emit w->classTree()->itemClicked(item, 0);
    }
    qint64 fertiliser = 0, pesticide = 0;
};

TEST_F(GoodsBarcodeWindowTest, TheRuleTakesTheKeyOfTheConfirmedClass) {
    autoBarcodeOn = QStringLiteral("1");
    barcodeMethod = QStringLiteral("1");
    autoGoodsCode = QStringLiteral("1");
    const QString key = QString::number(pesticide);
    // Each way of choosing 农药, in each goods window that applies the rule.
    const std::pair<const char*, std::function<void(GoodsEditWindow*)>> choices[] = {
        {"化肥 clicked in the tree, 农药 confirmed in 选择历史",
         [&](GoodsEditWindow* w) {
             w->showClassPanel();
             clickClass(w, fertiliser);
             w->findChild<QTabWidget*>()->setCurrentIndex(1);
             ASSERT_TRUE(child<DataGrid>(w, "GridGoodsClass2")->locate("gc_cid", pesticide));
             click(w, "BtnClassOk");
         }},
        {"农药 confirmed, 化肥 clicked and the panel closed, a code typed",
         [&](GoodsEditWindow* w) {
             w->showClassPanel();
             w->findChild<QTabWidget*>()->setCurrentIndex(0);  // 分类列表
             w->classTree()->selectCid(pesticide);
             click(w, "BtnClassOk");
             w->showClassPanel();
             clickClass(w, fertiliser);
             click(w, "BtnClassExit");
             auto* code = child<QLineEdit>(w, "EditSn");
             code->setText(QStringLiteral("30000088"));
             emit code->textEdited(code->text());
         }},
        {"农药 confirmed without a click, a goods code left behind",
         [&](GoodsEditWindow* w) {
             currentGoodsCode = QStringLiteral("20000009");
             w->showClassPanel();
             w->findChild<QTabWidget*>()->setCurrentIndex(0);
             w->classTree()->selectCid(pesticide);
             click(w, "BtnClassOk");
         }},
    };
    // 尿素 of 化肥 is the row the modify window changes.
    if (!F_Spxxgl_Modi) F_Spxxgl_Modi = new TF_Spxxgl_Modi(F_Spxxgl);
    F_Spxxgl_Modi->goodsId =
        GetFirstValue(QStringLiteral("select id from jxc_goods where g_sn='S1'")).toLongLong();
    const std::pair<const char*, std::function<GoodsEditWindow*()>> windows[] = {
        {"增加商品", [] { return static_cast<GoodsEditWindow*>(F_Spxxgl_Add); }},
        {"the bills' quick new goods",
         [] { return static_cast<GoodsEditWindow*>(EnsureCgjhGoodsAdd()); }},
        {"修改商品", [] { return static_cast<GoodsEditWindow*>(F_Spxxgl_Modi); }},
    };
    for (const auto& [window, open] : windows) {
        for (const auto& [what, choose] : choices) {
            SCOPED_TRACE(std::string(window) + ": " + what);
            GoodsEditWindow* w = open();
            currentGoodsCode.clear();
            w->runActivate();
            choose(w);
            EXPECT_EQ(text(w, "EditClass"), QStringLiteral("农药"));
            EXPECT_EQ(w->classCid, pesticide);
            EXPECT_FALSE(text(w, "EditSn").isEmpty());
            EXPECT_EQ(text(w, "EditTm"), key + text(w, "EditSn"));
        }
    }
}

TEST_F(GoodsBarcodeWindowTest, ACopyStartsWithTheRuleBarcodeOrNone) {
    const QString key = QString::number(fertiliser);
    const QString fresh = GetNextGoodsSn(key);
    struct Rule {
        const char* on;
        const char* method;
        QString barcode;
    };
    const Rule rules[] = {
        {"0", "0", QString()},    // no rule: no barcode
        {"1", "0", fresh},        // the new code
        {"1", "1", key + fresh},  // the copied class's key and the new code
        {"1", "2", QString()},    // typed by hand: none yet
    };
    // The ways a goods item is copied, each giving the barcode box it fills.
    const auto chooseS = [](QDialog* d) {
        auto* copy = qobject_cast<TF_Spxxgl_Copy*>(d);
        EXPECT_NE(copy, nullptr);
        if (!copy) return int(QDialog::Rejected);
        copy->runActivate();
        EXPECT_TRUE(copy->grid()->locate("g_sn", "S1"));
        copy->confirm();
        return copy->result();
    };
    const std::pair<const char*, std::function<QString()>> ways[] = {
        {"从老商品复制 in 增加商品",
         [&] {
             F_Spxxgl_Add->runActivate();
             SetModalHandler(chooseS);
             F_Spxxgl_Add->openCopy();
             return text(F_Spxxgl_Add, "EditTm");
         }},
        {"从老商品复制 in the quick new goods",
         [&] {
             TF_Cgjh_Goods_Add* w = EnsureCgjhGoodsAdd();
             w->runActivate();
             SetModalHandler(chooseS);
             w->openCopy();
             return text(w, "EditTm");
         }},
        {"复制 and 粘贴 in the catalogue",
         [&] {
             EXPECT_TRUE(F_Spxxgl->goodsGrid()->locate("g_sn", "S1"));
             F_Spxxgl->copyGoods();
             QString shown = QStringLiteral("not shown");
             SetModalHandler([&](QDialog* d) {
                 EXPECT_EQ(d, F_Spxxgl_Add);
                 shown = text(d, "EditTm");
                 return int(QDialog::Rejected);
             });
             F_Spxxgl->pasteGoods();
             return shown;
         }},
    };
    for (const Rule& r : rules) {
        autoBarcodeOn = QString::fromLatin1(r.on);
        barcodeMethod = QString::fromLatin1(r.method);
        for (const auto& [what, copy] : ways) {
            SCOPED_TRACE(std::string(what) + ", rule " + r.on + r.method);
            EXPECT_EQ(copy(), r.barcode);
        }
    }
    // The item copied keeps its barcode.
    EXPECT_EQ(GetFirstValue("select g_sptm from jxc_goods where g_sn='S1'"), "690777");
}

}  // namespace
