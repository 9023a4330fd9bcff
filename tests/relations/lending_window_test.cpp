// The lending windows through their controls: the lists of lend rows printed as their
// layout names them; the bill's closing question after a refused save, the typed customer, the
// renumbering on a date change, the management window's given-back rows, one-search warehouse
// filter and the filter after a lending bill, and where the customer panel, the open rows' count
// and the picker's caption stand on screen.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "books.h"
#include "datagrid.h"
#include "khjhgl.h"
#include "khjhgl_cx.h"
#include "khjhgl_hh.h"
#include "khjhgl_jh.h"
#include "khjhgl_jh_add.h"
#include "khjhgl_xs.h"
#include "lending_fixture.h"
#include "modal.h"
#include "partner_logic.h"
#include "pdf_text.h"
#include "prompts.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class LendingWindowTest : public LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        SetRelationsToday(QDate::currentDate());
        ExecSql("update jxc_user set u_kc=1 where u_sn=?", {seed::kHandler});
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values ('100003','乙客户','YKH',0,0,0,0)");
    }
    // The windows are bound to this test's data module: each test builds its own.
    void TearDown() override {
        delete F_Khjhgl;
        F_Khjhgl = nullptr;
        delete F_Khjhgl_Cx;
        F_Khjhgl_Cx = nullptr;
        delete F_Khjhgl_Jh;
        F_Khjhgl_Jh = nullptr;
        delete F_Khjhgl_Jh_Add;
        F_Khjhgl_Jh_Add = nullptr;
        delete F_Khjhgl_Hh;
        F_Khjhgl_Hh = nullptr;
        delete F_Khjhgl_Xs;
        F_Khjhgl_Xs = nullptr;
        delete F_Khjhgl_Jh_Sele;
        F_Khjhgl_Jh_Sele = nullptr;
        delete F_Khjhgl_Jh_Modi;
        F_Khjhgl_Jh_Modi = nullptr;
        LendingTest::TearDown();
    }
    static TF_Khjhgl_Jh* openBill() {
        if (!F_Khjhgl_Jh) F_Khjhgl_Jh = new TF_Khjhgl_Jh;
        F_Khjhgl_Jh->show();
        F_Khjhgl_Jh->runActivate();
        return F_Khjhgl_Jh;
    }
    static void addLine(TF_Khjhgl_Jh* w, const QString& goods, double qty) {
        AddLendPicked(goods, qty);
        ConfirmLendPicked(w->billNo());
        w->linesChanged();
    }
    static TF_Khjhgl* openList() {
        if (!F_Khjhgl) F_Khjhgl = new TF_Khjhgl;
        F_Khjhgl->show();
        F_Khjhgl->runActivate();
        return F_Khjhgl;
    }
    // "客户借货" in the list, the lending bill run by bill once it is shown.
    static void lendFromList(const std::function<void(TF_Khjhgl_Jh*)>& bill) {
        SetModalHandler([&](QDialog* d) {
            auto* w = qobject_cast<TF_Khjhgl_Jh*>(d);
            EXPECT_NE(w, nullptr);
            if (!w) return int(QDialog::Rejected);
            w->show();
            w->runActivate();
            bill(w);
            w->reject();
            return w->result();
        });
        F_Khjhgl->lend();
        SetModalHandler(nullptr);
    }
};

// The pixels of an image that differ clearly from the colour given: text drawn there.
int inkIn(const QImage& image, const QRect& rect, const QColor& background) {
    int n = 0;
    for (int y = qMax(0, rect.top()); y <= qMin(image.height() - 1, rect.bottom()); ++y)
        for (int x = qMax(0, rect.left()); x <= qMin(image.width() - 1, rect.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                    qAbs(c.blue() - background.blue()) >
                120)
                ++n;
        }
    return n;
}

