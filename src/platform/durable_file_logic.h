#pragma once
// Putting a finished file in the place of another so that a power cut leaves the old or
// the new content under the name, never neither: the new file is flushed to disk, renamed
// over the old one, and then its folder is flushed so that the rename itself is on disk.
// Every place where a written file takes the place of another (or takes a name) goes
// through DurablyMoveFile.

#include <QByteArray>
#include <QString>
#include <functional>

namespace jxc {

enum class DurableStep { FlushFile, Rename, FlushFolder };

// Sees each step just before it is taken: the file flushed, the name it is renamed to, the
// folder flushed. Empty in the program; tests set it to follow the order of the steps.
struct DurableFileHook {
    static inline std::function<void(DurableStep step, const QString& path)> observe;
};

// Flushes the file `from`, renames it to `to` and flushes the folder of `to` (and that of
// `from` when it is another). With replace false an existing `to` is never replaced, not
// even one that appears meanwhile: the rename fails and *targetTaken is set. Empty when
// done; else why not, with `from` left where it was (unless only the flush of the folder
// after the rename failed: the file then has its new name, which may not survive a power
// cut).
QString DurablyMoveFile(const QString& from, const QString& to, bool replace = true,
                        bool* targetTaken = nullptr);

// Flushes a file to disk (the first step of DurablyMoveFile, for a caller that wants the
// long flush of a large file done early; the move's own flush then finds little to do).
QString FlushFileToDisk(const QString& path);

// Writes the bytes under a temporary name beside path and moves them into place as
// above (replacing a file of that name). Empty when done; else why not, with path as it
// was and no temporary file left behind.
QString DurablyWriteFile(const QString& path, const QByteArray& bytes);

}  // namespace jxc
