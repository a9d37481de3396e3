/*
 * Turns facts about the machine and the graphics adapter into report lines and writes them to the
 * log. The Format methods only build lists of text, and the Log methods send those lists on one
 * line at a time. MeasureClock has to run before LogSystem if the report is to show the measured
 * value.
 */
#include "Render/SystemInfo.h"

#include "Log/LogManager.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Ravelin {

namespace {

// Declared apart from its definition to carry the attribute, which lets the compiler check
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // Longer results are cut to 511 characters. The vendor, brand and other free texts are joined
    // as strings instead, so this limit does not touch them.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

void LogLines(const std::vector<std::string>& lines)
{
    LogManager* log = LogManager::getSingletonPtr();
    if (log == nullptr)
        return;
    // The text goes through "%s" because a percent sign in a driver or system name would otherwise
    // be read as a format.
    for (const std::string& line : lines)
        log->Log("%s", line.c_str());
}

} // namespace

SystemInfo::SystemInfo(const platform::MachineFacts& facts)
    : mClock(facts.clockMHz), mProcessorCount(facts.processorCount), mFacts(facts)
{
}

// Counts time stamp ticks over a 0.1 second sleep: 300,000,000 ticks / 100000 gives 3000 MHz.
// Without a platform clock the value from the facts stays.
void SystemInfo::MeasureClock()
{
    platform::Clock* clock = platform::Get().clock;
    if (clock == nullptr)
        return;
    clock->Sleep(0.01);
    const std::uint64_t first = platform::ReadTimeStampCounter();
    clock->Sleep(0.1);
    const std::uint64_t second = platform::ReadTimeStampCounter();
    // The difference is narrowed to 32 bits before dividing, which holds 4,294,967,295 ticks,
    // about 42.9 GHz over this interval.
    mClock = static_cast<std::uint32_t>(second - first) / 100000u;
    mFacts.clockMHz = mClock;
}

std::string SystemInfo::TrimBrand(const std::string& raw)
{
    // Going through c_str() ends the text at the first zero byte, so padding behind it is dropped.
    // Spaces are removed at the front only, and a text of nothing but spaces becomes empty.
    std::string text = raw.c_str();
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<std::string> SystemInfo::FormatSystem() const
{
    const platform::MachineFacts& f = mFacts;
    std::vector<std::string> lines;
    lines.push_back("Engine Version 0.1");
    lines.push_back("");
    lines.push_back("Global memory status...");
    lines.push_back(Format("  Total Physical Memory: %.02f MB", double(f.totalPhysicalBytes) / 1048576.0));
    lines.push_back(Format("  Available Physical Memory:  %.02f MB", double(f.availablePhysicalBytes) / 1048576.0));
    // The shift rounds down to whole megabytes, unlike the physical figures above: 1.5 MB prints
    // as 1 here and as 1.50 there.
    lines.push_back(Format("  Total Virtual Memory: %u MB", unsigned(f.totalVirtualBytes >> 20)));
    lines.push_back(Format("  Available Virtual Memory:  %u MB", unsigned(f.availableVirtualBytes >> 20)));
    lines.push_back("");
    lines.push_back("Detecting CPU...");
    // The number is in MHz, as it always was, whatever the unit text says.
    lines.push_back(Format("  Clock: %iGHz", int(mClock)));
    lines.push_back("  Vendor: " + std::string(f.cpuVendor.c_str()));
    // CPUID spreads the brand text over leaves 0x80000002 to 0x80000004, so it is used only if the
    // last of them exists.
    std::string brand = f.highestExtendedLeaf > 0x80000003u ? TrimBrand(f.cpuBrandRaw) : std::string();
    lines.push_back("  Brand: " + brand);
    lines.push_back("");
    lines.push_back("Operating System...");
    lines.push_back("  Type: " + (f.osType.empty() ? std::string("Unknown") : f.osType));
    lines.push_back(Format("  Version: %i.%i, build %i", f.osMajor, f.osMinor, f.osBuild));
    lines.push_back("  Misc: " + f.osMisc);
    lines.push_back("");
    return lines;
}

std::vector<std::string> SystemInfo::FormatAdapter(const platform::AdapterInfo& adapter, bool known)
{
    // An unknown adapter blanks the identity fields only; the capabilities further down are still
    // read from the argument.
    platform::AdapterInfo a = known ? adapter : platform::AdapterInfo();
    std::vector<std::string> lines;
    lines.push_back("");
    if (!known)
        lines.push_back("Error GetAdapterIdentifier");
    lines.push_back("Adapter...");
    std::string driver = a.vendor;
    // The comma appears only between two texts, so a version without a vendor stands alone.
    if (!a.version.empty())
        driver += driver.empty() ? a.version : ", " + a.version;
    lines.push_back("  Driver: " + driver);
    lines.push_back("  Description: " + a.renderer);
    lines.push_back("  Driver version info:");
    lines.push_back(Format("     Product: %i", int(a.driverProduct)));
    lines.push_back(Format("     Version: %i", int(a.driverVersion)));
    lines.push_back(Format("     SubVersion: %i", int(a.driverSubVersion)));
    lines.push_back(Format("     Build: %i", int(a.driverBuild)));
    lines.push_back(Format("     Vendor Id: %i", int(a.vendorId)));
    lines.push_back(Format("     Device Id: %i", int(a.deviceId)));
    lines.push_back(Format("     SubSys Id: %i", int(a.subSysId)));
    lines.push_back(Format("     Revision: %i", int(a.revision)));
    lines.push_back("");
    lines.push_back("Device Capabilities...");
    lines.push_back(Format("  MaxTextureWidth: %i", adapter.maxTextureWidth));
    lines.push_back(Format("  MaxTextureHeight: %i", adapter.maxTextureHeight));
    // Counts in millions of bytes, not 1048576, and rounds up: 256,500,000 bytes print as 257Mb.
    if (adapter.videoMemoryKnown)
        lines.push_back(Format("  Mem: %.fMb", std::ceil(double(adapter.videoMemoryBytes) / 1000000.0)));
    else
        lines.push_back("  Mem: unknown");
    return lines;
}

void SystemInfo::LogSystem() const
{
    LogLines(FormatSystem());
}

void SystemInfo::LogAdapter(const platform::AdapterInfo& adapter)
{
    LogLines(FormatAdapter(adapter));
}

} // namespace Ravelin
