// The bill windows' boxes under the rule for numbers: the line dialogs refuse a price,
// quantity or factor beyond the rule (or a line whose amount is) with the box's message
// and write nothing; the bill window refuses to save a bill whose amount is beyond the
// amount bound or whose settled box holds no number, and keeps the bill; the approval
// dialog takes a pending amount as large as the bound allows exactly and refuses a
// pending bill beyond it before any difference is asked. A line workbook whose sheet is
// not named like the file is refused with the sheets it holds named.

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "books.h"
#include "cgjh.h"
#include "cgjh_check.h"
#include "cgjh_host.h"
#include "cgjh_import.h"
#include "cgjh_logic.h"
#include "cgjh_save.h"
#include "cgjh_sele.h"
#include "check_dialog.h"
#include "datagrid.h"
#include "djbz.h"
#include "fake_pending_host.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "hostile_numbers.h"
#include "import_logic.h"
#include "line_logic.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_check.h"
#include "spxs_host.h"
#include "spxs_logic.h"
#include "spxs_save.h"
#include "spxs_sele.h"
#include "tips.h"
#include "user2.h"
#include "xlswriter.h"
#include "xshh_lines.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using jxc::test::FakePending;

namespace {

// Tail shared by the refusals bounded at 100,000,000,000; the field's name goes in front. The
// quantity's smaller bound, 1,000,000,000, is spelled out in its cases.
const QString kAmountRange = QStringLiteral("超出范围（绝对值不能超过100000000000）");

// A working line of goods G1 on a purchase (jxc_jhsp) or sales (jxc_lsxssp) bill, written
// past the line routines.
void addG1Line(const QString& table, const QString& no, double price, double qty) {
    // Price and quantity are not checked here, so a test can store an amount the dialogs would
    // refuse. The sales branch writes factor 1, hence the same amount before and after the factor.
    const double amount = RoundMoney(price * qty);
    if (table == QLatin1String("jxc_jhsp"))
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,a_name,jh_dj,jh_sl,jh_zje) values "
            "(?,'G1','admin',?,?,?)",
            {no, price, qty, amount});
    else
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje) "
            "values (?,'G1','admin',?,?,?,1,?)",
            {no, price, qty, amount, amount});
}

class BillNumbersWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // The baseline is taken after the seed, so the seeded stock counts as the starting state
        // and the closing balance check sees just what the test did.
        test::seed::SeedBillWindowData(100);
        // The goods' stock of 100 stands without stock rows.
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        // A test's modal handler captures that test's own counter by reference, and the counter is
        // gone by now; the handler and hosts are let go before the windows are deleted.
        SetModalHandler(nullptr);
        SetPendingHost(nullptr);
        SetPendingSalesHost(nullptr);
        // A test opens just some of these windows; deleting a null pointer does nothing, so the
        // whole list can be walked.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 F_Cgjh, F_Cgjh_Save, F_Cgjh_Save_Cecl, F_Cgjh_Sele, F_Cgjh_Check, F_Spxs,
                 F_Spxs_Save, F_Spxs_Save_Cecl, F_Spxs_Sele, F_Spxs_Check, F_Xshh_Sele, F_User2,
                 F_Djbz, F_Tips})
            delete w;
        // The list above held copies of the pointers, so the globals still point at deleted
        // windows until they are set to null here.
        F_Cgjh = nullptr, F_Cgjh_Save = nullptr, F_Cgjh_Save_Cecl = nullptr;
        F_Cgjh_Sele = nullptr, F_Cgjh_Check = nullptr, F_Spxs = nullptr, F_Spxs_Save = nullptr;
        F_Spxs_Save_Cecl = nullptr, F_Spxs_Sele = nullptr, F_Spxs_Check = nullptr;
        F_Xshh_Sele = nullptr, F_User2 = nullptr, F_Djbz = nullptr, F_Tips = nullptr;
        // These strings are shared by the whole program and set by the tests as a window's input;
        // left filled, they would carry over into the next test.
        for (QString* g : {&openMode, &billMode, &currentGoodsCode, &dialogResult}) g->clear();
        AccountSetTest::TearDown();
    }

    test::BooksBaseline seeded_;
};

// --- the line dialogs -------------------------------------------------------------------

