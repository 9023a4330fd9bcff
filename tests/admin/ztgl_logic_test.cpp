// Account sets: creation next to files left behind and failing halfway, file names the
// program does not own, the open set, deletion that spares files others use, and backup
// and restore of a set that is not open.

#include "ztgl_logic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "year_bills_seed.h"

using namespace jxc;

namespace {

// A fixed moment handed to backup and restore in place of the clock, so the backup's file name can
// be checked exactly: 2026-05-02 08:00:01 ends up as "26_05_02_08_00_01".
const QDateTime kWhen(QDate(2026, 5, 2), QTime(8, 0, 1));

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same
// here; comparing with non-empty bytes also shows that the file exists.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. ASSERT_TRUE needs a function returning void and leaves only
// this helper, so the calling test goes on after a failure.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// One value of a statement on an account-set file of its own.
QString valueIn(const QString& file, const QString& sql) {
    // Stays null when opening or the statement fails, which matches neither "0" nor "1", so such a
    // failure shows up in the caller's comparison.
    QString v;
    {
        // The inner block destroys the query and the database handle before removeDatabase runs;
        // Qt requires that no handle on a connection is left when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "set_check");
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) v = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("set_check");
    return v;
}

// Each test begins as the administrator, with the account-set list connected and an empty folder
// of its own for backups.
class ZtglLogicTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        test::LogInAsAdministrator();
        ConnectZtDatabase();
        ASSERT_TRUE(folder_.isValid());
    }
    void TearDown() override {
        // The list's connection is closed before the base fixture takes down its own part, the
        // reverse of the order in SetUp.
        CloseZtDatabase();
        test::AccountSetTest::TearDown();
    }
    // Counts the rows of the account-set list that meet a condition. The condition is pasted into
    // the statement as it stands, with p filling its placeholders; "1=1" counts the whole list.
    int zt(const QString& where, const Params& p = {}) {
        return GetZtFirstValue(QStringLiteral("select count(*) from jxc_xtzt where ") + where, p)
            .toInt();
    }
    // Writes the list row alone: no database file is made and other rows keep their default flag.
    // Tests can so set up states such as two defaults, a shared file or a row without a file.
    void addRow(const QString& sn, const QString& name, const QString& dbName,
                bool isDefault = false) {
        ExecOn(F_DataModule->ADOConnZT(),
               "insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname) "
               "values (?,?,?,0,'',?)",
               {sn, name, isDefault ? 1 : 0, dbName});
    }
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

