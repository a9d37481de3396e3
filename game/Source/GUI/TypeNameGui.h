#pragma once
// Window 9, a new player's name. It has two forms: the normal one, which Cancel leaves for the
// player list, and the first-run form (its elements end in "_FIRST"), used while the list
// holds nobody. Enter in the entry confirms like OK. An empty or all-space name makes nothing;
// a name in the list already is refused with the "WrongUserText" hint until it is changed.
#include "GUI/SlideWindow.h"

#include <string>

class TypeNameGui : public SlideWindow {
public:
    explicit TypeNameGui(GameGuiManager& manager);

    // The slide, and while the form is shown and not hiding: the hint, Enter, OK and Cancel.
    bool Update(Ravelin::Real eltime) override;

    // "_FIRST" while the first-run form is in use, else empty.
    const char* Suffix() const;

    SlideGuiContainer* mNormalForm = nullptr;   // owned by the GUI manager
    SlideGuiContainer* mFirstRunForm = nullptr; // owned by the GUI manager
    bool mCancelChosen = false;
    // The last name refused because it is taken.
    std::u16string mRejectedName;
    // The length hint's text key, as the normal form gives it.
    std::string mMaxCharKey;
    // "WrongUserText" of typenamegui.gui: the hint for a taken name; empty when absent.
    std::string mWrongUserKey;

protected:
    // The first-run form, both forms disabled, the keys.
    void OnLoad() override;
    // The form by the list's count, the entry emptied.
    void OnEnable(bool on) override;
    void OnMessage(const std::string&) override {}
    void OnSlidOut() override;

private:
    void Confirm();
};
