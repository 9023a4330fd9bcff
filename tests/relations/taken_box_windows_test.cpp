// Every box with a list in the relations and stock windows acts on what it shows: a partner
// taken from the list filters by that partner's code while the box shows its name; a text
// typed over it (another's exact name or a part of a name) acts as typed text; an emptied
// box means every partner. Hand counts over partners whose names contain one another
// (张庄农场 / 张庄农场二队, 王庄 / 王庄农资).

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bjgl.h"
#include "bjgl_add.h"
#include "bjgl_cx.h"
#include "bjgl_sele.h"
#include "datagrid.h"
#include "goodsclass.h"
#include "helpers.h"
#include "kcbj.h"
#include "kccx.h"
#include "kccx_add.h"
#include "kccx_cx.h"
#include "kccx_jth.h"
#include "khjhgl.h"
#include "khjhgl_cx.h"
#include "khjhgl_jh.h"
#include "lending_fixture.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "sjtx.h"
#include "sjtxgl_main.h"
#include "stock_ledger.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Customers and suppliers whose names contain one another.
const QString kZhang = QStringLiteral("200001");      // 张庄农场
const QString kZhang2 = QStringLiteral("200002");     // 张庄农场二队
const QString kLi = QStringLiteral("200003");         // 李家农场
const QString kWang = QStringLiteral("200004");       // 王庄
const QString kWangNz = QStringLiteral("200005");     // 王庄农资
const QString kSupWang = QStringLiteral("300001");    // supplier 王庄, goods A's
const QString kSupWangNz = QStringLiteral("300002");  // supplier 王庄农资, goods B's

// How the box is changed after the take.
enum class Change { Kept, OtherName, Part, Emptied };

const char* changeName(Change c) {
    switch (c) {
        case Change::Kept:
            return "kept";
        case Change::OtherName:
            return "another's exact name";
        case Change::Part:
            return "a part of a name";
        case Change::Emptied:
            return "emptied";
    }
    return "";
}

