/*
 * Drives the report engine from template text or a named template through to HTML, PDF, printer
 * and preview. A test builds a Report, hands it variables and datasets, and compares the result
 * with exact HTML, or counts and reads the pages of the PDF written. The fixture points the engine
 * at the templates of the source tree before each test and resets that afterwards, since the
 * directory is set for the whole class and not for one Report. Preview tests replace the
 * application-wide modal handler, so no window waits for an operator, and afterwards put in one
 * that fails on an unexpected window.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include "looks.h"
#include "modal.h"
#include "pdf_text.h"
#include "preview_fit.h"
#include "qt_print.h"
#include "skins.h"
#include "source_dir.h"

using namespace jxc;

namespace {

// Named templates are read from the source tree, so the tests see the templates as they stand
// there.
QString SourceTemplates() {
    return test::SourceDir() + QStringLiteral("/resources/reports");
}

// The pages of a PDF written by Qt: one "/Type /Page" object per page.
int PdfPageCount(const QString& path) {
    QFile file(path);
    // -1 cannot be mistaken for a page count, so a file that was not written fails the comparisons
    // made with it.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // The look-ahead keeps the page tree out of the count: "/Type /Page" matches, "/Type /Pages"
    // does not. Latin-1 maps each byte to one character, so the binary streams in between do no
    // harm.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// Gives each test the template directory and a temporary directory of its own for the files it
// prints.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before a test body builds a Report by name, because the name is looked up in
        // this directory.
        Report::SetTemplateDir(SourceTemplates());
        ASSERT_TRUE(dir.isValid());
    }
    // The directory is static state: left set, it would carry over into tests that run later in
    // the same process.
    void TearDown() override { Report::SetTemplateDir({}); }

    // A purchase bill as the windows hand it over: quoted variables, lines by field name.
    static Report PurchaseBill(int lineCount = 3) {
        // Every call builds a fresh Report, so a test may change its bill without affecting
        // another.
        Report r("bill");
        r.setVariable("title", "'采购进货单'");
        r.setVariable("comName", "'丰收农资有限公司'");
        r.setVariable("comTele", "'0371-5551234'");
        r.setVariable("comAddress", "'郑州市农业路8号'");
        r.setVariable("ghsName", "'金田化肥厂'");
        r.setVariable("ghsLxr", "'王海'");
        r.setVariable("ghsTele", "'13800001111'");
        r.setVariable("ghsAddress", "'新乡市'");
        r.setVariable("ckName", "'总仓库'");
        r.setVariable("jhDate", "'2024-05-15'");
        r.setVariable("billNo", "'CJ240515010001'");
        r.setVariable("uName", "'李明'");
        r.setVariable("Note", "'货到付款'");
        r.setVariable("yf", "'壹佰万零壹拾元伍角'");
        r.setVariable("sf", "'零元整'");
        ReportDataset lines;
        lines.columns = {"g_sn",       "g_name", "dw_name", "gg_name",
                         "color_name", "jh_dj",  "jh_sl",   "jh_zje"};
        lines.captions = {"商品编号", "商品名称", "单位", "规格型号",
                          "颜色",     "单价",     "数量", "金额"};
        // These two columns feed the totals: with the default three lines, 1+2+3 in jh_sl and
        // 100+200+300 in jh_zje.
        lines.sumColumns = {"jh_sl", "jh_zje"};
        for (int i = 1; i <= lineCount; ++i) {
            lines.rows << QStringList{QString("1000000%1").arg(i),
                                      QString("复合肥%1号").arg(i),
                                      "袋",
                                      "50kg",
                                      "白",
                                      "100.00",
                                      QString::number(i),
                                      QString::number(i * 100) + ".00"};
        }
        r.addDataset("lines", lines);
        return r;
    }

    // Removed with its contents when the fixture is destroyed, after each test.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ReportTest, BillShowsEveryVariableLineAndTotal) {
    const Report r = PurchaseBill();
    const QString html = r.html();
    for (const char* text :
         {"采购进货单", "丰收农资有限公司", "0371-5551234", "郑州市农业路8号", "金田化肥厂", "王海",
          "13800001111", "新乡市", "总仓库", "2024-05-15", "CJ240515010001", "李明", "货到付款",
          "壹佰万零壹拾元伍角", "零元整", "供货商："}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    }
    // Quotes of the report expressions are not printed.
    EXPECT_FALSE(html.contains("'采购进货单'"));
    // Every line, numbered, with its cells; headings from the captions.
    for (int i = 1; i <= 3; ++i) {
        // The names differ only in their number, so a line dropped or printed twice in place of
        // another shows up here.
        EXPECT_TRUE(html.contains(QString("复合肥%1号").arg(i)));
        EXPECT_TRUE(html.contains(QString(">%1</td>").arg(i)));
    }
    EXPECT_TRUE(html.contains("<th>规格型号</th>"));
    // Sums of quantity (1+2+3) and amount (100+200+300).
    EXPECT_TRUE(html.contains(">6.00</td>"));
    // Totals print with two decimals even where the cells are whole numbers, as the quantities
    // are.
    EXPECT_TRUE(html.contains(">600.00</td>"));
    // No template syntax survives, and the customer block stays out of a supplier bill.
    EXPECT_FALSE(html.contains("{{"));
    EXPECT_FALSE(html.contains("客户："));
}

TEST_F(ReportTest, BillRendersToPdf) {
    const Report r = PurchaseBill(60);  // long enough for more than one page
    const QString path = dir.filePath("bill.pdf");
    ASSERT_TRUE(r.printToPdf(path));
    const int pages = PdfPageCount(path);
    // The page break is what the 60 lines are for: the names looked up below must come from every
    // page and not only the first.
    EXPECT_GE(pages, 2);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The skip leaves the test here, after the page count has been checked, so that part runs on
    // machines without the tool too.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed: PDF text not checked";
    QProcess p;
    // "-" sends the text to standard output, where it is read below without a second file.
    p.start(pdftotext, {path, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The text layer may name a CJK glyph by its compatibility code point (a Kangxi
    // radical for 金); NFKC folds those back to the characters printed.
    const QString text =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // The bill number and the capitals are checked in the rendered HTML: Qt's PDF text
    // layer drops some runs of digits after CJK text although the page shows them.
    for (const char* s : {"采购进货单", "金田化肥厂"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // A line lost at a page break would be missing here although the page count is right.
    for (int i = 1; i <= 60; ++i) EXPECT_TRUE(text.contains(QString("复合肥%1号").arg(i))) << i;
}

TEST_F(ReportTest, NCopiesPrintNFullPageSets) {
    const Report r = PurchaseBill(60);
    // Prints to a PDF of its own and checks that the number print() returns equals the pages found
    // in the file, so the comparisons below can rest on the return value.
    auto printTo = [&](const QString& name, int copies) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        const int printed = r.print(&printer, copies);
        EXPECT_EQ(PdfPageCount(dir.filePath(name)), printed);
        return printed;
    };
    const int one = printTo("one.pdf", 1);
    // With a one-page bill, repeating only the first page would look the same as repeating the
    // whole set.
    ASSERT_GE(one, 2);
    // Three copies are three whole sets in one file: a bill of 2 pages gives 6.
    EXPECT_EQ(printTo("three.pdf", 3), 3 * one);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("none.pdf"));
    // Zero copies must not even begin the print job, as beginning it would create the output file.
    EXPECT_EQ(r.print(&printer, 0), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}

TEST_F(ReportTest, ValuesAreEscapedAndNeverExpanded) {
    Report r = Report::FromTemplateText(
        "<p>{{comName}}</p><!--band:rows--><i>{{rows.name}}</i><!--/band:rows-->");
    // The outer single quotes are the report's quoting and are dropped; the markup, the double
    // quotes and the braces inside are data and have to come out as text.
    r.setVariable("comName", "'A&B <b>\"x\"</b> {{secret}}'");
    // Set to a real value on purpose: if the braces inside comName were expanded in a second pass,
    // "leak" would appear in the output.
    r.setVariable("secret", "leak");
    // The second row's value looks like the marker of the very band that prints it, so rescanning
    // filled-in text for bands would break the result.
    r.addDataset("rows", QStringList{"name"},
                 QList<QStringList>{{"<script>"}, {"<!--band:rows-->"}});
    const QString html = r.html();
    EXPECT_EQ(html,
              "<p>A&amp;B &lt;b&gt;&quot;x&quot;&lt;/b&gt; {{secret}}</p>"
              "<i>&lt;script&gt;</i><i>&lt;!--band:rows--&gt;</i>");
}

TEST_F(ReportTest, TemplateSyntax) {
    // Each case is a small template and the exact HTML it must give from the one variable and one
    // dataset set up in the loop below.
    struct Case {
        const char* templ;
        const char* expected;
    };
    const Case cases[] = {
        {"[{{missing}}]", "[]"},
        {"[{{Title}}]", "[进货]"},  // names are case-insensitive
        {"[{{missing|默认}}][{{title|默认}}]", "[默认][进货]"},
        {"<!--if:title-->T<!--/if:title--><!--if:missing-->M<!--/if:missing-->", "T"},
        {"<!--band:d-->{{d.#}}:{{d.b}};<!--/band:d-->", "1:x;2:;3:z;"},
        {"{{d.count}}|{{d.sum:a}}|{{d.sum:nope}}", "3|-0.50|"},
        {"<!--band:d--><tr>{{d.cells}}</tr><!--/band:d-->",
         "<tr><td align=\"right\">1.5</td><td>x</td></tr>"
         "<tr><td align=\"right\">-2</td><td></td></tr>"
         "<tr><td align=\"right\"></td><td>z</td></tr>"},
        {"<tr>{{d.heads}}</tr><tr>{{d.totals}}</tr>",
         "<tr><th>甲</th><th>b</th></tr><tr><td align=\"right\">-0.50</td><td></td></tr>"},
        {"{{d.b}}", ""},  // a field outside its band prints nothing
        {"<!--band:none-->x<!--/band:none-->", ""},
    };
    for (const Case& c : cases) {
        Report r = Report::FromTemplateText(QString::fromUtf8(c.templ));
        r.setVariable("title", "'进货'");
        ReportDataset d;
        d.columns = {"a", "b"};
        // One caption for two columns: the second heading falls back to the column name, hence "甲"
        // and then "b".
        d.captions = {"甲"};
        // Empty cells are part of the data: they print as empty and add nothing to a sum, so
        // column a gives 1.5 + -2 = -0.50.
        d.rows = {{"1.5", "x"}, {"-2", ""}, {"", "z"}};
        // Written in the other case than the column "a" to show that column names match regardless
        // of case. Being summed also right-aligns the column's cells, but they keep their own
        // digits: 1.5 stays 1.5 while the total shows two decimals.
        d.sumColumns = {"A"};
        r.addDataset("d", d);
        EXPECT_EQ(r.html(), QString::fromUtf8(c.expected)) << c.templ;
    }
}

TEST_F(ReportTest, VariablesAreReplacedAndCleared) {
    Report r = Report::FromTemplateText("{{a}}");
    r.setVariable("a", "'1'");
    // "a" and "A" name one variable, so the second call replaces the first value and does not add
    // another.
    r.setVariable("A", "2");  // unquoted values print as they are
    EXPECT_EQ(r.html(), "2");
    EXPECT_EQ(r.variable("a"), "2");
    // After clearing, the placeholder prints as nothing, the same as a variable that was never
    // set.
    r.clearVariables();
    EXPECT_EQ(r.html(), "");
}

TEST_F(ReportTest, ListTakesTheGridsColumnsAndRows) {
    // Stands in for the model behind a grid: the header labels become the headings and the items
    // become the cells.
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"商品编号", "商品名称", "库存量"});
    const char* cells[2][3] = {{"10000001", "尿素", "12.5"}, {"10000002", "磷肥", "7.5"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
    Report r("list");
    r.setVariable("title", "'库存统计'");
    r.setVariable("date1", "'2024-05-01'");
    r.setVariable("date2", "'2024-05-31'");
    r.setVariable("ckName", "'总仓库'");
    // The column to sum is named by its header label here, as the model has no field names; 12.5 +
    // 7.5 gives the 20.00 looked for below.
    r.addDataset("rows", &model, {"库存量"});
    const QString html = r.html();
    for (const char* s : {"库存统计", "2024-05-01", "2024-05-31", "总仓库", "<th>商品编号</th>",
                          "<th>库存量</th>", "尿素", "磷肥", ">20.00</td>", "<td>合计</td>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(html.contains("商品类别："));  // unset header fields are left out
    EXPECT_TRUE(r.printToPdf(dir.filePath("list.pdf")));
    EXPECT_EQ(PdfPageCount(dir.filePath("list.pdf")), 1);
}

// Numbered rows carry "序号" before their first column, 1, 2, ... in their order, with the
// captions and given totals kept over their own columns, "合计" under the number.
TEST_F(ReportTest, NumberedRowsCountTheLinesInAColumnOfTheirOwn) {
    // Captions and totals may be left empty: headings then fall back to the column names and
    // totals are summed from the rows.
    struct Case {
        const char* name;
        QStringList captions, totals;
        QList<QStringList> rows;
        QString html;
    };
    // Prints headings, rows and totals in one string, so a number column that shifts any of the
    // three out of line shows at once. The added column is reached as xh.
    const QString templ =
        "{{d.heads}}|<!--band:d-->{{d.xh}}:{{d.name}};<!--/band:d-->|{{d.totals}}";
    const Case cases[] = {
        {"captions and totals",
         {"名称", "金额"},
         {"", "￥20.00"},
         {{"尿素", "12.5"}, {"磷肥", "7.5"}},
         "<th>序号</th><th>名称</th><th>金额</th>|1:尿素;2:磷肥;|<td>合计</td><td></td>"
         "<td align=\"right\">￥20.00</td>"},
        {"no captions, summed",
         {},
         {},
         {{"尿素", "12.5"}, {"磷肥", "7.5"}, {"钾肥", "1"}},
         "<th>序号</th><th>name</th><th>je</th>|1:尿素;2:磷肥;3:钾肥;|<td>合计</td><td></td>"
         "<td align=\"right\">21.00</td>"},
        {"no rows",
         {"名称", "金额"},
         {},
         {},
         "<th>序号</th><th>名称</th><th>金额</th>||<td>合计</td><td></td>"
         "<td align=\"right\">0.00</td>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportDataset d;
        d.columns = {"name", "je"};
        d.captions = c.captions;
        // A given total wins over the sum: the first case prints "￥20.00" as handed over, the
        // second adds 12.5 + 7.5 + 1 to 21.00, and the one without rows prints 0.00.
        d.totals = c.totals;
        d.rows = c.rows;
        d.sumColumns = {"je"};
        d.moneyColumns = {"je"};
        Report r = Report::FromTemplateText(templ);
        // Numbering takes the finished dataset, since captions, totals and rows all have to move
        // one column to the right together.
        r.addDataset("d", NumberedRows(d));
        EXPECT_EQ(r.html(), c.html);
    }
}

// A banded list numbered: the number column heads both heading rows, and each band stays
// over its own columns.
TEST_F(ReportTest, NumberedRowsKeepTheBandsOverTheirColumns) {
    ReportDataset d;
    d.columns = {"name", "xs", "th"};
    d.captions = {"客户名称", "销售额", "退货额"};
    d.rows = {{"甲", "1", "2"}};
    // Each band gives its caption and the number of columns it spans, 1 + 2 for the three columns.
    // The number column belongs to neither, so it gets a heading two rows high instead.
    d.bands = {{"客户", 1}, {"消费情况", 2}};
    Report r = Report::FromTemplateText("{{d.headrows}}");
    r.addDataset("d", NumberedRows(d));
    EXPECT_EQ(r.html(),
              "<tr><th rowspan=\"2\">序号</th><th colspan=\"1\">客户</th>"
              "<th colspan=\"2\">消费情况</th></tr>"
              "<tr><th>客户名称</th><th>销售额</th><th>退货额</th></tr>");
}

// The list names the warehouse under the label a window gives it ("仓库名称：" unless told),
// and one goods item's code, name, unit and model in a line of their own when given.
TEST_F(ReportTest, ListNamesItsWarehouseAndGoodsItem) {
    Report r("list");
    r.setVariable("ckName", "'二号库'");
    // In the HTML the label sits in a span of its own, so the closing tag stands between it and
    // the value.
    EXPECT_TRUE(r.html().contains("仓库名称：</span>二号库"));
    EXPECT_FALSE(r.html().contains("商品编号："));
    // Set on the same Report, so the second rendering must use the given label in place of the
    // default one.
    r.setVariable("ckLabel", "'统计仓库：'");
    for (const auto& [name, value] : {std::pair{"gSn", "'10010001'"},
                                      {"gName", "'玉米种'"},
                                      {"dwName", "'袋'"},
                                      {"ggName", "'五十公斤'"}})
        r.setVariable(name, value);
    // Converting to plain text drops the tags between label and value, so each pair can be looked
    // up as one string.
    QTextDocument doc;
    doc.setHtml(r.html());
    const QString text = doc.toPlainText();
    for (const char* s : {"统计仓库：二号库", "商品编号：10010001", "商品名称：玉米种", "单位：袋",
                          "规格型号：五十公斤"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("仓库名称："));
}

// A heading is recorded only by a query that ran: one that returned false or threw leaves
// the heading (and, for a list, the query) it had.
TEST_F(ReportTest, AHeadingIsRecordedOnlyWhenItsQueryRan) {
    // The braces fill the printed texts by name; from and partnerCode are separate fields, and the
    // test follows both kinds.
    ReportHeading kept{{QStringLiteral("aName"), QStringLiteral("张三")}};
    kept.from = QStringLiteral("2024-05-01");
    ReportHeading taken{{QStringLiteral("aName"), QStringLiteral("李四")}};
    taken.from = QStringLiteral("2024-06-01");
    taken.partnerCode = QStringLiteral("400001");

    ReportHeading h = kept;
    // record() runs the query it is given and takes over the new heading only on success; false
    // must leave both the date and the texts as they were.
    EXPECT_FALSE(h.record(taken, [] { return false; }));
    EXPECT_EQ(h.from, "2024-05-01");
    EXPECT_EQ(h.text(QStringLiteral("aName")), "张三");
    EXPECT_THROW(h.record(taken, []() -> bool { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    // The query may also return nothing. It then counts as having run unless it throws, which the
    // empty lambda below shows from the other side.
    EXPECT_THROW(h.record(taken, [] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_EQ(h.from, "2024-05-01");
    EXPECT_TRUE(h.partnerCode.isEmpty());
    EXPECT_TRUE(h.record(taken, [] {}));
    // With a start date and no end date, the period keeps its "至" and stops there.
    EXPECT_EQ(h.period(), "2024-06-01至");
    EXPECT_EQ(h.partnerCode, "400001");
    EXPECT_EQ(h.text(QStringLiteral("aName")), "李四");

    QueriedList<QString> list;
    EXPECT_FALSE(list.ran());
    // A list keeps the query together with its heading, so the failed "六月" attempts below must
    // change neither and must not undo ran().
    EXPECT_TRUE(list.record(QStringLiteral("五月"), kept, [] { return true; }));
    EXPECT_FALSE(list.record(QStringLiteral("六月"), taken, [] { return false; }));
    EXPECT_THROW(list.record(QStringLiteral("六月"), taken, [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_TRUE(list.ran());
    EXPECT_EQ(list.query(), "五月");
    EXPECT_EQ(list.heading().from, "2024-05-01");
    // Printed, a heading sets its texts, never its facts.
    Report r("list");
    list.heading().applyTo(&r);
    EXPECT_EQ(r.variable(QStringLiteral("aName")), "张三");
    // The start date is a fact about the query, so it must not turn up as a variable named "from".
    EXPECT_TRUE(r.variable(QStringLiteral("from")).isEmpty());
}

TEST_F(ReportTest, UnknownTemplateThrows) {
    // The failure comes from the constructor, so a missing template is noticed before any data is
    // filled in.
    EXPECT_THROW(Report("no_such_report"), std::runtime_error);
}

TEST_F(ReportTest, PreviewGoesThroughShowModalAndPaintsThePages) {
    Report r = PurchaseBill();
    // Stays -1 when the handler is not called or finds no preview widget, so the check for one
    // page fails in both cases.
    int pages = -1;
    QString title;
    // Called with the dialog in place of running it; the value returned is the dialog's result.
    SetModalHandler([&](QDialog* d) {
        title = d->windowTitle();
        auto* widget = d->findChild<QPrintPreviewWidget*>();
        if (widget) {
            // The pages are painted on this call; counting them without it could read the widget
            // before it has any.
            widget->updatePreview();
            pages = widget->pageCount();
        }
        return int(QDialog::Rejected);
    });
    r.preview();
    // The handler above refers to local variables of this test, so it has to be replaced before
    // they go out of scope.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    // The window takes its title from the bill's title variable, without the quotes.
    EXPECT_EQ(title, "采购进货单");
    EXPECT_EQ(pages, 1);
}

namespace {

using test::PdfPages;

// Sample data for any template: every variable and every column it names gets a value,
// each band dataset enough rows for two pages.
void FillFromTemplate(Report& r, const QString& text, int rows) {
    // Group 1 is the name before the dot and group 2 what follows it: "{{title}}" gives a
    // variable, "{{lines.sum:jh_sl}}" gives the dataset lines and the part sum:jh_sl.
    static const QRegularExpression field(
        QStringLiteral("\\{\\{\\s*([A-Za-z_][\\w]*)(?:\\.([\\w#:]+))?"));
    QHash<QString, QStringList> columns;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        const QString part = m.captured(2);
        if (part.isEmpty()) {
            r.setVariable(name, QStringLiteral("'样例'"));
        } else {
            // A sum names a real column behind its prefix, so "sum:jh_sl" adds jh_sl. The words
            // excluded below are the engine's own and would otherwise become columns.
            QString col = part.startsWith(QLatin1String("sum:")) ? part.mid(4) : part;
            if (col != QLatin1String("#") && col != QLatin1String("cells") &&
                col != QLatin1String("heads") && col != QLatin1String("totals") &&
                col != QLatin1String("count") && !columns[name].contains(col))
                columns[name] << col;
        }
    }
    static const QRegularExpression band(QStringLiteral("<!--band:(\\w+)-->"));
    for (auto it = band.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        // A dataset used only through words such as cells or heads has collected no column so far;
        // two made-up ones let its band print rows.
        if (!columns.contains(name))
            columns[name] = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        ReportDataset ds;
        ds.columns = it.value();
        for (int i = 0; i < rows; ++i) {
            QStringList row;
            // Each cell gets a number of its own, so any column can be summed: row 2, column 1
            // holds 21.5.
            for (int c = 0; c < ds.columns.size(); ++c) row << QString::number(i * 10 + c + 0.5);
            ds.rows << row;
        }
        ds.sumColumns = ds.columns;
        r.addDataset(it.key(), ds);
    }
}

}  // namespace

// Every shipped template prints with its page numbers filled in, one footer per page, and
// no placeholder left anywhere.
TEST_F(ReportTest, EveryTemplatePrintsPageNumbersOnceAndNoPlaceholder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList files = QDir(SourceTemplates()).entryList({QStringLiteral("*.html")});
    // Without a lower bound, a wrong directory would give an empty list and the loop would pass
    // without checking a template.
    ASSERT_GE(files.size(), 8);
    static const QRegularExpression placeholder(QStringLiteral("\\[[A-Za-z#]+\\]|\\{\\{|\\}\\}"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // The constructor takes the template's name without its extension, while the file itself
        // is opened to learn which fields need data.
        const QString name = QFileInfo(file).completeBaseName();
        QFile f(QDir(SourceTemplates()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Report r(name);
        FillFromTemplate(r, QString::fromUtf8(f.readAll()), 60);
        EXPECT_FALSE(r.html().contains(placeholder));
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(r.printToPdf(pdf));
        const QStringList pages = PdfPages(pdf);
        // Two independent ways of counting must agree, so that the loop below visits every page of
        // the file.
        ASSERT_EQ(pages.size(), PdfPageCount(pdf));
        for (int p = 0; p < pages.size(); ++p) {
            const QString text = pages[p];
            EXPECT_FALSE(text.contains(placeholder)) << "page " << p + 1;
            // pdftotext may give 页 as the look-alike radical U+2EDA.
            static const QRegularExpression footer(QStringLiteral("第\\s*(\\d+)\\s*[页\u2EDA]"));
            // All footers on the page are collected and compared as a list, so a missing one, a
            // second one and a wrong number each fail: page 2 must give exactly "2".
            QStringList numbers;
            for (auto it = footer.globalMatch(text); it.hasNext();)
                numbers << it.next().captured(1);
            EXPECT_EQ(numbers, QStringList{QString::number(p + 1)}) << "page " << p + 1;
            EXPECT_TRUE(text.contains(QStringLiteral("共")));
        }
    }
}

TEST_F(ReportTest, PageFooterComesFromTheTemplate) {
    // Each template is split in two: what html() returns as the body, and what pageFooter() gives
    // for a page number and a page total. The first case has no footer of its own and gets the
    // default one.
    struct Case {
        const char* templ;
        const char* body;
        const char* footer;  // of page 2 of 3
    };
    const Case cases[] = {
        {"<p>x</p>", "<p>x</p>", "第 2 页 / 共 3 页"},
        {"<p>x</p><!--footer--><p>{{who}}：[PAGE#]/[TOTALPAGES#]</p><!--/footer-->", "<p>x</p>",
         "甲：2/3"},
        {"<p>x</p><!--footer-->第{{page}}页 共{{ pages }}页<!--/footer-->", "<p>x</p>",
         "第2页 共3页"},
        // A page number written into the body moves to the foot of every page.
        {"<p>x</p><p align=\"center\">第 [PAGE#] 页  共  [TOTALPAGES#]  页</p>", "<p>x</p>",
         "第 2 页 共 3 页"},
        {"<p>x</p>\n页 [page#]\n", "<p>x</p>\n\n", "页 2"},
    };
    for (const Case& c : cases) {
        Report r = Report::FromTemplateText(QString::fromUtf8(c.templ));
        // Used by the footer that names {{who}}, which shows that variables are filled in there as
        // well as in the body.
        r.setVariable("who", "'甲'");
        EXPECT_EQ(r.html(), QString::fromUtf8(c.body)) << c.templ;
        EXPECT_EQ(r.pageFooter(2, 3), QString::fromUtf8(c.footer)) << c.templ;
    }
}

TEST_F(ReportTest, MoneyColumnsAndVariablesPrintTwoDecimals) {
    Report r = Report::FromTemplateText(
        "<!--band:d-->{{d.price}}|{{d.qty}};<!--/band:d-->{{total}}<table>"
        "<!--band:d--><tr>{{d.cells}}</tr><!--/band:d--></table>");
    ReportDataset d;
    d.columns = {"price", "qty"};
    // 2.675 must print as 2.68 although the nearest double lies just below it, so rounding that
    // double directly would give 2.67. The empty price stays empty and does not become 0.00.
    d.rows = {{"120.5", "1.5"}, {"2.675", "3"}, {"", "x"}};
    // Matches "price" regardless of case. Only this column is formatted and right-aligned; qty
    // keeps 1.5 as given.
    d.moneyColumns = {"PRICE"};
    r.addDataset("d", d);
    // Takes a number, not quoted text, and formats it as it does the money cells: 6427.5 prints as
    // 6427.50.
    r.setMoneyVariable("total", 6427.5);
    EXPECT_EQ(r.html(),
              "120.50|1.5;2.68|3;|x;6427.50<table>"
              "<tr><td align=\"right\">120.50</td><td>1.5</td></tr>"
              "<tr><td align=\"right\">2.68</td><td>3</td></tr>"
              "<tr><td align=\"right\"></td><td>x</td></tr></table>");
}

// The preview opens wide enough for its whole toolbar, page setup and print included,
// with a skin's padded buttons too, its zoom box shows its figure unclipped, and it is tall
// enough to read a page within the screen.
TEST_F(ReportTest, PreviewShowsItsWholeToolbar) {
    // The style sheet belongs to the whole application, so it is put back at the end for the tests
    // that follow.
    const QString savedSheet = qApp->styleSheet();
    const QString blue = Skins::styleSheet(QStringLiteral("Blue"), test::Looks::shippedDir());
    ASSERT_FALSE(blue.isEmpty());
    for (const QString& sheet : {QString(), blue}) {
        qApp->setStyleSheet(sheet);
        Report r = PurchaseBill();
        int checked = 0;
        SetModalHandler([&](QDialog* d) {
            // The dialog has to be shown and its events handled first, because sizes and positions
            // are settled only by the layout.
            d->show();
            QApplication::processEvents();
            const test::PreviewFit fit = test::CheckPreviewFit(d);
            EXPECT_EQ(fit.faults, QStringList{});
            // Counts the toolbar actions found in view, so the check after the preview can tell a
            // real pass from a handler that did not run.
            checked += fit.actionsInView;
            d->hide();
            return int(QDialog::Rejected);
        });
        r.preview();
        SetModalHandler([](QDialog* d) {
            ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        // An empty toolbar would have no faults either; asking for 15 actions rules that out for
        // each style sheet.
        EXPECT_GE(checked, 15);
    }
    qApp->setStyleSheet(savedSheet);
}
