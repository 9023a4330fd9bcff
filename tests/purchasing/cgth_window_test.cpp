// The purchase return window through its controls: a free return saved with an account
// and a lowered refund, refused saves that keep the return on screen, a return prepared
// from a receipt and the line edit in mode "7".

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "bill_lines_logic.h"
#include "books.h"
#include "cgjh_logic.h"
#include "cgjh_modi.h"
#include "cgth.h"
#include "cgth_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kSupplier;
using test::seed::kWarehouse;

namespace {

// Tests compare this as the whole list of prompts, so a match also proves that the save asked
// nothing else. A changed wording in the window has to be changed here too.
const QString kSaveQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存？\n\n管理员可以在往来账目中整单删除错误的单据！");
const QString kReceiptNo = QStringLiteral("CJ240301010001");

// Each test starts from one posted receipt with two lines and works on the real window, then
// checks the controls and the database rows. Amounts are compared as text, so "-30" must match the
// stored value exactly.
class CgthWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kPurchaseHandlerName);
        // The second account starts at 0, so its balance after a save is the refund of that save
        // alone.
        ExecSql("insert into jxc_yhzh (yh_sn,yh_name,yh_zje) values ('100004','农业银行',0)");
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        // Goods in stock to return: 10 of A at 6 and 4 of B at 10, 20 paid of 100.
        for (const auto& [g, p, q] : {std::tuple{kGoodsA, 6.0, 10.0}, {kGoodsB, 10.0, 4.0}})
            ExecSql(
                "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
                "values (?,?,?,?,?,'admin')",
                {kReceiptNo, g, p, q, p * q});
        // The header has to agree with the lines inserted above under the same number: 10 x 6 + 4
        // x 10 = 100. With 20 paid, 80 stays open with the supplier, and the later balance checks
        // start from there.
        PurchaseReceipt r;
        r.billNo = kReceiptNo;
        r.ghsSn = kSupplier;
        r.ghsName = test::seed::kSupplierName;
        r.ckSn = kWarehouse;
        r.ckName = test::seed::kWarehouseName;
        r.date = QStringLiteral("2024-03-01");
        r.payable = 100;
        r.paid = 20;
        r.userSn = test::seed::kHandler;
        r.userName = test::seed::kPurchaseHandlerName;
        r.account = test::seed::kAccount;
        r.choice = QStringLiteral("qk");
        PostPurchaseReceipt(r);
        RegisterCgthDialogs();
    }
    // The modal handler goes first because it may hold references to locals of the finished test.
    // The windows are deleted before the base class tears down, and their pointers are nulled so
    // that the next test gets a new window.
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgth, F_Cgth = nullptr;
        delete F_Cgjh_Modi, F_Cgjh_Modi = nullptr;
        ReturnDoors::lineEdit = nullptr;
        ReturnDoors::billQuery = nullptr;
        currentBillNo.clear();
        lineEditMode.clear();
        AccountSetTest::TearDown();
    }

    // Showing a visible widget does nothing in Qt, so an open window is hidden first and each call
    // really shows it again.
    TF_Cgth* open() {
        TF_Cgth* w = EnsureCgth();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    // A line as the picker writes it.
    static void addLine(TF_Cgth* w, const QString& goods, double price, double qty) {
        // The line goes straight into the database under the window's current number. The window
        // learns of it only through linesChanged(), which brings the total, the refund and the
        // supplier lock up to date.
        AddBillLine(PurchaseReturnKind(), w->billNo(), goods, price, 1, qty);
        w->linesChanged();
    }
    static QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    // The serial is padded to four digits: today(2) gives "CT", the date as yyMMdd, then "010002".
    // A test that runs across midnight would expect another number than the window drew.
    static QString today(int serial) {
        return QStringLiteral("CT") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
    }
};

