// The customer return window through its controls: a free return saved with a lowered
// refund, a whole sale with a discounted line prepared into it, edited in mode "xsth"
// (the factor kept) and saved, which marks the sale; the source forgotten with the last
// line; the handler list of a return prepared under a fresh number; the whole-bill
// command's refusals, the sales bill query shown among them.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bill_lines_logic.h"
#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs_logic.h"
#include "spxs_modi.h"
#include "xsdjcx.h"
#include "xsth.h"
#include "xsth_doors.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kCustomer;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kWarehouse;

namespace {

const QString kSaveQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存？\n\n管理员可以在往来账目中整单删除错误的单据！");
const QString kSaleNo = QStringLiteral("XS240301010001");

class XsthWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        // Sold: 10 A at 6 with factor 0.8 (48) and 4 B at 10 (40); 60 received of 88.
        for (const auto& [g, p, f, q] :
             {std::tuple{kGoodsA, 6.0, 0.8, 10.0}, {kGoodsB, 10.0, 1.0, 4.0}})
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                "a_name) values (?,?,?,?,?,?,?,'admin')",
                {kSaleNo, g, p, q, p * f * q, f, p * f * q});
        SalesBill b;
        b.billNo = kSaleNo;
        b.khSn = kCustomer;
        b.khName = test::seed::kCustomerName;
        b.ckSn = kWarehouse;
        b.ckName = test::seed::kWarehouseName;
        b.date = QStringLiteral("2024-03-01");
        b.receivable = 88;
        b.received = 60;
        b.userSn = test::seed::kHandler;
        b.userName = test::seed::kSalesHandlerName;
        b.account = test::seed::kAccount;
        b.choice = QStringLiteral("qk");
        PostSale(b);
        RegisterXsthDialogs();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Xsth, F_Xsth = nullptr;
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        delete F_Spxs_Modi, F_Spxs_Modi = nullptr;
        test::ClearXsthDoors();
        currentBillNo.clear();
        lineEditMode.clear();
        AccountSetTest::TearDown();
    }

    TF_Xsth* open() {
        TF_Xsth* w = EnsureXsth();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    static QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    static QString today(int serial) {
        return QStringLiteral("XT") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
    }
};

