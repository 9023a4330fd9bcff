// The supplier account window's tabs 2 to 6 through their controls: supply with its
// views and goods filter, goods sales with the goods text and the tab's reset on entry,
// the account with its "只显示欠款" filter and its jumps to the documents and payments, our
// payments opened from a purchase window's "我方付款明细(&Z)", and the event log narrowed
// through the shared supplier list.

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "band_layout.h"
#include "datagrid.h"
#include "globals.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "wlzwghs.h"
#include "wlzwghs_tabs_fixture.h"
#include "wlzwkh.h"
#include "xlsreader.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class WlzwGhsTabsWindowTest : public WlzwGhsTabsTest {
protected:
    void SetUp() override {
        WlzwGhsTabsTest::SetUp();
        postPurchases();
        addSales();
        addOpeningPayable();
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_WlzwGhs, F_WlzwGhs = nullptr;
        delete F_WlzwGhs_GhsGh, F_WlzwGhs_GhsGh = nullptr;
        delete F_WlzwKh, F_WlzwKh = nullptr;
        delete F_WlzwKh_Cx, F_WlzwKh_Cx = nullptr;
        callerTag.clear();
        callerParam.clear();
        dialogResult.clear();
        currentSupplierCode.clear();
        WlzwGhsTabsTest::TearDown();
    }
    // The window shown on the tab (its entry steps run), with the tab's dates set to March
    // 2024 and its supplier text as given, then its query button clicked.
    TF_WlzwGhs* openTab(int index, QDateEdit* TF_WlzwGhs::*from, QDateEdit* TF_WlzwGhs::*to,
                        QLineEdit* TF_WlzwGhs::*box, const QString& text, const char* query) {
        if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
        F_WlzwGhs->show();
        F_WlzwGhs->cxPage->setCurrentIndex(index);
        (F_WlzwGhs->*from)->setDate(QDate(2024, 3, 1));
        (F_WlzwGhs->*to)->setDate(QDate(2024, 3, 31));
        (F_WlzwGhs->*box)->setText(text);
        click(F_WlzwGhs, query);
        return F_WlzwGhs;
    }
    static QStringList column(DataGrid* g, const QString& field) {
        QStringList out;
        for (int r : g->visibleRows()) out << g->value(r, field).toString();
        return out;
    }
    // Answers the goods text dialog with the text (or cancels it).
    static void answerGoodsDialog(const QString& text, bool ok = true) {
        SetModalHandler([text, ok](QDialog* d) {
            EXPECT_EQ(d->objectName(), "F_WlzwGhs_GhsGh");
            d->show();
            EXPECT_TRUE(child<QLineEdit>(d, "tkey")->text().isEmpty());
            child<QLineEdit>(d, "tkey")->setText(text);
            click(d, ok ? "btnOK" : "btnCancel");
            return d->result();
        });
    }
};

TEST_F(WlzwGhsTabsWindowTest, Tab2SupplyViewsAndGoodsFilter) {
    TF_WlzwGhs* w = openTab(1, &TF_WlzwGhs::tdate11, &TF_WlzwGhs::tdate12, &TF_WlzwGhs::tghsname1,
                            seed::kSupplierName, "btnSearch11");
    EXPECT_TRUE(w->grid2Hz->isVisibleTo(w));
    EXPECT_FALSE(w->grid2Ls->isVisibleTo(w));
    EXPECT_EQ(column(w->grid2Hz, "g_sn"), QStringList({seed::kGoodsA, seed::kGoodsB}));
    EXPECT_EQ(w->grid2Hz->footerText(0), "品种合计：");
    EXPECT_EQ(w->grid2Hz->footerText(1), "2");
    EXPECT_EQ(w->grid2Hz->footerValue(w->grid2Hz->columnOf("zje")).toDouble(), 130);
    EXPECT_EQ(w->grid2Hz->footerValue(w->grid2Hz->columnOf("sl")).toDouble(), 13);

    // The goods text filters the loaded rows of the view shown.
    answerGoodsDialog(QStringLiteral("LF"));
    click(w, "btn_Search2");
    EXPECT_EQ(column(w->grid2Hz, "g_sn"), QStringList({seed::kGoodsB}));
    answerGoodsDialog(QStringLiteral("NS"), false);
    click(w, "btn_Search2");
    EXPECT_EQ(column(w->grid2Hz, "g_sn"), QStringList({seed::kGoodsB})) << "cancelled";

    // The list view runs its own query: the receipts and the return of the supplier.
    child<QRadioButton>(w, "rLs2")->click();
    EXPECT_TRUE(w->grid2Ls->isVisibleTo(w));
    EXPECT_EQ(column(w->grid2Ls, "gl_djh"), QStringList({kR1, kR2, kCt1}));
    answerGoodsDialog(QStringLiteral("CT"));
    click(w, "btn_Search2");
    EXPECT_EQ(column(w->grid2Ls, "gl_djh"), QStringList({kCt1}));

    // Leaving and entering again keeps the dates and supplier text once set.
    w->cxPage->setCurrentIndex(0);
    w->cxPage->setCurrentIndex(1);
    EXPECT_EQ(w->tdate11->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->tghsname1->text(), seed::kSupplierName);
    EXPECT_EQ(column(w->grid2Ls, "gl_djh").size(), 3) << "the query ran again, unfiltered";

    // Without a supplier the goods dialog is refused.
    w->tghsname1->clear();
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    click(w, "btn_Search2");
    EXPECT_EQ(prompts.texts(), QStringList({"请选择供货商！"}));
}