TEST_F(BillNumbersWindowTest, LineDialogsRefuseBoxesBeyondTheRuleAndWriteNothing) {
    struct Dialog {
        const char* name;
        std::function<LinePriceDialog*()> open;  // activated on goods G1
        QLineEdit* (*factor)(LinePriceDialog*);  // null: the dialog has no factor
    };
    const Dialog purchase{"purchase price dialog",
                          [] {
                              // The mode and the goods code reach the dialog through shared
                              // strings, so they are set before the activation.
                              openMode = "cgjh_add";
                              currentGoodsCode = "G1";
                              TF_Cgjh_Sele* d = EnsureCgjhSele();
                              d->runActivate();
                              return static_cast<LinePriceDialog*>(d);
                          },
                          nullptr};
    const Dialog sale{
        "sales price dialog",
        [] {
            openMode = "spxs_add";
            currentGoodsCode = "G1";
            dialogResult = "100";  // the stock the picker passes
            TF_Spxs_Sele* d = EnsureSpxsSele();
            d->runActivate();
            // Handed back as the base class so one loop drives the three dialogs. The factor
            // getter casts it down again, which holds because it is paired with this opener alone.
            return static_cast<LinePriceDialog*>(d);
        },
        [](LinePriceDialog* d) { return static_cast<TF_Spxs_Sele*>(d)->factorBox(); }};
    const Dialog taken{"goods taken back dialog",
                       [] {
                           currentGoodsCode = "G1";
                           TF_Xshh_Sele* d = EnsureXshhSele();
                           d->runActivate();
                           return static_cast<LinePriceDialog*>(d);
                       },
                       nullptr};
    // Holds a reference to one of the dialogs above, so those must outlive the cases. The factor
    // text is ignored for a dialog without a factor box.
    struct Case {
        const Dialog& dialog;
        const char *price, *factor, *qty;
        QString refusal;  // empty: the line is written
    };
    // Each dialog ends with a line that is written. The amount cases keep every box within its own
    // bound: 1,000,000 x 1,000,000 is 1e12, over 1e11. On the sale, price times quantity is 1e9
    // and passes; factor 1000 takes it to 1e12.
    const QList<Case> cases = {
        {purchase, "1e308", "", "1", "单价" + kAmountRange},
        {purchase, "-inf", "", "1", "单价必须是数字！"},
        {purchase, "30", "", "nan", "数量必须是数字！"},
        {purchase, "30", "", "1e305", "数量超出范围（绝对值不能超过1000000000）"},
        {purchase, "1000000", "", "1000000", "金额" + kAmountRange},
        {purchase, "30", "", "2", {}},
        {sale, "30", "inf", "1", kBadFactor},
        {sale, "30", "1e308", "1", "打折率" + kAmountRange},
        {sale, "NaN", "1", "1", "单价必须是数字！"},
        {sale, "1000000", "1000", "1000", "金额" + kAmountRange},
        {sale, "30", "1", "2", {}},
        {taken, "30", "", "inf", "数量必须大于0，重新输入！"},
        {taken, "30", "", "1e308", "数量超出范围（绝对值不能超过1000000000）"},
        {taken, "1e12", "", "1", "单价" + kAmountRange},
        {taken, "1000000", "", "1000000", "金额" + kAmountRange},
        {taken, "30", "", "2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + " " + c.price + " " + c.factor + " " + c.qty);
        // Emptied for each case, so the count below is this case's own line: 1 if written, 0 if
        // refused.
        ExecSql("delete from jxc_tempspxf");
        LinePriceDialog* d = c.dialog.open();
        // A known start: a refused line must leave Rejected standing, and the click alone may turn
        // it into Accepted.
        d->setResult(QDialog::Rejected);
        // The boxes are filled after the activation, which could otherwise overwrite them. A
        // validator does not hold back setText, so texts such as 1e308 or nan reach the check
        // behind the button.
        d->priceBox()->setText(QString::fromLatin1(c.price));
        if (c.dialog.factor) c.dialog.factor(d)->setText(QString::fromLatin1(c.factor));
        d->quantityBox()->setText(QString::fromLatin1(c.qty));
        test::ScriptedPrompts prompts;
        click(d, "BtnOk");
        EXPECT_EQ(prompts.texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(count("jxc_tempspxf"), c.refusal.isEmpty() ? 1 : 0);
        EXPECT_EQ(d->result(), c.refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }
    EXPECT_TRUE(test::NoInfiniteAmount());
}

// --- the bill window's save -------------------------------------------------------------

TEST_F(BillNumbersWindowTest, SaveRefusesAnAmountBeyondTheRuleAndKeepsTheBill) {
    struct Kind {
        const char* name;
        const char* mode;
        BillWindow* (*open)();
        const char* settledEdit;
        // lineNo is the name of the column holding the bill number, not a number itself.
        QString lineTable, lineNo, amountRefusal, settledRefusal;
    };
    const Kind kinds[] = {
        {"purchase", "0", [] { return static_cast<BillWindow*>(EnsureCgjh()); }, "tsfje",
         "jxc_jhsp", "j_sn", "应付金额" + kAmountRange, "实付金额必须为数字！"},
        {"sale", "spxs", [] { return static_cast<BillWindow*>(EnsureSpxs()); }, "tssje",
         "jxc_lsxssp", "gl_djh", "应收金额" + kAmountRange, "实收金额必须为数字！"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        billMode = k.mode;
        BillWindow* w = k.open();
        w->show();
        const QString no = w->billNo();
        // Two lines, each within the bound; together 120,000,000,000.
        for (int i = 0; i < 2; ++i) addG1Line(k.lineTable, no, 6e10, 1);
        // The lines went straight into the table, so the window has to be told before the save can
        // judge their sum.
        w->linesChanged();
        // Counts dialogs over both attempts; the handler turns each one away, so a save dialog
        // opened by mistake shows up in the count without blocking the test.
        int modals = 0;
        SetModalHandler([&](QDialog*) {
            ++modals;
            return int(QDialog::Rejected);
        });
        {
            test::ScriptedPrompts prompts;
            EXPECT_FALSE(w->btnSaveClick());
            EXPECT_EQ(prompts.texts(), QStringList{k.amountRefusal});
        }
        // The settled box as typed: empty is no amount.
        ExecSql("delete from " + k.lineTable + " where " + k.lineNo + "=?", {no});
        // Two lines of 6 make 12, well within the bound, which leaves the empty settled box as the
        // reason to refuse.
        for (int i = 0; i < 2; ++i) addG1Line(k.lineTable, no, 6, 1);
        w->linesChanged();
        // The spin box's value is a number whatever is typed, so an empty box can be made only
        // through its inner line edit.
        child<QDoubleSpinBox>(w, k.settledEdit)->findChild<QLineEdit*>()->setText(QString());
        {
            test::ScriptedPrompts prompts;
            EXPECT_FALSE(w->btnSaveClick());
            EXPECT_EQ(prompts.texts(), QStringList{k.settledRefusal});
        }
        EXPECT_EQ(modals, 0) << "no save dialog";
        // The same number and both lines of 6 show that the refusals neither started a new bill
        // nor dropped the lines.
        EXPECT_EQ(w->billNo(), no);
        EXPECT_EQ(count(k.lineTable, k.lineNo + "=?", {no}), 2);
        EXPECT_EQ(count("jxc_shdj"), 0);
        EXPECT_EQ(count("jxc_xjyh"), 0);
        w->hide();
    }
    // The test does not delete the kept lines before this check: lines of an unsaved bill must not
    // move the books.
    EXPECT_BOOKS_BALANCED(seeded_);
}

// --- the approval dialog ----------------------------------------------------------------

TEST_F(BillNumbersWindowTest, ApprovalTakesAWholeAmountAndRefusesOneBeyondTheRule) {
    struct Kind {
        const char* name;
        QString lineTable, partnerSn, userSn;
        void (*savePending)(const BillHeader&);
        std::function<PendingCheckDialog*(const QString& no)> check;
        QString headerTable, headerNo, paidColumn, settledBox, dueRefusal;
    };
    // Static, so the lambdas below can use the hosts without a capture, and the registered
    // pointers stay valid until TearDown clears them.
    static FakePending<PendingPurchaseHost> purchaseHost;
    static FakePending<PendingSalesHost> salesHost;
    const Kind kinds[] = {
        {"purchase", "jxc_jhsp", "100001", "100002",
         [](const BillHeader& h) { SavePendingPurchase(kReceiptMembers.bill(h)); },
         [](const QString& no) {
             // The host carries the bill's number to the dialog, so it is filled and registered
             // before the dialog is fetched and activated.
             purchaseHost.no = no;
             SetPendingHost(&purchaseHost);
             return static_cast<PendingCheckDialog*>(EnsureCgjhCheck());
         },
         "jxc_jhd", "j_sn", "j_sfje", "tsfje", "应付金额" + kAmountRange},
        {"sale", "jxc_lsxssp", "100001", "100003",
         [](const BillHeader& h) { SavePendingSale(kSaleMembers.bill(h)); },
         [](const QString& no) {
             salesHost.no = no;
             SetPendingSalesHost(&salesHost);
             return static_cast<PendingCheckDialog*>(EnsureSpxsCheck());
         },
         "jxc_lsxsd", "gl_djh", "ls_sfje", "tssje", "应收金额" + kAmountRange},
    };
    // Ten of G1 at a tenth of the amount, kept pending with the amount paid in full.
    const auto keepPending = [](const Kind& k, const QString& no, double amount) {
        // For 5e9 this is a price of 5e8 times 10, so price, quantity and amount all keep within
        // their bounds.
        addG1Line(k.lineTable, no, amount / 10, 10);
        BillHeader h;
        h.billNo = no, h.partnerSn = k.partnerSn, h.ckSn = "100001", h.date = "2024-05-06";
        // Paid equals due, so the approval has no difference to ask about.
        h.userSn = k.userSn, h.account = "现金", h.due = amount, h.paid = amount;
        k.savePending(h);
    };
    int modals = 0;
    SetModalHandler([&](QDialog*) {
        ++modals;
        return int(QDialog::Rejected);
    });
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Five thousand million, paid in full: shown and approved exactly, nothing asked.
        const QString whole = k.headerTable == "jxc_jhd" ? "CJ240506000001" : "XS240506000001";
        keepPending(k, whole, 5e9);
        PendingCheckDialog* check = k.check(whole);
        check->runActivate();
        // 5e9 is more than a 32-bit integer holds and far above a spin box's default maximum of
        // 99.99, so a box with too small a range would show a cut value here.
        EXPECT_EQ(child<QDoubleSpinBox>(check, k.settledBox)->value(), 5e9);
        {
            test::ScriptedPrompts prompts;
            click(check, "btnOK");
            EXPECT_EQ(prompts.texts(), QStringList());
        }
        // Compared as text, so a paid amount stored rounded or read back with an exponent would
        // fail too.
        EXPECT_EQ(GetFirstValue("select " + k.paidColumn + " from " + k.headerTable + " where " +
                                    k.headerNo + "=?",
                                {whole}),
                  "5000000000");

        // A pending amount changed past the routines is refused before the difference.
        const QString beyond = k.headerTable == "jxc_jhd" ? "CJ240506000002" : "XS240506000002";
        // Saved with an ordinary 100, then the due amount alone is raised to 1e305. Paid stays
        // 100, so there is a difference the dialog would ask about if it did not check the bound
        // first.
        keepPending(k, beyond, 100);
        ExecSql("update jxc_shdj set sh_yfje=1e305 where gl_djh=?", {beyond});
        check = k.check(beyond);
        check->runActivate();
        // Neither Accepted (1) nor Rejected (0), so closing the dialog either way would change it.
        check->setResult(-1);
        // Taken after the activation, so the comparison covers the click alone.
        const auto before = test::dumpDatabase();
        {
            test::ScriptedPrompts prompts;
            click(check, "btnOK");
            EXPECT_EQ(prompts.texts(), QStringList{k.dueRefusal});
        }
        EXPECT_EQ(test::dumpDatabase(), before);
        EXPECT_EQ(check->result(), -1) << "the dialog stays open";
    }
    EXPECT_EQ(modals, 0) << "no difference was asked";
    // Removes the refused bills of both kinds, CJ and XS, with their lines, because the 1e305 was
    // put in by hand; the approved bills ending in 000001 stay for the closing checks.
    ExecSql("delete from jxc_shsp where gl_djh like '%000002'");
    ExecSql("delete from jxc_shdj where gl_djh like '%000002'");
    EXPECT_TRUE(test::NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED(seeded_);
}

// --- the line import's workbook ----------------------------------------------------------

TEST_F(BillNumbersWindowTest, LineImportNamesTheSheetItLookedFor) {
    XlsWriter w;
    // The sheet's name is what is wrong here: the file is 采购0901.xls, so a sheet 采购0901 is looked
    // for. The headings and one goods line are filled in as usual.
    w.addSheet("Sheet1");
    w.setRow(0, {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"});
    w.setRow(1, {"G1", "复合肥", "袋", "", "", 3, 2});
    const QString path = QDir(programDir()).filePath("采购0901.xls");
    ASSERT_TRUE(w.save(path));
    // A local dialog, not one of the shared windows, so TearDown has nothing to delete for it.
    TF_Cgjh_Import dialog;
    dialog.runActivate();
    test::ScriptedPrompts prompts;
    dialog.openWorkbook(path);
    // Stops the test here if there is no message, since the first one is read below.
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, kImportNotExcelText);
    EXPECT_EQ(prompts.calls()[0].detail,
              "要读取的工作表“采购0901”须与文件同名，文件中的工作表：“Sheet1”。");
    // With the next step barred and no working line written, the refused workbook leaves nothing
    // to import.
    EXPECT_FALSE(child<QPushButton>(&dialog, "btnNext")->isEnabled());
    EXPECT_EQ(count("jxc_tempspxf"), 0);
}

}  // namespace
