#include "schema_upgrade.h"

#include <QComboBox>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include "backup.h"
#include "datamodule.h"
#include "fixture.h"
#include "login.h"
#include "prompts.h"
#include "schema.h"

using namespace jxc;
using jxc::schema::ScopedUpgradeSteps;
using jxc::schema::TableDef;
using jxc::schema::UpgradeStep;
using jxc::test::ScriptedPrompts;

namespace {

// A private connection to a file for setting it up or looking into it; closed with the object.
class FileDb {
public:
    explicit FileDb(const QString& path)
        : name_(QStringLiteral("upgrade_test_") + QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open()) << path.toStdString();
    }
    ~FileDb() {
        {
            QSqlDatabase d = db();
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    void exec(const QString& sql, const Params& params = {}) { ExecOn(db(), sql, params); }
    QStringList rows(const QString& sql) const {
        QStringList out;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << ValueText(q.value(i));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

private:
    QString name_;
};

int userVersion(const QString& path) {
    FileDb f(path);
    return f.rows(QStringLiteral("pragma user_version")).value(0).toInt();
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Everything SQLite records of a file's shape: each table, index and its statement, and
// each column with its type, null rule, default and key flag, in column order.
QStringList shapeOf(const QString& path) {
    FileDb f(path);
    QStringList shape = f.rows(
        // The planner's statistics (sqlite_stat*) are no part of the shape: the program
        // gathers them as it sees fit.
        QStringLiteral("select type, name, tbl_name, sql from sqlite_master where name not like "
                       "'sqlite_stat%' order by type, name"));
    for (const QString& table :
         f.rows(QStringLiteral("select name from sqlite_master where type='table' and name not "
                               "like 'sqlite_stat%' order by name")))
        shape += f.rows(QStringLiteral("select '%1', * from pragma_table_info('%1')").arg(table));
    return shape;
}

bool hasIndex(const QString& path, const QString& name) {
    FileDb f(path);
    return !f.rows(QStringLiteral("select name from sqlite_master where type='index' and name='%1'")
                       .arg(name))
                .isEmpty();
}

const QStringList kV2Indexes = {"ix_jxc_kcsp_ck_sn_g_sn", "ix_jxc_yhzh_yh_name",
                                "ix_jxc_goods_g_sptm"};

// The business rows the old file holds; they must come through the upgrade unchanged.
const QStringList kDataTables = {"jxc_goods", "jxc_kcsp", "jxc_yhzh", "jxc_admin"};

QMap<QString, QStringList> dataRows(const QString& path) {
    FileDb f(path);
    QMap<QString, QStringList> out;
    for (const QString& t : kDataTables)
        out.insert(t, f.rows(QStringLiteral("select * from %1 order by id").arg(t)));
    return out;
}

// The definition as the earliest builds had it: no further indexes, and optionally
// without one of its columns (with that column left out of its default rows too).
TableDef oldShape(const QString& table, const char* missingColumn = nullptr) {
    TableDef def = TableDefinition(table);
    def.indexes.clear();
    def.withoutPlainIndex.clear();  // the first build made every plain index
    if (!missingColumn) return def;
    std::erase_if(def.columns,
                  [&](const schema::Column& c) { return qstrcmp(c.name, missingColumn) == 0; });
    for (schema::Row& row : def.rows)
        std::erase_if(row,
                      [&](const auto& cell) { return qstrcmp(cell.first, missingColumn) == 0; });
    return def;
}

// An account set as the first build wrote it (version 1, user_version 0, WAL): every
// table with its default rows and its plain indexes, none of the later indexes; plus a
// few rows of business. `missingTable` and `missingGoodsColumn` shape still older files
// for the tests of later steps.
void writeVersion1File(const QString& path, const QString& missingTable = QString(),
                       const char* missingGoodsColumn = nullptr) {
    FileDb f(path);
    f.rows(QStringLiteral("pragma journal_mode=WAL"));
    f.exec(QStringLiteral("begin"));
    for (const QString& t : AllTableNames()) {
        if (t == missingTable) continue;
        RecreateTableOn(
            f.db(), oldShape(t, t == QLatin1String("jxc_goods") ? missingGoodsColumn : nullptr));
    }
    f.exec(
        QStringLiteral("insert into jxc_goods (g_sn, g_name, g_sptm, g_kc, g_jy) "
                       "values ('10000001', '尿素', '6901234567890', 12.5, 0)"));
    f.exec(
        QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj) "
                       "values ('10000001', '100001', 12.5, 2.35)"));
    f.exec(QStringLiteral("update jxc_yhzh set yh_zje=1250.75 where yh_name='现金'"));
    f.exec(
        QStringLiteral("insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) "
                       "values ('100002', '王五', '100001', 'wang')"));
    f.exec(QStringLiteral("commit"));
    f.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    ASSERT_EQ(f.rows(QStringLiteral("pragma user_version")), QStringList{"0"});
}

// A program folder whose data files each test replaces before the data module opens them.
class SchemaUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        jxc::test::LayDownDataFolder(dir_.path());
        SetProgramDir(dir_.path());
        F_DataModule = new TF_DataModule;
    }
    void TearDown() override {
        delete F_DataModule;
        F_DataModule = nullptr;
        SetProgramDir(QString());
    }

