// The generated tile sheets and piece files, as the field loads them.
#include "FieldDrawHarness.h"
#include "Game/GameField.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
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
    EXPECT_EQ(files, 4 * 6 + 1);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
