/*
 * Gathers facts about the machine for a report: memory, processors, CPU identity and speed, and
 * the operating system. QueryMachineFacts fills one struct source by source, and a source that
 * fails leaves its fields at their defaults or a fallback. The CPU parts need x86; elsewhere the
 * time stamp counter reads as 0.
 */
#include "platform/SystemFacts.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define PLATFORM_HAS_CPUID 1
#endif

namespace platform {

CpuidResult Cpuid(uint32_t leaf)
{
    CpuidResult r;
#ifdef PLATFORM_HAS_CPUID
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid(leaf, a, b, c, d);
    r.a = a;
    r.b = b;
    r.c = c;
    r.d = d;
#else
    (void)leaf;
#endif
    return r;
}

uint64_t ReadTimeStampCounter()
{
#ifdef PLATFORM_HAS_CPUID
    return __rdtsc();
#else
    return 0;
#endif
}

namespace {

// Takes the low byte first, the order in which CPUID packs text: 0x64636261 appends "abcd".
void AppendRegister(std::string& text, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        text.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// "PRETTY_NAME" of os-release, without its quotes; empty when there is none.
std::string DistributionName()
{
    // The second path is tried when the first cannot be opened or has no such key; the first match
    // wins.
    for (const char* path : { "/etc/os-release", "/usr/lib/os-release" }) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = "PRETTY_NAME=";
            if (line.compare(0, key.size(), key) != 0)
                continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::string();
}

// MemAvailable from the kernel; falls back to free memory when the line is missing.
uint64_t AvailableMemory(const struct sysinfo& info)
{
    std::ifstream in("/proc/meminfo");
    std::string name;
    uint64_t kb = 0;
    std::string unit;
    // Reads a name, a number and a unit at a time, so "MemAvailable: 2048 kB" returns 2097152
    // bytes.
    while (in >> name >> kb >> unit) {
        if (name == "MemAvailable:")
            return kb * 1024;
    }
    return uint64_t(info.freeram) * info.mem_unit;
}

} // namespace

MachineFacts QueryMachineFacts(bool measureClock)
{
    MachineFacts f;

    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        const uint64_t unit = info.mem_unit;
        // The counts are in units of mem_unit bytes; widening first avoids overflow where unsigned
        // long has 32 bits.
        f.totalPhysicalBytes = uint64_t(info.totalram) * unit;
        f.availablePhysicalBytes = AvailableMemory(info);
        f.totalVirtualBytes = f.totalPhysicalBytes + uint64_t(info.totalswap) * unit;
        f.availableVirtualBytes = f.availablePhysicalBytes + uint64_t(info.freeswap) * unit;
    }
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    f.processorCount = cpus > 0 ? static_cast<uint32_t>(cpus) : 1;

    CpuidResult leaf0 = Cpuid(0);
    // CPUID spreads the vendor text over EBX, EDX and ECX in that order, not alphabetically.
    AppendRegister(f.cpuVendor, leaf0.b);
    AppendRegister(f.cpuVendor, leaf0.d);
    AppendRegister(f.cpuVendor, leaf0.c);
    f.cpuVendor = f.cpuVendor.c_str();   // no NULs where there is no instruction
    f.highestExtendedLeaf = Cpuid(0x80000000u).a;
    // The brand text needs leaves 0x80000002 to 0x80000004, so it is read only if the last of them
    // exists. Three leaves of four registers give 48 bytes, kept with any padding.
    if (f.highestExtendedLeaf > 0x80000003u) {
        for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
            CpuidResult r = Cpuid(leaf);
            AppendRegister(f.cpuBrandRaw, r.a);
            AppendRegister(f.cpuBrandRaw, r.b);
            AppendRegister(f.cpuBrandRaw, r.c);
            AppendRegister(f.cpuBrandRaw, r.d);
        }
    }

    if (measureClock) {
        // No real-time priority: an ordinary thread's sleep is exact enough for a report.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        uint64_t first = ReadTimeStampCounter();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        uint64_t second = ReadTimeStampCounter();
        // At 1 MHz, 100 ms is 100000 ticks, so the division yields MHz: 300000000 ticks give 3000.
        // The sleeps add about 110 ms to the call.
        f.clockMHz = static_cast<uint32_t>(second - first) / 100000u;
    }

    struct utsname name {};
    f.osType = "Linux";
    if (uname(&name) == 0) {
        // Parsing stops at the first part that does not fit, so 6.8.0-45-generic gives 6, 8 and 0,
        // and a shorter release leaves the later numbers as they were.
        std::sscanf(name.release, "%d.%d.%d", &f.osMajor, &f.osMinor, &f.osBuild);
        f.osMisc = name.release;
    }
    std::string distribution = DistributionName();
    if (!distribution.empty())
        f.osMisc += f.osMisc.empty() ? distribution : ", " + distribution;
    return f;
}

} // namespace platform
