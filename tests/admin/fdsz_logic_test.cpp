// The branch's code and name, and its export read back with the workbook reader: the five
// sheets with their columns, the period's lines with both bounds included, the date of the
// last export set only after a complete workbook, and the refusals that write nothing.

#include "fdsz_logic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "admin_access_logic.h"
#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "seeds.h"
#include "spxs_logic.h"
#include "xlsreader.h"
#include "xsth_logic.h"

using namespace jxc;
namespace seed = jxc::test::seed;

namespace {

// Checks saving, loading and exporting the branch by calling the logic directly and then reading
// back the table and the workbook. Bills are posted through the program's own posting functions,
// so the exported stock and lines are the ones real business leaves behind. An export goes through
// `exportTo`, which passes this fixed time, so the file name and the stored date are known in
// advance: 24_04_02_09_08_07 and 2024-04-02. The tests share the global role and the row in
// `jxc_fd`, and several of them overwrite both before checking what a call left unchanged.
const QDateTime kNow(QDate(2024, 4, 2), QTime(9, 8, 7));

class BranchTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because the seeding and the inserts below need its account
        // set.
        test::AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        // Saving and exporting are refused to other roles, so the tests start as administrator.
        curRoleSn = kAdministratorRole;
        cashBankOn = QStringLiteral("1");
        autoPrintOn = QStringLiteral("0");
        // Both goods start with a stock row at zero, so later quantities come from the test's
        // bills alone: selling 10 of goods A leaves -10.
        for (const QString& g : {seed::kGoodsA, seed::kGoodsB})
            ExecSql("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (0,0,0,?,?)",
                    {g, seed::kWarehouse});
    }
    void TearDown() override {
        // The role is a global and would otherwise carry over into the next test.
        curRoleSn.clear();
        test::AccountSetTest::TearDown();
    }

    // A posted sale of one line of goods A on that day, paid in full.
    void sale(const QString& no, const QString& date, double qty) {
        // The line has to be stored before `SalesReceivable` below, which gets nothing but the
        // bill number to work out the amount. At price 7 a quantity of 3 makes 21.
        AddBillLine(SalesBillKind(), no, seed::kGoodsA, 7, 1, qty);
        SalesBill b;
        b.billNo = no;
        b.khSn = seed::kCustomer;
        b.khName = seed::kCustomerName;
        b.ckSn = seed::kWarehouse;
        b.ckName = seed::kWarehouseName;
        b.date = date;
        b.receivable = SalesReceivable(no);
        b.received = b.receivable;
        b.userSn = seed::kHandler;
        b.userName = seed::kSalesHandlerName;
        b.account = seed::kAccount;
        PostSale(b);
    }
    // A posted customer return of one line of goods B on that day, refunded in full.
    void customerReturn(const QString& no, const QString& date) {
        // The refund below is typed in rather than computed: 11 is this line's price for a
        // quantity of 1, so the two have to be changed together.
        AddBillLine(CustomerReturnKind(), no, seed::kGoodsB, 11, 1, 1);
        CustomerReturn r;
        r.billNo = no;
        r.khSn = seed::kCustomer;
        r.khName = seed::kCustomerName;
        r.ckSn = seed::kWarehouse;
        r.ckName = seed::kWarehouseName;
        r.date = date;
        r.userSn = seed::kHandler;
        r.userName = seed::kSalesHandlerName;
        r.account = seed::kAccount;
        r.refund = 11;
        PostCustomerReturn(r);
    }

    // Callers that don't care about progress leave the list out; the callback is passed either way
    // and drops the values when the pointer is null.
    BranchExportResult exportTo(const QString& folder, QDate from, QDate to,
                                QList<int>* progress = nullptr) {
        return ExportBranchData({folder, from, to, kNow}, [progress](int p) {
            if (progress) progress->append(p);
        });
    }
    // The query has no filter or order, so it relies on `jxc_fd` holding a single row.
    QString lastExport() { return GetFirstValue("select fd_dcrq from jxc_fd"); }
    // The files of a folder.
    static QStringList files(const QString& folder) {
        // Hidden files are listed too, so a leftover under a dot name would also fail the checks
        // for an empty folder. Subfolders are not listed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
    // Column `column` of every row of a sheet.
    static QStringList column(const ExcelTable& t, const QString& column) {
        QStringList out;
        for (int r = 0; r < t.rows.size(); ++r) out << t.value(r, column);
        return out;
    }
};

}  // namespace

