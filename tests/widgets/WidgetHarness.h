#pragma once
// The GUI harness plus the frame timer, a picture for the controls, and one frame of GUI work
// as the application runs it.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "Gui/GuiContainer.h"

#include <memory>
#include <string>

namespace widgettest {

struct Widgets : guitest::Harness {
    Widgets()
    {
        timer = std::make_unique<Ravelin::TimerManager>();
        WriteImage("ui.tga", 256, 256);
    }
    ~Widgets() { timer.reset(); }

    // The container of that table in a .gui file written from `text`.
    Ravelin::GuiContainer* Load(const std::string& text, const std::string& table = "Panel")
    {
        Write("widgets.gui", text);
        Ravelin::GuiContainer* c = gui->CreateContainer("widgets.gui", table, gui.get());
        gui->Update();
        return c;
    }
    // Mouse and button as given, then the GUI's input and update; returns the clicked name.
    std::string Step(float x, float y, bool held, float dt = 1.0f / 60.0f)
    {
        Mouse(x, y, held);
        return Frame(dt);
    }
    std::string Frame(float dt = 1.0f / 60.0f)
    {
        timer->mDeltaTime = dt;
        gui->ProcessInput();
        Ravelin::GuiElement* clicked = gui->GetMessage();
        const std::string name = clicked ? clicked->mName : "";
        gui->Update();
        gui->RemoveMessage();
        return name;
    }

    std::unique_ptr<Ravelin::TimerManager> timer;
};

} // namespace widgettest
