#include "skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace jxc {

namespace {
QString& currentSlot() {
    static QString name;
    return name;
}

// The file of a skin by name, matched case-insensitively (the saved name may differ in case).
QString SkinFile(const QString& name, const QString& dir) {
    if (name.trimmed().isEmpty()) return {};
    const QDir folder(dir);
    const QStringList files =
        folder.entryList({QStringLiteral("*") + Skins::kExtension}, QDir::Files | QDir::Readable);
    for (const QString& file : files) {
        if (file.compare(name.trimmed() + Skins::kExtension, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    return {};
}
}  // namespace

QString Skins::DefaultDir() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("skinfiles"));
}

QStringList Skins::available(const QString& dir) {
    QStringList names;
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Readable);
    for (const QString& file : files) names << file.left(file.size() - kExtension.size());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString Skins::styleSheet(const QString& name, const QString& dir) {
    QFile file(SkinFile(name, dir));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString Skins::apply(const QString& name, const QString& dir) {
    QString chosen = SkinFile(name, dir);
    if (chosen.isEmpty()) chosen = SkinFile(kDefaultSkin, dir);
    if (chosen.isEmpty()) return {};
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(QString::fromUtf8(file.readAll()));
    const QString fileName = QFileInfo(chosen).fileName();
    currentSlot() = fileName.left(fileName.size() - kExtension.size());
    return currentSlot();
}

QString Skins::current() {
    return currentSlot();
}

}  // namespace jxc
