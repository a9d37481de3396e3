// The generated tile sheets and piece files, as the field loads them.
#include "FieldDrawHarness.h"
#include "Game/GameField.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/ImageFile.h"
#include "Render/JpegDecode.h"
#include "Render/PngDecode.h"
#include "Script/LuaScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Tests run in build/test-work, so the build's media folder is one level up.
std::string MediaDir()
{
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    return std::string(build ? build : "..") + "/media";
}

} // namespace

TEST(FieldData, EveryStyleHasAFullSheetAndWorkingPieces)
{
    const std::string media = MediaDir();
    ASSERT_TRUE(std::filesystem::exists(media + "/obj1.jpg")) << "the demo-data target makes " << media;
    fieldtest::Harness h;
    // A search path is looked in before the bare names of the harness's own fixtures.
    h.files->AddPath(media);

    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        const std::string file = "animbk" + std::to_string(style + 1) + ".lua";
        std::ifstream in(media + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        // Every global table name (a line "name = {"): lower case, at most 59 characters.
        std::istringstream lines(text.str());
        std::string line;
        int tables = 0;
        while (std::getline(lines, line)) {
            const std::size_t eq = line.find(" = {");
            if (eq == std::string::npos || eq == 0 || line[0] == ' ' || line[0] == '-')
                continue;
            const std::string name = line.substr(0, eq);
            EXPECT_LE(name.size(), 59u) << name;
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
                return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
            })) << name;
            ++tables;
        }
        EXPECT_GE(tables, 2);

        GameField field;
        field.LoadGround(static_cast<std::uint8_t>(style));
        EXPECT_EQ(field.GetTileSheet()->GetFrameCount(), 224u);
        field.AddBackPiece(0, 300, "bird", 0, 0);
        field.AddBackPiece(0, 300, "lantern", 0, 1);
        field.AddBackPiece(0, 300, "banner", 1, 2);
        field.AddBackPiece(0, 300, "pond", 1, 3);
        field.Update(0.3f);
        for (const auto& piece : field.GetPieces()) {
            SCOPED_TRACE(piece.name);
            if (piece.meshFlag == 1) {
                auto* mesh = static_cast<Ravelin::AnimatedMesh*>(piece.drawable);
                ASSERT_TRUE(mesh->HasGrid());
                ASSERT_GE(mesh->mFrames.size(), 2u);
                for (const auto& frame : mesh->mFrames)
                    EXPECT_EQ(frame.positions.size(), mesh->GetVertexCount());
                EXPECT_NE(mesh->GetTexture(), nullptr);
            } else {
                auto* sprite = static_cast<Ravelin::AnimatedSprite*>(piece.drawable);
                EXPECT_EQ(sprite->GetFrameCount(), 4u);
                EXPECT_EQ(sprite->mLoop, 1);
                EXPECT_NE(sprite->GetTexture(), nullptr);
            }
        }
        h.Begin();
        field.mDrawCounter = 0;
        field.Draw();
        h.End();
        EXPECT_FALSE(h.Quads().empty());
    }
    EXPECT_EQ(h.Logged("expected"), 0);
    EXPECT_EQ(h.Logged("NULL"), 0);
}

TEST(FieldData, TheGeneratorWritesTheSameBytesEveryRun)
{
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    const std::string tool = std::string(build ? build : "..") + "/tools/field/make_field_art";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    const std::string a = "field-art-a", b = "field-art-b";
    for (const std::string& dir : {a, b}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_EQ(std::system((tool + " " + dir).c_str()), 0);
    }
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(a)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(read(entry.path()), read(std::filesystem::path(b) / entry.path().filename()));
        ++files;
    }
    EXPECT_EQ(files, 4 * 7 + 1); // per style the sheet, its alpha, the pieces' file and 4 pictures
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

