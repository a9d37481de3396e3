#pragma once
// The crash report: a handler for the fault signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
// SIGABRT) on an alternate stack, so a stack overflow is reported too. It writes VopDump.dmp
// (a text report with a backtrace) where platform::ReportPath puts it, says on stdout whether
// that worked and where, shows the "Dump" box as a last best effort (cut short after a few
// seconds), then lets the signal take its default action.
namespace platform {

// Installs the handler for the calling thread's alternate stack and the whole process's
// signals, and settles the report's path (the user's data folder as it is now). Safe to call
// more than once. False when sigaction refused.
bool InstallCrashHandler();

// Gives the calling thread an alternate stack of its own for the handler, so a stack overflow
// on a thread other than the one that installed the handler is reported too. Kept until the
// thread ends. False when the stack could not be set.
bool UseCrashStackOnThisThread();

// The box text for a signal, written into out (at least 64 bytes) without allocating:
// "ExceptionAddress: 0x..." for memory faults and integer division by zero, else "Opppsss!!!".
void FormatCrashText(int signal, int code, unsigned long address, char* out, unsigned long size);

} // namespace platform
