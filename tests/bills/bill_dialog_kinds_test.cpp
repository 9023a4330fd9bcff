// The shared bill dialogs configured for each bill kind: the pending bill reads, the
// print layout, the pending tab, the approval dialog and the partner card, run for the
// purchase and the sales configuration alike. Suppliers and customers share codes here
// on purpose, so that a statement joining the wrong partner table shows.

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <functional>
#include <memory>

#include "bill_print_support.h"
#include "books.h"
#include "cgjh_check.h"
#include "cgjh_host.h"
#include "cgjh_pending.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fake_pending_host.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "partner_card_logic.h"
#include "partner_kind.h"
#include "pending_dialog_logic.h"
#include "prompts.h"
#include "spxs_check.h"
#include "spxs_host.h"
#include "spxs_pending.h"

using namespace jxc;
using jxc::test::child;
using jxc::test::FakePending;

namespace {

// One bill kind as the tests drive it.
struct KindCase {
    const char* name;
    const PendingBillKind& (*kind)();
    QString otherFlag;    // the flag of the other kind's bills
    QString partnerName;  // the name of partner 200001 of this kind
    QString stem;         // object name stem of the partner parts
    QString postedTable;  // where an approval would post
    QString quoteTable;   // the partner's quotes
    QString quotePrefix;
    // Makes the kind's pending tab and approval dialog, and points the approval dialog's
    // host at a bill.
    std::function<std::unique_ptr<QWidget>()> makeTab = {};
    std::function<PendingCheckDialog*()> check = {};
    std::function<void(const QString& billNo)> selectPending = {};
    std::function<void()> cleanUp = {};
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the window side of a kind: its pending tab, its approval dialog (made by ensure,
// kept in *global) and the pending host the dialog asks (set by setHost).
template <class Tab, class Check, class Host>
KindCase Wired(KindCase c, Check* (*ensure)(), Check** global, void (*setHost)(Host*)) {
    static FakePending<Host> pending;
    c.makeTab = [] { return std::unique_ptr<QWidget>(new Tab); };
    c.check = [ensure] { return static_cast<PendingCheckDialog*>(ensure()); };
    c.selectPending = [setHost](const QString& no) {
        pending.no = no;
        setHost(&pending);
    };
    c.cleanUp = [global, setHost] {
        delete *global;
        *global = nullptr;
        setHost(nullptr);
    };
    return c;
}

const KindCase kCases[] = {
    Wired<CgjhPendingTab>(
        {"Purchase", &PurchasePendingKind, "xs", "鲁西化工", "Ghs", "jxc_jhd", "jxc_ghsbj", "gb"},
        &EnsureCgjhCheck, &F_Cgjh_Check, &SetPendingHost),
    Wired<SalesPendingTab>(
        {"Sales", &SalesPendingKind, "cj", "李家庄合作社", "Kh", "jxc_lsxsd", "jxc_khbj", "kb"},
        &EnsureSpxsCheck, &F_Spxs_Check, &SetPendingSalesHost),
};

class BillDialogKinds : public test::AccountSetTest,
                        public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        // The same code names a supplier and a customer.
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lxr,ghs_tele,ghs_address,ghs_note,"
            "ghs_lwje,ghs_default,ghs_pl,ghs_forbid,ghs_lwje2) values "
            "('200001','鲁西化工','LXHG','王五','0635-1','聊城','大厂',0,0,0,0,0)");
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lxr,kh_tele,kh_address,kh_note,kh_lwje,"
            "kh_default,kh_forbid) values "
            "('200001','李家庄合作社','LJZHZS','李四','0531-1','章丘','老客户',0,0,0)");
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
            "('100002','张三','ZS',1,1,0,0,0)");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        GetParam().cleanUp();
        AccountSetTest::TearDown();
    }

    const PendingBillKind& kind() const { return GetParam().kind(); }

    // A pending header of that flag for partner 200001 in warehouse 100001.
    void addPending(const QString& billNo, const QString& flag, const QVariant& due, double settled,
                    int approved = 0) {
        ExecSql(
            "insert into jxc_shdj (gl_djh,ghs_sn,ck_sn,sh_rq,sh_yfje,sh_sfje,sh_yhje,u_sn,"
            "sh_note,a_name,gl_djh2,sh_th,sh_flag,sh_djzt,sh_kmmc) values "
            "(?,'200001','100001','2024-05-06',?,?,0,'100002','备注','录入员','P-7',0,?,?,'现金')",
            {billNo, due, settled, flag, approved});
    }
};

