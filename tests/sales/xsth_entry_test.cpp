// Entering a customer return from the start: a free return picked through the goods picker
// ("添加商品(F2)", a goods item and a quantity, "确定(F5)") and saved; a picker whose closing
// cannot empty a query closes all the same; a picker whose copy fails leaves no line under
// the return's number; a return handed over from the sales bill query into a window never
// shown before shows today's date and its own captions, and is saved under today; the
// customer panel's columns.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "bill_host.h"
#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "line_logic.h"
#include "modal.h"
#include "prompts.h"
#include "scratch_picker.h"
#include "seeds.h"
#include "spxs_logic.h"
#include "spxs_sele.h"
#include "xsdjcx.h"
#include "xsth.h"
#include "xsth_add.h"
#include "xsth_doors.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using test::seed::kCustomer;
using test::seed::kCustomerName;
using test::seed::kGoodsA;
using test::seed::kGoodsB;
using test::seed::kWarehouse;

namespace {

const QString kSaveQuestion = QStringLiteral(
    "单据保存后不能再修改，是否确认保存？\n\n管理员可以在往来账目中整单删除错误的单据！");

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString todayNo(const char* prefix, int serial) {
    return QLatin1String(prefix) + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("01%1").arg(serial, 4, 10, QLatin1Char('0'));
}

class XsthEntryTest : public test::AccountSetTest {
protected:
    const QString kSaleNo = todayNo("XS", 1);

    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedPostingMasterData(test::seed::kSalesHandlerName);
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        returnSoldOnly = QStringLiteral("1");
        ExecSql("update jxc_khxx set z_name='东乡' where kh_sn=?", {kCustomer});
        for (const QString& g : {kGoodsA, kGoodsB})
            ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (0,0,0,?,?)",
                    {g, kWarehouse});
        // Sold to 甲客户: 10 A at 6 and 4 B at 10, 100 received.
        for (const auto& [g, p, q] : {std::tuple{kGoodsA, 6.0, 10.0}, {kGoodsB, 10.0, 4.0}})
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,"
                "a_name) values (?,?,?,?,?,1,?,'admin')",
                {kSaleNo, g, p, q, p * q, p * q});
        SalesBill b;
        b.billNo = kSaleNo;
        b.khSn = kCustomer;
        b.khName = kCustomerName;
        b.ckSn = kWarehouse;
        b.ckName = test::seed::kWarehouseName;
        b.date = today();
        b.receivable = 100;
        b.received = 100;
        b.userSn = test::seed::kHandler;
        b.userName = test::seed::kSalesHandlerName;
        b.account = test::seed::kAccount;
        PostSale(b);
        RegisterXsthDialogs();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Xsth_Add, F_Xsth_Add = nullptr;
        delete F_Spxs_Sele, F_Spxs_Sele = nullptr;
        delete F_Xsdjcx, F_Xsdjcx = nullptr;
        delete F_Xsth, F_Xsth = nullptr;
        XsthDoors::setHost(nullptr);
        test::ClearXsthDoors();
        for (QString* g : {&returnSoldOnly, &callerTag, &callerParam, &openMode, &currentBillNo,
                           &currentCustomerCode, &currentGoodsCode, &dialogResult})
            g->clear();
        AccountSetTest::TearDown();
    }
    static QString value(const QString& sql, const Params& p = {}) { return GetFirstValue(sql, p); }
};