TEST_F(CgthWindowTest, FreeReturnWithAccountAndLoweredRefundPosts) {
    // Taken after SetUp has posted the receipt, so the comparison at the end covers only what this
    // test posts.
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Cgth* w = open();
    const QString no = w->billNo();
    EXPECT_EQ(no, today(1));
    EXPECT_EQ(w->windowTitle(), "采购退货");
    EXPECT_FALSE(child<QPushButton>(w, "btnNew")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(w, "tsn2")->isVisible());
    // The supplier typed, resolved on save to the stored one.
    child<QLineEdit>(w, "tghs")->setText(QStringLiteral(" 甲供货商 "));
    // 20 is more than the 10 in stock. The save still goes through, and the stock check further
    // down expects the negative rest.
    addLine(w, kGoodsA, 6, 20);
    addLine(w, kGoodsB, 10, 3);
    // 20 x 6 + 3 x 10 = 150, and the refund box follows the total as lines are added. The refund
    // is therefore lowered only after the last line, or the next line would set it again.
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "150.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 150.0);
    EXPECT_TRUE(child<QLineEdit>(w, "tghs")->isReadOnly()) << "the supplier is fixed by lines";
    child<QDoubleSpinBox>(w, "tsfje")->setValue(100);
    auto* accounts = child<QComboBox>(w, "comYhzh");
    accounts->setCurrentIndex(accounts->findText("农业银行"));

    // The answers must be in place before the click, because the save asks its question while the
    // click is still being handled.
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    click(w, "btnSave");
    EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});

    // The return is stored with negative amounts, -150 due and -100 refunded, while the cash entry
    // checked next holds the same refund as a positive 100. The supplier code shows that the typed
    // name, blanks included, was resolved.
    EXPECT_EQ(
        test::rowOf("select ghs_sn,ck_sn,th_yfje,th_sfje,u_sn from jxc_thd where gl_djh=?", {no}),
        QStringList({kSupplier, kWarehouse, "-150", "-100", test::seed::kHandler}));
    EXPECT_EQ(
        test::rowOf("select xj_dlx,xj_je,xj_kmmc,ghs_name from jxc_xjyh where gl_djh=?", {no}),
        QStringList({"采购退货", "100", "农业银行", "甲供货商"}));
    EXPECT_EQ(value("select yh_zje from jxc_yhzh where yh_name='农业银行'"), "100");
    // The supplier owed 80 on the receipt; 50 of the return is not paid back.
    EXPECT_EQ(value("select ghs_lwje from jxc_ghsxx where ghs_sn=?", {kSupplier}), "-30");
    // 10 received less 20 returned leaves -10.
    EXPECT_EQ(value("select kc_sl from jxc_kcsp where g_sn=? and ck_sn=?", {kGoodsA, kWarehouse}),
              "-10");
    // The next return starts.
    EXPECT_EQ(w->billNo(), today(2));
    // The save moves the window on to a new, empty return. Without lines the supplier field can be
    // edited again.
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_FALSE(child<QLineEdit>(w, "tghs")->isReadOnly());
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(CgthWindowTest, RefusedSavesKeepTheReturnOnScreen) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Cgth* w = open();
    const QString no = w->billNo();
    {
        // Each ScriptedPrompts sits in its own block, so its texts belong to one step and its
        // answers can't be used up by another.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"没有可保存的商品！"});
    }
    addLine(w, kGoodsA, 6, 2);
    // spoil breaks one condition and mend restores it, so that the next case fails for its own
    // reason. An empty message means that only the number of prompts is checked, not the wording.
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
        QString message;
    };
    auto* handlers = child<QComboBox>(w, "comUser");
    auto* supplier = child<QLineEdit>(w, "tghs");
    // The line added above has made the supplier field read-only, so the second case unlocks it
    // before typing. The third renames the account in the database behind the open window, so the
    // save meets a name that is no longer there.
    const Case cases[] = {
        {"no handler", [&] { handlers->setCurrentIndex(-1); },
         [&] { handlers->setCurrentIndex(0); }, "请选择经办人！"},
        {"a supplier name that names none",
         [&] { supplier->setReadOnly(false), supplier->setText("无此供货商"); },
         [&] { supplier->setText(test::seed::kSupplierName); },
         "没有名为“无此供货商”的供货商，请从供货商列表中选择供货商！"},
        {"an account removed meanwhile",
         [&] { ExecSql("update jxc_yhzh set yh_name='改名' where yh_name='现金'"); },
         [&] { ExecSql("update jxc_yhzh set yh_name='现金' where yh_name='改名'"); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->btnSaveClick());
        // Exactly one prompt means that the refusal came without the save question. It is an
        // ASSERT because first() below needs a non-empty list.
        ASSERT_EQ(prompts.texts().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts.texts().first(), c.message);
        }
        EXPECT_EQ(w->billNo(), no);
        EXPECT_EQ(w->lineGrid()->rowCount(), 1);
        EXPECT_EQ(count("jxc_thd"), 0);
        c.mend();
    }
    // A posting that fails writes nothing and keeps the return; "是" to the closing
    // question then leaves the window open.
    ExecSql(
        "create trigger fail_ct before insert on jxc_goodslist when new.gl_flag='ct' "
        "begin select raise(abort,'写入失败'); end");
    {
        // The answers are used in order: save before closing, confirm the save, then acknowledge
        // the failure.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Ok);
        w->close();
        ASSERT_EQ(prompts.texts().size(), 3);
        EXPECT_EQ(prompts.texts()[0], "当前单据还未保存，是否保存？");
        // The text raised by the trigger reaches the user inside the error message.
        EXPECT_TRUE(prompts.texts()[2].contains("写入失败"));
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->billNo(), no);
    EXPECT_EQ(w->lineGrid()->rowCount(), 1);
    // The trigger only blocks the insert into jxc_goodslist. That no header row is left either
    // shows that the posting is undone as a whole.
    EXPECT_EQ(count("jxc_thd"), 0);
    EXPECT_EQ(count("jxc_goodslist", "gl_flag='ct'"), 0);
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(CgthWindowTest, PreparedReturnKeepsItsReceiptUntilTheLastLineGoes) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Cgth* w = open();
    // A second argument of 0 takes over the whole receipt; the id of a jxc_jhsp row, used further
    // down, takes that line alone.
    ASSERT_TRUE(w->prepareFromReceipt(kReceiptNo, 0));
    EXPECT_EQ(w->sourceBillNo(), kReceiptNo);
    EXPECT_EQ(child<QLineEdit>(w, "tghs")->text(), test::seed::kSupplierName);
    EXPECT_EQ(w->entry().partnerSn, kSupplier);
    EXPECT_FALSE(child<QComboBox>(w, "comCk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "btnGhsSele")->isVisible()) << "the supplier is fixed";
    // Both receipt lines give 60 + 40 = 100. Unlike in a free return, the refund does not follow
    // the total here but starts at the 20 that was paid.
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "100.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 20.0) << "the receipt's paid";
    // A second whole-bill hand-over is refused while the return holds lines.
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        EXPECT_FALSE(w->prepareFromReceipt(kReceiptNo, 0));
        EXPECT_EQ(prompts.texts(), QStringList{"请先保存本次的退货单据！"});
    }
    // Lines deleted one by one: the last takes the source with it.
    for (int left = 1; left >= 0; --left) {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnDele");
        EXPECT_EQ(w->lineGrid()->rowCount(), left);
    }
    // With the source gone the return is free again: the warehouse and the supplier button are
    // released, and the next hand-over is accepted.
    EXPECT_TRUE(w->sourceBillNo().isEmpty());
    EXPECT_TRUE(child<QComboBox>(w, "comCk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "btnGhsSele")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, "btnGhsSele")->isEnabled());

    // One line handed over and saved marks the receipt.
    const qint64 line =
        GetFirstValue("select id from jxc_jhsp where j_sn=? and g_sn=?", {kReceiptNo, kGoodsB})
            .toLongLong();
    // Only the line of B is taken, 4 x 10 = 40, yet saving it is enough to set j_th on the
    // receipt.
    ASSERT_TRUE(w->prepareFromReceipt(kReceiptNo, line));
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "40.00");
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Yes);
    EXPECT_TRUE(w->btnSaveClick());
    EXPECT_EQ(value("select j_th from jxc_jhd where j_sn=?", {kReceiptNo}), "1");
    EXPECT_EQ(value("select th_yfje from jxc_thd"), "-40");
    EXPECT_TRUE(w->sourceBillNo().isEmpty());
    EXPECT_TRUE(child<QPushButton>(w, "btnGhsSele")->isVisible()) << "the next return is free";
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(CgthWindowTest, ReturnHandedOverIntoAWindowNeverShownShowsToday) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    // As the purchase bill query or the supplier account window hand a receipt over
    // when they did not open the return window: prepared, then shown.
    ASSERT_EQ(F_Cgth, nullptr);
    // The order matters here: the receipt is prepared while the window is still hidden, so the
    // first show must keep the prepared lines and supplier and still fill in the date and number.
    ASSERT_TRUE(EnsureCgth()->prepareFromReceipt(kReceiptNo, 0));
    QStringList first;
    // The handler runs in place of the modal loop, so everything done while the window is up
    // happens inside it. Child widgets report isVisible() only while their window is shown, hence
    // the show() before reading.
    SetModalHandler([&](QDialog* d) {
        d->show();
        auto* w = static_cast<TF_Cgth*>(d);
        first << child<QDateEdit>(w, "dateCg")->date().toString("yyyy-MM-dd") << w->windowTitle()
              << w->pages()->tabText(0) << w->billNo() << child<QLineEdit>(w, "tghs")->text()
              << (child<QPushButton>(w, "btnGhsSele")->isVisible() ? "button" : "no button");
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
        d->hide();
        return int(QDialog::Rejected);
    });
    ShowModal(F_Cgth);
    SetModalHandler(nullptr);
    const QString todayText = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(first, QStringList({todayText, "采购退货", "采购退货", today(1),
                                  test::seed::kSupplierName, "no button"}));
    EXPECT_EQ(test::rowOf("select th_thrq,th_yfje from jxc_thd where gl_djh=?", {today(1)}),
              QStringList({todayText, "-100"}));
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(CgthWindowTest, LineEditInModeSevenMovesTheReturnValue) {
    TF_Cgth* w = open();
    child<QLineEdit>(w, "tghs")->setText(test::seed::kSupplierName);
    addLine(w, kGoodsA, 6, 5);
    QString priceCaption, modeSeen;
    // The handler plays the clerk in the line edit dialog. It reads lineEditMode while the dialog
    // is up, because the window clears it afterwards.
    SetModalHandler([&](QDialog* d) {
        auto* modi = static_cast<TF_Cgjh_Modi*>(d);
        d->show();
        priceCaption = modi->priceCaption();
        modeSeen = lineEditMode;
        modi->quantityBox()->setText("2.5");
        modi->priceBox()->setText("8");
        modi->confirm();
        return d->result();
    });
    click(w, "btnModi");
    EXPECT_EQ(modeSeen, "7");
    EXPECT_EQ(priceCaption, "退货单价：");
    // 8 x 2.5 = 20. The row of the unsaved return is changed at once, and the total and refund
    // follow it.
    EXPECT_EQ(test::rowOf("select th_dj,th_sl,th_zje from jxc_thsp where gl_djh=?", {w->billNo()}),
              QStringList({"8", "2.5", "20"}));
    EXPECT_EQ(child<QLabel>(w, "yfje")->text(), "20.00");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, "tsfje")->value(), 20.0);
    EXPECT_TRUE(lineEditMode.isEmpty());
}

