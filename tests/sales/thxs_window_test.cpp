// The transfer sale window through its controls: a line entered from the barcode box in
// the entry dialog (typed supplier name resolved), a line without supplier refusing the
// save and mended in the edit dialog, the save with an overpayment kept as deposit, the
// query tab's views and the deletion from it, and the receipt copy's door.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "books.h"
#include "cgth_ghs.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "spxs.h"
#include "spxs_host.h"
#include "spxs_import.h"
#include "spxs_kh.h"
#include "spxs_save.h"
#include "thxs.h"
#include "thxs_host.h"
#include "thxs_lines.h"
#include "thxs_query.h"
#include "xsdjcx.h"
#include "xsth.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;

namespace {

const QString kSaveQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存！\r\n\r\n管理员可以在往来账目中整单删除错误的数据！");
const QString kDeleteQuestion = QStringLiteral(
    "删除调货销售单时，与之相关的采购单也会自动删除掉。\n\n确定要删除该调货销售单吗？");

class ThxsWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
            "('200001','丰收农资','FSNZ',0,0,0),('200002','绿源种业','LYZY',0,0,0)");
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values ('100002','王庄合作社','WZHZS',0,0,0,0)");
        RegisterThxsDialogs();
        seeded_ = test::BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        ThxsDoors::receiptCopy = nullptr;
        delete F_Thxs, F_Thxs = nullptr;
        delete F_Thxs_Sele, F_Thxs_Sele = nullptr;
        delete F_Thxs_Modi, F_Thxs_Modi = nullptr;
        delete F_Thxs_Add, F_Thxs_Add = nullptr;
        delete F_Spxs_Save_Cecl, F_Spxs_Save_Cecl = nullptr;
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Spxs_Kh, F_Spxs_Kh = nullptr;
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        delete F_Xsth, F_Xsth = nullptr;
        delete F_Cgth_Ghs, F_Cgth_Ghs = nullptr;
        SalesDoors::customerCard = nullptr;
        SalesDoors::lineImport = nullptr;
        billMode.clear();
        dialogResult.clear();
        callerParam.clear();
        AccountSetTest::TearDown();
    }
    TF_Thxs* open() {
        TF_Thxs* w = EnsureThxs();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
    test::BooksBaseline seeded_;
};

// Fills the transfer line dialog and confirms it.
void fillLine(QDialog* d, const QString& transferPrice, const QString& qty,
              const QString& supplier) {
    child<QLineEdit>(d, "tdhdj")->setText(transferPrice);
    auto* quantity = static_cast<ThxsLineDialog*>(d)->quantityBox();
    quantity->setText(qty);
    child<QLineEdit>(d, "tghs")->setText(supplier);
    click(d, "BtnOk");
}

