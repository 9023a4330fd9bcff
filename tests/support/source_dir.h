#pragma once
// The checkout the tests were built from, for tests that read shipped resources.

#include <QString>

namespace jxc::test {

// Absolute path of the source tree's top folder.
QString SourceDir();

}  // namespace jxc::test