TEST_P(BillDialogKinds, HeaderReadsTheKindsPartnerAndOnlyBillsOfItsFlag) {
    // The other kind's bill under the same number comes first and must not be read.
    addPending("B1", GetParam().otherFlag, 99, 1);
    ExecSql("update jxc_shdj set ck_sn='X' where gl_djh='B1'");
    addPending("B1", kind().flag, 36, 30);

    const std::optional<PendingBillHeader> h = ReadPendingBillHeader(kind(), "B1", true);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->billNo, QStringLiteral("B1"));
    EXPECT_EQ(h->partnerSn, QStringLiteral("200001"));
    EXPECT_EQ(h->partnerName, GetParam().partnerName);
    EXPECT_EQ(h->warehouse, QStringLiteral("主仓库"));
    EXPECT_EQ(h->handler, QStringLiteral("张三"));
    EXPECT_EQ(h->operatorName, QStringLiteral("录入员"));
    EXPECT_EQ(h->paperNo, QStringLiteral("P-7"));
    EXPECT_EQ(h->date, QStringLiteral("2024-05-06"));
    EXPECT_EQ(h->note, QStringLiteral("备注"));
    EXPECT_DOUBLE_EQ(h->due, 36);
    EXPECT_DOUBLE_EQ(h->settled, 30);
    EXPECT_EQ(PendingBillWarehouse(kind(), "B1"), QStringLiteral("100001"));
    EXPECT_EQ(PendingDueAmount(kind(), "B1"), std::optional<double>(36));

    // Approved: gone for the approval, still there for the print.
    ExecSql("update jxc_shdj set sh_djzt=1 where gl_djh='B1' and sh_flag=?", {kind().flag});
    EXPECT_FALSE(ReadPendingBillHeader(kind(), "B1", true).has_value());
    EXPECT_TRUE(ReadPendingBillHeader(kind(), "B1", false).has_value());
    EXPECT_FALSE(PendingDueAmount(kind(), "B1").has_value());

    // No such bill; a bill without a due amount is due 0.
    EXPECT_FALSE(ReadPendingBillHeader(kind(), "B2", false).has_value());
    EXPECT_TRUE(PendingBillWarehouse(kind(), "B2").isEmpty());
    addPending("B3", kind().flag, QVariant(), 0);
    EXPECT_EQ(PendingDueAmount(kind(), "B3"), std::optional<double>(0));
}

TEST_P(BillDialogKinds, PrintLayoutReadsTheKindsPartnerContact) {
    const BillPrintLayout layout =
        BillPrintLayoutFor(kind(), "r", "t", "xx", kind().flag == QLatin1String("xs"));
    QSqlQuery& q = OpenSelect(layout.partnerSql, {"200001"});
    ASSERT_TRUE(q.next());
    const QString contact = q.value(0).toString();
    q.finish();
    EXPECT_EQ(contact,
              kind().flag == QLatin1String("xs") ? QStringLiteral("李四") : QStringLiteral("王五"));
    EXPECT_EQ(layout.partnerVar, kind().partner->prefix);
    EXPECT_EQ(layout.fields.first(), QStringLiteral("g_name"));
    EXPECT_EQ(layout.fields.last(), QStringLiteral("a_name"));
    EXPECT_EQ(layout.fields.size(), layout.captions.size());
    EXPECT_EQ(layout.amountField, QStringLiteral("xx_zje"));
    EXPECT_EQ(layout.sumColumns, (QStringList{"xx_sl", "xx_zje"}));
}

TEST_P(BillDialogKinds, PendingTabTakesItsNamesAndTextsFromTheKind) {
    const std::unique_ptr<QWidget> tab = GetParam().makeTab();
    const QString stem = GetParam().stem;
    const QString word = kind().partnerWord;
    for (const QString& name :
         QStringList{"t" + stem + "Name", "btn" + stem, "l" + stem, "Panel" + stem, "grid" + stem,
                     "btn" + stem + "OK", "btn" + stem + "Exit"})
        EXPECT_NE(tab->findChild<QWidget*>(name), nullptr) << name.toStdString();
    EXPECT_EQ(child<QCheckBox>(tab.get(), "chkAll")->text(), QString("查询全部" + word));
    EXPECT_EQ(child<QCheckBox>(tab.get(), "chkCurrent")->text(),
              QString("查询当前列表中的" + word));
    bool noteShown = false;
    for (const QLabel* l : tab->findChildren<QLabel*>())
        noteShown = noteShown || l->text().startsWith(QString("“待审核”的" + kind().billWord));
    EXPECT_TRUE(noteShown);

    // The list's partner column is the kind's name column under the kind's caption.
    auto* bills = child<DataGrid>(tab.get(), "gridShdj");
    const QList<GridColumn> columns = bills->gridModel()->columns();
    ASSERT_GE(columns.size(), 6);
    EXPECT_EQ(columns[2].field, kind().partner->nameColumn());
    EXPECT_EQ(columns[2].caption, kind().partnerColumn);
    EXPECT_EQ(columns[4].caption, kind().dueCaption);
    EXPECT_EQ(columns[5].caption, kind().settledCaption);
}

