// The relations windows' prints are headed with the query that listed their rows: 报价管理's
// price list names the one partner of its search (taken, or typed as an exact name) with that
// partner's quotes only and refuses a text that names none or several; 客户借货管理's lists
// keep the period and customer of their query when the boxes are changed afterwards.

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

#include "bjgl.h"
#include "datagrid.h"
#include "helpers.h"
#include "khjhgl.h"
#include "lending_fixture.h"
#include "modal.h"
#include "pdf_text.h"
#include "program_look.h"
#include "prompts.h"
#include "report.h"

using namespace jxc;
using namespace jxc::test;

namespace {

const QString kWang = QStringLiteral("200004");  // 王庄
const QString kLi = QStringLiteral("200003");    // 李家农场

class PrintHeadingTest : public LendingTest {
protected:
    void SetUp() override {
        LendingTest::SetUp();
        SetRelationsToday(QDate::currentDate());
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        firstOfMonth_ = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)
                            .toString("yyyy-MM-dd");
        Transaction tx;
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('200003','李家农场','LJNC',0,0,0,0),('200004','王庄','WZ',0,0,0,0),"
            "('200005','王庄农资','WZNZ',0,0,0,0),('200006','赵庄','ZZ',0,0,0,0),"
            "('200007','赵庄','ZZ',0,0,0,0)");
        // 王庄 quoted goods A at 1.11 and B at 2.22, 王庄农资 A at 3.33 and B at 4.44.
        ExecSql(
            "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
            "(?,1.11,'200004',?,'100001','admin',''),(?,2.22,'200004',?,'100001','admin',''),"
            "(?,3.33,'200005',?,'100001','admin',''),(?,4.44,'200005',?,'100001','admin','')",
            {seed::kGoodsA, today, seed::kGoodsB, today, seed::kGoodsA, today, seed::kGoodsB,
             today});
        // One open lend row each for 李家农场 (1) and 王庄 (4).
        int n = 0;
        for (const auto& [kh, qty] : {std::pair{kLi, 1}, std::pair{kWang, 4}}) {
            ExecSql(
                "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name) "
                "values (?,'j',?,?,?,?,'100001',?,'admin')",
                {QStringLiteral("JH0000000100%1").arg(++n), seed::kGoodsA, qty, today, kh,
                 seed::kHandler});
        }
        ExecSql("update jxc_goods set g_kc=g_kc-5 where g_sn=?", {seed::kGoodsA});
        ExecSql("update jxc_kcsp set kc_sl=kc_sl-5 where g_sn=? and ck_sn='100001'",
                {seed::kGoodsA});
        tx.commit();
        baseline_ = BooksBaseline::Take();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_Bjgl;
        F_Bjgl = nullptr;
        delete F_Khjhgl;
        F_Khjhgl = nullptr;
        LendingTest::TearDown();
    }
    QString firstOfMonth_;
};

