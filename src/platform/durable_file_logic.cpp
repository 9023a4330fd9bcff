/*
 * Moves and writes files so that their contents and names reach the disk in a fixed order, using
 * POSIX calls where errno is needed. DurablyWriteFile fills a temporary file and hands it to
 * DurablyMoveFile, which flushes, renames and flushes the folders, stopping at the first failure.
 * Functions returning a QString report success as an empty string and failure as the path followed
 * by the reason.
 */
#include "durable_file_logic.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace jxc {

namespace {

void observe(DurableStep step, const QString& path) {
    if (DurableFileHook::observe) DurableFileHook::observe(step, path);
}

QString errorText(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// Made absolute, so a bare file name still yields a folder that can be opened, and two folders can
// be compared as text.
QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// fsync of a file or a folder. A folder whose file system cannot flush it (EINVAL) counts
// as flushed: there is nothing more to do there.
QString flush(const QString& path, bool folder) {
    const QByteArray name = QFile::encodeName(path);
    // Reading rights are enough for fsync, and O_DIRECTORY makes the open fail when the path is
    // not a folder.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return path + QStringLiteral("：") + errorText(errno);
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // errno is kept here because close() may overwrite it.
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    if (error == 0 || (folder && error == EINVAL)) return {};
    return path + QStringLiteral("：") + errorText(error);
}

// rename() that never replaces an existing target: renameat2 where the file system has
// it, else a hard link (which fails on an existing name) and the removal of the old name.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors lead to the fallback; others, such as EEXIST for a taken name, are the
    // final answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

}  // namespace

QString DurablyMoveFile(const QString& from, const QString& to, bool replace, bool* targetTaken) {
    if (targetTaken) *targetTaken = false;
    observe(DurableStep::FlushFile, from);
    // The contents must be on disk before the name changes, otherwise a power cut could leave the
    // new name pointing at incomplete data.
    if (QString e = flush(from, false); !e.isEmpty()) return e;

    observe(DurableStep::Rename, to);
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int error = replace ? (::rename(source.constData(), target.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(source, target);
    if (error != 0) {
        if (error == EEXIST && targetTaken) *targetTaken = true;
        return to + QStringLiteral("：") + errorText(error);
    }

    const QString folder = folderOf(to);
    observe(DurableStep::FlushFolder, folder);
    if (QString e = flush(folder, true); !e.isEmpty()) return e;
    const QString sourceFolder = folderOf(from);
    // A move between folders changes two directories, and the old name's removal is on disk only
    // once its own folder is flushed.
    if (sourceFolder != folder) {
        observe(DurableStep::FlushFolder, sourceFolder);
        if (QString e = flush(sourceFolder, true); !e.isEmpty()) return e;
    }
    return {};
}

QString FlushFileToDisk(const QString& path) {
    return flush(path, false);
}

QString DurablyWriteFile(const QString& path, const QByteArray& bytes) {
    // The process id separates programs and the atomic counter separates calls within one: for
    // "a.txt" in process 1234 the first temporary name is "a.txt.1234-1.part".
    static std::atomic<unsigned> serial{0};
    const QString temp =
        path + QStringLiteral(".%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++serial);
    QFile file(temp);
    // NewOnly refuses an existing file, so a leftover of the same name is neither overwritten nor
    // removed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return path + QStringLiteral("：") + file.errorString();
    // This flush only empties Qt's buffer into the system; the fsync comes later in
    // DurablyMoveFile.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // Taken before close(), which can change the file's error state.
    const QString writeError = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        QFile::remove(temp);
        return path + QStringLiteral("：") + writeError;
    }
    const QString e = DurablyMoveFile(temp, path);
    // If only a folder flush failed, the temporary name is already gone and this removes nothing.
    if (!e.isEmpty()) QFile::remove(temp);
    return e;
}

}  // namespace jxc