class TakenBoxWindowsTest : public LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        SetRelationsToday(QDate::currentDate());
        today_ = QDate::currentDate().toString("yyyy-MM-dd");
        Transaction tx;
        ExecSql("update jxc_user set u_kc=1 where u_sn=?", {seed::kHandler});
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('200001','张庄农场','ZZNC',0,0,0,0),('200002','张庄农场二队','ZZNCED',0,0,0,0),"
            "('200003','李家农场','LJNC',0,0,0,0),('200004','王庄','WZ',0,0,0,0),"
            "('200005','王庄农资','WZNZ',0,0,0,0)");
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
            "('300001','王庄','WZ',0,0,0),('300002','王庄农资','WZNZ',0,0,0)");
        ExecSql("update jxc_goods set ghs_sn=? where g_sn=?", {kSupWang, seed::kGoodsA});
        ExecSql("update jxc_goods set ghs_sn=? where g_sn=?", {kSupWangNz, seed::kGoodsB});
        // One open lend row and one quote per customer.
        int n = 0;
        for (const QString& kh : {kZhang, kZhang2, kLi, kWang, kWangNz}) {
            ++n;
            ExecSql(
                "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
                "values (?,'j',?,?,?,?,'100001',?,'admin')",
                {QStringLiteral("JH00000001000%1").arg(n), seed::kGoodsA, n, today_, kh,
                 seed::kHandler});
            ExecSql(
                "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
                "(?,?,?,?,'100001','admin','')",
                {seed::kGoodsA, n, kh, today_});
        }
        // The lent goods left the main warehouse: 1+2+3+4+5 of goods A.
        ExecSql("update jxc_goods set g_kc=g_kc-15 where g_sn=?", {seed::kGoodsA});
        ExecSql("update jxc_kcsp set kc_sl=kc_sl-15 where g_sn=? and ck_sn='100001'",
                {seed::kGoodsA});
        for (const QString& ghs : {kSupWang, kSupWangNz})
            ExecSql(
                "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
                "(?,5,?,?,'100001','admin','')",
                {seed::kGoodsA, ghs, today_});
        tx.commit();
        baseline_ = BooksBaseline::Take();
    }
    // The windows are bound to this test's data module: each test builds its own.
    void TearDown() override {
        SetModalHandler(nullptr);
        drop(F_Khjhgl);
        drop(F_Khjhgl_Cx);
        drop(F_Khjhgl_Jh);
        drop(F_Bjgl);
        drop(F_Bjgl_Cx);
        drop(F_Bjgl_Add);
        drop(F_Bjgl_Sele);
        drop(F_Sjtx);
        drop(F_Sjtxgl);
        drop(F_Kccx);
        drop(F_Kccx_Cx);
        drop(F_Kccx_Add);
        drop(F_Kcbj_Modi);
        drop(F_Kccx_Sele);
        drop(F_Kccx_Mx);
        currentGoodsCode.clear();
        callerTag.clear();
        LendingTest::TearDown();
    }
    template <class W>
    static void drop(W*& w) {
        delete w;
        w = nullptr;
    }

    // The row of that code taken from a list: its button shows the list, the row is made
    // current and the list's "确定" pressed.
    static void take(QWidget* on, const char* button, const char* grid, const char* ok,
                     const char* column, const QString& code) {
        click(on, button);
        auto* list = child<DataGrid>(on, grid);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->locate(QLatin1String(column), code)) << code.toStdString();
        click(on, ok);
    }
    // The box changed by the keyboard: its text selected and typed over, or deleted.
    static void change(QLineEdit* box, Change c, const QString& other, const QString& part) {
        if (c == Change::Kept) return;
        box->setFocus();
        box->selectAll();
        if (c == Change::Emptied) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(box, &del);
            return;
        }
        for (const QChar ch : c == Change::OtherName ? other : part) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &key);
        }
    }
    // A key pressed where the focus is, as the keyboard does (unhandled keys reach the
    // window).
    static void press(QWidget* at, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(at, &e);
    }
    // The distinct values of a column of the grid's visible rows, sorted.
    static QStringList listed(const DataGrid* g, const char* column) {
        QStringList out;
        for (int r : g->visibleRows()) {
            const QString v = ValueText(g->value(r, QLatin1String(column)));
            if (!out.contains(v)) out << v;
        }
        out.sort();
        return out;
    }

    // One unpaid sale per customer whose collection falls due today (bill headers only: the
    // reminders read nothing else).
    void dueBills() const {
        int n = 0;
        for (const QString& kh : {kZhang, kZhang2, kLi, kWang, kWangNz}) {
            ++n;
            ExecSql(
                "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,"
                "a_name,ls_ckrq,ls_note,ls_th,ls_qk) values (?,?,'100001',?,?,0,0,?,'admin',?,'',"
                "0,0)",
                {QStringLiteral("XS00000001000%1").arg(n), kh, today_, 10 * n, seed::kHandler,
                 today_});
        }
    }

    QString today_;
};