// Only 100001 has a row, so 100002 would be next, but a file of that number exists. The number is
// skipped and the set becomes 100003, in its row as well as in its file name.
TEST_F(ZtglLogicTest, CreationTakesTheNextFreeFileAndNeverOverwritesOne) {
    // A marker row in the default set, written before the creation so that the copy can be
    // recognised by it.
    ExecSql("insert into jxc_ckjth (g_sn,jt_rq) values ('默认帐套的行','2026-01-01')");
    // A file left behind by a set whose row is gone.
    const QString leftover = DataFilePath("jxc_100002.mdb");
    writeFile(leftover, "留下的文件");
    QString sn;
    EXPECT_EQ(
        CreateAccountSet({QStringLiteral("  分店  "), QStringLiteral("备注"), true, false}, &sn),
        QString());
    EXPECT_EQ(sn, "100003");
    EXPECT_EQ(contentOf(leftover), QByteArray("留下的文件"));
    const QString file = DataFilePath("jxc_100003.mdb");
    // The new set starts as a copy of the default set, with its data.
    EXPECT_EQ(valueIn(file, "select count(*) from jxc_ckjth where g_sn='默认帐套的行'"), "1");
    QSqlQuery q(F_DataModule->ADOConnZT());
    ASSERT_TRUE(q.exec("select zt_sn,zt_name,zt_default,zt_dbname from jxc_xtzt order by id"));
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString()}
                    .join('|');
    // The name was stored without its outer spaces, and the new set, asked for as default, took
    // the flag from 100001.
    EXPECT_EQ(rows, (QStringList{"100001|系统默认帐套|0|jxc.mdb", "100003|分店|1|jxc_100003.mdb"}));
    EXPECT_EQ(CreateAccountSet({QStringLiteral("   "), {}, false, false}), "帐套名称必须填写！");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ZtglLogicTest, CreationFailingHalfwayLeavesNeitherRowNorFile) {
    // The trigger makes just the insert of the list row fail, while reading and updating the list
    // still work.
    ExecOn(
        F_DataModule->ADOConnZT(),
        "create trigger no_rows before insert on jxc_xtzt begin select raise(abort,'满了'); end");
    EXPECT_THROW(CreateAccountSet({QStringLiteral("分店"), {}, true, false}), DbError);
    EXPECT_EQ(zt("1=1"), 1);
    EXPECT_EQ(zt("zt_default<>0 and zt_sn='100001'"), 1);  // the default flag came back too
    // The pattern matches files of numbered sets such as jxc_100002.mdb but not the default
    // jxc.mdb, so an empty list means no copy was left behind.
    EXPECT_EQ(QDir(DataFilePath("")).entryList({"jxc_1*"}, QDir::Files), QStringList());
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ZtglLogicTest, FileNamesTheProgramDoesNotOwnAreNeverTouched) {
    writeFile(DataFilePath("jxc_1.mdb.bak"), "x");
    writeFile(QDir(programDir()).filePath("outside.mdb"), "y");
    // In turn: an extra suffix, a step up out of the folder, letters where the number belongs, an
    // absolute path and an empty name.
    const QList<QPair<QString, QString>> bad = {
        {"100002", "jxc_1.mdb.bak"},
        {"100003", "../outside.mdb"},
        {"100004", "jxc_abc.mdb"},
        {"100005", "/tmp/jxc_5.mdb"},
        {"100006", ""},
    };
    for (const auto& [sn, name] : bad) addRow(sn, QStringLiteral("坏的"), name);
    // The question and the action must give the same text, which ends in the offending name, and
    // the row must still be there afterwards.
    for (const auto& [sn, name] : bad) {
        SCOPED_TRACE(name.toStdString());
        const QString refusal = QStringLiteral("帐套数据库文件名不正确：") + name;
        EXPECT_EQ(DeleteAccountSetRefusal(sn), refusal);
        EXPECT_EQ(DeleteAccountSet(sn), refusal);
        EXPECT_EQ(BackupAccountSet(sn, folder(), kWhen), refusal);
        EXPECT_EQ(RestoreAccountSetRefusal(sn), refusal);
        EXPECT_EQ(zt("zt_sn=?", {sn}), 1);
    }
    EXPECT_EQ(contentOf(DataFilePath("jxc_1.mdb.bak")), QByteArray("x"));
    EXPECT_EQ(contentOf(QDir(programDir()).filePath("outside.mdb")), QByteArray("y"));
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

TEST_F(ZtglLogicTest, DeletionRefusalsAndTheFilesItSpares) {
    // Two files serve four rows: 100002 and 100003 share one, 100004 and 100005 the other. 100006
    // names the default set's file.
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100002.mdb")));
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100004.mdb")));
    addRow("100002", "分店", "jxc_100002.mdb");
    addRow("100003", "分店的别名", "jxc_100002.mdb");
    addRow("100004", "仓库", "jxc_100004.mdb");
    addRow("100005", "默认", "jxc_100004.mdb", true);
    addRow("100006", "借用默认文件", "jxc.mdb");

    struct Case {
        const char* sn;
        QString refusal;
    };
    // The set logged into is 100004's, 100005 the default.
    ExecOn(F_DataModule->ADOConnZT(), "update jxc_xtzt set zt_default=0 where zt_sn='100001'");
    ConnectDatabase("jxc_100004.mdb");
    curDbName = QStringLiteral("jxc_100004.mdb");
    // 100005 also names the open file, yet the answer is the one for the default, so that test
    // comes first. 100001 is neither default nor open by now, which leaves the built-in rule as
    // the only ground.
    const QList<Case> refused = {
        {"100005", QStringLiteral("默认帐套不能删除！")},
        {"100001", QStringLiteral("系统内置帐套不能删除！")},
        {"100004", QStringLiteral("该帐套为当前正在使用帐套，不能删除！")},
        {"100009", QStringLiteral("帐套不存在！")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sn);
        EXPECT_EQ(DeleteAccountSet(QLatin1String(c.sn)), c.refusal);
    }
    EXPECT_EQ(zt("1=1"), 6);

    // Another row names the file: the row goes, the file stays; then the last row takes it.
    EXPECT_EQ(DeleteAccountSet("100002"), QString());
    EXPECT_TRUE(QFileInfo::exists(DataFilePath("jxc_100002.mdb")));
    EXPECT_EQ(DeleteAccountSet("100003"), QString());
    EXPECT_FALSE(QFileInfo::exists(DataFilePath("jxc_100002.mdb")));
    // A row naming the default set's file never takes it along.
    EXPECT_EQ(DeleteAccountSet("100006"), QString());
    EXPECT_TRUE(QFileInfo::exists(DataFilePath("jxc.mdb")));
    // A set whose file is gone already: the row goes without a word.
    addRow("100007", "无文件", "jxc_100007.mdb");
    EXPECT_EQ(DeleteAccountSet("100007"), QString());
    // Of the six rows 100002, 100003 and 100006 are gone, and 100007 came and went; 100001, 100004
    // and 100005 remain.
    EXPECT_EQ(zt("1=1"), 3);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ZtglLogicTest, ADefaultIsAlwaysKept) {
    addRow("100002", "分店", "jxc_100002.mdb", true);
    ExecOn(F_DataModule->ADOConnZT(), "update jxc_xtzt set zt_default=0 where zt_sn='100001'");
    // Takes the flag from the only default there is; it falls back to the built-in set 100001.
    EXPECT_EQ(ModifyAccountSet("100002", {QStringLiteral("分店二"), {}, false, true}), QString());
    EXPECT_EQ(zt("zt_default<>0"), 1);
    EXPECT_EQ(zt("zt_sn='100001' and zt_default<>0"), 1);
    EXPECT_EQ(zt("zt_sn='100002' and zt_name='分店二' and zt_forbid<>0"), 1);
    // The built-in set keeps its name and note; only its default flag changes.
    EXPECT_EQ(
        ModifyAccountSet("100001", {QStringLiteral("改名"), QStringLiteral("注"), false, true}),
        QString());
    // The request to forbid the set is dropped as well, and the default flag stays although it was
    // asked to go, since no other set holds it.
    EXPECT_EQ(zt("zt_sn='100001' and zt_name='系统默认帐套' and zt_forbid=0 and zt_default<>0"), 1);
}

TEST_F(ZtglLogicTest, BackupAndRestoreOfASetThatIsNotOpen) {
    ASSERT_TRUE(QFile::copy(DataFilePath("jxc.mdb"), DataFilePath("jxc_100002.mdb")));
    // The slash and the colon cannot stand in a file name everywhere; the backup's name below has
    // an underscore for each.
    addRow("100002", "分店/北:区", "jxc_100002.mdb");
    QString file;
    EXPECT_EQ(BackupAccountSet("100002", folder(), kWhen, &file), QString());
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(folder()).absolutePath());
    EXPECT_EQ(QFileInfo(file).fileName(), "分店_北_区26_05_02_08_00_01.DAT");
    EXPECT_EQ(BackupAccountSet("100002", "  ", kWhen), "备份路径必须填写！");

    // The set changes, then comes back from the backup; the safety copy holds the change.
    {
        // A connection of its own changes the file, and the block closes it before the restore
        // replaces that file.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "branch");
        db.setDatabaseName(DataFilePath("jxc_100002.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("insert into jxc_ckjth (g_sn,jt_rq) values ('变化','2026-05-03')"));
    }
    QSqlDatabase::removeDatabase("branch");
    QString safety;
    EXPECT_EQ(RestoreAccountSet("100002", file, kWhen.addSecs(5), &safety), QString());
    EXPECT_EQ(
        valueIn(DataFilePath("jxc_100002.mdb"), "select count(*) from jxc_ckjth where g_sn='变化'"),
        "0");
    EXPECT_EQ(valueIn(safety, "select count(*) from jxc_ckjth where g_sn='变化'"), "1");
    // SQLite answers with the single row "ok" when it finds the file sound.
    EXPECT_EQ(valueIn(DataFilePath("jxc_100002.mdb"), "pragma integrity_check"), "ok");

    // A bad file is refused with the set untouched; the open set is restored elsewhere.
    const QString text = QDir(folder()).filePath("text.DAT");
    writeFile(text, "not a database");
    // Taken after the successful restore, so the comparison shows that the refused one changed not
    // a byte.
    const QByteArray before = contentOf(DataFilePath("jxc_100002.mdb"));
    EXPECT_EQ(RestoreAccountSet("100002", text, kWhen.addSecs(9)),
              "所选文件不是本系统的数据库文件，不能恢复！");
    EXPECT_EQ(contentOf(DataFilePath("jxc_100002.mdb")), before);
    EXPECT_EQ(RestoreAccountSetRefusal("100001"),
              "该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行"
              "恢复操作！");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ZtglLogicTest, EveryActionTestsTheRight) {
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) values "
        "('100002','店员','1','1','1','1','1','111111111111011')");
    // The 0 in the role's last string is its 13th character, counted from 1. The same number
    // 100002 below is an account set, unrelated to this role.
    curRoleSn = QStringLiteral("100002");  // all but right 13
    addRow("100002", "分店", "jxc_100002.mdb");
    const QString refusal = QStringLiteral("您没有权限进行帐套管理！");
    EXPECT_EQ(CreateAccountSet({QStringLiteral("新"), {}, false, false}), refusal);
    EXPECT_EQ(ModifyAccountSet("100002", {QStringLiteral("新"), {}, false, false}), refusal);
    EXPECT_EQ(DeleteAccountSet("100002"), refusal);
    EXPECT_EQ(BackupAccountSet("100002", folder(), kWhen), refusal);
    EXPECT_EQ(RestoreAccountSet("100002", DataFilePath("jxc.mdb"), kWhen), refusal);
    // The built-in set and the row added above: nothing was created or deleted, and the next check
    // shows the name unchanged.
    EXPECT_EQ(zt("1=1"), 2);
    EXPECT_EQ(zt("zt_name='分店'"), 1);
}

}  // namespace
