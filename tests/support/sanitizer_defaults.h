#pragma once
// The sanitizers' settings for the test binaries, compiled into each binary's main file
// so that every way of starting it (CTest, by hand, a debugger) sees them. Include in
// that one file only. Leaks that the system libraries Qt loads make once per process
// are not ours; nor is the one of FreeXL 1.0.6, which never frees the text of a LABEL
// cell outside its sheet's declared size or given twice (tools/freexl_leak_repro.sh
// shows it). That library is stripped and the routine static, so the suppression names
// only the module: it hides memory FreeXL itself allocated, and our reader never hands
// FreeXL either case. Nor is the weak reference Qt's accessibility cache takes on a
// widget it made an interface for (QAccessibleObject), which the cache keeps for the
// process once accessibility has been switched on: Qt is built without frame pointers,
// so the stack ends at the reference count's allocation; a QObject of ours that leaks is
// reported on its own.

extern "C" {
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}
const char* __lsan_default_options() {
    return "print_suppressions=0";
}
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libfreexl.so\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
