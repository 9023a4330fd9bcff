// The label queue through its controls (add, add again answered Yes and No, an unknown
// code, the goods panel, change and delete), the layout window, and labels rendered to a
// PDF with the number of labels and sheets the queue and the layout call for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include "admin_access_logic.h"
#include "bill_window_support.h"
#include "books.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "modal.h"
#include "pdf_text.h"
#include "prompts.h"
#include "seeds.h"
#include "tmdy.h"
#include "tmdy_modi.h"
#include "tmdy_print.h"
#include "tmset.h"

using namespace jxc;
using test::child;
namespace seed = jxc::test::seed;

namespace {

const QString kBarcodeA = QStringLiteral("6901234567892");
const QString kBarcodeB = QStringLiteral("4006381333931");

class LabelWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curRoleSn = kAdministratorRole;
        ExecSql("update jxc_goods set g_sptm=? where g_sn=?", {kBarcodeA, seed::kGoodsA});
        ExecSql("update jxc_goods set g_sptm=? where g_sn=?", {kBarcodeB, seed::kGoodsB});
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        test::AccountSetTest::TearDown();
    }
    QStringList queue() {
        return test::rowsOf("select g_sn,tm_sl from jxc_tm order by id", {}, {"g_sn", "tm_sl"});
    }
    static void releaseKey(QWidget* w, int key, const QString& text) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    static void pressKey(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(LabelWindowTest, QueueThroughItsControls) {
    ExecSql("insert into jxc_tm (g_sn,tm_sl) values (?,4)", {seed::kGoodsB});
    TF_Tmdy w;
    w.show();
    QApplication::processEvents();
    // First showing: the queue listed with its footer, the entry line ready.
    EXPECT_EQ(w.windowTitle(), "条码打印");
    EXPECT_TRUE(w.tcode->text().isEmpty());
    EXPECT_EQ(w.tsl->text(), "1");
    EXPECT_FALSE(w.pnlGoods->isVisible());
    ASSERT_EQ(w.cxGrid1->rowCount(), 1);
    EXPECT_EQ(w.cxGrid1->value(0, "g_sptm").toString(), kBarcodeB);
    EXPECT_EQ(w.cxGrid1->footerText(w.cxGrid1->columnOf("g_sn")), "商品合计：1");
    EXPECT_EQ(w.cxGrid1->footerValue(w.cxGrid1->columnOf("tm_sl")).toDouble(), 4);

    test::ScriptedPrompts prompts;
    // Added with its count; the code field is emptied.
    w.tcode->setText(seed::kGoodsA);
    w.tsl->setText("3");
    test::click(&w, "btnAdd");
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsB + "|4", seed::kGoodsA + "|3"}));
    EXPECT_TRUE(w.tcode->text().isEmpty());
    EXPECT_EQ(w.cxGrid1->rowCount(), 2);
    // Again, Yes: the counts add up. Again, No: nothing changes and the code stays.
    w.tcode->setText(seed::kGoodsA);
    prompts.answer(PromptAnswer::Yes);
    pressKey(&w, Qt::Key_F4);
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsB + "|4", seed::kGoodsA + "|6"}));
    w.tcode->setText(seed::kGoodsA);
    prompts.answer(PromptAnswer::No);
    test::click(&w, "btnAdd");
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsB + "|4", seed::kGoodsA + "|6"}));
    EXPECT_EQ(w.tcode->text(), seed::kGoodsA);
    // A code that does not exist.
    w.tcode->setText("99999999");
    prompts.answer(PromptAnswer::Ok);
    test::click(&w, "btnAdd");
    EXPECT_EQ(prompts.texts(), (QStringList{"商品编号已经存在，是否累加条码数量？",
                                            "商品编号已经存在，是否累加条码数量？",
                                            "系统中没有所查询的商品，请核对后输入！"}));
    EXPECT_EQ(queue().size(), 2);
    // F2 empties the code, F3 puts the count back to 1.
    w.tsl->setText("7");
    pressKey(&w, Qt::Key_F2);
    EXPECT_TRUE(w.tcode->text().isEmpty());
    pressKey(&w, Qt::Key_F3);
    EXPECT_EQ(w.tsl->text(), "1");

    // "修改": 0 refused, 5 stored for the current row.
    w.cxGrid1->setCurrentRow(1);
    int shown = 0;
    SetModalHandler([&](QDialog* d) {
        auto* m = qobject_cast<TF_Tmdy_Modi*>(d);
        EXPECT_NE(m, nullptr);
        if (!m) return int(QDialog::Rejected);
        ++shown;
        m->show();
        EXPECT_EQ(m->lCode->text(), seed::kGoodsA);
        EXPECT_EQ(m->tsl->text(), "6");
        m->tsl->setText("0");
        prompts.answer(PromptAnswer::Ok);
        pressKey(m, Qt::Key_F5);
        EXPECT_TRUE(m->isVisible());
        m->tsl->setText("5");
        pressKey(m, Qt::Key_F5);
        EXPECT_FALSE(m->isVisible());
        return m->result();
    });
    test::click(&w, "btnModi");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(prompts.texts().last(), "数量必须大于0！");
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsB + "|4", seed::kGoodsA + "|5"}));

    // "删除": No keeps the row, Yes deletes it.
    w.cxGrid1->setCurrentRow(0);
    prompts.answer(PromptAnswer::No);
    test::click(&w, "btnDel");
    EXPECT_EQ(queue().size(), 2);
    prompts.answer(PromptAnswer::Yes);
    test::click(&w, "btnDel");
    EXPECT_EQ(prompts.texts().last(), "您确定要删除选中的商品条码吗？");
    EXPECT_EQ(queue(), QStringList{seed::kGoodsA + "|5"});
    EXPECT_EQ(w.cxGrid1->rowCount(), 1);
    w.reject();
    EXPECT_BOOKS_BALANCED();
}

