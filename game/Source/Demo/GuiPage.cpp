/*
 * Runs a GUI window together with a set of text blocks, two of which change while the page runs.
 * Load finds the elements and keeps plain pointers to them; Update turns clicks into changes of
 * those elements and moves the sliding text; Draw paints the window first, then the texts. If the
 * window cannot be created, Load stops early and the remaining pointers stay null, which the later
 * methods check for.
 */
#include "Demo/GuiPage.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Script/locale_manager.h"

#include <cmath>
#include <string>

using namespace Ravelin;

namespace {

// Also the drawing order. Load picks out the counter and the slide by these exact names, so a
// rename has to be made there too.
const char* const kTextTables[] = { "GuiDemoTitle", "GuiDemoLeft", "GuiDemoCentre", "GuiDemoRight", "GuiDemoCounter",
                                    "GuiDemoParagraph", "GuiDemoMiddle", "GuiDemoCyrillic", "GuiDemoSlide" };

// The slide moves this far left, then starts again.
constexpr float kSlideSpan = 360;
constexpr float kSlideSpeed = 60;

// Widening char by char is enough because to_string yields only ASCII digits and a minus sign.
std::u16string Utf16Digits(int value)
{
    std::u16string out;
    for (char c : std::to_string(value))
        out.push_back(char16_t(c));
    return out;
}

} // namespace

GuiPage::GuiPage() = default;
// Defined here, where Text is a complete type, as the unique_ptr members need for deletion.
GuiPage::~GuiPage() = default;

void GuiPage::Load()
{
    LocaleManager::getSingleton().Load("strings.xml");
    GuiManager& gui = GuiManager::getSingleton();
    mWindow = gui.CreateContainer("guidemo.gui", "GuiDemo", &gui);
    if (mWindow == nullptr)
        return;
    // The casts are not checked at run time, so both names must belong to buttons in guidemo.gui.
    mThird = static_cast<GuiButton*>(mWindow->GetElement("GUIDEMO_THIRD_BUTTON"));
    mIcon = static_cast<GuiButton*>(mWindow->GetElement("GUIDEMO_ICON_BUTTON"));
    for (const char* table : kTextTables) {
        mTexts.push_back(std::make_unique<Text>(table, "guidemo_texts.lua"));
        // The raw pointer stays valid as the vector grows, since only the owning unique_ptr moves.
        if (std::string(table) == "GuiDemoCounter")
            mCounter = mTexts.back().get();
        else if (std::string(table) == "GuiDemoSlide")
            mSlide = mTexts.back().get();
    }
    if (mSlide)
        mSlideLeft = mSlide->mTextArea.left;
    if (mCounter)
        mCounter->mText = LocaleManager::getSingleton().getStringByNameAsUtf16("GUIDEMO_CLICKS") + Utf16Digits(0);
    SetShown(false);
}

void GuiPage::SetShown(bool shown)
{
    if (mWindow)
        mWindow->SetDisabled(!shown);
}

void GuiPage::Update(float elapsed, const Vector2&)
{
    // The front of the click queue, compared by name as the game's windows do.
    if (GuiElement* clicked = GuiManager::getSingleton().GetMessage()) {
        if (clicked->mName == "GUIDEMO_OK_BUTTON") {
            ++mClicks;
            if (mCounter)
                mCounter->mText =
                    LocaleManager::getSingleton().getStringByNameAsUtf16("GUIDEMO_CLICKS") + Utf16Digits(mClicks);
            LogManager::getSingleton().Log("GuiDemo clicks %d", mClicks);
        } else if (clicked->mName == "GUIDEMO_TOGGLE_BUTTON") {
            if (mThird)
                mThird->mDisabled = !mThird->mDisabled;
        } else if (clicked->mName == "GUIDEMO_ICON_BUTTON") {
            // Cycles through frames 0, 1, 2, 3 and back to 0.
            mIconFrame = std::uint16_t((mIconFrame + 1) % 4);
            if (mIcon)
                mIcon->SetFrame(mIconFrame);
        }
    }
    mSlideTime += elapsed;
    if (mSlide) {
        // At 60 units per unit of time the shift wraps every 6: a time of 7 gives 420, which
        // becomes 60.
        const float shift = std::fmod(mSlideTime * kSlideSpeed, kSlideSpan);
        // The width is taken before the left edge moves, so the right edge can follow and the text
        // area keeps its size.
        const float width = mSlide->mTextArea.right - mSlide->mTextArea.left;
        mSlide->mTextArea.left = mSlideLeft - shift;
        mSlide->mTextArea.right = mSlide->mTextArea.left + width;
    }
}

void GuiPage::Draw()
{
    if (mWindow)
        mWindow->Draw();
    for (auto& text : mTexts)
        text->Draw();
}
