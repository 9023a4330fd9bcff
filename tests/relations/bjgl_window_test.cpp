// The quote windows through their controls: the add dialog's partner resolved at save and
// its refused save on closing, the repricing that keeps the list on its quote, and the sale
// and purchase started from a quote at its price under the next bill number.

#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include "bill_window.h"
#include "bjgl.h"
#include "bjgl_add.h"
#include "bjgl_cx.h"
#include "bjgl_sele.h"
#include "cgjh.h"
#include "cgjh_sele.h"
#include "datagrid.h"
#include "line_logic.h"
#include "line_price_dialog.h"
#include "modal.h"
#include "numbering.h"
#include "pdf_text.h"
#include "prompts.h"
#include "quote_fixture.h"
#include "report.h"
#include "spxs.h"
#include "spxs_sele.h"

using namespace jxc;
using namespace jxc::test;

namespace {

template <class W>
void drop(W*& window) {
    delete window;
    window = nullptr;
}

class QuoteWindowTest : public QuoteTest {
protected:
    void SetUp() override {
        QuoteTest::SetUp();
        SetRelationsToday(QDate::currentDate());
        curRoleSn = QStringLiteral("100001");
        salePriceMode = QStringLiteral("0");
        salePriceEditable = QStringLiteral("1");
        ExecSql("update jxc_goods set g_kc=50 where g_sn in (?,?)", {seed::kGoodsA, seed::kGoodsB});
        // The seeded stock has no stock rows: the books are held to it from here.
        baseline_ = BooksBaseline::Take();
        today_ = QDate::currentDate().toString("yyyy-MM-dd");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        TF_Bjgl::lineDialogDoor = {};
        TF_Bjgl::windowDoor = {};
        // The windows are bound to this test's data module: each test builds its own.
        drop(F_Bjgl);
        drop(F_Bjgl_Add);
        drop(F_Bjgl_Add2);
        drop(F_Bjgl_Sele);
        drop(F_Bjgl_Modi);
        drop(F_Bjgl_Cx);
        drop(F_Spxs_Sele);
        drop(F_Cgjh_Sele);
        drop(F_Spxs);
        drop(F_Cgjh);
        QuoteTest::TearDown();
    }
    static TF_Bjgl_Add* openAdd() {
        if (!F_Bjgl_Add) F_Bjgl_Add = new TF_Bjgl_Add;
        F_Bjgl_Add->hide();
        F_Bjgl_Add->show();
        return F_Bjgl_Add;
    }
    static TF_Bjgl* openManager() {
        if (!F_Bjgl) F_Bjgl = new TF_Bjgl;
        F_Bjgl->hide();
        F_Bjgl->show();
        return F_Bjgl;
    }
    // Picks the goods item in the add dialog and confirms the proposed or the given price.
    static void pick(QuoteAddDialog* d, const QString& goods, const QString& price = {}) {
        ASSERT_TRUE(d->goodsGrid()->locate("g_sn", goods));
        SetModalHandler([price](QDialog* dialog) {
            auto* sele = qobject_cast<TF_Bjgl_Sele*>(dialog);
            EXPECT_NE(sele, nullptr);
            if (!sele) return int(QDialog::Rejected);
            sele->show();
            if (!price.isNull()) {
                sele->priceBox()->setText(price);
                emit sele->priceBox()->textEdited(price);
            }
            sele->confirm();
            sele->hide();
            return sele->result();
        });
        d->addSelected();
        SetModalHandler(nullptr);
    }
    QString today_;
};

// The customer picked and then edited in the box: the text decides, and a text naming
// nobody keeps the dialog and its lines, also when closing answers "是".
TEST_F(QuoteWindowTest, AddDialogSavesForTheCustomerTheTextNames) {
    TF_Bjgl_Add* d = openAdd();
    pick(d, seed::kGoodsA);  // the preset sale price 7 proposed
    pick(d, seed::kGoodsB, "12.5");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        pick(d, seed::kGoodsB, "-1");
        EXPECT_EQ(prompts.texts(), QStringList{"报价不能为负数！"});
    }
    EXPECT_EQ(d->linesGrid()->rowCount(), 2);
    // Picked from the list, then the text edited to a part of the name.
    d->partnerPanel().showFiltered("甲");
    d->partnerPanel().choose();
    EXPECT_EQ(d->partnerBox()->text(), seed::kCustomerName);
    d->partnerBox()->setText("甲");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);  // 所选商品还未保存，是否保存？
        prompts.answer(PromptAnswer::Ok);   // the refusal
        d->reject();
        EXPECT_EQ(prompts.texts(),
                  QStringList({"所选商品还未保存，是否保存？", "客户名称不正确，重新填写！"}));
    }
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->linesGrid()->rowCount(), 2);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_khbj").toInt(), 0);
    // The text edited to another customer's name: the quotes are his.
    d->partnerBox()->setText("乙客户");
    d->noteBox()->setText("春季");
    EXPECT_TRUE(d->save());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(rowsOf("select g_sn,kb_bj,kh_sn,kb_bjrq,kb_note from jxc_khbj order by id", {},
                     {"g_sn", "kb_bj", "kh_sn", "kb_bjrq", "kb_note"}),
              QStringList({"10000001|7|100003|" + today_ + "|春季",
                           "10000002|12.5|100003|" + today_ + "|春季"}));
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 0);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// Lines of a bill picker in the scratch list are neither shown nor saved nor cleared.
TEST_F(QuoteWindowTest, AddDialogLeavesForeignScratchRows) {
    AddScratchLine(seed::kGoodsA, 5, 2);
    TF_Bjgl_Add* d = openAdd();
    EXPECT_EQ(d->linesGrid()->rowCount(), 0);
    {
        ScriptedPrompts prompts;  // nothing of its own: no question
        d->reject();
    }
    EXPECT_FALSE(d->isVisible());
    d = openAdd();
    pick(d, seed::kGoodsA, "8");
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);  // dropped
        d->reject();
    }
    EXPECT_EQ(QuoteLineCount(QuoteSide::Customer), 0);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_tempspxf").toInt(), 1);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// "修改" keeps an unchanged price exactly, shows the new one and stays on the quote.