// ----------------------------------------------------------------- branch settings

// Each case starts from the rows given, saves once or twice, and expects the rows after.
TEST_F(BranchTest, SavingTheBranchKeepsOneIdentity) {
    struct Case {
        const char* name;
        QList<QStringList> rowsBefore;  // fd_sn, fd_name, fd_dcrq
        QList<QStringList> saves;       // code, name as typed
        QStringList rowsAfter;          // fd_sn|fd_name|fd_dcrq
    };
    // The first case types blanks around both values and expects them trimmed. The second carries
    // an export date through two saves, which must not touch it. The last one starts without any
    // row and so needs an insert instead of an update.
    const QList<Case> cases = {
        {"the default row takes the first save",
         {{"100001", "Tarvex旗舰店", ""}},
         {{" 200001 ", " 东门店 "}},
         {"200001|东门店|"}},
        {"a second save changes the same row",
         {{"100001", "Tarvex旗舰店", "2024-03-01"}},
         {{"200001", "东门店"}, {"200002", "西门店"}},
         {"200002|西门店|2024-03-01"}},
        {"a first row with an empty code is updated, not joined by a second",
         {{"", "", ""}},
         {{"300001", "南门店"}},
         {"300001|南门店|"}},
        {"an empty table gets its row", {}, {{"400001", "北门店"}}, {"400001|北门店|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the row of the set or of the previous case, so each case starts from its own
        // rows only.
        ExecSql("delete from jxc_fd");
        for (const QStringList& r : c.rowsBefore)
            ExecSql("insert into jxc_fd (fd_sn,fd_name,fd_dcrq) values (?,?,?)",
                    {r[0], r[1], r[2]});
        // An empty string means the save was accepted; a refusal would come back as its message.
        for (const QStringList& s : c.saves) EXPECT_EQ(SaveBranch(s[0], s[1]), QString());
        // The whole table is compared, so a save that added a row instead of changing the existing
        // one would show up as an extra entry.
        EXPECT_EQ(test::rowsOf("select fd_sn,fd_name,fd_dcrq from jxc_fd order by id", {},
                               {"fd_sn", "fd_name", "fd_dcrq"}),
                  c.rowsAfter);
        const BranchInfo info = LoadBranch();
        EXPECT_TRUE(info.exists);
        EXPECT_EQ(info.code + "|" + info.name + "|" + info.lastExport, c.rowsAfter.first());
    }
}

TEST_F(BranchTest, SavingRefusesEmptyFieldsAndOtherRoles) {
    struct Case {
        const char* role;
        const char* code;
        const char* name;
        QString refusal;
    };
    // Fields holding only blanks count as empty. The last case has valid fields, which leaves the
    // role as the only possible reason for its refusal.
    const QList<Case> cases = {
        {"100001", "  ", "东门店", "分店编号不能为空，请重新输入！"},
        {"100001", "200001", " ", "分店名称不能为空，请重新输入！"},
        {"100002", "200001", "东门店", kAdministratorOnly},
    };
    for (const Case& c : cases) {
        curRoleSn = QLatin1String(c.role);
        EXPECT_EQ(SaveBranch(QString::fromUtf8(c.code), QString::fromUtf8(c.name)), c.refusal);
        // The seeded row must survive every refusal, which is also why the cases need no reset
        // between them.
        EXPECT_EQ(test::rowOf("select fd_sn,fd_name from jxc_fd"),
                  (QStringList{"100001", "Tarvex旗舰店"}));
    }
    // The last case leaves role 100002 behind, so the administrator is put back before going on.
    curRoleSn = kAdministratorRole;
    EXPECT_TRUE(LoadBranch().exists);
    ExecSql("delete from jxc_fd");
    EXPECT_FALSE(LoadBranch().exists);
}

// ----------------------------------------------------------------- the export

// Sales and returns around a March: the lines of the period's bills, both bounds
// included, in the sheets 3 and 4; goods, stock rows and the branch in full.
TEST_F(BranchTest, ExportWritesTheFiveSheetsOfThePeriod) {
    // The dates sit on each bound of March and one day outside it. The quantities 1 to 4 differ so
    // that a line can be told by its quantity.
    sale("XS240229010001", "2024-02-29", 1);
    sale("XS240301010001", "2024-03-01", 2);
    sale("XS240331010001", "2024-03-31", 3);
    sale("XS240401010001", "2024-04-01", 4);
    customerReturn("XT240301010001", "2024-03-01");
    customerReturn("XT240401010001", "2024-04-01");
    // Checked before the export as well as after it, so that a fault in the posted bills is not
    // mistaken for one caused by exporting.
    EXPECT_BOOKS_BALANCED();

    QTemporaryDir out;
    QList<int> progress;
    const BranchExportResult r = exportTo(out.path(), {2024, 3, 1}, {2024, 3, 31}, &progress);
    // Stops here on failure, since everything below reads the workbook at `r.path`.
    ASSERT_EQ(r.kind, BranchExportResult::Done) << r.message.toStdString();
    EXPECT_EQ(r.path, QDir(out.path()).filePath("系统数据库24_04_02_09_08_07.xls"));
    EXPECT_EQ(files(out.path()), QStringList{"系统数据库24_04_02_09_08_07.xls"});
    // The exact sequence is expected, so adding, dropping or reordering a progress report in the
    // export means changing this list.
    EXPECT_EQ(progress, (QList<int>{20, 35, 70, 95, 100}));
    // The stored date is the day of the export, not the end of the period, 2024-03-31.
    EXPECT_EQ(lastExport(), "2024-04-02");

    XlsReader book(r.path);
    EXPECT_EQ(book.sheetNames(), (QStringList{"1", "2", "3", "4", "5"}));
    const ExcelTable goods = book.readSheet("1");
    QStringList goodsColumns;
    // The expected headings come from the table itself, so sheet 1 must carry every column of
    // `jxc_goods` in table order, including columns added later.
    QSqlQuery& q = OpenSelect("select * from jxc_goods");
    for (int c = 0; c < q.record().count(); ++c) goodsColumns << q.record().fieldName(c);
    // `q` is a reference to a query that lives outside this test, so its result is released before
    // other statements run.
    q.finish();
    EXPECT_EQ(goods.columns, goodsColumns);
    EXPECT_EQ(column(goods, "g_sn"),
              test::rowsOf("select g_sn from jxc_goods order by id", {}, {"g_sn"}));
    // Index 1 is the second row, matching `offset 1`. `QStringList::value` gives an empty string
    // if the row is missing, so a short sheet fails the comparison instead of crashing.
    EXPECT_EQ(column(goods, "g_name").value(1),
              GetFirstValue("select g_name from jxc_goods order by id limit 1 offset 1"));

    const ExcelTable stock = book.readSheet("2");
    EXPECT_EQ(stock.columns, (QStringList{"g_sn", "kc_sl", "kc_cbj"}));
    EXPECT_EQ(column(stock, "g_sn"), (QStringList{seed::kGoodsA, seed::kGoodsB}));
    // The sales of February and April count here too, because sheet 2 shows the stock as it stands
    // and not the movement of the period.
    EXPECT_EQ(column(stock, "kc_sl").value(0).toDouble(), -10);  // 1+2+3+4 of A sold

    const ExcelTable sales = book.readSheet("3");
    EXPECT_EQ(sales.columns,
              (QStringList{"gl_djh", "ls_dj", "ls_sl", "a_name", "ls_zhje", "ls_xsrq"}));
    EXPECT_EQ(column(sales, "gl_djh"), (QStringList{"XS240301010001", "XS240331010001"}));
    EXPECT_EQ(column(sales, "ls_xsrq"), (QStringList{"2024-03-01", "2024-03-31"}));
    // Index 1 is the sale of March 31: quantity 3 at price 7 makes the 21 checked next.
    EXPECT_EQ(column(sales, "ls_sl").value(1).toDouble(), 3);
    EXPECT_EQ(column(sales, "ls_zhje").value(1).toDouble(), 21);
    EXPECT_EQ(column(sales, "a_name"), (QStringList{"admin", "admin"}));

    const ExcelTable returns = book.readSheet("4");
    EXPECT_EQ(returns.columns,
              (QStringList{"gl_djh", "th_dj", "th_sl", "a_name", "th_zhje", "th_xsrq"}));
    EXPECT_EQ(column(returns, "gl_djh"), QStringList{"XT240301010001"});
    EXPECT_EQ(column(returns, "th_dj").value(0).toDouble(), 11);

    const ExcelTable branch = book.readSheet("5");
    // The date of the last export stays out of the sheet; only the code and the name are exported.
    EXPECT_EQ(branch.columns, (QStringList{"fd_sn", "fd_name"}));
    EXPECT_EQ(branch.rows, (QList<QStringList>{{"100001", "Tarvex旗舰店"}}));
    EXPECT_BOOKS_BALANCED();
}

// A period whose first date is after its second exports the other sheets and no lines.
TEST_F(BranchTest, ReversedPeriodExportsNoLines) {
    // Both bills lie between the two dates, so an export that swapped the bounds back into order
    // would list them and fail.
    sale("XS240315010001", "2024-03-15", 1);
    customerReturn("XT240315010001", "2024-03-15");
    QTemporaryDir out;
    const BranchExportResult r = exportTo(out.path(), {2024, 3, 31}, {2024, 3, 1});
    ASSERT_EQ(r.kind, BranchExportResult::Done) << r.message.toStdString();
    XlsReader book(r.path);
    for (const char* sheet : {"3", "4"}) {
        const ExcelTable t = book.readSheet(QLatin1String(sheet));
        // The six headings are still written when there are no lines below them.
        EXPECT_EQ(t.columns.size(), 6) << sheet;
        EXPECT_TRUE(t.rows.isEmpty()) << sheet;
    }
    EXPECT_EQ(book.readSheet("2").rows.size(), 2);
    EXPECT_EQ(lastExport(), "2024-04-02");
    EXPECT_BOOKS_BALANCED();
}

// Each failure leaves the date of the last export and no workbook under the real name.
TEST_F(BranchTest, FailedOrRefusedExportsLeaveNoFileAndTheOldDate) {
    // A date no export here would set, so any change to it is noticed.
    ExecSql("update jxc_fd set fd_dcrq='2024-01-05'");
    QTemporaryDir out;
    const QString readOnly = QDir(out.path()).filePath("readonly");
    QDir().mkpath(readOnly);
    // The owner may enter the folder but not create files in it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so a trial file shows whether they hold here. It is
    // removed again, since the folder is expected to be empty at the end.
    QFile probe(QDir(readOnly).filePath("probe"));
    const bool permissionsHold = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    struct Case {
        const char* name;
        QString folder;
        const char* role;
        BranchExportResult::Kind kind;
        // Only the start is compared, because a failed export appends a cause after the fixed
        // words.
        QString message;  // the start of the message
    };
    // Two levels are missing in the first path, so the export must not create folders on its own.
    // The role case uses a writable folder, which leaves the role as the only reason to refuse.
    QList<Case> cases = {
        {"a folder that does not exist", QDir(out.path()).filePath("missing/deeper"), "100001",
         BranchExportResult::Failed, "导出失败："},
        {"an empty path", "   ", "100001", BranchExportResult::Refused,
         "导出路径不能为空，请重新输入！"},
        {"another role", out.path(), "100002", BranchExportResult::Refused, kAdministratorOnly},
    };
    if (permissionsHold)  // root writes anywhere
        cases.append({"a folder that cannot be written", readOnly, "100001",
                      BranchExportResult::Failed, "导出失败："});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        curRoleSn = QLatin1String(c.role);
        const BranchExportResult r = exportTo(c.folder, {2024, 3, 1}, {2024, 3, 31});
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(lastExport(), "2024-01-05");
    }
    EXPECT_TRUE(files(out.path()).isEmpty());
    EXPECT_TRUE(files(readOnly).isEmpty());
    // Write permission is given back before `out` is destroyed and removes its folders.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Without a branch row there is nothing to export.
    curRoleSn = kAdministratorRole;
    // With the administrator back and a writable folder, the missing row is the only reason left
    // to refuse.
    ExecSql("delete from jxc_fd");
    EXPECT_EQ(exportTo(out.path(), {2024, 3, 1}, {2024, 3, 31}).message,
              "分店信息不存在，不能导出！");
    EXPECT_TRUE(files(out.path()).isEmpty());
    EXPECT_BOOKS_BALANCED();
}

// One sheet over the 65,535 rows an .xls sheet holds refuses the export before anything
// is written, naming the sheet; one row less exports.
TEST_F(BranchTest, OversizedSheetIsRefusedBeforeWriting) {
    ExecSql("update jxc_fd set fd_dcrq='2024-01-05'");
    // 65,535 lines on one sale of the period, written straight into the line table.
    sale("XS240310010001", "2024-03-10", 1);
    // The recursion yields 2 to 65535, which is 65,534 lines; with the line of the posted sale
    // that makes exactly 65,535. Their quantities and amounts are zero, so they add rows without
    // adding value.
    ExecSql(
        "with recursive n(i) as (select 2 union all select i+1 from n where i<65535) "
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "select 'XS240310010001',?,7,0,0,1,0,'admin' from n",
        {seed::kGoodsA});
    QTemporaryDir out;
    BranchExportResult r = exportTo(out.path(), {2024, 3, 1}, {2024, 3, 31});
    ASSERT_EQ(r.kind, BranchExportResult::Done) << r.message.toStdString();
    // The rows read back exclude the headings, which take up the one remaining row of the 65,536
    // an .xls sheet has.
    EXPECT_EQ(XlsReader(r.path).readSheet("3").rows.size(), 65535);
    // The fixed clock gives both exports the same file name, so the first workbook must go before
    // the folder can show that the second attempt wrote nothing.
    QFile::remove(r.path);

    // The successful export moved the date to 2024-04-02, so the old one is put back for the
    // refusal to leave alone.
    ExecSql("update jxc_fd set fd_dcrq='2024-01-05'");
    // One more line brings the sheet to 65,536 rows, the number the message must give.
    ExecSql(
        "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,a_name) "
        "values ('XS240310010001',?,7,0,0,1,0,'admin')",
        {seed::kGoodsA});
    QList<int> progress;
    r = exportTo(out.path(), {2024, 3, 1}, {2024, 3, 31}, &progress);
    EXPECT_EQ(r.kind, BranchExportResult::Refused);
    EXPECT_TRUE(r.message.contains("“3”")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("65536")) << r.message.toStdString();
    // No progress at all shows that the size is checked before the first step of the export.
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_TRUE(files(out.path()).isEmpty());
    EXPECT_EQ(lastExport(), "2024-01-05");
}

// Every part is padded to two digits and the year loses its century: 2009 becomes 09, minute 5
// becomes 05.
TEST(BranchWorkbook, NameCarriesTheTime) {
    EXPECT_EQ(BranchWorkbookName(QDateTime(QDate(2009, 12, 31), QTime(23, 5, 9))),
              "系统数据库09_12_31_23_05_09.xls");
}
