// The exchange window through its controls: its set-up, the line edit chosen by the
// sign of the line, the save with the difference dialog and one question (money paid
// back, arrears with a reminder date), the typed customer name, the refusals that keep
// the bill on screen, the closing question, the line and detail menus, the pickers'
// stock and focus, and the lengths of the paper number and the customer name.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "khgl.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs_modi.h"
#include "spxs_save.h"
#include "spxs_sele.h"
#include "xshh.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using jxc::test::rowOf;

namespace {

const QString kQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");

class XshhWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        RegisterXshhDialogs();
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_tele,kh_address,kh_lwje,kh_default,"
            "kh_pl,kh_forbid) values ('100002','王庄合作社','WZHZS','0371-5','新乡',0,0,0,0)");
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Xshh, F_Xshh = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Xshh_Add, F_Xshh_Add = nullptr;
        delete F_Xshh_Add2, F_Xshh_Add2 = nullptr;
        delete F_Xshh_Sele, F_Xshh_Sele = nullptr;
        delete F_Spxs_Sele, F_Spxs_Sele = nullptr;
        dialogResult.clear();
        allowZeroStock.clear();
        costMethod.clear();
        AccountSetTest::TearDown();
    }

    TF_Xshh* open() {
        TF_Xshh* w = EnsureXshh();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    // A line given out (qty > 0) or taken back (qty < 0), as the pickers write them.
    static void addLine(TF_Xshh* w, const QString& goods, double price, double qty) {
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
            "values (?,?,?,?,?,1,?,?)",
            {w->billNo(), goods, price, qty, price * qty, price * qty, curAdminName});
        w->linesChanged();
    }
    // The difference dialog answers with the settlement (empty: cancelled) and records
    // its visible captions; any other dialog is recorded and closed.
    void answerDifference(const QString& settlement, QStringList* shown, QStringList* captions) {
        SetModalHandler([=](QDialog* d) {
            *shown << d->objectName();
            d->show();
            if (d->objectName() == QLatin1String("F_Spxs_Save_Cecl")) {
                for (const char* n : {"rYfk", "rYh", "rQk"}) {
                    auto* r = child<QRadioButton>(d, n);
                    if (!r->isHidden()) *captions << r->text();
                }
                if (settlement.isEmpty()) {
                    click(d, "btnCancel");
                } else {
                    const char* n = settlement == QLatin1String("yfk")  ? "rYfk"
                                    : settlement == QLatin1String("yh") ? "rYh"
                                                                        : "rQk";
                    child<QRadioButton>(d, n)->setChecked(true);
                    click(d, "btnOK");
                }
            }
            if (d->isVisible()) d->reject();
            return d->result();
        });
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // A picker's price dialog shown: the stock it shows.
    static QString stockShown(LinePriceDialog* d) {
        d->show();
        return d->stockText();
    }
    // The price dialog confirmed with that quantity and the price it proposes.
    static int enterQuantity(LinePriceDialog* d, const char* qty) {
        d->show();
        d->quantityBox()->setText(QString::fromLatin1(qty));
        click(d, "BtnOk");
        if (d->isVisible()) d->reject();
        return d->result();
    }
    test::BooksBaseline seeded_;
};