// The line menu on an empty return offers only its add entry, the supplier's submenu off
// too; once a line exists every entry is on.
TEST_F(CgthWindowTest, LineMenuWaitsForALineBeyondItsAddEntry) {
    const auto before = test::BooksBaseline::Take();
    TF_Cgth* w = open();
    // A submenu is switched on or off through its own menu action, so this one action stands for
    // the whole supplier submenu.
    QAction* supplierMenu = child<QMenu>(w, "popPartner")->menuAction();
    // Calls prepareLineMenu() before each reading, which sets the entries without popping the menu
    // up. The names come back in the order of the loop, with the submenu's text last.
    const auto enabled = [&] {
        w->prepareLineMenu();
        QStringList on;
        for (const char* name : {"popAdd", "popModi", "popDele", "popPrintBill", "popPreview"})
            if (child<QAction>(w, name)->isEnabled()) on << QLatin1String(name);
        if (supplierMenu->isEnabled()) on << supplierMenu->text();
        return on;
    };
    EXPECT_EQ(enabled(), QStringList{"popAdd"}) << "no lines";
    child<QLineEdit>(w, "tghs")->setText(test::seed::kSupplierName);
    addLine(w, kGoodsA, 6, 5);
    EXPECT_EQ(enabled(), (QStringList{"popAdd", "popModi", "popDele", "popPrintBill", "popPreview",
                                      "供货商信息(&Z)"}));
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        child<QAction>(w, "popDele")->trigger();
    }
    EXPECT_EQ(value("select count(*) from jxc_thsp where gl_djh=?", {w->billNo()}), "0");
    EXPECT_EQ(enabled(), QStringList{"popAdd"}) << "the last line deleted";
    EXPECT_BOOKS_BALANCED(before);
}