// A widget's rectangle in the window's coordinates.
QRect inWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// "是" to the closing question closes only after a completed save.
TEST_F(LendingWindowTest, ClosingWithARefusedSaveStaysOpen) {
    TF_Khjhgl_Jh* w = openBill();
    EXPECT_EQ(child<QLabel>(w, "gldjh")->text(), w->billNo());
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), GetFirstValue("select kh_name from jxc_khxx "
                                                                "order by id limit 1"));
    addLine(w, seed::kGoodsA, 3);
    child<QComboBox>(w, "comUser")->setCurrentIndex(-1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);  // save?
        prompts.answer(PromptAnswer::Ok);   // 请选择经办人！
        w->reject();
        EXPECT_EQ(prompts.texts(), QStringList({"当前单据还未保存，是否保存？", "请选择经办人！"}));
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lineCount(), 1);
    // Yes with a handler saves and closes.
    child<QComboBox>(w, "comUser")->setCurrentIndex(0);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        w->reject();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("jxc_jhgl", "coalesce(kh_sn,'')<>''"), 1);
    expectBooks();
}

// The name typed decides the customer; a name of nobody is refused before anything is
// written; "否" drops the unsaved lines.
TEST_F(LendingWindowTest, TypedCustomerAndDiscardedLines) {
    TF_Khjhgl_Jh* w = openBill();
    addLine(w, seed::kGoodsB, 2);
    child<QLineEdit>(w, "tkh")->setText("无此客户");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->btnSaveClick());
        EXPECT_EQ(prompts.texts(), QStringList{kLendCustomerRefusal});
    }
    child<QLineEdit>(w, "tkh")->setText("乙客户");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w->btnSaveClick());
    }
    EXPECT_EQ(rowOf("select kh_sn,jh_sl from jxc_jhgl"), QStringList({"100003", "2"}));
    addLine(w, seed::kGoodsA, 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->reject();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(count("jxc_jhgl"), 1);
    expectBooks();
}

// A date change draws the number of that date and takes the lines along.
TEST_F(LendingWindowTest, DateChangeRenumbers) {
    TF_Khjhgl_Jh* w = openBill();
    addLine(w, seed::kGoodsA, 1);
    const QDate day = QDate::currentDate().addDays(-3);
    child<QDateEdit>(w, "dateJh")->setDate(day);
    const QString expected = "JH" + day.toString("yyMMdd") + "010001";
    EXPECT_EQ(w->billNo(), expected);
    EXPECT_EQ(child<QLabel>(w, "gldjh")->text(), expected);
    EXPECT_EQ(w->lineCount(), 1);
    EXPECT_EQ(count("jxc_jhgl", "gl_djh=?", {expected}), 1);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        w->reject();
    }
}

// Rows with nothing open show only on request; a warehouse chosen in the advanced search
// serves one search of the lend list.
TEST_F(LendingWindowTest, ManagementListFilters) {
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    ExecSql("insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) values ('100002',?,0,9,0)",
            {seed::kGoodsB});
    for (const auto& [ck, goods, qty] :
         {std::tuple{"100001", seed::kGoodsA, 2}, std::tuple{"100001", seed::kGoodsB, 0},
          std::tuple{"100002", seed::kGoodsB, 4}})
        ExecSql(
            "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
            "values ('JH000000010001','j',?,?,?,'100002',?,'100002','admin')",
            {goods, qty, today, QString::fromLatin1(ck)});
    if (!F_Khjhgl) F_Khjhgl = new TF_Khjhgl;
    F_Khjhgl->show();
    F_Khjhgl->runActivate();
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 2);

    const auto advanced = [](const QString& warehouse, bool showReturned) {
        SetModalHandler([&](QDialog* d) {
            d->show();
            auto* cx = static_cast<TF_Khjhgl_Cx*>(d);
            cx->runActivate();
            auto* ck = child<QComboBox>(cx, "comCk");
            for (int i = 0; i < ck->count(); ++i)
                if (ck->itemText(i) == warehouse) ck->setCurrentIndex(i);
            child<QCheckBox>(cx, "chkShow")->setChecked(showReturned);
            click(cx, "btnOk");
            return d->result();
        });
        F_Khjhgl->advanced();
        SetModalHandler(nullptr);
    };
    advanced("所有仓库", true);
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 3);
    advanced("副仓库", false);
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 1);
    F_Khjhgl->search();
    EXPECT_EQ(F_Khjhgl->grid(0)->rowCount(), 2);
    // The customer summary keeps the warehouse for later searches.
    F_Khjhgl->tabs()->setCurrentIndex(1);
    EXPECT_EQ(F_Khjhgl->grid(2)->rowCount(), 1);
    advanced("副仓库", false);
    F_Khjhgl->search();
    EXPECT_EQ(F_Khjhgl->grid(2)->value(0, "jhsl").toDouble(), 4);
}

