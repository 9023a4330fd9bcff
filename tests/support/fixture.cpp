#include "fixture.h"

#include "schema.h"
#include "session_logic.h"

#include <QDir>
#include <QFile>

namespace jxc::test {

namespace {

// The template account set is built once per test process and copied for each test.
const QTemporaryDir& templateDir() {
    static QTemporaryDir dir;
    static bool built = [] {
        CreateAccountSetFile(dir.filePath(QStringLiteral("jxc.mdb")));
        CreateAccountSetListFile(dir.filePath(QStringLiteral("codeinfo.dll")));
        return true;
    }();
    (void)built;
    return dir;
}

}  // namespace

void LayDownDataFolder(const QString& dir) {
    QDir(dir).mkpath(QStringLiteral("data"));
    for (const char* f : {"jxc.mdb", "codeinfo.dll"}) {
        const QString name = QString::fromLatin1(f);
        const QString target = QDir(dir).filePath(QStringLiteral("data/") + name);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(templateDir().filePath(name), target));
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

void AccountSetTest::SetUp() {
    // A login of an earlier test names an operator of its own set.
    curAdminId = 0;
    ASSERT_TRUE(dir_.isValid());
    LayDownDataFolder(dir_.path());
    SetProgramDir(dir_.path());
    F_DataModule = new TF_DataModule;
    F_DataModule->DataModuleCreate();
}

void AccountSetTest::TearDown() {
    curAdminId = 0;
    delete F_DataModule;
    F_DataModule = nullptr;
    SetProgramDir(QString());
}

int AccountSetTest::count(const QString& table, const QString& where, const Params& p) {
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    return GetFirstValue(sql, p).toInt();
}

}  // namespace jxc::test
