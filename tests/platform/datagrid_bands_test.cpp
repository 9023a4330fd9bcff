// The band row of a banded grid: each band over exactly its columns as they are resized,
// moved, hidden and scrolled, bound by field names through new columns; and the list print
// heading its columns with the same bands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "band_layout.h"
#include "datagrid.h"
#include "pdf_text.h"
#include "report.h"

using namespace jxc;

namespace {

// A grid of six columns of 100 pixels in three bands, 400 pixels wide: it scrolls.
class DataGridBandsTest : public ::testing::Test {
public:  // the cases' steps work on the fixture
    void SetUp() override {
        model_.setHorizontalHeaderLabels({"name", "x1", "x2", "x3", "y1", "y2"});
        for (int r = 0; r < 3; ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < 6; ++c) row << new QStandardItem(QString::number(r * 10 + c));
            model_.appendRow(row);
        }
        grid_.setModel(&model_);
        grid_.setColumns(columns({"name", "x1", "x2", "x3", "y1", "y2"}));
        grid_.setBands({{"客户", {"name"}}, {"消费", {"x1", "x2", "x3"}}, {"账务", {"y1", "y2"}}});
        grid_.resize(400, 300);
        grid_.show();
        QApplication::processEvents();
    }
    static QList<GridColumn> columns(const QStringList& fields) {
        QList<GridColumn> out;
        const QHash<QString, QString> captions{{"name", "名称"}, {"x1", "销额"}, {"x2", "退额"},
                                               {"x3", "合计"},   {"y1", "应收"}, {"y2", "实收"}};
        for (const QString& f : fields)
            out << GridColumn{f, -1, captions.value(f), 100, ColumnKind::Text()};
        return out;
    }
    QHeaderView* header() { return grid_.view()->horizontalHeader(); }

    QStandardItemModel model_;
    DataGrid grid_;
};

TEST_F(DataGridBandsTest, EachBandLiesExactlyOverItsColumns) {
    // The band row stands right above the column captions.
    EXPECT_TRUE(grid_.bandBar()->isVisible());
    EXPECT_LE(grid_.bandBar()->geometry().bottom(), grid_.view()->geometry().top());

    struct Case {
        const char* name;
        std::function<void(DataGridBandsTest&)> step;  // applied on top of the cases before
        QStringList shown;                             // band: columns under it
        QStringList printed;                           // the print's bands: caption/columns
    };
    const Case cases[] = {
        {"as laid out",
         [](DataGridBandsTest&) {},
         {"客户: 名称", "消费: 销额|退额|合计", "账务: 应收|实收"},
         {"客户/1", "消费/3", "账务/2"}},
        {"a column widened by hand",
         [](DataGridBandsTest& t) { t.header()->resizeSection(2, 180); },
         {"客户: 名称", "消费: 销额|退额|合计", "账务: 应收|实收"},
         {"客户/1", "消费/3", "账务/2"}},
        {"scrolled to the right",
         [](DataGridBandsTest& t) { t.grid_.view()->horizontalScrollBar()->setValue(150); },
         {"客户: 名称", "消费: 销额|退额|合计", "账务: 应收|实收"},
         {"客户/1", "消费/3", "账务/2"}},
        {"a column hidden",
         [](DataGridBandsTest& t) { t.grid_.view()->setColumnHidden(1, true); },
         {"客户: 名称", "消费: 退额|合计", "账务: 应收|实收"},
         {"客户/1", "消费/2", "账务/2"}},
        // A band whose columns were moved apart stands over each group of them.
        {"a column moved into another band",
         [](DataGridBandsTest& t) { t.header()->moveSection(t.header()->visualIndex(4), 1); },
         {"客户: 名称", "账务: 应收", "消费: 退额|合计", "账务: 实收"},
         {"客户/1", "账务/1", "消费/2", "账务/1"}},
        {"a band's columns all hidden",
         [](DataGridBandsTest& t) {
             t.grid_.view()->setColumnHidden(4, true);
             t.grid_.view()->setColumnHidden(5, true);
         },
         {"客户: 名称", "消费: 退额|合计"},
         {"客户/1", "消费/2"}},
        // A window laying its columns out anew keeps its bands: they follow the fields.
        {"new columns over a reset model",
         [](DataGridBandsTest& t) {
             for (int c = 0; c < 6; ++c) {
                 t.grid_.view()->setColumnHidden(c, false);
                 t.header()->moveSection(t.header()->visualIndex(c), c);
             }
             t.grid_.setColumns(columns({"y2", "name", "x3", "x1", "y1", "x2"}));
             t.model_.setRowCount(1);
         },
         {"账务: 实收", "客户: 名称", "消费: 合计|销额", "账务: 应收", "消费: 退额"},
         {"账务/1", "客户/1", "消费/2", "账务/1", "消费/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step(*this);
        QApplication::processEvents();
        EXPECT_EQ(test::BandsOverColumns(&grid_), c.shown);
        QStringList printed;
        for (const ReportBand& b : grid_.printDataset().bands)
            printed << b.caption + QStringLiteral("/%1").arg(b.columns);
        EXPECT_EQ(printed, c.printed);
    }
}

// The list print heads its columns with the bands: the band captions on a line above the
// column captions, a column of no band (or of a band without caption) heading both lines.
TEST_F(DataGridBandsTest, ListPrintCarriesTheBandsAboveTheColumnCaptions) {
    grid_.setBands({{QString(), {"name"}}, {"消费情况", {"x1", "x2", "x3"}}, {"账务情况", {"y1"}}});
    const ReportDataset data = grid_.printDataset();
    Report report("list");
    report.setVariable("title", "'财务表'");
    report.addDataset("rows", data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bands.pdf");
    ASSERT_TRUE(report.printToPdf(pdf));
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList lines = test::PdfPages(pdf).join('\n').split('\n');
    auto lineOf = [&lines](const QString& text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text)) return i;
        return -1;
    };
    const int bands = lineOf("消费情况");
    ASSERT_GE(bands, 0);
    EXPECT_EQ(lines[bands].simplified(), "名称 消费情况 账务情况 实收");
    EXPECT_EQ(lines.value(bands + 1).simplified(), "销额 退额 合计 应收")
        << lines.join('\n').toStdString();

    // Without bands the heading is the one line of captions.
    grid_.setBands({});
    EXPECT_FALSE(grid_.bandBar()->isVisible());
    Report plain("list");
    plain.addDataset("rows", grid_.printDataset());
    EXPECT_FALSE(plain.html().contains("colspan")) << plain.html().toStdString();
    EXPECT_TRUE(plain.html().contains("<th>名称</th><th>销额</th>")) << plain.html().toStdString();
}

}  // namespace