// Every list of lend rows prints as "客户借货统计" lays them out, whichever tab prints it:
// the customer and the goods' model in their columns, the warehouse not, the period above.
TEST_F(LendingWindowTest, LendRowListsPrintTheCustomerAndTheModel) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    const QDate now = QDate::currentDate();
    const QString today = now.toString("yyyy-MM-dd");
    const QString monthStart = QDate(now.year(), now.month(), 1).toString("yyyy-MM-dd");
    ExecSql("update jxc_goods set gg_name='五十公斤装' where g_sn=?", {seed::kGoodsA});
    ExecSql(
        "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name,jh_note) "
        "values ('JH000000010001','j',?,3,?,?,'100001',?,'admin','春耕借用')",
        {seed::kGoodsA, today, seed::kCustomer, seed::kHandler});
    TF_Khjhgl* w = openList();
    // An entry of a tab's print menu.
    auto menuEntry = [w](const char* text) {
        return [w, text] {
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text() == QString::fromUtf8(text)) {
                    a->trigger();
                    return;
                }
            ADD_FAILURE() << "no entry " << text;
        };
    };
    struct Case {
        int tab;
        std::function<void()> print;
    };
    const Case cases[] = {{0, [w] { click(w, "btnPrint1"); }},
                          {1, menuEntry("客户借货明细(&Z)")},
                          {2, menuEntry("商品借货明细(&Z)")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        w->tabs()->setCurrentIndex(c.tab);
        ASSERT_EQ(w->grid(c.tab == 0 ? 0 : 2 * c.tab + 1)->rowCount(), 1);
        int previews = 0;
        const QString text = PrintedText(c.print, &previews);
        EXPECT_EQ(previews, 1);
        for (const QString& s : QStringList{
                 QStringLiteral("客户借货统计"),
                 QStringLiteral("统计日期：") + monthStart + QStringLiteral("至") + today,
                 QStringLiteral("客户名称单据号借出时间商品编号商品名称规格型号单价借出数量总金额"
                                "经办人操作员备注"),
                 seed::kCustomerName, QStringLiteral("五十公斤装"), QStringLiteral("春耕借用"),
                 QStringLiteral("18.00")})
            EXPECT_TRUE(text.contains(PaperForm(s))) << s.toStdString() << "\n"
                                                     << text.toStdString();
        EXPECT_FALSE(text.contains(PaperForm("出货仓库")));
    }
}

