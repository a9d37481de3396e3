/*
 * Turns a fatal signal into a report file, a line on standard output and an error box, then ends
 * the process by that same signal. InstallCrashHandler prepares what the handler cannot do for
 * itself: the report path, the loaded unwinder and an alternate stack. OnCrash writes the file
 * first and opens the box last, under an alarm. gCrashSignal tells OnCrash and OnAlarm that a
 * crash is being handled. An alternate stack serves one thread, so other threads call
 * UseCrashStackOnThisThread.
 */
#include "platform/CrashHandler.h"
#include "platform/Files.h"

#include "platform/System.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <execinfo.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

// Everything below runs inside a signal handler: no allocation, no stdio, no locks.
constexpr int kSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT };
constexpr unsigned kBoxSeconds = 10;
constexpr int kMaxFrames = 64;

// A stack overflow leaves no room for a handler on the ordinary stack, so OnCrash runs on this one
// in the thread that called InstallCrashHandler.
alignas(16) char gAltStack[128 * 1024];
// Zero until the first crash and never cleared, so a signal that finds it set came while that
// crash was still being handled.
volatile sig_atomic_t gCrashSignal = 0;
char gBoxText[96];
// Where the report goes, worked out when the handler is installed.
char gDumpPath[4096] = "VopDump.dmp";

// Text builder of fixed size, usable without allocation. One byte is kept for the terminator, so
// at most 4607 characters fit and the rest is dropped.
struct Buffer {
    char data[4608];
    unsigned long used = 0;

    void Add(const char* text)
    {
        while (*text != '\0' && used + 1 < sizeof data)
            data[used++] = *text++;
        data[used] = '\0';
    }
    void AddUnsigned(unsigned long value)
    {
        char digits[24];
        int n = 0;
        // Digits come out lowest first and are copied back from the end: 139 is stored as 9, 3, 1.
        // The do loop runs once for 0, which gives "0".
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0 && used + 1 < sizeof data)
            data[used++] = digits[--n];
        data[used] = '\0';
    }
    void AddHex(unsigned long value)
    {
        Add("0x");
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value != 0);
        while (n > 0 && used + 1 < sizeof data)
            data[used++] = digits[--n];
        data[used] = '\0';
    }
};

bool WriteAll(int fd, const char* data, unsigned long size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<unsigned long>(n);
    }
    return true;
}

bool WriteBuffer(int fd, const Buffer& b) { return WriteAll(fd, b.data, b.used); }

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGTRAP: return "SIGTRAP";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// Reads the program counter of the interrupted code from its saved registers. It gives 0 on other
// processors or without a context, and the box then shows the fault address.
unsigned long InstructionAddress(void* context)
{
    if (context == nullptr)
        return 0;
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<unsigned long>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<unsigned long>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<unsigned long>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// Default action, unblocked, raised again: the process ends by the original signal.
[[noreturn]] void DieWith(int sig)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    // A signal is blocked while its handler runs; without this, raise would only leave it pending.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // Reached only if raise returns; 128 + signal is the shell's convention, 139 for SIGSEGV (11).
    _exit(128 + sig);
}

// The box did not come back in time.
void OnAlarm(int) { DieWith(gCrashSignal != 0 ? int(gCrashSignal) : SIGABRT); }

bool WriteReport(int fd, int sig, const siginfo_t* info, unsigned long fault, unsigned long pc)
{
    Buffer b;
    b.Add("Brindlewick crash report\nSignal: ");
    b.AddUnsigned(static_cast<unsigned long>(sig));
    b.Add(" (");
    b.Add(SignalName(sig));
    b.Add(")\nCode: ");
    // si_code can be negative; the step through unsigned keeps it to 32 bits, so -6 prints as
    // 4294967290.
    b.AddUnsigned(info != nullptr ? static_cast<unsigned long>(static_cast<unsigned>(info->si_code)) : 0);
    b.Add("\nFault address: ");
    b.AddHex(fault);
    b.Add("\nInstruction address: ");
    b.AddHex(pc);
    b.Add("\nProcess: ");
    b.AddUnsigned(static_cast<unsigned long>(getpid()));
    b.Add("\nBacktrace:\n");
    // Written out before the backtrace, so the signal and addresses are in the file even if
    // walking a damaged stack faults.
    if (!WriteBuffer(fd, b))
        return false;
    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, n, fd);
    return true;
}

