/*
 * Checks a data grid from its pure parts up to whole lists: number formats, the filter language,
 * then a grid bound to a SQLite query, with footers, sorting, printing, export and reading on
 * demand. DataGridTest gives each of its tests a fresh in-memory database of five bills, and
 * billGrid() binds a grid to the model holding their query. OnDemandGridTest builds on it with a
 * table of 3000 lines and a second model, filled by open() once the grid is bound. Expected sums
 * are worked out by hand for the bills and by SQL in whole units for the large tables. Two kinds
 * of row number run through the tests: positions in the view, and rows of the query's model, which
 * the grid itself uses.
 */
#include "datagrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "grid_totals_logic.h"
#include "modal.h"
#include "pdf_text.h"
#include "qt_print.h"
#include "xlsreader.h"

using namespace jxc;

namespace {

// ---------------------------------------------------------------------------
// Display formats

struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

// A format holds up to three sections split by semicolons: for positive numbers, for negative ones
// and for zero. A negative section spells out its own sign, so "￥-,0.00" puts the minus after the
// currency sign and "-￥,0.00" before it. With one section the minus is added in front, as in
// -3.46, and with two a zero takes the first section and shows ￥0.00.
TEST(DataGridFormat, DisplayFormatsOfMoneyAndQuantities) {
    const FormatCase cases[] = {
        {1234.5, "￥,0.00;￥-,0.00", "￥1,234.50"},
        {-1234.5, "￥,0.00;￥-,0.00", "￥-1,234.50"},
        {-1234.5, "￥,0.00;-￥,0.00", "-￥1,234.50"},
        {0, "￥,0.00;-￥,0.00", "￥0.00"},
        {1234567.891, ",0.00", "1,234,567.89"},
        {999, ",0.00", "999.00"},
        {-0.001, "0.00", "0.00"},  // rounds to zero: no minus sign
        {-3.456, "0.00", "-3.46"},
        {12.5, "0.##", "12.5"},
        {12, "0.##", "12"},
        {7.25, "0", "7"},
        {5, "0.00;(0.00);'零'", "5.00"},
        {0, "0.00;(0.00);'零'", "零"},
        {-5, "0.00;(0.00);'零'", "(5.00)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value << " " << c.format;
}

// A kind turns the raw field value into the text of a cell. Amounts are rounded to their decimals
// first, so -0.004 at two decimals becomes 0.00 without a sign. A null gives an empty text rather
// than 0.00, which keeps a missing amount apart from a zero one, and text that is no number passes
// through as it is. Text columns keep leading zeros, which a trip through a number would lose.
TEST(DataGridFormat, ColumnKindsShowFixedDecimals) {
    EXPECT_EQ(ColumnKind::Money(2).display(3), "3.00");
    EXPECT_EQ(ColumnKind::Money(2).display(-0.004), "0.00");
    EXPECT_EQ(ColumnKind::Quantity(3).display(1.5), "1.500");
    EXPECT_EQ(ColumnKind::Money(2, "￥,0.00;￥-,0.00").display(-2500), "￥-2,500.00");
    EXPECT_EQ(ColumnKind::Integer().display(7.0), "7");
    EXPECT_EQ(ColumnKind::Text().display("00000001"), "00000001");
    EXPECT_EQ(ColumnKind::Money(2).display(QVariant()), "");
    EXPECT_EQ(ColumnKind::Money(2).display("abc"), "abc");
}

// ---------------------------------------------------------------------------
// Filter language

struct FilterCase {
    const char* filter;
    bool expected;
};

TEST(DataGridFilter, ConditionsOnARow) {
    const QHash<QString, QVariant> row{
        {"g_sn", "10010001"}, {"g_name", "复合肥50KG"}, {"g_jm", "FHF"},    {"g_jj", 125.5},
        {"qkje", 0.0},        {"note", QVariant()},     {"name", "O'Brien"}};
    // The filter knows nothing of records: it asks this function for each field's value. Lowering
    // the name here is what lets the case written with G_NAME find g_name. A field that is not in
    // the row comes back as an invalid QVariant, which the filter treats like the null note: as
    // empty text, so it matches '%%' but does not equal 'a'.
    const auto value = [&](const QString& f) { return row.value(f.toLower()); };
    // In LIKE, "%" stands for a run of characters of any length, even none, and "_" for exactly
    // one: 'f_f' fits FHF, while 'f_' does not, since FHF has three characters. NOT in front of a
    // condition turns round the whole comparison: 125.5 > 100 holds, so "not g_jj > 100" is false.
    const FilterCase cases[] = {
        {"", true},
        {"g_sn LIKE '%1001%'", true},
        {"g_sn like '1001%'", true},
        {"g_sn LIKE '0001%'", false},
        {"g_sn LIKE '%0001'", true},
        {"g_jm LIKE '%fh%'", true},  // case ignored
        {"g_jm LIKE 'f_f'", true},
        {"g_jm LIKE 'f_'", false},
        {"g_jm LIKE 'fhf'", true},
        {"g_jm NOT LIKE '%x%'", true},
        {"g_name LIKE '%复合肥%'", true},
        {"G_NAME like '%尿素%' or g_jm like '%fh%'", true},
        {"g_name like '%尿素%' and g_jm like '%fh%'", false},
        {"g_jj > 100", true},
        {"g_jj >= 125.5 AND g_jj <= 125.5", true},
        {"g_jj < 99.99", false},
        {"g_jj <> 125.5", false},
        {"g_jj != 1", true},
        {"qkje > 0", false},
        {"qkje = 0", true},
        {"g_sn = '10010001'", true},
        {"g_jm = 'fhf'", true},
        {"note LIKE '%%'", true},  // a null counts as empty text
        {"note = ''", true},
        {"name = 'O''Brien'", true},
        {"not g_jj > 100", false},
        {"NOT (g_jj > 200 OR g_jm = 'x')", true},
        {"g_jm = 'x' OR g_jm = 'fhf' AND g_jj > 200", false},  // AND binds first
        {"(g_jm = 'x' OR g_jm = 'fhf') AND g_jj > 100", true},
        {"missing LIKE '%%'", true},
        {"missing = 'a'", false},
    };
    for (const auto& c : cases) {
        GridFilter f;
        QString error;
        ASSERT_TRUE(GridFilter::parse(QString::fromUtf8(c.filter), &f, &error))
            << c.filter << ": " << error.toStdString();
        EXPECT_EQ(f.accepts(value), c.expected) << c.filter;
        // The text read back is the same filter.
        GridFilter again;
        // Writing the filter out and parsing it again must give the same text and the same verdict
        // on the row. The verdict matters beside the text: a text() that dropped the brackets
        // around an OR could still be stable from here on, yet mean another filter.
        ASSERT_TRUE(GridFilter::parse(f.text(), &again)) << f.text().toStdString();
        EXPECT_EQ(again.text(), f.text());
        EXPECT_EQ(again.accepts(value), c.expected) << f.text().toStdString();
    }
}

TEST(DataGridFilter, SyntaxErrorsAreReported) {
    const char* bad[] = {"g_sn LIKE",    "g_sn = 'abc", "(g_sn = 1",    "g_sn ~ 1",
                         "LIKE 'x'",     "g_sn LIKE 5", "g_sn = 1 and", "g_sn = 1 g_jm = 2",
                         "g_sn NOT = 1", "g_sn = 1)",   "g_sn == 1"};
    for (const char* text : bad) {
        // The target starts out holding a real filter, so the isEmpty() check below shows that a
        // failed parse empties it. On an empty start that check would pass even if parse left its
        // target alone. DataGrid::setFilterText differs: after a wrong text the grid keeps the
        // filter it had.
        GridFilter f = GridFilter::anyContains({"x"}, "y");
        QString error;
        EXPECT_FALSE(GridFilter::parse(QString::fromUtf8(text), &f, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        EXPECT_TRUE(f.isEmpty()) << text;
    }
}

// anyContains looks for one text in several fields and joins the conditions with OR; allContain
// takes pairs of field and text and joins them with AND. Both put the text between "%" signs. The
// written form has its keywords in capitals and keeps the brackets that the order of evaluation
// needs, as around the OR inside the AND below.
TEST(DataGridFilter, BuildersReadAsText) {
    EXPECT_EQ(GridFilter::anyContains({"g_jm", "g_name", "g_sn"}, "fh").text(),
              "g_jm LIKE '%fh%' OR g_name LIKE '%fh%' OR g_sn LIKE '%fh%'");
    EXPECT_EQ(GridFilter::allContain({{"kh_name", "李"}, {"kh_tel", "139"}}).text(),
              "kh_name LIKE '%李%' AND kh_tel LIKE '%139%'");
    GridFilter f;
    ASSERT_TRUE(GridFilter::parse("a = 1 and (b like 'x%' or c like 'y%')", &f));
    EXPECT_EQ(f.text(), "a = 1 AND (b LIKE 'x%' OR c LIKE 'y%')");
    EXPECT_EQ(f.fields(), (QStringList{"a", "b", "c"}));
    // An empty text in a contains-search matches everything.
    EXPECT_TRUE(GridFilter::anyContains({"a"}, "").accepts([](const QString&) { return "z"; }));
}

// ---------------------------------------------------------------------------
// The grid bound to a query

class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt keeps connections in a table shared by the process, under their names. The fixture's
        // address makes a name that no other living fixture has, and TearDown removes the
        // connection under the same name.
        name_ = QStringLiteral("datagrid_test_%1").arg(quintptr(this));
        db_ = QSqlDatabase::addDatabase("QSQLITE", name_);
        db_.setDatabaseName(":memory:");
        ASSERT_TRUE(db_.open());
        exec(
            "create table bills (id integer primary key, j_sn text collate nocase, "
            "ghs_name text collate nocase, ghs_jm text collate nocase, j_yfje real, "
            "j_sfje real, j_th integer not null default 0, gtype text)");
        struct Bill {
            const char* sn;
            const char* supplier;
            const char* jm;
            QVariant payable;
            double paid;
            int returned;
        };
        // The order here is the order of the ids, so the position in this list is the model row
        // the tests speak of, 0 to 4. Row 1 is the returned bill, row 3 has no payable amount and
        // row 4 has negative amounts. Payable adds up to 1330.29 and paid to 740.20. A changed or
        // added bill shifts the sums, the sort orders and the row numbers expected in most of the
        // tests below.
        const Bill bills[] = {
            {"CJ20240301001", "丰收农资", "FSNZ", 1000.10, 500.00, 0},
            {"CJ20240302001", "绿源种业", "LYZY", 250.25, 250.25, 1},
            {"CJ20240302002", "丰收农资", "FSNZ", 99.99, 0, 0},
            {"CJ20240303001", "金田化肥", "JTHF", QVariant(), 10.00, 0},
            {"CJ20240304001", "绿源种业", "LYZY", -20.05, -20.05, 0},
        };
        for (const auto& b : bills)
            exec(
                "insert into bills (j_sn, ghs_name, ghs_jm, j_yfje, j_sfje, j_th, gtype) "
                "values (?, ?, ?, ?, ?, ?, '采购进货')",
                {QString::fromUtf8(b.sn), QString::fromUtf8(b.supplier), QString::fromUtf8(b.jm),
                 b.payable, b.paid, b.returned});
        query_ = std::make_unique<QSqlQueryModel>();
        setQuery("select * from bills order by id");
    }
    void TearDown() override {
        // The order follows who uses whom: the grid is bound to the model, the model holds the
        // query, and the query runs on the connection. The fixture's own handle must be dropped
        // too, because Qt wants no handle or query left on a connection when removeDatabase is
        // called, and warns that it is still in use otherwise.
        grid_.reset();
        query_.reset();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    // Binds the parameters to the question marks in order; an invalid QVariant, such as the
    // missing payable amount, is stored as null. The helper returns void because the ASSERT macros
    // return from the function they stand in without a value. A failure therefore ends the helper
    // and is recorded, but does not by itself end the calling test.
    void exec(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& p : params) q.addBindValue(p);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Runs the statement first and then hands it over to the model, which resets itself. That
    // reset is how a grid already bound to the model learns of the new rows, so tests call this to
    // stand for a list being read again. Rows inserted with exec() do not show until it has been
    // called.
    void setQuery(const QString& sql) {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        query_->setQuery(std::move(q));
    }
    // The bill grid as a query window sets it up.
    DataGrid& billGrid() {
        // Each call destroys the grid of the call before, so a reference returned earlier must not
        // be used again. The model is left alone and can be bound anew.
        grid_ = std::make_unique<DataGrid>();
        grid_->setModel(query_.get());
        const QString money = QStringLiteral("￥,0.00;￥-,0.00");
        // The order fixes the column numbers used by the tests: 0 for the bill number, 1 for the
        // supplier, 2 for payable, 3 for paid and 4 for the type. The columns name their fields
        // and leave the field number at -1. The fields left out, such as ghs_jm and j_th, can
        // still be filtered on and read by name.
        grid_->setColumns({
            {"j_sn", -1, "单据号", 120, ColumnKind::Text()},
            {"ghs_name", -1, "供货商名称", 150, ColumnKind::Text()},
            {"j_yfje", -1, "应付金额", 90, ColumnKind::Money(2, money)},
            {"j_sfje", -1, "实付金额", 90, ColumnKind::Money(2)},
            {"gtype", -1, "单据类型", 80, ColumnKind::Text()},
        });
        grid_->setFooter("j_sn", FooterItem::Caption("单据合计："));
        grid_->setFooter("ghs_name", FooterItem::Count());
        grid_->setFooter("j_yfje", FooterItem::Sum());
        grid_->setFooter("j_sfje", FooterItem::Sum());
        return *grid_;
    }
    // Takes a position in the view, after filter and sort, and gives the text as displayed.
    // DataGrid::value, currentRow and visibleRows speak of rows of the query's model instead. With
    // the rows sorted 3, 4, 2, 1, 0, shown(1, 2) is the payable amount of bill 4.
    QString shown(int row, int column) const {
        const QAbstractItemModel* m = grid_->view()->model();
        return m->data(m->index(row, column)).toString();
    }

    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<QSqlQueryModel> query_;
    // Used by the test that binds another model. It lives in the fixture and not in the lambda
    // that fills it, because the grid stays bound to it after the lambda has returned.
    std::unique_ptr<QSqlQueryModel> other_;
    std::unique_ptr<DataGrid> grid_;
};

TEST_F(DataGridTest, ColumnsCaptionsWidthsAndFixedDecimals) {
    DataGrid& g = billGrid();
    QTableView* v = g.view();
    ASSERT_EQ(v->model()->columnCount(), 5);
    EXPECT_EQ(v->model()->headerData(0, Qt::Horizontal).toString(), "单据号");
    EXPECT_EQ(v->model()->headerData(4, Qt::Horizontal).toString(), "单据类型");
    EXPECT_EQ(v->columnWidth(1), 150);
    EXPECT_EQ(v->columnWidth(2), 90);
    EXPECT_EQ(shown(0, 0), "CJ20240301001");
    EXPECT_EQ(shown(0, 2), "￥1,000.10");
    EXPECT_EQ(shown(0, 3), "500.00");
    EXPECT_EQ(shown(3, 2), "");  // null amount shows empty
    EXPECT_EQ(shown(4, 2), "￥-20.05");
    EXPECT_EQ(shown(4, 3), "-20.05");
    const int right = v->model()->data(v->model()->index(0, 2), Qt::TextAlignmentRole).toInt();
    // The role holds horizontal and vertical flags together, so the right-hand flag is tested as a
    // bit instead of comparing the whole value.
    EXPECT_TRUE(right & Qt::AlignRight);
    // Widths survive a reload of the query.
    setQuery("select * from bills where id > 1 order by id");
    EXPECT_EQ(v->columnWidth(1), 150);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(shown(0, 0), "CJ20240302001");
}

TEST_F(DataGridTest, FooterSumsAndCountsFollowTheFilter) {
    DataGrid& g = billGrid();
    EXPECT_EQ(g.footerText(0), "单据合计：");
    EXPECT_EQ(g.footerText(1), "5");
    EXPECT_EQ(g.footerValue(1).toInt(), 5);
    // 1000.10 + 250.25 + 99.99 - 20.05, the null left out
    EXPECT_EQ(g.footerText(2), "￥1,330.29");
    EXPECT_EQ(g.footerText(3), "740.20");
    EXPECT_TRUE(g.footerText(4).isEmpty());
    // The grid has not been shown in this test, so isVisible() would be false for every child.
    // isVisibleTo asks whether the footer would appear if the grid did.
    EXPECT_TRUE(g.findChild<QWidget*>("gridFooter")->isVisibleTo(&g));

    // Lets through the bills of two suppliers, rows 0, 2 and 1, 4. The one left out is row 3,
    // whose payable amount is null: the count falls from 5 to 4 while the payable sum stays at
    // 1,330.29.
    ASSERT_TRUE(g.setFilterText("ghs_name LIKE '%丰收%' OR ghs_jm LIKE '%ly%'"));
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.footerText(1), "4");
    EXPECT_EQ(g.footerText(2), "￥1,330.29");

    // The text matches the short code LYZY whatever its case, which leaves rows 1 and 4. Both
    // footers then come to 250.25 - 20.05 = 230.20.
    g.setFilter(GridFilter::anyContains({"ghs_name", "ghs_jm", "j_sn"}, "lyzy"));
    EXPECT_EQ(g.filterText(),
              "ghs_name LIKE '%lyzy%' OR ghs_jm LIKE '%lyzy%' OR j_sn LIKE '%lyzy%'");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.footerText(1), "2");
    EXPECT_EQ(g.footerText(2), "￥230.20");
    EXPECT_EQ(g.footerText(3), "230.20");
    EXPECT_EQ(shown(0, 0), "CJ20240302001");
    EXPECT_EQ(shown(1, 0), "CJ20240304001");

    ASSERT_TRUE(g.setFilterText("j_yfje < 0"));
    EXPECT_EQ(g.footerText(2), "￥-20.05");
    EXPECT_EQ(g.footerValue(2).toDouble(), -20.05);

    // A wrong text leaves the filter in force.
    QString error;
    EXPECT_FALSE(g.setFilterText("j_yfje <", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(g.filterText(), "j_yfje < 0");

    ASSERT_TRUE(g.setFilterText("ghs_name = '无此供货商'"));
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.footerText(1), "0");
    // A sum over no rows is a zero in the column's own format, not an empty text.
    EXPECT_EQ(g.footerText(2), "￥0.00");

    g.clearFilter();
    EXPECT_TRUE(g.filterText().isEmpty());
    EXPECT_EQ(g.footerText(1), "5");
    EXPECT_EQ(g.visibleRows(), (QList<int>{0, 1, 2, 3, 4}));

    // The filter stays over a reload of the query, and the footer follows the new rows.
    ASSERT_TRUE(g.setFilterText("ghs_jm = 'FSNZ'"));
    exec(
        "insert into bills (j_sn, ghs_name, ghs_jm, j_yfje, j_sfje) values "
        "('CJ20240305001', '丰收农资', 'FSNZ', 0.01, 0)");
    // The new bill reaches the grid with this reading. The filter still holds, so the three FSNZ
    // bills add up to 1000.10 + 99.99 + 0.01 = 1100.10.
    setQuery("select * from bills order by id");
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.footerText(2), "￥1,100.10");
}

TEST_F(DataGridTest, CountFooterWithLeadingText) {
    DataGrid& g = billGrid();
    // Footers can be set by column number as well as by field name, and a later one replaces the
    // earlier: here the plain count that billGrid() put under the supplier. The leading text goes
    // in front of the number.
    g.setFooter(1, FooterItem::Count("合计："));
    EXPECT_EQ(g.footerText(1), "合计：5");
    g.setFilter(GridFilter::allContain({{"ghs_name", "金田"}}));
    EXPECT_EQ(g.footerText(1), "合计：1");
}

// A grid printed through its list print: the rows as displayed, and the "合计" line with
// the totals the footer shows (over the filtered rows), money and quantities alike.
TEST_F(DataGridTest, ListPrintTotalsAreTheFootersSums) {
    // The quantity is computed in the statement from the id, which gives a column with a format of
    // optional decimals. The two bills that pass the filter have the ids 1 and 3, so the
    // quantities are 2.5 and 7.5 and their sum shows as 10, without decimals. Payable comes to
    // 1000.10 + 99.99 = 1100.09.
    setQuery("select j_sn, ghs_name, j_yfje, j_sfje, id*2.5 as sl from bills order by id");
    DataGrid g;
    g.setModel(query_.get());
    g.setColumns({
        {"j_sn", -1, "单据号", 120, ColumnKind::Text()},
        {"ghs_name", -1, "供货商名称", 150, ColumnKind::Text()},
        {"j_yfje", -1, "应付金额", 90, ColumnKind::Money(2, "￥,0.00;￥-,0.00")},
        {"j_sfje", -1, "实付金额", 90, ColumnKind::Money(2)},
        {"sl", -1, "数量", 70, ColumnKind::Quantity(2, "0.####")},
    });
    g.setFooter("j_sn", FooterItem::Count("单据合计："));
    for (const char* f : {"j_yfje", "j_sfje", "sl"}) g.setFooter(f, FooterItem::Sum());
    g.setFilter(GridFilter::allContain({{"ghs_name", "丰收"}}));  // rows 1 and 3
    const QStringList footers{g.footerText(2), g.footerText(3), g.footerText(4)};
    ASSERT_EQ(footers, (QStringList{"￥1,100.09", "500.00", "10"}));

    const ReportDataset data = g.printDataset();
    EXPECT_EQ(data.rows.value(0),
              (QStringList{"CJ20240301001", "丰收农资", "￥1,000.10", "500.00", "2.5"}));
    Report report("list");
    report.setVariable("title", "'供货商往来账务'");
    report.addDataset("rows", data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    ASSERT_TRUE(report.printToPdf(pdf));
    // The text of the PDF can be read back only with an outside tool. Where it is missing the test
    // is skipped from here on, after the footers, the dataset and the printing itself have been
    // checked.
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    QString totals;
    // The line must begin with the word, so one that merely contains it, as the footer caption
    // "单据合计：" does, is not taken. If several lines begin with it, the last one wins.
    for (const QString& line : pages[0].split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QStringLiteral("合计"))) totals = line;
    // The printed line holds the footer's figures, in their order and nothing else.
    const QStringList printed = totals.simplified().split(QLatin1Char(' '));
    EXPECT_EQ(printed, (QStringList{"合计", "￥1,100.09", "500.00", "10"})) << totals.toStdString();
}

// A print bound to the query takes every row it returned in the grid's order, whatever the
// filter shows, and totals them all; the list print keeps to the filtered rows.
TEST_F(DataGridTest, QueryPrintTakesEveryRowWhateverTheFilter) {
    DataGrid& g = billGrid();
    g.sortByColumn(2, Qt::DescendingOrder);                       // rows 0, 1, 2, 4, 3
    g.setFilter(GridFilter::allContain({{"ghs_name", "绿源"}}));  // rows 1 and 4
    // Reduces a dataset to the first cell of each row, the bill number, which is enough to compare
    // which rows were taken and in what order.
    const auto numbers = [](const ReportDataset& d) {
        QStringList out;
        for (const QStringList& row : d.rows) out << row.value(0);
        return out;
    };
    const ReportDataset shown = g.printDataset();
    EXPECT_EQ(numbers(shown), (QStringList{"CJ20240302001", "CJ20240304001"}));
    EXPECT_EQ(shown.totals.value(2), "￥230.20");

    const ReportDataset all = g.queryPrintDataset();
    EXPECT_EQ(numbers(all), (QStringList{"CJ20240301001", "CJ20240302001", "CJ20240302002",
                                         "CJ20240304001", "CJ20240303001"}));
    EXPECT_EQ(all.columns, shown.columns);
    // There is one entry for each column, and it is filled for sums only: the caption and the
    // count, which the grid's footer shows in the first two columns, leave theirs empty.
    EXPECT_EQ(all.totals, (QStringList{"", "", "￥1,330.29", "740.20", ""}));
    // The grid itself still shows the filtered rows and their footer.
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.footerText(2), "￥230.20");
    // A filter that hides every row hides none from the query's print.
    ASSERT_TRUE(g.setFilterText("ghs_name = '无此供货商'"));
    EXPECT_EQ(g.queryPrintDataset().rows.size(), 5);
}

TEST_F(DataGridTest, RedCellsChosenByThePredicate) {
    DataGrid& g = billGrid();
    // The type cell of a returned bill is red, nothing else.
    g.setRedPredicate([this](const QModelIndex& src) {
        // The predicate is given an index of the query's model, not of the view, so columns are
        // looked up in the record. That is also how it reaches j_th, which the grid does not show,
        // as a sibling in the same row.
        const int th = query_->record().indexOf("j_th");
        return src.column() == query_->record().indexOf("gtype") &&
               src.siblingAtColumn(th).data().toInt() == 1;
    });
    const QAbstractItemModel* m = g.view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant fg = m->data(m->index(r, c), Qt::ForegroundRole);
            const bool red = r == 1 && c == 4;
            EXPECT_EQ(fg.isValid(), red) << r << "," << c;
            if (red) {
                EXPECT_EQ(fg.value<QBrush>().color(), cxStyleRed());
            }
        }
    // It follows the record, not the position, when the rows are sorted.
    g.sortByColumn(2, Qt::DescendingOrder);
    // The red cell belongs to row 1 of the query's model. Its position among the visible rows is
    // the row number the view's model wants.
    const int row = int(g.visibleRows().indexOf(1));
    EXPECT_TRUE(m->data(m->index(row, 4), Qt::ForegroundRole).isValid());
}

