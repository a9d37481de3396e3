#pragma once
// The animated pictures behind a level (the level's child "Background") and the pieces the
// four of them share: fixed water outlines and flowing water.
#include "Util/Types.h"

#include <cstddef>
#include <cstdint>

class Blank;

namespace Ravelin {
class Mesh;
class NullSprite;
} // namespace Ravelin

// The background of a level file's background byte: 0 to 3 the four kinds, any other value
// the first.
Blank* CreateBackground(std::uint8_t type);

// One row of a water mesh two vertices wide: its left and its right vertex, in screen pixels.
struct BackgroundRow {
    Ravelin::Real leftX, leftY, rightX, rightY;
};

// Lays the mesh's rows over the picture's water; rows the mesh does not have are skipped and
// nothing is added.
void SetBackgroundRows(Ravelin::Mesh* mesh, const BackgroundRow* rows, std::size_t count);
// Water flows by lowering every texture v by dt x rate; the mesh wraps its texture, so v may
// fall without bound.
void FlowBackgroundWater(Ravelin::Mesh* mesh, Ravelin::Real dt, Ravelin::Real rate);
// A water mesh from a table: wrapped texture addressing.
Ravelin::Mesh* CreateBackgroundWater(const char* file, const char* table);
// Gives a drawable back to the sprite manager, when there still is one.
void DeleteBackgroundSprite(Ravelin::NullSprite* sprite);