void OnCrash(int sig, siginfo_t* info, void* context)
{
    // A fault inside the report itself ends at once.
    if (gCrashSignal != 0)
        DieWith(sig);
    gCrashSignal = sig;

    const unsigned long fault = info != nullptr ? reinterpret_cast<unsigned long>(info->si_addr) : 0;
    const unsigned long pc = InstructionAddress(context);

    Buffer out;
    // lstat, unlink and open are all safe in a signal handler.
    const int fd = CreateNewFile(gDumpPath, 0644);
    if (fd >= 0) {
        if (WriteReport(fd, sig, info, fault, pc)) {
            out.Add("TobbDump created: ");
        } else {
            const int error = errno;
            out.Add("TobbDumpWriteDump failed. Error: ");
            out.AddUnsigned(static_cast<unsigned long>(error));
            out.Add(", ");
        }
        close(fd);
    } else {
        const int error = errno;
        out.Add("CreateFile failed. Error: ");
        out.AddUnsigned(static_cast<unsigned long>(error));
        out.Add(", ");
    }
    out.Add(gDumpPath);
    out.Add("\n");
    WriteBuffer(1, out);

    // The box is not signal-safe; it comes last and is cut short if it hangs.
    FormatCrashText(sig, info != nullptr ? info->si_code : 0, pc != 0 ? pc : fault, gBoxText, sizeof gBoxText);
    struct sigaction alarmAction {};
    alarmAction.sa_handler = &OnAlarm;
    sigemptyset(&alarmAction.sa_mask);
    sigaction(SIGALRM, &alarmAction, nullptr);
    sigset_t alarmSet;
    sigemptyset(&alarmSet);
    sigaddset(&alarmSet, SIGALRM);
    // The interrupted thread may have had SIGALRM blocked, and the alarm could then not cut the
    // box short.
    sigprocmask(SIG_UNBLOCK, &alarmSet, nullptr);
    alarm(kBoxSeconds);
    ShowErrorBox("Dump", gBoxText);
    alarm(0);

    DieWith(sig);
}

} // namespace

// Only SIGSEGV, SIGBUS and an integer division by zero show the address: SIGSEGV at 16 gives
// "ExceptionAddress: 0x10". At most size - 1 characters are copied and then terminated; with size
// 0 nothing is written.
void FormatCrashText(int signal, int code, unsigned long address, char* out, unsigned long size)
{
    Buffer b;
    const bool withAddress = signal == SIGSEGV || signal == SIGBUS || (signal == SIGFPE && code == FPE_INTDIV);
    if (withAddress) {
        b.Add("ExceptionAddress: ");
        b.AddHex(address);
    } else {
        b.Add("Opppsss!!!");
    }
    unsigned long i = 0;
    for (; size > 0 && i + 1 < size && i < b.used; ++i)
        out[i] = b.data[i];
    if (size > 0)
        out[i] = '\0';
}

namespace {

constexpr std::size_t kThreadStackSize = 64 * 1024;

// The thread's alternate stack; switched off before its memory goes with the thread.
struct ThreadCrashStack {
    std::unique_ptr<char[]> memory;
    bool set = false;

    ~ThreadCrashStack()
    {
        if (!set)
            return;
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
};

} // namespace

// Call it on the thread itself, outside any handler, because the first call allocates. Later calls
// return true at once. If sigaltstack refuses, the memory is freed and the next call tries again.
bool UseCrashStackOnThisThread()
{
    thread_local ThreadCrashStack stack;
    if (stack.set)
        return true;
    stack.memory = std::make_unique<char[]>(kThreadStackSize);
    stack_t alt {};
    alt.ss_sp = stack.memory.get();
    alt.ss_size = kThreadStackSize;
    alt.ss_flags = 0;
    stack.set = sigaltstack(&alt, nullptr) == 0;
    if (!stack.set)
        stack.memory.reset();
    return stack.set;
}

bool InstallCrashHandler()
{
    // The handler may not allocate: its path is ready before it can run.
    const std::string path = ReportPath("VopDump.dmp");
    // A path that does not fit with its terminator leaves the relative default name in gDumpPath.
    if (path.size() < sizeof gDumpPath) {
        path.copy(gDumpPath, path.size());
        gDumpPath[path.size()] = '\0';
    }

    // backtrace loads its unwinder on first use; do that now, outside any handler.
    void* frames[2];
    (void)backtrace(frames, 2);

    stack_t stack {};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);

    bool ok = true;
    for (int sig : kSignals) {
        struct sigaction action {};
        action.sa_sigaction = &OnCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (sigaction(sig, &action, nullptr) != 0)
            ok = false;
    }
    return ok;
}

} // namespace platform
