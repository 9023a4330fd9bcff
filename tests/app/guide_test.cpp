/*
 * Exercises the guide window and the clearing and backup functions behind it, on the account set
 * the base fixture prepares. Some tests call those functions directly and compare tables or the
 * backup file; the others drive the window by its child widgets' object names, with scripted
 * answers to its questions. The window's path runs from the choice on panel 1 through the company
 * fields on panel 2 and the clearing on panel 3 to the finish button used on panel 5. Role, bill
 * mode, hooks and the window pointer are globals, so the fixture resets them around the tests.
 */
#include "guide.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlDatabase>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "guide_logic.h"
#include "helpers.h"
#include "modal.h"
#include "prompts.h"
#include "schema.h"

using namespace jxc;
using jxc::test::child;

namespace {

// Must be an id that no default row uses: the marker check takes exactly one row of this id as the
// sign of a kept table.
constexpr int kMarkerId = 99999;

class GuideTest : public test::AccountSetTest {
protected:
    // The administrator's role is the starting state because clearing throws for other roles; a
    // test of the refusal changes curRoleSn itself. The two hooks start empty, so a test that
    // needs one installs its own.
    void SetUp() override {
        AccountSetTest::SetUp();
        curRoleSn = kAdministratorRole;
        curAdminName = QStringLiteral("admin");
        billMode.clear();
        GuideHooks::purchase = nullptr;
        GuideHooks::openingStock = nullptr;
    }
    // The window is deleted while the account set still stands, and its pointer nulled so the next
    // test does not meet a dangling one. The purchase hook has to go as well: a test's lambda
    // captures its locals by reference, and they are dead by now.
    void TearDown() override {
        delete F_Guide;
        F_Guide = nullptr;
        GuideHooks::purchase = nullptr;
        GuideHooks::openingStock = nullptr;
        SetModalHandler(nullptr);
        AccountSetTest::TearDown();
    }

    // One marker row in every table: a recreated table loses it, a kept one keeps it.
    void markEveryTable() {
        for (const QString& table : AllTableNames()) {
            QStringList cols = {QStringLiteral("id")};
            Params values = {kMarkerId};
            // Works from the schema, so a new table or column needs no change here. Only columns
            // declared not null get a value; a bit column is left out of the insert and takes its
            // default.
            for (const auto& c : TableDefinition(table).columns) {
                const QString type = QString::fromLatin1(c.type);
                if (type.contains(QLatin1String("not null")) &&
                    !type.startsWith(QLatin1String("bit"))) {
                    cols << QString::fromLatin1(c.name);
                    values << QString();
                }
            }
            // One placeholder per column: the first stands for id, so the loop starts at 1. With
            // id and two further columns the result is "?,?,?".
            QString marks = QStringLiteral("?");
            for (int i = 1; i < cols.size(); ++i) marks += QStringLiteral(",?");
            ExecSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") +
                        cols.join(QLatin1Char(',')) + QStringLiteral(") values (") + marks +
                        QStringLiteral(")"),
                    values);
        }
    }
    QSet<QString> markedTables() {
        QSet<QString> kept;
        // A table recreated since the marking counts 0 and drops out of the set.
        for (const QString& table : AllTableNames())
            if (count(table, QStringLiteral("id=?"), {kMarkerId}) == 1) kept.insert(table);
        return kept;
    }
    static QSet<QString> setOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }
};

// Each choice recreates exactly the tables of its reset group and keeps the others.
TEST_F(GuideTest, ClearChoicesLeaveExactlyTheGroupsTables) {
    const QSet<QString> all = setOf(AllTableNames());
    const QSet<QString> business = setOf(BusinessTableNames());
    const QSet<QString> parties = setOf(PartyTableNames());
    struct Case {
        ClearChoice choice;
        QSet<QString> kept;
    };
    // The expected sets come from the group lists by set difference: keeping goods and operators
    // loses the business and the party tables, keeping master data loses the business tables only.
    const Case cases[] = {
        {ClearChoice::All, {}},
        {ClearChoice::KeepGoodsAndOperators, all - business - parties},
        {ClearChoice::KeepMasterData, all - business},
        {ClearChoice::None, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.choice));
        // Has to come before the marking; afterwards it would remove the marker of jxc_admin too,
        // and a kept table would look recreated.
        ExecSql(QStringLiteral("delete from jxc_admin"));  // also a changed kept table shows
        markEveryTable();
        RunClearChoice(c.choice);
        EXPECT_EQ(markedTables(), c.kept);
        if (c.choice == ClearChoice::All) {
            EXPECT_EQ(count("jxc_admin"), 1);
            // The value "admin|" means the name admin with an empty password. A null password
            // would make the whole concatenation null and fail the comparison.
            EXPECT_EQ(GetFirstValue("select a_name||'|'||a_pwd from jxc_admin"), "admin|");
            EXPECT_EQ(count("jxc_ghsxx"), 1);
            EXPECT_BOOKS_BALANCED();
        }
        RecreateAllTables();  // the next case starts from default rows
    }
    // Pins the group of jxc_kcsp: it is cleared along with the parties, so it survives
    // KeepMasterData but not KeepGoodsAndOperators.
    EXPECT_TRUE(setOf(AllTableNames()).contains("jxc_kcsp"));
    EXPECT_FALSE(business.contains("jxc_kcsp"));
    EXPECT_TRUE(parties.contains("jxc_kcsp"));
}

