#pragma once
// An application on the headless backend whose Update runs a test's callback each frame.
#include "App/Application.h"
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/CursorManager.h"
#include "headless/Headless.h"

#include <functional>
#include <vector>

namespace apptest {

inline headless::Options Frames(int frames, double step = 1.0 / 60.0)
{
    headless::Options o;
    o.frames = frames;
    o.step = step;
    return o;
}

class ProbeApp : public Ravelin::Application {
public:
    // Called from Update with the frame number (1 for the first); false ends the loop.
    std::function<bool(ProbeApp&, int frame)> onUpdate;
    int updates = 0;
    int renders = 0;
    int destroys = 0;

    bool Update() override
    {
        ++updates;
        return onUpdate ? onUpdate(*this, updates) : true;
    }
    void Render() override { ++renders; }
    void OnDestroy() override { ++destroys; }

    Ravelin::InputManager& Input() { return *mInputManager; }
    Ravelin::TimerManager& Timer() { return *mTimerManager; }
    Ravelin::CursorManager& Cursor() { return *mCursorManager; }
};

// A backend installed for the life of the test.
struct Headless {
    explicit Headless(const headless::Options& options = headless::Options()) : backend(options) { backend.Install(); }
    headless::Backend backend;
};

} // namespace apptest