    QString setFile() const { return DataFilePath(QStringLiteral("jxc.mdb")); }
    QString listFile() const { return DataFilePath(QStringLiteral("codeinfo.dll")); }

    // Replaces a data file by one written by `write`.
    template <class Write>
    void replace(const QString& path, Write write) {
        for (const QString& f : QStringList{path, path + "-wal", path + "-shm"}) QFile::remove(f);
        write(path);
    }

    // A fresh account set made now (under whatever steps are in force), for comparison.
    QString freshSetFile() {
        const QString path = scratch_.filePath(QUuid::createUuid().toString(QUuid::Id128));
        CreateAccountSetFile(path);
        return path;
    }

    // A data module with no connection open, so the files can be looked into or replaced.
    static void reopenDataModule() {
        delete F_DataModule;
        F_DataModule = new TF_DataModule;
    }

    static void setUserVersion(const QString& path, int version) {
        FileDb f(path);
        f.exec(QStringLiteral("pragma user_version = %1").arg(version));
    }

private:
    QTemporaryDir dir_;
    QTemporaryDir scratch_;
};

}  // namespace

TEST_F(SchemaUpgradeTest, FreshFilesCarryTheCurrentVersionAndStepsAreNumberedInOrder) {
    for (SchemaFile kind : {SchemaFile::AccountSet, SchemaFile::AccountSetList}) {
        const std::vector<UpgradeStep>& steps = schema::UpgradeSteps(kind);
        for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].version, int(i) + 2);
        EXPECT_EQ(CurrentSchemaVersion(kind), int(steps.size()) + 1);
    }
    EXPECT_GE(CurrentSchemaVersion(SchemaFile::AccountSet), 2);
    // The files the fixture lays down are made by CreateAccountSetFile and
    // CreateAccountSetListFile, as the build's data folder is.
    EXPECT_EQ(userVersion(setFile()), CurrentSchemaVersion(SchemaFile::AccountSet));
    EXPECT_EQ(userVersion(listFile()), CurrentSchemaVersion(SchemaFile::AccountSetList));
    for (const QString& ix : kV2Indexes) EXPECT_TRUE(hasIndex(setFile(), ix)) << ix.toStdString();
}

