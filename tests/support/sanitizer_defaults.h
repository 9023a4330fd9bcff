#pragma once
// The sanitizers' settings for the test binaries, compiled into each binary's main file
// so that every way of starting it (CTest, by hand, a debugger) sees them. Include in
// that one file only. Leaks that the system libraries Qt loads make once per process
// are not ours; nor is the one of FreeXL 1.0.6, which never frees the text of a LABEL
// cell outside its sheet's declared size or given twice (tools/freexl_leak_repro.sh
// shows it). That library is stripped and the routine static, so the suppression names
// only the module: it hides memory FreeXL itself allocated, and our reader never hands
// FreeXL either case.

extern "C" {
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}
const char* __lsan_default_options() {
    return "print_suppressions=0";
}
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libfreexl.so\n";
}
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
