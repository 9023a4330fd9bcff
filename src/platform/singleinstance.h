#pragma once
// One copy of the program per user session: a lock file with a fixed name in the
// user's runtime folder. A second copy finds it held and ends at once.

#include <QString>
#include <memory>

class QLockFile;

namespace jxc {

class SingleInstance {
public:
    // lockPath empty: the fixed lock file of the program in the runtime folder.
    explicit SingleInstance(const QString& lockPath = QString());
    ~SingleInstance();
    // True when this process now holds the lock; false when another copy holds it.
    bool acquire();
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace jxc
