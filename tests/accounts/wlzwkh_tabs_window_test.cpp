// The customer account window's history tabs through their controls: goods totals and
// lines of sales and returns with their views and the goods keyword dialog; the account per
// customer with its "只显示欠款客户账户" filter, the query of the active tab and its jumps to the
// documents and the collections; the collection detail and the reset of its range when entered by
// hand; the event log narrowed through the customer picker, and "查看单据" of a collection.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "band_layout.h"
#include "datagrid.h"
#include "globals.h"
#include "helpers.h"
#include "lookups.h"
#include "modal.h"
#include "pdf_text.h"
#include "report.h"
#include "wlzwkh.h"
#include "wlzwkh_tabs_fixture.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class WlzwKhTabsWindowTest : public WlzwKhTabsTest {
protected:
    void SetUp() override {
        WlzwKhTabsTest::SetUp();
        addDocuments();
        addOpeningRow();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwKh, F_WlzwKh = nullptr;
        delete F_WlzwKh_Cx, F_WlzwKh_Cx = nullptr;
        dialogResult.clear();
        callerTag.clear();
        callerParam.clear();
        currentCustomerCode.clear();
        WlzwKhTabsTest::TearDown();
    }
    // The window shown on the tab (its entry steps run), with the tab's dates set to March
    // 2024 and its customer text as given, then its query button clicked.
    TF_WlzwKh* openTab(QWidget* TF_WlzwKh::*tab, QDateEdit* TF_WlzwKh::*from,
                       QDateEdit* TF_WlzwKh::*to, QLineEdit* TF_WlzwKh::*box, const QString& text,
                       const char* query) {
        if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
        F_WlzwKh->show();
        F_WlzwKh->cxPage->setCurrentWidget(F_WlzwKh->*tab);
        (F_WlzwKh->*from)->setDate(QDate(2024, 3, 1));
        (F_WlzwKh->*to)->setDate(QDate(2024, 3, 31));
        (F_WlzwKh->*box)->setText(text);
        click(F_WlzwKh, query);
        return F_WlzwKh;
    }
    static QStringList column(DataGrid* g, const QString& field) {
        QStringList out;
        for (int r : g->visibleRows()) out << g->value(r, field).toString();
        return out;
    }
};

TEST_F(WlzwKhTabsWindowTest, Tab4AccountOwingFilterAndJumps) {
    TF_WlzwKh* w = openTab(&TF_WlzwKh::cxTab4, &TF_WlzwKh::tdate41, &TF_WlzwKh::tdate42,
                           &TF_WlzwKh::tKhName4, QString(), "btnSearch4");
    const QStringList all = column(w->grid4, "kh_name");
    EXPECT_TRUE(all.contains("甲客户") && all.contains("乙客户") && all.contains("丙客户"));
    // 甲's credit of 50 left over by its collection, less its opening receivable of 40.
    w->grid4->locate("kh_sn", seed::kCustomer);
    EXPECT_EQ(w->grid4->value(w->grid4->currentRow(), "qkje").toDouble(), -10);

    // Only the customers owing money; a new query keeps the box ticked and the filter.
    w->chkQk->click();
    EXPECT_EQ(column(w->grid4, "kh_name"), QStringList({"乙客户"}));
    w->searchActiveTab();  // F2
    EXPECT_TRUE(w->chkQk->isChecked());
    EXPECT_EQ(column(w->grid4, "kh_name"), QStringList({"乙客户"}));
    w->chkQk->click();
    EXPECT_EQ(column(w->grid4, "kh_name"), all);

    // "退货明细": tab 1 on the same range and customer, its returns only.
    w->tKhName4->setText(seed::kCustomerName);
    click(w, "btn_Thmx4");
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    EXPECT_EQ(w->tKhName1->text(), seed::kCustomerName);
    EXPECT_EQ(w->tdate1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kReturnA}));

    // "回款明细": tab 5 keeps the range and customer it is given.
    w->cxPage->setCurrentWidget(w->cxTab4);
    w->tdate41->setDate(QDate(2024, 3, 1));
    w->tdate42->setDate(QDate(2024, 3, 31));
    w->tKhName4->setText(seed::kCustomerName);
    click(w, "btn_Hkmx4");
    EXPECT_EQ(w->cxPage->currentWidget(), w->cxTab5);
    EXPECT_EQ(w->tdate51->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->tKhName5->text(), seed::kCustomerName);
    EXPECT_EQ(column(w->grid5, "djh"),
              QStringList({"KF240301010009", kCollectionA, kS1, kS2, kReturnA}));
    EXPECT_TRUE(w->keepHkmx.isEmpty());
}

