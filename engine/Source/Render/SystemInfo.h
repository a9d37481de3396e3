#pragma once
#include "platform/Graphics.h"
#include "platform/SystemFacts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {

// The start-up description of the machine in the log. Lives only while the renderer starts.
class SystemInfo {
public:
    explicit SystemInfo(const platform::MachineFacts& facts);

    // The lines of the first half (memory, processor, operating system), in order.
    std::vector<std::string> FormatSystem() const;
    // The lines of the second half (adapter, video memory, texture limits); `known` false
    // stands for an adapter that could not be identified.
    static std::vector<std::string> FormatAdapter(const platform::AdapterInfo& adapter, bool known = true);

    // The time-stamp counter over 100 ms of the platform clock (virtual time in the headless
    // runner, which never sleeps), in MHz.
    void MeasureClock();

    // Write the halves to the log.
    void LogSystem() const;
    static void LogAdapter(const platform::AdapterInfo& adapter);

    // The brand text with its leading blanks removed (and cut at a NUL).
    static std::string TrimBrand(const std::string& raw);

    std::uint32_t mClock = 0;
    std::uint32_t mProcessorCount = 0;

private:
    platform::MachineFacts mFacts;
};

} // namespace Ravelin