TEST_F(SchemaUpgradeTest, OpeningAVersion1SetUpgradesItToTheFreshShape) {
    replace(setFile(), [](const QString& p) { writeVersion1File(p); });
    const QMap<QString, QStringList> before = dataRows(setFile());
    for (const QString& ix : kV2Indexes) ASSERT_FALSE(hasIndex(setFile(), ix));

    F_DataModule->DataModuleCreate();  // start-up opens the default set
    EXPECT_EQ(GetFirstValue("select g_name from jxc_goods where g_sptm=?", {"6901234567890"}),
              "尿素");
    reopenDataModule();

    EXPECT_EQ(userVersion(setFile()), CurrentSchemaVersion(SchemaFile::AccountSet));
    for (const QString& ix : kV2Indexes) EXPECT_TRUE(hasIndex(setFile(), ix)) << ix.toStdString();
    EXPECT_EQ(dataRows(setFile()), before);
    EXPECT_EQ(shapeOf(setFile()), shapeOf(freshSetFile()));

    // A file already current is opened without a write.
    const QByteArray upgraded = bytesOf(setFile());
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    reopenDataModule();
    EXPECT_EQ(bytesOf(setFile()), upgraded);
}

// A backup keeps the file's version, so a restore of an old backup (the file copied over
// the set's, then the set reconnected) is upgraded like any old file.
TEST_F(SchemaUpgradeTest, ARestoredOldBackupIsUpgradedOnReconnecting) {
    QTemporaryDir folder;
    const QString old = folder.filePath("old.mdb");
    writeVersion1File(old);
    const QString backup = BackupDatabaseFileTo(old, folder.path(), QStringLiteral("系统默认帐套"),
                                                QDateTime::currentDateTime());
    EXPECT_EQ(userVersion(backup), 0);
    const QMap<QString, QStringList> rows = dataRows(old);

    F_DataModule->DataModuleCreate();
    reopenDataModule();  // the restore closes ADOConn, copies, reconnects
    replace(setFile(), [&](const QString& p) { ASSERT_TRUE(QFile::copy(backup, p)); });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(GetFirstValue("pragma user_version").toInt(),
              CurrentSchemaVersion(SchemaFile::AccountSet));
    reopenDataModule();
    EXPECT_EQ(dataRows(setFile()), rows);
    EXPECT_EQ(shapeOf(setFile()), shapeOf(freshSetFile()));
}