// Tab 4's account per customer under its bands, on screen with a column widened and the
// grid scrolled, and in its print "客户财务表".
TEST_F(WlzwKhTabsWindowTest, Tab4ShowsAndPrintsItsBands) {
    TF_WlzwKh* w = openTab(&TF_WlzwKh::cxTab4, &TF_WlzwKh::tdate41, &TF_WlzwKh::tdate42,
                           &TF_WlzwKh::tKhName4, QString(), "btnSearch4");
    w->resize(700, 500);
    DataGrid* g = w->grid4;
    ASSERT_TRUE(WidenAndScroll(g, "thje", 700, 1));
    EXPECT_EQ(BandsOverColumns(g),
              QStringList({"客户: 客户名称", "客户消费商品情况: 商品消费额|商品退货额|合计金额",
                           "客户账务情况: 我方应收金额|我方实收金额|未收金额"}));

    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList texts = PreviewTexts([w] { click(w, "btn_Prin4"); });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(
        PrintedHeading(texts[0], {"客户消费商品情况", "客户账务情况"}),
        QStringList({"客户 客户消费商品情况 客户账务情况",
                     "客户名称 商品消费额 商品退货额 合计金额 我方应收金额 我方实收金额 未收金额"}))
        << texts[0].toStdString();
}

TEST_F(WlzwKhTabsWindowTest, Tab5CollectionsAndItsResetWhenEnteredByHand) {
    TF_WlzwKh* w = openTab(&TF_WlzwKh::cxTab5, &TF_WlzwKh::tdate51, &TF_WlzwKh::tdate52,
                           &TF_WlzwKh::tKhName5, QStringLiteral("JKH"), "btnSearch5");
    // The opening receivable row shows negative, the collection what it left over.
    EXPECT_EQ(column(w->grid5, "fktype"),
              QStringList({"收款单收款", "收款单收款", "商品销售", "商品销售", "顾客退货"}));
    EXPECT_EQ(column(w->grid5, "sfje"), QStringList({"-40", "50", "100", "20", "-14"}));

    // Entered again by hand: this month and every customer.
    w->cxPage->setCurrentIndex(0);
    w->cxPage->setCurrentWidget(w->cxTab5);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->tdate51->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->tdate52->date(), today);
    EXPECT_TRUE(w->tKhName5->text().isEmpty());
    EXPECT_EQ(w->grid5->rowCount(), 0);
}

TEST_F(WlzwKhTabsWindowTest, Tab7EventsThroughTheCustomerPickerAndTheCollectionVoucher) {
    TF_WlzwKh* w = openTab(&TF_WlzwKh::cxTab7, &TF_WlzwKh::tdate71, &TF_WlzwKh::tdate72,
                           &TF_WlzwKh::tKhName7, QString(), "btnSearch7");
    EXPECT_EQ(column(w->grid7, "djh"),
              QStringList({"KF240301010009", kCollectionA, kS1, kS2, kSaleB, kReturnA}));
    // Typing in the box shows the picker on the matching customers; choosing one narrows
    // the tab to it.
    w->tKhName7->setText(QStringLiteral("YKH"));
    emit w->tKhName7->textEdited(QStringLiteral("YKH"));
    ASSERT_TRUE(w->RzPanel_Kh->isVisible());
    click(w, "btnOK2");
    EXPECT_FALSE(w->RzPanel_Kh->isVisible());
    EXPECT_EQ(w->tKhName7->text(), kCustomerBName);
    EXPECT_EQ(column(w->grid7, "fktype"), QStringList({"商品销售"}));
    EXPECT_EQ(column(w->grid7, "wfje"), QStringList({"30"}));

    // "查看单据" of the collection previews its voucher.
    w->tKhName7->setText(seed::kCustomerName);
    click(w, "btnSearch7");
    w->grid7->locate("djh", kCollectionA);
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        previews << d->objectName();
        return int(QDialog::Rejected);
    });
    const Report voucher = w->collectionVoucher(w->grid7, w->grid7->currentRow());
    EXPECT_EQ(voucher.variable("djh"), kCollectionA);
    EXPECT_EQ(voucher.variable("fkfs"), "对单据付款");
    click(w, "btn_ChaKan7");
    EXPECT_EQ(previews.size(), 1);
}

