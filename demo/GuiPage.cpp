/*
 * Builds two GUI containers and a set of text blocks, then polls them once per frame instead of
 * using callbacks. Load fetches elements by name and keeps plain pointers, which are tested before
 * use because an element or container may be absent. Update acts on the waiting click, then
 * compares each widget with the value last shown and applies, labels and logs the difference. The
 * strings are loaded first, since the labels are made from them.
 */
#include "GuiPage.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Gui/GuiManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"

#include <cmath>
#include <string>

using namespace Ravelin;

namespace {

const char* const kTextTables[] = { "GuiDemoTitle", "GuiDemoLeft", "GuiDemoCentre", "GuiDemoRight", "GuiDemoCounter",
                                    "GuiDemoParagraph", "GuiDemoMiddle", "GuiDemoCyrillic", "GuiDemoSlide" };

// The slide moves this far left, then starts again.
constexpr float kSlideSpan = 360;
// In units per second, so a full run takes 360 / 60 = 6 seconds.
constexpr float kSlideSpeed = 60;

std::u16string Utf16Digits(int value)
{
    std::u16string out;
    // Decimal digits and the minus sign are ASCII, so widening each char gives the same UTF-16
    // unit.
    for (char c : std::to_string(value))
        out.push_back(char16_t(c));
    return out;
}

// For the log, which takes the system code page (UTF-8). A lone surrogate becomes U+FFFD.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A pair becomes one code point: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, in
        // hexadecimal, and ++i skips the second half.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // Each further byte carries six bits: 0416 gives D0 96, and 1F600 gives F0 9F 98 80.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Localised(const char* key)
{
    return LocaleManager::getSingleton().getStringByNameAsUtf16(key);
}

} // namespace

// Defined here, where Text is a complete type, because the header only declares it and the
// unique_ptrs must be able to delete it.
GuiPage::GuiPage() = default;
GuiPage::~GuiPage() = default;

void GuiPage::Load()
{
    LocaleManager::getSingleton().Load("strings.xml");
    GuiManager& gui = GuiManager::getSingleton();
    mWindow = gui.CreateContainer("guidemo.gui", "GuiDemo", &gui);
    // Without the window the page stays empty: no texts or widgets are loaded, while Update and
    // Draw can still run.
    if (mWindow == nullptr)
        return;
    mThird = static_cast<GuiButton*>(mWindow->GetElement("GUIDEMO_THIRD_BUTTON"));
    mIcon = static_cast<GuiButton*>(mWindow->GetElement("GUIDEMO_ICON_BUTTON"));
    for (const char* table : kTextTables) {
        mTexts.push_back(std::make_unique<Text>(table, "guidemo_texts.lua"));
        if (std::string(table) == "GuiDemoCounter")
            mCounter = mTexts.back().get();
        else if (std::string(table) == "GuiDemoSlide")
            mSlide = mTexts.back().get();
    }
    // The starting edge is kept because Update overwrites the text area each frame.
    if (mSlide)
        mSlideLeft = mSlide->mTextArea.left;
    if (mCounter)
        mCounter->mText = LocaleManager::getSingleton().getStringByNameAsUtf16("GUIDEMO_CLICKS") + Utf16Digits(0);
    LoadWidgets();
    SetShown(false);
}

void GuiPage::LoadWidgets()
{
    GuiManager& gui = GuiManager::getSingleton();
    mWidgets = gui.CreateContainer("guidemo.gui", "GuiDemoWidgets", &gui);
    if (mWidgets == nullptr)
        return;
    // dynamic_cast gives null for an element of another type, which the later tests treat like a
    // missing one.
    mMusicSlider = dynamic_cast<GuiSlider*>(mWidgets->GetElement("GUIDEMO_MUSIC_SLIDER"));
    mMusicLabel = dynamic_cast<GuiText*>(mWidgets->GetElement("GUIDEMO_MUSIC_LABEL"));
    mMute = dynamic_cast<GuiCheckBox*>(mWidgets->GetElement("GUIDEMO_MUTE_CHECK"));
    mList = dynamic_cast<GuiList*>(mWidgets->GetElement("GUIDEMO_LIST"));
    mSelectedLabel = dynamic_cast<GuiText*>(mWidgets->GetElement("GUIDEMO_SELECTED_LABEL"));
    mName = dynamic_cast<GuiEdit*>(mWidgets->GetElement("GUIDEMO_NAME_EDIT"));
    mHelloLabel = dynamic_cast<GuiText*>(mWidgets->GetElement("GUIDEMO_HELLO_LABEL"));
    if (mList) {
        const std::u16string item = Localised("GUIDEMO_ITEM");
        for (int i = 0; i < 20; ++i)
            mList->AddItem(item + Utf16Digits(i + 1), i);
        // Shown from the top, the first item selected.
        mList->RemoveItem(-1);
    }
    if (SoundManager* sound = SoundManager::getSingletonPtr()) {
        // The slider starts where the music volume stands; muting keeps the effects' level.
        if (mMusicSlider)
            mMusicSlider->SetValue(sound->GetMusicVolume());
        mEffectVolume = sound->GetEffectVolume();
    }
    // Matching the slider now keeps the first UpdateWidgets from taking the starting level for a
    // change and setting the volume again.
    if (mMusicSlider)
        mShownMusic = mMusicSlider->mValue;
    UpdateWidgets();
}