// "进货信息查询(&X)" opens the purchase bill query on the bill's supplier and reads the
// supplier list again afterwards (the query closes it).
TEST_F(CgthWindowTest, ReceiptQueryOfTheSupplierReopensTheSupplierList) {
    QStringList seen;
    // Stands in for the bill query: it notes the hand-over globals as they are at the moment of
    // the call, then empties the supplier query as the real one would.
    ReturnDoors::billQuery = [&] {
        seen << callerTag << openMode << callerParam;
        F_DataModule->NamedQuery(QStringLiteral("Q_Ghsxx"))->clear();
    };
    TF_Cgth* w = open();
    w->openPartnerChooser();
    ASSERT_TRUE(w->partnerGrid()->locate("ghs_sn", kSupplier));
    w->choosePartner();
    auto* receipts = child<QAction>(w, "actGhsJhcx");
    ASSERT_TRUE(receipts->isEnabled());
    receipts->trigger();
    EXPECT_EQ(seen, (QStringList{"cgjh", "cgth", test::seed::kSupplierName}));
    EXPECT_GT(w->partnerGrid()->rowCount(), 0) << "the supplier list read again";
    EXPECT_TRUE(callerTag.isEmpty() && openMode.isEmpty() && callerParam.isEmpty());
}

}  // namespace