TEST_F(ThxsWindowTest, EnterSaveQueryAndDeleteThroughTheControls) {
    TF_Thxs* w = open();
    EXPECT_EQ(w->windowTitle(), "调货销售");
    EXPECT_EQ(w->pages()->tabText(0), "商品调货销售");
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "0.00") << "an empty bill's receivable";
    EXPECT_EQ(TransferHost(), w);
    EXPECT_EQ(w->pages()->tabText(1), "调货销售查询");
    w->openPartnerChooser();
    ASSERT_TRUE(w->partnerGrid()->locate("kh_sn", "100002"));
    click(w, "btnKhChoose");
    const QString no = w->billNo();

    // The barcode opens the entry dialog; the supplier's typed name is resolved.
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d->objectName() == QLatin1String("F_Thxs_Sele")) {
            EXPECT_EQ(static_cast<ThxsLineDialog*>(d)->stockText(), "0");
            fillLine(d, "9", "10", "丰收农资");
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    auto* barcode = child<QLineEdit>(w, "tSptm");
    barcode->setText("6901");
    w->barcodeEntered();
    EXPECT_EQ(shown, QStringList{"F_Thxs_Sele"});
    EXPECT_EQ(test::rowOf("select g_sn,ls_dj,ls_sl,ls_zje,ls_dhdj,ls_dhbz,ghs_sn from jxc_lsxssp "
                          "where gl_djh=?",
                          {no}),
              (QStringList{"G1", "12", "10", "120", "9", "1", "200001"}));

    // A line without a supplier is listed and refuses the save, naming the goods item.
    TransferLine bare;
    bare.goodsSn = "G2";
    bare.price = 8;
    bare.qty = 5;
    bare.amount = 40;
    bare.transferPrice = 6;
    AddTransferLine(no, bare);
    w->linesChanged();
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "160.00");
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{"商品“玉米种子”（G2）没有选择供货商，不能保存！"});
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(count("jxc_lsxsd"), 0);

    // Mended in the edit dialog.
    shown.clear();
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d->objectName() == QLatin1String("F_Thxs_Modi")) fillLine(d, "6", "5", "绿源种业");
        if (d->isVisible()) d->reject();
        return d->result();
    });
    ASSERT_TRUE(w->lineGrid()->locate("g_sn", "G2"));
    click(w, "btnModi");
    EXPECT_EQ(shown, QStringList{"F_Thxs_Modi"});
    EXPECT_EQ(value("select ghs_sn from jxc_lsxssp where gl_djh=? and g_sn='G2'", {no}), "200002");

    // 170 received for 160: the difference dialog keeps 10 as the customer's deposit.
    child<QDoubleSpinBox>(w, "tssje")->setValue(170);
    shown.clear();
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (d->objectName() == QLatin1String("F_Spxs_Save_Cecl")) {
            child<QRadioButton>(d, "rYh")->setChecked(true);
            click(d, "btnOK");
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(w, "btnSave");
        EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    }
    EXPECT_EQ(shown, QStringList{"F_Spxs_Save_Cecl"});
    EXPECT_EQ(test::rowOf("select ls_yfje,ls_sfje,ls_dhbz from jxc_lsxsd where gl_djh=?", {no}),
              (QStringList{"160", "170", "1"}));
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble(), -10.0);
    EXPECT_EQ(value("select group_concat(ghs_sn||':'||j_yfje,' ') from (select * from jxc_jhd "
                    "where j_dhdid=? order by j_sn)",
                    {no}),
              "200001:90.0 200002:30.0");
    EXPECT_NE(w->billNo(), no) << "the next bill is set up";
    EXPECT_BOOKS_BALANCED(seeded_);

    // The query tab lists the sale; the detail view has one row per line.
    ThxsQueryTab* q = w->queryTab();
    q->runQuery();
    ASSERT_EQ(q->billGrid()->rowCount(), 1);
    EXPECT_EQ(q->billGrid()->value(0, "gl_djh").toString(), no);
    EXPECT_EQ(q->billLinesGrid()->rowCount(), 2);
    q->setView(ThxsQueryTab::View::Details);
    EXPECT_EQ(q->detailGrid()->rowCount(), 2);
    q->setView(ThxsQueryTab::View::Summary);
    EXPECT_EQ(q->goodsGrid()->rowCount(), 2);

    // Deleted from the bill view, together with its receipts.
    q->setView(ThxsQueryTab::View::Bills);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        click(q, "btn_Dele");
        EXPECT_EQ(prompts.texts(), QStringList{kDeleteQuestion});
    }
    EXPECT_EQ(count("jxc_lsxsd"), 0);
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(q->billGrid()->rowCount(), 0);
    EXPECT_EQ(value("select kh_lwje from jxc_khxx where kh_sn='100002'").toDouble(), 0.0);
    EXPECT_BOOKS_BALANCED(seeded_);
}

