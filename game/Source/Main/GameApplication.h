#pragma once
// The game's application: builds Main and its screens and the logo screen, plays the logos,
// runs the main load after them, drives Main every frame and composes the 1024x768 picture
// into the window with the border pair and the drawn cursor.
#include "App/Application.h"
#include "Main/FrameLayout.h"

#include <string>
#include <vector>

class Main;
class LogoScreen;
namespace Ravelin {
class Sprite;
class Texture;
class LuaObject;
}

class GameApplication : public Ravelin::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    // "media", config.cfg's "FileSysLocal", strings.xml.
    void Configure() override;
    bool Init() override;
    void OnDestroy() override;
    void Render() override;
    bool Update() override;
    long MsgProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam) override;

    // Composes the picture into the back buffer; the loading screens call it from their
    // thread with noCursor set.
    void PresentFrame(bool noCursor);
    // Alt+Enter: refused while a loader runs or holds the device.
    void ToggleWindowMode();
    // Set once the main load is over, so focus changes during it do not count.
    void MarkActive() { mActive = true; }

    Ravelin::Texture* GetRenderTexture() const { return mRenderTexture; }
    bool LogosDone() const { return mLogosDone; }
    Main* GetMain() const { return mMain; }
    LogoScreen* GetLogoScreen() const { return mLogoScreen; }
    bool HasShutDown() const { return mShutDown; }

private:
    Main* mMain = nullptr;
    LogoScreen* mLogoScreen = nullptr;
    bool mLogosDone = false;
    Ravelin::Texture* mRenderTexture = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
    Ravelin::Sprite* mTopBorder = nullptr;
    Ravelin::Sprite* mLeftBorder = nullptr;
    bool mShutDown = false;
    std::vector<FrameQuad> mFrameQuads; // this frame's, kept for the next
};

// The strings of a "FileSysLocal" list, elements 1, 2, ... up to the first nil; elements that
// are not strings are skipped. Nothing when the value is not a table.
std::vector<std::string> ReadSearchFolders(const Ravelin::LuaObject& list);