// Each window with a partner box: take A, change the box, act with the window's own
// button or key, and compare the partners listed with the hand count.
TEST_F(TakenBoxWindowsTest, ListsFollowTheBox) {
    dueBills();
    struct Case {
        const char* window;
        std::function<QLineEdit*()> open;  // opens the window; its box
        std::function<void()> takeA;
        QString other, part;        // B's exact name, a part of a name
        std::function<void()> act;  // the search, by the window's own controls
        std::function<QStringList()> shown;
        QStringList expected[4];  // kept, other name, part, emptied
    };
    const QStringList everyCustomer = {kZhang, kZhang2, kLi, kWang, kWangNz};
    const auto khjhgl = [](int tab) {
        return [tab] {
            TF_Khjhgl* w = opened(F_Khjhgl);
            w->tabs()->setCurrentIndex(tab);
            return w->customerBox(tab);
        };
    };
    const Case cases[] = {
        {"客户借货管理, 借货列表",
         khjhgl(0),
         [] { take(F_Khjhgl, "btnKh1", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "李家农场",
         "张庄",
         [] { press(F_Khjhgl->customerBox(0), Qt::Key_F2); },
         [] { return listed(F_Khjhgl->grid(0), "kh_sn"); },
         {{kZhang}, {kLi}, {kZhang, kZhang2}, everyCustomer}},
        {"客户借货管理, 按客户显示",
         khjhgl(1),
         [] { take(F_Khjhgl, "btnKh2", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "李家农场",
         "张庄",
         [] { press(F_Khjhgl->customerBox(1), Qt::Key_F2); },
         [] { return listed(F_Khjhgl->grid(2), "khsn"); },
         {{kZhang}, {kLi}, {kZhang, kZhang2}, everyCustomer}},
        {"报价管理, 我方报价",
         [] { return opened(F_Bjgl)->partnerBox(0); },
         [] { take(F_Bjgl, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kWang); },
         "王庄农资",
         "王",
         [] { click(F_Bjgl, "btnCx1"); },
         [] { return listed(F_Bjgl->grid(0), "kh_sn"); },
         {{kWang}, {kWangNz}, {kWang, kWangNz}, everyCustomer}},
        {"报价管理, 供货商报价",
         [] {
             opened(F_Bjgl)->tabs()->setCurrentIndex(1);
             return F_Bjgl->partnerBox(1);
         },
         [] { take(F_Bjgl, "btnGhs", "pnlGhsGrid", "pnlGhsOk", "ghs_sn", kSupWang); },
         "王庄农资",
         "王",
         [] { click(F_Bjgl, "btnCx2"); },
         [] { return listed(F_Bjgl->grid(1), "ghs_sn"); },
         {{kSupWang}, {kSupWangNz}, {kSupWang, kSupWangNz}, {kSupWang, kSupWangNz}}},
        {"今日事件提醒",
         [] { return opened(F_Sjtx)->customerBox(); },
         [] { take(F_Sjtx, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "李家农场",
         "张庄",
         [] { click(F_Sjtx, "btnCx1"); },
         [] { return listed(F_Sjtx->grid(0), "kh_sn"); },
         {{kZhang}, {kLi}, {kZhang, kZhang2}, everyCustomer}},
        {"事件提醒管理",
         [] { return opened(F_Sjtxgl)->customerBox(); },
         [] { take(F_Sjtxgl, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "李家农场",
         "张庄",
         [] { press(F_Sjtxgl->customerBox(), Qt::Key_F2); },
         [] { return listed(F_Sjtxgl->grid(0), "kh_sn"); },
         {{kZhang}, {kLi}, {kZhang, kZhang2}, everyCustomer}},
        {"添加参考进货商品, 按供货商查询",
         [] {
             TF_Kccx_Add* w = opened(F_Kccx_Add);
             child<QRadioButton>(w, "rbSupplier")->click();
             return child<QLineEdit>(w, "tGhs");
         },
         [] { take(F_Kccx_Add, "btnCx3", "gridGhs", "btnGhsOk", "ghs_sn", kSupWang); },
         "王庄农资",
         "王",
         [] {
             // Choosing the mode again runs its search with the box as it stands.
             child<QRadioButton>(F_Kccx_Add, "rbCondition")->click();
             child<QRadioButton>(F_Kccx_Add, "rbSupplier")->click();
         },
         [] { return listed(child<DataGrid>(F_Kccx_Add, "gridResult"), "g_sn"); },
         {{seed::kGoodsA},
          {seed::kGoodsB},
          {seed::kGoodsA, seed::kGoodsB},
          {seed::kGoodsA, seed::kGoodsB}}},
    };
    for (const Case& c : cases) {
        for (const Change ch : {Change::Kept, Change::OtherName, Change::Part, Change::Emptied}) {
            SCOPED_TRACE(std::string(c.window) + ", " + changeName(ch));
            QLineEdit* box = c.open();
            ASSERT_NE(box, nullptr);
            c.takeA();
            EXPECT_EQ(c.shown(), c.expected[0]) << "as taken";
            change(box, ch, c.other, c.part);
            c.act();
            EXPECT_EQ(c.shown(), c.expected[static_cast<int>(ch)]);
        }
    }
}

// The same text gives the same list: a partner taken, the box emptied and the taken name
// typed again lists what that name typed into a fresh window lists, by the typed-text match
// (王庄 matches 王庄农资 too, 张庄农场 matches 张庄农场二队).
TEST_F(TakenBoxWindowsTest, RetypedNameListsAsTypedIntoAFreshWindow) {
    struct Case {
        const char* window;
        std::function<QLineEdit*()> open;
        std::function<void()> take;
        QString name;  // the taken partner's name, typed again
        std::function<void()> act;
        std::function<QStringList()> shown;
        std::function<void()> close;
        QStringList typed;  // the hand count of the name typed
    };
    const Case cases[] = {
        {"报价管理, 我方报价",
         [] { return opened(F_Bjgl)->partnerBox(0); },
         [] { take(F_Bjgl, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kWang); },
         "王庄",
         [] { click(F_Bjgl, "btnCx1"); },
         [] { return listed(F_Bjgl->grid(0), "kh_sn"); },
         [] { drop(F_Bjgl); },
         {kWang, kWangNz}},
        {"报价管理, 供货商报价",
         [] {
             opened(F_Bjgl)->tabs()->setCurrentIndex(1);
             return F_Bjgl->partnerBox(1);
         },
         [] { take(F_Bjgl, "btnGhs", "pnlGhsGrid", "pnlGhsOk", "ghs_sn", kSupWang); },
         "王庄",
         [] { click(F_Bjgl, "btnCx2"); },
         [] { return listed(F_Bjgl->grid(1), "ghs_sn"); },
         [] { drop(F_Bjgl); },
         {kSupWang, kSupWangNz}},
        {"客户借货管理, 借货列表",
         [] {
             TF_Khjhgl* w = opened(F_Khjhgl);
             w->tabs()->setCurrentIndex(0);
             return w->customerBox(0);
         },
         [] { take(F_Khjhgl, "btnKh1", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "张庄农场",
         [] { press(F_Khjhgl->customerBox(0), Qt::Key_F2); },
         [] { return listed(F_Khjhgl->grid(0), "kh_sn"); },
         [] { drop(F_Khjhgl); },
         {kZhang, kZhang2}},
        {"客户借货管理, 按客户显示",
         [] {
             TF_Khjhgl* w = opened(F_Khjhgl);
             w->tabs()->setCurrentIndex(1);
             return w->customerBox(1);
         },
         [] { take(F_Khjhgl, "btnKh2", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang); },
         "张庄农场",
         [] { press(F_Khjhgl->customerBox(1), Qt::Key_F2); },
         [] { return listed(F_Khjhgl->grid(2), "khsn"); },
         [] { drop(F_Khjhgl); },
         {kZhang, kZhang2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Typed into a fresh window.
        change(c.open(), Change::OtherName, c.name, {});
        c.act();
        EXPECT_EQ(c.shown(), c.typed) << "typed fresh";
        c.close();
        // Taken, emptied, typed again.
        QLineEdit* box = c.open();
        c.take();
        c.act();
        ASSERT_EQ(c.shown().size(), 1) << "as taken";
        change(box, Change::Emptied, {}, {});
        change(box, Change::OtherName, c.name, {});
        EXPECT_EQ(box->text(), c.name);
        c.act();
        EXPECT_EQ(c.shown(), c.typed) << "typed again after the take";
        // Typed over with the taken name, without emptying it first.
        c.take();
        change(box, Change::OtherName, c.name, {});
        c.act();
        EXPECT_EQ(c.shown(), c.typed) << "typed over with the taken name";
        c.close();
    }
}

// 客户借货管理: a customer taken on "按客户显示" is that box's; back on "借货列表" the empty
// box lists every customer. The printed list is the list shown.
TEST_F(TakenBoxWindowsTest, LendingTabsKeepTheirOwnBoxes) {
    TF_Khjhgl* w = opened(F_Khjhgl);
    w->tabs()->setCurrentIndex(1);
    take(w, "btnKh2", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang);
    ASSERT_EQ(listed(w->grid(2), "khsn"), QStringList{kZhang});
    w->tabs()->setCurrentIndex(0);
    press(w->customerBox(0), Qt::Key_F2);
    EXPECT_EQ(listed(w->grid(0), "kh_sn"), (QStringList{kZhang, kZhang2, kLi, kWang, kWangNz}));
    // Taken on "借货列表" and typed over: the list and its print follow the text.
    take(w, "btnKh1", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang);
    change(w->customerBox(0), Change::OtherName, "李家农场", {});
    press(w->customerBox(0), Qt::Key_F2);
    EXPECT_EQ(listed(w->grid(0), "kh_sn"), QStringList{kLi});
    if (!PdfTextAvailable()) return;
    int previews = 0;
    const QString text = PrintedText([w] { click(w, "btnPrint1"); }, &previews);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(text.contains(PaperForm("李家农场"))) << text.toStdString();
    EXPECT_FALSE(text.contains(PaperForm("张庄"))) << text.toStdString();
}

// 借货高级查询: the dialog's box goes over whole, and the dialog, kept between openings,
// keeps its text and the customer taken together.
TEST_F(TakenBoxWindowsTest, AdvancedLendingSearchKeepsTextAndCodeTogether) {
    TF_Khjhgl* w = opened(F_Khjhgl);
    const auto advanced = [w](const std::function<void(TF_Khjhgl_Cx*)>& inDialog) {
        SetModalHandler([&](QDialog* d) {
            auto* cx = static_cast<TF_Khjhgl_Cx*>(d);
            d->show();
            cx->runActivate();
            inDialog(cx);
            click(cx, "btnOk");
            return d->result();
        });
        w->advanced();
        SetModalHandler(nullptr);
    };
    const auto takeZhang = [](TF_Khjhgl_Cx* cx) {
        take(cx, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang);
    };
    struct Case {
        const char* what;
        std::function<void(TF_Khjhgl_Cx*)> inDialog;
        QStringList expected;
        QString boxText;
    };
    const Case cases[] = {
        {"taken", takeZhang, {kZhang}, "张庄农场"},
        {"taken, then typed over",
         [takeZhang](TF_Khjhgl_Cx* cx) {
             takeZhang(cx);
             change(child<QLineEdit>(cx, "tkh"), Change::OtherName, "李家农场", {});
         },
         {kLi},
         "李家农场"},
        {"taken, then emptied",
         [takeZhang](TF_Khjhgl_Cx* cx) {
             takeZhang(cx);
             change(child<QLineEdit>(cx, "tkh"), Change::Emptied, {}, {});
         },
         {kZhang, kZhang2, kLi, kWang, kWangNz},
         ""},
        {"taken again", takeZhang, {kZhang}, "张庄农场"},
        // The next opening shows the text of the last one, and the customer with it.
        {"the next opening, left as it is", [](TF_Khjhgl_Cx*) {}, {kZhang}, "张庄农场"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        advanced(c.inDialog);
        EXPECT_EQ(w->customerBox(0)->text(), c.boxText);
        EXPECT_EQ(listed(w->grid(0), "kh_sn"), c.expected);
    }
    // On "按商品销售" (no customer box) the dialog's text filters as typed.
    w->tabs()->setCurrentIndex(2);
    advanced([takeZhang](TF_Khjhgl_Cx* cx) {
        takeZhang(cx);
        change(child<QLineEdit>(cx, "tkh"), Change::Part, {}, "张庄");
    });
    ASSERT_EQ(w->grid(4)->rowCount(), 1);
    EXPECT_DOUBLE_EQ(w->grid(4)->value(w->grid(4)->firstRow(), "jhsl").toDouble(), 1 + 2);
}

// 报价管理: the price list of a customer taken from the list carries that customer's quotes
// only, while the list offers him; 我方报价高级查询 hands its customer over with its text.
TEST_F(TakenBoxWindowsTest, PriceListOfATakenCustomer) {
    TF_Bjgl* w = opened(F_Bjgl);
    take(w, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kWang);
    Report r = w->priceList(0);
    EXPECT_EQ(r.title(), "(王庄)报价表");
    EXPECT_FALSE(r.html().contains("王庄农资"));
    EXPECT_EQ(w->grid(0)->rowCount(), 1);
    // Barred since, he is a customer the box's list no longer offers: no price list for him.
    ExecSql("update jxc_khxx set kh_forbid=1 where kh_sn=?", {kWang});
    EXPECT_EQ(w->priceListRefusal(0), "没有名为“王庄”的客户，请从客户列表中选择客户！");
    ExecSql("update jxc_khxx set kh_forbid=0 where kh_sn=?", {kWang});

    SetModalHandler([](QDialog* d) {
        auto* cx = static_cast<TF_Bjgl_Cx*>(d);
        d->show();
        cx->runActivate();
        take(cx, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kWang);
        click(cx, "btnOk");
        return d->result();
    });
    w->advanced();
    SetModalHandler(nullptr);
    EXPECT_EQ(w->partnerBox(0)->text(), "王庄");
    EXPECT_EQ(listed(w->grid(0), "kh_sn"), QStringList{kWang});
}

// 库存查询's 查找: the supplier box decides; a typed name must name one supplier.
TEST_F(TakenBoxWindowsTest, StockSearchBySupplierBox) {
    struct Case {
        Change change;
        QString typed;
        QStringList expected;  // empty: refused, the dialog stays open
        QString refusal;
    };
    const Case cases[] = {
        {Change::Kept, {}, {seed::kGoodsA}, {}},
        {Change::OtherName, "王庄农资", {seed::kGoodsB}, {}},
        {Change::Part, "王庄农", {}, "没有名为“王庄农”的供货商，请从供货商列表中选择供货商！"},
        {Change::Emptied, {}, {seed::kGoodsA, seed::kGoodsB}, {}},
    };
    TF_Kccx* w = opened(F_Kccx);
    for (const Case& c : cases) {
        SCOPED_TRACE(changeName(c.change));
        w->runStockQuery();
        bool stayedOpen = false;
        ScriptedPrompts prompts;
        if (!c.refusal.isEmpty()) prompts.answer(PromptAnswer::Ok);
        SetModalHandler([&](QDialog* d) {
            auto* cx = static_cast<TF_Kccx_Cx*>(d);
            d->show();
            cx->runActivate();
            take(cx, "btnGhs", "gridGhs", "btnGhsOk", "ghs_sn", kSupWang);
            change(child<QLineEdit>(cx, "tGhs"), c.change, c.typed, c.typed);
            click(cx, "btnOk");
            stayedOpen = d->isVisible();
            if (stayedOpen) click(cx, "btnExit");
            return d->result();
        });
        click(w, "btnFind");
        SetModalHandler(nullptr);
        EXPECT_EQ(prompts.texts().join(QString()), c.refusal);
        EXPECT_EQ(stayedOpen, c.expected.isEmpty());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(listed(w->stockGrid(), "g_sn"), c.expected);
        }
    }
}

// 库存查询's class box: the stock list follows the class the box shows, not a node selected
// in the class panel and left without "确定".
TEST_F(TakenBoxWindowsTest, StockListFollowsTheClassBox) {
    ExecSql(
        "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
        "('1000','化肥','HF',1,2),('1001','种子','ZZ',1,3)");
    ExecSql("update jxc_goods set gc_sn='1000' where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set gc_sn='1001' where g_sn=?", {seed::kGoodsB});
    TF_Kccx* w = opened(F_Kccx);
    auto* tree = child<GoodsClassTree>(w, "tvClass");
    auto* box = child<QLineEdit>(w, "tsplb");
    ASSERT_TRUE(tree->selectByName("化肥"));
    press(box, Qt::Key_F2);
    EXPECT_EQ(box->text(), "所有类别");
    EXPECT_EQ(listed(w->stockGrid(), "g_sn"), (QStringList{seed::kGoodsA, seed::kGoodsB}));
    click(w, "btnClassOk");
    EXPECT_EQ(box->text(), "化肥");
    EXPECT_EQ(listed(w->stockGrid(), "g_sn"), QStringList{seed::kGoodsA});
    ASSERT_TRUE(tree->selectByName("种子"));
    press(box, Qt::Key_F2);
    EXPECT_EQ(listed(w->stockGrid(), "g_sn"), QStringList{seed::kGoodsA});
}

// The windows that save for one partner: taken, then typed over with another's exact name
// (saved for that one), a part of a name or nothing (refused, nothing saved).
TEST_F(TakenBoxWindowsTest, SavedForThePartnerTheBoxNames) {
    struct Case {
        Change change;
        QString saved;    // the partner saved for; empty: refused
        QString refusal;  // the lending bill's; the quote dialog's
        QString quoteRefusal;
    };
    const Case cases[] = {
        {Change::Kept, kZhang, {}, {}},
        {Change::OtherName, kZhang2, {}, {}},
        {Change::Part, {}, kLendCustomerRefusal, "客户名称不正确，重新填写！"},
        {Change::Emptied, {}, kLendCustomerRefusal, "客户名称必须填写！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(changeName(c.change));
        // 新增借货.
        {
            TF_Khjhgl_Jh* w = opened(F_Khjhgl_Jh);
            AddLendPicked(seed::kGoodsB, 2);
            ConfirmLendPicked(w->billNo());
            w->linesChanged();
            take(w, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang);
            change(child<QLineEdit>(w, "tkh"), c.change, "张庄农场二队", "张庄");
            const QString bill = w->billNo();
            ScriptedPrompts prompts;
            prompts.answer(c.saved.isEmpty() ? PromptAnswer::Ok : PromptAnswer::Yes);
            EXPECT_EQ(w->btnSaveClick(), !c.saved.isEmpty());
            EXPECT_EQ(prompts.texts(), c.saved.isEmpty() ? QStringList{c.refusal}
                                                         : QStringList{"数据保存后不能再修改，"
                                                                       "是否确认保存！"});
            EXPECT_EQ(rowsOf("select distinct coalesce(kh_sn,'') from jxc_jhgl where gl_djh=?",
                             {bill}, {"coalesce(kh_sn,'')"}),
                      QStringList{c.saved});
            if (c.saved.isEmpty()) DeleteLendBillLines(bill);
            w->hide();
            expectBooks();
        }
        // 添加报价商品.
        {
            TF_Bjgl_Add* d = opened(F_Bjgl_Add);
            ASSERT_TRUE(d->goodsGrid()->locate("g_sn", seed::kGoodsB));
            SetModalHandler([](QDialog* dialog) {
                auto* sele = static_cast<TF_Bjgl_Sele*>(dialog);
                sele->show();
                sele->runActivate();
                sele->confirm();
                sele->hide();
                return sele->result();
            });
            d->addSelected();
            SetModalHandler(nullptr);
            take(d, "btnKh", "pnlKhGrid", "pnlKhOk", "kh_sn", kZhang);
            change(d->partnerBox(), c.change, "张庄农场二队", "张庄");
            const int before = GetFirstValue("select count(*) from jxc_khbj").toInt();
            ScriptedPrompts prompts;
            if (c.saved.isEmpty()) prompts.answer(PromptAnswer::Ok);
            EXPECT_EQ(d->save(), !c.saved.isEmpty());
            EXPECT_EQ(prompts.texts().join(QString()), c.quoteRefusal);
            if (!c.saved.isEmpty()) {
                EXPECT_EQ(rowsOf("select kh_sn from jxc_khbj where id>(select max(id)-1 from "
                                 "jxc_khbj)",
                                 {}, {"kh_sn"}),
                          QStringList{c.saved});
            } else {
                EXPECT_EQ(GetFirstValue("select count(*) from jxc_khbj").toInt(), before);
                ClearQuoteLines(QuoteSide::Customer);
            }
            d->hide();
        }
    }
}

}  // namespace

namespace {

// The dialogs a goods item is handed to act on the item they show, whatever another window
// writes into the shared goods code while they are open.
TEST_F(TakenBoxWindowsTest, DialogsKeepTheGoodsHandedOver) {
    struct Case {
        const char* what;
        std::function<BaseWindow*()> open;
        std::function<void(BaseWindow*)> confirm;
        std::function<QStringList()> actedOn;
    };
    const Case cases[] = {
        {"修改商品库存下限", [] { return static_cast<BaseWindow*>(opened(F_Kcbj_Modi)); },
         [](BaseWindow* d) { static_cast<TF_Kcbj_Modi*>(d)->confirm(); },
         [] { return rowsOf("select g_sn from jxc_goods where g_zdkc=1", {}, {"g_sn"}); }},
        {"输入参考进货数量",
         [] {
             callerTag = QStringLiteral("jadd");
             return static_cast<BaseWindow*>(opened(F_Kccx_Sele));
         },
         [](BaseWindow* d) { static_cast<TF_Kccx_Sele*>(d)->confirm(); },
         [] { return rowsOf("select g_sn from jxc_ckjth", {}, {"g_sn"}); }},
        {"报价商品信息", [] { return static_cast<BaseWindow*>(opened(F_Bjgl_Sele)); },
         [](BaseWindow* d) { static_cast<TF_Bjgl_Sele*>(d)->confirm(); },
         [] { return rowsOf("select g_sn from jxc_tempspxf", {}, {"g_sn"}); }},
        {"商品库存明细表", [] { return static_cast<BaseWindow*>(opened(F_Kccx_Mx)); },
         [](BaseWindow* d) { click(d, "btnQuery"); },
         [] { return listed(child<DataGrid>(F_Kccx_Mx, "gridMx2"), "g_sn"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        currentGoodsCode = seed::kGoodsA;
        BaseWindow* d = c.open();
        currentGoodsCode = seed::kGoodsB;  // another window's goods item
        c.confirm(d);
        EXPECT_EQ(c.actedOn(), QStringList{seed::kGoodsA});
        d->hide();
    }
}

}  // namespace
