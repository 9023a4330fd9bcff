#include "skins.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "source_dir.h"
#include "qt_print.h"

using namespace jxc;

namespace {

QString ShippedSkins() {
    return test::SourceDir() + QStringLiteral("/resources/skinfiles");
}

int parseWarnings = 0;
void CountParseWarnings(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (msg.contains("parse", Qt::CaseInsensitive)) ++parseWarnings;
}

void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write(dir.filePath("Blue.skinres"), "QPushButton { color: #0000ff; }");
        Write(dir.filePath("Silver.skinres"), "QPushButton { color: #c0c0c0; }");
        Write(dir.filePath("dark.skinres"), "QPushButton { color: #111111; }");
        Write(dir.filePath("readme.txt"), "not a skin");
        saved = qApp->styleSheet();
    }
    void TearDown() override { qApp->setStyleSheet(saved); }
    QTemporaryDir dir;
    QString saved;
};

}  // namespace

TEST_F(SkinsTest, ListsTheSkinFilesByName) {
    EXPECT_EQ(Skins::available(dir.path()), (QStringList{"Blue", "dark", "Silver"}));
    EXPECT_TRUE(Skins::available(dir.filePath("missing")).isEmpty());
}

TEST_F(SkinsTest, ApplyingRestylesTheRunningProgram) {
    QPushButton button("确定");
    button.ensurePolished();
    EXPECT_EQ(Skins::apply("Silver", dir.path()), "Silver");
    EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: #c0c0c0; }");
    EXPECT_EQ(Skins::current(), "Silver");
    button.ensurePolished();
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor("#c0c0c0"));
    // The saved name may differ in case from the file.
    EXPECT_EQ(Skins::apply("DARK", dir.path()), "dark");
    EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: #111111; }");
}

TEST_F(SkinsTest, UnknownNameFallsBackToBlue) {
    Skins::apply("Silver", dir.path());
    for (const QString& name : {QString("Summer2008"), QString(), QString("../Silver")}) {
        EXPECT_EQ(Skins::apply(name, dir.path()), "Blue") << name.toStdString();
        EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: #0000ff; }");
    }
}

TEST_F(SkinsTest, WithoutBlueTheLookStays) {
    QFile::remove(dir.filePath("Blue.skinres"));
    Skins::apply("Silver", dir.path());
    EXPECT_EQ(Skins::apply("Summer2008", dir.path()), "");
    EXPECT_EQ(qApp->styleSheet(), "QPushButton { color: #c0c0c0; }");
}

TEST(ShippedSkins, BlueIsThereAndEverySkinIsAValidStyleSheet) {
    const QStringList names = Skins::available(ShippedSkins());
    ASSERT_TRUE(names.contains(Skins::kDefaultSkin));
    EXPECT_GE(names.size(), 4);
    const QString saved = qApp->styleSheet();
    for (const QString& name : names) {
        const QString sheet = Skins::styleSheet(name, ShippedSkins());
        EXPECT_FALSE(sheet.isEmpty()) << name.toStdString();
        EXPECT_EQ(sheet.count('{'), sheet.count('}')) << name.toStdString();
        // Qt reports a sheet it cannot parse only through a warning.
        parseWarnings = 0;
        QtMessageHandler previous = qInstallMessageHandler(CountParseWarnings);
        EXPECT_EQ(Skins::apply(name, ShippedSkins()), name);
        QPushButton button("确定");
        button.ensurePolished();
        qInstallMessageHandler(previous);
        EXPECT_EQ(parseWarnings, 0) << name.toStdString();
    }
    qApp->setStyleSheet(saved);
}