TEST_F(WlzwKhTabsWindowTest, Tab6ConsumptionByTypeAndRegionAndLostCustomers) {
    if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
    TF_WlzwKh* w = F_WlzwKh;
    w->show();
    w->cxPage->setCurrentWidget(w->cxTab6);
    ASSERT_EQ(w->cxPage6->currentIndex(), 0);
    EXPECT_EQ(w->typePage.list->itemText(0), "所有类型");
    EXPECT_TRUE(w->typePage.table->isChecked());

    // March by type: the groups net of 甲's return, the first group's customers below.
    w->typePage.from->setDate(QDate(2024, 3, 1));
    w->typePage.to->setDate(QDate(2024, 3, 31));
    click(w, "btnSearch61");
    EXPECT_EQ(column(w->typePage.groups, "khtype"), QStringList({"无类型", "A级客户"}));
    EXPECT_EQ(column(w->typePage.groups, "xsje"), QStringList({"30", "106"}));
    EXPECT_TRUE(w->typePage.label->text().isEmpty());
    EXPECT_EQ(column(w->typePage.members, "kh_name"), QStringList({kCustomerBName}));
    // One type chosen from the list.
    w->typePage.list->setCurrentText("A级客户");
    click(w, "btnSearch61");
    EXPECT_EQ(column(w->typePage.groups, "khtype"), QStringList({"A级客户"}));
    EXPECT_EQ(w->typePage.label->text(), "[A级客户]类型客户的详细消费");
    EXPECT_EQ(column(w->typePage.members, "xssl"), QStringList({"12"}));
    // The chart view hides the tables and draws from its own statistics.
    w->typePage.chart->click();
    EXPECT_TRUE(w->typePage.chartPanel->isVisible());
    EXPECT_FALSE(w->typePage.tablePanel->isVisible());
    EXPECT_EQ(F_DataModule->NamedQuery("Q_ChartKh")->rowCount(), 1);

    // Page 62 on entry: this month and every region; March by region.
    w->cxPage6->setCurrentIndex(1);
    EXPECT_EQ(w->zonePage.list->itemText(0), "所有地区");
    w->zonePage.from->setDate(QDate(2024, 3, 1));
    w->zonePage.to->setDate(QDate(2024, 3, 31));
    click(w, "btnSearch62");
    EXPECT_EQ(column(w->zonePage.groups, "khtype"), QStringList({"无地区", "省会地区"}));
    w->zonePage.groups->setCurrentRow(w->zonePage.groups->visibleRows().value(1));
    w->setKhGroup(w->zonePage);
    EXPECT_EQ(w->zonePage.label->text(), "[省会地区]地区客户的详细消费");
    EXPECT_EQ(column(w->zonePage.members, "kh_name"), QStringList({kCustomerBName}));

    // Page 63 on entry: 60 days. The fixture's business lies long before today, so every
    // customer with business is lost; with more days than that nobody is.
    w->cxPage6->setCurrentIndex(2);
    EXPECT_EQ(w->tlsts->value(), 60);
    EXPECT_EQ(column(w->grid631, "kh_name"), QStringList({seed::kCustomerName, kCustomerBName}));
    EXPECT_EQ(w->lMsg->text(), "客户：甲客户 历史消费清单");
    EXPECT_EQ(column(w->grid632, "gl_djh").value(0), kReturnA);
    w->tlsts->setValue(9999);
    click(w, "btnSearch63");
    EXPECT_EQ(w->grid631->rowCount(), 0);
    EXPECT_EQ(w->grid632->rowCount(), 0);
}

