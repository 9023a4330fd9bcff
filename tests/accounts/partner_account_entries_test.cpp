// The partner account entries of the bill windows: "客户往来帐务(&W)" in the sales,
// exchange, transfer and customer return windows opens the customer account window on the
// bill's customer (the return window in its own mode); the supplier entries of the
// purchase and purchase return windows stay off until their door is set, and then hand
// their supplier to it.

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

#include "bill_host.h"
#include "bill_window.h"
#include "cgjh.h"
#include "cgth.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "seeds.h"
#include "spxs.h"
#include "thxs.h"
#include "windows.h"
#include "wlzwghs.h"
#include "wlzwkh.h"
#include "xshh.h"
#include "xsth.h"

using namespace jxc;
using jxc::test::child;

namespace {

// Fixture for entries that talk through process-wide state: the window pointers, the account doors
// and the caller globals all outlive a test. SetUp seeds the books and registers the windows, and
// TearDown puts back or clears what a test changed, so no test sees another's door or window.
class PartnerAccountEntriesTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values ('100002','王庄合作社','WZHZS',0,0,0,0)");
        RegisterProgramWindows();
        // The doors are read after RegisterProgramWindows, so what TearDown puts back is their
        // state after registration, not an earlier one.
        savedSupplierDoor_ = PartnerAccountDoors::supplier;
        savedPaymentsDoor_ = PartnerAccountDoors::supplierPayments;
        savedCollectionsDoor_ = PartnerAccountDoors::customerPayments;
    }
    void TearDown() override {
        // Handlers and doors set by a test capture its locals by reference, so they are replaced
        // before the windows are deleted.
        SetModalHandler(nullptr);
        PartnerAccountDoors::supplier = savedSupplierDoor_;
        PartnerAccountDoors::supplierPayments = savedPaymentsDoor_;
        PartnerAccountDoors::customerPayments = savedCollectionsDoor_;
        for (QDialog* w : std::initializer_list<QDialog*>{F_Spxs, F_Xshh, F_Thxs, F_Xsth, F_Cgjh,
                                                          F_Cgth, F_WlzwKh})
            delete w;
        // A deleted window leaves its global pointing at freed memory, so each one is cleared
        // before the next test can read it.
        F_Spxs = nullptr, F_Xshh = nullptr, F_Thxs = nullptr, F_Xsth = nullptr;
        F_Cgjh = nullptr, F_Cgth = nullptr, F_WlzwKh = nullptr;
        for (QString* g : {&billMode, &callerTag, &callerParam, &openMode, &presetText}) g->clear();
        AccountSetTest::TearDown();
    }
    // Qt sends no show event to a widget that is already visible. Hiding it first makes each call
    // a real showing, on which the entries are switched on or off again.
    static void show(BillWindow* w) {
        if (w->isVisible()) w->hide();
        w->show();
    }
    // Returns null after a recorded failure when the action is missing: gtest's ASSERT macros need
    // a void function, so a caller that wants to stop must check for itself.
    static QAction* entry(QObject* w, const char* name) {
        auto* a = w->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    PartnerAccountDoors::Door savedSupplierDoor_;
    PartnerAccountDoors::Door savedPaymentsDoor_;
    PartnerAccountDoors::Door savedCollectionsDoor_;
};

// Triggers both the action and the popup entry of each window and records, from inside the modal
// handler, what the account window was given. The caller globals have to be read there, because
// they are expected to be empty again once trigger() returns.
TEST_F(PartnerAccountEntriesTest, CustomerWindowsOpenTheAccountWindowOnTheirCustomer) {
    struct Case {
        const char* name;
        std::function<BillWindow*()> make;
        // The openMode the account window must see: "xsth" from the return window, empty from the
        // other three.
        QString mode;
    };
    const Case cases[] = {
        {"sales", [] { return static_cast<BillWindow*>(EnsureSpxs()); }, QString()},
        {"exchange", [] { return static_cast<BillWindow*>(EnsureXshh()); }, QString()},
        {"transfer", [] { return static_cast<BillWindow*>(EnsureThxs()); }, QString()},
        {"return", [] { return static_cast<BillWindow*>(EnsureXsth()); }, QStringLiteral("xsth")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        billMode = QStringLiteral("spxs");
        BillWindow* w = c.make();
        show(w);
        for (const char* name : {"actKhWlzw", "popKhWlzw"}) {
            QAction* a = entry(w, name);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isEnabled()) << name;
        }
        // The blanks around the name are deliberate: the expected callerParam and the account
        // window's own field hold the name without them.
        child<QLineEdit>(w, "tkh")->setText(QStringLiteral(" 王庄合作社 "));
        for (const char* name : {"actKhWlzw", "popKhWlzw"}) {
            QStringList seen;
            SetModalHandler([&](QDialog* d) {
                // Shown before it is read, so that the name field is checked as the clerk would
                // see it on the open window.
                d->show();
                seen << d->objectName() + "/" + callerTag + "/" + callerParam + "/" + openMode +
                            "/" + F_WlzwKh->tKhName1->text();
                d->reject();
                return d->result();
            });
            entry(w, name)->trigger();
            SetModalHandler(nullptr);
            // One list element also proves that the handler ran exactly once. For the sales window
            // the text is "F_WlzwKh/spxs1/王庄合作社//王庄合作社", with nothing between the two slashes for
            // the empty mode; the return window has "xsth" there. The tag is "spxs1" from all four
            // windows.
            EXPECT_EQ(seen, QStringList{"F_WlzwKh/spxs1/王庄合作社/" + c.mode + "/王庄合作社"})
                << name;
            EXPECT_TRUE(callerTag.isEmpty() && callerParam.isEmpty() && openMode.isEmpty());
        }
        w->hide();
    }
}