TEST_F(WlzwGhsTabsWindowTest, Tab3GoodsSalesWithGoodsTextResetOnEntry) {
    TF_WlzwGhs* w = openTab(2, &TF_WlzwGhs::tdate31, &TF_WlzwGhs::tdate32, &TF_WlzwGhs::tGhsName3,
                            QStringLiteral("供货商"), "btnSearch3");
    EXPECT_EQ(column(w->grid3Hz, "g_sn"), QStringList({seed::kGoodsA, seed::kGoodsB}));
    EXPECT_EQ(w->grid3Hz->footerValue(w->grid3Hz->columnOf("xsje")).toDouble(), 36);
    EXPECT_EQ(w->grid3Hz->footerValue(w->grid3Hz->columnOf("xslr")).toDouble(), 10);

    // The goods text becomes the tab's keyword and the query runs with it.
    answerGoodsDialog(QStringLiteral("尿素"));
    click(w, "btn_Search3");
    EXPECT_EQ(w->goodsKeyword, "尿素");
    EXPECT_EQ(column(w->grid3Hz, "g_sn"), QStringList({seed::kGoodsA}));
    child<QRadioButton>(w, "rLs3")->click();
    EXPECT_EQ(column(w->grid3Ls, "gl_djh"), QStringList({"XT240317010001", "XS240316010001"}));
    EXPECT_EQ(column(w->grid3Ls, "ghs_name"), QStringList({"甲客户", "甲客户"}));

    // Entering the tab again drops the keyword, resets the dates to this month and the
    // view to the summary.
    w->cxPage->setCurrentIndex(0);
    w->cxPage->setCurrentIndex(2);
    EXPECT_TRUE(w->goodsKeyword.isEmpty());
    EXPECT_EQ(w->tdate31->date(),
              QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_TRUE(child<QRadioButton>(w, "rHz3")->isChecked());
    EXPECT_TRUE(w->grid3Hz->isVisibleTo(w));

    w->tGhsName3->setText(QStringLiteral("  "));
    ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    click(w, "btnSearch3");
    EXPECT_EQ(prompts.texts(), QStringList({"请选择供货商！"}));
}

TEST_F(WlzwGhsTabsWindowTest, Tab4AccountOpenFilterAndJumps) {
    TF_WlzwGhs* w = openTab(3, &TF_WlzwGhs::tdate43, &TF_WlzwGhs::tdate44, &TF_WlzwGhs::tGhsName42,
                            {}, "btnSearch4");
    EXPECT_TRUE(w->grid4->isVisibleTo(w));
    // Every supplier, the default one and the barred one with nothing included.
    EXPECT_EQ(column(w->grid4, "ghs_name"),
              QStringList({"普通供货商", "甲供货商", "乙供货商", "丙肥业"}));
    EXPECT_EQ(w->grid4->footerText(0), "供货商数目：4");
    EXPECT_EQ(w->grid4->footerValue(w->grid4->columnOf("jhje")).toDouble(), 130);
    EXPECT_EQ(w->grid4->footerValue(w->grid4->columnOf("xshjje")).toDouble(), 36);
    EXPECT_EQ(w->grid4->footerValue(w->grid4->columnOf("qkje")).toDouble(), 125);

    // Only the suppliers we owe; the filter survives a new query while ticked.
    child<QCheckBox>(w, "cbQk")->click();
    EXPECT_EQ(column(w->grid4, "ghs_name"), QStringList({"甲供货商"}));
    click(w, "btnSearch4");
    EXPECT_EQ(column(w->grid4, "ghs_name"), QStringList({"甲供货商"}));
    child<QCheckBox>(w, "cbQk")->click();
    EXPECT_EQ(column(w->grid4, "ghs_name").size(), 4);

    // "退货明细": tab 1 with the period and supplier, filtered to returns.
    w->tGhsName42->setText(QStringLiteral("甲"));
    click(w, "btn_Thmx4");
    EXPECT_EQ(w->cxPage->currentIndex(), 0);
    EXPECT_EQ(w->tdate1->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w->tGhsName->text(), "甲");
    EXPECT_EQ(column(w->grid, "djh"), QStringList({kCt1}));

    // "付款明细": tab 5 keeps the carried supplier text and dates.
    w->cxPage->setCurrentIndex(3);
    w->tdate43->setDate(QDate(2024, 3, 1));
    w->tdate44->setDate(QDate(2024, 3, 31));
    w->tGhsName42->setText(QStringLiteral("甲"));
    click(w, "btn_Hkmx4");
    EXPECT_EQ(w->cxPage->currentIndex(), 4);
    EXPECT_EQ(w->tGhsName4->text(), "甲");
    EXPECT_EQ(w->tdate42->date(), QDate(2024, 3, 31));
    EXPECT_EQ(column(w->grid5, "je"), QStringList({"30", "-5", "20", "0", "40"}));
    EXPECT_TRUE(w->keepHkmx.isEmpty());
    // Entered another way, tab 5 empties its supplier text.
    w->cxPage->setCurrentIndex(0);
    w->cxPage->setCurrentIndex(4);
    EXPECT_TRUE(w->tGhsName4->text().isEmpty());
}

// Tab 4's account per supplier under its bands, on screen with a column widened and the
// grid scrolled, and in its print "供货商财务表".
TEST_F(WlzwGhsTabsWindowTest, Tab4ShowsAndPrintsItsBands) {
    TF_WlzwGhs* w = openTab(3, &TF_WlzwGhs::tdate43, &TF_WlzwGhs::tdate44, &TF_WlzwGhs::tGhsName42,
                            QString(), "btnSearch4");
    w->resize(700, 500);
    DataGrid* g = w->grid4;
    ASSERT_TRUE(WidenAndScroll(g, "xsthje", 260, 0.5));
    EXPECT_EQ(
        BandsOverColumns(g),
        QStringList({"供货商: 供货商名称", "供货商商品销售情况: 商品销售额|商品退货额|合计金额",
                     "供货商账务情况: 商品进货额|我方应付金额|我方实付金额|未付金额"}));

    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList texts = PreviewTexts([w] { click(w, "btn_Prin4"); });
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(PrintedHeading(texts[0], {"供货商商品销售情况", "供货商账务情况"}),
              QStringList({"供货商 供货商商品销售情况 供货商账务情况",
                           "供货商名称 商品销售额 商品退货额 合计金额 商品进货额 我方应付金额 "
                           "我方实付金额 未付金额"}))
        << texts[0].toStdString();
}

TEST_F(WlzwGhsTabsWindowTest, Tab5FromThePurchaseWindowsPaymentEntry) {
    QStringList numbers;
    double total = 0;
    int tab = -1;
    QString text;
    SetModalHandler([&](QDialog* d) {
        d->show();
        auto* w = static_cast<TF_WlzwGhs*>(d);
        tab = w->cxPage->currentIndex();
        text = w->tGhsName4->text();
        w->tdate41->setDate(QDate(2024, 3, 1));
        w->tdate42->setDate(QDate(2024, 3, 31));
        click(w, "btnCx4");
        numbers = column(w->grid5, "gl_djh");
        total = w->grid5->footerValue(w->grid5->columnOf("je")).toDouble();
        d->reject();
        return d->result();
    });
    TF_WlzwGhs::openPaymentsFromBillWindow(" " + seed::kSupplierName + " ");
    EXPECT_EQ(tab, 4);
    EXPECT_EQ(text, seed::kSupplierName);
    EXPECT_EQ(numbers.value(0), "GF240320010001");
    EXPECT_EQ(numbers.last(), kOpeningNo);
    // Paid 20 at a receipt and 30 by payment, 5 refunded, 40 opening payable.
    EXPECT_EQ(total, 85);
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_TRUE(callerParam.isEmpty());

    // Another supplier's text lists nothing; viewing an empty list does nothing.
    F_WlzwGhs->show();
    F_WlzwGhs->cxPage->setCurrentIndex(4);
    F_WlzwGhs->tGhsName4->setText(kSupplierBName);
    click(F_WlzwGhs, "btnCx4");
    EXPECT_EQ(F_WlzwGhs->grid5->visibleRows().size(), 0);
    click(F_WlzwGhs, "btn_ChaKan5");
}

TEST_F(WlzwGhsTabsWindowTest, Tab6EventsNarrowedByTheSupplierText) {
    TF_WlzwGhs* w = openTab(5, &TF_WlzwGhs::tdate61, &TF_WlzwGhs::tdate62, &TF_WlzwGhs::tGhsName6,
                            QString(), "btnCx6");
    // An empty box lists every supplier's events: 甲's three.
    EXPECT_EQ(column(w->grid6, "djh"), QStringList({kCt1, kR2, kR1}));
    EXPECT_EQ(column(w->grid6, "zflx"), QStringList({"采购退货", "采购进货", "采购进货"}));
    EXPECT_EQ(w->grid6->footerText(0), "合计：3");
    // The query lists what the box shows: a typed name narrows the rows to the suppliers
    // whose name or short code holds it (乙 has none).
    w->tGhsName6->setText(kSupplierBName);
    click(w, "btnCx6");
    EXPECT_TRUE(w->grid6->visibleRows().isEmpty());
    // Typing opens the supplier list filtered by the text; choosing a supplier narrows the
    // loaded rows to that supplier, and the next query keeps to it.
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    w->tGhsName6->clear();
    emit w->tGhsName6->textEdited(QStringLiteral("乙"));
    EXPECT_TRUE(w->RzPanel_Ghs1->isVisible());
    EXPECT_EQ(column(w->ghsGrid1, "ghs_name"), QStringList({kSupplierBName}));
    click(w, "btnGhsOK1");
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    EXPECT_EQ(w->tGhsName6->text(), kSupplierBName);
    EXPECT_TRUE(currentSupplierCode.isEmpty());
    EXPECT_TRUE(w->grid6->visibleRows().isEmpty());
    click(w, "btnCx6");
    EXPECT_TRUE(w->grid6->visibleRows().isEmpty());
    emit w->tGhsName6->textEdited(QStringLiteral("JGHS"));
    click(w, "btnGhsOK1");
    EXPECT_EQ(w->tGhsName6->text(), seed::kSupplierName);
    EXPECT_EQ(w->grid6->visibleRows().size(), 3);
    // Emptied, the box lists every supplier again.
    w->tGhsName6->clear();
    click(w, "btnCx6");
    EXPECT_EQ(w->grid6->visibleRows().size(), 3);

    // Esc hides the list first, then closes the window.
    emit w->tGhsName6->textEdited(QString());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
    EXPECT_FALSE(w->RzPanel_Ghs1->isVisible());
    EXPECT_TRUE(w->isVisible());
    QApplication::sendEvent(w, &esc);
    EXPECT_FALSE(w->isVisible());
}

// 甲's supply list, however he is given, lists his receipts and his return alone: the
// customer 甲客户, who shares his code, bought and took goods back in the same March. The
// list, its summary and tab 1 agree on 130, and the list's print and export carry its rows.
TEST_F(WlzwGhsTabsWindowTest, SupplyListOfASupplierWhoseCodeACustomerShares) {
    ASSERT_TRUE(test::PdfTextAvailable()) << "pdftotext (poppler-utils) is not installed";
    // Tab 1: what 甲's receipts and return make payable in March.
    if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
    TF_WlzwGhs* w = F_WlzwGhs;
    w->show();
    w->tdate1->setDate(QDate(2024, 3, 1));
    w->tdate2->setDate(QDate(2024, 3, 31));
    w->tGhsName->setText(seed::kSupplierName);
    click(w, "btnSearch2");
    double payable = 0;
    for (int r : w->grid->visibleRows()) {
        const QString no = w->grid->value(r, "djh").toString();
        if (no.startsWith("CJ") || no.startsWith("CT"))
            payable += w->grid->value(r, "yfje").toDouble();
    }
    ASSERT_EQ(payable, 130);

    struct Case {
        const char* name;
        std::function<void()> give;  // puts 甲 in the box and runs the query
    };
    const Case cases[] = {
        {"taken from the list",
         [w] {
             w->tghsname1->clear();
             emit w->tghsname1->textEdited(QStringLiteral("JGHS"));
             click(w, "btnGhsOK1");
         }},
        {"his code typed",
         [w] {
             w->tghsname1->setText(seed::kSupplier);
             click(w, "btnSearch11");
         }},
        {"his name typed",
         [w] {
             w->tghsname1->setText(seed::kSupplierName);
             click(w, "btnSearch11");
         }},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->cxPage->setCurrentIndex(1);
        w->tdate11->setDate(QDate(2024, 3, 1));
        w->tdate12->setDate(QDate(2024, 3, 31));
        if (!w->rLs2->isChecked()) w->rLs2->click();
        c.give();
        const QStringList supplied = {kR1, kR2, kCt1};
        EXPECT_EQ(column(w->grid2Ls, "gl_djh"), supplied);
        EXPECT_EQ(w->grid2Ls->footerValue(w->grid2Ls->columnOf("gl_zje")).toDouble(), payable);

        // The print carries the list's rows: none of the customer's.
        int previews = 0;
        const QString paper = test::PrintedText([w] { click(w, "btn_Prin2"); }, &previews);
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(paper.contains(QStringLiteral("商品采购流水表"))) << paper.toStdString();
        EXPECT_TRUE(paper.contains(QStringLiteral("记录数:3"))) << paper.toStdString();
        EXPECT_FALSE(paper.contains(seed::kCustomerName)) << paper.toStdString();

        // So does the export.
        const QString file = QStringLiteral("supply%1").arg(++n);
        SetModalHandler([&](QDialog* d) {
            if (auto* fd = qobject_cast<QFileDialog*>(d)) {
                fd->setDirectory(dir.path());
                fd->selectFile(file);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        click(w, "btn_Export2");
        SetModalHandler(nullptr);
        const ExcelTable sheet =
            XlsReader(dir.filePath(file + ".xls")).readSheet(QStringLiteral("Sheet1"));
        QStringList exported;
        for (int r = 0; r < sheet.rows.size(); ++r) exported << sheet.value(r, "单据号");
        EXPECT_EQ(exported, supplied + QStringList{QStringLiteral("品种合计：")})
            << "the rows, then the footer";

        // The summary of the same query sums the same rows.
        w->rHz2->click();
        EXPECT_EQ(w->grid2Hz->footerValue(w->grid2Hz->columnOf("zje")).toDouble(), payable);
    }
}

// The goods text dialogs of both account windows. Where the text filters the rows shown
// (the supplier's tab 2, the customer's tabs 2 and 3), the dialog names the period and
// partner of the query that listed them, whatever the boxes were changed to since. The
// supplier's tab 3 runs its query again with the text: its dialog names the boxes, which
// that query reads.
TEST_F(WlzwGhsTabsWindowTest, GoodsDialogsNameTheQueryTheirTextApplies) {
    // The window shown on the tab (its entry steps run).
    const auto supplierTab = [](int tab) {
        return [tab] {
            if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
            F_WlzwGhs->show();
            F_WlzwGhs->cxPage->setCurrentIndex(tab);
            return static_cast<QWidget*>(F_WlzwGhs);
        };
    };
    const auto customerTab = [](QWidget* TF_WlzwKh::*tab) {
        return [tab] {
            if (!F_WlzwKh) F_WlzwKh = new TF_WlzwKh();
            F_WlzwKh->show();
            F_WlzwKh->cxPage->setCurrentWidget(F_WlzwKh->*tab);
            return static_cast<QWidget*>(F_WlzwKh);
        };
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
        const char *from, *to, *box, *query, *search;  // the tab's controls
        QString queried, retyped;                      // the partner texts
        const char *dateLabel, *partnerLabel, *grid;
        QString dates, partner;  // the dialog's labels
        QStringList goods;       // the totals' goods after the text "LF"
    };
    const QString march = QStringLiteral("2024-03-01 至 2024-03-31");
    const QString april = QStringLiteral("2024-04-01 至 2024-04-30");
    const QString customerB = QStringLiteral("乙客户");
    const Case cases[] = {
        {"supplier tab 2 filters its rows",
         supplierTab(1),
         "tdate11",
         "tdate12",
         "tghsname1",
         "btnSearch11",
         "btn_Search2",
         seed::kSupplierName,
         kSupplierBName,
         "lDate",
         "lGhs",
         "cxGrid2Hz",
         march,
         seed::kSupplierName,
         {seed::kGoodsB}},
        {"supplier tab 3 queries again",
         supplierTab(2),
         "tdate31",
         "tdate32",
         "tGhsName3",
         "btnSearch3",
         "btn_Search3",
         QStringLiteral("供货商"),
         kSupplierBName,
         "lDate",
         "lGhs",
         "cxGrid3Hz",
         april,
         kSupplierBName,
         {}},
        {"customer tab 2 filters its rows",
         customerTab(&TF_WlzwKh::cxTab2),
         "tdate21",
         "tdate22",
         "tKhName2",
         "btnSearch2",
         "btn_Search2",
         seed::kCustomerName,
         customerB,
         "LCxsj",
         "LGhsName",
         "cxGrid21View",
         march,
         seed::kCustomerName,
         {seed::kGoodsB}},
        {"customer tab 3 filters its rows",
         customerTab(&TF_WlzwKh::cxTab3),
         "tdate31",
         "tdate32",
         "tKhName3",
         "btnSearch3",
         "btn_Search3",
         seed::kCustomerName,
         customerB,
         "LCxsj",
         "LGhsName",
         "cxGrid31View",
         march,
         seed::kCustomerName,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.show();
        auto* from = child<QDateEdit>(w, c.from);
        auto* to = child<QDateEdit>(w, c.to);
        auto* box = child<QLineEdit>(w, c.box);
        from->setDate(QDate(2024, 3, 1));
        to->setDate(QDate(2024, 3, 31));
        box->setText(c.queried);
        click(w, c.query);
        auto* grid = child<DataGrid>(w, c.grid);
        ASSERT_FALSE(column(grid, "g_sn").isEmpty());
        // April and the other partner in the boxes, not queried.
        from->setDate(QDate(2024, 4, 1));
        to->setDate(QDate(2024, 4, 30));
        box->setText(c.retyped);
        QString dates, partner;
        SetModalHandler([&](QDialog* dialog) {
            dates = child<QLabel>(dialog, c.dateLabel)->text();
            partner = child<QLabel>(dialog, c.partnerLabel)->text();
            dialog->show();
            child<QLineEdit>(dialog, "tkey")->setText(QStringLiteral("LF"));
            click(dialog, "btnOK");
            return dialog->result();
        });
        click(w, c.search);
        SetModalHandler(nullptr);
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(partner, c.partner);
        EXPECT_EQ(column(grid, "g_sn"), c.goods);
    }
}

}  // namespace

// Entering each tab and choosing a supplier in its list keeps the supplier in the tab's box:
// the shared supplier code stays what another window left there. (Tabs 2 and 3 start on the
// default supplier without handing it to anybody.)
TEST_F(WlzwGhsTabsWindowTest, TabsKeepTheirSupplierToThemselves) {
    struct Case {
        int tab;
        QLineEdit* TF_WlzwGhs::*box;
        const char* ok;
    };
    const Case cases[] = {
        {0, &TF_WlzwGhs::tGhsName, "btnGhsOK"},   {1, &TF_WlzwGhs::tghsname1, "btnGhsOK1"},
        {2, &TF_WlzwGhs::tGhsName3, "btnGhsOK1"}, {3, &TF_WlzwGhs::tGhsName42, "btnGhsOK1"},
        {4, &TF_WlzwGhs::tGhsName4, "btnGhsOK1"}, {5, &TF_WlzwGhs::tGhsName6, "btnGhsOK1"},
    };
    const QString left = QStringLiteral("100001");
    if (!F_WlzwGhs) F_WlzwGhs = new TF_WlzwGhs();
    currentSupplierCode = left;
    F_WlzwGhs->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        F_WlzwGhs->cxPage->setCurrentIndex(c.tab);
        EXPECT_EQ(currentSupplierCode, left) << "on entering the tab";
        QLineEdit* box = F_WlzwGhs->*c.box;
        box->clear();
        emit box->textEdited(QStringLiteral("乙"));
        click(F_WlzwGhs, c.ok);
        EXPECT_EQ(box->text(), kSupplierBName);
        EXPECT_EQ(currentSupplierCode, left) << "after choosing a supplier";
    }
}