// Typing looks the goods up in the panel; a double click takes the code and hides it.
TEST_F(LabelWindowTest, GoodsPanelFindsAndHandsOverACode) {
    ExecSql("update jxc_goods set g_jy=1 where g_sn=?", {seed::kGoodsB});
    TF_Tmdy w;
    w.show();
    QApplication::processEvents();
    w.tcode->setFocus();
    w.tcode->setText(seed::kGoodsA.right(4));
    releaseKey(w.tcode, Qt::Key_1, "1");
    EXPECT_TRUE(w.pnlGoods->isVisible());
    ASSERT_EQ(w.cxGrid2->rowCount(), 1);
    EXPECT_EQ(w.cxGrid2->footerText(w.cxGrid2->columnOf("g_sn")), "商品合计:1");
    // The disabled goods item is not offered, but can be typed and queued.
    w.tcode->setText(seed::kGoodsB);
    releaseKey(w.tcode, Qt::Key_2, "2");
    EXPECT_EQ(w.cxGrid2->rowCount(), 0);
    w.tcode->setText(seed::kGoodsA.right(4));
    releaseKey(w.tcode, Qt::Key_1, "1");
    emit w.cxGrid2->rowActivated(0);
    QApplication::processEvents();
    EXPECT_EQ(w.tcode->text(), seed::kGoodsA);
    EXPECT_FALSE(w.pnlGoods->isVisible());
    test::click(&w, "btnAdd");
    w.tcode->setText(seed::kGoodsB);
    test::click(&w, "btnAdd");
    EXPECT_EQ(queue(), (QStringList{seed::kGoodsA + "|1", seed::kGoodsB + "|1"}));
    w.reject();
    EXPECT_BOOKS_BALANCED();
}

// The purchase and sales windows queue the goods of their current line through the
// routine behind their menu item; the queue window lists it.
TEST_F(LabelWindowTest, LabelQueuedFromABillWindowAppears) {
    QSqlQueryModel lines;
    lines.setQuery(QSqlQuery(QStringLiteral("select '%1' as g_sn").arg(seed::kGoodsB),
                             F_DataModule->ADOConn()));
    DataGrid grid;
    grid.setModel(&lines);
    grid.setCurrentRow(0);
    bill_window::AddGoodsBarcodeToPrintList(&grid, nullptr);
    TF_Tmdy w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.cxGrid1->rowCount(), 1);
    EXPECT_EQ(w.cxGrid1->value(0, "g_sn").toString(), seed::kGoodsB);
    EXPECT_EQ(w.cxGrid1->value(0, "tm_sl").toDouble(), 1);
    w.reject();
}