TEST_F(PartnerAccountEntriesTest, SupplierEntriesFollowTheirDoor) {
    // SetUp has already registered the program's windows, so the door is emptied by hand to get
    // the state in which the entry must be off.
    PartnerAccountDoors::supplier = nullptr;
    BillWindow* receipt = EnsureCgjh();
    show(receipt);
    EXPECT_FALSE(entry(receipt, "actGhsWlzw")->isEnabled());
    // The window has to be hidden and shown again after the door is set, since the entry's state
    // is checked per showing.
    receipt->hide();

    QList<PartnerAccountCall> calls;
    // This door only records the call, so no account window opens and no modal handler is needed.
    PartnerAccountDoors::supplier = [&](const PartnerAccountCall& c) { calls << c; };
    show(receipt);
    EXPECT_TRUE(entry(receipt, "actGhsWlzw")->isEnabled());
    // A typed name goes to the account window once it names one supplier.
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
        "('200009','甲供货商','JGHS',0,0,0)");
    // The supplier is added after the window was shown and only its name is typed, with blanks.
    // The call must still carry the trimmed name and the code 200009 found for it.
    child<QLineEdit>(receipt, "tghs")->setText(QStringLiteral(" 甲供货商 "));
    entry(receipt, "actGhsWlzw")->trigger();
    receipt->hide();

    BillWindow* ret = EnsureCgth();
    show(ret);
    EXPECT_TRUE(entry(ret, "popGhsWlzw")->isEnabled());
    entry(ret, "popGhsWlzw")->trigger();
    // Stops the test here if a call is missing, as the lines below index both. calls[0] comes from
    // the receipt window with an empty openMode, calls[1] from the return window with "cgth".
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].partnerText, "甲供货商");
    EXPECT_EQ(calls[0].partnerSn, "200009");
    EXPECT_EQ(calls[0].openMode, "");
    EXPECT_EQ(calls[1].openMode, "cgth");
}

// Unlike the test before, this one leaves the doors as registered and looks at the dialog that
// really comes up.
TEST_F(PartnerAccountEntriesTest, SupplierPaymentDetailOpensTheSupplierWindowOnItsPayments) {
    // As registered: "我方付款明细(&Z)" shows the supplier account window's payment tab on
    // the bill's supplier.
    BillWindow* receipt = EnsureCgjh();
    show(receipt);
    QAction* payments = entry(receipt, "actGhsFkmx");
    ASSERT_TRUE(payments->isEnabled());
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
        "('200009','甲供货商','JGHS',0,0,0)");
    child<QLineEdit>(receipt, "tghs")->setText(QStringLiteral(" 甲供货商 "));
    QStringList shown;
    // The dialog is not shown, only named together with the globals handed to it. Returning
    // Rejected ends the call as if the clerk had closed it.
    SetModalHandler([&](QDialog* d) {
        shown << d->objectName() + "/" + callerTag + "/" + callerParam;
        return int(QDialog::Rejected);
    });
    payments->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith("/cgjh5/甲供货商")) << shown[0].toStdString();
    EXPECT_TRUE(callerTag.isEmpty());
    receipt->hide();
    // TearDown's list does not hold this window, so the test deletes it itself and clears the
    // pointer.
    delete F_WlzwGhs;
    F_WlzwGhs = nullptr;
}

TEST_F(PartnerAccountEntriesTest, CollectionDetailOpensTheCustomerWindowOnItsCollections) {
    // As registered: "客户回款明细(&Z)" shows the customer account window's collection tab
    // on the bill's customer, this month's collections listed.
    ExecSql(QStringLiteral("insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_note,gl_djh,"
                           "kf_je,u_sn,a_name,kh_sn) values ('KF0001',?,'现金',35,'','',35,"
                           "'','admin','100002')"),
            {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    // The collection added above is dated today because the tab lists the current month; with a
    // fixed date it would drop out of the list in later months.
    BillWindow* sale = EnsureSpxs();
    show(sale);
    QAction* collections = entry(sale, "actKhHkmx");
    ASSERT_TRUE(collections->isEnabled());
    child<QLineEdit>(sale, "tkh")->setText(QStringLiteral(" 王庄合作社 "));
    QStringList shown;
    SetModalHandler([&](QDialog* d) {
        d->show();
        auto* w = qobject_cast<TF_WlzwKh*>(d);
        // Another kind of window adds nothing to the list, so the size check after the trigger
        // fails instead of a null pointer being used.
        if (w)
            shown << callerTag + "/" + w->cxPage->currentWidget()->objectName() + "/" +
                         w->tKhName5->text() + "/" + QString::number(w->grid5->rowCount()) + "/" +
                         w->grid5->value(0, "djh").toString();
        d->hide();
        return int(QDialog::Rejected);
    });
    collections->trigger();
    ASSERT_EQ(shown.size(), 1);
    // Tag "spxs5", the tab in front, the customer's name without its blanks, one row listed, and
    // that row's number KF0001.
    EXPECT_EQ(shown[0], "spxs5/cxTab5/王庄合作社/1/KF0001");
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_TRUE(callerParam.isEmpty());
    sale->hide();
}

}  // namespace
