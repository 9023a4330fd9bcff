/*
 * Checks the start of the program from two sides: the loading dialog, stepped by hand and then
 * left to its own timer, and a second copy of the real executable, started while this process
 * holds the single-instance lock.
 */
#include "fixture.h"
#include "loading.h"
#include "singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Loading, ShowsThreeTextsThenCloses) {
    TF_Loading w;
    w.show();
    EXPECT_EQ(w.message(), "正在装载系统......");
    EXPECT_EQ(w.step(), 1);
    // No event loop runs in this test, so the dialog's own timer cannot fire between these direct
    // calls.
    w.Timer1Timer();
    EXPECT_EQ(w.message(), "正在设置环境参数......");
    w.Timer1Timer();
    EXPECT_EQ(w.message(), "系统即将启动......");
    EXPECT_TRUE(w.isVisible());
    w.Timer1Timer();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST(Loading, ClosesItselfAfterAboutThreeSeconds) {
    TF_Loading w;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&w, &QDialog::finished, &loop, &QEventLoop::quit);
    // Ends the loop if the dialog never finishes; the elapsed time is then about 8000 ms and fails
    // the 7000 limit below.
    QTimer::singleShot(8000, &loop, &QEventLoop::quit);
    w.open();
    loop.exec();
    EXPECT_FALSE(w.isVisible());
    // A coarse Qt timer may fire up to 5% early.
    EXPECT_GE(clock.elapsed(), 2850);
    EXPECT_LT(clock.elapsed(), 7000);
}

TEST(Startup, SecondCopyEndsSilentlyWithoutTouchingTheDatabase) {
    QTemporaryDir runtime;
    QTemporaryDir programDir;
    // The program runs from its own folder; give it a data folder to watch.
    const QString exe = programDir.filePath("tarvex");
    ASSERT_TRUE(QFile::copy(TARVEX_EXE, exe));
    QFile(exe).setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    jxc::test::LayDownDataFolder(programDir.path());
    const QString db = programDir.filePath("data/jxc.mdb");
    const QDateTime before = QFileInfo(db).lastModified();

    // Set before acquire() and repeated in the child's environment, so that both processes see the
    // same private runtime directory.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    jxc::SingleInstance first;  // this process plays the running copy
    ASSERT_TRUE(first.acquire());

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    second.start(exe, {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    // SQLite in WAL mode creates these side files on opening a database, and a write may stay in
    // them, leaving the main file's time unchanged.
    EXPECT_FALSE(QFile::exists(db + "-wal"));
    EXPECT_FALSE(QFile::exists(db + "-shm"));
    EXPECT_EQ(QFileInfo(db).lastModified(), before);
}