TEST_F(XsthEntryTest, FreeReturnIsPickedClosedAndSaved) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    TF_Xsth* w = EnsureXsth();
    w->show();
    const QString no = w->billNo();
    ASSERT_EQ(no, todayNo("XT", 1));
    // The customer from the panel.
    click(w, "btnKhSele");
    w->partnerGrid()->locate("kh_sn", kCustomer);
    w->choosePartner();
    ASSERT_EQ(child<QLineEdit>(w, "tkh")->text(), kCustomerName);

    // Any box at all (an internal query named, a question) fails the test: none is queued.
    test::ScriptedPrompts prompts;
    QStringList shown;
    bool pickerClosed = false;
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName();
        d->show();
        if (auto* picker = qobject_cast<TF_Xsth_Add*>(d)) {
            EXPECT_EQ(picker->tabs()->count(), 2) << "商品清单 and 商品列表 only";
            picker->goodsGrid()->locate("g_sn", kGoodsA);
            picker->addSelected();
            EXPECT_EQ(picker->scratchGrid()->rowCount(), 1);
            click(picker, "BtnOk");  // "确定(F5)"
            pickerClosed = !picker->isVisible();
        } else if (auto* sele = qobject_cast<TF_Spxs_Sele*>(d)) {
            sele->quantityBox()->setText("3");
            sele->confirm();
        }
        if (d->isVisible()) d->reject();
        return d->result();
    });
    click(w, "btnAdd");
    EXPECT_EQ(shown, QStringList({"F_Xsth_Add", "F_Spxs_Sele"}));
    EXPECT_TRUE(pickerClosed) << "确定(F5) closes the picker";
    EXPECT_EQ(test::rowOf("select g_sn,th_sl,th_zje from jxc_xsthsp where gl_djh=?", {no}),
              QStringList({kGoodsA, "3", "21"}));
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "21.00");

    // Opened again and closed with Esc and with F5, nothing picked: it closes each time.
    for (const char* how : {"Esc", "F5"}) {
        SCOPED_TRACE(how);
        bool closed = false;
        SetModalHandler([&](QDialog* d) {
            d->show();
            if (QString::fromLatin1(how) == "Esc")
                d->reject();
            else
                click(d, "BtnOk");
            closed = !d->isVisible();
            if (d->isVisible()) d->reject();
            return d->result();
        });
        click(w, "btnAdd");
        EXPECT_TRUE(closed);
    }
    SetModalHandler(nullptr);
    EXPECT_EQ(value("select count(*) from jxc_xsthsp where gl_djh=?", {no}), "1");
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();

    // Saved under the customer chosen and today's date.
    prompts.answer(PromptAnswer::Yes);
    click(w, "btnSave");
    EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
    EXPECT_EQ(test::rowOf("select kh_sn,th_xsrq,th_yfje from jxc_xsthd where gl_djh=?", {no}),
              QStringList({kCustomer, today(), "-21"}));
    EXPECT_EQ(w->billNo(), todayNo("XT", 2));
    EXPECT_EQ(value("select count(*) from jxc_xsthsp where gl_djh=?", {w->billNo()}), "0");
    EXPECT_BOOKS_BALANCED(before);
}

// A picker of the shared design whose list is a query the data module does not know.
class UnknownQueryPicker : public ScratchPickerDialog {
public:
    UnknownQueryPicker()
        : ScratchPickerDialog({QString(), true, true, {QStringLiteral("Q_NoSuchList")}}, nullptr) {
        makeScratchPanel(QStringLiteral("进价"), false, false);
    }
    void addSelected() override {}

protected:
    void editScratchLine(qint64) override {}
    bool writeScratchToBill() override { return true; }
};

TEST_F(XsthEntryTest, APickerClosesEvenWhenAQueryCannotBeEmptied) {
    for (const char* how : {"Esc", "F5"}) {
        SCOPED_TRACE(how);
        UnknownQueryPicker picker;
        picker.show();
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        if (QString::fromLatin1(how) == "Esc")
            picker.reject();
        else
            click(&picker, "BtnOk");
        EXPECT_FALSE(picker.isVisible());
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
        EXPECT_TRUE(prompts.calls()[0].text.contains("Q_NoSuchList"));
    }
}

// The return window as the picker sees it, whose refresh after the copy fails.
struct FailingReturnHost : BillHost {
    QString billNo() const override { return QStringLiteral("XT240301019999"); }
    QString warehouseKey() const override { return kWarehouse; }
    void linesChanged() override { throw DbError(QStringLiteral("刷新失败")); }
    void focusHandler() override {}
};