namespace {

// Opened by the purchase window's "退货信息查询" (its callerTag and partner still set while the
// window is shown), the window shows the query tab once; each save then starts the next
// return on the first tab, where the clerk is.
TEST_F(CgthWindowTest, TheOpenersHandOverIsTakenOnceAsTheWindowOpens) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    // These globals stay set through both saves, as they would while the opener is still waiting.
    // The window must therefore remember that it has already acted on them.
    callerTag = QStringLiteral("cgjh");
    currentSupplierCode = kSupplier;
    callerParam = test::seed::kSupplierName;
    TF_Cgth* w = open();
    EXPECT_EQ(w->pages()->currentWidget(), w->queryPage()) << "the hand-over, as it opens";
    w->pages()->setCurrentIndex(0);
    // Two rounds, because each save starts a new return and either start could read the hand-over
    // again and jump to the query tab.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        const QString no = w->billNo();
        child<QLineEdit>(w, "tghs")->setText(test::seed::kSupplierName);
        addLine(w, kGoodsA, 6, 1);
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        EXPECT_TRUE(w->btnSaveClick());
        EXPECT_EQ(count("jxc_thd", "gl_djh=?", {no}), 1);
        EXPECT_EQ(w->pages()->currentIndex(), 0) << "no jump to the opener's supplier";
        EXPECT_NE(w->billNo(), no);
    }
    // This fixture's TearDown does not reset these two, so the test clears them itself to keep
    // them out of the next one.
    callerTag.clear();
    callerParam.clear();
    EXPECT_BOOKS_BALANCED(before);
}

}  // namespace
