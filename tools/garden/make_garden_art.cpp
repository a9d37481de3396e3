// Writes the garden's pictures and meshes into the folder given on the command line: the bed's
// five stages (garden1..5.png and .mesh), its build animation (garden1_up.mesh), its sign
// (s_table03.png and .mesh) and price board (garden_buy.png); the plants (plants_*.png) and
// seeds (seeds.png); the water well and its pails (waterwell.png); the panel's icons, strip
// and buttons (garden_panel.png, garden_buttons.png).
#include "GardenArt.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-garden-art <folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    auto png = [&](const char* name, const draw::Picture& img) { ok = img.WritePng(dir + name) && ok; };
    auto text = [&](const std::string& name, const std::string& body) {
        ok = draw::WriteFile(dir + name, body.data(), body.size()) && ok;
    };
    for (int stage = 1; stage <= 5; ++stage) {
        png(("garden" + std::to_string(stage) + ".png").c_str(), garden::StageSheet(stage));
        text("garden" + std::to_string(stage) + ".mesh", garden::StageMesh(stage));
    }
    text("garden1_up.mesh", garden::BuildMesh());
    png("s_table03.png", garden::SignSheet());
    text("s_table03.mesh", garden::SignMesh());
    png("garden_buy.png", garden::BuySheet());
    png("plants_carrot.png", garden::CarrotSheet());
    png("plants_tomato.png", garden::TomatoSheet());
    png("plants_potato.png", garden::PotatoSheet());
    png("plants_sunflower.png", garden::SunflowerSheet());
    png("plants_wheat.png", garden::WheatSheet());
    png("seeds.png", garden::SeedsSheet());
    png("waterwell.png", garden::WellSheet());
    png("garden_panel.png", garden::PanelSheet());
    png("garden_buttons.png", garden::ButtonSheet());
    if (!ok) {
        std::fprintf(stderr, "make-garden-art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
