/*
 * Checks the text lines that SystemInfo builds from machine and adapter facts, by exact wording
 * and by position in the list. The first two tests change one fake set of facts and run it through
 * FormatSystem, while the adapter test fills its struct by hand and calls the static
 * FormatAdapter. The last test looks for the same kinds of line in the log that the fixture
 * captured at start-up.
 */
#include "RenderFixture.h"

#include "Render/SystemInfo.h"

using namespace Ravelin;

TEST(SystemInfoTest, FirstHalfLines)
{
    platform::MachineFacts f = rendertest::FakeFacts();
    f.highestExtendedLeaf = 0x80000008u;
    f.cpuBrandRaw = "    Test CPU @ 2.40GHz";
    // The raw brand is 48 bytes filled up with NULs; the expected line has lost both the leading
    // blanks and that filling.
    f.cpuBrandRaw.resize(48, '\0');
    std::vector<std::string> lines = SystemInfo(f).FormatSystem();
    const std::vector<std::string> expected = {
        "Engine Version 0.1",
        "",
        "Global memory status...",
        "  Total Physical Memory: 8192.00 MB",
        "  Available Physical Memory:  4096.00 MB",
        "  Total Virtual Memory: 10240 MB",
        "  Available Virtual Memory:  6144 MB",
        "",
        "Detecting CPU...",
        "  Clock: 2400GHz",
        "  Vendor: GenuineTest!",
        "  Brand: Test CPU @ 2.40GHz",
        "",
        "Operating System...",
        "  Type: Linux",
        "  Version: 6.1, build 0",
        "  Misc: 6.1.0-test",
        "",
    };
    EXPECT_EQ(lines, expected);
}

TEST(SystemInfoTest, BrandNeedsTheExtendedLeaves)
{
    platform::MachineFacts f = rendertest::FakeFacts();
    // CPUID gives the brand in leaves 0x80000002 to 0x80000004, so a maximum one short of the last
    // must leave the raw text unused.
    f.highestExtendedLeaf = 0x80000003u;
    f.cpuBrandRaw = "ignored";
    EXPECT_EQ(SystemInfo(f).FormatSystem()[11], "  Brand: ");
    f.highestExtendedLeaf = 0x80000004u;
    f.cpuBrandRaw = std::string(48, ' ');
    EXPECT_EQ(SystemInfo(f).FormatSystem()[11], "  Brand: ");
}

TEST(SystemInfoTest, AdapterLinesAndVideoMemory)
{
    platform::AdapterInfo a;
    a.vendor = "Mesa";
    a.renderer = "llvmpipe";
    a.version = "3.3 (Core Profile) Mesa";
    a.maxTextureWidth = a.maxTextureHeight = 8192;
    a.videoMemoryKnown = true;
    // 268435456 / 1000000 is 268.4, and the line expected below shows the next whole number, 269.
    a.videoMemoryBytes = 268435456;
    std::vector<std::string> lines = SystemInfo::FormatAdapter(a);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Adapter...");
    EXPECT_EQ(lines[2], "  Driver: Mesa, 3.3 (Core Profile) Mesa");
    EXPECT_EQ(lines[3], "  Description: llvmpipe");
    EXPECT_EQ(lines[5], "     Product: 0");
    EXPECT_EQ(lines[12], "     Revision: 0");
    EXPECT_EQ(lines[15], "  MaxTextureWidth: 8192");
    EXPECT_EQ(lines[16], "  MaxTextureHeight: 8192");
    EXPECT_EQ(lines[17], "  Mem: 269Mb");
    a.videoMemoryKnown = false;
    EXPECT_EQ(SystemInfo::FormatAdapter(a).back(), "  Mem: unknown");
    // With false as second argument the heading at index 1 gives way to the error text.
    EXPECT_EQ(SystemInfo::FormatAdapter(a, false)[1], "Error GetAdapterIdentifier");
}

using rendertest::RenderTest;

TEST_F(RenderTest, StartUpLogsTheWholeReport)
{
    ASSERT_FALSE(lines.lines.empty());
    EXPECT_EQ(lines.lines.front(), "Engine Version 0.1");
    EXPECT_TRUE(Logged("Creating Direct3D"));
    EXPECT_TRUE(Logged("  Description: Recording device"));
    EXPECT_TRUE(Logged("  Mem: unknown"));
}