TEST_P(BillDialogKinds, ApprovalDialogShowsTheBillUnderTheKindsNames) {
    addPending("B1", GetParam().otherFlag, 99, 1);
    addPending("B1", kind().flag, 36, 30);
    GetParam().selectPending("B1");
    PendingCheckDialog* check = GetParam().check();
    check->runActivate();
    EXPECT_EQ(check->billNo(), QStringLiteral("B1"));
    EXPECT_EQ(child<QLabel>(check, "l" + kind().partner->prefix)->text(), GetParam().partnerName);
    EXPECT_EQ(child<QLabel>(check, "l" + kind().dueVar)->text(), QStringLiteral("￥36.00"));
    EXPECT_EQ(child<QLabel>(check, "lck")->text(), QStringLiteral("主仓库"));
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(check, "t" + kind().settledVar)->value(), 30);
    EXPECT_EQ(child<QLineEdit>(check, "tnote")->text(), QStringLiteral("备注"));
}

TEST_P(BillDialogKinds, ApprovalOfABillApprovedMeanwhileIsRefusedBeforeAnyQuestion) {
    addPending("B1", kind().flag, 36, 0);
    GetParam().selectPending("B1");
    PendingCheckDialog* check = GetParam().check();
    check->runActivate();
    // Approved elsewhere while the dialog was open; the unpaid difference is not asked.
    ExecSql("update jxc_shdj set sh_djzt=1 where gl_djh='B1'");
    int modals = 0;
    SetModalHandler([&](QDialog*) {
        ++modals;
        return int(QDialog::Rejected);
    });
    check->setResult(-1);
    test::ScriptedPrompts prompts;
    test::click(check, "btnOK");
    EXPECT_EQ(prompts.texts(), QStringList{"该单据已不是“未审核”状态，不能审核！"});
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(check->result(), QDialog::Rejected);
    EXPECT_EQ(count(GetParam().postedTable), 0);
    EXPECT_EQ(count("jxc_shdj", "gl_djh='B1' and sh_sfje=0 and sh_djzt=1"), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_P(BillDialogKinds, PartnerCardReadsTheKindsPartnerAndOnlyItsQuotes) {
    const PartnerKind& partner = *kind().partner;
    const PartnerCardInfo info = ReadPartnerCardInfo(partner, "200001");
    EXPECT_EQ(info.name, GetParam().partnerName);
    EXPECT_FALSE(info.contact.isEmpty());
    EXPECT_FALSE(info.note.isEmpty());
    EXPECT_TRUE(ReadPartnerCardInfo(partner, "999999").name.isEmpty());

    ExecSql(
        "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_kc,g_jj,g_sj,g_pjjj,g_scjj,g_cgpl,"
        "g_xspl,g_tjsp,g_jy,gc_sn) values ('G1','复合肥','FHF','袋',0,10,12,0,0,0,0,0,0,''),"
        "('G2','玉米种子','YMZZ','包',0,5,8,0,0,0,0,0,0,'')");
    const QString p = GetParam().quotePrefix;
    const QString insert = "insert into " + GetParam().quoteTable + " (g_sn," + p + "_bj," +
                           partner.codeColumn() + "," + p + "_bjrq," + p + "_note) values " +
                           "(?,?,?,'2024-03-01','')";
    ExecSql(insert, {"G2", 7.5, "200001"});
    ExecSql(insert, {"G1", 11, "200002"});
    ExecSql(insert, {"G1", 9.5, "200001"});
    QSqlQuery& q = OpenSelect(PartnerQuotesSql(partner, p), {"200001"});
    QStringList quotes;
    while (q.next())
        quotes << q.value("g_sn").toString() + "|" + MoneyText(q.value(p + "_bj").toDouble());
    q.finish();
    EXPECT_EQ(quotes, (QStringList{"G2|7.5", "G1|9.5"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BillDialogKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
