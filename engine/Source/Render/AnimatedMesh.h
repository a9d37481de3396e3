#pragma once
#include "Render/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {

// A mesh whose vertex positions are interpolated between key frames.
class AnimatedMesh : public Mesh {
public:
    struct Frame {
        std::vector<Vector2> positions; // one per grid vertex, in grid order
        float time = 0;
    };

    AnimatedMesh(const std::string& file, const std::string& table);
    ~AnimatedMesh() override;

    void LoadData(LuaObject& table);
    // False once a non-looping mesh stands on its last frame; true otherwise (also without frames).
    bool Update(float dt);

    // Read and written by game code: restart by time 0, mirror by negating x.
    std::vector<Frame> mFrames;
    float mTime = 0;
    std::uint8_t mLoop = 0;
};

} // namespace Ravelin
