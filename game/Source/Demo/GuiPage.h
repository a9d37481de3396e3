#pragma once
#include "Demo/DemoPage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ravelin {
class GuiButton;
class GuiContainer;
class Text;
}

// The GUI demonstration page: a framed window with buttons read from guidemo.gui and text
// blocks from guidemo_texts.lua. It reads the clicked element by name, as game code does:
// OK counts clicks, Toggle disables and enables Third, the icon button shows its next frame.
class GuiPage : public DemoPage {
public:
    GuiPage();
    ~GuiPage() override;
    GuiPage(const GuiPage&) = delete;
    GuiPage& operator=(const GuiPage&) = delete;

    void Load() override;
    void Update(float elapsed, const Ravelin::Vector2& mouse) override;
    void Draw() override;
    // The window takes the mouse only while its page is shown.
    void SetShown(bool shown) override;

    int GetClicks() const { return mClicks; }
    Ravelin::GuiContainer* GetWindow() const { return mWindow; }

private:
    Ravelin::GuiContainer* mWindow = nullptr; // owned by GuiManager
    Ravelin::GuiButton* mThird = nullptr;
    Ravelin::GuiButton* mIcon = nullptr;
    std::vector<std::unique_ptr<Ravelin::Text>> mTexts;
    Ravelin::Text* mCounter = nullptr;
    Ravelin::Text* mSlide = nullptr;
    float mSlideLeft = 0;
    float mSlideTime = 0;
    int mClicks = 0;
    std::uint16_t mIconFrame = 0;
};