// The price list after the search, with the box and period changed afterwards.
TEST_F(PrintHeadingTest, PriceListNamesOnePartnerOfItsSearch) {
    const ProgramFont font;
    ASSERT_TRUE(PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    TF_Bjgl* w = opened(F_Bjgl);
    const auto takeWang = [w] {
        click(w, "btnKh");
        auto* list = child<DataGrid>(w, "pnlKhGrid");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->locate(QStringLiteral("kh_sn"), kWang));
        click(w, "pnlKhOk");
    };
    struct Case {
        const char* name;
        std::function<void()> search;  // the box filled and the tab searched
        QString retyped;               // typed over the box after the search; null: kept
        int listed;                    // quotes the search listed
        QString title;                 // empty: refused with `refusal`
        QStringList prices;            // the quoted prices printed
        QString refusal;
    };
    const auto typed = [w](const QString& text) {
        return [w, text] {
            w->partnerBox(0)->setText(text);
            w->search();
        };
    };
    const Case cases[] = {
        {"王庄 typed: its own quotes, not 王庄农资's",
         typed(QStringLiteral("王庄")),
         {},
         4,
         "(王庄)报价表",
         {"1.11", "2.22"},
         {}},
        {"王庄 typed, the box emptied afterwards",
         typed(QStringLiteral("王庄")),
         QStringLiteral(""),
         4,
         "(王庄)报价表",
         {"1.11", "2.22"},
         {}},
        {"a part of a name names no partner",
         typed(QStringLiteral("王")),
         {},
         4,
         {},
         {},
         "没有名为“王”的客户，请从客户列表中选择客户！"},
        {"a name two partners share",
         typed(QStringLiteral("赵庄")),
         {},
         0,
         {},
         {},
         "有多个名为“赵庄”的客户，请从客户列表中选择客户！"},
        // Last, so that no later case types the taken name back into the box.
        {"王庄 taken, 李家农场 typed over it afterwards",
         takeWang,
         QStringLiteral("李家农场"),
         2,
         "(王庄)报价表",
         {"1.11", "2.22"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->period(0).from->setDate(QDate::fromString(firstOfMonth_, "yyyy-MM-dd"));
        c.search();
        ASSERT_EQ(w->grid(0)->rowCount(), c.listed);
        // The boxes changed without a search.
        if (!c.retyped.isNull()) w->partnerBox(0)->setText(c.retyped);
        w->period(0).from->setDate(QDate(2020, 1, 1));

        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        int previews = 0;
        const QString paper = PrintedText([w] { click(w, "btnPrint1"); }, &previews);
        if (c.title.isEmpty()) {
            EXPECT_EQ(previews, 0);
            EXPECT_EQ(prompts.texts(), QStringList{c.refusal});
            EXPECT_EQ(w->priceListRefusal(0), c.refusal);
            continue;
        }
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(' ').toStdString();
        ASSERT_EQ(previews, 1);
        const Report r = w->priceList(0);
        EXPECT_EQ(r.title(), c.title);
        EXPECT_EQ(r.variable("date1"), firstOfMonth_);
        for (const QString& s : QStringList{c.title, QStringLiteral("统计日期：") + firstOfMonth_,
                                            QStringLiteral("共%1种商品").arg(c.prices.size())})
            EXPECT_TRUE(paper.contains(PaperForm(s))) << s.toStdString() << "\n"
                                                      << paper.toStdString();
        for (const QString& price : c.prices) EXPECT_TRUE(paper.contains(price));
        for (const QString& s : QStringList{"王庄农资", "3.33", "4.44", "2020-01-01", "李家农场"})
            EXPECT_FALSE(paper.contains(PaperForm(s))) << s.toStdString();
    }
    EXPECT_BOOKS_BALANCED(baseline_);
}

// 客户借货管理: the lend list prints the period of its query; the customer summary's lower
// list, chosen after another customer was typed over the box, keeps the query's customers.
TEST_F(PrintHeadingTest, LendListsPrintTheirQuery) {
    const ProgramFont font;
    ASSERT_TRUE(PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    TF_Khjhgl* w = opened(F_Khjhgl);
    ASSERT_EQ(w->grid(0)->rowCount(), 2);
    // The lend list: the period moved back without a query.
    for (QDateEdit* d : w->findChildren<QDateEdit*>()) d->setDate(QDate(2020, 1, 1));
    int previews = 0;
    QString paper = PrintedText([w] { click(w, "btnPrint1"); }, &previews);
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(paper.contains(PaperForm(QStringLiteral("统计日期：") + firstOfMonth_)))
        << paper.toStdString();
    EXPECT_FALSE(paper.contains(PaperForm("2020-01-01")));

    // 按客户统计: every customer queried, then 李家农场 typed over the box and 王庄 chosen.
    w->tabs()->setCurrentIndex(1);
    DataGrid* customers = w->grid(2);
    ASSERT_EQ(customers->rowCount(), 2);
    w->customerBox(1)->setText(QStringLiteral("李家农场"));
    ASSERT_TRUE(customers->locate(QStringLiteral("khsn"), kWang));
    emit customers->view()->clicked(customers->view()->currentIndex());
    EXPECT_EQ(w->grid(3)->rowCount(), 1);
    QAction* detail = nullptr;
    for (QAction* a : w->findChildren<QAction*>(QStringLiteral("popDetail")))
        if (!detail) detail = a;
    ASSERT_NE(detail, nullptr);
    paper = PrintedText([detail] { detail->trigger(); }, &previews);
    ASSERT_EQ(previews, 1);
    // 王庄's one lend row: 4 at 6.00.
    EXPECT_TRUE(paper.contains(PaperForm("王庄"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(PaperForm("24.00")));
    EXPECT_TRUE(paper.contains(PaperForm("记录数：1")));
    EXPECT_FALSE(paper.contains(PaperForm("2020-01-01")));
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