TEST_F(QuoteWindowTest, RepricingKeepsTheListOnTheQuote) {
    for (int i = 0; i < 3; ++i)
        ExecSql(
            "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) "
            "values (?,?,'100002',?,'100002','admin','')",
            {seed::kGoodsA, 12.504 + i, today_});
    TF_Bjgl* w = openManager();
    DataGrid* g = w->grid(0);
    ASSERT_EQ(g->rowCount(), 3);
    g->setCurrentRow(1);
    const qint64 id = g->value(1, "id").toLongLong();
    const auto reprice = [&](const QString& typed) {
        SetModalHandler([typed](QDialog* dialog) {
            auto* modi = qobject_cast<TF_Bjgl_Modi*>(dialog);
            EXPECT_NE(modi, nullptr);
            if (!modi) return int(QDialog::Rejected);
            modi->show();
            EXPECT_EQ(modi->priceBox()->text(), "13.50");
            if (!typed.isNull()) {
                modi->priceBox()->setText(typed);
                emit modi->priceBox()->textEdited(typed);
            }
            modi->confirm();
            modi->hide();
            return modi->result();
        });
        w->modifyPrice();
        SetModalHandler(nullptr);
    };
    reprice({});
    EXPECT_EQ(rowOf("select kb_bj from jxc_khbj where id=?", {id}), QStringList{"13.504"});
    reprice("9.5");
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->value(g->currentRow(), "id").toLongLong(), id);
    EXPECT_DOUBLE_EQ(g->value(g->currentRow(), "kb_bj").toDouble(), 9.5);
    EXPECT_BOOKS_BALANCED(baseline_);
}

