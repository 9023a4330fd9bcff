// The partner a relations window filters by or shows is its own: choosing one leaves the
// shared partner codes as they were, and a code another window leaves there while it is open
// changes neither a list nor the partner a record is saved for.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "bjgl.h"
#include "bjgl_add.h"
#include "bjgl_cx.h"
#include "datagrid.h"
#include "ghslx.h"
#include "khjhgl.h"
#include "khjhgl_jh.h"
#include "modal.h"
#include "quote_fixture.h"
#include "sjtx.h"
#include "sjtx_logic.h"
#include "sjtxgl_main.h"
#include "zhgl.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kCustomerB = QStringLiteral("100003");  // 乙客户
const QString kSupplierB = QStringLiteral("100003");  // 乙供货商
// What another window left in the shared codes before.
const QString kLeftCustomer = QStringLiteral("100001");
const QString kLeftSupplier = QStringLiteral("100001");

class SharedPartnerWindowTest : public QuoteTest {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Khlx_Add;
        F_Khlx_Add = nullptr;
        delete F_Ghslx_Add;
        F_Ghslx_Add = nullptr;
        currentCustomerCode.clear();
        currentSupplierCode.clear();
        QuoteTest::TearDown();
    }
    // The partner with this code taken from the panel, as a click on its row and "确定" do.
    static void take(const CustomerPanel& panel, const char* column, const QString& code) {
        panel.showFiltered(QString());
        ASSERT_TRUE(panel.grid->locate(QLatin1String(column), code));
        panel.choose();
    }
    // The partner taken in a quote entry dialog; the text its partner box shows.
    template <class W>
    static QString quoteAdd(const char* column, const QString& code) {
        auto w = shown<W>();
        take(w->partnerPanel(), column, code);
        return w->partnerBox()->text();
    }
    template <class W>
    static std::unique_ptr<W> shown() {
        auto w = std::make_unique<W>();
        w->show();
        w->runActivate();
        return w;
    }
};