// The layout window shows the stored row, saves all of it, and "恢复默认" shows the
// defaults without saving them.
TEST_F(LabelWindowTest, LayoutWindowSavesAndRestores) {
    TF_Tmset w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "Tarvex条码打印");
    EXPECT_EQ(w.layout(), LoadLabelLayout());
    EXPECT_EQ(child<QComboBox>(&w, "tm_codetype")->currentText(), "bcCodeEAN13");
    EXPECT_EQ(child<QComboBox>(&w, "tm_codetype")->count(), 23);

    child<QSpinBox>(&w, "tm_num")->setValue(3);
    child<QPlainTextEdit>(&w, "tm_title")->setPlainText("农资\n门店");
    child<QCheckBox>(&w, "tm_codedisp")->setChecked(false);
    child<QComboBox>(&w, "tm_footalign")->setCurrentIndex(2);
    test::click(&w, "btnApply3");
    EXPECT_TRUE(w.isVisible());
    LabelLayout stored = LoadLabelLayout();
    EXPECT_EQ(stored, w.layout());
    EXPECT_EQ(stored.num, 3);
    EXPECT_EQ(stored.title, "农资\n门店");
    EXPECT_FALSE(stored.codeDisp);
    EXPECT_EQ(stored.footAlign, 2);

    pressKey(&w, Qt::Key_F3);
    EXPECT_EQ(w.layout(), DefaultLabelLayout());
    EXPECT_EQ(LoadLabelLayout(), stored);
    pressKey(&w, Qt::Key_F2);
    EXPECT_EQ(LoadLabelLayout(), DefaultLabelLayout());
    w.reject();
}

// Where each field's ink lies when the label is drawn with that field alone (no bars:
// an empty symbol), in pixels of 1/96 inch; an empty rectangle for no ink.
static QRect InkOf(const LabelLayout& layout, const EncodedBarcode& code) {
    const QRectF cell = LabelCell(layout, 0);
    QImage image(cell.size().toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        DrawLabel(p, cell, layout, code);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The default label: title, bars with their digits and footer each stay within the box the
// layout gives them, inside the label, and no two boxes meet.
TEST_F(LabelWindowTest, DefaultLabelFieldsDoNotOverlap) {
    LabelLayout layout = DefaultLabelLayout();
    layout.code = QStringLiteral("6901234567892");  // a goods barcode as labels carry them
    const EncodedBarcode code = EncodeBarcode(layout.codeType, layout.code);
    ASSERT_TRUE(code.ok) << code.error.toStdString();
    const QRectF cell = LabelCell(layout, 0);
    const LabelBoxes boxes = LabelFieldBoxes(layout, code, cell);

    LabelLayout alone = layout;
    alone.footDisp = false;
    const QRect title = InkOf(alone, {});
    alone.titleDisp = false;
    const QRect barcode = InkOf(alone, code);
    alone.footDisp = true;
    const QRect footer = InkOf(alone, {});
    const std::tuple<const char*, QRect, QRectF> fields[] = {{"title", title, boxes.title},
                                                             {"barcode", barcode, boxes.barcode},
                                                             {"footer", footer, boxes.footer}};
    for (const auto& [name, ink, box] : fields) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ink.isEmpty());
        // Anti-aliased edges may reach into the next pixel.
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_TRUE(cell.contains(box));
    }
    EXPECT_FALSE(boxes.title.intersects(boxes.barcode));
    EXPECT_FALSE(boxes.barcode.intersects(boxes.footer));
    EXPECT_FALSE(boxes.title.intersects(boxes.footer));
    EXPECT_EQ(LabelOverlaps(layout), QStringList());

    // The footer where the barcode's digits are, the title reaching into the bars.
    LabelLayout crowded = layout;
    crowded.footTop = crowded.codeTop + crowded.codeHeight;
    EXPECT_EQ(LabelOverlaps(crowded), QStringList{"条码与脚注"});
    crowded.titleTop = crowded.codeTop;
    EXPECT_EQ(LabelOverlaps(crowded), (QStringList{"标题与条码", "条码与脚注"}));
    // Fields not shown do not count.
    crowded.footDisp = false;
    crowded.titleDisp = false;
    EXPECT_EQ(LabelOverlaps(crowded), QStringList());
}

// The layout window says which fields overlap while they do.
TEST_F(LabelWindowTest, LayoutWindowWarnsOfOverlappingFields) {
    TF_Tmset w;
    w.show();
    QApplication::processEvents();
    QLabel* warning = child<QLabel>(&w, "lblOverlap");
    EXPECT_FALSE(warning->isVisible());
    auto* footTop = child<QSpinBox>(&w, "tm_foottop");
    footTop->setValue(child<QSpinBox>(&w, "tm_codetop")->value() +
                      child<QSpinBox>(&w, "tm_codeheight")->value());
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().contains("条码与脚注")) << warning->text().toStdString();
    // Without the footer nothing overlaps.
    child<QCheckBox>(&w, "tm_footdisp")->setChecked(false);
    EXPECT_FALSE(warning->isVisible());
    child<QCheckBox>(&w, "tm_footdisp")->setChecked(true);
    EXPECT_TRUE(warning->isVisible());
    pressKey(&w, Qt::Key_F3);
    EXPECT_FALSE(warning->isVisible());
    w.reject();
}