// The give-back and the sale of a lend row as they first show: the customer's open rows
// under their caption with room for several rows and their count in the first column,
// and the sale's price and amounts shown as amounts and posted as shown.
TEST_F(LendingWindowTest, GiveBackAndSaleFirstShowing) {
    ExecSql("update jxc_goods set g_sj=150 where g_sn=?", {seed::kGoodsA});
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    for (const QString& goods : {seed::kGoodsA, seed::kGoodsB})
        ExecSql(
            "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
            "values ('JH000000010001','j',?,4,?,?,?,?,'admin')",
            {goods, today, seed::kCustomer, seed::kWarehouse, seed::kHandler});
    ExecSql("update jxc_goods set g_kc=g_kc-4");
    ExecSql("update jxc_kcsp set kc_sl=kc_sl-4");
    baseline_ = BooksBaseline::Take();
    const qint64 lendId =
        GetFirstValue("select min(id) from jxc_jhgl where g_sn=?", {seed::kGoodsA}).toLongLong();
    F_Khjhgl_Hh = new TF_Khjhgl_Hh;
    F_Khjhgl_Hh->lendId = lendId;
    F_Khjhgl_Xs = new TF_Khjhgl_Xs;
    F_Khjhgl_Xs->lendId = lendId;
    for (BaseWindow* w :
         {static_cast<BaseWindow*>(F_Khjhgl_Hh), static_cast<BaseWindow*>(F_Khjhgl_Xs)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::processEvents();
        auto* grid = child<DataGrid>(w, "gridJhlist");
        EXPECT_EQ(grid->rowCount(), 2);
        const int rowHeight = grid->view()->verticalHeader()->defaultSectionSize();
        EXPECT_GE(grid->view()->viewport()->height(), 5 * rowHeight)
            << "room for " << grid->view()->viewport()->height() / rowHeight << " rows";
        QStringList captions;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("列表"))) captions << l->text();
        EXPECT_EQ(captions.size(), 1);
        EXPECT_TRUE(captions.value(0).endsWith(QStringLiteral("商品列表：")))
            << captions.join("|").toStdString();
        // The count stands in the first column, as in every other grid, and nothing is
        // drawn under 商品名称.
        EXPECT_EQ(grid->footerText(0), QStringLiteral("记录数：2"));
        EXPECT_EQ(grid->footerText(1), QString());
        QWidget* bar = nullptr;
        for (QWidget* c : grid->findChildren<QWidget*>())
            if (dynamic_cast<FooterBar*>(c)) bar = c;
        ASSERT_NE(bar, nullptr);
        const QImage image = bar->grab().toImage();
        const QHeaderView* header = grid->view()->horizontalHeader();
        const auto cell = [&](int column) {
            return QRect(grid->view()->viewport()->x() + header->sectionViewportPosition(column), 0,
                         header->sectionSize(column), bar->height())
                .adjusted(2, 2, -2, -2);
        };
        const QColor background = bar->palette().color(QPalette::Window);
        EXPECT_GT(inkIn(image, cell(0), background), 0) << "no count under 商品编号";
        EXPECT_EQ(inkIn(image, cell(1), background), 0) << "something under 商品名称";
    }
    F_Khjhgl_Hh->hide();

    const auto shown = [](const char* name) {
        return child<QAbstractSpinBox>(F_Khjhgl_Xs, name)->text();
    };
    EXPECT_EQ(shown("tdj"), QStringLiteral("￥150.00"));
    EXPECT_EQ(shown("tyfje"), QStringLiteral("￥600.00"));
    EXPECT_EQ(shown("tsfje"), QStringLiteral("￥600.00"));
    child<QDoubleSpinBox>(F_Khjhgl_Xs, "tdj")->setValue(20.5);
    EXPECT_EQ(shown("tyfje"), QStringLiteral("￥82.00"));
    EXPECT_EQ(shown("tsfje"), QStringLiteral("￥82.00"));
    child<QDoubleSpinBox>(F_Khjhgl_Xs, "tsfje")->setValue(50);
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(F_Khjhgl_Xs->btnOkClick());
    }
    EXPECT_EQ(rowsOf("select ls_yfje,ls_sfje from jxc_lsxsd", {}, {"ls_yfje", "ls_sfje"}),
              QStringList{"82|50"});
    EXPECT_EQ(rowsOf("select ls_dj,ls_sl from jxc_lsxssp", {}, {"ls_dj", "ls_sl"}),
              QStringList{"20.5|4"});
    expectBooks();
}

// The quantity dialog of the lending bill shows the goods' own note.
TEST_F(LendingWindowTest, QuantityDialogShowsTheGoodsNote) {
    ExecSql("update jxc_goods set g_bz='防潮存放' where g_sn=?", {seed::kGoodsA});
    F_Khjhgl_Jh_Sele = new TF_Khjhgl_Jh_Sele;
    F_Khjhgl_Jh_Sele->present(seed::kGoodsA, "100", 1, QString());
    F_Khjhgl_Jh_Sele->show();
    auto* note = child<QLabel>(F_Khjhgl_Jh_Sele, "lbz");
    EXPECT_EQ(note->text(), QStringLiteral("防潮存放"));
    QFormLayout* form = nullptr;
    for (QFormLayout* f : F_Khjhgl_Jh_Sele->findChildren<QFormLayout*>())
        if (f->labelForField(note)) form = f;
    ASSERT_NE(form, nullptr);
    auto* caption = qobject_cast<QLabel*>(form->labelForField(note));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("备        注："));
    F_Khjhgl_Jh_Sele->hide();
}