TEST_F(ThxsWindowTest, ReceiptCopyWaitsForItsDoor) {
    // Without its door the command is off and says why.
    ThxsDoors::receiptCopy = nullptr;
    TF_Thxs* w = open();
    QAction* copy = w->receiptCopyAction();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(copy->toolTip().isEmpty());
    // Connected, the door runs with the transfer sale as caller.
    QString caller;
    ThxsDoors::receiptCopy = [&caller] { caller = callerParam; };
    w->FormActivate();
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(caller, "thxs");
}

TEST_F(ThxsWindowTest, ReceiptCopyOpensTheCopyDialog) {
    // As registered, the door shows the copy of a purchase receipt.
    TF_Thxs* w = open();
    QAction* copy = w->receiptCopyAction();
    EXPECT_TRUE(copy->isEnabled());
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        shown << d->metaObject()->className();
        return int(QDialog::Rejected);
    });
    copy->trigger();
    EXPECT_EQ(shown, QStringList{"jxc::TF_Spxs_Cgd_Import"});
}

// The customer's detail entries of the transfer sale work as the sales window's, each on
// the bill's customer: the card (the sales window's quote card, the transfer sale's partner
// card), the customer's sales and returns; the two queries read the customer list again
// afterwards (the window they open may have closed it) and leave the globals cleared.
TEST_F(ThxsWindowTest, CustomerDetailEntriesOpenOnTheBillsCustomerAsInTheSalesWindow) {
    RegisterSpxsImportAndCard();
    const auto window = [](const QString& cls) -> BillWindow* {
        if (cls == QLatin1String("TF_Spxs")) {
            billMode = QStringLiteral("spxs");
            return EnsureSpxs();
        }
        return EnsureThxs();
    };
    // What the opened window saw: its class, callerTag, callerParam, presetText and the
    // customer code.
    const QString customer = QStringLiteral("王庄合作社");
    const QStringList salesCard = {"jxc::TF_Spxs_Kh", "", "xs", "", "100002"};
    const QStringList partnerCard = {"jxc::TF_Cgth_Ghs", "", "", "kh", "100002"};
    const QStringList sales = {"jxc::TF_Xsdjcx", "spxs", customer, "", "100002"};
    const QStringList returns = {"jxc::TF_Xsth", "spxs", customer, "", "100002"};
    const struct {
        const char* window;
        const char* entry;
        QStringList opened;
        bool query;  // closes the customer list, which comes back
    } cases[] = {
        {"TF_Spxs", "actKhCard", salesCard, false},   {"TF_Spxs", "popKhCard", salesCard, false},
        {"TF_Spxs", "actKhXscx", sales, true},        {"TF_Spxs", "actKhThcx", returns, true},
        {"TF_Thxs", "actKhCard", partnerCard, false}, {"TF_Thxs", "popKhCard", partnerCard, false},
        {"TF_Thxs", "actKhXscx", sales, true},        {"TF_Thxs", "actKhThcx", returns, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.entry);
        BillWindow* w = window(QLatin1String(c.window));
        if (w->isVisible()) w->hide();
        w->show();
        w->openPartnerChooser();
        ASSERT_TRUE(w->partnerGrid()->locate("kh_sn", "100002"));
        w->choosePartner();
        w->prepareLineMenu();
        auto* entry = child<QAction>(w, c.entry);
        ASSERT_TRUE(entry->isEnabled());
        QStringList seen;
        SetModalHandler([&](QDialog* d) {
            seen = QStringList{QLatin1String(d->metaObject()->className()), callerTag, callerParam,
                               presetText, currentCustomerCode};
            if (c.query) F_DataModule->NamedQuery(QStringLiteral("Q_Khxx"))->clear();
            return int(QDialog::Rejected);
        });
        entry->trigger();
        SetModalHandler(nullptr);
        EXPECT_EQ(seen, c.opened);
        EXPECT_TRUE(callerTag.isEmpty() && callerParam.isEmpty() && presetText.isEmpty());
        if (c.query) {
            EXPECT_GT(w->partnerGrid()->rowCount(), 0) << "the customer list read again";
        }
        w->hide();
    }
}

}  // namespace