// Five printable labels, two per row: three sheets of the layout's paper, each label's
// digits under its bars; the goods whose barcode the type cannot hold are named.
TEST_F(LabelWindowTest, LabelsRenderToPdf) {
    ExecSql(
        "insert into jxc_goods (g_sn,g_name,g_jm,g_sptm,g_jy) values ('10000009','字母码','ZMM',"
        "'ABC',0)");
    for (const auto& [g, n] :
         {std::pair{seed::kGoodsA, 2}, {seed::kGoodsB, 3}, {QString("10000009"), 1}})
        ExecSql("insert into jxc_tm (g_sn,tm_sl) values (?,?)", {g, n});
    LabelLayout layout = DefaultLabelLayout();
    layout.num = 2;
    layout.padding = 20;
    layout.width = 120;
    const PreparedLabels prepared = PrepareLabels(layout, QueuedLabels());
    EXPECT_EQ(prepared.labels.size(), 5);
    EXPECT_EQ(prepared.failedGoods, QStringList{"10000009"});

    QTemporaryDir dir;
    const QString pdf = dir.filePath("labels.pdf");
    EXPECT_EQ(PrintLabelsToPdf(pdf, layout, prepared), 5);
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext missing";
    const QStringList pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.join("\n").count(kBarcodeA), 2);
    EXPECT_EQ(pages.join("\n").count(kBarcodeB), 3);
    EXPECT_EQ(pages.at(0).count(kBarcodeA) + pages.at(0).count(kBarcodeB), 2);
    EXPECT_EQ(pages.at(2).count(kBarcodeB), 1);

    // Without the digits none are printed.
    layout.codeDisp = false;
    EXPECT_EQ(PrintLabelsToPdf(pdf, layout, prepared), 5);
    EXPECT_EQ(test::PdfPages(pdf).join("\n").count(kBarcodeA), 0);
}

// "恢复默认(F3)" then "打印测试(F4)" prints one label in every type of the list, without a
// box: the default sample "1234567890" where the type takes it, else the type's own sample.
// The preview's pages are printed to a PDF; the digits stand under bars drawn.
TEST_F(LabelWindowTest, TestPrintAfterRestoringDefaultsPrintsEveryType) {
    TF_Tmset w;
    w.show();
    QApplication::processEvents();
    pressKey(&w, Qt::Key_F3);
    ASSERT_EQ(w.layout(), DefaultLabelLayout());
    test::ScriptedPrompts prompts;  // none expected
    QTemporaryDir dir;
    QString pdf;
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        previews << d->objectName();
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit preview->paintRequested(&printer);
        }
        return int(QDialog::Rejected);
    });
    auto* types = child<QComboBox>(&w, "tm_codetype");
    ASSERT_EQ(types->count(), BarcodeTypeCount);
    for (int t = 0; t < types->count(); ++t) {
        SCOPED_TRACE(types->itemText(t).toStdString());
        types->setCurrentIndex(t);
        pdf = dir.filePath(QStringLiteral("test%1.pdf").arg(t));
        previews.clear();
        pressKey(&w, Qt::Key_F4);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" ").toStdString();
        EXPECT_EQ(previews, QStringList{"labelPreview"});
        ASSERT_TRUE(QFileInfo(pdf).size() > 0);
        if (!test::PdfTextAvailable()) continue;
        const QStringList pages = test::PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const EncodedBarcode printed = EncodeBarcode(t, TestLabelContent(t, "1234567890"));
        EXPECT_TRUE(pages.first().contains(printed.text)) << pages.first().toStdString();
    }
    w.reject();
}

// "打印" names the goods that cannot be printed, then previews the rest.
TEST_F(LabelWindowTest, PrintNamesTheGoodsThatFail) {
    ExecSql("update jxc_goods set g_sptm='12345' where g_sn=?", {seed::kGoodsB});
    for (const QString& g : {seed::kGoodsA, seed::kGoodsB})
        ExecSql("insert into jxc_tm (g_sn,tm_sl) values (?,1)", {g});
    TF_Tmdy w;
    w.show();
    QApplication::processEvents();
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    QStringList previews;
    SetModalHandler([&](QDialog* d) {
        previews << d->objectName();
        return int(QDialog::Rejected);
    });
    test::click(&w, "btnPrint");
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls().first().rows.size(), 1);
    EXPECT_EQ(prompts.calls().first().rows.value(0).value(0), seed::kGoodsB);
    EXPECT_EQ(previews, QStringList{"labelPreview"});
    w.reject();
}
