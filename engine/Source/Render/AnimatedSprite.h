#pragma once
#include "Render/AnimatedSpriteTrack.h"
#include "Render/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {

class LuaObject;
class LuaScript;
class Texture;

// A sprite that changes over time: frames played at a speed, a texture scroll ("MoveUV") and
// at most one draw track (DrawEx, else DrawScale, else DrawClip).
class AnimatedSprite : public Sprite {
public:
    explicit AnimatedSprite(const std::string& image);
    AnimatedSprite(const std::string& file, const std::string& table);
    // The table from a file the script has already run.
    AnimatedSprite(const LuaScript& script, const std::string& table);
    explicit AnimatedSprite(LuaObject& table);
    ~AnimatedSprite() override;

    void LoadData(LuaObject& table);
    void SetFramesGrid(std::uint16_t columns, std::uint16_t rows, std::uint16_t count, const Rect& area);
    Rect GetFrame(std::uint16_t index) const;
    void Update(float dt);

    void DrawTrack();
    void DrawTrackAt(const Vector2& position);

    void DrawFrame(std::uint16_t frame, int x, int y);
    // Places frame's quad as DrawFrame does without drawing it (for vertices kept ready).
    void PlaceFrame(std::uint16_t frame, int x, int y);
    void DrawFrameAt(const Vector2& position, std::uint16_t frame);
    void DrawFrameTexture(const Vector2& position, std::uint16_t frame, Texture* texture);
    void DrawFrameEx(std::uint16_t frame, float x, float y, float scaleX, float scaleY, float angle, float centreX,
        float centreY);
    void DrawFrameClip(std::uint16_t frame, float x, float y, const Rect& clip);

    // Takes over another sprite's look and frame clock (particle copies rely on the field list).
    void CopyFrom(const AnimatedSprite& other);

    std::size_t GetFrameCount() const { return mFrames.size(); }

    // Public: owners restart a track by writing time 0 and rate 1.
    float mTrackTime = 0;
    float mTrackRate = 1;
    std::vector<DrawExKey> mDrawExKeys;
    DrawExKey mDrawEx {};
    std::vector<DrawScaleKey> mDrawScaleKeys;
    DrawScaleKey mDrawScale {};
    std::vector<DrawClipKey> mDrawClipKeys;
    DrawClipKey mDrawClip {};
    std::uint8_t mTrackType = 0;
    std::vector<Rect> mFrames;
    float mMoveU = 0;
    float mMoveV = 0;
    std::uint16_t mCurrentFrame = 0;
    float mFramePos = 0;
    float mSpeed = 1;
    std::uint8_t mLoop = 0;
    std::uint16_t mFramesCols = 1;
    std::uint16_t mFramesRows = 1;

private:
    void Load(const LuaScript& script, const std::string& table);
    // The frame a draw uses: the last one for an index past the end.
    const Rect& ClampedFrame(std::uint16_t frame) const;
};

} // namespace Ravelin
