#pragma once
// The start sequence: single instance, loading window, counter lock window,
// main window, data module. Returns the process exit code.

namespace jxc {
int RunProgram(int argc, char** argv);
}
