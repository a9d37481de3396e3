#pragma once
// Window 4, about the game: a panel with a scrolled view of pictures, animated pictures and
// texts from aboutgui.lua, a slider that scrolls them and OK.
#include "GUI/SlideWindow.h"
#include "Util/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class GuiSlider;
class LuaObject;
class Sprite;
class Text;
}

// One thing in the view, placed at (x, y) relative to the panel's top.
class AboutItem {
public:
    virtual ~AboutItem() = default;
    virtual void Init() {}
    virtual bool Update(Ravelin::Real eltime) = 0;
    virtual void Draw(const Ravelin::Rect& clip) = 0;
    virtual Ravelin::Colour GetColour() const = 0;
    virtual void SetColour(const Ravelin::Colour& colour) = 0;
    virtual void LoadData(Ravelin::LuaObject& data) = 0;
    // Something to draw was loaded.
    virtual bool HasDrawable() const = 0;

    float x = 0;
    float y = 0;
};

// A picture (SpriteManager's).
class SpriteItem : public AboutItem {
public:
    bool Update(Ravelin::Real) override { return true; }
    // Cut to the clip; the source rectangle is put back afterwards.
    void Draw(const Ravelin::Rect& clip) override;
    Ravelin::Colour GetColour() const override;
    void SetColour(const Ravelin::Colour& colour) override;
    void LoadData(Ravelin::LuaObject& data) override;
    bool HasDrawable() const override { return drawable != nullptr; }

    Ravelin::Sprite* drawable = nullptr;
};

// A picture with frames (SpriteManager's), advanced with the window's step.
class AnimatedSpriteItem : public AboutItem {
public:
    bool Update(Ravelin::Real eltime) override;
    void Draw(const Ravelin::Rect& clip) override;
    Ravelin::Colour GetColour() const override;
    void SetColour(const Ravelin::Colour& colour) override;
    void LoadData(Ravelin::LuaObject& data) override;
    bool HasDrawable() const override { return drawable != nullptr; }

    Ravelin::AnimatedSprite* drawable = nullptr;
};

// A text block (owned), drawn in its area moved to the item's place.
class TextItem : public AboutItem {
public:
    ~TextItem() override;
    bool Update(Ravelin::Real) override { return true; }
    void Draw(const Ravelin::Rect& clip) override;
    Ravelin::Colour GetColour() const override;
    void SetColour(const Ravelin::Colour& colour) override;
    // A second call replaces the text (logged).
    void LoadData(Ravelin::LuaObject& data) override;
    bool HasDrawable() const override { return drawable != nullptr; }

    Ravelin::Text* drawable = nullptr;
    Ravelin::Rect area;
};

class AboutGui : public SlideWindow {
public:
    explicit AboutGui(GameGuiManager& manager);
    ~AboutGui() override;

    void Init() override {}
    // The slide and OK; the animated items move with the same step. True always.
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    Ravelin::GuiSlider* GetSlider() const;
    // The scroll range, the height of the objects' area (fixed at the first draw).
    int GetRange() const { return mRange; }

    std::vector<std::unique_ptr<AboutItem>> items;
    Ravelin::Rect viewClipArea { 0, 0, 1024, 768 };
    Ravelin::Rect objectsArea { 0, 0, 1024, 768 };

protected:
    void OnLoad() override;
    // Opening is logged.
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;

private:
    int mRange = -1; // -1 until the first draw
};