// "销售(&Z)" and "进货(&Z)": the line dialog proposes the current quote's price (not
// another supplier's newer quote), the line lands under the next number, then the bill
// window is shown; callerParam is cleared afterwards.
TEST_F(QuoteWindowTest, SaleAndPurchaseFromTheCurrentQuote) {
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
        "(?,9,'100002',?,'100002','admin',''),(?,9.25,'100003',?,'100002','admin','')",
        {seed::kGoodsA, today_, seed::kGoodsA, today_});
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,4.5,'100002',?,'100001','admin',''),(?,4.75,'100003',?,'100001','admin','')",
        {seed::kGoodsB, today_, seed::kGoodsB, today_});
    TF_Bjgl::lineDialogDoor = [](bool sale) {
        if (sale)
            ShowModal(EnsureSpxsSele());
        else
            ShowModal(EnsureCgjhSele());
    };
    QStringList windows;
    TF_Bjgl::windowDoor = [&](const QString& className) {
        windows << className + ":" + billMode + ":" + callerParam;
    };
    QString proposed;
    SetModalHandler([&](QDialog* dialog) {
        auto* line = qobject_cast<LinePriceDialog*>(dialog);
        EXPECT_NE(line, nullptr) << dialog->objectName().toStdString();
        if (!line) return int(QDialog::Rejected);
        line->show();
        proposed = line->priceBox()->text();
        line->quantityBox()->setText("2");
        line->confirm();
        line->hide();
        return line->result();
    });
    TF_Bjgl* w = openManager();
    ASSERT_EQ(w->grid(0)->rowCount(), 2);
    w->grid(0)->setCurrentRow(0);
    const QString xs = GetNextBillNo("jxc_lsxsd", "gl_djh", "XS");
    w->sell();
    EXPECT_DOUBLE_EQ(proposed.remove(QChar(0xFFE5)).remove(',').toDouble(), 9);
    EXPECT_EQ(rowOf("select gl_djh,g_sn,ls_dj,ls_sl from jxc_lsxssp"),
              QStringList({xs, seed::kGoodsA, "9", "2"}));

    w->tabs()->setCurrentIndex(1);
    ASSERT_EQ(w->grid(1)->rowCount(), 2);
    w->grid(1)->setCurrentRow(0);  // 甲供货商's 4.5, older than 乙供货商's 4.75
    const QString cj = GetNextBillNo("jxc_jhd", "j_sn", "CJ");
    w->buy();
    EXPECT_DOUBLE_EQ(proposed.remove(QChar(0xFFE5)).remove(',').toDouble(), 4.5);
    EXPECT_EQ(rowOf("select j_sn,g_sn,jh_dj,jh_sl from jxc_jhsp"),
              QStringList({cj, seed::kGoodsB, "4.5", "2"}));
    EXPECT_EQ(windows, QStringList({"TF_Spxs:spxs:", "TF_Cgjh:0:"}));
    EXPECT_TRUE(callerParam.isEmpty());

    // Without the right the main window's refusal, and nothing written.
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100002','受限','1','0','1','1','1','1')");
    curRoleSn = QStringLiteral("100002");
    SetModalHandler([](QDialog*) {
        ADD_FAILURE() << "a dialog opened without the right";
        return int(QDialog::Rejected);
    });
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        w->sell();
        EXPECT_EQ(prompts.texts(), QStringList{"您没有权限进行商品销售！"});
    }
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_lsxssp").toInt(), 1);
}