TEST_F(XshhWindowTest, SetUpAndCommands) {
    TF_Xshh* w = open();
    EXPECT_EQ(w->windowTitle(), "换货销售");
    EXPECT_EQ(w->pages()->count(), 1) << "no pending tab";
    EXPECT_EQ(w->pages()->tabText(0), "商品换货销售");
    EXPECT_EQ(child<QPushButton>(w, "btnAdd")->text(), "退回商品(F2)");
    EXPECT_EQ(child<QPushButton>(w, "btnNew")->text(), "换出商品(F9)");
    EXPECT_TRUE(child<QPushButton>(w, "btnAdd")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "btnNew")->isEnabled());
    EXPECT_EQ(ExchangeHost(), w);
    EXPECT_EQ(w->billNo(), "XS" + QDate::currentDate().toString("yyMMdd") + "010001");
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), "普通客户");
    EXPECT_EQ(child<QComboBox>(w, "comUser")->currentText(), "李四") << "a sales handler";
    // The customer's account windows come later.
    EXPECT_FALSE(child<QAction>(w, "actKhWlzw")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "popKhWlzw")->isEnabled());
    // "?" shows the note, "关闭" hides it.
    click(w, "btnHelp");
    EXPECT_TRUE(w->notePanel()->isVisible());
    click(w, "btnNoteClose");
    EXPECT_FALSE(w->notePanel()->isVisible());
    // Esc closes the note, not the window; the next Esc closes the window.
    click(w, "btnHelp");
    const auto esc = [w] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &key);
    };
    esc();
    EXPECT_FALSE(w->notePanel()->isVisible());
    EXPECT_TRUE(w->isVisible());
    esc();
    EXPECT_FALSE(w->isVisible());
    w = open();

    // A line taken back is edited in the return-side edit, one given out in the sales
    // edit; both get the line's id and mode "xshh".
    addLine(w, "G1", 12, -2);
    addLine(w, "G2", 8, 3);
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "0.00");
    EXPECT_TRUE(child<QLabel>(w, "lFlag")->isVisible());
    QStringList opened;
    SetModalHandler([&](QDialog* d) {
        opened << d->objectName() + ":" + lineEditMode + ":" +
                      value("select ls_sl from jxc_lsxssp where id=?", {currentBillNo});
        return int(QDialog::Rejected);
    });
    for (int row : {0, 1}) {
        w->lineGrid()->setCurrentRow(row);
        click(w, "btnModi");
    }
    EXPECT_EQ(opened, QStringList({"F_Xshh_Modi:xshh:-2", "F_Spxs_Modi:xshh:3"}));
    EXPECT_TRUE(currentBillNo.isEmpty());
}

// The returned goods are worth more than the goods taken: the receivable is negative,
// the received amount proposed is that amount, and what is typed settles the rest.
TEST_F(XshhWindowTest, SavePostsAfterTheDifferenceAndOneQuestion) {
    struct Case {
        const char* name;
        double received;
        const char* settlement;
        QStringList captions;
        double sfje, lwje;
        QString reminder;
    };
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const Case cases[] = {
        // Money paid back in full: no difference dialog.
        {"paid back", -16, "", {}, -16, 0, ""},
        // Less paid back than due: the rest kept as the customer's credit.
        {"credit", -10, "yh", {"该单据客户预存6.00元", "该单据我方得利6.00元"}, -10, -6, ""},
        // More paid back than due: the customer owes it, with a reminder date.
        {"arrears",
         -20,
         "qk",
         {"从客户预付款中扣除4.00元", "该单据对客户优惠4.00元", "该单据客户欠款4.00元"},
         -20,
         4,
         today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Xshh* w = open();
        addLine(w, "G1", 12, -2);  // -24 taken back
        addLine(w, "G2", 8, 1);    // 8 given out
        EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "-16.00");
        EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tssje")->value(), -16.0);
        w->openPartnerChooser();
        ASSERT_TRUE(w->partnerGrid()->locate("kh_sn", "100002"));
        click(w, "btnKhChoose");
        child<QDoubleSpinBox>(w, "tssje")->setValue(c.received);
        child<QLineEdit>(w, "tnote")->setText("换规格");
        const QString no = w->billNo();
        const double lwjeBefore =
            value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble();

        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        QStringList shown, captions;
        answerDifference(QString::fromLatin1(c.settlement), &shown, &captions);
        click(w, "btnSave");

        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(prompts.texts(), QStringList{kQuestion});
        EXPECT_EQ(rowOf("select kh_sn,ls_yfje,ls_sfje,ls_note,ls_ckrq,coalesce(ls_dhbz,'NULL') "
                        "from jxc_lsxsd where gl_djh=?",
                        {no}),
                  QStringList({"100002", "-16", MoneyText(c.sfje), "商品换货：换规格", c.reminder,
                               "NULL"}));
        EXPECT_EQ(rowOf("select xj_dlx,xj_je,xj_note from jxc_xjyh where gl_djh=?", {no}),
                  QStringList({"销售换货", MoneyText(c.received), "换规格"}));
        EXPECT_DOUBLE_EQ(
            value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble() - lwjeBefore,
            c.lwje);
        // The next bill is set up.
        EXPECT_NE(w->billNo(), no);
        EXPECT_EQ(w->lineGrid()->rowCount(), 0);
        EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), "普通客户");
        SetModalHandler(nullptr);
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

