#pragma once
// Window 1, the level tasks window: before play it shows the level's number, its goals (goods
// with their counts, or the money to earn), the gold and silver times, the level's three
// bonuses, the best time with its holder, and the portraits of the buyer kinds that visit the
// level, each with its hint under the mouse. OK gives the HUD back and slides the window out.
#include "GUI/SlideWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ravelin {
class AnimatedSprite;
class Font;
class GuiElement;
class Text;
}

class TaskLevelGui : public SlideWindow {
public:
    explicit TaskLevelGui(GameGuiManager& manager);
    ~TaskLevelGui() override;

    // The portraits' cell size and the sprites' colour (1, 1, 1, 0); the panel at its start.
    void Init() override;
    // The texts, the slide, OK and the portraits' hints. Always true.
    bool Update(Ravelin::Real eltime) override;
    // The panel, the goal board with the goals, the money goal's amount and the portraits.
    void Draw() override;

    // Where portrait i of n lies: up to four in one row at their own size, 10 apart, left edges
    // spread symmetrically about corner x + 218 and tops at corner y + 432; more are shrunk (in
    // one row or two, whichever leaves them larger) and centred in the buyers' box.
    struct PortraitCell {
        float left, top, size;
    };
    PortraitCell PortraitAt(const Ravelin::Vector2& corner, std::size_t i, std::size_t n) const;

    Ravelin::AnimatedSprite* saleMounts = nullptr; // owned by SpriteManager; 0 money, 1 goods
    std::u16string levelWord;                      // the text of "Level", its blank included
    Ravelin::GuiElement* levelCaption = nullptr;   // may be absent
    std::unique_ptr<Ravelin::Text> goodsText;      // the "x N" of a goods goal
    Ravelin::Font* moneyFont = nullptr;            // owned by FontManager
    Ravelin::AnimatedSprite* goodsIcons = nullptr; // frame = goods index
    Ravelin::AnimatedSprite* portraits = nullptr;  // the HUD's strip; frame = buyer kind - 139
    std::uint32_t portraitWidth = 0;
    std::uint32_t portraitHeight = 0;

protected:
    void OnLoad() override;
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;

private:
    void ShowTexts();
    void SetFading(float alpha);
    void RequestPortraitHint();
};