// The connections' cells in the air and under the floor are see-through round the rope, ladder
// or teleport (the landscape and the soil layer show behind them); a connection's cell in a floor
// row is as solid as the floor; a run of cells joins without a seam.
TEST(FieldData, ConnectionsStandOnSeeThroughCellsAndJoinWithoutSeams)
{
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        std::ifstream in(MediaDir() + "/obj" + std::to_string(style + 1) + "_a.jpg", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto alpha = Ravelin::JpegDecodeMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ASSERT_NE(alpha, nullptr) << "the sheet has an alpha companion";
        ASSERT_EQ(alpha->width, 16u * 64u);
        // The alpha of pixel (x, y) of the cell of ground code `code`.
        auto at = [&](int code, int x, int y) {
            const int frame = code - 1;
            const std::size_t px = std::size_t(frame / 16 * 24 + y) * alpha->width + std::size_t(frame % 16 * 64 + x);
            return int(alpha->pixels[px * 4]);
        };
        // Air cells (rope, wood, metal, teleport; normal and lit) and the ends under the floor.
        for (int code : { 40, 56, 88, 87, 103, 86, 102, 85, 101, 152, 151, 150, 149 }) {
            SCOPED_TRACE("code " + std::to_string(code));
            for (auto [x, y] : { std::pair { 2, 2 }, { 61, 2 }, { 2, 21 }, { 61, 21 } })
                EXPECT_LT(at(code, x, y), 16) << "corner " << x << "," << y;
        }
        for (int code : { 82, 161, 162, 163 })
            for (int y = 0; y < 24; y += 3)
                for (int x = 0; x < 64; x += 3)
                    ASSERT_LT(at(code, x, y), 16) << "end " << code << " at " << x << "," << y;
        // The ladders' rails are solid, from the cell's top row to its bottom row alike.
        for (int code : { 87, 103, 86, 102 }) {
            SCOPED_TRACE("code " + std::to_string(code));
            EXPECT_GT(at(code, 19, 10), 200);
            EXPECT_GT(at(code, 45, 10), 200);
            for (int x = 0; x < 64; ++x)
                EXPECT_NEAR(at(code, x, 0), at(code, x, 23), 24) << "column " << x;
        }
        // In a floor row: the tops, the lasts and the for-sale board's cell are solid ground.
        for (int code : { 66, 69, 70, 71, 72, 145, 146, 147 })
            for (auto [x, y] : { std::pair { 2, 12 }, { 61, 12 }, { 32, 22 } })
                EXPECT_GT(at(code, x, y), 240) << "code " << code << " at " << x << "," << y;
    }
}

// The lantern and the banner hang from something: in every frame of every style a solid upright
// (the lantern's post, the banner's pole) runs unbroken from near the picture's top to its foot,
// and shows alone there, below the lantern or the cloth.
TEST(FieldData, TheLanternAndTheBannerStandOnTheirPosts)
{
    for (int style = 1; style <= 4; ++style)
        for (const char* piece : { "lantern", "banner" }) {
            SCOPED_TRACE(std::string(piece) + " of style " + std::to_string(style));
            std::ifstream in(MediaDir() + "/animbk" + std::to_string(style) + "_" + piece + ".png", std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Ravelin::ArgbImage image;
            ASSERT_TRUE(Ravelin::PngDecodeArgb(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 4096, image));
            const int frames = std::string(piece) == "lantern" ? 4 : 1;
            const int w = int(image.width) / frames, h = int(image.height);
            auto solid = [&](int x, int y) { return (image.pixels[std::size_t(y) * image.width + std::size_t(x)] >> 24) > 230; };
            for (int f = 0; f < frames; ++f) {
                bool upright = false;
                for (int x = f * w; x < f * w + w && !upright; ++x) {
                    int y = 6;
                    while (y < h && solid(x, y))
                        ++y;
                    upright = y == h;
                }
                EXPECT_TRUE(upright) << "frame " << f << ": nothing runs from the top to the foot";
                // Only the upright reaches the foot: the cloth or the lantern hangs clear of it.
                int foot = 0;
                for (int x = f * w; x < f * w + w; ++x)
                    foot += solid(x, h - 1) ? 1 : 0;
                EXPECT_LT(foot, w / 8) << "frame " << f << ": the foot row is covered, no upright shows below";
            }
        }
}