// A typed customer name is resolved on save; a refused or unconfirmed save keeps the
// bill on screen, also from the closing question; an unknown account is refused.
TEST_F(XshhWindowTest, RefusalsKeepTheBill) {
    TF_Xshh* w = open();
    addLine(w, "G1", 12, -1);
    addLine(w, "G2", 8, 2);  // receivable 4
    const QString no = w->billNo();

    // Not confirmed: nothing written.
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        click(w, "btnSave");
        EXPECT_EQ(count("jxc_lsxsd"), 0);
        EXPECT_EQ(w->billNo(), no);
    }
    // The account disappeared (no account has the box's key any more): refused before the
    // question.
    const QString cashKey = GetFirstValue("select yh_sn from jxc_yhzh where yh_name='现金'");
    ExecSql("update jxc_yhzh set yh_sn='999999' where yh_sn=?", {cashKey});
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"收款账户不存在：现金"});
        EXPECT_EQ(count("jxc_lsxsd"), 0);
    }
    ExecSql("update jxc_yhzh set yh_sn=? where yh_sn='999999'", {cashKey});
    // An unknown typed name is refused from the closing question: the window stays.
    child<QLineEdit>(w, "tkh")->setText("无名农户");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(closeAllowed);
        EXPECT_EQ(count("jxc_lsxssp", "gl_djh=?", {no}), 2);
        EXPECT_EQ(count("jxc_lsxsd"), 0);
    }
    // The typed name of a customer is that customer.
    child<QLineEdit>(w, "tkh")->setText("王庄合作社");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnSave");
        EXPECT_EQ(value("select kh_sn from jxc_lsxsd where gl_djh=?", {no}), "100002");
    }
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(XshhWindowTest, CustomerChooserShowsOneListAndAddsOnlyWhileOpen) {
    TF_Xshh* w = open();
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << QString::fromLatin1(d->metaObject()->className());
        return int(QDialog::Rejected);
    });
    const auto pressF8 = [w] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    // With the chooser closed F8 opens nothing.
    pressF8();
    EXPECT_TRUE(shown.isEmpty());

    // The chooser lists all customers only, without the recent-business tab.
    w->openPartnerChooser();
    auto* tabs = child<QTabWidget>(w, "khTabs");
    EXPECT_TRUE(w->partnerGrid()->isVisible());
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(w->recentPartnerGrid()->isVisible());
    EXPECT_TRUE(w->partnerGrid()->locate("kh_sn", "100002"));

    // Open, F8 is "新增加客户".
    pressF8();
    EXPECT_EQ(shown, QStringList{"TF_Khgl_Add"});
    delete F_Khgl_Add, F_Khgl_Add = nullptr;
}

