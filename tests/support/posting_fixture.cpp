/*
 * Seeds a fresh account set for each posting test, and lets one test run further cases on
 * temporary sets whose table rows are compared afterwards as text.
 */
#include "posting_fixture.h"

#include <QTemporaryDir>

#include "globals.h"

namespace jxc::test {

void PostingSeedTest::SetUp() {
    AccountSetTest::SetUp();
    seed::SeedPostingMasterData(handlerName_);
}

void PostingSeedTest::TearDown() {
    curAdminName.clear();
    AccountSetTest::TearDown();
}

QMap<QString, QStringList> PostingSeedTest::onFreshSet(const std::function<void()>& body,
                                                       const QStringList& skip) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    LayDownDataFolder(dir.path());
    SetProgramDir(dir.path());
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    seed::SeedPostingMasterData(handlerName_);
    body();
    QMap<QString, QStringList> rows;
    for (const QString& t : postedTables_) rows.insert(t, dumpTable(t, skip));
    // Rows are dumped before this switch, and the switch comes before dir's destructor removes the
    // folder the connection was using.
    SetProgramDir(programDir());
    ConnectDatabase(QStringLiteral("jxc.mdb"));
    return rows;
}

}  // namespace jxc::test