TEST_F(XsthWindowTest, FreeReturnWithLoweredRefundPostsAndStartsTheNext) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Xsth* w = open();
    const QString no = w->billNo();
    EXPECT_EQ(no, today(1));
    EXPECT_EQ(w->windowTitle(), "顾客退货");
    EXPECT_EQ(w->pages()->tabText(0), "销售退货");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"单据中没有发生业务，不能保存！"});
    }
    // The customer typed, resolved on save to the stored one.
    child<QLineEdit>(w, "tkh")->setText(QStringLiteral(" 甲客户 "));
    AddBillLine(CustomerReturnKind(), no, kGoodsB, 10, 1, 2);
    w->linesChanged();
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "20.00");
    EXPECT_TRUE(child<QLineEdit>(w, "tkh")->isReadOnly()) << "the customer is fixed by lines";
    EXPECT_FALSE(child<QComboBox>(w, "comCk")->isEnabled()) << "so is the warehouse";
    child<QDoubleSpinBox>(w, "tssje")->setValue(15);

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    click(w, "btnSave");
    EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    EXPECT_EQ(test::rowOf("select kh_sn,ck_sn,th_yfje,th_sfje from jxc_xsthd where gl_djh=?", {no}),
              QStringList({kCustomer, kWarehouse, "-20", "-15"}));
    // 28 owed on the sale, 5 of the return not paid back.
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}), "23");
    EXPECT_EQ(value("select xj_je from jxc_xjyh where gl_djh=?", {no}), "-15");
    EXPECT_EQ(w->billNo(), today(2));
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_FALSE(child<QLineEdit>(w, "tkh")->isReadOnly());
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(XsthWindowTest, PreparedSaleKeepsItsFactorWhenEditedAndIsMarkedOnSave) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Xsth* w = open();
    ASSERT_TRUE(w->prepareFromSale(kSaleNo, 0));
    EXPECT_EQ(w->sourceBillNo(), kSaleNo);
    EXPECT_EQ(child<QLineEdit>(w, "tkh")->text(), test::seed::kCustomerName);
    EXPECT_EQ(w->entry().partnerSn, kCustomer);
    EXPECT_FALSE(child<QComboBox>(w, "comCk")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "88.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tssje")->value(), 60.0) << "the sale's received";
    // Whole-bill return while the return holds lines.
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnZdth");
        EXPECT_EQ(prompts.texts(), QStringList{"请先保存本次的退货单据！"});
    }
    // The query clearing currentBillNo does not lose the source.
    currentBillNo.clear();
    w->FormActivate();
    EXPECT_EQ(w->sourceBillNo(), kSaleNo);

    // The discounted line edited down to 5: 6 x 0.8 x 5 = 24, never 30.
    w->lineGrid()->setCurrentRow(0);
    QString priceCaption, modeSeen;
    SetModalHandler([&](QDialog* d) {
        auto* modi = static_cast<TF_Spxs_Modi*>(d);
        d->show();
        priceCaption = modi->priceCaption();
        modeSeen = lineEditMode;
        modi->quantityBox()->setText("5");
        modi->confirm();
        return d->result();
    });
    click(w, "btnModi");
    SetModalHandler(nullptr);
    EXPECT_EQ(modeSeen, "xsth");
    EXPECT_EQ(priceCaption, "退货单价：");
    EXPECT_EQ(test::rowOf("select th_dj,th_sl,th_zje,th_dzl,th_zhje from jxc_xsthsp where "
                          "gl_djh=? and g_sn=?",
                          {w->billNo(), kGoodsA}),
              QStringList({"6", "5", "24", "0.8", "24"}));
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "64.00");

    child<QDoubleSpinBox>(w, "tssje")->setValue(40);
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    EXPECT_TRUE(w->btnSaveClick());
    EXPECT_EQ(value("select ls_th from jxc_lsxsd where gl_djh=?", {kSaleNo}), "1");
    EXPECT_EQ(value("select th_yfje from jxc_xsthd"), "-64");
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn=?", {kCustomer}), "4");
    EXPECT_TRUE(w->sourceBillNo().isEmpty());
    EXPECT_BOOKS_BALANCED(before);
}

// A return prepared from a sale under a fresh number (the window not shown, as the sales
// bill query prepares it from the main window) lists the sales staff as the window's own
// handler list does, with the sale's handler chosen; the showing keeps it.
TEST_F(XsthWindowTest, PreparedUnderAFreshNumberListsTheSalesStaff) {
    // A purchasing clerk, no sales staff.
    ExecSql(
        "insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
        "('100009','王五',1,0,0,0,0)");
    const qint64 lineB =
        GetFirstValue("select id from jxc_lsxssp where gl_djh=? and g_sn=?", {kSaleNo, kGoodsB})
            .toLongLong();
    const QStringList salesStaff{test::seed::kSalesHandlerName, QStringLiteral("新增经办人.....")};
    const auto items = [](const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    const std::pair<const char*, qint64> cases[] = {{"whole sale", 0}, {"one line", lineB}};
    for (const auto& [name, line] : cases) {
        SCOPED_TRACE(name);
        TF_Xsth* w = EnsureXsth();
        ASSERT_FALSE(w->isVisible());
        ASSERT_TRUE(w->prepareFromSale(kSaleNo, line));
        auto* users = child<QComboBox>(w, "comUser");
        EXPECT_EQ(items(users), salesStaff);
        EXPECT_EQ(users->currentText(), test::seed::kSalesHandlerName);
        w->show();
        EXPECT_EQ(items(users), salesStaff);
        EXPECT_EQ(users->currentText(), test::seed::kSalesHandlerName);
        w->hide();
        ExecSql("delete from jxc_xsthsp");
        delete F_Xsth, F_Xsth = nullptr;
    }
}

TEST_F(XsthWindowTest, LastLineDeletedForgetsTheSourceAndUnlocks) {
    TF_Xsth* w = open();
    const qint64 lineB =
        GetFirstValue("select id from jxc_lsxssp where gl_djh=? and g_sn=?", {kSaleNo, kGoodsB})
            .toLongLong();
    // One line into the empty return: the sale's customer comes with it, no source.
    ASSERT_TRUE(w->prepareFromSale(kSaleNo, lineB));
    EXPECT_TRUE(w->sourceBillNo().isEmpty());
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "40.00");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->prepareFromSale(kSaleNo, 0));
        EXPECT_EQ(prompts.texts(), QStringList{"请先保存本次的退货单据！"});
    }
    ExecSql("delete from jxc_xsthsp");
    w->linesChanged();
    EXPECT_TRUE(child<QComboBox>(w, "comCk")->isEnabled());
    ASSERT_TRUE(w->prepareFromSale(kSaleNo, 0));
    EXPECT_EQ(w->sourceBillNo(), kSaleNo);
    for (int left = 1; left >= 0; --left) {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnDele");
        EXPECT_EQ(w->lineGrid()->rowCount(), left);
    }
    EXPECT_TRUE(w->sourceBillNo().isEmpty());
    EXPECT_TRUE(child<QComboBox>(w, "comCk")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(w, "tkh")->isReadOnly());
    // With the return empty again the whole-bill command opens the sales bill query to
    // pick the sale, in the return's mode.
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName() + "/" + openMode;
        return int(QDialog::Rejected);
    });
    click(w, "btnZdth");
    SetModalHandler(nullptr);
    EXPECT_EQ(shown, QStringList{"F_Xsdjcx/xsth"});
    EXPECT_TRUE(openMode.isEmpty());
}