// The lost customers print numbered under "序号", each number before its customer, with
// the days in the note line and the history figures under the layout's headings.
TEST_F(WlzwKhTabsWindowTest, Tab6LostCustomersPrintNumbered) {
    if (!PdfTextAvailable()) GTEST_SKIP() << "pdftotext is missing";
    if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
    TF_WlzwKh* w = F_WlzwKh;
    w->show();
    w->cxPage->setCurrentWidget(w->cxTab6);
    w->cxPage6->setCurrentIndex(2);
    ASSERT_EQ(column(w->grid631, "kh_name"), QStringList({seed::kCustomerName, kCustomerBName}));
    int previews = 0;
    const QString text = PrintedText([w] { click(w, "btn_Prin6"); }, &previews);
    EXPECT_EQ(previews, 1);
    for (const QString& s : QStringList{
             QStringLiteral("客户流失分析"),
             QStringLiteral("最近60天没有发生业务往来的客户信息清单"),
             QStringLiteral("序号客户名称联系人联系电话客户类型所属地区历史消费总数量历史消费总额"
                            "历史利润总金额"),
             QStringLiteral("1") + seed::kCustomerName, QStringLiteral("2") + kCustomerBName,
             QStringLiteral("合计")})
        EXPECT_TRUE(text.contains(PaperForm(s))) << s.toStdString() << "\n" << text.toStdString();
}

// The prints of tabs 2 to 4 take every row of their query: with the goods keyword or
// "只显示欠款客户账户" narrowing the grid (to no row at all on tab 3), "打印" still prints
// each row the query returned, the wide line lists across the page.
TEST_F(WlzwKhTabsWindowTest, Tabs2To4PrintEveryRowOfTheirQueryWhateverTheDisplayFilter) {
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    using W = TF_WlzwKh;
    // The goods keyword "LF" (goods B) through "高级查询".
    const auto keyword = [](W* w, const char* button) {
        SetModalHandler([](QDialog* d) {
            d->show();
            child<QLineEdit>(d, "tkey")->setText("LF");
            click(d, "btnOK");
            return d->result();
        });
        click(w, button);
        SetModalHandler(nullptr);
    };
    // A tab: its page, period, customer box, query button, "高级查询" (none on tab 4) and "打印".
    struct Tab {
        QWidget* W::*page;
        QDateEdit *W::*from, *W::*to;
        QLineEdit* W::*box;
        const char *query, *keyword, *print;
    };
    const Tab t2{&W::cxTab2,   &W::tdate21,   &W::tdate22, &W::tKhName2,
                 "btnSearch2", "btn_Search2", "btn_Prin2"};
    const Tab t3{&W::cxTab3,   &W::tdate31,   &W::tdate32, &W::tKhName3,
                 "btnSearch3", "btn_Search3", "btn_Prin3"};
    const Tab t4{&W::cxTab4,   &W::tdate41, &W::tdate42, &W::tKhName4,
                 "btnSearch4", nullptr,     "btn_Prin4"};
    struct Case {
        const char* name;
        const Tab& tab;
        QString customer;
        QRadioButton* W::*lines;  // the view "流水表" chosen; null: "汇总表"
        DataGrid* W::*grid;
        const char* field;           // what each row prints whole: goods code, customer
        QStringList shown, printed;  // the grid's rows under the filter; the print's rows
    };
    const QString A = seed::kGoodsA, B = seed::kGoodsB, J = seed::kCustomerName;
    const QStringList all = {"100001", seed::kCustomer, kCustomerB, kCustomerC};
    const Case cases[] = {
        {"tab 2, totals", t2, J, nullptr, &W::grid21, "g_sn", {B}, {A, B}},
        {"tab 2, lines", t2, J, &W::rLs2, &W::grid23, "g_sn", {B}, {A, B}},
        {"tab 3, totals: none shown", t3, "JKH", nullptr, &W::grid31, "g_sn", {}, {A}},
        {"tab 3, lines: none shown", t3, "JKH", &W::rLs3, &W::grid33, "g_sn", {}, {A}},
        {"tab 4, the owing only", t4, {}, nullptr, &W::grid4, "kh_sn", {kCustomerB}, all},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W* w = openTab(c.tab.page, c.tab.from, c.tab.to, c.tab.box, c.customer, c.tab.query);
        if (c.lines) (w->*c.lines)->click();
        if (c.tab.keyword)
            keyword(w, c.tab.keyword);
        else
            w->chkQk->click();
        DataGrid* g = w->*c.grid;
        ASSERT_EQ(column(g, c.field), c.shown);
        const QString pdf = dir.filePath(QStringLiteral("print%1.pdf").arg(++n));
        QFile::remove(pdf);
        int previews = 0;
        SetModalHandler([&](QDialog* d) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
                ++previews;
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                emit preview->paintRequested(&printer);
            }
            return int(QDialog::Rejected);
        });
        click(w, c.tab.print);
        SetModalHandler(nullptr);
        EXPECT_EQ(previews, 1);
        if (previews != 1) continue;
        // The PDF's text may name a CJK glyph by its compatibility form or, for 户, by the
        // variant 戶 that shares its glyph: compare normalised.
        const QString text = test::PdfPages(pdf)
                                 .join('\n')
                                 .normalized(QString::NormalizationForm_KC)
                                 .replace(QChar(0x6236), QChar(0x6237));
        // As many lines as the query has rows, each printing its goods code whole (the list
        // goes across the page) or, on tab 4, its customer's name. (A bill number is no key:
        // the text layer loses the digits that follow its letters.)
        static const QRegularExpression count(QStringLiteral("记录数\\s*:\\s*(\\d+)"));
        EXPECT_EQ(count.match(text).captured(1), QString::number(c.printed.size()));
        QStringList missing;
        for (const QString& key : c.printed) {
            const QString shownAs =
                QString(c.field) == "kh_sn"
                    ? GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {key})
                    : key;
            if (!text.contains(shownAs)) missing << shownAs;
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString() << "\n"
                                       << text.toStdString();
        // The grid keeps its filter.
        EXPECT_EQ(column(g, c.field), c.shown);
    }
}