// A bill saved from the list is listed under its customer, whose name the customer box
// shows; a bill window closed without a save leaves the list's filter as it was.
TEST_F(LendingWindowTest, ListFollowsTheSavedBillsCustomer) {
    TF_Khjhgl* list = openList();
    EXPECT_EQ(list->grid(0)->rowCount(), 0);
    lendFromList([](TF_Khjhgl_Jh* w) {
        addLine(w, seed::kGoodsA, 2);
        w->chooseCustomer("100003", "乙客户");
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w->btnSaveClick());
    });
    ASSERT_EQ(list->grid(0)->rowCount(), 1);
    EXPECT_EQ(ValueText(list->grid(0)->value(list->grid(0)->firstRow(), "kh_name")), "乙客户");
    EXPECT_EQ(list->customerBox(0)->text(), "乙客户");
    EXPECT_EQ(list->customerFilter(), "100003");
    expectBooks();

    // "查询全部客户", then a bill window closed with nothing saved.
    list->showAllCustomers();
    ASSERT_EQ(list->grid(0)->rowCount(), 1);
    lendFromList([](TF_Khjhgl_Jh*) {});
    EXPECT_EQ(list->customerBox(0)->text(), kAllCustomersText);
    EXPECT_EQ(list->customerFilter(), QString());
    EXPECT_EQ(list->grid(0)->rowCount(), 1);
    // A customer chosen in the list stays chosen.
    list->customerBox(0)->textEdited("甲客户");
    ASSERT_TRUE(child<DataGrid>(list, "pnlKhGrid")->locate("kh_sn", seed::kCustomer));
    click(list, "pnlKhOk");
    list->search();
    EXPECT_EQ(list->grid(0)->rowCount(), 0);
    lendFromList([](TF_Khjhgl_Jh*) {});
    EXPECT_EQ(list->customerFilter(), seed::kCustomer);
    EXPECT_EQ(list->customerBox(0)->text(), "甲客户");
    EXPECT_EQ(list->grid(0)->rowCount(), 0);
}

// The customer panel of the lending bill drops below the customer box: the caption and
// the box look the same with the panel open.
TEST_F(LendingWindowTest, CustomerPanelLeavesItsBoxInSight) {
    TF_Khjhgl_Jh* w = openBill();
    QApplication::processEvents();
    auto* box = child<QLineEdit>(w, "tkh");
    QLabel* caption = nullptr;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("客户名称：")) caption = l;
    ASSERT_NE(caption, nullptr);
    const QRect area = inWindow(caption, w).united(inWindow(box, w));
    const QImage before = w->grab(area).toImage();
    for (const char* how : {"button", "typing"}) {
        SCOPED_TRACE(how);
        if (QByteArray(how) == "button")
            click(w, "btnKh");
        else
            box->textEdited(QStringLiteral("乙"));
        QApplication::processEvents();
        ASSERT_TRUE(w->customerPanel().isOpen());
        const QRect panel = w->customerPanel().panel->geometry();
        EXPECT_FALSE(panel.intersects(area));
        EXPECT_EQ(panel.top(), inWindow(box, w).bottom() + 3);
        EXPECT_LE(panel.right(), w->width() - 1);
        EXPECT_TRUE(w->grab(area).toImage() == before) << "the panel covers the box";
        w->customerPanel().hide();
    }
}