// Both doors of a quote end in their bill window showing the quoted line under the number it
// was stored under, with the bill's amount; a line an abandoned receipt left under that
// number is gone. The kept number serves one set-up only: the next showing starts empty.
TEST_F(QuoteWindowTest, QuoteDoorsOpenTheBillWindowOnTheQuotedLine) {
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
        "(?,96,'100002',?,'100002','admin','')",
        {seed::kGoodsA, today_});
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,78,'100002',?,'100001','admin','')",
        {seed::kGoodsB, today_});
    const QString cj = GetNextBillNo("jxc_jhd", "j_sn", "CJ");
    const QString xs = GetNextBillNo("jxc_lsxsd", "gl_djh", "XS");
    ExecSql("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) values (?,?,1,1,1,'x')",
            {cj, seed::kGoodsA});
    TF_Bjgl::lineDialogDoor = [](bool sale) {
        if (sale)
            ShowModal(EnsureSpxsSele());
        else
            ShowModal(EnsureCgjhSele());
    };
    TF_Bjgl::windowDoor = [](const QString& className) {
        if (className == QLatin1String("TF_Cgjh"))
            ShowModal(EnsureCgjh());
        else
            ShowModal(EnsureSpxs());
    };
    // What each bill window shows at its first showing: number, lines, amount.
    struct Shown {
        QString number, amount;
        QStringList lines;
    };
    QList<Shown> shown;
    QString proposed;
    SetModalHandler([&](QDialog* dialog) {
        dialog->show();
        if (auto* line = qobject_cast<LinePriceDialog*>(dialog)) {
            proposed = line->priceBox()->text();
            line->quantityBox()->setText("10");
            line->confirm();
        } else if (auto* bill = qobject_cast<BillWindow*>(dialog)) {
            Shown s;
            s.number = bill->billNo();
            const bool purchase = dialog == F_Cgjh;
            s.amount = bill->findChild<QLabel*>(purchase ? "yfje" : "lysje")->text();
            DataGrid* g = bill->lineGrid();
            for (int r = 0; r < g->rowCount(); ++r)
                s.lines << g->value(r, "g_sn").toString() + "|" +
                               g->value(r, purchase ? "jh_dj" : "ls_dj").toString() + "|" +
                               g->value(r, purchase ? "jh_sl" : "ls_sl").toString();
            shown << s;
        } else {
            ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
        }
        dialog->hide();
        return dialog->result();
    });
    TF_Bjgl* w = openManager();
    w->grid(0)->setCurrentRow(0);
    w->sell();
    EXPECT_DOUBLE_EQ(proposed.remove(QChar(0xFFE5)).remove(',').toDouble(), 96);
    w->tabs()->setCurrentIndex(1);
    ASSERT_EQ(w->grid(1)->rowCount(), 1);
    w->grid(1)->setCurrentRow(0);
    w->buy();
    EXPECT_DOUBLE_EQ(proposed.remove(QChar(0xFFE5)).remove(',').toDouble(), 78);

    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].number, xs);
    EXPECT_EQ(shown[0].lines, QStringList{seed::kGoodsA + "|96|10"});
    EXPECT_TRUE(shown[0].amount.contains("960.00")) << shown[0].amount.toStdString();
    EXPECT_EQ(shown[1].number, cj);
    EXPECT_EQ(shown[1].lines, QStringList{seed::kGoodsB + "|78|10"});
    EXPECT_TRUE(shown[1].amount.contains("780.00")) << shown[1].amount.toStdString();
    EXPECT_EQ(rowOf("select j_sn,g_sn,jh_dj,jh_sl from jxc_jhsp"),
              QStringList({cj, seed::kGoodsB, "78", "10"}));
    EXPECT_TRUE(PurchaseDoors::heldBillNo.isEmpty());
    EXPECT_TRUE(SalesDoors::heldBillNo.isEmpty());

    // Opened again without a quote, the receipt window removes what was left unsaved.
    billMode = QStringLiteral("0");
    EnsureCgjh()->show();
    EXPECT_EQ(F_Cgjh->billNo(), cj);
    EXPECT_EQ(F_Cgjh->lineGrid()->rowCount(), 0);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_jhsp").toInt(), 0);
    F_Cgjh->hide();
    billMode.clear();
    EXPECT_BOOKS_BALANCED(baseline_);
}

