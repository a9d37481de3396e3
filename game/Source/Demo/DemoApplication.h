#pragma once
#include "App/Application.h"
#include "Demo/DemoScreen.h"

// The demo program: the engine's drawing shown page by page. Tab shows the next page,
// Alt+Enter switches between window and full screen.
class DemoApplication : public Ravelin::Application {
public:
    DemoApplication();

    // Search paths: "media", then config.cfg's "FileSysLocal".
    void Configure() override;
    bool Init() override;
    bool Update() override;
    void Render() override;

private:
    bool KeyPressed(int code) const;

    DemoScreen mScreen;
};