TEST_F(WlzwKhTabsWindowTest, Tabs2And3GoodsTotalsViewsAndKeyword) {
    if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
    TF_WlzwKh* w = F_WlzwKh;
    w->show();
    // Entered: the default customer in the box.
    w->cxPage->setCurrentWidget(w->cxTab2);
    EXPECT_EQ(w->tKhName2->text(), GetDefaultKhName());
    EXPECT_TRUE(w->rHz2->isChecked());
    w->tdate21->setDate(QDate(2024, 3, 1));
    w->tdate22->setDate(QDate(2024, 3, 31));
    w->tKhName2->setText(seed::kCustomerName);
    click(w, "btnSearch2");
    EXPECT_EQ(column(w->grid21, "sl"), QStringList({"8", "4"}));
    EXPECT_EQ(w->gname->text(), "尿素");
    EXPECT_EQ(column(w->grid22, "gl_djh"), QStringList({kS1, kReturnA}));

    // "高级查询": the keyword narrows the totals to the goods it names.
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "F_WlzwKh_Cx");
        d->show();
        EXPECT_EQ(child<QLabel>(d, "LCxsj")->text(), "2024-03-01 至 2024-03-31");
        child<QLineEdit>(d, "tkey")->setText("LF");
        click(d, "btnOK");
        return d->result();
    });
    click(w, "btn_Search2");
    EXPECT_EQ(column(w->grid21, "g_sn"), QStringList({seed::kGoodsB}));
    SetModalHandler(nullptr);

    // The line list and the monthly chart; an emptied box takes the default customer.
    w->rLs2->click();
    EXPECT_TRUE(w->grid23->isVisible());
    EXPECT_EQ(column(w->grid23, "gl_djh"), QStringList({kS1, kS2}));
    w->rTjt2->click();
    EXPECT_TRUE(w->chartPanel2->isVisible());
    EXPECT_EQ(F_DataModule->NamedQuery("Q_ChartXS2")->rowCount(), 1);
    w->tKhName2->clear();
    click(w, "btnSearch2");
    EXPECT_EQ(w->tKhName2->text(), GetDefaultKhName());

    // Tab 3: the returned goods negative, its line below; the line list.
    w->cxPage->setCurrentWidget(w->cxTab3);
    w->tdate31->setDate(QDate(2024, 3, 1));
    w->tdate32->setDate(QDate(2024, 3, 31));
    w->tKhName3->setText("JKH");
    click(w, "btnSearch3");
    EXPECT_EQ(column(w->grid31, "zje"), QStringList({"-14"}));
    EXPECT_EQ(column(w->grid32, "gl_djh"), QStringList({kReturnA}));
    w->rLs3->click();
    EXPECT_EQ(column(w->grid33, "th_note"), QStringList({"退货"}));

    // The grid menu's "退货明细(&Y)" jumps to tab 1 with tab 3's range and customer.
    for (QAction* a : w->barPopupMenu2->actions())
        if (a->text() == "退货明细(&Y)") a->trigger();
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    EXPECT_EQ(w->tKhName1->text(), "JKH");
    EXPECT_EQ(w->tdate2->date(), QDate(2024, 3, 31));
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kReturnA}));
}

}  // namespace
