// Build step: creates <program folder>/data/jxc.mdb (every table with its default
// rows) and data/codeinfo.dll (the account-set list) when they are missing. A file
// that exists is left exactly as it is. Each file is built under a temporary name
// and renamed into place, so an interrupted build leaves no half-made database.

#include "dberror.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

bool layDown(const QString& path, void (*create)(const QString&)) {
    if (QFile::exists(path)) return true;
    const QString tmp = path + QStringLiteral(".new");
    for (const QString& f : QStringList{tmp, tmp + QStringLiteral("-wal"), tmp + QStringLiteral("-shm")})
        QFile::remove(f);
    try {
        create(tmp);
    } catch (const jxc::DbError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.message()));
        return false;
    }
    QFile::remove(tmp + QStringLiteral("-wal"));
    QFile::remove(tmp + QStringLiteral("-shm"));
    if (!QFile::rename(tmp, path)) {
        std::fprintf(stderr, "cannot move %s into place\n", qPrintable(path));
        return false;
    }
    std::printf("created %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: jxc_makedata <program folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("data"))) {
        std::fprintf(stderr, "cannot create %s/data\n", argv[1]);
        return 1;
    }
    const bool ok = layDown(dir.filePath(QStringLiteral("data/jxc.mdb")), jxc::CreateAccountSetFile) &&
                    layDown(dir.filePath(QStringLiteral("data/codeinfo.dll")),
                            jxc::CreateAccountSetListFile);
    return ok ? 0 : 1;
}
