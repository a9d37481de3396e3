#pragma once
// Window 6, the achievements: a scrolled list of tiles under three tabs (all, completed, not
// completed), the sum of the prizes earned and OK. The achievements themselves belong to
// AchievementSystem; this window only shows them. Its tiles come from the same
// achievementgui.lua that AchievementSystem reads its definitions from.
#include "GUI/AchievementsTabs.h"
#include "GUI/SlideWindow.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

struct AchievementData;
namespace Ravelin {
class GuiSlider;
class LuaObject;
class Sprite;
class Text;
}

// The window's pictures every tile shares (owned by SpriteManager).
struct AchievementTileSprites {
    Ravelin::Sprite* enabledMount = nullptr;
    Ravelin::Sprite* disabledMount = nullptr;
    Ravelin::Sprite* disabledQuad = nullptr;
    Ravelin::Sprite* progressSprite = nullptr;
    Ravelin::Sprite* backProgressSprite = nullptr;
};

// The window's four tile fonts (owned by the window); any may be missing.
struct AchievementTileFonts {
    Ravelin::Text* header = nullptr;
    Ravelin::Text* description = nullptr;
    Ravelin::Text* progress = nullptr;
    Ravelin::Text* prize = nullptr;
};

// One tile of the list.
class AchievementItem {
public:
    virtual ~AchievementItem() = default;

    // "Image" {"Enabled", "Disabled"} (either may be absent) and "useProgress" of one entry.
    void LoadData(Ravelin::LuaObject& item, const AchievementTileSprites& shared);
    // The achievement shown; null (logged once until the next ResetLog) when its id is unknown.
    AchievementData* GetDataSource();
    // The tile at (x, y) with alpha `alpha`, clipped to `clip`.
    void Draw(float alpha, const AchievementTileFonts& fonts, const Ravelin::Rect& clip);
    void ResetLog() { mMissingLogged = false; }

    // "a/b" of the progress: each number in decimal up to 1000, above it in thousands with "K".
    static std::string ProgressText(std::uint32_t progress, std::uint32_t maximum);
    // The filled width of the 170-pixel bar. A maximum of 0 counts as reached.
    static float BarWidth(std::uint32_t progress, std::uint32_t maximum);

    Ravelin::Sprite* enabledImage = nullptr;
    Ravelin::Sprite* disabledImage = nullptr;
    AchievementTileSprites sprites;
    float x = 0;
    float y = 0;
    std::uint8_t useProgress = 1;
    AchievementData* mData = nullptr;

private:
    bool mMissingLogged = false;
};

class AchievementSystemGui : public SlideWindow, public AchievementsTabs {
public:
    struct BookMark {
        Ravelin::Sprite* mark = nullptr; // the tab strip with this tab raised (SpriteManager's)
        Ravelin::Text* font = nullptr;   // owned: the tab's caption and its area
        Ravelin::Text* empty = nullptr;  // owned: what the view says while the tab lists no tile
    };

    static constexpr std::uint32_t kTabCount = 3;
    static constexpr float kTileHeight = 128;
    static constexpr float kViewHeight = 414;

    explicit AchievementSystemGui(GameGuiManager& manager);
    ~AchievementSystemGui() override;

    // Init does nothing.
    void Init() override {}
    // The slide and OK as every sliding window, then the wheel inside the view and a held
    // button on a tab. True always.
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // Keeps the slider of the tab left, rebuilds the tab's list and gives the slider the value
    // it had there (0 when the list has 3 tiles or fewer). Nothing without "ACHIEV_SLIDER".
    void SelectTab(std::uint32_t tab) override;

    // The slider, or null.
    Ravelin::GuiSlider* GetSlider() const;

    AchievementTileSprites sprites;
    AchievementTileFonts fonts;
    Ravelin::SafeVector<BookMark> bookMarks { "bookMarks" };
    // 0 every tile in script order (owning them), 1 the completed ones, 2 the others.
    Ravelin::SafeVector<Ravelin::SafeVector<AchievementItem*>> lists { "lists" };
    Ravelin::Rect viewClipArea;
    Ravelin::SafeVector<Ravelin::Rect> tabAreas { "tabAreas" };
    std::uint32_t currentTab = 0;
    Ravelin::SafeVector<float> sliderPos { "sliderPos" };

protected:
    void OnLoad() override;
    // Opening reselects the current tab.
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;

private:
    void DeleteAll();
    // Closing after level 67 was won, its ending not yet seen, plays the final clip.
    void PlayFinalClipIfDue();
};