void GuiPage::SetShown(bool shown)
{
    if (mWindow)
        mWindow->SetDisabled(!shown);
    if (mWidgets)
        mWidgets->SetDisabled(!shown);
}

void GuiPage::UpdateWidgets()
{
    SoundManager* sound = SoundManager::getSingletonPtr();
    if (mMusicSlider && mMusicSlider->mValue != mShownMusic) {
        mShownMusic = mMusicSlider->mValue;
        // Heard at once: the streaming sounds take the new level now.
        if (sound)
            sound->SetVolume(mShownMusic, 1);
        // The level the sound manager now holds, read back, beside the slider's.
        const int volume = sound ? int(sound->GetMusicVolume() * 100 + 0.5f) : -1;
        LogManager::getSingleton().Log("GuiDemo music %d volume %d", int(mShownMusic * 100 + 0.5f), volume);
    }
    // Adding 0.5 before the cut rounds to the nearest percent: 0.256 gives 26.1 and shows 26%.
    if (mMusicLabel)
        mMusicLabel->mText = Localised("GUIDEMO_MUSIC") + Utf16Digits(int(mShownMusic * 100 + 0.5f)) + u"%";
    if (mMute && mMute->mChecked != mShownMute) {
        mShownMute = mMute->mChecked;
        // Index 0 selects the effects, as 1 above selects the music; unmuting restores the level
        // read in LoadWidgets.
        if (sound)
            sound->SetVolume(mShownMute ? 0.0f : mEffectVolume, 0);
        LogManager::getSingleton().Log("GuiDemo mute %d", mShownMute ? 1 : 0);
    }
    // The stored pair starts at -1, so a first scroll offset or selection of 0 already counts as a
    // change and fills the label.
    if (mList && (mList->mScrollOffset != mShownOffset || mList->mSelected != mShownSelected)) {
        mShownOffset = mList->mScrollOffset;
        mShownSelected = mList->mSelected;
        if (mSelectedLabel)
            mSelectedLabel->mText = Localised("GUIDEMO_SELECTED") + mList->GetSelectedItem().text;
        LogManager::getSingleton().Log("GuiDemo list offset %d selected %d", mShownOffset, mShownSelected);
    }
    // The empty-label test covers the start, when an empty name equals the stored one and the
    // greeting would otherwise stay blank.
    if (mName && (mName->mText != mShownName || (mHelloLabel && mHelloLabel->mText.empty()))) {
        mShownName = mName->mText;
        if (mHelloLabel)
            mHelloLabel->mText = Localised("GUIDEMO_HELLO") + mShownName;
        LogManager::getSingleton().Log("GuiDemo name %s", Utf8(mShownName).c_str());
    }
}

void GuiPage::Update(float elapsed, const Vector2&)
{
    // The front of the click queue, compared by name as the game's windows do.
    if (GuiElement* clicked = GuiManager::getSingleton().GetMessage()) {
        // Application::Frame drops the message after this update, so a click is acted on in one
        // frame only.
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
            mIconFrame = std::uint16_t((mIconFrame + 1) % 4);
            if (mIcon)
                mIcon->SetFrame(mIconFrame);
        }
    }
    UpdateWidgets();
    mSlideTime += elapsed;
    if (mSlide) {
        // After 7 seconds 420 units have passed, fmod leaves 60, and the text stands 60 left of
        // its start.
        const float shift = std::fmod(mSlideTime * kSlideSpeed, kSlideSpan);
        // Measured before left changes, so both edges move together and the area keeps its width.
        const float width = mSlide->mTextArea.right - mSlide->mTextArea.left;
        mSlide->mTextArea.left = mSlideLeft - shift;
        mSlide->mTextArea.right = mSlide->mTextArea.left + width;
    }
}

void GuiPage::Draw()
{
    if (mWindow)
        mWindow->Draw();
    if (mWidgets)
        mWidgets->Draw();
    for (auto& text : mTexts)
        text->Draw();
    DrawNextPageHint(Ravelin::Vector2(10, 744));
}