// The price list of each tab: the title after the partner text, the columns 业务方, 商品编号,
// 商品名称, 颜色, 规格型号, 单位, 报价 with the listed quotes and "共 N 种商品" under them, and
// nothing of our preset prices, the quoting employee or the notes; "打印" previews it.
TEST_F(QuoteWindowTest, PriceListPrintsThePartnerAndTheQuotedPriceOnly) {
    ExecSql("update jxc_goods set g_jj=3.21,g_sj=9.87 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set g_jj=4.32,g_sj=8.76 where g_sn=?", {seed::kGoodsB});
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
        "(?,12.34,'100002',?,'100002','admin','仅供内部'),"
        "(?,23.45,'100003',?,'100003','admin','老客户让利')",
        {seed::kGoodsA, today_, seed::kGoodsB, today_});
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,6.78,'100002',?,'100002','admin','账期三十天'),"
        "(?,7.89,'100003',?,'100003','admin','')",
        {seed::kGoodsA, today_, seed::kGoodsB, today_});
    const QStringList lineA = {"10000001", "尿素", "白", "50kg", "袋"};
    const QStringList lineB = {"10000002", "磷肥", "绿", "40kg", "袋"};
    const auto row = [](const QString& partner, const QStringList& goods, const QString& price) {
        return QStringList{partner} + goods + QStringList{price};
    };
    struct Case {
        const char* name;
        int tab;
        QString partnerText;  // typed before the search; null: the tab as entered
        QString title;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"customers, all",
         0,
         {},
         "(全部客户)报价表",
         {row("甲客户", lineA, "12.34"), row("乙客户", lineB, "23.45")}},
        {"customers, one by its exact name",
         0,
         "甲客户",
         "(甲客户)报价表",
         {row("甲客户", lineA, "12.34")}},
        {"suppliers, all",
         1,
         {},
         "(全部供货商)报价表",
         {row("甲供货商", lineA, "6.78"), row("乙供货商", lineB, "7.89")}},
    };
    // What must never reach the paper: preset prices, the quoting employees, the notes.
    const QStringList hidden = {"预设进价", "预设售价",   "报价人",     "备注",    "3.21",
                                "9.87",     "4.32",       "8.76",       "李四",    "王五",
                                "仅供内部", "老客户让利", "账期三十天", "报价日期"};
    static const QRegularExpression tr("<tr>(.*?)</tr>",
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell("<t([dh])[^>]*>(.*?)</t[dh]>",
                                         QRegularExpression::DotMatchesEverythingOption);
    TF_Bjgl* w = openManager();
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->tabs()->setCurrentIndex(c.tab);
        if (!c.partnerText.isNull()) {
            w->partnerBox(c.tab)->setText(c.partnerText);
            w->search();
        }
        const Report r = w->priceList(c.tab);
        EXPECT_EQ(r.title(), c.title);
        EXPECT_EQ(r.variable("date1"), w->period(c.tab).fromText());
        const QString html = r.html();
        // The list read back: its caption row, a line per quote, the count line.
        QStringList heads;
        QList<QStringList> lines;
        const QString table = html.mid(html.indexOf("class=\"rows\""));
        for (auto t = tr.globalMatch(table); t.hasNext();) {
            QStringList cells;
            bool head = false;
            for (auto m = cell.globalMatch(t.next().captured(1)); m.hasNext();) {
                const auto mc = m.next();
                head = mc.captured(1) == "h";
                cells << mc.captured(2).trimmed();
            }
            if (head)
                heads = cells;
            else if (cells.size() > 1)
                lines << cells;
        }
        EXPECT_EQ(heads, (QStringList{"业务方", "商品编号", "商品名称", "颜色", "规格型号", "单位",
                                      "报价"}));
        ASSERT_FALSE(lines.isEmpty());
        const QStringList count = lines.takeLast();
        EXPECT_EQ(count, (QStringList{"合计", QString("共 %1 种商品").arg(c.rows.size())}));
        EXPECT_EQ(lines, c.rows);
        QTextDocument doc;
        doc.setHtml(html);
        const QString text = doc.toPlainText();
        for (const QString& h : hidden) EXPECT_FALSE(text.contains(h)) << h.toStdString();

        // "打印" previews that list: printed, the quoted prices are on paper, the others not.
        const QString pdf = dir.filePath(QStringLiteral("list%1.pdf").arg(c.tab));
        QStringList previews;
        SetModalHandler([&](QDialog* d) {
            previews << d->windowTitle();
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                emit preview->paintRequested(&printer);
            }
            return int(QDialog::Rejected);
        });
        click(w, c.tab == 0 ? "btnPrint1" : "btnPrint2");
        SetModalHandler(nullptr);
        EXPECT_EQ(previews, QStringList{c.title});
        if (!test::PdfTextAvailable()) continue;
        const QString paper = test::PdfPages(pdf).join('\n');
        for (const QStringList& line : c.rows) {
            EXPECT_TRUE(paper.contains(line.value(1))) << line.value(1).toStdString();
            EXPECT_TRUE(paper.contains(line.last())) << line.last().toStdString();
        }
        for (const char* figure : {"3.21", "9.87", "4.32", "8.76"})
            EXPECT_FALSE(paper.contains(figure)) << figure;
    }
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