// The refusal must come before the first table is touched: after three refused choices every table
// still holds its marker. An empty role is refused like a wrong one.
TEST_F(GuideTest, OnlyTheAdministratorMayClear) {
    EXPECT_TRUE(MayClearData("100001"));
    for (const QString& role : {QStringLiteral("100002"), QString()}) {
        SCOPED_TRACE(QString(role).toStdString());
        curRoleSn = role;
        markEveryTable();
        for (ClearChoice c :
             {ClearChoice::All, ClearChoice::KeepGoodsAndOperators, ClearChoice::KeepMasterData}) {
            EXPECT_THROW(RunClearChoice(c), DbError);
        }
        EXPECT_EQ(markedTables(), setOf(AllTableNames()));
        ExecSql(QStringLiteral("delete from jxc_admin where id=?"), {kMarkerId});
        // Takes the markers out again, so the second role can insert its own under the same id.
        for (const QString& t : AllTableNames())
            ExecSql(QStringLiteral("delete from ") + t + QStringLiteral(" where id=?"),
                    {kMarkerId});
    }
}

TEST_F(GuideTest, BackupIsAConsistentCopyInTheProgramFolder) {
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(ClearingBackupFileName(t), "系统数据库24_03_05_07_08_09.Dat");
    // Written just before the backup, so finding it in the copy shows that the file holds the
    // current data.
    ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100002','备份里的')");
    const QString path = BackupBeforeClearing(t);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(programDir()).absolutePath());
    ASSERT_TRUE(QFileInfo::exists(path));
    {
        // A named connection leaves the default one, open on the live account set, in place. The
        // block ends the lives of db and q before removeDatabase, which Qt requires to be called
        // with no object still using the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "backup_check");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("select ghs_name from jxc_ghsxx where ghs_sn='100002'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "备份里的");
    }
    QSqlDatabase::removeDatabase("backup_check");
    EXPECT_THROW(BackupBeforeClearing(t), DbError);  // never overwrites a backup
}

TEST_F(GuideTest, CompanyStepWritesTrimmedFieldsOnlyWithAName) {
    TF_Guide* g = EnsureGuide();
    g->show();
    child<QRadioButton>(g, "rUse")->setChecked(true);
    EXPECT_EQ(child<QPushButton>(g, "btnOK1")->text(), "下一步");
    child<QPushButton>(g, "btnOK1")->click();
    ASSERT_EQ(g->currentPanel(), 2);
    EXPECT_EQ(child<QLineEdit>(g, "tname")->text(), "Tarvex农资经营部");

    // A name of blanks counts as no name: the step neither advances nor writes, and the stored
    // name stays.
    child<QLineEdit>(g, "tname")->setText("   ");
    child<QPushButton>(g, "btnNext2")->click();
    EXPECT_EQ(g->currentPanel(), 2);
    EXPECT_EQ(GetFirstValue("select c_name from jxc_company"), "Tarvex农资经营部");

    child<QLineEdit>(g, "tname")->setText(" 丰收农资 ");
    child<QLineEdit>(g, "tjc")->setText(" 丰收 ");
    child<QLineEdit>(g, "ttele")->setText(" 123 ");
    child<QLineEdit>(g, "taddress")->setText(" 东街 ");
    child<QPushButton>(g, "btnNext2")->click();
    EXPECT_EQ(g->currentPanel(), 3);
    EXPECT_EQ(
        GetFirstValue("select c_name||'|'||c_jc||'|'||c_tele||'|'||c_address from jxc_company"),
        "丰收农资|丰收|123|东街");
}