// The line grid's menu in the exchange window's order: "增加商品(&V)" opens the taken-back
// picker as "退回商品(F2)" does; the line and print entries are on with lines only. The
// detail menu offers the customer's sales and returns as the sales window does.
TEST_F(XshhWindowTest, LineMenuAndDetailMenu) {
    TF_Xshh* w = open();
    const auto texts = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible()) out << a->text();
        return out;
    };
    QMenu* menu = w->lineMenu();
    EXPECT_EQ(texts(menu), (QStringList{"增加商品(&V)", "修改商品(&W)", "删除商品(&X)",
                                        "打印单据(&Y)", "预览单据(&Z)", "客户信息(&Z)"}));
    auto* customer = menu->findChild<QMenu*>(QStringLiteral("popPartner"));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(texts(customer), (QStringList{"客户详细信息(&Y)", "客户往来账务(&Z)"}));

    const auto enabled = [w] {
        w->prepareLineMenu();
        QStringList on;
        for (const char* name : {"popAdd", "popModi", "popDele", "popPrintBill", "popPreview"})
            if (auto* a = w->findChild<QAction*>(QLatin1String(name)); a && a->isEnabled())
                on << QLatin1String(name);
        return on;
    };
    EXPECT_EQ(enabled(), QStringList{"popAdd"}) << "no lines";
    addLine(w, "G1", 12, -2);
    EXPECT_EQ(enabled(),
              (QStringList{"popAdd", "popModi", "popDele", "popPrintBill", "popPreview"}));

    QStringList opened;
    SetModalHandler([&](QDialog* d) {
        opened << d->objectName();
        return int(QDialog::Rejected);
    });
    auto* add = child<QAction>(w, "popAdd");
    ASSERT_NE(add, nullptr);
    add->trigger();
    click(w, "btnAdd");
    EXPECT_EQ(opened, (QStringList{"F_Xshh_Add", "F_Xshh_Add"}));

    auto* info = child<QToolButton>(w, "btnKhInfo");
    ASSERT_NE(info->menu(), nullptr);
    EXPECT_EQ(texts(info->menu()),
              (QStringList{"客户详细信息(&V)", "客户往来帐务(&W)", "销售信息查询(&X)",
                           "退货信息查询(&Y)", "客户回款明细(&Z)"}));
    EXPECT_TRUE(child<QAction>(w, "actKhXscx")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "actKhThcx")->isEnabled());
}

// The picker of the goods given out judges "库存为零不能换货！" on the stock the exchange
// warehouse holds, on 最近商品 as on its other lists, and shows that stock; goods held in
// another warehouse only are refused unless zero-stock sales are allowed outside
// first-in-first-out costing. After the picker copies its lines the focus is on 经办人.
TEST_F(XshhWindowTest, GoodsGivenOutAreJudgedOnTheWarehousesStock) {
    ExecSql(
        "insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values "
        "('100002','二号仓库',0,0)");
    // 复合肥 (G1): 7 in the second warehouse, its row here empty; 玉米种子 (G2): 3.4 here.
    ExecSql("update jxc_goods set g_kc=7 where g_sn='G1'");
    ExecSql("update jxc_goods set g_kc=3.4 where g_sn='G2'");
    ExecSql(
        "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values "
        "(0,8,0,'G1','100001'),(7,8,0,'G1','100002'),(3.4,4,0,'G2','100001')");
    // Both were bought in lately.
    for (const char* g : {"G1", "G2"})
        ExecSql("insert into jxc_goodslist (g_sn,gl_flag,gl_kdrq) values (?,'cj','2024-05-06')",
                {QString::fromLatin1(g)});

    struct Case {
        const char* name;
        const char* goods;
        const char* allowZero;
        const char* costing;
        const char* shown;       // 库存数 of the row on 最近商品
        const char* handedOver;  // the stock the price dialog shows; null: refused
    };
    const Case cases[] = {
        {"held in another warehouse only", "G1", "0", "0", "0", nullptr},
        {"held elsewhere, zero stock allowed", "G1", "1", "0", "0", "0"},
        {"held elsewhere, zero stock allowed, first in first out", "G1", "1", "1", "0", nullptr},
        {"held here", "G2", "0", "0", "3.4", "3"},
    };
    const QString refusal = QStringLiteral("库存为零不能换货！");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        allowZeroStock = QString::fromLatin1(c.allowZero);
        costMethod = QString::fromLatin1(c.costing);
        TF_Xshh* w = open();
        ASSERT_EQ(w->warehouseKey(), "100001");
        child<QLineEdit>(w, "tnote")->setFocus();
        QString shown, handedOver;
        test::ScriptedPrompts prompts;
        // The price dialog may ask whether to sell beyond the stock.
        prompts.answer(PromptAnswer::Yes);
        SetModalHandler([&](QDialog* d) {
            if (auto* sele = qobject_cast<TF_Spxs_Sele*>(d)) {
                handedOver = stockShown(sele);
                return enterQuantity(sele, "1");
            }
            auto* picker = qobject_cast<TF_Xshh_Add2*>(d);
            EXPECT_NE(picker, nullptr) << d->objectName().toStdString();
            if (!picker) return int(QDialog::Rejected);
            picker->show();
            picker->tabs()->setCurrentIndex(2);
            DataGrid* recent = picker->recentGrid();
            EXPECT_EQ(picker->activeGrid(), recent);
            EXPECT_TRUE(recent->locate("g_sn", QString::fromLatin1(c.goods)));
            shown = ValueText(recent->value(recent->currentRow(), "kc_sl"));
            picker->addSelected();
            click(picker, "BtnOk");
            if (picker->isVisible()) picker->reject();
            return picker->result();
        });
        click(w, "btnNew");
        SetModalHandler(nullptr);

        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(prompts.texts().contains(refusal), c.handedOver == nullptr);
        EXPECT_EQ(handedOver, c.handedOver ? QString::fromLatin1(c.handedOver) : QString());
        EXPECT_EQ(count("jxc_lsxssp", "gl_djh=? and g_sn=? and ls_sl=1",
                        {w->billNo(), QString::fromLatin1(c.goods)}),
                  c.handedOver ? 1 : 0);
        if (c.handedOver) {
            EXPECT_EQ(w->focusWidget(), child<QComboBox>(w, "comUser"))
                << "the focus is on 经办人 once the lines are copied";
        }
        ExecSql("delete from jxc_lsxssp");
        w->linesChanged();
    }
}

