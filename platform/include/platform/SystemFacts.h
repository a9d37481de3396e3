#pragma once
// Facts about the machine for the start-up report. Read from the kernel and the processor;
// both backends share them.
#include <cstdint>
#include <string>

namespace platform {

struct MachineFacts {
    uint64_t totalPhysicalBytes = 0;
    uint64_t availablePhysicalBytes = 0;
    // Physical memory plus swap.
    uint64_t totalVirtualBytes = 0;
    uint64_t availableVirtualBytes = 0;
    // Time-stamp counter ticks over 100 ms, divided by 100,000 (so MHz); 0 when not measured.
    uint32_t clockMHz = 0;
    uint32_t processorCount = 0;
    // The 12 characters of identification leaf 0 (registers b, d, c).
    std::string cpuVendor;
    // The highest extended leaf, and the 48 raw characters of leaves 0x80000002..4 (only
    // filled when the highest extended leaf is above 0x80000003).
    uint32_t highestExtendedLeaf = 0;
    std::string cpuBrandRaw;
    // "Linux", and the numbers of the kernel release ("6.1.0-13" gives 6, 1, 0).
    std::string osType;
    int osMajor = 0;
    int osMinor = 0;
    int osBuild = 0;
    // The kernel release text and the distribution's name.
    std::string osMisc;
};

// Reads the facts; with measureClock the time-stamp counter is sampled over 100 ms of
// real time (the caller's thread sleeps meanwhile).
MachineFacts QueryMachineFacts(bool measureClock);

// The four registers of the processor identification instruction for one leaf
// (a, b, c, d); zeros where the instruction does not exist.
struct CpuidResult {
    uint32_t a = 0, b = 0, c = 0, d = 0;
};
CpuidResult Cpuid(uint32_t leaf);
// The processor's time-stamp counter; 0 where there is none.
uint64_t ReadTimeStampCounter();

} // namespace platform