TEST_F(GuideTest, ClearingStepAsksRefusesAndRuns) {
    TF_Guide* g = EnsureGuide();
    g->show();
    // The bill tells whether the business tables were cleared, the second supplier whether the
    // party tables were: 2 suppliers means kept, 1 means back to the default row.
    ExecSql("insert into jxc_jhd (j_sn,ghs_sn) values ('CJ1','100001')");
    ExecSql("insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100002','乙')");

    // A non-administrator is refused before any question.
    curRoleSn = "100002";
    g->showPanel(3);
    {
        // Each click gets a script of its own, so texts() holds the prompts of that click alone. A
        // clearing question asked after the refusal would show as a second text.
        test::ScriptedPrompts prompts;
        child<QPushButton>(g, "btnNext3")->click();
        EXPECT_EQ(prompts.texts(), QStringList{"只有系统管理员才能进行数据清理操作！"});
    }
    EXPECT_EQ(g->currentPanel(), 3);
    EXPECT_EQ(count("jxc_jhd"), 1);

    curRoleSn = kAdministratorRole;
    {  // No to the clearing question: nothing changes.
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::No);
        child<QPushButton>(g, "btnNext3")->click();
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要进行数据清理操做吗？"});
    }
    EXPECT_EQ(g->currentPanel(), 3);
    EXPECT_EQ(count("jxc_jhd"), 1);

    // Keep partners: bills go, the second supplier stays; no backup wanted.
    child<QRadioButton>(g, "rClear3")->setChecked(true);
    {
        test::ScriptedPrompts prompts;
        // Answers are used in the order of the questions: Yes to clearing, then No to the backup.
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::No);
        child<QPushButton>(g, "btnNext3")->click();
    }
    EXPECT_EQ(g->currentPanel(), 4);
    EXPECT_EQ(count("jxc_jhd"), 0);
    EXPECT_EQ(count("jxc_ghsxx"), 2);
    EXPECT_TRUE(QDir(programDir()).entryList({"*.Dat"}).isEmpty());

    // Keep goods and operators, with the backup first: the partners go.
    g->showPanel(3);
    child<QRadioButton>(g, "rClear2")->setChecked(true);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        prompts.answer(PromptAnswer::Yes);
        // The third prompt is the message naming the backup file, which only needs its Ok.
        prompts.answer(PromptAnswer::Ok);
        child<QPushButton>(g, "btnNext3")->click();
        ASSERT_EQ(prompts.texts().size(), 3);
        EXPECT_TRUE(prompts.texts()[2].startsWith("数据库已备份到："));
    }
    // The folder held no .Dat file after the previous clearing, so this one comes from the backup
    // just confirmed.
    EXPECT_EQ(QDir(programDir()).entryList({"系统数据库*.Dat"}).size(), 1);
    EXPECT_EQ(count("jxc_ghsxx"), 1);

    // Skipping asks its own question.
    g->showPanel(3);
    child<QRadioButton>(g, "rClear4")->setChecked(true);
    {
        test::ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        child<QPushButton>(g, "btnNext3")->click();
        EXPECT_EQ(prompts.texts(), QStringList{"您确定不清除任何数据，准备进行下一步吗？"});
    }
    EXPECT_EQ(g->currentPanel(), 4);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(GuideTest, FinishOpensPurchaseInReceiptModeAndHooksGateButtons) {
    int purchases = 0;
    // The fixture does not reset this hook, so the test saves it here and restores it at its end.
    // It is emptied before the window is made and shown, so that btn44 is judged without it.
    const auto savedWarehouses = GuideHooks::warehouses;
    GuideHooks::warehouses = nullptr;
    TF_Guide* g = EnsureGuide();
    g->show();
    EXPECT_FALSE(child<QPushButton>(g, "btn44")->isEnabled());  // warehouses not wired
    EXPECT_TRUE(child<QPushButton>(g, "btn42")->isEnabled());   // suppliers are ours
    GuideHooks::purchase = [&] {
        // Checked inside the hook because the mode must already be set when the purchase window is
        // opened, not merely after the click.
        EXPECT_EQ(billMode, "0");
        ++purchases;
    };
    g->hide();
    g->show();  // every showing starts again at panel 1
    EXPECT_EQ(g->currentPanel(), 1);
    g->showPanel(5);
    child<QPushButton>(g, "btnFinish")->click();
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(g->isVisible());
    GuideHooks::warehouses = savedWarehouses;
}

}  // namespace

// Clearing asks with No as the default button, and the step says plainly that clearing
// everything takes the company data of step 2 with it.
TEST_F(GuideTest, ClearingIsADestructiveQuestionAndNamesTheCompanyData) {
    TF_Guide* g = EnsureGuide();
    g->show();
    g->showPanel(3);
    auto* note = child<QLabel>(g, "lCompanyCleared");
    // isVisible is true only when the parents are shown too, so the window and panel 3 come first.
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("第二步")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("单位信息")) << note->text().toStdString();
    curRoleSn = kAdministratorRole;
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::No);
    child<QPushButton>(g, "btnNext3")->click();
    ASSERT_EQ(prompts.calls().size(), 1);
    // The kind of the prompt is compared here, not its text: YesNoDestructive is the question that
    // defaults to No.
    EXPECT_EQ(prompts.calls()[0].kind, PromptKind::YesNoDestructive);
    EXPECT_EQ(g->currentPanel(), 3);
}
