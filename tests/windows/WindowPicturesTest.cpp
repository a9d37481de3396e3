// The windows' generated pictures tell their things apart: every achievement has its own emblem
// on its badge, every new visitor its own portrait, and every cup kind its own metal; and the
// new-visitor window of a level shows the portrait of the buyer kind that level brings first.
#include "Render/ImageFile.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

Ravelin::ArgbImage Load(const std::string& name)
{
    std::ifstream in(testsupport::BuildDir() / "media" / name, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ravelin::ArgbImage image;
    EXPECT_TRUE(Ravelin::DecodeImageArgb(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 4096, image))
        << name;
    return image;
}

// The pixels of the box (x, y, w, h); empty when the box leaves the image.
std::vector<std::uint32_t> Box(const Ravelin::ArgbImage& image, int x, int y, int w, int h)
{
    std::vector<std::uint32_t> out;
    if (x < 0 || y < 0 || x + w > int(image.width) || y + h > int(image.height))
        return out;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            out.push_back(image.pixels[std::size_t(yy) * image.width + std::size_t(xx)]);
    return out;
}

// How many pixels of two equal boxes differ clearly (by more than 24 in a channel).
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : { 0, 8, 16, 24 }) {
            const int ca = int((a[i] >> shift) & 0xFF), cb = int((b[i] >> shift) & 0xFF);
            if (ca - cb > 24 || cb - ca > 24) {
                ++n;
                break;
            }
        }
    return n;
}

// The emblem sits on the medal's face; its colour's rim and the studs below are shared by rows
// and columns, so two badges with one emblem differ only there. The faces must differ in shape:
// compared as coverage (light against dark), not colour, so a tint alone does not count.
TEST(WindowPicturesTest, EveryAchievementHasItsOwnEmblem)
{
    const Ravelin::ArgbImage sheet = Load("achiev_badges.png");
    ASSERT_EQ(sheet.width, 500u);
    ASSERT_EQ(sheet.height, 600u);
    std::vector<std::vector<std::uint32_t>> shapes;
    for (int id = 0; id < 15; ++id) {
        const std::vector<std::uint32_t> face = Box(sheet, (id % 5) * 100 + 50 - 22, (id / 5) * 100 + 44 - 22, 44, 44);
        ASSERT_FALSE(face.empty());
        // Each pixel as dark or light against the face's own mean lightness.
        double mean = 0;
        std::vector<double> light;
        for (std::uint32_t p : face) {
            light.push_back(0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF));
            mean += light.back();
        }
        mean /= double(light.size());
        std::vector<std::uint32_t> shape;
        for (double l : light)
            shape.push_back(l < mean - 12 ? 0xFF000000u : 0xFFFFFFFFu);
        shapes.push_back(shape);
    }
    for (int a = 0; a < 15; ++a)
        for (int b = a + 1; b < 15; ++b)
            EXPECT_GT(Differing(shapes[std::size_t(a)], shapes[std::size_t(b)]), 44 * 44 / 12)
                << "badges " << a << " and " << b << " carry the same emblem";
}

// Each of the twelve new-visitor portraits is its own buyer, and every cup its own metal.
TEST(WindowPicturesTest, PortraitsAndCupsDiffer)
{
    const Ravelin::ArgbImage sheet = Load("newcharacter_sheet.png");
    ASSERT_EQ(sheet.width, 768u);
    ASSERT_EQ(sheet.height, 288u);
    std::vector<std::vector<std::uint32_t>> faces;
    for (int i = 0; i < 12; ++i)
        faces.push_back(Box(sheet, 96 * (i % 8) + 16, 96 * (i / 8) + 8, 64, 64));
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b)
            EXPECT_GT(Differing(faces[std::size_t(a)], faces[std::size_t(b)]), 64 * 64 / 10)
                << "portraits " << a << " and " << b << " look alike";
    std::vector<std::vector<std::uint32_t>> cups;
    for (const char* name : { "cup_normal.png", "cup_gold.png", "cup_silver.png" }) {
        const Ravelin::ArgbImage cup = Load(name);
        ASSERT_EQ(cup.width, 128u) << name;
        ASSERT_EQ(cup.height, 160u) << name;
        cups.push_back(Box(cup, 24, 20, 80, 60)); // the bowl
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(Differing(cups[std::size_t(a)], cups[std::size_t(b)]), 80 * 60 / 3) << "cups " << a << " and " << b;
}

// newcharacter_sheet.png holds the kinds from the prince on in order (frame i the kind numbered
// i + 3 in the level files, counted from the peasant as 1). A level's newCharacter entry in
// mapsettings.lua must point at the kind that level's buyers list holds for the first time, and
// every level that brings a new kind must have one: else the window shows a stranger.
TEST(WindowPicturesTest, EachNewVisitorWindowShowsTheLevelsNewBuyer)
{
    const std::map<std::string, int> named = { { "peasant", 1 }, { "girl", 2 }, { "prince", 3 } };
    std::map<int, int> firstKind; // level -> the kind it brings first
    std::set<int> seen;
    for (int level = 1; level <= 67; ++level) {
        char file[32];
        std::snprintf(file, sizeof file, "lev%02d.txt", level);
        std::ifstream in(testsupport::SourceDir() / "media" / "levels" / file);
        ASSERT_TRUE(in) << file;
        std::string line;
        std::set<int> fresh;
        while (std::getline(in, line)) {
            std::istringstream words(line.substr(0, line.find('#')));
            std::string word;
            if (!(words >> word) || word != "buyers")
                continue;
            while (words >> word) {
                const auto name = named.find(word);
                const int kind = name != named.end() ? name->second : std::stoi(word);
                if (!seen.count(kind))
                    fresh.insert(kind);
            }
        }
        seen.insert(fresh.begin(), fresh.end());
        fresh.erase(1);
        fresh.erase(2); // the first two kinds come without a window
        ASSERT_LE(fresh.size(), 1u) << "level " << level << " brings two new kinds";
        if (!fresh.empty())
            firstKind[level] = *fresh.begin();
    }
    std::ifstream in(testsupport::SourceDir() / "media" / "mapsettings.lua");
    ASSERT_TRUE(in);
    // Each level's line: "... iconRect = { X, Y, ..., ... } ... -- LEVEL" (a plain scan: the
    // sanitizer build's warnings refuse std::regex's inlined code).
    std::map<int, int> shown; // level -> the kind its portrait frame is
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t rect = line.find("iconRect = { ");
        const std::size_t level = line.rfind("-- ");
        if (rect == std::string::npos || level == std::string::npos || level < rect)
            continue;
        int x = 0, y = 0, n = 0;
        if (std::sscanf(line.c_str() + rect, "iconRect = { %d, %d,", &x, &y) != 2
            || std::sscanf(line.c_str() + level, "-- %d", &n) != 1)
            continue;
        shown[n] = y / 96 * 8 + x / 96 + 3;
    }
    EXPECT_EQ(shown, firstKind);
    EXPECT_EQ(shown.size(), 12u) << "twelve kinds after the first two, one frame each";
}

} // namespace
