#include "source_dir.h"

// JXC_SOURCE_DIR is given to this file alone, so the compiler cache can share every
// other object between checkouts in different folders.
namespace jxc::test {

QString SourceDir() {
    return QString::fromUtf8(JXC_SOURCE_DIR);
}

}  // namespace jxc::test
