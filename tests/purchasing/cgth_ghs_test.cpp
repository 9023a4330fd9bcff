// The card "往来单位信息": one card showing a supplier or a customer as presetText says,
// without quotes, and the return window's entries that open it for the return's supplier.

#include "cgth_ghs.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "bill_partner.h"
#include "cgth.h"
#include "cgth_host.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "seeds.h"

using namespace jxc;
using jxc::test::child;

namespace {

const char* const kLabels[] = {"lblName", "lblLxr",  "lblTele", "lblAddress",
                               "lblNote", "lblYfje", "lblSfje", "lblWfje"};

QStringList labels(QWidget* w) {
    QStringList texts;
    for (const char* name : kLabels) texts << child<QLabel>(w, name)->text();
    return texts;
}

class CgthGhsTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        // A supplier we owe 80: receipts of 100 and 50 (paid 30 and 50), a return of
        // -20 (refunded -20) and a payment of 40.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
            "ghs_lwje,ghs_default,ghs_forbid) values ('200009','丰收农资','王五','0531-1234',"
            "'济南','老客户',-80,0,0)");
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,j_yfje,j_sfje,j_qk) values "
            "('CJ1','200009',100,30,0),('CJ2','200009',50,50,0)");
        ExecSql(
            "insert into jxc_thd (gl_djh,ghs_sn,th_yfje,th_sfje,th_qk) values "
            "('CT1','200009',-20,-20,0)");
        ExecSql("insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkje,gf_je) values ('GF1','200009',40,40)");
        // A customer who owes 120: a sale of 200 with 80 received.
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_lxr,kh_tele,kh_address,kh_note,kh_lwje,"
            "kh_default,kh_forbid) values ('200009','李家庄合作社','李四','0531-5678','章丘',"
            "'按季结算',120,0,0)");
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ls_yfje,ls_sfje) values ('XS1','200009',200,80)");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Cgth, F_Cgth = nullptr;
        delete F_Cgth_Ghs, F_Cgth_Ghs = nullptr;
        ReturnDoors::partnerCard = nullptr;
        presetText.clear();
        currentSupplierCode.clear();
        currentCustomerCode.clear();
        AccountSetTest::TearDown();
    }
};

TEST_F(CgthGhsTest, OneCardShowsTheKindPresetTextNames) {
    TF_Cgth_Ghs* card = EnsureCgthGhs();
    EXPECT_EQ(card->windowTitle(), "往来单位信息");
    EXPECT_EQ(card->findChild<QGroupBox*>("groupQuotes"), nullptr) << "no quotes on this card";
    EXPECT_EQ(card->findChild<DataGrid*>(), nullptr);
    EXPECT_NE(card->findChild<QGroupBox*>("groupBasic"), nullptr);

    const QStringList supplier{"丰收农资", "王五",      "0531-1234", "济南",
                               "老客户",   "130.00 元", "100.00 元", "80.00 元"};
    const QStringList customer{"李家庄合作社", "李四",      "0531-5678", "章丘",
                               "按季结算",     "200.00 元", "80.00 元",  "120.00 元"};
    const QStringList missing{"", "", "", "", "", "0.00 元", "0.00 元", "0.00 元"};
    currentSupplierCode = QStringLiteral("200009");
    currentCustomerCode = QStringLiteral("200009");
    // One card in turn: the kind follows presetText, the same code names another
    // partner in each kind, an unknown preset keeps what the card showed last.
    const struct {
        const char* preset;
        const char* supplierCode;
        QStringList shown;
    } steps[] = {
        {"kh", "200009", customer},  {"ghs", "200009", supplier}, {"", "200009", supplier},
        {"kh", "200009", customer},  {"xs", "999999", customer},  {"ghs", "999999", missing},
        {"ghs", "200009", supplier},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.preset) + " " + s.supplierCode);
        presetText = QString::fromLatin1(s.preset);
        currentSupplierCode = QString::fromLatin1(s.supplierCode);
        card->runActivate();
        EXPECT_EQ(labels(card), s.shown);
    }
    // The totals shown are also the partner globals the account windows read.
    EXPECT_EQ(openAmount, "80");
    EXPECT_EQ(payableAmount, "130");
}

TEST_F(CgthGhsTest, ReturnWindowOpensTheCardForItsSupplier) {
    RegisterCgthDialogs();
    TF_Cgth* w = EnsureCgth();
    w->show();
    ASSERT_TRUE(test::ChooseBillPartner(w, QStringLiteral("200009")));
    EXPECT_EQ(child<QLineEdit>(w, "tghs")->text(), QStringLiteral("丰收农资"));
    // Another supplier left in the shared code changes nothing: the window hands its own.
    currentSupplierCode = QStringLiteral("100001");

    QStringList shown;
    QString presetWhileShown;
    SetModalHandler([&](QDialog* d) {
        presetWhileShown = presetText;
        auto* card = qobject_cast<TF_Cgth_Ghs*>(d);
        EXPECT_NE(card, nullptr);
        // Shown as exec() would show it: the card reads its partner when shown.
        d->show();
        if (card) shown = labels(card);
        d->hide();
        return int(QDialog::Rejected);
    });
    for (const char* entry : {"actGhsCard", "popGhsCard"}) {
        SCOPED_TRACE(entry);
        shown.clear();
        presetWhileShown.clear();
        auto* act = child<QAction>(w, entry);
        ASSERT_TRUE(act->isEnabled());
        act->trigger();
        EXPECT_EQ(presetWhileShown, "ghs");
        EXPECT_EQ(shown.value(0), "丰收农资");
        EXPECT_EQ(shown.value(7), "80.00 元");
        EXPECT_TRUE(presetText.isEmpty()) << "cleared after the card";
    }
}

}  // namespace