// The customer list's "修改(F9)", by its button and by F9 while the list is shown, edits the
// customer on the list's current row; F9 with the list put away opens nothing.
TEST_F(LendingWindowTest, CustomerListModifiesByButtonAndF9) {
    TF_Khjhgl* w = openList();
    auto* modi = child<QPushButton>(w, "btnKhModi");
    EXPECT_EQ(modi->text(), QStringLiteral("修改(F9)"));
    QStringList edited;
    SetModalHandler([&](QDialog* d) {
        edited << d->objectName() + QLatin1Char(' ') + CurrentPartnerCode(PartnerKind::Customer());
        return int(QDialog::Rejected);
    });
    auto* panel = child<QFrame>(w, "pnlKh");
    auto* list = child<DataGrid>(w, "pnlKhGrid");
    const auto pressF9 = [list] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(list->view(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(list->view(), &release);
    };
    w->customerBox(0)->textEdited(QStringLiteral("乙"));
    ASSERT_TRUE(panel->isVisible());
    pressF9();
    EXPECT_EQ(edited, QStringList{"F_Khgl_Modi 100003"});
    ASSERT_TRUE(list->locate(QStringLiteral("kh_sn"), QStringLiteral("100003")));
    modi->click();
    EXPECT_EQ(edited.size(), 2);
    EXPECT_EQ(edited.value(1), "F_Khgl_Modi 100003");
    // The list is read again and stays on the customer.
    EXPECT_GT(list->rowCount(), 0);
    EXPECT_EQ(ValueText(list->value(list->currentRow(), QStringLiteral("kh_sn"))), "100003");
    panel->hide();
    pressF9();
    EXPECT_EQ(edited.size(), 2);
    SetModalHandler(nullptr);
}

// The picker's caption 所选商品 stands above the chosen goods' grid.
TEST_F(LendingWindowTest, PickerCaptionAboveItsGrid) {
    F_Khjhgl_Jh_Add = new TF_Khjhgl_Jh_Add([] { return QStringLiteral("JH000000010001"); },
                                           [] { return seed::kWarehouse; }, [] {});
    F_Khjhgl_Jh_Add->show();
    F_Khjhgl_Jh_Add->runActivate();
    QApplication::processEvents();
    auto* grid = child<DataGrid>(F_Khjhgl_Jh_Add, "GridTempspxf");
    QRect caption;
    for (QLabel* l : F_Khjhgl_Jh_Add->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("所选商品") && l->isVisible())
            caption = inWindow(l, F_Khjhgl_Jh_Add);
    for (QGroupBox* g : F_Khjhgl_Jh_Add->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("所选商品") && g->isVisible()) {
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.textAlignment = g->alignment();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title =
                g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            caption = title.translated(g->mapTo(F_Khjhgl_Jh_Add, QPoint(0, 0)));
        }
    ASSERT_TRUE(caption.isValid()) << "no caption 所选商品";
    const QRect table = inWindow(grid, F_Khjhgl_Jh_Add);
    EXPECT_LE(caption.bottom(), table.top());
    EXPECT_TRUE(caption.left() < table.right() && caption.right() > table.left());
    // The caption is drawn there.
    const QImage shot = F_Khjhgl_Jh_Add->grab(caption).toImage();
    EXPECT_GT(inkIn(shot, shot.rect(), F_Khjhgl_Jh_Add->palette().color(QPalette::Window)), 0);
    F_Khjhgl_Jh_Add->reject();
}

}  // namespace

