#pragma once
// The pictures and meshes of the garden beds, their plants, the water well and their panels.
#include "Draw.h"

#include <string>

namespace garden {

draw::Picture CarrotSheet();
draw::Picture TomatoSheet();
draw::Picture PotatoSheet();
draw::Picture SunflowerSheet();
draw::Picture WheatSheet();
draw::Picture SeedsSheet();
draw::Picture WellSheet();
// Stage 1..5 of the bed: fence, bed and front, tilled then fallow.
draw::Picture StageSheet(int stage);
std::string StageMesh(int stage);
std::string BuildMesh();
draw::Picture SignSheet();
std::string SignMesh();
draw::Picture BuySheet();
draw::Picture PanelSheet();
draw::Picture ButtonSheet();

} // namespace garden