// The sales bill query shown (it opened this window): the whole-bill command says so and
// opens nothing.
TEST_F(XsthWindowTest, WholeBillRefusedWhileTheSalesQueryIsShown) {
    TF_Xsth* w = open();
    EnsureXsdjcx()->show();
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        return int(QDialog::Rejected);
    });
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnZdth");
        EXPECT_EQ(prompts.texts(),
                  QStringList{"“销售单据查询”已经打开，请先关闭“顾客退货”窗口再选择退货单据！"});
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(", ").toStdString();
    EXPECT_TRUE(openMode.isEmpty());
}

}  // namespace

namespace {

// F2 runs 添加商品(F2) on either tab: the query tab's 查询(F2) has no key of its own.
TEST_F(XsthWindowTest, F2AddsGoodsOnTheQueryTabToo) {
    TF_Xsth* w = open();
    if (!w->queryPage()) w->setQueryTab(new QWidget);
    w->pages()->setCurrentWidget(w->queryPage());
    auto* add = child<QPushButton>(w, "btnAdd");
    int adds = 0;
    QObject::connect(add, &QPushButton::clicked, [&] { ++adds; });
    SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    test::ScriptedPrompts prompts;
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(w, &f2);
    EXPECT_EQ(adds, 1);
    w->hide();
}

}  // namespace

namespace {

// Opened by the sales window's "退货信息查询" (its callerTag and customer still set while the
// window is shown), the window shows the query tab once; each save then starts the next
// return on the first tab, where the clerk is.
TEST_F(XsthWindowTest, TheOpenersHandOverIsTakenOnceAsTheWindowOpens) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    callerTag = QStringLiteral("spxs");
    currentCustomerCode = kCustomer;
    callerParam = test::seed::kCustomerName;
    TF_Xsth* w = open();
    EXPECT_EQ(w->pages()->currentWidget(), w->queryPage()) << "the hand-over, as it opens";
    w->pages()->setCurrentIndex(0);
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        const QString no = w->billNo();
        child<QLineEdit>(w, "tkh")->setText(test::seed::kCustomerName);
        AddBillLine(CustomerReturnKind(), no, kGoodsB, 10, 1, 1);
        w->linesChanged();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w->btnSaveClick());
        EXPECT_EQ(count("jxc_xsthd", "gl_djh=?", {no}), 1);
        EXPECT_EQ(w->pages()->currentIndex(), 0) << "no jump to the opener's customer";
        EXPECT_NE(w->billNo(), no);
    }
    callerTag.clear();
    callerParam.clear();
    EXPECT_BOOKS_BALANCED(before);
}

}  // namespace
