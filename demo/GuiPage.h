#pragma once
#include "DemoPage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ravelin {
class GuiButton;
class GuiCheckBox;
class GuiContainer;
class GuiEdit;
class GuiList;
class GuiSlider;
class GuiText;
class Text;
}

// The GUI demonstration page: a framed window with buttons read from guidemo.gui and text
// blocks from guidemo_texts.lua. It reads the clicked element by name, as game code does:
// OK counts clicks, Toggle disables and enables Third, the icon button shows its next frame.
// A second container below holds the widgets: the music slider sets the music volume, the
// check box mutes the effects, a list of 20 items shows its selection, and a name entry is
// echoed by a label.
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
    // The buttons play the click, once per click, on release.
    bool SoundsOwnClicks() const override { return true; }

    int GetClicks() const { return mClicks; }
    Ravelin::GuiContainer* GetWindow() const { return mWindow; }
    Ravelin::GuiContainer* GetWidgets() const { return mWidgets; }

private:
    void LoadWidgets();
    void UpdateWidgets();

    Ravelin::GuiContainer* mWindow = nullptr; // owned by GuiManager
    Ravelin::GuiContainer* mWidgets = nullptr; // owned by GuiManager
    Ravelin::GuiSlider* mMusicSlider = nullptr;
    Ravelin::GuiText* mMusicLabel = nullptr;
    Ravelin::GuiCheckBox* mMute = nullptr;
    Ravelin::GuiList* mList = nullptr;
    Ravelin::GuiText* mSelectedLabel = nullptr;
    Ravelin::GuiEdit* mName = nullptr;
    Ravelin::GuiText* mHelloLabel = nullptr;
    // What the widgets showed last, so changes are applied and logged once.
    float mShownMusic = -1;
    bool mShownMute = false;
    int mShownOffset = -1;
    int mShownSelected = -1;
    std::u16string mShownName;
    float mEffectVolume = 1;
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