TEST_F(SchemaUpgradeTest, NewerFilesAreRefusedAndLeftUntouched) {
    struct Case {
        const char* what;
        SchemaFile kind;
        QString path;
        std::function<void()> open;
        QString connection;
    };
    const Case cases[] = {
        {"帐套文件", SchemaFile::AccountSet, setFile(),
         [] { ConnectDatabase(QStringLiteral("jxc.mdb")); }, kADOConn},
        {"帐套列表文件", SchemaFile::AccountSetList, listFile(), [] { ConnectZtDatabase(); },
         kADOConnZT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int current = CurrentSchemaVersion(c.kind);
        setUserVersion(c.path, current + 1);
        const QByteArray bytes = bytesOf(c.path);
        try {
            c.open();
            ADD_FAILURE() << "a newer file was opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().endsWith(
                QStringLiteral("%1版本(%2)高于本程序支持的版本(%3)，请升级程序后再打开。")
                    .arg(QString::fromUtf8(c.what))
                    .arg(current + 1)
                    .arg(current)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(QSqlDatabase::database(c.connection, false).isOpen());
        EXPECT_EQ(bytesOf(c.path), bytes);
        EXPECT_EQ(userVersion(c.path), current + 1);
    }
}

TEST_F(SchemaUpgradeTest, AStepFailingMidwayLeavesTheFileAsItWas) {
    // A damaged old file: jxc_goods is gone, so the step makes its first two indexes and
    // then fails on the third.
    replace(setFile(), [](const QString& p) {
        writeVersion1File(p);
        FileDb f(p);
        f.exec(QStringLiteral("drop table jxc_goods"));
        f.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    });
    const QByteArray bytes = bytesOf(setFile());
    try {
        ConnectDatabase(QStringLiteral("jxc.mdb"));
        ADD_FAILURE() << "the damaged file was opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("帐套文件由版本1升级到版本2失败")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("jxc_goods"))) << e.message().toStdString();
    }
    EXPECT_FALSE(F_DataModule->ADOConn().isOpen());
    EXPECT_EQ(bytesOf(setFile()), bytes);
    EXPECT_EQ(userVersion(setFile()), 0);
    for (const QString& ix : kV2Indexes) EXPECT_FALSE(hasIndex(setFile(), ix)) << ix.toStdString();
}

TEST_F(SchemaUpgradeTest, LaterStepsAddMissingTablesAndColumnsAsAFreshFileHasThem) {
    // The program's own steps after the first, folded into step 2 here so that the test's
    // step 3 comes right after them.
    const auto builtInSteps = [](QSqlDatabase db) {
        schema::UpgradeToV2(db);
        schema::UpgradeToV3(db);
        schema::UpgradeToV4(db);
        schema::UpgradeToV5(db);
        schema::UpgradeToV6(db);
        schema::UpgradeToV7(db);
        schema::UpgradeToV8(db);
        schema::UpgradeToV9(db);
        schema::UpgradeToV10(db);
        schema::UpgradeToV11(db);
        schema::UpgradeToV12(db);
        schema::UpgradeToV13(db);
        schema::UpgradeToV14(db);
        schema::UpgradeToV15(db);
        schema::UpgradeToV16(db);
        schema::UpgradeToV17(db);
        schema::UpgradeToV18(db);
        schema::UpgradeToV19(db);
        schema::UpgradeToV20(db);
        schema::UpgradeToV21(db);
    };
    // Built before the steps below are in force: a version-2 file.
    const QString version2 = [&] {
        ScopedUpgradeSteps two(SchemaFile::AccountSet, {{2, builtInSteps}});
        return freshSetFile();
    }();
    int ran2 = 0, ran3 = 0;
    ScopedUpgradeSteps steps(
        SchemaFile::AccountSet,
        {{2,
          [&](QSqlDatabase db) {
              ++ran2;
              builtInSteps(db);
          }},
         {3, [&](QSqlDatabase db) {
              ++ran3;
              schema::EnsureTable(db, QStringLiteral("jxc_mryt"));
              schema::EnsureColumn(db, QStringLiteral("jxc_goods"), QStringLiteral("ghs_sn"));
              // Present already: nothing happens.
              schema::EnsureTable(db, QStringLiteral("jxc_kcsp"));
              schema::EnsureColumn(db, QStringLiteral("jxc_kcsp"), QStringLiteral("g_sn"));
          }}});
    ASSERT_EQ(CurrentSchemaVersion(SchemaFile::AccountSet), 3);
    const QStringList fresh = shapeOf(freshSetFile());

    // A version-1 file lacking the table and the goods column the third step adds.
    replace(setFile(), [](const QString& p) { writeVersion1File(p, "jxc_mryt", "ghs_sn"); });
    const QStringList goodsBefore =
        FileDb(setFile()).rows("select g_sn, g_name, g_kc from jxc_goods order by id");
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(ran2, 1);
    EXPECT_EQ(ran3, 1);
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_mryt").toInt(),
              int(TableDefinition("jxc_mryt").rows.size()));
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_goods where ghs_sn is null"), "2");
    reopenDataModule();
    EXPECT_EQ(shapeOf(setFile()), fresh);
    EXPECT_EQ(FileDb(setFile()).rows("select g_sn, g_name, g_kc from jxc_goods order by id"),
              goodsBefore);
    EXPECT_EQ(userVersion(setFile()), 3);

    // Only the missing steps run: none for the file just upgraded, the third for a version-2 file.
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(ran2 + ran3, 2);
    reopenDataModule();
    replace(setFile(), [&](const QString& p) { ASSERT_TRUE(QFile::copy(version2, p)); });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    EXPECT_EQ(ran2, 1);
    EXPECT_EQ(ran3, 2);
}

// A step that puts a wider index in place of a narrower one leaves the number of indexes
// as it was; the new index still gets its statistics, as every index a step adds does.
TEST_F(SchemaUpgradeTest, AnIndexPutInPlaceOfAnotherGetsItsStatistics) {
    // The program's own steps folded into step 2, so that the test's step comes after them.
    const std::vector<UpgradeStep> builtInSteps = schema::UpgradeSteps(SchemaFile::AccountSet);
    const auto allBuiltIn = [&](QSqlDatabase db) {
        for (const UpgradeStep& s : builtInSteps) s.run(db);
    };
    const QString version2 = [&] {
        ScopedUpgradeSteps two(SchemaFile::AccountSet, {{2, allBuiltIn}});
        return freshSetFile();
    }();
    {
        FileDb f(version2);
        for (int i = 0; i < 20; ++i)
            f.exec(QStringLiteral("insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn) "
                                  "values ('xs', 'XS%1', '2024-05-0%2', '1000000%3')")
                       .arg(i)
                       .arg(i % 9 + 1)
                       .arg(i % 3));
        f.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    }
    ScopedUpgradeSteps steps(
        SchemaFile::AccountSet,
        {{2, allBuiltIn},
         {3, [](QSqlDatabase db) {
              ExecOn(db, QStringLiteral("drop index [ix_jxc_goodslist_gl_kdrq]"));
              ExecOn(db, QStringLiteral("create index [ix_test_kdrq_flag] on jxc_goodslist "
                                        "(gl_kdrq, gl_flag)"));
          }}});
    replace(setFile(), [&](const QString& p) { ASSERT_TRUE(QFile::copy(version2, p)); });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    reopenDataModule();
    EXPECT_EQ(userVersion(setFile()), 3);
    EXPECT_EQ(
        FileDb(setFile()).rows("select count(*) from sqlite_stat1 where idx='ix_test_kdrq_flag'"),
        QStringList{"1"});
}

// An account set of the version before the per-partner totals gets them on opening, filled
// from its bills, returns and payments, and kept by every write after that.
TEST_F(SchemaUpgradeTest, APreviousVersionSetGetsItsPartnerTotalsFilled) {
    replace(setFile(), [](const QString& p) {
        writeVersion1File(p);
        FileDb f(p);
        f.exec(QStringLiteral("pragma user_version = 4"));
        for (const char* sql : {
                 "insert into jxc_lsxsd (gl_djh,kh_sn,ls_yfje,ls_sfje,ls_yhje) values "
                 "('XS1','100001',100,80,5),('XS2','100001',50,null,null),('XS3','',7,7,0)",
                 "insert into jxc_xsthd (gl_djh,kh_sn,th_yfje,th_sfje) values "
                 "('XT1','100001',-20,-10)",
                 "insert into jxc_khfk (kf_sn,kh_sn,kf_fkje,kf_je) values ('KF1','100001',30,30)",
                 "insert into jxc_jhd (j_sn,ghs_sn,j_yfje,j_sfje,j_yhje) values "
                 "('CJ1','100001',200,150,1)",
                 "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkje,gf_je) values ('GF1','100001',40,0)",
             })
            f.exec(QLatin1String(sql));
        ASSERT_TRUE(f.rows(QStringLiteral("select name from sqlite_master where name='jxc_wlhz'"))
                        .isEmpty());
    });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    const auto totals = [] {
        QStringList out;
        QSqlQuery& q = OpenSelect(QStringLiteral(
            "select hz_bm,hz_sn,hz_yfje,hz_sfje,hz_yhje from jxc_wlhz where hz_yfje<>0 or "
            "hz_sfje<>0 or hz_yhje<>0 order by hz_bm,hz_sn"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), ValueText(q.value(2)),
                               ValueText(q.value(3)), ValueText(q.value(4))}
                       .join(QLatin1Char('|'));
        q.finish();
        return out;
    };
    EXPECT_EQ(totals(), QStringList({"jxc_ghsfk|100001|0|40|0", "jxc_jhd|100001|201|150|1",
                                     "jxc_khfk|100001|0|30|0", "jxc_lsxsd||7|7|0",
                                     "jxc_lsxsd|100001|155|80|5", "jxc_xsthd|100001|-20|-10|0"}));
    // Writes after the upgrade move the totals: a changed amount, a row moved to another
    // partner, a deleted row.
    ExecSql(QStringLiteral("update jxc_lsxsd set ls_sfje=50 where gl_djh='XS2'"));
    ExecSql(QStringLiteral("update jxc_jhd set ghs_sn='100002' where j_sn='CJ1'"));
    ExecSql(QStringLiteral("delete from jxc_xsthd"));
    EXPECT_EQ(totals(), QStringList({"jxc_ghsfk|100001|0|40|0", "jxc_jhd|100002|201|150|1",
                                     "jxc_khfk|100001|0|30|0", "jxc_lsxsd||7|7|0",
                                     "jxc_lsxsd|100001|155|130|5"}));
}

// An account set whose allocations lack the part they wrote off gets the column on opening,
// as a fresh set has it; its allocations keep their amounts, with no written-off part
// known (NULL, which the readers take as 0).
TEST_F(SchemaUpgradeTest, AnOlderSetGetsTheWrittenOffPartOfItsAllocations) {
    replace(setFile(), [](const QString& p) {
        writeVersion1File(p);
        FileDb f(p);
        // Such a set lacks the replaced reminder date as well, which came later.
        f.exec(QStringLiteral("drop index ix_jxc_fkmx_fk_ckrq"));
        f.exec(QStringLiteral("alter table jxc_fkmx drop column fk_ckrq"));
        f.exec(QStringLiteral("alter table jxc_fkmx drop column fk_yhje"));
        f.exec(QStringLiteral("insert into jxc_fkmx (fk_sn,gl_djh,fk_je,fk_lx) values "
                              "('KF1','XS1',30,1)"));
        f.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    reopenDataModule();
    EXPECT_EQ(shapeOf(setFile()), shapeOf(freshSetFile()));
    EXPECT_EQ(FileDb(setFile()).rows(QStringLiteral(
                  "select fk_sn,gl_djh,fk_je,fk_lx,fk_yhje is null,fk_ckrq is null from jxc_fkmx")),
              QStringList{"KF1|XS1|30|1|1|1"});
}

// An account set whose month rows lack the stock at the start of their month gets it on
// opening: the end of the warehouse's previous month row, or for its first month the end
// less the month's purchases plus its sales. The rows keep every other figure.
TEST_F(SchemaUpgradeTest, AnOlderSetGetsTheStartOfItsMonths) {
    replace(setFile(), [](const QString& p) {
        writeVersion1File(p);
        FileDb f(p);
        f.exec(QStringLiteral("alter table jxc_kcjs drop column js_qcsl"));
        f.exec(QStringLiteral("alter table jxc_kcjs drop column js_qczje"));
        f.exec(QStringLiteral(
            "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,"
            "js_xslr,js_xscb) values ('2024-01','100001',10,100,2,30,12,125,10,20),"
            "('2024-02','100001',15,150,0,0,5,50,0,0),('2024-04','100001',14,140,1,15,0,0,5,10),"
            "('2024-02','100002',5,50,0,0,0,0,0,0),('2024-03','100002',null,null,null,null,"
            "null,null,null,null)"));
        f.rows(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    reopenDataModule();
    EXPECT_EQ(shapeOf(setFile()), shapeOf(freshSetFile()));
    EXPECT_EQ(FileDb(setFile()).rows(QStringLiteral(
                  "select js_rq,ck_sn,js_qcsl,js_qczje,js_sl,js_zje,js_cgsl,js_cgje,js_xssl,"
                  "js_xscb from jxc_kcjs order by ck_sn,js_rq")),
              QStringList({"2024-01|100001|0|-5|10|100|12|125|2|20",
                           "2024-02|100001|10|100|15|150|5|50|0|0",
                           "2024-04|100001|15|150|14|140|0|0|1|10",
                           "2024-02|100002|5|50|5|50|0|0|0|0", "2024-03|100002|5|50||||||"}));
}

// An account set of the version before the kept partner names gets them on opening, one
// pair per code and stored name of its movement rows, and new and changed rows add theirs.
TEST_F(SchemaUpgradeTest, APreviousVersionSetGetsItsMovementNamesFilled) {
    replace(setFile(), [](const QString& p) {
        writeVersion1File(p);
        FileDb f(p);
        f.exec(QStringLiteral("pragma user_version = 10"));
        f.exec(
            QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,ghs_sn,ghs_name) values "
                           "('xs','XS1','100001','甲客户'),('xs','XS2','100001','甲客户'),"
                           "('xs','XS3','100001','甲农资'),('cj','',null,null)"));
    });
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    const auto pairs = [] {
        return GetFirstValue(QStringLiteral(
            "select group_concat(mc_sn||':'||mc_name,' ') from (select mc_sn,mc_name from "
            "jxc_wlmc order by mc_sn,mc_name)"));
    };
    EXPECT_EQ(pairs(), QStringLiteral(": 100001:甲农资 100001:甲客户"));
    ExecSql(
        QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,ghs_sn,ghs_name) values "
                       "('xs','XS4','100002','乙客户'),('xs','XS5','100001','甲客户')"));
    ExecSql(QStringLiteral("update jxc_goodslist set ghs_name='丙客户' where gl_djh='XS1'"));
    ExecSql(QStringLiteral("delete from jxc_goodslist where gl_djh='XS3'"));
    // A pair stays when its rows go: the kept pairs are a superset the searches test.
    EXPECT_EQ(pairs(), QStringLiteral(": 100001:丙客户 100001:甲农资 100001:甲客户 100002:乙客户"));
}

TEST_F(SchemaUpgradeTest, AnUnknownNameInAStepIsAnError) {
    replace(setFile(), [](const QString& p) { writeVersion1File(p); });
    struct Case {
        const char* what;
        std::function<void(QSqlDatabase)> step;
    };
    const Case cases[] = {
        {"undeclared index",
         [](QSqlDatabase db) { schema::EnsureIndex(db, "jxc_goods", {"g_name"}); }},
        {"unknown column",
         [](QSqlDatabase db) { schema::EnsureColumn(db, "jxc_goods", "g_none"); }},
        {"unknown table", [](QSqlDatabase db) { schema::EnsureTable(db, "jxc_none"); }},
    };
    const QByteArray bytes = bytesOf(setFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedUpgradeSteps steps(SchemaFile::AccountSet, {{2, schema::UpgradeToV2}, {3, c.step}});
        EXPECT_THROW(ConnectDatabase(QStringLiteral("jxc.mdb")), DbError);
        EXPECT_EQ(bytesOf(setFile()), bytes);
    }
}

TEST_F(SchemaUpgradeTest, TheListFileUpgradesWithItsOwnCounter) {
    // A list written by the earliest build: no version, one set of its own besides the built-in.
    setUserVersion(listFile(), 0);
    {
        FileDb f(listFile());
        f.exec(
            "insert into jxc_xtzt (zt_sn, zt_name, zt_default, zt_forbid, zt_dbname) "
            "values ('100002', '分店帐套', 0, 0, 'jxc_100002.mdb')");
    }
    const QStringList rows = FileDb(listFile()).rows("select * from jxc_xtzt order by id");
    const QStringList shape = shapeOf(listFile());

    // A step that fails after writing: the list is left as it was.
    {
        ScopedUpgradeSteps steps(
            SchemaFile::AccountSetList,
            {{2, [](QSqlDatabase db) {
                  ExecOn(db, "create index ix_jxc_xtzt_zt_name on jxc_xtzt (zt_name)");
                  ExecOn(db, "update jxc_xtzt set zt_note='x'");
                  throw DbError(QStringLiteral("中途失败"));
              }}});
        const QByteArray bytes = bytesOf(listFile());
        try {
            ConnectZtDatabase();
            ADD_FAILURE() << "the list was opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().endsWith(
                QStringLiteral("帐套列表文件由版本1升级到版本2失败，文件未作改动：中途失败")))
                << e.message().toStdString();
        }
        EXPECT_FALSE(F_DataModule->ADOConnZT().isOpen());
        EXPECT_EQ(bytesOf(listFile()), bytes);
    }
    EXPECT_EQ(userVersion(listFile()), 0);
    EXPECT_EQ(shapeOf(listFile()), shape);

    // The built-in steps: the list is stamped with its own current version, its rows kept;
    // the account set's counter plays no part.
    ConnectZtDatabase();
    EXPECT_EQ(GetZtFirstValue("pragma user_version").toInt(),
              CurrentSchemaVersion(SchemaFile::AccountSetList));
    CloseZtDatabase();
    EXPECT_EQ(FileDb(listFile()).rows("select * from jxc_xtzt order by id"), rows);
    EXPECT_EQ(shapeOf(listFile()), shape);
}