// Each way a relations window takes a partner: the window shows the partner, and the shared
// codes still hold what another window left there.
TEST_F(SharedPartnerWindowTest, ChoosingAPartnerLeavesTheSharedCodesAlone) {
    struct Case {
        const char* what;
        // Chooses 乙客户 or 乙供货商 and returns the text the window shows for it.
        std::function<QString()> choose;
        QString expected;
    };
    const Case cases[] = {
        {"报价管理, customer list",
         [] {
             auto w = shown<TF_Bjgl>();
             take(w->partnerPanel(0), "kh_sn", kCustomerB);
             return w->partnerBox(0)->text();
         },
         "乙客户"},
        {"报价管理, supplier list",
         [] {
             auto w = shown<TF_Bjgl>();
             w->tabs()->setCurrentIndex(1);
             take(w->partnerPanel(1), "ghs_sn", kSupplierB);
             return w->partnerBox(1)->text();
         },
         "乙供货商"},
        {"我方报价高级查询",
         [] {
             auto w = shown<TF_Bjgl_Cx>();
             child<QLineEdit>(w.get(), "tkh")->textEdited(QStringLiteral("乙"));
             click(w.get(), "pnlKhOk");
             return w->customerText();
         },
         "乙客户"},
        {"添加报价商品, customer", [] { return quoteAdd<TF_Bjgl_Add>("kh_sn", kCustomerB); },
         "乙客户"},
        {"添加报价商品, supplier", [] { return quoteAdd<TF_Bjgl_Add2>("ghs_sn", kSupplierB); },
         "乙供货商"},
        {"事件提醒管理",
         [] {
             auto w = shown<TF_Sjtxgl>();
             take(w->customerPanel(), "kh_sn", kCustomerB);
             return w->customerBox()->text();
         },
         "乙客户"},
        {"今日事件提醒",
         [] {
             auto w = shown<TF_Sjtx>();
             take(w->customerPanel(), "kh_sn", kCustomerB);
             return w->customerBox()->text();
         },
         "乙客户"},
        {"客户管理",
         [] {
             auto w = shown<TF_Khzhgl>();
             w->showPartner(kCustomerB);
             return w->shownCode();
         },
         kCustomerB},
        {"供货商管理",
         [] {
             auto w = shown<TF_GhsZhgl>();
             w->showPartner(kSupplierB);
             return w->shownCode();
         },
         kSupplierB},
        {"客户借货管理",
         [] {
             auto w = shown<TF_Khjhgl>();
             w->customerBox(0)->textEdited(QStringLiteral("乙"));
             click(w.get(), "pnlKhOk");
             return w->customerFilter();
         },
         kCustomerB},
        {"新增借货",
         [] {
             auto w = shown<TF_Khjhgl_Jh>();
             take(w->customerPanel(), "kh_sn", kCustomerB);
             const QString code = w->customerCode();
             w->hide();
             return code;
         },
         kCustomerB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        currentCustomerCode = kLeftCustomer;
        currentSupplierCode = kLeftSupplier;
        EXPECT_EQ(c.choose(), c.expected);
        EXPECT_EQ(currentCustomerCode, kLeftCustomer);
        EXPECT_EQ(currentSupplierCode, kLeftSupplier);
    }
}

// 今日事件提醒 lists the collections of the customer chosen in its picker, whatever another
// window writes into the shared customer code. Hand count: 甲客户 owes on two bills due
// today (10 and 5 left), 乙客户 on one.
TEST_F(SharedPartnerWindowTest, TodaysCollectionsKeepTheChosenCustomer) {
    const QString today = RelationsTodayText();
    for (const auto& [no, customer, due] :
         {std::tuple{"XS1", seed::kCustomer, 10.0}, std::tuple{"XS2", seed::kCustomer, 5.0},
          std::tuple{"XS3", kCustomerB, 7.0}})
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,u_sn,"
            "a_name,ls_ckrq,ls_note,ls_th,ls_qk) values (?,?,'100001','2026-03-01',?,0,0,"
            "'100002','admin',?,'',0,0)",
            {QString::fromLatin1(no), customer, due, today});
    const auto listed = [](const ReminderTabsWindow* w) {
        QStringList out;
        for (int r : w->grid(0)->visibleRows())
            out << ValueText(w->grid(0)->value(r, "gl_djh")) + "|" +
                       QString::number(w->grid(0)->value(r, "wfje").toDouble());
        out.sort();
        return out;
    };
    auto w = shown<TF_Sjtx>();
    EXPECT_EQ(listed(w.get()), QStringList({"XS1|10", "XS2|5", "XS3|7"}));
    take(w->customerPanel(), "kh_sn", seed::kCustomer);
    const QStringList handCount = {"XS1|10", "XS2|5"};
    EXPECT_EQ(listed(w.get()), handCount);
    for (const QString& left : {kCustomerB, QString()}) {
        SCOPED_TRACE(left.toStdString());
        currentCustomerCode = left;
        w->searchCollections();
        EXPECT_EQ(listed(w.get()), handCount);
    }
}

// A contact record is saved for the partner the overview shows, even when another window
// writes the shared code while the record dialog is open.
TEST_F(SharedPartnerWindowTest, ContactRecordLandsOnTheShownPartner) {
    for (const bool supplier : {true, false}) {
        SCOPED_TRACE(supplier ? "supplier" : "customer");
        std::unique_ptr<PartnerOverview> w;
        if (supplier)
            w = shown<TF_GhsZhgl>();
        else
            w = shown<TF_Khzhgl>();
        w->showPartner(supplier ? seed::kSupplier : seed::kCustomer);
        SetModalHandler([&](QDialog* d) {
            d->show();
            static_cast<BaseWindow*>(d)->runActivate();
            (supplier ? currentSupplierCode : currentCustomerCode) = kLeftCustomer;
            d->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("电话询价"));
            static_cast<ContactDialog*>(d)->save();
            return d->result();
        });
        w->addContact();
        SetModalHandler(nullptr);
        const QString table = supplier ? "jxc_ghslx" : "jxc_khlx";
        const QString column = supplier ? "ghs_sn" : "kh_sn";
        EXPECT_EQ(rowsOf("select " + column + ",lx_note from " + table, {}, {column, "lx_note"}),
                  QStringList{(supplier ? seed::kSupplier : seed::kCustomer) + "|电话询价"});
        EXPECT_EQ(w->contacts()->rowCount(), 1);
    }
}

}  // namespace