TEST_F(XsthEntryTest, APickerThatFailsLeavesNoLineUnderTheReturn) {
    FailingReturnHost host;
    XsthDoors::setHost(&host);
    currentCustomerCode = kCustomer;
    TF_Xsth_Add* picker = EnsureXsthAdd();
    picker->show();
    AddScratchLine(kGoodsA, 6, 2);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        click(picker, "BtnOk");
        EXPECT_EQ(prompts.texts(), QStringList{"刷新失败"});
    }
    EXPECT_TRUE(picker->isVisible()) << "the picked goods stay picked";
    EXPECT_EQ(value("select count(*) from jxc_xsthsp"), "0");
    EXPECT_EQ(value("select count(*) from jxc_tempspxf"), "1");
    EXPECT_EQ(picker->scratchGrid()->rowCount(), 1);
    // Closed, the picked goods dropped.
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    picker->reject();
    EXPECT_EQ(prompts.texts(), QStringList{"当前单据还未保存，是否保存？"});
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(value("select count(*) from jxc_tempspxf"), "0");
    EXPECT_EQ(value("select count(*) from jxc_xsthsp"), "0");
}

TEST_F(XsthEntryTest, HandOverIntoAWindowNeverShownShowsTodayAndItsCaptions) {
    const test::BooksBaseline before = test::BooksBaseline::Take();
    const qint64 lineB =
        value("select id from jxc_lsxssp where gl_djh=? and g_sn=?", {kSaleNo, kGoodsB})
            .toLongLong();
    // The customer account window is there (its entry is on).
    PartnerAccountDoors::customer = [](const PartnerAccountCall&) {};
    // One line of the sale, then the whole sale, each into a window the program never
    // showed.
    for (qint64 lineId : {lineB, qint64(0)}) {
        SCOPED_TRACE(lineId);
        delete F_Xsth, F_Xsth = nullptr;
        QStringList first;
        SetModalHandler([&](QDialog* d) {
            d->show();
            auto* w = qobject_cast<TF_Xsth*>(d);
            EXPECT_NE(w, nullptr);
            if (w) {
                first << child<QDateEdit>(w, "dateCg")->date().toString("yyyy-MM-dd")
                      << w->windowTitle() << w->pages()->tabText(0)
                      << QString::number(w->pages()->currentIndex())
                      << child<QLineEdit>(w, "tkh")->text();
                EXPECT_TRUE(w->findChild<QAction*>("popKhWlzw")->isEnabled());
                test::ScriptedPrompts prompts;
                prompts.answer(PromptAnswer::Yes);
                click(w, "btnSave");
                EXPECT_EQ(prompts.texts(), QStringList{kSaveQuestion});
            }
            d->hide();
            return int(QDialog::Rejected);
        });
        // As the sales bill query hands a sale over when it did not open the window.
        ASSERT_TRUE(SalesQueryDoors::returnSale(kSaleNo, lineId));
        SalesQueryDoors::showReturnWindow();
        SetModalHandler(nullptr);
        EXPECT_EQ(first, QStringList({today(), "顾客退货", "销售退货", "0", kCustomerName}));
    }
    PartnerAccountDoors::customer = nullptr;
    EXPECT_EQ(test::rowsOf("select gl_djh,th_xsrq from jxc_xsthd order by gl_djh", {},
                           {"gl_djh", "th_xsrq"}),
              QStringList({todayNo("XT", 1) + "|" + today(), todayNo("XT", 2) + "|" + today()}));
    EXPECT_BOOKS_BALANCED(before);
}

TEST_F(XsthEntryTest, CustomerPanelShowsTypeAndRegion) {
    TF_Xsth* w = EnsureXsth();
    w->show();
    click(w, "btnKhSele");
    DataGrid* g = w->partnerGrid();
    QStringList captions;
    for (const QVariant& c : g->exportTable().value(0)) captions << c.toString();
    EXPECT_EQ(captions,
              QStringList({"客户名称", "联系人", "联系电话", "联系地址", "客户类型", "所属地区"}));
    ASSERT_TRUE(g->locate("kh_sn", kCustomer));
    EXPECT_EQ(ValueText(g->value(g->currentRow(), "z_name")), "东乡");
}

}  // namespace