// The picker of the goods taken back leaves the focus on 经办人 too once it copied its
// lines.
TEST_F(XshhWindowTest, GoodsTakenBackLeaveTheFocusOnTheHandler) {
    TF_Xshh* w = open();
    ExecSql(
        "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values "
        "(5,4,0,'G2','100001')");
    // The customer on screen bought 玉米种子 before.
    ExecSql(
        "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_qk) values "
        "('XS2401010001',?,'100001','2024-01-01',0)",
        {w->entry().partnerSn});
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) values "
        "('XS2401010001','G2',8,1,8,1,8)");
    child<QLineEdit>(w, "tnote")->setFocus();
    SetModalHandler([&](QDialog* d) {
        if (auto* sele = qobject_cast<TF_Xshh_Sele*>(d)) return enterQuantity(sele, "2");
        auto* picker = qobject_cast<TF_Xshh_Add*>(d);
        EXPECT_NE(picker, nullptr) << d->objectName().toStdString();
        if (!picker) return int(QDialog::Rejected);
        picker->show();
        EXPECT_TRUE(picker->goodsGrid()->locate("g_sn", "G2"));
        picker->addSelected();
        click(picker, "BtnOk");
        if (picker->isVisible()) picker->reject();
        return picker->result();
    });
    click(w, "btnAdd");
    SetModalHandler(nullptr);
    EXPECT_EQ(count("jxc_lsxssp", "gl_djh=? and g_sn='G2' and ls_sl=-2", {w->billNo()}), 1);
    EXPECT_EQ(w->focusWidget(), child<QComboBox>(w, "comUser"));
}

// 原始单号 takes at most 16 characters (its column's length) and 客户名称 32 typed; a
// customer's longer name chosen from the panel shows whole.
TEST_F(XshhWindowTest, PaperNumberAndCustomerNameTakeTheirLengths) {
    originalBillNoOn = QStringLiteral("1");
    const QString longName = QString(40, QChar(u'农'));
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
        "values ('100009',?,'NNN',0,0,0,0)",
        {longName});
    TF_Xshh* w = open();
    struct Case {
        const char* edit;
        int length;
    };
    for (const Case& c : {Case{"tsn2", 16}, Case{"tkh", 32}}) {
        SCOPED_TRACE(c.edit);
        auto* edit = child<QLineEdit>(w, c.edit);
        ASSERT_TRUE(edit->isVisible());
        edit->clear();
        edit->setFocus();
        // Typed as the keyboard does, one key at a time.
        for (int i = 0; i < c.length + 5; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(edit, &press);
        }
        EXPECT_EQ(edit->text(), QString(c.length, QLatin1Char('7')));
    }
    w->openPartnerChooser();
    ASSERT_TRUE(w->partnerGrid()->locate("kh_sn", "100009"));
    click(w, "btnKhChoose");
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), longName);
    EXPECT_EQ(w->entry().partnerSn, "100009");
}

}  // namespace