TEST_F(DataGridTest, SortingByHeader) {
    DataGrid& g = billGrid();
    // Unsorted until asked: the query's order.
    EXPECT_EQ(g.visibleRows(), (QList<int>{0, 1, 2, 3, 4}));
    g.setCurrentRow(2);
    g.sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(g.visibleRows(), (QList<int>{0, 1, 2, 4, 3}));  // nulls last when descending
    // setCurrentRow and currentRow name a row of the query's model, so the number stays 2 wherever
    // sorting puts that record in the view.
    EXPECT_EQ(g.currentRow(), 2);                             // the current record stays current
    EXPECT_EQ(g.view()->horizontalHeader()->sortIndicatorSection(), 2);
    g.sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(g.visibleRows(), (QList<int>{3, 4, 2, 1, 0}));
    EXPECT_EQ(shown(1, 2), "￥-20.05");
    // Text: by value, case ignored; equal keys keep their order.
    g.sortByColumn(1, Qt::AscendingOrder);
    const QList<int> rows = g.visibleRows();
    // Neighbours are compared instead of a fixed list of rows. Equal ones are allowed, since two
    // suppliers occur twice.
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_LE(g.value(rows[i - 1], "ghs_name")
                      .toString()
                      .compare(g.value(rows[i], "ghs_name").toString()),
                  0);
    // A click on the header sorts too; the filter keeps the order.
    g.view()->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    // The paid amounts in falling order are 500.00, 250.25, 10.00, 0 and -20.05, that is rows 0,
    // 1, 3, 2, 4. The filter below takes out row 0 and leaves the others in that order.
    EXPECT_EQ(g.visibleRows().first(), 0);
    ASSERT_TRUE(g.setFilterText("j_sfje < 300"));
    EXPECT_EQ(g.visibleRows(), (QList<int>{1, 3, 2, 4}));
}

