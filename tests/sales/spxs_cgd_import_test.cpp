// The copy of a purchase receipt into the sale on screen, through the sales window's menu
// entry and the dialog's controls: the list and its search, the copy with the sale
// prices, and an empty list that leaves the sale as it was.

#include "spxs_cgd_import.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "receipt_copy_seed.h"
#include "seeds.h"
#include "spxs.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::click;
using jxc::test::rowOf;

namespace {

const QString kReceipt = QStringLiteral("CJ240310010001");

class SpxsCgdImportTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        test::seed::SeedBillWindowData(100);
        seeded_ = test::BooksBaseline::Take();
        // A posted receipt of 4 x 复合肥 at 9.00 and 10 x 玉米种子 at 4.00, paid in full.
        test::PostReceiptToCopy(kReceipt, {{"G1", 9, 4}, {"G2", 4, 10}});
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Spxs, F_Spxs = nullptr;
        delete F_Spxs_Cgd_Import, F_Spxs_Cgd_Import = nullptr;
        billMode.clear();
        AccountSetTest::TearDown();
    }
    TF_Spxs* open() {
        billMode = QStringLiteral("spxs");
        TF_Spxs* w = EnsureSpxs();
        if (w->isVisible()) w->hide();
        w->show();
        return w;
    }
    // The dialog as the operator uses it: its set-up, a search text, then "确定(F5)".
    void answer(const QString& search, int* rowsShown) {
        SetModalHandler([=](QDialog* d) {
            auto* dialog = qobject_cast<TF_Spxs_Cgd_Import*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return int(QDialog::Rejected);
            dialog->show();
            dialog->runActivate();
            dialog->searchBox()->setText(search);
            click(dialog, "btnSearch");
            *rowsShown = dialog->grid()->rowCount();
            click(dialog, "btnOK");
            if (dialog->isVisible()) dialog->reject();
            return dialog->result();
        });
    }
    test::BooksBaseline seeded_;
};

TEST_F(SpxsCgdImportTest, CopiesTheReceiptAtSalePricesAndIgnoresAnEmptyList) {
    TF_Spxs* w = open();
    auto* received = child<QDoubleSpinBox>(w, "tssje");
    received->setValue(5);

    // A search that finds nothing: confirming changes nothing in the sale.
    int shown = -1;
    answer(QStringLiteral("没有这张单据"), &shown);
    child<QAction>(w, "actCgdImport")->trigger();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(w->lineGrid()->rowCount(), 0);
    EXPECT_DOUBLE_EQ(received->value(), 5.0) << "the received amount stays as typed";
    EXPECT_FALSE(child<QWidget>(w, "btnModi")->isVisible());

    // Found by the supplier's name: its lines at the goods' sale prices (12 and 8).
    answer(QStringLiteral("普通供货商"), &shown);
    child<QAction>(w, "actCgdImport")->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w->lineGrid()->rowCount(), 2);
    EXPECT_EQ(rowOf("select "
                    "group_concat(g_sn||':'||printf('%g',ls_dj)||'x'||printf('%g',ls_sl)||'='||"
                    "printf('%g',ls_zje),' ') from "
                    "(select * from jxc_lsxssp where gl_djh=? order by id)",
                    {w->billNo()}),
              QStringList{"G1:12x4=48 G2:8x10=80"});
    EXPECT_EQ(child<QLabel>(w, "lysje")->text(), "128.00");
    EXPECT_DOUBLE_EQ(received->value(), 128.0);
    EXPECT_TRUE(child<QWidget>(w, "btnModi")->isVisible());
    EXPECT_BOOKS_BALANCED(seeded_);
}

}  // namespace