// The lists follow the customer chosen in the window, whatever another window or a
// cancelled advanced search leaves in the shared customer code. Hand count: 甲客户 has two
// open rows, 3 of goods A at cost 6 and 4 of goods B at cost 9 (7 pieces, 54.00); 乙客户
// and 甲客户二店 (whose name holds 甲客户) have one row each.
TEST_F(LendingWindowTest, ListsKeepTheWindowsOwnCustomer) {
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
        "values ('100004','甲客户二店','JKHED',0,0,0,0)");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    for (const auto& [customer, goods, qty] :
         {std::tuple{"100002", seed::kGoodsA, 3}, std::tuple{"100002", seed::kGoodsB, 4},
          std::tuple{"100003", seed::kGoodsA, 5}, std::tuple{"100004", seed::kGoodsB, 6}})
        ExecSql(
            "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
            "values ('JH000000010001','j',?,?,?,?,'100001',?,'admin')",
            {goods, qty, today, QString::fromLatin1(customer), seed::kHandler});
    // What the tab in front shows: the lend rows (customer, goods, quantity, amount) or the
    // customer summary.
    const auto shown = [](TF_Khjhgl* w, int tab) {
        QStringList out;
        DataGrid* g = w->grid(tab == 0 ? 0 : 2);
        const auto number = [g](int r, const char* f) {
            return QString::number(g->value(r, QLatin1String(f)).toDouble());
        };
        for (int r : g->visibleRows())
            out << (tab == 0 ? QStringList{ValueText(g->value(r, "kh_sn")),
                                           ValueText(g->value(r, "g_sn")), number(r, "jh_sl"),
                                           number(r, "zje")}
                             : QStringList{ValueText(g->value(r, "khname")), number(r, "jhsl"),
                                           number(r, "jhje")})
                       .join('|');
        out.sort();
        return out;
    };
    const QStringList handCount[2] = {
        {"100002|" + seed::kGoodsA + "|3|18", "100002|" + seed::kGoodsB + "|4|36"},
        {"甲客户|7|54"}};
    // The customer taken from a panel (the window's or the dialog's) by its code.
    const auto choose = [](QWidget* on, QLineEdit* box, const QString& code) {
        box->textEdited(QStringLiteral("客户"));
        auto* list = child<DataGrid>(on, "pnlKhGrid");
        ASSERT_TRUE(list->locate(QStringLiteral("kh_sn"), code));
        click(on, "pnlKhOk");
    };
    // 高级查询 left with 退出(Esc), after picking a customer or not.
    const auto cancelledSearch = [choose](const QString& pick) {
        return [choose, pick](TF_Khjhgl* w) {
            SetModalHandler([&](QDialog* d) {
                auto* cx = static_cast<TF_Khjhgl_Cx*>(d);
                d->show();
                cx->runActivate();
                if (!pick.isEmpty()) choose(cx, child<QLineEdit>(cx, "tkh"), pick);
                click(cx, "btnExit");
                return d->result();
            });
            w->advanced();
            SetModalHandler(nullptr);
        };
    };
    struct Case {
        const char* what;
        std::function<void(TF_Khjhgl*)> meddle;
    };
    const Case cases[] = {
        {"another window's customer left in the code",
         [](TF_Khjhgl*) { currentCustomerCode = QStringLiteral("100003"); }},
        {"the code emptied by another window", [](TF_Khjhgl*) { currentCustomerCode.clear(); }},
        {"高级查询: 乙客户 picked, then 退出", cancelledSearch(QStringLiteral("100003"))},
        {"高级查询 left without a pick", cancelledSearch(QString())},
        {"a lending bill closed unsaved", [](TF_Khjhgl*) { lendFromList([](TF_Khjhgl_Jh*) {}); }},
    };
    for (const int tab : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on tab " + std::to_string(tab));
            TF_Khjhgl* w = openList();
            w->tabs()->setCurrentIndex(tab);
            choose(w, w->customerBox(tab), seed::kCustomer);
            ASSERT_EQ(shown(w, tab), handCount[tab]);
            c.meddle(w);
            w->search();
            EXPECT_EQ(w->customerBox(tab)->text(), seed::kCustomerName);
            EXPECT_EQ(shown(w, tab), handCount[tab]);
            EXPECT_EQ(w->customerFilter(), seed::kCustomer);
        }
    }
    // 确定(F5) hands the dialog's pick to the window: 乙客户's one row.
    TF_Khjhgl* w = openList();
    choose(w, w->customerBox(0), seed::kCustomer);
    currentCustomerCode = seed::kCustomer;  // left by another window: the pick wins
    SetModalHandler([&](QDialog* d) {
        auto* cx = static_cast<TF_Khjhgl_Cx*>(d);
        d->show();
        cx->runActivate();
        choose(cx, child<QLineEdit>(cx, "tkh"), QStringLiteral("100003"));
        click(cx, "btnOk");
        return d->result();
    });
    w->advanced();
    SetModalHandler(nullptr);
    EXPECT_EQ(w->customerBox(0)->text(), QStringLiteral("乙客户"));
    EXPECT_EQ(shown(w, 0), QStringList{"100003|" + seed::kGoodsA + "|5|30"});
}