TEST_F(DataGridTest, CurrentRowLocateAndActivation) {
    DataGrid& g = billGrid();
    EXPECT_TRUE(g.locate("j_sn", "cj20240303001"));
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.value(g.currentRow(), "ghs_jm").toString(), "JTHF");  // a hidden field
    EXPECT_FALSE(g.locate("j_sn", "CJ1"));
    QList<int> activated;
    QObject::connect(&g, &DataGrid::rowActivated, [&](int r) { activated << r; });
    // The view needs to be laid out before visualRect can give the place of a row, to which the
    // mouse events are sent.
    g.show();
    QTableView* v = g.view();
    const QPointF at = v->visualRect(v->model()->index(1, 0)).center();
    const QPointF global = v->viewport()->mapToGlobal(at);
    // A double click reaches a widget as press, release, double click, release. Sending all four
    // shows that the first press does not activate the row as well. On a release the left button
    // is the one that changed but is no longer held down, hence the two different button
    // arguments.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &e);
    }
    EXPECT_EQ(activated, QList<int>{1});  // once per double click
    EXPECT_EQ(g.currentRow(), 1);
}

TEST_F(DataGridTest, ExportEqualsTheVisibleRows) {
    DataGrid& g = billGrid();
    // Leaves out row 3. Sorted by the paid amount, the others come as rows 4, 2, 1, 0, and the
    // paid sum falls to 740.20 - 10.00 = 730.20.
    ASSERT_TRUE(g.setFilterText("ghs_name <> '金田化肥'"));
    g.sortByColumn(3, Qt::AscendingOrder);
    // The user moved the supplier column to the front and hid the type column.
    QHeaderView* header = g.view()->horizontalHeader();
    // moveSection takes positions on the screen, so the column is first translated with
    // visualIndex. The export is expected to go by the screen: columns in the order the user gave
    // them, hidden ones left out.
    header->moveSection(header->visualIndex(1), 0);
    header->setSectionHidden(4, true);

    const QList<QVariantList> table = g.exportTable();
    const QList<QVariantList> expected{
        {"供货商名称", "单据号", "应付金额", "实付金额"},
        {"绿源种业", "CJ20240304001", -20.05, -20.05},
        {"丰收农资", "CJ20240302002", 99.99, 0.0},
        {"绿源种业", "CJ20240302001", 250.25, 250.25},
        {"丰收农资", "CJ20240301001", 1000.10, 500.00},
        {"4", "单据合计：", 1330.29, 730.20},
    };
    ASSERT_EQ(table.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(table[r].size(), expected[r].size()) << r;
        for (int c = 0; c < expected[r].size(); ++c) {
            // Amounts must be exported as numbers, not as the formatted text of the cells, so
            // their type is checked as well. Sums of doubles such as 1330.29 need not be exact in
            // the last bits, hence the small tolerance.
            if (expected[r][c].typeId() == QMetaType::Double) {
                EXPECT_EQ(table[r][c].typeId(), QMetaType::Double) << r << "," << c;
                EXPECT_NEAR(table[r][c].toDouble(), expected[r][c].toDouble(), 1e-9);
            } else {
                EXPECT_EQ(table[r][c].toString(), expected[r][c].toString()) << r << "," << c;
            }
        }
    }
    // The count footer is a number, the sums too.
    EXPECT_TRUE(table.last()[0].typeId() == QMetaType::Int);

    QTemporaryDir dir;
    const QString path = dir.filePath("bills.xls");
    QString error;
    ASSERT_TRUE(g.exportToXls(path, &error)) << error.toStdString();
    XlsReader reader(path);
    ASSERT_EQ(reader.sheetNames().size(), 1);
    const ExcelTable sheet = reader.readSheet(reader.sheetNames().first());
    EXPECT_EQ(sheet.columns, (QStringList{"供货商名称", "单据号", "应付金额", "实付金额"}));
    // Four bills and the footer line; the reader has taken the captions as column names. Numbers
    // come back without the grid's format, so 500.00 reads as 500.
    ASSERT_EQ(sheet.rows.size(), 5);
    EXPECT_EQ(sheet.rows[0], (QStringList{"绿源种业", "CJ20240304001", "-20.05", "-20.05"}));
    EXPECT_EQ(sheet.rows[1], (QStringList{"丰收农资", "CJ20240302002", "99.99", "0"}));
    EXPECT_EQ(sheet.rows[3], (QStringList{"丰收农资", "CJ20240301001", "1000.1", "500"}));
    EXPECT_EQ(sheet.rows[4], (QStringList{"4", "单据合计：", "1330.29", "730.2"}));
}

