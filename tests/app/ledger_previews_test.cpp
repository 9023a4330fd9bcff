// The goods ledger's bill previews: each prefix previews its kind's report over the bill's
// lines (a sale only its lines with a discount factor above 0) and closes the lines after.

#include "ledger_previews.h"

#include <QDialog>
#include <QSqlQueryModel>

#include "modal.h"
#include "posting_fixture.h"
#include "stock_ledger.h"

using namespace jxc;
using namespace jxc::test;

namespace {

using seed::kCustomer;
using seed::kGoodsA;
using seed::kGoodsB;
using seed::kHandler;
using seed::kSupplier;
using seed::kWarehouse;

// Runs each test on a door table holding only what RegisterLedgerPreviews enters, and puts the
// previous table back afterwards.
class LedgerPreviewsTest : public PostingSeedTest {
protected:
    LedgerPreviewsTest() : PostingSeedTest(seed::kSalesHandlerName, {}) {}
    // The table is cleared after it is saved and before registering; otherwise a door entered
    // elsewhere could hide a missing one or break the check for prefixes without a preview.
    void SetUp() override {
        PostingSeedTest::SetUp();
        saved_ = LedgerPreviewDoors();
        LedgerPreviewDoors().clear();
        RegisterLedgerPreviews();
    }
    // The test's handler captures its locals by reference, so it must not outlive the test. Its
    // replacement reports a window that still opens as a failure and returns at once.
    void TearDown() override {
        LedgerPreviewDoors() = saved_;
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        PostingSeedTest::TearDown();
    }
    QHash<QString, LedgerPreviewDoor> saved_;
};

TEST_F(LedgerPreviewsTest, EachPrefixPreviewsItsBillsReport) {
    // The bill tables differ in the names of their number, date and partner columns, so these are
    // put into the statement while the values stay bound.
    const auto header = [](const char* table, const char* key, const char* date,
                           const char* partner, const char* no, const QString& partnerSn) {
        ExecSql(QStringLiteral("insert into %1 (%2,%3,%4,ck_sn,u_sn,a_name) values "
                               "(?,'2024-03-05',?,?,?,'admin')")
                    .arg(table, key, date, partner),
                {no, partnerSn, kWarehouse, kHandler});
    };
    header("jxc_jhd", "j_sn", "j_jhrq", "ghs_sn", "CJ1", kSupplier);
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values ('CJ1',?,1,5,5)",
            {kGoodsA});
    header("jxc_thd", "gl_djh", "th_thrq", "ghs_sn", "CT1", kSupplier);
    ExecSql(
        "insert into jxc_thsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values ('CT1',?,1,5,5),"
        "('CT1',?,1,8,8)",
        {kGoodsA, kGoodsB});
    header("jxc_lsxsd", "gl_djh", "ls_xsrq", "kh_sn", "XS1", kCustomer);
    // Two lines that differ in ls_dzl, 1 and 0: only the first may reach the preview, hence the
    // count of 1 for XS1 below, against 2 for CT1.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje,ls_dzl) values "
        "('XS1',?,2,7,14,1),('XS1',?,1,11,0,0)",
        {kGoodsA, kGoodsB});
    header("jxc_xsthd", "gl_djh", "th_xsrq", "kh_sn", "XT1", kCustomer);
    ExecSql("insert into jxc_xsthsp (gl_djh,g_sn,th_sl,th_dj,th_zje) values ('XT1',?,1,7,7)",
            {kGoodsA});
    struct Case {
        const char* no;
        QString title;
        int lines;
    } cases[] = {{"CJ1", "采购进货单", 1},
                 {"CT1", "采购退货单", 2},
                 {"XS1", "商品销售单", 1},  // the line of factor 0 is left out
                 {"XT1", "顾客退货单", 1}};
    // The previews load their lines into this shared query, so its row count can be read both
    // while the window is open and after it.
    QSqlQueryModel* lines = F_DataModule->NamedQuery("Q_GoodsPrin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        // Doors are keyed by the first two characters of the bill number: "CJ1" looks up "CJ".
        const LedgerPreviewDoor door = LedgerPreviewDoors().value(QString(c.no).left(2));
        ASSERT_TRUE(door);
        QStringList shown;
        // Stands in for the modal loop and reads title and lines while the preview is open. Each
        // window adds two entries, so comparing with exactly two also shows that one window
        // opened.
        SetModalHandler([&](QDialog* d) {
            shown << d->windowTitle() << QString::number(lines->rowCount());
            return int(QDialog::Rejected);
        });
        door({c.no, seed::kWarehouseName, "2024-03-05", seed::kSalesHandlerName}, nullptr);
        EXPECT_EQ(shown, (QStringList{c.title, QString::number(c.lines)}));
        EXPECT_EQ(lines->rowCount(), 0);  // closed after the preview
        // A number with no bill behind it opens nothing.
        SetModalHandler([](QDialog*) {
            ADD_FAILURE() << "a preview of a bill that does not exist";
            return int(QDialog::Rejected);
        });
        // Gives "CJ9" for "CJ1": a known prefix with a number that was never inserted.
        door({QString(c.no).left(2) + "9", seed::kWarehouseName, "2024-03-05", {}}, nullptr);
    }
    for (const char* prefix : {"DB", "BS", "BY", "CF", "KB"})
        EXPECT_FALSE(LedgerPreviewDoors().contains(prefix)) << prefix;
}

}  // namespace
