#pragma once
// The pictures and meshes of the garden beds, their plants, the water well and their panels.
#include "Canvas.h"

#include <string>

namespace garden {

canvas::Image CarrotSheet();
canvas::Image TomatoSheet();
canvas::Image PotatoSheet();
canvas::Image SunflowerSheet();
canvas::Image WheatSheet();
canvas::Image SeedsSheet();
canvas::Image WellSheet();
// Stage 1..5 of the bed: fence, bed and front, tilled then fallow.
canvas::Image StageSheet(int stage);
std::string StageMesh(int stage);
std::string BuildMesh();
canvas::Image SignSheet();
std::string SignMesh();
canvas::Image BuySheet();
canvas::Image PanelSheet();
canvas::Image ButtonSheet();

} // namespace garden