TEST_F(DataGridTest, ExportAsksForTheFileWithDefaultExtension) {
    DataGrid& g = billGrid();
    QTemporaryDir dir;
    QString title;
    // The handler stands in for the user at the dialog: it gets the dialog that would have been
    // shown, sets it up and returns the result code. The file name is chosen without an extension,
    // so the default suffix has to supply the .xls checked below.
    SetModalHandler([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        // EXPECT_NE records the failure but goes on, so the handler has to leave before it uses a
        // null pointer.
        if (!fd) return int(QDialog::Rejected);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(fd->defaultSuffix(), "xls");
        EXPECT_EQ(fd->nameFilters(), QStringList{"Excel 97-2003 工作簿 (*.xls)"});
        fd->setDirectory(dir.path());
        fd->selectFile("采购单据");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(g.exportToXls());
    EXPECT_TRUE(QFile::exists(dir.filePath("采购单据.xls")));

    SetModalHandler([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_FALSE(g.exportToXls());
    // The handler outlives the test. The first one held references to local variables here, and
    // the second would quietly cancel dialogs. This last one makes any dialog opened without a
    // script a failure.
    SetModalHandler([](QDialog* d) {
        ADD_FAILURE() << "unscripted modal window: " << d->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    // One file: the cancelled dialog wrote nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(DataGridTest, FollowsTheQueryBeingClosedAndReopened) {
    DataGrid& g = billGrid();
    ASSERT_TRUE(g.setFilterText("ghs_jm = 'LYZY'"));
    // Clearing the model stands for the window closing its query. The grid must drop to no rows
    // and no current row but keep its columns, footers and filter: after the query is set again,
    // the two LYZY bills are back without a new call of setFilterText.
    query_->clear();
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.view()->model()->rowCount(), 0);
    EXPECT_EQ(g.footerText(1), "0");
    EXPECT_EQ(g.footerText(2), "￥0.00");
    EXPECT_EQ(g.currentRow(), -1);
    EXPECT_EQ(g.exportTable().size(), 2);  // captions and footer
    setQuery("select * from bills order by id");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.footerText(3), "230.20");
    EXPECT_EQ(shown(0, 1), "绿源种业");
}

// The filter left by a search box or a class tree stays while the list is read again
// (a deletion reopens it), and does not outlive the list it was set on: a new model, or the
// list opened again while its window opens, shows every row of the new reading.
TEST_F(DataGridTest, TheFilterEndsWithANewModelOrAnOpeningOfTheWindow) {
    struct Case {
        const char* what;
        std::function<void(DataGrid&)> reopen;
        // Serves two checks: 5 means that the filter was dropped and 2 that it was kept, which is
        // also what filter().isEmpty() is compared with below.
        int rowsAfter;  // of 5
    };
    const Case cases[] = {
        {"query read again", [this](DataGrid&) { setQuery("select * from bills order by id"); }, 2},
        {"same model bound again", [this](DataGrid& g) { g.setModel(query_.get()); }, 2},
        {"another model",
         [this](DataGrid& g) {
             other_ = std::make_unique<QSqlQueryModel>();
             QSqlQuery q(db_);
             ASSERT_TRUE(q.exec("select * from bills order by id"));
             other_->setQuery(std::move(q));
             g.setModel(other_.get());
         },
         5},
        {"query read again while opening",
         [this](DataGrid& g) {
             // The flag has to be up while the list is read: it turns the same reading that kept
             // the filter in the first case into one that drops it.
             g.setOpening(true);
             setQuery("select * from bills order by id");
             g.setOpening(false);
         },
         5},
        {"same model bound again while opening",
         [this](DataGrid& g) {
             g.setOpening(true);
             g.setModel(query_.get());
             g.setOpening(false);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataGrid& g = billGrid();
        g.setFilter(GridFilter::anyContains({"ghs_name", "ghs_jm", "j_sn"}, "lyzy"));
        ASSERT_EQ(g.rowCount(), 2);
        c.reopen(g);
        EXPECT_EQ(g.rowCount(), c.rowsAfter);
        EXPECT_EQ(g.visibleRows().size(), c.rowsAfter);
        EXPECT_EQ(g.filter().isEmpty(), c.rowsAfter == 5) << g.filterText().toStdString();
        EXPECT_EQ(g.footerText(1), QString::number(c.rowsAfter));
        // Once opened, the grid filters as before, and keeps the filter over a reading.
        g.setFilter(GridFilter::anyContains({"ghs_name", "ghs_jm", "j_sn"}, "fsnz"));
        setQuery("select * from bills order by id");
        EXPECT_EQ(g.rowCount(), 2);
        // The grid goes before the model it may be bound to, and the next case starts with
        // neither.
        grid_.reset();
        other_.reset();
    }
}

TEST_F(DataGridTest, WithoutColumnsEveryFieldShows) {
    grid_ = std::make_unique<DataGrid>();
    grid_->setModel(query_.get());
    // With no columns set, the eight fields of the table show in their own order under their own
    // names, so column 4 is the payable amount. Since no footer was set, the export has 6 lines:
    // the captions and five bills.
    EXPECT_EQ(grid_->columnCount(), 8);
    EXPECT_EQ(grid_->view()->model()->headerData(1, Qt::Horizontal).toString(), "j_sn");
    EXPECT_EQ(grid_->columnOf("ghs_name"), 2);
    const QList<QVariantList> table = grid_->exportTable();
    ASSERT_EQ(table.size(), 6);
    EXPECT_EQ(table[1][4].toDouble(), 1000.10);
}

// ---------------------------------------------------------------------------
// A large list stays fluid

TEST_F(DataGridTest, HundredThousandRowsBindQuicklyAndSumToTheCent) {
    exec(
        "create table big (id integer primary key, code text collate nocase, "
        "name text collate nocase, amount real, qty real)");
    // amount in cents = (i * 7919) % 1000003 - 300000: mixed signs, two decimals.
    exec(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "insert into big (code, name, amount, qty) select printf('G%06d', i), "
        "'商品' || (i % 97), ((i * 7919) % 1000003 - 300000) / 100.0, (i % 13) * 0.5 from n");
    // Computes the expected sums in whole cents from the formula itself, so no rounding of doubles
    // gets in. It writes id where the insert wrote i: the table was empty, so the ids run 1 to
    // 100000 in the order the rows were made. For the first row that is 7919 - 300000 = -292081
    // cents, stored as -2920.81. A change to the formula must be made in both statements.
    QSqlQuery total(db_);
    ASSERT_TRUE(
        total.exec("select sum((id * 7919) % 1000003 - 300000), count(*), "
                   "sum(case when name = '商品5' then (id * 7919) % 1000003 - 300000 "
                   "else 0 end), sum(name = '商品5') from big"));
    ASSERT_TRUE(total.next());
    const qint64 cents = total.value(0).toLongLong();
    const qint64 filteredCents = total.value(2).toLongLong();
    const int filteredCount = total.value(3).toInt();

    // Declared before the grid so that it is destroyed after it.
    QSqlQueryModel big;
    {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.exec("select * from big order by id"));
        big.setQuery(std::move(q));
    }
    DataGrid g;
    g.resize(800, 600);
    QElapsedTimer timer;
    timer.start();
    g.setModel(&big);
    g.setColumns({{"code", -1, "商品编号", 90, ColumnKind::Text()},
                  {"name", -1, "商品名称", 120, ColumnKind::Text()},
                  {"amount", -1, "总金额", 100, ColumnKind::Money(2)},
                  {"qty", -1, "数量", 80, ColumnKind::Quantity(2)}});
    g.setFooter(0, FooterItem::Caption("记录数："));
    g.setFooter(1, FooterItem::Count());
    g.setFooter(2, FooterItem::Sum());
    g.setFooter(3, FooterItem::Sum());
    g.show();
    const qint64 bindMs = timer.elapsed();
    // About half a second on an idle machine under the sanitizers; the bounds catch a
    // grid that goes quadratic or builds widgets per row, and leave room for a build
    // machine running every test binary at once.
    EXPECT_LT(bindMs, 10000) << "binding and footers took " << bindMs << " ms";

    EXPECT_EQ(g.rowCount(), 100000);
    EXPECT_EQ(g.footerText(1), "100000");
    // Scaling to cents and rounding takes out the tiny error of adding doubles. A sum that is
    // wrong by a single cent still fails.
    EXPECT_EQ(std::llround(g.footerValue(2).toDouble() * 100), cents);
    EXPECT_EQ(g.footerText(2), QString::number(double(cents) / 100.0, 'f', 2));
    // Only a first chunk of rows is handed to the view.
    const int inView = g.view()->model()->rowCount();
    EXPECT_GT(inView, 0);
    EXPECT_LE(inView, 1024);
    // Scrolling to the end hands it more, never all at once.
    g.view()->scrollToBottom();
    // The view asks its model for more rows while handling events, so these must run before the
    // count is read again.
    QCoreApplication::processEvents();
    EXPECT_GE(g.view()->model()->rowCount(), inView);

    timer.restart();
    ASSERT_TRUE(g.setFilterText("name = '商品5'"));
    const qint64 filterMs = timer.elapsed();
    EXPECT_LT(filterMs, 8000) << "filtering took " << filterMs << " ms";
    EXPECT_EQ(g.rowCount(), filteredCount);
    EXPECT_EQ(g.footerText(1), QString::number(filteredCount));
    EXPECT_EQ(std::llround(g.footerValue(2).toDouble() * 100), filteredCents);

    timer.restart();
    g.clearFilter();
    g.sortByColumn(2, Qt::DescendingOrder);
    const qint64 sortMs = timer.elapsed();
    EXPECT_LT(sortMs, 12000) << "sorting took " << sortMs << " ms";
    const QList<int> rows = g.visibleRows();
    ASSERT_EQ(rows.size(), 100000);
    // Samples of the order, not a full check: the first row against the second, and one further in
    // against the last.
    EXPECT_GE(g.value(rows.first(), "amount").toDouble(), g.value(rows[1], "amount").toDouble());
    EXPECT_GE(g.value(rows[500], "amount").toDouble(), g.value(rows.last(), "amount").toDouble());
    // The last row can be made current: the view is handed rows up to it.
    g.setCurrentRow(rows.last());
    EXPECT_EQ(g.currentRow(), rows.last());
}

// ---------------------------------------------------------------------------
// Reading on demand: rows as the view scrolls, footers from SQL

class OnDemandGridTest : public DataGridTest {
protected:
    // The statement in SetUp writes this number out again, so the two must be changed together. It
    // has to stay well above what the model reads in one go, or the tests would have no unread
    // rows to work with.
    static constexpr int kRows = 3000;
    void SetUp() override {
        DataGridTest::SetUp();
        // amount in cents: mixed signs, every 7th null; qty with a quarter.
        exec("create table lines (id integer primary key, code text, amount real, qty real)");
        // The first line gets (7919 - 5000) / 100.0 = 29.19 and a quantity of 0.25. Quantities
        // repeat every nine lines, from 0 to 2.00, which is what the filter test below counts on.
        exec(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
            "insert into lines (code, amount, qty) select printf('L%05d', i), "
            "case when i % 7 = 0 then null else ((i * 7919) % 10007 - 5000) / 100.0 end, "
            "(i % 9) * 0.25 from n");
    }
    // What SQL says the filtered rows add up to, in cents and quarters.
    std::pair<qint64, qint64> expected(const QString& where, const QVariantList& params) {
        // The rounding to integers is done row by row, so SQL adds whole numbers and the result is
        // exact; nulls are passed over by sum(). The condition is put into the statement as it
        // stands, with its values bound. The function returns a value, so it cannot use the ASSERT
        // macros: a statement that fails gives a pair of zeros.
        QSqlQuery q(db_);
        q.prepare(
            "select sum(cast(round(amount * 100) as integer)), "
            "sum(cast(round(qty * 4) as integer)) from lines " +
            where);
        for (const QVariant& p : params) q.addBindValue(p);
        if (!q.exec() || !q.next()) return {};
        return {q.value(0).toLongLong(), q.value(1).toLongLong()};
    }
    // Runs a statement with bound values and hands it to the model. Tests call it after
    // linesGrid(), as a window does that sets up its grid first and opens its query later, so the
    // grid has to take its totals from the statement the model was given.
    void open(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        lines_.setQuery(std::move(q));
    }
    DataGrid& linesGrid() {
        grid_ = std::make_unique<DataGrid>();
        grid_->resize(600, 400);
        grid_->setReadOnDemand(true);
        grid_->setModel(&lines_);
        grid_->setColumns({{"code", -1, "编号", 90, ColumnKind::Text()},
                           {"amount", -1, "金额", 100, ColumnKind::Money(2)},
                           {"qty", -1, "数量", 80, ColumnKind::Quantity(2)}});
        grid_->setFooter(0, FooterItem::Count("记录数："));
        grid_->setFooter(1, FooterItem::Sum());
        grid_->setFooter(2, FooterItem::Sum());
        return *grid_;
    }
    // Turns a footer into whole units to compare with expected(): per is 100 for cents and 4 for
    // quarters. Rounding removes the noise of doubles.
    qint64 footerUnits(int column, int per) const {
        return std::llround(grid_->footerValue(column).toDouble() * per);
    }
    // As a member of the derived class this is destroyed before grid_ of the base class. TearDown
    // has reset the grid by then, so the grid does not outlive the model it is bound to.
    QSqlQueryModel lines_;
};

// The statement of the footers: the select inside, cut of its closing order (which would
// make SQLite sort every row) unless a limit follows it, and its fields quoted.
TEST(GridTotalsSql, WrapsTheSelectWithoutItsClosingOrder) {
    struct Case {
        const char* select;
        const char* inner;  // what stands between "from (" and "\n) as t"
    };
    // An order is cut only where it closes the outermost select, together with a semicolon after
    // it. The one inside a subselect stays, and the words are not mistaken for it inside a string,
    // a bracketed name, a comment or a longer name such as border_no. With a limit the order
    // decides which rows are in the result, so cutting it could change the sums.
    const Case cases[] = {
        {"select a from t order by a", "select a from t "},
        {"select a from t order by a limit 10", "select a from t order by a limit 10"},
        {"select a from (select a from t order by a) order by a desc ;",
         "select a from (select a from t order by a) "},
        {"select 'order by' as x, [order] from t", "select 'order by' as x, [order] from t"},
        {"select a from t -- order by a", "select a from t -- order by a"},
        {"select a from t union all select a from u ORDER BY 1",
         "select a from t union all select a from u "},
        {"select border_no from t", "select border_no from t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        // The line break before the closing bracket is needed: a select that ends in a "--"
        // comment would otherwise swallow the bracket and the alias. With no fields to sum, the
        // statement only counts.
        EXPECT_EQ(GridTotalsSql(c.select, {}),
                  QString("select count(*) from (%1\n) as t").arg(QString::fromUtf8(c.inner)));
    }
    // A quote inside a field name is doubled, as SQL asks. Each value is scaled and rounded to an
    // integer before it is added, so 29.19 counts as 291900 and the sum is free of the drift of
    // adding fractions.
    EXPECT_EQ(GridTotalsSql("select 1", {"amount", "we\"ird"}),
              "select count(*), sum(cast(round(t.\"amount\"*10000) as integer)), "
              "sum(cast(round(t.\"we\"\"ird\"*10000) as integer)) from (select 1\n) as t");
}

// A bound statement opened after the grid is set up: only a first chunk is read, while the
// count and the sums are those of every row, and scrolling reads on in the query's order.
TEST_F(OnDemandGridTest, FootersCoverTheRowsNotReadYet) {
    DataGrid& g = linesGrid();
    open("select code, amount, qty from lines where id > ? order by id", {100});
    const auto [cents, quarters] = expected("where id > ?", {100});
    // The model's count is what has been read so far, the grid's count below is the size of the
    // whole result. The difference shows that the footers did not come from reading the list.
    EXPECT_LT(lines_.rowCount(), 1000) << "the whole list was read";
    EXPECT_EQ(g.rowCount(), kRows - 100);
    EXPECT_EQ(g.footerText(0), QString("记录数：%1").arg(kRows - 100));
    EXPECT_EQ(footerUnits(1, 100), cents);
    EXPECT_EQ(footerUnits(2, 4), quarters);

    QAbstractItemModel* v = g.view()->model();
    const int first = v->rowCount();
    ASSERT_TRUE(v->canFetchMore({}));
    v->fetchMore({});
    ASSERT_GT(v->rowCount(), first);
    EXPECT_EQ(v->data(v->index(first, 0)).toString(),
              QString("L%1").arg(101 + first, 5, 10, QChar('0')));
    // Scrolling does not change the footers.
    EXPECT_EQ(footerUnits(1, 100), cents);

    // A record far down is found by reading on as far as it.
    ASSERT_TRUE(g.locate("code", "L02900"));
    EXPECT_EQ(g.value(g.currentRow(), "code").toString(), "L02900");
    EXPECT_FALSE(g.locate("code", "L99999"));
    EXPECT_EQ(g.rowCount(), kRows - 100);

    // Reopened with other values: a first chunk again, and new totals.
    open("select code, amount, qty from lines where id <= ? order by id", {2500});
    const auto [cents2, quarters2] = expected("where id <= ?", {2500});
    EXPECT_LT(lines_.rowCount(), 1000);
    EXPECT_EQ(g.rowCount(), 2500);
    EXPECT_EQ(footerUnits(1, 100), cents2);
    EXPECT_EQ(footerUnits(2, 4), quarters2);
}

// What needs every row reads the rest first: a filter, a sort, the rows of a print or an
// export. Their results are those of a grid that read everything at once.
TEST_F(OnDemandGridTest, FilterSortPrintAndExportReadTheRest) {
    struct Case {
        const char* what;
        std::function<void(DataGrid&)> act;
        int rows;
    };
    const Case cases[] = {
        {"filter", [](DataGrid& g) { ASSERT_TRUE(g.setFilterText("qty = 2")); }, kRows / 9},
        {"sort", [](DataGrid& g) { g.sortByColumn(1, Qt::DescendingOrder); }, kRows},
        {"visible rows", [](DataGrid& g) { (void)g.visibleRows(); }, kRows},
        {"export", [](DataGrid& g) { (void)g.exportTable(); }, kRows},
        {"print", [](DataGrid& g) { (void)g.printDataset(); }, kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataGrid& g = linesGrid();
        open("select code, amount, qty from lines order by id");
        // Makes sure that there is something left to read; otherwise the check after the action
        // would prove nothing.
        ASSERT_LT(lines_.rowCount(), kRows);
        c.act(g);
        // Must come before visibleRows() below, which reads the rest by itself and would hide an
        // action that had not.
        EXPECT_EQ(lines_.rowCount(), kRows);
        EXPECT_EQ(g.rowCount(), c.rows);
        EXPECT_EQ(g.visibleRows().size(), c.rows);
        EXPECT_EQ(g.footerText(0), QString("记录数：%1").arg(c.rows));
    }
    // The sorted grid shows the largest amount first; the export has every row.
    DataGrid& g = linesGrid();
    open("select code, amount, qty from lines order by id");
    g.sortByColumn(1, Qt::DescendingOrder);
    const QList<int> rows = g.visibleRows();
    EXPECT_GE(g.value(rows.first(), "amount").toDouble(), g.value(rows[1], "amount").toDouble());
    EXPECT_EQ(g.exportTable().size(), 1 + kRows + 1);  // captions, rows, footer
    const auto [cents, quarters] = expected({}, {});
    EXPECT_EQ(footerUnits(1, 100), cents);
}

// A statement whose summed field cannot be named outside it (two result columns under one
// name) is read whole instead, and its footers still add up.
TEST_F(OnDemandGridTest, UnwrappableStatementIsReadWhole) {
    DataGrid& g = linesGrid();
    // The columns name their field by its number here, since a name would not tell the two results
    // called amount apart. The footers are set again to suit the new columns.
    g.setColumns({{QString(), 0, "编号", 90, ColumnKind::Text()},
                  {QString(), 2, "金额", 100, ColumnKind::Money(2)}});
    g.setFooter(0, FooterItem::Count());
    g.setFooter(1, FooterItem::Sum());
    // The first "amount" is really the quantity. A footer that went by the name could add up the
    // wrong field, and the comparison with the cents of the real amounts would show it.
    open("select code, qty as amount, amount from lines order by id");
    EXPECT_EQ(lines_.rowCount(), kRows);
    EXPECT_EQ(g.rowCount(), kRows);
    EXPECT_EQ(footerUnits(1, 100), expected({}, {}).first);
}

}  // namespace