// The login opens the list and each chosen set through the same connection routines:
// an old set is upgraded when chosen, a newer one is reported and the list stays usable.
TEST_F(SchemaUpgradeTest, LoginUpgradesAnOldSetAndReportsANewerOne) {
    const QString oldSet = DataFilePath("jxc_100002.mdb");
    const QString newSet = DataFilePath("jxc_100003.mdb");
    writeVersion1File(oldSet);
    ASSERT_TRUE(QFile::copy(setFile(), newSet));
    setUserVersion(newSet, CurrentSchemaVersion(SchemaFile::AccountSet) + 1);
    const QByteArray newBytes = bytesOf(newSet);
    setUserVersion(listFile(), 0);
    {
        FileDb f(listFile());
        f.exec(
            "insert into jxc_xtzt (zt_sn, zt_name, zt_default, zt_forbid, zt_dbname) values "
            "('100002', '旧帐套', 0, 0, 'jxc_100002.mdb'), ('100003', '新帐套', 0, 0, "
            "'jxc_100003.mdb')");
    }
    const QMap<QString, QStringList> oldRows = dataRows(oldSet);
    F_DataModule->DataModuleCreate();

    TF_Login w;
    w.show();
    auto* zt = w.findChild<QComboBox*>("comZt");
    auto* admins = w.findChild<QComboBox*>("comAdmin2");
    ASSERT_TRUE(zt && admins);
    ASSERT_EQ(zt->count(), 3);
    EXPECT_EQ(userVersion(listFile()), CurrentSchemaVersion(SchemaFile::AccountSetList));

    zt->setCurrentIndex(1);
    EXPECT_EQ(admins->count(), 2);  // admin and 王五 of the old set
    EXPECT_EQ(GetFirstValue("pragma user_version").toInt(),
              CurrentSchemaVersion(SchemaFile::AccountSet));
    for (const QString& ix : kV2Indexes) EXPECT_TRUE(hasIndex(oldSet, ix)) << ix.toStdString();
    EXPECT_EQ(dataRows(oldSet), oldRows);

    {
        ScriptedPrompts prompts;
        zt->setCurrentIndex(2);
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].kind, PromptKind::Error);
        EXPECT_TRUE(prompts.texts().value(0).contains(QStringLiteral("请升级程序后再打开")))
            << prompts.texts().value(0).toStdString();
    }
    EXPECT_EQ(admins->count(), 0);
    EXPECT_EQ(bytesOf(newSet), newBytes);
    zt->setCurrentIndex(0);
    EXPECT_EQ(admins->count(), 1);
}
